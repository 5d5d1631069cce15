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

#include <wx/checkbox.h>

#include <functional>
#include <map>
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
#include "kr_core/KR_GPR_Animation.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/animators/KR_DS_Animation.h"
#include "kr_ds/attributes/KR_DS_MarkingAttribute.h"
#include "kr_gr/KR_Graphic.h"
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

  // The name and the "Marking" text of every place of the net file on disk, read from its text.
  static std::map<std::string, std::string> MarkingsInFile(const std::string& p_sPath) {
    const std::string l_sText = korvel_test::ReadFile(p_sPath);
    std::map<std::string, std::string> l_mMarkings;
    const std::string::size_type l_nFrom = l_sText.find("name=\"Place\">");
    const std::string::size_type l_nTo = l_sText.find("</nodeclass>", l_nFrom);
    if (l_nFrom == std::string::npos || l_nTo == std::string::npos) return l_mMarkings;
    const std::string l_sPlaces = l_sText.substr(l_nFrom, l_nTo - l_nFrom);
    const std::regex l_cPlace(
        "<attribute name=\"Name\"[^>]*>\\s*<!\\[CDATA\\[([^\\]]*)\\]\\]>[\\s\\S]*?"
        "<attribute name=\"Marking\"[^>]*>\\s*<!\\[CDATA\\[([^\\]]*)\\]\\]>");
    for (std::sregex_iterator l_it(l_sPlaces.begin(), l_sPlaces.end(), l_cPlace), l_end; l_it != l_end; ++l_it)
      l_mMarkings[(*l_it)[1].str()] = (*l_it)[2].str();
    return l_mMarkings;
  }

  // The tokens of every place as the game shows them, by the places' names.
  std::map<std::string, std::string> ShownMarkings() const {
    std::map<std::string, std::string> l_mMarkings;
    for (KR_DS_Node* l_pcPlace : *m_pcGraph->GetNodeclass(wxT("Place"))->GetElements()) {
      auto* l_pcMarking = dynamic_cast<KR_DS_MarkingAttribute*>(l_pcPlace->GetAttribute(wxT("Marking")));
      l_mMarkings[l_pcPlace->GetAttribute(wxT("Name"))->GetValueString().utf8_string()] =
          l_pcMarking ? std::to_string(l_pcMarking->GetValue(false)) : "?";
    }
    return l_mMarkings;
  }

  // F5 typed into the net window, then a click on "Always keep marking when closing." in the
  // "Animation" window, which comes up; that window in p_ppcWindow.
  void StartAndKeep(KR_DLG_Animation** p_ppcWindow) {
    TypeIntoNet(WXK_F5);
    ASSERT_TRUE(korvel_test::WaitUntil([] { return Open<KR_DLG_Animation>().size() == 1; }, korvel_test::WAIT_BOUND,
                                       "the Animation window"));
    KR_DLG_Animation* l_pcWindow = Open<KR_DLG_Animation>().front();
    *p_ppcWindow = l_pcWindow;
    ASSERT_TRUE(WaitUntilViewable(l_pcWindow));
    wxCheckBox* l_pcKeep = nullptr;
    for (wxWindow* l_pcChild : l_pcWindow->GetChildren())
      if (auto* l_pcBox = dynamic_cast<wxCheckBox*>(l_pcChild))
        if (l_pcBox->GetLabel() == wxT("Always keep marking when closing.")) l_pcKeep = l_pcBox;
    ASSERT_NE(nullptr, l_pcKeep);
    // The box starts as the last game left it.
    if (!l_pcKeep->GetValue()) ClickOn(l_pcKeep);
    korvel_test::SettleInput();
    ASSERT_TRUE(l_pcKeep->GetValue());
  }

  // The game started and told to keep its marking, then a click on the transition of that
  // name, once its firing is over.
  void PlayAndKeep(const wxString& p_sTransition) {
    KR_DLG_Animation* l_pcWindow = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartAndKeep(&l_pcWindow));
    KR_Graphic* l_pcShape = nullptr;
    for (KR_DS_Node* l_pcNode : *m_pcGraph->GetNodeclass(wxT("Transition"))->GetElements())
      if (l_pcNode->GetAttribute(wxT("Name"))->GetValueString() == p_sTransition)
        l_pcShape = l_pcNode->GetGraphics()->front();
    ASSERT_NE(nullptr, l_pcShape);
    korvel_test::ClickAt(m_pcCanvas, DrawnAt(l_pcShape));
    KR_DS_Animation* l_pcGame = KR_Core::Instance()->GetCurrentAnimation();
    ASSERT_NE(nullptr, l_pcGame);
    ASSERT_TRUE(korvel_test::WaitUntil([&] { return !l_pcGame->IsTimerRunning() && ShownMarkings() != m_mStart; },
                                       korvel_test::WAIT_BOUND, "the firing"));
  }

  // The net closed the way given, with the answer queued for the save question: the question
  // comes once.
  void CloseAskedOnce(const std::function<void()>& p_fClose, int p_nAnswer) {
    korvel_test::TakeShownDialogs();
    korvel_test::PushDialogAnswer(p_nAnswer);
    p_fClose();
    Settle();
    const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
    ASSERT_EQ(1u, l_vShown.size());
    EXPECT_NE(std::string::npos, l_vShown[0].message.find("Do you want to save changes to"));
  }

  // After Cancel: the net is open and marked changed, its tab says so.
  void ExpectOpenAndMarked() {
    ASSERT_TRUE(NetOpen());
    EXPECT_TRUE(m_pcDoc->IsModified());
    EXPECT_NE(std::string::npos, TabText(m_pcView).find('*')) << TabText(m_pcView);
  }

  std::string m_sPath;
  std::map<std::string, std::string> m_mStart;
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
        ASSERT_NO_FATAL_FAILURE(CloseAskedOnce(l_rWay.close, l_nAnswer));
        if (l_nAnswer == wxID_CANCEL) {
          ASSERT_NO_FATAL_FAILURE(ExpectOpenAndMarked());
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

// A token game played with "Always keep marking when closing." ticked, then the net closed
// without another change, each way the user closes it: the marking the game shows is the net's
// now, so the save question comes once; Yes writes that marking into the file, No leaves the
// file as it was, Cancel keeps the net open and marked, its game still on. Ending the game first
// (F5) and then closing asks the same.
TEST_F(CloseNetTest, AKeptMarkingIsAskedForAndYesSavesIt) {
  ASSERT_NO_FATAL_FAILURE(StartEmpty());
  KR_Core* l_pcCore = KR_Core::Instance();
  struct Way {
    const char* name;
    std::function<void()> close;
    bool endsFirst;
  };
  const Way l_aWays[] = {
      {"Ctrl+W", [&] { TypeIntoNet('W', wxMOD_CONTROL); }, false},
      {"File/Close Window", [&] { ASSERT_TRUE(gui_test::ChooseMenuEntry(m_pcView->GetChildframe(), wxID_CLOSE)); },
       false},
      {"the net window's own close", [&] { m_pcView->GetChildframe()->Close(); }, false},
      {"F5, then Ctrl+W", [&] { TypeIntoNet('W', wxMOD_CONTROL); }, true},
  };
  int l_nCase = 0;
  for (const Way& l_rWay : l_aWays)
    for (int l_nAnswer : {wxID_YES, wxID_NO, wxID_CANCEL}) {
      SCOPED_TRACE(std::string(l_rWay.name) + ", " + AnswerName(l_nAnswer));
      ASSERT_NO_FATAL_FAILURE(OpenCopy("producer_consumer.pn", "kept" + std::to_string(++l_nCase) + ".pn"));
      const std::string l_sBefore = korvel_test::ReadFile(m_sPath);
      m_mStart = MarkingsInFile(m_sPath);
      ASSERT_EQ(5u, m_mStart.size());
      ASSERT_EQ(m_mStart, ShownMarkings());
      ASSERT_NO_FATAL_FAILURE(PlayAndKeep(wxT("produce")));
      const std::map<std::string, std::string> l_mPlayed = ShownMarkings();
      if (l_rWay.endsFirst) {
        TypeIntoNet(WXK_F5);
        ASSERT_FALSE(l_pcCore->GetAnimMode());
        EXPECT_TRUE(m_pcDoc->IsModified());
      }
      ASSERT_NO_FATAL_FAILURE(CloseAskedOnce(l_rWay.close, l_nAnswer));
      if (l_nAnswer == wxID_CANCEL) {
        ASSERT_NO_FATAL_FAILURE(ExpectOpenAndMarked());
        EXPECT_EQ(!l_rWay.endsFirst, l_pcCore->GetAnimMode());
        EXPECT_EQ(l_mPlayed, ShownMarkings());
        EXPECT_EQ(l_sBefore, korvel_test::ReadFile(m_sPath));
        if (l_pcCore->GetAnimMode()) TypeIntoNet(WXK_F5);
        m_pcDoc->Modify(false);
        ASSERT_TRUE(wxDocManager::GetDocumentManager()->CloseDocument(m_pcDoc, true));
      } else {
        EXPECT_FALSE(NetOpen());
        EXPECT_FALSE(l_pcCore->GetAnimMode());
        if (l_nAnswer == wxID_YES)
          EXPECT_EQ(l_mPlayed, MarkingsInFile(m_sPath));
        else
          EXPECT_EQ(l_sBefore, korvel_test::ReadFile(m_sPath));
      }
      Settle();
    }
  KR_GPR_Animation::Instance()->SetKeepMarking(false);
}


// A key typed into the "Animation" window while a step it started runs (its buttons are all
// disabled then) is not lost: F5 ends the game at once, and Ctrl+W closes the net at once. The
// firing comes to its end first, so with "Always keep marking when closing." ticked the net
// keeps the whole firing: "produce" takes the token of "ready" and puts one on "made" (the
// arcs of the example). F5 is followed by Ctrl+S, Ctrl+W answered Yes; the file is read.
TEST_F(CloseNetTest, AKeyTypedWhileAStepRunsActsAtOnceOnTheWholeFiring) {
  ASSERT_NO_FATAL_FAILURE(StartEmpty());
  KR_Core* l_pcCore = KR_Core::Instance();
  const int l_aKeys[] = {WXK_F5, 'W'};
  int l_nCase = 0;
  for (int l_nKey : l_aKeys) {
    SCOPED_TRACE(l_nKey == WXK_F5 ? "F5" : "Ctrl+W");
    ASSERT_NO_FATAL_FAILURE(OpenCopy("producer_consumer.pn", "step" + std::to_string(++l_nCase) + ".pn"));
    std::map<std::string, std::string> l_mFired = MarkingsInFile(m_sPath);
    ASSERT_EQ("1", l_mFired["ready"]);
    ASSERT_EQ("0", l_mFired["made"]);
    l_mFired["ready"] = "0";
    l_mFired["made"] = "1";
    KR_DLG_Animation* l_pcWindow = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartAndKeep(&l_pcWindow));
    wxWindow* l_pcStep = nullptr;
    for (wxWindow* l_pcChild : l_pcWindow->GetChildren())
      if (l_pcChild->GetToolTipText() == wxT("Step forward")) l_pcStep = l_pcChild;
    ASSERT_NE(nullptr, l_pcStep);
    KR_DS_Animation* l_pcGame = l_pcCore->GetCurrentAnimation();
    ASSERT_NE(nullptr, l_pcGame);
    korvel_test::TakeShownDialogs();
    ClickOn(l_pcStep);
    // The firing under way: its first ticks have taken the tokens.
    ASSERT_TRUE(korvel_test::WaitUntil([&] { return l_pcGame->GetTick() > 1 || !l_pcGame->IsTimerRunning(); },
                                       korvel_test::WAIT_BOUND, "the step to begin"));
    ASSERT_TRUE(l_pcGame->IsTimerRunning()) << "the step is over before the key";
    if (l_nKey == WXK_F5) {
      korvel_test::TypeKey(WXK_F5);
      ASSERT_TRUE(korvel_test::WaitUntil([&] { return !l_pcCore->GetAnimMode(); }, korvel_test::WAIT_BOUND,
                                         "F5 to end the game"));
      EXPECT_TRUE(m_pcDoc->IsModified());
      TypeIntoNet('S', wxMOD_CONTROL);
    } else {
      ASSERT_NO_FATAL_FAILURE(CloseAskedOnce([] { korvel_test::TypeKey('W', wxMOD_CONTROL); }, wxID_YES));
      EXPECT_FALSE(NetOpen());
    }
    Settle();
    EXPECT_EQ(l_mFired, MarkingsInFile(m_sPath));
    if (NetOpen()) {
      m_pcDoc->Modify(false);
      ASSERT_TRUE(wxDocManager::GetDocumentManager()->CloseDocument(m_pcDoc, true));
    }
    Settle();
  }
  KR_GPR_Animation::Instance()->SetKeepMarking(false);
}

