// Files of older layouts: renamed classes, comments and plots that were nodes, parameters that
// were nodes, single-text values of continuous nets and the colour column of old marking tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "NativeFixtures.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_ContinuousPed.h"
#include "kr_ds/netclasses/KR_DS_Declarations.h"
#include "kr_ds/netclasses/KR_DS_SimplePed.h"

using namespace native_test;

namespace {

// The text goes in unescaped, so markup such as "<" is harmless inside it, but a "]]>" in the text
// would end the section early.
std::string Cdata(const std::string& p_sText) { return "<![CDATA[" + p_sText + "]]>"; }

// Ids far above those of the nets the tests build.
std::string FreshId() {
  // One counter serves every helper in this program, so elements built in different tests never
  // share an id. The increment comes before the conversion, so the first id handed out is
  // 900000001.
  static long long s_nNext = 900000000;
  return std::to_string(++s_nNext);
}

// Builds the single-text form of an attribute: it has no "type", and the value stands directly in
// the element. The name goes into a quoted XML value as it is, so it must not contain quotes, "<"
// or "&".
std::string Plain(const std::string& p_sName, const std::string& p_sValue) {
  return "<attribute name=\"" + p_sName + "\" id=\"" + FreshId() + "\" net=\"1\">" + Cdata(p_sValue) +
         "<graphics count=\"0\"/></attribute>";
}

// An attribute element in the table form.
std::string Table(const std::string& p_sName, const std::vector<std::string>& p_vLabels,
                  const std::vector<std::vector<std::string>>& p_vRows, const std::string& p_sActive) {
  // p_sActive is raw XML attribute text for the colList tag, not a number. That lets a test leave
  // out "active_col" or give it a value that is not numeric.
  std::string l_sText = "<attribute name=\"" + p_sName + "\" type=\"ColList\" id=\"" + FreshId() +
                        "\" net=\"1\"><colList " + p_sActive + "><colList_head>";
  for (const std::string& l_sLabel : p_vLabels) l_sText += "<colList_colLabel>" + Cdata(l_sLabel) + "</colList_colLabel>";
  l_sText += "</colList_head><colList_body>";
  // Rows are written as given, and their length is not compared with the number of labels. The
  // caller has to keep the two in step.
  for (const auto& l_vRow : p_vRows) {
    l_sText += "<colList_row>";
    for (const std::string& l_sCell : l_vRow) l_sText += "<colList_col>" + Cdata(l_sCell) + "</colList_col>";
    l_sText += "</colList_row>";
  }
  return l_sText + "</colList_body></colList><graphics count=\"0\"/></attribute>";
}

// p_sAttributes is ready-made XML, usually from Plain or Table, and is inserted unescaped. Passing
// "" gives a bare element; for an edge that means one that names no source or target.
std::string Element(const std::string& p_sTag, const std::string& p_sAttributes) {
  return "<" + p_sTag + " id=\"" + FreshId() + "\" net=\"1\">" + p_sAttributes + "<graphics count=\"0\"/></" +
         p_sTag + ">";
}

// p_sKind serves as both start and end tag, for example "nodeclass" or "edgeclass". Empty
// p_sElements gives a class that is present in the file but has no elements.
std::string Class(const std::string& p_sKind, const std::string& p_sName, const std::string& p_sElements) {
  return "<" + p_sKind + " name=\"" + p_sName + "\">" + p_sElements + "</" + p_sKind + ">";
}

// Puts the text right after the start tag of the group.
std::string IntoGroup(const std::string& p_sText, const std::string& p_sGroup, const std::string& p_sInsert) {
  // The blank after the group name means the start tag must carry at least one attribute to be
  // found. If the group is absent, both searches give npos, the +1 wraps to 0 and the text would
  // land at the very start of the document.
  size_t l_nAt = p_sText.find('>', p_sText.find("<" + p_sGroup + " ")) + 1;
  // Works on a copy, so the caller's text stays as it was. The inserted classes come before those
  // already in the group, and the reader therefore meets the old ones first.
  return std::string(p_sText).insert(l_nAt, p_sInsert);
}

// Copies all cells as text, so that a test can compare a whole table at once and a failure shows
// every row. A table without rows gives an empty vector. The pointer must not be null.
std::vector<std::vector<wxString>> Rows(KR_DS_ColListAttribute* p_pcList) {
  std::vector<std::vector<wxString>> l_vRows;
  for (unsigned r = 0; r < p_pcList->GetRowCount(); ++r) {
    l_vRows.emplace_back();
    for (unsigned c = 0; c < p_pcList->GetColCount(); ++c) l_vRows.back().push_back(p_pcList->GetCell(r, c));
  }
  return l_vRows;
}

std::vector<wxString> Labels(KR_DS_ColListAttribute* p_pcList) {
  std::vector<wxString> l_vLabels;
  for (unsigned c = 0; c < p_pcList->GetColCount(); ++c) l_vLabels.push_back(p_pcList->GetColLabel(c));
  return l_vLabels;
}

// This overload looks up a table in a graph element, while the other one builds XML; the argument
// types choose between them. The result is null if the attribute is not a ColList.
KR_DS_ColListAttribute* Table(KR_Data* p_pcElement, const wxChar* p_pchName) {
  return dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(p_pchName));
}

