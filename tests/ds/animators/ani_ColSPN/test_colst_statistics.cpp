// The coloured stochastic game behaves as its unfolding. Over many seeded games, the mean and
// the variance of every unfolded place's marking at fixed times agree with runs of the
// Gillespie simulator on the unfolded net (its runs together through RunAllRuns for the means,
// its single runs for the variances), on a net whose bindings fire at different rates and on
// the example print shop; from a fixed marking the bindings fire in proportion to their rates
// (chi-square). Throughout, the coloured markings are the unfolded marking handed to the
// simulator, and every fired binding held what it took.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../../ColCheckNets.h"
#include "../../ColouredExampleNets.h"
#include "DialogAnswers.h"
#include "TimerTick.h"
#include "kr_core/KR_UserServices.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/animators/ani_ColSPN/KR_DS_ColStAnimation.h"
#include "kr_ds/animators/ani_ColSPN/KR_DS_ColStPlaceAnimator.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/netclasses/KR_DS_ColSPN.h"
#include "kr_ds/simulation/KR_DS_SimulatorLoad.h"
#include "krsim/Gillespie.h"

namespace {

using ds_test::ColNet;

// Runs the unfolding with the library engine, as the dialog's "Start" does.
class UnfoldingServices : public KR_UserServices {
 public:
  UnfoldingServices() : m_pcPrevious(KR_UserServices::Install(this)) {}
  ~UnfoldingServices() override { KR_UserServices::Install(m_pcPrevious); }
  int RunUnfoldingDialog(KR_DS_ColPN_Unfolding* p_pcHolder) override {
    p_pcHolder->EditSettings().m_bIDDEngine = true;
    return p_pcHolder->Start() ? wxID_OK : wxID_CANCEL;
  }

 private:
  KR_UserServices* m_pcPrevious;
};

// Mean and variance of samples.
struct Moments {
  double m_dMean = 0;
  double m_dVariance = 0;
};
Moments Of(const std::vector<double>& p_vd) {
  Moments l_c;
  for (double l_d : p_vd) l_c.m_dMean += l_d;
  l_c.m_dMean /= double(p_vd.size());
  for (double l_d : p_vd) l_c.m_dVariance += (l_d - l_c.m_dMean) * (l_d - l_c.m_dMean);
  l_c.m_dVariance /= double(p_vd.size() - 1);
  return l_c;
}

// Plays seeded games and records the unfolded marking at the times; every step checks that the
// coloured markings are the unfolded marking and that the places held what the firing took.
class Games {
 public:
  Games(KR_DS_Graph* p_pcGraph, std::vector<double> p_vdTimes) : m_pcGraph(p_pcGraph), m_vdTimes(std::move(p_vdTimes)) {}

  // Samples[time][place][game].
  std::vector<std::vector<std::vector<double>>> Play(unsigned p_nGames) {
    std::vector<std::vector<std::vector<double>>> l_vSamples(m_vdTimes.size());
    for (unsigned l_nGame = 0; l_nGame < p_nGames; ++l_nGame) {
      KR_DS_ColStAnimation l_cGame(10, 40, KR_ANIM_STEP_SINGLE);
      EXPECT_TRUE(l_cGame.Initialise(m_pcGraph));
      l_cGame.GetSimulator()->GetSimulatorOptions()->GetOption(wxT("Seed"))->SetValue(
          wxString::Format(wxT("%u"), 1000 + l_nGame));
      if (!l_cGame.Prepare()) {
        ADD_FAILURE() << "no start";
        return l_vSamples;
      }
      m_vsPlaceNames = l_cGame.GetUnfolding()->m_msPlaceNames;
      size_t l_nTime = 0;
      wxTimerEvent l_cTick = korvel_test::TimerTick();
      for (int l_nStep = 0; l_nStep < 100000 && l_nTime < m_vdTimes.size(); ++l_nStep) {
        const std::vector<long> l_vBefore = Unfolded(l_cGame);
        l_cGame.SetSingleStep(true);
        if (!l_cGame.StartTimer()) break;
        for (int l_n = 0; l_n < 1000 && l_cGame.IsTimerRunning(); ++l_n) l_cGame.OnTimer(l_cTick);
        // The choice started from the coloured marking.
        EXPECT_EQ(l_vBefore, l_cGame.GetCurrentMarking()) << l_nStep;
        const long l_nFired = l_cGame.GetFiredInstance();
        const bool l_bDead = l_nFired < 0;
        if (!l_bDead) CheckFiring(l_cGame, l_nFired, l_vBefore, Unfolded(l_cGame));
        ++m_nSteps;
        // The firing happened at the simulated time; the marking before it held until then.
        while (l_nTime < m_vdTimes.size() && (l_bDead || l_cGame.GetSimulatedTime() > m_vdTimes[l_nTime])) {
          l_vSamples[l_nTime].resize(l_vBefore.size());
          for (size_t l_nPlace = 0; l_nPlace < l_vBefore.size(); ++l_nPlace)
            l_vSamples[l_nTime][l_nPlace].push_back(double(l_vBefore[l_nPlace]));
          ++l_nTime;
        }
        if (l_bDead) break;
      }
      korvel_test::TakeShownDialogs();
      EXPECT_EQ(m_vdTimes.size(), l_nTime);
    }
    return l_vSamples;
  }

