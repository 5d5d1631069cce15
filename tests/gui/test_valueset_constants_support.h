// Constants made in a net for the tests of the constants dialog, and what they hold.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gui/dialogs/KR_DLG_NewConstantDefinition.h"
#include "test_widgets_table_support.h"

namespace valueset_test {

// A constant appended to the net's constant class with its value sets in order.
inline KR_DS_Metadata* AddConstant(KR_DS_Graph* p_pcGraph, const wxString& p_sName, const wxString& p_sGroup,
                                   const wxString& p_sType,
                                   const std::vector<std::pair<wxString, wxString>>& p_vSets) {
  KR_DS_Metadata* l_pcConstant = p_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT)->NewElement(1);
  l_pcConstant->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
  l_pcConstant->GetAttribute(wxT("Group"))->SetValueString(p_sGroup, false);
  l_pcConstant->GetAttribute(wxT("Type"))->SetValueString(p_sType, true);
  auto* l_pcList = static_cast<KR_DS_ColListAttribute*>(l_pcConstant->GetAttribute(wxT("ValueList")));
  l_pcList->Clear();
  for (const auto& l_rSet : p_vSets) {
    const unsigned l_nRow = l_pcList->AppendEmptyRow();
    l_pcList->SetCell(l_nRow, 0, l_rSet.first);
    l_pcList->SetCell(l_nRow, 1, l_rSet.second);
  }
  return l_pcConstant;
}

// "name:set=value,set=value" per constant, in the class's order.
inline std::vector<std::string> Constants(KR_DS_Graph* p_pcGraph) {
  std::vector<std::string> l_v;
  for (KR_DS_Metadata* l_pcConstant : *p_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT)->GetElements()) {
    wxString l_sText = l_pcConstant->GetAttribute(wxT("Name"))->GetValueString() + wxT(":");
    auto* l_pcList = static_cast<KR_DS_ColListAttribute*>(l_pcConstant->GetAttribute(wxT("ValueList")));
    for (unsigned l_nRow = 0; l_nRow < l_pcList->GetRowCount(); ++l_nRow)
      l_sText += (l_nRow ? wxT(",") : wxT("")) + l_pcList->GetCell(l_nRow, 0) + wxT("=") + l_pcList->GetCell(l_nRow, 1);
    l_v.push_back(l_sText.utf8_string());
  }
  return l_v;
}

// Removes the constant as the user does in the constants dialog of the current net: its row
// selected, "Delete constant", OK. The dialog's result.
inline int RemoveInDialog(const wxString& p_sName) {
  auto* l_pcDialog = new KR_DLG_NewConstantDefinition(nullptr);
  wxGrid* l_pcGrid = l_pcDialog->GetGrid();
  for (int l_nRow = 0; l_nRow < l_pcGrid->GetNumberRows(); ++l_nRow)
    if (l_pcGrid->GetCellValue(l_nRow, KR_DLG_NewConstantDefinition::COL_NAME) == p_sName) l_pcGrid->SelectRow(l_nRow);
  widgets_test::Press(l_pcDialog, KR_DLG_NewConstantDefinition::ID_DELETE_CONSTANT);
  widgets_test::Press(l_pcDialog, wxID_OK);
  const int l_nResult = l_pcDialog->GetReturnCode();
  l_pcDialog->Destroy();
  return l_nResult;
}

}  // namespace valueset_test
