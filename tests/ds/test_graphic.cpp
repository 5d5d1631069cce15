/*
 * Checks how a single graphic behaves: its pens, brushes and visibility, its place on a canvas,
 * its parent and children, and how it is queued, merged, copied and repaired. The fixture adds a
 * loose text attribute to the small test net, so a test can use either the graphics of real nodes
 * and edges or labels that belong to no element. Changes are made directly on the graphic and read
 * back; a queued graphic leaves the net when the core sweeps its queue. Where a rule reports
 * through the log, a verbose capture is opened before the call.
 */
#include <gtest/gtest.h>
#include <wx/brush.h>
#include <wx/pen.h>

#include <cmath>

#include "DsFixtures.h"
#include "LogCapture.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"

using namespace ds_test;

namespace {
// Turns verbose logging on for its lifetime and collects the messages. m_bOld is read by its
// member initializer, which runs before the constructor body changes the setting, so the
// destructor can put the earlier value back. It has to exist before the call whose messages are
// wanted.
struct VerboseLog {
  bool m_bOld = wxLog::GetVerbose();
  korvel_test::LogCapture m_cLog;
  VerboseLog() { wxLog::SetVerbose(true); }
  ~VerboseLog() { wxLog::SetVerbose(m_bOld); }
};

class Graphic : public NetTest {
 protected:
  // The loose labels go first, while the net of the base fixture still stands.
  void TearDown() override {
    m_cAttr.RemoveAllGraphics(true);
    NetTest::TearDown();
  }
  // A loose attribute graphic (no element) at a position.
  TestAttributeGraphic* Label(double p_nX = 0, double p_nY = 0) {
    // The attribute lists the label from here on. The tests do not delete it themselves; TearDown
    // empties the attribute.
    auto* l_pcLabel = new TestAttributeGraphic(&m_cAttr);
    m_cAttr.AddGraphic(l_pcLabel);
    l_pcLabel->SetPosXY(p_nX, p_nY);
    return l_pcLabel;
  }
  KR_DS_TextAttribute m_cAttr{wxT("Loose"), wxEmptyString};
};
}  // namespace

TEST_F(Graphic, DefaultPensAndBrushes) {
  KR_DS_Node* l_pcA = NewPlace(wxT("a"));
  KR_DS_Edge* l_pcEdge = Connect(l_pcA, NewNode(wxT("Transition"), wxT("t")));
  ASSERT_NE(l_pcEdge, nullptr);
  KR_Graphic* l_pcEdgeGraphic = l_pcEdge->GetGraphics()->front();
  TestAttributeGraphic* l_pcLabel = Label();
  // The default brush depends on the kind of graphic: black for an edge, white for a label and for
  // a place.
  EXPECT_EQ(l_pcEdgeGraphic->GetDefaultBrush()->GetColour(), *wxBLACK);
  EXPECT_EQ(l_pcLabel->GetBrushColour(), *wxWHITE);
  EXPECT_EQ(l_pcA->GetGraphics()->front()->GetDefaultBrush()->GetColour(), *wxWHITE);
  for (KR_Graphic* l_pcGraphic : {l_pcEdgeGraphic, static_cast<KR_Graphic*>(l_pcLabel)}) {
    EXPECT_EQ(l_pcGraphic->GetPenColour(), *wxBLACK);
    EXPECT_EQ(l_pcGraphic->GetPen()->GetWidth(), 1);
  }
  // A fresh graphic has no own pen; a clone (the edge) takes the default as its own.
  EXPECT_FALSE(l_pcLabel->GetPenSet());
  EXPECT_TRUE(l_pcEdgeGraphic->GetPenSet());
  // A thickness of zero or less is raised to 1: -3 reads back as 1, while 5 stays 5.
  for (int l_nIn : {0, -3, 1, 5}) {
    l_pcLabel->SetThickness(l_nIn);
    EXPECT_EQ(l_pcLabel->GetThickness(), l_nIn <= 0 ? 1 : l_nIn) << l_nIn;
  }
  // Hiding keeps the shape and makes its brush nearly transparent, alpha 50 of 255; showing it
  // again restores full opacity.
  l_pcLabel->ToggleHide(true);
  EXPECT_EQ(l_pcLabel->GetPrimitive()->GetBrush()->GetColour().Alpha(), 50);
  l_pcLabel->ToggleHide(false);
  EXPECT_EQ(l_pcLabel->GetPrimitive()->GetBrush()->GetColour().Alpha(), 255);
}

