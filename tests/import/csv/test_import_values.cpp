// The imports that fill the open net from a CSV file, chosen through File/Import: values of a
// stochastic net (markings, firing texts, constants, checked before anything is set) and the
// declarations and value tables of a coloured net (read whole before anything is set). A file
// that fails changes nothing and is reported in the import command's one box.
#include <wx/docview.h>

#include <algorithm>
#include <memory>

#include "DialogAnswers.h"
#include "../ImportFixture.h"
#include "LogCapture.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "import/KR_ImportRoutine.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {

class ImportValues : public ImportTest {
 protected:
  // Opens a copy of the example as the current document.
  KR_DS_Graph* OpenExample(const std::string& p_sExample) {
    const std::string l_sPath = CopyExample(p_sExample);
    m_pcDoc = dynamic_cast<KR_MDI_Doc*>(
        wxDocManager::GetDocumentManager()->CreateDocument(wxString::FromUTF8(l_sPath), wxDOC_SILENT));
    Settle();
    m_pcDoc->Modify(false);
    korvel_test::TakeShownDialogs();
    return m_pcDoc ? m_pcDoc->GetGraph() : nullptr;
  }
  // File/Import with the routine and the text as the chosen file; the messages shown.
  std::vector<korvel_test::ShownDialog> ImportInto(const std::string& p_sRoutine, const std::string& p_sText) {
    m_sPath = Write("values.csv", p_sText);
    korvel_test::TakeShownDialogs();
    korvel_test::PushMultiChoiceAnswer({p_sRoutine});
    korvel_test::PushFileAnswer(m_sPath);
    EXPECT_TRUE(ChooseImport());
    std::vector<korvel_test::ShownDialog> l_vMessages;
    // The import command's own report of a failed read is counted apart.
    m_vFailures.clear();
    for (const auto& l_rShown : korvel_test::TakeShownDialogs())
      if (l_rShown.title == "Error while importing")
        m_vFailures.push_back(l_rShown);
      else if (!l_rShown.message.empty())
        l_vMessages.push_back(l_rShown);
    return l_vMessages;
  }
  std::vector<korvel_test::ShownDialog> m_vFailures;
  KR_DS_Metadata* Constant(KR_DS_Graph* p_pcGraph, const std::string& p_sName) {
    for (KR_DS_Metadata* l_pcConstant : *p_pcGraph->GetMetadataclass(wxT("Constant Class"))->GetElements())
      if (Text(l_pcConstant, "Name") == p_sName) return l_pcConstant;
    return nullptr;
  }
  // The values the stochastic imports may change, one line each.
  std::string SpnValues(KR_DS_Graph* p_pcGraph) {
    std::string l_s = "susceptible " + Text(NodeOf(p_pcGraph, "Place", "susceptible"), "Marking") + "\n";
    l_s += "infect " + Rows(NodeOf(p_pcGraph, "Transition", "infect"), "FunctionList") + "\n";
    l_s += "vaccinate " + Rows(NodeOf(p_pcGraph, "Immediate Transition", "vaccinate"), "FunctionList") + "\n";
    l_s += "wane " + Rows(NodeOf(p_pcGraph, "Deterministic Transition", "wane"), "DelayList") + "\n";
    l_s += "deliver " + Rows(NodeOf(p_pcGraph, "Scheduled Transition", "deliver"), "PeriodicList") + "\n";
    for (KR_DS_Metadata* l_pcConstant : *p_pcGraph->GetMetadataclass(wxT("Constant Class"))->GetElements())
      l_s += "constant " + Text(l_pcConstant, "Name") + " " + Rows(l_pcConstant, "ValueList") + "\n";
    return l_s;
  }

  KR_MDI_Doc* m_pcDoc = nullptr;
  std::string m_sPath;
};

}  // namespace

TEST_F(ImportValues, AStochasticNetTakesMarkingsFiringTextsAndConstants) {
  KR_DS_Graph* l_pcGraph = OpenExample("epidemic_vaccination.spn");
  ASSERT_NE(nullptr, l_pcGraph);
  const auto l_vMessages = ImportInto("Import CSV to stochastic Petri Net",
                                      "a line before any section;1\n"
                                      "Place;Marking;Extra\n"
                                      "susceptible;50;7\n"
                                      "Transition;Main\n"
                                      "infect;MassAction(0.5)\n"
                                      "vaccinate;ImmediateFiring(2)\n"
                                      "wane;TimedFiring(5)\n"
                                      "deliver;FixedTimedFiring_Periodic(0,10,100)\n"
                                      "Constant Class;Main;Second\n"
                                      "beta;1;2\n"
                                      "gamma;3;\n");
  EXPECT_TRUE(l_vMessages.empty());
  EXPECT_EQ(
      "susceptible 50\n"
      "infect Main|MassAction(0.5)\n"
      "vaccinate Main|2\n"
      "wane Main|5\n"
      "deliver Main|0|10|100\n"
      "constant beta Main|1;Second|2\n"
      "constant gamma Main|3;Second|\n",
      SpnValues(l_pcGraph));
  EXPECT_EQ(m_sPath + ".spn", m_pcDoc->GetFilename().utf8_string());
  EXPECT_TRUE(m_pcDoc->IsModified());
}

