// The conversions of place/transition, time and stochastic nets into the other plain classes.
// One table over all of them: a net holding every class of its source class is written, the
// file summed up (classes with their counts, the table attributes, the colours of the edge
// lines) and compared with the expected summary, then read back by our reader as the target
// class; the net in memory stays as it was. Then the tables the time and stochastic targets
// gain, the renaming routines against the native save, the zip container, which routine each
// class is offered, the export through File/Export, and a doubled read edge whose nodes move
// afterwards.
#include <wx/dcclient.h>
#include <wx/filepicker.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <algorithm>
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
#include "kr_gui/formats/KR_ExportManager.h"
#include "export/conversions/KR_ExportPed.h"
#include "export/conversions/KR_ExportStochPed.h"
#include "kr_core/KR_CoreNetclasses.h"
#include "kr_core/KR_XmlReader.h"
#include "kr_core/KR_XmlWriter.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"
#include "kr_gr/KR_GR_Edge.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "export/KR_DLG_ExportProperties.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "ogl/ogl.h"

namespace {

using conversion_test::Children;
using conversion_test::Dump;
using conversion_test::GraphOf;
using conversion_test::NetBuilder;
using conversion_test::ReadText;
using conversion_test::TargetGraph;
using conversion_test::Walk;
using conversion_test::XmllintAccepts;

// How many edges leave and enter each node, in class order: what the nodes' own lists hold.
std::vector<size_t> EdgeLists(KR_DS_Graph* p_pcGraph) {
  // Two numbers go in per node, leaving edges first and entering edges second, so an edge that
  // changes direction shows as clearly as one added or lost. Comparing the vectors from before and
  // after an export reveals a turned read edge that is still registered at its nodes.
  std::vector<size_t> l_vSizes;
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses())
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      l_vSizes.push_back(l_pcNode->GetSourceEdges()->size());
      l_vSizes.push_back(l_pcNode->GetTargetEdges()->size());
    }
  return l_vSizes;
}

// Expected texts are std::string literals, so names from the net and the file are brought to UTF-8
// before they are joined or compared.
std::string Utf8(const wxString& p_sText) { return p_sText.utf8_string(); }

// The rows of a "ColList" attribute element, cell texts trimmed.
std::vector<std::vector<std::string>> Rows(wxXmlNode* p_pcAttribute) {
  // Only rows below "colList_body" are gathered, so anything else a "colList" holds, such as
  // column headings, never counts as a row. A table without rows gives an empty vector, which the
  // tests tell apart from a table with one default row.
  std::vector<std::vector<std::string>> l_vRows;
  for (wxXmlNode* l_pcList : Children(p_pcAttribute, "colList"))
    for (wxXmlNode* l_pcBody : Children(l_pcList, "colList_body"))
      for (wxXmlNode* l_pcRow : Children(l_pcBody, "colList_row")) {
        std::vector<std::string> l_vRow;
        for (wxXmlNode* l_pcCol : Children(l_pcRow, "colList_col"))
          l_vRow.push_back(Utf8(l_pcCol->GetNodeContent().Trim().Trim(false)));
        l_vRows.push_back(l_vRow);
      }
  return l_vRows;
}

// The file in short, one line per part:
//   the net class;
//   each node class: name, "count" (or "-" without one) and the nodes it holds;
//   each edge class the same;
//   how many attributes of each table name the file holds;
//   the pen and brush of each edge line in file order ("-" for none).
std::string Summary(const std::string& p_sPath) {
  wxXmlDocument l_cDoc;
  // A file that does not parse gives a text no expected summary equals, so the comparison fails
  // with a readable message and no null root is walked.
  if (!l_cDoc.Load(wxString::FromUTF8(p_sPath))) return "unreadable";
  wxXmlNode* l_pcRoot = l_cDoc.GetRoot();
  std::string l_sOut;
  // The names are appended, not assigned: a second "netclass" element would lengthen the first
  // line of the summary and so fail the comparison.
  for (wxXmlNode* l_pcNetclass : Children(l_pcRoot, "netclass")) l_sOut += Utf8(l_pcNetclass->GetAttribute("name"));
  for (const char* l_pchList : {"nodeclasses", "edgeclasses"}) {
    l_sOut += "\n";
    // The first letter of the list name picks the singular element name, and the same trick picks
    // "node" or "edge" below. The written "count" and the elements really found are put side by
    // side: "Edge 1/3" is a class that states one edge and holds three, "Place -/6" one that
    // states nothing and holds six.
    const char* l_pchClass = l_pchList[0] == 'n' ? "nodeclass" : "edgeclass";
    for (wxXmlNode* l_pcList : Children(l_pcRoot, l_pchList))
      for (wxXmlNode* l_pcClass : Children(l_pcList, l_pchClass))
        l_sOut += Utf8(l_pcClass->GetAttribute("name")) + " " + Utf8(l_pcClass->GetAttribute("count", "-")) + "/" +
                  std::to_string(Children(l_pcClass, l_pchClass[0] == 'n' ? "node" : "edge").size()) + "; ";
  }
  // Names that never occur are read later with operator[], which creates them as 0, so an absent
  // table is printed as "=0" and not left out.
  std::map<std::string, int> l_mTables;
  std::string l_sPens;
  Walk(l_pcRoot, [&](wxXmlNode* p_pcNode) {
    if (p_pcNode->GetName() == "attribute") {
      const std::string l_sName = Utf8(p_pcNode->GetAttribute("name"));
      for (const char* l_pchTable : {"Fixed", "FunctionList", "DelayList", "PeriodicList", "Duration", "Interval"})
        if (l_sName == l_pchTable) ++l_mTables[l_sName];
    }
    // An edge's own line sits at edge/graphics/graphic, so its grandparent is the edge. The label
    // of an edge attribute sits one level deeper, below the attribute, and is skipped. Asking for
    // "points" as well keeps out graphics that are no line.
    if (p_pcNode->GetName() == "graphic" && p_pcNode->GetParent()->GetParent()->GetName() == "edge" &&
        !Children(p_pcNode, "points").empty())
      l_sPens += Utf8(p_pcNode->GetAttribute("pen", "-")) + "/" + Utf8(p_pcNode->GetAttribute("brush", "-")) + " ";
  });
  l_sOut += "\n";
  // The list is walked again in its written order, because the map would give the names
  // alphabetically. The blank after each number belongs to the text the expected summaries repeat.
  for (const char* l_pchTable : {"Fixed", "FunctionList", "DelayList", "PeriodicList", "Duration", "Interval"})
    l_sOut += std::string(l_pchTable) + "=" + std::to_string(l_mTables[l_pchTable]) + " ";
  return l_sOut + "\n" + l_sPens;
}

