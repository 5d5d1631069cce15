/*
 * Turns a KR_DS_RateNode tree into the text of one language by walking it recursively. Each step
 * hands back a text together with the level it binds at, and the operator above decides from that
 * level whether to put brackets round it, so the binding table in BindingOf governs where brackets
 * appear. WriteRateOf goes the whole way from a rate's text: the reader builds the tree, Write
 * turns it into text, and a failure of either becomes one refusal sentence. LaTeX shares the table
 * and the operator signs but is laid out by LatexText. Writing changes no member, so an interval
 * has to be set before the first text that needs it.
 */
#include "kr_ds/formulas/KR_DS_RateWriter.h"

#include <cmath>

#include "kr_ds/formulas/KR_DS_ContinuousPlaceFormula.h"
#include "kr_ds/formulas/KR_DS_FormulaNames.h"

using krsim::engine::ExprOp;

namespace {

// How tightly an operator binds in a language, and on which side a chain of it groups.
enum class Groups { Left, Right, Neither };
// Levels compare only within one language, higher binding tighter. The grouping names the side on
// which an operand of the same level may stand without brackets; Neither brackets it on both
// sides.
struct Binding {
  int m_nLevel;
  Groups m_eGroups;
};

// Lies above every operator level in the table below, so names, numbers and calls get no brackets
// on account of their level.
const int kAtom = KR_DS_RateWriter::kOperandLevel;

// The one table of precedence. Changing a level changes where brackets appear and so what a text
// means: under Rates a comparison (4) binds tighter than a sum (1), so the sum in a comparison is
// written "(a+b)>c", while Octave has them the other way round (3 and 4) and gets "a+b>c".
Binding BindingOf(KR_DS_RateWriter::Language p_eLanguage, ExprOp p_eOp) {
  using Language = KR_DS_RateWriter::Language;
  switch (p_eLanguage) {
    case Language::Rates:
      // The simulator's own order: loosest + -, then * / %, ^, > >=, < <=, = !=, &, |.
      switch (p_eOp) {
        case ExprOp::Add: case ExprOp::Sub: return {1, Groups::Left};
        case ExprOp::Mul: case ExprOp::Div: case ExprOp::Mod: return {2, Groups::Left};
        case ExprOp::Pow: return {3, Groups::Right};
        case ExprOp::Gt: case ExprOp::Ge: return {4, Groups::Neither};
        case ExprOp::Lt: case ExprOp::Le: return {5, Groups::Neither};
        case ExprOp::Eq: case ExprOp::Ne: return {6, Groups::Neither};
        case ExprOp::And: return {7, Groups::Left};
        case ExprOp::Or: return {8, Groups::Left};
        default: return {10, Groups::Neither};
      }
    case Language::Octave:
      switch (p_eOp) {
        case ExprOp::Or: return {1, Groups::Left};
        case ExprOp::And: return {2, Groups::Left};
        case ExprOp::Add: case ExprOp::Sub: return {4, Groups::Left};
        case ExprOp::Mul: case ExprOp::Div: return {5, Groups::Left};
        // Between product and power: the negation of a power stays "-a^b", that of a product
        // becomes "-(a*b)".
        case ExprOp::Neg: case ExprOp::Not: return {6, Groups::Neither};
        // Octave and Matlab group a chain of ^ from the left.
        case ExprOp::Pow: return {7, Groups::Left};
        // Written as a call of rem, which holds its operands in its own brackets.
        case ExprOp::Mod: return {kAtom, Groups::Neither};
        default: return {3, Groups::Neither};
      }
    case Language::Modelica:
      switch (p_eOp) {
        case ExprOp::Or: return {1, Groups::Left};
        case ExprOp::And: return {2, Groups::Left};
        case ExprOp::Not: return {3, Groups::Neither};
        case ExprOp::Add: case ExprOp::Sub: return {5, Groups::Left};
        case ExprOp::Mul: case ExprOp::Div: return {6, Groups::Left};
        // Neither side may hold another power bare, so a chain is written "(a^b)^c" or "a^(b^c)".
        case ExprOp::Pow: return {7, Groups::Neither};
        // A negation stands at the head of a sum and takes the product after it.
        case ExprOp::Neg: return {5, Groups::Neither};
        case ExprOp::Mod: return {kAtom, Groups::Neither};
        default: return {4, Groups::Neither};
      }
    case Language::Latex:
      // The order of mathematics: a sign stands at the head of a sum, a quotient is a fraction
      // that groups itself, a not binds as tightly as a function.
      switch (p_eOp) {
        case ExprOp::Or: return {1, Groups::Left};
        case ExprOp::And: return {2, Groups::Left};
        case ExprOp::Add: case ExprOp::Sub: case ExprOp::Neg: return {5, Groups::Left};
        case ExprOp::Mul: case ExprOp::Mod: return {6, Groups::Left};
        case ExprOp::Div: return {7, Groups::Neither};
        case ExprOp::Pow: return {8, Groups::Right};
        case ExprOp::Not: case ExprOp::Plus: return {9, Groups::Neither};
        default: return {4, Groups::Neither};
      }
  }
  // Every inner switch returns, so only a value outside the enumeration gets here.
  return {kAtom, Groups::Neither};
}

}  // namespace

