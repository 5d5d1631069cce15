/*
 * Writes a net's declarations as text, in the order basic colour sets, structured colour sets,
 * variables, constants, functions. Each section pairs a metadata class and table name with a
 * function that formats one row; a single loop finds the table, formats its rows and writes them.
 * The first table that cannot be found ends the run, with the earlier sections already written.
 * The declaration-file flag affects just the line breaks in functions and the blank lines at the
 * end.
 */
#include "kr_ds/extensions/colpn/declarations/KR_CPN_DeclarationText.h"

#include <wx/ffile.h>

#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"

namespace {

// The declaration table of the class's first element; null where any of them is missing.
KR_DS_ColListAttribute* DeclarationTable(KR_DS_Graph* p_pcGraph, const wxString& p_sClass, const wxString& p_sTable) {
  KR_DS_Metadataclass* l_pcClass = p_pcGraph->GetMetadataclass(p_sClass);
  // The emptiness test protects front(), which is undefined on an empty list.
  if (!l_pcClass || l_pcClass->GetElements()->empty()) return nullptr;
  KR_DS_Attribute* l_pcTable = l_pcClass->GetElements()->front()->GetAttribute(p_sTable);
  // The attribute type is what justifies the static_cast below; an attribute of another type under
  // this name counts as missing.
  if (!l_pcTable || l_pcTable->GetAttributeType() != KR_ATTRIBUTE_COLLIST) return nullptr;
  return static_cast<KR_DS_ColListAttribute*>(l_pcTable);
}

}  // namespace

bool KR_CPN_WriteDeclarationText(KR_DS_Graph* p_pcGraph, wxFFile& p_rFile, bool p_bDeclarationFile,
                                 wxString* p_psMissing) {
  p_rFile.Write(wxT("Declarations:\n\n"));
  // The heading has been written by now, and p_psMissing stays untouched in this case.
  if (!p_pcGraph) return false;
  // A plain function pointer holds the formatter, so the lambdas below cannot capture anything;
  // the class name is a reference and must outlive the table.
  struct Section {
    const wxString& m_sClass;
    const wxChar* m_pchTable;
    // The line of one row.
    wxString (*m_fnLine)(KR_DS_ColListAttribute*, unsigned);
  };
  const bool l_bOneLine = !p_bDeclarationFile;
  // The order here is the order of the output, and the function section must stay at index 4,
  // where the loop recognises it by address.
  const Section l_aSections[] = {
      {KR_DS_CPN_BASICCOLORSETCLASS, wxT("ColorsetList"),
       [](KR_DS_ColListAttribute* p_pcT, unsigned p_nRow) {
         const wxString l_sType = p_pcT->GetCell(p_nRow, 1);
         // Types bool and dot have no "with" part: "Colorset B = bool;" against "Colorset I = int
         // with 1-3;".
         return wxT("Colorset ") + p_pcT->GetCell(p_nRow, 0) + wxT(" = ") + l_sType +
                (l_sType == wxT("bool") || l_sType == wxT("dot") ? wxString()
                                                                 : wxT(" with ") + p_pcT->GetCell(p_nRow, 2)) +
                wxT(";\n");
       }},
      {KR_DS_CPN_STRUCTUREDCOLORSETCLASS, wxT("StructuredColorsetList"),
       [](KR_DS_ColListAttribute* p_pcT, unsigned p_nRow) {
         return wxT("Colorset ") + p_pcT->GetCell(p_nRow, 0) + wxT(" = ") + p_pcT->GetCell(p_nRow, 1) + wxT(" with ") +
                p_pcT->GetCell(p_nRow, 2) + wxT(";\n");
       }},
      {KR_DS_CPN_VARIABLECLASS, wxT("VariableList"),
       [](KR_DS_ColListAttribute* p_pcT, unsigned p_nRow) {
         return wxT("Variable ") + p_pcT->GetCell(p_nRow, 0) + wxT(" : ") + p_pcT->GetCell(p_nRow, 1) + wxT(";\n");
       }},
      {KR_DS_CPN_CONSTANTCLASS, wxT("ConstantList"),
       [](KR_DS_ColListAttribute* p_pcT, unsigned p_nRow) {
         return wxT("Constant ") + p_pcT->GetCell(p_nRow, 0) + wxT(" = ") + p_pcT->GetCell(p_nRow, 1) + wxT(" with ") +
                p_pcT->GetCell(p_nRow, 2) + wxT(";\n");
       }},
      {KR_DS_CPN_FUNCTIONCLASS, wxT("FunctionList"),
       [](KR_DS_ColListAttribute* p_pcT, unsigned p_nRow) {
         // Cells "int", "f", "int x" and "x+1" give "Function int f( int x) { x+1; }".
         wxString l_sLine = wxT("Function ") + p_pcT->GetCell(p_nRow, 0) + wxT(" ") + p_pcT->GetCell(p_nRow, 1) +
                            wxT("( ") + p_pcT->GetCell(p_nRow, 2) + wxT(") { ") + p_pcT->GetCell(p_nRow, 3) +
                            wxT("; }");
         return l_sLine + wxT("\n");
       }},
  };
  for (const Section& l_rSection : l_aSections) {
    KR_DS_ColListAttribute* l_pcTable = DeclarationTable(p_pcGraph, l_rSection.m_sClass, l_rSection.m_pchTable);
    if (!l_pcTable) {
      // Names the gap as "<class> (<table>)" for the caller's message.
      if (p_psMissing) *p_psMissing = l_rSection.m_sClass + wxT(" (") + l_rSection.m_pchTable + wxT(")");
      return false;
    }
    const bool l_bFunctions = &l_rSection == &l_aSections[4];
    // A table without rows is no error; it adds no lines.
    for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount(); ++l_nRow) {
      wxString l_sLine = l_rSection.m_fnLine(l_pcTable, l_nRow);
      // In an export a function stands on one line, however many lines its cells span.
      if (l_bFunctions && l_bOneLine) {
        // The closing newline comes off first, or the replacement would turn it into a trailing
        // blank: "a\nb\n" becomes "a\nb", then "a b", then "a b\n".
        l_sLine.RemoveLast();
        l_sLine.Replace(wxT("\n"), wxT(" "));
        l_sLine += wxT("\n");
      }
      p_rFile.Write(l_sLine);
    }
    // The declaration file ends with the last function line.
    if (!l_bFunctions || !p_bDeclarationFile) p_rFile.Write(wxT("\n"));
  }
  // Together with the blank line after the function section, an export ends with two empty lines.
  if (!p_bDeclarationFile) p_rFile.Write(wxT("\n"));
  return true;
}
