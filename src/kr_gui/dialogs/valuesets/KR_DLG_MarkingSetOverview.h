// What the two marking-set overviews share: the marking sets of the places side by side, one
// row per place and one column per set; sets are added, deleted and renamed in the grid, each
// edited marking is checked by the kind of its place (whole numbers of 0 or more for "Place",
// reals of 0 or more for "Place, Continuous"), and OK rewrites every place's "MarkingList" from
// the grid, mirroring the set "Main" into the place's "Marking".
//
// The columns are all set names of all places, in the order first seen, so that a set only some
// places carry is neither lost nor given to the others: such a place shows an empty cell there
// and gets no row for it unless a value is entered. A place without "MarkingList" keeps one
// marking: it shows the set "Main" from its "Marking", OK writes only that, and no set can be
// added while such a place is listed.
#pragma once
#include <vector>

#include "kr_gui/dialogs/valuesets/KR_DLG_PlaceGridEditor.h"

class KR_DLG_MarkingSetOverview : public KR_DLG_PlaceGridEditor {
 public:
  void LoadData();
  // Creates the set columns.
  void LoadSetNames(const std::vector<KR_DS_Node*>& p_vPlaces);
  void SaveData() override;
  // Whether a column is labelled exactly so (case counts).
  bool ExistMarkingSetName(const wxString& p_sName) const;
  wxString CheckValue(int p_nRow, int p_nCol, const wxString& p_sText) override;

  void OnAddSet(wxCommandEvent& p_cEvent);
  void OnDeleteSet(wxCommandEvent& p_cEvent);
  void OnRenameSet(wxCommandEvent& p_cEvent);

  // The button ids after the grid's id: add, delete, rename.
  enum { ADD_OFFSET = 1, DELETE_OFFSET = 2, RENAME_OFFSET = 3 };

 protected:
  // The places of the classes in that order; the grid has id p_nFirstId, the set buttons the ids
  // after it. The grid area enters the main sizer with p_nGridProportion.
  KR_DLG_MarkingSetOverview(wxWindow* p_pcParent, const wxString& p_sTitle, long p_nStyle,
                            KR_DS_Graph* p_pcGraph, const std::vector<wxString>& p_vClasses, int p_nFirstId,
                            int p_nGridProportion);
  // The bottom row: the set buttons, the caller's controls (if any), OK and Cancel; then fits.
  void FinishLayout(wxSizer* p_pcExtra);

 private:
  // Whether the row's place keeps a "MarkingList" (rows of plain places do not).
  std::vector<bool> m_vHasSets;
  wxBoxSizer* m_pcSetButtons = nullptr;
};
