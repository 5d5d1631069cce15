// The animation preferences: per net class the token game's timing (refresh interval and step
// duration in milliseconds, stepping mode, length of the step history), the fault-tree
// analysis and system type, the continuous animation's parameters and the sound folder of
// music nets. Which settings a net class keeps depends on its kind (token game, fault tree,
// continuous, music).
#pragma once
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/string.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <map>

#include "kr_core/KR_GPR_Base.h"

class KR_GPR_Animation : public KR_GPR_Base {
 public:
  KR_GPR_Animation();
  ~KR_GPR_Animation() override;

  // The animation preferences in use (the application's, else a default set).
  static KR_GPR_Animation* Instance() { return KR_GPR_Current<KR_GPR_Animation>::Get(); }

  bool UpdateFromConfig(wxFileConfig& p_cConfig) override;
  bool WriteToConfig(wxFileConfig& p_cConfig) override;
  bool AddToDialogPage(const wxString& p_sNetclass, KR_WDG_NotebookPage* p_pcPage) override;
  bool OnDialogOk(const wxString& p_sNetclass) override;
  // The fault-tree "Type" choice changed: "System" is enabled only for a quantitative analysis.
  bool OnKlick(const wxString& p_sNetclass);
  // Lets the user pick the sound folder into the page's path box (stored only on OK).
  void OnUpdateSound();

  // Setters store only for a known net class. Refresh and duration below 1 store 50 and 2000;
  // a history size outside 0-10 stores 10; negative round sizes, rounds, refresh frequencies
  // and tolerances (and a tolerance that is no number) are ignored.
  void SetRefresh(const wxString& p_sNetclass, int p_nValue);
  void SetDuration(const wxString& p_sNetclass, int p_nValue);
  void SetStepping(const wxString& p_sNetclass, int p_nValue);
  void SetHistorySize(const wxString& p_sNetclass, int p_nValue);
  void SetAnalysisType(const wxString& p_sNetclass, int p_nValue);
  void SetSystemType(const wxString& p_sNetclass, int p_nValue);
  void SetRoundSize(const wxString& p_sNetclass, int p_nValue);
  void SetRounds(const wxString& p_sNetclass, int p_nValue);
  void SetTolerance(const wxString& p_sNetclass, double p_nValue);
  void SetRefreshFrequ(const wxString& p_sNetclass, int p_nValue);
  void SetSoundPath(const wxString& p_sNetclass, const wxString& p_sPath);

  // Getters answer the stored value when it is usable, else the default (refresh 50, duration
  // 2000, stepping 2, history 10, round size 1, rounds 50, tolerance 1e-06, refresh frequency
  // 1, analysis and system type 0); they add an entry of 0 for a class without one, so a
  // history size never stored answers 0.
  int GetRefresh(const wxString& p_sNetclass);
  int GetDuration(const wxString& p_sNetclass);
  // 1 maximum, 2 intermediate, 3 single; any other stored number answers 2.
  int GetStepping(const wxString& p_sNetclass);
  int GetHistorySize(const wxString& p_sNetclass);
  int GetAnalysisType(const wxString& p_sNetclass);
  int GetSystemType(const wxString& p_sNetclass);
  int GetRoundSize(const wxString& p_sNetclass);
  int GetRounds(const wxString& p_sNetclass);
  double GetTolerance(const wxString& p_sNetclass);
  int GetRefreshFrequ(const wxString& p_sNetclass);
  // The stored folder, or the current working directory (no entry is added).
  wxString GetSoundPath(const wxString& p_sNetclass) const;
  // The sound library's folder: the path kept for the net class whose transitions play sounds.
  wxString GetSoundLibrary() const;

  // Whether the coloured token game keeps its marking when closed; lasts one run.
  bool GetKeepMarking() const { return m_bKeepMarking; }
  void SetKeepMarking(bool p_bKeep) { m_bKeepMarking = p_bKeep; }

  // The kinds of net class that keep settings here (names compared ignoring case).
  static bool IsTokenGameClass(const wxString& p_sNetclass);
  static bool IsFaultTreeClass(const wxString& p_sNetclass);
  static bool IsContinuousClass(const wxString& p_sNetclass);
  static bool IsMusicClass(const wxString& p_sNetclass);

 private:
  std::map<wxString, int> m_mRefresh;
  std::map<wxString, int> m_mDuration;
  std::map<wxString, int> m_mHistorySize;
  std::map<wxString, int> m_mStepping;
  bool m_bKeepMarking = false;
  std::map<wxString, int> m_mAnalysisType;
  std::map<wxString, int> m_mSystemType;
  std::map<wxString, int> m_mRoundSize;
  std::map<wxString, int> m_mRounds;
  std::map<wxString, double> m_mTolerance;
  std::map<wxString, int> m_mRefreshFrequ;
  std::map<wxString, wxString> m_mSoundPath;
  // The controls of the page built last (null once the dialog is gone).
  wxWeakRef<wxSpinCtrl> m_pcRefreshCtrl;
  wxWeakRef<wxSpinCtrl> m_pcDurationCtrl;
  wxWeakRef<wxSpinCtrl> m_pcHistoryCtrl;
  wxWeakRef<wxRadioBox> m_pcSteppingCtrl;
  wxWeakRef<wxRadioBox> m_pcAnalysisCtrl;
  wxWeakRef<wxRadioBox> m_pcSystemCtrl;
  wxWeakRef<wxSpinCtrl> m_pcRoundSizeCtrl;
  wxWeakRef<wxSpinCtrl> m_pcRoundsCtrl;
  wxWeakRef<wxTextCtrl> m_pcToleranceCtrl;
  wxWeakRef<wxSpinCtrl> m_pcRefreshFrequCtrl;
  wxWeakRef<wxTextCtrl> m_pcSoundPathCtrl;
};
