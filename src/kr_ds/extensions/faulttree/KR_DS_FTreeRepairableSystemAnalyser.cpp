#include "kr_ds/extensions/faulttree/KR_DS_FTreeRepairableSystemAnalyser.h"

#include <limits>
#include <map>

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Node.h"

namespace {
const double s_nInfinite = std::numeric_limits<double>::infinity();
}

bool KR_DS_FTreeRepairableSystemAnalyser::DoAnalyseRepairableSystem(KR_DS_Node* p_pcNode) {
  if (!CalculateUnavailability(p_pcNode)) return false;
  CalculateAvailability(p_pcNode);
  CalculateMTTF(p_pcNode);
  CalculateMTTR(p_pcNode);
  if (!IsLeaf(p_pcNode)) {
    CalculateFailureRate(p_pcNode);
    CalculateRepairRate(p_pcNode);
  }
  CalculateMTBF(p_pcNode);
  // The steady-state probability of being failed: the unavailability, of a leaf
  // lambda / (lambda + mu), of an event above them exact from the leaves'.
  WriteProbabilityOfFailure(p_pcNode, GetValue(p_pcNode, wxT("Repairable System - Unavailability")));
  return true;
}

bool KR_DS_FTreeRepairableSystemAnalyser::CalculateUnavailability(KR_DS_Node* p_pcNode) {
  double l_nQ = 0;
  if (IsLeaf(p_pcNode)) {
    // An event that never fails is never failed, whatever its repair rate (0 / 0 otherwise); one
    // that fails and is never repaired stays failed.
    const double l_nLambda = GetValue(p_pcNode, wxT("Failure Rate"));
    l_nQ = l_nLambda == 0 ? 0 : l_nLambda / (GetValue(p_pcNode, wxT("Repair Rate")) + l_nLambda);
  } else {
    TermTable l_vTable;
    if (!ReadForm(p_pcNode, Form::Pseudo, l_vTable)) return false;
    m_nFrequency = 0;
    if (!CalculateAverageFailureFrequency(l_vTable)) return false;
    l_nQ = GetUnavailability(l_vTable);
  }
  Write(p_pcNode, wxT("Repairable System - Unavailability"), l_nQ);
  return true;
}

void KR_DS_FTreeRepairableSystemAnalyser::CalculateAvailability(KR_DS_Node* p_pcNode) {
  Write(p_pcNode, wxT("Repairable System - Availability"),
        1.0 - GetValue(p_pcNode, wxT("Repairable System - Unavailability")));
}

void KR_DS_FTreeRepairableSystemAnalyser::CalculateMTTF(KR_DS_Node* p_pcNode) {
  double l_nMTTF = 0;
  if (IsLeaf(p_pcNode))
    l_nMTTF = 1.0 / GetValue(p_pcNode, wxT("Failure Rate"));
  else if (m_nFrequency == 0)
    l_nMTTF = s_nInfinite;
  else
    l_nMTTF = GetValue(p_pcNode, wxT("Repairable System - Availability")) / m_nFrequency;
  Write(p_pcNode, wxT("MTTF"), l_nMTTF);
}

void KR_DS_FTreeRepairableSystemAnalyser::CalculateMTTR(KR_DS_Node* p_pcNode) {
  double l_nMTTR = 0;
  if (IsLeaf(p_pcNode))
    l_nMTTR = 1.0 / GetValue(p_pcNode, wxT("Repair Rate"));
  else if (m_nFrequency == 0)
    l_nMTTR = s_nInfinite;
  else
    l_nMTTR = GetValue(p_pcNode, wxT("Repairable System - Unavailability")) / m_nFrequency;
  Write(p_pcNode, wxT("MTTR"), l_nMTTR);
}

void KR_DS_FTreeRepairableSystemAnalyser::CalculateRepairRate(KR_DS_Node* p_pcNode) {
  Write(p_pcNode, wxT("Repair Rate"), 1.0 / GetValue(p_pcNode, wxT("MTTR")));
}

void KR_DS_FTreeRepairableSystemAnalyser::CalculateMTBF(KR_DS_Node* p_pcNode) {
  const double l_nLambda = GetValue(p_pcNode, wxT("Failure Rate"));
  const double l_nMu = GetValue(p_pcNode, wxT("Repair Rate"));
  Write(p_pcNode, wxT("MTBF"), 1.0 / l_nMu + 1.0 / l_nLambda);
}

double KR_DS_FTreeRepairableSystemAnalyser::GetUnavailability(const TermTable& p_rTable) const {
  return Evaluate(p_rTable, [](const LiteralSet& p_vSet, double p_nCoefficient) {
    double l_nP = 1.0;
    for (const auto& l_rLiteral : p_vSet) {
      if (!l_rLiteral.second) continue;
      l_nP *= GetValue(l_rLiteral.second, LiteralIsNegated(l_rLiteral.first)
                                              ? wxT("Repairable System - Availability")
                                              : wxT("Repairable System - Unavailability"));
    }
    return l_nP * p_nCoefficient;
  });
}

