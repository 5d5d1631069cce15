// The stochastic token game's panel in the control window (the status line, the value-set
// choices and their buttons) and its stepping box in the options dialog. Like the other games'
// rows they live on the window floor.
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "kr_core/kr_defines.h"
#include "kr_ds/animators/KR_DS_StAnimation.h"
#include "kr_gui/dialogs/valuesets/KR_DLG_ColListOverview.h"
#include "kr_gui/dialogs/valuesets/KR_DLG_MarkingOverview.h"
#include "kr_gui/dialogs/KR_DLG_NewConstantDefinition.h"
#include "kr_gui/dialogs/valuesets/KR_DLG_StFunctionOverview.h"
#include "kr_gui/dialogs/valuesets/KR_DLG_ValueSetEditor.h"
#include "kr_gui/dialogs/simulation/KR_DLG_StSimulationResults.h"
#include "kr_gui/dialogs/animation/KR_DLG_Animation.h"
#include "kr_gui/dialogs/animation/KR_DLG_AnimationProperties.h"
#include "kr_gui/dialogs/animation/KR_GameControls.h"

// The stepping box is made after the base class has accepted the dialog. When the base refuses,
// the method returns false at once and m_pcSteppingBox keeps the value it had.
bool KR_DS_StAnimation::AddToDialog(KR_DLG_AnimationProperties* p_pcDialog, wxSizer* p_pcSizer) {
  // The place/transition game's additions do not apply: only the stepping mode.
  if (!KR_DS_Animation::AddToDialog(p_pcDialog, p_pcSizer)) return false;
  m_pcSteppingBox = KR_AddSteppingBox(p_pcDialog, p_pcSizer, m_nStepping);
  return true;
}

