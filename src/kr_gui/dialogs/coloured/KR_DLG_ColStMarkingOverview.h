// "Marking overview" of a coloured net: the coloured markings ("MarkingList") of every discrete
// place, then every continuous place, side by side, each place with all its colour lines and
// each marking set as its pair of columns "Set: Color(s)" and "Set: Marking". Sets are added as
// a copy of a chosen set, deleted and renamed as wholes; in coloured stochastic nets a random
// marking can be drawn into a set. OK rewrites every place's table and its plain "Marking" (the
// token total of its main set), but only when every place's marking evaluates: otherwise
// nothing is written and the dialog stays open.
#pragma once
#include <vector>

#include "kr_gui/dialogs/valuesets/KR_DLG_ValueSetOverview.h"

class KR_DS_Node;

class KR_DLG_ColStMarkingOverview : public KR_DLG_ValueSetOverview {
 public:
  enum { ID_ADD = 1, ID_DELETE, ID_RENAME, ID_RANDOM };

  // The places of p_pcGraph, or of the current document's net when null.
  KR_DLG_ColStMarkingOverview(wxWindow* p_pcParent, const wxString& p_sTitle = wxT("Marking overview"),
                              long p_nStyle = wxDEFAULT_DIALOG_STYLE, KR_DS_Graph* p_pcGraph = nullptr);

  // Fills the grid from the places' tables.
  void LoadData() override;
  // True when a column of the grid bears exactly this label.
  bool ExistMarkingSetName(const wxString& p_sName) const;

 protected:
  // A set's name, a column's label or the label of a column of a set of that name.
  bool IsNameTaken(const wxString& p_sName) const override;

 private:
  wxString ColumnLabel(size_t p_nCol) const override;
  // The pair of columns of a set shares its shade, neighbouring sets take turns.
  void ModelToGrid() override;
  // The tables, then each place's total; nothing when a place's marking does not evaluate.
  bool StoreGrid(wxString* p_psError) override;
  void OnAddSet(wxCommandEvent& p_cEvent);
  void OnDeleteSet(wxCommandEvent& p_cEvent);
  void OnRenameSet(wxCommandEvent& p_cEvent);
  void OnRandomMarking(wxCommandEvent& p_cEvent);

  // The discrete places, then the continuous ones, that carry a coloured marking.
  std::vector<KR_DS_Node*> Places() const;

  wxDECLARE_EVENT_TABLE();
};
