// Free-style graphs: the palette of node classes with the sizes their shapes take from the
// preferences, the edge whose heads the preferences choose, and the rule that a loop needs a
// bend point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "../DsFixtures.h"
#include "kr_core/KR_GPR_Elements.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/netclasses/KR_DS_Freestyle.h"
#include "kr_gr/KR_GR_Edge.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "ogl/ogl.h"

namespace {

std::string Str(const wxString& p_sText) { return std::string(p_sText.utf8_str()); }

KR_Graphic* Shape(KR_DS_Graph* p_pcGraph, const char* p_pchClass) {
  return p_pcGraph->GetNodeclass(wxString::FromUTF8(p_pchClass))->GetPrototype()->GetGraphics()->front();
}

class FreestyleNet : public ::testing::Test {
 protected:
  void SetUp() override { korvel_test::TakeShownDialogs(); }
  void TearDown() override { EXPECT_TRUE(korvel_test::TakeShownDialogs().empty()); }
  KR_DS_Freestyle m_cNetclass;
};

}  // namespace

// Eleven node classes in menu order with their keys; loops, actors and bars hold a "Content",
// the others a "Comment"; only a loop turns; a new actor is named "Actor".
TEST_F(FreestyleNet, PaletteOfNodeClassesInOrder) {
  EXPECT_EQ("krfreen", Str(m_cNetclass.GetExtension()));
  EXPECT_EQ("*.krfreen", Str(m_cNetclass.GetFilter()));
  KR_DS_Graph l_cGraph(&m_cNetclass);
  struct Row {
    const char* m_pchClass;
    const char* m_pchShortcut;
    std::vector<std::string> m_vAttributes;
  } const l_aRows[] = {
      {"Circle", "C", {"Name", "Comment"}},   {"Square", "Q", {"Name", "Comment"}},
      {"Rectangle", "R", {"Name", "Comment"}}, {"State", "T", {"Name", "Comment"}},
      {"Activity", "A", {"Name", "Comment"}}, {"Ellipse", "I", {"Name", "Comment"}},
      {"Rhombus", "H", {"Name", "Comment"}},  {"Parallelogram", "P", {"Name", "Comment"}},
      {"Loop", "L", {"Name", "Content", "Rotate"}}, {"Actor", "G", {"Name", "Content"}},
      {"And", "U", {"Name", "Content"}}};
  ASSERT_EQ(std::size(l_aRows), l_cGraph.GetNodeclasses()->size());
  auto l_it = l_cGraph.GetNodeclasses()->begin();
  for (const Row& l_rRow : l_aRows) {
    SCOPED_TRACE(l_rRow.m_pchClass);
    KR_DS_Nodeclass* l_pcClass = *l_it++;
    EXPECT_EQ(l_rRow.m_pchClass, Str(l_pcClass->GetName()));
    EXPECT_EQ(l_rRow.m_pchShortcut, Str(l_pcClass->GetShortcut()));
    std::vector<std::string> l_vNames;
    for (KR_DS_Attribute* l_pcAttr : *l_pcClass->GetPrototype()->GetAttributes())
      l_vNames.push_back(Str(l_pcAttr->GetName()));
    EXPECT_EQ(l_rRow.m_vAttributes, l_vNames);
  }
  KR_DS_Node* l_pcActor = l_cGraph.GetNodeclass(wxT("Actor"))->NewElement(1);
  ASSERT_NE(nullptr, l_pcActor);
  EXPECT_EQ("Actor", Str(l_pcActor->GetAttribute(wxT("Name"))->GetValueString()));
  ASSERT_EQ(1u, l_cGraph.GetEdgeclasses()->size());
  EXPECT_EQ("E", Str(l_cGraph.GetEdgeclasses()->front()->GetShortcut()));
}

