// Coloured nets in the running program: the dot-expression option of the show-attributes
// dialog, opening a file that lacks a declaration element, and the coloured token game started
// from the net's menu, also on a colour set of a million members.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/gbsizer.h>
#include <wx/listctrl.h>

#include <filesystem>
#include <regex>

#include "../../../export/ColExportFixture.h"
#include "../../../export/ConversionNets.h"
#include "DeclarationNets.h"
#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "KeyPress.h"
#include "LogCapture.h"
#include "ScreenGrab.h"
#include "TimerTick.h"
#include "TestPaths.h"
#include "ViewFixture.h"
#include "WaitUntil.h"
#include "test_widgets_table_support.h"
#include "kr_core/KR_Core.h"
#include "kr_core/KR_GPR_Animation.h"
#include "kr_core/MTRand.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/animators/KR_DS_CPN_Animation.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_Binding.h"
#include "kr_gui/KR_GUI_UserServices.h"
#include "kr_gui/dialogs/animation/KR_DLG_Animation.h"
#include "kr_gui/dialogs/coloured/KR_DLG_BindingSelection.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_MarkingAttribute.h"
#include "kr_ds/netclasses/KR_DS_NetclassFlags.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/dialogs/KR_DLG_CheckNet.h"
#include "kr_gui/dialogs/KR_DLG_GraphProperties.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"

namespace {

std::string ShownTexts() {
  std::string l_s;
  for (const auto& l_shown : korvel_test::TakeShownDialogs())
    l_s += l_shown.title + ": " + l_shown.message + "\n";
  return l_s;
}

class ColouredNetTest : public ViewTest {
 protected:
  // The coloured game the net's menu started, with its control window in p_rpcWindow; null when
  // none started.
  KR_DS_CPN_Animation* StartGameFromMenu(KR_DLG_Animation*& p_rpcWindow) {
    p_rpcWindow = nullptr;
    if (!gui_test::ChooseMenuEntry(m_pcView->GetChildframe(), KR_ID_ANIM_MODE)) return nullptr;
    auto* l_pcGame = dynamic_cast<KR_DS_CPN_Animation*>(KR_Core::Instance()->GetCurrentAnimation());
    auto* l_pcServices = dynamic_cast<KR_GUI_UserServices*>(KR_UserServices::Get());
    if (l_pcGame && l_pcServices) p_rpcWindow = l_pcServices->GetAnimationWindow(l_pcGame);
    return p_rpcWindow ? l_pcGame : nullptr;
  }
  // Whether every inscription of the arc class is shown (false for a class without arcs).
  bool InscriptionsShown(const wxString& p_sClass, bool p_bShown) {
    KR_DS_Edgeclass* l_pcClass = m_pcGraph->GetEdgeclass(p_sClass);
    if (!l_pcClass || l_pcClass->GetElements()->empty()) return false;
    for (KR_DS_Edge* l_pcEdge : *l_pcClass->GetElements())
      for (KR_Graphic* l_pcGraphic : *l_pcEdge->GetAttribute(wxT("ExpressionList"))->GetGraphics())
        if (l_pcGraphic->GetShow() != p_bShown) return false;
    return true;
  }
};

}  // namespace

// The arc classes that the box switches, decided by the class's flags: all six of a coloured
// net, the four of a coloured continuous net, none of an uncoloured one.
TEST(DotExpressionClasses, FollowTheNetClassFlags) {
  const std::vector<wxString> l_vSix = {wxT("Edge"), wxT("Inhibitor Edge"), wxT("Equal Edge"),
                                        wxT("Reset Edge"), wxT("Read Edge"), wxT("Modifier Edge")};
  const std::vector<wxString> l_vFour = {wxT("Edge"), wxT("Inhibitor Edge"), wxT("Read Edge"),
                                         wxT("Modifier Edge")};
  const struct {
    const wxChar* m_pchNetclass;
    std::vector<wxString> m_vClasses;
  } l_aCases[] = {
      {wxT("Colored Petri Net"), l_vSix},
      {wxT("Colored Extended Petri Net"), l_vSix},
      {wxT("Colored Stochastic Petri Net"), l_vSix},
      {wxT("Colored Hybrid Petri Net"), l_vSix},
      {wxT("Colored Continuous Petri Net"), l_vFour},
      {wxT("Continuous Petri Net"), {}},
      {wxT("Petri Net"), {}},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(wxString(l_rCase.m_pchNetclass).utf8_string());
    EXPECT_EQ(l_rCase.m_vClasses,
              KR_DLG_GraphProperties::DotEdgeclasses(KR_DS_NetclassFlags::ForName(l_rCase.m_pchNetclass)));
  }
}

