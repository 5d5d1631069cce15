// The unfolding dialog as the holder's Unfolding() shows it: its defaults, what "Start" writes
// into the holder for every engine and in the Load mode, a failed run, the run time, Pause and
// Abort during a built-in run, and a screenshot.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filepicker.h>
#include <wx/gauge.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/thread.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
#include <utility>

#include "DeclarationNets.h"
#include "DialogAnswers.h"
#include "LogCapture.h"
#include "ScreenGrab.h"
#include "TestPaths.h"
#include "WindowsSettled.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_UnfoldThread.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColUnfoldFile.h"
#include "kr_ds/netclasses/KR_DS_ColHPN.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStUnfolding.h"

namespace {

typedef KR_DLG_ColStUnfolding Dialog;

// Sends the event straight to the control's handlers, which have all run by the time this returns.
// It does not alter the control's own state, so a caller that needs a changed value sets it first.
void Click(wxWindow* p_pcControl, wxEventType p_eType) {
  wxCommandEvent l_cEvent(p_eType, p_pcControl->GetId());
  l_cEvent.SetEventObject(p_pcControl);
  l_cEvent.SetInt(1);
  p_pcControl->ProcessWindowEvent(l_cEvent);
}
void Press(wxButton* p_pcButton) { Click(p_pcButton, wxEVT_BUTTON); }
// SetValue() on a radio button raises no event in wxWidgets, so the event is sent separately;
// without it the dialog would not switch the controls that depend on the mode.
void Choose(wxRadioButton* p_pcRadio) {
  p_pcRadio->SetValue(true);
  Click(p_pcRadio, wxEVT_RADIOBUTTON);
}
// Replaces the engine of a kind for the test's lifetime.
class Engine {
 public:
  // InstallEngine() is static and hands back the engine it replaces, so the swap reaches every
  // holder, not just the fixture's. The replaced engine is kept for the destructor.
  Engine(KR_CPN_UnfoldingEngineKind p_eKind, KR_CPN_UnfoldingEngine p_fEngine)
      : m_eKind(p_eKind), m_fPrevious(KR_DS_ColPN_Unfolding::InstallEngine(p_eKind, std::move(p_fEngine))) {}
  // Puts the former engine back even when an ASSERT leaves the test early. Two objects of the same
  // kind must end in the reverse order of their creation, as locals in one scope do.
  ~Engine() { KR_DS_ColPN_Unfolding::InstallEngine(m_eKind, m_fPrevious); }

 private:
  KR_CPN_UnfoldingEngineKind m_eKind;
  KR_CPN_UnfoldingEngine m_fPrevious;
};

// A place instance p_1 and a transition instance t reading it.
bool SmallResult(KR_DS_ColPN_Unfolding& p_rHolder) {
  // The outer key is the coloured place and the inner one the colour. The pair "p" and "1" becomes
  // the name p_1 that the tests look for in the place names.
  KR_CPN_UnfoldedPlaceInfo& l_rcPlace = p_rHolder.EditUnfolded().m_mmUnfoldedDiscPlaces["p"]["1"];
  l_rcPlace.m_sNodeType = KR_DS_DISCRETE_PLACE;
  l_rcPlace.m_anNetMarkings = {1};
  KR_CPN_UnfoldedTransInfo& l_rcT = p_rHolder.EditUnfolded().m_mmUnfoldedStochTransitions["t"]["1"];
  l_rcT.m_sNodeType = KR_DS_STOCHASTIC_TRANS;
  KR_CPN_UnfoldedArcInfo l_cArc;
  // Place and colour must repeat the two keys used above, since the arc refers to its place
  // instance by them.
  l_cArc.m_sColPlaceName = wxT("p");
  l_cArc.m_sColor = wxT("1");
  l_cArc.m_sDiscContType = KR_DS_DISCRETE_PLACE;
  l_cArc.m_sArcType = wxT("Edge");
  l_cArc.m_nMultiplicity = 1;
  l_cArc.m_sMultiplicity = wxT("1");
  l_rcT.m_vInputArcs = {l_cArc};
  // Reports success to the holder, as an engine does.
  return true;
}

// Holds a small coloured net and the holder whose Unfolding() is tested. A test passes Run() an
// action that works the controls while the dialog is open, then examines the holder's settings and
// result after Run() has returned.
class UnfoldingDialog : public testing::Test {
 protected:
  UnfoldingDialog()
      : m_pcNetclass(std::make_unique<KR_DS_ColHPN>(wxT("Colored Stochastic Petri Net"))), m_cGraph(m_pcNetclass.get()) {
    EXPECT_TRUE(korvel_test::FillAllDeclarations(&m_cGraph, wxT("colorset: N | int | 1-2\n")));
    // Two transitions with no arcs and no colours are net enough here. Most tests replace the
    // engines or load a file, and the pause test adds its own transitions.
    for (const wxChar* l_pchName : {wxT("t1"), wxT("t2")}) {
      KR_DS_Node* l_pcNode = m_cGraph.GetNodeclass(KR_DS_STOCHASTIC_TRANS)->NewElement(1);
      l_pcNode->GetAttribute(wxT("Name"))->SetValueString(l_pchName, true);
    }
    m_cHolder.SetGraph(&m_cGraph);
    // Drops boxes recorded before the test proper, so that a later count of shown dialogs starts
    // from nothing.
    korvel_test::TakeShownDialogs();
  }
  // Joins the recorded texts into one string, used both to search for a message and to explain a
  // failed expectation.
  std::string Reports() {
    std::string l_s;
    for (const wxString& l_sText : m_cRecorder.Texts()) l_s += l_sText.utf8_string() + " | ";
    return l_s;
  }

