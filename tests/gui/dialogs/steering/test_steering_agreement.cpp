// The examples run through the steering window against the real server agree with the
// program's own simulation dialogs on the same net: a continuous net's curves within the
// solver's tolerance, a stochastic net's means within five and a half standard errors.
#include <krsa/helper/ResultMatrixInfo.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GuiFixtures.h"
#include "SteeringWindowFixture.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColHPNSimultionResults.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStSimulationResults.h"
#include "kr_gui/dialogs/simulation/KR_DLG_DirColorSimulation.h"
#include "kr_gui/dialogs/simulation/KR_DLG_HybridSimulationResults.h"
#include "kr_gui/dialogs/simulation/KR_DLG_RunsSimulation.h"
#include "kr_gui/dialogs/simulation/KR_DLG_StSimulationResults.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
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

// The coloured names of the direct simulation, in the order of its coloured results.
struct DirectNames : KR_DLG_DirColorSimulation {
  using KR_DLG_DirColorSimulation::m_vsColPlaceNames;
};

}  // namespace

class SteeringAgreementTest : public SteeringWindowTest {
 protected:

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
    // The window's own run-time timer reads the state; a finished run is stopped.
    EXPECT_TRUE(WaitForTimers([p_pcDialog] { return p_pcDialog->m_pcProgressLabel->GetLabel().StartsWith(wxT("100")); }))
        << p_pcDialog->m_pcStateLabel->GetLabel() << " " << p_pcDialog->m_pcProgressLabel->GetLabel();
    EXPECT_EQ(p_pcDialog->m_pcStateLabel->GetLabel(), wxT("Stopped"));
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

  enum class Batches { STOCHASTIC, HYBRID, COLOURED_STOCHASTIC, COLOURED_HYBRID };

  // One batch of the program's own dialog of the kind on the open net: the mean curves of its
  // places (of the coloured places for a coloured net).
  Curves RunBatch(Batches p_eDialog, unsigned p_nSeed, unsigned p_nRuns, const wxString& p_sEnd, unsigned p_nSplits) {
    KR_DLG_RunsSimulation* l_pcDialog = nullptr;
    std::function<Curves()> l_fCurves;
    switch (p_eDialog) {
      case Batches::STOCHASTIC:
        l_pcDialog = new KR_DLG_StSimulationResults(m_pcGraph, nullptr);
        break;
      case Batches::HYBRID:
        l_pcDialog = new KR_DLG_HybridSimulationResults(m_pcGraph, nullptr);
        break;
      case Batches::COLOURED_STOCHASTIC: {
        auto* l_pcColoured = new KR_DLG_ColStSimulationResults(m_pcGraph, Unfolded().release(), nullptr);
        l_fCurves = [l_pcColoured] { return ByPlace(l_pcColoured->GetColPlaceNames(), l_pcColoured->GetColPlaceMatrix()); };
        l_pcDialog = l_pcColoured;
        break;
      }
      case Batches::COLOURED_HYBRID: {
        auto* l_pcColoured = new KR_DLG_ColHPNSimultionResults(m_pcGraph, Unfolded().release(), nullptr);
        l_fCurves = [l_pcColoured] { return ByPlace(l_pcColoured->GetColPlaceNames(), l_pcColoured->GetColPlaceMatrix()); };
        l_pcDialog = l_pcColoured;
        break;
      }
    }
    if (!l_fCurves)
      l_fCurves = [l_pcDialog] { return ByPlace(l_pcDialog->GetSimulator()->GetPlaceNames(), l_pcDialog->GetResultMatrix()); };
    l_pcDialog->Show();
    Settle();
    SetOption(l_pcDialog, wxT("Seed"), wxString::Format(wxT("%u"), p_nSeed));
    SetOption(l_pcDialog, wxT("RunCount"), wxString::Format(wxT("%u"), p_nRuns));
    SetInterval(l_pcDialog, wxT("0"), p_sEnd, wxString::Format(wxT("%u"), p_nSplits));
    Curves l_mCurves;
    EXPECT_TRUE(RunToEnd(l_pcDialog));
    EXPECT_EQ(l_pcDialog->GetSimulator()->GetFinishedRunCount(), p_nRuns);
    l_mCurves = l_fCurves();
    l_pcDialog->Destroy();
    Flush();
    return l_mCurves;
  }

  // The open coloured net unfolded by the built-in engine, as the unfolding dialog runs it.
  std::unique_ptr<KR_DS_ColPN_Unfolding> Unfolded() {
    auto l_pcHolder = std::make_unique<KR_DS_ColPN_Unfolding>();
    l_pcHolder->SetGraph(m_pcGraph);
    l_pcHolder->EditSettings().m_sUnfoldingMode = wxT("Unfold");
    l_pcHolder->EditSettings().m_nThreadCount = 1;
    EXPECT_TRUE(l_pcHolder->Start());
    return l_pcHolder;
  }

