// The property dialog's file-name field with a browse button, for text attributes that hold
// the path of a file. A group of several attributes in standard mode shows "<*>"; an untouched
// "<*>" leaves every path as it is. The prototype is registered per net class, element class
// and attribute; the dialog works on clones of it.
#pragma once
#include <vector>

#include "kr_gui/widgets/dialogs/KR_WDG_DialogBase.h"

class wxFilePickerCtrl;

class KR_WDG_DialogFilename : public KR_WDG_DialogBase {
 public:
  explicit KR_WDG_DialogFilename(const wxString& p_sPage, unsigned p_nOrdering = 4294967295u)
      : KR_WDG_DialogBase(p_sPage, p_nOrdering) {}
  KR_WDG_DialogBase* Clone() override { return new KR_WDG_DialogFilename(GetName(), GetOrdering()); }
  bool AddToDialog(const KR_AttributeList* p_ptlAttributes, KR_DLG_ShapeProperties* p_pcDlg,
                   bool p_bOverview) override;
  using KR_WDG_DialogBase::AddToDialog;
  // Writes the paths; false when an attribute refused its path.
  bool OnDlgOk() override;

  const std::vector<wxFilePickerCtrl*>& GetPickers() const { return m_pcFilePickerCtrl; }

 private:
  std::vector<wxFilePickerCtrl*> m_pcFilePickerCtrl;
};
