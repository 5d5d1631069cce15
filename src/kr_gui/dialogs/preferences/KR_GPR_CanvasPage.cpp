// The "Canvas" page of the preferences dialog; it needs windows, so it lives on this floor.
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "kr_core/KR_GPR_Canvas.h"
#include "kr_toolkit/KR_WDG_NotebookPage.h"

namespace {
// A row "label + spin control" with the range in the label.
wxSpinCtrl* AddSpinRow(wxWindow* p_pcParent, wxSizer* p_pcSizer, int p_nId, const wxChar* p_pchFormat,
                       int p_nMin, int p_nMax, int p_nValue) {
  // The bounds fill the format's two places and also limit the control, so label and control can't
  // drift apart: 5 and 100 give "Grid spacing (5...100pt): ".
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcRow->Add(new wxStaticText(p_pcParent, wxID_ANY, wxString::Format(p_pchFormat, p_nMin, p_nMax)),
               0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 10);
  auto* l_pcSpin = new wxSpinCtrl(p_pcParent, p_nId, wxString::Format(wxT("%d"), p_nValue),
                                  wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, p_nMin,
                                  p_nMax, p_nValue);
  l_pcRow->Add(l_pcSpin, 0, 0, 0);
  p_pcSizer->Add(l_pcRow, 0, wxTOP | wxBOTTOM, 10);
  return l_pcSpin;
}
}  // namespace

// Fills the page with controls that start from the stored values of the class; OnDialogOk later
// reads the same controls back. Without a page it returns false before any member is touched.
bool KR_GPR_Canvas::AddToDialogPage(const wxString& p_sNetclass, KR_WDG_NotebookPage* p_pcPage) {
  if (!p_pcPage) return false;
  auto* l_pcSizer = new wxBoxSizer(wxVERTICAL);
  l_pcSizer->Add(0, 20);
  // Cleared before the class is checked: a page that shows only the message then leaves all eight
  // controls null, and OnDialogOk stores nothing from an earlier page.
  m_pcGridSpacingCtrl = m_pcGridSizeCtrl = m_pcWindowSizeXCtrl = m_pcWindowSizeYCtrl = nullptr;
  m_pcGridVisibleCtrl = m_pcGridSnappingCtrl = m_pcLogVerboseCtrl = m_pcCompressFileCtrl = nullptr;
  if (!IsEditableNetclass(p_sNetclass)) {
    l_pcSizer->Add(new wxStaticText(p_pcPage, wxID_ANY,
                                    wxT("No editable canvas preferences for this class.")),
                   0, wxALL, 5);
    return p_pcPage->AddControl(l_pcSizer, 0, wxEXPAND, 0);
  }
  m_pcGridSpacingCtrl = AddSpinRow(p_pcPage, l_pcSizer, 0, wxT("Grid spacing (%d...%dpt): "), 5,
                                   100, GetGridSpacing(p_sNetclass));
  m_pcGridVisibleCtrl = new wxCheckBox(p_pcPage, wxID_ANY, wxT("Show Grid"));
  m_pcGridVisibleCtrl->SetValue(GetGridVisible(p_sNetclass));
  l_pcSizer->Add(m_pcGridVisibleCtrl.get(), 0, wxALL, 10);
  m_pcGridSnappingCtrl = new wxCheckBox(p_pcPage, 1, wxT("Snap elements to grid"));
  m_pcGridSnappingCtrl->SetValue(GetGridSnapping(p_sNetclass));
  l_pcSizer->Add(m_pcGridSnappingCtrl.get(), 0, wxALL, 10);
  // This control exists although its row is hidden just below, because OnDialogOk needs all eight
  // controls and writes this one's value back too. AddSpinRow appends its row as the last item, so
  // the hiding by GetItemCount() - 1 must come before the next row is added.
  m_pcGridSizeCtrl = AddSpinRow(p_pcPage, l_pcSizer, 2, wxT("Grid size (%d...%dpt): "), 1000,
                                10000, GetGridSize(p_sNetclass));
  // The grid size is kept but not offered; its row stays hidden.
  l_pcSizer->Hide(l_pcSizer->GetItemCount() - 1);
  m_pcWindowSizeXCtrl = AddSpinRow(p_pcPage, l_pcSizer, 3, wxT("Window size X (%d...%d): "),
                                   100, 10000, GetWindowSizeX(p_sNetclass));
  m_pcWindowSizeYCtrl = AddSpinRow(p_pcPage, l_pcSizer, 4, wxT("Window size Y (%d...%d): "),
                                   100, 10000, GetWindowSizeY(p_sNetclass));
  auto AddCheckRow = [&](int p_nId, const wxChar* p_pchLabel, bool p_bValue) {
    auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
    auto* l_pcCheck = new wxCheckBox(p_pcPage, p_nId, p_pchLabel);
    l_pcCheck->SetValue(p_bValue);
    l_pcRow->Add(l_pcCheck, 0, wxALL, 10);
    l_pcSizer->Add(l_pcRow, 0, wxTOP | wxBOTTOM, 10);
    return l_pcCheck;
  };
  // Verbose logging and compression are read without a class name, so these two boxes show the
  // same settings whichever class the page is for.
  m_pcLogVerboseCtrl = AddCheckRow(5, wxT("Show verbose log messages"), GetLogVerbose());
  m_pcCompressFileCtrl = AddCheckRow(6, wxT("Enable file compression"), GetCompressFile());
  return p_pcPage->AddControl(l_pcSizer, 0, wxEXPAND, 0);
}

// Having nothing to store counts as success: a class that can't be edited and a page without its
// controls both give true.
bool KR_GPR_Canvas::OnDialogOk(const wxString& p_sNetclass) {
  if (!IsEditableNetclass(p_sNetclass)) return true;
  // Controls of a page that is gone, or of a page that showed only the message, give nothing.
  if (!m_pcGridSpacingCtrl || !m_pcGridVisibleCtrl || !m_pcGridSnappingCtrl || !m_pcGridSizeCtrl ||
      !m_pcWindowSizeXCtrl || !m_pcWindowSizeYCtrl || !m_pcLogVerboseCtrl || !m_pcCompressFileCtrl)
    return true;
  // The setters run only once all eight controls are known to exist, so the values of a page are
  // stored together or not at all.
  SetGridSpacing(p_sNetclass, m_pcGridSpacingCtrl->GetValue());
  SetGridVisible(p_sNetclass, m_pcGridVisibleCtrl->GetValue());
  SetGridSnapping(p_sNetclass, m_pcGridSnappingCtrl->GetValue());
  SetGridSize(p_sNetclass, m_pcGridSizeCtrl->GetValue());
  SetWindowSizeX(p_sNetclass, m_pcWindowSizeXCtrl->GetValue());
  SetWindowSizeY(p_sNetclass, m_pcWindowSizeYCtrl->GetValue());
  SetLogVerbose(m_pcLogVerboseCtrl->GetValue());
  SetCompressFile(m_pcCompressFileCtrl->GetValue());
  return true;
}
