// A property-dialog widget that shows nothing, so that an attribute registered with it gets no
// editor (the multiplicities of coloured nets' arcs, which their inscriptions replace).
#pragma once
#include "kr_gui/widgets/dialogs/KR_WDG_DialogBase.h"

class KR_WDG_StDummyMarking : public KR_WDG_DialogBase {
 public:
  explicit KR_WDG_StDummyMarking(const wxString& p_sPage, unsigned p_nOrdering = 4294967295u)
      : KR_WDG_DialogBase(p_sPage, p_nOrdering) {}
  KR_WDG_DialogBase* Clone() override { return new KR_WDG_StDummyMarking(GetName(), GetOrdering()); }
  // Adds no page and keeps no attribute; true.
  bool AddToDialog(const KR_AttributeList* p_ptlAttributes, KR_DLG_ShapeProperties* p_pcDlg,
                   bool p_bOverview) override;
  // Nothing to write; true.
  bool OnDlgOk() override;
};
