// The colouring exports: a plain net written as its coloured class with the one colour set
// "Dot". Round trip through File/Export: each plain net (the contest's place/transition models
// and small nets of the extended, stochastic, continuous and hybrid classes with every arc and
// transition kind) is coloured, the file opens as the coloured class and passes the coloured
// syntax check, is unfolded back into its plain class, and that file holds the same places,
// transitions, arcs, markings, weights, rate tables and constants; the open nets are as before
// each export and not modified. Then the labels of the added tables per member and kind, the
// constant table, and the colouring into the extended class that no menu offers.
#include <wx/filefn.h>
#include <wx/xml/xml.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../ColExportFixture.h"
#include "../ConversionNets.h"
#include "TestPaths.h"
#include "export/coloured/KR_ExportColouring.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/formats/KR_ExportManager.h"

namespace {

using conversion_test::Children;
using conversion_test::NetBuilder;
using conversion_test::SyntaxReports;
using conversion_test::XmllintAccepts;

std::string Utf8(const wxString& p_sText) { return p_sText.utf8_string(); }

std::string ValueOf(KR_Data* p_pcElement, const wxChar* p_pchName) {
  KR_DS_Attribute* l_pcAttr = p_pcElement ? p_pcElement->GetAttribute(p_pchName) : nullptr;
  return l_pcAttr ? Utf8(l_pcAttr->GetValueString()) : std::string();
}

KR_DS_ColListAttribute* TableOf(KR_Data* p_pcElement, const wxString& p_sName) {
  return dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(p_sName));
}

// "a|b;c|d": the rows of the table, cells by "|".
std::string Rows(KR_DS_ColListAttribute* p_pcTable) {
  std::string l_sOut;
  for (unsigned r = 0; p_pcTable && r < p_pcTable->GetRowCount(); ++r) {
    if (r) l_sOut += ";";
    for (unsigned c = 0; c < p_pcTable->GetColCount(); ++c) l_sOut += (c ? "|" : "") + Utf8(p_pcTable->GetCell(r, c));
  }
  return l_sOut;
}

// The unfolded name of a node coloured with "dot": the plain name with "_dot" (places) or
// "_constant", the binding of a transition without variables, behind it; back to the plain name.
std::string PlainName(const std::string& p_sName) {
  for (const std::string& l_sEnd : {std::string("_dot"), std::string("_constant")})
    if (p_sName.size() > l_sEnd.size() && p_sName.compare(p_sName.size() - l_sEnd.size(), l_sEnd.size(), l_sEnd) == 0)
      return p_sName.substr(0, p_sName.size() - l_sEnd.size());
  return p_sName;
}

// What a plain net is, as lines: every node (with arcs) of a place or transition class with its marking
// and its rate, weight, delay or schedule sets; every arc with its class, ends and weight; every
// constant with its type, group and value sets. With p_bUnfolded the names are the unfolded
// ones. With p_bSplit real-valued constants count (as parameters), else only whole-number ones.
std::multiset<std::string> Content(KR_DS_Graph* p_pcGraph, bool p_bUnfolded, bool p_bSplit) {
  auto l_fName = [p_bUnfolded](KR_Data* p_pcNode) {
    const std::string l_sName = ValueOf(p_pcNode, wxT("Name"));
    return p_bUnfolded ? PlainName(l_sName) : l_sName;
  };
  std::multiset<std::string> l_sLines;
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses()) {
    const std::string l_sClass = Utf8(l_pcClass->GetName());
    if (l_sClass.find("Place") == std::string::npos && l_sClass.find("Transition") == std::string::npos) continue;
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      // The unfolding leaves out nodes without arcs.
      if (l_pcNode->GetSourceEdges()->empty() && l_pcNode->GetTargetEdges()->empty()) continue;
      std::string l_sLine = l_sClass + " " + l_fName(l_pcNode) + " " + ValueOf(l_pcNode, wxT("Marking"));
      for (const wxChar* l_pchTable : {wxT("FunctionList"), wxT("DelayList"), wxT("PeriodicList")})
        if (KR_DS_ColListAttribute* l_pcTable = TableOf(l_pcNode, l_pchTable))
          l_sLine += std::string(" ") + Utf8(l_pchTable) + "=" + Rows(l_pcTable);
      l_sLines.insert(l_sLine);
    }
  }
  for (KR_DS_Edgeclass* l_pcClass : *p_pcGraph->GetEdgeclasses())
    for (KR_DS_Edge* l_pcEdge : *l_pcClass->GetElements())
      l_sLines.insert(Utf8(l_pcClass->GetName()) + " " + l_fName(l_pcEdge->GetSource()) + "->" +
                      l_fName(l_pcEdge->GetTarget()) + " " + ValueOf(l_pcEdge, wxT("Multiplicity")));
  if (KR_DS_Metadataclass* l_pcConstants = p_pcGraph->GetMetadataclass(wxT("Constant Class")))
    for (KR_DS_Metadata* l_pcConstant : *l_pcConstants->GetElements()) {
      const std::string l_sType = ValueOf(l_pcConstant, wxT("Type"));
      if (l_sType != "int" && !(p_bSplit && l_sType == "double")) continue;
      // The plain net's own groups become "all" for whole numbers and "parameter" otherwise.
      const std::string l_sGroup =
          p_bUnfolded ? ValueOf(l_pcConstant, wxT("Group")) : (l_sType == "int" ? "all" : "parameter");
      l_sLines.insert("constant " + ValueOf(l_pcConstant, wxT("Name")) + " " + l_sType + " " + l_sGroup + " " +
                      Rows(TableOf(l_pcConstant, wxT("ValueList"))));
    }
  return l_sLines;
}

