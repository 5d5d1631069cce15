#include "KR_SS_Simulation.h"

#include <algorithm>
#include <cmath>

#include <krsa/ds/Model.h>

size_t KR_SS_OutputPointCount(double p_dStart, double p_dEnd, double p_dStep) {
  if (!(p_dStep > 0.0) || !(p_dEnd >= p_dStart) || !std::isfinite(p_dStart) || !std::isfinite(p_dEnd)) return 0;
  const double l_dIntervals = std::floor((p_dEnd - p_dStart) / p_dStep + 1e-9);
  if (!(l_dIntervals < double(KR_SS_MAX_OUTPUT_POINTS))) return 0;
  return size_t(l_dIntervals) + 1;
}

bool KR_SS_RateConstant(const wxString& p_sFunction, const std::vector<wxString>& p_asParameterNames,
                        const std::vector<double>& p_adParameterValues, double& p_dConstant) {
  wxString l_sText = p_sFunction;
  l_sText.Trim(true).Trim(false);
  wxString l_sInner;
  if (l_sText.StartsWith(wxT("MassAction("), &l_sInner) && l_sInner.EndsWith(wxT(")"))) {
    l_sText = l_sInner.Left(l_sInner.length() - 1);
    l_sText.Trim(true).Trim(false);
  }
  if (l_sText.ToCDouble(&p_dConstant)) return true;
  for (size_t i = 0; i < p_asParameterNames.size() && i < p_adParameterValues.size(); ++i) {
    if (p_asParameterNames[i] == l_sText) {
      p_dConstant = p_adParameterValues[i];
      return true;
    }
  }
  return false;
}

namespace {

// Rates of all transitions at marking p_adMarking.
void Rates(const std::vector<krsa::Transitions>& p_acArcs, const std::vector<double>& p_adConstants,
           const std::vector<double>& p_adMarking, std::vector<double>& p_adRates) {
  for (size_t t = 0; t < p_adRates.size(); ++t) {
    double l_dRate = p_adConstants[t];
    if (t < p_acArcs.size()) {
      const krsa::Transitions& l_cArcs = p_acArcs[t];
      for (size_t a = 0; a < l_cArcs.m_anPrePlaces.size() && a < l_cArcs.m_acPreConnections.size(); ++a) {
        const unsigned long l_nPlace = l_cArcs.m_anPrePlaces[a];
        if (l_nPlace >= p_adMarking.size()) continue;
        const double l_dMarking = p_adMarking[l_nPlace];
        const double l_dWeight = l_cArcs.m_acPreConnections[a].m_nWeight;
        switch (l_cArcs.m_acPreConnections[a].m_nConnectionType) {
          case krsa::CONNECTION_INHIBITOR:
            if (l_dMarking >= l_dWeight) l_dRate = 0.0;
            break;
          case krsa::CONNECTION_EQUAL:
            if (l_dMarking != l_dWeight) l_dRate = 0.0;
            break;
          case krsa::CONNECTION_RESET:
          case krsa::CONNECTION_UNKNOWN:
            break;
          default:
            l_dRate *= l_dMarking;
        }
      }
    }
    p_adRates[t] = l_dRate;
  }
}

}  // namespace

