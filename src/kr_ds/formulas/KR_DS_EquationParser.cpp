/*
 * A recursive descent over a single token of lookahead: NextToken fills m_nTokenType and m_sToken
 * and leaves m_nPosition on the next unread character to the left, and the four grammar rules
 * share this state. As the last operand is read first, the recursive call covers all that stands
 * before it and becomes the left operand, which yields the grouping to the left. A rule that fails
 * frees the subtrees it holds and returns null. The constructor runs the whole parse; afterwards
 * the stored tree is only read.
 */
#include "kr_ds/formulas/KR_DS_EquationParser.h"

#include <wx/msgdlg.h>

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_ElementClass.h"
#include "kr_ds/attributes/kr_attribute_numbers.h"
#include "kr_ds/formulas/KR_DS_EquationParserOperator.h"
#include "kr_ds/formulas/KR_DS_EquationParserVariable.h"
#include "kr_ds/formulas/KR_DS_FormulaNames.h"

namespace {

// These characters form names and numbers alike; NextToken decides between the two from the
// characters it meets.
bool InWordSet(wxChar c) {
  return (c >= wxT('0') && c <= wxT('9')) || (c >= wxT('A') && c <= wxT('Z')) ||
         (c >= wxT('a') && c <= wxT('z')) || wxString(wxT(".!#$:?@_|")).Find(c) != wxNOT_FOUND;
}

bool IsNumberChar(wxChar c) { return (c >= wxT('0') && c <= wxT('9')) || c == wxT('.'); }

// The text as a decimal number with "." as decimal point, or 0 when it does not convert whole.
long double ToNumber(const wxString& p_sText) {
  long double l_nValue = 0;
  return KR_WholeLongDouble(p_sText, &l_nValue) ? l_nValue : 0;
}

}  // namespace

// Built first in each grammar rule, which then tests m_bTooDeep. The flag is never taken back, so
// once it is set all pending rules return null, while the destructor still brings the count down
// on every way out. A plain sum of 1997 names reaches depth 2000 and passes; one more name is
// refused.
class KR_DS_EquationParser::Depth {
 public:
  explicit Depth(KR_DS_EquationParser& p_rParser) : m_rParser(p_rParser) {
    if (++m_rParser.m_nDepth > MAX_DEPTH) m_rParser.m_bTooDeep = true;
  }
  ~Depth() { --m_rParser.m_nDepth; }
  Depth(const Depth&) = delete;
  Depth& operator=(const Depth&) = delete;

 private:
  KR_DS_EquationParser& m_rParser;
};

KR_DS_EquationParser::KR_DS_EquationParser(KR_DS_Node* p_pcNode, const wxString& p_sEquation)
    : m_pcNode(p_pcNode), m_sEquation(p_sEquation) {
  m_pcTop = Parse();
  // The list holds borrowed pointers to leaves of the tree, so it is filled only once the tree is
  // complete. Without a tree it stays empty.
  m_lVariables.clear();
  GetVariables(m_pcTop);
  // Stays null without a node or its class object, and the variables are then given a null graph.
  KR_DS_Graph* l_pcGraph = m_pcNode && m_pcNode->GetClassObject() ? m_pcNode->GetClassObject()->GetParentGraph() : nullptr;
  for (KR_DS_EquationParserVariable* l_pcVariable : m_lVariables) l_pcVariable->SetGraph(l_pcGraph);
}

KR_DS_EquationParser::~KR_DS_EquationParser() {
  m_lVariables.clear();
  delete m_pcTop;
}

wxString KR_DS_EquationParser::NodeName() const { return kr_formula::NameOf(m_pcNode); }

void KR_DS_EquationParser::ReportParseError(const wxString& p_sPrefix, const wxString& p_sMessage) {
  KR_LOGDEBUG_(p_sPrefix + p_sMessage);
  KR_MESSAGEBOX(p_sMessage, wxT("Parse error"), wxOK | wxICON_ERROR, nullptr, -1, -1);
  m_bParseError = true;
}

