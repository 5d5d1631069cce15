// The commands of a net's window as the user reaches them: every entry of the window's menus,
// for a net of each class, is enabled by its own rule and reaches a handler when chosen; the
// search command through its menu entry and its key; the Elements menu's one-letter shortcuts
// on the canvas.
#include <map>
#include <set>
#include <string>

#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "KeyPress.h"
#include "ViewFixture.h"
#include "kr_core/KR_Core.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/KR_DLG_SearchId.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"

namespace {

// When an entry is enabled in a freshly opened, unchanged net with nothing selected.
enum class Rule {
  ALWAYS,       // a built command that needs nothing
  NEVER,        // its dialog comes later, or a placeholder entry
  SELECTION,    // needs a selection
  CLIPBOARD,    // needs elements copied from a net of the same class
  HISTORY,      // Undo and Redo: a step to take
  MODIFIED,     // Save: the net changed
  SIMULATING,   // the net's class has a simulation dialog
  CONNECTED,    // interaction is on for the net: it is connected to another
};

struct Entry {
  Rule m_eRule;
  // Chosen in the test when enabled. Left out: Close and Exit (they end the window under
  // test), the token game and the simulation dialogs (their own tests choose them).
  bool m_bChoose;
};

const std::map<int, Entry>& Entries() {
  static const std::map<int, Entry> s_mEntries = {
      // File
      {wxID_NEW, {Rule::ALWAYS, true}},
      {wxID_OPEN, {Rule::ALWAYS, true}},
      {wxID_CLOSE, {Rule::ALWAYS, false}},
      {wxID_SAVE, {Rule::MODIFIED, true}},
      {wxID_SAVEAS, {Rule::ALWAYS, true}},
      {KR_ID_SAVE_SIGN, {Rule::ALWAYS, true}},
      {wxID_PAGE_SETUP, {Rule::ALWAYS, true}},
      {wxID_PRINT, {Rule::ALWAYS, true}},
      {wxID_PREVIEW, {Rule::ALWAYS, false}},  // its own test closes the preview it opens
      {12041, {Rule::ALWAYS, true}},  // Export
      {12229, {Rule::ALWAYS, true}},  // Import
      {KR_ID_PREFERENCES, {Rule::ALWAYS, true}},
      {wxID_EXIT, {Rule::ALWAYS, false}},
      // Edit
      {wxID_UNDO, {Rule::HISTORY, true}},
      {wxID_REDO, {Rule::HISTORY, true}},
      {KR_ID_SELECT_ALL, {Rule::ALWAYS, true}},
      {KR_ID_CUT, {Rule::SELECTION, true}},
      {KR_ID_COPY, {Rule::SELECTION, true}},
      {KR_ID_PASTE, {Rule::CLIPBOARD, true}},
      {KR_ID_COPY_NEW_NET, {Rule::SELECTION, true}},
      {KR_ID_DELETE, {Rule::SELECTION, true}},
      {KR_ID_DELETE_ALL, {Rule::SELECTION, true}},
      {KR_ID_HIDE, {Rule::SELECTION, true}},
      {KR_ID_HIDE_ALL, {Rule::SELECTION, true}},
      {KR_ID_UNHIDE, {Rule::ALWAYS, true}},
      {KR_ID_UNHIDE_ALL, {Rule::ALWAYS, true}},
      {KR_ID_EDIT_PROPERTIES, {Rule::SELECTION, true}},
      {KR_ID_TRANSFORM, {Rule::SELECTION, true}},
      {KR_ID_LAYOUT, {Rule::ALWAYS, true}},
      {KR_ID_SORT_NODES, {Rule::ALWAYS, true}},
      {KR_ID_CHECK_NET, {Rule::ALWAYS, true}},
      {KR_ID_CONVERT, {Rule::ALWAYS, true}},
      // View
      {KR_ID_ZOOM_100, {Rule::ALWAYS, true}},
      {KR_ID_ZOOM_IN, {Rule::ALWAYS, true}},
      {KR_ID_ZOOM_OUT, {Rule::ALWAYS, true}},
      {KR_ID_REFRESH, {Rule::ALWAYS, true}},
      {KR_ID_NET_INFO, {Rule::ALWAYS, true}},
      {KR_ID_SHOW_ATTRIBUTES, {Rule::ALWAYS, true}},
      {KR_ID_ANIM_MODE, {Rule::ALWAYS, false}},
      {KR_ID_SIMULATION, {Rule::SIMULATING, false}},
      {KR_ID_MARKING_EDGES, {Rule::ALWAYS, true}},
      // Hierarchy and Search
      {KR_ID_COARSE, {Rule::ALWAYS, true}},
      {KR_ID_FLATTEN, {Rule::ALWAYS, true}},
      {KR_ID_SEARCH, {Rule::ALWAYS, true}},
      {KR_ID_SQUEEZE, {Rule::ALWAYS, true}},
      // Hierarchy
      {KR_ID_HIERARCHY_UP, {Rule::ALWAYS, true}},
      {KR_ID_HIERARCHY_FIRST_CHILD, {Rule::ALWAYS, true}},
      {KR_ID_HIERARCHY_NEXT_SIBLING, {Rule::ALWAYS, true}},
      {KR_ID_HIERARCHY_PREV_SIBLING, {Rule::ALWAYS, true}},
      // View: the pane and log toggles (their own tests choose them).
      {KR_ID_TOGGLE_ELEMENTS, {Rule::ALWAYS, false}},
      {KR_ID_TOGGLE_FILEBAR, {Rule::ALWAYS, false}},
      {KR_ID_TOGGLE_HIERARCHY, {Rule::ALWAYS, false}},
      {KR_ID_TOGGLE_LOG, {Rule::ALWAYS, false}},
      {KR_ID_STEERING_MODE, {Rule::ALWAYS, false}},  // the steering window's tests choose it
      // Extras
      {KR_ID_INTERACTION, {Rule::ALWAYS, false}},
      {KR_ID_CONNECTIONS, {Rule::ALWAYS, false}},
      {KR_ID_CONNECTION_FIRST, {Rule::NEVER, false}},  // "No nets connected"
      {KR_ID_TRIGGER_GENERAL, {Rule::CONNECTED, false}},  // the interaction tests choose them
      {KR_ID_TRIGGER_SINGLE, {Rule::CONNECTED, false}},
      {KR_ID_TRIGGER_MAKRO, {Rule::CONNECTED, false}},
      {KR_ID_UNDO_ACTION, {Rule::ALWAYS, true}},
      {KR_ID_IA_CONFIGURE, {Rule::ALWAYS, true}},
      {KR_ID_IA_COMMANDS, {Rule::ALWAYS, true}},
      {KR_ID_DUPLICATE_LOGICAL, {Rule::ALWAYS, true}},
      {KR_ID_MERGE_LOGICAL, {Rule::ALWAYS, true}},
      {KR_ID_NODESET, {Rule::ALWAYS, true}},
      {KR_ID_REDUCTION, {Rule::ALWAYS, false}},  // fault trees: their own tests choose them
      {KR_ID_DE_MORGAN, {Rule::ALWAYS, false}},
      {KR_ID_GENERAL_INFO, {Rule::ALWAYS, true}},
      // Help
      {wxID_ABOUT, {Rule::ALWAYS, true}},
      {wxID_HELP, {Rule::ALWAYS, false}},  // the help book's own test opens it
      {KR_ID_CHECK_UPDATE, {Rule::ALWAYS, true}},
  };
  return s_mEntries;
}

bool IsElementEntry(int p_nId) { return p_nId >= KR_ID_SELECT && p_nId <= KR_ID_ELEMENT_LAST; }

void CollectEntries(wxMenu* p_pcMenu, std::vector<wxMenuItem*>* p_pvItems) {
  for (wxMenuItem* l_pcItem : p_pcMenu->GetMenuItems()) {
    if (l_pcItem->IsSeparator()) continue;
    p_pvItems->push_back(l_pcItem);
    if (l_pcItem->IsSubMenu()) CollectEntries(l_pcItem->GetSubMenu(), p_pvItems);
  }
}

class NetWindowCommandsTest : public ViewTest,
                              public ::testing::WithParamInterface<std::string> {};

TEST_P(NetWindowCommandsTest, EveryEntryFollowsItsRuleAndReachesItsHandler) {
  Open(GetParam());
  const std::string l_sExtension = GetParam().substr(GetParam().rfind('.'));
  const bool l_bSimulating = l_sExtension == ".spn" || l_sExtension == ".cpn" || l_sExtension == ".hpn";
  KR_GUI_Childframe* l_pcFrame = m_pcView->GetChildframe();
  wxMenuBar* l_pcBar = l_pcFrame->GetMenuBar();
  ASSERT_NE(l_pcBar, nullptr);
  std::vector<wxMenuItem*> l_vItems;
  for (size_t l_n = 0; l_n < l_pcBar->GetMenuCount(); ++l_n) CollectEntries(l_pcBar->GetMenu(l_n), &l_vItems);

  // What an earlier test copied stays in the program's clipboard.
  const KR_DS_Graph* l_pcCopied = KR_Core::Instance()->GetCopyGraph();
  const bool l_bCopied = l_pcCopied && l_pcCopied->GetNetclass()->GetName() == m_pcGraph->GetNetclass()->GetName();
  std::vector<int> l_vChoose;
  for (wxMenuItem* l_pcItem : l_vItems) {
    const int l_nId = l_pcItem->GetId();
    SCOPED_TRACE(::testing::Message() << l_nId << " " << l_pcItem->GetItemLabelText().utf8_string());
    // The file history's entries.
    if (l_nId >= wxID_FILE1 && l_nId <= wxID_FILE9) continue;
    Entry l_cEntry{Rule::ALWAYS, true};
    if (!IsElementEntry(l_nId)) {
      auto l_it = Entries().find(l_nId);
      ASSERT_NE(l_it, Entries().end()) << "an entry without a rule";
      l_cEntry = l_it->second;
    }
    bool l_bExpected = true;
    switch (l_cEntry.m_eRule) {
      case Rule::ALWAYS: l_bExpected = true; break;
      case Rule::NEVER: l_bExpected = false; break;
      case Rule::SELECTION: l_bExpected = false; break;
      case Rule::CLIPBOARD: l_bExpected = l_bCopied; break;
      case Rule::HISTORY: l_bExpected = false; break;
      case Rule::MODIFIED: l_bExpected = false; break;
      case Rule::SIMULATING: l_bExpected = l_bSimulating; break;
      case Rule::CONNECTED: l_bExpected = false; break;
    }
    ASSERT_EQ(gui_test::OpenMenuAt(l_pcFrame, l_nId), l_pcItem);
    EXPECT_EQ(l_pcItem->IsEnabled(), l_bExpected);
    if (l_bExpected && l_cEntry.m_bChoose) l_vChoose.push_back(l_nId);
  }
  // A net with something selected enables the commands on the selection.
  m_pcView->SelectAll(true);
  for (int l_nId : {KR_ID_EDIT_PROPERTIES, KR_ID_TRANSFORM, KR_ID_CUT, KR_ID_COPY, KR_ID_COPY_NEW_NET, KR_ID_DELETE,
                    KR_ID_DELETE_ALL, KR_ID_HIDE, KR_ID_HIDE_ALL})
    EXPECT_TRUE(gui_test::OpenMenuAt(l_pcFrame, l_nId)->IsEnabled()) << l_nId;
  m_pcView->SelectAll(false);

  // Each enabled entry reaches a handler; every dialog it opens is cancelled.
  korvel_test::SetDefaultDialogAnswer(wxID_CANCEL);
  for (int l_nId : l_vChoose) {
    SCOPED_TRACE(l_nId);
    EXPECT_TRUE(gui_test::ChooseMenuEntry(l_pcFrame, l_nId));
    m_pcView->SelectAll(false);
    ASSERT_EQ(Docs().size(), 1u);
  }
  m_pcDoc->Modify(false);
}

INSTANTIATE_TEST_SUITE_P(Examples, NetWindowCommandsTest,
                         ::testing::Values("producer_consumer.pn", "archived_requests.xpn",
                                           "traffic_light.tpn", "counter_modulo_three.mpn",
                                           "three_notes.krm", "epidemic_vaccination.spn",
                                           "enzyme_reaction.cpn", "tank_with_valve.hpn",
                                           "pump_station.krft", "cooling_plant.kreft"),
                         [](const auto& p_info) {
                           std::string l_s = p_info.param;
                           return l_s.substr(l_s.rfind('.') + 1);
                         });

class NetWindowKeysTest : public ViewTest {};

TEST_F(NetWindowKeysTest, SearchNodesThroughItsMenuEntryAndItsKey) {
  Open("producer_consumer.pn");
  KR_GUI_Childframe* l_pcFrame = m_pcView->GetChildframe();
  wxMenuItem* l_pcItem = gui_test::OpenMenuAt(l_pcFrame, KR_ID_SEARCH);
  ASSERT_NE(l_pcItem, nullptr);
  EXPECT_EQ(l_pcItem->GetItemLabel(), wxT("&Search nodes...\tCtrl+Shift+F"));
  EXPECT_TRUE(l_pcItem->IsEnabled());
  EXPECT_TRUE(gui_test::ChooseMenuEntry(l_pcFrame, KR_ID_SEARCH));
  KR_DLG_SearchId* l_pcDialog = m_pcView->GetSearchIdDialog();
  EXPECT_TRUE(l_pcDialog->IsShown());
  l_pcDialog->Hide();

  // The key, pressed while the canvas has the focus.
  m_pcCanvas->SetFocus();
  Settle();
  korvel_test::PressKey(m_pcCanvas, 'F', wxMOD_CONTROL | wxMOD_SHIFT);
  Settle();
  EXPECT_TRUE(l_pcDialog->IsShown());
}

TEST_F(NetWindowKeysTest, OneLetterShortcutsOfTheElementsMenuChooseTheCanvasTool) {
  Open("producer_consumer.pn");
  KR_DS_Nodeclass* l_pcPlace = m_pcGraph->GetNodeclass(wxT("Place"));
  KR_DS_Nodeclass* l_pcTransition = m_pcGraph->GetNodeclass(wxT("Transition"));
  ASSERT_EQ(l_pcPlace->GetShortcut(), wxT("P"));
  ASSERT_EQ(l_pcTransition->GetShortcut(), wxT("T"));
  m_pcCanvas->SetFocus();
  Settle();
  struct Case {
    int m_nKey;
    KR_Type* m_pcTool;
  } l_aCases[] = {{'P', l_pcPlace}, {'T', l_pcTransition}, {'S', nullptr}, {'p', l_pcPlace}};
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(char(l_rCase.m_nKey));
    m_pcCanvas->SetEditElement(l_rCase.m_pcTool == l_pcTransition ? l_pcPlace : l_pcTransition);
    korvel_test::PressKey(m_pcCanvas, l_rCase.m_nKey);
    Settle();
    EXPECT_EQ(m_pcCanvas->GetEditElement(), l_rCase.m_pcTool);
  }
  m_pcCanvas->SetEditElement(nullptr);
}

}  // namespace
