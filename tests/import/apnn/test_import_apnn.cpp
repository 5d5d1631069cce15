// "Import APNN": the parse of the notation with its exact failure texts, the choice of the net
// class, and the document built from a file through File/Import.
#include <cstdio>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "../ImportFixture.h"
#include "LogCapture.h"
#include "TestPaths.h"
#include "import/apnn/KR_ImportAPNN.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/formats/KR_ImportManager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {

const char kExample[] =
    "\\beginnet{example}\n"
    "\\place{P_1}{\\name{p}\\init{2}}\n"
    "\\transition{T_1}{\\name{t}}\n"
    "\\arc{A_1}{\\from{P_1}\\to{T_1}\\weight{3}}\n"
    "\\endnet\n";

class ImportApnn : public ImportTest {
 protected:
  // Imports the file through the menu and expects it refused: no document, and the message in
  // the routine's box.
  void ExpectRefused(const std::string& p_sPath, const std::string& p_sReason) {
    korvel_test::PushMultiChoiceAnswer({"Import APNN"});
    korvel_test::PushFileAnswer(p_sPath);
    EXPECT_FALSE(m_pcApp->GetImportManager()->DoImport());
    EXPECT_TRUE(Docs().empty());
    // One box, the import's, with the routine's reason.
    std::vector<korvel_test::ShownDialog> l_vErrors;
    for (const auto& l_rShown : korvel_test::TakeShownDialogs()) {
      EXPECT_NE("Default caption", l_rShown.title) << l_rShown.message;
      if (l_rShown.title == "Error while importing") l_vErrors.push_back(l_rShown);
    }
    ASSERT_EQ(1u, l_vErrors.size());
    EXPECT_EQ("Import APNN could not import the file " + p_sPath + ":\n" + p_sReason, l_vErrors[0].message);
  }
};

}  // namespace