// Exit, while the game that keeps its marking waits in a net behind another, changed one: each
// net is asked about in turn, the net of the game first, as it holds that marking now. Cancel
// keeps the program open with both nets; Yes for the game's net writes the kept marking into its
// file (and Cancel for the other keeps the program open).
TEST_F(CloseNetTest, ExitAsksForTheKeptMarkingOfAGameThatWaitsBehindAnotherNet) {
  ASSERT_NO_FATAL_FAILURE(StartEmpty());
  KR_GUI_Mainframe* l_pcMain = KR_GUI_Mainframe::GetMainframe();
  ASSERT_NO_FATAL_FAILURE(OpenCopy("producer_consumer.pn", "waiting.pn"));
  KR_MDI_Doc* l_pcGameNet = m_pcDoc;
  const std::string l_sGamePath = m_sPath;
  const std::string l_sBefore = korvel_test::ReadFile(m_sPath);
  m_mStart = MarkingsInFile(m_sPath);
  ASSERT_NO_FATAL_FAILURE(PlayAndKeep(wxT("produce")));
  const std::map<std::string, std::string> l_mPlayed = ShownMarkings();
  // Another net opened over it: its game waits, and that net is changed.
  korvel_test::PushDialogAnswer(wxID_OK);
  ASSERT_NO_FATAL_FAILURE(OpenCopy("mutual_exclusion.pn", "other.pn"));
  ASSERT_NO_FATAL_FAILURE(AddPlaceByHand());
  ASSERT_NE(nullptr, KR_Core::Instance()->GetPausedAnimation(l_pcGameNet));
  ASSERT_FALSE(l_pcGameNet->IsModified());
  korvel_test::TakeShownDialogs();

  struct Round {
    std::vector<int> answers;
    std::vector<std::string> asked;
  };
  const Round l_aRounds[] = {{{wxID_CANCEL}, {"waiting.pn"}}, {{wxID_YES, wxID_CANCEL}, {"waiting.pn", "other.pn"}}};
  for (const Round& l_rRound : l_aRounds) {
    SCOPED_TRACE(l_rRound.answers.size() == 1 ? "Cancel" : "Yes, then Cancel");
    for (int l_nAnswer : l_rRound.answers) korvel_test::PushDialogAnswer(l_nAnswer);
    korvel_test::RequestClose(l_pcMain);
    Settle();
    const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
    ASSERT_EQ(l_rRound.asked.size(), l_vShown.size());
    for (size_t l_n = 0; l_n < l_vShown.size(); ++l_n)
      ASSERT_NE(std::string::npos, l_vShown[l_n].message.find("Do you want to save changes to " + l_rRound.asked[l_n]))
          << l_vShown[l_n].message;
    ASSERT_EQ(KR_GUI_Mainframe::GetMainframe(), l_pcMain);
    ASSERT_EQ(2u, Docs().size());
  }
  EXPECT_NE(l_sBefore, korvel_test::ReadFile(l_sGamePath));
  EXPECT_EQ(l_mPlayed, MarkingsInFile(l_sGamePath));
  EXPECT_FALSE(l_pcGameNet->IsModified());
  KR_GPR_Animation::Instance()->SetKeepMarking(false);
}
