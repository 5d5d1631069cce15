/*
 * Builds a page that edits one column-list table in a grid and lets the user hear sound files and
 * put their names into cells. Cell edits stay in the grid until OnDlgOk writes them to the table,
 * whereas the two assignment dialogs change the stored data directly and the grid is then loaded
 * again. Playing runs across threads: the engine reports the end of a sound, OnSoundStopped queues
 * SoundEnded, and that adjusts the count of running sounds and the buttons on the GUI thread.
 */
#include "kr_gui/widgets/dialogs/KR_WDG_DialogSoundList.h"

#include "kr_gui/dialogs/valuesets/KR_DLG_ColListOverview.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "korvel_sound/sound_path.h"
#include "kr_core/KR_GPR_Animation.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gui/dialogs/KR_DLG_ApplySound.h"
#include "kr_gui/dialogs/KR_DLG_ShapeProperties.h"
#include "kr_gui/widgets/KR_WDG_SoundFiles.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogColList.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"
#include "kr_toolkit/KR_WDG_NotebookPage.h"

namespace {
wxString SoundFolder() { return KR_GPR_Animation::Instance()->GetSoundLibrary(); }

// The weak references to the buttons turn null when a page is destroyed, and a queued SoundEnded
// can still arrive after that.
void EnableIf(wxButton* p_pcButton, bool p_bEnable) {
  if (p_pcButton) p_pcButton->Enable(p_bEnable);
}
}  // namespace

// Without an engine the pointer is null; playing and stopping then do nothing, while the table can
// still be edited.
KR_WDG_DialogSoundList::KR_WDG_DialogSoundList(const wxString& p_sPage, unsigned p_nOrdering)
    : KR_WDG_DialogBase(p_sPage, p_nOrdering),
      m_pcEngine(irrklang::createIrrKlangDevice(0, 61, nullptr, "1.5.0")) {}

// The release runs before the members and base classes are destroyed, so a stop report still in
// flight finds a complete object to queue on.
KR_WDG_DialogSoundList::~KR_WDG_DialogSoundList() { ReleaseEngine(); }

void KR_WDG_DialogSoundList::ReleaseEngine() {
  if (!m_pcEngine) return;
  // The engine is ours alone: its last Drop silences the receivers, waits for a call in flight
  // and stops the sounds. What such a call queued here dies with this handler.
  m_pcEngine->Drop();
  // Null marks the engine as given back: a second release returns at once and the play and stop
  // handlers do nothing.
  m_pcEngine = nullptr;
}

void KR_WDG_DialogSoundList::SetSoundEngine(irrklang::SoundEngine* p_pcEngine) {
  // Setting the same engine again must not release it, since that would give back the very
  // reference being kept.
  if (p_pcEngine == m_pcEngine) return;
  ReleaseEngine();
  m_pcEngine = p_pcEngine;
  // The count belonged to the sounds of the old engine, so the new one starts from none.
  m_nPlaying = 0;
}

// The table, the controls and the play count are not carried over; AddToDialog sets up the page of
// the copy.
KR_WDG_DialogBase* KR_WDG_DialogSoundList::Clone() {
  return new KR_WDG_DialogSoundList(GetName(), GetOrdering());
}

