#include "kr_ds/extensions/faulttree/KR_DS_FTreeRepairableSystemAnalyser.h"

#include <limits>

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
    CalculateAverageFailureFrequency(l_vTable);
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

void KR_DS_FTreeRepairableSystemAnalyser::CalculateAverageFailureFrequency(
    const TermTable& p_rTable) {
  m_nFrequency += Evaluate(p_rTable, [](const LiteralSet& p_vSet, double p_nCoefficient) {
    double l_nP = 1.0, l_nR = 0;
    for (const auto& l_rLiteral : p_vSet) {
      if (!l_rLiteral.second) continue;
      if (LiteralIsNegated(l_rLiteral.first)) {
        l_nP *= GetValue(l_rLiteral.second, wxT("Repairable System - Availability"));
        l_nR -= GetValue(l_rLiteral.second, wxT("Failure Rate"));
      } else {
        l_nP *= GetValue(l_rLiteral.second, wxT("Repairable System - Unavailability"));
        l_nR += GetValue(l_rLiteral.second, wxT("Repair Rate"));
      }
    }
    return l_nR * (l_nP * p_nCoefficient);
  });
}
