// "Import ANDL" through File/Import: the net type's class, the mapping of conditions and
// updates onto edges, functions and constants, the refusals, and plain nets of every type
// written by the utility library's ANDL writer and imported back.
#include <algorithm>
#include <memory>
#include <sstream>

#include "DialogAnswers.h"
#include "../ImportFixture.h"
#include "LogCapture.h"
#include "NetDump.h"
#include "import/andl/KR_ImportANDL.h"
#include "import/andl/KR_ImportCANDL.h"
#include "kr_core/kr_defines.h"
#include "kr_core/tools/KR_SimpleNetBuilder.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gui/formats/KR_ImportManager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "zelk/andl/Net.h"
#include "zelk/andl/Writer.h"

namespace {

// Most tests here pass a net as text and look at the graph made from it. ImportText also keeps the
// document, for checks that the graph alone cannot answer.
class ImportAndl : public ImportTest {
 protected:
  // Reusing the default name overwrites the earlier file but leaves the earlier document open. A
  // text in another format needs a name with the matching ending, such as "net.pnml". Null means
  // that the import made no document.
  KR_DS_Graph* ImportText(const std::string& p_sText, const std::string& p_sName = "net.andl") {
    m_pcDoc = Import("Import ANDL", Write(p_sName, p_sText));
    return m_pcDoc ? m_pcDoc->GetGraph() : nullptr;
  }
  // Not owned: the program's document manager holds the document. A test that calls Import
  // directly does not set it.
  KR_MDI_Doc* m_pcDoc = nullptr;
};

}  // namespace

// A net made by File/Import has no file of its own yet: it stays marked as changed once its
// window is shown, its tab carries the mark, and closing it asks; Cancel keeps it.
TEST_F(ImportAndl, AnImportedNetCountsAsChangedAndClosingItAsks) {
  // Another net is open and in front before the import.
  KR_MDI_Doc* l_pcOther = Import("Import ANDL", Write("first.andl", "pn [a] { places: p = 1; transitions: t : : [p - 1] ; }"));
  // Fatal, because the next line uses the pointer.
  ASSERT_NE(nullptr, l_pcOther);
  // An imported net starts out marked as changed. Clearing the first one's mark makes the two nets
  // differ, so the checks below can tell whose mark and whose tab they see.
  l_pcOther->Modify(false);
  Settle();
  KR_MDI_Doc* l_pcDoc = Import("Import ANDL", Write("second.andl", "pn [b] { places: q = 2; transitions: u : : [q - 1] ; }"));
  ASSERT_NE(nullptr, l_pcDoc);
  // The window finishes opening here; the checks after it show that this does not clear the mark.
  Settle();
  EXPECT_TRUE(l_pcDoc->IsModified());
  EXPECT_FALSE(l_pcOther->IsModified());
  // The name is the path of the imported file with the net type's ending added, so the source file
  // and the future net file do not share a name.
  EXPECT_EQ(m_cDir.file("second.andl") + ".pn", l_pcDoc->GetFilename().utf8_string());
  // The tabs say which net closing would ask to save.
  EXPECT_EQ("second.andl.pn*", ViewOf(l_pcDoc)->GetChildframe()->GetTitle().utf8_string());
  EXPECT_EQ("first.andl.pn", ViewOf(l_pcOther)->GetChildframe()->GetTitle().utf8_string());
  // The imports showed boxes of their own. They are taken first, so that the one box counted after
  // Close is the question about saving.
  korvel_test::TakeShownDialogs();
  korvel_test::PushDialogAnswer(wxID_CANCEL);
  // Cancel makes Close return false, and both documents are still open afterwards.
  EXPECT_FALSE(l_pcDoc->Close());
  EXPECT_EQ(1u, korvel_test::TakeShownDialogs().size());
  EXPECT_EQ(2u, Docs().size());
}