// A token is consumed from its last character to its first. Brackets leave m_sToken empty, because
// their type says everything. At the start of the text the position is -1 and each further call
// yields END again.
void KR_DS_EquationParser::NextToken() {
  m_sToken.clear();
  m_nTokenType = KR_DS_EQUATIONPARSERTOKEN_NONE;
  if (m_nPosition < 0) {
    m_nTokenType = KR_DS_EQUATIONPARSERTOKEN_END;
    return;
  }
  wxChar c = m_sEquation[m_nPosition];
  while (c == wxT('\t') || c == wxT('\n') || c == wxT(' ')) {
    if (--m_nPosition < 0) {
      m_nTokenType = KR_DS_EQUATIONPARSERTOKEN_END;
      return;
    }
    c = m_sEquation[m_nPosition];
  }
  switch (c) {
    case wxT('+'): m_nTokenType = KR_DS_EQUATIONPARSERTOKEN_PLUS; m_sToken = c; --m_nPosition; return;
    case wxT('-'): m_nTokenType = KR_DS_EQUATIONPARSERTOKEN_MINUS; m_sToken = c; --m_nPosition; return;
    case wxT('*'): m_nTokenType = KR_DS_EQUATIONPARSERTOKEN_TIMES; m_sToken = c; --m_nPosition; return;
    case wxT('/'): m_nTokenType = KR_DS_EQUATIONPARSERTOKEN_DIVIDE; m_sToken = c; --m_nPosition; return;
    case wxT('^'): m_nTokenType = KR_DS_EQUATIONPARSERTOKEN_POWER; m_sToken = c; --m_nPosition; return;
    case wxT('('): m_nTokenType = KR_DS_EQUATIONPARSERTOKEN_OPEN; --m_nPosition; return;
    case wxT(')'): m_nTokenType = KR_DS_EQUATIONPARSERTOKEN_CLOSE; --m_nPosition; return;
    default: break;
  }
  if (InWordSet(c)) {
    // The type is provisional and can only change from number to identifier: "k1" starts as a
    // number at the 1 and turns into an identifier at the k, while "2.5" remains a number.
    m_nTokenType = IsNumberChar(c) ? KR_DS_EQUATIONPARSERTOKEN_NUMBER : KR_DS_EQUATIONPARSERTOKEN_IDENTIFIER;
    m_sToken = c;
    --m_nPosition;
    while (m_nPosition >= 0 && InWordSet(m_sEquation[m_nPosition])) {
      const wxChar l_cNext = m_sEquation[m_nPosition];
      // Prepended because the characters arrive in reverse order.
      m_sToken.Prepend(l_cNext);
      if (!IsNumberChar(l_cNext)) m_nTokenType = KR_DS_EQUATIONPARSERTOKEN_IDENTIFIER;
      --m_nPosition;
    }
    return;
  }
  // The type stays NONE and the position does not move, so no rule can take the sign as an
  // operand. The message counts positions from 1, the index from 0.
  ReportParseError(wxT("KR_DS_EquationParser::NextToken(): "),
                   wxT("Parse error in ") + NodeName() + wxT("; Faulty Sign ") + wxString(c) +
                       wxString::Format(wxT(" at position %d"), m_nPosition + 1) +
                       wxT(" in equation\n") + m_sEquation + wxT("\ndetected."));
}

KR_DS_EquationParserObject* KR_DS_EquationParser::Parse() {
  m_nPosition = static_cast<int>(m_sEquation.length()) - 1;
  NextToken();
  KR_DS_EquationParserObject* l_pcTree = Expression();
  // Tested before anything else, so that the depth is reported as the cause and not the token at
  // which the rules happened to stop.
  if (m_bTooDeep) {
    delete l_pcTree;
    ReportParseError(wxT("KR_DS_EquationParser::Parse(): "),
                     wxT("Parse error in ") + NodeName() +
                         wxString::Format(wxT("; the equation is nested too deeply: more than %d operations or brackets "
                                              "inside one another."),
                                          MAX_DEPTH));
    return nullptr;
  }
  if (l_pcTree) {
    // A complete expression was read but text remains in front of it. For "a b" the tree is just
    // b; it is kept, with the parse error set.
    if (m_nTokenType != KR_DS_EQUATIONPARSERTOKEN_END)
      ReportParseError(wxT("KR_DS_EquationParser::Parse(): "),
                       wxT("Parse error in ") + NodeName() + wxT("; Equation to long."));
    return l_pcTree;
  }
  // The token that stopped the rules starts one to the right of the unread position. For "a+" this
  // is index 1, reported as position 2. The range test covers an empty text, which also ends here
  // and shows a blank as its sign.
  const int l_nNext = m_nPosition + 1;
  const wxString l_sSign = l_nNext >= 0 && l_nNext < static_cast<int>(m_sEquation.length())
                               ? wxString(m_sEquation[l_nNext]) : wxString(wxT(" "));
  ReportParseError(wxT("KR_DS_EquationParser::Parse(): "),
                   wxT("Parse error in ") + NodeName() + wxT("; Unexpected sign ") + l_sSign +
                       wxString::Format(wxT(" at position %d"), m_nPosition + 2) +
                       wxT(" in equation\n") + m_sEquation + wxT("\nfound."));
  return nullptr;
}

