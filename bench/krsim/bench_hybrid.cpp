// The hybrid methods on the mixed net: X flows away (dX/dt = -0.1 X, X0 = 100) while t fires at
// c X into Y; with c = 15.82 a run to 10 has about 10^4 events. One run per iteration; the
// counters give events, ODE solver starts and right-hand-side evaluations per run. Ratios to read:
// real_time of Static over Accelerated and over Improved.
// Run with --benchmark_repetitions and take the minimum: the machine is shared.
#include <benchmark/benchmark.h>

#include <memory>

#include "krsim/krsim.h"

namespace {

void LoadMixedNet(krsim::Simulator& p_cSim) {
  p_cSim.SetParameterNames(std::vector<wxString>{wxT("c")});
  p_cSim.SetParameterValues(std::vector<double>{15.82});
  p_cSim.SetPlaceNames(std::vector<wxString>{wxT("X"), wxT("Y")});
  p_cSim.SetInitialMarking(std::vector<double>{100, 0});
  p_cSim.ClearTransitions();
  p_cSim.AddTransition(wxT("decay"), wxT("MassAction(0.1)"), krsim::CONTINUOUS_TRANSITION);
  p_cSim.AddTransition(wxT("t"), wxT("c*X"), krsim::STOCHASTIC_TRANSITION);
  p_cSim.ClearPreArcs();
  p_cSim.ClearPostArcs();
  p_cSim.AddPreArcConstant(wxT("decay"), wxT("X"), krsim::STANDARD_ARC, 1.0);
  p_cSim.AddPreArcConstant(wxT("t"), wxT("X"), krsim::READ_ARC, 1.0);
  p_cSim.AddPostArcConstant(wxT("t"), wxT("Y"), 1.0);
  p_cSim.m_dOutputStart = 0;
  p_cSim.m_dOutputEnd = 10;
  p_cSim.m_dOutputStep = 0.1;
}

template <class Method>
void MixedNet(benchmark::State& p_cState) {
  Method l_cSim;
  LoadMixedNet(l_cSim);
  l_cSim.GetSimulatorOptions()->GetOption(wxT("Seed"))->SetValue(wxT("1"));
  l_cSim.GetSimulatorOptions()->GetOption(wxT("RunCount"))->SetValue(wxT("1000000000"));
  if (!l_cSim.Initialise(true)) {
    p_cState.SkipWithError("the net does not initialise");
    return;
  }
  l_cSim.SetSimulationRunning(true);
  for (auto l_c : p_cState) l_cSim.SimulateSingleRun();
  const double l_dRuns = static_cast<double>(p_cState.iterations());
  p_cState.counters["events"] = static_cast<double>(l_cSim.GetFiringEventCount()) / l_dRuns;
  p_cState.counters["restarts"] = static_cast<double>(l_cSim.GetSolverRestartCount()) / l_dRuns;
  p_cState.counters["rhs"] = static_cast<double>(l_cSim.GetRhsEvaluationCount()) / l_dRuns;
  p_cState.counters["Y_end"] = l_cSim.GetAveragedResultMatrix().back()[1];
  l_cSim.AbortSimulation();
}

BENCHMARK_TEMPLATE(MixedNet, krsim::HybridStatic)->Name("MixedNet/Static")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(MixedNet, krsim::HybridAccelerated)->Name("MixedNet/Accelerated")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(MixedNet, krsim::HybridImproved)->Name("MixedNet/Improved")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