TEST_F(ImportAndl, TheWorkedExampleGivesItsThreeEdgesAndTheNamedModifiedDocument) {
  // As the worked example, in an extended net, whose class has read edges.
  const std::string l_sPath = Write("toy.andl", "xpn [w] { places: p1 = 2; p2 = 0; transitions: t1 : [p1 >= 1] : [p1 - 1] & [p2 + 2] ; }");
  // Has to exist before the import, since it collects the lines logged while it lives.
  korvel_test::LogCapture l_cLog;
  KR_MDI_Doc* l_pcDoc = Import("Import ANDL", l_sPath);
  ASSERT_NE(nullptr, l_pcDoc);
  KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
  EXPECT_EQ("Extended Petri Net", l_pcGraph->GetNetclass()->GetName().utf8_string());
  // The ending follows the net type: ".xpn" for the extended net here, ".pn" for a
  // place/transition net.
  EXPECT_EQ(l_sPath + ".xpn", l_pcDoc->GetFilename().utf8_string());
  EXPECT_TRUE(l_pcDoc->IsModified());
  EXPECT_EQ("2", Text(NodeOf(l_pcGraph, "Place", "p1"), "Marking"));
  EXPECT_EQ("0", Text(NodeOf(l_pcGraph, "Place", "p2"), "Marking"));
  ASSERT_NE(nullptr, NodeOf(l_pcGraph, "Transition", "t1"));
  // The condition p1 >= 1 becomes the read edge of weight 1, the update p1 - 1 the edge p1->t1
  // with 1, and p2 + 2 the edge t1->p2 with 2. The lines are sorted by their whole text, so "Edge"
  // comes before "Read Edge".
  EXPECT_EQ("Edge p1->t1 1\nEdge t1->p2 2\nRead Edge p1->t1 1\n", EdgesOf(l_pcGraph));
  EXPECT_TRUE(l_cLog.Contains("parse successful"));
  // The layout dialog was offered (and cancelled: every node stands where it was put).
  bool l_bLayout = false;
  // Other boxes may have been shown too, so the list is searched for the title instead of being
  // compared as a whole.
  for (const auto& l_rShown : korvel_test::TakeShownDialogs()) l_bLayout |= l_rShown.title == "Layout Properties";
  EXPECT_TRUE(l_bLayout);
}

TEST_F(ImportAndl, ConditionsAndUpdatesBecomeTheseEdges) {
  // One net text, the name of the net class it must give, and its edges in the form of EdgesOf.
  struct Case {
    const char* m_pchName;
    const char* m_pchText;
    const char* m_pchClass;
    const char* m_pchEdges;
  };
  // An assignment is made of two edges: the reset edge empties the place and an ordinary edge puts
  // the new value in, so [p = 3] gives "Reset Edge p->t" and "Edge t->p 3", while [p = 0] needs
  // the reset alone. Reset and modifier edges carry no weight, hence the space before their line
  // end. Weights are joined as text and not added up, as "1+2" shows. Increase and assignment are
  // tried in both orders because the order changes the weight.
  const Case l_aCases[] = {
      {"assignment with a value", "xpn [n] { places: p = 1; transitions: t : : [p = 3]; }", "Extended Petri Net",
       "Edge t->p 3\nReset Edge p->t \n"},
      {"assignment with 0", "xpn [n] { places: p = 1; transitions: t : : [p = 0]; }", "Extended Petri Net",
       "Reset Edge p->t \n"},
      {"increase, then assignment", "xpn [n] { places: p = 1; transitions: t : : [p + 1] & [p = 2]; }",
       "Extended Petri Net", "Edge t->p 1+2\nReset Edge p->t \n"},
      {"assignment, then increase", "xpn [n] { places: p = 1; transitions: t : : [p = 2] & [p + 1]; }",
       "Extended Petri Net", "Edge t->p 1\nReset Edge p->t \n"},
      {"inhibitor and decrease", "xpn [n] { places: p = 1; transitions: t : [p < 4] : [p - 1]; }", "Extended Petri Net",
       "Edge p->t 1\nInhibitor Edge p->t 4\n"},
      // The equality test is how an equal arc is written: one equal edge.
      {"equality", "xpn [n] { places: p = 1; transitions: t : [p = 2] : ; }", "Extended Petri Net", "Equal Edge p->t 2\n"},
      {"bare place in a continuous net", "cpn [n] { places: p = 1; transitions: t : [p] : ; }", "Continuous Petri Net",
       "Modifier Edge p->t \n"},
      {"gspn", "gspn [n] { places: p = 1; transitions: t : : [p - 1]; immediate: u : : [p + 1]; }",
       "Stochastic Petri Net", "Edge p->t 1\nEdge u->p 1\n"},
      {"xspn", "xspn [n] { places: p = 1; transitions: t : [p >= 1] : ; }", "Stochastic Petri Net", "Read Edge p->t 1\n"},
      {"time net", "tpn [n] { places: p = 1; transitions: t : : [p + 2]; }", "Time Petri Net", "Edge t->p 2\n"},
  };
  // The documents of earlier cases stay open. That does no harm, as Import returns the document
  // that was not there before.
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    KR_DS_Graph* l_pcGraph = ImportText(l_rCase.m_pchText);
    // Ends the whole test, not just this case, since the graph is used right after.
    ASSERT_NE(nullptr, l_pcGraph);
    EXPECT_EQ(l_rCase.m_pchClass, l_pcGraph->GetNetclass()->GetName().utf8_string());
    EXPECT_EQ(l_rCase.m_pchEdges, EdgesOf(l_pcGraph));
    // Drops the boxes of this import, so the list does not grow from case to case.
    korvel_test::TakeShownDialogs();
  }
}

