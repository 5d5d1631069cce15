/*
 * Writes fault trees, modulo nets and music nets under a neighbouring net class. The fault tree
 * conversion is a change of name alone, and the music conversion filters attributes node by node.
 * The modulo conversion works in two phases: Prepare collects the nodes to drop in m_setLeftOut
 * and reports the losses, and the Write methods then consult that set for nodes and edges alike.
 * What is reported and what is dropped agree because both phases use the same set and the same
 * class names.
 */
#include "export/conversions/KR_ExportOtherNets.h"

#include "kr_core/KR_XmlWriterElement.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"

namespace {

const wxChar* const kModulo = wxT("Modulo");
const wxChar* const kUndirected = wxT("Undirected Edge");

// Looks at the edges on both sides of the node, since an undirected edge may have it as source or
// as target. An edge without a class is passed over.
bool TouchesUndirected(KR_DS_Node* p_pcNode) {
  for (KR_EdgeList* l_plEdges : {p_pcNode->GetSourceEdges(), p_pcNode->GetTargetEdges()})
    for (KR_DS_Edge* l_pcEdge : *l_plEdges)
      if (l_pcEdge->GetEdgeclass() && l_pcEdge->GetEdgeclass()->GetName() == kUndirected) return true;
  return false;
}

}  // namespace

KR_ExportFTree2ExtFTree::KR_ExportFTree2ExtFTree()
    : KR_ExportConversion({KR_DS_FAULTTREE_CLASS}, KR_DS_EXTFAULTTREE_CLASS,
                          {wxT("Export to Extended FaultTree"), wxT("Export to Extended Fault Tree Format"),
                           wxT("kreft"), wxT("Extended Fault Tree Files")}) {}

KR_ExportModuloNets2Ped::KR_ExportModuloNets2Ped()
    : KR_ExportConversion({KR_DS_MODULOPN_CLASS}, KR_DS_PN_CLASS,
                          {wxT("Export to Discrete Petri Net"), wxT("Export to Discrete Petri Net Format"), wxT("pn"),
                           wxT("Discrete Petri Net Format")}) {}

// The set has to be complete before the edges are tested, as the other end of an edge may belong
// to a node class that comes later in the walk. Clearing it first keeps nodes of an earlier run
// from counting again.
void KR_ExportModuloNets2Ped::Prepare() {
  m_setLeftOut.clear();
  for (KR_DS_Nodeclass* l_pcClass : *m_graph->GetNodeclasses()) {
    const wxString l_sClass = l_pcClass->GetName();
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      // Just discrete places go because of an undirected edge; a transition at its other end
      // stays. If place P has an undirected edge to T and a plain edge to U, then P and both edges
      // are left out, while T and U are written.
      if (l_sClass == kModulo) {
        m_setLeftOut.insert(l_pcNode);
        LeaveOut(l_pcNode);
      } else if (l_sClass == KR_DS_DISCRETE_PLACE && TouchesUndirected(l_pcNode)) {
        m_setLeftOut.insert(l_pcNode);
        LeaveOut(l_pcNode, wxT(" with its undirected arcs"));
      }
    }
  }
  // No metadata is written: the constants and functions the net declares are named.
  for (const wxString* l_psClass : {&KR_DS_META_CONSTANT, &KR_DS_META_FUNCTION})
    if (KR_DS_Metadataclass* l_pcClass = m_graph->GetMetadataclass(*l_psClass))
      for (KR_DS_Metadata* l_pcDeclared : *l_pcClass->GetElements()) LeaveOutDeclaration(l_pcDeclared);
  // Every arc of a place left out goes with it; the undirected ones are named with their kind.
  for (KR_DS_Edgeclass* l_pcClass : *m_graph->GetEdgeclasses())
    for (KR_DS_Edge* l_pcEdge : *l_pcClass->GetElements())
      if (l_pcClass->GetName() == kUndirected || m_setLeftOut.count(l_pcEdge->GetSource()) ||
          m_setLeftOut.count(l_pcEdge->GetTarget()))
        LeaveOut(l_pcEdge);
}

bool KR_ExportModuloNets2Ped::IsWritten(KR_DS_Node* p_pcNode) const { return !m_setLeftOut.count(p_pcNode); }

