/*
 * Exercises the modulo net class from its number editors and edge rules to the animator its places
 * get. The fixture builds a fresh graph on the net class for each test, New and Draw make elements
 * in net 1, and a refusal shows up as a null result or a false verdict together with a recorded
 * message box. TakeShownDialogs hands over the recorded boxes and empties the record, so the place
 * of each call decides which steps its check covers.
 */
#include <gtest/gtest.h>

#include <memory>

#include "DialogAnswers.h"
#include "EdgeRuleCases.h"
#include "kr_core/KR_Core.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/animators/KR_DS_ModNetPlaceAnimator.h"
#include "kr_ds/animators/KR_DS_Animation.h"
#include "kr_ds/netclasses/KR_DS_ModuloNets.h"
#include "kr_gr/KR_GR_Edge.h"
#include "kr_gr/KR_GR_Node.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogUnsigned.h"

using namespace ds_test;

namespace {

class ModuloNetClass : public ::testing::Test {
 protected:
  // The record is emptied before the graph is built, so boxes left by an earlier test do not count
  // here, while one shown during the building of the graph would still be seen.
  void SetUp() override {
    korvel_test::TakeShownDialogs();
    m_pcGraph = std::make_unique<KR_DS_Graph>(&m_cNetclass);
  }
  // The result is null when the net class refuses the node. The class looked up by name is used
  // unchecked, so the name must be one the graph has.
  KR_DS_Node* New(const wxString& p_sClass) { return m_pcGraph->GetNodeclass(p_sClass)->NewElement(1); }
  KR_DS_Edgeclass* Class(const wxString& p_sClass) { return m_pcGraph->GetEdgeclass(p_sClass); }
  KR_DS_Edgeclass* Undirected() { return Class(wxT("Undirected Edge")); }
  // Draws an edge of the class by hand from the source's graphic to the target's in net 1.
  KR_DS_Edge* Draw(KR_DS_Edgeclass* p_pcClass, KR_DS_Node* p_pcSrc, KR_DS_Node* p_pcTrg) {
    // OnEndElement is given the target's graphic but not the source's, so the start shape has to
    // be set on the class first. Both nodes need a graphic in net 1, which New gives them.
    p_pcClass->SetStartShape(p_pcSrc->GetGraphicInSubnet(1));
    return p_pcClass->OnEndElement(p_pcTrg->GetGraphicInSubnet(1), 100, 100, 0, 0);
  }

  // Declared before the graph that is built on its address: members are destroyed in reverse
  // order, so the graph goes first and the net class outlives it.
  KR_DS_ModuloNets m_cNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
};

// The widget registered for the attribute of that element class.
KR_WDG_DialogUnsigned* UnsignedWidget(KR_DS_Attribute* p_pcAttr) {
  // Null stands for a missing widget as well as for one of another kind. The caller owns the
  // result.
  return dynamic_cast<KR_WDG_DialogUnsigned*>(KR_Core::Instance()->GetDialogWidget(p_pcAttr));
}

}  // namespace

TEST_F(ModuloNetClass, NumberEditorsKeepTheirLowestValues) {
  struct Case {
    const char* m_pchName;
    KR_DS_Attribute* m_pcAttr;
    unsigned m_nMinimum;
  } l_aCases[] = {
      {"modulus", m_pcGraph->GetNodeclass(wxT("Modulo"))->GetPrototype()->GetAttribute(wxT("Modulo")), 0},
      {"undirected weight", Undirected()->GetPrototype()->GetAttribute(wxT("Multiplicity")), 1},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    ASSERT_NE(nullptr, l_rCase.m_pcAttr);
    std::unique_ptr<KR_WDG_DialogUnsigned> l_pcWidget(UnsignedWidget(l_rCase.m_pcAttr));
    ASSERT_NE(nullptr, l_pcWidget);
    EXPECT_EQ(l_rCase.m_nMinimum, l_pcWidget->GetMinimum());
    EXPECT_EQ(2147483647u, l_pcWidget->GetMaximum());
  }
  // Bounds beyond the control's range are brought down to it.
  KR_WDG_DialogUnsigned l_cWide(wxT("General"), 1, 4294967295u);
  // 4294967295 is the largest 32-bit unsigned number; the widget answers 2147483647, that is 2^31
  // - 1, the largest value of a signed 32-bit int.
  EXPECT_EQ(2147483647u, l_cWide.GetMaximum());
  // The copy has to keep the bounds too: the lower one was given as 1 and must come back as 1.
  std::unique_ptr<KR_WDG_DialogBase> l_pcClone(l_cWide.Clone());
  EXPECT_EQ(1u, static_cast<KR_WDG_DialogUnsigned*>(l_pcClone.get())->GetMinimum());
}

