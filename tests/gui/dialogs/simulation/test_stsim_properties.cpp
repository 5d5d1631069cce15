// The simulator properties dialog over the program's own Gillespie simulator: its run-count and
// thread-count rows, OK through the simulator's check, and refused values.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/thread.h>

#include "DialogAnswers.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_StSimGillespie.h"
#include "kr_gui/dialogs/simulation/KR_DLG_SimulationProperties.h"

namespace {

// Gives the first direct child that is a T, or null when there is none. With several of a kind the
// order of the children decides, so this fits a dialog with one text field and one choice.
template <class T>
T* FindChild(wxWindow* p_pcParent) {
  for (wxWindow* l_pcChild : p_pcParent->GetChildren())
    if (auto* l_pcFound = dynamic_cast<T*>(l_pcChild)) return l_pcFound;
  return nullptr;
}

bool HasLabel(wxWindow* p_pcParent, const wxString& p_sLabel) {
  for (wxWindow* l_pcChild : p_pcParent->GetChildren())
    if (dynamic_cast<wxStaticText*>(l_pcChild) && l_pcChild->GetLabel() == p_sLabel) return true;
  return false;
}

}  // namespace

TEST(StSimProperties, TheSimulatorsRowsTakeRunAndThreadCountOnOk) {
  KR_DS_StSimGillespie l_cSim(nullptr);
  // A count of 7 is set before the dialog is built, so the field's text proves that the form reads
  // the simulator, and the refusals below have a known value to leave alone.
  l_cSim.SetSimulationRunCount(7);
  auto* l_pcDialog = new KR_DLG_SimulationProperties(l_cSim, nullptr, wxT("Simulation Properties"));
  EXPECT_TRUE(HasLabel(l_pcDialog, wxT("Simulation run count:")));
  EXPECT_TRUE(HasLabel(l_pcDialog, wxT("Thread count:")));
  auto* l_pcRuns = FindChild<wxTextCtrl>(l_pcDialog);
  auto* l_pcThreads = FindChild<wxChoice>(l_pcDialog);
  ASSERT_TRUE(l_pcRuns && l_pcThreads);
  EXPECT_EQ(wxT("7"), l_pcRuns->GetValue());
  // GetCPUCount gives -1 when the number is unknown; the max turns that into the one entry that
  // must be there at least.
  EXPECT_EQ(unsigned(std::max(1, wxThread::GetCPUCount())), l_pcThreads->GetCount());
  EXPECT_EQ(0, l_pcThreads->GetSelection());
  l_pcDialog->Show();
  wxCommandEvent l_cOk(wxEVT_BUTTON, wxID_OK);

  // A refused run count: the message, the dialog stays, nothing changes.
  for (const wxChar* l_pchText : {wxT("0"), wxT("-3"), wxT("abc"), wxT("")}) {
    SCOPED_TRACE(wxString(l_pchText).ToStdString());
    // Clears what earlier passes or the setup recorded, so exactly one error belongs to this text.
    korvel_test::TakeShownDialogs();
    // The four texts cover zero, a negative number, no number at all and an empty field; one
    // message serves them all.
    l_pcRuns->ChangeValue(l_pchText);
    l_pcDialog->ProcessWindowEvent(l_cOk);
    const auto l_vShown = korvel_test::TakeShownDialogs();
    ASSERT_EQ(1u, l_vShown.size());
    EXPECT_EQ("Error", l_vShown[0].title);
    EXPECT_EQ("Simulation run count has to be a number greater than zero!", l_vShown[0].message);
    EXPECT_TRUE(l_pcDialog->IsShown());
    EXPECT_EQ(7u, l_cSim.GetSimulationRunCount());
  }

  l_pcRuns->ChangeValue(wxT("25"));
  // Entry n - 1 stands for n threads: with four processors the list has four entries, index 3 is
  // chosen and the simulator must report 4.
  l_pcThreads->SetSelection(int(l_pcThreads->GetCount()) - 1);
  l_pcDialog->ProcessWindowEvent(l_cOk);
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
  EXPECT_FALSE(l_pcDialog->IsShown());
  EXPECT_EQ(wxID_OK, l_pcDialog->GetReturnCode());
  EXPECT_EQ(25u, l_cSim.GetSimulationRunCount());
  EXPECT_EQ(l_pcThreads->GetCount(), l_cSim.GetThreadCount());
  l_pcDialog->Destroy();
}
