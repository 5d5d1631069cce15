// The net tools' model side: sorting a class, numbering a hand order, the duplicate and merge
// rows with their ordering, and the net check's name and syntax steps.
#include <gtest/gtest.h>

#include <memory>

#include "DialogAnswers.h"
#include "../DsFixtures.h"
#include "LogCapture.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/netclasses/KR_DS_Declarations.h"
#include "kr_ds/netclasses/KR_DS_EventSPN.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/KR_DS_FunctionRegistry.h"
#include "kr_ds/tools/KR_CompareFunction.h"
#include "kr_ds/tools/KR_DS_LogicalNodes.h"
#include "kr_ds/tools/KR_DS_NetCheck.h"
#include "kr_ds/tools/KR_DS_NodeSearch.h"
#include "kr_ds/tools/KR_DS_SortNodes.h"

using namespace ds_test;

namespace {

// The names come in the class's current element order, so comparing the result with a literal list
// checks order and content at once.
std::vector<std::string> NamesOf(KR_DS_Nodeclass* p_pcClass) {
  std::vector<std::string> l_vNames;
  for (KR_DS_Node* l_pcNode : *p_pcClass->GetElements())
    l_vNames.push_back(ValueOf(l_pcNode, wxT("Name")).ToStdString());
  return l_vNames;
}

// The IDs stay strings, so sorting the result orders them as text. That equals numeric order while
// they have one digit, as here.
std::vector<std::string> IdsOf(KR_DS_Nodeclass* p_pcClass) {
  std::vector<std::string> l_vIds;
  for (KR_DS_Node* l_pcNode : *p_pcClass->GetElements())
    l_vIds.push_back(ValueOf(l_pcNode, wxT("ID")).ToStdString());
  return l_vIds;
}

// Places() looks the class up anew at each call, so a test sees the element list as the last sort
// left it.
class NetToolsTest : public NetTest {
 protected:
  KR_DS_Nodeclass* Places() { return m_pcGraph->GetNodeclass(wxT("Place")); }
};

}  // namespace

// The cases run on one net, and each starts from the order the one before it left. The "Colour"
// row therefore expects 4, 3, 2, 1, 0, the result of the descending ID sort just above it; moving
// the rows changes what they must expect.
TEST_F(NetToolsTest, NameAndIdSortsAreStableAndLeaveIdsAlone) {
  // Created in this order, so their IDs ascend with the index.
  std::vector<KR_DS_Node*> l_vNodes;
  for (const char* l_pchName : {"p2", "P10", "P2", "a", "P2"}) {
    l_vNodes.push_back(NewPlace(wxString::FromUTF8(l_pchName)));
    ASSERT_NE(l_vNodes.back(), nullptr);
  }
  // The IDs are taken before the first sort and compared again after each case, which shows that a
  // sort moves elements without renumbering them.
  std::vector<wxString> l_vIds;
  for (KR_DS_Node* l_pcNode : l_vNodes) l_vIds.push_back(ValueOf(l_pcNode, wxT("ID")));
  struct Case {
    const char* m_pchKey;
    bool m_bDescending;
    // The indices point into l_vNodes, not into the class. {0, 3, 2, 4, 1} reads p2, a, P2, P2,
    // P10: the two equal "P2" stay 2 before 4 although the direction is reversed, so a descending
    // sort is not an ascending one read backwards.
    std::vector<int> m_vOrder;  // indices of creation
  };
  const Case l_aCases[] = {
      // Upper case before lower case, "P10" before "P2", equal names keep their order.
      {"Name", false, {1, 2, 4, 3, 0}},
      {"Name", true, {0, 3, 2, 4, 1}},
      {"ID", false, {0, 1, 2, 3, 4}},
      {"ID", true, {4, 3, 2, 1, 0}},
      // Any other key leaves the order as it was.
      {"Colour", false, {4, 3, 2, 1, 0}},
  };
  KR_DS_SortNodes l_cSort(m_pcGraph);
  // The ordering itself: "P10" before "P2", and no key but "Name" and "ID" orders.
  EXPECT_TRUE(CompareNodes<KR_DS_Node>(wxT("Name"), false)(l_vNodes[1], l_vNodes[2]));
  // Descending swaps the answer for the same pair: "P10" no longer goes before "P2".
  EXPECT_FALSE(CompareNodes<KR_DS_Node>(wxT("Name"), true)(l_vNodes[1], l_vNodes[2]));
  // Node 2 was created after node 1 and has the larger ID, so it goes first when IDs descend.
  EXPECT_TRUE(CompareNodes<KR_DS_Node>(wxT("ID"), true)(l_vNodes[2], l_vNodes[1]));
  // False in both directions makes the two nodes equivalent to a sort, and a stable sort then
  // leaves them where they are.
  EXPECT_FALSE(CompareNodes<KR_DS_Node>(wxT("Colour"), false)(l_vNodes[1], l_vNodes[2]));
  EXPECT_FALSE(CompareNodes<KR_DS_Node>(wxT("Colour"), false)(l_vNodes[2], l_vNodes[1]));
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(std::string(l_rCase.m_pchKey) + (l_rCase.m_bDescending ? " descending" : ""));
    // Sort reports success for the unknown key "Colour" too; the unchanged order is the result,
    // not an error.
    EXPECT_TRUE(l_cSort.Sort(wxT("Place"), wxString::FromUTF8(l_rCase.m_pchKey),
                             l_rCase.m_bDescending));
    std::vector<KR_DS_Node*> l_vExpected;
    for (int l_nIndex : l_rCase.m_vOrder) l_vExpected.push_back(l_vNodes[l_nIndex]);
    // Pointers are compared instead of names because two nodes are both called "P2", and a swap of
    // those two would not show in a list of names.
    EXPECT_EQ(std::vector<KR_DS_Node*>(Places()->GetElements()->begin(),
                                       Places()->GetElements()->end()),
              l_vExpected);
    for (size_t i = 0; i < l_vNodes.size(); ++i)
      EXPECT_EQ(ValueOf(l_vNodes[i], wxT("ID")), l_vIds[i]);
  }
}

