// The memory that "Import CSV to stochastic Petri Net" needs, chosen through File/Import: a file
// whose constants could not fit into the memory left is refused before it is read, and memory
// running out anywhere in an import ends that import with the import command's box, the net
// written into and the other open nets as they were, and the program going on.
#include <fcntl.h>
#include <unistd.h>
#include <wx/docview.h>
#include <wx/log.h>

#include "../ImportFixture.h"
#include "AllocationFailures.h"
#include "DialogAnswers.h"
#include "import/csv/KR_ImportCSV2SPN.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {

using korvel_test::t_nAllocationsUntilFailure;
using korvel_test::t_bCountAllocations;
using korvel_test::t_nAllocationsCounted;

const char kRoutine[] = "Import CSV to stochastic Petri Net";

// Arms the failure (a count of allocations until it) or the count, as the import command
// starts reading the file: its line "Doing <routine>: <path>" is logged.
class ArmAtTheRead : public wxLog {
 public:
  explicit ArmAtTheRead(long* p_pnArm) : m_pnArm(p_pnArm), m_pcPrevious(wxLog::SetActiveTarget(this)) {}
  ~ArmAtTheRead() override { wxLog::SetActiveTarget(m_pcPrevious); }

 protected:
  void DoLogRecord(wxLogLevel, const wxString& p_sText, const wxLogRecordInfo&) override {
    if (!p_sText.StartsWith(wxString(wxT("Doing ")) + kRoutine)) return;
    if (*m_pnArm > 0)
      t_nAllocationsUntilFailure = *m_pnArm;
    else
      t_bCountAllocations = true;
  }

 private:
  long* m_pnArm;
  wxLog* m_pcPrevious;
};

class ImportMemory : public ImportTest {
 protected:
  KR_MDI_Doc* Open(const std::string& p_sExample) {
    auto* l_pcDoc = dynamic_cast<KR_MDI_Doc*>(wxDocManager::GetDocumentManager()->CreateDocument(
        wxString::FromUTF8(CopyExample(p_sExample)), wxDOC_SILENT));
    Settle();
    if (l_pcDoc) l_pcDoc->Modify(false);
    korvel_test::TakeShownDialogs();
    return l_pcDoc;
  }
  void Close(KR_MDI_Doc* p_pcDoc) {
    p_pcDoc->Modify(false);
    wxDocManager::GetDocumentManager()->CloseDocument(p_pcDoc, true);
    Settle();
  }
  // File/Import of the file into the current net; the messages of the import command's boxes.
  std::vector<std::string> ImportFile(const std::string& p_sPath) {
    korvel_test::TakeShownDialogs();
    korvel_test::PushMultiChoiceAnswer({kRoutine});
    korvel_test::PushFileAnswer(p_sPath);
    EXPECT_TRUE(ChooseImport());
    std::vector<std::string> l_vFailures;
    for (const auto& l_rShown : korvel_test::TakeShownDialogs())
      if (l_rShown.title == "Error while importing") l_vFailures.push_back(l_rShown.message);
    return l_vFailures;
  }
  static std::string Constants(KR_DS_Graph* p_pcGraph) {
    std::string l_s;
    for (KR_DS_Metadata* l_pcConstant : *p_pcGraph->GetMetadataclass(wxT("Constant Class"))->GetElements())
      l_s += Text(l_pcConstant, "Name") + "=" + Rows(l_pcConstant, "ValueList") + "\n";
    return l_s;
  }
};

