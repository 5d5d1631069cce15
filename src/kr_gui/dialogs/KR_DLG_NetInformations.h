// The "Net Informations" dialog: how many elements each node class and each edge class of a
// net holds, all subnets together. The counts are read once, while the dialog is built.
#pragma once
#include <wx/dialog.h>

#include "kr_core/KR_Error.h"

class KR_DS_Graph;
class wxFlexGridSizer;

class KR_DLG_NetInformations : public wxDialog, public KR_Error {
 public:
  // Lists the node classes shown in the element tree that have an ID attribute, then every
  // edge class. A null graph gives the two headers only.
  KR_DLG_NetInformations(KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent, const wxString& p_sTitle);

  // Ends the dialog (modal or not) with the cancel code.
  void OnDlgClose(wxCommandEvent& p_cEvent);
  // The two-column table of labels.
  wxFlexGridSizer* GetTable() const { return m_pcTable; }

 private:
  void AddRow(const wxString& p_sLeft, const wxString& p_sRight);

  KR_DS_Graph* m_pcGraph;
  wxFlexGridSizer* m_pcTable = nullptr;

  wxDECLARE_EVENT_TABLE();
};
