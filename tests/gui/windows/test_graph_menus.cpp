// The View, Edit, Extras and Elements menus a net contributes to its window, the interaction
// submenu of connected nets, and the child frame that builds its menu bar from them.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <map>
#include <memory>
#include <string>

#include "GuiFixtures.h"
#include "kr_ds/attributes/KR_DS_NumberAttribute.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/interaction/KR_IA_Manager.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

using gui_test::DumpMenu;
using gui_test::NamedGraph;

namespace {

// A net of the class with a place that carries an id attribute (so the View menu opens with
// a separator) and no global-show or animation flag.
struct MenuDumps {
  // One net's menus as DumpMenu prints them: ids separated by spaces, "-" for a separator and
  // braces around a submenu's entries. After an id, "c" is a check entry that is off and "C" one
  // that is on.
  std::string m_sView, m_sEdit, m_sExtras;
};

// Builds the three menus once for a fresh net of the class. The checks are EXPECT, since gtest's
// ASSERT macros return without a value and cannot stand in a function that returns one. A refused
// menu is therefore reported and its dump still compared.
MenuDumps BuildMenus(const wxString& p_sNetclass) {
  NamedGraph l_cGraph(p_sNetclass);
  l_cGraph.AddIdAttribute(l_cGraph.AddNodes(wxT("Place")));
  wxMenu l_cView, l_cEdit, l_cExtras;
  EXPECT_TRUE(l_cGraph->AddToViewMenu(&l_cView));
  EXPECT_TRUE(l_cGraph->AddToEditMenu(&l_cEdit));
  EXPECT_TRUE(l_cGraph->AddToExtrasMenu(&l_cExtras));
  return {DumpMenu(&l_cView), DumpMenu(&l_cEdit), DumpMenu(&l_cExtras)};
}

// A menu dump written with the entries' names (without "KR_ID_"; "ELEMENT_FIRST+1" for the
// entry after the first), turned into the ids that DumpMenu prints.
std::string Ids(const std::string& p_sNamed) {
  // The table is built on the first call, which the initialiser of kInteraction makes before main
  // runs. A name missing here is not reported: its letters are copied to the output, and the
  // comparison with the dump then fails. Add each new entry before using its name in an
  // expectation.
  static const std::map<std::string, int> s_mIds = {{"ANIM_MODE", KR_ID_ANIM_MODE},
                                                    {"COLORIZE", KR_ID_COLORIZE},
                                                    {"CONNECTIONS", KR_ID_CONNECTIONS},
                                                    {"CONNECTION_FIRST", KR_ID_CONNECTION_FIRST},
                                                    {"CONNECTION_LAST", KR_ID_CONNECTION_LAST},
                                                    {"CONVERT", KR_ID_CONVERT},
                                                    {"DE_MORGAN", KR_ID_DE_MORGAN},
                                                    {"DIRECT_SIMULATION", KR_ID_DIRECT_SIMULATION},
                                                    {"DUPLICATE_LOGICAL", KR_ID_DUPLICATE_LOGICAL},
                                                    {"ELEMENT_FIRST", KR_ID_ELEMENT_FIRST},
                                                    {"ELEMENT_LAST", KR_ID_ELEMENT_LAST},
                                                    {"FOLDING", KR_ID_FOLDING},
                                                    {"GENERAL_INFO", KR_ID_GENERAL_INFO},
                                                    {"IA_COMMANDS", KR_ID_IA_COMMANDS},
                                                    {"IA_CONFIGURE", KR_ID_IA_CONFIGURE},
                                                    {"INTERACTION", KR_ID_INTERACTION},
                                                    {"MARKING_EDGES", KR_ID_MARKING_EDGES},
                                                    {"MASTER_NETS", KR_ID_MASTER_NETS},
                                                    {"MERGE_LOGICAL", KR_ID_MERGE_LOGICAL},
                                                    {"NODESET", KR_ID_NODESET},
                                                    {"REDUCTION", KR_ID_REDUCTION},
                                                    {"SELECT", KR_ID_SELECT},
                                                    {"SHOW_ATTRIBUTES", KR_ID_SHOW_ATTRIBUTES},
                                                    {"SIMULATION", KR_ID_SIMULATION},
                                                    {"TRIGGER_GENERAL", KR_ID_TRIGGER_GENERAL},
                                                    {"TRIGGER_MAKRO", KR_ID_TRIGGER_MAKRO},
                                                    {"TRIGGER_SINGLE", KR_ID_TRIGGER_SINGLE},
                                                    {"TWIN_NETS", KR_ID_TWIN_NETS},
                                                    {"UNDO_ACTION", KR_ID_UNDO_ACTION}};
  std::string l_sOut;
  size_t l_nAt = 0;
  // Reads from left to right: at each position either a whole name is replaced by its number or
  // one character is copied. Both branches move l_nAt forward, so the loop ends.
  while (l_nAt < p_sNamed.size()) {
    // The longest name that starts here wins. No name in the table is the beginning of another, so
    // this matters once such a pair is added. "DIRECT_SIMULATION" is taken whole from its "D", and
    // the "SIMULATION" inside it is never looked at.
    const std::map<std::string, int>::value_type* l_pcLongest = nullptr;
    for (const auto& l_rId : s_mIds)
      if (p_sNamed.compare(l_nAt, l_rId.first.size(), l_rId.first) == 0 &&
          (!l_pcLongest || l_rId.first.size() > l_pcLongest->first.size()))
        l_pcLongest = &l_rId;
    // Spaces, separators, braces and the state letters start no name and pass through unchanged.
    // In "CONNECTION_FIRSTC" the name is replaced first and the final "C" is then copied behind
    // the number.
    if (!l_pcLongest) {
      l_sOut += p_sNamed[l_nAt++];
      continue;
    }
    l_nAt += l_pcLongest->first.size();
    int l_nId = l_pcLongest->second;
    // An offset counts when the plus stands directly behind a name. For "ELEMENT_FIRST+2=Edge",
    // stoi reads "2" and stops at "=", so l_nDigits is 1, the id grows by 2 and reading goes on at
    // "=Edge". A plus with no number behind it makes stoi throw.
    if (l_nAt < p_sNamed.size() && p_sNamed[l_nAt] == '+') {
      size_t l_nDigits = 0;
      l_nId += std::stoi(p_sNamed.substr(l_nAt + 1), &l_nDigits);
      l_nAt += 1 + l_nDigits;
    }
    l_sOut += std::to_string(l_nId);
  }
  return l_sOut;
}

// The Interaction submenu as it looks while no KR_IA_Manager exists. It opens with a separator
// because no connections entry stands before it.
const std::string kInteraction =
    Ids("INTERACTION{- TRIGGER_GENERAL TRIGGER_SINGLE TRIGGER_MAKRO UNDO_ACTION - IA_CONFIGURE "
        "IA_COMMANDS}");

// Checks which entries depend on the net class alone. BuildMenus sets neither the global-show nor
// the animation flag, so Show Attributes and the animation entry are missing from every expected
// View menu.
TEST(GraphMenus, EntriesPerNetclass) {
  const std::string l_sIA = kInteraction;
  // Each expected Extras menu is this head, a part that depends on the class, and the tail. The
  // last two rows, whose names match no known class, have no middle part.
  const std::string l_sHead = l_sIA + Ids(" - DUPLICATE_LOGICAL MERGE_LOGICAL");
  const std::string l_sTail = Ids(" - GENERAL_INFO");
  // In the View column the first "-" comes from the id attribute, and each group of the class
  // brings its own separator. So "- - SIMULATION - MARKING_EDGESc" is the id separator followed by
  // two groups of one entry.
  struct Case {
    const char* m_pchNet;
    std::string m_sView, m_sEdit, m_sExtras;
  } l_aCases[] = {
      {"Petri Net", "-", "", l_sHead + Ids(" - NODESET") + l_sTail},
      {"Extended Petri Net", Ids("- - MARKING_EDGESc"), Ids("- CONVERT"),
       l_sHead + Ids(" - NODESET") + l_sTail},
      {"Time Petri Net", "-", "", l_sHead + Ids(" - NODESET") + l_sTail},
      {"Stochastic Petri Net", Ids("- - SIMULATION - MARKING_EDGESc"), Ids("- CONVERT"),
       l_sHead + Ids(" - NODESET") + l_sTail},
      {"Continuous Petri Net", Ids("- - SIMULATION - MARKING_EDGESc"), Ids("- CONVERT"),
       l_sHead + Ids(" - NODESET") + l_sTail},
      {"Hybrid Petri Net", Ids("- - SIMULATION - MARKING_EDGESc"), Ids("- CONVERT"),
       l_sHead + Ids(" - NODESET") + l_sTail},
      {"Modulo Petri Net", "-", "", l_sHead + Ids(" - NODESET") + l_sTail},
      {"Music Petri Net", "-", "", l_sHead + Ids(" - NODESET") + l_sTail},
      {"Fault Tree", "-", "", l_sHead + Ids(" - REDUCTION DE_MORGAN") + l_sTail},
      {"Extended Fault Tree", "-", "", l_sHead + Ids(" - REDUCTION") + l_sTail},
      {"Colored Petri Net", "-", "", l_sHead + Ids(" - FOLDING{MASTER_NETS COLORIZE}") + l_sTail},
      {"Colored Extended Petri Net", "-", Ids("- CONVERT"),
       l_sHead + Ids(" - FOLDING{MASTER_NETS COLORIZE}") + l_sTail},
      {"Colored Stochastic Petri Net", Ids("- - SIMULATION - DIRECT_SIMULATION"), Ids("- CONVERT"),
       l_sHead + Ids(" - FOLDING{MASTER_NETS TWIN_NETS COLORIZE}") + l_sTail},
      {"Colored Continuous Petri Net", Ids("- - SIMULATION - DIRECT_SIMULATION"), Ids("- CONVERT"),
       l_sHead + Ids(" - FOLDING{MASTER_NETS COLORIZE}") + l_sTail},
      {"Colored Hybrid Petri Net", Ids("- - SIMULATION - DIRECT_SIMULATION"), Ids("- CONVERT"),
       l_sHead + Ids(" - FOLDING{MASTER_NETS COLORIZE}") + l_sTail},
      // Names are compared exactly.
      {"petri net", "-", "", l_sHead + l_sTail},
      {"Reachability Graph", "-", "", l_sHead + l_sTail},
  };
  for (const Case& l_cCase : l_aCases) {
    // Names the class in a failure message, since all rows share the same three checks.
    SCOPED_TRACE(l_cCase.m_pchNet);
    MenuDumps l_cDumps = BuildMenus(wxString::FromUTF8(l_cCase.m_pchNet));
    EXPECT_EQ(l_cDumps.m_sView, l_cCase.m_sView);
    EXPECT_EQ(l_cDumps.m_sEdit, l_cCase.m_sEdit);
    EXPECT_EQ(l_cDumps.m_sExtras, l_cCase.m_sExtras);
  }
}

// Checks the texts that the dumps leave out. Each row names a class whose menus hold the entry:
// the colored stochastic net covers most of them, while the node set, reduction and marking edge
// entries need other classes.
TEST(GraphMenus, LabelsAndHelpTexts) {
  struct Entry {
    const char* m_pchNet;
    int m_nId;
    const char* m_pchLabel;
    const char* m_pchHelp;
  } l_aEntries[] = {
      {"Colored Stochastic Petri Net", KR_ID_SHOW_ATTRIBUTES, "Show Attributes...",
       "Edit global settings"},
      {"Colored Stochastic Petri Net", KR_ID_ANIM_MODE, "Start Anim-Mode\tF5",
       "Toggle animation mode"},
      {"Colored Stochastic Petri Net", KR_ID_SIMULATION, "Start Simulation-Mode\tF6",
       "Start Simulation mode"},
      {"Colored Stochastic Petri Net", KR_ID_DIRECT_SIMULATION,
       "&Start Direct Simulation-Mode\tCtrl+F6", "Direct Simulation mode"},
      {"Colored Stochastic Petri Net", KR_ID_CONVERT, "Convert to... \tShift+Ctrl+V", ""},
      {"Colored Stochastic Petri Net", KR_ID_INTERACTION, "Interaction", ""},
      {"Colored Stochastic Petri Net", KR_ID_TRIGGER_GENERAL,
       "Trigger General-Action\tCtrl+Shift+G", ""},
      {"Colored Stochastic Petri Net", KR_ID_TRIGGER_SINGLE,
       "Trigger Single-Action(s)\tCtrl+Shift+S", ""},
      {"Colored Stochastic Petri Net", KR_ID_TRIGGER_MAKRO, "Trigger Makro-Action\tCtrl+Shift+M",
       ""},
      {"Colored Stochastic Petri Net", KR_ID_UNDO_ACTION, "Undo Last Action", ""},
      {"Colored Stochastic Petri Net", KR_ID_IA_CONFIGURE, "Configure...", ""},
      {"Colored Stochastic Petri Net", KR_ID_IA_COMMANDS, "Registered Commands...", ""},
      {"Colored Stochastic Petri Net", KR_ID_DUPLICATE_LOGICAL, "Duplicate Into Logical Nodes...",
       ""},
      {"Colored Stochastic Petri Net", KR_ID_MERGE_LOGICAL, "Merge Logical Nodes...", ""},
      {"Colored Stochastic Petri Net", KR_ID_FOLDING, "Folding", ""},
      {"Colored Stochastic Petri Net", KR_ID_MASTER_NETS, "Generate master nets", ""},
      {"Colored Stochastic Petri Net", KR_ID_TWIN_NETS, "Generate twin nets", ""},
      {"Colored Stochastic Petri Net", KR_ID_COLORIZE, "Colorize", ""},
      {"Colored Stochastic Petri Net", KR_ID_GENERAL_INFO, "General Informations...", ""},
      {"Stochastic Petri Net", KR_ID_MARKING_EDGES, "Show marking dependent edges\tF8",
       "Toggle marking dependent edges"},
      {"Petri Net", KR_ID_NODESET, "Load node set file...", ""},
      {"Fault Tree", KR_ID_REDUCTION, "Reduction", ""},
      {"Fault Tree", KR_ID_DE_MORGAN, "Use de Morgan", ""},
  };
  for (const Entry& l_cEntry : l_aEntries) {
    SCOPED_TRACE(std::string(l_cEntry.m_pchNet) + " " + std::to_string(l_cEntry.m_nId));
    NamedGraph l_cGraph(wxString::FromUTF8(l_cEntry.m_pchNet));
    // Without these two flags the View menu lacks Show Attributes and the animation entry, and the
    // rows for them would find no item.
    l_cGraph->SetGlobalShow(true);
    l_cGraph->SetAnimationFlag(true);
    wxMenuBar l_cBar;
    // The menus are allocated on the heap because a wxMenuBar owns the menus appended to it and
    // deletes them with itself. Menus on the stack would be deleted twice.
    auto* l_pcView = new wxMenu;
    auto* l_pcEdit = new wxMenu;
    auto* l_pcExtras = new wxMenu;
    l_cBar.Append(l_pcView, wxT("View"));
    l_cBar.Append(l_pcEdit, wxT("Edit"));
    l_cBar.Append(l_pcExtras, wxT("Extras"));
    l_cGraph->AddToViewMenu(l_pcView);
    l_cGraph->AddToEditMenu(l_pcEdit);
    l_cGraph->AddToExtrasMenu(l_pcExtras);
    // The bar's FindItem also searches submenus, so entries inside Interaction and Folding are
    // found by id just like those at the top level.
    wxMenuItem* l_pcItem = l_cBar.FindItem(l_cEntry.m_nId);
    // A missing entry ends the whole test, not just this row, because the next lines use the
    // pointer.
    ASSERT_NE(l_pcItem, nullptr);
    EXPECT_EQ(l_pcItem->GetItemLabel().utf8_string(), l_cEntry.m_pchLabel);
    EXPECT_EQ(l_pcItem->GetHelp().utf8_string(), l_cEntry.m_pchHelp);
  }
}

// Covers how the three conditions share separators. The id attribute and the global-show flag need
// one separator between them: with both set the menu starts "- SHOW_ATTRIBUTES", not "- -
// SHOW_ATTRIBUTES". The animation entry adds a separator of its own.
TEST(GraphMenus, ViewMenuFollowsIdAttributesAndGlobalShow) {
  struct Case {
    bool m_bId, m_bGlobalShow, m_bAnimation;
    std::string m_sView;
  } l_aCases[] = {
      {false, false, false, ""},
      {true, false, false, "-"},
      {false, true, false, Ids("- SHOW_ATTRIBUTES")},
      {true, true, false, Ids("- SHOW_ATTRIBUTES")},
      {false, false, true, Ids("- ANIM_MODEc")},
      {true, true, true, Ids("- SHOW_ATTRIBUTES - ANIM_MODEc")},
  };
  for (const Case& l_cCase : l_aCases) {
    // Prints the three flags as digits, so "110" is a net with an id attribute and global show but
    // no animation.
    SCOPED_TRACE(testing::Message()
                 << l_cCase.m_bId << l_cCase.m_bGlobalShow << l_cCase.m_bAnimation);
    NamedGraph l_cGraph(wxT("Petri Net"));
    KR_DS_Nodeclass* l_pcPlace = l_cGraph.AddNodes(wxT("Place"));
    if (l_cCase.m_bId) l_pcPlace->AddAttribute(new KR_DS_IdAttribute(wxT("ID")));
    l_cGraph->SetGlobalShow(l_cCase.m_bGlobalShow);
    l_cGraph->SetAnimationFlag(l_cCase.m_bAnimation);
    wxMenu l_cMenu;
    EXPECT_TRUE(l_cGraph->AddToViewMenu(&l_cMenu));
    EXPECT_EQ(DumpMenu(&l_cMenu), l_cCase.m_sView);
  }
}

TEST(GraphMenus, NullMenusAreErrors) {
  NamedGraph l_cGraph(wxT("Petri Net"));
  EXPECT_FALSE(l_cGraph->AddToViewMenu(nullptr));
  EXPECT_TRUE(l_cGraph->GetLastError().Contains(wxT("p_pcMenu is NULL, we return FALSE")));
  EXPECT_FALSE(l_cGraph->AddToEditMenu(nullptr));
  EXPECT_FALSE(l_cGraph->AddToExtrasMenu(nullptr));
  EXPECT_FALSE(l_cGraph->AddToElementsMenu(nullptr));
  // This text names the parameter differently from the one checked after the View call, so that
  // earlier message cannot satisfy the check.
  EXPECT_TRUE(l_cGraph->GetLastError().Contains(wxT("p_menu is NULL, we return FALSE")));
  EXPECT_FALSE(l_cGraph->UpdateIASubMenu(nullptr));
  wxCommandEvent l_cEvent(wxEVT_MENU, KR_ID_CONNECTION_FIRST);
  // There is no result to compare; the test passes here if the call returns despite the missing
  // menu.
  l_cGraph->UpdateIASubMenuSelection(nullptr, l_cEvent);
}

// The interaction submenu needs the application's interaction manager and the file names of
// open documents.
class InteractionMenu : public testing::Test {
 protected:
  // Gives the net a file name through a document that the document manager knows. The interaction
  // manager works with file names, so without this it could not tell which connections belong to
  // the net.
  void SetUp() override {
    m_pcDocmanager.reset(new KR_GM_Docmanager);
    m_pcDoc = new KR_MDI_Doc;
    m_pcDoc->SetFilename(wxT("/nets/a.pn"));
    // From here on the document holds the net, and the tests reach it through Graph() instead of
    // m_cGraph.
    m_pcDoc->SetGraph(m_cGraph.Release());
    m_pcDocmanager->AddDocument(m_pcDoc);
  }
  void TearDown() override {
    // The document leaves the manager before it is deleted, so the manager, which lives until the
    // fixture is destroyed, keeps no pointer to a deleted document.
    m_pcDocmanager->RemoveDocument(m_pcDoc);
    delete m_pcDoc;
  }
  KR_DS_Graph* Graph() { return m_pcDoc->GetGraph(); }

