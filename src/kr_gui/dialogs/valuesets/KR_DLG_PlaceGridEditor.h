// What the editors of the places' markings share: a grid with one row per place of the given
// node classes (in the classes' order, each in element order), labelled with the place's name
// and shaded grey and white by turns; each edited cell is checked at once and set back to the
// text it held when refused; OK writes the grid into the net, Cancel writes nothing.
#pragma once
#include <vector>

#include "kr_gui/dialogs/valuesets/KR_DLG_ValueSetEditor.h"

class KR_DS_Graph;
class KR_DS_Node;
class wxBoxSizer;
class wxGrid;
class wxGridEvent;

class KR_DLG_PlaceGridEditor : public KR_DLG_ValueSetEditor {
 public:
  wxGrid* GetGrid() const { return m_pcGrid; }
  // Empty when the text may stand in the cell, else the message that refuses it.
  virtual wxString CheckValue(int p_nRow, int p_nCol, const wxString& p_sText) = 0;
  // Writes the grid into the places.
  virtual void SaveData() = 0;
  // Refreshes every view of the current document when it shows this net.
  void RefreshFrame();

 protected:
  // Edits p_pcGraph, or the current document's net when null. The grid (id p_nGridId,
  // 780 x 550) starts empty with 80 x 20 pixel cells and 16-pixel column labels.
  KR_DLG_PlaceGridEditor(wxWindow* p_pcParent, const wxString& p_sTitle, long p_nStyle,
                         KR_DS_Graph* p_pcGraph, const std::vector<wxString>& p_vClasses, int p_nGridId);

  // The places in row order; m_nDiscretePlaces and m_nContinuousPlaces count them by kind.
  std::vector<KR_DS_Node*> Places();
  // Removes every row and column.
  void ClearGrid();
  // Appends a row for the place, labelled with its name, and asks the place to update itself.
  int AppendPlaceRow(KR_DS_Node* p_pcPlace);
  // Right-aligned, centred vertically, light grey in rows 0, 2, 4 ... and white in the others.
  void StyleCell(int p_nRow, int p_nCol);
  // The grid in its boxes, added to the main sizer with the proportion.
  void AddGridArea(int p_nProportion);
  // Whether the row's place is discrete ("Place"); the others are continuous or of the one other class.
  bool IsDiscreteRow(int p_nRow) const { return p_nRow >= 0 && static_cast<unsigned>(p_nRow) < m_nDiscretePlaces; }
  // Marks the current document modified when it holds this net.
  void MarkModified();

  KR_DS_Graph* m_pcGraph = nullptr;
  std::vector<wxString> m_vClasses;
  wxString m_sOldCellValue;
  unsigned m_nDiscretePlaces = 0;
  unsigned m_nContinuousPlaces = 0;
  // The place names in row order.
  std::vector<wxString> m_asPlaceNames;
  wxWindow* m_pcParent = nullptr;
  wxBoxSizer* m_pcSizer = nullptr;
  wxGrid* m_pcGrid = nullptr;

 private:
  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgCancel(wxCommandEvent& p_cEvent);
  void OnCellValueChanged(wxGridEvent& p_cEvent);
  void OnGridCellSelected(wxGridEvent& p_cEvent);
};
