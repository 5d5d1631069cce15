// The bracket groups of a fault-tree expression, the products of signed terms, the simplified
// normal form and the cut sets read from it: the rules one by one, the term limit, and the
// normal form and cut sets of random trees against the trees themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "FaultTreeDrawing.h"
#include "../FaultTreeOracle.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreeCutSetsCreater.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreeLogicalExpressionReader.h"

namespace {

using Creater = KR_DS_FTreeAlgebraicEquationCreater;
using Sequence = Creater::TokenSequence;
using ds_test::ExpressionFromText;
using ds_test::FaultTreeDrawing;

// Joins the tokens with single spaces, so an expected form can be written as one string. An empty
// sequence gives an empty string, which is how the tests below spell a form without products.
std::string Text(const Sequence& p_lList) {
  wxString l_sText;
  for (const wxString& l_sEntry : p_lList) l_sText << (l_sText.IsEmpty() ? wxT("") : wxT(" ")) << l_sEntry;
  return l_sText.ToStdString();
}

// The reverse of Text for short term lists: "+1X11 -1X12" becomes two tokens. Empty pieces are
// skipped, so doubled or trailing spaces add no empty term.
Sequence Terms(const char* p_pchText) {
  Sequence l_lTerms;
  for (const wxString& l_sTerm : wxSplit(wxString(p_pchText), ' '))
    if (!l_sTerm.IsEmpty()) l_lTerms.push_back(l_sTerm);
  return l_lTerms;
}

// The node must carry an ID attribute, since the result of the lookup is used without a check.
long IdOf(KR_DS_Node* p_pcNode) {
  long l_nId = 0;
  p_pcNode->GetAttribute(wxT("ID"))->GetValueString().ToLong(&l_nId);
  return l_nId;
}

// Turns node pointers into event numbers, the form in which the truth table lists its leaves.
// Being a set, the result ignores order, and nodes that share an ID count once.
std::set<long> Ids(const KR_DS_FTreeCutSetsCreater::CutSet& p_lSet) {
  std::set<long> l_sIds;
  for (KR_DS_Node* l_pcNode : p_lSet) l_sIds.insert(IdOf(l_pcNode));
  return l_sIds;
}

// SetUp drops whatever dialogs were recorded before the test, and TearDown then demands that none
// were added. A test that makes the code under test show a message therefore fails even if its own
// checks pass.
class FaultTreeCutSets : public ::testing::Test {
 protected:
  void SetUp() override { korvel_test::TakeShownDialogs(); }
  void TearDown() override { EXPECT_TRUE(korvel_test::TakeShownDialogs().empty()); }
};

}  // namespace

// Each group that is cut out is replaced by a Y name in the group around it. In "( ( X11 OR ( X12
// AND X03 ) ) )" the inner pair becomes Y1 first, which leaves "( X11 OR Y1 )" as the second
// group. Brackets around a single literal or a single group form no group of their own, so "( X05
// )" yields none.
TEST_F(FaultTreeCutSets, GroupsAreCutInnermostFirst) {
  struct GroupCase {
    const char* m_pchExpression;
    std::vector<const char*> m_vGroups;
  };
  const GroupCase l_aCases[] = {
      {"( X05 )", {}},
      {"( ( X11 OR X12 ) )", {"( X11 OR X12 )"}},
      {"( ( ( X01 AND X02 ) ) )", {"( X01 AND X02 )"}},
      {"( X11 AND ( X02 ) AND ( X03 ) )", {"( X11 AND X02 AND X03 )"}},
      {"( ( X11 OR ( X12 AND X03 ) ) )", {"( X12 AND X03 )", "( X11 OR Y1 )"}},
      // A group without its closing bracket ends the grouping.
      {"( ( X11 OR X12 ) AND ( X13", {"( X11 OR X12 )"}},
  };
  for (const GroupCase& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchExpression);
    Creater l_cCreater;
    l_cCreater.CreateForm(ExpressionFromText(l_rCase.m_pchExpression));
    std::vector<std::string> l_vGroups;
    // Only the tokens are compared here; the order of the groups counts, because the expected
    // lists run from the innermost group outwards.
    for (const auto& l_rGroup : l_cCreater.GetGroups()) l_vGroups.push_back(Text(l_rGroup.second));
    EXPECT_EQ(std::vector<std::string>(l_rCase.m_vGroups.begin(), l_rCase.m_vGroups.end()),
              l_vGroups);
  }
}

