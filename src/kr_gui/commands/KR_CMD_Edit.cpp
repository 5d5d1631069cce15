/*
 * Carries out delete, hide and unhide on a list of graphics from one net, and takes delete and
 * hide back. An element that goes as a whole moves to a holding graph, while a single graphic of
 * an element shown several times is detached or hidden on its own and remembered for undo. The
 * list grows while it is walked, because acting on one graphic can pull in its edges, border
 * copies or subnet. The forward steps first drop graphics freed in the meantime, and the undo
 * steps bring elements back before they treat single graphics.
 */
#include "kr_gui/commands/KR_CMD_Edit.h"

#include <algorithm>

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
#include "kr_gr/primitives/KR_GR_BoxPrimitive.h"
#include "kr_gui/mdi/KR_MDI_CoarseDoc.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/widgets/KR_WDG_CoarseTreectrl.h"
#include "ogl/ogl.h"

namespace {

// Goes through the element's class, so the answer follows an element that has moved to a class of
// the holding graph; Held relies on that. Null without an element or a class.
KR_DS_Graph* ClassGraph(KR_Data* p_pcElement) {
  KR_ElementClass* l_pcClass = p_pcElement ? p_pcElement->GetClassObject() : nullptr;
  return l_pcClass ? l_pcClass->GetParentGraph() : nullptr;
}

bool IsBorder(KR_Graphic* p_pcGraphic) {
  KR_GRAPHIC_STATE l_nState = p_pcGraphic->GetGraphicState();
  return l_nState == KR_STATE_COARSEBORDERTOP || l_nState == KR_STATE_COARSEBORDERDOWN;
}

// An element with no graphic or one is always treated whole, since nothing of it would stay
// visible. With two or more, only the "all" variants take the whole element; the plain ones act on
// the listed graphic.
bool Whole(KR_Data* p_pcElement, bool p_bWholeElements) {
  return p_bWholeElements || p_pcElement->GetGraphics()->size() < 2;
}

void SetHideWithChildren(KR_Graphic* p_pcGraphic, bool p_bHide) {
  for (KR_Graphic* l_pcChild : *p_pcGraphic->GetGraphicChildren()) l_pcChild->SetHide(p_bHide);
  p_pcGraphic->SetHide(p_bHide);
}

// A line removed from the net must not stay attached to the node shapes, or it would count
// as their edge and be moved and drawn with them.
void DetachLine(KR_Graphic* p_pcGraphic) {
  if (p_pcGraphic->GetGraphicType() != KR_GRAPHIC_EDGE) return;
  if (auto* l_pcLine = dynamic_cast<wxLineShape*>(p_pcGraphic->GetPrimitive())) l_pcLine->Unlink();
}

}  // namespace

// The element of a hidden graphic may sit in a holding graph. HoldingNets leads from there back to
// the net it was taken from, so that a later unhide command finds the right net.
KR_DS_Graph* KR_CMD_Edit::NetOf(KR_Graphic* p_pcGraphic) {
  KR_DS_Graph* l_pcGraph = ClassGraph(p_pcGraphic->GetParent());
  auto l_it = HoldingNets().find(l_pcGraph);
  return l_it == HoldingNets().end() ? l_pcGraph : l_it->second;
}

KR_CMD_Edit::KR_CMD_Edit(int p_nType, const std::list<KR_Graphic*>* p_plGraphics,
                         const wxString& p_sName)
    : wxCommand(true, p_sName), m_nType(p_nType) {
  if (p_plGraphics)
    for (KR_Graphic* l_pcGraphic : *p_plGraphics) Take(l_pcGraphic);
}

KR_CMD_Edit::KR_CMD_Edit(int p_nType, KR_Graphic* p_pcGraphic, const wxString& p_sName)
    : wxCommand(true, p_sName), m_nType(p_nType) {
  Take(p_pcGraphic);
}

