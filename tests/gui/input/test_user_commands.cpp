// What a command the user chose came to reaches the user, the command reached as the user
// reaches it (a menu entry, a key typed into the net window, a click on a button): a failure in
// a box headed by the command, in words about the net, while the log keeps its lines of the
// program's form; a verdict with the log window in front of the main window. Where windows are
// stacked is asked of the X server.
#include <wx/button.h>
#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/filepicker.h>
#include <wx/filename.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "InputFixture.h"
#include "LogCapture.h"
#include "RealInput.h"
#include "ServerView.h"
#include "WaitUntil.h"
#include "kr_core/KR_Core.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/KR_DS_FunctionRegistry.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"
#include "export/KR_DLG_ExportProperties.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

namespace {

using korvel_test::LogFrame;
using korvel_test::Server;

const std::string kLogHint = "\n\nThe Log window (Alt+3) shows what happened.";

class UserCommandTest : public InputTest {
 protected:
  // The message boxes shown since the last call, with the dialogs of these titles left out.
  static std::vector<korvel_test::ShownDialog> Boxes(const std::set<std::string>& p_setOthers = {}) {
    std::vector<korvel_test::ShownDialog> l_vBoxes;
    for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
      if (!p_setOthers.count(l_rShown.title)) l_vBoxes.push_back(l_rShown);
    return l_vBoxes;
  }

  // Whether the log window comes up above the main window on the screen, waiting (boundedly)
  // for the window manager to show and stack it.
  static bool LogWindowInFront() {
    wxFrame* l_pcLog = LogFrame();
    if (!l_pcLog || !WaitUntilViewable(l_pcLog)) return false;
    return korvel_test::WaitUntil(
        [l_pcLog] {
          Server l_cServer;
          return l_cServer.StackPlace(l_cServer.FrameOf(l_pcLog->m_widget)) >
                 l_cServer.StackPlace(l_cServer.FrameOf(KR_GUI_Mainframe::GetMainframe()->m_widget));
        },
        korvel_test::WAIT_BOUND, "the log window to stand above the main window");
  }

  // Whether a line of the log has the program's form: it begins with the source file's place.
  static bool LoggedInProgramForm(korvel_test::LogCapture& p_rLog, const std::string& p_sFile) {
    for (const korvel_test::LoggedLine& l_rLine : p_rLog.Lines())
      if (l_rLine.text.rfind(p_sFile + "(", 0) == 0) return true;
    return false;
  }

  // The net file opened and its window waited for, as OpenOnScreen does with an example.
  void OpenFileOnScreen(const std::string& p_sPath) {
    ASSERT_NO_FATAL_FAILURE(OpenFile(p_sPath));
    ASSERT_EQ(1u, Docs().size());
    ASSERT_TRUE(WaitUntilViewable(KR_GUI_Mainframe::GetMainframe()));
    CloseLogWindow();
  }

  // What the user does in the modal dialog the next command opens: the action, then the
  // dialog's button of that id clicked; a dialog left open afterwards fails the test.
  static void QueueClick(int p_nButton, const std::function<void(wxDialog*)>& p_fFirst = nullptr) {
    korvel_test::PushDialogAction([p_nButton, p_fFirst](wxDialog* p_pcDialog) {
      ASSERT_TRUE(WaitUntilViewable(p_pcDialog));
      if (p_fFirst) p_fFirst(p_pcDialog);
      if (!p_pcDialog->IsModal()) return;
      ClickOn(p_pcDialog->FindWindow(p_nButton));
      korvel_test::SettleInput();
      if (!p_pcDialog->IsModal()) return;
      ADD_FAILURE() << p_pcDialog->GetTitle() << " stayed open after its button " << p_nButton;
      p_pcDialog->EndModal(wxID_CANCEL);
    });
  }

  // File/Export (Ctrl+Shift+E) typed into the canvas, the routine chosen in the list.
  void ExportWith(const std::string& p_sRoutine) {
    korvel_test::PushMultiChoiceAnswer({p_sRoutine});
    korvel_test::ClickAt(m_pcCanvas, EmptySpot(0.5, 0.5));
    korvel_test::TypeKey('E', wxMOD_CONTROL | wxMOD_SHIFT);
    korvel_test::SettleInput();
  }

