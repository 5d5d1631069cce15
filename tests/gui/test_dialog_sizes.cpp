// Windows that open at a size showing every control whole: the property dialog of each node
// class of each net class, Convert To, the windows of steering, simulation (with every pane
// open), unfolding and export, each opened through the net window's menu as the user opens it,
// with no control on the screen smaller than its best size nor out of sight; the help window
// centred at a size that reads, its contents tree open.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/collpane.h>
#include <wx/display.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/pickerbase.h>
#include <wx/scrolwin.h>
#include <wx/stdpaths.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "TestPaths.h"
#include "ViewFixture.h"
#include "input/InputFixture.h"
#include "input/ServerView.h"
#include "RealInput.h"
#include "WindowsSettled.h"
#include "export/KR_ExportContext.h"
#include "export/KR_ExportRoutine.h"
#include "kr_core/KR_Core.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStUnfolding.h"
#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"
#include "kr_gui/dialogs/steering/KR_GUI_ConnectToServer.h"
#include "kr_gui/formats/KR_ExportManager.h"
#include "kr_gui/korvel.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"
#include "kr_gui/widgets/KR_WDG_DeclarationTreectrl.h"

namespace {

// The folding panes of the window that are on the screen.
std::vector<wxCollapsiblePane*> PanesOf(wxWindow* p_pcWindow) {
  std::vector<wxCollapsiblePane*> l_vPanes;
  for (wxWindow* l_pcChild : p_pcWindow->GetChildren()) {
    if (l_pcChild->IsTopLevel() || !l_pcChild->IsShownOnScreen()) continue;
    if (auto* l_pcPane = dynamic_cast<wxCollapsiblePane*>(l_pcChild)) l_vPanes.push_back(l_pcPane);
    for (wxCollapsiblePane* l_pcPane : PanesOf(l_pcChild)) l_vPanes.push_back(l_pcPane);
  }
  return l_vPanes;
}

// The pane opened or closed as a click on its button does it: the pane's event goes to the window.
void FoldPane(wxCollapsiblePane* p_pcPane, bool p_bOpen) {
  p_pcPane->Collapse(!p_bOpen);
  wxCollapsiblePaneEvent l_cEvent(p_pcPane, p_pcPane->GetId(), !p_bOpen);
  p_pcPane->GetEventHandler()->ProcessEvent(l_cEvent);
}

// The part of the window that the screen shows: its own rectangle cut by the client areas of the
// scrolled panels around it and of its top-level window.
wxRect ShownPart(wxWindow* p_pcTop, wxWindow* p_pcWindow) {
  wxRect l_cShown = p_pcWindow->GetScreenRect();
  for (wxWindow* l_pcAround = p_pcWindow->GetParent(); l_pcAround; l_pcAround = l_pcAround->GetParent()) {
    if (l_pcAround == p_pcTop || dynamic_cast<wxScrollHelperBase*>(l_pcAround))
      l_cShown.Intersect(wxRect(l_pcAround->ClientToScreen(wxPoint(0, 0)), l_pcAround->GetClientSize()));
    if (l_pcAround == p_pcTop) break;
  }
  // A window taller than the screen shows nothing beyond it.
  const int l_nDisplay = wxDisplay::GetFromWindow(p_pcTop);
  l_cShown.Intersect(wxDisplay(unsigned(l_nDisplay == wxNOT_FOUND ? 0 : l_nDisplay)).GetGeometry());
  return l_cShown;
}

// Each button of the window on the screen that lies outside the part of it the screen shows:
// beyond its client area or beyond what a scrolled panel around it shows.
void VisitCutButtons(wxWindow* p_pcTop, const std::function<void(wxWindow*)>& p_fVisit,
                     wxWindow* p_pcWindow = nullptr) {
  for (wxWindow* l_pcChild : (p_pcWindow ? p_pcWindow : p_pcTop)->GetChildren()) {
    if (!l_pcChild->IsShownOnScreen() || l_pcChild->IsTopLevel()) continue;
    if (auto* l_pcPane = dynamic_cast<wxCollapsiblePane*>(l_pcChild))
      if (l_pcPane->IsCollapsed()) continue;
    if (dynamic_cast<wxButton*>(l_pcChild) && ShownPart(p_pcTop, l_pcChild) != l_pcChild->GetScreenRect())
      p_fVisit(l_pcChild);
    VisitCutButtons(p_pcTop, p_fVisit, l_pcChild);
  }
}

// The buttons of the window that lie outside the part of it the screen shows.
std::string HiddenButtons(wxWindow* p_pcTop) {
  std::string l_sLines;
  VisitCutButtons(p_pcTop, [&](wxWindow* p_pcButton) {
    l_sLines += "wxButton '" + p_pcButton->GetLabel().utf8_string() + "' out of sight\n";
  });
  return l_sLines;
}

// Whether the screen shows the scrolled panel's scroll bar of that direction: GTK's overlay bars
// show only while the pointer moves over the panel.
bool ScrollBarInSight(wxScrolledWindow* p_pcScrolled, int p_nOrient) {
  if (!p_pcScrolled->m_widget || !GTK_IS_SCROLLED_WINDOW(p_pcScrolled->m_widget)) return false;
  GtkScrolledWindow* l_pcWindow = GTK_SCROLLED_WINDOW(p_pcScrolled->m_widget);
  if (gtk_scrolled_window_get_overlay_scrolling(l_pcWindow)) return false;
  GtkWidget* l_pcBar = p_nOrient == wxVERTICAL ? gtk_scrolled_window_get_vscrollbar(l_pcWindow)
                                               : gtk_scrolled_window_get_hscrollbar(l_pcWindow);
  return l_pcBar && gtk_widget_get_mapped(l_pcBar) && gtk_widget_get_allocated_width(l_pcBar) > 1 &&
         gtk_widget_get_allocated_height(l_pcBar) > 1;
}

// The buttons of the window that the user cannot bring into sight: out of sight, and not brought
// whole into sight by scrolling the scrolled panel around them with the scroll bars it shows.
std::string UnreachableButtons(wxWindow* p_pcTop) {
  std::string l_sLines;
  VisitCutButtons(p_pcTop, [&](wxWindow* p_pcButton) {
    const wxRect l_cWhole = p_pcButton->GetScreenRect();
    const std::string l_sName = "wxButton '" + p_pcButton->GetLabel().utf8_string() + "'";
    wxScrolledWindow* l_pcScrolled = nullptr;
    for (wxWindow* l_pcAround = p_pcButton->GetParent(); l_pcAround && l_pcAround != p_pcTop && !l_pcScrolled;
         l_pcAround = l_pcAround->GetParent())
      l_pcScrolled = dynamic_cast<wxScrolledWindow*>(l_pcAround);
    if (!l_pcScrolled) {
      l_sLines += l_sName + " out of sight\n";
    } else if (const wxRect l_cPanel(l_pcScrolled->ClientToScreen(wxPoint(0, 0)), l_pcScrolled->GetClientSize());
               ((l_cWhole.y < l_cPanel.y || l_cWhole.GetBottom() > l_cPanel.GetBottom()) &&
                !ScrollBarInSight(l_pcScrolled, wxVERTICAL)) ||
               ((l_cWhole.x < l_cPanel.x || l_cWhole.GetRight() > l_cPanel.GetRight()) &&
                !ScrollBarInSight(l_pcScrolled, wxHORIZONTAL))) {
      l_sLines += l_sName + " out of sight, and no scroll bar shown\n";
    } else {
      // Scrolled as far as the scroll bars reach towards the button: its top at the panel's top.
      int l_nUnitX = 1, l_nUnitY = 1;
      l_pcScrolled->GetScrollPixelsPerUnit(&l_nUnitX, &l_nUnitY);
      const wxPoint l_cAt =
          l_pcScrolled->CalcUnscrolledPosition(l_pcScrolled->ScreenToClient(p_pcButton->GetScreenPosition()));
      l_pcScrolled->Scroll(l_nUnitX > 0 ? l_cAt.x / l_nUnitX : 0, l_nUnitY > 0 ? l_cAt.y / l_nUnitY : 0);
      korvel_test::WaitUntilSettled(p_pcTop);
      if (ShownPart(p_pcTop, p_pcButton) != p_pcButton->GetScreenRect()) l_sLines += l_sName + " out of reach\n";
      l_pcScrolled->Scroll(0, 0);
      korvel_test::WaitUntilSettled(p_pcTop);
    }
  });
  return l_sLines;
}

// The file fields of the window whose shown part is too narrow for their path.
std::string CutPaths(wxWindow* p_pcTop, wxWindow* p_pcWindow = nullptr) {
  std::string l_sLines;
  for (wxWindow* l_pcChild : (p_pcWindow ? p_pcWindow : p_pcTop)->GetChildren()) {
    if (!l_pcChild->IsShownOnScreen() || l_pcChild->IsTopLevel()) continue;
    if (auto* l_pcPicker = dynamic_cast<wxPickerBase*>(l_pcChild))
      if (wxTextCtrl* l_pcText = l_pcPicker->GetTextCtrl()) {
        // The field's own frame and padding take some of its width.
        const int l_nNeeds = l_pcText->GetTextExtent(l_pcText->GetValue()).x + 16;
        const int l_nShown = ShownPart(p_pcTop, l_pcText).width;
        if (l_nShown < l_nNeeds)
          l_sLines += "path '" + l_pcText->GetValue().utf8_string() + "': " + std::to_string(l_nShown) +
                      " shown, needs " + std::to_string(l_nNeeds) + "\n";
      }
    l_sLines += CutPaths(p_pcTop, l_pcChild);
  }
  return l_sLines;
}

class DialogSizes : public InputTest {
 protected:
  void TearDown() override {
    CloseWindows();
    InputTest::TearDown();
    static_cast<wxStandardPaths&>(wxStandardPaths::Get()).SetInstallPrefix(wxEmptyString);
  }
  void CloseWindows() {
    for (wxWindow* l_pcWindow : wxTopLevelWindows)
      if ((dynamic_cast<KR_DLG_Simulation*>(l_pcWindow) || dynamic_cast<KR_GUI_ConnectToServer*>(l_pcWindow)) &&
          !l_pcWindow->IsBeingDeleted())
        l_pcWindow->Destroy();
    Settle();
    korvel_test::TakeShownDialogs();
  }
  // The next case opens its net in a new start.
  void Restart() {
    if (m_pcDoc) m_pcDoc->Modify(false);
    CloseWindows();
    Stop();
  }

