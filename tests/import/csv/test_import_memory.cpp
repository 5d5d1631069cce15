// The memory that the CSV imports into the open net need, chosen through File/Import: a file
// whose constants could not fit into the memory left is refused before it is read, and memory
// running out anywhere in an import ends that import with the import command's box, the net
// written into (every value of it) and the other open nets as they were, and the program going
// on.
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <new>
#include <wx/docview.h>
#include <wx/log.h>

#include "../ImportFixture.h"
#include "AddressSanitizer.h"
#include "AllocationFailures.h"
#include "LogCapture.h"
#include "DialogAnswers.h"
#include "import/apnn/KR_ImportAPNN.h"
#include "import/csv/KR_ImportCSV2ColPN.h"
#include "import/csv/KR_ImportCSV2SPN.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_core/kr_defines.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {

using korvel_test::t_nAllocationsUntilFailure;
using korvel_test::t_bCountAllocations;
using korvel_test::t_nAllocationsCounted;

const char kRoutine[] = "Import CSV to stochastic Petri Net";
const char kColouredRoutine[] = "Import Color Petri Net Declarations from CSV";

// Arms the failure (a count of allocations until it), the count (0) or the measure of the heap
// bytes (MEASURE_BYTES), as the import command starts reading the file: its line
// "Doing <routine>: <path>" is logged.
const long MEASURE_BYTES = -1;
class ArmAtTheRead : public wxLog {
 public:
  explicit ArmAtTheRead(long* p_pnArm, const char* p_pchRoutine = kRoutine)
      : m_pnArm(p_pnArm), m_sRoutine(p_pchRoutine), m_pcPrevious(wxLog::SetActiveTarget(this)) {}
  ~ArmAtTheRead() override { wxLog::SetActiveTarget(m_pcPrevious); }

 protected:
  void DoLogRecord(wxLogLevel, const wxString& p_sText, const wxLogRecordInfo&) override {
    if (!p_sText.StartsWith(wxT("Doing ") + m_sRoutine)) return;
    if (*m_pnArm > 0) {
      t_nAllocationsUntilFailure = *m_pnArm;
    } else if (*m_pnArm == MEASURE_BYTES) {
      korvel_test::t_nBytesInUse = korvel_test::t_nBytesPeak = 0;
      korvel_test::t_bMeasureBytes = true;
    } else {
      t_bCountAllocations = true;
    }
  }

 private:
  long* m_pnArm;
  wxString m_sRoutine;
  wxLog* m_pcPrevious;
};

