// Interaction events, the command base and the processor base: when two events count as the
// same trigger, what each generation of a command owns and shares, and how processed elements
// are released.
#include <gtest/gtest.h>

#include <memory>

#include "InteractionNets.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_NumberAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_gui/interaction/KR_IA_Command_SetAttribute.h"
#include "kr_gui/interaction/KR_IA_DP_FilterByClass.h"
#include "kr_gui/interaction/KR_IA_Event.h"

using ia_test::Nets;

namespace {

// Two events count as the same trigger when their kind and the class of their elements agree. The
// number and order of the elements don't matter, and the source net counts only when the caller
// asks for it.
TEST(IAEvent, EqualityTable) {
  Nets l_cNets;
  KR_Data* p1 = l_cNets.P(wxT("p1"));
  KR_Data* p2 = l_cNets.P(wxT("p2"));
  KR_Data* t1 = l_cNets.Find(l_cNets.Pn(), wxT("t1"));
  KR_Data* s0 = l_cNets.S(wxT("s0"));
  struct Case {
    const char* m_pchName;
    KR_IA_EVENT_T m_eA;
    std::list<KR_Data*> m_lA;
    KR_IA_EVENT_T m_eB;
    std::list<KR_Data*> m_lB;
    // Passed as the second argument of Equals. The general events about p1 and s0 show its weight:
    // unequal with true, because the elements lie in different nets, and equal with false.
    bool m_bWithGraph;
    bool m_bEqual;
  };
  const Case l_aCases[] = {
      {"one place against many", KR_IA_EVENT_SINGLE, {p1}, KR_IA_EVENT_SINGLE, {p1, p2}, true, true},
      {"single against makro", KR_IA_EVENT_SINGLE, {p1}, KR_IA_EVENT_MAKRO, {p1}, true, false},
      {"makro places against places and a transition", KR_IA_EVENT_MAKRO, {p1, p2},
       KR_IA_EVENT_MAKRO, {p1, t1}, true, false},
      {"makro one place against two", KR_IA_EVENT_MAKRO, {p1}, KR_IA_EVENT_MAKRO, {p2, p1}, true,
       true},
      {"general ignores its elements", KR_IA_EVENT_GENERAL, {p1}, KR_IA_EVENT_GENERAL, {t1}, true,
       true},
      {"general of another net", KR_IA_EVENT_GENERAL, {p1}, KR_IA_EVENT_GENERAL, {s0}, true, false},
      {"general of another net, graph not asked", KR_IA_EVENT_GENERAL, {p1}, KR_IA_EVENT_GENERAL,
       {s0}, false, true},
      {"token-game kinds differ", KR_IA_EVENT_ANIMSTEP_FWD, {t1}, KR_IA_EVENT_ANIMPRESTEP_FWD, {t1},
       true, false},
      {"a place against a state", KR_IA_EVENT_SINGLE, {p1}, KR_IA_EVENT_SINGLE, {s0}, false, false},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    KR_IA_Event l_cA(&l_rCase.m_lA, l_rCase.m_eA);
    KR_IA_Event l_cB(&l_rCase.m_lB, l_rCase.m_eB);
    // Each pair is asked in both directions, so a comparison that favours the left event's
    // elements, such as {p1} against {p1, p2}, would fail here.
    EXPECT_EQ(l_cA.Equals(&l_cB, l_rCase.m_bWithGraph), l_rCase.m_bEqual);
    EXPECT_EQ(l_cB.Equals(&l_cA, l_rCase.m_bWithGraph), l_rCase.m_bEqual);
  }
  // With false the event refers to the net's own place instead of cloning it, which is why its
  // source graph is the Petri net itself.
  KR_IA_Event l_cPlace(p1, KR_IA_EVENT_SINGLE, false);
  EXPECT_FALSE(l_cPlace.Equals(nullptr, false));
  EXPECT_EQ(l_cPlace.GetSourceGraph(), l_cNets.Pn());
  // A copy made for another net stands for that net, its elements untouched.
  std::unique_ptr<KR_IA_Event> l_pcCopy(l_cPlace.InitializedCopy(l_cNets.Rg()));
  EXPECT_EQ(l_pcCopy->GetSourceGraph(), l_cNets.Rg());
  EXPECT_EQ(l_cPlace.GetSourceGraph(), l_cNets.Pn());
  // Both events are about p1, yet they differ once graphs are compared, since the copy reports the
  // graph it was made for and not the one its element lies in.
  EXPECT_FALSE(l_pcCopy->Equals(&l_cPlace, true));
  EXPECT_TRUE(l_pcCopy->Equals(&l_cPlace, false));
  // IsCopy tells whether the event cloned its elements. Coming from InitializedCopy doesn't make
  // it true.
  EXPECT_FALSE(l_pcCopy->IsCopy());
  EXPECT_EQ(KR_IA_Event(nullptr, KR_IA_EVENT_MAKRO).GetSourceGraph(), nullptr);
  EXPECT_EQ(l_cPlace.GetTriggerTypeString(), wxT("Single"));
  EXPECT_EQ(KR_IA_Event::GetTriggerTypeString(KR_IA_EVENT_ANIMPRESTEP_FWD),
            wxT("PedAnimation PreStep Fwd"));
}

TEST(IAEvent, ACopyingEventOwnsClonesOfItsElementsAndTheirClasses) {
  // A trigger prototype: a detached place class and one bare node of it.
  auto* l_pcClass = new KR_DS_Nodeclass(nullptr, wxT("Place"));
  auto* l_pcNode = new KR_DS_Node(l_pcClass, 0);
  l_pcNode->AddAttribute(new KR_DS_TextAttribute(wxT("Name"), wxT("proto")));
  {
    // The trigger lives only in this block. Its destructor takes the class along, so l_pcClass
    // must not be used after the closing brace.
    KR_IA_Event l_cTrigger(l_pcNode, KR_IA_EVENT_SINGLE, true);
    ASSERT_EQ(l_cTrigger.GetSourceElements().size(), 1u);
    KR_Data* l_pcClone = l_cTrigger.GetSourceElements().front();
    EXPECT_NE(l_pcClone, static_cast<KR_Data*>(l_pcNode));
    // The clone is a new node but points to the same class object as the original, so that class
    // has to last as long as the trigger.
    EXPECT_EQ(l_pcClone->GetClassObject(), l_pcClass);
    EXPECT_EQ(l_pcClone->GetAttribute(wxT("Name"))->GetValueString(), wxT("proto"));
    EXPECT_TRUE(l_cTrigger.IsCopy());
    Nets l_cNets;
    std::list<KR_Data*> l_lPlaces{l_cNets.P(wxT("p3"))};
    // p3 has a class object of its own net and the clone has the detached one, so the match can't
    // rest on class identity. The graph is left out because the detached class was created with a
    // null one.
    EXPECT_TRUE(KR_IA_Event(&l_lPlaces, KR_IA_EVENT_SINGLE).Equals(&l_cTrigger, false));
  }
  // The event deleted the clone and the class (a leak checker tells otherwise).
}

// A set-attribute command between the two nets, triggered by single place events.
std::unique_ptr<KR_IA_Command> Prototype() {
  // The text attribute is a template: its name picks the attribute to set on each element and its
  // value is what gets written.
  std::unique_ptr<KR_IA_Command> l_pcCommand(new KR_IA_Command_SetAttribute(
      wxT("mark"), new KR_DS_TextAttribute(wxT("Comment"), wxT("seen")), true, true));
  l_pcCommand->SetNetclassNames(wxT("Petri Net"), wxT("Reachability Graph"));
  auto* l_pcClass = new KR_DS_Nodeclass(nullptr, wxT("Place"));
  l_pcCommand->SetTriggerEvent(new KR_IA_Event(new KR_DS_Node(l_pcClass, 0), KR_IA_EVENT_SINGLE, true));
  // The filter lets only elements of class "Node" through, so a list of p1 and s0 later shrinks to
  // s0.
  l_pcCommand->AddDataProcessor(
      new KR_IA_DP_FilterByClass(new KR_DS_Nodeclass(nullptr, wxT("Node")), KR_IA_STATE_NONE), false);
  return l_pcCommand;
}

// Follows one command through its generations: a prototype without nets, an active command bound
// to two nets with its own event and processors, and an executed copy that borrows both from the
// active one.
TEST(IACommand, GenerationsOwnOrShareTheirEventAndProcessors) {
  // Declared first so that it is destroyed last, after the commands that point to its graphs.
  Nets l_cNets;
  std::unique_ptr<KR_IA_Command> l_pcPrototype = Prototype();
  EXPECT_EQ(l_pcPrototype->GetCommandTypeString(), wxT("Set Attribute"));
  EXPECT_EQ(l_pcPrototype->GetSourceGraph(), nullptr);

  std::unique_ptr<KR_IA_Command> l_pcActive(
      l_pcPrototype->InitializedCopy(l_cNets.Pn(), l_cNets.Rg()));
  ASSERT_TRUE(l_pcActive);
  EXPECT_FALSE(l_pcActive->IsCopy());
  EXPECT_EQ(l_pcActive->GetTargetGraph(), l_cNets.Rg());
  EXPECT_EQ(l_pcActive->GetSourceGraph(), l_cNets.Pn());
  EXPECT_NE(l_pcActive->GetTriggerEvent(), l_pcPrototype->GetTriggerEvent());
  ASSERT_EQ(l_pcActive->GetDataProcessors()->size(), 1u);
  KR_IA_DataProcessor* l_pcOwn = l_pcActive->GetDataProcessors()->front();
  EXPECT_NE(l_pcOwn, l_pcPrototype->GetDataProcessors()->front());
  // The processor already reports itself as shared although no executed copy exists yet; its
  // command is the active one, not the prototype.
  EXPECT_TRUE(l_pcOwn->IsShared());
  EXPECT_EQ(l_pcOwn->GetCommand(), l_pcActive.get());

  // Copy(false) carries over descriptive data such as the description, but no target, trigger or
  // processors. That also makes it unequal to the active command below.
  std::unique_ptr<KR_IA_Command> l_pcUnbound(l_pcActive->Copy(false));
  EXPECT_EQ(l_pcUnbound->GetTargetGraph(), nullptr);
  EXPECT_EQ(l_pcUnbound->GetTriggerEvent(), nullptr);
  EXPECT_EQ(l_pcUnbound->GetDataProcessors(), nullptr);
  EXPECT_EQ(l_pcUnbound->GetDescription(), l_pcActive->GetDescription());

  std::unique_ptr<KR_IA_Command> l_pcExecuted(l_pcActive->Copy(true));
  EXPECT_TRUE(l_pcExecuted->IsCopy());
  EXPECT_EQ(l_pcExecuted->GetTriggerEvent(), l_pcActive->GetTriggerEvent());
  // This compares the list pointers, so the whole list is shared and not just its entries. The
  // active command must therefore outlive its executed copies.
  EXPECT_EQ(l_pcExecuted->GetDataProcessors(), l_pcActive->GetDataProcessors());
  EXPECT_TRUE(l_pcExecuted->Equals(l_pcActive.get()));
  EXPECT_FALSE(l_pcUnbound->Equals(l_pcActive.get()));
  // The executed copy runs once and goes; the active command still works.
  std::list<KR_Data*> l_lStates{l_cNets.S(wxT("s1"))};
  EXPECT_TRUE(l_pcExecuted->Do(&l_lStates));
  // Destroying the copy before the active command is used again proves that the copy doesn't
  // delete the shared event and processors. If it did, the processing below would run on freed
  // objects.
  l_pcExecuted.reset();
  std::list<KR_Data*> l_lAgain{l_cNets.P(wxT("p1")), l_cNets.S(wxT("s0"))};
  l_pcActive->DoDataProcessing(&l_lAgain);
  EXPECT_EQ(ia_test::Names(l_lAgain), "s0");
  // The effect of Do outlasts the copy that made it: destroying a command is not an undo.
  EXPECT_EQ(l_cNets.S(wxT("s1"))->GetAttribute(wxT("Comment"))->GetValueString(), wxT("seen"));

  // A prototype without trigger makes no active command; a graph of another class is refused.
  KR_IA_Command_SetAttribute l_cBare;
  l_cBare.SetNetclassNames(wxT("Petri Net"), wxT("Reachability Graph"));
  EXPECT_EQ(l_cBare.InitializedCopy(l_cNets.Pn(), l_cNets.Rg()), nullptr);
  // The Petri net is not of the target class "Reachability Graph", so the setter leaves the target
  // null.
  l_cBare.SetTargetGraph(l_cNets.Pn());
  EXPECT_EQ(l_cBare.GetTargetGraph(), nullptr);
  l_cBare.SetNetclassNames(wxEmptyString, wxT("Petri Net"));
  EXPECT_EQ(l_cBare.GetSourceNetclassName(), wxT("Petri Net"));
  EXPECT_EQ(l_cBare.GetTargetNetclassName(), wxT("Petri Net"));
  EXPECT_EQ(l_cBare.GetName(), wxT("Command: SetAttribute <Default Name>"));
  EXPECT_EQ(l_cBare.GetDescription(), wxT("<No Description>"));
}

TEST(IADataProcessor, ReleaseStripsMarkersAndStates) {
  Nets l_cNets;
  KR_DS_Node* l_pcPlace = l_cNets.P(wxT("p2"));
  // Puts a state on the place, a marker on the place and another on its Name attribute. It has to
  // run before each case because releasing strips them all again.
  auto l_fMark = [&](uint32_t p_nState) {
    l_pcPlace->SetIAState(p_nState);
    l_pcPlace->AddAttribute(new KR_DS_NumberAttribute(KR_IA_MARKER_MULTI, 2));
    // A marker on an attribute of the element goes too.
    l_pcPlace->GetAttribute(wxT("Name"))->AddAttribute(new KR_DS_TextAttribute(wxT("#IA#X"), wxT("x")));
  };
  struct Case {
    uint32_t m_nState;
    bool m_bReset;
    uint32_t m_nAfter;
  };
  // State 1 is cleared even without a reset, while state 2 survives unless the reset is asked for.
  // The markers go in all three cases.
  for (const Case& l_rCase : {Case{1, false, 0}, Case{2, false, 2}, Case{2, true, 0}}) {
    SCOPED_TRACE(testing::Message() << "state " << l_rCase.m_nState << " reset " << l_rCase.m_bReset);
    l_fMark(l_rCase.m_nState);
    KR_IA_DataProcessor::ReleaseData(l_pcPlace, false, l_rCase.m_bReset);
    EXPECT_EQ(l_pcPlace->GetIAState(), l_rCase.m_nAfter);
    EXPECT_EQ(ia_test::Markers(l_pcPlace), "");
    EXPECT_EQ(ia_test::Markers(l_pcPlace->GetAttribute(wxT("Name"))), "");
  }
  // Releasing a real element leaves it alone, markers included; a temporary one is deleted.
  l_fMark(2);
  // With true as second argument nothing is stripped, even though the reset is requested too. The
  // place belongs to a net, so it isn't deleted either.
  KR_IA_DataProcessor::ReleaseData(l_pcPlace, true, true);
  EXPECT_EQ(ia_test::Markers(l_pcPlace), "#IA#MULTI#=2");
  // Cleans up the marks that the previous call left, or the final AnyMark check would find them.
  KR_IA_DataProcessor::ReleaseData(l_pcPlace, false, true);
  KR_DS_Nodeclass l_cTemplate(nullptr, wxT("Node"));
  // This node's class has no graph, so the node counts as temporary and the call takes ownership.
  // Neither it nor the loose attribute below may be used or deleted afterwards.
  KR_IA_DataProcessor::ReleaseData(new KR_DS_Node(&l_cTemplate, 0), true, false);
  KR_IA_DataProcessor::ReleaseData(new KR_DS_TextAttribute(wxT("x"), wxT("y")), true, false);
  EXPECT_FALSE(ia_test::AnyMark(l_cNets.Pn()));
}

}  // namespace