  // Runs Unfolding() with the action answering its dialog; whether the dialog was shown.
  bool Run(const std::function<void(Dialog*)>& p_fAction, bool* p_pbResult) {
    // Stays false when no dialog comes up or when it is of another type. An ASSERT inside the
    // action leaves only the lambda, so callers wrap Run() in ASSERT_TRUE to stop the test itself.
    bool l_bShown = false;
    korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
      korvel_test::TakeShownDialogs();  // the dialog itself
      auto* l_pcDialog = dynamic_cast<Dialog*>(p_pcDialog);
      l_bShown = l_pcDialog != nullptr;
      ASSERT_NE(l_pcDialog, nullptr);
      p_fAction(l_pcDialog);
      // A fallback for actions that leave the dialog open, which would otherwise keep Unfolding()
      // waiting. The check is needed because Close, a finished run or an aborted one has already
      // ended the modal state.
      if (p_pcDialog->IsModal()) p_pcDialog->EndModal(wxID_ABORT);
    });
    *p_pbResult = m_cHolder.Unfolding();
    return l_bShown;
  }

  // Declared before the graph, which is built from its raw pointer: the net class is then
  // constructed first and destroyed last.
  std::unique_ptr<KR_DS_Netclass> m_pcNetclass;
  KR_DS_Graph m_cGraph;
  KR_DS_ColPN_Unfolding m_cHolder;
  korvel_test::TempDir m_cDir;
  KR_CPN_ErrorSink::Recorder m_cRecorder;
};

