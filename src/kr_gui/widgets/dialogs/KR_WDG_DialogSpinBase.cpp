/*
 * Edits whole numbers in spin controls and writes them back as decimal text. AddToDialog fills
 * m_pcSpinCtrl with one control per attribute or one for the group, and OnDlgOk tells the cases
 * apart by comparing the sizes. Derived classes supply the marker for several values and the
 * reading of a control.
 */
#include "kr_gui/widgets/dialogs/KR_WDG_DialogSpinBase.h"

#include <wx/sizer.h>
#include <wx/spinctrl.h>

#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_toolkit/KR_WDG_NotebookPage.h"

namespace {

// The range 0 to 100 is a placeholder. Callers set the real range before the value, since a value
// such as 250 would not fit this one.
wxSpinCtrl* NewSpin(wxWindow* p_pcParent) {
  return new wxSpinCtrl(p_pcParent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                        wxSP_ARROW_KEYS | wxALIGN_RIGHT, 0, 100, 0);
}

}  // namespace

bool KR_WDG_DialogSpinBase::AddToDialog(const KR_AttributeList* p_ptlAttributes,
                                        KR_DLG_ShapeProperties* p_pcDlg, bool p_bOverview) {
  m_pcSpinCtrl.clear();
  KR_WDG_NotebookPage* l_pcPage = BeginGroup(p_ptlAttributes, p_pcDlg, p_bOverview);
  if (!l_pcPage) return false;
  if (p_bOverview)
    return AddOverviewGrid(l_pcPage, true, [&](KR_DS_Attribute* p_pcAttr, wxBoxSizer* p_pcRow) {
      wxSpinCtrl* l_pcSpin = NewSpin(l_pcPage);
      l_pcSpin->SetRange(m_nMinimum, m_nMaximum);
      l_pcSpin->SetValue(p_pcAttr->GetValueString());
      m_pcSpinCtrl.push_back(l_pcSpin);
      p_pcRow->Add(l_pcSpin, 1, wxALL, 5);
      AddShowFlag(l_pcPage, p_pcRow, p_pcAttr);
    });
  KR_DS_Attribute* l_pcFirst = m_tlAttributes.front();
  wxBoxSizer* l_pcRow = NewLabelRow(l_pcPage, l_pcFirst->GetName());
  wxSpinCtrl* l_pcSpin = NewSpin(l_pcPage);
  if (m_bMultiple) {
    ShowMultiple(l_pcSpin);
  } else {
    l_pcSpin->SetRange(m_nMinimum, m_nMaximum);
    l_pcSpin->SetValue(l_pcFirst->GetValueString());
  }
  m_pcSpinCtrl.push_back(l_pcSpin);
  l_pcRow->Add(l_pcSpin, 1, wxALL, 5);
  AddShowFlag(l_pcPage, l_pcRow, l_pcFirst);
  return l_pcPage->AddControl(l_pcRow, 0, wxEXPAND, 0);
}

bool KR_WDG_DialogSpinBase::OnDlgOk() {
  KR_CHECK_BOOL(!m_tlAttributes.empty(), return false);
  KR_CHECK_BOOL(!m_pcSpinCtrl.empty(), return false);
  // One control for three attributes is shared and may still show its marker; three for three, or
  // one for one, each edit their own attribute.
  const bool l_bShared = m_pcSpinCtrl.size() != m_tlAttributes.size();
  const bool l_bOk = WriteValues(m_pcSpinCtrl.size(), [&](size_t p_n, wxString* p_psValue) {
    int l_nValue = 0;
    if (l_bShared) {
      if (!ReadMultiple(m_pcSpinCtrl[p_n], &l_nValue)) return false;
    } else {
      l_nValue = ReadSingle(m_pcSpinCtrl[p_n]);
    }
    *p_psValue = wxString::Format(wxT("%d"), l_nValue);
    return true;
  });
  // The page's windows own the controls, so only the pointers are dropped; another OnDlgOk fails
  // its check until AddToDialog has run again.
  m_pcSpinCtrl.clear();
  return l_bOk;
}