  // The names of the files in the folder and below.
  static std::set<std::string> FilesIn(const std::string& p_sFolder) {
    wxArrayString l_asFiles;
    wxDir::GetAllFiles(wxString::FromUTF8(p_sFolder), &l_asFiles);
    std::set<std::string> l_setNames;
    for (const wxString& l_sFile : l_asFiles) l_setNames.insert(l_sFile.utf8_string());
    return l_setNames;
  }

  // The shown simulation dialogs.
  static std::vector<KR_DLG_Simulation*> SimulationDialogs() {
    std::vector<KR_DLG_Simulation*> l_vShown;
    for (wxWindow* l_pcWindow : wxTopLevelWindows)
      if (auto* l_pcDialog = dynamic_cast<KR_DLG_Simulation*>(l_pcWindow))
        if (l_pcDialog->IsShown() && !l_pcDialog->IsBeingDeleted()) l_vShown.push_back(l_pcDialog);
    return l_vShown;
  }

  // Clicks the window with the first button, as the user does.
  static void ClickOn(wxWindow* p_pcWindow) {
    ASSERT_NE(nullptr, p_pcWindow);
    ASSERT_TRUE(WaitUntilViewable(p_pcWindow));
    const wxSize l_cSize = p_pcWindow->GetClientSize();
    korvel_test::ClickAt(p_pcWindow, wxPoint(l_cSize.x / 2, l_cSize.y / 2));
  }
};

// Edit/Check Net... chosen from the net window's menu and answered by a click on OK: the verdict
// brings the log window up in front of the main window; a fault besides is told in a box headed
// "Check Net" that names the transition and its rate, and where the simulators stop reading it.
// The net is the stochastic example, with the rate of its first transition left as it is, in a
// form the simulators read but the function grammar does not, or cut short.
TEST_F(UserCommandTest, CheckNetFromTheMenuBringsTheVerdictToTheFrontAndABoxForAFault) {
  struct Case {
    const char* name;
    const char* rate;  // the first transition's rate, null: as the example has it
    bool box;
  } l_aCases[] = {
      {"a net without faults", nullptr, false},
      {"a rate the simulators read and the function grammar does not", "MassAction(0.1)*2", false},
      {"a rate that does not read", "MassAction(", true},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.name);
    ASSERT_NO_FATAL_FAILURE(OpenOnScreen("epidemic_vaccination.spn"));
    KR_DS_Node* l_pcTransition = m_pcGraph->GetNodeclass(KR_DS_STOCHASTIC_TRANS)->GetElements()->front();
    auto* l_pcRates = dynamic_cast<KR_DS_ColListAttribute*>(l_pcTransition->GetAttribute(wxT("FunctionList")));
    ASSERT_NE(nullptr, l_pcRates);
    if (l_rCase.rate) l_pcRates->SetCell(0, 1, wxString::FromUTF8(l_rCase.rate));
    Boxes();
    korvel_test::LogCapture l_cLog;
    korvel_test::PushDialogAction([](wxDialog* p_pcDialog) {
      ClickOn(p_pcDialog->FindWindow(wxID_OK));
      korvel_test::SettleInput();
      if (p_pcDialog->IsModal()) p_pcDialog->EndModal(wxID_CANCEL);
    });
    ASSERT_TRUE(gui_test::ChooseMenuEntry(m_pcView->GetChildframe(), KR_ID_CHECK_NET));
    const std::vector<korvel_test::ShownDialog> l_vBoxes = Boxes({"Check a net"});
    EXPECT_TRUE(l_cLog.Contains(l_rCase.box ? " Errors found. \n" : " No errors found. \n"));
    if (l_rCase.box) {
      ASSERT_EQ(1u, l_vBoxes.size());
      EXPECT_EQ("Check Net", l_vBoxes[0].title);
      // In the simulators' words: the transition, its rate, and where the text ends, counted from 1.
      const std::string& l_sBox = l_vBoxes[0].message;
      const std::string l_sWords = "Check Net met this problem:\n- transition '" +
                                   l_pcRates->GetParentName().utf8_string() +
                                   "': the function 'MassAction(' cannot be used: ";
      EXPECT_EQ(0u, l_sBox.rfind(l_sWords, 0)) << l_sBox;
      EXPECT_NE(std::string::npos, l_sBox.find(" at position " + std::to_string(std::string("MassAction(").size() + 1)))
          << l_sBox;
      EXPECT_EQ(l_sBox.size() - kLogHint.size(), l_sBox.rfind(kLogHint)) << l_sBox;
    } else {
      EXPECT_TRUE(l_vBoxes.empty()) << l_vBoxes.front().message;
    }
    EXPECT_TRUE(LogWindowInFront()) << "the verdict did not bring the log window up";
    Stop();
    Drop();
  }
}

