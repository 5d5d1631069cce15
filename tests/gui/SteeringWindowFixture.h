// The steering window tests' fixture: a hybrid net, the project's steering server on a free port,
// the connect window as the View menu opens it, the upload and pictures of windows.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/combobox.h>
#include <wx/fileconf.h>
#include <wx/gauge.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/time.h>

#include <krsa/SteeringAPI/SteeringClient.h>
#include <krsa/ds/ColoredModel.h>
#include <krsa/ds/Model.h>
#include <krsa/ds/attributes/AttributeTransitionConnection.h>
#include <krsa/helper/SimulatorAttribute.h>

#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "DialogAnswers.h"
#include "ScreenGrab.h"
#include "ServerProcess.h"
#include "SteeringConnect.h"
#include "TestPaths.h"
#include "WaitUntil.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStUnfolding.h"
#include "kr_gui/dialogs/steering/KR_DLG_SimulatorSetting.h"
#include "kr_gui/dialogs/steering/KR_DS_GUI_SteeringSetting.h"
#include "kr_gui/dialogs/steering/KR_GUI_ConnectToServer.h"
#include "kr_gui/dialogs/steering/KR_GUI_SteeringDialog.h"
#include "kr_gui/dialogs/steering/KR_GUI_SteeringModelBuilder.h"
#include "kr_gui/dialogs/steering/KR_GUI_SteeringOptions.h"
#include "kr_gui/dialogs/steering/KR_GUI_SteeringSubWindow.h"
#include "kr_gui/korvel.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/widgets/KR_WDG_SpinCtrlDouble.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"
#include "test_stochastic_sim_fixture.h"

using korvel_test::PushDialogAction;
using korvel_test::PushDialogAnswer;
using korvel_test::TakeShownDialogs;

namespace {

std::vector<std::string> Texts(const std::vector<wxString>& p_as) {
  std::vector<std::string> l_as;
  for (const wxString& l_s : p_as) l_as.push_back(l_s.utf8_string());
  return l_as;
}

bool Shown(const std::vector<korvel_test::ShownDialog>& p_a, const std::string& p_sMessage) {
  for (const auto& l_r : p_a)
    if (l_r.message == p_sMessage) return true;
  return false;
}

// A peer that listens on a free port and greets with another protocol version.
class OtherVersionPeer {
 public:
  OtherVersionPeer() {
    m_nListen = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in l_cAddress{};
    l_cAddress.sin_family = AF_INET;
    l_cAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_nListen, reinterpret_cast<sockaddr*>(&l_cAddress), sizeof l_cAddress);
    socklen_t l_nLength = sizeof l_cAddress;
    ::getsockname(m_nListen, reinterpret_cast<sockaddr*>(&l_cAddress), &l_nLength);
    m_nPort = ntohs(l_cAddress.sin_port);
    ::listen(m_nListen, 1);
    m_cThread = std::thread([this] {
      int l_nConnection = ::accept(m_nListen, nullptr, nullptr);
      if (l_nConnection < 0) return;
      const unsigned char l_achVersion[4] = {6, 0, 0, 0};
      (void)!::write(l_nConnection, l_achVersion, 4);
      char l_ch = 0;
      (void)!::read(l_nConnection, &l_ch, 1);
      ::close(l_nConnection);
    });
  }
  ~OtherVersionPeer() {
    ::shutdown(m_nListen, SHUT_RDWR);
    ::close(m_nListen);
    m_cThread.join();
  }
  unsigned short m_nPort = 0;

 private:
  int m_nListen = -1;
  std::thread m_cThread;
};

}  // namespace

