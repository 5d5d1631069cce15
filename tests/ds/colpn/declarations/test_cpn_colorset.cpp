// Colour sets: cyclic stepping, product and union generation with their limit, tuple elements,
// tuple type checks, the candidates of marking predicates, and the places of colours in
// their sets.
#include <thread>

#include "../CpnFixtures.h"
#include "DialogAnswers.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorOrder.h"

using cpn_test::Declarations;
using cpn_test::Joined;

namespace {

// One row of the stepping table: the colour list in its order, a colour to start from, and the
// neighbour expected on each side. The texts are plain literals, turned into wxString where they
// are used.
struct StepCase {
  std::vector<wxString> colors;
  const char* color;
  const char* successor;
  const char* predecessor;
};

}  // namespace

TEST(CpnColorSet, SuccessorAndPredecessorStepCyclically) {
  // Order here means the place in the list, never the numeric value. With {10, 2} the colour 2
  // stands last, so its successor wraps round to 10, and its predecessor is 10 as well. A single
  // colour is its own neighbour on both sides.
  const StepCase l_acCases[] = {
      {{wxT("a"), wxT("b"), wxT("c")}, "a", "b", "c"},
      {{wxT("a"), wxT("b"), wxT("c")}, "b", "c", "a"},
      {{wxT("a"), wxT("b"), wxT("c")}, "c", "a", "b"},
      {{wxT("x")}, "x", "x", "x"},
      {{wxT("10"), wxT("2")}, "2", "10", "10"},
  };
  for (const StepCase& l_rcCase : l_acCases) {
    SCOPED_TRACE(l_rcCase.color);
    KR_CPN_ColorSet l_cSet;
    l_cSet.m_vColors = l_rcCase.colors;
    EXPECT_EQ(l_cSet.Successor(wxString::FromUTF8(l_rcCase.color)),
              wxString::FromUTF8(l_rcCase.successor));
    EXPECT_EQ(l_cSet.Predecessor(wxString::FromUTF8(l_rcCase.color)),
              wxString::FromUTF8(l_rcCase.predecessor));
  }
}

TEST(CpnColorSet, AColourOutsideTheSetIsReportedInAMessageBox) {
  // Empties the list of boxes left by earlier tests; otherwise the count of exactly one shown box
  // per step below would not hold.
  korvel_test::TakeShownDialogs();
  KR_CPN_ErrorSink::Recorder l_cRecorder;
  for (bool l_bForward : {true, false}) {
    KR_CPN_ColorSet l_cSet;
    l_cSet.m_vColors = {wxT("a"), wxT("b")};
    EXPECT_EQ(l_bForward ? l_cSet.Successor(wxT("q")) : l_cSet.Predecessor(wxT("q")), wxString());
    // Take hands over the reports and leaves the recorder empty, so the second round, for
    // Predecessor, again counts one report and not two.
    const std::vector<KR_CPN_Report> l_vReports = l_cRecorder.Take();
    ASSERT_EQ(l_vReports.size(), 1u);
    EXPECT_EQ(l_vReports[0].m_sText, wxT("qis not found in the colorset."));
    EXPECT_EQ(l_vReports[0].m_sCaption, wxT("Expression checking"));
    EXPECT_TRUE(l_vReports[0].m_bShown);
    const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
    ASSERT_EQ(l_vShown.size(), 1u);
    EXPECT_EQ(l_vShown[0].title, "Expression checking");
  }
  // An empty set has no colour to step from either.
  KR_CPN_ColorSet l_cEmpty;
  EXPECT_EQ(l_cEmpty.Successor(wxT("a")), wxString());
  EXPECT_EQ(l_cRecorder.Take().size(), 1u);
  // Drops whatever the step on the empty set has shown, so that later tests begin with no boxes.
  korvel_test::TakeShownDialogs();
}

