#include <gtest/gtest.h>

#include <vector>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "AllocationFailures.h"
#include "DialogAnswers.h"
#include "LogCapture.h"
#include "kr_core/KR_CaughtException.h"
#include "kr_core/KR_Error.h"
#include "kr_core/KR_UserCommand.h"
#include "kr_core/KR_UserServices.h"
#include "kr_core/kr_utilities.h"

namespace {
struct VerboseScope {
  bool m_bOld;
  explicit VerboseScope(bool p_b) : m_bOld(wxLog::GetVerbose()) { wxLog::SetVerbose(p_b); }
  ~VerboseScope() { wxLog::SetVerbose(m_bOld); }
};
}  // namespace

TEST(Logging, LevelsAndVerboseFlag) {
  wxLog::SetLogLevel(wxLOG_Info);
  for (bool l_bVerbose : {false, true}) {
    SCOPED_TRACE(l_bVerbose);
    VerboseScope l_v(l_bVerbose);
    korvel_test::LogCapture l_log;
    KR_LOGDEBUG_(wxT("d"));
    KR_LOGMESSAGE_(wxT("m"));
    KR_LOGWARNING_(wxT("w"));
    KR_LOGERROR_(wxT("e"));
    const auto& l_lines = l_log.Lines();
    std::vector<std::pair<wxLogLevel, std::string>> l_got;
    for (auto& l_l : l_lines) l_got.push_back({l_l.level, l_l.text});
    std::vector<std::pair<wxLogLevel, std::string>> l_want = {
        {wxLOG_Message, "m"}, {wxLOG_Warning, "w"}, {wxLOG_Error, "e"}};
    if (l_bVerbose) l_want.insert(l_want.begin(), {wxLOG_Info, "d"});
    EXPECT_EQ(l_got, l_want);
  }
}

TEST(Logging, PercentIsLiteral) {
  VerboseScope l_v(true);
  korvel_test::LogCapture l_log;
  KR_LOGDEBUG_(wxT("a %d b %s"));
  KR_LOGMESSAGE_(wxT("100% %d"));
  KR_LOGWARNING_(wxT("%%"));
  KR_LOGERROR_(wxT("%s%s%s"));
  const auto& l_lines = l_log.Lines();
  ASSERT_EQ(l_lines.size(), 4u);
  EXPECT_EQ(l_lines[0].text, "a %d b %s");
  EXPECT_EQ(l_lines[1].text, "100% %d");
  EXPECT_EQ(l_lines[2].text, "%%");
  EXPECT_EQ(l_lines[3].text, "%s%s%s");
}

TEST(Logging, LocatedLineNamesBaseFileOnly) {
  EXPECT_EQ(KR_LocatedText("/a/b/c/file.cpp", 42, wxT("hello")), wxT("file.cpp(42):  hello"));
  EXPECT_EQ(KR_LocatedText("C:\\x\\y.cpp", 7, wxT("t")), wxT("y.cpp(7):  t"));
  EXPECT_EQ(KR_LocatedText("plain.cpp", 1, wxT("")), wxT("plain.cpp(1):  "));
  wxString l_s = KR_AT(wxT("x"));
  EXPECT_TRUE(l_s.StartsWith(wxT("test_logging.cpp("))) << l_s;
}

namespace {
long long g_nFakeMicros = 0;
long long FakeClock() { return g_nFakeMicros; }
}  // namespace

TEST(Logging, StopWatchWritesStartAndSpan) {
  KR_StopWatch::SetClock(&FakeClock);
  korvel_test::LogCapture l_log;
  g_nFakeMicros = 1000000;
  {
    KR_StopWatch l_sw(wxT("Start saving file x.pn"), wxT("Finished saving in"), wxT("ok"));
    g_nFakeMicros += 62005999;  // 62 s, 5 ms and change
  }
  {
    KR_StopWatch l_sw(wxT("go"), wxT("done in"));
  }
  KR_StopWatch::SetClock(nullptr);
  const auto& l_lines = l_log.Lines();
  ASSERT_EQ(l_lines.size(), 4u);
  EXPECT_EQ(l_lines[0].text, "Start saving file x.pn");
  EXPECT_EQ(l_lines[1].text, "Finished saving in 00:01:02.005 ok");
  EXPECT_EQ(l_lines[3].text, "done in 00:00:00.000 ");
  EXPECT_EQ(l_lines[1].level, wxLOG_Message);
  EXPECT_EQ(KR_StopWatch::EndLine(wxT("t"), 3600LL * 1000000 + 1250000, wxT("")), wxT("t 01:00:01.250 "));
}

