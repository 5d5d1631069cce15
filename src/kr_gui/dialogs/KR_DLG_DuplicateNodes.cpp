/*
 * Builds a picker over the logical nodes of one net and turns the chosen rows into a list of
 * graphics for the caller. Class and threshold go to LoadData, which gets rows from
 * KR_DS_LogicalNodes and passes them to ShowRows; that stores them in m_vRows and has FillList
 * draw them. Each list item carries a raw pointer to a record owned by m_vRows, so items and
 * records must be replaced together. DoApply follows those pointers back to the graphics. The
 * merge variant overrides LoadData, which the radio, spin and Apply handlers reach through the
 * virtual call.
 */
#include "kr_gui/dialogs/KR_DLG_DuplicateNodes.h"

#include <wx/listctrl.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include "kr_core/kr_utilities.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {
// The ids link the controls to the event table. The spin control's Enter and value events share
// ID_THRESHOLD, since the table tells them apart by event type.
enum { ID_LIST = 0, ID_CLASS_BOX = 1, ID_THRESHOLD = 2 };
}

wxBEGIN_EVENT_TABLE(KR_DLG_DuplicateNodes, wxDialog)
  EVT_BUTTON(wxID_OK, KR_DLG_DuplicateNodes::OnDlgOk)
  EVT_BUTTON(wxID_CLOSE, KR_DLG_DuplicateNodes::OnDlgClose)
  EVT_BUTTON(wxID_APPLY, KR_DLG_DuplicateNodes::OnDlgApply)
  EVT_RADIOBOX(ID_CLASS_BOX, KR_DLG_DuplicateNodes::OnRadio)
  EVT_TEXT_ENTER(ID_THRESHOLD, KR_DLG_DuplicateNodes::OnText)
  EVT_SPINCTRL(ID_THRESHOLD, KR_DLG_DuplicateNodes::OnSpin)
  EVT_LIST_COL_CLICK(ID_LIST, KR_DLG_DuplicateNodes::OnColClick)
wxEND_EVENT_TABLE()

