// Evaluation of parse nodes under the current bindings. Int arithmetic is checked: a division
// by zero, an overflow or a power without an int result fails the evaluation with a logged
// message naming the position, and the caller drops what it was computing.
#include <algorithm>
#include <cmath>
#include <limits>

#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSetClass.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ParseNode.h"

namespace {

// A type without a case is reported as "power", and the default of Compute raises to a power as
// well, so a new arithmetic node type needs a case of its own in both places.
const char* OperatorName(KR_CPN_NODETYPE p_Type) {
  switch (p_Type) {
    case CPN_ADD_NODE: return "Add";
    case CPN_SUBSTRACT_NODE: return "Substract";
    case CPN_MULTIPLY_NODE: return "Multiply";
    case CPN_DIVIDE_NODE: return "Divide";
    case CPN_MODULO_NODE: return "Modulo";
    default: return "power";
  }
}

// The enum is local to this source, so it passes through the member function Computed as a plain
// int: Compute casts it on the way out and Computed casts it back.
enum class ArithmeticFault { kNone, kDivisionByZero, kOverflow };

// The int result of one operator, or the fault (an ArithmeticFault) that leaves it without one.
int Compute(KR_CPN_NODETYPE p_Type, int32_t p_nLeft, int32_t p_nRight, int32_t* p_pnResult) {
  // In 64 bits the sum, difference or product of two 32-bit operands cannot overflow, so the range
  // check at the end sees the true result: 65536 * 65536 is 4294967296 here and is reported
  // instead of wrapping to 0.
  int64_t l_nResult = 0;
  const int64_t l_nLeft = p_nLeft;
  const int64_t l_nRight = p_nRight;
  switch (p_Type) {
    case CPN_ADD_NODE: l_nResult = l_nLeft + l_nRight; break;
    case CPN_SUBSTRACT_NODE: l_nResult = l_nLeft - l_nRight; break;
    case CPN_MULTIPLY_NODE: l_nResult = l_nLeft * l_nRight; break;
    case CPN_DIVIDE_NODE:
      if (l_nRight == 0) return static_cast<int>(ArithmeticFault::kDivisionByZero);
      // The quotient is cut toward zero, so -7 / 2 gives -3. The smallest int divided by -1 is
      // 2147483648, which 64 bits hold and the final range check refuses.
      l_nResult = l_nLeft / l_nRight;
      break;
    case CPN_MODULO_NODE:
      if (l_nRight == 0) return static_cast<int>(ArithmeticFault::kDivisionByZero);
      // The remainder has the sign of the left operand: -7 % 2 is -1.
      l_nResult = l_nLeft % l_nRight;
      break;
    default: {
      // A negative exponent mostly gives a fraction, which is cut: 2 to the power -1 is 0.5 and
      // becomes 0. 0 to the power -1 is infinite and counts as an overflow.
      const double l_dPower = std::pow(static_cast<double>(p_nLeft), static_cast<double>(p_nRight));
      // The range is tested on the double, before the cast below, because casting a double that
      // the integer type cannot hold is undefined. 2 to the power 31 is refused, while -2 to the
      // power 31 is exactly the smallest int and passes.
      if (!std::isfinite(l_dPower) || std::trunc(l_dPower) > std::numeric_limits<int32_t>::max() ||
          std::trunc(l_dPower) < std::numeric_limits<int32_t>::min())
        return static_cast<int>(ArithmeticFault::kOverflow);
      l_nResult = static_cast<int64_t>(std::trunc(l_dPower));
    }
  }
  // On a fault *p_pnResult stays unwritten, so a caller may use it only after Computed has
  // accepted the returned code.
  if (l_nResult > std::numeric_limits<int32_t>::max() || l_nResult < std::numeric_limits<int32_t>::min())
    return static_cast<int>(ArithmeticFault::kOverflow);
  *p_pnResult = static_cast<int32_t>(l_nResult);
  return static_cast<int>(ArithmeticFault::kNone);
}

}  // namespace

// Turns the code from Compute into the bool that the evaluation methods hand upwards: kNone gives
// true, a fault is logged through Fail with the operator's name and the node's position.
bool KR_CPN_ParseNode::Computed(int p_nFault) const {
  const char* l_pchOperator = OperatorName(m_ParseNodeInfo.m_NodeType);
  switch (static_cast<ArithmeticFault>(p_nFault)) {
    case ArithmeticFault::kDivisionByZero:
      return Fail(wxString("Division by zero in the ") + l_pchOperator + " operator. Position: " +
                  m_sErrorPosition);
    case ArithmeticFault::kOverflow:
      return Fail(wxString("The result of the ") + l_pchOperator +
                  " operator is out of the integer range. Position: " + m_sErrorPosition);
    default:
      return true;
  }
}

