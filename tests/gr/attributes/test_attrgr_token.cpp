// Token drawings: dots for 1 to 3, numbers from 4 on, and the drawn values of real-valued nets.
#include <gtest/gtest.h>

#include <memory>

#include "../../ds/DsFixtures.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_DoubleAttribute.h"
#include "kr_ds/attributes/KR_DS_MarkingAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_gr/attributes/KR_GR_DoubleMarkAttribute.h"
#include "kr_gr/attributes/KR_GR_MarkAttribute.h"
#include "kr_gr/attributes/KR_GR_SoundAttribute.h"

namespace {

using Op = wxPseudoMetaFile::Op;

// Checks what token graphics draw by reading the operations recorded in their shape's metafile.
// OnPlace puts an attribute on the place and a graphic on the canvas, Update redraws the graphic,
// and Dots and Texts pull the circles and the strings out of the record. The graphics belong to
// m_vGraphics, so tests work with plain pointers that stay valid until TearDown.
class TokenTest : public ds_test::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    m_pcCanvas = std::make_unique<ds_test::CanvasFixture>(1);
    m_pcPlace = NewPlace(wxT("p"));
  }
  void TearDown() override {
    // The graphics go first, because their shapes are on the canvas and their attributes belong to
    // the net; the canvas and then the net follow.
    m_vGraphics.clear();
    m_pcCanvas.reset();
    NetTest::TearDown();
  }
  // A graphic of the kind on a new attribute of the place, with its shape on the canvas.
  template <class G>
  G* OnPlace(KR_DS_Attribute* p_pcAttr) {
    KR_DS_Attribute* l_pcAttr = m_pcPlace->AddAttribute(p_pcAttr);
    auto l_pcGraphic = std::make_unique<G>(l_pcAttr, 0, 0);
    // The plain pointer is taken before the owner is moved into the vector; afterwards l_pcGraphic
    // is empty.
    G* l_pcResult = l_pcGraphic.get();
    l_pcResult->GetPrimitive()->SetCanvas(m_pcCanvas->Canvas());
    m_vGraphics.push_back(std::move(l_pcGraphic));
    return l_pcResult;
  }
  // Returns the circles in drawing order. A wxRect built from two points includes both corners, so
  // 1 is taken from the second one: corners -3 and 3 become -3 and 2, which gives the width 6.
  static std::vector<wxRect> Dots(KR_GR_DrawnAttribute* p_pcGraphic) {
    std::vector<wxRect> l_vDots;
    for (const Op& l_cOp : p_pcGraphic->GetDrawnShape()->GetMetaFile().GetOps()) {
      if (l_cOp.kind != wxPseudoMetaFile::Ellipse) continue;
      l_vDots.emplace_back(wxPoint(int(l_cOp.points[0].x), int(l_cOp.points[0].y)),
                           wxPoint(int(l_cOp.points[1].x) - 1, int(l_cOp.points[1].y) - 1));
    }
    return l_vDots;
  }
  // Joins all the drawn strings in drawing order, so an empty result means that no text was drawn.
  static wxString Texts(KR_GR_DrawnAttribute* p_pcGraphic) {
    wxString l_sTexts;
    for (const Op& l_cOp : p_pcGraphic->GetDrawnShape()->GetMetaFile().GetOps())
      if (l_cOp.kind == wxPseudoMetaFile::Text) l_sTexts << l_cOp.text;
    return l_sTexts;
  }

  std::unique_ptr<ds_test::CanvasFixture> m_pcCanvas;
  KR_DS_Node* m_pcPlace = nullptr;
  std::vector<std::unique_ptr<KR_Graphic>> m_vGraphics;
};

