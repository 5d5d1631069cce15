#include "kr_ds/netclasses/KR_DS_NetclassFlags.h"

#include <vector>

#include "kr_core/kr_defines.h"

namespace {

struct Row {
  const wxString& m_sName;
  KR_DS_NetclassFlags m_cFlags;
};

// Builds one row's flags from the letters of its capabilities, so that the table reads as one
// line per net class: A token game, C coloured, W twin nets, S/K/H stochastic/continuous/hybrid simulation,
// D direct simulation, M marking-dependent edges, V convert, N node sets, R reduction,
// G de Morgan.
KR_DS_NetclassFlags Flags(const char* p_pchLetters) {
  KR_DS_NetclassFlags l_cFlags;
  for (const char* l_pch = p_pchLetters; *l_pch; ++l_pch) {
    switch (*l_pch) {
      case 'A': l_cFlags.m_bAnimation = true; break;
      case 'C': l_cFlags.m_bColored = true; break;
      case 'W': l_cFlags.m_bTwinNets = true; break;
      case 'S': l_cFlags.m_nSimulations |= KR_DS_SIMULATION_STOCHASTIC; break;
      case 'K': l_cFlags.m_nSimulations |= KR_DS_SIMULATION_CONTINUOUS; break;
      case 'H': l_cFlags.m_nSimulations |= KR_DS_SIMULATION_HYBRID; break;
      case 'D': l_cFlags.m_bDirectSimulation = true; break;
      case 'M': l_cFlags.m_bMarkingEdges = true; break;
      case 'V': l_cFlags.m_bConvert = true; break;
      case 'N': l_cFlags.m_bNodeSets = true; break;
      case 'R': l_cFlags.m_bReduction = true; break;
      case 'G': l_cFlags.m_bDeMorgan = true; break;
      default: break;
    }
  }
  return l_cFlags;
}

// Made on first use: the names are constants of another translation unit.
const std::vector<Row>& Rows() {
  static const std::vector<Row> s_vRows = {
      {KR_DS_SIMPLEGRAPH_CLASS, Flags("")},
      {KR_DS_BIPARTGRAPH_CLASS, Flags("")},
      {KR_DS_PN_CLASS, Flags("AN")},
      {KR_DS_EXTPN_CLASS, Flags("AMVN")},
      {KR_DS_TIMEPN_CLASS, Flags("AN")},
      {KR_DS_SPN_CLASS, Flags("ASMVN")},
      {KR_DS_CONTINUOUSPED_CLASS, Flags("AKMVN")},
      {KR_DS_HYBRIDPN_CLASS, Flags("AHMVN")},
      {KR_DS_MODULOPN_CLASS, Flags("AN")},
      {KR_DS_MUSICPN_CLASS, Flags("AN")},
      {KR_DS_FAULTTREE_CLASS, Flags("ARG")},
      {KR_DS_EXTFAULTTREE_CLASS, Flags("AR")},
      {KR_DS_COLPN_CLASS, Flags("AC")},
      {KR_DS_COLEPN_CLASS, Flags("ACV")},
      {KR_DS_COLSPN_CLASS, Flags("ACWSDV")},
      {KR_DS_COLCPN_CLASS, Flags("ACKDV")},
      {KR_DS_COLHPN_CLASS, Flags("ACHDV")},
      {KR_DS_REACHABILITY_CLASS, Flags("")},
      {KR_DS_FREESTYLE_CLASS, Flags("")},
      {KR_DS_MTBDD_CLASS, Flags("")},
      {KR_DS_MTIDD_CLASS, Flags("")},
  };
  return s_vRows;
}

}  // namespace

KR_DS_NetclassFlags KR_DS_NetclassFlags::ForName(const wxString& p_sNetclass) {
  for (const Row& l_cRow : Rows())
    if (l_cRow.m_sName == p_sNetclass) return l_cRow.m_cFlags;
  return KR_DS_NetclassFlags();
}
