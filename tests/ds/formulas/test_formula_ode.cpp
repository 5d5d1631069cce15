// The place equations of continuous and hybrid nets: terms of filling and emptying arcs,
// conditions of read, equal and inhibitor arcs as factors, and the failures of Initialize.
#include <gtest/gtest.h>

#include "kr_core/kr_defines.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/formulas/KR_DS_PlaceODE.h"
#include "../test_formula_nets.h"

namespace {

// Continuous places A, B, C; continuous transitions T1 (rate k1) and T2 (rate
// MassAction(k2)): T1 moves A to B, T2 empties B twice over and is inhibited by C at 3.
class PlaceOdeTest : public formula_test::HybridNetTest {
 protected:
  void SetUp() override {
    HybridNetTest::SetUp();
    Constant(wxT("k1"), wxT("1"));
    Constant(wxT("k2"), wxT("2"));
    A = New(KR_DS_CONTINUOUS_PLACE, wxT("A"));
    B = New(KR_DS_CONTINUOUS_PLACE, wxT("B"));
    C = New(KR_DS_CONTINUOUS_PLACE, wxT("C"));
    T1 = New(KR_DS_CONTINUOUS_TRANS, wxT("T1"));
    T2 = New(KR_DS_CONTINUOUS_TRANS, wxT("T2"));
    SetRate(T1, wxT("k1"));
    SetRate(T2, wxT("MassAction(k2)"));
    Connect(KR_DS_EDGE, A, T1);
    Connect(KR_DS_EDGE, T1, B);
    Connect(KR_DS_EDGE, B, T2, wxT("2"));
    Connect(KR_DS_INHIBITOR_EDGE, C, T2, wxT("3"));
  }
  std::vector<wxString> Equations() {
    KR_DS_PlaceODE l_cBuilder(m_pcGraph.get());
    EXPECT_TRUE(l_cBuilder.Initialize()) << l_cBuilder.GetLastError().ToStdString();
    std::vector<wxString> l_asEquations;
    for (long p = 0; p < static_cast<long>(l_cBuilder.GetPlaceCount()); ++p)
      l_asEquations.push_back(l_cBuilder.ConstructODE(p));
    return l_asEquations;
  }
  KR_DS_Node *A, *B, *C, *T1, *T2;
};

TEST_F(PlaceOdeTest, WritesOneEquationPerContinuousPlace) {
  EXPECT_EQ((std::vector<wxString>{wxT("-(k1)"), wxT("(k1)-2*(k2*B^2)*Inhibit(3,C)"), wxT("0")}),
            Equations());
}

TEST_F(PlaceOdeTest, RenumberedIdsGiveTheSameEquations) {
  const std::vector<wxString> l_asBefore = Equations();
  T1->GetAttribute(wxT("ID"))->SetValueString(wxT("41"), false);
  T2->GetAttribute(wxT("ID"))->SetValueString(wxT("7"), false);
  A->GetAttribute(wxT("ID"))->SetValueString(wxT("30"), false);
  C->GetAttribute(wxT("ID"))->SetValueString(wxT("12"), false);
  EXPECT_EQ(wxT("41"), T1->GetAttribute(wxT("ID"))->GetValueString());
  EXPECT_EQ(l_asBefore, Equations());
}

TEST_F(PlaceOdeTest, ArcKindsContributeTermsOrFactors) {
  KR_DS_Node* D = New(KR_DS_CONTINUOUS_PLACE, wxT("D"));
  KR_DS_Node* E = New(KR_DS_CONTINUOUS_PLACE, wxT("E"));
  KR_DS_Node* T3 = New(KR_DS_CONTINUOUS_TRANS, wxT("T3"));
  SetRate(T3, wxT("2*(D+E)"));
  Connect(KR_DS_EDGE, D, T3);         // self-loop through T3
  Connect(KR_DS_EDGE, T3, D);
  Connect(KR_DS_READ_EDGE, A, T3, wxT("2.5"));
  Connect(KR_DS_EQUAL_EDGE, E, T3, wxT("4"));
  Connect(KR_DS_MODIFIER_EDGE, B, T3);
  Connect(KR_DS_RESET_EDGE, C, T3);
  Connect(KR_DS_INHIBITOR_EDGE, A, T1, wxT("9"));
  Connect(KR_DS_INHIBITOR_EDGE, A, T2, wxT("5"));  // before C's condition: A comes first
  const std::vector<wxString> l_asEquations = Equations();
  ASSERT_EQ(5u, l_asEquations.size());
  // Factors come in the order of their places; only standard arcs make terms.
  EXPECT_EQ(wxT("-(k1)*Inhibit(9,A)"), l_asEquations[0]);
  EXPECT_EQ(wxT("(k1)*Inhibit(9,A)-2*(k2*B^2)*Inhibit(5,A)*Inhibit(3,C)"), l_asEquations[1]);
  EXPECT_EQ(wxT("0"), l_asEquations[2]);
  EXPECT_EQ(wxT("(2*(D+E))*Read(2.5,A)*Equal(4,E)-(2*(D+E))*Read(2.5,A)*Equal(4,E)"), l_asEquations[3]);
  EXPECT_EQ(wxT("0"), l_asEquations[4]);
}

TEST_F(PlaceOdeTest, DiscreteTransitionsOfAHybridNetEnterNoEquation) {
  // A stochastic transition first in its class: a lookup by position would read T1's rate.
  KR_DS_Node* S = New(KR_DS_STOCHASTIC_TRANS, wxT("S"));
  Connect(KR_DS_EDGE, S, A);
  Connect(KR_DS_EDGE, C, S);
  EXPECT_EQ((std::vector<wxString>{wxT("-(k1)"), wxT("(k1)-2*(k2*B^2)*Inhibit(3,C)"), wxT("0")}),
            Equations());
}

TEST_F(PlaceOdeTest, FailuresMakeInitializeFalse) {
  KR_DS_Attribute* l_pcRates = T2->GetAttribute(wxT("FunctionList"));
  ASSERT_NE(nullptr, l_pcRates);
  delete T2->RemoveAttribute(l_pcRates);
  KR_DS_PlaceODE l_cBuilder(m_pcGraph.get());
  EXPECT_FALSE(l_cBuilder.Initialize());
  EXPECT_TRUE(l_cBuilder.IsError());
  EXPECT_NE(wxNOT_FOUND, l_cBuilder.GetLastError().Find(wxT("l_pcColList is NULL, we return FALSE")));

  // Arcs find their ends by id, so a repeated id is refused.
  C->GetAttribute(wxT("ID"))->SetValueString(A->GetAttribute(wxT("ID"))->GetValueString(), false);
  KR_DS_PlaceODE l_cSameIds(m_pcGraph.get());
  EXPECT_FALSE(l_cSameIds.Initialize());
  EXPECT_NE(wxNOT_FOUND, l_cSameIds.GetLastError().Find(wxT("l_bNewId is FALSE")));

  KR_DS_PlaceODE l_cNoGraph(nullptr);
  EXPECT_FALSE(l_cNoGraph.Initialize());
  EXPECT_NE(wxNOT_FOUND, l_cNoGraph.GetLastError().Find(wxT("l_pcNodeclass is NULL")));
  EXPECT_EQ(wxString(), l_cNoGraph.ConstructODE(0));
}

}  // namespace
