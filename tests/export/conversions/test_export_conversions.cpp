// The plain net-class conversions: each one writes a net of its source class, holding its
// place, transition and edge classes, as a file that our reader opens as the target class with
// the expected classes and counts, that xmllint accepts, and after which the net in memory is
// as before. Then the values: rounding, kept texts, doubled read edges with ids of their own,
// colour marks, the modulo net's left-out places, and a failed export followed by a good one.
#include <wx/filename.h>
#include <wx/sstream.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>
#include <wx/zipstrm.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ConsumerControl.h"
#include "../ConversionNets.h"
#include "DialogAnswers.h"
#include "DocumentFixture.h"
#include "GuiFixtures.h"
#include "LogCapture.h"
#include "leftout/KR_MadeDiscrete.h"
#include "export/conversions/KR_ExportContPed.h"
#include "export/conversions/KR_ExportExtPT.h"
#include "export/conversions/KR_ExportHybrid.h"
#include "export/conversions/KR_ExportOtherNets.h"
#include "kr_core/KR_CoreNetclasses.h"
#include "kr_core/KR_XmlReader.h"
#include "kr_core/KR_XmlWriter.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gui/formats/KR_ExportManager.h"
#include "kr_gui/mdi/KR_GM_DocTemplate.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace {

using conversion_test::Dump;
using conversion_test::EdgesOf;
using conversion_test::GraphOf;
using conversion_test::NetBuilder;
using conversion_test::NodesOf;
using conversion_test::ReadText;
using conversion_test::TargetGraph;
using conversion_test::XmllintAccepts;

// The "edge" elements of the file: source, target and id of each, in file order.
struct FileEdge {
  // The pen is read from the first child below the edge's "graphics" element and holds the line
  // colour as a text such as "255,0,0". An edge without graphics keeps the initial value.
  std::string m_sSource, m_sTarget, m_sId, m_sPen;
};
// Loads the file with the XML parser of wxWidgets and not with KR_XmlReader, so the edges are seen
// as they stand in the file, before any net class has a say in them. A file that cannot be loaded
// gives an empty list, the same as a file without edges.
std::vector<FileEdge> FileEdges(const std::string& p_sPath) {
  std::vector<FileEdge> l_vEdges;
  wxXmlDocument l_cDoc;
  if (!l_cDoc.Load(wxString::FromUTF8(p_sPath))) return l_vEdges;
  // A std::function, because the walk calls itself by name. An edge is added before the walk goes
  // down into its children and on to its next sibling, and that gives the file order.
  std::function<void(wxXmlNode*)> l_fWalk = [&](wxXmlNode* p_pcNode) {
    for (wxXmlNode* l_pc = p_pcNode->GetChildren(); l_pc; l_pc = l_pc->GetNext()) {
      // The parent has to be an "edgeclass": an element named "edge" anywhere else in the file is
      // walked through but not taken.
      if (l_pc->GetName() == wxT("edge") && l_pc->GetParent()->GetName() == wxT("edgeclass")) {
        FileEdge l_cEdge{l_pc->GetAttribute(wxT("source")).utf8_string(),
                         l_pc->GetAttribute(wxT("target")).utf8_string(), l_pc->GetAttribute(wxT("id")).utf8_string(),
                         ""};
        // By default the parser drops text nodes of pure white space, so in an indented file the
        // first child of "graphics" is not the indentation. With several filled "graphics"
        // elements the last one decides.
        for (wxXmlNode* l_pcPart = l_pc->GetChildren(); l_pcPart; l_pcPart = l_pcPart->GetNext())
          if (l_pcPart->GetName() == wxT("graphics") && l_pcPart->GetChildren())
            l_cEdge.m_sPen = l_pcPart->GetChildren()->GetAttribute(wxT("pen")).utf8_string();
        l_vEdges.push_back(l_cEdge);
      }
      l_fWalk(l_pc);
    }
  };
  l_fWalk(l_cDoc.GetRoot());
  return l_vEdges;
}

// The texts of the attributes of that name on "node" elements, in file order.
std::vector<std::string> NodeValues(const std::string& p_sPath, const wxString& p_sName) {
  std::vector<std::string> l_vValues;
  wxXmlDocument l_cDoc;
  if (!l_cDoc.Load(wxString::FromUTF8(p_sPath))) return l_vValues;
  std::function<void(wxXmlNode*)> l_fWalk = [&](wxXmlNode* p_pcNode) {
    for (wxXmlNode* l_pc = p_pcNode->GetChildren(); l_pc; l_pc = l_pc->GetNext()) {
      // An attribute directly below an "edge" counts as well as one below a "node": the tests also
      // read the multiplicities of edges through this function. Attributes with another parent,
      // such as those of a class, are passed over. Both ends of the text are trimmed, so line
      // breaks around a value in the file do not matter.
      if (l_pc->GetName() == wxT("attribute") && l_pc->GetAttribute(wxT("name")) == p_sName &&
          (l_pc->GetParent()->GetName() == wxT("node") || l_pc->GetParent()->GetName() == wxT("edge")))
        l_vValues.push_back(l_pc->GetNodeContent().Trim().Trim(false).utf8_string());
      l_fWalk(l_pc);
    }
  };
  l_fWalk(l_cDoc.GetRoot());
  return l_vValues;
}

// One row of the table: m_fBuild fills a net of class m_sSource, a routine from m_fMake writes it,
// and the file is read back into a graph of class m_sTarget. The object that m_fMake returns
// belongs to the caller.
struct ConversionCase {
  const char* m_pchLabel;
  wxString m_sSource;
  std::function<void(NetBuilder&)> m_fBuild;
  std::function<KR_ExportConversion*()> m_fMake;
  wxString m_sTarget;
  // The check walks over this map and the next one, so a class that is not listed is not counted.
  // To have a class checked, give it an entry.
  std::map<wxString, size_t> m_mNodes;  // node classes of the target graph read back
  std::map<wxString, size_t> m_mEdges;
  std::vector<const char*> m_vDropped;  // attribute names the file must not hold
  // These are searched for as they stand, so an entry that means a quoted name has to bring its
  // own quotes, as the one in the ContPed2ExtPT row does.
  std::vector<const char*> m_vHeld;     // texts the file must hold
};

