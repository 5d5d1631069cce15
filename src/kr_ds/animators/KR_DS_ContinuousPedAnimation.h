// The animation of continuous nets, which have no token game: switching one into animation
// mode tells the user so and fails. Their simulation opens from the document's simulation
// command instead.
#pragma once
#include <wx/string.h>

#include "kr_ds/animators/KR_DS_Animation.h"

class KR_DS_ContinuousPedAnimation : public KR_DS_Animation {
 public:
  // The last two numbers are taken for the constructor's sake and not kept.
  KR_DS_ContinuousPedAnimation(unsigned p_nRefresh, unsigned p_nDuration, unsigned p_nSteps,
                               double p_nStep);
  KR_DS_Animation* Clone() override;
  // Shows the notice and answers false; the graph is not kept and no animator is made.
  bool Initialise(KR_DS_Graph* p_pcGraph) override;

 protected:
  KR_DS_ContinuousPedAnimation(unsigned p_nRefresh, unsigned p_nDuration,
                               const wxString& p_sNotice);

 private:
  wxString m_sNotice;
};
