// The whole-net syntax check of coloured nets: it stops at the first failure with the exact
// text and position, checks arcs, guards and, in simulating classes, the rate, weight, delay
// and schedule tables; and the net-check tool runs it for coloured nets.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../../ColCheckNets.h"
#include "../CpnFixtures.h"
#include "DeclarationNets.h"
#include "LogCapture.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/check/KR_CPN_SyntaxChecking.h"
#include "kr_ds/netclasses/KR_DS_ColExtPT.h"
#include "kr_ds/netclasses/KR_DS_ColHPN.h"
#include "kr_ds/tools/KR_DS_NetCheck.h"

namespace {

using ds_test::ColNet;
using ds_test::Rows;

const char* const DECLARATIONS = R"(
    colorset: C | enum | a,b,c
    colorset: I | int | 1-5
    compound: PR | product | C,I
    variable: x | C
    variable: n | I
    constant: K | int | 2
)";

// A sound coloured hybrid net of every transition class: p1 -> t1 -> p2, a continuous place
// read by a continuous transition, and the three firing kinds on p2.
struct SoundNet {
  explicit SoundNet(KR_DS_Netclass* p_pcNetclass = new KR_DS_ColHPN) : m_cNet(p_pcNetclass, DECLARATIONS) {
    m_pcP1 = m_cNet.Place("p1", "C", {{"all()", "1"}, {"a", "K"}});
    m_pcP2 = m_cNet.Place("p2", "PR", {{"(a,1)-(a,3)", "2"}});
    // A row whose predicate is blank is skipped with its functions.
    m_pcT1 = m_cNet.Transition("t1", "x <> c", {{"true", "MassAction(1)*p1[x]"}, {" \t", "p1[[["}});
    m_pcIn = m_cNet.Arc(m_pcP1, m_pcT1, "x");
    m_pcOut = m_cNet.Arc(m_pcT1, m_pcP2, "(x,1)");
  }
  void AddOtherClasses() {
    KR_DS_Node* l_pcTank = m_cNet.Place("c1", "C", {{"a", "1.5"}}, KR_DS_CONTINUOUS_PLACE);
    KR_DS_Node* l_pcFlow = m_cNet.Transition("f1", "", {{"true", "#(c1)"}}, KR_DS_CONTINUOUS_TRANS);
    m_cNet.Arc(l_pcTank, l_pcFlow, "x");
    m_pcDelay = m_cNet.Transition("d1", "", {{"true", "5"}}, KR_DS_DETERMINISTIC_TRANS);
    m_pcSchedule = m_cNet.Transition("s1", "", {{"true", "0", "10", "100"}}, KR_DS_SCHEDULED_TRANS);
    m_pcWeight = m_cNet.Transition("i1", "[unique]", {{"n = 1", "1"}, {"n > 1", "2"}}, KR_DS_IMMEDIATE_TRANS);
    for (KR_DS_Node* l_pcTransition : {m_pcDelay, m_pcSchedule, m_pcWeight}) m_cNet.Arc(m_pcP2, l_pcTransition, "(x,n)");
  }
  bool Check() {
    KR_CPN_SyntaxChecking l_cChecker;
    l_cChecker.SetGraph(m_cNet.Graph());
    return l_cChecker.SyntaxChecking();
  }
  ColNet m_cNet;
  KR_DS_Node *m_pcP1, *m_pcP2, *m_pcT1;
  KR_DS_Node *m_pcDelay = nullptr, *m_pcSchedule = nullptr, *m_pcWeight = nullptr;
  KR_DS_Edge *m_pcIn, *m_pcOut;
};

void Inscribe(KR_DS_Edge* p_pcEdge, const wxString& p_sText) {
  dynamic_cast<KR_DS_ColListAttribute*>(p_pcEdge->GetAttribute(KR_DS_CPN_INSCRIPTION))->SetCell(0, 1u, p_sText);
}
void Guard(KR_DS_Node* p_pcNode, const wxString& p_sText) {
  ColNet::Table(p_pcNode, KR_DS_CPN_GUARDLIST)->SetCell(0, 1u, p_sText);
}

TEST(CpnSyntaxCheck, ASoundNetOfEveryTransitionClassPasses) {
  KR_CPN_ErrorSink::Recorder l_cRecorder;
  SoundNet l_cNet;
  l_cNet.AddOtherClasses();
  EXPECT_TRUE(l_cNet.Check()) << cpn_test::Reports(l_cRecorder);
  EXPECT_EQ(cpn_test::Reports(l_cRecorder), "");
}