TEST(ApnnParse, MalformedFilesFailWithTheirTexts) {
  struct Case {
    const char* m_pchName;
    const char* m_pchText;
    bool m_bParses;
    const char* m_pchError;
  };
  const Case l_aCases[] = {
      {"empty file", "", false, "it does not begin with \\beginnet, so it holds no APNN net"},
      {"cut off after the header", "\\beginnet", false, "the file ends after \\beginnet, where the name of the net was expected"},
      {"only the net", "\\beginnet{n}", true, ""},
      {"net-level name", "\\beginnet{n}\\name{x}\\endnet", false,
       "\\name stands where \\place, \\const, \\transition, \\arc or \\endnet was expected"},
      {"name followed by a keyword", "\\beginnet{n}\\place{P_1}{\\name \\init{2}}\\endnet", false,
       "missing value for name in place P_1"},
      {"name \\coords is a value", "\\beginnet{n}\\place{P_1}{\\name{\\coords}}\\endnet", true, ""},
      {"init missing at the end", "\\beginnet{n}\\place{P_1}{\\init", false, "missing value for init in place P_1"},
      {"capacity missing", "\\beginnet{n}\\place{P_1}{\\capacity{\\endnet}}", false,
       "missing value for capacity in place P_1"},
      {"coord y missing", "\\beginnet{n}\\place{P_1}{\\coords{1}{\\name}}", false, "missing value for coord y in place P_1"},
      {"const type missing", "\\beginnet{n}\\const{\\type{\\value}}\\endnet", false, "missing value for type in const C_0"},
      {"transition name missing", "\\beginnet{n}\\transition{T_3}{\\name}\\endnet", false,
       "missing value for name in transition T_3"},
      {"function missing", "\\beginnet{n}\\transition{T_3}{\\function{\\to}}\\endnet", false,
       "missing value for function in transition T_3"},
      {"arc without identifier", "\\beginnet{n}\\arc", false, "missing identifier for arc"},
      {"arc weight missing", "\\beginnet{n}\\arc{A_1}{\\weight}", false, "missing value for multiplicity in arc A_1"},
      {"arc type missing", "\\beginnet{n}\\arc{A_1}{\\type{\\endnet}}", false, "wrong or missing type of arc A_1"},
      {"transition to transition",
       "\\beginnet{n}\\transition{T_1}{}\\transition{T_2}{}\\arc{A_1}{\\from{T_1}\\to{T_2}}\\endnet", false,
       "unknown target T_2 in arc A_1"},
      {"place to an unknown target", "\\beginnet{n}\\place{P_1}{}\\arc{A_1}{\\from{P_1}\\to{X}}\\endnet", false,
       "unknown target Xin arc A_1"},
      {"arc before its nodes", "\\beginnet{n}\\arc{A_1}{\\from{P_1}\\to{T_1}}\\place{P_1}{}\\transition{T_1}{}\\endnet",
       true, ""},
      // Cut off files say where they end.
      {"file ending after a place", "\\beginnet{n}\\place{P_1}{\\name{p}}", false,
       "the file ends in place P_1, before \\endnet"},
      {"place without name, tokens run out", "\\beginnet{n}\\place{P_1}", false,
       "the file ends in place P_1, before \\endnet"},
      {"place without identifier", "\\beginnet{n}\\place", false, "missing identifier for place"},
      {"file ending in a transition", "\\beginnet{n}\\transition{T_1}{\\name{t}", false,
       "the file ends in transition T_1, before \\endnet"},
      {"file ending in an arc", "\\beginnet{n}\\place{P_1}{}\\arc{A_1}{\\from{P_1}\\to", false,
       "missing value for to in arc A_1"},
      {"file ending after an arc", "\\beginnet{n}\\place{P_1}{}\\transition{T_1}{}\\arc{A_1}{\\from{P_1}\\to{T_1}}",
       false, "the file ends in arc A_1, before \\endnet"},
      {"arc without an end", "\\beginnet{n}\\place{P_1}{}\\arc{A_1}{\\from{P_1}}\\endnet", false,
       "missing \\to in arc A_1"},
      // Texts that are no net of the notation are refused, not read as an empty net.
      {"one word", "hello", false, "it does not begin with \\beginnet, so it holds no APNN net"},
      {"records without the header", "\\place{P_1}{}\\endnet", false,
       "it does not begin with \\beginnet, so it holds no APNN net"},
  };
  KR_ImportAPNN l_cRoutine(KR_ImportManager::Context());
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    // A failure without a text of its own shows no text of an earlier one.
    ASSERT_FALSE(l_cRoutine.ParseText(wxT("\\beginnet{n}\\arc")));
    EXPECT_EQ(l_rCase.m_bParses, l_cRoutine.ParseText(wxString::FromUTF8(l_rCase.m_pchText)));
    EXPECT_EQ(l_rCase.m_pchError, l_cRoutine.GetParseError().utf8_string());
  }
}

