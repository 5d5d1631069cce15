// The shape handlers driven by mouse events on a shown canvas: selecting, drawing an edge
// with bends, inserting a bend with Ctrl+click, dragging nodes with undo, editing the points
// of a line, labels and shapes that hand their events to the shape beneath.
#include <gtest/gtest.h>
#include <wx/cmdproc.h>
#include <wx/dcmemory.h>
#include <wx/utils.h>

#include "DialogAnswers.h"
#include "../GrFixtures.h"
#include "ScreenGrab.h"
#include "TestPaths.h"
#include "WindowsSettled.h"
#include "kr_gr/handlers/KR_GRM_UpwardHandler.h"
#include "kr_gr/primitives/KR_GR_BaseDrawn.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogBase.h"

using namespace gr_test;

namespace {

class Handlers : public NetFixture {
 protected:
  bool Selected(KR_DS_Node* p_pcNode) { return G(p_pcNode)->GetPrimitive()->Selected(); }
  wxLineShape* LineOf(KR_DS_Edge* p_pcEdge) {
    return static_cast<wxLineShape*>(E(p_pcEdge)->GetPrimitive());
  }
  std::vector<wxRealPoint> Points(KR_DS_Edge* p_pcEdge) {
    std::vector<wxRealPoint> l_vPoints;
    for (auto l_node = LineOf(p_pcEdge)->GetLineControlPoints()->GetFirst(); l_node;
         l_node = l_node->GetNext())
      l_vPoints.push_back(*l_node->GetData());
    return l_vPoints;
  }
  // The handle of the line's point with that index (the line must be selected).
  wxPoint Handle(KR_DS_Edge* p_pcEdge, size_t p_nIndex) {
    wxRealPoint l_cPoint = Points(p_pcEdge)[p_nIndex];
    return wxPoint(int(l_cPoint.x), int(l_cPoint.y));
  }
};

TEST_F(Handlers, ClicksSelectAndShiftAdds) {
  KR_DS_Node* l_pcP = Place(wxT("p"), 60, 60);
  KR_DS_Node* l_pcT = Transition(wxT("t"), 200, 60);
  KR_DS_Node* l_pcQ = Place(wxT("q"), 60, 200);
  Show();
  Click(60, 60);
  EXPECT_TRUE(Selected(l_pcP));
  Click(200, 60);
  EXPECT_FALSE(Selected(l_pcP));
  EXPECT_TRUE(Selected(l_pcT));
  Click(60, 200, Shift);
  EXPECT_TRUE(Selected(l_pcT));
  EXPECT_TRUE(Selected(l_pcQ));
  // A click on a selected node deselects it and keeps the rest.
  Click(200, 60);
  EXPECT_FALSE(Selected(l_pcT));
  EXPECT_TRUE(Selected(l_pcQ));
  // Empty canvas deselects, except with Shift alone.
  Click(300, 300, Shift);
  EXPECT_TRUE(Selected(l_pcQ));
  Click(300, 300);
  EXPECT_FALSE(Selected(l_pcQ));
}

TEST_F(Handlers, ClicksAreIgnoredDuringASimulationButDoubleClicksAreNot) {
  KR_DS_Node* l_pcP = Place(wxT("p"), 60, 60);
  Show();
  KR_Core::Instance()->SetSimulationMode(true);
  Click(60, 60);
  EXPECT_FALSE(Selected(l_pcP));
  Drag({{60, 60}, {80, 60}, {100, 60}});
  EXPECT_DOUBLE_EQ(G(l_pcP)->GetPosX(), 60);
  Mouse(wxEVT_LEFT_DCLICK, 60, 60);
  Mouse(wxEVT_LEFT_UP, 60, 60);
  EXPECT_TRUE(KR_Core::Instance()->GetDialogGraphics()->empty());
  KR_Core::Instance()->SetSimulationMode(false);
  Settle();
}

TEST_F(Handlers, DoubleClickOpensThePropertyDialog) {
  KR_DS_Node* l_pcP = Place(wxT("p"), 60, 60);
  Show();
  KR_Core* l_pcCore = KR_Core::Instance();
  l_pcCore->RegisterDialogWidget(l_pcCore->GetDialogWidgetKey(l_pcP->GetAttribute(wxT("Name"))),
                                 new KR_WDG_DialogBase(wxT("General")));
  m_pcDoc->Modify(false);
  korvel_test::TakeShownDialogs();
  korvel_test::PushDialogAnswer(wxID_OK);
  Mouse(wxEVT_LEFT_DOWN, 60, 60, None, true);
  Mouse(wxEVT_LEFT_UP, 60, 60);
  Mouse(wxEVT_LEFT_DCLICK, 60, 60, None, true);
  Mouse(wxEVT_LEFT_UP, 60, 60);
  auto l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(l_vShown.size(), 1u);
  EXPECT_EQ(l_vShown[0].title, "Edit Properties");
  // Its OK wrote the values the place had: the net stays unmarked.
  EXPECT_FALSE(m_pcDoc->IsModified());
  EXPECT_TRUE(l_pcCore->GetDialogGraphics()->empty());
  Settle();
}

TEST_F(Handlers, EdgeWithTwoBendsIsDrawnThroughTheHandlers) {
  KR_DS_Node* l_pcP = Place(wxT("p"), 60, 60);
  KR_DS_Node* l_pcT = Transition(wxT("t"), 260, 200);
  Show();
  m_cDiagram.SetSnapToGrid(true);
  m_pcCanvas->SetEditElement(m_pcGraph->GetEdgeclass(wxT("Edge")));
  // Pressed on the place, released on empty canvas: the polyline begins with a bend there.
  Drag({{60, 60}, {80, 62}, {121, 58}});
  EXPECT_EQ(Count(wxT("Edge")), 0u);
  ASSERT_NE(m_pcCanvas->GetControlPoints(), nullptr);
  // A click on empty canvas adds the second bend, a click on the transition ends the edge.
  Click(258, 62);
  Click(260, 200);
  ASSERT_EQ(Count(wxT("Edge")), 1u);
  EXPECT_EQ(m_pcCanvas->GetControlPoints(), nullptr);
  KR_DS_Edge* l_pcEdge = m_pcGraph->GetEdgeclass(wxT("Edge"))->GetElements()->front();
  EXPECT_EQ(l_pcEdge->GetSource(), l_pcP);
  EXPECT_EQ(l_pcEdge->GetTarget(), l_pcT);
  EXPECT_TRUE(OnCanvas(E(l_pcEdge)));
  std::vector<wxRealPoint> l_vPoints = Points(l_pcEdge);
  ASSERT_EQ(l_vPoints.size(), 4u);
  // The bends sit on the grid.
  EXPECT_EQ(l_vPoints[1], wxRealPoint(120, 60));
  EXPECT_EQ(l_vPoints[2], wxRealPoint(260, 60));
  // The ends lie on the outlines of the two nodes.
  EXPECT_NEAR(l_vPoints[0].x, 70, 0.5);
  EXPECT_NEAR(l_vPoints[0].y, 60, 0.5);
  EXPECT_NEAR(l_vPoints[3].x, 260, 0.5);
  EXPECT_NEAR(l_vPoints[3].y, 190, 0.5);
}

TEST_F(Handlers, CtrlClickOnALineAddsABendAndNodeDragsAreUndone) {
  KR_DS_Node* l_pcP = Place(wxT("p"), 60, 60);
  KR_DS_Node* l_pcT = Transition(wxT("t"), 260, 60);
  KR_DS_Node* l_pcQ = Place(wxT("q"), 260, 220);
  KR_DS_Edge* l_pcEdge = Connect(l_pcP, l_pcT, 1, {{160, 20}});
  KR_DS_Edge* l_pcDown = Connect(l_pcT, l_pcQ);
  Show();
  m_cDiagram.SetSnapToGrid(true);
  const std::string l_sStart = Dump();

  // Ctrl+click near the second segment puts a snapped bend there.
  Click(211, 41, Ctrl);
  std::vector<wxRealPoint> l_vPoints = Points(l_pcEdge);
  ASSERT_EQ(l_vPoints.size(), 4u);
  EXPECT_EQ(l_vPoints[1], wxRealPoint(160, 20));
  EXPECT_EQ(l_vPoints[2], wxRealPoint(210, 40));
  EXPECT_TRUE(LineOf(l_pcEdge)->Selected());
  const std::string l_sBent = Dump();

  // Select both ends and drag one of them: both move, and so do the bends between them.
  Click(60, 60);
  Click(260, 60, Shift);
  Drag({{260, 60}, {270, 70}, {290, 90}, {300, 100}});
  EXPECT_DOUBLE_EQ(G(l_pcP)->GetPosX(), 100);
  EXPECT_DOUBLE_EQ(G(l_pcP)->GetPosY(), 100);
  EXPECT_DOUBLE_EQ(G(l_pcT)->GetPosX(), 300);
  EXPECT_DOUBLE_EQ(G(l_pcT)->GetPosY(), 100);
  EXPECT_DOUBLE_EQ(G(l_pcQ)->GetPosX(), 260);
  l_vPoints = Points(l_pcEdge);
  EXPECT_EQ(l_vPoints[1], wxRealPoint(200, 60));
  EXPECT_EQ(l_vPoints[2], wxRealPoint(250, 80));
  // The edge to the node that stayed follows its moved end.
  EXPECT_GT(Points(l_pcDown).front().y, 100);
  EXPECT_FALSE(m_pcCanvas->HasCapture());

  // Undo puts everything back.
  ASSERT_TRUE(Processor()->CanUndo());
  EXPECT_TRUE(Processor()->Undo());
  EXPECT_DOUBLE_EQ(G(l_pcP)->GetPosX(), 60);
  EXPECT_DOUBLE_EQ(G(l_pcT)->GetPosX(), 260);
  EXPECT_DOUBLE_EQ(G(l_pcT)->GetPosY(), 60);
  EXPECT_EQ(Dump(), l_sBent);
  EXPECT_NE(l_sBent, l_sStart);
}

TEST_F(Handlers, BendDroppedOnItsNeighbourMergesAndEndsSpringBack) {
  KR_DS_Node* l_pcP = Place(wxT("p"), 60, 60);
  KR_DS_Node* l_pcT = Transition(wxT("t"), 260, 60);
  KR_DS_Node* l_pcQ = Place(wxT("q"), 260, 220);
  KR_DS_Edge* l_pcEdge = Connect(l_pcP, l_pcT, 1, {{120, 20}, {200, 20}});
  Show();
  Click(160, 20);
  ASSERT_TRUE(LineOf(l_pcEdge)->Selected());
  // A bend dragged elsewhere stays there.
  Drag({Handle(l_pcEdge, 1), {120, 10}, {130, 0}, {130, 10}});
  std::vector<wxRealPoint> l_vPoints = Points(l_pcEdge);
  ASSERT_EQ(l_vPoints.size(), 4u);
  EXPECT_EQ(l_vPoints[1], wxRealPoint(130, 10));
  // Dropped onto the other bend, one of the two goes.
  Drag({Handle(l_pcEdge, 1), {150, 15}, {190, 20}, {200, 20}});
  l_vPoints = Points(l_pcEdge);
  ASSERT_EQ(l_vPoints.size(), 3u);
  EXPECT_EQ(l_vPoints[1], wxRealPoint(200, 20));
  // An end dropped on another node stays with its own node.
  ASSERT_TRUE(LineOf(l_pcEdge)->Selected());
  Drag({Handle(l_pcEdge, 2), {260, 120}, {260, 200}, {260, 220}});
  EXPECT_EQ(E(l_pcEdge)->GetTarget(), G(l_pcT));
  EXPECT_EQ(l_pcEdge->GetTarget(), l_pcT);
  EXPECT_EQ(LineOf(l_pcEdge)->GetTo(), G(l_pcT)->GetPrimitive());
  // Laid out again on the outline of the transition (20 x 20 at (260, 60)).
  l_vPoints = Points(l_pcEdge);
  EXPECT_NEAR(l_vPoints.back().x, 250, 0.01);
  EXPECT_GE(l_vPoints.back().y, 50);
  EXPECT_LE(l_vPoints.back().y, 70);
  EXPECT_TRUE(G(l_pcQ)->GetPrimitive()->GetLines().empty());
}

// Inserting, moving and removing a bend are three steps of the history, each undone and
// redone on its own; the node drags of the same history are not touched by them.
TEST_F(Handlers, BendEditsAreStepsOfTheHistory) {
  KR_DS_Node* l_pcP = Place(wxT("p"), 60, 60);
  KR_DS_Node* l_pcT = Transition(wxT("t"), 260, 60);
  KR_DS_Edge* l_pcEdge = Connect(l_pcP, l_pcT, 1, {{120, 20}, {200, 20}});
  Show();
  ASSERT_FALSE(Processor()->CanUndo());
  std::vector<std::vector<wxRealPoint>> l_vStates = {Points(l_pcEdge)};

  Click(160, 20, Ctrl);
  l_vStates.push_back(Points(l_pcEdge));
  ASSERT_EQ(l_vStates.back().size(), 5u);
  ASSERT_TRUE(LineOf(l_pcEdge)->Selected());
  Drag({Handle(l_pcEdge, 1), {120, 10}, {130, 0}, {130, 10}});
  l_vStates.push_back(Points(l_pcEdge));
  ASSERT_EQ(l_vStates.back()[1], wxRealPoint(130, 10));
  Drag({Handle(l_pcEdge, 1), {150, 15}, {155, 20}, {160, 20}});
  l_vStates.push_back(Points(l_pcEdge));
  ASSERT_EQ(l_vStates.back().size(), 4u);

  const char* const l_apchNames[] = {"Insert Bend Point", "Move Bend Point", "Remove Bend Point"};
  for (int l_nStep = 2; l_nStep >= 0; --l_nStep) {
    SCOPED_TRACE(l_apchNames[l_nStep]);
    ASSERT_TRUE(Processor()->CanUndo());
    EXPECT_EQ(Processor()->GetCurrentCommand()->GetName().utf8_string(), l_apchNames[l_nStep]);
    EXPECT_TRUE(Processor()->Undo());
    EXPECT_EQ(Points(l_pcEdge), l_vStates[l_nStep]);
  }
  EXPECT_FALSE(Processor()->CanUndo());
  for (int l_nStep = 1; l_nStep <= 3; ++l_nStep) {
    SCOPED_TRACE(l_apchNames[l_nStep - 1]);
    EXPECT_TRUE(Processor()->Redo());
    EXPECT_EQ(Points(l_pcEdge), l_vStates[l_nStep]);
  }
  // The edge keeps its ends through all of it.
  EXPECT_EQ(LineOf(l_pcEdge)->GetFrom(), G(l_pcP)->GetPrimitive());
  EXPECT_EQ(LineOf(l_pcEdge)->GetTo(), G(l_pcT)->GetPrimitive());
  // A drag that leaves the bend where it was and a dragged end that springs back are no steps.
  Drag({Handle(l_pcEdge, 1), {140, 15}, Handle(l_pcEdge, 1)});
  Drag({Handle(l_pcEdge, 3), {260, 120}, {260, 200}});
  EXPECT_EQ(Processor()->GetCurrentCommand()->GetName().utf8_string(), "Remove Bend Point");
  EXPECT_FALSE(Processor()->CanRedo());
}

// One pointer drags one shape: a drag begun on another shape ends the first, whose late end
// moves nothing.
TEST_F(Handlers, ADragBegunOnAnotherShapeEndsTheFirst) {
  KR_DS_Node* l_pcP = Place(wxT("p"), 60, 60);
  KR_DS_Node* l_pcQ = Place(wxT("q"), 200, 200);
  Show();
  wxShapeEvtHandler* l_pcOfP = G(l_pcP)->GetPrimitive()->GetEventHandler();
  wxShapeEvtHandler* l_pcOfQ = G(l_pcQ)->GetPrimitive()->GetEventHandler();
  l_pcOfP->OnBeginDragLeft(60, 60);
  l_pcOfQ->OnBeginDragLeft(200, 200);
  l_pcOfP->OnEndDragLeft(100, 100);
  EXPECT_DOUBLE_EQ(G(l_pcP)->GetPosX(), 60);
  EXPECT_DOUBLE_EQ(G(l_pcQ)->GetPosX(), 200);
  l_pcOfQ->OnEndDragLeft(220, 230);
  EXPECT_DOUBLE_EQ(G(l_pcQ)->GetPosX(), 220);
  EXPECT_DOUBLE_EQ(G(l_pcQ)->GetPosY(), 230);
  EXPECT_DOUBLE_EQ(G(l_pcP)->GetPosX(), 60);
  EXPECT_FALSE(m_pcCanvas->HasCapture());
}

TEST_F(Handlers, LabelsSnapOnlyWithCtrl) {
  KR_DS_Node* l_pcP = Place(wxT("p"), 60, 60);
  Show();
  m_cDiagram.SetSnapToGrid(true);
  KR_Graphic* l_pcLabel = l_pcP->GetAttribute(wxT("Name"))->GetGraphics()->front();
  ASSERT_DOUBLE_EQ(l_pcLabel->GetPosX(), 80);
  ASSERT_DOUBLE_EQ(l_pcLabel->GetPosY(), 40);
  Drag({{80, 40}, {85, 45}, {93, 47}});
  EXPECT_DOUBLE_EQ(l_pcLabel->GetPosX(), 93);
  EXPECT_DOUBLE_EQ(l_pcLabel->GetPosY(), 47);
  EXPECT_DOUBLE_EQ(l_pcLabel->GetOffsetX(), 33);
  EXPECT_DOUBLE_EQ(G(l_pcP)->GetPosX(), 60);
  Drag({{93, 47}, {97, 52}, {104, 54}}, Ctrl);
  EXPECT_DOUBLE_EQ(l_pcLabel->GetPosX(), 100);
  EXPECT_DOUBLE_EQ(l_pcLabel->GetPosY(), 50);
}

TEST_F(Handlers, ShapeOnANodeHandsItsDragToTheNode) {
  KR_DS_Node* l_pcP = Place(wxT("p"), 60, 60);
  Show();
  // A mark drawn on the place, as tokens are.
  KR_DS_Attribute* l_pcName = l_pcP->GetAttribute(wxT("Name"));
  auto* l_pcMark = new KR_GR_BaseDrawn;
  l_pcMark->SetSize(6, 6);
  l_pcMark->SetEventHandler(new KR_GRM_UpwardHandler(l_pcMark, l_pcMark));
  class Mark : public KR_Graphic {
   public:
    explicit Mark(wxShape* p_pcShape) : KR_Graphic(KR_GRAPHIC_ATTRIBUTE), m_pcShape(p_pcShape) {
      KR_Core::Instance()->AssociateExtern(m_pcShape, this);
    }
    ~Mark() override {
      KR_Core::Instance()->RemoveExtern(m_pcShape);
      delete m_pcShape;
    }
    wxShape* GetPrimitive() override { return m_pcShape; }
    KR_Graphic* Clone(KR_Data*) override { return nullptr; }
    wxShape* m_pcShape;
  };
  auto* l_pcGraphic = new Mark(l_pcMark);
  l_pcGraphic->SetNetnumber(1, 0);
  l_pcName->AddGraphic(l_pcGraphic);
  G(l_pcP)->AddGraphicChildren(l_pcGraphic);
  l_pcGraphic->SetPosXY(60, 60);
  m_pcCanvas->AddShape(l_pcMark);
  ASSERT_EQ(m_pcCanvas->FindShape(60, 60, nullptr), l_pcMark);
  Drag({{60, 60}, {70, 60}, {90, 70}});
  EXPECT_DOUBLE_EQ(G(l_pcP)->GetPosX(), 90);
  EXPECT_DOUBLE_EQ(G(l_pcP)->GetPosY(), 70);
  // The mark was selected with its place and moved along.
  EXPECT_DOUBLE_EQ(l_pcMark->GetX(), 90);
  // A click on the mark selects the place.
  Click(300, 300);
  ASSERT_FALSE(Selected(l_pcP));
  Click(90, 70);
  EXPECT_TRUE(Selected(l_pcP));
}

bool Dark(const wxImage& p_cImage, int p_nX, int p_nY) {
  return p_cImage.GetRed(p_nX, p_nY) < 100 && p_cImage.GetGreen(p_nX, p_nY) < 100 &&
         p_cImage.GetBlue(p_nX, p_nY) < 100;
}

TEST_F(Handlers, ScreenshotShowsTheBentEdge) {
  KR_DS_Node* l_pcP = Place(wxT("p"), 60, 60);
  KR_DS_Node* l_pcT = Transition(wxT("t"), 260, 200);
  Connect(l_pcP, l_pcT, 1, {{160, 60}, {160, 200}});
  Show();
  m_pcFrame->Raise();
  m_pcCanvas->Refresh();
  m_pcCanvas->Update();
  korvel_test::WaitUntilSettled(m_pcFrame);
  m_pcCanvas->Update();
  const wxImage l_cImage = korvel_test::GrabClient(m_pcCanvas);
  ASSERT_TRUE(l_cImage.IsOk());
  korvel_test::TempDir l_cDir;
  EXPECT_TRUE(l_cImage.SaveFile(l_cDir.file("edge.png"), wxBITMAP_TYPE_PNG));
  EXPECT_TRUE(Dark(l_cImage, 120, 60));   // first segment
  EXPECT_TRUE(Dark(l_cImage, 160, 130));  // the segment between the bends
  EXPECT_TRUE(Dark(l_cImage, 210, 200));  // last segment
  EXPECT_TRUE(Dark(l_cImage, 50, 60));    // outline of the place
  EXPECT_FALSE(Dark(l_cImage, 60, 60));   // its white inside
  EXPECT_FALSE(Dark(l_cImage, 100, 150));
}

}  // namespace
