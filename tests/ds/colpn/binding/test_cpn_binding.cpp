// The binding search of coloured transitions: the expansion of all(), the order of the parsed
// inscriptions, the pairing of tuple patterns with tuple colours and the joining of partial
// bindings.
#include "../CpnFixtures.h"
#include "DialogAnswers.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_Binding.h"

namespace {

using cpn_test::Joined;

// Runs single steps of the binding search on small hand-written inputs and compares a compact text
// form of what each step leaves behind. One KR_CPN_Binding serves a whole test: a test fills its
// ParseInputs(), Patterns() or PatternVariables() through the returned reference, calls a step,
// then reads the same lists back. The registry of m_cDecl, with the one enumeration C of a, b and
// c, reaches the search as an argument of Diffusion. GoogleTest builds a new fixture for each
// test, so lists do not carry over; the record of shown dialogs lies outside the fixture and is
// emptied around each test.
class CpnBinding : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without this, a dialog left by an earlier test would be counted in
    // DiffusionExpandsTheFirstCallOfAll, which expects exactly two.
    korvel_test::TakeShownDialogs();
    m_cDecl.Basic("C", CPN_ENUM, {"a", "b", "c"});
  }
  void TearDown() override { korvel_test::TakeShownDialogs(); }

  cpn_test::Declarations m_cDecl;
  KR_CPN_Binding m_cBinding;
};

// The count before all() is repeated for each colour, so 2`all() gives 2`a++2`b++2`c, while a
// guard such as [x>1] is written once in front of the first colour. In "all() ++ all( )" the
// second call stays as text. The names small and ball(x) and a bare all contain the letters but
// are no call, so that row comes back unchanged.
TEST_F(CpnBinding, DiffusionExpandsTheFirstCallOfAll) {
  const struct {
    const char* m_pchText;
    const char* m_pchSet;
    bool m_bResult;
    const char* m_pchExpanded;  // or the report
  } l_aCases[] = {
      {"all()", "C", true, "a++b++c"},
      {"x++all()", "C", true, "x++a++b++c"},
      {"2`all()", "C", true, "2`a++2`b++2`c"},
      {"1`x ++ 2`all()", "C", true, "1`x ++ 2`a++2`b++2`c"},
      {"[x>1]all()", "C", true, "[x>1]a++b++c"},
      {"1`x ++ [x>1] 2`all()", "C", true, "1`x ++ [x>1] 2`a++2`b++2`c"},
      {"2`all() ++ 1`f(y)", "C", true, "2`a++2`b++2`c ++ 1`f(y)"},
      {"all() ++ all( )", "C", true, "a++b++c ++ all( )"},
      {"small ++ ball(x) ++ all", "C", true, "small ++ ball(x) ++ all"},
      {"2`all(x)", "C", false, "The arc expression: all() function error."},
      {"x ++ all(", "C", false, "The arc expression: all() function error, lacking ()"},
      {"all()", "Q", false, "\nQ: Colorset is not found"},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchText);
    KR_CPN_ErrorSink::Recorder l_cRecorder;
    // Diffusion rewrites its text argument in place, hence a fresh copy of the row's text.
    wxString l_sText = l_rCase.m_pchText;
    EXPECT_EQ(m_cBinding.Diffusion(l_rCase.m_pchSet, l_sText, m_cDecl.Registry()), l_rCase.m_bResult);
    EXPECT_EQ(l_rCase.m_bResult ? l_sText.utf8_string() : cpn_test::Reports(l_cRecorder), l_rCase.m_pchExpanded);
  }
  const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
  // Three rows fail but two dialogs are expected, so one failure reaches the recorder without a
  // message box. The assertion is fatal because the next line reads element 0.
  ASSERT_EQ(l_vShown.size(), 2u);
  EXPECT_EQ(l_vShown[0].title, "Arc Expression checking");
}

TEST_F(CpnBinding, SumsSplitIntoTheirTerms) {
  // Terms are cut at ++ with or without blanks around it. The count stays with its term, commas
  // inside nested parentheses do not split, and the blank in "2`(y, z)" is dropped.
  m_cBinding.ParseMultiSetTuple("(x,y) ++ 2`(y, z) ++((a,b),c)");
  EXPECT_EQ(Joined(m_cBinding.MultiSetTuples()), "(x,y),2`(y,z),((a,b),c)");
}

