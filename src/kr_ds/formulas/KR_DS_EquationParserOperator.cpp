/*
 * Prints an operator node as plain text or LaTeX and computes its value, in each case by recursion
 * into the operands. A root call enters Print or PrintTex with the root flag set; from there an
 * operand is asked for its text with this node's kind and its side, and an operator operand
 * decides for itself whether it needs brackets there. A sum under a leading minus is bracketed by
 * the parent instead. Evaluation takes the operand values first and joins them in Combine.
 */
#include "kr_ds/formulas/KR_DS_EquationParserOperator.h"

#include <cmath>

namespace {

typedef KR_DS_EQUATIONPARSEROPERATOR_TYPE Op;

// Places of a node under its parent, the columns of the bracket tables. The operand of a
// leading minus stands where the left operand of a SUB stands, except for sums (below).
enum Place { LADD, RADD, LSUB, RSUB, LMUL, RMUL, LDIV, RDIV, LPOW, RPOW, PLACES };
// Rows: ADD with two operands, SUB (also a leading minus), MUL, DIV, POW. 1 brackets the node.
// Where the grouping rules leave a choice, brackets are set so that the text reads back as the
// tree: a-(b-c), a/(b*c), a^(b^c) and, in LaTeX, \left(a^{b}\right)^{c}.
const int g_aanPlain[5][PLACES] = {
    {0, 0, 0, 1, 1, 1, 1, 1, 1, 1},
    {0, 1, 0, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 0, 0, 0, 1, 1, 1},
    {1, 1, 1, 1, 0, 1, 0, 1, 1, 1},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
};
// The DIV columns are zero because the braces of \frac already group: (1+2)/3 needs brackets in
// plain text but not here. In the same way a power in an exponent is held by the braces of ^{},
// while a power as the base still gets brackets.
const int g_aanTex[5][PLACES] = {
    {0, 0, 0, 1, 1, 1, 0, 0, 1, 1},
    {0, 1, 0, 1, 1, 1, 0, 0, 1, 1},
    {0, 0, 0, 0, 0, 0, 0, 0, 1, 1},
    {0, 0, 0, 0, 0, 0, 0, 0, 1, 1},
    {0, 0, 0, 0, 0, 0, 0, 0, 1, 0},
};

// NONE also lands in the POW columns; this does no harm, since Bracketed answers for a NONE parent
// before it reads the table.
Place PlaceUnder(Op p_nParent, bool p_bRight) {
  switch (p_nParent) {
    case KR_DS_EQUATIONPARSEROPERATOR_ADD: return p_bRight ? RADD : LADD;
    case KR_DS_EQUATIONPARSEROPERATOR_SUB: return p_bRight ? RSUB : LSUB;
    case KR_DS_EQUATIONPARSEROPERATOR_MUL: return p_bRight ? RMUL : LMUL;
    case KR_DS_EQUATIONPARSEROPERATOR_DIV: return p_bRight ? RDIV : LDIV;
    default: return p_bRight ? RPOW : LPOW;
  }
}

// Whether the operator node goes in brackets at this place.
bool Bracketed(const int (&p_aanTable)[5][PLACES], Op p_nNode, Place p_ePlace,
               Op p_nParent, bool p_bTex) {
  // NONE has no row in the tables, so it must be settled before the lookup: it is bracketed under
  // any operator, except in a LaTeX fraction.
  if (p_nNode == KR_DS_EQUATIONPARSEROPERATOR_NONE)
    return p_nParent != KR_DS_EQUATIONPARSEROPERATOR_NONE &&
           !(p_bTex && p_nParent == KR_DS_EQUATIONPARSEROPERATOR_DIV);
  if (p_nParent == KR_DS_EQUATIONPARSEROPERATOR_NONE) return false;
  int l_nRow = 0;
  switch (p_nNode) {
    case KR_DS_EQUATIONPARSEROPERATOR_ADD: l_nRow = 0; break;
    case KR_DS_EQUATIONPARSEROPERATOR_SUB: l_nRow = 1; break;
    case KR_DS_EQUATIONPARSEROPERATOR_MUL: l_nRow = 2; break;
    case KR_DS_EQUATIONPARSEROPERATOR_DIV: l_nRow = 3; break;
    default: l_nRow = 4;
  }
  return p_aanTable[l_nRow][p_ePlace] != 0;
}

}  // namespace

// Frees the whole subtree, as operator children delete their own operands in turn. A node may
// therefore hang under one parent only, or it would be deleted twice.
KR_DS_EquationParserOperator::~KR_DS_EquationParserOperator() {
  delete m_pcLeft;
  delete m_pcRight;
}

// To free or reuse the operand held so far, fetch it with GetLeft before this call; afterwards the
// node no longer knows it.
bool KR_DS_EquationParserOperator::SetLeft(KR_DS_EquationParserObject* p_pcLeft) {
  KR_CHECK_POINTER(p_pcLeft, return false);
  m_pcLeft = p_pcLeft;
  return true;
}

