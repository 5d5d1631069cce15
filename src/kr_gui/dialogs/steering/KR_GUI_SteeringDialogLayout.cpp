// The steering dialog's layout as it is built, with the labels that keep room for their widest
// text, and the choices of the simulators and the running models the server offers.
#include <krsa/SteeringAPI/SteeringClient.h>
#include <krsa/ds/Model.h>
#include <wx/busyinfo.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/collpane.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include <algorithm>
#include <map>
#include <vector>

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_gui/dialogs/steering/KR_GUI_SteeringDialog.h"
#include "kr_gui/dialogs/steering/KR_GUI_SteeringSubWindow.h"

namespace {

// The top-level window of the control grows, never shrinks, to what its sizer needs.
void GrowToFit(wxWindow* p_pcControl) {
  // Works only once the top-level window has a sizer; before that there is nothing to compute a
  // size from. Each direction is treated by itself: a window of 900 x 600 that needs 950 x 580
  // becomes 950 x 600.
  wxWindow* l_pcTop = wxGetTopLevelParent(p_pcControl);
  if (!l_pcTop || !l_pcTop->GetSizer()) return;
  const wxSize l_cNeeded = l_pcTop->GetSizer()->ComputeFittingWindowSize(l_pcTop);
  l_pcTop->SetMinSize(l_cNeeded);
  l_pcTop->SetSize(wxSize(std::max(l_pcTop->GetSize().x, l_cNeeded.x), std::max(l_pcTop->GetSize().y, l_cNeeded.y)));
  l_pcTop->Layout();
}

// A choice as wide as its longest entry needs, never narrower than it was made; the dialog
// grows to show it whole.
void WidenToEntries(wxChoice* p_pcChoice, int p_nWidth) {
  // The best size is cached, so it is dropped first or the width could still be that of the former
  // entries. With a p_nWidth of 70, entries needing 120 give 120 and entries needing 55 give 70.
  p_pcChoice->InvalidateBestSize();
  p_pcChoice->SetMinSize(wxSize(std::max(p_nWidth, p_pcChoice->GetBestSize().x), -1));
  GrowToFit(p_pcChoice);
}

// The width the label needs to show the text whole.
int WidthOf(wxStaticText* p_pcLabel, const wxString& p_sText) {
  // Measures by putting the text into the label itself, so that its own font counts, and then puts
  // the shown text back. The cached best size is dropped after each change; otherwise the old
  // width would be returned, or the measured one would stay behind.
  const wxString l_sShown = p_pcLabel->GetLabel();
  p_pcLabel->SetLabel(p_sText);
  p_pcLabel->InvalidateBestSize();
  const int l_nWidth = p_pcLabel->GetBestSize().x;
  p_pcLabel->SetLabel(l_sShown);
  p_pcLabel->InvalidateBestSize();
  return l_nWidth;
}

// The label keeps room for the widest of the texts, at least the width given, so that a longer
// text never runs into the next control; it no longer resizes itself.
void RoomFor(wxStaticText* p_pcLabel, const std::vector<wxString>& p_asTexts, int p_nWidth = 0) {
  // Starting from the present minimum means the room only ever grows: a label at 80 given texts of
  // 60 and 95 ends at 95, and a later text of 70 leaves it there.
  int l_nWidth = std::max(p_nWidth, p_pcLabel->GetMinSize().x);
  for (const wxString& l_sText : p_asTexts) l_nWidth = std::max(l_nWidth, WidthOf(p_pcLabel, l_sText));
  p_pcLabel->SetWindowStyleFlag(p_pcLabel->GetWindowStyleFlag() | wxST_NO_AUTORESIZE);
  // A text that already fits ends here, so frequent label updates do not lay out the whole window
  // again.
  if (l_nWidth == p_pcLabel->GetMinSize().x) return;
  p_pcLabel->SetMinSize(wxSize(l_nWidth, -1));
  GrowToFit(p_pcLabel);
}

}  // namespace

