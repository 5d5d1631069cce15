/*
 * Answers what a net class can do by looking its name up in one table, and maps between net
 * classes and the utility library's net types. A row packs its capabilities into a bit mask;
 * FindRow finds the row and FlagsOf unpacks the mask into the members that callers read. A name
 * without a row gives a default object with nothing set. The table is built on first use and
 * constant afterwards, so pointers to its rows stay valid. A new capability needs a bit here, a
 * line in FlagsOf and a member in one of the two flag structs.
 */
#include "kr_ds/netclasses/KR_DS_NetclassFlags.h"

#include <vector>

#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/netclasses/KR_DS_NetclassNetModel.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"

namespace {

// The capabilities of one row, combined with |.
enum Capability : unsigned {
  // Each value is a single bit of its own, so that a row can combine them freely. The bits stay
  // inside this file; callers see the unpacked members.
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
  Preferences = 1u << 12,
  TokenGameSettings = 1u << 13,
  FaultTreeSettings = 1u << 14,
  ContinuousSettings = 1u << 15,
  Sounds = 1u << 16,
  TransitionShapes = 1u << 17,
  LineDesigns = 1u << 18,
  ArrowTypes = 1u << 19,
  NoLogicalNodes = 1u << 20,
  LabelColours = 1u << 21,
  TimeConstraints = 1u << 22,
};

// The name is held by reference, not copied, so the string it is bound to must outlive the table.
// A row that gives no third value keeps net type -1, as the one of KR_DS_MUSICPN_CLASS does.
struct Row {
  const wxString& m_sName;
  unsigned m_nCapabilities;
  // The utility library's net type of the class's nets (see KR_DS_NetclassNetModel).
  int m_nNetModel = -1;
};

// Made on first use: the names are constants of another translation unit. One row per net
// class, built or to come; a new class adds its row here.
const std::vector<Row>& Rows() {
  // What every Petri-net-like class with a token game and node sets shares.
  constexpr unsigned Ped = Animation | NodeSets | Preferences;
  // A static inside the function is initialised at the first call, which makes a lookup work even
  // while other static objects are still being constructed.
  static const std::vector<Row> s_vRows = {
      {KR_DS_SIMPLEGRAPH_CLASS, 0},
      {KR_DS_BIPARTGRAPH_CLASS, 0},
      {KR_DS_PN_CLASS, Ped | TokenGameSettings | TransitionShapes, 0},
      {KR_DS_EXTPN_CLASS, Ped | MarkingEdges | Convert | TokenGameSettings | TransitionShapes, 1},
      {KR_DS_TIMEPN_CLASS, Ped | TimeConstraints, 7},
      {KR_DS_SPN_CLASS,
       Ped | Stochastic | MarkingEdges | Convert | TransitionShapes | LineDesigns, 2},
      {KR_DS_CONTINUOUSPED_CLASS, Ped | Continuous | MarkingEdges | Convert | ContinuousSettings |
                                      TransitionShapes | LineDesigns, 5},
      {KR_DS_HYBRIDPN_CLASS, Ped | Hybrid | MarkingEdges | Convert | TransitionShapes | LineDesigns, 6},
      {KR_DS_MODULOPN_CLASS, Ped | TokenGameSettings | TransitionShapes},
      {KR_DS_MUSICPN_CLASS, Ped | TokenGameSettings | Sounds | TransitionShapes},
      {KR_DS_FAULTTREE_CLASS, Animation | Preferences | Reduction | DeMorgan | FaultTreeSettings},
      {KR_DS_EXTFAULTTREE_CLASS, Animation | Preferences | Reduction | FaultTreeSettings},
      {KR_DS_COLPN_CLASS, Animation | Preferences | Colored | TransitionShapes | LabelColours, 8},
      {KR_DS_COLEPN_CLASS,
       Animation | Preferences | Colored | Convert | TransitionShapes | LabelColours, 9},
      {KR_DS_COLSPN_CLASS, Animation | Preferences | Colored | TwinNets | Stochastic |
                               DirectSimulation | Convert | TransitionShapes | LineDesigns |
                               LabelColours, 10},
      {KR_DS_COLCPN_CLASS, Animation | Preferences | Colored | Continuous | DirectSimulation |
                               Convert | TransitionShapes | LineDesigns | LabelColours, 13},
      {KR_DS_COLHPN_CLASS, Animation | Preferences | Colored | Hybrid | DirectSimulation |
                               Convert | TransitionShapes | LineDesigns, 14},
      {KR_DS_REACHABILITY_CLASS, Preferences | NoLogicalNodes},
      {KR_DS_FREESTYLE_CLASS, Preferences | LineDesigns | ArrowTypes},
      {KR_DS_MTBDD_CLASS, Preferences},
      {KR_DS_MTIDD_CLASS, Preferences},
  };
  return s_vRows;
}

// A masked value converts to bool as "not zero", whatever the bit's position: Colored gives 2,
// which becomes true. A bit without a line here would be set in the table and have no effect.
KR_DS_NetclassTraits FlagsOf(unsigned p_nCapabilities) {
  KR_DS_NetclassTraits l_cFlags;
  l_cFlags.m_bAnimation = p_nCapabilities & Animation;
  l_cFlags.m_bColored = p_nCapabilities & Colored;
  l_cFlags.m_bTwinNets = p_nCapabilities & TwinNets;
  // The simulation kinds have bits of their own, so they are translated and not copied: Stochastic
  // is 8 in the row but becomes KR_DS_SIMULATION_STOCHASTIC, 1. The |= would let a class run
  // several kinds, though no present row names more than one.
  if (p_nCapabilities & Stochastic) l_cFlags.m_nSimulations |= KR_DS_SIMULATION_STOCHASTIC;
  if (p_nCapabilities & Continuous) l_cFlags.m_nSimulations |= KR_DS_SIMULATION_CONTINUOUS;
  if (p_nCapabilities & Hybrid) l_cFlags.m_nSimulations |= KR_DS_SIMULATION_HYBRID;
  l_cFlags.m_bDirectSimulation = p_nCapabilities & DirectSimulation;
  l_cFlags.m_bMarkingEdges = p_nCapabilities & MarkingEdges;
  l_cFlags.m_bConvert = p_nCapabilities & Convert;
  l_cFlags.m_bNodeSets = p_nCapabilities & NodeSets;
  l_cFlags.m_bReduction = p_nCapabilities & Reduction;
  l_cFlags.m_bDeMorgan = p_nCapabilities & DeMorgan;
  l_cFlags.m_bPreferences = p_nCapabilities & Preferences;
  l_cFlags.m_bTokenGameSettings = p_nCapabilities & TokenGameSettings;
  l_cFlags.m_bFaultTreeSettings = p_nCapabilities & FaultTreeSettings;
  l_cFlags.m_bContinuousSettings = p_nCapabilities & ContinuousSettings;
  l_cFlags.m_bSounds = p_nCapabilities & Sounds;
  l_cFlags.m_bTransitionShapes = p_nCapabilities & TransitionShapes;
  l_cFlags.m_bLineDesigns = p_nCapabilities & LineDesigns;
  l_cFlags.m_bArrowTypes = p_nCapabilities & ArrowTypes;
  l_cFlags.m_bNoLogicalNodes = p_nCapabilities & NoLogicalNodes;
  l_cFlags.m_bLabelColours = p_nCapabilities & LabelColours;
  l_cFlags.m_bTimeConstraints = p_nCapabilities & TimeConstraints;
  return l_cFlags;
}

// Returns a pointer into the static table, which the caller must not delete, or null when no row
// matches. The first match wins, so names must stay distinct even when case is ignored.
const Row* FindRow(const wxString& p_sNetclass, bool p_bExact) {
  for (const Row& l_cRow : Rows())
    if (l_cRow.m_sName.IsSameAs(p_sNetclass, p_bExact)) return &l_cRow;
  return nullptr;
}

// Takes FindRow's result directly, so that the lookups need no null check of their own.
KR_DS_NetclassTraits FlagsOf(const Row* p_pcRow) {
  return p_pcRow ? FlagsOf(p_pcRow->m_nCapabilities) : KR_DS_NetclassTraits();
}

}  // namespace

