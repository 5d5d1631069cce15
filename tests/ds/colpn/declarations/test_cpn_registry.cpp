// The declaration registry: colour-set lookup, variable and parameter bindings, the argument
// check of function calls, the grid-function values, and the one sink of its reports on the
// GUI thread and on worker threads, with its log lines and its cap on what workers leave.
#include <thread>

#include "../CpnFixtures.h"
#include "DialogAnswers.h"
#include "LogCapture.h"

using cpn_test::Declarations;

namespace {

// Every test starts from the same small set of declarations. I, J, C and D are all integer sets,
// and C and D even hold the same colour, so a check by kind can be told from a check by name.
class CpnRegistry : public ::testing::Test {
 protected:
  void SetUp() override {
    // Shown dialogs are collected outside the fixture, and taking them also empties the list.
    // Without this, dialogs left by an earlier test would be counted here.
    korvel_test::TakeShownDialogs();
    m_cDecl.Basic(wxT("I"), CPN_INTEGER, {wxT("1"), wxT("2")});
    m_cDecl.Basic(wxT("J"), CPN_INTEGER, {wxT("5")});
    m_cDecl.Basic(wxT("E"), CPN_ENUM, {wxT("a"), wxT("b")});
    m_cDecl.Basic(wxT("S"), CPN_STRING, {wxT("s")});
    m_cDecl.Basic(wxT("Bool"), CPN_BOOLEAN, {wxT("true"), wxT("false")});
    m_cDecl.Basic(wxT("C"), CPN_INTEGER, {wxT("1")});
    m_cDecl.Basic(wxT("D"), CPN_INTEGER, {wxT("1")});
    KR_CPN_ColorSet* l_pcUnion = m_cDecl.Compound(wxT("U"), CPN_UNION, {wxT("I"), wxT("E")});
    l_pcUnion->GenerateUnionValues();
    m_cDecl.Compound(wxT("P"), CPN_PRODUCT, {wxT("I"), wxT("E")})->GenerateProduct();
  }
  void TearDown() override { korvel_test::TakeShownDialogs(); }
  KR_CPN_ColorSetClass& Registry() { return m_cDecl.Registry(); }
  // A function f whose parameters are (name, set, kind) in position order.
  KR_CPN_Function& Function(
      const std::vector<std::tuple<wxString, wxString, KR_CPN_DATATYPE>>& p_vParameters) {
    // There is one function f in each test. A second call redefines the same entry, so references
    // to it from both calls name one object, but a reference to one of its former parameters must
    // not be used after the clear.
    KR_CPN_Function& l_rcFunction = m_cDecl.Functions()[wxT("f")];
    l_rcFunction.m_sFunctionName = wxT("f");
    l_rcFunction.m_mParameter.clear();
    for (size_t l_n = 0; l_n < p_vParameters.size(); ++l_n) {
      // Parameters are reached by name, so their order is kept in the position: the list {b, a}
      // gives b position 0 and a position 1.
      KR_CPN_Parameter& l_rcParameter = l_rcFunction.m_mParameter[std::get<0>(p_vParameters[l_n])];
      l_rcParameter.m_nPosition = static_cast<int32_t>(l_n);
      l_rcParameter.m_sColorSet = std::get<1>(p_vParameters[l_n]);
      l_rcParameter.m_DataType = std::get<2>(p_vParameters[l_n]);
    }
    return l_rcFunction;
  }
  Declarations m_cDecl;
  // Gathers the reports made during the test, from worker threads as well. Taking them empties it,
  // so each check sees only what was reported since the one before.
  KR_CPN_ErrorSink::Recorder m_cRecorder;
};

}  // namespace