// "class count" of every node and edge class holding elements, and the constants.
std::string Counts(KR_DS_Graph* p_pcGraph) {
  // Classes without elements are left out here, so the expected text names just what was read. A
  // class of the source that the reader dropped is therefore noticed by its absence.
  std::string l_sOut;
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses())
    if (!l_pcClass->GetElements()->empty())
      l_sOut += Utf8(l_pcClass->GetName()) + " " + std::to_string(l_pcClass->GetElements()->size()) + "; ";
  for (KR_DS_Edgeclass* l_pcClass : *p_pcGraph->GetEdgeclasses())
    if (!l_pcClass->GetElements()->empty())
      l_sOut += Utf8(l_pcClass->GetName()) + " " + std::to_string(l_pcClass->GetElements()->size()) + "; ";
  // Unlike the node and edge classes, the constants are printed even when there are none, as
  // "constants 0", as long as the net class has the metadata class at all.
  if (KR_DS_Metadataclass* l_pcConstants = p_pcGraph->GetMetadataclass(wxT("Constant Class")))
    l_sOut += "constants " + std::to_string(l_pcConstants->GetElements()->size());
  return l_sOut;
}

// Starts the program on demand and creates empty documents without a user: answers are queued
// first, then the document manager is asked for a document. Tests fill the graph through
// NetBuilder and mark the document unmodified again before they let go of it.
class PlainConversionTest : public DocumentTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first and torn down last, so the dialog helper is called while
    // the base fixture is in place.
    DocumentTest::SetUp();
    korvel_test::TakeShownDialogs();
  }
  void TearDown() override {
    korvel_test::TakeShownDialogs();
    DocumentTest::TearDown();
  }
  // A new document of the class; the program is started by the first one.
  KR_MDI_Doc* NewDoc(const wxString& p_sNetclass) {
    // Starting is left to the first document because one test starts the program with a file of
    // its own. A failed start gives null, which the tests assert on.
    if (!m_bStarted) {
      if (!Start({})) return nullptr;
      Settle();
      m_bStarted = true;
    }
    // Both answers have to be queued before CreateDocument, since the question for the net class
    // is put during that call: first the class to choose, then OK.
    korvel_test::PushChoiceAnswer(Utf8(p_sNetclass));
    korvel_test::PushDialogAnswer(wxID_OK);
    auto* l_pcDoc = dynamic_cast<KR_MDI_Doc*>(m_pcApp->GetDocmanager()->CreateDocument(wxEmptyString, wxDOC_NEW));
    // A refused creation, a document of another type and a document without a graph all come out
    // as null, so a caller has a single thing to check.
    if (!l_pcDoc || !l_pcDoc->GetGraph()) return nullptr;
    Settle();
    korvel_test::TakeShownDialogs();
    // wxWidgets asks whether to save when a modified document is closed. Clearing the flag keeps
    // that question from coming up with no answer queued for it.
    l_pcDoc->Modify(false);
    return l_pcDoc;
  }
  // True once the program runs. A test that calls Start itself has to set this, or a later NewDoc
  // would start the program a second time.
  bool m_bStarted = false;
};

// A place/transition (or time) net: two places, two transitions, coarse nodes, plain edges (one
// bent), two constants (these classes hold whole numbers only).
void PlainNet(NetBuilder& b) {
  // The nodes come first because the edges below name their ends by these names. The numbers of
  // nodes, edges and constants here are repeated in PlainSummary and PlainRead, so a change to one
  // needs the others changed too.
  b.Node(wxT("Place"), wxT("p1"))->GetAttribute(wxT("Marking"))->SetValueString(wxT("3"), false);
  b.Node(wxT("Place"), wxT("p2"));
  b.Node(wxT("Transition"), wxT("t1"));
  b.Node(wxT("Transition"), wxT("t2"));
  b.Node(wxT("Coarse Place"), wxT("cp"));
  b.Node(wxT("Coarse Transition"), wxT("ct"));
  // This edge and the next two make the "Edge 3/3" of the summary, and since none has a colour of
  // its own, also its three "-/- " entries.
  b.BentEdge(wxT("Edge"), wxT("p1"), wxT("t1"));
  b.Edge(wxT("Edge"), wxT("t1"), wxT("p2"));
  b.Edge(wxT("Edge"), wxT("p2"), wxT("t2"));
  b.Constant(wxT("k"), wxT("int"), wxT("2"));
  b.Constant(wxT("n"), wxT("int"), wxT("5"));
}

// A stochastic net with every node and edge class: a "Fixed" place, the four transition
// kinds with delays and a schedule, a look-up table, coarse nodes, a read edge with two bends,
// inhibitor, reset, equal and modifier edges, an int and a double constant. (Parameters are
// constants in this class: it has no parameter nodes.)
void StochasticNet(NetBuilder& b) {
  // "Fixed" is set on p1 alone, yet the summaries that keep the attribute say "Fixed=6": what is
  // counted is the attribute written at each of the six places, not the value 1.
  b.Node(wxT("Place"), wxT("p1"))->GetAttribute(wxT("Fixed"))->SetValueString(wxT("1"), false);
  for (const wxChar* l_pchPlace : {wxT("p2"), wxT("p3"), wxT("p4"), wxT("p5"), wxT("p6")}) b.Node(wxT("Place"), l_pchPlace);
  // One transition of each kind. The plain targets fold them into a single class, which is where
  // "Transition 4/4" comes from, while the stochastic graph keeps them in four.
  b.Node(wxT("Transition"), wxT("t"));
  b.Node(wxT("Immediate Transition"), wxT("i"));
  // The cast relies on "DelayList" being a table attribute. Row 0 is written without being
  // appended, so a new transition must already bring one row. The result is A=5 and B=7, and the
  // time net test expects just these two rows as the duration.
  auto* l_pcDelays = static_cast<KR_DS_ColListAttribute*>(
      b.Node(wxT("Deterministic Transition"), wxT("d"))->GetAttribute(wxT("DelayList")));
  l_pcDelays->SetCell(0, 0, wxT("A"));
  l_pcDelays->SetCell(0, 1, wxT("5"));
  // The index comes from the call and is not assumed to be 1, so the next two cells always land in
  // the row just added.
  const unsigned l_nRow = l_pcDelays->AppendEmptyRow();
  l_pcDelays->SetCell(l_nRow, 0, wxT("B"));
  l_pcDelays->SetCell(l_nRow, 1, wxT("7"));
  auto* l_pcSchedule = static_cast<KR_DS_ColListAttribute*>(
      b.Node(wxT("Scheduled Transition"), wxT("s"))->GetAttribute(wxT("PeriodicList")));
  // The four cells differ from each other so that a mixed-up column shows. Of "Main", 0, 10, 100
  // the interval of the time net takes columns 0, 1 and 3, giving "Main", 0, 100; the 10 in column
  // 2 is not carried over.
  for (unsigned c = 0; c < 4; ++c) l_pcSchedule->SetCell(0, c, wxString::FromUTF8(std::vector<const char*>{"Main", "0", "10", "100"}[c]));
  b.Node(wxT("LookupTable"), wxT("lt"));
  b.Node(wxT("Coarse Place"), wxT("cp"));
  b.Node(wxT("Coarse Transition"), wxT("ct"));
  // Each of the six edges gets a place of its own, p1 to p6, so no two edges share both ends. For
  // the place/transition and time targets only the first two count: the plain edge, the read edge
  // and the read edge's turned copy make three.
  b.Edge(wxT("Edge"), wxT("p1"), wxT("t"));
  b.BentEdge(wxT("Read Edge"), wxT("p2"), wxT("t"));
  b.Edge(wxT("Inhibitor Edge"), wxT("p3"), wxT("i"));
  b.Edge(wxT("Reset Edge"), wxT("p4"), wxT("d"));
  b.Edge(wxT("Equal Edge"), wxT("p5"), wxT("s"));
  b.Edge(wxT("Modifier Edge"), wxT("p6"), wxT("t"));
  // The two types matter: the continuous net reads both constants back, while the extended,
  // place/transition and time nets end up with k alone, hence "constants 2" in one row of the
  // table and "constants 1" in the others.
  b.Constant(wxT("k"), wxT("int"), wxT("2"));
  b.Constant(wxT("r"), wxT("double"), wxT("0.5"));
}

