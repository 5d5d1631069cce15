// The music token game's rows in the control window: the sound set, mute and volume. Like the
// place/transition game's rows they live on the window floor.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "kr_core/KR_Core.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/animators/KR_DS_MusicPedAnimation.h"
#include "kr_gui/dialogs/animation/KR_DLG_Animation.h"
#include "kr_gui/dialogs/valuesets/KR_DLG_ColListOverview.h"

namespace {
// The "Sound" table of the net's first transition: its rows are the sound sets of all.
KR_DS_ColListAttribute* FirstSoundTable(KR_DS_Graph* p_pcGraph) {
  // Null comes back for a missing graph or class, for a net without transitions, and for a Sound
  // attribute that is missing or of another type, as dynamic_cast passes null through. Callers
  // have to test the result.
  KR_DS_Nodeclass* l_pcClass = p_pcGraph ? p_pcGraph->GetNodeclass(wxT("Transition")) : nullptr;
  if (!l_pcClass || l_pcClass->GetElements()->empty()) return nullptr;
  return dynamic_cast<KR_DS_ColListAttribute*>(
      l_pcClass->GetElements()->front()->GetAttribute(wxT("Sound")));
}
}  // namespace

// The base call has already pushed the game onto the window's handler chain, so it must not be
// pushed again; the bindings added here work at once. The base also sets m_pcControlWindow, which
// the play and editor handlers use.
bool KR_DS_MusicPedAnimation::AddToControl(KR_DLG_Animation* p_pcWindow, wxSizer* p_pcSizer) {
  if (!KR_DS_PedAnimation::AddToControl(p_pcWindow, p_pcSizer)) return false;
  auto* l_pcSetRow = new wxBoxSizer(wxHORIZONTAL);
  l_pcSetRow->Add(new wxStaticText(p_pcWindow, wxID_ANY, wxT("Sound Set:")), 1, wxEXPAND | wxALL, 5);
  m_pcSoundSets = new wxChoice(p_pcWindow, KR_ID_MUSIC_SOUND_SET, wxDefaultPosition, wxSize(100, -1));
  l_pcSetRow->Add(m_pcSoundSets, 0, wxALL, 5);
  l_pcSetRow->Add(new wxButton(p_pcWindow, KR_ID_MUSIC_OVERVIEW, wxT("Overview")), 0, wxALL, 5);
  auto* l_pcSetBox = new wxBoxSizer(wxVERTICAL);
  l_pcSetBox->Add(l_pcSetRow, 0, wxEXPAND);
  p_pcSizer->Add(new wxStaticLine(p_pcWindow, wxID_ANY), 0, wxEXPAND);
  p_pcSizer->Add(l_pcSetBox, 0, wxALL, 5);

  auto* l_pcSoundRow = new wxBoxSizer(wxHORIZONTAL);
  m_pcMuteBox = new wxCheckBox(p_pcWindow, KR_ID_MUSIC_MUTE, wxT("Mute Sound"));
  l_pcSoundRow->Add(m_pcMuteBox, 0, wxALL, 5);
  l_pcSoundRow->Add(new wxStaticText(p_pcWindow, wxID_ANY, wxT("Volume:")), 0, wxALL, 5);
  m_pcVolume = new wxSlider(p_pcWindow, KR_ID_MUSIC_VOLUME, 100, 0, 100);
  l_pcSoundRow->Add(m_pcVolume, 1, wxEXPAND | wxALL, 5);
  p_pcSizer->Add(l_pcSoundRow, 0, wxEXPAND);

  Bind(wxEVT_CHECKBOX, &KR_DS_MusicPedAnimation::OnToggleMute, this, KR_ID_MUSIC_MUTE);
  Bind(wxEVT_BUTTON, &KR_DS_MusicPedAnimation::OnAnimPlay, this, KR_ID_ANIM_PLAY_FWD);
  Bind(wxEVT_BUTTON, &KR_DS_MusicPedAnimation::OnAnimPlay, this, KR_ID_ANIM_PLAY_BWD);
  Bind(wxEVT_BUTTON, &KR_DS_MusicPedAnimation::OnModifySoundSets, this, KR_ID_MUSIC_OVERVIEW);
  Bind(wxEVT_CHOICE, &KR_DS_MusicPedAnimation::OnSoundSetChanged, this, KR_ID_MUSIC_SOUND_SET);
  // A slider reports drags, key steps and page jumps as separate event types; binding the whole
  // set lets the volume follow the thumb while it is still moving.
  for (const auto& l_rcType :
       {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN,
        wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK,
        wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED})
    Bind(l_rcType, &KR_DS_MusicPedAnimation::OnVolumeChanged, this, KR_ID_MUSIC_VOLUME);
  // Mute and volume get no such binding, so this handler does not disable them while the game
  // runs.
  Bind(wxEVT_UPDATE_UI, &KR_DS_MusicPedAnimation::OnMusicUpdateUI, this, KR_ID_MUSIC_SOUND_SET);
  Bind(wxEVT_UPDATE_UI, &KR_DS_MusicPedAnimation::OnMusicUpdateUI, this, KR_ID_MUSIC_OVERVIEW);
  LoadSoundSets();
  return true;
}

