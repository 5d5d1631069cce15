// Converting nodes between classes of one net: what is kept, the refusal of an arc the target
// class may not have, and a logical node's drawings on the canvas.
#include <gtest/gtest.h>

#include <memory>

#include "DialogAnswers.h"
#include "../DsFixtures.h"
#include "kr_ds/netclasses/KR_DS_HybridPN.h"
#include "kr_ds/tools/KR_DS_ConvertEdges.h"
#include "kr_ds/tools/KR_DS_ConvertNodes.h"

using namespace ds_test;

namespace {

// The fixture owns a net class and a graph built on it, with helpers that draw into subnet 1. Each
// test draws its own nodes and arcs, runs a converter on the graph, and then looks the nodes up
// again by class and name. The graph has no canvas unless a test makes one.
class HybridConvert : public ::testing::Test {
 protected:
  void SetUp() override {
    // Dialogs recorded before the test are dropped, so that a later count covers this test alone.
    korvel_test::TakeShownDialogs();
    m_pcGraph = std::make_unique<KR_DS_Graph>(&m_cNetclass);
  }
  KR_DS_Node* New(const wxString& p_sClass, const wxString& p_sName, double p_nX = 0,
                  double p_nY = 0) {
    // The class name must be one the hybrid net has, since the looked-up class is used without a
    // check. Only a refused element is handled, by returning null, which the tests assert on.
    KR_DS_Node* l_pcNode = m_pcGraph->GetNodeclass(p_sClass)->NewElement(1);
    if (!l_pcNode) return nullptr;
    l_pcNode->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
    l_pcNode->GetGraphics()->front()->SetPosXY(p_nX, p_nY);
    return l_pcNode;
  }
  // The ends are drawings, not nodes, so a test with a logical node can choose which of its
  // drawings the arc is attached to.
  KR_DS_Edge* Arc(const wxString& p_sClass, KR_Graphic* p_pcFrom, KR_Graphic* p_pcTo) {
    return m_pcGraph->GetEdgeclass(p_sClass)->NewElement(1, p_pcFrom, p_pcTo);
  }
  KR_DS_Nodeclass* Class(const wxString& p_sName) { return m_pcGraph->GetNodeclass(p_sName); }
  // Returns the first node of exactly this class with that name, or null. The same name looked up
  // under the old and the new class shows whether a node has changed class.
  KR_DS_Node* Find(const wxString& p_sClass, const wxString& p_sName) {
    for (KR_DS_Node* l_pcNode : *Class(p_sClass)->GetElements())
      if (ValueOf(l_pcNode, wxT("Name")) == p_sName) return l_pcNode;
    return nullptr;
  }

  // Declared before the graph, which keeps a pointer to it: members are destroyed in reverse
  // order, so the graph goes first.
  KR_DS_HybridPN m_cNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
};

}  // namespace

TEST_F(HybridConvert, OffersOtherPlaceClassesButNeverCoarseOnes) {
  KR_DS_ConvertNodes l_cConvert(m_pcGraph.get());
  struct Case {
    const char* m_pchClass;
    const char* m_pchType;
  };
  // The last case is a name that belongs to neither family and gives the text "None" rather than
  // an empty string.
  for (const Case& l_rCase : {Case{"Place", "Place"}, Case{"Place, Continuous", "Place"},
                              Case{"Edge", "Edge"}, Case{"Read Arc", "None"}}) {
    SCOPED_TRACE(l_rCase.m_pchClass);
    EXPECT_EQ(KR_DS_ConvertNodes::GetSelectedType(wxString::FromUTF8(l_rCase.m_pchClass)),
              wxString::FromUTF8(l_rCase.m_pchType));
  }
  // The whole list is compared, so one more entry, such as a coarse class or the class itself,
  // would fail the test. The question is put with the class name "Place, Continuous", while the
  // answer holds the display name "Continuous Place".
  EXPECT_EQ(l_cConvert.GetPossibleConversionType(wxT("Place"), wxT("Place")),
            std::vector<wxString>{wxT("Continuous Place")});
  EXPECT_EQ(l_cConvert.GetPossibleConversionType(wxT("Place, Continuous"), wxT("Place")),
            std::vector<wxString>{wxT("Discrete Place")});
}

