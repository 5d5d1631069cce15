// The stochastic token game's panel in the control window (the status line, the value-set
// choices and their buttons) and its stepping box in the options dialog. Like the other games'
// rows they live on the window floor.
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "kr_ds/extensions/KR_DS_StAnimation.h"
#include "kr_gui/dialogs/KR_DLG_Animation.h"
#include "kr_gui/dialogs/KR_DLG_AnimationProperties.h"

namespace {

// One row of the sets box: a label, a choice 100 pixels wide and its "Modify" button.
wxChoice* AddSetsRow(wxWindow* p_pcWindow, wxSizer* p_pcBox, const wxString& p_sLabel, int p_nChoice,
                     int p_nButton, int p_nProportion, const wxString& p_sName = wxChoiceNameStr) {
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcRow->Add(new wxStaticText(p_pcWindow, wxID_ANY, p_sLabel), 1, wxEXPAND | wxALL, 5);
  auto* l_pcChoice = new wxChoice(p_pcWindow, p_nChoice, wxDefaultPosition, wxSize(100, -1), 0, nullptr, 0,
                                  wxDefaultValidator, p_sName);
  l_pcRow->Add(l_pcChoice, 0, wxALL, 5);
  l_pcRow->Add(new wxButton(p_pcWindow, p_nButton, wxT("Modify")), 0, wxALL, 5);
  p_pcBox->Add(l_pcRow, p_nProportion, wxEXPAND);
  return l_pcChoice;
}

}  // namespace

bool KR_DS_StAnimation::AddToDialog(KR_DLG_AnimationProperties* p_pcDialog, wxSizer* p_pcSizer) {
  // The place/transition game's additions do not apply: only the stepping mode.
  if (!KR_DS_Animation::AddToDialog(p_pcDialog, p_pcSizer)) return false;
  const wxString l_asModes[] = {wxT("Maximum"), wxT("Intermediate"), wxT("Single")};
  m_pcSteppingBox = new wxRadioBox(p_pcDialog, wxID_ANY, wxT("Stepping"), wxDefaultPosition, wxDefaultSize, 3,
                                   l_asModes, 1, wxRA_SPECIFY_ROWS);
  m_pcSteppingBox->SetSelection(static_cast<int>(m_nStepping) - 1);
  p_pcSizer->Add(m_pcSteppingBox, 0, wxEXPAND | wxALL, 5);
  return true;
}

