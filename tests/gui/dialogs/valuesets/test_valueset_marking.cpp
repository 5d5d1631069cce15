// The "Marking overview" on an opened hybrid net (two discrete places, one continuous, the
// constant inflow = 2): which texts a cell refuses, and what OK and Cancel write; and the
// notice that every editor's OK sends.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/grid.h>

#include <functional>
#include <utility>

#include <string>
#include <vector>

#include "DocumentFixture.h"
#include "test_valueset_editing.h"
#include "test_widgets_table_support.h"
#include "kr_core/KR_Core.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_gui/dialogs/valuesets/KR_DLG_MarkingOverview.h"
#include "kr_gui/dialogs/KR_DLG_NewConstantDefinition.h"
#include "kr_gui/dialogs/valuesets/KR_DLG_StFunctionOverview.h"
#include "kr_gui/dialogs/valuesets/KR_DLG_StParameterOverview.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {

using Strings = std::vector<std::string>;

class MarkingOverview : public valueset_test::OpenedTank {
 protected:
  // The base class has to open the document first, because the dialog is given no graph and works
  // on the net that is open. TearDown goes the other way round and ends the dialog before the
  // document.
  void SetUp() override {
    OpenedTank::SetUp();
    m_pcDialog = new KR_DLG_MarkingOverview(nullptr);
  }
  void TearDown() override {
    if (m_pcDialog) m_pcDialog->Destroy();
    OpenedTank::TearDown();
  }
  wxGrid* Grid() const { return m_pcDialog->GetGrid(); }
  // Reads the marking from the net, so it shows what OK has written and not what the grid
  // displays. The result is the stored text, not its value: "inflow+1" comes back as typed. The
  // index counts within one node class and must be below its number of elements, as nothing checks
  // it.
  std::string Marking(const wxString& p_sClass, size_t p_nIndex) {
    auto* l_pcList = m_pcDoc->GetGraph()->GetNodeclass(p_sClass)->GetElements();
    auto l_it = l_pcList->begin();
    std::advance(l_it, p_nIndex);
    return (*l_it)->GetAttribute(wxT("Marking"))->GetValueString().utf8_string();
  }

  KR_DLG_MarkingOverview* m_pcDialog = nullptr;
};

}  // namespace

TEST_F(MarkingOverview, RowsAreTheDiscretePlacesThenTheContinuousOnes) {
  ASSERT_EQ(1, Grid()->GetNumberCols());
  EXPECT_EQ(wxT("Marking"), Grid()->GetColLabelValue(0));
  ASSERT_EQ(3, Grid()->GetNumberRows());
  Strings l_vLabels;
  for (int l_n = 0; l_n < 3; ++l_n) l_vLabels.push_back(Grid()->GetRowLabelValue(l_n).utf8_string());
  EXPECT_EQ((Strings{"open", "shut", "level"}), l_vLabels);
  EXPECT_EQ(*wxLIGHT_GREY, Grid()->GetCellBackgroundColour(0, 0));
  EXPECT_EQ(*wxWHITE, Grid()->GetCellBackgroundColour(1, 0));
  EXPECT_EQ(*wxLIGHT_GREY, Grid()->GetCellBackgroundColour(2, 0));
}

TEST_F(MarkingOverview, EachEditIsParsedAndEvaluatedAtOnce) {
  // Rows 0 and 2 are a discrete and a continuous place. With inflow = 2, "inflow-3" gives -1 and
  // is refused, while "inflow/4" gives 0.5 and is accepted for the continuous place. Text that
  // cannot be evaluated, such as "1+" or an unknown name, is refused too.
  struct Case {
    int m_nRow;
    const char* m_pchText;
    bool m_bAccepted;
  } const l_aCases[] = {
      {0, "-1", false},        {0, "0", true},           {0, "", false},
      {0, "2*3", true},        {0, "inflow", true},      {0, "inflow-3", false},
      {0, "nosuchname", false}, {0, "1+", false},        {2, "-1", false},
      {2, "0.25", true},       {2, "inflow/4", true},    {2, "-0.5", false},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(std::to_string(l_rCase.m_nRow) + " " + l_rCase.m_pchText);
    // The cases share one grid, so the text to return to is whatever the last accepted edit left.
    // After "0" is accepted in row 0, the refused empty text has to bring back "0".
    const wxString l_sBefore = Grid()->GetCellValue(l_rCase.m_nRow, 0);
    valueset_test::Edit(Grid(), l_rCase.m_nRow, 0, wxString::FromUTF8(l_rCase.m_pchText));
    if (l_rCase.m_bAccepted) {
      EXPECT_TRUE(widgets_test::Messages().empty());
      EXPECT_EQ(wxString::FromUTF8(l_rCase.m_pchText), Grid()->GetCellValue(l_rCase.m_nRow, 0));
    } else {
      EXPECT_EQ((Strings{std::string("Error: the value ") + l_rCase.m_pchText + " is not allowed"}),
                widgets_test::Messages());
      EXPECT_EQ(l_sBefore, Grid()->GetCellValue(l_rCase.m_nRow, 0));
    }
  }
  // Nothing reached the net before OK.
  EXPECT_FALSE(m_pcDoc->IsModified());
}