// The node class decides the table: FunctionList for plain transitions, DelayList for
// deterministic ones and PeriodicList for scheduled ones. In each the text goes into the row
// "Main".
TEST_F(ImportAndl, FunctionTextsGoToTheTableOfTheTransitionsClass) {
  KR_DS_Graph* l_pcGraph = ImportText(
      "spn [n] { places: p = 1; transitions: t : : [p - 1]; u : : : MassAction(2); deterministic: d : : : 5; "
      "scheduled: s : : : 0,5,100; s1 : : : 7; }");
  ASSERT_NE(nullptr, l_pcGraph);
  // The transition t states no function, and its row holds 1.
  EXPECT_EQ("Main|1", Rows(NodeOf(l_pcGraph, "Transition", "t"), "FunctionList"));
  EXPECT_EQ("Main|MassAction(2)", Rows(NodeOf(l_pcGraph, "Transition", "u"), "FunctionList"));
  EXPECT_EQ("Main|5", Rows(NodeOf(l_pcGraph, "Deterministic Transition", "d"), "DelayList"));
  // The commas split the schedule, so "0,5,100" fills three cells after the row's name.
  EXPECT_EQ("Main|0|5|100", Rows(NodeOf(l_pcGraph, "Scheduled Transition", "s"), "PeriodicList"));
  // A schedule of one part keeps the class's repetition and end.
  const std::string l_sShort = Rows(NodeOf(l_pcGraph, "Scheduled Transition", "s1"), "PeriodicList");
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  // The next check makes sure that the two cells after the 7 are not both empty.
  EXPECT_EQ(0u, l_sShort.rfind("Main|7|", 0)) << l_sShort;
  EXPECT_NE("Main|7||", l_sShort);
  korvel_test::TakeShownDialogs();
  // A place/transition net keeps no function text.
  l_pcGraph = ImportText("pn [n] { places: p = 1; transitions: t : : [p - 1]; }");
  ASSERT_NE(nullptr, l_pcGraph);
  // "(none)" tells of a missing table; a table without rows would give an empty text.
  EXPECT_EQ("(none)", Rows(NodeOf(l_pcGraph, "Transition", "t"), "FunctionList"));
}

