#include "kr_gui/widgets/dialogs/KR_WDG_GridModelSets.h"

#include <algorithm>

#include "kr_core/KR_Error.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"

namespace {

KR_DS_ColListAttribute* ListOf(KR_DS_Element* p_pcNode, const wxString& p_sList) {
  return p_pcNode ? dynamic_cast<KR_DS_ColListAttribute*>(p_pcNode->GetAttribute(p_sList)) : nullptr;
}

void Refuse(wxString* p_psError, const wxString& p_sReason) {
  if (p_psError) *p_psError = p_sReason;
}

}  // namespace

void KR_WDG_GridModelSets::Load(const std::vector<KR_DS_Node*>& p_vNodes, const wxString& p_sList,
                                unsigned p_nValueColumn) {
  Load(std::vector<KR_DS_Element*>(p_vNodes.begin(), p_vNodes.end()), p_sList, p_nValueColumn, false);
}

void KR_WDG_GridModelSets::Load(const std::vector<KR_DS_Element*>& p_vElements, const wxString& p_sList,
                                unsigned p_nValueColumn, bool p_bWidest) {
  m_vNodes = p_vElements;
  m_sList = p_sList;
  m_nValueColumn = p_nValueColumn;
  m_vRowLabels.clear();
  m_vColLabels.clear();
  m_vCells.clear();
  if (m_vNodes.empty()) return;
  if (!p_bWidest) {
    if (KR_DS_ColListAttribute* l_pcFirst = ListOf(m_vNodes.front(), m_sList))
      for (unsigned l_nRow = 0; l_nRow < l_pcFirst->GetRowCount(); ++l_nRow)
        m_vColLabels.push_back(l_pcFirst->GetCell(l_nRow, 0));
  } else {
    for (KR_DS_Element* l_pcElement : m_vNodes)
      if (KR_DS_ColListAttribute* l_pcList = ListOf(l_pcElement, m_sList)) {
        if (l_pcList->GetRowCount() > m_vColLabels.size()) m_vColLabels.resize(l_pcList->GetRowCount());
        for (unsigned l_nRow = 0; l_nRow < l_pcList->GetRowCount(); ++l_nRow)
          m_vColLabels[l_nRow] = l_pcList->GetCell(l_nRow, 0);
      }
  }
  m_vRowLabels.reserve(m_vNodes.size());
  m_vCells.reserve(m_vNodes.size());
  for (KR_DS_Element* l_pcNode : m_vNodes) {
    KR_DS_Attribute* l_pcName = l_pcNode->GetAttribute(wxT("Name"));
    m_vRowLabels.push_back(l_pcName ? l_pcName->GetValueString() : wxString());
    std::vector<wxString> l_vRow(m_vColLabels.size());
    if (KR_DS_ColListAttribute* l_pcList = ListOf(l_pcNode, m_sList)) {
      unsigned l_nRows = std::min<unsigned>(l_pcList->GetRowCount(), l_vRow.size());
      for (unsigned l_nRow = 0; l_nRow < l_nRows; ++l_nRow)
        l_vRow[l_nRow] = l_pcList->GetCell(l_nRow, m_nValueColumn);
    }
    m_vCells.push_back(std::move(l_vRow));
  }
}

bool KR_WDG_GridModelSets::Save() {
  ResetError();
  // Check every node first so that a refusal leaves all lists as they were.
  for (KR_DS_Element* l_pcNode : m_vNodes) {
    KR_DS_ColListAttribute* l_pcList = ListOf(l_pcNode, m_sList);
    if (!l_pcList || l_pcList->GetColCount() <= m_nValueColumn) {
      KR_ReportCheck(this, wxT("A node has no value list \"") + m_sList + wxT("\"; nothing was saved."));
      return false;
    }
  }
  for (size_t l_nNode = 0; l_nNode < m_vNodes.size(); ++l_nNode) SaveRow(l_nNode);
  return true;
}

