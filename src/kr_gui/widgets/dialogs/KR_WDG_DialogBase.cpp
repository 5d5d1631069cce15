#include "kr_gui/widgets/dialogs/KR_WDG_DialogBase.h"

#include "kr_core/KR_Core.h"

int g_nDialogID = 0;

KR_WDG_DialogBase::KR_WDG_DialogBase(const wxString& p_sName, unsigned p_nOrdering)
    : KR_Name(p_sName, wxEmptyString), m_nOrdering(p_nOrdering) {
  g_nDialogID += 10;
  m_nDialogID = g_nDialogID;
}

KR_WDG_DialogBase* KR_WDG_DialogBase::Clone() {
  return new KR_WDG_DialogBase(GetName(), m_nOrdering);
}

KR_WDG_DialogBase* KR_CloneDialogWidget(KR_WDG_DialogBase* p_pcWidget) {
  return p_pcWidget ? p_pcWidget->Clone() : nullptr;
}

void KR_DeleteDialogWidget(KR_WDG_DialogBase* p_pcWidget) { delete p_pcWidget; }
