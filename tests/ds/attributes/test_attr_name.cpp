// The name attribute: identifiers, generated names, asking again for a bad name, and carrying
// a rename into rate functions and into the names inside a coarse node.
#include <gtest/gtest.h>

#include "DialogAnswers.h"
#include "../test_attr_support.h"

using namespace attr_test;

namespace {
// Row and column default to the cell that holds the first rate function. Column 0 of the table
// holds the name of the rate set, such as "Main", and column 1 the function text.
class NameTest : public ValueNetTest {
 protected:
  wxString Rate(KR_DS_Node* p_pcNode, unsigned p_nRow = 0, unsigned p_nCol = 1) {
    return Rates(p_pcNode)->GetCell(p_nRow, p_nCol);
  }
};
}  // namespace

TEST(NameAttribute, IdentifierTest) {
  // An identifier starts with an ASCII letter or "_" and goes on with letters, digits or "_". The
  // empty name passes too. "a\n" is there because a pattern's end anchor can accept a final line
  // break.
  struct Case {
    const char* name;
    bool ok;
  } l_aCases[] = {
      {"", true},      {"a", true},   {"_a1", true},  {"A_b9", true},
      {"_", true},     {"2p", false}, {"a b", false}, {"a-b", false},
      {"x::A", false}, {" a", false}, {"a\n", false}, {"\xc3\xa4", false},
  };
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(l_case.name);
    KR_DS_NameAttribute l_cName(wxT("Name"), wxString::FromUTF8(l_case.name));
    EXPECT_EQ(l_cName.IsOk(), l_case.ok);
    // Without an owner a name is stored as given, without asking.
    EXPECT_TRUE(l_cName.SetValue(wxString::FromUTF8(l_case.name)));
    EXPECT_EQ(l_cName.GetValueString(), wxString::FromUTF8(l_case.name));
  }
}

TEST(NameAttribute, ReplacesWholeIdentifiersOnly) {
  // Digits and "_" next to a name belong to the same identifier, so in "2k+k2+k_1+k" only the last
  // "k" changes. Neither name is a pattern: the "." in "a.b" does not match the "x" in "axb", and
  // "\1" and "&" go in as plain characters, not as references to a match. An empty old name
  // changes nothing.
  struct Case {
    const char* text;
    const char* oldName;
    const char* newName;
    const char* result;
  } l_aCases[] = {
      {"k*k", "k", "r", "r*r"},
      {"p1*k", "p1", "q", "q*k"},
      {"p10*k", "p1", "q", "p10*k"},
      {"2k+k2+k_1+k", "k", "r", "2k+k2+k_1+r"},
      {"k(k,k)", "k", "f", "f(f,f)"},
      {" k ", "k", "r", " r "},
      {"a.b+axb", "a.b", "c", "c+axb"},
      {"x+ + y", "x+", "z", "z + y"},
      {"k", "k", "a\\1&", "a\\1&"},
      {"kk", "k", "r", "kk"},
      {"", "k", "r", ""},
      {"k", "", "r", "k"},
  };
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(l_case.text);
    EXPECT_EQ(KR_DS_NameAttribute::ReplaceIdentifier(wxString::FromUTF8(l_case.text),
                                                     wxString::FromUTF8(l_case.oldName),
                                                     wxString::FromUTF8(l_case.newName)),
              wxString::FromUTF8(l_case.result));
  }
}

TEST_F(NameTest, EmptyNameReadsTheGeneratedName) {
  KR_DS_Node* l_pcPlace = Node(wxT("Place"), wxEmptyString);
  KR_DS_NameAttribute* l_pcName = Name(l_pcPlace);
  // GetValueString shows what is stored, GetValue what the name stands for. The clone must keep
  // the stored empty text; copying the generated name would turn it into a fixed one.
  EXPECT_EQ(l_pcName->GetValueString(), wxT(""));
  EXPECT_TRUE(l_pcName->GetValue().StartsWith(wxT("_P_")));
  EXPECT_TRUE(l_pcName->GetValue().EndsWith(wxT("_")));
  EXPECT_TRUE(l_pcName->IsOk());
  std::unique_ptr<KR_DS_Attribute> l_pcClone(l_pcName->Clone(false));
  EXPECT_EQ(l_pcClone->GetValueString(), wxT(""));
  EXPECT_EQ(l_pcClone->GetAttributeType(), KR_ATTRIBUTE_NAME);
}

