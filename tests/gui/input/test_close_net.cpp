// Closing a changed net, as the user closes it (Ctrl+W typed in its window, File/Close Window,
// Exit by the main window's close button), while windows of the net are open. The token game's
// window and the dialogs the net opened close with it; a simulation window keeps the net open,
// and a box says so before anything is asked. The save question decides the rest: Yes saves
// the net and closes it, No closes it with the file as it was, Cancel keeps it open with its
// mark. What the file on disk holds is read from the file itself.
#include <gtk/gtk.h>
#include <wx/dialog.h>
#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/toplevel.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "InputFixture.h"
#include "RealInput.h"
#include "TestPaths.h"
#include "WaitUntil.h"
#include "kr_core/KR_Core.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/KR_DLG_SearchId.h"
#include "kr_gui/dialogs/animation/KR_DLG_Animation.h"
#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"
#include "kr_gui/dialogs/steering/KR_GUI_ConnectToServer.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

namespace {

class CloseNetTest : public InputTest {
 protected:
  void TearDown() override {
    DestroySimulationWindows();
    KR_Core* l_pcCore = KR_Core::Instance();
    if (l_pcCore->GetAnimMode() && l_pcCore->GetCurrentDoc())
      l_pcCore->GetCurrentDoc()->GetGraph()->OnToggleAnim(false);
    for (wxWindow* l_pcWindow : Open<KR_GUI_ConnectToServer>()) l_pcWindow->Destroy();
    for (KR_MDI_Doc* l_pcDoc : Docs()) l_pcDoc->Modify(false);
    Settle();
    InputTest::TearDown();
  }

  // The shown top-level windows of that class that are not going.
  template <class T>
  static std::vector<T*> Open() {
    std::vector<T*> l_vFound;
    for (wxWindow* l_pcWindow : wxTopLevelWindows)
      if (auto* l_pcOne = dynamic_cast<T*>(l_pcWindow))
        if (l_pcOne->IsShown() && !l_pcOne->IsBeingDeleted()) l_vFound.push_back(l_pcOne);
    return l_vFound;
  }

  // The program started without a net, its main window as large as on a desktop.
  void StartEmpty() {
    ASSERT_TRUE(Start({}));
    ASSERT_TRUE(WaitUntilViewable(KR_GUI_Mainframe::GetMainframe()));
    KR_GUI_Mainframe::GetMainframe()->SetSize(0, 0, 1200, 900);
    CloseLogWindow();
  }

  // A new copy of the example opened in the running program, on the screen and in front; the
  // net worked in from now on.
  void OpenCopy(const std::string& p_sExample, const std::string& p_sAs) {
    const std::string l_sPath = CopyExample(p_sExample, p_sAs);
    wxDocument* l_pcOpened = m_pcApp->GetDocmanager()->CreateDocument(wxString::FromUTF8(l_sPath), wxDOC_SILENT);
    m_pcDoc = dynamic_cast<KR_MDI_Doc*>(l_pcOpened);
    ASSERT_NE(nullptr, m_pcDoc);
    m_pcView = ViewOf(m_pcDoc);
    ASSERT_NE(nullptr, m_pcView);
    m_pcCanvas = m_pcView->GetCanvas();
    m_pcGraph = m_pcDoc->GetGraph();
    m_sPath = l_sPath;
    ASSERT_TRUE(WaitUntilViewable(m_pcView->GetChildframe()));
    korvel_test::SettleInput();
  }

  // A place drawn by hand: P, a click on an empty spot, S.
  void AddPlaceByHand() {
    korvel_test::ClickAt(m_pcCanvas, EmptySpot(0.9, 0.1));
    korvel_test::TypeKey('P');
    korvel_test::ClickAt(m_pcCanvas, EmptySpot(0.8, 0.8));
    korvel_test::TypeKey('S');
    korvel_test::SettleInput();
  }

