#include "kr_ds/netclasses/KR_DS_NetclassFlags.h"

#include <vector>

#include "kr_core/kr_defines.h"

namespace {

// The capabilities of one row, combined with |.
enum Capability : unsigned {
  Animation = 1u << 0,
  Colored = 1u << 1,
  TwinNets = 1u << 2,
  Stochastic = 1u << 3,
  Continuous = 1u << 4,
  Hybrid = 1u << 5,
  DirectSimulation = 1u << 6,
  MarkingEdges = 1u << 7,
  Convert = 1u << 8,
  NodeSets = 1u << 9,
  Reduction = 1u << 10,
  DeMorgan = 1u << 11,
};

struct Row {
  const wxString& m_sName;
  unsigned m_nCapabilities;
};

// Made on first use: the names are constants of another translation unit.
const std::vector<Row>& Rows() {
  static const std::vector<Row> s_vRows = {
      {KR_DS_SIMPLEGRAPH_CLASS, 0},
      {KR_DS_BIPARTGRAPH_CLASS, 0},
      {KR_DS_PN_CLASS, Animation | NodeSets},
      {KR_DS_EXTPN_CLASS, Animation | MarkingEdges | Convert | NodeSets},
      {KR_DS_TIMEPN_CLASS, Animation | NodeSets},
      {KR_DS_SPN_CLASS, Animation | Stochastic | MarkingEdges | Convert | NodeSets},
      {KR_DS_CONTINUOUSPED_CLASS, Animation | Continuous | MarkingEdges | Convert | NodeSets},
      {KR_DS_HYBRIDPN_CLASS, Animation | Hybrid | MarkingEdges | Convert | NodeSets},
      {KR_DS_MODULOPN_CLASS, Animation | NodeSets},
      {KR_DS_MUSICPN_CLASS, Animation | NodeSets},
      {KR_DS_FAULTTREE_CLASS, Animation | Reduction | DeMorgan},
      {KR_DS_EXTFAULTTREE_CLASS, Animation | Reduction},
      {KR_DS_COLPN_CLASS, Animation | Colored},
      {KR_DS_COLEPN_CLASS, Animation | Colored | Convert},
      {KR_DS_COLSPN_CLASS,
       Animation | Colored | TwinNets | Stochastic | DirectSimulation | Convert},
      {KR_DS_COLCPN_CLASS, Animation | Colored | Continuous | DirectSimulation | Convert},
      {KR_DS_COLHPN_CLASS, Animation | Colored | Hybrid | DirectSimulation | Convert},
      {KR_DS_REACHABILITY_CLASS, 0},
      {KR_DS_FREESTYLE_CLASS, 0},
      {KR_DS_MTBDD_CLASS, 0},
      {KR_DS_MTIDD_CLASS, 0},
  };
  return s_vRows;
}

KR_DS_NetclassFlags FlagsOf(unsigned p_nCapabilities) {
  KR_DS_NetclassFlags l_cFlags;
  l_cFlags.m_bAnimation = p_nCapabilities & Animation;
  l_cFlags.m_bColored = p_nCapabilities & Colored;
  l_cFlags.m_bTwinNets = p_nCapabilities & TwinNets;
  if (p_nCapabilities & Stochastic) l_cFlags.m_nSimulations |= KR_DS_SIMULATION_STOCHASTIC;
  if (p_nCapabilities & Continuous) l_cFlags.m_nSimulations |= KR_DS_SIMULATION_CONTINUOUS;
  if (p_nCapabilities & Hybrid) l_cFlags.m_nSimulations |= KR_DS_SIMULATION_HYBRID;
  l_cFlags.m_bDirectSimulation = p_nCapabilities & DirectSimulation;
  l_cFlags.m_bMarkingEdges = p_nCapabilities & MarkingEdges;
  l_cFlags.m_bConvert = p_nCapabilities & Convert;
  l_cFlags.m_bNodeSets = p_nCapabilities & NodeSets;
  l_cFlags.m_bReduction = p_nCapabilities & Reduction;
  l_cFlags.m_bDeMorgan = p_nCapabilities & DeMorgan;
  return l_cFlags;
}

}  // namespace

KR_DS_NetclassFlags KR_DS_NetclassFlags::ForName(const wxString& p_sNetclass) {
  for (const Row& l_cRow : Rows())
    if (l_cRow.m_sName == p_sNetclass) return FlagsOf(l_cRow.m_nCapabilities);
  return KR_DS_NetclassFlags();
}
