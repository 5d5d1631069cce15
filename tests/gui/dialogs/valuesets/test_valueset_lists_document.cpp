// The lists overview on an opened net: OK marks the document modified and the new set is
// saved with the net; Cancel leaves the document as it was.
#include <gtest/gtest.h>
#include <wx/grid.h>

#include <fstream>
#include <sstream>
#include <string>

#include "DocumentFixture.h"
#include "test_widgets_table_support.h"
#include "kr_gui/dialogs/valuesets/KR_DLG_ColListOverview.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {

std::string FileText(const std::string& p_sPath) {
  std::ifstream l_cIn(p_sPath, std::ios::binary);
  std::ostringstream l_cText;
  l_cText << l_cIn.rdbuf();
  return l_cText.str();
}

}  // namespace

TEST_F(DocumentTest, ListsOverviewOkModifiesTheDocumentAndCancelDoesNot) {
  const std::string l_sPath = CopyExample("epidemic_vaccination.spn");
  ASSERT_TRUE(Start({l_sPath}));
  KR_MDI_Doc* l_pcDoc = Docs().at(0);
  ASSERT_FALSE(l_pcDoc->IsModified());
  const std::string l_sBefore = FileText(l_sPath);
  ASSERT_EQ(std::string::npos, l_sBefore.find("Night"));
  for (int l_nButton : {wxID_CANCEL, wxID_OK}) {
    SCOPED_TRACE(l_nButton);
    // Without a graph of its own the overview works on the current document's net.
    auto* l_pcDialog = new KR_DLG_ColListOverview(wxT("PeriodicList"), nullptr);
    ASSERT_GT(l_pcDialog->GetGrid()->GetNumberRows(), 0);
    widgets_test::PromptAnswers l_cAnswers;
    l_cAnswers.m_dAnswers = {"Night"};
    ASSERT_TRUE(widgets_test::Press(l_pcDialog, KR_DLG_ColListOverview::ID_ADD));
    ASSERT_TRUE(widgets_test::Press(l_pcDialog, l_nButton));
    EXPECT_EQ(l_nButton == wxID_OK, l_pcDoc->IsModified());
    l_pcDialog->Destroy();
  }
  ASSERT_TRUE(l_pcDoc->SaveAsPath(wxString::FromUTF8(l_sPath)));
  EXPECT_NE(std::string::npos, FileText(l_sPath).find("Night"));
}
