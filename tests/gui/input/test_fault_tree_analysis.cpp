// The fault-tree analysis as the user reaches it: F5 typed on the pump station's canvas starts
// the game, a click on the control window's Options opens "Animation Properties", whose title
// the title bar shows whole, as it does the one of the "Select Cut Set" dialog its "Cut Sets"
// button opens; a click on " quantitative" and on OK, then on Play, analyses the tree. The
// help book's page on fault trees walks through this play on the example and gives its rates
// and the top event's figures: the test reads them from the page.
#include <wx/button.h>
#include <wx/display.h>
#include <wx/radiobox.h>

#include <cmath>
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
#include "kr_core/tools/KR_FTreeNodeColourizer.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ListAttribute.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreeAnalyser.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreeCutSetsCreater.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreeIrreparableSystemAnalyser.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreePedAnimation.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreeRepairableSystemAnalyser.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/animation/KR_DLG_Animation.h"
#include "kr_gui/dialogs/faulttree/KR_DLG_ChooseFTreeCutSet.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"
// The X server's names come last: its macros would hide the program's.
#include "ServerView.h"

namespace {

class FaultTreeAnalysisTest : public InputTest {
 protected:
  void TearDown() override {
    KR_Core* l_pcCore = KR_Core::Instance();
    if (l_pcCore->GetAnimMode() && l_pcCore->GetCurrentDoc()) l_pcCore->GetCurrentDoc()->GetGraph()->OnToggleAnim(false);
    for (KR_MDI_Doc* l_pcDoc : Docs()) l_pcDoc->Modify(false);
    // The options' choices outlive the game: the next test starts from the defaults.
    KR_GPR_Animation::Instance()->SetAnalysisType(wxT("Fault Tree"), 0);
    KR_GPR_Animation::Instance()->SetSystemType(wxT("Fault Tree"), 0);
    InputTest::TearDown();
  }
  // F5 typed on the canvas starts the game: its control window, shown.
  KR_DLG_Animation* StartGame() {
    korvel_test::ClickAt(m_pcCanvas, EmptySpot(0.9, 0.5));
    EXPECT_TRUE(korvel_test::WaitUntilFocused(m_pcCanvas));
    korvel_test::TypeKey(WXK_F5);
    korvel_test::SettleInput();
    EXPECT_TRUE(KR_Core::Instance()->GetAnimMode());
    m_pcGame = dynamic_cast<KR_DS_FTreePedAnimation*>(gui_test::CurrentGame());
    if (!m_pcGame) return nullptr;
    KR_DLG_Animation* l_pcWindow = gui_test::ControlWindowOf(m_pcGame);
    if (l_pcWindow) EXPECT_TRUE(WaitUntilViewable(l_pcWindow));
    korvel_test::TakeShownDialogs();
    return l_pcWindow;
  }
  // A click on Play, and the play ended: the texts of the boxes it showed.
  std::vector<std::string> Play(KR_DLG_Animation* p_pcWindow) {
    ClickOn(p_pcWindow->FindWindow(KR_ID_ANIM_PLAY_FWD));
    EXPECT_TRUE(korvel_test::WaitUntil([&] { return !m_pcGame->IsTimerRunning(); }, korvel_test::WAIT_BOUND,
                                       "the play to end"));
    korvel_test::SettleInput();
    std::vector<std::string> l_vBoxes;
    // The dialogs answered by the test are recorded without a message.
    for (const korvel_test::ShownDialog& l_rBox : korvel_test::TakeShownDialogs())
      if (!l_rBox.message.empty()) l_vBoxes.push_back(l_rBox.message);
    return l_vBoxes;
  }
  // F5 typed on the canvas again ends the game.
  void EndGame() {
    korvel_test::ClickAt(m_pcCanvas, EmptySpot(0.9, 0.5));
    EXPECT_TRUE(korvel_test::WaitUntilFocused(m_pcCanvas));
    korvel_test::TypeKey(WXK_F5);
    korvel_test::SettleInput();
    EXPECT_FALSE(KR_Core::Instance()->GetAnimMode());
    m_pcGame = nullptr;
  }
  KR_DS_Node* Event(const wxString& p_sName) {
    for (const wxChar* l_pchClass : {wxT("Basic Event"), wxT("Intermediate Event"), wxT("Top Event")})
      for (KR_DS_Node* l_pcEvent : *m_pcGraph->GetNodeclass(l_pchClass)->GetElements())
        if (l_pcEvent->GetAttribute(wxT("Name"))->GetValueString() == p_sName) return l_pcEvent;
    return nullptr;
  }
  static double Number(KR_DS_Node* p_pcEvent, const wxChar* p_pchAttribute) {
    double l_nValue = std::nan("");
    p_pcEvent->GetAttribute(p_pchAttribute)->GetValueString().ToCDouble(&l_nValue);
    return l_nValue;
  }
  // The rate in use: the chosen entry of the event's list.
  static double Rate(KR_DS_Node* p_pcEvent, const wxChar* p_pchAttribute) {
    auto* l_pcRates = dynamic_cast<KR_DS_DoubleListAttribute*>(p_pcEvent->GetAttribute(p_pchAttribute));
    return l_pcRates ? static_cast<double>(l_pcRates->GetValueDouble()) : std::nan("");
  }
  // A figure in the three digits the page gives.
  static std::string ThreeDigits(double p_nValue) { return wxString::Format(wxT("%.3G"), p_nValue).utf8_string(); }