namespace {

// Appends an integer in decimal.
void AppendInteger(wxString& p_rsInto, long long p_nValue) {
  // The magnitude is formed in unsigned arithmetic because the smallest long long has no positive
  // counterpart, and negating it as a signed value would overflow.
  unsigned long long l_nRest =
      p_nValue < 0 ? 0ULL - static_cast<unsigned long long>(p_nValue) : static_cast<unsigned long long>(p_nValue);
  // The magnitude of a 64-bit value has at most 19 digits, so 24 places leave room for the sign.
  wxChar l_achDigits[24];
  size_t l_nFirst = sizeof l_achDigits / sizeof *l_achDigits;
  // Digits are written from the end of the buffer towards its front, and the loop runs at least
  // once so that 0 gives "0". For -42 the places 23, 22 and 21 take 2, 4 and the sign, and the
  // three characters from 21 on are appended.
  do {
    l_achDigits[--l_nFirst] = wxChar(wxT('0') + l_nRest % 10);
    l_nRest /= 10;
  } while (l_nRest);
  if (p_nValue < 0) l_achDigits[--l_nFirst] = wxT('-');
  p_rsInto.append(l_achDigits + l_nFirst, sizeof l_achDigits / sizeof *l_achDigits - l_nFirst);
}

// The two texts are static, so the reference returned here, which ValueTextIn passes on, outlives
// the call.
const wxString& BooleanText(bool p_bValue) {
  static const wxString s_sTrue(wxT("true")), s_sFalse(wxT("false"));
  return p_bValue ? s_sTrue : s_sFalse;
}

}  // namespace

wxString KR_CPN_IntegerText(long long p_nValue) {
  wxString l_sText;
  AppendInteger(l_sText, p_nValue);
  return l_sText;
}

wxString KR_CPN_ParseNode::ValueText() const {
  // ValueTextIn may return a reference to this local scratch, so the text has to leave as a copy.
  wxString l_sScratch;
  return ValueTextIn(l_sScratch);
}

// Every evaluated node gives its value as text, so these write no format and make no string
// where the node holds its text.
void KR_CPN_ParseNode::AppendValueText(wxString& p_rsInto) const {
  switch (m_ParseNodeInfo.m_DataType) {
    case CPN_INTEGER: AppendInteger(p_rsInto, m_ParseNodeInfo.m_IntegerValue); break;
    case CPN_BOOLEAN: p_rsInto.append(BooleanText(m_ParseNodeInfo.m_BooleanValue)); break;
    default: p_rsInto.append(m_ParseNodeInfo.m_StringValue);
  }
}

// Gives the value's text without a copy where one already exists. The reference may point into
// p_rsScratch, to a static text or into this node, so it holds only until the scratch is reused or
// the node is evaluated again.
const wxString& KR_CPN_ParseNode::ValueTextIn(wxString& p_rsScratch) const {
  switch (m_ParseNodeInfo.m_DataType) {
    case CPN_INTEGER:
      p_rsScratch.clear();
      AppendInteger(p_rsScratch, m_ParseNodeInfo.m_IntegerValue);
      return p_rsScratch;
    case CPN_BOOLEAN: return BooleanText(m_ParseNodeInfo.m_BooleanValue);
    default: return m_ParseNodeInfo.m_StringValue;
  }
}

// The node's one value, in the record left from its last evaluation.
void KR_CPN_ParseNode::CollectResult() {
  // Below a parent that does not read coloured values, PrepareForBindings has switched the record
  // off. m_EvalResults then keeps its old content, and only the plain value in m_ParseNodeInfo is
  // current.
  if (!m_bResultsRead) return;
  std::vector<KR_CPN_EvaluatedSingleValue>& l_rvResults = m_ParseNodeInfo.m_EvalResults;
  // Resizing and refilling, instead of clearing the vector, lets the record and its text buffer be
  // used again for the next binding.
  l_rvResults.resize(1);
  KR_CPN_EvaluatedSingleValue& l_rValue = l_rvResults.front();
  l_rValue.m_ColorValue.clear();
  AppendValueText(l_rValue.m_ColorValue);
  FillValue(l_rValue);
}

// Like CollectResult, but the colour comes from the caller and the value is returned, so the
// node's own results stay as they are.
KR_CPN_EvaluatedSingleValue KR_CPN_ParseNode::NewValue(const wxString& p_sColour) const {
  KR_CPN_EvaluatedSingleValue l_Value;
  l_Value.m_ColorValue = p_sColour;
  FillValue(l_Value);
  return l_Value;
}