KR_DS_EquationParserObject* KR_DS_EquationParser::Expression() {
  const Depth l_cDepth(*this);
  if (m_bTooDeep) return nullptr;
  KR_DS_EquationParserObject* l_pcTerm = Term();
  // The term is the rightmost one. For 9-4-3 it is 3, the recursive call returns 9-4, and the
  // result is 2; a tree grouped to the right would give 8.
  if (!l_pcTerm) return nullptr;
  if (m_nTokenType != KR_DS_EQUATIONPARSERTOKEN_PLUS && m_nTokenType != KR_DS_EQUATIONPARSERTOKEN_MINUS)
    return l_pcTerm;
  const KR_DS_EQUATIONPARSEROPERATOR_TYPE l_nOp = m_nTokenType == KR_DS_EQUATIONPARSERTOKEN_PLUS
                                                      ? KR_DS_EQUATIONPARSEROPERATOR_ADD
                                                      : KR_DS_EQUATIONPARSEROPERATOR_SUB;
  NextToken();
  // Position and token are both needed to tell whether the rest read anything. In ")+a" the
  // bracket is already the current token with position -1; reading on leaves the position at -1,
  // and only the type changes, from CLOSE to END.
  const int l_nPositionBefore = m_nPosition;
  const int l_nTokenBefore = m_nTokenType;
  KR_DS_EquationParserObject* l_pcRest = Expression();
  if (l_pcRest) return new KR_DS_EquationParserOperator(l_nOp, l_pcRest, l_pcTerm);
  if (m_bTooDeep) {
    delete l_pcTerm;
    return nullptr;
  }
  // A rest that read nothing makes the sign a leading one. A rest that read tokens and then
  // failed is malformed; taking the sign as leading would drop what it read without a word.
  if (m_nPosition != l_nPositionBefore || m_nTokenType != l_nTokenBefore) {
    delete l_pcTerm;
    return nullptr;
  }
  // A leading sign is an operator with its operand on the left and null on the right. It applies
  // to the whole term, so "-a*b" negates the product.
  return new KR_DS_EquationParserOperator(l_nOp, l_pcTerm, nullptr);
}

KR_DS_EquationParserObject* KR_DS_EquationParser::Term() {
  const Depth l_cDepth(*this);
  if (m_bTooDeep) return nullptr;
  KR_DS_EquationParserObject* l_pcExponent = Exponent();
  if (!l_pcExponent) return nullptr;
  if (m_nTokenType != KR_DS_EQUATIONPARSERTOKEN_TIMES && m_nTokenType != KR_DS_EQUATIONPARSERTOKEN_DIVIDE)
    return l_pcExponent;
  const KR_DS_EQUATIONPARSEROPERATOR_TYPE l_nOp = m_nTokenType == KR_DS_EQUATIONPARSERTOKEN_TIMES
                                                      ? KR_DS_EQUATIONPARSEROPERATOR_MUL
                                                      : KR_DS_EQUATIONPARSEROPERATOR_DIV;
  NextToken();
  KR_DS_EquationParserObject* l_pcRest = Term();
  // Unlike a sum, a product has no form without a left operand, so a missing one is an error.
  if (!l_pcRest) {
    delete l_pcExponent;
    return nullptr;
  }
  // The rest stands earlier in the text and goes to the left: 8/4/2 is read as (8/4)/2 and gives
  // 1.
  return new KR_DS_EquationParserOperator(l_nOp, l_pcRest, l_pcExponent);
}

KR_DS_EquationParserObject* KR_DS_EquationParser::Exponent() {
  const Depth l_cDepth(*this);
  if (m_bTooDeep) return nullptr;
  KR_DS_EquationParserObject* l_pcFactor = Factor();
  if (!l_pcFactor) return nullptr;
  if (m_nTokenType != KR_DS_EQUATIONPARSERTOKEN_POWER) return l_pcFactor;
  NextToken();
  KR_DS_EquationParserObject* l_pcRest = Exponent();
  if (!l_pcRest) {
    delete l_pcFactor;
    return nullptr;
  }
  // Powers group to the left as well: 2^3^2 is (2^3)^2, which is 64, not 2^9.
  return new KR_DS_EquationParserOperator(KR_DS_EQUATIONPARSEROPERATOR_POW, l_pcRest, l_pcFactor);
}