template <class ROUTINE>
std::function<KR_ExportConversion*()> Maker() {
  // The table keeps factories instead of routines, so each use gets a fresh routine without the
  // error text of an earlier one. The caller owns the object, and the tests put it straight into a
  // unique_ptr.
  return [] { return new ROUTINE; };
}

// One row of the table: how to build the source, which routine to run, and what the file and the
// net read back must look like. The file and the reading are judged apart because they can differ,
// as with a look-up table that is written but not read.
struct PlainCase {
  const char* m_pchLabel;
  wxString m_sSource;
  // Returns a new object on each call, which the caller has to delete.
  std::function<KR_ExportConversion*()> m_fMake;
  // Used to make the empty graph the file is read into, so it has to be the exact name of a net
  // class.
  wxString m_sTarget;
  std::string m_sSummary;  // Summary() of the file
  std::string m_sRead;     // Counts() of the net read back
  // Empty by default, so rows whose target knows all the classes in the file need not mention it.
  std::vector<const char*> m_vSkipped = {};  // classes the reader passes over
};

std::string PlainSummary(const std::string& p_sNetclass, const std::string& p_sPlace, const std::string& p_sTransition,
                         const std::string& p_sFunctions) {
  // The fixed numbers are those of PlainNet. Only the names and the number of rate functions vary:
  // a stochastic target gets "2", one for each ordinary transition and none for the coarse one.
  // Time net to place/transition net cannot use this text, because its file still holds two
  // durations and two intervals.
  return p_sNetclass + "\n" + p_sPlace + " 2/2; " + p_sTransition +
         " 2/2; Coarse Place 1/1; Coarse Transition 1/1; \nEdge 3/3; \nFixed=0 FunctionList=" + p_sFunctions +
         " DelayList=0 PeriodicList=0 Duration=0 Interval=0 \n-/- -/- -/- ";
}
std::string PlainRead(const std::string& p_sPlace, const std::string& p_sTransition) {
  // The order is that of Counts: node classes, edge classes, then constants. Here each number
  // stands once, since a graph in memory has no separate stated count.
  return p_sPlace + " 2; " + p_sTransition + " 2; Coarse Place 1; Coarse Transition 1; Edge 3; constants 2";
}

const std::vector<PlainCase>& Cases() {
  // Built on the first call and kept until the program ends, so the reference handed out stays
  // valid. Two tests walk the same rows, one to convert and one to check which source class is
  // accepted.
  static const std::vector<PlainCase> s_vCases = {
      {"Ped2ExtPT", wxT("Petri Net"), Maker<KR_ExportPed2ExtPT>(), wxT("Extended Petri Net"),
       PlainSummary("Extended Petri Net", "Place", "Transition", "0"), PlainRead("Place", "Transition")},
      {"Ped2ModuloNets", wxT("Petri Net"), Maker<KR_ExportPed2ModuloNets>(), wxT("Modulo Petri Net"),
       PlainSummary("Modulo Petri Net", "Place", "Transition", "0"), PlainRead("Place", "Transition")},
      {"Ped2MusicPed", wxT("Petri Net"), Maker<KR_ExportPed2MusicPed>(), wxT("Music Petri Net"),
       PlainSummary("Music Petri Net", "Place", "Transition", "0"), PlainRead("Place", "Transition")},
      {"Ped2TimePT", wxT("Petri Net"), Maker<KR_ExportPed2TimePT>(), wxT("Time Petri Net"),
       PlainSummary("Time Petri Net", "Place", "Transition", "0"), PlainRead("Place", "Transition")},
      {"Ped2StochPed", wxT("Petri Net"), Maker<KR_ExportPed2StochPed>(), wxT("Stochastic Petri Net"),
       PlainSummary("Stochastic Petri Net", "Place", "Transition", "2"), PlainRead("Place", "Transition")},
      {"Ped2ContPed", wxT("Petri Net"), Maker<KR_ExportPed2ContPed>(), wxT("Continuous Petri Net"),
       PlainSummary("Continuous Petri Net", "Place, Continuous", "Transition, Continuous", "0"),
       PlainRead("Place, Continuous", "Transition, Continuous")},
      {"TimePT2Ped", wxT("Time Petri Net"), Maker<KR_ExportTimePT2Ped>(), wxT("Petri Net"),
       "Petri Net\nPlace 2/2; Transition 2/2; Coarse Place 1/1; Coarse Transition 1/1; \nEdge 3/3; \n"
       "Fixed=0 FunctionList=0 DelayList=0 PeriodicList=0 Duration=2 Interval=2 \n-/- -/- -/- ",
       PlainRead("Place", "Transition")},
      // Places keep "Fixed", ordinary and immediate transitions their rate functions; the
      // look-up table is left out; equal and reset edges, which the class lacks, too.
      {"StochPed2ContPed", wxT("Stochastic Petri Net"), Maker<KR_ExportStochPed2ContPed>(),
       wxT("Continuous Petri Net"),
       "Continuous Petri Net\n"
       "Place, Continuous 6/6; Transition, Continuous 4/4; Coarse Place 1/1; Coarse Transition 1/1; \n"
       "Edge 1/1; Read Edge 1/1; Inhibitor Edge 1/1; Modifier Edge 1/1; \n"
       "Fixed=6 FunctionList=2 DelayList=0 PeriodicList=0 Duration=0 Interval=0 \n"
       "-/- -/- -/- -/- ",
       "Place, Continuous 6; Transition, Continuous 4; Coarse Place 1; Coarse Transition 1; Edge 1; "
       "Inhibitor Edge 1; Read Edge 1; Modifier Edge 1; constants 2"},
      // Classes other than the transitions without "count"; modifier edges and the double
      // constant left out; the look-up table written, and passed over by the reader.
      {"StochPed2ExtPT", wxT("Stochastic Petri Net"), Maker<KR_ExportStochPed2ExtPT>(), wxT("Extended Petri Net"),
       "Extended Petri Net\n"
       "Place -/6; Transition 4/4; Coarse Place -/1; Coarse Transition -/1; LookupTable -/1; \n"
       "Edge 1/1; Read Edge 1/1; Inhibitor Edge 1/1; Reset Edge 1/1; Equal Edge 1/1; \n"
       "Fixed=6 FunctionList=0 DelayList=0 PeriodicList=0 Duration=0 Interval=0 \n"
       "-/- -/- -/- -/- -/- ",
       "Place 6; Transition 4; Coarse Place 1; Coarse Transition 1; Edge 1; Read Edge 1; Inhibitor Edge 1; "
       "Reset Edge 1; Equal Edge 1; constants 1",
       {"LookupTable", "Simulation Properties", "Simulation Results"}},
      // One edge class counting the plain edges: the plain edge, the read edge and its turned
      // copy in the read edge's colour; the inhibitor, reset and equal edges, which no plain
      // edge means, left out.
      {"StochPed2Ped", wxT("Stochastic Petri Net"), Maker<KR_ExportStochPed2Ped>(), wxT("Petri Net"),
       "Petri Net\n"
       "Place -/6; Transition 4/4; Coarse Place -/1; Coarse Transition -/1; LookupTable -/1; \n"
       "Edge 1/3; \n"
       "Fixed=0 FunctionList=0 DelayList=0 PeriodicList=0 Duration=0 Interval=0 \n"
       "-/- 143,188,143/143,188,143 143,188,143/143,188,143 ",
       "Place 6; Transition 4; Coarse Place 1; Coarse Transition 1; Edge 3; constants 1",
       {"LookupTable", "Simulation Properties", "Simulation Results"}},
      // As the place/transition net, with counts everywhere, and durations and intervals for
      // every transition; the time net's reader refuses a constant of type double, which stays
      // behind.
      {"StochPed2TimePT", wxT("Stochastic Petri Net"), Maker<KR_ExportStochPed2TimePT>(), wxT("Time Petri Net"),
       "Time Petri Net\n"
       "Place 6/6; Transition 4/4; Coarse Place 1/1; Coarse Transition 1/1; LookupTable 1/1; \n"
       "Edge 1/3; \n"
       "Fixed=0 FunctionList=0 DelayList=0 PeriodicList=0 Duration=4 Interval=4 \n"
       "-/- 143,188,143/143,188,143 143,188,143/143,188,143 ",
       "Place 6; Transition 4; Coarse Place 1; Coarse Transition 1; Edge 3; constants 1",
       {"LookupTable", "Simulation Properties", "Simulation Results"}},
  };
  return s_vCases;
}

}  // namespace

