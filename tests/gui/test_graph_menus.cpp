// The View, Edit, Extras and Elements menus a net contributes to its window, the interaction
// submenu of connected nets, and the child frame that builds its menu bar from them.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <map>
#include <memory>

#include "GuiFixtures.h"
#include "kr_ds/attributes/KR_DS_NumberAttribute.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"
#include "kr_gui/interaction/KR_IA_Manager.h"

using gui_test::DumpMenu;
using gui_test::NamedGraph;

namespace {

// A net of the class with a place that carries an id attribute (so the View menu opens with
// a separator) and no global-show or animation flag.
struct MenuDumps {
  // One dump per menu. BuildMenus fills the three in this order by brace initialisation, and since
  // all are strings a swapped order would still compile and compare the wrong menus.
  std::string m_sView, m_sEdit, m_sExtras;
};

// The menus live on the stack only until their text form is taken, so each call starts from a new
// graph and empty menus and no case can influence the next one.
MenuDumps BuildMenus(const wxString& p_sNetclass) {
  NamedGraph l_cGraph(p_sNetclass);
  // The id attribute is what yields the leading "-" in each expected View menu below; without it a
  // plain net's View menu would be empty.
  l_cGraph.AddIdAttribute(l_cGraph.AddNodes(wxT("Place")));
  wxMenu l_cView, l_cEdit, l_cExtras;
  EXPECT_TRUE(l_cGraph->AddToViewMenu(&l_cView));
  EXPECT_TRUE(l_cGraph->AddToEditMenu(&l_cEdit));
  EXPECT_TRUE(l_cGraph->AddToExtrasMenu(&l_cExtras));
  return {DumpMenu(&l_cView), DumpMenu(&l_cEdit), DumpMenu(&l_cExtras)};
}

// The Interaction submenu as it looks while no interaction manager exists. The separator right
// after the brace is where the submenu of connected nets (12020) goes in front once there is a
// manager. The menu bar test at the end uses the same text.
const char* const kInteraction = "12019{- 12031 12032 12033 12034 - 12035 12036}";

// The Extras text is put together from a shared head and tail, so a row spells out only its
// class-specific middle part: "Petri Net" gives 12019{...} - 12011 12012 - 12190 - 12038. In the
// View column the first "-" comes from the id attribute and each further entry brings its own
// separator, hence "- - 12046 - 12042c" for the stochastic net.
TEST(GraphMenus, EntriesPerNetclass) {
  const std::string l_sIA = kInteraction;
  const std::string l_sHead = l_sIA + " - 12011 12012";
  const std::string l_sTail = " - 12038";
  struct Case {
    const char* m_pchNet;
    std::string m_sView, m_sEdit, m_sExtras;
  } l_aCases[] = {
      {"Petri Net", "-", "", l_sHead + " - 12190" + l_sTail},
      {"Extended Petri Net", "- - 12042c", "- 12037", l_sHead + " - 12190" + l_sTail},
      {"Time Petri Net", "-", "", l_sHead + " - 12190" + l_sTail},
      {"Stochastic Petri Net", "- - 12046 - 12042c", "- 12037", l_sHead + " - 12190" + l_sTail},
      {"Continuous Petri Net", "- - 12046 - 12042c", "- 12037", l_sHead + " - 12190" + l_sTail},
      {"Hybrid Petri Net", "- - 12046 - 12042c", "- 12037", l_sHead + " - 12190" + l_sTail},
      {"Modulo Petri Net", "-", "", l_sHead + " - 12190" + l_sTail},
      {"Music Petri Net", "-", "", l_sHead + " - 12190" + l_sTail},
      {"Fault Tree", "-", "", l_sHead + " - 12234 12237" + l_sTail},
      {"Extended Fault Tree", "-", "", l_sHead + " - 12234" + l_sTail},
      {"Colored Petri Net", "-", "", l_sHead + " - 12230{12231 12233}" + l_sTail},
      {"Colored Extended Petri Net", "-", "- 12037", l_sHead + " - 12230{12231 12233}" + l_sTail},
      {"Colored Stochastic Petri Net", "- - 12046 - 12047", "- 12037",
       l_sHead + " - 12230{12231 12232 12233}" + l_sTail},
      {"Colored Continuous Petri Net", "- - 12046 - 12047", "- 12037",
       l_sHead + " - 12230{12231 12233}" + l_sTail},
      {"Colored Hybrid Petri Net", "- - 12046 - 12047", "- 12037",
       l_sHead + " - 12230{12231 12233}" + l_sTail},
      // Names are compared exactly.
      {"petri net", "-", "", l_sHead + l_sTail},
      {"Reachability Graph", "-", "", l_sHead + l_sTail},
  };
  // The comparisons are EXPECTs, so one differing class does not hide the others; the trace names
  // the class a failure belongs to.
  for (const Case& l_cCase : l_aCases) {
    SCOPED_TRACE(l_cCase.m_pchNet);
    MenuDumps l_cDumps = BuildMenus(wxString::FromUTF8(l_cCase.m_pchNet));
    EXPECT_EQ(l_cDumps.m_sView, l_cCase.m_sView);
    EXPECT_EQ(l_cDumps.m_sEdit, l_cCase.m_sEdit);
    EXPECT_EQ(l_cDumps.m_sExtras, l_cCase.m_sExtras);
  }
}

// Labels are compared with their mnemonic and shortcut, such as "&Start Direct
// Simulation-Mode\tCtrl+F6", so a changed key fails here as well as a changed word.
TEST(GraphMenus, LabelsAndHelpTexts) {
  struct Entry {
    const char* m_pchNet;
    int m_nId;
    const char* m_pchLabel;
    const char* m_pchHelp;
  } l_aEntries[] = {
      {"Colored Stochastic Petri Net", 12003, "Show Attributes...", "Edit global settings"},
      {"Colored Stochastic Petri Net", 12043, "Start Anim-Mode\tF5", "Toggle animation mode"},
      {"Colored Stochastic Petri Net", 12046, "Start Simulation-Mode\tF6", "Start Simulation mode"},
      {"Colored Stochastic Petri Net", 12047, "&Start Direct Simulation-Mode\tCtrl+F6",
       "Direct Simulation mode"},
      {"Colored Stochastic Petri Net", 12037, "Convert to... \tShift+Ctrl+V", ""},
      {"Colored Stochastic Petri Net", 12019, "Interaction", ""},
      {"Colored Stochastic Petri Net", 12031, "Trigger General-Action\tCtrl+Shift+G", ""},
      {"Colored Stochastic Petri Net", 12032, "Trigger Single-Action(s)\tCtrl+Shift+S", ""},
      {"Colored Stochastic Petri Net", 12033, "Trigger Makro-Action\tCtrl+Shift+M", ""},
      {"Colored Stochastic Petri Net", 12034, "Undo Last Action", ""},
      {"Colored Stochastic Petri Net", 12035, "Configure...", ""},
      {"Colored Stochastic Petri Net", 12036, "Registered Commands...", ""},
      {"Colored Stochastic Petri Net", 12011, "Duplicate Into Logical Nodes...", ""},
      {"Colored Stochastic Petri Net", 12012, "Merge Logical Nodes...", ""},
      {"Colored Stochastic Petri Net", 12230, "Folding", ""},
      {"Colored Stochastic Petri Net", 12231, "Generate master nets", ""},
      {"Colored Stochastic Petri Net", 12232, "Generate twin nets", ""},
      {"Colored Stochastic Petri Net", 12233, "Colorize", ""},
      {"Colored Stochastic Petri Net", 12038, "General Informations...", ""},
      {"Stochastic Petri Net", 12042, "Show marking dependent edges\tF8",
       "Toggle marking dependent edges"},
      {"Petri Net", 12190, "Load node set file...", ""},
      {"Fault Tree", 12234, "Reduction", ""},
      {"Fault Tree", 12237, "Use de Morgan", ""},
  };
  for (const Entry& l_cEntry : l_aEntries) {
    SCOPED_TRACE(std::string(l_cEntry.m_pchNet) + " " + std::to_string(l_cEntry.m_nId));
    NamedGraph l_cGraph(wxString::FromUTF8(l_cEntry.m_pchNet));
    // Entries 12003 and 12043 appear only with the global-show and animation flags set. Both are
    // set for each row so that one setup serves the whole table.
    l_cGraph->SetGlobalShow(true);
    l_cGraph->SetAnimationFlag(true);
    // The menu bar takes ownership of the menus appended to it, which is why they are created with
    // new and not deleted here.
    wxMenuBar l_cBar;
    auto* l_pcView = new wxMenu;
    auto* l_pcEdit = new wxMenu;
    auto* l_pcExtras = new wxMenu;
    l_cBar.Append(l_pcView, wxT("View"));
    l_cBar.Append(l_pcEdit, wxT("Edit"));
    l_cBar.Append(l_pcExtras, wxT("Extras"));
    l_cGraph->AddToViewMenu(l_pcView);
    l_cGraph->AddToEditMenu(l_pcEdit);
    l_cGraph->AddToExtrasMenu(l_pcExtras);
    // The bar searches its menus and their submenus, so a row needs no menu name and nested ids
    // such as 12231 are found too.
    wxMenuItem* l_pcItem = l_cBar.FindItem(l_cEntry.m_nId);
    // This has to be an ASSERT because the item is dereferenced next; a missing id therefore ends
    // the test and leaves the later rows unchecked.
    ASSERT_NE(l_pcItem, nullptr);
    EXPECT_EQ(l_pcItem->GetItemLabel().utf8_string(), l_cEntry.m_pchLabel);
    EXPECT_EQ(l_pcItem->GetHelp().utf8_string(), l_cEntry.m_pchHelp);
  }
}

// A plain "Petri Net" adds no View entries of its own, so the dump shows just the effect of the
// three flags. The id attribute and global show share one separator: with both the menu is "-
// 12003", not "- - 12003". The animation entry always brings its own, giving "- 12003 - 12043c"
// when everything is on.
TEST(GraphMenus, ViewMenuFollowsIdAttributesAndGlobalShow) {
  struct Case {
    bool m_bId, m_bGlobalShow, m_bAnimation;
    const char* m_pchView;
  } l_aCases[] = {
      {false, false, false, ""},
      {true, false, false, "-"},
      {false, true, false, "- 12003"},
      {true, true, false, "- 12003"},
      {false, false, true, "- 12043c"},
      {true, true, true, "- 12003 - 12043c"},
  };
  for (const Case& l_cCase : l_aCases) {
    SCOPED_TRACE(testing::Message() << l_cCase.m_bId << l_cCase.m_bGlobalShow << l_cCase.m_bAnimation);
    NamedGraph l_cGraph(wxT("Petri Net"));
    KR_DS_Nodeclass* l_pcPlace = l_cGraph.AddNodes(wxT("Place"));
    if (l_cCase.m_bId) l_pcPlace->AddAttribute(new KR_DS_IdAttribute(wxT("ID")));
    l_cGraph->SetGlobalShow(l_cCase.m_bGlobalShow);
    l_cGraph->SetAnimationFlag(l_cCase.m_bAnimation);
    wxMenu l_cMenu;
    EXPECT_TRUE(l_cGraph->AddToViewMenu(&l_cMenu));
    EXPECT_EQ(DumpMenu(&l_cMenu), l_cCase.m_pchView);
  }
}

// Each entry point must refuse a null menu by returning false. The error text is read directly
// after the call it belongs to, since a later failing call may replace it.
TEST(GraphMenus, NullMenusAreErrors) {
  NamedGraph l_cGraph(wxT("Petri Net"));
  EXPECT_FALSE(l_cGraph->AddToViewMenu(nullptr));
  EXPECT_TRUE(l_cGraph->GetLastError().Contains(wxT("p_pcMenu is NULL, we return FALSE")));
  EXPECT_FALSE(l_cGraph->AddToEditMenu(nullptr));
  EXPECT_FALSE(l_cGraph->AddToExtrasMenu(nullptr));
  EXPECT_FALSE(l_cGraph->AddToElementsMenu(nullptr));
  // The Elements menu reports "p_menu" where the View menu reports "p_pcMenu". Neither text
  // contains the other, so this match cannot be left over from the first call.
  EXPECT_TRUE(l_cGraph->GetLastError().Contains(wxT("p_menu is NULL, we return FALSE")));
  EXPECT_FALSE(l_cGraph->UpdateIASubMenu(nullptr));
  wxCommandEvent l_cEvent(wxEVT_MENU, 12021);
  // The selection handler gives no result to check; the test passes if it returns without touching
  // the null menu.
  l_cGraph->UpdateIASubMenuSelection(nullptr, l_cEvent);
}

// The interaction submenu needs the application's interaction manager and the file names of
// open documents.
class InteractionMenu : public testing::Test {
 protected:
  // The submenu looks up the net's connections by file name, so the graph has to sit in a document
  // that is named and listed in the document manager. Release hands the graph over to the
  // document; from then on tests reach it through Graph() and not through m_cGraph.
  void SetUp() override {
    m_pcDocmanager.reset(new KR_GM_Docmanager);
    m_pcDoc = new KR_MDI_Doc;
    m_pcDoc->SetFilename(wxT("/nets/a.pn"));
    m_pcDoc->SetGraph(m_cGraph.Release());
    m_pcDocmanager->AddDocument(m_pcDoc);
  }
  void TearDown() override {
    // The document leaves the manager before it is deleted, so the manager, which lives until the
    // fixture is destroyed, holds no dangling pointer.
    m_pcDocmanager->RemoveDocument(m_pcDoc);
    delete m_pcDoc;
  }
  KR_DS_Graph* Graph() { return m_pcDoc->GetGraph(); }

