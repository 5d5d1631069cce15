// The rate-function assistant of one transition: the function in an editable field and, beside
// it, what a function may use: the transition's pre-places, the net's constants (parameters in
// coloured nets) with its look-up tables, and templates of the language's functions. Activating
// an entry puts its text into the field at the cursor, over the selection when there is one;
// "Check" checks the field. The assistant changes nothing in the net: its opener reads the
// formula after OK and stores it where it came from.
#pragma once
#include <wx/dialog.h>
#include <wx/listctrl.h>

#include <vector>

class KR_DS_Graph;
class KR_DS_Node;
class KR_DLG_StFunctionAssistent;
class wxTextCtrl;

// One list of entries of the assistant, one column of plain texts.
class KR_DLG_StFunctionAssistent_ListCtrl : public wxListCtrl {
 public:
  KR_DLG_StFunctionAssistent_ListCtrl(KR_DLG_StFunctionAssistent* p_pcAssistent, wxWindow* p_pcParent, int p_nId);

  // Appends an entry, in italics when asked.
  void AddEntry(const wxString& p_sText, bool p_bItalic = false);
  std::vector<wxString> GetEntries() const;
  // The column as wide as its widest entry, and at least p_nMinimum pixels.
  void FitColumn(int p_nMinimum);
  // The activated entry goes into the assistant's formula field.
  void OnDblClick(wxListEvent& p_cEvent);

 private:
  KR_DLG_StFunctionAssistent* m_pcAssistent;
};

class KR_DLG_StFunctionAssistent : public wxDialog {
 public:
  enum { ID_FORMULA = wxID_HIGHEST + 1, ID_CHECK, ID_PREPLACES, ID_PARAMETERS, ID_FUNCTIONS };

  // p_pcTransition is required; the title becomes "Function assistant (<name>)".
  KR_DLG_StFunctionAssistent(KR_DS_Node* p_pcTransition, const wxString& p_sFormula, wxWindow* p_pcParent,
                             const wxString& p_sTitle = wxT("Assistent"), long p_nStyle = wxDEFAULT_DIALOG_STYLE);

  // The initial text until OK, then the field's text.
  const wxString& GetFormula() const { return m_sFormula; }
  wxTextCtrl* GetFormulaField() const { return m_pcFormula; }
  KR_DLG_StFunctionAssistent_ListCtrl* GetPrePlaceList() const { return m_pcPrePlaces; }
  KR_DLG_StFunctionAssistent_ListCtrl* GetParameterList() const { return m_pcParameters; }
  KR_DLG_StFunctionAssistent_ListCtrl* GetFunctionList() const { return m_pcFunctions; }

  // The text replaces the field's selection, or goes in at the cursor without one.
  void InsertText(const wxString& p_sText);

  // The function templates offered for a net class: a name followed by its argument places,
  // " . " marking one to fill in.
  static std::vector<wxString> FunctionTemplates(bool p_bColoured);

  // Opens the assistant modally on the text; after OK the text becomes the assistant's formula.
  // True after OK.
  static bool Edit(KR_DS_Node* p_pcTransition, wxString* p_psFormula, wxWindow* p_pcParent);

 private:
  void LoadPrePlaces();
  void LoadParameter();
  void LoadFunctions();
  void LoadLookupTables();
  bool IsColouredNet() const;

  void Close(int p_nResult);
  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgCancel(wxCommandEvent& p_cEvent);
  void OnCheckFormula(wxCommandEvent& p_cEvent);

  KR_DS_Node* m_pcTransition;
  KR_DS_Graph* m_pcGraph = nullptr;
  wxString m_sFormula;
  wxTextCtrl* m_pcFormula = nullptr;
  KR_DLG_StFunctionAssistent_ListCtrl* m_pcPrePlaces = nullptr;
  KR_DLG_StFunctionAssistent_ListCtrl* m_pcParameters = nullptr;
  KR_DLG_StFunctionAssistent_ListCtrl* m_pcFunctions = nullptr;

  wxDECLARE_EVENT_TABLE();
};