TEST_F(CpnRegistry, LooksUpTheFirstSetOfAnExactName) {
  // Taken before the second E is added, so that the comparison below is by identity: a later set
  // of the same name does not replace the first.
  KR_CPN_ColorSet* l_pcFirst = Registry().LookupColorSet(wxT("E"));
  m_cDecl.Basic(wxT("E"), CPN_ENUM, {wxT("z")});
  // Differs from E in case only and must be found as a set of its own.
  m_cDecl.Basic(wxT("e"), CPN_ENUM, {wxT("z")});
  EXPECT_EQ(Registry().LookupColorSet(wxT("E")), l_pcFirst);
  EXPECT_NE(Registry().LookupColorSet(wxT("e")), l_pcFirst);
  EXPECT_EQ(Registry().LookupColorSet(wxT("Nope")), nullptr);
  std::vector<KR_CPN_Report> l_vReports = m_cRecorder.Take();
  // Of the lookups above only the one for Nope failed, and it is the only one that reported.
  ASSERT_EQ(l_vReports.size(), 1u);
  EXPECT_EQ(l_vReports[0].m_sText, wxT("\nNope: Colorset is not found"));
  // A failed lookup is recorded without opening a dialog, unlike a refused variable binding.
  EXPECT_FALSE(l_vReports[0].m_bShown);

  // An unlinked registry finds nothing and starts its grid functions at 0.
  KR_CPN_ColorSetClass l_cUnlinked;
  EXPECT_EQ(l_cUnlinked.LookupColorSet(wxT("E")), nullptr);
  EXPECT_EQ(l_cUnlinked.m_mNeighbor12DFunc.at(wxT("Neighbor1D")), 0);
  // One call sets both grid functions to the same value.
  EXPECT_TRUE(l_cUnlinked.SetNeighbor12DFuncValue(5));
  EXPECT_EQ(l_cUnlinked.m_mNeighbor12DFunc.at(wxT("Neighbor1D")), 5);
  EXPECT_EQ(l_cUnlinked.m_mNeighbor12DFunc.at(wxT("Neighbor2D")), 5);
  EXPECT_FALSE(l_cUnlinked.SetVariableValue(wxT("x"), 3u));
}

TEST_F(CpnRegistry, BindsVariablesByTheKindOfTheirSet) {
  m_cDecl.Variable(wxT("i"), wxT("I"), CPN_INTEGER);
  m_cDecl.Variable(wxT("s"), wxT("S"), CPN_STRING);
  m_cDecl.Variable(wxT("b"), wxT("Bool"), CPN_BOOLEAN);
  m_cDecl.Variable(wxT("u"), wxT("U"), CPN_INTEGER);
  m_cDecl.Variable(wxT("e"), wxT("E"), CPN_ENUM);
  // A hand-made int member whose colour is no 32-bit number.
  m_cDecl.Basic(wxT("Big"), CPN_INTEGER, {wxT("99999999999")});
  // The integer member Big holds a colour too large for 32 bits. Binding w to that colour selects
  // the integer member and then fails in the conversion.
  m_cDecl.Compound(wxT("UB"), CPN_UNION, {wxT("Big"), wxT("E")})->GenerateUnionValues();
  m_cDecl.Variable(wxT("w"), wxT("UB"), CPN_NULL);
  // The rows run in order on the same variables, so the expected fields include what earlier rows
  // left. After u = 2, binding "a" changes the kind to string and sets the text, while the integer
  // stays 2. A refused row changes nothing: i = x still shows the INT32_MIN of the row before. For
  // b only the exact "false" gives false, and "False" and "0" both give true. A colour found in no
  // member of the union, such as q, is bound as text.
  const struct {
    const char* variable;
    const char* color;  // null: the integer binding of 7
    bool ok;
    KR_CPN_DATATYPE kind;
    int32_t intValue;
    const char* text;
    bool boolValue;
    const char* report;
  } l_acCases[] = {
      {"s", nullptr, true, CPN_INTEGER, 7, "", false, ""},
      {"i", "2", true, CPN_INTEGER, 2, "", false, ""},
      {"i", "-2147483648", true, CPN_INTEGER, INT32_MIN, "", false, ""},
      {"i", "x", false, CPN_INTEGER, -2147483647 - 1, "", false, "Color error"},
      {"i", "99999999999", false, CPN_INTEGER, INT32_MIN, "", false, "Color error"},
      {"b", "False", true, CPN_BOOLEAN, 0, "", true, ""},
      {"b", "0", true, CPN_BOOLEAN, 0, "", true, ""},
      {"b", "false", true, CPN_BOOLEAN, 0, "", false, ""},
      {"u", "2", true, CPN_INTEGER, 2, "", false, ""},
      {"u", "a", true, CPN_STRING, 2, "a", false, ""},
      {"u", "q", true, CPN_STRING, 2, "q", false, ""},
      {"e", "q", true, CPN_ENUM, 0, "q", false, ""},
      {"w", "a", true, CPN_STRING, 0, "a", false, ""},
      {"w", "99999999999", false, CPN_STRING, 0, "a", false, "Color error"},
      {"nope", "1", false, CPN_NULL, 0, "", false, "Variable not found"},
  };
  for (const auto& l_rcCase : l_acCases) {
    SCOPED_TRACE(std::string(l_rcCase.variable) + " = " + (l_rcCase.color ? l_rcCase.color : "7"));
    const wxString l_sName = wxString::FromUTF8(l_rcCase.variable);
    // A null colour selects the overload for unsigned numbers. That binding makes even s, a
    // variable of a string set, an integer one.
    const bool l_bOk =
        l_rcCase.color ? Registry().SetVariableValue(l_sName, wxString::FromUTF8(l_rcCase.color))
                       : Registry().SetVariableValue(l_sName, 7u);
    EXPECT_EQ(l_bOk, l_rcCase.ok);
    // Reading the reports also empties the recorder, which is why a row after a refused one can
    // expect none.
    EXPECT_EQ(cpn_test::Reports(m_cRecorder), l_rcCase.report);
    // The row "nope" has no entry to compare, as a refused binding adds no variable. Looking it up
    // with [] would add one.
    auto l_it = m_cDecl.Variables().find(l_sName);
    if (l_it == m_cDecl.Variables().end()) continue;
    EXPECT_EQ(l_it->second.m_DataType, l_rcCase.kind);
    EXPECT_EQ(l_it->second.m_nIntValue, l_rcCase.intValue);
    EXPECT_EQ(l_it->second.m_sStringValue, wxString::FromUTF8(l_rcCase.text));
    EXPECT_EQ(l_it->second.m_bBoolValue, l_rcCase.boolValue);
  }
  // The refusals on the GUI thread were shown with their caption.
  const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
  // The four refused rows are two for i, one for w and one for the unknown variable, in that
  // order.
  ASSERT_EQ(l_vShown.size(), 4u);
  EXPECT_EQ(l_vShown[0].title, "Variables binding checking");
  EXPECT_EQ(l_vShown[3].message, "Variable not found");
}

