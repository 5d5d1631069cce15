/*
 * Shows a column of editors for chosen places or parameters of the client's model and sends each
 * edited value to the server. The link between screen and model is an index: editor n has window
 * id n and edits the model item at m_anPositions[n], so the editors and the positions must be
 * rebuilt together, which ShowSteeredItems() does. The positions come from the selection dialog or
 * from the server. An edit runs from the event through Commit() to ChangeValue(), while
 * RefreshValues() carries server values back into the editors.
 */
#include "kr_gui/dialogs/steering/KR_GUI_SteeringSubWindow.h"

#include <krsa/SteeringAPI/SteeringClient.h>
#include <krsa/ds/Model.h>
#include <krsa/ds/ModelRuntimeState.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include "kr_core/kr_utilities.h"
#include "kr_gui/dialogs/steering/KR_GUI_SelectEditingList.h"
#include "kr_gui/widgets/KR_WDG_SpinCtrlDouble.h"

// Any kind other than exactly "Places" makes this a window for parameters.
KR_GUI_SteeringSubWindow::KR_GUI_SteeringSubWindow(wxWindow* p_pcParent, krsa::SteeringClient* p_pcClient,
                                                   const wxString& p_sKind)
    : wxScrolledWindow(p_pcParent, wxID_ANY, wxDefaultPosition, wxSize(200, 200), wxSUNKEN_BORDER | wxVSCROLL),
      m_pcClient(p_pcClient),
      m_bPlaces(p_sKind == wxT("Places")) {
  m_pcColumn = new wxBoxSizer(wxVERTICAL);
  m_pcColumn->SetMinSize(150, 200);
  SetSizer(m_pcColumn, true);
  SetScrollbars(20, 20, 50, 50, 0, 0);
  SetScrollRate(3, 5);
  // Bound without an id: command events travel up from the child editors, so one handler serves
  // them all and tells them apart by the event's id.
  Bind(wxEVT_SPIN, &KR_GUI_SteeringSubWindow::OnSpinValueChanged, this);
  Bind(wxEVT_TEXT_ENTER, &KR_GUI_SteeringSubWindow::OnEnterPressed, this);
}

// Copies names and values in model order, so one position indexes both. Without a model it returns
// false and leaves the arguments untouched.
bool KR_GUI_SteeringSubWindow::Lists(std::vector<wxString>& p_asNames, std::vector<double>& p_adValues) {
  krsa::Model* l_pcModel = m_pcClient ? m_pcClient->GetModel() : nullptr;
  if (!l_pcModel) return false;
  if (m_bPlaces) {
    p_asNames = *l_pcModel->GetPlaceNames();
    p_adValues = l_pcModel->GetCurrentMarking();
  } else {
    p_asNames = *l_pcModel->GetParameterNames();
    p_adValues = l_pcModel->GetCurrentParameterValues();
  }
  return true;
}

// The caller raises m_nEditorCount only after this returns, so the id used here equals the index
// the editor gets in m_apcEditors.
void KR_GUI_SteeringSubWindow::AddVariable(const wxString& p_sName, const double& p_dValue) {
  auto* l_pcBox = new wxStaticBoxSizer(wxVERTICAL, this, p_sName);
  auto* l_pcEditor = new KR_WDG_SpinCtrlDouble(this, wxWindowID(m_nEditorCount), m_dIncrement);
  l_pcEditor->SetId(wxWindowID(m_nEditorCount));
  l_pcEditor->SetValue(p_dValue, false);
  l_pcBox->Add(l_pcEditor, 1, wxEXPAND | wxALL, 5);
  m_pcColumn->Add(l_pcBox, 0, wxEXPAND | wxALL, 5);
  m_apcEditors.push_back(l_pcEditor);
}

void KR_GUI_SteeringSubWindow::ShowSteeredItems(const std::vector<wxString>& p_asNames,
                                                const std::vector<double>& p_adValues) {
  // Clear(true) destroys the old editor windows, so the pointers to them must go as well, and the
  // ids start again at 0.
  m_pcColumn->Clear(true);
  m_apcEditors.clear();
  m_nEditorCount = 0;
  // Positions from the server are checked against the lists they index.
  std::vector<unsigned long> l_anKept;
  for (unsigned long l_nPosition : m_anPositions) {
    if (l_nPosition >= p_asNames.size() || l_nPosition >= p_adValues.size()) {
      KR_LOGWARNING_(wxString::Format(wxT("The steered position %lu is not in the model and is left out."), l_nPosition));
      continue;
    }
    l_anKept.push_back(l_nPosition);
    AddVariable(p_asNames[l_nPosition], p_adValues[l_nPosition]);
    ++m_nEditorCount;
  }
  // Dropped positions must leave the member list too, or ids and positions would drift apart. With
  // 50 items, {4, 90, 7} becomes {4, 7}: editor 1 then edits item 7, where the old list would have
  // given 90.
  m_anPositions = l_anKept;
  m_pcColumn->Layout();
  SetScrollbars(20, 20, 50, 50, 0, 0);
  SetScrollRate(3, 5);
}

bool KR_GUI_SteeringSubWindow::OnSelectItemToEdit() {
  std::vector<wxString> l_asNames;
  std::vector<double> l_adValues;
  if (!Lists(l_asNames, l_adValues)) return false;
  KR_GUI_SelectEditingList l_cDialog(this, m_bPlaces ? wxT("select places to edit") : wxT("select parameters to edit"),
                                     &l_asNames, &m_anPositions);
  if (l_cDialog.ShowModal() != wxID_OK) return false;
  m_anPositions = l_cDialog.GetChosenPositions();
  ShowSteeredItems(l_asNames, l_adValues);
  return true;
}

