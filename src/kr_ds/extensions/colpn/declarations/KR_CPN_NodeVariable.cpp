// Identifiers of coloured expressions: what a name stands for (variable, function, constant,
// "dot", a Boolean, an index name or an enumeration colour; inside a function body its
// parameters, constants and enumeration colours) and the loading of its current value.
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSetClass.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ParseNode.h"

namespace {

// The value of a declared constant into the record; false for a union constant, which holds
// no value.
bool TakeConstant(const KR_CPN_Variable_Constant& p_rConstant, KR_CPN_ParseNode_Info& p_rInfo) {
  // Kind, type and colour set are written before the union case returns, so after false the record
  // is a colour node of union type that merely lacks a value.
  p_rInfo.m_NodeType = CPN_COLOR_NODE;
  p_rInfo.m_DataType = p_rConstant.m_DataType;
  p_rInfo.m_ColorSet = p_rConstant.m_sColorSet;
  if (p_rConstant.m_DataType == CPN_BOOLEAN)
    p_rInfo.m_BooleanValue = p_rConstant.m_bBoolValue;
  else if (p_rConstant.m_DataType == CPN_INTEGER)
    p_rInfo.m_IntegerValue = p_rConstant.m_nIntValue;
  else if (p_rConstant.m_DataType == CPN_UNION)
    return false;
  else
    p_rInfo.m_StringValue = p_rConstant.m_sStringValue;
  return true;
}

// The first enumeration colour set holding the colour.
KR_CPN_ColorSet* EnumerationOf(const KR_CPN_ColorSetList* p_pvSets, const wxString& p_sColor) {
  if (!p_pvSets) return nullptr;
  for (KR_CPN_ColorSet* l_pcSet : *p_pvSets)
    if (l_pcSet && l_pcSet->m_DataType == CPN_ENUM && !l_pcSet->m_vColors.empty() &&
        l_pcSet->IsColor(p_sColor))
      return l_pcSet;
  return nullptr;
}

void TakeEnumeration(const KR_CPN_ColorSet* p_pcSet, const wxString& p_sName,
                     KR_CPN_ParseNode_Info& p_rInfo) {
  p_rInfo.m_NodeType = CPN_COLOR_NODE;
  p_rInfo.m_ColorSet = p_pcSet->m_sName;
  p_rInfo.m_DataType = CPN_ENUM;
  p_rInfo.m_StringValue = p_sName;
  p_rInfo.m_TypeText = KR_CPN_TypeText(p_rInfo);
}

}  // namespace

