// Token games in two open nets, played as the user plays them: a click on a net's tab brings it
// in front, F5 typed on its canvas starts or ends its game, clicks on its places add tokens. The
// game of the net left behind pauses in its own hidden window and comes back as it was; a click
// on a place changes only the game, so a game ended without keeping its marking leaves the net
// as it was saved.
#include <gtk/gtk.h>
#include <wx/docview.h>
#include <wx/menu.h>
#include <wx/toplevel.h>

#include <string>
#include <vector>

#include "GuiFixtures.h"
#include "InputFixture.h"
#include "RealInput.h"
#include "kr_core/KR_Core.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/animators/KR_DS_Animation.h"
#include "kr_ds/attributes/KR_DS_MarkingAttribute.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/KR_GUI_UserServices.h"
#include "kr_gui/dialogs/animation/KR_DLG_Animation.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

namespace {

class GamesOfNetsTest : public InputTest {
 protected:
  void TearDown() override {
    KR_Core* l_pcCore = KR_Core::Instance();
    if (l_pcCore->GetAnimMode() && l_pcCore->GetCurrentDoc())
      l_pcCore->GetCurrentDoc()->GetGraph()->OnToggleAnim(false);
    for (KR_MDI_Doc* l_pcDoc : Docs()) l_pcDoc->Modify(false);
    InputTest::TearDown();
  }
  // Two nets of the examples open on the screen.
  void StartTwoNets() {
    ASSERT_TRUE(Start({CopyExample("producer_consumer.pn"), CopyExample("mutual_exclusion.pn")}));
    ASSERT_TRUE(WaitUntilViewable(KR_GUI_Mainframe::GetMainframe()));
    CloseLogWindow();
    ASSERT_EQ(Docs().size(), 2u);
    // Wide enough for both tabs side by side, as on a desktop.
    KR_GUI_Mainframe::GetMainframe()->SetSize(0, 0, 1200, 900);
    korvel_test::SettleInput();
  }
  // The centre of the net's tab, in the main frame's client coordinates.
  static wxPoint TabCentre(KR_MDI_View* p_pcView) {
    KR_GUI_Mainframe* l_pcMain = KR_GUI_Mainframe::GetMainframe();
    GtkNotebook* l_pcBook = GTK_NOTEBOOK(l_pcMain->GetClientWindow()->m_widget);
    GtkWidget* l_pcLabel = gtk_notebook_get_tab_label(l_pcBook, p_pcView->GetChildframe()->m_widget);
    if (!l_pcLabel) return wxPoint(-1, -1);
    GtkAllocation l_cBox;
    gtk_widget_get_allocation(l_pcLabel, &l_cBox);
    gint l_nX = 0, l_nY = 0;
    gdk_window_get_origin(gtk_widget_get_window(l_pcLabel), &l_nX, &l_nY);
    return l_pcMain->ScreenToClient(wxPoint(l_nX + l_cBox.x + l_cBox.width / 2, l_nY + l_cBox.y + l_cBox.height / 2));
  }
  // The user's click on the net's tab, then on an empty spot of its canvas, which takes the keys.
  void BringToFront(KR_MDI_View* p_pcView) {
    korvel_test::ClickAt(KR_GUI_Mainframe::GetMainframe(), TabCentre(p_pcView));
    korvel_test::SettleInput();
    m_pcCanvas = p_pcView->GetCanvas();
    korvel_test::ClickAt(m_pcCanvas, EmptySpot(0.9, 0.1));
    korvel_test::SettleInput();
  }
  void TypeF5() {
    korvel_test::TypeKey(WXK_F5);
    korvel_test::SettleInput();
  }
  // The place's live marking, as the game shows it.
  static long Tokens(KR_DS_Node* p_pcPlace) {
    auto* l_pcMarking = dynamic_cast<KR_DS_MarkingAttribute*>(p_pcPlace->GetAttribute(wxT("Marking")));
    return l_pcMarking ? l_pcMarking->GetValue(false) : -1;
  }
  // A place whose graphic is on the canvas's visible part, away from every Animation window;
  // its point on the canvas in p_rcAt.
  static KR_DS_Node* PlaceOnScreen(KR_MDI_View* p_pcView, wxPoint& p_rcAt) {
    KR_GUI_Canvas* l_pcCanvas = p_pcView->GetCanvas();
    const wxSize l_cSize = l_pcCanvas->GetClientSize();
    const double l_nSx = l_pcCanvas->GetScaleX() > 0 ? l_pcCanvas->GetScaleX() : 1.0;
    const double l_nSy = l_pcCanvas->GetScaleY() > 0 ? l_pcCanvas->GetScaleY() : 1.0;
    KR_DS_Graph* l_pcGraph = dynamic_cast<KR_MDI_Doc*>(p_pcView->GetDocument())->GetGraph();
    for (KR_DS_Node* l_pcPlace : *l_pcGraph->GetNodeclass(wxT("Place"))->GetElements()) {
      for (KR_Graphic* l_pcGraphic : *l_pcPlace->GetGraphics()) {
        const wxPoint l_cAt = l_pcCanvas->CalcScrolledPosition(
            wxPoint(int(l_pcGraphic->GetPosX() * l_nSx), int(l_pcGraphic->GetPosY() * l_nSy)));
        if (l_cAt.x < 20 || l_cAt.y < 20 || l_cAt.x > l_cSize.x - 20 || l_cAt.y > l_cSize.y - 20) continue;
        const wxPoint l_cOnScreen = l_pcCanvas->ClientToScreen(l_cAt);
        bool l_bCovered = false;
        for (KR_DLG_Animation* l_pcWindow : AnimationWindows())
          l_bCovered = l_bCovered || (l_pcWindow->IsShown() && l_pcWindow->GetScreenRect().Inflate(10).Contains(l_cOnScreen));
        if (l_bCovered) continue;
        p_rcAt = l_cAt;
        return l_pcPlace;
      }
    }
    return nullptr;
  }
  static std::vector<KR_DLG_Animation*> AnimationWindows() {
    std::vector<KR_DLG_Animation*> l_vWindows;
    for (wxWindow* l_pcWindow : wxTopLevelWindows)
      if (auto* l_pcGame = dynamic_cast<KR_DLG_Animation*>(l_pcWindow))
        if (!l_pcGame->IsBeingDeleted()) l_vWindows.push_back(l_pcGame);
    return l_vWindows;
  }
  static KR_DLG_Animation* WindowOf(KR_DS_Animation* p_pcGame) {
    auto* l_pcServices = dynamic_cast<KR_GUI_UserServices*>(KR_UserServices::Get());
    return l_pcServices && p_pcGame ? l_pcServices->GetAnimationWindow(p_pcGame) : nullptr;
  }
  // The game the user plays now: the current one while the mode is on.
  static KR_DS_Animation* Playing() {
    KR_Core* l_pcCore = KR_Core::Instance();
    return l_pcCore->GetAnimMode() ? l_pcCore->GetCurrentAnimation() : nullptr;
  }
  // The label of the game's entry in the View menu of the net's window, as the opened menu shows it.
  static std::string GameEntry(KR_MDI_View* p_pcView) {
    wxMenuItem* l_pcItem = gui_test::OpenMenuAt(p_pcView->GetChildframe(), KR_ID_ANIM_MODE);
    return l_pcItem ? l_pcItem->GetItemLabelText().utf8_string() : "";
  }
};

}  // namespace

