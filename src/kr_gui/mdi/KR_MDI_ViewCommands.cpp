// KR_MDI_View: the selection, the clipboard, delete and hide, transforms, zoom and refresh.
// Creation, closing and drawing are in KR_MDI_View.cpp, the hierarchy commands in
// KR_MDI_ViewHierarchy.cpp.
#include <wx/statusbr.h>

#include <algorithm>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/animators/KR_DS_Animation.h"
#include "kr_ds/extensions/KR_DS_FunctionRegistry.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/KR_ElementClass.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_gr/KR_GR_Edge.h"
#include "kr_gr/KR_GR_Node.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gr/handlers/KR_GRM_EventHandler.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/commands/KR_CMD_Edit.h"
#include "kr_gui/dialogs/KR_DLG_CheckNet.h"
#include "kr_gui/dialogs/KR_DLG_DuplicateNodes.h"
#include "kr_gui/mdi/KR_GM_DocTemplate.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_SimulationDialogs.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"
#include "ogl/ogl.h"

// Worked case: after (300, 200, 400, 260) and then (350, 100, 500, 220) the box runs from (300,
// 100) to (500, 260), so its width is 200, its height 160 and its centre (400, 180).
void KR_MDI_SelectionBox::Add(double p_nMinX, double p_nMinY, double p_nMaxX, double p_nMaxY) {
  // The zeros the members start with are no extent. Taking the minimum against them would stretch
  // a first box from 300 to 400 back to 0 and make it 400 wide instead of 100.
  if (m_bEmpty) {
    m_nMinX = p_nMinX;
    m_nMinY = p_nMinY;
    m_nMaxX = p_nMaxX;
    m_nMaxY = p_nMaxY;
    m_bEmpty = false;
    return;
  }
  m_nMinX = std::min(m_nMinX, p_nMinX);
  m_nMinY = std::min(m_nMinY, p_nMinY);
  m_nMaxX = std::max(m_nMaxX, p_nMaxX);
  m_nMaxY = std::max(m_nMaxY, p_nMaxY);
}

namespace {
// The diagram's shape list also holds child shapes, line labels and the handles OGL adds around a
// selected shape. None of these stands for an element of its own, so the selection methods skip
// them.
bool IsSelectable(wxShape* p_pcShape) {
  return !p_pcShape->GetParent() && !p_pcShape->IsKindOf(CLASSINFO(wxLabelShape)) &&
         !p_pcShape->IsKindOf(CLASSINFO(wxControlPoint));
}

// The graphic of a selected shape that the commands work on: no attribute graphics, and only
// elements whose class the element tree lists.
KR_Graphic* CommandGraphic(wxShape* p_pcShape, bool p_bListedOnly) {
  KR_Graphic* l_pcGraphic = KR_Core::Instance()->ResolveExtern(p_pcShape);
  if (!l_pcGraphic || l_pcGraphic->GetGraphicType() == KR_GRAPHIC_ATTRIBUTE) return nullptr;
  // A graphic without a parent element or class object passes even when only listed classes are
  // wanted. FindSelectedGraphics asks for listed classes only, FindTransformGraphics for all of
  // them, so a shape of an unlisted class can be transformed but does not reach copy, delete or
  // hide.
  if (p_bListedOnly && l_pcGraphic->GetParent()) {
    KR_ElementClass* l_pcClass = l_pcGraphic->GetParent()->GetClassObject();
    if (l_pcClass && !l_pcClass->GetShowInElementTree()) return nullptr;
  }
  return l_pcGraphic;
}

// Says in the main frame's status bar, once, why the token game cannot start, and takes the
// text back once it can.
void SayWhyTheGameWaits(bool p_bWaits) {
  // Static, hence shared by the views: update events arrive again and again from whichever view is
  // active, and the status bar is written only when the answer changes.
  static bool s_bSaid = false;
  static const wxString s_sWhy =
      wxT("Start Anim-Mode waits until every simulation window is closed: clicks on the nets are off meanwhile.");
  if (p_bWaits == s_bSaid) return;
  s_bSaid = p_bWaits;
  KR_GUI_Mainframe* l_pcMain = KR_GUI_Mainframe::GetMainframe();
  if (!l_pcMain || !l_pcMain->GetStatusBar()) return;
  // The text is taken back only while it is still the one on display, so that a message written by
  // someone else in the meantime is not wiped.
  if (p_bWaits)
    l_pcMain->SetStatusText(s_sWhy);
  else if (l_pcMain->GetStatusBar()->GetStatusText() == s_sWhy)
    l_pcMain->SetStatusText(wxString());
}
}  // namespace

// Null when the view has no document, when the document is of another type or when it holds no
// graph yet. Callers test for null before they use the graph.
KR_DS_Graph* KR_MDI_View::GetGraph() const {
  auto* l_pcDoc = dynamic_cast<KR_MDI_Doc*>(GetDocument());
  return l_pcDoc ? l_pcDoc->GetGraph() : nullptr;
}

