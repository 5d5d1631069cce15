// The node colourizer: fill, outline and gradient colours, coarse nodes around coloured nodes,
// and restoring exactly what was there; and the node vector as an element.
#include <gtest/gtest.h>
#include <wx/brush.h>
#include <wx/pen.h>

#include "NodesetFixture.h"
#include "kr_core/tools/KR_NodeColourizer.h"
#include "kr_ds/KR_DS_NodeVector.h"
#include "kr_ds/attributes/KR_DS_NumberAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"

namespace ds_test {
namespace {

// One row of the gradient table. A row that leaves expected unset holds a default wxColour, so a
// table entry must fill all five members to mean anything.
struct GradientCase {
  int64_t minimum, maximum, value;
  wxColour base, expected;
};

// The rows agree with scaling the value to a position from 0 to 285. Up to 200 the two weak
// channels fall from 200 to 0 while the strong one stays at 255; beyond that the strong one falls
// to 170. For 5 in 0..10 the position is 5 * 285 / 10 = 142, which gives 200 - 142 = 58. The base
// picks the channel and not the strength: green 200 still yields 255.
TEST(NodeColourizerGradient, Table) {
  const wxColour l_cBlue(0, 0, 255), l_cGreen(0, 200, 0), l_cRed(250, 10, 10);
  const GradientCase l_aCases[] = {
      {1, 100, 1, l_cBlue, wxColour(200, 200, 255)},
      {0, 285, 199, l_cBlue, wxColour(1, 1, 255)},
      {0, 285, 200, l_cBlue, wxColour(0, 0, 255)},
      {1, 100, 100, l_cBlue, wxColour(0, 0, 170)},
      {0, 285, 100, l_cGreen, wxColour(100, 255, 100)},
      {0, 285, 285, l_cRed, wxColour(170, 0, 0)},
      {1, 1, 1, l_cRed, wxColour(255, 200, 200)},      // one value: the pale end
      {0, 10, 5, *wxWHITE, wxColour(200 - 142, 200 - 142, 255)},  // white counts as blue
      {0, 10, 0, *wxBLACK, wxColour(200, 200, 255)},   // and so does black
      {5, 10, 4, l_cBlue, *wxRED},                      // below the minimum
      {5, 10, 11, l_cBlue, *wxRED},                     // above the maximum
      {-4000000000LL, 6000000000LL, 6000000000LL, l_cBlue, wxColour(0, 0, 170)},
  };
  for (const GradientCase& l_rCase : l_aCases) {
    SCOPED_TRACE(testing::Message() << l_rCase.minimum << ".." << l_rCase.maximum << " value "
                                    << l_rCase.value);
    const wxColour l_cGot =
        KR_NodeColourizer::GetGradientColour(l_rCase.minimum, l_rCase.maximum, l_rCase.value,
                                             l_rCase.base);
    // Comparing the CSS text rather than the wxColour objects makes a failed row print readable
    // channel values.
    EXPECT_EQ(l_rCase.expected.GetAsString(wxC2S_CSS_SYNTAX), l_cGot.GetAsString(wxC2S_CSS_SYNTAX));
  }
}

class ColourizerTest : public NodesetTest {
 protected:
  // Looks at the first graphic of the element, so the element must have at least one: front() on
  // an empty list is undefined.
  wxColour Fill(KR_Data* p_pcElement) { return p_pcElement->GetGraphics()->front()->GetBrush()->GetColour(); }
  wxColour Outline(KR_Data* p_pcElement) { return p_pcElement->GetGraphics()->front()->GetPen()->GetColour(); }
  // Builds a vector with its id set before it joins the system, so it can be found by id from then
  // on. The values go by position: the first belongs to the first node of the system's node list.
  KR_DS_NodeVector* Vector(int64_t p_nId, const KR_NodeValues& p_vValues) {
    auto* l_pcVector = new KR_DS_NodeVector(m_pcGraph, m_pcSystem.get());
    auto* l_pcId = new KR_DS_IdAttribute(wxT("ID"));
    l_pcId->SetValue(p_nId);
    l_pcVector->AddAttribute(l_pcId);
    l_pcVector->SetValues(p_vValues);
    m_pcSystem->AddElement(l_pcVector);
    return l_pcVector;
  }
  // The order matters, because it decides which place each value of a vector colours. The coarse
  // place is left out.
  void ListPlaces() { m_pcSystem->SetNodeList({m_pcP1, m_pcP2, m_pcP3}); }
};

TEST_F(ColourizerTest, SetFillsNodesAndOutlinesNeighboursAndRestoringGivesBackEverything) {
  KR_Graphic* l_pcP1 = m_pcP1->GetGraphics()->front();
  KR_Graphic* l_pcT1 = m_pcT1->GetGraphics()->front();
  // Addresses are kept here, not colours, so the checks after restoring fail if an equal copy has
  // taken the place of the original brush or pen.
  const wxBrush* l_pcBrush = l_pcP1->GetOwnBrush();
  const wxPen* l_pcPen = l_pcT1->GetOwnPen();
  const wxColour l_cFill = Fill(m_pcP1), l_cOutline = Outline(m_pcT1), l_cEdge = Outline(m_pcIn);
  const bool l_bBrushSet = l_pcP1->GetBrushSet(), l_bPenSet = l_pcT1->GetPenSet();
  int l_nChanges = 0;
  KR_NodeColourizer l_cColourizer(m_pcGraph);
  // The hook holds a reference to the counter, which is declared before the colourizer and
  // therefore outlives it.
  l_cColourizer.SetChangeHook([&l_nChanges]() { ++l_nChanges; });

  std::list<KR_DS_Node*> l_lSet{m_pcP1};
  l_cColourizer.ColourNodeSet(&l_lSet, *wxBLUE);
  EXPECT_EQ(*wxBLUE, Fill(m_pcP1));
  EXPECT_EQ(*wxBLUE, Outline(m_pcT1));   // the neighbour's outline
  EXPECT_EQ(l_cFill, Fill(m_pcP2));       // not a neighbour
  EXPECT_EQ(*wxBLUE, Outline(m_pcIn));    // the edge between them
  EXPECT_EQ(l_cEdge, Outline(m_pcOut));
  // The second colouring follows without a restore in between. The saved state must still be the
  // one from before the first call, or P1 would come back blue further down.
  l_lSet = {m_pcP1, m_pcT1};
  l_cColourizer.ColourNodeSet(&l_lSet, *wxGREEN);
  EXPECT_EQ(*wxGREEN, Fill(m_pcT1));
  EXPECT_EQ(*wxGREEN, Outline(m_pcT1));  // in the set and neighbour of P1
  // One report for each ColourNodeSet call, however many nodes, outlines and edges it changed.
  EXPECT_EQ(2, l_nChanges);

  l_cColourizer.RestoreColours();
  EXPECT_EQ(l_cFill, Fill(m_pcP1));
  EXPECT_EQ(l_cOutline, Outline(m_pcT1));
  EXPECT_EQ(l_cEdge, Outline(m_pcIn));
  EXPECT_EQ(l_pcBrush, l_pcP1->GetOwnBrush());
  EXPECT_EQ(l_pcPen, l_pcT1->GetOwnPen());
  EXPECT_EQ(l_bBrushSet, l_pcP1->GetBrushSet());
  EXPECT_EQ(l_bPenSet, l_pcT1->GetPenSet());
  // Restoring counts as one more change: two colourings plus one restore.
  EXPECT_EQ(3, l_nChanges);
  l_cColourizer.RestoreColours();  // nothing saved: no change reported
  EXPECT_EQ(3, l_nChanges);
}

TEST_F(ColourizerTest, DiscardKeepsTheColouring) {
  KR_NodeColourizer l_cColourizer(m_pcGraph);
  std::list<KR_DS_Node*> l_lSet{m_pcP3};
  l_cColourizer.ColourNodeSet(&l_lSet, *wxBLUE);
  l_cColourizer.DiscardOldColours();
  // With the saved colours dropped there is nothing to go back to, so this call must leave the
  // blue fill alone.
  l_cColourizer.RestoreColours();
  EXPECT_EQ(*wxBLUE, Fill(m_pcP3));
}

TEST_F(ColourizerTest, VectorColoursPositiveValuesWithTheGradient) {
  ListPlaces();
  // The bounds span the gradient: value 1 sits at position 0 and gives the pale (200, 200, 255),
  // value 10 at position 285 and gives the dark (0, 0, 170). The -2 for P3 is not positive, so P3
  // keeps its fill.
  m_pcSystem->SetMinimum(1);
  m_pcSystem->SetMaximum(10);
  KR_DS_NodeVector* l_pcVector = Vector(1, {1, 10, -2});
  const wxColour l_cP3 = Fill(m_pcP3);
  KR_NodeColourizer l_cColourizer(m_pcGraph);
  l_cColourizer.ColourNodeVector(l_pcVector, *wxBLUE, true);
  EXPECT_EQ(wxColour(200, 200, 255), Fill(m_pcP1));
  EXPECT_EQ(wxColour(0, 0, 170), Fill(m_pcP2));
  EXPECT_EQ(l_cP3, Fill(m_pcP3));
  // With the last argument false the value no longer shades the colour: P1 gets plain green
  // although its value is the minimum.
  l_cColourizer.ColourNodeVector(l_pcVector, *wxGREEN, false);
  EXPECT_EQ(*wxGREEN, Fill(m_pcP1));
}

TEST_F(ColourizerTest, AllZeroVectorColoursNothingButReportsAChange) {
  ListPlaces();
  KR_DS_NodeVector* l_pcVector = Vector(1, {0, 0, 0});
  int l_nChanges = 0;
  KR_NodeColourizer l_cColourizer(m_pcGraph);
  l_cColourizer.SetChangeHook([&l_nChanges]() { ++l_nChanges; });
  l_cColourizer.ColourNodeVector(l_pcVector, *wxBLUE, false);
  // The hook fires even though no node was touched, so a listener cannot take a report as proof
  // that something was coloured.
  EXPECT_EQ(1, l_nChanges);
  EXPECT_FALSE(l_cColourizer.HasSavedColours());
}

TEST_F(ColourizerTest, NodeTwoSubnetsDeepOutlinesBothCoarseNodes) {
  // Builds three levels: the coarse place holds a net with a second coarse place, whose own net
  // holds the node to colour. Each net number comes from the coarse node above, hence the
  // assertions before the pointers are used.
  const unsigned l_nInner = m_pcCoarse->GetCoarse()->GetNetnumber();
  KR_DS_Node* l_pcDeeper = NewNode(wxT("Coarse Place"), wxT("deeper"), l_nInner, 0, 0);
  ASSERT_TRUE(l_pcDeeper);
  const unsigned l_nDeepest = l_pcDeeper->GetCoarse()->GetNetnumber();
  KR_DS_Node* l_pcDeep = NewPlace(wxT("deep"), l_nDeepest);
  ASSERT_TRUE(l_pcDeep);
  const wxColour l_cBefore = Outline(m_pcCoarse);
  KR_NodeColourizer l_cColourizer(m_pcGraph);
  std::list<KR_DS_Node*> l_lSet{l_pcDeep};
  l_cColourizer.ColourNodeSet(&l_lSet, *wxBLUE);
  EXPECT_EQ(*wxBLUE, Fill(l_pcDeep));
  EXPECT_EQ(*wxBLUE, Outline(l_pcDeeper));
  // The outline has to climb through both levels, not just to the direct parent, so that the
  // coloured node can be traced from the top net.
  EXPECT_EQ(*wxBLUE, Outline(m_pcCoarse));
  // A coarse node around a coloured node gets the outline alone. Its fill stays, which tells it
  // apart from a member of the set.
  EXPECT_NE(*wxBLUE, Fill(m_pcCoarse));
  l_cColourizer.RestoreColours();
  EXPECT_EQ(l_cBefore, Outline(m_pcCoarse));
}

TEST_F(ColourizerTest, RestoreSkipsGraphicsOfDeletedNodes) {
  KR_NodeColourizer l_cColourizer(m_pcGraph);
  std::list<KR_DS_Node*> l_lSet{m_pcP3};
  l_cColourizer.ColourNodeSet(&l_lSet, *wxBLUE);
  // The node is taken out of the graph first and then deleted by the test, while the colourizer
  // still has saved colours for its graphic.
  m_pcP3->Remove();
  delete m_pcP3;  // its graphics go with it
  m_pcP3 = nullptr;
  l_cColourizer.RestoreColours();  // must not touch the freed graphic (ASan)
  // There is no value left to compare; the test passes by getting here without a bad access.
  SUCCEED();
}

TEST_F(ColourizerTest, NodeVectorAsElement) {
  KR_DS_NodeVector* l_pcVector = Vector(4, {});
  EXPECT_EQ(wxString(), l_pcVector->GetClassName());  // no listed nodes yet
  EXPECT_EQ(nullptr, l_pcVector->GetClassObject());
  ListPlaces();
  // The same vector now has a class name though it was not changed itself: the name follows the
  // system's node list at the time of the call.
  EXPECT_EQ(wxT("Place"), l_pcVector->GetClassName());
  // The vector is element and graphic in one object, and as a graphic it names itself as parent.
  // The casts pick the base class meant and make both sides the same pointer type.
  EXPECT_EQ(static_cast<KR_Data*>(l_pcVector), static_cast<KR_Graphic*>(l_pcVector)->GetParent());
  EXPECT_EQ(KR_GRAPHIC_NODEVECTOR, l_pcVector->GetGraphicType());

  // An attribute owned elsewhere is refused and stays where it was.
  KR_DS_Attribute* l_pcPlaceName = m_pcP1->GetAttribute(wxT("Name"));
  EXPECT_EQ(nullptr, l_pcVector->AddAttribute(l_pcPlaceName));
  EXPECT_EQ(static_cast<KR_Data*>(m_pcP1), l_pcPlaceName->GetParent());

  // Two vectors with one id: the first is found.
  KR_DS_NodeVector* l_pcTwin = Vector(4, {});
  EXPECT_EQ(l_pcVector, m_pcSystem->GetNodeVectorById(4));
  EXPECT_EQ(nullptr, m_pcSystem->GetNodeVectorById(5));

  // Removed vectors belong to the caller: Clear leaves them alone.
  EXPECT_TRUE(l_pcTwin->Remove());
  m_pcSystem->Clear();
  EXPECT_EQ(0u, m_pcSystem->Size());
  // Still answers after it left the system, with the empty name it would have without listed
  // nodes.
  EXPECT_EQ(wxString(), l_pcTwin->GetClassName());
  delete l_pcTwin;
}

TEST_F(ColourizerTest, AcceptWhereVisitsEveryVector) {
  Vector(1, {});
  Vector(2, {});
  struct Counter : KR_DS_Visitor {
    int m_nSeen = 0;
    // The comma operator counts first and then returns false. Both vectors are still visited and
    // AcceptWhere still returns true, so this false neither ends the walk nor becomes its result.
    bool Visit(KR_DS_NodeVector*) override { return ++m_nSeen, false; }
  } l_cCounter;
  // The condition text selects nothing here: both vectors are visited whatever it says.
  EXPECT_TRUE(m_pcSystem->AcceptWhere(wxT("whatever"), &l_cCounter));
  EXPECT_EQ(2, l_cCounter.m_nSeen);
  EXPECT_FALSE(m_pcSystem->AcceptAll(nullptr));
}

}  // namespace
}  // namespace ds_test