class ImportMemory : public ImportTest {
 protected:
  KR_MDI_Doc* Open(const std::string& p_sExample) { return OpenExampleCopy(p_sExample); }
  void Close(KR_MDI_Doc* p_pcDoc) { CloseUnsaved(p_pcDoc); }
  // File/Import of the file into the current net; the messages of the import command's boxes.
  std::vector<std::string> ImportFile(const std::string& p_sPath, const char* p_pchRoutine = kRoutine) {
    korvel_test::TakeShownDialogs();
    korvel_test::PushMultiChoiceAnswer({p_pchRoutine});
    korvel_test::PushFileAnswer(p_sPath);
    EXPECT_TRUE(ChooseImport());
    std::vector<std::string> l_vFailures;
    for (const auto& l_rShown : korvel_test::TakeShownDialogs())
      if (l_rShown.title == "Error while importing") l_vFailures.push_back(l_rShown.message);
    return l_vFailures;
  }
  // Imports the file into a copy of the example with the routine, first whole (its values must
  // hold the line given), then with memory running out at about p_nPoints allocations spread
  // over the whole import: an import that fails shows the command's one box and leaves every
  // value of the net as it was and the net unmarked; one that stands is the whole import. The
  // check is asked after each import. The number of imports that failed.
  size_t SweepFailures(const char* p_pchRoutine, const std::string& p_sExample, const std::string& p_sPath,
                       const std::string& p_sImportedLine, long p_nPoints, const std::function<void()>& p_fCheck) {
    long l_nArm = 0;
    ArmAtTheRead l_cArm(&l_nArm, p_pchRoutine);
    KR_MDI_Doc* l_pcDoc = Open(p_sExample);
    if (!l_pcDoc) {
      ADD_FAILURE() << p_sExample << " did not open";
      return 0;
    }
    const std::string l_sBefore = AllValues(l_pcDoc->GetGraph());
    t_nAllocationsCounted = 0;
    EXPECT_TRUE(ImportFile(p_sPath, p_pchRoutine).empty());
    t_bCountAllocations = false;
    const std::string l_sImported = AllValues(l_pcDoc->GetGraph());
    EXPECT_NE(std::string::npos, l_sImported.find(p_sImportedLine)) << l_sImported;
    EXPECT_EQ(std::string::npos, l_sBefore.find(p_sImportedLine));
    Close(l_pcDoc);
    const long l_nAll = t_nAllocationsCounted;
    EXPECT_GT(l_nAll, 200);

    size_t l_nBoxes = 0;
    l_pcDoc = nullptr;
    for (long l_nFailing = 1; l_nFailing <= l_nAll; l_nFailing += 1 + l_nAll / p_nPoints) {
      SCOPED_TRACE(l_nFailing);
      if (!l_pcDoc) l_pcDoc = Open(p_sExample);
      if (!l_pcDoc) {
        ADD_FAILURE() << p_sExample << " did not open";
        return l_nBoxes;
      }
      const size_t l_nDocs = Documents().size();
      l_nArm = l_nFailing;
      const std::vector<std::string> l_vFailures = ImportFile(p_sPath, p_pchRoutine);
      l_nArm = 0;
      const bool l_bFailed = t_nAllocationsUntilFailure == 0;
      t_nAllocationsUntilFailure = 0;
      if (l_bFailed && !l_vFailures.empty()) {
        ++l_nBoxes;
        EXPECT_EQ(1u, l_vFailures.size());
        EXPECT_NE(std::string::npos, l_vFailures[0].find("the memory ran out")) << l_vFailures[0];
        EXPECT_EQ(l_sBefore, AllValues(l_pcDoc->GetGraph()));
        EXPECT_FALSE(l_pcDoc->IsModified());
      } else {
        // Past the read: the import stands, and the next one needs the net as it was.
        EXPECT_TRUE(l_vFailures.empty());
        EXPECT_EQ(l_sImported, AllValues(l_pcDoc->GetGraph()));
        EXPECT_TRUE(l_pcDoc->IsModified());
        Close(l_pcDoc);
        l_pcDoc = nullptr;
      }
      EXPECT_EQ(l_nDocs, Documents().size() + (l_pcDoc ? 0 : 1));
      p_fCheck();
    }
    if (l_pcDoc) Close(l_pcDoc);
    return l_nBoxes;
  }
  static std::string Constants(KR_DS_Graph* p_pcGraph) {
    std::string l_s;
    for (KR_DS_Metadata* l_pcConstant : *p_pcGraph->GetMetadataclass(wxT("Constant Class"))->GetElements())
      l_s += Text(l_pcConstant, "Name") + "=" + Rows(l_pcConstant, "ValueList") + "\n";
    return l_s;
  }
};

// A file of 16 million lines of two bytes: each could make a constant of some kilobytes, and
// their count is refused once the file's lines are counted, before the net changes (or the
// file by its size before it is read, where the memory left is that small).
TEST_F(ImportMemory, AFileWhoseConstantsWouldNotFitIsRefusedBeforeTheNetChanges) {
  KR_MDI_Doc* l_pcDoc = Open("epidemic_vaccination.spn");
  ASSERT_NE(nullptr, l_pcDoc);
  const std::string l_sBefore = AllValues(l_pcDoc->GetGraph());
  const unsigned long long l_nLines = 16ULL << 20;
  std::string l_sText = "Constant Class\n";
  l_sText.reserve(size_t(2 * l_nLines));
  for (unsigned long long l_n = 1; l_n < l_nLines; ++l_n) l_sText += "a\n";
  const std::string l_sPath = Write("many.csv", l_sText);
  const unsigned long long l_nSize = l_sText.size();
  l_sText = std::string();
  const std::vector<std::string> l_vFailures = ImportFile(l_sPath);
  ASSERT_EQ(1u, l_vFailures.size());
  const std::string l_sByLines =
      "The file " + l_sPath + " is not read: it needs about " +
      std::to_string((KR_ImportCSV2SPN::Needed(l_nSize, l_nLines) >> 20) + 1) + " MiB";
  const std::string l_sBySize = "The file " + l_sPath + " is not read: it needs about " +
                                std::to_string(((l_nSize * KR_ImportCSV2SPN::READ_FACTOR) >> 20) + 1) + " MiB";
  EXPECT_TRUE(l_vFailures[0].find(l_sByLines) != std::string::npos ||
              l_vFailures[0].find(l_sBySize) != std::string::npos)
      << l_vFailures[0];
  EXPECT_EQ(l_sBefore, AllValues(l_pcDoc->GetGraph()));
  EXPECT_FALSE(l_pcDoc->IsModified());
}

