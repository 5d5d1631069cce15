/*
 * Runs the application's start and exit inside the test process and checks what each leaves
 * behind: windows, shared objects, locale and the options file. A test calls Start, inspects the
 * application, calls Stop so that the options are written, and calls Drop before it starts again.
 * Successive runs within a test are linked by the options file, so a later run sees what an
 * earlier one stored. Message boxes and log lines are recorded rather than answered by hand, and
 * the records are emptied before the step under test.
 */
#include <gtest/gtest.h>
#include <wx/brush.h>
#include <wx/fileconf.h>
#include <wx/filehistory.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/filename.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>


#include "DialogAnswers.h"
#include "LogCapture.h"
#include "StartupFixture.h"
#include "kr_core/KR_Core.h"
#include "kr_core/KR_GPR_Animation.h"
#include "kr_core/KR_GPR_Base.h"
#include "kr_core/KR_GPR_Canvas.h"
#include "kr_core/KR_GPR_Elements.h"
#include "kr_core/KR_GPR_Fonts.h"
#include "kr_core/kr_defines.h"
#include "kr_gui/interaction/KR_IA_Manager.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

namespace {

// A null locale argument queries without changing anything. The result is copied because a later
// setlocale call may overwrite the returned buffer.
std::string CurrentLocale() {
  const char* l_pch = std::setlocale(LC_ALL, nullptr);
  return l_pch ? l_pch : "";
}

// The decimal sign follows the current numeric locale: "1.5" in the C locale, "1,5" in German.
// This shows the effect of the locale, not just its name.
std::string PrintedNumber() {
  char l_ach[32];
  std::snprintf(l_ach, sizeof l_ach, "%.1f", 1.5);
  return l_ach;
}

bool Contains(const std::string& p_sText, const std::string& p_sPart) {
  return p_sText.find(p_sPart) != std::string::npos;
}

}  // namespace

// Note the pair "-hw" and "-h": the first gives help, the second is a syntax error. In the last
// case a valid file name comes before the unknown option, and the start must still end without a
// main frame.
TEST_F(StartupTest, CommandLineHelpAndSyntaxErrorsEndTheStart) {
  struct Case {
    std::vector<std::string> args;
    const char* logged;   // the message-level line, or null
    bool syntaxError;     // the message box
  } l_aCases[] = {
      {{"--help"}, "Help was provided, terminating.", false},
      {{"-hw"}, "Help was provided, terminating.", false},
      {{"-h"}, nullptr, true},
      {{"net.pn", "--bogus"}, nullptr, true},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.args.front() + (l_rCase.args.size() > 1 ? " " + l_rCase.args[1] : ""));
    std::string l_sLocale = CurrentLocale();
    // Discards boxes recorded earlier, so the count below belongs to this start alone.
    korvel_test::TakeShownDialogs();
    korvel_test::LogCapture l_cLog;
    EXPECT_FALSE(Start(l_rCase.args));
    if (l_rCase.logged) {
      EXPECT_TRUE(l_cLog.Contains(l_rCase.logged));
      // Contains looks at the text alone. The loop asks for one line that has both the exact text
      // and the message level.
      bool l_bMessageLevel = false;
      for (const auto& l_rLine : l_cLog.Lines())
        l_bMessageLevel |= l_rLine.text == l_rCase.logged && l_rLine.level == wxLOG_Message;
      EXPECT_TRUE(l_bMessageLevel);
    }
    std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
    if (l_rCase.syntaxError) {
      ASSERT_EQ(1u, l_vShown.size());
      EXPECT_EQ("Error in command line", l_vShown[0].title);
      EXPECT_EQ("Syntax error detected, aborting.", l_vShown[0].message);
    } else {
      EXPECT_TRUE(l_vShown.empty());
    }
    // Nothing was made, written or left switched.
    EXPECT_EQ(nullptr, m_pcApp->GetMainframe());
    EXPECT_EQ(nullptr, m_pcApp->GetDocmanager());
    EXPECT_FALSE(wxFileName::FileExists(OptionsPath()));
    // A start that ends early must also give back the locale it found.
    EXPECT_EQ(l_sLocale, CurrentLocale());
    // The start failed, so there is no run to stop; the application object is just released before
    // the next case.
    Drop();
  }
}