// The box is added to a coloured net's dialog, unticked, in the next cell without taking it;
// switching shows or hides every inscription of the switched classes, whatever its text, and
// marks the document modified.
TEST_F(ColouredNetTest, DotExpressionsSwitchEveryInscription) {
  for (const char* l_pchExample : {"shared_printers.colpn", "printers_with_priority.colxpn",
                                   "species_decay.colcpn", "two_tanks.colhpn", "print_shop.colspn"}) {
    SCOPED_TRACE(l_pchExample);
    Open(l_pchExample);
    ASSERT_FALSE(m_pcDoc->IsModified());
    {
      KR_DLG_GraphProperties l_cDialog(nullptr, m_pcGraph, wxT("Show attributes"));
      const unsigned l_nSections = l_cDialog.GetSectionCount();
      EXPECT_EQ(nullptr, l_cDialog.GetDotBox());
      EXPECT_FALSE(l_cDialog.SwitchDot());
      ASSERT_TRUE(l_cDialog.ShowDotExpression());
      ASSERT_NE(nullptr, l_cDialog.GetDotBox());
      EXPECT_EQ(wxT("Show Dot Expressions"), l_cDialog.GetDotBox()->GetLabel());
      EXPECT_FALSE(l_cDialog.GetDotBox()->GetValue());
      EXPECT_EQ(l_nSections, l_cDialog.GetSectionCount());
      EXPECT_NE(nullptr, l_cDialog.GetGrid()->FindItemAtPosition(
                             wxGBPosition(l_nSections / 5, l_nSections % 5)));
      const std::vector<wxString> l_vClasses =
          KR_DLG_GraphProperties::DotEdgeclasses(m_pcGraph->GetNetclass()->GetFlags());
      for (bool l_bShow : {false, true}) {
        l_cDialog.GetDotBox()->SetValue(l_bShow);
        EXPECT_TRUE(l_cDialog.SwitchDot());
        for (const wxString& l_sClass : l_vClasses)
          if (m_pcGraph->GetEdgeclass(l_sClass) &&
              !m_pcGraph->GetEdgeclass(l_sClass)->GetElements()->empty()) {
            EXPECT_TRUE(InscriptionsShown(l_sClass, l_bShow)) << l_sClass.utf8_string() << l_bShow;
          }
      }
      EXPECT_TRUE(InscriptionsShown(wxT("Edge"), true));
    }
    EXPECT_TRUE(m_pcDoc->IsModified());
    m_pcDoc->Modify(false);
    Stop();
  }
  // An uncoloured net gets no box.
  Open("producer_consumer.pn");
  KR_DLG_GraphProperties l_cDialog(nullptr, m_pcGraph, wxT("Show attributes"));
  EXPECT_FALSE(l_cDialog.ShowDotExpression());
  EXPECT_EQ(nullptr, l_cDialog.GetDotBox());
  EXPECT_FALSE(l_cDialog.SwitchDot());
  EXPECT_FALSE(m_pcDoc->IsModified());
}

// A file without the alias colour sets' element opens with one, empty; the file's own
// declarations stay as they are, one element each.
TEST_F(ColouredNetTest, OpeningAddsTheDeclarationElementAFileLacks) {
  std::string l_sText = korvel_test::ReadFile(korvel_test::SourceDir() + "/examples/shared_printers.colpn");
  const std::regex l_cAlias(
      R"x(<metadataclass count="1" name="Alias Colorset Class">[\s\S]*?</metadataclass>)x");
  ASSERT_TRUE(std::regex_search(l_sText, l_cAlias));
  l_sText = std::regex_replace(l_sText, l_cAlias, "");
  const std::string l_sPath = m_cDir.file("no_alias.colpn");
  korvel_test::WriteFile(l_sPath, l_sText);
  ASSERT_TRUE(Start({l_sPath}));
  Settle();
  ASSERT_EQ(1u, Docs().size());
  KR_DS_Graph* l_pcGraph = Docs().at(0)->GetGraph();
  for (const wxChar* l_pchClass :
       {wxT("Basic Colorset Class"), wxT("Structured Colorset Class"), wxT("Alias Colorset Class"),
        wxT("Constant Class"), wxT("Variable Class"), wxT("Function Class")})
    EXPECT_EQ(1u, l_pcGraph->GetMetadataclass(l_pchClass)->GetElements()->size())
        << wxString(l_pchClass).utf8_string();
  auto l_fnRows = [&](const wxChar* p_pchClass, const wxChar* p_pchTable) {
    return static_cast<KR_DS_ColListAttribute*>(l_pcGraph->GetMetadataclass(p_pchClass)
                                                    ->GetElements()->front()->GetAttribute(p_pchTable))
        ->GetRowCount();
  };
  EXPECT_EQ(0u, l_fnRows(wxT("Alias Colorset Class"), wxT("AliasColorsetList")));
  EXPECT_EQ(3u, l_fnRows(wxT("Basic Colorset Class"), wxT("ColorsetList")));
  EXPECT_EQ(2u, l_fnRows(wxT("Variable Class"), wxT("VariableList")));
  EXPECT_EQ(ShownTexts(), "");
}

