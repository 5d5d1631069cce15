// The server's simulation: a model loaded into the simulator library and run whole
// (KR_SS_Simulate), or advanced from output point to output point while a client steers it
// (KR_SS_MakeStepper). One file: both load the model through one template, into a simulator of
// the library or into the engine's raw model, and tell the offered simulators and their families
// apart by one table; split, that loading and the table would become a header shared by the two
// halves and by nothing else.
#include "KR_SS_Simulation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include <krsa/ds/Model.h>
#include <krsim/engine/DirectMethod.h>
#include <krsim/engine/ModelBuilder.h>
#include <krsim/engine/OdeIntegrator.h>
#include <krsim/engine/OdeSystem.h>
#include <krsim/krsim.h>

// Counts the output points from p_dStart to p_dEnd, both ends included, and gives 0 for an
// interval that can not be used or has too many points. KR_SS_Simulate and KR_SS_MakeStepper both
// size and limit their runs by this count, so they agree on the number of rows.
size_t KR_SS_OutputPointCount(double p_dStart, double p_dEnd, double p_dStep) {
  // The comparisons are negated so that a NaN, for which every comparison is false, ends here as
  // well as a zero or negative step.
  if (!(p_dStep > 0.0) || !(p_dEnd >= p_dStart) || !std::isfinite(p_dStart) || !std::isfinite(p_dEnd)) return 0;
  // The small addition makes up for rounding in the division: from 0 to 0.3 by 0.1 the quotient is
  // 2.9999999999999996, which floor alone would turn into 2 intervals; with it there are 3
  // intervals and thus 4 points.
  const double l_dIntervals = std::floor((p_dEnd - p_dStart) / p_dStep + 1e-9);
  // Checked while the number is still a double: converting one that does not fit into size_t would
  // be undefined. An infinite quotient, from an overflowing difference, ends here too.
  if (!(l_dIntervals < double(KR_SS_MAX_OUTPUT_POINTS))) return 0;
  return size_t(l_dIntervals) + 1;
}

namespace {

// Decides how Load reads transition kinds and place types, which runs KR_SS_MakeStepper can
// advance point by point, and whether KR_SS_Simulate keeps the rows of a run that failed part way.
enum class Family { STOCHASTIC, CONTINUOUS, HYBRID };

// A name in this table also needs its branch in MakeSimulator: the table alone makes
// KR_SS_IsSimulator accept it, while KR_SS_Simulate refuses a name for which MakeSimulator gives
// null.
struct Offered {
  const wxChar* m_sName;
  Family m_eFamily;
};
// The simulators the store's categories offer, by the names the clients see.
const Offered g_aOffered[] = {
    {wxT("Mean value"), Family::STOCHASTIC},   {wxT("Tau-Leaping"), Family::STOCHASTIC},
    {wxT("Euler"), Family::CONTINUOUS},        {wxT("BDF (stiff)"), Family::CONTINUOUS},
    {wxT("ADAMS (unstiff)"), Family::CONTINUOUS}, {wxT("Hybrid mean value"), Family::HYBRID},
};

// Gives null for a name it does not know. A p_dStep of 0 or less leaves the simulator's own step
// size as it is, which is what KR_SS_CanRun asks for.
std::unique_ptr<krsim::Simulator> MakeSimulator(const wxString& p_sName, double p_dStep) {
  std::unique_ptr<krsim::Simulator> l_pcSimulator;
  if (p_sName == wxT("Mean value"))
    l_pcSimulator.reset(new krsim::Gillespie());
  else if (p_sName == wxT("Tau-Leaping"))
    l_pcSimulator.reset(new krsim::TauLeaping());
  else if (p_sName == wxT("Euler"))
    l_pcSimulator.reset(new krsim::Euler());
  else if (p_sName == wxT("BDF (stiff)"))
    l_pcSimulator.reset(new krsim::CVODEContinuous(2, 2));
  else if (p_sName == wxT("ADAMS (unstiff)"))
    l_pcSimulator.reset(new krsim::CVODEContinuous(1, 1));
  else if (p_sName == wxT("Hybrid mean value"))
    l_pcSimulator.reset(new krsim::HybridStatic());
  // A simulator without a "StepSize" option is left alone. FromCDouble writes the number with a
  // decimal point whatever the locale, so 0.5 does not become "0,5".
  if (l_pcSimulator && p_dStep > 0.0)
    if (krsim::Option* l_pcStep = l_pcSimulator->GetSimulatorOptions()->GetOption(wxT("StepSize")))
      l_pcStep->SetValue(wxString::FromCDouble(p_dStep));
  return l_pcSimulator;
}

// What the library reports while the current thread loads or runs a model; connections run on
// threads of their own, so each gathers its own reports.
thread_local std::vector<wxString>* t_pasReports = nullptr;

// Called by the library for its log lines. Lines below or above the error level, and those on a
// thread without a living Reports, are dropped; after 20 texts further ones are dropped too, so a
// run that repeats its error does not fill the memory.
void Gather(unsigned long p_nLevel, const wxString& p_sText) {
  if (t_pasReports != nullptr && p_nLevel == krsim::LOG_ERROR && t_pasReports->size() < 20)
    t_pasReports->push_back(p_sText);
}

// Gathers the library's errors for the time it lives.
class Reports {
 public:
  // Installs the same function each time, so it does not matter which thread did so last; the
  // thread's own pointer decides where the texts go. One object per thread at a time: the
  // destructor clears the pointer and does not put back an earlier one.
  Reports() {
    krsim::Simulator::SetLogFunction(&Gather);
    t_pasReports = &m_asTexts;
  }
  ~Reports() { t_pasReports = nullptr; }
  // The thread's pointer leads to the list inside this very object, so a copy would gather nothing
  // and its destructor would cut off the original.
  Reports(const Reports&) = delete;
  Reports& operator=(const Reports&) = delete;
  // Two errors "a" and "b" become "a; b"; without errors the text is empty, which callers replace
  // by words of their own where they need some.
  wxString Joined() const {
    wxString l_sText;
    for (const wxString& l_s : m_asTexts) l_sText += (l_sText.empty() ? wxT("") : wxT("; ")) + l_s;
    return l_sText;
  }
  const std::vector<wxString>& Texts() const { return m_asTexts; }

