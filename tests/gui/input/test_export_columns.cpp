// The files a simulation of the coloured decay example writes, whatever dialog ran on the net
// before: the views belong to the net, and each dialog orders the coloured places its own way.
// Each dialog is opened by its key typed into the net window (F6 with "Start" clicked in the
// unfolding dialog, Ctrl+F6), run with "Start Simulation", its "Default View" opened by a double
// click; the direct export is chosen with the "Direct export" button and "Properties", and the
// view window's CSV export with its "Export" button. Every column of every file is checked by
// its header against the decay's closed form.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/collpane.h>
#include <wx/filepicker.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "InputFixture.h"
#include "SimulationInput.h"
#include "RealInput.h"
#include "TestPaths.h"
#include "WaitUntil.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStUnfolding.h"
#include "kr_gui/dialogs/simulation/KR_DLG_RunsSimulation.h"
#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"
#include "kr_gui/dialogs/simulation/KR_DLG_StDirectExportProperties.h"
#include "kr_gui/dialogs/simulation/KR_DLG_ViewerWindow.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"

namespace {

// The example's Main sets: each of the species 1, 2 and 3 of "substance" starts with 10.5 and
// decays at k = 0.1, the heavy species 3 at 2k, into "product".
double Substance(double p_dTime) { return 10.5 * (2 * std::exp(-0.1 * p_dTime) + std::exp(-0.2 * p_dTime)); }
double Product(double p_dTime) { return 31.5 - Substance(p_dTime); }

// A CSV file as its header's names and its columns by those names.
struct Csv {
  std::vector<std::string> names;
  std::map<std::string, std::vector<double>> columns;
};

Csv ReadCsv(const std::string& p_sPath) {
  std::istringstream l_cText(korvel_test::ReadFile(p_sPath));
  Csv l_cCsv;
  std::string l_sLine;
  while (std::getline(l_cText, l_sLine)) {
    std::istringstream l_cCells(l_sLine);
    std::string l_sCell;
    for (size_t l_nColumn = 0; std::getline(l_cCells, l_sCell, ','); ++l_nColumn) {
      if (l_cCsv.columns.empty() && l_nColumn >= l_cCsv.names.size()) {
        l_cCsv.names.push_back(l_sCell);
      } else if (l_nColumn < l_cCsv.names.size()) {
        l_cCsv.columns[l_cCsv.names[l_nColumn]].push_back(std::stod(l_sCell));
      }
    }
    if (l_cCsv.columns.empty() && !l_cCsv.names.empty()) l_cCsv.columns[l_cCsv.names.front()];
  }
  return l_cCsv;
}

// Every row of the file holds at its time the values of the closed form under the places'
// names, which it names each once.
void ExpectDecay(const std::string& p_sPath) {
  SCOPED_TRACE(p_sPath);
  const Csv l_cCsv = ReadCsv(p_sPath);
  ASSERT_EQ(l_cCsv.names.size(), 3u) << ::testing::PrintToString(l_cCsv.names);
  EXPECT_EQ(l_cCsv.names[0], "Time");
  EXPECT_EQ(std::set<std::string>(l_cCsv.names.begin() + 1, l_cCsv.names.end()),
            (std::set<std::string>{"product", "substance"}));
  const std::vector<double>& l_adTimes = l_cCsv.columns.at("Time");
  ASSERT_EQ(l_adTimes.size(), 101u);
  const std::vector<double>& l_adSubstance = l_cCsv.columns.at("substance");
  const std::vector<double>& l_adProduct = l_cCsv.columns.at("product");
  ASSERT_EQ(l_adSubstance.size(), l_adTimes.size());
  ASSERT_EQ(l_adProduct.size(), l_adTimes.size());
  for (size_t l_nRow = 0; l_nRow < l_adTimes.size(); ++l_nRow) {
    SCOPED_TRACE(l_nRow);
    EXPECT_DOUBLE_EQ(l_adTimes[l_nRow], double(l_nRow));
    EXPECT_NEAR(l_adSubstance[l_nRow], Substance(l_adTimes[l_nRow]), 1e-3);
    EXPECT_NEAR(l_adProduct[l_nRow], Product(l_adTimes[l_nRow]), 1e-3);
  }
}

class ExportColumnsTest : public SimulationInputTest {
 protected:
  void TearDown() override {
    DestroySimulationWindows();
    SimulationInputTest::TearDown();
  }

