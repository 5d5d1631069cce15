// The token game's marking and step-sequence files: what a recording writes, when it asks and
// refuses, a failed write, and replaying a recorded run.
#include <gtest/gtest.h>
#include <wx/msgdlg.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "../AnimNets.h"
#include "DialogAnswers.h"
#include "TestPaths.h"
#include "kr_core/MTRand.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/netclasses/KR_DS_SimplePed.h"

namespace {

using korvel_test::AnimNet;
using korvel_test::Messages;

// A ring p1 -> t1 -> p2 -> t2 -> p3 -> t3 -> p1 with one token in p1: one firing a step.
struct Ring {
  AnimNet net{new KR_DS_SimplePed()};
  Ring() {
    KR_DS_Node* l_apcPlaces[3] = {net.Place("p1", 1), net.Place("p2", 0), net.Place("p3", 0)};
    // The remainder closes the ring: for l_n = 2 the output place is (2 + 1) % 3 = 0, so t3 feeds
    // p1. One token means that just one transition is enabled at a time, and the runs below do not
    // depend on the random numbers.
    for (int l_n = 0; l_n < 3; ++l_n) {
      KR_DS_Node* l_pcT = net.Transition("t" + std::to_string(l_n + 1));
      net.Arc(l_apcPlaces[l_n], l_pcT, "1");
      net.Arc(l_pcT, l_apcPlaces[(l_n + 1) % 3], "1");
    }
  }
};

class AnimFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    korvel_test::TakeShownDialogs();
    // A fixed seed makes the random choices the same in each run, whichever tests ran before.
    KR_MTRand().seed(11u);
  }
  // GoogleTest makes a new fixture object for each test, so files written by one test are not
  // found by another.
  korvel_test::TempDir m_cDir;
};

TEST_F(AnimFiles, MarkingsFromStartTwoEveryThreeToEight) {
  Ring l_cRing;
  KR_DS_PedAnimation* l_pcGame = l_cRing.net.Start();
  ASSERT_NE(nullptr, l_pcGame);
  KR_DS_ExportRequest l_cRequest;
  // The name is given without an extension; the game adds .mseq to it, as the reads below show.
  l_cRequest.m_sFile = wxString::FromUTF8(m_cDir.file("ring"));
  l_cRequest.m_sStart = wxT("2");
  l_cRequest.m_sEvery = wxT("3");
  l_cRequest.m_sStop = wxT("8");
  ASSERT_TRUE(l_pcGame->ExportDetails(l_cRequest));
  // The header is written when the export is accepted, before any step has run.
  EXPECT_EQ("Time,p1,p2,p3\n", korvel_test::ReadFile(m_cDir.file("ring.mseq")));
  // Start 2, every 3 and stop 8 select steps 2, 5 and 8. The end is not announced by step 8 itself
  // but by the ninth step, the first one past the stop, and the tenth is silent again. At the
  // start of step n the token is in place (n - 1) % 3 + 1, which is p2 for 2, 5 and 8, so the
  // three records show the same marking.
  for (int l_nStep = 1; l_nStep <= 8; ++l_nStep) ASSERT_TRUE(l_cRing.net.StepOnce(0));
  EXPECT_TRUE(Messages().empty());
  ASSERT_TRUE(l_cRing.net.StepOnce(0));
  EXPECT_EQ(std::vector<std::string>{"Export completed."}, Messages());
  ASSERT_TRUE(l_cRing.net.StepOnce(0));
  EXPECT_TRUE(Messages().empty());
  // Each record holds the marking at the start of its step.
  EXPECT_EQ("Time,p1,p2,p3\n2,0,1,0\n5,0,1,0\n8,0,1,0\n",
            korvel_test::ReadFile(m_cDir.file("ring.mseq")));
  // A backward step ends the recording.
  EXPECT_TRUE(l_pcGame->IsRecording());
  // Passing the stop step has not ended the recording, so it takes this step to show the change.
  ASSERT_TRUE(l_cRing.net.StepOnce(1));
  EXPECT_FALSE(l_pcGame->IsRecording());
}

