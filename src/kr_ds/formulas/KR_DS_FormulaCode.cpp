#include "kr_ds/formulas/KR_DS_FormulaCode.h"

#include <algorithm>
#include <cmath>

namespace {

// The dense operation number of a kind, in the order of Exec's labels.
uint8_t OpOf(rfdag::TType p_eType) {
  static const rfdag::TType s_aeOrder[] = {
      rfdag::NUMBER, rfdag::PLACE, rfdag::PARAMETER, rfdag::SQR, rfdag::SQRT, rfdag::SIN, rfdag::ASIN, rfdag::ABS,
      rfdag::CEIL, rfdag::FLOOR, rfdag::COS, rfdag::ACOS, rfdag::TAN, rfdag::ATAN, rfdag::LOG, rfdag::LOG10,
      rfdag::NOT, rfdag::PLUS, rfdag::MINUS, rfdag::TIMES, rfdag::DIVIDE, rfdag::POW, rfdag::EQ, rfdag::NEQ,
      rfdag::LEQ, rfdag::GEQ, rfdag::LT, rfdag::GT, rfdag::AND, rfdag::OR, rfdag::XOR, rfdag::IMPLIES,
      rfdag::IMPLIEDBY, rfdag::EQUIV};
  for (uint8_t l_n = 0; l_n < sizeof s_aeOrder / sizeof s_aeOrder[0]; ++l_n)
    if (s_aeOrder[l_n] == p_eType) return l_n;
  return KR_DS_FormulaCode::kEnd;
}

// The number of children a shared operator reads, from its place in the order above (leaves,
// then the one-argument, then the two-argument kinds); -1 for a kind the code does not know.
int Arity(rfdag::TType p_eType) {
  const uint8_t l_nOp = OpOf(p_eType == rfdag::IDENT ? rfdag::PLACE : p_eType);
  if (l_nOp < OpOf(rfdag::SQR)) return 0;
  if (l_nOp < OpOf(rfdag::PLUS)) return 1;
  if (l_nOp < KR_DS_FormulaCode::kEqPC) return 2;
  return -1;
}

inline bool Truth(double p_d) { return p_d != 0.0; }
inline double F(bool p_b) { return p_b ? 1.0 : 0.0; }

}  // namespace

bool KR_DS_FormulaCode::Compile(const rfdag::RFDAG& p_cTree) {
  m_acCode.clear();
  m_nPlaces = m_nParameters = 0;
  m_nMaxDepth = 0;
  if (!Emit(p_cTree, 1)) {
    m_acCode.clear();
    return false;
  }
  FuseComparisons();
  m_acCode.push_back(Instr{kEnd, 0, 0});
  return true;
}

// A place pushed with a constant or a second place and compared at once becomes one operation:
// the common shape of atomic propositions, one dispatch instead of three.
void KR_DS_FormulaCode::FuseComparisons() {
  const uint8_t l_nPlace = OpOf(rfdag::PLACE), l_nNumber = OpOf(rfdag::NUMBER);
  const uint8_t l_nFirstCmp = OpOf(rfdag::EQ);
  size_t l_nOut = 0;
  for (size_t l_n = 0; l_n < m_acCode.size(); ++l_n) {
    Instr l_cI = m_acCode[l_n];
    if (l_cI.m_nOp == l_nPlace && l_n + 2 < m_acCode.size()) {
      const Instr& l_cSecond = m_acCode[l_n + 1];
      const uint8_t l_nCmp = m_acCode[l_n + 2].m_nOp;
      if (l_nCmp >= l_nFirstCmp && l_nCmp < l_nFirstCmp + 6 &&
          (l_cSecond.m_nOp == l_nNumber || l_cSecond.m_nOp == l_nPlace)) {
        const bool l_bConstant = l_cSecond.m_nOp == l_nNumber;
        const uint8_t l_nFused = static_cast<uint8_t>((l_bConstant ? kEqPC : kEqPP) + (l_nCmp - l_nFirstCmp));
        l_cI = Instr{l_nFused, l_cI.m_nIndex, l_bConstant ? l_cSecond.m_dValue : static_cast<double>(l_cSecond.m_nIndex)};
        l_n += 2;
      }
    }
    m_acCode[l_nOut++] = l_cI;
  }
  m_acCode.resize(l_nOut);
}

// Postfix order: the children's values lie on the stack, left below right, when the operator
// runs. Both operands of the logic operators are evaluated: the code reads only the row and the
// parameters, so skipping an operand could change nothing but the time.
bool KR_DS_FormulaCode::Emit(const rfdag::RFDAG& p_cNode, unsigned p_nDepth) {
  const int l_nArity = Arity(p_cNode.type);
  if (l_nArity < 0 || p_cNode.children.size() < static_cast<size_t>(l_nArity) || p_nDepth + 1 > kMaxDepth)
    return false;
  for (int l_n = 0; l_n < l_nArity; ++l_n)
    if (!Emit(p_cNode.children[static_cast<size_t>(l_n)], p_nDepth + static_cast<unsigned>(l_n))) return false;
  if (p_cNode.type == rfdag::IDENT || p_cNode.type == rfdag::PLACE) {
    if (p_cNode.index == rfdag::NOINDEX) return false;
    m_nPlaces = std::max(m_nPlaces, p_cNode.index + 1);
  } else if (p_cNode.type == rfdag::PARAMETER) {
    if (p_cNode.index == rfdag::NOINDEX) return false;
    m_nParameters = std::max(m_nParameters, p_cNode.index + 1);
  }
  m_nMaxDepth = std::max(m_nMaxDepth, p_nDepth);
  const rfdag::TType l_eType = p_cNode.type == rfdag::IDENT ? rfdag::PLACE : p_cNode.type;
  m_acCode.push_back(Instr{OpOf(l_eType), p_cNode.index, p_cNode.value});
  return true;
}

