// The animator of one coloured transition in the coloured stochastic token game. When the
// transition is to fire it gathers its arcs' inscriptions (row 0 of each "ExpressionList") and
// its guard, lets the binding search choose a binding, leaves the tokens of that binding on
// each arc (kept by the game beside the arc's table, whose further rows are the user's
// expression sets) and announces itself to its pre-places, which take the tokens. Marks move
// along its output arcs; at the end the places behind them receive their tokens and no arc
// carries any. A click fires it alone; firing backwards binds nothing, so the
// transition does not fire.
#pragma once
#include <list>
#include <map>

#include "kr_ds/animators/KR_DS_Animator.h"

class KR_DS_ColListAttribute;
class KR_DS_ColStPlaceAnimator;
class KR_DS_Node;
class KR_GR_MarkAnimator;

class KR_DS_ColStTransAnimator : public KR_DS_Animator {
 public:
  KR_DS_ColStTransAnimator(KR_DS_Animation* p_pcAnimation, KR_DS_Node* p_pcNode);
  ~KR_DS_ColStTransAnimator() override;

  // Enables the confirming pre-places and starts the marks on the output arcs (input arcs
  // backwards); false unless the transition fires.
  bool PreStep(unsigned p_nSteps, KR_DIRECTION_T p_nDirection) override;
  bool Step(unsigned p_nTick) override;
  // The tokens to the places behind the output arcs, the other arcs trimmed, marks removed.
  bool PostStep() override;
  // Null unless the element is a node.
  KR_DS_Animator* Clone(KR_Data* p_pcParent, KR_DS_Animation* p_pcAnimation) override;

  // Binds and prepares the firing (see above); false when the transition cannot fire. Going
  // backwards it does nothing and answers true.
  bool InformStPrePlaces();
  // A pre-place confirms the transition.
  void Enable(KR_DS_ColStPlaceAnimator* p_pcPlace);
  // Whether every pre-place confirmed; otherwise the transition withdraws from them.
  bool TestConcession();
  // Withdraws from the current firing.
  bool Reset();

  bool OnLeftClick() override;
  bool OnRightClick() override;

  bool GetClicked() const { return m_bClicked; }
  int GetBindingDialogue() const { return m_nBindingDialogue; }
  KR_DS_Node* GetNode() const { return m_pcNode; }

 private:
  bool Click(KR_DIRECTION_T p_nDirection);

  KR_DS_ColListAttribute* m_pcColList = nullptr;
  bool m_bClicked = false;
  // The animation's default until a left click copies the option.
  int m_nBindingDialogue = 1;
  KR_GR_MarkAnimator* m_pcMarkPrototype = nullptr;
  KR_DS_Node* m_pcNode = nullptr;
  std::list<KR_DS_ColStPlaceAnimator*> m_lEnablingPlaces;
  std::map<KR_DS_ColStPlaceAnimator*, std::list<KR_DS_Edge*>> m_mPrePlaces;
  std::list<KR_GR_MarkAnimator*> m_lMarks;
};