TEST_F(AnimFiles, RefusedRequestsTouchNothing) {
  Ring l_cRing;
  KR_DS_PedAnimation* l_pcGame = l_cRing.net.Start();
  ASSERT_NE(nullptr, l_pcGame);
  // The carriage return and the missing final newline would reveal a file that was read and
  // written back as text instead of left alone.
  const std::string l_sOld = "precious\r\nbytes";
  korvel_test::WriteFile(m_cDir.file("kept.mseq"), l_sOld);
  struct Case {
    const char* name;
    const char* start;
    const char* every;
    const char* stop;
    int answer;  // to the overwrite question; 0 when none is asked
    const char* message;
  };
  // The file exists in every row, yet only the last one leads to the question: the numbers are
  // checked first, and a bad one refuses the request without asking.
  const Case l_cCases[] = {
      {"not a number", "1", "x", "100", 0, "Only integer values are accepted."},
      {"every 0", "1", "0", "100", 0, "Every has to be at least 1."},
      {"every below 0", "1", "-2", "100", 0, "Every has to be at least 1."},
      {"no to overwriting", "1", "1", "100", wxID_NO, "Export failed"},
  };
  for (const Case& l_rcCase : l_cCases) {
    SCOPED_TRACE(l_rcCase.name);
    KR_DS_ExportRequest l_cRequest;
    l_cRequest.m_sFile = wxString::FromUTF8(m_cDir.file("kept"));
    l_cRequest.m_sStart = l_rcCase.start;
    l_cRequest.m_sEvery = l_rcCase.every;
    l_cRequest.m_sStop = l_rcCase.stop;
    // The answer has to be queued before the call, because the question is asked inside
    // ExportDetails.
    if (l_rcCase.answer) korvel_test::PushDialogAnswer(l_rcCase.answer);
    EXPECT_FALSE(l_pcGame->ExportDetails(l_cRequest));
    // Messages are compared in the order shown: the question, if any, comes before the reason for
    // the refusal.
    std::vector<std::string> l_vExpected;
    if (l_rcCase.answer) l_vExpected.push_back("File already exists. Do you want to overwrite it?");
    l_vExpected.push_back(l_rcCase.message);
    EXPECT_EQ(l_vExpected, Messages());
    EXPECT_FALSE(l_pcGame->IsRecording());
    // A step after the refusal proves that no recording was left half started, which would add to
    // the old file only now.
    ASSERT_TRUE(l_cRing.net.StepOnce(0));
    EXPECT_EQ(l_sOld, korvel_test::ReadFile(m_cDir.file("kept.mseq")));
  }
  // Yes replaces it.
  KR_DS_ExportRequest l_cRequest;
  // Start, every and stop keep the request's defaults here, and those pass the number checks.
  l_cRequest.m_sFile = wxString::FromUTF8(m_cDir.file("kept"));
  korvel_test::PushDialogAnswer(wxID_YES);
  EXPECT_TRUE(l_pcGame->ExportDetails(l_cRequest));
  EXPECT_EQ("Time,p1,p2,p3\n", korvel_test::ReadFile(m_cDir.file("kept.mseq")));
}

TEST_F(AnimFiles, AFailedWriteIsToldOnceAndEndsTheRecording) {
  // On Linux this device can be opened for writing, but every write to it fails for lack of space.
  // Where it does not exist the test cannot provoke the failure and is skipped.
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  Ring l_cRing;
  KR_DS_PedAnimation* l_pcGame = l_cRing.net.Start();
  ASSERT_NE(nullptr, l_pcGame);
  KR_DS_ExportRequest l_cRequest;
  l_cRequest.m_sFile = wxString::FromUTF8(m_cDir.file("lost"));
  ASSERT_TRUE(l_pcGame->ExportDetails(l_cRequest));
  // One step goes to the ordinary file first, so the recording is known to be under way before the
  // path is changed.
  ASSERT_TRUE(l_cRing.net.StepOnce(0));
  // The file now leads where nothing fits.
  const std::string l_sFile = m_cDir.file("lost.mseq");
  ASSERT_EQ(0, unlink(l_sFile.c_str()));
  // The swap works because the record is opened again by its path for a step. A file handle held
  // since the export would still lead to the unlinked file and see no error.
  ASSERT_EQ(0, symlink("/dev/full", l_sFile.c_str()));
  ASSERT_TRUE(l_cRing.net.StepOnce(0));
  const std::vector<std::string> l_vMessages = Messages();
  ASSERT_EQ(1u, l_vMessages.size());
  // Position 0 means that the message begins with this text; what follows the colon is the
  // system's reason and is left open.
  EXPECT_EQ(0u, l_vMessages[0].find("Error in writing file " + l_sFile + ": ")) << l_vMessages[0];
  EXPECT_FALSE(l_pcGame->IsRecording());
  // The recording is over, so a further step neither tries the file again nor repeats the message.
  ASSERT_TRUE(l_cRing.net.StepOnce(0));
  EXPECT_TRUE(Messages().empty());
}

