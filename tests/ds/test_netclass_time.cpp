/*
 * Checks the time net class against the place/transition class it builds on. The first test makes
 * a graph of each and compares their differences with a written inventory, in which only the
 * transition is spelled out. The second makes one transition and follows its two list attributes
 * from the stored rows to the text of their labels.
 */
#include <gtest/gtest.h>

#include "InventoryChanges.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_TimePT.h"
#include "kr_gr/attributes/KR_GR_LabelAttribute.h"

using namespace ds_test;

namespace {

// Written from the time net's class table; the rest is the place/transition net's.
const char* const g_sTimeChanges = R"INV(graph "Time Petri Net"
node "Place" unchanged
node "Transition" display "Transition" abbr "T" shortcut "T" lists 100
  graphic widget KR_WDG_DialogGraphic (Graphic)
  shape KR_GR_Rectangle 20x20
  animator KR_DS_TransAnimator type 2
  "Name" KR_DS_NameAttribute "" global widget KR_WDG_DialogText (General, 1)
    graphic KR_GR_TextAttribute "%" at 25,20 shown
  "ID" KR_DS_IdAttribute unassigned global widget KR_WDG_DialogShowOnly (General)
    graphic KR_GR_NumberAttribute "_t%_" at 25,20 hidden
  "Logic" KR_DS_LogicAttribute "0" widget KR_WDG_DialogBool (General)
  "Comment" KR_DS_TextAttribute "" global widget KR_WDG_DialogMultiline (General)
    graphic KR_GR_TextAttribute "%" at 40,0 shown
  "Duration" KR_DS_ColListAttribute [Duration List|Duration; Main|0] global widget KR_WDG_DialogColList (Duration)
    graphic KR_GR_ColListAttribute "<%>" at 0,20 shown
  "Interval" KR_DS_ColListAttribute [Interval List|EFT|LFT; Main|?|?] global widget KR_WDG_DialogColList (Interval)
    graphic KR_GR_ColListAttribute "[%]" at 0,32 shown
node "Coarse Place" unchanged
node "Coarse Transition" unchanged
edge "Edge" unchanged
metadata "General" unchanged
metadata "Comment" unchanged
metadata "Image" unchanged
metadata "Constant Class" unchanged
metadata "Function Class" unchanged
animation KR_DS_PedAnimation refresh 50 duration 2000 stepping 2
)INV";

}  // namespace

// The net classes are declared before the graphs that point to them, so they are destroyed after
// them.
TEST(TimeNetClass, NewGraphHoldsTheClassInventory) {
  KR_DS_TimePT l_cNetclass;
  KR_DS_SimplePed l_cBase;
  KR_DS_Graph l_cGraph(&l_cNetclass);
  KR_DS_Graph l_cBaseGraph(&l_cBase);
  // The time net's graph comes first and the base second; whatever equals the base shows as
  // "unchanged". The comparison is of the whole text, so order and spacing count.
  EXPECT_EQ(g_sTimeChanges, InventoryChanges(&l_cGraph, &l_cBaseGraph));
  EXPECT_EQ(KR_DS_TIMEPN_CLASS, l_cNetclass.GetName());
  EXPECT_EQ(wxT("tpn"), l_cNetclass.GetExtension());
  // The filter takes two extensions, while GetExtension names just tpn.
  EXPECT_EQ(wxT("*.tpn;*.krtpt"), l_cNetclass.GetFilter());
  // No read, inhibitor, reset or equal arcs.
  EXPECT_EQ(1u, l_cGraph.GetEdgeclasses()->size());
}

TEST(TimeNetClass, TransitionsStartWithTheMainSetsActiveAndLabelled) {
  KR_DS_TimePT l_cNetclass;
  KR_DS_Graph l_cGraph(&l_cNetclass);
  KR_DS_Node* l_pcT = l_cGraph.GetNodeclass(wxT("Transition"))->NewElement(1);
  ASSERT_NE(nullptr, l_pcT);
  struct Case {
    const char* m_pchAttribute;
    const char* m_pchLabel;
    // Differs with the columns: the Duration list has one value column, the Interval list two (EFT
    // and LFT).
    int m_nListType;
  } l_aCases[] = {{"Duration", "<0>", 3}, {"Interval", "[?,?]", 5}};
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchAttribute);
    auto* l_pcList = dynamic_cast<KR_DS_ColListAttribute*>(
        l_pcT->GetAttribute(wxString::FromUTF8(l_rCase.m_pchAttribute)));
    ASSERT_NE(nullptr, l_pcList);
    EXPECT_EQ(l_rCase.m_nListType, l_pcList->GetColListType());
    EXPECT_EQ(1u, l_pcList->GetRowCount());
    // Row 0 is Main, the only row a new transition has.
    EXPECT_EQ(0u, l_pcList->GetActiveList());
    auto* l_pcLabel = dynamic_cast<KR_GR_LabelAttribute*>(l_pcList->GetGraphics()->front());
    ASSERT_NE(nullptr, l_pcLabel);
    EXPECT_TRUE(l_pcLabel->GetShow());
    // The label puts the active row's value cells in place of the "%" of its pattern, joined by
    // commas: "<%>" with 0 gives <0>, and "[%]" with two question marks gives [?,?].
    EXPECT_EQ(wxString::FromUTF8(l_rCase.m_pchLabel), l_pcLabel->FormatText());
  }
}