// SetShow returns the resulting visibility, not success, so false is the expected answer to
// SetShow(false). The update counter rises from 0 to 1 on the real change and stays there when the
// same value is set again.
TEST_F(Graphic, SetShowTouchesShapeAndUpdateOnlyOnChange) {
  TestAttributeGraphic* l_pcLabel = Label();
  EXPECT_TRUE(l_pcLabel->SetShow(true));
  EXPECT_EQ(l_pcLabel->m_nUpdates, 0);
  EXPECT_FALSE(l_pcLabel->SetShow(false));
  EXPECT_FALSE(l_pcLabel->GetPrimitive()->IsShown());
  EXPECT_EQ(l_pcLabel->m_nUpdates, 1);
  EXPECT_FALSE(l_pcLabel->SetShow(false));
  EXPECT_EQ(l_pcLabel->m_nUpdates, 1);
}

TEST_F(Graphic, PositionBeyondTheCanvasRaisesItsRecordedWidth) {
  CanvasFixture l_cCanvas(1);
  KR_DS_Node* l_pcNode = NewPlace(wxT("p"));
  KR_Graphic* l_pcGraphic = l_pcNode->GetGraphics()->front();
  ASSERT_TRUE(l_pcGraphic->AddToCanvas(l_cCanvas.Canvas(), 10, 10, 0));
  l_cCanvas.Canvas()->SetVirtualWidth(800);
  // Position 700 fits into the 800 wide canvas and changes nothing. Position 900 does not, so the
  // width becomes 920, 20 more than the position, and the position itself is not cut back.
  l_pcGraphic->SetPosX(700);
  EXPECT_EQ(l_cCanvas.Canvas()->GetVirtualWidth(), 800);
  l_pcGraphic->SetPosX(900);
  EXPECT_EQ(l_cCanvas.Canvas()->GetVirtualWidth(), 920);
  EXPECT_DOUBLE_EQ(l_pcGraphic->GetPosX(), 900);
}

TEST_F(Graphic, ChildAtANegativeOffsetIsPlacedBesideItsParent) {
  CanvasFixture l_cCanvas(1);
  KR_DS_Node* l_pcNode = NewPlace(wxT("p"));
  KR_Graphic* l_pcParent = l_pcNode->GetGraphics()->front();
  l_pcParent->AddToCanvas(l_cCanvas.Canvas(), 10, 40, 0);
  TestAttributeGraphic* l_pcLabel = Label();
  // Parent x 10 plus offset -30 gives -20, which is refused; the label lands at 15 instead, 5 to
  // the right of its parent. With no vertical offset it keeps the parent's y of 40.
  l_pcLabel->SetOffsetX(-30);
  VerboseLog l_cLog;
  EXPECT_TRUE(l_pcParent->AddChildToCanvas(l_pcLabel));
  EXPECT_DOUBLE_EQ(l_pcLabel->GetPosX(), 15);
  EXPECT_DOUBLE_EQ(l_pcLabel->GetPosY(), 40);
  EXPECT_TRUE(l_cLog.m_cLog.Contains(
      "refused to assign a negative x position (-20.000000) to an attribute with offset "
      "(-30.000000), set x to 15.000000"));
  EXPECT_EQ(l_pcLabel->GetGraphicParent(), l_pcParent);
  EXPECT_TRUE(l_cCanvas.Holds(l_pcLabel->GetPrimitive()));
}