TEST_F(CpnBinding, OrderingPutsTuplesFirstAndComplexInputsLast) {
  // Replaces the parsed inscriptions with these kinds, orders them and returns the kinds in their
  // new order. The old list is cleared first, so the cases below are independent.
  const auto l_fOrder = [&](const std::vector<std::pair<KR_CPN_EXPRTYPE, int>>& p_vInputs) {
    m_cBinding.ParseInputs().clear();
    for (size_t l_n = 0; l_n < p_vInputs.size(); ++l_n) {
      KR_CPN_ParseInput l_cInput;
      l_cInput.m_eExprType = p_vInputs[l_n].first;
      l_cInput.m_nPatternType = p_vInputs[l_n].second;
      l_cInput.m_sExpression = wxString::Format("e%d", static_cast<int>(l_n));
      m_cBinding.ParseInputs().push_back(l_cInput);
    }
    // A fatal ASSERT could not stand here, since it returns void and this lambda returns a string.
    EXPECT_TRUE(m_cBinding.Ordering());
    std::string l_s;
    for (const KR_CPN_ParseInput& l_rInput : m_cBinding.ParseInputs())
      l_s += (l_s.empty() ? "" : ",") + std::to_string(l_rInput.m_nPatternType);
    return l_s;
  };
  const KR_CPN_EXPRTYPE IN = CPN_INPUT_EXPR, OUT = CPN_OUTPUT_EXPR, GUARD = CPN_GUARD_EXPR;
  // Kinds 2 and 3 move to the front and 8 to the end. The others need not keep their input order:
  // 0 enters before 1 and leaves after it.
  EXPECT_EQ(l_fOrder({{IN, 0}, {IN, 8}, {IN, 2}, {IN, 1}, {IN, 3}}), "2,3,1,0,8");
  // Output arcs and the guard keep their places in the first pass.
  EXPECT_EQ(l_fOrder({{OUT, 8}, {GUARD, 8}, {IN, 4}, {IN, 0}}), "4,8,8,0");
  // On input arcs both 8s go behind the 0, while the output arc and guard of the same kind in the
  // case above stay ahead of it.
  EXPECT_EQ(l_fOrder({{IN, 8}, {IN, 8}, {IN, 0}}), "0,8,8");
  EXPECT_EQ(l_fOrder({}), "");
}

// The two lists are parallel: a name and the value at the same index belong together. Plain
// components come before the nested ones of their level, so ((x,y),z) gives z,x,y and ((1,2),3)
// gives 3,1,2. A constant such as 1 is listed like a name, and the count 2` is dropped.
TEST_F(CpnBinding, MatchPairsTheComponents) {
  const struct {
    const char* m_pchPattern;
    const char* m_pchColor;
    const char* m_pchNames;
    const char* m_pchValues;
  } l_aCases[] = {
      {"(x,(y,z))", "(a,(b,c))", "x,y,z", "a,b,c"},
      {"2`(x,1)", "(a,1)", "x,1", "a,1"},
      {"((x,y),z)", "((1,2),3)", "z,x,y", "3,1,2"},
      // A colour with fewer components gives fewer values, never a read beyond them.
      {"(x,y)", "a", "x,y", ""},
      {"(x,(y,z))", "(a,b)", "x,y,z", "a"},
      {"x", "a", "", ""},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchPattern);
    std::vector<wxString> l_vNames, l_vValues;
    // Match returns true even when it gives fewer values than names, as for (x,y) against a, so
    // the result alone does not tell a caller that the lists have equal length.
    EXPECT_TRUE(m_cBinding.Match(l_rCase.m_pchPattern, l_rCase.m_pchColor, l_vNames, l_vValues));
    EXPECT_EQ(Joined(l_vNames), l_rCase.m_pchNames);
    EXPECT_EQ(Joined(l_vValues), l_rCase.m_pchValues);
  }
}

