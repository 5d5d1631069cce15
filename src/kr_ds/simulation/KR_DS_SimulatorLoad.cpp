/*
 * Passes each loading call on to the simulator's method of the same name, with the arguments
 * unchanged. No call is stored or reordered, so the simulator sees them in the order the loader
 * makes them. As nothing is returned, a loader cannot tell a forwarded call from one dropped for
 * want of a simulator.
 */
#include "kr_ds/simulation/KR_DS_SimulatorLoad.h"

#include "krsim/Simulator.h"

// The pointer is tested for null only, so the simulator must outlive the last call made through
// this object.
void KR_DS_LibraryLoad::SetParameterNames(const std::vector<wxString>& p_asNames) {
  if (m_pcSimulator) m_pcSimulator->SetParameterNames(p_asNames);
}
void KR_DS_LibraryLoad::SetParameterValues(const std::vector<double>& p_adValues) {
  if (m_pcSimulator) m_pcSimulator->SetParameterValues(p_adValues);
}
void KR_DS_LibraryLoad::SetPlaceCount(unsigned long p_nCount) {
  if (m_pcSimulator) m_pcSimulator->SetPlaceCount(p_nCount);
}
void KR_DS_LibraryLoad::SetPlaceNames(const std::vector<wxString>& p_asNames) {
  if (m_pcSimulator) m_pcSimulator->SetPlaceNames(p_asNames);
}
void KR_DS_LibraryLoad::SetInitialMarking(const std::vector<long>& p_anMarking) {
  if (m_pcSimulator) m_pcSimulator->SetInitialMarking(p_anMarking);
}
// Chosen over the overload above by the element type alone: a loader that wants whole markings
// must build a vector of long, as KR_DS_HybridNetLoader does with WholeMarking.
void KR_DS_LibraryLoad::SetInitialMarking(const std::vector<double>& p_adMarking) {
  if (m_pcSimulator) m_pcSimulator->SetInitialMarking(p_adMarking);
}
// The flags carry no names; a flag belongs to the place at the same index, so they must be built
// in the order of the places.
void KR_DS_LibraryLoad::SetFixedPlaces(const std::vector<bool>& p_abFixed) {
  if (m_pcSimulator) m_pcSimulator->SetFixedPlaces(p_abFixed);
}
// The interface gives this call an empty body instead of making it pure. Without this override the
// flags would be dropped silently and the class would still compile.
void KR_DS_LibraryLoad::SetReversibleTransitions(const std::vector<bool>& p_abReversible) {
  if (m_pcSimulator) m_pcSimulator->SetReversibleTransitions(p_abReversible);
}
void KR_DS_LibraryLoad::SetPlaceTypes(const std::vector<bool>& p_abContinuous) {
  if (m_pcSimulator) m_pcSimulator->SetPlaceTypes(p_abContinuous);
}
void KR_DS_LibraryLoad::SetTransitionCount(unsigned long p_nCount) {
  if (m_pcSimulator) m_pcSimulator->SetTransitionCount(p_nCount);
}
void KR_DS_LibraryLoad::ClearTransitions() {
  if (m_pcSimulator) m_pcSimulator->ClearTransitions();
}
// The kind travels as a plain int, so the compiler does not catch a wrong number here.
void KR_DS_LibraryLoad::AddTransition(const wxString& p_sName, const wxString& p_sFunction, int p_nKind) {
  if (m_pcSimulator) m_pcSimulator->AddTransition(p_sName, p_sFunction, p_nKind);
}
void KR_DS_LibraryLoad::ClearPreArcs() {
  if (m_pcSimulator) m_pcSimulator->ClearPreArcs();
}
void KR_DS_LibraryLoad::ClearPostArcs() {
  if (m_pcSimulator) m_pcSimulator->ClearPostArcs();
}
// Names select this overload and positions the one further down, which takes the arc type as an
// int instead of the enumeration.
void KR_DS_LibraryLoad::AddPreArcConstant(const wxString& p_sTransition, const wxString& p_sPlace,
                                          krsim::ArcTypes p_eType, double p_dWeight) {
  if (m_pcSimulator) m_pcSimulator->AddPreArcConstant(p_sTransition, p_sPlace, p_eType, p_dWeight);
}
void KR_DS_LibraryLoad::AddPreArcFunction(const wxString& p_sTransition, const wxString& p_sPlace,
                                          krsim::ArcTypes p_eType, const wxString& p_sWeight) {
  if (m_pcSimulator) m_pcSimulator->AddPreArcFunction(p_sTransition, p_sPlace, p_eType, p_sWeight);
}
void KR_DS_LibraryLoad::AddPostArcConstant(const wxString& p_sTransition, const wxString& p_sPlace, double p_dWeight) {
  if (m_pcSimulator) m_pcSimulator->AddPostArcConstant(p_sTransition, p_sPlace, p_dWeight);
}
void KR_DS_LibraryLoad::AddPostArcFunction(const wxString& p_sTransition, const wxString& p_sPlace,
                                           const wxString& p_sWeight) {
  if (m_pcSimulator) m_pcSimulator->AddPostArcFunction(p_sTransition, p_sPlace, p_sWeight);
}
// The transition comes first for pre-arcs and post-arcs alike, whichever way the arc runs. Both
// positions have the same type, so a swapped pair compiles.
void KR_DS_LibraryLoad::AddPreArcConstant(unsigned long p_nTransition, unsigned long p_nPlace, int p_nType,
                                          double p_dWeight) {
  if (m_pcSimulator) m_pcSimulator->AddPreArcConstant(p_nTransition, p_nPlace, p_nType, p_dWeight);
}
void KR_DS_LibraryLoad::AddPostArcConstant(unsigned long p_nTransition, unsigned long p_nPlace, double p_dWeight) {
  if (m_pcSimulator) m_pcSimulator->AddPostArcConstant(p_nTransition, p_nPlace, p_dWeight);
}
void KR_DS_LibraryLoad::AddPreArcFunction(unsigned long p_nTransition, unsigned long p_nPlace, int p_nType,
                                          const wxString& p_sWeight) {
  if (m_pcSimulator) m_pcSimulator->AddPreArcFunction(p_nTransition, p_nPlace, p_nType, p_sWeight);
}
void KR_DS_LibraryLoad::AddPostArcFunction(unsigned long p_nTransition, unsigned long p_nPlace,
                                           const wxString& p_sWeight) {
  if (m_pcSimulator) m_pcSimulator->AddPostArcFunction(p_nTransition, p_nPlace, p_sWeight);
}
void KR_DS_LibraryLoad::ClearLookupTables() {
  if (m_pcSimulator) m_pcSimulator->ClearLookupTables();
}
// The two vectors are handed on as they are; their lengths are not compared here.
void KR_DS_LibraryLoad::AddLookupTable(const wxString& p_sName, const std::vector<double>& p_adX,
                                       const std::vector<double>& p_adY, double p_dDefault) {
  if (m_pcSimulator) m_pcSimulator->AddLookupTable(p_sName, p_adX, p_adY, p_dDefault);
}