// The document registered for the graph wins over the view's own one, so edits made in different
// windows on the same graph land in one undo history. The view's own document is only the
// fallback.
KR_MDI_Doc* KR_MDI_View::GetNetDocument() const {
  KR_DS_Graph* l_pcGraph = GetGraph();
  KR_MDI_Doc* l_pcDoc = l_pcGraph ? KR_MDI_Doc::FindDocument(l_pcGraph) : nullptr;
  return l_pcDoc ? l_pcDoc : dynamic_cast<KR_MDI_Doc*>(GetDocument());
}

void KR_MDI_View::SelectAll(bool p_bSelect) {
  if (m_pcCanvas && GetDocument()) m_pcCanvas->SelectAll(p_bSelect);
}

void KR_MDI_View::Refresh(bool p_bEraseBackground) {
  if (m_pcCanvas) m_pcCanvas->Refresh(p_bEraseBackground);
}

// Appends in the order of the diagram's list and does not clear p_lShapes first. It changes no
// selection, which is why OnUpdateUI can call it at any time.
void KR_MDI_View::FindSelectedShapes(std::list<wxShape*>& p_lShapes, wxClassInfo* p_pcClass) {
  wxDiagram* l_pcDiagram = m_pcCanvas ? m_pcCanvas->GetDiagram() : nullptr;
  if (!l_pcDiagram) return;
  for (auto l_node = l_pcDiagram->GetShapeList()->GetFirst(); l_node; l_node = l_node->GetNext()) {
    wxShape* l_pcShape = l_node->GetData();
    if (!IsSelectable(l_pcShape) || !l_pcShape->Selected()) continue;
    if (p_pcClass && !l_pcShape->IsKindOf(p_pcClass)) continue;
    p_lShapes.push_back(l_pcShape);
  }
}

// With p_bAll an edge is taken whatever its ends are, so a lone selected edge can be deleted or
// hidden. Without it the same edge is left out and also loses its selection on the canvas, so this
// call is not a pure query.
void KR_MDI_View::FindSelectedGraphics(std::list<KR_Graphic*>& p_lGraphics, bool p_bAll) {
  std::list<wxShape*> l_lShapes;
  FindSelectedShapes(l_lShapes);
  std::list<KR_Graphic*> l_lNodes, l_lEdges;
  for (wxShape* l_pcShape : l_lShapes) {
    KR_Graphic* l_pcGraphic = CommandGraphic(l_pcShape, true);
    if (!l_pcGraphic) continue;
    if (p_bAll)
      p_lGraphics.push_back(l_pcGraphic);
    else
      AddToSelectList(l_pcGraphic, &l_lNodes, &l_lEdges);
  }
  // With p_bAll both local lists are empty and the two splices do nothing. Otherwise nodes must
  // come before edges, so that whoever walks the list meets the ends of an edge before the edge
  // itself.
  p_lGraphics.splice(p_lGraphics.end(), l_lNodes);
  p_lGraphics.splice(p_lGraphics.end(), l_lEdges);
}

bool KR_MDI_View::AddToSelectList(KR_Graphic* p_pcGraphic, std::list<KR_Graphic*>* p_plNodes,
                                  std::list<KR_Graphic*>* p_plEdges) {
  if (!p_pcGraphic || !p_plNodes || !p_plEdges) return false;
  std::list<KR_Graphic*>* l_plTarget = p_plNodes;
  if (p_pcGraphic->GetGraphicType() == KR_GRAPHIC_EDGE) {
    auto* l_pcEdge = dynamic_cast<KR_GR_Edge*>(p_pcGraphic);
    KR_Graphic* l_pcSource = l_pcEdge ? l_pcEdge->GetSource() : nullptr;
    KR_Graphic* l_pcTarget = l_pcEdge ? l_pcEdge->GetTarget() : nullptr;
    wxShape* l_pcFrom = l_pcSource ? l_pcSource->GetPrimitive() : nullptr;
    wxShape* l_pcTo = l_pcTarget ? l_pcTarget->GetPrimitive() : nullptr;
    // The test reads the live selection of the end shapes, so the lists have to be built before
    // SelectAll(false) is called. The command handlers keep to that order.
    if (!l_pcFrom || !l_pcTo || !l_pcFrom->Selected() || !l_pcTo->Selected()) {
      // An edge whose ends do not both go along would dangle in a copy.
      if (wxShape* l_pcShape = p_pcGraphic->GetPrimitive())
        if (l_pcShape->Selected()) l_pcShape->Select(false, nullptr);
      // True although nothing was added: the result only tells that the arguments were usable, not
      // that the graphic is in a list.
      return true;
    }
    l_plTarget = p_plEdges;
  }
  // Adding to the front reverses the normal graphics. With A and B normal and C on a coarse
  // border, met in the order A, C, B, the list ends up as B, A, C.
  if (p_pcGraphic->GetGraphicState() <= 7)
    l_plTarget->push_front(p_pcGraphic);
  else
    l_plTarget->push_back(p_pcGraphic);
  return true;
}

