/*
 * Builds nets on the extended Petri net class and checks what they offer: names and registered
 * elements, the place size taken from the preferences, the edges the rules accept, and the
 * animators made for the nodes. Most tests share a fixture that pairs one net class with one graph
 * and makes nodes by class name. Refusals reach the tests through a shared record of shown
 * dialogs, which is emptied before each fixture test. Preferences sit in a singleton keyed by net
 * class name, so the width test works under a name of its own.
 */
#include <gtest/gtest.h>

#include <memory>

#include "DialogAnswers.h"
#include "EdgeRuleCases.h"
#include "kr_core/KR_Core.h"
#include "kr_core/KR_GPR_Elements.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/animators/KR_DS_ExtPTPlaceAnimator.h"
#include "kr_ds/animators/KR_DS_ExtPTTransAnimator.h"
#include "kr_ds/animators/KR_DS_Animation.h"
#include "kr_ds/netclasses/KR_DS_ExtPT.h"
#include "kr_gr/KR_GR_Node.h"

using namespace ds_test;

namespace {

class ExtendedNetClass : public ::testing::Test {
 protected:
  void SetUp() override {
    korvel_test::TakeShownDialogs();
    m_pcGraph = std::make_unique<KR_DS_Graph>(&m_cNetclass);
  }
  KR_DS_Node* New(const wxString& p_sClass) { return m_pcGraph->GetNodeclass(p_sClass)->NewElement(1); }

  KR_DS_ExtPT m_cNetclass;
  // Declared after the net class whose address it was given, so it is destroyed first.
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
};

}  // namespace

TEST_F(ExtendedNetClass, NamesExtensionAndFilter) {
  EXPECT_EQ(KR_DS_EXTPN_CLASS, m_cNetclass.GetName());
  EXPECT_EQ(wxT("Extended Petri Net"), m_cNetclass.GetName());
  EXPECT_EQ(wxT("xpn"), m_cNetclass.GetExtension());
  EXPECT_EQ(wxT("*.xpn;*.krept"), m_cNetclass.GetFilter());
  EXPECT_TRUE(m_cNetclass.GetFlags().m_bMarkingEdges);
  // A derived class keeps the extension until it sets its own.
  KR_DS_ExtPT l_cDerived(wxT("Derived Extended Net"));
  EXPECT_EQ(wxT("Derived Extended Net"), l_cDerived.GetName());
  EXPECT_EQ(wxT("xpn"), l_cDerived.GetExtension());
  // No graph is built on the derived class here: its constructor alone registers the elements
  // under the new name.
  EXPECT_TRUE(KR_GPR_Elements::Instance()->IsRegistered(wxT("Derived Extended Net"), wxT("Place")));
  EXPECT_TRUE(KR_GPR_Elements::Instance()->IsRegistered(wxT("Derived Extended Net"), wxT("Transition")));
}

TEST(ExtendedNetPreferences, PlaceCircleTakesTheStoredWidth) {
  KR_DS_ExtPT l_cNetclass(wxT("Wide Extended Net"));
  // Stored before the graph is built, since the place's shape takes its size from these values.
  // They are not reset, and the separate name keeps them away from the other tests.
  KR_GPR_Elements::Instance()->SetNodeWidth(wxT("Wide Extended Net"), wxT("Place"), 30);
  KR_GPR_Elements::Instance()->SetNodeFixed(wxT("Wide Extended Net"), wxT("Place"), true);
  KR_DS_Graph l_cGraph(&l_cNetclass);
  KR_DS_Node* l_pcPlace = l_cGraph.GetNodeclass(wxT("Place"))->NewElement(1);
  ASSERT_NE(nullptr, l_pcPlace);
  auto* l_pcShape = static_cast<KR_GR_Node*>(l_pcPlace->GetGraphics()->front());
  EXPECT_EQ(30, l_pcShape->GetWidth());
  // Only a width was stored; the height follows it because the place is a circle.
  EXPECT_EQ(30, l_pcShape->GetHeight());
  EXPECT_TRUE(l_pcShape->GetFixedSize());
  // The attribute "Fixed" is not the preference of that name: the shape has a fixed size, yet the
  // attribute stays "0".
  EXPECT_EQ(wxT("0"), l_pcPlace->GetAttribute(wxT("Fixed"))->GetValueString());
}