class SteeringWindowTest : public RunsDialogTest {
 protected:
  // The hybrid net: continuous places C1, C2 and discrete places P1, P2; the transitions s
  // (stochastic), c (continuous), i (immediate), d (deterministic) and p (scheduled); the
  // constant k = 3; a read arc P1 -> s, arcs C1 -> c with the weight k, c -> C2, s -> P2,
  // i -> P1 and p -> P2.
  void HybridNet() {
    NewNet("Hybrid Petri Net");
    AddConstant(wxT("k"), wxT("all"), wxT("double"), {{wxT("Main"), wxT("3")}}, 0);
    KR_DS_Node* l_pcC1 = New(wxT("Place, Continuous"), wxT("C1"));
    KR_DS_Node* l_pcC2 = New(wxT("Place, Continuous"), wxT("C2"));
    KR_DS_Node* l_pcP1 = New(wxT("Place"), wxT("P1"));
    KR_DS_Node* l_pcP2 = New(wxT("Place"), wxT("P2"));
    Set(l_pcC1, wxT("Marking"), wxT("2.5"));
    Set(l_pcP1, wxT("Marking"), wxT("4"));
    KR_DS_Node* l_pcP = New(wxT("Scheduled Transition"), wxT("p"));
    KR_DS_Node* l_pcD = New(wxT("Deterministic Transition"), wxT("d"));
    KR_DS_Node* l_pcI = New(wxT("Immediate Transition"), wxT("i"));
    KR_DS_Node* l_pcC = New(wxT("Transition, Continuous"), wxT("c"));
    KR_DS_Node* l_pcS = New(wxT("Transition"), wxT("s"));
    SetCell(l_pcS, wxT("FunctionList"), 1, wxT("MassAction(0.5)"));
    SetCell(l_pcC, wxT("FunctionList"), 1, wxT("MassAction(k)"));
    SetCell(l_pcI, wxT("FunctionList"), 1, wxT("2"));
    SetCell(l_pcD, wxT("DelayList"), 1, wxT("7"));
    SetCell(l_pcP, wxT("PeriodicList"), 1, wxT("0"));
    SetCell(l_pcP, wxT("PeriodicList"), 2, wxT("10"));
    SetCell(l_pcP, wxT("PeriodicList"), 3, wxT("_SimEnd"));
    Connect(wxT("Read Edge"), l_pcP1, l_pcS, wxT("1"));
    Connect(wxT("Edge"), l_pcC1, l_pcC, wxT("k"));
    Connect(wxT("Edge"), l_pcC, l_pcC2, wxT("1"));
    Connect(wxT("Edge"), l_pcS, l_pcP2, wxT("1"));
    Connect(wxT("Edge"), l_pcI, l_pcP1, wxT("1"));
    Connect(wxT("Edge"), l_pcP, l_pcP2, wxT("2"));
    SetSetting(wxT("interval start"), wxT("0"));
    SetSetting(wxT("interval end"), wxT("100"));
    SetSetting(wxT("output step"), wxT("100"));
  }
  void SetSetting(const wxString& p_sName, const wxString& p_sValue) {
    ASSERT_TRUE(Settings()->GetAttribute(p_sName)->SetValueString(p_sValue, true)) << p_sName;
  }

  void TearDown() override {
    for (wxWindow* l_pcWindow : wxTopLevelWindows)
      if (dynamic_cast<KR_GUI_ConnectToServer*>(l_pcWindow)) l_pcWindow->Destroy();
    Flush();
    RunsDialogTest::TearDown();
  }

  // The connect window as the View menu's entry opens it, with host and port typed.
  KR_GUI_ConnectToServer* OpenConnectWindow(unsigned short p_nPort) {
    KR_GUI_Mainframe* l_pcFrame = m_pcApp->GetMainframe();
    wxMenuItem* l_pcItem = l_pcFrame->GetMenuBar()->FindItem(KR_ID_STEERING_MODE);
    EXPECT_NE(l_pcItem, nullptr);
    if (l_pcItem) {
      EXPECT_EQ(l_pcItem->GetItemLabel(), wxT("Start Steering-Mode\tF7"));
    }
    KR_GUI_ConnectToServer* l_pcWindow = gui_test::OpenSteeringConnectWindow(p_nPort);
    EXPECT_NE(l_pcWindow, nullptr);
    return l_pcWindow;
  }

