// The functions of a net as the user declares them: the function dialog that a double click on
// "Functions" in the declarations tree opens, its parameter dialog and its body's assistant, on
// a coloured net and on a place/transition net.
#include <gtest/gtest.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include "ColouredDeclarationsFixture.h"
#include "DialogAnswers.h"
#include "LogCapture.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/KR_DS_FunctionRegistry.h"
#include "kr_gui/dialogs/coloured/KR_DLG_FuncParaDecl.h"
#include "kr_gui/dialogs/coloured/KR_DLG_FunctionAssistent.h"
#include "kr_gui/dialogs/coloured/KR_DLG_FunctionDefinition.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/widgets/KR_WDG_DeclarationTreectrl.h"
#include "test_widgets_table_support.h"

namespace {

using Definition = KR_DLG_FunctionDefinition;
using Strings = std::vector<std::string>;

Definition* AsDefinition(KR_DLG_DeclarationFrame* p_pcFrame) {
  auto* l_pcDialog = dynamic_cast<Definition*>(p_pcFrame);
  EXPECT_NE(nullptr, l_pcDialog);
  return l_pcDialog;
}

// A click on a grid cell, as the mouse gives it.
void Click(wxGrid* p_pcGrid, int p_nRow, int p_nCol) {
  wxGridEvent l_cClick(p_pcGrid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, p_pcGrid, p_nRow, p_nCol);
  p_pcGrid->ProcessWindowEvent(l_cClick);
}

// The rows of the parameter grid as "name:type".
Strings Rows(wxGrid* p_pcGrid) {
  Strings l_v;
  for (int l_nRow = 0; l_nRow < p_pcGrid->GetNumberRows(); ++l_nRow)
    l_v.push_back((p_pcGrid->GetCellValue(l_nRow, 0) + wxT(":") + p_pcGrid->GetCellValue(l_nRow, 1)).utf8_string());
  return l_v;
}

Strings Texts(const wxArrayString& p_as) { return widgets_test::Strings(p_as); }

}  // namespace

