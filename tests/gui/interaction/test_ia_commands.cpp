// The interaction commands acting on open nets with windows: colouring and its exact undo,
// attribute values set from markers or a template, the Insert command growing a reachability
// graph, and nets closed and opened again while connected.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/dialog.h>
#include <wx/docview.h>
#include <wx/sizer.h>

#include <map>

#include "DialogAnswers.h"
#include "DocumentFixture.h"
#include "InteractionNets.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ListAttribute.h"
#include "kr_ds/attributes/KR_DS_NumberAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_gr/KR_GR_Edge.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/commands/KR_CMD_ColorizeGraphic.h"
#include "kr_gui/commands/KR_CMD_Edit.h"
#include "kr_gui/interaction/KR_IA_Command_Colorize.h"
#include "kr_gui/interaction/KR_IA_Command_Delete.h"
#include "kr_gui/interaction/KR_IA_Command_Hide.h"
#include "kr_gui/interaction/KR_IA_Command_Insert.h"
#include "kr_gui/interaction/KR_IA_Command_SetAttribute.h"
#include "kr_gui/interaction/KR_IA_Command_UnHide.h"
#include "kr_gui/interaction/KR_IA_DP_AttributeTranslator.h"
#include "kr_gui/interaction/KR_IA_DP_ElementCreator.h"
#include "kr_gui/interaction/KR_IA_DP_MapperByAttribute.h"
#include "kr_gui/interaction/KR_IA_Event.h"
#include "kr_gui/interaction/KR_IA_Manager.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "ogl/ogl.h"