// The missing file is given first on purpose: if its failure ended the loop over the arguments,
// present.pn would not be opened and the document count would be 0.
TEST_F(StartupTest, FilesOnTheCommandLineOpenOneByOne) {
  std::string l_sMissing = m_cDir.file("missing.pn");
  std::string l_sPresent = m_cDir.file("present.pn");
  korvel_test::WriteFile(l_sPresent,
                         korvel_test::ReadFile(korvel_test::SourceDir() + "/examples/mutual_exclusion.pn"));
  korvel_test::TakeShownDialogs();
  {
    korvel_test::LogCapture l_cLog;  // the reader's complaint about the missing file
    ASSERT_TRUE(Start({l_sMissing, l_sPresent}));
  }
  // The missing file is reported and does not keep the next one from opening.
  EXPECT_EQ(1u, korvel_test::TakeShownDialogs().size());
  ASSERT_NE(nullptr, m_pcApp->GetMainframe());
  EXPECT_TRUE(m_pcApp->GetMainframe()->IsShown());
  wxDocVector l_vDocs = m_pcApp->GetDocmanager()->GetDocumentsVector();
  ASSERT_EQ(1u, l_vDocs.size());
  EXPECT_EQ(wxString::FromUTF8(l_sPresent), l_vDocs[0]->GetFilename());
}

// While it lives, the process works in another folder and its error stream goes into a file.
class InFolderWithErrorsToFile {
 public:
  // Members are initialised in the order of their declaration, not of this list. m_sBefore must
  // stay declared ahead of m_bMoved, or it would record the new folder instead of the old one.
  InFolderWithErrorsToFile(const std::string& p_sFolder, const std::string& p_sErrors)
      : m_sBefore(wxGetCwd()), m_bMoved(wxSetWorkingDirectory(wxString::FromUTF8(p_sFolder))), m_cErrors(p_sErrors) {
    EXPECT_TRUE(m_bMoved);
  }
  // The body runs before the members are destroyed, so the old folder is back before m_cErrors
  // goes.
  ~InFolderWithErrorsToFile() { wxSetWorkingDirectory(m_sBefore); }

 private:
  wxString m_sBefore;
  bool m_bMoved;
  korvel_test::ErrorsToFile m_cErrors;
};

