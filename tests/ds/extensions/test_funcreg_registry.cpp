// The net's function registry and its evaluators: loading declared functions and constants,
// lazy reloading after an invalidation, parsing, substitution, and evaluation plain or bound
// to the markings of a transition's pre-places.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "kr_ds/extensions/KR_DS_FunctionEvaluator.h"
#include "../test_attr_support.h"
#include "zelk/functions/Function.h"
#include "zelk/functions/FunctionRegistry.h"

using namespace attr_test;

namespace {
// Counts lines at error level only, so notes or warnings logged alongside do not disturb the exact
// counts the tests compare.
size_t ErrorLines(korvel_test::LogCapture& p_cLog) {
  size_t l_n = 0;
  for (const auto& l_line : p_cLog.Lines())
    if (l_line.level == wxLOG_Error) ++l_n;
  return l_n;
}

class FunctionRegistryTest : public ValueNetTest {
 protected:
  // Parses the text, then lets the evaluator resolve its names through the registry. The default
  // comes back both when the text does not parse, which also fails the test, and when the
  // evaluation fails, so a test of the second case passes a default that no correct result could
  // equal. Without a node there are no markings to bind.
  double Evaluate(const wxString& p_sText, KR_DS_Node* p_pcNode = nullptr, double p_nDefault = -1) {
    KR_FunctionPtr l_pcFunction = Registry()->parseFunctionString(p_sText);
    EXPECT_TRUE(l_pcFunction) << p_sText;
    if (!l_pcFunction) return p_nDefault;
    return KR_DS_FunctionEvaluator<double>(Registry(), l_pcFunction, p_nDefault)(p_pcNode);
  }
  long EvaluateLong(const wxString& p_sText, KR_DS_Node* p_pcNode = nullptr, long p_nDefault = -1) {
    KR_FunctionPtr l_pcFunction = Registry()->parseFunctionString(p_sText);
    EXPECT_TRUE(l_pcFunction) << p_sText;
    if (!l_pcFunction) return p_nDefault;
    return KR_DS_FunctionEvaluator<long>(Registry(), l_pcFunction, p_nDefault)(p_pcNode);
  }
  void Reload() {
    Registry()->invalidate();
    ReloadRegistry();
  }
};
}  // namespace

TEST_F(FunctionRegistryTest, LoadsDeclaredFunctionsAndConstants) {
  Function(wxT("f"), wxT("x,y"), wxT("x*y"));
  Constant(wxT("k"), {{wxT("Main"), wxT("2")}, {wxT("Fast"), wxT("5")}});
  // Nothing is loaded here: the look-up on the next line finds the registry stale and reads the
  // net itself, which is why it is valid further down.
  Registry()->invalidate();
  zelkmc::functions::FunctionRegistryEntry* l_pcEntry = Registry()->lookUpFunction(wxT("f"));
  ASSERT_NE(l_pcEntry, nullptr);
  KR_DS_FunctionRegistryEntry l_cEntry(l_pcEntry);
  EXPECT_EQ(l_cEntry.getParameter(), (std::vector<wxString>{wxT("x"), wxT("y")}));
  KR_FunctionPtr l_pcBody = l_cEntry.getFunction();
  ASSERT_TRUE(l_pcBody);
  // The wrapper hands out a function object of its own, not the one the entry holds.
  EXPECT_NE(l_pcBody.get(), l_pcEntry->getFunction());
  EXPECT_EQ(l_pcBody->toString(), "(x * y)");
  // One entry per declaration: k counts once, however many value sets it has.
  EXPECT_EQ(Registry()->size(), 2u);
  EXPECT_TRUE(Registry()->isValid());

  // A wrapper around no entry is allowed and answers with no parameters and a null function.
  KR_DS_FunctionRegistryEntry l_cNone(nullptr);
  EXPECT_TRUE(l_cNone.getParameter().empty());
  EXPECT_FALSE(l_cNone.getFunction());

  // The constant k takes 2 from its first set, so f(2, 3) is 6 and the sum 7.
  EXPECT_DOUBLE_EQ(Evaluate(wxT("f(k, 3) + 1")), 7.0);
}

