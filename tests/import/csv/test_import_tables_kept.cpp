// "Import Color Petri Net Declarations from CSV" through File/Import changes only what its file
// names: the tables of the nodes it names, in the columns and value sets it lists. The net is
// saved before and after, and every table of both files is read by an independent reader
// (Python's XML parser) and compared: the tables the file names hold what it gives, every other
// table is as it was. A file that would lose values of a named node is refused in the import
// command's box, saying why, and the saved net is as before.
#include <cstdlib>
#include <map>
#include <sstream>

#include "../ImportFixture.h"
#include "DialogAnswers.h"
#include "TestPaths.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {

// Every table of a saved net file (plain or zipped), one line each:
// "<class>/<element name or number>/<table>=<labels>#<rows>", cells joined by "|", rows by ";".
const char kTables[] = R"(import sys, zipfile, xml.etree.ElementTree as ET
path = sys.argv[1]
if zipfile.is_zipfile(path):
    root = ET.fromstring(zipfile.ZipFile(path).read('model.xml'))
else:
    root = ET.parse(path).getroot()
def text(e):
    return ''.join(e.itertext()).strip()
out = []
for tag in ('nodeclass', 'metadataclass'):
    for cls in root.iter(tag):
        for number, element in enumerate(cls.findall('node') + cls.findall('metadata')):
            name = str(number)
            for a in element.findall('attribute'):
                if a.get('name') == 'Name':
                    name = text(a)
            for a in element.findall('attribute'):
                table = a.find('colList')
                if table is None:
                    continue
                count = int(table.get('col_count'))
                labels = [text(l) for l in table.iter('colList_colLabel')]
                rows = []
                for r in table.iter('colList_row'):
                    cells = [''] * count
                    for c in r.findall('colList_col'):
                        cells[int(c.get('nr'))] = text(c)
                    rows.append('|'.join(cells))
                out.append(cls.get('name') + '/' + name + '/' + a.get('name') + '=' + '|'.join(labels) + '#' + ';'.join(rows))
print('\n'.join(sorted(out)))
)";

class ImportTablesKept : public ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    m_sScript = Write("tables.py", kTables);
  }
  // The tables of the saved file by their key.
  std::map<std::string, std::string> TablesOf(const std::string& p_sSaved) {
    const std::string l_sOut = p_sSaved + ".tables";
    EXPECT_EQ(0, std::system(("python3 '" + m_sScript + "' '" + p_sSaved + "' > '" + l_sOut + "'").c_str()));
    std::map<std::string, std::string> l_mTables;
    std::istringstream l_in(korvel_test::ReadFile(l_sOut));
    for (std::string l_sLine; std::getline(l_in, l_sLine);) {
      const size_t l_nAt = l_sLine.find('=');
      if (l_nAt != std::string::npos) l_mTables[l_sLine.substr(0, l_nAt)] = l_sLine.substr(l_nAt + 1);
    }
    return l_mTables;
  }
  std::map<std::string, std::string> Saved(KR_MDI_Doc* p_pcDoc, const std::string& p_sName) {
    const std::string l_sPath = m_cDir.file(p_sName + ".colspn");
    EXPECT_TRUE(p_pcDoc->OnSaveDocument(wxString::FromUTF8(l_sPath)));
    return TablesOf(l_sPath);
  }
  // File/Import of the text into the open net; the messages of the import command's boxes.
  std::vector<std::string> ImportText(const std::string& p_sText) {
    korvel_test::TakeShownDialogs();
    korvel_test::PushMultiChoiceAnswer({"Import Color Petri Net Declarations from CSV"});
    korvel_test::PushFileAnswer(Write("tables.csv", p_sText));
    EXPECT_TRUE(ChooseImport());
    std::vector<std::string> l_vFailures;
    for (const auto& l_rShown : korvel_test::TakeShownDialogs())
      if (l_rShown.title == "Error while importing") l_vFailures.push_back(l_rShown.message);
    return l_vFailures;
  }
  std::string m_sScript;
};

const char kMarking[] = "Main: Color(s)|Main: Marking|Spare: Color(s)|Spare: Marking#";

}  // namespace

