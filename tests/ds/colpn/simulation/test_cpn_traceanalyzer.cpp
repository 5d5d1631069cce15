// Auxiliary variables evaluated over the results of an unfolded net: neighbour counts on 1-D
// and 2-D grids of colours, the threshold of a marked cell, sums over selected instances, and
// the rows that are skipped with their messages.
#include <gtest/gtest.h>

#include <string>

#include "../CpnFixtures.h"
#include "../../UnfoldNets.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/simulation/KR_DS_ColTraceAnalyzer.h"

namespace {

typedef std::vector<std::vector<double>> Matrix;
typedef std::vector<std::vector<wxString>> Rows;

// x ranges over all five values of N. The pair a,b ranges over the nine cells of G, so unguarded
// arcs written with them touch every colour.
const char* const DECLARATIONS = R"(
    colorset: N | int | 1-5
    colorset: M | int | 1-3
    compound: G | product | M,M
    variable: x | N
    variable: a | M
    variable: b | M
)";

// Places p and q over 1..5 and g over the 3x3 grid, every instance on an arc.
class CpnTraceAnalyzer : public testing::Test {
 protected:
  // Every colour is put on an arc because Trace looks up an instance's position by its name, and
  // an instance that no arc reaches has no position. The transitions carry empty guards, so x
  // takes 1 to 5 and (a,b) takes all nine pairs. The markings stay empty: the tests supply their
  // own values through Trace.
  CpnTraceAnalyzer() : m_cNet(ds_test::ColouredStochasticClass(), DECLARATIONS) {
    KR_DS_Node* l_pcP = m_cNet.Place(wxT("p"), wxT("N"), {});
    KR_DS_Node* l_pcQ = m_cNet.Place(wxT("q"), wxT("N"), {});
    KR_DS_Node* l_pcG = m_cNet.Place(wxT("g"), wxT("G"), {});
    KR_DS_Node* l_pcT = m_cNet.Transition(wxT("t"), wxT(""));
    KR_DS_Node* l_pcU = m_cNet.Transition(wxT("u"), wxT(""));
    m_cNet.Arc(l_pcP, l_pcT, wxT("x"));
    m_cNet.Arc(l_pcT, l_pcQ, wxT("x"));
    m_cNet.Arc(l_pcG, l_pcU, wxT("(a,b)"));
    m_cNet.Arc(l_pcU, l_pcG, wxT("(a,b)"));
    bool l_bResult = false;
    m_pcHolder = ds_test::BuiltIn(m_cNet.Graph(), 1, false, &l_bResult);
    // A failed unfolding is reported with the recorded messages. ASSERT_ cannot be used here,
    // since it returns from the function and a constructor does not allow that.
    EXPECT_TRUE(l_bResult) << cpn_test::Reports(m_cRecorder);
  }

  // The table of auxiliary variables: name, selected places, function, predicate.
  void Variables(const Rows& p_vRows) {
    KR_DS_Metadataclass* l_pcClass = m_cNet.Graph()->GetMetadataclass(KR_DS_CPN_AUXILIARVARIABLESCLASS);
    ASSERT_NE(l_pcClass, nullptr);
    // The element holding the table is created only when the class has none, so a second call
    // reuses the first one's element.
    if (l_pcClass->GetElements()->empty()) l_pcClass->NewElement(1);
    auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(
        l_pcClass->GetElements()->front()->GetAttribute(wxT("AuxiliaryVariableList")));
    ASSERT_NE(l_pcTable, nullptr);
    Rows l_vRows = p_vRows;
    // The tests give four cells a row; the fifth is filled with an empty string.
    for (std::vector<wxString>& l_rvRow : l_vRows) l_rvRow.resize(5);
    ds_test::ColNet::SetRows(l_pcTable, l_vRows);
  }

  // A trace of the rows' count of points, every value 0 but those given by unfolded place name.
  Matrix Trace(const std::vector<std::map<std::string, double>>& p_vPoints) const {
    const KR_DS_UnfoldedNet& l_rcNet = m_pcHolder->GetUnfolded();
    // The width comes from the net's position names, so column i of the trace belongs to the place
    // instance at position i, as the analyser expects. An empty map still gives a full row of
    // zeros.
    Matrix l_vvTrace(p_vPoints.size(), std::vector<double>(l_rcNet.m_msPlaceNames.size(), 0.0));
    for (size_t l_n = 0; l_n < p_vPoints.size(); ++l_n)
      for (const auto& l_rValue : p_vPoints[l_n])
        l_vvTrace[l_n][size_t(l_rcNet.PlacePositions().at(wxString::FromUTF8(l_rValue.first)))] = l_rValue.second;
    return l_vvTrace;
  }

