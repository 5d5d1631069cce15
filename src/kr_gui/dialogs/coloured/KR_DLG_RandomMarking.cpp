/*
 * Turns a grid of token totals and a grid of percentages into random place markings. Process()
 * runs the steps in a fixed order: GetInitialMarking() fills the colour totals and the colour
 * order, RandomAssign() builds a token pool from them and draws for each filled row, and
 * SaveData() writes the draws into the marking tables. The steps hand over their results through
 * members, so each needs the one before it. Places are identified by name from the percentage grid
 * to the tables, which relies on distinct place names.
 */
#include "kr_gui/dialogs/coloured/KR_DLG_RandomMarking.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorOrder.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSet.h"
#include "kr_ds/extensions/colpn/check/KR_CPN_SyntaxChecking.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ValueAssign.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"

namespace {

constexpr int ID_ADD = 0;
constexpr int ID_DELETE = 1;
constexpr int ID_TOKENS = 3;
constexpr int ID_PERCENTS = 4;
constexpr int ID_COLORSETS = 5;

// Creates a grid with no rows or columns, so the caller has to append columns before setting
// headings or widths. A row label width of 0 hides the labels, as the token grid does; the
// percentage grid needs them for the place names.
wxGrid* NewGrid(wxWindow* p_pcParent, int p_nId, const wxSize& p_rSize, int p_nRowLabels) {
  auto* l_pcGrid = new wxGrid(p_pcParent, p_nId, wxDefaultPosition, p_rSize);
  l_pcGrid->CreateGrid(0, 0);
  l_pcGrid->EnableEditing(true);
  l_pcGrid->SetSelectionMode(wxGrid::wxGridSelectCells);
  l_pcGrid->SetDefaultColSize(220);
  l_pcGrid->SetDefaultRowSize(20);
  l_pcGrid->SetColLabelSize(16);
  l_pcGrid->SetRowLabelSize(p_nRowLabels);
  return l_pcGrid;
}

void RefuseColumn() {
  KR_MESSAGEBOX(wxT("The selected column does not exist."), wxT("Random marking"), wxOK | wxICON_ERROR);
}

}  // namespace

