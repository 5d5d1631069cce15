// The rows that the program's own simulators add to the simulator properties dialog, and the
// reading of their values when the user confirms.
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/thread.h>

#include <algorithm>

#include "kr_core/kr_utilities.h"
#include "kr_ds/extensions/KR_DS_Simulation.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_StSimFAU.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_StSimGillespie.h"
#include "kr_gui/dialogs/simulation/KR_DLG_SimulationProperties.h"
#include "zelk/auxi/Convert.h"

namespace {
// A labelled row: the label takes the room, the control keeps its size.
void AddRow(KR_DLG_SimulationProperties* p_pcDialog, wxSizer* p_pcSizer, const wxString& p_sLabel, wxWindow* p_pcControl) {
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcRow->Add(new wxStaticText(p_pcDialog, wxID_ANY, p_sLabel), 1, wxEXPAND | wxALL, 5);
  l_pcRow->Add(p_pcControl, 0, wxALL, 5);
  p_pcSizer->Add(l_pcRow, 1, wxEXPAND | wxALL, 5);
}
}  // namespace

// Creates the field with the current count, so confirming without an edit stores the same number
// again. The control is kept in a member because OnSimulationPropertiesOk reads it later; without
// a dialog or sizer nothing is created.
bool KR_DS_Simulation::AddToSimulationProperties(KR_DLG_SimulationProperties* p_pcDialog, wxSizer* p_pcSizer) {
  if (!p_pcDialog || !p_pcSizer) return false;
  m_pcSimulationRunCountTextCtrl =
      new wxTextCtrl(p_pcDialog, wxID_ANY, wxString::Format(wxT("%lu"), m_nSimulationRunCount));
  AddRow(p_pcDialog, p_pcSizer, wxT("Simulation run count:"), m_pcSimulationRunCountTextCtrl);
  return true;
}

// Stores the count only if it is valid; otherwise it tells the user, keeps the old count and
// returns false. A field that was never created reads as empty text and is refused as well.
bool KR_DS_Simulation::OnSimulationPropertiesOk() {
  unsigned long l_nCount = 0;
  const wxString l_sText = m_pcSimulationRunCountTextCtrl ? m_pcSimulationRunCountTextCtrl->GetValue() : wxString();
  long l_nSigned = 0;
  // The signed conversion comes first because ToULong can accept a minus sign and wrap the number
  // round. "-5" converts to -5 and is refused, "0" fails the comparison, "10x" and empty text do
  // not convert, and "250" passes both conversions.
  if (l_sText.ToLong(&l_nSigned, 10) && l_nSigned > 0 && l_sText.ToULong(&l_nCount, 10)) {
    m_nSimulationRunCount = l_nCount;
    return true;
  }
  KR_MESSAGEBOX(wxT("Simulation run count has to be a number greater than zero!"), wxT("Error"), wxOK | wxCENTRE);
  return false;
}

// The base call comes first: it checks the pointers for this method too and puts the run count row
// above the thread row.
bool KR_DS_StSimGillespie::AddToSimulationProperties(KR_DLG_SimulationProperties* p_pcDialog, wxSizer* p_pcSizer) {
  if (!KR_DS_Simulation::AddToSimulationProperties(p_pcDialog, p_pcSizer)) return false;
  m_pcThreadCountChoice = new wxChoice(p_pcDialog, wxID_ANY);
  // GetCPUCount returns -1 when the number is unknown; the list then still offers one thread.
  const int l_nProcessors = std::max(1, wxThread::GetCPUCount());
  for (int i = 1; i <= l_nProcessors; ++i) m_pcThreadCountChoice->Append(wxString::Format(wxT("%d"), i));
  // Entries start at 1 and indexes at 0, hence the minus one. With 8 processors a stored count of
  // 4 selects index 3, and 16 is capped to 8, index 7. A count of 0 gives -1, which is wxNOT_FOUND
  // and selects nothing.
  m_pcThreadCountChoice->SetSelection(int(std::min<unsigned long>(m_nThreadCount, unsigned(l_nProcessors))) - 1);
  AddRow(p_pcDialog, p_pcSizer, wxT("Thread count:"), m_pcThreadCountChoice);
  return true;
}

