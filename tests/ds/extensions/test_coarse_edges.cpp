// Arcs to and from coarse nodes of the place/transition net, built in code the way the example
// nets are (a graph without a document, with or without a canvas): which edge graphics exist
// in which net, their states and their ends; and malformed hierarchies that are refused.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

#include "../DsFixtures.h"
#include "LogCapture.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_ds/netclasses/KR_DS_SimplePed.h"

using namespace ds_test;

namespace {

// One node class and the coarse node class whose subnet holds nodes of the other kind, so that
// arcs between them are admitted: a place and a coarse transition, or a transition and a coarse
// place.
struct Family {
  const char* m_sPlain;
  const char* m_sCoarse;
  const char* m_sInner;
};
const Family g_aFamilies[] = {{"Place", "Coarse Transition", "Transition"},
                              {"Transition", "Coarse Place", "Place"}};

// The parameter: whether the nodes are shown on canvases (one for net 1, one for net 2).
class CoarseEdges : public CoreTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    NewGraph();
  }
  void TearDown() override {
    m_pcCanvas1.reset();
    m_pcCanvas2.reset();
    m_pcGraph.reset();
    CoreTest::TearDown();
  }
  // A fresh graph of the class, made as the example builder makes it: the top-level net 1 was
  // not taken by a document.
  void NewGraph() {
    m_pcCanvas1.reset();
    m_pcCanvas2.reset();
    m_pcGraph.reset();
    m_pcGraph = std::make_unique<KR_DS_Graph>(&m_cNetclass);
    if (GetParam()) {
      m_pcCanvas1 = std::make_unique<CanvasFixture>(1);
      m_pcCanvas2 = std::make_unique<CanvasFixture>(2);
    }
  }
  KR_DS_Node* Node(const wxString& p_sClass, unsigned p_nNet, double p_nX, double p_nY) {
    KR_DS_Node* l_pcNode = m_pcGraph->GetNodeclass(p_sClass)->NewElement(p_nNet);
    EXPECT_NE(nullptr, l_pcNode) << p_sClass;
    if (!l_pcNode) return nullptr;
    l_pcNode->GetGraphics()->front()->SetPosXY(p_nX, p_nY);
    CanvasFixture* l_pcCanvas = p_nNet == 1 ? m_pcCanvas1.get() : p_nNet == 2 ? m_pcCanvas2.get()
                                                                               : nullptr;
    if (l_pcCanvas) l_pcNode->ShowOnCanvas(l_pcCanvas->Canvas(), false, -1, -1, 0);
    return l_pcNode;
  }
  // An arc drawn in the net between the graphics that the two nodes have there.
  KR_DS_Edge* Arc(KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo, unsigned p_nNet) {
    return m_pcGraph->GetEdgeclass(wxT("Edge"))
        ->NewElement(p_nNet, p_pcFrom->GetGraphicInSubnet(p_nNet),
                     p_pcTo->GetGraphicInSubnet(p_nNet));
  }
  size_t Count(const wxString& p_sClass) {
    if (KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(p_sClass))
      return l_pcClass->GetElements()->size();
    return m_pcGraph->GetEdgeclass(p_sClass)->GetElements()->size();
  }

  KR_DS_SimplePed m_cNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
  std::unique_ptr<CanvasFixture> m_pcCanvas1, m_pcCanvas2;
};

std::set<unsigned> Nets(KR_Data* p_pcElement) {
  std::set<unsigned> l_sNets;
  for (KR_Graphic* l_pcGraphic : *p_pcElement->GetGraphics())
    l_sNets.insert(l_pcGraphic->GetNetnumber());
  return l_sNets;
}

KR_Graphic* In(KR_Data* p_pcElement, unsigned p_nNet) {
  return p_pcElement->GetGraphicInSubnet(p_nNet);
}

// The edge's graphic in the net runs from one graphic to the other in the given state.
void ExpectLine(KR_DS_Edge* p_pcEdge, unsigned p_nNet, KR_Graphic* p_pcFrom, KR_Graphic* p_pcTo,
                KR_GRAPHIC_STATE p_nState) {
  SCOPED_TRACE(testing::Message() << "edge graphic in net " << p_nNet);
  auto* l_pcLine = static_cast<KR_GR_Edge*>(p_pcEdge->GetGraphicInSubnet(p_nNet));
  ASSERT_NE(nullptr, l_pcLine);
  ASSERT_NE(nullptr, p_pcFrom);
  ASSERT_NE(nullptr, p_pcTo);
  EXPECT_EQ(p_pcFrom, l_pcLine->GetSource());
  EXPECT_EQ(p_pcTo, l_pcLine->GetTarget());
  EXPECT_EQ(p_nState, l_pcLine->GetGraphicState());
  EXPECT_EQ(p_nNet, l_pcLine->GetNetnumber());
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Canvas, CoarseEdges, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p_rInfo) {
                           return p_rInfo.param ? "Shown" : "InMemory";
                         });

