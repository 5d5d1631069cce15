// The figures of drawn node shapes: the operations recorded per kind.
#include <gtest/gtest.h>
#include <wx/msgdlg.h>

#include <functional>
#include <memory>

#include "../../ds/DsFixtures.h"
#include "DialogAnswers.h"
#include "kr_ds/attributes/KR_DS_BoolAttribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_gr/primitives/KR_GR_BaseDrawn.h"
#include "kr_gr/shapes/KR_GR_DrawnShape.h"
#include "kr_gr/shapes/KR_GR_ExtendedDrawnShape.h"

namespace {

using Op = wxPseudoMetaFile::Op;

// The result refers to the operations held by the shape itself. Draw() records them anew, so fetch
// the list again after each Draw() and keep no reference or pointer into it across one.
const std::vector<Op>& Ops(KR_GR_DrawnShape& p_cShape) {
  return p_cShape.GetDrawnShape()->GetMetaFile().GetOps();
}

// Each comparison adds 0 or 1, so the sum is the number of operations of that kind.
size_t OpCount(KR_GR_DrawnShape& p_cShape, wxPseudoMetaFile::OpKind p_eKind) {
  size_t l_n = 0;
  for (const Op& l_cOp : Ops(p_cShape)) l_n += l_cOp.kind == p_eKind;
  return l_n;
}

// FigureTest supplies one fresh place per test as the data parent of the shapes. Attributes added
// to it change what the next Draw() records, so a test can draw, add an attribute and draw again
// on the same shape.
class FigureTest : public ds_test::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    m_pcNode = NewPlace(wxT("p"));
  }
  KR_DS_Node* m_pcNode = nullptr;
};

TEST_F(FigureTest, PlaceholderUntilTheFirstUpdate) {
  KR_GR_Actor l_cActor(m_pcNode);
  ASSERT_EQ(Ops(l_cActor).size(), 5u);  // pen, brush, box, two diagonals
  // Index 2 is the box, after the pen and the brush. Coordinates count from the centre of the
  // shape, so a width and height of 30 put the first corner at (-15, -15).
  EXPECT_EQ(Ops(l_cActor)[2].kind, wxPseudoMetaFile::Rectangle);
  // Scaled to the size the constructor set.
  EXPECT_EQ(Ops(l_cActor)[2].points[0], wxRealPoint(-15, -15));
  EXPECT_DOUBLE_EQ(l_cActor.GetWidth(), 30);
}

TEST_F(FigureTest, RecordedFiguresPerKind) {
  struct Case {
    const char* name;
    // A factory per case is used because the constructors take different arguments. It returns a
    // new shape, which the loop below puts into a unique_ptr.
    std::function<KR_GR_DrawnShape*(KR_DS_Node*)> make;
    size_t lines, polygons, rectangles;
    double width, height;
  } l_aCases[] = {
      {"actor", [](KR_DS_Node* p) { return new KR_GR_Actor(p); }, 9, 0, 0, 30, 30},
      {"condition", [](KR_DS_Node* p) { return new KR_GR_Condition(p, 40, 30); }, 0, 1, 0, 40,
       30},
      {"music transition", [](KR_DS_Node* p) { return new KR_GR_MusicTransition(p); }, 0, 0, 1,
       20, 20},
      {"rhombus", [](KR_DS_Node* p) { return new KR_GR_Rhombus(p, 40, 20); }, 0, 1, 0, 40, 20},
      {"named rectangle",
       [](KR_DS_Node* p) { return new KR_GR_NamedRectangle(p, wxT("ab"), 40, 20); }, 0, 0, 1, 40,
       20},
  };
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(l_case.name);
    std::unique_ptr<KR_GR_DrawnShape> l_pcShape(l_case.make(m_pcNode));
    ASSERT_TRUE(l_pcShape->Draw());
    // Three kinds of figure are counted. Other operations, such as pens, brushes and texts, may be
    // recorded without failing the case.
    EXPECT_EQ(OpCount(*l_pcShape, wxPseudoMetaFile::Line), l_case.lines);
    EXPECT_EQ(OpCount(*l_pcShape, wxPseudoMetaFile::Polygon), l_case.polygons);
    EXPECT_EQ(OpCount(*l_pcShape, wxPseudoMetaFile::Rectangle), l_case.rectangles);
    // The sizes are read after Draw(), because drawing may change them, as the odd actor width
    // shows. These cases use even numbers and keep their sizes.
    EXPECT_DOUBLE_EQ(l_pcShape->GetWidth(), l_case.width);
    EXPECT_DOUBLE_EQ(l_pcShape->GetHeight(), l_case.height);
  }
}

