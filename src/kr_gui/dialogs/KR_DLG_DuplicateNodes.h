// The pickers of the duplicate and merge commands when nothing is selected: a list of the node
// graphics of one class on the view's net with their arc count ("Duplicate Nodes") or their
// node's graphic count ("Merge Nodes"), from a threshold up. OK hands the picked graphics (or
// all listed ones when none is picked) to the caller's list.
#pragma once
#include <wx/dialog.h>

#include <list>

#include "kr_core/KR_Error.h"
#include "kr_ds/tools/KR_DS_LogicalNodes.h"

class KR_DS_Graph;
class KR_Graphic;
class wxListCtrl;
class wxListEvent;
class wxRadioBox;
class wxSpinCtrl;
class wxSpinEvent;
class wxStaticText;

class KR_DLG_DuplicateNodes : public wxDialog, public KR_Error {
 public:
  // The graph and the result list are not owned; the result list is filled on OK.
  KR_DLG_DuplicateNodes(KR_DS_Graph* p_pcGraph, unsigned p_nNet,
                        std::list<KR_Graphic*>* p_plResult, wxWindow* p_pcParent,
                        const wxString& p_sTitle);
  ~KR_DLG_DuplicateNodes() override;

  // Refills the list for the class and threshold.
  virtual void LoadData(const wxString& p_sClass, int p_nMinimum);
  // Puts the graphics of the selected rows, or of all rows when none is selected, into the
  // result list, in row order, and marks the net's document modified.
  void DoApply();
  // Removes every row and its record.
  void Clear();
  // Reorders the rows by the column's key (0: name, 1: count).
  void SortByColumn(int p_nColumn);
  // The class and threshold chosen now; empty class without one.
  wxString SelectedClass() const;
  int Threshold() const;

  wxRadioBox* GetClassBox() const { return m_pcClassBox; }
  wxSpinCtrl* GetThreshold() const { return m_pcThreshold; }
  wxStaticText* GetThresholdLabel() const { return m_pcThresholdLabel; }
  wxListCtrl* GetList() const { return m_pcList; }

 protected:
  // Shows the rows (owned from now on) under the class and count headings.
  void ShowRows(const wxString& p_sClass, const wxString& p_sCountHeading,
                KR_LogicalNodeRows p_vRows);
  void FillList();

  wxStaticText* m_pcThresholdLabel = nullptr;
  wxSpinCtrl* m_pcThreshold = nullptr;
  wxRadioBox* m_pcClassBox = nullptr;
  KR_DS_Graph* m_pcGraph;
  unsigned m_nNet;
  std::list<KR_Graphic*>* m_plResult;
  wxListCtrl* m_pcList = nullptr;
  KR_LogicalNodeRows m_vRows;

 private:
  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgClose(wxCommandEvent& p_cEvent);
  void OnDlgApply(wxCommandEvent& p_cEvent);
  void OnRadio(wxCommandEvent& p_cEvent);
  void OnText(wxCommandEvent& p_cEvent);
  void OnSpin(wxSpinEvent& p_cEvent);
  void OnColClick(wxListEvent& p_cEvent);

  wxDECLARE_EVENT_TABLE();
};

// The merge picker: one row per node with at least the threshold of graphics on the net.
class KR_DLG_MergeNodes : public KR_DLG_DuplicateNodes {
 public:
  KR_DLG_MergeNodes(KR_DS_Graph* p_pcGraph, unsigned p_nNet, std::list<KR_Graphic*>* p_plResult,
                    wxWindow* p_pcParent, const wxString& p_sTitle);
  void LoadData(const wxString& p_sClass, int p_nMinimum) override;
};
