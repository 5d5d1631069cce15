// The property dialog's page of a coloured arc's inscriptions: the main set of its
// "ExpressionList" (the set name read-only, the expression editable), a check of the stored
// main expression against the colour set of the arc's place, the expression assistant and the
// overview of every arc's main expression. Further sets are neither shown nor changed.
#pragma once
#include "kr_gui/widgets/dialogs/KR_WDG_ColPage.h"

class KR_DS_Edge;
class KR_DS_Node;

class KR_WDG_ArcInscription : public KR_WDG_ColPage {
 public:
  explicit KR_WDG_ArcInscription(const wxString& p_sName, unsigned p_nOrdering = 4294967295u)
      : KR_WDG_ColPage(p_sName, p_nOrdering) {}
  KR_WDG_DialogBase* Clone() override { return new KR_WDG_ArcInscription(GetName(), GetOrdering()); }

  bool LoadData() override;

  void OnEdit();
  // Checks what the grid holds; the tip when it is correct, else the checker's messages.
  void OnCheck();
  void OnAssistent();
  void OnOverview();

  int EditId() const { return GetWindowId(0); }
  int OverviewId() const { return GetWindowId(1); }
  int AssistentId() const { return GetWindowId(2); }
  int CheckId() const { return GetWindowId(4); }
  // "Place, Continuous" in coloured continuous nets, else "Place".
  const wxString& GetPlaceClass() const { return m_sPlaceClass; }
  // The end of the arc that is a place, discrete or continuous, the target first; null when
  // neither is.
  static KR_DS_Node* PlaceEnd(KR_DS_Edge* p_pcEdge);

 protected:
  void BeforeGroup(const KR_AttributeList& p_rAttributes) override;
  wxBoxSizer* FirstRow(KR_WDG_NotebookPage* p_pcPage) override;
  std::vector<std::pair<wxString, int>> Columns() const override {
    return {{wxT("Expression set"), 100}, {wxT("Expression"), 200}};
  }
  int GridOffset() const override { return 3; }
  void AddButtonRows(KR_WDG_NotebookPage* p_pcPage) override;
  // The stored expression against the place's colour set, after the net's declarations.
  int CheckStored() override;
  wxString CheckCaption() const override { return wxT("Check expression"); }

 private:
  wxString m_sPlaceClass = wxT("Place");
};
