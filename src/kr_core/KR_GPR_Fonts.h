// The font preferences: per net class and font kind ("Default" for attribute texts, "Comments"
// for comment texts) the normal font of the texts on the canvas; selected texts use its bold
// variant. Fonts belong to the toolkit's font list and outlive this object.
#pragma once
#include <wx/font.h>
#include <wx/string.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <map>
#include <set>

#include "kr_core/KR_GPR_Base.h"

// The font-list font equal to the given one, with the family that its face name belongs to
// (serif, sans-serif, monospace, else the default family).
wxFont* GetCorrectFont(const wxFont& p_cFont);

class KR_GPR_Fonts : public KR_GPR_Base {
 public:
  KR_GPR_Fonts();
  ~KR_GPR_Fonts() override;

  // The font preferences in use (the application's, else a default set).
  static KR_GPR_Fonts* Instance() { return KR_GPR_Current<KR_GPR_Fonts>::Get(); }

  bool UpdateFromConfig(wxFileConfig& p_cConfig) override;
  bool WriteToConfig(wxFileConfig& p_cConfig) override;
  bool AddToDialogPage(const wxString& p_sNetclass, KR_WDG_NotebookPage* p_pcPage) override;
  bool OnDialogOk(const wxString& p_sNetclass) override;
  // Lets the user choose the font of the index-th font kind (in set order) of a known net
  // class; stored at once, and the page's controls of that kind show it.
  void ChooseFont(wxWindow* p_pcParent, const wxString& p_sNetclass, int p_nIndex);

  // Only for a known net class: a valid font is stored (through GetCorrectFont); without one
  // the pair keeps a valid font it has, else gets the default font.
  void SetFont(const wxString& p_sNetclass, const wxString& p_sKind, wxFont* p_pcFont);
  // The stored font (or its bold or italic variant) of a known pair, else the default
  // 10-point modern font (or its variant).
  wxFont* GetNormalFont(const wxString& p_sNetclass, const wxString& p_sKind);
  wxFont* GetSelectFont(const wxString& p_sNetclass, const wxString& p_sKind);
  wxFont* GetItalicFont(const wxString& p_sNetclass, const wxString& p_sKind);

  // "Bold-Italic", "Bold", "Italic" or "Normal".
  static wxString DetermineStyle(wxFont* p_pcFont);

  const std::set<wxString>& GetFontKinds() const { return m_sFontKinds; }

 private:
  // The stored valid font of a known pair, else null.
  wxFont* Stored(const wxString& p_sNetclass, const wxString& p_sKind);
  static wxFont* DefaultFont(wxFontWeight p_eWeight, wxFontStyle p_eStyle);
  static wxString Key(const wxString& p_sNetclass, const wxString& p_sKind);

  std::set<wxString> m_sFontKinds;
  std::map<wxString, wxFont*> m_mFonts;
  // Per font kind, the read-only boxes of the page built last.
  std::map<wxString, wxWeakRef<wxTextCtrl>> m_mFaceCtrls;
  std::map<wxString, wxWeakRef<wxTextCtrl>> m_mStyleCtrls;
  std::map<wxString, wxWeakRef<wxTextCtrl>> m_mSizeCtrls;
};