// Collects elements, not graphics: a node drawn several times is listed once however many of its
// graphics are selected, and metadata is left out. Already listed elements are found by a linear
// search, so the order of discovery is kept.
void KR_MDI_View::FindSelectedElements(std::list<KR_Data*>& p_lElements) {
  wxDiagram* l_pcDiagram = m_pcCanvas ? m_pcCanvas->GetDiagram() : nullptr;
  if (!l_pcDiagram) return;
  for (auto l_node = l_pcDiagram->GetShapeList()->GetFirst(); l_node; l_node = l_node->GetNext()) {
    KR_Graphic* l_pcGraphic = KR_Core::Instance()->ResolveExtern(l_node->GetData());
    if (!l_pcGraphic || !l_pcGraphic->GetPrimitive() || !l_pcGraphic->GetPrimitive()->Selected())
      continue;
    KR_Data* l_pcElement = l_pcGraphic->GetParent();
    if (!l_pcElement || (l_pcElement->GetElementType() != KR_ELEMENT_NODE &&
                         l_pcElement->GetElementType() != KR_ELEMENT_EDGE))
      continue;
    // A coarse node is replaced by what its subnet holds and is not listed itself.
    if (l_pcElement->GetCoarse()) {
      FindSelectedCoarseElements(p_lElements, l_pcElement->GetCoarse()->GetNetnumber());
      continue;
    }
    if (std::find(p_lElements.begin(), p_lElements.end(), l_pcElement) == p_lElements.end())
      p_lElements.push_back(l_pcElement);
  }
}

// Works on the graph instead of a canvas, so the contents of the subnet count whether or not they
// are selected or shown in a window. It calls itself for coarse nodes further down and adds to the
// same list, which keeps each element single across all levels.
void KR_MDI_View::FindSelectedCoarseElements(std::list<KR_Data*>& p_lElements, unsigned p_nNet) {
  KR_DS_Graph* l_pcGraph = GetGraph();
  if (!l_pcGraph) return;
  KR_GraphicList l_lGraphics;
  l_pcGraph->GetGraphicsInNet(&l_lGraphics, p_nNet, KR_ELEMENT_NODE | KR_ELEMENT_EDGE);
  for (KR_Graphic* l_pcGraphic : l_lGraphics) {
    KR_Data* l_pcElement = l_pcGraphic->GetParent();
    if (!l_pcElement) continue;
    if (l_pcElement->GetCoarse()) {
      // A subnet never holds its own coarse node, so the descent ends.
      unsigned l_nInner = l_pcElement->GetCoarse()->GetNetnumber();
      if (l_nInner != p_nNet) FindSelectedCoarseElements(p_lElements, l_nInner);
    } else if (std::find(p_lElements.begin(), p_lElements.end(), l_pcElement) ==
               p_lElements.end()) {
      p_lElements.push_back(l_pcElement);
    }
  }
}

// The caller's list is used directly as the node list, while edges wait in a list of their own
// until the nodes are complete. With nothing to transform the box stays empty, and its centre of
// (0, 0) means nothing; IsEmpty tells the two cases apart.
void KR_MDI_View::FindTransformGraphics(std::list<KR_Graphic*>& p_lGraphics,
                                        KR_MDI_SelectionBox& p_rBox) {
  std::list<wxShape*> l_lShapes;
  FindSelectedShapes(l_lShapes);
  std::list<KR_Graphic*> l_lEdges;
  for (wxShape* l_pcShape : l_lShapes) {
    KR_Graphic* l_pcGraphic = CommandGraphic(l_pcShape, false);
    if (!l_pcGraphic) continue;
    AddToSelectList(l_pcGraphic, &p_lGraphics, &l_lEdges);
  }
  p_lGraphics.splice(p_lGraphics.end(), l_lEdges);
  // Only what is transformed counts: an edge left out for its unselected end would move the
  // centre towards that end.
  for (KR_Graphic* l_pcGraphic : p_lGraphics) {
    double l_nX1 = 0, l_nY1 = 0, l_nX2 = 0, l_nY2 = 0;
    l_pcGraphic->GetBoundingBox(&l_nX1, &l_nY1, &l_nX2, &l_nY2);
    p_rBox.Add(l_nX1, l_nY1, l_nX2, l_nY2);
  }
}

bool KR_MDI_View::DoCopy(std::list<KR_Graphic*>* p_plGraphics) {
  KR_DS_Graph* l_pcGraph = GetGraph();
  if (!l_pcGraph || !p_plGraphics) return false;
  return l_pcGraph->Copy(m_nNetnumber, p_plGraphics);
}