// An import ends its stop watch through std::optional::reset, which lets nothing out: each
// allocation in turn, from the first, runs out while the end line is made and written. The
// program goes on, and the end line is either there whole or not there at all.
TEST(Logging, StopWatchEndingWhileMemoryRunsOutLogsItsEndLineWholeOrNotAtAll) {
  KR_StopWatch::SetClock(&FakeClock);
  const std::string l_sWhole = "Finished import in 00:01:02.005 of the net";
  bool l_bFailureReached = true;
  long l_nFailing = 1;
  for (; l_bFailureReached && l_nFailing < 100000; ++l_nFailing) {
    SCOPED_TRACE(l_nFailing);
    korvel_test::LogCapture l_log;
    std::optional<KR_StopWatch> l_cWatch;
    g_nFakeMicros = 1000000;
    l_cWatch.emplace(wxT("Doing the import"), wxT("Finished import in"), wxT("of the net"));
    g_nFakeMicros += 62005999;
    korvel_test::t_nAllocationsUntilFailure = l_nFailing;
    l_cWatch.reset();
    l_bFailureReached = korvel_test::t_nAllocationsUntilFailure == 0;
    korvel_test::t_nAllocationsUntilFailure = 0;
    const auto& l_vLines = l_log.Lines();
    ASSERT_FALSE(l_vLines.empty());
    EXPECT_EQ(l_vLines.front().text, "Doing the import");
    if (l_vLines.size() > 1) {
      EXPECT_EQ(l_vLines.size(), 2u);
      EXPECT_EQ(l_vLines.back().text, l_sWhole);
    }
    // Once no allocation ran out, the line is there.
    if (!l_bFailureReached) EXPECT_EQ(l_vLines.size(), 2u);
  }
  KR_StopWatch::SetClock(nullptr);
  EXPECT_FALSE(l_bFailureReached) << "the end line never got past the failing allocations";
  EXPECT_GT(l_nFailing, 2) << "no allocation was made to run out";
}

TEST(Logging, MessageBoxGoesThroughTheTestHook) {
  korvel_test::TakeShownDialogs();
  korvel_test::PushDialogAnswer(wxID_YES);
  int l_nAnswer = KR_MESSAGEBOX(wxT("Save changes?"), wxT("Question"), wxYES_NO | wxICON_QUESTION);
  EXPECT_EQ(l_nAnswer, wxYES);
  auto l_shown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(l_shown.size(), 1u);
  EXPECT_EQ(l_shown[0].message, "Save changes?");
  // Nothing queued: the default answer, never a blocked test.
  EXPECT_EQ(KR_MESSAGEBOX(wxT("Hello"), wxT("Information"), 2052), wxCANCEL);
}

namespace {
struct Checked : KR_Error {
  bool Pointer(const int* p_pnValue) {
    KR_CHECK_POINTER(p_pnValue, return false);
    return true;
  }
  int* Cond(bool p_bOk) {
    KR_CHECK_BOOL(p_bOk && true, return nullptr);
    static int s_n;
    return &s_n;
  }
  // Sums the values that are there: a missing one is skipped, not read.
  int SumPresent(const std::vector<const int*>& p_vValues) {
    int l_nSum = 0;
    for (const int* l_pnValue : p_vValues) {
      KR_CHECK_POINTER(l_pnValue, continue);
      l_nSum += *l_pnValue;
    }
    return l_nSum;
  }
};
}  // namespace