TEST_F(UnfoldingDialog, OpensWithItsDefaultsAndPauseTogglesBackAndClosesWithCancelByScreenshot) {
  korvel_test::LogCapture l_cLog;
  // Starts as the opposite of the expected result, so the check at the end proves that Unfolding()
  // really returned false.
  bool l_bResult = true;
  ASSERT_TRUE(Run(
      [&](Dialog* p_pcDialog) {
        EXPECT_EQ(p_pcDialog->GetTitle(), "Unfolding");
        EXPECT_TRUE(p_pcDialog->GetUnfoldRadio()->GetValue());
        EXPECT_FALSE(p_pcDialog->GetLoadRadio()->GetValue());
        EXPECT_EQ(p_pcDialog->GetEngineBox()->GetStringSelection(), "Gecode (intern)");
        EXPECT_EQ(p_pcDialog->GetEngineBox()->GetCount(), 4u);
        EXPECT_EQ(p_pcDialog->GetThreadChoice()->GetStringSelection(), "1");
        // The list offers one entry per processor, which is why the other tests ask for two
        // threads only where there are two processors.
        EXPECT_EQ(int(p_pcDialog->GetThreadChoice()->GetCount()), wxThread::GetCPUCount());
        EXPECT_FALSE(p_pcDialog->GetWriteBox()->GetValue());
        EXPECT_EQ(p_pcDialog->GetLoadPicker()->GetPath(), "");
        EXPECT_EQ(p_pcDialog->GetWritePicker()->GetPath(), "");
        EXPECT_EQ(p_pcDialog->GetStartButton()->GetLabel(), "Start");
        EXPECT_EQ(p_pcDialog->GetGauge()->GetValue(), 0);
        // The run time in the one form of the simulation dialogs' run times, from the start.
        EXPECT_EQ(p_pcDialog->GetRunTime()->GetLabel(), "0.000 s");
        // The argument is in milliseconds: 1250 gives 1.250 s, and 61500 is one minute with 1500
        // ms left over, giving 1 m 1.500 s.
        for (const auto& l_rTime : {std::make_pair(1250L, "1.250 s"), std::make_pair(61500L, "1 m 1.500 s")}) {
          p_pcDialog->SetUnfoldingStopWatch(l_rTime.first);
          EXPECT_EQ(p_pcDialog->GetRunTime()->GetLabel(), l_rTime.second);
        }

        // No run is going on here, yet the click already changes the holder's state. The second
        // click below returns it to not paused before the dialog is closed.
        Press(p_pcDialog->GetPauseButton());
        EXPECT_EQ(p_pcDialog->GetPauseButton()->GetLabel(), "Resume");
        EXPECT_EQ(p_pcDialog->GetPauseButton()->GetBackgroundColour(), *wxRED);
        EXPECT_TRUE(m_cHolder.Paused());
        Press(p_pcDialog->GetPauseButton());
        EXPECT_EQ(p_pcDialog->GetPauseButton()->GetLabel(), "Pause");
        EXPECT_EQ(p_pcDialog->GetPauseButton()->GetBackgroundColour(), *wxGREEN);
        EXPECT_FALSE(m_cHolder.Paused());

        // The dialog as the user sees it.
        p_pcDialog->Raise();
        // The grab reads what is on the screen, so the window has to be in front and fully painted
        // first.
        korvel_test::WaitUntilSettled(p_pcDialog);
        const wxImage l_cShot = korvel_test::GrabClient(p_pcDialog);
        ASSERT_TRUE(l_cShot.IsOk());
        EXPECT_TRUE(l_cShot.SaveFile(wxString::FromUTF8(m_cDir.file("unfolding.png")), wxBITMAP_TYPE_PNG));
        // An extra copy for a person to look at, written only when the variable names a folder.
        // Its result does not affect the test.
        if (const char* l_pchShots = std::getenv("KORVEL_UNFOLDING_SHOTS"))
          l_cShot.SaveFile(wxString::FromUTF8(std::string(l_pchShots) + "/unfolding.png"), wxBITMAP_TYPE_PNG);

        wxButton* l_pcClose = dynamic_cast<wxButton*>(p_pcDialog->FindWindow(wxID_CANCEL));
        ASSERT_NE(l_pcClose, nullptr);
        EXPECT_EQ(l_pcClose->GetLabel(), "Close");
        Press(l_pcClose);
      },
      &l_bResult));
  // Closing the dialog without a run counts as no unfolding: the result is false and the log gets
  // the same line as after a failure.
  EXPECT_FALSE(l_bResult);
  EXPECT_TRUE(l_cLog.Contains("Error while unfolding.\n"));
}