// Takes each row of the table through build, snapshot, write, check and read back. The snapshots
// have to be taken after the net is built and before Write, or the comparison would blame the
// builder's own changes on the export.
TEST_F(PlainConversionTest, EachConversionWritesTheExpectedFileThatOpensAsItsTarget) {
  // The test ends here if the tool cannot be run; otherwise each later check with xmllint would
  // fail and look like a broken file.
  ASSERT_EQ(0, std::system("xmllint --version >/dev/null 2>&1")) << "xmllint (libxml2-utils) is needed";
  KORVEL_SKIP_WHEN_CONTROL_TAKEN("xmllint", korvel_test::kBadXml, korvel_test::XmllintVerdict);
  for (const PlainCase& l_rCase : Cases()) {
    // Puts the row's label into any failure message of this round, since all rows share the same
    // lines of code.
    SCOPED_TRACE(l_rCase.m_pchLabel);
    KR_MDI_Doc* l_pcDoc = NewDoc(l_rCase.m_sSource);
    ASSERT_NE(nullptr, l_pcDoc);
    KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
    NetBuilder l_cBuilder(l_pcGraph);
    // The builder is chosen by what the source class can do, not by its name. A stochastic source
    // gets the net with all its edge kinds; the place/transition and time sources get the small
    // one, whose classes both of them have.
    if (KR_DS_NetclassTraits::OfGraph(l_pcGraph).Simulates(KR_DS_SIMULATION_STOCHASTIC))
      StochasticNet(l_cBuilder);
    else
      PlainNet(l_cBuilder);
    const std::string l_sBefore = Dump(l_pcGraph);
    const std::vector<size_t> l_vListsBefore = EdgeLists(l_pcGraph);
    std::unique_ptr<KR_ExportConversion> l_pcRoutine(l_rCase.m_fMake());
    // Label and extension together give each row a file of its own, although several rows share an
    // extension.
    const std::string l_sFile = m_cDir.file(std::string(l_rCase.m_pchLabel) + "." + Utf8(l_pcRoutine->GetExtension()));
    ASSERT_TRUE(l_pcRoutine->Write(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(l_sFile))) << l_pcRoutine->GetLastError();
    EXPECT_TRUE(XmllintAccepts(l_sFile));
    EXPECT_EQ(l_rCase.m_sSummary, Summary(l_sFile));
    EXPECT_EQ(l_sBefore, Dump(l_pcGraph)) << "the net in memory changed";
    // Converting to a place/transition or time net doubles read edges. For p2 and t of the
    // stochastic net, a copy left behind would raise one number of each in this vector.
    EXPECT_EQ(l_vListsBefore, EdgeLists(l_pcGraph)) << "the nodes' edge lists changed";

    // The target graph is owned by this object, which has to live as long as the graph is used
    // below.
    TargetGraph l_cTarget = GraphOf(l_rCase.m_sTarget);
    ASSERT_NE(nullptr, l_cTarget.m_pcGraph);
    KR_XmlReader l_cReader;
    // The result of Read is not used, because the error text also carries notes on classes passed
    // over, which some rows expect. The checks look for particular sentences in that text instead.
    l_cReader.Read(l_cTarget.m_pcGraph.get(), wxString::FromUTF8(l_sFile));
    EXPECT_EQ(wxNOT_FOUND, l_cReader.GetLastError().Find(wxT("Wrong netclass."))) << l_cReader.GetLastError();
    // A reader that gave up part way would leave fewer elements, so the counts also show that the
    // rest of the file was read.
    EXPECT_EQ(l_rCase.m_sRead, Counts(l_cTarget.m_pcGraph.get())) << l_cReader.GetLastError();
    // A class the target lacks (the look-up table, the stochastic simulation's settings and
    // results) is passed over with a word, the rest read.
    for (const char* l_pchSkipped : l_rCase.m_vSkipped)
      EXPECT_NE(wxNOT_FOUND, l_cReader.GetLastError().Find(wxString::Format(wxT("Unknown class \"%s\" was not read."),
                                                                            l_pchSkipped)))
          << l_pchSkipped << ": " << l_cReader.GetLastError();
    // The flag is cleared first so that closing asks nothing. In wxWidgets a document goes away
    // with its last view, so neither the document nor its graph may be used after the next line.
    l_pcDoc->Modify(false);
    l_pcDoc->DeleteAllViews();
    Settle();
  }
}