// A row has one column per variable, and an empty text means not yet bound. Two rows join when no
// column holds two different texts.
TEST_F(CpnBinding, CombineBindingsKeepsTheConsistentPairs) {
  std::vector<KR_CPN_BindingRow> l_vRows;
  const auto l_fText = [&]() {
    std::string l_s;
    for (const KR_CPN_BindingRow& l_rRow : l_vRows) l_s += (l_s.empty() ? "" : " ") + Joined(l_rRow);
    return l_s;
  };
  // With no rows so far, the partial bindings are taken over as they are.
  m_cBinding.CombineBindings({{"a", "", ""}, {"b", "", ""}}, l_vRows);
  EXPECT_EQ(l_fText(), "a,, b,,");
  m_cBinding.CombineBindings({{"", "1", ""}, {"", "2", ""}}, l_vRows);
  EXPECT_EQ(l_fText(), "a,1, a,2, b,1, b,2,");
  // Of a1, a2, b1 and b2, the row (a,1,p) fits a1, and (,2,r) fits both a2 and b2. The row (c,1,q)
  // fits none, and b1 finds no partner, so it disappears.
  m_cBinding.CombineBindings({{"a", "1", "p"}, {"c", "1", "q"}, {"", "2", "r"}}, l_vRows);
  EXPECT_EQ(l_fText(), "a,1,p a,2,r b,2,r");
  // No partial bindings means no consistent pair, so the rows gathered so far are dropped as well.
  m_cBinding.CombineBindings({}, l_vRows);
  EXPECT_EQ(l_fText(), "");

  // The unbound y matters only when it is among the variables asked for.
  EXPECT_TRUE(m_cBinding.CheckVariableBinding({{"x", "C"}}, {{"x", true}, {"y", false}}));
  EXPECT_FALSE(m_cBinding.CheckVariableBinding({{"x", "C"}, {"y", "C"}}, {{"x", true}, {"y", false}}));
}

// A pattern of the kind with its text, count, variables and tokens ("a:2,b:1").
KR_CPN_ExpressionPatternInfo Pattern(int p_nKind, const char* p_pchText, int p_nCount,
                                     const std::vector<const char*>& p_vVariables, const char* p_pchTokens) {
  KR_CPN_ExpressionPatternInfo l_cPattern;
  l_cPattern.m_nPatternType = p_nKind;
  l_cPattern.m_sExpression = p_pchText;
  l_cPattern.m_nMultiplicity = p_nCount;
  for (const char* l_pchVariable : p_vVariables) l_cPattern.m_mVariables[l_pchVariable] = "C";
  // Two variables also fill the left and right side of a comparison. This happens for tuple
  // patterns too, but Describe prints the sides only for CPN_PATTERN_GUARD_VARIABLES.
  if (p_vVariables.size() == 2) {
    l_cPattern.m_sVariable = p_vVariables[0];
    l_cPattern.m_sValue = p_vVariables[1];
  }
  // Splitting at the top level keeps "(a,b):1" as one token, (a,b) with count 1; a plain split at
  // commas would tear the tuple apart.
  for (const wxString& l_rsToken : KR_CPN_ColorSet::SplitTopLevel(p_pchTokens))
    if (!l_rsToken.empty()) l_cPattern.m_mTokens[l_rsToken.BeforeFirst(':')] = wxAtoi(l_rsToken.AfterFirst(':'));
  return l_cPattern;
}

// Each pattern as "kind text{tokens}" (comparisons as "kind left-right"), joined by " ".
std::string Describe(const std::vector<KR_CPN_ExpressionPatternInfo>& p_vPatterns) {
  std::string l_s;
  for (const KR_CPN_ExpressionPatternInfo& l_rPattern : p_vPatterns) {
    l_s += (l_s.empty() ? "" : " ") + std::to_string(l_rPattern.m_nPatternType) + " ";
    if (l_rPattern.m_nPatternType == CPN_PATTERN_GUARD_VARIABLES) {
      l_s += (l_rPattern.m_sVariable + "-" + l_rPattern.m_sValue).utf8_string();
      continue;
    }
    l_s += l_rPattern.m_sExpression.utf8_string() + "{";
    for (const auto& l_rEntry : l_rPattern.m_mTokens)
      l_s += l_rEntry.first.utf8_string() + ":" + std::to_string(l_rEntry.second) + ";";
    l_s += "}";
  }
  return l_s;
}