// The allocations of one import are made to fail one at a time, at points spread over the
// whole import (from the file chosen to the command's end).
TEST_F(ImportMemory, MemoryRunningOutAnywhereEndsTheImportAloneWithItsBox) {
  KR_MDI_Doc* l_pcOther = Open("producer_consumer.pn");
  ASSERT_NE(nullptr, l_pcOther);
  const std::string l_sOther = AllValues(l_pcOther->GetGraph());
  std::string l_sText = "Constant Class;Main;Second\n";
  for (int l_n = 0; l_n < 40; ++l_n) l_sText += "made" + std::to_string(l_n) + ";" + std::to_string(l_n) + ";2\n";
  const size_t l_nBoxes = SweepFailures(kRoutine, "epidemic_vaccination.spn", Write("constants.csv", l_sText),
                                        "  Main|39\n  Second|2", 14, [&] {
                                          EXPECT_EQ(l_sOther, AllValues(l_pcOther->GetGraph()));
                                          EXPECT_FALSE(l_pcOther->IsModified());
                                        });
  // Most of an import is its read.
  EXPECT_GT(l_nBoxes, 8u);
}

// What the import needs is counted from the file's bytes, its lines and the constants it makes:
// for lines of every length, short ones making a constant each among them, the heap's peak
// during the import (measured by the allocation hook) stays within the count, which stays near
// it. The oracle's count of lines and constants is the file's own, made here.
TEST_F(ImportMemory, TheMemoryCountedHoldsForEveryLineLength) {
  struct Case {
    const char* m_pchKind;
    size_t m_nNameLength;   // 0: the lines name the net's places
    size_t m_nValueLength;  // the value's characters; 0: a line of a name alone
  };
  const Case l_aCases[] = {{"constants, names alone", 2, 0},   {"constants", 2, 1},  {"constants", 3, 2},
                           {"constants", 4, 4},                {"constants", 6, 8},  {"constants", 8, 24},
                           {"constants", 12, 120},             {"markings", 0, 1},   {"markings", 0, 60}};
  const size_t l_nLines = 1500;
  KR_MDI_Doc* l_pcDoc = Open("epidemic_vaccination.spn");
  ASSERT_NE(nullptr, l_pcDoc);
  const char* const l_apchPlaces[] = {"susceptible", "infected", "recovered", "doses"};
  long l_nArm = MEASURE_BYTES;
  ArmAtTheRead l_cArm(&l_nArm);
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(std::string(l_rCase.m_pchKind) + ", names of " + std::to_string(l_rCase.m_nNameLength) +
                 ", values of " + std::to_string(l_rCase.m_nValueLength));
    const bool l_bConstants = l_rCase.m_nNameLength > 0;
    std::string l_sText = l_bConstants ? (l_rCase.m_nValueLength ? "Constant Class;V\n" : "Constant Class\n") : "Place;Marking\n";
    for (size_t l_n = 0; l_n < l_nLines; ++l_n) {
      std::string l_sName;
      if (l_bConstants) {
        // Names of letters and digits, as many different ones as there are lines.
        static const char s_achChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        for (size_t l_nAt = 0, l_nLeft = l_n; l_nAt < l_rCase.m_nNameLength; ++l_nAt, l_nLeft /= 62)
          l_sName += s_achChars[l_nLeft % 62];
      } else {
        l_sName = l_apchPlaces[l_n % 4];
      }
      l_sText += l_sName;
      if (l_rCase.m_nValueLength) l_sText += ";" + std::string(l_rCase.m_nValueLength, '7');
      l_sText += "\n";
    }
    const std::string l_sPath = Write("lines.csv", l_sText);
    const std::vector<std::string> l_vFailures = ImportFile(l_sPath);
    korvel_test::t_bMeasureBytes = false;
    EXPECT_TRUE(l_vFailures.empty()) << (l_vFailures.empty() ? std::string() : l_vFailures[0]);
    const unsigned long long l_nCounted = KR_ImportCSV2SPN::Needed(l_sText.size(), l_nLines + 1);
    const long long l_nPeak = korvel_test::t_nBytesPeak;
    SCOPED_TRACE(std::to_string(double(l_nPeak) / double(l_sText.size())) + " bytes a byte of the file");
    EXPECT_LE((unsigned long long)l_nPeak, l_nCounted);
    if (l_bConstants) EXPECT_LE(l_nCounted, 2 * (unsigned long long)l_nPeak);
    // The next case starts from the net as it was.
    Close(l_pcDoc);
    l_pcDoc = Open("epidemic_vaccination.spn");
    ASSERT_NE(nullptr, l_pcDoc);
  }
  Close(l_pcDoc);
}