std::string Joined(const std::multiset<std::string>& p_sLines) {
  std::string l_sOut;
  for (const std::string& l_sLine : p_sLines) l_sOut += l_sLine + "\n";
  return l_sOut;
}

// The coloured and plain routines of each plain class.
struct Member {
  wxString m_sPlain;
  wxString m_sColoured;
  const char* m_pchColouring;
  const char* m_pchColouredExtension;
  const char* m_pchUnfolding;
  const char* m_pchPlainExtension;
  bool m_bSplit;
};

const Member kMembers[] = {
    {wxT("Petri Net"), wxT("Colored Petri Net"), "Export to Colored Petri Net", ".colpn", "Export to Petri Net", ".pn",
     false},
    {wxT("Extended Petri Net"), wxT("Colored Extended Petri Net"), "Export to Colored Extended Petri Net", ".colxpn",
     "Export to Extended Petri Net", ".xpn", false},
    {wxT("Stochastic Petri Net"), wxT("Colored Stochastic Petri Net"), "Export to Colored Stochastic Petri Net",
     ".colspn", "Export to Stochastic Petri Net", ".spn", true},
    {wxT("Continuous Petri Net"), wxT("Colored Continuous Petri Net"), "Export to Colored Continuous Petri Net",
     ".colcpn", "Export to Continuous Petri Net", ".cpn", true},
    {wxT("Hybrid Petri Net"), wxT("Colored Hybrid Petri Net"), "Export to Colored Hybrid Petri Net", ".colhpn",
     "Export to Hybrid Petri Net", ".hpn", true},
};

const Member* MemberOf(const wxString& p_sPlain) {
  for (const Member& l_rMember : kMembers)
    if (l_rMember.m_sPlain == p_sPlain) return &l_rMember;
  return nullptr;
}

// The value sets of a transition's table: the rows given, cells by "|".
void SetRows(KR_DS_Node* p_pcNode, const wxString& p_sTable, const std::vector<std::vector<wxString>>& p_vRows) {
  KR_DS_ColListAttribute* l_pcTable = TableOf(p_pcNode, p_sTable);
  ASSERT_NE(nullptr, l_pcTable) << Utf8(p_sTable);
  l_pcTable->Clear();
  for (const std::vector<wxString>& l_vRow : p_vRows) {
    const unsigned l_nRow = l_pcTable->AppendEmptyRow();
    for (unsigned c = 0; c < l_vRow.size(); ++c) l_pcTable->SetCell(l_nRow, c, l_vRow[c]);
  }
}

class ColouringExport : public ColExportTest {
 protected:
  // The net coloured through File/Export, opened as its coloured class, checked, unfolded
  // through File/Export into its plain class and read back: its content must be the net's.
  void RoundTrip(KR_MDI_Doc* p_pcPlain, const std::string& p_sLabel) {
    SCOPED_TRACE(p_sLabel);
    const Member* l_pcMember = MemberOf(p_pcPlain->GetNetclassName());
    ASSERT_NE(nullptr, l_pcMember) << Utf8(p_pcPlain->GetNetclassName());
    KR_Core::Instance()->ManageDocChange(p_pcPlain);
    p_pcPlain->Modify(false);
    const Kept l_cPlain = KeptOf(p_pcPlain);
    const std::string l_sColoured = m_cDir.file(p_sLabel + "_coloured");
    EXPECT_EQ(0, ExportThroughMenu(p_pcPlain, l_pcMember->m_pchColouring, l_sColoured, Unfolding::kNone));
    EXPECT_TRUE(KeptOf(p_pcPlain) == l_cPlain) << "the plain net changed";
    const std::string l_sColouredFile = l_sColoured + l_pcMember->m_pchColouredExtension;
    ASSERT_TRUE(wxFileExists(wxString::FromUTF8(l_sColouredFile)));
    EXPECT_TRUE(XmllintAccepts(l_sColouredFile));
    KR_MDI_Doc* l_pcColoured = OpenDoc(l_sColouredFile);
    ASSERT_NE(nullptr, l_pcColoured);
    EXPECT_EQ(l_pcMember->m_sColoured, l_pcColoured->GetNetclassName());
    bool l_bPassed = false;
    EXPECT_EQ("", SyntaxReports(l_pcColoured->GetGraph(), &l_bPassed));
    EXPECT_TRUE(l_bPassed);
    l_pcColoured->Modify(false);
    const Kept l_cColoured = KeptOf(l_pcColoured);
    const std::string l_sUnfolded = m_cDir.file(p_sLabel + "_unfolded");
    EXPECT_EQ(1, ExportThroughMenu(l_pcColoured, l_pcMember->m_pchUnfolding, l_sUnfolded, Unfolding::kStart));
    EXPECT_TRUE(KeptOf(l_pcColoured) == l_cColoured) << "the coloured net changed";
    const std::string l_sUnfoldedFile = l_sUnfolded + l_pcMember->m_pchPlainExtension;
    ASSERT_TRUE(wxFileExists(wxString::FromUTF8(l_sUnfoldedFile)));
    EXPECT_TRUE(XmllintAccepts(l_sUnfoldedFile));
    conversion_test::TargetGraph l_cRead = Reopen(l_sUnfoldedFile, l_pcMember->m_sPlain);
    ASSERT_NE(nullptr, l_cRead.m_pcGraph);
    EXPECT_EQ(Joined(Content(p_pcPlain->GetGraph(), false, l_pcMember->m_bSplit)),
              Joined(Content(l_cRead.m_pcGraph.get(), true, l_pcMember->m_bSplit)));
    Close(l_pcColoured);
  }

