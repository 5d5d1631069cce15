// The view's entry points of analyses and tools: which simulation dialog a net class opens,
// the token game of all open nets, the marking-dependent edges, the node-set browser and the
// commands whose dialogs this version does not have.
#include <gtest/gtest.h>
#include <wx/brush.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/pen.h>
#include <wx/statbox.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <functional>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "LogCapture.h"
#include "ViewFixture.h"
#include "kr_core/KR_Core.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreePedAnimation.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "ScreenGrab.h"
#include "kr_gui/dialogs/KR_DLG_ChooseInvariant.h"
#include "kr_gui/dialogs/simulation/KR_DLG_CPNSimulationResults.h"
#include "kr_gui/dialogs/simulation/KR_DLG_HybridSimulationResults.h"
#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"
#include "kr_gui/dialogs/simulation/KR_DLG_StSimulationResults.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_SimulationDialogs.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

using korvel_test::LogCapture;
using korvel_test::PushChoiceAnswer;
using korvel_test::PushDialogAnswer;
using korvel_test::TakeShownDialogs;
using Tables = KR_MDI_SimulationDialogs;

namespace {

// Gives classes stand-in dialogs for the length of a test and puts the real rows back after.
class MakerSwap {
 public:
  ~MakerSwap() {
    // Last saved first: a class swapped twice gets its real maker back, not the first stand-in.
    for (auto l_it = m_vSaved.rbegin(); l_it != m_vSaved.rend(); ++l_it)
      Tables::Get().SetMaker(l_it->kind, l_it->netclass, l_it->make);
  }
  void Set(Tables::Kind p_eKind, const wxString& p_sClass, Tables::Maker p_fMake) {
    const Tables::Row* l_pcRow = Tables::Get().Find(p_eKind, p_sClass);
    ASSERT_NE(l_pcRow, nullptr) << p_sClass;
    m_vSaved.push_back({p_eKind, p_sClass, l_pcRow->m_fMake});
    Tables::Get().SetMaker(p_eKind, p_sClass, std::move(p_fMake));
  }

 private:
  struct Saved {
    Tables::Kind kind;
    wxString netclass;
    Tables::Maker make;
  };
  std::vector<Saved> m_vSaved;
};

// A modeless stand-in that records the title it was made with.
Tables::Maker Recorder(std::vector<std::string>* p_pvTitles) {
  return [p_pvTitles](KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent, const wxString& p_sTitle) -> wxWindow* {
    p_pvTitles->push_back(p_sTitle.utf8_string());
    EXPECT_NE(p_pcGraph, nullptr);
    EXPECT_NE(p_pcParent, nullptr);
    return new wxDialog(p_pcParent, wxID_ANY, p_sTitle);
  };
}

class ViewAnalysisTest : public ViewTest {
 protected:
  void TearDown() override {
    // A simulation dialog left open by a failed check would keep the nets from closing.
    for (wxWindow* l_pcWindow : wxTopLevelWindows)
      if (dynamic_cast<KR_DLG_Simulation*>(l_pcWindow) && !l_pcWindow->IsBeingDeleted()) l_pcWindow->Destroy();
    Settle();
    KR_Core* l_pcCore = KR_Core::Instance();
    if (l_pcCore->GetAnimMode() && m_pcView) m_pcView->DoToggleAnim(false);
    l_pcCore->ManageDocChange(nullptr);
    ViewTest::TearDown();
  }
  // A new empty net of the class, through File/New's chooser.
  KR_MDI_View* NewNet(const std::string& p_sClass) {
    PushChoiceAnswer(p_sClass);
    PushDialogAnswer(wxID_OK);
    auto* l_pcDoc = dynamic_cast<KR_MDI_Doc*>(
        m_pcApp->GetDocmanager()->CreateDocument(wxEmptyString, wxDOC_NEW));
    return l_pcDoc ? ViewOf(l_pcDoc) : nullptr;
  }
  // Whether the child frame enables the command, as its menu would show it.
  bool FrameEnables(KR_MDI_View* p_pcView, int p_nId) {
    wxUpdateUIEvent l_cEvent(p_nId);
    l_cEvent.SetEventObject(p_pcView->GetChildframe());
    p_pcView->GetChildframe()->ProcessWindowEvent(l_cEvent);
    return !l_cEvent.GetSetEnabled() || l_cEvent.GetEnabled();
  }
};

TEST(SimulationDialogTables, ListTheSimulatingClassesWithTheirTitles) {
  struct Case {
    Tables::Kind kind;
    const char* netclass;
    const char* title;  // nullptr: the class has no row
  };
  const Case l_aCases[] = {
      {Tables::SIMULATION, "Stochastic Petri Net", "Simulation results"},
      {Tables::SIMULATION, "Continuous Petri Net", "Continuous Simulation results"},
      {Tables::SIMULATION, "Hybrid Petri Net", "Hybrid Simulation Results"},
      {Tables::SIMULATION, "Colored Stochastic Petri Net", "Simulation results"},
      {Tables::SIMULATION, "Colored Continuous Petri Net", "Colored continuous simulation results"},
      {Tables::SIMULATION, "Colored Hybrid Petri Net", "Colored Hybrid Simulation results"},
      {Tables::SIMULATION, "Petri Net", nullptr},
      {Tables::SIMULATION, "Extended Petri Net", nullptr},
      {Tables::SIMULATION, "Fault Tree", nullptr},
      {Tables::DIRECT_SIMULATION, "Colored Continuous Petri Net", "Direct colored continuous  simulation results"},
      {Tables::DIRECT_SIMULATION, "Stochastic Petri Net", nullptr},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.netclass);
    const Tables::Row* l_pcRow = Tables::Get().Find(l_rCase.kind, wxString::FromUTF8(l_rCase.netclass));
    if (!l_rCase.title) {
      EXPECT_EQ(l_pcRow, nullptr);
      continue;
    }
    ASSERT_NE(l_pcRow, nullptr);
    EXPECT_EQ(l_pcRow->m_sTitle.utf8_string(), l_rCase.title);
  }
  for (const char* l_pchClass : {"Colored Hybrid Petri Net", "Colored Stochastic Petri Net"}) {
    const Tables::Row* l_pcRow = Tables::Get().Find(Tables::DIRECT_SIMULATION, l_pchClass);
    ASSERT_NE(l_pcRow, nullptr);
    EXPECT_EQ(l_pcRow->m_sRefusal, wxT("Sorry, The Method for this class  under preparing"));
    EXPECT_TRUE(l_pcRow->Available());
  }
  EXPECT_FALSE(Tables::Get().SetMaker(Tables::SIMULATION, wxT("Petri Net"), nullptr));
}

