// The modal "Sort Nodes" dialog: reorders the element list of one node or declaration class by
// name or ID, either direction, or in an order set by hand in the list (drag, or the arrow
// keys), which renumbers the IDs by row first. The sorting itself is KR_DS_SortNodes.
#pragma once
#include <wx/dialog.h>

#include <memory>

#include "kr_core/KR_Error.h"

class KR_DS_Graph;
class wxListCtrl;
class wxListEvent;
class wxRadioBox;

class KR_DLG_SortNodes : public wxDialog, public KR_Error {
 public:
  // The graph is not owned; the parent may be null.
  KR_DLG_SortNodes(KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent, const wxString& p_sTitle);
  ~KR_DLG_SortNodes() override;

  // Fills the list with the names of the class's elements, in the class's order; each row
  // carries its element.
  void LoadData(const wxString& p_sClass);
  // Numbers the rows' elements by row when the order was set by hand, then sorts the selected
  // class as chosen; the net's document is marked modified when the class's order or the ids
  // changed.
  void DoApply();
  // Sorts the class's element list; false only without graph.
  bool Sort(const wxString& p_sClass, const wxString& p_sKey, bool p_bDescending);
  // Exchanges two rows, their texts, states and elements.
  static void swap(wxListCtrl* p_pcList, long p_nFirst, long p_nSecond);

  // Moves the selected row one place up or down as the arrow keys do; false (and nothing
  // changes) at the ends or without a selected row.
  bool MoveSelected(bool p_bUp);
  // Moves row p_nFrom to p_nTo one place at a time, as a drag does.
  void DragRow(long p_nFrom, long p_nTo);
  bool HasHandOrder() const { return m_bHandOrder; }

  wxRadioBox* GetClassBox() const { return m_pcClassBox; }
  wxRadioBox* GetKeyBox() const { return m_pcKeyBox; }
  wxRadioBox* GetDirectionBox() const { return m_pcDirectionBox; }
  wxListCtrl* GetList() const { return m_pcList; }

 private:
  wxString SelectedClass() const;
  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgApply(wxCommandEvent& p_cEvent);
  void OnDlgClose(wxCommandEvent& p_cEvent);
  void OnRadio(wxCommandEvent& p_cEvent);
  void OnBeginDrag(wxListEvent& p_cEvent);
  void OnLeftUp(wxMouseEvent& p_cEvent);
  void OnMotion(wxMouseEvent& p_cEvent);
  void OnSelected(wxListEvent& p_cEvent);
  void OnKeyUp(wxKeyEvent& p_cEvent);
  void OnKeyDown(wxKeyEvent& p_cEvent);

  wxRadioBox* m_pcClassBox = nullptr;
  wxRadioBox* m_pcKeyBox = nullptr;
  wxRadioBox* m_pcDirectionBox = nullptr;
  KR_DS_Graph* m_pcGraph;
  wxListCtrl* m_pcList = nullptr;
  std::unique_ptr<long> m_pnDragOrigin;
  bool m_bHandOrder = false;

  wxDECLARE_EVENT_TABLE();
};