// Both names are passed without a folder, so they can be found only through the working directory,
// which is the temporary net folder during Start and the old one again afterwards.
TEST_F(StartupTest, NamesAreTakenInTheStartingFolderAndAFailureIsNamedBeforeItsBox) {
  korvel_test::TempDir l_cNets;
  const std::string l_sMine = l_cNets.file("mine.pn");
  korvel_test::WriteFile(l_sMine, korvel_test::ReadFile(korvel_test::SourceDir() + "/examples/mutual_exclusion.pn"));
  const std::string l_sErrors = m_cDir.file("errors.txt");
  // What the terminal held when each box came up.
  std::vector<std::string> l_asAtBox;
  // The watcher runs as each box comes up and keeps a copy of the error file at that moment.
  // Flushing stderr first makes sure that buffered text is in the file.
  korvel_test::WatchShownDialogs([&](const korvel_test::ShownDialog&) {
    std::fflush(stderr);
    l_asAtBox.push_back(korvel_test::ReadFile(l_sErrors));
  });
  korvel_test::TakeShownDialogs();
  {
    InFolderWithErrorsToFile l_cThere(l_cNets.path(), l_sErrors);
    korvel_test::LogCapture l_cLog;
    ASSERT_TRUE(Start({"nosuchfile.pn", "mine.pn"}));
  }
  // The watcher holds references to local variables of this test, so it is removed before they go
  // out of scope.
  korvel_test::WatchShownDialogs({});
  // The file of the starting folder opened, under its whole name.
  wxDocVector l_vDocs = m_pcApp->GetDocmanager()->GetDocumentsVector();
  ASSERT_EQ(1u, l_vDocs.size());
  EXPECT_EQ(wxString::FromUTF8(l_sMine), l_vDocs[0]->GetFilename());
  // The missing one was named on the terminal, as typed, before its box waited for the user.
  const std::string l_sLine = "Korvel: nosuchfile.pn: The file \"" + l_cNets.file("nosuchfile.pn") + "\" does not exist.\n";
  ASSERT_EQ(1u, korvel_test::TakeShownDialogs().size());
  ASSERT_EQ(1u, l_asAtBox.size());
  // The first check proves that the line was there when the box appeared, the second that nothing
  // was added to the error stream afterwards.
  EXPECT_EQ(l_sLine, l_asAtBox[0]);
  EXPECT_EQ(l_sLine, korvel_test::ReadFile(l_sErrors));

  // Save As starts in the net's own folder (the folder its dialog shows, then cancelled).
  struct FolderOfFileDialog : wxModalDialogHook {
    wxString m_sFolder;
    int Enter(wxDialog* p_pcDialog) override {
      auto* l_pcFiles = dynamic_cast<wxFileDialog*>(p_pcDialog);
      // wxID_NONE lets a dialog of another kind go on as usual, while wxID_CANCEL below ends the
      // file dialog without showing it. SaveAs therefore reports false.
      if (!l_pcFiles) return wxID_NONE;
      m_sFolder = l_pcFiles->GetDirectory();
      return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
  } l_cHook;
  l_cHook.Register();
  EXPECT_FALSE(static_cast<KR_MDI_Doc*>(l_vDocs[0])->SaveAs());
  l_cHook.Unregister();
  EXPECT_EQ(wxString::FromUTF8(l_cNets.path()), l_cHook.m_sFolder);
}

TEST_F(StartupTest, TheFirstFrameFitsOnTheScreen) {
  // The rule on its own: stored frame, usable area -> the frame's first rectangle.
  struct Case {
    const char* name;
    wxRect stored, area, wanted;
  } l_aCases[] = {
      {"fits: kept", {120, 80, 900, 700}, {0, 0, 1600, 1000}, {120, 80, 900, 700}},
      {"never placed: centred", {-1, -1, 800, 600}, {0, 0, 1600, 1000}, {400, 200, 800, 600}},
      {"never placed, small screen: cut and centred", {-1, -1, 800, 600}, {0, 30, 640, 480}, {0, 30, 640, 480}},
      {"past the lower right corner: moved in", {800, 440, 800, 600}, {0, 0, 1600, 1000}, {800, 400, 800, 600}},
      {"larger than the screen", {50, 60, 3000, 2500}, {0, 0, 1600, 1000}, {0, 0, 1600, 1000}},
      {"second screen on the right", {1700, 100, 800, 600}, {1600, 0, 1280, 1024}, {1700, 100, 800, 600}},
      {"above a panel at the top", {10, 5, 800, 600}, {0, 28, 1600, 972}, {10, 28, 800, 600}},
  };
  // Worked cases: a frame never placed (-1, -1) of 800 x 600 on 1600 x 1000 is centred at
  // (1600-800)/2 = 400 and (1000-600)/2 = 200. One at (800, 440) ends at 800+600 sizes of 1600 and
  // 1040, so x stays and y moves up by 40 to 400.
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.name);
    EXPECT_EQ(l_rCase.wanted, Korvel::FitOnScreen(l_rCase.stored, l_rCase.area));
  }

  // The program: each stored frame against the screen the tests run on.
  const wxRect l_cArea = wxDisplay(0u).GetClientArea();
  // Positions are taken relative to the real client area, so the cases hold on any screen with
  // room for the fitting frame. With a right edge of 1599, the last case starts at x 1499 and
  // would reach far beyond it.
  struct Stored {
    const char* name;
    wxRect frame;
    bool kept;
  } l_aStored[] = {
      {"fitting", {l_cArea.x + 40, l_cArea.y + 30, 600, 400}, true},
      {"too large", {l_cArea.x + 40, l_cArea.y + 30, l_cArea.width + 500, l_cArea.height + 300}, false},
      {"off the screen", {l_cArea.GetRight() - 100, l_cArea.GetBottom() - 50, 600, 400}, false},
  };
  for (const Stored& l_rStored : l_aStored) {
    SCOPED_TRACE(l_rStored.name);
    {
      // wxFileConfig writes its changes to disk when it is destroyed, so this block has to end
      // before Start reads the file. All four values are written again in each round, replacing
      // those of the round before.
      std::unique_ptr<wxFileConfig> l_pcConfig = KR_GPR_Base::OpenConfig();
      l_pcConfig->Write(wxT("mainX"), long(l_rStored.frame.x));
      l_pcConfig->Write(wxT("mainY"), long(l_rStored.frame.y));
      l_pcConfig->Write(wxT("mainWidth"), long(l_rStored.frame.width));
      l_pcConfig->Write(wxT("mainHeight"), long(l_rStored.frame.height));
    }
    ASSERT_TRUE(Start({}));
    const wxRect l_cFrame = m_pcApp->GetMainframe()->GetRect();
    EXPECT_TRUE(l_cArea.Contains(l_cFrame)) << l_cFrame.x << "," << l_cFrame.y << " " << l_cFrame.width << "x"
                                            << l_cFrame.height;
    // An exact match is expected just for the fitting frame; the other two need only lie inside
    // the area.
    if (l_rStored.kept) EXPECT_EQ(l_rStored.frame, l_cFrame);
    Stop();
    Drop();
  }
}

