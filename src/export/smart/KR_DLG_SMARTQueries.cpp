// The configurator's query pages: the CTL text, the steady-state and transient lists with their
// editors and files, the check before OK, OK and Cancel, and the refresh of the partition lists
// and of the canvas.
#include <wx/checkbox.h>
#include <wx/ffile.h>
#include <wx/file.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

#include "export/smart/KR_CTL_SMART.h"
#include "export/smart/KR_ExportConfiguration.h"
#include "export/smart/KR_ExportSMART.h"
#include "export/smart/KR_IL_SMART.h"
#include "kr_core/KR_Core.h"
#include "kr_core/KR_AtomicFile.h"
#include "kr_core/KR_PlainFile.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "export/smart/KR_DLG_SMART.h"

namespace {

// Turns the events of the query pages into edits of one CTL text and two list boxes of conditions.
// Editors and IL files feed a list through ReplaceOrAppend, and a click on a line copies it back
// to its editor, so click, edit and add changes a line in place. A transient line packs time and
// condition into one string, which ConditionOf and TimeOf take apart again. The exporter's CTL and
// IL checkers answer with a text that is empty when there is no error. OnDlgOk saves the settings
// after PreCheck has accepted what the controls hold.
const wxChar* const kCTLFiles = wxT("CTL Files (*.ctl)|*.ctl");
const wxChar* const kILFiles = wxT("IL Files (*.il)|*.il");
// The width of this text stands as the number 4 in ConditionOf and in Transform_CTL_IL_toSMART,
// which searches for the same text; change them together.
const wxChar* const kSeparator = wxT(" at ");

// The path the user chooses, or empty for Cancel.
wxString AskFile(wxWindow* p_pcParent, const wxString& p_sWildcard, bool p_bSave) {
  wxFileDialog l_cDialog(p_pcParent, wxEmptyString, wxEmptyString, wxEmptyString, p_sWildcard,
                         p_bSave ? wxFD_SAVE | wxFD_CHANGE_DIR : wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR);
  return l_cDialog.ShowModal() == wxID_OK ? l_cDialog.GetPath() : wxString();
}

// The whole file as UTF-8; false, with a box saying why, when it cannot be read (a pipe or a
// device is not waited on).
bool ReadText(const wxString& p_sPath, wxString* p_psText) {
  wxString l_sReason;
  if (KR_ReadPlainFile(p_sPath, wxConvUTF8, p_psText, &l_sReason)) return true;
  KR_MESSAGEBOX(l_sReason, wxT("Error"), wxOK | wxICON_ERROR);
  return false;
}

// The condition of a transient line: what follows the first separator; the whole line when it
// has none (the check before OK refuses such a line).
wxString ConditionOf(const wxString& p_sLine) {
  // The first separator is the right one because the time stands in front: in "5 at a>1" it is
  // found at 1, and Mid(5) gives "a>1". A later " at " stays part of the condition.
  const int l_nAt = p_sLine.Find(kSeparator);
  return l_nAt == wxNOT_FOUND ? p_sLine : p_sLine.Mid(size_t(l_nAt) + 4);
}

// The part before the separator, empty for " at a>1". Without a separator it is the whole line, so
// TransienteList_Click tests for one before it uses this.
wxString TimeOf(const wxString& p_sLine) {
  const int l_nAt = p_sLine.Find(kSeparator);
  return l_nAt == wxNOT_FOUND ? p_sLine : p_sLine.Left(size_t(l_nAt));
}

void ShowError(const wxString& p_sText) {
  KR_MESSAGEBOX(p_sText, wxT("Error"), wxOK | wxICON_ERROR, nullptr, -1, -1);
}

void NoLineChosen() { KR_MESSAGEBOX(wxT("no line is choose"), wxT("Information"), wxOK, nullptr, -1, -1); }

}  // namespace

void KR_DLG_SMART::WriteText(const wxString& p_sPath, const wxString& p_sText) {
  wxString l_sReason;
  if (!KR_AtomicFile::WriteText(p_sPath, p_sText, &l_sReason))
    ShowError(wxT("the file '") + p_sPath + wxT("' could not be written: ") + l_sReason);
}

bool KR_DLG_SMART::ValidateAndTransfer() { return Validate() && TransferDataFromWindow(); }

void KR_DLG_SMART::ShowCheck(const wxString& p_sError, const wxString& p_sSuccess) {
  if (!p_sError.IsEmpty())
    ShowError(p_sError);
  else
    KR_MESSAGEBOX(p_sSuccess, wxEmptyString, wxOK, nullptr, -1, -1);
}