// Copies everything but the colour from the node. Only the multiplicity that fits the net's kind
// carries the count; the other is set to 0, so a reused record cannot show an old number.
void KR_CPN_ParseNode::FillValue(KR_CPN_EvaluatedSingleValue& p_rValue) const {
  if (Continuous()) {
    p_rValue.m_DoubleMultiplicity = m_ParseNodeInfo.m_DoubleMultiplicity;
    p_rValue.m_Multiplicity = 0;
  } else {
    p_rValue.m_Multiplicity = m_ParseNodeInfo.m_Multiplicity;
    p_rValue.m_DoubleMultiplicity = 0;
  }
  p_rValue.m_MultiplicityExpr.clear();
  p_rValue.m_bPredicate = m_ParseNodeInfo.m_bPredicate;
  p_rValue.m_bMarkingDependent = m_ParseNodeInfo.m_bMarkingDependent;
}

// Works from the leaves up: the operands leave their values in their own info records, then this
// node computes from those. There is no short cut for "and" and "or", so a condition that tests x
// against 0 and also divides by x still fails for x = 0. After false, the values in the tree must
// not be used.
bool KR_CPN_ParseNode::Evaluate() {
  KR_CPN_ParseNode_Info& l_rInfo = m_ParseNodeInfo;
  // Both operands are always evaluated, the left one first.
  if (Left() && !Left()->Evaluate()) return false;
  if (Right() && !Right()->Evaluate()) return false;
  // The flag is rebuilt for each evaluation from the operands; EvaluateDifference may still set it
  // afterwards. It tells the root that some subtraction below took more than there was.
  m_bShort = (Left() && Left()->m_bShort) || (Right() && Right()->m_bShort);
  if (KR_CPN_IsArithmetic(l_rInfo.m_NodeType)) return EvaluateArithmetic();
  if (KR_CPN_IsBooleanOperator(l_rInfo.m_NodeType)) {
    EvaluateRelation();
    CollectResult();
    return true;
  }
  switch (l_rInfo.m_NodeType) {
    // No coloured value is collected for a decimal number: EvaluateSeparator reads m_DoubleValue
    // directly.
    case CPN_DOUBLE_NODE:
      return true;
    // A place yields no colour but the text of its instances in m_MultiplicityExpr, which
    // CountText and EvaluateSeparator build into the count.
    case CPN_PLACE_NODE:
      LoadVariableValue();
      return true;
    case CPN_VARIABLE_NODE:
      LoadVariableValue();
      CollectResult();
      if (l_rInfo.m_DataType == CPN_INTEGER) ApplyCountRule(l_rInfo.m_IntegerValue);
      return true;
    case CPN_COMMA_NODE:
    case CPN_ARGUMENT_NODE:
      // The operands' texts are joined by a comma, so 2 and b give "2,b". A longer list grows from
      // the nested node's text, and the bracket node below turns it into the product colour
      // "(2,b)".
      l_rInfo.m_StringValue.clear();
      Left()->AppendValueText(l_rInfo.m_StringValue);
      l_rInfo.m_StringValue += wxT(',');
      Right()->AppendValueText(l_rInfo.m_StringValue);
      return true;
    case CPN_FUNCTION_NODE:
      return EvaluateCall();
    case CPN_NEIGHBOR12D_NODE:
    case CPN_ALLFUNC_NODE:
    case CPN_ABSFUNC_NODE:
    case CPN_VALFUNC_NODE:
      return EvaluateBuiltin();
    case CPN_SUCCESSOR_NODE:
    case CPN_PREDECESSOR_NODE:
      EvaluateStep();
      CollectResult();
      return true;
    case CPN_INDEXABSTRACT_NODE:
    case CPN_INDEX_NODE:
    case CPN_DOT_NODE:
      return EvaluateColourPart();
    case CPN_BRACKET_NODE:
      l_rInfo.m_StringValue.clear();
      l_rInfo.m_StringValue += wxT('(');
      Left()->AppendValueText(l_rInfo.m_StringValue);
      l_rInfo.m_StringValue += wxT(')');
      CollectResult();
      return true;
    case CPN_SEPERATOR_NODE:
      EvaluateSeparator();
      return true;
    // A false guard leaves no values at all, so the guarded part adds nothing to a sum above it.
    // The right operand has been evaluated by then, and a fault in it fails the whole even where
    // the guard is false.
    case CPN_PREDICATE_NODE:
      if (Left()->Info().m_BooleanValue)
        l_rInfo.m_EvalResults = Right()->Results();
      else
        l_rInfo.m_EvalResults.clear();
      return true;
    // Adds the operands as multisets: a with 1 and b with 2 on the left, a with 3 on the right,
    // give a with 4 and b with 2. l_nHeld counts the records filled in this evaluation; the final
    // resize cuts off those left from a longer earlier one.
    case CPN_CNN_NODE: {
      size_t l_nHeld = 0;
      // A sum on the left holds each colour once already: a prepared tree, whose inner sums
      // no one else reads, takes its values over instead of copying them.
      if (m_bPrepared && Left()->Info().m_NodeType == CPN_CNN_NODE) {
        // The swap leaves this node's old records in the left node, which overwrites them from the
        // front in its next evaluation. Until then the left node's results are stale, which is why
        // this is done only in a prepared tree.
        l_rInfo.m_EvalResults.swap(Left()->m_ParseNodeInfo.m_EvalResults);
        l_nHeld = l_rInfo.m_EvalResults.size();
        for (const KR_CPN_EvaluatedSingleValue& l_rValue : Right()->Results()) MergeResult(l_rValue, l_nHeld);
        l_rInfo.m_EvalResults.resize(l_nHeld);
        return true;
      }
      for (KR_CPN_ParseNode* l_pcChild : {Left(), Right()})
        for (const KR_CPN_EvaluatedSingleValue& l_rValue : l_pcChild->Results()) MergeResult(l_rValue, l_nHeld);
      l_rInfo.m_EvalResults.resize(l_nHeld);
      return true;
    }
    case CPN_DIFFERENCE_NODE:
      EvaluateDifference();
      return true;
    default:
      // Literals, constants and colours got their value in the check.
      CollectResult();
      return true;
  }
}