// Two plain edges form a loop between p1 and t1, while p2, p3 and p4 each carry one edge of
// another class: 5 edges in all. Six rows of Cases() take their expected counts from this net, so
// a node or edge added here changes those rows too.
void ContinuousNet(NetBuilder& b) {
  for (const wxChar* l_pchPlace : {wxT("p1"), wxT("p2"), wxT("p3"), wxT("p4")}) b.Node(wxT("Place, Continuous"), l_pchPlace);
  b.Node(wxT("Transition, Continuous"), wxT("t1"));
  b.Edge(wxT("Edge"), wxT("p1"), wxT("t1"));
  b.Edge(wxT("Edge"), wxT("t1"), wxT("p1"));
  b.Edge(wxT("Inhibitor Edge"), wxT("p2"), wxT("t1"));
  b.Edge(wxT("Read Edge"), wxT("p3"), wxT("t1"));
  b.Edge(wxT("Modifier Edge"), wxT("p4"), wxT("t1"));
}

// The same loop at p1, then one edge each of the read, inhibitor, reset and equal classes on
// places of their own, 6 edges in all. The three ExtPT rows count on it, and the test of the
// failed export uses it as well.
void ExtendedNet(NetBuilder& b) {
  for (const wxChar* l_pchPlace : {wxT("p1"), wxT("p2"), wxT("p3"), wxT("p4"), wxT("p5")}) b.Node(wxT("Place"), l_pchPlace);
  b.Node(wxT("Transition"), wxT("t1"));
  b.Edge(wxT("Edge"), wxT("p1"), wxT("t1"));
  b.Edge(wxT("Edge"), wxT("t1"), wxT("p1"));
  b.Edge(wxT("Read Edge"), wxT("p2"), wxT("t1"));
  b.Edge(wxT("Inhibitor Edge"), wxT("p3"), wxT("t1"));
  b.Edge(wxT("Reset Edge"), wxT("p4"), wxT("t1"));
  b.Edge(wxT("Equal Edge"), wxT("p5"), wxT("t1"));
}

// One node of each of seven classes, and seven edges: two plain ones and one of each of the other
// five classes. Each transition has at least one edge. The two HPN rows count on this net, and so
// does the test that gathers places, which adds one more place to it.
void HybridNet(NetBuilder& b) {
  b.Node(wxT("Place"), wxT("d1"));
  b.Node(wxT("Place, Continuous"), wxT("c1"));
  b.Node(wxT("Transition"), wxT("s1"));
  b.Node(wxT("Transition, Continuous"), wxT("ct1"));
  b.Node(wxT("Immediate Transition"), wxT("i1"));
  b.Node(wxT("Deterministic Transition"), wxT("det1"));
  b.Node(wxT("Scheduled Transition"), wxT("sch1"));
  b.Edge(wxT("Edge"), wxT("d1"), wxT("s1"));
  b.Edge(wxT("Edge"), wxT("c1"), wxT("ct1"));
  b.Edge(wxT("Read Edge"), wxT("d1"), wxT("det1"));
  b.Edge(wxT("Inhibitor Edge"), wxT("d1"), wxT("i1"));
  b.Edge(wxT("Reset Edge"), wxT("d1"), wxT("sch1"));
  b.Edge(wxT("Equal Edge"), wxT("d1"), wxT("s1"));
  b.Edge(wxT("Modifier Edge"), wxT("c1"), wxT("ct1"));
}

// The smallest net with an edge in either direction, p1 to t1 to p2. The modulo cases build on it
// by adding nodes to the same builder, so the names p1, p2 and t1 are taken there.
void PlainNet(NetBuilder& b) {
  b.Node(wxT("Place"), wxT("p1"));
  b.Node(wxT("Place"), wxT("p2"));
  b.Node(wxT("Transition"), wxT("t1"));
  b.Edge(wxT("Edge"), wxT("p1"), wxT("t1"));
  b.Edge(wxT("Edge"), wxT("t1"), wxT("p2"));
}

// Puts the class of a routine into a table cell. Each call makes a new object, so nothing carries
// over from one case to the next. The tests hold it in a unique_ptr of the base class and delete
// it through that, which needs a virtual destructor there.
template <class ROUTINE>
std::function<KR_ExportConversion*()> Maker() {
  return [] { return new ROUTINE; };
}