 private:
  std::vector<wxString> m_asTexts;
};

// Takes what the loaders of a simulator take into the engine's raw model, for the runs that
// advance point by point.
class RawSink {
 public:
  // Has the setters Load calls on a library simulator, under the same names, so that one template
  // fills either. It keeps a reference: the raw model must outlive the sink.
  explicit RawSink(krsim::engine::RawModel& p_cRaw) : m_cRaw(p_cRaw) {}
  void SetParameterNames(const std::vector<wxString>& p_asNames) { m_cRaw.m_asParameterNames = Narrow(p_asNames); }
  void SetParameterValues(const std::vector<double>& p_adValues) { m_cRaw.m_adParameterValues = p_adValues; }
  void SetPlaceNames(const std::vector<wxString>& p_asNames) { m_cRaw.m_asPlaceNames = Narrow(p_asNames); }
  void SetInitialMarking(const std::vector<double>& p_adMarking) { m_cRaw.m_adInitialMarking = p_adMarking; }
  // Load calls this for the hybrid family alone, which KR_SS_MakeStepper does not load through a
  // sink. It has to exist all the same, since the template is compiled with that branch for every
  // sink.
  void SetPlaceTypes(const std::vector<bool>&) {}
  void ClearTransitions() { m_cRaw.m_acTransitions.clear(); }
  // The engine's raw model holds std::string, so names and rate functions go in as UTF-8;
  // KR_SS_Stepper classes turn the engine's messages back with FromUTF8.
  void AddTransition(const wxString& p_sName, const wxString& p_sFunction, int p_nKind) {
    m_cRaw.m_acTransitions.push_back({p_sName.utf8_string(), p_sFunction.utf8_string(), p_nKind});
  }
  void ClearPreArcs() { m_cRaw.m_acPreArcs.clear(); }
  void ClearPostArcs() { m_cRaw.m_acPostArcs.clear(); }
  void AddPreArcConstant(unsigned long p_nTransition, unsigned long p_nPlace, int p_nType, double p_dWeight) {
    m_cRaw.m_acPreArcs.push_back(Arc(p_nTransition, p_nPlace, p_nType, p_dWeight));
  }
  // Arcs out of a transition carry no kind of their own in Load, so they are entered as standard
  // ones.
  void AddPostArcConstant(unsigned long p_nTransition, unsigned long p_nPlace, double p_dWeight) {
    m_cRaw.m_acPostArcs.push_back(Arc(p_nTransition, p_nPlace, krsim::engine::kArcStandard, p_dWeight));
  }

 private:
  static std::vector<std::string> Narrow(const std::vector<wxString>& p_as) {
    std::vector<std::string> l_as;
    for (const wxString& l_s : p_as) l_as.push_back(l_s.utf8_string());
    return l_as;
  }
  // Marks the arc as given by position: its transition and place are indices into the lists Load
  // filled, so these must keep the order in which Load adds them.
  static krsim::engine::RawArc Arc(unsigned long p_nTransition, unsigned long p_nPlace, int p_nType, double p_dWeight) {
    krsim::engine::RawArc l_cArc;
    l_cArc.m_bByPosition = true;
    l_cArc.m_nTransition = static_cast<long long>(p_nTransition);
    l_cArc.m_nPlace = static_cast<long long>(p_nPlace);
    l_cArc.m_nType = p_nType;
    l_cArc.m_dWeight = p_dWeight;
    return l_cArc;
  }
  krsim::engine::RawModel& m_cRaw;
};

// Loads the model's current values into p_cSimulator (a simulator of the library, or a RawSink);
// false with the reason when its lists do not fit together.
template <class Sink>
bool Load(krsa::Model& p_cModel, Sink& p_cSimulator, Family p_eFamily, wxString& p_sReason) {
  // The lists are copied, and one the model does not have counts as empty. The size check below
  // then refuses it, unless the model has no such elements at all.
  const std::vector<wxString> l_asPlaces = p_cModel.GetPlaceNames() ? *p_cModel.GetPlaceNames() : std::vector<wxString>();
  const std::vector<wxString> l_asTransitions =
      p_cModel.GetTransitionNames() ? *p_cModel.GetTransitionNames() : std::vector<wxString>();
  std::vector<wxString> l_asFunctions;
  if (std::vector<wxString>* l_pas = p_cModel.GetAttributeValueVectorString(wxT("TRANSITION_FUNCTIONS")))
    l_asFunctions = *l_pas;
  const std::vector<double> l_adMarking = p_cModel.GetCurrentMarking();
  const std::vector<int> l_anPlaceTypes = p_cModel.GetPlaceType();
  const std::vector<int> l_anTransitionTypes = p_cModel.GetTransitionTypes();
  const std::vector<krsa::Transitions>& l_acArcs = *p_cModel.GetTransitions();
  std::vector<wxString> l_asParameters;
  if (std::vector<wxString>* l_pas = p_cModel.GetParameterNames()) l_asParameters = *l_pas;
  const std::vector<double> l_adParameters = p_cModel.GetCurrentParameterValues();
  // Each place needs a name and a marking, each transition a name and a rate function, each
  // parameter a value; 3 places with 2 markings are refused. The arc list may be shorter than the
  // transitions, which leaves the last ones without arcs, but not longer, as its index is used as
  // a transition's position.
  if (l_asPlaces.size() != p_cModel.GetPlaceCount() || l_adMarking.size() != l_asPlaces.size() ||
      l_asTransitions.size() != p_cModel.GetTransitionCount() || l_asFunctions.size() != l_asTransitions.size() ||
      l_acArcs.size() > l_asTransitions.size() || l_asParameters.size() != l_adParameters.size()) {
    p_sReason = wxString::Format(
        wxT("its lists do not fit together (%zu place names and %zu markings for %llu places, %zu transition names "
            "and %zu rate functions for %llu transitions, %zu parameter names and %zu values)"),
        l_asPlaces.size(), l_adMarking.size(), p_cModel.GetPlaceCount(), l_asTransitions.size(), l_asFunctions.size(),
        p_cModel.GetTransitionCount(), l_asParameters.size(), l_adParameters.size());
    return false;
  }
  p_cSimulator.SetParameterNames(l_asParameters);
  p_cSimulator.SetParameterValues(l_adParameters);
  p_cSimulator.SetPlaceNames(l_asPlaces);
  p_cSimulator.SetInitialMarking(l_adMarking);
  if (p_eFamily == Family::HYBRID) {
    std::vector<bool> l_abContinuous(l_asPlaces.size(), false);
    // A type list that is too short is no error: places beyond its end stay false, that is, not
    // continuous.
    for (size_t p = 0; p < l_abContinuous.size() && p < l_anPlaceTypes.size(); ++p)
      l_abContinuous[p] = l_anPlaceTypes[p] == krsa::PLACE_CONTINUOUS;
    p_cSimulator.SetPlaceTypes(l_abContinuous);
  }
  p_cSimulator.ClearTransitions();
  const bool l_bContinuousNet = p_cModel.GetNetType() == 2;
  for (size_t t = 0; t < l_asTransitions.size(); ++t) {
    // A missing kind or a kind of 0 takes the default of the net: continuous for net type 2,
    // stochastic for the others. So a transition of kind 0 in a net of type 1 becomes stochastic,
    // and with "Euler" it is then turned into a continuous one below.
    int l_nKind = t < l_anTransitionTypes.size() ? l_anTransitionTypes[t] : 0;
    if (l_nKind == 0) l_nKind = l_bContinuousNet ? krsim::CONTINUOUS_TRANSITION : krsim::STOCHASTIC_TRANSITION;
    // A continuous solver reads every stochastic transition as a flow at its rate.
    if (p_eFamily == Family::CONTINUOUS && l_nKind == krsim::STOCHASTIC_TRANSITION)
      l_nKind = krsim::CONTINUOUS_TRANSITION;
    p_cSimulator.AddTransition(l_asTransitions[t], l_asFunctions[t], l_nKind);
  }
  p_cSimulator.ClearPreArcs();
  p_cSimulator.ClearPostArcs();
  // Places and connections are parallel lists; each loop ends at the shorter of the two, so an
  // entry without its partner is passed over. The arcs come after the transitions because they
  // name them by position t.
  for (size_t t = 0; t < l_acArcs.size(); ++t) {
    const krsa::Transitions& l_cArcs = l_acArcs[t];
    for (size_t a = 0; a < l_cArcs.m_anPrePlaces.size() && a < l_cArcs.m_acPreConnections.size(); ++a)
      p_cSimulator.AddPreArcConstant(t, l_cArcs.m_anPrePlaces[a], int(l_cArcs.m_acPreConnections[a].m_nConnectionType),
                                     l_cArcs.m_acPreConnections[a].m_nWeight);
    for (size_t a = 0; a < l_cArcs.m_anPostPlaces.size() && a < l_cArcs.m_acPostConnections.size(); ++a)
      p_cSimulator.AddPostArcConstant(t, l_cArcs.m_anPostPlaces[a], l_cArcs.m_acPostConnections[a].m_nWeight);
  }
  return true;
}

// An unknown name falls into the hybrid family, so callers settle the name first: KR_SS_Simulate
// by the null from MakeSimulator, KR_SS_MakeStepper by KR_SS_IsSimulator, and KR_SS_CanRun by
// using fixed names.
Family FamilyOf(const wxString& p_sSimulator) {
  for (const Offered& l_cOffered : g_aOffered)
    if (p_sSimulator == l_cOffered.m_sName) return l_cOffered.m_eFamily;
  return Family::HYBRID;
}

}  // namespace

