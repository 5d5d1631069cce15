#include "KR_SS_Simulation.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <krsa/ds/Model.h>
#include <krsim/krsim.h>

size_t KR_SS_OutputPointCount(double p_dStart, double p_dEnd, double p_dStep) {
  if (!(p_dStep > 0.0) || !(p_dEnd >= p_dStart) || !std::isfinite(p_dStart) || !std::isfinite(p_dEnd)) return 0;
  const double l_dIntervals = std::floor((p_dEnd - p_dStart) / p_dStep + 1e-9);
  if (!(l_dIntervals < double(KR_SS_MAX_OUTPUT_POINTS))) return 0;
  return size_t(l_dIntervals) + 1;
}

namespace {

enum class Family { STOCHASTIC, CONTINUOUS, HYBRID };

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
  if (l_pcSimulator && p_dStep > 0.0)
    if (krsim::Option* l_pcStep = l_pcSimulator->GetSimulatorOptions()->GetOption(wxT("StepSize")))
      l_pcStep->SetValue(wxString::FromCDouble(p_dStep));
  return l_pcSimulator;
}

// What the library reports while the current thread loads or runs a model; connections run on
// threads of their own, so each gathers its own reports.
thread_local std::vector<wxString>* t_pasReports = nullptr;

void Gather(unsigned long p_nLevel, const wxString& p_sText) {
  if (t_pasReports != nullptr && p_nLevel == krsim::LOG_ERROR && t_pasReports->size() < 20)
    t_pasReports->push_back(p_sText);
}

// Gathers the library's errors for the time it lives.
class Reports {
 public:
  Reports() {
    krsim::Simulator::SetLogFunction(&Gather);
    t_pasReports = &m_asTexts;
  }
  ~Reports() { t_pasReports = nullptr; }
  Reports(const Reports&) = delete;
  Reports& operator=(const Reports&) = delete;
  wxString Joined() const {
    wxString l_sText;
    for (const wxString& l_s : m_asTexts) l_sText += (l_sText.empty() ? wxT("") : wxT("; ")) + l_s;
    return l_sText;
  }
  const std::vector<wxString>& Texts() const { return m_asTexts; }

 private:
  std::vector<wxString> m_asTexts;
};

// Loads the model's current values into p_cSimulator; false with the reason when its lists do
// not fit together.
bool Load(krsa::Model& p_cModel, krsim::Simulator& p_cSimulator, Family p_eFamily, wxString& p_sReason) {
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
    for (size_t p = 0; p < l_abContinuous.size() && p < l_anPlaceTypes.size(); ++p)
      l_abContinuous[p] = l_anPlaceTypes[p] == krsa::PLACE_CONTINUOUS;
    p_cSimulator.SetPlaceTypes(l_abContinuous);
  }
  p_cSimulator.ClearTransitions();
  const bool l_bContinuousNet = p_cModel.GetNetType() == 2;
  for (size_t t = 0; t < l_asTransitions.size(); ++t) {
    int l_nKind = t < l_anTransitionTypes.size() ? l_anTransitionTypes[t] : 0;
    if (l_nKind == 0) l_nKind = l_bContinuousNet ? krsim::CONTINUOUS_TRANSITION : krsim::STOCHASTIC_TRANSITION;
    // A continuous solver reads every stochastic transition as a flow at its rate.
    if (p_eFamily == Family::CONTINUOUS && l_nKind == krsim::STOCHASTIC_TRANSITION)
      l_nKind = krsim::CONTINUOUS_TRANSITION;
    p_cSimulator.AddTransition(l_asTransitions[t], l_asFunctions[t], l_nKind);
  }
  p_cSimulator.ClearPreArcs();
  p_cSimulator.ClearPostArcs();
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

Family FamilyOf(const wxString& p_sSimulator) {
  for (const Offered& l_cOffered : g_aOffered)
    if (p_sSimulator == l_cOffered.m_sName) return l_cOffered.m_eFamily;
  return Family::HYBRID;
}

}  // namespace