// The old selection is dropped before pasting, so that what is selected afterwards is the pasted
// part alone and can be moved or cut as a whole.
bool KR_MDI_View::DoPaste() {
  if (!GetDocument()) return false;
  if (m_pcCanvas) {
    SelectAll(false);
    m_pcCanvas->Refresh(true);
  }
  KR_DS_Graph* l_pcGraph = GetGraph();
  if (!l_pcGraph) {
    Refresh(true);
    return false;
  }
  return l_pcGraph->Paste(m_pcCanvas);
}

// The caller's list grows by the declarations. The steps depend on each other: the copy fills the
// clipboard, the new document needs a graph before DoPaste can find one, and the functions can be
// read only once the declarations have been pasted.
bool KR_MDI_View::DoCopyInNewNet(std::list<KR_Graphic*>* p_plGraphics) {
  KR_DS_Graph* l_pcGraph = GetGraph();
  if (!p_plGraphics || p_plGraphics->empty() || !l_pcGraph || !l_pcGraph->GetNetclass())
    return false;
  // The declarations go along, so that the copied elements keep their meaning.
  for (KR_DS_Metadataclass* l_pcClass : *l_pcGraph->GetMetadataclasses()) {
    // Classes listed in the element tree are skipped because their elements can be part of the
    // selection already. FindSelectedGraphics in turn leaves out unlisted classes, so a list built
    // by it receives no graphic twice here.
    if (l_pcClass->GetShowInElementTree() || !l_pcClass->GetShowInDeclarationTree()) continue;
    // A prototype without graphics means that elements of this class are not drawn, and there is
    // nothing to put on the clipboard.
    if (!l_pcClass->GetPrototype() || l_pcClass->GetPrototype()->GetGraphics()->empty()) continue;
    for (KR_DS_Metadata* l_pcElement : *l_pcClass->GetElements())
      for (KR_Graphic* l_pcGraphic : *l_pcElement->GetGraphics())
        p_plGraphics->push_back(l_pcGraphic);
  }
  // Copying comes before the document is made, so a refused copy does not leave an empty new net
  // on the screen.
  if (!DoCopy(p_plGraphics)) return false;
  auto* l_pcManager = dynamic_cast<KR_GM_Docmanager*>(wxDocManager::GetDocumentManager());
  KR_GM_DocTemplate* l_pcTemplate =
      l_pcManager ? l_pcManager->GetTemplate(l_pcGraph->GetNetclass()->GetName()) : nullptr;
  // The template is looked up by the name of the net class, which gives the new net the class of
  // the source, as pasting requires.
  if (!l_pcTemplate) return false;
  auto* l_pcDoc =
      dynamic_cast<KR_MDI_Doc*>(l_pcTemplate->CreateDocument(wxEmptyString, wxDOC_NEW));
  if (!l_pcDoc) return false;
  KR_DS_Graph* l_pcNew = l_pcDoc->InitGraph(l_pcTemplate->GetNetclass());
  auto* l_pcView = dynamic_cast<KR_MDI_View*>(l_pcDoc->GetFirstView());
  if (!l_pcNew || !l_pcView) return false;
  l_pcView->ShowFrame();
  if (!l_pcView->DoPaste()) return false;
  if (l_pcNew->GetFunctionRegistry()) l_pcNew->GetFunctionRegistry()->LoadFromNet(l_pcNew);
  l_pcDoc->Modify(true);
  return true;
}

// p_lGraphics must have been collected beforehand, since the selection is gone after the first
// line. True means that the copy worked and the deletion was handed to the command processor.
bool KR_MDI_View::DoCut(std::list<KR_Graphic*>& p_lGraphics) {
  SelectAll(false);
  // A failed copy would leave nothing to paste back: the elements stay.
  if (!DoCopy(&p_lGraphics)) return false;
  SubmitEdit(KR_CMD_Edit::KR_EDIT_DELETE, p_lGraphics, wxT("Cut Element(s)"));
  return true;
}

void KR_MDI_View::SubmitEdit(int p_nType, std::list<KR_Graphic*>& p_lGraphics,
                             const wxString& p_sName) {
  KR_MDI_Doc* l_pcDoc = GetNetDocument();
  if (!l_pcDoc || !l_pcDoc->GetCommandProcessor()) return;
  // The command processor takes ownership of the command: it keeps it for undo, or deletes it when
  // it fails. Nothing may hold on to the pointer or delete it here.
  l_pcDoc->GetCommandProcessor()->Submit(new KR_CMD_Edit(p_nType, &p_lGraphics, p_sName), true);
  Refresh(true);
}