bool KR_DS_EquationParserOperator::SetRight(KR_DS_EquationParserObject* p_pcRight) {
  KR_CHECK_POINTER(p_pcRight, return false);
  m_pcRight = p_pcRight;
  return true;
}

wxString KR_DS_EquationParserOperator::ToString() { return Print(m_nOpType, false, true); }

wxString KR_DS_EquationParserOperator::ToString(KR_DS_EQUATIONPARSEROPERATOR_TYPE p_nParent, bool p_bRight) {
  return Print(p_nParent, p_bRight, false);
}

wxString KR_DS_EquationParserOperator::ToTexString(bool p_bGreek, bool p_bBrackets, bool p_bEscape) {
  return PrintTex(m_nOpType, false, true, p_bGreek, p_bBrackets, p_bEscape);
}

wxString KR_DS_EquationParserOperator::ToTexString(KR_DS_EQUATIONPARSEROPERATOR_TYPE p_nParent,
                                                   bool p_bRight, bool p_bGreek, bool p_bBrackets,
                                                   bool p_bEscape) {
  return PrintTex(p_nParent, p_bRight, false, p_bGreek, p_bBrackets, p_bEscape);
}

namespace {

// Sums and differences under a leading minus need brackets: "-a+b" reads as (-a)+b, "--a" not
// at all.
bool SumUnderLeadingMinus(KR_DS_EquationParserObject* p_pcOperand) {
  auto* l_pcOp = dynamic_cast<KR_DS_EquationParserOperator*>(p_pcOperand);
  // Leaves and a null operand fail the cast and need no brackets.
  if (!l_pcOp || !l_pcOp->GetLeft()) return false;
  return (l_pcOp->GetOpType() == KR_DS_EQUATIONPARSEROPERATOR_ADD && l_pcOp->GetRight()) ||
         l_pcOp->GetOpType() == KR_DS_EQUATIONPARSEROPERATOR_SUB;
}

bool IsLeadingPlus(KR_DS_EQUATIONPARSEROPERATOR_TYPE p_nType, KR_DS_EquationParserObject* p_pcRight) {
  return p_nType == KR_DS_EQUATIONPARSEROPERATOR_ADD && !p_pcRight;
}

}  // namespace

// At the root p_nParent is not used for brackets. Example: in a-(b-c) the right operand is a SUB
// in the RSUB column, which holds 1, so its brackets stay; in (a-b)-c the left one is in LSUB,
// which holds 0, and the text is a-b-c.
wxString KR_DS_EquationParserOperator::Print(Op p_nParent, bool p_bRight, bool p_bRoot) {
  if (!m_pcLeft) return wxString();
  // A leading plus prints only its operand, which then stands in its place.
  if (IsLeadingPlus(m_nOpType, m_pcRight))
    return p_bRoot ? m_pcLeft->ToString() : m_pcLeft->ToString(p_nParent, p_bRight);
  const bool l_bLeading = m_pcRight == nullptr;
  const bool l_bOpen =
      !p_bRoot && Bracketed(g_aanPlain, m_nOpType, PlaceUnder(p_nParent, p_bRight), p_nParent, false);
  wxString l_sText;
  if (l_bOpen) l_sText += wxT("(");
  const bool l_bLeadingMinus = l_bLeading && m_nOpType == KR_DS_EQUATIONPARSEROPERATOR_SUB;
  if (l_bLeadingMinus) l_sText += wxT("-");
  wxString l_sLeft = m_pcLeft->ToString(m_nOpType, false);
  // The table leaves sums at LSUB bare, which suits (a+b)-c but not a leading minus, so the
  // brackets are added here. They cannot double, because the ADD and SUB rows hold 0 in that
  // column. A minus of a minus a prints as -(-a).
  if (l_bLeadingMinus && SumUnderLeadingMinus(m_pcLeft)) l_sLeft = wxT("(") + l_sLeft + wxT(")");
  l_sText += l_sLeft;
  switch (m_nOpType) {
    case KR_DS_EQUATIONPARSEROPERATOR_ADD: if (m_pcRight) l_sText += wxT("+"); break;
    // With a single operand the sign already stands in front of it.
    case KR_DS_EQUATIONPARSEROPERATOR_SUB: if (m_pcRight) l_sText += wxT("-"); break;
    case KR_DS_EQUATIONPARSEROPERATOR_MUL: l_sText += wxT("*"); break;
    case KR_DS_EQUATIONPARSEROPERATOR_DIV: l_sText += wxT("/"); break;
    case KR_DS_EQUATIONPARSEROPERATOR_POW: l_sText += wxT("^"); break;
    default: break;
  }
  if (m_pcRight) l_sText += m_pcRight->ToString(m_nOpType, true);
  if (l_bOpen) l_sText += wxT(")");
  return l_sText;
}