TEST_F(FunctionRegistryTest, ConstantFollowsItsActiveValueSet) {
  KR_DS_Metadata* l_pcK = Constant(
      wxT("k"), {{wxT("Main"), wxT("2")}, {wxT("Fast"), wxT("5")}, {wxT("Slow"), wxT("")}});
  auto* l_pcValues = static_cast<KR_DS_ColListAttribute*>(l_pcK->GetAttribute(wxT("ValueList")));
  // Choosing another value set makes the registry stale without a call of invalidate(); the
  // look-up below then loads the 5 of the set at index 1.
  l_pcValues->SetActiveList(1);
  EXPECT_FALSE(Registry()->isValid());
  ASSERT_NE(Registry()->lookUpFunction(wxT("k")), nullptr);
  EXPECT_TRUE(Registry()->isValid());
  EXPECT_DOUBLE_EQ(Evaluate(wxT("k")), 5.0);
  // No look-up stands between this switch and the evaluation, so evaluating alone has to notice
  // the stale registry and reload.
  l_pcValues->SetActiveList(0);
  EXPECT_DOUBLE_EQ(Evaluate(wxT("k")), 2.0);
  // An empty value in the chosen set falls back to the first set.
  l_pcValues->SetActiveList(2);
  // With the third set active and empty, k is 2 again, hence 20 and not the 50 that the second set
  // would give.
  EXPECT_DOUBLE_EQ(Evaluate(wxT("k*10")), 20.0);
}

TEST_F(FunctionRegistryTest, ReloadForgetsRemovedDeclarations) {
  KR_DS_Metadata* l_pcK = Constant(wxT("k"), {{wxT("Main"), wxT("2")}});
  Reload();
  ASSERT_NE(Registry()->lookUpFunction(wxT("k")), nullptr);
  l_pcK->Remove();
  delete l_pcK;
  // Removing a declaration from the net does not make the registry stale, so the old entry is
  // still found until invalidate() is called.
  EXPECT_NE(Registry()->lookUpFunction(wxT("k")), nullptr);
  Registry()->invalidate();
  EXPECT_EQ(Registry()->lookUpFunction(wxT("k")), nullptr);

  Constant(wxT("c"), {{wxT("Main"), wxT("1")}});
  Reload();
  // An empty name matches nothing and leaves c in place.
  Registry()->removeFunction(wxEmptyString);
  EXPECT_EQ(Registry()->size(), 1u);
  Registry()->removeFunction(wxT("c"));
  EXPECT_EQ(Registry()->size(), 0u);
  // Taking entries out by hand keeps the registry valid. If it turned stale, the next look-up
  // would load c from the net again.
  EXPECT_TRUE(Registry()->isValid());
  Registry()->registerFunction(wxT("d"), wxT("4"));
  Registry()->clear();
  EXPECT_EQ(Registry()->size(), 0u);
  EXPECT_TRUE(Registry()->isValid());
}

TEST_F(FunctionRegistryTest, BadDeclarationsAreLoggedAndSkipped) {
  korvel_test::LogCapture l_cLog;
  // The body of f breaks off after the operator and the parameter of g is an expression instead of
  // a name. Both are dropped, while k must still load.
  Function(wxT("f"), wxT("x"), wxT("x*"));
  Function(wxT("g"), wxT("x+1"), wxT("x"));
  Constant(wxT("k"), {{wxT("Main"), wxT("3")}});
  Reload();
  EXPECT_TRUE(l_cLog.Contains("register function: invalid definition"));
  EXPECT_EQ(Registry()->lookUpFunction(wxT("f")), nullptr);
  EXPECT_EQ(Registry()->lookUpFunction(wxT("g")), nullptr);
  EXPECT_NE(Registry()->lookUpFunction(wxT("k")), nullptr);

  l_cLog.Clear();
  Registry()->registerFunction(wxT("h("), wxT("1"));
  EXPECT_TRUE(l_cLog.Contains("register function: invalid signature"));
  l_cLog.Clear();
  // A null function is answered with null and an error line.
  EXPECT_FALSE(Registry()->substituteFunctions(KR_FunctionPtr()));
  EXPECT_TRUE(l_cLog.Contains("substitute function: invalid function"));
  // The file name and the text after the line number are checked separately, so the test does not
  // depend on where in the source the message is raised.
  EXPECT_TRUE(l_cLog.Contains("KR_DS_FunctionRegistry.cpp("));
  EXPECT_TRUE(l_cLog.Contains("):  substitute function: invalid function"));
}