// "Start Anim-Mode" from the net's menu plays the coloured token game: its control window
// steps the net, the marking rows follow, and "Always keep marking when closing." decides what
// the net keeps, remembered for the next game. A screenshot shows the net with the window.
TEST_F(ColouredNetTest, TheMenuStartsTheColouredTokenGameByScreenshot) {
  for (bool l_bKeep : {false, true}) {
    SCOPED_TRACE(l_bKeep ? "kept" : "not kept");
    Open("shared_printers.colpn");
    KR_GUI_Mainframe::GetMainframe()->SetSize(0, 0, 1260, 1000);
    KR_GUI_Childframe* l_pcFrame = m_pcView->GetChildframe();
    wxMenuItem* l_pcItem = gui_test::OpenMenuAt(l_pcFrame, KR_ID_ANIM_MODE);
    ASSERT_NE(nullptr, l_pcItem);
    EXPECT_TRUE(l_pcItem->IsEnabled());
    KR_DLG_Animation* l_pcWindow = nullptr;
    auto* l_pcGame = StartGameFromMenu(l_pcWindow);
    ASSERT_TRUE(KR_Core::Instance()->GetAnimMode());
    ASSERT_NE(nullptr, l_pcGame);
    ASSERT_NE(nullptr, l_pcGame->GetKeepMarkingBox());
    EXPECT_FALSE(l_pcGame->GetKeepMarkingBox()->GetValue());
    ASSERT_NE(nullptr, l_pcWindow->FindWindow(KR_ID_PED_KEEP_MARKING));
    Settle();
    KR_DS_Node* l_pcQueue = nullptr;
    for (KR_DS_Node* l_pcPlace : *m_pcGraph->GetNodeclass(wxT("Place"))->GetElements())
      if (l_pcPlace->GetAttribute(wxT("Name"))->GetValueString() == wxT("queue")) l_pcQueue = l_pcPlace;
    ASSERT_NE(nullptr, l_pcQueue);
    auto* l_pcRows = dynamic_cast<KR_DS_ColListAttribute*>(l_pcQueue->GetAttribute(wxT("MarkingList")));
    const wxString l_sStart = l_pcRows->GetCell(0, 0) + l_pcRows->GetCell(0, 1) + l_pcRows->GetCell(1, 0);
    m_pcDoc->Modify(false);
    // The step button fires one transition (Single): start takes a job from the queue.
    wxCommandEvent l_cStep(wxEVT_BUTTON, KR_ID_ANIM_STEP_FWD);
    l_cStep.SetEventObject(l_pcWindow);
    l_pcWindow->GetEventHandler()->ProcessEvent(l_cStep);
    wxTimerEvent l_cTick = korvel_test::TimerTick();
    for (int l_n = 0; l_n < 1000 && l_pcGame->IsTimerRunning(); ++l_n) l_pcGame->OnTimer(l_cTick);
    ASSERT_FALSE(l_pcGame->IsTimerRunning());
    const wxString l_sAfter = l_pcRows->GetCell(0, 0) + l_pcRows->GetCell(0, 1) + l_pcRows->GetCell(1, 0);
    EXPECT_NE(l_sStart, l_sAfter);
    if (!l_bKeep) {
      const wxImage l_cShot = korvel_test::GrabScreen(
          wxRect(KR_GUI_Mainframe::GetMainframe()->GetScreenRect()).Union(l_pcWindow->GetScreenRect()));
      EXPECT_TRUE(l_cShot.SaveFile(
          wxString::FromUTF8((std::filesystem::current_path() / "coloured-token-game.png").string()),
          wxBITMAP_TYPE_PNG));
    }
    l_pcGame->GetKeepMarkingBox()->SetValue(l_bKeep);
    ASSERT_TRUE(gui_test::ChooseMenuEntry(l_pcFrame, KR_ID_ANIM_MODE));
    EXPECT_FALSE(KR_Core::Instance()->GetAnimMode());
    const wxString l_sEnd = l_pcRows->GetCell(0, 0) + l_pcRows->GetCell(0, 1) + l_pcRows->GetCell(1, 0);
    EXPECT_EQ(l_bKeep ? l_sAfter : l_sStart, l_sEnd);
    EXPECT_EQ(l_bKeep, m_pcDoc->IsModified());
    // The next game's box starts as this one left it.
    ASSERT_TRUE(gui_test::ChooseMenuEntry(l_pcFrame, KR_ID_ANIM_MODE));
    l_pcGame = dynamic_cast<KR_DS_CPN_Animation*>(KR_Core::Instance()->GetCurrentAnimation());
    ASSERT_NE(nullptr, l_pcGame);
    EXPECT_EQ(l_bKeep, l_pcGame->GetKeepMarkingBox()->GetValue());
    l_pcGame->GetKeepMarkingBox()->SetValue(false);
    ASSERT_TRUE(gui_test::ChooseMenuEntry(l_pcFrame, KR_ID_ANIM_MODE));
    m_pcDoc->Modify(false);
    EXPECT_EQ(ShownTexts(), "");
    Stop();
  }
  KR_GPR_Animation::Instance()->SetKeepMarking(false);
}

