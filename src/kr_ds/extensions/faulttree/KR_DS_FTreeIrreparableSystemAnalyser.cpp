#include "kr_ds/extensions/faulttree/KR_DS_FTreeIrreparableSystemAnalyser.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Node.h"

const int KR_DS_FTreeIrreparableSystemAnalyser::ms_nOrderLimit = 20;

namespace {

const double s_nInfinite = std::numeric_limits<double>::infinity();

// An expression as its bracket groups over numbered events, to be told for one set of failed
// events whether it holds.
class Structure {
 public:
  // False when a group names one that is not there.
  bool Read(const KR_DS_FTreeAlgebraicEquationCreater::ExpressionTable& p_mTable) {
    KR_DS_FTreeAlgebraicEquationCreater l_cGroups;
    l_cGroups.CreateForm(p_mTable);
    if (l_cGroups.GetGroups().empty()) {
      // One literal, perhaps in brackets, or nothing at all.
      const auto l_mRest = KR_DS_FTreeAlgebraicEquationCreater::EliminateBracketPair(p_mTable);
      m_vGroups.push_back(Group{false, {}});
      if (l_mRest.size() == 1 && l_mRest.begin()->second.StartsWith(wxT("X")))
        m_vGroups.back().m_vOperands.push_back(Literal(l_mRest.begin()->second));
      else
        m_bNever = true;
      return true;
    }
    std::map<long, int> l_mPosition;
    for (const auto& l_rGroup : l_cGroups.GetGroups()) {
      Group l_cGroup{false, {}};
      for (const wxString& l_sToken : l_rGroup.second) {
        if (l_sToken == wxT("OR")) {
          l_cGroup.m_bOr = true;
        } else if (l_sToken.Contains(wxT("X"))) {
          l_cGroup.m_vOperands.push_back(Literal(l_sToken));
        } else if (l_sToken.Contains(wxT("Y"))) {
          long l_nNumber = 0;
          auto l_it = l_mPosition.end();
          if (l_sToken.Mid(1).ToLong(&l_nNumber)) l_it = l_mPosition.find(l_nNumber);
          if (l_it == l_mPosition.end()) return false;
          l_cGroup.m_vOperands.push_back(Operand{true, l_it->second, false});
        }
      }
      l_mPosition[l_rGroup.first] = static_cast<int>(m_vGroups.size());
      m_nOperands += l_cGroup.m_vOperands.size();
      m_vGroups.push_back(std::move(l_cGroup));
    }
    return true;
  }

  // The identifiers of the events, by number.
  const std::vector<wxString>& Events() const { return m_vEvents; }
  size_t Operands() const { return m_nOperands + m_vGroups.size(); }

  // Whether the expression holds while the events of the set bits have failed.
  bool Holds(std::uint32_t p_nFailed, std::vector<char>& p_rValues) const {
    if (m_bNever) return false;
    p_rValues.resize(m_vGroups.size());
    for (size_t l_n = 0; l_n < m_vGroups.size(); ++l_n) {
      const Group& l_rGroup = m_vGroups[l_n];
      bool l_bValue = !l_rGroup.m_bOr;
      for (const Operand& l_rOperand : l_rGroup.m_vOperands) {
        const bool l_bOperand = l_rOperand.m_bGroup ? p_rValues[size_t(l_rOperand.m_nIndex)] != 0
                                                    : (((p_nFailed >> l_rOperand.m_nIndex) & 1U) != 0) != l_rOperand.m_bNegated;
        if (l_bOperand == l_rGroup.m_bOr) {
          l_bValue = l_rGroup.m_bOr;
          break;
        }
      }
      p_rValues[l_n] = l_bValue;
    }
    return p_rValues.back() != 0;
  }

 private:
  struct Operand {
    bool m_bGroup;
    // The event's number, or the group's position.
    int m_nIndex;
    bool m_bNegated;
  };
  struct Group {
    bool m_bOr;
    std::vector<Operand> m_vOperands;
  };

  Operand Literal(const wxString& p_sLiteral) {
    const wxString l_sId = p_sLiteral.Mid(2);
    auto l_it = m_mNumbers.find(l_sId);
    if (l_it == m_mNumbers.end()) {
      l_it = m_mNumbers.emplace(l_sId, static_cast<int>(m_vEvents.size())).first;
      m_vEvents.push_back(l_sId);
    }
    return Operand{false, l_it->second, KR_DS_FTreeAlgebraicEquationCreater::LiteralIsNegated(p_sLiteral)};
  }

  std::vector<Group> m_vGroups;
  std::vector<wxString> m_vEvents;
  std::map<wxString, int> m_mNumbers;
  size_t m_nOperands = 0;
  bool m_bNever = false;
};

}  // namespace

bool KR_DS_FTreeIrreparableSystemAnalyser::ReadPseudo(KR_DS_Node* p_pcNode) {
  if (m_bAnalysing && m_pcPseudoOf == p_pcNode) return true;
  m_pcPseudoOf = nullptr;
  if (!ReadForm(p_pcNode, Form::Pseudo, m_vPseudo)) return false;
  m_pcPseudoOf = p_pcNode;
  return true;
}