// Works in two phases: all graphics are queued first and removed together afterwards, so the
// pointers still to be visited in the list are not deleted during the walk. For an undoable
// deletion the handlers go through SubmitEdit instead.
bool KR_MDI_View::DoDelete(std::list<KR_Graphic*>* p_plGraphics) {
  if (!p_plGraphics || !m_pcCanvas) return false;
  // The call stands to the left of && in each step, so one failure does not keep the remaining
  // graphics from being queued; the result is true only if every step succeeded. The transforms
  // below use the same pattern.
  bool l_bOk = true;
  for (KR_Graphic* l_pcGraphic : *p_plGraphics) {
    if (l_pcGraphic->GetGraphicType() == KR_GRAPHIC_EDGE)
      l_bOk = l_pcGraphic->AddAllToDeleteQueue(255) && l_bOk;
    else
      l_bOk = l_pcGraphic->AddToDeleteQueue(255) && l_bOk;
  }
  l_bOk = KR_Core::Instance()->RemoveQueuedElements(false) && l_bOk;
  m_pcCanvas->Refresh(true);
  m_pcCanvas->Modify(true);
  return l_bOk;
}

void KR_MDI_View::DoHide(std::list<KR_Graphic*>& p_lGraphics, bool p_bAll) {
  // Only graphics whose state will change go into the command: of a hidden A and a shown B just B
  // is left. The caller's list is shortened by this, and DoUnHide filters the opposite way.
  p_lGraphics.remove_if([](KR_Graphic* p_pcGraphic) { return p_pcGraphic->GetHide(); });
  SubmitEdit(p_bAll ? KR_CMD_Edit::KR_EDIT_HIDE_ALL : KR_CMD_Edit::KR_EDIT_HIDE, p_lGraphics,
             wxT("Hide Element(s)"));
}

void KR_MDI_View::DoUnHide(std::list<KR_Graphic*>& p_lGraphics, bool p_bAll) {
  p_lGraphics.remove_if([](KR_Graphic* p_pcGraphic) { return !p_pcGraphic->GetHide(); });
  SubmitEdit(p_bAll ? KR_CMD_Edit::KR_EDIT_UNHIDE_ALL : KR_CMD_Edit::KR_EDIT_UNHIDE, p_lGraphics,
             wxT("UnHide Element(s)"));
}

// Like DoFlip and DoMirror, this neither repaints the canvas nor marks the net modified; both are
// up to the caller. The canvas is only tested for, not used.
bool KR_MDI_View::DoRotate(std::list<KR_Graphic*>* p_plGraphics, double p_nX, double p_nY,
                           double p_nAngle) {
  if (!p_plGraphics || !m_pcCanvas) return false;
  bool l_bOk = true;
  for (KR_Graphic* l_pcGraphic : *p_plGraphics)
    l_bOk = l_pcGraphic->Rotate(p_nX, p_nY, p_nAngle) && l_bOk;
  return l_bOk;
}

bool KR_MDI_View::DoFlip(std::list<KR_Graphic*>* p_plGraphics, double p_nX) {
  if (!p_plGraphics || !m_pcCanvas) return false;
  bool l_bOk = true;
  for (KR_Graphic* l_pcGraphic : *p_plGraphics) l_bOk = l_pcGraphic->Flip(p_nX) && l_bOk;
  return l_bOk;
}

bool KR_MDI_View::DoMirror(std::list<KR_Graphic*>* p_plGraphics, double p_nY) {
  if (!p_plGraphics || !m_pcCanvas) return false;
  bool l_bOk = true;
  for (KR_Graphic* l_pcGraphic : *p_plGraphics) l_bOk = l_pcGraphic->Mirror(p_nY) && l_bOk;
  return l_bOk;
}

namespace {
// The node graphic of a listed graphic, deselected; null for other graphics.
KR_GR_Node* DeselectedNode(KR_Graphic* p_pcGraphic) {
  // Deselecting comes before the type checks, so edges and metadata in the list lose their
  // selection as well, although null is returned for them.
  if (wxShape* l_pcShape = p_pcGraphic->GetPrimitive())
    if (l_pcShape->Selected()) l_pcShape->Select(false, nullptr);
  // Graphic type and element type are both checked because the callers cast the parent to
  // KR_DS_Node without a further test.
  if (p_pcGraphic->GetGraphicType() != KR_GRAPHIC_NODE || !p_pcGraphic->GetParent() ||
      p_pcGraphic->GetParent()->GetElementType() != KR_ELEMENT_NODE)
    return nullptr;
  return dynamic_cast<KR_GR_Node*>(p_pcGraphic);
}
}  // namespace

// Two passes are needed because merging removes the other graphics of a node. If a and b, both
// graphics of one node, are listed, only a, the first, is merged into; passing b on as well would
// use a graphic that the merge of a has already taken away.
void KR_MDI_View::DoMergeNodes(std::list<KR_Graphic*>& p_lGraphics) {
  if (p_lGraphics.empty() || !m_pcCanvas) return;
  std::list<KR_GR_Node*> l_lOnePerNode;
  for (KR_Graphic* l_pcGraphic : p_lGraphics) {
    KR_GR_Node* l_pcNode = DeselectedNode(l_pcGraphic);
    if (!l_pcNode) continue;
    bool l_bSeen = std::any_of(l_lOnePerNode.begin(), l_lOnePerNode.end(),
                               [l_pcNode](KR_GR_Node* p_pcOther) {
                                 // Graphics belong to the same node exactly when they share the
                                 // parent element, so pointers are compared, not names.
                                 return p_pcOther->GetParent() == l_pcNode->GetParent();
                               });
    if (!l_bSeen) l_lOnePerNode.push_back(l_pcNode);
  }
  int l_nCount = 0;
  for (KR_GR_Node* l_pcGraphic : l_lOnePerNode)
    l_nCount += static_cast<KR_DS_Node*>(l_pcGraphic->GetParent())->Merge(l_pcGraphic, m_pcCanvas);
  m_pcCanvas->Refresh(true);
  KR_LOGMESSAGE_(wxString::Format(wxT("Merged %i logical nodes."), l_nCount));
  if (l_nCount > 0) m_pcCanvas->Modify(true);
}