TEST(ApnnParse, TheClassFollowsFunctionsAndSpecialArcs) {
  const std::pair<const char*, const char*> l_aCases[] = {
      {"\\arc{A_1}{\\from{P_1}\\to{T_1}}", "Petri Net"},
      {"\\arc{A_1}{\\from{P_1}\\to{T_1}\\type{ordinary}}", "Petri Net"},
      {"\\arc{A_1}{\\from{P_1}\\to{T_1}\\type{modifierarc}}", "Stochastic Petri Net"},
      {"\\arc{A_1}{\\from{P_1}\\to{T_1}\\type{readarc}}\\arc{A_2}{\\from{P_1}\\to{T_1}\\type{modifierarc}}",
       "Stochastic Petri Net"},
      {"\\arc{A_1}{\\from{P_1}\\to{T_1}\\type{readarc}}", "Extended Petri Net"},
      {"\\arc{A_1}{\\from{P_1}\\to{T_1}\\type{inhibitor}}", "Extended Petri Net"},
      {"\\arc{A_1}{\\from{P_1}\\to{T_1}\\type{resetarc}}", "Extended Petri Net"},
      {"\\arc{A_1}{\\from{P_1}\\to{T_1}\\type{equalarc}}", "Extended Petri Net"},
      {"\\transition{T_2}{\\function{MassAction(1)}}\\arc{A_1}{\\from{P_1}\\to{T_1}\\type{readarc}}",
       "Stochastic Petri Net"},
      // Functions that are each an interval "earliest,latest", as a time net is written, with
      // standard arcs only; a transition without a function beside them keeps its interval.
      {"\\transition{T_2}{\\function{30,40}}\\arc{A_1}{\\from{P_1}\\to{T_1}}", "Time Petri Net"},
      {"\\transition{T_2}{\\function{?,?}}\\transition{T_3}{\\function{0,oo}}", "Time Petri Net"},
      {"\\transition{T_2}{\\function{30,40}}\\transition{T_3}{\\function{MassAction(1)}}", "Stochastic Petri Net"},
      {"\\transition{T_2}{\\function{pow(2,3)}}", "Stochastic Petri Net"},
      {"\\transition{T_2}{\\function{[1],2}}", "Stochastic Petri Net"},
      {"\\transition{T_2}{\\function{1,2,3}}", "Stochastic Petri Net"},
      {"\\transition{T_2}{\\function{3,5}}\\arc{A_1}{\\from{P_1}\\to{T_1}\\type{readarc}}", "Stochastic Petri Net"},
      {"\\transition{T_2}{\\function{3,5}}\\arc{A_1}{\\from{P_1}\\to{T_1}\\type{modifierarc}}",
       "Stochastic Petri Net"},
  };
  KR_ImportAPNN l_cRoutine(KR_ImportManager::Context());
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.first);
    ASSERT_TRUE(l_cRoutine.ParseText(wxString(wxT("\\beginnet{n}\\place{P_1}{}\\transition{T_1}{}")) +
                                     wxString::FromUTF8(l_rCase.first) + wxT("\\endnet")));
    EXPECT_EQ(l_rCase.second, l_cRoutine.GetNetclassName().utf8_string());
  }
}

TEST_F(ImportApnn, TheExampleFileGivesItsNetThroughTheMenu) {
  const std::string l_sPath = Write("example.apnn", kExample);
  KR_MDI_Doc* l_pcDoc = Import("Import APNN", l_sPath);
  ASSERT_NE(nullptr, l_pcDoc);
  KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
  EXPECT_EQ("Petri Net", l_pcGraph->GetNetclass()->GetName().utf8_string());
  EXPECT_EQ(l_sPath + ".pn", l_pcDoc->GetFilename().utf8_string());
  EXPECT_EQ("2", Text(NodeOf(l_pcGraph, "Place", "p"), "Marking"));
  ASSERT_NE(nullptr, NodeOf(l_pcGraph, "Transition", "t"));
  EXPECT_EQ("Edge p->t 3\n", EdgesOf(l_pcGraph));
}