TEST_F(FaultTreeCutSets, TwelveGroupsAreConvertedInNumberOrder) {
  // x1 or (x2 and (x3 or (x4 and ...))) over twelve events: twelve nested groups.
  wxString l_sText = wxT("X113");
  // Builds from the inside out: step 12 gives "( X112 AND X113 )", step 11 wraps it as "( X111 OR
  // ( X112 AND X113 ) )", and so on down to X11. Odd steps write OR and even ones AND, so
  // neighbouring levels can not be merged into one operator.
  for (int l_n = 12; l_n >= 1; --l_n)
    l_sText = wxString::Format(wxT("( X1%d %s %s )"), l_n, l_n % 2 ? wxT("OR") : wxT("AND"),
                               l_sText);
  // The outer pair encloses just one group, so it adds no thirteenth entry to the count checked
  // below.
  l_sText = wxT("( ") + l_sText + wxT(" )");
  KR_DS_FTreeDNFCreater l_cCreater(nullptr);
  const Sequence l_lForm = l_cCreater.CreateDNF(ExpressionFromText(l_sText));
  std::vector<wxString> l_vNames;
  for (const auto& l_rGroup : l_cCreater.GetGroups())
    l_vNames.push_back(wxString::Format(wxT("Y%ld"), l_rGroup.first));
  // The positions checked next tell number order from text order: sorted as text, Y10, Y11 and Y12
  // would come before Y2. The size is asserted first because those checks index into the vector.
  ASSERT_EQ(12U, l_vNames.size()) << l_sText.ToStdString();
  EXPECT_EQ(wxT("Y2"), l_vNames[1]);
  EXPECT_EQ(wxT("Y10"), l_vNames[9]);
  EXPECT_EQ(wxT("Y12"), l_vNames.back());
  // The outermost group holds the first event, and its form is the result.
  EXPECT_EQ(Text(*l_cCreater.GetGroup(wxT("Y12"))).substr(0, 3), "X11");
  std::vector<long> l_vLeaves;
  for (long l_n = 1; l_n <= 13; ++l_n) l_vLeaves.push_back(l_n);
  const std::vector<wxString> l_vExpression = [&] {
    std::vector<wxString> l_vTokens;
    for (const auto& l_rEntry : ExpressionFromText(l_sText)) l_vTokens.push_back(l_rEntry.second);
    return l_vTokens;
  }();
  // Tries all 8192 combinations of the thirteen events, comparing the original expression with the
  // normal form built through all twelve groups.
  for (uint64_t l_nState = 0; l_nState < (1U << 13); ++l_nState) {
    const auto l_mFailed = ds_test::LeafState(l_vLeaves, l_nState);
    ASSERT_EQ(ds_test::EvaluateExpression(l_vExpression, l_mFailed),
              ds_test::EvaluateNormalForm(l_lForm, l_mFailed))
        << l_nState;
  }
}

// A term is a sign, an optional number and the literals run together. Numbers multiply and
// literals are appended, so +2X11 times -3 is -6X11, and a missing number counts as 1. The product
// is not simplified here: +X11 times +X01 stays +1X11X01 although both can not hold at once. An
// empty factor makes the whole product empty.
TEST_F(FaultTreeCutSets, SignedTermsMultiply) {
  Creater l_cCreater;
  EXPECT_EQ("-1X11 +1X11X12", Text(l_cCreater.DoMultiplicate(Terms("-1"), Terms("+1X11 -1X11X12"))));
  EXPECT_EQ("-1X11 +1X11X12", Text(l_cCreater.DoMultiplicate(Terms("+1X11"), Terms("-1 +1X12"))));
  EXPECT_EQ("-6X11", Text(l_cCreater.DoMultiplicate(Terms("+2X11"), Terms("-3"))));
  EXPECT_EQ("+1X11X01", Text(l_cCreater.DoMultiplicate(Terms("+X11"), Terms("+X01"))));
  EXPECT_TRUE(l_cCreater.DoMultiplicate(Terms("+1X11 -1X12"), Sequence()).empty());
  EXPECT_EQ(wxT("+"), Creater::CheckArithmeticSign(wxT("-"), wxT("-")));
  EXPECT_EQ(wxT("-"), Creater::CheckArithmeticSign(wxT("+"), wxT("-")));
  // The digit right after the X is the sign, 0 for negated and 1 for plain; the rest is the event
  // number. X015 and X115 are thus the two literals of event 15.
  EXPECT_TRUE(Creater::LiteralIsNegated(wxT("X015")));
  EXPECT_FALSE(Creater::LiteralIsNegated(wxT("X115")));
  EXPECT_TRUE(l_cCreater.GetError().IsEmpty());
}