// A refusal of the class's own shows its message in an error box.
TEST_F(ExtendedNetClass, EdgeRulesTable) {
  const bool PT = true, TP = false;
  // A row gives its name, the edges that stand already, the edge asked for, the verdict and the
  // message. In "equal after read" a read edge runs from place to transition, so an equal edge the
  // same way is refused, and the message names the standing edge, not the new one.
  CheckEdgeRules(m_pcGraph.get(), {
      {"read P->T", {}, {"Read Edge", PT}, true, ""},
      {"read T->P", {}, {"Read Edge", TP}, false, "Read Edge must connect places and transitions"},
      {"inhibitor T->P", {}, {"Inhibitor Edge", TP}, false,
       "Inhibitor Edge must connect places and transitions"},
      {"reset T->P", {}, {"Reset Edge", TP}, false, "Reset Edge must connect places and transitions"},
      {"equal T->P", {}, {"Equal Edge", TP}, false, "Equal Edge must connect places and transitions"},
      {"plain arc T->P", {}, {"Edge", TP}, true, ""},
      {"equal after read", {{"Read Edge", PT}}, {"Equal Edge", PT}, false,
       "Only one edge of the type \"Read Edge\" is allowed between these nodes"},
      {"equal after inhibitor", {{"Inhibitor Edge", PT}}, {"Equal Edge", PT}, false,
       "Only one edge of the type \"Inhibitor Edge\" is allowed between these nodes"},
      {"read after equal", {{"Equal Edge", PT}}, {"Read Edge", PT}, false,
       "Only one edge of the type \"Equal Edge\" is allowed between these nodes"},
      {"inhibitor after equal", {{"Equal Edge", PT}}, {"Inhibitor Edge", PT}, false,
       "Only one edge of the type \"Equal Edge\" is allowed between these nodes"},
      {"read after inhibitor", {{"Inhibitor Edge", PT}}, {"Read Edge", PT}, true, ""},
      {"reset after equal", {{"Equal Edge", PT}}, {"Reset Edge", PT}, true, ""},
      {"equal after reset", {{"Reset Edge", PT}}, {"Equal Edge", PT}, true, ""},
      {"plain arc after equal", {{"Equal Edge", PT}}, {"Edge", PT}, true, ""},
      {"reset beside a read arc and a plain arc back", {{"Edge", TP}, {"Read Edge", PT}},
       {"Reset Edge", PT}, true, ""},
      {"second read", {{"Read Edge", PT}}, {"Read Edge", PT}, false,
       "Only one edge of the type \"Read Edge\" is allowed between these nodes"},
  });
  // Two places or two transitions stay refused by the base rule, silently.
  KR_DS_Node* l_pcP = New(wxT("Place"));
  EXPECT_FALSE(m_cNetclass.EdgeRequirement(m_pcGraph->GetEdgeclass(KR_DS_READ_EDGE), l_pcP,
                                           New(wxT("Place"))));
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
  // Coarse nodes pass the place and transition test by their names.
  EXPECT_TRUE(m_cNetclass.EdgeRequirement(m_pcGraph->GetEdgeclass(KR_DS_READ_EDGE), l_pcP,
                                          New(wxT("Coarse Transition"))));
}

TEST_F(ExtendedNetClass, AnimatorsReadTheFixedFlag) {
  // Two places that differ in the flag alone, so the second shows what an untouched place gives.
  KR_DS_Node* l_pcFixed = New(wxT("Place"));
  KR_DS_Node* l_pcFree = New(wxT("Place"));
  KR_DS_Node* l_pcT = New(wxT("Transition"));
  ASSERT_TRUE(l_pcFixed && l_pcFree && l_pcT);
  ASSERT_TRUE(l_pcFixed->GetAttribute(wxT("Fixed"))->SetValueString(wxT("1"), true));
  // The caller owns the animation, and the unique_ptr releases it at the end of the test.
  std::unique_ptr<KR_DS_Animation> l_pcAnimation(KR_Core::Instance()->GetAnimation(m_pcGraph.get()));
  ASSERT_NE(nullptr, l_pcAnimation);
  auto* l_pcFixedAnimator = dynamic_cast<KR_DS_ExtPTPlaceAnimator*>(
      l_pcAnimation->GetAnimator(l_pcFixed, KR_DS_ANIMATOR_PLACE));
  auto* l_pcFreeAnimator = dynamic_cast<KR_DS_ExtPTPlaceAnimator*>(
      l_pcAnimation->GetAnimator(l_pcFree, KR_DS_ANIMATOR_PLACE));
  // The casts give null for an animator of another class, so this checks the type as well as the
  // presence.
  ASSERT_TRUE(l_pcFixedAnimator && l_pcFreeAnimator);
  EXPECT_TRUE(l_pcFixedAnimator->IsFixed());
  EXPECT_FALSE(l_pcFreeAnimator->IsFixed());
  EXPECT_EQ(wxT("Marking"), l_pcFixedAnimator->GetAttributeName());
  EXPECT_NE(nullptr, dynamic_cast<KR_DS_ExtPTTransAnimator*>(
                         l_pcAnimation->GetAnimator(l_pcT, KR_DS_ANIMATOR_TRANSITION)));
  // Only the one animator of each type per node.
  EXPECT_EQ(1u, l_pcAnimation->GetAnimators(l_pcT)->size());
  // Without a node to belong to, cloning gives null.
  EXPECT_EQ(nullptr, l_pcFixedAnimator->Clone(nullptr, l_pcAnimation.get()));
}