// The history is ordered newest first: second.pn, added last, is stored as file1 and comes back at
// index 0. The test creates neither file, so entries are kept without the files being present.
TEST_F(StartupTest, TheFileHistorySurvivesARestart) {
  ASSERT_TRUE(Start({}));
  EXPECT_EQ(0u, m_pcApp->GetDocmanager()->GetFileHistory()->GetCount());
  m_pcApp->GetDocmanager()->AddFileToHistory(wxString::FromUTF8(m_cDir.file("first.pn")));
  m_pcApp->GetDocmanager()->AddFileToHistory(wxString::FromUTF8(m_cDir.file("second.pn")));
  Stop();
  EXPECT_TRUE(Contains(OptionsText(), "file1=" + m_cDir.file("second.pn") + "\n")) << OptionsText();
  Drop();

  ASSERT_TRUE(Start({}));
  wxFileHistory* l_pcHistory = m_pcApp->GetDocmanager()->GetFileHistory();
  ASSERT_EQ(2u, l_pcHistory->GetCount());
  EXPECT_EQ(wxString::FromUTF8(m_cDir.file("second.pn")), l_pcHistory->GetHistoryFile(0));
  EXPECT_EQ(wxString::FromUTF8(m_cDir.file("first.pn")), l_pcHistory->GetHistoryFile(1));
}

TEST_F(StartupTest, StartCreatesTheSharedObjectsAndExitWritesBeforeDestroying) {
  ASSERT_TRUE(Start({}));
  // The reference stays usable after Stop, which ends the run but keeps the application object;
  // Drop is what releases it.
  Korvel& l_rApp = *m_pcApp;
  // A first start: the toolkit's default position, 800 x 600, not maximised, solid grey logic.
  EXPECT_EQ(-1, l_rApp.GetMainX());
  EXPECT_EQ(-1, l_rApp.GetMainY());
  EXPECT_EQ(wxSize(800, 600), l_rApp.GetMainframe()->GetSize());
  EXPECT_FALSE(l_rApp.GetMaximized());
  EXPECT_EQ(wxBRUSHSTYLE_SOLID, l_rApp.GetCanvasLogicBrush()->GetStyle());
  EXPECT_EQ(wxColour(192, 192, 192), l_rApp.GetCanvasLogicBrush()->GetColour());
  EXPECT_EQ(wxColour(255, 255, 255), l_rApp.GetWhiteBrush()->GetColour());
  EXPECT_EQ(wxColour(0, 0, 0), l_rApp.GetBlackBrush()->GetColour());
  EXPECT_EQ(wxColour(64, 64, 255), l_rApp.GetCoarseBorderBrush()->GetColour());
  EXPECT_EQ(1, l_rApp.GetBlackPen()->GetWidth());
  EXPECT_EQ(wxColour(64, 64, 255), l_rApp.GetCoarseBorderPen()->GetColour());
  EXPECT_DOUBLE_EQ(500.0, l_rApp.GetGraphicOffsetLimit());
  EXPECT_DOUBLE_EQ(20.0, l_rApp.GetGraphicOffsetReset());
  EXPECT_EQ(&l_rApp, &wxGetApp());
  EXPECT_EQ(l_rApp.GetMainframe(), l_rApp.GetTopWindow());
  // Managers and preferences exist; the preferences in use are the application's; the net
  // classes are registered with their templates and known to the preferences.
  ASSERT_TRUE(l_rApp.GetExportManager() && l_rApp.GetImportManager() && l_rApp.GetIAManager());
  EXPECT_EQ(l_rApp.GetIAManager(), KR_IA_Manager::GetApplicationManager());
  EXPECT_EQ(l_rApp.GetCanvasPrefs(), KR_GPR_Canvas::Instance());
  EXPECT_EQ(l_rApp.GetAnimationPrefs(), KR_GPR_Animation::Instance());
  EXPECT_EQ(l_rApp.GetFontPrefs(), KR_GPR_Fonts::Instance());
  EXPECT_EQ(l_rApp.GetElementPrefs(), KR_GPR_Elements::Instance());
  EXPECT_NE(nullptr, KR_Core::Instance()->GetNetclass(KR_DS_PN_CLASS));
  EXPECT_TRUE(l_rApp.GetDocmanager()->HasTemplate(KR_DS_PN_CLASS));
  EXPECT_EQ(1u, l_rApp.GetCanvasPrefs()->GetNetclasses().count(KR_DS_PN_CLASS));
  EXPECT_TRUE(l_rApp.GetElementPrefs()->IsRegistered(KR_DS_PN_CLASS, wxT("Place")));

  // A value set in the running program, which must reach the options file through Stop alone.
  l_rApp.GetCanvasPrefs()->SetGridSpacing(KR_DS_PN_CLASS, 35);
  Stop();
  // The preferences were written while the classes were still registered.
  std::string l_sText = OptionsText();
  // The file holds a single backslash before the blank, because wxFileConfig escapes blanks in
  // group names; the second one belongs to the C++ literal.
  EXPECT_TRUE(Contains(l_sText, "[Petri\\ Net]\nGridSpacing=35\n")) << l_sText;
  // Everything the application made is gone; the preferences in use fall back to defaults.
  EXPECT_EQ(nullptr, l_rApp.GetDocmanager());
  EXPECT_EQ(nullptr, l_rApp.GetExportManager());
  EXPECT_EQ(nullptr, l_rApp.GetImportManager());
  EXPECT_EQ(nullptr, l_rApp.GetIAManager());
  EXPECT_EQ(nullptr, KR_IA_Manager::GetApplicationManager());
  EXPECT_EQ(nullptr, l_rApp.GetCanvasPrefs());
  EXPECT_EQ(nullptr, l_rApp.GetElementPrefs());
  EXPECT_NE(nullptr, KR_GPR_Canvas::Instance());
  EXPECT_EQ(0u, KR_Core::Instance()->GetNetclassCount());
  // The core object is still there after Stop, so the test deletes it itself, once the last check
  // has used it.
  delete KR_Core::Instance();
}