// Meant for texts whose width is not known when the bar is built; RoomFor then reserves the width
// for later texts too.
void KR_GUI_SteeringDialog::ShowWholeLabel(wxStaticText* p_pcLabel, const wxString& p_sText) {
  p_pcLabel->SetLabel(p_sText);
  RoomFor(p_pcLabel, {p_sText});
}

// Adds the steering controls to windows and sizers of the framework's dialog, which must exist by
// now. m_pcModelChoice stays empty until UpdateModelNames fills it.
void KR_GUI_SteeringDialog::SetMinimalLayout() {
  auto* l_pcModels = new wxStaticBoxSizer(wxHORIZONTAL, m_pcModelConfigWindow, wxT("Models"));
  // Controls in a static box sizer are made children of the box itself, as wxWidgets advises; the
  // other bars do the same.
  m_pcModelChoice = new wxChoice(l_pcModels->GetStaticBox(), ID_MODEL_CHOICE, wxDefaultPosition, wxSize(100, -1));
  l_pcModels->Add(m_pcModelChoice, 1, wxEXPAND | wxALL, 5);
  l_pcModels->Add(new wxButton(l_pcModels->GetStaticBox(), ID_REFRESH_MODELS, wxT("Refresh")), 0, wxALL, 5);
  m_pcModelConfigSizer->Add(l_pcModels, 0, wxEXPAND | wxALL, 5);
  m_pcModelConfigSizer->SetSizeHints(m_pcModelConfigWindow);
  // The framework's export pane writes a net's own simulation while it runs, which a steered
  // run does not have; the steering exports are in the result area's menu. Its views box works
  // on the steering views, which have no rename.
  if (m_pcExportConfigWindow) m_pcExportConfigWindow->Disable();
  // The button is looked up by its ID among the dialog's children, and a layout without it is
  // simply left as it is.
  if (wxWindow* l_pcRename = FindWindow(KR_ID_BUTTON_RENAME_VIEW)) l_pcRename->Disable();
  CreateEditValuesBar();
  Layout();
}

// One lambda builds both panes, so places and parameters keep the same layout. It stores the new
// pane and editor through the member addresses passed in; the editors talk to the server through
// m_pcGUIClient, so the client must be set before this runs.
void KR_GUI_SteeringDialog::CreateEditValuesBar() {
  // With wxCP_NO_TLW_RESIZE, opening or closing a pane does not resize the dialog; the panes lie
  // in the scrolled window instead.
  const long l_nStyle = wxCP_DEFAULT_STYLE | wxCP_NO_TLW_RESIZE;
  auto l_fnPane = [&](const wxString& p_sPane, const wxString& p_sBox, const wxString& p_sKind, int p_nSelect,
                      int p_nReset, wxCollapsiblePane** p_ppcPane, KR_GUI_SteeringSubWindow** p_ppcEditor) {
    m_pcLeftSizer->Add(new wxStaticLine(m_pcScrolledWindow), 0, wxEXPAND | wxALL, 2);
    *p_ppcPane = new wxCollapsiblePane(m_pcScrolledWindow, ID_PANE, p_sPane, wxDefaultPosition, wxDefaultSize, l_nStyle);
    // The contents must be children of GetPane(), not of the collapsible pane itself, or they
    // would not fold away with it.
    wxWindow* l_pcWindow = (*p_ppcPane)->GetPane();
    auto* l_pcBox = new wxStaticBoxSizer(wxVERTICAL, l_pcWindow, p_sBox);
    *p_ppcEditor = new KR_GUI_SteeringSubWindow(l_pcBox->GetStaticBox(), m_pcGUIClient, p_sKind);
    l_pcBox->Add(*p_ppcEditor, 1, wxEXPAND | wxALL, 5);
    auto* l_pcButtons = new wxBoxSizer(wxHORIZONTAL);
    l_pcButtons->Add(new wxButton(l_pcBox->GetStaticBox(), p_nSelect, wxT("&Select")), 0, wxALL, 5);
    l_pcButtons->Add(new wxButton(l_pcBox->GetStaticBox(), p_nReset, wxT("&Reset")), 0, wxALL, 5);
    l_pcBox->Add(l_pcButtons, 0);
    auto* l_pcPaneSizer = new wxBoxSizer(wxVERTICAL);
    l_pcPaneSizer->Add(l_pcBox, 1, wxEXPAND | wxALL, 5);
    l_pcWindow->SetSizer(l_pcPaneSizer);
    l_pcPaneSizer->SetSizeHints(l_pcWindow);
    m_pcLeftSizer->Add(*p_ppcPane, 0, wxEXPAND | wxALL, 5);
  };
  l_fnPane(wxT("Steered places"), wxT("Edit Place Values"), wxT("Places"), ID_SELECT_PLACES, ID_RESET_MARKING,
           &m_pcPlacesPane, &m_pcPlacesEditor);
  l_fnPane(wxT("Steered parameters"), wxT("Edit Parameter Values"), wxT("Parameters"), ID_SELECT_PARAMETERS,
           ID_RESET_PARAMETERS, &m_pcParametersPane, &m_pcParametersEditor);
}

