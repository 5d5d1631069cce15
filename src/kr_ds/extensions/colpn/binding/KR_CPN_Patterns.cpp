// What the binding search reads off a checked inscription: binding patterns of arc
// expressions and of guard comparisons, the variables, and whether a guard is all ints.
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Parse_Context.h"

namespace {

// The leaves of a tuple, nested tuples flattened.
struct TupleLeaves {
  // Keyed by name, so a variable that occurs twice in the tuple is listed once.
  std::map<wxString, wxString> m_mVariables;
  size_t m_nConstants = 0;
  size_t m_nOthers = 0;

  // Commas and brackets are passed through, which is how nested tuples flatten: for (x,(1,y)) the
  // walk ends with variables x and y, one constant and no others. A null child simply ends that
  // branch, so nodes with a single child need no special case.
  void Walk(const KR_CPN_ParseNode* p_pcNode) {
    if (!p_pcNode) return;
    switch (p_pcNode->Info().m_NodeType) {
      case CPN_COMMA_NODE:
      case CPN_BRACKET_NODE:
        Walk(p_pcNode->Left());
        Walk(p_pcNode->Right());
        break;
      case CPN_INTEGER_NODE:
      case CPN_COLOR_NODE:
        ++m_nConstants;
        break;
      case CPN_VARIABLE_NODE:
        m_mVariables[p_pcNode->Info().m_Name] = p_pcNode->Info().m_ColorSet;
        break;
      default:
        // Any other node is counted once and not entered, so variables beneath it do not reach the
        // map here. ExtractPattern fetches them with AllVariables when the result is
        // CPN_PATTERN_OTHER.
        ++m_nOthers;
    }
  }
  // The pattern of the tuple: only variables, variables and constants, only constants, or
  // (with some other leaf) none of these. The record takes the variables of the first two.
  void Classify(KR_CPN_ExpressionPatternInfo& p_rPattern) const {
    // One unsupported leaf outweighs everything else, so this test has to come before those on
    // constants and variables.
    if (m_nOthers > 0) {
      p_rPattern.m_nPatternType = CPN_PATTERN_OTHER;
    } else if (m_nConstants == 0) {
      p_rPattern.m_nPatternType = CPN_PATTERN_VARIABLE_TUPLE;
    } else if (!m_mVariables.empty()) {
      p_rPattern.m_nPatternType = CPN_PATTERN_MIXED_TUPLE;
    } else {
      p_rPattern.m_nPatternType = CPN_PATTERN_CONSTANT;
    }
    if (p_rPattern.m_nPatternType == CPN_PATTERN_VARIABLE_TUPLE ||
        p_rPattern.m_nPatternType == CPN_PATTERN_MIXED_TUPLE)
      p_rPattern.m_mVariables = m_mVariables;
  }
};

// Reads the node without a null check, as IsVariable does; callers pass existing nodes only.
bool IsConstantLeaf(const KR_CPN_ParseNode* p_pcNode) {
  const KR_CPN_NODETYPE l_Type = p_pcNode->Info().m_NodeType;
  return l_Type == CPN_INTEGER_NODE || l_Type == CPN_COLOR_NODE;
}

bool IsVariable(const KR_CPN_ParseNode* p_pcNode) {
  return p_pcNode->Info().m_NodeType == CPN_VARIABLE_NODE;
}

void AddVariable(const KR_CPN_ParseNode* p_pcNode, KR_CPN_ExpressionPatternInfo& p_rPattern) {
  p_rPattern.m_mVariables[p_pcNode->Info().m_Name] = p_pcNode->Info().m_ColorSet;
}

// Classifies a single colour operand (a leaf, a variable or a tuple); false for any other.
bool ClassifyOperand(const KR_CPN_ParseNode* p_pcNode, KR_CPN_ExpressionPatternInfo& p_rPattern) {
  if (IsConstantLeaf(p_pcNode)) {
    p_rPattern.m_nPatternType = CPN_PATTERN_CONSTANT;
  } else if (IsVariable(p_pcNode)) {
    p_rPattern.m_nPatternType = CPN_PATTERN_VARIABLE;
    AddVariable(p_pcNode, p_rPattern);
  } else if (p_pcNode->Info().m_NodeType == CPN_BRACKET_NODE) {
    TupleLeaves l_cLeaves;
    l_cLeaves.Walk(p_pcNode);
    // Classify may settle on CPN_PATTERN_OTHER, yet the function still returns true for a tuple. A
    // caller that wants usable patterns must therefore test the type as well, as OperandPattern
    // does.
    l_cLeaves.Classify(p_rPattern);
  } else {
    p_rPattern.m_nPatternType = CPN_PATTERN_OTHER;
    return false;
  }
  return true;
}

// The operands of a "++" tree, left to right; false when one is not a tuple.
bool CollectTuples(const KR_CPN_ParseNode* p_pcNode, std::vector<const KR_CPN_ParseNode*>& p_rvTuples) {
  const KR_CPN_NODETYPE l_Type = p_pcNode->Info().m_NodeType;
  // The left subtree is collected before the right, which gives the reading order. A failure stops
  // the recursion but leaves the tuples found so far in the vector.
  if (l_Type == CPN_CNN_NODE)
    return CollectTuples(p_pcNode->Left(), p_rvTuples) && CollectTuples(p_pcNode->Right(), p_rvTuples);
  // Only a bare tuple qualifies; an operand with a count in front is a CPN_SEPERATOR_NODE and
  // makes the whole collection fail.
  if (l_Type != CPN_BRACKET_NODE) return false;
  p_rvTuples.push_back(p_pcNode);
  return true;
}

// Visits the whole tree, operators and function arguments included, unlike TupleLeaves::Walk,
// which stops at such nodes.
void AllVariables(const KR_CPN_ParseNode* p_pcNode, KR_CPN_ExpressionPatternInfo& p_rPattern) {
  if (!p_pcNode) return;
  if (IsVariable(p_pcNode)) AddVariable(p_pcNode, p_rPattern);
  AllVariables(p_pcNode->Left(), p_rPattern);
  AllVariables(p_pcNode->Right(), p_rPattern);
}

// The pattern of one "++" operand of an arc expression, if it has one.
void OperandPattern(const KR_CPN_ParseNode* p_pcNode, std::vector<KR_CPN_ExpressionPatternInfo>& p_rvPatterns) {
  KR_CPN_ExpressionPatternInfo l_cPattern;
  l_cPattern.m_sExpression = p_pcNode->GenerateExpression();
  const KR_CPN_ParseNode* l_pcColour = p_pcNode;
  if (p_pcNode->Info().m_NodeType == CPN_SEPERATOR_NODE) {
    const int32_t l_nCount = p_pcNode->Left()->Info().m_IntegerValue;
    // An operand with a count below 1 contributes no pattern at all.
    if (l_nCount < 1) return;
    l_cPattern.m_nMultiplicity = l_nCount;
    l_cPattern.m_bMultiplicity = l_nCount > 1;
    l_pcColour = p_pcNode->Right();
    // The text is rebuilt from the colour part alone, because the count is already held in
    // m_nMultiplicity. A count of 3 before x gives multiplicity 3, the flag set and the expression
    // of x only.
    l_cPattern.m_sExpression = l_pcColour->GenerateExpression();
  }
  // Both tests are needed: the first rejects operands that are no colour, the second rejects
  // tuples with an unsupported leaf.
  if (!ClassifyOperand(l_pcColour, l_cPattern) || l_cPattern.m_nPatternType == CPN_PATTERN_OTHER) return;
  p_rvPatterns.push_back(l_cPattern);
}

// The pattern of one comparison of a guard: a variable or a literal or constant on each side.
void ComparisonPattern(const KR_CPN_ParseNode* p_pcNode, std::vector<KR_CPN_ExpressionPatternInfo>& p_rvPatterns) {
  static const std::map<KR_CPN_NODETYPE, const char*> s_mOperators = {
      {CPN_EQUAL_NODE, "="},    {CPN_GREATERTHAN_NODE, ">"}, {CPN_GREATEREQUAL_NODE, ">="},
      {CPN_LESSTHAN_NODE, "<"}, {CPN_LESSEQUAL_NODE, "<="}};
  auto l_itOperator = s_mOperators.find(p_pcNode->Info().m_NodeType);
  // Any node that is not one of these five comparisons is passed over without a pattern, so the
  // caller gets no sign that part of the guard was skipped.
  if (l_itOperator == s_mOperators.end()) return;
  const KR_CPN_ParseNode* l_pcLeft = p_pcNode->Left();
  const KR_CPN_ParseNode* l_pcRight = p_pcNode->Right();
  const auto l_fSimple = [](const KR_CPN_ParseNode* p_pcSide) {
    return IsConstantLeaf(p_pcSide) || IsVariable(p_pcSide);
  };
  // A computed side such as x + 1 yields no pattern. After this test each side is known to be a
  // variable, an integer or a colour node, which the branches below rely on.
  if (!l_fSimple(l_pcLeft) || !l_fSimple(l_pcRight)) return;
  KR_CPN_ExpressionPatternInfo l_cPattern;
  l_cPattern.m_sOperator = l_itOperator->second;
  // A provisional choice: with variables on both sides it is replaced by
  // CPN_PATTERN_GUARD_VARIABLES, whatever the operator. For x > 5 it stays
  // CPN_PATTERN_GUARD_ORDER, with variable x, value 5 and operator ">".
  l_cPattern.m_nPatternType =
      l_itOperator->first == CPN_EQUAL_NODE ? CPN_PATTERN_GUARD_EQUAL : CPN_PATTERN_GUARD_ORDER;
  if (IsVariable(l_pcLeft)) {
    l_cPattern.m_sVariable = l_pcLeft->Info().m_Name;
    AddVariable(l_pcLeft, l_cPattern);
    if (IsVariable(l_pcRight)) {
      l_cPattern.m_sValue = l_pcRight->Info().m_Name;
      AddVariable(l_pcRight, l_cPattern);
      l_cPattern.m_nPatternType = CPN_PATTERN_GUARD_VARIABLES;
    } else {
      l_cPattern.m_sValue = l_pcRight->ValueText();
    }
  } else {
    l_cPattern.m_sValue = l_pcLeft->ValueText();
    if (IsVariable(l_pcRight)) {
      l_cPattern.m_sVariable = l_pcRight->Info().m_Name;
      AddVariable(l_pcRight, l_cPattern);
    } else if (l_pcRight->Info().m_NodeType == CPN_COLOR_NODE) {
      // No variable takes part here, so m_mVariables stays empty, which tells this record from one
      // with a real variable name.
      l_cPattern.m_sVariable = l_pcRight->ValueText();
    } else {
      return;
    }
  }
  p_rvPatterns.push_back(l_cPattern);
}

// Lists each name once, in the order of its first occurrence with left subtrees before right ones.
// A vector is used because a map would lose that order.
void CollectVariables(const KR_CPN_ParseNode* p_pcNode, std::vector<KR_CPN_Var_Color>& p_rvVariables) {
  if (!p_pcNode) return;
  if (IsVariable(p_pcNode)) {
    const wxString& l_rsName = p_pcNode->Info().m_Name;
    bool l_bListed = false;
    for (const KR_CPN_Var_Color& l_rVariable : p_rvVariables) l_bListed |= l_rVariable.m_sVariable == l_rsName;
    if (!l_bListed) p_rvVariables.push_back({l_rsName, p_pcNode->Info().m_ColorSet});
  }
  CollectVariables(p_pcNode->Left(), p_rvVariables);
  CollectVariables(p_pcNode->Right(), p_rvVariables);
}

bool AllInts(const KR_CPN_ParseNode* p_pcNode) {
  if (!p_pcNode) return true;
  const KR_CPN_NODETYPE l_Type = p_pcNode->Info().m_NodeType;
  // These nodes decide by their own data type and end the descent, so the arguments of a function
  // call are not examined. Other nodes pass when both their subtrees do.
  if (l_Type == CPN_COLOR_NODE || l_Type == CPN_VARIABLE_NODE || l_Type == CPN_FUNCTION_NODE)
    return p_pcNode->Info().m_DataType == CPN_INTEGER;
  return AllInts(p_pcNode->Left()) && AllInts(p_pcNode->Right());
}

}  // namespace