// The comparison is exact, case included: "Euler" is offered, "euler" is not.
bool KR_SS_IsSimulator(const wxString& p_sSimulator) {
  for (const Offered& l_cOffered : g_aOffered)
    if (p_sSimulator == l_cOffered.m_sName) return true;
  return false;
}

// Loads the model and initialises a simulator on it without running it; p_sReason is set when the
// answer is false. A true answer is about this one simulator and about the model's current values.
bool KR_SS_CanRun(krsa::Model& p_cModel, wxString& p_sReason) {
  // The simulator of the net type's family that checks the most: every kind a family allows.
  wxString l_sSimulator;
  switch (p_cModel.GetNetType()) {
    case 1: l_sSimulator = wxT("Mean value"); break;
    case 2: l_sSimulator = wxT("BDF (stiff)"); break;
    case 3: l_sSimulator = wxT("Hybrid mean value"); break;
    default:
      p_sReason = wxString::Format(wxT("its net type %u is none of the stochastic (1), continuous (2) and hybrid (3) "
                                       "nets this server simulates"),
                                   p_cModel.GetNetType());
      return false;
  }
  std::unique_ptr<krsim::Simulator> l_pcSimulator = MakeSimulator(l_sSimulator, 0.0);
  // Stands before Load so that errors the library reports while the model is loaded are gathered
  // as well as those of Initialise.
  Reports l_cReports;
  if (!Load(p_cModel, *l_pcSimulator, FamilyOf(l_sSimulator), p_sReason)) return false;
  // Initialise is given a short interval from 0 to 1 here; no step of a run is taken on it.
  l_pcSimulator->m_dOutputStart = 0.0;
  l_pcSimulator->m_dOutputEnd = 1.0;
  l_pcSimulator->m_dOutputStep = 1.0;
  if (l_pcSimulator->Initialise(true)) return true;
  p_sReason = wxT("the simulator can not run it: ") +
              (l_cReports.Texts().empty() ? wxString(wxT("no reason was given")) : l_cReports.Joined());
  return false;
}

