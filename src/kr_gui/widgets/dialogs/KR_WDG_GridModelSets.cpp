/*
 * Keeps a text buffer of the value sets of several elements, which a table can edit before
 * anything reaches the model. LoadColumns makes one buffer row per element and reads each list row
 * as a set; LoadLines reads the sets from the list's columns and makes one buffer row per list
 * line. Adding, renaming and deleting sets touch only the buffer, and Save rebuilds the lists from
 * it. A set spans as many columns as it has values and repeats its name over them, and each buffer
 * row must stay as long as the column labels.
 */
#include "kr_gui/widgets/dialogs/KR_WDG_GridModelSets.h"

#include <algorithm>

#include "kr_core/KR_Error.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"

namespace {

KR_DS_ColListAttribute* ListOf(KR_DS_Element* p_pcNode, const wxString& p_sList) {
  // Null stands for a null element, a missing attribute and one of another type alike. Null
  // elements do occur: AppendRow adds them.
  return p_pcNode ? dynamic_cast<KR_DS_ColListAttribute*>(p_pcNode->GetAttribute(p_sList)) : nullptr;
}

wxString NameOf(KR_DS_Element* p_pcNode) {
  KR_DS_Attribute* l_pcName = p_pcNode->GetAttribute(wxT("Name"));
  return l_pcName ? l_pcName->GetValueString() : wxString();
}

std::vector<KR_DS_Element*> Elements(const std::vector<KR_DS_Node*>& p_vNodes) {
  return std::vector<KR_DS_Element*>(p_vNodes.begin(), p_vNodes.end());
}

void Refuse(wxString* p_psError, const wxString& p_sReason) {
  // The reason is optional; callers that only want the yes or no pass null.
  if (p_psError) *p_psError = p_sReason;
}

// A list's labels and cells, to give it back after a refused save.
struct ListCopy {
  std::vector<wxString> m_vLabels;
  std::vector<std::vector<wxString>> m_vRows;
};

ListCopy CopyOf(KR_DS_ColListAttribute* p_pcList) {
  ListCopy l_cCopy;
  // An element without the list gives an empty copy, which keeps the copies in step with the
  // elements; Restore skips it likewise.
  if (!p_pcList) return l_cCopy;
  for (unsigned l_nCol = 0; l_nCol < p_pcList->GetColCount(); ++l_nCol)
    l_cCopy.m_vLabels.push_back(p_pcList->GetColLabel(l_nCol));
  for (unsigned l_nRow = 0; l_nRow < p_pcList->GetRowCount(); ++l_nRow) {
    l_cCopy.m_vRows.emplace_back();
    for (unsigned l_nCol = 0; l_nCol < p_pcList->GetColCount(); ++l_nCol)
      l_cCopy.m_vRows.back().push_back(p_pcList->GetCell(l_nRow, l_nCol));
  }
  return l_cCopy;
}

void Restore(KR_DS_ColListAttribute* p_pcList, const ListCopy& p_rCopy) {
  if (!p_pcList) return;
  // Rebuilt from nothing, columns included, because SaveLines replaces the columns too. Columns
  // come back before rows so that the cells have somewhere to go.
  p_pcList->Clear();
  p_pcList->RemoveAllColumns();
  for (const wxString& l_sLabel : p_rCopy.m_vLabels) p_pcList->SetColLabel(p_pcList->AppendEmptyColum(), l_sLabel);
  for (const std::vector<wxString>& l_rRow : p_rCopy.m_vRows) {
    const unsigned l_nRow = p_pcList->AppendEmptyRow();
    for (size_t l_nCol = 0; l_nCol < l_rRow.size(); ++l_nCol)
      p_pcList->SetCell(l_nRow, static_cast<unsigned>(l_nCol), l_rRow[l_nCol]);
  }
}

}  // namespace

void KR_WDG_GridModelSets::Load(const std::vector<KR_DS_Node*>& p_vNodes, const wxString& p_sList,
                                unsigned p_nValueColumn) {
  LoadColumns(Elements(p_vNodes), p_sList, {p_nValueColumn});
}

void KR_WDG_GridModelSets::Load(const std::vector<KR_DS_Element*>& p_vElements, const wxString& p_sList,
                                unsigned p_nValueColumn, bool p_bWidest) {
  LoadColumns(p_vElements, p_sList, {p_nValueColumn}, p_bWidest);
}

