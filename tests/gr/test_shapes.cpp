// The shape primitives (fonts, passive shapes, shadows, round circles, measuring) and the
// plain node shapes (sizes, clones, merge refusals, the shape map).
#include <gtest/gtest.h>
#include <wx/dcclient.h>

#include "DialogAnswers.h"
#include "GrFixtures.h"
#include "kr_gr/primitives/KR_GR_BaseBitmap.h"
#include "kr_gr/primitives/KR_GR_BaseCircle.h"
#include "kr_gr/primitives/KR_GR_BaseDrawn.h"
#include "kr_gr/primitives/KR_GR_BaseEllipse.h"
#include "kr_gr/primitives/KR_GR_BaseRectangle.h"
#include "kr_gr/primitives/KR_GR_BaseText.h"
#include "kr_gr/shapes/KR_GR_Circle.h"
#include "kr_gr/shapes/KR_GR_Ellipse.h"
#include "kr_gr/shapes/KR_GR_Rectangle.h"

using namespace gr_test;

namespace {

// Adds nothing to NetFixture; it only gives these tests a suite name of their own. They work on
// the wxShape primitives, either built alone or taken from a node's label.
class Primitives : public NetFixture {};

TEST_F(Primitives, SelectedTextIsBoldWithoutHandles) {
  KR_DS_Node* l_pcP = Place(wxT("p"), 100, 100);
  Show();
  KR_DS_Attribute* l_pcName = l_pcP->GetAttribute(wxT("Name"));
  KR_Graphic* l_pcLabel = l_pcName->GetGraphics()->front();
  auto* l_pcText = static_cast<KR_GR_BaseText*>(l_pcLabel->GetPrimitive());
  ASSERT_TRUE(OnCanvas(l_pcLabel));
  // GetFont(0) gives the font in use at the moment, so it switches with the selection.
  EXPECT_EQ(l_pcText->GetFont(0), l_pcText->GetNormalFont());
  l_pcText->Select(true, nullptr);
  EXPECT_EQ(l_pcText->GetFont(0), l_pcText->GetSelectFont());
  EXPECT_EQ(l_pcText->GetSelectFont()->GetWeight(), wxFONTWEIGHT_BOLD);
  // A selected text shows no resize handles; the bold font is its only mark.
  EXPECT_TRUE(l_pcText->GetControlPoints().empty());
  l_pcText->Select(false, nullptr);
  EXPECT_EQ(l_pcText->GetFont(0), l_pcText->GetNormalFont());
  // Measuring on the canvas sizes the label to its text.
  EXPECT_TRUE(l_pcText->CalculateDimensions(wxT("a much longer name")));
  double l_nW = 0, l_nH = 0;
  l_pcText->GetBoundingBoxMin(&l_nW, &l_nH);
  EXPECT_GT(l_nW, 60);
}

// A label is measured when its size is first asked for, in the font and at the zoom of the call
// that put its text in, whatever is shown by then; a click far from it misses it unmeasured.
TEST_F(Primitives, ALabelTakesTheSizeItsTextMeasuresWhenPutIn) {
  KR_DS_Node* l_pcP = Place(wxT("p"), 100, 100);
  Show();
  auto* l_pcText =
      static_cast<KR_GR_BaseText*>(l_pcP->GetAttribute(wxT("Name"))->GetGraphics()->front()->GetPrimitive());
  const wxString l_sText = wxT("Wide label WWW mmm 0123");
  wxFont* l_pcNormal = l_pcText->GetNormalFont();
  // Measures the text independently of the label, with a device context of its own at the given
  // zoom. It uses the font fetched at the start, so the later font change does not affect it.
  auto l_fMeasured = [&](double p_nScale) {
    wxClientDC l_cDC(m_pcCanvas);
    m_pcCanvas->PrepareDC(l_cDC);
    l_cDC.SetUserScale(p_nScale, p_nScale);
    l_cDC.SetFont(*l_pcNormal);
    return l_cDC.GetTextExtent(l_sText);
  };
  // The zoom in force when the text is put in. The expected sizes below are measured at this value
  // and not at 0.37 of it.
  const double l_nScale = m_pcCanvas->GetScaleX();
  ASSERT_TRUE(l_pcText->CalculateDimensions(l_sText));
  // Shown in another font and at another zoom before the size is asked for.
  l_pcText->SetNormalFont(
      wxTheFontList->FindOrCreateFont(24, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
  m_pcCanvas->SetScale(0.37 * l_nScale, 0.37 * l_nScale);
  // The miss far to the right comes before the first question that needs the size; the hit at the
  // centre then succeeds.
  EXPECT_FALSE(l_pcText->HitTest(l_pcText->GetX() + 2000, l_pcText->GetY(), nullptr, nullptr));
  EXPECT_TRUE(l_pcText->HitTest(l_pcText->GetX(), l_pcText->GetY(), nullptr, nullptr));
  double l_nW = 0, l_nH = 0;
  l_pcText->GetBoundingBoxMin(&l_nW, &l_nH);
  const wxSize l_cSize = l_fMeasured(l_nScale);
  EXPECT_DOUBLE_EQ(l_cSize.x, l_nW);
  EXPECT_DOUBLE_EQ(l_cSize.y, l_nH);
  // Zoom and font go back to their first values, so that the second half can compare with the same
  // measurement.
  m_pcCanvas->SetScale(l_nScale, l_nScale);
  l_pcText->SetNormalFont(l_pcNormal);
  // A size set from outside stands; a text put in later is measured anew.
  ASSERT_TRUE(l_pcText->CalculateDimensions(wxT("x")));
  // The size is set before the measure of "x" was ever asked for, and it must not be overwritten
  // by that measure.
  l_pcText->SetSize(300, 40);
  l_pcText->GetBoundingBoxMin(&l_nW, &l_nH);
  EXPECT_DOUBLE_EQ(300, l_nW);
  ASSERT_TRUE(l_pcText->CalculateDimensions(l_sText));
  l_pcText->GetBoundingBoxMin(&l_nW, &l_nH);
  EXPECT_DOUBLE_EQ(l_fMeasured(l_nScale).x, l_nW);
}

TEST_F(Primitives, DraggedTextRecordsItsOffset) {
  KR_DS_Node* l_pcP = Place(wxT("p"), 100, 100);
  Show();
  KR_Graphic* l_pcLabel = l_pcP->GetAttribute(wxT("Name"))->GetGraphics()->front();
  // The node's x of 100 plus the label's offset of 20.
  EXPECT_DOUBLE_EQ(l_pcLabel->GetPosX(), 120);
  wxClientDC l_cDC(m_pcCanvas);
  l_pcLabel->GetPrimitive()->Move(l_cDC, 110, 150, false);
  // The offset is the new position minus the node's: 110 - 100 = 10 and 150 - 100 = 50.
  EXPECT_DOUBLE_EQ(l_pcLabel->GetOffsetX(), 10);
  EXPECT_DOUBLE_EQ(l_pcLabel->GetOffsetY(), 50);
}

TEST_F(Primitives, MeasuringOffACanvasChangesNothing) {
  KR_GR_BaseText l_cText(wxEmptyString, 30, 10);
  // Without a canvas there is nothing to measure on, so the call returns false.
  EXPECT_FALSE(l_cText.CalculateDimensions(wxT("text")));
  KR_GR_BaseDrawn l_cDrawn;
  // A known size, so that the checks below can show it was left alone.
  l_cDrawn.SetSize(12, 8);
  EXPECT_FALSE(l_cDrawn.CalculateDimensions(wxT("text")));
  double l_nW = 0, l_nH = 0;
  l_cDrawn.GetBoundingBoxMin(&l_nW, &l_nH);
  EXPECT_DOUBLE_EQ(l_nW, 12);
  EXPECT_DOUBLE_EQ(l_nH, 8);
}

TEST_F(Primitives, PassiveShapesAreNeverHitAndHaveNoHandles) {
  auto* l_pcDrawn = new KR_GR_BaseDrawn;
  auto* l_pcBitmap = new KR_GR_BaseBitmap;
  // The test owns both shapes. They are taken off the canvas at the end, before these pointers
  // delete them.
  std::unique_ptr<wxShape> l_pcOwnDrawn(l_pcDrawn), l_pcOwnBitmap(l_pcBitmap);
  l_pcDrawn->SetSize(20, 20);
  l_pcBitmap->SetSize(20, 20);
  for (wxShape* l_pcShape : {static_cast<wxShape*>(l_pcDrawn), static_cast<wxShape*>(l_pcBitmap)}) {
    l_pcShape->SetX(50);
    l_pcShape->SetY(50);
    m_pcCanvas->AddShape(l_pcShape);
  }
  // A hit while the shape is still active, which shows that the misses below come from SetPassive
  // and not from its place or size.
  EXPECT_TRUE(l_pcDrawn->HitTest(50, 50, nullptr, nullptr));
  l_pcDrawn->SetPassive(true);
  l_pcBitmap->SetPassive(true);
  for (wxShape* l_pcShape : {static_cast<wxShape*>(l_pcDrawn), static_cast<wxShape*>(l_pcBitmap)}) {
    EXPECT_FALSE(l_pcShape->HitTest(50, 50, nullptr, nullptr));
    l_pcShape->Select(true, nullptr);
    EXPECT_TRUE(l_pcShape->GetControlPoints().empty());
    l_pcShape->Select(false, nullptr);
  }
  // Both shapes lie over this point, yet the canvas finds neither.
  EXPECT_EQ(m_pcCanvas->FindShape(50, 50, nullptr), nullptr);
  m_pcCanvas->RemoveShape(l_pcDrawn);
  m_pcCanvas->RemoveShape(l_pcBitmap);
}

TEST_F(Primitives, FixedSizeShapesShowAShadowInsteadOfHandles) {
  KR_GR_BaseCircle l_cCircle(20);
  KR_GR_BaseEllipse l_cEllipse(30, 20);
  KR_GR_BaseRectangle l_cRectangle(30, 20);
  KR_GR_BaseDrawn l_cDrawn;
  l_cDrawn.SetSize(20, 20);
  // The shapes are local objects, so each one leaves the canvas at the end of its round, before it
  // is destroyed.
  for (wxShape* l_pcShape : std::initializer_list<wxShape*>{&l_cCircle, &l_cEllipse, &l_cRectangle, &l_cDrawn}) {
    SCOPED_TRACE(l_pcShape->GetClassInfo()->GetClassName());
    m_pcCanvas->AddShape(l_pcShape);
    l_pcShape->Select(true, nullptr);
    EXPECT_FALSE(l_pcShape->GetControlPoints().empty());
    EXPECT_EQ(l_pcShape->GetShadowMode(), SHADOW_NONE);
    // Deselecting removes the handles of the first round; otherwise they would still be there when
    // the fixed-size selection is checked.
    l_pcShape->Select(false, nullptr);
    // With both directions fixed there is nothing to drag, so the selection shows as a shadow on
    // the right, which goes again on deselecting.
    l_pcShape->SetFixedSize(true, true);
    l_pcShape->Select(true, nullptr);
    EXPECT_TRUE(l_pcShape->GetControlPoints().empty());
    EXPECT_EQ(l_pcShape->GetShadowMode(), SHADOW_RIGHT);
    l_pcShape->Select(false, nullptr);
    EXPECT_EQ(l_pcShape->GetShadowMode(), SHADOW_NONE);
    m_pcCanvas->RemoveShape(l_pcShape);
  }
}

TEST_F(Primitives, CircleStaysRoundAfterAResize) {
  KR_GR_BaseCircle l_cCircle(20);
  // Goes through the event handler, as the end of a resize does. The uneven size of 30 by 20 has
  // to come out as 30 by 30.
  l_cCircle.GetEventHandler()->OnEndSize(30, 20);
  double l_nW = 0, l_nH = 0;
  l_cCircle.GetBoundingBoxMin(&l_nW, &l_nH);
  EXPECT_DOUBLE_EQ(l_nW, 30);
  EXPECT_DOUBLE_EQ(l_nH, 30);
}

TEST_F(Primitives, SelectingAShapeSelectsItsGraphicWithTheLabels) {
  KR_DS_Node* l_pcP = Place(wxT("p"), 100, 100);
  Show();
  KR_Graphic* l_pcLabel = l_pcP->GetAttribute(wxT("Name"))->GetGraphics()->front();
  // Selects the bare shape, not its graphic: the label can only follow if the shape passes the
  // selection on.
  G(l_pcP)->GetPrimitive()->Select(true, nullptr);
  EXPECT_TRUE(l_pcLabel->GetPrimitive()->Selected());
  G(l_pcP)->GetPrimitive()->Select(false, nullptr);
  EXPECT_FALSE(l_pcLabel->GetPrimitive()->Selected());
}

// --- plain node shapes ---------------------------------------------------------------------

class NodeShapes : public NetFixture {
 protected:
  // The prototype of the place class serves as the data element for the shapes, so no node has to
  // be added to the net.
  KR_DS_Node* Proto() { return m_pcGraph->GetNodeclass(wxT("Place"))->GetPrototype(); }
};

TEST_F(NodeShapes, CircleRadiusIsTheDiameter) {
  KR_GR_Circle l_cCircle(Proto(), 20);
  l_cCircle.GetPrimitive()->SetSize(30, 40);
  // Of the uneven 30 by 40 the larger side counts.
  EXPECT_DOUBLE_EQ(l_cCircle.GetRadius(), 40);
  EXPECT_TRUE(l_cCircle.SetRadius(25));
  // A radius of 25 gives a shape 25 wide and 25 high, not 50: the value is the full width.
  EXPECT_DOUBLE_EQ(l_cCircle.GetWidth(), 25);
  EXPECT_DOUBLE_EQ(l_cCircle.GetHeight(), 25);
}

TEST_F(NodeShapes, ClonesKeepSizeAndKind) {
  KR_GR_Circle l_cCircle(Proto(), 20);
  KR_GR_Rectangle l_cRectangle(Proto(), 30, 16, 4);
  KR_GR_RectangleNoMerge l_cNoMerge(Proto(), 30, 16, 4);
  KR_GR_EllipseNoMerge l_cEllipse(Proto(), 24, 12);
  // Set before cloning, like the sizes, on the rectangle that is copied.
  l_cRectangle.SetThickness(3);
  // Clone returns new objects that the caller has to delete.
  std::unique_ptr<KR_Graphic> l_pcCircle(l_cCircle.Clone(Proto()));
  std::unique_ptr<KR_Graphic> l_pcRectangle(l_cRectangle.Clone(Proto()));
  std::unique_ptr<KR_Graphic> l_pcNoMerge(l_cNoMerge.Clone(Proto()));
  std::unique_ptr<KR_Graphic> l_pcEllipse(l_cEllipse.Clone(Proto()));
  EXPECT_DOUBLE_EQ(static_cast<KR_GR_Circle*>(l_pcCircle.get())->GetRadius(), 20);
  auto* l_pcRect = dynamic_cast<KR_GR_Rectangle*>(l_pcRectangle.get());
  ASSERT_TRUE(l_pcRect);
  EXPECT_DOUBLE_EQ(l_pcRect->GetWidth(), 30);
  EXPECT_DOUBLE_EQ(l_pcRect->GetHeight(), 16);
  EXPECT_DOUBLE_EQ(l_pcRect->GetRadius(), 4);
  // The corner radius must reach the drawn shape too, not only the value the graphic reports.
  EXPECT_DOUBLE_EQ(static_cast<wxRectangleShape*>(l_pcRect->GetPrimitive())->GetCornerRadius(), 4);
  // The cast checks that the clone is of the refusing variant; a clone of a plain base class would
  // allow merging again.
  EXPECT_TRUE(dynamic_cast<KR_GR_RectangleNoMerge*>(l_pcNoMerge.get()));
  EXPECT_TRUE(dynamic_cast<KR_GR_EllipseNoMerge*>(l_pcEllipse.get()));
  EXPECT_DOUBLE_EQ(l_pcEllipse->GetWidth(), 24);
  // Only nodes are drawn by node shapes.
  KR_DS_Edge* l_pcEdge = m_pcGraph->GetEdgeclass(wxT("Edge"))->GetPrototype();
  KR_DS_Metadata* l_pcComment = m_pcGraph->GetMetadataclass(wxT("Comment"))->GetPrototype();
  // Each shape returns null for an edge and for a metadata element instead of a clone.
  for (KR_Graphic* l_pcShape : std::initializer_list<KR_Graphic*>{&l_cCircle, &l_cRectangle, &l_cNoMerge, &l_cEllipse}) {
    EXPECT_EQ(l_pcShape->Clone(l_pcEdge), nullptr);
    EXPECT_EQ(l_pcShape->Clone(l_pcComment), nullptr);
  }
}

TEST_F(NodeShapes, DestroyedShapeLeavesTheShapeMap) {
  auto* l_pcCircle = new KR_GR_Circle(Proto(), 20);
  wxShape* l_pcShape = l_pcCircle->GetPrimitive();
  // The core maps a wxShape back to the graphic that owns it.
  EXPECT_EQ(KR_Core::Instance()->ResolveExtern(l_pcShape), l_pcCircle);
  EXPECT_TRUE(l_pcShape->GetEventHandler()->IsKindOf(CLASSINFO(wxShapeEvtHandler)));
  // Events go to a handler object of their own, not to the shape itself.
  EXPECT_NE(l_pcShape->GetEventHandler(), l_pcShape);
  delete l_pcCircle;
  // After the delete the pointer is only a key for the lookup and must not be dereferenced.
  EXPECT_EQ(KR_Core::Instance()->ResolveExtern(l_pcShape), nullptr);
}

TEST_F(NodeShapes, NoMergeVariantsRefuseWithABox) {
  KR_DS_Node* l_pcA = Place(wxT("a"), 10, 10);
  KR_DS_Node* l_pcB = Place(wxT("b"), 50, 10);
  // A local rectangle that is not added to a's graphics; a refused merge needs nothing more.
  KR_GR_RectangleNoMerge l_cRectangle(l_pcA, 20, 20, 0);
  // Clears earlier dialogs, so that exactly one box can be expected from the merge.
  korvel_test::TakeShownDialogs();
  EXPECT_FALSE(l_cRectangle.Merge(G(l_pcB)));
  auto l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(l_vShown.size(), 1u);
  EXPECT_EQ(l_vShown[0].message, "No merging possible for this Nodetype");
  EXPECT_EQ(l_vShown[0].title, "Default caption");

  auto* l_pcEllipse = new KR_GR_EllipseNoMerge(l_pcA, 20, 20);
  // From here the ellipse is one of a's graphics, so a has two of them until the sweep.
  l_pcA->AddGraphic(l_pcEllipse);
  EXPECT_FALSE(l_pcEllipse->Merge(G(l_pcB)));
  l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(l_vShown.size(), 1u);
  // The ellipse variant refuses with a text of its own, as b is not logical yet.
  EXPECT_EQ(l_vShown[0].message, "No merging possible for undependent basic events.");
  // Into a logical node it merges like any node graphic: the other graphic stays.
  l_pcB->SetLogical(true);
  EXPECT_TRUE(l_pcEllipse->Merge(G(l_pcB)));
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
  // The merged ellipse is queued, and the sweep leaves a with its first graphic only.
  EXPECT_TRUE(l_pcEllipse->GetDelete());
  EXPECT_TRUE(KR_Core::Instance()->RemoveQueuedElements(true));
  EXPECT_EQ(l_pcA->GetGraphics()->size(), 1u);
}

}  // namespace
