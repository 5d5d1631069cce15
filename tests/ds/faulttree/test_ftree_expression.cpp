// The logical expression of a drawn fault tree: its token list and expression table for every
// gate kind, the negations pushed down to the literals, the trees it refuses, and its truth
// against the tree itself on random trees and on the example nets.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "../DiagramExampleNets.h"
#include "FaultTreeDrawing.h"
#include "../FaultTreeOracle.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreeLogicalExpressionReader.h"
#include "kr_ds/netclasses/KR_DS_FaultTree.h"

namespace {

using Reader = KR_DS_FTreeLogicalExpressionReader;
using ds_test::FaultTreeDrawing;
using ds_test::Joined;

// Shows the list as read from the drawing, before DoDeMorgan: literals have no sign digit yet and
// a negation is a token of its own, as in "NEG X6".
std::string Tokens(const Reader::TokenList& p_mList) {
  wxString l_sText;
  for (const auto& l_rEntry : p_mList)
    l_sText << (l_sText.IsEmpty() ? wxT("") : wxT(" ")) << l_rEntry.second->m_sText;
  return l_sText.ToStdString();
}

// Drops the keys and keeps the texts in table order, which is the form EvaluateExpression takes.
std::vector<wxString> Texts(const Reader::ExpressionTable& p_mTable) {
  std::vector<wxString> l_vTexts;
  for (const auto& l_rEntry : p_mTable) l_vTexts.push_back(l_rEntry.second);
  return l_vTexts;
}

// Whether the expression table is true exactly where the tree's truth table is.
void ExpectSameTruth(KR_DS_Node* p_pcTop, const Reader::ExpressionTable& p_mTable) {
  // The row index is the state itself, and LeafState turns the same number into the failed leaves.
  // Both sides therefore see the same combination, and every combination of the tree's leaves is
  // tried.
  const ds_test::FaultTreeTable l_cTruth = ds_test::FaultTreeTruthTable(p_pcTop);
  const std::vector<wxString> l_vTexts = Texts(p_mTable);
  for (uint64_t l_nState = 0; l_nState < l_cTruth.m_vRows.size(); ++l_nState) {
    SCOPED_TRACE(l_nState);
    // The assertion leaves only this helper, at the first state that differs. The calling test
    // goes on with its next tree.
    ASSERT_EQ(l_cTruth.m_vRows[l_nState],
              ds_test::EvaluateExpression(l_vTexts,
                                          ds_test::LeafState(l_cTruth.m_vLeaves, l_nState)))
        << Joined(p_mTable).ToStdString();
  }
}

// Reading a tree must not open a dialog, even when it is refused: errors are expected from
// GetError alone. SetUp discards earlier records so that TearDown judges just the test that ran.
class FaultTreeExpression : public ::testing::Test {
 protected:
  void SetUp() override { korvel_test::TakeShownDialogs(); }
  void TearDown() override { EXPECT_TRUE(korvel_test::TakeShownDialogs().empty()); }
};

// One drawing with both stages of its expression: the tokens as FindLogicalExpression reads them,
// and the table after DoDeMorgan has moved the negations into the literals.
struct ExpressionCase {
  const char* m_pchName;
  // Draws the tree and returns its top event.
  std::function<KR_DS_Node*(FaultTreeDrawing&)> m_fDraw;
  const char* m_pchTokens;
  const char* m_pchTable;
};

}  // namespace

