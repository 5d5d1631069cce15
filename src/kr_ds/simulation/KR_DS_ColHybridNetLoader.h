// Hands the unfolding of a coloured hybrid net to a simulator of the hybrid dialog: the
// whole-number constants and the parameters, the unfolded places by position (continuous
// instances first) with their kinds, fixed flags and the markings of the active sets, every
// unfolded transition with its function of the active set, and the unfolded arcs by position.
// The time synchronisation swaps kinds as for plain nets: "Continuous" loads every place and
// stochastic transition as continuous, "Stochastic" every continuous transition as stochastic
// and the markings truncated to whole numbers.
#pragma once
#include "kr_ds/simulation/KR_DS_HybridNetLoader.h"

struct KR_DS_UnfoldedNet;

class KR_DS_ColHybridNetLoader : public KR_DS_HybridNetLoader {
 public:
  // The unfolding is borrowed and must outlive the loader.
  KR_DS_ColHybridNetLoader(KR_DS_Graph* p_pcGraph, krsim::Simulator* p_pcSimulator, const wxString& p_sLabel,
                           const KR_DS_UnfoldedNet* p_pcUnfolding)
      : KR_DS_HybridNetLoader(p_pcGraph, p_pcSimulator, p_sLabel), m_sKind(p_sLabel), m_pcUnfolding(p_pcUnfolding) {}
  KR_DS_ColHybridNetLoader(KR_DS_Graph* p_pcGraph, KR_DS_SimulatorLoad& p_rcTarget, const wxString& p_sLabel,
                           const KR_DS_UnfoldedNet* p_pcUnfolding)
      : KR_DS_HybridNetLoader(p_pcGraph, p_rcTarget, p_sLabel), m_sKind(p_sLabel), m_pcUnfolding(p_pcUnfolding) {}

  void LoadNetInformation() override;
  void LoadParameters() override;
  // The count and names, then the fixed flags, then the marking (whole numbers for
  // "Stochastic"; otherwise reals and the place kinds).
  void LoadPlaces() override;
  // The fixed flags of the continuous, then the discrete instances, by position.
  void LoadFixedFlag() override;
  void LoadTransitions() override;
  void LoadConnections() override;

  // The code of an unfolded transition of the class under the time synchronisation.
  static int TransitionType(const wxString& p_sNodeClass, const wxString& p_sKind);

  const std::vector<double>& GetUnfoldedMarking() const { return m_adMarking; }
  unsigned long GetUnfoldedContinuousCount() const { return m_nContinuous; }
  const std::vector<bool>& GetUnfoldedKinds() const { return m_abKinds; }

 private:
  wxString m_sKind;
  const KR_DS_UnfoldedNet* m_pcUnfolding;
  std::vector<double> m_adMarking;
  std::vector<bool> m_abKinds;
  unsigned long m_nContinuous = 0;
};
