/*
 * Gathers the settings of an unfolding, runs it and ends the dialog with a code for the outcome.
 * OnDlgOk stays inside Start() for the whole run; meanwhile the unfolding calls ShowProgress,
 * which lets clicks through, so the handlers for Abort, Pause and Close run nested within OnDlgOk.
 * During a run they therefore only pass a request to the unfolding or set m_bCloseAsked, and the
 * dialog is ended by OnDlgOk once Start() has returned. The code is wxID_OK after success,
 * wxID_CANCEL after the user's own abort or close, and wxID_ABORT after a failure.
 */
#include "kr_gui/dialogs/coloured/KR_DLG_ColStUnfolding.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/evtloop.h>
#include <wx/filepicker.h>
#include <wx/gauge.h>
#include <wx/log.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/thread.h>

#include <algorithm>
#include <vector>

#include "kr_core/KR_ErrorLines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_gui/dialogs/simulation/KR_DLG_Simulation.h"
#include "kr_toolkit/KR_WDG_WindowFit.h"

namespace {

const wxChar* const UNFOLD_FILTER = wxT("Unfold files (*.ufd)|*.ufd");

// The most reasons a failure box lists.
const size_t MAX_REASONS = 8;

// The text of a log line without the place in the source it was written at ("file.cpp(12):  ").
wxString WithoutSourcePlace(const wxString& p_sLine) {
  // In "file.cpp(12):  Bad colour" the mark is found at 11 and the bracket at 8; the characters
  // between are digits, so the text from 15 on, "Bad colour", is returned.
  const size_t l_nEnd = p_sLine.find(wxT("):  "));
  const size_t l_nOpen = l_nEnd == wxString::npos ? wxString::npos : p_sLine.rfind(wxT('('), l_nEnd);
  // A line without the mark, without an opening bracket before it or with nothing between the
  // brackets is returned whole.
  if (l_nOpen == wxString::npos || l_nOpen + 1 == l_nEnd) return p_sLine;
  // Brackets holding anything but digits belong to the message itself, as in "set(a1):  empty",
  // which stays as it is.
  for (size_t l_n = l_nOpen + 1; l_n < l_nEnd; ++l_n)
    if (!wxIsdigit(p_sLine[l_n])) return p_sLine;
  return p_sLine.Mid(l_nEnd + 4);
}

}  // namespace

wxIMPLEMENT_CLASS(KR_DLG_ColStUnfolding, wxDialog);

// Start bears wxID_OK and Close wxID_CANCEL. Handling both here replaces the default of wxDialog,
// which would end the dialog at the click.
wxBEGIN_EVENT_TABLE(KR_DLG_ColStUnfolding, wxDialog)
  EVT_BUTTON(wxID_OK, KR_DLG_ColStUnfolding::OnDlgOk)
  EVT_BUTTON(wxID_CANCEL, KR_DLG_ColStUnfolding::OnDlgCancel)
  EVT_BUTTON(KR_DLG_ColStUnfolding::ID_PAUSE, KR_DLG_ColStUnfolding::OnPause)
  EVT_RADIOBUTTON(KR_DLG_ColStUnfolding::ID_UNFOLD, KR_DLG_ColStUnfolding::OnUnfoldRadioButton)
  EVT_RADIOBUTTON(KR_DLG_ColStUnfolding::ID_LOAD, KR_DLG_ColStUnfolding::OnUnLoadRadioButton)
wxEND_EVENT_TABLE()

