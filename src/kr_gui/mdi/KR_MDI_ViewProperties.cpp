// KR_MDI_View: the property dialog of the selection.
#include <wx/docview.h>

#include "kr_core/KR_Core.h"
#include "kr_ds/KR_Data.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/dialogs/KR_DLG_ShapeProperties.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "ogl/ogl.h"

// Attribute graphics and shapes that resolve to no graphic are left out. The treebook form is
// asked for from two graphics on, so a single one gets the plain dialog.
void KR_MDI_View::OnEditProperties(wxCommandEvent&) {
  std::list<wxShape*> l_lShapes;
  FindSelectedShapes(l_lShapes);
  std::list<KR_Graphic*> l_lGraphics;
  for (wxShape* l_pcShape : l_lShapes) {
    KR_Graphic* l_pcGraphic = KR_Core::Instance()->ResolveExtern(l_pcShape);
    if (l_pcGraphic && l_pcGraphic->GetGraphicType() != KR_GRAPHIC_ATTRIBUTE)
      l_lGraphics.push_back(l_pcGraphic);
  }
  DoEditProperties(&l_lGraphics, l_lGraphics.size() > 1);
  if (m_pcCanvas) m_pcCanvas->Refresh();
}

// False means only that there was nothing to edit; a cancelled dialog still gives true.
bool KR_MDI_View::DoEditProperties(std::list<KR_Graphic*>* p_plGraphics, bool p_bTreebook) {
  if (!p_plGraphics || p_plGraphics->empty()) return false;
  auto* l_pcDialog =
      new KR_DLG_ShapeProperties(nullptr, wxT("Edit Properties"), p_bTreebook, wxDEFAULT_DIALOG_STYLE);
  // One map pools the attributes of all graphics. A graphic joins the dialog only if it reports
  // that it collected something.
  KR_DialogAttributeMap l_mAttributes;
  for (KR_Graphic* l_pcGraphic : *p_plGraphics)
    if (l_pcGraphic->CollectDialogAttributes(&l_mAttributes)) l_pcDialog->AddDialogGraphic(l_pcGraphic);
  bool l_bOk = false;
  if (l_pcDialog->ShowDialogAttributes(&l_mAttributes))
    l_bOk = l_pcDialog->ShowModal() == wxID_OK;
  // What Apply wrote stays after a Cancel too; an OK that wrote the values as they were
  // changes nothing.
  if (l_bOk || l_pcDialog->HasApplied()) {
    if (l_pcDialog->HasChanged())
      if (KR_MDI_Doc* l_pcDoc = GetNetDocument()) l_pcDoc->Modify(true);
    // Runs over the whole list, including graphics that did not join the dialog.
    for (KR_Graphic* l_pcGraphic : *p_plGraphics)
      if (KR_Data* l_pcElement = l_pcGraphic->GetParent()) l_pcElement->Update(true);
  }
  l_pcDialog->Destroy();
  return true;
}

void KR_MDI_View::OnEditPropertiesClass(wxCommandEvent&) {
  if (!m_pcCanvas || !m_pcCanvas->GetEditElement()) return;
  DoEditPropertiesClass(GetEditClassName());
  m_pcCanvas->Refresh();
}

// Narrows the selection to one class, then edits what is left: with two shapes of class A and one
// of B selected, asking for A deselects B and edits two. Attribute graphics stay selected but are
// not edited. If no graphic matches, the result is false, yet the deselection stays. The treebook
// form is used even for a single graphic.
bool KR_MDI_View::DoEditPropertiesClass(const wxString& p_sClass) {
  if (!m_pcCanvas || !GetDocument() || p_sClass.IsEmpty()) return false;
  std::list<wxShape*> l_lShapes;
  FindSelectedShapes(l_lShapes);
  std::list<KR_Graphic*> l_lGraphics;
  for (wxShape* l_pcShape : l_lShapes) {
    KR_Graphic* l_pcGraphic = KR_Core::Instance()->ResolveExtern(l_pcShape);
    if (!l_pcGraphic || l_pcGraphic->GetGraphicType() == KR_GRAPHIC_ATTRIBUTE) continue;
    KR_Data* l_pcElement = l_pcGraphic->GetParent();
    if (l_pcElement && l_pcElement->GetClassName() == p_sClass)
      l_lGraphics.push_back(l_pcGraphic);
    else
      l_pcShape->Select(false, nullptr);
  }
  m_pcCanvas->Refresh();
  return DoEditProperties(&l_lGraphics, true);
}