// The parameter text of a row opens in the parameter dialog as rows, OK writes the rows back
// as text, and the body's assistant lists the same parameters; what the text cannot give is
// reported and opens an empty grid.
TEST_F(ColouredDeclarations, ParameterTextsRoundTripThroughTheDialogs) {
  korvel_test::LogCapture l_cLog;
  const struct {
    const char* m_pchText;
    Strings m_vRows;
    Strings m_vMessages;
    const char* m_pchAfterOk;  // null: Cancel
  } l_aCases[] = {
      {"int x,bool b", {"x:int", "b:bool"}, {}, "int x,bool b"},
      {"int x, bool b", {"x:int", "b:bool"}, {}, "int x,bool b"},
      {"int", {}, {}, ""},
      {"", {}, {}, ""},
      {"int x;",
       {},
       {"Syntax checking of Colorset Definition: int x;: Invalid symbol: ;when defining the function: f"},
       nullptr},
  };
  OpenFromTree(wxT("Functions"), [&](Frame* p_pcFrame) {
    Definition* l_pcDialog = AsDefinition(p_pcFrame);
    ASSERT_TRUE(l_pcDialog->IsColoured());
    wxGrid* l_pcGrid = l_pcDialog->GetGrid(0);
    ASSERT_EQ(1, l_pcGrid->GetNumberRows());
    EXPECT_EQ(wxT("f"), l_pcGrid->GetCellValue(0, Definition::COL_NAME));
    for (const auto& l_rCase : l_aCases) {
      SCOPED_TRACE(l_rCase.m_pchText);
      l_pcGrid->SetCellValue(0, Definition::COL_PARAMETERS, wxString::FromUTF8(l_rCase.m_pchText));
      bool l_bShown = false;
      if (!l_rCase.m_vMessages.empty()) {
        // The split's message box comes first and would take a queued action: both are
        // answered by default, the dialog with Cancel.
        Click(l_pcGrid, 0, Definition::COL_PARAMETERS);
        Strings l_vShown = l_rCase.m_vMessages;
        l_vShown.push_back("Parameter declaration: ");
        EXPECT_EQ(l_vShown, widgets_test::Messages());
        EXPECT_EQ(l_rCase.m_pchText, l_pcGrid->GetCellValue(0, Definition::COL_PARAMETERS).utf8_string());
        continue;
      }
      korvel_test::PushDialogAction([&](wxDialog* p_pcShown) {
        l_bShown = true;
        auto* l_pcParameters = dynamic_cast<KR_DLG_FuncParaDecl*>(p_pcShown);
        ASSERT_NE(nullptr, l_pcParameters);
        EXPECT_EQ("Parameter declaration", p_pcShown->GetTitle().utf8_string());
        EXPECT_EQ(l_rCase.m_vRows, Rows(l_pcParameters->GetGrid()));
        EXPECT_EQ(Strings{"Parameter declaration: "}, widgets_test::Messages());
        widgets_test::Press(p_pcShown, l_rCase.m_pchAfterOk ? wxID_OK : wxID_CANCEL);
      });
      Click(l_pcGrid, 0, Definition::COL_PARAMETERS);
      EXPECT_TRUE(l_bShown);
      korvel_test::TakeShownDialogs();
      EXPECT_EQ(l_rCase.m_pchAfterOk ? l_rCase.m_pchAfterOk : l_rCase.m_pchText,
                l_pcGrid->GetCellValue(0, Definition::COL_PARAMETERS).utf8_string());
    }
    // The assistant of the body gets the parameters of the written text.
    l_pcGrid->SetCellValue(0, Definition::COL_PARAMETERS, wxT("int x,bool b"));
    korvel_test::PushDialogAction([&](wxDialog* p_pcShown) {
      auto* l_pcAssistent = dynamic_cast<KR_DLG_FunctionAssistent*>(p_pcShown);
      ASSERT_NE(nullptr, l_pcAssistent);
      EXPECT_EQ((Strings{"x", "b"}), Texts(l_pcAssistent->GetVariableList()->Column(0)));
      EXPECT_EQ((Strings{"int", "bool"}), Texts(l_pcAssistent->GetVariableList()->Column(1)));
      widgets_test::Press(p_pcShown, wxID_CANCEL);
    });
    widgets_test::Press(l_pcDialog, Frame::ButtonId(0, Definition::ID_ASSISTENT));
    korvel_test::TakeShownDialogs();
  });
}

// A parameter row added and left without a name is refused by OK with the function's name
// before the reason, and the dialog stays open; a separator as type is refused as well.
TEST_F(ColouredDeclarations, ParameterDialogRefusesANamelessRowAndASeparator) {
  OpenFromTree(wxT("Functions"), [&](Frame* p_pcFrame) {
    wxGrid* l_pcGrid = p_pcFrame->GetGrid(0);
    korvel_test::PushDialogAction([&](wxDialog* p_pcShown) {
      auto* l_pcParameters = dynamic_cast<KR_DLG_FuncParaDecl*>(p_pcShown);
      ASSERT_NE(nullptr, l_pcParameters);
      korvel_test::TakeShownDialogs();  // the dialog itself
      widgets_test::Press(p_pcShown, KR_DLG_FuncParaDecl::ID_ADD);
      wxGrid* l_pcRows = l_pcParameters->GetGrid();
      ASSERT_EQ(2, l_pcRows->GetNumberRows());
      EXPECT_EQ(wxT(""), l_pcRows->GetCellValue(1, 0));
      EXPECT_EQ(wxT("string"), l_pcRows->GetCellValue(1, 1));
      widgets_test::Press(p_pcShown, wxID_OK);
      EXPECT_TRUE(p_pcShown->IsModal());
      EXPECT_EQ((Strings{"Function definition checking: fIdentifier should not be Nullin the function definition"}),
                widgets_test::Messages());
      widgets_test::Type(l_pcRows, 1, 0, wxT("y"));
      widgets_test::Type(l_pcRows, 1, 1, wxT("----Structured types----"));
      EXPECT_EQ((Strings{"Variable checking: Please select data type"}), widgets_test::Messages());
      widgets_test::Press(p_pcShown, wxID_OK);
      EXPECT_TRUE(p_pcShown->IsModal());
      EXPECT_EQ((Strings{"Function Parameter Definition checking: Please select data type"}), widgets_test::Messages());
      widgets_test::Type(l_pcRows, 1, 1, wxT("C"));
      widgets_test::Press(p_pcShown, wxID_OK);
    });
    Click(l_pcGrid, 0, Definition::COL_PARAMETERS);
    EXPECT_EQ(wxT("int x,C y"), l_pcGrid->GetCellValue(0, Definition::COL_PARAMETERS));
  });
}