bool KR_CPN_ParseNode::EvaluateArithmetic() {
  KR_CPN_ParseNode_Info& l_rInfo = m_ParseNodeInfo;
  const KR_CPN_ParseNode_Info& l_rLeft = Left()->Info();
  const KR_CPN_ParseNode_Info& l_rRight = Right()->Info();
  const KR_CPN_NODETYPE l_Type = l_rInfo.m_NodeType;
  // Only the operators that KR_CPN_IsCountArithmetic accepts combine multiplicities; any other
  // operator inside a count goes on as plain int arithmetic.
  if (l_rInfo.m_bCountOperand && KR_CPN_IsCountArithmetic(l_Type)) return EvaluateCount(l_rLeft, l_rRight);
  l_rInfo.m_DataType = l_rLeft.m_DataType;
  l_rInfo.m_ColorSet = l_rLeft.m_ColorSet;
  if (l_Type == CPN_ADD_NODE && l_rLeft.m_DataType == CPN_STRING) {
    // Two quoted strings join into one: the left up to its closing quote, the right after its
    // opening one.
    const wxString& l_sLeft = l_rLeft.m_StringValue;
    const wxString& l_sRight = l_rRight.m_StringValue;
    // The closing quote is searched from the end and the opening one from the start. "ab" and
    // "cd", quotes included, are cut to "ab without its last quote and cd" without its first, and
    // join to "abcd". An operand without a quote is taken whole.
    const int l_nLast = l_sLeft.Find('"', true);
    const int l_nFirst = l_sRight.Find('"');
    l_rInfo.m_StringValue = (l_nLast == wxNOT_FOUND ? l_sLeft : l_sLeft.Left(l_nLast)) +
                            (l_nFirst == wxNOT_FOUND ? l_sRight : l_sRight.Mid(l_nFirst + 1));
    CollectResult();
    return true;
  }
  int32_t l_nResult = 0;
  if (!Computed(Compute(l_Type, l_rLeft.m_IntegerValue, l_rRight.m_IntegerValue, &l_nResult))) return false;
  l_rInfo.m_IntegerValue = l_nResult;
  // A modulo or a power inside a count is an int expression whose value is its count.
  ApplyCountRule(l_nResult);
  CollectResult();
  return true;
}