// A record appended to follows links as a save does: one that another user planted in a
// folder that is sticky and writable by everyone is not followed, the file it leads to stays as
// it was, and the recording ends with the reason; a pipe put in the record's place is not
// waited on. Links of another owner need root.
TEST_F(AnimFiles, ARecordIsNotWrittenThroughALinkPlantedInASharedFolderNorIntoAPipe) {
  const std::string l_sShared = m_cDir.file("shared");
  ASSERT_EQ(0, mkdir(l_sShared.c_str(), 0755));
  // The mode given to mkdir is cut by the process's umask, so the sticky and world-writable bits
  // are set in a call of their own.
  ASSERT_EQ(0, chmod(l_sShared.c_str(), 01777));
  const std::string l_sVictim = m_cDir.file("victim.txt");
  korvel_test::WriteFile(l_sVictim, "mine\n");
  struct Case {
    const char* m_pchName;
    bool m_bNeedsRoot;
    const char* m_pchReason;
  };
  const Case l_aCases[] = {
      {"planted link", true, "is not followed: it lies in the folder"},
      {"pipe", false, "is a named pipe (FIFO), not a file; nothing was written to it."},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    // Only a row that changes an owner is passed over without root; the pipe row still runs.
    if (l_rCase.m_bNeedsRoot && geteuid() != 0) continue;
    Ring l_cRing;
    KR_DS_PedAnimation* l_pcGame = l_cRing.net.Start();
    ASSERT_NE(nullptr, l_pcGame);
    KR_DS_ExportRequest l_cRequest;
    l_cRequest.m_sFile = wxString::FromUTF8(l_sShared + "/record");
    const std::string l_sFile = l_sShared + "/record.mseq";
    // Clears what the row before left at this path; otherwise the export would find a file there
    // and ask about overwriting. On the first row there is nothing to remove, so the result is not
    // checked.
    unlink(l_sFile.c_str());
    ASSERT_TRUE(l_pcGame->ExportDetails(l_cRequest));
    // The record starts as a plain file made by the game. The link or pipe takes its place only
    // between two steps, so it is the append that meets it and not the export's own opening.
    ASSERT_TRUE(l_cRing.net.StepOnce(0));
    ASSERT_EQ(0, unlink(l_sFile.c_str()));
    if (l_rCase.m_bNeedsRoot) {
      ASSERT_EQ(0, symlink(l_sVictim.c_str(), l_sFile.c_str()));
      // lchown changes the owner of the link itself. Plain chown would follow the link and hand
      // over the victim file, and the link would still belong to the running user.
      ASSERT_EQ(0, lchown(l_sFile.c_str(), 65534, 65534));
    } else {
      // Nobody reads from this pipe, so a plain blocking open for writing would never return and
      // the test would hang here instead of failing.
      ASSERT_EQ(0, mkfifo(l_sFile.c_str(), 0600));
    }
    ASSERT_TRUE(l_cRing.net.StepOnce(0));
    const std::vector<std::string> l_vMessages = Messages();
    ASSERT_EQ(1u, l_vMessages.size());
    EXPECT_EQ(0u, l_vMessages[0].find("Error in writing file " + l_sFile + ": ")) << l_vMessages[0];
    EXPECT_NE(std::string::npos, l_vMessages[0].find(l_rCase.m_pchReason)) << l_vMessages[0];
    EXPECT_FALSE(l_pcGame->IsRecording());
    EXPECT_EQ("mine\n", korvel_test::ReadFile(l_sVictim));
  }
}