// A check that fails takes the stored table back to what the dialog loaded and keeps the
// dialog open with the user's edit; the corrected function passes and OK stores it, lists it
// and marks the document modified.
TEST_F(ColouredDeclarations, FailingFunctionCheckRestoresTheTableAndKeepsTheDialog) {
  korvel_test::LogCapture l_cLog;
  OpenFromTree(wxT("Functions"), [&](Frame* p_pcFrame) {
    wxGrid* l_pcGrid = p_pcFrame->GetGrid(0);
    widgets_test::Type(l_pcGrid, 0, Definition::COL_BODY, wxT("x+"));
    widgets_test::Press(p_pcFrame, wxID_OK);
    EXPECT_TRUE(p_pcFrame->IsModal());
    EXPECT_EQ((Strings{"int", "f", "int x", "x+1", "", ""}), Row(wxT("FunctionList"), 0));
    EXPECT_EQ(wxT("x+"), l_pcGrid->GetCellValue(0, Definition::COL_BODY));
    EXPECT_EQ(wxString(), p_pcFrame->GetLastTip());
    EXPECT_FALSE(m_pcDoc->IsModified());
    // An undeclared return type fails the same way, through Apply.
    widgets_test::Type(l_pcGrid, 0, Definition::COL_BODY, wxT("x+2"));
    l_pcGrid->SetCellValue(0, Definition::COL_RETURN, wxT("Nowhere"));
    widgets_test::Press(p_pcFrame, wxID_APPLY);
    EXPECT_EQ((Strings{"int", "f", "int x", "x+1", "", ""}), Row(wxT("FunctionList"), 0));
    EXPECT_FALSE(m_pcDoc->IsModified());
    l_pcGrid->SetCellValue(0, Definition::COL_RETURN, wxT("C"));
    widgets_test::Press(p_pcFrame, wxID_OK);
    EXPECT_FALSE(p_pcFrame->IsModal());
  });
  EXPECT_FALSE(l_cLog.Lines().empty());
  EXPECT_EQ((Strings{"C", "f", "int x", "x+2", "", ""}), Row(wxT("FunctionList"), 0));
  EXPECT_EQ((Strings{"f"}), Entries(wxT("Functions")));
  EXPECT_EQ(wxT("C f( int x) : x+2"), m_pcTree->GetToolTipOf(wxT("f")));
  EXPECT_TRUE(m_pcDoc->IsModified());
}

