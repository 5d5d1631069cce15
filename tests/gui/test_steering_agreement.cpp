// The examples run through the steering window against the real server agree with the
// program's own simulation dialogs on the same net: a continuous net's curves within the
// solver's tolerance, a stochastic net's means within four standard errors.
#include <krsa/helper/ResultMatrixInfo.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "SteeringWindowFixture.h"
#include "kr_gui/dialogs/simulation/KR_DLG_StSimulationResults.h"
#include "kr_gui/viewers/KR_DS_ResultViewer.h"
#include "test_continuous_sim_fixture.h"

namespace {

// A place's values by its name, one per output point.
using Curves = std::map<std::string, std::vector<double>>;

// The in-program result matrix as curves by the simulator's place names.
Curves ByPlace(const std::vector<wxString>& p_asNames, const std::vector<std::vector<double>>& p_aadMatrix) {
  Curves l_mCurves;
  for (size_t l_nPlace = 0; l_nPlace < p_asNames.size(); ++l_nPlace) {
    std::vector<double>& l_adValues = l_mCurves[p_asNames[l_nPlace].utf8_string()];
    for (const std::vector<double>& l_adRow : p_aadMatrix)
      if (l_nPlace < l_adRow.size()) l_adValues.push_back(l_adRow[l_nPlace]);
  }
  return l_mCurves;
}

}  // namespace

class SteeringAgreementTest : public SteeringWindowTest {
 protected:
  // The copy of the example uploaded under the name through the View menu's connect window.
  KR_GUI_SteeringDialog* UploadExample(const std::string& p_sExample, const wxString& p_sName) {
    Open(p_sExample);
    KR_GUI_ConnectToServer* l_pcWindow = OpenConnectWindow(m_cServer.Port());
    if (!l_pcWindow) return nullptr;
    return ConnectTo(l_pcWindow, [p_sName](KR_GUI_SteeringOptions* p_pcOptions) { SendNewModel(p_pcOptions, p_sName); });
  }

  // Chooses the simulator in the window, types its only setting into the settings dialog when
  // given, fills the interval, presses Start and waits until all of the run is done; then the curves
  // the window's xy plot shows, by their names.
  Curves RunInWindow(KR_GUI_SteeringDialog* p_pcDialog, const wxString& p_sCategory, const wxString& p_sSimulator,
                     const wxString& p_sSetting, const wxString& p_sEnd, const wxString& p_sStep) {
    TakeShownDialogs();
    p_pcDialog->m_pcCategoryChoice->SetStringSelection(p_sCategory);
    wxCommandEvent l_cCategory(wxEVT_CHOICE, KR_GUI_SteeringDialog::ID_CATEGORY);
    l_cCategory.SetEventObject(p_pcDialog->m_pcCategoryChoice);
    p_pcDialog->m_pcCategoryChoice->ProcessWindowEvent(l_cCategory);
    EXPECT_TRUE(p_pcDialog->m_pcAlgorithmChoice->SetStringSelection(p_sSimulator)) << p_sSimulator;
    if (!p_sSetting.empty()) {
      PushDialogAction([p_sSetting](wxDialog* p_pcSettings) {
        auto* l_pcSettings = dynamic_cast<KR_DLG_SimulatorSetting*>(p_pcSettings);
        ASSERT_NE(l_pcSettings, nullptr);
        auto* l_pcField = dynamic_cast<wxTextCtrl*>(l_pcSettings->GetEditors().at(0));
        ASSERT_NE(l_pcField, nullptr);
        l_pcField->SetValue(p_sSetting);
        PressOk(l_pcSettings);
      });
      korvel_test::Press(p_pcDialog, KR_GUI_SteeringDialog::ID_SIMULATOR_SETTING);
    }
    // The window's third field is the output step.
    SetInterval(p_pcDialog, wxT("0"), p_sEnd, p_sStep);
    korvel_test::Press(p_pcDialog, KR_GUI_SteeringDialog::ID_START);
    EXPECT_TRUE(WaitFor([p_pcDialog] {
      p_pcDialog->UpdateStatistics();
      return p_pcDialog->m_pcProgressLabel->GetLabel().StartsWith(wxT("100"));
    })) << p_pcDialog->m_pcStateLabel->GetLabel() << " " << p_pcDialog->m_pcProgressLabel->GetLabel();
    korvel_test::Press(p_pcDialog, KR_GUI_SteeringDialog::ID_REFRESH);
    // The settings dialog is recorded too, without a message; nothing else is shown.
    for (const auto& l_rShown : TakeShownDialogs())
      if (!l_rShown.message.empty()) ADD_FAILURE() << "shown: " << l_rShown.message;
    Curves l_mCurves;
    KR_DS_ResultViewer* l_pcPlot = p_pcDialog->GetResultViewer(1);
    EXPECT_NE(l_pcPlot, nullptr);
    if (!l_pcPlot) return l_mCurves;
    const size_t l_nPoints = p_pcDialog->GetXAxisValues().size();
    for (unsigned l_nCurve = 0; l_nCurve < l_pcPlot->GetCurveCount(); ++l_nCurve) {
      std::vector<double>& l_adValues = l_mCurves[l_pcPlot->GetCurve(l_nCurve)->GetName().utf8_string()];
      for (size_t l_nRow = 0; l_nRow < l_nPoints; ++l_nRow) l_adValues.push_back(l_pcPlot->GetCurve(l_nCurve)->GetValue(l_nRow));
    }
    return l_mCurves;
  }
};