TEST_F(GamesOfNetsTest, EachNetKeepsItsOwnGameAcrossTabSwitches) {
  ASSERT_NO_FATAL_FAILURE(StartTwoNets());
  KR_MDI_Doc* l_pcFirst = Docs()[0];
  KR_MDI_Doc* l_pcSecond = Docs()[1];
  KR_MDI_View* l_pcFirstView = ViewOf(l_pcFirst);
  KR_MDI_View* l_pcSecondView = ViewOf(l_pcSecond);
  for (KR_MDI_Doc* l_pcDoc : Docs()) ASSERT_FALSE(l_pcDoc->IsModified());

  // F5 in the first net, then a token added to one of its places by a click.
  BringToFront(l_pcFirstView);
  ASSERT_EQ(KR_Core::Instance()->GetCurrentDoc(), l_pcFirst);
  TypeF5();
  KR_DS_Animation* l_pcFirstGame = Playing();
  ASSERT_NE(l_pcFirstGame, nullptr);
  EXPECT_EQ(l_pcFirstGame->GetGraph(), l_pcFirst->GetGraph());
  KR_DLG_Animation* l_pcFirstWindow = WindowOf(l_pcFirstGame);
  ASSERT_NE(l_pcFirstWindow, nullptr);
  EXPECT_TRUE(l_pcFirstWindow->IsShown());
  EXPECT_EQ(GameEntry(l_pcFirstView), "End Anim-Mode");
  wxPoint l_cPlaceAt;
  KR_DS_Node* l_pcPlace = PlaceOnScreen(l_pcFirstView, l_cPlaceAt);
  ASSERT_NE(l_pcPlace, nullptr);
  const long l_nSaved = Tokens(l_pcPlace);
  korvel_test::ClickAt(l_pcFirstView->GetCanvas(), l_cPlaceAt);
  korvel_test::SettleInput();
  ASSERT_EQ(Tokens(l_pcPlace), l_nSaved + 1);
  EXPECT_FALSE(l_pcFirst->IsModified()) << "a click changes the game's marking only";

  // The second net's tab: the first game pauses in its hidden window; this net has no game.
  BringToFront(l_pcSecondView);
  EXPECT_EQ(KR_Core::Instance()->GetCurrentDoc(), l_pcSecond);
  EXPECT_EQ(Playing(), nullptr);
  EXPECT_FALSE(l_pcFirstWindow->IsShown());
  EXPECT_EQ(KR_Core::Instance()->GetPausedAnimation(l_pcFirst), l_pcFirstGame);
  EXPECT_EQ(GameEntry(l_pcSecondView), "Start Anim-Mode");
  EXPECT_EQ(AnimationWindows().size(), 1u) << "no window is made for a tab switch";
  // It plays a game of its own.
  TypeF5();
  KR_DS_Animation* l_pcSecondGame = Playing();
  ASSERT_NE(l_pcSecondGame, nullptr);
  EXPECT_EQ(l_pcSecondGame->GetGraph(), l_pcSecond->GetGraph());
  KR_DLG_Animation* l_pcSecondWindow = WindowOf(l_pcSecondGame);
  ASSERT_NE(l_pcSecondWindow, nullptr);
  EXPECT_NE(l_pcSecondWindow, l_pcFirstWindow);
  EXPECT_TRUE(l_pcSecondWindow->IsShown());
  EXPECT_FALSE(l_pcFirstWindow->IsShown());
  EXPECT_EQ(GameEntry(l_pcSecondView), "End Anim-Mode");

  // Back and forth: each net's game comes back as it was, in its own window; one window a game.
  for (int l_nRound = 0; l_nRound < 2; ++l_nRound) {
    SCOPED_TRACE(l_nRound);
    BringToFront(l_pcFirstView);
    EXPECT_EQ(Playing(), l_pcFirstGame);
    EXPECT_EQ(WindowOf(l_pcFirstGame), l_pcFirstWindow);
    EXPECT_TRUE(l_pcFirstWindow->IsShown());
    EXPECT_FALSE(l_pcSecondWindow->IsShown());
    EXPECT_EQ(Tokens(l_pcPlace), l_nSaved + 1) << "the paused game kept its marking";
    EXPECT_EQ(GameEntry(l_pcFirstView), "End Anim-Mode");
    BringToFront(l_pcSecondView);
    EXPECT_EQ(Playing(), l_pcSecondGame);
    EXPECT_TRUE(l_pcSecondWindow->IsShown());
    EXPECT_FALSE(l_pcFirstWindow->IsShown());
    EXPECT_EQ(AnimationWindows().size(), 2u);
  }

  // F5 ends the game of the net in front only; the other one still waits for its net.
  TypeF5();
  EXPECT_EQ(Playing(), nullptr);
  EXPECT_EQ(GameEntry(l_pcSecondView), "Start Anim-Mode");
  korvel_test::SettleInput();
  EXPECT_EQ(AnimationWindows().size(), 1u);
  BringToFront(l_pcFirstView);
  EXPECT_EQ(Playing(), l_pcFirstGame);
  TypeF5();
  EXPECT_EQ(Playing(), nullptr);
  // The marking of the start comes back, and the net is as it was saved.
  EXPECT_EQ(Tokens(l_pcPlace), l_nSaved);
  EXPECT_FALSE(l_pcFirst->IsModified());
  EXPECT_FALSE(l_pcSecond->IsModified());
  korvel_test::SettleInput();
  EXPECT_TRUE(AnimationWindows().empty());
  // Switching tabs with no game makes none.
  BringToFront(l_pcSecondView);
  BringToFront(l_pcFirstView);
  EXPECT_EQ(Playing(), nullptr);
  EXPECT_TRUE(AnimationWindows().empty());
}

