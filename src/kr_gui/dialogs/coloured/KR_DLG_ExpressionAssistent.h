// The editor of one coloured expression (an arc inscription, a guard, a function body, the
// expression of an auxiliary variable): the text in a field and, beside it, the declared
// variables, the declared constants and the operators of the expression language. Activating
// a list entry puts its text into the field; "Check" parses and types the text against the
// declarations of the registry the caller loaded. The assistant never reads the net and
// changes nothing in it: its opener reads the text after OK.
#pragma once
#include <wx/dialog.h>
#include <wx/listctrl.h>

#include <initializer_list>
#include <utility>
#include <vector>

class KR_CPN_ColorSetClass;
class KR_DLG_ExpressionAssistent;
class wxTextCtrl;

// The kind of expression edited; it decides the first operator entries.
enum KR_CPN_ExprAssistType { KR_CPN_ASSIST_EXPRESSION = 0, KR_CPN_ASSIST_AUXILIARY = 1 };

// One list of the assistant, in report view; an activated row hands its first column to the
// assistant's field.
class KR_DLG_ExpressionAssistent_ListCtrl : public wxListCtrl {
 public:
  KR_DLG_ExpressionAssistent_ListCtrl(KR_DLG_ExpressionAssistent* p_pcAssistent, wxWindow* p_pcParent, int p_nId,
                                      const wxSize& p_cSize);
  // Appends a row with a white background; the texts fill the columns in order.
  void AddRow(std::initializer_list<wxString> p_lCells);
  // The text of every cell of the column, in row order.
  wxArrayString Column(int p_nCol) const;
  void OnDblClick(wxListEvent& p_cEvent);

 private:
  KR_DLG_ExpressionAssistent* m_pcAssistent;
};

class KR_DLG_ExpressionAssistent : public wxDialog {
 public:
  enum { ID_CHECK = 1, ID_VARIABLES = 2, ID_CONSTANTS = 3, ID_FUNCTIONS = 4 };

  // The registry is the caller's and must outlive the dialog; an empty colour-set name asks
  // for a boolean expression (a guard). The title is replaced by "Expression assistent".
  KR_DLG_ExpressionAssistent(KR_CPN_ExprAssistType p_eKind, const wxString& p_sColorSet,
                             const wxString& p_sPlaceType, KR_CPN_ColorSetClass* p_pcRegistry,
                             const wxString& p_sExpression, wxWindow* p_pcParent,
                             const wxString& p_sUnused = wxString(), const wxString& p_sTitle = wxT("Assistent"),
                             long p_nStyle = wxDEFAULT_DIALOG_STYLE);

  virtual void LoadData();
  virtual void LoadConstant();
  virtual void LoadVariable();
  virtual void LoadFunctions();
  virtual void OnCheckFormula(wxCommandEvent& p_cEvent);
  // The text replaces the field's selection, or goes in at the cursor without one.
  virtual void InsertIntoFormulaText(const wxString& p_sText);
  // The initial text until OK, then the field's text.
  virtual wxString GetReturnText() { return m_sExpression; }

  wxTextCtrl* GetFormulaField() const { return m_pcFormula; }
  KR_DLG_ExpressionAssistent_ListCtrl* GetVariableList() const { return m_pcVariables; }
  KR_DLG_ExpressionAssistent_ListCtrl* GetConstantList() const { return m_pcConstants; }
  KR_DLG_ExpressionAssistent_ListCtrl* GetFunctionList() const { return m_pcFunctions; }
  // The text of the last tip a check showed; empty when the last check showed none.
  const wxString& GetLastTip() const { return m_sLastTip; }

 protected:
  // The operators shared by both assistants, from "abs(.)" to "=", as (text, description).
  static const std::vector<std::pair<wxString, wxString>>& CommonOperators();
  void ShowCheckTip(const wxString& p_sText);
  void Close(int p_nResult);

  KR_CPN_ExprAssistType m_eKind;
  wxString m_sColorSet;
  wxString m_sPlaceType;
  KR_CPN_ColorSetClass* m_pcRegistry;
  wxString m_sExpression;
  wxTextCtrl* m_pcFormula = nullptr;
  KR_DLG_ExpressionAssistent_ListCtrl* m_pcVariables = nullptr;
  KR_DLG_ExpressionAssistent_ListCtrl* m_pcConstants = nullptr;
  KR_DLG_ExpressionAssistent_ListCtrl* m_pcFunctions = nullptr;
  wxString m_sLastTip;

 private:
  void OnCheckButton(wxCommandEvent& p_cEvent) { OnCheckFormula(p_cEvent); }
  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgCancel(wxCommandEvent& p_cEvent);
};
