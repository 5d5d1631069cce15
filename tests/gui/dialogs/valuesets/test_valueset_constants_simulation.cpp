// The constants dialog beside an open simulation dialog: its constant-set handler opens the
// dialog, and a constant removed there leaves the simulation's choices without its list.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/grid.h>

#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "test_simdialog_fixture.h"
#include "test_valueset_constants_support.h"
#include "test_widgets_table_support.h"
#include "kr_core/KR_Core.h"
#include "kr_gui/dialogs/KR_DLG_NewConstantDefinition.h"

using korvel_test::TestSimDialog;

TEST_F(SimDialogTest, ConstantSetChoicesFollowTheConstantsDialog) {
  Open("epidemic_vaccination.spn");
  ASSERT_TRUE(KR_Core::Instance()->ManageDocChange(m_pcDoc));
  AddConstant(wxT("kA"), wxT("g1"), wxT("int"), {{wxT("Main"), wxT("1")}, {wxT("S2"), wxT("3")}}, 0);
  AddConstant(wxT("kB"), wxT("g2"), wxT("int"), {{wxT("Main"), wxT("2")}, {wxT("S2"), wxT("5")}}, 1);
  auto* l_pcSimulation = new TestSimDialog(m_pcGraph);
  l_pcSimulation->Show();
  Settle();
  // The example's own constant has the empty group, which sorts first.
  ASSERT_EQ(3u, l_pcSimulation->m_apcSetChoices.size());
  wxChoice* l_pcSecond = l_pcSimulation->m_apcSetChoices[2];
  EXPECT_EQ(2u, l_pcSecond->GetCount());

  korvel_test::TakeShownDialogs();
  wxCommandEvent l_cPress(wxEVT_BUTTON);
  l_pcSimulation->OnModifyConstantSets(l_cPress);
  const std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(1u, l_vShown.size());
  EXPECT_EQ("Constant Definition", l_vShown[0].title);

  EXPECT_EQ(wxID_OK, valueset_test::RemoveInDialog(wxT("kB")));

  // Looked up again: the removed constant's group has no list and no sets to offer.
  ASSERT_EQ(3u, l_pcSimulation->m_apcSetAttributes.size());
  EXPECT_EQ(nullptr, l_pcSimulation->m_apcSetAttributes[2]);
  EXPECT_EQ(0u, l_pcSecond->GetCount());
  EXPECT_EQ(2u, l_pcSimulation->m_apcSetChoices[1]->GetCount());
  l_pcSimulation->LoadParameters();
  EXPECT_EQ((std::vector<wxString>{wxT("beta"), wxT("kA")}), l_pcSimulation->GetSimulator()->GetParameterNames());
}