// Three nodes are selected and each meets a different fate: P1 is converted, Q is refused because
// of its arc, and t is passed over as it is not a place.
TEST_F(HybridConvert, DiscreteToContinuousKeepsNameValuesPositionAndArcs) {
  KR_DS_Node* l_pcP = New(wxT("Place"), wxT("P1"), 100, 60);
  KR_DS_Node* l_pcQ = New(wxT("Place"), wxT("Q"), 300, 60);
  KR_DS_Node* l_pcT = New(wxT("Transition"), wxT("t"), 200, 60);
  ASSERT_TRUE(l_pcP && l_pcQ && l_pcT);
  ASSERT_TRUE(l_pcP->GetAttribute(wxT("Marking"))->SetValueString(wxT("4"), false));
  ASSERT_TRUE(l_pcP->GetAttribute(wxT("Comment"))->SetValueString(wxT("kept"), false));
  // One arc leaves P1 and one enters it, so that moving the source end and moving the target end
  // are both checked.
  KR_DS_Edge* l_pcOut = Arc(wxT("Edge"), l_pcP->GetGraphics()->front(), l_pcT->GetGraphics()->front());
  KR_DS_Edge* l_pcIn = Arc(wxT("Edge"), l_pcT->GetGraphics()->front(), l_pcP->GetGraphics()->front());
  // Q's equal arc is refused from a continuous place.
  KR_DS_Edge* l_pcEqual =
      Arc(wxT("Equal Edge"), l_pcQ->GetGraphics()->front(), l_pcT->GetGraphics()->front());
  ASSERT_TRUE(l_pcOut && l_pcIn && l_pcEqual);

  KR_DS_ConvertNodes l_cConvert(m_pcGraph.get());
  std::vector<wxString> l_vConverted;
  korvel_test::TakeShownDialogs();
  // The result is true although Q is refused: one node that can't be converted doesn't stop the
  // others, and only the list tells which ones were. The single dialog names Q, so the transition
  // is skipped without a message.
  ASSERT_TRUE(l_cConvert.ConvertNodes({l_pcQ, l_pcT, l_pcP}, wxT("Place"), wxT("Continuous Place"),
                                      false, &l_vConverted));
  EXPECT_EQ(l_vConverted, std::vector<wxString>{wxT("P1")});
  std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(l_vShown.size(), 1u);
  EXPECT_EQ(l_vShown[0].title, "Error");
  EXPECT_EQ(l_vShown[0].message,
            "Can not convert this node (Q). This type of conversion is not allowed\n");

  // Q and the transition stay; P1 is now a continuous place.
  EXPECT_EQ(Find(wxT("Place"), wxT("Q")), l_pcQ);
  EXPECT_EQ(Find(wxT("Place"), wxT("P1")), nullptr);
  KR_DS_Node* l_pcNew = Find(wxT("Place, Continuous"), wxT("P1"));
  ASSERT_NE(l_pcNew, nullptr);
  // Compared as a number, because the continuous class may write the value 4 in another form.
  EXPECT_EQ(wxAtof(ValueOf(l_pcNew, wxT("Marking"))), 4.0);
  EXPECT_EQ(ValueOf(l_pcNew, wxT("Comment")), wxT("kept"));
  KR_Graphic* l_pcDrawn = l_pcNew->GetGraphics()->front();
  EXPECT_EQ(l_pcDrawn->GetPosX(), 100);
  EXPECT_EQ(l_pcDrawn->GetPosY(), 60);
  // The arcs are the same arcs, now ending at the new node and its drawing.
  EXPECT_EQ(l_pcOut->GetSource(), l_pcNew);
  EXPECT_EQ(l_pcIn->GetTarget(), l_pcNew);
  // An arc holds its ends twice, as nodes and as drawings, and both must be moved. The counts
  // further down show that neither arc was lost or entered twice at the new node.
  EXPECT_EQ(static_cast<KR_GR_Edge*>(l_pcOut->GetGraphics()->front())->GetSource(), l_pcDrawn);
  EXPECT_EQ(static_cast<KR_GR_Edge*>(l_pcIn->GetGraphics()->front())->GetTarget(), l_pcDrawn);
  EXPECT_EQ(l_pcNew->GetSourceEdges()->size(), 1u);
  EXPECT_EQ(l_pcNew->GetTargetEdges()->size(), 1u);
}

