/*
 * Checks how a net element keeps its list of graphics, each of them in a numbered subnet: adding,
 * finding, removing, renumbering and collecting them. The tests build elements through the NetTest
 * fixture and start from the single graphic a new element already has in net 1. Calls qualified
 * with KR_Data:: run that base version directly, past an override in the node class. Deletion
 * marks and the global simulation mode are set back before a test ends.
 */
#include <gtest/gtest.h>

#include "DsFixtures.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"

using namespace ds_test;

namespace {
class DataBase : public NetTest {};
}  // namespace

TEST_F(DataBase, RemoveGraphicAnswersWhetherGraphicsRemain) {
  KR_DS_Node* l_pcNode = NewPlace(wxT("p"));
  KR_Graphic* l_pcFirst = l_pcNode->GetGraphics()->front();
  KR_Graphic* l_pcSecond = l_pcNode->NewGraphicInSubnet(1);
  KR_Graphic* l_pcThird = l_pcNode->NewGraphicInSubnet(2);
  // The cast names the overload that takes a list. A null list is an error and leaves all three
  // graphics in place.
  EXPECT_EQ(l_pcNode->KR_Data::RemoveGraphic(static_cast<KR_GraphicList*>(nullptr), true),
            KR_DELETE_ERROR);
  EXPECT_EQ(l_pcNode->GetGraphics()->size(), 3u);

  // The result tells whether the element still has a graphic: three less one leaves two, and
  // removing those two leaves none. The passed list comes back empty both times, so read what is
  // needed from it before the call.
  KR_GraphicList l_lSome{l_pcThird};
  EXPECT_EQ(l_pcNode->KR_Data::RemoveGraphic(&l_lSome, true), KR_MORE_GRAPHICS);
  EXPECT_TRUE(l_lSome.empty());
  KR_GraphicList l_lAll{l_pcFirst, l_pcSecond};
  EXPECT_EQ(l_pcNode->KR_Data::RemoveGraphic(&l_lAll, true), KR_NO_MORE_GRAPHICS);
  EXPECT_TRUE(l_lAll.empty());
  EXPECT_TRUE(l_pcNode->GetGraphics()->empty());
  EXPECT_FALSE(l_pcNode->GetShow());  // nothing hidden, but nothing shown either
  // An element that has lost its last graphic gets no new one from either call, so callers must
  // expect null here.
  EXPECT_EQ(l_pcNode->NewGraphicInSubnet(3), nullptr);
  EXPECT_EQ(l_pcNode->AddGraphicInSubnet(3), nullptr);
}

TEST_F(DataBase, GraphicInSubnetSkipsQueuedGraphics) {
  KR_DS_Node* l_pcNode = NewPlace(wxT("p"));
  KR_Graphic* l_pcFirst = l_pcNode->GetGraphics()->front();
  KR_Graphic* l_pcOther = l_pcNode->NewGraphicInSubnet(2);
  KR_Graphic* l_pcLater = l_pcNode->NewGraphicInSubnet(1);
  EXPECT_EQ(l_pcNode->GetGraphicInSubnet(1), l_pcFirst);
  // Net 1 now holds two graphics. The search gives the earlier one until it is marked, then passes
  // on to the later one.
  l_pcFirst->SetDelete(true);
  EXPECT_EQ(l_pcNode->GetGraphicInSubnet(1), l_pcLater);
  EXPECT_EQ(l_pcNode->GetGraphicInSubnet(2), l_pcOther);
  // Net 2 already has a graphic, so this returns it, where NewGraphicInSubnet() would make a
  // second.
  EXPECT_EQ(l_pcNode->AddGraphicInSubnet(2), l_pcOther);
  EXPECT_EQ(l_pcNode->GetGraphicInSubnet(7), nullptr);
  EXPECT_TRUE(l_pcNode->HasUndeletedGraphics());
  l_pcFirst->SetDelete(false);
}

TEST_F(DataBase, NewGraphicInSubnetGivesTheAttributesGraphicsThere) {
  KR_DS_Node* l_pcNode = NewPlace(wxT("p"));
  KR_Graphic* l_pcNew = l_pcNode->NewGraphicInSubnet(4);
  ASSERT_NE(l_pcNew, nullptr);
  EXPECT_EQ(l_pcNew->GetNetnumber(), 4u);
  EXPECT_EQ(l_pcNew->GetParent(), l_pcNode);
  ASSERT_EQ(l_pcNew->GetGraphicChildren()->size(), 1u);
  KR_Graphic* l_pcLabel = l_pcNew->GetGraphicChildren()->front();
  // GetParent() leads to the data element a graphic stands for, here the attribute, and not to the
  // graphic that encloses it.
  EXPECT_EQ(l_pcLabel->GetParent(), l_pcNode->GetAttribute(wxT("Name")));
  EXPECT_EQ(l_pcLabel->GetNetnumber(), 4u);
}