// A passing check stores the table and marks the document, so Cancel afterwards keeps it and
// a close asks to save; Add on f copies its type, parameters and body as "f_copy", and Delete
// removes the rows selected in the first column.
TEST_F(ColouredDeclarations, PassingCheckThenCancelKeepsTheFunctionsAndAddCopiesTheCursorRow) {
  OpenFromTree(wxT("Functions"), [&](Frame* p_pcFrame) {
    wxGrid* l_pcGrid = p_pcFrame->GetGrid(0);
    widgets_test::Type(l_pcGrid, 0, Definition::COL_COMMENT, wxT("adds one"));
    l_pcGrid->SetGridCursor(0, Definition::COL_NAME);
    widgets_test::Press(p_pcFrame, Frame::ButtonId(0, Frame::ID_ADD));
    ASSERT_EQ(2, l_pcGrid->GetNumberRows());
    Strings l_vCopy;
    for (int l_nCol = Definition::COL_RETURN; l_nCol <= Definition::COL_COMMENT; ++l_nCol)
      l_vCopy.push_back(l_pcGrid->GetCellValue(1, l_nCol).utf8_string());
    EXPECT_EQ((Strings{"int", "f_copy", "int x", "x+1", ""}), l_vCopy);
    widgets_test::Press(p_pcFrame, Frame::ButtonId(0, Frame::ID_CHECK));
    EXPECT_EQ(wxT("The function definition is correct."), p_pcFrame->GetLastTip());
    EXPECT_TRUE(m_pcDoc->IsModified());
    widgets_test::Press(p_pcFrame, wxID_CANCEL);
  });
  EXPECT_EQ((Strings{"int", "f", "int x", "x+1", "adds one", ""}), Row(wxT("FunctionList"), 0));
  EXPECT_EQ((Strings{"int", "f_copy", "int x", "x+1", "", ""}), Row(wxT("FunctionList"), 1));
  EXPECT_EQ((Strings{"f", "f_copy"}), Entries(wxT("Functions")));
  m_pcDoc->Modify(false);
  OpenFromTree(wxT("Functions"), [&](Frame* p_pcFrame) {
    wxGrid* l_pcGrid = p_pcFrame->GetGrid(0);
    // Nothing selected: nothing deleted.
    l_pcGrid->ClearSelection();
    widgets_test::Press(p_pcFrame, Frame::ButtonId(0, Frame::ID_DELETE));
    EXPECT_EQ(2, l_pcGrid->GetNumberRows());
    l_pcGrid->SelectRow(0);
    widgets_test::Press(p_pcFrame, Frame::ButtonId(0, Frame::ID_DELETE));
    ASSERT_EQ(1, l_pcGrid->GetNumberRows());
    // A check with nothing changed stores nothing and marks nothing.
    widgets_test::Press(p_pcFrame, wxID_OK);
  });
  EXPECT_EQ(1u, Table(wxT("FunctionList"))->GetRowCount());
  EXPECT_EQ((Strings{"f_copy"}), Entries(wxT("Functions")));
  EXPECT_TRUE(m_pcDoc->IsModified());
}

// A separator chosen as return type is reported at once and kept in the cell.
TEST_F(ColouredDeclarations, SeparatorAsReturnTypeIsReported) {
  OpenFromTree(wxT("Functions"), [&](Frame* p_pcFrame) {
    wxGrid* l_pcGrid = p_pcFrame->GetGrid(0);
    widgets_test::Type(l_pcGrid, 0, Definition::COL_RETURN, wxT("----User-defined color sets----"));
    EXPECT_EQ((Strings{"Function checking: Please select data type"}), widgets_test::Messages());
    EXPECT_EQ(wxT("----User-defined color sets----"), l_pcGrid->GetCellValue(0, Definition::COL_RETURN));
  });
}

// The body's assistant: the function's parameters as its variables, the operators of a body
// (23, "abs(.)" then "++"), the net's constants; its Check sends the user back, and OK writes
// the body into the row.
TEST_F(ColouredDeclarations, FunctionAssistantEditsTheBodyOfTheCursorRow) {
  OpenFromTree(wxT("Functions"), [&](Frame* p_pcFrame) {
    wxGrid* l_pcGrid = p_pcFrame->GetGrid(0);
    korvel_test::PushDialogAction([&](wxDialog* p_pcShown) {
      auto* l_pcAssistent = dynamic_cast<KR_DLG_FunctionAssistent*>(p_pcShown);
      ASSERT_NE(nullptr, l_pcAssistent);
      EXPECT_EQ("Expression assistent", p_pcShown->GetTitle().utf8_string());
      EXPECT_EQ((Strings{"x"}), Texts(l_pcAssistent->GetVariableList()->Column(0)));
      EXPECT_EQ((Strings{"N"}), Texts(l_pcAssistent->GetConstantList()->Column(0)));
      EXPECT_EQ((Strings{"int"}), Texts(l_pcAssistent->GetConstantList()->Column(1)));
      EXPECT_EQ((Strings{"5"}), Texts(l_pcAssistent->GetConstantList()->Column(2)));
      const Strings l_vOperators = Texts(l_pcAssistent->GetFunctionList()->Column(0));
      ASSERT_EQ(23u, l_vOperators.size());
      EXPECT_EQ((Strings{"abs(.)", "++", "[ ]"}), Strings(l_vOperators.begin(), l_vOperators.begin() + 3));
      EXPECT_EQ("=", l_vOperators.back());
      wxTextCtrl* l_pcField = l_pcAssistent->GetFormulaField();
      EXPECT_EQ(wxT("x+1"), l_pcField->GetValue());
      korvel_test::TakeShownDialogs();  // the assistant itself
      widgets_test::Press(p_pcShown, KR_DLG_ExpressionAssistent::ID_CHECK);
      EXPECT_EQ((Strings{"Function expression checking: Please return to the function edit dialogue to check."}),
                widgets_test::Messages());
      l_pcField->SetValue(wxT("x*N"));
      widgets_test::Press(p_pcShown, wxID_OK);
    });
    widgets_test::Press(p_pcFrame, Frame::ButtonId(0, Definition::ID_ASSISTENT));
    EXPECT_EQ(wxT("x*N"), l_pcGrid->GetCellValue(0, Definition::COL_BODY));
  });
}

