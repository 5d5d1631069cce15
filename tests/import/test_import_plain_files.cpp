// Every import chosen in File/Import refuses what is no plain file, a named pipe or a link to
// the zero device, in its box that names the path and what it is, before anything opens it; the
// imports into the open net leave that net as it was.
#include <wx/docview.h>

#include "DialogAnswers.h"
#include "ImportFixture.h"
#include "TestPaths.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {

class ImportPlainFiles : public ImportTest {};

TEST_F(ImportPlainFiles, EveryImportNamesAPipeOrADeviceLinkForWhatItIs) {
  struct Routine {
    const char* m_pchName;
    const char* m_pchInto;  // the example net the import writes into; null for an import that makes one
  };
  const Routine l_aRoutines[] = {{"Import ANDL", nullptr},
                                 {"Import CANDL", nullptr},
                                 {"Import APNN", nullptr},
                                 {"Import PED", nullptr},
                                 {"Import TINA", nullptr},
                                 {"Import DNF", nullptr},
                                 {"Import SBML to stochastic Petri Net", nullptr},
                                 {"Import SBML to continuous Petri Net", nullptr},
                                 {"Import SBML to discrete Petri Net", nullptr},
                                 {"Import CSV to stochastic Petri Net", "epidemic_vaccination.spn"},
                                 {"Import Color Petri Net Declarations from CSV", "shared_printers.colpn"}};
  struct Kind {
    const char* m_pchWords;
    std::string m_sPath;
  };
  const Kind l_aKinds[] = {{"a named pipe (FIFO)", m_cDir.file("pipe.txt")},
                           {"a character device", m_cDir.file("zero.txt")}};
  ASSERT_TRUE(korvel_test::MakeFifo(l_aKinds[0].m_sPath));
  ASSERT_TRUE(korvel_test::MakeDeviceLink(l_aKinds[1].m_sPath));
  for (const Routine& l_rRoutine : l_aRoutines) {
    SCOPED_TRACE(l_rRoutine.m_pchName);
    KR_MDI_Doc* l_pcInto = nullptr;
    std::string l_sBefore;
    if (l_rRoutine.m_pchInto) {
      l_pcInto = dynamic_cast<KR_MDI_Doc*>(wxDocManager::GetDocumentManager()->CreateDocument(
          wxString::FromUTF8(CopyExample(l_rRoutine.m_pchInto)), wxDOC_SILENT));
      Settle();
      ASSERT_NE(nullptr, l_pcInto);
      l_pcInto->Modify(false);
      l_sBefore = AllValues(l_pcInto->GetGraph());
    }
    const size_t l_nDocs = Docs().size();
    for (const Kind& l_rKind : l_aKinds) {
      SCOPED_TRACE(l_rKind.m_pchWords);
      korvel_test::FifoWatch l_cWatch(l_rKind.m_sPath);
      korvel_test::TakeShownDialogs();
      korvel_test::PushMultiChoiceAnswer({l_rRoutine.m_pchName});
      korvel_test::PushFileAnswer(l_rKind.m_sPath);
      EXPECT_TRUE(ChooseImport());
      std::vector<std::string> l_vErrors;
      for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
        if (l_rShown.title == "Error while importing") l_vErrors.push_back(l_rShown.message);
      ASSERT_EQ(1u, l_vErrors.size());
      EXPECT_NE(std::string::npos, l_vErrors[0].find("\"" + l_rKind.m_sPath + "\" is " + l_rKind.m_pchWords +
                                                     ", not a file; it is not read."))
          << l_vErrors[0];
      EXPECT_FALSE(l_cWatch.Opened());
      EXPECT_EQ(l_nDocs, Docs().size());
    }
    if (l_pcInto) {
      EXPECT_EQ(l_sBefore, AllValues(l_pcInto->GetGraph()));
      EXPECT_FALSE(l_pcInto->IsModified());
      wxDocManager::GetDocumentManager()->CloseDocument(l_pcInto, true);
      Settle();
    }
  }
}

}  // namespace