TEST_F(FaultTreeExpression, GatesGiveTheirTokensAndTables) {
  using T = FaultTreeDrawing;
  // A gate that combines inputs writes its own brackets and the top event adds the outermost pair.
  // XOR lists one product per input, with the other inputs negated. M-OF-N lists each choice of
  // inputs in drawing order, so two of three gives three products. Asking for three of two inputs
  // leaves no choice and gives the empty group "( ( ) )", which must evaluate as never true.
  const ExpressionCase l_aCases[] = {
      {"or of an event and an and with a negation",
       [](T& d) {
         // The plain X4 turns into X14 in the table, while NEG X6 shrinks to the single literal
         // X06.
         return d.Top(d.Gate(wxT("OR"),
                             {d.Leaf(4), d.Gate(wxT("AND"),
                                                {d.Leaf(5), d.Gate(wxT("NEG"), {d.Leaf(6)})})}));
       },
       "( ( X4 OR ( X5 AND NEG X6 ) ) )", "( ( X14 OR ( X15 AND X06 ) ) )"},
      {"xor of three inputs",
       [](T& d) { return d.Top(d.Gate(wxT("XOR"), {d.Leaf(7), d.Leaf(8), d.Leaf(9)})); },
       "( ( ( X7 AND NEG X8 AND NEG X9 ) OR ( X8 AND NEG X7 AND NEG X9 ) OR "
       "( X9 AND NEG X7 AND NEG X8 ) ) )",
       "( ( ( X17 AND X08 AND X09 ) OR ( X18 AND X07 AND X09 ) OR ( X19 AND X07 AND X08 ) ) )"},
      {"xor of one event drawn twice never holds",
       [](T& d) {
         // The same node is passed for both inputs, so each product demands that event 3 both
         // occurs and does not. The reader still writes both products out; dropping contradictions
         // is not its task.
         KR_DS_Node* l_pcLeaf = d.Leaf(3);
         return d.Top(d.Gate(wxT("XOR"), {l_pcLeaf, l_pcLeaf}));
       },
       "( ( ( X3 AND NEG X3 ) OR ( X3 AND NEG X3 ) ) )",
       "( ( ( X13 AND X03 ) OR ( X13 AND X03 ) ) )"},
      {"two of three",
       [](T& d) { return d.Top(d.Gate(wxT("M-OF-N"), {d.Leaf(7), d.Leaf(8), d.Leaf(9)}, 2)); },
       "( ( ( X7 AND X8 ) OR ( X7 AND X9 ) OR ( X8 AND X9 ) ) )",
       "( ( ( X17 AND X18 ) OR ( X17 AND X19 ) OR ( X18 AND X19 ) ) )"},
      {"one of two",
       [](T& d) { return d.Top(d.Gate(wxT("M-OF-N"), {d.Leaf(1), d.Leaf(2)}, 1)); },
       "( ( ( X1 ) OR ( X2 ) ) )", "( ( ( X11 ) OR ( X12 ) ) )"},
      {"three of three",
       [](T& d) { return d.Top(d.Gate(wxT("M-OF-N"), {d.Leaf(3), d.Leaf(1), d.Leaf(2)}, 3)); },
       "( ( ( X3 AND X1 AND X2 ) ) )", "( ( ( X13 AND X11 AND X12 ) ) )"},
      {"voting over more than its inputs",
       [](T& d) { return d.Top(d.Gate(wxT("M-OF-N"), {d.Leaf(1), d.Leaf(2)}, 3)); }, "( ( ) )",
       "( ( ) )"},
      {"condition ignores its parameters",
       [](T& d) {
         // The parameter node is an input of the gate in the drawing but leaves no token, so only
         // X7 and X8 are joined, by AND.
         return d.Top(d.Gate(wxT("COND"), {d.Leaf(7, wxT("Undeveloped Event")),
                                           d.Gate(wxT("COND-Parameter"), {}), d.Leaf(8)}));
       },
       "( ( ( X7 AND X8 ) ) )", "( ( ( X17 AND X18 ) ) )"},
      {"single inputs collapse",
       [](T& d) {
         // Four nested gates with one input each add neither operator nor brackets; what remains
         // is the pair of the top event.
         return d.Top(d.Gate(
             wxT("Intermediate Event"),
             {d.Gate(wxT("AND"), {d.Gate(wxT("OR"), {d.Gate(wxT("Intermediate Event"),
                                                            {d.Leaf(5)})})})}));
       },
       "( X5 )", "( X15 )"},
      {"negated event below the top",
       [](T& d) { return d.Top(d.Gate(wxT("NEG"), {d.Leaf(6)})); }, "( NEG X6 )", "( X06 )"},
      {"double negation",
       [](T& d) { return d.Top(d.Gate(wxT("NEG"), {d.Gate(wxT("NEG"), {d.Leaf(6)})})); },
       "( NEG ( NEG X6 ) )", "( ( X16 ) )"},
      {"negated or pushed down to the literals",
       [](T& d) {
         // Pushing the negation down swaps OR for AND and flips both literals. The NEG token
         // disappears but the brackets it stood before stay, which explains the three pairs in the
         // table.
         return d.Top(d.Gate(wxT("NEG"), {d.Gate(wxT("OR"), {d.Leaf(1), d.Leaf(2)})}));
       },
       "( NEG ( ( X1 OR X2 ) ) )", "( ( ( X01 AND X02 ) ) )"},
      {"negations side by side keep the operator between them",
       [](T& d) {
         // The AND between the two groups lies outside both negations and must stay as it is,
         // while the OR inside each group turns into AND.
         return d.Top(d.Gate(
             wxT("AND"), {d.Gate(wxT("NEG"), {d.Gate(wxT("OR"), {d.Leaf(1), d.Leaf(2)})}),
                          d.Gate(wxT("NEG"), {d.Gate(wxT("OR"), {d.Leaf(3), d.Leaf(4)})})}));
       },
       "( ( NEG ( ( X1 OR X2 ) ) AND NEG ( ( X3 OR X4 ) ) ) )",
       "( ( ( ( X01 AND X02 ) ) AND ( ( X03 AND X04 ) ) ) )"},
      {"nested negations",
       [](T& d) {
         // The outer negation turns the AND into OR and X1 into X01. The inner group lies under
         // two negations, which cancel: it keeps its OR, and its literals come out plain as X12
         // and X13.
         return d.Top(d.Gate(
             wxT("NEG"),
             {d.Gate(wxT("AND"),
                     {d.Leaf(1),
                      d.Gate(wxT("NEG"), {d.Gate(wxT("OR"), {d.Leaf(2), d.Leaf(3)})})})}));
       },
       "( NEG ( ( X1 AND NEG ( ( X2 OR X3 ) ) ) ) )", "( ( ( X01 OR ( ( X12 OR X13 ) ) ) ) )"},
      {"a shared subtree is written twice",
       [](T& d) {
         // A node reached along two paths is no cycle. It is expanded once for each path, so its
         // tokens appear twice.
         KR_DS_Node* l_pcShared = d.Gate(wxT("AND"), {d.Leaf(1), d.Leaf(2)});
         return d.Top(d.Gate(wxT("OR"), {l_pcShared, d.Gate(wxT("OR"), {l_pcShared, d.Leaf(3)})}));
       },
       "( ( ( X1 AND X2 ) OR ( ( X1 AND X2 ) OR X3 ) ) )",
       "( ( ( X11 AND X12 ) OR ( ( X11 AND X12 ) OR X13 ) ) )"},
      {"logical copies are one literal",
       [](T& d) { return d.Top(d.Gate(wxT("AND"), {d.Leaf(2), d.Leaf(2)})); },
       "( ( X2 AND X2 ) )", "( ( X12 AND X12 ) )"},
      {"a top event without input", [](T& d) { return d.Top(nullptr); }, "", ""},
  };
  for (const ExpressionCase& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    FaultTreeDrawing l_cTree;
    KR_DS_Node* l_pcTop = l_rCase.m_fDraw(l_cTree);
    Reader l_cReader;
    // This call has to precede DoDeMorgan, which transforms the list stored in the reader and
    // takes no argument of its own.
    EXPECT_EQ(l_rCase.m_pchTokens, Tokens(l_cReader.FindLogicalExpression(l_pcTop)));
    const Reader::ExpressionTable l_mTable = l_cReader.DoDeMorgan();
    EXPECT_EQ(l_rCase.m_pchTable, Joined(l_mTable).ToStdString());
    // The table is returned and also kept in the reader, and both must agree.
    EXPECT_EQ(l_mTable, l_cReader.GetExpressionTable());
    EXPECT_TRUE(l_cReader.GetError().IsEmpty());
    // A top event without input gives an empty table and no error. There is no expression to
    // evaluate then, so the comparison is left out.
    if (!l_mTable.empty()) ExpectSameTruth(l_pcTop, l_mTable);
  }
}

