/*
 * Presents the results of a simulation that runs on unfolded instances in terms of the coloured
 * places and transitions. It holds a colouring, which gives the coloured names and their order,
 * and an unfolding, which gives the solver's columns; LoadColoringData copies what is needed from
 * both. The result methods fold solver columns by the intervals copied there. PrepareColoringAnew
 * exchanges colouring and unfolding as a pair and reloads the copies, because the intervals fit
 * only the unfolding they were read from.
 */
#include "kr_ds/extensions/colpn/simulation/KR_DS_ColoredPNDirSimulation.h"

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/check/KR_CPN_SyntaxChecking.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"

namespace {

// The intervals of the coloured nodes named, by their number in p_rvNames, from the instances'
// own numbering of their coloured nodes.
std::map<long, KR_CPN_ColCountInterval> IntervalsByName(const std::vector<wxString>& p_rvNames,
                                                        const std::vector<wxString>& p_rvInstanceNames,
                                                        const std::map<long, KR_CPN_ColCountInterval>& p_rmInstances) {
  // The name links the two numberings. If B is number 0 in the wanted names and number 1 among the
  // instances, entry 0 of the result gets the interval stored under 1. For a repeated instance
  // name emplace keeps the first number.
  std::map<wxString, long> l_mNumbers;
  for (size_t l_n = 0; l_n < p_rvInstanceNames.size(); ++l_n) l_mNumbers.emplace(p_rvInstanceNames[l_n], long(l_n));
  std::map<long, KR_CPN_ColCountInterval> l_mIntervals;
  for (size_t l_n = 0; l_n < p_rvNames.size(); ++l_n) {
    const auto l_itNumber = l_mNumbers.find(p_rvNames[l_n]);
    // A node without a counterpart gets no entry at all, so the result may have fewer entries than
    // there are names.
    if (l_itNumber == l_mNumbers.end()) continue;
    const auto l_itInterval = p_rmInstances.find(l_itNumber->second);
    if (l_itInterval != p_rmInstances.end()) l_mIntervals[long(l_n)] = l_itInterval->second;
  }
  return l_mIntervals;
}

}  // namespace

// Instances that are not handed in are made from the colouring's graph. If that fails, the reason
// is logged and the object is still built, with the colouring's data but without intervals.
KR_DS_ColoredPNDirSimulation::KR_DS_ColoredPNDirSimulation(KR_DS_ColPN_Coloring* p_pcColoring,
                                                           KR_DS_ColPN_Unfolding* p_pcInstances)
    : m_pcColoring(p_pcColoring), m_pcInstances(p_pcInstances) {
  if (!m_pcInstances && m_pcColoring) {
    wxString l_sReason;
    m_pcInstances = MakeInstances(m_pcColoring->GetGraph(), &l_sReason);
    if (!m_pcInstances) KR_LOGERROR_(l_sReason);
  }
  LoadColoringData();
}

KR_DS_ColoredPNDirSimulation::~KR_DS_ColoredPNDirSimulation() = default;

// The pointer leads into the unfolding held here. A successful PrepareColoringAnew replaces that
// unfolding, so the pointer has to be fetched again afterwards.
const KR_DS_UnfoldedNet* KR_DS_ColoredPNDirSimulation::GetInstances() const {
  return m_pcInstances ? &m_pcInstances->GetUnfolded() : nullptr;
}

