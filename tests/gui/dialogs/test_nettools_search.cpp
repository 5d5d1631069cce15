// The search dialog on opened nets: one dialog per net, stepping through the hits with their
// button states, an invalid expression, and a screenshot with a hit selected.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "DocumentFixture.h"
#include "GuiFixtures.h"
#include "ScreenGrab.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/KR_DLG_SearchId.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "ogl/ogl.h"

namespace {

// Drives each search dialog with synthetic events rather than a mouse, so a handler has finished
// when Press returns and its outcome can be read at once. The tests judge that outcome by the
// dialog's hit list and current index, by the selection state of the shapes, by the enabled state
// of the buttons and by the messages recorded by the dialog helpers.
class SearchTest : public DocumentTest {
 protected:
  void Open(const std::vector<std::string>& p_vExamples) {
    std::vector<std::string> l_vFiles;
    for (const std::string& l_sExample : p_vExamples) l_vFiles.push_back(CopyExample(l_sExample));
    ASSERT_TRUE(Start(l_vFiles));
    Settle();
  }
  // The event goes straight to the dialog and is dispatched by its id. The button itself takes no
  // part, so its enabled state does not hold a press back; the tests check that state separately.
  static void Press(KR_DLG_SearchId* p_pcDialog, int p_nId) {
    wxCommandEvent l_cPress(wxEVT_BUTTON, p_nId);
    l_cPress.SetEventObject(p_pcDialog);
    p_pcDialog->GetEventHandler()->ProcessEvent(l_cPress);
  }
  static std::string NameOfHit(KR_DLG_SearchId* p_pcDialog) {
    if (p_pcDialog->GetCurrent() >= p_pcDialog->GetHits().size()) return "<none>";
    KR_Data* l_pcElement = p_pcDialog->GetHits()[p_pcDialog->GetCurrent()]->GetParent();
    return l_pcElement->GetAttribute(wxT("Name"))->GetValueString().ToStdString();
  }
  // The selection is kept on the drawn shape, so a graphic without a shape counts as not selected
  // instead of being dereferenced.
  static bool Selected(KR_Graphic* p_pcGraphic) {
    return p_pcGraphic->GetPrimitive() && p_pcGraphic->GetPrimitive()->Selected();
  }
};

// A pixel is dark when its three channels add up to less than 250: grey 83 gives 249 and counts,
// grey 84 gives 252 and does not. Pure red, with 255, is not dark either, so coloured areas do not
// pass for black text.
bool HasDark(const wxImage& p_cImage, const wxRect& p_cRect) {
  // The rectangle is clipped to the image, because the pixel getters need coordinates inside it.
  // GetBottom and GetRight already name the last row and column, so with "<" that last row and
  // column stay out. A rectangle wholly outside the image gives false.
  for (int l_nY = std::max(0, p_cRect.y); l_nY < std::min(p_cImage.GetHeight(), p_cRect.GetBottom()); ++l_nY)
    for (int l_nX = std::max(0, p_cRect.x); l_nX < std::min(p_cImage.GetWidth(), p_cRect.GetRight()); ++l_nX)
      if (p_cImage.GetRed(l_nX, l_nY) + p_cImage.GetGreen(l_nX, l_nY) + p_cImage.GetBlue(l_nX, l_nY) < 250)
        return true;
  return false;
}

}  // namespace

