// The lists in which the user chooses what to make, export or import, opened by their keys and
// answered with clicks: each shows every entry without scrolling; in the lists of routines a
// click on a name only highlights it, so OK then says how to choose and keeps the list open, and
// Cancel leaves everything as it was.
#include <wx/checklst.h>
#include <wx/dialog.h>
#include <wx/dir.h>
#include <wx/listbox.h>

#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "InputFixture.h"
#include "RealInput.h"
#include "kr_core/KR_Core.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"

namespace {

class ChoiceListTest : public InputTest {
 protected:
  void TearDown() override {
    for (KR_MDI_Doc* l_pcDoc : Docs()) l_pcDoc->Modify(false);
    InputTest::TearDown();
  }

  static std::vector<std::string> Boxes() {
    std::vector<std::string> l_vShown;
    for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
      if (!l_rShown.message.empty()) l_vShown.push_back(l_rShown.title + ": " + l_rShown.message);
    return l_vShown;
  }

  // The files in the test's folder.
  std::vector<std::string> Files() const {
    std::vector<std::string> l_vFiles;
    wxDir l_cDir(wxString::FromUTF8(m_cDir.path()));
    wxString l_sName;
    for (bool l_bMore = l_cDir.GetFirst(&l_sName); l_bMore; l_bMore = l_cDir.GetNext(&l_sName))
      l_vFiles.push_back(l_sName.utf8_string());
    return l_vFiles;
  }
};

TEST_F(ChoiceListTest, EachListShowsEveryEntryAndARoutineIsChosenByItsBoxAlone) {
  struct Case {
    const char* m_pchList;
    int m_nKey;
    int m_nModifiers;
    const char* m_pchEntry;  // clicked on its name
    const char* m_pchSays;   // after OK with that click alone; none for a list without boxes
  } const l_aCases[] = {
      {"File/New", 'N', wxMOD_CONTROL, "Petri Net", nullptr},
      {"File/Export", 'E', wxMOD_CONTROL | wxMOD_SHIFT, "Export to LoLA",
       "Export: No export routine is chosen. Tick the box in front of each export to run (a click on its name only "
       "highlights it), then press OK; Cancel exports nothing."},
      {"File/Import", 'I', wxMOD_CONTROL | wxMOD_SHIFT, "Import ANDL",
       "Import: No import routine is chosen. Tick the box in front of each import to run (a click on its name only "
       "highlights it), then press OK; Cancel imports nothing."},
  };
  ASSERT_NO_FATAL_FAILURE(OpenOnScreen("producer_consumer.pn"));
  const std::vector<std::string> l_vFilesBefore = Files();
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchList);
    korvel_test::TakeShownDialogs();
    const size_t l_nOpen = Docs().size();
    unsigned l_nEntries = 0;
    bool l_bStayed = false, l_bClosed = false;
    std::vector<std::string> l_vSaid;
    korvel_test::PushListAction([&](wxDialog* p_pcList) {
      ASSERT_TRUE(WaitUntilViewable(p_pcList));
      wxListBox* l_pcList = Shown<wxListBox>(p_pcList);
      ASSERT_NE(nullptr, l_pcList);
      l_nEntries = l_pcList->GetCount();
      for (unsigned l_n = 0; l_n < l_pcList->GetCount(); ++l_n)
        EXPECT_NE(wxDefaultPosition, EntryAt(l_pcList, l_pcList->GetString(l_n), false))
            << l_pcList->GetString(l_n) << " is not in sight";
      if (l_rCase.m_pchSays) {
        auto* l_pcBoxes = dynamic_cast<wxCheckListBox*>(l_pcList);
        ASSERT_NE(nullptr, l_pcBoxes);
        const wxString l_sEntry = wxString::FromUTF8(l_rCase.m_pchEntry);
        const wxPoint l_cName = EntryAt(l_pcList, l_sEntry, false);
        ASSERT_NE(wxDefaultPosition, l_cName);
        korvel_test::ClickAt(l_pcList, l_cName);
        korvel_test::SettleInput();
        const int l_nEntry = l_pcList->FindString(l_sEntry, true);
        EXPECT_TRUE(l_pcList->IsSelected(l_nEntry));
        EXPECT_FALSE(l_pcBoxes->IsChecked(l_nEntry));
        ClickButton(p_pcList, wxID_OK);
        korvel_test::SettleInput();
        l_vSaid = Boxes();
        l_bStayed = p_pcList->IsModal() && Viewable(p_pcList);
      }
      ClickButton(p_pcList, wxID_CANCEL);
      korvel_test::SettleInput();
      l_bClosed = !p_pcList->IsModal();
      if (p_pcList->IsModal()) p_pcList->EndModal(wxID_CANCEL);
    });
    korvel_test::ClickAt(m_pcCanvas, EmptySpot(0.5, 0.5));
    korvel_test::TypeKey(l_rCase.m_nKey, l_rCase.m_nModifiers);
    korvel_test::SettleInput();
    EXPECT_TRUE(l_bClosed);
    // Every net class, every export the net takes, every import: more than the toolkit's list
    // shows without scrolling.
    EXPECT_GT(l_nEntries, 10u);
    // The new-net list offers every net class once.
    if (!l_rCase.m_pchSays) EXPECT_EQ(KR_Core::Instance()->GetNetclassCount(), l_nEntries);
    if (l_rCase.m_pchSays) {
      EXPECT_EQ(std::vector<std::string>{l_rCase.m_pchSays}, l_vSaid);
      EXPECT_TRUE(l_bStayed);
    }
    // Cancel made nothing, wrote nothing and said nothing.
    EXPECT_EQ(l_nOpen, Docs().size());
    EXPECT_EQ(l_vFilesBefore, Files());
    EXPECT_EQ(std::vector<std::string>{}, Boxes());
  }
}

}  // namespace
