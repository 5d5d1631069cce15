// The property dialog's guard, inscription and marking pages as a user works them: a click into
// the grid's cell, the text typed and Return, then a click on Check or OK. Check judges what was
// typed; OK refuses a text that does not pass (with the check's findings in a message) and keeps
// the dialog open; Cancel leaves the net as it was. A plain place's marking typed into its field
// after a double click on the place, and a fault-tree event's rate typed through Edit, are
// refused the same way when the net does not take them. A coloured place's total is read off
// its tab.
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include <functional>
#include <sstream>

#include "ColouredPagesFixture.h"
#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "TestPaths.h"
#include "InputFixture.h"
#include "RealInput.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_core/KR_XmlWriter.h"
#include "kr_ds/attributes/KR_DS_ListAttribute.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/KR_GUI_UserServices.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColorSetSetting.h"
#include "kr_gui/widgets/KR_WDG_DeclarationTreectrl.h"
#include "kr_gui/dialogs/KR_DLG_ShapeProperties.h"
#include "kr_gui/widgets/dialogs/KR_WDG_ColExtMarkingList.h"
#include "kr_gui/widgets/dialogs/KR_WDG_ColStMarkingList.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogBool.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogList.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogText.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

namespace {

// The page of the dialog's book that holds the window brought to the front, as a click on its
// tab does.
void ShowTab(wxWindow* p_pcWindow) {
  wxWindow* l_pcPage = p_pcWindow;
  while (l_pcPage && !dynamic_cast<wxBookCtrlBase*>(l_pcPage->GetParent())) l_pcPage = l_pcPage->GetParent();
  ASSERT_NE(l_pcPage, nullptr);
  auto* l_pcBook = static_cast<wxBookCtrlBase*>(l_pcPage->GetParent());
  l_pcBook->SetSelection(size_t(l_pcBook->FindPage(l_pcPage)));
}

// The point of the table's grid window in the middle of the cell, where it is scrolled to.
wxPoint CellPoint(wxGrid* p_pcGrid, int p_nRow, int p_nCol) {
  const wxRect l_cCell = p_pcGrid->CellToRect(p_nRow, p_nCol);
  int l_nX = 0, l_nY = 0;
  p_pcGrid->CalcScrolledPosition(l_cCell.x + l_cCell.width / 2, l_cCell.y + l_cCell.height / 2, &l_nX, &l_nY);
  return wxPoint(l_nX, l_nY);
}

class PropertyCheckTest : public ColouredPages {
 protected:
  void SetUp() override {
    ColouredPages::SetUp();
    ASSERT_TRUE(InputTest::WaitUntilViewable(KR_GUI_Mainframe::GetMainframe()));
    InputTest::CloseLogWindow();
  }
  // The page brought to the front, as its tab shows it; the dialog on the screen.
  static void ShowPage(KR_DLG_ShapeProperties* p_pcDialog, wxGrid* p_pcGrid) {
    ASSERT_NO_FATAL_FAILURE(ShowTab(p_pcGrid));
    ASSERT_TRUE(InputTest::WaitUntilViewable(p_pcDialog));
  }
  // A click into the cell (by default the value cell of the first set), the text typed over
  // it, and Return.
  static void TypeIntoValueCell(wxGrid* p_pcGrid, const wxString& p_sText, int p_nCol = 1, int p_nRow = 0) {
    korvel_test::ClickAt(p_pcGrid->GetGridWindow(), CellPoint(p_pcGrid, p_nRow, p_nCol));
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
      ShowPage(p_pcDialog, l_cPage.m_pcPage->GetGrid());
      // The stored text passes; the typed one does not.
      TypeIntoValueCell(l_cPage.m_pcPage->GetGrid(), wxT("x+"));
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
      TypeIntoValueCell(l_cPage.m_pcPage->GetGrid(), l_bGuard ? wxT("x<5") : wxT("2`x"));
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

// The place's marking page: its save writes the table and the place's token total, and the
// check reads both the colour and the number cells of what was typed.
TEST_F(PropertyCheckTest, MarkingCheckJudgesTheTypedTableAndOkRefusesOneThatDoesNotPass) {
  KR_DS_Node* l_pcPlace = Node(m_pcPlace);
  SetRows(l_pcPlace, KR_DS_CPN_MARKINGLIST, {{"1", "2"}});
  l_pcPlace->GetAttribute(wxT("Marking"))->SetValueString(wxT("2"), false);
  bool l_bClosed = false;
  EditProperties({m_pcPlace}, [&](KR_DLG_ShapeProperties* p_pcDialog) {
    auto* l_pcPage = Page<KR_WDG_ColExtMarkingList>(p_pcDialog, KR_DS_CPN_MARKINGLIST);
    ASSERT_NE(nullptr, l_pcPage);
    wxGrid* l_pcGrid = l_pcPage->GetColorGrid();
    ShowPage(p_pcDialog, l_pcGrid);
    // The stored colour is one of C's; the typed ones are no expression at all (the colour
    // parser shows its finding itself, once) and a name the net does not know (logged only).
    const struct {
      const wxChar* m_pchTyped;
      const char* m_pchTitle;
      const char* m_pchFinding;
    } l_aCases[] = {
        {wxT("1+"), "Syntax checking of Colorset Definition", "1+: Invalid symbol: +"},
        {wxT("4"), "Check marking", "Error Position: 4"},
        {wxT("all()+1"), "Check marking", "Error Position: all()+1"},
    };
    for (const auto& l_rCase : l_aCases) {
      SCOPED_TRACE(l_rCase.m_pchFinding);
      TypeIntoValueCell(l_pcGrid, l_rCase.m_pchTyped, 0);
      EXPECT_EQ(l_pcGrid->GetCellValue(0, 0), l_rCase.m_pchTyped);
      ClickButton(p_pcDialog, l_pcPage->CheckId());
      EXPECT_EQ(l_pcPage->GetLastTip(), wxString());
      korvel_test::TakeShownDialogs();
      ClickButton(p_pcDialog, wxID_OK);
      const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
      std::string l_sShown;
      for (const korvel_test::ShownDialog& l_rShown : l_vShown) l_sShown += l_rShown.title + ": " + l_rShown.message + "\n";
      ASSERT_EQ(l_vShown.size(), 1u) << l_sShown;
      EXPECT_EQ(l_vShown[0].title, l_rCase.m_pchTitle);
      EXPECT_NE(l_vShown[0].message.find(l_rCase.m_pchFinding), std::string::npos) << l_vShown[0].message;
      EXPECT_TRUE(p_pcDialog->IsModal());
      EXPECT_EQ(l_pcGrid->GetCellValue(0, 0), l_rCase.m_pchTyped);
      EXPECT_EQ((Strings{"1=2"}), Cells(l_pcPlace, KR_DS_CPN_MARKINGLIST));
      EXPECT_EQ(l_pcPlace->GetAttribute(wxT("Marking"))->GetValueString(), wxT("2"));
    }
    // Mended, with another number and a second row: Check passes, OK stores both and closes.
    TypeIntoValueCell(l_pcGrid, wxT("3"), 0);
    TypeIntoValueCell(l_pcGrid, wxT("4"), 1);
    ClickButton(p_pcDialog, l_pcPage->AddId());
    EXPECT_EQ(l_pcGrid->GetNumberRows(), 2);
    TypeIntoValueCell(l_pcGrid, wxT("1"), 0, 1);
    TypeIntoValueCell(l_pcGrid, wxT("5"), 1, 1);
    korvel_test::TakeShownDialogs();
    ClickButton(p_pcDialog, l_pcPage->CheckId());
    EXPECT_EQ(l_pcPage->GetLastTip(), wxT("The marking definition is correct."));
    // The answer is said in a box over the dialog, which the next click does not have to close.
    bool l_bAnswered = false;
    for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
      l_bAnswered = l_bAnswered || l_rShown.message.find("The marking definition is correct.") != std::string::npos;
    EXPECT_TRUE(l_bAnswered);
    EXPECT_EQ((Strings{"1=2"}), Cells(l_pcPlace, KR_DS_CPN_MARKINGLIST)) << "checking stores nothing";
    ClickButton(p_pcDialog, wxID_OK);
    korvel_test::SettleInput();
    l_bClosed = !p_pcDialog->IsModal();
  });
  EXPECT_TRUE(l_bClosed);
  EXPECT_EQ((Strings{"3=4", "1=5"}), Cells(l_pcPlace, KR_DS_CPN_MARKINGLIST));
  // Four tokens of 3 and five of 1.
  EXPECT_EQ(l_pcPlace->GetAttribute(wxT("Marking"))->GetValueString(), wxT("9"));
}

TEST_F(PropertyCheckTest, CancelAfterARefusedOkLeavesTheNetAsItWas) {
  for (const bool l_bGuard : {true, false}) {
    SCOPED_TRACE(l_bGuard ? "guard" : "marking");
    KR_Data* l_pcElement = l_bGuard ? m_pcTransition->GetParent() : m_pcPlace->GetParent();
    const wxString l_sTable = l_bGuard ? KR_DS_CPN_GUARDLIST : KR_DS_CPN_MARKINGLIST;
    SetRows(l_pcElement, l_sTable, {{l_bGuard ? "Main" : "2", l_bGuard ? "x>1" : "3"}});
    if (!l_bGuard) l_pcElement->GetAttribute(wxT("Marking"))->SetValueString(wxT("3"), false);
    m_pcDoc->Modify(false);
    EditProperties({l_bGuard ? m_pcTransition : m_pcPlace}, [&](KR_DLG_ShapeProperties* p_pcDialog) {
      wxGrid* l_pcGrid = l_bGuard ? ColouredPage(p_pcDialog, true).m_pcPage->GetGrid()
                                  : Page<KR_WDG_ColExtMarkingList>(p_pcDialog, l_sTable)->GetColorGrid();
      ShowPage(p_pcDialog, l_pcGrid);
      TypeIntoValueCell(l_pcGrid, l_bGuard ? wxT("x>") : wxT("(2"), l_bGuard ? 1 : 0);
      ClickButton(p_pcDialog, wxID_OK);
      EXPECT_TRUE(p_pcDialog->IsModal());
      ClickButton(p_pcDialog, wxID_CANCEL);
      korvel_test::SettleInput();
      EXPECT_FALSE(p_pcDialog->IsModal());
    });
    EXPECT_EQ((Strings{l_bGuard ? "Main=x>1" : "2=3"}), Cells(l_pcElement, l_sTable));
    if (!l_bGuard) EXPECT_EQ(l_pcElement->GetAttribute(wxT("Marking"))->GetValueString(), wxT("3"));
    EXPECT_FALSE(m_pcDoc->IsModified());
  }
}

}  // namespace

// A value the net refuses, typed as a user types it: a double click on a place opens its
// properties, a click into the Marking field, the text typed over what is there, and a click on
// OK. The dialog stays open with one box that names the place, the field, the text and why; the
// place keeps its marking.
namespace {

// The first line where the texts differ, as "line N:\n- first\n+ second".
std::string FirstDifference(const std::string& p_sFirst, const std::string& p_sSecond) {
  std::istringstream l_cFirst(p_sFirst), l_cSecond(p_sSecond);
  std::string l_sFirst, l_sSecond;
  for (int l_nLine = 1;; ++l_nLine) {
    const bool l_bFirst = bool(std::getline(l_cFirst, l_sFirst));
    const bool l_bSecond = bool(std::getline(l_cSecond, l_sSecond));
    if (!l_bFirst && !l_bSecond) return "no difference";
    if (l_bFirst != l_bSecond || l_sFirst != l_sSecond)
      return "line " + std::to_string(l_nLine) + ":\n- " + (l_bFirst ? l_sFirst : "(end)") + "\n+ " +
             (l_bSecond ? l_sSecond : "(end)");
  }
}

class RefusedValueTest : public InputTest {
 protected:
  // The point of the canvas's client area over the logical point.
  wxPoint DevicePoint(double p_nX, double p_nY) {
    const wxRealPoint l_cOrigin = m_pcCanvas->DeviceToLogical(wxPoint(0, 0));
    const wxRealPoint l_cFar = m_pcCanvas->DeviceToLogical(wxPoint(100, 100));
    return wxPoint(int((p_nX - l_cOrigin.x) * 100 / (l_cFar.x - l_cOrigin.x)),
                   int((p_nY - l_cOrigin.y) * 100 / (l_cFar.y - l_cOrigin.y)));
  }
  static void ClickInto(wxWindow* p_pcWindow) {
    const wxSize l_cSize = p_pcWindow->GetClientSize();
    korvel_test::ClickAt(p_pcWindow, wxPoint(l_cSize.x / 2, l_cSize.y / 2));
    // What is typed next goes into a field clicked into.
    if (dynamic_cast<wxTextCtrl*>(p_pcWindow)) korvel_test::WaitUntilFocused(p_pcWindow);
  }
  // The property dialog that a dialog action gets, on the screen and in front; null when the
  // dialog is another.
  static KR_DLG_ShapeProperties* InFront(wxDialog* p_pcDialog) {
    auto* l_pcDialog = dynamic_cast<KR_DLG_ShapeProperties*>(p_pcDialog);
    if (!l_pcDialog || !WaitUntilViewable(l_pcDialog)) return nullptr;
    if (!korvel_test::HasWindowManager()) l_pcDialog->Raise();
    return l_pcDialog;
  }
  // A click on the dialog's OK; the boxes it brought and whether the dialog stayed open. The
  // dialog is then cancelled as the user cancels it.
  static void ClickOkThenCancel(KR_DLG_ShapeProperties* p_pcDialog, std::vector<korvel_test::ShownDialog>* p_pvBoxes,
                                bool* p_pbStayed) {
    korvel_test::TakeShownDialogs();
    ClickInto(p_pcDialog->FindWindow(wxID_OK));
    korvel_test::SettleInput();
    *p_pvBoxes = korvel_test::TakeShownDialogs();
    *p_pbStayed = p_pcDialog->IsModal();
    if (p_pcDialog->IsModal()) ClickInto(p_pcDialog->FindWindow(wxID_CANCEL));
    if (p_pcDialog->IsModal()) p_pcDialog->EndModal(wxID_CANCEL);
  }
  // The text typed into the first field of the dialog's page of the attribute, over what the
  // field holds: its tab brought to the front, a click into the field, Ctrl+A, the text.
  static void TypeIntoPage(KR_DLG_ShapeProperties* p_pcDialog, const wxChar* p_pchAttribute,
                           const wxChar* p_pchTyped) {
    auto* l_pcPage = Page<KR_WDG_DialogText>(p_pcDialog, p_pchAttribute);
    ASSERT_NE(l_pcPage, nullptr) << wxString(p_pchAttribute).utf8_string();
    wxTextCtrl* l_pcField = l_pcPage->GetTextControls().at(0);
    ShowTab(l_pcField);
    ASSERT_TRUE(WaitUntilViewable(p_pcDialog));
    ClickInto(l_pcField);
    korvel_test::TypeKey('A', wxMOD_CONTROL);
    korvel_test::TypeText(p_pchTyped);
    EXPECT_EQ(l_pcField->GetValue(), p_pchTyped);
  }
  // The bytes the net writes now, into a new file of the test's folder with that ending.
  std::string Written(const std::string& p_sEnding) {
    const std::string l_sPath = m_cDir.file("written" + std::to_string(m_nWritten++) + p_sEnding);
    KR_XmlWriter l_cWriter;
    EXPECT_TRUE(l_cWriter.Write(m_pcGraph, wxString::FromUTF8(l_sPath)));
    return korvel_test::ReadFile(l_sPath);
  }

