// The property dialog's one-line text editor of an attribute. In standard mode a group of
// several attributes shows "<*>"; an untouched "<*>" leaves every value as it is. The
// prototype is registered per net class, element class and attribute; the dialog works on
// clones of it.
#pragma once
#include <vector>

#include "kr_gui/widgets/dialogs/KR_WDG_DialogBase.h"

class wxTextCtrl;

class KR_WDG_DialogText : public KR_WDG_DialogBase {
 public:
  explicit KR_WDG_DialogText(const wxString& p_sPage, unsigned p_nOrdering = 4294967295u)
      : KR_WDG_DialogBase(p_sPage, p_nOrdering) {}
  KR_WDG_DialogBase* Clone() override { return new KR_WDG_DialogText(GetName(), GetOrdering()); }
  bool AddToDialog(const KR_AttributeList* p_ptlAttributes, KR_DLG_ShapeProperties* p_pcDlg,
                   bool p_bOverview) override;
  using KR_WDG_DialogBase::AddToDialog;
  // Writes the fields; false when an attribute refused its text (its "Show" box not applied).
  bool OnDlgOk() override;

  const std::vector<wxTextCtrl*>& GetTextControls() const { return m_pcTextCtrl; }

 protected:
  // The field's text when the dialog opens: the marker for several attributes.
  wxString InitialText() const;
  // The overview grid: a field of that initial size and style for each attribute.
  bool AddFieldGrid(KR_WDG_NotebookPage* p_pcPage, const wxSize& p_cSize, long p_nStyle);

  std::vector<wxTextCtrl*> m_pcTextCtrl;
};
