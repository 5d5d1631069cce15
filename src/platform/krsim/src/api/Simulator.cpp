/*
 * Collects a net, its options and its output times, and prepares them for the simulators built on
 * this class. The setters store raw data in the core and, with few exceptions, refuse to work
 * during a simulation. CompileModel turns the raw net into the compiled model and PrepareGrid
 * turns the output times into a grid; later changes to the net do not reach a model that is
 * already compiled. The log hook is shared by the whole process, and ReadCount and ReadReal turn
 * option text into checked numbers.
 */
#include "krsim/Simulator.h"

#include <cmath>
#include <cstdio>
#include <new>

#include "LogHook.h"
#include "SimulatorCore.h"

namespace krsim {

namespace {

void LogToStandardError(unsigned long p_nLevel, const wxString& p_sText) {
  const char* l_sLevel = p_nLevel == LOG_ERROR ? "error" : p_nLevel == LOG_WARNING ? "warning" : "message";
  std::fprintf(stderr, "krsim %s: %s\n", l_sLevel, static_cast<const char*>(p_sText.utf8_str()));
}

// Atomic because run threads log through it while another thread may install a different hook.
std::atomic<LogFunction> g_fLog{&LogToStandardError};

std::string Utf8(const wxString& p_s) { return std::string(p_s.utf8_str()); }

std::vector<std::string> Utf8(const std::vector<wxString>& p_as) {
  std::vector<std::string> l_as;
  l_as.reserve(p_as.size());
  for (const wxString& l_s : p_as) l_as.push_back(Utf8(l_s));
  return l_as;
}

// Result matrices larger than this many values are refused rather than allocated.
constexpr double kMaxResultValues = 5e7;
constexpr unsigned long kMaxIntervals = 100000000UL;

}  // namespace

Simulator::Simulator() : m_pcCore(std::make_unique<Core>()) {}
// Defaulted here and not in the header, because deleting the Core needs its full definition from
// SimulatorCore.h.
Simulator::~Simulator() = default;

ResultMatrix Simulator::GetResultMatrix() const { return m_pcCore->m_cResults.Sums(); }
ResultMatrix Simulator::GetRateResultMatrix() const { return m_pcCore->m_cResults.RateSums(); }
ResultMatrix Simulator::GetAveragedResultMatrix() const { return m_pcCore->m_cResults.Averages(); }
ResultMatrix Simulator::GetAveragedRateResultMatrix() const { return m_pcCore->m_cResults.RateAverages(); }
std::vector<unsigned long> Simulator::GetRowRunCounts() const { return m_pcCore->m_cResults.RowRuns(); }
unsigned long Simulator::GetFinishedRunCount() const { return m_pcCore->m_cResults.FinishedRuns(); }

// A null function brings back the writer to standard error, so g_fLog never holds null and EmitLog
// can call it without a test.
void Simulator::SetLogFunction(LogFunction p_fLog) { g_fLog.store(p_fLog ? p_fLog : &LogToStandardError); }

// Runs on the calling thread and takes no lock, so an installed hook has to cope with calls from
// several threads at once. A thread that has just loaded the old hook may still call it after a
// new one is set.
void EmitLog(unsigned long p_nLevel, const wxString& p_sText) { g_fLog.load()(p_nLevel, p_sText); }

void Simulator::Log(unsigned long p_nLevel, const wxString& p_sText) { EmitLog(p_nLevel, p_sText); }

void Simulator::Log(const std::vector<engine::Diagnostic>& p_acLog) {
  for (const engine::Diagnostic& l_c : p_acLog)
    Log(static_cast<unsigned long>(l_c.m_nLevel), wxString::FromUTF8(l_c.m_sText.c_str()));
}

// True tells the caller to return without changing anything. For setters that return void, the
// logged warning is the sole sign that the call had no effect.
bool Simulator::RefuseWhileRunning(const char* p_sWhat) const {
  if (!IsSimulationRunning()) return false;
  Log(LOG_WARNING, wxString::Format(wxT("%s is refused while a simulation is running"), p_sWhat));
  return true;
}

void Simulator::SetParameterNames(const std::vector<wxString>& p_asNames) {
  if (RefuseWhileRunning("SetParameterNames")) return;
  m_pcCore->m_cRaw.m_asParameterNames = Utf8(p_asNames);
}
// In the pointer overloads null stands for an empty list, so it clears what was set before.
void Simulator::SetParameterNames(const std::vector<wxString>* p_pasNames) {
  SetParameterNames(p_pasNames ? *p_pasNames : std::vector<wxString>());
}
void Simulator::SetParameterNames(const wxArrayString& p_asNames) {
  SetParameterNames(std::vector<wxString>(p_asNames.begin(), p_asNames.end()));
}

void Simulator::SetParameterValues(const std::vector<double>& p_adValues) {
  if (RefuseWhileRunning("SetParameterValues")) return;
  m_pcCore->m_cRaw.m_adParameterValues = p_adValues;
}
void Simulator::SetParameterValues(const std::vector<double>* p_padValues) {
  SetParameterValues(p_padValues ? *p_padValues : std::vector<double>());
}

std::vector<wxString> Simulator::GetParameterNames() const {
  std::vector<wxString> l_asNames;
  for (const std::string& l_s : m_pcCore->m_cRaw.m_asParameterNames) l_asNames.push_back(wxString::FromUTF8(l_s.c_str()));
  return l_asNames;
}
std::vector<double> Simulator::GetParameterValues() const { return m_pcCore->m_cRaw.m_adParameterValues; }

// The flag records that a count was given at all, which keeps an explicit 0 apart from no count.
void Simulator::SetPlaceCount(unsigned long p_nCount) {
  if (RefuseWhileRunning("SetPlaceCount")) return;
  m_pcCore->m_cRaw.m_bPlaceCountSet = true;
  m_pcCore->m_cRaw.m_nPlaceCount = p_nCount;
}
void Simulator::SetPlaceCount(const unsigned long* p_pnCount) { SetPlaceCount(p_pnCount ? *p_pnCount : 0UL); }

// The names also set the place count and so replace an earlier SetPlaceCount. A later
// SetPlaceCount changes the count but leaves the names. The names are kept twice: as UTF-8 for the
// engine and as wxString in m_asPlaceNames.
void Simulator::SetPlaceNames(const std::vector<wxString>& p_asNames) {
  if (RefuseWhileRunning("SetPlaceNames")) return;
  m_pcCore->m_cRaw.m_asPlaceNames = Utf8(p_asNames);
  m_pcCore->m_cRaw.m_bPlaceCountSet = true;
  m_pcCore->m_cRaw.m_nPlaceCount = p_asNames.size();
  m_asPlaceNames = p_asNames;
}
void Simulator::SetPlaceNames(const std::vector<wxString>* p_pasNames) {
  SetPlaceNames(p_pasNames ? *p_pasNames : std::vector<wxString>());
}
void Simulator::SetPlaceNames(const wxArrayString& p_asNames) {
  SetPlaceNames(std::vector<wxString>(p_asNames.begin(), p_asNames.end()));
}

// Markings are stored as double, which holds whole numbers exactly up to 2^53. The running check
// is made in the double overload, where all four versions end.
void Simulator::SetInitialMarking(const std::vector<long>& p_anMarking) {
  SetInitialMarking(std::vector<double>(p_anMarking.begin(), p_anMarking.end()));
}
void Simulator::SetInitialMarking(const std::vector<long>* p_panMarking) {
  SetInitialMarking(p_panMarking ? *p_panMarking : std::vector<long>());
}
void Simulator::SetInitialMarking(const std::vector<double>& p_adMarking) {
  if (RefuseWhileRunning("SetInitialMarking")) return;
  m_pcCore->m_cRaw.m_adInitialMarking = p_adMarking;
}
void Simulator::SetInitialMarking(const std::vector<double>* p_padMarking) {
  SetInitialMarking(p_padMarking ? *p_padMarking : std::vector<double>());
}

void Simulator::SetFixedPlaces(const std::vector<bool>& p_abFixed) {
  if (RefuseWhileRunning("SetFixedPlaces")) return;
  m_abFixedPlaces = p_abFixed;
}

// This version stores nothing and just logs that the types are ignored.
void Simulator::SetPlaceTypes(const std::vector<bool>&) {
  Log(LOG_WARNING, wxT("place types only matter to hybrid simulators; they are ignored"));
}

void Simulator::ClearTransitions() {
  if (RefuseWhileRunning("ClearTransitions")) return;
  // Every arc names a transition, so the arcs go with the transitions.
  m_pcCore->m_cRaw.m_acTransitions.clear();
  // The reversible flags go by transition position, so they are dropped too. A count given through
  // SetTransitionCount stays as it was.
  m_pcCore->m_cRaw.m_abReversible.clear();
  m_pcCore->m_cRaw.m_acPreArcs.clear();
  m_pcCore->m_cRaw.m_acPostArcs.clear();
  m_asTransitionNames.clear();
}

void Simulator::SetReversibleTransitions(const std::vector<bool>& p_abReversible) {
  if (RefuseWhileRunning("SetReversibleTransitions")) return;
  m_pcCore->m_cRaw.m_abReversible = p_abReversible;
}

// Records the announced count and adds no transitions; GetTransitionCount reports those really
// added with AddTransition.
void Simulator::SetTransitionCount(unsigned long p_nCount) {
  if (RefuseWhileRunning("SetTransitionCount")) return;
  m_pcCore->m_cRaw.m_bTransitionCountSet = true;
  m_pcCore->m_cRaw.m_nTransitionCount = p_nCount;
  // Reserving is a mere speed-up, so a count of ten million or more is stored without asking for
  // the memory up front.
  if (p_nCount < 10000000UL) m_pcCore->m_cRaw.m_acTransitions.reserve(p_nCount);
}
void Simulator::SetTransitionCount(const unsigned long* p_pnCount) { SetTransitionCount(p_pnCount ? *p_pnCount : 0UL); }

void Simulator::AddTransition(const wxString& p_sName, const wxString& p_sFunction, const int& p_nKind) {
  if (RefuseWhileRunning("AddTransition")) return;
  m_pcCore->m_cRaw.m_acTransitions.push_back(engine::RawTransition{Utf8(p_sName), Utf8(p_sFunction), p_nKind});
  // Grows in step with m_acTransitions, so a position means the same transition in both lists.
  m_asTransitionNames.push_back(p_sName);
}

void Simulator::ClearPreArcs() {
  if (RefuseWhileRunning("ClearPreArcs")) return;
  m_pcCore->m_cRaw.m_acPreArcs.clear();
}

void Simulator::ClearPostArcs() {
  if (RefuseWhileRunning("ClearPostArcs")) return;
  m_pcCore->m_cRaw.m_acPostArcs.clear();
}

// All eight public arc methods end here, so the running check and the choice between input and
// output list sit in one place.
void Simulator::AddArc(bool p_bPre, engine::RawArc p_cArc) {
  if (RefuseWhileRunning(p_bPre ? "adding an input arc" : "adding an output arc")) return;
  (p_bPre ? m_pcCore->m_cRaw.m_acPreArcs : m_pcCore->m_cRaw.m_acPostArcs).push_back(std::move(p_cArc));
}

namespace {
// The names are stored as given; nothing here checks that such a transition or place exists.
engine::RawArc NamedArc(const wxString& p_sT, const wxString& p_sP, int p_nType) {
  engine::RawArc l_c;
  l_c.m_sTransition = Utf8(p_sT);
  l_c.m_sPlace = Utf8(p_sP);
  l_c.m_nType = p_nType;
  return l_c;
}
// The flag tells the model builder to use the two numbers and not the names, which stay empty.
engine::RawArc PositionArc(unsigned long p_nT, unsigned long p_nP, int p_nType) {
  engine::RawArc l_c;
  l_c.m_bByPosition = true;
  l_c.m_nTransition = static_cast<long long>(p_nT);
  l_c.m_nPlace = static_cast<long long>(p_nP);
  l_c.m_nType = p_nType;
  return l_c;
}
engine::RawArc WithWeight(engine::RawArc p_c, double p_dWeight) {
  p_c.m_dWeight = p_dWeight;
  return p_c;
}
// Passing text is what marks the weight as a function; the overload for numbers leaves m_bConstant
// untouched.
engine::RawArc WithWeight(engine::RawArc p_c, const wxString& p_sWeight) {
  p_c.m_bConstant = false;
  p_c.m_sWeight = Utf8(p_sWeight);
  return p_c;
}
}  // namespace

void Simulator::AddPreArcConstant(const wxString& p_sTransition, const wxString& p_sPlace, const ArcTypes& p_eType,
                                  const double& p_dWeight) {
  AddArc(true, WithWeight(NamedArc(p_sTransition, p_sPlace, p_eType), p_dWeight));
}
void Simulator::AddPreArcConstant(unsigned long p_nTransition, unsigned long p_nPlace, int p_nType, double p_dWeight) {
  AddArc(true, WithWeight(PositionArc(p_nTransition, p_nPlace, p_nType), p_dWeight));
}
void Simulator::AddPreArcFunction(const wxString& p_sTransition, const wxString& p_sPlace, const ArcTypes& p_eType,
                                  const wxString& p_sWeight) {
  AddArc(true, WithWeight(NamedArc(p_sTransition, p_sPlace, p_eType), p_sWeight));
}
void Simulator::AddPreArcFunction(unsigned long p_nTransition, unsigned long p_nPlace, int p_nType,
                                  const wxString& p_sWeight) {
  AddArc(true, WithWeight(PositionArc(p_nTransition, p_nPlace, p_nType), p_sWeight));
}
// The output arc methods take no type from the caller and store 0.
void Simulator::AddPostArcConstant(const wxString& p_sTransition, const wxString& p_sPlace, const double& p_dWeight) {
  AddArc(false, WithWeight(NamedArc(p_sTransition, p_sPlace, 0), p_dWeight));
}
void Simulator::AddPostArcConstant(unsigned long p_nTransition, unsigned long p_nPlace, double p_dWeight) {
  AddArc(false, WithWeight(PositionArc(p_nTransition, p_nPlace, 0), p_dWeight));
}
void Simulator::AddPostArcFunction(const wxString& p_sTransition, const wxString& p_sPlace, const wxString& p_sWeight) {
  AddArc(false, WithWeight(NamedArc(p_sTransition, p_sPlace, 0), p_sWeight));
}
void Simulator::AddPostArcFunction(unsigned long p_nTransition, unsigned long p_nPlace, const wxString& p_sWeight) {
  AddArc(false, WithWeight(PositionArc(p_nTransition, p_nPlace, 0), p_sWeight));
}

// Stores a table under its name and replaces an earlier table of that name. If the lists differ in
// length, the rows stop at the shorter one: three inputs with two values give two rows and a
// warning.
void Simulator::AddLookupTable(const wxString& p_sName, const std::vector<double>& p_adX,
                               const std::vector<double>& p_adY, double p_dDefault) {
  if (RefuseWhileRunning("AddLookupTable")) return;
  if (p_adX.size() != p_adY.size())
    Log(LOG_WARNING, wxString::Format(wxT("the look-up table %s has %zu inputs but %zu values; the extra ones are ignored"),
                                      p_sName, p_adX.size(), p_adY.size()));
  engine::LookupTable l_cTable;
  l_cTable.m_dDefault = p_dDefault;
  for (std::size_t l_n = 0; l_n < p_adX.size() && l_n < p_adY.size(); ++l_n) {
    char l_acKey[64];
    // The key is the input as text with six decimals: 2 becomes "2.000000". Inputs that agree
    // after rounding share one row, as 0.1234567 and 0.1234568 do with "0.123457".
    std::snprintf(l_acKey, sizeof l_acKey, "%f", p_adX[l_n]);
    l_cTable.m_mRows[l_acKey] = p_adY[l_n];  // a later row with the same key wins
  }
  m_pcCore->m_cRaw.m_mLookups[Utf8(p_sName)] = std::move(l_cTable);
}

void Simulator::ClearLookupTables() {
  if (RefuseWhileRunning("ClearLookupTables")) return;
  m_pcCore->m_cRaw.m_mLookups.clear();
}

// Sizes the results for a number of intervals, or refuses and leaves everything as it was. The
// size counts places plus transitions known at this moment: 1000 intervals with 40 places and 60
// transitions need 1001 * 100 = 100100 values. PrepareGrid tests again with its own count and
// overwrites m_nOutputIntervalCount, so the output step decides in the end.
bool Simulator::SetOutputIntervalCount(unsigned long p_nCount) {
  if (RefuseWhileRunning("SetOutputIntervalCount")) return false;
  const double l_dValues = (static_cast<double>(p_nCount) + 1.0) *
                           static_cast<double>(std::max<std::size_t>(1, m_pcCore->m_cRaw.PlaceCount() + m_pcCore->m_cRaw.m_acTransitions.size()));
  if (p_nCount > kMaxIntervals || l_dValues > kMaxResultValues) {
    Log(LOG_ERROR, wxString::Format(wxT("%lu output intervals are more than the results can hold"), p_nCount));
    return false;
  }
  m_nOutputIntervalCount = p_nCount;
  // One row more than intervals, because the start and the end both get a row.
  m_pcCore->m_cResults.Resize(p_nCount + 1);
  return true;
}

// This class has no runs to measure; StochasticSimulator works out a percentage.
double Simulator::GetSimulationProgress() const { return 0; }

unsigned long Simulator::GetGeneratedResultPointsCount() const {
  return static_cast<unsigned long>(m_pcCore->m_cResults.RowsWritten());
}

unsigned long Simulator::GetPlaceCount() const { return static_cast<unsigned long>(m_pcCore->m_cRaw.PlaceCount()); }
unsigned long Simulator::GetTransitionCount() const { return static_cast<unsigned long>(m_pcCore->m_cRaw.m_acTransitions.size()); }

bool Simulator::SetResultMatrix(const ResultMatrix& p_aadResults) {
  if (RefuseWhileRunning("SetResultMatrix")) return false;
  m_pcCore->m_cResults.ReplacePlaces(p_aadResults);
  return true;
}

bool Simulator::SetRateResultMatrix(const ResultMatrix& p_aadResults) {
  if (RefuseWhileRunning("SetRateResultMatrix")) return false;
  m_pcCore->m_cResults.ReplaceRates(p_aadResults);
  return true;
}

// Copies the option values that both simulators know by name, and the output times. Options
// missing in the previous simulator keep their own values; the net, the compiled model and the
// results are not taken over.
void Simulator::TakeOverSettings(Simulator* p_pcPrevious) {
  if (!p_pcPrevious || p_pcPrevious == this) return;
  for (Option* l_pcMine : m_cOptions.GetOptions())
    if (Option* l_pcTheirs = p_pcPrevious->GetSimulatorOptions()->GetOption(l_pcMine->GetName()))
      l_pcMine->SetValue(l_pcTheirs->GetValue());
  m_dOutputStart = p_pcPrevious->m_dOutputStart;
  m_dOutputEnd = p_pcPrevious->m_dOutputEnd;
  m_dOutputStep = p_pcPrevious->m_dOutputStep;
}

// Builds into a fresh object and puts it into the core on success, so a half-built model is never
// seen there. An engine that shares the old model keeps it alive past the swap.
bool Simulator::CompileModel(const engine::BuildOptions& p_cOptions) {
  auto l_pcModel = std::make_shared<engine::CompiledModel>();
  engine::Diagnostics l_acLog;
  bool l_bOk = false;
  try {
    l_bOk = engine::BuildModel(m_pcCore->m_cRaw, m_abFixedPlaces, p_cOptions, *l_pcModel, l_acLog);
  } catch (const std::bad_alloc&) {
    // Running out of memory becomes an ordinary error entry; l_bOk is still false, so the failure
    // path below is taken.
    l_acLog.push_back({LOG_ERROR, "the net needs more memory than there is"});
  }
  // Logged before the result is tested, because a successful build may leave messages as well.
  Log(l_acLog);
  if (!l_bOk) {
    // The former model goes too; otherwise runs could start on a net that no longer matches the
    // raw data.
    m_pcCore->m_pcModel.reset();
    return false;
  }
  m_pcCore->m_pcModel = std::move(l_pcModel);
  return true;
}

// Checks the output times and turns them into a grid. It needs the complete net, since the size
// limit counts places and transitions. The core's grid is written after all checks have passed, so
// a refused call leaves the old grid in place.
bool Simulator::PrepareGrid() {
  const double l_dStart = m_dOutputStart;
  const double l_dEnd = m_dOutputEnd;
  const double l_dStep = m_dOutputStep;
  if (!std::isfinite(l_dStart) || !std::isfinite(l_dEnd) || l_dStart < 0 || !(l_dEnd > l_dStart)) {
    Log(LOG_ERROR, wxString::Format(wxT("the output interval [%g, %g] is not usable: it needs 0 <= start < end"), l_dStart,
                                    l_dEnd));
    return false;
  }
  if (!std::isfinite(l_dStep) || !(l_dStep > 0)) {
    Log(LOG_ERROR, wxString::Format(wxT("the output step %g is not usable: it needs to be above 0"), l_dStep));
    return false;
  }
  // Rounded and not cut, because divisions of decimals can fall just short: 0.3 / 0.1 gives
  // 2.9999999999999996, which has to count as 3 intervals.
  const double l_dCount = std::round((l_dEnd - l_dStart) / l_dStep);
  const double l_dColumns = static_cast<double>(std::max<std::size_t>(1, m_pcCore->m_cRaw.PlaceCount() + m_pcCore->m_cRaw.m_acTransitions.size()));
  // Tested while the count is still a double, so the cast to size_t below cannot overflow.
  if (l_dCount > static_cast<double>(kMaxIntervals) || (l_dCount + 1) * l_dColumns > kMaxResultValues) {
    Log(LOG_ERROR, wxString::Format(wxT("the output step %g gives more output points than the results can hold"), l_dStep));
    return false;
  }
  m_pcCore->m_cGrid.m_dStart = l_dStart;
  m_pcCore->m_cGrid.m_dEnd = l_dEnd;
  // A step more than twice as long as the span rounds to 0 intervals and becomes one interval over
  // the whole span: 0 to 10 with step 25 gives round(0.4) = 0, hence 1 interval of width 10. With
  // step 3 the result is round(3.33) = 3 intervals and the step stays 3.
  m_pcCore->m_cGrid.m_nIntervals = l_dCount < 1 ? 1 : static_cast<std::size_t>(l_dCount);
  m_pcCore->m_cGrid.m_dStep = l_dCount < 1 ? l_dEnd - l_dStart : l_dStep;
  m_nOutputIntervalCount = static_cast<unsigned long>(m_pcCore->m_cGrid.m_nIntervals);
  return true;
}

// Returns the option as a whole number within the given bounds. A missing option gives the default
// silently; unreadable or out-of-range text gives it with a warning. The default itself is not
// checked against the bounds.
long Simulator::ReadCount(const wxString& p_sName, long p_nDefault, long p_nMin, long p_nMax) const {
  const Option* l_pc = m_cOptions.GetOption(p_sName);
  if (!l_pc) return p_nDefault;
  long l_n = 0;
  double l_d = 0;
  const wxString l_s = l_pc->GetValue().Strip(wxString::both);
  // Text such as "1e6" or "5.0" fails as a long but passes as a double without fraction, while
  // "2.5" fails both ways. The comma expression stores the converted value in l_n; the 9e18 limit
  // comes first and keeps the cast within a 64-bit long.
  const bool l_bNumber = l_s.ToCLong(&l_n) || (l_s.ToCDouble(&l_d) && l_d == std::floor(l_d) &&
                                                 std::fabs(l_d) < 9e18 && (l_n = static_cast<long>(l_d), true));
  if (l_bNumber && l_n >= p_nMin && l_n <= p_nMax) return l_n;
  Log(LOG_WARNING, wxString::Format(wxT("the option %s has the value \"%s\", not a whole number from %ld to %ld; %ld is used"),
                                    p_sName, l_pc->GetValue(), p_nMin, p_nMax, p_nDefault));
  return p_nDefault;
}

double Simulator::ReadReal(const wxString& p_sName, double p_dDefault, double p_dMin, double p_dMax) const {
  const Option* l_pc = m_cOptions.GetOption(p_sName);
  if (!l_pc) return p_dDefault;
  double l_d = 0;
  // NaN fails both comparisons, so it ends with the default like other unusable text.
  if (l_pc->GetValue().Strip(wxString::both).ToCDouble(&l_d) && l_d >= p_dMin && l_d <= p_dMax) return l_d;
  Log(LOG_WARNING, wxString::Format(wxT("the option %s has the value \"%s\", not a number from %g to %g; %g is used"),
                                    p_sName, l_pc->GetValue(), p_dMin, p_dMax, p_dDefault));
  return p_dDefault;
}

}  // namespace krsim