// Everything is cleared first, so that without a colouring the lists are empty and do not show the
// previous net.
bool KR_DS_ColoredPNDirSimulation::LoadColoringData() {
  m_vsColPlaceGuardEffects.clear();
  m_vsColPlaceNames.clear();
  m_vpcColPlaceNodes.clear();
  m_vsColPlaceColorSets.clear();
  m_vnColPlaceColorCounts.clear();
  m_vsPlaceInstanceNames.clear();
  m_mColPlace2Interval.clear();
  m_vsColTransNames.clear();
  m_mColTrans2Interval.clear();
  m_vsColTransFunctions.clear();
  m_vdPlaceInstanceMarkings.clear();
  if (!m_pcColoring) {
    KR_CPN_LOGERROR(wxT("unexpected error, cannot locate the Colored Net"));
    return false;
  }
  m_vsColPlaceGuardEffects = m_pcColoring->m_msColPlaceGuardNames;
  m_vsColPlaceNames = m_pcColoring->m_msColoredPlaceNames;
  m_vpcColPlaceNodes = m_pcColoring->m_vColPlaceNodes;
  m_vsColPlaceColorSets = m_pcColoring->m_msColorSetNames;
  m_vnColPlaceColorCounts = m_pcColoring->m_anColPlaceColorCounts;
  m_vsPlaceInstanceNames = m_pcColoring->m_msPlaceNames;
  m_mColPlace2Interval = m_pcColoring->m_mnColPlaceIntervals;
  m_vsColTransNames = m_pcColoring->m_msColoredTransNames;
  m_mColTrans2Interval = m_pcColoring->m_mnColTransIntervals;
  m_vsColTransFunctions = m_pcColoring->m_msColTransRateFunctions;
  m_vdPlaceInstanceMarkings = m_pcColoring->m_adColPlaceMarking;
  // The solver's columns are the instances'.
  m_mColPlace2Interval.clear();
  m_mColTrans2Interval.clear();
  // Without instances both interval maps stay empty, while the instance names and markings remain
  // those of the colouring.
  if (m_pcInstances) {
    const KR_DS_UnfoldedNet& l_rcNet = m_pcInstances->GetUnfolded();
    m_vsPlaceInstanceNames = l_rcNet.m_msPlaceNames;
    // The coloured names keep the colouring's order and only the intervals come from the
    // unfolding, whose numbering may differ; hence the matching by name.
    m_mColPlace2Interval = IntervalsByName(m_vsColPlaceNames, l_rcNet.m_msColoredPlaceNames,
                                           l_rcNet.m_mnColPlaceIntervals);
    m_mColTrans2Interval = IntervalsByName(m_vsColTransNames, l_rcNet.m_msColoredTransNames,
                                           l_rcNet.m_mnColTransIntervals);
    // If the unfolding has no current marking, the one copied from the colouring stays.
    if (const std::vector<double>* l_padMarking = m_pcInstances->GetUnfolded().GetCurCPNMarking())
      m_vdPlaceInstanceMarkings = *l_padMarking;
  }
  // This comes last because it reads the coloured place names loaded above.
  m_vdIsolatedMarkings = IsolatedMarkings();
  return true;
}

// The unfolding is asked with the colouring's names, so that entry n belongs to coloured place n
// in GetColPlaceResults. If either object is missing, each place gets 0.
std::vector<double> KR_DS_ColoredPNDirSimulation::IsolatedMarkings() const {
  if (!m_pcInstances || !m_pcColoring) return std::vector<double>(m_vsColPlaceNames.size(), 0.0);
  return m_pcInstances->GetUnfolded().IsolatedSums(m_vsColPlaceNames);
}

void KR_DS_ColoredPNDirSimulation::GetColPlaceResults(const KR_CPN_ResultMatrix& p_vvResults,
                                                      KR_CPN_ResultMatrix& p_vvColored) {
  // The isolated markings do not change over the run and are added to each row after the fold: a
  // folded 5 with an isolated marking of 2 appears as 7.
  KR_DS_ColoredPNSimulation::Fold(p_vvResults, m_vsColPlaceNames.size(), m_mColPlace2Interval, p_vvColored);
  for (std::vector<double>& l_rvRow : p_vvColored)
    for (size_t l_n = 0; l_n < l_rvRow.size() && l_n < m_vdIsolatedMarkings.size(); ++l_n)
      l_rvRow[l_n] += m_vdIsolatedMarkings[l_n];
}

void KR_DS_ColoredPNDirSimulation::GetColTransResults(const KR_CPN_ResultMatrix& p_vvResults,
                                                      KR_CPN_ResultMatrix& p_vvColored) {
  KR_DS_ColoredPNSimulation::Fold(p_vvResults, m_vsColTransNames.size(), m_mColTrans2Interval, p_vvColored);
}

// Builds a new colouring and new instances and takes them over only when both have succeeded. On
// failure the members keep the previous pair, and the reason is written if the caller passed a
// place for it.
bool KR_DS_ColoredPNDirSimulation::PrepareColoringAnew(wxString* p_psReason) {
  if (!m_pcColoring) {
    if (p_psReason) *p_psReason = wxT("unexpected error, cannot locate the Colored Net");
    return false;
  }
  // Built aside: a failed preparation must not leave the dialog with an empty colouring.
  auto l_pcNew = std::make_unique<KR_DS_ColPN_Coloring>(m_pcColoring->GetGraph());
  if (!ColourNet(*l_pcNew)) {
    if (p_psReason) *p_psReason = l_pcNew->GetLastError();
    return false;
  }
  std::unique_ptr<KR_DS_ColPN_Unfolding> l_pcInstances = MakeInstances(l_pcNew->GetGraph(), p_psReason);
  if (!l_pcInstances) return false;
  // Both are exchanged before the reload, since LoadColoringData joins the names of the one with
  // the intervals of the other.
  m_pcColoring = std::move(l_pcNew);
  m_pcInstances = std::move(l_pcInstances);
  return LoadColoringData();
}