TEST_F(DataBase, GraphicsInNetFollowTheTypeMask) {
  KR_DS_Node* l_pcNode = NewPlace(wxT("p"));
  KR_DS_Attribute* l_pcName = l_pcNode->GetAttribute(wxT("Name"));
  KR_GraphicList l_lGraphics;
  // True means that the call worked, not that it found something: a mask without the matching type
  // bit leaves the list empty.
  EXPECT_TRUE(l_pcName->GetGraphicsInNet(&l_lGraphics, 1, KR_ELEMENT_NODE | KR_ELEMENT_EDGE));
  EXPECT_TRUE(l_lGraphics.empty());
  EXPECT_TRUE(l_pcNode->GetGraphicsInNet(&l_lGraphics, 1, KR_ELEMENT_EDGE));
  EXPECT_TRUE(l_lGraphics.empty());
  EXPECT_TRUE(l_pcNode->GetGraphicsInNet(&l_lGraphics, 1, KR_ELEMENT_NODE | KR_ELEMENT_ATTRIBUTE));
  EXPECT_EQ(l_lGraphics.size(), 2u);  // the name label and the node
  EXPECT_FALSE(l_pcNode->GetGraphicsInNet(nullptr, 1, KR_ELEMENT_NODE));
}

TEST_F(DataBase, MergeDataNeedsTheSameElementType) {
  KR_DS_Node* l_pcA = NewPlace(wxT("a"));
  KR_DS_Node* l_pcB = NewNode(wxT("Transition"), wxT("b"));
  KR_DS_Edge* l_pcEdge = Connect(l_pcA, l_pcB);
  ASSERT_NE(l_pcEdge, nullptr);
  EXPECT_FALSE(l_pcA->KR_Data::MergeData(l_pcEdge));
  EXPECT_EQ(l_pcA->GetGraphics()->size(), 1u);
  EXPECT_EQ(l_pcEdge->GetGraphics()->size(), 1u);
  // Nothing to merge counts as success, unlike an element of another type.
  EXPECT_TRUE(l_pcA->KR_Data::MergeData(nullptr));
}

TEST_F(DataBase, DoubleClickOpensNoDialogInSimulationMode) {
  KR_DS_Node* l_pcNode = NewPlace(wxT("p"));
  KR_Graphic* l_pcGraphic = l_pcNode->GetGraphics()->front();
  EXPECT_FALSE(l_pcNode->OnDoubleClick(l_pcGraphic, 0));
  KR_Core::Instance()->SetSimulationMode(true);
  EXPECT_TRUE(l_pcNode->OnDoubleClick(l_pcGraphic, 0));
  // The core is one shared instance, so the mode would otherwise carry over into later tests.
  KR_Core::Instance()->SetSimulationMode(false);
}

TEST_F(DataBase, FlattenOfACoarseNodeOutsideTheSubnetMovesNothing) {
  KR_DS_Node* l_pcCoarse = NewNode(wxT("Coarse Place"), wxT("K"));
  l_pcCoarse->NewGraphicInSubnet(1);
  ASSERT_EQ(l_pcCoarse->GetGraphics()->size(), 2u);
  KR_GraphicList l_lMoved;
  EXPECT_TRUE(l_pcCoarse->KR_Data::OnFlatten(1, 2, &l_lMoved));
  EXPECT_TRUE(l_lMoved.empty());
  EXPECT_EQ(l_pcCoarse->GetNetnumber(), 1u);
}

TEST_F(DataBase, NetNumberChangeIsRefusedByAQueuedGraphicOnlyForItself) {
  KR_DS_Node* l_pcNode = NewPlace(wxT("p"));
  KR_Graphic* l_pcGraphic = l_pcNode->GetGraphics()->front();
  l_pcGraphic->SetDelete(true);
  // The new number comes first. The node goes to 3 and the call succeeds, though the marked
  // graphic stays in net 1.
  EXPECT_TRUE(l_pcNode->SetNetnumber(3, 1));
  EXPECT_EQ(l_pcNode->GetNetnumber(), 3u);
  EXPECT_EQ(l_pcGraphic->GetNetnumber(), 1u);
  l_pcGraphic->SetDelete(false);
}