TEST_F(TokenTest, DotsAndNumbers) {
  // Positions are relative to the centre of the shape, and each dot is 6 wide. Two dots span -7 to
  // -1 and 1 to 7, so they lie evenly around the middle. With three, the upper pair moves up by 2
  // and the third sits centred below, from 1 to 7. From 4 on there are no dots, only the grouped
  // number.
  struct Case {
    const char* marking;
    std::vector<wxRect> dots;
    const char* text;
    bool shown;
  } l_aCases[] = {
      {"0", {}, "", false},
      {"1", {wxRect(-3, -3, 6, 6)}, "", true},
      {"2", {wxRect(-7, -3, 6, 6), wxRect(1, -3, 6, 6)}, "", true},
      {"3", {wxRect(-7, -5, 6, 6), wxRect(1, -5, 6, 6), wxRect(-3, 1, 6, 6)}, "", true},
      {"4", {}, "4", true},
      {"1234", {}, "1,234", true},
      {"1234567", {}, "1,234,567", true},
  };
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(l_case.marking);
    auto* l_pcGraphic = OnPlace<KR_GR_MarkAttribute>(
        new KR_DS_MarkingAttribute(wxT("Marking"), wxString::FromUTF8(l_case.marking)));
    EXPECT_TRUE(l_pcGraphic->Update(true));
    EXPECT_EQ(Dots(l_pcGraphic), l_case.dots);
    EXPECT_EQ(Texts(l_pcGraphic), wxString::FromUTF8(l_case.text));
    EXPECT_EQ(l_pcGraphic->GetPrimitive()->IsShown(), l_case.shown);
  }
}

TEST_F(TokenTest, NumberIsCentred) {
  auto* l_pcGraphic =
      OnPlace<KR_GR_MarkAttribute>(new KR_DS_MarkingAttribute(wxT("Marking"), wxT("1234")));
  ASSERT_TRUE(l_pcGraphic->Update(true));
  const auto& l_vOps = l_pcGraphic->GetDrawnShape()->GetMetaFile().GetOps();
  ASSERT_EQ(l_vOps.size(), 1u);
  // The expected place comes from the measured text, so the test holds for any font. The cast cuts
  // towards zero: a text 25 wide starts at -12.
  EXPECT_EQ(l_vOps[0].points[0].x, -int(l_vOps[0].extent.x / 2.0));
  EXPECT_EQ(l_vOps[0].points[0].y, -int(l_vOps[0].extent.y / 2.0));
  // Redrawing does not pile up pictures.
  ASSERT_TRUE(l_pcGraphic->Update(true));
  // The old picture must be cleared before each redraw; otherwise two operations would be recorded
  // here.
  EXPECT_EQ(l_pcGraphic->GetDrawnShape()->GetMetaFile().GetOps().size(), 1u);
}

TEST_F(TokenTest, ShowFlagAndOffCanvas) {
  auto* l_pcGraphic =
      OnPlace<KR_GR_MarkAttribute>(new KR_DS_MarkingAttribute(wxT("Marking"), wxT("2")));
  l_pcGraphic->SetShow(false);
  // A hidden graphic still updates with success; only its visibility is affected.
  EXPECT_TRUE(l_pcGraphic->Update(true));
  EXPECT_FALSE(l_pcGraphic->GetPrimitive()->IsShown());
  // Off a canvas a number cannot be measured: nothing is drawn, the update succeeds.
  auto* l_pcLoose =
      OnPlace<KR_GR_MarkAttribute>(new KR_DS_MarkingAttribute(wxT("Marking2"), wxT("7")));
  l_pcLoose->GetPrimitive()->SetCanvas(nullptr);
  EXPECT_TRUE(l_pcLoose->Update(true));
  EXPECT_TRUE(Texts(l_pcLoose).IsEmpty());
}