  // The top-level windows that the menu command of the window opened, each checked as it
  // stands; modal dialogs on the way are checked inside their loop and cancelled.
  std::vector<std::string> OpenFromMenu(wxFrame* p_pcFrame, int p_nId, int p_nModals) {
    std::vector<std::string> l_vFound;
    for (int l_n = 0; l_n < p_nModals; ++l_n)
      korvel_test::PushDialogAction([this, &l_vFound](wxDialog* p_pcDialog) {
        Settle();
        // A window manager slowed by a loaded machine may still size the dialog after it has
        // settled once: what is cut off is read until nothing is or a bound has passed.
        std::string l_sCut;
        const auto l_cUntil = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
          l_sCut = gui_test::SquashedControls(p_pcDialog) + HiddenButtons(p_pcDialog) + CutPaths(p_pcDialog);
          if (l_sCut.empty() || std::chrono::steady_clock::now() > l_cUntil) break;
          korvel_test::WaitRound();
        }
        l_vFound.push_back(p_pcDialog->GetTitle().utf8_string() + ":\n" + l_sCut);
        // The unfolding dialog goes on to what the command opens after it.
        if (auto* l_pcUnfolding = dynamic_cast<KR_DLG_ColStUnfolding*>(p_pcDialog))
          gui_test::PressButton(l_pcUnfolding->GetStartButton());
        if (p_pcDialog->IsModal()) p_pcDialog->EndModal(wxID_CANCEL);
      });
    std::set<wxWindow*> l_sBefore(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
    EXPECT_TRUE(gui_test::ChooseMenuEntry(p_pcFrame, p_nId));
    Settle();
    for (wxWindow* l_pcWindow : wxTopLevelWindows)
      if (!l_sBefore.count(l_pcWindow) && !l_pcWindow->IsBeingDeleted() && l_pcWindow->IsShown())
        l_vFound.push_back(l_pcWindow->GetLabel().utf8_string() + ":\n" + gui_test::SquashedControls(l_pcWindow));
    return l_vFound;
  }

