// Typing of parse nodes against the declarations: identifier resolution, the operand rules of
// the operators, tuples, counts and guards. Every fault is logged once with the position.
#include <wx/intl.h>

#include "kr_core/kr_defines.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSetClass.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ParseNode.h"

namespace {

const char* OperatorMessage(KR_CPN_NODETYPE p_Type) {
  switch (p_Type) {
    case CPN_ADD_NODE: return "Operands of the Add operator error. Position: ";
    case CPN_SUBSTRACT_NODE: return "Operands of the Substract operator error. Position: ";
    case CPN_MULTIPLY_NODE: return "Operands of the Multiply operator error. Position: ";
    case CPN_DIVIDE_NODE: return "Operands of the Divide operator error. Position: ";
    case CPN_MODULO_NODE: return "Operands of the Modulo operator error. Position: ";
    case CPN_POWER_NODE: return "Operands of the power operator error. Position: ";
    case CPN_EQUAL_NODE: return "Operands of the logic Equal operator error. Position: ";
    case CPN_NOTEQUAL_NODE: return "Operands of the logic NotEqual operator error. Position: ";
    case CPN_GREATERTHAN_NODE: return "Operands of the logic Greatthan operator error. Position: ";
    case CPN_GREATEREQUAL_NODE:
      return "Operands of the logic Greaterthan&Equal operator error. Position: ";
    case CPN_LESSTHAN_NODE: return "Operands of the logic Lessthan operator error. Position: ";
    case CPN_LESSEQUAL_NODE: return "Operands of the logic Lessthan&Equal operator error. Position: ";
    case CPN_AND_NODE: return "Operands of the logic And operator error. Position: ";
    case CPN_OR_NODE: return "Operands of the logic Or operator error. Position: ";
    case CPN_NOT_NODE: return "Operands of the logic Not operator error. Position: ";
    default: return "Operands error. Position: ";
  }
}

}  // namespace

bool KR_CPN_ParseNode::Continuous() const { return m_bContinuous; }

// Returns false so that a caller can log and leave in one statement. The logged file and line are
// those of this method for all callers, so the position inside the text is what leads to the
// expression.
bool KR_CPN_ParseNode::Fail(const wxString& p_sText) const {
  KR_CPN_LOGERROR(p_sText);
  return false;
}

// Stores a literal as a count when the node stands on the count side: 3 becomes the multiplicity
// 3, or 3.0 on a continuous place. Without the flag, which the parent must set before it calls
// check(), nothing is changed.
void KR_CPN_ParseNode::ApplyCountRule(int32_t p_nValue) {
  if (!m_ParseNodeInfo.m_bCountOperand) return;
  if (Continuous())
    m_ParseNodeInfo.m_DoubleMultiplicity = p_nValue;
  else
    m_ParseNodeInfo.m_Multiplicity = p_nValue;
}

// Must run on the root before check(), which looks up sets in the registry given here. The
// settings go down to every node of the tree. The registry and the place names are stored as
// pointers, so both must outlive the use of the tree.
void KR_CPN_ParseNode::Configure(KR_CPN_ColorSetClass* p_pcRegistry, const wxString& p_sColorSetName,
                                 bool p_bFunctionFlag, const wxString& p_sFunctionName,
                                 const wxString& p_sErrorPosition, const wxString& p_sPlaceType,
                                 const KR_CPN_PlaceNames* p_pcPlaceNames) {
  m_pcColorSetClass = p_pcRegistry;
  m_sColorSetName = p_sColorSetName;
  m_bFunctionFlag = p_bFunctionFlag;
  m_sFunctionName = p_sFunctionName;
  m_sErrorPosition = p_sErrorPosition;
  m_sPlaceType = p_sPlaceType;
  // Compared once here so that Continuous() needs no string comparison during the check.
  m_bContinuous = m_sPlaceType == KR_DS_CONTINUOUS_PLACE;
  m_pcPlaceNames = p_pcPlaceNames;
  for (KR_CPN_ParseNode* l_pcChild : {Left(), Right()})
    if (l_pcChild)
      l_pcChild->Configure(p_pcRegistry, p_sColorSetName, p_bFunctionFlag, p_sFunctionName,
                           p_sErrorPosition, p_sPlaceType, p_pcPlaceNames);
}