// A net closed while its game waits ends that game with it; the net in front plays on.
TEST_F(GamesOfNetsTest, ClosingANetEndsItsPausedGame) {
  ASSERT_NO_FATAL_FAILURE(StartTwoNets());
  KR_MDI_Doc* l_pcFirst = Docs()[0];
  KR_MDI_Doc* l_pcSecond = Docs()[1];
  BringToFront(ViewOf(l_pcFirst));
  TypeF5();
  ASSERT_NE(Playing(), nullptr);
  BringToFront(ViewOf(l_pcSecond));
  TypeF5();
  KR_DS_Animation* l_pcSecondGame = Playing();
  ASSERT_NE(l_pcSecondGame, nullptr);
  ASSERT_NE(KR_Core::Instance()->GetPausedAnimation(l_pcFirst), nullptr);
  // As the program's exit closes every net.
  ASSERT_TRUE(wxDocManager::GetDocumentManager()->CloseDocument(l_pcFirst, false));
  korvel_test::SettleInput();
  ASSERT_EQ(Docs().size(), 1u);
  EXPECT_EQ(KR_Core::Instance()->GetPausedAnimation(l_pcFirst), nullptr);
  EXPECT_EQ(Playing(), l_pcSecondGame);
  EXPECT_EQ(AnimationWindows().size(), 1u);
}