 private:
  int m_nWritten = 0;
};

TEST_F(RefusedValueTest, ANegativeMarkingTypedAfterADoubleClickOnThePlaceIsRefusedInABox) {
  OpenOnScreen("producer_consumer.pn");
  KR_DS_Node* l_pcPlace = m_pcGraph->GetNodeclass(wxT("Place"))->GetElements()->front();
  KR_Graphic* l_pcGraphic = l_pcPlace->GetGraphics()->front();
  const wxString l_sMarking = l_pcPlace->GetAttribute(wxT("Marking"))->GetValueString();
  const std::string l_sName = l_pcPlace->GetAttribute(wxT("Name"))->GetValueString().utf8_string();
  bool l_bShown = false, l_bStayed = false;
  std::vector<korvel_test::ShownDialog> l_vBoxes;
  korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
    KR_DLG_ShapeProperties* l_pcDialog = InFront(p_pcDialog);
    ASSERT_NE(l_pcDialog, nullptr);
    l_bShown = true;
    auto* l_pcPage = Page<KR_WDG_DialogText>(l_pcDialog, wxT("Marking"));
    ASSERT_NE(l_pcPage, nullptr);
    wxTextCtrl* l_pcField = l_pcPage->GetTextControls().at(0);
    ClickInto(l_pcField);
    korvel_test::TypeKey('A', wxMOD_CONTROL);
    korvel_test::TypeText(wxT("-3"));
    EXPECT_EQ(l_pcField->GetValue(), wxT("-3"));
    ClickOkThenCancel(l_pcDialog, &l_vBoxes, &l_bStayed);
  });
  korvel_test::DoubleClickAt(m_pcCanvas, DevicePoint(l_pcGraphic->GetPosX(), l_pcGraphic->GetPosY()));
  ASSERT_TRUE(l_bShown);
  EXPECT_TRUE(l_bStayed);
  ASSERT_EQ(l_vBoxes.size(), 1u);
  EXPECT_EQ(l_vBoxes[0].title, "Edit Properties");
  EXPECT_NE(l_vBoxes[0].message.find(l_sName + ", Marking \"-3\": a negative value is not allowed here"),
            std::string::npos)
      << l_vBoxes[0].message;
  EXPECT_EQ(l_pcPlace->GetAttribute(wxT("Marking"))->GetValueString(), l_sMarking);
}

// Refused OKs, then Cancel, as a user works the dialog: opened by a double click on a place or,
// over everything Edit/Select all took, by Edit/Edit selected elements (the net's title, the arcs'
// comments and the places' markings then edited each in one field for all); new text typed into fields the
// net takes and into a marking it refuses; OK twice, each time with one box that the user
// answers and the dialog left open; then Cancel. The refused OKs wrote what was taken, and
// Cancel puts it back: the net writes the same bytes as before, the tab shows no "*" and the
// undo history is as it was. With the refused text mended, OK takes everything at once.
TEST_F(RefusedValueTest, CancelAfterRefusedOksLeavesTheNetAsItWas) {
  struct Field {
    const wxChar* m_pchAttribute;
    const wxChar* m_pchTyped;
  };
  struct Case {
    const char* m_pchName;
    bool m_bAll;  // Edit/Select all and Edit/Edit selected elements; otherwise a double click on a place
    std::vector<Field> m_vFields;
    bool m_bOkAtLast;  // the refused marking mended and OK pressed instead of Cancel
    bool m_bLogic = false;  // the place's "Logic" box ticked as well
  };
  const Case l_aCases[] = {
      {"one place: name, comment, refused marking", false,
       {{wxT("Name"), wxT("stock")}, {wxT("Comment"), wxT("typed")}, {wxT("Marking"), wxT("-3")}}, false},
      {"every element: title, comments, refused marking", true,
       {{wxT("Name"), wxT("<*>_x")}, {wxT("Comment"), wxT("typed")}, {wxT("Marking"), wxT("-3")}}, false},
      // Named as another place and made logical, which would join the two into one node.
      {"one place: another's name, logical, refused marking", false,
       {{wxT("Name"), wxT("made")}, {wxT("Marking"), wxT("-3")}}, false, true},
      {"one place, mended: OK takes all", false, {{wxT("Name"), wxT("stock")}, {wxT("Marking"), wxT("-3")}}, true},
  };
  OpenOnScreen("producer_consumer.pn");
  KR_DS_Node* l_pcPlace = m_pcGraph->GetNodeclass(wxT("Place"))->GetElements()->front();
  KR_Graphic* l_pcGraphic = l_pcPlace->GetGraphics()->front();
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    ASSERT_FALSE(m_pcDoc->IsModified());
    const std::string l_sBefore = Written(".pn");
    const wxString l_sTab = m_pcView->GetChildframe()->GetTitle();
    const size_t l_nHistory = History();
    const wxString l_sName = l_pcPlace->GetAttribute(wxT("Name"))->GetValueString();
    bool l_bShown = false;
    std::vector<size_t> l_vBoxes;
    bool l_bStayed = true, l_bClosed = false;
    korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
      KR_DLG_ShapeProperties* l_pcDialog = InFront(p_pcDialog);
      ASSERT_NE(l_pcDialog, nullptr);
      l_bShown = true;
      EXPECT_EQ(l_pcDialog->IsTreebook(), l_rCase.m_bAll);
      EXPECT_FALSE(m_pcDoc->IsModified()) << "before the dialog";
      auto l_fType = [&](const Field& p_rField) {
        TypeIntoPage(l_pcDialog, p_rField.m_pchAttribute, p_rField.m_pchTyped);
      };
      for (const Field& l_rField : l_rCase.m_vFields) l_fType(l_rField);
      if (l_rCase.m_bLogic) {
        auto* l_pcLogic = Page<KR_WDG_DialogBool>(l_pcDialog, wxT("Logic"));
        ASSERT_NE(l_pcLogic, nullptr);
        wxCheckBox* l_pcBox = l_pcLogic->GetBoolControls().at(0);
        ShowTab(l_pcBox);
        ClickInto(l_pcBox);
        korvel_test::SettleInput();
        EXPECT_TRUE(l_pcBox->GetValue());
      }
      // The box of each refused OK is answered as the user answers it, with its OK. The pages
      // then show what the net holds, the refused marking as it was: it is typed again.
      for (int l_n = 0; l_n < 2; ++l_n) {
        if (l_n > 0) l_fType(l_rCase.m_vFields.back());
        korvel_test::TakeShownDialogs();
        ClickInto(l_pcDialog->FindWindow(wxID_OK));
        korvel_test::SettleInput();
        l_vBoxes.push_back(korvel_test::TakeShownDialogs().size());
        l_bStayed = l_bStayed && l_pcDialog->IsModal();
        if (!l_pcDialog->IsModal()) return;
      }
      if (l_rCase.m_bOkAtLast) {
        l_fType({wxT("Marking"), wxT("4")});
        ClickInto(l_pcDialog->FindWindow(wxID_OK));
      } else {
        ClickInto(l_pcDialog->FindWindow(wxID_CANCEL));
      }
      korvel_test::SettleInput();
      l_bClosed = !l_pcDialog->IsModal();
      if (l_pcDialog->IsModal()) l_pcDialog->EndModal(wxID_CANCEL);
    });
    if (l_rCase.m_bAll) {
      ASSERT_TRUE(gui_test::ChooseMenuEntry(m_pcView->GetChildframe(), KR_ID_SELECT_ALL));
      ASSERT_TRUE(gui_test::ChooseMenuEntry(m_pcView->GetChildframe(), KR_ID_EDIT_PROPERTIES));
    } else {
      korvel_test::DoubleClickAt(m_pcCanvas, DevicePoint(l_pcGraphic->GetPosX(), l_pcGraphic->GetPosY()));
    }
    korvel_test::SettleInput();
    ASSERT_TRUE(l_bShown);
    EXPECT_TRUE(l_bStayed);
    EXPECT_EQ((std::vector<size_t>{1, 1}), l_vBoxes);
    EXPECT_TRUE(l_bClosed);
    EXPECT_EQ(History(), l_nHistory);
    if (l_rCase.m_bOkAtLast) {
      EXPECT_EQ(l_pcPlace->GetAttribute(wxT("Name"))->GetValueString(), wxT("stock"));
      EXPECT_EQ(l_pcPlace->GetAttribute(wxT("Marking"))->GetValueString(), wxT("4"));
      EXPECT_TRUE(m_pcDoc->IsModified());
      EXPECT_FALSE(Written(".pn") == l_sBefore);
      continue;
    }
    EXPECT_EQ(l_pcPlace->GetAttribute(wxT("Name"))->GetValueString(), l_sName);
    EXPECT_EQ(Count(wxT("Place")), 5u);
    const std::string l_sAfter = Written(".pn");
    EXPECT_TRUE(l_sAfter == l_sBefore) << "the net writes other bytes than before the dialog:\n"
                                       << FirstDifference(l_sBefore, l_sAfter);
    EXPECT_FALSE(m_pcDoc->IsModified());
    EXPECT_EQ(m_pcView->GetChildframe()->GetTitle(), l_sTab);
  }
}

