// The conversions among the five coloured net classes. One table over all twenty: per source
// class a net holding declarations (a dot and a product colour set, variables, a constant, a
// function), places with two marking rows (and a second marking set where the class keeps
// sets), every transition kind with a guard, every edge class with an inscription, parameters,
// look-up tables and coarse nodes is written, the file summed up and compared with the
// expected summary, then read back by our reader as the target class: the declarations equal
// the source's, guards and inscriptions are unchanged and the whole-net syntax check passes;
// the net in memory is as before. Then the marking sets, the colours, the export list of each
// class through File/Export, and the contest models of the test data.
#include <wx/eventfilter.h>
#include <wx/filefn.h>
#include <wx/filepicker.h>
#include <wx/checklst.h>
#include <wx/choicdlg.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ConsumerControl.h"
#include "../ConversionNets.h"
#include "DeclarationNets.h"
#include "DialogAnswers.h"
#include "DocumentFixture.h"
#include "GuiFixtures.h"
#include "LogCapture.h"
#include "TestPaths.h"
#include "export/conversions/KR_ExportColConversions.h"
#include "kr_gui/formats/KR_ExportManager.h"
#include "kr_core/KR_XmlReader.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/check/KR_CPN_SyntaxChecking.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "export/KR_DLG_ExportProperties.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

namespace {

using conversion_test::SyntaxReports;
using conversion_test::Children;
using conversion_test::Dump;
using conversion_test::GraphOf;
using conversion_test::NetBuilder;
using conversion_test::ReadText;
using conversion_test::TargetGraph;
using conversion_test::Walk;
using conversion_test::XmllintAccepts;

using Rows = std::vector<std::vector<std::string>>;

// These strings are both the answers given to the net class choice in NewDoc() and the names the
// tests compare with GetNetclassName() and with the file's netclass element, so each must match
// the program's own spelling letter for letter.
const wxString kPN = wxT("Colored Petri Net");
const wxString kEPN = wxT("Colored Extended Petri Net");
const wxString kSPN = wxT("Colored Stochastic Petri Net");
const wxString kCPN = wxT("Colored Continuous Petri Net");
const wxString kHPN = wxT("Colored Hybrid Petri Net");

// Turns a wxString into UTF-8 bytes, so that names and cells can be compared and printed as
// std::string whatever the locale is.
std::string Utf8(const wxString& p_sText) { return p_sText.utf8_string(); }

// Gives null in three cases alike: no element, no attribute of that name, or an attribute that is
// no table. Callers use the null to ask whether a class has the table at all.
KR_DS_ColListAttribute* TableOf(KR_Data* p_pcElement, const wxString& p_sName) {
  return p_pcElement ? dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(p_sName)) : nullptr;
}

// A null table gives no rows, the same as an empty one, so an edge without inscriptions compares
// equal to one whose table is empty. Every row has as many cells as the table has columns,
// whatever its own content.
Rows RowsOf(KR_DS_ColListAttribute* p_pcTable) {
  Rows l_vRows;
  if (!p_pcTable) return l_vRows;
  for (unsigned r = 0; r < p_pcTable->GetRowCount(); ++r) {
    l_vRows.emplace_back();
    for (unsigned c = 0; c < p_pcTable->GetColCount(); ++c) l_vRows.back().push_back(Utf8(p_pcTable->GetCell(r, c)));
  }
  return l_vRows;
}

// The null check stands in the loop condition, so a missing table gives an empty list.
std::vector<std::string> LabelsOf(KR_DS_ColListAttribute* p_pcTable) {
  std::vector<std::string> l_vLabels;
  for (unsigned c = 0; p_pcTable && c < p_pcTable->GetColCount(); ++c) l_vLabels.push_back(Utf8(p_pcTable->GetColLabel(c)));
  return l_vLabels;
}

// Replaces the rows of the table, adding columns for the widest row.
void SetRows(KR_DS_ColListAttribute* p_pcTable, const Rows& p_vRows) {
  // A fatal assertion leaves this function only: the test is marked as failed, but the caller goes
  // on after the call.
  ASSERT_NE(nullptr, p_pcTable);
  p_pcTable->Clear();
  // Columns are added here and never taken away. Rows of four cells put into a table of two
  // columns append two more, which is how a second marking set comes into being; their labels are
  // left to the caller.
  for (const std::vector<std::string>& l_vRow : p_vRows) {
    while (p_pcTable->GetColCount() < l_vRow.size()) p_pcTable->AppendEmptyColum();
    // The index of the new row is taken from the call, so the cells land in the row just made.
    const unsigned l_nRow = p_pcTable->AppendEmptyRow();
    for (unsigned c = 0; c < l_vRow.size(); ++c) p_pcTable->SetCell(l_nRow, c, wxString::FromUTF8(l_vRow[c]));
  }
}

// An element that is null or has no "Name" gives the empty string, so the maps keyed by this text
// below hold such elements under one shared key.
std::string NameOf(KR_Data* p_pcElement) {
  KR_DS_Attribute* l_pcName = p_pcElement ? p_pcElement->GetAttribute(wxT("Name")) : nullptr;
  return l_pcName ? Utf8(l_pcName->GetValueString()) : std::string();
}

// Asks whether the net class knows the node class, not whether the net has such nodes: a class
// without elements counts as present.
bool HasNodes(KR_DS_Graph* p_pcGraph, const wxString& p_sClass) { return p_pcGraph->GetNodeclass(p_sClass) != nullptr; }

// The fixture's texts lean on these names: places are coloured with C and PR, arcs carry x, (x,1)
// and (x,2), which are pairs of PR because 1 and 2 lie within 1-3, and guards compare x with b.
// The variable n, the constant K and the function f appear in no guard or arc; they are there for
// Declarations() to compare. A change here must keep the syntax check of the source net silent.
const char* const kDeclarations = R"(
    colorset: C | enum | a,b
    colorset: I | int | 1-3
    compound: PR | product | C,I
    variable: x | C
    variable: n | I
    constant: K | int | 2
    function: int | f | int y | y+1
)";

// The coloured fixture, drawn with the classes the source class has.
struct ColouredNet {
  // All drawing happens in the constructor and goes into the graph handed in, which the document
  // keeps; the struct itself may go out of scope at once. The checks are EXPECT ones, since
  // googletest's ASSERT macros return from the function and cannot be used in a constructor.
  explicit ColouredNet(KR_DS_Graph* p_pcGraph) : m_pcGraph(p_pcGraph), b(p_pcGraph) {
    EXPECT_TRUE(korvel_test::FillAllDeclarations(p_pcGraph, wxString::FromUTF8(kDeclarations)));
    // The continuous class has no "Place", so its places fall back to the continuous kind. The
    // hybrid class has both kinds and gets the discrete one here; its continuous part is drawn
    // further down.
    m_sPlace = HasNodes(p_pcGraph, wxT("Place")) ? wxT("Place") : wxT("Place, Continuous");
    m_sTransition = HasNodes(p_pcGraph, wxT("Transition")) ? wxT("Transition") : wxT("Transition, Continuous");
    // The rows have two cells, a colour expression and a marking. Where the class keeps sets, they
    // are replaced by wider ones just below.
    KR_DS_Node* l_pcP1 = Place(m_sPlace, wxT("p1"), wxT("C"), {{"all()", "2"}, {"a", "3"}});
    // A second marking set where the class keeps sets.
    KR_DS_ColListAttribute* l_pcMarkings = TableOf(l_pcP1, wxT("MarkingList"));
    // A class that keeps marking sets is recognised by the label of its first column. A null
    // table, from a place that could not be made, counts as no sets.
    m_bSets = l_pcMarkings && l_pcMarkings->GetColLabel(0) == wxT("Main: Color(s)");
    if (m_bSets) {
      // Each set takes two columns, colours then marking, so columns 0 and 1 are the main set and
      // columns 2 and 3 are S1. The sets do not share colours by row: in the first row the main
      // set has all() with 2 while S1 has a with 4.
      SetRows(l_pcMarkings, {{"all()", "2", "a", "4"}, {"a", "3", "b", "5"}});
      l_pcMarkings->SetColLabel(2, wxT("S1: Color(s)"));
      l_pcMarkings->SetColLabel(3, wxT("S1: Marking"));
    }
    Place(m_sPlace, wxT("p2"), wxT("PR"), {{"(a,1)", "1"}});
    // Dot is not in kDeclarations, yet the syntax check of the source net must stay silent, so the
    // net class has to bring this colour set along.
    Place(m_sPlace, wxT("pd"), wxT("Dot"), {{"all()", "1"}});
    const wxString l_aTransitions[] = {wxT("Transition"), wxT("Immediate Transition"), wxT("Deterministic Transition"),
                                       wxT("Scheduled Transition")};
    // Counts the classes present, so the names have no gaps: the stochastic and hybrid nets get t1
    // to t4, the place/transition and extended nets t1 alone, and the continuous net none, which
    // leaves the counter at 0 for the choice of m_sFirst below.
    int l_nTransition = 0;
    for (const wxString& l_sClass : l_aTransitions) {
      if (!HasNodes(p_pcGraph, l_sClass)) continue;
      const wxString l_sName = wxString::Format(wxT("t%d"), ++l_nTransition);
      // The node is made before its arcs because Arc() finds both ends by name. Each transition
      // takes x from p1 and puts the pair (x,1) into p2, so one variable links the guard and both
      // inscriptions.
      Transition(l_sClass, l_sName);
      Arc(wxT("Edge"), wxT("p1"), l_sName, wxT("x"));
      Arc(wxT("Edge"), l_sName, wxT("p2"), wxT("(x,1)"));
    }
    if (HasNodes(p_pcGraph, wxT("Transition, Continuous"))) {
      // Having "Place" as well as a continuous transition marks the hybrid class. There the
      // continuous transition works on a place c1 of its own; in the continuous class it runs from
      // p1 to p2 as the other transitions do.
      const bool l_bHybrid = m_sPlace == wxT("Place");
      const wxString l_sFrom = l_bHybrid ? wxT("c1") : wxT("p1");
      if (l_bHybrid) Place(wxT("Place, Continuous"), wxT("c1"), wxT("C"), {{"all()", "2"}});
      Transition(wxT("Transition, Continuous"), wxT("ct"));
      Arc(wxT("Edge"), l_sFrom, wxT("ct"), wxT("x"));
      // In the hybrid class this arc goes back to c1, so c1 and ct are joined in both directions.
      // Both arcs must carry the same inscription, because Inscriptions() files an edge under both
      // orders of its ends and the later one would replace the earlier.
      Arc(wxT("Edge"), wxT("ct"), l_bHybrid ? wxT("c1") : wxT("p2"), l_bHybrid ? wxT("x") : wxT("(x,2)"));
      if (l_nTransition == 0) m_sFirst = wxT("ct");
    }
    // The first discrete transition wins over ct, so in the hybrid class the remaining edges lead
    // into t1; only the continuous class uses ct.
    if (l_nTransition) m_sFirst = wxT("t1");
    // The last ordinary arc. The number of "Edge" edges is therefore two per transition and one
    // more: 2*4+1 = 9 in the stochastic net, 2*5+1 = 11 in the hybrid one and 3 in the others.
    Arc(wxT("Edge"), wxT("pd"), m_sFirst, wxT("dot"));
    // One place per other edge class, its edge into the first transition.
    const wxString l_aEdges[] = {wxT("Read Edge"), wxT("Inhibitor Edge"), wxT("Reset Edge"), wxT("Equal Edge"),
                                 wxT("Modifier Edge")};
    // Numbers the extra places over the edge classes present. With p1, p2 and pd this makes 3
    // places for the place/transition net, 3+3 = 6 for the continuous, 3+4 = 7 for the extended
    // and 3+5 = 8 for the stochastic one; c1 makes it 9 for the hybrid net.
    int l_nEdge = 0;
    for (const wxString& l_sClass : l_aEdges) {
      if (!p_pcGraph->GetEdgeclass(l_sClass)) continue;
      const wxString l_sPlace = wxString::Format(wxT("q%d"), ++l_nEdge);
      Place(m_sPlace, l_sPlace, wxT("C"), {{"all()", "1"}});
      // Each special edge runs from its own place, so no two of them share a pair of ends, and its
      // inscription can be looked up by the names of those ends.
      Arc(l_sClass, l_sPlace, m_sFirst, wxT("x"));
    }
    // The name is the class in small letters up to the first blank, followed by 1: "LookupTable"
    // becomes lookuptable1, and the three coarse classes all become coarse1. That shared name does
    // no harm to Arc(), which is not called for these nodes.
    for (const wxChar* l_pchClass : {wxT("Parameter"), wxT("LookupTable"), wxT("Coarse Place"), wxT("Coarse Transition"),
                                     wxT("Coarse Parameter"), wxT("Comment")})
      if (HasNodes(p_pcGraph, l_pchClass)) b.Node(l_pchClass, wxString(l_pchClass).Lower().BeforeFirst(' ') + wxT("1"));
  }
  // Gives null when the node cannot be made; the constructor looks at the result for p1 alone. The
  // node's class must have a "Colorset", as that attribute is used without a check.
  KR_DS_Node* Place(const wxString& p_sClass, const wxString& p_sName, const wxString& p_sColours, const Rows& p_vRows) {
    KR_DS_Node* l_pcPlace = b.Node(p_sClass, p_sName);
    if (!l_pcPlace) return nullptr;
    l_pcPlace->GetAttribute(wxT("Colorset"))->SetValueString(p_sColours, false);
    SetRows(TableOf(l_pcPlace, wxT("MarkingList")), p_vRows);
    return l_pcPlace;
  }
  // The guard goes into column 1 of the first row, and column 0 stays as the new node has it. A
  // node without a guard table is left as it is.
  void Transition(const wxString& p_sClass, const wxString& p_sName) {
    KR_DS_Node* l_pcTransition = b.Node(p_sClass, p_sName);
    if (KR_DS_ColListAttribute* l_pcGuards = TableOf(l_pcTransition, wxT("GuardList")))
      l_pcGuards->SetCell(0, 1u, wxT("x <> b"));
  }
  // Both ends are given by name, so the nodes must exist and their names must be unique among
  // those joined. Read edges are drawn with a bend: they are the ones some routines write a second
  // time turned round, so their line has more than its two ends to carry over.
  void Arc(const wxString& p_sClass, const wxString& p_sFrom, const wxString& p_sTo, const wxString& p_sInscription) {
    KR_DS_Edge* l_pcEdge = p_sClass == wxT("Read Edge") ? b.BentEdge(p_sClass, p_sFrom, p_sTo) : b.Edge(p_sClass, p_sFrom, p_sTo);
    if (KR_DS_ColListAttribute* l_pcInscription = TableOf(l_pcEdge, wxT("ExpressionList")))
      l_pcInscription->SetCell(0, 1u, p_sInscription);
  }
  KR_DS_Graph* m_pcGraph;
  NetBuilder b;
  wxString m_sPlace, m_sTransition, m_sFirst;
  bool m_bSets = false;
};

