// The property dialog's editor of a transition's function sets: the rate functions of
// stochastic transitions, the weights of immediate ones. A two-column grid of the sets (names
// read-only) with a formula check; the sets themselves are managed in the function overview.
// The prototype is registered per net class, element class and attribute; the dialog works on
// clones of it.
#pragma once
#include "kr_gui/widgets/dialogs/KR_WDG_DialogBase.h"
#include "kr_gui/widgets/dialogs/KR_WDG_GridModel.h"

class KR_DS_Node;
class wxButton;
class wxGrid;
class wxGridEvent;

class KR_WDG_StFunctionList : public KR_WDG_DialogBase {
 public:
  explicit KR_WDG_StFunctionList(const wxString& p_sPage, unsigned p_nOrdering = 4294967295u)
      : KR_WDG_DialogBase(p_sPage, p_nOrdering) {}
  ~KR_WDG_StFunctionList() override;
  KR_WDG_DialogBase* Clone() override { return new KR_WDG_StFunctionList(GetName(), GetOrdering()); }

  bool AddToDialog(const KR_AttributeList* p_ptlAttributes, KR_DLG_ShapeProperties* p_pcDlg,
                   bool p_bOverview) override;
  // Writes the grid back (a wrong formula never blocks OK), then the "Show" box.
  bool OnDlgOk() override;
  bool LoadData();
  bool SaveData();

  void OnCheck(wxCommandEvent& p_cEvent);
  // The rate-function assistant on the current row's function; its OK puts the formula there.
  void OnAssistant(wxCommandEvent& p_cEvent);
  // Opens the function overview of the node's class and reloads the grid after its OK.
  void OnOverview(wxCommandEvent& p_cEvent);

  wxGrid* GetGrid() const { return m_pcGrid; }
  // The text of the last tip shown over the dialog.
  const wxString& GetLastTip() const { return m_sLastTip; }
  int CheckId() const { return GetWindowId(1); }
  int AssistantId() const { return GetWindowId(2); }
  int OverviewId() const { return GetWindowId(3); }

 protected:
  // The check of one formula; a test replaces it to see what is checked.
  virtual KR_WDG_FormulaResult CheckFormula(const wxString& p_sFormula, KR_DS_Node* p_pcNode);

 private:
  void ConnectEvents();
  void DisconnectEvents();
  void OnGridCellChanged(wxGridEvent& p_cEvent);

  wxGrid* m_pcGrid = nullptr;
  KR_DLG_ShapeProperties* m_pcDlg = nullptr;
  wxString m_sLastTip;
  bool m_bConnected = false;
};
