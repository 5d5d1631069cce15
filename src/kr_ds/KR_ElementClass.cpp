/*
 * Manages a class's id counter, which may be shared with other classes, and registers its
 * animators and graphic widget with the core. Registration under a net class needs the parent
 * graph to be set first.
 */
#include "kr_ds/KR_ElementClass.h"

#include "kr_core/KR_Core.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/animators/KR_DS_Animator.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"

KR_ElementClass::KR_ElementClass(KR_ELEMENT_TYPE p_eType, const wxString& p_sName,
                                 KR_IdCountPtr p_pnIdCount)
    : KR_Type(p_eType),
      KR_Name(p_sName, wxEmptyString),
      m_pnIdCount(p_pnIdCount),
      m_bOwnsIdCount(!p_pnIdCount) {
  if (m_bOwnsIdCount) m_pnIdCount = std::make_shared<int64_t>(-1);
}

bool KR_ElementClass::AddAnimator(KR_DS_Animator* p_pcAnimator) {
  if (!KR_Core::Instance()->RegisterAnimator(this, p_pcAnimator)) {
    // After false the caller's pointer is no longer valid.
    delete p_pcAnimator;
    return false;
  }
  if (m_pcGraph) m_pcGraph->SetAnimationFlag(true);
  return true;
}

bool KR_ElementClass::TestIdCount(int64_t p_nValue) {
  // With the counter at 5, a value of 7 raises it to 8, while 3 leaves it at 5.
  if (*m_pnIdCount <= p_nValue) *m_pnIdCount = p_nValue + 1;
  return true;
}

void KR_ElementClass::ResetIdCount() {
  // Resetting a shared counter would make the other classes repeat ids.
  if (m_bOwnsIdCount) *m_pnIdCount = 0;
}

KR_WDG_DialogBase* KR_ElementClass::RegisterGraphicWidget(KR_WDG_DialogBase* p_pcWidget) {
  if (!m_pcGraph || !m_pcGraph->GetNetclass()) return nullptr;
  return KR_Core::Instance()->RegisterDialogWidget(
      m_pcGraph->GetNetclass()->GetName() + wxT("|") + GetName(), p_pcWidget);
}