// A written net of the class: one place, one continuous transition, an edge and a read edge
// between them and one plot.
std::string WrittenNet(KR_DS_Netclass* p_pcNetclass) {
  // The graph lives only for this call; the caller keeps just the text and reads it into a graph
  // of its own. The net class must have every class named below.
  KR_DS_Graph l_cGraph(p_pcNetclass);
  KR_DS_Node* l_pcPlace = l_cGraph.GetNodeclass(wxT("Place"))->NewElement(1);
  KR_DS_Node* l_pcTrans = l_cGraph.GetNodeclass(wxT("Transition, Continuous"))->NewElement(1);
  // Both edges attach to the first graphic of the place and of the transition, so the two nodes
  // have to exist before this loop.
  for (const wxChar* l_pchClass : {wxT("Edge"), wxT("Read Edge")})
    l_cGraph.GetEdgeclass(l_pchClass)->NewElement(1, l_pcPlace->GetGraphics()->front(),
                                                  l_pcTrans->GetGraphics()->front());
  // This plot is written as metadata, the current form. Tests that count plots after reading must
  // include it.
  l_cGraph.GetMetadataclass(wxT("Plot"))->NewElement(1);
  return WriteText(&l_cGraph);
}

}  // namespace

// Checks three outcomes for class names the current net classes lack: mapped to a current class,
// dropped silently, or dropped with a report. ReadText can succeed in all three, so the report has
// to be checked separately.
TEST(NativeOldLayouts, RenamedClasses) {
  // Continuous nets: old class names, the edges of old parameters and, after them in the same
  // group, the plots of the old layout are dropped.
  OldLayoutNetclass l_cContinuous(wxT("Continuous Petri Net"));
  std::string l_sText = WrittenNet(&l_cContinuous);
  // The opening quote belongs to the search text, which keeps this from matching the "Read Edge"
  // class.
  l_sText = ReplaceOnce(l_sText, "name=\"Edge\"", "name=\"Edge, Continuous\"");
  l_sText = ReplaceOnce(l_sText, "name=\"Read Edge\"", "name=\"Test Edge, Continuous\"");
  // The edge inside has no ends. It is expected to vanish without a report, and the edge classes
  // after it must still be read.
  l_sText = IntoGroup(l_sText, "edgeclasses",
                      Class("edgeclass", "Parameter Test Edge, Continuous", Element("edge", "")));
  // The empty coarse class comes first and the plot class, which has a node, second, so the reader
  // has to get past one dropped class to reach the next.
  l_sText = IntoGroup(l_sText, "nodeclasses",
                      Class("nodeclass", "Coarse Place, Continuous", "") + Class("nodeclass", "Plot", Element("node", "")));
  KR_DS_Graph l_cRead(&l_cContinuous);
  KR_XmlReader l_cReader;
  ASSERT_TRUE(ReadText(&l_cRead, l_sText, &l_cReader)) << l_cReader.GetLastError();
  EXPECT_FALSE(l_cReader.IsError()) << l_cReader.GetLastError();
  EXPECT_EQ(1u, l_cRead.GetEdgeclass(wxT("Edge"))->GetElements()->size());
  EXPECT_EQ(1u, l_cRead.GetEdgeclass(wxT("Read Edge"))->GetElements()->size());
  // The one plot is the metadata plot from WrittenNet. The node of the old plot class is not added
  // here, whereas the plain Petri net in the next test ends with two.
  EXPECT_EQ(1u, l_cRead.GetMetadataclass(wxT("Plot"))->GetElements()->size());

  // Hybrid nets: the self-modifying arc is an ordinary edge now. Elsewhere it is not, and
  // what is lost is reported.
  for (bool l_bHybrid : {true, false}) {
    SCOPED_TRACE(l_bHybrid ? "hybrid" : "place/transition");
    OldLayoutNetclass l_cNetclass(l_bHybrid ? wxT("Hybrid Petri Net") : wxT("Petri Net"));
    KR_DS_Graph l_cGraph(&l_cNetclass);
    KR_XmlReader l_cArcReader;
    ASSERT_TRUE(ReadText(&l_cGraph,
                         ReplaceOnce(WrittenNet(&l_cNetclass), "name=\"Edge\"", "name=\"Self-modifying arc\""),
                         &l_cArcReader));
    // For the hybrid net the error text must lack this message; for the place/transition net it
    // must contain it, although ReadText returned true in both.
    EXPECT_EQ(!l_bHybrid, l_cArcReader.GetLastError().Contains(wxT("\"Self-modifying arc\" was not read")));
    // When the class is mapped, its edge arrives in "Edge" (1). When it is not, the edge is lost
    // with its class (0).
    EXPECT_EQ(l_bHybrid ? 1u : 0u, l_cGraph.GetEdgeclass(wxT("Edge"))->GetElements()->size());
  }
}