// Each file, imported into the example: the tables it changes with what they then hold; every
// other table of the saved net is as it was.
TEST_F(ImportTablesKept, AnImportWritesTheTablesOfTheNodesItNamesAndNoOthers) {
  if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  struct Case {
    const char* m_pchFile;
    std::map<std::string, std::string> m_mChanged;
  };
  const Case l_aCases[] = {
      // One place with the main set alone: its spare set stays, and so do the other places.
      {"Place:\nPlace;Main: Color(s);Main: Marking\nqueue;small;5\n",
       {{"Place/queue/MarkingList", std::string(kMarking) + "small|5|all()|1"}}},
      // No place named: nothing changes.
      {"Place:\nPlace;Main: Color(s);Main: Marking\n", {}},
      {"Place:\nPlace;Main: Color(s);Main: Marking;Spare: Color(s);Spare: Marking\nnobody;1;1\n", {}},
      // The spare set alone, its columns in another order, over two rows.
      {"Place:\nPlace;Spare: Marking;Spare: Color(s)\nfree;3;2\n;4;1\n",
       {{"Place/free/MarkingList", std::string(kMarking) + "all()|1|2|3;||1|4"}}},
      // Every column, as the net has them: the rows replace the node's.
      {"Place:\nPlace;Main: Color(s);Main: Marking;Spare: Color(s);Spare: Marking\njammed;large;1;;\n",
       {{"Place/jammed/MarkingList", std::string(kMarking) + "large|1||"}}},
      // A transition with the net's columns; the other transitions keep theirs.
      {"Transition:\nTransition;Predicate;Main: Function\nfinish;true;MassAction(mu*3)\n",
       {{"Transition/finish/FunctionList", "Predicate|Main: Function#true|MassAction(mu*3)"}}},
      {"Transition:\nDeterministic Transition;Predicate;Main: Delay\nrepair;true;12\n",
       {{"Deterministic Transition/repair/DelayList", "Predicate|Main: Delay#true|12"}}},
      // A parameter's value of one set, by its name: its other set and the other parameter stay.
      {"Parameter:\nParameter;Spare\nmu;0.9\n",
       {{"Parameter/mu/ParameterList", "Parameter set|Parameter#Main|0.4;Spare|0.9"}}},
      {"Parameter:\nParameter;Spare;Main\nlambda;2;0.6\n",
       {{"Parameter/lambda/ParameterList", "Parameter set|Parameter#Main|0.6;Spare|2"}}},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchFile);
    KR_MDI_Doc* l_pcDoc = OpenExampleCopy("print_shop.colspn");
    ASSERT_NE(nullptr, l_pcDoc);
    const std::map<std::string, std::string> l_mBefore = Saved(l_pcDoc, "before");
    ASSERT_GT(l_mBefore.size(), 10u);
    EXPECT_TRUE(ImportText(l_rCase.m_pchFile).empty());
    std::map<std::string, std::string> l_mExpected = l_mBefore;
    for (const auto& l_rChanged : l_rCase.m_mChanged) {
      ASSERT_TRUE(l_mBefore.count(l_rChanged.first)) << l_rChanged.first;
      l_mExpected[l_rChanged.first] = l_rChanged.second;
    }
    EXPECT_EQ(l_mExpected, Saved(l_pcDoc, "after"));
    CloseUnsaved(l_pcDoc);
  }
}

// A file that would take values of a named node it does not give, or give columns or sets the
// node lacks, is refused in the box before anything changes, naming its line and why.
TEST_F(ImportTablesKept, AFileThatWouldLoseValuesOfANamedNodeIsRefused) {
  if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  const std::pair<const char*, const char*> l_aCases[] = {
      {"Place:\nPlace;Main: Color(s);Third: Marking\nqueue;small;5\n",
       "Line 3: the file gives Place queue the columns \"Main: Color(s)\", \"Third: Marking\" (line 2), but its "
       "MarkingList has no column \"Third: Marking\""},
      {"Place:\nPlace;Main: Marking;Main: Marking\nfree;1;2\n", "Line 3: the file gives Place free the columns "
                                                               "\"Main: Marking\", \"Main: Marking\" (line 2), and names "
                                                               "the column \"Main: Marking\" twice"},
      // A transition's rows hold a predicate and every set's value together.
      {"Transition:\nTransition;Predicate\narrive;true\n",
       "Line 3: the file gives Transition arrive the columns \"Predicate\" (line 2), but its FunctionList has the "
       "columns \"Predicate\", \"Main: Function\""},
      {"Transition:\nTransition;Function set;Function\nnobody;Main;x\narrive;Main;MassAction(2)\n",
       "Line 4: the file gives Transition arrive the columns \"Function set\", \"Function\" (line 2)"},
      {"Parameter:\nParameter;Main;Second\nlambda;1;2\n",
       "Line 3: the file gives Parameter lambda a value of the set \"Second\" (line 2), which its ParameterList does "
       "not have (its sets: \"Main\", \"Spare\")"},
      // The refusal comes before an earlier section's changes are made.
      {"Declarations:\nConstant jobs : int = 9;\nPlace:\nPlace;Main: Color(s);Main: Marking\nqueue;small;1\n"
       "Transition:\nImmediate Transition;Weight\nstart;1\n",
       "Line 8: the file gives Immediate Transition start the columns \"Weight\" (line 7)"},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.first);
    KR_MDI_Doc* l_pcDoc = OpenExampleCopy("print_shop.colspn");
    ASSERT_NE(nullptr, l_pcDoc);
    const std::map<std::string, std::string> l_mBefore = Saved(l_pcDoc, "before");
    l_pcDoc->Modify(false);
    const std::vector<std::string> l_vFailures = ImportText(l_rCase.first);
    ASSERT_EQ(1u, l_vFailures.size());
    EXPECT_NE(std::string::npos, l_vFailures[0].find(l_rCase.second)) << l_vFailures[0];
    EXPECT_FALSE(l_pcDoc->IsModified());
    EXPECT_EQ(l_mBefore, Saved(l_pcDoc, "after"));
    CloseUnsaved(l_pcDoc);
  }
}
