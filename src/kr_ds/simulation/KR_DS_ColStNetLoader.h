// Hands the unfolding of a coloured stochastic net to a stochastic simulator: the whole-number
// constants and the parameters, the unfolded places by position with their fixed flags and the
// marking of the active set, every unfolded transition with its function of the active set and
// the code of its class, and the unfolded arcs by position.
#pragma once
#include "kr_ds/simulation/KR_DS_StNetLoader.h"

struct KR_DS_UnfoldedNet;

class KR_DS_ColStNetLoader : public KR_DS_StNetLoader {
 public:
  // The unfolding is borrowed and must outlive the loader.
  KR_DS_ColStNetLoader(KR_DS_Graph* p_pcGraph, krsim::Simulator* p_pcSimulator, const KR_DS_UnfoldedNet* p_pcUnfolding)
      : KR_DS_StNetLoader(p_pcGraph, p_pcSimulator), m_pcUnfolding(p_pcUnfolding) {}
  KR_DS_ColStNetLoader(KR_DS_Graph* p_pcGraph, KR_DS_SimulatorLoad& p_rcTarget, const KR_DS_UnfoldedNet* p_pcUnfolding)
      : KR_DS_StNetLoader(p_pcGraph, p_rcTarget), m_pcUnfolding(p_pcUnfolding) {}

  // The unfolded names, without touching the simulator.
  void LoadNetInformation() override;
  void LoadParameters() override;
  // The place count and names, the fixed flags, then the marking of the active set.
  void LoadPlaces() override;
  void LoadTransitions() override;
  void LoadConnections() override;

  // "Transition" 1, "Deterministic Transition" 3, "Scheduled Transition" 4, "Immediate
  // Transition" 5, "Transition, Continuous" 2, any other 0.
  static int TransitionType(const wxString& p_sNodeClass);

 private:
  const KR_DS_UnfoldedNet* m_pcUnfolding;
};
