// The main frame under its docking manager: the file and element tool bars, the net windows in
// the centre and the side panes, their toggles, the element tool reaching the net window, the
// animation item's label and Squeeze Numbers.
#include <gtest/gtest.h>
#include <wx/aui/framemanager.h>
#include <algorithm>
#include <wx/menu.h>

#include "DialogAnswers.h"
#include "DocumentFixture.h"
#include "ScreenGrab.h"
#include "kr_core/KR_Core.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/widgets/KR_WDG_GraphTreectrl.h"
#include "kr_gui/widgets/KR_WDG_Toolbar.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/windows/KR_GUI_DevbarContainer.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

namespace {

// Starts the application with one example net and drives its main frame through command events
// built in the tests instead of real mouse or key input. Open has to run first in each test, since
// it fills the four pointers that the helpers and test bodies use. Menu sends an event straight to
// a chosen window, and ElementsId turns an element class name into the id that Menu needs. The
// tests then compare the docking manager, tool bars, canvas, tree and document with the state that
// the event should have left.
class ShellFrameTest : public DocumentTest {
 protected:
  // Returns void because the gtest ASSERT macros can only be used in functions without a return
  // value.
  void Open(const std::string& p_sExample = "mutual_exclusion.pn") {
    ASSERT_TRUE(Start({CopyExample(p_sExample)}));
    m_pcFrame = m_pcApp->GetMainframe();
    // Small enough for the smallest screen the tests run on.
    m_pcFrame->SetSize(10, 10, 900, 640);
    Settle();
    // Exactly one document may be open, so that the first entry taken below is surely the example
    // just loaded.
    ASSERT_EQ(1u, Docs().size());
    m_pcDoc = Docs().at(0);
    m_pcView = ViewOf(m_pcDoc);
    ASSERT_NE(nullptr, m_pcView);
    m_pcChild = m_pcView->GetChildframe();
    ASSERT_NE(nullptr, m_pcChild);
  }

  // Sends the menu command synchronously, so its effects can be checked on the next line. The
  // default of -1 leaves the event's int alone, for plain entries; 0 or 1 gives the state that a
  // check item would report.
  void Menu(wxWindow* p_pcTarget, int p_nId, int p_nChecked = -1) {
    wxCommandEvent l_cEvent(wxEVT_MENU, p_nId);
    l_cEvent.SetEventObject(p_pcTarget);
    if (p_nChecked >= 0) l_cEvent.SetInt(p_nChecked);
    p_pcTarget->ProcessWindowEvent(l_cEvent);
  }

  // The id of the Elements entry of that element class.
  int ElementsId(const wxString& p_sName) {
    wxMenuBar* l_pcBar = m_pcChild->GetMenuBar();
    wxMenu* l_pcElements = l_pcBar->GetMenu(l_pcBar->FindMenu(wxT("Elements")));
    // The label is cut at the tab that separates an accelerator, so that "Place" is matched by its
    // name alone. An unknown name falls through to wxNOT_FOUND, which a caller has to rule out
    // before sending the id.
    for (wxMenuItem* l_pcItem : l_pcElements->GetMenuItems())
      if (l_pcItem->GetItemLabelText().BeforeFirst(wxT('\t')) == p_sName) return l_pcItem->GetId();
    return wxNOT_FOUND;
  }

  // All four stay null until Open has run. They point into the running application and are not
  // deleted here.
  KR_GUI_Mainframe* m_pcFrame = nullptr;
  KR_MDI_Doc* m_pcDoc = nullptr;
  KR_MDI_View* m_pcView = nullptr;
  KR_GUI_Childframe* m_pcChild = nullptr;
};

}  // namespace

