// Nodes that step through or take apart the colours of a colour set: the cyclic successor and
// predecessor, the number of an index colour, an index colour built from its index name, and
// the component of a tuple.
#include <wx/msgdlg.h>

#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSetClass.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ParseNode.h"

namespace {

// A colour text as the value of a record of the given kind.
void StoreColour(const wxString& p_sColour, KR_CPN_DATATYPE p_Kind, KR_CPN_ParseNode_Info& p_rInfo) {
  // Writes just the field that belongs to the kind and leaves the others as they were. For a
  // Boolean every text but "false" counts as true.
  if (p_Kind == CPN_BOOLEAN)
    p_rInfo.m_BooleanValue = p_sColour != wxT("false");
  else if (p_Kind == CPN_INTEGER)
    KR_CPN_ToInt32(p_sColour, &p_rInfo.m_IntegerValue);
  else
    p_rInfo.m_StringValue = p_sColour;
}

}  // namespace

bool KR_CPN_ParseNode::CheckStep() {
  if (!Left()->check()) return false;
  KR_CPN_ParseNode_Info& l_rInfo = m_ParseNodeInfo;
  const bool l_bSuccessor = l_rInfo.m_NodeType == CPN_SUCCESSOR_NODE;
  l_rInfo.m_ColorSet = Left()->Info().m_ColorSet;
  l_rInfo.m_DataType = Left()->Info().m_DataType;
  const wxString& l_sExpected = l_rInfo.m_ExpectedColorSet;
  if (!l_sExpected.empty() && !l_rInfo.m_ColorSet.empty() && l_sExpected != l_rInfo.m_ColorSet)
    return Fail(wxString(l_bSuccessor ? "Successor" : "Predecessor") + " mismatches the color set ** " +
                l_sExpected + ". Position: " + m_sErrorPosition);
  // EvaluateStep finds the neighbours through this name, so an operand without a set, such as the
  // literal 3, takes the expected one.
  if (!l_sExpected.empty() && l_rInfo.m_ColorSet.empty()) l_rInfo.m_ColorSet = l_sExpected;
  l_rInfo.m_TypeText = KR_CPN_TypeText(l_rInfo);
  return true;
}

// The neighbour of the operand's colour within the colour set, cyclic; a Boolean is negated.
void KR_CPN_ParseNode::EvaluateStep() {
  KR_CPN_ParseNode_Info& l_rInfo = m_ParseNodeInfo;
  const KR_CPN_ParseNode_Info& l_rOperand = Left()->Info();
  KR_CPN_ColorSet* l_pcSet = m_pcColorSetClass ? m_pcColorSetClass->LookupColorSet(l_rInfo.m_ColorSet) : nullptr;
  // Without a set there is no order to step through and the value stays as it was. A Boolean needs
  // its set to be found too, although its negation does not use it.
  if (!l_pcSet) return;
  const bool l_bSuccessor = l_rInfo.m_NodeType == CPN_SUCCESSOR_NODE;
  switch (l_rOperand.m_DataType) {
    case CPN_INTEGER:
    case CPN_STRING:
    case CPN_ENUM:
    case CPN_INDEX:
    case CPN_PRODUCT: {
      wxString l_sScratch;
      // The text may lie in l_sScratch, which therefore has to live until the colour is stored. In
      // a set of 1, 2 and 3 the successor of 3 is "1", and StoreColour turns that back into the
      // int 1.
      const wxString& l_sColour = Left()->ValueTextIn(l_sScratch);
      StoreColour(l_bSuccessor ? l_pcSet->Successor(l_sColour) : l_pcSet->Predecessor(l_sColour),
                  l_rOperand.m_DataType, l_rInfo);
      break;
    }
    case CPN_BOOLEAN:
      l_rInfo.m_BooleanValue = !l_rOperand.m_BooleanValue;
      break;
    default:
      break;
  }
}

