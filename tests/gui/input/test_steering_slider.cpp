// The steering window's speed slider as a user moves it, through the X server: a click on its
// thumb and a key, arrow keys, a click on its track, the wheel and a drag. Each move sets the pace
// the slider shows, and the window's next look at the run leaves it there. The pace the server
// runs at is read by a second client of the project's steering server.
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/slider.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <krsa/SteeringAPI/SteeringClient.h>
#include <krsa/ds/ModelRuntimeState.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "InputFixture.h"
#include "RealInput.h"
#include "WaitUntil.h"
#include "ServerProcess.h"
#include "SteeringConnect.h"
#include "TestPaths.h"
#include "kr_gui/dialogs/steering/KR_GUI_ConnectToServer.h"
#include "kr_gui/dialogs/steering/KR_GUI_SteeringDialog.h"
#include "kr_gui/dialogs/steering/KR_GUI_SteeringOptions.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

namespace {

// Simulation time units per second of wall time at the slider's setting, as README gives them:
// 2^(s - 1) below 10; at 10 the run is not paced (infinity).
double PaceOfSetting(int p_nSetting) {
  return p_nSetting >= 10 ? INFINITY : std::ldexp(1.0, p_nSetting - 1);
}

// The same for the speed the server reports: it advances by at most 2^(10 - v) units per second
// and does not pace at 0.
double PaceOfServerSpeed(int p_nSpeed) { return p_nSpeed <= 0 ? INFINITY : std::ldexp(1.0, 10 - p_nSpeed); }

class SteeringSliderTest : public InputTest {
 protected:
  void TearDown() override {
    for (wxWindow* l_pcWindow : wxTopLevelWindows)
      if (dynamic_cast<KR_GUI_ConnectToServer*>(l_pcWindow) || dynamic_cast<KR_GUI_SteeringDialog*>(l_pcWindow))
        l_pcWindow->Destroy();
    korvel_test::SettleInput();
    InputTest::TearDown();
  }

  // The continuous example uploaded under the name, its steering window on the screen.
  KR_GUI_SteeringDialog* UploadOnScreen(const wxString& p_sName) {
    OpenOnScreen("enzyme_reaction.cpn");
    KR_GUI_ConnectToServer* l_pcConnect = gui_test::OpenSteeringConnectWindow(m_cServer.Port());
    if (!l_pcConnect || !WaitUntilViewable(l_pcConnect)) return nullptr;
    korvel_test::PushDialogAction([p_sName](wxDialog* p_pcDialog) {
      auto* l_pcOptions = dynamic_cast<KR_GUI_SteeringOptions*>(p_pcDialog);
      ASSERT_NE(l_pcOptions, nullptr);
      l_pcOptions->m_pcModelName->SetValue(p_sName);
      wxCommandEvent l_cOk(wxEVT_BUTTON, wxID_OK);
      l_cOk.SetEventObject(l_pcOptions);
      l_pcOptions->ProcessWindowEvent(l_cOk);
    });
    const wxSize l_cButton = l_pcConnect->m_pcConnectButton->GetClientSize();
    korvel_test::ClickAt(l_pcConnect->m_pcConnectButton, wxPoint(l_cButton.x / 2, l_cButton.y / 2));
    KR_GUI_SteeringDialog* l_pcDialog = nullptr;
    if (!korvel_test::WaitUntil([&] { return (l_pcDialog = l_pcConnect->GetLastSteeringDialog()) != nullptr; },
                                korvel_test::WAIT_BOUND, "the steering window to open"))
      return nullptr;
    if (!WaitUntilViewable(l_pcDialog)) return nullptr;
    return l_pcDialog;
  }

  // A second client attached to the model, as another user's.
  std::unique_ptr<krsa::SteeringClient> Attach(const wxString& p_sName) {
    std::unique_ptr<krsa::SteeringClient> l_pcClient = m_cServer.Connect();
    std::vector<wxString> l_asNames;
    if (!l_pcClient || l_pcClient->GetRuningModelNames(l_asNames) != krsa::SUCCESS) return nullptr;
    const auto l_it = std::find(l_asNames.begin(), l_asNames.end(), p_sName);
    if (l_it == l_asNames.end() || l_pcClient->Initialize(int(l_it - l_asNames.begin())) != krsa::SUCCESS)
      return nullptr;
    return l_pcClient;
  }