bool KR_WDG_GridModelSets::SaveRow(size_t p_nRow) {
  KR_DS_Element* l_pcElement = p_nRow < m_vNodes.size() ? m_vNodes[p_nRow] : nullptr;
  KR_DS_ColListAttribute* l_pcList = ListOf(l_pcElement, m_sList);
  if (!l_pcList || l_pcList->GetColCount() <= m_nValueColumn) return false;
  l_pcList->Clear();
  for (size_t l_nCol = 0; l_nCol < m_vColLabels.size(); ++l_nCol) {
    unsigned l_nRow = l_pcList->AppendEmptyRow();
    l_pcList->SetCell(l_nRow, 0, m_vColLabels[l_nCol]);
    l_pcList->SetCell(l_nRow, m_nValueColumn, m_vCells[p_nRow][l_nCol]);
  }
  l_pcElement->Update(false);
  return true;
}

size_t KR_WDG_GridModelSets::AppendRow(const wxString& p_sLabel) {
  m_vNodes.push_back(nullptr);
  m_vRowLabels.push_back(p_sLabel);
  m_vCells.emplace_back(m_vColLabels.size());
  return m_vNodes.size() - 1;
}

KR_DS_Element* KR_WDG_GridModelSets::DeleteRow(size_t p_nRow) {
  if (p_nRow >= m_vNodes.size()) return nullptr;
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
  size_t l_nNumber = m_vColLabels.size() + 1;
  wxString l_sName;
  do {
    l_sName = p_sPrefix + wxString::Format(wxT("%zu"), l_nNumber++);
  } while (ExistSetName(l_sName));
  return l_sName;
}

wxString KR_WDG_GridModelSets::CheckName(const wxString& p_sName, long p_nOwnColumn) const {
  if (p_sName.IsEmpty()) return wxT("The name of a set must not be empty.");
  if (p_sName.Find(wxT(':')) != wxNOT_FOUND) return wxT("The name of a set must not contain \":\".");
  for (size_t l_nCol = 0; l_nCol < m_vColLabels.size(); ++l_nCol)
    if (static_cast<long>(l_nCol) != p_nOwnColumn && m_vColLabels[l_nCol] == p_sName)
      return wxT("Do not use an already existing set name.");
  return wxString();
}

bool KR_WDG_GridModelSets::AddSet(const wxString& p_sName, wxString* p_psError) {
  wxString l_sReason = CheckName(p_sName);
  if (!l_sReason.IsEmpty()) {
    Refuse(p_psError, l_sReason);
    return false;
  }
  bool l_bCopy = !m_vColLabels.empty();
  m_vColLabels.push_back(p_sName);
  for (std::vector<wxString>& l_rRow : m_vCells) l_rRow.push_back(l_bCopy ? l_rRow.back() : wxString());
  return true;
}

bool KR_WDG_GridModelSets::RenameSet(size_t p_nCol, const wxString& p_sName, wxString* p_psError) {
  if (p_nCol >= m_vColLabels.size()) {
    Refuse(p_psError, wxT("Select a single column to rename."));
    return false;
  }
  if (p_nCol == 0) {
    Refuse(p_psError, wxT("The main set cannot be renamed."));
    return false;
  }
  // Keeping the old name is no change and allowed.
  wxString l_sReason = CheckName(p_sName, static_cast<long>(p_nCol));
  if (!l_sReason.IsEmpty()) {
    Refuse(p_psError, l_sReason);
    return false;
  }
  m_vColLabels[p_nCol] = p_sName;
  return true;
}

bool KR_WDG_GridModelSets::DeleteSets(std::vector<size_t> p_vCols, wxString* p_psError) {
  if (p_vCols.empty()) {
    Refuse(p_psError, wxT("Select column(s) to delete."));
    return false;
  }
  std::sort(p_vCols.begin(), p_vCols.end());
  p_vCols.erase(std::unique(p_vCols.begin(), p_vCols.end()), p_vCols.end());
  bool l_bMain = p_vCols.front() == 0;
  // From the highest down so that the lower indices stay valid.
  for (auto l_it = p_vCols.rbegin(); l_it != p_vCols.rend(); ++l_it) {
    size_t l_nCol = *l_it;
    if (l_nCol == 0 || l_nCol >= m_vColLabels.size()) continue;
    m_vColLabels.erase(m_vColLabels.begin() + l_nCol);
    for (std::vector<wxString>& l_rRow : m_vCells) l_rRow.erase(l_rRow.begin() + l_nCol);
  }
  if (l_bMain) {
    Refuse(p_psError, wxT("The main set cannot be removed."));
    return false;
  }
  return true;
}
