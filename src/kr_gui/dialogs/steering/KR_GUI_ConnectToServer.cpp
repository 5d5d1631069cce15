/*
 * Connects to a steering server and opens the steering dialog on success. The Connect button's
 * label is the state: OnConnect starts the attempt loop when it reads "Connect" and cancels
 * otherwise, and the loop in ConnectToServer stops once the label is no longer "Cancel". The loop
 * yields to the event queue, so OnConnect and OnWindowClose can run nested inside it;
 * m_bConnecting and m_bCloseAfterLoop keep the frame alive until the outer call has returned. Once
 * connected, the user sends the current net or picks a running model, and the client passes to the
 * new dialog. The host and port lists are kept in the configuration.
 */
#include "kr_gui/dialogs/steering/KR_GUI_ConnectToServer.h"

#include <krsa/SteeringAPI/SteeringClient.h>
#include <krsa/ds/Model.h>
#include <wx/app.h>
#include <wx/busyinfo.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/fileconf.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <algorithm>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/check/KR_CPN_SyntaxChecking.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gui/dialogs/steering/KR_GUI_SteeringDialog.h"
#include "kr_gui/dialogs/steering/KR_GUI_SteeringModelBuilder.h"
#include "kr_gui/dialogs/steering/KR_GUI_SteeringOptions.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_toolkit/KR_WDG_WindowFit.h"

namespace {

std::unique_ptr<wxFileConfig> OpenConfig() {
  return std::unique_ptr<wxFileConfig>(new wxFileConfig(KR_APP_SHORT_NAME, KR_APP_VENDOR, wxEmptyString, wxEmptyString,
                                                        wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE));
}

// Fills a combo box from numbered keys and reports the index to select. Without a stored count the
// list gets just the default, and the index stays what the box had before, -1 for a new one.
void ReadList(wxFileConfig& p_rcConfig, wxComboBox* p_pcCombo, const wxString& p_sCountKey,
              const wxString& p_sSelectedKey, const wxString& p_sItemKey, const wxString& p_sDefault, int& p_rnSelected) {
  long l_nCount = long(p_pcCombo->GetCount());
  // Read before Clear(), which drops the selection; this value remains when the configuration
  // holds no selected index.
  long l_nSelected = p_pcCombo->GetSelection();
  p_pcCombo->Clear();
  if (p_rcConfig.Read(p_sCountKey, &l_nCount)) {
    p_rcConfig.Read(p_sSelectedKey, &l_nSelected);
    for (long l_n = 0; l_n < l_nCount; ++l_n) {
      wxString l_sValue;
      // A missing entry is skipped, so the list can end up shorter than the stored count.
      if (!p_rcConfig.Read(p_sItemKey + wxString::Format(wxT("%d"), int(l_n)), &l_sValue)) continue;
      // An empty entry is left out and moves the selection to the first item, as the stored index
      // may no longer fit: "a", "", "b" with index 2 gives the list "a", "b" and index 0.
      if (l_sValue.IsEmpty())
        l_nSelected = 0;
      else
        p_pcCombo->Append(l_sValue);
    }
  } else {
    p_pcCombo->Append(p_sDefault);
  }
  p_rnSelected = int(l_nSelected);
}

void WriteList(wxFileConfig& p_rcConfig, wxComboBox* p_pcCombo, const wxString& p_sCountKey,
               const wxString& p_sSelectedKey, const wxString& p_sItemKey) {
  // At most ten entries are stored. KeepTyped puts new names at the front, so the ones at the end
  // drop out first. Keys left from a longer list are not read again, because ReadList stops at the
  // count.
  const unsigned l_nCount = std::min(10u, p_pcCombo->GetCount());
  p_rcConfig.Write(p_sCountKey, long(l_nCount));
  p_rcConfig.Flush();
  p_rcConfig.Write(p_sSelectedKey, long(p_pcCombo->GetSelection()));
  p_rcConfig.Flush();
  for (unsigned l_n = 0; l_n < l_nCount; ++l_n) {
    p_rcConfig.Write(p_sItemKey + wxString::Format(wxT("%d"), int(l_n)), p_pcCombo->GetString(l_n));
    p_rcConfig.Flush();
  }
}

}  // namespace

