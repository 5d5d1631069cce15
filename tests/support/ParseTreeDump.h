// A one-line text of a coloured parse tree for golden tables: each node as its kind, its text
// where it has one, optionally its data type and colour set, then its children in brackets.
//   "2^3^2"  ->  Power(Power(Int 2,Int 2),Int 2)   (kinds only)
//   with types: Var x:1/C   (data-type code, colour set)
#pragma once
#include <wx/string.h>

class KR_CPN_ParseNode;
class KR_CPN_Parse_Context;

namespace korvel_test {

wxString DumpParseTree(const KR_CPN_ParseNode* p_pcNode, bool p_bWithTypes = false);
// Every top-level tree of the context, separated by "; ".
wxString DumpParseContext(const KR_CPN_Parse_Context& p_rContext, bool p_bWithTypes = false);

}  // namespace korvel_test
