// The view's editing commands and the canvas gestures on an opened net: elements made by
// clicks and drags, the order of a selection, the clipboard, delete and hide with undo, the
// keys, the wheel and the rubber band.
#include <wx/cmdproc.h>
#include <wx/filename.h>
#include <wx/menu.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "DialogAnswers.h"
#include "TestPaths.h"
#include "ViewFixture.h"
#include "kr_core/KR_XmlWriter.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_gr/KR_GR_Edge.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "ogl/ogl.h"

namespace {
// Gives 0 both for a primitive that is not a line and for a line without control points, so a
// wrong edge shows up as a failed count and not as a crash. The graphic itself must not be null.
size_t LinePoints(KR_Graphic* p_pcEdge) {
  auto* l_pcLine = dynamic_cast<wxLineShape*>(p_pcEdge->GetPrimitive());
  return l_pcLine && l_pcLine->GetLineControlPoints() ? l_pcLine->GetLineControlPoints()->GetCount()
                                                       : 0;
}
}  // namespace

TEST_F(ViewTest, ClickCreatesAtTheSnappedPointAndPolylineEdgesKeepTheirBends) {
  Open();
  // The spacing is read from the diagram and not written as a number, so the test holds for
  // whatever grid the canvas uses.
  double l_nGrid = m_pcCanvas->GetDiagram()->GetGridSpacing();
  // Clears the modified flag left by opening, so that the check after the click shows what the
  // click did.
  m_pcDoc->Modify(false);
  // The point is off the round numbers on purpose. With a spacing of 10, for example, an unsnapped
  // place would leave remainders of 3 and 1 in the two checks below.
  KR_Graphic* l_pcPlace = ClickNode(wxT("Place"), 1003, 1001);
  ASSERT_NE(l_pcPlace, nullptr);
  EXPECT_TRUE(m_pcDoc->IsModified());
  // The guard is needed because fmod with a spacing of 0 gives NaN, which equals nothing and would
  // fail the comparison even though there is nothing to snap to.
  if (m_pcCanvas->GetDiagram()->GetSnapToGrid() && l_nGrid > 0) {
    EXPECT_DOUBLE_EQ(std::fmod(l_pcPlace->GetPosX(), l_nGrid), 0.0);
    EXPECT_DOUBLE_EQ(std::fmod(l_pcPlace->GetPosY(), l_nGrid), 0.0);
  }
  KR_Graphic* l_pcTransition = ClickNode(wxT("Transition"), 1400, 1000);
  ASSERT_NE(l_pcTransition, nullptr);

  // Drag from the place, release on empty canvas, two bends, then click the transition.
  KR_DS_Edgeclass* l_pcArc = m_pcGraph->GetEdgeclass(wxT("Edge"));
  // Taken before the gesture, since the opened net may already hold edges; the checks compare
  // against this number and not against a fixed one.
  size_t l_nEdges = EdgeCount();
  // The canvas must know the element class before the drag starts. It stays chosen for the whole
  // polyline, which is why changing it further down can serve as the way to abandon one.
  m_pcCanvas->SetEditElement(l_pcArc);
  m_pcCanvas->OnBeginDragLeftShape(l_pcPlace->GetPrimitive(), l_pcPlace->GetPosX(),
                                   l_pcPlace->GetPosY(), 0, 0);
  m_pcCanvas->OnEndDragLeftShape(l_pcPlace->GetPrimitive(), 1100, 1200, 0, 0);
  m_pcCanvas->OnLeftClick(1200, 1240, 0);
  m_pcCanvas->OnLeftClick(1300, 1200, 0);
  EXPECT_TRUE(m_pcCanvas->OnClickOnShape(l_pcTransition->GetPrimitive(), l_pcTransition->GetPosX(),
                                         l_pcTransition->GetPosY(), 0, 0));
  ASSERT_EQ(EdgeCount(), l_nEdges + 1);
  // Five points: the place, the release point at 1100/1200, the clicks at 1200/1240 and 1300/1200,
  // and the transition. The new edge is the last element of its class.
  EXPECT_EQ(LinePoints(l_pcArc->GetElements()->back()->GetGraphics()->front()), 5u);
  // The finished polyline must leave no pending points on the canvas, or the next edge would start
  // with the bends of this one.
  EXPECT_EQ(m_pcCanvas->GetControlPoints(), nullptr);

  // Another element class chosen halfway through a polyline drops it.
  m_pcCanvas->OnBeginDragLeftShape(l_pcPlace->GetPrimitive(), l_pcPlace->GetPosX(),
                                   l_pcPlace->GetPosY(), 0, 0);
  m_pcCanvas->OnEndDragLeftShape(l_pcPlace->GetPrimitive(), 1100, 1300, 0, 0);
  m_pcCanvas->OnLeftClick(1200, 1340, 0);
  m_pcCanvas->SetEditElement(m_pcGraph->GetNodeclass(wxT("Place")));
  EXPECT_EQ(m_pcCanvas->GetControlPoints(), nullptr);
  // The edge class is chosen again so that the click on the transition could complete the polyline
  // if its points had survived. The unchanged edge count then proves they were really dropped.
  m_pcCanvas->SetEditElement(l_pcArc);
  m_pcCanvas->OnClickOnShape(l_pcTransition->GetPrimitive(), l_pcTransition->GetPosX(),
                             l_pcTransition->GetPosY(), 0, 0);
  // Ends the creating mode, so that no element class stays chosen on the canvas.
  m_pcCanvas->SetEditElement(nullptr);
  EXPECT_EQ(EdgeCount(), l_nEdges + 1);
}