bool KR_CPN_ParseNode::CheckColourPart() {
  KR_CPN_ParseNode_Info& l_rInfo = m_ParseNodeInfo;
  if (!Left()->check()) return false;
  if (Right() && !Right()->check()) return false;
  const KR_CPN_ParseNode_Info& l_rOperand = Left()->Info();
  switch (l_rInfo.m_NodeType) {
    case CPN_INDEXABSTRACT_NODE:
      if (l_rOperand.m_NodeType != CPN_INDEX_NODE && l_rOperand.m_DataType != CPN_INDEX)
        return Fail("Operands of index error. Position: " + m_sErrorPosition);
      // The node yields the number of an index colour and not a colour, so it cannot stand where a
      // colour of a set is expected.
      if (!l_rInfo.m_ExpectedColorSet.empty())
        return Fail("Index mismatches the color set ** " + l_rInfo.m_ExpectedColorSet + ". Position: " +
                    m_sErrorPosition);
      return true;
    case CPN_INDEX_NODE:
      if (l_rOperand.m_NodeType == CPN_INDEXNAME_NODE && Right()->Info().m_DataType == CPN_INTEGER) return true;
      // Here the operand stands for a coloured place and the bracket picks one instance of it by
      // colour; EvaluateColourPart builds the name.
      if (l_rOperand.m_bMarkingDependent) {
        l_rInfo.m_bMarkingDependent = true;
        return true;
      }
      return Fail("Operands of index error. Position: " + m_sErrorPosition);
    default: {
      if (l_rOperand.m_DataType != CPN_PRODUCT) return Fail("Operands of dot error. Position: " + m_sErrorPosition);
      KR_CPN_ColorSet* l_pcProduct = m_pcColorSetClass->LookupColorSet(l_rOperand.m_ColorSet);
      if (!l_pcProduct) return false;
      // Components count from 1: with three of them 1 to 3 are valid, 0 and 4 are not. The test
      // below 1 comes first, as a negative number cast to size_t would be huge, and both protect
      // the subscript that follows.
      if (m_nComponent < 1 || static_cast<size_t>(m_nComponent) > l_pcProduct->m_vComponentNames.size()) {
        KR_CPN_ERROR("The index of element extracting is not right", "Expression checking");
        return false;
      }
      const KR_CPN_ColorSet* l_pcComponent =
          l_pcProduct->m_mComponents[l_pcProduct->m_vComponentNames[m_nComponent - 1]];
      // A component name without an entry in the map yields null and ends the check here.
      if (!l_pcComponent) return false;
      l_rInfo.m_ColorSet = l_pcComponent->m_sName;
      l_rInfo.m_DataType = l_pcComponent->m_DataType;
      l_rInfo.m_TypeText = l_rInfo.m_ColorSet;
      return true;
    }
  }
}

// Uses the operands' values as they stand, so both must have been evaluated before this call.
bool KR_CPN_ParseNode::EvaluateColourPart() {
  KR_CPN_ParseNode_Info& l_rInfo = m_ParseNodeInfo;
  wxString l_sScratch;
  const wxString& l_sOperand = Left()->ValueTextIn(l_sScratch);
  switch (l_rInfo.m_NodeType) {
    case CPN_INDEXABSTRACT_NODE: {
      const int l_nOpen = l_sOperand.Find('[');
      // From "a[3]" Mid leaves "3]" and BeforeFirst "3", so the value is 3; without a "[" the
      // number text stays empty.
      wxString l_sNumber = l_nOpen == wxNOT_FOUND ? wxString() : l_sOperand.Mid(l_nOpen + 1);
      l_sNumber = l_sNumber.BeforeFirst(']');
      if (!KR_CPN_ToInt32(l_sNumber, &l_rInfo.m_IntegerValue))
        return Fail("index value error. Position: " + m_sErrorPosition);
      break;
    }
    case CPN_INDEX_NODE:
      if (l_rInfo.m_bMarkingDependent) {
        // One instance of the place: its name and the colour with "(", ")" and "," as "_".
        wxString l_sColour = Right()->ValueText();
        for (const char* l_pchMark : {"(", ")", ","}) l_sColour.Replace(l_pchMark, "_");
        l_rInfo.m_MultiplicityExpr = Left()->Info().m_PlaceName + "_" + l_sColour;
        // For place P and colour (1,2) the expression is "P__1_2_". It names a count that is read
        // later, so there is no colour value to hand to CollectResult.
        return true;
      }
      l_rInfo.m_StringValue = l_sOperand + wxT("[") + KR_CPN_IntegerText(Right()->Info().m_IntegerValue) + wxT("]");
      break;
    default: {
      const wxString l_sElement = KR_CPN_ColorSet::GetProductElement(l_sOperand, m_nComponent);
      KR_CPN_DATATYPE l_Kind = l_rInfo.m_DataType;
      // A component from a union has no fixed kind: its value decides on each evaluation which
      // field is filled, while m_DataType stays CPN_UNION.
      if (l_Kind == CPN_UNION) {
        KR_CPN_ColorSet* l_pcUnion = m_pcColorSetClass->LookupColorSet(l_rInfo.m_ColorSet);
        if (l_pcUnion) l_Kind = l_pcUnion->GetUnionDataType(l_sElement);
      }
      StoreColour(l_sElement, l_Kind, l_rInfo);
    }
  }
  CollectResult();
  return true;
}
