// The property dialog's table widgets: value-set grids (column lists, function sets, parameter
// sets) written back to one or several elements, the predicate lines of coloured stochastic
// nets with their formula check, the function check's messages and look-up tables.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/textctrl.h>
#include <wx/tipwin.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DeclarationNets.h"
#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "test_widgets_table_support.h"
#include "kr_core/KR_Core.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_DoubleAttribute.h"
#include "kr_ds/attributes/KR_DS_NameAttribute.h"
#include "kr_ds/netclasses/KR_DS_TransitionKinds.h"
#include "kr_gui/dialogs/KR_DLG_ShapeProperties.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogColList.h"
#include "kr_gui/widgets/dialogs/KR_WDG_StFunctionList.h"
#include "kr_gui/widgets/dialogs/KR_WDG_StLookupTable.h"
#include "kr_gui/widgets/dialogs/KR_WDG_StLookupTableName.h"
#include "kr_gui/widgets/dialogs/KR_WDG_StParameterList.h"

using gui_test::NamedGraph;
using widgets_test::Messages;
using widgets_test::Type;

namespace {

// Signature shared by the KR_DS_New... factories and the makers defined below. MakeNodes calls it
// with the attribute's name and an empty string, and the makers in this file ignore that second
// argument.
typedef KR_DS_Attribute* (*AttributeMaker)(const wxString&, const wxString&);

wxArrayString Texts(const std::vector<const char*>& p_vTexts) {
  wxArrayString l_as;
  for (const char* l_pch : p_vTexts) l_as.Add(wxString::FromUTF8(l_pch));
  return l_as;
}

// A net of the named class whose nodes of one class carry a column list; the test shows a
// property dialog over a group of those lists with a prototype widget of its choice.
class TableWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override { korvel_test::TakeShownDialogs(); }
  // The dialog goes first because its widgets edit attributes of nodes that live in m_pcGraph. The
  // prototype under kKey is replaced by null before the net goes, so the next test starts by
  // registering its own.
  void TearDown() override {
    delete m_pcDialog;
    m_pcDialog = nullptr;
    KR_Core::Instance()->RegisterDialogWidget(kKey, nullptr);
    m_pcGraph.reset();
  }

  // p_nCount nodes of the class, each with the attribute the maker makes.
  std::vector<KR_DS_Node*> MakeNodes(const wxString& p_sNetclass, const wxString& p_sClass,
                                     const wxString& p_sAttribute, AttributeMaker p_fMake,
                                     size_t p_nCount) {
    // Tests call this in a loop, so a dialog from the previous round has to go before the net it
    // edits is replaced. Setting the pointer to null keeps TearDown from deleting the dialog a
    // second time.
    delete m_pcDialog;
    m_pcDialog = nullptr;
    m_pcGraph.reset(new NamedGraph(p_sNetclass));
    // The net may already bring the class along, as a class of the net type; AddNodes is for the
    // case where the lookup gives null. The attribute is added to the class before any element is
    // made, since Show and Table later look it up by name on the elements.
    KR_DS_Nodeclass* l_pcClass = (*m_pcGraph)->GetNodeclass(p_sClass);
    if (!l_pcClass) l_pcClass = m_pcGraph->AddNodes(p_sClass);
    l_pcClass->AddAttribute(p_fMake(p_sAttribute, wxEmptyString));
    std::vector<KR_DS_Node*> l_v;
    for (size_t l_n = 0; l_n < p_nCount; ++l_n) l_v.push_back(l_pcClass->NewElement(1));
    return l_v;
  }
  // Gives null if the attribute is not a column list, so callers have to name one that the maker
  // built.
  static KR_DS_ColListAttribute* Table(KR_DS_Node* p_pcNode, const wxString& p_sAttribute) {
    return dynamic_cast<KR_DS_ColListAttribute*>(p_pcNode->GetAttribute(p_sAttribute));
  }
  // A dialog over the nodes' attributes of that name, edited by a clone of the prototype.
  template <class T>
  T* Show(KR_WDG_DialogBase* p_pcPrototype, const std::vector<KR_DS_Node*>& p_vNodes,
          const wxString& p_sAttribute) {
    // The key ties the two halves together: the prototype is registered under kKey, and the
    // attribute map handed to the dialog uses the same key. The prototype has to be fully set up
    // before this call, because what the dialog shows is a clone.
    KR_Core::Instance()->RegisterDialogWidget(kKey, p_pcPrototype);
    KR_AttributeList l_tlGroup;
    for (KR_DS_Node* l_pcNode : p_vNodes) l_tlGroup.push_back(l_pcNode->GetAttribute(p_sAttribute));
    KR_DialogAttributeMap l_mAttributes{{kKey, l_tlGroup}};
    // The last argument tells the dialog whether several elements are edited at once: false for
    // one node, true from two nodes on.
    m_pcDialog = new KR_DLG_ShapeProperties(nullptr, wxT("Edit Properties"), p_vNodes.size() > 1);
    EXPECT_TRUE(m_pcDialog->ShowDialogAttributes(&l_mAttributes));
    // The shown widget is a clone, so it is found by its type and not by the prototype's pointer.
    // The first match is returned; it belongs to the dialog and is gone once m_pcDialog is
    // deleted.
    for (KR_WDG_DialogBase* l_pcWidget : m_pcDialog->GetWidgets())
      if (auto* l_pcTyped = dynamic_cast<T*>(l_pcWidget)) return l_pcTyped;
    ADD_FAILURE() << "no widget";
    return nullptr;
  }
  // ASSERT_TRUE leaves just this helper when it fails. The test is marked as failed but goes on
  // with the line after its Press call.
  void Press(int p_nId) { ASSERT_TRUE(widgets_test::Press(m_pcDialog, p_nId)); }

  const wxString kKey = wxT("test|table");
  std::unique_ptr<NamedGraph> m_pcGraph;
  // Owned by the fixture through a plain pointer. A test that deletes the dialog itself must set
  // this to null or to a new dialog, or TearDown deletes it again.
  KR_DLG_ShapeProperties* m_pcDialog = nullptr;
};

