// The failure state of one node in the fault-tree token game: an event, a gate's own output or a
// condition parameter. It tells the gates above it whether it enables them, moves failure marks
// from its node to the gates that switch, takes a failure from below and lets the user fail or
// mend a leaf by clicks. Created per node by the animation from a prototype without node.
#pragma once
#include <wx/string.h>

#include <list>
#include <map>
#include <memory>

#include "kr_ds/animators/KR_DS_Animator.h"

class KR_DS_Edge;
class KR_DS_Node;
class KR_DS_NumberAttribute;
class KR_DS_FTreeGateAnimator;
class KR_GR_MarkAnimator;

// The animator types of the fault-tree token game.
enum : KR_DS_ANIMATOR_TYPE { KR_DS_ANIMATOR_FTREE_EVENT = 5, KR_DS_ANIMATOR_FTREE_GATE = 7 };

class KR_DS_FTreeEventAnimator : public KR_DS_Animator {
 public:
  // Works on the node's number attribute of that name ("Failure-Status", "Condition is
  // complied"); its value at construction is the one ResetMarking gives back.
  KR_DS_FTreeEventAnimator(const wxString& p_sAttribute, KR_DS_Animation* p_pcAnimation,
                           KR_DS_Node* p_pcNode);
  // Hides the node's failure probability again.
  ~KR_DS_FTreeEventAnimator() override;

  // A working copy for a node; null for any other element.
  KR_DS_Animator* Clone(KR_Data* p_pcParent, KR_DS_Animation* p_pcAnimation) override;

  // Enables each candidate gate its state satisfies; true when it has candidates.
  virtual bool TestMarking();
  // Sets the enabled flag of every gate still a candidate; true.
  bool SetEnable();
  // Starts marks toward the enabled candidate gates; true when any gate takes part.
  bool PreStep(unsigned p_nSteps, KR_DIRECTION_T p_nDirection) override;
  bool Step(unsigned p_nTick) override;
  // Drops the candidates and the marks.
  bool PostStep() override;
  // A left click fails a leaf or event (0 becomes 1), a right click mends it (1 becomes 0);
  // gates are left alone. True.
  bool OnLeftClick() override;
  bool OnRightClick() override;
  // A failure from below: an intact node fails. False without node or attribute.
  bool IncrementMark(KR_DS_Edge* p_pcEdge);
  bool AddCandidate(KR_DS_Edge* p_pcEdge, KR_DS_FTreeGateAnimator* p_pcGate);
  bool RemoveCandidate(KR_DS_FTreeGateAnimator* p_pcGate);
  // The state from the start of the animation again; true.
  bool ResetMarking();

  KR_DS_Node* GetNode() const { return m_pcNode; }
  // The state (0 for a node without the attribute).
  long GetValue() const;
  bool HasCandidates() const { return !m_mCandidates.empty(); }
  size_t GetMarkCount() const { return m_lMarks.size(); }

 private:
  bool ClickBy(long p_nDelta);
  void SetValue(long p_nValue);
  // Redraws the node and asks the animation to refresh its canvases.
  void UpdateNode();

  wxString m_sAttribute;
  KR_DS_Node* m_pcNode;
  KR_DS_NumberAttribute* m_pcAttribute = nullptr;
  long m_nInitial = 0;
  std::unique_ptr<KR_GR_MarkAnimator> m_pcMark;
  std::map<KR_DS_FTreeGateAnimator*, std::list<KR_DS_Edge*>> m_mCandidates;
  std::list<KR_GR_MarkAnimator*> m_lMarks;
};
