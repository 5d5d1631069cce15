/*
 * Prints the values of a net's nodes as rows of cells separated by semicolons. The stochastic
 * exporter walks the base class's records by id and gives each element one line with a cell per
 * value set. The coloured exporter goes through the node classes in a fixed order instead and
 * copies whole tables, apart from parameters, which it prints one line each. Both read tables
 * whose column 0 names the value set and pass the texts of cells through KR_CsvCell, since a line
 * end in a value would break a row in two.
 */
#include "export/pt/KR_ExportCSV.h"

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"

wxString KR_CsvCell(const wxString& p_sValue) {
  wxString l_sCell = p_sValue;
  // The pair has to be replaced first: "a\r\nb" becomes "a b", whereas replacing the single
  // characters first would leave two blanks.
  l_sCell.Replace(wxT("\r\n"), wxT(" "));
  l_sCell.Replace(wxT("\n"), wxT(" "));
  l_sCell.Replace(wxT("\r"), wxT(" "));
  return l_sCell;
}

namespace {

KR_DS_ColListAttribute* TableOf(KR_Data* p_pcElement, const wxString& p_sTable) {
  // Null stands for a missing element, a missing attribute and one of another type alike, so
  // callers test just the result.
  return p_pcElement ? dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(p_sTable)) : nullptr;
}

// The value-set names of a table (column 0 of its rows), each after a ";".
wxString SetNames(KR_DS_ColListAttribute* p_pcTable) {
  // A missing table gives an empty text, which leaves the header with its first word alone.
  wxString l_sNames;
  if (p_pcTable)
    for (unsigned l_nRow = 0; l_nRow < p_pcTable->GetRowCount(); ++l_nRow)
      l_sNames << wxT(";") << KR_CsvCell(p_pcTable->GetCell(l_nRow, 0));
  return l_sNames;
}

// The table of a transition's values and how one row of it is written.
struct FiringKind {
  const wxChar* m_pchTable;
  // The text includes the opening bracket; WriteTransitions adds the closing one.
  const wxChar* m_pchWrap;  // null: the value as it stands
  // The number of cells joined into one value, counted from column 1.
  unsigned m_nCells;
};

FiringKind FiringOf(KR_DS_Node* p_pcNode) {
  // A missing node has an empty class name and is treated like any transition without a special
  // kind: "FunctionList", one cell, no wrapper.
  const wxString l_sClass = p_pcNode ? p_pcNode->GetClassName() : wxString();
  if (l_sClass == KR_DS_IMMEDIATE_TRANS) return {wxT("FunctionList"), wxT("ImmediateFiring("), 1};
  if (l_sClass == KR_DS_DETERMINISTIC_TRANS) return {wxT("DelayList"), wxT("TimedFiring("), 1};
  if (l_sClass == KR_DS_SCHEDULED_TRANS) return {wxT("PeriodicList"), wxT("FixedTimedFiring_Periodic("), 3};
  return {wxT("FunctionList"), nullptr, 1};
}

}  // namespace

KR_ExportCSV::KR_ExportCSV()
    : KR_ExportPT({KR_DS_SPN_CLASS}) {}

bool KR_ExportCSV::DoWrite() {
  WritePlaces();
  WriteTransitions();
  WriteParameters();
  return !IsError();
}

bool KR_ExportCSV::WritePlaces() {
  m_file.Write(wxT("Place;Marking\n"));
  // The names are prepared for the whole map at once and keyed by the same ids, which is why the
  // lookup with at() below finds each of them.
  const std::map<long, wxString> l_mNames = PrintedNames(m_mPlaceIds, wxT("place"));
  for (const auto& l_rEntry : m_mPlaceIds)
    m_file.Write(l_mNames.at(l_rEntry.first) + wxT(";") + KR_CsvCell(l_rEntry.second->m_sMarking) + wxT("\n"));
  m_file.Write(wxT("\n"));
  return true;
}

