// The abstract frame that shows one result view outside its simulation dialog: a result viewer,
// the view's curves with check marks, and rows of controls for the viewer type, export, x axis,
// node list, refresh, connection and closing. Subclasses give the handlers their meaning.
#pragma once
#include <wx/frame.h>

#include <vector>

#include "kr_core/KR_Error.h"

class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxCheckListBox;
class wxChoice;
class wxStaticBoxSizer;
class KR_DLG_Simulation;
class KR_DS_ResultViewer;

enum {
  KR_ID_VIEWERWINDOW_REFRESH = 0,
  KR_ID_VIEWERWINDOW_DISCONNECT = 1,
  KR_ID_VIEWERWINDOW_NODELIST = 2,
  KR_ID_VIEWERWINDOW_SELECTALL = 3,
  KR_ID_VIEWERWINDOW_VIEWERTYPE = 4,
  KR_ID_VIEWERWINDOW_EDIT = 5,
  KR_ID_VIEWERWINDOW_EXPORT = 6,
  KR_ID_VIEWERWINDOW_XAXIS = 7,
  KR_ID_VIEWERWINDOW_EDITNODELIST = 8,
  KR_ID_VIEWERWINDOW_HIDENODELIST = 9
};

class KR_DLG_ViewerWindow : public wxFrame, public KR_Error {
 public:
  // Created hidden; the opener shows it. The parent may be null.
  explicit KR_DLG_ViewerWindow(KR_DLG_Simulation* p_pcParent);
  // Deletes the viewer.
  ~KR_DLG_ViewerWindow() override;

  virtual void OnRefresh(wxCommandEvent& p_cEvent) = 0;
  virtual void OnClose(wxCommandEvent& p_cEvent);
  virtual void OnWindowClose(wxCloseEvent& p_cEvent);
  // Takes the window out of its dialog's list.
  virtual void DoClose();
  virtual void OnDisconnect(wxCommandEvent& p_cEvent);
  virtual void OnWindowActivate(wxActivateEvent& p_cEvent) = 0;
  virtual void OnPlaceCheckUncheck(wxCommandEvent& p_cEvent) = 0;
  virtual void OnItemDoubleClick(wxCommandEvent& p_cEvent) = 0;
  virtual void OnSelectClearAllItems(wxCommandEvent& p_cEvent) = 0;
  virtual void OnEditViewerProperties(wxCommandEvent& p_cEvent) = 0;
  virtual void OnChangeResultViewer(wxCommandEvent& p_cEvent) = 0;
  virtual void OnExportClick(wxCommandEvent& p_cEvent) = 0;
  virtual void OnChangeXAxis(wxCommandEvent& p_cEvent) = 0;
  virtual void OnEditNodeList(wxCommandEvent& p_cEvent) = 0;
  virtual void OnShowHideNodeList(wxCommandEvent& p_cEvent);
  // Creates and stores the viewer of the type ("Tabular", "xyPlot", "Histogram"); any other name
  // creates none and keeps the stored one. The old viewer is the caller's to destroy first.
  virtual void CreateResultViewer(const wxString& p_sType);
  // Rebuilds the viewer from the view; nothing while disconnected.
  virtual void RefreshWindow() = 0;
  virtual void RefreshCurrentWindow(int p_nCurve, wxString p_sColour, int p_nLineWidth, int p_nLineStyle) = 0;
  // Detaches the window from its dialog.
  virtual void RemoveExternalWindowsPointer() = 0;

  KR_DS_ResultViewer* GetResultViewer() const { return m_pcResultViewer; }
  KR_DLG_Simulation* GetParentDialog() const { return m_pcParentWnd; }
  bool IsDisconnected() const { return m_bDisconnected; }
  bool IsNodeListShown() const { return m_bNodeListShown; }
  wxCheckListBox* GetNodeList() const { return m_pcPlaceChoiceCheckListBox; }
  wxCheckBox* GetSelectAllBox() const { return m_pcSelectClearAllChkBox; }
  wxChoice* GetViewerTypeChoice() const { return m_pcChoiceResultViewer; }
  wxChoice* GetExportChoice() const { return m_pcChoiceExportType; }

 protected:
  void ShowNodeColumn(bool p_bShow);

  wxBoxSizer* m_pcTopSizer = nullptr;
  KR_DS_ResultViewer* m_pcResultViewer = nullptr;
  std::vector<double> m_anXValues;
  wxStaticBoxSizer* m_pcViewerSizer = nullptr;
  wxButton* m_pcRefreshButton = nullptr;
  wxButton* m_pcDisconnectButton = nullptr;
  KR_DLG_Simulation* m_pcParentWnd;
  bool m_bDisconnected = false;
  wxCheckListBox* m_pcPlaceChoiceCheckListBox = nullptr;
  wxCheckBox* m_pcSelectClearAllChkBox = nullptr;
  wxChoice* m_pcChoiceResultViewer = nullptr;
  wxChoice* m_pcChoiceExportType = nullptr;
  wxBoxSizer* m_pcNodeColumnSizer = nullptr;
  wxButton* m_pcShowHideButton = nullptr;
  wxButton* m_pcXAxisButton = nullptr;
  wxButton* m_pcEditButton = nullptr;
  wxButton* m_pcEditNodeListButton = nullptr;
  bool m_bNodeListShown = true;
  wxBoxSizer* m_pcMainRowSizer = nullptr;

 private:
  wxDECLARE_CLASS(KR_DLG_ViewerWindow);
};