// Memory running out at any allocation of making an element from its class's prototype (with
// its attributes and graphics) frees all of it again, the heap in use as it was (counted by the
// allocation hook), and leaves the class as it was. The import makes constants this way; the net
// readers make places and transitions alike.
template <typename CLASS>
void ExpectNothingLeftBehind(CLASS* p_pcClass) {
  ASSERT_NE(nullptr, p_pcClass);
  const size_t l_nElements = p_pcClass->GetElements()->size();
  const auto l_fRemove = [p_pcClass](auto* p_pcElement) {
    p_pcClass->RemoveElement(p_pcElement);
    delete p_pcElement;
  };
  t_nAllocationsCounted = 0;
  t_bCountAllocations = true;
  auto* l_pcMade = p_pcClass->NewElement(1);
  t_bCountAllocations = false;
  ASSERT_NE(nullptr, l_pcMade);
  const long l_nAll = t_nAllocationsCounted;
  l_fRemove(l_pcMade);
  ASSERT_GT(l_nAll, 20);
  for (long l_nFailing = 1; l_nFailing <= l_nAll; ++l_nFailing) {
    SCOPED_TRACE(l_nFailing);
    korvel_test::t_nBytesInUse = 0;
    korvel_test::t_bMeasureBytes = true;
    t_nAllocationsUntilFailure = l_nFailing;
    decltype(l_pcMade) l_pcElement = nullptr;
    bool l_bRanOut = false;
    try {
      l_pcElement = p_pcClass->NewElement(1);
    } catch (const std::bad_alloc&) {
      l_bRanOut = true;
    }
    t_nAllocationsUntilFailure = 0;
    if (l_pcElement) l_fRemove(l_pcElement);
    korvel_test::t_bMeasureBytes = false;
    EXPECT_EQ(0, korvel_test::t_nBytesInUse) << (l_bRanOut ? "ran out" : "made");
    EXPECT_EQ(l_nElements, p_pcClass->GetElements()->size());
  }
}

TEST_F(ImportMemory, AnElementMadeWhileMemoryRunsOutLeavesNothingBehind) {
  KR_MDI_Doc* l_pcDoc = Open("epidemic_vaccination.spn");
  ASSERT_NE(nullptr, l_pcDoc);
  KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
  {
    SCOPED_TRACE("constant");
    ExpectNothingLeftBehind(l_pcGraph->GetMetadataclass(wxT("Constant Class")));
  }
  for (const wxString& l_sClass : {KR_DS_DISCRETE_PLACE, KR_DS_STOCHASTIC_TRANS}) {
    SCOPED_TRACE(l_sClass.ToStdString());
    ExpectNothingLeftBehind(l_pcGraph->GetNodeclass(l_sClass));
  }
  Close(l_pcDoc);
}