// Every node gets the sets "Main" and "Fast" with values naming the node and the set.
void FillSets(const std::vector<KR_DS_Node*>& p_vNodes, const wxString& p_sAttribute, bool p_bNumbers) {
  for (size_t l_n = 0; l_n < p_vNodes.size(); ++l_n) {
    auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(p_vNodes[l_n]->GetAttribute(p_sAttribute));
    // The value sets are rows here, with the name in column 0 and the values from column 1 on. Row
    // 0 keeps the name it got from the maker; row 1 is appended if missing and named "Fast".
    if (l_pcTable->GetRowCount() < 2) l_pcTable->AppendEmptyRow();
    l_pcTable->SetCell(1, 0u, wxT("Fast"));
    // The node's index is part of the text, so no two elements agree in a value cell. Row 1, node
    // 0, column 1 gives "v1_0_1" as text and "2.01" as a number; row 0, node 2, column 1 gives
    // "v0_2_1" and "1.21".
    for (unsigned l_nRow = 0; l_nRow < 2; ++l_nRow)
      for (unsigned l_nCol = 1; l_nCol < l_pcTable->GetColCount(); ++l_nCol)
        l_pcTable->SetCell(l_nRow, l_nCol,
                           p_bNumbers ? wxString::Format(wxT("%u.%zu%u"), l_nRow + 1, l_n, l_nCol)
                                      : wxString::Format(wxT("v%u_%zu_%u"), l_nRow, l_n, l_nCol));
  }
}

// Rows of columns in UTF-8, a form that EXPECT_EQ can compare and print as a whole.
typedef std::vector<std::vector<std::string>> Cells;

// The result is a copy, so a test can take it before the dialog opens, change the cell it expects
// to differ and compare it with the table afterwards.
Cells CellsOf(KR_DS_ColListAttribute* p_pcTable) {
  Cells l_v(p_pcTable->GetRowCount());
  for (unsigned l_nRow = 0; l_nRow < p_pcTable->GetRowCount(); ++l_nRow)
    for (unsigned l_nCol = 0; l_nCol < p_pcTable->GetColCount(); ++l_nCol)
      l_v[l_nRow].push_back(p_pcTable->GetCell(l_nRow, l_nCol).utf8_string());
  return l_v;
}

// Puts a table on one line, with commas between cells and " | " between rows, as in "true,x | x >
// 5,9".
std::string Dump(KR_DS_ColListAttribute* p_pcTable) {
  std::string l_s;
  for (const auto& l_rRow : CellsOf(p_pcTable)) {
    // The separator depends on text being there already. With the two-column tables dumped in
    // these tests even a row of empty cells yields a comma, so the separator is not lost.
    if (!l_s.empty()) l_s += " | ";
    for (size_t l_n = 0; l_n < l_rRow.size(); ++l_n) l_s += (l_n ? "," : "") + l_rRow[l_n];
  }
  return l_s;
}

// Uses the same format as Dump, so what the grid shows and what the table stores can be checked
// against the same literal.
std::string DumpGrid(wxGrid* p_pcGrid) {
  std::string l_s;
  for (int l_nRow = 0; l_nRow < p_pcGrid->GetNumberRows(); ++l_nRow) {
    if (l_nRow) l_s += " | ";
    for (int l_nCol = 0; l_nCol < p_pcGrid->GetNumberCols(); ++l_nCol)
      l_s += (l_nCol ? "," : "") + p_pcGrid->GetCellValue(l_nRow, l_nCol).utf8_string();
  }
  return l_s;
}

}  // namespace