// Settles what the name means by rewriting the node's type, which later decides how Evaluate
// treats it: a variable is loaded anew for each binding, while a colour keeps the value stored
// here. The order of the lookups is the order of precedence, so a variable hides a function,
// constant or colour of the same name.
bool KR_CPN_ParseNode::ResolveIdentifier() {
  KR_CPN_ParseNode_Info& l_rInfo = m_ParseNodeInfo;
  const wxString l_sName = l_rInfo.m_Name;
  KR_CPN_ColorSetClass* l_pcRegistry = m_pcColorSetClass;
  if (!l_pcRegistry) return Fail("Variable, constant or color: " + l_sName + " is not defined. Position: " + m_sErrorPosition);

  // Inside a body the net's variables are not consulted; a parameter comes first and hides a
  // constant or colour of the same name.
  if (m_bFunctionFlag) {
    KR_CPN_FunctionMap* l_pmFunctions = l_pcRegistry->m_pmFunctions;
    auto l_itFunction = l_pmFunctions ? l_pmFunctions->find(m_sFunctionName) : KR_CPN_FunctionMap::iterator();
    if (!l_pmFunctions || l_itFunction == l_pmFunctions->end())
      return Fail("Function: " + m_sFunctionName + " does not exist.");
    auto l_itParameter = l_itFunction->second.m_mParameter.find(l_sName);
    if (l_itParameter != l_itFunction->second.m_mParameter.end()) {
      l_rInfo.m_NodeType = CPN_VARIABLE_NODE;
      l_rInfo.m_DataType = l_itParameter->second.m_DataType;
      l_rInfo.m_ColorSet = l_itParameter->second.m_sColorSet;
      return true;
    }
    if (l_pcRegistry->m_pmConstants) {
      auto l_itConstant = l_pcRegistry->m_pmConstants->find(l_sName);
      if (l_itConstant != l_pcRegistry->m_pmConstants->end()) {
        TakeConstant(l_itConstant->second, l_rInfo);
        return true;
      }
    }
    if (KR_CPN_ColorSet* l_pcEnum = EnumerationOf(l_pcRegistry->m_pvColorSets, l_sName)) {
      TakeEnumeration(l_pcEnum, l_sName, l_rInfo);
      return true;
    }
    // The function's own name in its body is a call of itself, which would never end.
    if (l_sName == m_sFunctionName)
      return Fail("Function: " + l_sName + " calls itself; a function may not call itself. Position: " +
                  m_sErrorPosition);
    // A body reads its parameters, constants and colours only: a call of another function
    // (and so any circle of calls) is refused as what it is.
    if (l_pcRegistry->m_pmFunctions && l_pcRegistry->m_pmFunctions->count(l_sName))
      return Fail("Function: " + m_sFunctionName + " calls the function " + l_sName +
                  "; a function body may use its parameters, constants and colours, not other functions. Position: " +
                  m_sErrorPosition);
    return Fail("Variable: " + l_sName + " is not defined. Position: " + m_sErrorPosition);
  }

  if (l_pcRegistry->m_pmVariables) {
    auto l_itVariable = l_pcRegistry->m_pmVariables->find(l_sName);
    if (l_itVariable != l_pcRegistry->m_pmVariables->end()) {
      l_rInfo.m_NodeType = CPN_VARIABLE_NODE;
      l_rInfo.m_DataType = l_itVariable->second.m_DataType;
      l_rInfo.m_ColorSet = l_itVariable->second.m_sColorSet;
      if (l_rInfo.m_DataType == CPN_UNION) {
        // If the union reports one data type for its members, the variable takes that type. For
        // ints, LoadVariableValue then reads m_nIntValue, and arithmetic works on the variable as
        // on any int.
        KR_CPN_ColorSet* l_pcSet = l_pcRegistry->LookupColorSet(l_rInfo.m_ColorSet);
        if (l_pcSet) l_rInfo.m_DataType = l_pcSet->GetUnionDataType();
        // A union of mixed kinds keeps its kind; its value is read as text.
        if (l_rInfo.m_DataType == CPN_NULL) l_rInfo.m_DataType = CPN_UNION;
      }
      l_rInfo.m_TypeText = KR_CPN_TypeText(l_rInfo);
      return true;
    }
  }
  // Only the name is settled here. CheckCall requires this node type on its left side, and
  // EvaluateCall uses the name to find the body.
  if (l_pcRegistry->m_pmFunctions && l_pcRegistry->m_pmFunctions->count(l_sName)) {
    l_rInfo.m_NodeType = CPN_FUNCTIONNAME_NODE;
    l_rInfo.m_DataType = CPN_STRING;
    l_rInfo.m_StringValue = l_sName;
    return true;
  }
  if (l_pcRegistry->m_pmConstants) {
    auto l_itConstant = l_pcRegistry->m_pmConstants->find(l_sName);
    if (l_itConstant != l_pcRegistry->m_pmConstants->end()) {
      // A union constant brings a warning but does not fail the check; the node stays without a
      // value.
      if (!TakeConstant(l_itConstant->second, l_rInfo))
        KR_CPN_WARNING("Not support the definition of constants yet!", wxEmptyString);
      l_rInfo.m_TypeText = KR_CPN_TypeText(l_rInfo);
      if (l_rInfo.m_DataType == CPN_INTEGER) ApplyCountRule(l_rInfo.m_IntegerValue);
      return true;
    }
  }
  // Place names come after variables, functions and constants, so a place of the same name is
  // hidden by them. The flag set here makes counts above this node texts instead of numbers.
  if (m_pcPlaceNames && m_pcPlaceNames->count(l_sName)) {
    l_rInfo.m_NodeType = CPN_PLACE_NODE;
    l_rInfo.m_PlaceName = l_sName;
    l_rInfo.m_bMarkingDependent = true;
    return true;
  }
  // The built-in names are tried after the declared variables, functions, constants and places, so
  // a declaration called "dot" wins over the built-in colour.
  if (l_sName == wxT("dot")) {
    l_rInfo.m_NodeType = CPN_COLOR_NODE;
    l_rInfo.m_DataType = CPN_DOT;
    l_rInfo.m_ColorSet = wxT("Dot");
    l_rInfo.m_StringValue = wxT("dot");
    l_rInfo.m_TypeText = wxT("Dot");
    return true;
  }
  if (l_sName == wxT("true") || l_sName == wxT("false")) {
    l_rInfo.m_NodeType = CPN_COLOR_NODE;
    l_rInfo.m_DataType = CPN_BOOLEAN;
    l_rInfo.m_TypeText = wxT("3");
    l_rInfo.m_BooleanValue = l_sName == wxT("true");
    return true;
  }
  if (!l_pcRegistry->m_pvColorSets) return false;
  for (KR_CPN_ColorSet* l_pcSet : *l_pcRegistry->m_pvColorSets) {
    if (l_pcSet && !l_pcSet->m_sIndexName.empty() && l_pcSet->m_sIndexName == l_sName) {
      l_rInfo.m_NodeType = CPN_INDEXNAME_NODE;
      l_rInfo.m_DataType = CPN_STRING;
      l_rInfo.m_StringValue = l_sName;
      return true;
    }
  }
  // Enumeration colours come last: a colour that shares its name with an index name is taken as
  // the index name.
  if (KR_CPN_ColorSet* l_pcEnum = EnumerationOf(l_pcRegistry->m_pvColorSets, l_sName)) {
    TakeEnumeration(l_pcEnum, l_sName, l_rInfo);
    return true;
  }
  return Fail("Variable, constant or color: " + l_sName + " is not defined. Position: " + m_sErrorPosition);
}