TEST_F(HybridConvert, ALogicalNodeLeavesNoShapeBehindOnItsCanvas) {
  CanvasFixture l_cCanvas(1);
  KR_DS_Node* l_pcP = New(wxT("Place"), wxT("P"), 50, 50);
  KR_DS_Node* l_pcT = New(wxT("Transition"), wxT("t"), 150, 50);
  ASSERT_TRUE(l_pcP && l_pcT);
  // A second drawing in the same subnet makes the node logical. It lies at y = 150, the first at y
  // = 50, so the two can be told apart after the conversion.
  KR_Graphic* l_pcSecond = l_pcP->NewGraphicInSubnet(1);
  ASSERT_NE(l_pcSecond, nullptr);
  l_pcSecond->SetPosXY(50, 150);
  // Attached to the second drawing on purpose: a conversion that tied every arc to the first
  // drawing would pass with an arc there.
  ASSERT_NE(Arc(wxT("Edge"), l_pcSecond, l_pcT->GetGraphics()->front()), nullptr);
  // The shapes are noted now, because after the conversion the test no longer touches the old node
  // or its drawings.
  std::vector<wxShape*> l_vOldShapes;
  for (KR_Graphic* l_pcGraphic : *l_pcP->GetGraphics()) {
    l_pcGraphic->AddToCanvas(l_cCanvas.Canvas(), l_pcGraphic->GetPosX(), l_pcGraphic->GetPosY(), 0);
    ASSERT_TRUE(l_cCanvas.Holds(l_pcGraphic->GetPrimitive()));
    l_vOldShapes.push_back(l_pcGraphic->GetPrimitive());
  }
  KR_DS_ConvertNodes l_cConvert(m_pcGraph.get());
  ASSERT_TRUE(l_cConvert.ConvertNodes({l_pcP}, wxT("Place"), wxT("Continuous Place"), true, nullptr));
  KR_DS_Node* l_pcNew = Find(wxT("Place, Continuous"), wxT("P"));
  ASSERT_NE(l_pcNew, nullptr);
  ASSERT_EQ(l_pcNew->GetGraphics()->size(), 2u);
  for (wxShape* l_pcOld : l_vOldShapes) EXPECT_FALSE(l_cCanvas.Holds(l_pcOld));
  for (KR_Graphic* l_pcGraphic : *l_pcNew->GetGraphics())
    EXPECT_TRUE(l_cCanvas.Holds(l_pcGraphic->GetPrimitive()));
  KR_DS_Edge* l_pcArc = l_pcNew->GetSourceEdges()->front();
  // The drawings keep their order, so the arc must start at the last one, the one at y = 150.
  EXPECT_EQ(static_cast<KR_GR_Edge*>(l_pcArc->GetGraphics()->front())->GetSource(),
            l_pcNew->GetGraphics()->back());
  EXPECT_EQ(l_pcNew->GetGraphics()->back()->GetPosY(), 150);
  // The canvas is a local and goes before the fixture's graph, whose drawings still refer to these
  // shapes. RemoveAllShapes only empties the diagram's list; it doesn't delete the shapes.
  l_cCanvas.Diagram()->RemoveAllShapes();
}