// Computes the whole run before it returns. Markings and problems can both be filled: a continuous
// solver that fails half way gives the rows it reached and the reason. An interval without output
// points gives neither rows nor a problem.
KR_SS_Trajectory KR_SS_Simulate(krsa::Model& p_cModel, double p_dStart, double p_dEnd, double p_dStep,
                                const KR_SS_Method& p_cMethod, const std::atomic<bool>* p_pbStop) {
  // A null p_pbStop means that the run can not be stopped from outside.
  const auto l_fStopped = [p_pbStop] { return p_pbStop != nullptr && p_pbStop->load(); };
  KR_SS_Trajectory l_cResult;
  const size_t l_nRows = KR_SS_OutputPointCount(p_dStart, p_dEnd, p_dStep);
  if (l_nRows == 0) return l_cResult;
  // The sum is cut to one more than the limit before it is narrowed to size_t. A huge model can
  // thus not wrap round to a small width, and the cut value still fails the check that follows,
  // because the limit divided by it is 0.
  const size_t l_nWidth = size_t(std::min<unsigned long long>(p_cModel.GetPlaceCount() + p_cModel.GetTransitionCount(),
                                                              KR_SS_MAX_RESULT_VALUES + 1));
  // Dividing the limit avoids a product that could overflow. With a limit of 1000 values and a
  // width of 300 the quotient is 3, so 4 rows, 1200 values, are refused. A width of 0 is let
  // through, as it could not be divided by.
  if (l_nWidth > 0 && l_nRows > KR_SS_MAX_RESULT_VALUES / l_nWidth) {
    l_cResult.m_asProblems.push_back(wxString::Format(
        wxT("%zu output points of %zu places and transitions are more than this server computes."), l_nRows,
        l_nWidth));
    return l_cResult;
  }
  std::unique_ptr<krsim::Simulator> l_pcSimulator = MakeSimulator(p_cMethod.m_sSimulator, p_cMethod.m_dStep);
  if (!l_pcSimulator) {
    l_cResult.m_asProblems.push_back(wxT("The simulator \"") + p_cMethod.m_sSimulator +
                                     wxT("\" is not offered by this server."));
    return l_cResult;
  }
  const Family l_eFamily = FamilyOf(p_cMethod.m_sSimulator);
  Reports l_cReports;
  wxString l_sReason;
  if (!Load(p_cModel, *l_pcSimulator, l_eFamily, l_sReason)) {
    l_cResult.m_asProblems.push_back(wxT("The model can not be simulated: ") + l_sReason + wxT("."));
    return l_cResult;
  }
  l_pcSimulator->m_dOutputStart = p_dStart;
  // The end is moved back to the last output point: from 0 to 1 by 0.3 there are 4 points and the
  // run ends at 0.9.
  l_pcSimulator->m_dOutputEnd = p_dStart + p_dStep * double(l_nRows - 1);
  l_pcSimulator->m_dOutputStep = p_dStep;
  // With a single point the end would fall on the start. The simulator gets an interval of one
  // step instead, and the surplus row is cut off at the end of this function.
  if (l_nRows == 1) l_pcSimulator->m_dOutputEnd = p_dStart + p_dStep;
  // At least one run is asked for, also when the method says 0; simulators without this option are
  // left as they are. The stochastic loop below uses the same lower bound.
  if (krsim::Option* l_pcRuns = l_pcSimulator->GetSimulatorOptions()->GetOption(wxT("RunCount")))
    l_pcRuns->SetValue(wxString::Format(wxT("%lu"), std::max(1ul, p_cMethod.m_nRuns)));
  if (!l_pcSimulator->Initialise(true)) {
    l_cResult.m_asProblems.push_back(wxT("The simulator \"") + p_cMethod.m_sSimulator + wxT("\" can not run the model: ") +
                                     l_cReports.Joined());
    return l_cResult;
  }
  krsim::ResultMatrix l_aadPlaces, l_aadRates;
  // The way to run is chosen by the simulator's class, not by its family; the family matters again
  // when the results of a failed run are sorted out.
  if (auto* l_pcContinuous = dynamic_cast<krsim::ContinuousSimulator*>(l_pcSimulator.get())) {
    // RunNextStep returns the time it reached. The loop goes on while that is not past the end, so
    // the stop flag is looked at between steps, not within one.
    double l_dTime = p_dStart;
    while (l_pcContinuous->IsSimulationRunning() && l_pcContinuous->m_dOutputEnd >= l_dTime && !l_fStopped())
      l_dTime = l_pcContinuous->RunNextStep();
    l_aadPlaces = l_pcContinuous->GetResultMatrix();
    l_aadRates = l_pcContinuous->GetRateResultMatrix();
  } else if (auto* l_pcStochastic = dynamic_cast<krsim::StochasticSimulator*>(l_pcSimulator.get())) {
    // The loop below tests this flag before each run, so it has to be set first.
    l_pcStochastic->SetSimulationRunning(true);
    // A run that fails fails the same way again: the first failure ends the runs.
    for (unsigned long r = 0; r < std::max(1ul, p_cMethod.m_nRuns) && l_pcStochastic->IsSimulationRunning() &&
                              l_cReports.Texts().empty() && !l_fStopped();
         ++r)
      l_pcStochastic->SimulateSingleRun();
    l_pcStochastic->AbortSimulation();
    // Means are asked for when at least one run has finished. Otherwise both matrices stay empty,
    // which is reported as a failure further down.
    if (l_pcStochastic->GetFinishedRunCount() > 0) {
      l_aadPlaces = l_pcStochastic->GetAveragedResultMatrix();
      l_aadRates = l_pcStochastic->GetAveragedRateResultMatrix();
    }
  }
  // Rows a continuous solver did not reach (it failed) are left out.
  if (l_eFamily == Family::CONTINUOUS)
    l_aadPlaces.resize(std::min<size_t>(l_aadPlaces.size(), l_pcSimulator->GetGeneratedResultPointsCount()));
  // A run the library stopped would bring its unreached points into the mean as zeros: a failed
  // stochastic or hybrid run gives no means.
  if (l_eFamily != Family::CONTINUOUS && !l_cReports.Texts().empty()) {
    l_aadPlaces.clear();
    l_aadRates.clear();
  }
  // A stopped run gives no rows at all, whatever the family. The empty matrix then leads to a
  // problem below, so the caller can tell a stop from a finished run.
  if (l_fStopped()) {
    l_aadPlaces.clear();
    l_aadRates.clear();
  }
  if (!l_cReports.Texts().empty() || l_aadPlaces.empty())
    l_cResult.m_asProblems.push_back(wxT("The run of \"") + p_cMethod.m_sSimulator + wxT("\" failed: ") +
                                     (l_cReports.Texts().empty() ? wxString(wxT("no result")) : l_cReports.Joined()));
  // No more rows than output points, and no more rate rows than marking rows. There may be fewer
  // rate rows, so readers must check the index, as WholeStepper does.
  l_aadPlaces.resize(std::min(l_aadPlaces.size(), l_nRows));
  l_aadRates.resize(std::min(l_aadRates.size(), l_aadPlaces.size()));
  l_cResult.m_aadMarkings.swap(l_aadPlaces);
  l_cResult.m_aadRates.swap(l_aadRates);
  return l_cResult;
}

