// Hands a hybrid net to a simulator: continuous places first, then discrete ones, with real
// markings and place kinds; five transition classes. The time synchronisation label swaps kinds:
// "Continuous" loads every place and stochastic transition as continuous, "Stochastic" every
// place and continuous transition as stochastic (markings truncated to whole numbers).
#pragma once
#include "kr_ds/simulation/KR_DS_StNetLoader.h"

class KR_DS_HybridNetLoader : public KR_DS_StNetLoader {
 public:
  KR_DS_HybridNetLoader(KR_DS_Graph* p_pcGraph, krsim::Simulator* p_pcSimulator, const wxString& p_sLabel)
      : KR_DS_StNetLoader(p_pcGraph, p_pcSimulator), m_sLabel(p_sLabel) {}
  KR_DS_HybridNetLoader(KR_DS_Graph* p_pcGraph, KR_DS_SimulatorLoad& p_rcTarget, const wxString& p_sLabel)
      : KR_DS_StNetLoader(p_pcGraph, p_rcTarget), m_sLabel(p_sLabel) {}

  void LoadNetInformation() override;
  void LoadPlaces() override;
  bool LoadPlacesOfType(const wxString& p_sClass, unsigned long& p_rnCount) override;
  // The "Fixed" flags in place order, to every simulator.
  virtual void LoadFixedFlag();

  const std::vector<double>& GetRealMarking() const { return m_adInitialMarking; }
  // The markings truncated toward zero, as the "Stochastic" synchronisation takes them; a value
  // beyond the whole numbers is bounded and one that is no number becomes -1, which the library
  // refuses.
  static std::vector<long> WholeMarking(const std::vector<double>& p_adMarking);
  const std::vector<bool>& GetPlaceKinds() const { return m_abPlaceKinds; }
  unsigned long GetContinuousPlaceCount() const { return m_nContinuousPlaceCount; }

 protected:
  std::vector<TransitionClass> TransitionClasses() const override;

 private:
  wxString m_sLabel;
  std::vector<double> m_adInitialMarking;
  std::vector<bool> m_abPlaceKinds;
  unsigned long m_nContinuousPlaceCount = 0;
};
