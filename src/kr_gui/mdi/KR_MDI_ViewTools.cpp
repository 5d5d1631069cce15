// KR_MDI_View: the small tool dialogs of the view (transform, net information).
#include <wx/docview.h>

#include "kr_ds/KR_DS_Graph.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/dialogs/KR_DLG_NetInformations.h"
#include "kr_gui/dialogs/KR_DLG_TransformGraphic.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "ogl/ogl.h"

void KR_MDI_View::OnTransformShapes(wxCommandEvent&) {
  if (!m_pcCanvas) return;
  std::list<KR_Graphic*> l_lGraphics;
  KR_MDI_SelectionBox l_cBox;
  FindTransformGraphics(l_lGraphics, l_cBox);
  if (l_lGraphics.empty() || l_cBox.IsEmpty()) return;
  KR_DLG_TransformGraphic l_cDialog(
      nullptr, this, &l_lGraphics, wxRealPoint(l_cBox.GetCenterX(), l_cBox.GetCenterY()),
      wxSize(static_cast<int>(l_cBox.GetWidth()), static_cast<int>(l_cBox.GetHeight())),
      wxT("Transform Graphics"));
  const bool l_bOk = l_cDialog.ShowModal() == wxID_OK;
  for (KR_Graphic* l_pcGraphic : l_lGraphics)
    if (wxShape* l_pcShape = l_pcGraphic->GetPrimitive()) m_pcCanvas->MoveShape(l_pcShape, 0, 0);
  m_pcCanvas->Refresh(true);
  // The graphics moved without a command: the document must still count as changed.
  if (l_bOk)
    if (KR_MDI_Doc* l_pcDoc = GetNetDocument()) l_pcDoc->Modify(true);
}

void KR_MDI_View::OnNetInformations(wxCommandEvent&) {
  KR_MDI_Doc* l_pcDoc = GetNetDocument();
  KR_DLG_NetInformations l_cDialog(l_pcDoc ? l_pcDoc->GetGraph() : nullptr, nullptr,
                                   wxT("Net Informations"));
  l_cDialog.ShowModal();
}
