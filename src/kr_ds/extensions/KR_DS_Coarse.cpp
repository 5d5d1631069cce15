/*
 * Ties a coarse node to a net number within a graph and forwards work on that subnet to the graph
 * or to the user services. Number 0 means that none has been taken yet; GetNetnumber takes one on
 * first need, so showing, flattening, copying and making inner nodes go through it. The parent is
 * set after construction, and the label, the graphic and the clean-up depend on it. A link either
 * borrows its graph or owns it, which decides what cloning, a class change and destruction do with
 * the graph.
 */
#include "kr_ds/extensions/KR_DS_Coarse.h"

#include <wx/docview.h>

#include <algorithm>

#include "kr_core/KR_UserServices.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gr/KR_Graphic.h"

KR_DS_Coarse::KR_DS_Coarse(const wxString& p_sName, const wxString& p_sNodeclass,
                           KR_DS_Graph* p_pcGraph, bool p_bOwnGraph)
    : KR_Name(p_sName, wxEmptyString),
      m_bOwnGraph(p_bOwnGraph),
      m_pcGraph(p_pcGraph),
      m_sNodeclass(p_sNodeclass) {
  // The first coarse link of a net class registers its coarse-document template.
  if (m_pcGraph && m_pcGraph->GetNetclass()) m_pcGraph->GetNetclass()->CreateCoarse();
}

KR_DS_Coarse::~KR_DS_Coarse() {
  KR_LOGDEBUG_(wxString::Format(wxT("DTOR KR_DS_Coarse: %d"), int(m_nNetnumber)));
  // A clone carries the same net number as its source but starts without a parent. If it is
  // dropped in that state, returning here keeps the source's subnet elements in a shared graph.
  if (!m_pcParent) return;
  if (m_bOwnGraph) {
    delete m_pcGraph;
    // Number 0 means that no subnet was ever taken, so there are no elements to remove.
    m_pcGraph = nullptr;
  } else if (m_pcGraph && m_nNetnumber != 0) {
    m_pcGraph->RemoveElements(m_nNetnumber);
  }
}

unsigned KR_DS_Coarse::GetNetnumber() {
  if (m_nNetnumber == 0 && m_pcGraph) {
    // A graph made without a document has not taken the top-level net 1 yet, and a coarse
    // node may lie in a net above the graph's highest number: the subnet must be neither.
    const unsigned l_nTaken = std::max(1u, m_pcParent ? m_pcParent->GetNetnumber() : 0u);
    // With the graph at 0 and the coarse node in net 3, the graph is raised to 3 first, so the
    // subnet gets 4 and not the number of a net in use.
    if (m_pcGraph->GetNetnumber() < l_nTaken) m_pcGraph->SetNetnumber(l_nTaken);
    m_nNetnumber = m_pcGraph->GetNextNetnumber();
  }
  return m_nNetnumber;
}

KR_DS_Coarse* KR_DS_Coarse::Clone() {
  KR_CHECK_POINTER(m_pcGraph, return nullptr);
  KR_CHECK_POINTER(m_pcGraph->GetNetclass(), return nullptr);
  // Only the graph object is made here for an owning link; the elements of the subnet are not
  // copied by this method. A borrowing link keeps pointing to the same graph.
  KR_DS_Graph* l_pcGraph = m_bOwnGraph ? new KR_DS_Graph(m_pcGraph->GetNetclass()) : m_pcGraph;
  auto* l_pcCopy = new KR_DS_Coarse(GetName(), m_sNodeclass, l_pcGraph, m_bOwnGraph);
  // Old value 0 passes the test in SetNetnumber for any present number, and without renumbering no
  // element moves. A source still at 0 leaves the clone at 0, so each takes its own number later.
  l_pcCopy->SetNetnumber(m_nNetnumber, 0, false);
  l_pcCopy->m_sLabelAttribute = m_sLabelAttribute;
  return l_pcCopy;
}

