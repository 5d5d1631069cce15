// The rate read for writing typeset as a LaTeX formula: the language of the rates has no layout
// of its own, so this form differs from the others in more than its words (fractions,
// superscripts, the brackets of the absolute value), and it lives apart from them.
#include <cmath>

#include "kr_ds/formulas/KR_DS_ContinuousPlaceFormula.h"
#include "kr_ds/formulas/KR_DS_RateWriter.h"

using krsim::engine::ExprOp;

namespace {

const int kAtom = KR_DS_RateWriter::kOperandLevel;
// A sum's level: where a sign stands and what a product needs its operands above.
const int kSum = KR_DS_RateWriter::Level(KR_DS_RateWriter::Language::Latex, ExprOp::Add);
// Where a number written with a power of ten stands: it is a product.
const int kScaled = KR_DS_RateWriter::Level(KR_DS_RateWriter::Language::Latex, ExprOp::Div);
// A sum over an index reaches to the end of the formula around it: bracketed under any operator.
const int kSummation = 0;

// The number as the rate language writes it, with its power of ten as one: "2.5\cdot10^{-7}".
wxString LatexNumber(double p_dValue, int* p_pnLevel) {
  *p_pnLevel = p_dValue < 0 || std::signbit(p_dValue) ? kSum : kAtom;
  if (std::isnan(p_dValue)) {
    *p_pnLevel = kAtom;
    return wxT("\\mathrm{NaN}");
  }
  if (std::isinf(p_dValue)) return p_dValue < 0 ? wxT("-\\infty") : wxT("\\infty");
  const wxString l_sText = KR_DS_ContinuousPlaceFormula::FormatNumber(p_dValue);
  const int l_nAt = l_sText.Find(wxT('e'));
  if (l_nAt == wxNOT_FOUND) return l_sText;
  long l_nExponent = 0;
  l_sText.Mid(size_t(l_nAt) + 1).ToLong(&l_nExponent);
  if (*p_pnLevel == kAtom) *p_pnLevel = kScaled;
  return l_sText.Left(size_t(l_nAt)) + wxString::Format(wxT("\\cdot10^{%ld}"), l_nExponent);
}

// The LaTeX operator of a function of the rates that mathematics writes with one, or null.
const wxChar* OperatorOf(const std::string& p_sName) {
  static const struct {
    const char* m_pchName;
    const wxChar* m_pchOperator;
  } s_aOperators[] = {{"exp", wxT("\\exp")},       {"log", wxT("\\ln")},      {"log10", wxT("\\log_{10}")},
                      {"sin", wxT("\\sin")},       {"cos", wxT("\\cos")},     {"tan", wxT("\\tan")},
                      {"asin", wxT("\\arcsin")},   {"acos", wxT("\\arccos")}, {"atan", wxT("\\arctan")},
                      {"min", wxT("\\min")},       {"max", wxT("\\max")}};
  for (const auto& l_rOperator : s_aOperators)
    if (p_sName == l_rOperator.m_pchName) return l_rOperator.m_pchOperator;
  return nullptr;
}

}  // namespace