// One fault at a time: the check fails with exactly this report (a trailing "*" matches the
// parser's own message before the given ending).
TEST(CpnSyntaxCheck, TheFirstFaultEndsTheCheckWithItsTextAndPosition) {
  const struct {
    const char* m_pchName;
    std::function<void(SoundNet&)> m_fBreak;
    const char* m_pchReport;
  } l_aCases[] = {
      {"a blank arc expression", [](SoundNet& n) { Inscribe(n.m_pcIn, " \t\n"); },
       "The arc expression is not allowed to be empty. Error Position:  \t\n | p1 -> t1"},
      {"an arc expression of the wrong set", [](SoundNet& n) { Inscribe(n.m_pcOut, "x"); }, "*t1 -> p2"},
      {"a syntax error in an arc", [](SoundNet& n) { Inscribe(n.m_pcIn, "x ++"); },
       "* | Error Position: x ++ | p1 -> t1"},
      // The parser reads UTF-8: an unknown character is an error at its place, not an empty text.
      {"a character outside the language", [](SoundNet& n) { Inscribe(n.m_pcIn, wxString::FromUTF8("x\xc2\xa7")); },
       "* | Error Position: x\xc2\xa7 | p1 -> t1"},
      {"a guard that is no boolean", [](SoundNet& n) { Guard(n.m_pcT1, "x"); },
       "Guard should be a boolean expression. Error Position: x | t1"},
      {"a second true predicate",
       [](SoundNet& n) { ColNet::SetRows(ColNet::Table(n.m_pcT1, "FunctionList"), {{"true", "1"}, {"x = a", "2"}}); },
       "Predicate true should be unique in the rate function. Error position: t1"},
      {"only blank predicates",
       [](SoundNet& n) { ColNet::SetRows(ColNet::Table(n.m_pcT1, "FunctionList"), {{" ", "p1[[["}, {"", "1"}}); },
       "Predicates should be greater than or equal to one in the rate function. Error position: t1"},
      {"a predicate that is no boolean",
       [](SoundNet& n) { ColNet::SetRows(ColNet::Table(n.m_pcT1, "FunctionList"), {{"n", "1"}}); },
       "Guard should be a boolean expression. Error Position: n | t1"},
      {"an unclosed bracket",
       [](SoundNet& n) { ColNet::SetRows(ColNet::Table(n.m_pcT1, "FunctionList"), {{"true", "p1[x"}}); },
       "[ ] mismatch in the rate function: p1[x in transition: t1"},
      {"a colour reference of the wrong set",
       [](SoundNet& n) { ColNet::SetRows(ColNet::Table(n.m_pcT1, "FunctionList"), {{"true", "p1[n]"}}); },
       "*t1: Rate function"},
      // A reference to a place that is not a pre-place fails without a report of its own.
      {"a reference to no pre-place",
       [](SoundNet& n) { ColNet::SetRows(ColNet::Table(n.m_pcT1, "FunctionList"), {{"true", "p2[x]"}}); }, ""},
      {"a sum over no pre-place",
       [](SoundNet& n) { ColNet::SetRows(ColNet::Table(n.m_pcT1, "FunctionList"), {{"true", "#(p1)*#(p2)"}}); },
       "Rate function error: the parameter of the # function."},
      {"a broken marking stops before later places",
       [](SoundNet& n) {
         ColNet::SetRows(ColNet::Table(n.m_pcP1, KR_DS_CPN_MARKINGLIST), {{"d", "1"}});
         ColNet::SetRows(ColNet::Table(n.m_pcP2, KR_DS_CPN_MARKINGLIST), {{"(z,1)", "1"}});
       },
       "marking definition error Error Position: d | p1"},
      {"a delay the parser refuses",
       [](SoundNet& n) { ColNet::SetRows(ColNet::Table(n.m_pcDelay, "DelayList"), {{"true", "5+"}}); },
       "The formula \"TimedFiring(5+)\" is incorrect. \n\nOccured problems:\n\n* Error position: TimedFiring(5+) | d1"},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    KR_CPN_ErrorSink::Recorder l_cRecorder;
    SoundNet l_cNet;
    l_cNet.AddOtherClasses();
    l_rCase.m_fBreak(l_cNet);
    EXPECT_FALSE(l_cNet.Check());
    const std::string l_sReports = cpn_test::Reports(l_cRecorder);
    const std::string l_sExpected = l_rCase.m_pchReport;
    const size_t l_nStar = l_sExpected.find('*');
    if (l_nStar == std::string::npos) {
      EXPECT_EQ(l_sReports, l_sExpected);
    } else {
      EXPECT_EQ(l_sReports.substr(0, l_nStar), l_sExpected.substr(0, l_nStar));
      const std::string l_sEnd = l_sExpected.substr(l_nStar + 1);
      EXPECT_GE(l_sReports.size(), l_sEnd.size());
      EXPECT_EQ(l_sReports.substr(l_sReports.size() - std::min(l_sReports.size(), l_sEnd.size())), l_sEnd)
          << l_sReports;
    }
  }
}