TEST_F(ModuloNetClass, OnlyOneLiveModulusNode) {
  KR_DS_Node* l_pcFirst = New(wxT("Modulo"));
  ASSERT_NE(nullptr, l_pcFirst);
  EXPECT_EQ(wxT("2"), l_pcFirst->GetAttribute(wxT("Modulo"))->GetValueString());
  auto* l_pcShape = static_cast<KR_GR_Node*>(l_pcFirst->GetGraphics()->front());
  EXPECT_EQ(40, l_pcShape->GetWidth());
  EXPECT_EQ(20, l_pcShape->GetHeight());
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());

  // The first modulus node is still alive, so this one is refused: null comes back and one box is
  // shown.
  EXPECT_EQ(nullptr, New(wxT("Modulo")));
  auto l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(1u, l_vShown.size());
  EXPECT_EQ("Error", l_vShown[0].title);
  EXPECT_EQ("There is only one Modulo-Node!", l_vShown[0].message);
  // The refused node must not stay behind in the class's list, which still holds just the first
  // one.
  EXPECT_EQ(1u, m_pcGraph->GetNodeclass(wxT("Modulo"))->GetElements()->size());

  // One marked deleted does not count.
  l_pcFirst->SetDelete(true);
  EXPECT_NE(nullptr, New(wxT("Modulo")));
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
  // Other nodes are not limited.
  EXPECT_NE(nullptr, New(wxT("Place")));
  EXPECT_NE(nullptr, New(wxT("Place")));
}

TEST_F(ModuloNetClass, EdgeRulesTable) {
  const bool PT = true, TP = false;
  // A row gives its name, the edges already there, the edge to judge, the verdict and the message.
  // PT runs from place to transition, TP the other way, and a third value of true marks an
  // existing edge as deleted. In "second undirected edge" the existing one runs P->T and the new
  // one T->P, yet it counts as a duplicate because it is judged as P->T; two arcs in opposite
  // directions remain two different edges.
  CheckEdgeRules(m_pcGraph.get(), {
      {"arc P->T", {}, {"Edge", PT}, true, ""},
      {"undirected P->T", {}, {"Undirected Edge", PT}, true, ""},
      // Judged as the place-to-transition edge it is stored as.
      {"undirected T->P", {}, {"Undirected Edge", TP}, true, ""},
      {"undirected at a place with an arc in", {{"Edge", TP}}, {"Undirected Edge", PT}, false,
       "Only one edge type at place allowed"},
      {"undirected at a place with an arc out", {{"Edge", PT}}, {"Undirected Edge", TP}, false,
       "Only one edge type at place allowed"},
      {"arc at a place with an undirected edge", {{"Undirected Edge", PT}}, {"Edge", TP}, false,
       "Only one edge type at place allowed"},
      {"arc beside a deleted undirected edge", {{"Undirected Edge", PT, true}}, {"Edge", PT}, true, ""},
      {"second arc of one class", {{"Edge", PT}}, {"Edge", TP}, true, ""},
      {"second undirected edge", {{"Undirected Edge", PT}}, {"Undirected Edge", TP}, false,
       "Only one edge of the type \"Undirected Edge\" is allowed between these nodes"},
  });
  // Nothing connects with the modulus node, and no message says so.
  KR_DS_Node* l_pcModulus = New(wxT("Modulo"));
  KR_DS_Node* l_pcP = New(wxT("Place"));
  KR_DS_Node* l_pcT = New(wxT("Transition"));
  // Two edge classes times four pairings give eight refusals, with the modulus node once as source
  // and once as target for either kind of partner.
  for (KR_DS_Edgeclass* l_pcClass : {Class(wxT("Edge")), Undirected()}) {
    SCOPED_TRACE(std::string(l_pcClass->GetName().utf8_str()));
    EXPECT_FALSE(m_cNetclass.EdgeRequirement(l_pcClass, l_pcModulus, l_pcP));
    EXPECT_FALSE(m_cNetclass.EdgeRequirement(l_pcClass, l_pcModulus, l_pcT));
    EXPECT_FALSE(m_cNetclass.EdgeRequirement(l_pcClass, l_pcP, l_pcModulus));
    EXPECT_FALSE(m_cNetclass.EdgeRequirement(l_pcClass, l_pcT, l_pcModulus));
  }
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
  // Judging an existing transition-to-place undirected edge again makes nothing.
  const size_t l_nEdges = Undirected()->GetElements()->size();
  // The verdict is true although the direction is the one that drawing would turn. The equal
  // counts before and after show that turning belongs to drawing and not to judging.
  EXPECT_TRUE(m_cNetclass.EdgeRequirement(Undirected(), l_pcT, l_pcP));
  EXPECT_EQ(l_nEdges, Undirected()->GetElements()->size());
}