// Two places share the name "X", so the rows have to be matched by node. The given order X2, A, X1
// becomes the IDs 0, 1, 2 by position in the list.
TEST_F(NetToolsTest, HandOrderNumbersRowsEvenForEqualNames) {
  KR_DS_Node* l_pcA = NewPlace(wxT("A"));
  KR_DS_Node* l_pcX1 = NewPlace(wxT("X"));
  KR_DS_Node* l_pcX2 = NewPlace(wxT("X"));
  ASSERT_TRUE(l_pcA && l_pcX1 && l_pcX2);
  KR_DS_SortNodes l_cSort(m_pcGraph);
  // The third row dragged to the top.
  ASSERT_TRUE(l_cSort.ApplyHandOrder(wxT("Place"), {l_pcX2, l_pcA, l_pcX1}));
  EXPECT_EQ(ValueOf(l_pcX2, wxT("ID")), wxT("0"));
  EXPECT_EQ(ValueOf(l_pcA, wxT("ID")), wxT("1"));
  EXPECT_EQ(ValueOf(l_pcX1, wxT("ID")), wxT("2"));
  // Sorting by "Manual" brings the class into the order of the numbers just given: ascending
  // yields X2, A, X1.
  ASSERT_TRUE(l_cSort.Sort(wxT("Place"), wxT("Manual"), false));
  EXPECT_EQ(Places()->GetElements()->front(), l_pcX2);
  EXPECT_EQ(IdsOf(Places()), (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_EQ(NamesOf(Places()), (std::vector<std::string>{"X", "A", "X"}));
  // The same numbers read from the top: X1 holds 2 and comes first, while the IDs themselves stay
  // as they were.
  ASSERT_TRUE(l_cSort.Sort(wxT("Place"), wxT("Manual"), true));
  EXPECT_EQ(Places()->GetElements()->front(), l_pcX1);
  EXPECT_EQ(IdsOf(Places()), (std::vector<std::string>{"2", "1", "0"}));
  // A new place draws past the numbers given.
  KR_DS_Node* l_pcNew = NewPlace(wxT("new"));
  // The highest number given by hand was 2, so the next free one is 3. A repeated number here
  // would leave two places with the same ID.
  EXPECT_EQ(ValueOf(l_pcNew, wxT("ID")), wxT("3"));
  // Rows that miss an element still give every element its own number.
  ASSERT_TRUE(l_cSort.ApplyHandOrder(wxT("Place"), {l_pcA}));
  // Four places exist and one row was passed. Which of the other three gets which number is left
  // open, so the test sorts the IDs and asks for exactly 0 to 3 without a gap or repeat.
  std::vector<std::string> l_vIds = IdsOf(Places());
  std::sort(l_vIds.begin(), l_vIds.end());
  EXPECT_EQ(l_vIds, (std::vector<std::string>{"0", "1", "2", "3"}));
  // The row that was passed keeps its claim to the first number, even though the other elements
  // had to be filled in behind it.
  EXPECT_EQ(ValueOf(l_pcA, wxT("ID")), wxT("0"));
}

TEST_F(NetToolsTest, SortOffersNamedClassesWithIdsAndFailsWithoutGraph) {
  KR_DS_SortNodes l_cSort(m_pcGraph);
  EXPECT_EQ(l_cSort.GetClasses(),
            (std::vector<wxString>{wxT("Place"), wxT("Transition"), wxT("Immediate Transition")}));
  // An unknown class is a failure even with an empty row list, so having nothing to number does
  // not count as success.
  EXPECT_FALSE(l_cSort.ApplyHandOrder(wxT("Nothing"), {}));
  // Without a graph the sorter can still be constructed. Sorting then returns false with an error
  // text naming m_pcGraph, and the class list is empty.
  KR_DS_SortNodes l_cNone(nullptr);
  EXPECT_FALSE(l_cNone.Sort(wxT("Place"), wxT("Name"), false));
  EXPECT_TRUE(l_cNone.GetLastError().Contains(wxT("m_pcGraph")));
  EXPECT_TRUE(l_cNone.GetClasses().empty());
}

// A negative result puts A first, a positive one B, and 0 means equal. The test compares the exact
// values -1, 1 and 0, not just the sign.
TEST(CompareFunction, OrdersByCountOrByName) {
  struct Case {
    // The count is 64 bits wide so that a row can hold 2^32 + 1. Its low 32 bits are 1, which is
    // less than 2, so A is taken as the smaller count and goes second, giving 1.
    int64_t m_nCountA;
    const char* m_pchA;
    int64_t m_nCountB;
    const char* m_pchB;
    // Column 1 ranks by count and falls back to the name; column 0 ranks by name and falls back to
    // the count. In both, the larger count goes first.
    int m_nColumn;
    int m_nExpected;
  };
  const Case l_aCases[] = {
      {3, "b", 1, "a", 1, -1},   // more arcs first
      {1, "a", 3, "b", 1, 1},
      {2, "a", 2, "b", 1, -1},   // equal counts: by name
      {2, "B", 2, "a", 1, -1},   // upper case before lower case
      {2, "a", 2, "a", 1, 0},
      {1, "a", 3, "b", 0, -1},   // names first in column 0
      {1, "a", 3, "a", 0, 1},    // equal names: larger count first
      {3, "a", 3, "a", 0, 0},
      // Counts compare as signed 32-bit numbers: 2^32 + 1 counts as 1.
      {(int64_t(1) << 32) + 1, "a", 2, "a", 1, 1},
  };
  for (const Case& l_rCase : l_aCases) {
    // The rows carry a null graphic, so the expected results rest on the count and the name alone.
    KR_LogicalNodeRow l_cA{nullptr, l_rCase.m_nCountA, wxString::FromUTF8(l_rCase.m_pchA)};
    KR_LogicalNodeRow l_cB{nullptr, l_rCase.m_nCountB, wxString::FromUTF8(l_rCase.m_pchB)};
    SCOPED_TRACE(::testing::Message() << l_rCase.m_nCountA << l_rCase.m_pchA << " vs "
                                      << l_rCase.m_nCountB << l_rCase.m_pchB << " column "
                                      << l_rCase.m_nColumn);
    EXPECT_EQ(KR_CompareFunction(&l_cA, &l_cB, l_rCase.m_nColumn), l_rCase.m_nExpected);
  }
}

namespace {

// The level and the whole text must match, including the leading blank and the trailing line break
// that many of the messages carry. A changed space in a message makes this return false.
bool HasLine(korvel_test::LogCapture& p_rLog, wxLogLevel p_nLevel, const std::string& p_sText) {
  for (const korvel_test::LoggedLine& l_rLine : p_rLog.Lines())
    if (l_rLine.level == p_nLevel && l_rLine.text == p_sText) return true;
  return false;
}

// Counts by level whatever the text, so a surplus warning is noticed even when the expected line
// is present as well.
int CountLevel(korvel_test::LogCapture& p_rLog, wxLogLevel p_nLevel) {
  int l_nCount = 0;
  for (const korvel_test::LoggedLine& l_rLine : p_rLog.Lines())
    if (l_rLine.level == p_nLevel) ++l_nCount;
  return l_nCount;
}

}  // namespace

namespace {

// Records what the check hands to the parser; texts containing "bad" do not parse.
class RecordingParser : public KR_DS_RateTextParser {
 public:
  // All three overrides append to one list, so a test can check how name settings and parses
  // interleave, not just that they took place.
  void SetParameterNames(const std::vector<wxString>& p_vNames) override {
    m_vCalls.push_back("parameters " + Join(p_vNames));
  }
  void SetPlaceNames(const std::vector<wxString>& p_vNames) override {
    m_vCalls.push_back("places " + Join(p_vNames));
  }
  bool Parse(const wxString& p_sText) override {
    m_vCalls.push_back("parse " + p_sText.ToStdString());
    // Refusing by a marker word lets a test choose the outcome per text without depending on a
    // real grammar. "bad(" is refused, "MassAction(1)" passes.
    return !p_sText.Contains(wxT("bad"));
  }
  std::vector<std::string> m_vCalls;

 private:
  // An empty list becomes "[]", so a call with no names still leaves a visible entry in the
  // record.
  static std::string Join(const std::vector<wxString>& p_vNames) {
    std::string l_sText = "[";
    for (size_t i = 0; i < p_vNames.size(); ++i)
      l_sText += (i ? ", " : "") + p_vNames[i].ToStdString();
    return l_sText + "]";
  }
};

// Nodes made by the helpers get their first drawing in net 1. The helpers return null when an
// element could not be made, and the tests assert on that before they use it.
class SpnNet : public ::testing::Test {
 protected:
  // Dialogs recorded earlier are taken away first, so a later look at them concerns this net.
  // Tests with several cases call SetUp again to start from an empty graph, which also restarts
  // the IDs at 0.
  void SetUp() override {
    korvel_test::TakeShownDialogs();
    m_pcGraph = std::make_unique<KR_DS_Graph>(&m_cNetclass);
  }
  // The class name must exist in the net class, because the lookup result is used without a check.
  // The name is set directly on the attribute, so empty and repeated names can be created on
  // purpose.
  KR_DS_Node* New(const wxString& p_sClass, const wxString& p_sName) {
    KR_DS_Node* l_pcNode = m_pcGraph->GetNodeclass(p_sClass)->NewElement(1);
    if (l_pcNode) l_pcNode->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
    return l_pcNode;
  }
  static KR_Graphic* First(KR_DS_Node* p_pcNode, unsigned p_nNet) {
    return p_pcNode->GetGraphicInSubnet(p_nNet);
  }
  KR_DS_Metadata* NewConstant(const wxString& p_sName) {
    KR_DS_Metadata* l_pcConstant =
        m_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT)->NewElement(1);
    if (l_pcConstant) l_pcConstant->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
    return l_pcConstant;
  }
  // A failed ASSERT leaves just this helper, not the calling test, which goes on with the arc
  // missing. The edge is made with null graphics and joined to the nodes themselves, which is
  // enough where no drawing matters.
  void Connect(const wxString& p_sClass, KR_DS_Node* p_pcSrc, KR_DS_Node* p_pcTrg) {
    KR_DS_Edge* l_pcEdge = m_pcGraph->GetEdgeclass(p_sClass)->NewElement(1, nullptr, nullptr);
    ASSERT_TRUE(l_pcEdge && l_pcEdge->SetNodes(p_pcSrc, p_pcTrg));
  }
  // Unlike Connect, this ties the edge to two particular drawings. Tests that count arc ends per
  // drawing need that, since a node can be drawn more than once in a net.
  KR_DS_Edge* Arc(KR_Graphic* p_pcFrom, KR_Graphic* p_pcTo) {
    return m_pcGraph->GetEdgeclass(wxT("Edge"))->NewElement(1, p_pcFrom, p_pcTo);
  }
  KR_DS_Nodeclass* Places() { return m_pcGraph->GetNodeclass(wxT("Place")); }
  // Cells are written to row 0 from column 1 on, because column 0 holds the name of the set. Three
  // cells for a periodic list thus land in columns 1, 2 and 3.
  static void SetRow(KR_DS_Node* p_pcNode, const wxChar* p_pchList,
                     std::vector<const wxChar*> p_vCells) {
    // The cast yields null both for a missing attribute and for one of another type, so a misspelt
    // list name ends here and not in a null access.
    auto* l_pcList = dynamic_cast<KR_DS_ColListAttribute*>(p_pcNode->GetAttribute(p_pchList));
    ASSERT_NE(l_pcList, nullptr);
    for (unsigned l_nCell = 0; l_nCell < p_vCells.size(); ++l_nCell)
      ASSERT_TRUE(l_pcList->SetCell(0, l_nCell + 1, p_vCells[l_nCell]));
  }

  // The graph is built with the address of this member. Declared before the graph, it is destroyed
  // after it; the other order would leave the graph with a dangling pointer during its
  // destruction.
  KR_DS_EventSPN m_cNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
};

}  // namespace

TEST_F(SpnNet, ParserGetsEachTransitionsTextsAndPrePlaces) {
  KR_DS_Node* l_pcP1 = New(wxT("Place"), wxT("P1"));
  KR_DS_Node* l_pcP2 = New(wxT("Place"), wxT("P2"));
  KR_DS_Node* l_pcT = New(KR_DS_STOCHASTIC_TRANS, wxT("t"));
  KR_DS_Node* l_pcI = New(KR_DS_IMMEDIATE_TRANS, wxT("i"));
  KR_DS_Node* l_pcD = New(KR_DS_DETERMINISTIC_TRANS, wxT("d"));
  KR_DS_Node* l_pcS = New(KR_DS_SCHEDULED_TRANS, wxT("s"));
  ASSERT_TRUE(l_pcP1 && l_pcP2 && l_pcT && l_pcI && l_pcD && l_pcS);
  ASSERT_TRUE(NewConstant(wxT("k")) && NewConstant(wxT("j")));
  // P1 reaches t by an ordinary edge and by a read edge, yet the expected place list names it
  // once.
  Connect(wxT("Edge"), l_pcP1, l_pcT);
  Connect(wxT("Edge"), l_pcP2, l_pcT);
  Connect(wxT("Read Edge"), l_pcP1, l_pcT);
  SetRow(l_pcT, wxT("FunctionList"), {wxT("MassAction(k)")});
  SetRow(l_pcI, wxT("FunctionList"), {wxT("2")});
  SetRow(l_pcD, wxT("DelayList"), {wxT("j")});
  // The three cells are joined with commas into one call,
  // FixedTimedFiring_Periodic(_SimStart,5,_SimEnd). Immediate and deterministic texts are wrapped
  // likewise, while the stochastic text is passed on as written.
  SetRow(l_pcS, wxT("PeriodicList"), {wxT("_SimStart"), wxT("5"), wxT("_SimEnd")});

  RecordingParser l_cParser;
  EXPECT_TRUE(KR_DS_NetCheck(m_pcGraph.get()).CheckSPN(l_cParser));
  // The constants are handed over once at the start, in order of creation. The places are set
  // again before each parse, and as an empty list for the transitions without pre-places, so that
  // P1 and P2 from t do not stay known to the next text.
  const std::vector<std::string> l_vExpected = {
      "parameters [k, j]",
      "places [P1, P2]",
      "parse MassAction(k)",
      "places []",
      "parse ImmediateFiring(2)",
      "places []",
      "parse TimedFiring(j)",
      "places []",
      "parse FixedTimedFiring_Periodic(_SimStart,5,_SimEnd)",
  };
  EXPECT_EQ(l_cParser.m_vCalls, l_vExpected);
}

// The summary follows the integrity and syntax steps; names missing or repeated, which keep the
// simulation and the exports from running, replace "No errors found" by a verdict that says so.
TEST_F(SpnNet, SummaryFollowsIntegrityAndSyntaxAndSaysWhatTheNamesLack) {
  // The transition is called "t" so that a case can make the names clash by naming the place "t"
  // too.
  KR_DS_Node* l_pcT = New(KR_DS_STOCHASTIC_TRANS, wxT("t"));
  KR_DS_Node* l_pcP = New(wxT("Place"), wxT("p"));
  ASSERT_TRUE(l_pcT && l_pcP);
  KR_DS_NetCheck l_cCheck(m_pcGraph.get());
  EXPECT_TRUE(l_cCheck.CanSqueeze());
  EXPECT_TRUE(l_cCheck.CanCheckSyntax());
  struct Case {
    bool m_bSyntax;
    // Goes into m_bDuplicates. With it off, the last case leaves the place unnamed and still
    // expects the verdict without errors.
    bool m_bNames;  // the name step ticked
    const wxChar* m_pchRate;
    const wxChar* m_pchPlace;
    wxLogLevel m_nLevel;
    const char* m_pchSummary;
  };
  const char* const kNamesLack =
      " Names missing or repeated: %s. The simulation and the exports need a name of its own for each node; see "
      "the warnings above. \n";
  const auto l_fLack = [kNamesLack](const char* p_pchFound) {
    return std::string(wxString::Format(kNamesLack, p_pchFound).utf8_string());
  };
  // These strings must outlive the table below, which keeps just their c_str() pointers. Building
  // them inside the table's initialiser would leave the pointers dangling.
  const std::string l_sShared = l_fLack("1 name is given to more than one");
  const std::string l_sUnnamed = l_fLack("1 node has no name");
  const Case l_aCases[] = {
      {false, true, wxT("bad("), wxT("p"), wxLOG_Message, " No errors found. \n"},  // the bad text is not read
      {true, true, wxT("MassAction(1)"), wxT("p"), wxLOG_Message, " No errors found. \n"},
      {true, true, wxT("bad("), wxT("p"), wxLOG_Error, " Errors found. \n"},
      {true, true, wxT("MassAction(1)"), wxT("t"), wxLOG_Warning, l_sShared.c_str()},
      {true, true, wxT("MassAction(1)"), wxT(""), wxLOG_Warning, l_sUnnamed.c_str()},
      {true, false, wxT("MassAction(1)"), wxT(""), wxLOG_Message, " No errors found. \n"},
  };
  // One net serves all cases, so each case writes both the rate and the place name; otherwise a
  // bad text or a clash would carry over into the next one.
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(wxString(l_rCase.m_pchRate).ToStdString() + " place " + wxString(l_rCase.m_pchPlace).ToStdString());
    SetRow(l_pcT, wxT("FunctionList"), {l_rCase.m_pchRate});
    ASSERT_TRUE(l_pcP->GetAttribute(wxT("Name"))->SetValueString(l_rCase.m_pchPlace, false));
    KR_DS_NetCheck::Options l_cOptions;
    l_cOptions.m_bSyntax = l_rCase.m_bSyntax;
    l_cOptions.m_bDuplicates = l_rCase.m_bNames;
    RecordingParser l_cParser;
    // The capture starts after the net has been changed and ends with the iteration, so the lines
    // looked at come from this one check.
    korvel_test::LogCapture l_cLog;
    // Check returns true even for the case whose syntax step fails. The outcome is told by the
    // summary line and its level, not by the return value.
    EXPECT_TRUE(l_cCheck.Check(l_cOptions, &l_cParser));
    korvel_test::TakeShownDialogs();
    EXPECT_TRUE(HasLine(l_cLog, wxLOG_Message, " The check results for this net are as follows: \n"));
    EXPECT_TRUE(HasLine(l_cLog, wxLOG_Message, " The net has been squeezed.\n"));
    EXPECT_TRUE(HasLine(l_cLog, l_rCase.m_nLevel, l_rCase.m_pchSummary));
    // The verdict is one: no "No errors found" after names that cannot serve.
    EXPECT_EQ(l_rCase.m_nLevel == wxLOG_Message, l_cLog.Contains("No errors found"));
    // The capital E matters: it separates "Errors found. " from the "errors found" inside "No
    // errors found. ".
    EXPECT_EQ(l_rCase.m_nLevel == wxLOG_Error, l_cLog.Contains("Errors found. "));
  }
}