TEST_F(FaultTreeCutSets, NormalFormsFollowTheRules) {
  struct FormCase {
    const char* m_pchExpression;
    const char* m_pchForm;
  };
  // Products holding an event and its negation vanish: X11 AND ( X01 OR X12 ) leaves X11 X12. A
  // lone plain event absorbs products containing it and strikes its negation from the others, so
  // X11 OR ( X01 AND X12 ) becomes X11 OR X12. A lone negated literal or a longer product absorbs
  // nothing in these cases, so X11 X12 OR X11 X12 X13 stays and the form need not be minimal.
  const FormCase l_aCases[] = {
      {"( ( X11 OR X12 ) )", "X11 OR X12"},
      {"( ( X11 AND X12 ) )", "X11 X12"},
      {"( X15 )", "X15"},
      {"", ""},
      {"( ( X11 AND ( X11 OR X12 ) ) )", "X11"},
      {"( ( X11 AND ( X01 OR X12 ) ) )", "X11 X12"},
      {"( ( X12 OR ( X11 AND X01 ) ) )", "X12"},
      {"( ( X11 AND X01 ) )", ""},
      {"( ( X11 OR ( X01 AND X12 ) ) )", "X11 OR X12"},
      {"( ( X01 OR ( X01 AND X12 ) ) )", "X01 OR X01 X12"},
      {"( ( ( X11 AND X12 ) OR ( X11 AND X12 AND X13 ) ) )", "X11 X12 OR X11 X12 X13"},
      {"( ( ( X11 AND X12 ) OR ( X11 AND X13 ) OR X11 ) )", "X11"},
      {"( ( X11 OR ( X11 AND X12 ) OR ( X01 AND X13 ) ) )", "X11 OR X13"},
      {"( ( ( X11 OR X12 ) AND ( X13 OR X14 ) ) )", "X11 X13 OR X11 X14 OR X12 X13 OR X12 X14"},
  };
  for (const FormCase& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchExpression);
    KR_DS_FTreeDNFCreater l_cCreater(nullptr);
    EXPECT_EQ(l_rCase.m_pchForm, Text(l_cCreater.CreateDNF(ExpressionFromText(l_rCase.m_pchExpression))));
    // A contradiction such as X11 AND X01 gives the same empty form as an empty expression, and
    // neither counts as an error.
    EXPECT_TRUE(l_cCreater.GetError().IsEmpty());
  }
}

TEST_F(FaultTreeCutSets, NegatedLiteralsAndUnknownEventsArePassedOver) {
  FaultTreeDrawing l_cTree;
  KR_DS_Node* l_pcOne = l_cTree.Leaf(1);
  KR_DS_Node* l_pcTwo = l_cTree.Leaf(2);
  KR_DS_Node* l_pcThree = l_cTree.Leaf(3, wxT("Undeveloped Event"));
  // Unlike the creaters above, this one gets a graph, because its cut sets consist of that graph's
  // nodes.
  KR_DS_FTreeCutSetsCreater l_cCreater(l_cTree.Graph());
  EXPECT_EQ("X11 X02 X13 OR X12 X19",
            Text(l_cCreater.SelectCutSets(ExpressionFromText(
                wxT("( ( ( X11 AND X02 AND X13 ) OR ( X12 AND X19 ) ) )")))));
  // The returned form keeps X02 and X19; only the node sets leave them out, X02 for being negated
  // and X19 because no event 9 is drawn. The sets follow the order of the products.
  const auto* l_plSets = l_cCreater.GetCutSets();
  ASSERT_EQ(2U, l_plSets->size());
  EXPECT_EQ((KR_DS_FTreeCutSetsCreater::CutSet{l_pcOne, l_pcThree}), l_plSets->front());
  EXPECT_EQ((KR_DS_FTreeCutSetsCreater::CutSet{l_pcTwo}), l_plSets->back());
}