TEST_F(CpnBinding, PatternPreparation) {
  // A reference to the search's own list, so assigning to it sets the input of the next step and
  // reading it shows the result.
  std::vector<KR_CPN_ExpressionPatternInfo>& l_rvPatterns = m_cBinding.Patterns();
  // Counts: a constant needs its token at its count, variables lose the tokens below theirs.
  l_rvPatterns = {Pattern(4, "a", 2, {}, "a:2,b:1"), Pattern(0, "x", 2, {"x"}, "a:1,b:3")};
  // The constant a needs 2 and finds a:2, so it is settled and leaves the list. The variable x
  // also needs 2, so a:1 goes and b:3 stays. The two refusals below are a constant with too few
  // tokens and a variable left with none.
  EXPECT_TRUE(m_cBinding.TestMultiplicity());
  EXPECT_EQ(Describe(l_rvPatterns), "0 x{b:3;}");
  l_rvPatterns = {Pattern(4, "a", 3, {}, "a:2")};
  EXPECT_FALSE(m_cBinding.TestMultiplicity());
  l_rvPatterns = {Pattern(0, "x", 2, {"x"}, "a:1")};
  EXPECT_FALSE(m_cBinding.TestMultiplicity());
  // Merging: one pattern per text with the common tokens, after the other kinds.
  l_rvPatterns = {Pattern(0, "x", 1, {"x"}, "a:1,b:2"), Pattern(5, "", 1, {"y"}, ""),
                  Pattern(2, "(x,y)", 1, {"x", "y"}, "(a,b):1"), Pattern(0, "x", 1, {"x"}, "b:1,c:1")};
  // The two x patterns share only b, with counts 2 and 1, and the merged pattern keeps b:1.
  // Without a common token, as in the next case, merging fails because no colour could satisfy
  // both.
  EXPECT_TRUE(m_cBinding.MergePatterns());
  EXPECT_EQ(Describe(l_rvPatterns), "5 {} 0 x{b:1;} 2 (x,y){(a,b):1;}");
  l_rvPatterns = {Pattern(0, "x", 1, {"x"}, "a:1"), Pattern(0, "x", 1, {"x"}, "b:1")};
  EXPECT_FALSE(m_cBinding.MergePatterns());
  // Order by tokens, then keep what binds something new.
  l_rvPatterns = {Pattern(0, "x", 1, {"x"}, "a:1,b:1,c:1"), Pattern(2, "(x,y)", 1, {"x", "y"}, "(a,b):1"),
                  Pattern(0, "y", 1, {"y"}, "a:1,b:1")};
  m_cBinding.SortByTokenNumber();
  EXPECT_EQ(Describe(l_rvPatterns), "2 (x,y){(a,b):1;} 0 y{a:1;b:1;} 0 x{a:1;b:1;c:1;}");
  l_rvPatterns.push_back(Pattern(6, "", 1, {"y", "z"}, ""));
  l_rvPatterns.push_back(Pattern(6, "", 1, {"w", "z"}, ""));
  l_rvPatterns.push_back(Pattern(8, "f(x)", 1, {"x"}, ""));
  // The tuple binds x and y, so the plain y and x patterns and f(x) add nothing and go. The
  // comparison y-z is turned to z-y, with the new variable on the left; w-z can then bind w from
  // z, so it depends on the comparison before it.
  m_cBinding.SortVariables();
  EXPECT_EQ(Describe(l_rvPatterns), "2 (x,y){(a,b):1;} 6 z-y 6 w-z");
}

TEST_F(CpnBinding, PreProcessionSetsComplexPatternsAsideAndListsTheUnbound) {
  m_cBinding.Patterns() = {Pattern(7, "", 1, {"u"}, ""), Pattern(0, "x", 1, {"x"}, "a:1"),
                           Pattern(4, "b", 1, {}, "b:1")};
  m_cBinding.PatternVariables() = {{"u", "C"}, {"x", "C"}, {"y", "C"}};
  // The constant b is satisfied by its token and disappears, and the pattern of kind 7 moves to
  // ComplexPatterns(). Its variable u still counts as unbound, together with y, which no pattern
  // mentions; x is covered by its own pattern.
  EXPECT_TRUE(m_cBinding.PreProcession());
  EXPECT_EQ(Describe(m_cBinding.Patterns()), "0 x{a:1;}");
  EXPECT_EQ(Describe(m_cBinding.ComplexPatterns()), "7 {}");
  std::string l_s;
  for (const auto& l_rEntry : m_cBinding.UnboundVariables()) l_s += l_rEntry.first.utf8_string();
  EXPECT_EQ(l_s, "uy");
}

}  // namespace
