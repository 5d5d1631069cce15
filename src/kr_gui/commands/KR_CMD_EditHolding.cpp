// KR_CMD_Edit: the holding graph, into which elements leave the net, and the way back. The
// list of graphics and the steps themselves are in KR_CMD_Edit.cpp.
#include <algorithm>
#include <functional>
#include <type_traits>

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/KR_ElementClass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/netclasses/KR_DS_SimpleGraph.h"
#include "kr_gr/KR_GR_Edge.h"
#include "kr_gui/commands/KR_CMD_Edit.h"
#include "kr_gui/commands/KR_CMD_Places.h"

namespace {

// Puts the edge into the node's source or target list and then sets the matching end of the edge.
// An edge already in that list is not listed twice, and an end that is null or no node leaves
// everything unchanged.
void ListEdge(KR_DS_Edge* p_pcEdge, KR_Data* p_pcNode, bool p_bAsSource) {
  auto* l_pcNode = dynamic_cast<KR_DS_Node*>(p_pcNode);
  if (!l_pcNode) return;
  KR_EdgeList* l_plEdges = p_bAsSource ? l_pcNode->GetSourceEdges() : l_pcNode->GetTargetEdges();
  if (std::find(l_plEdges->begin(), l_plEdges->end(), p_pcEdge) == l_plEdges->end())
    l_plEdges->push_back(p_pcEdge);
  p_bAsSource ? p_pcEdge->SetSource(p_pcNode) : p_pcEdge->SetTarget(p_pcNode);
}

// Every element of the graph in fan-out order: node, edge, then metadata classes.
template <class OP>
void ForAllElements(KR_DS_Graph* p_pcGraph, OP p_op) {
  // p_op runs while the class list is being walked, so it may read or collect elements but must
  // not move or remove them.
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses())
    for (KR_DS_Node* l_pcElement : *l_pcClass->GetElements()) p_op(l_pcElement);
  for (KR_DS_Edgeclass* l_pcClass : *p_pcGraph->GetEdgeclasses())
    for (KR_DS_Edge* l_pcElement : *l_pcClass->GetElements()) p_op(l_pcElement);
  for (KR_DS_Metadataclass* l_pcClass : *p_pcGraph->GetMetadataclasses())
    for (KR_DS_Metadata* l_pcElement : *l_pcClass->GetElements()) p_op(l_pcElement);
}

// Goes down through attributes of attributes to any depth. The owner itself is not inserted, so
// the caller has to do that.
void CollectAttributes(KR_Data* p_pcOwner, std::set<KR_Data*>& p_sLive) {
  if (KR_AttributeList* l_plAttributes = p_pcOwner->GetAttributes())
    for (KR_DS_Attribute* l_pcAttr : *l_plAttributes) {
      p_sLive.insert(l_pcAttr);
      CollectAttributes(l_pcAttr, p_sLive);
    }
}

// Calls p_op(class of the graph, the same-named class of p_pcOther) for every class of the
// graph, node, edge and metadata classes in turn; classes the other graph lacks are left out.
template <class OP>
void ForClassPairs(KR_DS_Graph* p_pcGraph, KR_DS_Graph* p_pcOther, OP p_op) {
  // Classes are paired by name because the holding graph has class objects of its own. The three
  // kinds have different types, so p_op has to be a generic callable.
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses())
    if (KR_DS_Nodeclass* l_pcOther = p_pcOther->GetNodeclass(l_pcClass->GetName())) p_op(l_pcClass, l_pcOther);
  for (KR_DS_Edgeclass* l_pcClass : *p_pcGraph->GetEdgeclasses())
    if (KR_DS_Edgeclass* l_pcOther = p_pcOther->GetEdgeclass(l_pcClass->GetName())) p_op(l_pcClass, l_pcOther);
  for (KR_DS_Metadataclass* l_pcClass : *p_pcGraph->GetMetadataclasses())
    if (KR_DS_Metadataclass* l_pcOther = p_pcOther->GetMetadataclass(l_pcClass->GetName()))
      p_op(l_pcClass, l_pcOther);
}

