// The animator of one coloured transition in the coloured stochastic token game. When the
// transition is to fire it gathers its arcs' inscriptions (row 0 of each "ExpressionList") and
// its guard, lets the binding search choose a binding, leaves the tokens of that binding on
// each arc (kept by the game beside the arc's table, whose further rows are the user's
// expression sets) and announces itself to its pre-places, which take the tokens. Marks move
// along its output arcs; at the end the places behind them receive their tokens and no arc
// carries any. When the game names the unfolded instance that fires, the tokens of that
// instance are put on the arcs instead of searching a binding. A click fires it alone; firing
// backwards binds nothing, so the transition does not fire.
#pragma once
#include <list>
#include <map>
#include <vector>

#include "kr_ds/animators/KR_DS_Animator.h"

class KR_DS_ColListAttribute;
class KR_DS_ColStPlaceAnimator;
class KR_DS_Node;
class KR_GR_MarkAnimator;
struct KR_DS_ColStInstanceArc;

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
  // The next InformStPrePlaces moves exactly the tokens of these arcs of an unfolded instance
  // (borrowed) instead of searching a binding; it is used once. Null forgets it.
  void SetInstance(const std::vector<KR_DS_ColStInstanceArc>* p_pvArcs) { m_pvInstance = p_pvArcs; }

  bool OnLeftClick() override;
  bool OnRightClick() override;

  bool GetClicked() const { return m_bClicked; }
  int GetBindingDialogue() const { return m_nBindingDialogue; }
  KR_DS_Node* GetNode() const { return m_pcNode; }

 private:
  bool Click(KR_DIRECTION_T p_nDirection);
  // The instance's tokens onto the coloured arcs; false (logged) when an arc has no coloured
  // counterpart or the places do not hold what the instance takes.
  bool BindInstance(const std::vector<KR_DS_ColStInstanceArc>& p_rvArcs);

  KR_DS_ColListAttribute* m_pcColList = nullptr;
  bool m_bClicked = false;
  // The animation's default until a left click copies the option.
  int m_nBindingDialogue = 1;
  KR_GR_MarkAnimator* m_pcMarkPrototype = nullptr;
  KR_DS_Node* m_pcNode = nullptr;
  const std::vector<KR_DS_ColStInstanceArc>* m_pvInstance = nullptr;
  std::list<KR_DS_ColStPlaceAnimator*> m_lEnablingPlaces;
  std::map<KR_DS_ColStPlaceAnimator*, std::list<KR_DS_Edge*>> m_mPrePlaces;
  std::list<KR_GR_MarkAnimator*> m_lMarks;
};
