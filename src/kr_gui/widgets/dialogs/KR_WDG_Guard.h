// The property dialog's page of a coloured transition's guards: every set of its "GuardList"
// (set names read-only), a check of the stored main guard, the expression assistant on the
// main guard (which must be boolean), the overview of every transition's main guard, and the
// listing of the transition's legal bindings in the log.
#pragma once
#include "kr_gui/widgets/dialogs/KR_WDG_ColPage.h"

class KR_WDG_Guard : public KR_WDG_ColPage {
 public:
  explicit KR_WDG_Guard(const wxString& p_sName, unsigned p_nOrdering = 4294967295u)
      : KR_WDG_ColPage(p_sName, p_nOrdering) {}
  KR_WDG_DialogBase* Clone() override { return new KR_WDG_Guard(GetName(), GetOrdering()); }

  bool LoadData() override;

  void OnEdit();
  // Checks what the grid holds; the tip when it is correct, else the checker's messages.
  void OnCheck();
  void OnAssistent();
  void OnOverview();
  // Logs the legal bindings of the transition's stored net.
  void OnShowbindings();

  int EditId() const { return GetWindowId(0); }
  int CheckId() const { return GetWindowId(1); }
  int OverviewId() const { return GetWindowId(2); }
  int AssistentId() const { return GetWindowId(3); }
  int ShowBindingsId() const { return GetWindowId(5); }

 protected:
  wxBoxSizer* FirstRow(KR_WDG_NotebookPage* p_pcPage) override;
  std::vector<std::pair<wxString, int>> Columns() const override {
    return {{wxT("Guard set"), 100}, {wxT("Guard"), 100}};
  }
  int GridOffset() const override { return 4; }
  void AddButtonRows(KR_WDG_NotebookPage* p_pcPage) override;
  // Row 0 of the stored table, after the net's declarations.
  int CheckStored() override;
  wxString CheckCaption() const override { return wxT("Check guard"); }
};
