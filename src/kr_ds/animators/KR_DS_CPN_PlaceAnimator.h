// The place animator of the coloured token game, registered with the place class of the
// coloured place/transition and extended nets for the marking attribute it keeps, and the
// holder of the place's coloured tokens that the binding search reads. The game that moves
// coloured tokens is not part of this version: the animator takes part in no firing.
#pragma once
#include <wx/string.h>

#include "kr_ds/animators/KR_DS_Animator.h"
#include "kr_ds/extensions/colpn/KR_CPN_PlaceMultiSet.h"

class KR_DS_Node;

class KR_DS_CPN_PlaceAnimator : public KR_DS_Animator {
 public:
  KR_DS_CPN_PlaceAnimator(const wxString& p_sAttributeName, KR_DS_Animation* p_pcAnimation,
                          KR_DS_Node* p_pcNode);

  bool PreStep(unsigned, KR_DIRECTION_T) override { return false; }
  bool Step(unsigned) override { return false; }
  bool PostStep() override { return false; }
  // Null unless the element is a node.
  KR_DS_Animator* Clone(KR_Data* p_pcParent, KR_DS_Animation* p_pcAnimation) override;

  const wxString& GetAttributeName() const { return m_sAttributeName; }
  // The place's tokens by colour, with the name of its colour set.
  KR_CPN_PlaceMultiSet& GetMultiSet() { return m_cMultiSet; }

 private:
  wxString m_sAttributeName;
  KR_CPN_PlaceMultiSet m_cMultiSet;
};
