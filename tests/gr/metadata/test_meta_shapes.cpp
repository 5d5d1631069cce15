// Metadata shapes: the composite's layout of its attribute graphics, the plot symbol's figure.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "../../ds/DsFixtures.h"
#include "kr_ds/attributes/KR_DS_BoolAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_gr/attributes/KR_GR_TextAttribute.h"
#include "kr_gr/metadata/KR_GR_MetaDrawnShape.h"
#include "kr_gr/metadata/KR_GR_MetaRectangle.h"
#include "kr_gr/primitives/KR_GR_BaseDrawn.h"

namespace {

// MetaShapeTest gives each test one comment element whose own label is hidden, so that the labels
// a test adds through Label() are what the layout has to place. The net number is shared by the
// labels and the canvas.
class MetaShapeTest : public ds_test::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    m_pcElement = m_pcGraph->GetMetadataclass(wxT("Comment"))->NewElement(1);
    ASSERT_TRUE(m_pcElement);
    // A temporary rectangle is built just to read the net number that a graphic of this element
    // gets. It is gone at the end of the statement.
    m_nNet = KR_GR_MetaRectangle(m_pcElement, 1, 1, 0).GetNetnumber();
    // The element's own comment label is hidden: it takes no room.
    for (KR_Graphic* l_pcGraphic : *m_pcElement->GetAttribute(wxT("Comment"))->GetGraphics()) {
      // The odd position (7, 7) is a marker: a layout that moved hidden labels would change it.
      l_pcGraphic->SetShow(false);
      l_pcGraphic->SetPosXY(7, 7);
    }
  }
  // A label of the given size on a new attribute of the element.
  KR_Graphic* Label(const wxString& p_sName, double p_nWidth, double p_nHeight) {
    // The attribute is attached to the element first, then the label to the attribute. A composite
    // built afterwards finds the label through the element, so labels have to be made before the
    // composite.
    KR_DS_Attribute* l_pcAttr =
        m_pcElement->AddAttribute(new KR_DS_TextAttribute(p_sName, wxT("x")));
    auto* l_pcLabel = new KR_GR_TextAttribute(l_pcAttr, wxT("%"), p_nWidth, p_nHeight);
    l_pcLabel->SetNetnumber(m_nNet, 0);
    l_pcAttr->AddGraphic(l_pcLabel);
    // The size is set on the primitive as well, because the layout sums in the tests count on
    // exactly these numbers and not on the extent of the text.
    l_pcLabel->GetPrimitive()->SetSize(p_nWidth, p_nHeight);
    return l_pcLabel;
  }
  KR_DS_Metadata* m_pcElement = nullptr;
  unsigned m_nNet = 0;
};

TEST_F(MetaShapeTest, CompositeLaysOutShownChildren) {
  KR_Graphic* l_pcFirst = Label(wxT("A"), 30, 12);
  KR_Graphic* l_pcEmpty = Label(wxT("B"), 0, 20);
  KR_Graphic* l_pcSecond = Label(wxT("C"), 50, 16);
  ds_test::CanvasFixture l_cCanvas(m_nNet);
  struct Case {
    // The shown widths add up to 30 + 0 + 50 = 80. Centred at 100, the row starts at 60, so the
    // first label has its centre at 60 + 15 = 75 and the second at 90 + 25 = 115. Centred at 20 it
    // would start at -20, so the composite moves to 40, the row starts at 0, and the centres are
    // 15 and 55.
    double x;
    double wantX, first, second;
  } l_aCases[] = {{100, 100, 75, 115}, {20, 40, 15, 55}};
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(l_case.x);
    KR_GR_MetaComposite l_cComposite(m_pcElement, 10, 10, 4);
    const auto& l_vChildren = l_cComposite.GetChildren();
    for (KR_Graphic* l_pcLabel : {l_pcFirst, l_pcEmpty, l_pcSecond})
      EXPECT_NE(std::find(l_vChildren.begin(), l_vChildren.end(), l_pcLabel), l_vChildren.end());
    // The layout needs a canvas: off it, Update() returns true and leaves the sizes alone, as the
    // next test shows.
    l_cComposite.GetPrimitive()->SetCanvas(l_cCanvas.Canvas());
    l_cComposite.SetPosXY(l_case.x, 60);
    EXPECT_TRUE(l_cComposite.Update(true));
    EXPECT_DOUBLE_EQ(l_cComposite.GetPosX(), l_case.wantX);
    EXPECT_DOUBLE_EQ(l_cComposite.GetWidth(), 80);
    // The empty child counts for the height.
    EXPECT_DOUBLE_EQ(l_cComposite.GetHeight(), 20);
    EXPECT_DOUBLE_EQ(l_pcFirst->GetPosX(), l_case.first);
    EXPECT_DOUBLE_EQ(l_pcSecond->GetPosX(), l_case.second);
    EXPECT_DOUBLE_EQ(l_pcSecond->GetPosY(), 60);
    // The composite dies at the end of this pass while the canvas lives on for the next one, so
    // the two are parted first.
    l_cComposite.GetPrimitive()->SetCanvas(nullptr);
  }
  // A child without width is given no place in the row and stays at 0, though its height of 20 was
  // the largest.
  EXPECT_DOUBLE_EQ(l_pcEmpty->GetPosX(), 0);
  // The hidden comment label kept its place.
  EXPECT_DOUBLE_EQ(m_pcElement->GetAttribute(wxT("Comment"))->GetGraphics()->front()->GetPosX(), 7);
}