// Functions of a place/transition net are elements of "Function Class": deleting the first of
// three rows keeps the elements of the other two, a hidden row hides its element, and after OK
// the registry knows the new function and no longer the deleted one. An empty name is refused.
TEST_F(ViewTest, UncolouredFunctionDialogKeepsOneElementPerRow) {
  Open("producer_consumer.pn");
  KR_DS_Metadataclass* l_pcFunctions = m_pcGraph->GetMetadataclass(KR_DS_META_FUNCTION);
  ASSERT_NE(nullptr, l_pcFunctions);
  l_pcFunctions->RemoveAll();
  const std::pair<const wxChar*, const wxChar*> l_aFunctions[] = {
      {wxT("f1"), wxT("a+1")}, {wxT("f2"), wxT("a+2")}, {wxT("f3"), wxT("a+3")}};
  for (const auto& l_rFunction : l_aFunctions) {
    KR_DS_Metadata* l_pcFunction = l_pcFunctions->NewElement(1);
    l_pcFunction->GetAttribute(wxT("Name"))->SetValueString(l_rFunction.first, false);
    l_pcFunction->GetAttribute(wxT("Parameter"))->SetValueString(wxT("a"), false);
    l_pcFunction->GetAttribute(wxT("Body"))->SetValueString(l_rFunction.second, false);
  }
  KR_WDG_DeclarationTreectrl* l_pcTree = m_pcGraph->CreateDeclarationTree();
  ASSERT_NE(nullptr, l_pcTree);
  l_pcTree->UpdateOtherTree();
  m_pcDoc->Modify(false);
  KR_DS_FunctionRegistry* l_pcRegistry = m_pcGraph->GetFunctionRegistry();
  l_pcRegistry->invalidate();
  ASSERT_NE(nullptr, l_pcRegistry->lookUpFunction(wxT("f1")));
  korvel_test::LogCapture l_cLog;
  bool l_bShown = false;
  korvel_test::PushDialogAction([&](wxDialog* p_pcShown) {
    l_bShown = true;
    auto* l_pcDialog = dynamic_cast<Definition*>(p_pcShown);
    ASSERT_NE(nullptr, l_pcDialog);
    EXPECT_FALSE(l_pcDialog->IsColoured());
    wxGrid* l_pcGrid = l_pcDialog->GetGrid(0);
    ASSERT_EQ(3, l_pcGrid->GetNumberRows());
    EXPECT_EQ(0, l_pcGrid->GetColSize(Definition::COL_RETURN));
    EXPECT_EQ(50, l_pcGrid->GetColSize(Definition::COL_SHOW));
    l_pcGrid->SelectRow(0);
    widgets_test::Press(p_pcShown, KR_DLG_DeclarationFrame::ButtonId(0, KR_DLG_DeclarationFrame::ID_DELETE));
    l_pcGrid->SetCellValue(1, Definition::COL_SHOW, wxT("0"));
    widgets_test::Press(p_pcShown, KR_DLG_DeclarationFrame::ButtonId(0, KR_DLG_DeclarationFrame::ID_ADD));
    ASSERT_EQ(3, l_pcGrid->GetNumberRows());
    widgets_test::Type(l_pcGrid, 2, Definition::COL_NAME, wxT(""));
    widgets_test::Press(p_pcShown, wxID_OK);
    EXPECT_TRUE(p_pcShown->IsModal());
    EXPECT_TRUE(l_cLog.Contains("empty function name!"));
    widgets_test::Type(l_pcGrid, 2, Definition::COL_NAME, wxT("g"));
    widgets_test::Type(l_pcGrid, 2, Definition::COL_PARAMETERS, wxT("x"));
    widgets_test::Type(l_pcGrid, 2, Definition::COL_BODY, wxT("x*2"));
    widgets_test::Press(p_pcShown, wxID_OK);
    EXPECT_FALSE(p_pcShown->IsModal());
  });
  wxTreeItemId l_cFunctions;
  for (wxTreeItemId l_c = l_pcTree->GetRootItem(); l_c.IsOk(); l_c = l_pcTree->GetNext(l_c))
    if (l_pcTree->GetItemText(l_c) == wxT("Functions")) l_cFunctions = l_c;
  ASSERT_TRUE(l_cFunctions.IsOk());
  wxTreeEvent l_cEvent(wxEVT_TREE_ITEM_ACTIVATED, l_pcTree, l_cFunctions);
  l_pcTree->GetEventHandler()->ProcessEvent(l_cEvent);
  ASSERT_TRUE(l_bShown);
  ASSERT_EQ(3u, l_pcFunctions->GetElements()->size());
  Strings l_vNames;
  for (KR_DS_Metadata* l_pcFunction : *l_pcFunctions->GetElements())
    l_vNames.push_back((l_pcFunction->GetAttribute(wxT("Name"))->GetValueString() + wxT("=") +
                        l_pcFunction->GetAttribute(wxT("Body"))->GetValueString())
                           .utf8_string());
  EXPECT_EQ((Strings{"f2=a+2", "f3=a+3", "g=x*2"}), l_vNames);
  KR_DS_Metadata* l_pcHidden = *std::next(l_pcFunctions->GetElements()->begin());
  EXPECT_FALSE(l_pcHidden->GetShow());
  for (KR_DS_Attribute* l_pcAttr : *l_pcHidden->GetAttributes()) EXPECT_FALSE(l_pcAttr->GetShow()) << l_pcAttr->GetName();
  EXPECT_NE(nullptr, l_pcRegistry->lookUpFunction(wxT("g")));
  EXPECT_NE(nullptr, l_pcRegistry->parseFunctionString(wxT("g(3)")));
  EXPECT_EQ(nullptr, l_pcRegistry->lookUpFunction(wxT("f1")));
  EXPECT_TRUE(m_pcDoc->IsModified());
}