TEST_F(SearchTest, EachNetSearchesWithItsOwnDialog) {
  Open({"producer_consumer.pn", "mutual_exclusion.pn"});
  // A fatal assertion inside Open leaves only Open and not the test, so the count is checked here
  // before both documents are indexed.
  ASSERT_EQ(Docs().size(), 2u);
  KR_MDI_View* l_pcFirst = ViewOf(Docs()[0]);
  KR_MDI_View* l_pcSecond = ViewOf(Docs()[1]);
  KR_DLG_SearchId* l_pcOne = l_pcFirst->GetSearchIdDialog();
  KR_DLG_SearchId* l_pcOther = l_pcSecond->GetSearchIdDialog();
  ASSERT_TRUE(l_pcOne && l_pcOther);
  EXPECT_NE(l_pcOne, l_pcOther);
  // Asking again has to return the same pointer: the text and the hits live in the dialog and
  // would be lost with a new one per call.
  EXPECT_EQ(l_pcFirst->GetSearchIdDialog(), l_pcOne);
  EXPECT_TRUE(l_pcOne->GetTitle().EndsWith(wxT(": Search nodes")));

  // The same text finds a place in each net, each in its own.
  for (KR_DLG_SearchId* l_pcDialog : {l_pcOne, l_pcOther})
    l_pcDialog->GetTextEntry()->SetValue(wxT("^m"));
  // Empties the record, so that the check after the two presses sees only what those presses
  // brought up.
  korvel_test::TakeShownDialogs();
  Press(l_pcOne, KR_DLG_SearchId::ID_FIRST);
  Press(l_pcOther, KR_DLG_SearchId::ID_FIRST);
  // The anchor matters: "consumed" contains an m too, but only "made" begins with one in this net.
  EXPECT_EQ(NameOfHit(l_pcOne), "made");
  EXPECT_EQ(NameOfHit(l_pcOther), "mutex");
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
  // Guards the index 0 below; the expectations on the names above would let the test run on with
  // an empty list.
  ASSERT_FALSE(l_pcOne->GetHits().empty() || l_pcOther->GetHits().empty());
  EXPECT_TRUE(Selected(l_pcOne->GetHits()[0]));
  EXPECT_TRUE(Selected(l_pcOther->GetHits()[0]));

  // The menu command shows the view's dialog.
  wxCommandEvent l_cSearch(wxEVT_MENU, KR_ID_SEARCH);
  // Only the second view gets the command. The presses above worked on hidden dialogs, so the
  // first one must still be hidden afterwards.
  l_pcSecond->ProcessEvent(l_cSearch);
  EXPECT_TRUE(l_pcOther->IsShown());
  EXPECT_FALSE(l_pcOne->IsShown());
}

TEST_F(SearchTest, NextAndPrevWalkTheHitsWithoutWrappingAround) {
  Open({"producer_consumer.pn"});
  KR_DLG_SearchId* l_pcDialog = ViewOf(Docs()[0])->GetSearchIdDialog();
  ASSERT_NE(l_pcDialog, nullptr);
  // Before any search there are no hits to step through, so both directions start disabled.
  EXPECT_FALSE(l_pcDialog->GetNextButton()->IsEnabled());
  EXPECT_FALSE(l_pcDialog->GetPrevButton()->IsEnabled());
  l_pcDialog->GetTextEntry()->SetValue(wxT("e"));
  // All five place names contain an "e", so First yields five hits and stands on index 0: there is
  // a next hit but no previous one.
  Press(l_pcDialog, KR_DLG_SearchId::ID_FIRST);
  EXPECT_EQ(NameOfHit(l_pcDialog), "ready");
  EXPECT_TRUE(l_pcDialog->GetNextButton()->IsEnabled());
  EXPECT_FALSE(l_pcDialog->GetPrevButton()->IsEnabled());
  // Editing the text after First does not change the running search.
  l_pcDialog->GetTextEntry()->SetValue(wxT("nothing"));
  // The walk begins with the hit First stopped at, and four Next presses add the other four. If
  // Next read the entry again, it would look for "nothing" and the list of names would differ.
  std::vector<std::string> l_vVisited = {NameOfHit(l_pcDialog)};
  for (int i = 0; i < 4; ++i) {
    Press(l_pcDialog, KR_DLG_SearchId::ID_NEXT);
    l_vVisited.push_back(NameOfHit(l_pcDialog));
  }
  EXPECT_EQ(l_vVisited, (std::vector<std::string>{"ready", "made", "buffer", "free", "consumed"}));
  EXPECT_TRUE(l_pcDialog->GetPrevButton()->IsEnabled());
  // Past the last place: nothing more, and Prev walks back.
  Press(l_pcDialog, KR_DLG_SearchId::ID_NEXT);
  EXPECT_FALSE(l_pcDialog->GetNextButton()->IsEnabled());
  EXPECT_TRUE(l_pcDialog->GetPrevButton()->IsEnabled());
  Press(l_pcDialog, KR_DLG_SearchId::ID_PREV);
  // The extra Next counted as no step: the walk stood on "consumed", and a single Prev leads to
  // "free", the hit just before it.
  EXPECT_EQ(NameOfHit(l_pcDialog), "free");

  // All selects every hit; an ID search then finds one place.
  l_pcDialog->GetTextEntry()->SetValue(wxT("e"));
  // All starts a new search, so it takes the text as it stands now; the entry had to be set back
  // to "e" first.
  Press(l_pcDialog, KR_DLG_SearchId::ID_ALL);
  ASSERT_EQ(l_pcDialog->GetHits().size(), 5u);
  for (KR_Graphic* l_pcHit : l_pcDialog->GetHits()) EXPECT_TRUE(Selected(l_pcHit));
  l_pcDialog->GetKindBox()->SetSelection(1);
  // Setting the selection from code sends no event, so the change of kind is announced by hand;
  // otherwise the dialog's handler would not run.
  wxCommandEvent l_cKind(wxEVT_RADIOBOX, KR_DLG_SearchId::ID_KIND);
  l_pcDialog->GetEventHandler()->ProcessEvent(l_cKind);
  // Another kind drops the hits and their selection.
  EXPECT_TRUE(l_pcDialog->GetHits().empty());
  EXPECT_FALSE(l_pcDialog->GetTextEntry()->IsShown());
}

