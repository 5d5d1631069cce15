/*
 * Builds parse tree nodes and names the type of an expression.
 */
#include "kr_ds/extensions/colpn/KR_CPN_ParseNode.h"

#include <algorithm>

KR_CPN_ParseNode::KR_CPN_ParseNode(KR_CPN_NODETYPE p_Type, KR_CPN_ParseNode* p_pcLeft,
                                   KR_CPN_ParseNode* p_pcRight)
    : m_pcLeft(p_pcLeft), m_pcRight(p_pcRight) {
  m_ParseNodeInfo.m_NodeType = p_Type;
  // Computed once from the children, so they must be complete before their parent. A leaf has
  // depth 1.
  m_nDepth = 1 + std::max(p_pcLeft ? p_pcLeft->Depth() : 0, p_pcRight ? p_pcRight->Depth() : 0);
}

KR_CPN_ParseNode::~KR_CPN_ParseNode() = default;

// The colour set's name wins; without one, the data type's number serves as text.
wxString KR_CPN_TypeText(const KR_CPN_ParseNode_Info& p_rInfo) {
  return p_rInfo.m_ColorSet.empty() ? KR_CPN_IntegerText(static_cast<int>(p_rInfo.m_DataType))
                                    : p_rInfo.m_ColorSet;
}
