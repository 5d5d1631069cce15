// Base of every simulator: loading a net, the output interval, the running flag, results, options
// and the process-wide log hook.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <atomic>
#include <memory>
#include <vector>

#include "krsim/Options.h"
#include "krsim/Types.h"

namespace krsim {

namespace engine {
struct BuildOptions;
struct Diagnostic;
struct RawArc;
}  // namespace engine

// A net is loaded in any order through the loaders (names or positions; reloading replaces what was
// there) and checked by Initialise, which logs every problem through the log hook. While a run is
// going every loader and SetResultMatrix is refused with a warning.
class Simulator {
 public:
  Simulator();
  virtual ~Simulator();
  Simulator(const Simulator&) = delete;
  Simulator& operator=(const Simulator&) = delete;

  // Replaces the one process-wide log hook; null restores the default (standard error).
  static void SetLogFunction(LogFunction p_fLog);

  // --- Model loading ---
  void SetParameterNames(const std::vector<wxString>& p_asNames);
  void SetParameterNames(const std::vector<wxString>* p_pasNames);
  void SetParameterNames(const wxArrayString& p_asNames);
  void SetParameterValues(const std::vector<double>& p_adValues);
  void SetParameterValues(const std::vector<double>* p_padValues);
  // What was loaded last, as loaded (the lists may differ in length until Initialise checks them).
  std::vector<wxString> GetParameterNames() const;
  std::vector<double> GetParameterValues() const;
  // Declares the number of places; the names also set it. Initialise checks that they agree.
  void SetPlaceCount(unsigned long p_nCount);
  void SetPlaceCount(const unsigned long* p_pnCount);
  void SetPlaceNames(const std::vector<wxString>& p_asNames);
  void SetPlaceNames(const std::vector<wxString>* p_pasNames);
  void SetPlaceNames(const wxArrayString& p_asNames);
  void SetInitialMarking(const std::vector<long>& p_anMarking);
  void SetInitialMarking(const std::vector<long>* p_panMarking);
  void SetInitialMarking(const std::vector<double>& p_adMarking);
  void SetInitialMarking(const std::vector<double>* p_padMarking);
  void SetFixedPlaces(const std::vector<bool>& p_abFixed);
  // Continuous places of a hybrid net; other simulators ignore them with a warning.
  virtual void SetPlaceTypes(const std::vector<bool>& p_abContinuous);
  void ClearTransitions();
  // Per transition in load order: a reversible continuous transition flows backwards while its
  // rate is negative; every other one is held at 0 then. A short list means "not reversible";
  // ClearTransitions forgets the list.
  void SetReversibleTransitions(const std::vector<bool>& p_abReversible);
  // Reserves only: AddTransition defines the transitions; Initialise warns when they disagree.
  void SetTransitionCount(unsigned long p_nCount);
  void SetTransitionCount(const unsigned long* p_pnCount);
  // The index of a transition is its call order. p_nKind: see TransitionKind.
  void AddTransition(const wxString& p_sName, const wxString& p_sFunction, const int& p_nKind);
  void ClearPreArcs();
  void ClearPostArcs();
  void AddPreArcConstant(const wxString& p_sTransition, const wxString& p_sPlace, const ArcTypes& p_eType,
                         const double& p_dWeight);
  void AddPreArcConstant(unsigned long p_nTransition, unsigned long p_nPlace, int p_nType, double p_dWeight);
  void AddPreArcFunction(const wxString& p_sTransition, const wxString& p_sPlace, const ArcTypes& p_eType,
                         const wxString& p_sWeight);
  void AddPreArcFunction(unsigned long p_nTransition, unsigned long p_nPlace, int p_nType, const wxString& p_sWeight);
  void AddPostArcConstant(const wxString& p_sTransition, const wxString& p_sPlace, const double& p_dWeight);
  void AddPostArcConstant(unsigned long p_nTransition, unsigned long p_nPlace, double p_dWeight);
  void AddPostArcFunction(const wxString& p_sTransition, const wxString& p_sPlace, const wxString& p_sWeight);
  void AddPostArcFunction(unsigned long p_nTransition, unsigned long p_nPlace, const wxString& p_sWeight);
  // A look-up table T(x) of the rate functions: x matches a key when both agree to six decimals.
  void AddLookupTable(const wxString& p_sName, const std::vector<double>& p_adX, const std::vector<double>& p_adY,
                      double p_dDefault);
  // Forgets every look-up table, so a reload that no longer has one does not keep it.
  void ClearLookupTables();
  // Resolves, checks and compiles what was loaded and prepares the results. False when the model
  // cannot run; the log hook then has the reasons.
  virtual bool Initialise(const bool& p_bFlag) = 0;