  static std::vector<std::string> Whole(const std::vector<std::string>& p_vFound) {
    std::vector<std::string> l_v;
    for (const std::string& l_s : p_vFound) l_v.push_back(l_s.substr(0, l_s.find('\n') + 1));
    return l_v;
  }
};

TEST_F(DialogSizes, TheSteeringWindowShowsItsButtonsWholeWithAndWithoutDetails) {
  Open("tank_with_valve.hpn");
  const std::vector<std::string> l_vFound = OpenFromMenu(m_pcView->GetChildframe(), KR_ID_STEERING_MODE, 0);
  ASSERT_EQ(l_vFound.size(), 1u);
  EXPECT_EQ(l_vFound, Whole(l_vFound));
  KR_GUI_ConnectToServer* l_pcWindow = nullptr;
  for (wxWindow* l_pcTop : wxTopLevelWindows)
    if (auto* l_pcConnect = dynamic_cast<KR_GUI_ConnectToServer*>(l_pcTop)) l_pcWindow = l_pcConnect;
  ASSERT_NE(l_pcWindow, nullptr);
  for (const char* l_pchDetails : {"Show Details", "Hide Details"}) {
    SCOPED_TRACE(l_pchDetails);
    ASSERT_NE(l_pcWindow->FindWindow(1), nullptr);
    gui_test::PressButton(l_pcWindow->FindWindow(1));
    Settle();
    EXPECT_EQ(gui_test::SquashedControls(l_pcWindow) + HiddenButtons(l_pcWindow), "");
  }
}

// Each node class of each net class: a node of every example net, or one made by a click in a
// new net of a class no example has, and each page of its property dialog.
TEST_F(DialogSizes, EveryPropertyDialogShowsEveryControlWhole) {
  std::vector<std::string> l_vFiles;
  for (const std::string& l_sExample : Examples()) l_vFiles.push_back(CopyExample(l_sExample));
  ASSERT_TRUE(Start(l_vFiles));
  Settle();
  korvel_test::TakeShownDialogs();
  std::set<wxString> l_setClasses;
  for (KR_MDI_Doc* l_pcDoc : Docs()) l_setClasses.insert(l_pcDoc->GetNetclassName());
  KR_Core* l_pcCore = KR_Core::Instance();
  for (unsigned l_n = 0; l_n < l_pcCore->GetNetclassCount(); ++l_n) {
    const wxString l_sClass = l_pcCore->GetNetclassName(int(l_n));
    if (l_setClasses.count(l_sClass)) continue;
    korvel_test::PushChoiceAnswer(l_sClass.utf8_string());
    korvel_test::PushDialogAnswer(wxID_OK);
    ASSERT_NE(m_pcApp->GetDocmanager()->CreateDocument(wxEmptyString, wxDOC_NEW), nullptr) << l_sClass;
    korvel_test::TakeShownDialogs();
  }
  Settle();
  std::vector<std::string> l_vFound;
  size_t l_nDialogs = 0;
  for (KR_MDI_Doc* l_pcDoc : Docs()) {
    m_pcDoc = l_pcDoc;
    m_pcView = ViewOf(l_pcDoc);
    ASSERT_NE(m_pcView, nullptr);
    m_pcCanvas = m_pcView->GetCanvas();
    m_pcGraph = l_pcDoc->GetGraph();
    m_pcView->GetChildframe()->Raise();
    double l_nX = 100;
    for (KR_DS_Nodeclass* l_pcClass : *m_pcGraph->GetNodeclasses()) {
      const std::string l_sWhere = l_pcDoc->GetNetclassName().utf8_string() + " / " + l_pcClass->GetName().utf8_string();
      SCOPED_TRACE(l_sWhere);
      KR_Graphic* l_pcNode = nullptr;
      if (!l_pcClass->GetElements()->empty() && !l_pcClass->GetElements()->front()->GetGraphics()->empty())
        l_pcNode = l_pcClass->GetElements()->front()->GetGraphics()->front();
      else if (l_pcClass->GetPrototype() && l_pcClass->GetPrototype()->GetGraphics() &&
               !l_pcClass->GetPrototype()->GetGraphics()->empty())
        l_pcNode = ClickNode(l_pcClass->GetName(), l_nX += 150, 100);
      // A class without a graphic is never on the canvas and has no dialog to open.
      if (!l_pcNode) continue;
      EditProperties({l_pcNode}, [&](KR_DLG_ShapeProperties* p_pcDialog) {
        ++l_nDialogs;
        wxBookCtrlBase* l_pcBook = p_pcDialog->GetBook();
        const size_t l_nPages = l_pcBook ? l_pcBook->GetPageCount() : 0;
        for (size_t l_nPage = 0; l_nPage < std::max<size_t>(l_nPages, 1); ++l_nPage) {
          if (l_nPages > 0) l_pcBook->SetSelection(l_nPage);
          korvel_test::WaitUntilSettled(p_pcDialog);
          const std::string l_sSquashed = gui_test::SquashedControls(p_pcDialog) + HiddenButtons(p_pcDialog);
          if (!l_sSquashed.empty())
            l_vFound.push_back(l_sWhere + " / " + (l_nPages ? l_pcBook->GetPageText(l_nPage).utf8_string() : "") +
                               ":\n" + l_sSquashed);
        }
      });
    }
    l_pcDoc->Modify(false);
  }
  EXPECT_GT(l_nDialogs, 2 * size_t(l_pcCore->GetNetclassCount()));
  EXPECT_EQ(l_vFound, std::vector<std::string>{});
}

// Convert To (Shift+Ctrl+V) on a transition of a stochastic net offers the other transition
// classes by their whole names.
TEST_F(DialogSizes, ConvertToShowsItsTargetsWhole) {
  Open("epidemic_vaccination.spn");
  KR_DS_Nodeclass* l_pcTransitions = m_pcGraph->GetNodeclass(wxT("Transition"));
  ASSERT_NE(l_pcTransitions, nullptr);
  ASSERT_FALSE(l_pcTransitions->GetElements()->empty());
  SelectOnly({l_pcTransitions->GetElements()->front()->GetGraphics()->front()});
  std::string l_sTarget;
  korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
    Settle();
    for (wxWindow* l_pcChild : p_pcDialog->GetChildren())
      if (auto* l_pcChoice = dynamic_cast<wxChoice*>(l_pcChild)) l_sTarget = l_pcChoice->GetStringSelection().utf8_string();
    EXPECT_EQ(gui_test::SquashedControls(p_pcDialog) + HiddenButtons(p_pcDialog), "");
    p_pcDialog->EndModal(wxID_CANCEL);
  });
  EXPECT_TRUE(gui_test::ChooseMenuEntry(m_pcView->GetChildframe(), KR_ID_CONVERT));
  Settle();
  EXPECT_EQ(l_sTarget, "Immediate Transition");
}

