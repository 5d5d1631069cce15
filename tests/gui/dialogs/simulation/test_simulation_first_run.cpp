// The simulation dialogs as a newcomer meets them on the example nets, through the menu command,
// the dialog's buttons, the view's window and the export's file box: the hybrid example's valve
// shuts in the exported values, each view window lists the places to check, simulating leaves
// the net unmodified, typing a file name leaves the working directory alone, and a name that two
// places share keeps every dialog from starting.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <cmath>
#include <ctime>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "LogCapture.h"
#include "TestPaths.h"
#include "WaitUntil.h"
#include "ViewFixture.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"
#include "kr_ds/tools/KR_DS_NetCheck.h"
#include "GuiFixtures.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStUnfolding.h"
#include "kr_gui/dialogs/simulation/KR_DLG_CPNSimulationResults.h"
#include "kr_gui/dialogs/simulation/KR_DLG_HybridSimulationResults.h"
#include "kr_gui/dialogs/simulation/KR_DLG_RunsSimulation.h"
#include "kr_gui/dialogs/simulation/KR_DLG_ShowAllModelView.h"
#include "kr_gui/dialogs/simulation/KR_DLG_StDirectExportProperties.h"
#include "kr_gui/dialogs/simulation/KR_DLG_SimulationProperties.h"
#include "kr_gui/dialogs/simulation/KR_DLG_StSimulationResults.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "krsim/Options.h"
#include "test_simdialog_fixture.h"

using korvel_test::LogCapture;
using korvel_test::Press;

namespace {

// Types the text into the box key by key, over what it held (selected first, as a user would).
void TypeInto(wxTextCtrl* p_pcText, const wxString& p_sText) {
  p_pcText->SetFocus();
  p_pcText->SelectAll();
  for (wxUniChar l_cChar : p_sText) {
    wxKeyEvent l_cKey(wxEVT_CHAR);
    l_cKey.m_keyCode = int(l_cChar.GetValue());
    l_cKey.m_uniChar = l_cChar;
    l_cKey.SetEventObject(p_pcText);
    p_pcText->EmulateKeyPress(l_cKey);
  }
}

// A CSV file as columns by their header names.
std::map<std::string, std::vector<double>> ReadColumns(const std::string& p_sPath) {
  std::istringstream l_cText(korvel_test::ReadFile(p_sPath));
  std::string l_sLine;
  std::vector<std::string> l_vNames;
  std::map<std::string, std::vector<double>> l_mColumns;
  while (std::getline(l_cText, l_sLine)) {
    std::istringstream l_cCells(l_sLine);
    std::string l_sCell;
    for (size_t l_nColumn = 0; std::getline(l_cCells, l_sCell, ','); ++l_nColumn) {
      if (l_vNames.size() <= l_nColumn && l_mColumns.empty()) {
        l_vNames.push_back(l_sCell);
        continue;
      }
      if (l_nColumn < l_vNames.size()) l_mColumns[l_vNames[l_nColumn]].push_back(std::stod(l_sCell));
    }
    if (l_mColumns.empty()) l_mColumns[l_vNames.front()];  // the header is read
  }
  return l_mColumns;
}

}  // namespace

class SimulationFirstRunTest : public ViewTest {
 protected:
  void TearDown() override {
    for (wxWindow* l_pcWindow : wxTopLevelWindows)
      if ((dynamic_cast<KR_DLG_Simulation*>(l_pcWindow) || dynamic_cast<KR_DLG_ViewerWindow*>(l_pcWindow)) &&
          !l_pcWindow->IsBeingDeleted())
        l_pcWindow->Destroy();
    Settle();
    ViewTest::TearDown();
  }

  // Presses "Start Simulation" and waits until the run is over.
  static bool Simulate(KR_DLG_Simulation* p_pcDialog) {
    Press(p_pcDialog, KR_ID_BUTTON_START_SIMULATION);
    auto* l_pcRuns = dynamic_cast<KR_DLG_RunsSimulation*>(p_pcDialog);
    // The continuous dialog runs inside the press.
    return !l_pcRuns || korvel_test::WaitFor([l_pcRuns] { return !l_pcRuns->IsRunActive(); });
  }