TEST_P(CoarseEdges, SubnetNumbersOfAGraphWithoutADocument) {
  // The first subnet is 2 although no document took net 1; one inside it is 3.
  KR_DS_Node* l_pcK = Node(wxT("Coarse Transition"), 1, 0, 0);
  EXPECT_EQ(2u, l_pcK->GetCoarse()->GetNetnumber());
  KR_DS_Node* l_pcInside = Node(wxT("Coarse Place"), 2, 0, 0);
  EXPECT_EQ(3u, l_pcInside->GetCoarse()->GetNetnumber());
  // A coarse node in a net above every number handed out gets one above its own net.
  KR_DS_Node* l_pcFar = Node(wxT("Coarse Place"), 7, 0, 0);
  EXPECT_EQ(8u, l_pcFar->GetCoarse()->GetNetnumber());
  EXPECT_EQ(8u, m_pcGraph->GetNetnumber());
  // A graph whose document took net 1 numbers as before.
  NewGraph();
  EXPECT_EQ(1u, m_pcGraph->GetNextNetnumber());
  EXPECT_EQ(2u, Node(wxT("Coarse Place"), 1, 0, 0)->GetCoarse()->GetNetnumber());
}

TEST_P(CoarseEdges, ArcsToAndFromACoarseNodeEndInsideItsSubnet) {
  for (const Family& l_rFamily : g_aFamilies) {
    for (bool l_bToCoarse : {true, false}) {
      SCOPED_TRACE(testing::Message()
                   << l_rFamily.m_sCoarse << (l_bToCoarse ? " as target" : " as source"));
      NewGraph();
      KR_DS_Node* l_pcPlain = Node(wxString(l_rFamily.m_sPlain), 1, 100, 100);
      KR_DS_Node* l_pcK = Node(wxString(l_rFamily.m_sCoarse), 1, 300, 200);
      KR_DS_Edge* l_pcEdge = l_bToCoarse ? Arc(l_pcPlain, l_pcK, 1) : Arc(l_pcK, l_pcPlain, 1);
      ASSERT_NE(nullptr, l_pcEdge);
      const unsigned l_nSub = l_pcK->GetCoarse()->GetNetnumber();
      EXPECT_EQ(2u, l_nSub);
      EXPECT_EQ(1u, Count(wxT("Edge")));

      // As data the arc joins the plain node and a new inner node in the subnet.
      KR_Data* l_pcInner = l_bToCoarse ? l_pcEdge->GetTarget() : l_pcEdge->GetSource();
      EXPECT_EQ(l_pcPlain, l_bToCoarse ? l_pcEdge->GetSource() : l_pcEdge->GetTarget());
      ASSERT_NE(nullptr, l_pcInner);
      EXPECT_NE(l_pcK, l_pcInner);
      EXPECT_EQ(wxString(l_rFamily.m_sInner), l_pcInner->GetClassName());
      EXPECT_EQ(l_nSub, l_pcInner->GetNetnumber());
      EXPECT_EQ(1u, l_pcEdge->GetNetnumber());
      EXPECT_TRUE(l_pcK->GetSourceEdges()->empty());
      EXPECT_TRUE(l_pcK->GetTargetEdges()->empty());

      // Drawn twice: above up to the coarse node, inside from the border copy.
      EXPECT_EQ((std::set<unsigned>{1, l_nSub}), Nets(l_pcEdge));
      EXPECT_EQ((std::set<unsigned>{1, l_nSub}), Nets(l_pcPlain));
      EXPECT_EQ((std::set<unsigned>{1}), Nets(l_pcK));
      EXPECT_EQ((std::set<unsigned>{l_nSub}), Nets(l_pcInner));
      KR_Graphic* l_pcCopy = In(l_pcPlain, l_nSub);
      KR_Graphic* l_pcInnerGraphic = In(l_pcInner, l_nSub);
      if (l_bToCoarse) {
        ExpectLine(l_pcEdge, 1, In(l_pcPlain, 1), In(l_pcK, 1), KR_STATE_COARSEBORDERTOP);
        ExpectLine(l_pcEdge, l_nSub, l_pcCopy, l_pcInnerGraphic, KR_STATE_COARSEBORDERDOWN);
      } else {
        ExpectLine(l_pcEdge, 1, In(l_pcK, 1), In(l_pcPlain, 1), KR_STATE_COARSEBORDERTOP);
        ExpectLine(l_pcEdge, l_nSub, l_pcInnerGraphic, l_pcCopy, KR_STATE_COARSEBORDERDOWN);
      }
      EXPECT_EQ(KR_STATE_COARSEBORDERTOP, In(l_pcPlain, 1)->GetGraphicState());
      EXPECT_EQ(KR_STATE_COARSENODE, In(l_pcK, 1)->GetGraphicState());
      EXPECT_EQ(KR_STATE_COARSEBORDERDOWN, l_pcCopy->GetGraphicState());
      EXPECT_EQ(KR_STATE_NORMAL, l_pcInnerGraphic->GetGraphicState());
      // The copy stands where the node stands above; the inner node between the two ends.
      EXPECT_DOUBLE_EQ(100, l_pcCopy->GetPosX());
      EXPECT_DOUBLE_EQ(100, l_pcCopy->GetPosY());
      EXPECT_DOUBLE_EQ(200, l_pcInnerGraphic->GetPosX());
      EXPECT_DOUBLE_EQ(150, l_pcInnerGraphic->GetPosY());
      EXPECT_FALSE(l_pcEdge->IsError()) << l_pcEdge->GetLastError();
    }
  }
}

