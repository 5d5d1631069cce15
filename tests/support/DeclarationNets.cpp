/*
 * Turns declaration text into rows of list attributes held by the graph's metadata classes. One
 * constant table ties each line key to its class, table name and width, and is searched by key
 * when reading text and by table name when finding a table. Filling fetches the table anew for
 * every line, so tables come into being on first use, and rows are appended, so repeated calls add
 * up.
 */
#include "DeclarationNets.h"

#include <gtest/gtest.h>
#include <wx/tokenzr.h>

#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"

namespace korvel_test {

namespace {

struct TableKind {
  const char* key;
  // Holds the address, not a copy, so this table does not depend on the string having been
  // constructed before it.
  const wxString* metadataclass;
  const char* table;
  unsigned columns;
};

const TableKind KINDS[] = {
    {"colorset", &KR_DS_CPN_BASICCOLORSETCLASS, "ColorsetList", 5},
    {"compound", &KR_DS_CPN_STRUCTUREDCOLORSETCLASS, "StructuredColorsetList", 6},
    {"variable", &KR_DS_CPN_VARIABLECLASS, "VariableList", 3},
    {"constant", &KR_DS_CPN_CONSTANTCLASS, "ConstantList", 4},
    {"function", &KR_DS_CPN_FUNCTIONCLASS, "FunctionList", 6},
};

const TableKind* KindOfTable(const wxString& p_sTable) {
  for (const TableKind& l_rcKind : KINDS)
    if (p_sTable == l_rcKind.table) return &l_rcKind;
  return nullptr;
}

}  // namespace

KR_DS_ColListAttribute* DeclarationTable(KR_DS_Graph* p_pcGraph, const wxString& p_sTable) {
  const TableKind* l_pcKind = KindOfTable(p_sTable);
  if (!p_pcGraph || !l_pcKind) return nullptr;
  KR_DS_Metadataclass* l_pcClass = p_pcGraph->GetMetadataclass(*l_pcKind->metadataclass);
  if (!l_pcClass)
    l_pcClass =
        p_pcGraph->AddMetadataclass(new KR_DS_Metadataclass(p_pcGraph, *l_pcKind->metadataclass));
  // Rows go into the class's first element, so one is created only when there is none.
  if (l_pcClass->GetElements()->empty() && !l_pcClass->NewElement(1)) return nullptr;
  KR_DS_Metadata* l_pcElement = l_pcClass->GetElements()->front();
  auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(l_pcElement->GetAttribute(p_sTable));
  if (!l_pcTable) {
    // The width applies to a new table only; one already in the graph keeps its own, hence the
    // column check when cells are written.
    l_pcTable = new KR_DS_ColListAttribute(p_sTable, 2, l_pcKind->columns);
    l_pcElement->AddAttribute(l_pcTable);
  }
  return l_pcTable;
}

bool FillDeclarations(KR_DS_Graph* p_pcGraph, const wxString& p_sText) {
  wxStringTokenizer l_cLines(p_sText, wxT("\n"));
  while (l_cLines.HasMoreTokens()) {
    const wxString l_sLine = l_cLines.GetNextToken().Strip(wxString::both);
    if (l_sLine.IsEmpty() || l_sLine.StartsWith(wxT("#"))) continue;
    const wxString l_sKey = l_sLine.BeforeFirst(wxT(':')).Strip(wxString::both);
    const TableKind* l_pcKind = nullptr;
    for (const TableKind& l_rcKind : KINDS)
      if (l_sKey == l_rcKind.key) l_pcKind = &l_rcKind;
    if (!l_pcKind) {
      ADD_FAILURE() << "unknown declaration kind in: " << l_sLine.utf8_string();
      // Rows from earlier lines stay in their tables.
      return false;
    }
    KR_DS_ColListAttribute* l_pcTable = DeclarationTable(p_pcGraph, l_pcKind->table);
    if (!l_pcTable) {
      ADD_FAILURE() << "no table " << l_pcKind->table;
      return false;
    }
    const unsigned l_nRow = l_pcTable->AppendEmptyRow();
    // Only the first colon ends the key, so cells may contain colons but not "|". The null escape
    // character keeps backslashes as plain text. "int | f | int a,int b | a+b" gives four cells;
    // in a six-column table the last two stay as the empty row left them.
    wxArrayString l_asCells = wxSplit(l_sLine.AfterFirst(wxT(':')), wxT('|'), wxT('\0'));
    for (size_t l_n = 0; l_n < l_asCells.size() && l_n < l_pcTable->GetColCount(); ++l_n)
      l_pcTable->SetCell(l_nRow, l_n, l_asCells[l_n].Strip(wxString::both));
  }
  return true;
}

bool FillAllDeclarations(KR_DS_Graph* p_pcGraph, const wxString& p_sText) {
  for (const TableKind& l_rcKind : KINDS) {
    if (!DeclarationTable(p_pcGraph, l_rcKind.table)) {
      ADD_FAILURE() << "no table " << l_rcKind.table;
      return false;
    }
  }
  return FillDeclarations(p_pcGraph, p_sText);
}

}  // namespace korvel_test