TEST_F(ViewAnalysisTest, StartSimulationOpensTheDialogOfTheNetClassAndNothingForOthers) {
  std::vector<std::string> l_vTitles;
  MakerSwap l_cSwap;
  for (const char* l_pchClass : {"Stochastic Petri Net", "Continuous Petri Net", "Hybrid Petri Net"})
    l_cSwap.Set(Tables::SIMULATION, l_pchClass, Recorder(&l_vTitles));
  struct Case {
    const char* example;
    const char* title;  // nullptr: no dialog
  };
  const Case l_aCases[] = {{"producer_consumer.pn", nullptr},
                           {"counter_modulo_three.mpn", nullptr},
                           {"epidemic_vaccination.spn", "Simulation results"},
                           {"enzyme_reaction.cpn", "Continuous Simulation results"},
                           {"tank_with_valve.hpn", "Hybrid Simulation Results"}};
  std::vector<std::string> l_vFiles;
  for (const Case& l_rCase : l_aCases) l_vFiles.push_back(CopyExample(l_rCase.example));
  ASSERT_TRUE(Start(l_vFiles));
  Settle();
  ASSERT_EQ(Docs().size(), std::size(l_aCases));
  for (size_t l_n = 0; l_n < std::size(l_aCases); ++l_n) {
    SCOPED_TRACE(l_aCases[l_n].example);
    KR_MDI_View* l_pcView = ViewOf(Docs()[l_n]);
    l_vTitles.clear();
    EXPECT_EQ(l_pcView->HasSimulationDialog(Tables::SIMULATION), l_aCases[l_n].title != nullptr);
    wxCommandEvent l_cEvent(wxEVT_MENU, KR_ID_SIMULATION);
    l_pcView->ProcessEvent(l_cEvent);
    if (l_aCases[l_n].title) {
      EXPECT_EQ(l_vTitles, std::vector<std::string>{l_aCases[l_n].title});
    } else {
      EXPECT_TRUE(l_vTitles.empty());
    }
  }
}