// Nodes and constants share one set of names in this check. The place is created first, and the
// warning names the constant's class as the one that repeats.
TEST_F(SpnNet, AConstantNamedLikeAPlaceIsNotUnique) {
  ASSERT_TRUE(New(wxT("Place"), wxT("k")) && NewConstant(wxT("k")));
  korvel_test::LogCapture l_cLog;
  EXPECT_FALSE(KR_DS_NetCheck(m_pcGraph.get()).CheckDuplicateNodes());
  EXPECT_TRUE(HasLine(l_cLog, wxLOG_Warning, "Constants k is not unique!"));
}

TEST_F(SpnNet, NetFunctionsAreExpandedBeforeTheSimulatorsParserReadsThem) {
  KR_DS_Node* l_pcP = New(wxT("Place"), wxT("P1"));
  KR_DS_Node* l_pcT = New(KR_DS_STOCHASTIC_TRANS, wxT("t"));
  ASSERT_TRUE(l_pcP && l_pcT);
  // The arc makes P1 a pre-place of t, and the check hands the parser a transition's pre-places as
  // its known places.
  Connect(wxT("Edge"), l_pcP, l_pcT);
  KR_DS_Metadata* l_pcFunction = m_pcGraph->GetMetadataclass(KR_DS_META_FUNCTION)->NewElement(1);
  ASSERT_NE(l_pcFunction, nullptr);
  l_pcFunction->GetAttribute(wxT("Name"))->SetValueString(wxT("twice"), false);
  l_pcFunction->GetAttribute(wxT("Parameter"))->SetValueString(wxT("x"), false);
  l_pcFunction->GetAttribute(wxT("Body"))->SetValueString(wxT("2*x"), false);
  // The function's name, parameter and body were written straight into its attributes, so the
  // registry is told to drop what it holds before the check uses it.
  m_pcGraph->GetFunctionRegistry()->invalidate();
  std::unique_ptr<KR_DS_RateTextParser> l_pcParser = KR_DS_RateTextParser::CreateSimulatorParser();
  KR_DS_NetCheck l_cCheck(m_pcGraph.get());
  // With x replaced by P1 the body 2*x amounts to twice the marking, which the simulator's parser
  // can read. The second text differs by the missing closing bracket alone and has to fail.
  SetRow(l_pcT, wxT("FunctionList"), {wxT("twice(P1)")});
  EXPECT_TRUE(l_cCheck.CheckSPN(*l_pcParser));
  SetRow(l_pcT, wxT("FunctionList"), {wxT("twice(P1")});
  EXPECT_FALSE(l_cCheck.CheckSPN(*l_pcParser));
}