// A count made of several operands: their multiplicities combined. The int result is also
// the node's value, so that a count such as 2*3 gives 6.
bool KR_CPN_ParseNode::EvaluateCount(const KR_CPN_ParseNode_Info& p_rLeft,
                                     const KR_CPN_ParseNode_Info& p_rRight) {
  KR_CPN_ParseNode_Info& l_rInfo = m_ParseNodeInfo;
  const KR_CPN_NODETYPE l_Type = l_rInfo.m_NodeType;
  // One operand that depends on the marking is enough to make the whole count a text. No number is
  // computed on this path, so m_Multiplicity and m_IntegerValue are not updated.
  if (p_rLeft.m_bMarkingDependent || p_rRight.m_bMarkingDependent) {
    // The count depends on the marking: its text over the place instances.
    static const char* const s_pchOperators = "+-*/";
    // The index relies on the node types for add, subtract, multiply and divide following each
    // other in the enum in just this order.
    l_rInfo.m_MultiplicityExpr = CountText(p_rLeft) + s_pchOperators[l_Type - CPN_ADD_NODE] + CountText(p_rRight);
    return true;
  }
  // A continuous net counts in doubles, so 7 / 2 is 3.5 here, while the int path below gives 3.
  if (Continuous()) {
    const double l_dLeft = p_rLeft.m_DoubleMultiplicity;
    const double l_dRight = p_rRight.m_DoubleMultiplicity;
    double l_dResult = 0;
    switch (l_Type) {
      case CPN_ADD_NODE: l_dResult = l_dLeft + l_dRight; break;
      case CPN_SUBSTRACT_NODE: l_dResult = l_dLeft - l_dRight; break;
      case CPN_MULTIPLY_NODE: l_dResult = l_dLeft * l_dRight; break;
      default:
        if (l_dRight == 0)
          return Fail(wxString("Division by zero in the Divide operator. Position: ") + m_sErrorPosition);
        l_dResult = l_dLeft / l_dRight;
    }
    // Catches a result too large for a double, as well as an operand that was already infinite or
    // not a number.
    if (!std::isfinite(l_dResult))
      return Fail(wxString("The result of the ") + OperatorName(l_Type) +
                  " operator is out of range. Position: " + m_sErrorPosition);
    l_rInfo.m_DoubleMultiplicity = l_dResult;
    return true;
  }
  int32_t l_nResult = 0;
  if (!Computed(Compute(l_Type, p_rLeft.m_Multiplicity, p_rRight.m_Multiplicity, &l_nResult))) return false;
  l_rInfo.m_Multiplicity = l_nResult;
  l_rInfo.m_IntegerValue = l_nResult;
  return true;
}

wxString KR_CPN_ParseNode::CountText(const KR_CPN_ParseNode_Info& p_rOperand) const {
  if (p_rOperand.m_bMarkingDependent) {
    // The parentheses keep a sum together when it becomes an operand: 2 times the count p+1 is
    // written 2*(p+1), since 2*p+1 would be another number.
    if (p_rOperand.m_NodeType == CPN_ADD_NODE || p_rOperand.m_NodeType == CPN_SUBSTRACT_NODE)
      return wxT("(") + p_rOperand.m_MultiplicityExpr + wxT(")");
    return p_rOperand.m_MultiplicityExpr;
  }
  return Continuous() ? wxString::Format("%f", p_rOperand.m_DoubleMultiplicity)
                      : wxString::Format("%d", p_rOperand.m_Multiplicity);
}

// Sets only m_BooleanValue and cannot fail; Evaluate collects the coloured value afterwards.
void KR_CPN_ParseNode::EvaluateRelation() {
  KR_CPN_ParseNode_Info& l_rInfo = m_ParseNodeInfo;
  const KR_CPN_ParseNode_Info& l_rLeft = Left()->Info();
  // The negation has no right operand, so it must be finished before Right() is dereferenced
  // below.
  if (l_rInfo.m_NodeType == CPN_NOT_NODE) {
    l_rInfo.m_BooleanValue = !l_rLeft.m_BooleanValue;
    return;
  }
  const KR_CPN_ParseNode_Info& l_rRight = Right()->Info();
  int32_t l_nLeft = l_rLeft.m_IntegerValue;
  int32_t l_nRight = l_rRight.m_IntegerValue;
  if (l_rLeft.m_DataType == CPN_ENUM && l_rRight.m_DataType == CPN_ENUM) {
    // The order of an enumeration is that of its declaration; both colours are placed in the
    // set of the left operand (a colour not in it comes before every colour).
    const KR_CPN_ColorSet* l_pcSet = m_pcColorSetClass ? m_pcColorSetClass->LookupColorSet(l_rLeft.m_ColorSet) : nullptr;
    // For an enumeration declared as red, green, blue the places are 0, 1 and 2, so green is less
    // than blue whatever the alphabet says. Without the set, both colours get -1.
    auto l_fPosition = [l_pcSet](const wxString& p_sColor) {
      if (!l_pcSet) return int32_t(-1);
      const size_t l_nPlace = l_pcSet->m_vColors.IndexOf(p_sColor);
      return l_nPlace == KR_CPN_ColorList::npos ? int32_t(-1) : int32_t(l_nPlace);
    };
    // One scratch serves both calls, because an enumeration value is returned from the node itself
    // and each place is found before the next call.
    wxString l_sScratch;
    l_nLeft = l_fPosition(Left()->ValueTextIn(l_sScratch));
    l_nRight = l_fPosition(Right()->ValueTextIn(l_sScratch));
  }
  // Equality does not use the enumeration places. Operands that are not both Booleans or both ints
  // are compared by text, so two different colours that are missing from the set, both at -1, are
  // still unequal.
  bool l_bEqual = false;
  if (l_rLeft.m_DataType == CPN_BOOLEAN && l_rRight.m_DataType == CPN_BOOLEAN)
    l_bEqual = l_rLeft.m_BooleanValue == l_rRight.m_BooleanValue;
  else if (l_rLeft.m_DataType == CPN_INTEGER && l_rRight.m_DataType == CPN_INTEGER)
    l_bEqual = l_nLeft == l_nRight;
  else {
    wxString l_sLeftScratch, l_sRightScratch;
    l_bEqual = Left()->ValueTextIn(l_sLeftScratch) == Right()->ValueTextIn(l_sRightScratch);
  }
  switch (l_rInfo.m_NodeType) {
    case CPN_EQUAL_NODE: l_rInfo.m_BooleanValue = l_bEqual; break;
    case CPN_NOTEQUAL_NODE: l_rInfo.m_BooleanValue = !l_bEqual; break;
    case CPN_GREATERTHAN_NODE: l_rInfo.m_BooleanValue = l_nLeft > l_nRight; break;
    case CPN_GREATEREQUAL_NODE: l_rInfo.m_BooleanValue = l_nLeft >= l_nRight; break;
    case CPN_LESSTHAN_NODE: l_rInfo.m_BooleanValue = l_nLeft < l_nRight; break;
    case CPN_LESSEQUAL_NODE: l_rInfo.m_BooleanValue = l_nLeft <= l_nRight; break;
    case CPN_AND_NODE: l_rInfo.m_BooleanValue = l_rLeft.m_BooleanValue && l_rRight.m_BooleanValue; break;
    default: l_rInfo.m_BooleanValue = l_rLeft.m_BooleanValue || l_rRight.m_BooleanValue;
  }
}

