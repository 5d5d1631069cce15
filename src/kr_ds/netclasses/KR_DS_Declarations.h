// The declaration metadata classes of place/transition nets and the classes derived from them:
// named constants with alternative value sets, and functions. Listed in the declaration tree,
// not drawn on the canvas.
#pragma once

class KR_DS_Graph;

#define KR_DS_META_CONSTANT wxT("Constant Class")
#define KR_DS_META_FUNCTION wxT("Function Class")

// Adds "Constant Class" and then "Function Class" to the graph.
void KR_AddDeclarationClasses(KR_DS_Graph* p_pcGraph);
