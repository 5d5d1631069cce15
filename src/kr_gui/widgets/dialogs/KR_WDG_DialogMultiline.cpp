/*
 * Builds a multi-line text field for an attribute group and leaves reading and writing it to the
 * text widget it derives from, which finds the field in m_pcTextCtrl.
 */
#include "kr_gui/widgets/dialogs/KR_WDG_DialogMultiline.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_toolkit/KR_WDG_NotebookPage.h"

bool KR_WDG_DialogMultiline::AddToDialog(const KR_AttributeList* p_ptlAttributes,
                                         KR_DLG_ShapeProperties* p_pcDlg, bool p_bOverview) {
  m_pcTextCtrl.clear();
  KR_WDG_NotebookPage* l_pcPage = BeginGroup(p_ptlAttributes, p_pcDlg, p_bOverview);
  if (!l_pcPage) return false;
  if (p_bOverview) return AddFieldGrid(l_pcPage, wxSize(12, 50), wxTE_MULTILINE);
  KR_DS_Attribute* l_pcFirst = m_tlAttributes.front();
  wxBoxSizer* l_pcLabelRow = NewLabelRow(l_pcPage, l_pcFirst->GetName(), true);
  AddShowFlag(l_pcPage, l_pcLabelRow, l_pcFirst);
  l_pcPage->AddControl(l_pcLabelRow, 0, wxEXPAND, 0);
  auto* l_pcFieldRow = new wxBoxSizer(wxHORIZONTAL);
  auto* l_pcText = new wxTextCtrl(l_pcPage, wxID_ANY, InitialText(), wxDefaultPosition,
                                  wxDefaultSize, wxTE_MULTILINE);
  m_pcTextCtrl.push_back(l_pcText);
  l_pcFieldRow->Add(l_pcText, 1, wxALL | wxEXPAND, 5);
  // Proportion 1 here and for the text inside the row lets the field take the page's spare height,
  // while the label row above, added with 0, keeps its own.
  return l_pcPage->AddControl(l_pcFieldRow, 1, wxEXPAND, 0);
}
