// The built-in functions of coloured expressions: the grid values Neighbor1D() and
// Neighbor2D(), all() (every colour of the set the expression must produce), abs(e) and val(e).
#include <limits>

#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSetClass.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ParseNode.h"

// Types the node before evaluation; the default branch serves abs and val, the two that have an
// operand to check.
bool KR_CPN_ParseNode::CheckBuiltin() {
  KR_CPN_ParseNode_Info& l_rInfo = m_ParseNodeInfo;
  switch (l_rInfo.m_NodeType) {
    case CPN_NEIGHBOR12D_NODE:
      l_rInfo.m_DataType = CPN_INTEGER;
      // count() keeps an unknown name from being added to the map; after this check
      // EvaluateBuiltin can read the entry with operator[].
      if (m_pcColorSetClass && m_pcColorSetClass->m_mNeighbor12DFunc.count(l_rInfo.m_Name)) return true;
      return Fail(l_rInfo.m_Name + " Unknow function. Position: " + m_sErrorPosition);
    case CPN_ALLFUNC_NODE:
      // The set's type and name are not copied to the node here, EvaluateBuiltin does that. An
      // unknown set gives false without a message from this method.
      return m_pcColorSetClass && m_pcColorSetClass->LookupColorSet(m_sColorSetName);
    default: {
      if (!Left()->check()) return false;
      const KR_CPN_ParseNode_Info& l_rOperand = Left()->Info();
      if (l_rOperand.m_DataType != CPN_INTEGER)
        return Fail(l_rInfo.m_NodeType == CPN_ABSFUNC_NODE
                        ? "Operands of the absolute value function error. Position: " + m_sErrorPosition
                        : "Operands of the val() function error. Position: " + m_sErrorPosition);
      l_rInfo.m_DataType = CPN_INTEGER;
      // An operand without a set, such as an integer literal, leaves the node's own set name as it
      // is.
      if (!l_rOperand.m_ColorSet.empty()) l_rInfo.m_ColorSet = l_rOperand.m_ColorSet;
      l_rInfo.m_TypeText = KR_CPN_TypeText(l_rInfo);
      return true;
    }
  }
}

// Reads the operand's record without evaluating it, so the operand must have been evaluated
// before. all() returns from inside the switch because it fills the result list itself; the other
// functions set one value and leave it to CollectResult.
bool KR_CPN_ParseNode::EvaluateBuiltin() {
  KR_CPN_ParseNode_Info& l_rInfo = m_ParseNodeInfo;
  switch (l_rInfo.m_NodeType) {
    case CPN_NEIGHBOR12D_NODE:
      l_rInfo.m_IntegerValue = m_pcColorSetClass->m_mNeighbor12DFunc[l_rInfo.m_Name];
      break;
    case CPN_ALLFUNC_NODE: {
      KR_CPN_ColorSet* l_pcSet = m_pcColorSetClass->LookupColorSet(m_sColorSetName);
      if (!l_pcSet) {
        l_rInfo.m_EvalResults.clear();
        return true;
      }
      l_rInfo.m_DataType = l_pcSet->m_DataType;
      l_rInfo.m_ColorSet = l_pcSet->m_sName;
      // One value per colour, in the records of the last evaluation.
      l_rInfo.m_EvalResults.resize(l_pcSet->m_vColors.size());
      for (size_t l_n = 0; l_n < l_pcSet->m_vColors.size(); ++l_n) {
        l_rInfo.m_EvalResults[l_n].m_ColorValue = l_pcSet->m_vColors[l_n];
        FillValue(l_rInfo.m_EvalResults[l_n]);
      }
      return true;
    }
    default: {
      const KR_CPN_ParseNode_Info& l_rOperand = Left()->Info();
      l_rInfo.m_DataType = l_rOperand.m_DataType;
      l_rInfo.m_ColorSet = l_rOperand.m_ColorSet;
      const int32_t l_nValue = l_rOperand.m_IntegerValue;
      // -2147483648 has no positive counterpart in 32 bits, so negating it would overflow; val()
      // passes it on unchanged.
      if (l_rInfo.m_NodeType == CPN_ABSFUNC_NODE && l_nValue == std::numeric_limits<int32_t>::min())
        return Fail("The result of the absolute value function is out of the integer range. Position: " +
                    m_sErrorPosition);
      l_rInfo.m_IntegerValue = l_rInfo.m_NodeType == CPN_ABSFUNC_NODE && l_nValue < 0 ? -l_nValue : l_nValue;
    }
  }
  CollectResult();
  return true;
}