// No filter per node as in DoMergeNodes: duplicating takes no graphic away, so two listed graphics
// of one node each get their own duplicate. The repaint is done even for a count of zero, since
// the nodes were deselected.
void KR_MDI_View::DoDuplicateNodes(std::list<KR_Graphic*>& p_lGraphics) {
  if (p_lGraphics.empty() || !m_pcCanvas) return;
  int l_nCount = 0;
  for (KR_Graphic* l_pcGraphic : p_lGraphics)
    if (KR_GR_Node* l_pcNode = DeselectedNode(l_pcGraphic))
      l_nCount += static_cast<KR_DS_Node*>(l_pcNode->GetParent())->Duplicate(l_pcNode, m_pcCanvas);
  m_pcCanvas->Refresh(true);
  KR_LOGMESSAGE_(wxString::Format(wxT("Duplicated into %i logical nodes."), l_nCount));
  if (l_nCount > 0) m_pcCanvas->Modify(true);
}

void KR_MDI_View::OnMergeNodes(wxCommandEvent&) {
  std::list<KR_Graphic*> l_lGraphics;
  FindSelectedGraphics(l_lGraphics, false);
  // The list is also empty when only edges without both ends were selected, and then the dialog
  // opens too. It works on the same list; if that stays empty, DoMergeNodes returns without a log
  // line.
  if (l_lGraphics.empty()) {
    KR_DLG_MergeNodes l_cDialog(GetGraph(), m_nNetnumber, &l_lGraphics,
                                m_pcChildframe, wxT("Merge Nodes"));
    l_cDialog.ShowModal();
  }
  DoMergeNodes(l_lGraphics);
}

void KR_MDI_View::OnDuplicateNodes(wxCommandEvent&) {
  std::list<KR_Graphic*> l_lGraphics;
  FindSelectedGraphics(l_lGraphics, false);
  if (l_lGraphics.empty()) {
    KR_DLG_DuplicateNodes l_cDialog(GetGraph(), m_nNetnumber, &l_lGraphics,
                                    m_pcChildframe,
                                    wxT("Duplicate Nodes"));
    l_cDialog.ShowModal();
  }
  DoDuplicateNodes(l_lGraphics);
}

// The move by zero re-places shapes without shifting them, and selecting everything around it
// makes it reach every shape. The user's selection is lost by this. The graph is updated even when
// the view has no canvas.
void KR_MDI_View::DoRefresh() {
  if (m_pcCanvas) {
    SelectAll(true);
    m_pcCanvas->MoveShapes(0, 0);
    SelectAll(false);
  }
  if (KR_DS_Graph* l_pcGraph = GetGraph()) l_pcGraph->Update();
}

void KR_MDI_View::RefreshAllViews() {
  if (auto* l_pcDoc = dynamic_cast<KR_MDI_Doc*>(GetDocument())) l_pcDoc->Refresh();
}

void KR_MDI_View::OnCopy(wxCommandEvent&) {
  std::list<KR_Graphic*> l_lGraphics;
  FindSelectedGraphics(l_lGraphics, false);
  DoCopy(&l_lGraphics);
}

void KR_MDI_View::OnPaste(wxCommandEvent&) { DoPaste(); }

void KR_MDI_View::OnCopyInNewNet(wxCommandEvent&) {
  std::list<KR_Graphic*> l_lGraphics;
  FindSelectedGraphics(l_lGraphics, false);
  DoCopyInNewNet(&l_lGraphics);
}

// The graphics are collected while the selection is still there, since DoCut starts by clearing
// it. Edges with an unselected end stay in the net instead of being cut.
void KR_MDI_View::OnCut(wxCommandEvent&) {
  std::list<KR_Graphic*> l_lGraphics;
  FindSelectedGraphics(l_lGraphics, false);
  DoCut(l_lGraphics);
}

void KR_MDI_View::OnSelectAll(wxCommandEvent&) {
  if (!m_pcCanvas) return;
  SelectAll(true);
  m_pcCanvas->Refresh(true);
}