TEST(Logging, CheckHelpersStoreLogAndAct) {
  VerboseScope l_v(true);
  korvel_test::LogCapture l_log;
  Checked l_c;
  int l_n = 0;
  EXPECT_TRUE(l_c.Pointer(&l_n));
  EXPECT_FALSE(l_c.IsError());
  EXPECT_FALSE(l_c.Pointer(nullptr));
  EXPECT_TRUE(l_c.IsError());
  wxString l_sText = l_c.GetLastError();
  EXPECT_TRUE(l_sText.StartsWith(wxT("pointer error in "))) << l_sText;
  EXPECT_TRUE(l_sText.EndsWith(wxT("): p_pnValue is NULL, we return FALSE"))) << l_sText;
  EXPECT_TRUE(l_sText.Contains(wxT("test_logging.cpp("))) << l_sText;
  EXPECT_EQ(l_c.Cond(false), nullptr);
  EXPECT_TRUE(l_c.GetLastError().EndsWith(wxT("):  p_bOk && true is FALSE, we return NULL")))
      << l_c.GetLastError();
  EXPECT_TRUE(l_c.GetLastError().StartsWith(wxT("boolean error in ")));
  ASSERT_EQ(l_log.Lines().size(), 2u);
  EXPECT_EQ(l_log.Lines()[0].level, wxLOG_Info);
  EXPECT_EQ(KR_FormatEventError("f.cpp", 3, "ok", "return"), wxT("proccess event in f.cpp(3):  ok is FALSE, we return"));
  // "continue" as the action skips to the caller's next round.
  const int l_nOne = 1, l_nTwo = 2;
  EXPECT_EQ(l_c.SumPresent({&l_nOne, nullptr, &l_nTwo}), 3);
}

// A call into the utility library that throws: the object keeps the located text, one error
// line is logged, and the answer is false; a call that returns leaves everything as it was.
TEST(Logging, CrossingTheUtilityLibraryTurnsExceptionsIntoErrors) {
  struct Case {
    const char* m_pchName;
    std::function<void()> m_fnCall;
    bool m_bObject;
    const char* m_pchText;  // null: the call completes
  };
  const Case l_aCases[] = {
      {"returns", [] {}, true, nullptr},
      {"standard exception", [] { throw std::runtime_error("division by zero"); }, true,
       "division by zero"},
      {"anything else", [] { throw 42; }, true, "unknown exception, testing"},
      {"no object", [] { throw std::out_of_range("index"); }, false, "index"},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    korvel_test::LogCapture l_log;
    KR_Error l_cObject;
    bool l_bDone = KR_CROSS(l_rCase.m_bObject ? &l_cObject : nullptr, wxT("unknown exception, testing"),
                            l_rCase.m_fnCall);
    if (!l_rCase.m_pchText) {
      EXPECT_TRUE(l_bDone);
      EXPECT_FALSE(l_cObject.IsError());
      EXPECT_TRUE(l_log.Lines().empty());
      continue;
    }
    EXPECT_FALSE(l_bDone);
    ASSERT_EQ(l_log.Lines().size(), 1u);
    EXPECT_EQ(l_log.Lines()[0].level, wxLOG_Error);
    const std::string l_sEnd = std::string("):  ") + l_rCase.m_pchText;
    EXPECT_NE(l_log.Lines()[0].text.find("test_logging.cpp("), std::string::npos) << l_log.Lines()[0].text;
    EXPECT_NE(l_log.Lines()[0].text.find(l_sEnd), std::string::npos) << l_log.Lines()[0].text;
    EXPECT_EQ(l_cObject.IsError(), l_rCase.m_bObject);
    if (l_rCase.m_bObject) { EXPECT_EQ(l_cObject.GetLastError().utf8_string(), l_log.Lines()[0].text); }
  }
}

namespace logging_test {
struct NoStandardError {};
}  // namespace logging_test

// What a catch (...) caught is named by the type the code threw.
TEST(Logging, ACaughtExceptionWithoutTextIsNamedByItsType) {
  const std::pair<std::function<void()>, const char*> l_aCases[] = {
      {[] { throw 42; }, "unknown exception of type int"},
      {[] { throw logging_test::NoStandardError(); }, "unknown exception of type logging_test::NoStandardError"},
      {[] { throw std::runtime_error("a text"); }, "unknown exception of type std::runtime_error"},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.second);
    wxString l_sText;
    try {
      l_rCase.first();
    } catch (...) {
      l_sText = KR_CaughtExceptionText();
    }
    EXPECT_EQ(l_rCase.second, l_sText.utf8_string());
  }
}

namespace {
// The services' side of a command the user chose: what each command told, as (command, text).
class TellingServices : public KR_UserServices {
 public:
  void TellOutcome(const wxString& p_sCommand, const wxString& p_sFailure) override {
    m_vTold.push_back({p_sCommand.utf8_string(), p_sFailure.utf8_string()});
  }
  std::vector<std::pair<std::string, std::string>> m_vTold;
};
}  // namespace