// On an empty grid Add starts an int function that is hidden; the next Add copies the row
// under the cursor.
TEST_F(ColouredDeclarations, AddOnAnEmptyGridStartsAnIntFunction) {
  OpenFromTree(wxT("Functions"), [&](Frame* p_pcFrame) {
    wxGrid* l_pcGrid = p_pcFrame->GetGrid(0);
    l_pcGrid->SelectAll();
    widgets_test::Press(p_pcFrame, Frame::ButtonId(0, Frame::ID_DELETE));
    ASSERT_EQ(0, l_pcGrid->GetNumberRows());
    widgets_test::Press(p_pcFrame, Frame::ButtonId(0, Frame::ID_ADD));
    EXPECT_EQ(wxT("int"), l_pcGrid->GetCellValue(0, Definition::COL_RETURN));
    EXPECT_EQ(wxT(""), l_pcGrid->GetCellValue(0, Definition::COL_NAME));
    EXPECT_EQ(wxT("0"), l_pcGrid->GetCellValue(0, Definition::COL_SHOW));
    l_pcGrid->SetCellValue(0, Definition::COL_NAME, wxT("g"));
    l_pcGrid->SetCellValue(0, Definition::COL_BODY, wxT("1"));
    widgets_test::Press(p_pcFrame, Frame::ButtonId(0, Frame::ID_ADD));
    EXPECT_EQ(wxT("g_copy"), l_pcGrid->GetCellValue(1, Definition::COL_NAME));
    EXPECT_EQ(wxT("1"), l_pcGrid->GetCellValue(1, Definition::COL_BODY));
  });
}
