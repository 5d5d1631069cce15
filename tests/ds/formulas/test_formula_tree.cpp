// The formula tree: its printed form, deep copies and the left fold the grammars build with.
#include <gtest/gtest.h>

#include <stdexcept>

#include "kr_ds/formulas/RFDAG.h"

using namespace rfdag;

namespace {

// The constructor used here takes only the kind and the index, so the name is set afterwards. With
// the default index 0, leaves made without an index cannot be told apart by it.
RFDAG Named(TType p_eType, const char* p_pchName, uint32_t p_nIndex = 0) {
  RFDAG l_cLeaf(p_eType, p_nIndex);
  l_cLeaf.name = p_pchName;
  return l_cLeaf;
}

// Numbers come out with six significant digits and switch to an exponent at 1e+06: 100000 prints
// in full, 1234567 becomes 1.23457e+06. A kind without a printed form gives "error" followed by
// the text of its children, so a negation of 2 reads "error2"; XOR is the exception in this table
// and prints nothing at all, not even its operands.
TEST(FormulaTree, PrintsEveryKindOfNode) {
  const RFDAG P1 = Named(PLACE, "P1");
  const RFDAG k = Named(PARAMETER, "k");
  const RFDAG three(3.0);
  struct Case {
    const char* what;
    RFDAG tree;
    const char* text;
  } l_aCases[] = {
      {"sum of a product", RFDAG(PLUS, P1, RFDAG(TIMES, RFDAG(2.0), k)), "(P1+(2*k))"},
      {"left chain", RFDAG(MINUS, RFDAG(MINUS, Named(PLACE, "a"), Named(PLACE, "b")), Named(PLACE, "c")),
       "((a-b)-c)"},
      {"0.1", RFDAG(0.1), "0.1"},
      {"100000", RFDAG(100000.0), "100000"},
      {"1e+06", RFDAG(1000000.0), "1e+06"},
      {"1234567", RFDAG(1234567.0), "1.23457e+06"},
      {"small", RFDAG(1e-7), "1e-07"},
      {"unnamed place", RFDAG(GT, RFDAG(PLACE, 0u), three), "(>3)"},
      {"no kind", RFDAG(), "error"},
      {"negation node", RFDAG(UMINUS, RFDAG(2.0)), "error2"},
      {"bracket node", RFDAG(BRACKET, P1), "errorP1"},
      {"Michaelis-Menten", RFDAG(MICHAELISMENTEN, P1, k), "errorP1k"},
      {"xor", RFDAG(XOR, P1, three), ""},
      {"not", RFDAG(NOT, RFDAG(GT, P1, three)), "!(P1>3)"},
      {"ident", Named(IDENT, "x"), "x"},
      {"comparisons", RFDAG(AND, RFDAG(NEQ, P1, three), RFDAG(LEQ, P1, three)), "((P1!=3)&(P1<=3))"},
      {"logic", RFDAG(OR, RFDAG(IMPLIES, P1, k), RFDAG(EQUIV, RFDAG(IMPLIEDBY, P1, k), P1)),
       "((P1->k)|((P1<-k)<->P1))"},
      {"orderings", RFDAG(EQ, RFDAG(GEQ, P1, k), RFDAG(LT, P1, k)), "((P1>=k)=(P1<k))"},
      {"functions", RFDAG(DIVIDE, RFDAG(SQRT, P1), RFDAG(LOG10, RFDAG(ABS, k))), "(sqrt(P1)/log10(abs(k)))"},
      {"two arguments", RFDAG(POW, P1, RFDAG(MIN, k, RFDAG(MAX, P1, three))), "pow(P1,min(k,max(P1,3)))"},
      {"patterns", RFDAG(TIMES, RFDAG(MASSACTION, k), RFDAG(MASSACTION2, k)), "(MassAction(k)*MassAction(k))"},
      {"level", RFDAG(LEVELINTERPRETATION, P1, RFDAG(IMMEDIATEFIRING, k)),
       "LevelInterpretation(P1,ImmediateFiring(k))"},
      {"arc conditions", RFDAG(INHIBIT, RFDAG(3.0), P1), "error3P1"},
      {"unused kind", RFDAG(static_cast<TType>(43), P1), "errorP1"},
  };
  for (const Case& c : l_aCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.text, c.tree.toString());
  }
}

