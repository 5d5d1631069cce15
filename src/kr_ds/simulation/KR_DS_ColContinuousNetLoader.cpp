/*
 * Loads an unfolded coloured net into a continuous simulator, mostly through the helpers shared
 * with the other coloured loaders. Names, fixed flags, marking and rate functions are matched by
 * position, so their order must stay that of the unfolding.
 */
#include "kr_ds/simulation/KR_DS_ColContinuousNetLoader.h"

#include "kr_core/kr_utilities.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_UnfoldedNet.h"
#include "kr_ds/simulation/KR_DS_ColUnfoldedLoad.h"

void KR_DS_ColContinuousNetLoader::LoadNetInformation() {
  KR_DS_ColUnfoldedLoad::Names(m_pcUnfolding, m_asPlaceNames, m_mPlaces, m_asTransitionNames, m_mTransitions);
}

void KR_DS_ColContinuousNetLoader::LoadParameters() {
  KR_DS_ColUnfoldedLoad::LoadParameters(m_pcGraph, m_pcTarget, &m_mParameters);
}

void KR_DS_ColContinuousNetLoader::LoadPlaces() {
  LoadNetInformation();
  m_adMarking.clear();
  KR_CHECK_POINTER(m_pcUnfolding, return);
  m_pcTarget->SetPlaceCount(static_cast<unsigned long>(m_asPlaceNames.size()));
  m_pcTarget->SetPlaceNames(m_asPlaceNames);
  std::vector<bool> l_abFixed(m_asPlaceNames.size(), false);
  const KR_DS_UnfoldedNet& l_rcNet = *m_pcUnfolding;
  // Discrete places are flagged too, because this simulator treats every unfolded place alike.
  KR_DS_ColUnfoldedLoad::FixedFlags(m_pcUnfolding, l_rcNet.UnfoldedContPlaces(), l_abFixed);
  KR_DS_ColUnfoldedLoad::FixedFlags(m_pcUnfolding, l_rcNet.UnfoldedDiscPlaces(), l_abFixed);
  // Brings the flags back to one per place, whatever length the helper left.
  l_abFixed.resize(m_asPlaceNames.size(), false);
  m_pcTarget->SetFixedPlaces(l_abFixed);
  // Without an active marking the simulator receives the empty vector cleared above.
  if (const std::vector<double>* l_padMarking = m_pcUnfolding->GetCurCPNMarking()) m_adMarking = *l_padMarking;
  m_pcTarget->SetInitialMarking(m_adMarking);
}

void KR_DS_ColContinuousNetLoader::LoadTransitions() {
  // Names are read again, so this step does not rely on LoadPlaces having run.
  LoadNetInformation();
  KR_CHECK_POINTER(m_pcUnfolding, return);
  m_pcTarget->ClearTransitions();
  m_pcTarget->SetTransitionCount(static_cast<unsigned long>(m_asTransitionNames.size()));
  // A transition beyond the end of the function list gets an empty function but keeps its
  // position.
  const std::vector<wxString>* l_pasFunctions = m_pcUnfolding->GetCurRateFunction();
  for (size_t l_n = 0; l_n < m_asTransitionNames.size(); ++l_n)
    m_pcTarget->AddTransition(m_asTransitionNames[l_n],
                              l_pasFunctions && l_n < l_pasFunctions->size() ? (*l_pasFunctions)[l_n] : wxString(),
                              krsim::CONTINUOUS_TRANSITION);
}

void KR_DS_ColContinuousNetLoader::LoadConnections() {
  m_bComplete = true;
  KR_DS_ColUnfoldedLoad::Connections(m_pcUnfolding, m_pcTarget);
}

void KR_DS_ColContinuousNetLoader::LoadLookupTables() { m_pcTarget->ClearLookupTables(); }