// A value the program refuses on the way of the token game that F5 starts in the net window is
// told in a box in words about the net, while the log keeps its line of the program's form: the
// marking of a place written as "k - 5" over the constant k, which the user then set to 1.
TEST_F(UserCommandTest, AValueRefusedWhenF5StartsTheTokenGameIsToldInABoxInWordsAboutTheNet) {
  ASSERT_NO_FATAL_FAILURE(OpenOnScreen("epidemic_vaccination.spn"));
  KR_DS_Metadata* l_pcConstant = m_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT)->NewElement(1);
  l_pcConstant->GetFirstAttributeByType(KR_ATTRIBUTE_NAME)->SetValueString(wxT("k"), false);
  l_pcConstant->GetAttribute(wxT("Group"))->SetValueString(wxT("all"), false);
  l_pcConstant->GetAttribute(wxT("Type"))->SetValueString(wxT("int"), true);
  auto* l_pcSets = dynamic_cast<KR_DS_ColListAttribute*>(l_pcConstant->GetAttribute(wxT("ValueList")));
  ASSERT_NE(nullptr, l_pcSets);
  l_pcSets->RemoveRemainingRows(0);
  const unsigned l_nRow = l_pcSets->AppendEmptyRow();
  l_pcSets->SetCell(l_nRow, 0u, wxT("Main"));
  l_pcSets->SetCell(l_nRow, 1u, wxT("10"));
  l_pcSets->UpdateActiveListColumnPtr();
  l_pcSets->SetActiveList(0);
  m_pcGraph->GetFunctionRegistry()->invalidate();
  KR_DS_Node* l_pcPlace = m_pcGraph->GetNodeclass(wxT("Place"))->GetElements()->front();
  KR_DS_Attribute* l_pcMarking = l_pcPlace->GetAttribute(wxT("Marking"));
  ASSERT_TRUE(l_pcMarking->SetValueString(wxT("k - 5"), true)) << l_pcMarking->GetLastError();
  l_pcSets->SetCell(l_nRow, 1u, wxT("1"));
  m_pcGraph->GetFunctionRegistry()->invalidate();
  Boxes();
  korvel_test::LogCapture l_cLog;
  korvel_test::ClickAt(m_pcCanvas, EmptySpot(0.5, 0.5));
  korvel_test::TypeKey(WXK_F5);
  korvel_test::SettleInput();
  const std::vector<korvel_test::ShownDialog> l_vBoxes = Boxes();
  // The token game is ended before anything is judged, so that a failure leaves the program as it was.
  if (KR_Core::Instance()->GetAnimMode()) m_pcGraph->OnToggleAnim(false);
  ASSERT_EQ(1u, l_vBoxes.size());
  EXPECT_EQ("Start Anim-Mode", l_vBoxes[0].title);
  EXPECT_EQ("Start Anim-Mode met this problem:\n- " + l_pcMarking->GetParentName().utf8_string() +
                ", Marking \"k - 5\": its value is -4, and a negative value is not allowed here" + kLogHint,
            l_vBoxes[0].message);
  EXPECT_TRUE(l_cLog.Contains("negative value not allowed"));
  EXPECT_TRUE(LoggedInProgramForm(l_cLog, "KR_DS_ExpressionAttribute.cpp"));
  Stop();
  Drop();
}