// Three value sets are declared, but b lists only two values, which shows what happens to a set
// without a value.
TEST_F(ImportAndl, ConstantsGetOneRowPerValueSetAndFunctionsTheirThreeTexts) {
  KR_DS_Graph* l_pcGraph = ImportText(
      "spn [n] { functions: f(x, y) = x * y; constants: valuesets [Main : High : Low] "
      "int a = [1 : 2 : 3]; g1: double b = [0.5 : 1.5]; }");
  ASSERT_NE(nullptr, l_pcGraph);
  KR_DS_Metadataclass* l_pcConstants = l_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT);
  ASSERT_NE(nullptr, l_pcConstants);
  ASSERT_EQ(2u, l_pcConstants->GetElements()->size());
  // The elements stand in the order of their declaration, so the first is a and the last is b; the
  // count checked above makes these two the whole list.
  KR_DS_Metadata* l_pcA = l_pcConstants->GetElements()->front();
  KR_DS_Metadata* l_pcB = l_pcConstants->GetElements()->back();
  // The constant a is declared outside a group and gets the group "all", while b keeps its g1.
  EXPECT_EQ("a all int", Text(l_pcA, "Name") + " " + Text(l_pcA, "Group") + " " + Text(l_pcA, "Type"));
  EXPECT_EQ("Main|1;High|2;Low|3", Rows(l_pcA, "ValueList"));
  EXPECT_EQ("b g1 double", Text(l_pcB, "Name") + " " + Text(l_pcB, "Group") + " " + Text(l_pcB, "Type"));
  // The set Low still gets its row for b, with an empty value cell, so both constants have the
  // same three rows.
  EXPECT_EQ("Main|0.5;High|1.5;Low|", Rows(l_pcB, "ValueList"));
  KR_DS_Metadataclass* l_pcFunctions = l_pcGraph->GetMetadataclass(KR_DS_META_FUNCTION);
  ASSERT_NE(nullptr, l_pcFunctions);
  ASSERT_EQ(1u, l_pcFunctions->GetElements()->size());
  KR_DS_Metadata* l_pcF = l_pcFunctions->GetElements()->front();
  // The blanks of the source are gone: "x, y" arrives as "x,y" and "x * y" as "x*y".
  EXPECT_EQ("f x,y x*y", Text(l_pcF, "Name") + " " + Text(l_pcF, "Parameter") + " " + Text(l_pcF, "Body"));
}

TEST_F(ImportAndl, FilesItDoesNotReadLeaveNoDocument) {
  // A null in one of the last two fields means that the case does not check that text; the checks
  // common to all cases still apply.
  struct Case {
    const char* m_pchName;
    const char* m_pchFile;
    const char* m_pchText;
    const char* m_pchLogged;
    // What the box tells of the reason, if anything is checked.
    const char* m_pchShown;
  };
  // The expected places can be counted in the texts. In bad.andl the stray ";" is the 22nd
  // character of the first line. The cut PNML text has two line breaks and ends within its third
  // line. The arc from t names a target x that no node has.
  const Case l_aCases[] = {
      {"an ending the reader does not know", "net.txt", "pn [n] { places: p = 1; }", nullptr, nullptr},
      {"a syntax error", "bad.andl", "pn [n] { places: p = ; }", "While parsing ",
       ":\nANDL: Parse error on the line 1 column 22 near \";\""},
      {"a place named twice", "twice.andl", "pn [n] { places: p = 1; q = 1; p = 2; }", nullptr, ":\nnon unique identifier: p"},
      {"a coloured net", "col.candl", "colpn [c] { colorsets: enum C = {a,b}; places: C p = 1`a; }", "is not imported by Import ANDL",
       nullptr},
      {"a truncated PNML file", "cut.pnml",
       "<?xml version=\"1.0\"?>\n<pnml xmlns=\"http://www.pnml.org/version-2009/grammar/pnml\">\n"
       "<net id=\"n\" type=\"http://www.pnml.org/version-2009/grammar/ptnet\"><page id=\"g\"><place id=\"p\">",
       nullptr, "XML: Parse error on the line 3"},
      {"an arc to no node", "arc.pnml",
       "<pnml><net id=\"n\" type=\"http://www.pnml.org/version-2009/grammar/ptnet\"><page id=\"g\"><transition id=\"t\"/>"
       "<arc id=\"a\" source=\"t\" target=\"x\"/></page></net></pnml>",
       nullptr, ":\nerror creating arc from t to x"},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    const std::string l_sPath = Write(l_rCase.m_pchFile, l_rCase.m_pchText);
    // A fresh capture for each case, so a message logged by an earlier file cannot satisfy this
    // one's check.
    korvel_test::LogCapture l_cLog;
    korvel_test::PushMultiChoiceAnswer({"Import ANDL"});
    korvel_test::PushFileAnswer(l_sPath);
    // Called on the import manager directly, because its result is wanted here; the menu helper
    // only tells whether the entry was handled.
    EXPECT_FALSE(m_pcApp->GetImportManager()->DoImport());
    // This holds for the later cases too, because none of the earlier ones may leave a document
    // behind.
    EXPECT_TRUE(Docs().empty());
    if (l_rCase.m_pchLogged) {
      EXPECT_TRUE(l_cLog.Contains(l_rCase.m_pchLogged));
    }
    // The user sees the failure once, with the file and a reason, and no import is timed.
    std::vector<korvel_test::ShownDialog> l_vErrors;
    for (const korvel_test::ShownDialog& l_rShown : korvel_test::TakeShownDialogs())
      if (l_rShown.title == "Error while importing") l_vErrors.push_back(l_rShown);
    // Has to be fatal: the checks below read the first entry of the list.
    ASSERT_EQ(1u, l_vErrors.size());
    const std::string l_sHead = "Import ANDL could not import the file " + l_sPath + ":\n";
    EXPECT_EQ(l_sHead, l_vErrors[0].message.substr(0, l_sHead.size()));
    // A box that held the head line alone would give no reason; being longer than the head is the
    // least asked of cases without an expected text.
    EXPECT_GT(l_vErrors[0].message.size(), l_sHead.size());
    if (l_rCase.m_pchShown) EXPECT_NE(std::string::npos, l_vErrors[0].message.find(l_rCase.m_pchShown)) << l_vErrors[0].message;
    // The reader's words, without the places in the program's sources where it stopped.
    for (const char* l_pchInner : {".y:", ".cpp:", ".h:", ".l:", "Parse exception"})
      EXPECT_EQ(std::string::npos, l_vErrors[0].message.find(l_pchInner)) << l_vErrors[0].message;
    EXPECT_FALSE(l_cLog.Contains("Finished import"));
  }
}

