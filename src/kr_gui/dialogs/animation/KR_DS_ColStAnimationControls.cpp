// The coloured stochastic game's panel in the control window (the status line and one row per
// value-set list: a choice and its "Modify" button) and its rows in the options dialog. The
// rows are the stochastic game's; they live on the window floor.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "kr_core/kr_defines.h"
#include "kr_ds/animators/ani_ColSPN/KR_DS_ColStAnimation.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gui/dialogs/animation/KR_DLG_Animation.h"
#include "kr_gui/dialogs/animation/KR_DLG_AnimationProperties.h"
#include "kr_gui/dialogs/valuesets/KR_DLG_ColListOverview.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStFunctionOverview.h"
#include "kr_gui/dialogs/coloured/KR_DLG_ColStMarkingOverview.h"
#include "kr_gui/dialogs/valuesets/KR_DLG_StParameterOverview.h"
#include "kr_gui/dialogs/valuesets/KR_DLG_ValueSetEditor.h"
#include "kr_gui/dialogs/animation/KR_GameControls.h"

namespace {

// The rows of the panel, in the order of the game's value-set slots.
struct SetRow {
  const wxChar* m_pchLabel;
  int m_nChoice;
  int m_nButton;
};
const SetRow g_acRows[KR_DS_ColStAnimation::SET_COUNT] = {
    {wxT("Marking set:"), KR_ID_COLST_MARKING_SETS, KR_ID_COLST_MODIFY_MARKINGS},
    {wxT("Function set:"), KR_ID_COLST_FUNCTION_SETS, KR_ID_COLST_MODIFY_FUNCTIONS},
    {wxT("Weight set:"), KR_ID_COLST_WEIGHT_SETS, KR_ID_COLST_MODIFY_WEIGHTS},
    {wxT("Delay set:"), KR_ID_COLST_DELAY_SETS, KR_ID_COLST_MODIFY_DELAYS},
    {wxT("Schedule set:"), KR_ID_COLST_SCHEDULE_SETS, KR_ID_COLST_MODIFY_SCHEDULES},
    {wxT("Parameter set:"), KR_ID_COLST_PARAMETER_SETS, KR_ID_COLST_MODIFY_PARAMETERS}};

// Every set row has its editor.
bool HasEditor(int p_nButton) {
  return p_nButton >= KR_ID_COLST_MODIFY_MARKINGS && p_nButton <= KR_ID_COLST_MODIFY_SCHEDULES;
}

}  // namespace

void KR_DS_ColStAnimation::SetStatus(const wxString& p_sText) {
  m_sStatus = p_sText;
  if (m_pcStatusText) m_pcStatusText->SetLabel(p_sText);
}

void KR_DS_ColStAnimation::OnStoppedItself() {
  if (m_pcControl) m_pcControl->ResetPlayButtons();
}

bool KR_DS_ColStAnimation::AddToDialog(KR_DLG_AnimationProperties* p_pcDialog, wxSizer* p_pcSizer) {
  if (!KR_DS_Animation::AddToDialog(p_pcDialog, p_pcSizer)) return false;
  m_pcSteppingBox = KR_AddSteppingBox(p_pcDialog, p_pcSizer, m_nStepping);
  m_pcBindingBox = KR_AddBindingDialogueBox(p_pcDialog, p_pcSizer, m_nBindingDialogue);
  m_pcRandomTokenBox = new wxCheckBox(p_pcDialog, KR_ID_COLST_RANDOM_TOKEN, wxT("Choose a random token."));
  m_pcRandomTokenBox->SetValue(m_bRandomToken);
  p_pcSizer->Add(m_pcRandomTokenBox, 0, wxALL, 5);
  return true;
}

bool KR_DS_ColStAnimation::OnDialogOk() {
  if (!m_pcSteppingBox) return false;
  // Nothing is taken over when the timer values are refused.
  if (!KR_DS_Animation::OnDialogOk()) return false;
  m_nStepping = static_cast<KR_ANIM_STEP_T>(m_pcSteppingBox->GetSelection() + 1);
  if (m_pcBindingBox) m_nBindingDialogue = m_pcBindingBox->GetSelection();
  if (m_pcRandomTokenBox) m_bRandomToken = m_pcRandomTokenBox->GetValue();
  return true;
}