TEST_F(ImportValues, AStochasticFileThatFailsItsCheckChangesNothing) {
  KR_DS_Graph* l_pcGraph = OpenExample("epidemic_vaccination.spn");
  ASSERT_NE(nullptr, l_pcGraph);
  const std::string l_sBefore = SpnValues(l_pcGraph);
  const std::pair<const char*, const char*> l_aCases[] = {
      {"Constant Class;Main\ngamma;3\nbeta;9\nPlace;Marking\nsusceptible;1\nnobody;2\n",
       "Error: Place \"nobody\" not found!"},
      {"Transition;Main\nnobody;1\n", "Error: Transition \"nobody\" not found!"},
      {"Place;Marking\nsusceptible;1;2\n",
       "Error: In nodeclass \"Place\" line 1, number of cols differs from 2 to 3"},
      {"Place;Marking\nsusceptible;1\nPlace;Marking\n", "Error: Place \"Place\" not found!"},
      {"no section here\n", "Error: No values to import!"},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.first);
    const auto l_vMessages = ImportInto("Import CSV to stochastic Petri Net", l_rCase.first);
    EXPECT_TRUE(l_vMessages.empty()) << l_vMessages.front().message;
    // The import command's one box names the file and the reason.
    ASSERT_EQ(1u, m_vFailures.size());
    EXPECT_NE(std::string::npos, m_vFailures[0].message.find(m_sPath)) << m_vFailures[0].message;
    EXPECT_NE(std::string::npos, m_vFailures[0].message.find(l_rCase.second)) << m_vFailures[0].message;
    EXPECT_EQ(l_sBefore, SpnValues(l_pcGraph));
    EXPECT_EQ(nullptr, Constant(l_pcGraph, "gamma"));
    EXPECT_FALSE(m_pcDoc->IsModified());
  }
}

TEST_F(ImportValues, AColouredNetTakesDeclarationsByNameAndTheNamedNodesRows) {
  KR_DS_Graph* l_pcGraph = OpenExample("species_decay.colcpn");
  ASSERT_NE(nullptr, l_pcGraph);
  korvel_test::LogCapture l_cLog;
  const auto l_vMessages = ImportInto("Import Color Petri Net Declarations from CSV",
                                      "Declarations:\n"
                                      "Colorset Dot = dot;\n"
                                      "Colorset Species = int with 1 - 5;\n"
                                      "Colorset Pair = product with Species, Species;\n"
                                      "Colorset Odd = unknown with x;\n"
                                      "Constant heavy : int = 4;\n"
                                      "Constant light : int = 1 + 1;\n"
                                      "Variable s : Species;\n"
                                      "Variable t : Pair;\n"
                                      "Function int twice( int a ) { a * 2; }\n"
                                      "\n"
                                      "Place:\n"
                                      "Place, Continuous;Main: Color(s);Main: Marking\n"
                                      "substance;all();2.5\n"
                                      ";all();4\n"
                                      "Transition:\n"
                                      "Transition, Continuous;Predicate;Main: Function\n"
                                      "nobody;true;x\n"
                                      ";false;y\n"
                                      "decay;true;MassAction(k)\n"
                                      "Parameter:\n"
                                      "Parameter;Spare;Main\n"
                                      "k;0.2;0.1\n");
  EXPECT_TRUE(l_vMessages.empty());
  EXPECT_EQ(m_sPath + ".colcpn", m_pcDoc->GetFilename().utf8_string());
  EXPECT_EQ("Dot|dot|dot||;Species|int|1 - 5||", DeclarationRows(l_pcGraph, "Basic Colorset Class", "ColorsetList"));
  EXPECT_EQ("Pair|product|Species, Species|||", DeclarationRows(l_pcGraph, "Structured Colorset Class", "StructuredColorsetList"));
  EXPECT_EQ("heavy|int|4|;light|int|1 + 1|", DeclarationRows(l_pcGraph, "Constant Class", "ConstantList"));
  EXPECT_EQ("s|Species|;t|Pair|", DeclarationRows(l_pcGraph, "Variable Class", "VariableList"));
  EXPECT_EQ("int|twice|int a|a * 2||", DeclarationRows(l_pcGraph, "Function Class", "FunctionList"));
  // The set the file does not give keeps its values; the node it does not name keeps its rows.
  EXPECT_EQ("all()|2.5|all()|4;all()|4||", Rows(NodeOf(l_pcGraph, "Place, Continuous", "substance"), "MarkingList"));
  EXPECT_EQ("dot|0|dot|0", Rows(NodeOf(l_pcGraph, "Place, Continuous", "product"), "MarkingList"));
  // The rows of a node the net lacks go nowhere, not to the node named before.
  EXPECT_EQ("true|MassAction(k)", Rows(NodeOf(l_pcGraph, "Transition, Continuous", "decay"), "FunctionList"));
  EXPECT_TRUE(l_cLog.Contains("nobody"));
  // Values go to their sets by name.
  EXPECT_EQ("Main|0.1;Spare|0.2", Rows(NodeOf(l_pcGraph, "Parameter", "k"), "ParameterList"));

}