// Same steps as Print, with the LaTeX table and braces. The escape flag is unused, and operands
// get false for it. Example: (1+2)/3 opens \frac{, prints the sum, separates with }{, prints 3 and
// closes with one brace.
wxString KR_DS_EquationParserOperator::PrintTex(Op p_nParent, bool p_bRight, bool p_bRoot,
                                                bool p_bGreek, bool p_bBrackets, bool) {
  if (!m_pcLeft) return wxString();
  if (IsLeadingPlus(m_nOpType, m_pcRight))
    return p_bRoot ? m_pcLeft->ToTexString(p_bGreek, p_bBrackets, false)
                   : m_pcLeft->ToTexString(p_nParent, p_bRight, p_bGreek, p_bBrackets, false);
  const bool l_bLeading = m_pcRight == nullptr;
  const bool l_bOpen =
      !p_bRoot && Bracketed(g_aanTex, m_nOpType, PlaceUnder(p_nParent, p_bRight), p_nParent, true);
  const bool l_bLeadingMinus = l_bLeading && m_nOpType == KR_DS_EQUATIONPARSEROPERATOR_SUB;
  wxString l_sText;
  if (l_bOpen) l_sText += wxT("\\left(");
  // LaTeX reads the newline after a sign as white space, so the formula is unchanged, but the
  // returned text can span several lines.
  if (l_bLeadingMinus) l_sText += wxT("-\n");
  if (m_nOpType == KR_DS_EQUATIONPARSEROPERATOR_DIV) l_sText += wxT("\\frac{");
  wxString l_sLeft = m_pcLeft->ToTexString(m_nOpType, false, p_bGreek, p_bBrackets, false);
  if (l_bLeadingMinus && SumUnderLeadingMinus(m_pcLeft)) l_sLeft = wxT("\\left(") + l_sLeft + wxT("\\right)");
  l_sText += l_sLeft;
  switch (m_nOpType) {
    case KR_DS_EQUATIONPARSEROPERATOR_ADD: if (m_pcRight) l_sText += wxT("+\n"); break;
    case KR_DS_EQUATIONPARSEROPERATOR_SUB: if (m_pcRight) l_sText += wxT("-\n"); break;
    case KR_DS_EQUATIONPARSEROPERATOR_MUL: l_sText += wxT("*"); break;
    case KR_DS_EQUATIONPARSEROPERATOR_DIV: l_sText += wxT("}{"); break;
    case KR_DS_EQUATIONPARSEROPERATOR_POW: l_sText += wxT("^{"); break;
    default: break;
  }
  if (m_pcRight) l_sText += m_pcRight->ToTexString(m_nOpType, true, p_bGreek, p_bBrackets, false);
  if (m_nOpType == KR_DS_EQUATIONPARSEROPERATOR_DIV || m_nOpType == KR_DS_EQUATIONPARSEROPERATOR_POW)
    l_sText += wxT("}");
  if (l_bOpen) l_sText += wxT("\\right)");
  return l_sText;
}

// When the right operand is missing, p_nRight is only a filler and must not enter the result: a
// MUL with left value 5 gives 5, not 0. Only SUB changes a lone operand, giving -5.
long double KR_DS_EquationParserOperator::Combine(long double p_nLeft, long double p_nRight) const {
  const bool l_bRight = m_pcRight != nullptr;
  switch (m_nOpType) {
    case KR_DS_EQUATIONPARSEROPERATOR_ADD: return l_bRight ? p_nLeft + p_nRight : p_nLeft;
    case KR_DS_EQUATIONPARSEROPERATOR_SUB: return l_bRight ? p_nLeft - p_nRight : -p_nLeft;
    case KR_DS_EQUATIONPARSEROPERATOR_MUL: return l_bRight ? p_nLeft * p_nRight : p_nLeft;
    case KR_DS_EQUATIONPARSEROPERATOR_DIV: return l_bRight ? p_nLeft / p_nRight : p_nLeft;
    case KR_DS_EQUATIONPARSEROPERATOR_POW: return l_bRight ? powl(p_nLeft, p_nRight) : p_nLeft;
    default: return p_nLeft;
  }
}

long double KR_DS_EquationParserOperator::Calculate() {
  if (!m_pcLeft) return 0;
  const long double l_nLeft = m_pcLeft->Calculate();
  return Combine(l_nLeft, m_pcRight ? m_pcRight->Calculate() : 0);
}

// Same walk as above, but the map travels down to the leaves, so variables at any depth can take
// their value from it.
long double KR_DS_EquationParserOperator::Calculate(std::map<wxString, KR_DS_EquationParserObject*>& p_rmMap) {
  if (!m_pcLeft) return 0;
  const long double l_nLeft = m_pcLeft->Calculate(p_rmMap);
  return Combine(l_nLeft, m_pcRight ? m_pcRight->Calculate(p_rmMap) : 0);
}
