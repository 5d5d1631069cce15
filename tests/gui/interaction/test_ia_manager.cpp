// The interaction manager over open documents without windows: activating commands, what a
// submitted event runs and undoes, connections switched and dropped by exact file names.
#include <gtest/gtest.h>
#include <wx/log.h>

#include <memory>

#include "InteractionNets.h"
#include "LogCapture.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ListAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_gui/interaction/KR_IA_Command_SetAttribute.h"
#include "kr_gui/interaction/KR_IA_DP_MapperByAttribute.h"
#include "kr_gui/interaction/KR_IA_Event.h"
#include "kr_gui/interaction/KR_IA_Manager.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {

const wxString kNet = wxT("/a/n.pn");
const wxString kStates = wxT("/a/n.rg");
const wxString kOtherStates = wxT("/b/m.rg");

// Sets the states that contain the event's place to the text (a comment); triggered by single
// or makro events about places.
KR_IA_Command* MarkStates(const wxString& p_sName, const wxString& p_sText,
                          KR_IA_EVENT_T p_eType = KR_IA_EVENT_SINGLE) {
  auto* l_pcCommand = new KR_IA_Command_SetAttribute(
      p_sName, new KR_DS_TextAttribute(wxT("Comment"), p_sText), true, true);
  l_pcCommand->SetNetclassNames(wxT("Petri Net"), wxT("Reachability Graph"));
  auto* l_pcClass = new KR_DS_Nodeclass(nullptr, wxT("Place"));
  l_pcCommand->SetTriggerEvent(new KR_IA_Event(new KR_DS_Node(l_pcClass, 0), p_eType, true));
  l_pcCommand->AddDataProcessor(
      new KR_IA_DP_MapperByAttribute(new KR_DS_ListAttribute(wxT("Places"), wxEmptyString, false),
                                     KR_IA_CMP_CONTAINS,
                                     new KR_DS_TextAttribute(wxT("Name"), wxEmptyString), false),
      false);
  return l_pcCommand;
}

class IAManagerNets : public testing::Test {
 protected:
  void SetUp() override {
    m_cDocs.Open(kNet, m_cNets.Pn());
    m_cDocs.Open(kStates, m_cNets.Rg());
    m_cDocs.Open(kOtherStates, m_cOther.Rg());
    ASSERT_TRUE(m_cManager.RegisterCommand(MarkStates(wxT("mark"), wxT("seen"))));
    ASSERT_TRUE(m_cManager.RegisterCommand(MarkStates(wxT("twin"), wxT("again"))));
    ASSERT_TRUE(m_cManager.RegisterCommand(MarkStates(wxT("set"), wxT("set"), KR_IA_EVENT_MAKRO)));
    m_pcPrevious = wxLog::GetVerbose();
    wxLog::SetVerbose(true);
  }
  void TearDown() override { wxLog::SetVerbose(m_pcPrevious); }
  bool Submit(KR_IA_EVENT_T p_eType, std::list<KR_Data*> p_lElements) {
    return m_cManager.SubmitEvent(new KR_IA_Event(&p_lElements, p_eType));
  }
  std::list<KR_Data*> Places(std::initializer_list<const wxChar*> p_lNames) {
    std::list<KR_Data*> l_lPlaces;
    for (const wxChar* l_pchName : p_lNames) l_lPlaces.push_back(m_cNets.P(l_pchName));
    return l_lPlaces;
  }
  // The comments of s0, s1 and s2.
  std::string Comments(ia_test::Nets& p_rNets) {
    std::string l_sComments;
    for (const wxChar* l_pchState : {wxT("s0"), wxT("s1"), wxT("s2")}) {
      wxString l_sText = p_rNets.S(l_pchState)->GetAttribute(wxT("Comment"))->GetValueString();
      l_sComments += (l_sText.IsEmpty() ? wxString(wxT("-")) : l_sText).utf8_string() + " ";
    }
    return l_sComments;
  }

  ia_test::Nets m_cNets;
  ia_test::Nets m_cOther;
  ia_test::OpenDocs m_cDocs;
  KR_IA_Manager m_cManager;
  bool m_pcPrevious = false;
};