KR_GUI_ConnectToServer::KR_GUI_ConnectToServer(wxWindow* p_pcParent, const wxString& p_sTitle, long p_nStyle)
    : wxFrame(p_pcParent, wxID_ANY, p_sTitle, wxDefaultPosition, wxDefaultSize, p_nStyle) {
  auto* l_pcMain = new wxBoxSizer(wxVERTICAL);
  auto* l_pcStatusRow = new wxBoxSizer(wxHORIZONTAL);
  m_pcStatus = new wxStaticText(this, wxID_ANY, wxT("Disconnected"));
  m_pcGauge = new wxGauge(this, wxID_ANY, 100);
  l_pcStatusRow->Add(m_pcStatus, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  l_pcStatusRow->Add(m_pcGauge, 1, wxEXPAND | wxALL, 5);
  l_pcMain->Add(l_pcStatusRow, 0, wxEXPAND);
  auto* l_pcButtons = new wxBoxSizer(wxHORIZONTAL);
  m_pcConnectButton = new wxButton(this, 0, wxT("Connect"));
  m_pcDetailsButton = new wxButton(this, 1, wxT("Show Details"));
  m_pcCloseButton = new wxButton(this, 2, wxT("Close"));
  for (wxButton* l_pcButton : {m_pcConnectButton, m_pcDetailsButton, m_pcCloseButton})
    l_pcButtons->Add(l_pcButton, 1, wxALL, 5);
  l_pcMain->Add(l_pcButtons, 0, wxEXPAND);
  m_pcPropertiesBox = new wxStaticBoxSizer(wxVERTICAL, this, wxT("Connection Properties"));
  wxWindow* l_pcBox = m_pcPropertiesBox->GetStaticBox();
  auto l_fnRow = [&](const wxString& p_sLabel, wxComboBox** p_ppcCombo) {
    auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
    l_pcRow->Add(new wxStaticText(l_pcBox, wxID_ANY, p_sLabel), 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    *p_ppcCombo = new wxComboBox(l_pcBox, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(100, -1), 0, nullptr,
                                 wxCB_DROPDOWN);
    // 100 wide, or as wide as the toolkit's box with its button needs.
    (*p_ppcCombo)->SetMinSize(wxSize(std::max(100, (*p_ppcCombo)->GetBestSize().x), -1));
    l_pcRow->Add(*p_ppcCombo, 0, wxALL, 5);
    m_pcPropertiesBox->Add(l_pcRow, 0, wxEXPAND);
  };
  l_fnRow(wxT("Service"), &m_pcPortCombo);
  l_fnRow(wxT("Server"), &m_pcHostCombo);
  l_pcMain->Add(m_pcPropertiesBox, 0, wxEXPAND | wxALL, 5);
  SetSizer(l_pcMain);
  // Hidden before the first fit, so that the frame opens at the size without the connection
  // properties.
  l_pcMain->Show(m_pcPropertiesBox, false);
  ReadConfig();
  m_pcGauge->Hide();
  FitToControls();
  Centre(wxBOTH);
  // Host and port are passed again with each attempt, so what counts is the text in the boxes when
  // Connect is pressed.
  m_pcClient.reset(new krsa::SteeringClient(m_sHost, m_sPort));
  Bind(wxEVT_BUTTON, &KR_GUI_ConnectToServer::OnConnect, this, 0);
  Bind(wxEVT_BUTTON, &KR_GUI_ConnectToServer::OnConnectionProperties, this, 1);
  Bind(wxEVT_BUTTON, &KR_GUI_ConnectToServer::OnClose, this, 2);
  Bind(wxEVT_BUTTON, &KR_GUI_ConnectToServer::OnClose, this, wxID_CLOSE);
  Bind(wxEVT_CLOSE_WINDOW, &KR_GUI_ConnectToServer::OnWindowClose, this);
  Bind(wxEVT_SHOW, [this](wxShowEvent& p_cEvent) {
    p_cEvent.Skip();
    if (!p_cEvent.IsShown()) return;
    *m_pnRefitsLeft = kRefits;
    // Deferred until the show event has been handled, so the fit runs on a frame that is already
    // shown.
    CallAfter([this]() { FitToControls(); });
  });
  m_pnRefitsLeft = KR_WDG_WindowFit::FitAgainWhenShrunk(
      this, [this] { return GetMinClientSize(); }, [this] { FitToControls(); }, kRefits);
}

// Makes the frame as large as its visible controls need. It has to be called after each change of
// what is shown, as the buttons, the gauge and the properties box do.
void KR_GUI_ConnectToServer::FitToControls() {
  Layout();
  const wxSize l_cNeeded = GetSizer()->GetMinSize();
  // The minimum is set before the size: when controls were hidden, the old, larger minimum could
  // keep the frame from shrinking.
  SetMinClientSize(l_cNeeded);
  SetClientSize(l_cNeeded);
  Layout();
}

// The combo boxes are children that the base class destroys later, so their lists can still be
// read here.
KR_GUI_ConnectToServer::~KR_GUI_ConnectToServer() { UpdateConfig(); }

void KR_GUI_ConnectToServer::ReadConfig() {
  std::unique_ptr<wxFileConfig> l_pcConfig = OpenConfig();
  int l_nHost = -1, l_nPort = -1;
  ReadList(*l_pcConfig, m_pcHostCombo, wxT("HostNamesCount"), wxT("SelectedHostName"), wxT("HostServers"),
           wxT("localhost"), l_nHost);
  ReadList(*l_pcConfig, m_pcPortCombo, wxT("HostPortCount"), wxT("SelectedHostPort"), wxT("HostPort"), wxT("3000"),
           l_nPort);
  if (m_pcPortCombo->GetCount() == 0) {
    m_pcPortCombo->Append(wxT("3000"));
    m_pcHostCombo->Append(wxT("localhost"));
  }
  for (auto l_rEntry : {std::make_pair(m_pcPortCombo, l_nPort), std::make_pair(m_pcHostCombo, l_nHost)}) {
    // An index outside the list, such as -1 or 3 with two entries, leaves the text empty while the
    // entries stay available in the drop-down.
    if (l_rEntry.second >= 0 && unsigned(l_rEntry.second) < l_rEntry.first->GetCount())
      l_rEntry.first->SetSelection(l_rEntry.second);
    else
      l_rEntry.first->SetValue(wxEmptyString);
  }
}

void KR_GUI_ConnectToServer::UpdateConfig() {
  std::unique_ptr<wxFileConfig> l_pcConfig = OpenConfig();
  WriteList(*l_pcConfig, m_pcHostCombo, wxT("HostNamesCount"), wxT("SelectedHostName"), wxT("HostServers"));
  WriteList(*l_pcConfig, m_pcPortCombo, wxT("HostPortCount"), wxT("SelectedHostPort"), wxT("HostPort"));
}

// The Connect button stays enabled because it serves as Cancel during the attempts.
void KR_GUI_ConnectToServer::DisableButtons() {
  m_pcCloseButton->Disable();
  m_pcDetailsButton->Disable();
  m_pcGauge->Show();
  FitToControls();
}

void KR_GUI_ConnectToServer::EnableButtons() {
  m_pcCloseButton->Enable();
  m_pcDetailsButton->Enable();
  m_pcGauge->Hide();
  FitToControls();
}

// Puts a typed name at the front of the list and selects it. Empty text and names already listed,
// compared without regard to case, change nothing, so no duplicates arise.
void KR_GUI_ConnectToServer::KeepTyped(wxComboBox* p_pcCombo) {
  const wxString l_sText = p_pcCombo->GetValue();
  if (l_sText.IsEmpty() || p_pcCombo->FindString(l_sText, false) != wxNOT_FOUND) return;
  p_pcCombo->Insert(l_sText, 0);
  p_pcCombo->SetSelection(0);
}

void KR_GUI_ConnectToServer::OnConnect(wxCommandEvent&) {
  // Cancel branch, normally entered from the Yield in ConnectToServer while the outer OnConnect is
  // still running. Changing the label is what ends the loop; the outer call then enables the
  // buttons once more.
  if (m_pcConnectButton->GetLabel() != wxT("Connect")) {
    m_pcConnectButton->SetLabel(wxT("Connect"));
    if (m_pcClient) m_pcClient->DisConnectFromServer();
    EnableButtons();
  } else {
    if (m_pcHostCombo->GetValue().IsEmpty()) {
      KR_MESSAGEBOX(wxT("The server name is empty. Cannot make a connection. Please enter/select a server name from "
                        "show details."),
                    wxT("Information"), wxOK | wxCENTRE);
      return;
    }
    if (m_pcPortCombo->GetValue().IsEmpty()) {
      KR_MESSAGEBOX(wxT("The service name is empty. Cannot make a connection. Please enter/select a service name "
                        "from show details."),
                    wxT("Information"), wxOK | wxCENTRE);
      return;
    }
    m_pcConnectButton->SetLabel(wxT("Cancel"));
    // Saves the lists before the attempts. A newly typed name joins its list only in KeepTyped
    // below and is stored by the next UpdateConfig, at the latest in the destructor.
    UpdateConfig();
    DisableButtons();
    m_bConnecting = true;
    ConnectToServer();
    m_bConnecting = false;
    EnableButtons();
    m_pcConnectButton->SetLabel(wxT("Connect"));
  }
  KeepTyped(m_pcHostCombo);
  KeepTyped(m_pcPortCombo);
  // In a nested cancel m_bConnecting is still true, so the frame is left alone; only the outer
  // call, with ConnectToServer finished, destroys it.
  if (m_bCloseAfterLoop && !m_bConnecting) Destroy();
}

// Runs the whole way from the first attempt to the open steering dialog. A cancel by the user, in
// the loop or in the options, returns true like a success; false stands for a problem.
bool KR_GUI_ConnectToServer::ConnectToServer() {
  m_sPort = m_pcPortCombo->GetValue();
  m_sHost = m_pcHostCombo->GetValue();
  m_pcGraph = nullptr;
  // The client is null after an earlier connection handed it to its dialog, so each steering
  // dialog works with its own.
  if (!m_pcClient) m_pcClient.reset(new krsa::SteeringClient(m_sHost, m_sPort));
  // Every attempt waits at most the client's time-out; the user's Cancel is handled between two.
  while (true) {
    if (m_pcConnectButton->GetLabel() != wxT("Cancel")) {
      m_pcGauge->SetValue(0);
      return true;
    }
    m_pcGauge->Pulse();
    const int l_nResult = m_pcClient->ConnectToServer(m_sHost, m_sPort, false);
    if (l_nResult == krsa::SUCCESS) break;
    // Different versions cannot be cured by trying again, so this result ends the loop; other
    // failures are retried until the user cancels.
    if (l_nResult == krsa::VERSION_MISMATCH) {
      KR_MESSAGEBOX(wxT("The server and client communication have different versions."), wxT("Error"), wxOK | wxCENTRE);
      return false;
    }
    // The pause keeps attempts that fail at once from spinning. Yield then dispatches pending
    // events, which is where a click on Cancel or a close of the frame takes effect.
    wxMilliSleep(50);
    wxTheApp->Yield(true);
  }
  // The net in front once connected is the one offered to send: the net that was in front when
  // Connect was pressed may have been closed while the attempts went on.
  bool l_bNewModel = false;
  wxString l_sNetclass;
  if (KR_MDI_Doc* l_pcDoc = KR_Core::Instance()->GetCurrentDoc()) {
    m_pcGraph = l_pcDoc->GetGraph();
    KR_CHECK_POINTER(m_pcGraph, return false);
    l_sNetclass = m_pcGraph->GetNetclass() ? m_pcGraph->GetNetclass()->GetName() : wxString();
    l_bNewModel = KR_GUI_SteeringModelBuilder::CanSend(l_sNetclass);
  }
  std::vector<wxString> l_asNames;
  m_pcClient->GetRuningModelNames(l_asNames);
  // With no net to send and no model running there is nothing to choose in the options dialog, so
  // the connection is dropped again.
  if (!l_bNewModel && l_asNames.empty()) {
    KR_MESSAGEBOX(wxT("No models in the server, please open a model in Korvel and try again"), wxT("Default caption"),
                  wxOK | wxCENTRE);
    m_pcClient->DisConnectFromServer();
    return false;
  }
  KR_GUI_SteeringOptions l_cOptions(this, m_pcClient.get(), l_bNewModel, wxT("Steering Options"));
  if (l_cOptions.ShowModal() != wxID_OK) {
    m_pcGauge->SetValue(0);
    return true;
  }
  int l_nResult = krsa::FAILURE;
  if (l_cOptions.SendNewModel()) {
    KR_GUI_SteeringModelBuilder l_cBuilder(m_pcGraph);
    krsa::Model* l_pcModel = nullptr;
    if (KR_GUI_SteeringModelBuilder::IsColoured(l_sNetclass)) {
      // The check's findings are only logged; a net it refuses is not sent, and the user is told why.
      KR_CPN_ErrorSink::Recorder l_cFindings;
      KR_CPN_SyntaxChecking l_cCheck;
      l_cCheck.SetGraph(m_pcGraph);
      if (!l_cCheck.SyntaxChecking()) {
        wxString l_sFindings;
        // Blank findings are skipped and the others trimmed, each on a line of its own below the
        // message.
        for (const wxString& l_sText : l_cFindings.Texts())
          if (!l_sText.Strip(wxString::both).IsEmpty()) l_sFindings += wxT("\n") + l_sText.Strip(wxString::both);
        KR_MESSAGEBOX(wxT("The coloured net does not pass its syntax check and is not sent.") + l_sFindings,
                      wxT("Error"), wxOK | wxCENTRE);
        m_pcGauge->SetValue(0);
        return false;
      }
      KR_DS_ColPN_Unfolding l_cUnfolding;
      l_cUnfolding.SetGraph(m_pcGraph);
      if (!l_cUnfolding.Unfolding()) return false;
      // Built inside this block because the unfolded net is obtained from l_cUnfolding, which ends
      // with it.
      l_pcModel = l_cBuilder.BuildColoured(l_cOptions.GetModelName(), l_cUnfolding.GetUnfolded());
    } else {
      l_pcModel = l_cBuilder.BuildPlain(l_cOptions.GetModelName());
    }
    if (!l_pcModel) {
      KR_MESSAGEBOX(l_cBuilder.GetProblem(), wxT("Error"), wxOK | wxCENTRE);
      return false;
    }
    // The notice stays up until this block ends, so it is gone before a refusal or failure message
    // appears below.
    wxBusyInfo l_cNotice(wxT("Sending the model to the server. Please wait, working..."));
    wxStopWatch l_cWatch;
    l_nResult = m_pcClient->Initialize(l_pcModel);
    KR_LOGDEBUG_(wxT("Steering initialization time=") + wxString::Format(wxT("%gs"), l_cWatch.Time() / 1000.0));
  } else {
    l_nResult = m_pcClient->Initialize(l_cOptions.GetSelectedModel());
  }
  // Tested before the general failure, which would also match, so that the server's own reason is
  // shown.
  if (l_nResult == krsa::MODEL_REFUSED) {
    KR_MESSAGEBOX(wxT("The server refused the model: ") + m_pcClient->GetRefusal(), wxT("Default caption"),
                  wxOK | wxCENTRE);
    m_pcGauge->SetValue(0);
    return false;
  }
  if (l_nResult != krsa::SUCCESS) {
    KR_MESSAGEBOX(wxT("The connection with the server can not be initialized"), wxT("Default caption"),
                  wxOK | wxCENTRE);
    return false;
  }
  // release() gives up ownership and leaves m_pcClient null, so this frame no longer deletes or
  // disconnects the client the dialog is using.
  m_pcLastDialog = new KR_GUI_SteeringDialog(this, m_pcClient.release(), wxT("Steering GUI"));
  m_pcLastDialog->Show();
  m_pcGauge->SetValue(0);
  return true;
}

void KR_GUI_ConnectToServer::OnConnectionProperties(wxCommandEvent&) {
  const bool l_bShow = m_pcDetailsButton->GetLabel() != wxT("Hide Details");
  GetSizer()->Show(m_pcPropertiesBox, l_bShow);
  m_pcDetailsButton->SetLabel(l_bShow ? wxT("Hide Details") : wxT("Show Details"));
  FitToControls();
}

// Only hides the frame, so the lists and the typed text are still there when it is shown again.
void KR_GUI_ConnectToServer::OnClose(wxCommandEvent&) { Hide(); }

void KR_GUI_ConnectToServer::OnWindowClose(wxCloseEvent& p_cEvent) {
  // With no attempt running, Skip lets the default handling destroy the frame.
  if (!m_bConnecting) {
    p_cEvent.Skip();
    return;
  }
  // ConnectToServer is still on the call stack and uses the members, so destruction is put off:
  // the flag makes OnConnect destroy the frame once the attempt has ended.
  if (p_cEvent.CanVeto()) p_cEvent.Veto();
  m_bCloseAfterLoop = true;
  // The label is checked because OnConnect acts as a switch: after an earlier cancel it reads
  // "Connect", and the call would start a new attempt instead of ending the current one.
  if (m_pcConnectButton->GetLabel() == wxT("Cancel")) {
    wxCommandEvent l_cCancel(wxEVT_BUTTON, 0);
    OnConnect(l_cCancel);
  }
}