TEST_F(FigureTest, OddActorWidthGrowsByOne) {
  KR_GR_Actor l_cActor(m_pcNode);
  // An odd width has no whole half: 25 is raised to 26, which halves to 13. The leg checked below
  // thus ends at (-13, 15), where 15 is half of the untouched height 30.
  l_cActor.SetWidth(25);
  ASSERT_TRUE(l_cActor.Draw());
  EXPECT_DOUBLE_EQ(l_cActor.GetWidth(), 26);
  // The legs end at the corners.
  EXPECT_EQ(Ops(l_cActor)[3].points[1], wxRealPoint(-13, 15));
  // An even width stays as it is, so repeated drawing does not make the shape creep wider.
  l_cActor.SetWidth(24);
  ASSERT_TRUE(l_cActor.Draw());
  EXPECT_DOUBLE_EQ(l_cActor.GetWidth(), 24);
}

TEST_F(FigureTest, RhombusCorners) {
  KR_GR_Rhombus l_cRhombus(m_pcNode, 60, 60);
  ASSERT_TRUE(l_cRhombus.Draw());
  // The polygon is the last operation recorded, so back() finds it. The reference holds as long as
  // the rhombus is not drawn again.
  const Op& l_cPolygon = Ops(l_cRhombus).back();
  ASSERT_EQ(l_cPolygon.points.size(), 4u);
  // Half of 60 is 30, but the corners lie one unit beside the axes: the left one is (-30, -1) and
  // not (-30, 0), and the next one is (1, 30), not (0, 30).
  EXPECT_EQ(l_cPolygon.points[0], wxRealPoint(-30, -1));
  EXPECT_EQ(l_cPolygon.points[1], wxRealPoint(1, 30));
}

TEST_F(FigureTest, NamedRectangleFontAndValue) {
  KR_GR_NamedRectangle l_cBox(m_pcNode, wxT("ab"), 40, 20);
  ASSERT_TRUE(l_cBox.Draw());
  // The ASSERT stops the test before a null font is dereferenced in the next line. The argument 0
  // is the number of the shape's text region.
  ASSERT_TRUE(l_cBox.GetPrimitive()->GetFont(0));
  EXPECT_EQ(l_cBox.GetPrimitive()->GetFont(0)->GetPointSize(), 5);
  EXPECT_DOUBLE_EQ(l_cBox.GetWidth(), 40);
  EXPECT_DOUBLE_EQ(l_cBox.GetHeight(), 20);
  // The attribute named Value takes over from the name given to the constructor: Draw() replaces
  // "ab" by "0.25".
  m_pcNode->AddAttribute(new KR_DS_TextAttribute(wxT("Value"), wxT("0.25")));
  ASSERT_TRUE(l_cBox.Draw());
  EXPECT_EQ(l_cBox.GetName(), wxT("0.25"));
}

TEST_F(FigureTest, MusicNoteOnlyWithASound) {
  // The list starts with no rows and two columns. The column labelled Sound gets one blank row, so
  // the attribute is there but names no sound yet. The pointer is kept to fill that cell later.
  auto* l_pcSound = new KR_DS_ColListAttribute(wxT("Sound"), 0, 2);
  l_pcSound->SetColLabel(1, wxT("Sound"));
  l_pcSound->AppendEmptyRow();
  m_pcNode->AddAttribute(l_pcSound);
  KR_GR_MusicTransition l_cMusic(m_pcNode);
  ASSERT_TRUE(l_cMusic.Draw());
  EXPECT_EQ(OpCount(l_cMusic, wxPseudoMetaFile::Ellipse), 0u);
  // With a sound in row 0, column 1, the next Draw() adds one ellipse and one line to the figure.
  l_pcSound->SetCell(0, 1, wxT("bell.ogg"));
  ASSERT_TRUE(l_cMusic.Draw());
  EXPECT_EQ(OpCount(l_cMusic, wxPseudoMetaFile::Ellipse), 1u);
  EXPECT_EQ(OpCount(l_cMusic, wxPseudoMetaFile::Line), 1u);
}