TEST_F(UnfoldingDialog, StartWritesTheEngineTheThreadsAndTheWritePathOnlyWhenTicked) {
  Engine l_cIDD(KR_CPN_UnfoldingEngineKind::IDD, SmallResult);
  Engine l_cGecode(KR_CPN_UnfoldingEngineKind::Gecode, SmallResult);
  Engine l_cBuiltIn(KR_CPN_UnfoldingEngineKind::Transitions, SmallResult);
  const std::string l_sThreads = wxThread::GetCPUCount() >= 2 ? "2" : "1";
  // Each row gives the entry selected in the engine box, whether the write box is ticked, and the
  // flags expected afterwards. The last entry is expressed by all three flags being false.
  const struct {
    int m_nEngine;
    bool m_bWrite;
    bool m_bIDD, m_bGecode, m_bCSP;
  } l_aCases[] = {{0, true, true, false, false},
                  {1, false, false, true, false},
                  {2, true, false, false, true},
                  {3, false, false, false, false}};
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_nEngine);
    // All flags begin as true, so the run has to clear those not chosen. In row 1, for instance,
    // the IDD and CSP flags must turn false while the Gecode flag stays.
    m_cHolder.EditSettings().m_bIDDEngine = m_cHolder.EditSettings().m_bGecodeEngine = m_cHolder.EditSettings().m_bCSPEngine = true;
    m_cHolder.EditSettings().m_sWriteFileName = wxT("earlier.ufd");
    // A file name of its own for each row, so that a file written by an earlier row cannot satisfy
    // the existence check of a later one.
    const std::string l_sPath = m_cDir.file("written" + std::to_string(l_rCase.m_nEngine) + ".ufd");
    bool l_bResult = false;
    ASSERT_TRUE(Run(
        [&](Dialog* p_pcDialog) {
          p_pcDialog->GetEngineBox()->SetSelection(l_rCase.m_nEngine);
          p_pcDialog->GetThreadChoice()->SetStringSelection(l_sThreads);
          p_pcDialog->GetWriteBox()->SetValue(l_rCase.m_bWrite);
          // The path is set in the unticked rows too. There it must be ignored: no file appears
          // and the holder keeps "earlier.ufd".
          p_pcDialog->GetWritePicker()->SetPath(wxString::FromUTF8(l_sPath));
          Press(p_pcDialog->GetStartButton());
        },
        &l_bResult));
    EXPECT_TRUE(l_bResult) << Reports();
    EXPECT_EQ(m_cHolder.GetSettings().m_sUnfoldingMode, "Unfold");
    EXPECT_EQ(m_cHolder.GetSettings().m_bIDDEngine, l_rCase.m_bIDD);
    EXPECT_EQ(m_cHolder.GetSettings().m_bGecodeEngine, l_rCase.m_bGecode);
    EXPECT_EQ(m_cHolder.GetSettings().m_bCSPEngine, l_rCase.m_bCSP);
    EXPECT_EQ(std::to_string(m_cHolder.GetSettings().m_nThreadCount), l_sThreads);
    EXPECT_EQ(m_cHolder.GetSettings().m_bWriteToFile, l_rCase.m_bWrite);
    EXPECT_EQ(m_cHolder.GetSettings().m_sWriteFileName.utf8_string(), l_rCase.m_bWrite ? l_sPath : "earlier.ufd");
    EXPECT_EQ(wxFileExists(wxString::FromUTF8(l_sPath)), l_rCase.m_bWrite);
    // The same holder serves all four rows, so a single name also shows that a new run does not
    // append to the list of the previous one.
    EXPECT_EQ(m_cHolder.GetUnfolded().m_msPlaceNames, std::vector<wxString>{wxT("p_1")});
  }
}

TEST_F(UnfoldingDialog, LoadReadsTheFileAndLeavesTheOtherChoices) {
  // A second holder produces the file, so the fixture's holder can get p_1 only by loading it.
  KR_DS_ColPN_Unfolding l_cSaved;
  SmallResult(l_cSaved);
  const std::string l_sPath = m_cDir.file("saved.ufd");
  ASSERT_TRUE(KR_DS_ColUnfoldFile(&l_cSaved).DoWrite(wxString::FromUTF8(l_sPath)));
  // These values differ from what the dialog's controls will show at Start. Seven threads need not
  // even be in the list; the number only has to survive.
  m_cHolder.EditSettings().m_bGecodeEngine = true;
  m_cHolder.EditSettings().m_nThreadCount = 7;
  m_cHolder.EditSettings().m_bWriteToFile = true;
  m_cHolder.EditSettings().m_sWriteFileName = wxT("kept.ufd");
  bool l_bResult = false;
  ASSERT_TRUE(Run(
      [&](Dialog* p_pcDialog) {
        Choose(p_pcDialog->GetLoadRadio());
        EXPECT_TRUE(p_pcDialog->GetLoadPicker()->IsEnabled());
        for (wxWindow* l_pcControl : std::initializer_list<wxWindow*>{
                 p_pcDialog->GetWriteBox(), p_pcDialog->GetWritePicker(), p_pcDialog->GetEngineBox(),
                 p_pcDialog->GetThreadChoice()})
          EXPECT_FALSE(l_pcControl->IsEnabled());
        // Going to Unfold and back again shows that the enabling follows the mode in both
        // directions and not just on the first change.
        Choose(p_pcDialog->GetUnfoldRadio());
        EXPECT_FALSE(p_pcDialog->GetLoadPicker()->IsEnabled());
        EXPECT_TRUE(p_pcDialog->GetEngineBox()->IsEnabled());
        Choose(p_pcDialog->GetLoadRadio());
        p_pcDialog->GetLoadPicker()->SetPath(wxString::FromUTF8(l_sPath));
        // Disabled controls can still be set from code. Were they read in the Load mode, entry 0
        // would set the IDD flag and clear the Gecode one, and the unticked box would switch
        // writing off.
        p_pcDialog->GetEngineBox()->SetSelection(0);
        p_pcDialog->GetWriteBox()->SetValue(false);
        Press(p_pcDialog->GetStartButton());
      },
      &l_bResult));
  EXPECT_TRUE(l_bResult);
  EXPECT_EQ(m_cHolder.GetSettings().m_sUnfoldingMode, "Load");
  EXPECT_EQ(m_cHolder.GetSettings().m_sLoadFileName.utf8_string(), l_sPath);
  EXPECT_TRUE(m_cHolder.GetSettings().m_bGecodeEngine);
  EXPECT_FALSE(m_cHolder.GetSettings().m_bIDDEngine);
  EXPECT_EQ(m_cHolder.GetSettings().m_nThreadCount, 7u);
  EXPECT_TRUE(m_cHolder.GetSettings().m_bWriteToFile);
  EXPECT_EQ(m_cHolder.GetSettings().m_sWriteFileName, "kept.ufd");
  EXPECT_EQ(m_cHolder.GetUnfolded().m_msPlaceNames, std::vector<wxString>{wxT("p_1")});
}