// Comments and plots were node classes; their nodes are metadata now.
TEST(NativeOldLayouts, CommentAndPlotNodeClasses) {
  OldLayoutNetclass l_cNetclass(wxT("Petri Net"));
  std::string l_sText = IntoGroup(
      WrittenNet(&l_cNetclass), "nodeclasses",
      Class("nodeclass", "Comment", Element("node", Plain("Comment", "old note"))) +
          Class("nodeclass", "Plot", Element("node", Plain("Name", "old plot"))));
  KR_DS_Graph l_cRead(&l_cNetclass);
  KR_XmlReader l_cReader;
  ASSERT_TRUE(ReadText(&l_cRead, l_sText, &l_cReader)) << l_cReader.GetLastError();
  EXPECT_FALSE(l_cReader.IsError()) << l_cReader.GetLastError();
  auto* l_plComments = l_cRead.GetMetadataclass(wxT("Comment"))->GetElements();
  // An assertion rather than an expectation, because front() on an empty list would be undefined.
  ASSERT_EQ(1u, l_plComments->size());
  EXPECT_EQ(wxT("old note"), l_plComments->front()->GetAttribute(wxT("Comment"))->GetValueString());
  // One plot comes from WrittenNet's metadata and one from the old node class, which makes two.
  EXPECT_EQ(2u, l_cRead.GetMetadataclass(wxT("Plot"))->GetElements()->size());

  // A net class without plots reports the old plot class.
  KR_DS_SimplePed l_cPlain;
  // The same graph is written while still empty and then read into. The test relies on the writer
  // giving out the "nodeclasses" group even when there are no nodes.
  KR_DS_Graph l_cPlainRead(&l_cPlain);
  KR_XmlReader l_cPlainReader;
  const std::string l_sPlain = IntoGroup(WriteText(&l_cPlainRead), "nodeclasses",
                                         Class("nodeclass", "Plot", Element("node", Plain("Name", "p"))));
  // An unknown class does not make the read fail; it shows only in the error text checked next.
  ASSERT_TRUE(ReadText(&l_cPlainRead, l_sPlain, &l_cPlainReader));
  EXPECT_TRUE(l_cPlainReader.GetLastError().Contains(wxT("\"Plot\" was not read"))) << l_cPlainReader.GetLastError();
}