// Summary() prints the counts in this order, so adding or moving a name changes the fourth line of
// every expected summary in Cases().
const char* const kCounted[] = {"Fixed", "Reversible", "FunctionList", "DelayList", "PeriodicList", "GuardList"};

// The file in short, one line per part: the net class; each node class with its "count" (or
// "-") and the nodes it holds; the edge classes the same; how many attributes of the counted
// names the file holds; the pen and brush of each edge line in file order ("-" for none).
std::string Summary(const std::string& p_sPath) {
  wxXmlDocument l_cDoc;
  // A file that does not load gives a word no expected summary equals, so the comparison fails
  // with a readable reason and no null root is walked.
  if (!l_cDoc.Load(wxString::FromUTF8(p_sPath))) return "unreadable";
  wxXmlNode* l_pcRoot = l_cDoc.GetRoot();
  std::string l_sOut;
  for (wxXmlNode* l_pcNetclass : Children(l_pcRoot, "netclass")) l_sOut += Utf8(l_pcNetclass->GetAttribute("name"));
  for (const char* l_pchList : {"nodeclasses", "edgeclasses"}) {
    l_sOut += "\n";
    // The two list names differ in their first letter, which is enough to choose the element names
    // for nodes or for edges.
    const bool l_bNodes = l_pchList[0] == 'n';
    // The "count" attribute and the number of elements found are printed side by side because they
    // may differ. "Edge 1/2" is a class element that states 1 and holds two edges, as when a read
    // edge is written there and back; "Coarse Place -/1" states no count and holds one node.
    for (wxXmlNode* l_pcList : Children(l_pcRoot, l_pchList))
      for (wxXmlNode* l_pcClass : Children(l_pcList, l_bNodes ? "nodeclass" : "edgeclass"))
        l_sOut += Utf8(l_pcClass->GetAttribute("name")) + " " + Utf8(l_pcClass->GetAttribute("count", "-")) + "/" +
                  std::to_string(Children(l_pcClass, l_bNodes ? "node" : "edge").size()) + "; ";
  }
  std::map<std::string, int> l_mCounted;
  std::string l_sPens;
  Walk(l_pcRoot, [&](wxXmlNode* p_pcNode) {
    // Only attributes directly below a node are counted; those of edges and of declarations are
    // passed over, since their parent has another name.
    if (p_pcNode->GetName() == "attribute" && p_pcNode->GetParent()->GetName() == "node")
      ++l_mCounted[Utf8(p_pcNode->GetAttribute("name"))];
    // The line of an edge is a graphic two levels below the edge that has "points"; both
    // conditions must hold, so a graphic lying deeper, or one without points, adds nothing to the
    // list.
    if (p_pcNode->GetName() == "graphic" && p_pcNode->GetParent()->GetParent()->GetName() == "edge" &&
        !Children(p_pcNode, "points").empty())
      l_sPens += Utf8(p_pcNode->GetAttribute("pen", "-")) + "/" + Utf8(p_pcNode->GetAttribute("brush", "-")) + " ";
  });
  l_sOut += "\n";
  // Reading the map with [] gives 0 for a name the file does not hold, so each of the counted
  // names is printed, as in "DelayList=0".
  for (const char* l_pchName : kCounted) l_sOut += std::string(l_pchName) + "=" + std::to_string(l_mCounted[l_pchName]) + " ";
  // The blanks after each entry and the line break before the pens are part of the expected texts
  // in Cases().
  return l_sOut + "\n" + l_sPens;
}

// The rows of every table of the declaration classes, class by class.
std::string Declarations(KR_DS_Graph* p_pcGraph) {
  // The order of the classes matters beyond this function: ColourSets() cuts the text at "Variable
  // Class:", so the three colour set classes must stay in front of it.
  std::string l_sOut;
  for (const wxChar* l_pchClass : {wxT("Basic Colorset Class"), wxT("Structured Colorset Class"), wxT("Alias Colorset Class"),
                                   wxT("Variable Class"), wxT("Constant Class"), wxT("Function Class")}) {
    KR_DS_Metadataclass* l_pcClass = p_pcGraph->GetMetadataclass(l_pchClass);
    l_sOut += Utf8(l_pchClass) + ":";
    // A class the graph lacks leaves its label without the line break an empty class gets, so
    // lacking a class and having no declarations in it compare as different.
    if (!l_pcClass) continue;
    for (KR_DS_Metadata* l_pcElement : *l_pcClass->GetElements())
      for (KR_DS_Attribute* l_pcAttr : *l_pcElement->GetAttributes())
        if (auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(l_pcAttr))
          for (const std::vector<std::string>& l_vRow : RowsOf(l_pcTable)) {
            // Each cell is closed by a bar, so empty cells stay visible: a row of a and an empty
            // cell gives " [a||]". Attributes that are no tables are not part of the text.
            l_sOut += " [";
            for (const std::string& l_sCell : l_vRow) l_sOut += l_sCell + "|";
            l_sOut += "]";
          }
    l_sOut += "\n";
  }
  return l_sOut;
}

// Each node's guards by its name.
std::map<std::string, Rows> Guards(KR_DS_Graph* p_pcGraph) {
  // The key is the node's name alone, whatever its class, so a transition is found again after a
  // conversion has moved it into another class. Of two nodes of one name with guards, the later
  // would replace the earlier.
  std::map<std::string, Rows> l_mGuards;
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses())
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements())
      if (KR_DS_ColListAttribute* l_pcGuards = TableOf(l_pcNode, wxT("GuardList"))) l_mGuards[NameOf(l_pcNode)] = RowsOf(l_pcGuards);
  return l_mGuards;
}

// Each edge's inscriptions by its ends' names, in both directions.
std::map<std::pair<std::string, std::string>, Rows> Inscriptions(KR_DS_Graph* p_pcGraph) {
  // An edge is filed under both orders of its ends so that the turned copy of a read edge is found
  // in the source net too: q1 to t1 is drawn, and the copy t1 to q1 finds the same rows. The price
  // is that two edges between the same nodes must have equal inscriptions.
  std::map<std::pair<std::string, std::string>, Rows> l_mInscriptions;
  for (KR_DS_Edgeclass* l_pcClass : *p_pcGraph->GetEdgeclasses())
    for (KR_DS_Edge* l_pcEdge : *l_pcClass->GetElements()) {
      const Rows l_vRows = RowsOf(TableOf(l_pcEdge, wxT("ExpressionList")));
      l_mInscriptions[{NameOf(l_pcEdge->GetSource()), NameOf(l_pcEdge->GetTarget())}] = l_vRows;
      l_mInscriptions[{NameOf(l_pcEdge->GetTarget()), NameOf(l_pcEdge->GetSource())}] = l_vRows;
    }
  return l_mInscriptions;
}

// "class count" of every node and edge class holding elements.
std::string Counts(KR_DS_Graph* p_pcGraph) {
  // Classes without elements are left out, so the text does not depend on which empty classes a
  // net class brings. Nodes come first, then edges, each in the order of the graph's own lists.
  std::string l_sOut;
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses())
    if (!l_pcClass->GetElements()->empty())
      l_sOut += Utf8(l_pcClass->GetName()) + " " + std::to_string(l_pcClass->GetElements()->size()) + "; ";
  for (KR_DS_Edgeclass* l_pcClass : *p_pcGraph->GetEdgeclasses())
    if (!l_pcClass->GetElements()->empty())
      l_sOut += Utf8(l_pcClass->GetName()) + " " + std::to_string(l_pcClass->GetElements()->size()) + "; ";
  return l_sOut;
}

