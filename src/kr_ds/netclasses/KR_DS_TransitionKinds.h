// Pieces that the stochastic and hybrid nets share in their class tables: the value sets of
// their transition kinds, the filled rectangles those kinds are drawn as, and a transition
// kind with its common attributes.
#pragma once
#include "kr_ds/netclasses/KR_DS_ClassTable.h"

class KR_Data;
class KR_Graphic;

// Rate functions "Main" = "MassAction(1)", weights and delays "Main" = "1", schedules from
// the simulation's start to its end, each titled as the property dialog shows it.
KR_DS_Attribute* KR_DS_NewRateFunctions(const wxString& p_sName, const wxString&);
KR_DS_Attribute* KR_DS_NewWeights(const wxString& p_sName, const wxString&);
KR_DS_Attribute* KR_DS_NewDelays(const wxString& p_sName, const wxString&);
KR_DS_Attribute* KR_DS_NewSchedules(const wxString& p_sName, const wxString&);

// A transition kind drawn as a rectangle filled in the colour, of the preferences' size (or,
// as a BAR, 10 wide and 20 high whatever the preferences say).
template <int RED, int GREEN, int BLUE, bool BAR>
KR_Graphic* KR_DS_FilledTransitionShape(KR_Data* p_pcProto, const wxString& p_sNetclass);
extern template KR_Graphic* KR_DS_FilledTransitionShape<0, 0, 0, true>(KR_Data*, const wxString&);
extern template KR_Graphic* KR_DS_FilledTransitionShape<0, 0, 0, false>(KR_Data*, const wxString&);
extern template KR_Graphic* KR_DS_FilledTransitionShape<125, 125, 125, false>(KR_Data*,
                                                                             const wxString&);

// A further transition kind sharing the transitions' id counter: "Name", "ID" (labelled by
// the format), "Logic", "Comment" and its set attribute. A null abbreviation or animator
// leaves the class without one.
KR_DS_ClassDesc KR_DS_TransitionKind(const wxChar* p_pchName, const wxChar* p_pchAbbr,
                                     const wxChar* p_pchShortcut, const wxChar* p_pchIdFormat,
                                     KR_DS_AttributeDesc p_cSet,
                                     KR_DS_ClassDesc::ShapeMaker p_fShape,
                                     KR_DS_ClassDesc::AnimatorMaker p_fAnimator);