// The shown top-level windows that are not in the list.
std::vector<wxWindow*> NewWindows(const std::set<wxWindow*>& p_sBefore) {
  std::vector<wxWindow*> l_vNew;
  for (wxWindow* l_pcWindow : wxTopLevelWindows)
    if (!p_sBefore.count(l_pcWindow) && !l_pcWindow->IsBeingDeleted() && l_pcWindow->IsShown())
      l_vNew.push_back(l_pcWindow);
  return l_vNew;
}
std::set<wxWindow*> Windows() { return std::set<wxWindow*>(wxTopLevelWindows.begin(), wxTopLevelWindows.end()); }

TEST_F(ViewAnalysisTest, EachSimulatingClassOpensItsOwnDialogModeless) {
  struct Case {
    const char* example;
    std::function<bool(wxWindow*)> is;
    const char* title;
  };
  const Case l_aCases[] = {
      {"epidemic_vaccination.spn", [](wxWindow* p) { return dynamic_cast<KR_DLG_StSimulationResults*>(p) != nullptr; },
       "Simulation results"},
      {"enzyme_reaction.cpn", [](wxWindow* p) { return dynamic_cast<KR_DLG_CPNSimulationResults*>(p) != nullptr; },
       "Continuous Simulation results"},
      {"tank_with_valve.hpn", [](wxWindow* p) { return dynamic_cast<KR_DLG_HybridSimulationResults*>(p) != nullptr; },
       "Hybrid Simulation Results"},
  };
  std::vector<std::string> l_vFiles;
  for (const Case& l_rCase : l_aCases) l_vFiles.push_back(CopyExample(l_rCase.example));
  ASSERT_TRUE(Start(l_vFiles));
  Settle();
  for (size_t l_n = 0; l_n < std::size(l_aCases); ++l_n) {
    SCOPED_TRACE(l_aCases[l_n].example);
    KR_MDI_View* l_pcView = ViewOf(Docs().at(l_n));
    // The net's window in front, whose menus the user opens.
    l_pcView->GetChildframe()->Activate();
    Settle();
    const std::set<wxWindow*> l_sBefore = Windows();
    EXPECT_TRUE(FrameEnables(l_pcView, KR_ID_SIMULATION));
    ASSERT_TRUE(l_pcView->OpenSimulationDialog(Tables::SIMULATION));
    std::vector<wxWindow*> l_vNew = NewWindows(l_sBefore);
    ASSERT_EQ(l_vNew.size(), 1u);
    auto* l_pcDialog = dynamic_cast<wxDialog*>(l_vNew[0]);
    ASSERT_NE(l_pcDialog, nullptr);
    EXPECT_TRUE(l_aCases[l_n].is(l_pcDialog));
    EXPECT_EQ(l_pcDialog->GetTitle().utf8_string(), l_aCases[l_n].title);
    EXPECT_TRUE(l_pcDialog->IsShown());
    EXPECT_FALSE(l_pcDialog->IsModal());
    // One simulation of a net at a time: while its dialog is open the net's command is off.
    EXPECT_FALSE(FrameEnables(l_pcView, KR_ID_SIMULATION));
    l_pcDialog->Close(true);
    Settle();
    EXPECT_TRUE(NewWindows(l_sBefore).empty());
  }
}

// The status bar tells why Start Anim-Mode waits as long as a simulation window is open, and
// no longer: when the last one closes, the reason goes at once, before any menu is opened again
// (the menus are brought up to date only as they open).
TEST_F(ViewAnalysisTest, TheReasonWhyTheGameWaitsGoesWithTheLastSimulationWindow) {
  Open("epidemic_vaccination.spn");
  wxStatusBar* l_pcBar = KR_GUI_Mainframe::GetMainframe()->GetStatusBar();
  ASSERT_NE(nullptr, l_pcBar);
  const wxString l_sWhy =
      wxT("Start Anim-Mode waits until every simulation window is closed: clicks on the nets are off meanwhile.");
  for (int l_nRound = 0; l_nRound < 2; ++l_nRound) {
    SCOPED_TRACE(l_nRound);
    const std::set<wxWindow*> l_sBefore = Windows();
    Command(KR_ID_SIMULATION);
    std::vector<wxWindow*> l_vNew = NewWindows(l_sBefore);
    ASSERT_EQ(l_vNew.size(), 1u);
    // The user opens the menu: the game's entry is off, and the status bar says why.
    EXPECT_FALSE(FrameEnables(m_pcView, KR_ID_ANIM_MODE));
    EXPECT_EQ(l_sWhy, l_pcBar->GetStatusText());
    l_vNew[0]->Close(true);
    Settle();
    EXPECT_EQ(wxString(), l_pcBar->GetStatusText());
    EXPECT_TRUE(FrameEnables(m_pcView, KR_ID_ANIM_MODE));
  }
}

