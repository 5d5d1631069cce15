// The interaction dialogs as the user reaches them from a net's Interaction submenu:
// connecting a net, activating and deactivating commands (an active command hides every
// command with an equal trigger), configuring one, saving and loading the set-up as a
// configuration file, and the list of all registered commands.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>

#include "ConsumerControl.h"
#include "DialogAnswers.h"
#include "DocumentFixture.h"
#include "GuiFixtures.h"
#include "ScreenGrab.h"
#include "TimerTick.h"
#include "kr_core/KR_Core.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/animators/KR_DS_Animation.h"
#include "kr_gr/KR_Graphic.h"
#include "ogl/ogl.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/interaction/KR_DLG_IACommandConfigure.h"
#include "kr_gui/dialogs/interaction/KR_DLG_IAConfigure.h"
#include "kr_gui/dialogs/interaction/KR_DLG_IARegCmdList.h"
#include "kr_gui/interaction/KR_IA_Command.h"
#include "kr_gui/interaction/KR_IA_Event.h"
#include "kr_gui/interaction/KR_IA_Manager.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"

namespace {

const wxString kPlaceToState = wxT("PN->RG: Place to containing state");
const wxString kDeleteState = wxT("SAMPLE PN->RG: Delete State");
const wxString kTransitionToEdge = wxT("PN->RG: Transition to Edge");

std::vector<wxString> Items(wxWindow* p_pcDialog, int p_nId) {
  auto* l_pcList = dynamic_cast<wxListBox*>(p_pcDialog->FindWindow(p_nId));
  EXPECT_NE(l_pcList, nullptr) << p_nId;
  if (!l_pcList) return {};
  const wxArrayString l_asItems = l_pcList->GetStrings();
  return std::vector<wxString>(l_asItems.begin(), l_asItems.end());
}

bool Has(const std::vector<wxString>& p_vItems, const wxString& p_sItem) {
  return std::find(p_vItems.begin(), p_vItems.end(), p_sItem) != p_vItems.end();
}

// A button pressed in the dialog.
void Press(wxWindow* p_pcDialog, int p_nId) {
  wxWindow* l_pcButton = p_pcDialog->FindWindow(p_nId);
  ASSERT_NE(l_pcButton, nullptr) << p_nId;
  wxCommandEvent l_cEvent(wxEVT_BUTTON, p_nId);
  l_cEvent.SetEventObject(l_pcButton);
  l_pcButton->GetEventHandler()->ProcessEvent(l_cEvent);
}

// An entry of a list chosen (and, with p_bDouble, double-clicked).
void Choose(wxWindow* p_pcDialog, int p_nId, const wxString& p_sItem, bool p_bDouble = false) {
  auto* l_pcList = dynamic_cast<wxListBox*>(p_pcDialog->FindWindow(p_nId));
  ASSERT_NE(l_pcList, nullptr) << p_nId;
  ASSERT_TRUE(l_pcList->SetStringSelection(p_sItem)) << p_sItem;
  wxCommandEvent l_cEvent(p_bDouble ? wxEVT_LISTBOX_DCLICK : wxEVT_LISTBOX, p_nId);
  l_cEvent.SetEventObject(l_pcList);
  l_cEvent.SetInt(l_pcList->GetSelection());
  l_pcList->GetEventHandler()->ProcessEvent(l_cEvent);
}

wxString Text(wxWindow* p_pcDialog, const wxString& p_sLabelBefore) {
  // The read-only fields follow their labels among the dialog's children.
  bool l_bNext = false;
  for (wxWindow* l_pcChild : p_pcDialog->GetChildren()) {
    if (l_bNext)
      if (auto* l_pcText = dynamic_cast<wxTextCtrl*>(l_pcChild)) return l_pcText->GetValue();
    l_bNext = l_pcChild->GetLabel() == p_sLabelBefore;
  }
  return wxT("?");
}

// A place/transition net and a reachability graph open in the program; the net's window is
// the current one.
class IADialogs : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    ASSERT_TRUE(Start({CopyExample("producer_consumer.pn"), CopyExample("traffic_light_states.krrgraph"),
                       CopyExample("traffic_light.tpn")}));
    Settle();
    ASSERT_EQ(Docs().size(), 3u);
    m_pcManager = m_pcApp->GetIAManager();
    m_sNet = Docs()[0]->GetFilename();
    m_sStates = Docs()[1]->GetFilename();
    m_pcFrame = ViewOf(Docs()[0])->GetChildframe();
    // The user reaches the net's menus with its window active.
    m_pcFrame->Activate();
    ViewOf(Docs()[0])->Activate(true);
    Settle();
    ASSERT_NE(m_pcFrame->GetMenuBar()->GetFrame(), nullptr);
    ASSERT_EQ(KR_DLG_IAConfigure::GetSourceName(), m_sNet);
  }
  void TearDown() override {
    korvel_test::TakeShownDialogs();
    DocumentTest::TearDown();
  }
  // Opens "Configure Interaction" from the net's menu; the steps run in it, then Close.
  void Configure(const std::function<void(wxDialog*)>& p_fSteps) {
    bool l_bRan = false;
    korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
      EXPECT_EQ(p_pcDialog->GetTitle(), wxT("Configure Interaction"));
      p_fSteps(p_pcDialog);
      l_bRan = true;
      Press(p_pcDialog, wxID_OK);
    });
    ASSERT_TRUE(gui_test::ChooseMenuEntry(m_pcFrame, KR_ID_IA_CONFIGURE));
    EXPECT_TRUE(l_bRan);
  }
  // Connects the graph and makes it the selected target.
  void ConnectStates(wxDialog* p_pcDialog) {
    Choose(p_pcDialog, 0, m_sStates);
    Press(p_pcDialog, 2);
    Choose(p_pcDialog, 1, m_sStates);
  }

  KR_IA_Manager* m_pcManager = nullptr;
  KR_GUI_Childframe* m_pcFrame = nullptr;
  wxString m_sNet, m_sStates;
};