void KR_CMD_Edit::Take(KR_Graphic* p_pcGraphic) {
  if (!p_pcGraphic || Listed(p_pcGraphic)) return;
  KR_GRAPHIC_TYPE l_eType = p_pcGraphic->GetGraphicType();
  if (l_eType != KR_GRAPHIC_NODE && l_eType != KR_GRAPHIC_METADATA && l_eType != KR_GRAPHIC_EDGE)
    return;
  // The command edits the net its graphics belong to, whichever document is current.
  KR_DS_Graph* l_pcGraph = NetOf(p_pcGraphic);
  if (!l_pcGraph) return;
  // The first usable graphic fixes the net of the command; graphics of any other net are then
  // passed over.
  if (!m_pcGraph) m_pcGraph = l_pcGraph;
  // Nodes and metadata go to the front and edges to the back: node A, edge E, node B gives B, A,
  // E. Unhiding needs this order, because an edge is refused while one of its ends is still
  // hidden.
  if (l_pcGraph == m_pcGraph) Append(p_pcGraphic, l_eType != KR_GRAPHIC_EDGE);
}

// The command owns what it still holds: the holding graph and the single graphics it detached are
// given up with it.
KR_CMD_Edit::~KR_CMD_Edit() {
  ReleaseHolding();
  DeleteRemovedGraphics();
}

// --- the list ------------------------------------------------------------------------------

void KR_CMD_Edit::Append(KR_Graphic* p_pcGraphic, bool p_bFront) {
  if (!p_pcGraphic || Listed(p_pcGraphic)) return;
  m_sListed.insert(p_pcGraphic);
  // The raw pointer serves only as a key once the graphic may be gone; the reference beside it
  // tells whether it still exists.
  m_mRefs.emplace(p_pcGraphic, KR_CMD_GraphicRef(p_pcGraphic));
  if (p_bFront)
    m_lGraphics.push_front(p_pcGraphic);
  else
    m_lGraphics.push_back(p_pcGraphic);
}

// Between two runs of the command a listed graphic can be freed elsewhere. Such entries must leave
// before a step calls into them, and the list, the set and the reference map are shortened
// together so that Listed stays right.
void KR_CMD_Edit::DropVanishedGraphics() {
  for (auto l_it = m_lGraphics.begin(); l_it != m_lGraphics.end();) {
    auto l_ref = m_mRefs.find(*l_it);
    if (l_ref != m_mRefs.end() && l_ref->second.GetGraphic()) {
      ++l_it;
      continue;
    }
    m_sListed.erase(*l_it);
    if (l_ref != m_mRefs.end()) m_mRefs.erase(l_ref);
    l_it = m_lGraphics.erase(l_it);
  }
}

// True once the element is in the holding graph or on its way there. If two graphics of one node
// are listed and the node goes whole with the first, the second finds it held and is skipped.
bool KR_CMD_Edit::Held(KR_Data* p_pcElement) const {
  return ClassGraph(p_pcElement) == m_pcHoldingGraph || m_sMoving.count(p_pcElement);
}

bool KR_CMD_Edit::EdgeInGraph(KR_DS_Edge* p_pcEdge) {
  if (!p_pcEdge || !m_pcGraph) return false;
  // An edge is listed by at most one class, the one it names as its own: no search of the list.
  KR_DS_Edgeclass* l_pcClass = m_pcGraph->GetEdgeclass(p_pcEdge->GetClassName());
  return l_pcClass && p_pcEdge->GetEdgeclass() == l_pcClass && p_pcEdge->GetListed() != 0 &&
         !m_sMoving.count(p_pcEdge);
}

