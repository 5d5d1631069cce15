/*
 * Stores a table of texts sparsely: two counts give its size, while the row vectors reach only as
 * far as a cell was written. Access by label is turned into a column number first, and an unknown
 * label becomes the column count, which the range checks then refuse. Labels are shared between
 * clones and copied before a change. The chosen row and column sit behind shared pointers, so a
 * choice made in one table shows in the others holding the same pointers. Cloning also aligns the
 * new table with the first element of the owner's class.
 */
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"

#include <algorithm>

#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/kr_attribute_numbers.h"
#include "kr_ds/extensions/KR_DS_FunctionRegistry.h"

namespace {
// Visits the elements in order until the visitor answers false.
template <class LIST>
void Visit(LIST* p_plElements, const std::function<bool(KR_Data*)>& p_fVisit) {
  if (!p_plElements) return;
  for (KR_Data* l_pcElement : *p_plElements)
    if (!p_fVisit(l_pcElement)) return;
}

// Each call makes a separate index, so a table given one switches alone until its pointer is
// handed on.
KR_ActiveIndexPtr NewIndex() { return std::make_shared<unsigned>(0); }
}  // namespace

KR_DS_ColListAttribute::KR_DS_ColListAttribute(const wxString& p_sName, KR_COLLIST_TYPE p_eListType,
                                               unsigned p_nColumns,
                                               const wxString& p_sReferenceName,
                                               KR_ActiveIndexPtr p_pnActiveList,
                                               KR_ActiveIndexPtr p_pnActiveColumn)
    : KR_DS_Attribute(p_sName, KR_ATTRIBUTE_COLLIST),
      m_nColCount(p_nColumns),
      m_eListType(p_eListType),
      m_pnActiveList(p_pnActiveList ? p_pnActiveList : NewIndex()),
      m_pnActiveColumn(p_pnActiveColumn ? p_pnActiveColumn : NewIndex()),
      m_sReferenceName(p_sReferenceName) {}

// Only the count grows; storage for the row appears with the first SetCell on it.
unsigned KR_DS_ColListAttribute::AppendEmptyRow() { return m_nRowCount++; }

unsigned KR_DS_ColListAttribute::AppendEmptyColum() { return m_nColCount++; }

bool KR_DS_ColListAttribute::SetCell(unsigned p_nRow, unsigned p_nColumn, const wxString& p_sText) {
  if (p_nRow >= m_nRowCount || p_nColumn >= m_nColCount) return false;
  // Storage grows just far enough: in a fresh table of 5 rows and 4 columns, writing cell (2, 1)
  // holds 3 rows, the last with 2 cells.
  if (m_vRows.size() <= p_nRow) m_vRows.resize(p_nRow + 1);
  Row& l_vRow = m_vRows[p_nRow];
  if (l_vRow.size() <= p_nColumn) l_vRow.resize(p_nColumn + 1);
  wxString& l_sCell = l_vRow[p_nColumn];
  wxString l_sText = p_sText;
  // Writing the multiple-selection placeholder back keeps each table's own cell.
  l_sText.Replace(KR_WILDCARD, l_sCell);
  // With "5" in the cell, a text of the placeholder followed by "+1" is stored as "5+1".
  l_sCell = l_sText;
  return true;
}

wxString KR_DS_ColListAttribute::GetCell(unsigned p_nRow, unsigned p_nColumn) {
  if (p_nRow >= m_nRowCount || p_nColumn >= m_nColCount) return wxEmptyString;
  // Inside the table but beyond the held cells is a valid position that was never written, so it
  // must be caught before indexing the vectors.
  if (p_nRow >= m_vRows.size() || p_nColumn >= m_vRows[p_nRow].size()) return wxString();
  return m_vRows[p_nRow][p_nColumn];
}

bool KR_DS_ColListAttribute::SetCell(unsigned p_nRow, const wxString& p_sLabel,
                                     const wxString& p_sText) {
  return SetCell(p_nRow, GetColNumberOfColLabel(p_sLabel), p_sText);
}

wxString KR_DS_ColListAttribute::GetCell(unsigned p_nRow, const wxString& p_sLabel) {
  return GetCell(p_nRow, GetColNumberOfColLabel(p_sLabel));
}

