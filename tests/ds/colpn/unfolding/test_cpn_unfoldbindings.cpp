// The binding listing of one coloured transition that the guard page shows: the count line,
// the bindings in blocks of one hundred, the constraint-search note, and a failure.
#include <gtest/gtest.h>
#include <wx/log.h>

#include "LogCapture.h"
#include "../../UnfoldNets.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"

namespace {

using ds_test::ColNet;

const char* const DECLARATIONS = R"(
    colorset: E | enum | a,b
    colorset: I | int | 1-3
    colorset: G | int | 1,2,5
    colorset: H | int | 1-150
    variable: x | E
    variable: y | I
    variable: z | I
    variable: g | G
    compound: IE | product | I,E
    compound: II | product | I,I
    variable: h | H
)";

// The message lines of the listing.
std::vector<std::string> Listing(KR_DS_Graph* p_pcGraph, KR_DS_Node* p_pcTransition) {
  wxLog::FlushActive();
  korvel_test::LogCapture l_cLog;
  KR_DS_ColPN_Unfolding l_cHolder;
  l_cHolder.SetGraph(p_pcGraph);
  l_cHolder.ComputeBindings(p_pcTransition);
  std::vector<std::string> l_vLines;
  for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines())
    l_vLines.push_back((l_rLine.level == wxLOG_Error ? "error: " : "") + l_rLine.text);
  return l_vLines;
}

struct BindingCase {
  const char* m_pchGuard;
  const char* m_pchInscription;  // on the arc from P (colour set of the case) to t
  const char* m_pchColorSet;
  std::vector<std::string> m_vExpected;
};

class CpnComputeBindings : public testing::TestWithParam<BindingCase> {};

TEST_P(CpnComputeBindings, ListsTheLegalBindings) {
  const BindingCase& l_rCase = GetParam();
  ColNet l_cNet(ds_test::ColouredStochasticClass(), DECLARATIONS);
  KR_DS_Node* l_pcP = l_cNet.Place(wxT("P"), wxString::FromUTF8(l_rCase.m_pchColorSet), {});
  KR_DS_Node* l_pcT = l_cNet.Transition(wxT("t"), wxString::FromUTF8(l_rCase.m_pchGuard));
  l_cNet.Arc(l_pcP, l_pcT, wxString::FromUTF8(l_rCase.m_pchInscription));
  EXPECT_EQ(Listing(l_cNet.Graph(), l_pcT), l_rCase.m_vExpected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CpnComputeBindings,
    testing::Values(
        // Without variables nothing is listed.
        BindingCase{"", "a", "E", {"There are 0 legal bindings, which are as follows:\n", "\n\n"}},
        // Enumerated: the variables in name order, the first column slowest.
        BindingCase{"x=a", "(y,x)", "IE",
                    {"There are 3 legal bindings, which are as follows:\n",
                     "\nBinding 1: x=a;y=1;\nBinding 2: x=a;y=2;\nBinding 3: x=a;y=3;\n\n"}},
        // Successive int colours: the constraint search, the guard's variables first.
        BindingCase{"y<z", "(z,y)", "II",
                    {"The constraint satisfaction approach is used.\n",
                     "There are 3 legal bindings, which are as follows:\n",
                     "\nBinding 1: y=1;z=2;\nBinding 2: y=1;z=3;\nBinding 3: y=2;z=3;\n\n"}},
        // A gap in the colours: enumerated.
        BindingCase{"g>1", "g", "G",
                    {"There are 2 legal bindings, which are as follows:\n",
                     "\nBinding 1: g=2;\nBinding 2: g=5;\n\n"}}),
    [](const testing::TestParamInfo<BindingCase>& p_rInfo) { return "Case" + std::to_string(p_rInfo.index); });

TEST(CpnComputeBindingsBlocks, BindingsAreLoggedInBlocksOfOneHundred) {
  ColNet l_cNet(ds_test::ColouredStochasticClass(), DECLARATIONS);
  KR_DS_Node* l_pcP = l_cNet.Place(wxT("P"), wxT("H"), {});
  KR_DS_Node* l_pcT = l_cNet.Transition(wxT("t"), wxT(""));
  l_cNet.Arc(l_pcP, l_pcT, wxT("h"));
  const std::vector<std::string> l_vLines = Listing(l_cNet.Graph(), l_pcT);
  ASSERT_EQ(l_vLines.size(), 3u);
  EXPECT_EQ(l_vLines[0], "There are 150 legal bindings, which are as follows:\n");
  EXPECT_EQ(l_vLines[1].rfind("\nBinding 1: h=1;\n", 0), 0u);
  EXPECT_NE(l_vLines[1].find("Binding 100: h=100;\n\n"), std::string::npos);
  EXPECT_EQ(l_vLines[2].rfind("\nBinding 101: h=101;\n", 0), 0u);
  EXPECT_NE(l_vLines[2].find("Binding 150: h=150;\n\n"), std::string::npos);
  // Exactly one hundred: the block, then a line of the two breaks alone.
  ColNet l_cHundred(ds_test::ColouredStochasticClass(), R"(
      colorset: C | int | 1-100
      variable: c | C
  )");
  KR_DS_Node* l_pcQ = l_cHundred.Place(wxT("Q"), wxT("C"), {});
  KR_DS_Node* l_pcU = l_cHundred.Transition(wxT("u"), wxT(""));
  l_cHundred.Arc(l_pcQ, l_pcU, wxT("c"));
  const std::vector<std::string> l_vHundred = Listing(l_cHundred.Graph(), l_pcU);
  ASSERT_EQ(l_vHundred.size(), 3u);
  EXPECT_EQ(l_vHundred[2], "\n\n");
}

TEST(CpnComputeBindingsBlocks, AFailureLogsTheUnfoldingError) {
  ColNet l_cNet(ds_test::ColouredStochasticClass(), DECLARATIONS);
  KR_DS_Node* l_pcP = l_cNet.Place(wxT("P"), wxT("E"), {});
  KR_DS_Node* l_pcT = l_cNet.Transition(wxT("t"), wxT("x="));
  l_cNet.Arc(l_pcP, l_pcT, wxT("x"));
  const std::vector<std::string> l_vLines = Listing(l_cNet.Graph(), l_pcT);
  ASSERT_FALSE(l_vLines.empty());
  EXPECT_NE(l_vLines.back().find("Unfolding error. \n"), std::string::npos) << l_vLines.back();
  EXPECT_EQ(l_vLines.back().rfind("error: ", 0), 0u);
}

}  // namespace