// Runs every widget through every case. The expected cells are copied before the dialog opens and
// changed in the one typed cell, so the comparison also catches a write to any other cell or
// element.
TEST_F(TableWidgetTest, ValueSetGridsWriteBackToOneOrEverySelectedElement) {
  enum Kind { ColList, Functions, Parameters };
  struct Widget {
    const char* m_pchName;
    // Selects the widget class in the switch below, because Show needs its type at compile time.
    // It also decides whether FillSets writes numbers or plain text.
    Kind m_eKind;
    const char* m_pchAttribute;
    AttributeMaker m_fMake;
    // Must be input the widget accepts, and it has to come back letter for letter: "2.5e-3" is
    // expected in the table in that notation, not as 0.0025.
    const char* m_pchTyped;
  };
  const Widget l_aWidgets[] = {
      {"column list", ColList, "PeriodicList", &KR_DS_NewSchedules, "7"},
      {"function set", Functions, "FunctionList", &KR_DS_NewRateFunctions, "MassAction(2)"},
      {"parameter set", Parameters, "ParameterList", &KR_DS_NewDelays, "2.5e-3"},
  };
  struct Case {
    const char* m_pchName;
    size_t m_nElements;
    bool m_bType;  // into row 1 with one element, into "Main" with several
  };
  // The middle case applies without typing. The marker stands in the grid for values that differ,
  // and it must not be written over them.
  const Case l_aCases[] = {
      {"one element, a typed cell", 1, true},
      {"three elements left at the marker", 3, false},
      {"three elements, a typed cell", 3, true},
  };
  for (const Widget& l_rWidget : l_aWidgets)
    for (const Case& l_rCase : l_aCases) {
      SCOPED_TRACE(std::string(l_rWidget.m_pchName) + ": " + l_rCase.m_pchName);
      const wxString l_sAttr = wxString::FromUTF8(l_rWidget.m_pchAttribute);
      std::vector<KR_DS_Node*> l_vNodes = MakeNodes(wxT("Stochastic Petri Net"), wxT("Transition"),
                                                    l_sAttr, l_rWidget.m_fMake, l_rCase.m_nElements);
      // Parameter cells take real numbers, so that widget gets "1.01" and the like in place of
      // "v0_0_1".
      FillSets(l_vNodes, l_sAttr, l_rWidget.m_eKind == Parameters);
      std::vector<Cells> l_vExpected;
      for (KR_DS_Node* l_pcNode : l_vNodes) l_vExpected.push_back(CellsOf(Table(l_pcNode, l_sAttr)));
      wxGrid* l_pcGrid = nullptr;
      switch (l_rWidget.m_eKind) {
        case ColList:
          l_pcGrid = Show<KR_WDG_DialogColList>(new KR_WDG_DialogColList(wxT("Periodic")), l_vNodes, l_sAttr)->GetGrid();
          break;
        case Functions:
          l_pcGrid = Show<KR_WDG_StFunctionList>(new KR_WDG_StFunctionList(wxT("Function")), l_vNodes, l_sAttr)->GetGrid();
          break;
        case Parameters:
          l_pcGrid = Show<KR_WDG_StParameterList>(new KR_WDG_StParameterList(wxT("Parameters")), l_vNodes, l_sAttr)->GetGrid();
          break;
      }
      ASSERT_NE(l_pcGrid, nullptr);
      // Three elements with two sets each still give two rows: the sets are shown once for the
      // whole group.
      ASSERT_EQ(l_pcGrid->GetNumberRows(), 2);
      EXPECT_EQ(l_pcGrid->GetCellValue(1, 0), wxT("Fast"));
      // The names of the sets are fixed in this layout; just the values can be edited.
      EXPECT_TRUE(l_pcGrid->IsReadOnly(0, 0) && l_pcGrid->IsReadOnly(1, 0));
      // For three elements the cell stands for "v1_0_1", "v1_1_1" and "v1_2_1", which differ, so
      // the marker is shown. A single element shows its own value.
      EXPECT_EQ(l_pcGrid->GetCellValue(1, 1) == KR_WILDCARD, l_rCase.m_nElements > 1);
      // Together the cases cover both rows: one element is edited in "Fast" (row 1), several in
      // the first set (row 0).
      const int l_nRow = l_rCase.m_nElements > 1 ? 0 : 1;
      if (l_rCase.m_bType) Type(l_pcGrid, l_nRow, 1, wxString::FromUTF8(l_rWidget.m_pchTyped));
      EXPECT_TRUE(m_pcDialog->DoDlgApply());
      for (size_t l_n = 0; l_n < l_vNodes.size(); ++l_n) {
        // The typed text is expected in every selected element, while the other cells keep values
        // that differ from element to element.
        if (l_rCase.m_bType) l_vExpected[l_n][l_nRow][1] = l_rWidget.m_pchTyped;
        EXPECT_EQ(CellsOf(Table(l_vNodes[l_n], l_sAttr)), l_vExpected[l_n]) << "element " << l_n;
      }
      delete m_pcDialog;
      m_pcDialog = nullptr;
    }
}

// All inputs go into the same cell one after the other. A refused input brings back the last
// accepted value and one message, and the table itself is compared after the final apply.
TEST_F(TableWidgetTest, AParameterCellTakesOnlyRealNumbers) {
  std::vector<KR_DS_Node*> l_vNodes =
      MakeNodes(wxT("Stochastic Petri Net"), wxT("Parameter"), wxT("ParameterList"), &KR_DS_NewDelays, 1);
  wxGrid* l_pcGrid =
      Show<KR_WDG_StParameterList>(new KR_WDG_StParameterList(wxT("Parameters")), l_vNodes, wxT("ParameterList"))->GetGrid();
  const std::string l_sRefusal = "Error: The parameter must be a real value. The inputed value is invalid.";
  struct Case {
    const char* m_pchTyped;
    const char* m_pchShown;
  };
  // The order matters, since the second text is what the cell holds after the step. "1,5" is
  // refused and leaves "2.5e-3" from the line before; "<*>", the empty text and "3x" all leave
  // "0.75".
  const Case l_aCases[] = {
      {"abc", "1"}, {"2.5e-3", "2.5e-3"}, {"1,5", "2.5e-3"}, {"0.75", "0.75"},
      {"<*>", "0.75"}, {"", "0.75"}, {"3x", "0.75"}, {"-4", "-4"},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchTyped);
    // Acceptance is read off the pair itself: the cell shows what was typed. A refused input must
    // therefore differ from the value the cell holds at that point, or it would count as accepted.
    const bool l_bAccepted = std::string(l_rCase.m_pchTyped) == l_rCase.m_pchShown;
    Type(l_pcGrid, 0, 1, wxString::FromUTF8(l_rCase.m_pchTyped));
    EXPECT_EQ(l_pcGrid->GetCellValue(0, 1), wxString::FromUTF8(l_rCase.m_pchShown));
    EXPECT_EQ(Messages(), l_bAccepted ? std::vector<std::string>{} : std::vector<std::string>{l_sRefusal});
  }
  EXPECT_TRUE(m_pcDialog->DoDlgApply());
  EXPECT_EQ(Table(l_vNodes[0], wxT("ParameterList"))->GetCell(0, 1), wxT("-4"));
}

namespace {

// Records the formulas the check is asked about and answers as the test says.
template <class BASE>
class RecordingCheck : public BASE {
 public:
  explicit RecordingCheck(const wxString& p_sName) : BASE(p_sName) {}
  // The dialog works on a clone of the registered prototype. Without this override the clone would
  // come from BASE, and the search for the recording type in Show would find nothing.
  KR_WDG_DialogBase* Clone() override {
    // GetName belongs to a base class that depends on the template parameter, so it has to be
    // reached through this.
    auto* l_pcClone = new RecordingCheck(this->GetName());
    // Tests set the answer on the prototype before Show, and this line carries it to the widget in
    // use. The list of checked formulas is not copied, so the clone starts with an empty one.
    l_pcClone->m_cAnswer = m_cAnswer;
    return l_pcClone;
  }
  // Filled in the shown clone, so tests read it from the widget that Show returns and not from the
  // prototype.
  std::vector<std::string> m_vChecked;
  KR_WDG_FormulaResult m_cAnswer;