void KR_DS_MusicPedAnimation::LoadSoundSets() {
  if (!m_pcSoundSets) return;
  m_pcSoundSets->Clear();
  KR_DS_ColListAttribute* l_pcTable = FirstSoundTable(GetGraph());
  if (!l_pcTable) return;
  // Column 0 gives the name of a set, and the row number is its index in the choice. With 3 rows,
  // active list 2 selects the third entry; an active list of 3 is out of range and leaves nothing
  // selected.
  for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount(); ++l_nRow)
    m_pcSoundSets->Append(l_pcTable->GetCell(l_nRow, 0u));
  const unsigned l_nActive = l_pcTable->GetActiveList();
  if (l_nActive < m_pcSoundSets->GetCount()) m_pcSoundSets->SetSelection(static_cast<int>(l_nActive));
}

void KR_DS_MusicPedAnimation::OnSoundSetChanged(wxCommandEvent&) {
  KR_DS_ColListAttribute* l_pcTable = FirstSoundTable(GetGraph());
  const int l_nChoice = m_pcSoundSets ? m_pcSoundSets->GetSelection() : wxNOT_FOUND;
  // The choice may be older than the table, so the index is checked against the rows the table has
  // now; wxNOT_FOUND is negative and ends here too.
  if (!l_pcTable || l_nChoice < 0 || static_cast<unsigned>(l_nChoice) >= l_pcTable->GetRowCount())
    return;
  if (l_pcTable->SetActiveList(static_cast<unsigned>(l_nChoice))) ModifyDocument();
  Refresh();
}

void KR_DS_MusicPedAnimation::OnToggleMute(wxCommandEvent&) { ApplyVolume(); }

void KR_DS_MusicPedAnimation::OnModifySoundSets(wxCommandEvent&) {
  // Remembered because LoadSoundSets empties the choice and selects the table's active list. It is
  // put back by index, not by name: if index 3 was chosen and the editor leaves 3 sets, the index
  // is out of range and the active list's entry stays. SetSelection sends no event, so
  // OnSoundSetChanged does not run.
  const int l_nChosen = m_pcSoundSets ? m_pcSoundSets->GetSelection() : wxNOT_FOUND;
  KR_DLG_ColListOverview l_cEditor(wxT("Sound"), m_pcControlWindow, wxT("Lists overview"),
                                   wxDEFAULT_DIALOG_STYLE, GetGraph());
  if (l_cEditor.ShowModal() != wxID_OK) return;
  LoadSoundSets();
  if (m_pcSoundSets && l_nChosen >= 0 && static_cast<unsigned>(l_nChosen) < m_pcSoundSets->GetCount())
    m_pcSoundSets->SetSelection(l_nChosen);
}

void KR_DS_MusicPedAnimation::OnVolumeChanged(wxScrollEvent&) {
  // While muted, a moved slider changes nothing but its own position; ApplyVolume runs again when
  // the mute box is toggled.
  if (!(m_pcMuteBox && m_pcMuteBox->GetValue())) ApplyVolume();
}

// Seen before the control window: its own handler starts or pauses the game, the sounds follow.
void KR_DS_MusicPedAnimation::OnAnimPlay(wxCommandEvent& p_cEvent) {
  // The window's handler is called directly instead of skipping the event: a skipped event would
  // reach the window after this method has returned, too late for FollowRunning, which has to come
  // after the game was started or paused.
  if (m_pcControlWindow) {
    if (p_cEvent.GetId() == KR_ID_ANIM_PLAY_FWD)
      m_pcControlWindow->OnAnimPlayFwd(p_cEvent);
    else
      m_pcControlWindow->OnAnimPlayBwd(p_cEvent);
  }
  FollowRunning();
}

void KR_DS_MusicPedAnimation::OnMusicUpdateUI(wxUpdateUIEvent& p_cEvent) {
  p_cEvent.Enable(!GetRunning());
}