// Returns the finished unfolding, or null with a reason. The settings have to be in place before
// Start. Without a graph Start is not tried, and the same message is given, extended by the
// unfolding's own error text if there is one.
std::unique_ptr<KR_DS_ColPN_Unfolding> KR_DS_ColoredPNDirSimulation::MakeInstances(KR_DS_Graph* p_pcGraph,
                                                                                 wxString* p_psReason) {
  auto l_pcInstances = std::make_unique<KR_DS_ColPN_Unfolding>();
  l_pcInstances->SetGraph(p_pcGraph);
  l_pcInstances->EditSettings().m_sUnfoldingMode = wxT("Unfold");
  l_pcInstances->EditSettings().m_nThreadCount = 1;
  if (p_pcGraph && l_pcInstances->Start()) return l_pcInstances;
  if (p_psReason) {
    *p_psReason = wxT("The instances of the coloured net could not be made for the simulation");
    if (!l_pcInstances->GetLastError().IsEmpty()) *p_psReason << wxT(": ") << l_pcInstances->GetLastError();
    *p_psReason << wxT(".");
  }
  return nullptr;
}

bool KR_DS_ColoredPNDirSimulation::ColourNet(KR_DS_ColPN_Coloring& p_rcColoring) {
  // The colouring starts from the continuous places' "Marking": it is summed anew from the
  // marking set chosen now, which would otherwise not reach the simulation.
  KR_DS_Graph* l_pcGraph = p_rcColoring.GetGraph();
  KR_CPN_SyntaxChecking l_cCheck;
  l_cCheck.SetGraph(l_pcGraph);
  KR_DS_Nodeclass* l_pcPlaces = l_pcGraph ? l_pcGraph->GetNodeclass(KR_DS_CONTINUOUS_PLACE) : nullptr;
  // If the check cannot be initialised, the "Marking" values stay as they are and the colouring is
  // started all the same.
  if (l_pcPlaces && l_cCheck.Initialize())
    for (KR_DS_Node* l_pcPlace : *l_pcPlaces->GetElements()) {
      auto* l_pcSets = dynamic_cast<KR_DS_ColListAttribute*>(l_pcPlace->GetAttribute(KR_DS_CPN_MARKINGLIST));
      KR_DS_Attribute* l_pcMarking = l_pcPlace->GetAttribute(wxT("Marking"));
      KR_CPN_ColorMarkings l_mMarkings;
      // A place that lacks one of the attributes, or whose marking cannot be computed, keeps its
      // present value.
      if (!l_pcSets || !l_pcMarking || !l_cCheck.ComputeInitialMarking(l_pcPlace, l_mMarkings, false)) continue;
      const size_t l_nSet = l_pcSets->GetActiveColumn();
      // Adds the active set's value over the colours. With the values 2 and 5 for one colour, 3
      // and 1 for another, and active column 1, the sum is 5 + 1 = 6. A colour without a value for
      // that set adds nothing.
      double l_dSum = 0;
      for (const auto& l_rColor : l_mMarkings)
        if (l_nSet < l_rColor.second.size()) l_dSum += l_rColor.second[l_nSet].m_doubleMultiplicity;
      // Seventeen significant digits are enough to read the same double back from the text.
      l_pcMarking->SetValueString(wxString::Format(wxT("%.17g"), l_dSum), true);
    }
  return p_rcColoring.Start();
}

// Prefers the guard text of the place and falls back to its name when that text is empty or
// absent. A number beyond both lists gives an empty label.
wxString KR_DS_ColoredPNDirSimulation::PlaceLabel(size_t p_nPlace) const {
  if (p_nPlace < m_vsColPlaceGuardEffects.size() && !m_vsColPlaceGuardEffects[p_nPlace].IsEmpty())
    return m_vsColPlaceGuardEffects[p_nPlace];
  return p_nPlace < m_vsColPlaceNames.size() ? m_vsColPlaceNames[p_nPlace] : wxString();
}