// The marking column may be either column of a colour and number pair, because SaveData() works
// out the pair from it.
KR_DLG_RandomMarking::KR_DLG_RandomMarking(int p_nMarkingColumn, wxWindow* p_pcParent, const wxString& p_sTitle,
                                           long p_nStyle)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxPoint(120, 120), wxSize(1500, 500),
               p_nStyle | wxRESIZE_BORDER | wxMAXIMIZE_BOX | wxSTAY_ON_TOP),
      m_nMarkingColumn(p_nMarkingColumn) {
  auto* l_pcTop = new wxBoxSizer(wxVERTICAL);
  auto* l_pcBand = new wxBoxSizer(wxHORIZONTAL);

  auto* l_pcLeft = new wxBoxSizer(wxVERTICAL);
  auto* l_pcSetRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcSetRow->Add(new wxStaticText(this, wxID_ANY, wxT("Choose a color set name:")), 0, wxALL, 5);
  m_pcColorSets = new wxChoice(this, ID_COLORSETS, wxDefaultPosition, wxSize(200, 50));
  l_pcSetRow->Add(m_pcColorSets, 0, wxALL, 5);
  l_pcLeft->Add(l_pcSetRow, 0, wxEXPAND | wxALL, 5);
  l_pcLeft->Add(new wxStaticText(this, wxID_ANY, wxT("Set the overall tokens:")), 0, wxALL, 5);
  m_pcTokenGrid = NewGrid(this, ID_TOKENS, wxSize(300, 150), 0);
  m_pcTokenGrid->AppendCols(2);
  m_pcTokenGrid->SetColLabelValue(0, wxT("Colors"));
  m_pcTokenGrid->SetColSize(0, 195);
  m_pcTokenGrid->SetColLabelValue(1, wxT("Number"));
  m_pcTokenGrid->SetColSize(1, 100);
  KR_WDG_GridModel::WidenToHeadings(m_pcTokenGrid);
  m_pcTokenGrid->AppendRows(1);
  m_pcTokenGrid->SetCellValue(0, 0, wxT("all()"));
  m_pcTokenGrid->SetCellValue(0, 1, wxT("1"));
  l_pcLeft->Add(m_pcTokenGrid, 1, wxEXPAND | wxALL, 5);
  auto* l_pcButtons = new wxBoxSizer(wxHORIZONTAL);
  l_pcButtons->Add(new wxButton(this, ID_ADD, wxT("Add")), 1, wxALL, 5);
  l_pcButtons->Add(new wxButton(this, ID_DELETE, wxT("Delete")), 1, wxALL, 5);
  l_pcLeft->Add(l_pcButtons, 0, wxEXPAND | wxALL, 5);
  l_pcBand->Add(l_pcLeft, 1, wxEXPAND | wxALL, 5);

  auto* l_pcRight = new wxBoxSizer(wxVERTICAL);
  l_pcRight->Add(new wxStaticText(this, wxID_ANY,
                                  wxT("Set the percentage for each place: \n (click a grid label for rules)")),
                 0, wxALL, 5);
  m_pcPercentGrid = NewGrid(this, ID_PERCENTS, wxSize(250, 200), 100);
  m_pcPercentGrid->AppendCols(1);
  m_pcPercentGrid->SetColLabelValue(0, wxT("Percent %"));
  m_pcPercentGrid->SetColSize(0, 100);
  KR_WDG_GridModel::WidenToHeadings(m_pcPercentGrid);
  l_pcRight->Add(m_pcPercentGrid, 1, wxEXPAND | wxALL, 5);
  l_pcBand->Add(l_pcRight, 1, wxEXPAND | wxALL, 5);

  l_pcTop->Add(l_pcBand, 1, wxEXPAND | wxALL, 5);
  l_pcTop->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALL, 5);

  Bind(wxEVT_BUTTON, &KR_DLG_RandomMarking::OnDlgOk, this, wxID_OK);
  Bind(wxEVT_BUTTON, &KR_DLG_RandomMarking::OnDlgCancel, this, wxID_CANCEL);
  Bind(wxEVT_BUTTON, &KR_DLG_RandomMarking::OnAddColorSet, this, ID_ADD);
  Bind(wxEVT_BUTTON, &KR_DLG_RandomMarking::OnDeleteColorSet, this, ID_DELETE);
  Bind(wxEVT_CHOICE, &KR_DLG_RandomMarking::OnComBoxChange, this, ID_COLORSETS);
  // The handler is bound on the grid itself and not on the dialog, so label clicks in the token
  // grid do not show the percentage rules.
  m_pcPercentGrid->Bind(wxEVT_GRID_LABEL_LEFT_CLICK, &KR_DLG_RandomMarking::onNumberGridClick, this);

  SetSizer(l_pcTop);
  // The order matters: LoadData() needs the graph and the selected colour set that Initialize()
  // provides. If either fails, the dialog still exists but is not fitted to its contents.
  if (Initialize() && LoadData()) {
    l_pcTop->Fit(this);
    l_pcTop->SetSizeHints(this);
    Layout();
  }
}

// Defined here and not in the header because the unique_ptr member needs the complete type of
// KR_CPN_ValueAssign to delete it, and the header only declares that class.
KR_DLG_RandomMarking::~KR_DLG_RandomMarking() = default;

// Meant to run once per dialog, as the constructor does, because the set names are appended to the
// choice without clearing it first.
bool KR_DLG_RandomMarking::Initialize() {
  KR_MDI_Doc* l_pcDoc = KR_Core::Instance()->GetCurrentDoc();
  m_pcGraph = l_pcDoc ? l_pcDoc->GetGraph() : nullptr;
  if (!m_pcGraph) return false;
  m_pcLoader = std::make_unique<KR_CPN_ValueAssign>();
  m_pcLoader->SetGraph(m_pcGraph);
  if (!m_pcLoader->InitializeColorset(m_cColorSetClass, true)) return false;
  if (m_cColorSetClass.m_pvColorSets)
    for (const KR_CPN_ColorSet* l_pcSet : *m_cColorSetClass.m_pvColorSets) m_pcColorSets->Append(l_pcSet->m_sName);
  // The last set is preselected. LoadData() and GetInitialMarking() both read the set from this
  // control, so the selection decides which places are listed and which colours are drawn.
  if (m_pcColorSets->GetCount() > 0) m_pcColorSets->SetSelection(static_cast<int>(m_pcColorSets->GetCount()) - 1);
  return true;
}