  // A small net of the class: a place per arc class into one transition of each transition
  // kind the class has (an arc of every class), weights and markings, output arcs, value sets
  // of two sets, a whole-number and a real-valued constant.
  KR_MDI_Doc* KindsNet(const wxString& p_sClass) {
    KR_MDI_Doc* l_pcDoc = NewDoc(p_sClass);
    EXPECT_NE(nullptr, l_pcDoc);
    if (!l_pcDoc) return nullptr;
    KR_DS_Graph* l_pcGraph = l_pcDoc->GetGraph();
    NetBuilder b(l_pcGraph);
    const bool l_bContinuous = p_sClass == wxT("Continuous Petri Net");
    std::vector<wxString> l_vTransitions;
    for (KR_DS_Nodeclass* l_pcClass : *l_pcGraph->GetNodeclasses()) {
      const wxString l_sClass = l_pcClass->GetName();
      if (!l_sClass.Contains(wxT("Transition")) || l_sClass.StartsWith(wxT("Coarse"))) continue;
      const wxString l_sName = wxString::Format(wxT("t%zu"), l_vTransitions.size());
      KR_DS_Node* l_pcNode = b.Node(l_sClass, l_sName);
      l_vTransitions.push_back(l_sName);
      if (l_sClass == wxT("Scheduled Transition"))
        SetRows(l_pcNode, wxT("PeriodicList"),
                {{wxT("Main"), wxT("_SimStart"), wxT("1"), wxT("_SimEnd")}, {wxT("Late"), wxT("2"), wxT("3"), wxT("9")}});
      else if (l_sClass == wxT("Deterministic Transition"))
        SetRows(l_pcNode, wxT("DelayList"), {{wxT("Main"), wxT("5")}, {wxT("Slow"), wxT("7.5")}});
      else if (l_sClass == wxT("Immediate Transition"))
        SetRows(l_pcNode, wxT("FunctionList"), {{wxT("Main"), wxT("1")}, {wxT("Heavy"), wxT("3")}});
      else if (TableOf(l_pcNode, wxT("FunctionList")))
        SetRows(l_pcNode, wxT("FunctionList"), {{wxT("Main"), wxT("MassAction(1)")}, {wxT("Fast"), wxT("MassAction(K)")}});
    }
    std::vector<wxString> l_vPlaceClasses;
    for (KR_DS_Nodeclass* l_pcClass : *l_pcGraph->GetNodeclasses())
      if (l_pcClass->GetName().Contains(wxT("Place")) && !l_pcClass->GetName().StartsWith(wxT("Coarse")))
        l_vPlaceClasses.push_back(l_pcClass->GetName());
    size_t l_nPlace = 0;
    for (KR_DS_Edgeclass* l_pcClass : *l_pcGraph->GetEdgeclasses()) {
      for (const wxString& l_sPlaceClass : l_vPlaceClasses) {
        const wxString l_sPlace = wxString::Format(wxT("p%zu"), l_nPlace);
        KR_DS_Node* l_pcPlace = b.Node(l_sPlaceClass, l_sPlace);
        if (KR_DS_Attribute* l_pcMarking = l_pcPlace->GetAttribute(wxT("Marking")))
          l_pcMarking->SetValueString(l_sPlaceClass.Contains(wxT("Continuous")) || l_bContinuous
                                          ? wxString::Format(wxT("%zu.5"), l_nPlace)
                                          : wxString::Format(wxT("%zu"), l_nPlace + 1),
                                      false);
        const wxString l_sTransition = l_vTransitions[l_nPlace % l_vTransitions.size()];
        b.Edge(l_pcClass->GetName(), l_sPlace, l_sTransition, l_nPlace % 2 ? wxT("2") : wxT("1"));
        if (l_pcClass->GetName() == wxT("Edge")) b.Edge(wxT("Edge"), l_sTransition, l_sPlace, wxT("3"));
        ++l_nPlace;
      }
    }
    b.Constant(wxT("A"), wxT("int"), wxT("5"));
    // The place/transition classes hold whole-number constants only.
    if (MemberOf(p_sClass)->m_bSplit) {
      KR_DS_Metadata* l_pcK = b.Constant(wxT("K"), wxT("double"), wxT("0.1"));
      KR_DS_ColListAttribute* l_pcValues = TableOf(l_pcK, wxT("ValueList"));
      const unsigned l_nRow = l_pcValues->AppendEmptyRow();
      l_pcValues->SetCell(l_nRow, 0u, wxT("Fast"));
      l_pcValues->SetCell(l_nRow, 1u, wxT("1.0"));
    }
    l_pcDoc->Modify(false);
    return l_pcDoc;
  }

};

}  // namespace

// Small nets of the extended, stochastic, continuous and hybrid classes with every arc and
// transition kind, and a place/transition net, coloured and unfolded back.
TEST_F(ColouringExport, EveryKindComesBackFromTheColouredNet) {
  ASSERT_TRUE(Start({}));
  Settle();
  for (const Member& l_rMember : kMembers) {
    KR_MDI_Doc* l_pcDoc = KindsNet(l_rMember.m_sPlain);
    ASSERT_NE(nullptr, l_pcDoc);
    RoundTrip(l_pcDoc, Utf8(l_rMember.m_sPlain).substr(0, 4));
  }
}

