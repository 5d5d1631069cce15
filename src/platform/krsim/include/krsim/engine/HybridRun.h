// One run of a hybrid net. The state holds every place as a real (discrete places in whole tokens)
// and, last, the integrated total propensity g. Continuous transitions flow through an OdeSystem;
// stochastic and immediate ones fire as jumps; deterministic and scheduled ones fire at their times,
// which every method reaches exactly. A deterministic or immediate transition's enabling is looked
// at after every firing and at every output time, so a delay that a continuous place starts or
// ends counts from the first of those after the change, and an immediate transition that a
// continuous place enables fires at the first of them (before that time's rows are written).
// Static and Dynamic also stop the solver where a flow crosses a constant bound of such a
// transition, so there it is looked at the moment of the crossing.
//   Static:      exact; the ODE solver integrates g as well and stops where g reaches -ln(u).
//   Accelerated: propensities frozen over steps in which no continuous place changes by more than
//                a set fraction; explicit fourth-order Runge-Kutta steps; no root-finding.
//   Improved:    exact by rejection: bounds of the propensities over a box around the continuous
//                state give candidate times; a candidate is accepted with propensity / bound, so
//                the solver is started again only when a jump changes what it integrates or the
//                state leaves the box.
//   Dynamic:     Static on a partition that follows the run: a stochastic transition flows
//                continuously once its propensity and every place it consumes from are high,
//                and returns to firing below half of those thresholds.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "krsim/engine/DirectMethod.h"
#include "krsim/engine/HybridNet.h"
#include "krsim/engine/HybridOde.h"
#include "krsim/engine/OdeSystem.h"

namespace krsim::engine {

enum class HybridAlgorithm { Static, Accelerated, Improved, Dynamic };

struct HybridSettings {
  HybridAlgorithm m_eAlgorithm = HybridAlgorithm::Static;
  HybridOdeSettings m_cOde;
  double m_dMaxRelativeChange = 0.01;   // Accelerated
  double m_dBoundFactor = 0.1;          // Improved
  double m_dPropensityThreshold = 1000; // Dynamic
  double m_dMarkingThreshold = 100;     // Dynamic
  double m_dRepartitionInterval = 0;    // Dynamic; 0: after every event
};

// Work of all runs, for comparing the methods.
struct HybridCounters {
  std::atomic<std::uint64_t> m_nRestarts{0};     // ODE solver starts
  std::atomic<std::uint64_t> m_nRhs{0};          // right-hand-side evaluations
  std::atomic<std::uint64_t> m_nCandidates{0};   // rejected candidates (Improved)
  std::atomic<std::uint64_t> m_nBoundMisses{0};  // propensities found above their bound (Improved)
  std::atomic<std::uint64_t> m_nSwitches{0};     // partition changes (Dynamic)
};

class HybridRun : private HybridOdeClient {
 public:
  HybridRun(std::shared_ptr<const HybridNet> p_pcNet, const OutputGrid& p_cGrid, const HybridSettings& p_cSettings,
            std::shared_ptr<HybridCounters> p_pcCounters);
  ~HybridRun() override;

  RunOutcome Run(Random& p_cRng, RowWriter& p_cWriter, const RunControl& p_cControl);
  // Sees every firing: the transition and its time.
  void SetObserver(std::function<void(std::size_t, double)> p_fObserver) { m_fObserver = std::move(p_fObserver); }

 private:
  struct Partition {
    std::vector<bool> m_abFlows;
    std::vector<bool> m_abContinuous;  // places
    std::vector<bool> m_abWatch;       // places the flows change or read
    std::unique_ptr<OdeSystem> m_pcSystem;
    std::vector<std::int32_t> m_anFlowOf;
    bool m_bTimeless = true;           // no flows, no rate that reads the time
  };

  void OdeRhs(double p_dT, const double* p_pdY, double* p_pdDy) override;
  void OdeRoots(double p_dT, const double* p_pdY, double* p_pdG) override;

