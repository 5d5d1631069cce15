#include "kr_gr/shapes/KR_GR_NodeShape.h"

#include "kr_core/KR_Core.h"
#include "kr_core/kr_utilities.h"
#include "kr_gr/handlers/KR_GRM_ShapeHandler.h"

void KR_GR_InstallNodePrimitive(KR_Graphic* p_pcGraphic, wxShape* p_pcPrimitive) {
  // Memory running out here ends the graphic's constructor, so that its destructor does not
  // free the primitive: it is freed here (with the handler it has).
  try {
    p_pcPrimitive->SetEventHandler(new KR_GRM_ShapeHandler(p_pcPrimitive, p_pcPrimitive));
    KR_Core::Instance()->AssociateExtern(p_pcPrimitive, p_pcGraphic);
  } catch (...) {
    delete p_pcPrimitive;
    throw;
  }
}

void KR_GR_ReleaseNodePrimitive(wxShape* p_pcPrimitive) {
  if (!p_pcPrimitive) return;
  KR_Core::Instance()->RemoveExtern(p_pcPrimitive);
  delete p_pcPrimitive;
}

void KR_GR_RefuseMerge(const wxString& p_sText) {
  KR_MESSAGEBOX(p_sText, wxT("Default caption"), wxOK | wxCENTRE, nullptr, -1, -1);
}
