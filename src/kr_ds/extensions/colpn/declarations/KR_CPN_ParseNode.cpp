#include "kr_ds/extensions/colpn/declarations/KR_CPN_ParseNode.h"

#include <algorithm>
#include <string>
#include <typeinfo>

KR_CPN_ParseNode::KR_CPN_ParseNode(KR_CPN_NODETYPE p_Type, KR_CPN_ParseNode* p_pcLeft,
                                   KR_CPN_ParseNode* p_pcRight)
    : m_pcLeft(p_pcLeft), m_pcRight(p_pcRight) {
  m_ParseNodeInfo.m_NodeType = p_Type;
  m_nDepth = 1 + std::max(p_pcLeft ? p_pcLeft->Depth() : 0, p_pcRight ? p_pcRight->Depth() : 0);
}

KR_CPN_ParseNode::~KR_CPN_ParseNode() = default;

std::string KR_CPN_DepthRefusal(const KR_CPN_ParseNode& p_rNode) {
  // A long run of one operator (a guard of many alternatives) makes a deep tree as well as
  // nesting does: the user is told which of the two it is.
  int l_nChain = 1;
  for (const KR_CPN_ParseNode* l_pcNode = &p_rNode;
       l_pcNode->Left() && typeid(*l_pcNode->Left()) == typeid(*l_pcNode) &&
       l_pcNode->Left()->Info().m_NodeType == l_pcNode->Info().m_NodeType;
       l_pcNode = l_pcNode->Left())
    ++l_nChain;
  const std::string l_sLimit = std::to_string(KR_CPN_MAX_TREE_DEPTH);
  if (2 * l_nChain > KR_CPN_MAX_TREE_DEPTH)
    return "expression too long: more than " + l_sLimit +
           " terms joined in a row by one operator (split it, or use a colour set or a predicate)";
  return "expression nested too deeply: more than " + l_sLimit + " operations or calls inside one another";
}

wxString KR_CPN_TypeText(const KR_CPN_ParseNode_Info& p_rInfo) {
  return p_rInfo.m_ColorSet.empty() ? KR_CPN_IntegerText(static_cast<int>(p_rInfo.m_DataType))
                                    : p_rInfo.m_ColorSet;
}