// Tells the nodes that yield colours which set the colours must come from; an empty name changes
// nothing. Has to run before check(), where literals, tuples and steps read it.
void KR_CPN_ParseNode::AssignExpectedColorSet(const wxString& p_sColorSet) {
  if (p_sColorSet.empty()) return;
  switch (m_ParseNodeInfo.m_NodeType) {
    case CPN_SEPERATOR_NODE:
    case CPN_PREDICATE_NODE:
      // Only the right side yields the colour. The left is a count or a guard, and a count of 2
      // must not be rejected because 2 is no colour of the set.
      if (Right()) Right()->AssignExpectedColorSet(p_sColorSet);
      break;
    case CPN_CNN_NODE:
    case CPN_DIFFERENCE_NODE:
      Left()->AssignExpectedColorSet(p_sColorSet);
      Right()->AssignExpectedColorSet(p_sColorSet);
      break;
    default:
      // The set stops at this node. In x + 9 the sum keeps it and the 9 does not see it, so 9 need
      // not be a colour itself.
      m_ParseNodeInfo.m_ExpectedColorSet = p_sColorSet;
  }
}

bool KR_CPN_ParseNode::CheckLiteral(const wxString& p_sColor, KR_CPN_DATATYPE p_Kind) {
  const wxString& l_sExpected = m_ParseNodeInfo.m_ExpectedColorSet;
  if (l_sExpected.empty()) return true;
  if (!m_pcColorSetClass) return false;
  KR_CPN_ColorSet* l_pcSet = m_pcColorSetClass->LookupColorSet(l_sExpected);
  if (!l_pcSet) return false;
  // A union takes a literal of either kind as long as the text is one of its colours; any other
  // set must have the literal's own data type as well. For an integer set of 1 to 5, the literal 7
  // fails at IsColor and a string already at the data type.
  if ((l_pcSet->m_DataType == CPN_UNION || l_pcSet->m_DataType == p_Kind) && l_pcSet->IsColor(p_sColor))
    return true;
  return Fail(p_sColor + " is not a color of ** " + l_sExpected + ". Position: " + m_sErrorPosition);
}

// Works from the leaves up: a branch checks its operands first and then reads their records for
// type, set and marking dependence. A false from an operand goes straight up, so the nodes after
// it stay unchecked.
bool KR_CPN_ParseNode::check() {
  KR_CPN_ParseNode_Info& l_rInfo = m_ParseNodeInfo;
  if (KR_CPN_IsArithmetic(l_rInfo.m_NodeType)) return CheckArithmetic();
  if (KR_CPN_IsBooleanOperator(l_rInfo.m_NodeType)) return CheckRelation();
  switch (l_rInfo.m_NodeType) {
    case CPN_INTEGER_NODE:
      ApplyCountRule(l_rInfo.m_IntegerValue);
      // Parents join these type texts: for (3, "a") the comma node makes "1,2" and the bracket
      // "(1,2)", which CheckProductSyntax then receives.
      l_rInfo.m_TypeText = wxT("1");
      return CheckLiteral(KR_CPN_IntegerText(l_rInfo.m_IntegerValue), CPN_INTEGER);
    case CPN_DOUBLE_NODE:
      if (l_rInfo.m_bCountOperand) l_rInfo.m_DoubleMultiplicity = l_rInfo.m_DoubleValue;
      return true;
    case CPN_COLOR_NODE:
      // A string literal as the parser made it (quotes kept).
      l_rInfo.m_DataType = CPN_STRING;
      l_rInfo.m_TypeText = wxT("2");
      l_rInfo.m_StringValue = l_rInfo.m_Name;
      return CheckLiteral(l_rInfo.m_Name, CPN_STRING);
    case CPN_VARIABLE_NODE:
      return CheckVariable();
    case CPN_COMMA_NODE:
      if (!Left()->check() || !Right()->check()) return false;
      l_rInfo.m_TypeText = Left()->Info().m_TypeText + wxT(",") + Right()->Info().m_TypeText;
      return true;
    case CPN_BRACKET_NODE:
      return CheckBracket();
    case CPN_SEPERATOR_NODE:
      return CheckSeparator();
    case CPN_PREDICATE_NODE:
      if (!Left()->check() || !Right()->check()) return false;
      if (Right()->Info().m_bMarkingDependent) l_rInfo.m_bMarkingDependent = true;
      if (Left()->Info().m_DataType != CPN_BOOLEAN)
        return Fail("Predicate should be boolean. Position: " + m_sErrorPosition);
      return true;
    case CPN_SUCCESSOR_NODE:
    case CPN_PREDECESSOR_NODE:
      return CheckStep();
    case CPN_NEIGHBOR12D_NODE:
    case CPN_ALLFUNC_NODE:
    case CPN_ABSFUNC_NODE:
    case CPN_VALFUNC_NODE:
      return CheckBuiltin();
    case CPN_INDEXABSTRACT_NODE:
    case CPN_INDEX_NODE:
    case CPN_DOT_NODE:
      return CheckColourPart();
    case CPN_ARGUMENT_NODE:
      return CheckArguments();
    case CPN_FUNCTION_NODE:
      return CheckCall();
    case CPN_CNN_NODE:
      if (!Left()->check() || !Right()->check()) return false;
      if (Left()->Info().m_bMarkingDependent || Right()->Info().m_bMarkingDependent)
        l_rInfo.m_bMarkingDependent = true;
      return true;
    case CPN_DIFFERENCE_NODE:
      if (!Left()->check() || !Right()->check()) return false;
      // What is left of a count read from the marking is known only when the net runs.
      if (Left()->Info().m_bMarkingDependent || Right()->Info().m_bMarkingDependent)
        return Fail("A multiset difference \"--\" takes no count that depends on the marking. Position: " +
                    m_sErrorPosition);
      return true;
    default:
      return Fail("This operator or function cannot be evaluated yet. Position: " + m_sErrorPosition);
  }
}