// A command collects the failures met while it runs and tells them once, when the outermost one
// ends: in words given for the user where there are some, else in the log's lines without the
// source places; nothing when a box told the user meanwhile, unless the command gives a verdict,
// which is told in any case. The log keeps its lines as they were.
TEST(Logging, ACommandTellsWhatFailedWhileItRanOnceInWordsForTheUser) {
  const std::string l_sHint = "\n\nThe Log window (Alt+3) shows what happened.";
  struct Case {
    const char* name;
    std::function<void()> run;
    std::vector<std::pair<std::string, std::string>> told;
  } l_aCases[] = {
      {"nothing failed", [] { KR_UserCommand l_c(wxT("Save")); KR_LOGMESSAGE_(wxT("saved")); }, {}},
      {"an error line",
       [] {
         KR_UserCommand l_c(wxT("Save"));
         KR_LOGERROR_(KR_LocatedText("/src/KR_Doc.cpp", 12, wxT("the folder is not writable")));
         KR_LOGERROR_(KR_LocatedText("/src/KR_Doc.cpp", 12, wxT("the folder is not writable")));
       },
       {{"Save", "Save met this problem:\n- the folder is not writable" + l_sHint}}},
      {"words besides the lines",
       [] {
         KR_UserCommand l_c(wxT("Export"));
         KR_LOGERROR_(KR_LocatedText("/src/KR_Attr.cpp", 129, wxT("\"x\" value not allowed")));
         KR_UserCommand::Note(wxT("P1, Marking \"x\": no such constant"));
         KR_UserCommand::Note(wxT("T1, rate \"(\": it does not read"));
       },
       {{"Export", "Export met these problems:\n- P1, Marking \"x\": no such constant\n- T1, rate \"(\": it does not read" +
                       l_sHint}}},
      {"a box told it",
       [] {
         KR_UserCommand l_c(wxT("Export"));
         KR_LOGERROR_(wxT("the export failed"));
         KR_MESSAGEBOX(wxT("The export failed."), wxT("Export"), wxOK, nullptr);
       },
       {}},
      {"a command within another",
       [] {
         KR_UserCommand l_c(wxT("Start Anim-Mode"));
         { KR_UserCommand l_cInner(wxT("Save")); KR_LOGERROR_(wxT("inner failure")); }
         KR_LOGERROR_(wxT("outer failure"));
       },
       {{"Start Anim-Mode", "Start Anim-Mode met these problems:\n- inner failure\n- outer failure" + l_sHint}}},
      {"a verdict without a fault",
       [] { KR_UserCommand l_c(wxT("Check Net")); l_c.TellVerdict(); }, {{"Check Net", ""}}},
      {"a verdict after a box",
       [] {
         KR_UserCommand l_c(wxT("Check Net"));
         l_c.TellVerdict();
         KR_LOGERROR_(wxT("Errors found."));
         KR_MESSAGEBOX(wxT("Errors found."), wxT("Check Net"), wxOK, nullptr);
       },
       {{"Check Net", ""}}},
      {"outside a command", [] { KR_LOGERROR_(wxT("alone")); KR_UserCommand::Note(wxT("alone")); }, {}},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.name);
    TellingServices l_cServices;
    KR_UserServices* l_pcOld = KR_UserServices::Install(&l_cServices);
    korvel_test::LogCapture l_cLog;
    l_rCase.run();
    KR_UserServices::Install(l_pcOld);
    EXPECT_EQ(l_rCase.told, l_cServices.m_vTold);
  }
  // Without a user the failure is only logged; the log line keeps the source place.
  KR_UserServices* l_pcOld = KR_UserServices::Install(nullptr);
  korvel_test::LogCapture l_cLog;
  {
    KR_UserCommand l_c(wxT("Save"));
    KR_LOGERROR_(KR_LocatedText("/src/KR_Doc.cpp", 12, wxT("the folder is not writable")));
  }
  EXPECT_TRUE(l_cLog.Contains("KR_Doc.cpp(12):  the folder is not writable"));
  EXPECT_TRUE(l_cLog.Contains("Save: Save met this problem:\n- the folder is not writable" + l_sHint));
  KR_UserServices::Install(l_pcOld);
}