TEST_F(NameTest, BadNamesAreAskedForAgain) {
  KR_DS_Node* l_pcPlace = Node(wxT("Place"), wxT("p1"));
  KR_DS_Node* l_pcT = Node(wxT("Transition"), wxT("t"));
  ASSERT_TRUE(Connect(l_pcPlace, l_pcT));
  SetRate(l_pcT, wxT("p1*2"));

  // The real dialog: Cancel restores the previous name, and nothing propagates.
  korvel_test::TakeShownDialogs();
  korvel_test::PushDialogAnswer(wxID_CANCEL);
  // Returns true although the user cancels, so the return value does not tell whether the name
  // changed; only the stored name does.
  EXPECT_TRUE(Name(l_pcPlace)->SetValueString(wxT("2p"), true));
  std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(l_vShown.size(), 1u);
  EXPECT_EQ(l_vShown[0].title, "Change name.");
  EXPECT_EQ(Name(l_pcPlace)->GetValueString(), wxT("p1"));
  EXPECT_EQ(Rate(l_pcT), wxT("p1*2"));

  {
    // Asked until the name fits; then the rename propagates.
    NamePromptAnswers l_cAnswers({wxT("still bad"), wxT("p_2")});
    EXPECT_TRUE(Name(l_pcPlace)->SetValueString(wxT("2p"), true));
    EXPECT_EQ(NamePromptAnswers::Shown(), (std::vector<wxString>{wxT("2p"), wxT("still bad")}));
  }
  EXPECT_EQ(Name(l_pcPlace)->GetValueString(), wxT("p_2"));
  EXPECT_EQ(Rate(l_pcT), wxT("p_2*2"));

  // Without the check nothing is tested and nothing propagates.
  EXPECT_TRUE(Name(l_pcPlace)->SetValueString(wxT("a b"), false));
  EXPECT_EQ(Name(l_pcPlace)->GetValueString(), wxT("a b"));
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
}

TEST_F(NameTest, PlaceholderStandsForThePresentName) {
  KR_DS_Node* l_pcPlace = Node(wxT("Place"), wxT("p1"));
  // "<*>_a" is no identifier itself, but "p1_a" is, so the placeholder has to be filled in before
  // the name is tested.
  EXPECT_TRUE(Name(l_pcPlace)->SetValueString(wxT("<*>_a"), true));
  EXPECT_EQ(Name(l_pcPlace)->GetValueString(), wxT("p1_a"));
}

TEST_F(NameTest, RenamingAPlaceRewritesTheRatesOfTheTransitionsItFeeds) {
  KR_DS_Node* l_pcP1 = Node(wxT("Place"), wxT("p1"));
  KR_DS_Node* l_pcP10 = Node(wxT("Place"), wxT("p10"));
  KR_DS_Node* l_pcT = Node(wxT("Transition"), wxT("t"));
  KR_DS_Node* l_pcImmediate = Node(wxT("Immediate Transition"), wxT("i"));
  KR_DS_Node* l_pcFeeder = Node(wxT("Transition"), wxT("u"));
  ASSERT_TRUE(Connect(l_pcP1, l_pcT));
  ASSERT_TRUE(Connect(l_pcP10, l_pcT));
  ASSERT_TRUE(Connect(l_pcP1, l_pcImmediate));
  // This arc runs into the place, the others run out of it. The feeder's rate "p1*k" names the
  // place and must still stay as it is after the rename.
  ASSERT_TRUE(Connect(l_pcFeeder, l_pcP1));
  SetRate(l_pcT, wxT("p1*k"));
  SetRate(l_pcT, wxT("p10*k + p1"), 1);
  // Puts the old name into the name column of the second row, to show that a rename touches only
  // the function column.
  Rates(l_pcT)->SetCell(1, 0, wxT("p1"));
  SetRate(l_pcImmediate, wxT(" p1 "));
  SetRate(l_pcFeeder, wxT("p1*k"));

  ASSERT_TRUE(Name(l_pcP1)->SetValueString(wxT("q"), true));
  EXPECT_EQ(Rate(l_pcT), wxT("q*k"));
  EXPECT_EQ(Rate(l_pcT, 1), wxT("p10*k + q"));
  EXPECT_EQ(Rate(l_pcT, 1, 0), wxT("p1"));
  // The blanks are gone, although ReplaceIdentifier itself keeps them (" k " becomes " r "), so
  // this trimming is not part of the replacement.
  EXPECT_EQ(Rate(l_pcImmediate), wxT("q"));
  EXPECT_EQ(Rate(l_pcFeeder), wxT("p1*k"));
  EXPECT_EQ(Rate(l_pcT, 0, 0), wxT("Main"));
}

