#include "kr_gui/mdi/KR_MDI_View.h"

#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/dialogs/KR_DLG_LayoutProperties.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"
#include "ogl/ogl.h"

wxIMPLEMENT_DYNAMIC_CLASS(KR_MDI_View, wxView);

bool KR_MDI_View::OnCreate(wxDocument* p_pcDoc, long) {
  KR_GUI_Mainframe* l_pcMainframe = KR_GUI_Mainframe::GetMainframe();
  if (!l_pcMainframe || !p_pcDoc) return false;
  m_pcChildframe = new KR_GUI_Childframe(p_pcDoc, this, l_pcMainframe, p_pcDoc->GetUserReadableName(),
                                         wxDefaultPosition, wxSize(640, 480));
  m_pcCanvas = new KR_GUI_Canvas(this, m_pcChildframe);
  if (auto* l_pcDoc = dynamic_cast<KR_MDI_Doc*>(p_pcDoc)) {
    m_pcCanvas->SetDiagram(l_pcDoc->GetDiagram());
    l_pcDoc->GetDiagram()->SetCanvas(m_pcCanvas);
  }
  SetFrame(m_pcChildframe);
  Bind(wxEVT_MENU, &KR_MDI_View::OnLayout, this, KR_ID_LAYOUT);
  return true;
}

void KR_MDI_View::OnLayout(wxCommandEvent&) {
  auto* l_pcDoc = dynamic_cast<KR_MDI_Doc*>(GetDocument());
  if (!l_pcDoc) return;
  KR_DLG_LayoutProperties l_cDialog(nullptr, l_pcDoc, wxT("Layout Properties"));
  l_cDialog.ShowModal();
}

bool KR_MDI_View::OnClose(bool p_bDeleteWindow) {
  if (!wxView::OnClose(p_bDeleteWindow)) return false;
  if (m_pcCanvas) {
    if (wxDiagram* l_pcDiagram = m_pcCanvas->GetDiagram()) {
      l_pcDiagram->SetCanvas(nullptr);
      m_pcCanvas->SetDiagram(nullptr);
    }
    m_pcCanvas->SetEditElement(nullptr);
  }
  Activate(false);
  return true;
}

bool KR_MDI_View::ShowFrame() {
  if (!m_pcChildframe) return false;
  m_pcChildframe->Show(true);
  m_pcChildframe->Activate();
  return true;
}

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