// Wraps the making of a routine in a function, so a table can name twenty different types in one
// column. Each call gives a new object which the caller owns; the tests put it into a unique_ptr
// at once.
template <class ROUTINE>
std::function<KR_ExportConversion*()> Maker() {
  return [] { return new ROUTINE; };
}

// One row of the conversion table. The label serves as trace text and as the name of the written
// file, so it must be unique and fit for a file name; the source and target are net class names
// such as kPN.
struct ColCase {
  const char* m_pchLabel;
  wxString m_sSource;
  std::function<KR_ExportConversion*()> m_fMake;
  wxString m_sTarget;
  // The exact text, with its trailing blanks and the order of the file's elements. Where file and
  // net differ the two columns do as well: for ColCPN2ColExtPT this one has "Parameter 1/1" and
  // the next names no parameter.
  std::string m_sSummary;  // Summary() of the file
  std::string m_sRead;     // Counts() of the net read back
};

// Filled in below from the runs, class by class.
const std::vector<ColCase>& Cases();

// Common ground of the tests below: opens documents of a given net class, closes them and reads
// written files back. The program is started once per test, at the first document, and the record
// of dialogs shown is emptied before and after each test, so that nothing is carried from one to
// the next.
class ColConversionTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    korvel_test::TakeShownDialogs();
  }
  void TearDown() override {
    // The record is emptied while the program still stands, before the base class takes its
    // fixture down.
    korvel_test::TakeShownDialogs();
    DocumentTest::TearDown();
  }
  // Creates a document as a user does through the new-document dialogs. Gives null if the program
  // does not start or if no document with a graph comes out, so callers assert on the result.
  KR_MDI_Doc* NewDoc(const wxString& p_sNetclass) {
    if (!m_bStarted) {
      if (!Start({})) return nullptr;
      Settle();
      m_bStarted = true;
    }
    // The answers must be queued before CreateDocument(), which shows the dialogs and would
    // otherwise find none waiting: first the net class, then OK for the dialog that follows.
    korvel_test::PushChoiceAnswer(Utf8(p_sNetclass));
    korvel_test::PushDialogAnswer(wxID_OK);
    auto* l_pcDoc = dynamic_cast<KR_MDI_Doc*>(m_pcApp->GetDocmanager()->CreateDocument(wxEmptyString, wxDOC_NEW));
    if (!l_pcDoc || !l_pcDoc->GetGraph()) return nullptr;
    EXPECT_EQ(p_sNetclass, l_pcDoc->GetNetclassName());
    Settle();
    korvel_test::TakeShownDialogs();
    // The new net counts as unmodified, and its dialogs are already taken from the record, so a
    // test sees just what it causes itself.
    l_pcDoc->Modify(false);
    return l_pcDoc;
  }
  // Drawing a net may mark the document as modified, and wxWidgets asks about saving a modified
  // document when its views close; clearing the mark first avoids that dialog. Treat the pointer
  // as dead after the call, because a document goes with its last view.
  void Close(KR_MDI_Doc* p_pcDoc) {
    p_pcDoc->Modify(false);
    p_pcDoc->DeleteAllViews();
    Settle();
  }
  // Reads the file as a net of the class, checking that the reader took it for one.
  TargetGraph Reopen(const std::string& p_sFile, const wxString& p_sNetclass) {
    // The graph is built for the expected class before the file is read, which is what lets the
    // reader object to a file of another class. If no graph can be made, the empty result goes
    // back and the caller's assertion stops the test.
    TargetGraph l_cTarget = GraphOf(p_sNetclass);
    EXPECT_NE(nullptr, l_cTarget.m_pcGraph);
    if (!l_cTarget.m_pcGraph) return l_cTarget;
    KR_XmlReader l_cReader;
    l_cReader.Read(l_cTarget.m_pcGraph.get(), wxString::FromUTF8(p_sFile));
    // Only the message about the net class is looked for. Other trouble in reading shows in the
    // caller's comparisons of counts, declarations, guards and inscriptions.
    EXPECT_EQ(wxNOT_FOUND, l_cReader.GetLastError().Find(wxT("Wrong netclass."))) << Utf8(l_cReader.GetLastError());
    return l_cTarget;
  }
  // Set by NewDoc(), or by a test that calls Start() itself, so that the program is not started
  // twice.
  bool m_bStarted = false;
};

}  // namespace

TEST_F(ColConversionTest, EachConversionWritesTheExpectedFileThatOpensAsItsTargetWithItsColoursIntact) {
  // A missing tool fails the test with its name; the conversions are not passed over in silence.
  ASSERT_EQ(0, std::system("xmllint --version >/dev/null 2>&1")) << "xmllint (libxml2-utils) is needed";
  KORVEL_SKIP_WHEN_CONTROL_TAKEN("xmllint", korvel_test::kBadXml, korvel_test::XmllintVerdict);
  for (const ColCase& l_rCase : Cases()) {
    SCOPED_TRACE(l_rCase.m_pchLabel);
    KR_MDI_Doc* l_pcDoc = NewDoc(l_rCase.m_sSource);
    ASSERT_NE(nullptr, l_pcDoc);
    KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
    ColouredNet l_cNet(l_pcGraph);
    bool l_bPassed = false;
    // The fixture is checked before the conversion, so a report on the net read back later can be
    // put down to the conversion or the reader and not to the drawing.
    ASSERT_EQ("", SyntaxReports(l_pcGraph, &l_bPassed)) << "the source net is sound";
    ASSERT_TRUE(l_bPassed);
    // Taken after the drawing and before the routine runs, so any change the export makes to the
    // open net shows in the comparison after Write().
    const std::string l_sBefore = Dump(l_pcGraph);
    std::unique_ptr<KR_ExportConversion> l_pcRoutine(l_rCase.m_fMake());
    EXPECT_TRUE(l_pcRoutine->AcceptsDoc(KR_ExportManager::Context(l_pcDoc)));
    // Each row has a file of its own, named by its label, so a failed row's file is not replaced
    // by the next one.
    const std::string l_sFile = m_cDir.file(std::string(l_rCase.m_pchLabel) + "." + Utf8(l_pcRoutine->GetExtension()));
    ASSERT_TRUE(l_pcRoutine->Write(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(l_sFile))) << Utf8(l_pcRoutine->GetLastError());
    EXPECT_TRUE(XmllintAccepts(l_sFile));
    EXPECT_EQ(l_rCase.m_sSummary, Summary(l_sFile));
    EXPECT_EQ(l_sBefore, Dump(l_pcGraph)) << "the net in memory changed";

    TargetGraph l_cTarget = Reopen(l_sFile, l_rCase.m_sTarget);
    ASSERT_NE(nullptr, l_cTarget.m_pcGraph);
    KR_DS_Graph* l_pcRead = l_cTarget.m_pcGraph.get();
    // Summary() looks at the file as XML while Counts() looks at what the reader made of it. Both
    // are needed: a wrong "count" shows in the first, and elements the target class does not take
    // in show in the second.
    EXPECT_EQ(l_rCase.m_sRead, Counts(l_pcRead));
    EXPECT_EQ(Declarations(l_pcGraph), Declarations(l_pcRead));
    const auto l_mGuards = Guards(l_pcGraph);
    // The loop runs over the net read back, so it proves that every guard there has its like in
    // the source. Guards that went missing are caught by GuardList= in the summary.
    for (const auto& l_rGuard : Guards(l_pcRead)) {
      ASSERT_EQ(1u, l_mGuards.count(l_rGuard.first)) << l_rGuard.first;
      EXPECT_EQ(l_mGuards.at(l_rGuard.first), l_rGuard.second) << l_rGuard.first;
    }
    const auto l_mInscriptions = Inscriptions(l_pcGraph);
    // Runs over the edges read back for the same reason, since some edge classes are left out on
    // purpose. A turned read edge is found through the second key Inscriptions() files for its
    // source.
    for (const auto& l_rInscription : Inscriptions(l_pcRead)) {
      ASSERT_EQ(1u, l_mInscriptions.count(l_rInscription.first)) << l_rInscription.first.first << "->" << l_rInscription.first.second;
      EXPECT_EQ(l_mInscriptions.at(l_rInscription.first), l_rInscription.second) << l_rInscription.first.first;
    }
    EXPECT_EQ("", SyntaxReports(l_pcRead, &l_bPassed));
    EXPECT_TRUE(l_bPassed);
    Close(l_pcDoc);
  }
}