TEST_F(ViewAnalysisTest, ScreenshotOfTheContinuousDialogOpenedFromTheView) {
  Open("enzyme_reaction.cpn");
  const std::set<wxWindow*> l_sBefore = Windows();
  Command(KR_ID_SIMULATION);
  std::vector<wxWindow*> l_vNew = NewWindows(l_sBefore);
  ASSERT_EQ(l_vNew.size(), 1u);
  auto* l_pcDialog = dynamic_cast<KR_DLG_CPNSimulationResults*>(l_vNew[0]);
  ASSERT_NE(l_pcDialog, nullptr);
  l_pcDialog->Raise();
  Settle();
  const wxImage l_cImage = korvel_test::GrabClient(l_pcDialog);
  ASSERT_TRUE(l_cImage.IsOk());
  l_cImage.SaveFile(wxString::FromUTF8(m_cDir.file("view_continuous_dialog.png")), wxBITMAP_TYPE_PNG);
  // Controls were drawn: the client area is not one flat colour.
  std::set<unsigned long> l_sColours;
  for (int l_nY = 0; l_nY < l_cImage.GetHeight(); l_nY += 3)
    for (int l_nX = 0; l_nX < l_cImage.GetWidth(); l_nX += 3)
      l_sColours.insert((unsigned long)l_cImage.GetRed(l_nX, l_nY) << 16 |
                        (unsigned long)l_cImage.GetGreen(l_nX, l_nY) << 8 | l_cImage.GetBlue(l_nX, l_nY));
  EXPECT_GT(l_sColours.size(), 8u);
  l_pcDialog->Close(true);
  Settle();
}

TEST_F(ViewAnalysisTest, AClassWithoutItsDialogYetShowsOneLineAndOpensNothing) {
  Open("epidemic_vaccination.spn");
  MakerSwap l_cSwap;
  l_cSwap.Set(Tables::SIMULATION, wxT("Stochastic Petri Net"), nullptr);
  size_t l_nWindows = wxTopLevelWindows.GetCount();
  EXPECT_FALSE(FrameEnables(m_pcView, KR_ID_SIMULATION));
  LogCapture l_cLog;
  // The accelerator may still reach the handler.
  Command(KR_ID_SIMULATION);
  EXPECT_TRUE(l_cLog.Contains("This version of Korvel cannot simulate a \"Stochastic Petri Net\" yet."));
  EXPECT_EQ(l_cLog.Lines().size(), 1u);
  EXPECT_EQ(wxTopLevelWindows.GetCount(), l_nWindows);
  // A stochastic net has no direct simulation at all: nothing happens.
  l_cLog.Clear();
  EXPECT_FALSE(m_pcView->OpenSimulationDialog(Tables::DIRECT_SIMULATION));
  EXPECT_TRUE(l_cLog.Lines().empty());
}

TEST_F(ViewAnalysisTest, AnExceptionWhileMakingTheDialogIsLoggedAndTheViewStaysUsable) {
  Open("epidemic_vaccination.spn");
  MakerSwap l_cSwap;
  struct Case {
    std::function<void()> raise;
    const char* text;
  };
  const Case l_aCases[] = {
      {[] { throw std::runtime_error("no solver"); }, "):  no solver"},
      {[] { throw 42; }, "):  unknown exception of type int"},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.text);
    l_cSwap.Set(Tables::SIMULATION, wxT("Stochastic Petri Net"),
                [&l_rCase](KR_DS_Graph*, wxWindow*, const wxString&) -> wxWindow* {
                  l_rCase.raise();
                  return nullptr;
                });
    LogCapture l_cLog;
    Command(KR_ID_SIMULATION);
    bool l_bFound = false;
    for (const auto& l_rLine : l_cLog.Lines()) {
      if (l_rLine.text.find(l_rCase.text) == std::string::npos) continue;
      l_bFound = true;
      EXPECT_EQ(l_rLine.level, wxLOG_Error);
      EXPECT_EQ(l_rLine.text.rfind("KR_MDI_ViewAnalysis.cpp(", 0), 0u) << l_rLine.text;
    }
    EXPECT_TRUE(l_bFound);
  }
  // Still usable: another command runs.
  EXPECT_TRUE(Enabled(KR_ID_SELECT_ALL));
  Command(KR_ID_SELECT_ALL);
}