TEST_F(FunctionRegistryTest, ParsingTrimsAndLogsOnlyRealErrors) {
  korvel_test::LogCapture l_cLog;
  // Blank and empty texts give null but count as no error, unlike the unclosed parenthesis below,
  // which logs exactly one line.
  EXPECT_FALSE(Registry()->parseFunctionString(wxT("   ")));
  EXPECT_FALSE(Registry()->parseFunctionString(wxEmptyString));
  EXPECT_EQ(ErrorLines(l_cLog), 0u);
  EXPECT_FALSE(Registry()->parseFunctionString(wxT("2*(3")));
  EXPECT_EQ(ErrorLines(l_cLog), 1u);
  KR_FunctionPtr l_pcFunction = Registry()->parseFunctionString(wxT("  2 * x \n"));
  ASSERT_TRUE(l_pcFunction);
  EXPECT_EQ(l_pcFunction->toString(), "(2 * x)");
}

TEST_F(FunctionRegistryTest, SubstitutionKeepsTheOriginal) {
  Constant(wxT("k"), {{wxT("Main"), wxT("3")}});
  Registry()->invalidate();
  KR_FunctionPtr l_pcFunction = Registry()->parseFunctionString(wxT("k*x"));
  // Substitution builds a new function. The declared k becomes 3, while x, which has no
  // declaration, stays a name.
  KR_FunctionPtr l_pcSubstituted = Registry()->substituteFunctions(l_pcFunction);
  ASSERT_TRUE(l_pcSubstituted);
  EXPECT_NE(l_pcSubstituted, l_pcFunction);
  EXPECT_EQ(l_pcFunction->toString(), "(k * x)");
  EXPECT_EQ(l_pcSubstituted->toString(), "(3 * x)");
}

// The text a simulator reads, with the net's declarations expanded: a text the function grammar
// reads gets its functions and constants replaced; one it does not read (a rate the simulators
// take, a text no reader takes) is handed on as it is, without an error line, since the reader
// that gets it judges it.
TEST_F(FunctionRegistryTest, ExpandedTextLeavesWhatTheGrammarDoesNotReadToTheReaderWithoutAnError) {
  Function(wxT("f"), wxT("x"), wxT("x*2"));
  Constant(wxT("k"), {{wxT("Main"), wxT("3")}});
  Registry()->invalidate();
  korvel_test::LogCapture l_cLog;
  // f(k) is k * 2 with k = 3.
  EXPECT_EQ(wxT("(6 + y)"), Registry()->ExpandedText(wxT("f(k) + y")));
  // The texts must come back character for character; even the blanks survive, although parsing
  // trims them.
  for (const wxChar* l_pchText : {wxT("MassAction(0.1)*2"), wxT("MassAction(1)*/("), wxT("   ")}) {
    SCOPED_TRACE(wxString(l_pchText).utf8_string());
    EXPECT_EQ(wxString(l_pchText), Registry()->ExpandedText(l_pchText));
  }
  EXPECT_EQ(0u, ErrorLines(l_cLog));
}