// Besides testing the net class this sets m_sPlaceClass, so it has to succeed before the place
// class is looked up. Both LoadData() and SaveData() call it first for that reason.
bool KR_DLG_RandomMarking::IsServed() {
  if (m_pcGraph && KR_DS_NetclassTraits::OfGraph(m_pcGraph).IsColouredStochastic()) {
    m_sPlaceClass = KR_DS_DISCRETE_PLACE;
    return true;
  }
  KR_MESSAGEBOX(wxT("This net class can not be supported."), wxT("Random marking"), wxOK | wxICON_ERROR);
  return false;
}

bool KR_DLG_RandomMarking::LoadData() {
  // The old rows go before any check, so a failed load leaves an empty grid and not the places of
  // a previously chosen set.
  KR_WDG_GridModel::ResizeRows(m_pcPercentGrid, 0);
  if (!IsServed()) return false;
  KR_DS_Nodeclass* l_pcPlaces = m_pcGraph->GetNodeclass(m_sPlaceClass);
  // A net without this place class is no error: the grid simply stays empty.
  if (!l_pcPlaces) return true;
  const wxString l_sSet = m_pcColorSets->GetStringSelection();
  for (KR_DS_Node* l_pcPlace : *l_pcPlaces->GetElements()) {
    KR_DS_Attribute* l_pcSet = l_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME);
    // Only places whose colour set name equals the chosen one exactly get a row.
    if (!l_pcSet || l_pcSet->GetValueString() != l_sSet) continue;
    KR_DS_Attribute* l_pcName = l_pcPlace->GetAttribute(wxT("Name"));
    m_pcPercentGrid->AppendRows(1);
    const int l_nRow = m_pcPercentGrid->GetNumberRows() - 1;
    // The row label is more than a caption: RandomAssign() uses it as the key of the draw, and
    // SaveData() finds the place again by the same name.
    m_pcPercentGrid->SetRowLabelValue(l_nRow, l_pcName ? l_pcName->GetValueString() : wxString());
    m_pcPercentGrid->SetCellValue(l_nRow, 0, wxString());
  }
  return true;
}

// Passes the token grid as text rows to the syntax checker and keeps one total per colour from its
// result. It returns false if the checker cannot be set up, if it rejects the rows, if a colour
// comes back without an entry, or if the pool would be too large.
bool KR_DLG_RandomMarking::GetInitialMarking() {
  std::vector<std::vector<wxString>> l_vvRows;
  for (int l_nRow = 0; l_nRow < m_pcTokenGrid->GetNumberRows(); ++l_nRow) {
    std::vector<wxString> l_vRow;
    for (int l_nCol = 0; l_nCol < m_pcTokenGrid->GetNumberCols(); ++l_nCol)
      l_vRow.push_back(m_pcTokenGrid->GetCellValue(l_nRow, l_nCol));
    l_vvRows.push_back(l_vRow);
  }
  // Cleared before the steps that can fail, so that a rejected grid does not leave the totals of
  // an earlier run behind.
  m_mColorTotals.clear();
  // The colours are drawn and written in their set's order.
  KR_CPN_ColorSet* l_pcSet = m_cColorSetClass.LookupColorSet(m_pcColorSets->GetStringSelection());
  // If the name matches no colour set, an order built from no colours is used.
  m_cOrder = l_pcSet ? KR_CPN_ColorOrder(l_pcSet->m_vColors) : KR_CPN_ColorOrder();
  KR_CPN_SyntaxChecking l_cChecker;
  l_cChecker.SetGraph(m_pcGraph);
  if (!l_cChecker.Initialize()) return false;
  KR_CPN_ColorMarkings l_mResult;
  if (!l_cChecker.ComputeRandomMarking(m_pcColorSets->GetStringSelection(), l_vvRows, l_mResult)) return false;
  int64_t l_nPool = 0;
  for (const auto& l_rColour : l_mResult) {
    if (l_rColour.second.empty()) return false;
    const int64_t l_nTotal = l_rColour.second.front().m_intMultiplicity;
    m_mColorTotals[l_rColour.first] = l_nTotal;
    // Negative totals are left out of the sum, which matches RandomAssign(), where such a colour
    // puts no token into the pool.
    if (l_nTotal > 0) l_nPool += l_nTotal;
    // The limit exists because RandomAssign() stores one array element per token. Totals of
    // 6000000 and 4000000 just pass, since their sum equals the limit; one token more is refused.
    if (l_nPool > MAX_POOL) {
      m_mColorTotals.clear();
      KR_MESSAGEBOX(wxString::Format(wxT("There are too many tokens to draw from: at most %lld are possible."),
                                     static_cast<long long>(MAX_POOL)),
                    wxT("Random marking"), wxOK | wxICON_ERROR);
      return false;
    }
  }
  return true;
}