namespace {

// What each routine writes of the fixture: into the place/transition class the transition
// kinds merged into one class at the place of the first, read edges doubled into "Edge" (in
// their class's colour where the routine marks), the other special edges, parameters, look-up
// tables and modifier edges left behind; into the continuous class equal and reset edges left
// out; into the hybrid class nothing renamed.
const std::vector<ColCase>& Cases() {
  // Built at the first call and kept. The numbers follow from ColouredNet: for ColHPN2ColSPN the
  // nine places are p1, p2, pd, c1 and q1 to q5, "Transition 2/2" is t1 with the former continuous
  // ct, and the 11 edges are 2*5+1. For ColStPN2ColPT "Edge 9/11" is the nine ordinary edges and
  // the read edge twice, whose two lines come last with the colour 143,188,143.
  static const std::vector<ColCase> s_vCases = {
      {"ColCPN2ColPT", kCPN, Maker<KR_ExportColCPN2ColPT>(), kPN,
       "Colored Petri Net\n"
       "Place 6/6; Transition 1/1; Coarse Place 1/1; Coarse Transition 1/1; \n"
       "Edge 3/3; Edge 1/2; \n"
       "Fixed=0 Reversible=0 FunctionList=0 DelayList=0 PeriodicList=0 GuardList=1 \n"
       "-/- -/- -/- -/- -/- ",
       "Place 6; Transition 1; Coarse Place 1; Coarse Transition 1; Edge 5; "},
      {"ColStPN2ColPT", kSPN, Maker<KR_ExportColStPN2ColPT>(), kPN,
       "Colored Petri Net\n"
       "Place 8/8; Transition 4/4; Coarse Place -/1; Coarse Transition -/1; \n"
       "Edge 9/11; \n"
       "Fixed=0 Reversible=0 FunctionList=0 DelayList=0 PeriodicList=0 GuardList=4 \n"
       "-/- -/- -/- -/- -/- -/- -/- -/- -/- 143,188,143/143,188,143 143,188,143/143,188,143 ",
       "Place 8; Transition 4; Coarse Place 1; Coarse Transition 1; Edge 11; "},
      {"ColExtPT2ColPN", kEPN, Maker<KR_ExportColExtPT2ColPN>(), kPN,
       "Colored Petri Net\n"
       "Place 7/7; Transition 1/1; Coarse Place 1/1; Coarse Transition 1/1; \n"
       "Edge 3/3; Edge 1/2; \n"
       "Fixed=0 Reversible=0 FunctionList=0 DelayList=0 PeriodicList=0 GuardList=1 \n"
       "-/- -/- -/- 143,188,143/143,188,143 143,188,143/143,188,143 ",
       "Place 7; Transition 1; Coarse Place 1; Coarse Transition 1; Edge 5; "},
      {"ColHPN2ColPN", kHPN, Maker<KR_ExportColHPN2ColPN>(), kPN,
       "Colored Petri Net\n"
       "Place 9/9; Transition 5/5; Coarse Place 1/1; Coarse Transition 1/1; Coarse Parameter 1/1; \n"
       "Edge 11/11; Edge 1/2; \n"
       "Fixed=0 Reversible=0 FunctionList=0 DelayList=0 PeriodicList=0 GuardList=5 \n"
       "-/- -/- -/- -/- -/- -/- -/- -/- -/- -/- -/- 255,100,255/255,100,255 255,100,255/255,100,255 ",
       "Place 9; Transition 5; Coarse Place 1; Coarse Transition 1; Edge 13; "},
      {"ColCPN2ColExtPT", kCPN, Maker<KR_ExportColCPN2ColExtPT>(), kEPN,
       "Colored Extended Petri Net\n"
       "Place 6/6; Transition 1/1; Coarse Place 1/1; Coarse Transition 1/1; Parameter 1/1; Coarse Parameter 1/1; \n"
       "Edge 3/3; Inhibitor Edge 1/1; Read Edge 1/1; \n"
       "Fixed=6 Reversible=0 FunctionList=0 DelayList=0 PeriodicList=0 GuardList=1 \n"
       "-/- -/- -/- -/- -/- ",
       "Place 6; Transition 1; Coarse Place 1; Coarse Transition 1; Edge 3; Read Edge 1; Inhibitor Edge 1; "},
      {"ColPT2ColExtPT", kPN, Maker<KR_ExportColPT2ColExtPT>(), kEPN,
       "Colored Extended Petri Net\n"
       "Place 3/3; Transition 1/1; Coarse Place 1/1; Coarse Transition 1/1; \n"
       "Edge 3/3; \n"
       "Fixed=0 Reversible=0 FunctionList=0 DelayList=0 PeriodicList=0 GuardList=1 \n"
       "-/- -/- -/- ",
       "Place 3; Transition 1; Coarse Place 1; Coarse Transition 1; Edge 3; "},
      {"ColStPN2ColExPN", kSPN, Maker<KR_ExportColStPN2ColExPN>(), kEPN,
       "Colored Extended Petri Net\n"
       "Place 8/8; Transition 4/4; Coarse Place -/1; Coarse Transition -/1; \n"
       "Edge 9/9; Read Edge 1/1; Inhibitor Edge 1/1; Reset Edge 1/1; Equal Edge 1/1; \n"
       "Fixed=8 Reversible=0 FunctionList=0 DelayList=0 PeriodicList=0 GuardList=4 \n"
       "-/- -/- -/- -/- -/- -/- -/- -/- -/- -/- -/- -/- -/- ",
       "Place 8; Transition 4; Coarse Place 1; Coarse Transition 1; Edge 9; Read Edge 1; Inhibitor Edge 1; Reset Edge 1; Equal Edge 1; "},
      {"ColHPN2ColEPN", kHPN, Maker<KR_ExportColHPN2ColEPN>(), kEPN,
       "Colored Extended Petri Net\n"
       "Place 9/9; Transition 5/5; Coarse Place 1/1; Coarse Transition 1/1; Coarse Parameter 1/1; \n"
       "Edge 11/11; Read Edge 1/1; Inhibitor Edge 1/1; Reset Edge 1/1; Equal Edge 1/1; \n"
       "Fixed=9 Reversible=0 FunctionList=0 DelayList=0 PeriodicList=0 GuardList=5 \n"
       "-/- -/- -/- -/- -/- -/- -/- -/- -/- -/- -/- -/- -/- -/- -/- ",
       "Place 9; Transition 5; Coarse Place 1; Coarse Transition 1; Edge 11; Read Edge 1; Inhibitor Edge 1; Reset Edge 1; Equal Edge 1; "},
      {"ColPT2ColStPN", kPN, Maker<KR_ExportColPT2ColStPN>(), kSPN,
       "Colored Stochastic Petri Net\n"
       "Place 3/3; Transition 1/1; Coarse Place 1/1; Coarse Transition 1/1; \n"
       "Edge 3/3; \n"
       "Fixed=0 Reversible=0 FunctionList=0 DelayList=0 PeriodicList=0 GuardList=1 \n"
       "-/- -/- -/- ",
       "Place 3; Transition 1; Coarse Place 1; Coarse Transition 1; Edge 3; "},
      {"ColExtPT2ColStPN", kEPN, Maker<KR_ExportColExtPT2ColStPN>(), kSPN,
       "Colored Stochastic Petri Net\n"
       "Place 7/7; Transition 1/1; Coarse Place 1/1; Coarse Transition 1/1; \n"
       "Edge 3/3; Read Edge 1/1; Inhibitor Edge 1/1; Reset Edge 1/1; Equal Edge 1/1; \n"
       "Fixed=7 Reversible=0 FunctionList=0 DelayList=0 PeriodicList=0 GuardList=1 \n"
       "-/- -/- -/- -/- -/- -/- -/- ",
       "Place 7; Transition 1; Coarse Place 1; Coarse Transition 1; Edge 3; Read Edge 1; Inhibitor Edge 1; Reset Edge 1; Equal Edge 1; "},
      {"ColCPN2ColSPN", kCPN, Maker<KR_ExportColCPN2ColSPN>(), kSPN,
       "Colored Stochastic Petri Net\n"
       "Place 6/6; Transition 1/1; Coarse Place 1/1; Coarse Transition 1/1; Parameter 1/1; Coarse Parameter 1/1; \n"
       "Edge 3/3; Inhibitor Edge 1/1; Read Edge 1/1; Modifier Edge 1/1; \n"
       "Fixed=6 Reversible=0 FunctionList=1 DelayList=0 PeriodicList=0 GuardList=1 \n"
       "-/- -/- -/- -/- -/- -/- ",
       "Place 6; Transition 1; Coarse Place 1; Coarse Transition 1; Parameter 1; Coarse Parameter 1; Edge 3; Read Edge 1; Inhibitor Edge 1; Modifier Edge 1; "},
      {"ColHPN2ColSPN", kHPN, Maker<KR_ExportColHPN2ColSPN>(), kSPN,
       "Colored Stochastic Petri Net\n"
       "Place 9/9; Transition 2/2; Immediate Transition 1/1; Deterministic Transition 1/1; Scheduled Transition 1/1; Coarse Place 1/1; Coarse Transition 1/1; Parameter 1/1; Coarse Parameter 1/1; \n"
       "Edge 11/11; Read Edge 1/1; Inhibitor Edge 1/1; Reset Edge 1/1; Equal Edge 1/1; Modifier Edge 1/1; \n"
       "Fixed=9 Reversible=0 FunctionList=3 DelayList=1 PeriodicList=1 GuardList=5 \n"
       "-/- -/- -/- -/- -/- -/- -/- -/- -/- -/- -/- -/- -/- -/- -/- -/- ",
       "Place 9; Transition 2; Coarse Place 1; Coarse Transition 1; Immediate Transition 1; Deterministic Transition 1; Scheduled Transition 1; Parameter 1; Coarse Parameter 1; Edge 11; Read Edge 1; Inhibitor Edge 1; Reset Edge 1; Equal Edge 1; Modifier Edge 1; "},
      {"ColPT2ColCPN", kPN, Maker<KR_ExportColPT2ColCPN>(), kCPN,
       "Colored Continuous Petri Net\n"
       "Place, Continuous 3/3; Transition, Continuous 1/1; Coarse Place 1/1; Coarse Transition 1/1; \n"
       "Edge 3/3; \n"
       "Fixed=0 Reversible=0 FunctionList=0 DelayList=0 PeriodicList=0 GuardList=1 \n"
       "-/- -/- -/- ",
       "Place, Continuous 3; Transition, Continuous 1; Coarse Place 1; Coarse Transition 1; Edge 3; "},
      {"ColExtPT2ColCPN", kEPN, Maker<KR_ExportColExtPT2ColCPN>(), kCPN,
       "Colored Continuous Petri Net\n"
       "Place, Continuous 7/7; Transition, Continuous 1/1; Coarse Place 1/1; Coarse Transition 1/1; \n"
       "Edge 3/3; Read Edge 1/1; Inhibitor Edge 1/1; \n"
       "Fixed=7 Reversible=0 FunctionList=0 DelayList=0 PeriodicList=0 GuardList=1 \n"
       "-/- -/- -/- -/- -/- ",
       "Place, Continuous 7; Transition, Continuous 1; Coarse Place 1; Coarse Transition 1; Edge 3; Inhibitor Edge 1; Read Edge 1; "},
      {"ColSPN2ColCPN", kSPN, Maker<KR_ExportColSPN2ColCPN>(), kCPN,
       "Colored Continuous Petri Net\n"
       "Place, Continuous 8/8; Transition, Continuous 4/4; Coarse Place 1/1; Coarse Transition 1/1; Parameter 1/1; Coarse Parameter 1/1; \n"
       "Edge 9/9; Read Edge 1/1; Inhibitor Edge 1/1; Modifier Edge 1/1; \n"
       "Fixed=8 Reversible=0 FunctionList=2 DelayList=0 PeriodicList=0 GuardList=4 \n"
       "-/- -/- -/- -/- -/- -/- -/- -/- -/- -/- -/- -/- ",
       "Place, Continuous 8; Transition, Continuous 4; Coarse Place 1; Coarse Transition 1; Parameter 1; Coarse Parameter 1; Edge 9; Inhibitor Edge 1; Read Edge 1; Modifier Edge 1; "},
      {"ColHPN2ColCPN", kHPN, Maker<KR_ExportColHPN2ColCPN>(), kCPN,
       "Colored Continuous Petri Net\n"
       "Place, Continuous 9/9; Transition, Continuous 5/5; Coarse Place 1/1; Coarse Transition 1/1; Parameter 1/1; Coarse Parameter 1/1; \n"
       "Edge 11/11; Read Edge 1/1; Inhibitor Edge 1/1; Modifier Edge 1/1; \n"
       "Fixed=9 Reversible=0 FunctionList=3 DelayList=0 PeriodicList=0 GuardList=5 \n"
       "-/- -/- -/- -/- -/- -/- -/- -/- -/- -/- -/- -/- -/- -/- ",
       "Place, Continuous 9; Transition, Continuous 5; Coarse Place 1; Coarse Transition 1; Parameter 1; Coarse Parameter 1; Edge 11; Inhibitor Edge 1; Read Edge 1; Modifier Edge 1; "},
      {"ColSPN2ColHPN", kSPN, Maker<KR_ExportColSPN2ColHPN>(), kHPN,
       "Colored Hybrid Petri Net\n"
       "Place 8/8; Transition 1/1; Coarse Place 1/1; Coarse Transition 1/1; Immediate Transition 1/1; Deterministic Transition 1/1; Scheduled Transition 1/1; Parameter 1/1; Coarse Parameter 1/1; \n"
       "Edge 9/9; Read Edge 1/1; Inhibitor Edge 1/1; Reset Edge 1/1; Equal Edge 1/1; Modifier Edge 1/1; \n"
       "Fixed=8 Reversible=0 FunctionList=2 DelayList=1 PeriodicList=1 GuardList=4 \n"
       "-/- -/- -/- -/- -/- -/- -/- -/- -/- -/- -/- -/- -/- -/- ",
       "Place 8; Transition 1; Immediate Transition 1; Deterministic Transition 1; Scheduled Transition 1; Coarse Place 1; Coarse Transition 1; Parameter 1; Coarse Parameter 1; Edge 9; Read Edge 1; Inhibitor Edge 1; Reset Edge 1; Equal Edge 1; Modifier Edge 1; "},
      {"ColCPN2ColHPN", kCPN, Maker<KR_ExportColCPN2ColHPN>(), kHPN,
       "Colored Hybrid Petri Net\n"
       "Place, Continuous 6/6; Transition, Continuous 1/1; Coarse Place 1/1; Coarse Transition 1/1; Parameter 1/1; Coarse Parameter 1/1; \n"
       "Edge 3/3; Inhibitor Edge 1/1; Read Edge 1/1; Modifier Edge 1/1; \n"
       "Fixed=6 Reversible=1 FunctionList=1 DelayList=0 PeriodicList=0 GuardList=1 \n"
       "-/- -/- -/- -/- -/- -/- ",
       "Place, Continuous 6; Transition, Continuous 1; Coarse Place 1; Coarse Transition 1; Parameter 1; Coarse Parameter 1; Edge 3; Read Edge 1; Inhibitor Edge 1; Modifier Edge 1; "},
      {"ColEPN2ColHPN", kEPN, Maker<KR_ExportColEPN2ColHPN>(), kHPN,
       "Colored Hybrid Petri Net\n"
       "Place 7/7; Transition 1/1; Coarse Place 1/1; Coarse Transition 1/1; \n"
       "Edge 3/3; Read Edge 1/1; Inhibitor Edge 1/1; Reset Edge 1/1; Equal Edge 1/1; \n"
       "Fixed=7 Reversible=0 FunctionList=0 DelayList=0 PeriodicList=0 GuardList=1 \n"
       "-/- -/- -/- -/- -/- -/- -/- ",
       "Place 7; Transition 1; Coarse Place 1; Coarse Transition 1; Edge 3; Read Edge 1; Inhibitor Edge 1; Reset Edge 1; Equal Edge 1; "},
      {"ColPN2ColHPN", kPN, Maker<KR_ExportColPN2ColHPN>(), kHPN,
       "Colored Hybrid Petri Net\n"
       "Place 3/3; Transition 1/1; Coarse Place 1/1; Coarse Transition 1/1; \n"
       "Edge 3/3; \n"
       "Fixed=0 Reversible=0 FunctionList=0 DelayList=0 PeriodicList=0 GuardList=1 \n"
       "-/- -/- -/- ",
       "Place 3; Transition 1; Coarse Place 1; Coarse Transition 1; Edge 3; "},
  };
  // The table is static, so the reference and the rows taken from it stay valid for the whole run.
  return s_vCases;
}

}  // namespace