// A marking or weight that the net does not allow (not whole in a discrete place or on an arc,
// in a plain and a stochastic net) is replaced through File/Import as File/Open replaces it in
// a stored net: one box "Values not allowed" names the element, the text and the value used,
// which the net then holds; a net of whole values comes without a box.
TEST_F(ImportApnn, AValueTheNetDoesNotAllowIsReplacedAndNamedInItsBox) {
  struct Case {
    const char* m_pchMarking;
    const char* m_pchWeight;
    const char* m_pchFunction;
    std::vector<std::string> m_vLines;
  };
  const Case l_aCases[] = {
      {"10.5", "1", "", {"Place p, Marking \"10.5\": a whole number is needed here; 0 is used"}},
      {"1.5", "1", "\\function{2}", {"Place p, Marking \"1.5\": a whole number is needed here; 0 is used"}},
      {"2", "2.5", "\\function{2}",
       {"Edge from Place p to Transition t, Multiplicity \"2.5\": a whole number is needed here; 1 is used"}},
      {"3", "2", "", {}},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(std::string(l_rCase.m_pchMarking) + " " + l_rCase.m_pchWeight + " " + l_rCase.m_pchFunction);
    korvel_test::TakeShownDialogs();
    KR_MDI_Doc* l_pcDoc = Import(
        "Import APNN", Write("marking.apnn", std::string("\\beginnet{n}\\place{P_0}{\\name{p}\\init{") +
                                                 l_rCase.m_pchMarking + "}}\\transition{T_0}{\\name{t}" +
                                                 l_rCase.m_pchFunction + "}\\arc{A_0}{\\from{P_0}\\to{T_0}\\weight{" +
                                                 l_rCase.m_pchWeight + "}}\\endnet"));
    ASSERT_NE(nullptr, l_pcDoc);
    std::vector<std::string> l_vBoxes;
    for (const auto& l_rShown : korvel_test::TakeShownDialogs())
      if (l_rShown.title == "Values not allowed" || l_rShown.title == "Error while importing")
        l_vBoxes.push_back(l_rShown.title + ": " + l_rShown.message);
    KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
    if (l_rCase.m_vLines.empty()) {
      EXPECT_TRUE(l_vBoxes.empty()) << l_vBoxes.front();
      EXPECT_EQ(l_rCase.m_pchMarking, Text(NodeOf(l_pcGraph, "Place", "p"), "Marking"));
      continue;
    }
    ASSERT_EQ(1u, l_vBoxes.size());
    EXPECT_EQ(0u, l_vBoxes[0].find("Values not allowed: ")) << l_vBoxes[0];
    for (const std::string& l_sLine : l_rCase.m_vLines)
      EXPECT_NE(std::string::npos, l_vBoxes[0].find(l_sLine)) << l_vBoxes[0];
    const bool l_bMarking = std::string(l_rCase.m_pchWeight).find('.') == std::string::npos;
    EXPECT_EQ(l_bMarking ? "0" : l_rCase.m_pchMarking, Text(NodeOf(l_pcGraph, "Place", "p"), "Marking"));
    EXPECT_EQ(std::string("Edge p->t ") + (l_bMarking ? l_rCase.m_pchWeight : "1") + "\n", EdgesOf(l_pcGraph));
    EXPECT_TRUE(l_pcDoc->IsModified());
  }
}

// Intervals as functions give a time net: each transition's interval table holds the bounds in
// its first row, a transition without a function keeps a new transition's interval, and the
// rate table of the stochastic net is not looked for.
TEST_F(ImportApnn, IntervalsGiveATimeNetWithTheirBounds) {
  const std::string l_sPath = Write(
      "timed.apnn",
      "\\beginnet{light}\\place{P_0}{\\name{red}\\init{1}}"
      "\\transition{T_0}{\\name{go} \\function{30,40}}\\transition{T_1}{\\name{wait}\\function{?,7}}"
      "\\transition{T_2}{\\name{free}}"
      "\\arc{A_0}{\\from{P_0} \\to{T_0} \\weight{1} \\type{ordinary}}\\endnet");
  KR_MDI_Doc* l_pcDoc = Import("Import APNN", l_sPath);
  ASSERT_NE(nullptr, l_pcDoc);
  KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
  EXPECT_EQ("Time Petri Net", l_pcGraph->GetNetclass()->GetName().utf8_string());
  EXPECT_EQ(l_sPath + ".tpn", l_pcDoc->GetFilename().utf8_string());
  EXPECT_EQ("Main|30|40", Rows(NodeOf(l_pcGraph, "Transition", "go"), "Interval"));
  EXPECT_EQ("Main|?|7", Rows(NodeOf(l_pcGraph, "Transition", "wait"), "Interval"));
  EXPECT_EQ("Main|?|?", Rows(NodeOf(l_pcGraph, "Transition", "free"), "Interval"));
  EXPECT_EQ("Main|0", Rows(NodeOf(l_pcGraph, "Transition", "go"), "Duration"));
  EXPECT_EQ("Edge red->go 1\n", EdgesOf(l_pcGraph));
}

