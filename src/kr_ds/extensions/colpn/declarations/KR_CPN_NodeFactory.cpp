/*
 * Builds the parse nodes, with each builder going through KR_CPN_NewNode. That function allocates
 * the node and gives it the data type that follows from its kind alone. The other builders then
 * add what the kind needs: a number with its text, a name or a component number. Types that depend
 * on declarations are still open at this point.
 */
#include "kr_ds/extensions/colpn/declarations/KR_CPN_NodeFactory.h"

namespace {

// The data type a node has from the moment it is made.
void SetInitialType(KR_CPN_ParseNode_Info& p_Info) {
  switch (p_Info.m_NodeType) {
    case CPN_INTEGER_NODE:
    case CPN_INDEXABSTRACT_NODE:
      p_Info.m_DataType = CPN_INTEGER;
      break;
    case CPN_ARGUMENT_NODE:
      p_Info.m_DataType = CPN_STRING;
      break;
    case CPN_INDEX_NODE:
      p_Info.m_DataType = CPN_INDEX;
      break;
    case CPN_COMMA_NODE:
    case CPN_BRACKET_NODE:
      p_Info.m_DataType = CPN_PRODUCT;
      break;
    default:
      if (KR_CPN_IsBooleanOperator(p_Info.m_NodeType)) {
        p_Info.m_DataType = CPN_BOOLEAN;
        // The same type text that ResolveIdentifier gives to the names true and false, so
        // operators and Boolean literals agree.
        p_Info.m_TypeText = wxT("3");
      }
  }
}

}  // namespace

KR_CPN_ParseNode* KR_CPN_NewNode(KR_CPN_NODETYPE p_Type, KR_CPN_ParseNode* p_pcLeft,
                                 KR_CPN_ParseNode* p_pcRight) {
  auto* l_pcNode = new KR_CPN_ParseNode(p_Type, p_pcLeft, p_pcRight);
  SetInitialType(l_pcNode->Info());
  return l_pcNode;
}

KR_CPN_ParseNode* KR_CPN_NewInteger(int32_t p_nValue) {
  KR_CPN_ParseNode* l_pcNode = KR_CPN_NewNode(CPN_INTEGER_NODE, nullptr);
  l_pcNode->Info().m_IntegerValue = p_nValue;
  // The name holds the number as text too, whereas evaluation works with m_IntegerValue.
  l_pcNode->Info().m_Name = KR_CPN_IntegerText(p_nValue);
  return l_pcNode;
}

KR_CPN_ParseNode* KR_CPN_NewDouble(double p_dValue) {
  KR_CPN_ParseNode* l_pcNode = KR_CPN_NewNode(CPN_DOUBLE_NODE, nullptr);
  l_pcNode->Info().m_DoubleValue = p_dValue;
  l_pcNode->Info().m_Name = wxString::Format("%f", p_dValue);
  return l_pcNode;
}

KR_CPN_ParseNode* KR_CPN_NewNamed(KR_CPN_NODETYPE p_Type, const std::string& p_sText,
                                  KR_CPN_ParseNode* p_pcOperand) {
  KR_CPN_ParseNode* l_pcNode = KR_CPN_NewNode(p_Type, p_pcOperand);
  l_pcNode->Info().m_Name = wxString::FromUTF8(p_sText.c_str());
  return l_pcNode;
}

KR_CPN_ParseNode* KR_CPN_NewComponent(KR_CPN_ParseNode* p_pcOperand, int32_t p_nComponent) {
  KR_CPN_ParseNode* l_pcNode = KR_CPN_NewNode(CPN_DOT_NODE, p_pcOperand);
  l_pcNode->m_nComponent = p_nComponent;
  return l_pcNode;
}

void KR_CPN_DeleteNode(KR_CPN_ParseNode* p_pcNode) { delete p_pcNode; }