// Takes the lines of these edges that start or end at the given node graphic; a null graphic lifts
// that restriction. Edges outside the net, or already on their way to the holding graph, are left
// out.
void KR_CMD_Edit::AppendEdges(const std::list<KR_DS_Edge*>* p_plEdges,
                              KR_Graphic* p_pcNodeGraphic) {
  if (!p_plEdges) return;
  std::list<KR_DS_Edge*> l_lEdges = *p_plEdges;
  for (KR_DS_Edge* l_pcEdge : l_lEdges) {
    if (!EdgeInGraph(l_pcEdge)) continue;
    KR_GraphicList l_lGraphics = *l_pcEdge->GetGraphics();
    for (KR_Graphic* l_pcGraphic : l_lGraphics) {
      if (l_pcGraphic->GetGraphicType() != KR_GRAPHIC_EDGE) continue;
      auto* l_pcLine = static_cast<KR_GR_Edge*>(l_pcGraphic);
      if (p_pcNodeGraphic && l_pcLine->GetSource() != p_pcNodeGraphic &&
          l_pcLine->GetTarget() != p_pcNodeGraphic)
        continue;
      if (Listed(l_pcGraphic)) continue;
      Append(l_pcGraphic);
      if (!IsBorder(l_pcGraphic)) continue;
      bool l_bAtSource = p_pcNodeGraphic && l_pcLine->GetSource() == p_pcNodeGraphic;
      for (KR_Graphic* l_pcOther : l_lGraphics) {
        if (l_pcOther == l_pcGraphic || l_pcOther->GetGraphicType() != KR_GRAPHIC_EDGE ||
            l_pcOther->GetGraphicState() != KR_STATE_COARSEBORDERDOWN || Listed(l_pcOther))
          continue;
        Append(l_pcOther);
        auto* l_pcInner = static_cast<KR_GR_Edge*>(l_pcOther);
        // A border line has a counterpart inside the subnet, which goes along with the node copy
        // at the same side. If the node graphic is the source of the outer line, the source of the
        // inner line is taken, otherwise its target.
        Append(l_bAtSource ? l_pcInner->GetSource() : l_pcInner->GetTarget());
      }
    }
  }
}

// Lists the link once, for the tree and window clean-up, and adds the nodes and edges drawn in its
// subnet; other kinds of graphic in that subnet are not taken.
void KR_CMD_Edit::AppendCoarse(KR_DS_Coarse* p_pcCoarse) {
  if (!p_pcCoarse || !m_pcGraph) return;
  if (std::find(m_lCoarse.begin(), m_lCoarse.end(), p_pcCoarse) == m_lCoarse.end())
    m_lCoarse.push_front(p_pcCoarse);
  KR_GraphicList l_lGraphics;
  m_pcGraph->GetGraphicsInNet(&l_lGraphics, p_pcCoarse->GetNetnumber(),
                              KR_ELEMENT_NODE | KR_ELEMENT_EDGE);
  for (KR_Graphic* l_pcGraphic : l_lGraphics) {
    KR_GRAPHIC_TYPE l_eType = l_pcGraphic->GetGraphicType();
    if (l_eType == KR_GRAPHIC_NODE || l_eType == KR_GRAPHIC_EDGE) Append(l_pcGraphic);
  }
}

void KR_CMD_Edit::CleanUpCoarseNodes() {
  // The coarse links stay listed for undo and for the destructor; their subnets leave the
  // hierarchy tree and their windows close. The link may already follow its node into the
  // holding graph, so the net's document and tree are taken from the command's net.
  KR_MDI_Doc* l_pcDoc = Document();
  KR_WDG_CoarseTreectrl* l_pcTree = m_pcGraph ? m_pcGraph->CreateCoarseTree() : nullptr;
  for (KR_DS_Coarse* l_pcCoarse : m_lCoarse) {
    unsigned l_nNet = l_pcCoarse->GetNetnumber();
    if (l_pcTree) {
      wxTreeItemId l_cItem = l_pcTree->FindNetItem(l_nNet);
      // The root item stands for the net itself and must stay, even if the search returns it.
      if (l_cItem.IsOk() && l_cItem != l_pcTree->GetRootItem()) l_pcTree->Delete(l_cItem);
    }
    KR_MDI_CoarseDoc::CloseSubnet(l_pcDoc, l_nNet);
  }
}

// Finds the edges through the lines attached to the node's shape, which works because hiding
// leaves them attached. They are gathered first and appended after the walk over the shape's lines
// has ended.
void KR_CMD_Edit::AppendHiddenEdges(KR_Graphic* p_pcGraphic) {
  wxShape* l_pcShape = p_pcGraphic ? p_pcGraphic->GetPrimitive() : nullptr;
  if (!l_pcShape) return;
  std::list<KR_Graphic*> l_lFound;
  for (auto l_node = l_pcShape->GetLines().GetFirst(); l_node; l_node = l_node->GetNext()) {
    KR_Graphic* l_pcEdge = KR_GR_GraphicOf(l_node->GetData());
    if (l_pcEdge && l_pcEdge->GetGraphicType() == KR_GRAPHIC_EDGE && l_pcEdge->GetHide())
      l_lFound.push_back(l_pcEdge);
  }
  for (KR_Graphic* l_pcEdge : l_lFound) Append(l_pcEdge);
}

