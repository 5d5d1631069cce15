/*
 * Loads the curves of one view into the node list, the viewer and a row table in the same order,
 * so that one index names a curve in all three. RefreshResults passes that row table to the
 * steering dialog, which fills the matrix and x values held here; the viewer's curves were added
 * with the address of that matrix, so a redraw is enough afterwards. Rows must be loaded before
 * results are downloaded. Once RemoveExternalWindowsPointer has run, refreshing and node editing
 * do nothing.
 */
#include "kr_gui/dialogs/steering/KR_DLG_ViewerWindowSteering.h"

#include <krsa/ds/Model.h>
#include <krsa/ds/modelviews/ModelView.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>

#include "kr_core/kr_utilities.h"
#include "kr_gui/dialogs/steering/KR_DLG_SelectNodes.h"
#include "kr_gui/dialogs/steering/KR_GUI_SteeringDialog.h"
#include "kr_gui/dialogs/steering/KR_GUI_SteeringViews.h"
#include "kr_gui/dialogs/simulation/KR_DLG_ChangeCurveAttributes.h"
#include "kr_gui/dialogs/simulation/KR_DLG_ResultViewerProperties.h"
#include "kr_gui/viewers/KR_DS_ResultViewer.h"

wxIMPLEMENT_CLASS(KR_DLG_ViewerWindowSteering, KR_DLG_ViewerWindow);

KR_DLG_ViewerWindowSteering::KR_DLG_ViewerWindowSteering(KR_GUI_SteeringDialog* p_pcDialog,
                                                         krsa::ModelView* p_pcView, krsa::Model* p_pcModel)
    : KR_DLG_ViewerWindow(p_pcDialog), m_pcDialog(p_pcDialog), m_pcView(p_pcView), m_pcModel(p_pcModel) {
  // What this window does not do is not offered: exporting, the x axis and the check marks of
  // the node list belong to the steering dialog.
  for (wxWindow* l_pcControl : GetChildren())
    if (l_pcControl->GetId() == KR_ID_VIEWERWINDOW_EXPORT) l_pcControl->Disable();
  m_pcChoiceExportType->Disable();
  m_pcXAxisButton->Disable();
  m_pcSelectClearAllChkBox->Disable();
  if (!m_pcView) return;
  SetTitle(m_pcView->GetName());
  auto* l_pcAttribute = m_pcView->GetAttribute(wxT("VIEWER_TYPE"));
  KR_CHECK_POINTER(l_pcAttribute, return);
  const wxString l_sType = GetViewerType(int(m_pcView->GetAttributeValueUInt(wxT("VIEWER_TYPE"))));
  // Selecting by code sends no choice event, so OnChangeResultViewer does not run and the viewer
  // is created explicitly. It has to exist before LoadView, which gives up on a null viewer.
  m_pcChoiceResultViewer->SetStringSelection(l_sType);
  CreateResultViewer(l_sType);
  LoadView(m_pcResultViewer, m_pcView);
  SetSize(884, 810);
  if (p_pcDialog) {
    const wxRect l_cRect = p_pcDialog->GetRect();
    // GetRight() is the last column inside the dialog, so + 1 is the first one outside and + 10
    // the gap: a dialog at x 100 and 800 wide ends at 899, and the window opens at 910.
    Move(l_cRect.GetRight() + 1 + 10, l_cRect.GetTop());
  }
}

wxString KR_DLG_ViewerWindowSteering::GetViewerType(const int& p_nCode) {
  // A negative code falls back to 1; cast directly to unsigned it would become a huge number.
  return KR_SteeringViewerType(p_nCode < 0 ? 1u : unsigned(p_nCode));
}

bool KR_DLG_ViewerWindowSteering::LoadView(KR_DS_ResultViewer* p_pcViewer, krsa::ModelView* p_pcView) {
  if (!p_pcViewer || !p_pcView) return false;
  std::vector<KR_SteeringCurve> l_aCurves;
  // A false result is only passed on to the caller: the curves that were read are still loaded
  // below.
  const bool l_bWhole = KR_ReadSteeringCurves(p_pcView, l_aCurves);
  m_pcPlaceChoiceCheckListBox->Clear();
  p_pcViewer->ClearCurves();
  p_pcViewer->ClearShownCurves();
  m_cRowInfo.SetRowCount(unsigned(l_aCurves.size()));
  for (size_t l_n = 0; l_n < l_aCurves.size(); ++l_n) {
    const KR_SteeringCurve& l_rCurve = l_aCurves[l_n];
    m_pcPlaceChoiceCheckListBox->Append(l_rCurve.m_sName);
    m_pcPlaceChoiceCheckListBox->Check(unsigned(l_n), l_rCurve.m_bShow);
    m_cRowInfo.SetRowInfo(unsigned(l_n), unsigned(l_rCurve.m_nIndex), krsa::RM_ROW_TYPE(l_rCurve.m_nType));
    // The curve number is the list row, which OnItemDoubleClick relies on when it uses the
    // selected row as curve number.
    p_pcViewer->AddCurve(l_rCurve.m_sName, l_n, &m_aResultMatrix, wxEmptyString, -1, -1);
    p_pcViewer->ShowCurve(l_n, l_rCurve.m_bShow);
  }
  p_pcViewer->Update();
  return l_bWhole;
}