// The net is built while the file is read: a file that fails after its first nodes leaves no
// document either, though the routine is asked directly, and its reason is the reader's.
TEST_F(ImportAndl, AFileThatFailsAfterItsFirstNodesLeavesNoDocument) {
  // The common start of two PNML cases. It declares a place and a transition before the part that
  // fails, so nodes have already been read when the error comes.
  const std::string l_sPnml =
      "<?xml version=\"1.0\"?>\n<pnml xmlns=\"http://www.pnml.org/version-2009/grammar/pnml\">\n"
      "<net id=\"n\" type=\"http://www.pnml.org/version-2009/grammar/ptnet\"><page id=\"g\">"
      "<place id=\"p\"/><transition id=\"t\"/>";
  // The text is a string here and not a pointer, because some cases are put together from l_sPnml
  // and the result must live as long as the table.
  struct Case {
    const char* m_pchName;
    const char* m_pchFile;
    std::string m_sText;
    const char* m_pchWhy;
  };
  // The errors come at different moments: within the transitions block, at a repeated name, at an
  // arc whose target is unknown, and at a second net after a complete first one.
  const Case l_aCases[] = {
      {"a syntax error after the transitions", "late.andl", "pn [n] { places: p = 1; transitions: t : : [p + 1]; ~ }",
       "Parse error on the line 1"},
      {"a place named twice", "twice.andl", "pn [n] { places: p = 1; q = 1; p = 2; }", "non unique identifier: p"},
      {"a coloured transition named twice", "twice.candl",
       "colpn [c] { colorsets: enum C = {a}; places: C p = 1`a; transitions: t : : ; t : : ; }", "non unique identifier: t"},
      {"an arc to no node at the end", "arc.pnml", l_sPnml + "<arc id=\"a\" source=\"t\" target=\"x\"/></page></net></pnml>",
       "error creating arc from t to x"},
      {"a second net after the first", "two.pnml",
       l_sPnml + "</page></net><net id=\"m\" type=\"http://www.pnml.org/version-2009/grammar/ptnet\"/></pnml>",
       "the file holds 2 nets"},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    korvel_test::LogCapture l_cLog;
    std::unique_ptr<KR_ImportNetText> l_pcRoutine;
    // The coloured case needs the routine for coloured nets, since Import ANDL refuses such a net
    // for its type before the repeated name would matter. ".candl" does not occur in the other
    // file names.
    if (std::string(l_rCase.m_pchFile).find(".candl") != std::string::npos)
      l_pcRoutine = std::make_unique<KR_ImportCANDL>(KR_ImportManager::Context());
    else
      l_pcRoutine = std::make_unique<KR_ImportANDL>(KR_ImportManager::Context());
    // Asking the routine itself goes past the choosers and the manager, so the result shows that
    // the routine clears up after itself.
    EXPECT_FALSE(l_pcRoutine->ReadFile(wxString::FromUTF8(Write(l_rCase.m_pchFile, l_rCase.m_sText))));
    EXPECT_TRUE(Docs().empty());
    // GetLastError is read from the same routine object that failed. Only a part of the text is
    // compared, so the words around the reason may change.
    EXPECT_NE(std::string::npos, l_pcRoutine->GetLastError().utf8_string().find(l_rCase.m_pchWhy))
        << l_pcRoutine->GetLastError();
  }
}