  // The number of places the net file on disk holds, read from its text.
  static int PlacesInFile(const std::string& p_sPath) {
    const std::string l_sText = korvel_test::ReadFile(p_sPath);
    std::smatch l_cMatch;
    if (!std::regex_search(l_sText, l_cMatch, std::regex("<nodeclass count=\"(\\d+)\" name=\"Place\">"))) return -1;
    return std::stoi(l_cMatch[1].str());
  }

  // The text of the net's tab in the main window, as GTK shows it.
  static std::string TabText(KR_MDI_View* p_pcView) {
    wxWindow* l_pcClient = KR_GUI_Mainframe::GetMainframe()->GetClientWindow();
    const gchar* l_pchText =
        gtk_notebook_get_tab_label_text(GTK_NOTEBOOK(l_pcClient->m_widget), p_pcView->GetChildframe()->m_widget);
    return l_pchText ? l_pchText : "";
  }

  bool NetOpen() const {
    for (KR_MDI_Doc* l_pcDoc : Docs())
      if (l_pcDoc == m_pcDoc) return true;
    return false;
  }

  // The key typed into the net window, once its canvas has the keyboard.
  void TypeIntoNet(int p_nKey, int p_nModifiers = 0) {
    korvel_test::ClickAt(m_pcCanvas, EmptySpot(0.9, 0.1));
    korvel_test::TypeKey(p_nKey, p_nModifiers);
    korvel_test::SettleInput();
  }

  std::string m_sPath;
};

std::string AnswerName(int p_nAnswer) {
  return p_nAnswer == wxID_YES ? "Yes" : p_nAnswer == wxID_NO ? "No" : "Cancel";
}

}  // namespace