namespace {

// Marker attributes and the template are tried on one place, p2, whose own values are Marking 1
// and Name p2. Each round puts those values back, so the rounds do not depend on their order.
TEST(IACommandValues, SetAttributeByMarkersOrTemplateAndItsUndo) {
  ia_test::Nets l_cNets;
  KR_DS_Node* l_pcPlace = l_cNets.P(wxT("p2"));
  // The place gets fresh markers in every run, because Do takes the marks off the net again, as
  // the AnyMark check after it shows.
  auto l_fRun = [&](KR_DS_Attribute* p_pcTemplate) {
    KR_IA_Command_SetAttribute l_cCommand(wxT("values"), p_pcTemplate, true, true);
    // Undo sets back only what the target net still holds.
    l_cCommand.SetNetclassNames(wxT("Petri Net"), wxT("Petri Net"));
    l_cCommand.SetTargetGraph(l_cNets.Pn());
    // The part after "#IA#VALUE#" names the attribute the marker is meant for: this one asks for
    // Marking 3, the next for Name x.
    l_pcPlace->AddAttribute(new KR_DS_NumberAttribute(wxT("#IA#VALUE#Marking"), 3));
    l_pcPlace->AddAttribute(new KR_DS_TextAttribute(wxT("#IA#VALUE#Name"), wxT("x")));
    std::list<KR_Data*> l_lList{l_pcPlace};
    EXPECT_TRUE(l_cCommand.Do(&l_lList));
    // Both values are read between Do and Undo; after the undo they would read "1 p2" again,
    // whatever Do had set.
    const wxString l_sAfter = l_pcPlace->GetAttribute(wxT("Marking"))->GetValueString() +
                              wxT(" ") + l_pcPlace->GetAttribute(wxT("Name"))->GetValueString();
    EXPECT_FALSE(ia_test::AnyMark(l_cNets.Pn()));
    EXPECT_TRUE(l_cCommand.Undo());
    EXPECT_EQ(l_pcPlace->GetAttribute(wxT("Marking"))->GetValueString(), wxT("1"));
    EXPECT_EQ(l_pcPlace->GetAttribute(wxT("Name"))->GetValueString(), wxT("p2"));
    return l_sAfter;
  };
  // The template names the one attribute whose marker counts.
  EXPECT_EQ(l_fRun(new KR_DS_TextAttribute(wxT("Marking"), wxT("9"))), wxT("3 p2"));
  // With no template nothing narrows the choice, so both markers count: Marking becomes 3 and Name
  // becomes x. In the run before, the template's own 9 lost to the marker's 3, and Name stayed p2.
  EXPECT_EQ(l_fRun(nullptr), wxT("3 x"));
  // Without markers the template's value is taken.
  KR_IA_Command_SetAttribute l_cTemplate(wxT("t"), new KR_DS_TextAttribute(wxT("Marking"), wxT("9")),
                                         true, true);
  // The undos above left Marking at 1 and no marker on the place, so a 9 found afterwards can come
  // only from the template.
  std::list<KR_Data*> l_lList{l_pcPlace};
  EXPECT_TRUE(l_cTemplate.Do(&l_lList));
  EXPECT_EQ(l_pcPlace->GetAttribute(wxT("Marking"))->GetValueString(), wxT("9"));
  std::list<KR_Data*> l_lEmpty;
  // A run with no element to set reports false, although the command itself is complete and has
  // just worked.
  EXPECT_FALSE(l_cTemplate.Do(&l_lEmpty));
}

// The number rules come first: an out of range coordinate is dropped and the earlier value stays,
// each axis for itself. SetOffset(600, -20) keeps 50 for x but takes -20 for y; SetPosition(-1, 7)
// keeps 50 and takes 7. So an offset may be negative where a position may not. The static searches
// for nodes and edges follow.
TEST(IACommandValues, InsertValueRules) {
  KR_IA_Command_Insert l_cInsert;
  EXPECT_EQ(l_cInsert.GetName(), wxT("Command: Insert <Default Name>"));
  EXPECT_EQ(l_cInsert.GetPosX(), 50);
  l_cInsert.SetOffset(600, -20);
  EXPECT_EQ(l_cInsert.GetOffsetX(), 50);
  EXPECT_EQ(l_cInsert.GetOffsetY(), -20);
  l_cInsert.SetPosition(-1, 7);
  EXPECT_EQ(l_cInsert.GetPosX(), 50);
  EXPECT_EQ(l_cInsert.GetPosY(), 7);
  ia_test::Nets l_cNets;
  // Compared by value and type: the list "p3; p2" is the list "p2; p3".
  KR_DS_ListAttribute l_cWanted(wxT("#IA#VALUE#Places"), wxT("p3; p2"), false);
  std::list<KR_DS_Attribute*> l_lWanted{&l_cWanted};
  KR_DS_Nodeclass* l_pcStates = l_cNets.Rg()->GetNodeclass(wxT("Node"));
  EXPECT_EQ(KR_IA_Command_Insert::FindNode(l_pcStates, &l_lWanted), l_cNets.S(wxT("s1")));
  // The list holds a pointer to l_cWanted, so the next search sees the new value without a new
  // list. A state with p2 and p3 does not match p3 alone: the whole list has to be equal, not just
  // contain the value.
  l_cWanted.SetValueString(wxT("p3"), true);
  EXPECT_EQ(KR_IA_Command_Insert::FindNode(l_pcStates, &l_lWanted), nullptr);
  KR_DS_TextAttribute l_cText(wxT("Places"), wxT("p1"));
  std::list<KR_DS_Attribute*> l_lText{&l_cText};
  EXPECT_EQ(KR_IA_Command_Insert::FindNode(l_pcStates, &l_lText), nullptr);
  // A null list sets no condition, so a node is found without comparing attributes.
  EXPECT_EQ(KR_IA_Command_Insert::FindNode(l_pcStates, nullptr), l_cNets.S(wxT("s0")));
  KR_DS_Edgeclass* l_pcSteps = l_cNets.Rg()->GetEdgeclass(wxT("Edge"));
  // Direction counts: s0 to s1 is an edge of the graph, s1 to s0 is not. A null end finds nothing,
  // which lets a caller ask before there is a source.
  EXPECT_TRUE(KR_IA_Command_Insert::FindEdge(l_pcSteps, l_cNets.S(wxT("s0")), l_cNets.S(wxT("s1"))));
  EXPECT_FALSE(KR_IA_Command_Insert::FindEdge(l_pcSteps, l_cNets.S(wxT("s1")), l_cNets.S(wxT("s0"))));
  EXPECT_FALSE(KR_IA_Command_Insert::FindEdge(l_pcSteps, nullptr, l_cNets.S(wxT("s0"))));
}

// The traffic light's time net and its reachability graph, both open in the program.
class IACommands : public DocumentTest {
 protected:
  // The net is started before its graph, and the tests rely on that order: Docs()[0] is the time
  // net, the source of events, and Docs()[1] the reachability graph that the commands change.
  void SetUp() override {
    DocumentTest::SetUp();
    m_sNet = CopyExample("traffic_light.tpn");
    m_sStates = CopyExample("traffic_light_states.krrgraph");
    ASSERT_TRUE(Start({m_sNet, m_sStates}));
    Settle();
    ASSERT_EQ(Docs().size(), 2u);
    m_pcNet = Docs()[0]->GetGraph();
    m_pcStates = Docs()[1]->GetGraph();
    m_pcManager = m_pcApp->GetIAManager();
    ASSERT_NE(m_pcManager, nullptr);
    // The manager knows nets by the file names their documents report, so these strings, not the
    // copied paths, go into the calls that connect, activate and look up.
    m_sNetFile = Docs()[0]->GetFilename();
    m_sStatesFile = Docs()[1]->GetFilename();
  }
  // Files the command between the two classes, triggered by single events about places,
  // connects the nets and activates it.
  void Activate(KR_IA_Command* p_pcCommand, KR_IA_EVENT_T p_eTrigger = KR_IA_EVENT_SINGLE) {
    // The first class is the one whose events trigger the command, the second the one it acts on.
    // Both are set before registering, as the manager is then asked for the command by name for
    // this pair of nets.
    p_pcCommand->SetNetclassNames(wxT("Time Petri Net"), wxT("Reachability Graph"));
    // The trigger's node belongs to no net; it is made only to carry the class Place, and the type
    // of event is given beside it.
    p_pcCommand->SetTriggerEvent(new KR_IA_Event(
        new KR_DS_Node(new KR_DS_Nodeclass(nullptr, wxT("Place")), 0), p_eTrigger, true));
    ASSERT_TRUE(m_pcManager->RegisterCommand(p_pcCommand));
    // A test may file several commands for the same two nets. The nets are connected by the first
    // call, and later calls find the connection there.
    if (!m_pcManager->HasConnection(m_sNetFile, m_sStatesFile)) {
      ASSERT_TRUE(m_pcManager->ConnectNet(m_sNetFile, m_sStatesFile));
    }
    ASSERT_TRUE(m_pcManager->ActivateCommand(m_sNetFile, m_sStatesFile, p_pcCommand->GetName()));
  }
  // The result is the manager's own answer. It is false, for instance, when the place's net has no
  // connection left, as after the graph's document is closed.
  bool Submit(const wxString& p_sPlace) {
    KR_DS_Node* l_pcPlace = Find(m_pcNet, p_sPlace);
    EXPECT_NE(l_pcPlace, nullptr) << p_sPlace;
    return m_pcManager->SubmitEvent(new KR_IA_Event(l_pcPlace, KR_IA_EVENT_SINGLE, false));
  }
  // Goes through the classes in order and returns the first node with the name. Nodes without a
  // Name attribute are passed over, and null means there is none.
  static KR_DS_Node* Find(KR_DS_Graph* p_pcGraph, const wxString& p_sName) {
    for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses())
      for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements())
        if (KR_DS_Attribute* l_pcName = l_pcNode->GetAttribute(wxT("Name")))
          if (l_pcName->GetValueString() == p_sName) return l_pcNode;
    return nullptr;
  }
  // Compares the full text of Places, so "red" does not find a state that lists red with another
  // place. It looks only at nodes now in the class, so null also shows that a state is hidden or
  // deleted. Unlike Find it expects each node to have the attribute.
  KR_DS_Node* State(const wxString& p_sPlaces) {
    for (KR_DS_Node* l_pcNode : *m_pcStates->GetNodeclass(wxT("Node"))->GetElements())
      if (l_pcNode->GetAttribute(wxT("Places"))->GetValueString() == p_sPlaces) return l_pcNode;
    return nullptr;
  }
  // Every node and edge graphic of the graph with its brush and pen colours.
  std::map<KR_Graphic*, std::pair<wxColour, wxColour>> Colours(KR_DS_Graph* p_pcGraph) {
    // The graphics themselves are the keys, so two snapshots are equal only if the same graphics
    // are there with the same colours. A graphic replaced by one that looks alike would count as a
    // difference.
    std::map<KR_Graphic*, std::pair<wxColour, wxColour>> l_mColours;
    // An element can have more than one graphic, and each gets its own entry. Where a graphic has
    // no pen, the null colour stands in, so the map can still be compared.
    KR_IA_DataProcessor::ForEachElement(p_pcGraph, [&](KR_Data* p_pcElement) {
      for (KR_Graphic* l_pcGraphic : *p_pcElement->GetGraphics())
        l_mColours[l_pcGraphic] = {l_pcGraphic->GetBrushColour(),
                                   l_pcGraphic->GetPrimitive()->GetPen()
                                       ? l_pcGraphic->GetPrimitive()->GetPen()->GetColour()
                                       : wxNullColour};
    });
    return l_mColours;
  }
  // Leads from the place of an event to the states whose Places list contains the place's Name: an
  // event about red picks each state with red in its list. Every call makes a new processor, so no
  // two commands share one.
  static KR_IA_DataProcessor* StatesOfThePlace() {
    return new KR_IA_DP_MapperByAttribute(new KR_DS_ListAttribute(wxT("Places"), wxEmptyString, false),
                                          KR_IA_CMP_CONTAINS,
                                          new KR_DS_TextAttribute(wxT("Name"), wxEmptyString), false);
  }

  std::string m_sNet, m_sStates;
  wxString m_sNetFile, m_sStatesFile;
  // Both graphs belong to their documents. Once a document is closed its pointer here is stale and
  // has to be fetched again before State or Colours is used.
  KR_DS_Graph* m_pcNet = nullptr;
  KR_DS_Graph* m_pcStates = nullptr;
  KR_IA_Manager* m_pcManager = nullptr;
};