namespace {

// The table attributes of each "node" element of the file, by the node's name.
std::map<std::string, std::map<std::string, std::vector<std::vector<std::string>>>> NodeTables(
    const std::string& p_sPath) {
  // The result leads from node name to attribute name to rows. Nodes without tables get no entry,
  // and nodes of the same name would share one, so the tests give their nodes different names. An
  // unreadable file gives an empty map.
  std::map<std::string, std::map<std::string, std::vector<std::vector<std::string>>>> l_mTables;
  wxXmlDocument l_cDoc;
  if (!l_cDoc.Load(wxString::FromUTF8(p_sPath))) return l_mTables;
  Walk(l_cDoc.GetRoot(), [&](wxXmlNode* p_pcNode) {
    if (p_pcNode->GetName() != "node") return;
    std::string l_sName;
    // The name is looked up in a pass of its own, so the tables find the right key even if they
    // stand before the "Name" attribute in the file.
    for (wxXmlNode* l_pcAttr : Children(p_pcNode, "attribute"))
      if (l_pcAttr->GetAttribute("name") == "Name") l_sName = Utf8(l_pcAttr->GetNodeContent().Trim().Trim(false));
    for (wxXmlNode* l_pcAttr : Children(p_pcNode, "attribute"))
      if (l_pcAttr->GetAttribute("type") == "ColList") l_mTables[l_sName][Utf8(l_pcAttr->GetAttribute("name"))] = Rows(l_pcAttr);
  });
  return l_mTables;
}

using TableRows = std::vector<std::vector<std::string>>;

}  // namespace

// The net built by StochasticNet is widened by three transitions with missing data, so that the
// default rows, the carried rows and the empty tables can be told apart within one file.
TEST_F(PlainConversionTest, TheTimeNetGetsDurationsFromDelaysAndIntervalsFromSchedules) {
  KR_MDI_Doc* l_pcDoc = NewDoc(wxT("Stochastic Petri Net"));
  ASSERT_NE(nullptr, l_pcDoc);
  NetBuilder b(l_pcDoc->GetGraph());
  StochasticNet(b);
  // A deterministic transition with an empty delay table, one without any, and a scheduled
  // transition without its schedule.
  auto* l_pcEmpty = static_cast<KR_DS_ColListAttribute*>(
      b.Node(wxT("Deterministic Transition"), wxT("d2"))->GetAttribute(wxT("DelayList")));
  // Removes the rows from index 0 on, which leaves a table that exists but has no row.
  l_pcEmpty->RemoveRemainingRows(0);
  KR_DS_Node* l_pcBare = b.Node(wxT("Deterministic Transition"), wxT("d3"));
  // RemoveAttribute only takes the attribute off the node and hands it back, so the test has to
  // delete it. The same holds for the schedule below.
  delete l_pcBare->RemoveAttribute(l_pcBare->GetAttribute(wxT("DelayList")));
  KR_DS_Node* l_pcUnscheduled = b.Node(wxT("Scheduled Transition"), wxT("s2"));
  delete l_pcUnscheduled->RemoveAttribute(l_pcUnscheduled->GetAttribute(wxT("PeriodicList")));
  KR_ExportStochPed2TimePT l_cRoutine;
  const std::string l_sFile = m_cDir.file("timed.tpn");
  ASSERT_TRUE(l_cRoutine.Write(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(l_sFile))) << l_cRoutine.GetLastError();
  EXPECT_TRUE(XmllintAccepts(l_sFile));
  const auto l_mTables = NodeTables(l_sFile);
  // These are the rows written for a transition whose kind has nothing to offer: a duration of 0
  // and an interval with both bounds unknown, each under the name "Main".
  const TableRows l_vNoDuration = {{"Main", "0"}}, l_vNoInterval = {{"Main", "?", "?"}};
  struct Expected {
    const char* m_pchNode;
    TableRows m_vDuration, m_vInterval;
  };
  // The kind of the transition decides, not whether data is there. A deterministic one passes on
  // its delay rows, so d2 and d3 get an empty duration and not the default of 0. In the same way
  // s2 gets an empty interval, while s turns its schedule into "Main", 0, 100.
  const Expected l_aExpected[] = {{"t", l_vNoDuration, l_vNoInterval},
                                  {"i", l_vNoDuration, l_vNoInterval},
                                  {"d", {{"A", "5"}, {"B", "7"}}, l_vNoInterval},
                                  {"s", l_vNoDuration, {{"Main", "0", "100"}}},
                                  {"d2", {}, l_vNoInterval},
                                  {"d3", {}, l_vNoInterval},
                                  {"s2", l_vNoDuration, {}}};
  for (const Expected& l_rExpected : l_aExpected) {
    SCOPED_TRACE(l_rExpected.m_pchNode);
    // Checked before at(), which would throw for a missing name and end the test without saying
    // which node it was.
    ASSERT_EQ(1u, l_mTables.count(l_rExpected.m_pchNode));
    const auto& l_mNode = l_mTables.at(l_rExpected.m_pchNode);
    // A std::map is sorted by key, so "Duration" is the first and "Interval" the last entry.
    // Together with the size of 2 checked next, this means the node has these two tables and no
    // third.
    EXPECT_EQ((std::vector<std::string>{"Duration", "Interval"}),
              (std::vector<std::string>{l_mNode.begin()->first, l_mNode.rbegin()->first}));
    EXPECT_EQ(2u, l_mNode.size()) << "rate, delay and schedule tables are left out";
    EXPECT_EQ(l_rExpected.m_vDuration, l_mNode.at("Duration"));
    EXPECT_EQ(l_rExpected.m_vInterval, l_mNode.at("Interval"));
  }
  // The time net reads the tables as its own.
  TargetGraph l_cTarget = GraphOf(wxT("Time Petri Net"));
  KR_XmlReader l_cReader;
  l_cReader.Read(l_cTarget.m_pcGraph.get(), wxString::FromUTF8(l_sFile));
  // Counts the transitions that were really examined. Without it the loop would pass in silence if
  // the reader had lost d or the whole class.
  size_t l_nChecked = 0;
  for (KR_DS_Node* l_pcNode : *l_cTarget.m_pcGraph->GetNodeclass(wxT("Transition"))->GetElements()) {
    if (l_pcNode->GetAttribute(wxT("Name"))->GetValueString() != wxT("d")) continue;
    auto* l_pcDuration = static_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(wxT("Duration")));
    // The arguments of GetCell are row and then column, so the second row is read below. The row
    // count is asserted first because that row must exist.
    ASSERT_EQ(2u, l_pcDuration->GetRowCount());
    EXPECT_EQ(wxT("B"), l_pcDuration->GetCell(1, 0));
    EXPECT_EQ(wxT("7"), l_pcDuration->GetCell(1, 1));
    ++l_nChecked;
  }
  EXPECT_EQ(1u, l_nChecked);
  l_pcDoc->Modify(false);
}