// The text prompts of the program as the user meets them: the toolkit's entry dialog, into
// which the test types; message boxes go on to the test main's record.
class RealPrompts : public KR_GUI_UserServices {
 public:
  RealPrompts() : m_pcPrevious(KR_UserServices::Install(this)) {}
  ~RealPrompts() override { KR_UserServices::Install(m_pcPrevious); }
  int MessageBox(const wxString& p_sMessage, const wxString& p_sCaption, long p_nStyle, wxWindow* p_pcParent,
                 int p_nX, int p_nY) override {
    return m_pcPrevious->MessageBox(p_sMessage, p_sCaption, p_nStyle, p_pcParent, p_nX, p_nY);
  }

 private:
  KR_UserServices* m_pcPrevious;
};

// A rate the analyses cannot use, typed as a user types it: a double click on a basic event
// opens its properties, on the "Rates" page a click on Edit, the text typed over the entry in
// the entry box and its OK, then a click on the dialog's OK. With a negative failure rate and a
// repair rate of 0.5 the repairable analysis showed the event at lambda / (lambda + mu) = 200 %.
// The dialog stays open with one box naming the event, the field, the text and why; the event
// keeps its rate. A rate that is a number of 0 or more (0.7 over the example's 0.5) is taken and
// closes the dialog. A name typed on the event's "General" page in the same dialog names the
// event in the box.
TEST_F(RefusedValueTest, ARateTypedThroughEditAfterADoubleClickOnTheEventIsRefusedWhenTheAnalysesCannotUseIt) {
  OpenOnScreen("pump_station.krft");
  RealPrompts l_cPrompts;
  KR_DS_Node* l_pcEvent = nullptr;
  for (KR_DS_Node* l_pcNode : *m_pcGraph->GetNodeclass(wxT("Basic Event"))->GetElements())
    if (l_pcNode->GetAttribute(wxT("Name"))->GetValueString() == wxT("pump_a")) l_pcEvent = l_pcNode;
  ASSERT_NE(l_pcEvent, nullptr);
  KR_Graphic* l_pcGraphic = l_pcEvent->GetGraphics()->front();
  const wxPoint l_cAt = DevicePoint(l_pcGraphic->GetPosX(), l_pcGraphic->GetPosY());
  ASSERT_TRUE(wxRect(m_pcCanvas->GetClientSize()).Contains(l_cAt));
  struct Case {
    const wxChar* m_pchField;
    const wxChar* m_pchTyped;
    const char* m_pchBox;  // nullptr: taken
    // A name typed on the "General" page first (nullptr: none).
    const wxChar* m_pchName = nullptr;
  };
  const Case l_aCases[] = {
      {wxT("Failure Rate"), wxT("-1"), "pump_a, Failure Rate \"-1\": a negative value is not allowed here"},
      {wxT("Repair Rate"), wxT("1e999"),
       "pump_a, Repair Rate \"1e999\": an infinite or undefined value is not allowed here"},
      {wxT("Repair Rate"), wxT("0.7"), nullptr},
      // The box names the event by the name typed in the same dialog, not by the one it had.
      {wxT("Failure Rate"), wxT("-1"), "\npump, Failure Rate \"-1\": a negative value is not allowed here",
       wxT("pump")},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(wxString(l_rCase.m_pchTyped).utf8_string());
    auto* l_pcRates = dynamic_cast<KR_DS_DoubleListAttribute*>(l_pcEvent->GetAttribute(l_rCase.m_pchField));
    ASSERT_NE(l_pcRates, nullptr);
    const wxString l_sBefore = l_pcRates->GetValueString();
    bool l_bShown = false, l_bPrompted = false, l_bStayed = false;
    std::vector<korvel_test::ShownDialog> l_vBoxes;
    korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
      KR_DLG_ShapeProperties* l_pcDialog = InFront(p_pcDialog);
      ASSERT_NE(l_pcDialog, nullptr);
      l_bShown = true;
      if (l_rCase.m_pchName) ASSERT_NO_FATAL_FAILURE(TypeIntoPage(l_pcDialog, wxT("Name"), l_rCase.m_pchName));
      auto* l_pcPage = Page<KR_WDG_DialogList>(l_pcDialog, l_rCase.m_pchField);
      ASSERT_NE(l_pcPage, nullptr);
      ShowTab(l_pcPage->GetListBox());
      ASSERT_TRUE(WaitUntilViewable(l_pcDialog));
      ASSERT_EQ(l_pcPage->GetListBox()->GetSelection(), 0);
      korvel_test::PushDialogAction([&](wxDialog* p_pcPrompt) {
        auto* l_pcEntry = dynamic_cast<wxTextEntryDialog*>(p_pcPrompt);
        ASSERT_NE(l_pcEntry, nullptr);
        l_bPrompted = true;
        ASSERT_TRUE(WaitUntilViewable(l_pcEntry));
        if (!korvel_test::HasWindowManager()) l_pcEntry->Raise();
        wxTextCtrl* l_pcField = Shown<wxTextCtrl>(l_pcEntry);
        ASSERT_NE(l_pcField, nullptr);
        ClickInto(l_pcField);
        korvel_test::TypeKey('A', wxMOD_CONTROL);
        korvel_test::TypeText(l_rCase.m_pchTyped);
        EXPECT_EQ(l_pcField->GetValue(), l_rCase.m_pchTyped);
        ClickInto(l_pcEntry->FindWindow(wxID_OK));
        korvel_test::SettleInput();
        if (l_pcEntry->IsModal()) l_pcEntry->EndModal(wxID_CANCEL);
      });
      ClickInto(l_pcDialog->FindWindow(l_pcPage->EditId()));
      korvel_test::SettleInput();
      EXPECT_EQ(l_pcPage->GetListBox()->GetString(0), l_rCase.m_pchTyped);
      ClickOkThenCancel(l_pcDialog, &l_vBoxes, &l_bStayed);
    });
    korvel_test::DoubleClickAt(m_pcCanvas, l_cAt);
    ASSERT_TRUE(l_bShown);
    EXPECT_TRUE(l_bPrompted);
    if (!l_rCase.m_pchBox) {
      EXPECT_FALSE(l_bStayed);
      EXPECT_TRUE(l_vBoxes.empty());
      EXPECT_EQ(l_pcRates->GetValueString(), wxString(wxT("# ")) + l_rCase.m_pchTyped);
      EXPECT_DOUBLE_EQ(static_cast<double>(l_pcRates->GetValueDouble()), 0.7);
      continue;
    }
    EXPECT_TRUE(l_bStayed);
    ASSERT_EQ(l_vBoxes.size(), 1u);
    EXPECT_EQ(l_vBoxes[0].title, "Edit Properties");
    EXPECT_NE(l_vBoxes[0].message.find(l_rCase.m_pchBox), std::string::npos) << l_vBoxes[0].message;
    if (l_rCase.m_pchName) EXPECT_EQ(l_vBoxes[0].message.find("pump_a"), std::string::npos) << l_vBoxes[0].message;
    EXPECT_EQ(l_pcRates->GetValueString(), l_sBefore);
  }
}

}  // namespace

