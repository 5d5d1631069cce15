// The property dialog's page of a coloured transition's rate functions (or weights): the whole
// "FunctionList", a predicate and one function per set in every row, rows to add and delete
// (the main row stays), checks of the predicate and of the function under the cursor as the
// grid shows them, and the rate-function assistant on that function.
// The page's name names its buttons and its check: "Weight" checks ImmediateFiring(w), "Delay"
// TimedFiring(d), "Periodic" the begin, repetition and end of the cursor's set; "Functions" and
// "Function" check the cell as a coloured rate function.
#pragma once
#include "kr_gui/widgets/dialogs/KR_WDG_DialogColList.h"

class KR_WDG_ColStFunctionList : public KR_WDG_DialogColList {
 public:
  explicit KR_WDG_ColStFunctionList(const wxString& p_sName, unsigned p_nOrdering = 4294967295u)
      : KR_WDG_DialogColList(p_sName, p_nOrdering) {}
  KR_WDG_DialogBase* Clone() override { return new KR_WDG_ColStFunctionList(GetName(), GetOrdering()); }

  bool IsPredicateLayout() const override { return true; }
  bool LoadData() override;
  // One transition: the table becomes the grid. Several: the cells typed over reach every
  // selected transition's table, as far as it has them.
  bool SaveData() override;

  // Deletes the cursor row; the main row (row 0) is refused with a message.
  void OnDelete(wxCommandEvent& p_cEvent) override;
  // Checks the composed function of the cursor cell: a refusal in a message box, a success as
  // a tip (after a warning about unused places, when the parser found any).
  void OnCheck(wxCommandEvent& p_cEvent) override;
  // Opens the rate-function assistant on the cursor cell; its OK writes the cell.
  void OnAssistent();
  // Opens the overview of the functions of every transition of this transition's class and
  // shows the stored table again after its OK.
  void OnOverview(wxCommandEvent& p_cEvent) override;

  // Whether a page of that name checks its cells wrapped in a firing function.
  static bool IsFiringName(const wxString& p_sName);
  // Checks the text as a coloured rate function of the transition; false (and nothing in
  // p_pcResult) when the net's declarations cannot be read, which the checker logs.
  static bool CheckColouredFunction(const wxString& p_sFormula, KR_DS_Node* p_pcTransition,
                                    KR_WDG_FormulaResult* p_pcResult);

  int AssistentId() const { return GetWindowId(6); }

 protected:
  void AddButtonRows(KR_WDG_NotebookPage* p_pcPage) override;
};
