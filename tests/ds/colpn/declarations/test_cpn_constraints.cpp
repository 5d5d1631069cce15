// Guards as constraints of the binding search: the solutions that the search finds from the
// posted constraints are exactly the bindings under which evaluating the guard gives true.
#include <gecode/search.hh>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "../CpnFixtures.h"
#include "DeclarationNets.h"
#include "DialogAnswers.h"
#include "TestNets.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Driver.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Parse_Context.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ValueAssign.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColCSPSovler.h"

namespace {

using Solutions = std::vector<std::pair<int, int>>;

class CpnConstraints : public ::testing::Test {
 protected:
  void SetUp() override {
    korvel_test::TakeShownDialogs();
    m_cDecl.Basic("D", CPN_INTEGER, {"0", "1", "2", "3", "4", "5"});
    m_cDecl.Variable("x", "D", CPN_INTEGER);
    m_cDecl.Variable("y", "D", CPN_INTEGER);
    m_cDecl.IntConstant("K", 2);
  }
  void TearDown() override { korvel_test::TakeShownDialogs(); }

  std::shared_ptr<KR_CPN_Parse_Context> Guard(const char* p_pchText) {
    auto l_pcContext = make_CPN_Parse_Context();
    l_pcContext->SetColorSetClass(m_pcRegistry);
    l_pcContext->SetErrorPosition("G");
    auto l_pcDriver = make_CPN_Driver(*l_pcContext);
    EXPECT_TRUE(l_pcDriver->parse_string(wxString(p_pchText)));
    EXPECT_TRUE(l_pcContext->CheckExpression());
    return l_pcContext;
  }

  // Every binding of x and y in lo..hi, x slowest, under which the guard evaluates to true;
  // a binding whose evaluation fails (a division by zero) is none.
  Solutions BruteForce(const char* p_pchText, int p_nLow, int p_nHigh) {
    auto l_pcContext = Guard(p_pchText);
    KR_CPN_ErrorSink::Recorder l_Quiet;
    Solutions l_vSolutions;
    for (int l_nX = p_nLow; l_nX <= p_nHigh; ++l_nX) {
      for (int l_nY = p_nLow; l_nY <= p_nHigh; ++l_nY) {
        m_pcRegistry->SetVariableValue("x", static_cast<unsigned>(l_nX));
        m_pcRegistry->SetVariableValue("y", static_cast<unsigned>(l_nY));
        std::vector<KR_CPN_EvaluatedSingleValue> l_vValues;
        if (l_pcContext->EvaluateExpression(l_vValues) && l_vValues.size() == 1 &&
            l_vValues[0].m_ColorValue == "true")
          l_vSolutions.emplace_back(l_nX, l_nY);
      }
    }
    return l_vSolutions;
  }

  // The solutions of a depth-first search over the posted guard; false when it cannot be
  // posted.
  bool Search(const char* p_pchText, int p_nLow, int p_nHigh, Solutions* p_pvSolutions) {
    auto l_pcContext = Guard(p_pchText);
    auto* l_pcSpace = new KR_DS_ColCSPSovler();
    l_pcSpace->InitializeVarArrary(2);
    l_pcSpace->InitializeVariable("x", 0, p_nLow, p_nHigh);
    l_pcSpace->InitializeVariable("y", 1, p_nLow, p_nHigh);
    if (!l_pcContext->GetConstraints(*l_pcSpace)) {
      delete l_pcSpace;
      return false;
    }
    l_pcSpace->SetBranch();
    Gecode::DFS<KR_DS_ColCSPSovler> l_Search(l_pcSpace);
    delete l_pcSpace;
    while (KR_DS_ColCSPSovler* l_pcSolution = l_Search.next()) {
      Gecode::IntVar l_Unnamed;
      EXPECT_FALSE(l_pcSolution->GetGecodeIntVar("x", l_Unnamed));
      const Gecode::IntVarArray& l_aVars = l_pcSolution->GetArrayVariables();
      p_pvSolutions->emplace_back(l_aVars[0].val(), l_aVars[1].val());
      delete l_pcSolution;
    }
    return true;
  }