// FlagsOf returns the larger KR_DS_NetclassTraits; the conversion to the return type copies its
// base part and drops the preference and label flags.
KR_DS_NetclassFlags KR_DS_NetclassFlags::ForName(const wxString& p_sNetclass) {
  return FlagsOf(FindRow(p_sNetclass, true));
}

KR_DS_NetclassTraits KR_DS_NetclassTraits::ForName(const wxString& p_sNetclass) {
  return FlagsOf(FindRow(p_sNetclass, true));
}

KR_DS_NetclassTraits KR_DS_NetclassTraits::ForNameIgnoringCase(const wxString& p_sNetclass) {
  return FlagsOf(FindRow(p_sNetclass, false));
}

// The class's flags were taken by its exact name when it was made.
KR_DS_NetclassTraits KR_DS_NetclassTraits::OfGraph(KR_DS_Graph* p_pcGraph) {
  // Looks the row up again by name because the flags that the class object keeps are a
  // KR_DS_NetclassFlags, without the members that the traits add.
  return p_pcGraph && p_pcGraph->GetNetclass() ? ForName(p_pcGraph->GetNetclass()->GetName())
                                               : KR_DS_NetclassTraits();
}

// Tells an unknown name from a class without capabilities: KR_DS_SIMPLEGRAPH_CLASS has a row with
// mask 0, so ForName gives the same empty flags for both.
bool KR_DS_NetclassTraits::HasRow(const wxString& p_sNetclass) {
  return FindRow(p_sNetclass, true) != nullptr;
}

// A result of -1 does not show whether the row is missing or has no net type; HasRow tells the two
// apart.
int KR_DS_NetclassNetModel(const wxString& p_sNetclass) {
  const Row* l_pcRow = FindRow(p_sNetclass, true);
  return l_pcRow ? l_pcRow->m_nNetModel : -1;
}

wxString KR_DS_NetclassOfNetModel(int p_nNetType) {
  // gspn and xspn follow spn, as their coloured forms follow colspn (the library's numbering).
  constexpr int kSpn = 2, kXspn = 4, kColspn = 10, kColxspn = 12;
  // Types 3 and 4 become 2, and below 11 and 12 become 10, since the table has rows for 2 and 10
  // alone of these ranges. Other types pass unchanged, for example 7, which finds
  // KR_DS_TIMEPN_CLASS.
  if (p_nNetType > kSpn && p_nNetType <= kXspn) p_nNetType = kSpn;
  if (p_nNetType > kColspn && p_nNetType <= kColxspn) p_nNetType = kColspn;
  // The test for >= 0 keeps an argument of -1 from matching the first row without a net type,
  // which would return KR_DS_SIMPLEGRAPH_CLASS. No net type stands in two rows, so the order of
  // the rows does not matter here.
  for (const Row& l_rRow : Rows())
    if (l_rRow.m_nNetModel >= 0 && l_rRow.m_nNetModel == p_nNetType) return l_rRow.m_sName;
  return wxString();
}