TEST_F(ViewAnalysisTest, AnimModeSwitchesTheGameOfTheWindowsNetOnly) {
  ASSERT_TRUE(Start({CopyExample("producer_consumer.pn"), CopyExample("mutual_exclusion.pn"),
                     CopyExample("dining_philosophers.pn")}));
  Settle();
  std::vector<KR_MDI_Doc*> l_vDocs = Docs();
  ASSERT_EQ(l_vDocs.size(), 3u);
  KR_Core* l_pcCore = KR_Core::Instance();
  // Another net is current: the command is the window's, and its net becomes current.
  ASSERT_TRUE(l_pcCore->ManageDocChange(l_vDocs[0]));
  m_pcView = ViewOf(l_vDocs[1]);

  wxCommandEvent l_cOn(wxEVT_MENU, KR_ID_ANIM_MODE);
  l_cOn.SetInt(1);
  m_pcView->ProcessEvent(l_cOn);
  EXPECT_EQ(l_pcCore->GetCurrentDoc(), l_vDocs[1]);
  ASSERT_TRUE(l_pcCore->GetAnimMode() && l_pcCore->GetCurrentAnimation());
  EXPECT_EQ(l_pcCore->GetCurrentAnimation()->GetGraph(), l_vDocs[1]->GetGraph());
  // The other nets have no game of their own; coming back takes this one's up again.
  for (KR_MDI_Doc* l_pcDoc : {l_vDocs[0], l_vDocs[2]}) {
    ASSERT_TRUE(l_pcCore->ManageDocChange(l_pcDoc));
    EXPECT_FALSE(l_pcCore->GetAnimMode() && l_pcCore->GetCurrentAnimation());
  }
  ASSERT_TRUE(l_pcCore->ManageDocChange(l_vDocs[1]));
  EXPECT_TRUE(l_pcCore->GetAnimMode() && l_pcCore->GetCurrentAnimation());
  EXPECT_TRUE(Enabled(KR_ID_ANIM_MODE)) << "the game can be switched off while it runs";

  wxCommandEvent l_cOff(wxEVT_MENU, KR_ID_ANIM_MODE);
  l_cOff.SetInt(0);
  m_pcView->ProcessEvent(l_cOff);
  EXPECT_EQ(l_pcCore->GetCurrentDoc(), l_vDocs[1]);
  for (KR_MDI_Doc* l_pcDoc : l_vDocs) {
    ASSERT_TRUE(l_pcCore->ManageDocChange(l_pcDoc));
    EXPECT_FALSE(l_pcCore->GetAnimMode());
  }
}

TEST_F(ViewAnalysisTest, AnimModeOnContinuousAndHybridNetsGivesTheirNoticesAndStaysOff) {
  ASSERT_TRUE(Start({CopyExample("enzyme_reaction.cpn"), CopyExample("tank_with_valve.hpn")}));
  Settle();
  // Each net's own notice, from its own window only.
  const char* const l_apchNotices[] = {"No animation for Continuous Petri Nets!",
                                       "No animation for Hybrid Petri Nets!"};
  for (size_t l_n = 0; l_n < 2; ++l_n) {
    m_pcView = ViewOf(Docs().at(l_n));
    korvel_test::TakeShownDialogs();
    EXPECT_TRUE(m_pcView->DoToggleAnim(true));
    std::vector<std::string> l_vNotices;
    for (const auto& l_rShown : korvel_test::TakeShownDialogs()) l_vNotices.push_back(l_rShown.message);
    EXPECT_EQ(l_vNotices, std::vector<std::string>{l_apchNotices[l_n]});
    EXPECT_FALSE(KR_Core::Instance()->GetAnimMode());
  }
}

// "Start Anim-Mode" on fault trees reaches their own animation, without a notice; their
// reduction and de Morgan entries stand in the Extras menu, disabled.
TEST_F(ViewAnalysisTest, FaultTreesStartTheirAnimationAndOfferNoReductionYet) {
  ASSERT_TRUE(Start({CopyExample("pump_station.krft"), CopyExample("cooling_plant.kreft")}));
  Settle();
  KR_Core* l_pcCore = KR_Core::Instance();
  for (KR_MDI_Doc* l_pcDoc : Docs()) {
    m_pcView = ViewOf(l_pcDoc);
    m_pcView->GetChildframe()->Activate();
    Settle();
    korvel_test::TakeShownDialogs();
    EXPECT_TRUE(FrameEnables(m_pcView, KR_ID_ANIM_MODE));
    wxCommandEvent l_cOn(wxEVT_MENU, KR_ID_ANIM_MODE);
    l_cOn.SetInt(1);
    m_pcView->ProcessEvent(l_cOn);
    EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
    EXPECT_EQ(l_pcCore->GetCurrentDoc(), l_pcDoc);
    EXPECT_TRUE(l_pcCore->GetAnimMode());
    auto* l_pcGame = dynamic_cast<KR_DS_FTreePedAnimation*>(l_pcCore->GetCurrentAnimation());
    ASSERT_NE(nullptr, l_pcGame);
    EXPECT_EQ(l_pcGame->GetGraph(), l_pcDoc->GetGraph());
    for (int l_nId : {KR_ID_REDUCTION, KR_ID_DE_MORGAN})
      EXPECT_FALSE(FrameEnables(m_pcView, l_nId)) << l_nId;
    wxCommandEvent l_cOff(wxEVT_MENU, KR_ID_ANIM_MODE);
    l_cOff.SetInt(0);
    m_pcView->ProcessEvent(l_cOff);
    EXPECT_FALSE(l_pcCore->GetAnimMode());
  }
}