// Compound only names the components; the tests call GenerateProduct to fill the colours, and they
// do so for the inner product before the outer one.
TEST(CpnColorSet, ProductsCombineTheirComponentsLastFastestAndNest) {
  Declarations l_cDecl;
  l_cDecl.Basic(wxT("I"), CPN_INTEGER, {wxT("1"), wxT("2")});
  l_cDecl.Basic(wxT("E"), CPN_ENUM, {wxT("a"), wxT("b")});
  l_cDecl.Basic(wxT("X"), CPN_ENUM, {wxT("x")});
  l_cDecl.Basic(wxT("None"), CPN_ENUM, {});
  KR_CPN_ColorSet* l_pcIE = l_cDecl.Compound(wxT("IE"), CPN_PRODUCT, {wxT("I"), wxT("E")});
  ASSERT_TRUE(l_pcIE->GenerateProduct());
  // The last component changes fastest, like the innermost of nested loops: 1 is paired with a and
  // b before 2 is reached.
  EXPECT_EQ(Joined(l_pcIE->m_vColors), "(1,a),(1,b),(2,a),(2,b)");

  KR_CPN_ColorSet* l_pcNested = l_cDecl.Compound(wxT("N"), CPN_PRODUCT, {wxT("IE"), wxT("X")});
  ASSERT_TRUE(l_pcNested->GenerateProduct());
  // The colour of an inner product is put in whole, with its own brackets, so the nested tuple has
  // two elements and not three. The four colours of IE times the single x give the four colours
  // checked next.
  EXPECT_EQ(l_pcNested->m_vColors.front(), wxT("((1,a),x)"));
  EXPECT_EQ(l_pcNested->m_vColors.size(), 4u);

  // The same set twice: two names, one map entry, squared colours.
  KR_CPN_ColorSet* l_pcTwice = l_cDecl.Compound(wxT("EE"), CPN_PRODUCT, {wxT("E"), wxT("E")});
  ASSERT_TRUE(l_pcTwice->GenerateProduct());
  EXPECT_EQ(l_pcTwice->m_mComponents.size(), 1u);
  EXPECT_EQ(Joined(l_pcTwice->m_vColors), "(a,a),(a,b),(b,a),(b,b)");

  // A component without colours makes an empty product, which is no fault.
  KR_CPN_ColorSet* l_pcEmpty = l_cDecl.Compound(wxT("IN"), CPN_PRODUCT, {wxT("I"), wxT("None")});
  EXPECT_TRUE(l_pcEmpty->GenerateProduct());
  EXPECT_TRUE(l_pcEmpty->m_vColors.empty());
}

TEST(CpnColorSet, AProductRefusesOneComponentAndTooManyColours) {
  Declarations l_cDecl;
  std::vector<wxString> l_vThousand, l_vThousandOne;
  // One loop fills both lists: the whole numbers 0 to 999 for the first, the names c0 to c1000 for
  // the second. The one extra name is what carries a product of the two over the limit.
  for (int l_n = 0; l_n < 1001; ++l_n) {
    if (l_n < 1000) l_vThousand.push_back(wxString::Format(wxT("%d"), l_n));
    l_vThousandOne.push_back(wxString::Format(wxT("c%d"), l_n));
  }
  l_cDecl.Basic(wxT("A"), CPN_INTEGER, l_vThousand);
  l_cDecl.Basic(wxT("B"), CPN_ENUM, l_vThousandOne);
  KR_CPN_ErrorSink::Recorder l_cRecorder;

  KR_CPN_ColorSet* l_pcOne = l_cDecl.Compound(wxT("P"), CPN_PRODUCT, {wxT("A")});
  EXPECT_FALSE(l_pcOne->GenerateProduct());
  EXPECT_TRUE(l_pcOne->m_vColors.empty());
  // Taking the report about P here matters for the end of the test, where the recorder must hold
  // the message about AB alone.
  std::vector<KR_CPN_Report> l_vReports = l_cRecorder.Take();
  ASSERT_EQ(l_vReports.size(), 1u);
  EXPECT_EQ(l_vReports[0].m_sText, wxT("The components of P should be greater than 2"));
  EXPECT_EQ(l_vReports[0].m_sCaption, wxT("Colorset definition checking"));

  // 1000 x 1000 fits exactly; 1000 x 1001 is refused before anything is generated.
  KR_CPN_ColorSet* l_pcFits = l_cDecl.Compound(wxT("AA"), CPN_PRODUCT, {wxT("A"), wxT("A")});
  EXPECT_TRUE(l_pcFits->GenerateProduct());
  // The limit is inclusive: 1000 x 1000 is exactly MAX_COLORS and passes, while 1000 x 1001 =
  // 1001000 is refused.
  EXPECT_EQ(l_pcFits->m_vColors.size(), KR_CPN_ColorSet::MAX_COLORS);
  KR_CPN_ColorSet* l_pcLarge = l_cDecl.Compound(wxT("AB"), CPN_PRODUCT, {wxT("A"), wxT("B")});
  EXPECT_FALSE(l_pcLarge->GenerateProduct());
  EXPECT_TRUE(l_pcLarge->m_vColors.empty());
  EXPECT_EQ(cpn_test::Reports(l_cRecorder), "The colorset AB would have more than 1000000 colors.");
  korvel_test::TakeShownDialogs();
}