void KR_CMD_Edit::AppendHiddenEdges(KR_Data* p_pcElement) {
  if (!p_pcElement) return;
  KR_GraphicList l_lGraphics = *p_pcElement->GetGraphics();
  for (KR_Graphic* l_pcGraphic : l_lGraphics) AppendHiddenEdges(l_pcGraphic);
}

// Descends through the children at every depth, so that labels of labels leave the canvas too.
void KR_CMD_Edit::RemoveGraphicFromCanvas(KR_Graphic* p_pcGraphic) {
  if (!p_pcGraphic) return;
  p_pcGraphic->RemoveFromCanvas();
  for (KR_Graphic* l_pcChild : *p_pcGraphic->GetGraphicChildren()) RemoveGraphicFromCanvas(l_pcChild);
}

void KR_CMD_Edit::RemoveGraphicsFromCanvas(KR_Data* p_pcElement) {
  if (!p_pcElement) return;
  for (KR_Graphic* l_pcGraphic : *p_pcElement->GetGraphics()) RemoveGraphicFromCanvas(l_pcGraphic);
}

void KR_CMD_Edit::RemoveLine(KR_Graphic* p_pcGraphic) {
  if (p_pcGraphic->GetGraphicType() != KR_GRAPHIC_EDGE) return;
  // The line is unlinked before its ends are asked for remaining edges, as an attached line would
  // still count as theirs and keep a border copy behind.
  DetachLine(p_pcGraphic);
  // A border copy goes with its last edge; taken along, it comes back with the edge on undo
  // instead of being swept away behind the command's back.
  auto* l_pcLine = static_cast<KR_GR_Edge*>(p_pcGraphic);
  for (KR_Graphic* l_pcEnd : {l_pcLine->GetSource(), l_pcLine->GetTarget()})
    if (l_pcEnd && l_pcEnd->GetGraphicState() == KR_STATE_COARSEBORDERDOWN &&
        !l_pcEnd->HasUndeletedEdges())
      Append(l_pcEnd);
}

// Used when a graphic goes alone while its element stays. A node graphic brings the lines that
// touch it and any border graphics of the same node left without edges; a border line brings all
// border graphics of its edge, since they show one connection in two nets.
void KR_CMD_Edit::AppendCompanions(KR_Graphic* p_pcGraphic) {
  KR_Data* l_pcElement = p_pcGraphic->GetParent();
  if (p_pcGraphic->GetGraphicType() == KR_GRAPHIC_NODE &&
      l_pcElement->GetElementType() == KR_ELEMENT_NODE) {
    auto* l_pcNode = static_cast<KR_DS_Node*>(l_pcElement);
    AppendEdges(l_pcNode->GetSourceEdges(), p_pcGraphic);
    AppendEdges(l_pcNode->GetTargetEdges(), p_pcGraphic);
    for (KR_Graphic* l_pcOther : *l_pcElement->GetGraphics())
      if (l_pcOther != p_pcGraphic && IsBorder(l_pcOther) && !l_pcOther->HasUndeletedEdges())
        Append(l_pcOther);
  } else if (p_pcGraphic->GetGraphicType() == KR_GRAPHIC_EDGE && IsBorder(p_pcGraphic)) {
    for (KR_Graphic* l_pcOther : *l_pcElement->GetGraphics())
      if (IsBorder(l_pcOther)) Append(l_pcOther);
  }
}

// Null when no document shows the net; the callers then leave out redrawing and marking, and the
// edit itself still takes place.
KR_MDI_Doc* KR_CMD_Edit::Document() { return KR_MDI_Doc::FindDocument(m_pcGraph); }

void KR_CMD_Edit::RedrawDocument() {
  if (KR_MDI_Doc* l_pcDoc = Document()) l_pcDoc->DrawAllElements(false, true);
}