namespace {

// The "node" element of the file whose "Name" is that text.
wxXmlNode* FileNode(wxXmlDocument& p_rDoc, const std::string& p_sName) {
  // Walk() visits every element, so the first hit is remembered and the rest are passed over. The
  // node belongs to the document and must not be used after it; null means no node has the name.
  wxXmlNode* l_pcFound = nullptr;
  Walk(p_rDoc.GetRoot(), [&](wxXmlNode* p_pcNode) {
    if (l_pcFound || p_pcNode->GetName() != "node") return;
    // The text is trimmed at both ends before it is compared, so line breaks around the name in
    // the file do not matter.
    for (wxXmlNode* l_pcAttr : Children(p_pcNode, "attribute"))
      if (l_pcAttr->GetAttribute("name") == "Name" && Utf8(l_pcAttr->GetNodeContent().Trim().Trim(false)) == p_sName)
        l_pcFound = p_pcNode;
  });
  return l_pcFound;
}

// Looks at the direct children only and gives null if none has the name, which the caller must
// check before use.
wxXmlNode* FileAttribute(wxXmlNode* p_pcNode, const char* p_pchName) {
  for (wxXmlNode* l_pcAttr : Children(p_pcNode, "attribute"))
    if (l_pcAttr->GetAttribute("name") == p_pchName) return l_pcAttr;
  return nullptr;
}

// A marking table of the file: "labels | rows | active column".
std::string FileMarkings(wxXmlNode* p_pcAttribute) {
  // A main set of two rows reads "Color/Predicate/Function,Marking, | (all(),2,) (x,3,) | 0 of 2".
  // Cells are taken untrimmed, so stray blanks in the file would show. A table without rows leaves
  // nothing between the two bars.
  std::string l_sOut;
  for (wxXmlNode* l_pcList : Children(p_pcAttribute, "colList")) {
    for (wxXmlNode* l_pcHead : Children(l_pcList, "colList_head"))
      for (wxXmlNode* l_pcLabel : Children(l_pcHead, "colList_colLabel")) l_sOut += Utf8(l_pcLabel->GetNodeContent()) + ",";
    l_sOut += " |";
    for (wxXmlNode* l_pcBody : Children(l_pcList, "colList_body"))
      for (wxXmlNode* l_pcRow : Children(l_pcBody, "colList_row")) {
        l_sOut += " (";
        for (wxXmlNode* l_pcCol : Children(l_pcRow, "colList_col")) l_sOut += Utf8(l_pcCol->GetNodeContent()) + ",";
        l_sOut += ")";
      }
    // The two numbers count different things: the active set is numbered by sets, the second
    // number counts columns. "1 of 4" is set 1 of a table with two sets.
    l_sOut += " | " + Utf8(l_pcList->GetAttribute("active_col")) + " of " + Utf8(l_pcList->GetAttribute("col_count"));
  }
  return l_sOut;
}

// A place's own markings in memory: labels, rows, active set and "Marking".
std::string PlaceMarkings(KR_DS_Node* p_pcPlace) {
  // The text ends in " set " with the active set and " marking " with the value. The marking test
  // cuts at " set " to compare labels and rows alone, so that word must stay the first of its kind
  // in the text.
  KR_DS_ColListAttribute* l_pcList = TableOf(p_pcPlace, wxT("MarkingList"));
  std::string l_sOut;
  for (const std::string& l_sLabel : LabelsOf(l_pcList)) l_sOut += l_sLabel + ",";
  for (const std::vector<std::string>& l_vRow : RowsOf(l_pcList)) {
    l_sOut += " (";
    for (const std::string& l_sCell : l_vRow) l_sOut += l_sCell + ",";
    l_sOut += ")";
  }
  // A place without a table prints 99, a set number none of the nets here has. "Marking" is read
  // without a check, so the node must be of a class that has it.
  return l_sOut + " set " + std::to_string(l_pcList ? l_pcList->GetActiveColumn() : 99) + " marking " +
         Utf8(p_pcPlace->GetAttribute(wxT("Marking"))->GetValueString());
}

// Empty classes give the groups of tests their own suite names over the same fixture, so that each
// group can be chosen alone with a googletest filter.
class ColConversionMarkings : public ColConversionTest {};
class ColConversionEdges : public ColConversionTest {};
class ColConversionExportList : public ColConversionTest {};
class ColConversionContestModels : public ColConversionTest {};

}  // namespace