bool KR_DS_ColStAnimation::AddToControl(KR_DLG_Animation* p_pcWindow, wxSizer* p_pcSizer) {
  if (!p_pcWindow || !p_pcSizer) return false;
  m_pcControl = p_pcWindow;
  auto* l_pcStatusBox = new wxBoxSizer(wxVERTICAL);
  auto* l_pcStatusRow = new wxBoxSizer(wxHORIZONTAL);
  m_pcStatusText = new wxStaticText(p_pcWindow, KR_ID_COLST_STATUS, m_sStatus);
  l_pcStatusRow->Add(m_pcStatusText, 1, wxALL, 5);
  l_pcStatusBox->Add(l_pcStatusRow, 0, wxEXPAND);

  auto* l_pcSetsBox = new wxBoxSizer(wxVERTICAL);
  m_apcSetChoices.clear();
  for (const SetRow& l_rcRow : g_acRows)
    m_apcSetChoices.push_back(KR_AddSetsRow(p_pcWindow, l_pcSetsBox, l_rcRow.m_pchLabel, l_rcRow.m_nChoice,
                                            l_rcRow.m_nButton, 0, wxChoiceNameStr));

  p_pcSizer->Add(new wxStaticLine(p_pcWindow, wxID_ANY), 0, wxEXPAND);
  p_pcSizer->Add(l_pcStatusBox, 0, wxEXPAND | wxALL, 5);
  p_pcSizer->Add(new wxStaticLine(p_pcWindow, wxID_ANY), 0, wxEXPAND);
  p_pcSizer->Add(l_pcSetsBox, 0, wxALL, 5);

  LoadSets();

  Bind(wxEVT_CHOICE, &KR_DS_ColStAnimation::OnSetChosen, this, KR_ID_COLST_FUNCTION_SETS, KR_ID_COLST_SCHEDULE_SETS);
  Bind(wxEVT_BUTTON, &KR_DS_ColStAnimation::OnModify, this, KR_ID_COLST_MODIFY_MARKINGS, KR_ID_COLST_MODIFY_SCHEDULES);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& p_cEvent) {
    p_cEvent.Enable(!GetRunning() && (p_cEvent.GetId() < KR_ID_COLST_MODIFY_MARKINGS || HasEditor(p_cEvent.GetId())));
  }, KR_ID_COLST_FUNCTION_SETS, KR_ID_COLST_MODIFY_SCHEDULES);
  // Every editor of the net's value sets (also one opened elsewhere) tells the open windows
  // after its OK; the choices are read again and the next start prepares anew.
  Bind(KR_EVT_VALUE_SETS_CHANGED, [this](wxCommandEvent& p_cEvent) {
    if (p_cEvent.GetClientData() == GetGraph()) LoadSets();
    p_cEvent.Skip();
  });
  p_pcWindow->PushEventHandler(this);
  // A backward step would need the simulator to run backward.
  p_pcWindow->EnableBackStepping(false);
  return true;
}

void KR_DS_ColStAnimation::LoadSets() {
  for (size_t l_nSlot = 0; l_nSlot < m_apcSetChoices.size() && l_nSlot < SET_COUNT; ++l_nSlot) {
    wxChoice* l_pcChoice = m_apcSetChoices[l_nSlot];
    if (!l_pcChoice) continue;
    l_pcChoice->Clear();
    KR_DS_ColListAttribute* l_pcList = GetSetList(l_nSlot);
    if (!l_pcList) continue;
    for (const wxString& l_sName : SetNames(l_nSlot, l_pcList)) l_pcChoice->Append(l_sName);
    if (l_nSlot == SET_PARAMETER) {
      if (l_pcList->GetActiveList() < l_pcChoice->GetCount())
        l_pcChoice->SetSelection(static_cast<int>(l_pcList->GetActiveList()));
      continue;
    }
    // The active column of a value-set list is the number of its set.
    if (l_pcList->GetActiveColumn() < l_pcChoice->GetCount()) {
      l_pcChoice->SetSelection(static_cast<int>(l_pcList->GetActiveColumn()));
    } else {
      if (l_pcChoice->GetCount() > 0) l_pcChoice->SetSelection(0);
      l_pcList->SetActiveColumn(0);
    }
  }
  RequestRestart();
}

void KR_DS_ColStAnimation::OnSetChosen(wxCommandEvent& p_cEvent) {
  for (size_t l_nSlot = 0; l_nSlot < SET_COUNT; ++l_nSlot)
    if (g_acRows[l_nSlot].m_nChoice == p_cEvent.GetId()) ChooseSet(l_nSlot, p_cEvent.GetSelection());
}

void KR_DS_ColStAnimation::OnModify(wxCommandEvent& p_cEvent) {
  if (!HasEditor(p_cEvent.GetId())) return;
  // The editors tell every open window after their OK (KR_EVT_VALUE_SETS_CHANGED), which
  // reads the sets again here; the next start unfolds the net with them.
  if (p_cEvent.GetId() == KR_ID_COLST_MODIFY_PARAMETERS) {
    KR_DLG_StParameterOverview l_cEditor(nullptr, wxT("Parameter overview"), wxDEFAULT_DIALOG_STYLE, GetGraph());
    if (l_cEditor.ShowModal() == wxID_OK) LoadSets();
    return;
  }
  if (p_cEvent.GetId() == KR_ID_COLST_MODIFY_MARKINGS) {
    KR_DLG_ColStMarkingOverview l_cEditor(nullptr, wxT("Marking overview"), wxDEFAULT_DIALOG_STYLE, GetGraph());
    if (l_cEditor.ShowModal() == wxID_OK) LoadSets();
    return;
  }
  if (p_cEvent.GetId() == KR_ID_COLST_MODIFY_FUNCTIONS || p_cEvent.GetId() == KR_ID_COLST_MODIFY_WEIGHTS) {
    const wxString& l_rsClass =
        p_cEvent.GetId() == KR_ID_COLST_MODIFY_FUNCTIONS ? KR_DS_STOCHASTIC_TRANS : KR_DS_IMMEDIATE_TRANS;
    KR_DLG_ColStFunctionOverview l_cEditor(l_rsClass, nullptr, wxT("Function overview"), wxDEFAULT_DIALOG_STYLE,
                                           GetGraph());
    if (l_cEditor.ShowModal() == wxID_OK) LoadSets();
    return;
  }
  const wxChar* l_pchList = p_cEvent.GetId() == KR_ID_COLST_MODIFY_DELAYS ? wxT("DelayList") : wxT("PeriodicList");
  KR_DLG_ColListOverview l_cEditor(l_pchList, nullptr, wxT("Lists overview"), wxDEFAULT_DIALOG_STYLE, GetGraph());
  if (l_cEditor.ShowModal() == wxID_OK) LoadSets();
}
