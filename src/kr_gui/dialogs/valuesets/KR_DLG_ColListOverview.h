// "Lists overview": one named value list (delays, schedules, sounds, or whatever list a property
// widget edits) of every node of the net side by side, one row per node and one column per
// value of each set, labelled "Set:Value". In coloured stochastic nets delay and schedule lists
// are predicate lines instead: a row per line, the predicates in a column of their own before
// the sets. Sets are added, renamed and deleted in the grid; nothing reaches the net before OK,
// which rewrites every node's list from the grid.
#pragma once
#include <vector>

#include "kr_gui/dialogs/valuesets/KR_DLG_ValueSetOverview.h"

class KR_DS_ColListAttribute;

class KR_DLG_ColListOverview : public KR_DLG_ValueSetOverview {
 public:
  enum { ID_ADD = 1, ID_DELETE, ID_RENAME };

  // The list of that name on the nodes of p_pcGraph, or of the current document's net when null.
  KR_DLG_ColListOverview(const wxString& p_sList, wxWindow* p_pcParent,
                         const wxString& p_sTitle = wxT("Lists overview"),
                         long p_nStyle = wxDEFAULT_DIALOG_STYLE, KR_DS_Graph* p_pcGraph = nullptr);

  // The overview of the attribute's list over the attribute's own net, shown modally; true when
  // it ended with OK (the lists were rewritten). False without a net.
  static bool ShowFor(KR_DS_ColListAttribute* p_pcList, wxWindow* p_pcParent);

  const wxString& GetListName() const { return m_sList; }
  // Fills the grid from the nodes' lists.
  void LoadData() override;
  // True when a column's set (its label before the first ":") has exactly this name.
  bool ExistName(const wxString& p_sName) const;
  bool IsPredicateLayout() const;

 private:
  // "Set:Value", the value named by the list's column label.
  wxString ColumnLabel(size_t p_nCol) const override;
  void OnAddSet(wxCommandEvent& p_cEvent);
  void OnDeleteSet(wxCommandEvent& p_cEvent);
  void OnRenameSet(wxCommandEvent& p_cEvent);

  // The model columns of the selected grid columns; p_pbLead tells whether the predicate column
  // was selected too.
  std::vector<size_t> SelectedModelColumns(bool* p_pbLead) const;
  // Every node of every class, in the graph's order, that carries the list.
  std::vector<KR_DS_Node*> Nodes() const;

  wxString m_sList;

  wxDECLARE_EVENT_TABLE();
};
