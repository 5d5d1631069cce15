/*
 * Checks the text that exceptions carry and the checkpoint that stops long computations. An
 * exception joins the base name of its file, the line, a virtual name and a virtual message into
 * one text, which what() builds once and keeps. The checkpoint turns a process-wide flag or an
 * elapsed time limit into such an exception. Tests that change the flag, the limit or the signal
 * handler use a fixture that resets all three, since later tests in the same process would
 * otherwise be stopped by them.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sstream>

#include "zelk/auxi/Interrupt.h"
#include "zelk/functions/FunctionExceptions.h"
#include "zelk/misc/Exception.h"

using namespace zelkmc;
using exc::Exc;

TEST(Exceptions, RenderingTable) {
  struct Case {
    Exc::FileLine where;
    std::function<std::string(const Exc::FileLine&)> render;
    const char* want;
  };
  // The text is copied into a string because the pointer from what() belongs to an exception that
  // is gone once the calling lambda returns.
  auto l_render = [](const Exc& p_exc) { return std::string(p_exc.what()); };
  // Paths are cut after the last slash or backslash, so "a\b\name.ext" shows as name.ext. The line
  // number is printed as given, even -3, and an empty message still leaves the colon and space
  // before it.
  const Case l_cases[] = {
      {Exc::FileLine("dir/sub/name.ext", 12), [&](const Exc::FileLine& w) { return l_render(exc::ParseExc(w, "msg")); },
       "name.ext:12: Parse exception: msg"},
      {Exc::FileLine("a\\b\\name.ext", 7), [&](const Exc::FileLine& w) { return l_render(exc::Exc(w, "x y")); },
       "name.ext:7: Exception: x y"},
      {Exc::FileLine("plain.cpp", -3), [&](const Exc::FileLine& w) { return l_render(exc::ZeroDivisionExc(w, "")); },
       "plain.cpp:-3: Division by zero: "},
      {Exc::FileLine("w/x.cpp", 1), [&](const Exc::FileLine& w) { return l_render(exc::WriteExc(w, "m")); },
       "x.cpp:1: Write exception: m"},
      {Exc::FileLine("x.cpp", 2), [&](const Exc::FileLine& w) { return l_render(exc::InterruptExc(w, "caught CTRL-C")); },
       "x.cpp:2: Interrupted: caught CTRL-C"},
      {Exc::FileLine("x.cpp", 3), [&](const Exc::FileLine& w) { return l_render(exc::TimeoutExc(w, 30)); },
       "x.cpp:3: Timeout: after 30 sec"},
      {Exc::FileLine("x.cpp", 4), [&](const Exc::FileLine& w) { return l_render(exc::NoFreeDDNodesExc(w, "full")); },
       "x.cpp:4: DD Exception: full"},
      {Exc::FileLine("x.cpp", 5), [&](const Exc::FileLine& w) { return l_render(functions::DomainErrorException(w)); },
       "x.cpp:5: DomainErrorException: Error: argument out of function's domain"},
  };
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(l_case.want);
    EXPECT_EQ(l_case.render(l_case.where), l_case.want);
  }
}

TEST(Exceptions, RaiseSiteIsThisFilesBaseName) {
  exc::Exc l_exc(ZELK_FILELINE, "here");
  EXPECT_STREQ(l_exc.where().file, "test_exceptions.cpp");
  // Nothing follows the last separator here, so the base name is empty and not "trailing".
  EXPECT_EQ(exc::baseName("trailing/"), std::string());
  EXPECT_EQ(exc::baseName("noslash"), std::string("noslash"));
}

TEST(Exceptions, WhatIsCachedAndCopiesRenderAgain) {
  exc::ParseExc l_exc(Exc::FileLine("f.y", 9), "bad token");
  const char* l_first = l_exc.what();
  // EXPECT_EQ on two char pointers compares addresses, whereas EXPECT_STREQ compares characters.
  // This line thus proves the buffer is the same one.
  EXPECT_EQ(l_first, l_exc.what());  // the same buffer, not rebuilt
  exc::ParseExc l_copy(l_exc);
  EXPECT_STREQ(l_copy.what(), l_first);
  EXPECT_NE(static_cast<const void*>(l_copy.what()), static_cast<const void*>(l_first));
  // Assignment takes the text of the source, not the cached text of the target.
  exc::Exc l_other(Exc::FileLine("g.cpp", 1), "other");
  (void)l_other.what();
  // what() was called on the target just before, so a cached text exists that the assignment has
  // to drop.
  l_other = exc::Exc(Exc::FileLine("h.cpp", 2), "new");
  EXPECT_STREQ(l_other.what(), "h.cpp:2: Exception: new");
}

namespace {
// getMsg answers differently on every call; what() must keep its first text.
class Counting : public exc::Exc {
 public:
  using Exc::Exc;
  std::string getMsg() const override { return "call " + std::to_string(++m_nCalls); }
  // Mutable because getMsg is const. If what() rendered twice, the second check would see "call
  // 2".
  mutable int m_nCalls = 0;
};

class Failing : public exc::Exc {
 public:
  using Exc::Exc;
  // Throws in the middle of rendering. what() is noexcept in std::exception, so it has to catch
  // this itself, or the program would terminate.
  std::string getExcName() const override { throw std::runtime_error("no name"); }
};
}  // namespace

TEST(Exceptions, WhatKeepsItsFirstTextAndFallsBackToTheRawMessage) {
  Counting l_counting(Exc::FileLine("c.cpp", 1), "raw");
  EXPECT_STREQ(l_counting.what(), "c.cpp:1: Exception: call 1");
  EXPECT_STREQ(l_counting.what(), "c.cpp:1: Exception: call 1");
  Failing l_failing(Exc::FileLine("d.cpp", 1), "raw message");
  // The fallback is the bare message, without file, line or name.
  EXPECT_STREQ(l_failing.what(), "raw message");
}

TEST(Exceptions, StreamingUsesTheVirtualNameAndMessage) {
  exc::ParseExc l_exc(Exc::FileLine("p.cpp", 44), "oops");
  // Seen through the base type, the name must still be "Parse exception" and not "Exception".
  const exc::Exc& l_base = l_exc;
  std::ostringstream l_os;
  l_os << l_base;
  EXPECT_EQ(l_os.str(), "p.cpp:44: Parse exception: oops");
  // Caught as the standard exception, the same text shows.
  try {
    throw exc::TimeoutExc(Exc::FileLine("t.cpp", 1), 5);
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "t.cpp:1: Timeout: after 5 sec");
  }
}

TEST(Interruption, TimeLimitCountsWholeSeconds) {
  using std::chrono::milliseconds;
  // Elapsed time is cut to whole seconds and must exceed the limit: with limit 5, 5900 ms count as
  // 5 and do not pass, 6000 ms count as 6 and do.
  EXPECT_FALSE(timeLimitPassed(0, milliseconds(999)));
  EXPECT_TRUE(timeLimitPassed(0, milliseconds(1000)));
  EXPECT_FALSE(timeLimitPassed(5, milliseconds(5900)));
  EXPECT_TRUE(timeLimitPassed(5, milliseconds(6000)));
}

namespace {
// Leaves the process-wide interruption state as it found it.
class InterruptionState : public ::testing::Test {
 protected:
  // GoogleTest runs this even when the test body returns early on a fatal failure, so a set flag
  // or an expired limit does not reach the next test.
  void TearDown() override {
    PROG_WAS_INTERRUPTED = false;
    setTimeout(0);
    std::signal(SIGINT, SIG_DFL);
  }
};
}  // namespace

TEST_F(InterruptionState, CheckpointFollowsFlagThenLimit) {
  setTimeout(0);
  EXPECT_NO_THROW(checkInterruption(ZELK_FILELINE));  // no limit set: never a timeout
  setTimeout(100000);
  EXPECT_FALSE(timeout());
  EXPECT_NO_THROW(checkInterruption(ZELK_FILELINE));
  setTimeout(-1);  // a limit that has already run out
  try {
    checkInterruption(Exc::FileLine("dd.cpp", 3));
    FAIL() << "no timeout";
  } catch (const exc::TimeoutExc& e) {
    EXPECT_STREQ(e.what(), "dd.cpp:3: Timeout: after -1 sec");
  }
  PROG_WAS_INTERRUPTED = true;
  // The limit of -1 is still in force, so both reasons to stop hold here. Getting InterruptExc
  // shows that the flag is looked at first.
  EXPECT_THROW(checkInterruption(ZELK_FILELINE), exc::InterruptExc);
  try {
    checkInterruption(Exc::FileLine("dd.cpp", 4));
  } catch (const exc::InterruptExc& e) {
    EXPECT_STREQ(e.what(), "dd.cpp:4: Interrupted: caught CTRL-C");
  }
}

TEST_F(InterruptionState, CtrlCSetsTheFlagAndWritesTheNotice) {
  // Must come before the raise: under the default action SIGINT would end the test process.
  registerCtrlCHandler();
  testing::internal::CaptureStderr();
  // raise returns after the handler has run, so the notice and the flag can be checked at once
  // without waiting.
  std::raise(SIGINT);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "\n\nAborting computation (this can take some time)\n\n");
  EXPECT_TRUE(PROG_WAS_INTERRUPTED.load());
}