// The runs share one options file and depend on their order. The second stores 120, 80, 900 and
// 700. The third is maximised, so its x of 300 and width of 1000 are not written and 120 and 900
// remain. The fourth has x 0, which counts as not placed, so its width of 500 is left out too,
// while isMaximized still changes back to 0.
TEST_F(StartupTest, GeometryIsWrittenOnlyForAPlacedFrameThatIsNotMaximised) {
  struct Run {
    const char* name;
    std::function<void(Korvel&)> closeFrame;  // what the main frame stores when it closes
    std::vector<std::string> present, absent;
  } l_aRuns[] = {
      {"first start, frame never placed", [](Korvel&) {},
       {"isMaximized=0\n", "LogicBrush=100\n"}, {"mainX", "mainY", "mainWidth", "mainHeight"}},
      {"placed frame",
       [](Korvel& a) { a.SetMainX(120); a.SetMainY(80); a.SetMainWidth(900); a.SetMainHeight(700); },
       {"mainX=120\n", "mainY=80\n", "mainWidth=900\n", "mainHeight=700\n", "isMaximized=0\n"}, {}},
      {"maximised frame",
       [](Korvel& a) { a.SetMainX(300); a.SetMainY(300); a.SetMainWidth(1000); a.SetMaximized(true); },
       {"mainX=120\n", "mainWidth=900\n", "isMaximized=1\n"}, {"mainX=300", "mainWidth=1000"}},
      {"frame at x 0",
       [](Korvel& a) { a.SetMaximized(false); a.SetMainX(0); a.SetMainY(50); a.SetMainWidth(500); },
       {"mainX=120\n", "mainY=80\n", "mainWidth=900\n", "isMaximized=0\n"}, {"mainWidth=500"}},
  };
  std::string l_sBefore;
  for (const Run& l_rRun : l_aRuns) {
    SCOPED_TRACE(l_rRun.name);
    ASSERT_TRUE(Start({}));
    // Sets the values directly on the application in place of a real window being closed, so the
    // rule for writing them is tested without the frame's own close handling.
    l_rRun.closeFrame(*m_pcApp);
    Stop();
    std::string l_sText = OptionsText();
    for (const std::string& l_sPart : l_rRun.present) EXPECT_TRUE(Contains(l_sText, l_sPart)) << l_sPart;
    for (const std::string& l_sPart : l_rRun.absent) EXPECT_FALSE(Contains(l_sText, l_sPart)) << l_sPart;
    Drop();
  }
  // The next start takes the stored geometry, and the maximised flag the last exit wrote.
  ASSERT_TRUE(Start({}));
  EXPECT_EQ(120, m_pcApp->GetMainX());
  EXPECT_EQ(80, m_pcApp->GetMainY());
  EXPECT_EQ(900, m_pcApp->GetMainWidth());
  EXPECT_EQ(700, m_pcApp->GetMainHeight());
  EXPECT_FALSE(m_pcApp->GetMaximized());
}

