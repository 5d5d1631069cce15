// The Elements menu's one-letter shortcuts as a user types them: a click puts the pointer (and,
// with a window manager, the focus) into the net window, the key goes wherever the X server
// sends it, and the next click on the canvas makes an element of the chosen class. Whichever
// pane of the net window has the focus, the key chooses the class; in a text field it is text.
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "InputFixture.h"
#include "RealInput.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_gui/dialogs/KR_DLG_SearchId.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/widgets/KR_WDG_DeclarationTreectrl.h"
#include "kr_gui/widgets/KR_WDG_GraphTreectrl.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

namespace {

class ElementShortcutsTest : public InputTest {
 protected:
  // The key typed, then a click on an empty spot of the canvas: the number of new nodes of
  // the class.
  size_t MadeByKeyAndClick(int p_nKey, const wxString& p_sClass, double p_nAcross) {
    const size_t l_nBefore = Count(p_sClass);
    korvel_test::TypeKey(p_nKey);
    korvel_test::ClickAt(m_pcCanvas, EmptySpot(p_nAcross, 0.7));
    return Count(p_sClass) - l_nBefore;
  }
  // A click on the first item of the tree below its root, which takes the focus there.
  void ClickIntoTree(wxTreeCtrl* p_pcTree) {
    ASSERT_NE(p_pcTree, nullptr);
    wxTreeItemIdValue l_cCookie;
    wxTreeItemId l_cItem = p_pcTree->GetFirstChild(p_pcTree->GetRootItem(), l_cCookie);
    ASSERT_TRUE(l_cItem.IsOk());
    wxRect l_cRect;
    ASSERT_TRUE(p_pcTree->GetBoundingRect(l_cItem, l_cRect, true));
    korvel_test::ClickAt(p_pcTree, wxPoint(l_cRect.x + l_cRect.width / 2, l_cRect.y + l_cRect.height / 2));
    // The keys go where the X server puts the keyboard, which a window manager answering late
    // moves after the click.
    EXPECT_TRUE(korvel_test::WaitUntilFocused(p_pcTree));
  }
};

TEST_F(ElementShortcutsTest, KeysTypedAfterAClickOnTheCanvasChooseTheClassOfTheNextClick) {
  OpenOnScreen("producer_consumer.pn");
  korvel_test::ClickAt(m_pcCanvas, EmptySpot(0.5, 0.5));
  // The keys go where the X server puts the keyboard, which a window manager answering late
  // moves after the click.
  ASSERT_TRUE(korvel_test::WaitUntilFocused(m_pcCanvas));
  EXPECT_EQ(MadeByKeyAndClick('p', wxT("Place"), 0.2), 1u);
  EXPECT_EQ(MadeByKeyAndClick('t', wxT("Transition"), 0.4), 1u);
  // Select: a click on the empty canvas makes nothing.
  const size_t l_nPlaces = Count(wxT("Place")), l_nTransitions = Count(wxT("Transition"));
  korvel_test::TypeKey('s');
  korvel_test::ClickAt(m_pcCanvas, EmptySpot(0.6, 0.7));
  EXPECT_EQ(Count(wxT("Place")), l_nPlaces);
  EXPECT_EQ(Count(wxT("Transition")), l_nTransitions);
}

TEST_F(ElementShortcutsTest, KeysChooseTheClassWhileASidePaneOfTheNetWindowHasTheFocus) {
  OpenOnScreen("shared_printers.colpn");
  KR_GUI_Mainframe* l_pcFrame = KR_GUI_Mainframe::GetMainframe();
  ClickIntoTree(Shown<KR_WDG_DeclarationTreectrl>(l_pcFrame));
  // Not the tree's search by first letter: the place tool.
  EXPECT_EQ(MadeByKeyAndClick('p', wxT("Place"), 0.2), 1u);
  ClickIntoTree(Shown<KR_WDG_GraphTreectrl>(l_pcFrame));
  EXPECT_EQ(MadeByKeyAndClick('t', wxT("Transition"), 0.4), 1u);
}

TEST_F(ElementShortcutsTest, LettersTypedIntoATextFieldAreText) {
  OpenOnScreen("producer_consumer.pn");
  korvel_test::ClickAt(m_pcCanvas, EmptySpot(0.5, 0.5));
  korvel_test::TypeKey('F', wxMOD_CONTROL | wxMOD_SHIFT);
  KR_DLG_SearchId* l_pcSearch = m_pcView->GetSearchIdDialog();
  ASSERT_TRUE(l_pcSearch && l_pcSearch->IsShown());
  ASSERT_TRUE(WaitUntilViewable(l_pcSearch));
  // A window manager gives the keyboard to the window clicked; without one the dialog takes it
  // when it comes to the front.
  if (!korvel_test::HasWindowManager()) l_pcSearch->Raise();
  wxTextCtrl* l_pcText = l_pcSearch->GetTextEntry();
  korvel_test::SettleInput();
  korvel_test::ClickAt(l_pcText, wxPoint(l_pcText->GetClientSize().x / 2, l_pcText->GetClientSize().y / 2));
  ASSERT_TRUE(korvel_test::WaitUntilFocused(l_pcText));
  korvel_test::TypeText(wxT("pt"));
  EXPECT_EQ(l_pcText->GetValue(), wxT("pt"));
  EXPECT_EQ(m_pcCanvas->GetEditElement(), nullptr);
  l_pcSearch->Hide();
}

}  // namespace