// The coloured game repaints only what its ticks change, and all of it: after each Maximum and
// Single step, played from the step button tick by tick with the windows painted after every
// tick, the frame as the X server holds it is the picture of a fresh paint of all of it and
// shows each step that changed the tokens; some ticks repaint less than the canvas.
TEST_F(ColouredNetTest, ScreenshotAfterEachStepOfTheColouredGameIsThePictureOfAFreshPaint) {
  Open("shared_printers.colpn");
  KR_GUI_Mainframe* l_pcFrame = KR_GUI_Mainframe::GetMainframe();
  l_pcFrame->SetSize(0, 0, 1000, 760);
  KR_DLG_Animation* l_pcWindow = nullptr;
  auto* l_pcGame = StartGameFromMenu(l_pcWindow);
  ASSERT_NE(nullptr, l_pcGame);
  l_pcGame->SetHistoryDepth(0);
  // Four ticks a step.
  *l_pcGame->GetRefreshText() = wxT("1");
  *l_pcGame->GetDurationText() = wxT("4");
  ASSERT_TRUE(l_pcGame->KR_DS_Animation::OnDialogOk());
  KR_GUI_Canvas* l_pcCanvas = m_pcView->GetCanvas();
  ASSERT_NE(nullptr, l_pcCanvas);
  l_pcWindow->Move(1010, 10);
  l_pcFrame->Raise();
  Settle();
  auto l_fPaintChanged = [&]() { PaintChanged(l_pcCanvas); };
  auto l_fTokens = [&]() {
    std::vector<wxString> l_vCells;
    for (KR_DS_Node* l_pcPlace : *m_pcGraph->GetNodeclass(wxT("Place"))->GetElements()) {
      auto* l_pcRows = dynamic_cast<KR_DS_ColListAttribute*>(l_pcPlace->GetAttribute(wxT("MarkingList")));
      for (unsigned l_nRow = 0; l_pcRows && l_nRow < l_pcRows->GetRowCount(); ++l_nRow)
        l_vCells.push_back(l_pcRows->GetCell(l_nRow, 0) + wxT(":") + l_pcRows->GetCell(l_nRow, 1));
      l_vCells.push_back(wxT("|"));
    }
    return l_vCells;
  };
  l_pcFrame->Refresh();
  l_fPaintChanged();
  Settle();
  // Paints of less than the canvas during the ticks.
  const wxRect l_cClient(wxPoint(0, 0), l_pcCanvas->GetClientSize());
  bool l_bInTicks = false;
  int l_nPartial = 0;
  auto l_fOnPaint = [&](wxPaintEvent& p_rcEvent) {
    if (l_bInTicks && l_pcCanvas->GetUpdateRegion().Contains(l_cClient) != wxInRegion) ++l_nPartial;
    p_rcEvent.Skip();
  };
  l_pcCanvas->Bind(wxEVT_PAINT, l_fOnPaint);
  wxImage l_cBefore = WindowPixels(l_pcFrame);
  int l_nChanged = 0;
  wxTimerEvent l_cTick = korvel_test::TimerTick();
  for (KR_ANIM_STEP_T l_nStepping : {KR_ANIM_STEP_MAXIMUM, KR_ANIM_STEP_SINGLE}) {
    l_pcGame->SetStepping(l_nStepping);
    for (unsigned l_nStep = 0; l_nStep < 3; ++l_nStep) {
      SCOPED_TRACE(testing::Message() << "stepping " << l_nStepping << " step " << l_nStep);
      KR_MTRand().seed(400u + l_nStep);
      const std::vector<wxString> l_vTokens = l_fTokens();
      wxCommandEvent l_cStep(wxEVT_BUTTON, KR_ID_ANIM_STEP_FWD);
      l_cStep.SetEventObject(l_pcWindow);
      l_pcWindow->GetEventHandler()->ProcessEvent(l_cStep);
      l_bInTicks = true;
      for (int l_nTick = 0; l_nTick < 1000 && l_pcGame->IsTimerRunning(); ++l_nTick) {
        l_pcGame->OnTimer(l_cTick);
        l_fPaintChanged();
      }
      l_bInTicks = false;
      ASSERT_FALSE(l_pcGame->IsTimerRunning());
      wxImage l_cShown;
      EXPECT_EQ(0, DifferingFromAFreshPaint(l_pcFrame, l_pcCanvas, l_cShown));
      if (l_fTokens() != l_vTokens) {
        ++l_nChanged;
        EXPECT_GT(DifferingPixels(l_cBefore, l_cShown), 0);
      }
      l_cBefore = l_cShown;
    }
  }
  l_pcCanvas->Unbind(wxEVT_PAINT, l_fOnPaint);
  EXPECT_GT(l_nChanged, 3);
  EXPECT_GT(l_nPartial, 0);
  korvel_test::TakeShownDialogs();
  ASSERT_TRUE(gui_test::ChooseMenuEntry(m_pcView->GetChildframe(), KR_ID_ANIM_MODE));
  m_pcDoc->Modify(false);
  korvel_test::TakeShownDialogs();
  Stop();
}