bool KR_CPN_ParseNode::CheckArithmetic() {
  KR_CPN_ParseNode_Info& l_rInfo = m_ParseNodeInfo;
  const KR_CPN_NODETYPE l_Type = l_rInfo.m_NodeType;
  // Two ways part here: a count combines multiplicities and is judged later by CheckSeparator, a
  // colour value needs fitting operand types at once. An operator outside KR_CPN_IsCountArithmetic
  // is typed as a value even on the count side.
  const bool l_bCount = l_rInfo.m_bCountOperand && KR_CPN_IsCountArithmetic(l_Type);
  if (l_bCount) {
    // Set before the operands are checked, since ApplyCountRule reads the flag inside their
    // check().
    Left()->m_ParseNodeInfo.m_bCountOperand = true;
    Right()->m_ParseNodeInfo.m_bCountOperand = true;
  }
  if (!Left()->check() || !Right()->check()) return false;
  const KR_CPN_ParseNode_Info& l_rLeft = Left()->Info();
  const KR_CPN_ParseNode_Info& l_rRight = Right()->Info();
  if (KR_CPN_IsCountArithmetic(l_Type) && (l_rLeft.m_bMarkingDependent || l_rRight.m_bMarkingDependent))
    l_rInfo.m_bMarkingDependent = true;
  if (l_bCount) {
    // A count: the operands combine their multiplicities. The result reads as an int count
    // when every operand is one (a real literal counts on a continuous place only).
    auto l_CountOperand = [this](const KR_CPN_ParseNode_Info& p_rOperand) {
      return p_rOperand.m_DataType == CPN_INTEGER ||
             (Continuous() && p_rOperand.m_NodeType == CPN_DOUBLE_NODE);
    };
    // In 1.5 + 2 on a continuous place the sum reads as an int although it is fractional.
    // CheckSeparator accepts an int type or a bare real literal, and a sum is no literal, so this
    // type is what lets it through. If an operand does not count, the type stays as it was.
    if (l_CountOperand(l_rLeft) && l_CountOperand(l_rRight)) {
      l_rInfo.m_DataType = CPN_INTEGER;
      l_rInfo.m_TypeText = wxT("1");
    }
    return true;
  }
  KR_CPN_DATATYPE l_Kind = CPN_INTEGER;
  // Add also takes two strings and yields a string; a string with an int is refused, as are
  // strings under the other operators.
  if (l_Type == CPN_ADD_NODE && l_rLeft.m_DataType == CPN_STRING && l_rRight.m_DataType == CPN_STRING)
    l_Kind = CPN_STRING;
  else if (l_rLeft.m_DataType != CPN_INTEGER || l_rRight.m_DataType != CPN_INTEGER)
    return Fail(OperatorMessage(l_Type) + m_sErrorPosition);
  l_rInfo.m_DataType = l_Kind;
  // The right set wins where both operands have one; in x + 1 the literal has none, so the sum
  // keeps the set of x.
  if (!l_rLeft.m_ColorSet.empty()) l_rInfo.m_ColorSet = l_rLeft.m_ColorSet;
  if (!l_rRight.m_ColorSet.empty()) l_rInfo.m_ColorSet = l_rRight.m_ColorSet;
  l_rInfo.m_TypeText = KR_CPN_TypeText(l_rInfo);
  return true;
}

