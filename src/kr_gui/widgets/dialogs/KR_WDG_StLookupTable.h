// The property dialog's editor of a look-up table's rows of x and f(x) and its default value.
// Rows are added and deleted on a working copy; the table changes only on OK or Apply. The
// prototype is registered per net class, element class and attribute; the dialog works on
// clones of it.
#pragma once
#include <memory>

#include "kr_gui/widgets/dialogs/KR_WDG_DialogBase.h"

class KR_DS_ColListAttribute;
class wxGrid;
class wxGridEvent;
class wxTextCtrl;

class KR_WDG_StLookupTable : public KR_WDG_DialogBase {
 public:
  explicit KR_WDG_StLookupTable(const wxString& p_sPage, unsigned p_nOrdering = 4294967295u);
  ~KR_WDG_StLookupTable() override;
  KR_WDG_DialogBase* Clone() override { return new KR_WDG_StLookupTable(GetName(), GetOrdering()); }

  bool AddToDialog(const KR_AttributeList* p_ptlAttributes, KR_DLG_ShapeProperties* p_pcDlg,
                   bool p_bOverview) override;
  // Writes the rows, then the default value; a default value that is not a number is refused
  // with a message and the result is false, so the dialog stays open.
  bool OnDlgOk() override;
  bool LoadData();
  bool SaveData();

  void OnNewRow(wxCommandEvent& p_cEvent);
  void OnEditRow(wxCommandEvent& p_cEvent);
  void OnDeleteRow(wxCommandEvent& p_cEvent);
  void OnGridCellSelected(wxGridEvent& p_cEvent);
  // Puts the cell's previous text back, with a message, when it is not a number or repeats
  // another row's argument.
  void OnGridCellValueChanged(wxGridEvent& p_cEvent);

  // The greatest argument of all rows; 0 without rows.
  double GetGreatestFunctionArgument();
  // False when a row other than p_nRow already holds the argument x.
  bool CheckFunctionProperty(int p_nRow, double p_nX);

  wxGrid* GetGrid() const { return m_pcGrid; }
  wxTextCtrl* GetDefaultValueCtrl() const { return m_pcDefaultValueCtrl; }
  int NewRowId() const { return GetWindowId(1); }
  int EditRowId() const { return GetWindowId(2); }
  int DeleteRowId() const { return GetWindowId(3); }

 private:
  void ConnectEvents();
  void DisconnectEvents();
  void ShowRow(int p_nRow, const wxString& p_sX, const wxString& p_sY);
  KR_DS_Attribute* DefaultValueAttribute();

  wxString m_sOldCellValue;
  std::unique_ptr<KR_DS_Attribute> m_pcLookupTable;
  wxGrid* m_pcGrid = nullptr;
  wxTextCtrl* m_pcDefaultValueCtrl = nullptr;
  bool m_bConnected = false;
};