  // Double-clicks the selected view in the dialog's list; the window that opened.
  KR_DLG_ShowAllModelView* OpenViewWindow(KR_DLG_Simulation* p_pcDialog) {
    wxCommandEvent l_cOpen(wxEVT_LISTBOX_DCLICK, KR_ID_LISTBOX_VIEWS);
    l_cOpen.SetEventObject(p_pcDialog->FindWindow(KR_ID_LISTBOX_VIEWS));
    p_pcDialog->ProcessWindowEvent(l_cOpen);
    Settle();
    const auto& l_vWindows = p_pcDialog->GetExternalWindows();
    return l_vWindows.empty() ? nullptr : dynamic_cast<KR_DLG_ShowAllModelView*>(l_vWindows.back());
  }

  // Closes the dialog with its Close button and lets the toolkit delete it.
  void CloseDialog(KR_DLG_Simulation* p_pcDialog) {
    Press(p_pcDialog, wxID_CANCEL);
    Settle();
  }

  // Checks "select all" in the view's window, chooses the CSV export, presses Export and types
  // the file name into the export's file box before pressing its OK. What the file box did to
  // the working directory is left in m_sCwdWhileTyping.
  void ExportCsv(KR_DLG_ShowAllModelView* p_pcWindow, const wxString& p_sFile) {
    p_pcWindow->GetSelectAllBox()->Set3StateValue(wxCHK_CHECKED);
    wxCommandEvent l_cAll(wxEVT_CHECKBOX, KR_ID_VIEWERWINDOW_SELECTALL);
    l_cAll.SetEventObject(p_pcWindow->GetSelectAllBox());
    p_pcWindow->ProcessWindowEvent(l_cAll);
    p_pcWindow->GetExportChoice()->SetSelection(0);
    ASSERT_EQ(p_pcWindow->GetExportChoice()->GetStringSelection(), wxT("CSV Export"));
    bool l_bTyped = false;
    p_pcWindow->CallAfter([&]() {
      for (wxWindow* l_pcTop : wxTopLevelWindows)
        if (auto* l_pcSettings = dynamic_cast<KR_DLG_StDirectExportProperties*>(l_pcTop)) {
          wxTextCtrl* l_pcBox = l_pcSettings->GetFilePicker()->GetTextCtrl();
          // The field shows the path it offers whole, and room for a path of thirty characters.
          const int l_nNeeds = std::max(l_pcBox->GetTextExtent(l_pcBox->GetValue()).x,
                                        l_pcBox->GetTextExtent(wxString(wxT('x'), 30)).x);
          EXPECT_GE(l_pcBox->GetSize().x, l_nNeeds) << "the field shows '" << l_pcBox->GetValue().utf8_string() << "' cut";
          TypeInto(l_pcBox, p_sFile);
          EXPECT_EQ(l_pcBox->GetValue(), p_sFile);
          m_sCwdWhileTyping = wxGetCwd();
          l_bTyped = true;
          Press(l_pcSettings, wxID_OK);
        }
    });
    korvel_test::PushDialogAnswer(wxID_NONE);  // the export settings really run
    Press(p_pcWindow, KR_ID_VIEWERWINDOW_EXPORT);
    EXPECT_TRUE(l_bTyped);
  }

  // The example opened, simulated through its dialog, and its view opened in a window of its
  // own; null, with the dialog left in p_rpcDialog, when a step failed.
  KR_DLG_ShowAllModelView* SimulatedViewWindow(const std::string& p_sExample, KR_DLG_Simulation*& p_rpcDialog) {
    Open(p_sExample);
    p_rpcDialog = OpenSimulation();
    if (!p_rpcDialog || !Simulate(p_rpcDialog)) return nullptr;
    return OpenViewWindow(p_rpcDialog);
  }

  wxString m_sCwdWhileTyping;
};