// Two events in a row and one undo have to bring back the exact colours of the start. The second
// half turns the undo off and expects the colours to pile up.
TEST_F(IACommands, ColorizeAndItsExactUndo) {
  auto* l_pcPaint = new KR_IA_Command_Colorize(wxT("paint"), *wxRED, true, true);
  l_pcPaint->AddDataProcessor(StatesOfThePlace(), false);
  Activate(l_pcPaint);
  // The snapshot is taken before the first event, so it holds the colours that the undo has to
  // reach.
  const auto l_mBefore = Colours(m_pcStates);
  KR_DS_Node* l_pcRed = State(wxT("red"));
  KR_DS_Node* l_pcGreen = State(wxT("green"));
  ASSERT_TRUE(l_pcRed && l_pcGreen);
  // If the state were red from the start, the checks after the event would pass without any
  // colouring.
  ASSERT_NE(l_pcRed->GetGraphics()->front()->GetBrushColour(), *wxRED);

  EXPECT_TRUE(Submit(wxT("red")));
  EXPECT_EQ(l_pcRed->GetGraphics()->front()->GetBrushColour(), *wxRED);
  EXPECT_NE(l_pcGreen->GetGraphics()->front()->GetBrushColour(), *wxRED);
  EXPECT_FALSE(ia_test::AnyMark(m_pcStates));
  EXPECT_FALSE(ia_test::AnyMark(m_pcNet));

  EXPECT_TRUE(Submit(wxT("green")));
  EXPECT_EQ(l_pcGreen->GetGraphics()->front()->GetBrushColour(), *wxRED);
  // One undo is enough for two events because the green event had already taken back the red
  // state's colouring. Had it not, the red state would still differ from the snapshot.
  m_pcManager->UndoLastSubmit(m_pcStates, true);
  EXPECT_EQ(Colours(m_pcStates), l_mBefore);

  // Preserving the colouring: the next event leaves it in place.
  m_pcManager->GetActiveCommand(m_sNetFile, m_sStatesFile, wxT("paint"))->SetCanUndo(false);
  EXPECT_TRUE(Submit(wxT("yellow")));
  EXPECT_TRUE(Submit(wxT("red")));
  EXPECT_EQ(State(wxT("yellow"))->GetGraphics()->front()->GetBrushColour(), *wxRED);
}