namespace {

namespace engine = krsim::engine;

// A point shows the marking in force at its time before the time events of that time fire (at
// time 0 after those of the start have fired), as the program's own stochastic simulation dialog
// shows it.
constexpr bool EVENTS_AT_A_POINT_FIRE_FIRST = false;

// Joins the lines of error level with "; " and leaves out the others; p_sNone stands in when the
// engine failed without an error line.
wxString Errors(const engine::Diagnostics& p_acLog, const wxString& p_sNone) {
  wxString l_sText;
  for (const engine::Diagnostic& l_cLine : p_acLog)
    if (l_cLine.m_nLevel == krsim::LOG_ERROR)
      l_sText += (l_sText.empty() ? wxT("") : wxT("; ")) + wxString::FromUTF8(l_cLine.m_sText);
  return l_sText.empty() ? p_sNone : l_sText;
}

// The mean over many runs of the direct method, all of them taken to each output point in turn.
class MeanStepper : public KR_SS_Stepper {
 public:
  // The runs start at time 0 whatever p_dStart is; the interval is merely handed to the engine by
  // Bind. The stop flag is kept as a pointer and must outlive the stepper; 0 runs count as 1.
  MeanStepper(const engine::RawModel& p_cRaw, double p_dStart, double p_dEnd, unsigned long p_nRuns,
              const std::atomic<bool>* p_pbStop)
      : m_cRaw(p_cRaw), m_dStart(p_dStart), m_dEnd(p_dEnd), m_nRuns(std::max(1ul, p_nRuns)), m_pbStop(p_pbStop) {}

  // Must succeed before any other method is called, since those use the compiled model and the
  // states made here.
  bool Begin(wxString& p_sProblem) {
    m_pcModel = Compile(p_sProblem);
    if (!m_pcModel) return false;
    std::random_device l_cDevice;
    // Two draws fill the upper and lower half of one seed; ForRun then derives a generator for
    // each run from that seed and the run's index.
    const std::uint64_t l_nSeed = (std::uint64_t(l_cDevice()) << 32) ^ l_cDevice();
    // The list gets its final size before the first Bind, because each observer keeps a pointer
    // into its element; growing the list later would leave those pointers dangling.
    m_acRuns.resize(m_nRuns);
    for (size_t r = 0; r < m_acRuns.size(); ++r) {
      Run& l_cRun = m_acRuns[r];
      l_cRun.m_cRng = engine::Random::ForRun(l_nSeed, r);
      l_cRun.m_anFirings.assign(m_pcModel->TransitionCount(), 0);
      Bind(r, *m_pcModel);
      l_cRun.m_pcState->Reset(m_pcModel->m_anInitial, 0.0);
      if (!l_cRun.m_pcState->SettleStart(l_cRun.m_cRng, m_cControl)) {
        p_sProblem = wxT("immediate or zero-delay transitions keep firing at time 0 without end");
        return false;
      }
    }
    return true;
  }

  // Times must not decrease from call to call. After false the two lists hold sums over some of
  // the runs, not means, and the runs no longer stand at the same time, so the results are not to
  // be used.
  bool Advance(double p_dTime, std::vector<double>& p_adMarking, std::vector<double>& p_adRates,
               wxString& p_sProblem) override {
    const size_t l_nPlaces = m_pcModel->m_anInitial.size(), l_nTransitions = m_pcModel->TransitionCount();
    p_adMarking.assign(l_nPlaces, 0.0);
    p_adRates.assign(l_nTransitions, 0.0);
    // It is 0 when the first point lies at time 0. Rates of transitions that are not stochastic
    // are then left at 0, as no time has passed to divide by.
    const double l_dSpan = p_dTime - m_dTime;
    for (Run& l_cRun : m_acRuns) {
      // Looked at before each run, so a stop takes effect after the current run has reached the
      // point.
      if (m_pbStop != nullptr && m_pbStop->load()) {
        p_sProblem = wxT("the run was stopped");
        return false;
      }
      if (!Reach(l_cRun, p_dTime)) {
        char l_acText[160];
        std::snprintf(l_acText, sizeof l_acText,
                      "immediate or zero-delay transitions keep firing at time %g without end; the run stops there",
                      l_cRun.m_pcState->Time());
        p_sProblem = wxString::FromUTF8(l_acText);
        return false;
      }
      const engine::DirectMethod& l_cState = *l_cRun.m_pcState;
      for (size_t p = 0; p < l_nPlaces; ++p) p_adMarking[p] += l_cState.State().m_adValues[p];
      for (size_t t = 0; t < l_nTransitions; ++t) {
        // Stochastic transitions report their hazard, the others how often they fired per time
        // unit since the point before.
        if (m_pcModel->m_acTransitions[t].m_nKind == engine::kKindStochastic)
          p_adRates[t] += l_cState.HazardOf(t);
        else if (l_dSpan > 0)
          p_adRates[t] += double(l_cRun.m_anFirings[t]) / l_dSpan;
        // Cleared for stochastic transitions too, so each count begins anew at every point.
        l_cRun.m_anFirings[t] = 0;
      }
    }
    // Two runs with 3 and 4 tokens give 3.5. The constructor allows no fewer than one run, so the
    // divisor is not 0.
    for (double& l_d : p_adMarking) l_d /= double(m_acRuns.size());
    for (double& l_d : p_adRates) l_d /= double(m_acRuns.size());
    m_dTime = p_dTime;
    return true;
  }

  // Puts the same number of tokens on the place in all runs, whatever each of them had there, and
  // leaves their other places as they are.
  bool SetPlace(size_t p_nPlace, double p_dValue, wxString& p_sProblem) override {
    if (p_nPlace >= m_pcModel->m_anInitial.size()) {
      p_sProblem = wxString::Format(wxT("there is no place at position %zu"), p_nPlace);
      return false;
    }
    // Tokens are whole numbers: 2.5 becomes 3, while -4 and NaN become 0. The upper bound keeps
    // the value within what llround can return.
    const std::int64_t l_nTokens = p_dValue > 0 ? std::int64_t(std::llround(std::min(p_dValue, 1e15))) : 0;
    for (Run& l_cRun : m_acRuns) {
      std::vector<std::int64_t> l_anTokens = l_cRun.m_pcState->State().m_anTokens;
      l_anTokens[p_nPlace] = l_nTokens;
      l_cRun.m_pcState->Refresh(l_anTokens);
      // The new marking may enable immediate transitions; they fire now, at the time of the
      // steering, and not after the next waiting time.
      l_cRun.m_pcState->FireImmediates(l_cRun.m_cRng, m_cControl);
    }
    return true;
  }