TEST_F(SpnNet, TheSimulatorsParserKnowsTheNetsLookupTables) {
  KR_DS_Node* l_pcP = New(wxT("Place"), wxT("P1"));
  KR_DS_Node* l_pcT = New(KR_DS_STOCHASTIC_TRANS, wxT("t"));
  KR_DS_Node* l_pcTable = New(wxT("LookupTable"), wxT("speed"));
  ASSERT_TRUE(l_pcP && l_pcT && l_pcTable);
  Connect(wxT("Edge"), l_pcP, l_pcT);
  // The parser is created without being given the net, so it is the check that has to tell it
  // about the table "speed".
  std::unique_ptr<KR_DS_RateTextParser> l_pcParser = KR_DS_RateTextParser::CreateSimulatorParser();
  KR_DS_NetCheck l_cCheck(m_pcGraph.get());
  // The accepted texts show that the argument may be a place or an expression such as P1+1. The
  // refused ones differ in the number of arguments or in the table's name.
  struct Case {
    const wxChar* m_pchRate;
    bool m_bValid;
  } l_aCases[] = {
      {wxT("speed(P1)"), true},
      {wxT("2*speed(P1+1)"), true},
      {wxT("speed(P1, 2)"), false},  // one argument only
      {wxT("slow(P1)"), false},      // no such table
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(wxString(l_rCase.m_pchRate).ToStdString());
    SetRow(l_pcT, wxT("FunctionList"), {l_rCase.m_pchRate});
    EXPECT_EQ(l_cCheck.CheckSPN(*l_pcParser), l_rCase.m_bValid);
  }
}