// Each window the net may have open, each way to close it, each answer: Yes saves the added
// place into the file and closes the net with its windows, No closes them and leaves the file
// as it was, Cancel keeps the net open with its mark and its windows, the game still on. The
// question comes once. The steering window is the program's, not the net's: it stays.
TEST_F(CloseNetTest, TheSaveQuestionDecidesAndTheNetsWindowsCloseWithIt) {
  ASSERT_NO_FATAL_FAILURE(StartEmpty());
  KR_Core* l_pcCore = KR_Core::Instance();
  struct Window {
    const char* name;
    // Opens it (with the net window in front); whether it is open.
    std::function<void()> open;
    std::function<bool()> shown;
    // Whether it is still open once the net has closed.
    bool stays;
  };
  const Window l_aWindows[] = {
      {"no other window", [] {}, [] { return true; }, true},
      {"the Animation window of the token game", [&] { TypeIntoNet(WXK_F5); },
       [&] { return l_pcCore->GetAnimMode() && Open<KR_DLG_Animation>().size() == 1; }, false},
      {"Search nodes", [&] { TypeIntoNet('F', wxMOD_CONTROL | wxMOD_SHIFT); },
       [] { return Open<KR_DLG_SearchId>().size() == 1; }, false},
      {"the steering window", [&] { TypeIntoNet(WXK_F7); },
       [] { return Open<KR_GUI_ConnectToServer>().size() == 1; }, true},
  };
  struct Way {
    const char* name;
    std::function<void()> close;
  };
  const Way l_aWays[] = {
      {"Ctrl+W", [&] { TypeIntoNet('W', wxMOD_CONTROL); }},
      {"File/Close Window", [&] { ASSERT_TRUE(gui_test::ChooseMenuEntry(m_pcView->GetChildframe(), wxID_CLOSE)); }},
  };
  int l_nCase = 0;
  for (const Window& l_rWindow : l_aWindows)
    for (const Way& l_rWay : l_aWays)
      for (int l_nAnswer : {wxID_YES, wxID_NO, wxID_CANCEL}) {
        SCOPED_TRACE(std::string(l_rWindow.name) + ", " + l_rWay.name + ", " + AnswerName(l_nAnswer));
        ASSERT_NO_FATAL_FAILURE(OpenCopy("epidemic_vaccination.spn", "net" + std::to_string(++l_nCase) + ".spn"));
        const std::string l_sBefore = korvel_test::ReadFile(m_sPath);
        const int l_nPlaces = PlacesInFile(m_sPath);
        ASSERT_GT(l_nPlaces, 0);
        ASSERT_NO_FATAL_FAILURE(AddPlaceByHand());
        ASSERT_TRUE(m_pcDoc->IsModified());
        l_rWindow.open();
        ASSERT_TRUE(korvel_test::WaitUntil(l_rWindow.shown, korvel_test::WAIT_BOUND, "the window"));
        korvel_test::TakeShownDialogs();
        korvel_test::PushDialogAnswer(l_nAnswer);
        l_rWay.close();
        Settle();
        const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
        ASSERT_EQ(1u, l_vShown.size());
        EXPECT_NE(std::string::npos, l_vShown[0].message.find("Do you want to save changes to"));
        if (l_nAnswer == wxID_CANCEL) {
          ASSERT_TRUE(NetOpen());
          EXPECT_TRUE(m_pcDoc->IsModified());
          EXPECT_NE(std::string::npos, TabText(m_pcView).find('*')) << TabText(m_pcView);
          EXPECT_TRUE(l_rWindow.shown());
          EXPECT_EQ(l_sBefore, korvel_test::ReadFile(m_sPath));
          // Left as the user would leave it.
          if (l_pcCore->GetAnimMode()) TypeIntoNet(WXK_F5);
          for (KR_DLG_SearchId* l_pcSearch : Open<KR_DLG_SearchId>()) l_pcSearch->Close(true);
          m_pcDoc->Modify(false);
          ASSERT_TRUE(wxDocManager::GetDocumentManager()->CloseDocument(m_pcDoc, true));
        } else {
          EXPECT_FALSE(NetOpen());
          EXPECT_EQ(l_nAnswer == wxID_YES ? l_nPlaces + 1 : l_nPlaces, PlacesInFile(m_sPath));
          if (l_nAnswer == wxID_NO) EXPECT_EQ(l_sBefore, korvel_test::ReadFile(m_sPath));
          EXPECT_EQ(l_rWindow.stays, l_rWindow.shown());
          EXPECT_FALSE(l_pcCore->GetAnimMode());
          EXPECT_TRUE(Open<KR_DLG_Animation>().empty());
        }
        for (KR_GUI_ConnectToServer* l_pcSteering : Open<KR_GUI_ConnectToServer>()) l_pcSteering->Destroy();
        Settle();
      }
}