bool KR_DS_StAnimation::AddToControl(KR_DLG_Animation* p_pcWindow, wxSizer* p_pcSizer) {
  if (!p_pcWindow || !p_pcSizer) return false;
  m_pcControlWindow = p_pcWindow;
  auto* l_pcStatusBox = new wxBoxSizer(wxVERTICAL);
  auto* l_pcSetsBox = new wxBoxSizer(wxVERTICAL);
  auto* l_pcSimulationBox = new wxBoxSizer(wxVERTICAL);

  auto* l_pcStatusRow = new wxBoxSizer(wxHORIZONTAL);
  m_pcStatusText = new wxStaticText(p_pcWindow, KR_ID_ST_STATUS, m_sStatus);
  l_pcStatusRow->Add(m_pcStatusText, 1, wxALL, 5);
  l_pcStatusBox->Add(l_pcStatusRow, 0, wxEXPAND);

  auto* l_pcMarkingRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcMarkingRow->Add(new wxStaticText(p_pcWindow, wxID_ANY, wxT("Marking overview:")), 1, wxEXPAND | wxALL, 5);
  l_pcMarkingRow->Add(new wxStaticText(p_pcWindow, wxID_ANY, wxEmptyString), 1, wxEXPAND | wxALL, 5);
  l_pcMarkingRow->Add(new wxButton(p_pcWindow, KR_ID_ST_MODIFY_MARKINGS, wxT("Modify")), 0, wxEXPAND | wxALL, 5);
  l_pcSetsBox->Add(l_pcMarkingRow, 0, wxEXPAND | wxALL, 5);

  m_apcChoices.clear();
  m_apcChoices.push_back(
      AddSetsRow(p_pcWindow, l_pcSetsBox, wxT("Function set:"), KR_ID_ST_FUNCTION_SETS, KR_ID_ST_MODIFY_FUNCTIONS, 0));
  m_apcChoices.push_back(
      AddSetsRow(p_pcWindow, l_pcSetsBox, wxT("Weight set:"), KR_ID_ST_WEIGHT_SETS, KR_ID_ST_MODIFY_WEIGHTS, 0));
  m_apcChoices.push_back(
      AddSetsRow(p_pcWindow, l_pcSetsBox, wxT("Delay set:"), KR_ID_ST_DELAY_SETS, KR_ID_ST_MODIFY_DELAYS, 0));
  m_apcChoices.push_back(
      AddSetsRow(p_pcWindow, l_pcSetsBox, wxT("Schedule set:"), KR_ID_ST_SCHEDULE_SETS, KR_ID_ST_MODIFY_SCHEDULES, 0));
  UpdateChoices();
  m_vGroupRows.assign(m_asGroups.begin(), m_asGroups.end());
  for (const wxString& l_sGroup : m_vGroupRows)
    m_apcChoices.push_back(AddSetsRow(p_pcWindow, l_pcSetsBox, l_sGroup + wxT(":"), KR_ID_ST_CONSTANT_SETS,
                                      KR_ID_ST_MODIFY_CONSTANTS, 1, l_sGroup));

  l_pcSimulationBox->Add(new wxButton(p_pcWindow, KR_ID_ST_SIMULATION, wxT("Stochastic simulation")), 0, wxALL, 5);

  p_pcSizer->Add(new wxStaticLine(p_pcWindow, wxID_ANY), 0, wxEXPAND);
  p_pcSizer->Add(l_pcStatusBox, 0, wxALL, 5);
  p_pcSizer->Add(new wxStaticLine(p_pcWindow, wxID_ANY), 0, wxEXPAND);
  p_pcSizer->Add(l_pcSetsBox, 0, wxALL, 5);
  p_pcSizer->Add(new wxStaticLine(p_pcWindow, wxID_ANY), 0, wxEXPAND);
  p_pcSizer->Add(l_pcSimulationBox, 0, wxALL, 5);

  LoadSets();
  LoadCurrentMarking();

  for (int l_nId : {KR_ID_ST_FUNCTION_SETS, KR_ID_ST_WEIGHT_SETS, KR_ID_ST_DELAY_SETS, KR_ID_ST_SCHEDULE_SETS})
    Bind(wxEVT_CHOICE, &KR_DS_StAnimation::OnSetsChanged, this, l_nId);
  Bind(wxEVT_CHOICE, &KR_DS_StAnimation::OnStConstantSetsChanged, this, KR_ID_ST_CONSTANT_SETS);
  Bind(wxEVT_BUTTON, &KR_DS_StAnimation::OnOpenSimulation, this, KR_ID_ST_SIMULATION);
  Bind(wxEVT_BUTTON, &KR_DS_StAnimation::OnModifyFunctionSets, this, KR_ID_ST_MODIFY_FUNCTIONS);
  Bind(wxEVT_BUTTON, &KR_DS_StAnimation::OnModifyWeightSets, this, KR_ID_ST_MODIFY_WEIGHTS);
  Bind(wxEVT_BUTTON, &KR_DS_StAnimation::OnModifyDelaySets, this, KR_ID_ST_MODIFY_DELAYS);
  Bind(wxEVT_BUTTON, &KR_DS_StAnimation::OnModifyScheduleSets, this, KR_ID_ST_MODIFY_SCHEDULES);
  Bind(wxEVT_UPDATE_UI, &KR_DS_StAnimation::OnStUpdateUI, this, KR_ID_ST_SIMULATION, KR_ID_ST_MODIFY_WEIGHTS);
  p_pcWindow->PushEventHandler(this);
  // Backward steps would need the simulator to run backward.
  p_pcWindow->EnableBackStepping(false);
  return true;
}

void KR_DS_StAnimation::OnStUpdateUI(wxUpdateUIEvent& p_cEvent) {
  p_cEvent.Enable(!GetRunning() && IsButtonWired(p_cEvent.GetId()));
}

void KR_DS_StAnimation::OnSetsChanged(wxCommandEvent&) { RequestRestart(); }

void KR_DS_StAnimation::OnStConstantSetsChanged(wxCommandEvent& p_cEvent) {
  OnConstantSetsChanged(p_cEvent);
  RequestRestart();
}

// The buttons below stay disabled (IsButtonWired) until their dialogs are wired here: each opens
// its dialog modally over the control window and, on OK, calls AfterSetsEdited(); the simulation
// button hides the control window while its dialog runs and then calls AfterSimulation().
void KR_DS_StAnimation::OnOpenSimulation(wxCommandEvent&) {}

void KR_DS_StAnimation::OnModifyFunctionSets(wxCommandEvent&) {}

void KR_DS_StAnimation::OnModifyWeightSets(wxCommandEvent&) {}

void KR_DS_StAnimation::OnModifyDelaySets(wxCommandEvent&) {}

void KR_DS_StAnimation::OnModifyScheduleSets(wxCommandEvent&) {}