// A continuous simulation whose start the simulator refuses, started by a click on "Start
// Simulation": a box headed by the button says in the simulator's words what in the net it could
// not take, the log keeps its lines of the program's form, and nothing runs. The rate of a
// transition of the continuous example names a constant the net does not have.
TEST_F(UserCommandTest, ASimulationStartTheSimulatorRefusesIsToldInABoxInItsWords) {
  ASSERT_NO_FATAL_FAILURE(OpenOnScreen("enzyme_reaction.cpn"));
  KR_DS_Node* l_pcTransition = m_pcGraph->GetNodeclass(KR_DS_CONTINUOUS_TRANS)->GetElements()->front();
  auto* l_pcRates = dynamic_cast<KR_DS_ColListAttribute*>(l_pcTransition->GetAttribute(wxT("FunctionList")));
  ASSERT_NE(nullptr, l_pcRates);
  l_pcRates->SetCell(0, 1, wxT("no_such_constant * 2"));
  KR_DLG_Simulation* l_pcSimulation = OpenSimulation();
  ASSERT_NE(nullptr, l_pcSimulation);
  Boxes();
  korvel_test::LogCapture l_cLog;
  ClickOn(l_pcSimulation->FindWindow(KR_ID_BUTTON_START_SIMULATION));
  korvel_test::SettleInput();
  const std::vector<korvel_test::ShownDialog> l_vBoxes = Boxes();
  ASSERT_EQ(1u, l_vBoxes.size());
  EXPECT_EQ("Start Simulation", l_vBoxes[0].title);
  const std::string& l_sBox = l_vBoxes[0].message;
  EXPECT_EQ(0u, l_sBox.rfind("Start Simulation met this problem:\n- ", 0)) << l_sBox;
  const std::string l_sName = l_pcRates->GetParentName().utf8_string();
  EXPECT_NE(std::string::npos, l_sBox.find("'" + l_sName + "'")) << l_sBox;
  EXPECT_NE(std::string::npos, l_sBox.find("no_such_constant")) << l_sBox;
  EXPECT_EQ(std::string::npos, l_sBox.find(".cpp")) << l_sBox;
  EXPECT_EQ(std::string::npos, l_sBox.find("can not be initialized")) << l_sBox;
  EXPECT_EQ(l_sBox.size() - kLogHint.size(), l_sBox.rfind(kLogHint)) << l_sBox;
  EXPECT_TRUE(LoggedInProgramForm(l_cLog, "KR_DLG_CPNSimulationResults.cpp"));
  EXPECT_EQ(wxString(wxT("Start Simulation")),
            static_cast<wxButton*>(l_pcSimulation->FindWindow(KR_ID_BUTTON_START_SIMULATION))->GetLabel());
  l_pcSimulation->Close(true);
  korvel_test::SettleInput();
  Stop();
  Drop();
}

// A command with a dialog inside that the user closes ends without a failure box: the unfolding
// dialog closed with "Close" under F6 and under File/Export of a coloured net, the direct
// simulation's dialog closed, Save As and Export Properties cancelled. Nothing else opens, the
// net and its file stay as they were, and the log keeps its line of the closed unfolding.
TEST_F(UserCommandTest, ADialogClosedInsideACommandShowsNoFailureBox) {
  struct Case {
    const char* name;
    const char* example;
    std::function<void()> command;
    const char* logged;  // a line the log keeps, or null
  };
  const Case l_aCases[] = {
      {"F6, the unfolding closed", "print_shop.colspn",
       [this] {
         QueueClick(wxID_CANCEL);
         korvel_test::ClickAt(m_pcCanvas, EmptySpot(0.5, 0.5));
         korvel_test::TypeKey(WXK_F6);
         korvel_test::SettleInput();
         EXPECT_TRUE(SimulationDialogs().empty());
       },
       "Error while unfolding."},
      {"Direct Simulation (Ctrl+F6), its dialog closed", "species_decay.colcpn",
       [this] {
         korvel_test::ClickAt(m_pcCanvas, EmptySpot(0.5, 0.5));
         korvel_test::TypeKey(WXK_F6, wxMOD_CONTROL);
         korvel_test::SettleInput();
         const std::vector<KR_DLG_Simulation*> l_vShown = SimulationDialogs();
         ASSERT_EQ(1u, l_vShown.size());
         ClickOn(l_vShown.front()->FindWindow(wxID_CANCEL));
         korvel_test::SettleInput();
         EXPECT_TRUE(SimulationDialogs().empty());
       },
       nullptr},
      {"File/Export of a coloured net, the unfolding closed", "print_shop.colspn",
       [this] {
         // Export Properties: OK, the unfolding dialog closed inside, then Cancel.
         QueueClick(wxID_CANCEL, [](wxDialog* p_pcDialog) {
           QueueClick(wxID_CANCEL);
           ClickOn(p_pcDialog->FindWindow(wxID_OK));
           korvel_test::SettleInput();
         });
         ExportWith("Export to ANDL (Tovrane & Pelund)");
       },
       "Error while unfolding."},
      {"Save As (F11) cancelled", "producer_consumer.pn",
       [this] {
         bool l_bAsked = false;
         korvel_test::PushFileAction([&l_bAsked](wxFileDialog* p_pcDialog) {
           l_bAsked = true;
           korvel_test::WaitUntilFileNameFocused(p_pcDialog);
           korvel_test::TypeKey(WXK_ESCAPE);
         });
         korvel_test::ClickAt(m_pcCanvas, EmptySpot(0.5, 0.5));
         korvel_test::TypeKey(WXK_F11);
         korvel_test::SettleInput();
         EXPECT_TRUE(l_bAsked);
       },
       nullptr},
      {"Export Properties cancelled", "producer_consumer.pn",
       [this] {
         QueueClick(wxID_CANCEL);
         ExportWith("Export to ANDL (Tovrane & Pelund)");
       },
       nullptr},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.name);
    ASSERT_NO_FATAL_FAILURE(OpenOnScreen(l_rCase.example));
    const wxString l_sFile = m_pcDoc->GetFilename();
    const std::string l_sBefore = korvel_test::ReadFile(l_sFile.utf8_string());
    const std::set<std::string> l_setFiles = FilesIn(m_cDir.path());
    gui_test::TakeMessageBoxes();
    korvel_test::LogCapture l_cLog;
    ASSERT_NO_FATAL_FAILURE(l_rCase.command());
    EXPECT_EQ(std::vector<std::string>{}, gui_test::TakeMessageBoxes());
    if (l_rCase.logged) {
      EXPECT_TRUE(l_cLog.Contains(l_rCase.logged)) << l_rCase.logged;
    }
    ASSERT_EQ(1u, Docs().size());
    EXPECT_EQ(l_sFile, m_pcDoc->GetFilename());
    EXPECT_FALSE(m_pcDoc->IsModified());
    EXPECT_EQ(l_sBefore, korvel_test::ReadFile(l_sFile.utf8_string()));
    EXPECT_EQ(l_setFiles, FilesIn(m_cDir.path())) << "a file was written";
    Stop();
    Drop();
  }
}