// The selection decides between editing and adding: a selected line is overwritten, and only with
// nothing selected does the list grow. ADD and LOAD of both lists go through here.
void KR_DLG_SMART::ReplaceOrAppend(wxListBox* p_pcList, const wxString& p_sLine) {
  const int l_nSelected = p_pcList->GetSelection();
  if (l_nSelected != wxNOT_FOUND)
    p_pcList->SetString(unsigned(l_nSelected), p_sLine);
  else
    p_pcList->Append(p_sLine);
}

void KR_DLG_SMART::CTL_LOAD(wxCommandEvent&) {
  ValidateAndTransfer();
  const wxString l_sPath = AskFile(this, kCTLFiles, false);
  wxString l_sText;
  if (l_sPath.IsEmpty() || !ReadText(l_sPath, &l_sText)) return;
  // The loaded text goes behind what the editor already holds, with nothing put between the two.
  m_pcTextCtrlCTL->SetValue(m_pcTextCtrlCTL->GetValue() + l_sText);
}

void KR_DLG_SMART::CTL_SAVE(wxCommandEvent&) {
  const wxString l_sPath = AskFile(this, kCTLFiles, true);
  if (!l_sPath.IsEmpty()) WriteText(l_sPath, m_pcTextCtrlCTL->GetValue());
}

void KR_DLG_SMART::CTL_CLEAR(wxCommandEvent&) { m_pcTextCtrlCTL->SetValue(wxEmptyString); }

void KR_DLG_SMART::CTL_CHECK(wxCommandEvent&) {
  const wxString l_sText = m_pcTextCtrlCTL->GetValue();
  // No text is no error: PreCheck lets an empty CTL page pass as well.
  if (l_sText.IsEmpty()) return;
  ShowCheck(m_pcExportSMART->GetCTL()->CTL_Check(l_sText), wxT("CTL conform!"));
}

void KR_DLG_SMART::SteadyState_ADD(wxCommandEvent&) {
  const wxString l_sCondition = m_pcTextCtrlSteadyState->GetValue();
  // An empty condition would reach the file as a broken measure.
  if (l_sCondition.Strip(wxString::both).IsEmpty()) {
    ShowError(wxT("the condition is empty"));
    return;
  }
  ReplaceOrAppend(m_pcListBoxSteadyState, l_sCondition);
}

void KR_DLG_SMART::SteadyState_REMOVE(wxCommandEvent&) {
  const int l_nSelected = m_pcListBoxSteadyState->GetSelection();
  if (l_nSelected != wxNOT_FOUND) m_pcListBoxSteadyState->Delete(unsigned(l_nSelected));
}

void KR_DLG_SMART::SteadyState_CLEAR(wxCommandEvent&) { m_pcListBoxSteadyState->Clear(); }

void KR_DLG_SMART::SteadyState_CHECK(wxCommandEvent&) {
  const int l_nSelected = m_pcListBoxSteadyState->GetSelection();
  if (l_nSelected == wxNOT_FOUND) {
    NoLineChosen();
    return;
  }
  // The selected list line is checked, not the editor, so edits not yet added have no influence.
  ShowCheck(m_pcExportSMART->GetIL()->IL_Check(m_pcListBoxSteadyState->GetString(unsigned(l_nSelected))),
            wxT("IL conform!"));
}

void KR_DLG_SMART::SteadyState_LOAD(wxCommandEvent&) {
  const wxString l_sCondition = IL_LOAD();
  // An empty result covers Cancel, an unreadable file and a file without a condition; in each case
  // the list stays as it was.
  if (!l_sCondition.IsEmpty()) ReplaceOrAppend(m_pcListBoxSteadyState, l_sCondition);
}

void KR_DLG_SMART::SteadyState_SAVE(wxCommandEvent&) {
  const int l_nSelected = m_pcListBoxSteadyState->GetSelection();
  if (l_nSelected != wxNOT_FOUND) IL_SAVE(m_pcListBoxSteadyState->GetString(unsigned(l_nSelected)));
}

void KR_DLG_SMART::SteadyStateList_Click(wxCommandEvent&) {
  ValidateAndTransfer();
  const int l_nSelected = m_pcListBoxSteadyState->GetSelection();
  if (l_nSelected != wxNOT_FOUND) m_pcTextCtrlSteadyState->SetValue(m_pcListBoxSteadyState->GetString(unsigned(l_nSelected)));
}