TEST(CpnColorSet, UnionsListTheirMembersInNameOrderWithRepeats) {
  Declarations l_cDecl;
  l_cDecl.Basic(wxT("B"), CPN_ENUM, {wxT("x"), wxT("y")});
  l_cDecl.Basic(wxT("A"), CPN_INTEGER, {wxT("1"), wxT("2")});
  l_cDecl.Basic(wxT("C"), CPN_INTEGER, {wxT("1"), wxT("7")});
  KR_CPN_ColorSet* l_pcBA = l_cDecl.Compound(wxT("U"), CPN_UNION, {wxT("B"), wxT("A")});
  ASSERT_TRUE(l_pcBA->GenerateUnionValues());
  // The members were given as B, A but the colours of A come first, because the order follows the
  // names and not the declaration.
  EXPECT_EQ(Joined(l_pcBA->m_vColors), "1,2,x,y");
  KR_CPN_ColorSet* l_pcAC = l_cDecl.Compound(wxT("V"), CPN_UNION, {wxT("C"), wxT("A")});
  ASSERT_TRUE(l_pcAC->GenerateUnionValues());
  // The colour 1 belongs to both members and is kept twice: 1,2 from A, then 1,7 from C. Code that
  // uses a union's list must not take its colours to be distinct.
  EXPECT_EQ(Joined(l_pcAC->m_vColors), "1,2,1,7");
  KR_CPN_ColorSet* l_pcNested = l_cDecl.Compound(wxT("W"), CPN_UNION, {wxT("V"), wxT("B")});
  ASSERT_TRUE(l_pcNested->GenerateUnionValues());
  // B sorts before V, and V brings its own list unchanged, repeat included.
  EXPECT_EQ(Joined(l_pcNested->m_vColors), "x,y,1,2,1,7");

  // A union and the kind that its members have in common; CPN_NULL stands for members of different
  // kinds. V joins two integer sets, while U and W each mix integers with an enumeration.
  struct KindCase {
    KR_CPN_ColorSet* set;
    KR_CPN_DATATYPE kind;
  } const l_acKinds[] = {{l_pcAC, CPN_INTEGER}, {l_pcBA, CPN_NULL}, {l_pcNested, CPN_NULL}};
  for (const KindCase& l_rcCase : l_acKinds) {
    SCOPED_TRACE(l_rcCase.set->m_sName.utf8_string());
    EXPECT_EQ(l_rcCase.set->GetUnionDataType(), l_rcCase.kind);
  }
  // Given a colour, the question is which kind the member holding it has, so even a mixed union
  // gives an answer: y comes from B, 2 from A. A colour found in no member gives CPN_UNION, which
  // differs from the CPN_NULL of the call without a colour.
  EXPECT_EQ(l_pcBA->GetUnionDataType(wxT("y")), CPN_ENUM);
  EXPECT_EQ(l_pcBA->GetUnionDataType(wxT("2")), CPN_INTEGER);
  EXPECT_EQ(l_pcBA->GetUnionDataType(wxT("q")), CPN_UNION);
  EXPECT_EQ(l_pcNested->GetUnionDataType(wxT("7")), CPN_INTEGER);
  // Membership reaches through nested unions: C is a member of V, which is a member of W. A set
  // also counts as a component of itself.
  EXPECT_TRUE(l_pcNested->IsUnionComponent(wxT("C")));
  EXPECT_TRUE(l_pcNested->IsUnionComponent(wxT("V")));
  EXPECT_TRUE(l_pcNested->IsUnionComponent(wxT("W")));
  EXPECT_FALSE(l_pcNested->IsUnionComponent(wxT("U")));
  // A union without members has no common kind.
  KR_CPN_ColorSet l_cEmpty;
  l_cEmpty.m_DataType = CPN_UNION;
  EXPECT_EQ(l_cEmpty.GetUnionDataType(), CPN_NULL);
}

