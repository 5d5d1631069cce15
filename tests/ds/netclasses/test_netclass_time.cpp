/*
 * Checks what the time net class reports about itself, that a graph made on it has a single edge
 * class, and how the two time tables of a fresh transition start out. Each test builds the net
 * class first and hands its address to the graph, so the class is destroyed after the graph that
 * uses it.
 */
#include <gtest/gtest.h>

#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_TimePT.h"
#include "kr_gr/attributes/KR_GR_LabelAttribute.h"

TEST(TimeNetClass, NamesExtensionFilterAndPlainArcsOnly) {
  KR_DS_TimePT l_cNetclass;
  KR_DS_Graph l_cGraph(&l_cNetclass);
  EXPECT_EQ(KR_DS_TIMEPN_CLASS, l_cNetclass.GetName());
  EXPECT_EQ(wxT("tpn"), l_cNetclass.GetExtension());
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
    int m_nListType;
  } l_aCases[] = {{"Duration", "<0>", 3}, {"Interval", "[?,?]", 5}};
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchAttribute);
    // An attribute of another kind gives null here, and the assertion below then ends the test
    // before the list is used.
    auto* l_pcList = dynamic_cast<KR_DS_ColListAttribute*>(
        l_pcT->GetAttribute(wxString::FromUTF8(l_rCase.m_pchAttribute)));
    ASSERT_NE(nullptr, l_pcList);
    EXPECT_EQ(l_rCase.m_nListType, l_pcList->GetColListType());
    EXPECT_EQ(1u, l_pcList->GetRowCount());
    EXPECT_EQ(0u, l_pcList->GetActiveList());
    // Only the first graphic of the list is checked; it must be the label that is shown.
    auto* l_pcLabel = dynamic_cast<KR_GR_LabelAttribute*>(l_pcList->GetGraphics()->front());
    ASSERT_NE(nullptr, l_pcLabel);
    EXPECT_TRUE(l_pcLabel->GetShow());
    EXPECT_EQ(wxString::FromUTF8(l_rCase.m_pchLabel), l_pcLabel->FormatText());
  }
}