// The table is a local static: it is built at the first call, from within a running test, and not
// among the global objects before main. Later calls return the same table.
const std::vector<ConversionCase>& Cases() {
  // Two examples of how the counts come about. ContPed2Ped: the 2 plain edges stay and the read
  // edge becomes 2, as the read edge test below expects, which makes 4. HPN2CPN: d1 and c1 give 2
  // continuous places, and s1, ct1, i1, det1 and sch1 give 5 continuous transitions.
  static const std::vector<ConversionCase> s_vCases = {
      {"ContPed2Ped", wxT("Continuous Petri Net"), ContinuousNet, Maker<KR_ExportContPed2Ped>(), wxT("Petri Net"),
       {{wxT("Place"), 4}, {wxT("Transition"), 1}}, {{wxT("Edge"), 4}}, {"Fixed", "Reversible", "255,0,0"}, {}},
      {"ContPed2PedConvert", wxT("Continuous Petri Net"), ContinuousNet, Maker<KR_ExportContPed2PedConvert>(),
       wxT("Petri Net"), {{wxT("Place"), 4}, {wxT("Transition"), 1}}, {{wxT("Edge"), 4}}, {"Fixed", "Reversible"}, {}},
      {"ContPed2PedRed", wxT("Continuous Petri Net"), ContinuousNet, Maker<KR_ExportContPed2PedRed>(), wxT("Petri Net"),
       {{wxT("Place"), 4}, {wxT("Transition"), 1}}, {{wxT("Edge"), 4}}, {"Fixed", "Reversible"}, {"255,0,0"}},
      {"ContPed2PedConservative", wxT("Continuous Petri Net"), ContinuousNet,
       Maker<KR_ExportContPed2PedConservative>(), wxT("Petri Net"), {{wxT("Place"), 4}, {wxT("Transition"), 1}},
       {{wxT("Edge"), 2}}, {"Fixed", "Reversible"}, {}},
      {"ContPed2ExtPT", wxT("Continuous Petri Net"), ContinuousNet, Maker<KR_ExportContPed2ExtPT>(),
       wxT("Extended Petri Net"), {{wxT("Place"), 4}, {wxT("Transition"), 1}},
       {{wxT("Edge"), 2}, {wxT("Inhibitor Edge"), 1}, {wxT("Read Edge"), 1}}, {"Reversible"}, {"\"Fixed\""}},
      {"ContPed2StochPed", wxT("Continuous Petri Net"), ContinuousNet, Maker<KR_ExportContPed2StochPed>(),
       wxT("Stochastic Petri Net"), {{wxT("Place"), 4}, {wxT("Transition"), 1}},
       {{wxT("Edge"), 2}, {wxT("Inhibitor Edge"), 1}, {wxT("Read Edge"), 1}, {wxT("Modifier Edge"), 1}},
       {"Reversible"}, {"\"FunctionList\""}},
      {"ExtPT2ContPed", wxT("Extended Petri Net"), ExtendedNet, Maker<KR_ExportExtPT2ContPed>(),
       wxT("Continuous Petri Net"), {{wxT("Place, Continuous"), 5}, {wxT("Transition, Continuous"), 1}},
       {{wxT("Edge"), 2}, {wxT("Read Edge"), 1}, {wxT("Inhibitor Edge"), 1}}, {"255,0,0"}, {}},
      {"ExtPT2Ped", wxT("Extended Petri Net"), ExtendedNet, Maker<KR_ExportExtPT2Ped>(), wxT("Petri Net"),
       {{wxT("Place"), 5}, {wxT("Transition"), 1}}, {{wxT("Edge"), 4}}, {"Fixed", "255,0,0", "255,0,255", "255,220,0"},
       {"143,188,143"}},
      {"ExtPT2StochPed", wxT("Extended Petri Net"), ExtendedNet, Maker<KR_ExportExtPT2StochPed>(),
       wxT("Stochastic Petri Net"), {{wxT("Place"), 5}, {wxT("Transition"), 1}},
       {{wxT("Edge"), 2}, {wxT("Read Edge"), 1}, {wxT("Inhibitor Edge"), 1}, {wxT("Reset Edge"), 1},
        {wxT("Equal Edge"), 1}},
       {}, {"MassAction(1)"}},
      {"Ped2HPN", wxT("Petri Net"), PlainNet, Maker<KR_Export2HPN>(), wxT("Hybrid Petri Net"),
       {{wxT("Place"), 2}, {wxT("Transition"), 1}}, {{wxT("Edge"), 2}}, {}, {}},
      {"HPN2CPN", wxT("Hybrid Petri Net"), HybridNet, Maker<KR_ExportHPN2CPN>(), wxT("Continuous Petri Net"),
       {{wxT("Place, Continuous"), 2}, {wxT("Transition, Continuous"), 5}},
       {{wxT("Edge"), 2}, {wxT("Read Edge"), 1}, {wxT("Inhibitor Edge"), 1}, {wxT("Modifier Edge"), 1}},
       {"DelayList", "PeriodicList"}, {}},
      {"HPN2SPN", wxT("Hybrid Petri Net"), HybridNet, Maker<KR_ExportHPN2SPN>(), wxT("Stochastic Petri Net"),
       {{wxT("Place"), 2}, {wxT("Transition"), 2}, {wxT("Immediate Transition"), 1},
        {wxT("Deterministic Transition"), 1}, {wxT("Scheduled Transition"), 1}},
       {{wxT("Edge"), 2}, {wxT("Read Edge"), 1}, {wxT("Inhibitor Edge"), 1}, {wxT("Reset Edge"), 1},
        {wxT("Equal Edge"), 1}, {wxT("Modifier Edge"), 1}},
       {}, {"\"DelayList\"", "\"PeriodicList\""}},
      {"ModuloNets2Ped", wxT("Modulo Petri Net"),
       [](NetBuilder& b) {
         // p1, p2, t1 and their 2 edges are what has to come through. The node m, the place u and
         // its undirected edge are extra, so the target has 2 places although the source has 3.
         PlainNet(b);
         b.Node(wxT("Modulo"), wxT("m"));
         b.Node(wxT("Place"), wxT("u"));
         b.Edge(wxT("Undirected Edge"), wxT("u"), wxT("t1"));
       },
       Maker<KR_ExportModuloNets2Ped>(), wxT("Petri Net"), {{wxT("Place"), 2}, {wxT("Transition"), 1}},
       {{wxT("Edge"), 2}}, {}, {}},
      {"MusicPed2Ped", wxT("Music Petri Net"), PlainNet, Maker<KR_ExportMusicPed2Ped>(), wxT("Petri Net"),
       {{wxT("Place"), 2}, {wxT("Transition"), 1}}, {{wxT("Edge"), 2}},
       {"\"Sound\"", "Play Sound when Transition fires"}, {}},
  };
  return s_vCases;
}