// A file that fails after sections that would change the net leaves the net as it was: its
// declarations, the nodes' tables, the file name and the modified flag; the import command
// shows one box naming the file and the line at fault.
TEST_F(ImportValues, AColouredFileThatFailsChangesNothing) {
  KR_DS_Graph* l_pcGraph = OpenExample("species_decay.colcpn");
  ASSERT_NE(nullptr, l_pcGraph);
  const std::string l_sFilename = m_pcDoc->GetFilename().utf8_string();
  auto l_fState = [&] {
    std::string l_s;
    for (const auto& l_rTable : {std::pair<const char*, const char*>{"Basic Colorset Class", "ColorsetList"},
                                 {"Constant Class", "ConstantList"},
                                 {"Variable Class", "VariableList"},
                                 {"Function Class", "FunctionList"}})
      l_s += DeclarationRows(l_pcGraph, l_rTable.first, l_rTable.second) + "\n";
    l_s += "\n" + Rows(NodeOf(l_pcGraph, "Place, Continuous", "substance"), "MarkingList");
    l_s += "\n" + Rows(NodeOf(l_pcGraph, "Transition, Continuous", "decay"), "FunctionList");
    l_s += "\n" + Rows(NodeOf(l_pcGraph, "Parameter", "k"), "ParameterList");
    return l_s;
  };
  const std::string l_sBefore = l_fState();
  const std::pair<const char*, const char*> l_aCases[] = {
      {"Declarations:\nConstant heavy : int = 4;\nVariable s : Species;\nPlace:\n"
       "Place, Continuous;Main: Marking\nsubstance;9\nTransition:\ndecay;Main;x\n",
       "Line 8: a line of values comes before the line naming its node class"},
      {"Place:\nPlace, Continuous;Main: Marking\nsubstance;9\nParameter:\nk;7\n",
       "Line 5: a line of values comes before the line naming its node class"},
      // Nothing to import: an empty file, one cut off before its first section, and junk.
      {"", "The file is empty: it holds no section to import."},
      {"Declara", "The file holds no section to import: no line starts with \"Declarations:\""},
      {"\x01\x7f\xff#~ 9;;\n\xfe\xfd junk;junk\nColorset C : enum with a;\n",
       "The file holds no section to import"},
      // A file cut inside its last line, and lines of no declaration's form: each refused by its
      // number and the form expected, before any line changes the net.
      {"Declarations:\nConstant c1 : int = 1;\nConstant c2 : in",
       "Line 3: expected a constant as \"Constant <name> = <type> with <value>;\""},
      {"Declarations:\nConstant c1 : int = 1;\nConstant c2 : int =",
       "Line 3: expected a constant as \"Constant <name> = <type> with <value>;\""},
      {"Declarations:\nConstant c1 : int = 1;\nConstant c2 : int = 2",
       "Line 3: expected a constant as \"Constant <name> = <type> with <value>;\""},
      {"Declarations:\njunk one\njunk two\n",
       "Line 2: expected a declaration (a line beginning with \"Colorset\", \"Constant\", \"Variable\" or \"Function\")"},
      {"Declarations:\nVariable s : Species;\nVariable t : Speci",
       "Line 3: expected a variable as \"Variable <name> : <type>;\""},
      {"Declarations:\nColorset Small = int with 1-",
       "Line 2: expected a colour set as \"Colorset <name> = <type> with <definition>;\""},
      {"Declarations:\nColorset Small = int 1-5;\n",
       "Line 2: expected a colour set as \"Colorset <name> = <type> with <definition>;\""},
      {"Declarations:\nFunction int twice( int a ) { a * 2;",
       "Line 2: expected a function as \"Function <type> <name>( <parameters>) { <body>; }\""},
      {"Declarations:\nFunction int twice int a ) { a * 2; }\n",
       "Line 2: expected a function as \"Function <type> <name>( <parameters>) { <body>; }\""},
      {"Place:\nsubstance\nPlace, Continuous;Main: Marking\nsubstance;9\n",
       "Line 2: a line of values comes before the line naming its node class"},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.first);
    EXPECT_TRUE(ImportInto("Import Color Petri Net Declarations from CSV", l_rCase.first).empty());
    ASSERT_EQ(1u, m_vFailures.size());
    EXPECT_NE(std::string::npos, m_vFailures[0].message.find(m_sPath)) << m_vFailures[0].message;
    EXPECT_NE(std::string::npos, m_vFailures[0].message.find(l_rCase.second)) << m_vFailures[0].message;
    EXPECT_EQ(l_sBefore, l_fState());
    EXPECT_EQ(l_sFilename, m_pcDoc->GetFilename().utf8_string());
    EXPECT_FALSE(m_pcDoc->IsModified());
  }
}