TEST_F(CpnRegistry, BindsParametersByPositionKeepingTuplesWhole) {
  // b is listed before a, so values assigned in order of the names instead of the positions would
  // come out swapped.
  KR_CPN_Function& l_rcFunction =
      Function({{wxT("b"), wxT("I"), CPN_INTEGER}, {wxT("a"), wxT("I"), CPN_INTEGER}});
  // The first value goes to position 0, so b becomes 1 and a becomes 2.
  Registry().SetParameterValues(wxT("f"), wxT("1,2"));
  EXPECT_EQ(l_rcFunction.m_mParameter[wxT("b")].m_nIntValue, 1);
  EXPECT_EQ(l_rcFunction.m_mParameter[wxT("a")].m_nIntValue, 2);
  // A value that is no number leaves the old one, silently; so does a missing value.
  Registry().SetParameterValues(wxT("f"), wxT("x"));
  EXPECT_EQ(l_rcFunction.m_mParameter[wxT("b")].m_nIntValue, 1);
  EXPECT_EQ(l_rcFunction.m_mParameter[wxT("a")].m_nIntValue, 2);
  EXPECT_TRUE(m_cRecorder.Take().empty());

  KR_CPN_Function& l_rcTuple =
      Function({{wxT("t"), wxT("P"), CPN_PRODUCT}, {wxT("n"), wxT("I"), CPN_INTEGER}});
  // Only a comma outside parentheses separates values: "(1,a),2" holds two, the tuple for t and 2
  // for n.
  Registry().SetParameterValues(wxT("f"), wxT("(1,a),2"));
  EXPECT_EQ(l_rcTuple.m_mParameter[wxT("t")].m_sStringValue, wxT("(1,a)"));
  EXPECT_EQ(l_rcTuple.m_mParameter[wxT("n")].m_nIntValue, 2);
  // Parentheses are matched to their full depth. The tuple is stored as text without a check
  // against its set: ((1,a),b) is no colour of P and is kept all the same.
  Registry().SetParameterValues(wxT("f"), wxT("((1,a),b),5"));
  EXPECT_EQ(l_rcTuple.m_mParameter[wxT("t")].m_sStringValue, wxT("((1,a),b)"));
  EXPECT_EQ(l_rcTuple.m_mParameter[wxT("n")].m_nIntValue, 5);

  // Binds one parameter by its name, without regard to its position.
  Registry().SetFunctionVariableValue(wxT("f"), wxT("n"), wxT("9"));
  EXPECT_EQ(l_rcTuple.m_mParameter[wxT("n")].m_nIntValue, 9);
  // This call names an unknown parameter and the next an unknown function. Both pass as long as
  // they return.
  Registry().SetFunctionVariableValue(wxT("f"), wxT("nope"), wxT("9"));
  Registry().SetParameterValues(wxT("nope"), wxT("1"));
}