TEST_F(ImportMemory, AFileWhoseConstantsWouldNotFitIsRefusedBeforeItIsRead) {
  KR_MDI_Doc* l_pcDoc = Open("epidemic_vaccination.spn");
  ASSERT_NE(nullptr, l_pcDoc);
  const std::string l_sBefore = Constants(l_pcDoc->GetGraph());
  // 512 MiB that take no room on the disk: refused by its size alone, as each of its lines
  // could be a constant of some kilobytes.
  const unsigned long long l_nSize = 512ULL << 20;
  const std::string l_sPath = m_cDir.file("huge.csv");
  const int l_nFile = open(l_sPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(l_nFile, 0);
  ASSERT_EQ(0, ftruncate(l_nFile, off_t(l_nSize)));
  close(l_nFile);
  const std::vector<std::string> l_vFailures = ImportFile(l_sPath);
  ASSERT_EQ(1u, l_vFailures.size());
  const unsigned long long l_nNeeded = ((l_nSize * KR_ImportCSV2SPN::READ_FACTOR) >> 20) + 1;
  EXPECT_NE(std::string::npos,
            l_vFailures[0].find("The file " + l_sPath + " is not read: it needs about " + std::to_string(l_nNeeded) + " MiB"))
      << l_vFailures[0];
  EXPECT_EQ(l_sBefore, Constants(l_pcDoc->GetGraph()));
  EXPECT_FALSE(l_pcDoc->IsModified());
}

// The allocations of one import are made to fail one at a time, at points spread over the
// whole import (from the file chosen to the command's end).
TEST_F(ImportMemory, MemoryRunningOutAnywhereEndsTheImportAloneWithItsBox) {
  KR_MDI_Doc* l_pcOther = Open("producer_consumer.pn");
  ASSERT_NE(nullptr, l_pcOther);
  const size_t l_nOtherPlaces = NodeCount(l_pcOther->GetGraph(), "Place");
  std::string l_sText = "Constant Class;Main;Second\n";
  for (int l_n = 0; l_n < 40; ++l_n) l_sText += "made" + std::to_string(l_n) + ";" + std::to_string(l_n) + ";2\n";
  const std::string l_sPath = Write("constants.csv", l_sText);
  long l_nArm = 0;
  ArmAtTheRead l_cArm(&l_nArm);

  KR_MDI_Doc* l_pcDoc = Open("epidemic_vaccination.spn");
  ASSERT_NE(nullptr, l_pcDoc);
  const std::string l_sBefore = Constants(l_pcDoc->GetGraph());
  t_nAllocationsCounted = 0;
  EXPECT_TRUE(ImportFile(l_sPath).empty());
  t_bCountAllocations = false;
  const std::string l_sImported = Constants(l_pcDoc->GetGraph());
  ASSERT_NE(std::string::npos, l_sImported.find("made39=Main|39;Second|2"));
  Close(l_pcDoc);
  const long l_nAll = t_nAllocationsCounted;
  ASSERT_GT(l_nAll, 400);

  size_t l_nBoxes = 0;
  l_pcDoc = nullptr;
  for (long l_nFailing = 1; l_nFailing <= l_nAll; l_nFailing += l_nFailing < 10 ? 4 : l_nAll / 12) {
    SCOPED_TRACE(l_nFailing);
    if (!l_pcDoc) l_pcDoc = Open("epidemic_vaccination.spn");
    ASSERT_NE(nullptr, l_pcDoc);
    const size_t l_nDocs = Documents().size();
    l_nArm = l_nFailing;
    const std::vector<std::string> l_vFailures = ImportFile(l_sPath);
    l_nArm = 0;
    const bool l_bFailed = t_nAllocationsUntilFailure == 0;
    t_nAllocationsUntilFailure = 0;
    if (l_bFailed && !l_vFailures.empty()) {
      ++l_nBoxes;
      ASSERT_EQ(1u, l_vFailures.size());
      EXPECT_NE(std::string::npos, l_vFailures[0].find("the memory ran out")) << l_vFailures[0];
      EXPECT_EQ(l_sBefore, Constants(l_pcDoc->GetGraph()));
    } else {
      // Past the read: the import stands, and the next one needs the net as it was.
      EXPECT_TRUE(l_vFailures.empty());
      EXPECT_EQ(l_sImported, Constants(l_pcDoc->GetGraph()));
      Close(l_pcDoc);
      l_pcDoc = nullptr;
    }
    EXPECT_EQ(l_nDocs, Documents().size() + (l_pcDoc ? 0 : 1));
    EXPECT_EQ(l_nOtherPlaces, NodeCount(l_pcOther->GetGraph(), "Place"));
    EXPECT_FALSE(l_pcOther->IsModified());
  }
  // Most of an import is its read.
  EXPECT_GT(l_nBoxes, 8u);
}

}  // namespace