// Everything from the last percent sign on is cut off, then blanks are trimmed. "50 %" becomes
// "50" and reads as Value, a lone "%" becomes empty and reads as Keep, and "5.5" is Unreadable.
// "-5" and "101" are well-formed numbers and therefore come back as OutOfRange. The output is
// written only for Value.
KR_DLG_RandomMarking::Percent KR_DLG_RandomMarking::ReadPercent(const wxString& p_sText, long* p_pnValue) {
  wxString l_sText = p_sText;
  const int l_nSign = l_sText.Find('%', true);
  if (l_nSign != wxNOT_FOUND) l_sText = l_sText.Left(static_cast<size_t>(l_nSign));
  l_sText.Trim(true).Trim(false);
  if (l_sText.empty()) return Percent::Keep;
  size_t l_nDigit = (l_sText[0] == '+' || l_sText[0] == '-') ? 1 : 0;
  if (l_nDigit >= l_sText.length()) return Percent::Unreadable;
  for (size_t l_n = l_nDigit; l_n < l_sText.length(); ++l_n)
    if (l_sText[l_n] < '0' || l_sText[l_n] > '9') return Percent::Unreadable;
  long l_nValue = 0;
  // Too many digits for a number are out of range as well.
  if (!l_sText.ToLong(&l_nValue, 10) || l_nValue < 0 || l_nValue > 100) return Percent::OutOfRange;
  if (p_pnValue) *p_pnValue = l_nValue;
  return Percent::Value;
}

// Shuffles the pool in place and counts the colours of its first tokens. The pool keeps its
// contents and only changes their order, so the same pool can be passed again for the next place.
std::map<wxString, int64_t> KR_DLG_RandomMarking::Draw(std::vector<unsigned>& p_rvPool,
                                                       const std::vector<wxString>& p_rvColors, int64_t p_nCount) {
  const size_t l_nSize = p_rvPool.size();
  // The size test also protects the loop bound for small pools, and a pool of one token has
  // nothing to swap.
  if (l_nSize >= 2)
    for (size_t l_nK = 0; l_nK + 1 < l_nSize; ++l_nK) {
      // Each step swaps position k with one from k to the end, so the offset must stay below the
      // argument. With 5 tokens and k = 3 the argument is 2, and only offsets 0 and 1 stay inside
      // the pool. The last position needs no step of its own.
      const size_t l_nJ = KR_RandomLong(static_cast<unsigned long>(l_nSize - l_nK));
      std::swap(p_rvPool[l_nK], p_rvPool[l_nK + l_nJ]);
    }
  std::map<wxString, int64_t> l_mCounts;
  // A negative count draws nothing and a count above the pool size draws the whole pool, so the
  // loop below cannot read past the end.
  const size_t l_nTake = static_cast<size_t>(std::min<int64_t>(std::max<int64_t>(p_nCount, 0), l_nSize));
  // Pool entries are indexes into the colour list and must be smaller than its size. A colour that
  // was not drawn gets no entry in the result.
  for (size_t l_n = 0; l_n < l_nTake; ++l_n) ++l_mCounts[p_rvColors[p_rvPool[l_n]]];
  return l_mCounts;
}

// With the set order red, blue, green and the counts red 2, blue 1, green 2, the result is
// ("blue", 1) followed by ("red,green", 2). An empty marking gives no groups at all.
std::vector<std::pair<wxString, int64_t>> KR_DLG_RandomMarking::Groups(const std::map<wxString, int64_t>& p_rmMarking,
                                                                       const KR_CPN_ColorOrder& p_rcOrder) {
  // Using the count as map key both merges colours with equal counts and sorts the groups in
  // ascending order.
  std::map<int64_t, wxString> l_mByCount;
  for (const auto* l_pcColour : p_rcOrder.Ordered(p_rmMarking)) {
    wxString& l_rsColours = l_mByCount[l_pcColour->second];
    if (!l_rsColours.empty()) l_rsColours << wxT(",");
    l_rsColours << l_pcColour->first;
  }
  std::vector<std::pair<wxString, int64_t>> l_vGroups;
  for (const auto& l_rGroup : l_mByCount) l_vGroups.emplace_back(l_rGroup.second, l_rGroup.first);
  return l_vGroups;
}