  // --- Output interval: points at start + i * step, i = 0 .. count; the last is exactly end ---
  double m_dOutputStart = 0;
  double m_dOutputEnd = 100;
  double m_dOutputStep = 1;
  unsigned long m_nOutputIntervalCount = 0;  // set by Initialise
  // Sizes the result matrices to p_nCount + 1 rows (for loaded results). Refuses absurd sizes.
  bool SetOutputIntervalCount(unsigned long p_nCount);

  // --- Fixed places: a fixed place's marking never changes. Short lists mean "not fixed". ---
  std::vector<bool> m_abFixedPlaces;

  // --- Running; safe from any thread ---
  void SetSimulationRunning(const bool& p_bRunning) { m_bRunning.store(p_bRunning); }
  bool IsSimulationRunning() const { return m_bRunning.load(); }
  // Stops the run; the results so far stay.
  virtual void AbortSimulation() { m_bRunning.store(false); }
  // Percent done.
  virtual double GetSimulationProgress() const;
  double GetCurrentTime() const { return m_dCurrentTime.load(); }
  // Rows written so far.
  unsigned long GetGeneratedResultPointsCount() const;

  // --- Results; every getter returns a consistent copy, also while runs go on ---
  unsigned long GetPlaceCount() const;
  unsigned long GetTransitionCount() const;
  const std::vector<wxString>& GetPlaceNames() const { return m_asPlaceNames; }
  const std::vector<wxString>& GetTransitionNames() const { return m_asTransitionNames; }
  // Sums over the runs so far (a single run for continuous simulators).
  ResultMatrix GetResultMatrix() const;
  ResultMatrix GetRateResultMatrix() const;
  // Sums divided, row by row, by the number of runs that wrote the row.
  ResultMatrix GetAveragedResultMatrix() const;
  ResultMatrix GetAveragedRateResultMatrix() const;
  std::vector<unsigned long> GetRowRunCounts() const;
  unsigned long GetFinishedRunCount() const;
  // Replace the results as a whole (loaded from a file); every row then counts as one run.
  bool SetResultMatrix(const ResultMatrix& p_aadResults);
  bool SetRateResultMatrix(const ResultMatrix& p_aadResults);
  // All firings of all runs; updated when runs end.
  unsigned long m_nFiringEventCount = 0;
  unsigned long GetFiringEventCount() const { return m_nFiringEventCount; }

  // --- Options ---
  SimulatorOptions* GetSimulatorOptions() { return &m_cOptions; }
  // Takes over the option values (by name, into options that exist here) and the interval of the
  // simulator this one replaces. Adds no option and copies no model. Null is allowed.
  virtual void TakeOverSettings(Simulator* p_pcPrevious);
  // The family: "Stochastic", "Hybrid" or "Continuous".
  virtual wxString GetSimulatorName() const = 0;
  // The algorithm, for example "Gillespie".
  virtual wxString GetAlgorithmName() const = 0;

 protected:
  // Logs through the hook; safe from any thread.
  static void Log(unsigned long p_nLevel, const wxString& p_sText);
  static void Log(const std::vector<engine::Diagnostic>& p_acLog);
  // True (after a warning) when a run is going, so the caller must not change anything.
  bool RefuseWhileRunning(const char* p_sWhat) const;
  // Builds the compiled model from what was loaded; logs every diagnostic.
  bool CompileModel(const engine::BuildOptions& p_cOptions);
  // Checks the interval and derives the grid; sets m_nOutputIntervalCount.
  bool PrepareGrid();
  // A whole-number option, or its default (with a warning) when the value is no number in range.
  long ReadCount(const wxString& p_sName, long p_nDefault, long p_nMin, long p_nMax) const;
  double ReadReal(const wxString& p_sName, double p_dDefault, double p_dMin, double p_dMax) const;

  // The loaded net, the compiled model (null until Initialise succeeds), the output grid and the
  // results: engine objects, defined where the library's sources need them.
  struct Core;
  std::unique_ptr<Core> m_pcCore;
  SimulatorOptions m_cOptions;
  // Read at every step of every run thread: kept on a cache line of its own.
  alignas(64) std::atomic<bool> m_bRunning{false};
  alignas(64) std::atomic<double> m_dCurrentTime{0};

 private:
  void AddArc(bool p_bPre, engine::RawArc p_cArc);
  std::vector<wxString> m_asPlaceNames;
  std::vector<wxString> m_asTransitionNames;
};

}  // namespace krsim