// A place's name and an edge's multiplicity, set through their attributes.
void Name(KR_Graphic* p_pcNode, const wxString& p_sName) {
  auto* l_pcNode = dynamic_cast<KR_DS_Node*>(p_pcNode->GetParent());
  ASSERT_NE(l_pcNode, nullptr);
  l_pcNode->GetFirstAttributeByType(KR_ATTRIBUTE_NAME)->SetValueString(p_sName, false);
}
void Weight(KR_Graphic* p_pcEdge, const wxString& p_sWeight) {
  KR_DS_Attribute* l_pcWeight = p_pcEdge->GetParent()->GetAttribute(wxT("Multiplicity"));
  ASSERT_NE(l_pcWeight, nullptr);
  l_pcWeight->SetValueString(p_sWeight, false);
}

TEST(MentionsName, MatchesWholeIdentifiersOnly) {
  struct Case {
    const char* text;
    const char* name;
    bool mentioned;
  };
  const Case l_aCases[] = {{"P10*2", "P10", true}, {"P10*2", "P1", false}, {"k1*2", "k", false},
                           {"2*k", "k", true},     {"k_2+1", "k", false},  {"(P1)", "P1", true},
                           {"P1+P10", "P10", true}, {"3", "P1", false},    {"P1", "", false}};
  for (const Case& l_rCase : l_aCases)
    EXPECT_EQ(KR_MDI_View::MentionsName(l_rCase.text, l_rCase.name), l_rCase.mentioned)
        << l_rCase.text << " / " << l_rCase.name;
}

TEST_F(ViewAnalysisTest, MarkingDependentEdgesAreRedAndGetTheirOwnColoursBack) {
  Open("producer_consumer.pn");
  KR_Graphic *l_pcP1, *l_pcT;
  KR_Graphic* l_pcPlain = PlaceArcTransition(&l_pcP1, &l_pcT);
  ASSERT_NE(l_pcPlain, nullptr);
  KR_Graphic* l_pcP10 = ClickNode(wxT("Place"), 1000, 1200);
  KR_Graphic* l_pcK = ClickNode(wxT("Place"), 1000, 1400);
  ASSERT_TRUE(l_pcP10 && l_pcK);
  KR_Graphic* l_pcNamed = DragEdge(l_pcP10, l_pcT);
  KR_Graphic* l_pcLookalike = DragEdge(l_pcK, l_pcT);
  ASSERT_TRUE(l_pcNamed && l_pcLookalike);
  Name(l_pcP1, wxT("P1"));
  Name(l_pcP10, wxT("P10"));
  Name(l_pcK, wxT("k"));
  Weight(l_pcPlain, wxT("3"));
  Weight(l_pcNamed, wxT("P10*2"));
  Weight(l_pcLookalike, wxT("k1*2"));
  // The marked edge has a colour of its own; the others use their class's.
  const wxPen* l_pcBlue = wxThePenList->FindOrCreatePen(*wxBLUE, 2, wxPENSTYLE_SOLID);
  l_pcNamed->SetPen(l_pcBlue);
  const bool l_bNamedBrushSet = l_pcNamed->GetBrushSet();
  const wxBrush* l_pcNamedBrush = l_pcNamed->GetOwnBrush();
  const wxPen* l_pcPlainPen = l_pcPlain->GetOwnPen();
  const wxPen* l_pcLookalikePen = l_pcLookalike->GetOwnPen();

  wxCommandEvent l_cOn(wxEVT_MENU, KR_ID_MARKING_EDGES);
  l_cOn.SetInt(1);
  m_pcView->ProcessEvent(l_cOn);
  EXPECT_EQ(l_pcNamed->GetPen()->GetColour(), *wxRED);
  EXPECT_EQ(l_pcNamed->GetPen()->GetWidth(), 2);
  EXPECT_EQ(l_pcNamed->GetBrush()->GetColour(), *wxRED);
  EXPECT_EQ(l_pcPlain->GetOwnPen(), l_pcPlainPen);
  EXPECT_EQ(l_pcLookalike->GetOwnPen(), l_pcLookalikePen);
  for (KR_Graphic* l_pcUntouched : {l_pcPlain, l_pcLookalike})
    EXPECT_NE(l_pcUntouched->GetPen()->GetColour(), *wxRED);

  wxCommandEvent l_cOff(wxEVT_MENU, KR_ID_MARKING_EDGES);
  l_cOff.SetInt(0);
  m_pcView->ProcessEvent(l_cOff);
  EXPECT_EQ(l_pcNamed->GetOwnPen(), l_pcBlue);
  EXPECT_TRUE(l_pcNamed->GetPenSet());
  EXPECT_EQ(l_pcNamed->GetOwnBrush(), l_pcNamedBrush);
  EXPECT_EQ(l_pcNamed->GetBrushSet(), l_bNamedBrushSet);
}