bool KR_DS_RateWriter::LatexText(const KR_DS_RateNode& p_rNode, wxString* p_psText, int* p_pnLevel,
                                 wxString* p_psReason) const {
  *p_pnLevel = kAtom;
  // The operand's text, in brackets where it binds looser than its place asks.
  auto l_fOperand = [&](const KR_DS_RateNode& p_rOperand, int p_nLeast, wxString* p_psOut) {
    int l_nLevel = kAtom;
    if (!LatexText(p_rOperand, p_psOut, &l_nLevel, p_psReason)) return false;
    if (l_nLevel < p_nLeast) *p_psOut = wxT("\\left(") + *p_psOut + wxT("\\right)");
    return true;
  };
  // The arguments one after another, unbracketed: the call's own brackets or braces hold them.
  auto l_fArguments = [&](const std::vector<KR_DS_RateNode>& p_vArgs, std::vector<wxString>* p_pvOut) {
    for (const KR_DS_RateNode& l_rArg : p_vArgs) {
      p_pvOut->emplace_back();
      if (!l_fOperand(l_rArg, 0, &p_pvOut->back())) return false;
    }
    return true;
  };
  switch (p_rNode.m_eKind) {
    case KR_DS_RateNode::Kind::Number: *p_psText = LatexNumber(p_rNode.m_dValue, p_pnLevel); return true;
    case KR_DS_RateNode::Kind::Place:
    case KR_DS_RateNode::Kind::Value: *p_psText = m_fNames(p_rNode); return true;
    // The names are upright: the italic letters are the time and the interval's ends alone.
    case KR_DS_RateNode::Kind::Time: *p_psText = wxT("t"); return true;
    case KR_DS_RateNode::Kind::Start: *p_psText = wxT("t_{\\mathrm{start}}"); return true;
    case KR_DS_RateNode::Kind::End: *p_psText = wxT("t_{\\mathrm{end}}"); return true;
    case KR_DS_RateNode::Kind::Unary: {
      const ExprOp l_eOp = p_rNode.m_eOp;
      // A plus sign changes nothing.
      if (l_eOp == ExprOp::Plus) return LatexText(p_rNode.m_vArgs.at(0), p_psText, p_pnLevel, p_psReason);
      const int l_nLevel = Level(Language::Latex, l_eOp);
      wxString l_sOperand;
      // A minus takes the product after it; a not takes what it is put before whole.
      if (!l_fOperand(p_rNode.m_vArgs.at(0), l_eOp == ExprOp::Not ? kAtom : l_nLevel + 1, &l_sOperand)) return false;
      *p_psText = OperatorText(Language::Latex, l_eOp) + l_sOperand;
      *p_pnLevel = l_nLevel;
      return true;
    }
    case KR_DS_RateNode::Kind::Binary: {
      const ExprOp l_eOp = p_rNode.m_eOp;
      const int l_nLevel = Level(Language::Latex, l_eOp);
      const KR_DS_RateNode& a = p_rNode.m_vArgs.at(0);
      const KR_DS_RateNode& b = p_rNode.m_vArgs.at(1);
      wxString l_sLeft, l_sRight;
      *p_pnLevel = l_nLevel;
      if (l_eOp == ExprOp::Div) {
        if (!l_fOperand(a, 0, &l_sLeft) || !l_fOperand(b, 0, &l_sRight)) return false;
        *p_psText = wxT("\\frac{") + l_sLeft + wxT("}{") + l_sRight + wxT("}");
        return true;
      }
      if (l_eOp == ExprOp::Pow) {
        // The exponent in braces needs no brackets; a base that is no single thing does.
        if (!l_fOperand(a, kAtom, &l_sLeft) || !l_fOperand(b, 0, &l_sRight)) return false;
        *p_psText = l_sLeft + wxT("^{") + l_sRight + wxT("}");
        return true;
      }
      // Chains of sums, products and logic group to the left, so the left operand may be of the
      // same level; a comparison takes none of its kind on either side.
      const bool l_bChains = l_eOp == ExprOp::Add || l_eOp == ExprOp::Sub || l_eOp == ExprOp::Mul ||
                             l_eOp == ExprOp::Mod || l_eOp == ExprOp::And || l_eOp == ExprOp::Or;
      if (!l_fOperand(a, l_bChains ? l_nLevel : l_nLevel + 1, &l_sLeft) || !l_fOperand(b, l_nLevel + 1, &l_sRight))
        return false;
      *p_psText = l_sLeft + OperatorText(Language::Latex, l_eOp) + l_sRight;
      return true;
    }
    case KR_DS_RateNode::Kind::Call: {
      const std::string& l_sName = p_rNode.m_sName;
      if (l_sName == "sqr")
        return LatexText(KR_DS_RateNode::Binary(ExprOp::Pow, p_rNode.m_vArgs.at(0), KR_DS_RateNode::Number(2)), p_psText,
                         p_pnLevel, p_psReason);
      std::vector<wxString> l_vArgs;
      if (!l_fArguments(p_rNode.m_vArgs, &l_vArgs)) return false;
      if (l_vArgs.size() == 1 && (l_sName == "abs" || l_sName == "floor" || l_sName == "ceil" || l_sName == "sqrt")) {
        *p_psText = l_sName == "abs"     ? wxT("\\left|") + l_vArgs[0] + wxT("\\right|")
                    : l_sName == "floor" ? wxT("\\left\\lfloor ") + l_vArgs[0] + wxT("\\right\\rfloor ")
                    : l_sName == "ceil"  ? wxT("\\left\\lceil ") + l_vArgs[0] + wxT("\\right\\rceil ")
                                         : wxT("\\sqrt{") + l_vArgs[0] + wxT("}");
        return true;
      }
      if (l_sName == "binomial" && l_vArgs.size() == 2) {
        *p_psText = wxT("\\binom{") + l_vArgs[0] + wxT("}{") + l_vArgs[1] + wxT("}");
        return true;
      }
      if (l_sName == "LigandBindingPotential" && l_vArgs.size() == 2) {
        // Its definition: the sum of B(a, i) x^i over the whole i from 0 to a.
        wxString l_sPower;
        if (!l_fOperand(p_rNode.m_vArgs[1], kAtom, &l_sPower)) return false;
        *p_psText = wxT("\\sum_{i=0}^{\\left\\lfloor ") + l_vArgs[0] + wxT("\\right\\rfloor }\\binom{") + l_vArgs[0] +
                    wxT("}{i}\\,") + l_sPower + wxT("^{i}");
        *p_pnLevel = kSummation;
        return true;
      }
      // The functions of mathematics by their operators, any other by its name set upright.
      const wxChar* l_pchOperator = OperatorOf(l_sName);
      wxString l_sText = l_pchOperator ? wxString(l_pchOperator) : wxT("\\mathrm{") + wxString::FromUTF8(l_sName) + wxT("}");
      l_sText += wxT("\\left(");
      for (size_t l_n = 0; l_n < l_vArgs.size(); ++l_n) l_sText += (l_n ? wxT(",") : wxT("")) + l_vArgs[l_n];
      *p_psText = l_sText + wxT("\\right)");
      return true;
    }
  }
  *p_psReason = wxT("it holds an expression that cannot be written");
  return false;
}