// Looks at the added rate functions in three places: in the file, in the net in memory, which must
// be left without them, and in the net read back.
TEST_F(PlainConversionTest, TheStochasticNetGetsTheDefaultRateFunctionsWithTheirLabelInTheTransitionsNet) {
  KR_MDI_Doc* l_pcDoc = NewDoc(wxT("Petri Net"));
  ASSERT_NE(nullptr, l_pcDoc);
  NetBuilder b(l_pcDoc->GetGraph());
  KR_DS_Node* l_pcTop = b.Node(wxT("Transition"), wxT("top"));
  // A transition drawn in another net, as inside a subnet.
  KR_DS_Node* l_pcInner = b.Node(wxT("Transition"), wxT("inner"), 2);
  // Taken before the export, because a label hangs below the graphic of its transition. One left
  // behind would make this list longer, even if the attribute itself had been taken off again.
  const size_t l_nChildren = l_pcTop->GetGraphics()->front()->GetGraphicChildren()->size();
  KR_ExportPed2StochPed l_cRoutine;
  const std::string l_sFile = m_cDir.file("rates.spn");
  ASSERT_TRUE(l_cRoutine.Write(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(l_sFile))) << l_cRoutine.GetLastError();
  EXPECT_TRUE(XmllintAccepts(l_sFile));
  const auto l_mTables = NodeTables(l_sFile);
  for (const char* l_pchNode : {"top", "inner"})
    EXPECT_EQ((TableRows{{"Main", "MassAction(1)"}}), l_mTables.at(l_pchNode).at("FunctionList")) << l_pchNode;
  // Each label: hidden, 45 right and 25 above its transition, in its net.
  wxXmlDocument l_cDoc;
  ASSERT_TRUE(l_cDoc.Load(wxString::FromUTF8(l_sFile)));
  // Collected in file order, so the label of "top" comes before that of "inner". A second label or
  // a missing one changes the length of the list and fails the comparison too.
  std::vector<std::string> l_vLabels;
  Walk(l_cDoc.GetRoot(), [&](wxXmlNode* p_pcNode) {
    if (p_pcNode->GetName() != "attribute" || p_pcNode->GetAttribute("name") != "FunctionList") return;
    for (wxXmlNode* l_pcGraphics : Children(p_pcNode, "graphics"))
      for (wxXmlNode* l_pcGraphic : Children(l_pcGraphics, "graphic"))
        l_vLabels.push_back(Utf8(l_pcGraphic->GetAttribute("xoff") + wxT(" ") + l_pcGraphic->GetAttribute("yoff") +
                                 wxT(" show=") + l_pcGraphic->GetAttribute("show") + wxT(" net=") +
                                 l_pcGraphic->GetAttribute("net") + wxT(" parent=") +
                                 l_pcGraphic->GetAttribute("grparent")));
  });
  // The file refers to graphics by the ids they have in memory, so the expected parents can be
  // taken from the live net after the export.
  const std::string l_sTop = std::to_string(l_pcTop->GetGraphics()->front()->GetId());
  const std::string l_sInner = std::to_string(l_pcInner->GetGraphics()->front()->GetId());
  EXPECT_EQ((std::vector<std::string>{"45.00 -25.00 show=0 net=1 parent=" + l_sTop,
                                      "45.00 -25.00 show=0 net=2 parent=" + l_sInner}),
            l_vLabels);
  // The net keeps no label of the file's.
  EXPECT_EQ(nullptr, l_pcTop->GetAttribute(wxT("FunctionList")));
  EXPECT_EQ(l_nChildren, l_pcTop->GetGraphics()->front()->GetGraphicChildren()->size());
  // Read back, each transition's label stands in its own net.
  TargetGraph l_cTarget = GraphOf(wxT("Stochastic Petri Net"));
  KR_XmlReader l_cReader;
  l_cReader.Read(l_cTarget.m_pcGraph.get(), wxString::FromUTF8(l_sFile));
  // A list of net numbers is kept per transition, not a single number, so a label read twice shows
  // up as two entries where one is expected.
  std::map<std::string, std::vector<unsigned>> l_mNets;
  for (KR_DS_Node* l_pcNode : *l_cTarget.m_pcGraph->GetNodeclass(wxT("Transition"))->GetElements())
    for (KR_Graphic* l_pcLabel : *l_pcNode->GetAttribute(wxT("FunctionList"))->GetGraphics())
      l_mNets[Utf8(l_pcNode->GetAttribute(wxT("Name"))->GetValueString())].push_back(l_pcLabel->GetNetnumber());
  EXPECT_EQ((std::map<std::string, std::vector<unsigned>>{{"top", {1}}, {"inner", {2}}}), l_mNets);
  l_pcDoc->Modify(false);
}

// Saves the same unchanged graph twice, once by the plain writer and once by the conversion, and
// compares the texts byte by byte. An extra attribute or a different order would fail here
// although the summaries in the table test might still agree.
TEST_F(PlainConversionTest, ARenamingConversionIsTheNativeSaveButForTheNetClassAndZipsLikeIt) {
  ASSERT_EQ(0, std::system("unzip -v >/dev/null 2>&1")) << "unzip is needed";
  // Only conversions that change nothing but the class name belong here. Those to the stochastic
  // or continuous net add tables or rename classes and could not pass a comparison of the text.
  struct Renaming {
    const char* m_pchLabel;
    wxString m_sSource;
    std::function<KR_ExportConversion*()> m_fMake;
    std::string m_sFrom, m_sTo;
  };
  const Renaming l_aCases[] = {
      {"Ped2ExtPT", wxT("Petri Net"), Maker<KR_ExportPed2ExtPT>(), "Petri Net", "Extended Petri Net"},
      {"Ped2ModuloNets", wxT("Petri Net"), Maker<KR_ExportPed2ModuloNets>(), "Petri Net", "Modulo Petri Net"},
      {"Ped2MusicPed", wxT("Petri Net"), Maker<KR_ExportPed2MusicPed>(), "Petri Net", "Music Petri Net"},
      {"Ped2TimePT", wxT("Petri Net"), Maker<KR_ExportPed2TimePT>(), "Petri Net", "Time Petri Net"},
      {"TimePT2Ped", wxT("Time Petri Net"), Maker<KR_ExportTimePT2Ped>(), "Time Petri Net", "Petri Net"},
  };
  for (const Renaming& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchLabel);
    KR_MDI_Doc* l_pcDoc = NewDoc(l_rCase.m_sSource);
    ASSERT_NE(nullptr, l_pcDoc);
    NetBuilder b(l_pcDoc->GetGraph());
    PlainNet(b);
    // The ending ".native" keeps this file apart from the converted one, which has the same label.
    const std::string l_sNative = m_cDir.file(std::string(l_rCase.m_pchLabel) + ".native");
    ASSERT_TRUE(KR_XmlWriter().Write(l_pcDoc->GetGraph(), wxString::FromUTF8(l_sNative)));
    std::unique_ptr<KR_ExportConversion> l_pcRoutine(l_rCase.m_fMake());
    const std::string l_sFile = m_cDir.file(std::string(l_rCase.m_pchLabel) + "." + Utf8(l_pcRoutine->GetExtension()));
    ASSERT_TRUE(l_pcRoutine->Write(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(l_sFile)));
    std::string l_sExpected = ReadText(l_sNative);
    // The quotation marks belong to the search text, so "Petri Net" does not match inside "Time
    // Petri Net". The text must be found before it is replaced, since std::string::replace throws
    // when it is given npos as the position.
    const std::string l_sFrom = "<netclass name=\"" + l_rCase.m_sFrom + "\"/>";
    ASSERT_NE(std::string::npos, l_sExpected.find(l_sFrom));
    l_sExpected.replace(l_sExpected.find(l_sFrom), l_sFrom.size(), "<netclass name=\"" + l_rCase.m_sTo + "\"/>");
    EXPECT_EQ(l_sExpected, ReadText(l_sFile));
    // A net kept zipped gives a zip holding the one entry "model.xml", the same text.
    l_pcDoc->SetCompress(true);
    const std::string l_sZip = m_cDir.file(std::string(l_rCase.m_pchLabel) + "-zipped." + Utf8(l_pcRoutine->GetExtension()));
    ASSERT_TRUE(l_pcRoutine->Write(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(l_sZip)));
    l_pcDoc->SetCompress(false);
    const std::string l_sListing = m_cDir.file("listing.txt");
    // With -Z1 unzip prints bare entry names, one to a line, so the text "model.xml" with a single
    // line end proves that there is exactly one entry. The quotes keep a path with blanks in one
    // piece for the shell.
    ASSERT_EQ(0, std::system(("unzip -Z1 '" + l_sZip + "' > '" + l_sListing + "'").c_str()));
    EXPECT_EQ("model.xml\n", ReadText(l_sListing));
    ASSERT_EQ(0, std::system(("unzip -l '" + l_sZip + "' > /dev/null").c_str()));
    const std::string l_sUnzipped = m_cDir.file("model.xml");
    // With -p only the content of the entry is sent out, without any messages, so it can be
    // compared byte by byte. The file is written anew in each round, as the redirection empties it
    // first.
    ASSERT_EQ(0, std::system(("unzip -p '" + l_sZip + "' model.xml > '" + l_sUnzipped + "'").c_str()));
    EXPECT_EQ(l_sExpected, ReadText(l_sUnzipped));
    EXPECT_TRUE(XmllintAccepts(l_sFile));
    EXPECT_TRUE(XmllintAccepts(l_sUnzipped));
    l_pcDoc->Modify(false);
    l_pcDoc->DeleteAllViews();
    Settle();
  }
}