TEST_F(SimulationFirstRunTest, TheTankExampleShutsItsValveOnceTheLevelPassesEight) {
  Open("tank_with_valve.hpn");
  LogCapture l_cLog;
  KR_DLG_Simulation* l_pcDialog = OpenSimulation();
  ASSERT_NE(dynamic_cast<KR_DLG_HybridSimulationResults*>(l_pcDialog), nullptr);
  ASSERT_TRUE(Simulate(l_pcDialog));
  KR_DLG_ShowAllModelView* l_pcWindow = OpenViewWindow(l_pcDialog);
  ASSERT_NE(l_pcWindow, nullptr);
  const std::string l_sCsv = m_cDir.file("tank.csv");
  ExportCsv(l_pcWindow, wxString::FromUTF8(l_sCsv));

  // The continuous level keeps its 1.5 on the way into the simulator, without a word.
  for (const auto& l_rLine : l_cLog.Lines()) EXPECT_EQ(l_rLine.text.find("not a whole number"), std::string::npos) << l_rLine.text;
  std::map<std::string, std::vector<double>> l_mColumns = ReadColumns(l_sCsv);
  const std::vector<double>& l_adLevel = l_mColumns["level"];
  const std::vector<double>& l_adOpen = l_mColumns["open"];
  const std::vector<double>& l_adShut = l_mColumns["shut"];
  ASSERT_EQ(l_adLevel.size(), 101u);
  ASSERT_EQ(l_adOpen.size(), l_adLevel.size());
  ASSERT_EQ(l_adShut.size(), l_adLevel.size());
  EXPECT_DOUBLE_EQ(l_adLevel[0], 1.5);
  // While the valve is open the level follows 10 - 8.5 exp(-t/5) and reaches 8 at 5 ln(8.5/2) =
  // 7.23: the valve shuts there, at once, and opens again five time units later, at 12.23. So the
  // rows of the times 0 to 7 show it open, those of 8 to 12 shut, 13 open again; the level never
  // passes 8, and no row shows the valve open at 8.
  ASSERT_GE(l_adLevel.size(), 14u);
  for (size_t l_nRow = 0; l_nRow < l_adLevel.size(); ++l_nRow) {
    SCOPED_TRACE(l_nRow);
    if (l_nRow <= 7) { EXPECT_NEAR(l_adLevel[l_nRow], 10 - 8.5 * std::exp(-0.2 * double(l_nRow)), 1e-3); }
    if (l_nRow < 14) { EXPECT_EQ(l_adShut[l_nRow], l_nRow >= 8 && l_nRow <= 12 ? 1.0 : 0.0); }
    EXPECT_EQ(l_adOpen[l_nRow] + l_adShut[l_nRow], 1.0);
    EXPECT_LE(l_adLevel[l_nRow], 8 + 1e-6);
    if (l_adLevel[l_nRow] >= 8 - 1e-6) { EXPECT_EQ(l_adShut[l_nRow], 1.0); }
  }
  // Shut, the tank drains from 8 for 0.77 time units by the row of time 8.
  EXPECT_NEAR(l_adLevel[8], 8 * std::exp(-0.2 * (8 - 5 * std::log(8.5 / 2))), 1e-3);
  CloseDialog(l_pcDialog);
}

struct ExampleCase {
  const char* example;
  std::vector<std::string> places;
};
void PrintTo(const ExampleCase& p_rCase, std::ostream* p_pcOut) { *p_pcOut << p_rCase.example; }

class DefaultViewTest : public SimulationFirstRunTest, public ::testing::WithParamInterface<ExampleCase> {};

TEST_P(DefaultViewTest, TheViewWindowListsAndShowsEveryPlaceAndARunLeavesTheNetUnmodified) {
  Open(GetParam().example);
  ASSERT_FALSE(m_pcDoc->IsModified());
  KR_DLG_Simulation* l_pcDialog = OpenSimulation();
  ASSERT_NE(l_pcDialog, nullptr);
  ASSERT_TRUE(Simulate(l_pcDialog));
  KR_DLG_ShowAllModelView* l_pcWindow = OpenViewWindow(l_pcDialog);
  ASSERT_NE(l_pcWindow, nullptr);
  wxCheckListBox* l_pcList = l_pcWindow->GetNodeList();
  std::vector<std::string> l_vListed;
  for (unsigned l_nRow = 0; l_nRow < l_pcList->GetCount(); ++l_nRow) {
    l_vListed.push_back(l_pcList->GetString(l_nRow).utf8_string());
    EXPECT_TRUE(l_pcList->IsChecked(l_nRow)) << l_vListed.back();
  }
  EXPECT_EQ(l_vListed, GetParam().places);
  // Looking and running change nothing in the net: no save question on closing it.
  CloseDialog(l_pcDialog);
  EXPECT_FALSE(m_pcDoc->IsModified());
  korvel_test::TakeShownDialogs();
  EXPECT_TRUE(m_pcDoc->GetDocumentManager()->CloseDocument(m_pcDoc));
  Settle();
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
}

