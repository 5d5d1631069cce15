// The texts of coloured nets: "Export to CANDL using zelk_util" and the names of a coloured net
// (a name the CANDL reader cannot take back is refused, naming the name and the rule, and
// nothing is written; every name it can take is written and "Import CANDL" reads the file back
// with it), and what the unfolded ANDL export tells of the value sets it writes.
#include <gtest/gtest.h>

#include <wx/filename.h>

#include <string>

#include "ColExportFixture.h"
#include "LogCapture.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"

namespace {

class CandlExport : public ColExportTest {};

struct NameCase {
  const char* m_pchName;
  // The reason the export gives; empty where the file is written.
  const char* m_pchRefusal;
};

const char* const kRule =
    "is not a name the language can read: a name begins with a letter or \"_\", holds only letters, digits and "
    "\"_\", and is no word of the language itself (such as place or transition), so the net cannot be written in "
    "CANDL. Rename it (or change the text) in the net and export again.";

}  // namespace

// The place "queue" of the shared printers renamed: a name that would end its line early and
// words of CANDL alone ("enum", "colorsets") are refused; a word of ANDL that CANDL does not
// have ("pn") and a name beginning with "_" are written and read back.
TEST_F(CandlExport, ANameTheReaderCannotTakeIsRefusedAndEveryOtherReadsBack) {
  const NameCase l_aCases[] = {{"x); system(\"id", kRule}, {"enum", kRule}, {"colorsets", kRule},
                               {"pn", ""},                 {"_queue2", ""}};
  ASSERT_TRUE(Start({}));
  Settle();
  int l_nCase = 0;
  for (const NameCase& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    // A fresh copy each time; it is closed before the file is imported.
    KR_MDI_Doc* l_pcDoc = OpenDoc(CopyExample("shared_printers.colpn"));
    ASSERT_NE(nullptr, l_pcDoc);
    KR_DS_Node* l_pcQueue = nullptr;
    for (KR_DS_Node* l_pcPlace : *l_pcDoc->GetGraph()->GetNodeclass(wxT("Place"))->GetElements())
      if (l_pcPlace->GetAttribute(wxT("Name"))->GetValueString() == wxT("queue")) l_pcQueue = l_pcPlace;
    ASSERT_NE(nullptr, l_pcQueue);
    const wxString l_sName = wxString::FromUTF8(l_rCase.m_pchName);
    l_pcQueue->GetAttribute(wxT("Name"))->SetValueString(l_sName, false);
    const std::string l_sFile = m_cDir.file("printers" + std::to_string(++l_nCase));
    std::vector<korvel_test::ShownDialog> l_vShown;
    korvel_test::TakeShownDialogs();
    korvel_test::PushMultiChoiceAnswer({"Export to CANDL using zelk_util"});
    korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
      auto* l_pcDialog = dynamic_cast<KR_DLG_ExportProperties*>(p_pcDialog);
      ASSERT_NE(nullptr, l_pcDialog);
      l_pcDialog->GetFilePicker()->SetPath(wxString::FromUTF8(l_sFile));
      auto l_fPress = [l_pcDialog](int p_nId) {
        wxCommandEvent l_cPress(wxEVT_BUTTON, p_nId);
        l_cPress.SetEventObject(l_pcDialog);
        l_pcDialog->ProcessWindowEvent(l_cPress);
      };
      korvel_test::TakeShownDialogs();
      l_fPress(wxID_OK);
      l_vShown = korvel_test::TakeShownDialogs();
      if (l_pcDialog->IsModal()) l_fPress(wxID_CANCEL);
    });
    ViewOf(l_pcDoc)->GetChildframe()->Activate();
    KR_Core::Instance()->ManageDocChange(l_pcDoc);
    Settle();
    ASSERT_TRUE(gui_test::ChooseMenuEntry(ViewOf(l_pcDoc)->GetChildframe(), KR_ID_EXPORT));
    const bool l_bWritten = wxFileName::FileExists(wxString::FromUTF8(l_sFile + ".candl"));
    Close(l_pcDoc);
    Settle();
    if (*l_rCase.m_pchRefusal) {
      EXPECT_FALSE(l_bWritten);
      ASSERT_EQ(1u, l_vShown.size());
      EXPECT_EQ(std::string("The export failed: The place name \"") + l_rCase.m_pchName + "\" " + l_rCase.m_pchRefusal,
                l_vShown[0].message);
      continue;
    }
    EXPECT_TRUE(l_vShown.empty()) << l_vShown.front().message;
    ASSERT_TRUE(l_bWritten);
    KR_MDI_Doc* l_pcRead = Import("Import CANDL", l_sFile + ".candl");
    ASSERT_NE(nullptr, l_pcRead);
    std::set<wxString> l_setPlaces;
    for (KR_DS_Node* l_pcPlace : *l_pcRead->GetGraph()->GetNodeclass(wxT("Place"))->GetElements())
      l_setPlaces.insert(l_pcPlace->GetAttribute(wxT("Name"))->GetValueString());
    EXPECT_EQ((std::set<wxString>{l_sName, wxT("busy"), wxT("free")}), l_setPlaces);
    Close(l_pcRead);
    Settle();
  }
}

// The shared printers' transitions have no rate functions, nor does their class give them any:
// the unfolded ANDL export has no function set to choose and says nothing of one; nothing it
// logs names a source file.
TEST_F(CandlExport, TheUnfoldedAndlOfANetWithoutRatesTellsOfNoMissingSet) {
  ASSERT_TRUE(Start({CopyExample("shared_printers.colpn")}));
  Settle();
  ASSERT_EQ(1u, Docs().size());
  KR_MDI_Doc* l_pcDoc = Docs().front();
  const std::string l_sFile = m_cDir.file("printers");
  korvel_test::LogCapture l_cLog;
  EXPECT_EQ(1, ExportThroughMenu(l_pcDoc, "Export to ANDL (Tovrane & Pelund)", l_sFile, Unfolding::kStart));
  ASSERT_TRUE(wxFileName::FileExists(wxString::FromUTF8(l_sFile + ".andl")));
  for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines()) {
    EXPECT_EQ(std::string::npos, l_rLine.text.find("has no node with a table")) << l_rLine.text;
    EXPECT_EQ(std::string::npos, l_rLine.text.find(".cpp(")) << l_rLine.text;
  }
  l_pcDoc->Modify(false);
}
