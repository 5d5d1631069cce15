// How the grammar makes parse nodes: each function returns a new node that takes over the
// children it is given.
#pragma once
#include <cstdint>
#include <string>

#include "kr_ds/extensions/colpn/declarations/KR_CPN_ParseNode.h"

KR_CPN_ParseNode* KR_CPN_NewInteger(int32_t p_nValue);
KR_CPN_ParseNode* KR_CPN_NewDouble(double p_dValue);
// A node that carries a text: a string literal (quotes kept), an identifier or a built-in
// function name (with its operand, if any).
KR_CPN_ParseNode* KR_CPN_NewNamed(KR_CPN_NODETYPE p_Type, const std::string& p_sText,
                                  KR_CPN_ParseNode* p_pcOperand = nullptr);
KR_CPN_ParseNode* KR_CPN_NewNode(KR_CPN_NODETYPE p_Type, KR_CPN_ParseNode* p_pcLeft,
                                 KR_CPN_ParseNode* p_pcRight = nullptr);
// The ":" component selection of the operand.
KR_CPN_ParseNode* KR_CPN_NewComponent(KR_CPN_ParseNode* p_pcOperand, int32_t p_nComponent);
void KR_CPN_DeleteNode(KR_CPN_ParseNode* p_pcNode);