  // Every place of the dialog has a curve in the window, and each of its p_nPoints values, p_dStep
  // apart, meets the dialog's within the solvers' tolerance; the curves are no constants.
  static void ExpectCurvesMeet(const Curves& p_mSteered, const Curves& p_mOwn, size_t p_nPoints, double p_dStep) {
    ASSERT_FALSE(p_mOwn.empty());
    ASSERT_EQ(p_mSteered.size(), p_mOwn.size());
    double l_dMoved = 0;
    for (const auto& l_rPlace : p_mOwn) {
      SCOPED_TRACE(l_rPlace.first);
      ASSERT_EQ(p_mSteered.count(l_rPlace.first), 1u);
      const std::vector<double>& l_adSteered = p_mSteered.at(l_rPlace.first);
      ASSERT_EQ(l_rPlace.second.size(), p_nPoints);
      ASSERT_EQ(l_adSteered.size(), p_nPoints);
      for (size_t l_nRow = 0; l_nRow < p_nPoints; ++l_nRow) {
        EXPECT_NEAR(l_adSteered[l_nRow], l_rPlace.second[l_nRow], 1e-3 * (1 + std::fabs(l_rPlace.second[l_nRow])))
            << "t = " << p_dStep * double(l_nRow);
        l_dMoved = std::max(l_dMoved, std::fabs(l_rPlace.second[l_nRow] - l_rPlace.second[0]));
      }
    }
    EXPECT_GT(l_dMoved, 1.0);
  }

  // A sum over runs, the mean times their number, that is a whole number (up to rounding).
  static bool IsWhole(double p_dSum) { return std::fabs(p_dSum - std::round(p_dSum)) < 1e-6 * (1 + std::fabs(p_dSum)); }