KR_CPN_ExpressionPatternInfo KR_CPN_Parse_Context::ExtractPattern() const {
  KR_CPN_ExpressionPatternInfo l_cPattern;
  const KR_CPN_ParseNode* l_pcRoot = First();
  // Without a tree the caller gets the default record: type CPN_PATTERN_OTHER, multiplicity 1 and
  // no variables.
  if (!l_pcRoot) return l_cPattern;
  switch (l_pcRoot->Info().m_NodeType) {
    case CPN_INTEGER_NODE:
    case CPN_COLOR_NODE:
    case CPN_VARIABLE_NODE:
    case CPN_BRACKET_NODE:
      ClassifyOperand(l_pcRoot, l_cPattern);
      break;
    case CPN_SEPERATOR_NODE: {
      const int32_t l_nCount = l_pcRoot->Left()->Info().m_IntegerValue;
      if (l_nCount > 1) {
        l_cPattern.m_nMultiplicity = l_nCount;
        l_cPattern.m_bMultiplicity = true;
      }
      // The result can be ignored, since ClassifyOperand sets CPN_PATTERN_OTHER itself before it
      // returns false.
      ClassifyOperand(l_pcRoot->Right(), l_cPattern);
      break;
    }
    case CPN_CNN_NODE: {
      std::vector<const KR_CPN_ParseNode*> l_vTuples;
      l_cPattern.m_nPatternType = CPN_PATTERN_TUPLE_UNION;
      // The tuples collected before a failure are still looped over below, but the loop can only
      // set CPN_PATTERN_OTHER again, never restore the union type.
      if (!CollectTuples(l_pcRoot, l_vTuples)) l_cPattern.m_nPatternType = CPN_PATTERN_OTHER;
      for (const KR_CPN_ParseNode* l_pcTuple : l_vTuples) {
        TupleLeaves l_cLeaves;
        l_cLeaves.Walk(l_pcTuple);
        // One constant in one tuple is enough to lose the union type. For a union that passes,
        // m_mVariables stays empty because the leaves are discarded.
        if (l_cLeaves.m_nConstants > 0 || l_cLeaves.m_nOthers > 0) {
          l_cPattern.m_nPatternType = CPN_PATTERN_OTHER;
          break;
        }
      }
      break;
    }
    default:
      l_cPattern.m_nPatternType = CPN_PATTERN_OTHER;
  }
  l_cPattern.m_sExpression = l_pcRoot->Info().m_Name;
  if (l_cPattern.m_nPatternType == CPN_PATTERN_OTHER) AllVariables(l_pcRoot, l_cPattern);
  return l_cPattern;
}