  KR_DS_FTreePedAnimation* m_pcGame = nullptr;
  // The radio box of the window with that label that is shown.
  static wxRadioBox* RadioBox(wxWindow* p_pcWindow, const wxString& p_sLabel) {
    for (wxWindow* l_pcChild : p_pcWindow->GetChildren()) {
      auto* l_pcBox = dynamic_cast<wxRadioBox*>(l_pcChild);
      if (l_pcBox && l_pcBox->GetLabel() == p_sLabel && l_pcBox->IsShownOnScreen()) return l_pcBox;
      if (wxRadioBox* l_pcFound = RadioBox(l_pcChild, p_sLabel)) return l_pcFound;
    }
    return nullptr;
  }
  // A click on the item of the radio box, where the box shows it.
  static void ClickItem(wxRadioBox* p_pcBox, int p_nItem) {
    const wxSize l_cSize = p_pcBox->GetSize();
    for (int l_nY = 0; l_nY < l_cSize.y; l_nY += 2)
      for (int l_nX = 0; l_nX < l_cSize.x; l_nX += 2)
        if (p_pcBox->GetItemFromPoint(p_pcBox->ClientToScreen(wxPoint(l_nX, l_nY))) == p_nItem) {
          // Well inside the item: its round button and the start of its text.
          korvel_test::ClickAt(p_pcBox, wxPoint(l_nX + 8, l_nY + 8));
          korvel_test::SettleInput();
          return;
        }
    ADD_FAILURE() << "no item " << p_nItem << " in " << p_pcBox->GetLabel();
  }
  static wxButton* Button(wxWindow* p_pcWindow, const wxString& p_sLabel) {
    for (wxWindow* l_pcChild : p_pcWindow->GetChildren()) {
      auto* l_pcButton = dynamic_cast<wxButton*>(l_pcChild);
      if (l_pcButton && l_pcButton->GetLabel() == p_sLabel) return l_pcButton;
      if (wxButton* l_pcFound = Button(l_pcChild, p_sLabel)) return l_pcFound;
    }
    return nullptr;
  }
};

}  // namespace