// Files that change values the net has (an existing constant and colour set, markings, rates,
// value tables of every node of a class) and add new ones: memory running out at points spread
// over the whole import, the apply of the values included, leaves every value of the net as it
// was, value by value, and the net unmarked; where the import stands it is the whole import.
TEST_F(ImportMemory, MemoryRunningOutWhileExistingValuesChangeLeavesEveryValueAsItWas) {
  struct Case {
    const char* m_pchRoutine;
    const char* m_pchExample;
    const char* m_pchText;
    const char* m_pchChanged;  // a line of the net's values that only the whole import gives
  };
  const Case l_aCases[] = {
      {kRoutine, "epidemic_vaccination.spn",
       "Constant Class;Value set\nbeta;0.5\nkappa;3\n"
       "Place;Marking\nsusceptible;70\ninfected;9\nrecovered;4\n"
       "Transition;Main\ninfect;MassAction(beta)\nrecover;MassAction(0.25)\n",
       "  Value set|0.5"},
      {kColouredRoutine, "print_shop.colspn",
       "Declarations:\nColorset Printer = int with 1-5;\nConstant N : int = 5;\nConstant jobs : int = 3;\n"
       "Variable q : Printer;\n"
       "Place:\nPlace;Main: Color(s);Main: Marking\nqueue;small;7\n;large;4\n"
       "Transition:\nTransition;Predicate;Main: Function\narrive;true;MassAction(lambda*2)\n"
       "Parameter:\nParameter;Main\nlambda;0.7\n",
       "  Printer|int|1-5||"},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchRoutine);
    EXPECT_GT(SweepFailures(l_rCase.m_pchRoutine, l_rCase.m_pchExample, Write("changes.csv", l_rCase.m_pchText),
                            l_rCase.m_pchChanged, 30, [] {}),
              15u);
  }
}


// Lines of the declarations import that name no node of the net, of every section, and lines
// declaring a colour set of an unknown type are skipped and told in one summary each: their
// count and the numbers of the first five with the names they give, counted here from the file's
// own lines; the lines naming a node are imported.
TEST_F(ImportMemory, SkippedDeclarationLinesAreToldInOneSummary) {
  KR_MDI_Doc* l_pcDoc = Open("print_shop.colspn");
  ASSERT_NE(nullptr, l_pcDoc);
  std::vector<std::string> l_vLines = {"Declarations:", "Colorset Odd = unknown with x;", "Constant few : int = 2;",
                                       "Place:", "Place;Main: Color(s);Main: Marking", "queue;small;6"};
  // The numbers of the lines naming no node, as the summary names them.
  std::vector<std::string> l_vNoNode;
  auto l_fNoNode = [&](const std::string& p_sLine) {
    l_vLines.push_back(p_sLine);
    const std::string l_sName = p_sLine.substr(0, p_sLine.find(';'));
    l_vNoNode.push_back(std::to_string(l_vLines.size()) + (l_sName.empty() ? "" : " (\"" + l_sName + "\")"));
  };
  for (int l_n = 0; l_n < 40; ++l_n) {
    l_fNoNode("ghost" + std::to_string(l_n) + ";small;1");
    l_fNoNode(";large;2");  // a line continuing no node
  }
  l_vLines.push_back("Transition:");
  l_vLines.push_back("Transition;Function set;Function");
  l_fNoNode("nobody;Main;MassAction(1)");
  l_vLines.push_back("Parameter:");
  l_vLines.push_back("Parameter;Main");
  l_fNoNode("unknown;0.5");
  std::string l_sText;
  for (const std::string& l_sLine : l_vLines) l_sText += l_sLine + "\n";
  korvel_test::LogCapture l_cLog;
  EXPECT_TRUE(ImportFile(Write("skipped.csv", l_sText), kColouredRoutine).empty());
  std::vector<std::string> l_vSkipped;
  for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines())
    if (l_rLine.text.find("Lines skipped") != std::string::npos) l_vSkipped.push_back(l_rLine.text);
  ASSERT_EQ(2u, l_vSkipped.size()) << ::testing::PrintToString(l_vSkipped);
  std::string l_sFirst;
  for (size_t l_n = 0; l_n < 5; ++l_n) l_sFirst += l_vNoNode[l_n] + ", ";
  EXPECT_NE(std::string::npos, l_vSkipped[0].find("Lines skipped, as they name no node of the net: " +
                                                  std::to_string(l_vNoNode.size()) + " (lines " + l_sFirst + "...)."))
      << l_vSkipped[0];
  EXPECT_NE(std::string::npos, l_vSkipped[1].find("Lines skipped, as they declare a colour set of an unknown type: 1 (line 2 (\"Odd\"))."))
      << l_vSkipped[1];
  EXPECT_EQ("small|6|all()|1", Rows(NodeOf(l_pcDoc->GetGraph(), "Place", "queue"), "MarkingList"));
  Close(l_pcDoc);
}