// An unfolding the built-in engine refuses, started from File/Export of a coloured net: the
// unfolding dialog's box says why, and the export adds no box of its own; nothing is written. A
// place of the printing example names a colour set the net does not declare.
TEST_F(UserCommandTest, AnUnfoldingRefusedUnderFileExportIsToldInOneBox) {
  const std::string l_sPath = CopyExample("print_shop.colspn", "unknown_set.colspn");
  std::string l_sText = korvel_test::ReadFile(l_sPath);
  const std::string l_sSet = "<![CDATA[Job]]>";
  ASSERT_NE(std::string::npos, l_sText.find(l_sSet));
  l_sText.replace(l_sText.find(l_sSet), l_sSet.size(), "<![CDATA[NoSuchSet]]>");
  korvel_test::WriteFile(l_sPath, l_sText);
  ASSERT_NO_FATAL_FAILURE(OpenFileOnScreen(l_sPath));
  gui_test::TakeMessageBoxes();
  // Export Properties: OK, Start in the unfolding dialog (which ends by itself on the refusal),
  // then Cancel.
  QueueClick(wxID_CANCEL, [](wxDialog* p_pcDialog) {
    korvel_test::PushDialogAction([](wxDialog* p_pcUnfolding) {
      ASSERT_TRUE(WaitUntilViewable(p_pcUnfolding));
      ClickOn(p_pcUnfolding->FindWindow(wxID_OK));
      korvel_test::SettleInput();
      if (p_pcUnfolding->IsModal()) {
        ADD_FAILURE() << "the unfolding went on";
        p_pcUnfolding->EndModal(wxID_CANCEL);
      }
    });
    ClickOn(p_pcDialog->FindWindow(wxID_OK));
    korvel_test::SettleInput();
  });
  ExportWith("Export to ANDL (Tovrane & Pelund)");
  const std::vector<std::string> l_vBoxes = gui_test::TakeMessageBoxes();
  ASSERT_EQ(1u, l_vBoxes.size()) << ::testing::PrintToString(l_vBoxes);
  EXPECT_EQ(0u, l_vBoxes[0].rfind("Unfolding: The unfolding failed.", 0)) << l_vBoxes[0];
  EXPECT_NE(std::string::npos, l_vBoxes[0].find("NoSuchSet")) << l_vBoxes[0];
  EXPECT_FALSE(wxFileExists(wxString::FromUTF8(m_cDir.file("unknown_set.andl"))));
  Stop();
  Drop();
}

