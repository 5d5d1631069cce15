// The user services of every test of the program: message boxes and text prompts answer from
// the queue of DialogAnswers.h without a window; the property dialog and the documents are the
// program's own (the dialog's ShowModal is answered by the test main's hook).
#include <gtest/gtest.h>
#include <wx/defs.h>

#include "DialogAnswers.h"
#include "kr_gui/KR_GUI_UserServices.h"
#include "kr_gui/dialogs/KR_DLG_CheckForUpdate.h"

namespace {

// A message box turns the dialog's answer into its button code, as the toolkit's does.
int ButtonCode(int p_nAnswer) {
  switch (p_nAnswer) {
    case wxID_YES: return wxYES;
    case wxID_NO: return wxNO;
    case wxID_OK: return wxOK;
    case wxID_HELP: return wxHELP;
    default: return wxCANCEL;
  }
}

class TestUserServices : public KR_GUI_UserServices {
 public:
  int MessageBox(const wxString& p_sMessage, const wxString& p_sCaption, long, wxWindow*, int,
                 int) override {
    const korvel_test::ShownDialog l_shown{p_sCaption.utf8_string(), p_sMessage.utf8_string()};
    korvel_test::NoteShowing(l_shown);
    return ButtonCode(korvel_test::AnswerDialog(l_shown));
  }
  bool PromptText(const wxString& p_sCaption, const wxString& p_sMessage,
                  wxString* p_psText) override {
    const korvel_test::ShownDialog l_shown{p_sCaption.utf8_string(), p_sMessage.utf8_string()};
    korvel_test::NoteShowing(l_shown);
    int l_nAnswer = korvel_test::AnswerDialog(l_shown);
    return p_psText && l_nAnswer == wxID_OK;
  }
};

class ServicesEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    m_pcPrevious = KR_UserServices::Install(&m_cServices);
    // Tests talk to no server but the ones they start: the program's start-up check fails at
    // once without an address.
    KR_DLG_CheckForUpdate::SetUpdateAddress(wxEmptyString);
  }
  void TearDown() override { KR_UserServices::Install(m_pcPrevious); }

 private:
  TestUserServices m_cServices;
  KR_UserServices* m_pcPrevious = nullptr;
};

[[maybe_unused]] ::testing::Environment* const g_pcEnvironment =
    ::testing::AddGlobalTestEnvironment(new ServicesEnvironment);

}  // namespace
