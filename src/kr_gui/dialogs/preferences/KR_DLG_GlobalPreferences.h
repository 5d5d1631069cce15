// The preferences dialog: a radio box of the registered net classes beside a notebook whose
// pages "Canvas", "Animation", "Elements" and "Fonts" the four preference objects fill for the
// chosen class. Switching the class and OK take the shown values into the preference objects;
// OK also redraws the active net. Cancel puts the four objects back as they were when the dialog
// opened.
#pragma once
#include <wx/arrstr.h>
#include <wx/dialog.h>

#include <memory>
#include <vector>

class KR_GPR_Animation;
class KR_GPR_Base;
class KR_GPR_Canvas;
class KR_GPR_Elements;
class KR_GPR_Fonts;
class KR_MDI_Doc;
class KR_WDG_Notebook;
class wxBoxSizer;
class wxFileConfig;
class wxRadioBox;
class wxSpinEvent;

class KR_DLG_GlobalPreferences : public wxDialog {
 public:
  explicit KR_DLG_GlobalPreferences(wxWindow* p_pcParent);
  ~KR_DLG_GlobalPreferences() override;

  // Rebuilds the four pages for the current net class.
  void CreateNotebookPages();
  // Redraws the net of the main frame's active child frame.
  void UpdateCanvas();

  // The core's current net document, else the document manager's current one (the core's is
  // not kept by every way a net window becomes active).
  static KR_MDI_Doc* CurrentDocument();

  const wxString& GetCurrentNetclass() const { return m_sNetclass; }
  wxRadioBox* GetNetclassBox() const { return m_pcNetclassBox; }
  KR_WDG_Notebook* GetNotebook() const { return m_pcNotebook; }

  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgCancel(wxCommandEvent& p_cEvent);
  void OnUpdateSound(wxCommandEvent& p_cEvent);
  void OnKlick(wxCommandEvent& p_cEvent);
  void OnUpdateNetClass(wxCommandEvent& p_cEvent);
  void OnUpdateTransShape(wxCommandEvent& p_cEvent);
  void OnUpdateTransWidth(wxSpinEvent& p_cEvent);
  void OnUpdateTransHeight(wxSpinEvent& p_cEvent);
  void OnUpdateFont(wxCommandEvent& p_cEvent);

 private:
  // The OK of all four objects for a net class, in the fixed order.
  void ApplyTo(const wxString& p_sNetclass);
  bool Accepted() { return Validate() && TransferDataFromWindow(); }
  void Finish(int p_nCode);
  std::vector<KR_GPR_Base*> PreferenceObjects() const;

  wxArrayString m_asNetclasses;
  wxString m_sNetclass;
  wxRadioBox* m_pcNetclassBox = nullptr;
  KR_WDG_Notebook* m_pcNotebook = nullptr;
  wxBoxSizer* m_pcSizer = nullptr;
  wxBoxSizer* m_pcMainSizer = nullptr;
  // Owned by the application (or the process's default set), not by the dialog.
  // The preferences as the dialog found them, in memory only.
  std::unique_ptr<wxFileConfig> m_pcKept;
  KR_GPR_Canvas* m_pcCanvasPrefs;
  KR_GPR_Animation* m_pcAnimationPrefs;
  KR_GPR_Elements* m_pcElementPrefs;
  KR_GPR_Fonts* m_pcFontPrefs;

  wxDECLARE_CLASS(KR_DLG_GlobalPreferences);
  wxDECLARE_EVENT_TABLE();
};
