/*
 * Each case gets its own new place and transition, joined by the edges it lists, and the net class
 * is then asked whether one further edge may be drawn between them. The edge in question is not
 * created here; only the answer and the dialogs it raises are compared with the case. Nothing here
 * removes the nodes and edges of earlier cases, so cases are kept apart by using fresh nodes.
 */
#include "EdgeRuleCases.h"

#include <gtest/gtest.h>

#include "DialogAnswers.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"

namespace ds_test {

void CheckEdgeRules(KR_DS_Graph* p_pcGraph, const std::vector<EdgeRuleCase>& p_vCases,
                    const char* p_pchPlaceClass, const char* p_pchTransitionClass) {
  KR_DS_Netclass* l_pcNetclass = p_pcGraph->GetNetclass();
  for (const EdgeRuleCase& l_rCase : p_vCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    KR_DS_Nodeclass* l_pcPlaces = p_pcGraph->GetNodeclass(wxString::FromUTF8(
        l_rCase.m_pchPlaceClass ? l_rCase.m_pchPlaceClass : p_pchPlaceClass));
    KR_DS_Nodeclass* l_pcTransitions = p_pcGraph->GetNodeclass(wxString::FromUTF8(
        l_rCase.m_pchTransitionClass ? l_rCase.m_pchTransitionClass : p_pchTransitionClass));
    // A failed assertion leaves this function, so the cases after it do not run.
    ASSERT_TRUE(l_pcPlaces && l_pcTransitions);
    KR_DS_Node* l_pcP = l_pcPlaces->NewElement(1);
    KR_DS_Node* l_pcT = l_pcTransitions->NewElement(1);
    ASSERT_TRUE(l_pcP && l_pcT);
    for (const EdgeRuleEdge& l_rEdge : l_rCase.m_vExisting) {
      KR_DS_Edgeclass* l_pcClass = p_pcGraph->GetEdgeclass(wxString::FromUTF8(l_rEdge.m_pchClass));
      ASSERT_NE(nullptr, l_pcClass);
      KR_DS_Edge* l_pcEdge = l_pcClass->NewElement(1, nullptr, nullptr);
      ASSERT_NE(nullptr, l_pcEdge);
      ASSERT_NE(nullptr, l_rEdge.m_bPlaceToTransition ? l_pcEdge->SetNodes(l_pcP, l_pcT)
                                                      : l_pcEdge->SetNodes(l_pcT, l_pcP));
      l_pcEdge->SetDelete(l_rEdge.m_bDeleted);
    }
    // Drops dialogs left from earlier or raised while drawing, so that the count below covers the
    // question alone.
    korvel_test::TakeShownDialogs();
    KR_DS_Edgeclass* l_pcClass =
        p_pcGraph->GetEdgeclass(wxString::FromUTF8(l_rCase.m_cNew.m_pchClass));
    ASSERT_NE(nullptr, l_pcClass);
    const bool l_bAccepted = l_rCase.m_cNew.m_bPlaceToTransition
                                 ? l_pcNetclass->EdgeRequirement(l_pcClass, l_pcP, l_pcT)
                                 : l_pcNetclass->EdgeRequirement(l_pcClass, l_pcT, l_pcP);
    EXPECT_EQ(l_rCase.m_bAccepted, l_bAccepted);
    auto l_vShown = korvel_test::TakeShownDialogs();
    // The message is dereferenced, so a case needs "" and not null when it expects no dialog.
    if (*l_rCase.m_pchMessage) {
      ASSERT_EQ(1u, l_vShown.size());
      EXPECT_EQ("Error", l_vShown[0].title);
      EXPECT_EQ(l_rCase.m_pchMessage, l_vShown[0].message);
    } else {
      EXPECT_TRUE(l_vShown.empty());
    }
  }
}

}  // namespace ds_test
