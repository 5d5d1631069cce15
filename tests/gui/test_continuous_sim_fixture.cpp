/*
 * Opens the enzyme example for each test and gives it short ways to change the net and fill in a
 * simulation dialog. The net helpers look up nodes and arcs by name in m_pcGraph and write their
 * attributes, while the dialog helpers write into the controls and curve table of the dialog
 * passed in. SetUp opens the net before any of them runs.
 */
#include "test_continuous_sim_fixture.h"

#include <wx/textctrl.h>

#include <fstream>

#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/formulas/KR_DS_FormulaNames.h"

namespace korvel_test {

std::vector<std::string> ReadLines(const std::string& p_sPath) {
  std::vector<std::string> l_asLines;
  std::ifstream l_cIn(p_sPath);
  // A file that cannot be opened gives no lines, just like an empty one; "a\nb\n" gives two, with
  // no empty third.
  for (std::string l_sLine; std::getline(l_cIn, l_sLine);) l_asLines.push_back(l_sLine);
  return l_asLines;
}

}  // namespace korvel_test

void ContinuousSimTest::SetUp() {
  SimDialogTest::SetUp();
  Open("enzyme_reaction.cpn");
}

korvel_test::CpnDialog* ContinuousSimTest::NewDialog() {
  auto* l_pcDialog = new korvel_test::CpnDialog(m_pcGraph);
  // wxWidgets sends the init event when a dialog is shown; this one is not, so it is sent here.
  l_pcDialog->InitDialog();
  return l_pcDialog;
}

KR_DS_Node* ContinuousSimTest::Node(const wxString& p_sClass, const wxString& p_sName) {
  for (KR_DS_Node* l_pcNode : *m_pcGraph->GetNodeclass(p_sClass)->GetElements())
    if (kr_formula::NameOf(l_pcNode) == p_sName) return l_pcNode;
  // ASSERT macros cannot return a pointer, so the failure is recorded and the caller must check
  // for null.
  ADD_FAILURE() << "no node " << p_sName.utf8_string();
  return nullptr;
}

void ContinuousSimTest::SetRate(const wxString& p_sTransition, const wxString& p_sRate) {
  KR_DS_Node* l_pcNode = Node(wxT("Transition, Continuous"), p_sTransition);
  ASSERT_NE(nullptr, l_pcNode);
  auto* l_pcRates = dynamic_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(wxT("FunctionList")));
  // Only the active list changes; rates in other lists stay.
  l_pcRates->SetCell(l_pcRates->GetActiveList(), 1, p_sRate);
}

void ContinuousSimTest::SetWeight(const wxString& p_sSource, const wxString& p_sTarget, const wxString& p_sWeight) {
  for (KR_DS_Edge* l_pcEdge : *m_pcGraph->GetEdgeclass(wxT("Edge"))->GetElements()) {
    auto* l_pcSource = dynamic_cast<KR_DS_Node*>(l_pcEdge->GetSource());
    auto* l_pcTarget = dynamic_cast<KR_DS_Node*>(l_pcEdge->GetTarget());
    // Arcs with an end that is not a node are skipped, and only the first match is changed.
    if (l_pcSource && l_pcTarget && kr_formula::NameOf(l_pcSource) == p_sSource &&
        kr_formula::NameOf(l_pcTarget) == p_sTarget) {
      ASSERT_TRUE(l_pcEdge->GetAttribute(wxT("Multiplicity"))->SetValueString(p_sWeight, true));
      return;
    }
  }
  ADD_FAILURE() << "no arc " << p_sSource.utf8_string() << " -> " << p_sTarget.utf8_string();
}

void ContinuousSimTest::SetInterval(korvel_test::CpnDialog* p_pcDialog, const wxString& p_sStart,
                                    const wxString& p_sEnd, const wxString& p_sCount) {
  // SetValue also sends the text event, as typing would.
  p_pcDialog->m_pcIntervalStartTextCtrl->SetValue(p_sStart);
  p_pcDialog->m_pcIntervalEndTextCtrl->SetValue(p_sEnd);
  p_pcDialog->m_pcIntervalSplittingTextCtrl->SetValue(p_sCount);
}

void ContinuousSimTest::ShowCurves(korvel_test::CpnDialog* p_pcDialog, unsigned p_nCount) {
  KR_DS_Metadata* l_pcView = p_pcDialog->GetCurrentView();
  ASSERT_NE(nullptr, l_pcView);
  KR_DS_ColListAttribute* l_pcCurves = korvel_test::CurveTable(l_pcView);
  if (l_pcCurves->GetRowCount() == 0) p_pcDialog->InitializeEmptyView(l_pcView);
  // With three rows and p_nCount 2 the cells become 1, 1, 0; a count above the rows shows all.
  for (unsigned l_nRow = 0; l_nRow < l_pcCurves->GetRowCount(); ++l_nRow)
    l_pcCurves->SetCell(l_nRow, 2, l_nRow < p_nCount ? wxT("1") : wxT("0"));
}
