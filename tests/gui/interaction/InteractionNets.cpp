/*
 * Builds the fixture graphs through their net classes, opens graphs as documents, and turns
 * elements into plain strings that a test can compare. Nodes and edges come from NewElement on a
 * class looked up by name, and are then filled in through text attributes. Later lookups go by the
 * "Name" attribute, so a node must be created before an arc can refer to it. Names and Markers
 * flatten their input to text, and AnyMark builds on Markers to scan a whole graph.
 */
#include "InteractionNets.h"

#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_gui/interaction/KR_IA_DataProcessor.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

namespace ia_test {

// Each graph takes the address of its net class member. The classes are declared before the graph
// pointers, so they are constructed first and destroyed last.
Nets::Nets() : m_pcPn(new KR_DS_Graph(&m_cPnClass)), m_pcRg(new KR_DS_Graph(&m_cRgClass)) {
  Place(wxT("p1"), wxT("0"));
  Place(wxT("p2"), wxT("1"));
  Place(wxT("p3"), wxT("3"));
  Place(wxT("p4"), wxT("10"));
  KR_DS_Node* l_pcT1 = Transition(wxT("t1"));
  Arc(Pn(), P(wxT("p1")), l_pcT1);
  Arc(Pn(), l_pcT1, P(wxT("p2")));
  State(wxT("s0"), wxT("p1"));
  State(wxT("s1"), wxT("p2; p3"));
  State(wxT("s2"), wxT("(2) p2"));
  KR_DS_Edge* l_pcStep = Arc(Rg(), S(wxT("s0")), S(wxT("s1")));
  // The step refers to its transition by name text, not by pointer.
  l_pcStep->GetAttribute(wxT("Transition"))->SetValueString(wxT("t1"), true);
}

Nets::~Nets() = default;

namespace {
KR_DS_Node* NewNode(KR_DS_Graph* p_pcGraph, const wxString& p_sClass, const wxString& p_sName) {
  KR_DS_Node* l_pcNode = p_pcGraph->GetNodeclass(p_sClass)->NewElement(1);
  l_pcNode->GetAttribute(wxT("Name"))->SetValueString(p_sName, true);
  return l_pcNode;
}
}  // namespace

KR_DS_Node* Nets::Place(const wxString& p_sName, const wxString& p_sMarking) {
  KR_DS_Node* l_pcNode = NewNode(Pn(), wxT("Place"), p_sName);
  l_pcNode->GetAttribute(wxT("Marking"))->SetValueString(p_sMarking, true);
  return l_pcNode;
}

KR_DS_Node* Nets::Transition(const wxString& p_sName) {
  return NewNode(Pn(), wxT("Transition"), p_sName);
}

KR_DS_Node* Nets::State(const wxString& p_sName, const wxString& p_sPlaces) {
  KR_DS_Node* l_pcNode = NewNode(Rg(), wxT("Node"), p_sName);
  l_pcNode->GetAttribute(wxT("Places"))->SetValueString(p_sPlaces, true);
  return l_pcNode;
}

KR_DS_Edge* Nets::Arc(KR_DS_Graph* p_pcGraph, KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo) {
  // An arc joins the first graphic of each node, so both nodes must be non-null and have at least
  // one graphic.
  return p_pcGraph->GetEdgeclass(wxT("Edge"))
      ->NewElement(1, p_pcFrom->GetGraphics()->front(), p_pcTo->GetGraphics()->front());
}

// Searches class by class and returns the first match, so with duplicate names the later nodes are
// never found. Nodes without a "Name" are skipped.
KR_DS_Node* Nets::Find(KR_DS_Graph* p_pcGraph, const wxString& p_sName) {
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses())
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements())
      if (KR_DS_Attribute* l_pcName = l_pcNode->GetAttribute(wxT("Name")))
        if (l_pcName->GetValueString() == p_sName) return l_pcNode;
  return nullptr;
}

OpenDocs::OpenDocs() : m_pcDocmanager(new KR_GM_Docmanager) {}

OpenDocs::~OpenDocs() {
  // The manager is a member, so it still exists while this body runs. Each document leaves it and
  // drops its graph before being deleted.
  for (KR_MDI_Doc* l_pcDoc : m_vDocs) {
    m_pcDocmanager->RemoveDocument(l_pcDoc);
    l_pcDoc->SetGraph(nullptr);
    delete l_pcDoc;
  }
}

void OpenDocs::Open(const wxString& p_sFile, KR_DS_Graph* p_pcGraph) {
  auto* l_pcDoc = new KR_MDI_Doc;
  l_pcDoc->SetFilename(p_sFile);
  l_pcDoc->SetGraph(p_pcGraph);
  m_pcDocmanager->AddDocument(l_pcDoc);
  m_vDocs.push_back(l_pcDoc);
}

std::string Names(const std::list<KR_Data*>& p_lElements) {
  std::string l_sNames;
  for (KR_Data* l_pcElement : p_lElements) {
    if (!l_sNames.empty()) l_sNames += ' ';
    if (l_pcElement->GetElementType() == KR_ELEMENT_ATTRIBUTE) {
      l_sNames += static_cast<KR_DS_Attribute*>(l_pcElement)->GetValueString().utf8_string();
      continue;
    }
    // A nameless element still shows up, as "?": p1 followed by such an element gives "p1 ?".
    KR_DS_Attribute* l_pcName = l_pcElement->GetAttribute(wxT("Name"));
    l_sNames += l_pcName ? l_pcName->GetValueString().utf8_string() : std::string("?");
  }
  return l_sNames;
}

std::string Markers(KR_Data* p_pcElement) {
  std::string l_sMarkers;
  if (!p_pcElement->GetAttributes()) return l_sMarkers;
  for (KR_DS_Attribute* l_pcAttr : *p_pcElement->GetAttributes()) {
    if (!KR_IA_DataProcessor::IsMarker(l_pcAttr->GetName())) continue;
    if (!l_sMarkers.empty()) l_sMarkers += ' ';
    l_sMarkers += (l_pcAttr->GetName() + wxT("=") + l_pcAttr->GetValueString()).utf8_string();
  }
  return l_sMarkers;
}

bool AnyMark(KR_DS_Graph* p_pcGraph) {
  bool l_bAny = false;
  KR_IA_DataProcessor::ForEachElement(p_pcGraph, [&](KR_Data* p_pcElement) {
    // The callback only ever sets the flag, so one hit anywhere decides the result.
    if (p_pcElement->GetIAState() != 0 || !Markers(p_pcElement).empty()) l_bAny = true;
    // Attributes can carry markers of their own, so they are checked one level down.
    if (p_pcElement->GetAttributes())
      for (KR_DS_Attribute* l_pcAttr : *p_pcElement->GetAttributes())
        if (!Markers(l_pcAttr).empty()) l_bAny = true;
  });
  return l_bAny;
}

}  // namespace ia_test
