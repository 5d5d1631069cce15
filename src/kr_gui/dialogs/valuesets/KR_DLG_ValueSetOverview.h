// What the overview dialogs of value sets share: a grid over the table model of one list on
// many nodes, moving cells between the two, and OK writing the table back into the net (the
// document then marked modified), Cancel storing nothing. Overviews with one column per set
// also share how sets are added, deleted and renamed.
#pragma once
#include <utility>
#include <vector>

#include "kr_gui/dialogs/valuesets/KR_DLG_ValueSetEditor.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModelSets.h"

class KR_DS_Graph;
class wxGrid;

class KR_DLG_ValueSetOverview : public KR_DLG_ValueSetEditor {
 public:
  wxGrid* GetGrid() const { return m_pcGrid; }
  // Writes the grid to every node's list; false with the reason shown when it was refused.
  bool SaveData();
  bool ExistSetName(const wxString& p_sName) const { return m_cModel.ExistSetName(p_sName); }
  // Fills the grid from the nodes' lists.
  virtual void LoadData() = 0;

 protected:
  // An empty grid of p_nColWidth wide columns on the dialog; the net is p_pcGraph, or the
  // current document's when null. Rows are shaded alternately, grey first when p_bGreyFirst.
  KR_DLG_ValueSetOverview(wxWindow* p_pcParent, const wxString& p_sTitle, long p_nStyle,
                          KR_DS_Graph* p_pcGraph, int p_nColWidth, bool p_bGreyFirst);

  // The grid over a row of these buttons (id and label) followed by OK and Cancel; then fills
  // the grid and fits the dialog around it.
  void LayOut(const std::vector<std::pair<int, wxString>>& p_vButtons);
  // Writes the grid into the nodes' lists; false with the reason in p_psError when refused.
  virtual bool StoreGrid(wxString* p_psError);
  // The grid's column label of a model column.
  virtual wxString ColumnLabel(size_t p_nCol) const { return m_cModel.GetColLabel(p_nCol); }
  // Grid columns in front of the model's: the model's lead column, when it has one.
  int LeadColumns() const { return m_cModel.HasLeadColumn() ? 1 : 0; }
  // The grid's cells into the model, and the model back into the grid.
  void GridToModel();
  virtual void ModelToGrid();

  // The set buttons of an overview with one grid column per set. p_sKind names the sets in
  // prompts and messages ("function" makes "function set"); a new set's proposed name starts
  // with p_sPrefix and copies the last set, or the set of model column p_nBaseCol. Renaming
  // refuses an '@' in the name when p_bRefuseAt.
  void AddSet(const wxString& p_sKind, const wxString& p_sPrefix, long p_nBaseCol = -1);
  void DeleteSets(const wxString& p_sKind);
  void RenameSet(const wxString& p_sKind, bool p_bRefuseAt);
  // Renames the whole set of the model column p_nCol to the name the user enters: with
  // p_bBeforeColon the text before its first ":" (the prompt shows "Set: Value"), so that every
  // column of the set keeps its value's label, and the set's own name changes nothing.
  void RenameWholeSet(const wxString& p_sKind, size_t p_nCol, bool p_bRefuseAt, bool p_bBeforeColon = true);
  // Whether a new set may not take that name; by default when a set bears it.
  virtual bool IsNameTaken(const wxString& p_sName) const { return m_cModel.ExistSetName(p_sName); }

  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgCancel(wxCommandEvent& p_cEvent);

  KR_DS_Graph* m_pcGraph = nullptr;
  wxGrid* m_pcGrid = nullptr;
  KR_WDG_GridModelSets m_cModel;

 private:
  bool m_bGreyFirst;

  wxDECLARE_EVENT_TABLE();
};
