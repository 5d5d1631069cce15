// The simulator properties dialog over the program's own uniformisation simulator: its five
// option rows, OK through the simulator's check, and the refusal of each option in turn.
#include <gtest/gtest.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "DialogAnswers.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_StSimFAU.h"
#include "kr_gui/dialogs/simulation/KR_DLG_SimulationProperties.h"

namespace {

// Direct children are taken in the order the parent holds them, which is the order they were
// added, so index 0 is the first option row and index 4 the last. Fields nested in a panel of
// their own would not be found.
std::vector<wxTextCtrl*> Fields(wxWindow* p_pcParent) {
  std::vector<wxTextCtrl*> l_apc;
  for (wxWindow* l_pcChild : p_pcParent->GetChildren())
    if (auto* l_pcField = dynamic_cast<wxTextCtrl*>(l_pcChild)) l_apc.push_back(l_pcField);
  return l_apc;
}

std::vector<wxString> Labels(wxWindow* p_pcParent) {
  std::vector<wxString> l_as;
  for (wxWindow* l_pcChild : p_pcParent->GetChildren())
    if (dynamic_cast<wxStaticText*>(l_pcChild)) l_as.push_back(l_pcChild->GetLabel());
  return l_as;
}

}  // namespace

// The rows show the defaults; each refused field shows its message and keeps the dialog open,
// with the fields before it stored and the ones after it untouched.
TEST(StSimFauProperties, OptionsAreReadInOrderAndRefusedOneByOne) {
  const char* const l_asMessages[] = {"Max Lambda is not a non negative number!", "Delta is not a non negative number!",
                                      "DeltaB is not a non negative number!", "Tolerance is not a non negative number!",
                                      "Epsilon is not a non negative number!"};
  // Each pass works on a new simulator and a new dialog, so the values one pass stores can't pass
  // for defaults in the next one.
  for (size_t l_nRefused = 0; l_nRefused < 5; ++l_nRefused) {
    SCOPED_TRACE(l_nRefused);
    KR_DS_StSimFAU l_cSim(nullptr);
    auto* l_pcDialog = new KR_DLG_SimulationProperties(l_cSim, nullptr, wxT("Simulation Properties"));
    const std::vector<wxString> l_asLabels = Labels(l_pcDialog);
    EXPECT_NE(l_asLabels.end(), std::find(l_asLabels.begin(), l_asLabels.end(), wxT("Max Lambda:")));
    // The run count row belongs to other simulators; finding it here would mean that the rows do
    // not come from the simulator handed over.
    EXPECT_EQ(l_asLabels.end(), std::find(l_asLabels.begin(), l_asLabels.end(), wxT("Simulation run count:")));
    const std::vector<wxTextCtrl*> l_apcFields = Fields(l_pcDialog);
    ASSERT_EQ(5u, l_apcFields.size());
    // The defaults are compared as text, since the form writes 1e-7 as "1e-07" and the user sees
    // just that.
    EXPECT_EQ((std::vector<wxString>{wxT("0"), wxT("1e-11"), wxT("1e-11"), wxT("1e-07"), wxT("1e-07")}),
              (std::vector<wxString>{l_apcFields[0]->GetValue(), l_apcFields[1]->GetValue(), l_apcFields[2]->GetValue(),
                                     l_apcFields[3]->GetValue(), l_apcFields[4]->GetValue()}));
    const wxChar* l_asValues[] = {wxT("12.5"), wxT("1e-9"), wxT("2e-9"), wxT("3e-5"), wxT("4e-6")};
    // One field gets -1 and the other four get good values, so a single message can be expected.
    // ChangeValue sends no text event, so nothing reacts before OK.
    for (size_t i = 0; i < 5; ++i) l_apcFields[i]->ChangeValue(i == l_nRefused ? wxT("-1") : l_asValues[i]);
    l_pcDialog->Show();
    // Empties the record of shown dialogs, so that the count of one below covers nothing but what
    // OK brings up.
    korvel_test::TakeShownDialogs();
    wxCommandEvent l_cOk(wxEVT_BUTTON, wxID_OK);
    l_pcDialog->ProcessWindowEvent(l_cOk);
    const auto l_vShown = korvel_test::TakeShownDialogs();
    ASSERT_EQ(1u, l_vShown.size());
    EXPECT_EQ("Error", l_vShown[0].title);
    EXPECT_EQ(l_asMessages[l_nRefused], l_vShown[0].message);
    EXPECT_TRUE(l_pcDialog->IsShown());
    const double l_anStored[] = {l_cSim.m_nMaxLambda, l_cSim.m_nDelta, l_cSim.m_nDeltaB, l_cSim.m_nTolerance,
                                 l_cSim.m_nEpsilon};
    const double l_anDefaults[] = {0, 1e-11, 1e-11, 1e-7, 1e-7};
    const double l_anEntered[] = {12.5, 1e-9, 2e-9, 3e-5, 4e-6};
    // With l_nRefused = 2 the stored values must be 12.5 and 1e-9 as entered, then 1e-11, 1e-7 and
    // 1e-7 as defaults: storing stops at the refused field and does not roll back the ones before
    // it.
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(i < l_nRefused ? l_anEntered[i] : l_anDefaults[i], l_anStored[i]) << i;

    // Mended, the whole form is taken.
    l_apcFields[l_nRefused]->ChangeValue(l_asValues[l_nRefused]);
    l_pcDialog->ProcessWindowEvent(l_cOk);
    EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
    EXPECT_FALSE(l_pcDialog->IsShown());
    // Tolerance and Epsilon are the last two fields, so their new values show that the second OK
    // got through to the end.
    EXPECT_EQ(3e-5, l_cSim.m_nTolerance);
    EXPECT_EQ(4e-6, l_cSim.m_nEpsilon);
    l_pcDialog->Destroy();
  }
}