TEST(CpnColorSet, TupleElementsAndTupleTypesAreReadAtTheTopLevel) {
  // Positions count from 1, and only commas outside inner brackets separate elements, so ((1,a),b)
  // has two. Zero, negative positions and those past the end give an empty text.
  const struct {
    int position;
    const char* element;
  } l_acElements[] = {{1, "(1,a)"}, {2, "b"}, {3, ""}, {0, ""}, {-1, ""}};
  for (const auto& l_rcCase : l_acElements) {
    SCOPED_TRACE(l_rcCase.position);
    EXPECT_EQ(KR_CPN_ColorSet::GetProductElement(wxT("((1,a),b)"), l_rcCase.position),
              wxString::FromUTF8(l_rcCase.element));
  }

  Declarations l_cDecl;
  l_cDecl.Basic(wxT("E"), CPN_ENUM, {wxT("a")});
  l_cDecl.Basic(wxT("N"), CPN_INTEGER, {wxT("1")});
  KR_CPN_ColorSet* l_pcEN = l_cDecl.Compound(wxT("EN"), CPN_PRODUCT, {wxT("E"), wxT("N")});
  KR_CPN_ColorSet* l_pcOuter = l_cDecl.Compound(wxT("O"), CPN_PRODUCT, {wxT("EN"), wxT("N")});
  // An element of the type text may be the name of the component's set or one of its colours: in
  // (E,1) the 1 is a colour of N, whereas (E,2) fails because N holds only 1. A tuple with more
  // elements than components fails, and nested tuples are checked against the inner product.
  const struct {
    KR_CPN_ColorSet* set;
    const char* type;
    bool fits;
  } l_acTypes[] = {
      {l_pcEN, "(E,1)", true},        {l_pcEN, "(E,N)", true},         {l_pcEN, "(E,2)", false},
      {l_pcEN, "(E,1,1)", false},     {l_pcEN, "(E)", true},           {l_pcEN, "(4,1)", true},
      {l_pcOuter, "((E,1),N)", true}, {l_pcOuter, "((E,E),N)", false},
  };
  for (const auto& l_rcCase : l_acTypes) {
    SCOPED_TRACE(l_rcCase.type);
    EXPECT_EQ(l_rcCase.set->CheckProductSyntax(wxString::FromUTF8(l_rcCase.type), wxT("p")),
              l_rcCase.fits);
  }
  // The set's own name, a direct component and a component of a nested product are all accepted; E
  // is reached only through EN.
  EXPECT_TRUE(l_pcOuter->IsVariableofColorSet(wxT("O")));
  EXPECT_TRUE(l_pcOuter->IsVariableofColorSet(wxT("EN")));
  EXPECT_TRUE(l_pcOuter->IsVariableofColorSet(wxT("E")));
  EXPECT_FALSE(l_pcOuter->IsVariableofColorSet(wxT("X")));
}

