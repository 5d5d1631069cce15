// The layout check over real attribute labels, and the attribute graphic base: offsets,
// double clicks and flattening.
#include <gtest/gtest.h>

#include <memory>

#include "../../ds/DsFixtures.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_gr/attributes/KR_GR_TextAttribute.h"
#include "LogCapture.h"

namespace {

// Checks how a parent graphic keeps its labels' positions and offsets in agreement. The parent
// stands at (100, 100), so a label's offset is consistent when it equals its position minus 100.
// Label builds children with any pair of values, agreeing or not, and the tests then run
// CheckIntegrity or UpdateChildrenOffsets on the parent.
class LayoutCheckTest : public ds_test::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    m_pcParent = NewPlace(wxT("p"))->GetGraphics()->front();
    // Only the labels made here hang under the parent.
    KR_GraphicList l_lChildren = *m_pcParent->GetGraphicChildren();
    // The loop runs over a copy, because removing a child changes the parent's own list.
    for (KR_Graphic* l_pcChild : l_lChildren) m_pcParent->RemoveGraphicChildren(l_pcChild);
    m_pcParent->SetPosXY(100, 100);
    // The largest child distance is one static value for all graphics. It is saved here and put
    // back in TearDown, so that the cases that lower it to 20 do not affect later tests.
    m_nSavedMax = KR_Graphic::GetMaxChildDistance();
  }
  void TearDown() override {
    m_vLabels.clear();
    KR_Graphic::SetMaxChildDistance(m_nSavedMax);
    NetTest::TearDown();
  }
  // A label under the parent at the given place with the given offsets.
  KR_GR_TextAttribute* Label(double p_nX, double p_nY, double p_nOffsetX, double p_nOffsetY) {
    m_vLabels.push_back(std::make_unique<KR_GR_TextAttribute>(&m_cAttr, wxT("%"), 20, 10));
    KR_GR_TextAttribute* l_pcLabel = m_vLabels.back().get();
    // The position comes first, since offsets are only kept once a label has been placed. Setting
    // an offset does not move the label, which is how a pair that disagrees can be built.
    l_pcLabel->SetPosXY(p_nX, p_nY);
    l_pcLabel->SetOffsetX(p_nOffsetX);
    l_pcLabel->SetOffsetY(p_nOffsetY);
    EXPECT_TRUE(m_pcParent->AddGraphicChildren(l_pcLabel));
    return l_pcLabel;
  }

  KR_DS_TextAttribute m_cAttr{wxT("Name"), wxT("p")};
  KR_Graphic* m_pcParent = nullptr;
  std::vector<std::unique_ptr<KR_GR_TextAttribute>> m_vLabels;
  double m_nSavedMax = 500;
};

TEST_F(LayoutCheckTest, RepairTable) {
  // The parent's x is 100. At x 132 the real offset is 32, and 2.0 away from the stored 30 is
  // tolerated; at 132.5 the difference of 2.5 makes the offset 32.5. At 700 the label is 600 away,
  // over the limit of 500, so it returns to 100 + 30 = 130. If the stored offset is over the limit
  // too, as with 800, the label goes to 120 with offset 20 and is selected.
  struct Case {
    const char* name;
    double maxDistance;
    double x, offsetX;
    double wantX, wantOffsetX;
    bool selected;
  } l_aCases[] = {
      {"off by exactly 2.0 is consistent", 500, 132, 30, 132, 30, false},
      {"off by 2.5: offset repaired", 500, 132.5, 30, 132.5, 32.5, false},
      {"offset repaired to 300", 500, 400, 30, 400, 300, false},
      {"600 away: child moved to 130", 500, 700, 30, 130, 30, false},
      {"consistent but quite away", 500, 900, 800, 120, 20, true},
      {"left of the parent and consistent", 500, 50, -50, 50, -50, false},
      {"reposition mode: 30 becomes 20", 20, 130, 30, 120, 20, true},
      {"reposition mode: -30 becomes -20", 20, 70, -30, 80, -20, true},
      {"reposition mode: exactly 20 stays", 20, 120, 20, 120, 20, false},
      {"negative but consistent: moved back", 500, -10, -110, 120, 20, true},
  };
  for (const Case& l_case : l_aCases) {
    SCOPED_TRACE(l_case.name);
    // With the limit at 20, the label is pulled in to that distance on its own side of the parent:
    // offset 30 ends at 120, offset -30 at 80.
    KR_Graphic::SetMaxChildDistance(l_case.maxDistance);
    KR_GR_TextAttribute* l_pcLabel = Label(l_case.x, 100, l_case.offsetX, 0);
    EXPECT_TRUE(m_pcParent->CheckIntegrity());
    EXPECT_DOUBLE_EQ(l_pcLabel->GetPosX(), l_case.wantX);
    EXPECT_DOUBLE_EQ(l_pcLabel->GetOffsetX(), l_case.wantOffsetX);
    EXPECT_EQ(l_pcLabel->GetPrimitive()->Selected(), l_case.selected);
    EXPECT_DOUBLE_EQ(l_pcLabel->GetPosY(), 100);
    // The label leaves the parent before it is destroyed, and the next case starts with no
    // children.
    m_pcParent->RemoveGraphicChildren(l_pcLabel);
    m_vLabels.clear();
  }
}