TEST_F(SpnNet, DuplicateRowsCountArcEndsPerDrawingOfTheViewsNet) {
  KR_DS_Node* l_pcHub = New(wxT("Place"), wxT("hub"));
  KR_DS_Node* l_pcLone = New(wxT("Place"), wxT("lone"));
  KR_DS_Node* l_pcT1 = New(wxT("Transition"), wxT("t1"));
  KR_DS_Node* l_pcT2 = New(wxT("Transition"), wxT("t2"));
  KR_DS_Node* l_pcT3 = New(wxT("Transition"), wxT("t3"));
  KR_DS_Node* l_pcT4 = New(wxT("Transition"), wxT("t4"));
  ASSERT_TRUE(l_pcHub && l_pcLone && l_pcT1 && l_pcT2 && l_pcT3 && l_pcT4);
  // The hub is drawn twice in net 1. Keeping both drawings apart lets the test attach three arc
  // ends to one and a single end to the other, whichever direction the arc runs.
  KR_Graphic* l_pcFirst = First(l_pcHub, 1);
  KR_Graphic* l_pcSecond = l_pcHub->NewGraphicInSubnet(1);
  ASSERT_NE(l_pcSecond, nullptr);
  // Three arc ends at the first drawing, one at the second, one at the lone place.
  ASSERT_NE(Arc(l_pcFirst, First(l_pcT1, 1)), nullptr);
  ASSERT_NE(Arc(First(l_pcT2, 1), l_pcFirst), nullptr);
  ASSERT_NE(Arc(l_pcFirst, First(l_pcT3, 1)), nullptr);
  ASSERT_NE(Arc(First(l_pcT4, 1), l_pcSecond), nullptr);
  ASSERT_NE(Arc(First(l_pcLone, 1), First(l_pcT2, 1)), nullptr);

  KR_DS_LogicalNodes l_cNodes(m_pcGraph.get(), 1);
  EXPECT_EQ(l_cNodes.GetClasses(),
            (std::vector<wxString>{wxT("Place"), wxT("Transition"), wxT("Immediate Transition"),
                                   wxT("Deterministic Transition"), wxT("Scheduled Transition")}));
  EXPECT_EQ(l_cNodes.CountEdges(), 5u);
  // The second argument is the smallest count to report. With 2, the drawing with three ends
  // remains, and the hub's other drawing and the lone place, with one end each, drop out.
  KR_LogicalNodeRows l_vRows = l_cNodes.DuplicateRows(wxT("Place"), 2);
  ASSERT_EQ(l_vRows.size(), 1u);
  EXPECT_EQ(l_vRows[0]->m_pcGraphic, l_pcFirst);
  EXPECT_EQ(l_vRows[0]->m_nCount, 3);
  EXPECT_EQ(l_vRows[0]->m_sName, wxT("hub"));

  // With 0 nothing is filtered: three rows with the counts 3, 1 and 1. The two equal ones are
  // ordered by name, "hub" before "lone".
  l_vRows = l_cNodes.DuplicateRows(wxT("Place"), 0);
  ASSERT_EQ(l_vRows.size(), 3u);
  EXPECT_EQ(l_vRows[0]->m_nCount, 3);
  // Equal counts by name.
  EXPECT_EQ(l_vRows[1]->m_pcGraphic, l_pcSecond);
  EXPECT_EQ(l_vRows[2]->m_sName, wxT("lone"));
  // A heading, a line of column titles, then one line per row in the order given. The hub appears
  // twice because a row stands for a drawing, not for a node.
  EXPECT_EQ(KR_DS_LogicalNodes::DescribeRows(wxT("Place"), l_vRows),
            wxT("Number of arcs connected with Place:\nPlace,arcs\nhub,3\nhub,1\nlone,1\n"));
  // Sorting by column 0 goes by name first, and the two "hub" rows then fall back to the larger
  // count. The order comes out the same as before.
  KR_DS_LogicalNodes::SortRows(&l_vRows, 0);
  EXPECT_EQ(l_vRows[0]->m_nCount, 3);
  EXPECT_EQ(l_vRows[1]->m_pcGraphic, l_pcSecond);

  // Another net's view sees none of these drawings.
  EXPECT_TRUE(KR_DS_LogicalNodes(m_pcGraph.get(), 2).DuplicateRows(wxT("Place"), 0).empty());
  // An unknown class gives an empty list here, not an error.
  EXPECT_TRUE(l_cNodes.DuplicateRows(wxT("Nothing"), 0).empty());
}

