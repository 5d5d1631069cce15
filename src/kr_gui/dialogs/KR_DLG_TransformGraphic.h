// The modal "Transform Graphics" dialog of the view's transform command: rotate the selected
// graphics by an angle about the centre of the selection, flip them about the vertical line
// through it or mirror them about the horizontal one. The view carries the action out.
#pragma once
#include <wx/dialog.h>

#include <list>

class KR_Graphic;
class KR_MDI_View;
class wxRadioBox;
class wxTextCtrl;

class KR_DLG_TransformGraphic : public wxDialog {
 public:
  // The graphics stay the caller's; the reference point is the centre of the selection.
  KR_DLG_TransformGraphic(wxWindow* p_pcParent, KR_MDI_View* p_pcView,
                          std::list<KR_Graphic*>* p_plGraphics, const wxRealPoint& p_cReference,
                          const wxSize& p_cSize, const wxString& p_sTitle,
                          long p_nStyle = wxDEFAULT_DIALOG_STYLE);

  // Validates the angle (the dialog stays open when it is no whole number), applies the action
  // and closes with OK.
  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgCancel(wxCommandEvent& p_cEvent);
  // The angle field is enabled for the rotation only.
  void OnRadiobox(wxCommandEvent& p_cEvent);
  // Applies the chosen action through the view; false when nothing was done or a graphic
  // refused.
  bool DoAction();

  wxRadioBox* GetActionBox() const { return m_pcActionBox; }
  wxTextCtrl* GetAngleField() const { return m_pcAngleField; }
  int GetAngle() const { return m_nAngle; }
  const wxRealPoint& GetReference() const { return m_cReference; }
  const wxSize& GetSelectionSize() const { return m_cSize; }

  static const int kActionBoxId = 12163;

 private:
  wxTextCtrl* m_pcAngleField = nullptr;
  wxRadioBox* m_pcActionBox = nullptr;
  int m_nAngle = 90;
  wxRealPoint m_cReference;
  wxSize m_cSize;
  std::list<KR_Graphic*>* m_plGraphics;
  KR_MDI_View* m_pcView;

  wxDECLARE_DYNAMIC_CLASS_NO_COPY(KR_DLG_TransformGraphic);
  wxDECLARE_EVENT_TABLE();
  KR_DLG_TransformGraphic() : m_plGraphics(nullptr), m_pcView(nullptr) {}
};