TEST_F(MetaShapeTest, CompositeStartsInsideTheCanvasAndIgnoresUpdatesOffIt) {
  Label(wxT("A"), 30, 12);
  KR_GR_MetaComposite l_cComposite(m_pcElement, 10, 10, 4);
  // The constructor sets the position (50, 50) by itself; nothing in this test has placed the
  // composite.
  EXPECT_DOUBLE_EQ(l_cComposite.GetPosX(), 50);
  EXPECT_DOUBLE_EQ(l_cComposite.GetPosY(), 50);
  // Without a canvas the call still reports success, but the width stays at the 10 from the
  // constructor and does not become the label's 30.
  EXPECT_TRUE(l_cComposite.Update(true));
  EXPECT_DOUBLE_EQ(l_cComposite.GetWidth(), 10);
  // Clicks on a child reach the composite.
  EXPECT_EQ(l_cComposite.GetChildren().back()->GetPrimitive()->GetSensitivityFilter(), 11);
  // Clone() hands over a new object, which the unique_ptr frees. The cast proves its type before
  // the radius is read through the static_cast.
  std::unique_ptr<KR_Graphic> l_pcClone(l_cComposite.Clone(m_pcElement));
  ASSERT_TRUE(dynamic_cast<KR_GR_MetaComposite*>(l_pcClone.get()));
  EXPECT_DOUBLE_EQ(static_cast<KR_GR_MetaComposite*>(l_pcClone.get())->GetRadius(), 4);
  KR_DS_TextAttribute l_cText(wxT("x"), wxT("y"));
  // A text attribute is no fitting data parent for this graphic, so Clone() answers null and there
  // is nothing to free.
  EXPECT_EQ(l_cComposite.Clone(&l_cText), nullptr);
}

TEST_F(MetaShapeTest, RectangleRadius) {
  KR_GR_MetaRectangle l_cBox(m_pcElement, 60, 20, 10);
  EXPECT_DOUBLE_EQ(l_cBox.GetRadius(), 10);
  // SetRadius() has to reach the wx shape as well as the stored value, since the shape is what
  // gets drawn.
  EXPECT_TRUE(l_cBox.SetRadius(5));
  EXPECT_DOUBLE_EQ(static_cast<wxRectangleShape*>(l_cBox.GetPrimitive())->GetCornerRadius(), 5);
  std::unique_ptr<KR_Graphic> l_pcClone(l_cBox.Clone(m_pcElement));
  EXPECT_DOUBLE_EQ(l_pcClone->GetWidth(), 60);
  // The clone takes the current radius 5, not the 10 the original was built with.
  EXPECT_DOUBLE_EQ(static_cast<KR_GR_MetaRectangle*>(l_pcClone.get())->GetRadius(), 5);
}

TEST_F(MetaShapeTest, PlotSymbolCurveColour) {
  KR_GR_PlotSymbol l_cPlot(m_pcElement);
  // The loop overwrites its result at each pen operation, so the last pen recorded is returned, or
  // null if there is none. This relies on the curve's pen being the last one set in the figure.
  auto CurvePen = [&l_cPlot]() -> const wxPen* {
    const wxPen* l_pcPen = nullptr;
    for (const auto& l_cOp : l_cPlot.GetDrawnShape()->GetMetaFile().GetOps())
      if (l_cOp.kind == wxPseudoMetaFile::Pen) l_pcPen = l_cOp.pen;
    return l_pcPen;
  };
  // Before the first update: the crossed box.
  EXPECT_EQ(l_cPlot.GetDrawnShape()->GetMetaFile().GetOps().back().kind, wxPseudoMetaFile::Line);
  // Draw() replaces the placeholder by the real figure; until then the recording ends with a line
  // of the crossed box.
  ASSERT_TRUE(l_cPlot.Draw());
  EXPECT_EQ(CurvePen(), wxRED_PEN);
  size_t l_nLines = 0;
  for (const auto& l_cOp : l_cPlot.GetDrawnShape()->GetMetaFile().GetOps())
    l_nLines += l_cOp.kind == wxPseudoMetaFile::Line;
  EXPECT_EQ(l_nLines, 9u);
  // Without an attribute named Active the curve is red. With the value true the next Draw() picks
  // green, so the attribute is read at drawing time.
  m_pcElement->AddAttribute(new KR_DS_BoolAttribute(wxT("Active"), true));
  ASSERT_TRUE(l_cPlot.Draw());
  EXPECT_EQ(CurvePen(), wxGREEN_PEN);
  // The width 60 is not handed on: the clone starts at 20 by 20 again.
  l_cPlot.SetWidth(60);
  std::unique_ptr<KR_Graphic> l_pcClone(l_cPlot.Clone(m_pcElement));
  EXPECT_DOUBLE_EQ(l_pcClone->GetWidth(), 20);
  EXPECT_DOUBLE_EQ(l_pcClone->GetHeight(), 20);
}

}  // namespace
