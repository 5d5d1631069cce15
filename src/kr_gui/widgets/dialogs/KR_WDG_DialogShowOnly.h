// The property dialog's read-only display of an attribute's value (or of what a function makes of
// the attribute): only its "Show" box can be changed. The prototype is registered per net class, element class and attribute; the dialog
// works on clones of it.
#pragma once
#include "kr_gui/widgets/dialogs/KR_WDG_DialogBase.h"

class KR_WDG_DialogShowOnly : public KR_WDG_DialogBase {
 public:
  // The text shown for an attribute, where it is not its value.
  typedef wxString (*ValueOf)(KR_DS_Attribute* p_pcAttr);

  explicit KR_WDG_DialogShowOnly(const wxString& p_sPage, unsigned p_nOrdering = 4294967295u,
                                 ValueOf p_fValueOf = nullptr)
      : KR_WDG_DialogBase(p_sPage, p_nOrdering), m_fValueOf(p_fValueOf) {}
  KR_WDG_DialogBase* Clone() override { return new KR_WDG_DialogShowOnly(GetName(), GetOrdering(), m_fValueOf); }
  bool AddToDialog(const KR_AttributeList* p_ptlAttributes, KR_DLG_ShapeProperties* p_pcDlg,
                   bool p_bOverview) override;
  using KR_WDG_DialogBase::AddToDialog;

 private:
  wxString ShownValue(KR_DS_Attribute* p_pcAttr) const;

  ValueOf m_fValueOf;
};