KR_DLG_ColStUnfolding::KR_DLG_ColStUnfolding(KR_DS_ColPN_Unfolding* p_pcUnfolding, wxWindow* p_pcParent,
                                             const wxString& p_sTitle, long p_nStyle)
    : wxDialog(p_pcParent, wxID_ANY, p_sTitle, wxPoint(120, 120), wxDefaultSize,
               p_nStyle | wxSTAY_ON_TOP | wxMAXIMIZE_BOX | wxRESIZE_BORDER),
      m_pcUnfolding(p_pcUnfolding) {
  const wxSizerFlags l_cFlags = wxSizerFlags().Border(wxALL, 5);
  auto* l_pcTop = new wxBoxSizer(wxVERTICAL);

  auto* l_pcModes = new wxBoxSizer(wxVERTICAL);
  // wxRB_GROUP opens the group and the next radio button, made without it, joins; this order is
  // what makes the two exclude each other.
  m_pcUnfoldRadio = new wxRadioButton(this, ID_UNFOLD, wxT("Unfold"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  l_pcModes->Add(m_pcUnfoldRadio, l_cFlags);
  auto* l_pcLoadRow = new wxBoxSizer(wxHORIZONTAL);
  m_pcLoadRadio = new wxRadioButton(this, ID_LOAD, wxT("Load a file"));
  l_pcLoadRow->Add(m_pcLoadRadio, l_cFlags);
  m_pcLoadPicker = new wxFilePickerCtrl(this, ID_LOAD_PICKER, wxEmptyString, wxT("Browse"), UNFOLD_FILTER,
                                        wxDefaultPosition, wxDefaultSize,
                                        wxFLP_OPEN | wxFLP_USE_TEXTCTRL | wxFLP_CHANGE_DIR);
  KR_WDG_WindowFit::WidenPathField(m_pcLoadPicker);
  l_pcLoadRow->Add(m_pcLoadPicker, wxSizerFlags(1).Border(wxALL, 5));
  l_pcModes->Add(l_pcLoadRow, wxSizerFlags().Expand());
  l_pcTop->Add(l_pcModes, wxSizerFlags().Expand().Border(wxALL, 5));

  auto* l_pcWriteRow = new wxBoxSizer(wxHORIZONTAL);
  m_pcWriteBox = new wxCheckBox(this, wxID_ANY, wxT("Write to a file"));
  l_pcWriteRow->Add(m_pcWriteBox, l_cFlags);
  m_pcWritePicker = new wxFilePickerCtrl(this, wxID_ANY, wxEmptyString, wxT("Browse"), UNFOLD_FILTER,
                                         wxDefaultPosition, wxDefaultSize,
                                         wxFLP_SAVE | wxFLP_USE_TEXTCTRL | wxFLP_CHANGE_DIR);
  KR_WDG_WindowFit::WidenPathField(m_pcWritePicker);
  l_pcWriteRow->Add(m_pcWritePicker, wxSizerFlags(1).Border(wxALL, 5));
  l_pcTop->Add(l_pcWriteRow, wxSizerFlags().Expand().Border(wxALL, 5));

  // TransferChoices tells the engines apart by their position in this list, so a change of order
  // here must be made there too.
  const wxString l_asEngines[] = {wxT("IDD (zelk_util)"), wxT("Gecode (zelk_util)"), wxT("Gecode (intern)"),
                                  wxT("Generic (intern)")};
  m_pcEngineBox = new wxRadioBox(this, wxID_ANY, wxT("Engine"), wxDefaultPosition, wxDefaultSize, 4, l_asEngines, 1,
                                 wxRA_SPECIFY_COLS);
  m_pcEngineBox->SetSelection(2);
  l_pcTop->Add(m_pcEngineBox, wxSizerFlags().Expand().Border(wxALL, 5));

  auto* l_pcThreadRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcThreadRow->Add(new wxStaticText(this, wxID_ANY, wxT("Thread count")), l_cFlags);
  m_pcThreadChoice = new wxChoice(this, wxID_ANY);
  // GetCPUCount gives -1 when the number is unknown; the list then stays empty, hence the check
  // before an entry is selected.
  for (int l_n = 1; l_n <= wxThread::GetCPUCount(); ++l_n) m_pcThreadChoice->Append(wxString::Format(wxT("%d"), l_n));
  if (!m_pcThreadChoice->IsEmpty()) m_pcThreadChoice->SetSelection(0);
  l_pcThreadRow->Add(m_pcThreadChoice, l_cFlags);
  l_pcTop->Add(l_pcThreadRow, wxSizerFlags().Expand().Border(wxALL, 5));

  auto* l_pcButtonRow = new wxBoxSizer(wxHORIZONTAL);
  m_pcStartButton = new wxButton(this, wxID_OK, wxT("Start"));
  m_pcPauseButton = new wxButton(this, ID_PAUSE, wxT("Pause"));
  SetButton(m_pcStartButton, wxT("Start"), true);
  SetButton(m_pcPauseButton, wxT("Pause"), true);
  l_pcButtonRow->Add(m_pcStartButton, wxSizerFlags(1).Border(wxALL, 5));
  l_pcButtonRow->Add(m_pcPauseButton, wxSizerFlags(1).Border(wxALL, 5));
  l_pcTop->Add(l_pcButtonRow, wxSizerFlags().Expand().Border(wxALL, 5));

  auto* l_pcProgress = new wxBoxSizer(wxVERTICAL);
  m_pcGauge = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL);
  l_pcProgress->Add(m_pcGauge, wxSizerFlags().Expand().Border(wxALL, 5));
  auto* l_pcTimeRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcTimeRow->Add(new wxStaticText(this, wxID_ANY, wxT("Unfolding run time: ")), l_cFlags);
  m_pcRunTime = new wxStaticText(this, wxID_ANY, KR_DLG_Simulation::FormatStopWatch(0));
  l_pcTimeRow->Add(m_pcRunTime, wxSizerFlags(1).Border(wxALL, 5));
  l_pcProgress->Add(l_pcTimeRow, wxSizerFlags().Expand());
  l_pcTop->Add(l_pcProgress, wxSizerFlags(1).Expand().Border(wxALL, 5));

  auto* l_pcCloseRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcCloseRow->Add(new wxButton(this, wxID_CANCEL, wxT("Close")), l_cFlags);
  l_pcTop->Add(l_pcCloseRow, wxSizerFlags().Expand().Border(wxALL, 5));

  // SetValue sends no event, so OnUnfoldRadioButton does not run here.
  m_pcUnfoldRadio->SetValue(true);
  // Only the user's clicks change what is enabled; in the Unfold mode the load picker is unused.
  SetSizerAndFit(l_pcTop);
  SetMinSize(GetSize());
  Layout();
}

KR_DLG_ColStUnfolding::~KR_DLG_ColStUnfolding() {
  // The refresh callback captures this dialog, and the unfolding may live on after it; a callback
  // left behind would call into a destroyed window.
  if (m_pcUnfolding) m_pcUnfolding->SetRefresh(nullptr);
}

void KR_DLG_ColStUnfolding::SetUnfoldingStopWatch(long p_nMilliseconds) {
  // In the form the simulation dialogs show their run times in.
  m_pcRunTime->SetLabel(KR_DLG_Simulation::FormatStopWatch(p_nMilliseconds));
}

void KR_DLG_ColStUnfolding::SetButton(wxButton* p_pcButton, const wxString& p_sLabel, bool p_bGreen) {
  p_pcButton->SetLabel(p_sLabel);
  p_pcButton->SetBackgroundColour(p_bGreen ? *wxGREEN : *wxRED);
  p_pcButton->Refresh();
}

// Works on a copy of the present settings, so fields this dialog does not show keep their values.
// In the load mode only the mode and the file name change. False means that nothing was stored and
// the run must not start.
bool KR_DLG_ColStUnfolding::TransferChoices() {
  KR_DS_UnfoldingSettings l_cSettings = m_pcUnfolding->GetSettings();
  if (m_pcLoadRadio->GetValue()) {
    l_cSettings.m_sUnfoldingMode = wxT("Load");
    l_cSettings.m_sLoadFileName = m_pcLoadPicker->GetPath();
    m_pcUnfolding->SetSettings(l_cSettings);
    return true;
  }
  unsigned long l_nThreads = 0;
  // The thread count is read from the text of the entry. With nothing selected the text is empty
  // and the conversion fails.
  if (!m_pcThreadChoice->GetStringSelection().ToULong(&l_nThreads) || l_nThreads == 0) return false;
  l_cSettings.m_sUnfoldingMode = wxT("Unfold");
  // At most one of the three flags is set: position 1 sets only m_bGecodeEngine, and position 3,
  // "Generic (intern)", is expressed by all three being false.
  const int l_nEngine = m_pcEngineBox->GetSelection();
  l_cSettings.m_bIDDEngine = l_nEngine == 0;
  l_cSettings.m_bGecodeEngine = l_nEngine == 1;
  l_cSettings.m_bCSPEngine = l_nEngine == 2;
  l_cSettings.m_bWriteToFile = m_pcWriteBox->GetValue();
  // With the box unticked, the file name stored earlier is kept.
  if (l_cSettings.m_bWriteToFile) l_cSettings.m_sWriteFileName = m_pcWritePicker->GetPath();
  l_cSettings.m_nThreadCount = l_nThreads;
  m_pcUnfolding->SetSettings(l_cSettings);
  return true;
}

// One button both starts and aborts. A second click arrives while the first call is still inside
// Start(), and m_bRunning tells the two apart.
void KR_DLG_ColStUnfolding::OnDlgOk(wxCommandEvent&) {
  if (m_bRunning) {
    // "Abort": the run ends before the next transition; Start then fails.
    m_pcUnfolding->Abort();
    return;
  }
  // Each step runs only if the one before succeeded; a refusal leaves the dialog open and its
  // buttons unchanged.
  if (!Validate() || !TransferDataFromWindow() || !TransferChoices()) return;
  m_pcGauge->SetValue(0);
  SetButton(m_pcStartButton, wxT("Abort"), false);
  // Draws the red "Abort" at once, since the normal event loop does not get its turn again until
  // Start() returns.
  Update();
  // Must be set before Start() can let clicks through, or a click on "Abort" would be taken for
  // another start.
  m_bRunning = true;
  m_pcUnfolding->SetRefresh([this]() { ShowProgress(); });
  // What the run reports, shown when it fails: the coloured net's reports of every thread and
  // the errors logged here.
  KR_CPN_ErrorSink::Recorder l_cReports;
  std::vector<wxString> l_vLogged;
  bool l_bResult = false;
  {
    // The chain collects the messages while they still go to the previous log target. Its block
    // ends right after the run, which restores that target; l_vLogged is declared outside, so it
    // outlives the chain and can be read later.
    wxLogChain l_cChain(new KR_ErrorLines(&l_vLogged));
    l_bResult = m_pcUnfolding->Start();
  }
  // From here on no progress call reaches the dialog.
  m_pcUnfolding->SetRefresh(nullptr);
  m_bRunning = false;
  m_pcGauge->SetValue(l_bResult ? 100 : m_pcGauge->GetValue());
  SetUnfoldingStopWatch(m_pcUnfolding->ElapsedMilliseconds());
  // A run aborted while paused would otherwise leave the button at "Resume".
  SetButton(m_pcPauseButton, wxT("Pause"), true);
  if (l_bResult) SetButton(m_pcStartButton, wxT("Start"), true);
  // The user's own abort or close ends with Cancel; a run that failed says why and ends with
  // Abort.
  if (!l_bResult && !m_bCloseAsked && !m_pcUnfolding->Aborted()) {
    ShowFailure(l_cReports.Take(), l_vLogged);
    End(wxID_ABORT);
    return;
  }
  // A close asked for during the run wins over its result: even if Start() still succeeds, the
  // caller gets wxID_CANCEL.
  End(l_bResult && !m_bCloseAsked ? wxID_OK : wxID_CANCEL);
}

// Builds one box from the logged lines and the reports, with equal reasons listed once and in the
// order they were first met.
void KR_DLG_ColStUnfolding::ShowFailure(const std::vector<KR_CPN_Report>& p_vReports,
                                        const std::vector<wxString>& p_vLogged) {
  // A run that showed its error in a box of its own has said why.
  for (const KR_CPN_Report& l_rReport : p_vReports)
    if (!l_rReport.m_sCaption.IsEmpty() && (l_rReport.m_nStyle & wxICON_ERROR)) return;
  std::vector<wxString> l_vReasons;
  // The source place is cut off before comparing, so "a.cpp(1):  No colour" and "b.cpp(2):  No
  // colour" count as one reason.
  auto l_fAdd = [&l_vReasons](const wxString& p_sText) {
    wxString l_sReason = WithoutSourcePlace(p_sText);
    l_sReason.Trim(true).Trim(false);
    if (!l_sReason.IsEmpty() && std::find(l_vReasons.begin(), l_vReasons.end(), l_sReason) == l_vReasons.end())
      l_vReasons.push_back(l_sReason);
  };
  // The logged lines go in first, so when there are more than MAX_REASONS, it is the later reports
  // that drop out of the list.
  for (const wxString& l_sLine : p_vLogged) l_fAdd(l_sLine);
  for (const KR_CPN_Report& l_rReport : p_vReports) l_fAdd(l_rReport.m_sText);
  wxString l_sText = wxT("The unfolding failed.");
  // Each reason brings its own line break; this extra one leaves an empty line under the heading.
  if (!l_vReasons.empty()) l_sText += wxT("\n");
  for (size_t l_n = 0; l_n < l_vReasons.size() && l_n < MAX_REASONS; ++l_n) l_sText += wxT("\n") + l_vReasons[l_n];
  // With 11 distinct reasons, 8 are listed and the last line says "(and 3 more in the log)".
  if (l_vReasons.size() > MAX_REASONS)
    l_sText += wxString::Format(wxT("\n(and %zu more in the log)"), l_vReasons.size() - MAX_REASONS);
  KR_MESSAGEBOX(l_sText, wxT("Unfolding"), wxOK | wxICON_ERROR, this);
}

// Called by the unfolding from within Start(). The handlers of this dialog may run inside the
// yield below, so nothing they do may destroy the dialog.
void KR_DLG_ColStUnfolding::ShowProgress() {
  m_pcGauge->SetValue(m_pcUnfolding->Progress());
  SetUnfoldingStopWatch(m_pcUnfolding->ElapsedMilliseconds());
  Update();
  // Only the user's input and the redraws: no timers or idle work of other windows run inside
  // the holder's wait.
  if (wxEventLoopBase* l_pcLoop = wxEventLoopBase::GetActive())
    l_pcLoop->YieldFor(wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT);
}

// Also reached through the close box of the window, which wxDialog turns into a wxID_CANCEL click.
void KR_DLG_ColStUnfolding::OnDlgCancel(wxCommandEvent&) {
  if (m_bRunning) {
    // Closing during a run ends the run first; the dialog ends once Start has returned.
    m_bCloseAsked = true;
    m_pcUnfolding->Abort();
    return;
  }
  End(wxID_CANCEL);
}

// EndModal may only be used while a modal loop runs. A dialog shown without one is hidden with its
// return code set; destroying it is left to its owner.
void KR_DLG_ColStUnfolding::End(int p_nCode) {
  if (IsModal()) {
    EndModal(p_nCode);
  } else {
    SetReturnCode(p_nCode);
    Hide();
  }
}

// The paused state is held by the unfolding, and the label is derived from it, so the two agree
// after each click.
void KR_DLG_ColStUnfolding::OnPause(wxCommandEvent&) {
  const bool l_bWasPaused = m_pcUnfolding->Paused();
  m_pcUnfolding->Pause(!l_bWasPaused);
  if (l_bWasPaused) SetButton(m_pcPauseButton, wxT("Pause"), true);
  else SetButton(m_pcPauseButton, wxT("Resume"), false);
  Update();
}

// The load picker and the four unfold controls are enabled in turn. This is for the user's eyes
// only: TransferChoices goes by the radio button, not by what is enabled.
void KR_DLG_ColStUnfolding::EnableUnfoldChoices(bool p_bUnfold) {
  m_pcLoadPicker->Enable(!p_bUnfold);
  m_pcWriteBox->Enable(p_bUnfold);
  m_pcWritePicker->Enable(p_bUnfold);
  m_pcEngineBox->Enable(p_bUnfold);
  m_pcThreadChoice->Enable(p_bUnfold);
}

void KR_DLG_ColStUnfolding::OnUnfoldRadioButton(wxCommandEvent&) { EnableUnfoldChoices(true); }

void KR_DLG_ColStUnfolding::OnUnLoadRadioButton(wxCommandEvent&) { EnableUnfoldChoices(false); }