bool KR_DS_Coarse::SetNetnumber(unsigned p_nNew, unsigned p_nOldVal, bool p_bRenumber) {
  KR_CHECK_POINTER(m_pcGraph, return false);
  // A call about some other net is no failure: a link on net 4 that is asked to change 5 to 9
  // keeps 4 and answers true.
  KR_CHECK_BOOL((p_nOldVal == 0 || p_nOldVal == m_nNetnumber), return true);
  bool l_bOk = true;
  if (p_bRenumber) l_bOk = m_pcGraph->SetNetnumbers(p_nNew, p_nOldVal);
  m_nNetnumber = p_nNew;
  // Without raising the graph's highest number, GetNextNetnumber could later hand out this same
  // number for another subnet.
  if (m_pcGraph->GetNetnumber() < p_nNew) m_pcGraph->SetNetnumber(p_nNew);
  return l_bOk;
}

KR_Graphic* KR_DS_Coarse::GetGraphic() {
  // Only a found graphic is kept. While the parent has none, each call looks again.
  if (!m_pcGraphic && m_pcParent && !m_pcParent->GetGraphics()->empty())
    m_pcGraphic = m_pcParent->GetGraphics()->front();
  return m_pcGraphic;
}

wxString KR_DS_Coarse::GetLabelAttributeLabel() {
  wxString l_sLabel = wxT("Coarse");
  // Only nodes and edges are asked for the label attribute; for other parents, or when its value
  // is missing or empty, the word "Coarse" stays.
  if (m_pcParent && (m_pcParent->GetElementType() == KR_ELEMENT_NODE ||
                     m_pcParent->GetElementType() == KR_ELEMENT_EDGE)) {
    KR_DS_Attribute* l_pcAttr = m_pcParent->GetAttribute(m_sLabelAttribute);
    if (l_pcAttr && !l_pcAttr->GetValueString().IsEmpty()) l_sLabel = l_pcAttr->GetValueString();
  }
  // Asking for the label may take the net number, since GetNetnumber allocates it on first use.
  return l_sLabel + wxString::Format(wxT(" (%u)"), GetNetnumber());
}

bool KR_DS_Coarse::Show(bool p_bShow) {
  KR_CHECK_POINTER(m_pcGraph, return false);
  KR_CHECK_POINTER(m_pcGraph->GetNetclass(), return false);
  wxDocManager* l_pcDocmanager = wxDocManager::GetDocumentManager();
  KR_CHECK_POINTER(l_pcDocmanager, return false);
  // Called for its side effect: the link must have its number before the user services work with
  // it.
  GetNetnumber();
  return KR_UserServices::Get()->ShowSubnet(this, p_bShow);
}

bool KR_DS_Coarse::Update(bool p_bShow, bool p_bNoRedraw) {
  // A nested call counts as success, because the outer update is already under way. Callers can
  // also set the lock themselves to hold updates back.
  if (m_bUpdateLock) return true;
  KR_CHECK_POINTER(m_pcGraph, return false);
  GetNetnumber();
  // Redrawing the subnet's window updates its elements, which would come back here.
  m_bUpdateLock = true;
  bool l_bOk = KR_UserServices::Get()->UpdateSubnet(this);
  m_bUpdateLock = false;
  return l_bOk;
}

bool KR_DS_Coarse::Flatten(unsigned p_nNet, KR_GraphicList* p_plGraphics) {
  if (!m_pcGraph) return false;
  // The subnet already is the target net, so there is nothing to move.
  if (p_nNet == GetNetnumber()) return true;
  return m_pcGraph->OnFlatten(p_nNet, GetNetnumber(), p_plGraphics);
}

bool KR_DS_Coarse::OnFlatten(unsigned p_nNet, unsigned p_nOldNet) {
  // Agrees only when the coarse node itself lies in net p_nOldNet; the target net plays no part in
  // the answer.
  return m_pcGraph && m_pcParent && m_pcParent->GetNetnumber() == p_nOldNet;
}

bool KR_DS_Coarse::OnCoarse(unsigned p_nNet) { return m_pcGraph != nullptr; }

