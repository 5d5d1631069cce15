// The coloured contest models as graphs: every model that the converter expresses goes graph,
// coloured net builder, library unfolder and gives the counts, transition signatures and
// initial tokens that the model read directly gives, with and without dead instances, over
// both guard representations; the export holder's clones have the unfolded net's counts and
// leave nothing behind (on all but the largest unfoldings, which have a suite of their own). The
// models it cannot carry over are the ones listed here.
#include <gtest/gtest.h>
#include <wx/log.h>

#include <fstream>
#include <map>
#include <string>

#include "ContestNets.h"
#include "NetShape.h"
#include "TestPaths.h"
#include "kr_core/tools/KR_ColoredNetBuilder.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_ExportUnfolding.h"
#include "zelk/andl/Builder.h"
#include "zelk/andl/Reader.h"
#include "zelk/unfolding/GecodeGuardRepresentation.h"
#include "zelk/unfolding/IddGuardRepresentation.h"

namespace {

using zelk_test::Shape;

// The model as the reader gives it; null with the reader's complaint when it refuses it.
std::shared_ptr<zelkmc::andl::Net> ReadModel(const std::string& p_sFile, std::string& p_rsError) {
  zelkmc::andl::reader l_cReader;
  testing::internal::CaptureStdout();
  bool l_bOk = false;
  try {
    l_bOk = l_cReader(p_sFile);
  } catch (const std::exception& l_rcExc) {
    p_rsError = l_rcExc.what();
  }
  testing::internal::GetCapturedStdout();
  return l_bOk ? l_cReader.get() : nullptr;
}

size_t ElementCount(KR_DS_Graph* p_pcGraph) {
  size_t l_nCount = 0;
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses()) l_nCount += l_pcClass->GetElements()->size();
  for (KR_DS_Edgeclass* l_pcClass : *p_pcGraph->GetEdgeclasses()) l_nCount += l_pcClass->GetElements()->size();
  return l_nCount;
}

void ExpectSameShape(const Shape& p_rcOurs, const Shape& p_rcDirect) {
  EXPECT_EQ(p_rcOurs.places, p_rcDirect.places);
  EXPECT_EQ(p_rcOurs.transitions, p_rcDirect.transitions);
  EXPECT_EQ(p_rcOurs.arcs, p_rcDirect.arcs);
  EXPECT_EQ(p_rcOurs.tokens, p_rcDirect.tokens);
  EXPECT_TRUE(p_rcOurs.signatures == p_rcDirect.signatures);
}

// The model's graph, built by the coloured net builder, unfolds as the model read directly
// does, with and without dead instances, over interval decision diagrams and, unless
// p_bDiagramsOnly, constraint search. The reason when the graph does not carry the model to the
// library (empty when it does); p_rcLibrary gets the model's unfolding of all instances over
// interval decision diagrams.
std::string CompareWithModel(const std::string& p_sFile, korvel_test::ContestGraph& p_rcGraph, Shape& p_rcLibrary,
                             bool p_bDiagramsOnly = false) {
  std::string l_sError;
  const auto l_pcModel = ReadModel(p_sFile, l_sError);
  if (!l_pcModel) return "the PNML reader refuses it: " + l_sError;
  p_rcGraph = korvel_test::ColouredGraphOf(*l_pcModel);
  if (!p_rcGraph.m_sRefusal.empty()) return p_rcGraph.m_sRefusal;
  KR_ColoredNetBuilder l_cBuilder;
  wxLogNull l_cQuiet;
  if (!l_cBuilder(p_rcGraph.m_pcGraph.get())) return "the graph does not build";
  using namespace zelkmc::unfolding;
  // The shapes by representation (Gecode or not) and pruning, each unfolded once.
  std::map<std::pair<bool, bool>, Shape> l_mModel, l_mGraph;
  // What the library unfolder refuses read directly is not the graph's to unfold.
  try {
    l_mModel[{false, false}] = zelk_test::unfolded<idd_guard_representation>(l_pcModel, false);
    if (!p_bDiagramsOnly) l_mModel[{true, false}] = zelk_test::unfolded<gecode_guard_representation>(l_pcModel, false);
  } catch (const std::exception& l_rcExc) {
    return "the library unfolder refuses the model itself: " + std::string(l_rcExc.what()).substr(0, 80);
  }
  // A text the graph holds that the library reads otherwise than the model's own.
  try {
    l_mGraph[{false, false}] = zelk_test::unfolded<idd_guard_representation>(l_cBuilder.m_pcNet, false);
  } catch (const std::exception& l_rcExc) {
    return "the graph's net does not unfold: " + std::string(l_rcExc.what()).substr(0, 80);
  }
  l_mModel[{false, true}] = zelk_test::unfolded<idd_guard_representation>(l_pcModel, true);
  l_mGraph[{false, true}] = zelk_test::unfolded<idd_guard_representation>(l_cBuilder.m_pcNet, true);
  if (!p_bDiagramsOnly) {
    l_mGraph[{true, false}] = zelk_test::unfolded<gecode_guard_representation>(l_cBuilder.m_pcNet, false);
    l_mModel[{true, true}] = zelk_test::unfolded<gecode_guard_representation>(l_pcModel, true);
    l_mGraph[{true, true}] = zelk_test::unfolded<gecode_guard_representation>(l_cBuilder.m_pcNet, true);
  }
  for (const auto& l_rModel : l_mModel) {
    SCOPED_TRACE(std::string(l_rModel.first.first ? "Gecode, " : "IDD, ") +
                 (l_rModel.first.second ? "without dead instances" : "all instances"));
    ExpectSameShape(l_mGraph[l_rModel.first], l_rModel.second);
  }
  p_rcLibrary = l_mModel[{false, false}];
  return std::string();
}