TEST_F(ShellFrameTest, ToolBarsSidePanesAndTheNetAreDockedInTheFrameByScreenshot) {
  Open();
  wxAuiManager& l_rManager = m_pcFrame->GetDockingManager();
  // What the manager should hold for one named pane. A row of -1 stands for "not checked" and is
  // used for the tool bars.
  struct Pane {
    const char* name;
    wxWindow* window;
    bool toolbar;
    int direction;
    int row;
  };
  const Pane l_aPanes[] = {
      {"m_pcToolbar", m_pcFrame->GetFileToolbar(), true, wxAUI_DOCK_TOP, -1},
      {"m_pcChildToolbar", m_pcFrame->GetToolbar(), true, wxAUI_DOCK_TOP, -1},
      {"Graphelements", m_pcFrame->GetElementContainer(), false, wxAUI_DOCK_LEFT, 0},
      {"Hierarchy", m_pcFrame->GetHierarchyContainer(), false, wxAUI_DOCK_LEFT, 1},
      {"Declarations", m_pcFrame->GetDeclarationContainer(), false, wxAUI_DOCK_LEFT, 1},
  };
  for (const Pane& l_rPane : l_aPanes) {
    SCOPED_TRACE(l_rPane.name);
    // The lookup returns a reference even for an unknown name, to an invalid pane info, so IsOk
    // has to be asserted before the other fields mean anything.
    wxAuiPaneInfo& l_rInfo = l_rManager.GetPane(wxString::FromUTF8(l_rPane.name));
    ASSERT_TRUE(l_rInfo.IsOk());
    EXPECT_EQ(l_rPane.window, l_rInfo.window);
    EXPECT_TRUE(l_rInfo.IsShown());
    EXPECT_EQ(l_rPane.toolbar, l_rInfo.IsToolbar());
    EXPECT_EQ(l_rPane.direction, l_rInfo.dock_direction);
    // A higher layer lies further from the centre, so layer 10 keeps the bars outside docks of
    // lower layers. They must also refuse the left and right edges.
    if (l_rPane.toolbar) {
      EXPECT_EQ(10, l_rInfo.dock_layer);
      EXPECT_FALSE(l_rInfo.IsLeftDockable());
      EXPECT_FALSE(l_rInfo.IsRightDockable());
    } else {
      EXPECT_EQ(l_rPane.row, l_rInfo.dock_row);
      EXPECT_EQ(250, l_rInfo.min_size.x);
    }
  }
  // The centre pane is looked up by its window, not by a name as the others are.
  EXPECT_EQ(m_pcFrame->GetClientWindow(), l_rManager.GetPane(m_pcFrame->GetClientWindow()).window);
  EXPECT_EQ(wxAUI_DOCK_CENTER, l_rManager.GetPane(m_pcFrame->GetClientWindow()).dock_direction);

  // The tools, with their labels and short help; Select waits for an element class.
  struct Tool {
    KR_WDG_Toolbar* bar;
    int id;
    const char* label;
    const char* help;
  };
  const Tool l_aTools[] = {{m_pcFrame->GetFileToolbar(), wxID_NEW, "Open new document", "Open a new document"},
                           {m_pcFrame->GetFileToolbar(), wxID_OPEN, "Load document", "Load a document"},
                           {m_pcFrame->GetFileToolbar(), wxID_SAVE, "Save document", "Save a document"},
                           {m_pcFrame->GetToolbar(), KR_ID_TOOL_SELECT, "Select", "Select an Element"}};
  for (const Tool& l_rTool : l_aTools) {
    SCOPED_TRACE(l_rTool.label);
    const wxToolBarToolBase* l_pcTool = l_rTool.bar->FindById(l_rTool.id);
    ASSERT_NE(nullptr, l_pcTool);
    EXPECT_EQ(wxString::FromUTF8(l_rTool.label), l_pcTool->GetLabel());
    EXPECT_EQ(wxString::FromUTF8(l_rTool.help), l_pcTool->GetShortHelp());
    EXPECT_EQ(16, l_pcTool->GetNormalBitmap().GetWidth());
  }
  // No element class has been chosen since the start, so there is nothing for Select to leave yet.
  EXPECT_FALSE(m_pcFrame->GetToolbar()->GetToolEnabled(KR_ID_TOOL_SELECT));

  // On the screen: both bars above the net window, the side panes left of it.
  const wxRect l_cNet = m_pcFrame->GetClientWindow()->GetScreenRect();
  for (wxWindow* l_pcBar : {static_cast<wxWindow*>(m_pcFrame->GetFileToolbar()),
                            static_cast<wxWindow*>(m_pcFrame->GetToolbar())}) {
    EXPECT_TRUE(l_pcBar->IsShownOnScreen());
    // GetBottom gives the last pixel row inside a rectangle, not the one after it: a bar at y 0
    // with height 30 yields 29, and a net window starting at 30 passes.
    EXPECT_LE(l_pcBar->GetScreenRect().GetBottom(), l_cNet.GetTop());
  }
  EXPECT_LE(m_pcFrame->GetElementContainer()->GetScreenRect().GetRight(), l_cNet.GetLeft());
  // The left dock has two rows side by side, each at least 250 wide, so they take 500 of the
  // frame's 900. Roughly 400 remain for the net, less sashes and borders, and the bound of 200
  // leaves room for those.
  EXPECT_GT(l_cNet.width, 200);
  // Raised first, so that another window does not cover the frame in the shot.
  m_pcFrame->Raise();
  Settle();
  wxImage l_cShot = korvel_test::GrabClient(m_pcFrame);
  EXPECT_TRUE(l_cShot.SaveFile(wxT("shell_frame.png"), wxBITMAP_TYPE_PNG));
  // The rectangle starts at the client area's corner, where the file tool bar is expected. More
  // than three colours there means that icons were drawn and not just a plain background.
  EXPECT_GT(ColoursIn(l_cShot, wxRect(wxPoint(0, 0), m_pcFrame->GetFileToolbar()->GetSize())), 3u);
}