bool KR_DS_Coarse::ChangedClass(KR_Type* p_pcNewClass) {
  KR_CHECK_POINTER(p_pcNewClass, return false);
  // An owned graph does not depend on the class of the coarse node, so it stays. A borrowed one
  // must follow the node, or new inner nodes would be made in the former graph.
  if (m_bOwnGraph) return true;
  if (p_pcNewClass->GetElementType() == KR_ELEMENT_NODECLASS) {
    // The element type tested just before is what makes this static cast valid; the edge class
    // branch relies on its own test in the same way.
    m_pcGraph = static_cast<KR_DS_Nodeclass*>(p_pcNewClass)->GetParentGraph();
    return true;
  }
  if (p_pcNewClass->GetElementType() == KR_ELEMENT_EDGECLASS) {
    m_pcGraph = static_cast<KR_DS_Edgeclass*>(p_pcNewClass)->GetParentGraph();
    return true;
  }
  return false;
}

bool KR_DS_Coarse::AddToCopyMap(KR_DS_Graph** p_ppcGraph, KR_Graphic* p_pcGraphic,
                                KR_GraphicMap* p_pmGraphic2Graphic, KR_DataMap* p_pmData2Data) {
  KR_CHECK_POINTER(m_pcGraph, return false);
  return m_pcGraph->AddToCopyMap(p_ppcGraph, GetNetnumber(), p_pmGraphic2Graphic, p_pmData2Data);
}

KR_DS_Node* KR_DS_Coarse::NewInnerNode(KR_DS_Edge* p_pcEdge) {
  KR_CHECK_POINTER(p_pcEdge, return nullptr);
  KR_CHECK_POINTER(m_pcGraph, return nullptr);
  // The class is looked up by name in the present graph at each call. After a change of graph, the
  // new one needs a node class of the same name, or no inner node is made and the edge is not
  // taken.
  KR_DS_Nodeclass* l_pcNC = m_pcGraph->GetNodeclass(m_sNodeclass);
  KR_CHECK_POINTER(l_pcNC, return nullptr);
  KR_DS_Node* l_pcNode = l_pcNC->NewElement(GetNetnumber(), nullptr);
  KR_CHECK_POINTER(l_pcNode, return nullptr);
  return l_pcNode;
}

// Each call makes a fresh inner node, so two edges attached to the coarse node end at two
// different nodes in the subnet. AddTargetEdge works the same way for the other end.
KR_Data* KR_DS_Coarse::AddSourceEdge(KR_DS_Edge* p_pcEdge) {
  KR_DS_Node* l_pcNode = NewInnerNode(p_pcEdge);
  return l_pcNode ? l_pcNode->AddSourceEdge(p_pcEdge) : nullptr;
}

KR_Data* KR_DS_Coarse::AddTargetEdge(KR_DS_Edge* p_pcEdge) {
  KR_DS_Node* l_pcNode = NewInnerNode(p_pcEdge);
  return l_pcNode ? l_pcNode->AddTargetEdge(p_pcEdge) : nullptr;
}

bool KR_DS_Coarse::ShowDebug() {
  KR_LOGDEBUG_(wxString::Format(wxT("Coarse: %p with CoarseId: %ld"), static_cast<void*>(this),
                                long(m_pcParent ? m_pcParent->GetId() : 0)));
  // The field is read directly because GetNetnumber would allocate a number, and logging must not
  // change the link.
  KR_LOGDEBUG_(wxString::Format(wxT("Netnumber: %d"), int(m_nNetnumber)));
  KR_DS_Attribute* l_pcName = m_pcParent ? m_pcParent->GetAttribute(wxT("Name")) : nullptr;
  KR_ElementClass* l_pcClass = m_pcParent ? m_pcParent->GetClassObject() : nullptr;
  KR_LOGDEBUG_(wxString::Format(wxT("Parent: %p Name: %s  in Graph: %p of Doc: %p"),
                                static_cast<void*>(m_pcParent),
                                l_pcName ? l_pcName->GetValueString() : wxString(),
                                static_cast<void*>(l_pcClass ? l_pcClass->GetParentGraph() : nullptr),
                                static_cast<void*>(nullptr)));
  KR_LOGDEBUG_(wxString::Format(wxT("CoarseGraph: %p of Doc: %p"), static_cast<void*>(m_pcGraph),
                                static_cast<void*>(nullptr)));
  KR_LOGDEBUG_(wxString::Format(wxT("CoarseDoc: %p"), static_cast<void*>(nullptr)));
  return true;
}