TEST_F(IADialogs, ScreenshotAfterActivatingHidesTheCommandsOfAnEqualTriggerAndTheConnectionEnablesTheTriggers) {
  EXPECT_FALSE(gui_test::OpenMenuAt(m_pcFrame, KR_ID_TRIGGER_SINGLE)->IsEnabled());
  Configure([&](wxDialog* p_pcDialog) {
    EXPECT_EQ(Items(p_pcDialog, 0), (std::vector<wxString>{m_sNet, m_sStates, Docs()[2]->GetFilename()}));
    EXPECT_TRUE(Items(p_pcDialog, 1).empty());
    ConnectStates(p_pcDialog);
    // Connecting it again changes nothing.
    Choose(p_pcDialog, 0, m_sStates, true);
    EXPECT_EQ(Items(p_pcDialog, 1), std::vector<wxString>{m_sStates});
    EXPECT_EQ(Text(p_pcDialog, wxT("Source Net: ")), m_sNet);
    EXPECT_EQ(Text(p_pcDialog, wxT("Selected Target Net: ")), m_sStates);
    const std::vector<wxString> l_vAll = Items(p_pcDialog, 4);
    ASSERT_EQ(l_vAll.size(), 11u);

    Choose(p_pcDialog, 4, kPlaceToState);
    const wxString l_sDescription = Text(p_pcDialog, wxT("Command Description:"));
    EXPECT_EQ(l_sDescription,
              wxT("COMMAND\nType: ") + m_pcManager->GetRegisteredCommand(wxT("Petri Net"), wxT("Reachability Graph"), kPlaceToState)->GetCommandTypeString() +
                  wxT("\n\nTRIGGER\nType: ") +
                  m_pcManager->GetRegisteredCommand(wxT("Petri Net"), wxT("Reachability Graph"), kPlaceToState)->GetTriggerEvent()->GetTriggerTypeString() +
                  wxT("\nElement(s): Place\n\nACTION ON TARGET:\nColorizing all states in the reachability graph that contain the selected place"));
    Press(p_pcDialog, 7);
    EXPECT_EQ(Items(p_pcDialog, 5), std::vector<wxString>{kPlaceToState});
    // Itself and the delete sample, whose trigger is the same, are gone; nothing else.
    std::vector<wxString> l_vLeft = Items(p_pcDialog, 4);
    EXPECT_EQ(l_vLeft.size(), 9u);
    EXPECT_FALSE(Has(l_vLeft, kPlaceToState));
    EXPECT_FALSE(Has(l_vLeft, kDeleteState));
    EXPECT_FALSE(p_pcDialog->FindWindow(6)->IsEnabled());

    // Deactivating brings both back, at the end.
    Choose(p_pcDialog, 5, kPlaceToState);
    EXPECT_TRUE(p_pcDialog->FindWindow(6)->IsEnabled());
    Press(p_pcDialog, 8);
    EXPECT_TRUE(Items(p_pcDialog, 5).empty());
    EXPECT_FALSE(p_pcDialog->FindWindow(6)->IsEnabled());
    l_vLeft = Items(p_pcDialog, 4);
    ASSERT_EQ(l_vLeft.size(), 11u);
    EXPECT_EQ(l_vLeft[9], kPlaceToState);
    EXPECT_EQ(l_vLeft[10], kDeleteState);

    // Double click activates; the configuration dialog of the active command, cancelled,
    // changes nothing, OK takes its values.
    Choose(p_pcDialog, 4, kPlaceToState, true);
    Choose(p_pcDialog, 4, kTransitionToEdge);
    Press(p_pcDialog, 7);
    Choose(p_pcDialog, 5, kPlaceToState);
    KR_IA_Command* l_pcActive = m_pcManager->GetActiveCommand(m_sNet, m_sStates, kPlaceToState);
    ASSERT_NE(l_pcActive, nullptr);
    for (int l_nAnswer : {wxID_CANCEL, wxID_OK}) {
      korvel_test::PushDialogAction([l_nAnswer](wxDialog* p_pcConfig) {
        EXPECT_EQ(p_pcConfig->GetTitle(), wxT("Command Configuration"));
        for (wxWindow* l_pcChild : p_pcConfig->GetChildren())
          if (auto* l_pcBox = dynamic_cast<wxCheckBox*>(l_pcChild))
            if (l_pcBox->GetLabel() == wxT("Preserve previous coloring (don't undo)")) l_pcBox->SetValue(true);
        Press(p_pcConfig, l_nAnswer);
      });
      Press(p_pcDialog, 6);
      EXPECT_EQ(l_pcActive->CanUndo(), l_nAnswer == wxID_CANCEL);
    }

    // The dialog as the user sees it, with one command of several active.
    Choose(p_pcDialog, 5, kTransitionToEdge);
    Press(p_pcDialog, 8);
    Choose(p_pcDialog, 5, kPlaceToState);
    p_pcDialog->Raise();
    Settle();
    wxImage l_cShot = korvel_test::GrabClient(p_pcDialog);
    ASSERT_TRUE(l_cShot.IsOk());
    const std::string l_sPng = m_cDir.file("configure_interaction.png");
    EXPECT_TRUE(l_cShot.SaveFile(wxString::FromUTF8(l_sPng), wxBITMAP_TYPE_PNG));
    if (const char* l_pchShots = std::getenv("KORVEL_INTERACTION_SHOTS"))
      l_cShot.SaveFile(wxString::FromUTF8(std::string(l_pchShots) + "/configure_interaction.png"),
                       wxBITMAP_TYPE_PNG);
    // Text in both command lists and in the description.
    for (int l_nId : {4, 5})
      EXPECT_GT(ColoursIn(l_cShot, gui_test::RectIn(p_pcDialog, p_pcDialog->FindWindow(l_nId))), 2u) << l_nId;
  });
  // The connection is in the net's submenu, and the triggers are enabled.
  wxMenuItem* l_pcEntry = gui_test::OpenMenuAt(m_pcFrame, KR_ID_CONNECTION_FIRST);
  ASSERT_NE(l_pcEntry, nullptr);
  EXPECT_EQ(l_pcEntry->GetItemLabelText(), m_sStates);
  EXPECT_TRUE(l_pcEntry->IsChecked());
  for (int l_nId : {KR_ID_TRIGGER_GENERAL, KR_ID_TRIGGER_SINGLE, KR_ID_TRIGGER_MAKRO})
    EXPECT_TRUE(gui_test::OpenMenuAt(m_pcFrame, l_nId)->IsEnabled()) << l_nId;
  EXPECT_EQ(m_pcManager->GetActiveCommandNames(m_sNet, m_sStates).size(), 1u);
  EXPECT_TRUE(gui_test::ChooseMenuEntry(m_pcFrame, KR_ID_TRIGGER_GENERAL));
  EXPECT_TRUE(gui_test::ChooseMenuEntry(m_pcFrame, KR_ID_UNDO_ACTION));

  // Disconnecting the shown target empties the command lists.
  Configure([&](wxDialog* p_pcDialog) {
    EXPECT_EQ(Items(p_pcDialog, 1), std::vector<wxString>{m_sStates});
    Choose(p_pcDialog, 1, m_sStates);
    EXPECT_EQ(Items(p_pcDialog, 5), std::vector<wxString>{kPlaceToState});
    Choose(p_pcDialog, 5, kPlaceToState);
    Press(p_pcDialog, 3);
    EXPECT_TRUE(Items(p_pcDialog, 1).empty());
    EXPECT_TRUE(Items(p_pcDialog, 4).empty());
    EXPECT_TRUE(Items(p_pcDialog, 5).empty());
    EXPECT_EQ(Text(p_pcDialog, wxT("Selected Target Net: ")), wxEmptyString);
    EXPECT_FALSE(p_pcDialog->FindWindow(6)->IsEnabled());
  });
  EXPECT_TRUE(m_pcManager->GetConnectedNets(m_sNet).empty());
  EXPECT_FALSE(gui_test::OpenMenuAt(m_pcFrame, KR_ID_TRIGGER_SINGLE)->IsEnabled());
}