TEST_F(Graphic, ChildrenHangUnderOneLivingParent) {
  TestAttributeGraphic* l_pcChild = Label();
  TestAttributeGraphic* l_pcFirst = Label();
  TestAttributeGraphic* l_pcSecond = Label();
  EXPECT_TRUE(l_pcFirst->AddGraphicChildren(l_pcChild));
  // A child has one parent at a time. The second label can neither take it nor release it while
  // the first one is alive.
  EXPECT_FALSE(l_pcSecond->AddGraphicChildren(l_pcChild));
  EXPECT_FALSE(l_pcSecond->RemoveGraphicChildren(l_pcChild));
  // Marking the first parent as deleted frees its child: the next AddGraphicChildren moves the
  // child over and empties the old parent's list.
  l_pcFirst->SetDelete(true);
  EXPECT_TRUE(l_pcSecond->AddGraphicChildren(l_pcChild));
  EXPECT_EQ(l_pcChild->GetGraphicParent(), l_pcSecond);
  EXPECT_TRUE(l_pcFirst->GetGraphicChildren()->empty());
  EXPECT_TRUE(l_pcSecond->RemoveGraphicChildren(l_pcChild));
  // A graphic without a parent names itself as its parent, so code that climbs upwards must stop
  // there and not wait for null.
  EXPECT_EQ(l_pcChild->GetGraphicParent(), l_pcChild);
  EXPECT_FALSE(l_pcSecond->AddGraphicChildren(nullptr));
  // The mark served the test only; it is taken back before TearDown removes the labels.
  l_pcFirst->SetDelete(false);
}

TEST_F(Graphic, QueuedGraphicKeepsItsNetNumber) {
  KR_DS_Node* l_pcNode = NewPlace(wxT("p"));
  KR_Graphic* l_pcGraphic = l_pcNode->GetGraphics()->front();
  EXPECT_TRUE(l_pcGraphic->AddToDeleteQueue(255));
  EXPECT_TRUE(l_pcGraphic->GetDelete());
  // The label hangs under the node graphic and went with it.
  EXPECT_TRUE(l_pcGraphic->GetGraphicChildren()->front()->GetDelete());
  // Queueing again succeeds as well. SetNetnumber also returns true, yet the number stays 1, so
  // its return value does not tell whether the number changed.
  EXPECT_TRUE(l_pcGraphic->AddToDeleteQueue(255));
  EXPECT_TRUE(l_pcGraphic->SetNetnumber(5, 0));
  EXPECT_EQ(l_pcGraphic->GetNetnumber(), 1u);
  // Until this sweep the place is merely marked; now it leaves the class list.
  KR_Core::Instance()->RemoveQueuedElements(false);
  EXPECT_EQ(Count(wxT("Place")), 0u);
}

// Merging a into b gives up a's graphic and hands its state to b's. It is refused between a place
// and a transition and for a graphic with itself, and a refusal marks nothing for deletion. After
// the sweep one of the two places is left.
TEST_F(Graphic, MergeQueuesTheGraphicItIsCalledOn) {
  KR_DS_Node* l_pcA = NewPlace(wxT("a"));
  KR_DS_Node* l_pcB = NewPlace(wxT("b"));
  KR_DS_Node* l_pcT = NewNode(wxT("Transition"), wxT("t"));
  KR_Graphic* l_pcGa = l_pcA->GetGraphics()->front();
  KR_Graphic* l_pcGb = l_pcB->GetGraphics()->front();
  l_pcGa->SetGraphicState(KR_STATE_COARSEBORDERTOP);
  EXPECT_FALSE(l_pcGa->Merge(l_pcT->GetGraphics()->front()));
  EXPECT_FALSE(l_pcGa->GetDelete());
  EXPECT_FALSE(l_pcGa->Merge(l_pcGa));
  EXPECT_TRUE(l_pcGa->Merge(l_pcGb));
  EXPECT_TRUE(l_pcGa->GetDelete());
  EXPECT_FALSE(l_pcGb->GetDelete());
  EXPECT_EQ(l_pcGb->GetGraphicState(), KR_STATE_COARSEBORDERTOP);
  KR_Core::Instance()->RemoveQueuedElements(false);
  EXPECT_EQ(Count(wxT("Place")), 1u);
}

