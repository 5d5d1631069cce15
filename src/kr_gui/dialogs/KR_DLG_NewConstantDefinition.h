// "Constant Definition": every constant of an uncoloured net in one grid, a row per constant
// (shown, name, group, type, comment) and a column per value set, "Main" first. Each edited
// cell is checked at once (names against the other constants and the places, values by
// parsing and evaluating them and by the definitions' cycle test); OK and Apply write the grid
// into the constants and tell the net's function registry.
#pragma once
#include <wx/arrstr.h>

#include <list>
#include <set>
#include <vector>

#include "kr_gui/dialogs/valuesets/KR_DLG_ValueSetEditor.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModelSets.h"

class KR_DS_Graph;
class KR_DS_Metadata;
class KR_DS_Metadataclass;
class KR_WDG_GridCellChoiceEditor;
class wxBoxSizer;
class wxGrid;
class wxGridEvent;

// A directed graph over the vertices 0 to n-1 that tells whether it holds a cycle.
class CyclicGraph {
 public:
  explicit CyclicGraph(int p_nVertices);
  void addEdge(int p_nFrom, int p_nTo);
  bool isCyclic();

 private:
  bool isCyclicUtil(int p_nVertex, std::vector<bool>& p_vVisited, std::vector<bool>& p_vOnPath);

  int m_nVertices;
  std::vector<std::vector<int>> m_vSuccessors;
};

class KR_DLG_NewConstantDefinition : public KR_DLG_ValueSetEditor {
 public:
  enum {
    ID_ADD_CONSTANT = 0,
    ID_DELETE_CONSTANT = 1,
    ID_CHECK_CONSTANT = 2,
    ID_ADD_VALUE_SET = 4,
    ID_DELETE_VALUE_SET = 5,
    ID_NEW_GROUP = 6,
    ID_RENAME_VALUE_SET = 7,
  };
  enum { COL_SHOW = 0, COL_NAME, COL_GROUP, COL_TYPE, COL_COMMENT };

  // Edits p_pcGraph, or the current document's net when null.
  KR_DLG_NewConstantDefinition(wxWindow* p_pcParent,
                               const wxString& p_sTitle = wxT("Constant Definition"),
                               long p_nStyle = wxDEFAULT_DIALOG_STYLE, KR_DS_Graph* p_pcGraph = nullptr);
  ~KR_DLG_NewConstantDefinition() override;

  wxGrid* GetGrid() const { return m_pcGrid; }
  const wxArrayString& GetGroupChoices() const { return m_aGroupChoices; }
  // The text of the last tip a check showed.
  const wxString& GetLastTip() const { return m_sLastTip; }

  bool CheckInput();
  bool SaveData();
  bool DoCheckFunction(const wxString& p_sName, const wxString& p_sType, const wxString& p_sValue);
  bool FindCycle();
  bool ExistConstant(const wxString& p_sName, int p_nRow);
  bool ExistSetName(const wxString& p_sName);
  // Whether the text names the identifier as a whole word (not as part of a longer name).
  static bool NamesIdentifier(const wxString& p_sText, const wxString& p_sName);

 private:
  void OnDlgOk(wxCommandEvent& p_cEvent);
  void OnDlgApply(wxCommandEvent& p_cEvent);
  void OnDlgCancel(wxCommandEvent& p_cEvent);
  void OnAddSet(wxCommandEvent& p_cEvent);
  void OnDeleteSet(wxCommandEvent& p_cEvent);
  void OnCheckFunction(wxCommandEvent& p_cEvent);
  void OnAddValueSet(wxCommandEvent& p_cEvent);
  void OnDeleteValueSet(wxCommandEvent& p_cEvent);
  void OnRenameSet(wxCommandEvent& p_cEvent);
  void AddNewChoice(wxCommandEvent& p_cEvent);
  void OnGridCellValueChanged(wxGridEvent& p_cEvent);
  void OnGridCellSelected(wxGridEvent& p_cEvent);
  void OnEditorShown(wxGridEvent& p_cEvent);

  void LoadSetNames();
  void LoadData();
  void InitializeChoice();
  void InitializeDataTypes();
  void LoadPlaceOfType(const wxString& p_sNodeclass);
  // Appends a grid row with the cell editors of the fixed columns and the current shade.
  int AppendGridRow();
  void ShadeRow(int p_nRow);
  // Refuses the edited cell: the message, then the text it held before.
  void Restore(int p_nRow, int p_nCol, const wxString& p_sMessage, const wxString& p_sCaption);
  // The value-set columns of the grid into the table model.
  void GridToModel();
  bool IsValueSetColumn(int p_nCol) const { return p_nCol >= m_nFirstValueSetColumn; }

  bool m_bRowColour = false;
  wxString m_sOldCellValue;
  wxString m_sLastTip;
  wxWindow* m_pcParent = nullptr;
  wxBoxSizer* m_pcSizer = nullptr;
  wxGrid* m_pcGrid = nullptr;
  wxArrayString m_aGroupChoices;
  wxArrayString m_aTypeChoices;
  wxString m_sTypeList;
  KR_DS_Graph* m_pcGraph = nullptr;
  KR_DS_Metadataclass* m_pcConstantClass = nullptr;
  int m_nFirstValueSetColumn = 5;
  std::list<KR_DS_Metadata*> m_lDeletedConstants;
  std::set<wxString> m_setPlaceNames;
  // The rows' constants and the value-set columns; the grid holds the cells while editing.
  KR_WDG_GridModelSets m_cSets;
  // One group editor shared by the group cells, so that a new group reaches every row.
  KR_WDG_GridCellChoiceEditor* m_pcGroupEditor = nullptr;

  wxDECLARE_EVENT_TABLE();
};