  // Common steps.
  bool Begin(std::string& p_sError);
  Partition& PartitionFor(const std::vector<bool>& p_abFlows);
  EvalContext Context() const { return EvalContext{m_adX.data(), m_dT, m_cGrid.m_dStart, m_cGrid.m_dEnd}; }
  double Hazard(std::size_t p_nT, const EvalContext& p_cCtx) const;
  double Hazards();  // fills m_adHazard for the stochastic transitions; the total
  std::int32_t Choose(double p_dTarget, const std::vector<double>& p_adWeights) const;
  bool Fire(std::size_t p_nT);  // true when the flows must start again
  // Fires enabled immediates until none is left, then looks at the deterministic transitions again.
  bool SettleImmediates(bool& p_bTouched);
  // Deterministic and scheduled transitions: the first times at the start, the deadlines of the
  // delays as enabling comes and goes, and the firing of those due now (with the immediates after).
  void ScheduleTimed();
  void UpdateDelays();
  double NextTimed() const;
  bool FireTimed(bool& p_bTouched);
  void WriteRows();
  bool StartSolver(int p_nRoots, std::string& p_sError);
  // Static and Dynamic: the event functions are g's threshold (first), then the bounds of the
  // immediate and deterministic transitions on the continuous places of the partition, so that
  // such a transition is looked at the moment a flow opens or closes it. Their number.
  int WatchGates();
  bool CopyState();
  bool HasFlows() const { return m_pcPart->m_pcSystem != nullptr; }

  // What every method sees to before it moves on in time: the end of the run (p_cOut says how),
  // the rows due now, or the deterministic and scheduled firings due now (Timed; also when
  // immediate transitions fired before the rows).
  enum class Due { Nothing, End, Rows, Timed };
  Due SettleDue(RunOutcome& p_cOut);
  static RunOutcome Ended(RunOutcome::End p_eEnd, const std::string& p_sError = std::string());

  // The methods; each returns how the run ended.
  RunOutcome RunStatic();
  RunOutcome RunAccelerated();
  RunOutcome RunImproved();
  // Dynamic: checks the partition; true when it changed.
  bool Repartition();
  // Improved: a new box around the state and the bounds in it.
  void NewBox();
  void NewBounds();
  void RungeKutta4(double p_dH);

  std::shared_ptr<const HybridNet> m_pcNet;
  const CompiledModel& m_cModel;
  OutputGrid m_cGrid;
  HybridSettings m_cSettings;
  std::shared_ptr<HybridCounters> m_pcCounters;
  std::function<void(std::size_t, double)> m_fObserver;

  std::map<std::vector<bool>, std::unique_ptr<Partition>> m_mPartitions;
  Partition* m_pcPart = nullptr;
  std::vector<std::int32_t> m_anStochastic;  // stochastic transitions of the partition
  std::vector<std::int32_t> m_anImmediate;
  std::vector<std::int32_t> m_anTimed;       // deterministic and scheduled transitions
  std::vector<double> m_adDue;               // by transition; infinity: nothing pending
  std::vector<double> m_adBegin, m_adRepeat, m_adLast;
  std::vector<std::uint64_t> m_anOccurrence;
  std::vector<std::int32_t> m_anDueNow;
  std::vector<double> m_adX;                 // places, then g
  double m_dT = 0;
  std::vector<double> m_adHazard;            // by transition
  std::vector<double> m_adFlows;
  std::vector<double> m_adScratch, m_adK1, m_adK2, m_adK3, m_adK4;
  double m_dXi = 0;                          // Static: the threshold of g
  std::vector<std::int32_t> m_anGatePlaces;  // Static: the watched bounds, place and level
  std::vector<double> m_adGateLevels;
  std::unique_ptr<HybridOde> m_pcSolver;
  std::uint64_t m_nFirings = 0;
  std::uint64_t m_nRhsBase = 0;
  double m_dLastPartitionCheck = 0;

  // Improved: the box, its event functions and the bounds.
  std::vector<std::int32_t> m_anBoxPlaces;
  std::vector<double> m_adLow, m_adHigh;
  std::vector<double> m_adBound;
  double m_dBoundTotal = 0;

  Random* m_pcRng = nullptr;
  RowWriter* m_pcWriter = nullptr;
  const RunControl* m_pcControl = nullptr;
};

}  // namespace krsim::engine
