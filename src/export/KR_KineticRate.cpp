/*
 * Recognises a rate text that is as a whole a call of one of two patterns, and builds the factors
 * that the pre-places add to it. Strip comes first, then Of keeps the kind and the argument, and
 * Factors spells the product through the functions of the caller's Form. Calls inside a longer
 * formula go through ExpandMassActionCalls instead, and ConstantValue computes texts that need no
 * marking.
 */
#include "export/KR_KineticRate.h"

#include <cmath>

#include "krsim/engine/Expression.h"

namespace {

const wxString kMassAction = wxT("MassAction");
const wxString kLevel = wxT("LevelInterpretation");

// The argument of "<name>(...)" when the whole text is that call: its opening parenthesis
// closes at the very end.
bool WholeCall(const wxString& p_sText, const wxString& p_sName, wxString* p_psArgument) {
  if (!p_sText.StartsWith(p_sName + wxT("(")) || !p_sText.EndsWith(wxT(")"))) return false;
  int l_nDepth = 0;
  for (size_t i = p_sName.length(); i < p_sText.length(); ++i) {
    if (p_sText[i] == '(') ++l_nDepth;
    // Refuses "MassAction(a)+(b)": it begins and ends like a call, but the depth is back at 0
    // before the last character.
    if (p_sText[i] == ')' && --l_nDepth == 0 && i + 1 != p_sText.length()) return false;
  }
  // Refuses "MassAction((a)", where one parenthesis is still open at the end.
  if (l_nDepth != 0) return false;
  *p_psArgument = p_sText.Mid(p_sName.length() + 1, p_sText.length() - p_sName.length() - 2);
  return true;
}

// The value of the tree over the values; false where it holds anything but numbers, known names
// and arithmetic.
bool ValueOf(const krsim::engine::ExprNode& p_cNode, const std::map<std::string, double>& p_mValues, double* p_pdValue) {
  using krsim::engine::ExprNode;
  using krsim::engine::ExprOp;
  switch (p_cNode.m_eKind) {
    case ExprNode::Kind::Number: *p_pdValue = p_cNode.m_dValue; return true;
    case ExprNode::Kind::Name: {
      const auto l_it = p_mValues.find(p_cNode.m_sName);
      // A name without a value makes the whole text no constant, rather than counting as 0.
      if (l_it == p_mValues.end()) return false;
      *p_pdValue = l_it->second;
      return true;
    }
    case ExprNode::Kind::Unary: {
      double l_d = 0;
      if (p_cNode.m_acArgs.size() != 1 || !ValueOf(p_cNode.m_acArgs[0], p_mValues, &l_d)) return false;
      if (p_cNode.m_eOp == ExprOp::Neg) *p_pdValue = -l_d;
      else if (p_cNode.m_eOp == ExprOp::Plus) *p_pdValue = l_d;
      else return false;
      return true;
    }
    case ExprNode::Kind::Binary: {
      double a = 0, b = 0;
      if (p_cNode.m_acArgs.size() != 2 || !ValueOf(p_cNode.m_acArgs[0], p_mValues, &a) ||
          !ValueOf(p_cNode.m_acArgs[1], p_mValues, &b))
        return false;
      switch (p_cNode.m_eOp) {
        case ExprOp::Add: *p_pdValue = a + b; break;
        case ExprOp::Sub: *p_pdValue = a - b; break;
        case ExprOp::Mul: *p_pdValue = a * b; break;
        case ExprOp::Div:
          if (b == 0) return false;
          *p_pdValue = a / b;
          break;
        case ExprOp::Pow: *p_pdValue = std::pow(a, b); break;
        default: return false;
      }
      // Checked at each operation, because a later one could hide an overflow: 1 divided by an
      // infinite power would give 0.
      return std::isfinite(*p_pdValue);
    }
    case ExprNode::Kind::Call: return false;
  }
  return false;
}

}  // namespace

bool KR_KineticRate::ConstantValue(const wxString& p_sText, const std::map<std::string, double>& p_mValues,
                                   double* p_pdValue) {
  // The result goes through a local, so the caller's value stays untouched on failure. The last
  // finiteness check covers a text that is just a number or a name, which ValueOf returns
  // unchecked.
  krsim::engine::ExprNode l_cRoot;
  std::string l_sError;
  double l_dValue = 0;
  if (!krsim::engine::ParseExpression(p_sText.utf8_string(), l_cRoot, l_sError) ||
      !ValueOf(l_cRoot, p_mValues, &l_dValue) || !std::isfinite(l_dValue))
    return false;
  *p_pdValue = l_dValue;
  return true;
}

wxString KR_KineticRate::Strip(const wxString& p_sRate) {
  wxString l_sText;
  for (wxUniChar l_c : p_sRate)
    if (l_c != ' ' && l_c != '\t' && l_c != '\r' && l_c != '\n') l_sText += l_c;
  return l_sText;
}

