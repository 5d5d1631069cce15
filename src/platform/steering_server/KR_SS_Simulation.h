// The server's simulation: the model loaded into the simulator library and run there with the
// simulator the client chose, from the current marking and parameter values.
#pragma once
#include <wx/string.h>

#include <atomic>
#include <memory>
#include <vector>

namespace krsa {
class Model;
}

// Marking and transition rates at the output time points, and what went wrong.
struct KR_SS_Trajectory {
  std::vector<std::vector<double>> m_aadMarkings;
  std::vector<std::vector<double>> m_aadRates;
  std::vector<wxString> m_asProblems;
};

// Largest number of output time points the server computes or sends.
constexpr size_t KR_SS_MAX_OUTPUT_POINTS = 100000;
// Largest number of values (output points times places and transitions, or times result columns)
// the server keeps or sends for one run.
constexpr size_t KR_SS_MAX_RESULT_VALUES = 10000000;

// Number of output time points start, start + step, ... up to end; 0 for a step that is not
// positive, an end before the start or more than KR_SS_MAX_OUTPUT_POINTS points.
size_t KR_SS_OutputPointCount(double p_dStart, double p_dEnd, double p_dStep);

// How a run is computed: the simulator (one of the names the server offers), the step of the
// fixed-step solvers and the number of runs a stochastic or hybrid mean is taken over.
struct KR_SS_Method {
  wxString m_sSimulator;
  double m_dStep = 0.01;
  unsigned long m_nRuns = 100;
};

// True when p_sSimulator is one this server runs.
bool KR_SS_IsSimulator(const wxString& p_sSimulator);

// Whether the model can run: its lists fit together and the simulator library accepts its rate
// functions, arc weights and kinds for the simulator family of its net type. False with the
// library's reasons in p_sReason.
bool KR_SS_CanRun(krsa::Model& p_cModel, wxString& p_sReason);

// Runs the model from its current marking and parameter values over the interval. Stochastic and
// hybrid simulators give the mean over the runs. A model too large for KR_SS_MAX_RESULT_VALUES
// or that the library cannot run gives no trajectory, only problems; so does a stochastic or hybrid run
// the library stops (a continuous one keeps the points it reached).
// p_pbStop, when given, ends the runs early once it is set (with no trajectory).
KR_SS_Trajectory KR_SS_Simulate(krsa::Model& p_cModel, double p_dStart, double p_dEnd, double p_dStep,
                                const KR_SS_Method& p_cMethod, const std::atomic<bool>* p_pbStop = nullptr);

// A run under way: it advances from output point to output point, and values steered while it
// runs take effect at the time it has reached, the points before staying as they are. The
// stochastic mean value (over at most KR_SS_MAX_RESULT_VALUES / (places + transitions) runs,
// whose states it keeps at once) and the continuous solvers advance as they go; the other
// simulators compute their runs whole when the run begins and give the points one by one, and
// take no steered values (Steerable).
class KR_SS_Stepper {
 public:
  virtual ~KR_SS_Stepper() = default;
  // Computes the point at p_dTime (the first at the output start, then each later one in turn):
  // the marking and the rates of the transitions. False when the run can not go on, with the
  // reason in p_sProblem (whole sentences for a run that takes no steered values).
  virtual bool Advance(double p_dTime, std::vector<double>& p_adMarking, std::vector<double>& p_adRates,
                       wxString& p_sProblem) = 0;
  virtual bool Steerable() const { return true; }
  // From the time reached on: place p_nPlace holds p_dValue (a stochastic run's tokens rounded
  // to a whole number, never below 0); the parameters have the values p_adValues.
  virtual bool SetPlace(size_t p_nPlace, double p_dValue, wxString& p_sProblem) = 0;
  virtual bool SetParameters(const std::vector<double>& p_adValues, wxString& p_sProblem) = 0;
};

// The run of p_cModel's current values over the interval with the method's simulator; null with
// the problem when it can not begin. p_pbStop as for KR_SS_Simulate.
std::unique_ptr<KR_SS_Stepper> KR_SS_MakeStepper(krsa::Model& p_cModel, double p_dStart, double p_dEnd,
                                                 double p_dStep, const KR_SS_Method& p_cMethod,
                                                 const std::atomic<bool>* p_pbStop, wxString& p_sProblem);
