// The property dialog's guard and inscription pages as a user works them: a click into the
// grid's cell, the text typed and Return, then a click on Check or OK. Check judges what was
// typed; OK refuses a text that does not pass (with the check's findings in a message) and keeps
// the dialog open; Cancel leaves the net as it was.
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/grid.h>

#include "ColouredPagesFixture.h"
#include "InputFixture.h"
#include "RealInput.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

namespace {

class PropertyCheckTest : public ColouredPages {
 protected:
  void SetUp() override {
    ColouredPages::SetUp();
    ASSERT_TRUE(InputTest::WaitUntilViewable(KR_GUI_Mainframe::GetMainframe()));
    InputTest::CloseLogWindow();
  }
  // The page brought to the front, as its tab shows it; the dialog on the screen.
  static void ShowPage(KR_DLG_ShapeProperties* p_pcDialog, KR_WDG_ColPage* p_pcPage) {
    wxWindow* l_pcPage = p_pcPage->GetGrid()->GetParent();
    while (l_pcPage && !dynamic_cast<wxBookCtrlBase*>(l_pcPage->GetParent())) l_pcPage = l_pcPage->GetParent();
    ASSERT_NE(l_pcPage, nullptr);
    auto* l_pcBook = static_cast<wxBookCtrlBase*>(l_pcPage->GetParent());
    l_pcBook->SetSelection(size_t(l_pcBook->FindPage(l_pcPage)));
    ASSERT_TRUE(InputTest::WaitUntilViewable(p_pcDialog));
  }
  // A click into the value cell of the first set, the text typed over it, and Return.
  static void TypeIntoValueCell(KR_WDG_ColPage* p_pcPage, const wxString& p_sText) {
    wxGrid* l_pcGrid = p_pcPage->GetGrid();
    const wxRect l_cCell = l_pcGrid->CellToRect(0, 1);
    int l_nX = 0, l_nY = 0;
    l_pcGrid->CalcScrolledPosition(l_cCell.x + l_cCell.width / 2, l_cCell.y + l_cCell.height / 2, &l_nX, &l_nY);
    korvel_test::ClickAt(l_pcGrid->GetGridWindow(), wxPoint(l_nX, l_nY));
    korvel_test::TypeText(p_sText);
    korvel_test::TypeKey(WXK_RETURN);
  }
  static void ClickButton(wxWindow* p_pcDialog, int p_nId) {
    auto* l_pcButton = dynamic_cast<wxButton*>(p_pcDialog->FindWindow(p_nId));
    ASSERT_NE(l_pcButton, nullptr);
    const wxSize l_cSize = l_pcButton->GetClientSize();
    korvel_test::ClickAt(l_pcButton, wxPoint(l_cSize.x / 2, l_cSize.y / 2));
  }
};

TEST_F(PropertyCheckTest, CheckJudgesTheTypedTextAndOkRefusesOneThatDoesNotPass) {
  for (const bool l_bGuard : {true, false}) {
    SCOPED_TRACE(l_bGuard ? "guard" : "inscription");
    KR_Graphic* l_pcElement = l_bGuard ? m_pcTransition : m_pcArc;
    const wxString l_sTable = l_bGuard ? KR_DS_CPN_GUARDLIST : KR_DS_CPN_INSCRIPTION;
    const char* l_pchGood = l_bGuard ? "x>1" : "x";
    SetRows(l_pcElement->GetParent(), l_sTable, {{"Main", l_pchGood}});
    bool l_bClosed = false;
    EditProperties({l_pcElement}, [&](KR_DLG_ShapeProperties* p_pcDialog) {
      const PageIds l_cPage = ColouredPage(p_pcDialog, l_bGuard);
      ASSERT_NE(nullptr, l_cPage.m_pcPage);
      ShowPage(p_pcDialog, l_cPage.m_pcPage);
      // The stored text passes; the typed one does not.
      TypeIntoValueCell(l_cPage.m_pcPage, wxT("x+"));
      EXPECT_EQ(l_cPage.m_pcPage->GetGrid()->GetCellValue(0, 1), wxT("x+"));
      korvel_test::TakeShownDialogs();
      ClickButton(p_pcDialog, l_cPage.m_nCheck);
      EXPECT_EQ(l_cPage.m_pcPage->GetLastTip(), wxString());
      ClickButton(p_pcDialog, wxID_OK);
      const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
      ASSERT_EQ(l_vShown.size(), 1u);
      EXPECT_EQ(l_vShown[0].title, l_bGuard ? "Check guard" : "Check expression");
      // The parser's place of the fault, first to last column.
      EXPECT_NE(l_vShown[0].message.find("Line 1 Column 3: syntax error"), std::string::npos) << l_vShown[0].message;
      EXPECT_TRUE(p_pcDialog->IsModal());
      EXPECT_EQ(l_cPage.m_pcPage->GetGrid()->GetCellValue(0, 1), wxT("x+"));
      EXPECT_EQ((Strings{std::string("Main=") + l_pchGood}), Cells(l_pcElement->GetParent(), l_sTable));
      // Mended: Check passes, OK stores and closes.
      TypeIntoValueCell(l_cPage.m_pcPage, l_bGuard ? wxT("x<5") : wxT("2`x"));
      ClickButton(p_pcDialog, l_cPage.m_nCheck);
      EXPECT_NE(l_cPage.m_pcPage->GetLastTip(), wxString());
      // The tip goes with the next click, which it takes.
      ClickButton(p_pcDialog, wxID_OK);
      EXPECT_TRUE(p_pcDialog->IsModal());
      ClickButton(p_pcDialog, wxID_OK);
      korvel_test::SettleInput();
      l_bClosed = !p_pcDialog->IsModal();
    });
    EXPECT_TRUE(l_bClosed);
    EXPECT_EQ((Strings{std::string("Main=") + (l_bGuard ? "x<5" : "2`x")}), Cells(l_pcElement->GetParent(), l_sTable));
  }
}

TEST_F(PropertyCheckTest, CancelAfterARefusedOkLeavesTheNetAsItWas) {
  SetRows(m_pcTransition->GetParent(), KR_DS_CPN_GUARDLIST, {{"Main", "x>1"}});
  m_pcDoc->Modify(false);
  EditProperties({m_pcTransition}, [&](KR_DLG_ShapeProperties* p_pcDialog) {
    const PageIds l_cPage = ColouredPage(p_pcDialog, true);
    ASSERT_NE(nullptr, l_cPage.m_pcPage);
    ShowPage(p_pcDialog, l_cPage.m_pcPage);
    TypeIntoValueCell(l_cPage.m_pcPage, wxT("x>"));
    ClickButton(p_pcDialog, wxID_OK);
    EXPECT_TRUE(p_pcDialog->IsModal());
    ClickButton(p_pcDialog, wxID_CANCEL);
    korvel_test::SettleInput();
    EXPECT_FALSE(p_pcDialog->IsModal());
  });
  EXPECT_EQ((Strings{"Main=x>1"}), Cells(m_pcTransition->GetParent(), KR_DS_CPN_GUARDLIST));
  EXPECT_FALSE(m_pcDoc->IsModified());
}

}  // namespace