TEST_F(FaultTreeExpression, RefusesCyclesAndUncombinedInputsNamingTheNode) {
  struct RefusalCase {
    const char* m_pchName;
    // Draws the tree, returns its top event and names the node the refusal must name.
    std::function<KR_DS_Node*(FaultTreeDrawing&, KR_DS_Node*&)> m_fDraw;
    const char* m_pchText;
  };
  const RefusalCase l_aCases[] = {
      {"a cycle through two gates",
       [](FaultTreeDrawing& d, KR_DS_Node*& p_pcNamed) {
         // The AND gate has to exist before the OR gate can take it as input, so the arc that
         // closes the loop is added afterwards. The top event leads to OR, from there to AND and
         // back to OR, which is why OR is the node to be named.
         KR_DS_Node* l_pcAnd = d.Gate(wxT("AND"), {d.Leaf(1)});
         KR_DS_Node* l_pcOr = d.Gate(wxT("OR"), {l_pcAnd, d.Leaf(2)});
         d.Arc(l_pcOr, l_pcAnd);
         p_pcNamed = l_pcOr;
         return d.Top(l_pcOr);
       },
       "form a cycle; the fault tree can not be analysed"},
      {"a negation with two inputs",
       [](FaultTreeDrawing& d, KR_DS_Node*& p_pcNamed) {
         // The faulty gate sits below a valid OR, so the message has to name the inner node and
         // not merely the top of the tree.
         p_pcNamed = d.Gate(wxT("NEG"), {d.Leaf(1), d.Leaf(2)});
         return d.Top(d.Gate(wxT("OR"), {p_pcNamed, d.Leaf(3)}));
       },
       "has several inputs but is no AND, OR, XOR, M-OF-N or COND gate"},
      {"an intermediate event with two inputs",
       [](FaultTreeDrawing& d, KR_DS_Node*& p_pcNamed) {
         p_pcNamed = d.Gate(wxT("Intermediate Event"), {d.Leaf(1), d.Leaf(2)});
         // With a name set, the error must contain whatever Describe gives for a named node.
         p_pcNamed->GetAttribute(wxT("Name"))->SetValueString(wxT("valve_stuck"), false);
         return d.Top(p_pcNamed);
       },
       "has several inputs but is no AND, OR, XOR, M-OF-N or COND gate"},
  };
  for (const RefusalCase& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    FaultTreeDrawing l_cTree;
    // Each drawing function sets this pointer before it is passed to Describe below.
    KR_DS_Node* l_pcNamed = nullptr;
    KR_DS_Node* l_pcTop = l_rCase.m_fDraw(l_cTree, l_pcNamed);
    Reader l_cReader;
    // A refused tree yields no partial expression, neither from the first call nor from DoDeMorgan
    // after it. Since a top event without input gives empty results as well, the error text is
    // what marks a refusal.
    EXPECT_TRUE(l_cReader.FindLogicalExpression(l_pcTop).empty());
    EXPECT_TRUE(l_cReader.DoDeMorgan().empty());
    const std::string l_sError = l_cReader.GetError().ToStdString();
    EXPECT_NE(std::string::npos, l_sError.find(l_rCase.m_pchText)) << l_sError;
    // The expected name comes from Describe itself, so the check does not depend on how a node is
    // worded.
    EXPECT_NE(std::string::npos, l_sError.find(Reader::Describe(l_pcNamed).ToStdString()))
        << l_sError;
  }
}