// An operator built from a kind and an index alone has no children. Printing must fail with the
// exception of a checked access, for two-operand and one-operand kinds alike.
TEST(FormulaTree, MissingChildIsAnOutOfRangeError) {
  RFDAG l_cBroken(PLUS, 0u);
  EXPECT_THROW(l_cBroken.toString(), std::out_of_range);
  RFDAG l_cNot(NOT, 0u);
  EXPECT_THROW(l_cNot.toString(), std::out_of_range);
}

TEST(FormulaTree, CopiesAreDeepAndIndependent) {
  RFDAG l_cSource(PLUS, Named(PLACE, "P1", 0), RFDAG(TIMES, RFDAG(2.0), Named(PARAMETER, "k", 4)));
  RFDAG l_cCopy = l_cSource;
  // The edits reach the grandchildren before the second child is dropped, so a level shared
  // between copy and source would show in the source's text.
  l_cCopy.children[1].children[1].name = "changed";
  l_cCopy.children[1].children[0].value = 5;
  l_cCopy.children.pop_back();
  EXPECT_EQ("(P1+(2*k))", l_cSource.toString());
  RFDAG l_cAssigned;
  l_cAssigned = l_cSource;
  l_cSource.children[0].name = "Q";
  EXPECT_EQ("(P1+(2*k))", l_cAssigned.toString());
  // The text does not contain indexes, so the 4 given to k is checked by itself.
  EXPECT_EQ(4u, l_cAssigned.children[1].children[1].index);
}

TEST(FormulaTree, DefaultsOfTheConstructors) {
  RFDAG l_cNone;
  EXPECT_EQ(NOKIND, l_cNone.type);
  EXPECT_EQ(NOINDEX, l_cNone.index);
  RFDAG l_cNumber(2.5);
  EXPECT_EQ(NUMBER, l_cNumber.type);
  EXPECT_EQ(NOINDEX, l_cNumber.index);
  EXPECT_TRUE(l_cNumber.children.empty());
  RFDAG l_cPlace(PLACE, 7u);
  EXPECT_EQ(0.0, l_cPlace.value);
  EXPECT_EQ(7u, l_cPlace.index);
}

TEST(FormulaTree, AddingFoldsTheFormerNodeInAsFirstChild) {
  // x += y: y's kind and leaf data, the former x first.
  RFDAG x = Named(PLACE, "x", 1);
  x += Named(PARAMETER, "y", 2);
  EXPECT_EQ(PARAMETER, x.type);
  EXPECT_EQ("y", x.name);
  EXPECT_EQ(2u, x.index);
  ASSERT_EQ(1u, x.children.size());
  EXPECT_EQ("x", x.children[0].name);

  // The grammars' chain a - b - c groups to the left.
  RFDAG l_cChain = Named(PLACE, "a");
  // The right-hand node comes with only its second operand. Folding a in front of b gives (a-b),
  // and the next step puts that whole node in front of c.
  l_cChain += RFDAG(MINUS, Named(PLACE, "b"));
  l_cChain += RFDAG(MINUS, Named(PLACE, "c"));
  EXPECT_EQ("((a-b)-c)", l_cChain.toString());

  // Adding a node to itself keeps its data and prepends a copy of itself.
  RFDAG l_cSelf(NOT, Named(PLACE, "p"));
  // Both sides are the same object, so the former node has to be copied before its child list
  // changes. The list starts as p and ends as !p, p.
  l_cSelf += l_cSelf;
  EXPECT_EQ(NOT, l_cSelf.type);
  ASSERT_EQ(2u, l_cSelf.children.size());
  EXPECT_EQ("!p", l_cSelf.children[0].toString());
}

}  // namespace
