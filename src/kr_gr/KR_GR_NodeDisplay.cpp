// KR_GR_Node: its look, size, property dialog, re-pointing of edges and coarsening. The
// connection of edges and merging are in KR_GR_Node.cpp.
#include <wx/brush.h>
#include <wx/pen.h>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_gr/KR_GR_Edge.h"
#include "kr_gr/KR_GR_Node.h"
#include "kr_gr/KR_GR_Tools.h"
#include "ogl/ogl.h"

// The state is refreshed first because it picks the pen: a border copy takes the border pen's
// colour and style, though the width still comes from GetThickness. ToggleHide has to follow both
// SetPen and SetBrush, since it rewrites the alpha of whatever the shape holds at that moment.
// Without a shape or an element nothing is changed.
bool KR_GR_Node::Update(bool p_bFlag) {
  KR_CHECK_POINTER(GetPrimitive(), return false);
  KR_CHECK_POINTER(GetParent(), return false);
  ResetGraphicState();
  wxShape* l_pcShape = GetPrimitive();
  const wxPen* l_pcPen = GetGraphicState() == KR_STATE_COARSEBORDERDOWN ? KR_GR_BorderPen() : GetPen();
  l_pcShape->SetPen(
      wxThePenList->FindOrCreatePen(l_pcPen->GetColour(), GetThickness(), l_pcPen->GetStyle()));
  const wxBrush* l_pcBrush = GetBrush();
  const wxBrush* l_pcLogic = KR_GR_LogicBrush();
  // A logical node with a white brush takes the logic brush whole. One with another colour, say
  // red, keeps its red but is cross-hatched. A node whose brush already is the logic brush goes to
  // the plain branch and is not hatched.
  if (GetParent()->GetLogical() && l_pcBrush != l_pcLogic) {
    if (l_pcBrush->GetColour() == *wxWHITE)
      l_pcShape->SetBrush(l_pcLogic);
    else
      l_pcShape->SetBrush(
          wxTheBrushList->FindOrCreateBrush(l_pcBrush->GetColour(), wxBRUSHSTYLE_CROSSDIAG_HATCH));
  } else {
    l_pcShape->SetBrush(l_pcBrush);
  }
  ToggleHide(GetHide());
  if (KR_DS_Coarse* l_pcCoarse = GetParent()->GetCoarse()) l_pcCoarse->Update(false, p_bFlag);
  return true;
}

// A null node or this node itself is refused, while a node without a shape has no lines to move
// and succeeds. A line whose graphic is not an edge ends the walk with false; edges re-pointed
// before it stay re-pointed.
bool KR_GR_Node::SetNewEnd(KR_Graphic* p_pcNode, bool p_bAsSource) {
  if (!p_pcNode || p_pcNode == this) return false;
  wxShape* l_pcShape = GetPrimitive();
  if (!l_pcShape) return true;
  // Re-pointing moves lines to the other shape; walk a copy of the list.
  std::list<wxShape*> l_lLines;
  for (auto l_node = l_pcShape->GetLines().GetFirst(); l_node; l_node = l_node->GetNext())
    l_lLines.push_back(l_node->GetData());
  for (wxShape* l_pcLine : l_lLines) {
    KR_Graphic* l_pcGraphic = KR_Core::Instance()->ResolveExtern(l_pcLine);
    KR_GR_Edge* l_pcEdge = l_pcGraphic && l_pcGraphic->GetGraphicType() == KR_GRAPHIC_EDGE
                               ? static_cast<KR_GR_Edge*>(l_pcGraphic)
                               : nullptr;
    KR_CHECK_POINTER(l_pcEdge, return false);
    // The line list holds both incoming and outgoing edges, so the end is compared before it is
    // moved. A loop has both ends here: one call moves one end, and the other end needs the second
    // call.
    if (p_bAsSource && l_pcEdge->GetSource() == this) l_pcEdge->SetSource(p_pcNode);
    if (!p_bAsSource && l_pcEdge->GetTarget() == this) l_pcEdge->SetTarget(p_pcNode);
  }
  return true;
}

bool KR_GR_Node::SetNewSource(KR_Graphic* p_pcNode) { return SetNewEnd(p_pcNode, true); }

bool KR_GR_Node::SetNewTarget(KR_Graphic* p_pcNode) { return SetNewEnd(p_pcNode, false); }

bool KR_GR_Node::EditProperties() {
  return KR_GR_EditProperties(this, wxT("No attributes on this node."));
}

bool KR_GR_Node::OnDoubleClick(int p_nKeys) {
  KR_Core* l_pcCore = KR_Core::Instance();
  // Both the mode and a current animation are needed to block the click; the mode alone lets it
  // through.
  if (l_pcCore->GetAnimMode() && l_pcCore->GetCurrentAnimation()) return false;
  if (GetParent() && GetParent()->OnDoubleClick(this, p_nKeys)) return true;
  return EditProperties();
}

bool KR_GR_Node::SetWidth(double p_nWidth) {
  if (!GetPrimitive()) return false;
  // SetSize takes both sides, so the present height is read from the bounding box and handed back.
  GetPrimitive()->SetSize(p_nWidth, GetHeight(), true);
  return true;
}

bool KR_GR_Node::SetHeight(double p_nHeight) {
  if (!GetPrimitive()) return false;
  GetPrimitive()->SetSize(GetWidth(), p_nHeight, true);
  return true;
}

double KR_GR_Node::GetWidth() {
  KR_CHECK_POINTER(GetPrimitive(), return 0.0);
  double l_nWidth = 0, l_nHeight = 0;
  GetPrimitive()->GetBoundingBoxMin(&l_nWidth, &l_nHeight);
  return l_nWidth;
}

double KR_GR_Node::GetHeight() {
  KR_CHECK_POINTER(GetPrimitive(), return 0.0);
  double l_nWidth = 0, l_nHeight = 0;
  GetPrimitive()->GetBoundingBoxMin(&l_nWidth, &l_nHeight);
  return l_nHeight;
}

bool KR_GR_Node::Coarse(unsigned p_nNet, KR_Graphic* p_pcCoarse, KR_GraphicList* p_plGraphics) {
  KR_CHECK_POINTER(GetPrimitive(), return false);
  // Collected before the base step moves the node, so the edges cut below are those attached
  // beforehand, whatever the move does to the lines.
  std::list<KR_GR_Edge*> l_lEdges = GetEdges();
  bool l_bOk = KR_Graphic::Coarse(p_nNet, p_pcCoarse, p_plGraphics);
  // OnCoarse stands left of the &&, so every edge is cut even after an earlier failure; the flag
  // only remembers it.
  for (KR_GR_Edge* l_pcEdge : l_lEdges)
    l_bOk = l_pcEdge->OnCoarse(p_nNet, p_pcCoarse, p_plGraphics) && l_bOk;
  return l_bOk;
}
