// The metadata graphic: drawn beneath the net, coloured from its own pen, back to normal state.
#include <gtest/gtest.h>

#include "../../ds/DsFixtures.h"
#include "kr_gr/metadata/KR_GR_Metadata.h"

namespace {

// BoxMetadata gives the tests a metadata graphic with a plain 40 by 20 rectangle as its shape. Its
// Clone() yields null, so copying is tested through CloneBase() instead.
class BoxMetadata : public ds_test::ShapeOwner<KR_GR_Metadata, wxRectangleShape> {
 public:
  explicit BoxMetadata(KR_DS_Metadata* p_pcElement)
      : ShapeOwner(new wxRectangleShape(40, 20), p_pcElement) {}
  KR_Graphic* Clone(KR_Data*) override { return nullptr; }
};

class MetadataGraphicTest : public ds_test::NetTest {};

TEST_F(MetadataGraphicTest, DrawnBeneathNodesAddedBefore) {
  ds_test::CanvasFixture l_cCanvas(1);
  KR_DS_Node* l_apcNode[2] = {NewPlace(wxT("a")), NewPlace(wxT("b"))};
  for (KR_DS_Node* l_pcNode : l_apcNode)
    ASSERT_TRUE(l_pcNode->GetGraphics()->front()->AddToCanvas(l_cCanvas.Canvas(), 50, 50, 0));
  KR_DS_Metadata* l_pcComment = m_pcGraph->GetMetadataclass(wxT("Comment"))->NewElement(1);
  ASSERT_TRUE(l_pcComment);
  BoxMetadata l_cBox(l_pcComment);
  l_cBox.SetNetnumber(1, 0);
  EXPECT_TRUE(l_cBox.AddToCanvas(l_cCanvas.Canvas(), 30, 40, 0));
  // OGL paints a diagram's shape list from its first entry on, so standing first means lying
  // beneath both places, although these were added earlier.
  EXPECT_EQ(l_cCanvas.Diagram()->GetShapeList()->GetFirst()->GetData(), l_cBox.GetPrimitive());
  EXPECT_DOUBLE_EQ(l_cBox.GetPosX(), 30);
  // A second call changes nothing; a canvas of another net is passed over.
  size_t l_nShapes = l_cCanvas.Diagram()->GetShapeList()->GetCount();
  EXPECT_TRUE(l_cBox.AddToCanvas(l_cCanvas.Canvas(), -1, -1, 0));
  EXPECT_EQ(l_cCanvas.Diagram()->GetShapeList()->GetCount(), l_nShapes);
  EXPECT_FALSE(l_cBox.AddToCanvas(nullptr, -1, -1, 0));
  // Locals are destroyed in reverse order, so the box goes before the canvas fixture. Its shape
  // therefore leaves the diagram and drops its canvas here, and the diagram does not keep an entry
  // for a shape whose owner is gone.
  l_cCanvas.Diagram()->RemoveShape(l_cBox.GetPrimitive());
  l_cBox.GetPrimitive()->SetCanvas(nullptr);
}

TEST_F(MetadataGraphicTest, UpdateUsesOwnPenAndNormalState) {
  KR_DS_Metadata* l_pcComment = m_pcGraph->GetMetadataclass(wxT("Comment"))->NewElement(1);
  BoxMetadata l_cBox(l_pcComment);
  l_cBox.SetThickness(5);
  l_cBox.SetPen(wxBLUE_PEN);
  // A state other than normal is set first, so that the check after Update() shows a real change.
  l_cBox.SetGraphicState(KR_STATE_COARSEBORDERTOP);
  EXPECT_TRUE(l_cBox.Update(true));
  // Pointers are compared: the shape must hold the very pen that was set. Its width stays 1
  // although the thickness was set to 5.
  EXPECT_EQ(l_cBox.GetPrimitive()->GetPen(), wxBLUE_PEN);
  EXPECT_EQ(l_cBox.GetPrimitive()->GetPen()->GetWidth(), 1);
  EXPECT_EQ(l_cBox.GetGraphicState(), KR_STATE_NORMAL);
  // Without a data parent Update() has to fail, and the error text names the call that gave
  // nothing.
  l_cBox.ClearDataParent();
  EXPECT_FALSE(l_cBox.Update(true));
  EXPECT_NE(l_cBox.GetLastError().Find(wxT("GetParent()")), wxNOT_FOUND);
}

TEST_F(MetadataGraphicTest, FixedSizeIsCloned) {
  KR_DS_Metadata* l_pcComment = m_pcGraph->GetMetadataclass(wxT("Comment"))->NewElement(1);
  BoxMetadata l_cBox(l_pcComment), l_cOther(l_pcComment);
  l_cBox.SetFixedSize(true);
  EXPECT_TRUE(l_cBox.CloneBase(&l_cOther));
  EXPECT_TRUE(l_cOther.GetFixedSize());
  // The fixed size flag does not block an explicit SetWidth(): the box goes from 40 to 70.
  EXPECT_TRUE(l_cBox.SetWidth(70));
  EXPECT_DOUBLE_EQ(l_cBox.GetWidth(), 70);
}

}  // namespace