TEST_F(FigureTest, ClonesAndRefusedMerges) {
  KR_GR_Actor l_cActor(m_pcNode);
  // The actor's clone does not take over the changed size and comes out 30 wide, whereas the
  // condition passes its 44 by 33 on.
  l_cActor.SetWidth(60);
  l_cActor.SetHeight(60);
  std::unique_ptr<KR_Graphic> l_pcActor(l_cActor.Clone(m_pcNode));
  EXPECT_DOUBLE_EQ(l_pcActor->GetWidth(), 30);
  KR_GR_Condition l_cCondition(m_pcNode, 44, 33);
  std::unique_ptr<KR_Graphic> l_pcCondition(l_cCondition.Clone(m_pcNode));
  EXPECT_DOUBLE_EQ(l_pcCondition->GetWidth(), 44);
  EXPECT_DOUBLE_EQ(l_pcCondition->GetHeight(), 33);
  // A text attribute cannot be the data parent of an actor, and Clone() reports this with null.
  KR_DS_TextAttribute l_cText(wxT("x"), wxT("y"));
  EXPECT_EQ(l_cActor.Clone(&l_cText), nullptr);

  // Dialogs recorded earlier are cleared, so that the count of two below belongs to the two
  // merges.
  korvel_test::TakeShownDialogs();
  // A refused merge opens a message box inside Merge(), so its answer has to be queued beforehand,
  // one for each call.
  korvel_test::PushDialogAnswer(wxID_OK);
  KR_GR_GateRectangle l_cNegation(m_pcNode, wxT("1"), 20, 20);
  EXPECT_FALSE(l_cNegation.Merge(l_pcActor.get()));
  korvel_test::PushDialogAnswer(wxID_OK);
  KR_GR_Rhombus l_cRhombus(m_pcNode, 20, 20);
  EXPECT_FALSE(l_cRhombus.Merge(l_pcActor.get()));
  // The dialogs come back in the order shown: first the gate's refusal, then the rhombus's.
  auto l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(l_vShown.size(), 2u);
  EXPECT_EQ(l_vShown[0].message, "Merging of NEG-Gatter not possible");
  EXPECT_EQ(l_vShown[1].message, "No merging possible for undependent undeveloped events.");
}

}  // namespace

