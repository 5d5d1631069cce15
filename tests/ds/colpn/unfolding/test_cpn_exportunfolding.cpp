// The export of an unfolding into a plain net: clones of the coloured nodes named, placed and
// marked per instance, rate tables rebuilt, edges cloned between the clones, the counts of the
// library's unfolded net, unfolded arcs the net lacks refused cleanly, and Reset leaving the
// coloured net exactly as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../../ColCheckNets.h"
#include "ExportNets.h"
#include "LogCapture.h"
#include "kr_core/kr_defines.h"
#include "kr_core/tools/KR_NetUnfolder.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_ExportUnfolding.h"
#include "kr_ds/netclasses/KR_DS_ColCPN.h"
#include "kr_ds/netclasses/KR_DS_ColHPN.h"
#include "kr_gr/KR_GR_Edge.h"
#include "kr_gr/KR_Graphic.h"
#include "ogl/ogl.h"
#include "zelk/andl/Net.h"
#include "zelk/unfolding/IddGuardRepresentation.h"

namespace {

using ds_test::ColNet;
using ds_test::Cells;
using ds_test::DrawnArc;
using ds_test::ExportNet;
using ds_test::GraphDump;
using ds_test::NameOf;
using ds_test::Placed;
using ds_test::UnfoldedArc;


// Two places and one transition with two colours each give four place clones, two transition
// clones and, with one arc in and one arc out per binding, four edges. A clone is named after its
// coloured node, an underscore and the colour, and the maps of created nodes use that name as
// their key.
TEST(CpnExportUnfolding, ClonesAreNamedPlacedMarkedAndConnected) {
  ExportNet l_cNet;
  // The dump is taken before anything runs, as the reference for the comparisons after Reset.
  const std::string l_sBefore = GraphDump(l_cNet.Graph());
  KR_AbstractNetUnfolder<zelkmc::unfolding::idd_guard_representation> l_cLibrary;
  // The library unfolds the net before Start does, because Start puts its clones into this same
  // graph and a later run would meet them beside the coloured nodes.
  ASSERT_TRUE(l_cLibrary(l_cNet.Graph(), true, true));
  KR_DS_ColPN_ExportUnfolding l_cExport;
  l_cExport.SetGraph(l_cNet.Graph());
  l_cExport.EditSettings().m_bIDDEngine = true;
  ASSERT_TRUE(l_cExport.Start());

  // The places lie between x = 0 and 300: each further colour one width plus 50 to the right.
  EXPECT_DOUBLE_EQ(l_cExport.m_dNetSize, 300);
  // One step is 300 + 50 = 350, so P_2 stands at 100 + 350 = 450 and Q_2 at 300 + 350 = 650, while
  // y stays at 50. Q_1 holds no token and still gets a clone, with the marking written as 0 rather
  // than left blank.
  const struct {
    const char* m_pchName;
    double m_dX, m_dY;
    const char* m_pchMarking;
  } l_aPlaces[] = {{"P_1", 100, 50, "1"}, {"P_2", 450, 50, "1"}, {"Q_1", 300, 50, "0"}, {"Q_2", 650, 50, "4"}};
  ASSERT_EQ(l_cExport.m_mCreatedPlaces.size(), 4u);
  for (const auto& l_rPlace : l_aPlaces) {
    SCOPED_TRACE(l_rPlace.m_pchName);
    KR_DS_Node* l_pcPlace = l_cExport.m_mCreatedPlaces.at(l_rPlace.m_pchName);
    EXPECT_EQ(NameOf(l_pcPlace), l_rPlace.m_pchName);
    EXPECT_EQ(l_pcPlace->GetClassName(), "Place");
    EXPECT_DOUBLE_EQ(l_pcPlace->GetGraphics()->front()->GetPosX(), l_rPlace.m_dX);
    EXPECT_DOUBLE_EQ(l_pcPlace->GetGraphics()->front()->GetPosY(), l_rPlace.m_dY);
    EXPECT_EQ(l_pcPlace->GetAttribute(wxT("Marking"))->GetValueString(), l_rPlace.m_pchMarking);
  }
  ASSERT_EQ(l_cExport.m_mCreatedTransitions.size(), 2u);
  KR_DS_Node* l_pcT2 = l_cExport.m_mCreatedTransitions.at("t_2");
  // The transition moves by the same step as the places: 200 + 350 = 550 for its second colour.
  EXPECT_DOUBLE_EQ(l_pcT2->GetGraphics()->front()->GetPosX(), 550);
  // The rate table of a plain net: one row per function set the record holds.
  auto* l_pcRates = dynamic_cast<KR_DS_ColListAttribute*>(l_pcT2->GetAttribute(wxT("FunctionList")));
  ASSERT_NE(l_pcRates, nullptr);
  EXPECT_EQ(l_pcRates->GetColCount(), 2u);
  EXPECT_EQ(l_pcRates->GetColLabel(0), "Function set");
  EXPECT_EQ(l_pcRates->GetColLabel(1), "Function");
  ASSERT_EQ(l_pcRates->GetRowCount(), 1u);
  EXPECT_EQ(l_pcRates->GetCell(0, 0u), "Main");
  EXPECT_EQ(l_pcRates->GetCell(0, 1u), "MassAction(1)");

  // Edges between the clones, drawn between the clones' graphics, weighted by the unfolding.
  ASSERT_EQ(l_cExport.m_lCreatedEdges.size(), 4u);
  for (KR_DS_Edge* l_pcEdge : l_cExport.m_lCreatedEdges) {
    auto* l_pcSource = dynamic_cast<KR_DS_Node*>(l_pcEdge->GetSource());
    auto* l_pcTarget = dynamic_cast<KR_DS_Node*>(l_pcEdge->GetTarget());
    ASSERT_TRUE(l_pcSource && l_pcTarget);
    SCOPED_TRACE((NameOf(l_pcSource) + wxT(" -> ") + NameOf(l_pcTarget)).utf8_string());
    // Clones of t are the ones whose names start with "t_", so the target's name tells the
    // direction: arcs into t weigh 1, arcs out of it weigh 2.
    const bool l_bIn = NameOf(l_pcTarget).StartsWith(wxT("t_"));
    EXPECT_EQ(l_pcEdge->GetAttribute(wxT("Multiplicity"))->GetValueString(), l_bIn ? "1" : "2");
    auto* l_pcGraphic = dynamic_cast<KR_GR_Edge*>(l_pcEdge->GetGraphics()->front());
    ASSERT_NE(l_pcGraphic, nullptr);
    // The drawn ends are compared by pointer with the clones' own graphics. An edge copied
    // together with its graphic but not reconnected would still point at the coloured shapes and
    // fail here.
    EXPECT_EQ(l_pcGraphic->GetSource(), l_pcSource->GetGraphics()->front());
    EXPECT_EQ(l_pcGraphic->GetTarget(), l_pcTarget->GetGraphics()->front());
  }
  const KR_DS_UnfoldedNet& l_rcNet = l_cExport.GetUnfolded();
  EXPECT_EQ(l_rcNet.m_nStandardArcCount, 4);

  // The counts are those of the library's own unfolding of the net.
  EXPECT_EQ(size_t(l_rcNet.m_nPlaceCount), l_cLibrary.GetUnfoldedNet()->places_->size());
  EXPECT_EQ(size_t(l_rcNet.m_nTransitionCount), l_cLibrary.GetUnfoldedNet()->transitions_->size());
  EXPECT_EQ(size_t(l_rcNet.m_nStandardArcCount), l_cLibrary.GetUnfoldedNet()->nrArcs());

  l_cExport.Reset();
  EXPECT_EQ(GraphDump(l_cNet.Graph()), l_sBefore);
  // A second Reset has no clones left to remove and must change nothing, so calling it again after
  // a finished clean-up is harmless to the coloured nodes.
  l_cExport.Reset();
  EXPECT_EQ(GraphDump(l_cNet.Graph()), l_sBefore);
}

// A reset arc names the colours it empties: its clone is a reset arc of the named instance,
// and nothing is put back (no arc from the transition to S, which the coloured net lacks).
TEST(CpnExportUnfolding, AResetArcIsClonedWithoutPuttingTokensBack) {
  ExportNet l_cNet;
  KR_DS_Node* l_pcS = Placed(l_cNet.m_cNet.Place(wxT("S"), wxT("A"), {{wxT("1"), wxT("1")}}), 400, 200);
  // The inscription is the constant colour 1 and not the variable x, so whichever colour t is
  // bound to, the arc can come from S_1 alone.
  DrawnArc(l_cNet.Graph(), l_pcS, l_cNet.m_pcT, wxT("1`1"), wxT("Reset Edge"));
  const std::string l_sBefore = GraphDump(l_cNet.Graph());
  // The capture has to exist before Start runs, since it is searched afterwards for what the
  // export logged.
  korvel_test::LogCapture l_cLog;
  KR_DS_ColPN_ExportUnfolding l_cExport;
  l_cExport.SetGraph(l_cNet.Graph());
  l_cExport.EditSettings().m_bGecodeEngine = true;
  ASSERT_TRUE(l_cExport.Start());
  // Coloured edges are looked up by a key of source, target and class, as in "P+t+Edge". This key
  // would stand for an ordinary arc from t to S, so finding it in the log would mean that the
  // export had looked for an arc putting tokens back.
  EXPECT_FALSE(l_cLog.Contains("t+S+Edge"));
  size_t l_nResets = 0;
  for (KR_DS_Edge* l_pcEdge : l_cExport.m_lCreatedEdges) {
    const wxString l_sSource = l_pcEdge->GetSource()->GetAttribute(wxT("Name"))->GetValueString();
    const wxString l_sTarget = l_pcEdge->GetTarget()->GetAttribute(wxT("Name"))->GetValueString();
    // No created edge may end at an instance of S. This covers every class of edge, not just the
    // ordinary one that the log check names.
    EXPECT_FALSE(l_sTarget.StartsWith(wxT("S"))) << l_sSource << " -> " << l_sTarget;
    if (l_sSource.StartsWith(wxT("S"))) {
      EXPECT_EQ(wxT("Reset Edge"), l_pcEdge->GetClassName());
      EXPECT_EQ(wxT("S_1"), l_sSource);
      ++l_nResets;
    }
  }
  // The checks on class and source run inside the condition above, so they would pass unnoticed if
  // no reset edge had been cloned at all. This count rules that out.
  EXPECT_GT(l_nResets, 0u);
  l_cExport.Reset();
  EXPECT_EQ(GraphDump(l_cNet.Graph()), l_sBefore);
}

// Builds the record of one binding by hand: its functions, one per value set in the order of the
// sets, and its input arcs. Output arcs are not filled, so in tests that use it every arc runs
// from a place to the transition.
KR_CPN_UnfoldedTransInfo Binding(std::vector<wxString> p_vFunctions, std::vector<KR_CPN_UnfoldedArcInfo> p_vInputs) {
  KR_CPN_UnfoldedTransInfo l_cInfo;
  l_cInfo.m_vsRateFunctions = std::move(p_vFunctions);
  l_cInfo.m_vInputArcs = std::move(p_vInputs);
  return l_cInfo;
}

// Picks the result map that belongs to a transition class and returns it by reference, so that
// callers write straight into the holder's results, first by transition name and then by colour.
// Every name not listed, "Transition" among them, ends in the stochastic map.
KR_CPN_UnfoldedTransitions& TransitionResults(KR_DS_ColPN_ExportUnfolding& p_rExport, const wxString& p_sClass) {
  KR_DS_UnfoldedNet& l_rcNet = p_rExport.EditUnfolded();
  if (p_sClass == wxT("Transition, Continuous")) return l_rcNet.m_mmUnfoldedContTransitions;
  if (p_sClass == wxT("Immediate Transition")) return l_rcNet.m_mmUnfoldedImmTransitions;
  if (p_sClass == wxT("Deterministic Transition")) return l_rcNet.m_mmUnfoldedDetTransitions;
  if (p_sClass == wxT("Scheduled Transition")) return l_rcNet.m_mmUnfoldedSchedTransitions;
  return l_rcNet.m_mmUnfoldedStochTransitions;
}

// The instance of a place with one initial token, in the map of its class.
void PlaceInstance(KR_DS_ColPN_ExportUnfolding& p_rExport, const wxString& p_sPlace, const wxString& p_sColor,
                   const wxString& p_sClass = wxT("Place")) {
  KR_CPN_UnfoldedPlaceInfo l_cInfo;
  // Discrete places take whole numbers and all other classes take real ones, so the marking has to
  // go into the vector that matches the map chosen below. A continuous instance gets 1.5, a value
  // that no whole number could stand for.
  if (p_sClass == wxT("Place")) l_cInfo.m_anNetMarkings = {1};
  else l_cInfo.m_adNetMarkings = {1.5};
  KR_DS_UnfoldedNet& l_rcNet = p_rExport.EditUnfolded();
  (p_sClass == wxT("Place") ? l_rcNet.m_mmUnfoldedDiscPlaces : l_rcNet.m_mmUnfoldedContPlaces)[p_sPlace][p_sColor] = l_cInfo;
}


// Runs the copy on the results the test filled, as the holder does at the end of a run.
void Export(KR_DS_ColPN_ExportUnfolding& p_rExport, KR_DS_Graph* p_pcGraph) {
  // The results must be filled before this call, and they survive SetGraph and UseGraph.
  // ASSERT_TRUE needs a function returning void and leaves just this helper when it fails: the
  // calling test goes on, so it has to check for itself whatever it then dereferences.
  p_rExport.SetGraph(p_pcGraph);
  p_rExport.UseGraph();
  ASSERT_TRUE(p_rExport.ProcessResult()) << p_rExport.GetLastError();
}

// A value table with two sets, "Main" and "Fast": each clone's table holds one row per set the
// record has a function for, under the plain labels of its class.
TEST(CpnExportUnfolding, RateTablesAreRebuiltWithEverySetOfTheRecord) {
  const struct {
    // A factory rather than an object, so that each case creates its own net class when its turn
    // comes.
    std::function<KR_DS_Netclass*()> m_fNetclass;
    const wxChar* m_pchPlaceClass;
    const wxChar* m_pchClass;
    const wxChar* m_pchTable;
    const char* m_pchSetLabel;
    const char* m_pchValueLabel;
  } l_aCases[] = {
      {[] { return new KR_DS_ColHPN; }, wxT("Place"), wxT("Transition"), wxT("FunctionList"), "Function set", "Function"},
      {[] { return new KR_DS_ColCPN; }, wxT("Place, Continuous"), wxT("Transition, Continuous"), wxT("FunctionList"),
       "Function set", "Function"},
      {[] { return new KR_DS_ColHPN; }, wxT("Place"), wxT("Immediate Transition"), wxT("FunctionList"), "Weight set",
       "Weight"},
      {[] { return new KR_DS_ColHPN; }, wxT("Place"), wxT("Deterministic Transition"), wxT("DelayList"), "Delay set",
       "Delay"},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(wxString(l_rCase.m_pchClass).utf8_string());
    ColNet l_cNet(l_rCase.m_fNetclass(), ds_test::EXPORT_DECLARATIONS);
    KR_DS_Node* l_pcP = l_cNet.Place(wxT("P"), wxT("A"), {{wxT("all()"), wxT("1")}}, l_rCase.m_pchPlaceClass);
    // The row has the guard first and then one value per set: f1 for the first set and f2 for the
    // second.
    KR_DS_Node* l_pcT = l_cNet.Transition(wxT("t"), wxT(""), {{wxT("true"), wxT("f1"), wxT("f2")}}, l_rCase.m_pchClass);
    ASSERT_TRUE(l_pcP && l_pcT);
    KR_DS_ColListAttribute* l_pcColoured = ColNet::Table(l_pcT, l_rCase.m_pchTable);
    ASSERT_NE(l_pcColoured, nullptr);
    // A column label is the set's name, a colon, a blank and the kind of value. The kind is taken
    // from column 1, after its first blank, so that the second set becomes "Fast" with the word
    // that fits the class, be it function, weight or delay.
    l_pcColoured->SetColLabel(2, wxT("Fast: ") + l_pcColoured->GetColLabel(1).AfterFirst(wxT(' ')));
    l_cNet.Arc(l_pcP, l_pcT, wxT("x"));
    const std::string l_sBefore = GraphDump(l_cNet.Graph());

    KR_DS_ColPN_ExportUnfolding l_cExport;
    PlaceInstance(l_cExport, wxT("P"), wxT("1"), l_rCase.m_pchPlaceClass);
    const KR_CPN_UnfoldedArcInfo l_cArc = UnfoldedArc(wxT("P"), wxT("1"), wxT("1"));
    // The record's texts g1 to g3 differ from f1 and f2 in the coloured table, so a clone that
    // merely copied its coloured row would be noticed. Colour 1 has a function for both sets,
    // colour 2 for the first set alone.
    TransitionResults(l_cExport, l_rCase.m_pchClass)[wxT("t")][wxT("1")] = Binding({wxT("g1"), wxT("g2")}, {l_cArc});
    TransitionResults(l_cExport, l_rCase.m_pchClass)[wxT("t")][wxT("2")] = Binding({wxT("g3")}, {l_cArc});
    Export(l_cExport, l_cNet.Graph());

    KR_DS_Node* l_pcT1 = nullptr;
    KR_DS_Node* l_pcT2 = nullptr;
    // Just one of these maps is filled in each case, depending on the transition's class. Any
    // entry not named t_1 is taken for the second clone. The maps are copied into the list, but
    // the node pointers in them are the same.
    for (const auto& l_rMap : {l_cExport.m_mCreatedTransitions, l_cExport.m_mCreatedContTransitions,
                               l_cExport.m_mCreatedImmTransitions, l_cExport.m_mCreatedDetTransitions})
      for (const auto& l_rEntry : l_rMap) (l_rEntry.first == wxT("t_1") ? l_pcT1 : l_pcT2) = l_rEntry.second;
    ASSERT_TRUE(l_pcT1 && l_pcT2);
    EXPECT_EQ(l_pcT1->GetClassName(), l_rCase.m_pchClass);
    // Cells gives the column labels as its first row, so the comparison covers the two plain
    // labels as well as the rows of values.
    const std::vector<std::vector<std::string>> l_vBoth = {
        {l_rCase.m_pchSetLabel, l_rCase.m_pchValueLabel}, {"Main", "g1"}, {"Fast", "g2"}};
    EXPECT_EQ(Cells(ColNet::Table(l_pcT1, l_rCase.m_pchTable)), l_vBoth);
    const std::vector<std::vector<std::string>> l_vOne = {{l_rCase.m_pchSetLabel, l_rCase.m_pchValueLabel},
                                                          {"Main", "g3"}};
    EXPECT_EQ(Cells(ColNet::Table(l_pcT2, l_rCase.m_pchTable)), l_vOne);
    // The coloured transition keeps its own table.
    EXPECT_EQ(l_pcColoured->GetColCount(), 3u);
    // The clones' tables were cut from three columns to two. Had a clone shared its table with the
    // coloured transition, f2 would be gone here.
    EXPECT_EQ(l_pcColoured->GetCell(0, 2u), "f2");
    l_cExport.Reset();
    EXPECT_EQ(GraphDump(l_cNet.Graph()), l_sBefore);
  }
}

// A scheduled transition's periodic calls split into begin, repetition and end: the text inside
// the outermost brackets, cut at its first two commas, blanks kept; one row per periodic set.
TEST(CpnExportUnfolding, APeriodicCallIsSplitIntoItsThreeArgumentsPerSet) {
  ColNet l_cNet(new KR_DS_ColHPN, ds_test::EXPORT_DECLARATIONS);
  KR_DS_Node* l_pcP = l_cNet.Place(wxT("P"), wxT("A"), {{wxT("all()"), wxT("1")}});
  KR_DS_Node* l_pcS = l_cNet.Transition(
      wxT("s"), wxT(""), {{wxT("true"), wxT("_SimStart"), wxT("1"), wxT("_SimEnd"), wxT("0"), wxT("2"), wxT("9")}},
      wxT("Scheduled Transition"));
  ASSERT_TRUE(l_pcP && l_pcS);
  KR_DS_ColListAttribute* l_pcColoured = ColNet::Table(l_pcS, wxT("PeriodicList"));
  ASSERT_NE(l_pcColoured, nullptr);
  // One guard column and three columns for each of the two periodic sets: 1 + 2 * 3 = 7.
  ASSERT_EQ(l_pcColoured->GetColCount(), 7u);
  // The second group of three columns gets a set name of its own. The part before the colon
  // becomes the first cell of that set's row in the clone.
  l_pcColoured->SetColLabel(4, wxT("Night: Begin"));
  l_pcColoured->SetColLabel(5, wxT("Night: Repetition"));
  l_pcColoured->SetColLabel(6, wxT("Night: End"));
  l_cNet.Arc(l_pcP, l_pcS, wxT("x"));

  KR_DS_ColPN_ExportUnfolding l_cExport;
  PlaceInstance(l_cExport, wxT("P"), wxT("1"));
  PlaceInstance(l_cExport, wxT("P"), wxT("2"));
  // For the second call the text inside the brackets is "10,  5 ,f(3, 4)". The first comma ends
  // "10", the second ends "  5 " with its blanks, and the rest, "f(3, 4)", is kept whole although
  // it holds a comma and brackets.
  l_cExport.EditUnfolded().m_mmUnfoldedSchedTransitions[wxT("s")][wxT("1")] =
      Binding({wxT("FixedTimedFiring_Periodic(_SimStart, 2, _SimEnd)"), wxT("FixedTimedFiring_Periodic(10,  5 ,f(3, 4))")},
              {UnfoldedArc(wxT("P"), wxT("1"), wxT("1"))});
  // The second binding draws on P's colour 2, so both instances of P have an arc. It has one call
  // for two sets, and therefore its clone's table has the row "Main" and none for "Night".
  l_cExport.EditUnfolded().m_mmUnfoldedSchedTransitions[wxT("s")][wxT("2")] =
      Binding({wxT("FixedTimedFiring_Periodic(1,2,3)")}, {UnfoldedArc(wxT("P"), wxT("2"), wxT("1"))});
  Export(l_cExport, l_cNet.Graph());

  ASSERT_EQ(l_cExport.m_mCreatedSchedTransitions.size(), 2u);
  const std::vector<std::string> l_vLabels = {"Periodic List", "Begin", "Repetition", "End"};
  const std::vector<std::vector<std::string>> l_vTwo = {
      l_vLabels, {"Main", "_SimStart", " 2", " _SimEnd"}, {"Night", "10", "  5 ", "f(3, 4)"}};
  EXPECT_EQ(Cells(ColNet::Table(l_cExport.m_mCreatedSchedTransitions.at(wxT("s_1")), wxT("PeriodicList"))), l_vTwo);
  const std::vector<std::vector<std::string>> l_vOne = {l_vLabels, {"Main", "1", "2", "3"}};
  EXPECT_EQ(Cells(ColNet::Table(l_cExport.m_mCreatedSchedTransitions.at(wxT("s_2")), wxT("PeriodicList"))), l_vOne);
  l_cExport.Reset();
}

// The control points of a drawn line from its source end to its target end. The result is empty
// for a null graphic, for a shape that is not a line and for a line without points, so callers
// check the size before they compare.
std::vector<std::pair<double, double>> LinePoints(KR_Graphic* p_pcGraphic) {
  std::vector<std::pair<double, double>> l_vPoints;
  auto* l_pcLine = p_pcGraphic ? dynamic_cast<wxLineShape*>(p_pcGraphic->GetPrimitive()) : nullptr;
  if (l_pcLine && l_pcLine->GetLineControlPoints())
    for (auto l_pcNode = l_pcLine->GetLineControlPoints()->GetFirst(); l_pcNode; l_pcNode = l_pcNode->GetNext())
      l_vPoints.emplace_back(l_pcNode->GetData()->x, l_pcNode->GetData()->y);
  return l_vPoints;
}

// All attributes of an element as "name=value;" in the order of its list. Two elements give equal
// texts only if they have the same attributes, in the same order, with the same values.
std::string AttributeTexts(KR_Data* p_pcData) {
  std::string l_sTexts;
  for (KR_DS_Attribute* l_pcAttr : *p_pcData->GetAttributes())
    l_sTexts += (l_pcAttr->GetName() + wxT("=") + l_pcAttr->GetValueString() + wxT(";")).utf8_string();
  return l_sTexts;
}

// Edges of every class between the clones: drawn between the clones' graphics along the
// coloured edge's bends, weighted by the unfolding except modifier and reset edges, which keep
// what they had; each counted in its class.
TEST(CpnExportUnfolding, EdgesAreClonedBetweenTheClonesAlongTheColouredBends) {
  ExportNet l_cNet;
  KR_DS_Graph* l_pcGraph = l_cNet.Graph();
  // The first edge that ends at t is the one from P; its clone is the edge of the class "Edge"
  // checked further down.
  auto* l_pcLine = dynamic_cast<KR_GR_Edge*>(l_cNet.m_pcT->GetTargetEdges()->front()->GetGraphics()->front());
  ASSERT_NE(l_pcLine, nullptr);
  wxRealPointList l_lBends;
  for (const wxRealPoint& l_cPoint : {wxRealPoint(100, 50), wxRealPoint(130, 200), wxRealPoint(170, 10),
                                      wxRealPoint(200, 120)})
    l_lBends.Append(new wxRealPoint(l_cPoint));
  ASSERT_TRUE(l_pcLine->SetControlPoints(&l_lBends, 0));
  // The macro deletes the points and empties the list. The line's points are read after this, so
  // they must be the line's own and not those of the list.
  WX_CLEAR_LIST(wxRealPointList, l_lBends);
  // The clone is compared with what the line holds now, not with the four literals, so the test
  // does not depend on how SetControlPoints treats the end points.
  const auto l_vColouredBends = LinePoints(l_pcLine);
  ASSERT_EQ(l_vColouredBends.size(), 4u);
  // The weights 2, 4 and 5, and 3 for the ordinary arc from P, all differ, so a weight given to
  // the wrong clone shows up.
  const struct {
    const wxChar* m_pchPlace;
    const wxChar* m_pchClass;
    const char* m_pchWeight;  // the clone's weight; null: the coloured edge's attributes kept
  } l_aArcs[] = {{wxT("R"), wxT("Read Edge"), "2"},
                 {wxT("I"), wxT("Inhibitor Edge"), "4"},
                 {wxT("E"), wxT("Equal Edge"), "5"},
                 {wxT("M"), wxT("Modifier Edge"), nullptr},
                 {wxT("Z"), wxT("Reset Edge"), nullptr}};
  KR_CPN_UnfoldedTransInfo l_cBinding = Binding({wxT("MassAction(1)")}, {UnfoldedArc(wxT("P"), wxT("1"), wxT("3"))});
  std::map<wxString, KR_DS_Edge*> l_mColoured;
  double l_dY = 200;
  for (const auto& l_rArc : l_aArcs) {
    KR_DS_Node* l_pcPlace = Placed(l_cNet.m_cNet.Place(l_rArc.m_pchPlace, wxT("A"), {{wxT("1"), wxT("1")}}), 50, l_dY);
    l_dY += 40;
    l_mColoured[l_rArc.m_pchClass] = DrawnArc(l_pcGraph, l_pcPlace, l_cNet.m_pcT, wxT("x"), l_rArc.m_pchClass);
    ASSERT_NE(l_mColoured[l_rArc.m_pchClass], nullptr);
    // The coloured classes give these edges no weight; one that an edge carries all the same
    // stays as it was.
    if (!l_rArc.m_pchWeight)
      l_mColoured[l_rArc.m_pchClass]->AddAttribute(new KR_DS_TextAttribute(wxT("Multiplicity"), wxT("1")));
    // Weights the unfolding must not give to modifier and reset edges.
    l_cBinding.m_vInputArcs.push_back(
        UnfoldedArc(l_rArc.m_pchPlace, wxT("1"), l_rArc.m_pchWeight ? l_rArc.m_pchWeight : "7", l_rArc.m_pchClass));
  }
  const std::string l_sBefore = GraphDump(l_pcGraph);

  KR_DS_ColPN_ExportUnfolding l_cExport;
  // Each of the six places named by the binding's arcs gets its instance of colour 1, so every arc
  // has a place clone to start from.
  for (const wxChar* l_pchPlace : {wxT("P"), wxT("R"), wxT("I"), wxT("E"), wxT("M"), wxT("Z")})
    PlaceInstance(l_cExport, l_pchPlace, wxT("1"));
  l_cExport.EditUnfolded().m_mmUnfoldedStochTransitions[wxT("t")][wxT("1")] = l_cBinding;
  Export(l_cExport, l_pcGraph);

  ASSERT_EQ(l_cExport.m_lCreatedEdges.size(), 6u);
  KR_DS_Node* l_pcT1 = l_cExport.m_mCreatedTransitions.at(wxT("t_1"));
  for (KR_DS_Edge* l_pcEdge : l_cExport.m_lCreatedEdges) {
    const wxString l_sClass = l_pcEdge->GetClassName();
    SCOPED_TRACE(l_sClass.utf8_string());
    auto* l_pcPlace = dynamic_cast<KR_DS_Node*>(l_pcEdge->GetSource());
    ASSERT_NE(l_pcPlace, nullptr);
    EXPECT_EQ(l_pcEdge->GetTarget(), l_pcT1);
    auto* l_pcGraphic = dynamic_cast<KR_GR_Edge*>(l_pcEdge->GetGraphics()->front());
    ASSERT_NE(l_pcGraphic, nullptr);
    EXPECT_EQ(l_pcGraphic->GetSource(), l_pcPlace->GetGraphics()->front());
    EXPECT_EQ(l_pcGraphic->GetTarget(), l_pcT1->GetGraphics()->front());
    if (l_sClass == wxT("Edge")) {
      EXPECT_EQ(NameOf(l_pcPlace), "P_1");
      EXPECT_EQ(l_pcEdge->GetAttribute(wxT("Multiplicity"))->GetValueString(), "3");
      // Colour 1 is the first instance and is not shifted, which is why the clone's points can
      // equal the coloured ones exactly.
      EXPECT_EQ(LinePoints(l_pcGraphic), l_vColouredBends);
      continue;
    }
    for (const auto& l_rArc : l_aArcs) {
      if (l_sClass != l_rArc.m_pchClass) continue;
      EXPECT_EQ(NameOf(l_pcPlace), wxString(l_rArc.m_pchPlace) + wxT("_1"));
      if (l_rArc.m_pchWeight) EXPECT_EQ(l_pcEdge->GetAttribute(wxT("Multiplicity"))->GetValueString(), l_rArc.m_pchWeight);
      else EXPECT_EQ(AttributeTexts(l_pcEdge), AttributeTexts(l_mColoured.at(l_sClass)));
      // Holds for both kinds. For modifier and reset edges it also shows that the text comparison
      // above included a weight: the record says 7, the coloured edge says 1, and the clone must
      // still say 1.
      EXPECT_NE(l_pcEdge->GetAttribute(wxT("Multiplicity")), nullptr);
    }
  }
  // The test filled in no counts, so these numbers come from ProcessResult, one for each class of
  // edge.
  const KR_DS_UnfoldedNet& l_rcNet = l_cExport.GetUnfolded();
  EXPECT_EQ(l_rcNet.m_nStandardArcCount, 1);
  EXPECT_EQ(l_rcNet.m_nReadArcCount, 1);
  EXPECT_EQ(l_rcNet.m_nInhibitorArcCount, 1);
  EXPECT_EQ(l_rcNet.m_nEqualArcCount, 1);
  EXPECT_EQ(l_rcNet.m_nModifierArcCount, 1);
  EXPECT_EQ(l_rcNet.m_nResetArcCount, 1);
  l_cExport.Reset();
  EXPECT_EQ(GraphDump(l_pcGraph), l_sBefore);
}

// The export of t's one binding, whose one arc comes from P's colour 1.
void ExportArcOfP(KR_DS_ColPN_ExportUnfolding& p_rExport, KR_DS_Graph* p_pcGraph) {
  // Q gets no instance here, so nothing pairs with Q's graphic; the next test relies on that.
  PlaceInstance(p_rExport, wxT("P"), wxT("1"));
  p_rExport.EditUnfolded().m_mmUnfoldedStochTransitions[wxT("t")][wxT("1")] =
      Binding({wxT("MassAction(1)")}, {UnfoldedArc(wxT("P"), wxT("1"), wxT("1"))});
  Export(p_rExport, p_pcGraph);
}

// An edge drawn on a coarse node's level ends at that node's graphic, which no clone pairs:
// its clone keeps that end; any other end without a partner is left open.
TEST(CpnExportUnfolding, AnEndWithoutPartnerIsKeptOnlyOnACoarseLevel) {
  for (const bool l_bCoarse : {true, false}) {
    SCOPED_TRACE(l_bCoarse ? "coarse level" : "plain level");
    ExportNet l_cNet;
    KR_DS_Edge* l_pcColoured = l_cNet.m_pcT->GetTargetEdges()->front();
    auto* l_pcLine = dynamic_cast<KR_GR_Edge*>(l_pcColoured->GetGraphics()->front());
    ASSERT_NE(l_pcLine, nullptr);
    KR_Graphic* l_pcForeign = l_cNet.m_pcQ->GetGraphics()->front();
    // Only the drawing is moved to Q's graphic. The edge itself still runs from P to t, so its key
    // stays "P+t+Edge" and the arc from P_1 still finds it.
    l_pcLine->SetSource(l_pcForeign);
    l_pcLine->SetGraphicState(l_bCoarse ? KR_STATE_COARSENODE : KR_STATE_NORMAL);
    // A second edge of the class between the same nodes takes the first one's key.
    KR_DS_Edge* l_pcSecond = DrawnArc(l_cNet.Graph(), l_cNet.m_pcP, l_cNet.m_pcT, wxT("x"));
    ASSERT_NE(l_pcSecond, nullptr);
    ASSERT_NE(l_pcSecond->GetAttribute(wxT("Comment")), nullptr);
    // The comment is a mark: the clone copies its coloured edge's attributes, so this text tells
    // which of the two edges was cloned.
    l_pcSecond->GetAttribute(wxT("Comment"))->SetValueString(wxT("second"), false);

    KR_DS_ColPN_ExportUnfolding l_cExport;
    ExportArcOfP(l_cExport, l_cNet.Graph());
    EXPECT_EQ(l_cExport.m_mColoredEdges.at(wxT("P+t+Edge")), l_pcSecond);
    ASSERT_EQ(l_cExport.m_lCreatedEdges.size(), 1u);
    EXPECT_EQ(l_cExport.m_lCreatedEdges.front()->GetAttribute(wxT("Comment"))->GetValueString(), "second");
    l_cExport.Reset();

    // The first edge on its own, with the end no clone pairs.
    l_pcSecond->Remove();
    // Once removed from the graph the edge is deleted by the test. This waits until the first
    // holder is reset, because that holder had recorded the edge as the coloured one for its key;
    // the next run uses a new holder.
    delete l_pcSecond;
    KR_DS_ColPN_ExportUnfolding l_cAlone;
    ExportArcOfP(l_cAlone, l_cNet.Graph());
    ASSERT_EQ(l_cAlone.m_lCreatedEdges.size(), 1u);
    auto* l_pcClone = dynamic_cast<KR_GR_Edge*>(l_cAlone.m_lCreatedEdges.front()->GetGraphics()->front());
    ASSERT_NE(l_pcClone, nullptr);
    // On the coarse level the clone still starts at Q's graphic. On the plain level the same end
    // becomes null, although the edge's data still has P_1 as its source.
    EXPECT_EQ(l_pcClone->GetSource(), l_bCoarse ? l_pcForeign : nullptr);
    EXPECT_EQ(l_pcClone->GetTarget(), l_cAlone.m_mCreatedTransitions.at(wxT("t_1"))->GetGraphics()->front());
    l_cAlone.Reset();
  }
}

// Names of all nodes of a class, coloured ones and clones alike, since both live in the same
// graph. As a set it hides duplicates, so the tests also check the sizes of the maps.
std::set<std::string> NodeNames(KR_DS_Graph* p_pcGraph, const wxString& p_sClass) {
  std::set<std::string> l_sNames;
  for (KR_DS_Node* l_pcNode : *p_pcGraph->GetNodeclass(p_sClass)->GetElements())
    l_sNames.insert(NameOf(l_pcNode).utf8_string());
  return l_sNames;
}

// Instances that no unfolded arc touches are created and removed again: they are neither in
// the graph nor in the counts.
TEST(CpnExportUnfolding, InstancesNoArcTouchesAreRemoved) {
  ExportNet l_cNet;
  KR_DS_ColPN_ExportUnfolding l_cExport;
  PlaceInstance(l_cExport, wxT("P"), wxT("1"));
  PlaceInstance(l_cExport, wxT("P"), wxT("2"));
  PlaceInstance(l_cExport, wxT("Q"), wxT("1"));
  l_cExport.EditUnfolded().m_mmUnfoldedStochTransitions[wxT("t")][wxT("1")] =
      Binding({wxT("MassAction(1)")}, {UnfoldedArc(wxT("P"), wxT("1"), wxT("1"))});
  // This binding has no arcs, so t_2 must go, just as P_2 and Q_1 do, which no arc names.
  l_cExport.EditUnfolded().m_mmUnfoldedStochTransitions[wxT("t")][wxT("2")] = Binding({wxT("MassAction(1)")}, {});
  Export(l_cExport, l_cNet.Graph());

  EXPECT_EQ(NodeNames(l_cNet.Graph(), wxT("Place")), (std::set<std::string>{"P", "P_1", "Q"}));
  EXPECT_EQ(NodeNames(l_cNet.Graph(), wxT("Transition")), (std::set<std::string>{"t", "t_1"}));
  EXPECT_EQ(l_cExport.m_mCreatedPlaces.size(), 1u);
  EXPECT_EQ(l_cExport.m_mCreatedTransitions.size(), 1u);
  EXPECT_EQ(l_cExport.GetUnfolded().m_nPlaceCount, 1);
  EXPECT_EQ(l_cExport.GetUnfolded().m_nTransitionCount, 1);
  l_cExport.Reset();
  EXPECT_EQ(NodeNames(l_cNet.Graph(), wxT("Place")), (std::set<std::string>{"P", "Q"}));
}

// Described rather than copied, the instances leave the graph as it is: the described ones are
// those some arc touches, each edge joins the instances of its arc, and an arc without a
// coloured edge fails the unfolding as it does for copies.
TEST(CpnExportUnfolding, DescribedInstancesLeaveTheGraphAlone) {
  ExportNet l_cNet;
  const std::string l_sBefore = GraphDump(l_cNet.Graph());
  KR_DS_ColPN_ExportUnfolding l_cExport;
  // Must be set before the results are processed, as it decides whether instances become graph
  // nodes or mere descriptions.
  l_cExport.SetPlaceInstances(false);
  PlaceInstance(l_cExport, wxT("P"), wxT("1"));
  PlaceInstance(l_cExport, wxT("P"), wxT("2"));
  PlaceInstance(l_cExport, wxT("Q"), wxT("1"));
  l_cExport.EditUnfolded().m_mmUnfoldedStochTransitions[wxT("t")][wxT("1")] =
      Binding({wxT("MassAction(1)")}, {UnfoldedArc(wxT("P"), wxT("2"), wxT("4"))});
  l_cExport.EditUnfolded().m_mmUnfoldedStochTransitions[wxT("t")][wxT("2")] = Binding({wxT("MassAction(1)")}, {});
  Export(l_cExport, l_cNet.Graph());

  EXPECT_EQ(GraphDump(l_cNet.Graph()), l_sBefore);
  EXPECT_TRUE(l_cExport.m_mCreatedPlaces.empty());
  ASSERT_EQ(l_cExport.m_mDescribedPlaces.size(), 1u);
  ASSERT_EQ(l_cExport.m_mDescribedTransitions.size(), 1u);
  KR_DS_ColPN_ExportUnfolding::Instance& l_rPlace = l_cExport.m_mDescribedPlaces.at(wxT("P_2"));
  KR_DS_ColPN_ExportUnfolding::Instance& l_rTransition = l_cExport.m_mDescribedTransitions.at(wxT("t_1"));
  EXPECT_EQ(NameOf(l_rPlace.m_pcColoured), "P");
  // Numbers count from zero and are not closed up: P_1 is dropped for want of an arc, yet P_2
  // keeps the number 1.
  EXPECT_EQ(l_rPlace.m_nNumber, 1u);
  EXPECT_EQ(l_rPlace.m_sMarking, wxT("1"));
  ASSERT_EQ(l_cExport.m_vDescribedEdges.size(), 1u);
  const KR_DS_ColPN_ExportUnfolding::InstanceEdge& l_rEdge = l_cExport.m_vDescribedEdges.front();
  // An edge points at the entries of the two maps themselves, not at copies. These pointers, like
  // the two references above, are valid until Reset empties the maps.
  EXPECT_EQ(l_rEdge.m_pcSource, &l_rPlace);
  EXPECT_EQ(l_rEdge.m_pcTarget, &l_rTransition);
  EXPECT_EQ(l_rEdge.m_sMultiplicity, wxT("4"));
  EXPECT_EQ(l_cExport.GetUnfolded().m_nPlaceCount, 1);
  EXPECT_EQ(l_cExport.GetUnfolded().m_nTransitionCount, 1);
  l_cExport.Reset();
  EXPECT_TRUE(l_cExport.m_mDescribedPlaces.empty());
  EXPECT_TRUE(l_cExport.m_vDescribedEdges.empty());
  EXPECT_EQ(GraphDump(l_cNet.Graph()), l_sBefore);

  KR_DS_ColPN_ExportUnfolding l_cBroken;
  l_cBroken.SetPlaceInstances(false);
  PlaceInstance(l_cBroken, wxT("Q"), wxT("1"));
  // The net has an edge from t to Q but none from Q to t, so this arc has no coloured edge to
  // stand for.
  l_cBroken.EditUnfolded().m_mmUnfoldedStochTransitions[wxT("t")][wxT("1")] =
      Binding({wxT("MassAction(1)")}, {UnfoldedArc(wxT("Q"), wxT("1"), wxT("1"))});
  // The same steps as in Export, written out because that helper asserts success and this run has
  // to fail.
  l_cBroken.SetGraph(l_cNet.Graph());
  l_cBroken.UseGraph();
  EXPECT_FALSE(l_cBroken.ProcessResult());
  EXPECT_NE(wxNOT_FOUND, l_cBroken.GetLastError().Find(wxT("has no edge"))) << l_cBroken.GetLastError();
  // The failed run has cleared its descriptions by itself, without a call of Reset, so no
  // half-finished result is left to read.
  EXPECT_TRUE(l_cBroken.m_mDescribedPlaces.empty());
  EXPECT_EQ(GraphDump(l_cNet.Graph()), l_sBefore);
}

}  // namespace