// A PNML file's arcs may come before their nodes and end at reference nodes of nested pages;
// each node is named after its "name" label where it has one, else after its id.
TEST_F(ImportAndl, PnmlArcsBeforeTheirNodesAndThroughReferencesAndTheNamesOfTheLabels) {
  // The arc a1 comes before both its nodes. The arc a2 ends at rq, which stands for the place q on
  // the inner page. The label " first " has blanks around it, the transition's label holds a
  // graphics element before its text, and q has no label.
  KR_DS_Graph* l_pcGraph = ImportText(
      "<?xml version=\"1.0\"?>\n<pnml xmlns=\"http://www.pnml.org/version-2009/grammar/pnml\">\n"
      "<net id=\"n\" type=\"http://www.pnml.org/version-2009/grammar/ptnet\"><name><text>the net</text></name>\n"
      "<page id=\"g\">\n"
      "  <arc id=\"a1\" source=\"p\" target=\"t\"/>\n"
      "  <arc id=\"a2\" source=\"t\" target=\"rq\"><inscription><text>2</text></inscription></arc>\n"
      "  <place id=\"p\"><name><text> first </text></name><initialMarking><text>3</text></initialMarking></place>\n"
      "  <transition id=\"t\"><name><graphics/><text>go</text></name></transition>\n"
      "  <page id=\"inner\"><place id=\"q\"/><referencePlace id=\"rq\" ref=\"q\"/></page>\n"
      "  <arc id=\"a3\" source=\"q\" target=\"t\"><inscription><text>4</text></inscription></arc>\n"
      "</page></net></pnml>\n",
      "net.pnml");
  ASSERT_NE(nullptr, l_pcGraph);
  // Without an inscription a1 weighs 1, a2 leads to q with 2, and a3 starts at q with 4. The
  // blanks around "first" are gone, and q goes by its id.
  EXPECT_EQ("Edge first->go 1\nEdge go->q 2\nEdge q->go 4\n", EdgesOf(l_pcGraph));
  EXPECT_EQ("3", Text(NodeOf(l_pcGraph, "Place", "first"), "Marking"));
  // The reference node is no place of its own: only first and q count.
  EXPECT_EQ(2u, NodeCount(l_pcGraph, "Place"));
  EXPECT_EQ(1u, NodeCount(l_pcGraph, "Transition"));
}

TEST_F(ImportAndl, UnknownPlacesAreLeftOutWithAMessageInTheBox) {
  korvel_test::LogCapture l_cLog;
  // A read arc in a place/transition net, which makes it an extended one, and a condition on a
  // place the net does not have, which the box names.
  korvel_test::TakeShownDialogs();
  KR_DS_Graph* l_pcGraph = ImportText("pn [n] { places: p = 1; transitions: t : [p >= 1] & [q >= 1] : [p - 1]; }");
  ASSERT_NE(nullptr, l_pcGraph);
  EXPECT_EQ("Extended Petri Net", l_pcGraph->GetNetclass()->GetName().utf8_string());
  // Only the condition on q is lost; the other condition and the update of the same transition
  // still become edges.
  EXPECT_EQ("Edge p->t 1\nRead Edge p->t 1\n", EdgesOf(l_pcGraph));
  EXPECT_TRUE(l_cLog.Contains("unknown place: q"));
  bool l_bNamed = false;
  // Title and message must match in the same box, so the place named in some other box would not
  // count.
  for (const auto& l_rShown : korvel_test::TakeShownDialogs())
    l_bNamed |= l_rShown.title == "Arcs left out" && l_rShown.message.find("unknown place: q") != std::string::npos;
  EXPECT_TRUE(l_bNamed);
  // A net with arcs left out is an imported net like any other and still asks to be saved.
  EXPECT_TRUE(m_pcDoc->IsModified());
}