bool KR_ExportCSV::WriteTransitions() {
  wxString l_sHeader = wxT("Transition");
  // The header needs a first transition to take its columns from. Without one, the block is the
  // word "Transition" and an empty line.
  if (!m_mTransitionIds.empty()) {
    KR_DS_Node* l_pcFirst = m_mTransitionIds.begin()->second->m_pcNode;
    // Just the first transition's table names the columns. The cells below line up with them as
    // long as the other tables list the same value sets in the same order.
    l_sHeader << SetNames(TableOf(l_pcFirst, FiringOf(l_pcFirst).m_pchTable));
  }
  m_file.Write(l_sHeader + wxT("\n"));
  const std::map<long, wxString> l_mNames = PrintedNames(m_mTransitionIds, wxT("transition"));
  for (const auto& l_rEntry : m_mTransitionIds) {
    KR_DS_Node* l_pcNode = l_rEntry.second->m_pcNode;
    const FiringKind l_cKind = FiringOf(l_pcNode);
    wxString l_sLine = l_mNames.at(l_rEntry.first);
    if (KR_DS_ColListAttribute* l_pcTable = TableOf(l_pcNode, l_cKind.m_pchTable)) {
      for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount(); ++l_nRow) {
        wxString l_sValue;
        // Column 0 is the name of the value set, so values start at 1. A scheduled row with the
        // cells 1, 2 and 10 becomes "FixedTimedFiring_Periodic(1,2,10)", a single cell of the
        // output.
        for (unsigned l_nCell = 1; l_nCell <= l_cKind.m_nCells; ++l_nCell)
          l_sValue << (l_nCell > 1 ? wxT(",") : wxT("")) << l_pcTable->GetCell(l_nRow, l_nCell);
        if (l_cKind.m_pchWrap) l_sValue = l_cKind.m_pchWrap + l_sValue + wxT(")");
        l_sLine << wxT(";") << KR_CsvCell(l_sValue);
      }
    } else {
      // A transition without a value table: its one firing text.
      l_sLine << wxT(";") << KR_CsvCell(l_rEntry.second->m_sFunction);
    }
    m_file.Write(l_sLine + wxT("\n"));
  }
  m_file.Write(wxT("\n"));
  return true;
}

bool KR_ExportCSV::WriteParameters() {
  // Unlike the two blocks before it, this one is left out altogether, header included, when it has
  // no entries. The records are the net's constants, whose "ValueList" hangs on their metadata
  // rather than on a node.
  if (m_mConstantIds.empty()) return true;
  m_file.Write(wxT("Constant Class") + SetNames(TableOf(m_mConstantIds.begin()->second->m_pcMetadata, wxT("ValueList"))) +
               wxT("\n"));
  const std::map<long, wxString> l_mNames = PrintedNames(m_mConstantIds, wxT("parameter"));
  for (const auto& l_rEntry : m_mConstantIds) {
    wxString l_sLine = l_mNames.at(l_rEntry.first);
    if (KR_DS_ColListAttribute* l_pcTable = TableOf(l_rEntry.second->m_pcMetadata, wxT("ValueList")))
      for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount(); ++l_nRow)
        l_sLine << wxT(";") << KR_CsvCell(l_pcTable->GetCell(l_nRow, 1));
    m_file.Write(l_sLine + wxT("\n"));
  }
  m_file.Write(wxT("\n"));
  return true;
}

KR_ExportColSPN2CSV::KR_ExportColSPN2CSV()
    : KR_ExportPT({KR_DS_COLSPN_CLASS, KR_DS_COLCPN_CLASS, KR_DS_COLHPN_CLASS, KR_DS_COLEPN_CLASS, KR_DS_COLPN_CLASS}) {}

bool KR_ExportColSPN2CSV::DoWrite() {
  // The declarations come first, then the sections in the order of the calls.
  WriteDeclarations();
  WritePlaces();
  WriteTransitions();
  WriteParameters();
  return !IsError();
}

bool KR_ExportColSPN2CSV::WritePlaces() {
  m_file.Write(wxT("Place:\n\n"));
  // A class without nodes writes nothing itself, but the line feed after it is written all the
  // same.
  WritePlaceType(KR_DS_CONTINUOUS_PLACE);
  m_file.Write(wxT("\n"));
  WritePlaceType(KR_DS_DISCRETE_PLACE);
  m_file.Write(wxT("\n"));
  return true;
}

bool KR_ExportColSPN2CSV::WriteTransitions() {
  m_file.Write(wxT("Transition:\n\n"));
  // This order fixes the order of the blocks in the file.
  for (const wxString& l_sClass : {KR_DS_CONTINUOUS_TRANS, KR_DS_STOCHASTIC_TRANS, KR_DS_IMMEDIATE_TRANS,
                                   KR_DS_DETERMINISTIC_TRANS, KR_DS_SCHEDULED_TRANS}) {
    WriteTransType(l_sClass);
    m_file.Write(wxT("\n"));
  }
  return true;
}

