// The "Layout Properties" dialog: the layout algorithm and whether only the net of the current
// view or every net and subnet of the document is laid out. OK runs the layout.
#pragma once
#include <wx/dialog.h>

class wxChoice;
class wxRadioBox;
class KR_GUI_Mainframe;
class KR_MDI_Doc;

class KR_DLG_LayoutProperties : public wxDialog {
 public:
  // The parent may be null; the document is not owned.
  KR_DLG_LayoutProperties(KR_GUI_Mainframe* p_pcParent, KR_MDI_Doc* p_pcDoc,
                          const wxString& p_sTitle, long p_nStyle = wxDEFAULT_DIALOG_STYLE);

  // The selected algorithm's name.
  wxString GetLayout() const;
  // True for "layout all views".
  bool GetView() const;
  wxChoice* GetLayoutChoice() const { return m_pcLayoutChoice; }
  wxRadioBox* GetViewBox() const { return m_pcViewBox; }
  // Lays out the document as chosen; what OK does before the dialog closes.
  bool RunLayout();

 private:
  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgCancel(wxCommandEvent& p_cEvent);

  KR_MDI_Doc* m_pcDoc;
  wxChoice* m_pcLayoutChoice = nullptr;
  wxRadioBox* m_pcViewBox = nullptr;
  wxBoxSizer* m_pcSizer = nullptr;

  wxDECLARE_CLASS(KR_DLG_LayoutProperties);
  wxDECLARE_EVENT_TABLE();
};