  cpn_test::Declarations m_cDecl;
  // The registry the guards are checked against.
  KR_CPN_ColorSetClass* m_pcRegistry = &m_cDecl.Registry();
};

TEST_F(CpnConstraints, SearchFindsWhatEvaluationAccepts) {
  for (const char* l_pchGuard :
       {"x+y=3", "x*y>2 & !(x=y)", "x%2=1 | y<=1", "x/2=y", "3<x", "K*x=y+1", "x-y>=1 & x<>4",
        "(x+1)*(y+1)=6", "x/y=1", "x%y=0 & y>=K", "!(x<y) & !(y<x)", "x>5"}) {
    SCOPED_TRACE(l_pchGuard);
    Solutions l_vSearched;
    ASSERT_TRUE(Search(l_pchGuard, 0, 5, &l_vSearched));
    EXPECT_EQ(BruteForce(l_pchGuard, 0, 5), l_vSearched);
  }
}

TEST_F(CpnConstraints, SolutionsComeInIndexOrder) {
  Solutions l_vSearched;
  ASSERT_TRUE(Search("x<y", 1, 3, &l_vSearched));
  EXPECT_EQ((Solutions{{1, 2}, {1, 3}, {2, 3}}), l_vSearched);
}

// A guard with a part that has no constraint form is not posted at all.
TEST_F(CpnConstraints, RefusesWhatItCannotExpress) {
  for (const char* l_pchGuard : {"x^2=4", "x>1 & y^2=4", "x=y & true"}) {
    SCOPED_TRACE(l_pchGuard);
    Solutions l_vSearched;
    EXPECT_FALSE(Search(l_pchGuard, 0, 5, &l_vSearched));
  }
}

// A guard that is a call of a declared function posts the function's body, the parameters
// standing for the call's variables and constants.
TEST_F(CpnConstraints, AGuardThatCallsAFunctionPostsItsBody) {
  korvel_test::TableNetclass l_cNetclass(wxT("Bare Net"));
  KR_DS_Graph l_cGraph(&l_cNetclass);
  ASSERT_TRUE(korvel_test::FillAllDeclarations(&l_cGraph, wxT(R"(
      colorset: D | int | 0-5
      variable: x | D
      variable: y | D
      constant: K | int | 2
      function: bool | apart | D a, D b | a + K > b
      function: bool | odd | D a | a % 2 = 1 & a <> K + 1
      function: int | twice | D a | a * 2
  )")));
  cpn_test::NetServices l_cServices(&l_cGraph);
  KR_CPN_ValueAssign l_cLoader;
  KR_CPN_ColorSetClass l_cRegistry;
  ASSERT_TRUE(l_cLoader.InitializeColorset(l_cRegistry, true));
  m_pcRegistry = &l_cRegistry;
  for (const char* l_pchGuard : {"apart(x,y)", "apart(y,x)", "apart(x,3)", "apart(K,y)", "odd(y)"}) {
    SCOPED_TRACE(l_pchGuard);
    Solutions l_vSearched;
    ASSERT_TRUE(Search(l_pchGuard, 0, 5, &l_vSearched));
    EXPECT_EQ(BruteForce(l_pchGuard, 0, 5), l_vSearched);
    EXPECT_FALSE(l_vSearched.empty());
  }
  // An argument computed from variables, a body that is no condition, and a call inside a
  // larger guard have no constraint form.
  for (const char* l_pchGuard : {"apart(x+1,y)", "twice(x)", "apart(x,y) & y>1"}) {
    SCOPED_TRACE(l_pchGuard);
    Solutions l_vSearched;
    EXPECT_FALSE(Search(l_pchGuard, 0, 5, &l_vSearched));
  }
}

}  // namespace