TEST_F(Graphic, BorderCopyIsCopiedOnlyWithItsElement) {
  KR_DS_Node* l_pcNode = NewPlace(wxT("p"));
  KR_Graphic* l_pcGraphic = l_pcNode->GetGraphics()->front();
  // In this state the graphic is a node's copy inside a subnet. AddToCopyMaps then returns false
  // and leaves both maps empty; the same graphic in the normal state enters one element and two
  // graphics.
  l_pcGraphic->SetGraphicState(KR_STATE_COARSEBORDERDOWN);
  KR_GraphicMap l_mGraphics;
  KR_DataMap l_mData;
  KR_DS_Graph* l_pcTarget = m_pcGraph->CloneDefinition();
  EXPECT_FALSE(l_pcGraphic->AddToCopyMaps(&l_pcTarget, &l_mGraphics, &l_mData));
  EXPECT_TRUE(l_mGraphics.empty());
  EXPECT_TRUE(l_mData.empty());
  l_pcGraphic->SetGraphicState(KR_STATE_NORMAL);
  EXPECT_TRUE(l_pcGraphic->AddToCopyMaps(&l_pcTarget, &l_mGraphics, &l_mData));
  EXPECT_EQ(l_mData.size(), 1u);
  EXPECT_EQ(l_mGraphics.size(), 2u);  // the node graphic and its label
  // CloneDefinition hands out a new graph that the test has to delete itself.
  delete l_pcTarget;
}

// A child is carried along with its parent and not transformed on its own, so its offset of (20,
// 5) survives each step. The turn by 90 degrees about (100, 50) takes the parent from (110, 50) to
// (100, 40) and the child to (120, 45). Turned by itself, the child would have ended at (105, 20).
TEST_F(Graphic, GeometryMovesChildrenAlike) {
  KR_DS_Node* l_pcNode = NewPlace(wxT("p"));
  KR_Graphic* l_pcGraphic = l_pcNode->GetGraphics()->front();
  KR_Graphic* l_pcChild = l_pcGraphic->GetGraphicChildren()->front();
  const double l_nCx = 100, l_nCy = 50;
  l_pcGraphic->SetPosXY(l_nCx + 10, l_nCy);
  l_pcChild->SetPosXY(l_nCx + 30, l_nCy + 5);
  EXPECT_TRUE(l_pcGraphic->Rotate(l_nCx, l_nCy, 90));
  EXPECT_NEAR(l_pcGraphic->GetPosX(), l_nCx, 1e-9);
  EXPECT_NEAR(l_pcGraphic->GetPosY(), l_nCy - 10, 1e-9);
  EXPECT_NEAR(l_pcChild->GetPosX(), l_nCx + 20, 1e-9);
  EXPECT_NEAR(l_pcChild->GetPosY(), l_nCy - 5, 1e-9);
  // The child goes from 120 to 130, still 20 to the right of its parent; mirrored on its own it
  // would be at 90.
  EXPECT_TRUE(l_pcGraphic->Flip(l_nCx + 5));  // x 100 -> 110
  EXPECT_NEAR(l_pcGraphic->GetPosX(), l_nCx + 10, 1e-9);
  EXPECT_NEAR(l_pcChild->GetPosX(), l_nCx + 30, 1e-9);
  EXPECT_TRUE(l_pcGraphic->Mirror(l_nCy));  // y 40 -> 60
  EXPECT_NEAR(l_pcGraphic->GetPosY(), l_nCy + 10, 1e-9);
  EXPECT_NEAR(l_pcChild->GetPosY(), l_nCy + 15, 1e-9);
  double l_nMinX, l_nMinY, l_nMaxX, l_nMaxY;
  l_pcGraphic->GetBoundingBox(&l_nMinX, &l_nMinY, &l_nMaxX, &l_nMaxY);
  // The box is 20 wide and centred on the position, so a position means the middle of the shape
  // and not a corner.
  EXPECT_NEAR(l_nMaxX - l_nMinX, 20, 1e-9);
  EXPECT_NEAR((l_nMaxX + l_nMinX) / 2, l_pcGraphic->GetPosX(), 1e-9);
}