// The elements of the list that are in the set, in the list's order.
template <class ELEMENT>
std::vector<ELEMENT*> Among(const std::list<ELEMENT*>& p_lElements, const std::unordered_set<KR_Data*>& p_sSet) {
  // The result is a separate vector, so the caller can change the list afterwards without
  // upsetting it. For a list A, B, C, D and a set of D and B it holds B, D.
  std::vector<ELEMENT*> l_vFound;
  for (ELEMENT* l_pcElement : p_lElements)
    if (p_sSet.count(l_pcElement)) l_vFound.push_back(l_pcElement);
  return l_vFound;
}

void RefuseUndo(const wxString& p_sText) {
  KR_MESSAGEBOX(p_sText, wxT("Error"), wxOK | wxICON_ERROR, nullptr, -1, -1);
}

}  // namespace

// One map shared by all commands. MakeHoldingGraph enters a graph and ReleaseHolding takes it out
// before the graph is deleted, so that no key outlives its graph.
std::map<KR_DS_Graph*, KR_DS_Graph*>& KR_CMD_Edit::HoldingNets() {
  static std::map<KR_DS_Graph*, KR_DS_Graph*> s_mNets;
  return s_mNets;
}

void KR_CMD_Edit::AttachLine(KR_Graphic* p_pcGraphic) {
  if (p_pcGraphic->GetGraphicType() == KR_GRAPHIC_EDGE)
    static_cast<KR_GR_Edge*>(p_pcGraphic)->SynchronizePrim();
}

// Each graph in here is also a key of HoldingNets. The holding graph of a delete is not entered,
// which is how WithHiddenElements tells hidden elements from deleted ones.
std::set<KR_DS_Graph*>& KR_CMD_Edit::HidingGraphs() {
  static std::set<KR_DS_Graph*> s_sGraphs;
  return s_sGraphs;
}

bool KR_CMD_Edit::MakeHoldingGraph() {
  // A holding graph still held belongs to a step that was not undone; it is never replaced.
  if (!m_pcGraph || m_pcHoldingGraph) return false;
  // The cloned definition brings classes with the net's names, on which ForClassPairs relies when
  // elements move either way.
  m_pcHoldingGraph = m_pcGraph->CloneDefinition();
  if (!m_pcHoldingGraph) return false;
  m_pcHoldingGraph->SetCopy(true);
  HoldingNets()[m_pcHoldingGraph] = m_pcGraph;
  if (m_nType == KR_EDIT_HIDE || m_nType == KR_EDIT_HIDE_ALL) HidingGraphs().insert(m_pcHoldingGraph);
  // Nothing noted by an earlier step may move into the new graph.
  m_vMoving.clear();
  m_sMoving.clear();
  return true;
}

void KR_CMD_Edit::FinishMoving() {
  if (m_vMoving.empty() || !m_pcHoldingGraph) return;
  ForClassPairs(m_pcGraph, m_pcHoldingGraph, [&](auto* p_pcClass, auto* p_pcHolding) {
    // Copied out before TakeElements changes the list being read.
    auto l_vLeaving = Among(*p_pcClass->GetElements(), m_sMoving);
    if (l_vLeaving.empty()) return;
    // The places must be kept while the leaving elements still stand in the class list. With A, B,
    // C, D listed and B and D moving, Keep has to see all four; afterwards only A and C would be
    // left to tell where the others stood.
    KR_CMD_Places::Keep(m_pcGraph, KR_CMD_Places::Listed(*p_pcClass->GetElements()), m_sMoving);
    p_pcHolding->TakeElements(l_vLeaving);
  });
  // What no class of the net listed goes into the holding graph alone.
  for (KR_Data* l_pcElement : m_vMoving) {
    // An element taken above now has a class whose parent is the holding graph, so this test keeps
    // it from being added a second time.
    KR_ElementClass* l_pcClass = l_pcElement->GetClassObject();
    if (!l_pcClass || l_pcClass->GetParentGraph() != m_pcHoldingGraph) m_pcHoldingGraph->AddElement(l_pcElement);
  }
  m_vMoving.clear();
  m_sMoving.clear();
}

// Arranges every class of the net first and forgets the kept places last, since arranging still
// needs them. The elements must already be in the net's classes when this is called.
void KR_CMD_Edit::PutBack(const std::unordered_set<KR_Data*>& p_sBack) {
  if (p_sBack.empty()) return;
  const auto l_fArrange = [&](auto* p_plClasses) {
    for (auto* l_pcClass : *p_plClasses) KR_CMD_Places::Arrange(m_pcGraph, l_pcClass, p_sBack);
  };
  l_fArrange(m_pcGraph->GetNodeclasses());
  l_fArrange(m_pcGraph->GetEdgeclasses());
  l_fArrange(m_pcGraph->GetMetadataclasses());
  for (KR_Data* l_pcElement : p_sBack) KR_CMD_Places::Forget(l_pcElement);
}