// With a null window or sizer nothing is created or bound and the caller gets false. Otherwise the
// controls are built first, then filled, then bound, and this object joins the window's event
// handling last, so no event of the panel reaches it before its pointers are set.
bool KR_DS_StAnimation::AddToControl(KR_DLG_Animation* p_pcWindow, wxSizer* p_pcSizer) {
  if (!p_pcWindow || !p_pcSizer) return false;
  m_pcControlWindow = p_pcWindow;
  auto* l_pcStatusBox = new wxBoxSizer(wxVERTICAL);
  auto* l_pcSetsBox = new wxBoxSizer(wxVERTICAL);
  auto* l_pcSimulationBox = new wxBoxSizer(wxVERTICAL);

  auto* l_pcStatusRow = new wxBoxSizer(wxHORIZONTAL);
  // The text starts from m_sStatus, so a status set before the panel existed is shown as soon as
  // it opens.
  m_pcStatusText = new wxStaticText(p_pcWindow, KR_ID_ST_STATUS, m_sStatus);
  l_pcStatusRow->Add(m_pcStatusText, 1, wxALL, 5);
  l_pcStatusBox->Add(l_pcStatusRow, 0, wxEXPAND);

  auto* l_pcMarkingRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcMarkingRow->Add(new wxStaticText(p_pcWindow, wxID_ANY, wxT("Marking overview:")), 1, wxEXPAND | wxALL, 5);
  l_pcMarkingRow->Add(new wxStaticText(p_pcWindow, wxID_ANY, wxEmptyString), 1, wxEXPAND | wxALL, 5);
  l_pcMarkingRow->Add(new wxButton(p_pcWindow, KR_ID_ST_MODIFY_MARKINGS, wxT("Modify")), 0, wxEXPAND | wxALL, 5);
  l_pcSetsBox->Add(l_pcMarkingRow, 0, wxEXPAND | wxALL, 5);

  // The old pointers are dropped first because they may belong to an earlier window. The order of
  // the pushes gives the positions: function 0, weight 1, delay 2, schedule 3, then one choice for
  // each constant group from 4 on. With two groups the vector has six entries and the second group
  // sits at 5.
  m_apcChoices.clear();
  m_apcChoices.push_back(
      KR_AddSetsRow(p_pcWindow, l_pcSetsBox, wxT("Function set:"), KR_ID_ST_FUNCTION_SETS, KR_ID_ST_MODIFY_FUNCTIONS, 0, wxChoiceNameStr));
  m_apcChoices.push_back(
      KR_AddSetsRow(p_pcWindow, l_pcSetsBox, wxT("Weight set:"), KR_ID_ST_WEIGHT_SETS, KR_ID_ST_MODIFY_WEIGHTS, 0, wxChoiceNameStr));
  m_apcChoices.push_back(
      KR_AddSetsRow(p_pcWindow, l_pcSetsBox, wxT("Delay set:"), KR_ID_ST_DELAY_SETS, KR_ID_ST_MODIFY_DELAYS, 0, wxChoiceNameStr));
  m_apcChoices.push_back(
      KR_AddSetsRow(p_pcWindow, l_pcSetsBox, wxT("Schedule set:"), KR_ID_ST_SCHEDULE_SETS, KR_ID_ST_MODIFY_SCHEDULES, 0, wxChoiceNameStr));
  // This runs before the groups are copied, so the rows below are made from m_asGroups as the call
  // leaves it.
  UpdateChoices();
  // The copy records which groups got a row, in row order. Entry i belongs to m_apcChoices[4 + i],
  // and that stays true when m_asGroups changes later.
  m_vGroupRows.assign(m_asGroups.begin(), m_asGroups.end());
  // The group rows share one choice id and one button id, so a single binding serves them. The id
  // cannot tell the groups apart; the group name handed over as the choice's name can.
  for (const wxString& l_sGroup : m_vGroupRows)
    m_apcChoices.push_back(KR_AddSetsRow(p_pcWindow, l_pcSetsBox, l_sGroup + wxT(":"), KR_ID_ST_CONSTANT_SETS,
                                      KR_ID_ST_MODIFY_CONSTANTS, 1, l_sGroup));

  l_pcSimulationBox->Add(new wxButton(p_pcWindow, KR_ID_ST_SIMULATION, wxT("Stochastic simulation")), 0, wxALL, 5);

  p_pcSizer->Add(new wxStaticLine(p_pcWindow, wxID_ANY), 0, wxEXPAND);
  p_pcSizer->Add(l_pcStatusBox, 0, wxALL, 5);
  p_pcSizer->Add(new wxStaticLine(p_pcWindow, wxID_ANY), 0, wxEXPAND);
  p_pcSizer->Add(l_pcSetsBox, 0, wxALL, 5);
  p_pcSizer->Add(new wxStaticLine(p_pcWindow, wxID_ANY), 0, wxEXPAND);
  p_pcSizer->Add(l_pcSimulationBox, 0, wxALL, 5);

  // The choices and the status text have to exist by now. LoadSets also runs again later, whenever
  // the value sets of this net are reported as changed.
  LoadSets();
  LoadCurrentMarking();

  // The bindings are made on this object and not on the controls. Command events climb from a
  // control to its parent window, where this object receives them once it has been pushed as a
  // handler.
  for (int l_nId : {KR_ID_ST_FUNCTION_SETS, KR_ID_ST_WEIGHT_SETS, KR_ID_ST_DELAY_SETS, KR_ID_ST_SCHEDULE_SETS})
    Bind(wxEVT_CHOICE, &KR_DS_StAnimation::OnSetsChanged, this, l_nId);
  Bind(wxEVT_CHOICE, &KR_DS_StAnimation::OnStConstantSetsChanged, this, KR_ID_ST_CONSTANT_SETS);
  Bind(wxEVT_BUTTON, &KR_DS_StAnimation::OnOpenSimulation, this, KR_ID_ST_SIMULATION);
  Bind(wxEVT_BUTTON, &KR_DS_StAnimation::OnModifyFunctionSets, this, KR_ID_ST_MODIFY_FUNCTIONS);
  Bind(wxEVT_BUTTON, &KR_DS_StAnimation::OnModifyWeightSets, this, KR_ID_ST_MODIFY_WEIGHTS);
  Bind(wxEVT_BUTTON, &KR_DS_StAnimation::OnModifyDelaySets, this, KR_ID_ST_MODIFY_DELAYS);
  Bind(wxEVT_BUTTON, &KR_DS_StAnimation::OnModifyScheduleSets, this, KR_ID_ST_MODIFY_SCHEDULES);
  // The marking and constant editors save through their own OK, which tells every window of the
  // net to look its value lists up again.
  Bind(wxEVT_BUTTON, [p_pcWindow](wxCommandEvent&) {
    KR_DLG_MarkingOverview l_cEditor(p_pcWindow, wxT("Marking overview"), wxDEFAULT_DIALOG_STYLE);
    l_cEditor.ShowModal();
  }, KR_ID_ST_MODIFY_MARKINGS);
  Bind(wxEVT_BUTTON, [p_pcWindow](wxCommandEvent&) {
    KR_DLG_NewConstantDefinition l_cEditor(p_pcWindow, wxT("Constant Definition"), wxDEFAULT_DIALOG_STYLE);
    l_cEditor.ShowModal();
  }, KR_ID_ST_MODIFY_CONSTANTS);
  Bind(KR_EVT_VALUE_SETS_CHANGED, [this](wxCommandEvent& p_cEvent) {
    // The client data carries the net whose sets changed and is compared as an address, so news
    // about another net does not reload this panel. Skip then lets handlers further down the chain
    // see the event too.
    if (p_cEvent.GetClientData() == GetGraph()) LoadSets();
    p_cEvent.Skip();
  });
  // This binds a range of ids, so the controls it covers depend on the numbering of the constants.
  // An id added outside the range would stay enabled during a run, and the first id must not be
  // greater than the last.
  Bind(wxEVT_UPDATE_UI, &KR_DS_StAnimation::OnStUpdateUI, this, KR_ID_ST_SIMULATION, KR_ID_ST_MODIFY_WEIGHTS);
  // From here on this object sees the window's events before the window does. wxWidgets requires a
  // pushed handler to be removed again before the window is destroyed.
  p_pcWindow->PushEventHandler(this);
  // Backward steps would need the simulator to run backward.
  p_pcWindow->EnableBackStepping(false);
  return true;
}

