/*
 * Builds nets inside a document for the export tests and reads written files back. The constructor
 * picks a net class by name and puts a graph of it into the document; Node, Edge and Constant then
 * look up their element class in that graph and set attributes by name. Constants have to be made
 * before the markings that use them. An unknown element class is a test failure and gives a null
 * pointer.
 */
#include "ExportNets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "kr_core/KR_CoreNetclasses.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/KR_DS_FunctionRegistry.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"

namespace export_test {

// Each maker yields a new net class just to have its name compared. Those that do not match are
// freed at the end of their turn; the first match stays owned here, as the graph is built on its
// raw pointer.
Net::Net(const wxString& p_sNetclass) {
  for (KR_NetclassMaker l_pfMake : KR_NetclassMakers()) {
    std::unique_ptr<KR_DS_Netclass> l_pcNetclass(l_pfMake());
    if (l_pcNetclass->GetName() != p_sNetclass) continue;
    m_pcNetclass = std::move(l_pcNetclass);
    graph = doc.SetGraph(new KR_DS_Graph(m_pcNetclass.get()));
    break;
  }
  EXPECT_NE(nullptr, graph) << p_sNetclass;
}

Net::~Net() = default;

KR_DS_Node* Net::Node(const wxString& p_sClass, long p_nId, const wxString& p_sName, const wxString& p_sMarking) {
  KR_DS_Nodeclass* l_pcClass = graph->GetNodeclass(p_sClass);
  EXPECT_NE(nullptr, l_pcClass) << p_sClass;
  // The ASSERT macros need a void function, so after a failed check null is returned by hand.
  if (!l_pcClass) return nullptr;
  KR_DS_Node* l_pcNode = l_pcClass->NewElement(1);
  l_pcNode->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
  l_pcNode->GetAttribute(wxT("ID"))->SetValueString(wxString::Format(wxT("%ld"), p_nId), false);
  if (!p_sMarking.IsEmpty()) {
    // A marking may name a constant made just before.
    if (KR_DS_FunctionRegistry* l_pcRegistry = graph->GetFunctionRegistry()) l_pcRegistry->invalidate();
    l_pcNode->GetAttribute(wxT("Marking"))->SetValueString(p_sMarking, true);
  }
  return l_pcNode;
}

KR_DS_Edge* Net::Edge(const wxString& p_sClass, KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo, const wxString& p_sWeight) {
  KR_DS_Edgeclass* l_pcClass = graph->GetEdgeclass(p_sClass);
  EXPECT_NE(nullptr, l_pcClass) << p_sClass;
  if (!l_pcClass) return nullptr;
  KR_DS_Edge* l_pcEdge = l_pcClass->NewElement(1, nullptr, nullptr);
  l_pcEdge->SetNodes(p_pcFrom, p_pcTo);
  // An edge class may lack a Multiplicity; the weight is then dropped without a failure.
  if (!p_sWeight.IsEmpty())
    if (KR_DS_Attribute* l_pcWeight = l_pcEdge->GetAttribute(wxT("Multiplicity"))) l_pcWeight->SetValueString(p_sWeight, true);
  return l_pcEdge;
}

KR_DS_Metadata* Net::Constant(long p_nId, const wxString& p_sName, const wxString& p_sType, const wxString& p_sValue) {
  KR_DS_Metadataclass* l_pcClass = graph->GetMetadataclass(wxT("Constant Class"));
  EXPECT_NE(nullptr, l_pcClass);
  if (!l_pcClass) return nullptr;
  KR_DS_Metadata* l_pcConstant = l_pcClass->NewElement(1);
  l_pcConstant->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
  if (KR_DS_Attribute* l_pcId = l_pcConstant->GetAttribute(wxT("ID")))
    l_pcId->SetValueString(wxString::Format(wxT("%ld"), p_nId), false);
  if (KR_DS_Attribute* l_pcType = l_pcConstant->GetAttribute(wxT("Type"))) l_pcType->SetValueString(p_sType, false);
  auto* l_pcValues = static_cast<KR_DS_ColListAttribute*>(l_pcConstant->GetAttribute(wxT("ValueList")));
  // The value goes into column 1 of the first row; a list without rows is left as it is.
  if (l_pcValues && l_pcValues->GetRowCount() > 0) l_pcValues->SetCell(0, 1, p_sValue);
  return l_pcConstant;
}

void Net::SetNetName(const wxString& p_sName) {
  KR_DS_Metadataclass* l_pcClass = graph->GetMetadataclass(wxT("General"));
  ASSERT_NE(nullptr, l_pcClass);
  // An element is made only when there is none, so a second call renames the same one.
  if (l_pcClass->GetElements()->empty()) l_pcClass->NewElement(1);
  KR_DS_Attribute* l_pcName = l_pcClass->GetElements()->front()->GetAttribute(wxT("Name"));
  ASSERT_NE(nullptr, l_pcName);
  l_pcName->SetValueString(p_sName, false);
}

KR_DS_ColListAttribute* Net::Table(KR_DS_Node* p_pcNode, const wxString& p_sTable) {
  return dynamic_cast<KR_DS_ColListAttribute*>(p_pcNode->GetAttribute(p_sTable));
}

void Net::SetCell(KR_DS_Node* p_pcNode, const wxString& p_sTable, unsigned p_nColumn, const wxString& p_sText) {
  KR_DS_ColListAttribute* l_pcTable = Table(p_pcNode, p_sTable);
  ASSERT_NE(nullptr, l_pcTable) << p_sTable;
  // The cell lies in whichever row is active, not always row 0. A failed assertion leaves only
  // this function; the calling test runs on.
  ASSERT_TRUE(l_pcTable->SetCell(l_pcTable->GetActiveList(), p_nColumn, p_sText)) << p_sTable;
}

std::string ReadFile(const std::string& p_sPath) {
  // Binary mode keeps the line ends as written. A file that cannot be opened gives an empty
  // string, just as an empty file does.
  std::ifstream l_cIn(p_sPath, std::ios::binary);
  std::stringstream l_cText;
  l_cText << l_cIn.rdbuf();
  return l_cText.str();
}

}  // namespace export_test