// Save As (F11) of a new net, a name typed into the dialog's name field over what the field
// selects (the name before the ending it keeps), then Return: the net is saved under the name
// typed with one ending, whether the ending was typed or not. A file of the name typed whole
// that already exists, which the dialog did not ask about, is replaced only after Yes; after
// No nothing is written, the net keeps its name, and no failure is told.
TEST_F(UserCommandTest, SaveAsSavesUnderTheNameAsTyped) {
  struct Case {
    const char* typed;
    const char* saved;      // the file the net then has, null: none
    const char* existing;   // a file there before, or null
    int answer;             // to the question about replacing it
  };
  const Case l_aCases[] = {
      {"jobs.pn", "jobs.pn", nullptr, wxID_NONE},
      {"jobs", "jobs.pn", nullptr, wxID_NONE},
      {"other.pn", nullptr, "other.pn", wxID_NO},
      {"other.pn", "other.pn", "other.pn", wxID_YES},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(std::string(l_rCase.typed) + (l_rCase.existing ? ", answered " + std::to_string(l_rCase.answer) : ""));
    korvel_test::TempDir l_cFolder;
    if (l_rCase.existing) korvel_test::WriteFile(l_cFolder.file(l_rCase.existing), "someone else's file");
    ASSERT_TRUE(Start({}));
    ASSERT_TRUE(WaitUntilViewable(KR_GUI_Mainframe::GetMainframe()));
    korvel_test::PushChoiceAnswer("Petri Net");
    korvel_test::PushDialogAnswer(wxID_OK);
    ASSERT_NE(nullptr, m_pcApp->GetDocmanager()->CreateDocument(wxEmptyString, wxDOC_NEW));
    Settle();
    ASSERT_EQ(1u, Docs().size());
    m_pcDoc = Docs().front();
    m_pcCanvas = ViewOf(m_pcDoc)->GetCanvas();
    CloseLogWindow();
    ASSERT_TRUE(WaitUntilViewable(m_pcCanvas));
    const wxString l_sBefore = m_pcDoc->GetFilename();
    gui_test::TakeMessageBoxes();
    if (l_rCase.existing) korvel_test::PushDialogAnswer(l_rCase.answer);
    std::string l_sSelected;
    korvel_test::PushFileAction([&](wxFileDialog* p_pcDialog) {
      l_sSelected = korvel_test::WaitUntilFileNameFocused(p_pcDialog).utf8_string();
      // The folder typed in front of the name, as the field takes it.
      korvel_test::TypeText(wxString::FromUTF8(l_cFolder.file(l_rCase.typed)));
      korvel_test::TypeKey(WXK_RETURN);
    });
    korvel_test::ClickAt(m_pcCanvas, EmptySpot(0.5, 0.5));
    korvel_test::TypeKey(WXK_F11);
    korvel_test::SettleInput();
    EXPECT_EQ(l_sBefore.utf8_string(), l_sSelected) << "the field selects the whole name";
    const std::vector<std::string> l_vBoxes = gui_test::TakeMessageBoxes();
    if (l_rCase.existing) {
      ASSERT_EQ(1u, l_vBoxes.size()) << ::testing::PrintToString(l_vBoxes);
      EXPECT_EQ("Save As: The file " + l_cFolder.file(l_rCase.existing) + " already exists. Do you want to replace it?",
                l_vBoxes[0]);
    } else {
      EXPECT_EQ(std::vector<std::string>{}, l_vBoxes);
    }
    if (l_rCase.saved) {
      EXPECT_EQ(wxString::FromUTF8(l_cFolder.file(l_rCase.saved)), m_pcDoc->GetFilename());
      EXPECT_FALSE(m_pcDoc->IsModified());
      EXPECT_EQ((std::set<std::string>{l_cFolder.file(l_rCase.saved)}), FilesIn(l_cFolder.path()));
      EXPECT_NE("someone else's file", korvel_test::ReadFile(l_cFolder.file(l_rCase.saved)));
    } else {
      EXPECT_EQ(l_sBefore, m_pcDoc->GetFilename());
      EXPECT_EQ("someone else's file", korvel_test::ReadFile(l_cFolder.file(l_rCase.existing)));
      EXPECT_EQ((std::set<std::string>{l_cFolder.file(l_rCase.existing)}), FilesIn(l_cFolder.path()));
    }
    m_pcDoc->Modify(false);
    Stop();
    Drop();
  }
}