// Three refusals that differ in how they are reported. An attribute of the wrong kind and a
// missing data parent both return false and leave an error text, while a marking on an edge
// returns false without any error, as it is not treated as a fault.
TEST_F(TokenTest, RefusedAttributes) {
  // A text attribute is no marking.
  auto* l_pcText = OnPlace<KR_GR_MarkAttribute>(new KR_DS_TextAttribute(wxT("Name2"), wxT("3")));
  EXPECT_FALSE(l_pcText->Update(true));
  EXPECT_NE(l_pcText->GetLastError().Find(wxT("KR_ATTRIBUTE_NUMBER")), wxNOT_FOUND);
  EXPECT_NE(l_pcText->GetLastError().Find(wxT("return FALSE")), wxNOT_FOUND);
  // An attribute of an edge draws nothing.
  KR_DS_Node* l_pcOther = NewNode(wxT("Transition"), wxT("t"));
  KR_DS_Edge* l_pcEdge = Connect(m_pcPlace, l_pcOther);
  ASSERT_TRUE(l_pcEdge);
  KR_DS_Attribute* l_pcAttr =
      l_pcEdge->AddAttribute(new KR_DS_MarkingAttribute(wxT("Marking"), wxT("2")));
  KR_GR_MarkAttribute l_cOnEdge(l_pcAttr, 0, 0);
  // The attribute is a real marking with the value 2, so the only reason for the refusal is that
  // its owner is an edge.
  EXPECT_FALSE(l_cOnEdge.Update(true));
  EXPECT_FALSE(l_cOnEdge.IsError());
  EXPECT_TRUE(l_cOnEdge.GetDrawnShape()->GetMetaFile().IsEmpty());
  // Without a data parent.
  l_cOnEdge.ClearDataParent();
  EXPECT_FALSE(l_cOnEdge.Update(true));
  EXPECT_NE(l_cOnEdge.GetLastError().Find(wxT("GetParent()")), wxNOT_FOUND);
}

TEST_F(TokenTest, NumbersWithoutDots) {
  auto* l_pcNumber = OnPlace<KR_GR_MarkNumberAttribute>(
      new KR_DS_DoubleMarkingAttribute(wxT("Marking"), wxT("2.5")));
  EXPECT_TRUE(l_pcNumber->Update(true));
  EXPECT_EQ(Texts(l_pcNumber), wxT("2.5"));
  // The value 2, which the other mark graphic draws as two dots, is written as a number by this
  // one.
  auto* l_pcTwo =
      OnPlace<KR_GR_MarkNumberAttribute>(new KR_DS_MarkingAttribute(wxT("M2"), wxT("2")));
  EXPECT_TRUE(l_pcTwo->Update(true));
  EXPECT_TRUE(Dots(l_pcTwo).empty());
  EXPECT_EQ(Texts(l_pcTwo), wxT("2"));

  auto* l_pcTable = new KR_DS_ColListAttribute(wxT("ParameterList"), 0, 2);
  // The value stands in column 1, and each row is one list to choose from: row 0 holds a number
  // and row 1 a text that is none.
  l_pcTable->SetCell(l_pcTable->AppendEmptyRow(), 1, wxT("0.5"));
  l_pcTable->SetCell(l_pcTable->AppendEmptyRow(), 1, wxT("abc"));
  auto* l_pcParameter = OnPlace<KR_GR_StParameterListAttribute>(l_pcTable);
  EXPECT_TRUE(l_pcParameter->Update(true));
  EXPECT_EQ(Texts(l_pcParameter), wxT("0.5"));
  // Choosing row 1 changes only the table, so the graphic needs another update to follow. The text
  // "abc" does not convert and is drawn as "0".
  l_pcTable->SetActiveList(1);
  EXPECT_TRUE(l_pcParameter->Update(true));
  EXPECT_EQ(Texts(l_pcParameter), wxT("0"));

  auto* l_pcDouble =
      OnPlace<KR_GR_DoubleMarkAttribute>(new KR_DS_DoubleAttribute(wxT("Level"), 12345.5));
  EXPECT_TRUE(l_pcDouble->Update(true));
  EXPECT_EQ(Texts(l_pcDouble), wxT("12,345.5"));
  EXPECT_TRUE(l_pcDouble->GetPrimitive()->IsShown());
  auto* l_pcZero = OnPlace<KR_GR_DoubleMarkAttribute>(new KR_DS_DoubleAttribute(wxT("L0"), 0));
  // A level of 0 hides the shape, but the update still counts as a success.
  EXPECT_TRUE(l_pcZero->Update(true));
  EXPECT_FALSE(l_pcZero->GetPrimitive()->IsShown());
}