// Parameters were nodes with a value table; they become constants of the parameter group.
TEST(NativeOldLayouts, ParameterNodesBecomeConstants) {
  // The three rows cover the cases of the conversion: the first set, one with a new name but the
  // same value, and one with the same name but a new value. The text is built once and inserted
  // into two different nets below.
  const std::string l_sParameter = Class(
      "nodeclass", "Parameter",
      Element("node", Plain("Name", "k") +
                          Table("Marking", {"Parameter", "Parameter set"},
                                {{"Main", "3"}, {"Other", "3"}, {"Main", "5"}}, "active_row=\"1\" active_col=\"1\"")));
  OldLayoutNetclass l_cNetclass(wxT("Petri Net"));
  KR_DS_Graph l_cRead(&l_cNetclass);
  KR_XmlReader l_cReader;
  ASSERT_TRUE(ReadText(&l_cRead, IntoGroup(WrittenNet(&l_cNetclass), "nodeclasses", l_sParameter), &l_cReader));
  EXPECT_FALSE(l_cReader.IsError()) << l_cReader.GetLastError();
  // The net class still has a "Parameter" node class; the conversion has to leave it empty rather
  // than keep the node beside the constant.
  EXPECT_TRUE(l_cRead.GetNodeclass(wxT("Parameter"))->GetElements()->empty());
  auto* l_plConstants = l_cRead.GetMetadataclass(KR_DS_META_CONSTANT)->GetElements();
  ASSERT_EQ(1u, l_plConstants->size());
  KR_DS_Metadata* l_pcConstant = l_plConstants->front();
  EXPECT_EQ(wxT("k"), l_pcConstant->GetAttribute(wxT("Name"))->GetValueString());
  EXPECT_EQ(wxT("parameter"), l_pcConstant->GetAttribute(wxT("Group"))->GetValueString());
  EXPECT_EQ(wxT("double"), l_pcConstant->GetAttribute(wxT("Type"))->GetValueString());
  KR_DS_ColListAttribute* l_pcValues = Table(l_pcConstant, wxT("ValueList"));
  EXPECT_EQ((std::vector<wxString>{wxT("Value set"), wxT("Value")}), Labels(l_pcValues));
  // Later sets keep only what differs from the first.
  EXPECT_EQ((std::vector<std::vector<wxString>>{{wxT("Main"), wxT("3")}, {wxT("V-Set 1"), wxT("")}, {wxT(""), wxT("5")}}),
            Rows(l_pcValues));
  // The chosen set was row 1 of the old table and is still row 1, since the conversion keeps the
  // number and order of rows.
  EXPECT_EQ(1u, l_pcValues->GetActiveList());
  // The old table said column 1, but that is not carried over: the sets of a constant are rows,
  // and the column goes back to 0.
  EXPECT_EQ(0u, l_pcValues->GetActiveColumn());

  // Coloured nets still have parameter nodes.
  OldLayoutNetclass l_cColoured(wxT("Colored Petri Net"));
  KR_DS_Graph l_cColouredRead(&l_cColoured);
  KR_XmlReader l_cColouredReader;
  ASSERT_TRUE(ReadText(&l_cColouredRead, IntoGroup(WrittenNet(&l_cColoured), "nodeclasses", l_sParameter),
                       &l_cColouredReader));
  // The same text gives the opposite result here: the node stays a node and no constant is made.
  EXPECT_EQ(1u, l_cColouredRead.GetNodeclass(wxT("Parameter"))->GetElements()->size());
  EXPECT_TRUE(l_cColouredRead.GetMetadataclass(KR_DS_META_CONSTANT)->GetElements()->empty());
}

