// The property dialog's name field of a look-up table, which refuses the name of another
// look-up table of the same net. The prototype is registered per net class, element class and
// attribute; the dialog works on clones of it.
#pragma once
#include "kr_gui/widgets/dialogs/KR_WDG_DialogBase.h"

class wxTextCtrl;

class KR_WDG_StLookupTableName : public KR_WDG_DialogBase {
 public:
  explicit KR_WDG_StLookupTableName(const wxString& p_sPage, unsigned p_nOrdering = 4294967295u)
      : KR_WDG_DialogBase(p_sPage, p_nOrdering) {}
  KR_WDG_DialogBase* Clone() override {
    return new KR_WDG_StLookupTableName(GetName(), GetOrdering());
  }

  bool AddToDialog(const KR_AttributeList* p_ptlAttributes, KR_DLG_ShapeProperties* p_pcDlg,
                   bool p_bOverview) override;
  // A name taken by another table is refused with a message; the result is then false.
  bool OnDlgOk() override;
  bool LoadData();
  bool SaveData();
  // The empty name, or one no other look-up table of the edited table's net carries.
  bool IsNameValid(const wxString& p_sName);

  wxTextCtrl* GetNameCtrl() const { return m_pcNameCtrl; }

 private:
  wxTextCtrl* m_pcNameCtrl = nullptr;
  KR_DLG_ShapeProperties* m_pcDlg = nullptr;
};