  // "Connect", with the options dialog answered by the action.
  KR_GUI_SteeringDialog* ConnectTo(KR_GUI_ConnectToServer* p_pcWindow,
                                 const std::function<void(KR_GUI_SteeringOptions*)>& p_fOptions) {
    PushDialogAction([p_fOptions](wxDialog* p_pcDialog) {
      auto* l_pcOptions = dynamic_cast<KR_GUI_SteeringOptions*>(p_pcDialog);
      ASSERT_NE(l_pcOptions, nullptr);
      p_fOptions(l_pcOptions);
    });
    korvel_test::Press(p_pcWindow, 0);
    return p_pcWindow->GetLastSteeringDialog();
  }
  // "Connect", whose options dialog offers one running model and nothing else (no net to send),
  // in *p_pbAlone, and attaches to it.
  KR_GUI_SteeringDialog* AttachToTheOnlyModel(KR_GUI_ConnectToServer* p_pcWindow, bool* p_pbAlone) {
    return ConnectTo(p_pcWindow, [p_pbAlone](KR_GUI_SteeringOptions* p_pcOptions) {
      *p_pbAlone = !p_pcOptions->m_pcModelOptionBox && !p_pcOptions->m_pcModelName &&
                   p_pcOptions->m_pcRunningModels->IsEnabled() && p_pcOptions->m_pcRunningModels->GetCount() == 1;
      p_pcOptions->m_pcRunningModels->SetSelection(0);
      PressOk(p_pcOptions);
    });
  }
  static void PressOk(wxDialog* p_pcDialog) {
    wxCommandEvent l_cOk(wxEVT_BUTTON, wxID_OK);
    l_cOk.SetEventObject(p_pcDialog);
    p_pcDialog->ProcessWindowEvent(l_cOk);
  }
  static void SendNewModel(KR_GUI_SteeringOptions* p_pcOptions, const wxString& p_sName) {
    p_pcOptions->m_pcModelName->SetValue(p_sName);
    PressOk(p_pcOptions);
  }

  // The copy of the example uploaded under the name through the View menu's connect window.
  // A coloured net is unfolded on the way: its unfolding dialog is answered with Start.
  KR_GUI_SteeringDialog* UploadExample(const std::string& p_sExample, const wxString& p_sName) {
    Open(p_sExample);
    KR_GUI_ConnectToServer* l_pcWindow = OpenConnectWindow(m_cServer.Port());
    if (!l_pcWindow) return nullptr;
    PushDialogAction([p_sName](wxDialog* p_pcDialog) {
      auto* l_pcOptions = dynamic_cast<KR_GUI_SteeringOptions*>(p_pcDialog);
      ASSERT_NE(l_pcOptions, nullptr);
      SendNewModel(l_pcOptions, p_sName);
    });
    if (KR_GUI_SteeringModelBuilder::IsColoured(m_pcGraph->GetNetclass()->GetName()))
      PushDialogAction([](wxDialog* p_pcDialog) {
        auto* l_pcUnfolding = dynamic_cast<KR_DLG_ColStUnfolding*>(p_pcDialog);
        ASSERT_NE(l_pcUnfolding, nullptr);
        wxCommandEvent l_cEvent(wxEVT_BUTTON, l_pcUnfolding->GetStartButton()->GetId());
        l_cEvent.SetEventObject(l_pcUnfolding->GetStartButton());
        l_pcUnfolding->GetStartButton()->ProcessWindowEvent(l_cEvent);
        if (p_pcDialog->IsModal()) p_pcDialog->EndModal(wxID_CANCEL);
      });
    korvel_test::Press(l_pcWindow, 0);
    return l_pcWindow->GetLastSteeringDialog();
  }

  // Lets the toolkit run its timers (the window's refresh timers among them) until the condition
  // holds; false after 60 s.
  static bool WaitForTimers(const std::function<bool()>& p_fDone) {
    return korvel_test::WaitUntil(p_fDone, std::chrono::seconds(60), "the window's timers to bring the condition about");
  }

  // The message boxes shown from now until at least one has been, as the timers run; none after
  // 60 s.
  static std::vector<korvel_test::ShownDialog> WaitForBoxes() {
    std::vector<korvel_test::ShownDialog> l_aShown;
    WaitForTimers([&l_aShown] {
      for (const auto& l_rShown : TakeShownDialogs()) l_aShown.push_back(l_rShown);
      return !l_aShown.empty();
    });
    return l_aShown;
  }