// Starts the application anew for each test and hands out documents made through its document
// manager. The tests do not delete these documents; the pointers belong to the framework.
class ConversionTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    // A failed ASSERT in SetUp keeps googletest from running the test body, so no test goes on
    // with an application that did not start.
    ASSERT_TRUE(Start({}));
    Settle();
  }
  // A new, empty document of the class.
  KR_MDI_Doc* NewDoc(const wxString& p_sNetclass) {
    // Both answers are queued before CreateDocument, because the question for the net class comes
    // up inside that call and there is no chance to answer it from here once it runs.
    korvel_test::PushChoiceAnswer(p_sNetclass.utf8_string());
    korvel_test::PushDialogAnswer(wxID_OK);
    auto* l_pcDoc = dynamic_cast<KR_MDI_Doc*>(m_pcApp->GetDocmanager()->CreateDocument(wxEmptyString, wxDOC_NEW));
    // EXPECT and not ASSERT: an ASSERT leaves with a plain return, which does not compile in a
    // function that returns a pointer. Hence the explicit nullptr below, and the ASSERT_NE on the
    // result in the tests.
    EXPECT_NE(nullptr, l_pcDoc) << p_sNetclass;
    EXPECT_TRUE(l_pcDoc && l_pcDoc->GetGraph()) << p_sNetclass;
    if (!l_pcDoc || !l_pcDoc->GetGraph()) return nullptr;
    // Makes sure that the queued answer really picked this class; otherwise the later counts would
    // be about another kind of net.
    EXPECT_EQ(p_sNetclass, l_pcDoc->GetNetclassName());
    Settle();
    korvel_test::TakeShownDialogs();
    // In the wxWidgets document classes a modified document asks on closing whether to save it.
    // Clearing the mark avoids that question; the tests clear it again after they have changed the
    // net.
    l_pcDoc->Modify(false);
    return l_pcDoc;
  }
};

}  // namespace

TEST_F(ConversionTest, EachConversionWritesAFileThatOpensAsTheTargetClass) {
  // Asked once before the loop, so a machine without the tool gives one clear message and not a
  // failure for each case. The shell's status is 0 only if the command was found and ran well.
  ASSERT_EQ(0, std::system("xmllint --version >/dev/null 2>&1")) << "xmllint (libxml2-utils) is needed";
  KORVEL_SKIP_WHEN_CONTROL_TAKEN("xmllint", korvel_test::kBadXml, korvel_test::XmllintVerdict);
  for (const ConversionCase& l_rCase : Cases()) {
    // Puts the label of the row into each failure message below, as the same lines run for all
    // rows. A failed ASSERT ends the whole test, while after a failed EXPECT the remaining rows
    // still run.
    SCOPED_TRACE(l_rCase.m_pchLabel);
    KR_MDI_Doc* l_pcDoc = NewDoc(l_rCase.m_sSource);
    ASSERT_NE(nullptr, l_pcDoc);
    NetBuilder l_cBuilder(l_pcDoc->GetGraph());
    l_rCase.m_fBuild(l_cBuilder);
    std::unique_ptr<KR_ExportConversion> l_pcRoutine(l_rCase.m_fMake());
    EXPECT_TRUE(l_pcRoutine->AcceptsDoc(KR_ExportManager::Context(l_pcDoc)));
    Dump(l_pcDoc->GetGraph());
    // Taken after the net is built and before Write, so the comparison after the export shows
    // whether the routine touched the net in memory.
    const std::string l_sBefore = Dump(l_pcDoc->GetGraph());
    // The labels in the table are all different, which gives each case a file of its own; the
    // extension is asked from the routine.
    const std::string l_sFile =
        m_cDir.file(std::string(l_rCase.m_pchLabel) + "." + l_pcRoutine->GetExtension().utf8_string());
    ASSERT_TRUE(l_pcRoutine->Write(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(l_sFile))) << l_pcRoutine->GetLastError();
    EXPECT_EQ(l_sBefore, Dump(l_pcDoc->GetGraph())) << "the net in memory changed";
    EXPECT_TRUE(XmllintAccepts(l_sFile));
    const std::string l_sText = ReadText(l_sFile);
    // This needs the name to be the first attribute of "netclass", directly behind the tag.
    EXPECT_NE(std::string::npos,
              l_sText.find("<netclass name=\"" + l_rCase.m_sTarget.utf8_string() + "\""));
    for (const char* l_pchDropped : l_rCase.m_vDropped)
      EXPECT_EQ(std::string::npos, l_sText.find(std::string("name=\"") + l_pchDropped)) << l_pchDropped;
    for (const char* l_pchHeld : l_rCase.m_vHeld) EXPECT_NE(std::string::npos, l_sText.find(l_pchHeld)) << l_pchHeld;

    // A fresh graph of the target class, apart from the document, so what is counted below can
    // only come from the file or from the making of that graph.
    TargetGraph l_cTarget = GraphOf(l_rCase.m_sTarget);
    ASSERT_NE(nullptr, l_cTarget.m_pcGraph);
    KR_XmlReader l_cReader;
    l_cReader.Read(l_cTarget.m_pcGraph.get(), wxString::FromUTF8(l_sFile));
    // The one message looked for is the reader's complaint that file and graph differ in class.
    // Other messages do not fail the case here; the counts that follow judge what was read.
    EXPECT_EQ(wxNOT_FOUND, l_cReader.GetLastError().Find(wxT("Wrong netclass."))) << l_cReader.GetLastError();
    for (const auto& l_rEntry : l_rCase.m_mNodes)
      EXPECT_EQ(l_rEntry.second, NodesOf(l_cTarget.m_pcGraph.get(), l_rEntry.first)) << l_rEntry.first;
    for (const auto& l_rEntry : l_rCase.m_mEdges)
      EXPECT_EQ(l_rEntry.second, EdgesOf(l_cTarget.m_pcGraph.get(), l_rEntry.first)) << l_rEntry.first;
    // The mark goes first, as closing a view of a modified document would ask about saving. In
    // wxWidgets the document goes away with its last view, so l_pcDoc must not be used after
    // DeleteAllViews.
    l_pcDoc->Modify(false);
    l_pcDoc->DeleteAllViews();
    Settle();
  }
}

