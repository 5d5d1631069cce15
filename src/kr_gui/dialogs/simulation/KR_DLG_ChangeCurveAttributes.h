#pragma once
#include <wx/colour.h>
#include <wx/dialog.h>

class wxCheckBox;
class wxChoice;
class wxColourPickerCtrl;
class wxColourPickerEvent;

// The modal dialog that edits one curve's colour, line width and style; "use default setting"
// (ticked at the start) returns width and style -1 and the colour it was opened with.
class KR_DLG_ChangeCurveAttributes : public wxDialog {
 public:
  KR_DLG_ChangeCurveAttributes(wxWindow* p_pcParent, const wxString& p_sColour, const int& p_nLineWidth,
                               int p_nLineStyle);

  void OnOk(wxCommandEvent& p_cEvent);
  void OnComboBoxChange(wxCommandEvent& p_cEvent);
  void OnCurveColorChanged(wxColourPickerEvent& p_cEvent);

  wxColour GetColor() const { return m_cColour; }
  int GetLineWidth() const { return m_nLineWidth; }
  int GetLineStyle() const { return m_nLineStyle; }
  wxChoice* GetWidthChoice() const { return m_pcWidthChoice; }
  wxChoice* GetStyleChoice() const { return m_pcStyleChoice; }
  wxColourPickerCtrl* GetColourPicker() const { return m_pcColourPicker; }
  wxCheckBox* GetDefaultBox() const { return m_pcDefaultBox; }

 private:
  wxChoice* m_pcWidthChoice = nullptr;
  wxChoice* m_pcStyleChoice = nullptr;
  wxColourPickerCtrl* m_pcColourPicker = nullptr;
  wxCheckBox* m_pcDefaultBox = nullptr;
  int m_nLineWidth;
  int m_nLineStyle;
  wxColour m_cColour;
  wxColour m_cInitialColour;
};