void KR_DLG_RandomMarking::RandomAssign() {
  std::vector<wxString> l_vColors;
  std::vector<unsigned> l_vPool;
  // The pool holds colour indexes and not names, which keeps a large pool compact. Totals of red 3
  // and blue 1, in that order, give the colours {red, blue} and the pool {0, 0, 0, 1}.
  for (const auto* l_pcTotal : m_cOrder.Ordered(m_mColorTotals)) {
    const auto l_nIndex = static_cast<unsigned>(l_vColors.size());
    l_vColors.push_back(l_pcTotal->first);
    for (int64_t l_n = 0; l_n < l_pcTotal->second; ++l_n) l_vPool.push_back(l_nIndex);
  }
  const auto l_nPool = static_cast<int64_t>(l_vPool.size());
  std::map<wxString, int64_t> l_mTokens;
  for (int l_nRow = 0; l_nRow < m_pcPercentGrid->GetNumberRows(); ++l_nRow) {
    long l_nPercent = 0;
    // The three cases that continue leave no entry for the place, and SaveData() then passes over
    // it, so a wrong cell costs only its own place the draw and does not stop the others.
    switch (ReadPercent(m_pcPercentGrid->GetCellValue(l_nRow, 0), &l_nPercent)) {
      case Percent::Keep:
        continue;
      case Percent::Unreadable:
        KR_LOGWARNING_(KR_AT(wxT("There is a place not randomly assigned tokens because the percentage is not "
                                 "specified or wrongly specified.")));
        continue;
      case Percent::OutOfRange:
        KR_LOGWARNING_(KR_AT(wxT("The percentage must be between 0% and 100%.")));
        continue;
      case Percent::Value:
        // The division rounds down: 50 percent of 5 tokens is 250 / 100 = 2. A result of 0 is
        // still stored, and this is what lets "0" empty a place while a blank cell keeps its
        // marking. The multiplication comes first because dividing first would turn each
        // percentage below 100 into 0.
        l_mTokens[m_pcPercentGrid->GetRowLabelValue(l_nRow)] = l_nPercent * l_nPool / 100;
        break;
    }
  }
  // Results of an earlier run are dropped, so that only places filled in this time are written.
  m_mPlaceTokens.clear();
  // Every place draws from the whole pool: tokens are not used up.
  for (const auto& l_rPlace : l_mTokens) m_mPlaceTokens[l_rPlace.first] = Draw(l_vPool, l_vColors, l_rPlace.second);
}

