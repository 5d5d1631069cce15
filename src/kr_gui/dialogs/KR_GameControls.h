// The controls the token games share: the "Stepping" box of the options dialog and the marking
// rows of the control window.
#pragma once
#include "kr_ds/extensions/KR_DS_GameRules.h"

class wxCheckBox;
class wxRadioBox;
class wxSizer;
class wxWindow;

// "Stepping" with Maximum, Intermediate and Single in one row, showing the mode; added to the
// sizer.
wxRadioBox* KR_AddSteppingBox(wxWindow* p_pcParent, wxSizer* p_pcSizer, KR_ANIM_STEP_T p_nMode);
// A line, the "Keep Marking" button and the "Always keep marking when closing." box, which
// starts from the flag remembered from the last game; the box is returned.
wxCheckBox* KR_AddKeepMarkingRows(wxWindow* p_pcParent, wxSizer* p_pcSizer);