TEST_P(CoarseEdges, ArcsTwoLevelsDeepClimbToTheTopLevel) {
  for (const Family& l_rFamily : g_aFamilies) {
    SCOPED_TRACE(l_rFamily.m_sCoarse);
    NewGraph();
    const wxString l_sCoarse(l_rFamily.m_sCoarse);
    KR_DS_Node* l_pcPlain = Node(wxString(l_rFamily.m_sPlain), 1, 50, 50);
    KR_DS_Node* l_pcK1 = Node(l_sCoarse, 1, 250, 50);
    ASSERT_EQ(2u, l_pcK1->GetCoarse()->GetNetnumber());
    KR_DS_Node* l_pcK2 = Node(l_sCoarse, 2, 250, 150);
    ASSERT_EQ(3u, l_pcK2->GetCoarse()->GetNetnumber());
    KR_DS_Edge* l_pcOuter = Arc(l_pcPlain, l_pcK1, 1);
    ASSERT_NE(nullptr, l_pcOuter);
    KR_Graphic* l_pcCopy2 = In(l_pcPlain, 2);
    ASSERT_NE(nullptr, l_pcCopy2);
    if (m_pcCanvas2) l_pcCopy2->AddToCanvas(m_pcCanvas2->Canvas(), -1, -1, 0);

    // Inside net 2, from the border copy to the nested coarse node, and back.
    KR_DS_Edge* l_pcIn = Arc(l_pcPlain, l_pcK2, 2);
    KR_DS_Edge* l_pcOut = Arc(l_pcK2, l_pcPlain, 2);
    ASSERT_NE(nullptr, l_pcIn);
    ASSERT_NE(nullptr, l_pcOut);
    KR_Data* l_pcInnerIn = l_pcIn->GetTarget();
    KR_Data* l_pcInnerOut = l_pcOut->GetSource();
    ASSERT_TRUE(l_pcInnerIn && l_pcInnerOut);
    EXPECT_NE(l_pcInnerIn, l_pcInnerOut);
    EXPECT_EQ(l_pcPlain, l_pcIn->GetSource());
    EXPECT_EQ(l_pcPlain, l_pcOut->GetTarget());
    for (KR_Data* l_pcInner : {l_pcInnerIn, l_pcInnerOut}) {
      EXPECT_EQ(wxString(l_rFamily.m_sInner), l_pcInner->GetClassName());
      EXPECT_EQ(3u, l_pcInner->GetNetnumber());
    }
    // One graphic of the plain node per net: the copies are reused.
    EXPECT_EQ((std::set<unsigned>{1, 2, 3}), Nets(l_pcPlain));
    EXPECT_EQ(3u, l_pcPlain->GetGraphics()->size());
    KR_Graphic* l_pcCopy3 = In(l_pcPlain, 3);
    EXPECT_EQ(KR_STATE_COARSEBORDERDOWN, l_pcCopy2->GetGraphicState());
    EXPECT_EQ(KR_STATE_COARSEBORDERDOWN, l_pcCopy3->GetGraphicState());
    EXPECT_EQ(KR_STATE_COARSEBORDERTOP, In(l_pcPlain, 1)->GetGraphicState());
    EXPECT_EQ(KR_STATE_COARSENODE, In(l_pcK1, 1)->GetGraphicState());
    EXPECT_EQ(KR_STATE_COARSENODE, In(l_pcK2, 2)->GetGraphicState());

    EXPECT_EQ((std::set<unsigned>{1, 2, 3}), Nets(l_pcIn));
    ExpectLine(l_pcIn, 1, In(l_pcPlain, 1), In(l_pcK1, 1), KR_STATE_COARSEBORDERTOP);
    ExpectLine(l_pcIn, 2, l_pcCopy2, In(l_pcK2, 2), KR_STATE_COARSEBORDERDOWN);
    ExpectLine(l_pcIn, 3, l_pcCopy3, In(l_pcInnerIn, 3), KR_STATE_COARSEBORDERDOWN);
    EXPECT_EQ((std::set<unsigned>{1, 2, 3}), Nets(l_pcOut));
    ExpectLine(l_pcOut, 1, In(l_pcK1, 1), In(l_pcPlain, 1), KR_STATE_COARSEBORDERTOP);
    ExpectLine(l_pcOut, 2, In(l_pcK2, 2), l_pcCopy2, KR_STATE_COARSEBORDERDOWN);
    ExpectLine(l_pcOut, 3, In(l_pcInnerOut, 3), l_pcCopy3, KR_STATE_COARSEBORDERDOWN);

    // An arc inside net 2 between a plain node there and the border copy gets its graphic
    // above as well.
    KR_DS_Node* l_pcLocal = Node(wxString(l_rFamily.m_sInner), 2, 150, 150);
    KR_DS_Edge* l_pcLocalArc = Arc(l_pcLocal, l_pcPlain, 2);
    ASSERT_NE(nullptr, l_pcLocalArc);
    EXPECT_EQ(l_pcLocal, l_pcLocalArc->GetSource());
    EXPECT_EQ(l_pcPlain, l_pcLocalArc->GetTarget());
    EXPECT_EQ((std::set<unsigned>{1, 2}), Nets(l_pcLocalArc));
    ExpectLine(l_pcLocalArc, 2, In(l_pcLocal, 2), l_pcCopy2, KR_STATE_COARSEBORDERDOWN);
    ExpectLine(l_pcLocalArc, 1, In(l_pcK1, 1), In(l_pcPlain, 1), KR_STATE_COARSEBORDERTOP);

    // The graphics made one level up join the canvas of that net when there is one.
    for (KR_DS_Edge* l_pcEdge : {l_pcIn, l_pcOut, l_pcLocalArc}) {
      EXPECT_FALSE(l_pcEdge->IsError()) << l_pcEdge->GetLastError();
      auto* l_pcTop = static_cast<KR_GR_Edge*>(In(l_pcEdge, 1));
      EXPECT_FALSE(l_pcTop->IsError()) << l_pcTop->GetLastError();
      if (m_pcCanvas1)
        EXPECT_TRUE(m_pcCanvas1->Holds(l_pcTop->GetPrimitive()));
      else
        EXPECT_EQ(nullptr, l_pcTop->GetPrimitive()->GetCanvas());
    }
    EXPECT_TRUE(m_pcGraph->ResetCoarseTree());
  }
}