KR_DS_EquationParserObject* KR_DS_EquationParser::Factor() {
  const Depth l_cDepth(*this);
  if (m_bTooDeep) return nullptr;
  if (m_nTokenType == KR_DS_EQUATIONPARSERTOKEN_IDENTIFIER) {
    auto* l_pcVariable = new KR_DS_EquationParserVariable(m_sToken, -1);
    NextToken();
    return l_pcVariable;
  }
  if (m_nTokenType == KR_DS_EQUATIONPARSERTOKEN_NUMBER) {
    auto* l_pcConstant = new KR_DS_EquationParserConstant(ToNumber(m_sToken));
    NextToken();
    return l_pcConstant;
  }
  // Reading backwards, a group begins with its closing bracket. Any other token is left unread,
  // which lets Expression recognise a leading sign.
  if (m_nTokenType != KR_DS_EQUATIONPARSERTOKEN_CLOSE) return nullptr;
  NextToken();
  KR_DS_EquationParserObject* l_pcInner = Expression();
  // The inner expression has to stop exactly at the opening bracket; for "a+b)" it stops at END
  // and is discarded.
  if (m_bTooDeep || m_nTokenType != KR_DS_EQUATIONPARSERTOKEN_OPEN) {
    delete l_pcInner;
    return nullptr;
  }
  NextToken();
  return l_pcInner;
}

// Going left before right yields the order of the text. A name used twice appears twice, once for
// each leaf. Constants and the null operand of a leading sign match neither cast and end the walk.
void KR_DS_EquationParser::GetVariables(KR_DS_EquationParserObject* p_pcNode) {
  if (auto* l_pcVariable = dynamic_cast<KR_DS_EquationParserVariable*>(p_pcNode)) {
    m_lVariables.push_back(l_pcVariable);
  } else if (auto* l_pcOperator = dynamic_cast<KR_DS_EquationParserOperator*>(p_pcNode)) {
    GetVariables(l_pcOperator->GetLeft());
    GetVariables(l_pcOperator->GetRight());
  }
}

KR_DS_EQUATIONPARSEROPERATOR_TYPE KR_DS_EquationParser::AddOperator() {
  if (m_nTokenType == KR_DS_EQUATIONPARSERTOKEN_PLUS) return KR_DS_EQUATIONPARSEROPERATOR_ADD;
  if (m_nTokenType == KR_DS_EQUATIONPARSERTOKEN_MINUS) return KR_DS_EQUATIONPARSEROPERATOR_SUB;
  return KR_DS_EQUATIONPARSEROPERATOR_NONE;
}

KR_DS_EQUATIONPARSEROPERATOR_TYPE KR_DS_EquationParser::MulOperator() {
  if (m_nTokenType == KR_DS_EQUATIONPARSERTOKEN_TIMES) return KR_DS_EQUATIONPARSEROPERATOR_MUL;
  if (m_nTokenType == KR_DS_EQUATIONPARSERTOKEN_DIVIDE) return KR_DS_EQUATIONPARSEROPERATOR_DIV;
  return KR_DS_EQUATIONPARSEROPERATOR_NONE;
}

KR_DS_EQUATIONPARSEROPERATOR_TYPE KR_DS_EquationParser::ExpOperator() {
  return m_nTokenType == KR_DS_EQUATIONPARSERTOKEN_POWER ? KR_DS_EQUATIONPARSEROPERATOR_POW
                                                         : KR_DS_EQUATIONPARSEROPERATOR_NONE;
}

long double KR_DS_EquationParser::Calculate() {
  // A missing tree also yields 0, so a caller has to ask GetParseError() to tell it from an
  // equation whose value is 0.
  KR_CHECK_POINTER(m_pcTop, return 0.0);
  return m_pcTop->Calculate();
}

long double KR_DS_EquationParser::Calculate(std::map<wxString, KR_DS_EquationParserObject*>& p_rmMap) {
  KR_CHECK_POINTER(m_pcTop, return 0.0);
  return m_pcTop->Calculate(p_rmMap);
}

wxString KR_DS_EquationParser::ToString() {
  KR_CHECK_POINTER(m_pcTop, return wxString());
  return m_pcTop->ToString();
}

wxString KR_DS_EquationParser::ToTexString(bool p_bGreek, bool p_bBrackets, bool p_bEscape) {
  KR_CHECK_POINTER(m_pcTop, return wxString());
  return m_pcTop->ToTexString(p_bGreek, p_bBrackets, p_bEscape);
}

bool KR_DS_EquationParser::GetParseError() {
  // A tree alone does not mean success: one kept despite unread text in front of it passes this
  // check, and the flag below reports it.
  KR_CHECK_POINTER(m_pcTop, return true);
  return m_bParseError;
}