TEST_F(MarkingOverview, OkWritesEveryMarkingAndMarksTheDocumentModified) {
  // Grid rows run on across the node classes, while Marking() counts within one. Row 1 is
  // therefore Place number 1, and row 2 is the first continuous place, number 0.
  valueset_test::Edit(Grid(), 1, 0, wxT("inflow+1"));
  valueset_test::Edit(Grid(), 2, 0, wxT("7.5"));
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, wxID_OK));
  EXPECT_EQ(wxID_OK, m_pcDialog->GetReturnCode());
  EXPECT_TRUE(m_pcDoc->IsModified());
  EXPECT_EQ("inflow+1", Marking(wxT("Place"), 1));
  EXPECT_EQ("7.5", Marking(wxT("Place, Continuous"), 0));
}

TEST_F(MarkingOverview, CancelWritesNothing) {
  const std::string l_sBefore = Marking(wxT("Place"), 0);
  valueset_test::Edit(Grid(), 0, 0, wxT("9"));
  ASSERT_TRUE(widgets_test::Press(m_pcDialog, wxID_CANCEL));
  EXPECT_EQ(wxID_CANCEL, m_pcDialog->GetReturnCode());
  EXPECT_EQ(l_sBefore, Marking(wxT("Place"), 0));
  EXPECT_FALSE(m_pcDoc->IsModified());
}

// Every editor's OK tells each open window of the net that its value sets were rewritten; a
// Cancel tells nobody.
TEST_F(MarkingOverview, EveryEditorsOkAnnouncesTheNetsSets) {
  KR_DS_Graph* l_pcGraph = m_pcDoc->GetGraph();
  auto* l_pcListener = new wxFrame(nullptr, wxID_ANY, wxT("listener"));
  std::vector<KR_DS_Graph*> l_vHeard;
  // The notice carries the net as its client data. Recording the pointer shows both how often the
  // notice came and which net it was for.
  l_pcListener->Bind(KR_EVT_VALUE_SETS_CHANGED, [&l_vHeard](wxCommandEvent& p_cEvent) {
    l_vHeard.push_back(static_cast<KR_DS_Graph*>(p_cEvent.GetClientData()));
  });
  // Each entry is a function that creates an editor, because every press ends a dialog and the
  // next button needs a new one.
  std::vector<std::pair<const char*, std::function<wxDialog*()>>> l_vEditors = {
      {"marking overview", [] { return new KR_DLG_MarkingOverview(nullptr); }},
      {"constants", [] { return new KR_DLG_NewConstantDefinition(nullptr); }},
      {"parameter overview", [l_pcGraph] {
         return new KR_DLG_StParameterOverview(nullptr, wxT("Parameter overview"), wxDEFAULT_DIALOG_STYLE, l_pcGraph);
       }},
      {"function overview", [l_pcGraph] {
         return new KR_DLG_StFunctionOverview(wxT("Transition, Continuous"), nullptr, wxT("Function overview"),
                                              wxDEFAULT_DIALOG_STYLE, l_pcGraph);
       }},
  };
  for (const auto& l_rEditor : l_vEditors) {
    SCOPED_TRACE(l_rEditor.first);
    for (int l_nButton : {int(wxID_CANCEL), int(wxID_OK)}) {
      // Emptied before each editor, so that what is heard comes from this one press.
      l_vHeard.clear();
      wxDialog* l_pcEditor = l_rEditor.second();
      ASSERT_TRUE(widgets_test::Press(l_pcEditor, l_nButton));
      EXPECT_EQ(l_nButton, l_pcEditor->GetReturnCode());
      l_pcEditor->Destroy();
      // OK must be heard exactly once and with the document's own graph; a second notice would
      // make the list too long. After Cancel the list has to be empty.
      EXPECT_EQ(l_nButton == wxID_OK ? std::vector<KR_DS_Graph*>{l_pcGraph} : std::vector<KR_DS_Graph*>{}, l_vHeard);
    }
  }
  EXPECT_EQ(Strings{}, widgets_test::Messages());
  l_pcListener->Destroy();
}