  // The rate functions are compiled anew with the values, so each run needs a new state on the new
  // model. Its marking, its firing count, its random generator and the time reached are carried
  // over. The states are not touched until the compilation has succeeded.
  bool SetParameters(const std::vector<double>& p_adValues, wxString& p_sProblem) override {
    m_cRaw.m_adParameterValues = p_adValues;
    std::shared_ptr<engine::CompiledModel> l_pcModel = Compile(p_sProblem);
    if (!l_pcModel) return false;
    for (size_t r = 0; r < m_acRuns.size(); ++r) {
      Run& l_cRun = m_acRuns[r];
      // Copies, since Bind destroys the state they are read from.
      const std::vector<std::int64_t> l_anTokens = l_cRun.m_pcState->State().m_anTokens;
      const std::uint64_t l_nFirings = l_cRun.m_pcState->Firings();
      Bind(r, *l_pcModel);
      engine::DirectMethod& l_cState = *l_cRun.m_pcState;
      // The schedules count from time 0: the events that have fired by the time reached (those
      // before it, those at it when they fire first, and those of the start) are passed over,
      // whatever they would do, before the marking of the run is set again.
      l_cState.Reset(l_anTokens, 0.0);
      // With the time reached at 5 and events at 0, 2, 5 and 8, those at 0 and 2 are passed over.
      // The one at 5 stays, because Reach stops before an event that lies at its target, and it
      // fires in the next Advance.
      for (unsigned long l_nPassed = 0;; ++l_nPassed) {
        const double l_dEvent = l_cState.NextEventTime();
        const bool l_bFired = l_dEvent < m_dTime || l_dEvent <= 0.0 ||
                              (EVENTS_AT_A_POINT_FIRE_FIRST && l_dEvent <= m_dTime);
        if (!l_bFired) break;
        // Ends the loop for a schedule whose next event does not move on in time.
        if (l_nPassed > engine::DirectMethod::kMaxFiringsAtOneTime) break;
        l_cState.SetTime(l_dEvent);
        l_cState.FireDueEvents(l_cRun.m_cRng);
      }
      // Through an empty marking, the delays that the passing-over started end, and those of the
      // run's enabled transitions start again from the time reached.
      l_cState.SetTime(m_dTime);
      l_cState.Refresh(std::vector<std::int64_t>(l_anTokens.size(), 0));
      l_cState.Refresh(l_anTokens);
      l_cState.UpdateTimeDependent();
      l_cState.AddFirings(l_nFirings);
      // The observer has also counted the events passed over above; left in, they would show up in
      // the rates of the next point.
      std::fill(l_cRun.m_anFirings.begin(), l_cRun.m_anFirings.end(), 0);
      l_cState.FireImmediates(l_cRun.m_cRng, m_cControl);
    }
    // The old model is released here, after the last run has been given a state on the new one.
    m_pcModel = std::move(l_pcModel);
    return true;
  }

 private:
  struct Run {
    std::unique_ptr<engine::DirectMethod> m_pcState;
    // Kept outside the state, so a run goes on with the same random sequence when SetParameters
    // replaces its state.
    engine::Random m_cRng;
    // Firings of each transition since the last output point.
    std::vector<std::uint64_t> m_anFirings;
  };

  // Builds from m_cRaw as it is now, which lets Begin and SetParameters share it; null with the
  // reason in p_sProblem when the engine refuses the model.
  std::shared_ptr<engine::CompiledModel> Compile(wxString& p_sProblem) {
    auto l_pcModel = std::make_shared<engine::CompiledModel>();
    engine::Diagnostics l_acLog;
    if (engine::BuildModel(m_cRaw, {}, engine::BuildOptions(), *l_pcModel, l_acLog)) return l_pcModel;
    p_sProblem = Errors(l_acLog, wxT("the simulator can not run it"));
    return nullptr;
  }

  // A new state of run p_nRun on p_cModel, which counts its firings.
  void Bind(size_t p_nRun, const engine::CompiledModel& p_cModel) {
    Run& l_cRun = m_acRuns[p_nRun];
    l_cRun.m_pcState.reset(new engine::DirectMethod(p_cModel));
    l_cRun.m_pcState->SetInterval(m_dStart, m_dEnd);
    // The observer holds the address of the list, not of a copy, so Advance reads and clears the
    // counts that the engine's firings raise.
    std::vector<std::uint64_t>* l_panFirings = &l_cRun.m_anFirings;
    l_cRun.m_pcState->SetObserver([l_panFirings](std::size_t p_nT, double) {
      if (p_nT < l_panFirings->size()) ++(*l_panFirings)[p_nT];
    });
  }

  // Takes the run to p_dTime; false when transitions fire at one instant without end. Waiting
  // times have no memory, so a firing drawn beyond p_dTime is drawn afresh from there.
  bool Reach(Run& p_cRun, double p_dTime) {
    // Each turn draws the next stochastic firing from the total hazard and compares it with the
    // next timed event; the earlier one happens, and on a tie the event. At time 3 with a firing
    // drawn for 3.4 and an event at 3.2, the event fires and the firing is drawn again from 3.2.
    engine::DirectMethod& l_cState = *p_cRun.m_pcState;
    for (;;) {
      const double l_dNext = l_cState.Time() + p_cRun.m_cRng.Exponential(l_cState.TotalHazard());
      const double l_dEvent = l_cState.NextEventTime();
      if (l_dEvent <= l_dNext) {
        if (EVENTS_AT_A_POINT_FIRE_FIRST ? l_dEvent > p_dTime : l_dEvent >= p_dTime) break;
        l_cState.SetTime(l_dEvent);
        l_cState.UpdateTimeDependent();
        l_cState.FireDueEvents(p_cRun.m_cRng);
      } else {
        // A firing drawn exactly for p_dTime still happens, unlike an event at that time, which is
        // left for the next call.
        if (l_dNext > p_dTime) break;
        l_cState.SetTime(l_dNext);
        // Follows each change of the time, so that the choice of the transition rests on hazards
        // of the new time and not of the last one.
        l_cState.UpdateTimeDependent();
        const std::int32_t l_nT = l_cState.ChooseStochastic(p_cRun.m_cRng);
        // A negative choice means that no transition fires; the time has moved on all the same.
        if (l_nT >= 0) l_cState.Fire(static_cast<std::size_t>(l_nT));
      }
      if (!l_cState.FireImmediates(p_cRun.m_cRng, m_cControl) || !l_cState.CountStep()) return false;
    }
    // Nothing more happens before p_dTime, so the clock alone is moved there, and what depends on
    // the time is brought up to it for the hazards that Advance reads.
    if (p_dTime > l_cState.Time()) {
      l_cState.SetTime(p_dTime);
      l_cState.UpdateTimeDependent();
    }
    return true;
  }

