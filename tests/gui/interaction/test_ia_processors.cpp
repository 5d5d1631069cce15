// The data processors of interaction commands, each over a small place/transition net and its
// reachability graph: which elements they keep, add, mark or make, and what markers they leave.
#include <gtest/gtest.h>
#include <wx/log.h>

#include <memory>
#include <vector>

#include "InteractionNets.h"
#include "LogCapture.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ListAttribute.h"
#include "kr_ds/attributes/KR_DS_NumberAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_gui/interaction/KR_IA_Command_Colorize.h"
#include "kr_gui/interaction/KR_IA_DP_AttributeTranslator.h"
#include "kr_gui/interaction/KR_IA_DP_ConverterQuantity2Value.h"
#include "kr_gui/interaction/KR_IA_DP_ConverterValue2Quantity.h"
#include "kr_gui/interaction/KR_IA_DP_ElementCreator.h"
#include "kr_gui/interaction/KR_IA_DP_FilterByAttribute.h"
#include "kr_gui/interaction/KR_IA_DP_FilterByClass.h"
#include "kr_gui/interaction/KR_IA_DP_MapperByAttribute.h"
#include "kr_gui/interaction/KR_IA_DP_RGEdgeSourceSetter.h"
#include "kr_gui/interaction/KR_IA_DP_SetterByClass.h"
#include "kr_gui/interaction/KR_IA_DP_SetterByPosition.h"
#include "kr_gui/interaction/KR_IA_Event.h"

using ia_test::Markers;
using ia_test::Names;

namespace {

// GoogleTest builds a new fixture for each test, so nets, command and processors start fresh and
// states left on elements can't reach the next test. Within one test the nets are shared by
// successive runs, which is why the tests reset states and markers between steps.
class IAProcessors : public testing::Test {
 protected:
  void SetUp() override {
    // The command the processors belong to: from the net to its reachability graph.
    m_cCommand.SetNetclassNames(wxT("Petri Net"), wxT("Reachability Graph"));
    m_cCommand.SetTargetGraph(m_cNets.Rg());
    m_cCommand.SetTriggerEvent(new KR_IA_Event(P("p1"), KR_IA_EVENT_SINGLE, false));
  }
  KR_DS_Node* P(const char* p_pchName) { return m_cNets.P(wxString::FromUTF8(p_pchName)); }
  KR_DS_Node* S(const char* p_pchName) { return m_cNets.S(wxString::FromUTF8(p_pchName)); }
  KR_DS_Node* T1() { return m_cNets.Find(m_cNets.Pn(), wxT("t1")); }
  // Returns a new list on each call, because the processors edit the list they are given in place.
  std::list<KR_Data*> Places() { return {P("p1"), P("p2"), P("p3"), P("p4")}; }
  // Runs the processor bound to the command; the test keeps it (temporary elements use its
  // classes) until it ends.
  std::string Run(KR_IA_DataProcessor* p_pcProcessor, std::list<KR_Data*>* p_plList) {
    // Ownership is taken before the checks, so a failed expectation can't leak the processor.
    // Callers pass a newly allocated one and must not delete it.
    m_vProcessors.emplace_back(p_pcProcessor);
    p_pcProcessor->SetCommand(&m_cCommand);
    // Success means getting the same list pointer back. Cases that expect nullptr therefore call
    // DoProcessing() directly instead of going through here.
    EXPECT_EQ(p_pcProcessor->DoProcessing(p_plList), p_plList);
    return Names(*p_plList);
  }

