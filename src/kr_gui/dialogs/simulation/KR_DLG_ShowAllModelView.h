// The viewer window a simulation dialog opens for one of its views: builds its viewer from the
// view, takes the curve data and x values from the dialog, and writes the user's check marks and
// viewer type back into the view.
#pragma once
#include <memory>

#include "kr_gui/dialogs/simulation/KR_DLG_ViewerWindow.h"

class KR_DS_ColListAttribute;
class KR_DS_Graph;
class KR_DS_Metadata;
class KR_DS_PlotViewer;
class KR_DLG_PlacesSelection;

class KR_DLG_ShowAllModelView : public KR_DLG_ViewerWindow {
 public:
  KR_DLG_ShowAllModelView(KR_DLG_Simulation* p_pcParent, KR_DS_Metadata* p_pcView, KR_DS_Graph* p_pcGraph);

  // The view's "ViewerType", empty when it has none.
  wxString GetViewerType();
  // Fills a fresh viewer and the node list from the view; false without a dialog or curve table.
  bool LoadView(KR_DS_ResultViewer* p_pcViewer, KR_DS_Metadata* p_pcView);
  void LoadCurveSetting(KR_DS_ResultViewer* p_pcViewer, KR_DS_ColListAttribute* p_pcCurveInfo,
                        const unsigned int& p_nRow);
  wxString GetViewAttributeValue(KR_DS_Metadata* p_pcView, const wxString& p_sName);

  void OnRefresh(wxCommandEvent& p_cEvent) override;
  void OnWindowActivate(wxActivateEvent& p_cEvent) override;
  void OnPlaceCheckUncheck(wxCommandEvent& p_cEvent) override;
  void OnItemDoubleClick(wxCommandEvent& p_cEvent) override;
  void OnSelectClearAllItems(wxCommandEvent& p_cEvent) override;
  void OnEditViewerProperties(wxCommandEvent& p_cEvent) override;
  void OnChangeResultViewer(wxCommandEvent& p_cEvent) override;
  void OnExportClick(wxCommandEvent& p_cEvent) override;
  void OnChangeXAxis(wxCommandEvent& p_cEvent) override;
  void OnEditNodeList(wxCommandEvent& p_cEvent) override;
  void OnDisconnect(wxCommandEvent& p_cEvent) override;
  void RefreshWindow() override;
  void RefreshCurrentWindow(int p_nCurve, wxString p_sColour, int p_nLineWidth, int p_nLineStyle) override;
  void RemoveExternalWindowsPointer() override;

  // Writes the plot's picture in the format of the filter under the path with that format's
  // extension; a failure is told to the user.
  bool ExportImage(KR_DS_PlotViewer* p_pcPlot, const wxString& p_sPath, int p_nFilter);
  // Stores a curve's colour, width and style in its row and shows them.
  void SetCurveAttributes(unsigned p_nRow, const wxColour& p_cColour, int p_nWidth, int p_nStyle);
  // The viewer's settings after its properties dialog: into the view, the window resized.
  void ApplyViewerProperties();
  KR_DS_Metadata* GetModelView() const { return m_pcModelView; }
  // The frame size for a view's stored window size: width + 284, height + 210 but at least 810;
  // stored values are bounded so a hostile net cannot ask for a giant window.
  static wxSize SizeForView(const wxString& p_sWidth, const wxString& p_sHeight);
  // Larger stored sizes are taken as this.
  static constexpr long kMaxStoredSide = 8192;

 protected:
  // The node selection "Edit Node List" shows for the view.
  virtual std::unique_ptr<KR_DLG_PlacesSelection> NewNodeListDialog();

 private:
  void ApplyViewSize();
  // Enables what the viewer type and the connection allow.
  void UpdateControls();

  KR_DS_Metadata* m_pcModelView;
  KR_DS_Graph* m_pcGraph;

  wxDECLARE_CLASS(KR_DLG_ShowAllModelView);
};