TEST_F(ConversionTest, AFaultTreeBecomesAnExtendedFaultTreeByItsName) {
  gui_test::NamedGraph l_cTree(wxT("Fault Tree"));
  l_cTree.AddNodes(wxT("Basic Event"));
  // The one event of the tree. Its counterpart is the count of 1 at the end, since the graph read
  // into has the class but gets no element from the test.
  l_cTree->GetNodeclass(wxT("Basic Event"))->NewElement(1);
  KR_ExportFTree2ExtFTree l_cRoutine;
  const std::string l_sFile = m_cDir.file("tree.kreft");
  // The qualified name picks the Write of the base class, which takes a graph, so no document is
  // needed here. Virtual functions called from inside it still reach those of the routine.
  ASSERT_TRUE(l_cRoutine.KR_XmlWriter::Write(l_cTree.Get(), wxString::FromUTF8(l_sFile)));
  const std::string l_sText = ReadText(l_sFile);
  EXPECT_NE(std::string::npos, l_sText.find("<netclass name=\"Extended Fault Tree\""));
  gui_test::NamedGraph l_cExtended(wxT("Extended Fault Tree"));
  l_cExtended.AddNodes(wxT("Basic Event"));
  KR_XmlReader l_cReader;
  l_cReader.Read(l_cExtended.Get(), wxString::FromUTF8(l_sFile));
  EXPECT_EQ(wxNOT_FOUND, l_cReader.GetLastError().Find(wxT("Wrong netclass."))) << l_cReader.GetLastError();
  EXPECT_EQ(1u, NodesOf(l_cExtended.Get(), wxT("Basic Event")));
  EXPECT_TRUE(XmllintAccepts(l_sFile));
}

// A continuous net into a place/transition net: markings and multiplicities are rounded up to
// whole numbers, each change named in the one warning; a text that is no number is kept. A value
// with no whole-number form (negative, 2^32 or more, not finite), which the reader of the target
// would replace by 0, is refused in the box's words, and no file is written.
TEST_F(ConversionTest, MarkingsAndMultiplicitiesAreRoundedUpOrTheNetIsRefused) {
  KR_MDI_Doc* l_pcDoc = NewDoc(wxT("Continuous Petri Net"));
  ASSERT_NE(nullptr, l_pcDoc);
  NetBuilder b(l_pcDoc->GetGraph());
  // The places become p0 to p4 in this order, and the texts expected in the file are 3, 1, 100, k
  // and 3: two values rounded up, one only written in another form, one kept because it is no
  // number, one whole already.
  const std::vector<wxString> l_vMarkings = {wxT("2.5"), wxT("0.5"), wxT("1e2"), wxT("k"), wxT("3")};
  int l_nPlace = 0;
  for (const wxString& l_sMarking : l_vMarkings) {
    KR_DS_Node* l_pcPlace = b.Node(wxT("Place, Continuous"), wxString::Format(wxT("p%d"), l_nPlace++));
    l_pcPlace->GetAttribute(wxT("Marking"))->SetValueString(l_sMarking, false);
  }
  b.Node(wxT("Transition, Continuous"), wxT("t"));
  // The last argument is the multiplicity: 0.5 is expected as 1 in the file, so a small weight
  // does not turn into 0.
  b.Edge(wxT("Edge"), wxT("p0"), wxT("t"), wxT("0.5"));
  KR_ExportContPed2Ped l_cRoutine;
  const std::string l_sFile = m_cDir.file("rounded.pn");
  {
    // The capture ends with this block, so the messages of the refused exports further down are
    // not mixed into the counts here.
    korvel_test::LogCapture l_cLog;
    ASSERT_TRUE(l_cRoutine.Write(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(l_sFile)));
    // Compares the order as well: the places have to stand in the file in the order in which they
    // were made.
    EXPECT_EQ((std::vector<std::string>{"3", "1", "100", "k", "3"}), NodeValues(l_sFile, wxT("Marking")));
    EXPECT_EQ((std::vector<std::string>{"1"}), NodeValues(l_sFile, wxT("Multiplicity")));
    EXPECT_TRUE(l_cLog.Contains("Tokens and Multiplicities are converted to the smallest integer value not less than value!"));
    // One warning has to name all changes together; a separate warning for each place would make
    // this count larger than 1.
    ASSERT_EQ(1u, l_cLog.Count("has no continuous places or transitions", wxLOG_Warning));
    // The closing marks belong to the check. The entry for p3 ends directly after the name, which
    // shows that no change of marking is reported for the text k. The arc comes last and ends the
    // sentence with a full stop.
    for (const char* l_pchNamed :
         {"the continuous place p0, its marking 2.5 rounded up to 3;", "the continuous place p1, its marking 0.5 rounded up to 1;",
          "the continuous place p3;", "the continuous transition t, its rate MassAction(1) left out;",
          "the arc from p0 to t, its multiplicity 0.5 rounded up to 1."})
      EXPECT_TRUE(l_cLog.Contains(l_pchNamed)) << l_pchNamed;
    // 1e2 is 100 already: its form changes, not its value.
    EXPECT_FALSE(l_cLog.Contains("its marking 1e2"));
  }
  // The refused exports below go to the same path. The text of the good file is kept to show that
  // a refusal leaves an existing file as it was.
  const std::string l_sWritten = ReadText(l_sFile);
  // One value for each reason: -1 is negative, 5e9 is above 2^32 = 4294967296, and 1e999 is too
  // large for a double and becomes infinite. The loop variable is a wxString, not a character
  // pointer, because its methods are used below.
  for (const wxString l_sKept : {wxT("-1"), wxT("5e9"), wxT("1e999")}) {
    SCOPED_TRACE(l_sKept.utf8_string());
    // The front element is p0, the first place made, and the message expected below names it. The
    // other places keep their markings, so p0 alone is the reason for the refusal.
    l_pcDoc->GetGraph()->GetNodeclass(wxT("Place, Continuous"))->GetElements()->front()->GetAttribute(wxT("Marking"))
        ->SetValueString(l_sKept, false);
    EXPECT_FALSE(l_cRoutine.Write(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(l_sFile)));
    EXPECT_EQ("The marking " + l_sKept.utf8_string() +
                  " of the continuous place p0 has no whole-number form in the class \"Petri Net\" (it is negative, "
                  "not finite or 2^32 or more), so the net cannot be written there; nothing is exported.",
              l_cRoutine.GetLastError().utf8_string());
    EXPECT_EQ(l_sWritten, ReadText(l_sFile));
  }
  // The upper limit: 4294967294.5 goes up to 4294967295, which is 2^32 - 1 and the largest value
  // still allowed.
  EXPECT_EQ("4294967295", KR_MadeDiscrete::RoundedUp(wxT("4294967294.5")).utf8_string());
  bool l_bKept = false;
  // Half a step further the result would be 4294967296, which is 2^32, so the text comes back
  // unchanged and the flag is set. The flag starts as false to show that the call set it.
  EXPECT_EQ("4294967295.5", KR_MadeDiscrete::RoundedUp(wxT("4294967295.5"), &l_bKept).utf8_string());
  EXPECT_TRUE(l_bKept);
  // Kept as text, although C number parsing would read it as 16.
  EXPECT_EQ("0x10", KR_MadeDiscrete::RoundedUp(wxT("0x10")).utf8_string());
  EXPECT_EQ("4", KR_MadeDiscrete::RoundedUp(wxT("4.0")).utf8_string());
  // However small, a value above 0 becomes 1, so a marked place does not become an empty one.
  EXPECT_EQ("1", KR_MadeDiscrete::RoundedUp(wxT("0.001")).utf8_string());
  l_pcDoc->Modify(false);
}