bool KR_CPN_ParseNode::CheckRelation() {
  const KR_CPN_NODETYPE l_Type = m_ParseNodeInfo.m_NodeType;
  if (!Left()->check()) return false;
  if (Right() && !Right()->check()) return false;
  const KR_CPN_DATATYPE l_Left = Left()->Info().m_DataType;
  // Not has no right operand; repeating the left type lets one test serve both forms.
  const KR_CPN_DATATYPE l_Right = Right() ? Right()->Info().m_DataType : l_Left;
  bool l_bFits = false;
  switch (l_Type) {
    case CPN_EQUAL_NODE:
    case CPN_NOTEQUAL_NODE:
      l_bFits = l_Left == l_Right;
      break;
    case CPN_AND_NODE:
    case CPN_OR_NODE:
    case CPN_NOT_NODE:
      l_bFits = l_Left == CPN_BOOLEAN && l_Right == CPN_BOOLEAN;
      break;
    default:
      // Colours of an enumeration compare by their order in the set.
      l_bFits = (l_Left == CPN_INTEGER && l_Right == CPN_INTEGER) || (l_Left == CPN_ENUM && l_Right == CPN_ENUM);
  }
  return l_bFits || Fail(OperatorMessage(l_Type) + m_sErrorPosition);
}

bool KR_CPN_ParseNode::CheckBracket() {
  if (!Left()->check()) return false;
  // A tuple needs at least one comma: (x, y) passes, a lone (x) under this node is an error.
  if (Left()->Info().m_NodeType != CPN_COMMA_NODE)
    return Fail("Syntax error in the tuple expression. Position: " + m_sErrorPosition);
  m_ParseNodeInfo.m_TypeText = wxT("(") + Left()->Info().m_TypeText + wxT(")");
  const wxString& l_sExpected = m_ParseNodeInfo.m_ExpectedColorSet;
  if (l_sExpected.empty()) return true;
  KR_CPN_ColorSet* l_pcSet = m_pcColorSetClass ? m_pcColorSetClass->LookupColorSet(l_sExpected) : nullptr;
  if (!l_pcSet) return false;
  if (l_pcSet->m_DataType == CPN_PRODUCT) {
    if (l_pcSet->CheckProductSyntax(m_ParseNodeInfo.m_TypeText, m_sErrorPosition)) return true;
  } else if (l_pcSet->m_DataType == CPN_UNION) {
    // One product member with the right shape is enough; members that are null or of another kind
    // are passed over.
    for (const auto& l_Member : l_pcSet->m_mComponents)
      if (l_Member.second && l_Member.second->m_DataType == CPN_PRODUCT &&
          l_Member.second->CheckProductSyntax(m_ParseNodeInfo.m_TypeText, m_sErrorPosition))
        return true;
  } else {
    return true;
  }
  return Fail(" product type mismatch. Position: " + m_sErrorPosition);
}

bool KR_CPN_ParseNode::CheckSeparator() {
  KR_CPN_ParseNode* l_pcCount = Left();
  l_pcCount->m_ParseNodeInfo.m_bCountOperand = true;
  if (!l_pcCount->check() || !Right()->check()) return false;
  const KR_CPN_ParseNode_Info& l_rCount = l_pcCount->Info();
  if (l_rCount.m_bMarkingDependent) m_ParseNodeInfo.m_bMarkingDependent = true;
  // A count read from the marking has no value yet, so it passes as an int whatever its data type.
  const bool l_bInt = l_rCount.m_DataType == CPN_INTEGER || l_rCount.m_bMarkingDependent;
  // A literal 2.5 fails here on a discrete place; on a continuous one it passes as a real literal.
  if (!Continuous() && !l_bInt)
    return Fail("The multiplicity should be an integer type. Position: " + m_sErrorPosition);
  if (Continuous() && !l_bInt && l_rCount.m_NodeType != CPN_DOUBLE_NODE)
    return Fail("The multiplicity should be an integer or double type. Position: " + m_sErrorPosition);
  // A count before a bracketed sum or difference counts each of its tokens that many times;
  // the tokens of one whose counts are read from the marking have no count to take.
  const KR_CPN_NODETYPE l_Colour = Right()->Info().m_NodeType;
  const bool l_bMultiset = l_Colour == CPN_CNN_NODE || l_Colour == CPN_DIFFERENCE_NODE;
  // A second count or a guard directly on the colour side is refused. Whether a sum depends on the
  // marking is known only after its own check, so this test comes last.
  if (l_Colour == CPN_SEPERATOR_NODE || l_Colour == CPN_PREDICATE_NODE ||
      (l_bMultiset && Right()->Info().m_bMarkingDependent))
    return Fail("Synatx error in the separator operator. Position: " + m_sErrorPosition);
  return true;
}