// Help/Help (F1) opens the book centred on the display, at four fifths of it at most 1200 by
// 900 pixels, with every chapter of its contents open and each title whole.
TEST_F(DialogSizes, TheHelpWindowOpensCentredAtAReadableSizeWithItsTreeOpen) {
  // The book as the build installs it: "help" in the data folder.
  const std::string l_sData = m_cDir.path() + "/share/Korvel";
  std::filesystem::create_directories(l_sData);
  std::filesystem::copy(korvel_test::SourceDir() + "/help", l_sData, std::filesystem::copy_options::recursive);
  static_cast<wxStandardPaths&>(wxStandardPaths::Get()).SetInstallPrefix(wxString::FromUTF8(m_cDir.path()));
  ASSERT_TRUE(Start({}));
  Settle();
  korvel_test::TakeShownDialogs();
  EXPECT_TRUE(gui_test::ChooseMenuEntry(KR_GUI_Mainframe::GetMainframe(), wxID_HELP));
  Settle();
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
  wxHtmlHelpController* l_pcHelp = KR_GUI_Mainframe::GetMainframe()->GetHelpController();
  ASSERT_NE(l_pcHelp, nullptr);
  wxFrame* l_pcFrame = l_pcHelp->GetFrame();
  ASSERT_NE(l_pcFrame, nullptr);
  ASSERT_TRUE(l_pcFrame->IsShown());
  // The test display is 1280 by 1024 pixels, all of it free for windows.
  const wxRect l_cArea = wxDisplay(0u).GetClientArea();
  ASSERT_EQ(l_cArea, wxRect(0, 0, 1280, 1024));
  ASSERT_TRUE(korvel_test::WaitUntilPlaceTold(l_pcFrame));
  const wxRect l_cFrame = l_pcFrame->GetRect();
  EXPECT_GE(l_cFrame.width, 1024);
  EXPECT_GE(l_cFrame.height, 819);
  const wxPoint l_cCentre(l_cFrame.x + l_cFrame.width / 2, l_cFrame.y + l_cFrame.height / 2);
  EXPECT_LE(std::abs(l_cCentre.x - 640), 40) << l_cFrame.x << "," << l_cFrame.y;
  EXPECT_LE(std::abs(l_cCentre.y - 512), 40) << l_cFrame.x << "," << l_cFrame.y;
  wxTreeCtrl* l_pcTree = l_pcHelp->GetHelpWindow()->GetTreeCtrl();
  ASSERT_NE(l_pcTree, nullptr);
  std::vector<std::string> l_vClosed;
  size_t l_nOpen = 0;
  std::function<void(const wxTreeItemId&)> l_fVisit = [&](const wxTreeItemId& p_cItem) {
    if (l_pcTree->ItemHasChildren(p_cItem) && !(p_cItem == l_pcTree->GetRootItem() && l_pcTree->HasFlag(wxTR_HIDE_ROOT))) {
      if (l_pcTree->IsExpanded(p_cItem))
        ++l_nOpen;
      else
        l_vClosed.push_back(l_pcTree->GetItemText(p_cItem).utf8_string());
    }
    // Each title reads whole beside the page.
    wxRect l_cText;
    if (l_pcTree->GetBoundingRect(p_cItem, l_cText, true) && l_cText.GetRight() >= l_pcTree->GetClientSize().x)
      l_vClosed.push_back("cut: " + l_pcTree->GetItemText(p_cItem).utf8_string());
    wxTreeItemIdValue l_cCookie;
    for (wxTreeItemId l_cChild = l_pcTree->GetFirstChild(p_cItem, l_cCookie); l_cChild.IsOk();
         l_cChild = l_pcTree->GetNextChild(p_cItem, l_cCookie))
      l_fVisit(l_cChild);
  };
  l_fVisit(l_pcTree->GetRootItem());
  EXPECT_GT(l_nOpen, 0u);
  EXPECT_EQ(l_vClosed, std::vector<std::string>{});
  EXPECT_EQ(gui_test::SquashedControls(l_pcFrame), "");
  l_pcHelp->Quit();
  Settle();
}

