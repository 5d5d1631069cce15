/*
 * Builds the parts of the page that are particular to guards and handles its buttons, on top of
 * the shared page class. LoadData fills the grid from the first attribute's table and runs again
 * when the overview reports a result to show. The stored check and the listing of bindings both go
 * from the first attribute to the node that owns it, and do no work when there is no such node.
 */
#include "kr_gui/widgets/dialogs/KR_WDG_Guard.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/extensions/colpn/check/KR_CPN_SyntaxChecking.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_gui/dialogs/KR_DLG_ShapeProperties.h"
#include "kr_gui/dialogs/coloured/KR_DLG_GuardOverview.h"
#include "kr_toolkit/KR_WDG_NotebookPage.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"

wxBoxSizer* KR_WDG_Guard::FirstRow(KR_WDG_NotebookPage* p_pcPage) {
  return NewLabelRow(p_pcPage, m_tlAttributes.front()->GetName(), true);
}

void KR_WDG_Guard::AddButtonRows(KR_WDG_NotebookPage* p_pcPage) {
  auto* l_pcRow1 = new wxBoxSizer(wxHORIZONTAL);
  AddButton(p_pcPage, l_pcRow1, EditId(), wxT("Edit guard"), [this]() { OnEdit(); });
  AddButton(p_pcPage, l_pcRow1, CheckId(), wxT("Check guard"), [this]() { OnCheck(); });
  p_pcPage->AddControl(l_pcRow1, 0, wxEXPAND, 0);
  auto* l_pcRow2 = new wxBoxSizer(wxHORIZONTAL);
  AddButton(p_pcPage, l_pcRow2, AssistentId(), wxT("Guard assistent"), [this]() { OnAssistent(); });
  AddButton(p_pcPage, l_pcRow2, OverviewId(), wxT("Guard overview"), [this]() { OnOverview(); });
  p_pcPage->AddControl(l_pcRow2, 0, wxEXPAND, 0);
  auto* l_pcRow3 = new wxBoxSizer(wxHORIZONTAL);
  AddButton(p_pcPage, l_pcRow3, ShowBindingsId(), wxT("Show bindings"), [this]() { OnShowbindings(); });
  p_pcPage->AddControl(l_pcRow3, 0, wxEXPAND, 0);
}

// Without a table the result is false and the grid is left as it was.
bool KR_WDG_Guard::LoadData() {
  KR_DS_ColListAttribute* l_pcTable = FirstTable();
  if (!l_pcTable) return false;
  KR_WDG_GridModel::LoadSets(m_pcGrid, l_pcTable, m_bMultiple, false);
  return true;
}

void KR_WDG_Guard::OnEdit() { SelectValueCell(); }

// Clears m_sLastTip first, so the tip of an earlier check cannot pass for the result of this one.
// Only CHECK_PASSED shows a tip here.
void KR_WDG_Guard::OnCheck() {
  m_sLastTip.Clear();
  if (CheckTyped() == CHECK_PASSED) ShowCheckTip(wxT("The guard  is correct."));
}

// CHECK_UNCHECKED means no verdict was reached, because the owner node is missing or the checker
// did not initialize; CHECK_FAILED is kept for a guard the checker refused.
int KR_WDG_Guard::CheckStored() {
  auto* l_pcTransition = KR_WDG_GridModel::OwnerNode(m_tlAttributes.front());
  if (!l_pcTransition) return CHECK_UNCHECKED;
  KR_CPN_SyntaxChecking l_cChecker;
  // The graph is set before Initialize, and CheckGuard runs only after that has succeeded.
  l_cChecker.SetGraph(KR_WDG_GridModel::OwnerGraph(m_tlAttributes.front()));
  if (!l_cChecker.Initialize()) return CHECK_UNCHECKED;
  return l_cChecker.CheckGuard(l_pcTransition) ? CHECK_PASSED : CHECK_FAILED;
}

void KR_WDG_Guard::OnAssistent() { OpenAssistant(wxString(), wxT("Place")); }

void KR_WDG_Guard::OnShowbindings() {
  KR_DS_Node* l_pcTransition = KR_WDG_GridModel::OwnerNode(m_tlAttributes.front());
  if (!l_pcTransition) return;
  // A transition without a name attribute is still listed, with an empty name in the heading.
  KR_DS_Attribute* l_pcName = l_pcTransition->GetFirstAttributeByType(KR_ATTRIBUTE_NAME);
  KR_LOGMESSAGE_(wxT("The binding information for transition ") + (l_pcName ? l_pcName->GetValueString() : wxString()) +
                 wxT(" is as follows: \n"));
  // The listing reads the stored net: what the grid holds counts after OK.
  KR_DS_ColPN_Unfolding l_cUnfolding;
  l_cUnfolding.ComputeBindings(l_pcTransition);
}

void KR_WDG_Guard::OnOverview() {
  if (ShowStoring(new KR_DLG_GuardOverview(m_pcDlg, wxT("Guard overview"), wxDEFAULT_DIALOG_STYLE), m_pcDlg))
    LoadData();
}