// A negative position of the parent itself is handled before its children. The first check turns
// -40 into 40, returns false and stops; the second finds the parent in order, repairs the label
// and returns true.
TEST_F(LayoutCheckTest, NegativeTopLevelIsMirroredFirst) {
  KR_GR_TextAttribute* l_pcLabel = Label(900, 100, 0, 0);
  m_pcParent->SetPosXY(-40, 30);
  const bool l_bVerbose = wxLog::GetVerbose();
  // Verbose logging is switched on so that the message looked for below is captured. The switch is
  // global, so its old value is put back at the end.
  wxLog::SetVerbose(true);
  korvel_test::LogCapture l_cLog;
  EXPECT_FALSE(m_pcParent->CheckIntegrity());
  EXPECT_DOUBLE_EQ(m_pcParent->GetPosX(), 40);
  EXPECT_DOUBLE_EQ(m_pcParent->GetPosY(), 30);
  // The children wait for the next check.
  EXPECT_DOUBLE_EQ(l_pcLabel->GetPosX(), 900);
  EXPECT_TRUE(m_pcParent->CheckIntegrity());
  EXPECT_DOUBLE_EQ(m_pcParent->GetPosX(), 40);
  // 860 away: the offset holds and the label comes back to it.
  EXPECT_DOUBLE_EQ(l_pcLabel->GetPosX(), 40);
  EXPECT_DOUBLE_EQ(l_pcLabel->GetOffsetX(), 0);
  // On the y axis the label is 100 - 30 = 70 away, within the limit of 500, so here the offset is
  // repaired and the position kept.
  EXPECT_DOUBLE_EQ(l_pcLabel->GetOffsetY(), 70);
  EXPECT_TRUE(l_cLog.Contains(
      "attempt to assign a negative x position (-40.000000) set x to 40.000000"));
  wxLog::SetVerbose(l_bVerbose);
}

// Neither value can repair the other: the positions are negative and the offsets of 600 exceed the
// limit of 500. The first label goes 20 right of and 20 below the parent, to (120, 120), and the
// next one 20 further down, so that they do not cover each other.
TEST_F(LayoutCheckTest, UnrepairableChildrenAreStacked) {
  KR_GR_TextAttribute* l_pcFirst = Label(-50, -50, 600, 600);
  KR_GR_TextAttribute* l_pcSecond = Label(-50, -50, 600, 600);
  EXPECT_TRUE(m_pcParent->CheckIntegrity());
  EXPECT_DOUBLE_EQ(l_pcFirst->GetPosX(), 120);
  EXPECT_DOUBLE_EQ(l_pcFirst->GetPosY(), 120);
  EXPECT_DOUBLE_EQ(l_pcSecond->GetPosX(), 120);
  EXPECT_DOUBLE_EQ(l_pcSecond->GetPosY(), 140);
  EXPECT_DOUBLE_EQ(l_pcSecond->GetOffsetY(), 40);
}