bool KR_DS_FTreeIrreparableSystemAnalyser::ReadMeanTime(KR_DS_Node* p_pcNode) {
  if (m_bAnalysing && m_pcMeanTimeOf == p_pcNode) return true;
  m_pcMeanTimeOf = nullptr;
  if (!ReadExpression(p_pcNode)) return false;
  if (m_mTable.empty()) {
    // An event without input never fails.
    m_nMeanTime = s_nInfinite;
  } else if (HasNegatedLiteral()) {
    // Above a negation the event may occur and end again while its components fail: its mean
    // time to failure is the mean time until it first occurs, which depends on the order in
    // which they fail, not only on which have failed by a time.
    if (!FirstPassage(m_nMeanTime)) return false;
  } else {
    TermTable l_vSuccess;
    if (!BuildForm(p_pcNode, Form::Success, l_vSuccess)) return false;
    m_nMeanTime = GetMTTF(l_vSuccess);
  }
  m_pcMeanTimeOf = p_pcNode;
  return true;
}

bool KR_DS_FTreeIrreparableSystemAnalyser::FirstPassage(double& p_rMean) {
  Structure l_cStructure;
  if (!l_cStructure.Read(m_mTable)) {
    m_sError = wxT("The expression of the fault tree names a part it does not hold; the analysis is refused.");
    KR_LOGERROR_(m_sError);
    return false;
  }
  const std::vector<wxString>& l_vEvents = l_cStructure.Events();
  const size_t l_nSteps = size_t{1} << 28;
  if (l_vEvents.size() > static_cast<size_t>(ms_nOrderLimit) ||
      (size_t{1} << l_vEvents.size()) > l_nSteps / l_cStructure.Operands()) {
    m_sError = wxString::Format(
        wxT("The mean time to failure of the fault tree follows the order in which its %zu events ")
            wxT("fail, which would take more than %zu steps; the analysis is refused."),
        l_vEvents.size(), l_nSteps);
    KR_LOGERROR_(m_sError);
    return false;
  }
  std::vector<double> l_vRates;
  for (const wxString& l_sId : l_vEvents) {
    auto l_it = m_mEvents.find(l_sId);
    const double l_nRate = l_it == m_mEvents.end() ? 0 : GetValue(l_it->second, wxT("Failure Rate"));
    l_vRates.push_back(l_nRate > 0 ? l_nRate : 0);
  }
  // The mean time from each set of failed events until the event first occurs, from the sets
  // with the most failed events down: the next to fail is each working event with its share of
  // the total rate, after a mean wait of one over that total.
  const std::uint32_t l_nAll = (std::uint32_t{1} << l_vEvents.size()) - 1;
  std::vector<double> l_vMean(size_t(l_nAll) + 1, 0);
  std::vector<char> l_vValues;
  for (std::uint32_t l_nFailed = l_nAll + 1; l_nFailed-- > 0;) {
    if (l_cStructure.Holds(l_nFailed, l_vValues)) continue;
    double l_nTotal = 0, l_nSum = 1;
    for (size_t l_n = 0; l_n < l_vRates.size(); ++l_n) {
      const std::uint32_t l_nBit = std::uint32_t{1} << l_n;
      if ((l_nFailed & l_nBit) || l_vRates[l_n] == 0) continue;
      l_nTotal += l_vRates[l_n];
      l_nSum += l_vRates[l_n] * l_vMean[l_nFailed | l_nBit];
    }
    l_vMean[l_nFailed] = l_nTotal == 0 ? s_nInfinite : l_nSum / l_nTotal;
  }
  p_rMean = l_vMean[0];
  return true;
}

bool KR_DS_FTreeIrreparableSystemAnalyser::DoAnalyseIrreparableSystem(KR_DS_Node* p_pcNode) {
  m_pcPseudoOf = m_pcMeanTimeOf = nullptr;
  m_bAnalysing = true;
  // Both forms first, so that a refused form leaves every measure as it was.
  if (!IsLeaf(p_pcNode) && (!ReadPseudo(p_pcNode) || !ReadMeanTime(p_pcNode))) {
    m_bAnalysing = false;
    return false;
  }
  CalculateUnreliability(p_pcNode);
  CalculateReliability(p_pcNode);
  CalculateMTTF(p_pcNode);
  if (!IsLeaf(p_pcNode)) CalculateFailureRate(p_pcNode);
  // The probability of the event at time 1 is the unreliability: of a leaf 1 - e^-rate, of an
  // event above the leaves the one that follows from its leaves'. The equivalent rate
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
    if (!ReadMeanTime(p_pcNode)) return false;
    l_nMTTF = m_nMeanTime;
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
  // A term of events that never fail (rate 0) stays at its value for ever. Together such terms
  // are the probability that the event never occurs, which is 0 or 1: at 1 the mean time is
  // infinite, at 0 they cancel and add nothing (not infinity minus infinity).
  double l_nSum = 0, l_nForEver = 0;
  for (const SignedTerm& l_rTerm : SignedTerms(p_rTable)) {
    double l_nRate = 0;
    for (const auto& l_rLiteral : l_rTerm.m_vLiterals)
      if (l_rLiteral.second) l_nRate += GetValue(l_rLiteral.second, wxT("Failure Rate"));
    if (l_nRate == 0) {
      l_nForEver += l_rTerm.m_bMinus ? -l_rTerm.m_nCoefficient : l_rTerm.m_nCoefficient;
      continue;
    }
    const double l_nValue = l_rTerm.m_nCoefficient / l_nRate;
    l_nSum += l_rTerm.m_bMinus ? -l_nValue : l_nValue;
  }
  return l_nForEver > 0.5 ? s_nInfinite : l_nSum;
}