// The preferences' default of 20 stands for each shape's own size; any other stored size is
// kept, and a stored size below 5 counts as none.
TEST_F(FreestyleNet, ShapesTakeTheirSizesFromThePreferences) {
  KR_GPR_Elements* l_pcPrefs = KR_GPR_Elements::Instance();
  const wxString l_sNet = m_cNetclass.GetName();
  struct Case {
    const char* m_pchClass;
    int m_nStoredWidth, m_nStoredHeight;
    double m_nWidth, m_nHeight;
  } const l_aCases[] = {
      {"Circle", 20, 20, 20, 20},         {"Square", 20, 20, 20, 20},
      {"Rectangle", 20, 20, 30, 20},      {"Rectangle", 21, 20, 21, 20},
      {"State", 20, 20, 40, 30},          {"State", 20, 4, 40, 30},
      {"Activity", 20, 20, 40, 30},       {"Ellipse", 20, 20, 40, 30},
      {"Rhombus", 20, 20, 40, 30},        {"Parallelogram", 20, 20, 30, 30},
      {"Loop", 20, 20, 30, 30},           {"Loop", 50, 25, 50, 25},
      {"Actor", 20, 20, 30, 30},          {"And", 20, 20, 2, 30}};
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(testing::Message() << l_rCase.m_pchClass << " stored " << l_rCase.m_nStoredWidth
                                    << "x" << l_rCase.m_nStoredHeight);
    const wxString l_sClass = wxString::FromUTF8(l_rCase.m_pchClass);
    l_pcPrefs->SetNodeWidth(l_sNet, l_sClass, l_rCase.m_nStoredWidth);
    l_pcPrefs->SetNodeHeight(l_sNet, l_sClass, l_rCase.m_nStoredHeight);
    KR_DS_Graph l_cGraph(&m_cNetclass);
    EXPECT_EQ(l_rCase.m_nWidth, Shape(&l_cGraph, l_rCase.m_pchClass)->GetWidth());
    EXPECT_EQ(l_rCase.m_nHeight, Shape(&l_cGraph, l_rCase.m_pchClass)->GetHeight());
    l_pcPrefs->SetNodeWidth(l_sNet, l_sClass, 20);
    l_pcPrefs->SetNodeHeight(l_sNet, l_sClass, 20);
  }
}

// The heads come from the preferences: the from-end type at the source, the to-end type at the
// target; with nothing stored a solid line without heads.
TEST_F(FreestyleNet, EdgeHeadsFollowThePreferences) {
  KR_GPR_Elements* l_pcPrefs = KR_GPR_Elements::Instance();
  const wxString l_sNet = m_cNetclass.GetName();
  struct Case {
    int m_nFrom, m_nTo;
  } const l_aCases[] = {{0, 0}, {0, 3}, {3, 0}, {2, 6}};
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(testing::Message() << l_rCase.m_nFrom << " to " << l_rCase.m_nTo);
    l_pcPrefs->SetArrowEdgeTypeR(l_sNet, l_rCase.m_nFrom);
    l_pcPrefs->SetArrowEdgeTypeL(l_sNet, l_rCase.m_nTo);
    KR_DS_Graph l_cGraph(&m_cNetclass);
    KR_Graphic* l_pcEdge =
        l_cGraph.GetEdgeclasses()->front()->GetPrototype()->GetGraphics()->front();
    EXPECT_EQ(l_rCase.m_nFrom, l_pcEdge->GetDesignArrowTypeLeft());
    EXPECT_EQ(l_rCase.m_nTo, l_pcEdge->GetDesignArrowTypeRight());
    EXPECT_EQ(0, l_pcEdge->GetDesignType());
    EXPECT_EQ("0", Str(l_cGraph.GetEdgeclasses()->front()->GetPrototype()
                           ->GetAttribute(wxT("Spline"))->GetValueString()));
  }
  l_pcPrefs->SetArrowEdgeTypeR(l_sNet, 0);
  l_pcPrefs->SetArrowEdgeTypeL(l_sNet, 0);
}

