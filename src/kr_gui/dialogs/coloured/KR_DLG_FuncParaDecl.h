// The parameter list of one function of a coloured net, one grid row per parameter (its name
// and its type). It reads the function's parameter text and hands the rows back; it never
// writes into the net.
#pragma once
#include <wx/arrstr.h>
#include <wx/dialog.h>

#include <vector>

class wxGrid;
class wxGridEvent;

class KR_DLG_FuncParaDecl : public wxDialog {
 public:
  enum { ID_ADD = 0, ID_DELETE = 1, ID_GRID = 2 };

  // A parameter text the split refuses leaves the grid empty (the split reports why).
  KR_DLG_FuncParaDecl(const wxString& p_sFunction, const wxString& p_sParameters, wxWindow* p_pcParent,
                      const wxString& p_sTitle = wxT("Parameter declaration"), long p_nStyle = wxDEFAULT_DIALOG_STYLE);

  // The rows in order as name0, type0, name1, type1, ...
  std::vector<wxString> GetParameters() const;
  wxGrid* GetGrid() const { return m_pcGrid; }

  // The parameter text of the rows (name, type, name, type, ...): "type name" pairs joined by
  // "," without blanks.
  static wxString JoinParameters(const std::vector<wxString>& p_vNamesAndTypes);
  // The parameter text as type0, name0, type1, name1, ...: blanks and commas separate.
  static std::vector<wxString> SplitParameters(const wxString& p_sParameters);

  bool CheckParaSyntax();

 private:
  void LoadData();
  void InitializeChoice();
  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgCancel(wxCommandEvent& p_cEvent);
  void OnAddColorSet(wxCommandEvent& p_cEvent);
  void OnDeleteColorSet(wxCommandEvent& p_cEvent);
  void OnGridCellValueChanged(wxGridEvent& p_cEvent);
  void Close(int p_nResult);

  wxString m_sFunction;
  wxString m_sParameters;
  wxGrid* m_pcGrid = nullptr;
  wxArrayString m_asChoices;
};