TEST_F(SpnNet, MergeRowsCountOnlyTheViewsNet) {
  KR_DS_Node* l_pcMany = New(wxT("Place"), wxT("many"));
  KR_DS_Node* l_pcOne = New(wxT("Place"), wxT("one"));
  ASSERT_TRUE(l_pcMany && l_pcOne);
  // With the drawing made by New this is the second one in net 1. Two more follow in net 2, so a
  // count over all nets would give 4 where 2 is expected.
  ASSERT_NE(l_pcMany->NewGraphicInSubnet(1), nullptr);
  ASSERT_NE(l_pcMany->NewGraphicInSubnet(2), nullptr);
  ASSERT_NE(l_pcMany->NewGraphicInSubnet(2), nullptr);
  // The limit is inclusive: the place with exactly 2 drawings is listed and the one with a single
  // drawing is not.
  KR_LogicalNodeRows l_vRows = KR_DS_LogicalNodes(m_pcGraph.get(), 1).MergeRows(wxT("Place"), 2);
  ASSERT_EQ(l_vRows.size(), 1u);
  EXPECT_EQ(l_vRows[0]->m_nCount, 2);
  EXPECT_EQ(l_vRows[0]->m_pcGraphic, First(l_pcMany, 1));
  l_vRows = KR_DS_LogicalNodes(m_pcGraph.get(), 1).MergeRows(wxT("Place"), 0);
  ASSERT_EQ(l_vRows.size(), 2u);
  EXPECT_EQ(l_vRows[1]->m_sName, wxT("one"));
  EXPECT_EQ(l_vRows[1]->m_nCount, 1);
}

TEST_F(SpnNet, NameCheckWarnsPerRepeatAndPerMissingName) {
  struct Case {
    std::vector<const char*> m_vNames;
    // The first bearer of a name is not warned about: three places called P1 give two warnings. A
    // missing name gives one warning as well but does not make the result false.
    int m_nWarnings;
    bool m_bUnique;
    const char* m_pchWarning;
  };
  const Case l_aCases[] = {
      {{"P1", "P2"}, 0, true, ""},
      {{"P1", "P1"}, 1, false, "Place P1 is not unique!"},
      {{"P1", "P1", "P1"}, 2, false, "Place P1 is not unique!"},
      {{"P1", ""}, 1, true, "Place with ID=1 has no name!"},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(::testing::Message() << l_rCase.m_vNames.size() << " places, "
                                      << l_rCase.m_nWarnings << " warnings");
    // The fresh graph numbers its places from 0 again, which is why the unnamed second place can
    // be expected as ID=1.
    SetUp();
    for (const char* l_pchName : l_rCase.m_vNames)
      ASSERT_NE(New(wxT("Place"), wxString::FromUTF8(l_pchName)), nullptr);
    // Drops dialogs shown while the net was being built, so that one found after the check must
    // come from the check.
    korvel_test::TakeShownDialogs();
    korvel_test::LogCapture l_cLog;
    EXPECT_EQ(KR_DS_NetCheck(m_pcGraph.get()).CheckDuplicateNodes(), l_rCase.m_bUnique);
    EXPECT_EQ(CountLevel(l_cLog, wxLOG_Warning), l_rCase.m_nWarnings);
    if (l_rCase.m_nWarnings > 0) {
      EXPECT_TRUE(HasLine(l_cLog, wxLOG_Warning, l_rCase.m_pchWarning));
    }
    if (l_rCase.m_bUnique) {
      EXPECT_TRUE(HasLine(l_cLog, wxLOG_Message, " All Nodes have unique names.\n"));
    } else {
      EXPECT_TRUE(HasLine(l_cLog, wxLOG_Error,
                          " Not all Nodes have unique names!\n\nSee log (Alt+3) for more "
                          "details!\n"));
      // The name transformer was offered (and left the names as they were).
      EXPECT_FALSE(korvel_test::TakeShownDialogs().empty());
    }
  }
}