// Three commands work on the same two nets, so each gets its own type of event: single hides,
// makro deletes, general unhides. An event thereby runs one of them, and the manager has to undo
// across different commands.
TEST_F(IACommands, HideDeleteAndUnHideUndoAsOneEditCommand) {
  auto l_fWith = [](KR_IA_Command* p_pcCommand) {
    p_pcCommand->AddDataProcessor(StatesOfThePlace(), false);
    return p_pcCommand;
  };
  Activate(l_fWith(new KR_IA_Command_Hide(wxT("hide"), false, true)), KR_IA_EVENT_SINGLE);
  Activate(l_fWith(new KR_IA_Command_Delete(wxT("delete"), false, true)), KR_IA_EVENT_MAKRO);
  Activate(l_fWith(new KR_IA_Command_UnHide(wxT("unhide"), false, true)), KR_IA_EVENT_GENERAL);
  const size_t l_nStates = m_pcStates->GetNodeclass(wxT("Node"))->GetElements()->size();
  // Submit sends single events only, which would reach nothing but the hide command here.
  auto l_fSubmit = [&](const wxChar* p_pchPlace, KR_IA_EVENT_T p_eType) {
    return m_pcManager->SubmitEvent(new KR_IA_Event(Find(m_pcNet, p_pchPlace), p_eType, false));
  };

  // Hidden and deleted states leave the net's class; the next event brings them back.
  EXPECT_TRUE(l_fSubmit(wxT("red"), KR_IA_EVENT_SINGLE));
  EXPECT_EQ(State(wxT("red")), nullptr);
  EXPECT_EQ(m_pcStates->GetNodeclass(wxT("Node"))->GetElements()->size(), l_nStates - 1);
  EXPECT_TRUE(l_fSubmit(wxT("green"), KR_IA_EVENT_MAKRO));
  // The red state is back before any undo was asked for: the delete event first undid the hiding,
  // then removed green. The count is therefore one short again, not two.
  EXPECT_NE(State(wxT("red")), nullptr);
  EXPECT_EQ(State(wxT("green")), nullptr);
  EXPECT_FALSE(ia_test::AnyMark(m_pcStates));
  EXPECT_FALSE(ia_test::AnyMark(m_pcNet));
  // An unhide is done but never kept: it reports false, and the delete before it is undone.
  EXPECT_FALSE(l_fSubmit(wxT("yellow"), KR_IA_EVENT_GENERAL));
  EXPECT_NE(State(wxT("green")), nullptr);
  EXPECT_EQ(m_pcStates->GetNodeclass(wxT("Node"))->GetElements()->size(), l_nStates);
}