TEST_F(FunctionRegistryTest, ColouredNetsLoadNothing) {
  // The fixture's net is replaced before anything is declared, so that k belongs to the coloured
  // net.
  delete m_pcGraph;
  MakeGraph(wxT("Colored Petri Net"));
  Constant(wxT("k"), {{wxT("Main"), wxT("3")}});
  Registry()->registerFunction(wxT("c"), wxT("1"));
  Registry()->LoadFromNet(m_pcGraph);
  // Loading from a coloured net neither adds k nor drops c, which was registered by hand.
  EXPECT_EQ(Registry()->size(), 1u);
  Registry()->invalidate();
  EXPECT_EQ(Registry()->lookUpFunction(wxT("k")), nullptr);
  EXPECT_EQ(Registry()->size(), 0u);
  // After the invalidation c is gone too, and since a coloured net loads nothing, the look-up does
  // not make the registry valid again.
  EXPECT_FALSE(Registry()->isValid());
}

TEST_F(FunctionRegistryTest, EvaluatorBindsPrePlaceMarkings) {
  KR_DS_Node* l_pcP1 = Node(wxT("Place"), wxT("P1"));
  KR_DS_Node* l_pcP2 = Node(wxT("Place, Continuous"), wxT("P2"));
  KR_DS_Node* l_pcT = Node(wxT("Transition"), wxT("T"));
  KR_DS_Node* l_pcLonely = Node(wxT("Transition"), wxT("U"));
  Marking(l_pcP1)->SetValueString(wxT("4"), false);
  l_pcP2->GetAttribute(wxT("Marking"))->SetValueString(wxT("2.75"), false);
  ASSERT_TRUE(Connect(l_pcP1, l_pcT));
  ASSERT_TRUE(Connect(l_pcP2, l_pcT));
  // The place's markings are read anew: this one is evaluated from its present text.
  EXPECT_DOUBLE_EQ(Evaluate(wxT("P1+P2"), l_pcT), 6.75);
  // The sum 6.75 is cut to 6 in the long evaluation.
  EXPECT_EQ(EvaluateLong(wxT("P1+P2"), l_pcT), 6);
  // Each marking is cut to a long before the arithmetic: 4 * 2 is 8, whereas cutting the finished
  // product 4 * 2.75 would give 11.
  EXPECT_EQ(EvaluateLong(wxT("P1*P2"), l_pcT), 8);
  EXPECT_DOUBLE_EQ(Evaluate(wxT("2+3"), l_pcLonely), 5.0);
  // Two pre-places of one name: the first edge's place counts.
  KR_DS_Node* l_pcTwin = Node(wxT("Place"), wxT("P1"));
  Marking(l_pcTwin)->SetValueString(wxT("100"), false);
  // Connected after the first P1, so its edge comes later and its 100 must not show.
  ASSERT_TRUE(Connect(l_pcTwin, l_pcT));
  EXPECT_DOUBLE_EQ(Evaluate(wxT("P1"), l_pcT), 4.0);
}

TEST_F(FunctionRegistryTest, FailedEvaluationLogsTwiceAndGivesTheDefault) {
  KR_DS_Node* l_pcT = Node(wxT("Transition"), wxT("T"));
  korvel_test::LogCapture l_cLog;
  // The transition has no pre-place called x, so the name stays unbound and the evaluation fails,
  // although the text parses.
  EXPECT_DOUBLE_EQ(Evaluate(wxT("x+1"), l_pcT, 42.0), 42.0);
  EXPECT_EQ(ErrorLines(l_cLog), 2u);
  EXPECT_TRUE(l_cLog.Contains("(x + 1)"));
  l_cLog.Clear();
  EXPECT_EQ(EvaluateLong(wxT("1/0"), nullptr, 9), 9);
  EXPECT_EQ(ErrorLines(l_cLog), 2u);
  EXPECT_TRUE(l_cLog.Contains("division by zero"));
  EXPECT_TRUE(l_cLog.Contains("KR_DS_FunctionEvaluator.cpp("));
  EXPECT_TRUE(l_cLog.Contains("(1/0)"));
  l_cLog.Clear();
  // A call of an undeclared function parses without complaint; it fails only when evaluated.
  EXPECT_DOUBLE_EQ(Evaluate(wxT("undefined(2)"), nullptr, 3.5), 3.5);
  EXPECT_EQ(ErrorLines(l_cLog), 2u);
}