TEST_F(DialogSizes, SimulationAndUnfoldingDialogsShowEveryControlWhole) {
  const struct {
    const char* m_pchExample;
    int m_nModals;  // the unfolding dialog of a coloured net
  } l_aCases[] = {
      {"epidemic_vaccination.spn", 0}, {"enzyme_reaction.cpn", 0}, {"tank_with_valve.hpn", 0},
      {"print_shop.colspn", 1},        {"species_decay.colcpn", 1}, {"two_tanks.colhpn", 1},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchExample);
    Open(l_rCase.m_pchExample);
    const std::vector<std::string> l_vFound =
        OpenFromMenu(m_pcView->GetChildframe(), KR_ID_SIMULATION, l_rCase.m_nModals);
    ASSERT_EQ(l_vFound.size(), size_t(1 + l_rCase.m_nModals));
    EXPECT_EQ(l_vFound, Whole(l_vFound));
    // The simulation dialog the command opened.
    KR_DLG_Simulation* l_pcDialog = nullptr;
    for (wxWindow* l_pcTop : wxTopLevelWindows)
      if (auto* l_pcSimulation = dynamic_cast<KR_DLG_Simulation*>(l_pcTop)) l_pcDialog = l_pcSimulation;
    ASSERT_NE(l_pcDialog, nullptr);
    // Every state the panes can take, as the user opens and closes them one after the other:
    // each control shows at its size, and a button that does not fit is brought into sight by a
    // scroll bar that the screen shows.
    const std::vector<wxCollapsiblePane*> l_vPanes = PanesOf(l_pcDialog);
    EXPECT_GE(l_vPanes.size(), 3u);
    for (unsigned l_nOpen = 1; l_nOpen < (1u << l_vPanes.size()); ++l_nOpen) {
      std::string l_sState;
      for (size_t l_n = 0; l_n < l_vPanes.size(); ++l_n) {
        const bool l_bOpen = l_nOpen & (1u << l_n);
        if (l_bOpen) l_sState += l_vPanes[l_n]->GetLabel().utf8_string() + "; ";
        if (l_bOpen == l_vPanes[l_n]->IsCollapsed()) FoldPane(l_vPanes[l_n], l_bOpen);
      }
      SCOPED_TRACE("open: " + l_sState);
      Settle();
      EXPECT_EQ(gui_test::SquashedControls(l_pcDialog) + UnreachableButtons(l_pcDialog), "");
    }
    Restart();
  }
}

