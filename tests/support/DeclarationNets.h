// Declarations of coloured nets for tests: fills the five declaration tables of a graph from a
// compact text, one declaration per line:
//   colorset: A | int | 1-2          ("ColorsetList": name, type, colours)
//   compound: P | product | A,B      ("StructuredColorsetList": name, type, components)
//   variable: x | A                  ("VariableList": name, colour set)
//   constant: N | int | 4            ("ConstantList": name, type, value)
//   function: int | f | int a,int b | a+b   ("FunctionList": return type, name, parameters, body)
// Cells are trimmed; blank lines and lines starting with "#" are skipped. A declaration class,
// its first element or its table that the graph lacks is made on the way, so any graph will
// do, also one of a net class that declares nothing.
#pragma once
#include <wx/string.h>

class KR_DS_Graph;
class KR_DS_ColListAttribute;

namespace korvel_test {

// Appends the rows; false (with a test failure) for a line of an unknown kind.
bool FillDeclarations(KR_DS_Graph* p_pcGraph, const wxString& p_sText);
// The five tables, made when missing, then the rows: a net whose declarations load also
// where the text leaves tables out.
bool FillAllDeclarations(KR_DS_Graph* p_pcGraph, const wxString& p_sText);
// The declaration table of the graph ("ColorsetList", ...), made when missing.
KR_DS_ColListAttribute* DeclarationTable(KR_DS_Graph* p_pcGraph, const wxString& p_sTable);

}  // namespace korvel_test