namespace {

// The figures of drawn shapes with a line design.
class ExtendedFigureTest : public FigureTest {
 protected:
  // Pens and brushes are dropped, so that an index counts figures and does not shift with the
  // number of pen changes. The pointers lead into the shape's own operation list and are good
  // until the next Draw().
  static std::vector<const Op*> Figures(KR_GR_DrawnShape& p_cShape) {
    std::vector<const Op*> l_vFigures;
    for (const Op& l_cOp : Ops(p_cShape))
      if (l_cOp.kind != wxPseudoMetaFile::Pen && l_cOp.kind != wxPseudoMetaFile::Brush)
        l_vFigures.push_back(&l_cOp);
    return l_vFigures;
  }
};

TEST_F(ExtendedFigureTest, RoundedBoxesPerDesign) {
  struct Case {
    const char* name;
    std::function<KR_GR_ExtendedDrawnShape*(KR_DS_Node*)> make;
    // Both points are the first corners of the two boxes a double design draws. For the action, 60
    // by 20, the inner box is half the size, (-15, -5) against (-30, -10), with the radius halved
    // to 5. For the state, 40 by 40, the inner box lies 5 further in on both axes, (-15, -15)
    // against (-20, -20), and keeps the radius 10.
    wxRealPoint outer, inner;
    double outerRadius, innerRadius;
  } l_aCases[] = {
      {"action",
       [](KR_DS_Node* p) {
         return new KR_GR_ExtendedAction(p, 60, 20, KR_EXTENDED_TYPE_DOUBLE, 1, *wxBLACK);
       },
       {-30, -10}, {-15, -5}, 10, 5},
      {"state",
       [](KR_DS_Node* p) {
         return new KR_GR_ExtendedState(p, 40, 40, KR_EXTENDED_TYPE_DOUBLE, 1, *wxBLACK);
       },
       {-20, -20}, {-15, -15}, 10, 10},
  };
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(l_case.name);
    std::unique_ptr<KR_GR_ExtendedDrawnShape> l_pcShape(l_case.make(m_pcNode));
    ASSERT_TRUE(l_pcShape->Draw());
    auto l_vFigures = Figures(*l_pcShape);
    // The count has to be an ASSERT, since both entries are indexed right after it.
    ASSERT_EQ(l_vFigures.size(), 2u);
    EXPECT_EQ(l_vFigures[0]->points[0], l_case.outer);
    EXPECT_DOUBLE_EQ(l_vFigures[0]->radius, l_case.outerRadius);
    EXPECT_EQ(l_vFigures[1]->points[0], l_case.inner);
    EXPECT_DOUBLE_EQ(l_vFigures[1]->radius, l_case.innerRadius);
    // A design number outside 0 to 4 (as a file may hold) is refused; the shape keeps its own.
    const long l_nDesign = l_pcShape->GetDesignType();
    EXPECT_EQ(0, l_pcShape->SetDesignType(7));
    EXPECT_EQ(l_nDesign, l_pcShape->GetDesignType());
    // Any other design draws a single solid outline.
    l_pcShape->SetType(KR_EXTENDED_TYPE(7));
    ASSERT_TRUE(l_pcShape->Draw());
    // One figure shows that SetType() took the 7: the double design would have recorded two. The
    // list is fetched again because Draw() has recorded a new one.
    EXPECT_EQ(Figures(*l_pcShape).size(), 1u);
    EXPECT_EQ(l_pcShape->GetDrawingPen()->GetStyle(), wxPENSTYLE_SOLID);
  }
}

TEST_F(ExtendedFigureTest, SizesAndPens) {
  // Two values are corrected here: a thickness of 0 becomes 1 at once, and the odd diameter 25
  // becomes 26 in both directions at the first Draw().
  KR_GR_ExtendedCircle l_cCircle(m_pcNode, 25, KR_EXTENDED_TYPE_DASHED, 0, *wxRED);
  EXPECT_EQ(l_cCircle.GetThickness(), 1);
  EXPECT_EQ(l_cCircle.GetPenColour(), *wxRED);
  ASSERT_TRUE(l_cCircle.Draw());
  EXPECT_DOUBLE_EQ(l_cCircle.GetWidth(), 26);
  EXPECT_DOUBLE_EQ(l_cCircle.GetHeight(), 26);
  EXPECT_EQ(l_cCircle.GetDrawingPen()->GetStyle(), wxPENSTYLE_SHORT_DASH);
  EXPECT_EQ(l_cCircle.GetDrawingPen()->GetColour(), *wxRED);

  // The flag true ties the height to the width and overrides the height passed in. The ellipse
  // becomes 40 by 20 and not 40 by 35, the rectangle further down 40 by 40 and not 40 by 10.
  KR_GR_ExtendedEllipse l_cEllipse(m_pcNode, 40, 35, true, KR_EXTENDED_TYPE_SOLID, 2, *wxBLACK);
  ASSERT_TRUE(l_cEllipse.Draw());
  EXPECT_DOUBLE_EQ(l_cEllipse.GetHeight(), 20);
  KR_GR_ExtendedRectangle l_cSquare(m_pcNode, 40, 10, true, KR_EXTENDED_TYPE_DOTTED, 2, *wxBLACK);
  ASSERT_TRUE(l_cSquare.Draw());
  EXPECT_DOUBLE_EQ(l_cSquare.GetHeight(), 40);
  EXPECT_EQ(l_cSquare.GetDrawingPen()->GetWidth(), 2);

  KR_GR_ExtendedParameterCondition l_cParameter(m_pcNode, 80, KR_EXTENDED_TYPE_DASHED, 4, *wxRED);
  // This clone starts from defaults: thickness 1 instead of 4, and a width of 40 instead of 80.
  // The circle's clone below, in contrast, is checked to keep the dashed design.
  std::unique_ptr<KR_Graphic> l_pcClone(l_cParameter.Clone(m_pcNode));
  EXPECT_EQ(l_pcClone->GetThickness(), 1);
  ASSERT_TRUE(static_cast<KR_GR_DrawnShape*>(l_pcClone.get())->Draw());
  EXPECT_DOUBLE_EQ(l_pcClone->GetWidth(), 40);
  std::unique_ptr<KR_Graphic> l_pcCircle(l_cCircle.Clone(m_pcNode));
  EXPECT_EQ(static_cast<KR_GR_ExtendedDrawnShape*>(l_pcCircle.get())->GetType(),
            KR_EXTENDED_TYPE_DASHED);
}

