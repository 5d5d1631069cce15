// The transformation dialog's proposals: which class a transition's main function suggests,
// whatever blanks the function holds, and what the dialog hands back after the user's choice.
#include <gtest/gtest.h>
#include <wx/grid.h>

#include <memory>
#include <string>
#include <vector>

#include "test_widgets_table_support.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_EventSPN.h"
#include "kr_gui/dialogs/KR_DLG_StTransformation.h"

namespace {

using Strings = std::vector<std::string>;

Strings Texts(const std::vector<wxString>& p_v) {
  Strings l_v;
  for (const wxString& l_s : p_v) l_v.push_back(l_s.utf8_string());
  return l_v;
}

class TransformationProposals : public ::testing::Test {
 protected:
  void SetUp() override { m_pcGraph = std::make_unique<KR_DS_Graph>(&m_cNetclass); }

  // A transition carrying the given functions as the sets Main, S2, S3, ...
  KR_DS_Node* Transition(const wxString& p_sName, const std::vector<wxString>& p_vFunctions) {
    KR_DS_Node* l_pcNode = m_pcGraph->GetNodeclass(wxT("Transition"))->NewElement(1);
    l_pcNode->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
    auto* l_pcList = static_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(wxT("FunctionList")));
    l_pcList->Clear();
    for (size_t l_n = 0; l_n < p_vFunctions.size(); ++l_n) {
      unsigned l_nRow = l_pcList->AppendEmptyRow();
      l_pcList->SetCell(l_nRow, 0, l_n == 0 ? wxString(wxT("Main")) : wxString::Format(wxT("S%zu"), l_n + 1));
      l_pcList->SetCell(l_nRow, 1, p_vFunctions[l_n]);
    }
    return l_pcNode;
  }

  KR_DS_EventSPN m_cNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
};

}  // namespace

// Only the main function counts, blanks of any kind are ignored, and the first matching rule
// wins (a periodic firing mentions no plain "TimedFiring(" and so is scheduled).
TEST_F(TransformationProposals, TheMainFunctionDecidesTheProposal) {
  struct Case {
    const wxChar* m_pchMain;
    const wxChar* m_pchSecond;
    const char* m_pchProposal;
  } const l_aCases[] = {
      {wxT("ImmediateFiring( 2 )"), wxT("1"), "Immediate Transition"},
      {wxT("Immediate\tFiring\r\n(2)"), wxT("1"), "Immediate Transition"},
      {wxT("TimedFiring(5)"), wxT("1"), "Deterministic Transition"},
      {wxT("2*TimedFiring (5)"), wxT("1"), "Deterministic Transition"},
      {wxT("FixedTimedFiring_Single(3)"), wxT("1"), "Scheduled Transition"},
      {wxT("FixedTimedFiring_Periodic(0,10,100)"), wxT("1"), "Scheduled Transition"},
      {wxT("MassAction(k)"), wxT("ImmediateFiring(1)"), "Transition"},
      {wxT("ImmediateFiring"), wxT("TimedFiring(1)"), "Transition"},
      {wxT(""), wxT("TimedFiring(1)"), "Transition"},
  };
  std::vector<KR_DS_Node*> l_vTransitions;
  Strings l_vExpected;
  for (const Case& l_rCase : l_aCases) {
    l_vTransitions.push_back(Transition(wxString::Format(wxT("t%zu"), l_vTransitions.size()),
                                        {l_rCase.m_pchMain, l_rCase.m_pchSecond}));
    l_vExpected.push_back(l_rCase.m_pchProposal);
    EXPECT_EQ(l_rCase.m_pchProposal, KR_DLG_StTransformation::ProposedKind(l_rCase.m_pchMain).utf8_string())
        << wxString(l_rCase.m_pchMain).utf8_string();
  }
  auto* l_pcDialog = new KR_DLG_StTransformation(l_vTransitions, nullptr, wxT("Transformation between transitions"));
  EXPECT_EQ(l_vExpected, Texts(l_pcDialog->GetComboBoxDefaultValue()));
  EXPECT_EQ(l_vExpected, Texts(l_pcDialog->GetComboBoxValue()));
  l_pcDialog->Destroy();
}

TEST_F(TransformationProposals, GridShowsEverySetAndOffersOnlyTheFiveChoices) {
  std::vector<KR_DS_Node*> l_vTransitions = {
      Transition(wxT("fast"), {wxT("ImmediateFiring(1)"), wxT("2"), wxT("3")}),
      Transition(wxT("slow"), {wxT("TimedFiring(4)"), wxT("5"), wxT("6")})};
  auto* l_pcDialog = new KR_DLG_StTransformation(l_vTransitions, nullptr, wxT("Transformation between transitions"));
  wxGrid* l_pcGrid = l_pcDialog->GetGrid();
  ASSERT_EQ(4, l_pcGrid->GetNumberCols());
  ASSERT_EQ(2, l_pcGrid->GetNumberRows());
  Strings l_vLabels;
  for (int l_n = 0; l_n < 4; ++l_n) l_vLabels.push_back(l_pcGrid->GetColLabelValue(l_n).utf8_string());
  EXPECT_EQ((Strings{"Main", "S2", "S3", "Please select transformation"}), l_vLabels);
  EXPECT_EQ(wxT("slow"), l_pcGrid->GetRowLabelValue(1));
  EXPECT_EQ(wxT("6"), l_pcGrid->GetCellValue(1, 2));

  wxGridCellEditor* l_pcEditor = l_pcGrid->GetCellEditor(0, 3);
  auto* l_pcChoice = dynamic_cast<wxGridCellChoiceEditor*>(l_pcEditor);
  EXPECT_NE(nullptr, l_pcChoice) << "the last column is chosen from a list";
  l_pcEditor->DecRef();
  EXPECT_FALSE(l_pcGrid->GetCellOverflow(0, 3));

  // The user picks "Not Transform" for the first row; OK hands it back at that row's place.
  l_pcGrid->SetCellValue(0, 3, wxT("Not Transform"));
  EXPECT_EQ((Strings{"Not Transform", "Deterministic Transition"}), Texts(l_pcDialog->GetComboBoxValue()));
  EXPECT_EQ((Strings{"Immediate Transition", "Deterministic Transition"}),
            Texts(l_pcDialog->GetComboBoxDefaultValue()));
  EXPECT_TRUE(widgets_test::Messages().empty()) << "the dialog shows no message";
  l_pcDialog->Destroy();
}