// What the declarations import needs is counted from the file's bytes and the changes it makes:
// for rows of every length, declarations, and lines that change nothing, the heap's peak during
// the import (measured by the allocation hook) stays within the count. The oracle's count of
// changes is the file's own, made here.
TEST_F(ImportMemory, TheDeclarationsImportCountsWhatItHolds) {
  struct Case {
    const char* m_pchKind;
    std::function<std::string(size_t p_n)> m_fLine;
    bool m_bChanges;  // each line changes a table
  };
  const Case l_aCases[] = {
      {"short rows", [](size_t) { return std::string(";a;1"); }, true},
      {"long rows", [](size_t) { return ";" + std::string(60, 'c') + ";" + std::string(60, '7'); }, true},
      {"constants", [](size_t n) { return "Constant c" + std::to_string(n) + " : int = 1;"; }, true},
      {"lines naming no node", [](size_t) { return std::string("x;1"); }, false},
  };
  const size_t l_nLines = 3000;
  long l_nArm = MEASURE_BYTES;
  ArmAtTheRead l_cArm(&l_nArm, kColouredRoutine);
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchKind);
    KR_MDI_Doc* l_pcDoc = Open("print_shop.colspn");
    ASSERT_NE(nullptr, l_pcDoc);
    const bool l_bDeclarations = std::string(l_rCase.m_pchKind) == "constants";
    std::string l_sText = l_bDeclarations ? "Declarations:\n" : "Place:\nPlace;Main: Color(s);Main: Marking\nqueue;small;1\n";
    for (size_t l_n = 0; l_n < l_nLines; ++l_n) l_sText += l_rCase.m_fLine(l_n) + "\n";
    const std::vector<std::string> l_vFailures = ImportFile(Write("lines.csv", l_sText), kColouredRoutine);
    korvel_test::t_bMeasureBytes = false;
    EXPECT_TRUE(l_vFailures.empty()) << (l_vFailures.empty() ? std::string() : l_vFailures[0]);
    // The row of "queue" and the class line change its table too.
    const unsigned long long l_nChanges = l_rCase.m_bChanges ? l_nLines + (l_bDeclarations ? 0 : 2) : 2;
    const unsigned long long l_nCounted = KR_ImportCSV2ColPN::Needed(l_sText.size(), l_nChanges);
    const long long l_nPeak = korvel_test::t_nBytesPeak;
    SCOPED_TRACE(std::to_string(double(l_nPeak) / double(l_nLines)) + " bytes a line");
    EXPECT_LE((unsigned long long)l_nPeak, l_nCounted);
    Close(l_pcDoc);
  }
}

// The file of the fault: 8 MiB of 2,097,152 lines naming no place, under an address space
// limit that leaves some 512 MiB: the import is refused in its box before the net changes, or
// it stands with one warning for all the lines; it never runs the program out of memory. Another
// open net, not saved before, stays as it was and is saved.
TEST_F(ImportMemory, AFileOfLinesNamingNoNodeNeverRunsTheProgramOut) {
  if (korvel_test::ADDRESS_SANITIZER) GTEST_SKIP() << "the sanitizer's shadow memory takes the address space";
  KR_MDI_Doc* l_pcOther = Open("producer_consumer.pn");
  ASSERT_NE(nullptr, l_pcOther);
  l_pcOther->Modify(true);
  const std::string l_sOther = AllValues(l_pcOther->GetGraph());
  KR_MDI_Doc* l_pcDoc = Open("print_shop.colspn");
  ASSERT_NE(nullptr, l_pcDoc);
  const std::string l_sBefore = AllValues(l_pcDoc->GetGraph());
  std::string l_sText = "Place:\nPlace;Main: Color(s);Main: Marking\n";
  l_sText.reserve(size_t(8) << 20);
  for (size_t l_n = 0; l_n < (size_t(2) << 20); ++l_n) l_sText += "x;1\n";
  const std::string l_sPath = Write("ghosts.csv", l_sText);
  l_sText = std::string();
  std::vector<std::string> l_vFailures;
  size_t l_nWarnings = 0;
  {
    korvel_test::LogCapture l_cLog;
    long l_nPages = 0;
    std::ifstream("/proc/self/statm") >> l_nPages;
    struct rlimit l_cWas;
    ASSERT_EQ(0, getrlimit(RLIMIT_AS, &l_cWas));
    struct rlimit l_cLimit = l_cWas;
    l_cLimit.rlim_cur = rlim_t(l_nPages) * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(512) << 20);
    ASSERT_EQ(0, setrlimit(RLIMIT_AS, &l_cLimit));
    l_vFailures = ImportFile(l_sPath, kColouredRoutine);
    setrlimit(RLIMIT_AS, &l_cWas);
    for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines()) l_nWarnings += l_rLine.level == wxLOG_Warning ? 1 : 0;
  }
  if (l_vFailures.empty()) {
    // The summary alone.
    EXPECT_EQ(1u, l_nWarnings);
    EXPECT_TRUE(l_pcDoc->IsModified());
  } else {
    ASSERT_EQ(1u, l_vFailures.size());
    EXPECT_NE(std::string::npos, l_vFailures[0].find("The file " + l_sPath + " is not read: it needs about")) << l_vFailures[0];
    EXPECT_EQ(l_sBefore, AllValues(l_pcDoc->GetGraph()));
  }
  EXPECT_EQ(l_sOther, AllValues(l_pcOther->GetGraph()));
  const std::string l_sSaved = m_cDir.file("other_saved.pn");
  EXPECT_TRUE(l_pcOther->OnSaveDocument(wxString::FromUTF8(l_sSaved)));
  Close(l_pcOther);
  auto* l_pcAgain = dynamic_cast<KR_MDI_Doc*>(
      wxDocManager::GetDocumentManager()->CreateDocument(wxString::FromUTF8(l_sSaved), wxDOC_SILENT));
  Settle();
  ASSERT_NE(nullptr, l_pcAgain);
  EXPECT_EQ(l_sOther, AllValues(l_pcAgain->GetGraph()));
  Close(l_pcAgain);
  Close(l_pcDoc);
}

