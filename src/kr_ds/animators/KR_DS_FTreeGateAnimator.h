// The logic of one gate node in the fault-tree token game: it collects its input events,
// decides whether the gate may switch (its concession), moves failure marks from the gate to the
// node above and fails that node when the firing step ends. A gate switches only while the
// animation's colourizer shows it highlighted, that is, once per reset.
#pragma once
#include <list>
#include <map>
#include <memory>

#include "kr_ds/animators/KR_DS_FTreeEventAnimator.h"

class KR_FTreeNodeColourizer;

class KR_DS_FTreeGateAnimator : public KR_DS_Animator {
 public:
  KR_DS_FTreeGateAnimator(KR_DS_Animation* p_pcAnimation, KR_DS_Node* p_pcNode);
  ~KR_DS_FTreeGateAnimator() override;

  KR_DS_Animator* Clone(KR_Data* p_pcParent, KR_DS_Animation* p_pcAnimation) override;

  // The animation's colourizer (not owned).
  void SetNodeColourizer(KR_FTreeNodeColourizer* p_pcColourizer) { m_pcColourizer = p_pcColourizer; }
  // Registers the gate with the event animators of its inputs; a gate without inputs is
  // enabled at once. False without node or animation.
  bool InformPreNodes();
  // Leaves every input's candidates, forgets the enabling inputs and drops the marks; true.
  bool Reset();
  void Enable(KR_DS_FTreeEventAnimator* p_pcEvent);
  // Whether the gate may switch now by its kind and the states of its inputs; a gate without
  // it leaves its inputs' candidates.
  bool TestConcession();
  // Starts marks toward the nodes above, or fails its own output when it feeds a gate
  // directly; true when the gate carries a failure to an event above (or has no output).
  bool PreStep(unsigned p_nSteps, KR_DIRECTION_T p_nDirection) override;
  bool Step(unsigned p_nTick) override;
  // Fails the events above (forward) and ends the gate's highlight.
  bool PostStep() override;
  // A click on the gate: this gate alone tries to switch in one firing step.
  bool OnLeftClick() override;

  KR_DS_Node* GetNode() const { return m_pcNode; }
  // The gate's kind: its class name ("AND", "OR", "NEG", "XOR", "M-OF-N", "COND").
  wxString GetKind() const;
  size_t GetMarkCount() const { return m_lMarks.size(); }

 private:
  // The source of the gate's first incoming edge; null for a gate without input.
  KR_DS_Node* FirstInput() const;
  void RemoveHighlight();

  KR_DS_Node* m_pcNode;
  std::unique_ptr<KR_GR_MarkAnimator> m_pcMark;
  std::list<KR_DS_FTreeEventAnimator*> m_lEnabling;
  std::map<KR_DS_FTreeEventAnimator*, std::list<KR_DS_Edge*>> m_mPreEvents;
  KR_FTreeNodeColourizer* m_pcColourizer = nullptr;
  std::list<KR_GR_MarkAnimator*> m_lMarks;
};
