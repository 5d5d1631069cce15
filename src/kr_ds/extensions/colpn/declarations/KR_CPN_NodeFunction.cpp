// Calls of user functions: the argument texts and types the registry checks and binds, and
// the evaluation of the function's body. A body that yields several values, or no int where
// an int is declared, fails the call, and the caller sees the failure.
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSetClass.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ParseNode.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Parse_Context.h"

// A variable is handed over by name, with "#" and its colour set as the type; other arguments give
// their value's text and the number of their data type. An argument node passes on the lists it
// has already joined, so x of the set S followed by y of the set T gives "x,y" and "#S,#T".
void KR_CPN_ParseNode::ArgumentTexts(wxString* p_psValue, wxString* p_psType) const {
  const KR_CPN_ParseNode_Info& l_rInfo = m_ParseNodeInfo;
  if (l_rInfo.m_NodeType == CPN_ARGUMENT_NODE) {
    *p_psValue = l_rInfo.m_Name;
    *p_psType = l_rInfo.m_ColorSet;
  } else if (l_rInfo.m_NodeType == CPN_VARIABLE_NODE) {
    *p_psValue = l_rInfo.m_Name;
    *p_psType = "#" + l_rInfo.m_ColorSet;
  } else {
    *p_psValue = ValueText();
    *p_psType = wxString::Format("%d", static_cast<int>(l_rInfo.m_DataType));
  }
}

bool KR_CPN_ParseNode::CheckArguments() {
  if (!Left()->check() || !Right()->check()) return false;
  wxString l_sLeftValue, l_sLeftType, l_sRightValue, l_sRightType;
  Left()->ArgumentTexts(&l_sLeftValue, &l_sLeftType);
  Right()->ArgumentTexts(&l_sRightValue, &l_sRightType);
  // The joined lists are kept in m_Name and m_ColorSet, where ArgumentTexts of an enclosing list
  // or of the call finds them.
  m_ParseNodeInfo.m_Name = l_sLeftValue + "," + l_sRightValue;
  m_ParseNodeInfo.m_ColorSet = l_sLeftType + "," + l_sRightType;
  return true;
}

bool KR_CPN_ParseNode::CheckCall() {
  if (!Left()->check() || !Right()->check()) return false;
  if (Left()->Info().m_NodeType != CPN_FUNCTIONNAME_NODE)
    return Fail("Function type error. Position: " + m_sErrorPosition);
  const wxString& l_sFunction = Left()->Info().m_Name;
  // One argument is handed over as an argument of a list would be.
  wxString l_sValues, l_sTypes;
  Right()->ArgumentTexts(&l_sValues, &l_sTypes);
  if (!m_pcColorSetClass->CheckParaTypeMatch(l_sFunction, l_sValues, l_sTypes)) return false;
  const KR_CPN_Function& l_rFunction = (*m_pcColorSetClass->m_pmFunctions)[l_sFunction];
  m_ParseNodeInfo.m_DataType = l_rFunction.m_DataType;
  m_ParseNodeInfo.m_ColorSet = l_rFunction.m_sReturnColorSet;
  return true;
}

bool KR_CPN_ParseNode::EvaluateCall() {
  KR_CPN_ParseNode_Info& l_rInfo = m_ParseNodeInfo;
  const wxString& l_sFunction = Left()->Info().m_Name;
  // The arguments must be bound before the body runs, because its nodes read them from the
  // function's parameter map in LoadVariableValue. Several arguments arrive as one text joined by
  // commas, as Evaluate built it.
  m_pcColorSetClass->SetParameterValues(l_sFunction, Right()->ValueText());
  KR_CPN_FunctionMap* l_pmFunctions = m_pcColorSetClass->m_pmFunctions;
  // Without a function map the iterator is only a placeholder; the condition below tests the map
  // first, so it is never compared.
  auto l_itFunction = l_pmFunctions ? l_pmFunctions->find(l_sFunction) : KR_CPN_FunctionMap::iterator();
  if (!l_pmFunctions || l_itFunction == l_pmFunctions->end() || !l_itFunction->second.m_pcParseContext) {
    CollectResult();
    return true;
  }
  KR_CPN_Parse_Context& l_rBody = *l_itFunction->second.m_pcParseContext;
  l_rBody.SetFunctionName(l_sFunction);
  std::vector<KR_CPN_EvaluatedSingleValue> l_vValues;
  if (!l_rBody.EvaluateExpression(l_vValues)) return false;
  // A body without a value is no failure: the call simply has no coloured values.
  if (l_vValues.empty()) {
    l_rInfo.m_EvalResults.clear();
    return true;
  }
  if (l_vValues.size() > 1) {
    KR_CPN_ERROR("The user-defined function only allows to return a single value.", "Expression checking");
    return false;
  }
  const KR_CPN_EvaluatedSingleValue& l_rValue = l_vValues.front();
  if (l_rInfo.m_DataType == CPN_BOOLEAN) {
    // Any text other than "false" counts as true.
    l_rInfo.m_BooleanValue = l_rValue.m_ColorValue != "false";
  } else if (l_rInfo.m_DataType == CPN_INTEGER) {
    // The body delivers its value as text, so an int is read back from it; text that is no int
    // fails the call.
    if (!KR_CPN_ToInt32(l_rValue.m_ColorValue, &l_rInfo.m_IntegerValue))
      return Fail("The user-defined function " + l_sFunction + " returns " + l_rValue.m_ColorValue +
                  ", which is no integer. Position: " + m_sErrorPosition);
  } else {
    l_rInfo.m_StringValue = l_rValue.m_ColorValue;
  }
  l_rInfo.m_Multiplicity = l_rValue.m_Multiplicity;
  CollectResult();
  return true;
}