// The LaTeX writer initialises its file-level constants through this call. That works in any order
// of initialisation because the table rests on nothing but constant values; keep it free of
// objects built at start-up.
int KR_DS_RateWriter::Level(Language p_eLanguage, ExprOp p_eOp) { return BindingOf(p_eLanguage, p_eOp).m_nLevel; }

// The result points to a string literal and is never null. Operators that are words, and LaTeX
// commands, carry the spaces that keep them from running into the name beside them.
const wxChar* KR_DS_RateWriter::OperatorText(Language p_eLanguage, ExprOp p_eOp) {
  const bool l_bRates = p_eLanguage == Language::Rates;
  const bool l_bModelica = p_eLanguage == Language::Modelica;
  if (p_eLanguage == Language::Latex) {
    switch (p_eOp) {
      // A line break after each plus and minus keeps the lines of a long equation short.
      case ExprOp::Add: return wxT("+\n");
      case ExprOp::Sub: case ExprOp::Neg: return wxT("-\n");
      case ExprOp::Mod: return wxT("\\bmod ");
      case ExprOp::Gt: return wxT(">");
      case ExprOp::Ge: return wxT("\\geq ");
      case ExprOp::Lt: return wxT("<");
      case ExprOp::Le: return wxT("\\leq ");
      case ExprOp::Eq: return wxT("=");
      case ExprOp::Ne: return wxT("\\neq ");
      case ExprOp::And: return wxT("\\land ");
      case ExprOp::Or: return wxT("\\lor ");
      case ExprOp::Not: return wxT("\\lnot ");
      // The remaining operators take the common signs below. Of these LatexText asks only for the
      // product's, since it lays out fractions and powers itself and drops a unary plus.
      default: break;
    }
  }
  switch (p_eOp) {
    case ExprOp::Add: return wxT("+");
    case ExprOp::Sub: case ExprOp::Neg: return wxT("-");
    case ExprOp::Mul: return wxT("*");
    case ExprOp::Div: return wxT("/");
    case ExprOp::Mod: return wxT("%");
    case ExprOp::Pow: return wxT("^");
    case ExprOp::Gt: return wxT(">");
    case ExprOp::Ge: return wxT(">=");
    case ExprOp::Lt: return wxT("<");
    case ExprOp::Le: return wxT("<=");
    case ExprOp::Eq: return wxT("==");
    // Text never asks for this sign or the one for equality in Modelica, because it rewrites both
    // tests as pairs of inequalities.
    case ExprOp::Ne: return l_bRates ? wxT("!=") : wxT("~=");
    case ExprOp::And: return l_bModelica ? wxT(" and ") : wxT("&");
    case ExprOp::Or: return l_bModelica ? wxT(" or ") : wxT("|");
    case ExprOp::Not: return l_bRates ? wxT("!") : l_bModelica ? wxT("not ") : wxT("~");
    case ExprOp::Plus: return wxT("+");
  }
  return wxT("");
}

KR_DS_RateWriter::KR_DS_RateWriter(Language p_eLanguage, const wxString& p_sLanguage, NamePrinter p_fNames)
    : m_eLanguage(p_eLanguage), m_sLanguage(p_sLanguage), m_fNames(std::move(p_fNames)) {}

// From here on Text writes the start and end as these numbers, in the rate language too; LatexText
// keeps its symbols for them.
void KR_DS_RateWriter::SetInterval(double p_dStart, double p_dEnd) {
  m_bInterval = true;
  m_dStart = p_dStart;
  m_dEnd = p_dEnd;
}