KR_DLG_DuplicateNodes::KR_DLG_DuplicateNodes(KR_DS_Graph* p_pcGraph, unsigned p_nNet,
                                             std::list<KR_Graphic*>* p_plResult,
                                             wxWindow* p_pcParent, const wxString& p_sTitle)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxSTAY_ON_TOP | wxRESIZE_BORDER),
      m_pcGraph(p_pcGraph),
      m_nNet(p_nNet),
      m_plResult(p_plResult) {
  KR_DS_LogicalNodes l_cNodes(m_pcGraph, m_nNet);
  const std::vector<wxString> l_vClasses = l_cNodes.GetClasses();
  auto* l_pcTop = new wxBoxSizer(wxVERTICAL);
  // Without classes no control is created and the member pointers stay null, which is why the
  // other methods test them before use.
  if (l_vClasses.empty()) {
    l_pcTop->Add(new wxStaticText(this, wxID_ANY, wxT("No nodes with logic attribute!")), 0,
                 wxALL, 5);
  } else {
    auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
    auto* l_pcLeft = new wxBoxSizer(wxVERTICAL);
    auto* l_pcThresholdRow = new wxBoxSizer(wxHORIZONTAL);
    m_pcThresholdLabel = new wxStaticText(this, wxID_ANY, wxT("min # of arcs "));
    // The edge count is capped to fit the control's int range. The start value is 2 or the edge
    // count if lower: 40 edges give a range of 0 to 40 starting at 2, a single edge gives 0 to 1
    // starting at 1.
    const int l_nEdges = static_cast<int>(std::min<size_t>(l_cNodes.CountEdges(), INT32_MAX));
    m_pcThreshold = new wxSpinCtrl(this, ID_THRESHOLD, wxEmptyString, wxDefaultPosition,
                                   wxDefaultSize, wxSP_ARROW_KEYS | wxTE_PROCESS_ENTER, 0,
                                   l_nEdges, std::min(2, l_nEdges));
    l_pcThresholdRow->Add(m_pcThresholdLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    l_pcThresholdRow->Add(m_pcThreshold, 0, wxALL, 5);
    wxArrayString l_asClasses;
    for (const wxString& l_sClass : l_vClasses) l_asClasses.Add(l_sClass);
    m_pcClassBox = new wxRadioBox(this, ID_CLASS_BOX, wxT("Elements"), wxDefaultPosition,
                                  wxDefaultSize, l_asClasses, 1, wxRA_SPECIFY_COLS);
    l_pcLeft->Add(l_pcThresholdRow, 0);
    l_pcLeft->Add(m_pcClassBox, 0, wxALL | wxEXPAND, 5);
    m_pcList = new wxListCtrl(this, ID_LIST, wxDefaultPosition, wxSize(200, 200),
                              wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    l_pcRow->Add(l_pcLeft, 0, wxALL, 5);
    l_pcRow->Add(m_pcList, 1, wxALL | wxEXPAND, 5);
    l_pcTop->Add(l_pcRow, 1, wxEXPAND);
  }
  l_pcTop->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 5);
  // A virtual call in a constructor cannot reach a derived override, and the qualified name makes
  // that plain. KR_DLG_MergeNodes therefore loads its own rows again in its constructor.
  if (m_pcClassBox) KR_DLG_DuplicateNodes::LoadData(SelectedClass(), Threshold());
  SetSizerAndFit(l_pcTop);
  Centre(wxBOTH);
}

// The list control is a child window that the base destructor destroys later, so it can still be
// emptied here.
KR_DLG_DuplicateNodes::~KR_DLG_DuplicateNodes() { Clear(); }

wxString KR_DLG_DuplicateNodes::SelectedClass() const {
  return m_pcClassBox ? m_pcClassBox->GetStringSelection() : wxString();
}

int KR_DLG_DuplicateNodes::Threshold() const {
  return m_pcThreshold ? m_pcThreshold->GetValue() : 0;
}

void KR_DLG_DuplicateNodes::LoadData(const wxString& p_sClass, int p_nMinimum) {
  KR_LogicalNodeRows l_vRows = KR_DS_LogicalNodes(m_pcGraph, m_nNet).DuplicateRows(p_sClass, p_nMinimum);
  // The rows are logged before the move below, which hands them over to ShowRows.
  KR_LOGDEBUG_(KR_DS_LogicalNodes::DescribeRows(p_sClass, l_vRows));
  ShowRows(p_sClass, wxT("# of arcs"), std::move(l_vRows));
}

void KR_DLG_DuplicateNodes::ShowRows(const wxString& p_sClass, const wxString& p_sCountHeading,
                                     KR_LogicalNodeRows p_vRows) {
  // Clear takes away the columns as well as the items, so both headings are inserted afresh on
  // each load and never pile up.
  Clear();
  if (!m_pcList) return;
  m_pcList->InsertColumn(0, p_sClass);
  m_pcList->InsertColumn(1, p_sCountHeading);
  // The records must be in m_vRows before FillList runs, because it reads them there and stores
  // their addresses in the items.
  m_vRows = std::move(p_vRows);
  FillList();
  m_pcList->SetColumnWidth(0, wxLIST_AUTOSIZE_USEHEADER);
  m_pcList->SetColumnWidth(1, wxLIST_AUTOSIZE_USEHEADER);
}

// Rebuilds the items from m_vRows in its present order and keeps the columns, so it serves both a
// new load and a re-sort. The user's row selection is lost with the old items.
void KR_DLG_DuplicateNodes::FillList() {
  m_pcList->DeleteAllItems();
  for (size_t l_nRow = 0; l_nRow < m_vRows.size(); ++l_nRow) {
    const KR_LogicalNodeRow* l_pcRow = m_vRows[l_nRow].get();
    const long l_nItem = m_pcList->InsertItem(static_cast<long>(l_nRow), l_pcRow->m_sName);
    m_pcList->SetItemBackgroundColour(l_nItem, *wxWHITE);
    m_pcList->SetItemPtrData(l_nItem, reinterpret_cast<wxUIntPtr>(l_pcRow));
    m_pcList->SetItem(l_nItem, 1, wxString::Format(wxT("%lld"),
                                                   static_cast<long long>(l_pcRow->m_nCount)));
  }
}

void KR_DLG_DuplicateNodes::Clear() {
  // The items go before the records, so that no item is left pointing at a freed one.
  if (m_pcList) m_pcList->ClearAll();
  m_vRows.clear();
}

// Sorting changes m_vRows only; the list follows because FillList draws it again. The records
// themselves stay where they are, as the vector holds pointers to them.
void KR_DLG_DuplicateNodes::SortByColumn(int p_nColumn) {
  if (!m_pcList) return;
  KR_DS_LogicalNodes::SortRows(&m_vRows, p_nColumn);
  FillList();
}

// Without a result list nothing happens, and the document is not marked either. Otherwise the old
// content is replaced, so repeated calls do not add up. With five rows, selecting two yields two
// graphics and selecting none yields five.
void KR_DLG_DuplicateNodes::DoApply() {
  if (!m_plResult) return;
  m_plResult->clear();
  if (m_pcList) {
    const bool l_bPicked = m_pcList->GetSelectedItemCount() > 0;
    for (long l_nItem = 0; l_nItem < m_pcList->GetItemCount(); ++l_nItem)
      if (!l_bPicked || m_pcList->GetItemState(l_nItem, wxLIST_STATE_SELECTED))
        m_plResult->push_back(
            reinterpret_cast<KR_LogicalNodeRow*>(m_pcList->GetItemData(l_nItem))->m_pcGraphic);
  }
  if (KR_MDI_Doc* l_pcDoc = KR_MDI_Doc::FindDocument(m_pcGraph)) l_pcDoc->Modify(true);
}

void KR_DLG_DuplicateNodes::OnDlgOk(wxCommandEvent&) {
  if (!Validate() || !TransferDataFromWindow()) return;
  DoApply();
  // Only now may the rows go, as DoApply reads them through the items. The result list holds
  // graphic pointers, not records, and so does not depend on them.
  Clear();
  // EndModal is valid only for a dialog run by ShowModal; a modeless one stores its return code
  // and hides.
  if (IsModal())
    EndModal(wxID_OK);
  else {
    SetReturnCode(wxID_OK);
    Show(false);
  }
}

// Leaves the result list untouched, including whatever an earlier Apply put there.
void KR_DLG_DuplicateNodes::OnDlgClose(wxCommandEvent&) {
  if (!Validate() || !TransferDataFromWindow()) return;
  Clear();
  if (IsModal())
    EndModal(wxID_CANCEL);
  else {
    SetReturnCode(wxID_CANCEL);
    Show(false);
  }
}

void KR_DLG_DuplicateNodes::OnDlgApply(wxCommandEvent&) {
  if (!Validate() || !TransferDataFromWindow()) return;
  DoApply();
  // Queries the graph again, so the rows come back in the query's order and without a selection.
  LoadData(SelectedClass(), Threshold());
}

void KR_DLG_DuplicateNodes::OnRadio(wxCommandEvent&) { LoadData(SelectedClass(), Threshold()); }

void KR_DLG_DuplicateNodes::OnSpin(wxSpinEvent&) { LoadData(SelectedClass(), Threshold()); }

void KR_DLG_DuplicateNodes::OnText(wxCommandEvent&) {
  // Moving the focus away and back makes the control take over a typed number.
  if (m_pcClassBox) m_pcClassBox->SetFocus();
  if (m_pcThreshold) m_pcThreshold->SetFocus();
}

void KR_DLG_DuplicateNodes::OnColClick(wxListEvent& p_cEvent) { SortByColumn(p_cEvent.GetColumn()); }

KR_DLG_MergeNodes::KR_DLG_MergeNodes(KR_DS_Graph* p_pcGraph, unsigned p_nNet,
                                     std::list<KR_Graphic*>* p_plResult, wxWindow* p_pcParent,
                                     const wxString& p_sTitle)
    : KR_DLG_DuplicateNodes(p_pcGraph, p_nNet, p_plResult, p_pcParent, p_sTitle) {
  // The class box, threshold label and list are created together, so this one test covers them
  // all.
  if (!m_pcClassBox) return;
  m_pcThresholdLabel->SetLabel(wxT("min # of graphics "));
  // Replaces the arc counts loaded by the base constructor with graphic counts.
  LoadData(SelectedClass(), Threshold());
}

void KR_DLG_MergeNodes::LoadData(const wxString& p_sClass, int p_nMinimum) {
  ShowRows(p_sClass, wxT("# of graphics"),
           KR_DS_LogicalNodes(m_pcGraph, m_nNet).MergeRows(p_sClass, p_nMinimum));
}