  // The window's means over p_nRuns runs against the mean of the batch means (over as many runs
  // together): within five and a half standard errors of their difference at every place and
  // point. The server's runs are not seeded, and many places are compared at 11 to 16 points
  // each, every error estimated from only 40 batches: at four standard errors a run that agrees
  // failed now and then by chance; at five and a half it very rarely does, while a simulation
  // that computes something else misses by far more.
  // Where the runs seldom leave a value (a printer free while the queue is long), the spread of
  // the batches rests on the few runs that did: batches that happened to see few of them give a
  // low mean and a lower error together, and an agreeing window then fails. A place whose runs
  // all end on whole numbers has a run variance of at least that of the two whole numbers around
  // its mean (of both means together), whatever the batches show; the error is never taken
  // below it.
  static void ExpectMeansMeet(const Curves& p_mSteered, const std::vector<Curves>& p_amBatches, unsigned p_nRuns,
                              unsigned p_nSplits, double p_dStep, double p_dMoved) {
    ASSERT_FALSE(p_amBatches.empty());
    ASSERT_FALSE(p_amBatches[0].empty());
    const size_t l_nBatches = p_amBatches.size();
    const double l_dBatchRuns = double(p_nRuns) / double(l_nBatches);
    ASSERT_EQ(p_mSteered.size(), p_amBatches[0].size());
    double l_dMoved = 0;
    for (const auto& l_rPlace : p_amBatches[0]) {
      SCOPED_TRACE(l_rPlace.first);
      ASSERT_EQ(p_mSteered.count(l_rPlace.first), 1u);
      const std::vector<double>& l_adSteered = p_mSteered.at(l_rPlace.first);
      ASSERT_EQ(l_adSteered.size(), p_nSplits + 1);
      // Whether the place's runs end on whole numbers: then every sum over runs, at every point, is
      // one (a continuous level is whole at its start at most).
      bool l_bWhole = true;
      for (size_t l_nRow = 0; l_nRow <= p_nSplits; ++l_nRow) {
        l_bWhole = l_bWhole && IsWhole(l_adSteered[l_nRow] * double(p_nRuns));
        for (const Curves& l_rBatch : p_amBatches) {
          ASSERT_EQ(l_rBatch.at(l_rPlace.first).size(), p_nSplits + 1);
          l_bWhole = l_bWhole && IsWhole(l_rBatch.at(l_rPlace.first)[l_nRow] * l_dBatchRuns);
        }
      }
      for (size_t l_nRow = 0; l_nRow <= p_nSplits; ++l_nRow) {
        double l_dSum = 0, l_dSquares = 0;
        for (const Curves& l_rBatch : p_amBatches) {
          const double l_dMean = l_rBatch.at(l_rPlace.first)[l_nRow];
          l_dSum += l_dMean;
          l_dSquares += l_dMean * l_dMean;
        }
        const double l_dMean = l_dSum / double(l_nBatches);
        // The variance of one run, from the batch means; both means are over p_nRuns runs.
        const double l_dBatchVariance =
            std::max(0.0, (l_dSquares - double(l_nBatches) * l_dMean * l_dMean) / double(l_nBatches - 1));
        double l_dRunVariance = l_dBatchVariance * l_dBatchRuns;
        if (l_bWhole) {
          const double l_dBoth = (l_adSteered[l_nRow] + l_dMean) / 2;
          const double l_dAbove = l_dBoth - std::floor(l_dBoth);
          l_dRunVariance = std::max(l_dRunVariance, l_dAbove * (1 - l_dAbove));
        }
        const double l_dError = std::sqrt(2 * l_dRunVariance / p_nRuns);
        EXPECT_NEAR(l_adSteered[l_nRow], l_dMean, 5.5 * l_dError + 1e-9)
            << "t = " << p_dStep * double(l_nRow) << ", standard error " << l_dError;
        l_dMoved = std::max(l_dMoved, std::fabs(l_adSteered[l_nRow] - l_adSteered[0]));
      }
    }
    EXPECT_GT(l_dMoved, p_dMoved);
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
  ExpectCurvesMeet(l_mSteered, l_mOwn, 21, 5);
}

// The coloured decay example through the unfolding: the window's BDF curves of the coloured
// places meet the direct coloured simulation's, which integrates the colours on its own.
TEST_F(SteeringAgreementTest, TheColouredContinuousExampleFollowsTheDirectColouredSimulation) {
  KR_GUI_SteeringDialog* l_pcWindow = UploadExample("species_decay.colcpn", wxT("species"));
  ASSERT_NE(l_pcWindow, nullptr);
  const Curves l_mSteered = RunInWindow(l_pcWindow, wxT("Continuous"), wxT("BDF (stiff)"), wxEmptyString, wxT("30"),
                                        wxT("1.5"));
  korvel_test::Press(l_pcWindow, wxID_CANCEL);
  Flush();

  std::set<wxWindow*> l_sBefore(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
  ASSERT_TRUE(gui_test::ChooseMenuEntry(ViewOf(m_pcDoc)->GetChildframe(), KR_ID_DIRECT_SIMULATION));
  Settle();
  KR_DLG_DirColorSimulation* l_pcDialog = nullptr;
  for (wxWindow* l_pcTop : wxTopLevelWindows)
    if (!l_sBefore.count(l_pcTop))
      if (auto* l_pcDirect = dynamic_cast<KR_DLG_DirColorSimulation*>(l_pcTop)) l_pcDialog = l_pcDirect;
  ASSERT_NE(l_pcDialog, nullptr);
  SetInterval(l_pcDialog, wxT("0"), wxT("30"), wxT("20"));
  korvel_test::Press(l_pcDialog, KR_ID_BUTTON_START_SIMULATION);
  const Curves l_mOwn = ByPlace(l_pcDialog->*(&DirectNames::m_vsColPlaceNames), l_pcDialog->GetColoredPlaceResults());
  l_pcDialog->Destroy();
  Flush();
  TakeShownDialogs();
  ExpectCurvesMeet(l_mSteered, l_mOwn, 21, 1.5);
}

// The stochastic examples, plain and coloured, and the hybrid ones: the window's mean over 400
// runs against the program's own dialog's mean over 40 batches of 10 runs with seeds of their
// own; the spread of the batch means gives the standard error of both means. The runs really
// change the marking: some place's mean moves by more than the named amount.
TEST_F(SteeringAgreementTest, TheStochasticAndHybridExamplesMeetTheirDialogsMeansWithinTheirStandardErrors) {
  const struct {
    const char* m_pchExample;
    const wxChar* m_pchCategory;
    const wxChar* m_pchSimulator;
    const wxChar* m_pchEnd;
    unsigned m_nSplits;
    Batches m_eDialog;
    double m_dMoved;
  } l_aCases[] = {
      {"epidemic_vaccination.spn", wxT("Stochastic"), wxT("Mean value"), wxT("150"), 15, Batches::STOCHASTIC, 5.0},
      {"tank_with_valve.hpn", wxT("Hybrid"), wxT("Hybrid mean value"), wxT("50"), 10, Batches::HYBRID, 1.0},
      {"print_shop.colspn", wxT("Stochastic"), wxT("Mean value"), wxT("50"), 10, Batches::COLOURED_STOCHASTIC, 1.0},
      {"two_tanks.colhpn", wxT("Hybrid"), wxT("Hybrid mean value"), wxT("50"), 10, Batches::COLOURED_HYBRID, 1.0},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchExample);
    const unsigned l_nRuns = 400, l_nBatches = 40, l_nBatchRuns = l_nRuns / l_nBatches;
    KR_GUI_SteeringDialog* l_pcWindow = UploadExample(l_rCase.m_pchExample, wxString::FromUTF8(l_rCase.m_pchExample));
    ASSERT_NE(l_pcWindow, nullptr);
    const double l_dEnd = std::stod(wxString(l_rCase.m_pchEnd).utf8_string());
    const Curves l_mSteered =
        RunInWindow(l_pcWindow, l_rCase.m_pchCategory, l_rCase.m_pchSimulator, wxString::Format(wxT("%u"), l_nRuns),
                    l_rCase.m_pchEnd, wxString::FromCDouble(l_dEnd / l_rCase.m_nSplits));
    korvel_test::Press(l_pcWindow, wxID_CANCEL);
    Flush();
    std::vector<Curves> l_amBatches;
    for (unsigned l_nBatch = 0; l_nBatch < l_nBatches; ++l_nBatch)
      l_amBatches.push_back(RunBatch(l_rCase.m_eDialog, 7001 + 13 * l_nBatch, l_nBatchRuns, l_rCase.m_pchEnd,
                                     l_rCase.m_nSplits));
    TakeShownDialogs();
    ExpectMeansMeet(l_mSteered, l_amBatches, l_nRuns, l_rCase.m_nSplits, l_dEnd / l_rCase.m_nSplits, l_rCase.m_dMoved);
    Stop();
  }
}

// A scheduled transition adds two tokens to P at 0, 10, 20 and 30, in a stochastic net and in a
// hybrid one (beside a continuous flow): at those times the window's points and the program's own
// dialog's show the same marking, the one before the firing of that time (at time 0 the one after
// the firings of the start).
class SteeringScheduledFiringTest : public SteeringAgreementTest {
 protected:
  void ExpectTheSameMarkingAtTheFiringTimes(const std::string& p_sNetclass, const wxString& p_sCategory,
                                            const wxString& p_sSimulator, Batches p_eDialog) {
    NewNet(p_sNetclass);
    KR_DS_Node* l_pcPlace = New(wxT("Place"), wxT("P"));
    KR_DS_Node* l_pcScheduled = New(wxT("Scheduled Transition"), wxT("s"));
    SetCell(l_pcScheduled, wxT("PeriodicList"), 1, wxT("0"));
    SetCell(l_pcScheduled, wxT("PeriodicList"), 2, wxT("10"));
    SetCell(l_pcScheduled, wxT("PeriodicList"), 3, wxT("_SimEnd"));
    Connect(wxT("Edge"), l_pcScheduled, l_pcPlace, wxT("2"));
    if (p_eDialog == Batches::HYBRID) {
      KR_DS_Node* l_pcTank = New(wxT("Place, Continuous"), wxT("C"));
      Set(l_pcTank, wxT("Marking"), wxT("3"));
      KR_DS_Node* l_pcFlow = New(wxT("Transition, Continuous"), wxT("c"));
      SetCell(l_pcFlow, wxT("FunctionList"), 1, wxT("MassAction(0.1)"));
      Connect(wxT("Edge"), l_pcTank, l_pcFlow, wxT("1"));
    }
    KR_GUI_ConnectToServer* l_pcConnect = OpenConnectWindow(m_cServer.Port());
    ASSERT_NE(l_pcConnect, nullptr);
    KR_GUI_SteeringDialog* l_pcWindow = ConnectTo(
        l_pcConnect, [](KR_GUI_SteeringOptions* p_pcOptions) { SendNewModel(p_pcOptions, wxT("scheduled")); });
    ASSERT_NE(l_pcWindow, nullptr);
    const Curves l_mSteered = RunInWindow(l_pcWindow, p_sCategory, p_sSimulator, wxT("1"), wxT("30"), wxT("5"));
    korvel_test::Press(l_pcWindow, wxID_CANCEL);
    Flush();
    const Curves l_mOwn = RunBatch(p_eDialog, 1, 1, wxT("30"), 6);
    TakeShownDialogs();
    ASSERT_EQ(l_mOwn.count("P"), 1u);
    ASSERT_EQ(l_mSteered.count("P"), 1u);
    EXPECT_EQ(l_mOwn.at("P"), std::vector<double>({2, 2, 2, 4, 4, 6, 6}));
    EXPECT_EQ(l_mSteered.at("P"), l_mOwn.at("P"));
  }
};

TEST_F(SteeringScheduledFiringTest, TheWindowAndTheStochasticDialogShowTheMarkingBeforeTheFiringOfThatTime) {
  ExpectTheSameMarkingAtTheFiringTimes("Stochastic Petri Net", wxT("Stochastic"), wxT("Mean value"),
                                       Batches::STOCHASTIC);
}

TEST_F(SteeringScheduledFiringTest, TheWindowAndTheHybridDialogShowTheMarkingBeforeTheFiringOfThatTime) {
  ExpectTheSameMarkingAtTheFiringTimes("Hybrid Petri Net", wxT("Hybrid"), wxT("Hybrid mean value"), Batches::HYBRID);
}
