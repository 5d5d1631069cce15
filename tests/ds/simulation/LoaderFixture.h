// A net of one net class for the loader tests: nodes by class and name, attribute texts, table
// cells of the active row and arcs with a weight.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "DialogAnswers.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"

namespace ds_test {

template <class NETCLASS>
class LoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    korvel_test::TakeShownDialogs();
    m_pcGraph = std::make_unique<KR_DS_Graph>(&m_cNetclass);
  }
  KR_DS_Node* New(const wxString& p_sClass, const wxString& p_sName) {
    KR_DS_Node* l_pcNode = m_pcGraph->GetNodeclass(p_sClass)->NewElement(1);
    l_pcNode->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
    return l_pcNode;
  }
  // A refused value fails the test, but the assertion returns from this helper only, so the
  // calling test runs on.
  void Set(KR_DS_Node* p_pcNode, const wxString& p_sAttribute, const wxString& p_sValue) {
    ASSERT_TRUE(p_pcNode->GetAttribute(p_sAttribute)->SetValueString(p_sValue, true)) << p_sAttribute;
  }
  // Writes to whichever row is active at the time of the call; to fill another row, make it active
  // first.
  void SetCell(KR_DS_Node* p_pcNode, const wxString& p_sList, unsigned p_nColumn, const wxString& p_sValue) {
    auto* l_pcList = dynamic_cast<KR_DS_ColListAttribute*>(p_pcNode->GetAttribute(p_sList));
    ASSERT_NE(nullptr, l_pcList) << p_sList;
    l_pcList->SetCell(l_pcList->GetActiveList(), p_nColumn, p_sValue);
  }
  // The edge is made without ends and attached by SetNodes, where a null result fails the test.
  // The weight is written only if the edge has a Multiplicity attribute, so for a class without
  // one the text passed in has no effect.
  void Connect(const wxString& p_sClass, KR_DS_Node* p_pcSource, KR_DS_Node* p_pcTarget, const wxString& p_sWeight) {
    KR_DS_Edge* l_pcEdge = m_pcGraph->GetEdgeclass(p_sClass)->NewElement(1, nullptr, nullptr);
    ASSERT_NE(nullptr, l_pcEdge->SetNodes(p_pcSource, p_pcTarget));
    if (KR_DS_Attribute* l_pcWeight = l_pcEdge->GetAttribute(wxT("Multiplicity")))
      l_pcWeight->SetValueString(p_sWeight, false);
  }

  // Must stay declared before the graph: members are destroyed in reverse order, so the graph goes
  // while its net class still exists.
  NETCLASS m_cNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
};

}  // namespace ds_test