  // The analyser's result over the trace, and the names of its columns.
  Matrix Compute(const Matrix& p_vvTrace, std::vector<wxString>* p_pvsNames = nullptr) {
    Matrix l_vvResult;
    std::vector<wxString> l_vsNames;
    // The analyser gets pointers to the trace and to both outputs, so these must outlive it. The
    // result has one row per point of the trace and one column per accepted variable.
    KR_DS_ColTraceAnalyzer l_cAnalyzer(&m_pcHolder->GetUnfolded(), &p_vvTrace, &l_vvResult, &l_vsNames);
    EXPECT_TRUE(l_cAnalyzer.Compute());
    if (p_pvsNames) *p_pvsNames = l_vsNames;
    return l_vvResult;
  }

  // The order of these members matters. The recorder is constructed before the net and the
  // unfolding, so it is there for what they report, and the holder is destroyed before the net
  // whose graph it was given.
  KR_CPN_ErrorSink::Recorder m_cRecorder;
  ds_test::ColNet m_cNet;
  std::unique_ptr<KR_DS_ColPN_Unfolding> m_pcHolder;
};

// Only marked cells are counted, and only those with exactly the given number of marked
// neighbours. With cells 2, 3 and 4 marked, cell 3 has two neighbours and cells 2 and 4 have one
// each, giving 1, 2, 0. The empty cells 1 and 5 also touch one marked cell but do not count, or
// the second column would be 4.
TEST_F(CpnTraceAnalyzer, OneDimensionalNeighboursAndTheThresholdOfAMarkedCell) {
  Variables({{wxT("two"), wxT("p"), wxT(""), wxT("Neighbor1D()=2")},
             {wxT("one"), wxT("p"), wxT(""), wxT("Neighbor1D()=1")},
             {wxT("none"), wxT("p"), wxT(""), wxT("Neighbor1D()=0")}});
  // Cells 2, 3, 4: counts 1, 2, 1. Then a value of exactly 1e-6 marks nothing, 1.1e-6 does.
  const Matrix l_vvTrace = Trace({{{"p_2", 1}, {"p_3", 1}, {"p_4", 1}},
                                  {{"p_1", 0.000001}, {"p_2", 1}},
                                  {{"p_1", 0.0000011}, {"p_2", 1}}});
  std::vector<wxString> l_vsNames;
  EXPECT_EQ(Compute(l_vvTrace, &l_vsNames), (Matrix{{1, 2, 0}, {0, 0, 1}, {0, 2, 0}}));
  // The columns keep the order of the table's rows and are not sorted by name.
  EXPECT_EQ(cpn_test::Joined(l_vsNames), "two,one,none");
  EXPECT_EQ(cpn_test::Reports(m_cRecorder), "");
}

// With the whole grid marked, the centre has 8 neighbours, the four corners 3 and the four other
// border cells 5, so diagonals count. The grid does not wrap round, or all nine cells would have
// 8.
TEST_F(CpnTraceAnalyzer, TwoDimensionalNeighboursInsideAtTheBorderAndInTheCorner) {
  Variables({{wxT("inside"), wxT("g"), wxT(""), wxT("Neighbor2D()=8")},
             {wxT("corner"), wxT("g"), wxT(""), wxT("Neighbor2D()=3")},
             {wxT("border"), wxT("g"), wxT(""), wxT("Neighbor2D()=5")}});
  std::map<std::string, double> l_mFull;
  // The brackets and the comma of a pair each become an underscore in the instance name, so cell
  // (1,2) of g is g__1_2_.
  for (int l_nX = 1; l_nX <= 3; ++l_nX)
    for (int l_nY = 1; l_nY <= 3; ++l_nY) l_mFull["g__" + std::to_string(l_nX) + "_" + std::to_string(l_nY) + "_"] = 1;
  EXPECT_EQ(Compute(Trace({l_mFull})), (Matrix{{1, 4, 4}}));
}