TEST_F(ViewTest, ShiftArrowMovesTheSelectionByTheGridAsOneStep) {
  Open();
  double l_nGrid = m_pcCanvas->GetDiagram()->GetGridSpacing();
  // A spacing of 0 would make every expected move zero, and the test could no longer tell a
  // shifted arrow from a key that does nothing.
  ASSERT_GT(l_nGrid, 0);
  KR_Graphic* l_pcPlace = ClickNode(wxT("Place"), 1000, 1000);
  ASSERT_NE(l_pcPlace, nullptr);
  SelectOnly({l_pcPlace});
  double l_nX = l_pcPlace->GetPosX(), l_nY = l_pcPlace->GetPosY();
  size_t l_nHistory = History();

  struct Case {
    int m_nKey;
    bool m_bShift;
    double m_nDX, m_nDY;
  };
  // The first four cases walk round a square, so the place ends where it began: with a grid of 10,
  // from 1000/1000 to 1010/1000, 1010/1010, 1000/1010 and back. The last two must not move it: an
  // arrow without Shift, and Shift with a key that is no arrow.
  for (const Case& l_cCase : {Case{WXK_RIGHT, true, l_nGrid, 0}, Case{WXK_DOWN, true, 0, l_nGrid},
                              Case{WXK_LEFT, true, -l_nGrid, 0}, Case{WXK_UP, true, 0, -l_nGrid},
                              Case{WXK_RIGHT, false, 0, 0}, Case{'A', true, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "key " << l_cCase.m_nKey << " shift " << l_cCase.m_bShift);
    // The event is filled in by hand and given straight to the canvas, so the test needs neither
    // keyboard focus nor a running event loop for it.
    wxKeyEvent l_cKey(wxEVT_KEY_DOWN);
    l_cKey.m_keyCode = l_cCase.m_nKey;
    l_cKey.m_shiftDown = l_cCase.m_bShift;
    size_t l_nBefore = History();
    double l_nBeforeX = l_pcPlace->GetPosX(), l_nBeforeY = l_pcPlace->GetPosY();
    m_pcCanvas->OnKeyEvent(l_cKey);
    EXPECT_DOUBLE_EQ(l_pcPlace->GetPosX(), l_nBeforeX + l_cCase.m_nDX);
    EXPECT_DOUBLE_EQ(l_pcPlace->GetPosY(), l_nBeforeY + l_cCase.m_nDY);
    // A key that moves nothing must not leave an empty step in the history, which the user would
    // have to undo without seeing an effect.
    EXPECT_EQ(History(), l_nBefore + (l_cCase.m_nDX != 0 || l_cCase.m_nDY != 0 ? 1 : 0));
  }
  EXPECT_EQ(History(), l_nHistory + 4);

  wxKeyEvent l_cRight(wxEVT_KEY_DOWN);
  l_cRight.m_keyCode = WXK_RIGHT;
  l_cRight.m_shiftDown = true;
  // The place is back at its start after the square, so one more step right is measured from the
  // first position, and a single Undo must take back exactly this step.
  m_pcCanvas->OnKeyEvent(l_cRight);
  EXPECT_DOUBLE_EQ(l_pcPlace->GetPosX(), l_nX + l_nGrid);
  m_pcDoc->GetCommandProcessor()->Undo();
  EXPECT_DOUBLE_EQ(l_pcPlace->GetPosX(), l_nX);
  EXPECT_DOUBLE_EQ(l_pcPlace->GetPosY(), l_nY);
}

TEST_F(ViewTest, WheelZoomsWithCtrlAloneAndTheZoomCommandsScale) {
  Open();
  // Sends a wheel event through the canvas's own event handler, so the event binding is tested too
  // and not just the handler method. A rotation of 120 with a delta of 120 is one notch.
  auto l_fnWheel = [this](int p_nRotation, bool p_bCtrl, bool p_bShift) {
    wxMouseEvent l_cWheel(wxEVT_MOUSEWHEEL);
    l_cWheel.m_wheelRotation = p_nRotation;
    l_cWheel.m_wheelDelta = 120;
    l_cWheel.m_controlDown = p_bCtrl;
    l_cWheel.m_shiftDown = p_bShift;
    l_cWheel.SetEventObject(m_pcCanvas);
    m_pcCanvas->GetEventHandler()->ProcessEvent(l_cWheel);
  };
  // Each notch multiplies the zoom by 1.1, so three of them from 1.0 give 1.1 * 1.1 * 1.1 = 1.331.
  // The check allows a tiny tolerance because the product is not exact in floating point.
  for (int l_n = 0; l_n < 3; ++l_n) l_fnWheel(120, true, false);
  EXPECT_NEAR(m_pcCanvas->GetZoom(), 1.331, 1e-12);
  // With Shift held as well, the zoom must stay at 1.331.
  l_fnWheel(120, true, true);
  EXPECT_NEAR(m_pcCanvas->GetZoom(), 1.331, 1e-12);

  Command(KR_ID_ZOOM_100);
  // Compared exactly: the command sets the zoom to 1 and does not work back to it by division,
  // which could leave a rounding error.
  EXPECT_EQ(m_pcCanvas->GetZoom(), 1.0);
  Command(KR_ID_ZOOM_IN);
  Command(KR_ID_ZOOM_IN);
  // Two steps in and one out leave one factor: 1.1 * 1.1 / 1.1 = 1.1. The drawing scale on both
  // axes has to follow the zoom value.
  Command(KR_ID_ZOOM_OUT);
  EXPECT_NEAR(m_pcCanvas->GetZoom(), 1.1, 1e-12);
  EXPECT_NEAR(m_pcCanvas->GetScaleX(), 1.1, 1e-12);
  EXPECT_NEAR(m_pcCanvas->GetScaleY(), 1.1, 1e-12);
  Command(KR_ID_ZOOM_100);
  EXPECT_EQ(m_pcCanvas->GetScaleX(), 1.0);
  EXPECT_EQ(m_pcCanvas->GetScaleY(), 1.0);
}

TEST_F(ViewTest, RubberBandSelectsShapesAndLinesWhollyInside) {
  Open();
  KR_Graphic* l_pcInside = ClickNode(wxT("Place"), 1000, 1000);
  KR_Graphic* l_pcAlso = ClickNode(wxT("Transition"), 1100, 1000);
  KR_Graphic* l_pcOutside = ClickNode(wxT("Place"), 1400, 1000);
  ASSERT_TRUE(l_pcInside && l_pcAlso && l_pcOutside);
  KR_Graphic* l_pcInner = DragEdge(l_pcInside, l_pcAlso);
  KR_Graphic* l_pcCrossing = DragEdge(l_pcAlso, l_pcOutside);
  ASSERT_TRUE(l_pcInner && l_pcCrossing);
  // Creating nodes and edges may leave something selected, so the band starts from an empty
  // selection.
  m_pcView->SelectAll(false);
  // The band covers 950 to 1200 across and 950 to 1050 down. The nodes at 1000 and 1100 and the
  // edge between them lie inside. The second edge runs from 1100 to 1400 and leaves the band at
  // 1200, so touching it is not enough to select it.
  m_pcCanvas->OnBeginDragLeft(950, 950, 0);
  m_pcCanvas->OnDragLeft(true, 1200, 1050, 0);
  m_pcCanvas->OnEndDragLeft(1200, 1050, 0);
  EXPECT_TRUE(l_pcInside->GetPrimitive()->Selected());
  EXPECT_TRUE(l_pcAlso->GetPrimitive()->Selected());
  EXPECT_TRUE(l_pcInner->GetPrimitive()->Selected());
  EXPECT_FALSE(l_pcCrossing->GetPrimitive()->Selected());
  EXPECT_FALSE(l_pcOutside->GetPrimitive()->Selected());

  // Shift alone keeps the old selection; any other start replaces it.
  m_pcCanvas->OnBeginDragLeft(1350, 950, KEY_SHIFT);
  // This band runs from 1350 to 1450 and holds just the node at 1400. The node at 1000 can
  // therefore still be selected only because Shift kept it.
  m_pcCanvas->OnEndDragLeft(1450, 1050, KEY_SHIFT);
  EXPECT_TRUE(l_pcInside->GetPrimitive()->Selected());
  EXPECT_TRUE(l_pcOutside->GetPrimitive()->Selected());
  m_pcCanvas->OnBeginDragLeft(1350, 950, 0);
  // The same band without Shift: the node at 1400 stays selected because it is inside, while the
  // one at 1000 loses its selection.
  m_pcCanvas->OnEndDragLeft(1450, 1050, 0);
  EXPECT_FALSE(l_pcInside->GetPrimitive()->Selected());
  EXPECT_TRUE(l_pcOutside->GetPrimitive()->Selected());
}

TEST_F(ViewTest, SelectionListsPutNormalNodesInReverseOrderAndEdgesLast) {
  Open();
  KR_Graphic* l_pcFirst = ClickNode(wxT("Place"), 1000, 1000);
  KR_Graphic* l_pcSecond = ClickNode(wxT("Transition"), 1200, 1000);
  KR_Graphic* l_pcLone = ClickNode(wxT("Place"), 1400, 1000);
  ASSERT_TRUE(l_pcFirst && l_pcSecond && l_pcLone);
  KR_Graphic* l_pcEdge = DragEdge(l_pcFirst, l_pcSecond);
  KR_Graphic* l_pcDangling = DragEdge(l_pcSecond, l_pcLone);
  ASSERT_TRUE(l_pcEdge && l_pcDangling);

  SelectOnly({l_pcFirst, l_pcSecond, l_pcEdge});
  std::list<KR_Graphic*> l_lCopy;
  m_pcView->FindSelectedGraphics(l_lCopy, false);
  // The nodes were created and selected as first, second, and come out as second, first. The edge
  // follows its nodes, so code walking the list meets both ends before the edge.
  EXPECT_EQ(l_lCopy, (std::list<KR_Graphic*>{l_pcSecond, l_pcFirst, l_pcEdge}));

  // A selected edge with one end unselected: dropped and deselected for the clipboard, taken
  // by delete and hide.
  SelectOnly({l_pcSecond, l_pcDangling});
  std::list<KR_Graphic*> l_lAll;
  // This call has to come before the one with false, because that one also deselects the dangling
  // edge, and the edge would then be missing here.
  m_pcView->FindSelectedGraphics(l_lAll, true);
  EXPECT_EQ(l_lAll.size(), 2u);
  std::list<KR_Graphic*> l_lClip;
  m_pcView->FindSelectedGraphics(l_lClip, false);
  // The edge leads to the node at 1400, which is not selected, so a copy would lack one of its
  // ends. Just the node remains.
  EXPECT_EQ(l_lClip, (std::list<KR_Graphic*>{l_pcSecond}));
  EXPECT_FALSE(l_pcDangling->GetPrimitive()->Selected());
}

TEST_F(ViewTest, CopyPasteAndCutWithUndo) {
  Open();
  KR_Graphic *l_pcPlace = nullptr, *l_pcTransition = nullptr;
  ASSERT_NE(PlaceArcTransition(&l_pcPlace, &l_pcTransition), nullptr);
  // Counted after the setup, so the numbers include the new place, transition and arc as well as
  // what the opened net holds.
  size_t l_nPlaces = Count(wxT("Place")), l_nEdges = EdgeCount();

  SelectOnly({l_pcPlace});
  Command(KR_ID_COPY);
  EXPECT_TRUE(l_pcPlace->GetPrimitive()->Selected());
  Command(KR_ID_PASTE);
  // Must stop the test on failure: without a new place, the last element would be the copied one
  // and the checks below would compare it with itself.
  ASSERT_EQ(Count(wxT("Place")), l_nPlaces + 1);
  KR_Graphic* l_pcPasted =
      m_pcGraph->GetNodeclass(wxT("Place"))->GetElements()->back()->GetGraphics()->front();
  // Paste moves the selection from the original to the new element, and sets the new one off to
  // the side so that it does not cover the original.
  EXPECT_TRUE(l_pcPasted->GetPrimitive()->Selected());
  EXPECT_FALSE(l_pcPlace->GetPrimitive()->Selected());
  EXPECT_NE(l_pcPasted->GetPosX(), l_pcPlace->GetPosX());

  // Nothing selected: the copy fails, so cut deletes nothing and records nothing.
  m_pcView->SelectAll(false);
  size_t l_nHistory = History();
  Command(KR_ID_CUT);
  EXPECT_EQ(History(), l_nHistory);
  EXPECT_EQ(Count(wxT("Place")), l_nPlaces + 1);

  SelectOnly({l_pcPlace, l_pcTransition});
  size_t l_nTransitions = Count(wxT("Transition"));
  Command(KR_ID_CUT);
  // Two nodes and their arc go in one step. The arc was not selected; it goes because its ends do,
  // which is why the edge count drops by one.
  EXPECT_EQ(History(), l_nHistory + 1);
  EXPECT_EQ(Count(wxT("Place")), l_nPlaces);
  EXPECT_EQ(Count(wxT("Transition")), l_nTransitions - 1);
  EXPECT_EQ(EdgeCount(), l_nEdges - 1);
  // One Undo restores nodes and arc together. Places go from l_nPlaces + 1 to l_nPlaces with the
  // cut and back again.
  m_pcDoc->GetCommandProcessor()->Undo();
  EXPECT_EQ(Count(wxT("Place")), l_nPlaces + 1);
  EXPECT_EQ(Count(wxT("Transition")), l_nTransitions);
  EXPECT_EQ(EdgeCount(), l_nEdges);
  // What was cut can be pasted.
  Command(KR_ID_PASTE);
  // The clipboard keeps its content across the Undo, so the paste adds a second transition beside
  // the restored one.
  EXPECT_EQ(Count(wxT("Transition")), l_nTransitions + 1);
}

TEST_F(ViewTest, DeleteHideAndUnhideAreUndoableSteps) {
  Open();
  KR_Graphic* l_pcPlace = ClickNode(wxT("Place"), 1000, 1000);
  KR_Graphic* l_pcOther = ClickNode(wxT("Place"), 1200, 1000);
  ASSERT_TRUE(l_pcPlace && l_pcOther);
  size_t l_nPlaces = Count(wxT("Place"));

  SelectOnly({l_pcPlace});
  size_t l_nHistory = History();
  Command(KR_ID_HIDE);
  EXPECT_TRUE(l_pcPlace->GetHide());
  EXPECT_EQ(History(), l_nHistory + 1);
  // The graphic stays the same object while hidden, so the pointer can still be asked after the
  // Undo.
  m_pcDoc->GetCommandProcessor()->Undo();
  EXPECT_FALSE(l_pcPlace->GetHide());

  // Hide left nothing selected.
  SelectOnly({l_pcPlace});
  // Hidden again as the starting point for unhide; the assertion below makes sure there is
  // something to unhide.
  Command(KR_ID_HIDE);
  ASSERT_TRUE(l_pcPlace->GetHide());
  // Unhide takes only the hidden ones of the selection.
  SelectOnly({l_pcPlace, l_pcOther});
  Command(KR_ID_UNHIDE);
  EXPECT_FALSE(l_pcPlace->GetHide());
  // This place was never hidden, and being part of the selection must not change it.
  EXPECT_FALSE(l_pcOther->GetHide());

  SelectOnly({l_pcOther});
  Command(KR_ID_DELETE);
  EXPECT_EQ(Count(wxT("Place")), l_nPlaces - 1);
  m_pcDoc->GetCommandProcessor()->Undo();
  EXPECT_EQ(Count(wxT("Place")), l_nPlaces);
}

TEST_F(ViewTest, CommandsWithoutTheirDialogsAreDisabled) {
  Open();
  // These commands do not depend on a selection, so they are enabled right after opening.
  for (int l_nId : {KR_ID_UNHIDE_ALL, KR_ID_SELECT_ALL, KR_ID_COARSE, KR_ID_FLATTEN}) {
    SCOPED_TRACE(l_nId);
    EXPECT_TRUE(Enabled(l_nId));
  }
  // Disabled here whatever is selected, since nothing in the state of the freshly opened net
  // enables it.
  for (int l_nId : {KR_ID_TRANSFORM}) {
    SCOPED_TRACE(l_nId);
    EXPECT_FALSE(Enabled(l_nId));
  }
  // The property dialog and the commands on the selection need something to work on.
  m_pcView->SelectAll(false);
  for (int l_nId : {KR_ID_EDIT_PROPERTIES, KR_ID_CUT, KR_ID_COPY, KR_ID_DELETE, KR_ID_HIDE}) {
    SCOPED_TRACE(l_nId);
    EXPECT_FALSE(Enabled(l_nId));
  }
  // With the whole net selected, the same four selection commands turn from disabled to enabled,
  // which shows that the state follows the selection.
  m_pcView->SelectAll(true);
  for (int l_nId : {KR_ID_CUT, KR_ID_COPY, KR_ID_DELETE, KR_ID_HIDE}) {
    SCOPED_TRACE(l_nId);
    EXPECT_TRUE(Enabled(l_nId));
  }
  EXPECT_TRUE(Enabled(KR_ID_MERGE_LOGICAL));
  EXPECT_TRUE(Enabled(KR_ID_DUPLICATE_LOGICAL));
  EXPECT_TRUE(Enabled(KR_ID_EDIT_PROPERTIES));
}

TEST_F(ViewTest, DuplicateSplitsANodeIntoLogicalGraphicsAndMergeJoinsThemOnce) {
  Open();
  KR_Graphic* l_pcPlace = ClickNode(wxT("Place"), 1000, 1000);
  KR_Graphic* l_pcUp = ClickNode(wxT("Transition"), 1200, 900);
  KR_Graphic* l_pcDown = ClickNode(wxT("Transition"), 1200, 1100);
  ASSERT_TRUE(l_pcPlace && l_pcUp && l_pcDown);
  ASSERT_TRUE(DragEdge(l_pcPlace, l_pcUp) && DragEdge(l_pcPlace, l_pcDown));
  // The node is kept through its data object, because splitting and merging change its list of
  // graphics while the node itself stays.
  KR_Data* l_pcNode = l_pcPlace->GetParent();
  size_t l_nEdges = EdgeCount();

  SelectOnly({l_pcPlace});
  Command(KR_ID_DUPLICATE_LOGICAL);
  // The place has two edges, and its single graphic becomes two graphics of the same node. No
  // second node is created.
  ASSERT_EQ(l_pcNode->GetGraphics()->size(), 2u);
  EXPECT_FALSE(l_pcPlace->GetPrimitive()->Selected());

  // Both graphics of the node selected: merged once, into one graphic.
  std::list<KR_Graphic*> l_lBoth(l_pcNode->GetGraphics()->begin(), l_pcNode->GetGraphics()->end());
  SelectOnly(l_lBoth);
  Command(KR_ID_MERGE_LOGICAL);
  // Both selected graphics belong to one node, so handling each in turn could merge the node
  // twice. One graphic must be left.
  EXPECT_EQ(l_pcNode->GetGraphics()->size(), 1u);
  EXPECT_EQ(EdgeCount(), l_nEdges);
  // The remaining graphic carries both edges again, one to each transition, so the merge moved the
  // lines over and lost none.
  EXPECT_EQ(l_pcNode->GetGraphics()->front()->GetPrimitive()->GetLines().GetCount(), 2u);
}

TEST(SelectionBox, StartsFromTheFirstBox) {
  KR_MDI_SelectionBox l_cBox;
  EXPECT_TRUE(l_cBox.IsEmpty());
  // Far beyond the old starting corner of 10000 and all negative: both still measured.
  l_cBox.Add(20000, 20010, 20040, 20030);
  // Together the boxes span 20000 to 20120 across and 20000 to 20030 down, so the centre is
  // 20060/20015. The second box sets the right and upper limits, the first the left and lower
  // ones.
  l_cBox.Add(20100, 20000, 20120, 20020);
  EXPECT_DOUBLE_EQ(l_cBox.GetCenterX(), 20060);
  EXPECT_DOUBLE_EQ(l_cBox.GetCenterY(), 20015);
  KR_MDI_SelectionBox l_cNegative;
  l_cNegative.Add(-50, -40, -30, -20);
  // From -50 to -30 is a width of 20, and the middle of -40 and -20 is -30. A box that started
  // from 0 would stretch to the origin and give 50 and -20.
  EXPECT_DOUBLE_EQ(l_cNegative.GetWidth(), 20);
  EXPECT_DOUBLE_EQ(l_cNegative.GetCenterY(), -30);
}

TEST_F(ViewTest, TheWindowsMenusReachTheView) {
  Open();
  KR_GUI_Childframe* l_pcFrame = m_pcView->GetChildframe();
  wxMenuBar* l_pcBar = l_pcFrame->GetMenuBar();
  ASSERT_NE(l_pcBar, nullptr);
  for (int l_nId : {KR_ID_CUT, KR_ID_DELETE, KR_ID_ZOOM_IN, KR_ID_REFRESH, KR_ID_COARSE,
                    KR_ID_FLATTEN, KR_ID_TRANSFORM}) {
    SCOPED_TRACE(l_nId);
    EXPECT_NE(l_pcBar->FindItem(l_nId), nullptr);
  }
  // The frame hands the update to the view first.
  l_pcFrame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  // The update runs at once, so the menu states can be read directly. Nothing is selected after
  // opening, which is why cut is disabled while refresh is not.
  EXPECT_TRUE(l_pcBar->IsEnabled(KR_ID_REFRESH));
  EXPECT_FALSE(l_pcBar->IsEnabled(KR_ID_CUT));
  EXPECT_FALSE(l_pcBar->IsEnabled(KR_ID_TRANSFORM));

  Command(KR_ID_ZOOM_100);
  wxCommandEvent l_cZoom(wxEVT_MENU, KR_ID_ZOOM_IN);
  // The event enters at the frame, as a chosen menu item does. The zoom on the canvas changes from
  // 1.0 to 1.1 only if the frame passes the command on.
  l_pcFrame->ProcessWindowEvent(l_cZoom);
  EXPECT_NEAR(m_pcCanvas->GetZoom(), 1.1, 1e-12);
}

TEST_F(ViewTest, DroppingNodesOntoANodeOfTheirKindMergesThemAfterAsking) {
  Open();
  KR_Graphic* l_pcFirst = ClickNode(wxT("Place"), 1000, 1000);
  KR_Graphic* l_pcSecond = ClickNode(wxT("Place"), 1000, 1200);
  KR_Graphic* l_pcTarget = ClickNode(wxT("Place"), 1400, 1000);
  KR_Graphic* l_pcTransition = ClickNode(wxT("Transition"), 1400, 1400);
  ASSERT_TRUE(l_pcFirst && l_pcSecond && l_pcTarget && l_pcTransition);
  ASSERT_NE(DragEdge(l_pcFirst, l_pcTransition), nullptr);
  size_t l_nPlaces = Count(wxT("Place")), l_nEdges = EdgeCount();
  // Empties the record of shown dialogs, so that the later checks count just those caused by the
  // drops.
  korvel_test::TakeShownDialogs();
  // Selects both places anew before each drop, because an earlier drop may have changed the
  // selection. The drag is made with the first place, but the whole selection is meant to be
  // merged.
  auto l_fnDrop = [&](KR_Graphic* p_pcOnto) {
    SelectOnly({l_pcFirst, l_pcSecond});
    return m_pcCanvas->OnEndDragLeftShape(l_pcFirst->GetPrimitive(), p_pcOnto->GetPosX(),
                                          p_pcOnto->GetPosY(), 0, 0);
  };

  // Onto another kind: nothing asked, nothing merged, nothing moves.
  EXPECT_TRUE(l_fnDrop(l_pcTransition));
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
  EXPECT_EQ(Count(wxT("Place")), l_nPlaces);

  // The answer has to be queued before the drop, since the question is asked while the drop is
  // still being handled.
  korvel_test::PushDialogAnswer(wxID_NO);
  EXPECT_TRUE(l_fnDrop(l_pcTarget));
  auto l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(l_vShown.size(), 1u);
  EXPECT_EQ(l_vShown[0].message, "Do you want to merge all selected nodes to one?");
  EXPECT_EQ(Count(wxT("Place")), l_nPlaces);

  korvel_test::PushDialogAnswer(wxID_YES);
  EXPECT_TRUE(l_fnDrop(l_pcTarget));
  // Two places disappear into the target, which itself stays. From here on the pointers to the
  // first and second place must not be used.
  EXPECT_EQ(Count(wxT("Place")), l_nPlaces - 2);
  // The edge of a merged place now ends at the target.
  EXPECT_EQ(EdgeCount(), l_nEdges);
  // The target had no edge before, so its one line is the edge that led from the first place to
  // the transition.
  EXPECT_EQ(l_pcTarget->GetPrimitive()->GetLines().GetCount(), 1u);
}

TEST_F(ViewTest, PastesMoveOnEachTimeAndAnotherNetClassRefusesThem) {
  ASSERT_TRUE(Start({CopyExample("producer_consumer.pn"), CopyExample("traffic_light.tpn")}));
  Settle();
  ASSERT_EQ(Docs().size(), 2u);
  // The test starts with two nets and not through Open, so the fixture's document, view, canvas
  // and graph are set by hand. The helpers used below work on them.
  m_pcDoc = Docs().at(0);
  m_pcView = ViewOf(m_pcDoc);
  m_pcCanvas = m_pcView->GetCanvas();
  m_pcGraph = m_pcDoc->GetGraph();
  KR_Graphic* l_pcPlace = ClickNode(wxT("Place"), 1000, 1000);
  ASSERT_NE(l_pcPlace, nullptr);
  SelectOnly({l_pcPlace});
  Command(KR_ID_COPY);
  std::vector<double> l_vOffsets;
  // One copy, pasted twice: the clipboard is not filled again, so the growing offset can come only
  // from the pastes.
  for (int l_n = 0; l_n < 2; ++l_n) {
    Command(KR_ID_PASTE);
    KR_Graphic* l_pcPasted =
        m_pcGraph->GetNodeclass(wxT("Place"))->GetElements()->back()->GetGraphics()->front();
    ASSERT_NE(l_pcPasted, l_pcPlace);
    l_vOffsets.push_back(l_pcPasted->GetPosX() - l_pcPlace->GetPosX());
  }
  // Both offsets are measured from the original, so each paste lands 20 further on and does not
  // cover the one before.
  EXPECT_DOUBLE_EQ(l_vOffsets[0], 20);
  EXPECT_DOUBLE_EQ(l_vOffsets[1], 40);

  KR_MDI_Doc* l_pcOther = Docs().at(1);
  KR_MDI_View* l_pcOtherView = ViewOf(l_pcOther);
  // A precondition: if both nets had the same class, a refused paste would not be the expected
  // result.
  ASSERT_NE(l_pcOther->GetGraph()->GetNetclass(), m_pcGraph->GetNetclass());
  KR_XmlWriter l_cWriter;
  wxFileName l_cPath(l_pcOther->GetFilename());
  // Writes the second net beside its own file under the given name and returns the text. Comparing
  // the whole text before and after finds a change anywhere in the net, not just in the number of
  // elements.
  auto l_fnWritten = [&](const wxString& p_sName) {
    l_cPath.SetFullName(p_sName);
    EXPECT_TRUE(l_cWriter.Write(l_pcOther->GetGraph(), l_cPath.GetFullPath()));
    return korvel_test::ReadFile(l_cPath.GetFullPath().utf8_string());
  };
  std::string l_sBefore = l_fnWritten(wxT("before.tpn"));
  EXPECT_FALSE(l_pcOtherView->DoPaste());
  EXPECT_EQ(l_fnWritten(wxT("after.tpn")), l_sBefore);
}

TEST_F(ViewTest, CopyInNewNetOpensAModifiedNetOfTheSameClassHoldingTheSelection) {
  Open();
  KR_Graphic *l_pcPlace = nullptr, *l_pcTransition = nullptr;
  ASSERT_NE(PlaceArcTransition(&l_pcPlace, &l_pcTransition), nullptr);

  // Nothing selected: nothing opens.
  m_pcView->SelectAll(false);
  Command(KR_ID_COPY_NEW_NET);
  EXPECT_EQ(Docs().size(), 1u);

  KR_Graphic* l_pcEdge =
      m_pcGraph->GetEdgeclass(wxT("Edge"))->GetElements()->back()->GetGraphics()->front();
  // The arc is named along with both nodes, so that no edge in the selection has an end outside
  // it.
  SelectOnly({l_pcPlace, l_pcTransition, l_pcEdge});
  Command(KR_ID_COPY_NEW_NET);
  // The new document has to be in place before the list of documents is read.
  Settle();
  ASSERT_EQ(Docs().size(), 2u);
  KR_MDI_Doc* l_pcNew = Docs().at(1);
  ASSERT_NE(l_pcNew->GetGraph(), nullptr);
  EXPECT_EQ(l_pcNew->GetGraph()->GetNetclass(), m_pcGraph->GetNetclass());
  // Exactly one element in each class means that the selection alone was taken, and nothing else
  // from the opened net.
  EXPECT_EQ(l_pcNew->GetGraph()->GetNodeclass(wxT("Place"))->GetElements()->size(), 1u);
  EXPECT_EQ(l_pcNew->GetGraph()->GetNodeclass(wxT("Transition"))->GetElements()->size(), 1u);
  EXPECT_EQ(l_pcNew->GetGraph()->GetEdgeclass(wxT("Edge"))->GetElements()->size(), 1u);
  // The new net has not been saved yet, so it must count as modified, or it could be closed
  // without a question.
  EXPECT_TRUE(l_pcNew->IsModified());
}

// A free-style loop that bends, deleted and brought back by Undo: the edge is judged by its own
// line, so it comes back without a refusal; dragging the end of a straight edge onto its other
// node is refused.
TEST_F(ViewTest, AFreestyleLoopThatBendsComesBackWithUndo) {
  Open("order_handling.krfreen");
  KR_Graphic* l_pcA = ClickNode(wxT("State"), 1000, 1000);
  KR_Graphic* l_pcB = ClickNode(wxT("Circle"), 1200, 1000);
  ASSERT_TRUE(l_pcA && l_pcB);
  // The cast gives null both when the drag made no edge and when the graphic is of another type,
  // so one assertion covers both.
  auto* l_pcStraight = dynamic_cast<KR_GR_Edge*>(DragEdge(l_pcA, l_pcB));
  ASSERT_NE(l_pcStraight, nullptr);
  korvel_test::TakeShownDialogs();
  // Moving the far end from B back onto A would make a straight line with both ends at one node.
  // It is refused, with one message.
  EXPECT_FALSE(l_pcStraight->OnConsumeEdge(l_pcA->GetPrimitive(), CONTROL_POINT_ENDPOINT_TO));
  ASSERT_EQ(korvel_test::TakeShownDialogs().size(), 1u);

  wxRealPointList l_lPoints;
  wxRealPoint l_aPoints[] = {{1000, 1000}, {1100, 1100}, {1200, 1000}};
  // The list holds addresses, so the loop must run by reference: a copy would store the address of
  // the loop variable. The array has to live as long as the list is used.
  for (wxRealPoint& l_rPoint : l_aPoints) l_lPoints.Append(&l_rPoint);
  ASSERT_TRUE(l_pcStraight->SetControlPoints(&l_lPoints, 0));
  // The same call as the refused one. Just the bend at 1100/1100 is new, so the line's shape
  // decides the outcome.
  ASSERT_TRUE(l_pcStraight->OnConsumeEdge(l_pcA->GetPrimitive(), CONTROL_POINT_ENDPOINT_TO));
  EXPECT_EQ(l_pcStraight->GetTarget(), l_pcA);
  const size_t l_nEdges = EdgeCount();
  SelectOnly({l_pcStraight});
  Command(KR_ID_DELETE);
  ASSERT_EQ(EdgeCount(), l_nEdges - 1);
  m_pcDoc->GetCommandProcessor()->Undo();
  EXPECT_EQ(EdgeCount(), l_nEdges);
  // The record was last emptied after the first refusal, so this covers the accepted move, the
  // delete and the Undo: none of them showed a message.
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
}
