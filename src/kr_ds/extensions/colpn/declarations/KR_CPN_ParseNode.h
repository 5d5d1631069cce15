// The parse tree of a coloured inscription: the node kinds, the value record every node carries
// and the node itself. A node owns its two children; the parser bounds the depth of a tree, so
// every walk over it may recurse.
#pragma once
#include <string>
#include <wx/string.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSet.h"
#include "kr_ds/extensions/colpn/unfolding/KR_CPN_UnfoldedNet.h"

// The tree depth above which a text is refused.
#ifndef KR_CPN_MAX_TREE_DEPTH
#define KR_CPN_MAX_TREE_DEPTH 400
#endif

enum KR_CPN_NODETYPE {
  CPN_INTEGER_NODE = 0,
  CPN_DOUBLE_NODE = 1,
  CPN_INDEXNAME_NODE = 2,
  CPN_FUNCTIONNAME_NODE = 6,
  CPN_ARGUMENT_NODE = 7,
  CPN_COLOR_NODE = 9,
  CPN_VARIABLE_NODE = 10,
  CPN_PREDECESSOR_NODE = 11,
  CPN_SUCCESSOR_NODE = 12,
  CPN_FUNCTION_NODE = 13,
  CPN_NOT_NODE = 14,
  CPN_INDEXABSTRACT_NODE = 15,
  CPN_DOT_NODE = 16,
  CPN_INDEX_NODE = 17,
  CPN_ADD_NODE = 18,
  CPN_SUBSTRACT_NODE = 19,
  CPN_MULTIPLY_NODE = 20,
  CPN_DIVIDE_NODE = 21,
  CPN_MODULO_NODE = 22,
  CPN_POWER_NODE = 23,
  CPN_EQUAL_NODE = 24,
  CPN_NOTEQUAL_NODE = 25,
  CPN_GREATERTHAN_NODE = 26,
  CPN_GREATEREQUAL_NODE = 27,
  CPN_LESSTHAN_NODE = 28,
  CPN_LESSEQUAL_NODE = 29,
  CPN_AND_NODE = 30,
  CPN_OR_NODE = 31,
  CPN_COMMA_NODE = 32,
  CPN_BRACKET_NODE = 33,
  CPN_SEPERATOR_NODE = 34,
  CPN_PREDICATE_NODE = 35,
  CPN_CNN_NODE = 36,
  CPN_PLACE_NODE = 37,
  // "--": the tokens of the left operand less those of the right, none below zero.
  CPN_DIFFERENCE_NODE = 38,
  // The built-in functions, outside the codes above.
  CPN_NEIGHBOR12D_NODE = 100,
  CPN_ALLFUNC_NODE = 101,
  CPN_ABSFUNC_NODE = 102,
  CPN_VALFUNC_NODE = 103
};


// + - * /: the operators that, in a count, combine the counts of their operands.
inline bool KR_CPN_IsCountArithmetic(KR_CPN_NODETYPE p_Type) {
  return p_Type >= CPN_ADD_NODE && p_Type <= CPN_DIVIDE_NODE;
}
// + - * / % ^
inline bool KR_CPN_IsArithmetic(KR_CPN_NODETYPE p_Type) {
  return p_Type >= CPN_ADD_NODE && p_Type <= CPN_POWER_NODE;
}
// The comparisons, the connectives and "!": nodes of a Boolean value.
inline bool KR_CPN_IsBooleanOperator(KR_CPN_NODETYPE p_Type) {
  return (p_Type >= CPN_EQUAL_NODE && p_Type <= CPN_OR_NODE) || p_Type == CPN_NOT_NODE;
}

// One coloured value of an evaluation.
struct KR_CPN_EvaluatedSingleValue {
  wxString m_ColorValue;
  int32_t m_Multiplicity = 1;
  double m_DoubleMultiplicity = 1.0;
  wxString m_MultiplicityExpr;
  bool m_bPredicate = true;
  bool m_bMarkingDependent = false;
};