// Checks both rows even if the first is refused, so two bad values bring two messages. A valid
// thread count is stored although the run count may be wrong; the result is true only if both are
// valid.
bool KR_DS_StSimGillespie::OnSimulationPropertiesOk() {
  const bool l_bRuns = KR_DS_Simulation::OnSimulationPropertiesOk();
  unsigned long l_nThreads = 0;
  const wxString l_sChoice = m_pcThreadCountChoice ? m_pcThreadCountChoice->GetStringSelection() : wxString();
  if (l_sChoice.ToULong(&l_nThreads, 10) && l_nThreads > 0) {
    m_nThreadCount = l_nThreads;
    return l_bRuns;
  }
  KR_MESSAGEBOX(wxT("Thread count has to be a number greater than zero!"), wxT("Error"), wxOK | wxCENTRE);
  return false;
}

namespace {
// The uniformisation simulator's options with their fields, in the order they are read.
struct FauOption {
  const wxChar* label;
  const wxChar* refusal;
  // Pointer to a member, so that one loop can read and write whichever double the row belongs to.
  double KR_DS_StSimFAU::*value;
};
// The index joins each entry to the control at the same place in the arrays of the two methods
// below. A new or moved option has to be changed in all three, and the loop bounds of 5 with them.
const FauOption kFauOptions[] = {
    {wxT("Max Lambda:"), wxT("Max Lambda is not a non negative number!"), &KR_DS_StSimFAU::m_nMaxLambda},
    {wxT("Delta:"), wxT("Delta is not a non negative number!"), &KR_DS_StSimFAU::m_nDelta},
    {wxT("DeltaB:"), wxT("DeltaB is not a non negative number!"), &KR_DS_StSimFAU::m_nDeltaB},
    {wxT("Tolerance:"), wxT("Tolerance is not a non negative number!"), &KR_DS_StSimFAU::m_nTolerance},
    {wxT("Epsilon:"), wxT("Epsilon is not a non negative number!"), &KR_DS_StSimFAU::m_nEpsilon},
};
}  // namespace

// Adds the five option rows and no run count row.
bool KR_DS_StSimFAU::AddToSimulationProperties(KR_DLG_SimulationProperties* p_pcDialog, wxSizer* p_pcSizer) {
  if (!p_pcDialog || !p_pcSizer) return false;
  // Addresses of the member pointers, so that the loop can store each new control in its member.
  wxTextCtrl** l_appcFields[] = {&m_pcMaxLambdaTextCtrl, &m_pcDeltaTextCtrl, &m_pcDeltaBTextCtrl, &m_pcToleranceTextCtrl,
                                 &m_pcEpsilonTextCtrl};
  for (size_t i = 0; i < 5; ++i) {
    *l_appcFields[i] =
        new wxTextCtrl(p_pcDialog, wxID_ANY, wxString::FromUTF8(zelkmc::aux::toString(this->*kFauOptions[i].value).c_str()));
    AddRow(p_pcDialog, p_pcSizer, kFauOptions[i].label, *l_appcFields[i]);
  }
  return true;
}

// Checks and stores one option at a time, in table order, and stops at the first refusal. With 3
// for Max Lambda and -1 for Delta, the 3 is already stored when Delta is refused, and the later
// fields are not read.
bool KR_DS_StSimFAU::OnSimulationPropertiesOk() {
  wxTextCtrl* l_apcFields[] = {m_pcMaxLambdaTextCtrl, m_pcDeltaTextCtrl, m_pcDeltaBTextCtrl, m_pcToleranceTextCtrl,
                               m_pcEpsilonTextCtrl};
  for (size_t i = 0; i < 5; ++i) {
    double l_nValue = 0;
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // too. Zero is accepted.
    if (!l_apcFields[i] || !l_apcFields[i]->GetValue().ToDouble(&l_nValue) || !(l_nValue >= 0)) {
      KR_MESSAGEBOX(kFauOptions[i].refusal, wxT("Error"), wxOK | wxCENTRE);
      return false;
    }
    this->*kFauOptions[i].value = l_nValue;
  }
  return true;
}
