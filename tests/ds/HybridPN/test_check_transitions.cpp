// The rate-function check of all timed and stochastic transitions of a net.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "../StSimFixtures.h"
#include "kr_ds/extensions/HybridPN/KR_DS_CheckTransitions.h"

namespace {

using stsim_test::Spn;

std::vector<std::string> Errors(korvel_test::LogCapture& p_rLog) {
  std::vector<std::string> l_as;
  for (const korvel_test::LoggedLine& l_c : p_rLog.Lines())
    if (l_c.level == wxLOG_Error) l_as.push_back(l_c.text);
  return l_as;
}

bool EndsWith(const std::string& p_s, const std::string& p_sEnd) {
  return p_s.size() >= p_sEnd.size() && p_s.compare(p_s.size() - p_sEnd.size(), p_sEnd.size(), p_sEnd) == 0;
}

// Each class's table row becomes the formula the parser reads; a name the net does not know
// shows which formula text was checked.
TEST(CheckTransitions, EachClassChecksItsRowAsItsFormula) {
  struct Case {
    const char* cls;
    std::vector<wxString> cells;
    const char* formula;
  };
  const Case cases[] = {
      {"Transition", {wxT("X*2")}, "\"X*2\""},
      {"Immediate Transition", {wxT("X")}, "\"ImmediateFiring(X)\""},
      {"Deterministic Transition", {wxT("X")}, "\"TimedFiring(X)\""},
      {"Scheduled Transition", {wxT("X"), wxT("2"), wxT("3")}, "\"FixedTimedFiring_Periodic(X,2,3)\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    Spn l_cNet;
    KR_DS_Node* l_pcP = l_cNet.Place(wxT("P"), wxT("1"));
    KR_DS_Node* l_pcT = l_cNet.Transition(wxString::FromUTF8(c.cls), wxT("T1"), c.cells);
    l_cNet.Arc(l_pcP, l_pcT);
    korvel_test::LogCapture l_cLog;
    EXPECT_FALSE(KR_DS_CheckTransitions(l_cNet.Graph()).CheckRateFunction());
    const std::vector<std::string> l_as = Errors(l_cLog);
    ASSERT_EQ(1u, l_as.size());
    EXPECT_NE(std::string::npos, l_as[0].find(std::string("T1: The formula ") + c.formula + " is incorrect. \n\n"))
        << l_as[0];
    EXPECT_TRUE(EndsWith(l_as[0], "Occured problems:\n\nX\nIs not a pre-place or a parameter")) << l_as[0];
  }
}

// Sound rows of every class pass: a deterministic delay of 5, a schedule 1, 2, 3, an immediate
// weight, a mass-action rate and rates that read a pre-place and a constant of the net.
TEST(CheckTransitions, SoundRowsOfEveryClassPass) {
  Spn l_cNet;
  l_cNet.Constant(wxT("k"), wxT("4"));
  KR_DS_Node* l_pcP = l_cNet.Place(wxT("P"), wxT("1"));
  l_cNet.Arc(l_pcP, l_cNet.Stochastic(wxT("T1"), wxT("MassAction(2)")));
  l_cNet.Arc(l_pcP, l_cNet.Stochastic(wxT("T2"), wxT("k*P")));
  l_cNet.Arc(l_pcP, l_cNet.Transition(wxT("Immediate Transition"), wxT("I1"), {wxT("1")}));
  l_cNet.Arc(l_pcP, l_cNet.Transition(wxT("Deterministic Transition"), wxT("D1"), {wxT("5")}));
  l_cNet.Arc(l_pcP, l_cNet.Transition(wxT("Scheduled Transition"), wxT("S1"), {wxT("1"), wxT("2"), wxT("3")}));
  korvel_test::LogCapture l_cLog;
  EXPECT_TRUE(KR_DS_CheckTransitions(l_cNet.Graph()).CheckRateFunction());
  EXPECT_TRUE(Errors(l_cLog).empty());
}

TEST(CheckTransitions, NetWithoutTransitionsPasses) {
  Spn l_cNet;
  l_cNet.Place(wxT("P"), wxT("1"));
  korvel_test::LogCapture l_cLog;
  EXPECT_TRUE(KR_DS_CheckTransitions(l_cNet.Graph()).CheckRateFunction());
  EXPECT_TRUE(Errors(l_cLog).empty());
}

// All rows are checked: two refused rows of two transitions give two lines and one false.
TEST(CheckTransitions, EveryRefusedRowIsLogged) {
  Spn l_cNet;
  KR_DS_Node* l_pcP = l_cNet.Place(wxT("P"), wxT("1"));
  l_cNet.Arc(l_pcP, l_cNet.Stochastic(wxT("T1"), wxT("Y")));
  l_cNet.Arc(l_pcP, l_cNet.Stochastic(wxT("T2"), wxT("P")));
  l_cNet.Arc(l_pcP, l_cNet.Stochastic(wxT("T3"), wxT("Z+1")));
  korvel_test::LogCapture l_cLog;
  EXPECT_FALSE(KR_DS_CheckTransitions(l_cNet.Graph()).CheckRateFunction());
  const std::vector<std::string> l_as = Errors(l_cLog);
  ASSERT_EQ(2u, l_as.size()) << testing::PrintToString(l_as);
  EXPECT_TRUE(EndsWith(l_as[0], "Y\nIs not a pre-place or a parameter")) << l_as[0];
  EXPECT_NE(std::string::npos, l_as[0].find("T1: "));
  EXPECT_TRUE(EndsWith(l_as[1], "Z\nIs not a pre-place or a parameter")) << l_as[1];
  EXPECT_NE(std::string::npos, l_as[1].find("T3: "));
}

// A transition without its rate table ends the check at once, before later transitions.
TEST(CheckTransitions, MissingRateTableFailsAtOnce) {
  Spn l_cNet;
  KR_DS_Node* l_pcP = l_cNet.Place(wxT("P"), wxT("1"));
  KR_DS_Node* l_pcT = l_cNet.Stochastic(wxT("T1"), wxT("1"));
  l_cNet.Arc(l_pcP, l_pcT);
  l_cNet.Arc(l_pcP, l_cNet.Stochastic(wxT("T2"), wxT("Unknown")));
  std::unique_ptr<KR_DS_Attribute> l_pcRemoved(l_pcT->RemoveAttribute(l_pcT->GetAttribute(wxT("FunctionList"))));
  ASSERT_TRUE(l_pcRemoved);
  korvel_test::LogCapture l_cLog;
  KR_DS_CheckTransitions l_cCheck(l_cNet.Graph());
  EXPECT_FALSE(l_cCheck.CheckRateFunction());
  EXPECT_TRUE(Errors(l_cLog).empty());
  EXPECT_TRUE(l_cCheck.IsError());
  EXPECT_NE(wxNOT_FOUND, l_cCheck.GetLastError().Find(wxT("l_pcColList")));
}

TEST(CheckTransitions, NullGraphFails) {
  KR_DS_CheckTransitions l_cCheck(nullptr);
  EXPECT_FALSE(l_cCheck.CheckRateFunction());
  EXPECT_NE(wxNOT_FOUND, l_cCheck.GetLastError().Find(wxT("m_pcGraph")));
}

}  // namespace
