// The property dialog's page of a music transition's sound sets: the "Sound" table as a grid,
// the sound files below the sound folder to pick from and listen to, and the assignment of
// sounds by net structure. The prototype is registered per net class, element class and
// attribute; the dialog works on clones of it. Every object, prototype or clone, has a sound
// engine of its own.
#pragma once
#include <irrklang/irrklang.h>
#include <wx/weakref.h>

#include "kr_gui/widgets/dialogs/KR_WDG_DialogBase.h"

class KR_DS_ColListAttribute;
class wxButton;
class wxGrid;
class wxListBox;

class KR_WDG_DialogSoundList : public KR_WDG_DialogBase, public irrklang::ISoundStopEventReceiver {
 public:
  explicit KR_WDG_DialogSoundList(const wxString& p_sPage, unsigned p_nOrdering = 4294967295u);
  // Gives the engine back first: its sounds stop and nothing is called back afterwards.
  ~KR_WDG_DialogSoundList() override;
  // A new widget with the same name and ordering key, and an engine of its own.
  KR_WDG_DialogBase* Clone() override;

  // The page shows the first column-list attribute of the group, in both dialog modes; the
  // others of the group get only the "Show" state.
  bool AddToDialog(const KR_AttributeList* p_ptlAttributes, KR_DLG_ShapeProperties* p_pcDlg,
                   bool p_bOverview) override;
  // Writes the grid back, then the "Show" box.
  bool OnDlgOk() override;
  // The grid from the table and back; false without a table.
  bool LoadData();
  bool SaveData();

  void OnListBoxSelect(wxCommandEvent& p_cEvent);
  void OnSelectSound(wxCommandEvent& p_cEvent);
  void OnPlaySound(wxCommandEvent& p_cEvent);
  void OnStopSound(wxCommandEvent& p_cEvent);
  void OnApplySound(wxCommandEvent& p_cEvent);
  // Called by the engine on its own thread; the buttons are switched on the GUI thread.
  void OnSoundStopped(irrklang::Sound* p_pcSound, irrklang::E_STOP_EVENT_CAUSE p_eCause,
                      void* p_pUserData) override;

  // Takes over one reference of the engine (a test's recording engine); the old one is given
  // back.
  void SetSoundEngine(irrklang::SoundEngine* p_pcEngine);
  irrklang::SoundEngine* GetSoundEngine() const { return m_pcEngine; }

  wxGrid* GetGrid() const { return m_pcGrid; }
  wxListBox* GetSoundsList() const { return m_pcSounds; }
  KR_DS_ColListAttribute* GetTable() const { return m_pcColList; }
  int OverviewId() const { return GetWindowId(0); }
  int SelectId() const { return GetWindowId(1); }
  int PlayId() const { return GetWindowId(2); }
  int StopId() const { return GetWindowId(3); }
  int SoundsId() const { return GetWindowId(4); }
  int ApplyId() const { return GetWindowId(5); }
  int GridId() const { return GetWindowId(6); }

 private:
  void ReleaseEngine();
  // The end of a sound, on the GUI thread.
  void SoundEnded();

  wxGrid* m_pcGrid = nullptr;
  wxListBox* m_pcSounds = nullptr;
  // The stop news arrives after the dialog may have rebuilt its pages.
  wxWeakRef<wxButton> m_pcSelect;
  wxWeakRef<wxButton> m_pcPlay;
  wxWeakRef<wxButton> m_pcStop;
  wxWindow* m_pcDlg = nullptr;
  KR_DS_ColListAttribute* m_pcColList = nullptr;
  irrklang::SoundEngine* m_pcEngine = nullptr;
  // Sounds started here that have not yet been reported stopped.
  int m_nPlaying = 0;
};