// The formula works on logarithms of factorials: binomial(5, 2) is exp(ln 120 - ln 2 - ln 6) = 10.
// The max calls keep each argument of gammaln at 1 or more even where k is out of range, and the
// leading condition then multiplies the result by 0: for n = 2, k = 3 the exponential gives 1/3
// and the product 0.
const std::vector<std::pair<wxString, wxString>>& KR_DS_RateWriter::OctaveHelpers() {
  // The simulator's binomial coefficient of two reals, 0 outside 0 <= k <= n.
  static const std::vector<std::pair<wxString, wxString>> s_vHelpers = {
      {wxT("binomial"), wxT("binomial = @(n, k) (k >= 0 & k <= n) .* exp (gammaln (max (n, 0) + 1) - gammaln (max (k, 0) ")
                        wxT("+ 1) - gammaln (max (n - k, 0) + 1));")}};
  return s_vHelpers;
}

// Names the writer can put into a text, built from the reader's own list so that a function added
// there is reserved here as well. The square is left out because Text writes it as a power in
// Octave and Modelica.
std::vector<wxString> KR_DS_RateWriter::CalledNames(Language p_eLanguage) {
  std::vector<wxString> l_vNames;
  for (const char* l_pchName : KR_DS_RateReader::OneArgumentFunctions())
    if (std::string(l_pchName) != "sqr") l_vNames.push_back(wxString::FromAscii(l_pchName));
  for (const wxChar* l_pchName : {wxT("min"), wxT("max")}) l_vNames.push_back(l_pchName);
  if (p_eLanguage != Language::Rates) l_vNames.push_back(wxT("rem"));
  if (p_eLanguage == Language::Octave) {
    // These are values rather than calls, but Text writes them by name, so a variable of the same
    // name would hide them.
    for (const wxChar* l_pchName : {wxT("Inf"), wxT("NaN")}) l_vNames.push_back(l_pchName);
    for (const auto& l_rHelper : OctaveHelpers()) l_vNames.push_back(l_rHelper.first);
  }
  return l_vNames;
}

// Takes a verb phrase and makes it a reason, such as "it calls the binomial coefficient, which
// Modelica does not have". It returns false so that a caller can set the reason and fail in one
// statement.
bool KR_DS_RateWriter::Lacks(const wxString& p_sWhat, wxString* p_psReason) const {
  *p_psReason = wxT("it ") + p_sWhat + wxT(", which ") + m_sLanguage + wxT(" does not have");
  return false;
}

// The root's level is dropped, as nothing stands around it. The root is asked for as a number, so
// a rate that is just a comparison becomes "(if a>b then 1 else 0)" in Modelica.
bool KR_DS_RateWriter::Write(const KR_DS_RateNode& p_rRoot, wxString* p_psText, wxString* p_psReason) const {
  int l_nLevel = kAtom;
  if (m_eLanguage == Language::Latex) return LatexText(p_rRoot, p_psText, &l_nLevel, p_psReason);
  return Text(p_rRoot, false, p_psText, &l_nLevel, p_psReason);
}

// The refusal is set only on failure and the tree only on success, so a caller must not read the
// one for the other.
bool KR_DS_RateWriter::WriteRateOf(const KR_DS_RateReader& p_rReader, KR_DS_Node* p_pcTransition, const wxString& p_sRate,
                                   wxString* p_psText, wxString* p_psRefusal, KR_DS_RateNode* p_pcTree) const {
  KR_DS_RateNode l_cRate;
  wxString l_sReason;
  const bool l_bRead = p_rReader.Read(p_sRate, KR_DS_RateReader::PrePlacesOf(p_pcTransition), &l_cRate, &l_sReason);
  if (l_bRead && Write(l_cRate, p_psText, &l_sReason)) {
    // Moved out only now that Write has finished reading it.
    if (p_pcTree) *p_pcTree = std::move(l_cRate);
    return true;
  }
  *p_psRefusal = wxT("The rate function of transition ") + kr_formula::NameOf(p_pcTransition) +
                 (l_bRead ? wxT(" cannot be written for ") + m_sLanguage + wxT(": ") + l_sReason + wxT(": ") + p_sRate
                          : wxT(" cannot be read: ") + p_sRate + wxT(" (") + l_sReason + wxT(")"));
  return false;
}