TEST_F(SearchTest, InvalidExpressionIsReportedAndFindsNothing) {
  Open({"producer_consumer.pn"});
  KR_DLG_SearchId* l_pcDialog = ViewOf(Docs()[0])->GetSearchIdDialog();
  ASSERT_NE(l_pcDialog, nullptr);
  struct Case {
    const char* m_pchText;
    bool m_bInvert;
    const char* m_pchMessage;
  };
  // The first row inverts the search on purpose. With inversion, an expression that matches
  // nothing would turn every node into a hit, so an unclosed group must be refused before any
  // matching. The second row is a valid expression that no name matches.
  const Case l_aCases[] = {
      {"(", true, "\"(\" is not a valid regular expression."},
      {"zzz", false, "Node not found"},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchText);
    l_pcDialog->GetTextEntry()->SetValue(wxString::FromUTF8(l_rCase.m_pchText));
    l_pcDialog->GetInvertBox()->SetValue(l_rCase.m_bInvert);
    korvel_test::TakeShownDialogs();
    Press(l_pcDialog, KR_DLG_SearchId::ID_FIRST);
    EXPECT_TRUE(l_pcDialog->GetHits().empty());
    std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
    // Exactly one message per press, neither silence nor a second report. The assertion is fatal
    // because the lines below read element 0.
    ASSERT_EQ(l_vShown.size(), 1u);
    EXPECT_EQ(l_vShown[0].title, "Search");
    EXPECT_EQ(l_vShown[0].message, l_rCase.m_pchMessage);
    EXPECT_FALSE(l_pcDialog->GetNextButton()->IsEnabled());
  }
}