TEST_F(StartupTest, ClosingTheMainFrameStoresItsGeometry) {
  ASSERT_TRUE(Start({}));
  KR_GUI_Mainframe* l_pcFrame = m_pcApp->GetMainframe();
  l_pcFrame->SetSize(40, 50, 640, 480);
  // The forced close cannot be vetoed. The frame is deleted later, in idle processing, so the
  // check for a null main frame has to come after ProcessIdle.
  l_pcFrame->Close(true);
  m_pcApp->ProcessIdle();
  EXPECT_EQ(nullptr, KR_GUI_Mainframe::GetMainframe());
  EXPECT_EQ(wxRect(40, 50, 640, 480),
            wxRect(m_pcApp->GetMainX(), m_pcApp->GetMainY(), m_pcApp->GetMainWidth(),
                   m_pcApp->GetMainHeight()));
  EXPECT_FALSE(m_pcApp->GetMaximized());
  Stop();
  // The four keys are compared as one string, so they must also stand next to each other in this
  // order.
  EXPECT_TRUE(Contains(OptionsText(), "mainX=40\nmainY=50\nmainWidth=640\nmainHeight=480\n"))
      << OptionsText();
}

// Of the stored values tried, 112 alone selects the black cross-diagonal hatch. The others give
// the solid grey brush and are written back as 100, so a stored 0 or 111 does not survive a run.
TEST_F(StartupTest, LogicBrushFromTheOptions) {
  struct Case {
    const char* stored;
    wxBrushStyle style;
    wxColour colour;
  } l_aCases[] = {
      {"112", wxBRUSHSTYLE_CROSSDIAG_HATCH, wxColour(0, 0, 0)},
      {"100", wxBRUSHSTYLE_SOLID, wxColour(192, 192, 192)},
      {"0", wxBRUSHSTYLE_SOLID, wxColour(192, 192, 192)},
      {"111", wxBRUSHSTYLE_SOLID, wxColour(192, 192, 192)},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.stored);
    korvel_test::WriteFile(OptionsPath(), std::string("LogicBrush=") + l_rCase.stored + "\n");
    ASSERT_TRUE(Start({}));
    EXPECT_EQ(l_rCase.style, m_pcApp->GetCanvasLogicBrush()->GetStyle());
    EXPECT_EQ(l_rCase.colour, m_pcApp->GetCanvasLogicBrush()->GetColour());
    Stop();
    // The expected text follows from the style in use, not from the stored number: 111 goes in and
    // LogicBrush=100 comes out.
    std::string l_sWritten = l_rCase.style == wxBRUSHSTYLE_SOLID ? "LogicBrush=100\n" : "LogicBrush=112\n";
    EXPECT_TRUE(Contains(OptionsText(), l_sWritten));
    Drop();
  }
}

// Run with the user's locale German, where numbers print with a decimal comma.
TEST_F(StartupTest, TheRunIsInTheCLocaleAndTheUsersLocaleComesBack) {
  std::string l_sProcessLocale = CurrentLocale();
  // An empty locale name makes setlocale read the environment, so LC_ALL is needed just for that
  // call. After it is unset, the process stays in German, and Start has to remember that locale
  // itself to bring it back.
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  const char* l_pchGerman = std::setlocale(LC_ALL, "");
  unsetenv("LC_ALL");
  ASSERT_NE(nullptr, l_pchGerman) << "the locale de_DE.UTF-8 is missing: run scripts/setup";
  // Copied at once, since the setlocale calls made during the run may overwrite the returned text.
  std::string l_sGerman = l_pchGerman;
  // Makes sure that German printing is really in effect; without it, the "1.5" seen during the run
  // would prove nothing.
  ASSERT_EQ("1,5", PrintedNumber());

  ASSERT_TRUE(Start({}));
  EXPECT_EQ("C", CurrentLocale());
  EXPECT_EQ("1.5", PrintedNumber());
  Stop();
  EXPECT_EQ(l_sGerman, CurrentLocale());
  EXPECT_EQ("1,5", PrintedNumber());
  // Puts back the locale from before the test, so that later tests in this process do not print
  // numbers with a comma.
  std::setlocale(LC_ALL, l_sProcessLocale.c_str());
}
