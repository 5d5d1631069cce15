// "Check duplicate nodes": while it is built, the dialog checks that the nodes of each node
// class of a net have unique names, logs a warning for every node whose name repeats an
// earlier one of its class, and then shows its verdict in one line above an OK button.
#pragma once
#include <wx/dialog.h>

#include "kr_core/KR_Error.h"

class KR_DS_Graph;
class KR_DS_Nodeclass;

class KR_DLG_CheckDuplicateNodes : public wxDialog, public KR_Error {
 public:
  // The graph is not owned; a null graph has nothing to check.
  KR_DLG_CheckDuplicateNodes(KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent, const wxString& p_sTitle);

  // Whether the check found a repeated name.
  bool FoundDuplicates() const { return m_bDuplicates; }
  const wxString& GetVerdict() const { return m_sVerdict; }

  // OK and Close: the dialog closes with wxID_CANCEL either way, as there is nothing to accept.
  void OnDlgClose(wxCommandEvent& p_cEvent);

 private:
  // Only shown classes whose elements carry an ID and whose prototype has a "Name" take part.
  static bool TakesPart(KR_DS_Nodeclass* p_pcClass);
  void CheckNames();

  KR_DS_Graph* m_pcGraph;
  bool m_bDuplicates = false;
  wxString m_sVerdict;

  wxDECLARE_CLASS(KR_DLG_CheckDuplicateNodes);
  wxDECLARE_EVENT_TABLE();
};