// While a simulation window of the net is open (of each family: stochastic, continuous,
// hybrid, and a coloured net's, unfolded first), closing the net is refused in a box that says why, before anything is asked, and
// whichever way the user closes it: the net stays open with its mark, the file as it was, the
// window open. Exit is refused the same way, and so it is while a token game runs.
TEST_F(CloseNetTest, ASimulationWindowKeepsTheNetOpenAndABoxSaysWhy) {
  ASSERT_NO_FATAL_FAILURE(StartEmpty());
  KR_GUI_Mainframe* l_pcMain = KR_GUI_Mainframe::GetMainframe();
  struct Way {
    const char* name;
    std::function<void()> close;
    // The words of the box.
    const char* why;
    // Whether the net was changed first.
    bool changed;
  };
  const char* const l_pchWhy = "stays open while its simulation window is open: close it first.";
  const Way l_aWays[] = {
      {"Ctrl+W", [&] { TypeIntoNet('W', wxMOD_CONTROL); }, l_pchWhy, true},
      {"Ctrl+W on the unchanged net", [&] { TypeIntoNet('W', wxMOD_CONTROL); }, l_pchWhy, false},
      {"File/Close Window", [&] { ASSERT_TRUE(gui_test::ChooseMenuEntry(m_pcView->GetChildframe(), wxID_CLOSE)); },
       l_pchWhy, true},
      {"the net window's own close", [&] { m_pcView->GetChildframe()->Close(); }, l_pchWhy, true},
      {"the main window's close button", [&] { korvel_test::RequestClose(l_pcMain); },
       "The program stays open while a simulation window is open: close it first.", true},
  };
  struct Net {
    const char* file;
    // Whether the unfolding dialog comes first (Start pressed in it). A coloured net is closed
    // unchanged: a place drawn by hand has no colour set, and the unfolding refuses it.
    bool unfolds;
  };
  const Net l_aNets[] = {{"epidemic_vaccination.spn", false},
                         {"enzyme_reaction.cpn", false},
                         {"tank_with_valve.hpn", false},
                         {"species_decay.colcpn", true}};
  int l_nCase = 0;
  for (const Net& l_rNet : l_aNets)
    for (const Way& l_rWay : l_aWays) {
      if (l_rNet.unfolds && l_rWay.changed) continue;
      SCOPED_TRACE(std::string(l_rNet.file) + ", " + l_rWay.name);
      const std::string l_sNet = l_rNet.file;
      ASSERT_NO_FATAL_FAILURE(
          OpenCopy(l_sNet, "sim" + std::to_string(++l_nCase) + l_sNet.substr(l_sNet.find('.'))));
      const std::string l_sBefore = korvel_test::ReadFile(m_sPath);
      if (l_rWay.changed) ASSERT_NO_FATAL_FAILURE(AddPlaceByHand());
      ASSERT_EQ(l_rWay.changed, m_pcDoc->IsModified());
      if (l_rNet.unfolds)
        korvel_test::PushDialogAction([](wxDialog* p_pcUnfolding) {
          ASSERT_TRUE(WaitUntilViewable(p_pcUnfolding));
          ClickOn(p_pcUnfolding->FindWindow(wxID_OK));
          korvel_test::WaitUntil([p_pcUnfolding] { return !p_pcUnfolding->IsModal(); }, korvel_test::WAIT_BOUND,
                                 "the unfolding");
        });
      TypeIntoNet(WXK_F6);
      ASSERT_TRUE(korvel_test::WaitUntil([] { return Open<KR_DLG_Simulation>().size() == 1; }, korvel_test::WAIT_BOUND,
                                         "the simulation window"));
      // Were the question asked, its default answer (Cancel) would keep the net open too: the
      // box shown tells which came.
      korvel_test::TakeShownDialogs();
      l_rWay.close();
      Settle();
      const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
      ASSERT_EQ(1u, l_vShown.size());
      EXPECT_NE(std::string::npos, l_vShown[0].message.find(l_rWay.why)) << l_vShown[0].message;
      ASSERT_TRUE(NetOpen());
      EXPECT_EQ(KR_GUI_Mainframe::GetMainframe(), l_pcMain);
      EXPECT_EQ(l_rWay.changed, m_pcDoc->IsModified());
      EXPECT_EQ(l_rWay.changed, TabText(m_pcView).find('*') != std::string::npos) << TabText(m_pcView);
      EXPECT_EQ(1u, Open<KR_DLG_Simulation>().size());
      EXPECT_EQ(l_sBefore, korvel_test::ReadFile(m_sPath));
      DestroySimulationWindows();
      m_pcDoc->Modify(false);
      ASSERT_TRUE(wxDocManager::GetDocumentManager()->CloseDocument(m_pcDoc, true));
      Settle();
    }
  // A token game refuses Exit too.
  ASSERT_NO_FATAL_FAILURE(OpenCopy("producer_consumer.pn", "game.pn"));
  TypeIntoNet(WXK_F5);
  ASSERT_TRUE(KR_Core::Instance()->GetAnimMode());
  korvel_test::TakeShownDialogs();
  korvel_test::RequestClose(l_pcMain);
  Settle();
  const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(1u, l_vShown.size());
  EXPECT_EQ("The program stays open while a token game runs: end it first (F5).", l_vShown[0].message);
  EXPECT_EQ(KR_GUI_Mainframe::GetMainframe(), l_pcMain);
  EXPECT_TRUE(KR_Core::Instance()->GetAnimMode());
}