// Events about places are played like steps of a walk: each one adds or reuses a state and draws
// an edge from the state reached before. The test then covers loops, several edges before one
// node, and a source that gets deleted. Its parts build on each other, so their order matters.
TEST_F(IACommands, InsertGrowsTheGraphFromTheEdgeSource) {
  // The graph's states no longer stand for the places: every place makes a new state.
  for (KR_DS_Node* l_pcState : *m_pcStates->GetNodeclass(wxT("Node"))->GetElements())
    l_pcState->GetAttribute(wxT("Places"))->SetValueString(wxT("old"), true);
  auto* l_pcGrow = new KR_IA_Command_Insert;
  l_pcGrow->SetMarkerColour(*wxBLUE);
  // The first processor turns the place's Name into a value for Places, the second makes the node
  // and edge elements to insert. An event about red so ends as a state whose Places reads red.
  l_pcGrow->AddDataProcessor(
      new KR_IA_DP_AttributeTranslator(new KR_DS_ListAttribute(wxT("Places"), wxEmptyString, false),
                                       KR_IA_CMP_EQUAL,
                                       new KR_DS_TextAttribute(wxT("Name"), wxEmptyString)),
      false);
  l_pcGrow->AddDataProcessor(new KR_IA_DP_ElementCreator(new KR_DS_Nodeclass(nullptr, wxT("Node")),
                                                         new KR_DS_Edgeclass(nullptr, wxT("Edge"))),
                             false);
  Activate(l_pcGrow);
  // Edge source and position are read from the command the manager holds as active for these nets,
  // not from the one that was filed.
  auto* l_pcActive = dynamic_cast<KR_IA_Command_Insert*>(
      m_pcManager->GetActiveCommand(m_sNetFile, m_sStatesFile, l_pcGrow->GetName()));
  ASSERT_NE(l_pcActive, nullptr);
  KR_DS_Edgeclass* l_pcSteps = m_pcStates->GetEdgeclass(wxT("Edge"));
  // Counted before the first event; the later checks add to these two numbers.
  const size_t l_nStates = m_pcStates->GetNodeclass(wxT("Node"))->GetElements()->size();
  const size_t l_nSteps = l_pcSteps->GetElements()->size();

  EXPECT_TRUE(Submit(wxT("red")));
  KR_DS_Node* l_pcRed = State(wxT("red"));
  ASSERT_NE(l_pcRed, nullptr);
  KR_Graphic* l_pcRedGraphic = l_pcRed->GetGraphics()->front();
  // The command starts at 50 and moves by its offset of 50 before placing a node: 50 + 50 = 100
  // for the first state, 100 + 50 = 150 for the second.
  EXPECT_EQ(l_pcRedGraphic->GetPosX(), 100);
  EXPECT_EQ(l_pcRedGraphic->GetPosY(), 100);
  EXPECT_EQ(l_pcActive->GetEdgeSource(), l_pcRedGraphic);
  EXPECT_EQ(l_pcRedGraphic->GetBrushColour(), *wxBLUE);
  // The first event has no edge source yet, so it makes a state but no step. That state then
  // becomes the source for the next event.
  EXPECT_EQ(l_pcSteps->GetElements()->size(), l_nSteps);

  EXPECT_TRUE(Submit(wxT("green")));
  KR_DS_Node* l_pcGreen = State(wxT("green"));
  ASSERT_NE(l_pcGreen, nullptr);
  EXPECT_EQ(l_pcGreen->GetGraphics()->front()->GetPosX(), 150);
  EXPECT_EQ(l_pcGreen->GetGraphics()->front()->GetPosY(), 150);
  EXPECT_TRUE(KR_IA_Command_Insert::FindEdge(l_pcSteps, l_pcRed, l_pcGreen));
  // The undo of the last event took the marking back, not the state or the step.
  EXPECT_NE(l_pcRedGraphic->GetBrushColour(), *wxBLUE);

  // An equal state is reused: no new node, the position stays; the step back is drawn once.
  EXPECT_TRUE(Submit(wxT("red")));
  EXPECT_TRUE(Submit(wxT("green")));
  EXPECT_TRUE(Submit(wxT("red")));
  EXPECT_EQ(m_pcStates->GetNodeclass(wxT("Node"))->GetElements()->size(), l_nStates + 2);
  EXPECT_EQ(l_pcActive->GetPosX(), 150);
  // The walk red, green, red, green, red has four moves but only two different steps, red to green
  // and green to red. Each is drawn once, so the count grows by 2.
  EXPECT_EQ(l_pcSteps->GetElements()->size(), l_nSteps + 2);

  // From a state to itself: a loop drawn to the right through five points.
  EXPECT_TRUE(Submit(wxT("red")));
  // New edges are added at the end of the class, so back() is the one just drawn.
  KR_DS_Edge* l_pcLoop = l_pcSteps->GetElements()->back();
  ASSERT_EQ(l_pcLoop->GetSource(), static_cast<KR_Data*>(l_pcRed));
  ASSERT_EQ(l_pcLoop->GetTarget(), static_cast<KR_Data*>(l_pcRed));
  auto* l_pcLine = dynamic_cast<wxLineShape*>(l_pcLoop->GetGraphics()->front()->GetPrimitive());
  ASSERT_NE(l_pcLine, nullptr);
  // Ends the test if the number of points differs, because the loop below uses the point's number
  // as index into the five expected pairs.
  ASSERT_EQ(l_pcLine->GetLineControlPoints()->GetCount(), 5u);
  const double l_nX = l_pcRedGraphic->GetPosX(), l_nY = l_pcRedGraphic->GetPosY();
  const double l_nW = l_pcRedGraphic->GetWidth() / 2, l_nH = l_pcRedGraphic->GetHeight() / 2;
  // The loop starts and ends in the node's centre. For a node at (100, 100), 40 wide and 20 high,
  // the points are (100, 100), (135, 90), (150, 100), (135, 110) and (100, 100).
  const double l_aExpected[5][2] = {{l_nX, l_nY},
                                    {l_nX + l_nW + 15, l_nY - l_nH},
                                    {l_nX + l_nW + 30, l_nY},
                                    {l_nX + l_nW + 15, l_nY + l_nH},
                                    {l_nX, l_nY}};
  int l_n = 0;
  for (auto l_node = l_pcLine->GetLineControlPoints()->GetFirst(); l_node; l_node = l_node->GetNext(), ++l_n) {
    EXPECT_DOUBLE_EQ(l_node->GetData()->x, l_aExpected[l_n][0]) << l_n;
    EXPECT_DOUBLE_EQ(l_node->GetData()->y, l_aExpected[l_n][1]) << l_n;
  }

  // Several edge elements before a node: its step's values read "?". A command without
  // processors takes the hand-made elements as they are.
  Activate(new KR_IA_Command_Insert(wxT("plain"), 50, 50, 50, 50, true, true), KR_IA_EVENT_MAKRO);
  auto* l_pcPlain = dynamic_cast<KR_IA_Command_Insert*>(
      m_pcManager->GetActiveCommand(m_sNetFile, m_sStatesFile, wxT("plain")));
  ASSERT_NE(l_pcPlain, nullptr);
  l_pcPlain->SetEdgeSource(l_pcRedGraphic, false);
  // The elements are run through a copy, which the test owns and deletes. The edge source it
  // reaches still has to arrive in l_pcPlain, which is checked further down.
  std::unique_ptr<KR_IA_Command> l_pcRun(l_pcPlain->Copy(true));
  // The templates belong to no graph and lend the elements only a class name; Do finds the net's
  // own classes through it.
  KR_DS_Edgeclass l_cEdgeTemplate(nullptr, wxT("Edge"));
  KR_DS_Nodeclass l_cNodeTemplate(nullptr, wxT("Node"));
  std::list<KR_Data*> l_lList;
  // Both edges carry the same value, to_yellow, and the step still gets "?": what counts is that
  // there are several edges, not whether their values differ.
  for (int l_nEdge = 0; l_nEdge < 2; ++l_nEdge) {
    auto* l_pcEdge = new KR_DS_Edge(&l_cEdgeTemplate, 0);
    l_pcEdge->AddAttribute(new KR_DS_TextAttribute(wxT("#IA#VALUE#Transition"), wxT("to_yellow")));
    l_lList.push_back(l_pcEdge);
  }
  // The node comes after its edges in the list, and those edges are taken together as the one step
  // that leads to it.
  auto* l_pcYellow = new KR_DS_Node(&l_cNodeTemplate, 0);
  l_pcYellow->AddAttribute(new KR_DS_ListAttribute(wxT("#IA#VALUE#Places"), wxT("yellow"), false));
  l_lList.push_back(l_pcYellow);
  // The run deletes these temporary elements.
  ASSERT_TRUE(static_cast<KR_IA_Command_Insert*>(l_pcRun.get())->Do(&l_lList));
  KR_DS_Edge* l_pcStep = l_pcSteps->GetElements()->back();
  // Every earlier state was renamed to "old", so a state that reads yellow can only be the one
  // made by this run.
  EXPECT_EQ(l_pcStep->GetTarget(), static_cast<KR_Data*>(State(wxT("yellow"))));
  EXPECT_EQ(l_pcStep->GetAttribute(wxT("Transition"))->GetValueString(), wxT("?"));
  EXPECT_FALSE(ia_test::AnyMark(m_pcStates));
  EXPECT_FALSE(ia_test::AnyMark(m_pcNet));

  EXPECT_EQ(l_pcPlain->GetEdgeSource(), State(wxT("yellow"))->GetGraphics()->front());

  // The edge source deleted from the net is forgotten, not followed.
  ASSERT_EQ(l_pcActive->GetEdgeSource(), l_pcRedGraphic);
  KR_CMD_Edit l_cDelete(KR_CMD_Edit::KR_EDIT_DELETE, l_pcRedGraphic, wxT("delete"));
  ASSERT_TRUE(l_cDelete.Do());
  EXPECT_EQ(l_pcActive->GetEdgeSource(), nullptr);
  // Counted after the delete, so that steps which go away with the red state do not enter the
  // comparison.
  const size_t l_nBefore = l_pcSteps->GetElements()->size();
  EXPECT_TRUE(Submit(wxT("green")));
  EXPECT_EQ(l_pcSteps->GetElements()->size(), l_nBefore);
  // With no source the event draws no step, but its state becomes the new source, just as with the
  // very first event.
  EXPECT_EQ(l_pcActive->GetEdgeSource(), State(wxT("green"))->GetGraphics()->front());
}