void KR_WDG_GridModelSets::LoadAllValues(const std::vector<KR_DS_Node*>& p_vNodes, const wxString& p_sList) {
  std::vector<unsigned> l_vValueColumns;
  KR_DS_ColListAttribute* l_pcFirst = p_vNodes.empty() ? nullptr : ListOf(p_vNodes.front(), p_sList);
  // Column 0 holds the set name, so values start at 1: a list of four columns gives the value
  // columns 1, 2 and 3.
  for (unsigned l_nCol = 1; l_pcFirst && l_nCol < l_pcFirst->GetColCount(); ++l_nCol)
    l_vValueColumns.push_back(l_nCol);
  // A list without value columns still has its sets; Save then refuses it.
  if (l_vValueColumns.empty()) l_vValueColumns.push_back(1);
  LoadColumns(Elements(p_vNodes), p_sList, std::move(l_vValueColumns));
}

void KR_WDG_GridModelSets::LoadColumns(const std::vector<KR_DS_Element*>& p_vElements,
                                       const wxString& p_sList, std::vector<unsigned> p_vValueColumns,
                                       bool p_bWidest) {
  m_bLines = false;
  m_vNodes = p_vElements;
  m_sList = p_sList;
  m_vValueColumns = std::move(p_vValueColumns);
  m_vValueLabels.assign(m_vValueColumns.size(), wxString());
  m_vRowLabels.clear();
  m_vColLabels.clear();
  m_vCells.clear();
  // Without elements the buffer stays empty, but list name and value columns are already set.
  // LoadLines relies on this to reset the buffer.
  if (m_vNodes.empty()) return;
  const size_t l_nWidth = GetSetWidth();
  // The first element supplies the value labels and, unless p_bWidest is set, the sets as well;
  // its set names then head the columns for all elements.
  if (KR_DS_ColListAttribute* l_pcFirst = ListOf(m_vNodes.front(), m_sList)) {
    for (size_t l_nValue = 0; l_nValue < l_nWidth; ++l_nValue)
      m_vValueLabels[l_nValue] = l_pcFirst->GetColLabel(m_vValueColumns[l_nValue]);
    if (!p_bWidest)
      for (unsigned l_nRow = 0; l_nRow < l_pcFirst->GetRowCount(); ++l_nRow)
        m_vColLabels.insert(m_vColLabels.end(), l_nWidth, l_pcFirst->GetCell(l_nRow, 0));
  }
  if (p_bWidest) {
    // As many sets as the longest list has rows, each named after the last element that has it.
    std::vector<wxString> l_vSetNames;
    for (KR_DS_Element* l_pcElement : m_vNodes)
      if (KR_DS_ColListAttribute* l_pcList = ListOf(l_pcElement, m_sList)) {
        // Lists of two and three rows give three sets. A name is overwritten by each later element
        // that has the row, so the last one wins.
        if (l_pcList->GetRowCount() > l_vSetNames.size()) l_vSetNames.resize(l_pcList->GetRowCount());
        for (unsigned l_nRow = 0; l_nRow < l_pcList->GetRowCount(); ++l_nRow)
          l_vSetNames[l_nRow] = l_pcList->GetCell(l_nRow, 0);
      }
    for (const wxString& l_sSet : l_vSetNames) m_vColLabels.insert(m_vColLabels.end(), l_nWidth, l_sSet);
  }
  m_vRowLabels.reserve(m_vNodes.size());
  m_vCells.reserve(m_vNodes.size());
  for (KR_DS_Element* l_pcNode : m_vNodes) {
    m_vRowLabels.push_back(NameOf(l_pcNode));
    // Sized in full with empty texts, so an element with a short list or none still has a row of
    // the common length.
    std::vector<wxString> l_vRow(m_vColLabels.size());
    if (KR_DS_ColListAttribute* l_pcList = ListOf(l_pcNode, m_sList)) {
      // Capped by both counts, so a longer list cannot write past the row. With two values per
      // set, value 1 of list row 1 lands in cell 1 * 2 + 1 = 3.
      unsigned l_nRows = std::min<unsigned>(l_pcList->GetRowCount(), GetSetCount());
      for (unsigned l_nRow = 0; l_nRow < l_nRows; ++l_nRow)
        for (size_t l_nValue = 0; l_nValue < l_nWidth; ++l_nValue)
          l_vRow[l_nRow * l_nWidth + l_nValue] = l_pcList->GetCell(l_nRow, m_vValueColumns[l_nValue]);
    }
    m_vCells.push_back(std::move(l_vRow));
  }
}