TEST_F(IADialogs, SavedAndLoadedAsAConfigurationFile) {
  ASSERT_EQ(0, std::system("xmllint --version >/dev/null 2>&1")) << "xmllint (libxml2-utils) is needed";
  KORVEL_SKIP_WHEN_CONTROL_TAKEN("xmllint", korvel_test::kBadXml, korvel_test::XmllintVerdict);
  const std::string l_sChosen = m_cDir.file("x.txt");
  const std::string l_sWritten = m_cDir.file("x.iac");
  Configure([&](wxDialog* p_pcDialog) {
    // Nothing to load or save for without a target.
    korvel_test::TakeShownDialogs();
    Press(p_pcDialog, 9);
    auto l_vShown = korvel_test::TakeShownDialogs();
    ASSERT_EQ(l_vShown.size(), 1u);
    EXPECT_EQ(l_vShown[0].title, "Missing target...");
    EXPECT_EQ(l_vShown[0].message, "Please specify a target net.");

    ConnectStates(p_pcDialog);
    Choose(p_pcDialog, 4, kPlaceToState);
    Press(p_pcDialog, 7);
    ASSERT_TRUE(m_pcManager->ConnectNet(m_sStates, m_sNet));
    ASSERT_TRUE(m_pcManager->ActivateCommand(m_sStates, m_sNet, wxT("RG->PN: Edge to transition")));
    korvel_test::PushFileAnswer(l_sChosen);
    Press(p_pcDialog, 10);
    EXPECT_FALSE(wxFileName::FileExists(wxString::FromUTF8(l_sChosen)));
    ASSERT_TRUE(wxFileName::FileExists(wxString::FromUTF8(l_sWritten)));
    EXPECT_EQ(0, std::system(("xmllint --noout '" + l_sWritten + "'").c_str()));

    // Loading brings back both directions, after everything was switched off.
    ASSERT_TRUE(m_pcManager->DeactivateCommand(m_sStates, m_sNet, wxEmptyString));
    Choose(p_pcDialog, 5, kPlaceToState);
    Press(p_pcDialog, 8);
    korvel_test::PushFileAnswer(l_sWritten);
    Press(p_pcDialog, 9);
    EXPECT_EQ(Items(p_pcDialog, 5), std::vector<wxString>{kPlaceToState});
    EXPECT_FALSE(Has(Items(p_pcDialog, 4), kDeleteState));
    const wxArrayString l_asBack = m_pcManager->GetActiveCommandNames(m_sStates, m_sNet);
    ASSERT_EQ(l_asBack.size(), 1u);
    EXPECT_EQ(l_asBack[0], wxT("RG->PN: Edge to transition"));

    // A configuration of other net classes is refused and changes nothing.
    const std::string l_sOther = m_cDir.file("other.iac");
    std::ofstream(l_sOther) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<configuration><connected_nets>"
                               "<net_1 netclass=\"Time Petri Net\"/><net_2 netclass=\"Reachability Graph\"/>"
                               "</connected_nets><connection source=\"net_1\"/><connection source=\"net_2\"/>"
                               "</configuration>";
    korvel_test::TakeShownDialogs();
    korvel_test::PushFileAnswer(l_sOther);
    Press(p_pcDialog, 9);
    l_vShown = korvel_test::TakeShownDialogs();
    ASSERT_EQ(l_vShown.size(), 2u);
    EXPECT_EQ(l_vShown[1].title, "Error");
    EXPECT_EQ(l_vShown[1].message, "Couldn't set up configuration.\n(Netclasses don't match.)");
    EXPECT_EQ(Items(p_pcDialog, 5), std::vector<wxString>{kPlaceToState});

    // A file that cannot be read: the message names it and the reason.
    const std::string l_sBroken = m_cDir.file("broken.iac");
    std::ofstream(l_sBroken) << "<settings/>";
    korvel_test::PushFileAnswer(l_sBroken);
    Press(p_pcDialog, 9);
    l_vShown = korvel_test::TakeShownDialogs();
    ASSERT_EQ(l_vShown.size(), 2u);
    EXPECT_EQ(l_vShown[1].message, "Couldn't load the interaction configuration '" + l_sBroken +
                                       "':\nNo configuration file.");
    EXPECT_EQ(Items(p_pcDialog, 5), std::vector<wxString>{kPlaceToState});

    // A name as long as a file name may be is saved whole: the hidden file written first is
    // named so that it fits beside it.
    const std::string l_sLong = m_cDir.file(std::string(250, 'n') + ".iac");
    korvel_test::PushFileAnswer(l_sLong);
    Press(p_pcDialog, 10);
    for (const auto& l_rShown : korvel_test::TakeShownDialogs()) EXPECT_NE(l_rShown.title, "Error") << l_rShown.message;
    EXPECT_TRUE(wxFileExists(wxString::FromUTF8(l_sLong)));
  });
}

