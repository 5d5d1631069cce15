// The guard cut into its top-level conjuncts, each evaluated over a table of candidate
// bindings as soon as the table binds its variables.
#include "../CpnFixtures.h"
#include "DeclarationNets.h"
#include "DialogAnswers.h"
#include "TestNets.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/extensions/colpn/check/KR_ColPN_ProcessGuard.h"

namespace {

using cpn_test::Joined;

class CpnConjuncts : public ::testing::Test {
 protected:
  void SetUp() override {
    korvel_test::TakeShownDialogs();
    // The declarations must be in the graph before the guard gets it. A failure here is fatal in
    // SetUp, so the test body does not run.
    ASSERT_TRUE(korvel_test::FillAllDeclarations(&m_cGraph, wxT(R"(
        colorset: D | int | 0-3
        variable: x | D
        variable: y | D
        variable: z | D
    )")));
    m_cGuard.SetGraph(&m_cGraph);
  }
  void TearDown() override { korvel_test::TakeShownDialogs(); }

  std::string Rows() {
    std::string l_s;
    for (const std::vector<wxString>& l_rRow : m_vRows) l_s += (l_s.empty() ? "" : " ") + Joined(l_rRow);
    return l_s;
  }
  // Shows the conjuncts still waiting. EvaluateGuard removes those it has applied, so this list
  // shrinks as more variables are bound.
  std::string Left() {
    std::vector<wxString> l_vTexts;
    for (const KR_CPN_Expr_Guard_Conjunct& l_rConjunct : m_cGuard.Conjuncts()) l_vTexts.push_back(l_rConjunct.m_sExpression);
    return Joined(l_vTexts);
  }

  korvel_test::TableNetclass m_cNetclass{wxT("Bare Net")};
  KR_DS_Graph m_cGraph{&m_cNetclass};
  KR_ColPN_ProcessGuard m_cGuard;
  std::vector<std::vector<wxString>> m_vRows;
};

// An "and" inside parentheses does not cut, and a guard with "or" at its top gives no parts. The
// parts keep their blanks. Records are a separate step: a guard with a single part has its text
// but no record, and one part that does not parse leaves none for the whole guard.
TEST_F(CpnConjuncts, TheGuardIsCutAtTopLevelAnds) {
  const struct {
    const char* m_pchGuard;
    const char* m_pchConjuncts;  // joined by ","
    size_t m_nRecords;
  } l_aCases[] = {
      {"(x>1|y<2)&z=3", "(x>1|y<2),z=3", 2}, {"x>1|y<2", "", 0},   {"(x=1&y=2)&z=3", "(x=1&y=2),z=3", 2},
      {"x > 1 & y < 2", "x > 1 , y < 2", 2}, {"x>1", "x>1", 0},    {"x", "x", 0},
      {"x>1 & (y<2", "x>1 , (y<2", 0},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchGuard);
    KR_CPN_ErrorSink::Recorder l_cQuiet;
    m_cGuard.ParseGuard(l_rCase.m_pchGuard);
    EXPECT_EQ(Joined(m_cGuard.ConjunctTexts()), l_rCase.m_pchConjuncts);
    m_cGuard.InitializeParsing();
    EXPECT_EQ(m_cGuard.Conjuncts().size(), l_rCase.m_nRecords);
  }
}

TEST_F(CpnConjuncts, ABoundConjunctThinsTheRowsAndIsDone) {
  m_cGuard.ParseGuard("x>1 & y<2 & x<>y");
  m_cGuard.InitializeParsing();
  ASSERT_EQ(m_cGuard.Conjuncts().size(), 3u);
  m_vRows = {{"0"}, {"2"}, {"3"}, {"1"}};
  // The map gives the column of each bound variable. With only x bound, x>1 keeps 2 and 3 and is
  // done; the other two need y and wait.
  m_cGuard.EvaluateGuard({{"x", 0}}, {}, m_vRows, nullptr);
  EXPECT_EQ(Rows(), "2 3");
  EXPECT_EQ(Left(), " y<2 , x<>y");
  // Both bound: a row that two conjuncts reject goes once, the others stay in order.
  m_vRows = {{"2", "0"}, {"3", "3"}, {"2", "2"}, {"3", "1"}, {"2", "1"}};
  m_cGuard.EvaluateGuard({{"x", 0}, {"y", 1}}, {}, m_vRows, nullptr);
  EXPECT_EQ(Rows(), "2,0 3,1 2,1");
  EXPECT_EQ(Left(), "");
}

TEST_F(CpnConjuncts, ABindingThatFailsChangesNothing) {
  m_cGuard.ParseGuard("x>1 & y<2");
  m_cGuard.InitializeParsing();
  m_vRows = {{"2", "0"}, {"q", "1"}};
  KR_CPN_ErrorSink::Recorder l_cRecorder;
  m_cGuard.EvaluateGuard({{"x", 0}, {"y", 1}}, {}, m_vRows, nullptr);
  // The value q is not an int, so evaluation fails on the second row. Neither the rows nor the
  // conjuncts may be half updated: both rows and both conjuncts are still there.
  EXPECT_EQ(Rows(), "2,0 q,1");
  EXPECT_EQ(m_cGuard.Conjuncts().size(), 2u);
  EXPECT_EQ(cpn_test::Reports(l_cRecorder), "Color error");
  // A conjunct that does not parse leaves no records, with the driver's text.
  m_cGuard.ParseGuard("x>1 & y<");
  m_cGuard.InitializeParsing();
  // The part x>1 is valid by itself, but records are made for all parts or for none.
  EXPECT_TRUE(m_cGuard.Conjuncts().empty());
  EXPECT_NE(cpn_test::Reports(l_cRecorder).find(" in the expression:  y<"), std::string::npos);
}

}  // namespace