// Sets each of the eleven conversions against each of eight net classes. Since equality is
// demanded, a routine that accepts too much fails just like one that refuses its own source.
TEST_F(PlainConversionTest, EachClassIsOfferedExactlyTheConversionsFromIt) {
  // Three of these are sources in the table: the place/transition, time and stochastic classes.
  // The other five, the hybrid one among them, must be refused by all the routines listed there.
  const std::vector<wxString> l_vClasses = {wxT("Petri Net"),           wxT("Extended Petri Net"),
                                            wxT("Time Petri Net"),      wxT("Stochastic Petri Net"),
                                            wxT("Continuous Petri Net"), wxT("Modulo Petri Net"),
                                            wxT("Music Petri Net"),     wxT("Hybrid Petri Net")};
  // The documents stay open side by side, so the pointers in this map remain valid up to the end
  // of the test.
  std::map<wxString, KR_MDI_Doc*> l_mDocs;
  for (const wxString& l_sClass : l_vClasses) {
    l_mDocs[l_sClass] = NewDoc(l_sClass);
    ASSERT_NE(nullptr, l_mDocs[l_sClass]) << l_sClass;
  }
  for (const PlainCase& l_rCase : Cases()) {
    SCOPED_TRACE(l_rCase.m_pchLabel);
    std::unique_ptr<KR_ExportConversion> l_pcRoutine(l_rCase.m_fMake());
    for (const wxString& l_sClass : l_vClasses)
      EXPECT_EQ(l_sClass == l_rCase.m_sSource, l_pcRoutine->AcceptsDoc(KR_ExportManager::Context(l_mDocs[l_sClass]))) << l_sClass;
    // A context without a document must be answered with a refusal, not with a crash.
    EXPECT_FALSE(l_pcRoutine->AcceptsDoc(KR_ExportContext()));
  }
  // One name, two routines: each class finds its own.
  KR_ExportManager* l_pcManager = m_pcApp->GetExportManager();
  // The name alone does not settle which routine is meant, so the document is handed over as well.
  // The cast gives null both when nothing is found and when the routine for the other source class
  // comes back.
  EXPECT_NE(nullptr, dynamic_cast<KR_ExportPed2ContPed*>(
                         l_pcManager->GetExportRoutine(wxT("Export to Continuous Petri Net"), l_mDocs[wxT("Petri Net")])));
  EXPECT_NE(nullptr, dynamic_cast<KR_ExportStochPed2ContPed*>(l_pcManager->GetExportRoutine(
                         wxT("Export to Continuous Petri Net"), l_mDocs[wxT("Stochastic Petri Net")])));
  for (auto& l_rDoc : l_mDocs) l_rDoc.second->Modify(false);
}

// Runs the whole way a user takes, from the menu entry over the choice of routines to one
// properties dialog per routine, on an example net instead of a built one.
TEST_F(PlainConversionTest, FileExportWritesAStochasticNetAsPlaceTransitionAndTimeNets) {
  ASSERT_TRUE(Start({CopyExample("epidemic_vaccination.spn")}));
  m_bStarted = true;
  Settle();
  ASSERT_FALSE(Docs().empty());
  KR_MDI_Doc* l_pcDoc = Docs().front();
  const std::string l_sBefore = Dump(l_pcDoc->GetGraph());
  // All answers are queued before the menu entry is chosen, because the dialogs open during that
  // call. The file names below follow the same order as the choices here: "plain" goes to the
  // place/transition net and "timed" to the time net.
  korvel_test::PushMultiChoiceAnswer({"Export to Petri Net", "Export to Time Petri Net"});
  for (const char* l_pchName : {"plain", "timed"})
    korvel_test::PushDialogAction([this, l_pchName](wxDialog* p_pcDialog) {
      auto* l_pcDialog = dynamic_cast<KR_DLG_ExportProperties*>(p_pcDialog);
      ASSERT_NE(nullptr, l_pcDialog);
      // The path is given without an extension. The files are looked for as "plain.pn" and
      // "timed.tpn" later on, so this also checks that the export adds the right one.
      l_pcDialog->GetFilePicker()->SetPath(wxString::FromUTF8(m_cDir.file(l_pchName)));
      // OK is sent as a button event, so the dialog's own handling of the button runs and takes
      // over the path just set.
      wxCommandEvent l_cPress(wxEVT_BUTTON, wxID_OK);
      l_cPress.SetEventObject(l_pcDialog);
      l_pcDialog->ProcessWindowEvent(l_cPress);
    });
  ASSERT_TRUE(gui_test::ChooseMenuEntry(ViewOf(l_pcDoc)->GetChildframe(), KR_ID_EXPORT));
  EXPECT_EQ(l_sBefore, Dump(l_pcDoc->GetGraph()));
  // Pairs each file with the class it must open as; the names carry the extensions that were left
  // out in the dialog.
  const std::pair<const char*, const wxChar*> l_aFiles[] = {{"plain.pn", wxT("Petri Net")},
                                                            {"timed.tpn", wxT("Time Petri Net")}};
  for (const auto& l_rFile : l_aFiles) {
    SCOPED_TRACE(l_rFile.first);
    const std::string l_sFile = m_cDir.file(l_rFile.first);
    EXPECT_TRUE(XmllintAccepts(l_sFile));
    TargetGraph l_cTarget = GraphOf(l_rFile.second);
    KR_XmlReader l_cReader;
    l_cReader.Read(l_cTarget.m_pcGraph.get(), wxString::FromUTF8(l_sFile));
    EXPECT_EQ(wxNOT_FOUND, l_cReader.GetLastError().Find(wxT("Wrong netclass."))) << l_cReader.GetLastError();
    // Every place and every transition of the stochastic net is there.
    size_t l_nTransitions = 0;
    // The four transition kinds of the source end up in one class of the target, so their numbers
    // are added up before they are compared. The null check covers a kind the graph does not have.
    for (const wxChar* l_pchKind : {wxT("Transition"), wxT("Immediate Transition"), wxT("Deterministic Transition"),
                                    wxT("Scheduled Transition")})
      if (KR_DS_Nodeclass* l_pcClass = l_pcDoc->GetGraph()->GetNodeclass(l_pchKind))
        l_nTransitions += l_pcClass->GetElements()->size();
    EXPECT_EQ(l_pcDoc->GetGraph()->GetNodeclass(wxT("Place"))->GetElements()->size(),
              l_cTarget.m_pcGraph->GetNodeclass(wxT("Place"))->GetElements()->size());
    EXPECT_EQ(l_nTransitions, l_cTarget.m_pcGraph->GetNodeclass(wxT("Transition"))->GetElements()->size());
  }
}