// The place/transition models of the contest, imported, coloured and unfolded back.
TEST_F(ColouringExport, TheContestModelsComeBackFromTheColouredNet) {
  std::vector<std::string> l_vFiles;
  for (const std::string& l_sFile : korvel_test::TestDataFiles("pnml", "-PT.pnml")) l_vFiles.push_back(l_sFile);
  ASSERT_TRUE(Start({}));
  Settle();
  for (const std::string& l_sFile : l_vFiles) {
    const std::string l_sModel = l_sFile.substr(l_sFile.rfind('/') + 1);
    KR_MDI_Doc* l_pcDoc = Import("Import ANDL", l_sFile);
    ASSERT_NE(nullptr, l_pcDoc) << l_sModel;
    RoundTrip(l_pcDoc, l_sModel.substr(0, l_sModel.size() - 5));
    Close(l_pcDoc);
    Settle();
  }
}

namespace {

// The elements of a written file by their "Name" attribute.
class WrittenFile {
 public:
  explicit WrittenFile(const std::string& p_sFile) { m_bOk = m_cDoc.Load(wxString::FromUTF8(p_sFile)); }
  bool IsOk() const { return m_bOk; }
  wxXmlNode* Root() { return m_cDoc.GetRoot(); }
  // The "node" or "edge" element whose "Name" (or for an edge, "Multiplicity"...) attribute
  // reads the text: found by the name of its source node for edges.
  wxXmlNode* Element(const char* p_pchTag, const std::string& p_sName) {
    wxXmlNode* l_pcFound = nullptr;
    conversion_test::Walk(Root(), [&](wxXmlNode* p_pcNode) {
      if (l_pcFound || p_pcNode->GetName() != p_pchTag) return;
      if (Text(Attribute(p_pcNode, "Name")) == p_sName) l_pcFound = p_pcNode;
    });
    return l_pcFound;
  }
  wxXmlNode* EdgeFrom(const std::string& p_sSource) {
    const std::string l_sId = Utf8(Element("node", p_sSource)->GetAttribute(wxT("id")));
    wxXmlNode* l_pcFound = nullptr;
    conversion_test::Walk(Root(), [&](wxXmlNode* p_pcNode) {
      if (!l_pcFound && p_pcNode->GetName() == "edge" && Utf8(p_pcNode->GetAttribute(wxT("source"))) == l_sId)
        l_pcFound = p_pcNode;
    });
    return l_pcFound;
  }
  static wxXmlNode* Attribute(wxXmlNode* p_pcElement, const std::string& p_sName) {
    for (wxXmlNode* l_pcAttr : Children(p_pcElement, "attribute"))
      if (Utf8(l_pcAttr->GetAttribute(wxT("name"))) == p_sName) return l_pcAttr;
    return nullptr;
  }
  static std::string Text(wxXmlNode* p_pcAttr) { return p_pcAttr ? Utf8(p_pcAttr->GetNodeContent().Trim()) : "?"; }
  // "label|label": the column labels of a table attribute; "a|b;c|d": its rows.
  static std::string TableLabels(wxXmlNode* p_pcAttr) { return Cells(p_pcAttr, "colList_head", "colList_colLabel"); }
  static std::string TableRows(wxXmlNode* p_pcAttr) {
    std::string l_sOut;
    for (wxXmlNode* l_pcList : Children(p_pcAttr, "colList"))
      for (wxXmlNode* l_pcBody : Children(l_pcList, "colList_body"))
        for (wxXmlNode* l_pcRow : Children(l_pcBody, "colList_row")) {
          if (!l_sOut.empty()) l_sOut += ";";
          std::string l_sRow;
          for (wxXmlNode* l_pcCol : Children(l_pcRow, "colList_col"))
            l_sRow += (l_sRow.empty() && l_pcCol == Children(l_pcRow, "colList_col").front() ? "" : "|") +
                      Utf8(l_pcCol->GetNodeContent());
          l_sOut += l_sRow;
        }
    return l_sOut;
  }
  // The labels of an attribute of the element, "parent@net xoff/yoff show" each: the parent
  // as the index of the element's own graphic, "-" for none.
  static std::string LabelsOf(wxXmlNode* p_pcElement, const std::string& p_sAttribute) {
    std::vector<std::string> l_vOwn;
    for (wxXmlNode* l_pcGraphics : Children(p_pcElement, "graphics"))
      for (wxXmlNode* l_pcGraphic : Children(l_pcGraphics, "graphic")) l_vOwn.push_back(Utf8(l_pcGraphic->GetAttribute(wxT("id"))));
    wxXmlNode* l_pcAttr = Attribute(p_pcElement, p_sAttribute);
    if (!l_pcAttr) return "(none)";
    std::string l_sOut;
    for (wxXmlNode* l_pcGraphics : Children(l_pcAttr, "graphics"))
      for (wxXmlNode* l_pcGraphic : Children(l_pcGraphics, "graphic")) {
        const std::string l_sParent = Utf8(l_pcGraphic->GetAttribute(wxT("grparent")));
        std::string l_sIndex = "-";
        for (size_t i = 0; i < l_vOwn.size(); ++i)
          if (l_vOwn[i] == l_sParent) l_sIndex = std::to_string(i);
        if (!l_sParent.empty() && l_sIndex == "-") l_sIndex = "?";
        l_sOut += (l_sOut.empty() ? "" : ";") + l_sIndex + "@" + Utf8(l_pcGraphic->GetAttribute(wxT("net"))) + " " +
                  Utf8(l_pcGraphic->GetAttribute(wxT("xoff"), wxT("0"))) + "/" +
                  Utf8(l_pcGraphic->GetAttribute(wxT("yoff"), wxT("0"))) + " " + Utf8(l_pcGraphic->GetAttribute(wxT("show")));
      }
    return l_sOut;
  }

