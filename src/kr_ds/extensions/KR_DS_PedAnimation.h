// The token game of place/transition nets and of the net classes built on them. The net class
// registers a prototype made from its animation preferences; the core clones it for a graph.
// Each step chooses the transitions that fire (candidates, concession, random conflict
// resolution, the stepping mode, auto-concurrency), takes the tokens of the input places in the
// first half of the step and gives the output places theirs at the end. Backward steps replay
// a history of forward steps while it lasts.
#pragma once
#include <list>

#include "kr_ds/extensions/KR_DS_Animation.h"

class KR_DS_PlaceAnimator;
class KR_DS_TransAnimator;

// How many enabled transitions fire in one step.
enum KR_ANIM_STEP_T {
  KR_ANIM_STEP_MAXIMUM = 1,
  KR_ANIM_STEP_INTERMEDIATE = 2,
  KR_ANIM_STEP_SINGLE = 3
};

class KR_DS_PedAnimation : public KR_DS_Animation {
 public:
  KR_DS_PedAnimation(unsigned p_nRefresh, unsigned p_nDuration, KR_ANIM_STEP_T p_nStepping);
  ~KR_DS_PedAnimation() override;

  // A new animation with the same refresh interval, duration and stepping mode.
  KR_DS_Animation* Clone() override;
  // Clones the animators and sorts them into places and transitions; loads the marking.
  bool Initialise(KR_DS_Graph* p_pcGraph) override;
  // Every place back to its reset marking; the history and the step counter start afresh.
  bool OnReset() override;

  // Drops transitions by the stepping mode; nothing for a clicked transition.
  virtual bool ReduceTransitions();
  // Random winners among the transitions that compete for too few tokens.
  virtual bool SolveConflicts();
  // Auto-concurrency: every fired transition fires as often as its input places allow.
  virtual bool MaximizeFirings();

  // One step of the clicked transition or coarse transition only, in the given direction.
  // False while the timer runs.
  bool StartClickedStep(KR_DS_Animator* p_pcAnimator, KR_DIRECTION_T p_nDirection);
  // The current marking of every place becomes the one a reset restores.
  void KeepMarking();
  // Every place's marking evaluated afresh from its attribute, also as its reset marking.
  void LoadInitialMarking();
  void LoadCurrentMarking() { LoadInitialMarking(); }

  KR_ANIM_STEP_T GetStepping() const { return m_nStepping; }
  void SetStepping(KR_ANIM_STEP_T p_nStepping) { m_nStepping = p_nStepping; }
  bool GetAutoConcurrency() const { return m_bAutoConcurrency; }
  void SetAutoConcurrency(bool p_bOn) { m_bAutoConcurrency = p_bOn; }
  unsigned GetHistoryDepth() const { return m_nHistoryDepth; }
  void SetHistoryDepth(unsigned p_nDepth);
  size_t GetHistorySize() const { return m_lHistory.size(); }
  long GetStepCounter() const { return m_nStepCounter; }
  KR_DS_Animator* GetClickedAnimator() const { return m_pcClickedAnimator; }
  const std::list<KR_DS_PlaceAnimator*>& GetPlaces() const { return m_lPlaces; }
  const std::list<KR_DS_TransAnimator*>& GetTransitions() const { return m_lTransitions; }
  // The transitions of the step under way (after the pre-step, until the post-step).
  const std::list<KR_DS_TransAnimator*>& GetStepTransitions() const { return m_lStepTransitions; }

 protected:
  bool PreStep() override;
  bool Step() override;
  bool PostStep() override;
  // The candidates of a step: the clicked one, a coarse node's subnet, the newest history
  // entry backward, or every transition.
  virtual void CollectCandidates();
  // Shows the step counter where the game shows it.
  virtual void SetStepCounter() {}
  // Refreshes the marks shown on the edges of every place.
  void RefreshEdgeMarks();

  KR_ANIM_STEP_T m_nStepping;
  bool m_bAutoConcurrency = false;
  KR_DS_Animator* m_pcClickedAnimator = nullptr;
  long m_nStepCounter = 0;
  unsigned m_nHistoryDepth = 0;
  std::list<std::list<KR_DS_TransAnimator*>> m_lHistory;
  std::list<KR_DS_PlaceAnimator*> m_lPlaces;
  std::list<KR_DS_TransAnimator*> m_lTransitions;
  std::list<KR_DS_TransAnimator*> m_lCandidates;
  std::list<KR_DS_PlaceAnimator*> m_lStepPlaces;
  std::list<KR_DS_TransAnimator*> m_lStepTransitions;
  std::list<KR_DS_TransAnimator*> m_lConflicts;
};
