/*
 * Builds small nets by node name and turns graphs and written files into texts, counts and element
 * lists that a test can compare. A NetBuilder remembers the nodes it has drawn, so edges are given
 * by the names of their ends and must come after both nodes. GraphOf supplies an empty graph to
 * read a written file into, and Dump, NodesOf and EdgesOf then tell what arrived. Wrong class
 * names given to the builder are recorded as test failures and give null.
 */
#include "ConversionNets.h"

#include <gtest/gtest.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ConsumerControl.h"
#include "kr_core/KR_CoreNetclasses.h"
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
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/check/KR_CPN_SyntaxChecking.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gr/KR_GR_Edge.h"

namespace conversion_test {

// The node is remembered under p_sName even if its class has no such attribute. Drawing a second
// node of the same name leaves both in the graph, but edges then go to the later one.
KR_DS_Node* NetBuilder::Node(const wxString& p_sClass, const wxString& p_sName, unsigned p_nNet) {
  KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(p_sClass);
  EXPECT_NE(nullptr, l_pcClass) << p_sClass;
  if (!l_pcClass) return nullptr;
  KR_DS_Node* l_pcNode = l_pcClass->NewElement(p_nNet);
  if (KR_DS_Attribute* l_pcName = l_pcNode->GetAttribute(wxT("Name"))) l_pcName->SetValueString(p_sName, false);
  m_mNodes[p_sName] = l_pcNode;
  return l_pcNode;
}

KR_DS_Edge* NetBuilder::Edge(const wxString& p_sClass, const wxString& p_sFrom, const wxString& p_sTo,
                             const wxString& p_sMultiplicity) {
  KR_DS_Edgeclass* l_pcClass = m_pcGraph->GetEdgeclass(p_sClass);
  EXPECT_NE(nullptr, l_pcClass) << p_sClass;
  if (!l_pcClass) return nullptr;
  // A name that was not drawn makes at() throw std::out_of_range. Both ends are looked up in
  // subnet 1, whichever subnet the nodes were drawn in.
  KR_DS_Edge* l_pcEdge = l_pcClass->NewElement(1, m_mNodes.at(p_sFrom)->GetGraphicInSubnet(1),
                                               m_mNodes.at(p_sTo)->GetGraphicInSubnet(1));
  EXPECT_NE(nullptr, l_pcEdge) << p_sClass << " " << p_sFrom << " " << p_sTo;
  // An empty text leaves the class's default; a class without a multiplicity ignores the value.
  if (l_pcEdge && !p_sMultiplicity.IsEmpty())
    if (KR_DS_Attribute* l_pcWeight = l_pcEdge->GetAttribute(wxT("Multiplicity")))
      l_pcWeight->SetValueString(p_sMultiplicity, false);
  return l_pcEdge;
}

KR_DS_Edge* NetBuilder::BentEdge(const wxString& p_sClass, const wxString& p_sFrom, const wxString& p_sTo) {
  KR_DS_Edge* l_pcEdge = Edge(p_sClass, p_sFrom, p_sTo);
  if (!l_pcEdge) return nullptr;
  wxRealPoint l_aPoints[] = {{10, 10}, {60, 15}, {70, 90}, {120, 100}};
  wxRealPointList l_lPoints;
  // The list holds pointers into the local array, so the array has to stay alive during the call
  // that reads them.
  for (wxRealPoint& l_rPoint : l_aPoints) l_lPoints.Append(&l_rPoint);
  static_cast<KR_GR_Edge*>(l_pcEdge->GetGraphics()->front())->SetControlPoints(&l_lPoints, 0);
  return l_pcEdge;
}

KR_DS_Metadata* NetBuilder::Constant(const wxString& p_sName, const wxString& p_sType, const wxString& p_sValue) {
  KR_DS_Metadataclass* l_pcClass = m_pcGraph->GetMetadataclass(wxT("Constant Class"));
  EXPECT_NE(nullptr, l_pcClass);
  if (!l_pcClass) return nullptr;
  KR_DS_Metadata* l_pcConstant = l_pcClass->NewElement(1);
  l_pcConstant->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
  if (KR_DS_Attribute* l_pcType = l_pcConstant->GetAttribute(wxT("Type"))) l_pcType->SetValueString(p_sType, false);
  auto* l_pcValues = static_cast<KR_DS_ColListAttribute*>(l_pcConstant->GetAttribute(wxT("ValueList")));
  // Row 0 is the first value set and column 1 its value. A list without rows is left as it is.
  if (l_pcValues && l_pcValues->GetRowCount() > 0) l_pcValues->SetCell(0, 1, p_sValue);
  return l_pcConstant;
}

// Binary mode keeps the line ends as written. A file that can't be opened gives an empty string.
std::string ReadText(const std::string& p_sPath) {
  std::ifstream l_in(p_sPath, std::ios::binary);
  std::ostringstream l_out;
  l_out << l_in.rdbuf();
  return l_out.str();
}

std::string Dump(KR_DS_Graph* p_pcGraph) {
  wxStringOutputStream l_cOut;
  KR_XmlWriter l_cWriter;
  l_cWriter.Write(p_pcGraph, l_cOut);
  return l_cOut.GetString().utf8_string();
}

bool XmllintAccepts(const std::string& p_sPath) {
  // A verdict that takes a broken file as well says nothing: the check fails then.
  const std::string l_sTaken = korvel_test::ControlTaken("xmllint", korvel_test::kBadXml, korvel_test::XmllintVerdict);
  if (!l_sTaken.empty()) {
    ADD_FAILURE() << l_sTaken;
    return false;
  }
  return korvel_test::XmllintVerdict(p_sPath).empty();
}

std::string SyntaxReports(KR_DS_Graph* p_pcGraph, bool* p_pbPassed) {
  // Made before the check runs and read after it, so that it holds the reports made in between.
  KR_CPN_ErrorSink::Recorder l_cRecorder;
  KR_CPN_SyntaxChecking l_cChecker;
  l_cChecker.SetGraph(p_pcGraph);
  *p_pbPassed = l_cChecker.SyntaxChecking();
  std::string l_sReports;
  for (const wxString& l_sText : l_cRecorder.Texts()) l_sReports += l_sText.utf8_string() + " | ";
  return l_sReports;
}

TargetGraph GraphOf(const wxString& p_sNetclass) {
  TargetGraph l_cTarget;
  // Each maker is run only to ask the class for its name; a class that doesn't match is deleted at
  // the end of its turn.
  for (KR_NetclassMaker l_pfMake : KR_NetclassMakers()) {
    std::unique_ptr<KR_DS_Netclass> l_pcNetclass(l_pfMake());
    if (l_pcNetclass->GetName() != p_sNetclass) continue;
    l_cTarget.m_pcNetclass = std::move(l_pcNetclass);
    // The graph points to the net class, which must outlive it. TargetGraph declares the class
    // first, so the graph is destroyed first.
    l_cTarget.m_pcGraph = std::make_unique<KR_DS_Graph>(l_cTarget.m_pcNetclass.get());
    break;
  }
  return l_cTarget;
}

// An unknown class also counts as 0, so a test that expects 0 doesn't notice a misspelt name.
size_t NodesOf(KR_DS_Graph* p_pcGraph, const wxString& p_sClass) {
  KR_DS_Nodeclass* l_pcClass = p_pcGraph->GetNodeclass(p_sClass);
  return l_pcClass ? l_pcClass->GetElements()->size() : 0;
}

size_t EdgesOf(KR_DS_Graph* p_pcGraph, const wxString& p_sClass) {
  KR_DS_Edgeclass* l_pcClass = p_pcGraph->GetEdgeclass(p_sClass);
  return l_pcClass ? l_pcClass->GetElements()->size() : 0;
}

// Looks at direct children only. A null element gives an empty list, so the result of a failed
// lookup can be passed on.
std::vector<wxXmlNode*> Children(wxXmlNode* p_pcNode, const char* p_pchName) {
  std::vector<wxXmlNode*> l_vFound;
  for (wxXmlNode* l_pc = p_pcNode ? p_pcNode->GetChildren() : nullptr; l_pc; l_pc = l_pc->GetNext())
    if (l_pc->GetName() == p_pchName) l_vFound.push_back(l_pc);
  return l_vFound;
}

void Walk(wxXmlNode* p_pcNode, const std::function<void(wxXmlNode*)>& p_fVisit) {
  // The starting element itself is not visited. The next sibling is read after the visit, so the
  // visitor must not remove or delete the node it is given.
  for (wxXmlNode* l_pc = p_pcNode->GetChildren(); l_pc; l_pc = l_pc->GetNext()) {
    p_fVisit(l_pc);
    Walk(l_pc, p_fVisit);
  }
}

}  // namespace conversion_test