 protected:
  // Takes the place of the real check: the formula is noted and the prepared answer returned,
  // without a look at the node. The tests thus cover which formula is composed and how the answer
  // is reported, not the parsing.
  KR_WDG_FormulaResult CheckFormula(const wxString& p_sFormula, KR_DS_Node*) override {
    m_vChecked.push_back(p_sFormula.utf8_string());
    return m_cAnswer;
  }
};

// Predicate lines of a scheduled transition: the predicate, then begin, repetition and end of
// the sets "Main" and "Fast".
KR_DS_Attribute* PredicateSchedules(const wxString& p_sName, const wxString&) {
  auto* l_pcTable = new KR_DS_ColListAttribute(p_sName, 5, 7);
  // The part before the colon names the set and the part after it the value. Columns 1 to 3 thus
  // form "Main" and columns 4 to 6 "Fast"; column 0 belongs to no set.
  const wxChar* l_apchLabels[] = {wxT("Predicate"), wxT("Main: Begin"), wxT("Main: Repetition"),
                                  wxT("Main: End"), wxT("Fast: Begin"), wxT("Fast: Repetition"),
                                  wxT("Fast: End")};
  for (unsigned l_n = 0; l_n < 7; ++l_n) l_pcTable->SetColLabel(l_n, l_apchLabels[l_n]);
  // Each column holds a different text, so a composed formula shows which columns it was built
  // from.
  const wxChar* l_apchCells[] = {wxT("true"), wxT("c1"), wxT("c2"), wxT("c3"),
                                 wxT("c4"), wxT("c5"), wxT("c6")};
  // A new table has columns but no rows, so the row must be appended before its cells are set.
  l_pcTable->AppendEmptyRow();
  for (unsigned l_n = 0; l_n < 7; ++l_n) l_pcTable->SetCell(0, l_n, l_apchCells[l_n]);
  return l_pcTable;
}
// The small counterpart of PredicateSchedules: one set with a single value next to the predicate.
KR_DS_Attribute* PredicateDelays(const wxString& p_sName, const wxString&) {
  auto* l_pcTable = new KR_DS_ColListAttribute(p_sName, 3, 2);
  l_pcTable->SetColLabel(0, wxT("Predicate"));
  l_pcTable->SetColLabel(1, wxT("Main: Delay"));
  l_pcTable->AppendEmptyRow();
  l_pcTable->SetCell(0, 0u, wxT("true"));
  l_pcTable->SetCell(0, 1u, wxT("x"));
  return l_pcTable;
}

}  // namespace

// The cursor's column selects the set, and the values of that set in the cursor's row become the
// arguments of the formula. The widget's name decides the function around them: "Periodic" gives
// FixedTimedFiring_Periodic with three arguments, "Delay" gives TimedFiring with one.
TEST_F(TableWidgetTest, PredicateLinesComposeTheFormulaOfTheCursorColumn) {
  typedef RecordingCheck<KR_WDG_DialogColList> Recording;
  struct Case {
    const char* m_pchWidget;
    AttributeMaker m_fMake;
    int m_nCol;
    bool m_bCorrect;
    const char* m_pchChecked;  // empty: nothing checked
    const char* m_pchShown;    // the tip, or the message box
  };
  // Columns 4 and 6 are the first and last of "Fast", and both must give c4,c5,c6; column 3 is the
  // last of "Main" and gives c1,c2,c3. Column 0 is the predicate, which is no part of a formula,
  // so CheckFormula must not be called.
  const Case l_aCases[] = {
      {"Periodic", &PredicateSchedules, 4, true, "FixedTimedFiring_Periodic(c4,c5,c6)",
       "The formula \"FixedTimedFiring_Periodic(c4,c5,c6)\" is correct."},
      {"Periodic", &PredicateSchedules, 6, true, "FixedTimedFiring_Periodic(c4,c5,c6)",
       "The formula \"FixedTimedFiring_Periodic(c4,c5,c6)\" is correct."},
      {"Periodic", &PredicateSchedules, 3, false, "FixedTimedFiring_Periodic(c1,c2,c3)",
       "The formula \"FixedTimedFiring_Periodic(c1,c2,c3)\" is incorrect. \n\nOccured problems:\n\n"
       "first problem\nsecond problem\n"},
      {"Delay", &PredicateDelays, 1, true, "TimedFiring(x)", "The formula \"TimedFiring(x)\" is correct."},
      {"Delay", &PredicateDelays, 0, true, "",
       "Notication: Please select function to be checked"},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(std::string(l_rCase.m_pchWidget) + " column " + std::to_string(l_rCase.m_nCol));
    const wxString l_sWidget = wxString::FromUTF8(l_rCase.m_pchWidget);
    std::vector<KR_DS_Node*> l_vNodes = MakeNodes(KR_DS_COLSPN_CLASS, wxT("Transition"),
                                                  wxT("List"), l_rCase.m_fMake, 1);
    auto* l_pcPrototype = new Recording(l_sWidget);
    l_pcPrototype->m_cAnswer.m_bCorrect = l_rCase.m_bCorrect;
    if (!l_rCase.m_bCorrect) l_pcPrototype->m_cAnswer.m_asErrors = Texts({"first problem", "second problem"});
    Recording* l_pcWidget = Show<Recording>(l_pcPrototype, l_vNodes, wxT("List"));
    // The steps that follow count on one column per value of a set. If the widget took the table
    // for a plain value-set grid, the column numbers of the cases would mean something else.
    ASSERT_TRUE(l_pcWidget->IsPredicateLayout());
    l_pcWidget->GetGrid()->SetGridCursor(0, l_rCase.m_nCol);
    Press(l_pcWidget->CheckId());
    const std::string l_sChecked = l_rCase.m_pchChecked;
    EXPECT_EQ(l_pcWidget->m_vChecked,
              l_sChecked.empty() ? std::vector<std::string>{} : std::vector<std::string>{l_sChecked});
    // In this layout an incorrect formula is reported in the tip as well, together with its
    // errors. The message box is expected just where there is nothing to check.
    if (l_sChecked.empty())
      EXPECT_EQ(Messages(), std::vector<std::string>{l_rCase.m_pchShown});
    else
      EXPECT_EQ(l_pcWidget->GetLastTip().utf8_string(), l_rCase.m_pchShown);
  }
}