// Resolves the name first, since the comparison needs the type and colour set this writes, and
// then holds it against the expected colour set. An empty expectation accepts any resolved name.
bool KR_CPN_ParseNode::CheckVariable() {
  if (!ResolveIdentifier()) return false;
  const KR_CPN_ParseNode_Info& l_rInfo = m_ParseNodeInfo;
  const wxString& l_sExpected = l_rInfo.m_ExpectedColorSet;
  if (l_sExpected.empty()) return true;
  KR_CPN_ColorSet* l_pcSet = m_pcColorSetClass->LookupColorSet(l_sExpected);
  if (!l_pcSet) return false;
  // For a union the name's colour set must be one of its components; for other sets it is enough
  // at first that the data types agree.
  bool l_bFits = l_pcSet->m_DataType == CPN_UNION ? l_pcSet->IsUnionComponent(l_rInfo.m_ColorSet)
                                                  : l_rInfo.m_DataType == l_pcSet->m_DataType;
  // Each enumeration is a kind of its own (with the subsets declared over it); a value named
  // in two enumerations is one of the place's own.
  if (l_bFits && l_pcSet->m_DataType == CPN_ENUM)
    l_bFits = (l_rInfo.m_NodeType == CPN_COLOR_NODE && l_pcSet->IsColor(l_rInfo.m_StringValue)) ||
              KR_CPN_ColorSet::SameEnumeration(m_pcColorSetClass->FindColorSet(l_rInfo.m_ColorSet), l_pcSet);
  return l_bFits || Fail(l_rInfo.m_Name + " mismatches the color set ** " + l_sExpected +
                         ". Position: " + m_sErrorPosition);
}