// The values are mostly different powers of ten, so the total shows which instances were added: 1
// + 100 from p and 1000 + 10000 from q make 11101. The 10 of p_2 and the 7 of q_5 fail the
// predicate. The second point, with no values, gives a row holding 0.
TEST_F(CpnTraceAnalyzer, ASumAddsTheSelectedColoursOfEverySelectedPlace) {
  Variables({{wxT("odd"), wxT("p,q"), wxT("SUM"), wxT("x=1|x=3")}});
  const Matrix l_vvTrace = Trace({{{"p_1", 1}, {"p_2", 10}, {"p_3", 100}, {"q_1", 1000}, {"q_3", 10000}, {"q_5", 7}},
                                  {}});
  EXPECT_EQ(Compute(l_vvTrace), (Matrix{{11101}, {0}}));
}

// Both rows have the same predicate text and differ only in their place. p_1 and p_2 are
// neighbours, so both count, while q_1 stands alone and gives 0. A count remembered by predicate
// alone would show 2 twice.
TEST_F(CpnTraceAnalyzer, NeighbourCountsOfOnePredicateOverOtherPlacesAreTheirOwn) {
  Variables({{wxT("in p"), wxT("p"), wxT(""), wxT("Neighbor1D()=1")},
             {wxT("in q"), wxT("q"), wxT(""), wxT("Neighbor1D()=1")}});
  EXPECT_EQ(Compute(Trace({{{"p_1", 1}, {"p_2", 1}, {"q_1", 1}}})), (Matrix{{2, 0}}));
}

// Two good rows stand among the bad ones, so a skipped row must neither stop the analysis nor
// leave a column behind: "first" gives p_2 = 2 and "last" gives 3 + 4 = 7. The row "blank" differs
// from a valid selection only by the space after its comma.
TEST_F(CpnTraceAnalyzer, RowsThatCannotBeEvaluatedAreSkippedWithTheirMessages) {
  Variables({{wxT(""), wxT("p"), wxT("SUM"), wxT("x=1")},
             {wxT("mixed"), wxT("p,g"), wxT("SUM"), wxT("x=1")},
             {wxT("blank"), wxT("p, q"), wxT("SUM"), wxT("x=1")},
             {wxT("first"), wxT("p"), wxT("SUM"), wxT("x=2")},
             {wxT("nothing"), wxT(""), wxT("SUM"), wxT("x=1")},
             {wxT("grid"), wxT("g"), wxT(""), wxT("Neighbor1D()=1")},
             {wxT("line"), wxT("p"), wxT(""), wxT("Neighbor2D()=1")},
             {wxT("mean"), wxT("p"), wxT("AVG"), wxT("x=1")},
             {wxT("number"), wxT("p"), wxT(""), wxT("Neighbor1D()+1")},
             {wxT("last"), wxT("q"), wxT("SUM"), wxT("x<3")}});
  std::vector<wxString> l_vsNames;
  EXPECT_EQ(Compute(Trace({{{"p_2", 2}, {"q_1", 3}, {"q_2", 4}}}), &l_vsNames), (Matrix{{2, 7}}));
  EXPECT_EQ(cpn_test::Joined(l_vsNames), "first,last");
  std::vector<std::string> l_vShown;
  // Only reports with a caption are compared. Eight rows are skipped but seven texts are expected,
  // in row order; the row "number" adds none to them.
  for (const KR_CPN_Report& l_rcReport : m_cRecorder.Take())
    if (!l_rcReport.m_sCaption.IsEmpty()) {
      EXPECT_EQ(l_rcReport.m_sCaption, "Trace analyzer");
      l_vShown.push_back(l_rcReport.m_sText.utf8_string());
    }
  EXPECT_EQ(l_vShown, (std::vector<std::string>{"The variable name should not be empty.",
                                                "The selected colored places should have an identical color set.",
                                                "The selected colored places should have an identical color set.",
                                                "The selected colored places should not be empty.",
                                                "The color set of selected places mismatches the function Neighbor(x)",
                                                "The color set of selected places mismatches the function Neighbor(x,y)",
                                                "The function 'AVG' of the variable 'mean' is not known."}));
}

// Without variables the result has no rows at all, not one empty row per point, and Compute still
// succeeds.
TEST_F(CpnTraceAnalyzer, ATableWithoutRowsLeavesTheResultEmpty) {
  Variables({});
  std::vector<wxString> l_vsNames;
  EXPECT_EQ(Compute(Trace({{{"p_1", 1}}}), &l_vsNames), Matrix{});
  EXPECT_TRUE(l_vsNames.empty());
}

}  // namespace
