// "Reduction Rules": the modeless dialog of a fault-tree document in which the user ticks the
// reduction rules to search for, reads what each one does, and starts the search. A search
// with results opens a "Possible Reductions" chooser; one without says so. The document keeps
// the dialog and shows it again; the graph is not owned.
#pragma once
#include <wx/dialog.h>

#include "kr_core/KR_Error.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreeReductionFinder.h"

class KR_DS_Graph;
class wxCheckBox;
class wxTextCtrl;

class KR_DLG_ReduceFTree : public wxDialog, public KR_Error {
 public:
  enum { RULE_COUNT = 5 };

  KR_DLG_ReduceFTree(KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent, const wxString& p_sTitle);

  // Runs the ticked rules in row order and shows the chooser, or the notification that
  // nothing was found.
  void OnCheckSelection(wxCommandEvent& p_cEvent);
  void OnDeselectAll(wxCommandEvent& p_cEvent);
  void OnSelectAll(wxCommandEvent& p_cEvent);
  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgCancel(wxCommandEvent& p_cEvent);
  void OnDetailsUnneededGates(wxCommandEvent& p_cEvent);
  void OnDetailsLongChains(wxCommandEvent& p_cEvent);
  void OnDetailsNegations(wxCommandEvent& p_cEvent);
  void OnDestailsMofNGates(wxCommandEvent& p_cEvent);
  void OnDetailsMultipleInputs(wxCommandEvent& p_cEvent);

  wxCheckBox* GetRuleBox(int p_nRow) const { return m_apcRules[p_nRow]; }
  wxTextCtrl* GetDetailsBox() const { return m_pcDetails; }
  // The candidates of the last search.
  const KR_FTreeCandidates& GetResults() const { return m_mResults; }

 private:
  void ShowDetails(int p_nRow);
  void TickAll(bool p_bTick);

  wxCheckBox* m_apcRules[RULE_COUNT] = {};
  wxTextCtrl* m_pcDetails = nullptr;
  wxString m_sDetails = wxT(" ");
  KR_FTreeCandidates m_mResults;
  wxString m_sTitle;
  KR_DS_Graph* m_pcGraph;
  wxWindow* m_pcParent;

  wxDECLARE_EVENT_TABLE();
};