INSTANTIATE_TEST_SUITE_P(Examples, DefaultViewTest,
                         ::testing::Values(ExampleCase{"enzyme_reaction.cpn", {"substrate", "product", "enzyme"}},
                                           ExampleCase{"epidemic_vaccination.spn",
                                                       {"susceptible", "infected", "recovered", "doses"}},
                                           ExampleCase{"tank_with_valve.hpn", {"level", "open", "shut"}}),
                         [](const ::testing::TestParamInfo<ExampleCase>& p_rInfo) {
                           std::string l_sName = p_rInfo.param.example;
                           return l_sName.substr(0, l_sName.find('_'));
                         });

TEST_F(SimulationFirstRunTest, OptionsLeftAsTheyWereKeepTheNetUnmodifiedAndAChangedOneMarksIt) {
  Open("epidemic_vaccination.spn");
  KR_DLG_Simulation* l_pcDialog = OpenSimulation();
  ASSERT_NE(l_pcDialog, nullptr);
  const std::vector<krsim::Option*>& l_apcOptions = l_pcDialog->GetSimulator()->GetSimulatorOptions()->GetOptions();
  size_t l_nRuns = 0;
  while (l_nRuns < l_apcOptions.size() && l_apcOptions[l_nRuns]->GetName() != wxT("RunCount")) ++l_nRuns;
  ASSERT_LT(l_nRuns, l_apcOptions.size());
  // The options dialog shown for real, left with OK: first as it was, then with another run count.
  for (const wxString& l_sRuns : {wxString(), wxString(wxT("7"))}) {
    SCOPED_TRACE(l_sRuns.utf8_string());
    l_pcDialog->CallAfter([&]() {
      for (wxWindow* l_pcTop : wxTopLevelWindows)
        if (auto* l_pcOptions = dynamic_cast<KR_DLG_SimulationProperties*>(l_pcTop)) {
          if (!l_sRuns.IsEmpty()) {
            auto* l_pcField = dynamic_cast<wxTextCtrl*>(l_pcOptions->GetOptionControls().at(l_nRuns));
            ASSERT_NE(l_pcField, nullptr);
            TypeInto(l_pcField, l_sRuns);
          }
          Press(l_pcOptions, wxID_OK);
        }
    });
    korvel_test::PushDialogAnswer(wxID_NONE);
    Press(l_pcDialog, KR_ID_BUTTON_STSIMULATOR_PROPERTIES);
    EXPECT_EQ(m_pcDoc->IsModified(), !l_sRuns.IsEmpty());
  }
  EXPECT_EQ(l_apcOptions[l_nRuns]->GetValue(), wxT("7"));
  CloseDialog(l_pcDialog);
}

TEST_F(SimulationFirstRunTest, TypingAnExportFileNameLeavesTheWorkingDirectoryAlone) {
  KR_DLG_Simulation* l_pcDialog = nullptr;
  KR_DLG_ShowAllModelView* l_pcWindow = SimulatedViewWindow("tank_with_valve.hpn", l_pcDialog);
  ASSERT_NE(l_pcWindow, nullptr);
  const wxString l_sCwd = wxGetCwd();
  LogCapture l_cLog;
  // Every prefix of the path is typed: folders that exist, and names that are none.
  const wxString l_sFile = wxString::FromUTF8(m_cDir.file("typed.csv"));
  ExportCsv(l_pcWindow, l_sFile);
  EXPECT_EQ(m_sCwdWhileTyping, l_sCwd);
  EXPECT_EQ(wxGetCwd(), l_sCwd);
  for (const auto& l_rLine : l_cLog.Lines())
    EXPECT_EQ(l_rLine.text.find("working directory"), std::string::npos) << l_rLine.text;
  EXPECT_TRUE(wxFileExists(l_sFile));
  CloseDialog(l_pcDialog);
}