// p holds 2; t1 and t2 both move a token from p to q, t3 moves it back: in Single mode a random
// one of the enabled fires each step.
struct Choice {
  AnimNet net{new KR_DS_SimplePed()};
  Choice() {
    // The tokens in p and q always add up to 2, so some transition is enabled in every marking and
    // this net never comes to a dead state by itself.
    KR_DS_Node* l_pcP = net.Place("p", 2);
    KR_DS_Node* l_pcQ = net.Place("q", 0);
    for (const char* l_pchName : {"t1", "t2"}) {
      KR_DS_Node* l_pcT = net.Transition(l_pchName);
      net.Arc(l_pcP, l_pcT, "1");
      net.Arc(l_pcT, l_pcQ, "1");
    }
    KR_DS_Node* l_pcBack = net.Transition("t3");
    net.Arc(l_pcQ, l_pcBack, "1");
    net.Arc(l_pcBack, l_pcP, "1");
  }
};

// Joins the names of the step's elements in the order the game lists them, each followed by a
// space. Comparing two results therefore compares the order as well as the members.
std::string Fired(KR_DS_PedAnimation* p_pcGame) {
  std::string l_sNames;
  for (KR_Data* l_pcElement : p_pcGame->GetSteppedElements())
    l_sNames += l_pcElement->GetAttribute(wxT("Name"))->GetValueString().utf8_string() + " ";
  return l_sNames;
}

TEST_F(AnimFiles, AStepSequenceRecordedInSingleModeReplaysTheSameSteps) {
  Choice l_cNet;
  KR_DS_PedAnimation* l_pcGame = l_cNet.net.Start();
  ASSERT_NE(nullptr, l_pcGame);
  // Set before the export, because the file's header names the stepping mode and the replay takes
  // it from there.
  l_pcGame->SetStepping(KR_ANIM_STEP_SINGLE);
  KR_DS_ExportRequest l_cRequest;
  l_cRequest.m_sFile = wxString::FromUTF8(m_cDir.file("run"));
  // Kind 1 writes the fired transitions to a .tseq file, where the requests that leave the kind
  // alone write markings to .mseq.
  l_cRequest.m_nKind = 1;
  // The stop equals the number of steps run below, so all twelve are in the file.
  l_cRequest.m_sStop = wxT("12");
  ASSERT_TRUE(l_pcGame->ExportDetails(l_cRequest));
  std::vector<std::string> l_vRecorded;
  for (int l_nStep = 0; l_nStep < 12; ++l_nStep) {
    ASSERT_TRUE(l_cNet.net.StepOnce(0));
    l_vRecorded.push_back(Fired(l_pcGame));
  }
  const std::string l_sFile = korvel_test::ReadFile(m_cDir.file("run.tseq"));
  EXPECT_EQ(0u, l_sFile.find("Stepping:Single,AC:Disabled,transition=\n1 | "));

  // A fresh game of the same net, in another mode: the file's header sets it back.
  AnimNet& l_rcNet = l_cNet.net;
  // The replay has to begin from the same marking as the recording did, so the first game is reset
  // before a new one is started. Its pointer is not used after that.
  l_pcGame->OnReset();
  KR_DS_PedAnimation* l_pcReplay = l_rcNet.Start();
  ASSERT_NE(nullptr, l_pcReplay);
  // Mode, auto-concurrency and seed are all made different from the recorded run. Equal steps can
  // then come only from the file and not from the same random numbers.
  l_pcReplay->SetStepping(KR_ANIM_STEP_MAXIMUM);
  l_pcReplay->SetAutoConcurrency(true);
  KR_MTRand().seed(999u);
  ASSERT_TRUE(l_pcReplay->ImportDetails(wxString::FromUTF8(m_cDir.file("run.tseq"))));
  EXPECT_EQ(KR_ANIM_STEP_SINGLE, l_pcReplay->GetStepping());
  EXPECT_FALSE(l_pcReplay->GetAutoConcurrency());
  // Drops whatever the import has shown, so that the check after the loop sees only messages from
  // the steps.
  Messages();
  for (size_t l_nStep = 0; l_nStep < l_vRecorded.size(); ++l_nStep) {
    SCOPED_TRACE(testing::Message() << "step " << l_nStep + 1);
    ASSERT_TRUE(l_rcNet.StepOnce(0));
    EXPECT_EQ(l_vRecorded[l_nStep], Fired(l_pcReplay));
  }
  EXPECT_TRUE(Messages().empty());
  // After the last entry nothing is left to fire.
  ASSERT_TRUE(l_rcNet.StepOnce(0));
  // The net still holds two tokens and has enabled transitions, so this text comes from the end of
  // the file and not from the marking.
  EXPECT_EQ(std::vector<std::string>{"Dead state: there are no enabled transitions"}, Messages());
}