  static std::vector<long> Unfolded(KR_DS_ColStAnimation& p_rcGame) {
    std::vector<long> l_vMarking(p_rcGame.GetInstanceColors().size(), 0);
    for (KR_DS_ColStPlaceAnimator* l_pcPlace : p_rcGame.GetPlaces()) {
      const wxString l_sName = l_pcPlace->GetNode()->GetAttribute(wxT("Name"))->GetValueString();
      for (const auto& l_rEntry : l_pcPlace->GetMultiSet().GetMultiSetMap()) {
        EXPECT_GE(l_rEntry.second, 0);
        const auto l_it =
            p_rcGame.GetInstanceIndexes().find(KR_DS_UnfoldedNet::UnfoldedPlaceName(l_sName, l_rEntry.first));
        if (l_it != p_rcGame.GetInstanceIndexes().end()) l_vMarking[size_t(l_it->second)] = l_rEntry.second;
      }
    }
    return l_vMarking;
  }

  // The firing changed the unfolded marking exactly as the instance's arcs say, and the
  // places held what its standard arcs took.
  static void CheckFiring(KR_DS_ColStAnimation& p_rcGame, long p_nInstance, const std::vector<long>& p_vBefore,
                          const std::vector<long>& p_vAfter) {
    const std::vector<KR_DS_ColStInstanceArc>* l_pvArcs = p_rcGame.GetInstanceArcs(p_nInstance);
    ASSERT_NE(nullptr, l_pvArcs);
    std::vector<long> l_vExpected = p_vBefore;
    for (const KR_DS_ColStInstanceArc& l_rArc : *l_pvArcs) {
      const size_t l_nPlace = size_t(l_rArc.m_nPlace);
      if (!l_rArc.m_bInput) {
        l_vExpected[l_nPlace] += l_rArc.m_nCount;
      } else if (l_rArc.m_sArcType == KR_DS_EDGE) {
        EXPECT_GE(p_vBefore[l_nPlace], l_rArc.m_nCount);
        l_vExpected[l_nPlace] -= l_rArc.m_nCount;
      } else if (l_rArc.m_sArcType == KR_DS_RESET_EDGE) {
        l_vExpected[l_nPlace] = 0;
      } else if (l_rArc.m_sArcType == KR_DS_READ_EDGE) {
        EXPECT_GE(p_vBefore[l_nPlace], l_rArc.m_nCount);
      } else if (l_rArc.m_sArcType == KR_DS_INHIBITOR_EDGE) {
        EXPECT_LT(p_vBefore[l_nPlace], l_rArc.m_nCount);
      }
    }
    // Outputs come after the reset.
    for (const KR_DS_ColStInstanceArc& l_rArc : *l_pvArcs)
      if (l_rArc.m_bInput && l_rArc.m_sArcType == KR_DS_RESET_EDGE)
        for (const KR_DS_ColStInstanceArc& l_rOut : *l_pvArcs)
          if (!l_rOut.m_bInput && l_rOut.m_nPlace == l_rArc.m_nPlace) l_vExpected[size_t(l_rArc.m_nPlace)] = l_rOut.m_nCount;
    EXPECT_EQ(l_vExpected, p_vAfter) << "instance " << p_nInstance;
  }