TEST_F(Graphic, CloneBaseCopiesStateButNotThickness) {
  TestAttributeGraphic* l_pcLabel = Label();
  l_pcLabel->SetThickness(4);
  l_pcLabel->SetGraphicState(KR_STATE_COARSEBORDERDOWN);
  l_pcLabel->SetNetnumber(3, 0);
  l_pcLabel->SetTextColour(wxT("RED"));
  l_pcLabel->SetShow(false);
  // The pen list owns this pen, so it must not be deleted here. The clone is expected to share the
  // very same pointer.
  const wxPen* l_pcPen = wxThePenList->FindOrCreatePen(*wxRED, 2, wxPENSTYLE_SOLID);
  l_pcLabel->SetPen(l_pcPen);
  auto* l_pcClone = static_cast<TestAttributeGraphic*>(l_pcLabel->Clone(&m_cAttr));
  // The clone is added to the attribute by hand, so that TearDown removes it like the other
  // labels.
  m_cAttr.AddGraphic(l_pcClone);
  EXPECT_EQ(l_pcClone->GetThickness(), 1);
  EXPECT_EQ(l_pcClone->GetGraphicState(), KR_STATE_COARSEBORDERDOWN);
  EXPECT_EQ(l_pcClone->GetNetnumber(), 3u);
  EXPECT_EQ(l_pcClone->GetTextColour(), wxT("RED"));
  EXPECT_FALSE(l_pcClone->GetShow());
  EXPECT_FALSE(l_pcClone->GetPrimitive()->IsShown());
  EXPECT_TRUE(l_pcClone->GetBrushSet());
  EXPECT_TRUE(l_pcClone->GetPenSet());
  EXPECT_EQ(l_pcClone->GetPen(), l_pcPen);
  // The source never had a brush set. The clone takes the source's default brush as its own, which
  // is why GetBrushSet is true for it.
  EXPECT_EQ(l_pcClone->GetBrush(), l_pcLabel->GetDefaultBrush());
}

TEST_F(Graphic, DebugLinesAreIndented) {
  KR_DS_Node* l_pcNode = NewPlace(wxT("p"));
  VerboseLog l_cLog;
  l_pcNode->GetGraphics()->front()->ShowDebug(2);
  const auto& l_vLines = l_cLog.m_cLog.Lines();
  ASSERT_EQ(l_vLines.size(), 2u);
  // With start position 0, rfind can match at the beginning of the text only, so this tests the
  // prefix. Level 2 gives two tabs, and the child's line is indented by two more.
  EXPECT_EQ(l_vLines[0].text.rfind("\t\tKR_Graphic  0x", 0), 0u) << l_vLines[0].text;
  EXPECT_NE(l_vLines[0].text.find("with   1children"), std::string::npos);
  EXPECT_EQ(l_vLines[1].text.rfind("\t\t\t\tKR_Graphic  ", 0), 0u) << l_vLines[1].text;
}