TEST_F(AnimFiles, ReplayRefusesOtherFilesAndForeignIds) {
  Choice l_cNet;
  KR_DS_PedAnimation* l_pcGame = l_cNet.net.Start();
  ASSERT_NE(nullptr, l_pcGame);
  // The rows use the real ID of t1 and a valid header, so each file differs from a good one only
  // in the point that its name tells.
  const std::string l_sId =
      l_cNet.net.Node("t1")->GetAttribute(wxT("ID"))->GetValueString().utf8_string();
  const std::string l_sHeader = "Stepping:Maximum,AC:Enabled,transition=\n";
  struct Case {
    const char* name;
    std::string file;
    std::string content;  // not written when empty
    const char* message;
  };
  const Case l_cCases[] = {
      {"another extension", "run.tseq.txt", l_sHeader + "1 | " + l_sId + ".t1 :1\n",
       "Invalid file format."},
      {"no file", "missing.tseq", "", "File does not exist."},
      {"unknown id", "foreign.tseq", l_sHeader + "1 | 999.x :1\n",
       "Import file does not match with the given petri net."},
      {"unknown id on a continuation line", "cont.tseq",
       l_sHeader + "1 | " + l_sId + ".t1 :1,\n  | 999.x :1\n",
       "Import file does not match with the given petri net."},
      {"a short line", "short.tseq", l_sHeader + "1 |\n",
       "Import file does not match with the given petri net."},
      {"an empty line", "empty.tseq", l_sHeader + "1 | " + l_sId + ".t1 :1\n\n",
       "Import file does not match with the given petri net."},
      // Not waited on for a writer.
      {"a named pipe", "pipe.tseq", "", ""},
  };
  const std::string l_sPipe = m_cDir.file("pipe.tseq");
  // Made once before the loop and watched from here on, so that an attempt to open it in any row
  // is noticed.
  ASSERT_TRUE(korvel_test::MakeFifo(l_sPipe));
  korvel_test::FifoWatch l_cWatch(l_sPipe);
  const std::string l_sPipeRefused = "\"" + l_sPipe + "\" is a named pipe (FIFO), not a file; it is not read.";
  for (const Case& l_rcCase : l_cCases) {
    SCOPED_TRACE(l_rcCase.name);
    // Empty content leaves the path as it is: the missing file stays missing, and the pipe is not
    // written to, which could block the test itself.
    if (!l_rcCase.content.empty())
      korvel_test::WriteFile(m_cDir.file(l_rcCase.file), l_rcCase.content);
    EXPECT_FALSE(l_pcGame->ImportDetails(wxString::FromUTF8(m_cDir.file(l_rcCase.file))));
    // The pipe row has an empty message because its text contains the temporary path and is put
    // together above.
    EXPECT_EQ(std::vector<std::string>{*l_rcCase.message ? l_rcCase.message : l_sPipeRefused}, Messages());
    EXPECT_FALSE(l_pcGame->IsReplaying());
    // The mode stays as it was.
    EXPECT_EQ(KR_ANIM_STEP_INTERMEDIATE, l_pcGame->GetStepping());
  }
  EXPECT_FALSE(l_cWatch.Opened());
}

}  // namespace
