/*
 * Turns parse trees into one line of text by visiting each node before its children. DumpParseTree
 * takes the label from KindName, lets ShowsName decide whether the node's text follows, and calls
 * itself for both sides; DumpParseContext joins the results for the trees of a context.
 */
#include "ParseTreeDump.h"

#include "kr_ds/extensions/colpn/declarations/KR_CPN_Parse_Context.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ParseNode.h"

namespace korvel_test {

namespace {

// The labels are part of the dumps, so changing one changes each expected text that contains it. A
// value without a case gives "?".
const char* KindName(KR_CPN_NODETYPE p_Type) {
  switch (p_Type) {
    case CPN_INTEGER_NODE: return "Int";
    case CPN_DOUBLE_NODE: return "Real";
    case CPN_INDEXNAME_NODE: return "IndexName";
    case CPN_FUNCTIONNAME_NODE: return "FunctionName";
    case CPN_ARGUMENT_NODE: return "Args";
    case CPN_COLOR_NODE: return "Color";
    case CPN_VARIABLE_NODE: return "Var";
    case CPN_PREDECESSOR_NODE: return "Pred";
    case CPN_SUCCESSOR_NODE: return "Succ";
    case CPN_FUNCTION_NODE: return "Call";
    case CPN_NOT_NODE: return "Not";
    case CPN_INDEXABSTRACT_NODE: return "IndexOf";
    case CPN_DOT_NODE: return "Dot";
    case CPN_INDEX_NODE: return "Index";
    case CPN_ADD_NODE: return "Add";
    case CPN_SUBSTRACT_NODE: return "Sub";
    case CPN_MULTIPLY_NODE: return "Mul";
    case CPN_DIVIDE_NODE: return "Div";
    case CPN_MODULO_NODE: return "Mod";
    case CPN_POWER_NODE: return "Power";
    case CPN_EQUAL_NODE: return "Eq";
    case CPN_NOTEQUAL_NODE: return "Ne";
    case CPN_GREATERTHAN_NODE: return "Gt";
    case CPN_GREATEREQUAL_NODE: return "Ge";
    case CPN_LESSTHAN_NODE: return "Lt";
    case CPN_LESSEQUAL_NODE: return "Le";
    case CPN_AND_NODE: return "And";
    case CPN_OR_NODE: return "Or";
    case CPN_COMMA_NODE: return "Comma";
    case CPN_BRACKET_NODE: return "Bracket";
    case CPN_SEPERATOR_NODE: return "Count";
    case CPN_PREDICATE_NODE: return "Guard";
    case CPN_CNN_NODE: return "Union";
    case CPN_PLACE_NODE: return "Place";
    case CPN_NEIGHBOR12D_NODE: return "Neighbor";
    case CPN_ALLFUNC_NODE: return "All";
    case CPN_ABSFUNC_NODE: return "Abs";
    case CPN_VALFUNC_NODE: return "Val";
  }
  return "?";
}

// For the kinds not listed the label stands alone, so whatever m_Name holds in such a node does
// not affect the dump.
bool ShowsName(KR_CPN_NODETYPE p_Type) {
  switch (p_Type) {
    case CPN_INTEGER_NODE:
    case CPN_DOUBLE_NODE:
    case CPN_INDEXNAME_NODE:
    case CPN_FUNCTIONNAME_NODE:
    case CPN_COLOR_NODE:
    case CPN_VARIABLE_NODE:
    case CPN_PLACE_NODE:
    case CPN_NEIGHBOR12D_NODE:
      return true;
    default:
      return false;
  }
}

}  // namespace

wxString DumpParseTree(const KR_CPN_ParseNode* p_pcNode, bool p_bWithTypes) {
  // The dash keeps the place of a missing left child: a Not node with only a right child Int 2
  // gives Not(-,Int 2), while with only a left child it gives Not(Int 2).
  if (!p_pcNode) return "-";
  const KR_CPN_ParseNode_Info& l_rInfo = p_pcNode->Info();
  wxString l_sText = KindName(l_rInfo.m_NodeType);
  if (ShowsName(l_rInfo.m_NodeType)) l_sText << " " << l_rInfo.m_Name;
  // The component number is in the node itself, not in its info; without it, dots that pick
  // different components of the same operand would look alike.
  if (l_rInfo.m_NodeType == CPN_DOT_NODE) l_sText << " " << p_pcNode->m_nComponent;
  if (p_bWithTypes) {
    // The data type is written as its enumerator's number, so renumbering that enum changes typed
    // dumps. An empty colour set drops the slash as well, leaving for example "Int 2:1" for type
    // 1.
    l_sText << ":" << static_cast<int>(l_rInfo.m_DataType);
    if (!l_rInfo.m_ColorSet.empty()) l_sText << "/" << l_rInfo.m_ColorSet;
  }
  if (p_pcNode->Left() || p_pcNode->Right()) {
    l_sText << "(" << DumpParseTree(p_pcNode->Left(), p_bWithTypes);
    if (p_pcNode->Right()) l_sText << "," << DumpParseTree(p_pcNode->Right(), p_bWithTypes);
    l_sText << ")";
  }
  return l_sText;
}

wxString DumpParseContext(const KR_CPN_Parse_Context& p_rContext, bool p_bWithTypes) {
  wxString l_sText;
  for (const auto& l_pcTree : p_rContext.Expressions()) {
    // Text is present after the first tree in any case, since even a null tree writes a dash, so
    // no separator is lost. A context without trees gives an empty string.
    if (!l_sText.empty()) l_sText << "; ";
    l_sText << DumpParseTree(l_pcTree.get(), p_bWithTypes);
  }
  return l_sText;
}

}  // namespace korvel_test
