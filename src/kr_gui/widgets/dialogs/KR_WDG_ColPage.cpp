/*
 * Drives a coloured property page from building to OK. AddToDialog calls the derived page's hooks
 * in a fixed order and pushes the page onto the dialog's event handlers, so that button clicks
 * reach OnButton, which looks up the action by window id. Edits stay in the grid until SaveData
 * writes them to the attributes. The check, by contrast, is written against the stored table, so
 * CheckTyped goes through CheckAsTyped to judge text not yet stored.
 */
#include "kr_gui/widgets/dialogs/KR_WDG_ColPage.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ValueAssign.h"
#include "kr_gui/dialogs/KR_DLG_ShapeProperties.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ExpressionAssistent.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"
#include "kr_toolkit/KR_WDG_NotebookPage.h"

KR_WDG_ColPage::KR_WDG_ColPage(const wxString& p_sName, unsigned p_nOrdering)
    : KR_WDG_DialogBase(p_sName, p_nOrdering) {}

KR_WDG_ColPage::~KR_WDG_ColPage() = default;

bool KR_WDG_ColPage::AddToDialog(const KR_AttributeList* p_ptlAttributes, KR_DLG_ShapeProperties* p_pcDlg, bool) {
  // Reset first: when BeginGroup gives no page, the null grid keeps OnDlgOk from saving and
  // OnButton from acting.
  m_pcGrid = nullptr;
  if (p_ptlAttributes && !p_ptlAttributes->empty()) BeforeGroup(*p_ptlAttributes);
  KR_WDG_NotebookPage* l_pcPage = BeginGroup(p_ptlAttributes, p_pcDlg, false);
  if (!l_pcPage) return false;
  m_pcDlg = p_pcDlg;
  wxBoxSizer* l_pcFirst = FirstRow(l_pcPage);
  AddShowFlag(l_pcPage, l_pcFirst, m_tlAttributes.front());
  l_pcPage->AddControl(l_pcFirst, 0, wxEXPAND, 0);
  // The grid has to exist before LoadData fills it, and GetWindowId and Columns() both depend on
  // the derived page's choices.
  m_pcGrid = KR_WDG_GridModel::AddGrid(l_pcPage, GetWindowId(GridOffset()), Columns());
  m_pcGrid->SetWindowStyleFlag(m_pcGrid->GetWindowStyleFlag() | wxSUNKEN_BORDER);
  LoadData();
  // A page built again after Apply keeps one binding per button.
  m_mActions.clear();
  AddButtonRows(l_pcPage);
  // Button events climb from the page to the dialog, where this object now gets them ahead of the
  // dialog itself. A pushed handler must be taken off again before it is destroyed.
  p_pcDlg->PushEventHandler(this);
  return true;
}

wxButton* KR_WDG_ColPage::AddButton(KR_WDG_NotebookPage* p_pcPage, wxBoxSizer* p_pcRow, int p_nId,
                                    const wxString& p_sLabel, std::function<void()> p_fAction) {
  auto* l_pcButton = new wxButton(p_pcPage, p_nId, p_sLabel);
  p_pcRow->Add(l_pcButton, 1, wxLEFT | wxRIGHT | wxTOP, 5);
  if (m_mActions.find(p_nId) == m_mActions.end()) Bind(wxEVT_BUTTON, &KR_WDG_ColPage::OnButton, this, p_nId);
  // The id is the only key, so a later action under the same id replaces the earlier one.
  m_mActions[p_nId] = std::move(p_fAction);
  return l_pcButton;
}

void KR_WDG_ColPage::OnButton(wxCommandEvent& p_cEvent) {
  auto l_it = m_mActions.find(p_cEvent.GetId());
  if (l_it == m_mActions.end() || !m_pcGrid) {
    // Skipping passes the click on to the other handlers, such as other pages pushed onto the same
    // dialog.
    p_cEvent.Skip();
    return;
  }
  l_it->second();
}

// The type is tested before the cast, so an attribute of another kind ends in the check's error
// and a null result.
KR_DS_ColListAttribute* KR_WDG_ColPage::FirstTable() {
  KR_CHECK_BOOL(!m_tlAttributes.empty(), return nullptr);
  KR_DS_Attribute* l_pcAttr = m_tlAttributes.front();
  KR_CHECK_BOOL(KR_ATTRIBUTE_TYPE::KR_ATTRIBUTE_COLLIST == l_pcAttr->GetAttributeType(), return nullptr);
  return dynamic_cast<KR_DS_ColListAttribute*>(l_pcAttr);
}