bool KR_CMD_Edit::WithHiddenElements(KR_DS_Graph* p_pcNet, const std::function<bool()>& p_fWrite) {
  std::vector<KR_DS_Graph*> l_vHoldings;
  // Several hides of one net can be in force at once, so all their holding graphs are gathered;
  // those of other nets and of deletes are passed over.
  for (const auto& l_rHolding : HoldingNets())
    if (l_rHolding.second == p_pcNet && HidingGraphs().count(l_rHolding.first)) l_vHoldings.push_back(l_rHolding.first);
  std::unordered_set<KR_Data*> l_sHidden;
  for (KR_DS_Graph* l_pcHolding : l_vHoldings)
    ForAllElements(l_pcHolding, [&](KR_Data* p_pcElement) { l_sHidden.insert(p_pcElement); });
  if (l_sHidden.empty()) return p_fWrite();
  // Into the net's lists where they stood, their classes the net's while the file is written
  // (the numbering counts with the class an element is listed by); each holding graph takes
  // back what it held afterwards.
  std::vector<std::function<void()>> l_vTakeBack;
  for (KR_DS_Graph* l_pcHolding : l_vHoldings)
    ForClassPairs(p_pcNet, l_pcHolding, [&](auto* p_pcClass, auto* p_pcHolding) {
      const auto& l_lHeld = *p_pcHolding->GetElements();
      if (l_lHeld.empty()) return;
      // A copy, because TakeElements empties the list that l_lHeld refers to. It also fixes the
      // order in which the holding class gets its elements back.
      std::vector<typename std::remove_reference_t<decltype(l_lHeld)>::value_type> l_vHeld(l_lHeld.begin(),
                                                                                        l_lHeld.end());
      p_pcClass->TakeElements(l_vHeld);
      // Keeps a plain pointer to the holding class, so p_fWrite must not release any holding graph
      // while it runs.
      l_vTakeBack.push_back([p_pcHolding, l_vHeld] { p_pcHolding->TakeElements(l_vHeld); });
    });
  // Arranging waits until every holding graph has handed over its elements, since two hides may
  // have taken neighbours out of the same class. The places are not forgotten here, unlike in
  // PutBack: undoing the hide needs them later.
  const auto l_fArrange = [&](auto* p_plClasses) {
    for (auto* l_pcClass : *p_plClasses) KR_CMD_Places::Arrange(p_pcNet, l_pcClass, l_sHidden);
  };
  l_fArrange(p_pcNet->GetNodeclasses());
  l_fArrange(p_pcNet->GetEdgeclasses());
  l_fArrange(p_pcNet->GetMetadataclasses());
  const bool l_bWritten = p_fWrite();
  for (const std::function<void()>& l_fTakeBack : l_vTakeBack) l_fTakeBack();
  return l_bWritten;
}

void KR_CMD_Edit::MoveToHolding(KR_Data* p_pcElement) {
  // An element can be reached through several of its graphics; only the first call for it has an
  // effect.
  if (!m_sMoving.insert(p_pcElement).second) return;
  m_vMoving.push_back(p_pcElement);
  switch (p_pcElement->GetElementType()) {
    case KR_ELEMENT_METADATA:
      break;
    case KR_ELEMENT_EDGE: {
      auto* l_pcEdge = static_cast<KR_DS_Edge*>(p_pcElement);
      // Both ends are read before the edge leaves the nodes' lists, because they are set again
      // after the removal. Either may be null.
      KR_Data* l_pcSource = l_pcEdge->GetSource();
      KR_Data* l_pcTarget = l_pcEdge->GetTarget();
      if (l_pcTarget) l_pcTarget->RemoveTargetEdge(l_pcEdge);
      if (l_pcSource) l_pcSource->RemoveSourceEdge(l_pcEdge);
      // The edge keeps its ends, so that undo can list it there again.
      l_pcEdge->SetSource(l_pcSource);
      l_pcEdge->SetTarget(l_pcTarget);
      break;
    }
    case KR_ELEMENT_NODE: {
      auto* l_pcNode = static_cast<KR_DS_Node*>(p_pcElement);
      // The edges and the subnet are only listed here, not moved. The null node graphic means that
      // all graphics of the edges are listed, not just those at one graphic of the node.
      AppendEdges(l_pcNode->GetSourceEdges(), nullptr);
      AppendEdges(l_pcNode->GetTargetEdges(), nullptr);
      AppendCoarse(l_pcNode->GetCoarse());
      break;
    }
    default:
      break;
  }
}