  // Until the server reports the window's run as ended (stopped at 100 %), the statistics read as
  // the run-time timer reads them; false after 60 s.
  static bool WaitForRunEnd(KR_GUI_SteeringDialog* p_pcDialog) {
    return WaitForTimers([p_pcDialog] {
      p_pcDialog->UpdateStatistics();
      return p_pcDialog->m_pcStateLabel->GetLabel() == wxT("Stopped") &&
             p_pcDialog->m_pcProgressLabel->GetLabel().StartsWith(wxT("100"));
    });
  }

  // The speed slider moved to the position and released, as the user drags it: the toolkit tells
  // of the release and of the slider's new value.
  static void ReleaseSpeedSlider(KR_GUI_SteeringDialog* p_pcDialog, int p_nPosition) {
    wxSlider* l_pcSlider = p_pcDialog->m_pcSpeedSlider;
    l_pcSlider->SetValue(p_nPosition);
    wxScrollEvent l_cRelease(wxEVT_SCROLL_THUMBRELEASE, KR_GUI_SteeringDialog::ID_SPEED, p_nPosition);
    l_cRelease.SetEventObject(l_pcSlider);
    l_pcSlider->ProcessWindowEvent(l_cRelease);
    wxCommandEvent l_cMoved(wxEVT_SLIDER, KR_GUI_SteeringDialog::ID_SPEED);
    l_cMoved.SetInt(p_nPosition);
    l_cMoved.SetEventObject(l_pcSlider);
    l_pcSlider->ProcessWindowEvent(l_cMoved);
  }

  // Presses each button of the window in turn; after each, with the statistics read as the
  // run-time timer reads them, the state label shows the step's state.
  struct RunStep {
    int id;
    const char* state;
  };
  static void PressExpectingStates(KR_GUI_SteeringDialog* p_pcDialog, std::initializer_list<RunStep> p_aSteps) {
    for (const RunStep& l_rStep : p_aSteps) {
      SCOPED_TRACE(l_rStep.state);
      korvel_test::Press(p_pcDialog, l_rStep.id);
      p_pcDialog->UpdateStatistics();
      EXPECT_EQ(p_pcDialog->m_pcStateLabel->GetLabel(), wxString::FromUTF8(l_rStep.state));
    }
  }

  // The hybrid net uploaded under the name through the View menu's connect window.
  KR_GUI_SteeringDialog* Upload(const wxString& p_sName, KR_GUI_ConnectToServer** p_ppcWindow = nullptr) {
    EXPECT_NE(m_cServer.Port(), 0);
    HybridNet();
    KR_GUI_ConnectToServer* l_pcWindow = OpenConnectWindow(m_cServer.Port());
    if (p_ppcWindow) *p_ppcWindow = l_pcWindow;
    if (!l_pcWindow) return nullptr;
    return ConnectTo(l_pcWindow, [p_sName](KR_GUI_SteeringOptions* p_pcOptions) { SendNewModel(p_pcOptions, p_sName); });
  }

  // A picture of the window beside the test binary; the number of colours in it.
  size_t Picture(wxWindow* p_pcWindow, const std::string& p_sName) {
    const wxString l_sFolder = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    p_pcWindow->Raise();
    p_pcWindow->Refresh();
    p_pcWindow->Update();
    Settle();
    wxImage l_cImage = korvel_test::GrabClient(p_pcWindow);
    if (l_cImage.IsOk()) l_cImage.SaveFile(l_sFolder + wxT("/") + wxString::FromUTF8(p_sName), wxBITMAP_TYPE_PNG);
    return l_cImage.IsOk() ? ColoursIn(l_cImage, wxRect(0, 0, l_cImage.GetWidth(), l_cImage.GetHeight())) : 0;
  }

  // Each test starts without stored host lists and steering settings.
  korvel_test::PrivateHome m_cHome;
  steering_test::ServerProcess m_cServer;
};