// Sends each toggle twice and checks all five panes after each press, so a toggle that also moves
// a foreign pane fails too. For the file bar entry, the first press must hide both bars and leave
// the three side panes shown.
TEST_F(ShellFrameTest, ViewTogglesHideAndShowTheirPanes) {
  Open();
  wxAuiManager& l_rManager = m_pcFrame->GetDockingManager();
  wxMenuBar* l_pcBar = m_pcFrame->GetMenuBar();
  EXPECT_EQ(nullptr, l_pcBar->FindItem(12052)) << "no entry without an effect";
  struct Case {
    int id;
    std::vector<std::string> toggled;
  };
  const Case l_aCases[] = {{KR_ID_TOGGLE_ELEMENTS, {"Graphelements"}},
                           {KR_ID_TOGGLE_HIERARCHY, {"Hierarchy"}},
                           {KR_ID_TOGGLE_FILEBAR, {"m_pcToolbar", "m_pcChildToolbar"}}};
  const char* l_apchAll[] = {"Graphelements", "Hierarchy", "Declarations", "m_pcToolbar",
                             "m_pcChildToolbar"};
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.id);
    ASSERT_NE(nullptr, l_pcBar->FindItem(l_rCase.id));
    // Panes start out shown, so the first press hides and the second shows. Ending on shown also
    // gives the next case the same starting point.
    for (bool l_bShown : {false, true}) {
      Menu(m_pcFrame, l_rCase.id);
      for (const char* l_pchPane : l_apchAll) {
        bool l_bToggled = std::find(l_rCase.toggled.begin(), l_rCase.toggled.end(),
                                    std::string(l_pchPane)) != l_rCase.toggled.end();
        // The manager's flag and the window's own state are checked separately, because a changed
        // pane info reaches the window only when the manager is updated.
        EXPECT_EQ(l_bToggled ? l_bShown : true, l_rManager.GetPane(wxString::FromUTF8(l_pchPane)).IsShown())
            << l_pchPane;
        EXPECT_EQ(l_bToggled ? l_bShown : true,
                  l_rManager.GetPane(wxString::FromUTF8(l_pchPane)).window->IsShown())
            << l_pchPane;
      }
    }
  }
}

// The chosen class shows in three places that must agree: the canvas's edit element, the tree's
// selection and whether Select is enabled. The test changes it from the menu, from the tree and
// from the tool bar in turn.
TEST_F(ShellFrameTest, TheElementToolReachesTheActiveNetWindowAndFollowsTheChosenClass) {
  Open();
  KR_GUI_Canvas* l_pcCanvas = m_pcView->GetCanvas();
  KR_WDG_GraphTreectrl* l_pcTree = m_pcDoc->GetGraphTreectrl();
  ASSERT_NE(nullptr, l_pcTree);
  KR_WDG_Toolbar* l_pcTools = m_pcFrame->GetToolbar();
  // The Select tool sits in the main frame, so this net window has to be the active one for the
  // click below to reach it.
  ASSERT_EQ(m_pcChild, m_pcFrame->GetActiveChildframe());

  // Elements/Place: the canvas makes places, the tree shows the class, Select is offered.
  const int l_nPlace = ElementsId(wxT("Place"));
  ASSERT_NE(wxNOT_FOUND, l_nPlace);
  Menu(m_pcChild, l_nPlace);
  EXPECT_EQ(m_pcDoc->GetGraph()->GetNodeclass(wxT("Place")), l_pcCanvas->GetEditElement());
  EXPECT_EQ(wxT("Place"), l_pcTree->GetItemText(l_pcTree->GetSelection()));
  EXPECT_TRUE(l_pcTools->GetToolEnabled(KR_ID_TOOL_SELECT));

  // Choosing Transition in the element tree does the same from the other side.
  wxTreeItemId l_cTransition = l_pcTree->FindItemRec(l_pcTree->GetRootItem(), wxT("Transition"));
  ASSERT_TRUE(l_cTransition.IsOk());
  // Selecting an item from code also raises the tree's selection event, so no event has to be
  // built here.
  l_pcTree->SelectItem(l_cTransition);
  EXPECT_EQ(m_pcDoc->GetGraph()->GetNodeclass(wxT("Transition")), l_pcCanvas->GetEditElement());
  EXPECT_TRUE(l_pcTools->GetToolEnabled(KR_ID_TOOL_SELECT));

  // A click on the Select tool goes through the main frame to the net window.
  wxCommandEvent l_cClick(wxEVT_TOOL, KR_ID_TOOL_SELECT);
  l_cClick.SetEventObject(l_pcTools);
  // The event starts at the tool bar and, being a command event, climbs through the parent windows
  // until it is handled.
  l_pcTools->ProcessWindowEvent(l_cClick);
  // A null edit element means that no class is being drawn; the tree shows the same state by
  // selecting its root.
  EXPECT_EQ(nullptr, l_pcCanvas->GetEditElement());
  EXPECT_FALSE(l_pcTools->GetToolEnabled(KR_ID_TOOL_SELECT));
  EXPECT_EQ(l_pcTree->GetRootItem(), l_pcTree->GetSelection());
}

