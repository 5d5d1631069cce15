/*
 * Fills the hooks of the coloured page base for an arc: the place class, the opening row, the
 * buttons, the one-row grid and the check. The base calls BeforeGroup first, then FirstRow,
 * LoadData and AddButtonRows. The check and the assistant both start from the arc's place end,
 * found by PlaceEnd, because its colour set decides which expressions fit.
 */
#include "kr_gui/widgets/dialogs/KR_WDG_ArcInscription.h"

#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/check/KR_CPN_SyntaxChecking.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gui/dialogs/KR_DLG_ShapeProperties.h"
#include "kr_gui/dialogs/coloured/KR_DLG_InscriptionOverview.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"
#include "kr_toolkit/KR_WDG_NotebookPage.h"

// Reads the list passed in, since m_tlAttributes is not yet filled at this point. The list must
// not be empty; AddToDialog calls this only when it holds something.
void KR_WDG_ArcInscription::BeforeGroup(const KR_AttributeList& p_rAttributes) {
  KR_DS_Graph* l_pcGraph = KR_WDG_GridModel::OwnerGraph(p_rAttributes.front());
  // A net whose only places are continuous ones names that class for an arc's place end.
  const bool l_bContinuous = l_pcGraph && !l_pcGraph->GetNodeclass(KR_DS_DISCRETE_PLACE) &&
                             l_pcGraph->GetNodeclass(KR_DS_CONTINUOUS_PLACE);
  m_sPlaceClass = l_bContinuous ? KR_DS_CONTINUOUS_PLACE : KR_DS_DISCRETE_PLACE;
}

wxBoxSizer* KR_WDG_ArcInscription::FirstRow(KR_WDG_NotebookPage* p_pcPage) {
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  // The empty label takes all the stretch, which pushes the "Show" box added after it to the right
  // edge.
  l_pcRow->Add(new wxStaticText(p_pcPage, wxID_ANY, wxEmptyString), 1, wxALL, 5);
  return l_pcRow;
}

void KR_WDG_ArcInscription::AddButtonRows(KR_WDG_NotebookPage* p_pcPage) {
  auto* l_pcRow1 = new wxBoxSizer(wxHORIZONTAL);
  AddButton(p_pcPage, l_pcRow1, EditId(), wxT("Edit expression"), [this]() { OnEdit(); });
  AddButton(p_pcPage, l_pcRow1, CheckId(), wxT("Check expression "), [this]() { OnCheck(); });
  p_pcPage->AddControl(l_pcRow1, 0, wxEXPAND, 0);
  auto* l_pcRow2 = new wxBoxSizer(wxHORIZONTAL);
  AddButton(p_pcPage, l_pcRow2, AssistentId(), wxT("Expression assistent"), [this]() { OnAssistent(); });
  AddButton(p_pcPage, l_pcRow2, OverviewId(), wxT("Expression overview"), [this]() { OnOverview(); });
  p_pcPage->AddControl(l_pcRow2, 0, wxEXPAND, 0);
  KR_WDG_GridModel::AddEmptyLabel(p_pcPage);
}

bool KR_WDG_ArcInscription::LoadData() {
  KR_DS_ColListAttribute* l_pcTable = FirstTable();
  if (!l_pcTable) return false;
  // The grid keeps exactly one row even when the table has none; its cells are then not written
  // and the load still counts as done.
  KR_WDG_GridModel::ResizeRows(m_pcGrid, 1);
  if (l_pcTable->GetRowCount() > 0) {
    m_pcGrid->SetCellValue(0, 0, l_pcTable->GetCell(0, 0));
    m_pcGrid->SetReadOnly(0, 0, true);
    // With several arcs selected the marker stands in for their differing expressions, and saving
    // leaves a cell that still shows it alone. The set name comes from the first arc.
    m_pcGrid->SetCellValue(0, 1, m_bMultiple ? KR_WILDCARD : l_pcTable->GetCell(0, 1));
    for (int l_nCol = 0; l_nCol < 2; ++l_nCol) m_pcGrid->SetCellAlignment(0, l_nCol, wxALIGN_LEFT, wxALIGN_CENTRE);
    KR_WDG_GridModel::ShadeRow(m_pcGrid, 0, true);
  }
  return true;
}