// The "Markings" tab of a coloured place, opened by a double click on it: its "Marking" is the
// token total the place's table holds, as the canvas label lists its tokens. The example's
// queue holds 2 small and 1 large jobs; its stored total, written elsewhere, says 0.
namespace {

class ColouredPlacePagesTest : public RefusedValueTest {};

TEST_F(ColouredPlacePagesTest, TheMarkingsTabShowsTheTotalOfTheTokensThePlaceHolds) {
  OpenOnScreen("print_shop.colspn");
  KR_DS_Node* l_pcQueue = nullptr;
  for (KR_DS_Node* l_pcNode : *m_pcGraph->GetNodeclass(wxT("Place"))->GetElements())
    if (l_pcNode->GetAttribute(wxT("Name"))->GetValueString() == wxT("queue")) l_pcQueue = l_pcNode;
  ASSERT_NE(l_pcQueue, nullptr);
  ASSERT_EQ(l_pcQueue->GetAttribute(wxT("Marking"))->GetValueString(), wxT("0"));
  KR_Graphic* l_pcGraphic = l_pcQueue->GetGraphics()->front();
  const wxPoint l_cAt = DevicePoint(l_pcGraphic->GetPosX(), l_pcGraphic->GetPosY());
  ASSERT_TRUE(wxRect(m_pcCanvas->GetClientSize()).Contains(l_cAt));
  bool l_bShown = false;
  wxString l_sShown;
  korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
    KR_DLG_ShapeProperties* l_pcDialog = InFront(p_pcDialog);
    ASSERT_NE(l_pcDialog, nullptr);
    l_bShown = true;
    auto* l_pcPage = Page<KR_WDG_ColStMarkingList>(l_pcDialog, KR_DS_CPN_MARKINGLIST);
    ASSERT_NE(l_pcPage, nullptr);
    ShowTab(l_pcPage->GetColorGrid());
    // The labels of the tab, as the user reads them.
    std::function<void(wxWindow*)> l_fRead = [&](wxWindow* p_pcWindow) {
      for (wxWindow* l_pcChild : p_pcWindow->GetChildren()) {
        if (auto* l_pcLabel = dynamic_cast<wxStaticText*>(l_pcChild))
          if (l_pcLabel->IsShownOnScreen() && l_pcLabel->GetLabel().StartsWith(wxT("Marking:")))
            l_sShown = l_pcLabel->GetLabel();
        l_fRead(l_pcChild);
      }
    };
    ASSERT_TRUE(WaitUntilViewable(l_pcDialog));
    l_fRead(l_pcDialog);
    ClickInto(l_pcDialog->FindWindow(wxID_CANCEL));
    if (l_pcDialog->IsModal()) l_pcDialog->EndModal(wxID_CANCEL);
  });
  korvel_test::DoubleClickAt(m_pcCanvas, l_cAt);
  ASSERT_TRUE(l_bShown);
  EXPECT_EQ(l_sShown, wxT("Marking: 3"));
  // Looking changes nothing.
  EXPECT_EQ(l_pcQueue->GetAttribute(wxT("Marking"))->GetValueString(), wxT("0"));
}

}  // namespace

