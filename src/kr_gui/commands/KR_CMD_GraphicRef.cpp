/*
 * Captures a shape and its graphic together with the graphic's id, and later hands them back only
 * when a fresh lookup confirms them. GetShape relies on GetGraphic if a graphic was recorded and
 * otherwise searches the canvas's diagram for the bare pointer.
 */
#include "kr_gui/commands/KR_CMD_GraphicRef.h"

#include "kr_core/KR_Core.h"
#include "kr_gr/KR_Graphic.h"
#include "ogl/ogl.h"

KR_CMD_GraphicRef::KR_CMD_GraphicRef(wxShape* p_pcShape) : m_pcShape(p_pcShape) {
  if (!p_pcShape) return;
  m_pcGraphic = KR_Core::Instance()->ResolveExtern(p_pcShape);
  if (m_pcGraphic) m_nId = m_pcGraphic->GetId();
}

KR_CMD_GraphicRef::KR_CMD_GraphicRef(KR_Graphic* p_pcGraphic) : m_pcGraphic(p_pcGraphic) {
  if (!p_pcGraphic) return;
  m_pcShape = p_pcGraphic->GetPrimitive();
  m_nId = p_pcGraphic->GetId();
}

KR_Graphic* KR_CMD_GraphicRef::GetGraphic() const {
  if (!m_pcGraphic || !m_pcShape) return nullptr;
  // Only the map is consulted until the graphic is known to live: the pointers may be stale.
  KR_Graphic* l_pcNow = KR_Core::Instance()->ResolveExtern(m_pcShape);
  // Equality with the non-null m_pcGraphic is tested first, so GetId is not reached on null. The
  // id exposes a new graphic at a reused address.
  if (l_pcNow != m_pcGraphic || l_pcNow->GetId() != m_nId) return nullptr;
  return l_pcNow;
}

wxShape* KR_CMD_GraphicRef::GetShape(wxShapeCanvas* p_pcCanvas) const {
  if (m_pcGraphic) return GetGraphic() ? m_pcShape : nullptr;
  if (!m_pcShape || !p_pcCanvas || !p_pcCanvas->GetDiagram()) return nullptr;
  wxShapeList* l_plShapes = p_pcCanvas->GetDiagram()->GetShapeList();
  for (auto l_node = l_plShapes->GetFirst(); l_node; l_node = l_node->GetNext())
    if (l_node->GetData() == m_pcShape) return m_pcShape;
  return nullptr;
}