  std::vector<wxString> m_vsPlaceNames;
  unsigned long m_nSteps = 0;

 private:
  KR_DS_Graph* m_pcGraph;
  std::vector<double> m_vdTimes;
};

// The unfolded net loaded into a Gillespie simulator as the game loads it; runs from time 0 to
// the last time in steps of the first.
struct Reference {
  Reference(KR_DS_Graph* p_pcGraph, double p_dStep, double p_dEnd) {
    KR_DS_ColStAnimation l_cLoader(10, 40, KR_ANIM_STEP_SINGLE);
    EXPECT_TRUE(l_cLoader.Initialise(p_pcGraph));
    EXPECT_TRUE(l_cLoader.LoadUnfoldingInformation());
    // The game's loads into a simulator of the test's.
    struct Port : KR_DS_ColStSimulatorPort {
      explicit Port(krsim::Gillespie* p_pcSim) : m_cLoads(p_pcSim), m_pcSim(p_pcSim) {}
      KR_DS_SimulatorLoad& Loads() override { return m_cLoads; }
      void SetInterval(double, double) override {}
      bool Initialise(bool) override { return true; }
      std::vector<long>& CurrentMarking() override { return m_pcSim->m_anCurrentMarking; }
      const krsim::AnimationRunElem* NextFiring() override { return nullptr; }
      KR_DS_LibraryLoad m_cLoads;
      krsim::Gillespie* m_pcSim;
    } l_cPort(&m_cSim);
    l_cLoader.SetSimulatorPort(&l_cPort);
    EXPECT_TRUE(l_cLoader.LoadUnfolded());
    m_cSim.m_dOutputStart = 0;
    m_cSim.m_dOutputEnd = p_dEnd;
    m_cSim.m_dOutputStep = p_dStep;
    m_nPlaces = m_cSim.GetPlaceCount();
  }
  // Every run's row at each output point: [row][place][run]; the means of RunAllRuns.
  void Run(unsigned p_nRuns) {
    m_cSim.GetSimulatorOptions()->GetOption(wxT("Seed"))->SetValue(wxT("77"));
    m_cSim.GetSimulatorOptions()->GetOption(wxT("RunCount"))->SetValue(wxString::Format(wxT("%u"), p_nRuns));
    ASSERT_TRUE(m_cSim.Initialise(true));
    m_cSim.SetSimulationRunning(true);
    m_cSim.RunAllRuns();
    m_aadMeans = m_cSim.GetAveragedResultMatrix();
    m_cSim.SetSimulationRunning(false);
    ASSERT_TRUE(m_cSim.Initialise(true));
    m_cSim.SetSimulationRunning(true);
    for (unsigned l_n = 0; l_n < p_nRuns; ++l_n) {
      m_cSim.SimulateSingleRun();
      const krsim::ResultMatrix l_aad = m_cSim.GetSingleResultMatrix();
      m_vSamples.resize(l_aad.size());
      for (size_t l_nRow = 0; l_nRow < l_aad.size(); ++l_nRow) {
        m_vSamples[l_nRow].resize(l_aad[l_nRow].size());
        for (size_t l_nPlace = 0; l_nPlace < l_aad[l_nRow].size(); ++l_nPlace)
          m_vSamples[l_nRow][l_nPlace].push_back(l_aad[l_nRow][l_nPlace]);
      }
    }
    m_cSim.SetSimulationRunning(false);
  }
  krsim::Gillespie m_cSim;
  unsigned long m_nPlaces = 0;
  krsim::ResultMatrix m_aadMeans;
  std::vector<std::vector<std::vector<double>>> m_vSamples;
};

// Compares the game's samples at the times (multiples of the step) with the reference: the
// means within 4.5 standard errors of the difference, the variances within a factor that 4.5
// standard errors of a variance allow.
void Compare(const std::vector<std::vector<std::vector<double>>>& p_vGame, Reference& p_rcReference,
             const std::vector<double>& p_vdTimes, double p_dStep) {
  for (size_t l_nTime = 0; l_nTime < p_vdTimes.size(); ++l_nTime) {
    const size_t l_nRow = size_t(std::lround(p_vdTimes[l_nTime] / p_dStep));
    ASSERT_LT(l_nRow, p_rcReference.m_vSamples.size());
    ASSERT_EQ(p_rcReference.m_nPlaces, p_vGame[l_nTime].size());
    for (size_t l_nPlace = 0; l_nPlace < p_vGame[l_nTime].size(); ++l_nPlace) {
      SCOPED_TRACE("time " + std::to_string(p_vdTimes[l_nTime]) + " place " + std::to_string(l_nPlace));
      const Moments l_cGame = Of(p_vGame[l_nTime][l_nPlace]);
      const Moments l_cSim = Of(p_rcReference.m_vSamples[l_nRow][l_nPlace]);
      const double l_dGameN = double(p_vGame[l_nTime][l_nPlace].size());
      const double l_dSimN = double(p_rcReference.m_vSamples[l_nRow][l_nPlace].size());
      const double l_dError = std::sqrt(l_cGame.m_dVariance / l_dGameN + l_cSim.m_dVariance / l_dSimN) + 1e-9;
      EXPECT_LT(std::fabs(l_cGame.m_dMean - l_cSim.m_dMean), 4.5 * l_dError)
          << l_cGame.m_dMean << " against " << l_cSim.m_dMean;
      EXPECT_LT(std::fabs(l_cGame.m_dMean - p_rcReference.m_aadMeans[l_nRow][l_nPlace]), 4.5 * l_dError)
          << l_cGame.m_dMean << " against the mean of all runs " << p_rcReference.m_aadMeans[l_nRow][l_nPlace];
      // The standard error of a sample variance, about sqrt(2 / (n - 1)) of it for counts near
      // normal; doubled for the skew of small counts.
      const double l_dVarianceError =
          2.0 * std::sqrt(2.0 / (l_dGameN - 1) + 2.0 / (l_dSimN - 1)) * std::max(l_cGame.m_dVariance, l_cSim.m_dVariance);
      EXPECT_LE(std::fabs(l_cGame.m_dVariance - l_cSim.m_dVariance), 4.5 * l_dVarianceError + 1e-9)
          << l_cGame.m_dVariance << " against " << l_cSim.m_dVariance;
    }
  }
}

// Births of three colours at the rates 1, 2 and 4 into p, deaths at 0.5 each.
struct BirthDeath {
  ColNet m_cNet{new KR_DS_ColSPN(), wxT(R"(
      colorset: C | enum | a,b,c
      variable: x | C
  )")};
  KR_DS_Node* m_pcP;
  BirthDeath() {
    m_pcP = m_cNet.Place(wxT("p"), wxT("C"), {{wxT("a"), wxT("1")}});
    KR_DS_Node* l_pcBirth = m_cNet.Transition(
        wxT("birth"), wxT(""),
        {{wxT("x=a"), wxT("MassAction(1)")}, {wxT("x=b"), wxT("MassAction(2)")}, {wxT("x=c"), wxT("MassAction(4)")}});
    KR_DS_Node* l_pcDeath = m_cNet.Transition(wxT("death"), wxT(""), {{wxT("true"), wxT("MassAction(0.5)")}});
    m_cNet.Arc(l_pcBirth, m_pcP, wxT("x"));
    m_cNet.Arc(m_pcP, l_pcDeath, wxT("x"));
  }
};

}  // namespace

TEST(ColStStatistics, BindingsAtDifferentRatesBehaveAsTheUnfolding) {
  UnfoldingServices l_cServices;
  BirthDeath l_cNet;
  const std::vector<double> l_vdTimes = {0.5, 2.0, 6.0};
  Games l_cGames(l_cNet.m_cNet.Graph(), l_vdTimes);
  const auto l_vSamples = l_cGames.Play(300);
  EXPECT_EQ((std::vector<wxString>{wxT("p_a"), wxT("p_b"), wxT("p_c")}), l_cGames.m_vsPlaceNames);
  Reference l_cReference(l_cNet.m_cNet.Graph(), 0.5, 6.0);
  l_cReference.Run(2000);
  Compare(l_vSamples, l_cReference, l_vdTimes, 0.5);
  // The long-run means are the rates over 0.5: 2, 4 and 8.
  EXPECT_NEAR(8.0 * (1 - std::exp(-3.0)), Of(l_vSamples[2][2]).m_dMean, 1.0);
}

TEST(ColStStatistics, ThePrintShopBehavesAsItsUnfolding) {
  UnfoldingServices l_cServices;
  KR_DS_ColSPN l_cNetclass;
  std::vector<ds_test::ExampleNet> l_vNets = ds_test::BuildColouredExampleNets(&l_cNetclass);
  ASSERT_EQ(1u, l_vNets.size());
  KR_DS_Graph* l_pcGraph = l_vNets[0].m_pcGraph.get();
  const std::vector<double> l_vdTimes = {2.0, 8.0, 20.0};
  Games l_cGames(l_pcGraph, l_vdTimes);
  const auto l_vSamples = l_cGames.Play(200);
  Reference l_cReference(l_pcGraph, 1.0, 20.0);
  l_cReference.Run(2000);
  Compare(l_vSamples, l_cReference, l_vdTimes, 1.0);
  EXPECT_GT(l_cGames.m_nSteps, 1000u);
}

// From a fixed marking the game fires the bindings of birth in the proportion 1 : 2 : 4 of
// their rates (death cannot fire on an empty place); every firing adds exactly the token of the
// instance the simulator picked.
TEST(ColStStatistics, FromAFixedMarkingTheBindingsFireInProportionToTheirRates) {
  UnfoldingServices l_cServices;
  BirthDeath l_cNet;
  ColNet::SetRows(ColNet::Table(l_cNet.m_pcP, wxT("MarkingList")), {});
  KR_DS_ColStAnimation l_cGame(10, 40, KR_ANIM_STEP_SINGLE);
  ASSERT_TRUE(l_cGame.Initialise(l_cNet.m_cNet.Graph()));
  l_cGame.GetSimulator()->GetSimulatorOptions()->GetOption(wxT("Seed"))->SetValue(wxT("11"));
  ASSERT_TRUE(l_cGame.Prepare());
  KR_DS_ColStPlaceAnimator* l_pcP = nullptr;
  for (KR_DS_ColStPlaceAnimator* l_pcPlace : l_cGame.GetPlaces()) l_pcP = l_pcPlace;
  ASSERT_NE(nullptr, l_pcP);
  std::map<wxString, double> l_mCounts;
  const unsigned l_nTrials = 1400;
  wxTimerEvent l_cTick = korvel_test::TimerTick();
  for (unsigned l_n = 0; l_n < l_nTrials; ++l_n) {
    l_cGame.OnReset();
    ASSERT_TRUE(l_pcP->GetMultiSet().IsEmpty());
    l_cGame.SetSingleStep(true);
    ASSERT_TRUE(l_cGame.StartTimer());
    for (int l_nTick = 0; l_nTick < 1000 && l_cGame.IsTimerRunning(); ++l_nTick) l_cGame.OnTimer(l_cTick);
    const auto& l_rmTokens = l_pcP->GetMultiSet().GetMultiSetMap();
    ASSERT_EQ(1u, l_rmTokens.size());
    EXPECT_EQ(1, l_rmTokens.begin()->second);
    const std::vector<KR_DS_ColStInstanceArc>* l_pvArcs = l_cGame.GetInstanceArcs(l_cGame.GetFiredInstance());
    ASSERT_NE(nullptr, l_pvArcs);
    ASSERT_EQ(1u, l_pvArcs->size());
    EXPECT_EQ(l_pvArcs->front().m_sColour, l_rmTokens.begin()->first);
    l_mCounts[l_rmTokens.begin()->first] += 1;
  }
  const std::map<wxString, double> l_mRates = {{wxT("a"), 1}, {wxT("b"), 2}, {wxT("c"), 4}};
  double l_dChiSquare = 0;
  for (const auto& l_rRate : l_mRates) {
    const double l_dExpected = l_nTrials * l_rRate.second / 7.0;
    l_dChiSquare += (l_mCounts[l_rRate.first] - l_dExpected) * (l_mCounts[l_rRate.first] - l_dExpected) / l_dExpected;
  }
  // Two degrees of freedom: 13.82 is the 99.9 % point.
  EXPECT_LT(l_dChiSquare, 13.82) << l_mCounts[wxT("a")] << " " << l_mCounts[wxT("b")] << " " << l_mCounts[wxT("c")];
}
