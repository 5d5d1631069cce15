// The declaration metadata classes of place/transition nets and the classes derived from them:
// named constants with alternative value sets, and functions. Listed in the declaration tree,
// not drawn on the canvas.
#pragma once

#include "kr_core/kr_defines.h"

class KR_DS_Graph;
struct KR_DS_ClassTable;

// Adds "Constant Class" and then "Function Class" to the graph.
void KR_AddDeclarationClasses(KR_DS_Graph* p_pcGraph);
// The table of the two classes, for net classes that list them among their own.
const KR_DS_ClassTable& KR_DS_DeclarationClasses();
// Constants and functions of the graph may also be real-valued ("double").
void KR_DS_AllowRealDeclarations(KR_DS_Graph* p_pcGraph);