// Older continuous nets kept a transition's rate as one text "#kind;argument;...".
TEST(NativeOldLayouts, ContinuousEquations) {
  // m_bReported tells whether the reader is in error afterwards, m_bAsked whether a dialog came up
  // as well. They are separate because one case is reported without a dialog.
  struct Case {
    const char* m_pchEquation;
    const char* m_pchFunction;
    bool m_bReported;
    bool m_bAsked;
  };
  // The number after "#" chooses the function and the fields after it are its arguments: 2 gives
  // MassAction, 1 gives MichaelisMenten, and 0 takes the text as it is. Anything before "#" is
  // ignored, as in "old#1;a;b". A text without "#" gives an empty function and no report.
  const Case l_aCases[] = {
      {"#2;k", "MassAction(k)", false, false},
      {"#0;2*P1", "2*P1", false, false},
      {"old#1;a;b", "MichaelisMenten(a,b)", false, false},
      // Without its second constant the rate would not parse: the default stays, reported.
      {"#1;a", "MassAction(1)", true, false},
      {"#5;x", "MassAction(1)", true, true},
      {"no hash", "", false, false},
  };
  OldLayoutNetclass l_cNetclass(wxT("Continuous Petri Net"));
  const std::string l_sText = WrittenNet(&l_cNetclass);
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchEquation);
    // Discards dialogs left from earlier cases, so that the count below belongs to this case
    // alone.
    korvel_test::TakeShownDialogs();
    // The answer has to be queued before the read, because the dialog comes up while ReadText is
    // running.
    if (l_rCase.m_bAsked) korvel_test::PushDialogAnswer(wxID_OK);
    // The transition's table element gives way to the old text.
    size_t l_nStart = l_sText.find("<attribute name=\"FunctionList\"");
    // The length of the end tag is added so that the whole element is cut out. Without it a stray
    // "</attribute>" would remain and the XML would be malformed.
    size_t l_nEnd = l_sText.find("</attribute>", l_nStart) + strlen("</attribute>");
    // The replacement is made on a copy, since l_sText serves all cases. The attribute is called
    // "Equation" in the file, yet its content is expected in the transition's "FunctionList".
    std::string l_sOld = std::string(l_sText).replace(l_nStart, l_nEnd - l_nStart, Plain("Equation", l_rCase.m_pchEquation));
    KR_DS_Graph l_cRead(&l_cNetclass);
    KR_XmlReader l_cReader;
    ASSERT_TRUE(ReadText(&l_cRead, l_sOld, &l_cReader));
    KR_DS_Node* l_pcTrans = l_cRead.GetNodeclass(wxT("Transition, Continuous"))->GetElements()->front();
    EXPECT_EQ(wxString::FromUTF8(l_rCase.m_pchFunction), Table(l_pcTrans, wxT("FunctionList"))->GetCell(0u, 1u));
    EXPECT_EQ(l_rCase.m_bReported, l_cReader.IsError()) << l_cReader.GetLastError();
    std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
    // Asserted, so that index 0 below is only reached when exactly one dialog was shown.
    ASSERT_EQ(l_rCase.m_bAsked ? 1u : 0u, l_vShown.size());
    if (l_rCase.m_bAsked) { EXPECT_EQ("Error reading the source file", l_vShown[0].message); }
  }

  // Old parameter values fill the rows of a parameter table until the first empty field.
  KR_DS_Graph l_cGraph(&l_cNetclass);
  KR_DS_Node* l_pcParameter = l_cGraph.GetNodeclass(wxT("Parameter"))->NewElement(1);
  KR_XmlReader l_cReader;
  // Called directly, without a file. For a parameter table the field after "#" is a value and not
  // a kind: 4 goes to the row "Main" and 7 to a second row, "Set".
  l_cReader.TransformOldCPN(Table(l_pcParameter, wxT("ParameterList")), wxT("#4;7"));
  EXPECT_EQ((std::vector<std::vector<wxString>>{{wxT("Main"), wxT("4")}, {wxT("Set"), wxT("7")}}),
            Rows(Table(l_pcParameter, wxT("ParameterList"))));
  // (A new parameter of the same graph would take the first one's sets.)
  KR_DS_Graph l_cOther(&l_cNetclass);
  KR_DS_Node* l_pcShort = l_cOther.GetNodeclass(wxT("Parameter"))->NewElement(1);
  // The empty second field ends the filling, so the 7 after it is not used and the table has the
  // one row with 4.
  l_cReader.TransformOldCPN(Table(l_pcShort, wxT("ParameterList")), wxT("#4;;7"));
  EXPECT_EQ((std::vector<std::vector<wxString>>{{wxT("Main"), wxT("4")}}), Rows(Table(l_pcShort, wxT("ParameterList"))));
}