// The enzyme example: substrate turned into product by the fixed enzyme, the product decaying.
// The window's BDF curves and the continuous dialog's curves meet within the solvers' tolerance.
TEST_F(SteeringAgreementTest, TheContinuousExampleFollowsTheSameCurvesAsTheContinuousDialog) {
  KR_GUI_SteeringDialog* l_pcWindow = UploadExample("enzyme_reaction.cpn", wxT("enzyme"));
  ASSERT_NE(l_pcWindow, nullptr);
  const Curves l_mSteered = RunInWindow(l_pcWindow, wxT("Continuous"), wxT("BDF (stiff)"), wxEmptyString, wxT("100"),
                                        wxT("5"));
  korvel_test::Press(l_pcWindow, wxID_CANCEL);
  Flush();

  auto* l_pcDialog = new korvel_test::CpnDialog(m_pcGraph);
  l_pcDialog->InitDialog();
  l_pcDialog->m_pcIntervalStartTextCtrl->SetValue(wxT("0"));
  l_pcDialog->m_pcIntervalEndTextCtrl->SetValue(wxT("100"));
  l_pcDialog->m_pcIntervalSplittingTextCtrl->SetValue(wxT("20"));
  korvel_test::Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  const Curves l_mOwn = ByPlace(l_pcDialog->GetSimulator()->GetPlaceNames(), l_pcDialog->GetResultMatrix());
  l_pcDialog->Destroy();
  Flush();

  ASSERT_EQ(l_mOwn.size(), 3u);
  ASSERT_EQ(l_mSteered.size(), l_mOwn.size());
  double l_dMoved = 0;
  for (const auto& l_rPlace : l_mOwn) {
    SCOPED_TRACE(l_rPlace.first);
    ASSERT_EQ(l_mSteered.count(l_rPlace.first), 1u);
    const std::vector<double>& l_adSteered = l_mSteered.at(l_rPlace.first);
    ASSERT_EQ(l_rPlace.second.size(), 21u);
    ASSERT_EQ(l_adSteered.size(), 21u);
    for (size_t l_nRow = 0; l_nRow < 21; ++l_nRow) {
      EXPECT_NEAR(l_adSteered[l_nRow], l_rPlace.second[l_nRow], 1e-3 * (1 + std::fabs(l_rPlace.second[l_nRow])))
          << "t = " << 5 * l_nRow;
      l_dMoved = std::max(l_dMoved, std::fabs(l_rPlace.second[l_nRow] - l_rPlace.second[0]));
    }
  }
  // The curves are no constants that would agree for any solver.
  EXPECT_GT(l_dMoved, 1.0);
}