// Every change of labels has to go through here. A map also held by a clone or by kept Contents
// has a use count above 1 and is copied first, so the other holders keep their labels.
KR_DS_ColListAttribute::Labels& KR_DS_ColListAttribute::OwnLabels() {
  if (!m_pmColLabels)
    m_pmColLabels = std::make_shared<Labels>();
  else if (m_pmColLabels.use_count() > 1)
    m_pmColLabels = std::make_shared<Labels>(*m_pmColLabels);
  return *m_pmColLabels;
}

bool KR_DS_ColListAttribute::SetColLabel(unsigned p_nColumn, const wxString& p_sLabel) {
  if (p_nColumn >= m_nColCount) return false;
  // Labels that stay as they are stay shared.
  if (m_pmColLabels) {
    auto l_it = m_pmColLabels->find(p_sLabel);
    if (l_it != m_pmColLabels->end() && l_it->second == p_nColumn) {
      bool l_bOther = false;
      // The early return also needs the column to carry no second label; otherwise the code below
      // removes the extra one.
      for (const auto& l_label : *m_pmColLabels)
        if (l_label.second == p_nColumn && l_label.first != p_sLabel) l_bOther = true;
      if (!l_bOther) return true;
    }
  }
  // The column's old labels go first, then the assignment moves a label already in use. With "A"
  // on column 0 and "B" on column 1, labelling column 0 "B" drops "A" and leaves column 1 without
  // a label.
  UnlabelColumn(p_nColumn);
  OwnLabels()[p_sLabel] = p_nColumn;
  return true;
}

void KR_DS_ColListAttribute::UnlabelColumn(unsigned p_nColumn) {
  if (!m_pmColLabels) return;
  // Looks before asking for an own copy, so that a column without a label does not end the
  // sharing.
  bool l_bLabelled = false;
  for (const auto& l_label : *m_pmColLabels)
    if (l_label.second == p_nColumn) l_bLabelled = true;
  if (!l_bLabelled) return;
  Labels& l_mLabels = OwnLabels();
  for (auto l_it = l_mLabels.begin(); l_it != l_mLabels.end();) {
    if (l_it->second == p_nColumn)
      l_it = l_mLabels.erase(l_it);
    else
      ++l_it;
  }
}

wxString KR_DS_ColListAttribute::GetColLabel(unsigned p_nColumn) {
  if (p_nColumn >= m_nColCount || !m_pmColLabels) return wxEmptyString;
  // The map is keyed by label, so finding the label of a column takes a search through the
  // entries.
  for (const auto& l_label : *m_pmColLabels)
    if (l_label.second == p_nColumn) return l_label.first;
  return wxEmptyString;
}

unsigned KR_DS_ColListAttribute::GetColNumberOfColLabel(const wxString& p_sLabel) {
  if (!m_pmColLabels) return m_nColCount;
  auto l_it = m_pmColLabels->find(p_sLabel);
  return l_it == m_pmColLabels->end() ? m_nColCount : l_it->second;
}

bool KR_DS_ColListAttribute::RemoveRow(unsigned p_nRow) {
  if (p_nRow >= m_nRowCount) return false;
  --m_nRowCount;
  // A row past the held ones has nothing to erase: with 5 rows of which 2 are held, removing row 3
  // just lowers the count to 4. The stored active index is not adjusted; GetActiveList copes with
  // one that is now too high.
  if (p_nRow < m_vRows.size()) m_vRows.erase(m_vRows.begin() + p_nRow);
  return true;
}

bool KR_DS_ColListAttribute::RemoveRemainingRows(unsigned p_nRow) {
  if (p_nRow >= m_nRowCount) return false;
  // The check keeps resize from growing the vector when the rows to keep reach past the held ones.
  if (m_vRows.size() > p_nRow) m_vRows.resize(p_nRow);
  m_nRowCount = p_nRow;
  return true;
}

// Empties the text without moving other cells, and answers true even when there was nothing to
// clear.
bool KR_DS_ColListAttribute::RemoveCell(unsigned p_nRow, unsigned p_nColumn) {
  if (p_nRow < m_nRowCount && p_nColumn < m_nColCount && p_nRow < m_vRows.size() &&
      p_nColumn < m_vRows[p_nRow].size())
    m_vRows[p_nRow][p_nColumn].clear();
  return true;
}