// A place written into a class of one marking set keeps the active set, its colours and its
// markings, under the single set's labels, and "Marking" is that set's first marking; into a
// class of sets, one set becomes the main set. A continuous place's markings are rounded up in
// a discrete class. The place in memory keeps every cell.
TEST_F(ColConversionMarkings, APlaceKeepsItsActiveSetInTheTargetsLayout) {
  struct MarkingCase {
    const char* m_pchLabel;
    wxString m_sSource;
    std::function<KR_ExportConversion*()> m_fMake;
    wxString m_sTarget;
    // The cells as SetRows() takes them: two per row for one set, four for two.
    Rows m_vRows;
    // The number of the active set, not of a column: 1 stands for columns 2 and 3.
    unsigned m_nSet;
    std::string m_sFile;     // FileMarkings() of the place
    std::string m_sMarking;  // the place's "Marking" in the file
    std::string m_sRead;     // labels and rows of the place read back
  };
  // The labels of the one-set layout as FileMarkings() prints them, including the first bar.
  const std::string l_sOneSet = "Color/Predicate/Function,Marking, |";
  // In "set 1 active" the rows (all(),2,a,4) and (x,3,b,5) must come out as (a,4) and (b,5), with
  // 4, the first marking of that set, as "Marking". In the continuous case 1.5 becomes 2, not 1.
  // Without rows "Marking" becomes empty. The last two cases go into a class of sets, where the
  // table is kept whole and "Marking" stays at the 7 given below.
  const MarkingCase l_aCases[] = {
      {"main set", kSPN, Maker<KR_ExportColStPN2ColPT>(), kPN, {{"all()", "2"}, {"x", "3"}}, 0,
       l_sOneSet + " (all(),2,) (x,3,) | 0 of 2", "2", "Color/Predicate/Function,Marking, (all(),2,) (x,3,)"},
      {"set 1 active", kSPN, Maker<KR_ExportColStPN2ColPT>(), kPN, {{"all()", "2", "a", "4"}, {"x", "3", "b", "5"}}, 1,
       l_sOneSet + " (a,4,) (b,5,) | 0 of 2", "4", "Color/Predicate/Function,Marking, (a,4,) (b,5,)"},
      {"no rows", kSPN, Maker<KR_ExportColStPN2ColPT>(), kPN, {}, 0, l_sOneSet + " | 0 of 2", "",
       "Color/Predicate/Function,Marking,"},
      // A continuous place's marking becomes a whole number of tokens.
      {"continuous, set 1 active", kCPN, Maker<KR_ExportColCPN2ColExtPT>(), kEPN,
       {{"all()", "2.5", "a", "1.5"}}, 1, l_sOneSet + " (a,2,) | 0 of 2", "2",
       "Color/Predicate/Function,Marking, (a,2,)"},
      {"hybrid, set 1 active", kHPN, Maker<KR_ExportColHPN2ColPN>(), kPN, {{"all()", "2", "b", "6"}}, 1,
       l_sOneSet + " (b,6,) | 0 of 2", "6", "Color/Predicate/Function,Marking, (b,6,)"},
      {"one set into sets", kPN, Maker<KR_ExportColPN2ColHPN>(), kHPN, {{"all()", "2"}, {"a", "3"}}, 0,
       "Main: Color(s),Main: Marking, | (all(),2,) (a,3,) | 0 of 2", "7",
       "Main: Color(s),Main: Marking, (all(),2,) (a,3,)"},
      {"sets kept", kSPN, Maker<KR_ExportColSPN2ColHPN>(), kHPN, {{"all()", "2", "a", "4"}}, 1,
       "Main: Color(s),Main: Marking,S1: Color(s),S1: Marking, | (all(),2,a,4,) | 1 of 4", "7",
       "Main: Color(s),Main: Marking,S1: Color(s),S1: Marking, (all(),2,a,4,)"},
  };
  for (const MarkingCase& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchLabel);
    KR_MDI_Doc* l_pcDoc = NewDoc(l_rCase.m_sSource);
    ASSERT_NE(nullptr, l_pcDoc);
    NetBuilder b(l_pcDoc->GetGraph());
    // The continuous class is the one source here without "Place", so that alone decides the kind
    // of the place.
    const bool l_bContinuous = !HasNodes(l_pcDoc->GetGraph(), wxT("Place"));
    KR_DS_Node* l_pcPlace = b.Node(l_bContinuous ? wxT("Place, Continuous") : wxT("Place"), wxT("p"));
    ASSERT_NE(nullptr, l_pcPlace);
    KR_DS_ColListAttribute* l_pcList = TableOf(l_pcPlace, wxT("MarkingList"));
    SetRows(l_pcList, l_rCase.m_vRows);
    // Four columns exist only when the case has rows for a second set; SetRows() adds the columns
    // but gives them no labels.
    if (l_pcList->GetColCount() == 4) {
      l_pcList->SetColLabel(2, wxT("S1: Color(s)"));
      l_pcList->SetColLabel(3, wxT("S1: Marking"));
    }
    // Comes after the rows, because set 1 exists only once its columns have been added.
    l_pcList->SetActiveColumn(l_rCase.m_nSet);
    // No row of any case holds 7, so the file shows whether the routine worked the value out anew
    // from the active set or left it alone.
    l_pcPlace->GetAttribute(wxT("Marking"))->SetValueString(wxT("7"), false);
    // Both texts are taken after the last change to the place. The first names the place's own
    // cells, so a failure there is easier to read than one in the dump of the whole net.
    const std::string l_sBefore = PlaceMarkings(l_pcPlace);
    const std::string l_sDump = Dump(l_pcDoc->GetGraph());
    std::unique_ptr<KR_ExportConversion> l_pcRoutine(l_rCase.m_fMake());
    const std::string l_sFile = m_cDir.file("marking." + Utf8(l_pcRoutine->GetExtension()));
    ASSERT_TRUE(l_pcRoutine->Write(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(l_sFile))) << Utf8(l_pcRoutine->GetLastError());
    EXPECT_EQ(l_sBefore, PlaceMarkings(l_pcPlace));
    EXPECT_EQ(l_sDump, Dump(l_pcDoc->GetGraph()));
    EXPECT_TRUE(XmllintAccepts(l_sFile));
    wxXmlDocument l_cXml;
    ASSERT_TRUE(l_cXml.Load(wxString::FromUTF8(l_sFile)));
    wxXmlNode* l_pcNode = FileNode(l_cXml, "p");
    ASSERT_NE(nullptr, l_pcNode);
    EXPECT_EQ(l_rCase.m_sFile, FileMarkings(FileAttribute(l_pcNode, "MarkingList")));
    ASSERT_NE(nullptr, FileAttribute(l_pcNode, "Marking"));
    EXPECT_EQ(l_rCase.m_sMarking, Utf8(FileAttribute(l_pcNode, "Marking")->GetNodeContent()));
    // The table keeps the place's own identity and label.
    const std::string l_sOwnId = std::to_string(l_pcList->GetId());
    EXPECT_EQ(l_sOwnId, Utf8(FileAttribute(l_pcNode, "MarkingList")->GetAttribute("id")));
    TargetGraph l_cTarget = Reopen(l_sFile, l_rCase.m_sTarget);
    ASSERT_NE(nullptr, l_cTarget.m_pcGraph);
    // The place is looked for in the class the target has, with the discrete kind first, so a
    // hybrid target is expected to hold it as "Place".
    KR_DS_Nodeclass* l_pcPlaces = l_cTarget.m_pcGraph->GetNodeclass(HasNodes(l_cTarget.m_pcGraph.get(), wxT("Place"))
                                                                         ? wxT("Place")
                                                                         : wxT("Place, Continuous"));
    ASSERT_EQ(1u, l_pcPlaces->GetElements()->size());
    const std::string l_sRead = PlaceMarkings(l_pcPlaces->GetElements()->front());
    // Only labels and rows are compared here; the active set and "Marking" were checked in the
    // file itself.
    EXPECT_EQ(l_rCase.m_sRead, l_sRead.substr(0, l_sRead.find(" set ")));
    Close(l_pcDoc);
  }
}

// A coloured transition's rate table holds a row per guard and a column per value set: the
// warning of a conversion that leaves the rates out names the active set with every guard's
// rate, not the first cell of the first row.
TEST_F(ColConversionMarkings, ALeftOutRateIsNamedByItsActiveSetWithEveryGuard) {
  KR_MDI_Doc* l_pcDoc = NewDoc(kSPN);
  ASSERT_NE(nullptr, l_pcDoc);
  KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
  ASSERT_TRUE(korvel_test::FillAllDeclarations(l_pcGraph, wxString::FromUTF8(kDeclarations)));
  NetBuilder b(l_pcGraph);
  KR_DS_Node* l_pcPlace = b.Node(wxT("Place"), wxT("p"));
  ASSERT_NE(nullptr, l_pcPlace);
  l_pcPlace->GetAttribute(wxT("Colorset"))->SetValueString(wxT("C"), false);
  SetRows(TableOf(l_pcPlace, wxT("MarkingList")), {{"all()", "1"}});
  KR_DS_Node* l_pcTransition = b.Node(wxT("Transition"), wxT("t"));
  ASSERT_NE(nullptr, l_pcTransition);
  KR_DS_ColListAttribute* l_pcRates = TableOf(l_pcTransition, wxT("FunctionList"));
  // Column 0 is the guard and each further column one set of rates. With set 1 active the rates
  // are in column 2, so the warning must name 0.2 and 3; taking 0.5 and 2 would mean the wrong
  // set, and a single rate would mean a lost row.
  SetRows(l_pcRates, {{"x = a", "MassAction(0.5)", "MassAction(0.2)"}, {"x = b", "MassAction(2)", "MassAction(3)"}});
  l_pcRates->SetActiveColumn(1);
  KR_DS_Edge* l_pcArc = b.Edge(wxT("Edge"), wxT("p"), wxT("t"));
  ASSERT_NE(nullptr, l_pcArc);
  TableOf(l_pcArc, wxT("ExpressionList"))->SetCell(0, 1u, wxT("x"));
  KR_ExportColStPN2ColPT l_cRoutine;
  const std::string l_sFile = m_cDir.file("rates." + Utf8(l_cRoutine.GetExtension()));
  // Made just before the export and after the drawing, so that the lines searched below come from
  // Write().
  korvel_test::LogCapture l_cLog;
  ASSERT_TRUE(l_cRoutine.Write(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(l_sFile)))
      << Utf8(l_cRoutine.GetLastError());
  std::string l_sLogged;
  for (const korvel_test::LoggedLine& l_rLine : l_cLog.Lines()) l_sLogged += l_rLine.text + "\n";
  // The text is searched for within all lines joined, so its place among other warnings does not
  // matter, but the order of the two guards does.
  EXPECT_NE(std::string::npos, l_sLogged.find("its rate [x = a] MassAction(0.2) ++ [x = b] MassAction(3) left out"))
      << l_sLogged;
  Close(l_pcDoc);
}

// Colour marks: the routines that join read edges to "Edge" draw them (and their turned copies)
// in their class's colour, and leave out the inhibitor, reset and equal edges no plain edge
// means; into the continuous class, which leaves out equal and reset edges, read, inhibitor
// and modifier edges keep the colours the native file gives them. Every edge written is
// checked, and at least five are.
TEST_F(ColConversionEdges, JoinedEdgesAreMarkedAndTheOthersKeepTheirOwnColours) {
  KR_MDI_Doc* l_pcDoc = NewDoc(kSPN);
  ASSERT_NE(nullptr, l_pcDoc);
  ColouredNet l_cNet(l_pcDoc->GetGraph());
  // Each edge line's colours by the edge's id: in the native file and in a converted one.
  auto l_fColours = [](const std::string& p_sXml, bool p_bFile) {
    // The flag tells what the string is: a path to load from, or the XML text itself, as Dump()
    // gives it. A document that cannot be read gives an empty map.
    wxXmlDocument l_cDoc;
    std::map<std::string, std::string> l_mColours;
    if (p_bFile ? !l_cDoc.Load(wxString::FromUTF8(p_sXml)) : false) return l_mColours;
    if (!p_bFile) {
      wxStringInputStream l_cIn(wxString::FromUTF8(p_sXml));
      if (!l_cDoc.Load(l_cIn)) return l_mColours;
    }
    Walk(l_cDoc.GetRoot(), [&](wxXmlNode* p_pcNode) {
      // The same test for an edge's line as in Summary(), but filed by the edge's id, so that the
      // lines can be matched with the edges of the source net whatever their order is.
      if (p_pcNode->GetName() == "graphic" && p_pcNode->GetParent()->GetParent()->GetName() == "edge" &&
          !Children(p_pcNode, "points").empty())
        l_mColours[Utf8(p_pcNode->GetParent()->GetParent()->GetAttribute("id"))] =
            Utf8(p_pcNode->GetAttribute("pen", "-") + wxT("/") + p_pcNode->GetAttribute("brush", "-"));
    });
    return l_mColours;
  };
  // The colours before any conversion, taken once for all three routines, as exporting leaves the
  // net unchanged.
  const auto l_mOwn = l_fColours(Dump(l_pcDoc->GetGraph()), false);
  struct Expected {
    std::function<KR_ExportConversion*()> m_fMake;
    std::map<wxString, std::string> m_mMarks;  // edge class -> colour; others their own
  };
  // The middle routine is the one that joins read edges to "Edge", so it alone has a mark to
  // expect; an empty map demands that each written edge keeps its own pen and brush.
  const Expected l_aCases[] = {
      {Maker<KR_ExportColSPN2ColCPN>(), {}},
      {Maker<KR_ExportColStPN2ColPT>(), {{wxT("Read Edge"), "143,188,143"}}},
      {Maker<KR_ExportColSPN2ColHPN>(), {}},
  };
  for (const Expected& l_rCase : l_aCases) {
    std::unique_ptr<KR_ExportConversion> l_pcRoutine(l_rCase.m_fMake());
    SCOPED_TRACE(Utf8(l_pcRoutine->GetDescr()));
    const std::string l_sFile = m_cDir.file("marks." + Utf8(l_pcRoutine->GetExtension()));
    ASSERT_TRUE(l_pcRoutine->Write(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(l_sFile)));
    const auto l_mWritten = l_fColours(l_sFile, true);
    size_t l_nChecked = 0;
    for (KR_DS_Edgeclass* l_pcClass : *l_pcDoc->GetGraph()->GetEdgeclasses())
      for (KR_DS_Edge* l_pcEdge : *l_pcClass->GetElements()) {
        const std::string l_sId = std::to_string(l_pcEdge->GetId());
        // This works because a conversion keeps the ids of the edges it writes; an id missing from
        // the file counts as an edge left out.
        if (!l_mWritten.count(l_sId)) continue;  // left out
        auto l_it = l_rCase.m_mMarks.find(l_pcClass->GetName());
        // A mark colours pen and brush alike, so a marked read edge is expected as
        // "143,188,143/143,188,143".
        const std::string l_sExpected = l_it == l_rCase.m_mMarks.end() ? l_mOwn.at(l_sId) : l_it->second + "/" + l_it->second;
        EXPECT_EQ(l_sExpected, l_mWritten.at(l_sId)) << Utf8(l_pcClass->GetName());
        ++l_nChecked;
      }
    // Without this bound a file that could not be read, or whose ids had all changed, would pass
    // with nothing compared.
    EXPECT_GE(l_nChecked, 5u);
  }
  Close(l_pcDoc);
}