TEST_F(IACommands, ANetClosedAndOpenedAgainIsNeverAnsweredWithItsOldGraph) {
  auto* l_pcPaint = new KR_IA_Command_Colorize(wxT("paint"), *wxRED, true, true);
  l_pcPaint->AddDataProcessor(StatesOfThePlace(), false);
  Activate(l_pcPaint);
  // The nets are connected the other way too, so that closing the graph has to clear it both as
  // target and as source.
  ASSERT_TRUE(m_pcManager->ConnectNet(m_sStatesFile, m_sNetFile));
  // Leaves a colouring that can still be undone while its net is closed; later events must not go
  // back to those graphics.
  EXPECT_TRUE(Submit(wxT("red")));

  KR_MDI_Doc* l_pcStatesDoc = Docs()[1];
  ASSERT_TRUE(l_pcStatesDoc->Close());
  // In wxWidgets a document goes with its last view, so l_pcStatesDoc must not be used from here
  // on.
  l_pcStatesDoc->DeleteAllViews();
  Settle();
  ASSERT_EQ(Docs().size(), 1u);
  // Gone as target and as source, with its commands; its file names no graph.
  EXPECT_TRUE(m_pcManager->GetConnectedNets(m_sNetFile).empty());
  EXPECT_TRUE(m_pcManager->GetConnectedNets(m_sStatesFile).empty());
  EXPECT_EQ(m_pcManager->GetGraphFromFilename(m_sStatesFile), nullptr);
  EXPECT_FALSE(Submit(wxT("green")));

  wxDocument* l_pcAgain = m_pcApp->GetDocmanager()->CreateDocument(m_sStatesFile, wxDOC_SILENT);
  ASSERT_NE(l_pcAgain, nullptr);
  Settle();
  // Until this line m_pcStates still points to the graph of the closed document, and State would
  // read it.
  m_pcStates = static_cast<KR_MDI_Doc*>(l_pcAgain)->GetGraph();
  EXPECT_EQ(m_pcManager->GetGraphFromFilename(m_sStatesFile), m_pcStates);
  ASSERT_TRUE(m_pcManager->ConnectNet(m_sNetFile, m_sStatesFile));
  // The command is not registered again: closing the net ended its activation, but the manager
  // still knows it by name.
  ASSERT_TRUE(m_pcManager->ActivateCommand(m_sNetFile, m_sStatesFile, wxT("paint")));
  EXPECT_TRUE(Submit(wxT("green")));
  EXPECT_EQ(State(wxT("green"))->GetGraphics()->front()->GetBrushColour(), *wxRED);
}

