/*
 * Shows a true/false attribute as check boxes and writes their states back as "1" or "0".
 * AddToDialog fills m_pcBoolCtrl in the order the boxes are made, and OnDlgOk has WriteValues ask
 * for each box's value by its index there. In overview mode the boxes come from AddOverviewGrid's
 * callback; in standard mode one box stands for the group.
 */
#include "kr_gui/widgets/dialogs/KR_WDG_DialogBool.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>

#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_toolkit/KR_WDG_NotebookPage.h"

bool KR_WDG_DialogBool::AddToDialog(const KR_AttributeList* p_ptlAttributes,
                                    KR_DLG_ShapeProperties* p_pcDlg, bool p_bOverview) {
  m_pcBoolCtrl.clear();
  KR_WDG_NotebookPage* l_pcPage = BeginGroup(p_ptlAttributes, p_pcDlg, p_bOverview);
  if (!l_pcPage) return false;
  if (p_bOverview)
    return AddOverviewGrid(l_pcPage, false, [&](KR_DS_Attribute* p_pcAttr, wxBoxSizer* p_pcRow) {
      auto* l_pcBox = new wxCheckBox(l_pcPage, wxID_ANY, wxEmptyString);
      // Just the exact text "1" ticks the box; "true" or an empty value shows it unticked.
      l_pcBox->SetValue(p_pcAttr->GetValueString() == wxT("1"));
      m_pcBoolCtrl.push_back(l_pcBox);
      p_pcRow->Add(l_pcBox, 0, wxALL, 5);
    });
  KR_DS_Attribute* l_pcFirst = m_tlAttributes.front();
  wxBoxSizer* l_pcRow = NewLabelRow(l_pcPage, l_pcFirst->GetName());
  wxCheckBox* l_pcBox = nullptr;
  if (m_bMultiple) {
    // The user may click back to the undetermined state, so a change of mind still leaves
    // differing values alone.
    l_pcBox = new wxCheckBox(l_pcPage, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             wxCHK_3STATE | wxCHK_ALLOW_3RD_STATE_FOR_USER);
    l_pcBox->Set3StateValue(wxCHK_UNDETERMINED);
  } else {
    l_pcBox = new wxCheckBox(l_pcPage, wxID_ANY, wxEmptyString);
    l_pcBox->SetValue(l_pcFirst->GetValueString() == wxT("1"));
  }
  m_pcBoolCtrl.push_back(l_pcBox);
  l_pcRow->Add(l_pcBox, 0, wxALL, 5);
  return l_pcPage->AddControl(l_pcRow, 0, wxEXPAND, 0);
}

bool KR_WDG_DialogBool::OnDlgOk() {
  KR_CHECK_BOOL(!m_tlAttributes.empty(), return false);
  KR_CHECK_BOOL(!m_pcBoolCtrl.empty(), return false);
  // A refused value counts in every mode, also for a group sharing one box: the dialog must
  // not close as if it had been written.
  const bool l_bOk = WriteValues(m_pcBoolCtrl.size(), [&](size_t p_n, wxString* p_psValue) {
    wxCheckBox* l_pcBox = m_pcBoolCtrl[p_n];
    if (l_pcBox->Is3State() && l_pcBox->Get3StateValue() == wxCHK_UNDETERMINED) return false;
    *p_psValue = l_pcBox->GetValue() ? wxT("1") : wxT("0");
    return true;
  });
  // The page owns the boxes, so this drops pointers only; GetEvalState then returns 0.
  m_pcBoolCtrl.clear();
  return l_bOk;
}
