// "Connect to the server": the host and port lists kept in the user's configuration, the
// connect loop (until connected, cancelled or refused for its protocol version), the choice of
// a new model or a running one, the upload, and the hand-over of the client to a new steering
// dialog.
#pragma once
#include <wx/frame.h>

#include <memory>

#include "kr_core/KR_Error.h"

class wxButton;
class wxComboBox;
class wxGauge;
class wxStaticBoxSizer;
class wxStaticText;
class wxCloseEvent;
class KR_DS_Graph;
class KR_GUI_SteeringDialog;

namespace krsa {
class SteeringClient;
}

class KR_GUI_ConnectToServer : public wxFrame, public KR_Error {
 public:
  KR_GUI_ConnectToServer(wxWindow* p_pcParent, const wxString& p_sTitle, long p_nStyle);
  // Writes the lists first.
  ~KR_GUI_ConnectToServer() override;

  void OnConnect(wxCommandEvent& p_cEvent);
  void OnConnectionProperties(wxCommandEvent& p_cEvent);
  void OnClose(wxCommandEvent& p_cEvent);
  // The frame's close box: during the connect loop it acts as "Cancel" and the frame goes once
  // the loop has returned.
  void OnWindowClose(wxCloseEvent& p_cEvent);
  void ReadConfig();
  void UpdateConfig();
  void DisableButtons();
  void EnableButtons();
  bool ConnectToServer();

  // The steering dialog that the last connect sequence opened, or null.
  KR_GUI_SteeringDialog* GetLastSteeringDialog() const { return m_pcLastDialog; }
  bool IsConnecting() const { return m_bConnecting; }

  wxStaticText* m_pcStatus;
  wxGauge* m_pcGauge;
  wxButton* m_pcConnectButton;
  wxButton* m_pcDetailsButton;
  wxButton* m_pcCloseButton;
  wxStaticBoxSizer* m_pcPropertiesBox;
  wxComboBox* m_pcPortCombo;
  wxComboBox* m_pcHostCombo;

 private:
  // The window cannot be resized: its inside is made as large as its controls need, and kept
  // at least that large. Called whenever a row comes or goes, and again once the window is on
  // the screen, where the window manager's frame may differ from what the toolkit assumed.
  // The least size is set before the size, so that the window is never without one: a window
  // manager answering late (a loaded machine) made it as narrow as a few pixels in that gap. A
  // size below the least one that still comes is fitted again, a few times at most.
  void FitToControls();
  // Keeps what was typed: a text not among the items (ignoring case) goes first and is selected.
  static void KeepTyped(wxComboBox* p_pcCombo);

  wxString m_sPort = wxT("3000");
  wxString m_sHost = wxT("Localhost");
  KR_DS_Graph* m_pcGraph = nullptr;
  std::unique_ptr<krsa::SteeringClient> m_pcClient;
  KR_GUI_SteeringDialog* m_pcLastDialog = nullptr;
  bool m_bConnecting = false;
  bool m_bCloseAfterLoop = false;
  // Fits left after a size below the least, since the window was last shown.
  static constexpr int kRefits = 3;
  std::shared_ptr<int> m_pnRefitsLeft;
};