TEST_F(IACommands, DisconnectingListsTheSourcesConnectionsAgain) {
  KR_GUI_Childframe* l_pcFrame = ViewOf(Docs()[0])->GetChildframe();
  ASSERT_NE(l_pcFrame, nullptr);
  ASSERT_TRUE(m_pcManager->ConnectNet(m_sNetFile, m_sStatesFile));
  // The menu is filled from the manager's connections at this call, so it has to follow
  // ConnectNet.
  l_pcFrame->UpdateIASubMenu();
  wxMenuItem* l_pcEntry = l_pcFrame->GetMenuBar()->FindItem(KR_ID_CONNECTION_FIRST);
  ASSERT_NE(l_pcEntry, nullptr);
  EXPECT_EQ(l_pcEntry->GetItemLabelText(), m_sStatesFile);
  EXPECT_TRUE(l_pcEntry->IsChecked());
  EXPECT_TRUE(m_pcManager->DisconnectNet(m_sNetFile, m_sStatesFile));
  // The entry is looked up again, since the old pointer may belong to an item that was replaced.
  // UpdateIASubMenu is not called this time: disconnecting has to renew the menu by itself, and
  // the notice then takes the first entry's id.
  l_pcEntry = l_pcFrame->GetMenuBar()->FindItem(KR_ID_CONNECTION_FIRST);
  ASSERT_NE(l_pcEntry, nullptr);
  EXPECT_EQ(l_pcEntry->GetItemLabelText(), wxT("No nets connected"));
}

