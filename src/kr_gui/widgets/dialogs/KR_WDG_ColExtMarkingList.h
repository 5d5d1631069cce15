// The marking page of the coloured and coloured extended nets: the place's "MarkingList" as
// colours and numbers under fixed labels, rows to add and delete, a check of the table as
// typed and the colour-set overview. OK stores the table, the integer token total into "Marking" and
// the place colour of the place's colour set.
#pragma once
#include "kr_gui/widgets/dialogs/KR_WDG_ColStMarkingList.h"

class KR_WDG_ColExtMarkingList : public KR_WDG_ColStMarkingList {
 public:
  explicit KR_WDG_ColExtMarkingList(const wxString& p_sName, unsigned p_nOrdering = 4294967295u);
  KR_WDG_DialogBase* Clone() override { return new KR_WDG_ColExtMarkingList(GetName(), GetOrdering()); }

  bool LoadData() override;

 protected:
  void AddButtonRows(KR_WDG_NotebookPage* p_pcPage) override;
  // The rows whose colour cell is selected.
  std::vector<int> RowsToDelete() const override;
};