// Appends to p_rvPatterns without clearing it. The return value tells an arc expression (true)
// from a guard or an empty tree (false); it does not say whether a pattern was found.
bool KR_CPN_Parse_Context::ExtractPatternNew(std::vector<KR_CPN_ExpressionPatternInfo>& p_rvPatterns) const {
  const KR_CPN_ParseNode* l_pcNode = First();
  if (!l_pcNode) return false;
  // A context without a colour-set name is taken as a guard, so SetColorSetName decides which
  // chain and which handler are used.
  const bool l_bArc = !m_sColorSetName.empty();
  const KR_CPN_NODETYPE l_Chain = l_bArc ? CPN_CNN_NODE : CPN_AND_NODE;
  const auto l_fHandle = l_bArc ? &OperandPattern : &ComparisonPattern;
  // Follows the left spine and handles each right operand on the way, so a chain a, b, c nested to
  // the left is reported as c, b, a. The leftmost operand is handled after the loop, which also
  // covers an expression without any chain.
  for (; l_pcNode->Info().m_NodeType == l_Chain; l_pcNode = l_pcNode->Left())
    l_fHandle(l_pcNode->Right(), p_rvPatterns);
  l_fHandle(l_pcNode, p_rvPatterns);
  return l_bArc;
}

std::vector<KR_CPN_Var_Color> KR_CPN_Parse_Context::GetVariables() const {
  std::vector<KR_CPN_Var_Color> l_vVariables;
  CollectVariables(First(), l_vVariables);
  return l_vVariables;
}

// The test of First() matters because AllInts returns true for a null node; without it an empty
// guard would count as all ints.
bool KR_CPN_Parse_Context::CSPIntTypeTest() const { return First() && AllInts(First()); }
