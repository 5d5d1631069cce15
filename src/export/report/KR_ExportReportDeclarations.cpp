// The report's "Declarations" section: one file per chosen declaration class with one long
// table of its chosen entries, built on the report's table frame. A coloured net's classes keep
// their declarations as rows of one table; a plain net's are elements with attributes.
#include <wx/checklst.h>
#include <wx/rearrangectrl.h>

#include <algorithm>

#include "export/report/KR_ExportReport.h"
#include "export/report/KR_ReportTable.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"

namespace {

// The lookup result is dereferenced unchecked, so p_nClass must have a list in the map. The
// callers meet this by passing positions that CheckedPositions gave for the same map and class.
wxString StringAt(const std::map<int, wxCheckListBox*>& p_rLists, int p_nClass, unsigned p_nPos) {
  return p_rLists.find(p_nClass)->second->GetString(p_nPos);
}

// The head text of a declaration column: the item or value-set name in capitals.
wxString Head(const wxString& p_sText) {
  return KR_ReportTable::Title(p_sText);
}

}  // namespace

bool KR_ExportReport::WriteDeclarations() { return WriteDeclarationSection(false); }

bool KR_ExportReport::WriteDeclarations_Colored() { return WriteDeclarationSection(true); }

// Two levels of files are open at once: the section stays open while each class file is opened,
// filled and committed into it within one pass of the loop. p_bColoured changes nothing but the
// writer used for the table.
bool KR_ExportReport::WriteDeclarationSection(bool p_bColoured) {
  const wxString l_sFile = wxT("Declarations.tex");
  KR_AtomicFile::Session l_cSession;
  if (!OpenSection(l_sFile, l_cSession)) return false;
  FILE* l_pcSection = l_cSession.GetStream();
  KR_ReportPut(l_pcSection, wxT("\\newpage\n\\section{Declarations}\n"
                                "This section contains information related to declarations specific to the net."));
  bool l_bOk = true;
  for (int l_nClass : CheckedClasses(m_pcDeclarationClassList)) {
    if (!l_bOk) break;
    // The cast turns a negative index into a huge number, so one test covers both ends of the
    // range: with 3 names, 3 and -1 are both skipped without failing the section.
    if (size_t(l_nClass) >= m_asDeclarationClassNames.size()) continue;
    const wxString l_sName = m_asDeclarationClassNames[l_nClass];
    const wxString l_sClassFile = FileStem(l_sName) + wxT(".tex");
    KR_AtomicFile::Session l_cClass;
    l_bOk = OpenSection(l_sClassFile, l_cClass);
    if (!l_bOk) break;
    FILE* l_pcOut = l_cClass.GetStream();
    KR_ReportPut(l_pcOut, wxT("\\subsection{") + EditStringforLatex(l_sName, false) + wxT("}\n\\begin{center}\n"));
    // A name the graph does not know still gets its file, with the heading and an empty centre
    // block, and is committed like the others.
    if (m_pcGraph->GetMetadataclassByDisplayedName(l_sName)) {
      KR_LOGMESSAGE_(wxT("Metadata Declaration class found: ") + l_sName);
      // Both table writers rely on this test: they are reached only when at least one item and one
      // entry are checked.
      if (CheckedPositions(m_mDeclarationItemList, l_nClass).empty() ||
          CheckedPositions(m_mDeclarationEntryList, l_nClass).empty())
        KR_ReportPut(l_pcOut, KR_ReportTable::kNoElements);
      else if (p_bColoured)
        WriteColouredDeclarationTable(l_nClass, l_pcOut);
      else
        WritePlainDeclarationTable(l_nClass, l_pcOut);
    }
    KR_ReportPut(l_pcOut, wxT("\\end{center}\n"));
    l_bOk = CommitSection(l_sClassFile, l_cClass, l_pcSection);
  }
  // The commit stands before the && so that it also runs after a class has failed. It then gets no
  // parent stream, and the failure is still returned through l_bOk.
  return CommitSection(l_sFile, l_cSession, l_bOk ? m_pcFile : nullptr) && l_bOk;
}

