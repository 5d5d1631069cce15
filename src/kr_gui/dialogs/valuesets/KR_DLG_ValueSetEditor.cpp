/*
 * Gives the value-set editors their window behaviour: opening style, tip, message box and the way
 * they end. A dialog holds at most one tip, in m_pcTip, and the next tip, Close and the destructor
 * all remove it through CloseTip. After saving, an editor calls NotifyValueSetsChanged, which
 * walks the application's top-level windows and lets each handle the event in turn before it
 * returns.
 */
#include "kr_gui/dialogs/valuesets/KR_DLG_ValueSetEditor.h"

#include <vector>

#include <wx/popupwin.h>
#include <wx/sizer.h>
#include <wx/settings.h>
#include <wx/stattext.h>

#include "kr_core/KR_Core.h"
#include "kr_core/KR_UserServices.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/extensions/KR_DS_FunctionRegistry.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

wxDEFINE_EVENT(KR_EVT_VALUE_SETS_CHANGED, wxCommandEvent);

KR_DLG_ValueSetEditor::KR_DLG_ValueSetEditor(wxWindow* p_pcParent, const wxString& p_sTitle,
                                             const wxSize& p_cSize, long p_nStyle)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxPoint(120, 120), p_cSize,
               p_nStyle | wxSTAY_ON_TOP | wxMAXIMIZE_BOX | wxRESIZE_BORDER) {}

KR_DLG_ValueSetEditor::~KR_DLG_ValueSetEditor() { CloseTip(); }

void KR_DLG_ValueSetEditor::ShowTip(const wxString& p_sText) {
  CloseTip();
  m_pcTip = new wxPopupWindow(this, wxBORDER_SIMPLE);
  m_pcTip->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
  auto* l_pcText = new wxStaticText(m_pcTip, wxID_ANY, p_sText);
  l_pcText->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
  l_pcText->Wrap(1000);
  auto* l_pcSizer = new wxBoxSizer(wxVERTICAL);
  l_pcSizer->Add(l_pcText, 0, wxALL, 5);
  m_pcTip->SetSizerAndFit(l_pcSizer);
  m_pcTip->Position(wxGetMousePosition(), wxSize(0, 0));
  // Mouse events do not travel from a child to its parent, so the text needs its own binding or a
  // click on it would do nothing. CallAfter puts off the closing until the handler has returned,
  // since the tip must not be destroyed while it is handling its own click.
  for (wxWindow* l_pcClickable : {static_cast<wxWindow*>(m_pcTip), static_cast<wxWindow*>(l_pcText)})
    l_pcClickable->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { CallAfter(&KR_DLG_ValueSetEditor::CloseTip); });
  m_pcTip->Show();
}
// Clearing the pointer makes repeated calls harmless: after Close, the destructor finds null and
// does nothing.
void KR_DLG_ValueSetEditor::CloseTip() {
  if (m_pcTip) m_pcTip->Destroy();
  m_pcTip = nullptr;
}

void KR_DLG_ValueSetEditor::NotifyValueSetsChanged(KR_DS_Graph* p_pcGraph) {
  // A copy: a handler may close a window.
  std::vector<wxWindow*> l_vWindows(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
  for (wxWindow* l_pcWindow : l_vWindows) {
    // Destroying a top-level window only marks it at first and deletes it later, so a window
    // closed by an earlier handler can still be in the copy and is passed over.
    if (l_pcWindow->IsBeingDeleted()) continue;
    wxCommandEvent l_cEvent(KR_EVT_VALUE_SETS_CHANGED, l_pcWindow->GetId());
    l_cEvent.SetClientData(p_pcGraph);
    l_cEvent.SetEventObject(l_pcWindow);
    // Only the window and what is pushed onto it: its parents hear of it themselves.
    l_cEvent.StopPropagation();
    l_pcWindow->ProcessWindowEvent(l_cEvent);
  }
}

void KR_DLG_ValueSetEditor::ShowMessage(const wxString& p_sText, const wxString& p_sCaption,
                                        long p_nIcon) {
  KR_UserServices::Get()->MessageBox(p_sText, p_sCaption, wxOK | p_nIcon, nullptr, -1, -1);
}

// EndModal may only be called inside a modal loop, hence the two ways out. Without a loop the
// dialog is hidden, not destroyed, and its result stays readable through GetReturnCode. This
// method hides wxWindow::Close(bool): inside the class Close(true) would mean the result 1.
void KR_DLG_ValueSetEditor::Close(int p_nResult) {
  CloseTip();
  if (IsModal()) {
    EndModal(p_nResult);
    return;
  }
  SetReturnCode(p_nResult);
  Hide();
}

KR_DS_Graph* KR_DLG_ValueSetEditor::CurrentGraph() {
  KR_MDI_Doc* l_pcDoc = KR_Core::Instance()->GetCurrentDoc();
  return l_pcDoc ? l_pcDoc->GetGraph() : nullptr;
}

// Does nothing for a null graph or a graph without a registry.
void KR_DLG_ValueSetEditor::RefreshRegistry(KR_DS_Graph* p_pcGraph) {
  if (KR_DS_FunctionRegistry* l_pcRegistry = p_pcGraph ? p_pcGraph->GetFunctionRegistry() : nullptr)
    l_pcRegistry->invalidate();
}
