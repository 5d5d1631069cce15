// The modal options dialog of a running animation. It has no options of its own: the animation
// adds its controls (AddToDialog) and accepts or refuses them on OK (OnDialogOk). A refusal is
// shown in the red line and the dialog stays open with the values as typed.
#pragma once
#include <wx/dialog.h>

class KR_DS_Animation;
class wxBoxSizer;
class wxStaticText;

class KR_DLG_AnimationProperties : public wxDialog {
 public:
  KR_DLG_AnimationProperties(KR_DS_Animation* p_pcAnimation, wxWindow* p_pcParent,
                             const wxString& p_sTitle, long p_nStyle);
  // Pops the handlers an animation pushed onto the dialog, so none stays linked to it.
  ~KR_DLG_AnimationProperties() override;

  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgCancel(wxCommandEvent& p_cEvent);

  wxStaticText* GetErrorLine() const { return m_pcError; }

 private:
  // Ends the dialog with the result.
  void Close(int p_nResult);

  wxBoxSizer* m_pcSizer = nullptr;
  wxStaticText* m_pcError = nullptr;
  KR_DS_Animation* m_pcAnimation;

  wxDECLARE_EVENT_TABLE();
  wxDECLARE_CLASS(KR_DLG_AnimationProperties);
};