TEST_F(FaultTreeCutSets, FormsBeyondTheTermLimitAreRefused) {
  // Four disjunctions of 33 events each multiply out to 33^4 terms, past the limit; three of
  // them stay below it.
  for (int l_nFactors : {3, 4}) {
    SCOPED_TRACE(l_nFactors);
    wxString l_sText = wxT("( (");
    for (int l_nFactor = 0; l_nFactor < l_nFactors; ++l_nFactor) {
      if (l_nFactor > 0) l_sText << wxT(" AND");
      l_sText << wxT(" (");
      // Factor 0 uses events 1 to 33, factor 1 events 101 to 133, and so on. As no event occurs in
      // two factors, no product can shrink or be absorbed, and the term count is exactly the power
      // of 33.
      for (int l_n = 1; l_n <= 33; ++l_n)
        l_sText << (l_n > 1 ? wxT(" OR X1") : wxT(" X1")) << (100 * l_nFactor + l_n);
      l_sText << wxT(" )");
    }
    l_sText << wxT(" ) )");
    KR_DS_FTreeDNFCreater l_cCreater(nullptr);
    const Sequence l_lForm = l_cCreater.CreateDNF(ExpressionFromText(l_sText));
    if (l_nFactors == 3) {
      EXPECT_TRUE(l_cCreater.GetError().IsEmpty());
      // 33^3 is 35937 products, joined by 35936 OR tokens.
      EXPECT_EQ(33 * 33 * 33 - 1, std::count(l_lForm.begin(), l_lForm.end(), wxT("OR")));
    } else {
      // 33^4 is 1185921. A refusal also returns an empty form, so only the error text tells it
      // from a form that is never true.
      EXPECT_TRUE(l_lForm.empty());
      EXPECT_NE(wxNOT_FOUND, l_cCreater.GetError().Find(wxT("more than 1048576 terms")))
          << l_cCreater.GetError().ToStdString();
    }
  }
}

TEST_F(FaultTreeCutSets, RandomTreesKeepTheirTruthAndMinimalCutSets) {
  for (unsigned l_nSeed = 1; l_nSeed <= 120; ++l_nSeed) {
    SCOPED_TRACE(l_nSeed);
    const bool l_bNegations = l_nSeed % 2 == 0;
    FaultTreeDrawing l_cTree;
    KR_DS_Node* l_pcTop = l_cTree.RandomTree(l_nSeed, 1 + l_nSeed % 8, l_bNegations, 3, 3);
    KR_DS_FTreeLogicalExpressionReader l_cReader;
    l_cReader.FindLogicalExpression(l_pcTop);
    KR_DS_FTreeCutSetsCreater l_cCreater(l_cTree.Graph());
    // DoDeMorgan works on the expression the reader stored in FindLogicalExpression, so that call
    // has to come first.
    const Sequence l_lForm = l_cCreater.SelectCutSets(l_cReader.DoDeMorgan());
    ASSERT_TRUE(l_cCreater.GetError().IsEmpty());
    const ds_test::FaultTreeTable l_cTruth = ds_test::FaultTreeTruthTable(l_pcTop);
    for (uint64_t l_nState = 0; l_nState < l_cTruth.m_vRows.size(); ++l_nState)
      ASSERT_EQ(l_cTruth.m_vRows[l_nState],
                ds_test::EvaluateNormalForm(l_lForm, ds_test::LeafState(l_cTruth.m_vLeaves, l_nState)))
          << l_nState << ": " << Text(l_lForm);
    // Cut sets omit negated literals, so with negations a set alone need not fail the top event.
    // Only the odd seeds go on.
    if (l_bNegations) continue;
    // Every reported set fails the top event with all other leaves intact.
    std::set<std::set<long>> l_sReported;
    for (const auto& l_rSet : *l_cCreater.GetCutSets()) {
      const std::set<long> l_sIds = Ids(l_rSet);
      l_sReported.insert(l_sIds);
      std::map<long, bool> l_mFailed;
      for (long l_nLeaf : l_cTruth.m_vLeaves) l_mFailed[l_nLeaf] = l_sIds.count(l_nLeaf) > 0;
      EXPECT_TRUE(ds_test::FaultTreeOccurs(l_pcTop, l_mFailed)) << Text(l_lForm);
    }
    // Every minimal cut set found by enumeration is reported.
    for (uint64_t l_nState = 0; l_nState < l_cTruth.m_vRows.size(); ++l_nState) {
      if (!l_cTruth.m_vRows[l_nState]) continue;
      // Bit l_n of the state stands for leaf l_n. State 5 means the first and third leaf failed,
      // and it is minimal if neither state 4 nor state 1 fails the top event. Trying one leaf less
      // at a time suffices as long as further failures never undo the top event.
      bool l_bMinimal = true;
      std::set<long> l_sIds;
      for (size_t l_n = 0; l_n < l_cTruth.m_vLeaves.size(); ++l_n) {
        if (!((l_nState >> l_n) & 1U)) continue;
        l_sIds.insert(l_cTruth.m_vLeaves[l_n]);
        if (l_cTruth.m_vRows[l_nState & ~(uint64_t{1} << l_n)]) l_bMinimal = false;
      }
      if (l_bMinimal) {
        EXPECT_EQ(1U, l_sReported.count(l_sIds)) << Text(l_lForm);
      }
    }
  }
}
