// A separate window of one view of the steered model. It keeps a row table and a result matrix
// of its own, which the steering dialog downloads for it on each result refresh, so that it shows
// its own view's curves whichever view the dialog shows.
#pragma once
#include <krsa/SteeringAPI/SteeringVector.h>
#include <krsa/helper/ResultMatrixInfo.h>

#include "kr_gui/dialogs/simulation/KR_DLG_ViewerWindow.h"

class KR_GUI_SteeringDialog;

namespace krsa {
class Model;
class ModelView;
}  // namespace krsa

class KR_DLG_ViewerWindowSteering : public KR_DLG_ViewerWindow {
 public:
  // The view and the model are the dialog's; the dialog closes the window before either goes.
  KR_DLG_ViewerWindowSteering(KR_GUI_SteeringDialog* p_pcDialog, krsa::ModelView* p_pcView, krsa::Model* p_pcModel);

  static wxString GetViewerType(const int& p_nCode);
  // Loads the view's curves into the viewer, the node list and the window's own row table.
  bool LoadView(KR_DS_ResultViewer* p_pcViewer, krsa::ModelView* p_pcView);
  // Downloads the window's own results through the dialog and redraws; false when the download
  // failed (the window then shows no results).
  bool RefreshResults();

  void OnRefresh(wxCommandEvent& p_cEvent) override;
  void OnWindowActivate(wxActivateEvent& p_cEvent) override;
  void OnPlaceCheckUncheck(wxCommandEvent&) override {}
  void OnItemDoubleClick(wxCommandEvent& p_cEvent) override;
  void OnSelectClearAllItems(wxCommandEvent&) override {}
  void OnEditViewerProperties(wxCommandEvent& p_cEvent) override;
  void OnChangeResultViewer(wxCommandEvent& p_cEvent) override;
  void OnExportClick(wxCommandEvent&) override {}
  void OnChangeXAxis(wxCommandEvent&) override {}
  void OnEditNodeList(wxCommandEvent& p_cEvent) override;
  void RefreshWindow() override {}
  void RefreshCurrentWindow(int, wxString, int, int) override {}
  // The dialog lets the window go: it no longer reaches the dialog, the view or the model.
  void RemoveExternalWindowsPointer() override;

  krsa::ModelView* GetView() const { return m_pcView; }
  krsa::ResultMatrixInfo& GetRowInfo() { return m_cRowInfo; }
  const krsa::DoubleMatrix& GetResultMatrix() const { return m_aResultMatrix; }
  const std::vector<double>& GetXValues() const { return m_anXValues; }

 private:
  // Changing the viewer, adding its image export and the x axis as the viewer type allows.
  void UpdateExportChoice(const wxString& p_sType);

  KR_GUI_SteeringDialog* m_pcDialog;
  krsa::ModelView* m_pcView;
  krsa::Model* m_pcModel;
  krsa::ResultMatrixInfo m_cRowInfo{0};
  krsa::DoubleMatrix m_aResultMatrix;

  wxDECLARE_CLASS(KR_DLG_ViewerWindowSteering);
};