// No arcs are made here, so the rates are found without any connection to the declaration. "k2"
// must survive the renaming of "k", and the later place rename has no transition to reach.
TEST_F(NameTest, RenamingADeclarationRewritesEveryRate) {
  KR_DS_Node* l_pcK = Node(wxT("Parameter"), wxT("k"));
  KR_DS_Metadata* l_pcC = Constant(wxT("c"), {{wxT("Main"), wxT("1")}});
  KR_DS_Metadata* l_pcF = Function(wxT("f"), wxT("x"), wxT("x"));
  KR_DS_Node* l_pcT = Node(wxT("Transition"), wxT("t"));
  KR_DS_Node* l_pcI = Node(wxT("Immediate Transition"), wxT("i"));
  KR_DS_Node* l_pcPlace = Node(wxT("Place"), wxT("k2"));
  SetRate(l_pcT, wxT("k*k"));
  SetRate(l_pcI, wxT("f(k)+c*k2"));
  ASSERT_TRUE(Name(l_pcK)->SetValueString(wxT("r"), true));
  EXPECT_EQ(Rate(l_pcT), wxT("r*r"));
  EXPECT_EQ(Rate(l_pcI), wxT("f(r)+c*k2"));
  ASSERT_TRUE(Name(l_pcC)->SetValueString(wxT("c2"), true));
  ASSERT_TRUE(Name(l_pcF)->SetValueString(wxT("g"), true));
  EXPECT_EQ(Rate(l_pcI), wxT("g(r)+c2*k2"));
  // A place of the same name as a declaration renames only where it feeds.
  ASSERT_TRUE(Name(l_pcPlace)->SetValueString(wxT("z"), true));
  EXPECT_EQ(Rate(l_pcI), wxT("g(r)+c2*k2"));
}

TEST_F(NameTest, RenamingACoarseNodeRenamesItsInnerNodes) {
  KR_DS_Node* l_pcCoarse = Node(wxT("Coarse Place"), wxT("A"));
  ASSERT_TRUE(l_pcCoarse && l_pcCoarse->GetCoarse());
  unsigned l_nNet = l_pcCoarse->GetCoarse()->GetNetnumber();
  // Net 1 serves below as the place outside the coarse node, so the inner net must have another
  // number.
  ASSERT_NE(l_nNet, 1u);
  auto l_inner = [&](const wxString& p_sName, unsigned p_nNet) {
    KR_DS_Node* l_pcNode = m_pcGraph->GetNodeclass(wxT("Place"))->NewElement(p_nNet);
    // Stored without the check, because a name with "::" is no identifier and would open the
    // prompt.
    Name(l_pcNode)->SetValueString(p_sName, false);
    return l_pcNode;
  };
  KR_DS_Node* l_pcX = l_inner(wxT("x::A"), l_nNet);
  KR_DS_Node* l_pcY = l_inner(wxT("y::"), l_nNet);
  KR_DS_Node* l_pcZ = l_inner(wxT("z"), l_nNet);
  KR_DS_Node* l_pcW = l_inner(wxT("w::A::A"), l_nNet);
  KR_DS_Node* l_pcOutside = l_inner(wxT("o::A"), 1);
  korvel_test::TakeShownDialogs();
  // In the inner net each "::A" becomes "::B", twice in "w::A::A", and a bare "::" at the end is
  // completed to "y::B". A name without "::" stays, and so does "o::A" in the other net. No dialog
  // may appear, although the new inner names are no identifiers either.
  ASSERT_TRUE(Name(l_pcCoarse)->SetValueString(wxT("B"), true));
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
  EXPECT_EQ(Name(l_pcX)->GetValueString(), wxT("x::B"));
  EXPECT_EQ(Name(l_pcY)->GetValueString(), wxT("y::B"));
  EXPECT_EQ(Name(l_pcZ)->GetValueString(), wxT("z"));
  EXPECT_EQ(Name(l_pcW)->GetValueString(), wxT("w::B::B"));
  EXPECT_EQ(Name(l_pcOutside)->GetValueString(), wxT("o::A"));
}

TEST_F(NameTest, RenamingOtherElementsChangesOnlyTheirName) {
  KR_DS_Node* l_pcT = Node(wxT("Transition"), wxT("t"));
  KR_DS_Node* l_pcU = Node(wxT("Transition"), wxT("u"));
  SetRate(l_pcU, wxT("t*2"));
  // A transition's name is not carried into rates, so "t*2" in the other transition keeps its
  // text.
  ASSERT_TRUE(Name(l_pcT)->SetValueString(wxT("s"), true));
  EXPECT_EQ(Name(l_pcT)->GetValueString(), wxT("s"));
  EXPECT_EQ(Rate(l_pcU), wxT("t*2"));
  // An emptied name propagates as the generated one.
  KR_DS_Node* l_pcK = Node(wxT("Parameter"), wxT("k"));
  SetRate(l_pcU, wxT("k"));
  // The empty name passes the check without a prompt. The rate cannot hold an empty name, so it
  // gets the text that GetValue generates, starting with "_P_".
  ASSERT_TRUE(Name(l_pcK)->SetValueString(wxEmptyString, true));
  EXPECT_EQ(Rate(l_pcU), Name(l_pcK)->GetValue());
  EXPECT_TRUE(Rate(l_pcU).StartsWith(wxT("_P_")));
}