bool KR_DS_ColListAttribute::RemoveCell(unsigned p_nRow, const wxString& p_sLabel) {
  return RemoveCell(p_nRow, GetColNumberOfColLabel(p_sLabel));
}

void KR_DS_ColListAttribute::Clear() {
  m_vRows.clear();
  m_nRowCount = 0;
}

// Held cells and labels stay in memory but are out of range while the count is 0; columns appended
// later make them readable again.
void KR_DS_ColListAttribute::RemoveAllColumns() { m_nColCount = 0; }

KR_DS_ColListAttribute::Contents KR_DS_ColListAttribute::KeepContents() const {
  Contents l_cContents;
  l_cContents.m_nRowCount = m_nRowCount;
  l_cContents.m_nColCount = m_nColCount;
  l_cContents.m_vRows = m_vRows;
  // Shared: a change of the table's labels makes its own copy first.
  l_cContents.m_pmColLabels = m_pmColLabels;
  return l_cContents;
}

// Swapping the same Contents a second time undoes the first swap. The choice is not exchanged, so
// the stored active row may lie beyond the new row count.
void KR_DS_ColListAttribute::SwapContents(Contents& p_rContents) noexcept {
  std::swap(m_nRowCount, p_rContents.m_nRowCount);
  std::swap(m_nColCount, p_rContents.m_nColCount);
  m_vRows.swap(p_rContents.m_vRows);
  m_pmColLabels.swap(p_rContents.m_pmColLabels);
}

// The range is tested on reading because the index is shared with tables that may have fewer rows;
// the stored value stays as it is for them.
unsigned KR_DS_ColListAttribute::GetActiveList() {
  return *m_pnActiveList < m_nRowCount ? *m_pnActiveList : 0;
}

unsigned KR_DS_ColListAttribute::GetActiveColumn() {
  return *m_pnActiveColumn < m_nColCount ? *m_pnActiveColumn : 0;
}

bool KR_DS_ColListAttribute::SetActiveList(unsigned p_nRow) {
  if (p_nRow >= m_nRowCount || p_nRow == *m_pnActiveList) return false;
  // A stored index beyond the rows reads as row 0: choosing row 0 then changes nothing seen.
  const bool l_bChanged = GetActiveList() != p_nRow;
  *m_pnActiveList = p_nRow;
  // Runs whenever the stored index is replaced, even if false is returned: with 3 rows and a
  // stored 5, choosing row 0 stores 0 and invalidates, yet the visible choice was 0 already.
  InvalidateFunctionRegistry();
  return l_bChanged;
}

bool KR_DS_ColListAttribute::SetActiveColumn(unsigned p_nColumn) {
  if (p_nColumn >= m_nColCount || p_nColumn == *m_pnActiveColumn) return false;
  const bool l_bChanged = GetActiveColumn() != p_nColumn;
  *m_pnActiveColumn = p_nColumn;
  return l_bChanged;
}

wxString KR_DS_ColListAttribute::GetActiveCellValue(unsigned p_nColumn) {
  // Uses the stored index, not GetActiveList: an index beyond the rows yields an empty text and so
  // falls back to row 0 as well.
  wxString l_sValue = GetCell(*m_pnActiveList, p_nColumn);
  return l_sValue.IsEmpty() ? GetCell(0, p_nColumn) : l_sValue;
}

long double KR_DS_ColListAttribute::GetActiveCellValueDouble(unsigned p_nColumn) {
  return KR_LeadingDouble(GetActiveCellValue(p_nColumn));
}

void KR_DS_ColListAttribute::SetActiveCellValueDouble(unsigned p_nColumn, long double p_nValue) {
  SetCell(*m_pnActiveList, p_nColumn, KR_FormatDouble16G(static_cast<double>(p_nValue)));
}