// An interval is two firing times, each a number of at least 0 or "?" where none is set (the
// latest also "oo"), the earliest not after the latest: any other is refused through File/Import
// with the box naming the transition, and no net is made.
TEST_F(ImportApnn, AnIntervalThatIsNoTwoFiringTimesInOrderIsRefusedNamingItsTransition) {
  const std::pair<const char*, const char*> l_aCases[] = {
      {"40,30", "the transition late has the interval [40,30]: its earliest firing time 40 is later than its latest 30"},
      {"-5,abc", "the transition late has the interval [-5,abc]: its earliest firing time -5 is below 0"},
      {"5,abc", "the transition late has the interval [5,abc]: \"abc\" is no firing time (a number of at least 0, "
                "or ? where none is set)"},
      {",7", "the transition late has the interval [,7]: \"\" is no firing time"},
      {"1,-2", "the transition late has the interval [1,-2]: its latest firing time -2 is below 0"},
      {"inf,oo", "the transition late has the interval [inf,oo]: \"inf\" is no firing time"},
      {"oo,5", "the transition late has the interval [oo,5]: \"oo\" is no firing time"},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.first);
    const std::string l_sPath =
        Write("interval.apnn", std::string("\\beginnet{n}\\place{P_0}{\\name{p}}"
                                           "\\transition{T_0}{\\name{early}\\function{0,5}}"
                                           "\\transition{T_1}{\\name{late}\\function{") +
                                   l_rCase.first + "}}\\arc{A_0}{\\from{P_0}\\to{T_0}}\\endnet");
    korvel_test::TakeShownDialogs();
    korvel_test::PushMultiChoiceAnswer({"Import APNN"});
    korvel_test::PushFileAnswer(l_sPath);
    ASSERT_TRUE(ChooseImport());
    EXPECT_TRUE(Docs().empty());
    std::vector<std::string> l_vErrors;
    for (const auto& l_rShown : korvel_test::TakeShownDialogs())
      if (l_rShown.title == "Error while importing") l_vErrors.push_back(l_rShown.message);
    ASSERT_EQ(1u, l_vErrors.size());
    EXPECT_NE(std::string::npos, l_vErrors[0].find("Error while parsing  " + l_sPath + ": " + l_rCase.second))
        << l_vErrors[0];
  }
  // Bounds in order, unset ones and an unbounded latest one make the time net.
  KR_MDI_Doc* l_pcDoc = Import("Import APNN", Write("good.apnn", "\\beginnet{n}\\transition{T_0}{\\name{a}\\function{2.5,2.5}}"
                                                               "\\transition{T_1}{\\name{b}\\function{0,oo}}"
                                                               "\\transition{T_2}{\\name{c}\\function{?,?}}\\endnet"));
  ASSERT_NE(nullptr, l_pcDoc);
  EXPECT_EQ("Main|2.5|2.5", Rows(NodeOf(l_pcDoc->GetGraph(), "Transition", "a"), "Interval"));
  EXPECT_EQ("Main|0|oo", Rows(NodeOf(l_pcDoc->GetGraph(), "Transition", "b"), "Interval"));
  EXPECT_EQ("Main|?|?", Rows(NodeOf(l_pcDoc->GetGraph(), "Transition", "c"), "Interval"));
}

