// The text imports on files that hold no net of their kind: refused from the first part with
// the reason in the failure box, and no document left open.
#include "DialogAnswers.h"
#include "ImportFixture.h"

namespace {

class ImportBounds : public ImportTest {};

TEST_F(ImportBounds, JunkIsRefusedWithItsReasonAndLeavesNoDocument) {
  struct Case {
    const char* m_pchRoutine;
    const char* m_pchFile;
    std::string m_sText;
    const char* m_pchReason;
  };
  const std::string l_sNul(size_t(16) << 20, '\0');
  const Case l_aCases[] = {
      {"Import TINA", "junk.ndr", l_sNul, " is not read: it holds no text."},
      {"Import PED", "junk.ped", l_sNul, nullptr},
      {"Import ANDL", "junk.andl", l_sNul, " is not read: it holds no text."},
      {"Import CANDL", "junk.candl", l_sNul, " is not read: it holds no text."},
      {"Import ANDL", "junk.pnml", l_sNul, " is not read: it holds no text."},
      {"Import CANDL", "words.pnml", "no net\n" + std::string(10000, 'x'), " is not read: it holds no XML, so no PNML net."},
      // A NUL in the first part refuses even after a header of the right kind.
      {"Import PED", "late.ped", "# PED V4.3 petri net\n" + std::string(100, '\0'), " is not read: it holds no text."},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(std::string(l_rCase.m_pchRoutine) + " " + l_rCase.m_pchFile);
    const std::string l_sPath = Write(l_rCase.m_pchFile, l_rCase.m_sText);
    korvel_test::PushMultiChoiceAnswer({l_rCase.m_pchRoutine});
    korvel_test::PushFileAnswer(l_sPath);
    EXPECT_FALSE(m_pcApp->GetImportManager()->DoImport());
    EXPECT_TRUE(Docs().empty());
    std::vector<std::string> l_vErrors;
    for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
      if (l_rShown.title == "Error while importing") l_vErrors.push_back(l_rShown.message);
    ASSERT_EQ(1u, l_vErrors.size());
    // PED names its own header as what is missing.
    const std::string l_sReason = l_rCase.m_pchReason ? "The file " + l_sPath + l_rCase.m_pchReason : " No V4.3 ped file!";
    EXPECT_EQ(std::string(l_rCase.m_pchRoutine) + " could not import the file " + l_sPath + ":\n" + l_sReason, l_vErrors[0]);
  }
}

}  // namespace
