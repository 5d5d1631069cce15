// Pieces that the coloured net classes share in their class tables: a place's colour set and
// markings per colour, a transition's guards, an arc's inscriptions, the uncoloured weight they
// replace, the base's value tables keyed by a colour predicate, the parameter classes and the
// result views' output type.
#pragma once
#include <vector>

#include "kr_ds/netclasses/KR_DS_ClassTable.h"

// The place's plain "Marking", shown but not edited on "Markings".
KR_DS_AttributeDesc KR_DS_ColShownMarking();
// "MarkingList": rows of a colour, predicate or function with its marking. The token-game
// classes label it "Color/Predicate/Function" and "Marking"; the simulated ones name it
// "Marking set" with "Main: Color(s)" and "Main: Marking", continuous places with real counts.
enum class KR_DS_ColMarkings { TokenGame, Discrete, Continuous };
KR_DS_AttributeDesc KR_DS_ColMarkingList(KR_DS_ColMarkings p_eKind);
// "Colorset", "Dot" at first, chosen among the declared colour sets, drawn on blue.
KR_DS_AttributeDesc KR_DS_ColColorset();
// "GuardList": one row "Main" with an empty guard, drawn in brackets.
KR_DS_AttributeDesc KR_DS_ColGuardList();
// "ExpressionList": one row "Main" with the inscription "dot " (the token-game classes' arcs
// and read arcs) or "dot", labelled "Expression …" or (the extended arcs) "Inscription …".
enum class KR_DS_ColInscription { ExpressionDotBlank, ExpressionDot, InscriptionDotBlank,
                                  InscriptionDot };
KR_DS_AttributeDesc KR_DS_ColExpressionList(KR_DS_ColInscription p_eKind);
// The base's "Multiplicity" kept in the net but neither drawn nor edited.
KR_DS_AttributeDesc KR_DS_ColHiddenMultiplicity();
// The base's value table of a transition kind, relabelled with a predicate column and refilled
// with one row for "true"; edited by the coloured editor of the kind on the page.
enum class KR_DS_ColValues { Rates, Weights, Delays, Schedules };
KR_DS_AttributeDesc KR_DS_ColValueTable(KR_DS_ColValues p_eKind, KR_DS_EditorKind p_eEditor,
                                        const wxChar* p_pchPage);
// "Parameter" and "Coarse Parameter" (with the coarse class's shortcut): grey ellipses whose
// value sets rate functions use by name.
std::vector<KR_DS_ClassDesc> KR_DS_ColParameterClasses(const wxChar* p_pchCoarseShortcut);
// An arc class of the base given an inscription; its weight is hidden when asked.
KR_DS_ClassDesc KR_DS_ColInscribedArc(const wxString& p_sClass, bool p_bHideWeight,
                                      KR_DS_ColInscription p_eInscription);
// The six arc classes of the stochastic and hybrid bases given inscriptions "dot", all but
// the reset and modifier arcs with their weight hidden.
void KR_DS_AppendColInscribedArcs(KR_DS_ClassTable& p_rTable);
// What the simulated coloured classes add after their elements: the result views'
// "OutputType" ("Colored" at first), the declarations and the auxiliary variables.
void KR_DS_AppendColSimulationClasses(KR_DS_ClassTable& p_rTable);