// A command made with the null colour paints states in the colour of the event's place. The test
// then picks a fixed colour in the configuration and checks that it replaces the source's.
TEST_F(IACommands, ColorizeTakesTheSourceColourUntilOneIsChosen) {
  auto* l_pcPaint = new KR_IA_Command_Colorize(wxT("paint"), wxNullColour, true, true);
  l_pcPaint->AddDataProcessor(StatesOfThePlace(), false);
  Activate(l_pcPaint);
  KR_IA_Command* l_pcActive = m_pcManager->GetActiveCommand(m_sNetFile, m_sStatesFile, wxT("paint"));
  ASSERT_NE(l_pcActive, nullptr);
  KR_Graphic* l_pcPlace = Find(m_pcNet, wxT("red"))->GetGraphics()->front();
  ASSERT_TRUE(KR_CMD_ColorizeGraphic(l_pcPlace, *wxBLUE, *wxBLUE).Do());
  // Kept for the end of the test, where the red state has to show this colour again.
  const wxColour l_cState = State(wxT("red"))->GetGraphics()->front()->GetBrushColour();
  ASSERT_NE(l_cState, *wxBLUE);
  EXPECT_TRUE(Submit(wxT("red")));
  EXPECT_EQ(State(wxT("red"))->GetGraphics()->front()->GetBrushColour(), *wxBLUE);

  // The configuration: choosing a colour unticks "Use color of source elements"; ticking
  // "Preserve previous coloring (don't undo)" makes the command one that is not undone.
  wxDialog l_cDialog(nullptr, wxID_ANY, wxT("configure"));
  auto* l_pcSizer = new wxBoxSizer(wxVERTICAL);
  l_cDialog.SetSizer(l_pcSizer);
  l_pcActive->AddToConfigDialog(&l_cDialog, l_pcSizer);
  auto* l_pcPicker = dynamic_cast<wxColourPickerCtrl*>(l_cDialog.FindWindow(1));
  auto* l_pcUseSource = dynamic_cast<wxCheckBox*>(l_cDialog.FindWindow(2));
  ASSERT_TRUE(l_pcPicker && l_pcUseSource);
  EXPECT_TRUE(l_pcUseSource->GetValue());
  EXPECT_EQ(l_pcUseSource->GetLabel(), wxT("Use color of source elements"));
  // No one clicks in the test, so the picker's event is built by hand with green as its colour and
  // passed straight to the handler.
  wxColourPickerEvent l_cChosen(l_pcPicker, 1, *wxGREEN);
  static_cast<KR_IA_Command_Colorize*>(l_pcActive)->OnChooseColor(l_cChosen);
  EXPECT_FALSE(l_pcUseSource->GetValue());
  for (wxWindow* l_pcChild : l_cDialog.GetChildren())
    if (auto* l_pcBox = dynamic_cast<wxCheckBox*>(l_pcChild))
      if (l_pcBox->GetLabel() == wxT("Preserve previous coloring (don't undo)")) l_pcBox->SetValue(true);
  // The ticked box reaches the command only here, when the dialog's values are taken over.
  l_pcActive->OnConfigDialogOk();
  EXPECT_FALSE(l_pcActive->CanUndo());
  EXPECT_FALSE(static_cast<KR_IA_Command_Colorize*>(l_pcActive)->GetUseSourceColour());

  EXPECT_TRUE(Submit(wxT("green")));
  EXPECT_EQ(State(wxT("green"))->GetGraphics()->front()->GetBrushColour(), *wxGREEN);
  // The first colouring was undone (it could be); this one stays.
  EXPECT_EQ(State(wxT("red"))->GetGraphics()->front()->GetBrushColour(), l_cState);
  // One more event that would undo the green colouring if the command still could.
  EXPECT_TRUE(Submit(wxT("yellow")));
  EXPECT_EQ(State(wxT("green"))->GetGraphics()->front()->GetBrushColour(), *wxGREEN);
}

TEST_F(IACommands, InsertEdgeSourceChosenFromTheStatesLabels) {
  auto* l_pcGrow = new KR_IA_Command_Insert;
  l_pcGrow->SetLabelAttribute(wxT("Places"));
  Activate(l_pcGrow);
  auto* l_pcActive = dynamic_cast<KR_IA_Command_Insert*>(
      m_pcManager->GetActiveCommand(m_sNetFile, m_sStatesFile, l_pcGrow->GetName()));
  ASSERT_NE(l_pcActive, nullptr);
  // Fetched before its Places value is emptied, because State("green") would not find the node
  // afterwards.
  KR_DS_Node* l_pcGreen = State(wxT("green"));
  l_pcGreen->GetAttribute(wxT("Places"))->SetValueString(wxEmptyString, true);
  // The answers have to wait before the handler runs, as it opens the dialog itself. The state
  // without a value is listed under this notice instead of a label, and choosing it must still
  // lead to that state.
  korvel_test::PushChoiceAnswer("No attribute value found.");
  korvel_test::PushDialogAnswer(wxID_OK);
  wxCommandEvent l_cButton(wxEVT_BUTTON, 5);
  l_pcActive->OnSetCurrentNode(l_cButton);
  EXPECT_EQ(l_pcActive->GetEdgeSource(), l_pcGreen->GetGraphics()->front());
  korvel_test::TakeShownDialogs();
}

}  // namespace