  // A copy of its own: steering changes the parameter values in it and compiles it again, without
  // the client's model.
  engine::RawModel m_cRaw;
  const double m_dStart, m_dEnd;
  const unsigned long m_nRuns;
  const std::atomic<bool>* m_pbStop;
  engine::RunControl m_cControl;
  // Declared before m_acRuns, so that the states built on it are destroyed before it.
  std::shared_ptr<engine::CompiledModel> m_pcModel;
  std::vector<Run> m_acRuns;
  // The last point reached. It starts at 0, so the first rates cover the time from 0 to the first
  // point, also when that point lies later.
  double m_dTime = 0;
};

// The continuous solvers on the net's equations, restarted where a value is steered.
class ContinuousStepper : public KR_SS_Stepper {
 public:
  // The method is copied because every rebuild reads the simulator's name and the step from it
  // again.
  ContinuousStepper(const engine::RawModel& p_cRaw, double p_dStart, double p_dEnd, const KR_SS_Method& p_cMethod)
      : m_cRaw(p_cRaw), m_dStart(p_dStart), m_dEnd(p_dEnd), m_cMethod(p_cMethod) {}

  // Integration starts at time 0 from the initial marking; with a first output point at 10, the
  // first Advance covers the time from 0 to 10.
  bool Begin(wxString& p_sProblem) { return Build(0.0, nullptr, p_sProblem); }

  bool Advance(double p_dTime, std::vector<double>& p_adMarking, std::vector<double>& p_adRates,
               wxString& p_sProblem) override {
    // The solver is not asked to move when it already stands at p_dTime, as for a point at time 0;
    // its state is then read as it is.
    if (p_dTime > m_pcSolver->Time()) {
      std::string l_sError;
      if (!m_pcSolver->AdvanceTo(p_dTime, l_sError)) {
        p_sProblem = wxString::FromUTF8(l_sError);
        return false;
      }
    }
    const double* l_pdState = m_pcSolver->State();
    p_adMarking.assign(l_pdState, l_pdState + m_pcSystem->Size());
    // Sized beforehand, because Flows writes through a bare pointer. The rates are computed from
    // the state at this point and are not averages since the last one.
    p_adRates.assign(m_pcSystem->FlowCount(), 0.0);
    m_pcSystem->Flows(p_dTime, l_pdState, p_adRates.data());
    return true;
  }

  // Takes the value as given, with no rounding to whole tokens as in MeanStepper.
  bool SetPlace(size_t p_nPlace, double p_dValue, wxString& p_sProblem) override {
    if (p_nPlace >= m_pcSystem->Size()) {
      p_sProblem = wxString::Format(wxT("there is no place at position %zu"), p_nPlace);
      return false;
    }
    std::vector<double> l_adState(m_pcSolver->State(), m_pcSolver->State() + m_pcSystem->Size());
    l_adState[p_nPlace] = p_dValue;
    std::string l_sError;
    // The solver is started again at the same time from the changed state: steps it remembers from
    // before belong to a curve that the new value has left.
    if (m_pcSolver->Start(m_pcSolver->Time(), l_adState, l_sError)) return true;
    p_sProblem = wxString::FromUTF8(l_sError);
    return false;
  }

  bool SetParameters(const std::vector<double>& p_adValues, wxString& p_sProblem) override {
    // Put back when the new values can not be used, so that the raw model keeps matching the
    // equations and the solver, which Build leaves in place on failure.
    const std::vector<double> l_adKept = m_cRaw.m_adParameterValues;
    m_cRaw.m_adParameterValues = p_adValues;
    // A copy, as Build replaces the solver that owns the state. It fits the new equations because
    // the parameter values alone have changed, not the places.
    const std::vector<double> l_adState(m_pcSolver->State(), m_pcSolver->State() + m_pcSystem->Size());
    if (Build(m_pcSolver->Time(), &l_adState, p_sProblem)) return true;
    m_cRaw.m_adParameterValues = l_adKept;
    return false;
  }

 private:
  // New equations from the raw model and a solver on them, started at p_dTime from p_padState
  // (the initial marking when null). The old ones stay when that fails.
  bool Build(double p_dTime, const std::vector<double>* p_padState, wxString& p_sProblem) {
    auto l_pcSystem = std::make_unique<engine::OdeSystem>();
    engine::Diagnostics l_acLog;
    if (!l_pcSystem->Build(m_cRaw, {}, l_acLog)) {
      p_sProblem = Errors(l_acLog, wxT("the solver can not run it"));
      return false;
    }
    l_pcSystem->SetInterval(m_dStart, m_dEnd);
    std::unique_ptr<engine::OdeIntegrator> l_pcSolver;
    // The explicit method takes the client's step; the CVODE solvers below are not given it.
    if (m_cMethod.m_sSimulator == wxT("Euler")) {
      l_pcSolver = engine::MakeExplicitRK(*l_pcSystem, engine::ExplicitMethod::Euler, m_cMethod.m_dStep);
    } else {
      engine::CvodeSettings l_cSettings;
      // Everything but "BDF (stiff)" gets the Adams method here, without Newton iteration. 5 and
      // 12 are the highest orders CVODE has for BDF and for Adams.
      l_cSettings.m_bBdf = m_cMethod.m_sSimulator == wxT("BDF (stiff)");
      l_cSettings.m_bNewton = l_cSettings.m_bBdf;
      l_cSettings.m_nMaxOrder = l_cSettings.m_bBdf ? 5 : 12;
      l_pcSolver = engine::MakeCvode(*l_pcSystem, l_cSettings);
    }
    // Stands for the case that no solver was made: Start is then not called and would leave no
    // reason.
    std::string l_sError = "the solver can not be made";
    if (!l_pcSolver || !l_pcSolver->Start(p_dTime, p_padState ? *p_padState : l_pcSystem->Initial(), l_sError)) {
      p_sProblem = wxString::FromUTF8(l_sError);
      return false;
    }
    // The old solver goes while its equations still exist; the other way round it would for a
    // moment refer to destroyed ones. Moving the pointers does not move the objects, so the new
    // solver's reference stays valid.
    m_pcSolver = std::move(l_pcSolver);
    m_pcSystem = std::move(l_pcSystem);
    return true;
  }

