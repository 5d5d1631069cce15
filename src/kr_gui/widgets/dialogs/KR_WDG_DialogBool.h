// The property dialog's check box of a true/false attribute ("1" or "0"). A group of several
// attributes in standard mode starts in the undetermined third state, which leaves the values
// alone. It has no "Show" box and is applied after the dialog's other widgets, so a flag that
// acts on its element (a logic flag joining nodes of one name) sees the new names. The
// prototype is registered per net class, element class and attribute; the dialog works on
// clones of it.
#pragma once
#include <vector>

#include "kr_gui/widgets/dialogs/KR_WDG_DialogBase.h"

class KR_WDG_DialogBool : public KR_WDG_DialogBase {
 public:
  explicit KR_WDG_DialogBool(const wxString& p_sPage, unsigned p_nOrdering = 4294967295u)
      : KR_WDG_DialogBase(p_sPage, p_nOrdering) {}
  KR_WDG_DialogBase* Clone() override { return new KR_WDG_DialogBool(GetName(), GetOrdering()); }
  bool AddToDialog(const KR_AttributeList* p_ptlAttributes, KR_DLG_ShapeProperties* p_pcDlg,
                   bool p_bOverview) override;
  using KR_WDG_DialogBase::AddToDialog;
  // Writes the boxes; false when an attribute refused its value.
  bool OnDlgOk() override;
  // 1 while the widget has boxes on a page, so the dialog applies it last.
  int GetEvalState() override { return m_pcBoolCtrl.empty() ? 0 : 1; }

  const std::vector<wxCheckBox*>& GetBoolControls() const { return m_pcBoolCtrl; }

 private:
  std::vector<wxCheckBox*> m_pcBoolCtrl;
};
