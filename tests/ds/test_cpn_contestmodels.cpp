// The coloured contest models as graphs: every model that the converter expresses goes graph,
// coloured net builder, library unfolder and gives the counts, transition signatures and
// initial tokens that the model read directly gives, with and without dead instances, over
// both guard representations; the export holder's clones have the unfolded net's counts and
// leave nothing behind. The models it cannot carry over are the ones listed here.
#include <gtest/gtest.h>
#include <wx/log.h>

#include <map>
#include <string>

#include "ContestNets.h"
#include "NetShape.h"
#include "TestPaths.h"
#include "kr_core/tools/KR_ColoredNetBuilder.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/extensions/colpn/KR_DS_ColPN_ExportUnfolding.h"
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

TEST(CpnContestModels, GraphsOfTheModelsUnfoldAsTheModelsDo) {
  const std::vector<std::string> l_vFiles = korvel_test::TestDataFiles("pnml", "-COL.pnml");
  if (l_vFiles.empty()) GTEST_SKIP() << "no coloured PNML files in " << korvel_test::TestDataDir();
  // The models the graph does not carry to the library as the model itself does, by the start
  // of the reason. The one model counts a nested sum of tuples at once ("1`(((a,b)++(a,c))++...)"),
  // which the graph hands on in a form that the library's colour-expression parser refuses,
  // while the model read directly unfolds.
  const std::map<std::string, std::string> l_mNotExpressed = {
      {"VehicularWifi-none-COL.pnml", "the graph's net does not unfold"}};
  std::map<std::string, std::string> l_mRefused;
  for (const std::string& l_sFile : l_vFiles) {
    const std::string l_sModel = l_sFile.substr(l_sFile.rfind('/') + 1);
    SCOPED_TRACE(l_sModel);
    std::string l_sError;
    const auto l_pcModel = ReadModel(l_sFile, l_sError);
    if (!l_pcModel) {
      l_mRefused[l_sModel] = "the PNML reader refuses it: " + l_sError;
      continue;
    }
    korvel_test::ContestGraph l_cGraph = korvel_test::ColouredGraphOf(*l_pcModel);
    if (!l_cGraph.m_sRefusal.empty()) {
      l_mRefused[l_sModel] = l_cGraph.m_sRefusal;
      continue;
    }
    KR_ColoredNetBuilder l_cBuilder;
    ASSERT_TRUE(l_cBuilder(l_cGraph.m_pcGraph.get()));
    using namespace zelkmc::unfolding;
    // What the library unfolder refuses read directly is not the graph's to unfold.
    try {
      zelk_test::unfolded<idd_guard_representation>(l_pcModel, false);
      zelk_test::unfolded<gecode_guard_representation>(l_pcModel, false);
    } catch (const std::exception& l_rcExc) {
      l_mRefused[l_sModel] = std::string("the library unfolder refuses the model itself: ") +
                             std::string(l_rcExc.what()).substr(0, 80);
      continue;
    }
    // A text the graph holds that the library reads otherwise than the model's own.
    try {
      zelk_test::unfolded<idd_guard_representation>(l_cBuilder.m_pcNet, false);
    } catch (const std::exception& l_rcExc) {
      l_mRefused[l_sModel] = std::string("the graph's net does not unfold: ") + std::string(l_rcExc.what()).substr(0, 80);
      continue;
    }
    for (bool l_bPrune : {false, true}) {
      SCOPED_TRACE(l_bPrune ? "without dead instances" : "all instances");
      ExpectSameShape(zelk_test::unfolded<idd_guard_representation>(l_cBuilder.m_pcNet, l_bPrune),
                      zelk_test::unfolded<idd_guard_representation>(l_pcModel, l_bPrune));
      ExpectSameShape(zelk_test::unfolded<gecode_guard_representation>(l_cBuilder.m_pcNet, l_bPrune),
                      zelk_test::unfolded<gecode_guard_representation>(l_pcModel, l_bPrune));
    }
    // The export's clones are the library's unfolded net, and leave nothing behind.
    const Shape l_cLibrary = zelk_test::unfolded<zelkmc::unfolding::idd_guard_representation>(l_pcModel, false);
    const size_t l_nElements = ElementCount(l_cGraph.m_pcGraph.get());
    KR_DS_ColPN_ExportUnfolding l_cExport;
    l_cExport.SetGraph(l_cGraph.m_pcGraph.get());
    l_cExport.m_bIDDEngine = true;
    wxLogNull l_cQuiet;
    ASSERT_TRUE(l_cExport.Start());
    EXPECT_EQ(size_t(l_cExport.m_nPlaceCount), l_cLibrary.places);
    EXPECT_EQ(size_t(l_cExport.m_nTransitionCount), l_cLibrary.transitions);
    EXPECT_EQ(l_cExport.m_lCreatedEdges.size(), size_t(l_cExport.m_nStandardArcCount));
    l_cExport.Reset();
    EXPECT_EQ(ElementCount(l_cGraph.m_pcGraph.get()), l_nElements);
  }
  std::map<std::string, std::string> l_mReasons;
  for (const auto& l_rRefused : l_mRefused) {
    std::cout << "not expressed: " << l_rRefused.first << ": " << l_rRefused.second << "\n";
    l_mReasons[l_rRefused.first] = l_rRefused.second.substr(0, l_rRefused.second.find(':'));
  }
  EXPECT_EQ(l_mReasons, l_mNotExpressed);
}

}  // namespace