  // "Import/Export Details" opened, "Direct export" chosen and the file given in "Properties".
  static void ChooseDirectExport(KR_DLG_Simulation* p_pcDialog, const std::string& p_sPath) {
    auto* l_pcPane = dynamic_cast<wxCollapsiblePane*>(p_pcDialog->FindWindow(KR_ID_PANE_EXPORT_CONFIG));
    ASSERT_NE(l_pcPane, nullptr);
    if (l_pcPane->IsCollapsed()) {
      // The pane's heading: its arrow and title at the top left.
      korvel_test::ClickAt(l_pcPane, wxPoint(12, 10));
      ASSERT_TRUE(Until([l_pcPane] { return l_pcPane->IsExpanded(); }));
    }
    wxRadioButton* l_pcDirect = nullptr;
    for (wxWindow* l_pcChild : l_pcPane->GetPane()->GetChildren())
      if (auto* l_pcRadio = dynamic_cast<wxRadioButton*>(l_pcChild))
        if (l_pcRadio->GetLabel() == wxT("Direct export")) l_pcDirect = l_pcRadio;
    ASSERT_NE(l_pcDirect, nullptr);
    ASSERT_TRUE(Until([l_pcDirect] { return Viewable(l_pcDirect); }));
    ClickOn(l_pcDirect);
    ASSERT_TRUE(Until([l_pcDirect] { return l_pcDirect->GetValue(); }));
    QueueFile(p_sPath);
    ClickButton(p_pcDialog, KR_ID_BUTTON_DIRECT_EXPORT_PROPERTIES);
    korvel_test::SettleInput();
  }

  // The view window's curves all ticked ("select all"), "CSV Export" chosen and "Export" clicked, the file
  // given in the export settings.
  static void ExportView(KR_DLG_ViewerWindow* p_pcWindow, const std::string& p_sPath) {
    wxCheckBox* l_pcAll = p_pcWindow->GetSelectAllBox();
    ASSERT_NE(l_pcAll, nullptr);
    l_pcAll->Set3StateValue(wxCHK_CHECKED);
    wxCommandEvent l_cAll(wxEVT_CHECKBOX, KR_ID_VIEWERWINDOW_SELECTALL);
    l_cAll.SetEventObject(l_pcAll);
    p_pcWindow->ProcessWindowEvent(l_cAll);
    p_pcWindow->GetExportChoice()->SetSelection(0);
    ASSERT_EQ(p_pcWindow->GetExportChoice()->GetStringSelection(), wxT("CSV Export"));
    QueueFile(p_sPath);
    ClickButton(p_pcWindow, KR_ID_VIEWERWINDOW_EXPORT);
    ASSERT_TRUE(Until([&] { return wxFileExists(wxString::FromUTF8(p_sPath)); })) << p_sPath;
  }
};

}  // namespace

// Each dialog's direct export and view export, on the net as opened and after a run of each
// dialog (the other one and itself) that opened the net's "Default View".
TEST_F(ExportColumnsTest, EveryColumnHoldsTheValuesOfThePlaceItNamesWhateverRanBefore) {
  struct Case {
    std::vector<Way> before;
    Way exporting;
  };
  const Case l_aCases[] = {
      {{}, Way::Unfolded},
      {{}, Way::Direct},
      {{Way::Direct}, Way::Unfolded},
      {{Way::Unfolded}, Way::Direct},
      {{Way::Unfolded, Way::Direct}, Way::Unfolded},
      {{Way::Direct, Way::Unfolded}, Way::Direct},
  };
  int l_nCase = 0;
  for (const Case& l_rCase : l_aCases) {
    std::string l_sTrace;
    for (Way l_eWay : l_rCase.before) l_sTrace += std::string(NameOf(l_eWay)) + " run, then ";
    SCOPED_TRACE(l_sTrace + NameOf(l_rCase.exporting) + " exports");
    ASSERT_NO_FATAL_FAILURE(OpenOnScreen("species_decay.colcpn"));
    for (Way l_eWay : l_rCase.before) {
      KR_DLG_Simulation* l_pcDialog = nullptr;
      ASSERT_NO_FATAL_FAILURE(OpenByKey(l_eWay, &l_pcDialog));
      ASSERT_NO_FATAL_FAILURE(Simulate(l_pcDialog));
      ASSERT_NE(OpenDefaultView(l_pcDialog), nullptr);
      ASSERT_NO_FATAL_FAILURE(CloseDialog(l_pcDialog));
    }
    KR_DLG_Simulation* l_pcDialog = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenByKey(l_rCase.exporting, &l_pcDialog));
    const std::string l_sDirect = m_cDir.file("direct" + std::to_string(l_nCase) + ".csv");
    ASSERT_NO_FATAL_FAILURE(ChooseDirectExport(l_pcDialog, l_sDirect));
    ASSERT_NO_FATAL_FAILURE(Simulate(l_pcDialog));
    ASSERT_TRUE(Until([&] { return wxFileExists(wxString::FromUTF8(l_sDirect)); })) << l_sDirect;
    ExpectDecay(l_sDirect);
    KR_DLG_ViewerWindow* l_pcWindow = OpenDefaultView(l_pcDialog);
    ASSERT_NE(l_pcWindow, nullptr);
    const std::string l_sView = m_cDir.file("view" + std::to_string(l_nCase) + ".csv");
    ASSERT_NO_FATAL_FAILURE(ExportView(l_pcWindow, l_sView));
    ExpectDecay(l_sView);
    ASSERT_NO_FATAL_FAILURE(CloseDialog(l_pcDialog));
    korvel_test::TakeShownDialogs();
    Stop();
    Drop();
    ++l_nCase;
  }
}