void KR_WDG_GridModelSets::LoadLines(const std::vector<KR_DS_Node*>& p_vNodes, const wxString& p_sList,
                                     bool p_bLead) {
  // Called without elements just to clear labels and cells. It also resets the line mode and the
  // elements, so both are set after it.
  LoadColumns({}, p_sList, {1});
  m_bLines = true;
  m_bLead = p_bLead;
  m_vNodes = Elements(p_vNodes);
  m_sLeadLabel.clear();
  m_vLeadCells.clear();
  m_vRowNodes.clear();
  m_vNoLines.clear();
  KR_DS_ColListAttribute* l_pcFirst = m_vNodes.empty() ? nullptr : ListOf(m_vNodes.front(), m_sList);
  // Without a list in the first element there are no columns to lay out. The elements stay known,
  // but the buffer has no rows.
  if (!l_pcFirst) return;
  const unsigned l_nFirstSet = p_bLead ? 1 : 0;
  if (p_bLead) m_sLeadLabel = l_pcFirst->GetColLabel(0);
  const unsigned l_nCols = l_pcFirst->GetColCount();
  std::vector<wxString> l_vSetNames;
  // A label reads "set:value". From "A:x", "A:y", "B:x", "B:y" come the names A, A, B, B; the
  // leading run of equal names gives a width of 2, with x and y as value labels.
  for (unsigned l_nCol = l_nFirstSet; l_nCol < l_nCols; ++l_nCol)
    l_vSetNames.push_back(l_pcFirst->GetColLabel(l_nCol).BeforeFirst(wxT(':')));
  // The first set's width is every set's; columns past the last whole set are not shown.
  size_t l_nWidth = 0;
  while (l_nWidth < l_vSetNames.size() && l_vSetNames[l_nWidth] == l_vSetNames.front()) ++l_nWidth;
  // Happens when nothing follows the lead column. Leaving here also avoids a division by zero
  // below.
  if (l_nWidth == 0) return;
  m_vValueColumns.clear();
  m_vValueLabels.clear();
  for (size_t l_nValue = 0; l_nValue < l_nWidth; ++l_nValue) {
    const auto l_nCol = static_cast<unsigned>(l_nValue + l_nFirstSet);
    m_vValueColumns.push_back(l_nCol);
    m_vValueLabels.push_back(l_pcFirst->GetColLabel(l_nCol).AfterFirst(wxT(':')));
  }
  // The integer division drops an incomplete set at the end: five names at width 2 give (5 / 2) *
  // 2 = 4 columns.
  m_vColLabels.assign(l_vSetNames.begin(), l_vSetNames.begin() + (l_vSetNames.size() / l_nWidth) * l_nWidth);
  for (size_t l_nNode = 0; l_nNode < m_vNodes.size(); ++l_nNode) {
    KR_DS_ColListAttribute* l_pcList = ListOf(m_vNodes[l_nNode], m_sList);
    const unsigned l_nLines = l_pcList ? l_pcList->GetRowCount() : 0;
    // An element without lines still gets one blank row to type into. This flag lets SaveLines
    // tell that row from a real line.
    m_vNoLines.push_back(l_nLines == 0);
    for (unsigned l_nLine = 0; l_nLine < std::max(1u, l_nLines); ++l_nLine) {
      m_vRowLabels.push_back(l_nLine == 0 ? NameOf(m_vNodes[l_nNode]) : wxString());
      // Rows and elements no longer match one to one, so each row remembers the index of its
      // element.
      m_vRowNodes.push_back(l_nNode);
      m_vLeadCells.push_back(l_pcList && p_bLead ? l_pcList->GetCell(l_nLine, 0) : wxString());
      std::vector<wxString> l_vRow(m_vColLabels.size());
      for (size_t l_nCol = 0; l_pcList && l_nCol < l_vRow.size(); ++l_nCol)
        l_vRow[l_nCol] = l_pcList->GetCell(l_nLine, ListColumn(l_nCol));
      m_vCells.push_back(std::move(l_vRow));
    }
  }
}