TEST_F(ImportApnn, FunctionsConstantsCoordinatesAndOrderOfTheBuiltNet) {
  korvel_test::LogCapture l_cLog;
  KR_MDI_Doc* l_pcDoc = Import(
      "Import APNN",
      Write("net.apnn",
            "\\beginnet{n}\\const{\\name{k}\\type{int}\\value{4}}\\const{\\value{1}}"
            "\\place{P_10}{\\name{ten}\\coords{10}{20}}\\place{P_2}{\\coords{abc}{5}}\\place{P_1}{\\name{one}}"
            "\\transition{T_1}{\\name{t}\\function{MassAction(2)}}"
            "\\arc{A_1}{\\from{T_1}\\to{P_2}\\weight{k}\\type{readarc}}\\arc{A_2}{\\from{Q}\\to{T_1}}\\endnet"));
  ASSERT_NE(nullptr, l_pcDoc);
  KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
  EXPECT_EQ("Stochastic Petri Net", l_pcGraph->GetNetclass()->GetName().utf8_string());
  // Places in identifier order: P_1, P_10, P_2 (the second one read is P_1 of the default names).
  std::vector<std::string> l_vNames;
  for (KR_DS_Node* l_pcNode : *l_pcGraph->GetNodeclass(wxT("Place"))->GetElements()) l_vNames.push_back(Text(l_pcNode, "Name"));
  EXPECT_EQ((std::vector<std::string>{"one", "ten", "P_1"}), l_vNames);
  EXPECT_TRUE(l_cLog.Contains("Coordinates taken as 0, as they are no numbers: 1 (line 1 (\"abc\"))."));
  EXPECT_EQ("Main|MassAction(2)", Rows(NodeOf(l_pcGraph, "Transition", "t"), "FunctionList"));
  KR_DS_Metadataclass* l_pcConstants = l_pcGraph->GetMetadataclass(wxT("Constant Class"));
  ASSERT_NE(nullptr, l_pcConstants);
  ASSERT_EQ(2u, l_pcConstants->GetElements()->size());
  EXPECT_EQ("k all double", Text(l_pcConstants->GetElements()->front(), "Name") + " " +
                                Text(l_pcConstants->GetElements()->front(), "Group") + " " +
                                Text(l_pcConstants->GetElements()->front(), "Type"));
  // The read arc from a transition is drawn as the file says; the arc from nowhere is dropped.
  EXPECT_EQ("Read Edge t->P_1 k\n", EdgesOf(l_pcGraph));
}

// A modifier arc is read as one: the stochastic net is the class of the three that has them,
// and the arc beside it keeps its own kind and weight.
TEST_F(ImportApnn, AModifierArcBecomesAModifierEdge) {
  KR_MDI_Doc* l_pcDoc = Import(
      "Import APNN",
      Write("modifier.apnn",
            "\\beginnet{n}\\place{P_1}{\\name{enzyme}\\init{1}}\\place{P_2}{\\name{substrate}\\init{5}}"
            "\\transition{T_1}{\\name{convert}}"
            "\\arc{A_1}{\\from{P_1}\\to{T_1}\\type{modifierarc}}\\arc{A_2}{\\from{P_2}\\to{T_1}\\weight{2}}\\endnet"));
  ASSERT_NE(nullptr, l_pcDoc);
  KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
  EXPECT_EQ("Stochastic Petri Net", l_pcGraph->GetNetclass()->GetName().utf8_string());
  EXPECT_EQ(1u, EdgeCount(l_pcGraph, "Modifier Edge"));
  EXPECT_EQ(1u, EdgeCount(l_pcGraph, "Edge"));
  EXPECT_NE(std::string::npos, EdgesOf(l_pcGraph).find("Modifier Edge enzyme->convert")) << EdgesOf(l_pcGraph);
  EXPECT_NE(std::string::npos, EdgesOf(l_pcGraph).find("Edge substrate->convert 2\n")) << EdgesOf(l_pcGraph);
}

TEST_F(ImportApnn, AFileThatIsNoNetIsRefusedFromItsFirstPart) {
  // Junk of every size is refused with a box and no document; a large file is refused from its
  // first part, so it is never read whole.
  struct Case {
    const char* m_pchName;
    std::string m_sText;
  };
  const Case l_aCases[] = {
      {"one word", "hello"},
      {"4 KiB of NUL", std::string(4096, '\0')},
      {"64 MiB of NUL", std::string(size_t(64) << 20, '\0')},
      {"a net text after 5000 blanks of another file", std::string(5000, 'x') + "\\beginnet{n}\\endnet"},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    const std::string l_sPath = Write("junk.apnn", l_rCase.m_sText);
    ExpectRefused(l_sPath, "The file " + l_sPath + " is not read: it does not begin with \\beginnet, so it holds no APNN net.");
  }
}

TEST_F(ImportApnn, AParseFailureIsShownAndLeavesNoDocument) {
  const std::string l_sPath = Write("bad.apnn", "\\beginnet{n}\\place{P_1}{\\name \\init{2}}\\endnet");
  ExpectRefused(l_sPath, "Error while parsing  " + l_sPath + ": missing value for name in place P_1");
  // A file cut off says where it ends.
  const std::string l_sCut = Write("cut.apnn", "\\beginnet{n}\n\\place{P_1}{\\name{p}\\init{2}}\n\\transition{T_1}{\\name{t");
  ExpectRefused(l_sCut, "Error while parsing  " + l_sCut + ": the file ends in transition T_1, before \\endnet");
}