// The page's steps on the example: F5, Options, " quantitative" and "repairable", OK, Play. The
// example holds the rates the page gives, and the top event's MTTF, MTTR and MTBF are the page's;
// its probability of failure is that of the formula (a and b) or (mains and not backup) over
// the events' unavailabilities lambda / (lambda + mu), worked out here. The choice stays: the
// game started again with F5 plays the same analysis without a visit to the options.
TEST_F(FaultTreeAnalysisTest, ThePagesStepsOnTheExampleShowThePagesFiguresAndTheChoiceStays) {
  // What the page says, its lines joined.
  std::string l_sPage = korvel_test::ReadFile(korvel_test::SourceDir() + "/help/faulttree.html");
  l_sPage = std::regex_replace(l_sPage, std::regex("\\s+"), " ");
  const size_t l_nRatesAt = l_sPage.find("pump_station.krft</code> holds the failure and repair rates");
  ASSERT_NE(std::string::npos, l_nRatesAt) << "the page names the example's rates";
  const std::string l_sRates = l_sPage.substr(l_nRatesAt, l_sPage.find("</p>", l_nRatesAt) - l_nRatesAt);
  std::map<std::string, std::pair<double, double>> l_mRates;
  const std::regex l_cRate("([0-9]+(?:\\.[0-9]+)?) and ([0-9]+(?:\\.[0-9]+)?) \\(([a-z_]+)\\)");
  for (auto l_it = std::sregex_iterator(l_sRates.begin(), l_sRates.end(), l_cRate); l_it != std::sregex_iterator();
       ++l_it)
    l_mRates[(*l_it)[3]] = {std::stod((*l_it)[1]), std::stod((*l_it)[2])};
  ASSERT_EQ(4u, l_mRates.size()) << l_sRates;
  std::map<std::string, std::string> l_mFigures;
  const std::regex l_cFigure("\"(MTTF|MTTR|MTBF)\" ([0-9]+(?:\\.[0-9]+)?)");
  for (auto l_it = std::sregex_iterator(l_sRates.begin(), l_sRates.end(), l_cFigure); l_it != std::sregex_iterator();
       ++l_it)
    l_mFigures[(*l_it)[1]] = (*l_it)[2];
  ASSERT_EQ(3u, l_mFigures.size()) << l_sRates;

  OpenOnScreen("pump_station.krft");
  for (const auto& l_rRate : l_mRates) {
    SCOPED_TRACE(l_rRate.first);
    KR_DS_Node* l_pcEvent = Event(wxString::FromUTF8(l_rRate.first));
    ASSERT_NE(nullptr, l_pcEvent);
    EXPECT_EQ(l_rRate.second.first, Rate(l_pcEvent, wxT("Failure Rate")));
    EXPECT_EQ(l_rRate.second.second, Rate(l_pcEvent, wxT("Repair Rate")));
  }
  KR_DS_Node* l_pcTop = Event(wxT("station_dry"));
  ASSERT_NE(nullptr, l_pcTop);
  auto l_fDown = [&](const char* p_pchEvent) {
    const std::pair<double, double>& l_rRate = l_mRates.at(p_pchEvent);
    return l_rRate.first / (l_rRate.first + l_rRate.second);
  };
  const double l_nTopDown =
      1 - (1 - l_fDown("pump_a") * l_fDown("pump_b")) * (1 - l_fDown("mains") * (1 - l_fDown("backup_test_ok")));
  auto l_fExpectThePagesFigures = [&] {
    EXPECT_EQ(ThreeDigits(100 * l_nTopDown), l_pcTop->GetAttribute(wxT("Probability of Failure (%)"))->GetValueString());
    EXPECT_TRUE(l_pcTop->GetAttribute(wxT("Probability of Failure (%)"))->GetShow());
    for (const auto& l_rFigure : l_mFigures)
      EXPECT_EQ(l_rFigure.second, ThreeDigits(Number(l_pcTop, wxString::FromUTF8(l_rFigure.first).wc_str())))
          << l_rFigure.first;
  };

  KR_DLG_Animation* l_pcWindow = StartGame();
  ASSERT_NE(nullptr, l_pcWindow);
  bool l_bOptions = false, l_bCutSets = false;
  korvel_test::PushDialogAction([&](wxDialog* p_pcOptions) {
    ASSERT_EQ(wxT("Animation Properties"), p_pcOptions->GetTitle());
    l_bOptions = true;
    ASSERT_TRUE(WaitUntilViewable(p_pcOptions));
    EXPECT_TRUE(TitleShownWhole(p_pcOptions));
    korvel_test::PushDialogAction([&](wxDialog* p_pcCutSets) {
      ASSERT_NE(nullptr, dynamic_cast<KR_DLG_ChooseFTreeCutSet*>(p_pcCutSets));
      l_bCutSets = true;
      ASSERT_TRUE(WaitUntilViewable(p_pcCutSets));
      EXPECT_TRUE(TitleShownWhole(p_pcCutSets));
      ClickButton(p_pcCutSets, wxID_CANCEL);
      korvel_test::SettleInput();
      if (p_pcCutSets->IsModal()) p_pcCutSets->EndModal(wxID_CANCEL);
    });
    wxButton* l_pcCutSets = Button(p_pcOptions, wxT("Cut Sets"));
    ASSERT_NE(nullptr, l_pcCutSets);
    ClickOn(l_pcCutSets);
    korvel_test::SettleInput();
    wxRadioBox* l_pcType = RadioBox(p_pcOptions, wxT("Type"));
    ASSERT_NE(nullptr, l_pcType);
    EXPECT_EQ(0, l_pcType->GetSelection()) << "a first game is qualitative";
    ClickItem(l_pcType, 1);
    EXPECT_EQ(1, l_pcType->GetSelection());
    wxRadioBox* l_pcSystem = RadioBox(p_pcOptions, wxT("System"));
    ASSERT_NE(nullptr, l_pcSystem);
    ClickItem(l_pcSystem, 0);
    EXPECT_EQ(0, l_pcSystem->GetSelection());
    ClickButton(p_pcOptions, wxID_OK);
    korvel_test::SettleInput();
    if (p_pcOptions->IsModal()) p_pcOptions->EndModal(wxID_CANCEL);
  });
  ClickOn(l_pcWindow->FindWindow(KR_ID_ANIM_OPTIONS));
  korvel_test::SettleInput();
  EXPECT_TRUE(l_bOptions);
  EXPECT_TRUE(l_bCutSets);
  ASSERT_EQ(KR_FT_QUANTITATIVE, m_pcGame->GetAnalysisType());
  EXPECT_EQ(std::vector<std::string>{}, Play(l_pcWindow));
  l_fExpectThePagesFigures();
  EndGame();

  // Started again, the game analyses the same way: a play shows the same figures, and the
  // options show the choice made. The top event's figures are cleared first, so that only this
  // play can show them.
  for (KR_DS_Node* l_pcEvent : *m_pcGraph->GetNodeclass(wxT("Top Event"))->GetElements())
    KR_DS_FTreeAnalyser::ResetValues(l_pcEvent);
  l_pcWindow = StartGame();
  ASSERT_NE(nullptr, l_pcWindow);
  EXPECT_EQ(KR_FT_QUANTITATIVE, m_pcGame->GetAnalysisType());
  EXPECT_EQ(KR_FT_REPAIRABLE, m_pcGame->GetSystemType());
  EXPECT_EQ(std::vector<std::string>{}, Play(l_pcWindow));
  l_fExpectThePagesFigures();
  bool l_bShownAgain = false;
  korvel_test::PushDialogAction([&](wxDialog* p_pcOptions) {
    l_bShownAgain = true;
    ASSERT_TRUE(WaitUntilViewable(p_pcOptions));
    wxRadioBox* l_pcType = RadioBox(p_pcOptions, wxT("Type"));
    ASSERT_NE(nullptr, l_pcType);
    EXPECT_EQ(1, l_pcType->GetSelection());
    ClickButton(p_pcOptions, wxID_CANCEL);
    korvel_test::SettleInput();
    if (p_pcOptions->IsModal()) p_pcOptions->EndModal(wxID_CANCEL);
  });
  ClickOn(l_pcWindow->FindWindow(KR_ID_ANIM_OPTIONS));
  korvel_test::SettleInput();
  EXPECT_TRUE(l_bShownAgain);
  EndGame();
}