TEST(CpnSyntaxCheck, GuardsAndArcShorthands) {
  KR_CPN_ErrorSink::Recorder l_cRecorder;
  SoundNet l_cNet;
  for (const char* l_pchGuard : {"", " \t", "[unique]", " [ unique ] \n", "x = a"}) {
    SCOPED_TRACE(l_pchGuard);
    Guard(l_cNet.m_pcT1, l_pchGuard);
    EXPECT_TRUE(l_cNet.Check()) << cpn_test::Reports(l_cRecorder);
  }
  // "[all()]`all()" stands for every instance of the place; all() for every colour.
  Inscribe(l_cNet.m_pcIn, "[all()]`all()");
  EXPECT_TRUE(l_cNet.Check()) << cpn_test::Reports(l_cRecorder);
  Inscribe(l_cNet.m_pcIn, "2`all()");
  EXPECT_TRUE(l_cNet.Check()) << cpn_test::Reports(l_cRecorder);
  // Only the first row of a table is read: an empty expression in a later row is not looked at.
  auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(l_cNet.m_pcIn->GetAttribute(KR_DS_CPN_INSCRIPTION));
  Inscribe(l_cNet.m_pcIn, "x");
  l_pcTable->SetCell(l_pcTable->AppendEmptyRow(), 1u, wxT(""));
  EXPECT_TRUE(l_cNet.Check());
  EXPECT_EQ(cpn_test::Reports(l_cRecorder), "");
}

// Rate functions are checked in the simulating coloured classes only.
TEST(CpnSyntaxCheck, NetsWithoutRateTablesGetArcsAndGuardsOnly) {
  KR_CPN_ErrorSink::Recorder l_cRecorder;
  ColNet l_cNet(new KR_DS_ColExtPT, DECLARATIONS);
  KR_DS_Node* l_pcPlace = l_cNet.Place("p1", "C", {{"all()", "1"}});
  KR_DS_Node* l_pcTransition = l_cNet.Transition("t1", "x = a");
  l_cNet.Arc(l_pcPlace, l_pcTransition, "x");
  KR_CPN_SyntaxChecking l_cChecker;
  l_cChecker.SetGraph(l_cNet.Graph());
  EXPECT_TRUE(l_cChecker.SyntaxChecking()) << cpn_test::Reports(l_cRecorder);
  Guard(l_pcTransition, "x +");
  KR_CPN_SyntaxChecking l_cAgain;
  l_cAgain.SetGraph(l_cNet.Graph());
  EXPECT_FALSE(l_cAgain.SyntaxChecking());
  EXPECT_NE(cpn_test::Reports(l_cRecorder).find(" | Error Position: x + | t1"), std::string::npos);
}

// One checker serves several single checks on the declarations it loaded; Initialize reads
// them again.
TEST(CpnSyntaxCheck, InitializeReadsTheDeclarationsAgain) {
  KR_CPN_ErrorSink::Recorder l_cRecorder;
  SoundNet l_cNet;
  KR_CPN_SyntaxChecking l_cChecker;
  l_cChecker.SetGraph(l_cNet.m_cNet.Graph());
  ASSERT_TRUE(l_cChecker.Initialize());
  EXPECT_TRUE(l_cChecker.CheckGuard(l_cNet.m_pcT1));
  EXPECT_TRUE(l_cChecker.CheckArcExpression(l_cNet.m_pcP1, l_cNet.m_pcIn));
  korvel_test::DeclarationTable(l_cNet.m_cNet.Graph(), wxT("VariableList"))->SetCell(0, 0u, wxT("w"));
  EXPECT_TRUE(l_cChecker.CheckGuard(l_cNet.m_pcT1)) << "the loaded declarations stay until Initialize";
  ASSERT_TRUE(l_cChecker.Initialize());
  EXPECT_FALSE(l_cChecker.CheckGuard(l_cNet.m_pcT1));
  EXPECT_NE(cpn_test::Reports(l_cRecorder).find("Error Position: x <> c | t1"), std::string::npos);
}

