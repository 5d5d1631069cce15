/*
 * Turns the fault tree below a node into a sum of signed terms and evaluates it, and reads and
 * writes the numeric attributes of nodes. ReadExpression fills the token table and the event map,
 * BuildForm expands that table into one of two forms and cuts it into terms, and Evaluate adds up
 * the terms through a function of the caller. BuildForm and Evaluate rely on what the last
 * ReadExpression left in the members.
 */
#include "kr_ds/extensions/faulttree/KR_DS_FTreeAnalyser.h"

#include <cmath>

#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ListAttribute.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreeExprOfSuccessTreeCreater.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreeLogicalExpressionReader.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreePseudoFormCreater.h"

bool KR_DS_FTreeAnalyser::IsLeaf(KR_DS_Node* p_pcNode) {
  return KR_DS_FTreeLogicalExpressionReader::IsLeaf(p_pcNode);
}

wxString KR_DS_FTreeAnalyser::Text(double p_nValue) {
  return wxString::Format(wxT("%.16G"), p_nValue);
}

double KR_DS_FTreeAnalyser::GetValue(KR_DS_Node* p_pcNode, const wxString& p_sAttribute) {
  KR_DS_Attribute* l_pcAttr = p_pcNode->GetAttribute(p_sAttribute);
  if (!l_pcAttr) return 0;
  // The two rates may be list attributes, whose number comes from GetValueDouble; a rate of
  // another attribute class falls through to its text. A missing attribute counts as 0.
  if (p_sAttribute == wxT("Failure Rate") || p_sAttribute == wxT("Repair Rate"))
    if (auto* l_pcList = dynamic_cast<KR_DS_DoubleListAttribute*>(l_pcAttr))
      return static_cast<double>(l_pcList->GetValueDouble());
  double l_nValue = 0;
  l_pcAttr->GetValueString().ToCDouble(&l_nValue);
  return l_nValue;
}

void KR_DS_FTreeAnalyser::Write(KR_DS_Node* p_pcNode, const wxString& p_sAttribute,
                                double p_nValue) {
  if (KR_DS_Attribute* l_pcAttr = p_pcNode->GetAttribute(p_sAttribute))
    l_pcAttr->SetValueString(Text(p_nValue), true);
}

// The rate is applied over one unit of time: a rate of 0.1 gives 1 - exp(-0.1), about 0.0952,
// shown as 9.52. Where the rate derives from the MTTF, CalculateFailureRate has to run first.
void KR_DS_FTreeAnalyser::CalculateProbabilityOfFailure(KR_DS_Node* p_pcNode) {
  WriteProbabilityOfFailure(p_pcNode, 1 - std::exp(-GetValue(p_pcNode, wxT("Failure Rate"))));
}

// The attribute holds a percentage cut to three significant digits, so it is for display and
// cannot give back the exact probability.
void KR_DS_FTreeAnalyser::WriteProbabilityOfFailure(KR_DS_Node* p_pcNode, double p_nProbability) {
  if (KR_DS_Attribute* l_pcAttr = p_pcNode->GetAttribute(wxT("Probability of Failure (%)"))) {
    l_pcAttr->SetValueString(wxString::Format(wxT("%.3G"), p_nProbability * 100), true);
    l_pcAttr->SetShow(true);
  }
}

void KR_DS_FTreeAnalyser::CalculateFailureRate(KR_DS_Node* p_pcNode) {
  // An infinite mean time to failure is a rate of 0.
  Write(p_pcNode, wxT("Failure Rate"), 1.0 / GetValue(p_pcNode, wxT("MTTF")));
}

void KR_DS_FTreeAnalyser::ResetValues(KR_DS_Node* p_pcNode) {
  for (KR_DS_Attribute* l_pcAttr : *p_pcNode->GetAttributes())
    if (l_pcAttr->GetAttributeType() == KR_ATTRIBUTE_DOUBLE)
      l_pcAttr->SetValueString(wxT("0"), true);
}

bool KR_DS_FTreeAnalyser::LiteralIsNegated(const wxString& p_sLiteral) {
  return KR_DS_FTreeAlgebraicEquationCreater::LiteralIsNegated(p_sLiteral);
}

// Cuts "+1X11X05" into "+1", "X11" and "X05", and leaves "-2" as a single entry. The prefix stays
// first in each term, which UseIdemPotenzRule and SignedTerms count on.
KR_DS_FTreeAnalyser::TermTable KR_DS_FTreeAnalyser::CutLiterals(const TokenSequence& p_lForm) {
  TermTable l_vTable;
  for (const wxString& l_sTerm : p_lForm) {
    TokenSequence l_lTerm;
    size_t l_nStart = l_sTerm.find('X');
    if (l_nStart == wxString::npos) {
      l_vTable.push_back({l_sTerm});
      continue;
    }
    l_lTerm.push_back(l_sTerm.substr(0, l_nStart));
    while (l_nStart != wxString::npos) {
      const size_t l_nNext = l_sTerm.find('X', l_nStart + 1);
      l_lTerm.push_back(l_sTerm.substr(
          l_nStart, l_nNext == wxString::npos ? wxString::npos : l_nNext - l_nStart));
      l_nStart = l_nNext;
    }
    l_vTable.push_back(l_lTerm);
  }
  return l_vTable;
}