// The net of such a case holds a single read edge between one place and one transition, so any
// edge in the result must stem from it. m_nEdges counts the elements in the file, m_nRead the
// edges of class "Edge" after reading.
struct ReadEdgeCase {
  const char* m_pchLabel;
  wxString m_sSource;
  std::function<KR_ExportConversion*()> m_fMake;
  size_t m_nEdges;             // "edge" elements written for the one read edge
  std::string m_sPen;          // pen of the edges' lines ("" for their own colours)
  size_t m_nRead;              // edges of the read-back net
};

TEST_F(ConversionTest, AReadEdgeIsDoubledMarkedOrKeptByTheRoutine) {
  const std::vector<ReadEdgeCase> l_vCases = {
      {"ContPed2Ped", wxT("Continuous Petri Net"), Maker<KR_ExportContPed2Ped>(), 2, "", 2},
      {"ContPed2PedConvert", wxT("Continuous Petri Net"), Maker<KR_ExportContPed2PedConvert>(), 2, "", 2},
      {"ContPed2PedRed", wxT("Continuous Petri Net"), Maker<KR_ExportContPed2PedRed>(), 2, "255,0,0", 2},
      {"ContPed2PedConservative", wxT("Continuous Petri Net"), Maker<KR_ExportContPed2PedConservative>(), 0, "", 0},
      {"ExtPT2Ped", wxT("Extended Petri Net"), Maker<KR_ExportExtPT2Ped>(), 2, "143,188,143", 2},
  };
  for (const ReadEdgeCase& l_rCase : l_vCases) {
    SCOPED_TRACE(l_rCase.m_pchLabel);
    KR_MDI_Doc* l_pcDoc = NewDoc(l_rCase.m_sSource);
    ASSERT_NE(nullptr, l_pcDoc);
    // The continuous class has its own names for places and transitions, while "Read Edge" is
    // called the same in both source classes.
    const bool l_bContinuous = l_rCase.m_sSource == wxT("Continuous Petri Net");
    NetBuilder b(l_pcDoc->GetGraph());
    KR_DS_Node* l_pcPlace = b.Node(l_bContinuous ? wxT("Place, Continuous") : wxT("Place"), wxT("p"));
    KR_DS_Node* l_pcTrans = b.Node(l_bContinuous ? wxT("Transition, Continuous") : wxT("Transition"), wxT("t"));
    // 1.2 is chosen to need rounding, so the doubled edges can be checked for the rounded value 2;
    // the extended net gets the whole number 2 from the start.
    KR_DS_Edge* l_pcRead = b.Edge(wxT("Read Edge"), wxT("p"), wxT("t"), l_bContinuous ? wxT("1.2") : wxT("2"));
    ASSERT_NE(nullptr, l_pcRead);
    std::unique_ptr<KR_ExportConversion> l_pcRoutine(l_rCase.m_fMake());
    const std::string l_sFile = m_cDir.file(std::string(l_rCase.m_pchLabel) + "_read.pn");
    ASSERT_TRUE(l_pcRoutine->Write(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(l_sFile)));
    const std::vector<FileEdge> l_vEdges = FileEdges(l_sFile);
    ASSERT_EQ(l_rCase.m_nEdges, l_vEdges.size());
    const std::string l_sP = std::to_string(l_pcPlace->GetId());
    const std::string l_sT = std::to_string(l_pcTrans->GetId());
    // The first edge runs from place to transition as the read edge did, and keeps its id. In the
    // row that expects no edges, this block and the next are skipped.
    if (!l_vEdges.empty()) {
      EXPECT_EQ(l_sP, l_vEdges[0].m_sSource);
      EXPECT_EQ(l_sT, l_vEdges[0].m_sTarget);
      EXPECT_EQ(std::to_string(l_pcRead->GetId()), l_vEdges[0].m_sId);
    }
    // The second edge is the way back, from transition to place, so that firing returns what it
    // took. It has to have an id of its own, or two edges of the file would share one.
    if (l_vEdges.size() == 2) {
      EXPECT_EQ(l_sT, l_vEdges[1].m_sSource);
      EXPECT_EQ(l_sP, l_vEdges[1].m_sTarget);
      EXPECT_NE(l_vEdges[0].m_sId, l_vEdges[1].m_sId);
    }
    for (const FileEdge& l_rEdge : l_vEdges) EXPECT_EQ(l_rCase.m_sPen, l_rEdge.m_sPen);
    // Both edges carry the rounded weight, 1.2 to 2. If one of them had kept 1.2 or been rounded
    // down to 1, the transition would take and return different amounts.
    if (l_bContinuous && l_rCase.m_nEdges) {
      EXPECT_EQ(std::vector<std::string>(l_rCase.m_nEdges, "2"), NodeValues(l_sFile, wxT("Multiplicity")));
    }
    TargetGraph l_cTarget = GraphOf(wxT("Petri Net"));
    KR_XmlReader l_cReader;
    l_cReader.Read(l_cTarget.m_pcGraph.get(), wxString::FromUTF8(l_sFile));
    EXPECT_EQ(l_rCase.m_nRead, EdgesOf(l_cTarget.m_pcGraph.get(), wxT("Edge")));
    EXPECT_EQ(1u, EdgesOf(l_pcDoc->GetGraph(), wxT("Read Edge")));
    l_pcDoc->Modify(false);
  }
}

