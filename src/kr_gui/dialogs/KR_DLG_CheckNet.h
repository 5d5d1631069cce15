// The modal "Check a net" dialog: the user ticks the checks (names, squeeze, integrity with
// optional repositioning of labels, syntax where the net class has one); OK runs them on the
// view's net and everything is reported in the log. The checks are KR_DS_NetCheck.
#pragma once
#include <wx/dialog.h>

#include <vector>

#include "kr_core/KR_Error.h"

class KR_DS_Graph;
class KR_DS_RateTextParser;
class KR_MDI_View;
class wxCheckBox;

class KR_DLG_CheckNet : public wxDialog, public KR_Error {
 public:
  // The view is not owned; its net is checked.
  KR_DLG_CheckNet(KR_MDI_View* p_pcView, wxWindow* p_pcParent, const wxString& p_sTitle);

  // Runs the ticked steps in order and the summary; a squeeze marks the view's document
  // modified and repaints its canvas. True always. The parser is for tests; null: the
  // simulator library's.
  bool Check(KR_DS_RateTextParser* p_pcParser = nullptr);
  // The id numbers of the net's nodes and edges, class by class: a squeeze that leaves them
  // as they were changes nothing to save. Empty without a net.
  static std::vector<wxString> IdNumbers(KR_DS_Graph* p_pcGraph);

  wxCheckBox* GetIntegrityBox() const { return m_pcIntegrityBox; }
  wxCheckBox* GetRepositioningBox() const { return m_pcRepositioningBox; }
  wxCheckBox* GetDuplicatesBox() const { return m_pcDuplicatesBox; }
  wxCheckBox* GetSqueezeBox() const { return m_pcSqueezeBox; }
  wxCheckBox* GetSyntaxBox() const { return m_pcSyntaxBox; }

 private:
  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgClose(wxCommandEvent& p_cEvent);
  void OnCKBoxChange(wxCommandEvent& p_cEvent);

  KR_DS_Graph* m_pcGraph = nullptr;
  KR_MDI_View* m_pcView;
  wxString m_sNetclass;
  wxCheckBox* m_pcSqueezeBox = nullptr;
  wxCheckBox* m_pcDuplicatesBox = nullptr;
  wxCheckBox* m_pcSyntaxBox = nullptr;
  wxCheckBox* m_pcIntegrityBox = nullptr;
  wxCheckBox* m_pcRepositioningBox = nullptr;

  wxDECLARE_EVENT_TABLE();
};