TEST_F(SearchTest, ScreenshotOfTheSearchDialogWithAHitSelected) {
  Open({"producer_consumer.pn"});
  KR_MDI_View* l_pcView = ViewOf(Docs()[0]);
  KR_DLG_SearchId* l_pcDialog = l_pcView->GetSearchIdDialog();
  ASSERT_NE(l_pcDialog, nullptr);
  l_pcDialog->GetTextEntry()->SetValue(wxT("buffer"));
  l_pcDialog->GetExactBox()->SetValue(true);
  // The dialog has to be visible before it can be grabbed; pressing First alone does not show it.
  wxCommandEvent l_cSearch(wxEVT_MENU, KR_ID_SEARCH);
  l_pcView->ProcessEvent(l_cSearch);
  Press(l_pcDialog, KR_DLG_SearchId::ID_FIRST);
  ASSERT_EQ(l_pcDialog->GetHits().size(), 1u);
  EXPECT_TRUE(Selected(l_pcDialog->GetHits()[0]));
  EXPECT_EQ(NameOfHit(l_pcDialog), "buffer");

  const std::string l_sPng = m_cDir.file("search-dialog.png");
  // The grab works in screen coordinates, but the image starts at the client area's corner, so
  // this point is the image's pixel (0, 0).
  const wxPoint l_cOrigin = l_pcDialog->ClientToScreen(wxPoint(0, 0));
  // Converts a control's place on the screen to image pixels. With the origin at (100, 50), a
  // control at (130, 90) lands at (30, 40).
  auto l_fLocal = [&](wxWindow* p_pcWindow) {
    wxRect l_cRect = p_pcWindow->GetScreenRect();
    l_cRect.Offset(-l_cOrigin);
    return l_cRect;
  };
  std::vector<std::string> l_vWrong;
  // Other test programs may share the display for a moment: a few attempts.
  for (int l_nAttempt = 0; l_nAttempt < 5; ++l_nAttempt) {
    // Brings the dialog to the front and repaints it, then lets pending events run, so that the
    // grab does not catch an old or covered picture.
    l_pcDialog->Raise();
    l_pcDialog->Refresh();
    l_pcDialog->Update();
    Settle();
    const wxSize l_cSize = l_pcDialog->GetClientSize();
    wxImage l_cShot = korvel_test::GrabScreen(wxRect(l_cOrigin, l_cSize));
    // The image is written and read back, so the checks judge the very file that remains as the
    // screenshot.
    ASSERT_TRUE(l_cShot.SaveFile(wxString::FromUTF8(l_sPng), wxBITMAP_TYPE_PNG));
    wxImage l_cImage;
    ASSERT_TRUE(l_cImage.LoadFile(wxString::FromUTF8(l_sPng), wxBITMAP_TYPE_PNG));
    // The searched text at the entry's left, blank at its right; the enabled Next button's
    // label.
    const wxRect l_cText = l_fLocal(l_pcDialog->GetTextEntry());
    const wxRect l_cNext = l_fLocal(l_pcDialog->GetNextButton());
    // Each attempt is judged afresh; only the findings of the last one reach the expectation after
    // the loop.
    l_vWrong.clear();
    // The left third, set in from the edges so that the entry's border does not count as text.
    if (!HasDark(l_cImage, wxRect(l_cText.x + 4, l_cText.y + 5, l_cText.width / 3, l_cText.height - 10)))
      l_vWrong.push_back("text");
    // The last third without its final 6 pixels: an entry 180 wide is examined from 120 up to 174.
    // Dark pixels here would mean that something other than the short text was captured.
    if (HasDark(l_cImage, wxRect(l_cText.x + l_cText.width * 2 / 3, l_cText.y + 5,
                                 l_cText.width / 3 - 6, l_cText.height - 10)))
      l_vWrong.push_back("blank entry");
    if (!HasDark(l_cImage, wxRect(l_cNext.x + 4, l_cNext.y + 4, l_cNext.width - 8, l_cNext.height - 8)))
      l_vWrong.push_back("Next label");
    if (l_vWrong.empty()) break;
  }
  EXPECT_EQ(l_vWrong, std::vector<std::string>());
}

