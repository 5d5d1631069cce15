#include "kr_gui/dialogs/KR_DLG_ShapeProperties.h"

#include <wx/radiobox.h>
#include <wx/sizer.h>

#include <vector>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/KR_ElementClass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_gr/KR_GR_EditSnapshot.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_toolkit/KR_WDG_Notebook.h"
#include "kr_toolkit/KR_WDG_NotebookPage.h"
#include "kr_gui/widgets/KR_WDG_Treebook.h"
#include "kr_toolkit/KR_WDG_WindowFit.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogBase.h"

wxBEGIN_EVENT_TABLE(KR_DLG_ShapeProperties, wxDialog)
  EVT_BUTTON(wxID_APPLY, KR_DLG_ShapeProperties::OnDlgApply)
  EVT_BUTTON(wxID_OK, KR_DLG_ShapeProperties::OnDlgOk)
  EVT_BUTTON(wxID_CANCEL, KR_DLG_ShapeProperties::OnDlgCancel)
  EVT_RADIOBOX(KR_DLG_ShapeProperties::kModeBoxId, KR_DLG_ShapeProperties::OnRadio)
wxEND_EVENT_TABLE()

KR_DLG_ShapeProperties::KR_DLG_ShapeProperties(wxWindow* p_pcParent, const wxString& p_sTitle,
                                               bool p_bTreebook, long p_nStyle)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxDefaultPosition, wxDefaultSize,
               p_nStyle | wxSTAY_ON_TOP | wxMAXIMIZE_BOX | wxRESIZE_BORDER),
      m_bTreebook(p_bTreebook) {
  Init();
}

KR_DLG_ShapeProperties::~KR_DLG_ShapeProperties() {
  DetachWidgets();
  CleanUpWidgets();
  // A dialog never shown, or closed another way, leaves no graphic for the next one.
  KR_Core::Instance()->GetDialogGraphics()->clear();
}

void KR_DLG_ShapeProperties::Init() {
  m_pcSizer = new wxBoxSizer(wxVERTICAL);
  if (m_bTreebook) {
    const wxString l_asModes[] = {wxT("Standard        "), wxT("Overview")};
    m_pcModeBox = new wxRadioBox(this, kModeBoxId, wxT("Select Dialog Mode"), wxDefaultPosition,
                                 wxDefaultSize, 2, l_asModes, 2, wxRA_SPECIFY_COLS);
    m_pcModeBox->SetSelection(0);
    m_pcSizer->Add(m_pcModeBox, 0, wxALL, 5);
    m_pcNotebook = new KR_WDG_Treebook(this, wxT("Properties"), wxDefaultPosition, wxSize(600, 500));
    m_pcNotebook->SetMinSize(wxSize(600, 500));
  } else {
    m_pcNotebook = new KR_WDG_Notebook(this, wxT("Properties"), wxDefaultPosition, wxSize(400, 500));
    m_pcNotebook->SetMinSize(wxSize(400, 500));
  }
  m_pcSizer->Add(m_pcNotebook, 1, wxALL | wxEXPAND, 5);
  m_pcSizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL | wxAPPLY), 0, wxEXPAND);
  SetSizerAndFit(m_pcSizer);
  Layout();
  Centre(wxBOTH);
}

int KR_DLG_ShapeProperties::ShowModal() {
  m_pcOpening = Snapshot();
  m_bChangedElsewhere = false;
  m_bDiffers = false;
  const int l_nResult = wxDialog::ShowModal();
  // The widgets list attributes they do not own; none may outlive the modal run, since the
  // toolkit destroys the dialog later, when the net may be gone.
  DetachWidgets();
  CleanUpWidgets();
  // However the dialog ended but by OK (the close box, Escape), it leaves the net as it was.
  if (l_nResult != wxID_OK) Revert();
  m_pcSnapshot.reset();
  // An OK that changed nothing leaves the arcs where they were, not laid out anew.
  if (l_nResult == wxID_OK && !m_bChangedElsewhere && m_pcOpening) m_pcOpening->KeepLinesIfUnchanged();
  // A change stored elsewhere (Apply, a join) marks the net already: no comparison is needed.
  m_bDiffers = !m_bChangedElsewhere && m_pcOpening && m_pcOpening->Differs();
  m_pcOpening.reset();
  KR_Core::Instance()->GetDialogGraphics()->clear();
  return l_nResult;
}

