// The line shape that every edge kind owns: registered in the core registry's shape map as
// the shape of its graphic, with the line running to its ends beneath the arrow heads.
#pragma once

class KR_GR_BaseEdge;
class KR_Graphic;

KR_GR_BaseEdge* KR_GR_MakeEdgeLine(KR_Graphic* p_pcGraphic);
// Unregisters and deletes the line (null is allowed).
void KR_GR_ReleaseEdgeLine(KR_GR_BaseEdge* p_pcLine);