TEST_F(ConversionTest, TheModuloConversionWritesNoEdgeToAPlaceItLeftOut) {
  KR_MDI_Doc* l_pcDoc = NewDoc(wxT("Modulo Petri Net"));
  ASSERT_NE(nullptr, l_pcDoc);
  NetBuilder b(l_pcDoc->GetGraph());
  PlainNet(b);
  b.Node(wxT("Place"), wxT("u"));
  b.Edge(wxT("Undirected Edge"), wxT("u"), wxT("t1"));
  // A plain edge at that place, as a file of another tool may hold it (drawing refuses it).
  KR_DS_Edgeclass* l_pcEdges = l_pcDoc->GetGraph()->GetEdgeclass(wxT("Edge"));
  // Made by hand and not by the builder: it is put into the list of its class and given its ends,
  // but the nodes are not told. The source net now has 3 plain edges, of which one ends at u.
  auto* l_pcStray = new KR_DS_Edge(l_pcEdges, 1);
  l_pcEdges->AddElement(l_pcStray);
  l_pcStray->SetSource(b[wxT("u")]);
  l_pcStray->SetTarget(b[wxT("t1")]);
  KR_ExportModuloNets2Ped l_cRoutine;
  const std::string l_sFile = m_cDir.file("modulo.pn");
  ASSERT_TRUE(l_cRoutine.Write(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(l_sFile)));
  const std::string l_sLeftOut = std::to_string(b[wxT("u")]->GetId());
  const std::vector<FileEdge> l_vEdges = FileEdges(l_sFile);
  // The two are p1 to t1 and t1 to p2. Neither the undirected edge nor the stray one at u may
  // appear.
  EXPECT_EQ(2u, l_vEdges.size());
  for (const FileEdge& l_rEdge : l_vEdges) {
    EXPECT_NE(l_sLeftOut, l_rEdge.m_sSource);
    EXPECT_NE(l_sLeftOut, l_rEdge.m_sTarget);
  }
  const std::string l_sText = ReadText(l_sFile);
  // The source classes hold 3 edges and 3 places, so a count of 2 shows that the number written
  // follows the elements written and not the size of the class in memory.
  EXPECT_NE(std::string::npos, l_sText.find("<edgeclass count=\"2\" name=\"Edge\""));
  EXPECT_NE(std::string::npos, l_sText.find("<nodeclass count=\"2\" name=\"Place\""));
  EXPECT_EQ(std::string::npos, l_sText.find("metadataclasses"));
  // The undirected class has to be gone altogether, not just be empty.
  EXPECT_EQ(std::string::npos, l_sText.find("Undirected Edge"));
  EXPECT_TRUE(XmllintAccepts(l_sFile));
  // The stray edge is the test's: it never was in its nodes' lists.
  l_pcEdges->GetElements()->remove(l_pcStray);
  // The edge has left the list of its class by now. Deleted earlier, it would leave a dangling
  // pointer in that list for the graph to stumble over later.
  delete l_pcStray;
  l_pcDoc->Modify(false);
}

TEST_F(ConversionTest, AFailedExportDoesNotSpoilTheNextOne) {
  KR_MDI_Doc* l_pcDoc = NewDoc(wxT("Extended Petri Net"));
  ASSERT_NE(nullptr, l_pcDoc);
  NetBuilder b(l_pcDoc->GetGraph());
  ExtendedNet(b);
  // The same routine object does all the exports of this test, since the point is whether
  // something of a failed run stays behind in it.
  KR_ExportExtPT2Ped l_cRoutine;
  // Neither folder of this path has been made, so the file cannot be opened for writing. The next
  // call fails for a different reason, an empty path.
  EXPECT_FALSE(l_cRoutine.Write(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(m_cDir.file("missing/folder/x.pn"))));
  EXPECT_FALSE(l_cRoutine.Write(KR_ExportManager::Context(l_pcDoc), wxEmptyString));
  EXPECT_TRUE(l_cRoutine.IsError());
  EXPECT_TRUE(l_cRoutine.Write(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(m_cDir.file("good.pn"))));
  // The good run has to clear the error that the two failures left set.
  EXPECT_FALSE(l_cRoutine.IsError());
  // A zipped net gives a zip file holding "model.xml".
  l_pcDoc->SetCompress(true);
  const std::string l_sZip = m_cDir.file("zipped.pn");
  ASSERT_TRUE(l_cRoutine.Write(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(l_sZip)));
  wxFFileInputStream l_cIn(wxString::FromUTF8(l_sZip));
  // Reads from l_cIn and keeps a reference to it, so it is declared second and is destroyed first.
  wxZipInputStream l_cZip(l_cIn);
  // GetNextEntry hands over a new entry that the caller has to delete, and null after the last
  // one, which ends the loop. Comparing the whole list also rules out a second entry.
  std::vector<std::string> l_vEntries;
  while (std::unique_ptr<wxZipEntry> l_pcEntry{l_cZip.GetNextEntry()}) l_vEntries.push_back(l_pcEntry->GetName().utf8_string());
  EXPECT_EQ((std::vector<std::string>{"model.xml"}), l_vEntries);
  l_pcDoc->SetCompress(false);
  l_pcDoc->Modify(false);
}