TEST(CpnSyntaxCheck, WithoutANetTheCheckFailsSilently) {
  KR_CPN_ErrorSink::Recorder l_cRecorder;
  KR_CPN_SyntaxChecking l_cChecker;
  EXPECT_FALSE(l_cChecker.Initialize());
  EXPECT_FALSE(l_cChecker.SyntaxChecking());
  EXPECT_EQ(cpn_test::Reports(l_cRecorder), "");
}

// The coloured check of a single transition's rate functions, and the map of its pre-places:
// a source without a colour set hides no later pre-place.
TEST(CpnSyntaxCheck, RateFunctionsOfOneTransition) {
  KR_CPN_ErrorSink::Recorder l_cRecorder;
  SoundNet l_cNet;
  KR_DS_Node* l_pcParameter = l_cNet.m_cNet.Graph()->GetNodeclass(KR_DS_PARAM)->NewElement(1);
  l_pcParameter->GetAttribute(wxT("Name"))->SetValueString(wxT("k"), true);
  KR_DS_Node* l_pcP3 = l_cNet.m_cNet.Place("p3", "I", {});
  KR_DS_Node* l_pcT2 = l_cNet.m_cNet.Transition("t2", "");
  l_cNet.m_cNet.Arc(l_cNet.m_pcP1, l_pcT2, "x");
  // The parameter's arc comes before p3's in the transition's list.
  KR_DS_Edge* l_pcModifier = l_cNet.m_cNet.Graph()->GetEdgeclass(wxT("Modifier Edge"))->NewElement(1, nullptr, nullptr);
  l_pcModifier->SetNodes(l_pcParameter, l_pcT2);
  l_cNet.m_cNet.Arc(l_pcP3, l_pcT2, "n");
  std::map<wxString, wxString> l_mPre;
  KR_CPN_SyntaxChecking l_cChecker;
  l_cChecker.SetGraph(l_cNet.m_cNet.Graph());
  ASSERT_TRUE(l_cChecker.Initialize());
  l_cChecker.GetPlacetoColorSet(l_pcT2, l_mPre);
  EXPECT_EQ(l_mPre, (std::map<wxString, wxString>{{"p1", "C"}, {"p3", "I"}}));
  const struct {
    const char* m_pchText;
    bool m_bSound;
  } l_aCases[] = {
      {"MassAction(1)", true}, {"k*p1[x]*p3[n]", true}, {"#(p1)*#(p3)", true}, {"p3[val(n)]", true},
      {"p1[n]", false},        {"3*[x]", false},        {"p9[x]", false},      {"#(k)", false},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchText);
    EXPECT_EQ(l_cChecker.CheckFormula(l_pcT2, l_rCase.m_pchText, nullptr, true), l_rCase.m_bSound);
  }
}

TEST(CpnSyntaxCheck, TheNetCheckToolRunsTheColouredCheck) {
  SoundNet l_cNet;
  KR_DS_NetCheck l_cCheck(l_cNet.m_cNet.Graph());
  ASSERT_TRUE(l_cCheck.CanCheckSyntax());
  KR_DS_NetCheck::Options l_cOptions;
  l_cOptions.m_bDuplicates = false;
  l_cOptions.m_bSqueeze = false;
  {
    korvel_test::LogCapture l_cLog;
    l_cCheck.Check(l_cOptions);
    EXPECT_TRUE(l_cLog.Contains(" No errors found. \n"));
  }
  Guard(l_cNet.m_pcT1, "x");
  korvel_test::LogCapture l_cLog;
  l_cCheck.Check(l_cOptions);
  EXPECT_TRUE(l_cLog.Contains("Guard should be a boolean expression. Error Position: x | t1"));
  EXPECT_TRUE(l_cLog.Contains(" Errors found. \n"));
  // Without the syntax step the net passes.
  l_cOptions.m_bSyntax = false;
  korvel_test::LogCapture l_cQuiet;
  l_cCheck.Check(l_cOptions);
  EXPECT_TRUE(l_cQuiet.Contains(" No errors found. \n"));
}

}  // namespace