bool KR_DLG_ShapeProperties::AddDialogGraphic(KR_Graphic* p_pcGraphic) {
  if (!p_pcGraphic) return false;
  const KR_GRAPHIC_TYPE l_eType = p_pcGraphic->GetGraphicType();
  // A node set is its own graphic: it has attribute pages but no shape to edit, and it must
  // be listed so that the pages are built again after Apply.
  if (l_eType == KR_GRAPHIC_NODEVECTOR) return KR_Core::Instance()->AddDialogGraphic(p_pcGraphic);
  if (l_eType != KR_GRAPHIC_NODE && l_eType != KR_GRAPHIC_METADATA && l_eType != KR_GRAPHIC_EDGE)
    return false;
  KR_Data* l_pcElement = p_pcGraphic->GetParent();
  KR_ElementClass* l_pcClass = l_pcElement ? l_pcElement->GetClassObject() : nullptr;
  KR_DS_Graph* l_pcGraph = l_pcClass ? l_pcClass->GetParentGraph() : nullptr;
  if (l_pcGraph) {
    const wxString l_sNetclass = l_pcGraph->GetNetclass() ? l_pcGraph->GetNetclass()->GetName()
                                                         : wxString();
    m_mGraphics[l_sNetclass + wxT("|") + l_pcClass->GetName()].push_back(p_pcGraphic);
  }
  return KR_Core::Instance()->AddDialogGraphic(p_pcGraphic);
}

bool KR_DLG_ShapeProperties::ShowDialogAttributes(KR_DialogAttributeMap* p_pmAttributes) {
  if (!p_pmAttributes) return false;
  bool l_bShown = false;
  KR_Core* l_pcCore = KR_Core::Instance();
  for (auto& l_rGroup : *p_pmAttributes) {
    KR_WDG_DialogBase* l_pcWidget = l_pcCore->GetDialogWidget(l_rGroup.first);
    if (!l_pcWidget) continue;
    m_tlWidgets.push_back(l_pcWidget);
    if (l_pcWidget->AddToDialog(&l_rGroup.second, this, m_bOverview)) l_bShown = true;
  }
  for (auto& l_rGroup : m_mGraphics) {
    KR_WDG_DialogBase* l_pcWidget = l_pcCore->GetDialogWidget(l_rGroup.first);
    if (!l_pcWidget) continue;
    m_tlWidgets.push_back(l_pcWidget);
    if (l_pcWidget->AddToDialog(&l_rGroup.second, this)) l_bShown = true;
  }
  // The book lays out the new pages only when its size changes.
  const wxSize l_cSize = GetSize();
  SetSize(l_cSize + wxSize(1, 1));
  SetSize(l_cSize);
  // The pages added decide the size: the dialog grows to show the largest whole.
  KR_WDG_WindowFit::FitToPages(this, m_pcNotebook);
  return l_bShown;
}


KR_WDG_NotebookPage* KR_DLG_ShapeProperties::AddPage(const wxString& p_sName,
                                                     unsigned int p_nOrdering) {
  if (auto* l_pcTree = dynamic_cast<KR_WDG_Treebook*>(m_pcNotebook))
    return l_pcTree->AddOrGetPage(p_sName, p_nOrdering);
  if (auto* l_pcBook = dynamic_cast<KR_WDG_Notebook*>(m_pcNotebook))
    return l_pcBook->AddOrGetPage(p_sName, p_nOrdering);
  return nullptr;
}

bool KR_DLG_ShapeProperties::DoDlgApply() { return WriteWidgets(false); }

bool KR_DLG_ShapeProperties::WriteWidgets(bool p_bHoldJoins) {
  std::vector<KR_WDG_DialogBase*> l_vFirst, l_vMiddle, l_vLast;
  for (KR_WDG_DialogBase* l_pcWidget : m_tlWidgets) {
    const int l_nState = l_pcWidget->GetEvalState();
    (l_nState == -1 ? l_vFirst : l_nState == 0 ? l_vMiddle : l_vLast).push_back(l_pcWidget);
  }
  bool l_bOk = true;
  for (const auto* l_pvList : {&l_vFirst, &l_vMiddle, &l_vLast})
    for (KR_WDG_DialogBase* l_pcWidget : *l_pvList) l_bOk = l_pcWidget->OnDlgOk() && l_bOk;
  // Joins and splits delete and make elements, which no Cancel brings back.
  const bool l_bJoin = l_bOk || !p_bHoldJoins;
  for (const auto* l_pvList : {&l_vFirst, &l_vMiddle, &l_vLast})
    for (KR_WDG_DialogBase* l_pcWidget : *l_pvList) {
      if (l_bJoin && l_pcWidget->HasJoinsToWrite()) {
        // Joins delete elements that the opening snapshot holds: the net has changed anyway.
        m_bChangedElsewhere = true;
        m_pcOpening.reset();
      }
      if (l_bJoin)
        l_bOk = l_pcWidget->WriteJoins() && l_bOk;
      else
        l_pcWidget->HoldJoins();
    }
  return l_bOk;
}

void KR_DLG_ShapeProperties::TakeSnapshot() { m_pcSnapshot = Snapshot(); }