TEST_F(ViewAnalysisTest, LoadNodeSetFileAsksForTheFileAndShowsTheBrowserOnlyWhenItWasRead) {
  Open("producer_consumer.pn");
  KR_GUI_Childframe* l_pcFrame = m_pcView->GetChildframe();
  const std::string l_sSets = m_cDir.file("producer.inv");
  korvel_test::WriteFile(l_sSets, "place invariants =\n\n\t1 |\t0.ready\t:\t1,\n\t  |\t1.made\t:\t1\n"
                                  "\n\n@\n\n\t1 |producer|the cycle|\n");
  const std::string l_sBroken = m_cDir.file("broken.inv");
  korvel_test::WriteFile(l_sBroken, "no node sets here");

  // Cancelled, or a file that is no node-set file: no browser shows.
  TakeShownDialogs();
  EXPECT_TRUE(gui_test::ChooseMenuEntry(l_pcFrame, KR_ID_NODESET));
  korvel_test::PushFileAnswer(l_sBroken);
  EXPECT_TRUE(gui_test::ChooseMenuEntry(l_pcFrame, KR_ID_NODESET));
  Settle();
  auto l_vShown = TakeShownDialogs();
  ASSERT_EQ(l_vShown.size(), 3u);
  EXPECT_EQ(l_vShown[0].title, "Choose a file with node sets");
  EXPECT_EQ(l_vShown[2].title, "Error parsing invariant file!");
  KR_DLG_ChooseInvariant* l_pcBrowser = m_pcDoc->GetChooseInvariantDialog();
  ASSERT_NE(l_pcBrowser, nullptr);
  EXPECT_FALSE(l_pcBrowser->IsShown());

  // The chosen file's sets are listed; a second load raises the same browser.
  for (int l_nTime = 0; l_nTime < 2; ++l_nTime) {
    SCOPED_TRACE(l_nTime);
    size_t l_nWindows = wxTopLevelWindows.GetCount();
    korvel_test::PushFileAnswer(l_sSets);
    EXPECT_TRUE(gui_test::ChooseMenuEntry(l_pcFrame, KR_ID_NODESET));
    Settle();
    EXPECT_EQ(m_pcDoc->GetChooseInvariantDialog(), l_pcBrowser);
    EXPECT_TRUE(l_pcBrowser->IsShown());
    EXPECT_EQ(l_pcBrowser->GetFilename(), wxString::FromUTF8(l_sSets));
    ASSERT_EQ(l_pcBrowser->GetListBox()->GetCount(), 1u);
    EXPECT_EQ(l_pcBrowser->GetListBox()->GetString(0), wxT("1: producer"));
    EXPECT_EQ(wxTopLevelWindows.GetCount(), l_nWindows);
  }
}