// Each text goes a full circle: read by the library, written by its writer, imported through the
// menu, turned back into a library net by KR_SimpleNetBuilder and compared with the first reading.
TEST_F(ImportAndl, NetsOfEveryPlainTypeWrittenByTheLibraryComeBackUnchanged) {
  // Between them the texts use value sets, a constant as marking and as weight, read, inhibitor
  // and equality tests, a reset, a reversible transition, a fixed place, and immediate,
  // deterministic, scheduled and continuous transitions.
  const char* const l_apchTexts[] = {
      "pn [a] { constants: valuesets [Main : Second : Third] int k = [1 : 2 : 3]; "
      "places: p1 = 2; p2 = k; transitions: t1 : : [p1 - 1] & [p2 + 2]; t2 : : [p2 - k] & [p1 + 1]; }",
      "xpn [a] { places: p1 = 2; p2 = 0; p3 = 1; transitions: t1 : [p1 >= 1] & [p3 < 2] & [p2 = 0] : [p1 - 1] & [p3 = 0] & [p2 + 1]; }",
      "spn [a] { constants: double r = 0.5; places: p1 = 2; p2 = 0; transitions: t1 : : [p1 - 1] & [p2 + 1] : r * p1; "
      "immediate: t2 : : [p2 - 1] : ImmediateFiring(1); deterministic: t3 : : [p1 + 1] : TimedFiring(2); }",
      "gspn [a] { places: p1 = 2; transitions: t1 : : [p1 - 1] : MassAction(1); immediate: t2 : : [p1 + 1] : 1; }",
      "xspn [a] { places: p1 = 2; p2 = 1; transitions: t1 : [p2 >= 1] : [p1 - 1] : MassAction(1); "
      "scheduled: t2 : : [p1 + 1] : FixedTimedFiring_Periodic(0,5,100); }",
      "cpn [a] { places: p1 = 2.5; p2 = 0; transitions: t1{rev} : [p2] : [p1 - 1] & [p2 + 1] : MassAction(0.5); }",
      "hpn [a] { places: discrete: p1 = 2; continuous: p2{fix} = 0.5; transitions: stochastic: t1 : : [p1 - 1] : 1; "
      "continuous: t2 : : [p2 + 1] : 2 * p2; }",
      "tpn [a] { places: p1 = 1; p2 = 0; transitions: t1 : : [p1 - 1] & [p2 + 1]; }",
  };
  for (const char* l_pchText : l_apchTexts) {
    SCOPED_TRACE(l_pchText);
    // The parsed net is the yardstick, not the text, so differences in spacing or order between
    // this text and the written file do not matter.
    const std::shared_ptr<zelkmc::andl::Net> l_pcSource = zelk_test::ReadAndlText(l_pchText);
    ASSERT_NE(nullptr, l_pcSource);
    // The same file is overwritten in each round; documents from earlier rounds stay open.
    const std::string l_sPath = m_cDir.file("written.andl");
    ASSERT_TRUE(zelkmc::andl::writer(l_pcSource)(l_sPath));
    KR_MDI_Doc* l_pcDoc = Import("Import ANDL", l_sPath);
    ASSERT_NE(nullptr, l_pcDoc);
    // A new builder for each net; it leaves its result in m_pcNet, which is read below only after
    // the call has succeeded.
    KR_SimpleNetBuilder l_cBuilder;
    ASSERT_TRUE(l_cBuilder(l_pcDoc->GetGraph()));
    // The stochastic types refine by the transitions' kinds, so they compare by their class.
    KR_ImportANDL l_cRoutine(KR_ImportManager::Context());
    // This routine object imports nothing; it only maps a net type to its class, for both sides in
    // the same way. The types need this check of their own because NetContent does not write them.
    EXPECT_EQ(l_cRoutine.NetclassOf(l_pcSource->type_), l_cRoutine.NetclassOf(l_cBuilder.m_pcNet->type_));
    // NetContent sorts its lines, so the imported net may hold its places, transitions and arcs in
    // another order, but each name, marking, weight and function text must match exactly.
    EXPECT_EQ(NetContent(*l_pcSource), NetContent(*l_cBuilder.m_pcNet));
    korvel_test::TakeShownDialogs();
  }
}