// Uses one routine object for a failing and then a succeeding export, and afterwards works with
// the net on screen, where a line of a copy that was still attached to a node shape would be moved
// and drawn.
TEST_F(PlainConversionTest, TheNodesOfADoubledReadEdgeMoveAndRedrawAfterwardsAndAFailureDoesNotStick) {
  KR_MDI_Doc* l_pcDoc = NewDoc(wxT("Stochastic Petri Net"));
  ASSERT_NE(nullptr, l_pcDoc);
  NetBuilder b(l_pcDoc->GetGraph());
  b.Node(wxT("Place"), wxT("p"));
  b.Node(wxT("Place"), wxT("q"));
  b.Node(wxT("Transition"), wxT("t"));
  // The bent edge is created first, so it and its copy are the first two edges in the file; the
  // straight edge from q and its copy follow.
  ASSERT_NE(nullptr, b.BentEdge(wxT("Read Edge"), wxT("p"), wxT("t")));
  ASSERT_NE(nullptr, b.Edge(wxT("Read Edge"), wxT("q"), wxT("t")));
  KR_ExportStochPed2Ped l_cRoutine;
  // A failed export first: the good one after it tells of itself only.
  EXPECT_FALSE(l_cRoutine.Write(KR_ExportManager::Context(l_pcDoc), wxEmptyString));
  EXPECT_NE(wxNOT_FOUND, l_cRoutine.GetLastError().Find(wxT("(!p_fileName.IsEmpty())")));
  const std::string l_sFile = m_cDir.file("read.pn");
  ASSERT_TRUE(l_cRoutine.Write(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(l_sFile))) << l_cRoutine.GetLastError();
  EXPECT_FALSE(l_cRoutine.IsError());
  // The turned copies: ends and bends the other way round, ids of their own.
  wxXmlDocument l_cDoc;
  ASSERT_TRUE(l_cDoc.Load(wxString::FromUTF8(l_sFile)));
  std::vector<wxXmlNode*> l_vEdges;
  Walk(l_cDoc.GetRoot(), [&](wxXmlNode* p_pcNode) {
    if (p_pcNode->GetName() == "edge") l_vEdges.push_back(p_pcNode);
  });
  // Two read edges, each with a turned copy, make four. The number is asserted because the lines
  // below use the first two entries directly.
  ASSERT_EQ(4u, l_vEdges.size());
  // Gives the points of an edge as "x,y" texts in file order, start first, so two lines can be
  // compared as lists.
  auto l_fPoints = [](wxXmlNode* p_pcEdge) {
    std::vector<std::string> l_vPoints;
    Walk(p_pcEdge, [&](wxXmlNode* p_pcNode) {
      if (p_pcNode->GetName() == "point")
        l_vPoints.push_back(Utf8(p_pcNode->GetAttribute("x") + wxT(",") + p_pcNode->GetAttribute("y")));
    });
    return l_vPoints;
  };
  EXPECT_EQ(l_vEdges[0]->GetAttribute("source"), l_vEdges[1]->GetAttribute("target"));
  EXPECT_EQ(l_vEdges[0]->GetAttribute("target"), l_vEdges[1]->GetAttribute("source"));
  // With the same id twice, the file would not name its edges unambiguously.
  EXPECT_NE(l_vEdges[0]->GetAttribute("id"), l_vEdges[1]->GetAttribute("id"));
  std::vector<std::string> l_vBack = l_fPoints(l_vEdges[0]);
  // Two ends and two bends. Index 1 is therefore the first bend, at 60,15, and after the reversal
  // it has to be the last bend of the copy.
  ASSERT_EQ(4u, l_vBack.size());
  EXPECT_EQ("60.00,15.00", l_vBack[1]);
  std::reverse(l_vBack.begin(), l_vBack.end());
  EXPECT_EQ(l_vBack, l_fPoints(l_vEdges[1]));
  // Both ends move and the canvas draws them: the copies' lines have left the node shapes.
  KR_GUI_Canvas* l_pcCanvas = ViewOf(l_pcDoc)->GetCanvas();
  ASSERT_NE(nullptr, l_pcCanvas);
  wxClientDC l_cDC(l_pcCanvas);
  for (const wxChar* l_pchNode : {wxT("p"), wxT("q"), wxT("t")}) {
    wxShape* l_pcShape = b[l_pchNode]->GetGraphics()->front()->GetPrimitive();
    ASSERT_NE(nullptr, l_pcShape);
    // Counts the lines still attached to each shape: one at p, one at q, and both at t. Copies
    // that had stayed attached would give 2, 2 and 4.
    EXPECT_EQ(l_pchNode == wxString(wxT("t")) ? 2u : 1u, l_pcShape->GetLines().GetCount()) << l_pchNode;
    // Moving a shape makes the library follow the lines in its list, so a copy that was deleted
    // but still listed would be touched here.
    l_pcShape->Move(l_cDC, l_pcShape->GetX() + 30, l_pcShape->GetY() + 20);
  }
  // Refresh only marks the canvas as needing to be drawn; Update has it painted at once, while the
  // test is still running.
  l_pcCanvas->Refresh();
  l_pcCanvas->Update();
  Settle();
  l_pcDoc->Modify(false);
}