// The predicate check reads the predicate of the cursor row against the declarations of the
// list's own net.
TEST_F(TableWidgetTest, PredicateCheckReadsTheNetsDeclarations) {
  std::vector<KR_DS_Node*> l_vNodes =
      MakeNodes(KR_DS_COLSPN_CLASS, wxT("Transition"), wxT("DelayList"), &PredicateDelays, 1);
  // Declares x with the colours 1 to 3 and nothing else. That makes "x > 1" readable, while y in a
  // later case is a name the net does not know.
  ASSERT_TRUE(korvel_test::FillAllDeclarations(m_pcGraph->Get(), wxT("colorset: C | int | 1-3\nvariable: x | C")));
  auto* l_pcWidget = Show<KR_WDG_DialogColList>(new KR_WDG_DialogColList(wxT("Delay")), l_vNodes, wxT("DelayList"));
  ASSERT_TRUE(m_pcDialog->FindWindow(l_pcWidget->CheckPredicateId())->IsEnabled());
  wxGrid* l_pcGrid = l_pcWidget->GetGrid();
  // The refused predicates fail for different reasons: "x + 1" is a number and not a condition, "y
  // > 1" uses an undeclared name, and "x >" breaks off before its second operand.
  const struct {
    const char* m_pchPredicate;
    const char* m_pchTip;
  } l_aCases[] = {
      {"", "The predicate definition \"true\" is correct."},
      {"x > 1 & x <> 3", "The predicate definition \"x > 1 & x <> 3\" is correct."},
      {"x + 1", "The predicate definition \"x + 1\" is not correct."},
      {"y > 1", "The predicate definition \"y > 1\" is not correct."},
      {"x >", "The predicate definition \"x >\" is not correct."},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchPredicate);
    // For the empty entry nothing is typed, so the check meets the "true" that PredicateDelays put
    // into the cell.
    if (*l_rCase.m_pchPredicate) Type(l_pcGrid, 0, 0, wxString::FromUTF8(l_rCase.m_pchPredicate));
    l_pcGrid->SetGridCursor(0, 0);
    Press(l_pcWidget->CheckPredicateId());
    EXPECT_EQ(l_pcWidget->GetLastTip().utf8_string(), l_rCase.m_pchTip);
    EXPECT_TRUE(Messages().empty());
    // A shown tip holds the mouse until it is closed.
    for (wxWindow* l_pcChild : m_pcDialog->GetChildren())
      if (auto* l_pcTip = dynamic_cast<wxTipWindow*>(l_pcChild); l_pcTip && l_pcTip->IsShown()) l_pcTip->Close();
  }
  // The cursor on a value asks for a predicate.
  l_pcGrid->SetGridCursor(0, 1);
  Press(l_pcWidget->CheckPredicateId());
  EXPECT_EQ(Messages(), std::vector<std::string>{"Notication: Please select a predicate to be checked"});
  // Nothing is written to the net by a check.
  EXPECT_EQ(Dump(Table(l_vNodes[0], wxT("DelayList"))), "true,x");
}

// Adding, typing and deleting work on the grid alone; the table keeps "true,x" until the dialog is
// applied.
TEST_F(TableWidgetTest, PredicateLinesAreAddedAndDeletedOnTheGridAndSavedOnOk) {
  std::vector<KR_DS_Node*> l_vNodes =
      MakeNodes(KR_DS_COLSPN_CLASS, wxT("Transition"), wxT("DelayList"), &PredicateDelays, 1);
  auto* l_pcWidget = Show<KR_WDG_DialogColList>(new KR_WDG_DialogColList(wxT("Delay")), l_vNodes, wxT("DelayList"));
  wxGrid* l_pcGrid = l_pcWidget->GetGrid();
  // Unlike the names in a value-set grid, the first column can be edited here, because it holds
  // the predicate.
  EXPECT_FALSE(l_pcGrid->IsReadOnly(0, 0));
  Press(l_pcWidget->AddId());
  Press(l_pcWidget->AddId());
  Type(l_pcGrid, 1, 0, wxT("x > 1"));
  Type(l_pcGrid, 1, 1, wxT("2"));
  Type(l_pcGrid, 2, 0, wxT("x > 5"));
  Type(l_pcGrid, 2, 1, wxT("9"));
  EXPECT_EQ(Dump(Table(l_vNodes[0], wxT("DelayList"))), "true,x");  // nothing before OK

  // The main line stays, also when the selection reaches into it.
  l_pcGrid->SetGridCursor(0, 0);
  Press(l_pcWidget->DeleteId());
  EXPECT_EQ(Messages(), std::vector<std::string>{"Notication: Main function can not be deleted"});
  l_pcGrid->SetGridCursor(1, 1);
  // The cursor stands on a line that may be deleted, but nothing is selected. Deleting goes by the
  // selection, so all three rows stay.
  l_pcGrid->ClearSelection();
  Press(l_pcWidget->DeleteId());  // no selection: nothing
  EXPECT_EQ(l_pcGrid->GetNumberRows(), 3);
  l_pcGrid->SelectBlock(0, 0, 1, 1);
  l_pcGrid->SetGridCursor(1, 0);
  l_pcGrid->SelectBlock(0, 0, 1, 1);
  // The selected block covers rows 0 and 1. Row 0 is kept without a message, row 1 ("x > 1") goes,
  // and "x > 5,9" moves up into its place.
  Press(l_pcWidget->DeleteId());
  EXPECT_EQ(DumpGrid(l_pcGrid), "true,x | x > 5,9");
  EXPECT_TRUE(Messages().empty());

  EXPECT_TRUE(m_pcDialog->DoDlgApply());
  KR_DS_ColListAttribute* l_pcTable = Table(l_vNodes[0], wxT("DelayList"));
  EXPECT_EQ(Dump(l_pcTable), "true,x | x > 5,9");
  // Saving replaces the rows and must leave the column labels as they were, since the set a column
  // belongs to is read from its label.
  EXPECT_EQ(l_pcTable->GetColLabel(1), wxT("Main: Delay"));
}