void KR_CMD_Edit::MarkDocument() {
  if (KR_MDI_Doc* l_pcDoc = Document()) l_pcDoc->Modify(true);
}

// --- the steps -----------------------------------------------------------------------------

bool KR_CMD_Edit::Do() {
  switch (m_nType) {
    case KR_EDIT_COPY:
      KR_LOGDEBUG_(wxT("Doing COPY..."));
      return false;
    case KR_EDIT_CUT:
      KR_LOGDEBUG_(wxT("Doing CUT..."));
      return false;
    case KR_EDIT_PASTE:
      KR_LOGDEBUG_(wxT("Doing PASTE..."));
      return false;
    case KR_EDIT_DELETE:
      return DoDelete(false);
    case KR_EDIT_DELETE_ALL:
      return DoDelete(true);
    case KR_EDIT_HIDE:
      return DoHide(false);
    case KR_EDIT_HIDE_ALL:
      return DoHide(true);
    case KR_EDIT_UNHIDE:
      // The result is dropped and false returned in either case. wxCommandProcessor::Submit keeps
      // only commands whose Do succeeds, so an unhide takes effect without entering the undo
      // history.
      DoUnHide(false);
      return false;
    case KR_EDIT_UNHIDE_ALL:
      DoUnHide(true);
      return false;
    default:
      return false;
  }
}

bool KR_CMD_Edit::Undo() {
  switch (m_nType) {
    case KR_EDIT_COPY:
      KR_LOGDEBUG_(wxT("Undoing COPY..."));
      return false;
    case KR_EDIT_CUT:
      KR_LOGDEBUG_(wxT("Undoing CUT..."));
      return false;
    case KR_EDIT_PASTE:
      KR_LOGDEBUG_(wxT("Undoing PASTE..."));
      return false;
    case KR_EDIT_DELETE:
    case KR_EDIT_DELETE_ALL:
      return UndoDelete();
    case KR_EDIT_HIDE:
    case KR_EDIT_HIDE_ALL:
      return UndoHide();
    case KR_EDIT_UNHIDE:
      return UndoUnHide();
    default:
      return false;
  }
}

bool KR_CMD_Edit::DoDelete(bool p_bWholeElements) {
  if (!MakeHoldingGraph()) return false;
  m_mRemovedGraphics.clear();
  m_mRemovedParents.clear();
  DropVanishedGraphics();
  m_bChanged = false;
  // The end is tested anew on each pass and a std::list iterator survives insertions, so graphics
  // appended at the back during the walk are still reached. A range copied beforehand would miss
  // them.
  for (auto l_it = m_lGraphics.begin(); l_it != m_lGraphics.end(); ++l_it) {
    KR_Graphic* l_pcGraphic = *l_it;
    KR_Data* l_pcElement = l_pcGraphic->GetParent();
    if (!l_pcElement || Held(l_pcElement)) continue;
    m_bChanged = true;
    // Judged afresh for each graphic. Of a node with three graphics, all listed in a plain delete,
    // the first two are detached singly; the third then finds a size of 1 and takes the node
    // itself to the holding graph.
    if (Whole(l_pcElement, p_bWholeElements)) {
      RemoveGraphicsFromCanvas(l_pcElement);
      for (KR_Graphic* l_pcOwn : *l_pcElement->GetGraphics()) RemoveLine(l_pcOwn);
      MoveToHolding(l_pcElement);
      continue;
    }
    AppendCompanions(l_pcGraphic);
    // The attribute labels of the graphic go with it.
    KR_GraphicList l_lChildren = *l_pcGraphic->GetGraphicChildren();
    // A label has two owners, the attribute it shows and the graphic it hangs under. Both are
    // recorded before it is detached, and the label must outlive this call, because undo puts it
    // back.
    for (KR_Graphic* l_pcChild : l_lChildren) {
      KR_Data* l_pcAttribute = l_pcChild->GetParent();
      if (!l_pcAttribute) continue;
      RemoveGraphicFromCanvas(l_pcChild);
      m_mRemovedParents[l_pcChild] = l_pcGraphic;
      m_mRemovedGraphics[l_pcChild] = l_pcAttribute;
      l_pcAttribute->RemoveGraphic(l_pcChild, false);
    }
    m_mRemovedGraphics[l_pcGraphic] = l_pcElement;
    RemoveGraphicFromCanvas(l_pcGraphic);
    RemoveLine(l_pcGraphic);
    l_pcElement->RemoveGraphic(l_pcGraphic, false);
  }
  FinishMoving();
  CleanUpCoarseNodes();
  if (KR_MDI_Doc* l_pcDoc = Document()) l_pcDoc->Refresh();
  // The command counts as done even if every entry was skipped; m_bChanged only decides whether
  // the document is marked as modified, here and in the undo.
  if (m_bChanged) MarkDocument();
  return true;
}