void KR_DLG_SMART::Transiente_ADD(wxCommandEvent&) {
  // Tested before the time is rewritten below, so a refused add leaves both fields as typed.
  if (m_pcTextCtrlTransiente->GetValue().Strip(wxString::both).IsEmpty()) {
    ShowError(wxT("the condition is empty"));
    return;
  }
  const wxString l_sTime = m_pcTextCtrlTransienteTime->GetValue().Strip(wxString::both);
  if (!l_sTime.IsEmpty()) {
    // Only whole times stand: the absolute value of a decimal integer, else no time at all.
    long l_nTime = 0;
    // The absolute value of LONG_MIN does not fit a long, so it counts as no time. "-5" becomes
    // "5", "007" becomes "7", and "2.5" or "abc" leaves the field empty.
    const bool l_bWhole = l_sTime.ToLong(&l_nTime, 10) && l_nTime != LONG_MIN;
    m_pcTextCtrlTransienteTime->SetValue(l_bWhole ? wxString::Format(wxT("%ld"), l_nTime < 0 ? -l_nTime : l_nTime)
                                                  : wxString());
  }
  // The time is read back from the field, which by now holds the cleaned value. An empty one gives
  // a line that begins with the separator, such as " at a>1", which the export takes as a query at
  // the default time.
  ReplaceOrAppend(m_pcListBoxTransiente,
                  m_pcTextCtrlTransienteTime->GetValue() + kSeparator + m_pcTextCtrlTransiente->GetValue());
}

void KR_DLG_SMART::Transiente_REMOVE(wxCommandEvent&) {
  const int l_nSelected = m_pcListBoxTransiente->GetSelection();
  if (l_nSelected != wxNOT_FOUND) m_pcListBoxTransiente->Delete(unsigned(l_nSelected));
}

void KR_DLG_SMART::Transiente_CLEAR(wxCommandEvent&) { m_pcListBoxTransiente->Clear(); }

void KR_DLG_SMART::Transiente_CHECK(wxCommandEvent&) {
  const int l_nSelected = m_pcListBoxTransiente->GetSelection();
  if (l_nSelected == wxNOT_FOUND) {
    NoLineChosen();
    return;
  }
  ShowCheck(m_pcExportSMART->GetIL()->IL_Check(ConditionOf(m_pcListBoxTransiente->GetString(unsigned(l_nSelected)))),
            wxT("IL conform!"));
}

void KR_DLG_SMART::Transiente_LOAD(wxCommandEvent&) {
  const wxString l_sCondition = IL_LOAD();
  // IL_SAVE writes a condition without its time, so a loaded one starts with time 1, as "1 at
  // a>1"; a click on the line brings both parts into the editors.
  if (!l_sCondition.IsEmpty()) ReplaceOrAppend(m_pcListBoxTransiente, wxString(wxT("1")) + kSeparator + l_sCondition);
}

void KR_DLG_SMART::Transiente_SAVE(wxCommandEvent&) {
  const int l_nSelected = m_pcListBoxTransiente->GetSelection();
  if (l_nSelected != wxNOT_FOUND) IL_SAVE(ConditionOf(m_pcListBoxTransiente->GetString(unsigned(l_nSelected))));
}

void KR_DLG_SMART::TransienteList_Click(wxCommandEvent&) {
  ValidateAndTransfer();
  const int l_nSelected = m_pcListBoxTransiente->GetSelection();
  if (l_nSelected == wxNOT_FOUND) return;
  const wxString l_sLine = m_pcListBoxTransiente->GetString(unsigned(l_nSelected));
  m_pcTextCtrlTransiente->SetValue(ConditionOf(l_sLine));
  // TimeOf would return the whole line when there is no separator, and the condition would then
  // show in the time field too.
  m_pcTextCtrlTransienteTime->SetValue(l_sLine.Find(kSeparator) == wxNOT_FOUND ? wxString() : TimeOf(l_sLine));
}

// Takes one condition from a file: the first line that is neither blank nor a // comment. The
// lines after it are ignored.
wxString KR_DLG_SMART::IL_LOAD() {
  const wxString l_sPath = AskFile(this, kILFiles, false);
  wxString l_sText;
  if (l_sPath.IsEmpty() || !ReadText(l_sPath, &l_sText)) return wxString();
  // The null character switches off wxSplit's escape character, so backslashes in the file stay as
  // they are. Each piece is a copy that Trim may change; Trim also removes the carriage return of
  // a CRLF line end.
  for (wxString l_sPiece : wxSplit(l_sText, wxT('\n'), wxT('\0'))) {
    l_sPiece.Trim(true).Trim(false);
    if (!l_sPiece.IsEmpty() && !l_sPiece.StartsWith(wxT("//"))) return l_sPiece;
  }
  return wxString();
}

void KR_DLG_SMART::IL_SAVE(const wxString& p_sCondition) {
  const wxString l_sPath = AskFile(this, kILFiles, true);
  if (!l_sPath.IsEmpty()) WriteText(l_sPath, p_sCondition);
}