 private:
  static std::string Cells(wxXmlNode* p_pcAttr, const char* p_pchPart, const char* p_pchCell) {
    std::string l_sOut;
    bool l_bFirst = true;
    for (wxXmlNode* l_pcList : Children(p_pcAttr, "colList"))
      for (wxXmlNode* l_pcPart : Children(l_pcList, p_pchPart))
        for (wxXmlNode* l_pcCell : Children(l_pcPart, p_pchCell)) {
          l_sOut += (l_bFirst ? "" : "|") + Utf8(l_pcCell->GetNodeContent());
          l_bFirst = false;
        }
    return l_sOut;
  }
  wxXmlDocument m_cDoc;
  bool m_bOk = false;
};

struct LabelCase {
  const char* m_pchElement;    // node name, or "arc:" and the source node's name
  const char* m_pchAttribute;
  const char* m_pchLabels;     // LabelsOf
  const char* m_pchColumns;    // TableLabels, or "" for a text attribute
  const char* m_pchRows;       // TableRows, or the text
};

}  // namespace

// The tables the colouring adds, per member and transition kind: their column labels and rows,
// and their labels' offsets, visibility, parents and nets (single labels bound to no graphic,
// or one beside each graphic of an element drawn in two nets; a deterministic transition's
// extra single label); an inscription "1`dot" hidden and "2`dot" shown; the written
// multiplicity labels hidden while the open net still shows them.
TEST_F(ColouringExport, TheAddedTablesCarryTheirLabelsPerMemberAndKind) {
  ASSERT_TRUE(Start({}));
  Settle();
  struct MemberCase {
    wxString m_sClass;
    std::function<KR_ExportRoutine*()> m_fMake;
    std::vector<LabelCase> m_vCases;
  };
  const std::vector<MemberCase> l_vMembers = {
      {wxT("Stochastic Petri Net"), [] { return new KR_ExportStochPed2ColSPT; },
       {{"p", "MarkingList", "-@0 45.00/-25.00 1", "Color|Marking", "dot|4"},
        {"p", "Colorset", "-@0 0/-20.00 1", "", "Dot"},
        {"t", "GuardList", "0@1 45.00/-25.00 1;1@2 45.00/-25.00 1", "Guard set|Guard", "Main|"},
        {"t", "FunctionList", "0@1 45.00/-25.00 0;1@2 45.00/-25.00 0", "Predicate|Main: Function|Fast: Function",
         "true|MassAction(1)|MassAction(2)"},
        {"i", "GuardList", "0@1 -45.00/-25.00 1;1@2 -45.00/-25.00 1", "Guard set|Guard", "Main|"},
        {"i", "FunctionList", "0@1 45.00/-25.00 0;1@2 45.00/-25.00 0", "Predicate|Main: Weight", "true|1"},
        {"d", "GuardList", "0@1 -45.00/-25.00 1;1@2 -45.00/-25.00 1", "Guard set|Guard", "Main|"},
        {"d", "DelayList", "-@0 0/40.00 0;0@1 0/40.00 0;1@2 0/40.00 0", "Predicate|Main: Delay", "true|5"},
        {"s", "GuardList", "0@1 -45.00/-25.00 1;1@2 -45.00/-25.00 1", "Guard set|Guard", "Main|"},
        {"s", "PeriodicList", "0@1 0/40.00 0;1@2 0/40.00 0", "Predicate|Main: Begin|Main: Repetition|Main: End",
         "true|_SimStart|1|_SimEnd"},
        {"arc:p", "ExpressionList", "0@1 25.00/0 0", "Expression set|Expression", "Main|1`dot"},
        {"arc:q", "ExpressionList", "0@1 25.00/0 1", "Expression set|Expression", "Main|2`dot"}}},
      {wxT("Petri Net"), [] { return new KR_ExportPed2ColPT; },
       {{"p", "MarkingList", "-@0 45.00/-25.00 1", "Color|Marking", "dot|4"},
        {"p", "Colorset", "-@0 0/-20.00 1", "", "Dot"},
        {"t", "GuardList", "-@0 45.00/-25.00 1", "Guard set|Guard", "Main|"},
        {"arc:q", "ExpressionList", "-@0 25.00/0 1", "Expression set|Expression", "Main|2`dot"}}},
      {wxT("Extended Petri Net"), [] { return new KR_ExportExtPT2ColExtPT; },
       {{"p", "MarkingList", "0@1 45.00/-25.00 1;1@2 45.00/-25.00 1", "Color/Predicate/Function|Main:Marking",
         "all()|4"},
        {"p", "Colorset", "0@1 0/-20.00 1;1@2 0/-20.00 1", "", "Dot"},
        {"t", "GuardList", "0@1 30.00/-20.00 1;1@2 30.00/-20.00 1", "Guard set|Guard", "Main|"},
        {"arc:q", "ExpressionList", "0@1 25.00/0 1", "Expression set|Expression", "Main|2`dot"}}},
  };
  for (const MemberCase& l_rMember : l_vMembers) {
    SCOPED_TRACE(Utf8(l_rMember.m_sClass));
    KR_MDI_Doc* l_pcDoc = NewDoc(l_rMember.m_sClass);
    ASSERT_NE(nullptr, l_pcDoc);
    NetBuilder b(l_pcDoc->GetGraph());
    KR_DS_Node* l_pcPlace = b.Node(wxT("Place"), wxT("p"));
    l_pcPlace->GetAttribute(wxT("Marking"))->SetValueString(wxT("4"), false);
    b.Node(wxT("Place"), wxT("q"));
    // Every transition and the place p are drawn in the subnet 2 as well.
    ASSERT_NE(nullptr, l_pcPlace->AddGraphicInSubnet(2));
    const bool l_bStochastic = l_rMember.m_sClass == wxT("Stochastic Petri Net");
    ASSERT_NE(nullptr, b.Node(wxT("Transition"), wxT("t"))->AddGraphicInSubnet(2));
    if (l_bStochastic) {
      SetRows(b[wxT("t")], wxT("FunctionList"), {{wxT("Main"), wxT("MassAction(1)")}, {wxT("Fast"), wxT("MassAction(2)")}});
      for (const wxChar* l_pchKind : {wxT("Immediate Transition"), wxT("Deterministic Transition"), wxT("Scheduled Transition")})
        ASSERT_NE(nullptr, b.Node(l_pchKind, wxString(l_pchKind).Left(1).Lower())->AddGraphicInSubnet(2));
      SetRows(b[wxT("i")], wxT("FunctionList"), {{wxT("Main"), wxT("1")}});
      SetRows(b[wxT("d")], wxT("DelayList"), {{wxT("Main"), wxT("5")}});
      SetRows(b[wxT("s")], wxT("PeriodicList"), {{wxT("Main"), wxT("_SimStart"), wxT("1"), wxT("_SimEnd")}});
    }
    b.Edge(wxT("Edge"), wxT("p"), wxT("t"), wxT("1"));
    KR_DS_Edge* l_pcTwo = b.Edge(wxT("Edge"), wxT("q"), wxT("t"), wxT("2"));
    KR_DS_Attribute* l_pcWeight = l_pcTwo->GetAttribute(wxT("Multiplicity"));
    ASSERT_FALSE(l_pcWeight->GetGraphics()->empty());
    l_pcWeight->SetShow(true);
    l_pcDoc->Modify(false);
    const Kept l_cBefore = KeptOf(l_pcDoc);
    std::unique_ptr<KR_ExportRoutine> l_pcRoutine(l_rMember.m_fMake());
    ASSERT_TRUE(l_pcRoutine->AcceptsDoc(KR_ExportManager::Context(l_pcDoc)));
    EXPECT_EQ(wxT("Colored ") + l_rMember.m_sClass, l_pcRoutine->GetFileDescr());
    const std::string l_sFile = m_cDir.file("labels." + Utf8(l_pcRoutine->GetExtension()));
    ASSERT_TRUE(l_pcRoutine->Write(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(l_sFile)));
    EXPECT_TRUE(KeptOf(l_pcDoc) == l_cBefore);
    EXPECT_TRUE(l_pcWeight->GetGraphics()->front()->GetShow()) << "the open net's multiplicity label";
    EXPECT_TRUE(XmllintAccepts(l_sFile));
    WrittenFile l_cFile(l_sFile);
    ASSERT_TRUE(l_cFile.IsOk());
    for (const LabelCase& l_rCase : l_rMember.m_vCases) {
      const std::string l_sElement = l_rCase.m_pchElement;
      SCOPED_TRACE(l_sElement + " " + l_rCase.m_pchAttribute);
      wxXmlNode* l_pcElement = l_sElement.rfind("arc:", 0) == 0 ? l_cFile.EdgeFrom(l_sElement.substr(4))
                                                                : l_cFile.Element("node", l_sElement);
      ASSERT_NE(nullptr, l_pcElement);
      EXPECT_EQ(l_rCase.m_pchLabels, WrittenFile::LabelsOf(l_pcElement, l_rCase.m_pchAttribute));
      wxXmlNode* l_pcAttr = WrittenFile::Attribute(l_pcElement, l_rCase.m_pchAttribute);
      if (std::string(l_rCase.m_pchColumns).empty()) {
        EXPECT_EQ(l_rCase.m_pchRows, WrittenFile::Text(l_pcAttr));
      } else {
        EXPECT_EQ(l_rCase.m_pchColumns, WrittenFile::TableLabels(l_pcAttr));
        EXPECT_EQ(l_rCase.m_pchRows, WrittenFile::TableRows(l_pcAttr));
      }
    }
    // The written multiplicity labels are hidden.
    wxXmlNode* l_pcEdge = l_cFile.EdgeFrom("q");
    ASSERT_NE(nullptr, l_pcEdge);
    const std::string l_sWeightLabels = WrittenFile::LabelsOf(l_pcEdge, "Multiplicity");
    EXPECT_NE(std::string::npos, l_sWeightLabels.find(" 0")) << l_sWeightLabels;
    EXPECT_EQ(std::string::npos, l_sWeightLabels.find(" 1")) << l_sWeightLabels;
  }
}