TEST_F(IAManagerNets, ActivationRefusesASecondCommandForTheSameTriggerAndTarget) {
  korvel_test::LogCapture l_cLog;
  EXPECT_TRUE(m_cManager.ActivateCommand(kNet, kStates, wxT("mark")));
  EXPECT_FALSE(m_cManager.ActivateCommand(kNet, kStates, wxT("mark")));
  EXPECT_TRUE(l_cLog.Contains("ERROR in ActivateCommand(...): There is already one command for "
                              "this target triggered by the same event."));
  // Another command with an equal trigger, for the same target: refused too.
  EXPECT_FALSE(m_cManager.ActivateCommand(kNet, kStates, wxT("twin")));
  // Another target, or another trigger, is fine.
  EXPECT_TRUE(m_cManager.ActivateCommand(kNet, kOtherStates, wxT("twin")));
  EXPECT_TRUE(m_cManager.ActivateCommand(kNet, kStates, wxT("set")));
  EXPECT_FALSE(m_cManager.ActivateCommand(kNet, kStates, wxT("unknown")));
  EXPECT_FALSE(m_cManager.ActivateCommand(kNet, wxT("/not/open.rg"), wxT("mark")));
  wxArrayString l_asActive = m_cManager.GetActiveCommandNames(kNet, kStates);
  ASSERT_EQ(l_asActive.size(), 2u);
  EXPECT_EQ(l_asActive[0], wxT("mark"));
  EXPECT_EQ(l_asActive[1], wxT("set"));
  // Beside the program's own commands (eleven of this pair, one from a net to a net, sixteen
  // in all).
  const wxArrayString l_asPair = m_cManager.GetRegisteredCommandNames(wxT("Petri Net"), wxT("Reachability Graph"));
  ASSERT_EQ(l_asPair.size(), 14u);
  EXPECT_EQ(l_asPair[11], wxT("mark"));
  EXPECT_EQ(m_cManager.GetRegisteredCommandNames(wxT("Petri Net"), wxT("Petri Net")).size(), 1u);
  EXPECT_TRUE(m_cManager.GetRegisteredCommandNames(wxT("Reachability Graph"), wxT("Reachability Graph")).empty());
  EXPECT_EQ(m_cManager.GetRegisteredCommandNames(wxEmptyString, wxEmptyString).size(), 19u);

  KR_IA_Command_SetAttribute l_cNoClasses;
  EXPECT_FALSE(m_cManager.RegisterCommand(&l_cNoClasses));
  EXPECT_TRUE(l_cLog.Contains("ERROR in RegisterCommand(...): couldn't register command, because "
                              "either source or target netclass were not specified."));
}

TEST_F(IAManagerNets, ASubmitFirstUndoesThePreviousEventsCommands) {
  ASSERT_TRUE(m_cManager.ActivateCommand(kNet, kStates, wxT("mark")));
  ASSERT_TRUE(m_cManager.AddConnection(kNet, kStates));
  korvel_test::LogCapture l_cLog;
  // A single event about two places runs once per place.
  EXPECT_TRUE(Submit(KR_IA_EVENT_SINGLE, Places({wxT("p1"), wxT("p3")})));
  EXPECT_EQ(Comments(m_cNets), "seen seen - ");
  EXPECT_TRUE(l_cLog.Contains("Successfully executed one or more command(s)."));
  EXPECT_TRUE(Submit(KR_IA_EVENT_SINGLE, Places({wxT("p2")})));
  EXPECT_EQ(Comments(m_cNets), "- seen seen ");
  EXPECT_FALSE(ia_test::AnyMark(m_cNets.Pn()));
  EXPECT_FALSE(ia_test::AnyMark(m_cNets.Rg()));
  // An event about nothing changes nothing; one that matches nothing still undoes.
  EXPECT_FALSE(Submit(KR_IA_EVENT_SINGLE, {}));
  EXPECT_EQ(Comments(m_cNets), "- seen seen ");
  l_cLog.Clear();
  EXPECT_FALSE(Submit(KR_IA_EVENT_MAKRO, Places({wxT("p2")})));
  EXPECT_EQ(Comments(m_cNets), "- - - ");
  EXPECT_TRUE(l_cLog.Contains("Executed no command."));

  // A command that cannot be undone is dropped at the next submit, its effect left in place.
  m_cManager.GetActiveCommand(kNet, kStates, wxT("mark"))->SetCanUndo(false);
  EXPECT_TRUE(Submit(KR_IA_EVENT_SINGLE, Places({wxT("p1")})));
  EXPECT_FALSE(Submit(KR_IA_EVENT_SINGLE, Places({wxT("p4")})));
  EXPECT_EQ(Comments(m_cNets), "seen - - ");
  // ... unless it is undone with force.
  EXPECT_TRUE(Submit(KR_IA_EVENT_SINGLE, Places({wxT("p3")})));
  EXPECT_EQ(Comments(m_cNets), "seen seen - ");
  m_cManager.UndoLastSubmit(m_cOther.Rg(), true);
  EXPECT_EQ(Comments(m_cNets), "seen seen - ");
  m_cManager.UndoLastSubmit(m_cNets.Rg(), true);
  EXPECT_EQ(Comments(m_cNets), "seen - - ");
}

