// The editor of a coloured net's auxiliary variables: one grid row per definition (name, the
// coloured places it looks at joined by ",", the function "SUM", a boolean predicate over the
// colours, comments). "Add", "Delete", "Check" and "Assistant" work on the grid; clicking a
// "Selected places" cell opens the place chooser. OK and Apply store the rows in the net's
// "AuxiliaryVariableList" and mark its document modified; Cancel stores nothing more. It always
// works on the net it was given, never on the one last activated.
#pragma once
#include <wx/arrstr.h>
#include <wx/dialog.h>

#include <map>
#include <memory>

#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSetClass.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ValueAssign.h"

class KR_DS_ColListAttribute;
class KR_DS_Graph;
class KR_CPN_Parse_Context;
class wxCheckBox;
class wxGrid;
class wxGridEvent;
namespace KR_CPN {
class KR_CPN_Driver;
}

class KR_DLG_ColAuxiliaryVariable : public wxDialog {
 public:
  enum { ID_ADD = 0, ID_DELETE = 1, ID_CHECK = 2, ID_GRID = 3, ID_ASSISTANT = 4 };

  KR_DLG_ColAuxiliaryVariable(KR_DS_Graph* p_pcGraph, wxWindow* p_pcParent,
                              const wxString& p_sTitle = wxT("Auxiliary variable definition"),
                              long p_nStyle = wxDEFAULT_DIALOG_STYLE);
  ~KR_DLG_ColAuxiliaryVariable() override;

  // The place names and their colour sets, and the net's declarations; false when they do not
  // load (the checks then find no colour set).
  bool Initialize();
  // The grid from the net's rows.
  void LoadData();
  // The grid into the net's rows; the document is marked modified.
  void SaveData();
  // 0 for a predicate naming Neighbor1D, 1 for Neighbor2D, else 2.
  static int GetPredicateType(const wxString& p_sPredicate);
  // The checks of a row's places against its predicate type; false after the message.
  bool ProcessSelPlaces(const wxString& p_sPlaces);
  // The check of the current row's predicate; false after the message.
  bool ProcessPredicate();

  // "Compute for each simulation run" as OK or Apply stored it.
  bool GetComputeEachRun() const { return m_bComputeEachRun; }
  wxGrid* GetGrid() const { return m_pcGrid; }
  wxCheckBox* GetEachRunBox() const { return m_pcEachRunBox; }
  // The text of the last tip a check showed; empty when the last check showed none.
  const wxString& GetLastTip() const { return m_sLastTip; }
  const wxArrayString& GetPlaceNames() const { return m_asPlaceNames; }

  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgCancel(wxCommandEvent& p_cEvent);
  void OnDlgApply(wxCommandEvent& p_cEvent);
  void OnAdd(wxCommandEvent& p_cEvent);
  void OnDelete(wxCommandEvent& p_cEvent);
  void OnCheck(wxCommandEvent& p_cEvent);
  void OnAssistent(wxCommandEvent& p_cEvent);
  void OnCellValueChanged(wxGridEvent& p_cEvent);
  void OnEditorShown(wxGridEvent& p_cEvent);

 private:
  // The net's table, or null.
  KR_DS_ColListAttribute* Table() const;
  // The function cell of a row: the choice of "SUM" alone.
  void SetFunctionEditor(int p_nRow);
  void Fail(const wxString& p_sMessage);

  KR_DS_Graph* m_pcGraph;
  wxGrid* m_pcGrid = nullptr;
  wxCheckBox* m_pcEachRunBox = nullptr;
  bool m_bComputeEachRun = false;
  std::shared_ptr<KR_CPN_Parse_Context> m_pcParseContext;
  std::shared_ptr<KR_CPN::KR_CPN_Driver> m_pcDriver;
  KR_CPN_ColorSetClass m_cColorSetClass;
  KR_CPN_ValueAssign m_cValueAssign;
  wxArrayString m_asPlaceNames;
  std::map<wxString, wxString> m_mPlaceColorSets;
  wxString m_sVariableName, m_sFunction, m_sPredicate, m_sColorSet;
  int m_nPredicateType = 2;
  wxString m_sLastTip;

  wxDECLARE_CLASS(KR_DLG_ColAuxiliaryVariable);
  wxDECLARE_EVENT_TABLE();
};
