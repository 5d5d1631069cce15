// The property dialog's editor of a parameter's sets: a two-column grid of set names
// (read-only) and values that refuses any value that is not a real number. The sets themselves
// are managed in the parameter overview.
#pragma once
#include "kr_gui/widgets/dialogs/KR_WDG_DialogBase.h"

class wxGrid;
class wxGridEvent;

class KR_WDG_StParameterList : public KR_WDG_DialogBase {
 public:
  explicit KR_WDG_StParameterList(const wxString& p_sPage, unsigned p_nOrdering = 4294967295u)
      : KR_WDG_DialogBase(p_sPage, p_nOrdering) {}
  ~KR_WDG_StParameterList() override;
  KR_WDG_DialogBase* Clone() override { return new KR_WDG_StParameterList(GetName(), GetOrdering()); }

  bool AddToDialog(const KR_AttributeList* p_ptlAttributes, KR_DLG_ShapeProperties* p_pcDlg,
                   bool p_bOverview) override;
  bool OnDlgOk() override;
  bool LoadData();
  bool SaveData();

  // "Edit parameter": opens the value cell of the cursor row.
  void OnEdit(wxCommandEvent& p_cEvent);
  // "Parameter overview": the sets of all parameters of the net; the grid shows them afresh
  // after OK.
  void OnOverview(wxCommandEvent& p_cEvent);
  void OnGridCellSelected(wxGridEvent& p_cEvent);
  // Puts the cell's previous text back, with a message, when the new one is not a number.
  void OnGridCellValueChanged(wxGridEvent& p_cEvent);

  wxGrid* GetGrid() const { return m_pcGrid; }
  int EditId() const { return GetWindowId(1); }
  int OverviewId() const { return GetWindowId(2); }

 private:
  void ConnectEvents();
  void DisconnectEvents();

  wxString m_sOldCellValue;
  wxGrid* m_pcGrid = nullptr;
  KR_DLG_ShapeProperties* m_pcDlg = nullptr;
  bool m_bConnected = false;
};