// Options with times the game refuses (a refresh longer than a quarter of the step): OK says
// why and the dialog stays; Cancel then leaves the game qualitative, and the next game starts
// qualitative too, as nothing of the refused OK was kept.
// The game's window opens at the lower left corner of the main window with the whole of its
// frame, the window manager's title bar too, inside the main window and on the screen: also
// when the main window fills the screen.
TEST_F(FaultTreeAnalysisTest, TheGamesWindowOpensWholeAtTheLowerLeftCornerOfAScreenWideMainWindow) {
  OpenOnScreen("pump_station.krft");
  KR_GUI_Mainframe* l_pcMain = KR_GUI_Mainframe::GetMainframe();
  const wxRect l_cScreen = wxDisplay(0u).GetClientArea();
  l_pcMain->SetSize(l_cScreen);
  EXPECT_TRUE(korvel_test::WaitUntil(
      [&] {
        korvel_test::Server l_cServer;
        return l_cServer.RectOf(l_cServer.FrameOf(l_pcMain->m_widget)).GetBottom() >= l_cScreen.GetBottom() - 2;
      },
      korvel_test::WAIT_BOUND, "the main window to fill the screen"));
  korvel_test::SettleInput();
  KR_DLG_Animation* l_pcWindow = StartGame();
  ASSERT_NE(nullptr, l_pcWindow);
  EXPECT_TRUE(korvel_test::WaitUntilPlaceTold(l_pcWindow));
  korvel_test::SettleInput();
  korvel_test::Server l_cServer;
  const wxRect l_cMain = l_cServer.RectOf(l_cServer.FrameOf(l_pcMain->m_widget));
  const wxRect l_cGame = l_cServer.RectOf(l_cServer.FrameOf(l_pcWindow->m_widget));
  const auto l_fText = [](const wxRect& p_cRect) {
    return std::to_string(p_cRect.x) + "," + std::to_string(p_cRect.y) + " " + std::to_string(p_cRect.width) + "x" +
           std::to_string(p_cRect.height);
  };
  SCOPED_TRACE("main window " + l_fText(l_cMain) + ", game's window " + l_fText(l_cGame));
  EXPECT_TRUE(l_cScreen.Contains(l_cGame));
  EXPECT_TRUE(l_cMain.Contains(l_cGame));
  EXPECT_NEAR(l_cMain.x + 10, l_cGame.x, 2);
  // 11 pixels above the main window's inside, whose bottom the window manager's border lies
  // below.
  EXPECT_LE(l_cGame.GetBottom(), l_cMain.GetBottom() - 11);
  EXPECT_GE(l_cGame.GetBottom(), l_cMain.GetBottom() - 11 - 8);
  EndGame();
}

