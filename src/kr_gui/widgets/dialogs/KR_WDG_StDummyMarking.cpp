/*
 * Reports success without creating any control and leaves OK to the base class.
 */
#include "kr_gui/widgets/dialogs/KR_WDG_StDummyMarking.h"

bool KR_WDG_StDummyMarking::AddToDialog(const KR_AttributeList*, KR_DLG_ShapeProperties*, bool) {
  return true;
}

bool KR_WDG_StDummyMarking::OnDlgOk() { return KR_WDG_DialogBase::OnDlgOk(); }