// A named pipe chosen in File/Import (whose opening would wait for a writer for ever) is
// refused in the import's box naming it and what it is, before anything opens it: no net.
TEST_F(ImportApnn, ANamedPipeIsRefusedInTheImportsBoxWithoutBeingWaitedOn) {
  const std::string l_sPath = Write("pipe.apnn", "");
  ASSERT_EQ(0, std::remove(l_sPath.c_str()));
  ASSERT_TRUE(korvel_test::MakeFifo(l_sPath));
  korvel_test::FifoWatch l_cWatch(l_sPath);
  korvel_test::TakeShownDialogs();
  ExpectRefused(l_sPath, "\"" + l_sPath + "\" is a named pipe (FIFO), not a file; it is not read.");
  EXPECT_FALSE(l_cWatch.Opened());
}

// Under an address space limit a valid file whose net would not fit into the memory left is
// refused before it is read, naming what it needs: run in a child process, which reports by its
// exit code. The same file imports without the limit.
TEST_F(ImportApnn, AFileWhoseNetWouldNotFitIsRefusedBeforeItIsRead) {
  std::string l_sText = "\\beginnet{ring}\n";
  for (int i = 0; l_sText.size() < (size_t(4) << 20); ++i)
    l_sText += "\\place{P_" + std::to_string(i) + "}{\\name{p" + std::to_string(i) + "}\\init{1}}\n";
  l_sText += "\\endnet\n";
  const std::string l_sPath = Write("large.apnn", l_sText);
  // Room for the file's text many times over, but not for its net.
  const int l_nExit = korvel_test::ExitCodeUnderMemoryLimit(size_t(160) << 20, [&l_sPath]() {
    KR_ImportAPNN l_cRoutine(KR_ImportManager::Context());
    if (l_cRoutine.ReadFile(wxString::FromUTF8(l_sPath))) return 1;
    return l_cRoutine.GetLastError().Contains(wxT("MiB of memory are left")) ? 0 : 2;
  });
  EXPECT_EQ(0, l_nExit) << "1: read whole, 2: refused for another reason, 3: no limit set, below 0: killed";
  korvel_test::PushMultiChoiceAnswer({"Import APNN"});
  korvel_test::PushFileAnswer(l_sPath);
  EXPECT_TRUE(m_pcApp->GetImportManager()->DoImport());
  ASSERT_EQ(1u, Docs().size());
  EXPECT_LT(100000u, Docs().front()->GetGraph()->GetNodeclass(wxT("Place"))->GetElements()->size());
}