TEST_F(TableWidgetTest, SeveralPredicateListsShowOneMainLineAndKeepTheirValuesUntilTyped) {
  std::vector<KR_DS_Node*> l_vNodes =
      MakeNodes(KR_DS_COLSPN_CLASS, wxT("Transition"), wxT("DelayList"), &PredicateDelays, 2);
  // Both lists now agree in the predicate "true" and differ in the delay, x against y. That is why
  // the merged line shows "true" in one column and the marker in the other.
  Table(l_vNodes[1], wxT("DelayList"))->SetCell(0, 1u, wxT("y"));
  auto* l_pcWidget = Show<KR_WDG_DialogColList>(new KR_WDG_DialogColList(wxT("Delay")), l_vNodes, wxT("DelayList"));
  EXPECT_EQ(DumpGrid(l_pcWidget->GetGrid()), "true,<*>");
  // Applied with the marker still in the cell: the two lists must keep x and y and not receive the
  // text "<*>".
  EXPECT_TRUE(m_pcDialog->DoDlgApply());
  EXPECT_EQ(Dump(Table(l_vNodes[0], wxT("DelayList"))), "true,x");
  EXPECT_EQ(Dump(Table(l_vNodes[1], wxT("DelayList"))), "true,y");
}

// Unused places do not make a formula wrong: the warning comes as a message box and the tip still
// confirms the formula. An incorrect formula gives an error box and leaves the tip empty, unlike
// the predicate layout, where the tip carries the errors.
TEST_F(TableWidgetTest, FunctionCheckWarnsAboutUnusedPlacesThenConfirms) {
  typedef RecordingCheck<KR_WDG_StFunctionList> Recording;
  struct Case {
    const char* m_pchName;
    bool m_bCorrect;
    std::vector<const char*> m_vModifiers, m_vPrePlaces;
    std::vector<std::string> m_vMessages;
    const char* m_pchTip;
  };
  // If both kinds of places are unused, the two warnings share one message box, modifiers first.
  // The formula in the texts is the value FillSets gives to row 1, node 0, column 1.
  const Case l_aCases[] = {
      {"clean", true, {}, {}, {}, "The formula \"v1_0_1\" is correct."},
      {"unused pre-places", true, {}, {"S", "I"},
       {"Consistence checking: The formula has unused preplaces: \n S\nI\n"},
       "The formula \"v1_0_1\" is correct."},
      {"unused modifiers and pre-places", true, {"M"}, {"S"},
       {"Consistence checking: The formula has unused modifier places: \n M\n"
        "The formula has unused preplaces: \n S\n"},
       "The formula \"v1_0_1\" is correct."},
      {"incorrect", false, {}, {},
       {"Error: The formula \"v1_0_1\" is incorrect. \n\nOccured problems:\n\nno such place\n"}, ""},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    std::vector<KR_DS_Node*> l_vNodes = MakeNodes(wxT("Stochastic Petri Net"), wxT("Transition"),
                                                  wxT("FunctionList"), &KR_DS_NewRateFunctions, 1);
    FillSets(l_vNodes, wxT("FunctionList"), false);
    auto* l_pcPrototype = new Recording(wxT("Function"));
    // The answer is put on the prototype and reaches the shown widget through Clone, so it has to
    // be complete before Show is called.
    l_pcPrototype->m_cAnswer.m_bCorrect = l_rCase.m_bCorrect;
    l_pcPrototype->m_cAnswer.m_asUnusedModifierPlaces = Texts(l_rCase.m_vModifiers);
    l_pcPrototype->m_cAnswer.m_asUnusedPrePlaces = Texts(l_rCase.m_vPrePlaces);
    if (!l_rCase.m_bCorrect) l_pcPrototype->m_cAnswer.m_asErrors = Texts({"no such place"});
    Recording* l_pcWidget = Show<Recording>(l_pcPrototype, l_vNodes, wxT("FunctionList"));
    // The cursor on the set name checks that row's formula.
    l_pcWidget->GetGrid()->SetGridCursor(1, 0);
    Press(l_pcWidget->CheckId());
    EXPECT_EQ(l_pcWidget->m_vChecked, std::vector<std::string>{"v1_0_1"});
    EXPECT_EQ(Messages(), l_rCase.m_vMessages);
    EXPECT_EQ(l_pcWidget->GetLastTip().utf8_string(), l_rCase.m_pchTip);
  }
}

namespace {

// Starts without rows, so a test can begin with an empty look-up table or add exactly the rows it
// needs.
KR_DS_Attribute* Mapping(const wxString& p_sName, const wxString&) {
  auto* l_pcTable = new KR_DS_ColListAttribute(p_sName, 3, 2);
  l_pcTable->SetColLabel(0, wxT("x"));
  l_pcTable->SetColLabel(1, wxT("F( x )"));
  return l_pcTable;
}

}  // namespace