bool KR_DS_FTreeRepairableSystemAnalyser::CalculateAverageFailureFrequency(
    const TermTable& p_rTable) {
  const std::vector<SignedTerm> l_vTerms = SignedTerms(p_rTable);
  // Each term is the steady-state probability of one combination of component states times the
  // rate at which that combination is left: a failed component's (a positive literal) by its
  // repair, a working one's (a negated literal) by its failure. Summed, that is the frequency of
  // the event for every component that stands in the form with one polarity only: its change
  // moves the event one way. A component that stands with both (an event above a negation
  // that is also used as it is) can move the event either way or not at all, and the terms
  // would count a change that moves it up and one that moves it down alike; its part is taken
  // on its own.
  const std::set<wxString> l_setBoth = BothPolarities(l_vTerms);
  for (const SignedTerm& l_rTerm : l_vTerms) {
    double l_nP = 1.0, l_nR = 0;
    for (const auto& l_rLiteral : l_rTerm.m_vLiterals) {
      if (!l_rLiteral.second) continue;
      const bool l_bNegated = LiteralIsNegated(l_rLiteral.first);
      l_nP *= GetValue(l_rLiteral.second, l_bNegated ? wxT("Repairable System - Availability")
                                                     : wxT("Repairable System - Unavailability"));
      if (l_setBoth.count(l_rLiteral.first.Mid(2))) continue;
      l_nR += GetValue(l_rLiteral.second, l_bNegated ? wxT("Failure Rate") : wxT("Repair Rate"));
    }
    const double l_nValue = l_nR * (l_nP * l_rTerm.m_nCoefficient);
    m_nFrequency += l_rTerm.m_bMinus ? -l_nValue : l_nValue;
  }
  for (const wxString& l_sId : l_setBoth)
    if (!AddFrequencyOfBoth(l_vTerms, l_sId)) return false;
  return true;
}

std::set<wxString> KR_DS_FTreeRepairableSystemAnalyser::BothPolarities(
    const std::vector<SignedTerm>& p_vTerms) {
  std::map<wxString, int> l_mSeen;
  for (const SignedTerm& l_rTerm : p_vTerms)
    for (const auto& l_rLiteral : l_rTerm.m_vLiterals)
      if (l_rLiteral.second) l_mSeen[l_rLiteral.first.Mid(2)] |= LiteralIsNegated(l_rLiteral.first) ? 2 : 1;
  std::set<wxString> l_setBoth;
  for (const auto& l_rSeen : l_mSeen)
    if (l_rSeen.second == 3) l_setBoth.insert(l_rSeen.first);
  return l_setBoth;
}

bool KR_DS_FTreeRepairableSystemAnalyser::AddFrequencyOfBoth(const std::vector<SignedTerm>& p_vTerms,
                                                             const wxString& p_sId) {
  // The event is D = F(failed) - F(working) of the other components, -1, 0 or 1; the component
  // changes the event whenever D is not 0, in either direction, and its failures and repairs
  // come alike often in the steady state, lambda A = mu Q. So its part is lambda A E[D^2], D
  // being the sum of the terms holding it, without it, signed by its polarity.
  struct Factor {
    double m_nWeight;
    // The other literals by identifier: negated or not, and the value each stands for.
    std::map<wxString, std::pair<bool, double>> m_mLiterals;
  };
  std::vector<Factor> l_vFactors;
  KR_DS_Node* l_pcEvent = nullptr;
  for (const SignedTerm& l_rTerm : p_vTerms) {
    Factor l_cFactor{0, {}};
    for (const auto& l_rLiteral : l_rTerm.m_vLiterals) {
      if (!l_rLiteral.second) continue;
      const bool l_bNegated = LiteralIsNegated(l_rLiteral.first);
      const wxString l_sId = l_rLiteral.first.Mid(2);
      if (l_sId == p_sId) {
        l_pcEvent = l_rLiteral.second;
        l_cFactor.m_nWeight = (l_rTerm.m_bMinus != l_bNegated ? -1.0 : 1.0) * l_rTerm.m_nCoefficient;
        continue;
      }
      l_cFactor.m_mLiterals[l_sId] = {
          l_bNegated, GetValue(l_rLiteral.second, l_bNegated ? wxT("Repairable System - Availability")
                                                             : wxT("Repairable System - Unavailability"))};
    }
    if (l_cFactor.m_nWeight != 0) l_vFactors.push_back(std::move(l_cFactor));
  }
  if (!l_pcEvent) return true;
  const size_t l_nCount = l_vFactors.size();
  const size_t l_nLimit = KR_DS_FTreeAlgebraicEquationCreater::ms_nTermLimit;
  if (l_nCount > 0 && (l_nCount + 1) / 2 > l_nLimit / l_nCount) {
    m_sError = wxString::Format(wxT("The failure frequency of the fault tree would take more than %zu ")
                                    wxT("products of terms; the analysis is refused."),
                                l_nLimit);
    KR_LOGERROR_(m_sError);
    return false;
  }
  double l_nSquare = 0;
  for (size_t l_nS = 0; l_nS < l_nCount; ++l_nS)
    for (size_t l_nT = l_nS; l_nT < l_nCount; ++l_nT) {
      const Factor& l_rS = l_vFactors[l_nS];
      const Factor& l_rT = l_vFactors[l_nT];
      // The probability of both combinations at once: each component counted once, none both
      // failed and working.
      double l_nP = 1.0;
      for (const auto& l_rLiteral : l_rS.m_mLiterals) l_nP *= l_rLiteral.second.second;
      for (const auto& l_rLiteral : l_rT.m_mLiterals) {
        auto l_it = l_rS.m_mLiterals.find(l_rLiteral.first);
        if (l_it == l_rS.m_mLiterals.end()) {
          l_nP *= l_rLiteral.second.second;
        } else if (l_it->second.first != l_rLiteral.second.first) {
          l_nP = 0;
          break;
        }
      }
      l_nSquare += (l_nS == l_nT ? 1.0 : 2.0) * l_rS.m_nWeight * l_rT.m_nWeight * l_nP;
    }
  m_nFrequency += GetValue(l_pcEvent, wxT("Failure Rate")) *
                  GetValue(l_pcEvent, wxT("Repairable System - Availability")) * l_nSquare;
  return true;
}