// Each declaration dialog, opened by a double click on its group in the Declarations pane as the
// help book says, shows every control and every column's heading whole on each of its pages.
TEST_F(DialogSizes, EveryDeclarationDialogShowsItsHeadingsWhole) {
  const struct {
    const char* m_pchExample;
    std::vector<const char*> m_vGroups;
  } l_aCases[] = {
      {"print_shop.colspn", {"Simple Color Sets", "Compound Color Sets", "Alias Color Sets", "Constants", "Variables",
                             "Functions"}},
      {"epidemic_vaccination.spn", {"Constants", "Functions"}},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchExample);
    OpenOnScreen(l_rCase.m_pchExample);
    KR_WDG_DeclarationTreectrl* l_pcTree = m_pcGraph->CreateDeclarationTree();
    ASSERT_NE(l_pcTree, nullptr);
    for (const char* l_pchGroup : l_rCase.m_vGroups) {
      SCOPED_TRACE(l_pchGroup);
      const wxTreeItemId l_cItem = gui_test::ItemWithText(l_pcTree, wxString::FromUTF8(l_pchGroup));
      ASSERT_TRUE(l_cItem.IsOk());
      l_pcTree->EnsureVisible(l_cItem);
      Settle();
      wxRect l_cRow;
      ASSERT_TRUE(l_pcTree->GetBoundingRect(l_cItem, l_cRow, true));
      std::string l_sCut;
      bool l_bShown = false;
      korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
        l_bShown = true;
        wxBookCtrlBase* l_pcBook = nullptr;
        for (wxWindow* l_pcChild : p_pcDialog->GetChildren())
          if (!l_pcBook) l_pcBook = dynamic_cast<wxBookCtrlBase*>(l_pcChild);
        const size_t l_nPages = l_pcBook ? l_pcBook->GetPageCount() : 1;
        for (size_t l_nPage = 0; l_nPage < l_nPages; ++l_nPage) {
          if (l_pcBook) l_pcBook->SetSelection(l_nPage);
          korvel_test::WaitUntilSettled(p_pcDialog);
          l_sCut += gui_test::SquashedControls(p_pcDialog) + HiddenButtons(p_pcDialog);
        }
        p_pcDialog->EndModal(wxID_CANCEL);
      });
      korvel_test::DoubleClickAt(l_pcTree, l_cRow.GetPosition() + wxPoint(l_cRow.width / 2, l_cRow.height / 2));
      Settle();
      EXPECT_TRUE(l_bShown);
      EXPECT_EQ(l_sCut, "");
      korvel_test::TakeShownDialogs();
    }
    Restart();
  }
}

TEST_F(DialogSizes, EveryExportDialogShowsEveryControlWhole) {
  for (const char* l_pchExample : {"epidemic_vaccination.spn", "shared_printers.colpn"}) {
    SCOPED_TRACE(l_pchExample);
    Open(l_pchExample);
    const KR_ExportContext l_cContext = KR_ExportManager::Context(m_pcDoc);
    std::vector<wxString> l_asNames;
    for (KR_ExportRoutine* l_pcRoutine : m_pcApp->GetExportManager()->GetRoutines())
      if (l_pcRoutine->AcceptsDoc(l_cContext)) l_asNames.push_back(l_pcRoutine->GetName());
    ASSERT_FALSE(l_asNames.empty());
    for (const wxString& l_sName : l_asNames) {
      SCOPED_TRACE(l_sName.utf8_string());
      korvel_test::PushMultiChoiceAnswer({l_sName.utf8_string()});
      const std::vector<std::string> l_vFound = OpenFromMenu(m_pcView->GetChildframe(), KR_ID_EXPORT, 1);
      ASSERT_EQ(l_vFound.size(), 1u);
      EXPECT_EQ(l_vFound, Whole(l_vFound));
    }
    Restart();
  }
}

}  // namespace