  // The order of these members matters: C++ destroys them in reverse, so the processors go first,
  // then the command they are bound to, and last the nets whose graph and nodes the command was
  // given.
  ia_test::Nets m_cNets;
  KR_IA_Command_Colorize m_cCommand;
  std::vector<std::unique_ptr<KR_IA_DataProcessor>> m_vProcessors;
};

TEST_F(IAProcessors, FilterByAttributeOperators) {
  struct Case {
    KR_IA_COMPARE_OP m_eOp;
    const char* m_pchAttr;
    const char* m_pchValue;
    const char* m_pchKept;
  };
  // The last column is the space-separated text that Names() gives for the kept entries. The rows
  // fit markings of 0 for p1, 3 for p3 and more than 9 for p4. For "P9" the text order is
  // case-sensitive: 'p' has a higher character code than 'P', so p1 to p4 all count as greater. An
  // attribute the places lack keeps nothing.
  const Case l_aCases[] = {
      {KR_IA_CMP_EXISTS, "Marking", "", "p1 p2 p3 p4"},
      {KR_IA_CMP_EQUAL, "Marking", "3", "p3"},
      {KR_IA_CMP_NOT_EQUAL, "Marking", "3", "p1 p2 p4"},
      {KR_IA_CMP_GREATER, "Marking", "0", "p2 p3 p4"},
      // Both texts are numbers: 10 counts as above 9 (as texts "10" sorts below "9").
      {KR_IA_CMP_GREATER, "Marking", "9", "p4"},
      {KR_IA_CMP_LESS, "Marking", "9", "p1 p2 p3"},
      // Not numbers: text order by character code.
      {KR_IA_CMP_LESS, "Name", "p2", "p1"},
      {KR_IA_CMP_GREATER, "Name", "p2", "p3 p4"},
      {KR_IA_CMP_GREATER, "Name", "P9", "p1 p2 p3 p4"},
      {KR_IA_CMP_EXISTS, "Nope", "", ""},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(testing::Message() << l_rCase.m_eOp << " " << l_rCase.m_pchAttr << " "
                                    << l_rCase.m_pchValue);
    // The filter removes entries from the list itself, so each case needs the full set of places
    // again.
    std::list<KR_Data*> l_lList = Places();
    auto* l_pcParam = new KR_DS_TextAttribute(wxString::FromUTF8(l_rCase.m_pchAttr),
                                              wxString::FromUTF8(l_rCase.m_pchValue));
    EXPECT_EQ(Run(new KR_IA_DP_FilterByAttribute(l_rCase.m_eOp, l_pcParam, false, KR_IA_STATE_NONE),
                  &l_lList),
              l_rCase.m_pchKept);
  }
  // With KR_IA_STATE_NONE the filter drops entries without leaving marks on the net.
  EXPECT_FALSE(ia_test::AnyMark(m_cNets.Pn()));
}

TEST_F(IAProcessors, FilterByAttributeListsMarksAndParentMarkers) {
  // Contains over the states' place lists, and its negation.
  std::list<KR_Data*> l_lStates{S("s0"), S("s1"), S("s2")};
  EXPECT_EQ(Run(new KR_IA_DP_FilterByAttribute(KR_IA_CMP_CONTAINS,
                                               new KR_DS_TextAttribute(wxT("Places"), wxT("p2")),
                                               false, KR_IA_STATE_NONE),
                &l_lStates),
            "s1 s2");
  l_lStates = {S("s0"), S("s1"), S("s2")};
  EXPECT_EQ(Run(new KR_IA_DP_FilterByAttribute(KR_IA_CMP_NOT_CONTAINS,
                                               new KR_DS_TextAttribute(wxT("Places"), wxT("p2")),
                                               false, KR_IA_STATE_NONE),
                &l_lStates),
            "s0");
  // Contained: the element's name occurs twice in the parameter's list.
  std::list<KR_Data*> l_lList = Places();
  // The match count ends up as a marker: p1 is listed twice and gets a multiplicity of 2, while p2
  // is listed once and gets none. A missing multiplicity marker thus stands for one.
  EXPECT_EQ(Run(new KR_IA_DP_FilterByAttribute(
                    KR_IA_CMP_CONTAINED, new KR_DS_ListAttribute(wxT("Name"), wxT("p1; p1; p2"), false),
                    false, KR_IA_STATE_NONE),
                &l_lList),
            "p1 p2");
  EXPECT_EQ(Markers(P("p1")), "#IA#MULTI#=2");
  EXPECT_EQ(Markers(P("p2")), "");
  // p1 belongs to the net, so its markers are removed but the node stays. Otherwise the
  // multiplicity of 2 would still be on p1 in the next run.
  KR_IA_DataProcessor::ReleaseData(P("p1"), false, true);

  // State 1 keeps everything and marks the matches; a parent marker moves to the first match.
  auto* l_pcParam = new KR_DS_TextAttribute(wxT("Marking"), wxT("1"));
  // The parent marker sits on the filter's parameter, not on a place. When it moves to an element
  // it loses the PARENT part: "#IA#PARENT#VALUE#Marking" becomes "#IA#VALUE#Marking" with the same
  // value 7.
  l_pcParam->AddAttribute(new KR_DS_NumberAttribute(wxT("#IA#PARENT#VALUE#Marking"), 7));
  // p4 is selected beforehand to show that a match which already has the state keeps it and isn't
  // toggled off.
  P("p4")->SetIAState(KR_IA_STATE_SELECTED);
  l_lList = Places();
  EXPECT_EQ(Run(new KR_IA_DP_FilterByAttribute(KR_IA_CMP_GREATER, l_pcParam, false,
                                               KR_IA_STATE_SELECTED),
                &l_lList),
            "p1 p2 p3 p4");
  // The test is strictly greater than 1, so p1 and p2 fail it. They remain in the list with state
  // 0, while p3 and p4 end with state 1.
  EXPECT_EQ(P("p1")->GetIAState(), 0u);
  EXPECT_EQ(P("p2")->GetIAState(), 0u);
  EXPECT_EQ(P("p3")->GetIAState(), 1u);
  EXPECT_EQ(Markers(P("p3")), "#IA#VALUE#Marking=7");
  EXPECT_EQ(P("p4")->GetIAState(), 1u);
  EXPECT_EQ(Markers(P("p4")), "");
  for (KR_Data* l_pcPlace : l_lList) KR_IA_DataProcessor::ReleaseData(l_pcPlace, false, true);
  EXPECT_FALSE(ia_test::AnyMark(m_cNets.Pn()));
}

TEST_F(IAProcessors, FilterByClassKeepsOrMarks) {
  std::list<KR_Data*> l_lList{P("p1"), T1(), P("p2")};
  EXPECT_EQ(Run(new KR_IA_DP_FilterByClass(new KR_DS_Nodeclass(nullptr, wxT("Place")),
                                           KR_IA_STATE_NONE),
                &l_lList),
            "p1 p2");
  // t1 starts out selected so that the run has something to undo: in this mode a non-matching
  // entry stays in the list but loses its selection.
  T1()->SetIAState(KR_IA_STATE_SELECTED);
  l_lList = {P("p1"), T1()};
  EXPECT_EQ(Run(new KR_IA_DP_FilterByClass(new KR_DS_Nodeclass(nullptr, wxT("Place")),
                                           KR_IA_STATE_SELECTED),
                &l_lList),
            "p1 t1");
  EXPECT_EQ(P("p1")->GetIAState(), 1u);
  EXPECT_EQ(T1()->GetIAState(), 0u);
  // An empty name matches every node class, never an edge class.
  KR_DS_Edge* l_pcArc = P("p1")->GetSourceEdges()->front();
  l_lList = {P("p1"), l_pcArc, T1()};
  EXPECT_EQ(Run(new KR_IA_DP_FilterByClass(new KR_DS_Nodeclass(nullptr, wxEmptyString),
                                           KR_IA_STATE_NONE),
                &l_lList),
            "p1 t1");
}

TEST_F(IAProcessors, SettersAddClassesAndNeighbours) {
  // Replace and marked-only: unselected entries stay, selected ones go, the class comes in
  // selected.
  P("p1")->SetIAState(KR_IA_STATE_SELECTED);
  // "Node" is the class of the states, so the new entries s0, s1 and s2 come from the target graph
  // although the list held places.
  auto* l_pcSetter = new KR_IA_DP_SetterByClass(new KR_DS_Nodeclass(nullptr, wxT("Node")), true, true);
  l_pcSetter->SetMarkedOnly(true);
  std::list<KR_Data*> l_lList{P("p1"), P("p2")};
  EXPECT_EQ(Run(l_pcSetter, &l_lList), "p2 s0 s1 s2");
  EXPECT_EQ(P("p1")->GetIAState(), 0u);
  EXPECT_EQ(S("s1")->GetIAState(), 1u);
  // The setter left the states selected, and both graphs are checked for leftover marks at the end
  // of the test.
  for (KR_Data* l_pcEntry : l_lList) l_pcEntry->SetIAState(0);
  // Adding from the source net, without duplicates.
  l_lList = {T1()};
  // The class lookup finds t1 in the source net, but t1 is already in the list, so the result
  // still names it once.
  EXPECT_EQ(Run(new KR_IA_DP_SetterByClass(new KR_DS_Nodeclass(nullptr, wxT("Transition")), false,
                                           false),
                &l_lList),
            "t1");
  // A class the graph lacks adds nothing.
  {
    korvel_test::LogCapture l_cLog;
    // The verbose flag is global to wxLog. It is saved and put back so that this block doesn't
    // change the logging of later tests.
    const bool l_bVerbose = wxLog::GetVerbose();
    wxLog::SetVerbose(true);
    l_lList = {T1()};
    EXPECT_EQ(Run(new KR_IA_DP_SetterByClass(new KR_DS_Edgeclass(nullptr, wxT("Nope")), false, false),
                  &l_lList),
              "t1");
    wxLog::SetVerbose(l_bVerbose);
    EXPECT_TRUE(l_cLog.Contains("ERROR in KR_IA_DP_SetterByClass::DoProcessing(): Specified "
                                "edgeclass not found. No elements added."));
  }

  KR_DS_Edge* l_pcIn = P("p1")->GetSourceEdges()->front();
  l_lList = {P("p1"), T1()};
  Run(new KR_IA_DP_SetterByPosition(KR_IA_POS_POST, false), &l_lList);
  // The two nodes gain one outgoing arc each, which makes four entries. The assertion also guards
  // the access to the second entry below.
  ASSERT_EQ(l_lList.size(), 4u);
  // A neighbour is inserted right behind its element, not at the end of the list: the arc of p1
  // stands before t1.
  EXPECT_EQ(*std::next(l_lList.begin()), static_cast<KR_Data*>(l_pcIn));
  l_lList = {l_pcIn};
  EXPECT_EQ(Run(new KR_IA_DP_SetterByPosition(KR_IA_POS_POST, true), &l_lList), "t1");
  l_lList = {l_pcIn};
  EXPECT_EQ(Run(new KR_IA_DP_SetterByPosition(KR_IA_POS_PRE, true), &l_lList), "p1");
  auto* l_pcSame = new KR_IA_DP_SetterByPosition(KR_IA_POS_SAME, true);
  // Neither p1 nor t1 is selected, so marked-only leaves nothing to replace and the list comes
  // back unchanged.
  l_pcSame->SetMarkedOnly(true);
  l_lList = {P("p1"), T1()};
  EXPECT_EQ(Run(l_pcSame, &l_lList), "p1 t1");
  EXPECT_FALSE(ia_test::AnyMark(m_cNets.Pn()));
  EXPECT_FALSE(ia_test::AnyMark(m_cNets.Rg()));
}

TEST_F(IAProcessors, ConvertersBetweenValuesAndMultiplicities) {
  std::list<KR_Data*> l_lList{P("p1"), P("p2"), P("p3")};
  // The attribute's value becomes the multiplicity. p1 has marking 0 and drops out, p2 stays
  // without a marker because one is implied, and p3 with marking 3 gets a multiplicity of 3.
  EXPECT_EQ(Run(new KR_IA_DP_ConverterValue2Quantity(new KR_DS_NumberAttribute(wxT("Marking"), 0)),
                &l_lList),
            "p2 p3");
  EXPECT_EQ(Markers(P("p2")), "");
  EXPECT_EQ(Markers(P("p3")), "#IA#MULTI#=3");

  // p3 counts three times, p2 once and again once.
  l_lList = {P("p3"), P("p2"), P("p2")};
  // This run builds on the one before: p3 still carries its multiplicity of 3, which becomes the
  // value 3. The two entries of p2 merge into one with the value 1 + 1 = 2. The results are stored
  // as value markers on the places.
  EXPECT_EQ(Run(new KR_IA_DP_ConverterQuantity2Value(new KR_DS_NumberAttribute(wxT("Marking"), 0)),
                &l_lList),
            "p3 p2");
  EXPECT_EQ(Markers(P("p3")), "#IA#MULTI#=3 #IA#VALUE#Marking=3");
  EXPECT_EQ(Markers(P("p2")), "#IA#VALUE#Marking=2");
  for (KR_Data* l_pcEntry : l_lList) KR_IA_DataProcessor::ReleaseData(l_pcEntry, false, true);
  EXPECT_FALSE(ia_test::AnyMark(m_cNets.Pn()));
}

// Takes the attributes out of the list and deletes them after the check.
void DeleteTemporaries(std::list<KR_Data*>* p_plList) {
  // The flags are the reverse of those used for net elements: here the entries themselves are
  // deleted. Use it on lists of elements that a processor made.
  for (KR_Data* l_pcEntry : *p_plList) KR_IA_DataProcessor::ReleaseData(l_pcEntry, true, false);
  // The pointers are dangling after the loop, so the list must be emptied before it is used again.
  p_plList->clear();
}

TEST_F(IAProcessors, TranslatorCases) {
  // Plain to plain: one attribute per element, carrying the element's markers as parents.
  P("p1")->AddAttribute(new KR_DS_NumberAttribute(KR_IA_MARKER_MULTI, 2));
  std::list<KR_Data*> l_lList{P("p1"), T1()};
  // t1 has no marking and yields no attribute, so the single result is p1's marking "0". The
  // multiplicity of p1 travels along under a PARENT name, which tells it apart from a multiplicity
  // of the attribute itself.
  EXPECT_EQ(Run(new KR_IA_DP_AttributeTranslator(new KR_DS_TextAttribute(wxT("Places"), wxEmptyString),
                                                 KR_IA_CMP_EQUAL,
                                                 new KR_DS_TextAttribute(wxT("Marking"), wxEmptyString)),
                &l_lList),
            "0");
  EXPECT_EQ(Markers(l_lList.front()), "#IA#PARENT#MULTI#=2");
  DeleteTemporaries(&l_lList);

  // List to plain: equal entries collapse into one attribute counting them.
  l_lList = {S("s2"), S("s1")};
  // The place lists of s2 and s1 together hold p2 three times and p3 once. That gives two
  // attributes, the first with a multiplicity of 3 and the second with no marker.
  EXPECT_EQ(Run(new KR_IA_DP_AttributeTranslator(new KR_DS_TextAttribute(wxT("Name"), wxEmptyString),
                                                 KR_IA_CMP_EQUAL,
                                                 new KR_DS_ListAttribute(wxT("Places"), wxEmptyString, false)),
                &l_lList),
            "p2 p3");
  EXPECT_EQ(Markers(l_lList.front()), "#IA#MULTI#=3");
  EXPECT_EQ(Markers(l_lList.back()), "");
  DeleteTemporaries(&l_lList);
  // ... or, for "contained", each list whole under the template's name.
  l_lList = {S("s1")};
  Run(new KR_IA_DP_AttributeTranslator(new KR_DS_TextAttribute(wxT("Name"), wxEmptyString),
                                       KR_IA_CMP_CONTAINED,
                                       new KR_DS_ListAttribute(wxT("Places"), wxEmptyString, false)),
      &l_lList);
  ASSERT_EQ(l_lList.size(), 1u);
  EXPECT_EQ(static_cast<KR_DS_Attribute*>(l_lList.front())->GetName(), wxT("Name"));
  EXPECT_EQ(static_cast<KR_DS_Attribute*>(l_lList.front())->GetAttributeType(), KR_ATTRIBUTE_LIST);
  DeleteTemporaries(&l_lList);

  // Plain to list: every value gathered, counted by multiplicity, at the end of the list.
  P("p1")->AddAttribute(new KR_DS_NumberAttribute(KR_IA_MARKER_MULTI, 2));
  l_lList = {P("p1"), P("p2")};
  // The multiplicity is written out as repeated values: p1 counts twice and p2 once, so the one
  // list attribute holds p1, p1, p2.
  Run(new KR_IA_DP_AttributeTranslator(new KR_DS_ListAttribute(wxT("Places"), wxEmptyString, false),
                                       KR_IA_CMP_EQUAL,
                                       new KR_DS_TextAttribute(wxT("Name"), wxEmptyString)),
      &l_lList);
  ASSERT_EQ(l_lList.size(), 1u);
  auto* l_pcGathered = dynamic_cast<KR_DS_ListAttribute*>(l_lList.front());
  ASSERT_NE(l_pcGathered, nullptr);
  ASSERT_EQ(l_pcGathered->GetCount(), 3);
  EXPECT_EQ(l_pcGathered->GetValue(long(0)), wxT("p1"));
  EXPECT_EQ(l_pcGathered->GetValue(long(1)), wxT("p1"));
  EXPECT_EQ(l_pcGathered->GetValue(long(2)), wxT("p2"));
  // Gathering also takes the multiplicity marker off p1, so the test has no need to release the
  // place.
  EXPECT_EQ(Markers(P("p1")), "");
  DeleteTemporaries(&l_lList);
  // ... but for "contains" one attribute per element.
  l_lList = {P("p1"), P("p2")};
  EXPECT_EQ(Run(new KR_IA_DP_AttributeTranslator(new KR_DS_ListAttribute(wxT("Places"), wxEmptyString, false),
                                                 KR_IA_CMP_CONTAINS,
                                                 new KR_DS_TextAttribute(wxT("Name"), wxEmptyString)),
                &l_lList),
            "p1 p2");
  DeleteTemporaries(&l_lList);
  EXPECT_FALSE(ia_test::AnyMark(m_cNets.Pn()));
  EXPECT_FALSE(ia_test::AnyMark(m_cNets.Rg()));
}

TEST_F(IAProcessors, MapperWithAndWithoutTargetMarked) {
  // Makes a new mapper per call, since Run() takes ownership of what it is given. The mapping
  // selects states whose "Places" list contains the "Name" of an entry.
  auto l_fMapper = [](bool p_bTargetMarked) {
    return new KR_IA_DP_MapperByAttribute(new KR_DS_ListAttribute(wxT("Places"), wxEmptyString, false),
                                          KR_IA_CMP_CONTAINS,
                                          new KR_DS_TextAttribute(wxT("Name"), wxEmptyString),
                                          p_bTargetMarked);
  };
  std::list<KR_Data*> l_lList{P("p2")};
  EXPECT_EQ(Run(l_fMapper(false), &l_lList), "s1 s2");
  l_lList = {P("p2"), P("p1")};
  // s0 doesn't hold p2, so it can only come in through p1. A state is listed once, however many
  // entries lead to it.
  EXPECT_EQ(Run(l_fMapper(false), &l_lList), "s0 s1 s2");
  // With p_bTargetMarked set, s1 also holds p2 but is left out because it isn't marked. s2 keeps
  // its state 2 through the run and is reset by hand afterwards.
  S("s2")->SetIAState(KR_IA_STATE_MARKED);
  l_lList = {P("p2")};
  EXPECT_EQ(Run(l_fMapper(true), &l_lList), "s2");
  EXPECT_EQ(S("s2")->GetIAState(), 2u);
  S("s2")->SetIAState(0);
  // Without target graph nothing is mapped.
  KR_IA_Command_Colorize l_cUnbound;
  std::unique_ptr<KR_IA_DataProcessor> l_pcMapper(l_fMapper(false));
  l_pcMapper->SetCommand(&l_cUnbound);
  l_lList = {P("p2")};
  EXPECT_EQ(l_pcMapper->DoProcessing(&l_lList), nullptr);
  // On this failure the list is emptied as well, so a caller can't go on with the old entries.
  EXPECT_TRUE(l_lList.empty());
  EXPECT_FALSE(ia_test::AnyMark(m_cNets.Pn()));
  EXPECT_FALSE(ia_test::AnyMark(m_cNets.Rg()));
}

TEST_F(IAProcessors, CreatorUniformAndMixed) {
  // The edge class is optional: without it the creator gets a null pointer and makes nodes only.
  auto l_fCreator = [](bool p_bEdge) {
    return new KR_IA_DP_ElementCreator(new KR_DS_Nodeclass(nullptr, wxT("Node")),
                                       p_bEdge ? new KR_DS_Edgeclass(nullptr, wxT("Edge")) : nullptr);
  };
  auto* l_pcA = new KR_DS_TextAttribute(wxT("Places"), wxT("p1"));
  // A parent marker on the attribute passes to the node made from it and turns from
  // "#IA#PARENT#Comment" into "#IA#VALUE#Comment", next to the attribute's own value.
  l_pcA->AddAttribute(new KR_DS_TextAttribute(wxT("#IA#PARENT#Comment"), wxT("c")));
  std::list<KR_Data*> l_lList{l_pcA, new KR_DS_TextAttribute(wxT("Places"), wxT("p2")),
                              new KR_DS_TextAttribute(wxT("Places"), wxT("p3"))};
  Run(l_fCreator(false), &l_lList);
  ASSERT_EQ(l_lList.size(), 3u);
  for (KR_Data* l_pcEntry : l_lList) {
    EXPECT_EQ(l_pcEntry->GetElementType(), KR_ELEMENT_NODE);
    EXPECT_EQ(l_pcEntry->GetClassName(), wxT("Node"));
  }
  EXPECT_EQ(Markers(l_lList.front()), "#IA#VALUE#Places=p1 #IA#VALUE#Comment=c");
  EXPECT_EQ(Markers(l_lList.back()), "#IA#VALUE#Places=p3");
  DeleteTemporaries(&l_lList);

  l_lList = {new KR_DS_TextAttribute(wxT("Places"), wxT("p1")),
             new KR_DS_TextAttribute(wxT("Name"), wxT("x")), P("p2")};
  // Three attributes of the same name gave three nodes above. Here the names differ, so both
  // values end up together on the last entry, and the edge stands in front of it.
  Run(l_fCreator(true), &l_lList);
  ASSERT_EQ(l_lList.size(), 2u);
  EXPECT_EQ(l_lList.front()->GetElementType(), KR_ELEMENT_EDGE);
  EXPECT_EQ(Markers(l_lList.back()), "#IA#VALUE#Places=p1 #IA#VALUE#Name=x");
  DeleteTemporaries(&l_lList);
  std::unique_ptr<KR_IA_DataProcessor> l_pcCreator(l_fCreator(false));
  // No command was set on this creator and the list is empty at this point. The result is nullptr,
  // so Run() can't be used.
  EXPECT_EQ(l_pcCreator->DoProcessing(&l_lList), nullptr);
}

TEST_F(IAProcessors, EdgeSourceSetterWorksOutTheStateBeforeTheStep) {
  // The step fired t1 (p1 -> t1 -> p2) into the state holding p2 once.
  KR_DS_Nodeclass l_cTemplate(nullptr, wxT("Node"));
  auto* l_pcState = new KR_DS_Node(&l_cTemplate, 0);
  // The state is given as a value marker, the form in which the creator leaves the places on a new
  // node.
  l_pcState->AddAttribute(new KR_DS_ListAttribute(wxT("#IA#VALUE#Places"), wxT("p2"), false));
  std::list<KR_Data*> l_lList{T1(), l_pcState};
  // Held directly rather than through Run(), because the test reads the state text after several
  // runs of the same setter.
  auto* l_pcSetter = new KR_IA_DP_RGEdgeSourceSetter;
  l_pcSetter->SetCommand(&m_cCommand);
  EXPECT_EQ(l_pcSetter->DoProcessing(&l_lList), &l_lList);
  // The firing is undone on the counts: p2 holds 1 and gives back the token it received, 1 - 1 =
  // 0, while p1 regains the one it lost, 0 + 1 = 1. Places with a count of zero stay in the text.
  EXPECT_EQ(l_pcSetter->GetStateText(), wxT("(1) p1; (0) p2"));
  EXPECT_EQ(l_lList.size(), 2u);
  // A place's name is logged as text, never read as a format.
  {
    korvel_test::LogCapture l_cLog;
    const bool l_bVerbose = wxLog::GetVerbose();
    wxLog::SetVerbose(true);
    // As a format, "%s" and "%n" would make the logger read or write through arguments that don't
    // exist. The state lists p2 only, so renaming p1 leaves the counts as they were.
    P("p1")->GetAttribute(wxT("Name"))->SetValueString(wxT("p%s%n"), false);
    l_pcSetter->DoProcessing(&l_lList);
    wxLog::SetVerbose(l_bVerbose);
    EXPECT_TRUE(l_cLog.Contains("IN FOR: p%s%n, 1"));
    EXPECT_EQ(l_pcSetter->GetStateText(), wxT("(1) p%s%n; (0) p2"));
  }
  // Reading stops at what is not a state: no counts.
  std::list<KR_Data*> l_lOther{l_pcState, T1()};
  l_pcSetter->DoProcessing(&l_lOther);
  // The text of the previous run is replaced by an empty one and doesn't linger when nothing can
  // be worked out.
  EXPECT_EQ(l_pcSetter->GetStateText(), wxT(""));
  delete l_pcSetter;
  delete l_pcState;
}

}  // namespace
