// Hands the unfolding of a coloured continuous net to a continuous simulator: the whole-number
// constants and the parameters, the unfolded places by position with their fixed flags and the
// marking of the active set, every unfolded transition as a continuous one with its function of
// the active set, and the unfolded arcs by position.
#pragma once
#include "kr_ds/simulation/KR_DS_ContinuousNetLoader.h"

struct KR_DS_UnfoldedNet;

class KR_DS_ColContinuousNetLoader : public KR_DS_ContinuousNetLoader {
 public:
  // The unfolding is borrowed and must outlive the loader.
  KR_DS_ColContinuousNetLoader(KR_DS_Graph* p_pcGraph, krsim::Simulator* p_pcSimulator,
                               const KR_DS_UnfoldedNet* p_pcUnfolding)
      : KR_DS_ContinuousNetLoader(p_pcGraph, p_pcSimulator), m_pcUnfolding(p_pcUnfolding) {}
  KR_DS_ColContinuousNetLoader(KR_DS_Graph* p_pcGraph, KR_DS_SimulatorLoad& p_rcTarget,
                               const KR_DS_UnfoldedNet* p_pcUnfolding)
      : KR_DS_ContinuousNetLoader(p_pcGraph, p_rcTarget), m_pcUnfolding(p_pcUnfolding) {}

  void LoadNetInformation() override;
  void LoadParameters() override;
  void LoadPlaces() override;
  void LoadTransitions() override;
  void LoadConnections() override;
  // The unfolding has no look-up tables; the ones loaded before are forgotten.
  void LoadLookupTables() override;

  const std::vector<double>& GetUnfoldedMarking() const { return m_adMarking; }

 private:
  const KR_DS_UnfoldedNet* m_pcUnfolding;
  std::vector<double> m_adMarking;
};