// Accepts null, so callers can pass a failed cast straight in. A node without a class gets an
// empty name and matches neither literal, so a returned node has a class that OnAssistent may read
// without a further test.
KR_DS_Node* KR_WDG_ArcInscription::PlaceEnd(KR_DS_Edge* p_pcEdge) {
  if (!p_pcEdge) return nullptr;
  for (KR_Data* l_pcEnd : {p_pcEdge->GetTarget(), p_pcEdge->GetSource()}) {
    auto* l_pcNode = dynamic_cast<KR_DS_Node*>(l_pcEnd);
    const wxString l_sClass = l_pcNode && l_pcNode->GetNodeclass() ? l_pcNode->GetNodeclass()->GetName() : wxString();
    if (l_sClass == wxT("Place") || l_sClass == wxT("Place, Continuous")) return l_pcNode;
  }
  return nullptr;
}

void KR_WDG_ArcInscription::OnEdit() { SelectValueCell(); }

void KR_WDG_ArcInscription::OnCheck() {
  // Cleared first, so that a check that fails or cannot run leaves no tip from an earlier success.
  m_sLastTip.Clear();
  if (CheckTyped() == CHECK_PASSED) ShowCheckTip(wxT("The arc expression definition is correct."));
}

// Separates a wrong expression from one that cannot be judged. A missing end, no place end or
// declarations that do not load give CHECK_UNCHECKED, which lets OK go on; only CHECK_FAILED holds
// it back.
int KR_WDG_ArcInscription::CheckStored() {
  auto* l_pcEdge = dynamic_cast<KR_DS_Edge*>(Owner());
  if (!l_pcEdge || !l_pcEdge->GetSource() || !l_pcEdge->GetTarget()) return CHECK_UNCHECKED;
  // In hybrid nets the place end may be a continuous place: it is judged by its own class.
  KR_DS_Node* l_pcPlace = PlaceEnd(l_pcEdge);
  if (!l_pcPlace) return CHECK_UNCHECKED;
  // The transition is whichever end PlaceEnd did not pick: for a place at the target it is the
  // source, and the other way round.
  auto* l_pcTransition =
      dynamic_cast<KR_DS_Node*>(l_pcPlace == l_pcEdge->GetTarget() ? l_pcEdge->GetSource() : l_pcEdge->GetTarget());
  KR_CPN_SyntaxChecking l_cChecker;
  // The checker needs its graph before Initialize(), which prepares the net's declarations for the
  // check.
  l_cChecker.SetGraph(KR_WDG_GridModel::OwnerGraph(m_tlAttributes.front()));
  if (!l_cChecker.Initialize()) return CHECK_UNCHECKED;
  return l_cChecker.CheckArcExpression(l_pcPlace, l_pcEdge, l_pcTransition) ? CHECK_PASSED : CHECK_FAILED;
}

void KR_WDG_ArcInscription::OnAssistent() {
  KR_DS_Node* l_pcPlace = PlaceEnd(dynamic_cast<KR_DS_Edge*>(Owner()));
  KR_DS_Attribute* l_pcSet = l_pcPlace ? l_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME) : nullptr;
  // Without a place end the assistant still opens, with no colour set and the class that
  // BeforeGroup chose for the net.
  OpenAssistant(l_pcSet ? l_pcSet->GetValueString() : wxString(),
                l_pcPlace ? l_pcPlace->GetNodeclass()->GetName() : m_sPlaceClass);
}

// After the overview has stored, the grid is filled again from the table; otherwise a later OK
// would write the old text back over it.
void KR_WDG_ArcInscription::OnOverview() {
  if (ShowStoring(new KR_DLG_InscriptionOverview(m_pcDlg, wxT("Expression overview"), wxDEFAULT_DIALOG_STYLE),
                  m_pcDlg))
    LoadData();
}