TEST_F(FaultTreeAnalysisTest, ARefusedOkTakesNoChoiceOverNorKeepsItForTheNextGame) {
  OpenOnScreen("pump_station.krft");
  KR_DLG_Animation* l_pcWindow = StartGame();
  ASSERT_NE(nullptr, l_pcWindow);
  ASSERT_EQ(KR_FT_QUALITATIVE, m_pcGame->GetAnalysisType());
  bool l_bOptions = false, l_bStayed = false;
  korvel_test::PushDialogAction([&](wxDialog* p_pcOptions) {
    l_bOptions = true;
    ASSERT_TRUE(WaitUntilViewable(p_pcOptions));
    wxRadioBox* l_pcType = RadioBox(p_pcOptions, wxT("Type"));
    ASSERT_NE(nullptr, l_pcType);
    ClickItem(l_pcType, 1);
    EXPECT_EQ(1, l_pcType->GetSelection());
    TypeIntoField(p_pcOptions, wxT("Refresh (ms)"), wxT("1000"));
    TypeIntoField(p_pcOptions, wxT("Duration (ms)"), wxT("1000"));
    ClickButton(p_pcOptions, wxID_OK);
    korvel_test::SettleInput();
    l_bStayed = p_pcOptions->IsModal();
    EXPECT_EQ("Duration has to be at least 4 * Refresh", m_pcGame->GetLastError().utf8_string());
    ClickButton(p_pcOptions, wxID_CANCEL);
    korvel_test::SettleInput();
    if (p_pcOptions->IsModal()) p_pcOptions->EndModal(wxID_CANCEL);
  });
  ClickOn(l_pcWindow->FindWindow(KR_ID_ANIM_OPTIONS));
  korvel_test::SettleInput();
  EXPECT_TRUE(l_bOptions);
  EXPECT_TRUE(l_bStayed) << "a refused OK keeps the dialog open";
  EXPECT_EQ(KR_FT_QUALITATIVE, m_pcGame->GetAnalysisType());
  EndGame();
  ASSERT_NE(nullptr, StartGame());
  EXPECT_EQ(KR_FT_QUALITATIVE, m_pcGame->GetAnalysisType());
  EndGame();
}