// The constants of a continuous net: whole numbers into the constant table in their order, a
// real-valued one a parameter node of its value sets, behind the net's own node classes; the
// colour set "Dot" last among the metadata classes; the counts include what was added. A net
// without constants keeps one constant element with an empty table.
TEST_F(ColouringExport, ConstantsBecomeTheConstantTableAndParameters) {
  ASSERT_TRUE(Start({}));
  Settle();
  KR_MDI_Doc* l_pcDoc = NewDoc(wxT("Continuous Petri Net"));
  ASSERT_NE(nullptr, l_pcDoc);
  NetBuilder b(l_pcDoc->GetGraph());
  b.Constant(wxT("A"), wxT("int"), wxT("5"));
  KR_DS_Metadata* l_pcK = b.Constant(wxT("K"), wxT("double"), wxT("0.1"));
  KR_DS_ColListAttribute* l_pcValues = TableOf(l_pcK, wxT("ValueList"));
  l_pcValues->SetCell(l_pcValues->AppendEmptyRow(), 0u, wxT("Fast"));
  l_pcValues->SetCell(1, 1u, wxT("1.0"));
  b.Constant(wxT("B"), wxT("int"), wxT("7"));
  l_pcDoc->Modify(false);
  KR_ExportContPed2ColCPT l_cRoutine;
  ASSERT_TRUE(l_cRoutine.AcceptsDoc(KR_ExportManager::Context(l_pcDoc)));
  const std::string l_sFile = m_cDir.file("constants.colcpn");
  ASSERT_TRUE(l_cRoutine.Write(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(l_sFile)));
  WrittenFile l_cFile(l_sFile);
  ASSERT_TRUE(l_cFile.IsOk());
  std::vector<std::string> l_vNodeClasses, l_vMetadataClasses;
  std::string l_sConstants, l_sColorsets, l_sCounts;
  for (wxXmlNode* l_pcList : Children(l_cFile.Root(), "nodeclasses")) {
    l_sCounts += Utf8(l_pcList->GetAttribute(wxT("count"))) + " ";
    for (wxXmlNode* l_pcClass : Children(l_pcList, "nodeclass")) l_vNodeClasses.push_back(Utf8(l_pcClass->GetAttribute(wxT("name"))));
  }
  for (wxXmlNode* l_pcList : Children(l_cFile.Root(), "metadataclasses")) {
    l_sCounts += Utf8(l_pcList->GetAttribute(wxT("count")));
    for (wxXmlNode* l_pcClass : Children(l_pcList, "metadataclass")) {
      l_vMetadataClasses.push_back(Utf8(l_pcClass->GetAttribute(wxT("name"))));
      for (wxXmlNode* l_pcElement : Children(l_pcClass, "metadata")) {
        if (l_vMetadataClasses.back() == "Constant Class")
          l_sConstants += WrittenFile::TableRows(WrittenFile::Attribute(l_pcElement, "ConstantList")) + "/";
        if (l_vMetadataClasses.back() == "Basic Colorset Class")
          l_sColorsets += WrittenFile::TableRows(WrittenFile::Attribute(l_pcElement, "ColorsetList")) + "/";
      }
    }
  }
  EXPECT_EQ("A|int|5|;B|int|7|/", l_sConstants);
  EXPECT_EQ("Dot|dot|dot/", l_sColorsets);
  ASSERT_FALSE(l_vNodeClasses.empty());
  EXPECT_EQ("Parameter", l_vNodeClasses.back());
  EXPECT_EQ("Basic Colorset Class", l_vMetadataClasses.back());
  EXPECT_EQ(std::to_string(l_vNodeClasses.size()) + " " + std::to_string(l_vMetadataClasses.size()), l_sCounts);
  wxXmlNode* l_pcParameter = l_cFile.Element("node", "K");
  ASSERT_NE(nullptr, l_pcParameter);
  EXPECT_EQ("Main|0.1;Fast|1.0", WrittenFile::TableRows(WrittenFile::Attribute(l_pcParameter, "ParameterList")));
  EXPECT_EQ("Parameter set|Parameter", WrittenFile::TableLabels(WrittenFile::Attribute(l_pcParameter, "ParameterList")));
  // The open net keeps its own constants and gains nothing.
  EXPECT_EQ(3u, l_pcDoc->GetGraph()->GetMetadataclass(wxT("Constant Class"))->GetElements()->size());
  EXPECT_EQ(nullptr, l_pcDoc->GetGraph()->GetMetadataclass(wxT("Basic Colorset Class")));
  EXPECT_EQ(nullptr, l_pcDoc->GetGraph()->GetNodeclass(wxT("Parameter")));
  EXPECT_FALSE(l_pcDoc->IsModified());

  KR_MDI_Doc* l_pcEmpty = NewDoc(wxT("Petri Net"));
  ASSERT_NE(nullptr, l_pcEmpty);
  KR_ExportPed2ColPT l_cPetri;
  const std::string l_sEmpty = m_cDir.file("empty.colpn");
  ASSERT_TRUE(l_cPetri.Write(KR_ExportManager::Context(l_pcEmpty), wxString::FromUTF8(l_sEmpty)));
  conversion_test::TargetGraph l_cRead = Reopen(l_sEmpty, wxT("Colored Petri Net"));
  ASSERT_NE(nullptr, l_cRead.m_pcGraph);
  KR_DS_Metadataclass* l_pcConstants = l_cRead.m_pcGraph->GetMetadataclass(wxT("Constant Class"));
  ASSERT_EQ(1u, l_pcConstants->GetElements()->size());
  EXPECT_EQ("", Rows(TableOf(l_pcConstants->GetElements()->front(), wxT("ConstantList"))));
}

