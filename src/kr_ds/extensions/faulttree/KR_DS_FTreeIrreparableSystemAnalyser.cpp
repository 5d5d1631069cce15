#include "kr_ds/extensions/faulttree/KR_DS_FTreeIrreparableSystemAnalyser.h"

#include <cmath>
#include <limits>

#include "kr_ds/KR_DS_Node.h"

bool KR_DS_FTreeIrreparableSystemAnalyser::ReadPseudo(KR_DS_Node* p_pcNode) {
  if (m_bAnalysing && m_pcPseudoOf == p_pcNode) return true;
  m_pcPseudoOf = nullptr;
  if (!ReadForm(p_pcNode, Form::Pseudo, m_vPseudo)) return false;
  m_pcPseudoOf = p_pcNode;
  return true;
}

bool KR_DS_FTreeIrreparableSystemAnalyser::ReadSuccess(KR_DS_Node* p_pcNode) {
  if (m_bAnalysing && m_pcSuccessOf == p_pcNode) return true;
  m_pcSuccessOf = nullptr;
  if (!ReadForm(p_pcNode, Form::Success, m_vSuccess)) return false;
  m_bEmpty = m_mTable.empty();
  m_pcSuccessOf = p_pcNode;
  return true;
}

bool KR_DS_FTreeIrreparableSystemAnalyser::DoAnalyseIrreparableSystem(KR_DS_Node* p_pcNode) {
  m_pcPseudoOf = m_pcSuccessOf = nullptr;
  m_bAnalysing = true;
  // Both forms first, so that a refused form leaves every measure as it was.
  if (!IsLeaf(p_pcNode) && (!ReadPseudo(p_pcNode) || !ReadSuccess(p_pcNode))) {
    m_bAnalysing = false;
    return false;
  }
  CalculateUnreliability(p_pcNode);
  CalculateReliability(p_pcNode);
  CalculateMTTF(p_pcNode);
  if (!IsLeaf(p_pcNode)) CalculateFailureRate(p_pcNode);
  // The probability of having failed by time 1 is the unreliability: of a leaf 1 - e^-rate, of
  // an event above the leaves the one that follows from its leaves'. The equivalent rate
  // 1 / MTTF stands for the mean time alone.
  WriteProbabilityOfFailure(p_pcNode, GetValue(p_pcNode, wxT("Irreparable System - Unreliability")));
  m_bAnalysing = false;
  return true;
}

bool KR_DS_FTreeIrreparableSystemAnalyser::CalculateUnreliability(KR_DS_Node* p_pcNode) {
  double l_nU = 0;
  if (IsLeaf(p_pcNode)) {
    // A component of constant failure rate has failed by time 1 with 1 - e^-rate, which never
    // exceeds 1 (the rate itself is only its first-order value).
    l_nU = -std::expm1(-GetValue(p_pcNode, wxT("Failure Rate")));
  } else {
    if (!ReadPseudo(p_pcNode)) return false;
    l_nU = GetUnreliability(m_vPseudo);
  }
  Write(p_pcNode, wxT("Irreparable System - Unreliability"), l_nU);
  return true;
}

void KR_DS_FTreeIrreparableSystemAnalyser::CalculateReliability(KR_DS_Node* p_pcNode) {
  Write(p_pcNode, wxT("Irreparable System - Reliability"),
        1.0 - GetValue(p_pcNode, wxT("Irreparable System - Unreliability")));
}

bool KR_DS_FTreeIrreparableSystemAnalyser::CalculateMTTF(KR_DS_Node* p_pcNode) {
  double l_nMTTF = 0;
  if (IsLeaf(p_pcNode)) {
    l_nMTTF = 1.0 / GetValue(p_pcNode, wxT("Failure Rate"));
  } else {
    if (!ReadSuccess(p_pcNode)) return false;
    // An event without input never fails.
    l_nMTTF = m_bEmpty ? std::numeric_limits<double>::infinity() : GetMTTF(m_vSuccess);
  }
  Write(p_pcNode, wxT("MTTF"), l_nMTTF);
  return true;
}

double KR_DS_FTreeIrreparableSystemAnalyser::GetUnreliability(const TermTable& p_rTable) const {
  return Evaluate(p_rTable, [](const LiteralSet& p_vSet, double p_nCoefficient) {
    double l_nP = 1.0;
    for (const auto& l_rLiteral : p_vSet) {
      if (!l_rLiteral.second) continue;
      l_nP *= GetValue(l_rLiteral.second, LiteralIsNegated(l_rLiteral.first)
                                              ? wxT("Irreparable System - Reliability")
                                              : wxT("Irreparable System - Unreliability"));
    }
    return l_nP * p_nCoefficient;
  });
}

double KR_DS_FTreeIrreparableSystemAnalyser::GetMTTF(const TermTable& p_rTable) const {
  return Evaluate(p_rTable, [](const LiteralSet& p_vSet, double p_nCoefficient) {
    double l_nRate = 0;
    for (const auto& l_rLiteral : p_vSet)
      if (l_rLiteral.second) l_nRate += GetValue(l_rLiteral.second, wxT("Failure Rate"));
    return p_nCoefficient / l_nRate;
  });
}