  // A point of the slider's track, on the screen: at the fraction of its length (0 its left end,
  // 1 its right end); with p_bThumb, the middle of the thumb instead.
  static wxPoint OnTrack(wxSlider* p_pcSlider, double p_dAlong, bool p_bThumb = false) {
    GtkRange* l_pcRange = GTK_RANGE(p_pcSlider->m_scale);
    GdkRectangle l_cTrack;
    gtk_range_get_range_rect(l_pcRange, &l_cTrack);
    int l_nThumbStart = 0, l_nThumbEnd = 0;
    gtk_range_get_slider_range(l_pcRange, &l_nThumbStart, &l_nThumbEnd);
    const int l_nThumb = std::max(1, l_nThumbEnd - l_nThumbStart);
    const int l_nX = p_bThumb ? (l_nThumbStart + l_nThumbEnd) / 2
                              : l_cTrack.x + l_nThumb / 2 + int(p_dAlong * (l_cTrack.width - l_nThumb));
    const int l_nY = l_cTrack.y + l_cTrack.height / 2;
    GtkWidget* l_pcTop = gtk_widget_get_toplevel(p_pcSlider->m_scale);
    int l_nTopX = 0, l_nTopY = 0, l_nOriginX = 0, l_nOriginY = 0;
    gtk_widget_translate_coordinates(p_pcSlider->m_scale, l_pcTop, l_nX, l_nY, &l_nTopX, &l_nTopY);
    gdk_window_get_origin(gtk_widget_get_window(l_pcTop), &l_nOriginX, &l_nOriginY);
    return wxPoint(l_nOriginX + l_nTopX, l_nOriginY + l_nTopY);
  }

  steering_test::ServerProcess m_cServer;
};

// Each move as the user makes it, from where the one before left the slider: what it shows
// afterwards differs from what it showed before, the window's look at the run (as its run-time
// timer makes it) leaves it there, and the server paces the run as the setting shown says.
TEST_F(SteeringSliderTest, EveryMoveOfTheSpeedSliderSetsThePaceItShows) {
  ASSERT_NE(m_cServer.Port(), 0);
  KR_GUI_SteeringDialog* l_pcDialog = UploadOnScreen(wxT("paced"));
  ASSERT_NE(l_pcDialog, nullptr);
  korvel_test::TakeShownDialogs();
  std::unique_ptr<krsa::SteeringClient> l_pcOther = Attach(wxT("paced"));
  ASSERT_NE(l_pcOther, nullptr);
  wxSlider* l_pcSlider = l_pcDialog->m_pcSpeedSlider;
  ASSERT_EQ(l_pcSlider->GetValue(), 10);
  struct Move {
    const char* name;
    std::function<void()> make;
  } l_aMoves[] = {
      {"a click on the thumb, then Home",
       [&] {
         const wxPoint l_cThumb = OnTrack(l_pcSlider, 0, true);
         korvel_test::ClickAt(l_pcDialog, l_pcDialog->ScreenToClient(l_cThumb));
         korvel_test::TypeKey(WXK_HOME);
       }},
      {"the right arrow key twice",
       [&] {
         korvel_test::TypeKey(WXK_RIGHT);
         korvel_test::TypeKey(WXK_RIGHT);
       }},
      {"End", [&] { korvel_test::TypeKey(WXK_END); }},
      {"a click on the track near its left end",
       [&] { korvel_test::ClickAt(l_pcDialog, l_pcDialog->ScreenToClient(OnTrack(l_pcSlider, 0.2))); }},
      {"the wheel turned over the slider",
       [&] {
         const wxPoint l_cPoint = l_pcDialog->ScreenToClient(OnTrack(l_pcSlider, 0.5));
         for (int l_n = 0; l_n < 3; ++l_n) korvel_test::ClickAt(l_pcDialog, l_cPoint, 4);
       }},
      {"the thumb dragged to the right end",
       [&] {
         korvel_test::DragAt(l_pcDialog, l_pcDialog->ScreenToClient(OnTrack(l_pcSlider, 0, true)),
                             l_pcDialog->ScreenToClient(OnTrack(l_pcSlider, 1) + wxPoint(20, 0)));
       }},
      {"the thumb dragged to the middle",
       [&] {
         korvel_test::DragAt(l_pcDialog, l_pcDialog->ScreenToClient(OnTrack(l_pcSlider, 0, true)),
                             l_pcDialog->ScreenToClient(OnTrack(l_pcSlider, 0.5)));
       }},
  };
  for (const Move& l_rMove : l_aMoves) {
    SCOPED_TRACE(l_rMove.name);
    const int l_nBefore = l_pcSlider->GetValue();
    l_rMove.make();
    korvel_test::SettleInput();
    const int l_nShown = l_pcSlider->GetValue();
    EXPECT_NE(l_nShown, l_nBefore);
    l_pcDialog->UpdateStatistics();
    EXPECT_EQ(l_pcSlider->GetValue(), l_nShown);
    krsa::ModelRuntimeState l_cState;
    ASSERT_EQ(l_pcOther->ReadModelStatistics(l_cState), krsa::SUCCESS);
    EXPECT_EQ(PaceOfServerSpeed(l_cState.GetAttributeValueInt(wxT("SIMULATOR_SPEED"))), PaceOfSetting(l_nShown))
        << "shown " << l_nShown << ", the server's speed " << l_cState.GetAttributeValueInt(wxT("SIMULATOR_SPEED"));
  }
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
}

}  // namespace
