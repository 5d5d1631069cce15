/*
 * Edits attribute values as text, in one field per attribute or one for the group. AddToDialog
 * collects the fields in m_pcTextCtrl and OnDlgOk writes their contents back, so the two must run
 * in that order.
 */
#include "kr_gui/widgets/dialogs/KR_WDG_DialogText.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "kr_core/kr_defines.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_toolkit/KR_WDG_NotebookPage.h"

// Needs a group with at least one attribute, so it is called after BeginGroup has succeeded.
wxString KR_WDG_DialogText::InitialText() const {
  // Shown for every group of several attributes, also when their values agree.
  return m_bMultiple ? wxString(KR_WILDCARD) : m_tlAttributes.front()->GetValueString();
}

bool KR_WDG_DialogText::AddToDialog(const KR_AttributeList* p_ptlAttributes,
                                    KR_DLG_ShapeProperties* p_pcDlg, bool p_bOverview) {
  m_pcTextCtrl.clear();
  KR_WDG_NotebookPage* l_pcPage = BeginGroup(p_ptlAttributes, p_pcDlg, p_bOverview);
  if (!l_pcPage) return false;
  if (p_bOverview) return AddFieldGrid(l_pcPage, wxDefaultSize, 0);
  KR_DS_Attribute* l_pcFirst = m_tlAttributes.front();
  wxBoxSizer* l_pcRow = NewLabelRow(l_pcPage, l_pcFirst->GetName());
  auto* l_pcText = new wxTextCtrl(l_pcPage, wxID_ANY, InitialText());
  m_pcTextCtrl.push_back(l_pcText);
  l_pcRow->Add(l_pcText, 1, wxALL, 5);
  AddShowFlag(l_pcPage, l_pcRow, l_pcFirst);
  return l_pcPage->AddControl(l_pcRow, 0, wxEXPAND, 0);
}

bool KR_WDG_DialogText::AddFieldGrid(KR_WDG_NotebookPage* p_pcPage, const wxSize& p_cSize,
                                     long p_nStyle) {
  return AddOverviewGrid(p_pcPage, true, [&](KR_DS_Attribute* p_pcAttr, wxBoxSizer* p_pcRow) {
    auto* l_pcText = new wxTextCtrl(p_pcPage, wxID_ANY, p_pcAttr->GetValueString(),
                                    wxDefaultPosition, p_cSize, p_nStyle);
    m_pcTextCtrl.push_back(l_pcText);
    p_pcRow->Add(l_pcText, 1, wxALL, 5);
    AddShowFlag(p_pcPage, p_pcRow, p_pcAttr);
  });
}

bool KR_WDG_DialogText::OnDlgOk() {
  KR_CHECK_BOOL(!m_tlAttributes.empty(), return false);
  KR_CHECK_BOOL(!m_pcTextCtrl.empty(), return false);
  const bool l_bOk = WriteValues(m_pcTextCtrl.size(), [&](size_t p_n, wxString* p_psValue) {
    *p_psValue = m_pcTextCtrl[p_n]->GetValue();
    // The marker counts only where one field stands for several attributes. In an overview of
    // three fields, or for a single attribute, a typed "<*>" is ordinary text and is written.
    return !(m_bMultiple && m_pcTextCtrl.size() == 1 && *p_psValue == KR_WILDCARD);
  });
  // Drops the pointers, not the fields, which their page owns; a further OnDlgOk needs a new
  // AddToDialog.
  m_pcTextCtrl.clear();
  return l_bOk;
}