class LookupTableTest : public TableWidgetTest {
 protected:
  // Two look-up tables named "speed" and "load"; the first holds the rows given as x, f(x).
  void MakeTables(const std::vector<std::pair<const char*, const char*>>& p_vRows) {
    // With a count of 0 this builds just the net and the class. The elements are made further
    // down, once the class has its name and default value attributes too.
    m_vNodes = MakeNodes(wxT("Stochastic Petri Net"), wxT("LookupTable"), wxT("MapList"), &Mapping, 0);
    KR_DS_Nodeclass* l_pcClass = (*m_pcGraph)->GetNodeclass(wxT("LookupTable"));
    l_pcClass->AddAttribute(new KR_DS_NameAttribute(wxT("Name"), wxEmptyString));
    l_pcClass->AddAttribute(new KR_DS_DoubleAttribute(wxT("DefaultValue"), 0));
    // The second table is not shown in the dialog and gets no rows. It is there so that the name
    // "load" is taken when the first table is renamed.
    for (const char* l_pchName : {"speed", "load"}) {
      m_vNodes.push_back(l_pcClass->NewElement(1));
      m_vNodes.back()->GetAttribute(wxT("Name"))->SetValueString(l_pchName, false);
    }
    KR_DS_ColListAttribute* l_pcTable = Table(m_vNodes[0], wxT("MapList"));
    // The cells are set directly in the table, past the checks for typed input. That lets a test
    // start with values such as "a" that the grid would refuse.
    for (const auto& l_rRow : p_vRows) {
      const unsigned l_nRow = l_pcTable->AppendEmptyRow();
      l_pcTable->SetCell(l_nRow, 0u, l_rRow.first);
      l_pcTable->SetCell(l_nRow, 1u, l_rRow.second);
    }
    m_pcWidget = Show<KR_WDG_StLookupTable>(new KR_WDG_StLookupTable(wxT("General")), {m_vNodes[0]},
                                            wxT("MapList"));
    ASSERT_NE(m_pcWidget, nullptr);
    m_pcGrid = m_pcWidget->GetGrid();
  }
  // Reads the attribute and not the grid, so edits show up here after the dialog has been applied.
  std::string Stored() { return Dump(Table(m_vNodes[0], wxT("MapList"))); }

  std::vector<KR_DS_Node*> m_vNodes;
  // This pointer and the grid below belong to the current dialog. MakeTables sets both anew, and
  // they must not be used once that dialog is deleted.
  KR_WDG_StLookupTable* m_pcWidget = nullptr;
  wxGrid* m_pcGrid = nullptr;
};

// A new row gets the greatest argument plus 1, written with six decimals, and the value 0. An
// empty table counts from 0, so its first row is 1.000000.
TEST_F(LookupTableTest, NewRowCountsUpFromTheGreatestArgument) {
  struct Case {
    const char* m_pchName;
    std::vector<std::pair<const char*, const char*>> m_vRows;
    const char* m_pchAfterThree;
  };
  // In the last case the greatest argument is 7.5 in the second row, not the -3 at the end, so the
  // new rows are 8.5, 9.5 and 10.5. Each added row counts for the next one.
  const Case l_aCases[] = {
      {"empty", {}, "1.000000,0 | 2.000000,0 | 3.000000,0"},
      // A single row counts from its own argument, so no argument repeats.
      {"one row at 5", {{"5", "1"}}, "5,1 | 6.000000,0 | 7.000000,0 | 8.000000,0"},
      {"one row at 2", {{"2", "1"}}, "2,1 | 3.000000,0 | 4.000000,0 | 5.000000,0"},
      {"greatest in the middle", {{"1", "a"}, {"7.5", "b"}, {"-3", "c"}},
       "1,a | 7.5,b | -3,c | 8.500000,0 | 9.500000,0 | 10.500000,0"},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    MakeTables(l_rCase.m_vRows);
    for (int l_n = 0; l_n < 3; ++l_n) Press(m_pcWidget->NewRowId());
    EXPECT_EQ(DumpGrid(m_pcGrid), l_rCase.m_pchAfterThree);
    EXPECT_EQ(Stored(), Dump(Table(m_vNodes[0], wxT("MapList"))));
    EXPECT_TRUE(m_pcDialog->DoDlgApply());
    EXPECT_EQ(Stored(), l_rCase.m_pchAfterThree);
  }
}

// Arguments are compared as numbers and not as text, so "2" and "2e0" both clash with "2.000000".
// The row being edited is left out of the comparison, which lets it change the notation of its own
// argument.
TEST_F(LookupTableTest, TypedCellsMustBeNumbersAndArgumentsUnique) {
  MakeTables({{"1", "10"}, {"2.000000", "20"}});
  const std::string l_sNotNumber = "Error: The value must be a real value. The inputed value is invalid.";
  const std::string l_sRepeated =
      "Error: The value already exist as function argument. The inputed value is invalid.";
  struct Case {
    int m_nRow, m_nCol;
    const char* m_pchTyped;
    const char* m_pchMessage;  // empty: accepted
  };
  // The cases build on each other: after the third one row 1 holds "2" and no longer "2.000000".
  // The accepted entries add up to the "1.5,12.25 | 2,20" expected at the end.
  const Case l_aCases[] = {
      {0, 0, "2", l_sRepeated.c_str()},   // another notation of row 1's argument
      {0, 0, "2e0", l_sRepeated.c_str()},
      {1, 0, "2", ""},                    // the row that holds it
      {0, 1, "abc", l_sNotNumber.c_str()},
      {0, 0, "x1", l_sNotNumber.c_str()},
      {0, 0, "1.5", ""},
      {0, 1, "12.25", ""},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchTyped);
    // Has to be read before typing, because a refused entry must put exactly this text back.
    const wxString l_sOld = m_pcGrid->GetCellValue(l_rCase.m_nRow, l_rCase.m_nCol);
    Type(m_pcGrid, l_rCase.m_nRow, l_rCase.m_nCol, wxString::FromUTF8(l_rCase.m_pchTyped));
    const bool l_bAccepted = std::string(l_rCase.m_pchMessage).empty();
    EXPECT_EQ(m_pcGrid->GetCellValue(l_rCase.m_nRow, l_rCase.m_nCol),
              l_bAccepted ? wxString::FromUTF8(l_rCase.m_pchTyped) : l_sOld);
    EXPECT_EQ(Messages(), l_bAccepted ? std::vector<std::string>{}
                                      : std::vector<std::string>{l_rCase.m_pchMessage});
  }
  EXPECT_EQ(Stored(), "1,10 | 2.000000,20");  // nothing before OK
  EXPECT_TRUE(m_pcDialog->DoDlgApply());
  EXPECT_EQ(Stored(), "1.5,12.25 | 2,20");
}