bool KR_WDG_GridModelSets::SaveLines() {
  const size_t l_nLead = HasLeadColumn() ? 1 : 0;
  for (size_t l_nNode = 0; l_nNode < m_vNodes.size(); ++l_nNode) {
    // Used without a null test, because Save has already checked that each element has the list.
    // Call this through Save only.
    KR_DS_ColListAttribute* l_pcList = ListOf(m_vNodes[l_nNode], m_sList);
    l_pcList->Clear();
    l_pcList->RemoveAllColumns();
    // Columns are built before any row is added. Joining name and value label with a colon undoes
    // the split made in LoadLines.
    for (size_t l_nCol = 0; l_nCol < l_nLead + m_vColLabels.size(); ++l_nCol) {
      const unsigned l_nNew = l_pcList->AppendEmptyColum();
      l_pcList->SetColLabel(l_nNew, l_nCol < l_nLead ? m_sLeadLabel
                                                     : m_vColLabels[l_nCol - l_nLead] + wxT(":") +
                                                           GetValueLabel(l_nCol - l_nLead));
    }
  }
  for (size_t l_nRow = 0; l_nRow < m_vCells.size(); ++l_nRow) {
    const size_t l_nNode = m_vRowNodes[l_nRow];
    const std::vector<wxString>& l_rCells = m_vCells[l_nRow];
    // The lead cell counts too: a row with only that filled in is not blank.
    const bool l_bEmpty = m_vLeadCells[l_nRow].IsEmpty() &&
                          std::all_of(l_rCells.begin(), l_rCells.end(),
                                      [](const wxString& p_s) { return p_s.IsEmpty(); });
    // Drops the blank row only where LoadLines had added it. A blank row of an element that had
    // lines is written back as a line.
    if (m_vNoLines[l_nNode] && l_bEmpty) continue;
    KR_DS_ColListAttribute* l_pcList = ListOf(m_vNodes[l_nNode], m_sList);
    const unsigned l_nLine = l_pcList->AppendEmptyRow();
    if (l_nLead) l_pcList->SetCell(l_nLine, 0, m_vLeadCells[l_nRow]);
    for (size_t l_nCol = 0; l_nCol < l_rCells.size(); ++l_nCol)
      l_pcList->SetCell(l_nLine, ListColumn(l_nCol), l_rCells[l_nCol]);
  }
  // Runs once per element after all its lines are in, so an update does not meet a half-filled
  // list.
  for (KR_DS_Element* l_pcNode : m_vNodes) l_pcNode->Update(false);
  return true;
}

bool KR_WDG_GridModelSets::Save() {
  ResetError();
  // Check every node first so that a refusal leaves all lists as they were.
  for (KR_DS_Element* l_pcNode : m_vNodes) {
    // Also true for a row added by AppendRow whose element is still null, so one such row blocks
    // the whole save.
    if (!HasValueColumns(l_pcNode)) {
      KR_ReportCheck(this, wxT("A node has no value list \"") + m_sList + wxT("\"; nothing was saved."));
      return false;
    }
  }
  if (m_bLines) return SaveLines();
  // The answers of SaveRow can be ignored here, since the loop above has ruled out its reasons to
  // refuse.
  for (size_t l_nNode = 0; l_nNode < m_vNodes.size(); ++l_nNode) SaveRow(l_nNode);
  return true;
}

bool KR_WDG_GridModelSets::Save(const std::function<wxString(KR_DS_Element*)>& p_fCheck) {
  // Taken before anything is written, one copy per element in the same order, so an index fits
  // both vectors.
  std::vector<ListCopy> l_vBefore;
  for (KR_DS_Element* l_pcNode : m_vNodes) l_vBefore.push_back(CopyOf(ListOf(l_pcNode, m_sList)));
  // A refusal here comes before the first write, so there is nothing to restore.
  if (!Save()) return false;
  for (KR_DS_Element* l_pcNode : m_vNodes) {
    // Runs only after all lists are written, so a check that looks at other elements sees their
    // new values too. An empty text means accepted.
    const wxString l_sReason = p_fCheck(l_pcNode);
    if (l_sReason.IsEmpty()) continue;
    // The first objection undoes every element, including those already accepted. Update is called
    // again because the save had announced the refused values.
    for (size_t l_nNode = 0; l_nNode < m_vNodes.size(); ++l_nNode) {
      Restore(ListOf(m_vNodes[l_nNode], m_sList), l_vBefore[l_nNode]);
      m_vNodes[l_nNode]->Update(false);
    }
    KR_ReportCheck(this, l_sReason + wxT(" Nothing was saved."));
    return false;
  }
  return true;
}

