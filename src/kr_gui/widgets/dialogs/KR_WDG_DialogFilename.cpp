/*
 * Puts file pickers on a dialog page and writes their paths back to the attributes on OK. In
 * overview mode the attributes get a picker in their own row; otherwise one picker serves the
 * whole group and starts with the wildcard if the group has several members. AddToDialog has to
 * succeed before OnDlgOk, which uses up the pickers.
 */
#include "kr_gui/widgets/dialogs/KR_WDG_DialogFilename.h"

#include <wx/filepicker.h>
#include <wx/sizer.h>

#include "kr_core/kr_defines.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_toolkit/KR_WDG_NotebookPage.h"
#include "kr_toolkit/KR_WDG_WindowFit.h"

namespace {

wxFilePickerCtrl* NewPicker(wxWindow* p_pcParent, const wxString& p_sPath) {
  // The text control lets the picker show the wildcard, which is not the path of an existing file.
  auto* l_pcPicker = new wxFilePickerCtrl(p_pcParent, wxID_ANY, p_sPath, wxFileSelectorPromptStr,
                                          wxFileSelectorDefaultWildcardStr, wxDefaultPosition, wxDefaultSize,
                                          wxFLP_OPEN | wxFLP_FILE_MUST_EXIST | wxFLP_USE_TEXTCTRL);
  KR_WDG_WindowFit::WidenPathField(l_pcPicker);
  return l_pcPicker;
}

}  // namespace

bool KR_WDG_DialogFilename::AddToDialog(const KR_AttributeList* p_ptlAttributes,
                                        KR_DLG_ShapeProperties* p_pcDlg, bool p_bOverview) {
  m_pcFilePickerCtrl.clear();
  KR_WDG_NotebookPage* l_pcPage = BeginGroup(p_ptlAttributes, p_pcDlg, p_bOverview);
  if (!l_pcPage) return false;
  if (p_bOverview)
    return AddOverviewGrid(l_pcPage, true, [&](KR_DS_Attribute* p_pcAttr, wxBoxSizer* p_pcRow) {
      wxFilePickerCtrl* l_pcPicker = NewPicker(l_pcPage, p_pcAttr->GetValueString());
      // The position in this vector is the index by which OnDlgOk reads the path back, so pickers
      // must be added in row order.
      m_pcFilePickerCtrl.push_back(l_pcPicker);
      p_pcRow->Add(l_pcPicker, 1, wxALL, 5);
      AddShowFlag(l_pcPage, p_pcRow, p_pcAttr);
    });
  KR_DS_Attribute* l_pcFirst = m_tlAttributes.front();
  wxBoxSizer* l_pcRow = NewLabelRow(l_pcPage, l_pcFirst->GetName());
  wxFilePickerCtrl* l_pcPicker =
      NewPicker(l_pcPage, m_bMultiple ? wxString(KR_WILDCARD) : l_pcFirst->GetValueString());
  m_pcFilePickerCtrl.push_back(l_pcPicker);
  l_pcRow->Add(l_pcPicker, 1, wxALL, 5);
  AddShowFlag(l_pcPage, l_pcRow, l_pcFirst);
  return l_pcPage->AddControl(l_pcRow, 0, wxEXPAND, 0);
}

bool KR_WDG_DialogFilename::OnDlgOk() {
  KR_CHECK_BOOL(!m_tlAttributes.empty(), return false);
  KR_CHECK_BOOL(!m_pcFilePickerCtrl.empty(), return false);
  const bool l_bOk = WriteValues(m_pcFilePickerCtrl.size(), [&](size_t p_n, wxString* p_psValue) {
    *p_psValue = m_pcFilePickerCtrl[p_n]->GetPath();
    // Returning false marks the value as one to leave alone. The test on a single picker limits
    // this to the shared field: in an overview with several rows, the wildcard text counts as an
    // ordinary path.
    return !(m_bMultiple && m_pcFilePickerCtrl.size() == 1 && *p_psValue == KR_WILDCARD);
  });
  // Only the pointers are dropped; the controls belong to the page as their parent window. A
  // second OnDlgOk without a new AddToDialog stops at the check above and returns false.
  m_pcFilePickerCtrl.clear();
  return l_bOk;
}