void KR_DS_ColListAttribute::InvalidateFunctionRegistry() {
  KR_Data* l_pcOwner = GetParent();
  // A table without an owner, or whose owner has no class object, has no graph to reach, and
  // nothing is invalidated.
  if (!l_pcOwner || !l_pcOwner->GetClassObject()) return;
  KR_DS_Graph* l_pcGraph = l_pcOwner->GetClassObject()->GetParentGraph();
  if (l_pcGraph && l_pcGraph->GetFunctionRegistry()) l_pcGraph->GetFunctionRegistry()->invalidate();
}

void KR_DS_ColListAttribute::VisitOwnerClass(const std::function<bool(KR_Data*)>& p_fVisit) {
  KR_Data* l_pcOwner = GetParent();
  if (!l_pcOwner) return;
  // The element type decides the static_cast, so it must match the real class of the owner. An
  // owner without a class is passed over.
  switch (l_pcOwner->GetElementType()) {
    case KR_ELEMENT_NODE:
      if (KR_DS_Nodeclass* l_pcClass = static_cast<KR_DS_Node*>(l_pcOwner)->GetNodeclass())
        Visit(l_pcClass->GetElements(), p_fVisit);
      break;
    case KR_ELEMENT_EDGE:
      if (KR_DS_Edgeclass* l_pcClass = static_cast<KR_DS_Edge*>(l_pcOwner)->GetEdgeclass())
        Visit(l_pcClass->GetElements(), p_fVisit);
      break;
    case KR_ELEMENT_METADATA:
      if (KR_DS_Metadataclass* l_pcClass =
              static_cast<KR_DS_Metadata*>(l_pcOwner)->GetMetadataclass())
        Visit(l_pcClass->GetElements(), p_fVisit);
      break;
    default:
      break;
  }
}

KR_DS_Attribute* KR_DS_ColListAttribute::Clone(bool p_bWithGraphics) {
  // Held until the base takes it: memory running out while its rows are copied frees it.
  std::unique_ptr<KR_DS_ColListAttribute> l_pcClone(new KR_DS_ColListAttribute(
      GetName(), m_eListType, m_nColCount, m_sReferenceName, m_pnActiveList, m_pnActiveColumn));
  // The labels are shared while every one names a column of the table.
  bool l_bLabelsInRange = true;
  if (m_pmColLabels)
    for (const auto& l_label : *m_pmColLabels)
      if (l_label.second >= m_nColCount) l_bLabelsInRange = false;
  if (l_bLabelsInRange) {
    l_pcClone->m_pmColLabels = m_pmColLabels;
  } else {
    // The clone has no labels yet, so this gives it a new empty map. With 3 columns, a label on
    // column 3 is left behind and the original's map stays unchanged.
    Labels& l_mLabels = l_pcClone->OwnLabels();
    for (const auto& l_label : *m_pmColLabels)
      if (l_label.second < m_nColCount) l_mLabels.insert(l_label);
  }
  // Copied separately because the held rows may be fewer than the rows of the table.
  l_pcClone->m_nRowCount = m_nRowCount;
  // Cells past the column count are not taken over.
  l_pcClone->m_vRows.reserve(m_vRows.size());
  for (const Row& l_vRow : m_vRows)
    l_pcClone->m_vRows.emplace_back(l_vRow.begin(), l_vRow.begin() + std::min<size_t>(l_vRow.size(), m_nColCount));
  KR_Data* l_pcFirst = nullptr;
  // Answering false at once stops the visit after the first element.
  VisitOwnerClass([&l_pcFirst](KR_Data* p_pcElement) {
    l_pcFirst = p_pcElement;
    return false;
  });
  auto* l_pcReference =
      l_pcFirst ? dynamic_cast<KR_DS_ColListAttribute*>(l_pcFirst->GetAttribute(GetName()))
                : nullptr;
  if (l_pcReference) l_pcClone->AlignWith(l_pcReference);
  // Ownership passes to CloneBase here; the alignment came before it, while the clone was still
  // freed on an exception.
  return CloneBase(l_pcClone.release(), p_bWithGraphics);
}

