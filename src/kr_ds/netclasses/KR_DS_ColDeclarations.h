// The declarations of coloured nets, which every coloured net class shares: colour sets
// (simple, compound, alias), constants, variables and functions, each a metadata class with one
// element whose table holds all declarations of its kind; and the auxiliary variables of the
// simulated coloured nets. None is drawn; the declaration dialogs edit them.
#pragma once

class KR_DS_Graph;
class KR_DS_Metadata;
struct KR_DS_ClassTable;

// The six declaration classes in their order. The constant and function classes are the
// base's, stripped of their figure and their uncoloured parts, with a table appended; the
// others are new.
const KR_DS_ClassTable& KR_DS_ColDeclarationClasses();
// The auxiliary-variable class of the simulated coloured nets, listed nowhere.
const KR_DS_ClassTable& KR_DS_ColAuxiliaryClasses();

// One element of each declaration class (and of the auxiliary-variable class when asked) that
// has none yet; a new simple colour-set element declares the colour set "Dot".
void KR_DS_AddColDeclarationElements(KR_DS_Graph* p_pcGraph, bool p_bAuxiliary);
// Refuses a second element of a declaration or auxiliary-variable class; others pass.
bool KR_DS_ColDeclarationAllowed(KR_DS_Metadata* p_pcMetadata);
// Whether the element is the one element of a declaration or auxiliary-variable class of a
// coloured net, which holds its declarations in its table and has no name of its own.
bool KR_DS_IsColDeclarationHolder(KR_DS_Metadata* p_pcMetadata);