  engine::RawModel m_cRaw;
  const double m_dStart, m_dEnd;
  const KR_SS_Method m_cMethod;
  // The solver refers to the equations: it goes first.
  std::unique_ptr<engine::OdeSystem> m_pcSystem;
  std::unique_ptr<engine::OdeIntegrator> m_pcSolver;
};

// The runs computed whole when the run begins, given point by point.
class WholeStepper : public KR_SS_Stepper {
 public:
  explicit WholeStepper(KR_SS_Trajectory p_cTrajectory) : m_cTrajectory(std::move(p_cTrajectory)) {}

  // The time is ignored: the n-th call gives the n-th row, so the caller must ask for the output
  // points in order and leave none out.
  bool Advance(double, std::vector<double>& p_adMarking, std::vector<double>& p_adRates,
               wxString& p_sProblem) override {
    // A run that failed as a whole has no rows, so its problems come out at the first call; after
    // a good run this is reached when more points are asked for than it has.
    if (m_nNext >= m_cTrajectory.m_aadMarkings.size()) {
      for (const wxString& l_s : m_cTrajectory.m_asProblems)
        p_sProblem += (p_sProblem.empty() ? wxT("") : wxT("; ")) + l_s;
      if (p_sProblem.empty()) p_sProblem = wxT("the run gave no more points");
      return false;
    }
    p_adMarking = m_cTrajectory.m_aadMarkings[m_nNext];
    // A row without rates gives an empty list, not zeros.
    p_adRates = m_nNext < m_cTrajectory.m_aadRates.size() ? m_cTrajectory.m_aadRates[m_nNext] : std::vector<double>();
    ++m_nNext;
    return true;
  }
  bool Steerable() const override { return false; }
  bool SetPlace(size_t, double, wxString& p_sProblem) override { return Refuse(p_sProblem); }
  bool SetParameters(const std::vector<double>&, wxString& p_sProblem) override { return Refuse(p_sProblem); }

 private:
  static bool Refuse(wxString& p_sProblem) {
    p_sProblem = wxT("this simulator computes its runs whole when they begin");
    return false;
  }
  KR_SS_Trajectory m_cTrajectory;
  size_t m_nNext = 0;
};

}  // namespace

// Gives null with the reason in p_sProblem when the run can not begin. Problems of a run computed
// whole are not reported here: the stepper is returned and its first Advance gives them.
std::unique_ptr<KR_SS_Stepper> KR_SS_MakeStepper(krsa::Model& p_cModel, double p_dStart, double p_dEnd,
                                                 double p_dStep, const KR_SS_Method& p_cMethod,
                                                 const std::atomic<bool>* p_pbStop, wxString& p_sProblem) {
  const size_t l_nRows = KR_SS_OutputPointCount(p_dStart, p_dEnd, p_dStep);
  const size_t l_nWidth = size_t(std::min<unsigned long long>(p_cModel.GetPlaceCount() + p_cModel.GetTransitionCount(),
                                                              KR_SS_MAX_RESULT_VALUES + 1));
  if (l_nRows == 0 || (l_nWidth > 0 && l_nRows > KR_SS_MAX_RESULT_VALUES / l_nWidth)) {
    p_sProblem = wxString::Format(wxT("%zu output points of %zu places and transitions are more than this server "
                                      "computes."),
                                  l_nRows, l_nWidth);
    return nullptr;
  }
  if (!KR_SS_IsSimulator(p_cMethod.m_sSimulator)) {
    p_sProblem = wxT("The simulator \"") + p_cMethod.m_sSimulator + wxT("\" is not offered by this server.");
    return nullptr;
  }
  const Family l_eFamily = FamilyOf(p_cMethod.m_sSimulator);
  // The last output point, not the end asked for: from 0 to 1 by 0.3 it is 0.9.
  const double l_dEnd = p_dStart + p_dStep * double(l_nRows - 1);
  // The mean value keeps the state of every run at once; more runs than that takes room for are
  // computed one after the other, whole, as the other simulators' runs are.
  const bool l_bRunsFit = l_nWidth == 0 || p_cMethod.m_nRuns <= KR_SS_MAX_RESULT_VALUES / l_nWidth;
  // Tau-leaping, the hybrid simulator and a mean value over too many runs take the other way. With
  // a limit of 1000 values and 10 places and transitions, up to 100 runs are advanced together.
  if ((p_cMethod.m_sSimulator == wxT("Mean value") && l_bRunsFit) || l_eFamily == Family::CONTINUOUS) {
    engine::RawModel l_cRaw;
    RawSink l_cSink(l_cRaw);
    wxString l_sReason;
    if (!Load(p_cModel, l_cSink, l_eFamily, l_sReason)) {
      p_sProblem = wxT("The model can not be simulated: ") + l_sReason + wxT(".");
      return nullptr;
    }
    wxString l_sWhy;
    std::unique_ptr<KR_SS_Stepper> l_pcStepper;
    if (l_eFamily == Family::CONTINUOUS) {
      auto l_pcContinuous = std::make_unique<ContinuousStepper>(l_cRaw, p_dStart, l_dEnd, p_cMethod);
      // The stepper is handed on after Begin has succeeded, so a caller does not get one without a
      // solver or states; otherwise l_pcStepper stays null and the reason is in l_sWhy.
      if (l_pcContinuous->Begin(l_sWhy)) l_pcStepper = std::move(l_pcContinuous);
    } else {
      auto l_pcMean = std::make_unique<MeanStepper>(l_cRaw, p_dStart, l_dEnd, p_cMethod.m_nRuns, p_pbStop);
      if (l_pcMean->Begin(l_sWhy)) l_pcStepper = std::move(l_pcMean);
    }
    if (!l_pcStepper)
      p_sProblem = wxT("The simulator \"") + p_cMethod.m_sSimulator + wxT("\" can not run the model: ") + l_sWhy;
    return l_pcStepper;
  }
  // The whole computation happens within this call, so it can take long; p_pbStop is the way to
  // cut it short. Steering is refused afterwards, since the rows are already fixed.
  KR_SS_Trajectory l_cTrajectory = KR_SS_Simulate(p_cModel, p_dStart, p_dEnd, p_dStep, p_cMethod, p_pbStop);
  return std::make_unique<WholeStepper>(std::move(l_cTrajectory));
}