// An undirected edge drawn from a transition is made from the place, in the same net, with no
// arrow head; drawing it a second time is refused like any second edge between the two.
TEST_F(ModuloNetClass, UndirectedEdgeDrawnFromATransitionIsTurned) {
  KR_DS_Node* l_pcP = New(wxT("Place"));
  KR_DS_Node* l_pcT = New(wxT("Transition"));
  ASSERT_TRUE(l_pcP && l_pcT);
  KR_DS_Edge* l_pcEdge = Draw(Undirected(), l_pcT, l_pcP);
  ASSERT_NE(nullptr, l_pcEdge);
  // One element, not two: the edge as drawn must not remain beside the turned one.
  EXPECT_EQ(1u, Undirected()->GetElements()->size());
  EXPECT_EQ(l_pcP, l_pcEdge->GetSource());
  EXPECT_EQ(l_pcT, l_pcEdge->GetTarget());
  EXPECT_TRUE(l_pcT->GetSourceEdges()->empty());
  EXPECT_EQ(wxT("1"), l_pcEdge->GetAttribute(wxT("Multiplicity"))->GetValueString());
  ASSERT_EQ(1u, l_pcEdge->GetGraphics()->size());
  // The graphic has to be turned along with the edge, or the line would run against the source and
  // target stored in the data.
  auto* l_pcLine = static_cast<KR_GR_Edge*>(l_pcEdge->GetGraphics()->front());
  EXPECT_EQ(1u, l_pcLine->GetNetnumber());
  EXPECT_EQ(l_pcP->GetGraphicInSubnet(1), l_pcLine->GetSource());
  EXPECT_EQ(l_pcT->GetGraphicInSubnet(1), l_pcLine->GetTarget());
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());

  EXPECT_EQ(nullptr, Draw(Undirected(), l_pcT, l_pcP));
  auto l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(1u, l_vShown.size());
  EXPECT_EQ("Only one edge of the type \"Undirected Edge\" is allowed between these nodes",
            l_vShown[0].message);
  EXPECT_EQ(1u, Undirected()->GetElements()->size());

  // Drawn from the place it is made as drawn; an ordinary arc is never turned.
  KR_DS_Node* l_pcQ = New(wxT("Place"));
  // A new place is used because the first one already has its undirected edge to this transition,
  // and a second would be refused as a duplicate.
  KR_DS_Edge* l_pcStraight = Draw(Undirected(), l_pcQ, l_pcT);
  ASSERT_NE(nullptr, l_pcStraight);
  EXPECT_EQ(l_pcQ, l_pcStraight->GetSource());
  KR_DS_Node* l_pcR = New(wxT("Place"));
  KR_DS_Edge* l_pcArc = Draw(Class(wxT("Edge")), l_pcT, l_pcR);
  ASSERT_NE(nullptr, l_pcArc);
  EXPECT_EQ(l_pcT, l_pcArc->GetSource());
  EXPECT_EQ(l_pcR, l_pcArc->GetTarget());
}

TEST_F(ModuloNetClass, PlacesGetTheModuloAnimator) {
  KR_DS_Node* l_pcP = New(wxT("Place"));
  ASSERT_NE(nullptr, l_pcP);
  std::unique_ptr<KR_DS_Animation> l_pcAnimation(KR_Core::Instance()->GetAnimation(m_pcGraph.get()));
  ASSERT_NE(nullptr, l_pcAnimation);
  // The cast tells the modulo animator from another place animator registered under the same type;
  // the count of one below shows that no second animator comes with it.
  auto* l_pcPlace = dynamic_cast<KR_DS_ModNetPlaceAnimator*>(
      l_pcAnimation->GetAnimator(l_pcP, KR_DS_ANIMATOR_PLACE));
  ASSERT_NE(nullptr, l_pcPlace);
  EXPECT_EQ(l_pcP, l_pcPlace->GetNode());
  EXPECT_EQ(1u, l_pcAnimation->GetAnimators(l_pcP)->size());
}