// The export under the net's own name gets a time stamp, so that runs never replace each
// other's files: the confirmation names the file that was written, and it is that file.
TEST_F(SimulationFirstRunTest, TheExportsConfirmationNamesTheFileWritten) {
  KR_DLG_Simulation* l_pcDialog = nullptr;
  KR_DLG_ShowAllModelView* l_pcWindow = SimulatedViewWindow("tank_with_valve.hpn", l_pcDialog);
  ASSERT_NE(l_pcWindow, nullptr);
  korvel_test::TakeShownDialogs();
  for (int l_nExport = 0; l_nExport < 2; ++l_nExport) {
    SCOPED_TRACE(l_nExport);
    wxArrayString l_asBefore;
    wxDir::GetAllFiles(wxString::FromUTF8(m_cDir.path()), &l_asBefore, wxT("*.csv"), wxDIR_FILES);
    ExportCsv(l_pcWindow, wxString::FromUTF8(m_cDir.file("tank_with_valve.csv")));
    wxArrayString l_asAfter;
    wxDir::GetAllFiles(wxString::FromUTF8(m_cDir.path()), &l_asAfter, wxT("*.csv"), wxDIR_FILES);
    std::vector<std::string> l_vNew;
    for (const wxString& l_sFile : l_asAfter)
      if (l_asBefore.Index(l_sFile) == wxNOT_FOUND) l_vNew.push_back(l_sFile.utf8_string());
    ASSERT_EQ(l_vNew.size(), 1u);
    EXPECT_EQ(wxFileName(wxString::FromUTF8(l_vNew[0])).GetFullName().Find(wxT("tank_with_valve(")), 0);
    EXPECT_EQ(ReadColumns(l_vNew[0])["level"].size(), 101u);
    std::vector<std::string> l_vConfirmations;
    for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
      if (l_rShown.title == "Export Information") l_vConfirmations.push_back(l_rShown.message);
    ASSERT_EQ(l_vConfirmations.size(), 1u);
    EXPECT_NE(l_vConfirmations[0].find("You exported "), std::string::npos) << l_vConfirmations[0];
    EXPECT_NE(l_vConfirmations[0].find(l_vNew[0] + "        \n"), std::string::npos) << l_vConfirmations[0];
    // The next export's stamp is a second later.
    const time_t l_nStamped = time(nullptr);
    if (l_nExport == 0)
      korvel_test::WaitUntil([l_nStamped] { return time(nullptr) > l_nStamped; }, korvel_test::WAIT_BOUND,
                             "the clock to turn to the next second");
  }
  CloseDialog(l_pcDialog);
}

// Two places of one name: the simulator took the last of them for both, and a rate that read the
// name read that one, with no more than a log line. Every simulation dialog refuses to start with
// the box that names the repeated name and what to do, and runs nothing; once the name is given
// back the same press runs. The coloured dialogs meet it after the unfolding that opens them.
struct NamesCase {
  const char* example;
  int command;
};
void PrintTo(const NamesCase& p_rCase, std::ostream* p_pcOut) { *p_pcOut << p_rCase.example; }

class SharedNameTest : public SimulationFirstRunTest, public ::testing::WithParamInterface<NamesCase> {};

