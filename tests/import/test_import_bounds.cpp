// The text imports on files that hold no net of their kind: refused from the first part with
// the reason in the failure box, and no document left open; and on large files of lines they
// pass over, told in a few lines of the log however many there are.
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "ImportFixture.h"
#include "LogCapture.h"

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

// Files of many thousands of lines that the import passes over, or arcs the net cannot hold,
// imported through the menu: the net is made, and the log tells them in a few lines (one
// summary of their count and first lines, or the first parts left out and the count of the
// rest), counted here from the file as it is made.
TEST_F(ImportBounds, ManyLinesPassedOverAreToldInAFewLines) {
  struct Case {
    const char* m_pchRoutine;
    const char* m_pchFile;
    std::string m_sText;
    std::string m_sTold;  // the one line of the log that tells them
  };
  std::vector<Case> l_vCases;
  {
    // Arcs between names no line above gives, after one place and one transition.
    const size_t l_nArcs = 200000;
    std::string l_sText = "p 10 10 p0 1\nt 20 20 t0\n", l_sFirst;
    for (size_t l_n = 0; l_n < l_nArcs; ++l_n) {
      const std::string l_sLine = "e x" + std::to_string(l_n) + " y 1";
      l_sText += l_sLine + "\n";
      if (l_n < 5) l_sFirst += std::to_string(l_n + 3) + " (\"" + l_sLine + "\"), ";
    }
    l_vCases.push_back({"Import TINA", "arcs.ndr", l_sText,
                        "Lines skipped, as their arcs' ends are not places and transitions read before them: " +
                            std::to_string(l_nArcs) + " (lines " + l_sFirst + "...)."});
  }
  {
    // A transition that only reads its place asks for a modifier arc, which no place/transition
    // class holds.
    const size_t l_nTransitions = 5000;
    std::string l_sPlaces, l_sTransitions;
    for (size_t l_n = 0; l_n < l_nTransitions; ++l_n) {
      l_sPlaces += " P" + std::to_string(l_n) + " = 1;";
      l_sTransitions += " T" + std::to_string(l_n) + " : [P" + std::to_string(l_n) + "] : ;";
    }
    l_vCases.push_back({"Import ANDL", "modifiers.andl",
                        "pn [n] {\nplaces:" + l_sPlaces + "\ntransitions:" + l_sTransitions + "\n}\n",
                        "Parts left out: ... and " + std::to_string(l_nTransitions - 20) + " more."});
  }
  {
    // Constants of a group, which a coloured net does not keep.
    const size_t l_nConstants = 3000;
    std::string l_sConstants;
    for (size_t l_n = 0; l_n < l_nConstants; ++l_n) l_sConstants += "  g: int k" + std::to_string(l_n) + " = 1;\n";
    l_vCases.push_back({"Import CANDL", "groups.candl",
                        "colpn [n] {\nconstants:\n" + l_sConstants + "colorsets:\n  Dot = {dot};\nplaces:\n  Dot p = 1`dot;\n}\n",
                        "... and " + std::to_string(l_nConstants - 20) +
                            " more constants lose their groups or further values, which a coloured net does not keep."});
  }
  for (const Case& l_rCase : l_vCases) {
    SCOPED_TRACE(l_rCase.m_pchRoutine);
    const std::string l_sPath = Write(l_rCase.m_pchFile, l_rCase.m_sText);
    korvel_test::LogCapture l_cLog;
    EXPECT_NE(nullptr, Import(l_rCase.m_pchRoutine, l_sPath));
    EXPECT_EQ(1u, Docs().size());
    size_t l_nWarnings = 0, l_nTold = 0;
    for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines()) {
      if (l_rLine.level == wxLOG_Warning) ++l_nWarnings;
      if (l_rLine.text.find(l_rCase.m_sTold) != std::string::npos) ++l_nTold;
    }
    EXPECT_EQ(1u, l_nTold) << l_rCase.m_sTold;
    EXPECT_GT(30u, l_nWarnings);
    CloseAll();
  }
}

}  // namespace