KR_Data* KR_WDG_ColPage::Owner() const {
  return m_tlAttributes.empty() ? nullptr : m_tlAttributes.front()->GetParent();
}

bool KR_WDG_ColPage::SaveData() {
  // Text in an open cell editor is not in the grid yet; without this the last edit would be lost.
  KR_WDG_GridModel::CommitEditor(m_pcGrid);
  KR_CHECK_BOOL(!m_tlAttributes.empty(), return false);
  if (m_bMultiple) {
    KR_WDG_GridModel::WriteCells(m_pcGrid, m_tlAttributes, true);
    return true;
  }
  KR_WDG_GridModel::WriteCells(m_pcGrid, KR_AttributeList{m_tlAttributes.front()}, false);
  return true;
}

int KR_WDG_ColPage::CheckTyped(bool p_bOnlyChanged) {
  if (!m_pcGrid || m_tlAttributes.empty()) return CHECK_UNCHECKED;
  // The check covers the same attributes that SaveData would write: all of them with several
  // elements selected, else the first alone.
  const KR_AttributeList l_tlChecked =
      m_bMultiple ? m_tlAttributes : KR_AttributeList{m_tlAttributes.front()};
  return KR_WDG_GridModel::CheckAsTyped(m_pcGrid, l_tlChecked, m_bMultiple, [this]() { return CheckStored(); },
                                        p_bOnlyChanged, CHECK_UNCHECKED);
}

bool KR_WDG_ColPage::CheckBeforeOk() {
  // Only CHECK_FAILED refuses. An untouched grid yields CHECK_UNCHECKED, so the comparison is
  // false and OK goes ahead.
  return !KR_WDG_GridModel::RefuseFailedCheck([this]() { return CheckTyped(true) == CHECK_FAILED; },
                                              CheckCaption());
}

bool KR_WDG_ColPage::OnDlgOk() {
  if (m_pcGrid) SaveData();
  return KR_WDG_DialogBase::OnDlgOk();
}

// Needs a built grid and at least one attribute; OnButton makes sure of the grid before it runs an
// action.
void KR_WDG_ColPage::OpenAssistant(const wxString& p_sColorSet, const wxString& p_sPlaceType) {
  KR_WDG_GridModel::CommitEditor(m_pcGrid);
  if (m_pcGrid->GetNumberRows() == 0) return;
  m_pcLoader = std::make_unique<KR_CPN_ValueAssign>();
  // The graph comes first, because the loader takes the colour sets for the registry from that
  // net.
  m_pcLoader->SetGraph(KR_WDG_GridModel::OwnerGraph(m_tlAttributes.front()));
  m_pcLoader->InitializeColorset(m_cRegistry, true);
  auto* l_pcAssistent = new KR_DLG_ExpressionAssistent(KR_CPN_ASSIST_EXPRESSION, p_sColorSet, p_sPlaceType,
                                                       &m_cRegistry, m_pcGrid->GetCellValue(0, 1), m_pcDlg);
  // The text goes only into the grid and reaches the attribute on saving. It is read before
  // Destroy(), while the dialog still exists.
  if (l_pcAssistent->ShowModal() == wxID_OK) m_pcGrid->SetCellValue(0, 1, l_pcAssistent->GetReturnText());
  l_pcAssistent->Destroy();
}

void KR_WDG_ColPage::ShowCheckTip(const wxString& p_sText) {
  m_sLastTip = p_sText;
  KR_WDG_GridModel::ShowTip(m_pcDlg, p_sText);
}

void KR_WDG_ColPage::SelectValueCell() {
  if (m_pcGrid->GetNumberRows() == 0) return;
  // The grid reports row -1 when it has no cursor, which becomes row 0. The test above makes sure
  // that row 0 exists.
  const int l_nRow = m_pcGrid->GetGridCursorRow() >= 0 ? m_pcGrid->GetGridCursorRow() : 0;
  m_pcGrid->SetGridCursor(l_nRow, 1);
  m_pcGrid->SelectBlock(l_nRow, 1, l_nRow, 1);
  m_pcGrid->SetFocus();
}
