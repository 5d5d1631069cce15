// The server's own simple simulation: deterministic mass-action flow, integrated with Euler steps.
#pragma once
#include <wx/string.h>

#include <vector>

namespace krsa {
class Model;
}

// Marking and transition rates at the output time points, and what could not be evaluated.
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

// Rate constant of a rate-function text: a number, a parameter name, or MassAction( of either ).
// False for any other text.
bool KR_SS_RateConstant(const wxString& p_sFunction, const std::vector<wxString>& p_asParameterNames,
                        const std::vector<double>& p_adParameterValues, double& p_dConstant);

// Integrates the model from its current marking and parameter values. A transition fires at the
// rate constant times the marking of each standard, read and modifier pre-place; an inhibitor
// arc stops it while its place holds at least the weight, an equal arc unless the place holds
// exactly the weight. Each firing moves the arc weights from the standard pre-places to the
// post-places; markings never go below 0. A model too large for KR_SS_MAX_RESULT_VALUES gives no
// trajectory, only a problem; the number of Euler steps shrinks with the size of the model, so
// that one computation stays short.
KR_SS_Trajectory KR_SS_Simulate(krsa::Model& p_cModel, double p_dStart, double p_dEnd, double p_dStep,
                                double p_dEulerStep);