// The deleted row lies between two edited ones. The edit in row 2 has to move up with its row, and
// neither edit may be lost by filling the grid again from the table, which still holds 10 and 30.
TEST_F(LookupTableTest, DeletingARowKeepsTheEditsOfTheOthers) {
  MakeTables({{"1", "10"}, {"2", "20"}, {"3", "30"}});
  Type(m_pcGrid, 0, 1, wxT("11"));
  Type(m_pcGrid, 2, 1, wxT("33"));
  m_pcGrid->SetGridCursor(1, 0);
  Press(m_pcWidget->DeleteRowId());
  EXPECT_EQ(DumpGrid(m_pcGrid), "1,11 | 3,33");
  EXPECT_EQ(Stored(), "1,10 | 2,20 | 3,30");
  EXPECT_TRUE(m_pcDialog->DoDlgApply());
  EXPECT_EQ(Stored(), "1,11 | 3,33");
}

TEST_F(LookupTableTest, ADefaultValueThatIsNoNumberIsRefusedAndNothingElseIsLost) {
  const std::string l_sRefusal = "Error: The default value must be a real value. The inputed value is invalid.";
  struct Case {
    const char* m_pchTyped;
    bool m_bAccepted;
    const char* m_pchStored;
  };
  // Blanks around the number are accepted. The value is stored as a number and read back as text,
  // so "-1e-3" returns as "-0.001", whereas cells of the grid keep the typed notation.
  const Case l_aCases[] = {{"fast", false, "0"}, {"", false, "0"}, {"1,5", false, "0"},
                           {" 2.5 ", true, "2.5"}, {"-1e-3", true, "-0.001"}};
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchTyped);
    // A new net for each case, so the default value is back at 0 and the rows of the case before
    // are gone.
    MakeTables({{"1", "10"}});
    EXPECT_EQ(m_pcWidget->GetDefaultValueCtrl()->GetValue(), wxT("0"));
    Type(m_pcGrid, 0, 1, wxT("15"));
    // The greatest argument is 1, so the new row is "2.000000,0". With the 15 typed above, the
    // table has an edited and an added row to save besides the default value.
    Press(m_pcWidget->NewRowId());
    m_pcWidget->GetDefaultValueCtrl()->SetValue(wxString::FromUTF8(l_rCase.m_pchTyped));
    EXPECT_EQ(m_pcDialog->DoDlgApply(), l_rCase.m_bAccepted);
    EXPECT_EQ(Messages(), l_rCase.m_bAccepted ? std::vector<std::string>{} : std::vector<std::string>{l_sRefusal});
    EXPECT_EQ(m_vNodes[0]->GetAttribute(wxT("DefaultValue"))->GetValueString(),
              wxString::FromUTF8(l_rCase.m_pchStored));
    // The rows, checked as they were typed, are written either way.
    EXPECT_EQ(Stored(), "1,15 | 2.000000,0");
  }
}

TEST_F(LookupTableTest, ATableMayNotTakeTheNameOfAnother) {
  MakeTables({});
  // Takes the place of the table widget under kKey, so the dialog opened below shows the name
  // field instead.
  KR_Core::Instance()->RegisterDialogWidget(kKey, new KR_WDG_StLookupTableName(wxT("General"), 1));
  KR_AttributeList l_tlName{m_vNodes[0]->GetAttribute(wxT("Name"))};
  KR_DialogAttributeMap l_mAttributes{{kKey, l_tlName}};
  // This also ends m_pcWidget and m_pcGrid, which belonged to the deleted dialog; the rest of the
  // test works with l_pcWidget.
  delete m_pcDialog;
  m_pcDialog = new KR_DLG_ShapeProperties(nullptr, wxT("Edit Properties"), false);
  ASSERT_TRUE(m_pcDialog->ShowDialogAttributes(&l_mAttributes));
  auto* l_pcWidget = dynamic_cast<KR_WDG_StLookupTableName*>(m_pcDialog->GetWidgets().front());
  ASSERT_NE(l_pcWidget, nullptr);
  EXPECT_EQ(l_pcWidget->GetNameCtrl()->GetValue(), wxT("speed"));
  struct Case {
    const char* m_pchName;
    bool m_bAccepted;
  };
  // Just the other table's name is refused. The table's own name is no clash, "Load" differs from
  // "load" by its capital letter, and an empty name is accepted. The name carries over: "rate" is
  // typed while the stored name is empty.
  const Case l_aCases[] = {{"load", false}, {"speed", true}, {"Load", true}, {"", true}, {"rate", true}};
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    // Read anew in every round, since a refused name must leave the one stored by the last
    // accepted case.
    const wxString l_sBefore = m_vNodes[0]->GetAttribute(wxT("Name"))->GetValueString();
    l_pcWidget->GetNameCtrl()->SetValue(wxString::FromUTF8(l_rCase.m_pchName));
    EXPECT_EQ(m_pcDialog->DoDlgApply(), l_rCase.m_bAccepted);
    EXPECT_EQ(m_vNodes[0]->GetAttribute(wxT("Name"))->GetValueString(),
              l_rCase.m_bAccepted ? wxString::FromUTF8(l_rCase.m_pchName) : l_sBefore);
    EXPECT_EQ(Messages(), l_rCase.m_bAccepted
                              ? std::vector<std::string>{}
                              : std::vector<std::string>{"Invalid name: The inputed name is already existing."});
    // Fetched again from the dialog after each apply, so the next round does not rely on a widget
    // pointer from before it.
    l_pcWidget = dynamic_cast<KR_WDG_StLookupTableName*>(m_pcDialog->GetWidgets().front());
    ASSERT_NE(l_pcWidget, nullptr);
  }
}