// Any two elements may be joined, in either direction and more than once; a loop only when
// the user has placed a bend point for the edge being drawn.
TEST_F(FreestyleNet, LoopsNeedABendPoint) {
  KR_DS_Graph l_cGraph(&m_cNetclass);
  KR_DS_Node* l_pcA = l_cGraph.GetNodeclass(wxT("State"))->NewElement(1);
  KR_DS_Node* l_pcB = l_cGraph.GetNodeclass(wxT("Actor"))->NewElement(1);
  ASSERT_TRUE(l_pcA && l_pcB);
  ds_test::CanvasFixture l_cCanvas(1);
  ASSERT_TRUE(l_cGraph.ShowOnCanvas(l_cCanvas.Canvas(), true));
  KR_DS_Edgeclass* l_pcClass = l_cGraph.GetEdgeclasses()->front();
  EXPECT_TRUE(m_cNetclass.EdgeRequirement(l_pcClass, l_pcA, l_pcB));
  EXPECT_TRUE(m_cNetclass.EdgeRequirement(l_pcClass, l_pcB, l_pcA));
  ASSERT_NE(nullptr, l_pcClass->NewElement(1, l_pcA->GetGraphics()->front(),
                                           l_pcB->GetGraphics()->front()));
  EXPECT_TRUE(m_cNetclass.EdgeRequirement(l_pcClass, l_pcA, l_pcB));
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());

  // Dragged straight back onto the node: no points.
  EXPECT_FALSE(m_cNetclass.EdgeRequirement(l_pcClass, l_pcA, l_pcA));
  auto l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(1u, l_vShown.size());
  EXPECT_EQ("Error", l_vShown[0].title);
  EXPECT_EQ("You need more Control Points in the Edge,\n when you will take the same Source and "
            "Target",
            l_vShown[0].message);
  // Start and end alone are no bend.
  l_cCanvas.Canvas()->AddControlPoint(10, 10);
  l_cCanvas.Canvas()->AddControlPoint(10, 10);
  EXPECT_FALSE(m_cNetclass.EdgeRequirement(l_pcClass, l_pcA, l_pcA));
  EXPECT_EQ(1u, korvel_test::TakeShownDialogs().size());
  // Start, one bend, end.
  l_cCanvas.Canvas()->ClearControlPoints();
  for (double l_nX : {10.0, 60.0, 10.0}) l_cCanvas.Canvas()->AddControlPoint(l_nX, 10);
  EXPECT_TRUE(m_cNetclass.EdgeRequirement(l_pcClass, l_pcA, l_pcA));
  l_cCanvas.Canvas()->ClearControlPoints();
}

// A loop made of an edge that exists, by dragging one of its ends onto the node at its other
// end, is judged by the edge's own line: refused while it runs straight, taken once it bends.
TEST_F(FreestyleNet, LoopsMadeByMovingAnEndNeedABendInTheEdge) {
  for (bool l_bBent : {false, true}) {
    SCOPED_TRACE(l_bBent ? "bent" : "straight");
    KR_DS_Graph l_cGraph(&m_cNetclass);
    KR_DS_Node* l_pcA = l_cGraph.GetNodeclass(wxT("State"))->NewElement(1);
    KR_DS_Node* l_pcB = l_cGraph.GetNodeclass(wxT("Circle"))->NewElement(1);
    ASSERT_TRUE(l_pcA && l_pcB);
    l_pcA->GetGraphics()->front()->SetPosXY(50, 50);
    l_pcB->GetGraphics()->front()->SetPosXY(200, 50);
    KR_DS_Edge* l_pcEdge = l_cGraph.GetEdgeclasses()->front()->NewElement(
        1, l_pcA->GetGraphics()->front(), l_pcB->GetGraphics()->front());
    ASSERT_NE(nullptr, l_pcEdge);
    ds_test::CanvasFixture l_cCanvas(1);
    ASSERT_TRUE(l_cGraph.ShowOnCanvas(l_cCanvas.Canvas(), true));
    auto* l_pcLine = static_cast<KR_GR_Edge*>(l_pcEdge->GetGraphics()->front());
    if (l_bBent) {
      wxRealPointList l_lPoints;
      wxRealPoint l_aPoints[] = {{50, 50}, {120, 150}, {200, 50}};
      for (wxRealPoint& l_rPoint : l_aPoints) l_lPoints.Append(&l_rPoint);
      ASSERT_TRUE(l_pcLine->SetControlPoints(&l_lPoints, 0));
    }
    korvel_test::TakeShownDialogs();
    // Nothing is being drawn: the canvas holds no points of its own.
    ASSERT_EQ(nullptr, l_cCanvas.Canvas()->GetControlPoints());
    EXPECT_EQ(l_bBent, l_pcLine->OnConsumeEdge(l_pcA->GetGraphics()->front()->GetPrimitive(),
                                              CONTROL_POINT_ENDPOINT_TO));
    EXPECT_EQ(l_bBent ? l_pcA : l_pcB, l_pcEdge->GetTarget());
    const auto l_vShown = korvel_test::TakeShownDialogs();
    EXPECT_EQ(l_bBent ? 0u : 1u, l_vShown.size());
  }
}