bool KR_CMD_Edit::UndoDelete() {
  if (!m_pcHoldingGraph || !m_pcGraph) return false;
  // Elements return first, because the detached graphics need them to be attached to again. On
  // failure the holding graph is kept, and with it the elements inside.
  if (!RestoreHolding(false)) return false;
  RestoreRemovedGraphics();
  RedrawDocument();
  ReleaseHolding();
  if (m_bChanged) MarkDocument();
  return true;
}

bool KR_CMD_Edit::DoHide(bool p_bWholeElements) {
  KR_LOGDEBUG_(wxT("entered DoHide()..."));
  if (!MakeHoldingGraph()) return false;
  m_lHiddenGraphics.clear();
  DropVanishedGraphics();
  m_bChanged = false;
  for (auto l_it = m_lGraphics.begin(); l_it != m_lGraphics.end(); ++l_it) {
    KR_Graphic* l_pcGraphic = *l_it;
    KR_Data* l_pcElement = l_pcGraphic->GetParent();
    if (!l_pcElement || l_pcGraphic->GetHide()) continue;
    if (Held(l_pcElement)) continue;
    m_bChanged = true;
    if (Whole(l_pcElement, p_bWholeElements)) {
      // Hidden elements stay on the canvas, drawn faintly, so that they can be chosen for
      // unhiding; their lines stay attached for the same reason.
      m_pcGraph->SetHide(l_pcElement, true, true);
      MoveToHolding(l_pcElement);
      continue;
    }
    AppendCompanions(l_pcGraphic);
    SetHideWithChildren(l_pcGraphic, true);
    // Kept as a reference, not a pointer, so that UndoHide can pass over a graphic freed since.
    // The element itself stays in the net with its other graphics.
    m_lHiddenGraphics.emplace_back(l_pcGraphic);
    l_pcElement->Update(true);
  }
  FinishMoving();
  RedrawDocument();
  return true;
}

bool KR_CMD_Edit::UndoHide() {
  KR_LOGDEBUG_(wxT("entered UndoHide()..."));
  if (!m_pcHoldingGraph || !m_pcGraph) return false;
  if (!RestoreHolding(true)) return false;
  for (const KR_CMD_GraphicRef& l_cRef : m_lHiddenGraphics) {
    KR_Graphic* l_pcGraphic = l_cRef.GetGraphic();
    if (!l_pcGraphic) continue;
    SetHideWithChildren(l_pcGraphic, false);
    if (l_pcGraphic->GetParent()) l_pcGraphic->GetParent()->Update(true);
  }
  m_lHiddenGraphics.clear();
  RedrawDocument();
  ReleaseHolding();
  return true;
}