// What the simulators and the net texts are told of names that cannot serve: each unnamed
// element by its class and ID, each repeated name once with the classes of its bearers (a
// constant's too), at most ten of a kind listed.
TEST_F(SpnNet, NameFaultsListTheUnnamedAndTheRepeatedWithTheirClasses) {
  struct Case {
    std::vector<const char*> m_vPlaces;
    std::vector<const char*> m_vTransitions;
    std::vector<const char*> m_vConstants;
    // Holds just the beginning of each expected text. The ID is appended during the run, once the
    // elements exist.
    std::vector<std::string> m_vUnnamed;
    std::vector<std::string> m_vRepeated;
  };
  // In the third case "k" is borne by two places and a constant and is listed once with all three
  // bearers, a class appearing as often as it bears the name. "P2" is shared across two classes
  // and follows it.
  const Case l_aCases[] = {
      {{"P1", "P2"}, {"t"}, {"k"}, {}, {}},
      {{"", "P2"}, {""}, {}, {"Place with ID=", "Transition with ID="}, {}},
      {{"k", "P2", "k"}, {"P2"}, {"k"}, {}, {"k (Place, Place, Constants)", "P2 (Place, Transition)"}},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(::testing::PrintToString(l_rCase.m_vPlaces));
    SetUp();
    // The unnamed elements are known by their IDs.
    std::vector<std::string> l_vIds;
    // Places are created before transitions and their IDs collected in that order, which is also
    // the order in which the unnamed elements are expected.
    for (const char* l_pchName : l_rCase.m_vPlaces) {
      KR_DS_Node* l_pcPlace = New(wxT("Place"), wxString::FromUTF8(l_pchName));
      ASSERT_NE(l_pcPlace, nullptr);
      if (!*l_pchName) l_vIds.push_back(l_pcPlace->GetAttribute(wxT("ID"))->GetValueString().utf8_string());
    }
    for (const char* l_pchName : l_rCase.m_vTransitions) {
      KR_DS_Node* l_pcTransition = New(wxT("Transition"), wxString::FromUTF8(l_pchName));
      ASSERT_NE(l_pcTransition, nullptr);
      if (!*l_pchName) l_vIds.push_back(l_pcTransition->GetAttribute(wxT("ID"))->GetValueString().utf8_string());
    }
    for (const char* l_pchName : l_rCase.m_vConstants) ASSERT_NE(NewConstant(wxString::FromUTF8(l_pchName)), nullptr);
    korvel_test::LogCapture l_cLog;
    const KR_DS_NameFaults l_cFaults = KR_DS_NetCheck::FindNameFaults(m_pcGraph.get());
    // Finding the faults writes nothing to the log, in contrast to CheckDuplicateNodes, which
    // reports its findings there.
    EXPECT_TRUE(l_cLog.Lines().empty());
    std::vector<std::string> l_vUnnamed, l_vRepeated;
    for (const wxString& l_s : l_cFaults.m_vUnnamed) l_vUnnamed.push_back(l_s.utf8_string());
    for (const wxString& l_s : l_cFaults.m_vRepeated) l_vRepeated.push_back(l_s.utf8_string());
    std::vector<std::string> l_vExpected = l_rCase.m_vUnnamed;
    // Both bounds are tested so that a table row with more texts than unnamed elements ends in a
    // failed comparison and not in a read past the end.
    for (size_t l_n = 0; l_n < l_vExpected.size() && l_n < l_vIds.size(); ++l_n) l_vExpected[l_n] += l_vIds[l_n];
    EXPECT_EQ(l_vExpected, l_vUnnamed);
    EXPECT_EQ(l_rCase.m_vRepeated, l_vRepeated);
    // Describe gives an empty text exactly when both lists are empty, so a caller can use it as
    // the test for faults; the sentence passed in does not appear on its own.
    EXPECT_EQ(l_rCase.m_vUnnamed.empty() && l_rCase.m_vRepeated.empty(), l_cFaults.Describe(wxT("No.")).empty());
  }
  SetUp();
  // Twelve unnamed places exceed the limit of ten: the IDs 0 to 9 are listed and the rest is
  // summed up as "2 more".
  for (int l_n = 0; l_n < 12; ++l_n) ASSERT_NE(New(wxT("Place"), wxEmptyString), nullptr);
  EXPECT_EQ(KR_DS_NetCheck::FindNameFaults(m_pcGraph.get()).Describe(wxT("It cannot run.")).utf8_string(),
            "It cannot run.\n\nThe simulators and the net texts know each node by its name. These nodes have no name: "
            "Place with ID=0, Place with ID=1, Place with ID=2, Place with ID=3, Place with ID=4, Place with ID=5, "
            "Place with ID=6, Place with ID=7, Place with ID=8, Place with ID=9 and 2 more.\n\nGive each of them a name "
            "of its own: double-click it, type the name into \"Name\" and press OK. Then try again.");
}

namespace {

// The names of the elements whose graphics came out of a search, one per hit.
std::vector<std::string> SearchAll(KR_DS_NodeSearch& p_rSearch) {
  std::vector<KR_Graphic*> l_vHits;
  // FindNext adds its hits to the vector and returns false when nothing further is found, so the
  // empty loop body is enough to gather them all.
  while (p_rSearch.FindNext(&l_vHits)) {
  }
  std::vector<std::string> l_vNames;
  for (KR_Graphic* l_pcHit : l_vHits) {
    // A hit may belong to an edge, which need not have a "Name". Its class name then stands in, so
    // an arc shows up as "Edge".
    KR_DS_Attribute* l_pcName = l_pcHit->GetParent()->GetAttribute(wxT("Name"));
    l_vNames.push_back(l_pcName ? l_pcName->GetValueString().ToStdString()
                                : l_pcHit->GetParent()->GetClassName().ToStdString());
  }
  return l_vNames;
}

}  // namespace