// The value record of a node; copies are independent.
struct KR_CPN_ParseNode_Info {
  KR_CPN_DATATYPE m_DataType = CPN_NULL;
  wxString m_ColorSet;
  wxString m_ExpectedColorSet;
  wxString m_Name;
  wxString m_TypeText;
  KR_CPN_NODETYPE m_NodeType = CPN_INTEGER_NODE;
  bool m_bCountOperand = false;
  bool m_bMarkingDependent = false;
  wxString m_PlaceName;
  bool m_bPredicate = true;
  int32_t m_Multiplicity = 1;
  double m_DoubleMultiplicity = 1.0;
  wxString m_MultiplicityExpr;
  int32_t m_IntegerValue = 0;
  bool m_BooleanValue = false;
  double m_DoubleValue = 0.0;
  wxString m_StringValue;
  std::vector<KR_CPN_EvaluatedSingleValue> m_EvalResults;
};

// A node's colour set, or its data-type code in decimal when it has none.
class KR_CPN_ParseNode;
// Why a tree deeper than KR_CPN_MAX_TREE_DEPTH is refused: a run of one operator too long, or
// operations nested too deeply.
std::string KR_CPN_DepthRefusal(const KR_CPN_ParseNode& p_rNode);
wxString KR_CPN_TypeText(const KR_CPN_ParseNode_Info& p_rInfo);
// An integer in decimal, written without a format (values and positions are written often).
wxString KR_CPN_IntegerText(long long p_nValue);

class KR_CPN_ColorSetClass;
struct KR_CPN_Variable_Constant;

class KR_CPN_ParseNode {
 public:
  KR_CPN_ParseNode(KR_CPN_NODETYPE p_Type, KR_CPN_ParseNode* p_pcLeft, KR_CPN_ParseNode* p_pcRight);
  virtual ~KR_CPN_ParseNode();
  KR_CPN_ParseNode(const KR_CPN_ParseNode&) = delete;
  KR_CPN_ParseNode& operator=(const KR_CPN_ParseNode&) = delete;

  // The number of nodes on the longest path down from this one (a leaf is 1).
  int Depth() const { return m_nDepth; }
  KR_CPN_ParseNode* Left() const { return m_pcLeft.get(); }
  KR_CPN_ParseNode* Right() const { return m_pcRight.get(); }
  const KR_CPN_ParseNode_Info& Info() const { return m_ParseNodeInfo; }
  KR_CPN_ParseNode_Info& Info() { return m_ParseNodeInfo; }
  // Whether a difference in the subtree took more of a colour than there was at the last
  // evaluation (it then counted none of the colour).
  bool TookMoreThanThere() const { return m_bShort; }

  // Types the node and its subtree against the declarations; false after logging the first
  // fault (with the position text).
  bool check();
  // Computes the node's value and coloured values under the current bindings. False after
  // logging when the arithmetic has no int result (division by zero, overflow).
  bool Evaluate();
  // The coloured values of the last evaluation.
  const std::vector<KR_CPN_EvaluatedSingleValue>& Results() const { return m_ParseNodeInfo.m_EvalResults; }
  wxString GenerateExpression() const;
  // The node's value as text: an int in decimal, a Boolean "true" or "false", else its text.
  wxString ValueText() const;
  // The same text appended to p_rsInto, which keeps its storage (a binding's evaluation makes
  // no string of its own for a value).
  void AppendValueText(wxString& p_rsInto) const;
  // The same text: the node's own text where it holds one, else written into p_rsScratch.
  const wxString& ValueTextIn(wxString& p_rsScratch) const;