namespace {
std::string LogText(korvel_test::LogCapture& p_rLog) {
  std::string l_s;
  for (const korvel_test::LoggedLine& l_rLine : p_rLog.Lines()) l_s += l_rLine.text + "\n";
  return l_s;
}
}  // namespace

// Check Net from the view's menu runs the whole coloured syntax check. The four examples are
// sound; a guard that is no boolean is reported with its position.
TEST_F(ColouredNetTest, CheckNetRunsTheColouredSyntaxCheck) {
  auto l_fCheck = [this](bool* p_pbSyntaxBox) {
    korvel_test::PushDialogAction([p_pbSyntaxBox](wxDialog* p_pcDialog) {
      auto* l_pcCheck = dynamic_cast<KR_DLG_CheckNet*>(p_pcDialog);
      if (p_pbSyntaxBox) *p_pbSyntaxBox = l_pcCheck && l_pcCheck->GetSyntaxBox() && l_pcCheck->GetSyntaxBox()->GetValue();
      wxCommandEvent l_cPress(wxEVT_BUTTON, wxID_OK);
      l_cPress.SetEventObject(p_pcDialog);
      p_pcDialog->ProcessWindowEvent(l_cPress);
    });
    return gui_test::ChooseMenuEntry(m_pcView->GetChildframe(), KR_ID_CHECK_NET);
  };
  const struct {
    const char* m_pchExample;
    const char* m_pchFinding;
    const char* m_pchSummary;
  } l_aCases[] = {
      {"shared_printers.colpn", "", " No errors found. \n"},
      {"printers_with_priority.colxpn", "", " No errors found. \n"},
      {"species_decay.colcpn", "", " No errors found. \n"},
      {"two_tanks.colhpn", "", " No errors found. \n"},
      {"print_shop.colspn", "", " No errors found. \n"},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchExample);
    Open(l_rCase.m_pchExample);
    bool l_bSyntaxBox = false;
    korvel_test::LogCapture l_cLog;
    ASSERT_TRUE(l_fCheck(&l_bSyntaxBox));
    EXPECT_TRUE(l_bSyntaxBox);
    EXPECT_TRUE(l_cLog.Contains(l_rCase.m_pchSummary)) << LogText(l_cLog);
    if (*l_rCase.m_pchFinding) {
      EXPECT_TRUE(l_cLog.Contains(l_rCase.m_pchFinding)) << LogText(l_cLog);
    }
    Stop();
  }

  Open("shared_printers.colpn");
  KR_DS_Node* l_pcTransition = nullptr;
  for (KR_DS_Nodeclass* l_pcClass : *m_pcGraph->GetNodeclasses())
    if (!l_pcTransition && l_pcClass->GetPrototype()->GetAttribute(wxT("GuardList")) &&
        !l_pcClass->GetElements()->empty())
      l_pcTransition = l_pcClass->GetElements()->front();
  ASSERT_NE(l_pcTransition, nullptr);
  auto* l_pcGuard = dynamic_cast<KR_DS_ColListAttribute*>(l_pcTransition->GetAttribute(wxT("GuardList")));
  l_pcGuard->SetCell(0, 1u, wxT("1 + 2"));
  const wxString l_sName = l_pcTransition->GetAttribute(wxT("Name"))->GetValueString();
  korvel_test::LogCapture l_cBroken;
  ASSERT_TRUE(l_fCheck(nullptr));
  EXPECT_TRUE(l_cBroken.Contains(("Guard should be a boolean expression. Error Position: 1 + 2 | " + l_sName).utf8_string()))
      << LogText(l_cBroken);
  EXPECT_TRUE(l_cBroken.Contains(" Errors found. \n"));
}

