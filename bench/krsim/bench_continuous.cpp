// Speed of the continuous simulators against direct programs, measured side by side in one run:
// the stiff benchmark net through krsim's CVODE against a direct SUNDIALS program with a
// hand-coded right-hand side and Jacobian (KLU, and GMRES with a Jacobi preconditioner and exact
// Jacobian-vector products, the method the simulator uses for this net), and
// krsim's RK4 against a hand-written RK4 with an inline right-hand side. Ratios to read:
// total_ratio and over_orders_ratio of StiffNet/TotalVsDirect (GMRES, chosen automatically for
// this net; the direct program sums in the simulator's order, so both take the same steps),
// real_time of StiffNet/KrsimKlu over StiffNet/DirectKlu, and steps_per_s of RK4/Hand over RK4/Krsim
// (RK4/Krsim/Chain100Shuffled against RK4/Hand/Chain100: the same equations without the band). The RK4 pairs take
// the same steps (the "steps" counter) to the same 101 output rows.
// Run with --benchmark_repetitions and take the minimum, pinned to one processor (taskset): the machine is
// shared, and a run that migrates between processors can come out a third slower.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <algorithm>
#include <map>
#include <random>

#include "bench_continuous_direct.h"
#include "bench_continuous_net.h"
#include "krsim/engine/OdeIntegrator.h"
#include "krsim/krsim.h"

using namespace krsim_bench;