bool KR_WDG_DialogSoundList::AddToDialog(const KR_AttributeList* p_ptlAttributes,
                                         KR_DLG_ShapeProperties* p_pcDlg, bool) {
  // Cleared before the first check, so that a build that fails leaves no pointer to the controls
  // or table of an earlier page. The load, save and select methods test these pointers.
  m_pcGrid = nullptr;
  m_pcSounds = nullptr;
  m_pcColList = nullptr;
  KR_CHECK_POINTER(p_ptlAttributes, return false);
  m_pcColList = KR_WDG_DialogColList::FirstColList(*p_ptlAttributes);
  KR_CHECK_POINTER(m_pcColList, return false);
  KR_WDG_NotebookPage* l_pcPage = BeginGroup(p_ptlAttributes, p_pcDlg, false);
  if (!l_pcPage) return false;
  m_pcDlg = p_pcDlg;

  wxBoxSizer* l_pcLabelRow = NewLabelRow(l_pcPage, m_pcColList->GetName(), true);
  AddShowFlag(l_pcPage, l_pcLabelRow, m_pcColList);
  l_pcPage->AddControl(l_pcLabelRow, 0, wxEXPAND, 0);

  m_pcGrid = KR_WDG_GridModel::NewGrid(l_pcPage, GridId(), {});
  m_pcGrid->SetWindowStyleFlag(m_pcGrid->GetWindowStyleFlag() | wxSUNKEN_BORDER);
  // The grid has to exist and m_pcColList has to be set by now, as LoadData fills the one from the
  // other.
  LoadData();
  auto* l_pcGridRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcGridRow->Add(m_pcGrid, 1, wxEXPAND | wxALL, 5);
  l_pcPage->AddControl(l_pcGridRow, 1, wxEXPAND, 0);

  auto* l_pcListsRow = new wxBoxSizer(wxHORIZONTAL);
  // The lists overview belongs to the value-set editors; it is wired once they are there.
  l_pcListsRow->Add(new wxButton(l_pcPage, OverviewId(), wxT("Lists Overview")), 0, wxALL, 5);
  l_pcListsRow->Add(new wxButton(l_pcPage, ApplyId(), wxT("Apply Sounds by Algorithm")), 0, wxALL, 5);
  l_pcPage->AddControl(l_pcListsRow, 0, wxEXPAND, 0);

  auto* l_pcBlock = new wxBoxSizer(wxVERTICAL);
  auto* l_pcBox = new wxStaticBoxSizer(wxVERTICAL, l_pcPage, wxT("Available Sounds"));
  wxString l_sMessage;
  // A message from reading the folder is only logged; the page is still built with whatever names
  // were returned.
  const wxArrayString l_asSounds = KR_WDG_SoundFiles::GetSoundsFromDir(SoundFolder(), l_sMessage);
  if (!l_sMessage.IsEmpty()) KR_LOGWARNING_(KR_AT(l_sMessage));
  // The box sorts its entries, so a position in it need not match l_asSounds. The handlers
  // therefore take the selected name, not its index.
  m_pcSounds = new wxListBox(l_pcPage, SoundsId(), wxDefaultPosition, wxDefaultSize, l_asSounds,
                             wxLB_SINGLE | wxLB_SORT);
  m_pcSounds->SetMaxSize(wxSize(400, 400));
  l_pcBox->Add(m_pcSounds, 0, wxEXPAND | wxFIXED_MINSIZE);
  auto* l_pcButtons = new wxBoxSizer(wxHORIZONTAL);
  m_pcSelect = new wxButton(l_pcPage, SelectId(), wxT("Select"));
  m_pcPlay = new wxButton(l_pcPage, PlayId(), wxT("Play"));
  m_pcStop = new wxButton(l_pcPage, StopId(), wxT("Stop"));
  l_pcButtons->Add(m_pcSelect.get(), 0, wxTOP, 5);
  l_pcButtons->Add(m_pcPlay.get(), 0, wxALL, 5);
  l_pcButtons->Add(m_pcStop.get(), 0, wxALL, 5);
  // Nothing is selected or playing yet. A selection in the list enables Select and Play, and a
  // started sound enables Stop.
  for (wxButton* l_pcButton : {m_pcSelect.get(), m_pcPlay.get(), m_pcStop.get()}) l_pcButton->Enable(false);
  l_pcBox->Add(l_pcButtons, 1, wxEXPAND);
  l_pcBlock->Add(l_pcBox, 1, wxEXPAND);
  l_pcPage->AddControl(l_pcBlock, 0, wxEXPAND, 0);

  // The bindings are on this object, not on the buttons, and filter by window id; they take effect
  // through the push onto the dialog's handler stack below.
  Bind(wxEVT_LISTBOX, &KR_WDG_DialogSoundList::OnListBoxSelect, this, SoundsId());
  Bind(wxEVT_BUTTON, &KR_WDG_DialogSoundList::OnSelectSound, this, SelectId());
  Bind(wxEVT_BUTTON, &KR_WDG_DialogSoundList::OnPlaySound, this, PlayId());
  Bind(wxEVT_BUTTON, &KR_WDG_DialogSoundList::OnStopSound, this, StopId());
  Bind(wxEVT_BUTTON, &KR_WDG_DialogSoundList::OnApplySound, this, ApplyId());
  Bind(wxEVT_BUTTON, &KR_WDG_DialogSoundList::OnOverview, this, OverviewId());
  // Command events of the controls travel up to the dialog and meet this handler first. Pushing
  // comes last, after the early returns.
  p_pcDlg->PushEventHandler(this);
  return true;
}

bool KR_WDG_DialogSoundList::LoadData() {
  KR_CHECK_POINTER(m_pcColList, return false);
  if (!m_pcGrid) return false;
  // Old columns go first because AppendCols adds to what is there: loading a table of 3 columns
  // twice would otherwise leave 6.
  if (m_pcGrid->GetNumberCols() > 0) m_pcGrid->DeleteCols(0, m_pcGrid->GetNumberCols());
  const int l_nCols = static_cast<int>(m_pcColList->GetColCount());
  if (l_nCols > 0) m_pcGrid->AppendCols(l_nCols);
  for (int l_nCol = 0; l_nCol < l_nCols; ++l_nCol) {
    m_pcGrid->SetColLabelValue(l_nCol, m_pcColList->GetColLabel(static_cast<unsigned>(l_nCol)));
    m_pcGrid->SetColSize(l_nCol, 100);
  }
  // Comes after the loop, whose fixed width of 100 would otherwise undo the widening.
  KR_WDG_GridModel::WidenToHeadings(m_pcGrid);
  // One table only, so its own cells, never the marker of several values.
  KR_WDG_GridModel::LoadSets(m_pcGrid, m_pcColList, false, false);
  return true;
}

bool KR_WDG_DialogSoundList::SaveData() {
  KR_CHECK_POINTER(m_pcColList, return false);
  if (!m_pcGrid) return false;
  // A cell still being edited holds its text in the editor, so it is committed before the cells
  // are read.
  KR_WDG_GridModel::CommitEditor(m_pcGrid);
  // The list holds just the table shown, so the other attributes of the group do not receive these
  // cells.
  KR_WDG_GridModel::WriteCells(m_pcGrid, KR_AttributeList{m_pcColList}, false);
  return true;
}