// wxWidgets asks again while it is idle, so the covered controls follow the running state without
// calls at start and stop.
void KR_DS_StAnimation::OnStUpdateUI(wxUpdateUIEvent& p_cEvent) {
  p_cEvent.Enable(!GetRunning());
}

// The function, weight, delay and schedule choices share this handler. It does not look at which
// one changed, since the answer is a restart in each case.
void KR_DS_StAnimation::OnSetsChanged(wxCommandEvent&) { RequestRestart(); }

void KR_DS_StAnimation::OnStConstantSetsChanged(wxCommandEvent& p_cEvent) {
  // The new constant set is dealt with before the restart is requested, so that the restart does
  // not begin with the old one.
  OnConstantSetsChanged(p_cEvent);
  RequestRestart();
}

// The simulation dialog runs on its own while the panel is out of the way; value sets edited
// there reach the panel afterwards.
void KR_DS_StAnimation::OnOpenSimulation(wxCommandEvent&) {
  // The window pointer is tested on both sides of the dialog, so the simulation can also be opened
  // without a control window.
  if (m_pcControlWindow) m_pcControlWindow->Hide();
  KR_DLG_StSimulationResults::ShowModalFor(nullptr, GetGraph());
  if (m_pcControlWindow) m_pcControlWindow->Show();
  AfterSimulation();
}

// The transition class decides whose functions the editor lists. Here it is the stochastic one,
// while the weights use the same editor with immediate transitions. The panel is brought up to
// date after OK; any other result leaves it alone.
void KR_DS_StAnimation::OnModifyFunctionSets(wxCommandEvent&) {
  KR_DLG_StFunctionOverview l_cEditor(KR_DS_STOCHASTIC_TRANS, m_pcControlWindow, wxT("Function overview"),
                                      wxDEFAULT_DIALOG_STYLE, GetGraph());
  if (l_cEditor.ShowModal() == wxID_OK) AfterSetsEdited();
}

void KR_DS_StAnimation::OnModifyWeightSets(wxCommandEvent&) {
  KR_DLG_StFunctionOverview l_cEditor(KR_DS_IMMEDIATE_TRANS, m_pcControlWindow, wxT("Function overview"),
                                      wxDEFAULT_DIALOG_STYLE, GetGraph());
  if (l_cEditor.ShowModal() == wxID_OK) AfterSetsEdited();
}

void KR_DS_StAnimation::OnModifyDelaySets(wxCommandEvent&) {
  // The list name selects what the shared list editor works on: "DelayList" here, "PeriodicList"
  // for the schedules.
  KR_DLG_ColListOverview l_cEditor(wxT("DelayList"), m_pcControlWindow, wxT("Lists overview"),
                                   wxDEFAULT_DIALOG_STYLE, GetGraph());
  if (l_cEditor.ShowModal() == wxID_OK) AfterSetsEdited();
}

void KR_DS_StAnimation::OnModifyScheduleSets(wxCommandEvent&) {
  KR_DLG_ColListOverview l_cEditor(wxT("PeriodicList"), m_pcControlWindow, wxT("Lists overview"),
                                   wxDEFAULT_DIALOG_STYLE, GetGraph());
  if (l_cEditor.ShowModal() == wxID_OK) AfterSetsEdited();
}