// Skips the prefix and keeps the first of equal literals: "+1", "X11", "X11", "X02" gives "X11",
// "X02". An empty result means a contradiction or a term without literals.
KR_DS_FTreeAnalyser::TokenSequence KR_DS_FTreeAnalyser::UseIdemPotenzRule(
    const TokenSequence& p_lTerm) {
  TokenSequence l_lResult;
  for (size_t l_n = 1; l_n < p_lTerm.size(); ++l_n) {
    const wxString& l_sLiteral = p_lTerm[l_n];
    bool l_bKnown = false;
    for (const wxString& l_sHeld : l_lResult) {
      // The text from the third character on names the event and the second character says whether
      // it is negated, so "X11" and "X01" are the same event with opposite signs, and the whole
      // term vanishes.
      if (l_sHeld.Mid(2) != l_sLiteral.Mid(2)) continue;
      if (LiteralIsNegated(l_sHeld) != LiteralIsNegated(l_sLiteral)) return TokenSequence();
      l_bKnown = true;
      break;
    }
    if (!l_bKnown) l_lResult.push_back(l_sLiteral);
  }
  return l_lResult;
}

bool KR_DS_FTreeAnalyser::ReadForm(KR_DS_Node* p_pcNode, Form p_eForm, TermTable& p_rTable) {
  p_rTable.clear();
  return ReadExpression(p_pcNode) && BuildForm(p_pcNode, p_eForm, p_rTable);
}

bool KR_DS_FTreeAnalyser::ReadExpression(KR_DS_Node* p_pcNode) {
  // Everything from an earlier read goes first, so a failed read leaves no old events or tokens
  // behind.
  m_sError.clear();
  m_mEvents.clear();
  m_mTable.clear();
  m_lForm.clear();
  KR_DS_FTreeLogicalExpressionReader l_cReader;
  const auto l_mTokens = l_cReader.FindLogicalExpression(p_pcNode);
  if (!l_cReader.GetError().IsEmpty()) {
    m_sError = l_cReader.GetError();
    return false;
  }
  m_mTable = l_cReader.DoDeMorgan();
  // The table holds only texts, so the nodes are collected from the tokens. The key leaves out the
  // negation digit, so "X11" and "X01" share the key "1", and the first node found is kept.
  for (const auto& l_rEntry : l_mTokens)
    if (l_rEntry.second->m_sText.StartsWith(wxT("X")) && l_rEntry.second->m_pcNode)
      m_mEvents.emplace(l_rEntry.second->m_sText.Mid(2), l_rEntry.second->m_pcNode);
  return true;
}

// Leaves the table and the events untouched, so several forms can be built from one read. On a
// refusal both the form and the term table are empty; the node serves only to find the graph for
// the success tree creator.
bool KR_DS_FTreeAnalyser::BuildForm(KR_DS_Node* p_pcNode, Form p_eForm, TermTable& p_rTable) {
  m_sError.clear();
  m_lForm.clear();
  p_rTable.clear();
  wxString l_sError;
  if (p_eForm == Form::Pseudo) {
    KR_DS_FTreePseudoFormCreater l_cCreater;
    m_lForm = l_cCreater.createPseudoPolynomalForm(m_mTable);
    l_sError = l_cCreater.GetError();
  } else {
    KR_DS_FTreeExprOfSuccessTreeCreater l_cCreater(
        p_pcNode->GetNodeclass() ? p_pcNode->GetNodeclass()->GetParentGraph() : nullptr);
    m_lForm = l_cCreater.createExpression(m_mTable);
    l_sError = l_cCreater.GetError();
  }
  if (!l_sError.IsEmpty()) {
    m_sError = l_sError;
    m_lForm.clear();
    return false;
  }
  p_rTable = CutLiterals(m_lForm);
  return true;
}

// Looks at the token table, not at a form, so it needs ReadExpression but not BuildForm.
bool KR_DS_FTreeAnalyser::HasNegatedLiteral() const {
  for (const auto& l_rToken : m_mTable)
    if (l_rToken.second.StartsWith(wxT("X")) && LiteralIsNegated(l_rToken.second)) return true;
  return false;
}

std::vector<KR_DS_FTreeAnalyser::SignedTerm> KR_DS_FTreeAnalyser::SignedTerms(
    const TermTable& p_rTable) const {
  std::vector<SignedTerm> l_vTerms;
  for (const TokenSequence& l_lTerm : p_rTable) {
    if (l_lTerm.empty()) continue;
    const wxString& l_sPrefix = l_lTerm.front();
    double l_nCoefficient = 1.0;
    // A prefix of just a sign, or an empty one, means the coefficient 1. The number is read
    // without its sign, which goes into the minus flag.
    if (l_sPrefix.Length() >= 2) l_sPrefix.Mid(1).ToCDouble(&l_nCoefficient);
    const TokenSequence l_lSet = UseIdemPotenzRule(l_lTerm);
    if (l_lSet.empty()) continue;
    SignedTerm l_cTerm{l_sPrefix.StartsWith(wxT("-")), l_nCoefficient, {}};
    for (const wxString& l_sLiteral : l_lSet) {
      auto l_it = m_mEvents.find(l_sLiteral.Mid(2));
      // An event without a known node gets a null pointer, which the value function has to expect.
      l_cTerm.m_vLiterals.emplace_back(l_sLiteral, l_it == m_mEvents.end() ? nullptr : l_it->second);
    }
    l_vTerms.push_back(std::move(l_cTerm));
  }
  return l_vTerms;
}

// Only the sign is applied here; the value function has to work in the coefficient itself. For
// "+1X11", "+1X12" and "-1X11X12" with event values 0.1 and 0.2 and a function that multiplies,
// the sum is 0.1 + 0.2 - 0.02 = 0.28. Without terms it is 0.
double KR_DS_FTreeAnalyser::Evaluate(const TermTable& p_rTable, const TermValue& p_fValue) const {
  double l_nSum = 0;
  for (const SignedTerm& l_rTerm : SignedTerms(p_rTable)) {
    const double l_nValue = p_fValue(l_rTerm.m_vLiterals, l_rTerm.m_nCoefficient);
    l_nSum += l_rTerm.m_bMinus ? -l_nValue : l_nValue;
  }
  return l_nSum;
}