bool KR_CMD_Edit::DoUnHide(bool p_bWholeElements) {
  KR_LOGDEBUG_(wxT("entered DoUnHide()..."));
  if (!m_pcGraph) return false;
  DropVanishedGraphics();
  KR_DS_Netclass* l_pcNetclass = m_pcGraph->GetNetclass();
  m_bChanged = false;
  // Gathers the elements shown again, which PutBack receives in one go at either exit.
  std::unordered_set<KR_Data*> l_sBack;
  for (auto l_it = m_lGraphics.begin(); l_it != m_lGraphics.end(); ++l_it) {
    KR_Graphic* l_pcGraphic = *l_it;
    KR_Data* l_pcElement = l_pcGraphic->GetParent();
    if (!l_pcElement || !l_pcGraphic->GetHide()) continue;
    if (!Whole(l_pcElement, p_bWholeElements)) {
      m_bChanged = true;
      if (l_pcGraphic->GetGraphicType() == KR_GRAPHIC_NODE) AppendHiddenEdges(l_pcGraphic);
      AppendCompanions(l_pcGraphic);
      SetHideWithChildren(l_pcGraphic, false);
      // The element itself was hidden as a whole, so it must rejoin the net even though only this
      // one graphic is to be shown.
      if (l_pcElement->GetHide()) {
        m_pcGraph->AddElement(l_pcElement);
        l_sBack.insert(l_pcElement);
        m_pcGraph->SetHide(l_pcElement, false, false);
      }
      l_pcElement->Update(true);
      continue;
    }
    wxString l_sRefusal;
    switch (l_pcElement->GetElementType()) {
      case KR_ELEMENT_METADATA:
        if (!l_pcNetclass ||
            !l_pcNetclass->MetadataRequirement(static_cast<KR_DS_Metadata*>(l_pcElement))) {
          l_sRefusal = wxT(" Unhide not possible due to metadata requirement in netclass");
          break;
        }
        m_pcGraph->AddElement(l_pcElement);
        break;
      case KR_ELEMENT_EDGE: {
        auto* l_pcEdge = static_cast<KR_DS_Edge*>(l_pcElement);
        KR_Data* l_pcSource = l_pcEdge->GetSource();
        KR_Data* l_pcTarget = l_pcEdge->GetTarget();
        KR_DS_Edgeclass* l_pcClass = m_pcGraph->GetEdgeclass(l_pcEdge->GetClassName());
        // Both ends must already be visible. The hidden edges of a node are appended when the node
        // is handled and so come up after it, by which time this end passes the test.
        if (!l_pcNetclass || !l_pcClass || !l_pcSource || !l_pcTarget ||
            !KR_DS_SimpleGraph::AllowsEdge(l_pcNetclass, l_pcEdge, l_pcClass, l_pcSource,
                                           l_pcTarget) ||
            l_pcSource->GetHide() || l_pcTarget->GetHide()) {
          l_sRefusal = wxT(" Unhide not possible due to edge requirement in netclass");
          break;
        }
        ReturnEdge(l_pcEdge);
        break;
      }
      case KR_ELEMENT_NODE: {
        auto* l_pcNode = static_cast<KR_DS_Node*>(l_pcElement);
        if (!l_pcNetclass || !l_pcNetclass->NodeRequirement(l_pcNode)) {
          l_sRefusal = wxT(" Unhide not possible due to node requirement in netclass");
          break;
        }
        // The subnet and the hidden edges join the list here, so the same loop unhides them later,
        // each under its own netclass check.
        AppendCoarse(l_pcNode->GetCoarse());
        AppendHiddenEdges(l_pcNode);
        m_pcGraph->AddElement(l_pcNode);
        if (KR_DS_Coarse* l_pcCoarse = l_pcNode->GetCoarse()) {
          l_pcCoarse->SetUpdateLock(false);
          l_pcCoarse->Update(false, false);
        }
        break;
      }
      default:
        // Continues the outer loop: an element of another kind is neither shown nor counted as a
        // change.
        continue;
    }
    if (!l_sRefusal.IsEmpty()) {
      KR_LOGERROR_(KR_AT(l_sRefusal));
      // What was shown before the refusal stays shown.
      PutBack(l_sBack);
      RedrawDocument();
      // The first refusal ends the walk. If the third of five elements is refused, the first two
      // stay shown and the last two stay hidden.
      return false;
    }
    l_sBack.insert(l_pcElement);
    m_pcGraph->SetHide(l_pcElement, false, true);
    m_bChanged = true;
  }
  PutBack(l_sBack);
  RedrawDocument();
  return false;
}

bool KR_CMD_Edit::UndoUnHide() {
  KR_LOGDEBUG_(wxT("entered UndoUnHide()..."));
  return m_pcHoldingGraph && m_pcGraph;
}