  NamedGraph m_cGraph{wxT("Petri Net")};
  std::unique_ptr<KR_GM_Docmanager> m_pcDocmanager;
  KR_MDI_Doc* m_pcDoc = nullptr;
};

TEST_F(InteractionMenu, WithoutManagerNothingIsAdded) {
  // A precondition for the rest: a manager that an earlier test left behind would add the
  // connections entry to the submenu.
  ASSERT_EQ(KR_IA_Manager::GetApplicationManager(), nullptr);
  wxMenu l_cMenu;
  EXPECT_TRUE(Graph()->AddToExtrasMenu(&l_cMenu));
  EXPECT_EQ(
      DumpMenu(l_cMenu.FindItem(KR_ID_INTERACTION)->GetSubMenu()),
      Ids("- TRIGGER_GENERAL TRIGGER_SINGLE TRIGGER_MAKRO UNDO_ACTION - IA_CONFIGURE IA_COMMANDS"));
}

TEST_F(InteractionMenu, WithoutConnectionsTheSubmenuSaysSo) {
  KR_IA_Manager l_cManager;
  ASSERT_EQ(KR_IA_Manager::GetApplicationManager(), &l_cManager);
  // The connection leads to this net, not away from it. Connections have a direction, and the
  // submenu lists the nets this one leads to, so it still counts as unconnected.
  l_cManager.AddConnection(wxT("/nets/other.pn"), wxT("/nets/a.pn"));
  wxMenu l_cMenu;
  // An entry that is already there shows where the submenu goes: it is put in front, not appended.
  l_cMenu.Append(1, wxT("first"));
  EXPECT_TRUE(Graph()->UpdateIASubMenu(&l_cMenu));
  // The placeholder takes the first connection id. The "!" marks it as disabled.
  EXPECT_EQ(DumpMenu(&l_cMenu), Ids("CONNECTIONS{CONNECTION_FIRST!} 1"));
  // FindChildItem looks at this menu's own entries, whereas the FindItem used for the placeholder
  // goes down into the submenu.
  wxMenuItem* l_pcSub = l_cMenu.FindChildItem(KR_ID_CONNECTIONS);
  EXPECT_EQ(l_pcSub->GetItemLabel(), wxT("Enable/Disable connections"));
  EXPECT_EQ(l_cMenu.FindItem(KR_ID_CONNECTION_FIRST)->GetItemLabel(), wxT("No nets connected"));
}

TEST_F(InteractionMenu, ConnectedNetsAreListedAndSwitched) {
  KR_IA_Manager l_cManager;
  // The connections are added out of order, with c.spn first, yet the menu lists b&d.pn first
  // because the names come back sorted. The third connection runs the other way and adds no entry;
  // it is there to show that each direction keeps its own state.
  l_cManager.AddConnection(wxT("/nets/a.pn"), wxT("/nets/c.spn"), false);
  l_cManager.AddConnection(wxT("/nets/a.pn"), wxT("/nets/b&d.pn"), true);
  l_cManager.AddConnection(wxT("/nets/b&d.pn"), wxT("/nets/a.pn"), true);

  wxMenu l_cMenu;
  ASSERT_TRUE(Graph()->AddToExtrasMenu(&l_cMenu));
  wxMenu* l_pcInteraction = l_cMenu.FindItem(KR_ID_INTERACTION)->GetSubMenu();
  EXPECT_EQ(DumpMenu(l_pcInteraction),
            Ids("CONNECTIONS{CONNECTION_FIRSTC CONNECTION_FIRST+1c} - TRIGGER_GENERAL "
                "TRIGGER_SINGLE TRIGGER_MAKRO UNDO_ACTION - IA_CONFIGURE IA_COMMANDS"));
  // GetItemLabelText strips mnemonic markers, so a bare "&" from the file name would be lost.
  // Getting the full name back means the label holds it escaped as "&&".
  EXPECT_EQ(l_pcInteraction->FindItem(KR_ID_CONNECTION_FIRST)->GetItemLabelText(),
            wxT("/nets/b&d.pn"));
  EXPECT_EQ(l_pcInteraction->FindItem(KR_ID_CONNECTION_FIRST + 1)->GetItemLabelText(),
            wxT("/nets/c.spn"));

  // The entry's state goes to the connection it names.
  wxCommandEvent l_cOn(wxEVT_MENU, KR_ID_CONNECTION_FIRST + 1);
  // The event's int carries the new check state, as a click on a check entry does. c.spn was added
  // switched off and is now switched on.
  l_cOn.SetInt(1);
  Graph()->UpdateIASubMenuSelection(l_pcInteraction, l_cOn);
  EXPECT_TRUE(l_cManager.IAModeEnabled(wxT("/nets/a.pn"), wxT("/nets/c.spn")));
  wxCommandEvent l_cOff(wxEVT_MENU, KR_ID_CONNECTION_FIRST);
  l_cOff.SetInt(0);
  Graph()->UpdateIASubMenuSelection(l_pcInteraction, l_cOff);
  EXPECT_FALSE(l_cManager.IAModeEnabled(wxT("/nets/a.pn"), wxT("/nets/b&d.pn")));
  // Switching off the connection from a.pn to b&d.pn leaves the opposite one on.
  EXPECT_TRUE(l_cManager.IAModeEnabled(wxT("/nets/b&d.pn"), wxT("/nets/a.pn")));

  // Rebuilding replaces the old submenu in place and shows the new states.
  ASSERT_TRUE(Graph()->UpdateIASubMenu(l_pcInteraction));
  EXPECT_EQ(DumpMenu(l_pcInteraction),
            Ids("CONNECTIONS{CONNECTION_FIRSTc CONNECTION_FIRST+1C} - TRIGGER_GENERAL "
                "TRIGGER_SINGLE TRIGGER_MAKRO UNDO_ACTION - IA_CONFIGURE IA_COMMANDS"));

  // Building the Extras menu again adds a second "Interaction" submenu.
  ASSERT_TRUE(Graph()->AddToExtrasMenu(&l_cMenu));
  // Both submenus carry the same id, so a search by id would stop at one of them. The entries are
  // therefore counted one by one.
  int l_nInteractions = 0;
  for (wxMenuItem* l_pcItem : l_cMenu.GetMenuItems())
    if (l_pcItem->GetId() == KR_ID_INTERACTION && l_pcItem->IsSubMenu() &&
        l_pcItem->GetItemLabel() == wxT("Interaction"))
      ++l_nInteractions;
  EXPECT_EQ(l_nInteractions, 2);
}

TEST_F(InteractionMenu, ManyConnectionsStopBeforeTheTriggerIds) {
  KR_IA_Manager l_cManager;
  // Twelve connections compete for ten ids. The two-digit numbers make the sorted order match the
  // numeric one; without the zero, "n10" would come before "n2" and the last listed name would
  // differ.
  for (int l_n = 0; l_n < 12; ++l_n)
    l_cManager.AddConnection(wxT("/nets/a.pn"), wxString::Format(wxT("/nets/n%02d.pn"), l_n));
  wxMenu l_cMenu;
  ASSERT_TRUE(Graph()->UpdateIASubMenu(&l_cMenu));
  wxMenu* l_pcSub = l_cMenu.FindChildItem(KR_ID_CONNECTIONS)->GetSubMenu();
  // n00 to n09 get the ids from KR_ID_CONNECTION_FIRST to KR_ID_CONNECTION_LAST, and n10 and n11
  // are left out.
  ASSERT_EQ(l_pcSub->GetMenuItemCount(), 10u);
  EXPECT_EQ(l_pcSub->FindItemByPosition(9)->GetId(), KR_ID_CONNECTION_LAST);
  EXPECT_EQ(l_pcSub->FindItemByPosition(9)->GetItemLabelText(), wxT("/nets/n09.pn"));
}

// Covers the manager on its own, with plain names instead of open documents. The checks build on
// each other, so their order matters.
TEST(IAManager, ConnectionsAndStates) {
  KR_IA_Manager l_cManager;
  EXPECT_EQ(KR_IA_Manager::GetConnectionKey(wxT("a"), wxT("b")), wxT("a|b"));
  EXPECT_TRUE(l_cManager.AddConnection(wxT("a"), wxT("b"), false));
  // A pair that is already known is refused, and so is an empty name. The refused call must not
  // change the stored state either: the connection from a to b is still off when it is asked for
  // below.
  EXPECT_FALSE(l_cManager.AddConnection(wxT("a"), wxT("b")));
  EXPECT_FALSE(l_cManager.AddConnection(wxT("a"), wxT("")));
  // Names holding the separator stay apart.
  EXPECT_TRUE(l_cManager.AddConnection(wxT("a|b"), wxT("c")));
  // Simply joined with "|", this pair and the one before it would both read "a|b|c", and the
  // second would be refused as a duplicate.
  EXPECT_TRUE(l_cManager.AddConnection(wxT("a"), wxT("b|c")));
  EXPECT_FALSE(l_cManager.IAModeEnabled(wxT("a"), wxT("b")));
  // An empty second name asks whether any connection leading from the first net is on. The one to
  // "b" is off, but the one to "b|c" was added without a state and so is on. Once that is switched
  // off, the answer turns to false.
  EXPECT_TRUE(l_cManager.IAModeEnabled(wxT("a"), wxT("")));
  EXPECT_TRUE(l_cManager.EnableConnection(false, wxT("a"), wxT("b|c")));
  EXPECT_FALSE(l_cManager.IAModeEnabled(wxT("a"), wxT("")));
  // Switching an unknown pair reports failure.
  EXPECT_FALSE(l_cManager.EnableConnection(true, wxT("x"), wxT("y")));
  EXPECT_TRUE(l_cManager.EnableConnection(true, wxT("a"), wxT("b")));
  EXPECT_TRUE(l_cManager.IAModeEnabled(wxT("a"), wxT("b")));
  wxArrayString l_asNets = l_cManager.GetConnectedNets(wxT("a"));
  // The connection from "a|b" to "c" belongs to another net and must not be counted here.
  ASSERT_EQ(l_asNets.size(), 2u);
  EXPECT_EQ(l_asNets[0], wxT("b"));
  EXPECT_EQ(l_asNets[1], wxT("b|c"));
  // "b" is the target of a connection but the start of none.
  EXPECT_TRUE(l_cManager.GetConnectedNets(wxT("b")).empty());
  // Graphs are known by the documents that hold them.
  EXPECT_FALSE(l_cManager.IAModeEnabled(static_cast<KR_DS_Graph*>(nullptr), nullptr));
  EXPECT_EQ(l_cManager.GetGraphFromFilename(wxT("a")), nullptr);
  {
    // The first manager stays the application's manager while a second one exists, and the end of
    // the second does not clear it.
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
  // A null second graph asks about any connection, like the empty name does. The other net need
  // not be open: no document here holds b.pn.
  EXPECT_TRUE(l_cManager.IAModeEnabled(Graph(), nullptr));
}

// The order is nodes, then edges, then metadata, and within a group the order of adding. The calls
// mix the groups on purpose, so a menu in plain order of adding would fail.
TEST(GraphMenus, ElementsMenuListsClassesInGroupOrder) {
  NamedGraph l_cGraph(wxT("Petri Net"));
  l_cGraph.AddMetadata(wxT("Comment"));
  l_cGraph.AddNodes(wxT("Place"), true, wxT("Shift+P"));
  // The false does not hide the edge class, which is expected in the menu. For nodes and metadata
  // the same argument leaves the class out, as with Inner Place and Constants.
  l_cGraph.AddEdges(wxT("Edge"), false);
  l_cGraph.AddNodes(wxT("Inner Place"), false);
  l_cGraph.AddMetadata(wxT("Constants"), false);
  l_cGraph.AddNodes(wxT("Transition"), true, wxT("Shift+T"));
  wxMenu l_cMenu;
  ASSERT_TRUE(l_cGraph->AddToElementsMenu(&l_cMenu));
  // The toolkit drops the tab of an empty shortcut.
  std::string l_sLabels;
  for (wxMenuItem* l_pcItem : l_cMenu.GetMenuItems())
    l_sLabels +=
        std::to_string(l_pcItem->GetId()) + "=" + l_pcItem->GetItemLabel().utf8_string() + ";";
  // Hidden classes use up no id: Transition directly follows Place although Inner Place was added
  // between them. Ids can translate this mixed text because its names are in capitals and "Select"
  // matches none, while the plus in "Shift+P" follows no name and is copied.
  EXPECT_EQ(l_sLabels,
            Ids("SELECT=Select\tS;ELEMENT_FIRST=Place\tShift+P;ELEMENT_FIRST+1=Transition\tShift+T;"
                "ELEMENT_FIRST+2=Edge;ELEMENT_FIRST+3=Comment;"));
}

// More classes than the window handles: the first hundred are listed, none beyond.
TEST(GraphMenus, ElementsMenuStopsAtTheLastHandledId) {
  NamedGraph l_cGraph(wxT("Petri Net"));
  for (int l_n = 0; l_n < 60; ++l_n) l_cGraph.AddNodes(wxString::Format(wxT("Node %d"), l_n));
  for (int l_n = 0; l_n < 60; ++l_n) l_cGraph.AddEdges(wxString::Format(wxT("Edge %d"), l_n));
  wxMenu l_cMenu;
  ASSERT_TRUE(l_cGraph->AddToElementsMenu(&l_cMenu));
  // The 120 classes are cut to 100, and Select comes on top. The 60 node classes take positions 1
  // to 60, which leaves 40 places for edges, so position 100 holds Edge 39.
  ASSERT_EQ(l_cMenu.GetMenuItemCount(), 101u);
  for (wxMenuItem* l_pcItem : l_cMenu.GetMenuItems())
    EXPECT_LE(l_pcItem->GetId(), KR_ID_ELEMENT_LAST);
  EXPECT_EQ(l_cMenu.FindItemByPosition(100)->GetItemLabel(), wxT("Edge 39"));
}

// Follows one net from the building of the menu bar to the canvas tool that an Elements entry
// selects.
TEST(Childframe, ElementEntriesChooseTheCanvasTool) {
  KR_GUI_Mainframe l_cMain(nullptr, wxT("Korvel 2"));
  NamedGraph l_cGraph(wxT("Stochastic Petri Net"));
  KR_DS_Nodeclass* l_pcPlace = l_cGraph.AddNodes(wxT("Place"), true, wxT("Shift+P"));
  KR_DS_Edgeclass* l_pcEdge = l_cGraph.AddEdges(wxT("Edge"), false);
  l_pcPlace->SetDisplayName(wxT("Discrete Place"));
  KR_GM_Docmanager l_cManager;
  KR_MDI_Doc l_cDoc;
  KR_MDI_View l_cView;
  // The frame is on the heap and deleted by hand at the end, while the main frame, document and
  // view are locals that outlive it. The canvas is a child window of the frame and is deleted with
  // it.
  auto* l_pcFrame = new KR_GUI_Childframe(&l_cDoc, nullptr, &l_cMain, wxT("net"));
  l_pcFrame->SetView(&l_cView);
  auto* l_pcCanvas = new KR_GUI_Canvas(&l_cView, l_pcFrame);
  l_cView.SetCanvas(l_pcCanvas);

  ASSERT_TRUE(l_pcFrame->AddGraphToMenu(l_cGraph.Get()));
  wxMenuBar* l_pcBar = l_pcFrame->GetMenuBar();
  ASSERT_NE(l_pcBar, nullptr);
  ASSERT_EQ(l_pcBar->GetMenuCount(), 6u);
  // The window's own items come first, the net's after them.
  EXPECT_EQ(DumpMenu(l_pcBar->GetMenu(0)),
            "5007 5008 - 12157 - 5031 5032 5033 12158 - 12164 12006 - 12159 12160 12161 12162 - "
            "12155 12156 - 12005 - 12008 12004 - 12009 " + Ids("- CONVERT"));
  // The main frame's pane and log toggles follow the window's View items.
  EXPECT_EQ(DumpMenu(l_pcBar->GetMenu(1)),
            "5135 5137 5138 - 5123 - 12010 - 12049 12050 12051 12053 - 12048c " +
                Ids("- SIMULATION - MARKING_EDGESc"));
  EXPECT_EQ(DumpMenu(l_pcBar->GetMenu(2)), Ids("SELECT ELEMENT_FIRST ELEMENT_FIRST+1"));
  EXPECT_EQ(DumpMenu(l_pcBar->GetMenu(3)), "12013 12014 - 12015 12016 12017 12018");
  EXPECT_EQ(DumpMenu(l_pcBar->GetMenu(4)), "12184");
  EXPECT_EQ(DumpMenu(l_pcBar->GetMenu(5)),
            std::string(kInteraction) +
                Ids(" - DUPLICATE_LOGICAL MERGE_LOGICAL - NODESET - GENERAL_INFO"));

  struct Case {
    int m_nId;
    KR_Type* m_pcExpected;
  } l_aCases[] = {{KR_ID_ELEMENT_FIRST, l_pcPlace},
                  {KR_ID_ELEMENT_FIRST + 1, l_pcEdge},
                  {KR_ID_SELECT, nullptr}};
  for (const Case& l_cCase : l_aCases) {
    SCOPED_TRACE(l_cCase.m_nId);
    // Each case starts with the place tool chosen, so the edge entry and Select have something to
    // replace. Select is expected to leave no tool, which the canvas reports as null.
    l_pcCanvas->SetEditElement(l_pcPlace);
    wxCommandEvent l_cEvent(wxEVT_MENU, l_cCase.m_nId);
    // The event goes straight to the frame's handlers and is processed before the call returns, so
    // the tool can be compared on the next line.
    l_pcFrame->GetEventHandler()->ProcessEvent(l_cEvent);
    EXPECT_EQ(l_pcCanvas->GetEditElement(), l_cCase.m_pcExpected);
  }
  l_pcCanvas->SetEditElement(nullptr);
  // The view must let go of the canvas before the frame is deleted, or it would keep a pointer to
  // a deleted window.
  l_cView.SetCanvas(nullptr);
  // Deleted directly because Destroy() puts off deleting a top-level window until the event loop
  // is idle, and by then the document and view on the stack would be gone.
  delete l_pcFrame;
}

}  // namespace