// Old coloured stochastic and continuous nets had one colour column before all marking
// columns; each marking column gets a colour column of its own.
TEST(NativeOldLayouts, ColouredMarkingTables) {
  // One colour column "c" stands for both marking columns. "m1" has no set prefix and "p: m2" has
  // the prefix "p", so both ways of naming the new colour column are covered.
  const std::string l_sOld = Table("MarkingList", {"Color", "m1", "p: m2"}, {{"c", "x1", "x2"}}, "active_row=\"0\"");
  struct Case {
    const char* m_pchNetclass;
    std::vector<wxString> m_vLabels;
    std::vector<wxString> m_vRow;
  };
  // The first two net classes split the table: each marking column gets a colour column in front,
  // named "Main" or after its own prefix, with "c" copied into each. In the third net class three
  // columns go in and the same three come out.
  const Case l_aCases[] = {
      {"Colored Stochastic Petri Net",
       {wxT("Main: Color(s)"), wxT("m1"), wxT("p: Color(s)"), wxT("p: m2")},
       {wxT("c"), wxT("x1"), wxT("c"), wxT("x2")}},
      {"Colored Continuous Petri Net",
       {wxT("Main: Color(s)"), wxT("m1"), wxT("p: Color(s)"), wxT("p: m2")},
       {wxT("c"), wxT("x1"), wxT("c"), wxT("x2")}},
      {"Colored Petri Net", {wxT("Color"), wxT("m1"), wxT("p: m2")}, {wxT("c"), wxT("x1"), wxT("x2")}},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchNetclass);
    OldLayoutNetclass l_cNetclass(wxString::FromUTF8(l_rCase.m_pchNetclass));
    std::string l_sText = WrittenNet(&l_cNetclass);
    size_t l_nStart = l_sText.find("<attribute name=\"MarkingList\"");
    size_t l_nEnd = l_sText.find("</attribute>", l_nStart) + strlen("</attribute>");
    // Changing the text in place is fine here, as it is written anew for every case.
    l_sText.replace(l_nStart, l_nEnd - l_nStart, l_sOld);
    KR_DS_Graph l_cRead(&l_cNetclass);
    KR_XmlReader l_cReader;
    ASSERT_TRUE(ReadText(&l_cRead, l_sText, &l_cReader));
    EXPECT_FALSE(l_cReader.IsError()) << l_cReader.GetLastError();
    KR_DS_ColListAttribute* l_pcList =
        Table(l_cRead.GetNodeclass(wxT("Place"))->GetElements()->front(), wxT("MarkingList"));
    EXPECT_EQ(l_rCase.m_vLabels, Labels(l_pcList));
    EXPECT_EQ(std::vector<std::vector<wxString>>{l_rCase.m_vRow}, Rows(l_pcList));
  }
}