// Writes one node and reports its level without bracketing the node for its surroundings; that is
// left to l_fOperand in the caller. The level starts at kAtom, and only the branches that write an
// operator lower it.
bool KR_DS_RateWriter::Text(const KR_DS_RateNode& p_rNode, bool p_bTruth, wxString* p_psText, int* p_pnLevel,
                            wxString* p_psReason) const {
  const bool l_bModelica = m_eLanguage == Language::Modelica;
  const bool l_bOctave = m_eLanguage == Language::Octave;
  *p_pnLevel = kAtom;
  // Modelica tells truth values from numbers: each is turned into the other where the other is
  // asked for.
  if (l_bModelica && p_bTruth != p_rNode.IsTruth()) {
    wxString l_sText;
    int l_nLevel = kAtom;
    // With the flag turned round it matches the node's own kind, so the inner call passes this
    // branch by and the recursion ends. A place a used in logic becomes "(abs(a) > 0)", true for
    // any value but 0. Both forms bring their own brackets, which is why the level stays kAtom.
    if (!Text(p_rNode, !p_bTruth, &l_sText, &l_nLevel, p_psReason)) return false;
    *p_psText = p_bTruth ? wxT("(abs(") + l_sText + wxT(") > 0)") : wxT("(if ") + l_sText + wxT(" then 1 else 0)");
    return true;
  }
  // Brackets an operand that binds looser than p_nLevel, or equally where p_bBracketEqual says its
  // side does not group; p_bAlso forces them. For a subtraction the left operand may be of equal
  // level and the right may not, giving "a-b-c" but "a-(b-c)".
  auto l_fOperand = [&](const KR_DS_RateNode& p_rOperand, bool p_bTruthOperand, int p_nLevel, bool p_bBracketEqual,
                        wxString* p_psOut, bool p_bAlso = false) {
    int l_nLevel = kAtom;
    if (!Text(p_rOperand, p_bTruthOperand, p_psOut, &l_nLevel, p_psReason)) return false;
    // A negation or not under another operator is bracketed in every language: "a--b" would be
    // a decrement to Octave.
    const bool l_bPrefix = p_rOperand.m_eKind == KR_DS_RateNode::Kind::Unary ||
                           (p_rOperand.m_eKind == KR_DS_RateNode::Kind::Number && p_rOperand.m_dValue < 0);
    // A negative number reports kAtom although its text starts with a sign, so its value has to be
    // tested, not its level.
    if (p_bAlso || l_bPrefix || l_nLevel < p_nLevel || (p_bBracketEqual && l_nLevel == p_nLevel))
      *p_psOut = wxT("(") + *p_psOut + wxT(")");
    return true;
  };
  // The rate language binds its comparisons and logic tighter than its arithmetic: an operand is
  // bracketed also where the common order (Octave's, ^ grouping from the right) would read it
  // otherwise, so that the text means the same to a reader as to the simulator.
  auto l_fCommonly = [&](ExprOp p_eParent, const KR_DS_RateNode& p_rOperand, bool p_bLeft) {
    // Adding b>c to a needs no brackets by the simulator's levels, yet "a+b>c" would commonly be
    // read as a sum compared with c; this makes it "a+(b>c)".
    if (m_eLanguage != Language::Rates || p_rOperand.m_eKind != KR_DS_RateNode::Kind::Binary) return false;
    const auto l_fCommon = [](ExprOp p_eOp) {
      Binding l_cBinding = BindingOf(Language::Octave, p_eOp);
      if (p_eOp == ExprOp::Pow) l_cBinding.m_eGroups = Groups::Right;
      return l_cBinding;
    };
    // The remainder has the level of a call in Octave's table, so every binary operand under it is
    // bracketed: "(a*b)%c".
    const Binding l_cParent = l_fCommon(p_eParent), l_cOperand = l_fCommon(p_rOperand.m_eOp);
    return l_cOperand.m_nLevel < l_cParent.m_nLevel ||
           (l_cOperand.m_nLevel == l_cParent.m_nLevel && l_cParent.m_eGroups != (p_bLeft ? Groups::Left : Groups::Right));
  };
  // Commas separate the arguments, so their levels are ignored and none is bracketed. The call
  // itself keeps the level kAtom set on entry.
  auto l_fCall = [&](const wxString& p_sName, const std::vector<KR_DS_RateNode>& p_vArgs, bool p_bTruthArgs) {
    wxString l_sText = p_sName + wxT("(");
    for (size_t l_n = 0; l_n < p_vArgs.size(); ++l_n) {
      wxString l_sArg;
      int l_nLevel = kAtom;
      if (!Text(p_vArgs[l_n], p_bTruthArgs, &l_sArg, &l_nLevel, p_psReason)) return false;
      l_sText += (l_n ? wxT(",") : wxT("")) + l_sArg;
    }
    *p_psText = l_sText + wxT(")");
    return true;
  };
  switch (p_rNode.m_eKind) {
    case KR_DS_RateNode::Kind::Number: {
      const double l_d = p_rNode.m_dValue;
      // Tested first because these values have no digits to format and each language spells them
      // its own way, or has no form for them.
      if (std::isnan(l_d) || std::isinf(l_d)) {
        const bool l_bNaN = std::isnan(l_d);
        if (l_bModelica) return Lacks(l_bNaN ? wxT("reads the value nan") : wxT("reads the value inf"), p_psReason);
        *p_psText = l_bOctave ? (l_bNaN ? wxT("NaN") : wxT("Inf")) : (l_bNaN ? wxT("nan") : wxT("inf"));
        if (!l_bNaN && l_d < 0) *p_psText = wxT("-") + *p_psText;
      } else {
        *p_psText = KR_DS_ContinuousPlaceFormula::FormatNumber(l_d);
      }
      return true;
    }
    case KR_DS_RateNode::Kind::Place:
    // The printed name is reported as kAtom, so the name printer must return something that can
    // stand beside any operator without brackets.
    case KR_DS_RateNode::Kind::Value: *p_psText = m_fNames(p_rNode); return true;
    case KR_DS_RateNode::Kind::Time:
      *p_psText = l_bOctave ? wxT("t") : wxT("time");
      return true;
    case KR_DS_RateNode::Kind::Start:
    case KR_DS_RateNode::Kind::End: {
      const bool l_bStart = p_rNode.m_eKind == KR_DS_RateNode::Kind::Start;
      // A set interval wins in every language written here; without one only the rate language can
      // still name the two ends.
      if (m_bInterval) {
        *p_psText = KR_DS_ContinuousPlaceFormula::FormatNumber(l_bStart ? m_dStart : m_dEnd);
        return true;
      }
      if (m_eLanguage != Language::Rates)
        return Lacks(wxString(wxT("reads ")) + (l_bStart ? wxT("_SimStart, the simulation's start,")
                                                         : wxT("_SimEnd, the simulation's end,")),
                     p_psReason);
      *p_psText = l_bStart ? wxT("_SimStart") : wxT("_SimEnd");
      return true;
    }
    case KR_DS_RateNode::Kind::Unary: {
      // In the rate language 9 lies above all the binary levels (1 to 8), so any binary operand of
      // a sign or a not is bracketed, as in "-(a^b)".
      const Binding l_cBinding = m_eLanguage == Language::Rates ? Binding{9, Groups::Neither}
                                                                 : BindingOf(m_eLanguage, p_rNode.m_eOp);
      const bool l_bNot = p_rNode.m_eOp == ExprOp::Not;
      wxString l_sOperand;
      // A Modelica negation ranks as a sum but needs an operand at least as tight as a product:
      // "-a*b" stays bare, "-(a+b)" does not.
      const int l_nOperandLevel = l_bModelica && !l_bNot ? 6 : l_cBinding.m_nLevel;
      if (!l_fOperand(p_rNode.m_vArgs.at(0), l_bNot, l_nOperandLevel, false, &l_sOperand)) return false;
      *p_psText = OperatorText(m_eLanguage, p_rNode.m_eOp) + l_sOperand;
      *p_pnLevel = l_cBinding.m_nLevel;
      return true;
    }
    case KR_DS_RateNode::Kind::Binary: {
      const ExprOp l_eOp = p_rNode.m_eOp;
      const KR_DS_RateNode& a = p_rNode.m_vArgs.at(0);
      const KR_DS_RateNode& b = p_rNode.m_vArgs.at(1);
      if (l_eOp == ExprOp::Mod && m_eLanguage != Language::Rates) {
        // The simulator's remainder keeps the sign of the dividend, as rem does.
        return l_fCall(wxT("rem"), p_rNode.m_vArgs, false);
      }
      // Modelica compares Real values for equality only inside functions.
      if (l_bModelica && (l_eOp == ExprOp::Eq || l_eOp == ExprOp::Ne)) {
        // Equality becomes "a>=b and a<=b", inequality "a<b or a>b". Both operands are written
        // twice, so nested tests grow the text quickly. The new node goes back through Text to get
        // its brackets by the usual rules, and as it is a truth value like the one replaced, it is
        // asked for as such.
        const bool l_bEq = l_eOp == ExprOp::Eq;
        KR_DS_RateNode l_cFirst = KR_DS_RateNode::Binary(l_bEq ? ExprOp::Ge : ExprOp::Lt, a, b);
        KR_DS_RateNode l_cSecond = KR_DS_RateNode::Binary(l_bEq ? ExprOp::Le : ExprOp::Gt, a, b);
        return Text(KR_DS_RateNode::Binary(l_bEq ? ExprOp::And : ExprOp::Or, std::move(l_cFirst), std::move(l_cSecond)),
                    true, p_psText, p_pnLevel, p_psReason);
      }
      const Binding l_cBinding = BindingOf(m_eLanguage, l_eOp);
      const bool l_bLogic = l_eOp == ExprOp::And || l_eOp == ExprOp::Or;
      wxString l_sLeft, l_sRight;
      // An operand of equal level is bracketed on each side the operator does not group from, so a
      // comparison brackets another comparison on both. Logic asks its operands for truth values,
      // the other operators for numbers.
      if (!l_fOperand(a, l_bLogic, l_cBinding.m_nLevel, l_cBinding.m_eGroups != Groups::Left, &l_sLeft,
                      l_fCommonly(l_eOp, a, true)) ||
          !l_fOperand(b, l_bLogic, l_cBinding.m_nLevel, l_cBinding.m_eGroups != Groups::Right, &l_sRight,
                      l_fCommonly(l_eOp, b, false)))
        return false;
      *p_psText = l_sLeft + OperatorText(m_eLanguage, l_eOp) + l_sRight;
      *p_pnLevel = l_cBinding.m_nLevel;
      return true;
    }
    case KR_DS_RateNode::Kind::Call: {
      const std::string& l_sName = p_rNode.m_sName;
      const wxString l_sShown = wxString::FromUTF8(l_sName);
      // Built as a node rather than as text, so the base is bracketed where needed, "(a+b)^2", and
      // the caller sees the level of a power instead of a call.
      if (l_sName == "sqr" && m_eLanguage != Language::Rates)
        return Text(KR_DS_RateNode::Binary(ExprOp::Pow, p_rNode.m_vArgs.at(0), KR_DS_RateNode::Number(2)), p_bTruth,
                    p_psText, p_pnLevel, p_psReason);
      if ((l_sName == "min" || l_sName == "max") && m_eLanguage != Language::Rates) {
        // Both languages take two arguments at a time.
        if (p_rNode.m_vArgs.size() == 1) return Text(p_rNode.m_vArgs[0], p_bTruth, p_psText, p_pnLevel, p_psReason);
        // Folds from the left: min of a, b and c becomes "min(min(a,b),c)". A single argument has
        // been dealt with above, and the tree holds at least one, so the first two exist here.
        KR_DS_RateNode l_cPair = KR_DS_RateNode::Call(l_sName, {p_rNode.m_vArgs[0], p_rNode.m_vArgs[1]});
        for (size_t l_n = 2; l_n < p_rNode.m_vArgs.size(); ++l_n)
          l_cPair = KR_DS_RateNode::Call(l_sName, {std::move(l_cPair), p_rNode.m_vArgs[l_n]});
        // Exactly two arguments must go on to the plain call below; sent through here they would
        // build the same pair again without end.
        if (p_rNode.m_vArgs.size() > 2) return Text(l_cPair, p_bTruth, p_psText, p_pnLevel, p_psReason);
      }
      // Octave passes this test and calls the function that OctaveHelpers defines, so its program
      // has to contain that line.
      if (l_sName == "binomial" && l_bModelica) return Lacks(wxT("calls the binomial coefficient"), p_psReason);
      if (l_sName == "LigandBindingPotential" && m_eLanguage != Language::Rates)
        return Lacks(wxT("calls LigandBindingPotential of an argument that is no whole number"), p_psReason);
      return l_fCall(l_sShown, p_rNode.m_vArgs, false);
    }
  }
  *p_psReason = wxT("it holds an expression that cannot be written");
  // Every case above returns, so this is reached only by a kind outside the enumeration.
  return false;
}
