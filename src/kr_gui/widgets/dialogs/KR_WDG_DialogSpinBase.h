// What the unsigned and the signed number widgets share: one integer spin control per
// attribute (overview mode, or a single attribute) or one for the whole group, with a range,
// and the writing of the controls' values as "%d". The two differ in how a group of several
// attributes is marked and how a value below the minimum is treated.
#pragma once
#include <vector>

#include "kr_gui/widgets/dialogs/KR_WDG_DialogBase.h"

class wxSpinCtrl;

class KR_WDG_DialogSpinBase : public KR_WDG_DialogBase {
 public:
  bool AddToDialog(const KR_AttributeList* p_ptlAttributes, KR_DLG_ShapeProperties* p_pcDlg,
                   bool p_bOverview) override;
  using KR_WDG_DialogBase::AddToDialog;
  // Writes the controls; false when an attribute refused its value.
  bool OnDlgOk() override;

  const std::vector<wxSpinCtrl*>& GetSpinControls() const { return m_pcSpinCtrl; }

 protected:
  KR_WDG_DialogSpinBase(const wxString& p_sPage, int p_nMinimum, int p_nMaximum,
                        unsigned p_nOrdering)
      : KR_WDG_DialogBase(p_sPage, p_nOrdering), m_nMinimum(p_nMinimum), m_nMaximum(p_nMaximum) {}

  // Range and text of the one control of a group of several attributes.
  virtual void ShowMultiple(wxSpinCtrl* p_pcSpin) = 0;
  // The one control's value for a group of several attributes; false while it still shows
  // the marker, which leaves the values alone.
  virtual bool ReadMultiple(wxSpinCtrl* p_pcSpin, int* p_pnValue) = 0;
  // The value of a control that edits its own attribute.
  virtual int ReadSingle(wxSpinCtrl* p_pcSpin) = 0;

  std::vector<wxSpinCtrl*> m_pcSpinCtrl;
  int m_nMinimum;
  int m_nMaximum;
};