// The text marking is drawn only in coloured continuous and coloured hybrid nets.
TEST_F(TokenTest, ContinuousMarkOnlyInColouredContinuousNets) {
  auto* l_pcMark =
      OnPlace<KR_GR_ContinuousMarkAttribute>(new KR_DS_TextAttribute(wxT("Text"), wxT("2.5")));
  // In the fixture's own net the graphic draws nothing, yet the update returns true: a net of
  // another kind is no error.
  EXPECT_TRUE(l_pcMark->Update(true));
  EXPECT_FALSE(l_pcMark->IsColoredContinuous());
  EXPECT_TRUE(l_pcMark->GetDrawnShape()->GetMetaFile().IsEmpty());

  // A second net of a matching class is built beside the fixture's. The hybrid class counts here,
  // unlike in the choice of the colour-set label's colour, where it keeps the label's own.
  auto* l_pcNetclass = new ds_test::TestNetclass(wxT("Colored Hybrid Petri Net"));
  KR_Core::Instance()->AddNetclass(l_pcNetclass);
  KR_DS_Graph l_cGraph(l_pcNetclass);
  l_cGraph.GetNextNetnumber();
  KR_DS_Node* l_pcPlace = l_cGraph.GetNodeclass(wxT("Place"))->NewElement(1);
  ASSERT_TRUE(l_pcPlace);
  KR_DS_Attribute* l_pcAttr =
      l_pcPlace->AddAttribute(new KR_DS_TextAttribute(wxT("Text"), wxT("1000")));
  KR_GR_ContinuousMarkAttribute l_cMark(l_pcAttr, 0, 0);
  // The number has to be measured before it can be drawn, and that needs a canvas.
  l_cMark.GetPrimitive()->SetCanvas(m_pcCanvas->Canvas());
  EXPECT_TRUE(l_cMark.Update(true));
  EXPECT_TRUE(l_cMark.IsColoredContinuous());
  EXPECT_EQ(Texts(&l_cMark), wxT("1,000"));
}

TEST_F(TokenTest, SoundChosenAndNote) {
  KR_DS_Attribute* l_pcAttr =
      m_pcPlace->AddAttribute(new KR_DS_ColListAttribute(wxT("Music"), 0, 2));
  // The graphic is built on the "Music" table, but the sound's name comes from a second table,
  // "Sound", nested in it as an attribute. Update returns false without an error as long as that
  // table is missing or its chosen cell is empty.
  KR_GR_SoundAttribute l_cSound(l_pcAttr, 0, 0);
  // Without a "Sound" table there is no sound.
  EXPECT_FALSE(l_cSound.Update(true));
  EXPECT_FALSE(l_cSound.IsError());
  auto* l_pcTable = new KR_DS_ColListAttribute(wxT("Sound"), 0, 2);
  l_pcTable->SetColLabel(1, wxT("Sound"));
  l_pcTable->AppendEmptyRow();
  ASSERT_TRUE(l_pcAttr->AddAttribute(l_pcTable));
  EXPECT_FALSE(l_cSound.Update(true));
  l_pcTable->SetCell(0, 1, wxT("bell.wav"));
  // A name in the cell is enough for the update to succeed; the test creates no file called
  // "bell.wav".
  EXPECT_TRUE(l_cSound.Update(true));
  // The size is fixed before drawing, since the points checked below are those of the note in a 20
  // by 20 shape: its third operation is the stem at x = 4, from -7 down to 6, and the last is an
  // ellipse.
  l_cSound.GetPrimitive()->SetSize(20, 20);
  ASSERT_TRUE(l_cSound.Draw());
  const auto& l_vOps = l_cSound.GetDrawnShape()->GetMetaFile().GetOps();
  ASSERT_EQ(l_vOps.size(), 5u);
  EXPECT_EQ(l_vOps[2].kind, wxPseudoMetaFile::Line);
  EXPECT_EQ(l_vOps[2].points[0], wxRealPoint(4, -7));
  EXPECT_EQ(l_vOps[2].points[1], wxRealPoint(4, 6));
  EXPECT_EQ(l_vOps[4].kind, wxPseudoMetaFile::Ellipse);
  // A sound graphic cannot be cloned onto anything but a table.
  KR_DS_TextAttribute l_cText(wxT("Name"), wxT("x"));
  EXPECT_EQ(l_cSound.Clone(&l_cText), nullptr);
  EXPECT_NE(l_cSound.GetLastError().Find(wxT("return NULL")), wxNOT_FOUND);
}

}  // namespace