// A file of hundreds of thousands of lines whose coordinates are no numbers, of places,
// transitions and constants, imported through the menu: the net is built with those
// coordinates at 0, and the log tells them in one summary of their count and the first five
// lines with their texts, counted here from the file's own lines.
TEST_F(ImportApnn, CoordinatesThatAreNoNumbersAreToldInOneSummary) {
  std::vector<std::string> l_vLines = {"\\beginnet{many}", "\\place{P_1}{\\name{p}"};
  std::vector<std::string> l_vBad;  // "line (\"text\")", as the summary names them
  const auto l_fBad = [&](const std::string& p_sX, const std::string& p_sY) {
    l_vLines.push_back("\\coords{" + p_sX + "}{" + p_sY + "}");
    for (const std::string& l_sAxis : {p_sX, p_sY})
      if (l_sAxis.find_first_not_of("0123456789.-") != std::string::npos)
        l_vBad.push_back(std::to_string(l_vLines.size()) + " (\"" + l_sAxis + "\")");
  };
  l_fBad("40", "y0");
  for (int l_n = 1; l_n < 300000; ++l_n) l_fBad("x" + std::to_string(l_n), l_n % 2 ? "7" : "y");
  l_vLines.push_back("\\coords{12}{34}}");
  l_vLines.push_back("\\transition{T_1}{\\name{t}\\coords{,}{9}}");
  l_vBad.push_back(std::to_string(l_vLines.size()) + " (\",\")");
  l_vLines.push_back("\\const{\\name{k}\\value{2}\\coords{1e}{1e3}}");
  l_vBad.push_back(std::to_string(l_vLines.size()) + " (\"1e\")");
  l_vLines.push_back("\\endnet");
  std::string l_sText;
  for (const std::string& l_sLine : l_vLines) l_sText += l_sLine + "\n";
  const std::string l_sPath = Write("many.apnn", l_sText);
  korvel_test::LogCapture l_cLog;
  KR_MDI_Doc* l_pcDoc = Import("Import APNN", l_sPath);
  ASSERT_NE(nullptr, l_pcDoc);
  std::vector<std::string> l_vTold;
  size_t l_nWarnings = 0;
  for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines()) {
    if (l_rLine.level == wxLOG_Warning) ++l_nWarnings;
    if (l_rLine.text.find("Coordinates taken as 0") != std::string::npos) l_vTold.push_back(l_rLine.text);
  }
  ASSERT_EQ(1u, l_vTold.size()) << ::testing::PrintToString(l_vTold).substr(0, 1000);
  std::string l_sFirst;
  for (size_t l_n = 0; l_n < 5; ++l_n) l_sFirst += l_vBad[l_n] + ", ";
  EXPECT_NE(std::string::npos, l_vTold[0].find("Coordinates taken as 0, as they are no numbers: " + std::to_string(l_vBad.size()) +
                                                " (lines " + l_sFirst + "...)."))
      << l_vTold[0];
  EXPECT_GT(10u, l_nWarnings);
  // The last coordinates of the place stand.
  KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
  KR_DS_Node* l_pcPlace = NodeOf(l_pcGraph, "Place", "p");
  KR_DS_Node* l_pcTransition = NodeOf(l_pcGraph, "Transition", "t");
  ASSERT_NE(nullptr, l_pcPlace);
  ASSERT_NE(nullptr, l_pcTransition);
  EXPECT_EQ(12.0, l_pcPlace->GetGraphics()->front()->GetPosX());
  EXPECT_EQ(34.0, l_pcPlace->GetGraphics()->front()->GetPosY());
}

// A file of the shortest place records asks for more memory than its bytes tell: under an
// address space limit that its bytes fit into, it is refused before its net is made, naming what
// its records need, counted here from its lines (in a child process, which reports by its exit
// code).
TEST_F(ImportApnn, AFileOfShortRecordsWhoseNetWouldNotFitIsRefusedBeforeItIsMade) {
  std::string l_sText = "\\beginnet{short}\n";
  unsigned long long l_nPlaces = 0;
  for (; l_sText.size() < (size_t(8) << 20); ++l_nPlaces) l_sText += "\\place{P" + std::to_string(l_nPlaces) + "}\n";
  l_sText += "\\endnet\n";
  const std::string l_sPath = Write("short.apnn", l_sText);
  const std::string l_sNeeds =
      "it needs about " + std::to_string((KR_ImportAPNN::Needed(l_sText.size(), l_nPlaces, 0) >> 20) + 1) + " MiB";
  ASSERT_LT(l_sText.size() * KR_ImportAPNN::READ_FACTOR, size_t(800) << 20);
  const int l_nExit = korvel_test::ExitCodeUnderMemoryLimit(size_t(1) << 30, [&l_sPath, &l_sNeeds]() {
    KR_ImportAPNN l_cRoutine(KR_ImportManager::Context());
    if (l_cRoutine.ReadFile(wxString::FromUTF8(l_sPath))) return 1;
    return l_cRoutine.GetLastError().Contains(wxString::FromUTF8(l_sNeeds)) ? 0 : 2;
  });
  EXPECT_EQ(0, l_nExit) << "1: read whole, 2: refused for another reason, 3: no limit set, below 0: killed";
}
