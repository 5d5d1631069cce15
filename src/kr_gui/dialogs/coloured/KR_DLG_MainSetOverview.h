// What the inscription and guard overviews share: one grid row per element of the current net
// that carries the table, one column "Main" with the table's first set. OK writes that set back
// as ("Main", cell) into row 0 of each table, giving a table without rows that row; further
// sets stay as they are. OK marks the document modified; Cancel changes nothing.
#pragma once
#include <wx/dialog.h>

#include <vector>

class KR_Data;
class KR_DS_ColListAttribute;
class KR_DS_Graph;
class wxGrid;

class KR_DLG_MainSetOverview : public wxDialog {
 public:
  wxGrid* GetGrid() const { return m_pcGrid; }
  // The listed elements, in row order.
  const std::vector<KR_Data*>& GetElements() const { return m_vElements; }

 protected:
  KR_DLG_MainSetOverview(wxWindow* p_pcParent, const wxString& p_sTitle, long p_nStyle, const wxString& p_sTable);
  // Builds the grid and the buttons, collects the elements and loads the grid.
  void Build();
  // The elements to list, in row order.
  virtual std::vector<KR_Data*> Collect(KR_DS_Graph* p_pcGraph) = 0;
  virtual wxString RowLabel(KR_Data* p_pcElement) = 0;
  // After an element's table was written.
  virtual void AfterSave(KR_Data* p_pcElement) { (void)p_pcElement; }
  // The text of the name attribute of the element.
  static wxString NameOf(KR_Data* p_pcElement);

 private:
  KR_DS_ColListAttribute* TableOf(KR_Data* p_pcElement) const;
  void LoadData();
  void SaveData();
  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgCancel(wxCommandEvent& p_cEvent);

  wxString m_sTable;
  std::vector<KR_Data*> m_vElements;
  wxGrid* m_pcGrid = nullptr;
};
