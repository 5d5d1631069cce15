// What the plain node shapes do with their primitive: a shape handler on it and its entry in
// the core registry's shape map, made at construction and removed before the shape goes.
#pragma once
#include <wx/string.h>

class wxShape;
class KR_Graphic;

void KR_GR_InstallNodePrimitive(KR_Graphic* p_pcGraphic, wxShape* p_pcPrimitive);
// Unregisters and deletes the primitive (null is allowed).
void KR_GR_ReleaseNodePrimitive(wxShape* p_pcPrimitive);
// The refusal box of the node shapes that do not merge.
void KR_GR_RefuseMerge(const wxString& p_sText);
