// The coloured token game's rows in the options dialog and in the control window.
#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>

#include "kr_ds/animators/KR_DS_CPN_Animation.h"
#include "kr_gui/dialogs/animation/KR_DLG_Animation.h"
#include "kr_gui/dialogs/animation/KR_DLG_AnimationProperties.h"
#include "kr_gui/dialogs/animation/KR_GameControls.h"

void KR_DS_CPN_Animation::OnStoppedItself() {
  // The pointer is set in AddToControl; without a control window there are no play buttons to
  // reset.
  if (m_pcControl) m_pcControl->ResetPlayButtons();
}

bool KR_DS_CPN_Animation::AddToDialog(KR_DLG_AnimationProperties* p_pcDialog, wxSizer* p_pcSizer) {
  // Null arguments stop here, before any box is created, and leave the box pointers as they were.
  if (!KR_DS_Animation::AddToDialog(p_pcDialog, p_pcSizer)) return false;
  m_pcSteppingBox = KR_AddSteppingBox(p_pcDialog, p_pcSizer, m_nStepping);
  m_pcBindingBox = KR_AddBindingDialogueBox(p_pcDialog, p_pcSizer, m_nBindingDialogue);
  m_pcRandomColorBox = new wxCheckBox(p_pcDialog, KR_ID_CPN_RANDOM_COLORS, wxT("Choose random colors."));
  m_pcRandomColorBox->SetValue(m_bRandomColor);
  p_pcSizer->Add(m_pcRandomColorBox, 0, wxALL, 5);
  return true;
}

// Adds the keep-marking rows and nothing else. The button gets a handler; the check box gets none
// here and is kept in m_pcKeepMarkingBox so that its state can be read.
bool KR_DS_CPN_Animation::AddToControl(KR_DLG_Animation* p_pcWindow, wxSizer* p_pcSizer) {
  if (!p_pcWindow || !p_pcSizer) return false;
  m_pcControl = p_pcWindow;
  m_pcKeepMarkingBox = KR_AddKeepMarkingRows(p_pcWindow, p_pcSizer);
  Bind(wxEVT_BUTTON, &KR_DS_CPN_Animation::OnSet, this, KR_ID_PED_KEEP_MARKING);
  for (int l_nId : {KR_ID_PED_KEEP_MARKING, KR_ID_PED_KEEP_ON_CLOSE})
    Bind(wxEVT_UPDATE_UI, &KR_DS_CPN_Animation::OnUpdateUI, this, l_nId);
  // The bindings above are on the game itself, so they see the window's buttons once the game is
  // on the window's handler chain.
  p_pcWindow->PushEventHandler(this);
  p_pcWindow->EnableBackStepping(true);
  return true;
}