TEST_F(ConversionTest, HybridToContinuousGathersEveryPlaceAndTransition) {
  KR_MDI_Doc* l_pcDoc = NewDoc(wxT("Hybrid Petri Net"));
  ASSERT_NE(nullptr, l_pcDoc);
  NetBuilder b(l_pcDoc->GetGraph());
  HybridNet(b);
  // A second discrete place, so the expected 3 is d1, d2 and c1 together. The 5 transitions are
  // the ones HybridNet makes, one from each of its transition classes.
  b.Node(wxT("Place"), wxT("d2"));
  KR_ExportHPN2CPN l_cRoutine;
  const std::string l_sFile = m_cDir.file("gathered.cpn");
  ASSERT_TRUE(l_cRoutine.Write(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(l_sFile)));
  const std::string l_sText = ReadText(l_sFile);
  EXPECT_NE(std::string::npos, l_sText.find("<nodeclass count=\"3\" name=\"Place, Continuous\""));
  EXPECT_NE(std::string::npos, l_sText.find("<nodeclass count=\"5\" name=\"Transition, Continuous\""));
  size_t l_nPlaceElements = 0;
  // Counts how often the name occurs, going on one character behind each hit. The result has to be
  // 1: the discrete and the continuous places share one class element, and no second one of the
  // same name follows it.
  for (size_t l_nAt = l_sText.find("name=\"Place, Continuous\""); l_nAt != std::string::npos;
       l_nAt = l_sText.find("name=\"Place, Continuous\"", l_nAt + 1))
    ++l_nPlaceElements;
  EXPECT_EQ(1u, l_nPlaceElements);
  l_pcDoc->Modify(false);
}

TEST_F(ConversionTest, EachConversionHasItsPlaceInTheExportList) {
  std::vector<std::string> l_vNames;
  // The names are collected in the order in which the export manager holds its routines; the
  // pointers stay with the manager.
  for (KR_ExportRoutine* l_pcRoutine : m_pcApp->GetExportManager()->GetRoutines())
    l_vNames.push_back(l_pcRoutine->GetName().utf8_string());
  // Comparing whole vectors checks order, number and spelling at once. Equal names are separate
  // routines and each needs its own entry, and blanks at the end or doubled inside a name belong
  // to it. A routine that is added, moved or renamed needs the same change here.
  EXPECT_EQ((std::vector<std::string>{
                // The pictures head the list.
                "Export to EPS",
                "Export to LaTex",
                "Export to Report",
                "Export ODEs to LaTeX",
                "Export to MIF",
                "Export to Xfig",
                "Export to Petri Net",
                "Export to Extended Petri Net",
                "Export to Continuous Petri Net",
                "Export to Stochastic Petri Net",
                // The texts for analysis tools stand among them.
                "Export to ANDL (Tovrane & Pelund)",
                "Export to CANDL using zelk_util",
                "Export to APNN ",
                "Export to ANDL (Tovrane & Pelund)",
                "Export to ANDL using zelk_util",
                "Export to APNN ",
                "Export to SBML",
                "Export to SMART",
                "Export to GCM ",
                "Export to INA",
                "Export to LoLA",
                "Export to Maria",
                "Export to METATOOL",
                "Export ODEs to Text",
                "Export ODEs to Octave",
                "Export ODEs to Matlab ",
                "Export to PEP (low level, without layout)",
                "Export to METATOOL",
                "Export to Prod",
                "Export to TINA",
                "Export to SBML",
                "Export to SyRePa",
                "Export to INA - time intervalls",
                "Export to INA - time durations",
                "Export to Continuous Petri Net",
                "Export to Extended PT Net",
                "Export to Time PT Net",
                "Export to Time Petri Net",
                "Export to Stochastic Petri Net",
                "Export to Stochastic Petri Net",
                "Export to Extended Petri Net",
                "Export to Discrete Petri Net - convert test edges and draw inhibitor edges red",
                "Export to Discrete Petri Net - convert test edges and remove inhibitor edges",
                "Export to Discrete Petri Net - draw test and inhibitor edges red",
                "Export to Discrete Petri Net - remove inhibitor and test edges",
                "Export to Continuous Petri Net - mark Reset Edge red",
                "Export to Petri Net",
                "Export to Extended FaultTree",
                "Export to time-free Petri Net",
                "Export to Modulo Nets",
                "Export to Discrete Petri Net",
                "Export to PT",
                "Export to Music Petri Net",
                "Export to PNML",
                "Export to SBML",
                "Export to PRISM ",
                // The conversions among the coloured classes, and the unfoldings into the plain
                // classes among them.
                "Export to Extended Petri Net",
                "Export to Petri Net",
                "Export to Colored Continuous Petri Net",
                "Export to Colored Continuous Petri Net",
                "Export to Continuous Petri Net",
                "Export to Stochastic Petri Net",
                "Export to Colored Extended Petri Net",
                "Export to Colored Stochastic Petri Net",
                "Export to Colored Petri Net",
                "Export to Colored Extended Petri Net",
                "Export to Colored Extended Petri Net",
                "Export to Colored Petri Net",
                "Export to Colored Petri Net",
                "Export to Colored Stochastic Petri Net",
                "Export to Colored Continuous Petri Net",
                "Export to Colored Petri Net",
                "Export to Colored Extended Petri Net",
                "Export to Colored Stochastic Petri Net",
                "Export to Colored Continuous Petri Net",
                "Export to Colored Stochastic Petri Net",
                "Export to Colored Continuous Petri Net",
                "Export to Colored Stochastic Petri Net",
                "Export to Colored Extended Petri Net",
                "Export to Colored Petri Net",
                "Export to Hybrid Petri Net",
                "Export to Colored  Hybrid Petri Net",
                "Export to Colored  Hybrid Petri Net",
                "Export to Colored  Hybrid Petri Net",
                "Export to Colored Hybrid Petri Net",
                "Export to Colored Hybrid Petri Net",
                "Export to CPN tool",
                // The structure export's name follows the net it was last asked about.
                "",
                "Export to CSV",
                "Export to SSC",
                "Export to CSV",
                "Export to FAU",
                "Export to Modelica ",
                "Export to Hybrid Petri Net",
                "Export to Continuous Petri Net",
                "Export to Stochastic Petri Net",
                "Export to Matlab ",
                "Export to Matlab ",
            }),
            l_vNames);
}
