// The loading calls a net loader makes on a simulator, as one narrow interface: the library's own
// loading calls are not virtual, so a test puts a recording implementation in their place.
// KR_DS_LibraryLoad forwards every call to a simulator of the library.
#pragma once
#include <wx/string.h>

#include <vector>

#include "krsim/Types.h"

namespace krsim {
class Simulator;
}

class KR_DS_SimulatorLoad {
 public:
  virtual ~KR_DS_SimulatorLoad() = default;

  virtual void SetParameterNames(const std::vector<wxString>& p_asNames) = 0;
  virtual void SetParameterValues(const std::vector<double>& p_adValues) = 0;
  virtual void SetPlaceCount(unsigned long p_nCount) = 0;
  virtual void SetPlaceNames(const std::vector<wxString>& p_asNames) = 0;
  virtual void SetInitialMarking(const std::vector<long>& p_anMarking) = 0;
  virtual void SetInitialMarking(const std::vector<double>& p_adMarking) = 0;
  virtual void SetFixedPlaces(const std::vector<bool>& p_abFixed) = 0;
  virtual void SetPlaceTypes(const std::vector<bool>& p_abContinuous) = 0;
  virtual void SetTransitionCount(unsigned long p_nCount) = 0;
  virtual void ClearTransitions() = 0;
  virtual void AddTransition(const wxString& p_sName, const wxString& p_sFunction, int p_nKind) = 0;
  // Per transition in load order: whether it flows backwards while its rate is negative.
  virtual void SetReversibleTransitions(const std::vector<bool>&) {}
  virtual void ClearPreArcs() = 0;
  virtual void ClearPostArcs() = 0;
  virtual void AddPreArcConstant(const wxString& p_sTransition, const wxString& p_sPlace, krsim::ArcTypes p_eType,
                                 double p_dWeight) = 0;
  virtual void AddPreArcFunction(const wxString& p_sTransition, const wxString& p_sPlace, krsim::ArcTypes p_eType,
                                 const wxString& p_sWeight) = 0;
  virtual void AddPostArcConstant(const wxString& p_sTransition, const wxString& p_sPlace, double p_dWeight) = 0;
  virtual void AddPostArcFunction(const wxString& p_sTransition, const wxString& p_sPlace,
                                  const wxString& p_sWeight) = 0;
  // The same arcs by the positions of the transition and the place, with the arc kind's code.
  virtual void AddPreArcConstant(unsigned long p_nTransition, unsigned long p_nPlace, int p_nType,
                                 double p_dWeight) = 0;
  virtual void AddPostArcConstant(unsigned long p_nTransition, unsigned long p_nPlace, double p_dWeight) = 0;
  virtual void AddPreArcFunction(unsigned long p_nTransition, unsigned long p_nPlace, int p_nType,
                                 const wxString& p_sWeight) = 0;
  virtual void AddPostArcFunction(unsigned long p_nTransition, unsigned long p_nPlace, const wxString& p_sWeight) = 0;
  // Forgets the look-up tables loaded before, so a table deleted from the net is gone too.
  virtual void ClearLookupTables() = 0;
  virtual void AddLookupTable(const wxString& p_sName, const std::vector<double>& p_adX,
                              const std::vector<double>& p_adY, double p_dDefault) = 0;
};

// Forwards to the simulator, which is borrowed; with none every call is a no-op.
class KR_DS_LibraryLoad : public KR_DS_SimulatorLoad {
 public:
  explicit KR_DS_LibraryLoad(krsim::Simulator* p_pcSimulator) : m_pcSimulator(p_pcSimulator) {}

  void SetParameterNames(const std::vector<wxString>& p_asNames) override;
  void SetParameterValues(const std::vector<double>& p_adValues) override;
  void SetPlaceCount(unsigned long p_nCount) override;
  void SetPlaceNames(const std::vector<wxString>& p_asNames) override;
  void SetInitialMarking(const std::vector<long>& p_anMarking) override;
  void SetInitialMarking(const std::vector<double>& p_adMarking) override;
  void SetFixedPlaces(const std::vector<bool>& p_abFixed) override;
  void SetPlaceTypes(const std::vector<bool>& p_abContinuous) override;
  void SetTransitionCount(unsigned long p_nCount) override;
  void ClearTransitions() override;
  void AddTransition(const wxString& p_sName, const wxString& p_sFunction, int p_nKind) override;
  void SetReversibleTransitions(const std::vector<bool>& p_abReversible) override;
  void ClearPreArcs() override;
  void ClearPostArcs() override;
  void AddPreArcConstant(const wxString& p_sTransition, const wxString& p_sPlace, krsim::ArcTypes p_eType,
                         double p_dWeight) override;
  void AddPreArcFunction(const wxString& p_sTransition, const wxString& p_sPlace, krsim::ArcTypes p_eType,
                         const wxString& p_sWeight) override;
  void AddPostArcConstant(const wxString& p_sTransition, const wxString& p_sPlace, double p_dWeight) override;
  void AddPostArcFunction(const wxString& p_sTransition, const wxString& p_sPlace, const wxString& p_sWeight) override;
  void AddPreArcConstant(unsigned long p_nTransition, unsigned long p_nPlace, int p_nType, double p_dWeight) override;
  void AddPostArcConstant(unsigned long p_nTransition, unsigned long p_nPlace, double p_dWeight) override;
  void AddPreArcFunction(unsigned long p_nTransition, unsigned long p_nPlace, int p_nType,
                         const wxString& p_sWeight) override;
  void AddPostArcFunction(unsigned long p_nTransition, unsigned long p_nPlace, const wxString& p_sWeight) override;
  void ClearLookupTables() override;
  void AddLookupTable(const wxString& p_sName, const std::vector<double>& p_adX, const std::vector<double>& p_adY,
                      double p_dDefault) override;

 private:
  krsim::Simulator* m_pcSimulator;
};