namespace {

class LargeColourSetGame : public ColExportTest {
 protected:
  // The rows of the place's marking table as "colour:count", joined by ";".
  static std::string Rows(KR_DS_Node* p_pcPlace) {
    auto* l_pcRows = dynamic_cast<KR_DS_ColListAttribute*>(p_pcPlace->GetAttribute(wxT("MarkingList")));
    std::string l_s;
    for (unsigned l_nRow = 0; l_pcRows && l_nRow < l_pcRows->GetRowCount(); ++l_nRow)
      l_s += (l_s.empty() ? "" : ";") + l_pcRows->GetCell(l_nRow, 0).utf8_string() + ":" +
             l_pcRows->GetCell(l_nRow, 1).utf8_string();
    return l_s;
  }
};

}  // namespace

// On a colour set of a million members, the coloured token game started from the net's menu
// shows the place's tokens in the set's order (9 before 10), a click on the transition offers
// exactly the bindings of those tokens, and the one chosen moves its token.
TEST_F(LargeColourSetGame, TheGameOnAMillionColoursShowsTheTokensAndOffersTheirBindings) {
  ASSERT_TRUE(Start({}));
  KR_MDI_Doc* l_pcDoc = NewDoc(wxT("Colored Petri Net"));
  ASSERT_NE(nullptr, l_pcDoc);
  KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
  ASSERT_TRUE(korvel_test::FillAllDeclarations(l_pcGraph, wxT("colorset: N | int | 1-1000000\nvariable: x | N\n")));
  conversion_test::NetBuilder b(l_pcGraph);
  KR_DS_Node* l_pcFrom = b.Node(wxT("Place"), wxT("from"));
  KR_DS_Node* l_pcTo = b.Node(wxT("Place"), wxT("to"));
  for (KR_DS_Node* l_pcPlace : {l_pcFrom, l_pcTo}) l_pcPlace->GetAttribute(wxT("Colorset"))->SetValueString(wxT("N"), false);
  auto* l_pcMarking = dynamic_cast<KR_DS_ColListAttribute*>(l_pcFrom->GetAttribute(wxT("MarkingList")));
  l_pcMarking->Clear();
  for (const auto& l_rRow : {std::make_pair(wxT("1000000"), wxT("1")), std::make_pair(wxT("10"), wxT("1")),
                             std::make_pair(wxT("9"), wxT("2"))}) {
    const unsigned l_nRow = l_pcMarking->AppendEmptyRow();
    l_pcMarking->SetCell(l_nRow, 0u, l_rRow.first);
    l_pcMarking->SetCell(l_nRow, 1u, l_rRow.second);
  }
  KR_DS_Node* l_pcMove = b.Node(wxT("Transition"), wxT("move"));
  for (KR_DS_Edge* l_pcEdge : {b.Edge(wxT("Edge"), wxT("from"), wxT("move")), b.Edge(wxT("Edge"), wxT("move"), wxT("to"))})
    dynamic_cast<KR_DS_ColListAttribute*>(l_pcEdge->GetAttribute(wxT("ExpressionList")))->SetCell(0, 1u, wxT("x"));
  l_pcDoc->Modify(false);

  KR_GUI_Childframe* l_pcFrame = ViewOf(l_pcDoc)->GetChildframe();
  ASSERT_TRUE(gui_test::ChooseMenuEntry(l_pcFrame, KR_ID_ANIM_MODE));
  ASSERT_TRUE(KR_Core::Instance()->GetAnimMode());
  auto* l_pcGame = dynamic_cast<KR_DS_CPN_Animation*>(KR_Core::Instance()->GetCurrentAnimation());
  ASSERT_NE(nullptr, l_pcGame);
  Settle();
  // The rows stay as written until a step; the shown counts are the tokens' totals.
  const auto l_fShown = [](KR_DS_Node* p_pcPlace) {
    auto* l_pcCount = dynamic_cast<KR_DS_MarkingAttribute*>(p_pcPlace->GetAttribute(wxT("Marking")));
    return l_pcCount ? l_pcCount->GetValue(false) : -1;
  };
  EXPECT_EQ("1000000:1;10:1;9:2", Rows(l_pcFrom));
  EXPECT_EQ(4, l_fShown(l_pcFrom));
  EXPECT_EQ(0, l_fShown(l_pcTo));

  // The click on the transition's shape, as the canvas hands it on; the dialogue answered
  // with the binding of 10.
  std::vector<std::string> l_vOffered;
  korvel_test::PushDialogAction([&](wxDialog* p_pcShown) {
    auto* l_pcDialog = dynamic_cast<KR_DLG_BindingSelection*>(p_pcShown);
    ASSERT_NE(nullptr, l_pcDialog);
    wxListCtrl* l_pcList = l_pcDialog->GetList();
    for (long l_nRow = 0; l_nRow < l_pcList->GetItemCount(); ++l_nRow) {
      l_vOffered.push_back(l_pcList->GetItemText(l_nRow, 1).utf8_string());
      if (l_vOffered.back() == "x = 10;")
        l_pcList->SetItemState(l_nRow, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    widgets_test::Press(p_pcShown, wxID_OK);
  });
  KR_Graphic* l_pcShape = l_pcMove->GetGraphics()->front();
  ASSERT_NE(nullptr, l_pcShape->GetPrimitive());
  l_pcShape->GetPrimitive()->GetEventHandler()->OnLeftClick(l_pcShape->GetPosX(), l_pcShape->GetPosY(), 0, 0);
  wxTimerEvent l_cTick = korvel_test::TimerTick();
  for (int l_n = 0; l_n < 1000 && l_pcGame->IsTimerRunning(); ++l_n) l_pcGame->OnTimer(l_cTick);
  ASSERT_FALSE(l_pcGame->IsTimerRunning());
  EXPECT_EQ((std::vector<std::string>{"x = 9;", "x = 10;", "x = 1000000;"}), l_vOffered);
  EXPECT_EQ("Binding selection: \n", ShownTexts());
  // After the step the rows list the tokens in the set's order.
  EXPECT_EQ("9:2;1000000:1", Rows(l_pcFrom));
  EXPECT_EQ("10:1", Rows(l_pcTo));
  EXPECT_EQ(3, l_fShown(l_pcFrom));
  EXPECT_EQ(1, l_fShown(l_pcTo));

  ASSERT_TRUE(gui_test::ChooseMenuEntry(l_pcFrame, KR_ID_ANIM_MODE));
  EXPECT_FALSE(KR_Core::Instance()->GetAnimMode());
  EXPECT_EQ("1000000:1;10:1;9:2", Rows(l_pcFrom));
  l_pcDoc->Modify(false);
  EXPECT_EQ(ShownTexts(), "");
}

// A place holding a whole set of twenty thousand colours, and a transition taking x from it and
// putting y, of a two-colour enumeration, on another place: forty thousand bindings. A click
// on the transition opens the binding dialogue with the first of them in the order of the
// sets (x by value, y as declared) and not all of them; the End key, pressed until the list
// has grown past a thousand rows, lists the following ones in the same order, and OK fires the
// last one reached.
TEST_F(LargeColourSetGame, TheBindingDialogueListsAWholeSetAsTheUserScrolls) {
  ASSERT_TRUE(Start({}));
  KR_MDI_Doc* l_pcDoc = NewDoc(wxT("Colored Petri Net"));
  ASSERT_NE(nullptr, l_pcDoc);
  KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
  const long l_nColours = 20000;
  ASSERT_TRUE(korvel_test::FillAllDeclarations(
      l_pcGraph, wxString::Format(wxT("colorset: N | int | 1-%ld\ncolorset: C | enum | z,a\nvariable: x | N\n"
                                      "variable: y | C\n"),
                                  l_nColours)));
  conversion_test::NetBuilder b(l_pcGraph);
  KR_DS_Node* l_pcFrom = b.Node(wxT("Place"), wxT("from"));
  KR_DS_Node* l_pcTo = b.Node(wxT("Place"), wxT("to"));
  l_pcFrom->GetAttribute(wxT("Colorset"))->SetValueString(wxT("N"), false);
  l_pcTo->GetAttribute(wxT("Colorset"))->SetValueString(wxT("C"), false);
  auto* l_pcMarking = dynamic_cast<KR_DS_ColListAttribute*>(l_pcFrom->GetAttribute(wxT("MarkingList")));
  l_pcMarking->Clear();
  const unsigned l_nRow = l_pcMarking->AppendEmptyRow();
  l_pcMarking->SetCell(l_nRow, 0u, wxT("all()"));
  l_pcMarking->SetCell(l_nRow, 1u, wxT("1"));
  KR_DS_Node* l_pcMove = b.Node(wxT("Transition"), wxT("move"));
  dynamic_cast<KR_DS_ColListAttribute*>(b.Edge(wxT("Edge"), wxT("from"), wxT("move"))->GetAttribute(wxT("ExpressionList")))
      ->SetCell(0, 1u, wxT("x"));
  dynamic_cast<KR_DS_ColListAttribute*>(b.Edge(wxT("Edge"), wxT("move"), wxT("to"))->GetAttribute(wxT("ExpressionList")))
      ->SetCell(0, 1u, wxT("y"));
  l_pcDoc->Modify(false);

  KR_GUI_Childframe* l_pcFrame = ViewOf(l_pcDoc)->GetChildframe();
  ASSERT_TRUE(gui_test::ChooseMenuEntry(l_pcFrame, KR_ID_ANIM_MODE));
  auto* l_pcGame = dynamic_cast<KR_DS_CPN_Animation*>(KR_Core::Instance()->GetCurrentAnimation());
  ASSERT_NE(nullptr, l_pcGame);
  l_pcGame->SetBindingDialogue(CPN_DIALOGUE_ALWAYS);
  Settle();

  // The bindings as the sets order them, written here from the declarations.
  const auto l_fExpected = [](long p_nAt) {
    return wxString::Format(wxT("x = %ld;y = %s;"), p_nAt / 2 + 1, p_nAt % 2 ? wxT("a") : wxT("z")).utf8_string();
  };
  long l_nFirstListed = 0, l_nListed = 0, l_nWrong = -1, l_nSelected = -1;
  std::string l_sChosen;
  korvel_test::PushDialogAction([&](wxDialog* p_pcShown) {
    auto* l_pcDialog = dynamic_cast<KR_DLG_BindingSelection*>(p_pcShown);
    ASSERT_NE(nullptr, l_pcDialog);
    wxListCtrl* l_pcList = l_pcDialog->GetList();
    l_nFirstListed = l_pcList->GetItemCount();
    l_pcList->SetFocus();
    // End is pressed again, a round of the toolkit between presses, until more are listed.
    korvel_test::WaitUntil(
        [l_pcList] {
          if (l_pcList->GetItemCount() > 1000) return true;
          korvel_test::PressKey(l_pcList, WXK_END);
          l_pcList->Update();
          return false;
        },
        korvel_test::WAIT_BOUND, "End to list more than 1000 bindings");
    l_nListed = l_pcList->GetItemCount();
    for (long l_n = 0; l_n < l_nListed && l_nWrong < 0; ++l_n)
      if (l_pcList->GetItemText(l_n, 1).utf8_string() != l_fExpected(l_n)) l_nWrong = l_n;
    l_nSelected = l_pcList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (l_nSelected >= 0) l_sChosen = l_pcList->GetItemText(l_nSelected, 1).utf8_string();
    widgets_test::Press(p_pcShown, wxID_OK);
  });
  KR_Graphic* l_pcShape = l_pcMove->GetGraphics()->front();
  l_pcShape->GetPrimitive()->GetEventHandler()->OnLeftClick(l_pcShape->GetPosX(), l_pcShape->GetPosY(), 0, 0);
  wxTimerEvent l_cTick = korvel_test::TimerTick();
  for (int l_n = 0; l_n < 1000 && l_pcGame->IsTimerRunning(); ++l_n) l_pcGame->OnTimer(l_cTick);
  ASSERT_FALSE(l_pcGame->IsTimerRunning());
  EXPECT_GT(l_nFirstListed, 10);
  EXPECT_LT(l_nFirstListed, 2 * l_nColours);
  EXPECT_GT(l_nListed, 1000);
  EXPECT_EQ(-1, l_nWrong) << "row " << l_nWrong;
  // The End key selected the last row listed when it was pressed, beyond the first page; OK
  // fired that binding.
  EXPECT_GT(l_nSelected, l_nFirstListed);
  EXPECT_EQ(l_fExpected(l_nSelected), l_sChosen);
  const long l_nTaken = l_nSelected / 2 + 1;
  EXPECT_EQ(std::string(l_nSelected % 2 ? "a" : "z") + ":1", Rows(l_pcTo));
  auto* l_pcCount = dynamic_cast<KR_DS_MarkingAttribute*>(l_pcFrom->GetAttribute(wxT("Marking")));
  EXPECT_EQ(l_nColours - 1, l_pcCount ? l_pcCount->GetValue(false) : -1);
  const std::string l_sRows = ";" + Rows(l_pcFrom) + ";";
  EXPECT_EQ(std::string::npos, l_sRows.find(";" + std::to_string(l_nTaken) + ":"));
  EXPECT_NE(std::string::npos, l_sRows.find(";" + std::to_string(l_nTaken + 1) + ":1;"));

  ASSERT_TRUE(gui_test::ChooseMenuEntry(l_pcFrame, KR_ID_ANIM_MODE));
  l_pcDoc->Modify(false);
}