// The models whose unfoldings take a test of their own (korvel_test::IsLargeContestModel) are
// unfolded over interval decision diagrams only. Their clones as graph elements, each carrying
// its coloured node's tables and graphics, would take gigabytes: the export is run on the others.

TEST(CpnContestModels, GraphsOfTheModelsUnfoldAsTheModelsDo) {
  const std::vector<std::string> l_vFiles = korvel_test::TestDataFiles("pnml", "-COL.pnml");
  // The models the graph does not carry to the library as the model itself does, by the start
  // of the reason: only those whose unfolding the library refuses as too large (BART's train
  // transitions bind seven variables, about 1.4e9 combinations before their guards).
  std::map<std::string, std::string> l_mNotExpressed;
  std::map<std::string, std::string> l_mRefused;
  for (const std::string& l_sFile : l_vFiles) {
    const std::string l_sModel = l_sFile.substr(l_sFile.rfind('/') + 1);
    if (korvel_test::IsLargeContestModel(l_sModel)) continue;
    if (l_sModel == "BART-002-COL.pnml") l_mNotExpressed[l_sModel] = "the library unfolder refuses the model itself";
    SCOPED_TRACE(l_sModel);
    korvel_test::ContestGraph l_cGraph;
    Shape l_cLibrary;
    const std::string l_sRefusal = CompareWithModel(l_sFile, l_cGraph, l_cLibrary);
    if (!l_sRefusal.empty()) {
      l_mRefused[l_sModel] = l_sRefusal;
      continue;
    }
    // The export's clones are the library's unfolded net, and leave nothing behind.
    const size_t l_nElements = ElementCount(l_cGraph.m_pcGraph.get());
    KR_DS_ColPN_ExportUnfolding l_cExport;
    l_cExport.SetGraph(l_cGraph.m_pcGraph.get());
    l_cExport.EditSettings().m_bIDDEngine = true;
    wxLogNull l_cQuiet;
    ASSERT_TRUE(l_cExport.Start());
    EXPECT_EQ(size_t(l_cExport.GetUnfolded().m_nPlaceCount), l_cLibrary.places);
    EXPECT_EQ(size_t(l_cExport.GetUnfolded().m_nTransitionCount), l_cLibrary.transitions);
    EXPECT_EQ(l_cExport.m_lCreatedEdges.size(), size_t(l_cExport.GetUnfolded().m_nStandardArcCount));
    l_cExport.Reset();
    EXPECT_EQ(ElementCount(l_cGraph.m_pcGraph.get()), l_nElements);
  }
  std::map<std::string, std::string> l_mReasons;
  for (const auto& l_rRefused : l_mRefused) {
    std::cout << "not expressed: " << l_rRefused.first << ": " << l_rRefused.second << "\n";
    l_mReasons[l_rRefused.first] = l_rRefused.second.substr(0, l_rRefused.second.find(':'));
    if (l_mNotExpressed.count(l_rRefused.first)) {
      EXPECT_NE(l_rRefused.second.find("the unfolding is too large"), std::string::npos) << l_rRefused.second;
    }
  }
  EXPECT_EQ(l_mReasons, l_mNotExpressed);
}

