/*
 * Keeps its own copies of a colouring's tables and uses them to turn the solver's columns into one
 * value per coloured place or transition. LoadColoringData makes the copies, first from the
 * constructor and again once PrepareColoringAnew has put a new colouring in place. The result
 * methods and PlaceLabel read the copies and not the colouring, so a changed colouring shows only
 * after a reload. ColourNet writes the summed markings into the net before it starts the
 * colouring, which reads them from there.
 */
#include "kr_ds/extensions/colpn/KR_DS_ColoredPNDirSimulation.h"

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/KR_CPN_SyntaxChecking.h"

// The call is made during construction, so it runs this class's LoadColoringData even when a
// derived class overrides it. Its result is dropped: with a null colouring the object exists with
// empty tables.
KR_DS_ColoredPNDirSimulation::KR_DS_ColoredPNDirSimulation(KR_DS_ColPN_Coloring* p_pcColoring)
    : m_pcColoring(p_pcColoring) {
  LoadColoringData();
}

KR_DS_ColoredPNDirSimulation::~KR_DS_ColoredPNDirSimulation() = default;

// The tables are emptied before the test for a colouring, so a failed load leaves nothing of an
// earlier one behind.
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
  return true;
}

// Works on a copy, since the weights must not reach the caller's rows. Example: a place of 3
// colours with the interval 1..1 and a row holding 2.0 in column 1 gives 6.0 for that place.
void KR_DS_ColoredPNDirSimulation::GetColPlaceResults(const KR_CPN_ResultMatrix& p_vvResults,
                                                      KR_CPN_ResultMatrix& p_vvColored) {
  // Each column is one state standing for every colour of its place: weighted by the colour
  // count, the sum is the place's total, as the unfolded places' sum would be.
  KR_CPN_ResultMatrix l_vvWeighted = p_vvResults;
  for (std::vector<double>& l_rvRow : l_vvWeighted)
    for (const auto& l_rInterval : m_mColPlace2Interval) {
      const size_t l_nPlace = size_t(l_rInterval.first);
      // A place number beyond the count table weighs 1, which leaves its columns as they are.
      const double l_dColors = l_nPlace < m_vnColPlaceColorCounts.size() ? double(m_vnColPlaceColorCounts[l_nPlace]) : 1.0;
      // Both ends are held inside the row: a negative low starts at column 0, and a high past the
      // row stops at its last column.
      for (int64_t l_nColumn = std::max<int32_t>(0, l_rInterval.second.m_nLow);
           l_nColumn <= l_rInterval.second.m_nHigh && l_nColumn < int64_t(l_rvRow.size()); ++l_nColumn)
        l_rvRow[size_t(l_nColumn)] *= l_dColors;
    }
  KR_DS_ColoredPNSimulation::Fold(l_vvWeighted, m_vsColPlaceNames.size(), m_mColPlace2Interval, p_vvColored);
}

// No colour weight here, unlike the places: the columns are added as they stand. Fold empties its
// target first, so the two arguments must be different matrices.
void KR_DS_ColoredPNDirSimulation::GetColTransResults(const KR_CPN_ResultMatrix& p_vvResults,
                                                      KR_CPN_ResultMatrix& p_vvColored) {
  KR_DS_ColoredPNSimulation::Fold(p_vvResults, m_vsColTransNames.size(), m_mColTrans2Interval, p_vvColored);
}

// Success destroys the old colouring, so a pointer taken earlier from GetColoring must be fetched
// again. The markings ColourNet writes belong to the net, not to the colouring built aside, and
// stay written when the preparation fails.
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
  m_pcColoring = std::move(l_pcNew);
  // The tables are copies, so they must be taken again after the swap.
  return LoadColoringData();
}

bool KR_DS_ColoredPNDirSimulation::ColourNet(KR_DS_ColPN_Coloring& p_rcColoring) {
  // The colouring starts from the continuous places' "Marking": it is summed anew from the
  // marking set chosen now, which would otherwise not reach the simulation.
  KR_DS_Graph* l_pcGraph = p_rcColoring.GetGraph();
  KR_CPN_SyntaxChecking l_cCheck;
  l_cCheck.SetGraph(l_pcGraph);
  KR_DS_Nodeclass* l_pcPlaces = l_pcGraph ? l_pcGraph->GetNodeclass(KR_DS_CONTINUOUS_PLACE) : nullptr;
  // When the declarations do not initialize, the markings stay as they are and the colouring is
  // still started.
  if (l_pcPlaces && l_cCheck.Initialize())
    for (KR_DS_Node* l_pcPlace : *l_pcPlaces->GetElements()) {
      auto* l_pcSets = dynamic_cast<KR_DS_ColListAttribute*>(l_pcPlace->GetAttribute(KR_DS_CPN_MARKINGLIST));
      KR_DS_Attribute* l_pcMarking = l_pcPlace->GetAttribute(wxT("Marking"));
      KR_CPN_ColorMarkings l_mMarkings;
      // A place that lacks one of the attributes, or whose marking cannot be computed, keeps its
      // present "Marking".
      if (!l_pcSets || !l_pcMarking || !l_cCheck.ComputeInitialMarking(l_pcPlace, l_mMarkings, false)) continue;
      const size_t l_nSet = l_pcSets->GetActiveColumn();
      double l_dSum = 0;
      // A colour without an entry for the active set adds nothing. Example: with set 1 active,
      // colours holding {5, 2} and {3} sum to 2.
      for (const auto& l_rColor : l_mMarkings)
        if (l_nSet < l_rColor.second.size()) l_dSum += l_rColor.second[l_nSet].m_doubleMultiplicity;
      // Seventeen significant digits let a double be read back from its text unchanged.
      l_pcMarking->SetValueString(wxString::Format(wxT("%.17g"), l_dSum), true);
    }
  return p_rcColoring.Start();
}

// A position outside both tables gives an empty label.
wxString KR_DS_ColoredPNDirSimulation::PlaceLabel(size_t p_nPlace) const {
  if (p_nPlace < m_vsColPlaceGuardEffects.size() && !m_vsColPlaceGuardEffects[p_nPlace].IsEmpty())
    return m_vsColPlaceGuardEffects[p_nPlace];
  return p_nPlace < m_vsColPlaceNames.size() ? m_vsColPlaceNames[p_nPlace] : wxString();
}