// Attributes are included because a removed graphic may belong to an attribute instead of an
// element. This walks the whole net, so callers build the set once for a run.
std::set<KR_Data*> KR_CMD_Edit::LiveElements() {
  std::set<KR_Data*> l_sLive;
  ForAllElements(m_pcGraph, [&](KR_Data* p_pcElement) {
    l_sLive.insert(p_pcElement);
    CollectAttributes(p_pcElement, l_sLive);
  });
  return l_sLive;
}

// Each case checks before it changes anything, so a refused element stays in the holding graph as
// it was.
bool KR_CMD_Edit::RestoreElement(KR_Data* p_pcElement, bool p_bUnhide,
                                 const std::set<KR_Data*>& p_sLive) {
  KR_DS_Netclass* l_pcNetclass = m_pcGraph->GetNetclass();
  const wxString l_sHide = p_bUnhide ? wxT(" ") : wxT("");
  switch (p_pcElement->GetElementType()) {
    case KR_ELEMENT_NODE: {
      auto* l_pcNode = static_cast<KR_DS_Node*>(p_pcElement);
      if (!l_pcNetclass || !l_pcNetclass->NodeRequirement(l_pcNode)) {
        RefuseUndo(wxT(" Undo not possible due to node") + l_sHide + wxT("requirement in netclass"));
        return false;
      }
      m_pcGraph->AddElement(l_pcNode);
      if (KR_DS_Coarse* l_pcCoarse = l_pcNode->GetCoarse()) {
        l_pcCoarse->SetUpdateLock(false);
        l_pcCoarse->Update(false, false);
      }
      break;
    }
    case KR_ELEMENT_EDGE: {
      auto* l_pcEdge = static_cast<KR_DS_Edge*>(p_pcElement);
      // p_sLive also has the nodes restored earlier in the same run, so an edge between two nodes
      // deleted together finds both ends. A null end is not in the set and refuses the edge.
      KR_Data* l_pcSource = l_pcEdge->GetSource();
      KR_Data* l_pcTarget = l_pcEdge->GetTarget();
      // An end that left the net outside the history cannot take the edge back.
      bool l_bEnds = p_sLive.count(l_pcSource) && p_sLive.count(l_pcTarget);
      KR_DS_Edgeclass* l_pcClass = m_pcGraph->GetEdgeclass(l_pcEdge->GetClassName());
      // The tests stand in this order so that AllowsEdge is only reached with live ends, a net
      // class and an edge class.
      if (!l_bEnds || !l_pcNetclass || !l_pcClass ||
          !KR_DS_SimpleGraph::AllowsEdge(l_pcNetclass, l_pcEdge, l_pcClass, l_pcSource,
                                         l_pcTarget)) {
        RefuseUndo(wxT(" Undo not possible due to edge") + l_sHide + wxT("requirement in netclass"));
        return false;
      }
      ReturnEdge(l_pcEdge);
      break;
    }
    case KR_ELEMENT_METADATA: {
      auto* l_pcMetadata = static_cast<KR_DS_Metadata*>(p_pcElement);
      if (!l_pcNetclass || !l_pcNetclass->MetadataRequirement(l_pcMetadata)) {
        RefuseUndo(wxT(" Undo not possible due to metadata") + l_sHide +
                   wxT("requirement in netclass"));
        return false;
      }
      m_pcGraph->AddElement(l_pcMetadata);
      break;
    }
    // Must not report success: the element would stay at the front of its list and RestoreHolding
    // would never get past it.
    default:
      return false;
  }
  if (p_bUnhide) m_pcGraph->SetHide(p_pcElement, false, true);
  return true;
}