// Only creates the controls. The types come from SetupSimulators and the algorithms from
// ChangeSimulatorCategory, which also widen the choices beyond the 70 and 100 given here when the
// names need it.
void KR_GUI_SteeringDialog::CreateSimulatorBar() {
  auto* l_pcBox = new wxStaticBoxSizer(wxHORIZONTAL, this, wxT("Simulator"));
  wxWindow* l_pcParent = l_pcBox->GetStaticBox();
  l_pcBox->Add(new wxStaticText(l_pcParent, wxID_ANY, wxT("Type:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_pcCategoryChoice = new wxChoice(l_pcParent, ID_CATEGORY, wxDefaultPosition, wxSize(70, -1));
  l_pcBox->Add(m_pcCategoryChoice, 0, wxALL, 5);
  l_pcBox->Add(new wxStaticText(l_pcParent, wxID_ANY, wxT("Algorithm:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_pcAlgorithmChoice = new wxChoice(l_pcParent, wxID_ANY, wxDefaultPosition, wxSize(100, -1));
  l_pcBox->Add(m_pcAlgorithmChoice, 0, wxALL, 5);
  // The slider runs from 1 to 10 and starts at 10, the highest speed.
  m_pcSpeedSlider = new wxSlider(l_pcParent, ID_SPEED, 10, 1, 10, wxDefaultPosition, wxDefaultSize,
                                 wxSL_HORIZONTAL | wxSL_AUTOTICKS | wxSL_LABELS);
  m_pcSpeedSlider->SetToolTip(wxT("Simulator Speed (lower <-> higher)"));
  l_pcBox->Add(m_pcSpeedSlider, 1, wxEXPAND | wxALL, 5);
  l_pcBox->Add(new wxButton(l_pcParent, ID_SIMULATOR_SETTING, wxT("&Setting ...")), 0, wxALL, 5);
  m_pcMainSizer->Add(l_pcBox, 0, wxEXPAND | wxALL, 5);
}

void KR_GUI_SteeringDialog::CreatStatisticBar() {
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  m_pcStateLabel = new wxStaticText(this, wxID_ANY, wxT("Stopped"));
  m_pcStateLabel->SetToolTip(wxT("Simulator's current state"));
  m_pcRuntimeLabel = new wxStaticText(this, wxID_ANY, wxT("0.000 sec."));
  m_pcRuntimeLabel->SetToolTip(wxT("Simulation run time"));
  m_pcCurrentSimulatorLabel =
      new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(150, -1), wxST_NO_AUTORESIZE);
  m_pcCurrentSimulatorLabel->SetToolTip(wxT("Current Simulator"));
  m_pcProgressLabel = new wxStaticText(this, wxID_ANY, wxT("0 %"));
  m_pcProgressLabel->SetToolTip(wxT("Simulator progress (percentage)"));
  m_pcProgressGauge = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, wxSize(100, 20));
  m_pcProgressGauge->SetToolTip(wxT("simulator progress"));
  // The labels keep room for their widest text, so that a longer one never runs into the next.
  RoomFor(m_pcStateLabel, {wxT("Initializing"), wxT("Stopped"), wxT("Running"), wxT("Paused"), wxT("Disconnected")});
  // A number with a sign, five digits and a three-digit exponent stands for the longest runtime,
  // once for each unit.
  RoomFor(m_pcRuntimeLabel, {wxT("-8.8888e-888 hrs."), wxT("-8.8888e-888 min."), wxT("-8.8888e-888 sec.")});
  // The progress in the utility library's number form: up to 15 digits, an exponent below 1e-4.
  RoomFor(m_pcProgressLabel, {wxT("100 %"), wxT("88 %")});
  // No text is measured here, as the simulator names come from the server; just the width of 150
  // is kept.
  RoomFor(m_pcCurrentSimulatorLabel, {}, 150);
  for (wxWindow* l_pcControl : std::initializer_list<wxWindow*>{m_pcStateLabel, m_pcRuntimeLabel,
                                                                m_pcCurrentSimulatorLabel, m_pcProgressLabel,
                                                                m_pcProgressGauge})
    l_pcRow->Add(l_pcControl, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  m_pcMainSizer->Add(l_pcRow, 0, wxEXPAND | wxALL, 5);
}

void KR_GUI_SteeringDialog::CreateControlButtonBar() {
  auto* l_pcRow = new wxBoxSizer(wxHORIZONTAL);
  // The wxID_CANCEL of the last button also makes the Escape key act as Close.
  const std::pair<int, const wxChar*> l_aButtons[] = {{ID_START, wxT("&Start")},
                                                      {ID_STOP, wxT("&Stop")},
                                                      {ID_REFRESH, wxT("&Refresh")},
                                                      {ID_MORE, wxT("&...")},
                                                      {wxID_CANCEL, wxT("&Close")}};
  for (const auto& l_rButton : l_aButtons)
    l_pcRow->Add(new wxButton(this, l_rButton.first, l_rButton.second), 0, wxALL, 5);
  m_pcMainSizer->Add(l_pcRow, 0, wxALL, 5);
}

// Entry n of the type choice must stay category n of m_aSimulatorCategories, because
// CheckSelectedSimulator uses the selection as an index into it. Both are therefore emptied and
// filled together, and a failed read empties the list again in case it was partly filled.
void KR_GUI_SteeringDialog::SetupSimulators() {
  m_aSimulatorCategories.clear();
  m_pcCategoryChoice->Clear();
  if (!Check(m_pcGUIClient->ReadAvailableSimulators(m_aSimulatorCategories), wxT("reading the simulators"))) {
    m_aSimulatorCategories.clear();
    return;
  }
  for (const krsa::KR_SimulatorCategory& l_rCategory : m_aSimulatorCategories)
    m_pcCategoryChoice->Append(l_rCategory.m_sCategoryName);
  WidenToEntries(m_pcCategoryChoice, 70);
}

void KR_GUI_SteeringDialog::ChangeSimulatorCategory(const unsigned& p_nIndex) {
  // An index out of range, such as 0 while no category was read, leaves the algorithm choice
  // untouched.
  if (p_nIndex >= m_aSimulatorCategories.size()) return;
  m_pcAlgorithmChoice->Clear();
  for (const wxString& l_sName : m_aSimulatorCategories[p_nIndex].m_asSimulatorNames) m_pcAlgorithmChoice->Append(l_sName);
  if (m_pcAlgorithmChoice->GetCount() > 0) m_pcAlgorithmChoice->SetSelection(0);
  WidenToEntries(m_pcAlgorithmChoice, 100);
}

// Shows the simulator the server reports. If it reports none, the first category with the model's
// net type is taken, with its first algorithm. If no category fits either, the names stay empty:
// the algorithms of category 0 are listed, but nothing is selected in either choice.
void KR_GUI_SteeringDialog::SelectCurrentSimulator() {
  std::map<wxString, unsigned> l_mIndex;
  for (unsigned l_n = 0; l_n < m_aSimulatorCategories.size(); ++l_n)
    l_mIndex[m_aSimulatorCategories[l_n].m_sCategoryName] = l_n;
  wxString l_sCategory, l_sAlgorithm;
  if (m_bConnectionLost) return;
  const int l_nResult = m_pcGUIClient->ReadCurrentSimulatorName(l_sCategory, l_sAlgorithm);
  // Only a lost connection ends the method here; a request that failed with the connection intact
  // goes on to the fallback below.
  if (!Check(l_nResult, wxT("reading the current simulator")) && m_bConnectionLost) return;
  if (l_nResult != krsa::SUCCESS || l_sCategory.IsEmpty() || l_sAlgorithm.IsEmpty()) {
    KR_CHECK_POINTER(m_pcCurrentModel, return);
    l_sCategory.Clear();
    l_sAlgorithm.Clear();
    for (const krsa::KR_SimulatorCategory& l_rCategory : m_aSimulatorCategories)
      if (unsigned(l_rCategory.m_nNetType) == m_pcCurrentModel->GetNetType()) {
        l_sCategory = l_rCategory.m_sCategoryName;
        if (!l_rCategory.m_asSimulatorNames.empty()) l_sAlgorithm = l_rCategory.m_asSimulatorNames.front();
        break;
      }
  }
  auto l_it = l_mIndex.find(l_sCategory);
  // The algorithms must be listed before their name can be searched. ChangeSimulatorCategory
  // selects the first one, and the search below replaces that selection.
  ChangeSimulatorCategory(l_it == l_mIndex.end() ? 0u : l_it->second);
  // The search respects upper and lower case. A name not found gives wxNOT_FOUND, which clears the
  // selection.
  m_pcCategoryChoice->SetSelection(m_pcCategoryChoice->FindString(l_sCategory, true));
  m_pcAlgorithmChoice->SetSelection(m_pcAlgorithmChoice->FindString(l_sAlgorithm, true));
}

// A type that matches the model's net type passes without a question. In all other cases, also
// with nothing selected or no model, the user decides, and only Yes returns true.
bool KR_GUI_SteeringDialog::CheckSelectedSimulator() {
  const int l_nSelected = m_pcCategoryChoice->GetSelection();
  if (l_nSelected >= 0 && size_t(l_nSelected) < m_aSimulatorCategories.size() && m_pcCurrentModel &&
      unsigned(m_aSimulatorCategories[size_t(l_nSelected)].m_nNetType) == m_pcCurrentModel->GetNetType())
    return true;
  return KR_MESSAGEBOX(wxT("The selected simulator type does not best fit this net class. Do you want to proceed with "
                           "this settting?"),
                       wxT("warning"), wxYES_NO | wxCENTRE) == wxYES;
}

// Refills the choice in the order the server gives, which OnModelNameChanged relies on. After a
// failed read that brought no names the choice stays empty. Setting the selection from code sends
// no event, so this does not start a switch.
void KR_GUI_SteeringDialog::UpdateModelNames() {
  if (!m_pcCurrentModel || m_bConnectionLost) return;
  std::vector<wxString> l_asNames;
  Check(m_pcGUIClient->GetRuningModelNames(l_asNames), wxT("reading the running models"));
  m_pcModelChoice->Clear();
  int l_nSelected = 0;
  const wxString l_sCurrent = m_pcCurrentModel->GetModelName();
  for (size_t l_n = 0; l_n < l_asNames.size(); ++l_n) {
    m_pcModelChoice->Append(l_asNames[l_n]);
    if (l_asNames[l_n] == l_sCurrent) l_nSelected = int(l_n);
  }
  if (!l_asNames.empty()) m_pcModelChoice->SetSelection(l_nSelected);
  SetTitle(wxT("Steering GUI-") + l_sCurrent);
}

void KR_GUI_SteeringDialog::OnRefershModelNames(wxCommandEvent&) { UpdateModelNames(); }

void KR_GUI_SteeringDialog::OnModelNameChanged(wxCommandEvent&) {
  KR_CHECK_POINTER(m_pcGUIClient, return);
  KR_CHECK_POINTER(m_pcCurrentModel, return);
  if (m_bConnectionLost) return;
  const int l_nSelected = m_pcModelChoice->GetSelection();
  // Choosing the model already steered changes nothing, so its timers and windows are left
  // running.
  if (l_nSelected < 0 || m_pcModelChoice->GetString(unsigned(l_nSelected)) == m_pcCurrentModel->GetModelName()) return;
  // The message box and the notice below can let timer events through, so polling stops before the
  // model and its views are exchanged.
  StopRefreshTimers();
  if (m_bViewsChanged &&
      KR_MESSAGEBOX(wxT("Do you want to replace the server side model settings by your settings?"), wxT("Question"),
                    wxYES_NO, this) == wxYES) {
    // The edits of the current view go into the view first, since OverWriteModelViews sends what
    // the views hold.
    SaveCurrentViewSetting();
    OverWriteModelViews();
  }
  // The separate windows show views of the model that goes.
  CloseSteeringWindows();
  // The client receives the new model before it lets the old one go; a failed switch has cost
  // the connection.
  if (!m_bConnectionLost &&
      Check(m_pcGUIClient->_ChangeCurrentModel(unsigned(l_nSelected)), wxT("switching to another model"))) {
    // The old model is gone after the switch, so the pointer must be fetched again before anything
    // below uses it.
    m_pcCurrentModel = m_pcGUIClient->GetModel();
    {
      wxBusyInfo l_cNotice(wxBusyInfoFlags().Parent(this).Text(wxT("Sorting model information, please wait...")));
      // The interval is read into locals, so a failed read leaves the members and the shown fields
      // as they were.
      double l_dStart = 0, l_dEnd = 0, l_dStep = 0;
      if (Check(m_pcGUIClient->ReadSimulationInterval(l_dStart, l_dEnd, l_dStep), wxT("reading the interval"))) {
        m_dOutputStartPoint = l_dStart;
        m_dOutputEndPoint = l_dEnd;
        m_dOutputSamplingStep = l_dStep;
        ShowSimulationIntervals();
      }
    }
    // The row table sent earlier belonged to the old model; clearing the flag makes it count as
    // not sent for the new one.
    m_bRowsSent = false;
    // The views of the new model must be loaded before its active view can be chosen by index.
    UpdateModelViews();
    if (!m_bConnectionLost) ChangeViewTo(m_pcCurrentModel->GetActiveView());
    UpdateStatistics();
    SelectCurrentSimulator();
    // Each request depends on the one before having kept the connection, so a loss is reported
    // once and not again for every remaining step.
    if (!m_bConnectionLost) Check(m_pcPlacesEditor->LoadSteeredPositions(), wxT("reading the steered places"));
    if (!m_bConnectionLost) Check(m_pcParametersEditor->LoadSteeredPositions(), wxT("reading the steered parameters"));
    // Reset only after a successful switch, so edits still count as unsaved when the switch fails.
    m_bViewsChanged = false;
    SetTitle(wxT("Steering GUI-") + m_pcCurrentModel->GetModelName());
  }
  StartRefreshTimers();
}