bool KR_WDG_DialogSoundList::OnDlgOk() {
  SaveData();
  return KR_WDG_DialogBase::OnDlgOk();
}

void KR_WDG_DialogSoundList::OnListBoxSelect(wxCommandEvent&) {
  EnableIf(m_pcPlay, true);
  EnableIf(m_pcSelect, true);
}

void KR_WDG_DialogSoundList::OnSelectSound(wxCommandEvent&) {
  if (!m_pcSounds || !m_pcGrid || m_pcSounds->GetSelection() == wxNOT_FOUND) return;
  const wxString l_sName = m_pcSounds->GetStringSelection();
  const int l_nRow = m_pcGrid->GetGridCursorRow();
  const int l_nCol = m_pcGrid->GetGridCursorCol();
  // The cursor is at -1 when the grid has no current cell. That case and a read-only cell both end
  // in the message, with the grid unchanged.
  if (l_nRow < 0 || l_nCol < 0 || m_pcGrid->IsReadOnly(l_nRow, l_nCol)) {
    KR_MESSAGEBOX(wxT("Please select a grid cell from the second column!"), wxT("Invalid Cell"),
                  wxOK | wxICON_INFORMATION);
    return;
  }
  // Changes the grid alone; the table gets the name when SaveData runs.
  m_pcGrid->SetCellValue(l_nRow, l_nCol, l_sName);
}

void KR_WDG_DialogSoundList::OnPlaySound(wxCommandEvent&) {
  if (!m_pcEngine || !m_pcSounds || m_pcSounds->GetSelection() == wxNOT_FOUND) return;
  wxString l_sPath, l_sError;
  if (!korvel_sound::ResolveSoundPath(SoundFolder(), m_pcSounds->GetStringSelection(), l_sPath, l_sError))
    return;
  // The second flag starts the sound paused, so the stop receiver can be attached before the sound
  // has a chance to reach its end.
  irrklang::Sound* l_pcSound = m_pcEngine->Play2D(l_sPath.utf8_string().c_str(), false, true, false,
                                                  irrklang::AutoDetect, false);
  // A file the engine cannot open leaves everything as it was.
  if (!l_pcSound) return;
  // Choosing another entry enables Play again, so sounds can overlap. With two started the count
  // is 2; the first end makes it 1 and Stop stays enabled, the second makes it 0 and disables it.
  ++m_nPlaying;
  l_pcSound->SetSoundStopEventReceiver(this, nullptr);
  EnableIf(m_pcPlay, false);
  EnableIf(m_pcStop, true);
  l_pcSound->SetIsPaused(false);
  // Gives back the reference that came with the paused start; the engine keeps the sound playing.
  // The pointer must not be used after this.
  l_pcSound->Drop();
}

// Neither the count nor the buttons change here: each stopped sound is reported through
// OnSoundStopped like one that ended by itself.
void KR_WDG_DialogSoundList::OnStopSound(wxCommandEvent&) {
  if (m_pcEngine) m_pcEngine->StopAllSounds();
}

void KR_WDG_DialogSoundList::OnApplySound(wxCommandEvent&) {
  if (!m_pcColList) return;
  KR_DLG_ApplySound l_cDialog(m_pcColList->GetName(), m_pcDlg, wxT("Apply Sounds"), wxDEFAULT_DIALOG_STYLE);
  l_cDialog.SetGraph(KR_WDG_GridModel::OwnerGraph(m_pcColList));
  // The assignment writes into the net itself; grid edits not yet saved give way to it.
  if (l_cDialog.ShowModal() != wxID_OK) return;
  KeepStored(m_pcDlg);
  // Without the reload the grid would keep the old cells, and OnDlgOk would write them over the
  // new assignment.
  LoadData();
}

void KR_WDG_DialogSoundList::OnOverview(wxCommandEvent&) {
  // The overview rewrites the lists of every transition; the grid shows them afresh.
  if (!KR_DLG_ColListOverview::ShowFor(m_pcColList, m_pcDlg)) return;
  // Reached only when the overview reports a change to show; otherwise the grid and its unsaved
  // edits stay as they are.
  KeepStored(m_pcDlg);
  LoadData();
}

void KR_WDG_DialogSoundList::OnSoundStopped(irrklang::Sound*, irrklang::E_STOP_EVENT_CAUSE, void*) {
  // Queuing is safe from any thread, and the engine keeps this object alive until the call
  // returns.
  CallAfter(&KR_WDG_DialogSoundList::SoundEnded);
}

void KR_WDG_DialogSoundList::SoundEnded() {
  // A report queued before SetSoundEngine reset the count can still arrive, and must not take it
  // below zero.
  if (m_nPlaying > 0) --m_nPlaying;
  EnableIf(m_pcPlay, true);
  // A second sound may still play: Stop stays usable until the last one ended.
  EnableIf(m_pcStop, m_nPlaying > 0);
}