TEST(CpnColorSet, MarkingPredicatesNarrowTheBoundSets) {
  Declarations l_cDecl;
  l_cDecl.Basic(wxT("A"), CPN_INTEGER, {wxT("1"), wxT("2")});
  l_cDecl.Basic(wxT("B"), CPN_ENUM, {wxT("x"), wxT("y")});
  KR_CPN_ColorSet* l_pcAB = l_cDecl.Compound(wxT("AB"), CPN_PRODUCT, {wxT("A"), wxT("B")});
  ASSERT_TRUE(l_pcAB->GenerateProduct());
  KR_CPN_ColorSet* l_pcU = l_cDecl.Compound(wxT("U"), CPN_UNION, {wxT("A"), wxT("B")});
  ASSERT_TRUE(l_pcU->GenerateUnionValues());
  // The binding maps the name of a component set to the colour it is fixed to. The two expected
  // lists differ in one respect: candidates are built from the binding as it stands, while colors
  // holds just those that are in the set. With A bound to 5, which A does not contain, (5,x) and
  // (5,y) are built but none is kept. In a union the binding narrows its own member only: B
  // shrinks to y and A stays whole.
  const struct {
    KR_CPN_ColorSet* set;
    std::map<wxString, wxString> binding;
    const char* candidates;
    const char* colors;
  } l_acCases[] = {
      {l_pcAB, {{wxT("A"), wxT("2")}}, "(2,x),(2,y)", "(2,x),(2,y)"},
      {l_pcAB, {}, "(1,x),(1,y),(2,x),(2,y)", "(1,x),(1,y),(2,x),(2,y)"},
      {l_pcAB, {{wxT("A"), wxT("5")}}, "(5,x),(5,y)", ""},
      {l_pcAB, {{wxT("A"), wxT("1")}, {wxT("B"), wxT("y")}}, "(1,y)", "(1,y)"},
      {l_pcU, {{wxT("B"), wxT("y")}}, "1,2,y", "1,2,y"},
  };
  for (const auto& l_rcCase : l_acCases) {
    SCOPED_TRACE(l_rcCase.candidates);
    EXPECT_EQ(Joined(l_rcCase.set->GenerateColorsForMarkingPredicat(l_rcCase.binding)),
              l_rcCase.candidates);
    EXPECT_EQ(Joined(l_rcCase.set->GetColorsForMarkingPredicat(l_rcCase.binding)), l_rcCase.colors);
  }
}

// The place of a colour in its set and its membership, against a search of the list for the
// colour's first place: runs of whole numbers and lists that only look like them.
TEST(CpnColorSet, PlacesAndMembershipAgreeWithASearchOfTheList) {
  // Some lists match a run at both ends and in length without being one: 1,3,3,4 has the first,
  // last and size of 1 to 4, and 9,10,x,12 those of 9 to 12. Looking at the ends alone would give
  // wrong places for them.
  const std::vector<std::vector<const char*>> l_vLists{
      {"1", "2", "3", "4"},       {"0", "1", "2"},        {"7", "8", "9", "10", "11"},
      {"1", "3", "3", "4"},       {"01", "2", "3"},       {"3", "2", "1"},
      {"1", "2", "1", "2"},       {"5"},                  {"a", "b", "a"},
      {"9", "10", "x", "12"}};
  // Colours are compared as texts, so 01, +2 and a 2 after a blank must not be found as 1 or 2
  // merely because they read as numbers. The twenty-digit text does not fit into 64 bits and must
  // come out as absent, not as some wrapped value.
  const std::vector<const char*> l_vAsked{"0", "1", "2", "3", "4", "5", "7", "9", "10", "11", "12",
                                          "01", "+2", " 2", "a", "b", "x", "", "99999999999999999999"};
  for (const auto& l_rvList : l_vLists) {
    KR_CPN_ColorSet l_cSet;
    l_cSet.m_DataType = CPN_INTEGER;
    for (const char* l_pch : l_rvList) l_cSet.m_vColors.push_back(wxString::FromUTF8(l_pch));
    const KR_CPN_ColorOrder l_cOrder(l_cSet.m_vColors);
    for (const char* l_pchAsked : l_vAsked) {
      const wxString l_sAsked = wxString::FromUTF8(l_pchAsked);
      size_t l_nFirst = KR_CPN_ColorOrder::npos;
      // The search runs from the end and keeps overwriting, so the lowest matching index remains.
      // In 1,2,1,2 the colour 2 is met at 3, then at 1, and 1 stays.
      for (size_t l_n = l_rvList.size(); l_n-- > 0;)
        if (l_sAsked == wxString::FromUTF8(l_rvList[l_n])) l_nFirst = l_n;
      SCOPED_TRACE(std::string(l_rvList.front()) + "... of " + std::to_string(l_rvList.size()) + ", asked \"" +
                   l_pchAsked + "\"");
      EXPECT_EQ(l_nFirst, l_cOrder.IndexOf(l_sAsked));
      EXPECT_EQ(l_nFirst != KR_CPN_ColorOrder::npos, l_cSet.IsColor(l_sAsked));
      // Locate fills in the places for the keys already in the map. The starting value 0 is itself
      // a valid place, so a missing colour passes only if Locate overwrites it with npos.
      KR_CPN_ColorOrder::Places l_mPlaces{{l_sAsked, 0}};
      l_cOrder.Locate(l_mPlaces);
      EXPECT_EQ(l_nFirst, l_mPlaces[l_sAsked]);
    }
  }
}