void KR_DS_ColListAttribute::AlignWith(KR_DS_ColListAttribute* p_pcReference) {
  // Columns are added up to the reference's count but never removed, and labels follow the
  // reference by position, including columns it leaves unlabelled.
  for (unsigned i = 0; i < p_pcReference->m_nColCount; ++i) {
    if (i >= m_nColCount) m_nColCount = i + 1;
    wxString l_sLabel = p_pcReference->GetColLabel(i);
    if (l_sLabel.IsEmpty())
      UnlabelColumn(i);
    else
      SetColLabel(i, l_sLabel);
  }
  const wxString l_sName = GetName();
  // Tables of these three names take over rows only when their first cell is "Main"; their columns
  // and labels are aligned by now either way.
  if ((l_sName == wxT("FunctionList") || l_sName == wxT("DelayList") ||
       l_sName == wxT("PeriodicList")) &&
      GetCell(0, 0) != wxT("Main"))
    return;
  if (l_sName == wxT("CurveInfo")) return;
  // A new element gets every value set of its class, filled with its own main values.
  while (m_nRowCount < p_pcReference->m_nRowCount) {
    // Rows are matched by position, not by name. If this table holds "Main", "5" and the reference
    // has a second row "Fast", the added row becomes "Fast", "5".
    unsigned l_nRow = AppendEmptyRow();
    SetCell(l_nRow, 0, p_pcReference->GetCell(l_nRow, 0));
    for (unsigned j = 1; j < m_nColCount; ++j) SetCell(l_nRow, j, GetCell(0, j));
  }
}

void KR_DS_ColListAttribute::UpdateActiveListColumnPtr() {
  if (m_sReferenceName.IsEmpty()) return;
  KR_Data* l_pcOwner = GetParent();
  KR_DS_Attribute* l_pcOwnReference =
      l_pcOwner ? l_pcOwner->GetAttribute(m_sReferenceName) : nullptr;
  // A missing reference attribute counts as an empty value here, whereas another element without
  // one is skipped below.
  wxString l_sReference = l_pcOwnReference ? l_pcOwnReference->GetValueString() : wxString();
  // The first other element of the class with the same reference value and a table of this
  // name is the twin; a class of fewer than two elements has none.
  size_t l_nElements = 0;
  VisitOwnerClass([&l_nElements](KR_Data*) { return ++l_nElements < 2; });
  KR_DS_ColListAttribute* l_pcTwin = nullptr;
  if (l_nElements > 1) {
    VisitOwnerClass([&](KR_Data* p_pcElement) {
      if (p_pcElement == l_pcOwner) return true;
      KR_DS_Attribute* l_pcReference = p_pcElement->GetAttribute(m_sReferenceName);
      if (!l_pcReference || l_pcReference->GetValueString() != l_sReference) return true;
      l_pcTwin = dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(GetName()));
      // Goes on searching when the matching element has no table of this name.
      return l_pcTwin == nullptr;
    });
  }
  if (l_pcTwin) {
    m_pnActiveList = l_pcTwin->m_pnActiveList;
    m_pnActiveColumn = l_pcTwin->m_pnActiveColumn;
  } else {
    // New indexes holding 0 also detach the table from those it shared its choice with before.
    m_pnActiveList = NewIndex();
    m_pnActiveColumn = NewIndex();
  }
}

bool KR_DS_ColListAttribute::CopyValueFrom(KR_DS_Attribute* p_pcOther) {
  if (!KR_DS_Attribute::Equals(p_pcOther, false, true, true)) return false;
  auto* l_pcSource = dynamic_cast<KR_DS_ColListAttribute*>(p_pcOther);
  if (!l_pcSource) return false;
  // Must come before Clear, which would otherwise empty the source too.
  if (l_pcSource == this) return true;
  Clear();
  for (unsigned i = 0; i < l_pcSource->m_nRowCount; ++i) {
    // The count is raised first because SetCell refuses rows at or beyond it. Source columns
    // beyond this table's own count are refused and dropped.
    m_nRowCount = i + 1;
    for (unsigned j = 0; j < l_pcSource->m_nColCount; ++j) SetCell(i, j, l_pcSource->GetCell(i, j));
  }
  // Follows the rows, since the index is checked against the new row count. It writes through the
  // shared pointers, so tables sharing the choice switch as well.
  SetActiveList(l_pcSource->GetActiveList());
  SetActiveColumn(l_pcSource->GetActiveColumn());
  return true;
}