// In a coloured net, list positions are table coordinates: a checked item's position is the column
// to read and a checked entry's position is the row. The table itself is an attribute of the
// class's first element.
void KR_ExportReport::WriteColouredDeclarationTable(int p_nClass, FILE* p_pcOut) {
  const wxString l_sName = m_asDeclarationClassNames[p_nClass];
  KR_DS_Metadataclass* l_pcClass = m_pcGraph->GetMetadataclassByDisplayedName(l_sName);
  // ColouredTableOf sets this to the column whose cell is compared with the entry's label further
  // down.
  unsigned l_nKey = 0;
  const wxChar* l_pchTable = ColouredTableOf(l_sName, &l_nKey);
  // A class without elements, an unknown table name or an attribute of another type all end in a
  // null l_pcTable. The code below then adds no columns and gives each entry an empty row.
  KR_DS_Metadata* l_pcFirst = l_pcClass->GetElements()->empty() ? nullptr : l_pcClass->GetElements()->front();
  auto* l_pcTable = l_pcFirst && l_pchTable ? dynamic_cast<KR_DS_ColListAttribute*>(l_pcFirst->GetAttribute(l_pchTable)) : nullptr;
  // The mapped name serves the log line alone. Both subscripts insert an empty entry when the key
  // is missing, so this lookup can change the member map.
  const wxString l_sMapped = m_mDeclarationItemColumn[l_sName][l_pchTable ? l_pchTable : wxT("")];
  KR_LOGMESSAGE_((l_pcTable ? wxT("<<<<<<<<<<COLLIST") : wxT("<<<<<<<<<<NOT KR")) +
                 wxString(l_pchTable ? l_pchTable : wxT("")) + wxT(" ") + l_sMapped);
  KR_ReportTable l_cTable = Table(EditStringforLatex(l_sName, false));
  // With items 0 and 2 checked, the table gets two columns, and each matching row supplies its
  // cells 0 and 2 in the same order.
  const std::vector<unsigned> l_vItems = CheckedPositions(m_mDeclarationItemList, p_nClass);
  if (l_pcTable)
    for (unsigned l_nItem : l_vItems) l_cTable.AddColumn(KR_ReportTable::Wide, Head(StringAt(m_mDeclarationItemList, p_nClass, l_nItem)));
  for (unsigned l_nRow : CheckedPositions(m_mDeclarationEntryList, p_nClass)) {
    std::vector<wxString> l_vCells;
    // A row whose key no longer matches its entry (the table changed) stays empty.
    if (l_pcTable && l_pcTable->GetCell(l_nRow, l_nKey) == StringAt(m_mDeclarationEntryList, p_nClass, l_nRow))
      for (unsigned l_nItem : l_vItems) l_vCells.push_back(KR_ReportTable::MathCell(l_pcTable->GetCell(l_nRow, l_nItem)));
    // The row is added even when l_vCells is empty, so the number of rows equals the number of
    // checked entries.
    l_cTable.AddRow(l_vCells);
  }
  l_cTable.Write(p_pcOut);
}