// Applies the count on the left to each coloured value on the right, multiplying it with the count
// the value already has. The node takes its type and colour set from the colour side.
void KR_CPN_ParseNode::EvaluateSeparator() {
  KR_CPN_ParseNode_Info& l_rInfo = m_ParseNodeInfo;
  const KR_CPN_ParseNode_Info& l_rCount = Left()->Info();
  const KR_CPN_ParseNode_Info& l_rColour = Right()->Info();
  l_rInfo.m_DataType = l_rColour.m_DataType;
  l_rInfo.m_ColorSet = l_rColour.m_ColorSet;
  const bool l_bContinuous = Continuous();
  // With a count that is a text the product can only be written out: count p and a value held 3
  // times give "(p)*3". A value held once takes the count text alone, and for doubles a difference
  // from 1 below 1e-9 passes as once.
  if (l_rInfo.m_bMarkingDependent) {
    l_rInfo.m_EvalResults.clear();
    for (const KR_CPN_EvaluatedSingleValue& l_rValue : l_rColour.m_EvalResults) {
      KR_CPN_EvaluatedSingleValue l_Value;
      l_Value.m_ColorValue = l_rValue.m_ColorValue;
      l_Value.m_bPredicate = l_rValue.m_bPredicate;
      l_Value.m_bMarkingDependent = true;
      l_Value.m_Multiplicity = 0;
      l_Value.m_DoubleMultiplicity = 0;
      const wxString& l_sCount = l_rCount.m_MultiplicityExpr;
      if (l_bContinuous)
        l_Value.m_MultiplicityExpr = std::fabs(l_rValue.m_DoubleMultiplicity - 1) < 1e-9
                                         ? l_sCount
                                         : wxT("(") + l_sCount + wxT(")*") + wxString::Format("%f", l_rValue.m_DoubleMultiplicity);
      else
        l_Value.m_MultiplicityExpr =
            l_rValue.m_Multiplicity == 1 ? l_sCount : wxT("(") + l_sCount + wxT(")*") + wxString::Format("%d", l_rValue.m_Multiplicity);
      l_rInfo.m_EvalResults.push_back(l_Value);
    }
    return;
  }
  // A count combined by EvaluateCount lies in the multiplicity fields. Any other count, such as a
  // literal, a variable, a modulo or a power, is read from its int value, or from m_DoubleValue
  // for a decimal number.
  const bool l_bCombined = KR_CPN_IsCountArithmetic(l_rCount.m_NodeType);
  const int32_t l_nCount = l_bCombined ? l_rCount.m_Multiplicity : l_rCount.m_IntegerValue;
  double l_dCount = l_rCount.m_NodeType == CPN_DOUBLE_NODE ? l_rCount.m_DoubleValue : l_nCount;
  if (l_bCombined && l_bContinuous) l_dCount = l_rCount.m_DoubleMultiplicity;
  if (l_bContinuous)
    l_rInfo.m_DoubleMultiplicity = l_dCount;
  else
    l_rInfo.m_Multiplicity = l_nCount;
  // The records of the last evaluation are filled again, keeping their storage.
  l_rInfo.m_EvalResults.resize(l_rColour.m_EvalResults.size());
  // Every field of the record is assigned, including those set to 0 or cleared, because the
  // records may still hold the values of the previous binding.
  for (size_t l_n = 0; l_n < l_rColour.m_EvalResults.size(); ++l_n) {
    const KR_CPN_EvaluatedSingleValue& l_rValue = l_rColour.m_EvalResults[l_n];
    KR_CPN_EvaluatedSingleValue& l_Value = l_rInfo.m_EvalResults[l_n];
    l_Value.m_ColorValue = l_rValue.m_ColorValue;
    l_Value.m_bPredicate = l_rValue.m_bPredicate;
    l_Value.m_bMarkingDependent = false;
    l_Value.m_MultiplicityExpr.clear();
    if (l_bContinuous) {
      l_Value.m_DoubleMultiplicity = l_rValue.m_DoubleMultiplicity * l_dCount;
      l_Value.m_Multiplicity = 0;
    } else {
      // Unlike the checked operators in Compute, this product is held at the int limits instead of
      // failing: 100000 times 100000 becomes 2147483647.
      const int64_t l_nProduct = static_cast<int64_t>(l_rValue.m_Multiplicity) * l_nCount;
      l_Value.m_Multiplicity = l_nProduct > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                               : l_nProduct < std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::min()
                                                                                   : static_cast<int32_t>(l_nProduct);
      l_Value.m_DoubleMultiplicity = 0;
    }
  }
}