// The colouring into the extended class, made by its caller: a place/transition net (marking
// 5, multiplicity 2, a coarse place) reads back as a coloured extended net with the colour set
// "Dot"; a second export adds no second colour set; the open net gains nothing; an earlier
// failed call does not spoil the export; other classes are refused.
TEST_F(ColouringExport, APetriNetBecomesAColouredExtendedNet) {
  ASSERT_TRUE(Start({}));
  Settle();
  KR_MDI_Doc* l_pcDoc = NewDoc(wxT("Petri Net"));
  KR_MDI_Doc* l_pcExtended = NewDoc(wxT("Extended Petri Net"));
  ASSERT_NE(nullptr, l_pcDoc);
  ASSERT_NE(nullptr, l_pcExtended);
  NetBuilder b(l_pcDoc->GetGraph());
  b.Node(wxT("Place"), wxT("p"))->GetAttribute(wxT("Marking"))->SetValueString(wxT("5"), false);
  b.Node(wxT("Transition"), wxT("t"));
  b.Node(wxT("Coarse Place"), wxT("cp"));
  b.Edge(wxT("Edge"), wxT("p"), wxT("t"), wxT("2"));
  b.Constant(wxT("N"), wxT("int"), wxT("3"));
  l_pcDoc->Modify(false);
  const Kept l_cBefore = KeptOf(l_pcDoc);
  KR_ExportPed2ColExtPT l_cRoutine;
  EXPECT_EQ(wxT("Export to Colored Extended Petri Net"), l_cRoutine.GetName());
  EXPECT_EQ(wxT("colxpn"), l_cRoutine.GetExtension());
  EXPECT_FALSE(l_cRoutine.AcceptsDoc(KR_ExportManager::Context(l_pcExtended)));
  EXPECT_FALSE(l_cRoutine.AcceptsDoc(KR_ExportContext()));
  ASSERT_TRUE(l_cRoutine.AcceptsDoc(KR_ExportManager::Context(l_pcDoc)));
  for (int l_nRun = 0; l_nRun < 2; ++l_nRun) {
    SCOPED_TRACE(l_nRun);
    const std::string l_sFile = m_cDir.file("plain" + std::to_string(l_nRun) + ".colxpn");
    ASSERT_TRUE(l_cRoutine.Write(KR_ExportManager::Context(l_pcDoc), wxString::FromUTF8(l_sFile)));
    EXPECT_TRUE(KeptOf(l_pcDoc) == l_cBefore);
    EXPECT_EQ(nullptr, l_pcDoc->GetGraph()->GetMetadataclass(wxT("Basic Colorset Class")));
    EXPECT_TRUE(XmllintAccepts(l_sFile));
    const std::string l_sText = conversion_test::ReadText(l_sFile);
    EXPECT_NE(std::string::npos, l_sText.find("<netclass name=\"Colored Extended Petri Net\""));
    size_t l_nColorsetClasses = 0;
    for (size_t i = l_sText.find("name=\"Basic Colorset Class\""); i != std::string::npos;
         i = l_sText.find("name=\"Basic Colorset Class\"", i + 1))
      ++l_nColorsetClasses;
    EXPECT_EQ(1u, l_nColorsetClasses);
    conversion_test::TargetGraph l_cRead = Reopen(l_sFile, wxT("Colored Extended Petri Net"));
    ASSERT_NE(nullptr, l_cRead.m_pcGraph);
    KR_DS_Graph* l_pcRead = l_cRead.m_pcGraph.get();
    KR_DS_Metadataclass* l_pcColorsets = l_pcRead->GetMetadataclass(wxT("Basic Colorset Class"));
    ASSERT_NE(nullptr, l_pcColorsets);
    EXPECT_EQ(0u, Rows(TableOf(l_pcColorsets->GetElements()->front(), wxT("ColorsetList"))).find("Dot|dot|dot"));
    KR_DS_Node* l_pcPlace = l_pcRead->GetNodeclass(wxT("Place"))->GetElements()->front();
    EXPECT_EQ("dot|5", Rows(TableOf(l_pcPlace, wxT("MarkingList"))));
    EXPECT_EQ("Dot", ValueOf(l_pcPlace, wxT("Colorset")));
    KR_DS_Node* l_pcTransition = l_pcRead->GetNodeclass(wxT("Transition"))->GetElements()->front();
    EXPECT_EQ("Main|", Rows(TableOf(l_pcTransition, wxT("GuardList"))));
    KR_DS_Edge* l_pcEdge = l_pcRead->GetEdgeclass(wxT("Edge"))->GetElements()->front();
    EXPECT_EQ("Main|2`dot", Rows(TableOf(l_pcEdge, wxT("ExpressionList"))));
    ASSERT_EQ(1u, l_pcRead->GetNodeclass(wxT("Coarse Place"))->GetElements()->size());
    EXPECT_EQ("cp", ValueOf(l_pcRead->GetNodeclass(wxT("Coarse Place"))->GetElements()->front(), wxT("Name")));
    EXPECT_EQ("N|int|3|", Rows(TableOf(l_pcRead->GetMetadataclass(wxT("Constant Class"))->GetElements()->front(),
                                       wxT("ConstantList"))));
    WrittenFile l_cFile(l_sFile);
    wxXmlNode* l_pcWritten = l_cFile.EdgeFrom("p");
    ASSERT_NE(nullptr, l_pcWritten);
    EXPECT_EQ("Inscription set|Inscription", WrittenFile::TableLabels(WrittenFile::Attribute(l_pcWritten, "ExpressionList")));
    EXPECT_EQ("", WrittenFile::LabelsOf(l_pcWritten, "ExpressionList")) << "no labels";
    // Opened as a document, the current one, it passes the coloured syntax check.
    KR_MDI_Doc* l_pcOpened = OpenDoc(l_sFile);
    ASSERT_NE(nullptr, l_pcOpened);
    bool l_bPassed = false;
    EXPECT_EQ("", SyntaxReports(l_pcOpened->GetGraph(), &l_bPassed));
    EXPECT_TRUE(l_bPassed);
    Close(l_pcOpened);
    Settle();
  }
}