// Works in two passes: the first goes through the checked items and fixes the columns, the second
// fills one row per entry from the stored items. Both must go through items and sets in the same
// order, or cells land under the wrong head.
void KR_ExportReport::WritePlainDeclarationTable(int p_nClass, FILE* p_pcOut) {
  const wxString l_sName = m_asDeclarationClassNames[p_nClass];
  KR_DS_Metadataclass* l_pcClass = m_pcGraph->GetMetadataclassByDisplayedName(l_sName);
  // The chosen entries by their position in the class, so that entries of one label each keep
  // their own row.
  std::vector<KR_DS_Metadata*> l_vAll(l_pcClass->GetElements()->begin(), l_pcClass->GetElements()->end());
  std::vector<std::pair<wxString, KR_DS_Metadata*>> l_vRows;
  // Positions past the end of the class are dropped: with 4 elements, position 4 gives no row.
  for (unsigned l_nPos : CheckedPositions(m_mDeclarationEntryList, p_nClass))
    if (l_nPos < l_vAll.size()) l_vRows.emplace_back(StringAt(m_mDeclarationEntryList, p_nClass, l_nPos), l_vAll[l_nPos]);
  // Taken before any sorting, so the first checked entry in class order decides which items count
  // as tables, whatever order the rows are printed in.
  KR_DS_Metadata* l_pcLayout = l_vRows.empty() ? nullptr : l_vRows.front().second;
  // The subscript creates an empty map for a class without one; each item then falls back to its
  // own text as the attribute name.
  const std::map<wxString, wxString>& l_mColumns = m_mDeclarationItemColumn[l_sName];
  // Per item its attribute name and, for a table of value sets, the sets' names: those of every
  // chosen entry, so that entries of groups with other value sets show theirs too.
  struct Item {
    wxString m_sAttribute;
    bool m_bTable;
    std::vector<wxString> m_vSets;
  };
  std::vector<Item> l_vItems;
  KR_ReportTable l_cTable = Table(EditStringforLatex(l_sName, false));
  bool l_bSort = false;
  for (unsigned l_nPos : CheckedPositions(m_mDeclarationItemList, p_nClass)) {
    const wxString l_sItem = StringAt(m_mDeclarationItemList, p_nClass, l_nPos);
    // This item is a switch and not data: it must skip the rest of the loop, or it would get a
    // column of its own.
    if (l_sItem == wxT("Order Lexicographically")) {
      l_bSort = true;
      continue;
    }
    auto l_itColumn = l_mColumns.find(l_sItem);
    Item l_c{l_itColumn == l_mColumns.end() ? l_sItem : l_itColumn->second, false, {}};
    KR_DS_Attribute* l_pcAttr = l_pcLayout ? l_pcLayout->GetAttribute(l_c.m_sAttribute) : nullptr;
    if (dynamic_cast<KR_DS_ColListAttribute*>(l_pcAttr)) {
      l_c.m_bTable = true;
      KR_LOGMESSAGE_(wxT("<<<<<<<<<<COLLIST") + l_sItem + wxT(" ") + l_c.m_sAttribute);
      for (const auto& l_rRow : l_vRows) {
        auto* l_pcSets = dynamic_cast<KR_DS_ColListAttribute*>(l_rRow.second->GetAttribute(l_c.m_sAttribute));
        // The null test is part of the loop condition, so an entry without this table simply adds
        // no sets.
        for (unsigned l_nRow = 0; l_pcSets && l_nRow < l_pcSets->GetRowCount(); ++l_nRow) {
          const wxString l_sSet = l_pcSets->GetCell(l_nRow, 0);
          // Builds the union in order of first appearance: entries with the sets A, B and then A,
          // C give the columns A, B, C.
          if (std::find(l_c.m_vSets.begin(), l_c.m_vSets.end(), l_sSet) != l_c.m_vSets.end()) continue;
          KR_LOGMESSAGE_(wxT("==============================") + l_sItem + wxT("==>") + l_sSet);
          if (l_sSet.empty()) KR_LOGMESSAGE_(wxT("Unnamed entry in COLLIST"));
          l_c.m_vSets.push_back(l_sSet);
          l_cTable.AddColumn(KR_ReportTable::Wide, Head(l_sSet));
        }
      }
    } else {
      // "ID" gets the narrow column only where the layout entry has no attribute of that name.
      l_cTable.AddColumn(!l_pcAttr && l_sItem == wxT("ID") ? KR_ReportTable::Narrow : KR_ReportTable::Wide, Head(l_sItem));
    }
    l_vItems.push_back(l_c);
  }
  // Label and element move together as a pair, and entries with equal labels keep their class
  // order. The columns are already fixed here, so sorting affects the rows alone.
  if (l_bSort)
    std::stable_sort(l_vRows.begin(), l_vRows.end(), [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
  for (const auto& l_rRow : l_vRows) {
    KR_LOGMESSAGE_(l_rRow.first);
    std::vector<wxString> l_vCells;
    for (const Item& l_c : l_vItems) {
      KR_DS_Attribute* l_pcAttr = l_rRow.second->GetAttribute(l_c.m_sAttribute);
      if (!l_c.m_bTable) {
        // One cell is pushed in each case, also where the attribute is missing or is a table in
        // this entry, so that the following cells stay under their heads.
        l_vCells.push_back(l_pcAttr && !dynamic_cast<KR_DS_ColListAttribute*>(l_pcAttr)
                               ? EditStringforLatex(l_pcAttr->GetValueString(), false)
                               : wxString());
        continue;
      }
      // Per value set the values of its row, from the second column on; a set the entry does
      // not have gives an empty cell.
      auto* l_pcSets = dynamic_cast<KR_DS_ColListAttribute*>(l_pcAttr);
      for (const wxString& l_sSet : l_c.m_vSets) {
        wxString l_sCell;
        // The first row with the set's name wins. A row holding A, 1, 2 gives the cell for A the
        // values 1 and 2, each passed through MathCell and joined by a semicolon.
        for (unsigned l_nRow = 0; l_pcSets && l_nRow < l_pcSets->GetRowCount(); ++l_nRow) {
          if (l_pcSets->GetCell(l_nRow, 0) != l_sSet) continue;
          for (unsigned l_nColumn = 1; l_nColumn < l_pcSets->GetColCount(); ++l_nColumn)
            l_sCell << (l_nColumn > 1 ? wxT("; ") : wxT("")) << KR_ReportTable::MathCell(l_pcSets->GetCell(l_nRow, l_nColumn));
          break;
        }
        l_vCells.push_back(l_sCell);
      }
    }
    l_cTable.AddRow(l_vCells);
  }
  l_cTable.Write(p_pcOut);
}