// Every routine: a failed export does not spoil the next one, and a net kept zipped gives a
// zip holding the one entry "model.xml", whose text xmllint accepts.
TEST_F(ColConversionEdges, AfterAFailureEachRoutineWritesAZipOfOneEntry) {
  ASSERT_EQ(0, std::system("unzip -v >/dev/null 2>&1")) << "unzip is needed";
  // One open document per source class, shared by the four rows that start from it: twenty
  // conversions need five documents.
  std::map<wxString, KR_MDI_Doc*> l_mDocs;
  for (const ColCase& l_rCase : Cases()) {
    SCOPED_TRACE(l_rCase.m_pchLabel);
    // A reference to the map's own pointer, which [] creates as null for a new class; the
    // assignment below therefore stores the document in the map.
    KR_MDI_Doc*& l_rpcDoc = l_mDocs[l_rCase.m_sSource];
    if (!l_rpcDoc) {
      l_rpcDoc = NewDoc(l_rCase.m_sSource);
      ASSERT_NE(nullptr, l_rpcDoc);
      ColouredNet l_cNet(l_rpcDoc->GetGraph());
      l_rpcDoc->SetCompress(true);
    }
    std::unique_ptr<KR_ExportConversion> l_pcRoutine(l_rCase.m_fMake());
    // An empty file name makes the routine fail without touching the disk layout; the error text
    // must contain the very condition that was not met.
    EXPECT_FALSE(l_pcRoutine->Write(KR_ExportManager::Context(l_rpcDoc), wxEmptyString));
    EXPECT_NE(wxNOT_FOUND, l_pcRoutine->GetLastError().Find(wxT("(!p_fileName.IsEmpty())")));
    const std::string l_sZip = m_cDir.file(std::string(l_rCase.m_pchLabel) + "." + Utf8(l_pcRoutine->GetExtension()));
    // The same routine object is used again on purpose: this call has to succeed with the earlier
    // error behind it, and IsError() must then be false.
    ASSERT_TRUE(l_pcRoutine->Write(KR_ExportManager::Context(l_rpcDoc), wxString::FromUTF8(l_sZip))) << Utf8(l_pcRoutine->GetLastError());
    EXPECT_FALSE(l_pcRoutine->IsError());
    const std::string l_sListing = m_cDir.file("listing.txt");
    // With -Z1 unzip prints one entry name per line and nothing else, so comparing the whole
    // listing also proves that there is no second entry.
    ASSERT_EQ(0, std::system(("unzip -Z1 '" + l_sZip + "' > '" + l_sListing + "'").c_str()));
    EXPECT_EQ("model.xml\n", ReadText(l_sListing));
    const std::string l_sUnzipped = m_cDir.file("model.xml");
    ASSERT_EQ(0, std::system(("unzip -p '" + l_sZip + "' model.xml > '" + l_sUnzipped + "'").c_str()));
    EXPECT_TRUE(XmllintAccepts(l_sUnzipped));
    // The text ends at the closing quote of the name, so a class whose name merely begins like the
    // target's does not match.
    EXPECT_NE(std::string::npos, ReadText(l_sUnzipped).find("<netclass name=\"" + Utf8(l_rCase.m_sTarget) + "\""));
  }
  for (auto& l_rDoc : l_mDocs) l_rDoc.second->SetCompress(false);
  for (auto& l_rDoc : l_mDocs) Close(l_rDoc.second);
}

namespace {

// Records the entries of every multiple-choice dialog shown while it lives.
class OfferRecorder : public wxEventFilter {
 public:
  OfferRecorder() { wxEvtHandler::AddFilter(this); }
  // The filter list holds a bare pointer to this object, so it has to be taken out before the
  // object goes.
  ~OfferRecorder() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& p_rEvent) override {
    // The init event comes as the dialog is about to be shown, when its list is already filled.
    // Dialogs of other kinds, such as the export properties, are passed over.
    if (p_rEvent.GetEventType() == wxEVT_INIT_DIALOG)
      if (auto* l_pcDialog = dynamic_cast<wxMultiChoiceDialog*>(p_rEvent.GetEventObject())) {
        m_vOffers.emplace_back();
        for (wxWindow* l_pcChild : l_pcDialog->GetChildren())
          if (auto* l_pcList = dynamic_cast<wxCheckListBox*>(l_pcChild))
            for (unsigned i = 0; i < l_pcList->GetCount(); ++i) m_vOffers.back().push_back(Utf8(l_pcList->GetString(i)));
      }
    // Lets the event go on to its normal handling, so recording does not change what the dialog
    // does.
    return Event_Skip;
  }
  // One list of entries per dialog, in the order in which the dialogs were shown.
  std::vector<std::vector<std::string>> m_vOffers;
};

}  // namespace

// File/Export in a coloured net's window offers exactly the four conversions of its class,
// in the list's order, and writes each chosen one; a plain class is offered none of them.
TEST_F(ColConversionExportList, EachColouredClassIsOfferedItsFourConversions) {
  // The order within each list is checked as well as the names. Two blanks in "Colored  Hybrid"
  // belong to three of the names and must stay, as the entries are compared letter for letter.
  const std::map<wxString, std::vector<std::string>> l_mExpected = {
      {kSPN,
       {"Export to Colored Continuous Petri Net", "Export to Colored Extended Petri Net", "Export to Colored Petri Net",
        "Export to Colored  Hybrid Petri Net"}},
      {kCPN,
       {"Export to Colored Extended Petri Net", "Export to Colored Petri Net", "Export to Colored Stochastic Petri Net",
        "Export to Colored  Hybrid Petri Net"}},
      {kEPN,
       {"Export to Colored Stochastic Petri Net", "Export to Colored Continuous Petri Net", "Export to Colored Petri Net",
        "Export to Colored  Hybrid Petri Net"}},
      {kPN,
       {"Export to Colored Extended Petri Net", "Export to Colored Stochastic Petri Net",
        "Export to Colored Continuous Petri Net", "Export to Colored Hybrid Petri Net"}},
      {kHPN,
       {"Export to Colored Continuous Petri Net", "Export to Colored Stochastic Petri Net",
        "Export to Colored Extended Petri Net", "Export to Colored Petri Net"}},
  };
  std::set<std::string> l_sAllNames;
  for (const ColCase& l_rCase : Cases()) l_sAllNames.insert(Utf8(std::unique_ptr<KR_ExportConversion>(l_rCase.m_fMake())->GetName()));
  // Twenty routines share six names: continuous, extended, stochastic, place/transition, and the
  // hybrid one in two spellings, with one blank and with two.
  EXPECT_EQ(6u, l_sAllNames.size());
  size_t l_nLeft = l_mExpected.size();
  for (const auto& l_rClass : l_mExpected) {
    SCOPED_TRACE(Utf8(l_rClass.first));
    // Counted down before use, so that the size less this value numbers the classes from 1: the
    // first class writes menu1-0 to menu1-3, the last menu5-0 to menu5-3, and no class finds a
    // file of another.
    --l_nLeft;
    KR_MDI_Doc* l_pcDoc = NewDoc(l_rClass.first);
    ASSERT_NE(nullptr, l_pcDoc);
    ColouredNet l_cNet(l_pcDoc->GetGraph());
    // The answers are queued in the order the dialogs will come: first the choice of all four
    // conversions, then one export dialog for each.
    korvel_test::PushMultiChoiceAnswer(l_rClass.second);
    std::vector<std::string> l_vFiles;
    for (size_t i = 0; i < l_rClass.second.size(); ++i) {
      l_vFiles.push_back(m_cDir.file("menu" + std::to_string(l_mExpected.size() - l_nLeft) + "-" + std::to_string(i)));
      // The path is copied into the action, since the action runs later, after further names have
      // been appended to the vector and may have moved its elements.
      korvel_test::PushDialogAction([l_sPath = l_vFiles.back()](wxDialog* p_pcDialog) {
        auto* l_pcDialog = dynamic_cast<KR_DLG_ExportProperties*>(p_pcDialog);
        ASSERT_NE(nullptr, l_pcDialog);
        l_pcDialog->GetFilePicker()->SetPath(wxString::FromUTF8(l_sPath));
        // Sends the dialog the event of its OK button, so that the dialog's own handling of the
        // button runs as it does for a click.
        wxCommandEvent l_cPress(wxEVT_BUTTON, wxID_OK);
        l_cPress.SetEventObject(l_pcDialog);
        l_pcDialog->ProcessWindowEvent(l_cPress);
      });
    }
    // The export numbers the ids afresh before it writes; nothing else changes.
    l_pcDoc->GetGraph()->SqueezeIdAttributes();
    const std::string l_sBefore = Dump(l_pcDoc->GetGraph());
    // Made after NewDoc(), whose own dialogs are thus not recorded, so that exactly one offer is
    // expected below.
    OfferRecorder l_cOffers;
    ASSERT_TRUE(gui_test::ChooseMenuEntry(ViewOf(l_pcDoc)->GetChildframe(), KR_ID_EXPORT));
    ASSERT_EQ(1u, l_cOffers.m_vOffers.size());
    // Other exports that accept the class may stand in the offer too. Keeping just the names of
    // the twenty conversions leaves them out without disturbing the order.
    std::vector<std::string> l_vConversions;
    for (const std::string& l_sOffer : l_cOffers.m_vOffers.front())
      if (l_sAllNames.count(l_sOffer)) l_vConversions.push_back(l_sOffer);
    EXPECT_EQ(l_rClass.second, l_vConversions);
    EXPECT_EQ(l_sBefore, Dump(l_pcDoc->GetGraph()));
    // Each file is named with its target's extension and holds its target class.
    std::set<std::string> l_sTargets;
    for (const std::string& l_sFile : l_vFiles) {
      std::vector<std::string> l_vFound;
      for (const char* l_pchExtension : {".colpn", ".colxpn", ".colspn", ".colcpn", ".colhpn"})
        if (wxFileExists(wxString::FromUTF8(l_sFile + l_pchExtension))) l_vFound.push_back(l_sFile + l_pchExtension);
      // No file would mean that a conversion was not run; two would mean that its name was used
      // twice.
      ASSERT_EQ(1u, l_vFound.size()) << l_sFile;
      EXPECT_TRUE(XmllintAccepts(l_vFound.front()));
      const std::string l_sText = ReadText(l_vFound.front());
      const size_t l_nAt = l_sText.find("<netclass name=\"");
      ASSERT_NE(std::string::npos, l_nAt);
      // The search text is 16 characters long, so the class name begins at l_nAt + 16 and ends
      // before the next quote; its length is the place of that quote less l_nAt and 16.
      l_sTargets.insert(l_sText.substr(l_nAt + 16, l_sText.find('"', l_nAt + 16) - l_nAt - 16));
    }
    // Four different classes, none of them the source's own, which with five classes in all means
    // that each other class was reached once.
    EXPECT_EQ(4u, l_sTargets.size());
    EXPECT_EQ(0u, l_sTargets.count(Utf8(l_rClass.first)));
    Close(l_pcDoc);
  }
  // The plain classes: none of the twenty accepts them.
  for (const wxChar* l_pchClass : {wxT("Petri Net"), wxT("Extended Petri Net"), wxT("Stochastic Petri Net"),
                                   wxT("Continuous Petri Net"), wxT("Hybrid Petri Net")}) {
    KR_MDI_Doc* l_pcDoc = NewDoc(l_pchClass);
    ASSERT_NE(nullptr, l_pcDoc) << Utf8(l_pchClass);
    // Asks the routines the program has registered, not those made from Cases(), so a routine
    // registered twice or not at all shows in the count at the end.
    for (KR_ExportRoutine* l_pcRoutine : m_pcApp->GetExportManager()->GetRoutines())
      if (dynamic_cast<KR_ExportColConversion*>(l_pcRoutine)) {
        EXPECT_FALSE(l_pcRoutine->AcceptsDoc(KR_ExportManager::Context(l_pcDoc))) << Utf8(l_pchClass);
      }
    Close(l_pcDoc);
  }
  // Twenty of them are registered, each accepting one class.
  size_t l_nRegistered = 0;
  for (KR_ExportRoutine* l_pcRoutine : m_pcApp->GetExportManager()->GetRoutines())
    l_nRegistered += dynamic_cast<KR_ExportColConversion*>(l_pcRoutine) != nullptr;
  // Five source classes with four targets each; the comparison with null adds 1 for each routine
  // of this kind and 0 for any other.
  EXPECT_EQ(20u, l_nRegistered);
}