TEST_F(SpnNet, SearchByNameWithExactInvertAndExpressions) {
  // The names differ in case, in a suffix and in the first letter, so plain, exact, inverted and
  // expression searches each pick a different subset.
  for (const wxChar* l_pchName : {wxT("P1"), wxT("p1"), wxT("P10"), wxT("Q1")})
    ASSERT_NE(New(wxT("Place"), l_pchName), nullptr);
  struct Case {
    const char* m_pchText;
    // Without exact the text is an expression that may match anywhere in the name, so "P1" also
    // finds "P10". With exact the whole name must agree, upper and lower case included, so "p"
    // finds nothing.
    bool m_bExact;
    bool m_bInvert;
    std::vector<std::string> m_vHits;
  };
  const Case l_aCases[] = {
      {"P1", false, false, {"P1", "P10"}},
      {"P1", true, false, {"P1"}},
      {"P1", true, true, {"p1", "P10", "Q1"}},
      {"^P1$", false, false, {"P1"}},
      {"1$", false, true, {"P10"}},
      {"[pP]1", false, false, {"P1", "p1", "P10"}},
      {"p", true, false, {}},
      // An expression that does not compile finds nothing, inverted or not.
      {"P(", false, true, {}},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(::testing::Message() << l_rCase.m_pchText << " exact " << l_rCase.m_bExact
                                      << " invert " << l_rCase.m_bInvert);
    KR_DS_NodeSearch l_cSearch(m_pcGraph.get());
    // Both switches are set before Start, and a new search object per case keeps them from
    // carrying over.
    l_cSearch.SetExact(l_rCase.m_bExact);
    l_cSearch.SetInvert(l_rCase.m_bInvert);
    KR_DS_NodeSearch::Criteria l_cCriteria;
    l_cCriteria.m_sText = wxString::FromUTF8(l_rCase.m_pchText);
    l_cCriteria.m_sClass = wxT("Place");
    const bool l_bStarted = l_cSearch.Start(l_cCriteria);
    // The search is run to its end even after a failed Start, which shows that FindNext then
    // returns no hits and does not fall back to every node.
    EXPECT_EQ(SearchAll(l_cSearch), l_rCase.m_vHits);
    EXPECT_EQ(l_bStarted, std::string(l_rCase.m_pchText) != "P(");
    if (!l_bStarted) {
      EXPECT_EQ(l_cSearch.GetLastError(), wxT("\"P(\" is not a valid regular expression."));
    }
  }
}

TEST_F(SpnNet, SearchByIdAndALogicalNodeInThreeSubnets) {
  KR_DS_Node* l_pcA = New(wxT("Place"), wxT("A"));
  KR_DS_Node* l_pcB = New(wxT("Place"), wxT("B"));
  ASSERT_TRUE(l_pcA && l_pcB);
  ASSERT_TRUE(l_pcB->NewGraphicInSubnet(2) && l_pcB->NewGraphicInSubnet(3));
  KR_DS_NodeSearch l_cSearch(m_pcGraph.get());
  EXPECT_EQ(l_cSearch.GetClasses().front(), wxT("Place"));
  // True although this test creates no constant, so the answer does not depend on any being
  // present.
  EXPECT_TRUE(l_cSearch.HasConstants());
  KR_DS_NodeSearch::Criteria l_cCriteria;
  l_cCriteria.m_eKind = KR_DS_NodeSearch::KIND_ID;
  l_cCriteria.m_sClass = wxT("Place");
  // The ID is read back from the node instead of written as a literal, so the search does not
  // depend on how IDs are dealt out.
  l_cCriteria.m_nId = wxAtol(l_pcB->GetAttribute(wxT("ID"))->GetValueString());
  // Invert plays no part in the ID search.
  l_cSearch.SetInvert(true);
  ASSERT_TRUE(l_cSearch.Start(l_cCriteria));
  std::vector<KR_Graphic*> l_vHits;
  // One step returns all drawings of the matching node together, ordered by net: 1, 2, 3.
  EXPECT_TRUE(l_cSearch.FindNext(&l_vHits));
  ASSERT_EQ(l_vHits.size(), 3u);
  EXPECT_EQ(l_vHits[1]->GetNetnumber(), 2u);
  EXPECT_EQ(l_vHits[2]->GetNetnumber(), 3u);
  // No wrap-around.
  EXPECT_FALSE(l_cSearch.FindNext(&l_vHits));
  // Asked again after the end, the search stays finished and leaves the hits already gathered
  // alone.
  EXPECT_FALSE(l_cSearch.FindNext(&l_vHits));
  EXPECT_EQ(l_vHits.size(), 3u);
}

TEST_F(SpnNet, ConstantsSearchReadsValueCellsButNotTheSetNames) {
  KR_DS_Node* l_pcP = New(wxT("Place"), wxT("P"));
  KR_DS_Node* l_pcQ = New(wxT("Place"), wxT("Q"));
  KR_DS_Node* l_pcT = New(KR_DS_STOCHASTIC_TRANS, wxT("t"));
  KR_DS_Node* l_pcD = New(KR_DS_DETERMINISTIC_TRANS, wxT("d"));
  ASSERT_TRUE(l_pcP && l_pcQ && l_pcT && l_pcD);
  ASSERT_TRUE(l_pcP->GetAttribute(wxT("Marking"))->SetValueString(wxT("k"), false));
  SetRow(l_pcT, wxT("FunctionList"), {wxT("MassAction(k)")});
  // "k" only as the name of the delay set: not a value.
  auto* l_pcDelays = dynamic_cast<KR_DS_ColListAttribute*>(l_pcD->GetAttribute(wxT("DelayList")));
  // Column 0 is the set's name. SetRow starts at column 1, so the cell is written directly here;
  // the transition d must be absent from the hits.
  ASSERT_TRUE(l_pcDelays && l_pcDelays->SetCell(0, 0, wxT("k")));
  KR_DS_Edge* l_pcArc = m_pcGraph->GetEdgeclass(wxT("Edge"))->NewElement(1, First(l_pcQ, 1),
                                                                         First(l_pcT, 1));
  ASSERT_NE(l_pcArc, nullptr);
  // The arc carries "k" while its place Q does not, so the expected list holds the edge but not Q.
  ASSERT_TRUE(l_pcArc->GetAttribute(wxT("Multiplicity"))->SetValueString(wxT("k"), false));
  KR_DS_NodeSearch l_cSearch(m_pcGraph.get());
  // The constant stands inside "MassAction(k)", so an exact comparison with the whole cell would
  // miss the transition.
  l_cSearch.SetExact(false);
  KR_DS_NodeSearch::Criteria l_cCriteria;
  // No class is set for this kind of search: the hits come from places, transitions and edges
  // alike.
  l_cCriteria.m_eKind = KR_DS_NodeSearch::KIND_CONSTANTS;
  l_cCriteria.m_sText = wxT("k");
  ASSERT_TRUE(l_cSearch.Start(l_cCriteria));
  // Nodes class by class, then edges.
  EXPECT_EQ(SearchAll(l_cSearch), (std::vector<std::string>{"P", "t", "Edge"}));
}