// Stops at the first error in the order CTL, steady-state, transient, and shows one box for it. An
// empty CTL text and empty lists pass, so a configuration without queries is accepted.
bool KR_DLG_SMART::PreCheck() {
  const wxString l_sCTL = m_pcTextCtrlCTL->GetValue();
  if (!l_sCTL.IsEmpty()) {
    const wxString l_sError = m_pcExportSMART->GetCTL()->CTL_Check(l_sCTL);
    if (!l_sError.IsEmpty()) {
      ShowError(wxT("CTL Analyse error\n") + l_sError);
      return false;
    }
  }
  KR_IL_SMART* l_pcIL = m_pcExportSMART->GetIL();
  for (unsigned i = 0; i < m_pcListBoxSteadyState->GetCount(); ++i) {
    const wxString l_sError = l_pcIL->IL_Check(m_pcListBoxSteadyState->GetString(i));
    if (!l_sError.IsEmpty()) {
      ShowError(wxString::Format(wxT("SteadyState Analyse line:%d\n"), int(i + 1)) + l_sError);
      return false;
    }
  }
  for (unsigned i = 0; i < m_pcListBoxTransiente->GetCount(); ++i) {
    const wxString l_sLine = m_pcListBoxTransiente->GetString(i);
    // A line without the separator has no condition of its own to translate.
    const wxString l_sError = l_sLine.Find(kSeparator) == wxNOT_FOUND
                                  ? wxString(wxT("the line has no \" at \" between time and condition"))
                                  : l_pcIL->IL_Check(ConditionOf(l_sLine));
    if (!l_sError.IsEmpty()) {
      ShowError(wxString::Format(wxT("Tansiente Analyse line:%d\n"), int(i + 1)) + l_sError);
      return false;
    }
  }
  return true;
}

void KR_DLG_SMART::OnDlgOk(wxCommandEvent&) {
  // The order counts: the controls are validated and transferred before PreCheck, and savesettings
  // runs only when all three agree. A refusal leaves the dialog open.
  if (Validate() && TransferDataFromWindow() && PreCheck()) {
    savesettings();
    // EndModal is meant for a dialog run by ShowModal; otherwise the return code is set and the
    // window hidden by hand.
    if (IsModal()) {
      EndModal(wxID_OK);
    } else {
      SetReturnCode(wxID_OK);
      Show(false);
    }
  }
  UpdateCanvas();
}

void KR_DLG_SMART::OnDlgCancel(wxCommandEvent&) {
  if (Validate() && TransferDataFromWindow()) {
    if (IsModal()) {
      EndModal(wxID_CANCEL);
    } else {
      SetReturnCode(wxID_CANCEL);
      Show(false);
    }
  }
  UpdateCanvas();
}

void KR_DLG_SMART::UpdateListboxes() {
  if (!m_pcListBoxPartitions || !m_pcConfiguration) return;
  // Both selections are read before Set, which replaces the entries and drops the selection.
  const int l_nPartition = m_pcListBoxPartitions->GetSelection();
  const int l_nFree = m_pcListBoxFreePlaces->GetSelection();
  m_pcListBoxPartitions->Set(m_pcConfiguration->GetPartitions_aswxArrayString());
  m_pcListBoxFreePlaces->Set(m_pcConfiguration->GetALLusableElementsforPartition_aswxArrayString());
  m_pcListBoxPartitionPlaces->Clear();
  if (l_nPartition != wxNOT_FOUND) {
    // The list box counts from 0 and the configuration from 1, so row 0 shows partition 1. If the
    // selected partition was the last and is now deleted, the array comes back empty and no row is
    // selected.
    m_pcListBoxPartitionPlaces->Set(m_pcConfiguration->GetPartition_aswxArrayString(l_nPartition + 1));
    if (unsigned(l_nPartition) < m_pcListBoxPartitions->GetCount()) m_pcListBoxPartitions->SetSelection(l_nPartition);
  }
  // With the last of three rows selected, index 2, and one place taken away, 2 is not below the
  // new count of 2, so the selection falls back to row 0. A list with entries thus keeps a
  // selected place.
  if (l_nFree != wxNOT_FOUND && unsigned(l_nFree) < m_pcListBoxFreePlaces->GetCount())
    m_pcListBoxFreePlaces->SetSelection(l_nFree);
  else if (!m_pcListBoxFreePlaces->IsEmpty())
    m_pcListBoxFreePlaces->SetSelection(0);
}

void KR_DLG_SMART::UpdateCanvas() {
  if (m_pcExportSMART) m_pcExportSMART->RedrawNet();
}
