/*
 * Checks which transition kind the transformation dialog proposes for a firing function, and how
 * the user's choice gets back to the caller. The fixture makes transitions with two function sets
 * in one graph. One test builds the dialog directly and compares proposals, grid and choices; the
 * other goes through the user services, with the dialog's answer queued before the call.
 */
#include <gtest/gtest.h>
#include <wx/grid.h>

#include <memory>

#include "DialogAnswers.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_EventSPN.h"
#include "kr_gui/KR_GUI_UserServices.h"
#include "kr_gui/dialogs/KR_DLG_StTransformation.h"

namespace {

class TransformationDialog : public ::testing::Test {
 protected:
  void SetUp() override { m_pcGraph = std::make_unique<KR_DS_Graph>(&m_cNetclass); }
  // A transition with the functions of the sets "Main" and "Second".
  KR_DS_Node* Transition(const wxString& p_sName, const wxString& p_sMain,
                         const wxString& p_sSecond) {
    KR_DS_Node* l_pcNode = m_pcGraph->GetNodeclass(wxT("Transition"))->NewElement(1);
    EXPECT_NE(nullptr, l_pcNode);
    l_pcNode->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
    // The cells can be reached only through the list type, so the attribute is cast; the cast is
    // unchecked and relies on "FunctionList" being such a list in this net class.
    auto* l_pcList =
        static_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(wxT("FunctionList")));
    while (l_pcList->GetRowCount() < 2) l_pcList->AppendEmptyRow();
    // Column 0 holds the name of the set and column 1 its function, one set per row.
    l_pcList->SetCell(0, 0, wxT("Main"));
    l_pcList->SetCell(0, 1, p_sMain);
    l_pcList->SetCell(1, 0, wxT("Second"));
    l_pcList->SetCell(1, 1, p_sSecond);
    return l_pcNode;
  }

  KR_DS_EventSPN m_cNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
};

}  // namespace

TEST_F(TransformationDialog, ProposalsAndGrid) {
  std::vector<KR_DS_Node*> l_vTransitions = {
      Transition(wxT("a"), wxT("ImmediateFiring( 2 )"), wxT("1")),
      Transition(wxT("b"), wxT("TimedFiring(5)"), wxT("1")),
      Transition(wxT("c"), wxT("FixedTimedFiring_Periodic(0,10,100)"), wxT("1")),
      Transition(wxT("d"), wxT("MassAction(k)"), wxT("ImmediateFiring(1)")),
      Transition(wxT("e"), wxT("FixedTimedFiring_Single(3)"), wxT("1")),
  };
  KR_DLG_StTransformation l_cDialog(l_vTransitions, nullptr,
                                    wxT("Transformation between transitions"));
  // Only the "Main" function decides: "d" stays a plain transition although its second set fires
  // immediately. Blanks inside the brackets, as in "a", do not matter.
  const std::vector<wxString> l_vExpected = {
      wxT("Immediate Transition"), wxT("Deterministic Transition"), wxT("Scheduled Transition"),
      wxT("Transition"), wxT("Scheduled Transition")};
  EXPECT_EQ(l_vExpected, l_cDialog.GetComboBoxDefaultValue());
  EXPECT_EQ(l_vExpected, l_cDialog.GetComboBoxValue()) << "the choices start at the proposals";

  wxGrid* l_pcGrid = l_cDialog.GetGrid();
  // One column for each of the two function sets and a last one for the choice.
  ASSERT_EQ(3, l_pcGrid->GetNumberCols());
  ASSERT_EQ(5, l_pcGrid->GetNumberRows());
  EXPECT_EQ(wxString(wxT("Main")), l_pcGrid->GetColLabelValue(0));
  EXPECT_EQ(wxString(wxT("Second")), l_pcGrid->GetColLabelValue(1));
  EXPECT_EQ(wxString(wxT("Please select transformation")), l_pcGrid->GetColLabelValue(2));
  EXPECT_EQ(wxString(wxT("c")), l_pcGrid->GetRowLabelValue(2));
  EXPECT_EQ(wxString(wxT("TimedFiring(5)")), l_pcGrid->GetCellValue(1, 0));

  // The choices are read back from the grid: a change in row 3 of the last column shows up as
  // entry 3.
  l_pcGrid->SetCellValue(3, 2, wxT("Not Transform"));
  EXPECT_EQ(wxString(wxT("Not Transform")), l_cDialog.GetComboBoxValue()[3]);
}

TEST_F(TransformationDialog, ServicesHandBackChoicesOnlyOnOk) {
  std::vector<KR_DS_Node*> l_vTransitions = {Transition(wxT("a"), wxT("TimedFiring(5)"), wxT("1"))};
  KR_GUI_UserServices l_cServices;
  for (int l_nAnswer : {wxID_OK, wxID_CANCEL}) {
    SCOPED_TRACE(l_nAnswer);
    korvel_test::TakeShownDialogs();
    // The answer must be waiting before the service opens its dialog.
    korvel_test::PushDialogAnswer(l_nAnswer);
    std::vector<wxString> l_vChoices;
    // The result tells OK from Cancel, and the vector is filled only on OK.
    EXPECT_EQ(l_nAnswer == wxID_OK, l_cServices.ChooseTransitionKinds(l_vTransitions, &l_vChoices));
    if (l_nAnswer == wxID_OK)
      EXPECT_EQ(std::vector<wxString>{wxT("Deterministic Transition")}, l_vChoices);
    else
      EXPECT_TRUE(l_vChoices.empty());
    const auto l_vShown = korvel_test::TakeShownDialogs();
    ASSERT_EQ(1u, l_vShown.size());
    EXPECT_EQ("Transformation between transitions", l_vShown[0].title);
  }
}