  NamedGraph m_cGraph{wxT("Petri Net")};
  std::unique_ptr<KR_GM_Docmanager> m_pcDocmanager;
  KR_MDI_Doc* m_pcDoc = nullptr;
};

TEST_F(InteractionMenu, WithoutManagerNothingIsAdded) {
  // Precondition: a manager still registered from elsewhere could add connection entries and make
  // the dump below differ.
  ASSERT_EQ(KR_IA_Manager::GetApplicationManager(), nullptr);
  wxMenu l_cMenu;
  EXPECT_TRUE(Graph()->AddToExtrasMenu(&l_cMenu));
  EXPECT_EQ(DumpMenu(l_cMenu.FindItem(12019)->GetSubMenu()), "- 12031 12032 12033 12034 - 12035 12036");
}

TEST_F(InteractionMenu, WithoutConnectionsTheSubmenuSaysSo) {
  KR_IA_Manager l_cManager;
  // Constructing a manager is enough to register it as the application's manager; nothing else is
  // called.
  ASSERT_EQ(KR_IA_Manager::GetApplicationManager(), &l_cManager);
  // This connection leads into a.pn. Connections have a direction and the submenu lists only those
  // going out from the net, so it must not show up.
  l_cManager.AddConnection(wxT("/nets/other.pn"), wxT("/nets/a.pn"));
  wxMenu l_cMenu;
  // An entry that is already there shows where the submenu is inserted: in front of it, not at the
  // end.
  l_cMenu.Append(1, wxT("first"));
  EXPECT_TRUE(Graph()->UpdateIASubMenu(&l_cMenu));
  EXPECT_EQ(DumpMenu(&l_cMenu), "12020{12021!} 1");
  // FindChildItem looks only at the menu's own entries, while FindItem, used for 12021 below, also
  // descends into submenus.
  wxMenuItem* l_pcSub = l_cMenu.FindChildItem(12020);
  EXPECT_EQ(l_pcSub->GetItemLabel(), wxT("Enable/Disable connections"));
  EXPECT_EQ(l_cMenu.FindItem(12021)->GetItemLabel(), wxT("No nets connected"));
}

TEST_F(InteractionMenu, ConnectedNetsAreListedAndSwitched) {
  KR_IA_Manager l_cManager;
  // The nets are added in the order c, b&d but listed as b&d, c: ids follow the sorted names,
  // 12021 for b&d.pn and 12022 for c.spn. The last argument is the initial state, shown as "c" for
  // off and "C" for on.
  l_cManager.AddConnection(wxT("/nets/a.pn"), wxT("/nets/c.spn"), false);
  l_cManager.AddConnection(wxT("/nets/a.pn"), wxT("/nets/b&d.pn"), true);
  l_cManager.AddConnection(wxT("/nets/b&d.pn"), wxT("/nets/a.pn"), true);

  wxMenu l_cMenu;
  ASSERT_TRUE(Graph()->AddToExtrasMenu(&l_cMenu));
  wxMenu* l_pcInteraction = l_cMenu.FindItem(12019)->GetSubMenu();
  EXPECT_EQ(DumpMenu(l_pcInteraction),
            "12020{12021C 12022c} - 12031 12032 12033 12034 - 12035 12036");
  // In a menu label a single "&" marks a mnemonic and would vanish from the displayed text.
  // Reading the full name back shows that it was escaped when the entry was made.
  EXPECT_EQ(l_pcInteraction->FindItem(12021)->GetItemLabelText(), wxT("/nets/b&d.pn"));
  EXPECT_EQ(l_pcInteraction->FindItem(12022)->GetItemLabelText(), wxT("/nets/c.spn"));

  // The entry's state goes to the connection it names.
  wxCommandEvent l_cOn(wxEVT_MENU, 12022);
  // The event's integer carries the new check state, 1 for checked and 0 for unchecked, as the
  // toolkit sends it for a checkable entry.
  l_cOn.SetInt(1);
  Graph()->UpdateIASubMenuSelection(l_pcInteraction, l_cOn);
  EXPECT_TRUE(l_cManager.IAModeEnabled(wxT("/nets/a.pn"), wxT("/nets/c.spn")));
  wxCommandEvent l_cOff(wxEVT_MENU, 12021);
  l_cOff.SetInt(0);
  Graph()->UpdateIASubMenuSelection(l_pcInteraction, l_cOff);
  EXPECT_FALSE(l_cManager.IAModeEnabled(wxT("/nets/a.pn"), wxT("/nets/b&d.pn")));
  // The opposite direction is a connection with a state of its own, so switching off a.pn to
  // b&d.pn leaves b&d.pn to a.pn on.
  EXPECT_TRUE(l_cManager.IAModeEnabled(wxT("/nets/b&d.pn"), wxT("/nets/a.pn")));

  // Rebuilding replaces the old submenu in place and shows the new states.
  ASSERT_TRUE(Graph()->UpdateIASubMenu(l_pcInteraction));
  EXPECT_EQ(DumpMenu(l_pcInteraction),
            "12020{12021c 12022C} - 12031 12032 12033 12034 - 12035 12036");

  // Building the Extras menu again adds a second "Interaction" submenu.
  ASSERT_TRUE(Graph()->AddToExtrasMenu(&l_cMenu));
  // Both submenus have the id 12019 and a search by id would return just one of them, so the
  // top-level entries are walked and counted.
  int l_nInteractions = 0;
  for (wxMenuItem* l_pcItem : l_cMenu.GetMenuItems())
    if (l_pcItem->GetId() == 12019 && l_pcItem->IsSubMenu() &&
        l_pcItem->GetItemLabel() == wxT("Interaction"))
      ++l_nInteractions;
  EXPECT_EQ(l_nInteractions, 2);
}

// Ids from 12021 to 12030 leave room for ten nets, because 12031 is already the first trigger
// command. Of the twelve connections, n00 to n09 are listed and n10 and n11 are left out, yet the
// update still succeeds. The two-digit names keep sorted order equal to numeric order.
TEST_F(InteractionMenu, ManyConnectionsStopBeforeTheTriggerIds) {
  KR_IA_Manager l_cManager;
  for (int l_n = 0; l_n < 12; ++l_n)
    l_cManager.AddConnection(wxT("/nets/a.pn"), wxString::Format(wxT("/nets/n%02d.pn"), l_n));
  wxMenu l_cMenu;
  ASSERT_TRUE(Graph()->UpdateIASubMenu(&l_cMenu));
  wxMenu* l_pcSub = l_cMenu.FindChildItem(12020)->GetSubMenu();
  ASSERT_EQ(l_pcSub->GetMenuItemCount(), 10u);
  EXPECT_EQ(l_pcSub->FindItemByPosition(9)->GetId(), 12030);
  EXPECT_EQ(l_pcSub->FindItemByPosition(9)->GetItemLabelText(), wxT("/nets/n09.pn"));
}

TEST(IAManager, ConnectionsAndStates) {
  KR_IA_Manager l_cManager;
  EXPECT_EQ(KR_IA_Manager::GetConnectionKey(wxT("a"), wxT("b")), wxT("a|b"));
  EXPECT_TRUE(l_cManager.AddConnection(wxT("a"), wxT("b"), false));
  // Adding an existing connection is refused and must not alter it: the default state is on, but a
  // to b still reads as off further down.
  EXPECT_FALSE(l_cManager.AddConnection(wxT("a"), wxT("b")));
  EXPECT_FALSE(l_cManager.AddConnection(wxT("a"), wxT("")));
  // Names holding the separator stay apart.
  EXPECT_TRUE(l_cManager.AddConnection(wxT("a|b"), wxT("c")));
  // Simply joined with "|", this pair and the one before would both give "a|b|c". Both must be
  // accepted as separate connections.
  EXPECT_TRUE(l_cManager.AddConnection(wxT("a"), wxT("b|c")));
  EXPECT_FALSE(l_cManager.IAModeEnabled(wxT("a"), wxT("b")));
  // An empty target asks whether the source has any enabled connection. Here a to b is off but a
  // to "b|c" is on; once that one is switched off too, the answer becomes false.
  EXPECT_TRUE(l_cManager.IAModeEnabled(wxT("a"), wxT("")));
  EXPECT_TRUE(l_cManager.EnableConnection(false, wxT("a"), wxT("b|c")));
  EXPECT_FALSE(l_cManager.IAModeEnabled(wxT("a"), wxT("")));
  // Switching a connection that was not added fails and does not create it.
  EXPECT_FALSE(l_cManager.EnableConnection(true, wxT("x"), wxT("y")));
  EXPECT_TRUE(l_cManager.EnableConnection(true, wxT("a"), wxT("b")));
  EXPECT_TRUE(l_cManager.IAModeEnabled(wxT("a"), wxT("b")));
  wxArrayString l_asNets = l_cManager.GetConnectedNets(wxT("a"));
  // Only targets of exactly "a" count, in sorted order; the connection from "a|b" to c does not
  // leak in.
  ASSERT_EQ(l_asNets.size(), 2u);
  EXPECT_EQ(l_asNets[0], wxT("b"));
  EXPECT_EQ(l_asNets[1], wxT("b|c"));
  EXPECT_TRUE(l_cManager.GetConnectedNets(wxT("b")).empty());
  // Graphs are known by the documents that hold them.
  EXPECT_FALSE(l_cManager.IAModeEnabled(static_cast<KR_DS_Graph*>(nullptr), nullptr));
  // A name that occurs in connections is not enough to find a graph; a document with that file
  // name has to be open.
  EXPECT_EQ(l_cManager.GetGraphFromFilename(wxT("a")), nullptr);
  {
    // The first manager stays the application's manager: a second one neither takes its place when
    // constructed nor clears the registration when it is destroyed.
    KR_IA_Manager l_cSecond;
    EXPECT_EQ(KR_IA_Manager::GetApplicationManager(), &l_cManager);
  }
  EXPECT_EQ(KR_IA_Manager::GetApplicationManager(), &l_cManager);
}

TEST_F(InteractionMenu, ManagerFindsGraphsThroughTheirDocuments) {
  KR_IA_Manager l_cManager;
  EXPECT_EQ(l_cManager.GetFilenameFromGraph(Graph()), wxT("/nets/a.pn"));
  EXPECT_EQ(l_cManager.GetGraphFromFilename(wxT("/nets/a.pn")), Graph());
  l_cManager.AddConnection(wxT("/nets/a.pn"), wxT("/nets/b.pn"), true);
  // A null target graph asks for any enabled connection of the source. The target b.pn has no open
  // document here, and the connection counts all the same.
  EXPECT_TRUE(l_cManager.IAModeEnabled(Graph(), nullptr));
}

// Classes are added in mixed order but listed as nodes, then edges, then metadata, after the fixed
// Select entry. The false argument keeps "Inner Place" and "Constants" out, while "Edge" is listed
// despite it. Left-out classes use up no id, so the numbers run from 12054 to 12058 without a gap.
TEST(GraphMenus, ElementsMenuListsClassesInGroupOrder) {
  NamedGraph l_cGraph(wxT("Petri Net"));
  l_cGraph.AddMetadata(wxT("Comment"));
  l_cGraph.AddNodes(wxT("Place"), true, wxT("Shift+P"));
  l_cGraph.AddEdges(wxT("Edge"), false);
  l_cGraph.AddNodes(wxT("Inner Place"), false);
  l_cGraph.AddMetadata(wxT("Constants"), false);
  l_cGraph.AddNodes(wxT("Transition"), true, wxT("Shift+T"));
  wxMenu l_cMenu;
  ASSERT_TRUE(l_cGraph->AddToElementsMenu(&l_cMenu));
  // The toolkit drops the tab of an empty shortcut.
  std::string l_sLabels;
  for (wxMenuItem* l_pcItem : l_cMenu.GetMenuItems())
    l_sLabels += std::to_string(l_pcItem->GetId()) + "=" + l_pcItem->GetItemLabel().utf8_string() + ";";
  EXPECT_EQ(l_sLabels,
            "12054=Select\tS;12055=Place\tShift+P;12056=Transition\tShift+T;12057=Edge;"
            "12058=Comment;");
}

// More classes than the window handles: the first hundred are listed, none beyond.
TEST(GraphMenus, ElementsMenuStopsAtTheLastHandledId) {
  NamedGraph l_cGraph(wxT("Petri Net"));
  for (int l_n = 0; l_n < 60; ++l_n) l_cGraph.AddNodes(wxString::Format(wxT("Node %d"), l_n));
  for (int l_n = 0; l_n < 60; ++l_n) l_cGraph.AddEdges(wxString::Format(wxT("Edge %d"), l_n));
  wxMenu l_cMenu;
  ASSERT_TRUE(l_cGraph->AddToElementsMenu(&l_cMenu));
  // Select plus one hundred classes. Select has 12054, the 60 nodes take 12055 to 12114, and 40
  // edges fill 12115 to 12154, so the last entry, at position 100, is "Edge 39".
  ASSERT_EQ(l_cMenu.GetMenuItemCount(), 101u);
  for (wxMenuItem* l_pcItem : l_cMenu.GetMenuItems()) EXPECT_LE(l_pcItem->GetId(), 12154);
  EXPECT_EQ(l_cMenu.FindItemByPosition(100)->GetItemLabel(), wxT("Edge 39"));
}

TEST(Childframe, ElementEntriesChooseTheCanvasTool) {
  KR_GUI_Mainframe l_cMain(nullptr, wxT("Korvel 2"));
  NamedGraph l_cGraph(wxT("Stochastic Petri Net"));
  KR_DS_Nodeclass* l_pcPlace = l_cGraph.AddNodes(wxT("Place"), true, wxT("Shift+P"));
  KR_DS_Edgeclass* l_pcEdge = l_cGraph.AddEdges(wxT("Edge"), false);
  l_pcPlace->SetDisplayName(wxT("Discrete Place"));
  KR_GM_Docmanager l_cManager;
  KR_MDI_Doc l_cDoc;
  KR_MDI_View l_cView;
  // The frame is created with new and deleted by hand at the end, so that it goes before the
  // document, view and main frame on the stack that it refers to.
  auto* l_pcFrame = new KR_GUI_Childframe(&l_cDoc, nullptr, &l_cMain, wxT("net"));
  l_pcFrame->SetView(&l_cView);
  auto* l_pcCanvas = new KR_GUI_Canvas(&l_cView, l_pcFrame);
  l_cView.SetCanvas(l_pcCanvas);

  ASSERT_TRUE(l_pcFrame->AddGraphToMenu(l_cGraph.Get()));
  wxMenuBar* l_pcBar = l_pcFrame->GetMenuBar();
  ASSERT_NE(l_pcBar, nullptr);
  // The dumps below fix the order Edit, View, Elements, Extras. The place class has no id
  // attribute here, so the View menu begins with one separator instead of the two in the table of
  // netclasses.
  ASSERT_EQ(l_pcBar->GetMenuCount(), 4u);
  EXPECT_EQ(DumpMenu(l_pcBar->GetMenu(0)), "- 12037");
  EXPECT_EQ(DumpMenu(l_pcBar->GetMenu(1)), "- 12046 - 12042c");
  EXPECT_EQ(DumpMenu(l_pcBar->GetMenu(2)), "12054 12055 12056");
  EXPECT_EQ(DumpMenu(l_pcBar->GetMenu(3)), std::string(kInteraction) + " - 12011 12012 - 12190 - 12038");

  struct Case {
    int m_nId;
    // The common base type lets one table hold a node class, an edge class and null, which is what
    // Select leaves as the tool.
    KR_Type* m_pcExpected;
  } l_aCases[] = {{12055, l_pcPlace}, {12056, l_pcEdge}, {12054, nullptr}};
  for (const Case& l_cCase : l_aCases) {
    SCOPED_TRACE(l_cCase.m_nId);
    // Each case starts with the place class as the tool, so the edge class and the null can only
    // come from the event just sent.
    l_pcCanvas->SetEditElement(l_pcPlace);
    wxCommandEvent l_cEvent(wxEVT_MENU, l_cCase.m_nId);
    l_pcFrame->GetEventHandler()->ProcessEvent(l_cEvent);
    EXPECT_EQ(l_pcCanvas->GetEditElement(), l_cCase.m_pcExpected);
  }
  // The canvas is a child window and is destroyed along with the frame, while the view lives on
  // until the end of the test. Its pointer to the canvas is therefore cleared before the frame is
  // deleted.
  l_pcCanvas->SetEditElement(nullptr);
  l_cView.SetCanvas(nullptr);
  delete l_pcFrame;
}

}  // namespace