// VehicularWifi's places hold sums of tuples in brackets nested thirty deep; FamilyReunion's
// and GlobalResAllocation's transitions bind tuples under guards.
TEST(CpnContestLargeModels, GraphsOfTheModelsUnfoldAsTheModelsDo) {
  for (const std::string& l_sFile : korvel_test::TestDataFiles("pnml", "-COL.pnml")) {
    if (!korvel_test::IsLargeContestModel(l_sFile)) continue;
    SCOPED_TRACE(l_sFile);
    korvel_test::ContestGraph l_cGraph;
    Shape l_cLibrary;
    EXPECT_EQ(CompareWithModel(l_sFile, l_cGraph, l_cLibrary, true), "");
  }
}

// A marking that is one bracketed sum of tuples, nested or not, becomes a marking row per tuple:
// the library reads no count before a whole sum. The graph unfolds as the model does.
TEST(CpnContestConverter, ABracketedSumMarkingIsARowPerTuple) {
  using namespace zelkmc::andl;
  simple_net_builder l_cBuilder;
  l_cBuilder.setType(COLPN);
  l_cBuilder.setName("sums");
  l_cBuilder.addColorset(std::make_shared<Colorset>("A", "{1..2}", CS_INT));
  l_cBuilder.addColorset(std::make_shared<Colorset>("AA", "PROD(A,A)", CS_INT));
  l_cBuilder.addVariable(std::make_shared<Variable>("x", "A"));
  l_cBuilder.addVariable(std::make_shared<Variable>("y", "A"));
  l_cBuilder.addPlace(std::make_shared<Place>(PL_DISCRETE, "p", "(((1),(2))++((2),(1)))", "AA"));
  l_cBuilder.addPlace(std::make_shared<Place>(PL_DISCRETE, "q", "((((1),(1))++((2),(2)))++((1),(2)))", "AA"));
  auto l_pcMove = std::make_shared<Transition>(TR_NONE, "t");
  l_pcMove->updates_->push_back(std::make_shared<Update>("p", '-', "((x),(y))"));
  l_pcMove->updates_->push_back(std::make_shared<Update>("q", '+', "((x),(y))"));
  l_cBuilder.addTransition(l_pcMove);
  const std::shared_ptr<Net> l_pcModel = l_cBuilder.get();

  korvel_test::ContestGraph l_cGraph = korvel_test::ColouredGraphOf(*l_pcModel);
  ASSERT_EQ(l_cGraph.m_sRefusal, "");
  std::map<std::string, std::vector<std::string>> l_mRows;
  for (KR_DS_Node* l_pcPlace : *l_cGraph.m_pcGraph->GetNodeclass(wxT("Place"))->GetElements()) {
    auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(l_pcPlace->GetAttribute(wxT("MarkingList")));
    ASSERT_NE(l_pcTable, nullptr);
    std::vector<std::string>& l_rvRows = l_mRows[l_pcPlace->GetAttribute(wxT("Name"))->GetValueString().utf8_string()];
    for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount(); ++l_nRow)
      l_rvRows.push_back((l_pcTable->GetCell(l_nRow, 1u) + wxT("`") + l_pcTable->GetCell(l_nRow, 0u)).utf8_string());
  }
  const std::map<std::string, std::vector<std::string>> l_mExpected = {
      {"p", {"1`(1,2)", "1`(2,1)"}}, {"q", {"1`(1,1)", "1`(2,2)", "1`(1,2)"}}};
  EXPECT_EQ(l_mRows, l_mExpected);

  KR_ColoredNetBuilder l_cGraphNet;
  wxLogNull l_cQuiet;
  ASSERT_TRUE(l_cGraphNet(l_cGraph.m_pcGraph.get()));
  using zelkmc::unfolding::idd_guard_representation;
  const Shape l_cModel = zelk_test::unfolded<idd_guard_representation>(l_pcModel, false);
  EXPECT_EQ(l_cModel.tokens, 5);
  ExpectSameShape(zelk_test::unfolded<idd_guard_representation>(l_cGraphNet.m_pcNet, false), l_cModel);
}

}  // namespace