// Adds one value to the results, of which the first p_rnHeld are valid; records behind them are
// leftovers. The caller starts with the number already held and cuts the vector to it at the end.
// Colours are equal when their texts are.
void KR_CPN_ParseNode::MergeResult(const KR_CPN_EvaluatedSingleValue& p_rValue, size_t& p_rnHeld) {
  std::vector<KR_CPN_EvaluatedSingleValue>& l_rvResults = m_ParseNodeInfo.m_EvalResults;
  for (size_t l_n = 0; l_n < p_rnHeld; ++l_n) {
    KR_CPN_EvaluatedSingleValue& l_rEntry = l_rvResults[l_n];
    if (l_rEntry.m_ColorValue != p_rValue.m_ColorValue) continue;
    if (l_rEntry.m_bMarkingDependent || p_rValue.m_bMarkingDependent) {
      // A count text joins the other count; the entry then depends on the marking.
      auto l_Text = [this](const KR_CPN_EvaluatedSingleValue& p_rOne) {
        if (p_rOne.m_bMarkingDependent) return p_rOne.m_MultiplicityExpr;
        return Continuous() ? wxString::Format("%f", p_rOne.m_DoubleMultiplicity)
                            : wxString::Format("%d", p_rOne.m_Multiplicity);
      };
      // An entry with the count 2 that meets one with the count text p becomes "2+p". The entry's
      // numeric count is out of use from then on, as the flag sends later merges down this branch
      // too.
      l_rEntry.m_MultiplicityExpr = l_Text(l_rEntry) + wxT("+") + l_Text(p_rValue);
      l_rEntry.m_bMarkingDependent = true;
      return;
    }
    if (Continuous()) {
      l_rEntry.m_DoubleMultiplicity += p_rValue.m_DoubleMultiplicity;
    } else {
      // The sum is formed in 64 bits and held at the int limits: 2147483647 and 1 stay 2147483647.
      const int64_t l_nSum = static_cast<int64_t>(l_rEntry.m_Multiplicity) + p_rValue.m_Multiplicity;
      l_rEntry.m_Multiplicity = l_nSum > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                : l_nSum < std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::min()
                                                                               : static_cast<int32_t>(l_nSum);
    }
    return;
  }
  // A new colour: into the next record left from the last evaluation, or a new one.
  if (p_rnHeld < l_rvResults.size())
    l_rvResults[p_rnHeld] = p_rValue;
  else
    l_rvResults.push_back(p_rValue);
  ++p_rnHeld;
}