// The three listed kinds are element classes, which is what makes the cast valid. Any other entry
// chosen in the tree gives an empty name, which callers must treat as no class.
wxString KR_MDI_View::GetEditClassName() const {
  KR_Type* l_pcClass = m_pcCanvas ? m_pcCanvas->GetEditElement() : nullptr;
  if (!l_pcClass) return wxString();
  switch (l_pcClass->GetElementType()) {
    case KR_ELEMENT_NODECLASS:
    case KR_ELEMENT_EDGECLASS:
    case KR_ELEMENT_METADATACLASS:
      return static_cast<KR_ElementClass*>(l_pcClass)->GetName();
    default:
      return wxString();
  }
}

// With nothing chosen in the tree the selection stays as it is; with an entry that is not an
// element class it is cleared and nothing is selected in its place.
void KR_MDI_View::OnSelectAllClass(wxCommandEvent&) {
  if (!m_pcCanvas || !m_pcCanvas->GetEditElement()) return;
  const wxString l_sName = GetEditClassName();
  SelectAll(false);
  if (!l_sName.IsEmpty()) m_pcCanvas->SelectAllClass(l_sName);
  m_pcCanvas->Refresh(true);
}

void KR_MDI_View::OnDelete(wxCommandEvent& p_cEvent) {
  std::list<KR_Graphic*> l_lGraphics;
  // Asks for all selected graphics, so edges go even when their ends stay. This has to happen
  // before SelectAll(false), after which nothing would be found.
  FindSelectedGraphics(l_lGraphics, true);
  SelectAll(false);
  // One handler serves two menu entries: KR_ID_DELETE submits the plain deletion, any other id the
  // one for all graphics.
  SubmitEdit(p_cEvent.GetId() == KR_ID_DELETE ? KR_CMD_Edit::KR_EDIT_DELETE
                                              : KR_CMD_Edit::KR_EDIT_DELETE_ALL,
             l_lGraphics, wxT("Delete Element(s)"));
}

void KR_MDI_View::OnHide(wxCommandEvent& p_cEvent) {
  std::list<KR_Graphic*> l_lGraphics;
  FindSelectedGraphics(l_lGraphics, true);
  SelectAll(false);
  DoHide(l_lGraphics, p_cEvent.GetId() == KR_ID_HIDE_ALL);
}

void KR_MDI_View::OnUnHide(wxCommandEvent& p_cEvent) {
  std::list<KR_Graphic*> l_lGraphics;
  FindSelectedGraphics(l_lGraphics, true);
  SelectAll(false);
  DoUnHide(l_lGraphics, p_cEvent.GetId() == KR_ID_UNHIDE_ALL);
}

// Steps are multiplied, not added, so zooming in and out cancel each other: 1.0 goes to 1.1 and
// 1.21, and one step out leads back to 1.1. Any other id resets the zoom to 1.0.
void KR_MDI_View::OnZoom(wxCommandEvent& p_cEvent) {
  if (!m_pcCanvas) return;
  switch (p_cEvent.GetId()) {
    case KR_ID_ZOOM_OUT:
      m_pcCanvas->SetZoom(m_pcCanvas->GetZoom() / 1.1);
      break;
    case KR_ID_ZOOM_IN:
      m_pcCanvas->SetZoom(m_pcCanvas->GetZoom() * 1.1);
      break;
    default:
      m_pcCanvas->SetZoom(1.0);
      break;
  }
  m_pcCanvas->Refresh(true);
}

void KR_MDI_View::OnRefresh(wxCommandEvent&) { DoRefresh(); }

void KR_MDI_View::OnSqueeze(wxCommandEvent&) {
  KR_DS_Graph* l_pcGraph = GetGraph();
  if (!GetDocument() || !l_pcGraph) return;
  // Ids without gaps already, as after every save, stay as they are.
  const std::vector<wxString> l_vBefore = KR_DLG_CheckNet::IdNumbers(l_pcGraph);
  l_pcGraph->SqueezeIdAttributes();
  // The id lists from before and after are compared as a whole. Ids 1, 2, 5 lose their gap and
  // mark the net modified, while 1, 2, 3 come out the same and raise no save question.
  if (KR_DLG_CheckNet::IdNumbers(l_pcGraph) != l_vBefore) GetDocument()->Modify(true);
  Refresh();
}

// A game counts only while the core is in animation mode and only if it belongs to this view's
// graph; the simulation mode is likewise asked for this graph. Windows on other nets therefore
// stay editable.
bool KR_MDI_View::IsNetBusy() const {
  KR_Core* l_pcCore = KR_Core::Instance();
  KR_DS_Graph* l_pcGraph = GetGraph();
  KR_DS_Animation* l_pcGame = l_pcCore->GetAnimMode() ? l_pcCore->GetCurrentAnimation() : nullptr;
  return (l_pcGame && l_pcGame->GetGraph() == l_pcGraph) || l_pcCore->GetSimulationMode(l_pcGraph);
}