// Both class lists are filtered before anything is added, so that the count attributes equal the
// number of class elements that follow. Node classes and edge classes are all that is written
// here, which is how the metadata drops out.
bool KR_ExportModuloNets2Ped::WriteClasses(KR_DS_Graph* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  std::vector<KR_DS_Nodeclass*> l_vNodeclasses;
  for (KR_DS_Nodeclass* l_pcClass : *p_pcVal->GetNodeclasses())
    if (l_pcClass->GetName() != kModulo) l_vNodeclasses.push_back(l_pcClass);
  std::vector<KR_DS_Edgeclass*> l_vEdgeclasses;
  for (KR_DS_Edgeclass* l_pcClass : *p_pcVal->GetEdgeclasses())
    if (l_pcClass->GetName() != kUndirected) l_vEdgeclasses.push_back(l_pcClass);
  KR_XmlWriterElement* l_pcNodes = p_pcRoot->AddElement("nodeclasses", true);
  l_pcNodes->AddAttribute("count", wxString::Format(wxT("%d"), int(l_vNodeclasses.size())));
  for (KR_DS_Nodeclass* l_pcClass : l_vNodeclasses) WriteNodeclass(l_pcClass, l_pcNodes);
  KR_XmlWriterElement* l_pcEdges = p_pcRoot->AddElement("edgeclasses", true);
  l_pcEdges->AddAttribute("count", wxString::Format(wxT("%d"), int(l_vEdgeclasses.size())));
  for (KR_DS_Edgeclass* l_pcClass : l_vEdgeclasses) WriteEdgeclass(l_pcClass, l_pcEdges);
  return true;
}

bool KR_ExportModuloNets2Ped::WriteNodeclass(KR_DS_Nodeclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  // The nodes are gathered first because the class element takes its count before the first node
  // is written. A class that loses all its nodes still gets an element, with count 0.
  std::vector<KR_DS_Node*> l_vNodes;
  for (KR_DS_Node* l_pcNode : *p_pcVal->GetElements())
    if (IsWritten(l_pcNode)) l_vNodes.push_back(l_pcNode);
  KR_XmlWriterElement* l_pcElement = AddClassElement(p_pcRoot, "nodeclass", l_vNodes.size(), p_pcVal->GetName());
  for (KR_DS_Node* l_pcNode : l_vNodes) WriteNode(l_pcNode, l_pcElement);
  return true;
}

bool KR_ExportModuloNets2Ped::WriteEdgeclass(KR_DS_Edgeclass* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  KR_CHECK_POINTER(p_pcVal, return false);
  KR_CHECK_POINTER(p_pcRoot, return false);
  // An edge to a dropped node would refer to a node that the file does not hold. The test is the
  // one Prepare used for its report.
  std::vector<KR_DS_Edge*> l_vEdges;
  for (KR_DS_Edge* l_pcEdge : *p_pcVal->GetElements())
    if (!m_setLeftOut.count(l_pcEdge->GetSource()) && !m_setLeftOut.count(l_pcEdge->GetTarget()))
      l_vEdges.push_back(l_pcEdge);
  KR_XmlWriterElement* l_pcElement = AddClassElement(p_pcRoot, "edgeclass", l_vEdges.size(), p_pcVal->GetName());
  for (KR_DS_Edge* l_pcEdge : l_vEdges) WriteEdge(l_pcEdge, l_pcElement);
  return true;
}

KR_ExportMusicPed2Ped::KR_ExportMusicPed2Ped()
    : KR_ExportConversion({KR_DS_MUSICPN_CLASS}, KR_DS_PN_CLASS,
                          {wxT("Export to PT"), wxT("Export to PT Format"), wxT("pn"), wxT("Music Petri Net Files")}) {}

// The attributes are picked by name and not by node class, so the override serves places and
// transitions alike.
bool KR_ExportMusicPed2Ped::WriteNode(KR_DS_Node* p_pcVal, KR_XmlWriterElement* p_pcRoot) {
  return WriteNodeWithout(p_pcVal, p_pcRoot, {wxT("Sound"), wxT("Play Sound when Transition fires")});
}
