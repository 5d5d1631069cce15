#include "kr_gui/mdi/KR_MDI_View.h"

#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "ogl/ogl.h"

wxIMPLEMENT_DYNAMIC_CLASS(KR_MDI_View, wxView);

void KR_MDI_View::OnDraw(wxDC* p_pcDC) {
  if (!p_pcDC || !m_pcCanvas || !m_pcCanvas->GetDiagram()) return;
  wxShapeList* l_plShapes = m_pcCanvas->GetDiagram()->GetShapeList();
  // Drawing deselects, which changes the list (handles leave it); walk a copy.
  std::vector<wxShape*> l_vShapes;
  for (auto l_node = l_plShapes->GetFirst(); l_node; l_node = l_node->GetNext())
    l_vShapes.push_back(l_node->GetData());
  for (wxShape* l_pcShape : l_vShapes) {
    if (l_pcShape->IsKindOf(CLASSINFO(wxControlPoint))) continue;
    l_pcShape->Select(false, nullptr);
    l_pcShape->Draw(*p_pcDC);
  }
}