// Works in two passes, first gathering the tables to write and then writing them. It returns true
// without a change when the net has no such place class or no place has a draw.
bool KR_DLG_RandomMarking::SaveData() {
  if (!IsServed()) return false;
  KR_DS_Nodeclass* l_pcPlaces = m_pcGraph->GetNodeclass(m_sPlaceClass);
  if (!l_pcPlaces) return true;
  // Integer division rounds down to the even column that starts the pair: 2 and 3 both give the
  // colour column 2 and the number column 3. A negative column is treated as 0.
  const unsigned l_nColorCol = static_cast<unsigned>(std::max(0, m_nMarkingColumn) / 2 * 2);
  const unsigned l_nNumberCol = l_nColorCol + 1;
  // The pointers refer to entries of m_mPlaceTokens, which must not be changed until the writes
  // are done.
  std::vector<std::pair<KR_DS_ColListAttribute*, const std::map<wxString, int64_t>*>> l_vWrites;
  for (KR_DS_Node* l_pcPlace : *l_pcPlaces->GetElements()) {
    KR_DS_Attribute* l_pcName = l_pcPlace->GetAttribute(wxT("Name"));
    auto l_it = m_mPlaceTokens.find(l_pcName ? l_pcName->GetValueString() : wxString());
    // No entry means that the place was not listed or its cell gave no value, and its marking
    // stays.
    if (l_it == m_mPlaceTokens.end()) continue;
    auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(l_pcPlace->GetAttribute(KR_DS_CPN_MARKINGLIST));
    // Every table is looked at before any is written, so a refusal leaves the net as it was.
    if (!l_pcTable || l_nNumberCol >= l_pcTable->GetColCount()) {
      RefuseColumn();
      return false;
    }
    l_vWrites.emplace_back(l_pcTable, &l_it->second);
  }
  for (const auto& l_rWrite : l_vWrites) {
    KR_DS_ColListAttribute* l_pcTable = l_rWrite.first;
    const std::vector<std::pair<wxString, int64_t>> l_vGroups = Groups(*l_rWrite.second, m_cOrder);
    // Only the two columns of this pair are blanked, in all rows, because a row is shared with the
    // other marking sets. Rows are not deleted for the same reason, and those beyond the new
    // groups keep blank cells in this pair.
    for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount(); ++l_nRow) {
      l_pcTable->SetCell(l_nRow, l_nColorCol, wxString());
      l_pcTable->SetCell(l_nRow, l_nNumberCol, wxString());
    }
    while (l_pcTable->GetRowCount() < l_vGroups.size()) l_pcTable->AppendEmptyRow();
    // Enough rows exist at this point, since the loop above appended the missing ones.
    for (unsigned l_nRow = 0; l_nRow < l_vGroups.size(); ++l_nRow) {
      l_pcTable->SetCell(l_nRow, l_nColorCol, l_vGroups[l_nRow].first);
      l_pcTable->SetCell(l_nRow, l_nNumberCol,
                         wxString::Format(wxT("%lld"), static_cast<long long>(l_vGroups[l_nRow].second)));
    }
  }
  // The document is marked as modified only when at least one table was rewritten.
  if (!l_vWrites.empty())
    if (KR_MDI_Doc* l_pcDoc = KR_Core::Instance()->GetCurrentDoc()) l_pcDoc->Modify(true);
  return true;
}

// Both open cell editors are committed before anything is read. A failure while reading the totals
// ends the run before the draw, so the tables are not touched.
bool KR_DLG_RandomMarking::Process() {
  KR_WDG_GridModel::CommitEditor(m_pcTokenGrid);
  KR_WDG_GridModel::CommitEditor(m_pcPercentGrid);
  if (!GetInitialMarking()) return false;
  RandomAssign();
  return SaveData();
}

void KR_DLG_RandomMarking::OnDlgOk(wxCommandEvent&) {
  if (!Validate() || !TransferDataFromWindow()) return;
  if (!IsModal()) {
    SetReturnCode(wxID_OK);
    Hide();
    return;
  }
  // On failure the dialog stays open with its entries, so the user can correct them and press OK
  // again.
  if (!Process()) return;
  EndModal(wxID_OK);
}

void KR_DLG_RandomMarking::OnDlgCancel(wxCommandEvent&) { KR_WDG_GridModel::CloseDialog(this, wxID_CANCEL); }

void KR_DLG_RandomMarking::OnAddColorSet(wxCommandEvent&) { m_pcTokenGrid->AppendRows(1); }

void KR_DLG_RandomMarking::OnDeleteColorSet(wxCommandEvent&) {
  if (m_pcTokenGrid->GetNumberRows() == 0 || !m_pcTokenGrid->IsSelection()) return;
  m_pcTokenGrid->BeginBatch();
  // Rows are deleted from the bottom up because a deletion shifts the rows below it. With rows 1
  // and 3 selected, removing 3 first leaves row 1 at its index.
  for (int l_nRow = m_pcTokenGrid->GetNumberRows() - 1; l_nRow >= 0; --l_nRow)
    if (m_pcTokenGrid->IsInSelection(l_nRow, 0)) m_pcTokenGrid->DeleteRows(l_nRow, 1);
  m_pcTokenGrid->EndBatch();
}

// Reloading rebuilds the rows with blank cells, so percentages typed for the previous set are
// lost. The token grid is left as it is.
void KR_DLG_RandomMarking::OnComBoxChange(wxCommandEvent&) { LoadData(); }

void KR_DLG_RandomMarking::onNumberGridClick(wxGridEvent& p_cEvent) {
  KR_WDG_GridModel::ShowTip(this, wxT("Rules: \n - integer: set a percent for a place; \n - 0         : set the "
                                      "marking of a place to 0; \n - empty : keep the current marking of a place. "));
  // Skipping the event lets wxGrid go on with its own handling of the label click.
  p_cEvent.Skip();
}