bool KR_CMD_Edit::RestoreHolding(bool p_bUnhide) {
  std::set<KR_Data*> l_sLive = LiveElements();
  std::unordered_set<KR_Data*> l_sBack;
  auto l_fRestore = [&](auto* p_plClasses) {
    // The loop takes the front element until the list is empty, so it relies on each successful
    // restore taking that element out of the holding class.
    for (auto* l_pcClass : *p_plClasses)
      while (!l_pcClass->GetElements()->empty()) {
        KR_Data* l_pcElement = l_pcClass->GetElements()->front();
        if (!RestoreElement(l_pcElement, p_bUnhide, l_sLive)) return false;
        // The next RestoreElement sees this entry, which is why nodes have to come before edges.
        l_sLive.insert(l_pcElement);
        l_sBack.insert(l_pcElement);
      }
    return true;
  };
  // The first refusal stops the remaining kinds too. If N1 and N2 return and edge E is refused, E
  // and all metadata stay held and the result is false.
  const bool l_bAll = l_fRestore(m_pcHoldingGraph->GetNodeclasses()) &&
                      l_fRestore(m_pcHoldingGraph->GetEdgeclasses()) &&
                      l_fRestore(m_pcHoldingGraph->GetMetadataclasses());
  // Done after a refusal as well, so that the elements already back stand in their old places.
  PutBack(l_sBack);
  return l_bAll;
}

// An owner counts only if it is in the net at this moment. Elements in the holding graph must
// therefore be restored first, or their removed graphics would be freed here.
void KR_CMD_Edit::RestoreRemovedGraphics() {
  std::set<KR_Data*> l_sLive = LiveElements();
  std::list<KR_Graphic*> l_lRestored;
  for (auto& l_entry : m_mRemovedGraphics) {
    // The owner may no longer exist, so its pointer is only compared until the set confirms it.
    if (l_sLive.count(l_entry.second)) {
      l_entry.second->AddGraphic(l_entry.first);
      l_lRestored.push_back(l_entry.first);
    } else {
      // Its element left the net outside the history; nothing would own the graphic.
      delete l_entry.first;
    }
  }
  // Children are linked once all graphics are sorted out, and only if both child and parent came
  // back, since either may just have been deleted.
  const std::set<KR_Graphic*> l_sRestored(l_lRestored.begin(), l_lRestored.end());
  for (auto& l_entry : m_mRemovedParents)
    if (l_sRestored.count(l_entry.first) && l_sRestored.count(l_entry.second))
      l_entry.second->AddGraphicChildren(l_entry.first);
  // Lines come last, when the restored graphics are back with their owners and parents.
  for (KR_Graphic* l_pcGraphic : l_lRestored) AttachLine(l_pcGraphic);
  // The elements own the graphics again; a leftover entry would let DeleteRemovedGraphics free
  // them a second time.
  m_mRemovedGraphics.clear();
  m_mRemovedParents.clear();
}

void KR_CMD_Edit::DeleteRemovedGraphics() {
  for (auto& l_entry : m_mRemovedGraphics) delete l_entry.first;
  m_mRemovedGraphics.clear();
  m_mRemovedParents.clear();
}

void KR_CMD_Edit::ReturnEdge(KR_DS_Edge* p_pcEdge) {
  // The ends are read before AddElement and passed on, so the listing does not depend on what that
  // call does to them. A loop edge goes into both lists of its one node, as each list is checked
  // by itself.
  KR_Data* l_pcSource = p_pcEdge->GetSource();
  KR_Data* l_pcTarget = p_pcEdge->GetTarget();
  m_pcGraph->AddElement(p_pcEdge);
  ListEdge(p_pcEdge, l_pcSource, true);
  ListEdge(p_pcEdge, l_pcTarget, false);
  for (KR_Graphic* l_pcGraphic : *p_pcEdge->GetGraphics()) AttachLine(l_pcGraphic);
}

void KR_CMD_Edit::ReleaseHolding() {
  if (!m_pcHoldingGraph) return;
  // Places and registry entries are keyed by address, so they go while the elements and the graph
  // still exist.
  ForAllElements(m_pcHoldingGraph, [](KR_Data* p_pcElement) { KR_CMD_Places::Forget(p_pcElement); });
  HoldingNets().erase(m_pcHoldingGraph);
  HidingGraphs().erase(m_pcHoldingGraph);
  delete m_pcHoldingGraph;
  // Makes a second call harmless and lets MakeHoldingGraph set up a new graph.
  m_pcHoldingGraph = nullptr;
}