// The chosen set of a table whose sets are columns comes back as it was written; a table
// without "active_col", or with one beyond its columns or no number, has the first set.
TEST(NativeOldLayouts, TheChosenColumnIsReadAsWritten) {
  // These labels already have a colour column for each marking, so the table needs no splitting
  // and a column index means the same before and after reading.
  const std::vector<std::string> l_vLabels = {"Main: Color(s)", "Main: Marking", "Spare: Color(s)", "Spare: Marking"};
  // Valid indexes are 0 to 3. Both 1 and 3 are kept, while a missing index, 7 and "one" all fall
  // back to 0.
  const std::pair<const char*, unsigned> l_aCases[] = {{"active_row=\"0\" active_col=\"1\"", 1u},
                                                       {"active_row=\"0\" active_col=\"3\"", 3u},
                                                       {"active_row=\"0\"", 0u},
                                                       {"active_row=\"0\" active_col=\"7\"", 0u},
                                                       {"active_col=\"one\"", 0u}};
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.first);
    OldLayoutNetclass l_cNetclass(wxT("Colored Stochastic Petri Net"));
    std::string l_sText = WrittenNet(&l_cNetclass);
    size_t l_nStart = l_sText.find("<attribute name=\"MarkingList\"");
    size_t l_nEnd = l_sText.find("</attribute>", l_nStart) + strlen("</attribute>");
    l_sText.replace(l_nStart, l_nEnd - l_nStart, Table("MarkingList", l_vLabels, {{"c", "1", "c", "2"}}, l_rCase.first));
    KR_DS_Graph l_cRead(&l_cNetclass);
    KR_XmlReader l_cReader;
    ASSERT_TRUE(ReadText(&l_cRead, l_sText, &l_cReader));
    KR_DS_ColListAttribute* l_pcList =
        Table(l_cRead.GetNodeclass(wxT("Place"))->GetElements()->front(), wxT("MarkingList"));
    // Shows that no columns were added on reading; otherwise the index compared below would count
    // different columns.
    ASSERT_EQ(4u, l_pcList->GetColCount());
    EXPECT_EQ(l_rCase.second, l_pcList->GetActiveColumn());
  }
}