bool KR_WDG_GridModelSets::HasValueColumns(KR_DS_Element* p_pcElement) const {
  KR_DS_ColListAttribute* l_pcList = ListOf(p_pcElement, m_sList);
  // The highest value column must exist: with columns 1 and 3 the list needs at least four. The
  // vector must not be empty, which is why LoadAllValues falls back to column 1.
  return l_pcList &&
         l_pcList->GetColCount() > *std::max_element(m_vValueColumns.begin(), m_vValueColumns.end());
}

bool KR_WDG_GridModelSets::SaveRow(size_t p_nRow) {
  // In line mode a row is not an element, so saving a single one is refused.
  if (m_bLines || p_nRow >= m_vNodes.size() || !HasValueColumns(m_vNodes[p_nRow])) return false;
  KR_DS_ColListAttribute* l_pcList = ListOf(m_vNodes[p_nRow], m_sList);
  // Only the rows are cleared; unlike SaveLines this keeps the list's columns and their labels.
  l_pcList->Clear();
  // One list row per set: its name, then its values in their list columns.
  unsigned l_nRow = 0;
  for (size_t l_nCol = 0; l_nCol < m_vColLabels.size(); ++l_nCol) {
    // At width 2, buffer columns 0 and 2 each open a new list row, while 1 and 3 fill the second
    // value column of that row.
    const size_t l_nValue = l_nCol % GetSetWidth();
    if (l_nValue == 0) {
      l_nRow = l_pcList->AppendEmptyRow();
      l_pcList->SetCell(l_nRow, 0, m_vColLabels[l_nCol]);
    }
    l_pcList->SetCell(l_nRow, m_vValueColumns[l_nValue], m_vCells[p_nRow][l_nCol]);
  }
  m_vNodes[p_nRow]->Update(false);
  return true;
}

size_t KR_WDG_GridModelSets::AppendRow(const wxString& p_sLabel) {
  // The row has no element yet. The three vectors grow together so that one index fits them all,
  // as in the layout of LoadColumns.
  m_vNodes.push_back(nullptr);
  m_vRowLabels.push_back(p_sLabel);
  m_vCells.emplace_back(m_vColLabels.size());
  return m_vNodes.size() - 1;
}

KR_DS_Element* KR_WDG_GridModelSets::DeleteRow(size_t p_nRow) {
  if (p_nRow >= m_vNodes.size()) return nullptr;
  // The element is handed back, not deleted. Null means either an index out of range or a row that
  // never had an element.
  KR_DS_Element* l_pcElement = m_vNodes[p_nRow];
  m_vNodes.erase(m_vNodes.begin() + p_nRow);
  m_vRowLabels.erase(m_vRowLabels.begin() + p_nRow);
  m_vCells.erase(m_vCells.begin() + p_nRow);
  return l_pcElement;
}

bool KR_WDG_GridModelSets::ExistSetName(const wxString& p_sName) const {
  return std::find(m_vColLabels.begin(), m_vColLabels.end(), p_sName) != m_vColLabels.end();
}

wxString KR_WDG_GridModelSets::ProposeName(const wxString& p_sPrefix) const {
  // Starts after the current count and moves on while the name is taken: with three sets and the
  // prefix "S" it tries "S4", then "S5".
  size_t l_nNumber = GetSetCount() + 1;
  wxString l_sName;
  do {
    l_sName = p_sPrefix + wxString::Format(wxT("%zu"), l_nNumber++);
  } while (ExistSetName(l_sName));
  return l_sName;
}

wxString KR_WDG_GridModelSets::CheckName(const wxString& p_sName, long p_nOwnColumn) const {
  if (p_sName.IsEmpty()) return wxT("The name of a set must not be empty.");
  // LoadLines cuts labels at the first colon, so a name holding one would come back shortened.
  if (p_sName.Find(wxT(':')) != wxNOT_FOUND) return wxT("The name of a set must not contain \":\".");
  // A negative own column compares with every set. Otherwise the whole own set is left out, since
  // all its columns carry the same name.
  for (size_t l_nCol = 0; l_nCol < m_vColLabels.size(); ++l_nCol)
    if ((p_nOwnColumn < 0 || SetStart(l_nCol) != SetStart(static_cast<size_t>(p_nOwnColumn))) &&
        m_vColLabels[l_nCol] == p_sName)
      return wxT("Do not use an already existing set name.");
  return wxString();
}