std::unique_ptr<KR_GR_EditSnapshot> KR_DLG_ShapeProperties::Snapshot() const {
  std::vector<KR_Data*> l_vElements;
  auto l_fAdd = [&](KR_Data* p_pcData) {
    // An attribute's element, or the attribute itself when it belongs to none.
    while (auto* l_pcAttr = dynamic_cast<KR_DS_Attribute*>(p_pcData)) {
      if (!l_pcAttr->GetParent()) break;
      p_pcData = l_pcAttr->GetParent();
    }
    if (p_pcData) l_vElements.push_back(p_pcData);
  };
  for (KR_WDG_DialogBase* l_pcWidget : m_tlWidgets)
    for (KR_DS_Attribute* l_pcAttr : l_pcWidget->GetAttributes()) l_fAdd(l_pcAttr);
  for (const auto& l_rGroup : m_mGraphics)
    for (KR_Graphic* l_pcGraphic : l_rGroup.second) l_fAdd(l_pcGraphic->GetParent());
  for (KR_Graphic* l_pcGraphic : *KR_Core::Instance()->GetDialogGraphics()) l_fAdd(l_pcGraphic->GetParent());
  return std::make_unique<KR_GR_EditSnapshot>(l_vElements);
}

void KR_DLG_ShapeProperties::Revert() {
  if (!m_pcSnapshot) return;
  m_pcSnapshot->Restore();
  m_pcSnapshot.reset();
}

void KR_DLG_ShapeProperties::KeepStored() {
  m_pcSnapshot.reset();
  m_bApplied = true;
  m_bChangedElsewhere = true;
}

bool KR_DLG_ShapeProperties::HasChanged() const { return m_bChangedElsewhere || m_bDiffers; }

void KR_DLG_ShapeProperties::RebuildDialog() {
  CleanUpWidgets();
  const int l_nSelected = m_pcNotebook ? m_pcNotebook->GetSelection() : wxNOT_FOUND;
  if (m_pcNotebook) m_pcNotebook->DeleteAllPages();
  KR_DialogAttributeMap l_mAttributes;
  for (KR_Graphic* l_pcGraphic : *KR_Core::Instance()->GetDialogGraphics())
    l_pcGraphic->CollectDialogAttributes(&l_mAttributes);
  ShowDialogAttributes(&l_mAttributes);
  if (m_pcNotebook && l_nSelected != wxNOT_FOUND && size_t(l_nSelected) < m_pcNotebook->GetPageCount())
    m_pcNotebook->SetSelection(size_t(l_nSelected));
}

void KR_DLG_ShapeProperties::CleanUpWidgets() {
  while (!m_tlWidgets.empty()) {
    KR_WDG_DialogBase* l_pcWidget = m_tlWidgets.front();
    m_tlWidgets.pop_front();
    l_pcWidget->CleanUpAttributes();
    delete l_pcWidget;
  }
}

void KR_DLG_ShapeProperties::DetachWidgets() {
  while (GetEventHandler() != this) PopEventHandler(false);
}

void KR_DLG_ShapeProperties::ShowRefusals() {
  wxString l_sLines;
  for (KR_WDG_DialogBase* l_pcWidget : m_tlWidgets)
    for (const wxString& l_sLine : l_pcWidget->GetRefusals()) l_sLines << wxT("\n") << l_sLine;
  if (l_sLines.IsEmpty()) return;
  KR_MESSAGEBOX(wxT("These values were not taken; the dialog shows the values kept:") + l_sLines,
                wxT("Edit Properties"), wxOK | wxICON_ERROR, this);
}

void KR_DLG_ShapeProperties::OnDlgApply(wxCommandEvent&) {
  DetachWidgets();
  m_bApplied = true;
  const bool l_bTaken = DoDlgApply();
  // What Apply wrote stays, whatever follows: a Cancel returns to it.
  m_pcSnapshot.reset();
  if (!l_bTaken) ShowRefusals();
  // Whatever the result, the pages show the values as they now stand.
  RebuildDialog();
}

void KR_DLG_ShapeProperties::OnDlgOk(wxCommandEvent& p_cEvent) {
  // A text that does not pass its page's check keeps the dialog open as it is: nothing is
  // stored, and the user can mend what was typed.
  for (KR_WDG_DialogBase* l_pcWidget : m_tlWidgets)
    if (!l_pcWidget->CheckBeforeOk()) return;
  DetachWidgets();
  // Kept from the first of a row of refused OKs: a Cancel returns to what the dialog started
  // from, not to what a refused OK wrote.
  if (!m_pcSnapshot) TakeSnapshot();
  if (!WriteWidgets(true)) {
    ShowRefusals();
    // The dialog stays open. The widgets that wrote have let go of their controls, and the
    // handlers are off the dialog; fresh pages from the stored values make every control and
    // button work again and show which value was refused.
    RebuildDialog();
    return;
  }
  m_pcSnapshot.reset();
  CleanUpWidgets();
  KR_Core::Instance()->GetDialogGraphics()->clear();
  p_cEvent.Skip();
}

void KR_DLG_ShapeProperties::OnDlgCancel(wxCommandEvent& p_cEvent) {
  DetachWidgets();
  CleanUpWidgets();
  Revert();
  KR_Core::Instance()->GetDialogGraphics()->clear();
  p_cEvent.Skip();
}

void KR_DLG_ShapeProperties::OnRadio(wxCommandEvent&) {
  DetachWidgets();
  m_bOverview = m_pcModeBox && m_pcModeBox->GetSelection() != 0;
  RebuildDialog();
}