// The epidemic example: the window's mean over 400 runs against the stochastic dialog's mean
// over 40 batches of 10 runs with seeds of their own; the spread of the batch means gives the
// standard error of both means. Infections happen: the infected and removed move away from
// their start.
TEST_F(SteeringAgreementTest, TheStochasticExampleMeetsTheStochasticDialogsMeansWithinFourStandardErrors) {
  const unsigned l_nRuns = 400, l_nBatches = 40, l_nBatchRuns = l_nRuns / l_nBatches;
  const unsigned l_nSplits = 15;
  KR_GUI_SteeringDialog* l_pcWindow = UploadExample("epidemic_vaccination.spn", wxT("epidemic"));
  ASSERT_NE(l_pcWindow, nullptr);
  const Curves l_mSteered = RunInWindow(l_pcWindow, wxT("Stochastic"), wxT("Mean value"),
                                        wxString::Format(wxT("%u"), l_nRuns), wxT("150"), wxT("10"));
  korvel_test::Press(l_pcWindow, wxID_CANCEL);
  Flush();

  std::vector<Curves> l_amBatches;
  for (unsigned l_nBatch = 0; l_nBatch < l_nBatches; ++l_nBatch) {
    auto* l_pcDialog = new KR_DLG_StSimulationResults(m_pcGraph, nullptr);
    l_pcDialog->Show();
    Settle();
    SetOption(l_pcDialog, wxT("Seed"), wxString::Format(wxT("%u"), 7001 + 13 * l_nBatch));
    SetOption(l_pcDialog, wxT("RunCount"), wxString::Format(wxT("%u"), l_nBatchRuns));
    SetInterval(l_pcDialog, wxT("0"), wxT("150"), wxString::Format(wxT("%u"), l_nSplits));
    ASSERT_TRUE(RunToEnd(l_pcDialog));
    ASSERT_EQ(l_pcDialog->GetSimulator()->GetFinishedRunCount(), l_nBatchRuns);
    l_amBatches.push_back(ByPlace(l_pcDialog->GetSimulator()->GetPlaceNames(), l_pcDialog->GetResultMatrix()));
    l_pcDialog->Destroy();
    Flush();
  }
  TakeShownDialogs();

  ASSERT_EQ(l_mSteered.size(), l_amBatches[0].size());
  double l_dMoved = 0;
  for (const auto& l_rPlace : l_amBatches[0]) {
    SCOPED_TRACE(l_rPlace.first);
    ASSERT_EQ(l_mSteered.count(l_rPlace.first), 1u);
    const std::vector<double>& l_adSteered = l_mSteered.at(l_rPlace.first);
    ASSERT_EQ(l_adSteered.size(), l_nSplits + 1);
    for (size_t l_nRow = 0; l_nRow <= l_nSplits; ++l_nRow) {
      double l_dSum = 0, l_dSquares = 0;
      for (const Curves& l_rBatch : l_amBatches) {
        ASSERT_EQ(l_rBatch.at(l_rPlace.first).size(), l_nSplits + 1);
        const double l_dMean = l_rBatch.at(l_rPlace.first)[l_nRow];
        l_dSum += l_dMean;
        l_dSquares += l_dMean * l_dMean;
      }
      const double l_dMean = l_dSum / l_nBatches;
      // The variance of one run, from the batch means; both means are over l_nRuns runs.
      const double l_dBatchVariance = std::max(0.0, (l_dSquares - l_nBatches * l_dMean * l_dMean) / (l_nBatches - 1));
      const double l_dRunVariance = l_dBatchVariance * l_nBatchRuns;
      const double l_dError = std::sqrt(2 * l_dRunVariance / l_nRuns);
      EXPECT_NEAR(l_adSteered[l_nRow], l_dMean, 4 * l_dError + 1e-9)
          << "t = " << 10 * l_nRow << ", standard error " << l_dError;
      l_dMoved = std::max(l_dMoved, std::fabs(l_adSteered[l_nRow] - l_adSteered[0]));
    }
  }
  // Infections happen on the server: some place's mean moves by more than a few individuals.
  EXPECT_GT(l_dMoved, 5.0);
}