// Readers on several threads at once (the unfolding's workers) find a run's texts written
// once and whole: one list for all, the same as its colours one by one.
TEST(CpnColorSet, ARunsTextsAreWrittenOnceForReadersOnSeveralThreads) {
  KR_CPN_ColorList l_cRun;
  // The arguments are the first number and the count: 5 and 200000 give the colours 5 to 200004.
  l_cRun.AssignRun(5, 200000);
  // The slots exist before any thread starts and each thread writes only its own, so this vector
  // needs no lock; it is read again only after the joins.
  std::vector<const std::vector<wxString>*> l_vpSeen(4, nullptr);
  std::vector<std::thread> l_vThreads;
  for (size_t l_n = 0; l_n < l_vpSeen.size(); ++l_n)
    l_vThreads.emplace_back([&l_cRun, &l_vpSeen, l_n] { l_vpSeen[l_n] = &l_cRun.Texts(); });
  for (std::thread& l_rThread : l_vThreads) l_rThread.join();
  // Addresses are compared, not contents: equal pointers show that the threads were given one and
  // the same list.
  for (const std::vector<wxString>* l_pvSeen : l_vpSeen) EXPECT_EQ(l_vpSeen.front(), l_pvSeen);
  ASSERT_EQ(200000u, l_vpSeen.front()->size());
  for (size_t l_n = 0; l_n < 200000; l_n += 997)
    EXPECT_EQ(wxString(std::to_string(5 + l_n)), (*l_vpSeen.front())[l_n]) << l_n;
  EXPECT_EQ(wxT("200004"), l_vpSeen.front()->back());
  // A change makes plain texts of it, and the size follows them.
  l_cRun.push_back(wxT("x"));
  EXPECT_FALSE(l_cRun.IsRun());
  EXPECT_EQ(200001u, l_cRun.size());
  EXPECT_EQ(wxT("x"), l_cRun.back());
  EXPECT_EQ(200000u, l_cRun.IndexOf(wxT("x")));
  EXPECT_EQ(0u, l_cRun.IndexOf(wxT("5")));
}