bool KR_SS_IsSimulator(const wxString& p_sSimulator) {
  for (const Offered& l_cOffered : g_aOffered)
    if (p_sSimulator == l_cOffered.m_sName) return true;
  return false;
}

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
  Reports l_cReports;
  if (!Load(p_cModel, *l_pcSimulator, FamilyOf(l_sSimulator), p_sReason)) return false;
  l_pcSimulator->m_dOutputStart = 0.0;
  l_pcSimulator->m_dOutputEnd = 1.0;
  l_pcSimulator->m_dOutputStep = 1.0;
  if (l_pcSimulator->Initialise(true)) return true;
  p_sReason = wxT("the simulator can not run it: ") +
              (l_cReports.Texts().empty() ? wxString(wxT("no reason was given")) : l_cReports.Joined());
  return false;
}

KR_SS_Trajectory KR_SS_Simulate(krsa::Model& p_cModel, double p_dStart, double p_dEnd, double p_dStep,
                                const KR_SS_Method& p_cMethod) {
  KR_SS_Trajectory l_cResult;
  const size_t l_nRows = KR_SS_OutputPointCount(p_dStart, p_dEnd, p_dStep);
  if (l_nRows == 0) return l_cResult;
  const size_t l_nWidth = size_t(std::min<unsigned long long>(p_cModel.GetPlaceCount() + p_cModel.GetTransitionCount(),
                                                              KR_SS_MAX_RESULT_VALUES + 1));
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
  l_pcSimulator->m_dOutputEnd = p_dStart + p_dStep * double(l_nRows - 1);
  l_pcSimulator->m_dOutputStep = p_dStep;
  if (l_nRows == 1) l_pcSimulator->m_dOutputEnd = p_dStart + p_dStep;
  if (krsim::Option* l_pcRuns = l_pcSimulator->GetSimulatorOptions()->GetOption(wxT("RunCount")))
    l_pcRuns->SetValue(wxString::Format(wxT("%lu"), std::max(1ul, p_cMethod.m_nRuns)));
  if (!l_pcSimulator->Initialise(true)) {
    l_cResult.m_asProblems.push_back(wxT("The simulator \"") + p_cMethod.m_sSimulator + wxT("\" can not run the model: ") +
                                     l_cReports.Joined());
    return l_cResult;
  }
  krsim::ResultMatrix l_aadPlaces, l_aadRates;
  if (auto* l_pcContinuous = dynamic_cast<krsim::ContinuousSimulator*>(l_pcSimulator.get())) {
    double l_dTime = p_dStart;
    while (l_pcContinuous->IsSimulationRunning() && l_pcContinuous->m_dOutputEnd >= l_dTime)
      l_dTime = l_pcContinuous->RunNextStep();
    l_aadPlaces = l_pcContinuous->GetResultMatrix();
    l_aadRates = l_pcContinuous->GetRateResultMatrix();
  } else if (auto* l_pcStochastic = dynamic_cast<krsim::StochasticSimulator*>(l_pcSimulator.get())) {
    l_pcStochastic->SetSimulationRunning(true);
    // A run that fails fails the same way again: the first failure ends the runs.
    for (unsigned long r = 0; r < std::max(1ul, p_cMethod.m_nRuns) && l_pcStochastic->IsSimulationRunning() &&
                              l_cReports.Texts().empty();
         ++r)
      l_pcStochastic->SimulateSingleRun();
    l_pcStochastic->AbortSimulation();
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
  if (!l_cReports.Texts().empty() || l_aadPlaces.empty())
    l_cResult.m_asProblems.push_back(wxT("The run of \"") + p_cMethod.m_sSimulator + wxT("\" failed: ") +
                                     (l_cReports.Texts().empty() ? wxString(wxT("no result")) : l_cReports.Joined()));
  l_aadPlaces.resize(std::min(l_aadPlaces.size(), l_nRows));
  l_aadRates.resize(std::min(l_aadRates.size(), l_aadPlaces.size()));
  l_cResult.m_aadMarkings.swap(l_aadPlaces);
  l_cResult.m_aadRates.swap(l_aadRates);
  return l_cResult;
}