// Into the coloured stochastic class, whose places keep a second marking set: with the net's own
// column labels the named nodes' tables are replaced by the file's rows and the nodes the file
// does not name keep theirs.
TEST_F(ImportValues, AColouredStochasticNetTakesTheNamedNodesRows) {
  KR_DS_Graph* l_pcGraph = OpenExample("print_shop.colspn");
  ASSERT_NE(nullptr, l_pcGraph);
  const std::string l_sFree = Rows(NodeOf(l_pcGraph, "Place", "free"), "MarkingList");
  const auto l_vMessages = ImportInto("Import Color Petri Net Declarations from CSV",
                                      "Declarations:\n"
                                      "Constant jobs : int = 3;\n"
                                      "Place:\n"
                                      "Place;Main: Color(s);Main: Marking;Spare: Color(s);Spare: Marking\n"
                                      "queue;small;4;all();1\n"
                                      ";large;2\n"
                                      "Transition:\n"
                                      "Transition;Predicate;Main: Function\n"
                                      "arrive;true;MassAction(lambda*2)\n"
                                      "Parameter:\n"
                                      "Parameter;Main\n"
                                      "mu;0.5\n");
  EXPECT_TRUE(l_vMessages.empty());
  EXPECT_EQ(m_sPath + ".colspn", m_pcDoc->GetFilename().utf8_string());
  EXPECT_EQ("small|4|all()|1;large|2||", Rows(NodeOf(l_pcGraph, "Place", "queue"), "MarkingList"));
  EXPECT_EQ(l_sFree, Rows(NodeOf(l_pcGraph, "Place", "free"), "MarkingList"));
  EXPECT_EQ("true|MassAction(lambda*2)", Rows(NodeOf(l_pcGraph, "Transition", "arrive"), "FunctionList"));
  EXPECT_EQ("Main|0.5;Spare|0.2", Rows(NodeOf(l_pcGraph, "Parameter", "mu"), "ParameterList"));
  EXPECT_NE(std::string::npos, DeclarationRows(l_pcGraph, "Constant Class", "ConstantList").find("jobs|int|3|"));
}

TEST(ImportRoutines, TheDrawingAndValueImportsTakeTheirPlaces) {
  std::vector<std::string> l_vNames;
  for (const KR_ImportRoutineMaker& l_fMake : KR_ImportRoutines()) {
    std::unique_ptr<KR_ImportRoutine> l_pcRoutine(l_fMake());
    l_vNames.push_back(l_pcRoutine->GetName().utf8_string() + " | " + l_pcRoutine->GetDescr().utf8_string() + " | " +
                       l_pcRoutine->GetExtension().utf8_string());
  }
  // The SBML routines stand between TINA and the stochastic CSV import; the result table
  // reader of the simulation dialogs is not offered.
  const std::vector<std::string> l_vOurs = {
      "Import APNN | Import a apnn. | APNN files (*.apnn)|*.apnn",
      "Import Color Petri Net Declarations from CSV | Import a csv. | CSV files (*.csv)|*.csv",
      "Import PED | Import a ped. | PED files (*.ped)|*.ped",
      "Import TINA | Import a ndr. | TINA files (*.ndr)|*.ndr",
  };
  auto l_it = std::find(l_vNames.begin(), l_vNames.end(), l_vOurs.front());
  ASSERT_NE(l_it, l_vNames.end());
  EXPECT_EQ(l_vOurs, std::vector<std::string>(l_it, l_it + std::min<ptrdiff_t>(4, l_vNames.end() - l_it)));
  EXPECT_EQ("Import CSV to stochastic Petri Net | Import a CSV to stochastic Petri Net. | CSV files (*.csv)|*.csv",
            l_vNames.back());
  for (const std::string& l_sName : l_vNames) EXPECT_EQ(std::string::npos, l_sName.find("Simulation Results"));
}
