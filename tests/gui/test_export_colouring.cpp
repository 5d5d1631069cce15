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

#include <map>
#include <set>
#include <string>
#include <vector>

#include "ColExportFixture.h"
#include "ConversionNets.h"
#include "TestPaths.h"
#include "export/KR_ExportColouring.h"
#include "export/KR_ExportManager.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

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

  // A P/T model of the outside test data, imported through File/Import.
  KR_MDI_Doc* Import(const std::string& p_sFile) {
    const std::vector<KR_MDI_Doc*> l_vBefore = Docs();
    const std::string l_sCopy = m_cDir.file(p_sFile.substr(p_sFile.rfind('/') + 1));
    EXPECT_TRUE(wxCopyFile(wxString::FromUTF8(p_sFile), wxString::FromUTF8(l_sCopy)));
    korvel_test::PushMultiChoiceAnswer({"Import ANDL"});
    korvel_test::PushFileAnswer(l_sCopy);
    // The File menu of the frame the user works in: the active net window's, else the main frame's.
    wxFrame* l_pcFrame = m_pcApp->GetMainframe()->GetActiveChild();
    if (!l_pcFrame && !Docs().empty()) l_pcFrame = ViewOf(Docs().back())->GetChildframe();
    EXPECT_TRUE(gui_test::ChooseMenuEntry(l_pcFrame ? l_pcFrame : m_pcApp->GetMainframe(), KR_ID_IMPORT));
    korvel_test::TakeShownDialogs();
    const std::set<KR_MDI_Doc*> l_sBefore(l_vBefore.begin(), l_vBefore.end());
    for (KR_MDI_Doc* l_pcDoc : Docs())
      if (!l_sBefore.count(l_pcDoc)) return l_pcDoc;
    return nullptr;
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
  if (l_vFiles.empty()) GTEST_SKIP() << "no PNML files in " << korvel_test::TestDataDir();
  ASSERT_TRUE(Start({}));
  Settle();
  for (const std::string& l_sFile : l_vFiles) {
    const std::string l_sModel = l_sFile.substr(l_sFile.rfind('/') + 1);
    KR_MDI_Doc* l_pcDoc = Import(l_sFile);
    ASSERT_NE(nullptr, l_pcDoc) << l_sModel;
    RoundTrip(l_pcDoc, l_sModel.substr(0, l_sModel.size() - 5));
    Close(l_pcDoc);
    Settle();
  }
}