// Threaded dispatch (a GNU extension): every operation jumps straight to the next one's label,
// so each has its own indirect jump for the processor to predict. The top of the stack lives in
// a register; the stack holds the values below it. The last instruction is the end mark.
template <class Value>
double KR_DS_FormulaCode::Exec(const Value* p_pRow, const double* p_pdParameters) const {
  static const void* const s_apOps[] = {
      &&Number, &&Place, &&Parameter, &&Sqr, &&Sqrt, &&Sin, &&Asin, &&Abs, &&Ceil, &&Floor, &&Cos, &&Acos, &&Tan,
      &&Atan, &&Log, &&Log10, &&Not, &&Plus, &&Minus, &&Times, &&Divide, &&Pow, &&Eq, &&Neq, &&Leq, &&Geq, &&Lt,
      &&Gt, &&And, &&Or, &&Xor, &&Implies, &&Impliedby, &&Equiv, &&EqPC, &&NeqPC, &&LeqPC, &&GeqPC, &&LtPC, &&GtPC,
      &&EqPP, &&NeqPP, &&LeqPP, &&GeqPP, &&LtPP, &&GtPP, &&End};
  static_assert(sizeof s_apOps / sizeof s_apOps[0] == kOps, "one label per operation");
  double l_adStack[kMaxDepth + 1];
  double* l_pdSp = l_adStack;  // the next free slot below the top
  double a = 0;               // the top
  double b = 0;
  const Instr* l_pcI = m_acCode.data();
#define KR_NEXT() goto* s_apOps[(++l_pcI)->m_nOp]
#define KR_UNARY(EXPR) a = (EXPR); KR_NEXT();
#define KR_BINARY(EXPR) b = a; a = *--l_pdSp; a = (EXPR); KR_NEXT();
// A place compared with a constant or a second place (its index in m_dValue), pushed as one.
#define KR_PC(OP) *l_pdSp++ = a; a = F(static_cast<double>(p_pRow[l_pcI->m_nIndex]) OP l_pcI->m_dValue); KR_NEXT();
#define KR_PP(OP) *l_pdSp++ = a; \
  a = F(static_cast<double>(p_pRow[l_pcI->m_nIndex]) OP static_cast<double>(p_pRow[static_cast<uint32_t>(l_pcI->m_dValue)])); \
  KR_NEXT();
  goto* s_apOps[l_pcI->m_nOp];
Number: *l_pdSp++ = a; a = l_pcI->m_dValue; KR_NEXT();
Place: *l_pdSp++ = a; a = static_cast<double>(p_pRow[l_pcI->m_nIndex]); KR_NEXT();
Parameter: *l_pdSp++ = a; a = p_pdParameters[l_pcI->m_nIndex]; KR_NEXT();
Sqr: KR_UNARY(a * a)
Sqrt: KR_UNARY(std::sqrt(a))
Sin: KR_UNARY(std::sin(a))
Asin: KR_UNARY(std::asin(a))
Abs: KR_UNARY(std::fabs(a))
Ceil: KR_UNARY(std::ceil(a))
Floor: KR_UNARY(std::floor(a))
Cos: KR_UNARY(std::cos(a))
Acos: KR_UNARY(std::acos(a))
Tan: KR_UNARY(std::tan(a))
Atan: KR_UNARY(std::atan(a))
Log: KR_UNARY(std::log(a))
Log10: KR_UNARY(std::log10(a))
Not: KR_UNARY(F(a == 0.0))
Plus: KR_BINARY(a + b)
Minus: KR_BINARY(a - b)
Times: KR_BINARY(a * b)
Divide: KR_BINARY(a / b)
Pow: KR_BINARY(std::pow(a, b))
Eq: KR_BINARY(F(a == b))
Neq: KR_BINARY(F(a != b))
Leq: KR_BINARY(F(a <= b))
Geq: KR_BINARY(F(a >= b))
Lt: KR_BINARY(F(a < b))
Gt: KR_BINARY(F(a > b))
And: KR_BINARY(F(Truth(a) && Truth(b)))
Or: KR_BINARY(F(Truth(a) || Truth(b)))
Xor: KR_BINARY(F(Truth(a) != Truth(b)))
Implies: KR_BINARY(F(!Truth(a) || Truth(b)))
Impliedby: KR_BINARY(F(Truth(a) || !Truth(b)))
Equiv: KR_BINARY(F(Truth(a) == Truth(b)))
EqPC: KR_PC(==)
NeqPC: KR_PC(!=)
LeqPC: KR_PC(<=)
GeqPC: KR_PC(>=)
LtPC: KR_PC(<)
GtPC: KR_PC(>)
EqPP: KR_PP(==)
NeqPP: KR_PP(!=)
LeqPP: KR_PP(<=)
GeqPP: KR_PP(>=)
LtPP: KR_PP(<)
GtPP: KR_PP(>)
End:
  return a;
#undef KR_NEXT
#undef KR_UNARY
#undef KR_BINARY
#undef KR_PC
#undef KR_PP
}

template double KR_DS_FormulaCode::Exec<double>(const double*, const double*) const;
template double KR_DS_FormulaCode::Exec<long>(const long*, const double*) const;