TEST_F(SearchTest, AHitInASubnetOpensTheSubnetsViewAndIsSelectedThere) {
  Open({"refined_consumer.pn"});
  KR_MDI_View* l_pcTop = ViewOf(Docs()[0]);
  KR_DLG_SearchId* l_pcDialog = l_pcTop->GetSearchIdDialog();
  ASSERT_NE(l_pcDialog, nullptr);
  // The subnet has no view yet, so a view found after the search must have been opened by it.
  EXPECT_EQ(l_pcDialog->FindView(2), nullptr);
  l_pcDialog->GetTextEntry()->SetValue(wxT("holding"));
  l_pcDialog->GetExactBox()->SetValue(true);
  Press(l_pcDialog, KR_DLG_SearchId::ID_FIRST);
  Settle();
  ASSERT_EQ(l_pcDialog->GetHits().size(), 1u);
  KR_Graphic* l_pcHit = l_pcDialog->GetHits()[0];
  EXPECT_EQ(l_pcHit->GetNetnumber(), 2u);
  KR_MDI_View* l_pcSubnet = l_pcDialog->FindView(2);
  ASSERT_NE(l_pcSubnet, nullptr);
  EXPECT_NE(l_pcSubnet, l_pcTop);
  EXPECT_TRUE(Selected(l_pcHit));
}

TEST_F(SearchTest, HitsDeletedWhileTheDialogStaysOpenAreDropped) {
  Open({"producer_consumer.pn"});
  KR_MDI_View* l_pcView = ViewOf(Docs()[0]);
  KR_DLG_SearchId* l_pcDialog = l_pcView->GetSearchIdDialog();
  ASSERT_NE(l_pcDialog, nullptr);
  l_pcDialog->GetTextEntry()->SetValue(wxT("e"));
  Press(l_pcDialog, KR_DLG_SearchId::ID_ALL);
  ASSERT_EQ(l_pcDialog->GetHits().size(), 5u);
  // After the deletion this pointer serves only as a value to compare and to ask IsLive about; the
  // test does not dereference it again.
  KR_Graphic* l_pcFirst = l_pcDialog->GetHits()[0];
  EXPECT_TRUE(l_pcDialog->IsLive(l_pcFirst));
  // Only the first hit selected, then deleted through the view.
  l_pcView->SelectAll(false);
  // All had left five graphics selected. The delete command works on the selection, so it is
  // cleared first and one graphic chosen, or the other hits would go too.
  l_pcFirst->Select(true, nullptr);
  wxCommandEvent l_cDelete(wxEVT_MENU, KR_ID_DELETE);
  l_pcView->ProcessEvent(l_cDelete);
  EXPECT_FALSE(l_pcDialog->IsLive(l_pcFirst));
  // Prev steps over the deleted hit to the last live one before the end.
  Press(l_pcDialog, KR_DLG_SearchId::ID_PREV);
  // Four hits remain: made, buffer, free, consumed. Index 2 among them is "free", so the position
  // counts in the shortened list and not in the old one of five.
  ASSERT_EQ(l_pcDialog->GetHits().size(), 4u);
  for (KR_Graphic* l_pcHit : l_pcDialog->GetHits()) EXPECT_NE(l_pcHit, l_pcFirst);
  EXPECT_EQ(l_pcDialog->GetCurrent(), 2u);
  EXPECT_EQ(NameOfHit(l_pcDialog), "free");
}

// Saving the net under another name renames its open search dialog.
TEST_F(SearchTest, TheDialogsTitleFollowsARenameOfTheNet) {
  Open({"mutual_exclusion.pn"});
  KR_MDI_View* l_pcView = ViewOf(Docs()[0]);
  ASSERT_TRUE(gui_test::ChooseMenuEntry(l_pcView->GetChildframe(), KR_ID_SEARCH));
  KR_DLG_SearchId* l_pcDialog = l_pcView->GetSearchIdDialog();
  ASSERT_NE(l_pcDialog, nullptr);
  EXPECT_TRUE(l_pcDialog->IsShown());
  EXPECT_EQ(l_pcDialog->GetTitle(), wxT("mutual_exclusion.pn: Search nodes"));
  // Saving under a new path changes the document's name while the dialog is open. The title shows
  // the bare file name, without the directory.
  ASSERT_TRUE(Docs()[0]->SaveAsPath(wxString::FromUTF8(m_cDir.file("renamed.pn"))));
  EXPECT_EQ(l_pcDialog->GetTitle(), wxT("renamed.pn: Search nodes"));
  // The same dialog serves the renamed net.
  EXPECT_EQ(l_pcView->GetSearchIdDialog(), l_pcDialog);
}