bool KR_DLG_ViewerWindowSteering::RefreshResults() {
  if (!m_pcDialog || IsDisconnected()) return false;
  const bool l_bDone = m_pcDialog->DownloadResults(m_cRowInfo, m_aResultMatrix, m_anXValues);
  // Redraws after a failed download too, since the matrix may have changed either way.
  if (m_pcResultViewer) m_pcResultViewer->Update();
  return l_bDone;
}

void KR_DLG_ViewerWindowSteering::OnRefresh(wxCommandEvent&) { RefreshResults(); }

void KR_DLG_ViewerWindowSteering::OnWindowActivate(wxActivateEvent& p_cEvent) {
  if (p_cEvent.GetActive())
    Raise();
  else
    Lower();
  p_cEvent.Skip();
}

void KR_DLG_ViewerWindowSteering::OnItemDoubleClick(wxCommandEvent& p_cEvent) {
  if (p_cEvent.GetInt() < 0) return;
  KR_CHECK_POINTER(m_pcResultViewer, return);
  const int l_nRow = m_pcPlaceChoiceCheckListBox->GetSelection();
  if (l_nRow < 0) return;
  const unsigned long l_nCurve = unsigned(l_nRow);
  KR_DLG_ChangeCurveAttributes l_cDialog(this, m_pcResultViewer->GetCurveColor(l_nCurve),
                                         m_pcResultViewer->GetCurveLineWidth(l_nCurve),
                                         m_pcResultViewer->GetCurveLineStyle(l_nCurve));
  if (l_cDialog.ShowModal() != wxID_OK) return;
  m_pcResultViewer->SetCurveLineWidth(l_nCurve, l_cDialog.GetLineWidth());
  m_pcResultViewer->SetCurveLineStyle(l_nCurve, l_cDialog.GetLineStyle());
  // The viewer takes the colour as text, red being "#FF0000". Width, style and colour are set on
  // the viewer alone; the view is not changed.
  m_pcResultViewer->SetCurveColor(l_nCurve, l_cDialog.GetColor().GetAsString(wxC2S_HTML_SYNTAX));
}

void KR_DLG_ViewerWindowSteering::OnEditViewerProperties(wxCommandEvent&) {
  if (!m_pcResultViewer) return;
  KR_DLG_ResultViewerProperties l_cDialog(m_pcResultViewer, this);
  l_cDialog.ShowModal();
}

void KR_DLG_ViewerWindowSteering::UpdateExportChoice(const wxString& p_sType) {
  if (p_sType == wxT("Tabular")) {
    // Entry 1 is the image export, which the tabular viewer does not get. Entry 0 is then selected
    // because the deleted one may have been the current choice. Changing between two other types
    // finds two entries and appends nothing.
    if (m_pcChoiceExportType->GetCount() > 1) m_pcChoiceExportType->Delete(1);
    m_pcChoiceExportType->SetSelection(0);
  } else if (m_pcChoiceExportType->GetCount() != 2) {
    m_pcChoiceExportType->Append(wxT("Image Export"));
  }
}

void KR_DLG_ViewerWindowSteering::OnChangeResultViewer(wxCommandEvent&) {
  const wxString l_sType = m_pcChoiceResultViewer->GetStringSelection();
  UpdateExportChoice(l_sType);
  if (m_pcResultViewer) {
    m_pcResultViewer->Destroy();
    delete m_pcResultViewer;
    m_pcResultViewer = nullptr;
  }
  CreateResultViewer(l_sType);
  // The new viewer starts without curves. They are added again over the existing matrix, so the
  // last results need no new download.
  LoadView(m_pcResultViewer, m_pcView);
  Layout();
}

void KR_DLG_ViewerWindowSteering::OnEditNodeList(wxCommandEvent&) {
  if (!m_pcView || !m_pcModel) return;
  KR_DLG_SelectNodes* l_pcDialog = new KR_DLG_SelectNodes(this, m_pcModel, m_pcView);
  if (l_pcDialog->ShowModal() == wxID_OK) {
    // Reloading comes first because it rebuilds the row table that RefreshResults sends;
    // downloading before it would fetch the rows of the old node list.
    LoadView(m_pcResultViewer, m_pcView);
    if (m_pcDialog) m_pcDialog->OnViewEdited(m_pcView);
    RefreshResults();
  }
  l_pcDialog->Destroy();
}

void KR_DLG_ViewerWindowSteering::RemoveExternalWindowsPointer() {
  m_pcParentWnd = nullptr;
  m_pcDialog = nullptr;
  m_pcView = nullptr;
  m_pcModel = nullptr;
}