// The run's own error box says why: the dialog adds none, and ends with Abort.
TEST_F(UnfoldingDialog, AFailedStartEndsTheDialogWithAbort) {
  korvel_test::LogCapture l_cLog;
  const std::string l_sPath = m_cDir.file("absent.ufd");
  bool l_bResult = true;
  ASSERT_TRUE(Run(
      [&](Dialog* p_pcDialog) {
        Choose(p_pcDialog->GetLoadRadio());
        p_pcDialog->GetLoadPicker()->SetPath(wxString::FromUTF8(l_sPath));
        // Clears the return code, so that wxID_ABORT below can only come from the run started by
        // the next click.
        p_pcDialog->SetReturnCode(0);
        Press(p_pcDialog->GetStartButton());
        // Ended by the failed run, not by the test.
        EXPECT_FALSE(p_pcDialog->IsModal());
        // Has to be checked inside the action, because Run() itself ends a dialog that is still
        // open with the same code.
        EXPECT_EQ(p_pcDialog->GetReturnCode(), wxID_ABORT);
      },
      &l_bResult));
  EXPECT_FALSE(l_bResult);
  const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(l_vShown.size(), 1u);
  EXPECT_EQ(l_vShown[0].title, "Error");
  // rfind() with position 0 tests for a prefix. The reason after the colon is left open.
  EXPECT_EQ(l_vShown[0].message.rfind("The unfolding file '" + l_sPath + "' cannot be read: ", 0), 0u)
      << l_vShown[0].message;
  EXPECT_TRUE(l_cLog.Contains("Error while unfolding.\n"));
}


// Lets every worker of the built-in engine start one transition, then holds each transition
// whose number is above the allowance until the allowance grows or the run is aborted. The
// holding is bounded: a worker that waited too long gives up and the gate opens for good.
class TransitionGate {
 public:
  // The probe captures this object, so the gate must outlive every worker of the run; the
  // destructor puts the previous probe back.
  TransitionGate()
      : m_fPrevious(KR_DS_ColPN_UnfoldThread::SetTransitionProbe(
            [this](KR_DS_ColPN_Unfolding& p_rHolder, const wxString&) { Pass(p_rHolder); })) {}
  ~TransitionGate() { KR_DS_ColPN_UnfoldThread::SetTransitionProbe(m_fPrevious); }
  // The counters are atomic because the workers change or read them while the test steps do the
  // same on the GUI thread.
  std::atomic<unsigned> m_nStarted{0};
  std::atomic<unsigned> m_nAllowed{0};
  std::atomic<bool> m_bGaveUp{false};