TEST_F(IAManagerNets, ConnectionsAreSwitchedByExactNames) {
  const wxString l_sLonger = wxT("/x/a/n.pn");
  m_cDocs.Open(l_sLonger, m_cOther.Pn());
  ASSERT_TRUE(m_cManager.ConnectNet(kNet, kStates));
  ASSERT_TRUE(m_cManager.ConnectNet(l_sLonger, kStates));
  korvel_test::LogCapture l_cLog;
  EXPECT_FALSE(m_cManager.ConnectNet(kNet, kStates));
  EXPECT_TRUE(l_cLog.Contains("ERROR in ConnectNet(...): This net is already connected."));
  EXPECT_TRUE(m_cManager.IAModeEnabled(wxEmptyString, wxEmptyString));

  EXPECT_TRUE(m_cManager.EnableConnection(false, kNet, wxEmptyString));
  EXPECT_FALSE(m_cManager.IAModeEnabled(kNet, kStates));
  EXPECT_TRUE(m_cManager.IAModeEnabled(l_sLonger, kStates));
  EXPECT_TRUE(m_cManager.IAModeEnabled(l_sLonger, wxEmptyString));
  EXPECT_TRUE(m_cManager.IAModeEnabled(m_cOther.Pn(), nullptr));
  EXPECT_FALSE(m_cManager.IAModeEnabled(m_cNets.Pn(), m_cNets.Rg()));

  // A disabled connection keeps its commands but does not run them.
  ASSERT_TRUE(m_cManager.ActivateCommand(kNet, kStates, wxT("mark")));
  EXPECT_FALSE(Submit(KR_IA_EVENT_SINGLE, Places({wxT("p1")})));
  EXPECT_EQ(Comments(m_cNets), "- - - ");
  EXPECT_TRUE(m_cManager.EnableConnection(true, kNet, kStates));
  EXPECT_TRUE(Submit(KR_IA_EVENT_SINGLE, Places({wxT("p1")})));
  EXPECT_EQ(Comments(m_cNets), "seen - - ");

  // Switching off by target alone: every source of exactly that target.
  EXPECT_TRUE(m_cManager.EnableConnection(false, wxEmptyString, kStates));
  EXPECT_FALSE(m_cManager.IAModeEnabled(wxEmptyString, wxEmptyString));
  EXPECT_FALSE(m_cManager.EnableConnection(true, wxEmptyString, kStates));
  EXPECT_TRUE(m_cManager.EnableConnection(true, wxEmptyString, wxEmptyString));
  EXPECT_TRUE(m_cManager.IAModeEnabled(kNet, kStates));
}

TEST_F(IAManagerNets, DeactivatingAndDisconnecting) {
  ASSERT_TRUE(m_cManager.ConnectNet(kNet, kStates));
  ASSERT_TRUE(m_cManager.ConnectNet(kNet, kOtherStates));
  ASSERT_TRUE(m_cManager.ActivateCommand(kNet, kStates, wxT("mark")));
  ASSERT_TRUE(m_cManager.ActivateCommand(kNet, kStates, wxT("set")));
  ASSERT_TRUE(m_cManager.ActivateCommand(kNet, kOtherStates, wxT("mark")));

  // Deactivating a command whose copy still shows its effect takes the effect back first.
  EXPECT_TRUE(Submit(KR_IA_EVENT_SINGLE, Places({wxT("p2")})));
  EXPECT_EQ(Comments(m_cNets), "- seen seen ");
  EXPECT_TRUE(m_cManager.DeactivateCommand(kNet, kStates, wxT("mark")));
  EXPECT_EQ(Comments(m_cNets), "- - - ");
  EXPECT_EQ(Comments(m_cOther), "- seen seen ");
  EXPECT_FALSE(m_cManager.DeactivateCommand(kNet, kStates, wxT("mark")));
  EXPECT_FALSE(m_cManager.DeactivateCommand(kNet, wxT("/not/open.rg"), wxEmptyString));
  EXPECT_EQ(m_cManager.GetActiveCommandNames(kNet, kOtherStates).size(), 1u);

  // A file that is not among the targets: true, nothing changes; a source without any: false.
  EXPECT_TRUE(m_cManager.DisconnectNet(kNet, wxString(wxT("/elsewhere.rg"))));
  EXPECT_FALSE(m_cManager.DisconnectNet(kStates, kNet));
  EXPECT_EQ(m_cManager.GetConnectedNets(kNet).size(), 2u);

  EXPECT_TRUE(m_cManager.DisconnectNet(kNet, kOtherStates));
  EXPECT_EQ(Comments(m_cOther), "- - - ");
  EXPECT_TRUE(m_cManager.GetActiveCommandNames(kNet, kOtherStates).empty());
  EXPECT_EQ(m_cManager.GetActiveCommandNames(kNet, kStates).size(), 1u);

  // A net closing leaves every connection, as source and as target.
  ASSERT_TRUE(m_cManager.ConnectNet(kStates, kNet));
  EXPECT_TRUE(m_cManager.DisconnectNet(kNet, true));
  EXPECT_TRUE(m_cManager.GetConnectedNets(kNet).empty());
  EXPECT_TRUE(m_cManager.GetConnectedNets(kStates).empty());
  EXPECT_TRUE(m_cManager.GetActiveCommandNames(kNet, kStates).empty());
  EXPECT_FALSE(m_cManager.IAModeEnabled(wxEmptyString, wxEmptyString));
  EXPECT_FALSE(m_cManager.DisconnectNet(kNet, true));

  // A command active between nets that were never connected goes as well when its target
  // closes, with its effect.
  ASSERT_TRUE(m_cManager.ActivateCommand(kNet, kOtherStates, wxT("mark")));
  EXPECT_FALSE(m_cManager.DisconnectNet(kOtherStates, true));
  EXPECT_TRUE(m_cManager.GetActiveCommandNames(kNet, kOtherStates).empty());
}

}  // namespace