TEST_P(SharedNameTest, StartRefusesWithTheBoxThatNamesTheRepeatedNameAndRunsOnceItIsGivenBack) {
  Open(GetParam().example);
  ASSERT_TRUE(KR_DS_NetCheck::FindNameFaults(m_pcGraph).Empty());
  std::vector<KR_DS_Node*> l_vPlaces;
  for (const wxString& l_sClass : {KR_DS_DISCRETE_PLACE, KR_DS_CONTINUOUS_PLACE})
    if (KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(l_sClass))
      for (KR_DS_Node* l_pcPlace : *l_pcClass->GetElements()) l_vPlaces.push_back(l_pcPlace);
  ASSERT_GE(l_vPlaces.size(), 2u);
  KR_DS_Attribute* l_pcName = l_vPlaces[1]->GetAttribute(wxT("Name"));
  const wxString l_sOwn = l_pcName->GetValueString();
  const wxString l_sShared = l_vPlaces[0]->GetAttribute(wxT("Name"))->GetValueString();
  ASSERT_TRUE(l_pcName->SetValueString(l_sShared, true));
  korvel_test::TakeShownDialogs();

  // A coloured net's dialog unfolds it as it opens: the refusal comes there, and no dialog opens.
  const bool l_bColoured = KR_DS_NetclassTraits::OfGraph(m_pcGraph).m_bColored;
  KR_DLG_Simulation* l_pcDialog = OpenSimulation(GetParam().command);
  if (l_bColoured) {
    EXPECT_EQ(l_pcDialog, nullptr);
  } else {
    ASSERT_NE(l_pcDialog, nullptr);
    korvel_test::TakeShownDialogs();
    ASSERT_TRUE(Simulate(l_pcDialog));
    EXPECT_EQ(l_pcDialog->GetSimulator()->GetGeneratedResultPointsCount(), 0u);
  }
  const std::vector<korvel_test::ShownDialog> l_vBoxes = korvel_test::TakeShownDialogs();
  ASSERT_EQ(l_vBoxes.size(), 1u);
  EXPECT_EQ(l_vBoxes[0].title, "Simulation");
  const std::string& l_sBox = l_vBoxes[0].message;
  EXPECT_EQ(l_sBox.rfind("The simulation can not be initialized.", 0), 0u) << l_sBox;
  EXPECT_NE(l_sBox.find("This name is given to more than one: " + l_sShared.utf8_string() + " ("), std::string::npos)
      << l_sBox;
  EXPECT_NE(l_sBox.find("double-click it, type the name into \"Name\" and press OK"), std::string::npos) << l_sBox;

  // "Save ODE" writes the equations by the same names: refused in its own box before a file is
  // asked for (a file question would be recorded as a second box).
  bool l_bSavedOde = false;
  if (l_pcDialog)
    for (const int l_nSaveOde : {int(KR_ID_BUTTON_SAVE_ODE), int(KR_ID_HY_SAVE_ODE)})
      if (wxWindow* l_pcSave = l_pcDialog->FindWindow(l_nSaveOde);
          l_pcSave && l_pcSave->IsKindOf(wxCLASSINFO(wxButton)) && l_pcSave->GetLabel() == wxT("Save ODE")) {
        l_bSavedOde = true;
        gui_test::PressButton(l_pcSave);
        const std::vector<korvel_test::ShownDialog> l_vSaved = korvel_test::TakeShownDialogs();
        ASSERT_EQ(l_vSaved.size(), 1u);
        EXPECT_EQ(l_vSaved[0].title, "Save ODE");
        EXPECT_EQ(l_vSaved[0].message.rfind("The equations can not be written.", 0), 0u) << l_vSaved[0].message;
        EXPECT_NE(l_vSaved[0].message.find("This name is given to more than one: " + l_sShared.utf8_string()),
                  std::string::npos)
            << l_vSaved[0].message;
      }
  const std::string l_sExample = GetParam().example;
  EXPECT_EQ(l_bSavedOde, l_sExample == "enzyme_reaction.cpn" || l_sExample == "tank_with_valve.hpn");

  ASSERT_TRUE(l_pcName->SetValueString(l_sOwn, true));
  if (l_bColoured) {
    // Now the unfolding runs: its dialog's Start pressed as the user presses it.
    if (GetParam().command == KR_ID_SIMULATION)
      korvel_test::PushDialogAction([](wxDialog* p_pcDialog) {
        auto* l_pcUnfolding = dynamic_cast<KR_DLG_ColStUnfolding*>(p_pcDialog);
        ASSERT_NE(l_pcUnfolding, nullptr);
        gui_test::PressButton(l_pcUnfolding->GetStartButton());
        if (p_pcDialog->IsModal()) p_pcDialog->EndModal(wxID_CANCEL);
      });
    l_pcDialog = OpenSimulation(GetParam().command);
  }
  ASSERT_NE(l_pcDialog, nullptr);
  korvel_test::TakeShownDialogs();
  ASSERT_TRUE(Simulate(l_pcDialog));
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
  EXPECT_GT(l_pcDialog->GetSimulator()->GetGeneratedResultPointsCount(), 0u);
  CloseDialog(l_pcDialog);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, SharedNameTest,
                         ::testing::Values(NamesCase{"epidemic_vaccination.spn", KR_ID_SIMULATION},
                                           NamesCase{"enzyme_reaction.cpn", KR_ID_SIMULATION},
                                           NamesCase{"tank_with_valve.hpn", KR_ID_SIMULATION},
                                           NamesCase{"print_shop.colspn", KR_ID_SIMULATION},
                                           NamesCase{"species_decay.colcpn", KR_ID_SIMULATION},
                                           NamesCase{"two_tanks.colhpn", KR_ID_SIMULATION},
                                           NamesCase{"species_decay.colcpn", KR_ID_DIRECT_SIMULATION}),
                         [](const ::testing::TestParamInfo<NamesCase>& p_rInfo) {
                           std::string l_sName = p_rInfo.param.example;
                           l_sName = l_sName.substr(l_sName.find('.') + 1);
                           return l_sName + (p_rInfo.param.command == KR_ID_DIRECT_SIMULATION ? "_direct" : "");
                         });