// Older uncoloured places kept several marking sets in a table of their own. Sets that differ
// become a constant of the marking group that the place's marking names; sets that agree give
// the place their value.
TEST(NativeOldLayouts, PlaceMarkingTables) {
  // m_pchMarking is the marking expected at the place: a number when the sets agree, or the name
  // of the constant when they differ. m_pchType is only compared when a constant is expected.
  struct Case {
    const char* m_pchTrace;
    bool m_bContinuous;
    bool m_bConstants;  // whether the graph has a constant class
    std::vector<std::vector<std::string>> m_vOld;
    const char* m_pchMarking;
    std::vector<std::vector<wxString>> m_vConstantRows;  // empty: no constant
    const char* m_pchType;
  };
  // An empty later value counts as equal to the first. In the continuous case row 1 repeats both
  // name and value and becomes blank, while "s3" in row 2 becomes "V-Set 2". Without a constant
  // class the place gets 7, the value of the first set, although row 1 with 9 is the active one.
  const Case l_aCases[] = {
      {"equal sets", false, true, {{"s1", "3"}, {"s2", "3"}}, "3", {}, ""},
      {"a later set without value agrees", false, true, {{"s1", "3"}, {"s2", ""}}, "3", {}, ""},
      {"one set", false, true, {{"s1", "4"}}, "4", {}, ""},
      {"different sets", false, true, {{"s1", "3"}, {"s2", "5"}}, "n_a",
       {{wxT("s1"), wxT("3")}, {wxT("V-Set 1"), wxT("5")}}, "int"},
      {"continuous place", true, true, {{"s1", "1.5"}, {"s1", "1.5"}, {"s3", "2"}}, "n_a",
       {{wxT("s1"), wxT("1.5")}, {wxT(""), wxT("")}, {wxT("V-Set 2"), wxT("2")}}, "double"},
      {"no constant class", false, false, {{"s1", "7"}, {"s2", "9"}}, "7", {}, ""},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchTrace);
    std::unique_ptr<KR_DS_Netclass> l_pcNetclass;
    if (l_rCase.m_bContinuous)
      l_pcNetclass = std::make_unique<KR_DS_ContinuousPed>();
    else
      l_pcNetclass = std::make_unique<KR_DS_SimplePed>();
    const wxString l_sPlaceClass = l_rCase.m_bContinuous ? wxT("Place, Continuous") : wxT("Place");
    std::string l_sText;
    {
      // The inner block destroys the writing graph before another graph is made for the same net
      // class; only the text is kept.
      KR_DS_Graph l_cGraph(l_pcNetclass.get());
      KR_DS_Node* l_pcPlace = l_cGraph.GetNodeclass(l_sPlaceClass)->NewElement(1);
      // The name matters later: the constant made for place "a" is expected to be called "n_a".
      l_pcPlace->GetAttribute(wxT("Name"))->SetValueString(wxT("a"), true);
      l_sText = WriteText(&l_cGraph);
    }
    // The table stands before the place's name, as it may in a file.
    const size_t l_nClass = l_sText.find("name=\"" + std::string(l_sPlaceClass.utf8_str()) + "\"");
    ASSERT_NE(std::string::npos, l_nClass);
    // The blank in "<node " keeps the search from stopping at a "<nodeclass" tag. The position is
    // just behind the node's start tag, ahead of its attributes.
    const size_t l_nNode = l_sText.find('>', l_sText.find("<node ", l_nClass)) + 1;
    // The place's name is not yet read when the reader comes to this table, so "n_a" can only come
    // out right if the constant is named after the name is known.
    l_sText.insert(l_nNode, Table("MarkingList", {"Marking set", "Marking"}, l_rCase.m_vOld, "active_row=\"1\""));

    KR_DS_Graph l_cRead(l_pcNetclass.get());
    auto* l_plMetaClasses = l_cRead.GetMetadataclasses();
    if (!l_rCase.m_bConstants) {
      auto l_it = std::find_if(l_plMetaClasses->begin(), l_plMetaClasses->end(),
                               [](KR_DS_Metadataclass* p_pcClass) { return p_pcClass->GetName() == KR_DS_META_CONSTANT; });
      ASSERT_NE(l_plMetaClasses->end(), l_it);
      // The list holds plain pointers, so the object is deleted first, through the iterator, and
      // its entry erased next. A remaining entry would point to freed memory. This has to happen
      // before the read, which then finds no class for constants.
      delete *l_it;
      l_plMetaClasses->erase(l_it);
    }
    KR_XmlReader l_cReader;
    ASSERT_TRUE(ReadText(&l_cRead, l_sText, &l_cReader)) << l_cReader.GetLastError();
    EXPECT_FALSE(l_cReader.IsError()) << l_cReader.GetLastError();
    KR_DS_Node* l_pcPlace = l_cRead.GetNodeclass(l_sPlaceClass)->GetElements()->front();
    EXPECT_EQ(wxT("a"), l_pcPlace->GetAttribute(wxT("Name"))->GetValueString());
    EXPECT_EQ(wxString::FromUTF8(l_rCase.m_pchMarking), l_pcPlace->GetAttribute(wxT("Marking"))->GetValueString());
    // The class was taken out of this graph above, so there is nothing to look up.
    if (!l_rCase.m_bConstants) continue;
    auto* l_plConstants = l_cRead.GetMetadataclass(KR_DS_META_CONSTANT)->GetElements();
    // Sets that agree must not leave a constant behind; sets that differ give exactly one.
    ASSERT_EQ(l_rCase.m_vConstantRows.empty() ? 0u : 1u, l_plConstants->size());
    if (l_rCase.m_vConstantRows.empty()) continue;
    KR_DS_Metadata* l_pcConstant = l_plConstants->front();
    EXPECT_EQ(wxT("n_a"), l_pcConstant->GetAttribute(wxT("Name"))->GetValueString());
    EXPECT_EQ(wxT("marking"), l_pcConstant->GetAttribute(wxT("Group"))->GetValueString());
    EXPECT_EQ(wxString::FromUTF8(l_rCase.m_pchType), l_pcConstant->GetAttribute(wxT("Type"))->GetValueString());
    KR_DS_ColListAttribute* l_pcValues = Table(l_pcConstant, wxT("ValueList"));
    EXPECT_EQ((std::vector<wxString>{wxT("Value set"), wxT("Value")}), Labels(l_pcValues));
    EXPECT_EQ(l_rCase.m_vConstantRows, Rows(l_pcValues));
    // The old table had row 1 active, and the constant keeps that choice even where row 1 is blank
    // because it equals the first set.
    EXPECT_EQ(1u, l_pcValues->GetActiveList());
  }
}
