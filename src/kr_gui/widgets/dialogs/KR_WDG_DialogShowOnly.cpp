/*
 * Shows attribute values as static text, one row each in overview mode or one label for the whole
 * group, with the "Show" box as the sole control to change.
 */
#include "kr_gui/widgets/dialogs/KR_WDG_DialogShowOnly.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_toolkit/KR_WDG_NotebookPage.h"

bool KR_WDG_DialogShowOnly::AddToDialog(const KR_AttributeList* p_ptlAttributes,
                                        KR_DLG_ShapeProperties* p_pcDlg, bool p_bOverview) {
  KR_WDG_NotebookPage* l_pcPage = BeginGroup(p_ptlAttributes, p_pcDlg, p_bOverview);
  if (!l_pcPage) return false;
  if (p_bOverview)
    return AddOverviewGrid(l_pcPage, true, [&](KR_DS_Attribute* p_pcAttr, wxBoxSizer* p_pcRow) {
      p_pcRow->Add(new wxStaticText(l_pcPage, wxID_ANY, ShownValue(p_pcAttr)), 1, wxALL, 5);
      AddShowFlag(l_pcPage, p_pcRow, p_pcAttr);
    });
  KR_DS_Attribute* l_pcFirst = m_tlAttributes.front();
  // Several attributes give "Name: multiple" even when their values agree; a single one with the
  // value 5 gives "Name: 5".
  const wxString l_sLabel = l_pcFirst->GetName() +
                            (m_bMultiple ? wxString(wxT(": multiple"))
                                         : wxT(": ") + ShownValue(l_pcFirst));
  wxBoxSizer* l_pcRow = NewLabelRow(l_pcPage, l_sLabel, true);
  AddShowFlag(l_pcPage, l_pcRow, l_pcFirst);
  return l_pcPage->AddControl(l_pcRow, 0, wxEXPAND, 0);
}

// The function given at construction takes precedence; without one the attribute's own value
// string is shown.
wxString KR_WDG_DialogShowOnly::ShownValue(KR_DS_Attribute* p_pcAttr) const {
  return m_fValueOf ? m_fValueOf(p_pcAttr) : p_pcAttr->GetValueString();
}