TEST_F(CpnRegistry, ChecksCallArgumentsAgainstTheParameters) {
  KR_CPN_Function& l_rcFunction = Function({{wxT("p"), wxT("C"), CPN_INTEGER}});
  // A type written with # must name the parameter's own set: #C fits and #D does not, though both
  // are integer sets. Without it the kind decides, so J fits a parameter of set C and the
  // enumeration E does not. A name that is not found, the empty one included, gives the lookup's
  // report first and then the mismatch.
  const struct {
    const char* arguments;
    const char* types;
    bool fits;
    const char* report;
  } l_acCases[] = {
      {"x", "#C", true, ""},
      {"x", "#D", false, "Parameters of user defined function error. Error position: f"},
      {"3", "1", true, ""},
      {"y", "J", true, ""},
      {"y", "E", false, "Parameters of user defined function error. Error position: f"},
      {"y", "Nope", false,
       "\nNope: Colorset is not found | Parameters of user defined function error. Error "
       "position: f"},
      {"", "", false,
       "\n: Colorset is not found | Parameters of user defined function error. Error position: f"},
  };
  for (const auto& l_rcCase : l_acCases) {
    SCOPED_TRACE(l_rcCase.types);
    EXPECT_EQ(Registry().CheckParaTypeMatch(wxT("f"), wxString::FromUTF8(l_rcCase.arguments),
                                            wxString::FromUTF8(l_rcCase.types)),
              l_rcCase.fits);
    EXPECT_EQ(cpn_test::Reports(m_cRecorder), l_rcCase.report);
  }
  // The last row passed an empty argument, and the parameter holds an empty one after it.
  EXPECT_EQ(l_rcFunction.m_mParameter[wxT("p")].m_sArgument, wxT(""));

  // Two parameters with a tuple argument: the arguments and their types stay aligned.
  KR_CPN_Function& l_rcTwo =
      Function({{wxT("t"), wxT("P"), CPN_PRODUCT}, {wxT("n"), wxT("I"), CPN_INTEGER}});
  // The type of a tuple argument has to be the name of its product set. Spelled out by its members
  // as (I,E) it does not fit, while P does below.
  EXPECT_FALSE(Registry().CheckParaTypeMatch(wxT("f"), wxT("(1,a),2"), wxT("(I,E),1")));
  // Drops the reports of the refused call, so that the next comparison sees only its own.
  m_cRecorder.Take();
  // A call with fewer arguments than parameters does not fit.
  EXPECT_FALSE(Registry().CheckParaTypeMatch(wxT("f"), wxT("(1,a)"), wxT("P")));
  EXPECT_EQ(cpn_test::Reports(m_cRecorder),
            "Parameters of user defined function error. Error position: f");
  EXPECT_TRUE(Registry().CheckParaTypeMatch(wxT("f"), wxT("(1,a),2"), wxT("P,1")));
  // A call that fits leaves each argument's text with its parameter, the tuple in one piece.
  EXPECT_EQ(l_rcTwo.m_mParameter[wxT("t")].m_sArgument, wxT("(1,a)"));
  EXPECT_EQ(l_rcTwo.m_mParameter[wxT("n")].m_sArgument, wxT("2"));
  // An unknown function is refused without a report, so the recorder is still empty after this
  // call and the accepted one before it.
  EXPECT_FALSE(Registry().CheckParaTypeMatch(wxT("g"), wxT("1"), wxT("1")));
  EXPECT_TRUE(m_cRecorder.Take().empty());
}

TEST_F(CpnRegistry, AWorkerThreadsReportWaitsForTheGuiThread) {
  m_cDecl.Variable(wxT("i"), wxT("I"), CPN_INTEGER);
  // The same refusal three times on a thread that is not the GUI thread. ShowPending called there
  // shows nothing, returns 0 and leaves the waiting report in place.
  std::thread l_cWorker([this] {
    for (int l_n = 0; l_n < 3; ++l_n) EXPECT_FALSE(Registry().SetVariableValue(wxT("i"), wxT("x")));
    EXPECT_EQ(KR_CPN_ErrorSink::ShowPending(), 0u);
  });
  // The worker has to be finished before its reports are counted.
  l_cWorker.join();
  // Nothing was shown by the worker; the repeated report is kept once.
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
  std::vector<KR_CPN_Report> l_vReports = m_cRecorder.Take();
  // The recorder gets every report, repeated or not; only the list waiting for the GUI thread
  // leaves out the duplicates.
  ASSERT_EQ(l_vReports.size(), 3u);
  EXPECT_FALSE(l_vReports[0].m_bShown);
  ASSERT_EQ(KR_CPN_ErrorSink::Pending().size(), 1u);

  // On the GUI thread the waiting report is shown with its own caption and then removed from the
  // list.
  EXPECT_EQ(KR_CPN_ErrorSink::ShowPending(), 1u);
  const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(l_vShown.size(), 1u);
  EXPECT_EQ(l_vShown[0].title, "Variables binding checking");
  EXPECT_EQ(l_vShown[0].message, "Color error");
  // The waiting list is shared by all tests, so a report left in it would change the counts of a
  // later one.
  EXPECT_TRUE(KR_CPN_ErrorSink::Pending().empty());
}