// General Informations and Show attributes mark the net only when their OK changed something:
// an OK on the dialogs as they came leaves the net unmarked.
// Show Attributes... names each class whole in the title of its section, however short the
// names of the section's boxes are ("Deterministic Transition" above "Name" and "ID"): the
// toolkit sizes a section by its boxes and cuts a longer title at both ends.
TEST_F(ViewAnalysisTest, ShowAttributesShowsTheTitleOfEverySectionWhole) {
  Open("epidemic_vaccination.spn");
  std::vector<std::string> l_vCut;
  size_t l_nSections = 0;
  korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
    for (wxWindow* l_pcChild : p_pcDialog->GetChildren())
      if (auto* l_pcBox = dynamic_cast<wxStaticBox*>(l_pcChild)) {
        ++l_nSections;
        // The title, and the frame's line beside it at either end.
        const int l_nNeeds = l_pcBox->GetTextExtent(l_pcBox->GetLabel()).x + 8;
        if (l_pcBox->GetSize().x < l_nNeeds)
          l_vCut.push_back(l_pcBox->GetLabel().utf8_string() + ": " + std::to_string(l_pcBox->GetSize().x) +
                           " wide, needs " + std::to_string(l_nNeeds));
      }
    if (p_pcDialog->IsModal()) p_pcDialog->EndModal(wxID_CANCEL);
  });
  Command(KR_ID_SHOW_ATTRIBUTES);
  EXPECT_GE(l_nSections, 10u);
  EXPECT_EQ(l_vCut, std::vector<std::string>());
}

TEST_F(ViewAnalysisTest, GeneralInformationsAndShowAttributesMarkTheNetModifiedOnOkOnly) {
  Open("producer_consumer.pn");
  for (int l_nId : {KR_ID_GENERAL_INFO, KR_ID_SHOW_ATTRIBUTES}) {
    SCOPED_TRACE(l_nId);
    m_pcDoc->Modify(false);
    EXPECT_TRUE(FrameEnables(m_pcView, l_nId));
    PushDialogAnswer(wxID_CANCEL);
    Command(l_nId);
    EXPECT_FALSE(m_pcDoc->IsModified());
    PushDialogAnswer(wxID_OK);
    Command(l_nId);
    EXPECT_FALSE(m_pcDoc->IsModified());
  }
  // A text of the general informations changed, then OK.
  m_pcDoc->Modify(false);
  korvel_test::PushDialogAction([](wxDialog* p_pcDialog) {
    wxTextCtrl* l_pcText = nullptr;
    std::function<void(wxWindow*)> l_fFind = [&](wxWindow* p_pcWindow) {
      for (wxWindow* l_pcChild : p_pcWindow->GetChildren()) {
        auto* l_pcBox = dynamic_cast<wxTextCtrl*>(l_pcChild);
        if (!l_pcText && l_pcBox && l_pcBox->IsEditable()) l_pcText = l_pcBox;
        l_fFind(l_pcChild);
      }
    };
    l_fFind(p_pcDialog);
    ASSERT_NE(nullptr, l_pcText);
    l_pcText->SetValue(l_pcText->GetValue() + wxT("x"));
    gui_test::PressButton(p_pcDialog->FindWindow(wxID_OK));
    if (p_pcDialog->IsModal()) p_pcDialog->EndModal(wxID_CANCEL);
  });
  Command(KR_ID_GENERAL_INFO);
  EXPECT_TRUE(m_pcDoc->IsModified());
  auto l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(l_vShown.size(), 5u);
  EXPECT_EQ(l_vShown[0].title, "Edit Properties");
  EXPECT_EQ(l_vShown[2].title, "Show attributes");
}

TEST_F(ViewAnalysisTest, CommandsOfLaterVersionsAreDisabled) {
  Open("producer_consumer.pn");
  // The interaction triggers wait for a connection of the net.
  for (int l_nId : {KR_ID_TRIGGER_GENERAL, KR_ID_TRIGGER_SINGLE, KR_ID_TRIGGER_MAKRO,
                    KR_ID_MASTER_NETS, KR_ID_TWIN_NETS, KR_ID_COLORIZE, KR_ID_REDUCTION,
                    KR_ID_DE_MORGAN})
    EXPECT_FALSE(FrameEnables(m_pcView, l_nId)) << l_nId;
  for (int l_nId : {KR_ID_ANIM_MODE, KR_ID_MARKING_EDGES, KR_ID_NODESET, KR_ID_GENERAL_INFO,
                    KR_ID_SHOW_ATTRIBUTES, KR_ID_LAYOUT, KR_ID_UNDO_ACTION, KR_ID_IA_CONFIGURE,
                    KR_ID_IA_COMMANDS})
    EXPECT_TRUE(FrameEnables(m_pcView, l_nId)) << l_nId;
  EXPECT_FALSE(FrameEnables(m_pcView, KR_ID_SIMULATION)) << "a place/transition net has no dialog";
}

}  // namespace