// A colour that the subtraction takes to nothing or below is no value of the result; a colour
// only the left operand names keeps its count, also a count of nothing. The operands' counts
// never depend on the marking (the check refuses that).
void KR_CPN_ParseNode::EvaluateDifference() {
  std::vector<KR_CPN_EvaluatedSingleValue>& l_rvResults = m_ParseNodeInfo.m_EvalResults;
  size_t l_nHeld = 0;
  // Merging the left values first leaves each colour in one entry, so the search below may stop at
  // its first match.
  for (const KR_CPN_EvaluatedSingleValue& l_rValue : Left()->Results()) MergeResult(l_rValue, l_nHeld);
  l_rvResults.resize(l_nHeld);
  std::vector<bool> l_vTaken(l_nHeld, false);
  for (const KR_CPN_EvaluatedSingleValue& l_rValue : Right()->Results()) {
    // A value whose predicate does not hold takes nothing away, and its absence on the left does
    // not set m_bShort.
    if (!l_rValue.m_bPredicate) continue;
    bool l_bFound = false;
    for (size_t l_n = 0; l_n < l_nHeld; ++l_n) {
      KR_CPN_EvaluatedSingleValue& l_rEntry = l_rvResults[l_n];
      if (l_rEntry.m_ColorValue != l_rValue.m_ColorValue) continue;
      l_vTaken[l_n] = true;
      l_bFound = true;
      if (Continuous()) {
        if (l_rValue.m_DoubleMultiplicity > l_rEntry.m_DoubleMultiplicity) m_bShort = true;
        l_rEntry.m_DoubleMultiplicity -= l_rValue.m_DoubleMultiplicity;
      } else {
        const int64_t l_nRest = static_cast<int64_t>(l_rEntry.m_Multiplicity) - l_rValue.m_Multiplicity;
        // Taking 5 from 3 leaves -2: the flag records the shortage and the count is held at 0, so
        // the entry drops out below. The double branch lets the count go negative, which drops it
        // just the same.
        if (l_nRest < 0) m_bShort = true;
        l_rEntry.m_Multiplicity = l_nRest < 0 ? 0 : l_nRest > std::numeric_limits<int32_t>::max()
                                                        ? std::numeric_limits<int32_t>::max()
                                                        : static_cast<int32_t>(l_nRest);
      }
      break;
    }
    // A colour the left operand does not hold at all.
    if (!l_bFound && (Continuous() ? l_rValue.m_DoubleMultiplicity > 0 : l_rValue.m_Multiplicity > 0)) m_bShort = true;
  }
  // The kept entries move forward within the same vector. l_nKept never passes l_n, so no entry is
  // overwritten before it has been looked at.
  size_t l_nKept = 0;
  for (size_t l_n = 0; l_n < l_nHeld; ++l_n) {
    const KR_CPN_EvaluatedSingleValue& l_rEntry = l_rvResults[l_n];
    const bool l_bNone = Continuous() ? !(l_rEntry.m_DoubleMultiplicity > 0) : l_rEntry.m_Multiplicity <= 0;
    if (l_vTaken[l_n] && l_bNone) continue;
    if (l_nKept != l_n) l_rvResults[l_nKept] = l_rEntry;
    ++l_nKept;
  }
  l_rvResults.resize(l_nKept);
}

// Writes the expression back from its fixed parts, not from the last binding: a variable gives its
// name and not its value. Node kinds without a case give an empty text.
wxString KR_CPN_ParseNode::GenerateExpression() const {
  const KR_CPN_ParseNode_Info& l_rInfo = m_ParseNodeInfo;
  switch (l_rInfo.m_NodeType) {
    case CPN_INTEGER_NODE: return wxString::Format("%d", l_rInfo.m_IntegerValue);
    case CPN_DOUBLE_NODE: return wxString::Format("%f", l_rInfo.m_DoubleValue);
    case CPN_NOT_NODE: return "!" + Left()->GenerateExpression();
    case CPN_SUCCESSOR_NODE: return "+" + Left()->GenerateExpression();
    case CPN_PREDECESSOR_NODE: return "-" + Left()->GenerateExpression();
    case CPN_INDEXABSTRACT_NODE: return "@" + Left()->GenerateExpression();
    case CPN_COMMA_NODE: return Left()->GenerateExpression() + "," + Right()->GenerateExpression();
    case CPN_BRACKET_NODE: return "(" + Left()->GenerateExpression() + ")";
    case CPN_COLOR_NODE:
    case CPN_VARIABLE_NODE:
    case CPN_INDEXNAME_NODE:
    case CPN_FUNCTIONNAME_NODE:
    case CPN_NEIGHBOR12D_NODE:
    case CPN_ALLFUNC_NODE:
    case CPN_ABSFUNC_NODE:
    case CPN_VALFUNC_NODE:
      return l_rInfo.m_Name;
    default:
      return wxEmptyString;
  }
}