TEST_P(CoarseEdges, MalformedHierarchiesAreRefusedWithAnError) {
  struct Case {
    const char* m_sName;
    // Builds the hierarchy and draws the arc that must be refused; the net drawn in.
    std::function<KR_Graphic*(KR_Graphic** p_ppcTarget)> m_fnBuild;
    const char* m_sError;
  };
  KR_DS_Node* l_pcPlace = nullptr;
  const Case l_aCases[] = {
      // A coarse transition whose subnet is the net it lies in.
      {"own net",
       [&](KR_Graphic** p_ppcTarget) {
         l_pcPlace = Node(wxT("Place"), 1, 100, 100);
         KR_DS_Node* l_pcK = Node(wxT("Coarse Transition"), 1, 300, 100);
         l_pcK->GetCoarse()->SetNetnumber(1, 0, false);
         *p_ppcTarget = In(l_pcK, 1);
         return In(l_pcPlace, 1);
       },
       "The coarse nodes above net 1 form a cycle: 1 1"},
      // Two coarse transitions, each lying in the other's subnet.
      {"two-cycle",
       [&](KR_Graphic** p_ppcTarget) {
         l_pcPlace = Node(wxT("Place"), 50, 100, 100);
         KR_DS_Node* l_pcA = Node(wxT("Coarse Transition"), 50, 300, 100);
         KR_DS_Node* l_pcB = Node(wxT("Coarse Transition"), 51, 300, 100);
         l_pcA->GetCoarse()->SetNetnumber(51, 0, false);
         l_pcB->GetCoarse()->SetNetnumber(50, 0, false);
         *p_ppcTarget = In(l_pcA, 50);
         return In(l_pcPlace, 50);
       },
       "The coarse nodes above net 51 form a cycle: 51 50 51"},
      // A border copy made while the hierarchy was sound; then the subnets were joined in a
      // cycle and an arc is drawn from the copy.
      {"border copy in a cycle",
       [&](KR_Graphic** p_ppcTarget) {
         l_pcPlace = Node(wxT("Place"), 50, 100, 100);
         KR_DS_Node* l_pcA = Node(wxT("Coarse Transition"), 50, 300, 100);
         l_pcA->GetCoarse()->SetNetnumber(51, 0, false);
         EXPECT_NE(nullptr, Arc(l_pcPlace, l_pcA, 50));
         KR_DS_Node* l_pcB = Node(wxT("Coarse Transition"), 51, 300, 100);
         l_pcB->GetCoarse()->SetNetnumber(50, 0, false);
         *p_ppcTarget = In(Node(wxT("Transition"), 51, 200, 200), 51);
         return In(l_pcPlace, 51);
       },
       "The coarse nodes above net 51 form a cycle: 51 50 51"},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_sName);
    for (bool l_bThroughClass : {true, false}) {
      SCOPED_TRACE(l_bThroughClass ? "drawn by the edge class" : "connected by SetNodes");
      NewGraph();
      KR_Graphic* l_pcTarget = nullptr;
      KR_Graphic* l_pcSource = l_rCase.m_fnBuild(&l_pcTarget);
      ASSERT_TRUE(l_pcSource && l_pcTarget);
      const size_t l_nEdges = Count(wxT("Edge"));
      const size_t l_nTransitions = Count(wxT("Transition"));
      const KR_GRAPHIC_STATE l_nSourceState = l_pcSource->GetGraphicState();
      const unsigned l_nNet = l_pcSource->GetNetnumber();
      korvel_test::LogCapture l_cLog;
      if (l_bThroughClass) {
        EXPECT_EQ(nullptr, m_pcGraph->GetEdgeclass(wxT("Edge"))
                               ->NewElement(l_nNet, l_pcSource, l_pcTarget));
        EXPECT_EQ(l_nEdges, Count(wxT("Edge")));
      } else {
        KR_DS_Edge* l_pcEdge =
            m_pcGraph->GetEdgeclass(wxT("Edge"))->NewElement(l_nNet, nullptr, nullptr);
        ASSERT_NE(nullptr, l_pcEdge);
        EXPECT_EQ(nullptr, l_pcEdge->SetNodes(l_pcSource, l_pcTarget, nullptr));
        EXPECT_TRUE(l_pcEdge->IsError());
        EXPECT_EQ(wxString(l_rCase.m_sError), l_pcEdge->GetLastError());
        EXPECT_EQ(nullptr, l_pcEdge->GetSource());
        EXPECT_EQ(nullptr, l_pcEdge->GetTarget());
      }
      EXPECT_TRUE(l_cLog.Contains(l_rCase.m_sError));
      // Nothing was made or changed: no inner node, no copy, no state.
      EXPECT_EQ(l_nTransitions, Count(wxT("Transition")));
      EXPECT_EQ(l_nSourceState, l_pcSource->GetGraphicState());
      EXPECT_EQ(l_nSourceState == KR_STATE_NORMAL ? 1u : 2u, l_pcPlace->GetGraphics()->size());
    }
  }
}