TEST_F(IADialogs, RegisteredCommandsAreListedSorted) {
  bool l_bRan = false;
  korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
    EXPECT_EQ(p_pcDialog->GetTitle(), wxT("List of Registered Commands"));
    const std::vector<wxString> l_vNames = Items(p_pcDialog, 0);
    EXPECT_EQ(l_vNames.size(), 16u);
    EXPECT_TRUE(std::is_sorted(l_vNames.begin(), l_vNames.end()));
    EXPECT_EQ(l_vNames.front(), wxT("ANIMPRESTEP_FWD PN->RG: Firing transition"));
    l_bRan = true;
    Press(p_pcDialog, wxID_OK);
  });
  ASSERT_TRUE(gui_test::ChooseMenuEntry(m_pcFrame, KR_ID_IA_COMMANDS));
  EXPECT_TRUE(l_bRan);
  // Without commands the list is empty.
  KR_DLG_IARegCmdList l_cNone(nullptr, nullptr);
  EXPECT_EQ(l_cNone.GetList()->GetCount(), 0u);
}

}  // namespace

// "Create resulting state" activated in the dialog as a user does, then three steps of the
// game on new states, each a click on the transition: every run places its state one offset
// on from the state of the run before.
TEST_F(IADialogs, ResultingStatesOfSuccessiveStepsStandOneOffsetApart) {
  const wxString l_sCommand = wxT("ANIMSTEP_FWD PN->RG: Create resulting state");
  Configure([&](wxDialog* p_pcDialog) {
    ConnectStates(p_pcDialog);
    Choose(p_pcDialog, 4, l_sCommand);
    Press(p_pcDialog, 7);
    EXPECT_EQ(Items(p_pcDialog, 5), std::vector<wxString>{l_sCommand});
  });
  KR_DS_Graph* l_pcStates = Docs()[1]->GetGraph();
  std::set<KR_DS_Node*> l_sOld(l_pcStates->GetNodeclass(wxT("Node"))->GetElements()->begin(),
                               l_pcStates->GetNodeclass(wxT("Node"))->GetElements()->end());
  ASSERT_TRUE(gui_test::ChooseMenuEntry(m_pcFrame, KR_ID_ANIM_MODE));
  KR_DS_Animation* l_pcGame = KR_Core::Instance()->GetCurrentAnimation();
  ASSERT_NE(l_pcGame, nullptr);
  Settle();
  KR_DS_Graph* l_pcNet = Docs()[0]->GetGraph();
  auto l_fTransition = [l_pcNet](const wxString& p_sName) -> KR_DS_Node* {
    for (KR_DS_Node* l_pcNode : *l_pcNet->GetNodeclass(wxT("Transition"))->GetElements())
      if (l_pcNode->GetAttribute(wxT("Name"))->GetValueString() == p_sName) return l_pcNode;
    return nullptr;
  };
  std::vector<KR_DS_Node*> l_vNew;
  for (const wxChar* l_pchStep : {wxT("produce"), wxT("deliver"), wxT("produce")}) {
    SCOPED_TRACE(wxString(l_pchStep).utf8_string());
    KR_DS_Node* l_pcTransition = l_fTransition(l_pchStep);
    ASSERT_NE(l_pcTransition, nullptr);
    KR_Graphic* l_pcShape = l_pcTransition->GetGraphics()->front();
    l_pcShape->GetPrimitive()->GetEventHandler()->OnLeftClick(l_pcShape->GetPosX(), l_pcShape->GetPosY(), 0, 0);
    wxTimerEvent l_cTick = korvel_test::TimerTick();
    for (int l_n = 0; l_n < 10000 && l_pcGame->IsTimerRunning(); ++l_n) l_pcGame->OnTimer(l_cTick);
    ASSERT_FALSE(l_pcGame->IsTimerRunning());
    // The state the step led to is the newest node of the graph.
    KR_DS_Node* l_pcState = l_pcStates->GetNodeclass(wxT("Node"))->GetElements()->back();
    ASSERT_FALSE(l_sOld.count(l_pcState));
    l_vNew.push_back(l_pcState);
  }
  // The state the first step left from, placed beside the command's start by the edge-source
  // setter, and the three resulting states, each one offset (50, 50) on.
  const std::vector<std::pair<int, int>> l_vExpected = {{100, 100}, {150, 150}, {200, 200}};
  ASSERT_EQ(l_pcStates->GetNodeclass(wxT("Node"))->GetElements()->size(), l_sOld.size() + 4);
  for (size_t l_n = 0; l_n < l_vNew.size(); ++l_n) {
    KR_Graphic* l_pcGraphic = l_vNew[l_n]->GetGraphics()->front();
    EXPECT_EQ(std::make_pair(int(l_pcGraphic->GetPosX()), int(l_pcGraphic->GetPosY())), l_vExpected[l_n])
        << l_vNew[l_n]->GetAttribute(wxT("Places"))->GetValueString();
  }
  ASSERT_TRUE(gui_test::ChooseMenuEntry(m_pcFrame, KR_ID_ANIM_MODE));
  for (KR_MDI_Doc* l_pcDoc : Docs()) l_pcDoc->Modify(false);
}