bool KR_WDG_GridModelSets::AddSet(const wxString& p_sName, wxString* p_psError, long p_nBaseCol) {
  wxString l_sReason = CheckName(p_sName);
  if (!l_sReason.IsEmpty()) {
    Refuse(p_psError, l_sReason);
    return false;
  }
  const size_t l_nWidth = GetSetWidth();
  // Decided before the labels grow, as is the base below. With six columns at width 2, base column
  // 3 copies columns 2 and 3; a base of -1 or one out of range copies the last set, from column 4.
  // The first set of all starts with empty cells.
  const bool l_bCopy = !m_vColLabels.empty();
  // The set copied: the base column's, or the last one.
  const size_t l_nBase = p_nBaseCol >= 0 && static_cast<size_t>(p_nBaseCol) < m_vColLabels.size()
                             ? SetStart(static_cast<size_t>(p_nBaseCol))
                             : m_vColLabels.size() - (l_bCopy ? l_nWidth : 0);
  m_vColLabels.insert(m_vColLabels.end(), l_nWidth, p_sName);
  for (std::vector<wxString>& l_rRow : m_vCells)
    for (size_t l_nValue = 0; l_nValue < l_nWidth; ++l_nValue)
      l_rRow.push_back(l_bCopy ? l_rRow[l_nBase + l_nValue] : wxString());
  return true;
}

bool KR_WDG_GridModelSets::RenameSet(size_t p_nCol, const wxString& p_sName, wxString* p_psError) {
  if (p_nCol >= m_vColLabels.size()) {
    Refuse(p_psError, wxT("Select a single column to rename."));
    return false;
  }
  // The first set is the main one and keeps its name, whichever of its columns was picked.
  if (SetStart(p_nCol) == 0) {
    Refuse(p_psError, wxT("The main set cannot be renamed."));
    return false;
  }
  // Keeping the old name is no change and allowed.
  wxString l_sReason = CheckName(p_sName, static_cast<long>(p_nCol));
  if (!l_sReason.IsEmpty()) {
    Refuse(p_psError, l_sReason);
    return false;
  }
  // All columns of the set change together, because equal names are what marks them as one set.
  std::fill_n(m_vColLabels.begin() + SetStart(p_nCol), GetSetWidth(), p_sName);
  return true;
}

bool KR_WDG_GridModelSets::DeleteSets(std::vector<size_t> p_vCols, wxString* p_psError) {
  if (p_vCols.empty()) {
    Refuse(p_psError, wxT("Select column(s) to delete."));
    return false;
  }
  // A column stands for its whole set.
  for (size_t& l_rCol : p_vCols) l_rCol = SetStart(l_rCol);
  std::sort(p_vCols.begin(), p_vCols.end());
  // Two picked columns of one set now have the same start. Left in twice, the second pass would
  // erase the set that moved into its place.
  p_vCols.erase(std::unique(p_vCols.begin(), p_vCols.end()), p_vCols.end());
  bool l_bMain = p_vCols.front() == 0;
  const size_t l_nWidth = GetSetWidth();
  // From the highest down so that the lower indices stay valid.
  for (auto l_it = p_vCols.rbegin(); l_it != p_vCols.rend(); ++l_it) {
    size_t l_nCol = *l_it;
    // The main set and columns out of range are skipped, while the other picked sets are still
    // removed.
    if (l_nCol == 0 || l_nCol >= m_vColLabels.size()) continue;
    m_vColLabels.erase(m_vColLabels.begin() + l_nCol, m_vColLabels.begin() + l_nCol + l_nWidth);
    for (std::vector<wxString>& l_rRow : m_vCells)
      l_rRow.erase(l_rRow.begin() + l_nCol, l_rRow.begin() + l_nCol + l_nWidth);
  }
  // False here does not mean an unchanged buffer: the other picked sets are already gone, so the
  // caller should show the table anew in this case too.
  if (l_bMain) {
    Refuse(p_psError, wxT("The main set cannot be removed."));
    return false;
  }
  return true;
}
