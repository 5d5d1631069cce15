/*
 * Stands where a token game would be: the notice is fixed at construction, travels through Clone
 * and is shown when Initialise refuses the graph.
 */
#include "kr_ds/animators/KR_DS_ContinuousPedAnimation.h"

#include <wx/msgdlg.h>

#include "kr_core/kr_utilities.h"

KR_DS_ContinuousPedAnimation::KR_DS_ContinuousPedAnimation(unsigned p_nRefresh,
                                                           unsigned p_nDuration, unsigned,
                                                           double)
    : KR_DS_ContinuousPedAnimation(p_nRefresh, p_nDuration,
                                   wxT("No animation for Continuous Petri Nets!")) {}

KR_DS_ContinuousPedAnimation::KR_DS_ContinuousPedAnimation(unsigned p_nRefresh,
                                                           unsigned p_nDuration,
                                                           const wxString& p_sNotice)
    : KR_DS_Animation(p_nRefresh, p_nDuration), m_sNotice(p_sNotice) {}

KR_DS_Animation* KR_DS_ContinuousPedAnimation::Clone() {
  // Goes through the protected constructor, so the copy keeps this object's notice; the public one
  // would put the default text in its place.
  return new KR_DS_ContinuousPedAnimation(GetRefresh(), GetDuration(), m_sNotice);
}

bool KR_DS_ContinuousPedAnimation::Initialise(KR_DS_Graph*) {
  KR_MESSAGEBOX(m_sNotice, wxT("Notice"), wxOK | wxCENTRE);
  return false;
}
