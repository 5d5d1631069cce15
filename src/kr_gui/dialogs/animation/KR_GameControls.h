// The controls the token games share: the "Stepping" and "Show binding dialogue" boxes of the
// options dialog, the marking rows of the control window and the value-set rows of the
// stochastic games' panels.
#pragma once
#include <wx/string.h>

#include "kr_ds/animators/KR_DS_GameRules.h"

class wxCheckBox;
class wxChoice;
class wxRadioBox;
class wxSizer;
class wxWindow;

// "Stepping" with Maximum, Intermediate and Single in one row, showing the mode; added to the
// sizer.
wxRadioBox* KR_AddSteppingBox(wxWindow* p_pcParent, wxSizer* p_pcSizer, KR_ANIM_STEP_T p_nMode);
// A line, the "Keep Marking" button and the "Always keep marking when closing." box, which
// starts from the flag remembered from the last game; the box is returned.
wxCheckBox* KR_AddKeepMarkingRows(wxWindow* p_pcParent, wxSizer* p_pcSizer);
// "Show binding dialogue" with Never, More than one binding and Always in one row, showing the
// mode (0 to 2); added to the sizer.
wxRadioBox* KR_AddBindingDialogueBox(wxWindow* p_pcParent, wxSizer* p_pcSizer, int p_nMode);
// One row of a value-set box: a stretching label, a choice 100 pixels wide (with the name) and
// its "Modify" button, each with a border of 5; the choice is returned.
wxChoice* KR_AddSetsRow(wxWindow* p_pcWindow, wxSizer* p_pcBox, const wxString& p_sLabel, int p_nChoice,
                        int p_nButton, int p_nProportion, const wxString& p_sName);