// The check compares the child's distance from its parent with the stored offset. A difference of
// 2 is tolerated. Otherwise the position wins if the distance is believable: 400 - 100 makes the
// offset 300. A distance of 600 is not, so the child goes back to 100 + 30. If both are too large,
// as with 800, the child is put 20 beside its parent.
TEST_F(Graphic, LayoutCheckRepairsChildren) {
  struct Case {
    const char* name;
    double parentX, childX, offsetX;
    double wantX, wantOffset;
  } l_aCases[] = {
      {"consistent", 100, 130, 30, 130, 30},
      {"within tolerance", 100, 132, 30, 132, 30},
      {"offset repaired", 100, 400, 30, 400, 300},
      {"position repaired", 100, 700, 30, 130, 30},
      {"quite away", 100, 900, 800, 120, 20},
  };
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(l_case.name);
    KR_DS_Node* l_pcNode = NewPlace(wxT("p"));
    KR_Graphic* l_pcParent = l_pcNode->GetGraphics()->front();
    KR_Graphic* l_pcChild = l_pcParent->GetGraphicChildren()->front();
    l_pcParent->SetPosXY(l_case.parentX, 100);
    l_pcChild->SetPosXY(l_case.childX, 100);
    l_pcChild->SetOffsetX(l_case.offsetX);
    // Parent and child share y 100, so a vertical offset of 0 is consistent and the x values alone
    // decide the result.
    l_pcChild->SetOffsetY(0);
    EXPECT_TRUE(l_pcParent->CheckIntegrity());
    EXPECT_DOUBLE_EQ(l_pcChild->GetPosX(), l_case.wantX);
    EXPECT_DOUBLE_EQ(l_pcChild->GetOffsetX(), l_case.wantOffset);
  }
  // A negative top-level position is mirrored, and the children wait for the next check.
  KR_DS_Node* l_pcNode = NewPlace(wxT("q"));
  KR_Graphic* l_pcGraphic = l_pcNode->GetGraphics()->front();
  l_pcGraphic->SetPosXY(-40, 30);
  VerboseLog l_cLog;
  EXPECT_FALSE(l_pcGraphic->CheckIntegrity());
  EXPECT_DOUBLE_EQ(l_pcGraphic->GetPosX(), 40);
  EXPECT_TRUE(l_cLog.m_cLog.Contains(
      "attempt to assign a negative x position (-40.000000) set x to 40.000000"));
}

TEST_F(Graphic, LayoutCheckStacksChildrenMovedBack) {
  KR_DS_Node* l_pcNode = NewPlace(wxT("p"));
  KR_Graphic* l_pcParent = l_pcNode->GetGraphics()->front();
  l_pcParent->SetPosXY(100, 100);
  // The labels have negative positions and offsets of 600, so neither value can be used to place
  // them.
  TestAttributeGraphic* l_apcChild[2] = {Label(-50, -50), Label(-50, -50)};
  for (TestAttributeGraphic* l_pcChild : l_apcChild) {
    l_pcChild->SetOffsetX(600);
    l_pcChild->SetOffsetY(600);
    ASSERT_TRUE(l_pcParent->AddGraphicChildren(l_pcChild));
  }
  l_pcParent->CheckIntegrity();
  EXPECT_DOUBLE_EQ(l_apcChild[0]->GetPosX(), 120);
  EXPECT_DOUBLE_EQ(l_apcChild[0]->GetPosY(), 120);
  EXPECT_DOUBLE_EQ(l_apcChild[1]->GetPosX(), 120);
  // The first label moved back takes (120, 120); the second goes 20 further down to 140, so that
  // the two do not cover each other.
  EXPECT_DOUBLE_EQ(l_apcChild[1]->GetPosY(), 140);
  EXPECT_TRUE(l_apcChild[1]->GetPrimitive()->Selected());
  // The labels belong to m_cAttr and not to the node, so they are taken off the node's graphic
  // before the fixture clears up.
  for (TestAttributeGraphic* l_pcChild : l_apcChild) l_pcParent->RemoveGraphicChildren(l_pcChild);
}