// Returns true only when the value read back equals the sent one exactly. A null client counts as
// a failure in the first step, so the calls further down can rely on the pointer.
bool KR_GUI_SteeringSubWindow::ChangeValue(const unsigned long& p_nPosition, const double& p_dValue) {
  const int l_nResult = !m_pcClient ? krsa::FAILURE
                        : m_bPlaces ? m_pcClient->ChangeCurrentPlaceValues(p_nPosition, p_dValue)
                                    : m_pcClient->ChangeCurrentParameterValues(p_nPosition, p_dValue);
  if (l_nResult != krsa::SUCCESS) {
    KR_LOGERROR_(wxString::Format(wxT("The value could not be changed to %g: the server did not take it."), p_dValue));
    return false;
  }
  // The server answers a change with nothing: the values read back tell whether it took it.
  std::vector<double> l_adValues;
  const int l_nRead = m_bPlaces ? m_pcClient->ReadCurrentPlaceValues(l_adValues)
                                : m_pcClient->ReadCurrentParameterValues(l_adValues);
  if (l_nRead != krsa::SUCCESS || p_nPosition >= l_adValues.size() || l_adValues[p_nPosition] != p_dValue) {
    wxString l_sReason = wxT("the server did not take it.");
    krsa::ModelRuntimeState l_cState;
    wxString l_sMessage;
    // The server's log message replaces the general reason only if the values could be read, the
    // model reports an error state and the message itself arrives; a break anywhere in this chain
    // keeps the general text.
    if (l_nRead == krsa::SUCCESS && m_pcClient->ReadModelStatistics(l_cState) == krsa::SUCCESS &&
        l_cState.GetAttributeValueInt(wxT("ERROR_STATE")) > 0 && m_pcClient->ReadLogMessage(l_sMessage) == krsa::SUCCESS)
      l_sReason = l_sMessage;
    KR_LOGERROR_(wxString::Format(wxT("The value could not be changed to %g: "), p_dValue) + l_sReason);
    return false;
  }
  KR_LOGMESSAGE_(wxString::Format(wxT("Value Changed to: %g"), p_dValue));
  return true;
}

// Translates an editor id into a model position: with positions {4, 7}, id 1 changes item 7. An id
// outside either list is ignored.
void KR_GUI_SteeringSubWindow::Commit(int p_nIndex) {
  if (p_nIndex < 0 || size_t(p_nIndex) >= m_apcEditors.size() || size_t(p_nIndex) >= m_anPositions.size()) return;
  ChangeValue(m_anPositions[size_t(p_nIndex)], m_apcEditors[size_t(p_nIndex)]->GetValue());
}

void KR_GUI_SteeringSubWindow::OnSpinValueChanged(wxSpinEvent& p_cEvent) { Commit(p_cEvent.GetId()); }

void KR_GUI_SteeringSubWindow::OnEnterPressed(wxCommandEvent& p_cEvent) { Commit(p_cEvent.GetId()); }

// Sends the positions alone; edited values have already gone out through ChangeValue().
int KR_GUI_SteeringSubWindow::SaveSteeredPositions() {
  if (!m_pcClient) return krsa::FAILURE;
  return m_bPlaces ? m_pcClient->SendSteeredPlacePositions(m_anPositions)
                   : m_pcClient->SendSteeredParamPositions(m_anPositions);
}

int KR_GUI_SteeringSubWindow::LoadSteeredPositions() {
  m_anPositions.clear();
  if (!m_pcClient) return krsa::FAILURE;
  const int l_nResult = m_bPlaces ? m_pcClient->ReceiveSteeredPlacePositions(m_anPositions)
                                  : m_pcClient->ReceiveSteeredParamPositions(m_anPositions);
  // A failed call may have left part of a list behind, so it is emptied and no editors are shown.
  if (l_nResult != krsa::SUCCESS) m_anPositions.clear();
  std::vector<wxString> l_asNames;
  std::vector<double> l_adValues;
  // The client needs its model by now. Without one both lists stay empty, each received position
  // is out of range and gets dropped with a warning, yet the result still reports how the
  // receiving went.
  Lists(l_asNames, l_adValues);
  ShowSteeredItems(l_asNames, l_adValues);
  return l_nResult;
}

int KR_GUI_SteeringSubWindow::RefreshValues() {
  if (!m_pcClient) return krsa::FAILURE;
  std::vector<double> l_adValues;
  const int l_nResult = m_bPlaces ? m_pcClient->ReadCurrentPlaceValues(l_adValues)
                                  : m_pcClient->ReadCurrentParameterValues(l_adValues);
  if (l_nResult != krsa::SUCCESS) return l_nResult;
  // Values are indexed by model position, editors by their order in the column. An editor whose
  // position lies beyond the values read keeps what it shows, as all of them do when the read
  // fails.
  for (size_t l_n = 0; l_n < m_apcEditors.size() && l_n < m_anPositions.size(); ++l_n)
    if (m_anPositions[l_n] < l_adValues.size()) m_apcEditors[l_n]->SetValue(l_adValues[m_anPositions[l_n]], false);
  return l_nResult;
}