TEST(CpnErrorSink, LogsEveryReportWhereItWasFoundAndKeepsAtMostAHundredFromWorkers) {
  // The capture and the recorder must exist before the first report, or that report would be
  // missed.
  korvel_test::LogCapture l_cLog;
  KR_CPN_ErrorSink::Recorder l_cRecorder;
  // The first two macros log and open a dialog, the third only logs. Hence two dialogs but three
  // log lines and three recorded reports.
  KR_CPN_ERROR(wxT("an error"), wxT("Caption"));
  KR_CPN_WARNING(wxT("a warning"), wxT("Caption"));
  KR_CPN_LOGERROR(wxT("a line"));
  const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(l_vShown.size(), 2u);
  EXPECT_EQ(l_vShown[1].message, "a warning");
  const struct {
    const char* text;
    wxLogLevel level;
  } l_acLines[] = {
      {"an error", wxLOG_Error}, {"a warning", wxLOG_Warning}, {"a line", wxLOG_Error}};
  for (const auto& l_rcLine : l_acLines) {
    SCOPED_TRACE(l_rcLine.text);
    bool l_bFound = false;
    // A log line must start with the bare name of this source file and a line number in
    // parentheses, followed by the text. Renaming the file means changing the string here. The
    // level is compared on the matching line, since other lines may be captured too.
    for (const korvel_test::LoggedLine& l_rcLogged : l_cLog.Lines())
      if (l_rcLogged.text.find(std::string("test_cpn_registry.cpp(")) == 0 &&
          l_rcLogged.text.find(std::string("):  ") + l_rcLine.text) != std::string::npos) {
        l_bFound = true;
        EXPECT_EQ(l_rcLogged.level, l_rcLine.level);
      }
    EXPECT_TRUE(l_bFound);
  }
  const std::vector<KR_CPN_Report> l_vReports = l_cRecorder.Take();
  ASSERT_EQ(l_vReports.size(), 3u);
  EXPECT_EQ(l_vReports[1].m_nStyle, wxOK | wxICON_WARNING);
  EXPECT_FALSE(l_vReports[2].m_bShown);

  // A worker's flood is kept up to the cap, each text once; the rest is only logged.
  std::thread l_cWorker([] {
    // 150 different texts, each reported twice, make 300 reports.
    for (int l_n = 0; l_n < 150; ++l_n)
      for (int l_nRepeat = 0; l_nRepeat < 2; ++l_nRepeat)
        KR_CPN_ERROR(wxString::Format(wxT("fault %d"), l_n), wxT("Caption"));
  });
  l_cWorker.join();
  // Neither the cap nor the removal of duplicates applies to the recorder.
  EXPECT_EQ(l_cRecorder.Take().size(), 300u);
  const std::vector<KR_CPN_Report> l_vPending = KR_CPN_ErrorSink::Pending();
  ASSERT_EQ(l_vPending.size(), KR_CPN_ErrorSink::MAX_PENDING);
  // The earliest texts are kept and later ones dropped: counting from fault 0, the hundredth is
  // fault 99. Had the duplicates taken up places, the last would be fault 49.
  EXPECT_EQ(l_vPending.back().m_sText, wxT("fault 99"));
  // One call shows everything that waits, one dialog for each kept report, and empties the list.
  EXPECT_EQ(KR_CPN_ErrorSink::ShowPending(), KR_CPN_ErrorSink::MAX_PENDING);
  EXPECT_EQ(korvel_test::TakeShownDialogs().size(), KR_CPN_ErrorSink::MAX_PENDING);
  EXPECT_TRUE(KR_CPN_ErrorSink::Pending().empty());
}
