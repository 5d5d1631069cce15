/*
 * Runs the first tree of a context in two steps: CheckExpression hands the settings to the nodes
 * and types them, then EvaluateExpression computes the values under the current bindings.
 */
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Parse_Context.h"

std::shared_ptr<KR_CPN_Parse_Context> make_CPN_Parse_Context() {
  return std::make_shared<KR_CPN_Parse_Context>();
}

bool KR_CPN_Parse_Context::CheckExpression() {
  KR_CPN_ParseNode* l_pcRoot = First();
  if (!l_pcRoot) return true;
  l_pcRoot->Configure(m_pcColorSetClass, m_sColorSetName, m_bFunctionFlag, m_sFunctionName,
                      m_sErrorPosition, m_sPlaceType, m_pcPlaceNames);
  l_pcRoot->AssignExpectedColorSet(m_sColorSetName);
  return l_pcRoot->check();
}

bool KR_CPN_Parse_Context::EvaluateExpression(std::vector<KR_CPN_EvaluatedSingleValue>& p_rvValues) {
  KR_CPN_ParseNode* l_pcRoot = First();
  if (!l_pcRoot) return true;
  if (!l_pcRoot->Evaluate()) return false;
  p_rvValues.insert(p_rvValues.end(), l_pcRoot->Results().begin(), l_pcRoot->Results().end());
  return true;
}

KR_CPN_DATATYPE KR_CPN_Parse_Context::GetHighLevelNodeDataType() const {
  // CPN_NULL is also a node record's initial type, so this answer alone does not tell a missing
  // tree from an untyped one.
  return First() ? First()->Info().m_DataType : CPN_NULL;
}

wxString KR_CPN_Parse_Context::GetHighLevelNodeColorSet() const {
  return First() ? First()->Info().m_ColorSet : wxString();
}