  // Copies the settings of the context into this node and its subtree.
  void Configure(KR_CPN_ColorSetClass* p_pcRegistry, const wxString& p_sColorSetName,
                 bool p_bFunctionFlag, const wxString& p_sFunctionName,
                 const wxString& p_sErrorPosition, const wxString& p_sPlaceType,
                 const KR_CPN_PlaceNames* p_pcPlaceNames);
  // Hands the colour set the whole expression must produce down to the colour operands.
  void AssignExpectedColorSet(const wxString& p_sColorSet);
  // Readies the checked tree (this node its root) for many evaluations under changing bindings:
  // its variables (not a function's parameters) keep their records in the registry, so that
  // an evaluation reads a value without looking its name up, and a node whose coloured values
  // no parent reads (a part of a tuple, an operand of an operator or a comparison) no longer
  // makes them. The registry's variables must then stay where they are while the tree is
  // evaluated.
  void PrepareForBindings();

  // The component number of a ":" node.
  int32_t m_nComponent = 0;
  // Settings of the context.
  KR_CPN_ColorSetClass* m_pcColorSetClass = nullptr;
  wxString m_sColorSetName;
  bool m_bFunctionFlag = false;
  wxString m_sFunctionName;
  wxString m_sErrorPosition;
  wxString m_sPlaceType;
  const KR_CPN_PlaceNames* m_pcPlaceNames = nullptr;

 private:
  bool m_bContinuous = false;  // m_sPlaceType names a continuous place
  bool Continuous() const;
  // The node's one value: its value text, or the colour given, with the node's count.
  void CollectResult();
  KR_CPN_EvaluatedSingleValue NewValue(const wxString& p_sColour) const;
  // Everything of a value but its colour, as NewValue sets it, into a record that keeps its
  // storage.
  void FillValue(KR_CPN_EvaluatedSingleValue& p_rValue) const;
  void ApplyCountRule(int32_t p_nValue);
  bool Fail(const wxString& p_sText) const;
  // False after logging when an int operation ended in a fault (division by zero, overflow).
  bool Computed(int p_nFault) const;
  bool CheckVariable();
  bool ResolveIdentifier();
  bool LoadVariableValue();
  bool CheckLiteral(const wxString& p_sColor, KR_CPN_DATATYPE p_Kind);
  bool CheckArithmetic();
  bool CheckRelation();
  bool CheckBracket();
  bool CheckSeparator();
  bool EvaluateArithmetic();
  bool EvaluateCount(const KR_CPN_ParseNode_Info& p_rLeft, const KR_CPN_ParseNode_Info& p_rRight);
  // An operand of a count as text: its count text, or its count.
  wxString CountText(const KR_CPN_ParseNode_Info& p_rOperand) const;
  void EvaluateRelation();
  void EvaluateSeparator();
  // Adds the value to the first p_rnHeld results: to the count of its colour's record, or as
  // the next record (p_rnHeld grows).
  void MergeResult(const KR_CPN_EvaluatedSingleValue& p_rValue, size_t& p_rnHeld);
  // The results of "--": the left operand's values, each colour once, less the right's.
  void EvaluateDifference();
  bool CheckBuiltin();
  bool EvaluateBuiltin();
  bool CheckStep();
  void EvaluateStep();
  bool CheckColourPart();
  bool EvaluateColourPart();
  bool CheckArguments();
  bool CheckCall();
  bool EvaluateCall();
  // An argument of a call as the registry binds it: its value text and its type text.
  void ArgumentTexts(wxString* p_psValue, wxString* p_psType) const;

  std::unique_ptr<KR_CPN_ParseNode> m_pcLeft;
  std::unique_ptr<KR_CPN_ParseNode> m_pcRight;
  KR_CPN_ParseNode_Info m_ParseNodeInfo;
  const KR_CPN_Variable_Constant* m_pcVariable = nullptr;  // see PrepareForBindings
  bool m_bResultsRead = true;                             // see PrepareForBindings
  bool m_bPrepared = false;                               // see PrepareForBindings
  bool m_bShort = false;                                  // see TookMoreThanThere
  void PrepareForBindings(bool p_bResultsRead);
  int m_nDepth = 1;
};