 private:
  void Pass(KR_DS_ColPN_Unfolding& p_rHolder) {
    // The increment gives each transition its own number, from 1 upwards. With an allowance of 3,
    // numbers 1 to 3 pass and number 4 waits.
    const unsigned l_nNumber = ++m_nStarted;
    // At one millisecond or more per round, the limit of 60000 rounds is about a minute at the
    // least.
    for (int l_n = 0; l_n < 60000 && l_nNumber > m_nAllowed && !p_rHolder.Aborted() && !m_bGaveUp; ++l_n)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Still above the allowance without an abort means that the wait ran out, here or in another
    // worker. The flag then releases all waiting workers and lets later ones through at once.
    if (l_nNumber > m_nAllowed && !p_rHolder.Aborted()) m_bGaveUp = true;
  }
  KR_DS_ColPN_UnfoldThread::TransitionProbe m_fPrevious;
};

// The clicks reach the dialog on the GUI thread from inside the holder's wait, as a user's
// clicks do through the dialog's event loop: Pause holds the workers, a second Pause lets them
// go on, and the Start button, which reads "Abort" meanwhile, ends the run with Cancel before
// the remaining transitions are unfolded.
TEST_F(UnfoldingDialog, PauseHoldsTheWorkersOfABuiltInRunAndAbortEndsItWithCancel) {
  // With t1 and t2 from the fixture the net has 402 transitions, far more than the few that start
  // before the abort, so the run cannot finish by itself in between.
  const unsigned l_nTransitions = 400;
  for (unsigned l_n = 0; l_n < l_nTransitions; ++l_n) {
    KR_DS_Node* l_pcNode = m_cGraph.GetNodeclass(KR_DS_STOCHASTIC_TRANS)->NewElement(1);
    l_pcNode->GetAttribute(wxT("Name"))->SetValueString(wxString::Format(wxT("u%u"), l_n), true);
  }
  std::vector<unsigned> l_vThreads = {1};
  if (wxThread::GetCPUCount() >= 2) l_vThreads.push_back(2);
  for (const unsigned l_nWorkers : l_vThreads) {
    SCOPED_TRACE(l_nWorkers);
    // Log, gate and step state are created anew for each worker count, so the numbering of the
    // transitions starts at 1 again.
    korvel_test::LogCapture l_cLog;
    TransitionGate l_cGate;
    Dialog* l_pcDialog = nullptr;
    enum class Step { Started, Paused, Resumed, Aborted } l_eStep = Step::Started;
    int l_nCalls = 0, l_nPausedCalls = 0;
    unsigned l_nStartedAtAbort = 0;
    bool l_bBuiltInRan = false;
    // One step per call of the refresh hook, on the GUI thread; every wait is bounded by a
    // number of calls, after which the test fails and aborts the run.
    auto l_fStep = [&]() {
      ++l_nCalls;
      // The holder may go on calling the hook while the workers wind down; there is nothing left
      // to click then.
      if (l_eStep == Step::Aborted) return;
      ASSERT_NE(l_pcDialog, nullptr);
      wxButton* l_pcPause = l_pcDialog->GetPauseButton();
      if (l_nCalls > 3000) {
        ADD_FAILURE() << "the run made no headway at step " << int(l_eStep);
        // Set before the click, so that a call of the hook during it would return at once.
        l_eStep = Step::Aborted;
        Press(l_pcDialog->GetStartButton());
        return;
      }
      switch (l_eStep) {
        case Step::Started:
          EXPECT_EQ(l_pcDialog->GetStartButton()->GetLabel(), "Abort");
          EXPECT_TRUE(m_cHolder.Running());
          // The allowance is still 0, so each worker is held at its first transition. Once the
          // count equals the number of workers, all of them are known to be inside one.
          if (l_cGate.m_nStarted < l_nWorkers) return;
          Press(l_pcPause);
          EXPECT_EQ(l_pcPause->GetLabel(), "Resume");
          EXPECT_TRUE(m_cHolder.Paused());
          // Every worker finishes the transition it holds, then waits.
          l_cGate.m_nAllowed = l_nTransitions;
          // The gate is wide open from here on, so only the pause can keep the workers from
          // starting further transitions.
          l_eStep = Step::Paused;
          return;
        case Step::Paused:
          EXPECT_EQ(l_cGate.m_nStarted.load(), l_nWorkers) << "a paused worker started a transition";
          // The check above is repeated over five calls, which gives a worker that ignores the
          // pause time to show itself.
          if (++l_nPausedCalls < 5) return;
          // Let one more transition through after the resume, so the abort lands mid-run.
          l_cGate.m_nAllowed = l_nWorkers + 1;
          // The allowance must be lowered before this click; otherwise the resumed workers would
          // run through the open gate. With two workers, transition 3 passes and the next ones
          // wait until the abort.
          Press(l_pcPause);
          EXPECT_EQ(l_pcPause->GetLabel(), "Pause");
          EXPECT_EQ(l_pcPause->GetBackgroundColour(), *wxGREEN);
          EXPECT_FALSE(m_cHolder.Paused());
          l_eStep = Step::Resumed;
          return;
        case Step::Resumed:
          // A count above the number of workers proves that work went on after the resume.
          if (l_cGate.m_nStarted <= l_nWorkers) return;
          // Read before the click, as the base for the bound on late starts checked at the end.
          l_nStartedAtAbort = l_cGate.m_nStarted;
          EXPECT_EQ(l_pcDialog->GetStartButton()->GetLabel(), "Abort");
          Press(l_pcDialog->GetStartButton());
          EXPECT_TRUE(m_cHolder.Aborted());
          EXPECT_FALSE(m_cHolder.Running());
          l_eStep = Step::Aborted;
          return;
        case Step::Aborted:
          return;
      }
    };
    // The built-in engine, run inside one that hooks the test's steps into the holder's wait.
    const KR_CPN_UnfoldingEngine l_fBuiltIn =
        KR_DS_ColPN_Unfolding::InstallEngine(KR_CPN_UnfoldingEngineKind::Transitions, nullptr);
    // Installing nullptr was only the way to read the current engine, so it is put straight back,
    // before the ASSERT can leave the test.
    KR_DS_ColPN_Unfolding::InstallEngine(KR_CPN_UnfoldingEngineKind::Transitions, l_fBuiltIn);
    ASSERT_TRUE(l_fBuiltIn);
    Engine l_cHooked(KR_CPN_UnfoldingEngineKind::Transitions, [&](KR_DS_ColPN_Unfolding& p_rHolder) {
      l_bBuiltInRan = true;
      const std::function<void()> l_fDialogRefresh = p_rHolder.GetRefresh();
      EXPECT_TRUE(l_fDialogRefresh);
      // The dialog's own refresh still runs first, so the dialog goes on behaving as in an
      // ordinary run, and the test's step follows it.
      p_rHolder.SetRefresh([&]() {
        if (l_fDialogRefresh) l_fDialogRefresh();
        l_fStep();
      });
      const bool l_bResult = l_fBuiltIn(p_rHolder);
      // The hook captures locals of this call by reference and must not stay in the holder once
      // the call returns.
      p_rHolder.SetRefresh(l_fDialogRefresh);
      return l_bResult;
    });
    bool l_bResult = true;
    ASSERT_TRUE(Run(
        [&](Dialog* p_pcDialog) {
          // Must be set before Start is pressed: the steps run inside that click and use this
          // pointer.
          l_pcDialog = p_pcDialog;
          p_pcDialog->GetEngineBox()->SetSelection(3);
          p_pcDialog->GetThreadChoice()->SetStringSelection(wxString::Format(wxT("%u"), l_nWorkers));
          Press(p_pcDialog->GetStartButton());
          // Ended by the aborted run.
          EXPECT_FALSE(p_pcDialog->IsModal());
          // Cancel marks an end the user asked for, in contrast to the Abort code of a failed run.
          EXPECT_EQ(p_pcDialog->GetReturnCode(), wxID_CANCEL);
        },
        &l_bResult));
    EXPECT_TRUE(l_bBuiltInRan);
    // Rules out a run that ended on its own before all steps had been taken.
    EXPECT_EQ(l_eStep, Step::Aborted);
    EXPECT_FALSE(l_bResult);
    EXPECT_FALSE(l_cGate.m_bGaveUp);
    // After the abort every worker starts at most the transition it was already heading for.
    EXPECT_LE(l_cGate.m_nStarted.load(), l_nStartedAtAbort + l_nWorkers);
    EXPECT_LT(l_cGate.m_nStarted.load(), l_nTransitions);
    EXPECT_NE(Reports().find("The unfolding was aborted."), std::string::npos) << Reports();
    EXPECT_TRUE(l_cLog.Contains("Error while unfolding.\n"));
  }
}

}  // namespace
