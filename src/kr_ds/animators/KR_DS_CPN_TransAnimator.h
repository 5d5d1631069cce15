// The transition animator of the coloured token game. In a firing it hands its arc
// inscriptions and guard to the binding search, keeps the bindings under which it can fire
// (with the colours each arc moves under each), lets the user or chance pick one when a click
// asked for the firing, and registers with the places it takes tokens from. It moves marks
// along the arcs that give tokens and, at the end, lets those places add them. A left click
// fires it once forward, a right click once backward.
#pragma once
#include <wx/string.h>

#include <wx/arrstr.h>

#include <list>
#include <map>
#include <utility>
#include <vector>

#include "kr_ds/animators/KR_DS_Animator.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_Binding.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorOrder.h"

class KR_DS_CPN_PlaceAnimator;
class KR_DS_Edge;
class KR_DS_Node;
class KR_GR_MarkAnimator;

class KR_DS_CPN_TransAnimator : public KR_DS_Animator {
 public:
  KR_DS_CPN_TransAnimator(KR_DS_Animation* p_pcAnimation, KR_DS_Node* p_pcNode);
  ~KR_DS_CPN_TransAnimator() override;

  // Lets its consuming places take part and starts the marks on the producing arcs; false when
  // it does not fire.
  bool PreStep(unsigned p_nSteps, KR_DIRECTION_T p_nDirection) override;
  bool Step(unsigned p_nTick) override;
  // The producing places receive the tokens of the firing bindings.
  bool PostStep() override;
  // Null unless the element is a node.
  KR_DS_Animator* Clone(KR_Data* p_pcParent, KR_DS_Animation* p_pcAnimation) override;
  // Its marks are noted; the places note what the tokens change.
  bool NotesEveryChange() const override;
  bool OnLeftClick() override;
  bool OnRightClick() override;

  // Finds the bindings under which the transition can fire in the animation's direction and,
  // when a click asked for this firing, the one it fires with; registers with the consuming
  // places. False when it cannot fire.
  bool InformPrePlaces();
  // Withdraws from the firing: leaves the places' candidates, forgets the marks. The bindings
  // stay.
  bool Reset();
  // A consuming place can serve the transition.
  void Enable(KR_DS_CPN_PlaceAnimator* p_pcPlace);

  KR_DS_Node* GetNode() const { return m_pcNode; }
  // Binding text to the colours and counts each arc moves under it, in text order.
  KR_CPN_BindingMap& GetBindings() { return m_mBindings; }
  const KR_CPN_BindingMap& GetBindings() const { return m_mBindings; }
  // The bindings the transition fires with.
  const std::vector<wxString>& GetFiringBindings() const { return m_asFiringBindings; }
  // Fires with every binding of the map.
  void FireAllBindings();
  // Fires with the binding at the position (text order); false when there is none.
  bool FireBinding(size_t p_nPosition);

 private:
  // The binding texts ("x = 1;y = a;", the variables by name) by their colours in the order of
  // each variable's colour set, the first variable first; colours the sets do not hold go last.
  void OrderBindings(wxArrayString& p_rasTexts);
  bool Click(KR_DIRECTION_T p_nDirection);
  // Registers the transition with its consuming places and marks it enabled; true.
  bool Register();
  // Whether the places that give tokens on several standard arcs hold them all at once.
  bool TakesTogether(const KR_CPN_EdgeColors& p_rmBinding) const;
  // The clicked transition's binding chosen in the dialogue from a walk over its bindings;
  // false when it has none.
  bool ChooseWalked(KR_CPN_Binding& p_rWalk);
  // The inscription record of an arc to a coloured place; false for an arc that makes the
  // transition unable to fire. Arcs to other nodes are skipped (p_rbSkip).
  bool ArcRecord(KR_DS_Edge* p_pcArc, bool p_bConsuming, bool& p_rbSkip);
  // The arcs of a side: consuming (taking tokens) or producing, in the current direction.
  std::list<KR_DS_Edge*>* Side(bool p_bConsuming);
  // The coloured place animator at the arc's other end, or null.
  KR_DS_CPN_PlaceAnimator* PlaceAt(KR_DS_Edge* p_pcArc);

  std::vector<KR_CPN_ExpressionInfo> m_aExprInfos;
  bool m_bBindingDialogue = false;
  int m_nBindingDialogue = CPN_DIALOGUE_ALWAYS;
  KR_CPN_BindingMap m_mBindings;
  std::vector<wxString> m_asFiringBindings;
  KR_GR_MarkAnimator* m_pcProtoMark = nullptr;
  KR_DS_Node* m_pcNode = nullptr;
  std::list<KR_DS_CPN_PlaceAnimator*> m_lEnablingPlaces;
  // The consuming places of this firing with their arcs, in the order of the arcs.
  std::vector<std::pair<KR_DS_CPN_PlaceAnimator*, std::list<KR_DS_Edge*>>> m_vConsumingPlaces;
  std::list<KR_GR_MarkAnimator*> m_lMarks;
};