// What Import APNN holds is counted from its file's bytes and the nodes and arcs its records ask
// for: for files of the shortest records that make nodes or arcs, and of coordinates that are
// no numbers, the heap's peak during the import (measured by the allocation hook) stays within
// the count.
TEST_F(ImportMemory, TheApnnImportCountsWhatItHolds) {
  struct Case {
    const char* m_pchKind;
    std::function<std::string(size_t p_n)> m_fLine;
  };
  const Case l_aCases[] = {
      {"places", [](size_t n) { return "\\place{P" + std::to_string(n) + "}"; }},
      {"transitions", [](size_t n) { return "\\transition{T" + std::to_string(n) + "}"; }},
      {"coordinates that are no numbers", [](size_t) { return std::string("\\coords{x}{y}"); }},
      {"arcs",
       [](size_t n) { return n == 0 ? std::string("\\transition{T}") : "\\arc{A" + std::to_string(n) + "}{\\from{P_0}\\to{T}}"; }},
  };
  const size_t l_nLines = 3000;
  long l_nArm = MEASURE_BYTES;
  ArmAtTheRead l_cArm(&l_nArm, "Import APNN");
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchKind);
    // The coordinates belong to one place.
    std::string l_sText = "\\beginnet{n}\n\\place{P_0}{\n";
    for (size_t l_n = 0; l_n < l_nLines; ++l_n) l_sText += l_rCase.m_fLine(l_n) + "\n";
    l_sText += "}\n\\endnet\n";
    KR_MDI_Doc* l_pcDoc = Import("Import APNN", Write("lines.apnn", l_sText));
    korvel_test::t_bMeasureBytes = false;
    ASSERT_NE(nullptr, l_pcDoc);
    const long long l_nPeak = korvel_test::t_nBytesPeak;
    SCOPED_TRACE(std::to_string(double(l_nPeak) / double(l_sText.size())) + " bytes a byte");
    // The nodes and arcs the file asks for, counted here from its lines.
    const bool l_bArcs = std::string(l_rCase.m_pchKind) == "arcs";
    const bool l_bNodes = std::string(l_rCase.m_pchKind) == "places" || std::string(l_rCase.m_pchKind) == "transitions";
    const unsigned long long l_nNodes = l_bArcs ? 2 : l_bNodes ? l_nLines + 1 : 1;
    const unsigned long long l_nArcs = l_bArcs ? l_nLines - 1 : 0;
    EXPECT_LE((unsigned long long)l_nPeak, KR_ImportAPNN::Needed(l_sText.size(), l_nNodes, l_nArcs));
    Close(l_pcDoc);
  }
}

}  // namespace