TEST_F(LayoutCheckTest, OffsetsFollowAMovedParent) {
  KR_GR_TextAttribute* l_pcLabel = Label(130, 110, 30, 10);
  EXPECT_TRUE(m_pcParent->UpdateChildrenOffsets());
  // Only the parent's shape is moved, so the label stays at 130 and its offset becomes 130 - 110 =
  // 20. UpdateChildrenOffsets returns false when it had to change an offset and true when all of
  // them already agreed.
  m_pcParent->GetPrimitive()->SetX(110);
  EXPECT_FALSE(m_pcParent->UpdateChildrenOffsets());
  EXPECT_DOUBLE_EQ(l_pcLabel->GetOffsetX(), 20);
  EXPECT_DOUBLE_EQ(l_pcLabel->GetOffsetY(), 10);
  EXPECT_TRUE(m_pcParent->UpdateChildrenOffsets());
}

TEST_F(LayoutCheckTest, OffsetsWaitForPlacement) {
  KR_GR_TextAttribute l_cLabel(&m_cAttr, wxT("%"), 20, 10);
  // A label that was never placed reports offsets of 0. Once placed it takes the offset it is
  // given, and its position stays as it is.
  EXPECT_DOUBLE_EQ(l_cLabel.GetOffsetX(), 0);
  EXPECT_DOUBLE_EQ(l_cLabel.GetOffsetY(), 0);
  l_cLabel.SetPosXY(50, 60);
  EXPECT_TRUE(l_cLabel.SetOffsetX(25));
  EXPECT_DOUBLE_EQ(l_cLabel.GetPosX(), 50);
  EXPECT_DOUBLE_EQ(l_cLabel.GetOffsetX(), 25);
}

TEST_F(LayoutCheckTest, DoubleClickSelectsTheElement) {
  KR_GR_TextAttribute* l_pcLabel = Label(120, 100, 20, 0);
  EXPECT_FALSE(m_pcParent->GetPrimitive()->Selected());
  // The click lands on the label, but it is the parent's shape that becomes selected.
  EXPECT_TRUE(l_pcLabel->OnDoubleClick(0));
  EXPECT_TRUE(m_pcParent->GetPrimitive()->Selected());
  // A label without a parent answers true all the same.
  KR_GR_TextAttribute l_cLoose(&m_cAttr, wxT("%"), 20, 10);
  EXPECT_TRUE(l_cLoose.OnDoubleClick(0));
}

TEST_F(LayoutCheckTest, LabelsOfBorderCopiesStayWhenFlattened) {
  KR_GR_TextAttribute* l_pcLabel = Label(120, 100, 20, 0);
  // The label is put into net 2, and flattening is asked to move net 2 into net 1. While the
  // parent is in the coarse border state the label keeps its number; in the normal state it gets
  // 1. Both calls return true, so the return value does not tell whether the number changed.
  l_pcLabel->SetNetnumber(2, l_pcLabel->GetNetnumber());
  m_pcParent->SetGraphicState(KR_STATE_COARSEBORDERDOWN);
  KR_GraphicList l_lGraphics;
  EXPECT_TRUE(l_pcLabel->OnFlatten(1, 2, &l_lGraphics));
  EXPECT_EQ(l_pcLabel->GetNetnumber(), 2u);
  m_pcParent->SetGraphicState(KR_STATE_NORMAL);
  EXPECT_TRUE(l_pcLabel->OnFlatten(1, 2, &l_lGraphics));
  EXPECT_EQ(l_pcLabel->GetNetnumber(), 1u);
}

TEST_F(LayoutCheckTest, SizeFollowsTheShape) {
  KR_GR_TextAttribute l_cLabel(&m_cAttr, wxT("%"), 20, 10);
  // Both sizes differ from the 20 by 10 given at construction, and the label needs neither a
  // parent nor a canvas to take them.
  EXPECT_TRUE(l_cLabel.SetWidth(44));
  EXPECT_TRUE(l_cLabel.SetHeight(13));
  EXPECT_DOUBLE_EQ(l_cLabel.GetWidth(), 44);
  EXPECT_DOUBLE_EQ(l_cLabel.GetHeight(), 13);
}

}  // namespace