// Refreshes the node from the current binding. A name that is no longer found leaves the old value
// in place and still returns true, so the result does not tell whether anything was loaded.
bool KR_CPN_ParseNode::LoadVariableValue() {
  KR_CPN_ParseNode_Info& l_rInfo = m_ParseNodeInfo;
  if (l_rInfo.m_NodeType == CPN_PLACE_NODE) {
    l_rInfo.m_MultiplicityExpr.clear();
    // The lookup by at() throws for an unknown place, but ResolveIdentifier makes a place node
    // only from a name found in this map.
    const std::vector<wxString>& l_rvInstances = m_pcPlaceNames->at(l_rInfo.m_PlaceName);
    for (const wxString& l_sInstance : l_rvInstances) {
      if (!l_rInfo.m_MultiplicityExpr.empty()) l_rInfo.m_MultiplicityExpr << wxT("+");
      l_rInfo.m_MultiplicityExpr << l_sInstance;
    }
    // A sum stands in a product or a difference as one operand: 2*p is 2*(p_1+p_2).
    if (l_rvInstances.size() > 1) l_rInfo.m_MultiplicityExpr = wxT("(") + l_rInfo.m_MultiplicityExpr + wxT(")");
    return true;
  }
  if (l_rInfo.m_NodeType != CPN_VARIABLE_NODE || !m_pcColorSetClass) return true;
  // The value goes straight into the node's record, whose text keeps its storage.
  auto l_fLoad = [&l_rInfo](const auto& p_rcValue) {
    if (l_rInfo.m_DataType == CPN_INTEGER)
      l_rInfo.m_IntegerValue = p_rcValue.m_nIntValue;
    else if (l_rInfo.m_DataType == CPN_BOOLEAN)
      l_rInfo.m_BooleanValue = p_rcValue.m_bBoolValue;
    else
      l_rInfo.m_StringValue = p_rcValue.m_sStringValue;
  };
  // The same expression text may use one name for a parameter and for a net variable, so a body
  // looks only at the parameters of its own function, which EvaluateCall has just bound.
  if (m_bFunctionFlag) {
    KR_CPN_FunctionMap* l_pmFunctions = m_pcColorSetClass->m_pmFunctions;
    if (!l_pmFunctions) return true;
    const auto l_itFunction = l_pmFunctions->find(m_sFunctionName);
    if (l_itFunction == l_pmFunctions->end()) return true;
    auto& l_rParameters = l_itFunction->second.m_mParameter;
    auto l_it = l_rParameters.find(l_rInfo.m_Name);
    if (l_it == l_rParameters.end()) return true;
    l_fLoad(l_it->second);
  } else if (m_pcVariable) {
    l_fLoad(*m_pcVariable);
  } else {
    KR_CPN_VariableMap* l_pmVariables = m_pcColorSetClass->m_pmVariables;
    if (!l_pmVariables) return true;
    auto l_it = l_pmVariables->find(l_rInfo.m_Name);
    if (l_it == l_pmVariables->end()) return true;
    l_fLoad(l_it->second);
  }
  return true;
}

// The root's results are read by the caller, so they are always collected.
void KR_CPN_ParseNode::PrepareForBindings() { PrepareForBindings(true); }

// Readies the tree for many evaluations in a row: it marks which nodes must fill their coloured
// values and ties each variable node to its map entry. It has to run after the check, which
// settles the node types it looks at.
void KR_CPN_ParseNode::PrepareForBindings(bool p_bResultsRead) {
  m_bResultsRead = p_bResultsRead;
  m_bPrepared = true;
  // The nodes that read the coloured values of their operands.
  const KR_CPN_NODETYPE l_Type = m_ParseNodeInfo.m_NodeType;
  // In a sum of two counted variables, the variables lie under separator nodes and are collected.
  // In x+1 the addition reads only the plain int of x, so the record for x is skipped.
  const bool l_bReads = l_Type == CPN_PREDICATE_NODE || l_Type == CPN_CNN_NODE || l_Type == CPN_SEPERATOR_NODE ||
                        l_Type == CPN_DIFFERENCE_NODE;
  if (m_pcLeft) m_pcLeft->PrepareForBindings(l_bReads);
  if (m_pcRight) m_pcRight->PrepareForBindings(l_bReads);
  // Cleared before the early return, so that a pointer from an earlier preparation cannot survive.
  m_pcVariable = nullptr;
  if (m_ParseNodeInfo.m_NodeType != CPN_VARIABLE_NODE || m_bFunctionFlag || !m_pcColorSetClass ||
      !m_pcColorSetClass->m_pmVariables)
    return;
  const auto l_it = m_pcColorSetClass->m_pmVariables->find(m_ParseNodeInfo.m_Name);
  // The node keeps the address of the map's own entry, so new values show at once. The tree must
  // be prepared again if that entry is removed or the map is replaced.
  if (l_it != m_pcColorSetClass->m_pmVariables->end()) m_pcVariable = &l_it->second;
}