TEST_F(ShellFrameTest, F5SwitchesTheAnimationItemsLabel) {
  Open();
  wxMenuItem* l_pcItem = m_pcChild->GetMenuBar()->FindItem(KR_ID_ANIM_MODE);
  ASSERT_NE(nullptr, l_pcItem);
  wxMenu* l_pcView = l_pcItem->GetMenu();
  ASSERT_TRUE(KR_Core::Instance()->ManageDocChange(m_pcDoc));
  struct Step {
    int checked;
    const char* label;
  };
  // Switches on, then off again. The order matters, as the mode belongs to the single KR_Core
  // instance and would otherwise stay on after this test.
  for (const Step& l_rStep : {Step{1, "End Anim-Mode\tF5"}, Step{0, "Start Anim-Mode\tF5"}}) {
    SCOPED_TRACE(l_rStep.label);
    Menu(m_pcChild, KR_ID_ANIM_MODE, l_rStep.checked);
    // Runs the update handlers that normally run when a menu opens; the label and check mark are
    // read only after that.
    l_pcView->UpdateUI(m_pcChild);
    EXPECT_EQ(wxString::FromUTF8(l_rStep.label), l_pcItem->GetItemLabel());
    EXPECT_EQ(l_rStep.checked == 1, l_pcItem->IsChecked());
  }
  EXPECT_FALSE(KR_Core::Instance()->GetAnimMode());
}

TEST_F(ShellFrameTest, SqueezeNumbersRenumbersTheIdsAndMarksTheNetModified) {
  Open();
  KR_DS_Nodeclass* l_pcPlaces = m_pcDoc->GetGraph()->GetNodeclass(wxT("Place"));
  ASSERT_NE(nullptr, l_pcPlaces);
  // With fewer than two places the check could not show that the numbers run on from one node to
  // the next.
  ASSERT_GE(l_pcPlaces->GetElements()->size(), 2u);
  // Gaps, as deleting nodes leaves them.
  long l_nGap = 10;
  // The gap starts at 10 and grows by 7 before each use, so the places get 17, 24, 31 and so on.
  // Squeezing must turn these into 0, 1, 2 in the same list order.
  for (KR_DS_Node* l_pcNode : *l_pcPlaces->GetElements())
    l_pcNode->GetAttribute(wxT("ID"))->SetValueString(wxString::Format(wxT("%ld"), l_nGap += 7), false);
  // Clears the flag after the edits above, so that the final check sees only what the command
  // itself did.
  m_pcDoc->Modify(false);
  wxMenuItem* l_pcItem = m_pcChild->GetMenuBar()->FindItem(KR_ID_SQUEEZE);
  ASSERT_NE(nullptr, l_pcItem);
  EXPECT_EQ(wxT("Squeeze Numbers"), l_pcItem->GetItemLabelText());
  l_pcItem->GetMenu()->UpdateUI(m_pcChild);
  EXPECT_TRUE(l_pcItem->IsEnabled());
  Menu(m_pcChild, KR_ID_SQUEEZE);
  long l_nExpected = 0;
  for (KR_DS_Node* l_pcNode : *l_pcPlaces->GetElements())
    EXPECT_EQ(wxString::Format(wxT("%ld"), l_nExpected++),
              l_pcNode->GetAttribute(wxT("ID"))->GetValueString());
  EXPECT_TRUE(m_pcDoc->IsModified());
}