namespace {

// Places, transitions and arcs of a net, each summed over its classes.
struct NetSize {
  // The operators serve EXPECT_EQ: it needs == to compare and << to print the three numbers in
  // words when they differ.
  size_t m_nPlaces = 0, m_nTransitions = 0, m_nArcs = 0;
  bool operator==(const NetSize& p_rOther) const {
    return m_nPlaces == p_rOther.m_nPlaces && m_nTransitions == p_rOther.m_nTransitions && m_nArcs == p_rOther.m_nArcs;
  }
};
std::ostream& operator<<(std::ostream& p_rOut, const NetSize& p_rSize) {
  return p_rOut << p_rSize.m_nPlaces << " places, " << p_rSize.m_nTransitions << " transitions, " << p_rSize.m_nArcs
                << " arcs";
}
NetSize SizeOf(KR_DS_Graph* p_pcGraph) {
  NetSize l_cSize;
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses()) {
    const wxString l_sName = l_pcClass->GetName();
    // Must come before the tests below, because "Coarse Transition" contains "Transition" and
    // would be counted as one.
    if (l_sName.StartsWith(wxT("Coarse"))) continue;
    // The beginning of the name covers both "Place" and "Place, Continuous", and the next line
    // finds "Transition" anywhere, as in "Immediate Transition" and "Transition, Continuous". The
    // sums therefore stay equal when a conversion moves nodes from one kind to another.
    if (l_sName.StartsWith(wxT("Place"))) l_cSize.m_nPlaces += l_pcClass->GetElements()->size();
    if (l_sName.Contains(wxT("Transition"))) l_cSize.m_nTransitions += l_pcClass->GetElements()->size();
  }
  // Arcs of all classes are summed, so a read edge written as two ordinary ones would change the
  // size.
  for (KR_DS_Edgeclass* l_pcClass : *p_pcGraph->GetEdgeclasses()) l_cSize.m_nArcs += l_pcClass->GetElements()->size();
  return l_cSize;
}

// The colour-set declarations only.
std::string ColourSets(KR_DS_Graph* p_pcGraph) {
  // Declarations() writes the label of every class, even one the graph lacks, so the cut is found
  // in any net.
  const std::string l_sAll = Declarations(p_pcGraph);
  return l_sAll.substr(0, l_sAll.find("Variable Class:"));
}

}  // namespace

// The coloured contest models of the test data, imported through File/Import: the four
// conversions of the coloured place/transition net open with the same places, transitions and
// arcs and the same colour sets, and the chain stochastic -> continuous -> hybrid ->
// place/transition keeps them.
TEST_F(ColConversionContestModels, EveryImportedModelConvertsIntoEachClassAndAlongTheChain) {
  const std::vector<std::string> l_vModels = korvel_test::TestDataFiles("pnml", "-COL.pnml");
  ASSERT_TRUE(Start({}));
  m_bStarted = true;
  Settle();
  korvel_test::TakeShownDialogs();
  std::vector<std::string> l_vUsed;
  for (const std::string& l_sModel : l_vModels) {
    const std::string l_sName = l_sModel.substr(l_sModel.rfind('/') + 1);
    SCOPED_TRACE(l_sName);
    // The import works on a copy in the test's own directory, so nothing can be written beside the
    // test data.
    const std::string l_sCopy = m_cDir.file(l_sName);
    ASSERT_TRUE(wxCopyFile(wxString::FromUTF8(l_sModel), wxString::FromUTF8(l_sCopy)));
    // The import hands back no document, so the new one is found as the one that was not open
    // before.
    const std::vector<KR_MDI_Doc*> l_vBefore = Docs();
    korvel_test::PushMultiChoiceAnswer({"Import CANDL"});
    korvel_test::PushFileAnswer(l_sCopy);
    // With no document open there is no child frame, and the entry is chosen from the main frame's
    // menu.
    wxFrame* l_pcFrame = m_pcApp->GetMainframe()->GetActiveChild();
    ASSERT_TRUE(gui_test::ChooseMenuEntry(l_pcFrame ? l_pcFrame : m_pcApp->GetMainframe(), KR_ID_IMPORT));
    korvel_test::TakeShownDialogs();
    KR_MDI_Doc* l_pcDoc = nullptr;
    for (KR_MDI_Doc* l_pcOne : Docs())
      if (std::find(l_vBefore.begin(), l_vBefore.end(), l_pcOne) == l_vBefore.end()) l_pcDoc = l_pcOne;
    // A model the coloured import does not read is not material for the conversions.
    if (!l_pcDoc) continue;
    l_vUsed.push_back(l_sName);
    // The rest relies on this class: its nets are drawn with "Edge" alone, so no conversion has an
    // arc to leave out or to double, and sizes may be compared for equality.
    ASSERT_EQ(kPN, l_pcDoc->GetNetclassName());
    KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
    const NetSize l_cSize = SizeOf(l_pcGraph);
    const std::string l_sColourSets = ColourSets(l_pcGraph);
    const std::string l_sBefore = Dump(l_pcGraph);
    std::map<wxString, std::string> l_mFiles;
    // Uses the program's own routine objects, which belong to the manager and serve one model
    // after another.
    for (KR_ExportRoutine* l_pcRoutine : m_pcApp->GetExportManager()->GetRoutines()) {
      auto* l_pcConversion = dynamic_cast<KR_ExportColConversion*>(l_pcRoutine);
      if (!l_pcConversion || !l_pcConversion->AcceptsDoc(KR_ExportManager::Context(l_pcDoc))) continue;
      SCOPED_TRACE(Utf8(l_pcConversion->GetTarget()));
      const std::string l_sFile = m_cDir.file("model." + Utf8(l_pcConversion->GetExtension()));
      ASSERT_TRUE(l_pcConversion->Write(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(l_sFile))) << Utf8(l_pcConversion->GetLastError());
      EXPECT_TRUE(XmllintAccepts(l_sFile));
      TargetGraph l_cTarget = Reopen(l_sFile, l_pcConversion->GetTarget());
      ASSERT_NE(nullptr, l_cTarget.m_pcGraph);
      EXPECT_EQ(l_cSize, SizeOf(l_cTarget.m_pcGraph.get()));
      EXPECT_EQ(l_sColourSets, ColourSets(l_cTarget.m_pcGraph.get()));
      // The targets have different extensions, so the four files lie side by side and the
      // stochastic one is still there for the chain.
      l_mFiles[l_pcConversion->GetTarget()] = l_sFile;
    }
    EXPECT_EQ(4u, l_mFiles.size());
    EXPECT_EQ(l_sBefore, Dump(l_pcGraph));
    // The chain, each step from the net read back by the step before.
    ASSERT_EQ(1u, l_mFiles.count(kSPN));
    // File and class are carried forward together: each step reads the file as the class the step
    // before has written.
    std::string l_sFile = l_mFiles[kSPN];
    wxString l_sClass = kSPN;
    const std::pair<std::function<KR_ExportConversion*()>, wxString> l_aChain[] = {
        {Maker<KR_ExportColSPN2ColCPN>(), kCPN}, {Maker<KR_ExportColCPN2ColHPN>(), kHPN}, {Maker<KR_ExportColHPN2ColPN>(), kPN}};
    for (const auto& l_rStep : l_aChain) {
      SCOPED_TRACE(Utf8(l_rStep.second));
      // The earlier file is read completely before the next is written, and a graph without a
      // document is enough for WriteGraph().
      TargetGraph l_cFrom = Reopen(l_sFile, l_sClass);
      ASSERT_NE(nullptr, l_cFrom.m_pcGraph);
      std::unique_ptr<KR_ExportConversion> l_pcStep(l_rStep.first());
      l_sFile = m_cDir.file("chain." + Utf8(l_pcStep->GetExtension()));
      ASSERT_TRUE(l_pcStep->WriteGraph(l_cFrom.m_pcGraph.get(), wxString::FromUTF8(l_sFile)));
      EXPECT_TRUE(XmllintAccepts(l_sFile));
      l_sClass = l_rStep.second;
      TargetGraph l_cTo = Reopen(l_sFile, l_sClass);
      ASSERT_NE(nullptr, l_cTo.m_pcGraph);
      // Compared with the imported net, not with the step before, so small losses cannot add up
      // along the chain unnoticed.
      EXPECT_EQ(l_cSize, SizeOf(l_cTo.m_pcGraph.get()));
      EXPECT_EQ(l_sColourSets, ColourSets(l_cTo.m_pcGraph.get()));
    }
    Close(l_pcDoc);
  }
  std::string l_sUsed;
  for (const std::string& l_sName : l_vUsed) l_sUsed += l_sName + " ";
  std::cout << "coloured models converted: " << l_sUsed << std::endl;
  // Models that are not read are passed over above, so without this check a run that converted
  // nothing would pass.
  EXPECT_FALSE(l_vUsed.empty());
}