KR_SS_Trajectory KR_SS_Simulate(krsa::Model& p_cModel, double p_dStart, double p_dEnd, double p_dStep,
                                double p_dEulerStep) {
  KR_SS_Trajectory l_cResult;
  const size_t l_nRows = KR_SS_OutputPointCount(p_dStart, p_dEnd, p_dStep);
  if (l_nRows == 0) return l_cResult;

  std::vector<double> l_adMarking = p_cModel.GetCurrentMarking();
  const std::vector<krsa::Transitions>& l_acArcs = *p_cModel.GetTransitions();
  std::vector<wxString> l_asFunctions;
  if (std::vector<wxString>* l_pas = p_cModel.GetAttributeValueVectorString(wxT("TRANSITION_FUNCTIONS")))
    l_asFunctions = *l_pas;
  // The count comes from the client; the lists show how many transitions really arrived.
  const size_t l_nTransitions = size_t(std::min<unsigned long long>(
      p_cModel.GetTransitionCount(), std::max(l_asFunctions.size(), l_acArcs.size())));
  size_t l_nArcs = 0;
  for (const krsa::Transitions& l_cArcs : l_acArcs) l_nArcs += l_cArcs.m_anPrePlaces.size() + l_cArcs.m_anPostPlaces.size();
  const size_t l_nWidth = l_adMarking.size() + l_nTransitions;
  if (l_nWidth > 0 && l_nRows > KR_SS_MAX_RESULT_VALUES / l_nWidth) {
    l_cResult.m_asProblems.push_back(wxString::Format(
        wxT("%zu output points of %zu places and transitions are more than this server computes."), l_nRows,
        l_nWidth));
    return l_cResult;
  }
  std::vector<wxString> l_asParameters;
  if (std::vector<wxString>* l_pas = p_cModel.GetParameterNames()) l_asParameters = *l_pas;
  const std::vector<double> l_adParameters = p_cModel.GetCurrentParameterValues();

  std::vector<double> l_adConstants(l_nTransitions, 0.0);
  for (size_t t = 0; t < l_nTransitions; ++t) {
    const wxString l_sFunction = t < l_asFunctions.size() ? l_asFunctions[t] : wxString(wxT("0"));
    if (!KR_SS_RateConstant(l_sFunction, l_asParameters, l_adParameters, l_adConstants[t]))
      l_cResult.m_asProblems.push_back(wxT("The rate function \"") + l_sFunction + wxT("\" of transition ") +
                                       wxString::Format(wxT("%zu"), t) +
                                       wxT(" is not understood by this server; its rate is taken as 0."));
  }

  // Euler steps per output interval, bounded so that one computation stays small.
  const double l_dEuler = p_dEulerStep > 0.0 ? p_dEulerStep : 0.01;
  const double l_dWanted = std::ceil(p_dStep / l_dEuler);
  const size_t l_nAffordable = 200000000 / (l_nRows * (l_nWidth + l_nArcs + 1));
  size_t l_nSubSteps = l_dWanted < double(l_nAffordable) ? size_t(l_dWanted) : l_nAffordable;
  l_nSubSteps = std::max<size_t>(1, l_nSubSteps);
  const double l_dH = p_dStep / double(l_nSubSteps);

  std::vector<double> l_adRates(l_nTransitions, 0.0);
  std::vector<double> l_adChange(l_adMarking.size(), 0.0);
  for (size_t l_nRow = 0; l_nRow < l_nRows; ++l_nRow) {
    Rates(l_acArcs, l_adConstants, l_adMarking, l_adRates);
    l_cResult.m_aadMarkings.push_back(l_adMarking);
    l_cResult.m_aadRates.push_back(l_adRates);
    if (l_nRow + 1 == l_nRows) break;
    for (size_t s = 0; s < l_nSubSteps; ++s) {
      Rates(l_acArcs, l_adConstants, l_adMarking, l_adRates);
      std::fill(l_adChange.begin(), l_adChange.end(), 0.0);
      for (size_t t = 0; t < l_nTransitions && t < l_acArcs.size(); ++t) {
        const krsa::Transitions& l_cArcs = l_acArcs[t];
        for (size_t a = 0; a < l_cArcs.m_anPrePlaces.size() && a < l_cArcs.m_acPreConnections.size(); ++a)
          if (l_cArcs.m_acPreConnections[a].m_nConnectionType == krsa::CONNECTION_STANDARD &&
              l_cArcs.m_anPrePlaces[a] < l_adChange.size())
            l_adChange[l_cArcs.m_anPrePlaces[a]] -= l_adRates[t] * l_cArcs.m_acPreConnections[a].m_nWeight;
        for (size_t a = 0; a < l_cArcs.m_anPostPlaces.size() && a < l_cArcs.m_acPostConnections.size(); ++a)
          if (l_cArcs.m_anPostPlaces[a] < l_adChange.size())
            l_adChange[l_cArcs.m_anPostPlaces[a]] += l_adRates[t] * l_cArcs.m_acPostConnections[a].m_nWeight;
      }
      for (size_t p = 0; p < l_adMarking.size(); ++p)
        l_adMarking[p] = std::max(0.0, l_adMarking[p] + l_dH * l_adChange[p]);
    }
  }
  return l_cResult;
}