// wxWidgets sends these events repeatedly while the program is idle, so the checks have to stay
// cheap and must not change the net or the selection.
void KR_MDI_View::OnUpdateUI(wxUpdateUIEvent& p_cEvent) {
  switch (p_cEvent.GetId()) {
    // What works on the selection has nothing to work on without one.
    case KR_ID_EDIT_PROPERTIES:
    case KR_ID_TRANSFORM:
    case KR_ID_CUT:
    case KR_ID_COPY:
    case KR_ID_COPY_NEW_NET:
    case KR_ID_DELETE:
    case KR_ID_DELETE_ALL:
    case KR_ID_HIDE:
    case KR_ID_HIDE_ALL: {
      // FindSelectedGraphics would be wrong here, since it deselects edges whose ends are not
      // selected, and a lone edge could then never stay selected. The price is that Copy is
      // enabled for such an edge although its list ends up empty.
      std::list<wxShape*> l_lSelected;
      FindSelectedShapes(l_lSelected);
      p_cEvent.Enable(!IsNetBusy() && !l_lSelected.empty());
      return;
    }
    case KR_ID_PASTE: {
      // Only what was copied from a net of the same class can be pasted.
      const KR_DS_Graph* l_pcCopied = KR_Core::Instance()->GetCopyGraph();
      const KR_DS_Graph* l_pcGraph = GetGraph();
      // Net classes are compared by name. Without a copied graph or without a net class on either
      // side the entry stays disabled.
      p_cEvent.Enable(!IsNetBusy() && l_pcCopied && l_pcGraph && l_pcCopied->GetNetclass() &&
                      l_pcGraph->GetNetclass() &&
                      l_pcCopied->GetNetclass()->GetName() == l_pcGraph->GetNetclass()->GetName());
      return;
    }
    case KR_ID_SIMULATION:
    case KR_ID_DIRECT_SIMULATION:
      p_cEvent.Enable(!IsNetBusy() &&
                      HasSimulationDialog(p_cEvent.GetId() == KR_ID_SIMULATION
                                              ? KR_MDI_SimulationDialogs::SIMULATION
                                              : KR_MDI_SimulationDialogs::DIRECT_SIMULATION));
      return;
    case KR_ID_ANIM_MODE: {
      // Stays enabled while the game runs, so that it can be switched off. While any simulation
      // window is open the clicks on every canvas are off, so no game starts; the status bar
      // says so.
      KR_Core* l_pcCore = KR_Core::Instance();
      // Looks at the current game of the core, whichever net it belongs to, unlike IsNetBusy,
      // which asks about this view's net only.
      const bool l_bOn = l_pcCore->GetAnimMode() && l_pcCore->GetCurrentAnimation();
      const bool l_bWaits = KR_GRM_EventHandler::SimulationGuard();
      // The reason is shown only when the open simulation window is the sole obstacle: no game is
      // running and this net could play one. A net that has no game to play gets no message.
      SayWhyTheGameWaits(l_bWaits && !l_bOn && l_pcCore->IsAnimationPlayable(GetGraph()));
      p_cEvent.Enable(!l_bWaits && (l_bOn || l_pcCore->IsAnimationPlayable(GetGraph())));
      p_cEvent.Check(l_bOn);
      // The text after the tab is the accelerator; it has to be part of both labels, or F5 would
      // be lost when the label changes.
      p_cEvent.SetText(l_bOn ? wxT("End Anim-Mode\tF5") : wxT("Start Anim-Mode\tF5"));
      return;
    }
    case KR_ID_REDUCTION:
    case KR_ID_DE_MORGAN:
    case KR_ID_MASTER_NETS:
    case KR_ID_TWIN_NETS:
    case KR_ID_COLORIZE: {
      // Only the net classes whose Extras menu offers them.
      KR_DS_Graph* l_pcGraph = GetGraph();
      const KR_DS_Netclass* l_pcNetclass = l_pcGraph ? l_pcGraph->GetNetclass() : nullptr;
      bool l_bOffered = false;
      if (l_pcNetclass) {
        const auto l_cFlags = l_pcNetclass->GetFlags();
        switch (p_cEvent.GetId()) {
          case KR_ID_REDUCTION: l_bOffered = l_cFlags.m_bReduction; break;
          case KR_ID_DE_MORGAN: l_bOffered = l_cFlags.m_bDeMorgan; break;
          case KR_ID_TWIN_NETS: l_bOffered = l_cFlags.m_bTwinNets; break;
          // KR_ID_MASTER_NETS and KR_ID_COLORIZE share this branch: both depend on the flag for
          // coloured nets.
          default: l_bOffered = l_cFlags.m_bColored; break;
        }
      }
      p_cEvent.Enable(l_bOffered && !IsNetBusy());
      return;
    }
    default:
      // Every command routed here without a case of its own, such as zoom, select all or merge,
      // waits while the net is busy. A new command that must stay usable during a game or
      // simulation needs its own case.
      p_cEvent.Enable(!IsNetBusy());
      return;
  }
}
