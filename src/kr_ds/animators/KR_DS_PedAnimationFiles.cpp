// The token game's marking (".mseq") and step-sequence (".tseq") files: recording within the
// pre-step and replaying recorded steps. Kept apart from the step itself, which it only feeds.
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/textfile.h>
#include <wx/tokenzr.h>

#include <algorithm>

#include "kr_core/KR_AtomicFile.h"
#include "kr_core/KR_PlainFile.h"
#include "kr_core/KR_TextFile.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/animators/KR_DS_PlaceAnimator.h"
#include "kr_ds/animators/KR_DS_TransAnimator.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/animators/KR_DS_PedAnimation.h"

namespace {

void ShowError(const wxString& p_sText) {
  KR_MESSAGEBOX(p_sText, wxT("Error"), wxOK | wxICON_ERROR);
}

wxString AttributeText(KR_DS_Node* p_pcNode, const wxString& p_sName) {
  KR_DS_Attribute* l_pcAttribute = p_pcNode ? p_pcNode->GetAttribute(p_sName) : nullptr;
  return l_pcAttribute ? l_pcAttribute->GetValueString() : wxString();
}

// The leading digits of "id.name" as a number; 0 without digits.
long ReadId(const wxString& p_sField) {
  long l_nId = 0;
  for (wxUniChar l_cChar : p_sField) {
    if (l_cChar < '0' || l_cChar > '9') break;
    const long l_nDigit = static_cast<long>(l_cChar.GetValue() - '0');
    if (__builtin_mul_overflow(l_nId, 10L, &l_nId) || __builtin_add_overflow(l_nId, l_nDigit, &l_nId))
      return -1;
  }
  return l_nId;
}

// The fields of a line split at runs of spaces.
wxArrayString Fields(const wxString& p_sLine) {
  return wxStringTokenize(p_sLine, wxT(" "), wxTOKEN_STRTOK);
}

// A whole decimal number, nothing else.
bool ReadLong(const wxString& p_sText, long& p_rnValue) {
  return p_sText.Strip(wxString::both).ToLong(&p_rnValue, 10);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// recording

wxString KR_DS_PedAnimation::ExportHeader() const {
  if (m_nExportKind == 0) {
    wxString l_sHeader = wxT("Time");
    for (KR_DS_PlaceAnimator* l_pcPlace : m_lPlaces)
      l_sHeader << wxT(",") << AttributeText(l_pcPlace->GetNode(), wxT("Name"));
    return l_sHeader;
  }
  // The mode actually played, so that a replay plays the same way.
  const wxChar* l_pchMode = m_nStepping == KR_ANIM_STEP_MAXIMUM  ? wxT("Maximum")
                            : m_nStepping == KR_ANIM_STEP_SINGLE ? wxT("Single")
                                                                 : wxT("Intermediate");
  return wxString::Format(wxT("Stepping:%s,AC:%s,transition="), l_pchMode,
                          m_bAutoConcurrency ? wxT("Enabled") : wxT("Disabled"));
}

bool KR_DS_PedAnimation::ExportDetails(const KR_DS_ExportRequest& p_rcRequest) {
  long l_nStart = 0, l_nEvery = 0, l_nStop = 0;
  if (!ReadLong(p_rcRequest.m_sStart, l_nStart) || !ReadLong(p_rcRequest.m_sEvery, l_nEvery) ||
      !ReadLong(p_rcRequest.m_sStop, l_nStop)) {
    ShowError(wxT("Only integer values are accepted."));
    return false;
  }
  // Every step is a multiple of 1; 0 or less would divide by nothing.
  if (l_nEvery < 1) {
    ShowError(wxT("Every has to be at least 1."));
    return false;
  }
  if (p_rcRequest.m_nKind != 0 && p_rcRequest.m_nKind != 1) return false;
  const wxString l_sFile = p_rcRequest.m_sFile + (p_rcRequest.m_nKind == 0 ? wxT(".mseq") : wxT(".tseq"));
  if (wxFileName::FileExists(l_sFile) &&
      KR_MESSAGEBOX(wxT("File already exists. Do you want to overwrite it?"), wxT("Overwrite"),
                    wxYES_NO) != wxYES) {
    ShowError(wxT("Export failed"));
    return false;
  }
  // The old recording ends here, whatever becomes of the new one.
  m_bExport = false;
  m_sExportFile = l_sFile;
  m_nExportStart = l_nStart;
  m_nExportEvery = l_nEvery;
  m_nExportStop = l_nStop;
  m_nExportKind = p_rcRequest.m_nKind;
  // The header replaces the file in one piece; the records are appended to it later.
  wxString l_sReason;
  if (!KR_AtomicFile::WriteText(l_sFile, ExportHeader() + wxT("\n"), &l_sReason)) {
    KR_LOGERROR_(KR_AT(l_sFile + wxT(": ") + l_sReason));
    ShowError(wxFileName::FileExists(l_sFile) ? wxT("Error in opening file.")
                                              : wxT("Error in creating file."));
    return false;
  }
  m_bExport = true;
  return true;
}

bool KR_DS_PedAnimation::ExportDue() const {
  return m_bExport && !m_sExportFile.empty() && m_nStepCounter >= m_nExportStart &&
         m_nStepCounter <= m_nExportStop && GetRunning() && m_nExportEvery > 0 &&
         (m_nStepCounter - m_nExportStart) % m_nExportEvery == 0;
}

bool KR_DS_PedAnimation::AppendToExport(const wxString& p_sText) {
  // Each record is appended on its own, so a recording costs what it writes, whatever its
  // length, and what was written stays in the file whatever happens to the game. Links are
  // followed as a save follows them.
  wxString l_sReason;
  if (KR_AtomicFile::Append(m_sExportFile, p_sText, &l_sReason)) return true;
  // A recording that can no longer be written is over; saying so once is enough.
  m_bExport = false;
  KR_LOGERROR_(KR_AT(l_sReason));
  ShowError(wxT("Error in writing file ") + m_sExportFile + wxT(": ") + l_sReason);
  return false;
}

void KR_DS_PedAnimation::ExportMarkings() {
  if (m_nExportKind != 0) return;
  if (ExportDue()) {
    wxString l_sRecord = wxString::Format(wxT("%ld"), m_nStepCounter);
    for (KR_DS_PlaceAnimator* l_pcPlace : m_lPlaces)
      l_sRecord << wxString::Format(wxT(",%ld"), l_pcPlace->GetMarking());
    if (!AppendToExport(l_sRecord + wxT("\n"))) return;
  }
  if (m_nStepCounter == m_nExportStop + 1)
    KR_MESSAGEBOX(wxT("Export completed."), wxT("Notification"), wxOK | wxICON_INFORMATION);
}

void KR_DS_PedAnimation::ExportStepSequences() {
  if (m_nExportKind != 1) return;
  if (ExportDue() && !m_lStepTransitions.empty()) {
    wxString l_sEntry = wxString::Format(wxT("%ld"), m_nStepCounter);
    size_t l_nLeft = m_lStepTransitions.size();
    bool l_bFirst = true;
    for (KR_DS_TransAnimator* l_pcTransition : m_lStepTransitions) {
      l_sEntry << (l_bFirst ? wxT(" | ") : wxT("\n  | "))
               << AttributeText(l_pcTransition->GetNode(), wxT("ID")) << wxT(".")
               << AttributeText(l_pcTransition->GetNode(), wxT("Name"))
               << (--l_nLeft == 0 ? wxT(" :1") : wxT(" :1,"));
      l_bFirst = false;
    }
    if (!AppendToExport(l_sEntry + wxT("\n"))) return;
  }
  if (m_nStepCounter == m_nExportStop + 1)
    KR_MESSAGEBOX(wxT("Export completed."), wxT("Notification"), wxOK | wxICON_INFORMATION);
}

// ---------------------------------------------------------------------------------------------
// replay

bool KR_DS_PedAnimation::ImportDetails(const wxString& p_sPath) {
  m_bReplay = false;
  m_sReplayFile = p_sPath;
  m_bReplayError = false;
  m_nReplayLine = 1;
  m_vReplayLines.clear();
  if (p_sPath.AfterLast('.') != wxT("tseq") || !p_sPath.Contains(wxT("."))) {
    ShowError(wxT("Invalid file format."));
    return false;
  }
  wxTextFile l_cFile;
  // What is no plain file (a pipe would be waited on for ever) is refused with its reason.
  wxString l_sNotPlain;
  if (!KR_CheckPlainFile(p_sPath, &l_sNotPlain)) {
    ShowError(l_sNotPlain);
    return false;
  }
  bool l_bOpen = false;
  if (wxFileName::FileExists(p_sPath)) {
    wxLogNull l_cQuiet;  // the box says it
    l_bOpen = KR_OpenTextFile(l_cFile, p_sPath);
  }
  if (!l_bOpen) {
    ShowError(wxT("File does not exist."));
    return false;
  }
  std::vector<wxString> l_vLines;
  for (size_t l_n = 0; l_n < l_cFile.GetLineCount(); ++l_n) l_vLines.push_back(l_cFile[l_n]);
  l_cFile.Close();

  m_mTransitionsById.clear();
  for (KR_DS_TransAnimator* l_pcTransition : m_lTransitions) {
    long l_nId = 0;
    if (AttributeText(l_pcTransition->GetNode(), wxT("ID")).ToLong(&l_nId, 10))
      m_mTransitionsById.emplace(l_nId, l_pcTransition);
  }
  // Every line after the header names a transition: an entry's first line in its third field,
  // a continuation line ("|" first) in its second. A line too short for that does not match.
  for (size_t l_n = 1; l_n < l_vLines.size() && !m_bReplayError; ++l_n) {
    const wxArrayString l_asFields = Fields(l_vLines[l_n]);
    const size_t l_nField = !l_asFields.empty() && l_asFields[0] == wxT("|") ? 1 : 2;
    if (l_asFields.size() <= l_nField || m_mTransitionsById.count(ReadId(l_asFields[l_nField])) == 0)
      m_bReplayError = true;
  }
  if (m_bReplayError) {
    ShowError(wxT("Import file does not match with the given petri net."));
    return false;
  }
  if (!l_vLines.empty()) {
    const wxArrayString l_asHeader = wxStringTokenize(l_vLines[0], wxT(","), wxTOKEN_RET_EMPTY_ALL);
    if (!l_asHeader.empty()) {
      if (l_asHeader[0] == wxT("Stepping:Maximum")) m_nStepping = KR_ANIM_STEP_MAXIMUM;
      if (l_asHeader[0] == wxT("Stepping:Intermediate")) m_nStepping = KR_ANIM_STEP_INTERMEDIATE;
      if (l_asHeader[0] == wxT("Stepping:Single")) m_nStepping = KR_ANIM_STEP_SINGLE;
    }
    if (l_asHeader.size() > 1) {
      if (l_asHeader[1] == wxT("AC:Enabled")) m_bAutoConcurrency = true;
      if (l_asHeader[1] == wxT("AC:Disabled")) m_bAutoConcurrency = false;
    }
  }
  m_vReplayLines.swap(l_vLines);
  m_bReplay = true;
  KR_LOGMESSAGE_(wxT("Import file '") + p_sPath + wxT("' successfully."));
  return true;
}

void KR_DS_PedAnimation::ImportStepSequences() {
  m_lCandidates.clear();
  m_bCandidatesAreAll = false;
  // Every entry is replayed, the last one included; after it the steps find nothing to fire.
  if (m_nReplayLine >= m_vReplayLines.size()) return;
  auto l_fAppend = [this](const wxString& p_sField) {
    const long l_nId = ReadId(p_sField);
    KR_LOGDEBUG_(wxString::Format(wxT("Transition ID: %ld\n"), l_nId));
    auto l_cRange = m_mTransitionsById.equal_range(l_nId);
    for (auto l_it = l_cRange.first; l_it != l_cRange.second; ++l_it)
      m_lCandidates.push_back(l_it->second);
  };
  KR_LOGDEBUG_(wxString::Format(wxT("Line Count = %u - "), unsigned(m_nReplayLine)));
  const wxArrayString l_asFirst = Fields(m_vReplayLines[m_nReplayLine++]);
  if (l_asFirst.size() > 2) {
    KR_LOGDEBUG_(wxT("Step Number = ") + l_asFirst[0] + wxT("\n"));
    l_fAppend(l_asFirst[2]);
  }
  while (m_nReplayLine < m_vReplayLines.size()) {
    const wxArrayString l_asNext = Fields(m_vReplayLines[m_nReplayLine]);
    if (l_asNext.empty() || l_asNext[0] != wxT("|")) break;
    ++m_nReplayLine;
    if (l_asNext.size() > 1) l_fAppend(l_asNext[1]);
  }
  // The candidates keep the order of the transition list.
  std::vector<KR_DS_TransAnimator*> l_vPicked(m_lCandidates.begin(), m_lCandidates.end());
  m_lCandidates.clear();
  for (KR_DS_TransAnimator* l_pcTransition : m_lTransitions)
    if (std::find(l_vPicked.begin(), l_vPicked.end(), l_pcTransition) != l_vPicked.end())
      m_lCandidates.push_back(l_pcTransition);
}