TEST_F(HybridConvert, EdgesTakeTheNewClassesHeadsAndInscription) {
  KR_DS_Node* l_pcP = New(wxT("Place"), wxT("p"));
  KR_DS_Node* l_pcPC = New(wxT("Place, Continuous"), wxT("pc"));
  KR_DS_Node* l_pcT = New(wxT("Transition"), wxT("t"));
  KR_DS_Node* l_pcTC = New(wxT("Transition, Continuous"), wxT("tc"));
  ASSERT_TRUE(l_pcP && l_pcPC && l_pcT && l_pcTC);
  KR_DS_Edge* l_pcRefused = Arc(wxT("Edge"), l_pcP->GetGraphics()->front(), l_pcTC->GetGraphics()->front());
  KR_DS_Edge* l_pcArc = Arc(wxT("Edge"), l_pcPC->GetGraphics()->front(), l_pcT->GetGraphics()->front());
  ASSERT_TRUE(l_pcRefused && l_pcArc);
  ASSERT_NE(l_pcArc->GetAttribute(wxT("Multiplicity")), nullptr);
  // The converter takes and offers display names, while the graph finds its classes by their
  // internal names.
  auto l_fDisplay = [this](const wxChar* p_pchClass) {
    return m_pcGraph->GetEdgeclass(p_pchClass)->GetDisplayName();
  };
  // Counts the arrow heads on the drawn line, and gives 0 when the drawing has no line shape.
  auto l_fHeads = [](KR_DS_Edge* p_pcEdge) {
    auto* l_pcLine = dynamic_cast<wxLineShape*>(p_pcEdge->GetGraphics()->front()->GetPrimitive());
    return l_pcLine ? l_pcLine->GetArrows().GetCount() : 0u;
  };
  KR_DS_ConvertEdges l_cConvert(m_pcGraph.get());
  std::vector<wxString> l_vOffered;
  // The expected list is built from the net's own classes and in their order, leaving out the
  // current class and the modifier edge.
  for (KR_DS_Edgeclass* l_pcClass : *m_pcGraph->GetEdgeclasses())
    if (l_pcClass->GetName() != wxT("Edge") && l_pcClass->GetName() != wxT("Modifier Edge"))
      l_vOffered.push_back(l_pcClass->GetDisplayName());
  // Without this, two empty lists would count as a match.
  EXPECT_FALSE(l_vOffered.empty());
  EXPECT_EQ(l_cConvert.GetPossibleConversionType(wxT("Edge")), l_vOffered);
  std::vector<wxString> l_vConverted;
  ASSERT_TRUE(l_cConvert.ConvertEdges({l_pcRefused, l_pcArc}, l_fDisplay(wxT("Reset Edge")),
                                      &l_vConverted));
  // A reset arc from a discrete place to a continuous transition is refused.
  EXPECT_EQ(l_pcRefused->GetEdgeclass()->GetName(), wxT("Edge"));
  EXPECT_NE(l_pcRefused->GetAttribute(wxT("Multiplicity")), nullptr);
  // A converted arc is reported by the names of its ends, as "source->target".
  EXPECT_EQ(l_vConverted, std::vector<wxString>{wxT("pc->t")});
  EXPECT_EQ(l_pcArc->GetEdgeclass()->GetName(), wxT("Reset Edge"));
  EXPECT_EQ(l_pcArc->GetAttribute(wxT("Multiplicity")), nullptr);
  EXPECT_EQ(l_fHeads(l_pcArc), 2u);

  // Back to an inhibitor arc: one head and the multiplicity 1 with its label.
  l_vConverted.clear();
  ASSERT_TRUE(l_cConvert.ConvertEdges({l_pcArc}, l_fDisplay(wxT("Inhibitor Edge")), &l_vConverted));
  EXPECT_EQ(l_pcArc->GetEdgeclass()->GetName(), wxT("Inhibitor Edge"));
  ASSERT_NE(l_pcArc->GetAttribute(wxT("Multiplicity")), nullptr);
  EXPECT_EQ(ValueOf(l_pcArc, wxT("Multiplicity")), wxT("1"));
  EXPECT_EQ(l_fHeads(l_pcArc), 1u);
  // The refused arc has kept its class and its label, so its number of child drawings serves as
  // the measure for an arc that shows a multiplicity.
  EXPECT_EQ(l_pcArc->GetGraphics()->front()->GetGraphicChildren()->size(),
            l_pcRefused->GetGraphics()->front()->GetGraphicChildren()->size());
}
