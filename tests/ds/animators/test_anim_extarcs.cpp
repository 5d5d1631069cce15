// The extended place animator reading real arcs of an extended net: their classes, their
// current weights and the place's "Fixed" flag decide concession and the marking left behind.
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <utility>
#include <vector>

#include "DialogAnswers.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/animators/KR_DS_ExtPTPlaceAnimator.h"
#include "kr_ds/animators/KR_DS_ExtPTTransAnimator.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/netclasses/KR_DS_ExtPT.h"

namespace {

// One row holds the net to build and the answers expected from it. The value in after is compared
// only where granted is true; refused rows repeat the marking there.
struct ExtArcCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> arcs;  // class, weight text
  long marking;
  bool fixed;
  bool granted;
  long after;
};

class AnimExtArcs : public ::testing::Test {
 protected:
  void SetUp() override {
    korvel_test::TakeShownDialogs();
    m_pcGraph = std::make_unique<KR_DS_Graph>(&m_cNetclass);
  }

  // A fresh place and transition joined by the case's arcs, all from the place.
  std::list<KR_DS_Edge*> Build(const ExtArcCase& p_rcCase, KR_DS_Node*& p_rpcPlace,
                               KR_DS_Node*& p_rpcTransition) {
    // Nodes are only ever added: the graph lives for the whole test, so earlier rows' places stay
    // in it. A row is kept apart by its own node pointers and arc list.
    p_rpcPlace = m_pcGraph->GetNodeclass(wxT("Place"))->NewElement(1);
    p_rpcTransition = m_pcGraph->GetNodeclass(wxT("Transition"))->NewElement(1);
    EXPECT_TRUE(p_rpcPlace->GetAttribute(wxT("Marking"))
                    ->SetValueString(wxString::Format(wxT("%ld"), p_rcCase.marking), true));
    EXPECT_TRUE(p_rpcPlace->GetAttribute(wxT("Fixed"))
                    ->SetValueString(p_rcCase.fixed ? wxT("1") : wxT("0"), true));
    std::list<KR_DS_Edge*> l_lArcs;
    for (const auto& l_rcArc : p_rcCase.arcs) {
      KR_DS_Edgeclass* l_pcClass = m_pcGraph->GetEdgeclass(wxString::FromUTF8(l_rcArc.first));
      EXPECT_NE(nullptr, l_pcClass);
      // ASSERT macros need a void function, so an unknown class is noted as a failure and skipped
      // here; the shorter list then stops the test at the size check.
      if (!l_pcClass) continue;
      KR_DS_Edge* l_pcArc = l_pcClass->NewElement(1, nullptr, nullptr);
      EXPECT_NE(nullptr, l_pcArc->SetNodes(p_rpcPlace, p_rpcTransition));
      // An arc class without this attribute is passed over, and the row's weight text goes unused.
      if (KR_DS_Attribute* l_pcWeight = l_pcArc->GetAttribute(wxT("Multiplicity"))) {
        EXPECT_TRUE(l_pcWeight->SetValueString(wxString::FromUTF8(l_rcArc.second), true));
      }
      l_lArcs.push_back(l_pcArc);
    }
    return l_lArcs;
  }

  // Declared before the graph, so destroyed after it: the graph was built with this object's
  // address.
  KR_DS_ExtPT m_cNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
};

TEST_F(AnimExtArcs, ConcessionAndMarkingFromTheNetsArcs) {
  // Two ordinary arcs add up: 1 + 2 = 3 is more than 2, so that row is refused though either arc
  // alone would fit. A read arc only tests: with 2 tokens, read 2 and edge 1 are granted and 2 - 1
  // = 1 remains. Inhibitor 3 with equal 1 is refused at marking 1, although 1 is below 3 and
  // equals 1, so the pair is not judged arc by arc.
  const ExtArcCase l_cCases[] = {
      {"edge 2 at 3", {{"Edge", "2"}}, 3, false, true, 1},
      {"edges 1 and 2 at 2", {{"Edge", "1"}, {"Edge", "2"}}, 2, false, false, 2},
      {"read 2 with edge 1", {{"Read Edge", "2"}, {"Edge", "1"}}, 2, false, true, 1},
      {"inhibitor 3 at 2", {{"Inhibitor Edge", "3"}}, 2, false, true, 2},
      {"inhibitor 3 at 3", {{"Inhibitor Edge", "3"}}, 3, false, false, 3},
      {"equal 2 at 2", {{"Equal Edge", "2"}}, 2, false, true, 2},
      {"equal 2 at 1", {{"Equal Edge", "2"}}, 1, false, false, 1},
      {"reset at 7", {{"Reset Edge", ""}}, 7, false, true, 0},
      {"inhibitor with equal", {{"Inhibitor Edge", "3"}, {"Equal Edge", "1"}}, 1, false, false, 1},
      {"fixed place keeps its tokens", {{"Edge", "2"}}, 5, true, true, 5},
      {"fixed place empties not", {{"Reset Edge", ""}}, 5, true, true, 5},
  };
  for (const ExtArcCase& l_rcCase : l_cCases) {
    SCOPED_TRACE(l_rcCase.name);
    KR_DS_Node* l_pcPlace = nullptr;
    KR_DS_Node* l_pcTransition = nullptr;
    const std::list<KR_DS_Edge*> l_lArcs = Build(l_rcCase, l_pcPlace, l_pcTransition);
    ASSERT_EQ(l_rcCase.arcs.size(), l_lArcs.size());
    KR_DS_ExtPTPlaceAnimator l_cPlace(wxT("Marking"), nullptr, l_pcPlace);
    KR_DS_ExtPTTransAnimator l_cTransition(nullptr, l_pcTransition);
    EXPECT_EQ(l_rcCase.fixed, l_cPlace.IsFixed());
    EXPECT_EQ(l_rcCase.granted, l_cPlace.TestMarking(l_lArcs, l_rcCase.marking));
    // The marking left behind is asked for only after concession.
    if (l_rcCase.granted) {
      EXPECT_EQ(l_rcCase.after,
                l_cPlace.DecrementedMarking(l_lArcs, l_rcCase.marking, &l_cTransition));
    }
  }
}

}  // namespace