bool KR_ExportColSPN2CSV::WritePlaceType(const wxString& p_sClass) {
  return WriteClassBlock(p_sClass, wxT("MarkingList"));
}

bool KR_ExportColSPN2CSV::WriteTransType(const wxString& p_sClass) {
  // The tables are the ones FiringOf picks for the same classes, but the cells are copied without
  // a firing wrapper; the class name heading the block tells the kind.
  const wxChar* l_pchTable = p_sClass == KR_DS_DETERMINISTIC_TRANS ? wxT("DelayList")
                             : p_sClass == KR_DS_SCHEDULED_TRANS   ? wxT("PeriodicList")
                                                                   : wxT("FunctionList");
  return WriteClassBlock(p_sClass, l_pchTable);
}

bool KR_ExportColSPN2CSV::WriteClassBlock(const wxString& p_sClass, const wxString& p_sTable) {
  KR_DS_Nodeclass* l_pcClass = m_graph->GetNodeclass(p_sClass);
  // An unknown class and an empty one are no errors; the block is simply absent.
  if (!l_pcClass || l_pcClass->GetElements()->empty()) return true;
  wxString l_sHeader = p_sClass;
  if (KR_DS_ColListAttribute* l_pcTable = m_graph->GetFirstTable(p_sClass, p_sTable))
    for (unsigned l_nCol = 0; l_nCol < l_pcTable->GetColCount(); ++l_nCol)
      l_sHeader << wxT(";") << KR_CsvCell(l_pcTable->GetColLabel(l_nCol));
  m_file.Write(l_sHeader + wxT("\n"));
  for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
    KR_DS_Attribute* l_pcName = l_pcNode->GetAttribute(wxT("Name"));
    wxString l_sEntry = l_pcName ? KR_CsvCell(l_pcName->GetValueString()) : wxString();
    // The first row continues the line of the name, and later rows start with a ";", so their name
    // cell is empty. A node P with the rows (a, 1) and (b, 2) gives "P;a;1" and then ";b;2".
    if (KR_DS_ColListAttribute* l_pcTable = TableOf(l_pcNode, p_sTable))
      for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount(); ++l_nRow) {
        for (unsigned l_nCol = 0; l_nCol < l_pcTable->GetColCount(); ++l_nCol)
          l_sEntry << wxT(";") << KR_CsvCell(l_pcTable->GetCell(l_nRow, l_nCol));
        l_sEntry << wxT("\n");
      }
    // This catches a node without a table or without rows, whose entry is still the bare name. The
    // name cannot end in a line feed itself, as KR_CsvCell has replaced it.
    if (!l_sEntry.EndsWith(wxT("\n"))) l_sEntry << wxT("\n");
    // The extra line feed leaves an empty line after each node, which separates tables of several
    // rows.
    m_file.Write(l_sEntry + wxT("\n"));
  }
  return true;
}

bool KR_ExportColSPN2CSV::WriteParameters() {
  m_file.Write(wxT("Parameter:\n\n"));
  wxString l_sHeader = wxT("Parameter");
  // The check guards begin(), which must not be dereferenced on an empty map. The header line is
  // written in either case.
  if (!m_mParameterIds.empty())
    l_sHeader << SetNames(TableOf(m_mParameterIds.begin()->second->m_pcNode, wxT("ParameterList")));
  m_file.Write(l_sHeader + wxT("\n"));
  const std::map<long, wxString> l_mNames = PrintedNames(m_mParameterIds, wxT("parameter"));
  for (const auto& l_rEntry : m_mParameterIds) {
    wxString l_sLine = l_mNames.at(l_rEntry.first);
    if (KR_DS_ColListAttribute* l_pcTable = TableOf(l_rEntry.second->m_pcNode, wxT("ParameterList")))
      for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount(); ++l_nRow)
        l_sLine << wxT(";") << KR_CsvCell(l_pcTable->GetCell(l_nRow, 1));
    m_file.Write(l_sLine + wxT("\n"));
  }
  m_file.Write(wxT("\n"));
  return true;
}