// A declaration the net's loader refuses, typed as a user types it into the declaration dialog
// of print_shop: a click on the cell, a second that opens its editor, the text typed, and a click
// on OK with the editor still open. The check of the cell that OK closes and the loader's check
// find the same fault: one box says it, as often as OK is pressed. Cancel then leaves the net
// as it was: the same bytes written, no "*" on the tab.
TEST_F(RefusedValueTest, ARefusedDeclarationIsToldInOneBoxForEachOk) {
  struct Case {
    const wxChar* m_pchGroup;  // the tree's entry the dialog is opened from
    int m_nPage;
    const wxChar* m_pchRow;  // the row, by the name in its first column
    int m_nColumn;
    const wxChar* m_pchTyped;
    const char* m_pchBox;  // a part of the box's text
  };
  const Case l_aCases[] = {
      {wxT("Color Sets"), KR_DLG_ColorSetSetting::PAGE_SIMPLE, wxT("Printer"), 2, wxT("1-x"),
       "1-x: Constant is not defined: x"},
      {wxT("Constants"), 0, wxT("N"), 2, wxT("x+"), "The declarations do not load:\nerror in the constant definition."},
  };
  OpenOnScreen("print_shop.colspn");
  KR_WDG_DeclarationTreectrl* l_pcTree = m_pcGraph->CreateDeclarationTree();
  ASSERT_NE(nullptr, l_pcTree);
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(wxString(l_rCase.m_pchGroup).utf8_string());
    const wxTreeItemId l_cGroup = gui_test::ItemWithText(l_pcTree, l_rCase.m_pchGroup);
    ASSERT_TRUE(l_cGroup.IsOk());
    const std::string l_sBefore = Written(".colspn");
    const wxString l_sTab = m_pcView->GetChildframe()->GetTitle();
    ASSERT_FALSE(m_pcDoc->IsModified());
    bool l_bShown = false, l_bStayed = true, l_bClosed = false;
    std::vector<std::vector<korvel_test::ShownDialog>> l_vBoxes;
    korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
      auto* l_pcFrame = dynamic_cast<KR_DLG_DeclarationFrame*>(p_pcDialog);
      ASSERT_NE(nullptr, l_pcFrame);
      ASSERT_TRUE(WaitUntilViewable(l_pcFrame));
      if (!korvel_test::HasWindowManager()) l_pcFrame->Raise();
      l_bShown = true;
      wxGrid* l_pcGrid = l_pcFrame->GetGrid(l_rCase.m_nPage);
      int l_nRow = -1;
      for (int l_n = 0; l_n < l_pcGrid->GetNumberRows(); ++l_n)
        if (l_pcGrid->GetCellValue(l_n, 0) == l_rCase.m_pchRow) l_nRow = l_n;
      ASSERT_GE(l_nRow, 0);
      korvel_test::ClickAt(l_pcGrid->GetGridWindow(), CellPoint(l_pcGrid, l_nRow, l_rCase.m_nColumn));
      // The first click may have scrolled the cell wholly into sight: the second goes where it
      // is shown now.
      korvel_test::ClickAt(l_pcGrid->GetGridWindow(), CellPoint(l_pcGrid, l_nRow, l_rCase.m_nColumn));
      ASSERT_TRUE(l_pcGrid->IsCellEditControlShown());
      korvel_test::TypeKey('A', wxMOD_CONTROL);
      korvel_test::TypeText(l_rCase.m_pchTyped);
      korvel_test::SettleInput();
      for (int l_n = 0; l_n < 2; ++l_n) {
        korvel_test::TakeShownDialogs();
        ClickInto(l_pcFrame->FindWindow(wxID_OK));
        korvel_test::SettleInput();
        l_vBoxes.push_back(korvel_test::TakeShownDialogs());
        l_bStayed = l_bStayed && l_pcFrame->IsModal();
        if (!l_pcFrame->IsModal()) return;
      }
      // The grid keeps the text to mend.
      EXPECT_EQ(l_pcGrid->GetCellValue(l_nRow, l_rCase.m_nColumn), l_rCase.m_pchTyped);
      ClickInto(l_pcFrame->FindWindow(wxID_CANCEL));
      korvel_test::SettleInput();
      l_bClosed = !l_pcFrame->IsModal();
      if (l_pcFrame->IsModal()) l_pcFrame->EndModal(wxID_CANCEL);
    });
    wxTreeEvent l_cEvent(wxEVT_TREE_ITEM_ACTIVATED, l_pcTree, l_cGroup);
    l_pcTree->GetEventHandler()->ProcessEvent(l_cEvent);
    ASSERT_TRUE(l_bShown);
    EXPECT_TRUE(l_bStayed);
    ASSERT_EQ(l_vBoxes.size(), 2u);
    for (const std::vector<korvel_test::ShownDialog>& l_rBoxes : l_vBoxes) {
      std::string l_sShown;
      for (const korvel_test::ShownDialog& l_rShown : l_rBoxes) l_sShown += l_rShown.title + ": " + l_rShown.message + "\n";
      ASSERT_EQ(l_rBoxes.size(), 1u) << l_sShown;
      EXPECT_NE(l_rBoxes[0].message.find(l_rCase.m_pchBox), std::string::npos) << l_sShown;
    }
    EXPECT_TRUE(l_bClosed);
    const std::string l_sAfter = Written(".colspn");
    EXPECT_TRUE(l_sAfter == l_sBefore) << FirstDifference(l_sBefore, l_sAfter);
    EXPECT_FALSE(m_pcDoc->IsModified());
    EXPECT_EQ(m_pcView->GetChildframe()->GetTitle(), l_sTab);
  }
}