// "Browse" in Export Properties, a name typed into the file dialog's name field over what the
// field selects, Return, then OK: the export is written under the name typed, with one ending.
TEST_F(UserCommandTest, AnExportFileChosenByBrowseTakesTheNameAsTyped) {
  ASSERT_NO_FATAL_FAILURE(OpenOnScreen("producer_consumer.pn"));
  const std::string l_sFile = m_cDir.file("twin.andl");
  gui_test::TakeMessageBoxes();
  std::string l_sSelected;
  QueueClick(wxID_OK, [&](wxDialog* p_pcDialog) {
    auto* l_pcExport = dynamic_cast<KR_DLG_ExportProperties*>(p_pcDialog);
    ASSERT_NE(nullptr, l_pcExport);
    korvel_test::PushFileAction([&](wxFileDialog* p_pcFiles) {
      l_sSelected = korvel_test::WaitUntilFileNameFocused(p_pcFiles).utf8_string();
      korvel_test::TypeText(wxString::FromUTF8(l_sFile));
      korvel_test::TypeKey(WXK_RETURN);
    });
    ClickOn(l_pcExport->GetFilePicker()->GetPickerCtrl());
    korvel_test::SettleInput();
  });
  ExportWith("Export to ANDL (Tovrane & Pelund)");
  EXPECT_EQ("producer_consumer", l_sSelected);
  EXPECT_EQ(std::vector<std::string>{}, gui_test::TakeMessageBoxes());
  EXPECT_TRUE(wxFileExists(wxString::FromUTF8(l_sFile)));
  EXPECT_FALSE(wxFileExists(wxString::FromUTF8(l_sFile + ".andl")));
  Stop();
  Drop();
}