// Expects text from Strip: with a blank before the parenthesis the call is not recognised and the
// kind stays as constructed.
KR_KineticRate KR_KineticRate::Of(const wxString& p_sStripped) {
  KR_KineticRate l_cRate;
  if (WholeCall(p_sStripped, kMassAction, &l_cRate.m_sArgument))
    l_cRate.m_eKind = MASS_ACTION;
  else if (WholeCall(p_sStripped, kLevel, &l_cRate.m_sArgument))
    l_cRate.m_eKind = LEVEL_INTERPRETATION;
  return l_cRate;
}

// True for "2*MassAction(k)", false for "MassAction(k)" itself. The search is for a bare
// substring, so a longer identifier containing the pattern's name counts too.
bool KR_KineticRate::NamesPattern(const wxString& p_sStripped) {
  return Of(p_sStripped).GetKind() == NONE &&
         (p_sStripped.Find(kMassAction) != wxNOT_FOUND || p_sStripped.Find(kLevel) != wxNOT_FOUND);
}

// The number of ways to pick the tokens, written as a product: place P with multiplicity 2 gives
// "((P+1-1)/1*(P+1-2)/2)", which is 6 for 4 tokens.
wxString KR_KineticRate::PlainBinomial(const wxString& p_sPlace, uint32_t p_nMultiplicity) {
  wxString l_sFactor = wxT("(");
  for (uint32_t j = 1; j <= p_nMultiplicity; ++j) {
    if (j > 1) l_sFactor += wxT("*");
    l_sFactor += wxString::Format(wxT("(%s+1-%d)/%d"), p_sPlace, int(j), int(j));
  }
  return l_sFactor + wxT(")");
}

// Each factor begins with the multiplication sign, so the result is appended directly to the
// argument, and no pre-places add nothing under mass action. Multiplicities matter only there, and
// only from 2 upwards.
wxString KR_KineticRate::Factors(const std::vector<Factor>& p_vPreplaces, const Form& p_rForm) const {
  wxString l_sText;
  for (const Factor& l_rFactor : p_vPreplaces) {
    l_sText += p_rForm.m_sTimes;
    if (m_eKind == MASS_ACTION && l_rFactor.m_nMultiplicity >= 2)
      l_sText += p_rForm.m_fnBinomial(l_rFactor.m_sPlace, l_rFactor.m_nMultiplicity);
    else
      l_sText += l_rFactor.m_sPlace;
  }
  // The level factor comes once, after all places, and depends on how many pre-places there are.
  if (m_eKind == LEVEL_INTERPRETATION) l_sText += p_rForm.m_sTimes + p_rForm.m_fnLevel(long(p_vPreplaces.size()));
  return l_sText;
}

wxString KR_KineticRate::MassActionFactors(const std::vector<Factor>& p_vPreplaces, const Form& p_rForm) {
  KR_KineticRate l_cRate;
  l_cRate.m_eKind = MASS_ACTION;
  return l_cRate.Factors(p_vPreplaces, p_rForm);
}

// Puts the factors behind each call's argument, whose parentheses stay so that a sum holds
// together: "2*MassAction(k1+k2)" with "*A" becomes "2*(k1+k2)*A".
bool KR_KineticRate::ExpandMassActionCalls(wxString& p_rsText, const wxString& p_sFactors) {
  auto l_fIdentifier = [](wxUniChar c) { return wxIsalnum(c) || c == '_'; };
  wxString l_sResult;
  bool l_bExpanded = false;
  size_t l_nFrom = 0;
  for (;;) {
    const size_t l_nAt = p_rsText.find(kMassAction, l_nFrom);
    if (l_nAt == wxString::npos) break;
    size_t l_nOpen = l_nAt + kMassAction.length();
    while (l_nOpen < p_rsText.length() && wxIsspace(p_rsText[l_nOpen])) ++l_nOpen;
    const bool l_bCall = (l_nAt == 0 || !l_fIdentifier(p_rsText[l_nAt - 1])) && l_nOpen < p_rsText.length() &&
                         p_rsText[l_nOpen] == '(';
    // A longer identifier such as "MyMassAction", or the name without a parenthesis, is copied
    // unchanged and the search goes on behind it.
    if (!l_bCall) {
      l_sResult += p_rsText.Mid(l_nFrom, l_nAt + kMassAction.length() - l_nFrom);
      l_nFrom = l_nAt + kMassAction.length();
      continue;
    }
    int l_nDepth = 0;
    size_t l_nClose = l_nOpen;
    for (; l_nClose < p_rsText.length(); ++l_nClose) {
      if (p_rsText[l_nClose] == '(') ++l_nDepth;
      if (p_rsText[l_nClose] == ')' && --l_nDepth == 0) break;
    }
    // An unclosed call gives up on the whole text; earlier expansions exist only in the local
    // result, so the caller's text is unchanged.
    if (l_nClose >= p_rsText.length()) return false;
    l_sResult += p_rsText.Mid(l_nFrom, l_nAt - l_nFrom);
    l_sResult += p_rsText.Mid(l_nOpen, l_nClose + 1 - l_nOpen) + p_sFactors;
    l_nFrom = l_nClose + 1;
    l_bExpanded = true;
  }
  if (!l_bExpanded) return false;
  p_rsText = l_sResult + p_rsText.Mid(l_nFrom);
  return true;
}