TEST_F(ExtendedFigureTest, LoopTurnsOverAndFixedCircleHasChords) {
  KR_GR_ExtendedPaPLoop l_cLoop(m_pcNode, 40, 40, KR_EXTENDED_TYPE_SOLID, 1, *wxBLACK);
  ASSERT_TRUE(l_cLoop.Draw());
  // Turning the figure over flips both signs of a point: (10, -20) becomes (-10, 20), a half turn
  // about the centre. The attribute is read at drawing time, so the same shape changes with the
  // next Draw().
  EXPECT_EQ(Figures(l_cLoop)[0]->points[2], wxRealPoint(10, -20));
  auto* l_pcRotate = new KR_DS_BoolAttribute(wxT("Rotate"), true);
  m_pcNode->AddAttribute(l_pcRotate);
  ASSERT_TRUE(l_cLoop.Draw());
  EXPECT_EQ(Figures(l_cLoop)[0]->points[2], wxRealPoint(-10, 20));

  KR_GR_ExtendedCircle l_cCircle(m_pcNode, 40, KR_EXTENDED_TYPE_SOLID, 1, *wxBLACK);
  ASSERT_TRUE(l_cCircle.Draw());
  EXPECT_EQ(Figures(l_cCircle).size(), 1u);
  // The attribute Fixed adds two chords to the circle, which makes three figures: the outline
  // first, then the chords.
  m_pcNode->AddAttribute(new KR_DS_BoolAttribute(wxT("Fixed"), true));
  ASSERT_TRUE(l_cCircle.Draw());
  auto l_vFigures = Figures(l_cCircle);
  ASSERT_EQ(l_vFigures.size(), 3u);
  // r = 20: x = round(20 sin 54°) = 16, y = round(20 cos 54°) = 12.
  EXPECT_EQ(l_vFigures[1]->points[0], wxRealPoint(-16, 12));
  // The second chord uses the same 16 and 12 as the first with the signs turned, so the two lie on
  // opposite sides of the centre.
  EXPECT_EQ(l_vFigures[2]->points[1], wxRealPoint(16, -12));

  korvel_test::TakeShownDialogs();
  korvel_test::PushDialogAnswer(wxID_OK);
  // The parameter condition refuses to merge with a circle. The message box answer was queued
  // above, and the record was cleared so that exactly one dialog is counted.
  KR_GR_ExtendedParameterCondition l_cParameter(m_pcNode, 40, KR_EXTENDED_TYPE_SOLID, 1, *wxBLACK);
  EXPECT_FALSE(l_cParameter.Merge(&l_cCircle));
  auto l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(l_vShown.size(), 1u);
  EXPECT_EQ(l_vShown[0].message, "No merging possible for undependent cond-parameters.");
}

}  // namespace