// Long lists of texts (tuples, names, repeats) find a colour's first place the same as a search
// of the list does, on several threads at once, and again after every kind of change.
TEST(CpnColorSet, LongListsFindTheFirstPlaceOfAColourAfterEveryChange) {
  std::vector<wxString> l_vTexts;
  // The texts run through c0 to c699 for each second number and stop at (c199,4), the index 2999
  // being 4 x 700 + 199. Hence (c99,4) is in the list at 2899, while (c699,4) is not.
  for (int l_n = 0; l_n < 3000; ++l_n) l_vTexts.push_back(wxString::Format(wxT("(c%d,%d)"), l_n % 700, l_n / 700));
  l_vTexts.push_back(wxT("(c5,0)"));  // held twice: its first place counts
  l_vTexts.push_back(wxT(""));
  // The plain search from the front that serves as the oracle; it works on an ordinary vector kept
  // in step with the list under test.
  auto l_fFirst = [](const std::vector<wxString>& p_vList, const wxString& p_sText) {
    for (size_t l_n = 0; l_n < p_vList.size(); ++l_n)
      if (p_vList[l_n] == p_sText) return l_n;
    return KR_CPN_ColorList::npos;
  };
  // Besides present and absent colours this asks for near misses, such as a tuple without its
  // closing bracket. Two of the absent texts, (c699,5) and (c1,1 without its bracket, are put in
  // later, so the answer for them has to change.
  std::vector<wxString> l_vAsked{wxT("(c0,0)"), wxT("(c5,0)"), wxT("(c699,4)"), wxT("(c699,5)"), wxT(""),
                                 wxT("(c1,1"), wxT("c1,1"), wxT("(c10,2)"), wxT("(c100,2)"), wxT("(c99,4)")};
  // Compares the size, the asked texts and every 37th text of the oracle. A failed ASSERT leaves
  // only this lambda, which therefore must return nothing; the steps after it still run.
  auto l_fAgree = [&](const KR_CPN_ColorList& p_rcList, const std::vector<wxString>& p_vOracle, const char* p_pchStep) {
    SCOPED_TRACE(p_pchStep);
    ASSERT_EQ(p_vOracle.size(), p_rcList.size());
    for (const wxString& l_rsAsked : l_vAsked) {
      EXPECT_EQ(l_fFirst(p_vOracle, l_rsAsked), p_rcList.IndexOf(l_rsAsked)) << l_rsAsked;
      EXPECT_EQ(l_fFirst(p_vOracle, l_rsAsked) != KR_CPN_ColorList::npos, p_rcList.Contains(l_rsAsked)) << l_rsAsked;
    }
    for (size_t l_n = 0; l_n < p_vOracle.size(); l_n += 37)
      EXPECT_EQ(l_fFirst(p_vOracle, p_vOracle[l_n]), p_rcList.IndexOf(p_vOracle[l_n])) << p_vOracle[l_n];
  };
  KR_CPN_ColorList l_cList;
  l_cList = l_vTexts;
  // The first look-ups come from several threads at once.
  std::vector<size_t> l_vFound(4, 0);
  // No look-up may come before this point: the threads are meant to meet a list that has not been
  // searched since its assignment.
  std::vector<std::thread> l_vThreads;
  for (size_t l_n = 0; l_n < l_vFound.size(); ++l_n)
    l_vThreads.emplace_back([&l_cList, &l_vFound, l_n] { l_vFound[l_n] = l_cList.IndexOf(wxT("(c5,0)")); });
  for (std::thread& l_rThread : l_vThreads) l_rThread.join();
  for (size_t l_nFound : l_vFound) EXPECT_EQ(5u, l_nFound);
  l_fAgree(l_cList, l_vTexts, "assigned");
  l_cList.push_back(wxT("(c699,5)"));
  l_vTexts.push_back(wxT("(c699,5)"));
  l_fAgree(l_cList, l_vTexts, "one more");
  // Edit changes a text behind the list's back, with the size unchanged. Afterwards (c0,0) must no
  // longer be found, and the new text must be found at 0.
  l_cList.Edit()[0] = wxT("(c1,1");
  l_vTexts[0] = wxT("(c1,1");
  l_fAgree(l_cList, l_vTexts, "one changed in place");
  KR_CPN_ColorList l_cCopy(l_cList);
  l_fAgree(l_cCopy, l_vTexts, "copied");
  KR_CPN_ColorList l_cMoved(std::move(l_cCopy));
  l_fAgree(l_cMoved, l_vTexts, "moved");
  // Twenty texts remain, so (c5,0) is still at 5, but the empty text and the later tuples must be
  // gone. A place remembered from the longer list would point past the end.
  std::vector<wxString> l_vShort(l_vTexts.begin(), l_vTexts.begin() + 20);
  l_cMoved = l_vShort;
  l_fAgree(l_cMoved, l_vShort, "shortened");
  // The run holds 3 to 42, so 42 is at 39, and no tuple of the former list may still be found.
  l_cMoved.AssignRun(3, 40);
  EXPECT_EQ(KR_CPN_ColorList::npos, l_cMoved.IndexOf(wxT("(c5,0)")));
  EXPECT_EQ(39u, l_cMoved.IndexOf(wxT("42")));
}