namespace {

std::string Number(double p_d) {
  char l_ac[40];
  std::snprintf(l_ac, sizeof l_ac, "%.17g", p_d);
  return l_ac;
}

// Microseconds of CPU time per solver step of one run.
benchmark::Counter PerStep(std::uint64_t p_nSteps) {
  return benchmark::Counter(static_cast<double>(p_nSteps) * 1e-6,
                            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Arcs by position.
void PreArc(krsim::Simulator& p_cSim, std::size_t p_nT, int p_nP, double p_dW) {
  p_cSim.AddPreArcConstant(static_cast<unsigned long>(p_nT), static_cast<unsigned long>(p_nP), static_cast<int>(krsim::STANDARD_ARC), p_dW);
}
void PostArc(krsim::Simulator& p_cSim, std::size_t p_nT, int p_nP, double p_dW) {
  p_cSim.AddPostArcConstant(static_cast<unsigned long>(p_nT), static_cast<unsigned long>(p_nP), p_dW);
}

void LoadStiffNet(krsim::Simulator& p_cSim, const StiffNet& p_cNet) {
  std::vector<wxString> l_asNames;
  for (int l_n = 0; l_n < p_cNet.m_nSpecies; ++l_n) l_asNames.push_back(wxString::Format("X%d", l_n));
  p_cSim.SetPlaceNames(l_asNames);
  p_cSim.SetInitialMarking(p_cNet.m_adInitial);
  p_cSim.ClearTransitions();
  p_cSim.ClearPreArcs();
  p_cSim.ClearPostArcs();
  for (std::size_t l_nR = 0; l_nR < p_cNet.m_acReactions.size(); ++l_nR) {
    const MassActionReaction& l_cR = p_cNet.m_acReactions[l_nR];
    p_cSim.AddTransition(wxString::Format("r%zu", l_nR), "MassAction(" + Number(l_cR.m_dK) + ")", krsim::CONTINUOUS_TRANSITION);
    std::map<int, int> l_mIn, l_mOut;
    for (int l_n : l_cR.m_anIn) ++l_mIn[l_n];
    for (int l_n : l_cR.m_anOut) ++l_mOut[l_n];
    for (auto [l_nP, l_nW] : l_mIn) PreArc(p_cSim, l_nR, l_nP, l_nW);
    for (auto [l_nP, l_nW] : l_mOut) PostArc(p_cSim, l_nR, l_nP, l_nW);
  }
}

// The net loaded with the tolerances of the direct program, output at t = 0, 1, .., 100.
void SetUpStiffNet(krsim::Simulator& p_cSim, const StiffNet& p_cNet) {
  LoadStiffNet(p_cSim, p_cNet);
  p_cSim.GetSimulatorOptions()->GetOption(wxT("RelTol"))->SetValue(wxT("1e-8"));
  p_cSim.GetSimulatorOptions()->GetOption(wxT("AbsTol"))->SetValue(wxT("1e-8"));
  p_cSim.m_dOutputStart = 0;
  p_cSim.m_dOutputEnd = 100;
  p_cSim.m_dOutputStep = 1;
}

const StiffNet& TheStiffNet() {
  static const StiffNet s_c = MakeStiffNet();
  return s_c;
}

// The thread's processor time in seconds, which others' work on a loaded machine disturbs less
// than the wall clock.
double ThreadSeconds() {
  timespec l_cNow{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &l_cNow);
  return static_cast<double>(l_cNow.tv_sec) + 1e-9 * static_cast<double>(l_cNow.tv_nsec);
}

double Median(std::vector<double> p_ad) {
  std::sort(p_ad.begin(), p_ad.end());
  const std::size_t l_nHalf = p_ad.size() / 2;
  return p_ad.size() % 2 ? p_ad[l_nHalf] : (p_ad[l_nHalf - 1] + p_ad[l_nHalf]) / 2;
}

// Largest difference of two final states, relative to the value (absolute below 1e-3).
double MaxRelDiff(const std::vector<double>& p_adA, const std::vector<double>& p_adB) {
  double l_dMax = p_adA.size() == p_adB.size() ? 0 : 1e300;
  for (std::size_t l_n = 0; l_n < p_adA.size() && l_n < p_adB.size(); ++l_n)
    l_dMax = std::max(l_dMax, std::fabs(p_adA[l_n] - p_adB[l_n]) / std::max(1e-3, std::fabs(p_adB[l_n])));
  return l_dMax;
}

void StiffNetKrsim(benchmark::State& p_cState) {
  const StiffNet& l_cNet = TheStiffNet();
  std::vector<double> l_adFinal;
  std::uint64_t l_nSteps = 0, l_nRhs = 0, l_nJac = 0;
  double l_dInitMs = 0;
  for (auto _ : p_cState) {
    krsim::CVODE l_cSim(2, 2);
    SetUpStiffNet(l_cSim, l_cNet);
    const auto l_cBefore = std::chrono::steady_clock::now();
    if (!l_cSim.Initialise(true)) {
      p_cState.SkipWithError("Initialise failed");
      return;
    }
    l_dInitMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - l_cBefore).count();
    double l_dT = 0;
    while (l_cSim.IsSimulationRunning() && l_dT <= 100) l_dT = l_cSim.RunNextStep();
    const krsim::ResultMatrix l_aad = l_cSim.GetResultMatrix();
    l_adFinal = l_aad.back();
    l_nSteps = l_cSim.GetSolverStepCount();
    l_nRhs = l_cSim.GetRhsEvaluationCount();
    l_nJac = l_cSim.GetJacobianEvaluationCount();
  }
  // Agreement with the direct program, so a fast wrong answer shows.
  const DirectResult l_cRef = RunDirectCvode(l_cNet, DirectLinear::GmresJacobi, 1e-8, 100);
  const double l_dMax = MaxRelDiff(l_adFinal, l_cRef.m_adFinal);
  p_cState.counters["steps"] = static_cast<double>(l_nSteps);
  p_cState.counters["us_per_step"] = PerStep(l_nSteps);
  p_cState.counters["rhs"] = static_cast<double>(l_nRhs);
  p_cState.counters["jac"] = static_cast<double>(l_nJac);
  p_cState.counters["max_rel_diff"] = l_dMax;
  p_cState.counters["initialise_ms"] = l_dInitMs;
}

// The simulator's equations and CVODE glue with the sparse LU forced, against DirectKlu.
void StiffNetEngine(benchmark::State& p_cState, krsim::engine::CvodeSettings::Linear p_eLinear) {
  const StiffNet& l_cNet = TheStiffNet();
  krsim::engine::RawModel l_cRaw;
  for (int l_n = 0; l_n < l_cNet.m_nSpecies; ++l_n) l_cRaw.m_asPlaceNames.push_back("X" + std::to_string(l_n));
  l_cRaw.m_adInitialMarking = l_cNet.m_adInitial;
  for (std::size_t l_nR = 0; l_nR < l_cNet.m_acReactions.size(); ++l_nR) {
    const MassActionReaction& l_cR = l_cNet.m_acReactions[l_nR];
    l_cRaw.m_acTransitions.push_back({"r" + std::to_string(l_nR), "MassAction(" + Number(l_cR.m_dK) + ")", 2});
    std::map<int, int> l_mIn, l_mOut;
    for (int l_n : l_cR.m_anIn) ++l_mIn[l_n];
    for (int l_n : l_cR.m_anOut) ++l_mOut[l_n];
    for (const auto* l_pm : {&l_mIn, &l_mOut})
      for (auto [l_nP, l_nW] : *l_pm) {
        krsim::engine::RawArc l_cArc;
        l_cArc.m_bByPosition = true;
        l_cArc.m_nTransition = static_cast<long long>(l_nR);
        l_cArc.m_nPlace = l_nP;
        l_cArc.m_dWeight = l_nW;
        (l_pm == &l_mIn ? l_cRaw.m_acPreArcs : l_cRaw.m_acPostArcs).push_back(l_cArc);
      }
  }
  long l_nSteps = 0;
  for (auto _ : p_cState) {
    krsim::engine::OdeSystem l_cSystem;
    krsim::engine::Diagnostics l_acLog;
    if (!l_cSystem.Build(l_cRaw, {}, l_acLog)) {
      p_cState.SkipWithError("the net does not build");
      return;
    }
    krsim::engine::CvodeSettings l_cSettings;
    l_cSettings.m_cControl.m_dAbsTol = l_cSettings.m_cControl.m_dRelTol = 1e-8;
    l_cSettings.m_eLinear = p_eLinear;
    auto l_pcSolver = krsim::engine::MakeCvode(l_cSystem, l_cSettings);
    std::string l_sError;
    bool l_bOk = l_pcSolver->Start(0, l_cSystem.Initial(), l_sError);
    for (int l_n = 1; l_n <= 100 && l_bOk; ++l_n) l_bOk = l_pcSolver->AdvanceTo(l_n, l_sError);
    if (!l_bOk) {
      p_cState.SkipWithError(l_sError.c_str());
      return;
    }
    l_nSteps = static_cast<long>(l_pcSolver->Steps());
  }
  p_cState.counters["steps"] = static_cast<double>(l_nSteps);
}

void StiffNetDirect(benchmark::State& p_cState, DirectLinear p_eLinear) {
  const StiffNet& l_cNet = TheStiffNet();
  DirectResult l_cResult;
  for (auto _ : p_cState) {
    l_cResult = RunDirectCvode(l_cNet, p_eLinear, 1e-8, 100);
    if (!l_cResult.m_bOk) {
      p_cState.SkipWithError("CVODE failed");
      return;
    }
  }
  p_cState.counters["steps"] = static_cast<double>(l_cResult.m_nSteps);
  p_cState.counters["us_per_step"] = PerStep(static_cast<std::uint64_t>(l_cResult.m_nSteps));
  p_cState.counters["rhs"] = static_cast<double>(l_cResult.m_nRhs);
  p_cState.counters["jac"] = static_cast<double>(l_cResult.m_nJac);
}

// The same equations with the reactions in another order: only the order of the sums changes,
// and with it the last bits of every right-hand side and product. The step count of the Krylov
// path moves with them (from about 1,350 to about 2,000 on this net); these runs show the spread.
void StiffNetDirectShuffled(benchmark::State& p_cState, unsigned p_nSeed) {
  StiffNet l_cNet = TheStiffNet();
  std::mt19937 l_cRandom(p_nSeed);
  std::shuffle(l_cNet.m_acReactions.begin(), l_cNet.m_acReactions.end(), l_cRandom);
  DirectResult l_cResult;
  for (auto _ : p_cState) l_cResult = RunDirectCvode(l_cNet, DirectLinear::GmresJacobi, 1e-8, 100);
  p_cState.counters["steps"] = static_cast<double>(l_cResult.m_nSteps);
  p_cState.counters["us_per_step"] = PerStep(static_cast<std::uint64_t>(l_cResult.m_nSteps));
}

// The whole run through the simulator (loading the net, building the equations, integrating to
// t = 100) against the direct program, repetitions interleaved. The direct program sums as the
// simulator does, so both take the same steps: total_ratio is the median with its least and
// greatest of the repetitions' ratios. The direct program also runs on four shuffled orders of
// the same reactions, which take other step counts; over_orders_ratio compares the simulator with
// the median of the five orders' times in each repetition. Final values agree to 1e-6, or the
// benchmark fails.
void StiffNetTotal(benchmark::State& p_cState) {
  const StiffNet& l_cNet = TheStiffNet();
  std::vector<StiffNet> l_acOrders(1, l_cNet);
  for (unsigned l_nSeed = 1; l_nSeed <= 4; ++l_nSeed) {
    l_acOrders.push_back(l_cNet);
    std::mt19937 l_cRandom(l_nSeed);
    std::shuffle(l_acOrders.back().m_acReactions.begin(), l_acOrders.back().m_acReactions.end(), l_cRandom);
  }
  std::vector<double> l_adRatio, l_adOverOrders, l_adKrsim, l_adDirect;
  double l_dDiff = 0, l_dDiffOrders = 0;
  std::uint64_t l_nSteps = 0;
  long l_nDirectSteps = 0;
  std::vector<long> l_anOrderSteps(l_acOrders.size());
  std::vector<double> l_adFirstFinal;
  for (auto _ : p_cState) {
    for (int l_nRep = 0; l_nRep < 7; ++l_nRep) {
      double l_dKrsim = 0;
      std::vector<double> l_adOrders(l_acOrders.size());
      // The simulator runs first in even repetitions, last in odd ones.
      for (int l_nSide = 0; l_nSide < 2; ++l_nSide) {
        if ((l_nSide == 0) == (l_nRep % 2 == 0)) {
          const double l_dStart = ThreadSeconds();
          krsim::CVODE l_cSim(2, 2);
          SetUpStiffNet(l_cSim, l_cNet);
          if (!l_cSim.Initialise(true)) return p_cState.SkipWithError("Initialise failed");
          double l_dT = 0;
          while (l_cSim.IsSimulationRunning() && l_dT <= 100) l_dT = l_cSim.RunNextStep();
          const std::vector<double> l_adFinal = l_cSim.GetResultMatrix().back();
          l_dKrsim = ThreadSeconds() - l_dStart;
          l_nSteps = l_cSim.GetSolverStepCount();
          const DirectResult l_cCheck = RunDirectCvode(l_cNet, DirectLinear::GmresJacobi, 1e-8, 100);
          l_dDiff = std::max(l_dDiff, MaxRelDiff(l_adFinal, l_cCheck.m_adFinal));
        } else {
          for (std::size_t l_nO = 0; l_nO < l_acOrders.size(); ++l_nO) {
            const double l_dStart = ThreadSeconds();
            const DirectResult l_cResult = RunDirectCvode(l_acOrders[l_nO], DirectLinear::GmresJacobi, 1e-8, 100);
            l_adOrders[l_nO] = ThreadSeconds() - l_dStart;
            if (!l_cResult.m_bOk) return p_cState.SkipWithError("CVODE failed");
            l_anOrderSteps[l_nO] = l_cResult.m_nSteps;
            if (l_nO == 0) {
              l_nDirectSteps = l_cResult.m_nSteps;
              l_adFirstFinal = l_cResult.m_adFinal;
            } else {
              l_dDiffOrders = std::max(l_dDiffOrders, MaxRelDiff(l_cResult.m_adFinal, l_adFirstFinal));
            }
          }
        }
      }
      l_adKrsim.push_back(l_dKrsim);
      l_adDirect.push_back(l_adOrders[0]);
      l_adRatio.push_back(l_dKrsim / l_adOrders[0]);
      l_adOverOrders.push_back(l_dKrsim / Median(l_adOrders));
    }
  }
  if (l_dDiff > 1e-6) p_cState.SkipWithError("the simulator's final values differ from the direct program's by more than 1e-6");
  p_cState.counters["steps"] = static_cast<double>(l_nSteps);
  p_cState.counters["direct_steps"] = static_cast<double>(l_nDirectSteps);
  for (std::size_t l_nO = 1; l_nO < l_anOrderSteps.size(); ++l_nO)
    p_cState.counters["order" + std::to_string(l_nO) + "_steps"] = static_cast<double>(l_anOrderSteps[l_nO]);
  p_cState.counters["krsim_ms"] = Median(l_adKrsim) * 1e3;
  p_cState.counters["direct_ms"] = Median(l_adDirect) * 1e3;
  p_cState.counters["total_ratio"] = Median(l_adRatio);
  p_cState.counters["total_ratio_min"] = *std::min_element(l_adRatio.begin(), l_adRatio.end());
  p_cState.counters["total_ratio_max"] = *std::max_element(l_adRatio.begin(), l_adRatio.end());
  p_cState.counters["over_orders_ratio"] = Median(l_adOverOrders);
  p_cState.counters["over_orders_min"] = *std::min_element(l_adOverOrders.begin(), l_adOverOrders.end());
  p_cState.counters["over_orders_max"] = *std::max_element(l_adOverOrders.begin(), l_adOverOrders.end());
  p_cState.counters["max_rel_diff"] = l_dDiff;
  p_cState.counters["orders_max_rel_diff"] = l_dDiffOrders;
}

// CVODE BDF on Robertson's problem out to 4e10, output points a decade apart: a regression guard
// for the stiff path with the dense linear solver.
void RobertsonLong(benchmark::State& p_cState) {
  std::uint64_t l_nRhs = 0, l_nJac = 0, l_nSteps = 0;
  double l_dA = 0;
  for (auto _ : p_cState) {
    krsim::CVODE l_cSim(2, 2);
    l_cSim.SetPlaceNames(std::vector<wxString>{"A", "B", "C"});
    l_cSim.SetInitialMarking(std::vector<double>{1, 0, 0});
    l_cSim.AddTransition("r1", "0.04*A", krsim::CONTINUOUS_TRANSITION);
    l_cSim.AddTransition("r2", "1e4*B*C", krsim::CONTINUOUS_TRANSITION);
    l_cSim.AddTransition("r3", "3e7*B*B", krsim::CONTINUOUS_TRANSITION);
    PreArc(l_cSim, 0, 0, 1);
    PostArc(l_cSim, 0, 1, 1);
    PreArc(l_cSim, 1, 1, 1);
    PostArc(l_cSim, 1, 0, 1);
    PreArc(l_cSim, 2, 1, 1);
    PostArc(l_cSim, 2, 2, 1);
    l_cSim.GetSimulatorOptions()->GetOption(wxT("RelTol"))->SetValue(wxT("1e-8"));
    l_cSim.GetSimulatorOptions()->GetOption(wxT("AbsTol"))->SetValue(wxT("1e-14"));
    l_cSim.m_dOutputStart = 0;
    l_cSim.m_dOutputEnd = 4e10;
    l_cSim.m_dOutputStep = 4e9;
    if (!l_cSim.Initialise(true)) {
      p_cState.SkipWithError("Initialise failed");
      return;
    }
    double l_dT = 0;
    while (l_cSim.IsSimulationRunning() && l_dT <= 4e10) l_dT = l_cSim.RunNextStep();
    l_dA = l_cSim.GetResultMatrix().back()[0];
    l_nRhs = l_cSim.GetRhsEvaluationCount();
    l_nJac = l_cSim.GetJacobianEvaluationCount();
    l_nSteps = l_cSim.GetSolverStepCount();
  }
  p_cState.counters["rhs"] = static_cast<double>(l_nRhs);
  p_cState.counters["jac"] = static_cast<double>(l_nJac);
  p_cState.counters["steps"] = static_cast<double>(l_nSteps);
  p_cState.counters["A_end"] = l_dA;
}

// --- RK4 steps per second ---

constexpr double kStep = 1e-3;
constexpr double kEnd = 100;  // 100,000 steps


void LoadLotkaVolterra(krsim::Simulator& p_cSim) {
  p_cSim.SetPlaceNames(std::vector<wxString>{"X", "Y"});
  p_cSim.SetInitialMarking(std::vector<double>{10, 5});
  p_cSim.ClearTransitions();
  p_cSim.ClearPreArcs();
  p_cSim.ClearPostArcs();
  p_cSim.AddTransition("birth", "MassAction(1)", krsim::CONTINUOUS_TRANSITION);
  p_cSim.AddTransition("meet", "MassAction(0.1)", krsim::CONTINUOUS_TRANSITION);
  p_cSim.AddTransition("death", "MassAction(1.5)", krsim::CONTINUOUS_TRANSITION);
  PreArc(p_cSim, 0, 0, 1);
  PostArc(p_cSim, 0, 0, 2);
  PreArc(p_cSim, 1, 0, 1);
  PreArc(p_cSim, 1, 1, 1);
  PostArc(p_cSim, 1, 1, 2);
  PreArc(p_cSim, 2, 1, 1);
}

// A chain A0 -> A1 -> ... of mass-action steps. Shuffled, the places and transitions are loaded in
// a fixed random order: the same equations without the band the simulator's diagonal layout
// takes, so the general layout is measured too.
void LoadChain(krsim::Simulator& p_cSim, int p_nPlaces, bool p_bShuffled = false) {
  std::vector<int> l_anPosition(static_cast<std::size_t>(p_nPlaces)), l_anOrder(static_cast<std::size_t>(p_nPlaces - 1));
  for (int l_n = 0; l_n < p_nPlaces; ++l_n) l_anPosition[static_cast<std::size_t>(l_n)] = l_n;
  for (int l_n = 0; l_n + 1 < p_nPlaces; ++l_n) l_anOrder[static_cast<std::size_t>(l_n)] = l_n;
  if (p_bShuffled) {
    std::mt19937 l_cRng(33);
    std::shuffle(l_anPosition.begin(), l_anPosition.end(), l_cRng);
    std::shuffle(l_anOrder.begin(), l_anOrder.end(), l_cRng);
  }
  std::vector<wxString> l_asNames(static_cast<std::size_t>(p_nPlaces));
  std::vector<double> l_adMarking(static_cast<std::size_t>(p_nPlaces), 0.0);
  for (int l_n = 0; l_n < p_nPlaces; ++l_n) l_asNames[static_cast<std::size_t>(l_anPosition[static_cast<std::size_t>(l_n)])] = wxString::Format("A%d", l_n);
  l_adMarking[static_cast<std::size_t>(l_anPosition[0])] = 100;
  p_cSim.SetPlaceNames(l_asNames);
  p_cSim.SetInitialMarking(l_adMarking);
  p_cSim.ClearTransitions();
  p_cSim.ClearPreArcs();
  p_cSim.ClearPostArcs();
  for (std::size_t l_nT = 0; l_nT < l_anOrder.size(); ++l_nT) {
    const std::size_t l_n = static_cast<std::size_t>(l_anOrder[l_nT]);
    p_cSim.AddTransition(wxString::Format("t%zu", l_n), "MassAction(1)", krsim::CONTINUOUS_TRANSITION);
    PreArc(p_cSim, l_nT, l_anPosition[l_n], 1);
    PostArc(p_cSim, l_nT, l_anPosition[l_n + 1], 1);
  }
}

template <class LoadFn>
void Rk4Krsim(benchmark::State& p_cState, LoadFn p_fLoad) {
  double l_dCheck = 0;
  std::uint64_t l_nSteps = 0;
  for (auto _ : p_cState) {
    krsim::ClassicRungeKutta l_cSim;
    p_fLoad(l_cSim);
    l_cSim.GetSimulatorOptions()->GetOption(wxT("StepSize"))->SetValue(wxT("0.001"));
    l_cSim.m_dOutputStart = 0;
    l_cSim.m_dOutputEnd = kEnd;
    l_cSim.m_dOutputStep = 1;
    if (!l_cSim.Initialise(true)) {
      p_cState.SkipWithError("Initialise failed");
      return;
    }
    double l_dT = 0;
    while (l_cSim.IsSimulationRunning() && l_dT <= kEnd) l_dT = l_cSim.RunNextStep();
    // The first place of the net by name, wherever it was loaded.
    const krsim::ResultMatrix l_aad = l_cSim.GetResultMatrix();
    for (std::size_t l_n = 0; l_n < l_cSim.GetPlaceNames().size(); ++l_n)
      if (l_cSim.GetPlaceNames()[l_n] == "X" || l_cSim.GetPlaceNames()[l_n] == "A0") l_dCheck = l_aad.back()[l_n];
    l_nSteps = l_cSim.GetSolverStepCount();
  }
  // The same step count as the hand-written loop, or the comparison is void.
  p_cState.counters["steps"] = static_cast<double>(l_nSteps);
  p_cState.counters["steps_per_s"] = benchmark::Counter(kEnd / kStep, benchmark::Counter::kIsIterationInvariantRate);
  p_cState.counters["x0_end"] = l_dCheck;
}

// A classic RK4 over [0, kEnd] with step kStep, writing a row every time unit like the simulator.
template <class RhsFn>
double HandRk4(std::vector<double> p_adY, RhsFn p_fRhs) {
  const std::size_t l_nSize = p_adY.size();
  std::vector<double> l_adK1(l_nSize), l_adK2(l_nSize), l_adK3(l_nSize), l_adK4(l_nSize), l_adTmp(l_nSize);
  std::vector<std::vector<double>> l_aadRows;
  l_aadRows.push_back(p_adY);
  const int l_nPerRow = static_cast<int>(std::lround(1 / kStep));
  for (int l_nRow = 1; l_nRow <= static_cast<int>(kEnd); ++l_nRow) {
    for (int l_nS = 0; l_nS < l_nPerRow; ++l_nS) {
      p_fRhs(p_adY.data(), l_adK1.data());
      for (std::size_t l_n = 0; l_n < l_nSize; ++l_n) l_adTmp[l_n] = p_adY[l_n] + 0.5 * kStep * l_adK1[l_n];
      p_fRhs(l_adTmp.data(), l_adK2.data());
      for (std::size_t l_n = 0; l_n < l_nSize; ++l_n) l_adTmp[l_n] = p_adY[l_n] + 0.5 * kStep * l_adK2[l_n];
      p_fRhs(l_adTmp.data(), l_adK3.data());
      for (std::size_t l_n = 0; l_n < l_nSize; ++l_n) l_adTmp[l_n] = p_adY[l_n] + kStep * l_adK3[l_n];
      p_fRhs(l_adTmp.data(), l_adK4.data());
      for (std::size_t l_n = 0; l_n < l_nSize; ++l_n)
        p_adY[l_n] += kStep / 6 * (l_adK1[l_n] + 2 * l_adK2[l_n] + 2 * l_adK3[l_n] + l_adK4[l_n]);
    }
    l_aadRows.push_back(p_adY);
  }
  return l_aadRows.back()[0];
}

void Rk4HandLotkaVolterra(benchmark::State& p_cState) {
  double l_dCheck = 0;
  for (auto _ : p_cState) {
    l_dCheck = HandRk4({10, 5}, [](const double* p_pdY, double* p_pdDy) {
      const double l_dMeet = 0.1 * p_pdY[0] * p_pdY[1];
      p_pdDy[0] = p_pdY[0] - l_dMeet;
      p_pdDy[1] = l_dMeet - 1.5 * p_pdY[1];
    });
    benchmark::DoNotOptimize(l_dCheck);
  }
  p_cState.counters["steps_per_s"] = benchmark::Counter(kEnd / kStep, benchmark::Counter::kIsIterationInvariantRate);
  p_cState.counters["x0_end"] = l_dCheck;
}

void Rk4HandChain(benchmark::State& p_cState) {
  double l_dCheck = 0;
  for (auto _ : p_cState) {
    std::vector<double> l_adY(100, 0.0);
    l_adY[0] = 100;
    l_dCheck = HandRk4(l_adY, [](const double* p_pdY, double* p_pdDy) {
      p_pdDy[0] = -p_pdY[0];
      for (int l_n = 1; l_n < 99; ++l_n) p_pdDy[l_n] = p_pdY[l_n - 1] - p_pdY[l_n];
      p_pdDy[99] = p_pdY[98];
    });
    benchmark::DoNotOptimize(l_dCheck);
  }
  p_cState.counters["steps_per_s"] = benchmark::Counter(kEnd / kStep, benchmark::Counter::kIsIterationInvariantRate);
  p_cState.counters["x0_end"] = l_dCheck;
}

}  // namespace

BENCHMARK(StiffNetTotal)->Name("StiffNet/TotalVsDirect")->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(StiffNetKrsim)->Name("StiffNet/Krsim")->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(StiffNetEngine, Klu, krsim::engine::CvodeSettings::Linear::Sparse)
    ->Name("StiffNet/KrsimKlu")->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(StiffNetEngine, Gmres, krsim::engine::CvodeSettings::Linear::Gmres)
    ->Name("StiffNet/KrsimEngineGmres")->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(StiffNetDirect, DirectKlu, DirectLinear::Klu)
    ->Name("StiffNet/DirectKlu")->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(StiffNetDirect, DirectGmres, DirectLinear::GmresJacobi)
    ->Name("StiffNet/DirectGmresJacobi")->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(StiffNetDirectShuffled, Order1, 1u)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(StiffNetDirectShuffled, Order2, 2u)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(StiffNetDirectShuffled, Order3, 3u)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(StiffNetDirectShuffled, Order4, 4u)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(RobertsonLong)->Name("Robertson/CvodeBdfTo4e10")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Rk4Krsim, LotkaVolterra, LoadLotkaVolterra)->Name("RK4/Krsim/LotkaVolterra")->Unit(benchmark::kMillisecond);
BENCHMARK(Rk4HandLotkaVolterra)->Name("RK4/Hand/LotkaVolterra")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Rk4Krsim, Chain100, [](krsim::Simulator& p_c) { LoadChain(p_c, 100); })
    ->Name("RK4/Krsim/Chain100")->Unit(benchmark::kMillisecond);
BENCHMARK(Rk4HandChain)->Name("RK4/Hand/Chain100")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Rk4Krsim, Chain100Shuffled, [](krsim::Simulator& p_c) { LoadChain(p_c, 100, true); })
    ->Name("RK4/Krsim/Chain100Shuffled")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