// Quitting (Ctrl+Q, File/Exit, the title bar's close) or closing the net in front (File/Close,
// Ctrl+W) with three nets open: one saved with changes since ("changed.pn"), one without
// ("kept.pn"), one new one never saved ("unnamed"). Every question is answered before any net
// closes: a Cancel, or Cancel in the Save As of the new net, leaves every net open, those
// answered No with their changes, while a net answered Yes is saved. A quit answered through
// closes the program, having written only the nets answered Yes.
TEST_F(UserCommandTest, AQuitOrCloseTheUserCancelsLeavesEveryNetOpen) {
  enum Command { QUIT_KEY, EXIT_MENU, TITLE_BAR, CLOSE_MENU, CLOSE_KEY };
  struct Case {
    const char* name;
    Command command;
    std::vector<int> answers;           // to the questions and the Save As, in order
    std::set<std::string> open;         // the nets open afterwards; empty: the program closed
    std::set<std::string> modified;     // of them, those with unsaved changes
    bool changedSaved;                  // whether changed.pn was written
  };
  const std::set<std::string> l_setAll = {"changed.pn", "kept.pn", "unnamed1"};
  const Case l_aCases[] = {
      {"Ctrl+Q, Yes, then Cancel", QUIT_KEY, {wxID_YES, wxID_CANCEL}, l_setAll, {"unnamed1"}, true},
      {"Ctrl+Q, No, Yes, then Cancel in Save As", QUIT_KEY, {wxID_NO, wxID_YES, wxID_CANCEL}, l_setAll,
       {"changed.pn", "unnamed1"}, false},
      {"the title bar's close, Cancel", TITLE_BAR, {wxID_CANCEL}, l_setAll, {"changed.pn", "unnamed1"}, false},
      {"the title bar's close, No, No", TITLE_BAR, {wxID_NO, wxID_NO}, {}, {}, false},
      {"File/Exit, Yes, No", EXIT_MENU, {wxID_YES, wxID_NO}, {}, {}, true},
      {"File/Close of the new net, Yes, then Cancel in Save As", CLOSE_MENU, {wxID_YES, wxID_CANCEL}, l_setAll,
       {"changed.pn", "unnamed1"}, false},
      {"Ctrl+W in the new net, No", CLOSE_KEY, {wxID_NO}, {"changed.pn", "kept.pn"}, {"changed.pn"}, false},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.name);
    const std::string l_sChanged = CopyExample("producer_consumer.pn", "changed.pn");
    const std::string l_sKept = CopyExample("mutual_exclusion.pn", "kept.pn");
    const std::string l_sBefore = korvel_test::ReadFile(l_sChanged);
    ASSERT_TRUE(Start({l_sChanged, l_sKept}));
    korvel_test::PushChoiceAnswer("Petri Net");
    korvel_test::PushDialogAnswer(wxID_OK);
    ASSERT_NE(nullptr, m_pcApp->GetDocmanager()->CreateDocument(wxEmptyString, wxDOC_NEW));
    Settle();
    ASSERT_EQ(3u, Docs().size());
    ASSERT_TRUE(WaitUntilViewable(KR_GUI_Mainframe::GetMainframe()));
    CloseLogWindow();
    // A place added to the first net and to the new one, by the canvas's own gestures.
    for (KR_MDI_Doc* l_pcDoc : {Docs()[0], Docs()[2]}) {
      m_pcDoc = l_pcDoc;
      m_pcView = ViewOf(l_pcDoc);
      m_pcCanvas = m_pcView->GetCanvas();
      m_pcGraph = l_pcDoc->GetGraph();
      ASSERT_NE(nullptr, ClickNode(wxT("Place"), 600, 500));
      ASSERT_TRUE(l_pcDoc->IsModified());
    }
    // The new net is the one in front.
    ASSERT_TRUE(WaitUntilViewable(m_pcCanvas));
    korvel_test::TakeShownDialogs();
    for (int l_nAnswer : l_rCase.answers) korvel_test::PushDialogAnswer(l_nAnswer);
    KR_GUI_Mainframe* l_pcFrame = KR_GUI_Mainframe::GetMainframe();
    korvel_test::ClickAt(m_pcCanvas, EmptySpot(0.5, 0.5));
    switch (l_rCase.command) {
      case QUIT_KEY: korvel_test::TypeKey('Q', wxMOD_CONTROL); break;
      case EXIT_MENU: ASSERT_TRUE(gui_test::ChooseMenuEntry(m_pcView->GetChildframe(), wxID_EXIT)); break;
      case TITLE_BAR: korvel_test::RequestClose(l_pcFrame); break;
      case CLOSE_MENU: ASSERT_TRUE(gui_test::ChooseMenuEntry(m_pcView->GetChildframe(), wxID_CLOSE)); break;
      case CLOSE_KEY: korvel_test::TypeKey('W', wxMOD_CONTROL); break;
    }
    // Every answer is taken, and nothing more is asked.
    std::vector<korvel_test::ShownDialog> l_vShown;
    korvel_test::WaitUntil(
        [&] {
          for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs()) l_vShown.push_back(l_rShown);
          return l_vShown.size() >= l_rCase.answers.size() &&
                 (l_rCase.open.empty() ? !KR_GUI_Mainframe::GetMainframe() : Docs().size() == l_rCase.open.size());
        },
        korvel_test::WAIT_BOUND, "the command to take its answers");
    korvel_test::SettleInput();
    for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs()) l_vShown.push_back(l_rShown);
    EXPECT_EQ(l_rCase.answers.size(), l_vShown.size());
    std::set<std::string> l_setOpen, l_setModified;
    if (KR_GUI_Mainframe::GetMainframe())
      for (KR_MDI_Doc* l_pcDoc : Docs()) {
        l_setOpen.insert(l_pcDoc->GetTitle().utf8_string());
        if (l_pcDoc->IsModified()) l_setModified.insert(l_pcDoc->GetTitle().utf8_string());
      }
    EXPECT_EQ(l_rCase.open, l_setOpen);
    EXPECT_EQ(l_rCase.modified, l_setModified);
    EXPECT_EQ(l_rCase.changedSaved, korvel_test::ReadFile(l_sChanged) != l_sBefore);
    std::set<std::string> l_setNets;
    for (const std::string& l_sFile : FilesIn(m_cDir.path()))
      if (wxFileName(wxString::FromUTF8(l_sFile)).GetExt() == wxT("pn")) l_setNets.insert(l_sFile);
    EXPECT_EQ((std::set<std::string>{l_sChanged, l_sKept}), l_setNets) << "another net was written";
    for (KR_MDI_Doc* l_pcDoc : Docs()) l_pcDoc->Modify(false);
    Stop();
    Drop();
  }
}

}  // namespace