// The seed fixes the tree, so the number in a failure's trace is enough to draw it again. The
// second argument cycles through 1 to 8.
TEST_F(FaultTreeExpression, RandomTreesKeepTheirTruth) {
  for (unsigned l_nSeed = 1; l_nSeed <= 150; ++l_nSeed) {
    SCOPED_TRACE(l_nSeed);
    FaultTreeDrawing l_cTree;
    KR_DS_Node* l_pcTop = l_cTree.RandomTree(l_nSeed, 1 + l_nSeed % 8);
    Reader l_cReader;
    l_cReader.FindLogicalExpression(l_pcTop);
    // Stops before the comparison, because a refused tree leaves an empty table with no truth to
    // compare.
    ASSERT_TRUE(l_cReader.GetError().IsEmpty()) << l_cReader.GetError().ToStdString();
    const Reader::ExpressionTable l_mTable = l_cReader.DoDeMorgan();
    // Each negation has to end up in the sign digit of a literal, so none may be left as a token.
    for (const wxString& l_sText : Texts(l_mTable)) ASSERT_NE(wxT("NEG"), l_sText);
    ExpectSameTruth(l_pcTop, l_mTable);
  }
}

// Runs the same comparison on the example nets, once built with each of the two netclasses.
TEST_F(FaultTreeExpression, ExampleNetsKeepTheirTruth) {
  KR_DS_FaultTree l_cPlain;
  KR_DS_ExtendedFaultTree l_cExtended;
  // The casts give both entries one type; a braced list of two different pointer types could not
  // be deduced.
  for (KR_DS_Netclass* l_pcClass : {static_cast<KR_DS_Netclass*>(&l_cPlain),
                                    static_cast<KR_DS_Netclass*>(&l_cExtended)}) {
    for (ds_test::ExampleNet& l_rNet : ds_test::BuildDiagramExampleNets(l_pcClass)) {
      SCOPED_TRACE(l_rNet.m_sFile);
      // Takes the first top event of the net, so each example net must contain at least one.
      KR_DS_Node* l_pcTop =
          l_rNet.m_pcGraph->GetNodeclass(wxT("Top Event"))->GetElements()->front();
      Reader l_cReader;
      l_cReader.FindLogicalExpression(l_pcTop);
      const Reader::ExpressionTable l_mTable = l_cReader.DoDeMorgan();
      // Ends the test on an empty table, which could not be compared with the tree.
      ASSERT_FALSE(l_mTable.empty());
      // Guards against a net that loads with hardly any events, where agreement would prove
      // little.
      EXPECT_GE(ds_test::FaultTreeLeaves(l_pcTop).size(), 4U);
      ExpectSameTruth(l_pcTop, l_mTable);
    }
  }
}
