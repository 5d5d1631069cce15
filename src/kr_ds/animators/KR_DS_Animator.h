// The base of the token game's per-element workers. Prototypes are registered per element
// class with the core registry; the animation clones one for every element of the class.
#pragma once
#include "kr_ds/KR_Animator.h"
#include "kr_ds/KR_Data.h"

#include <list>
#include <vector>

class KR_DS_Animation;
class KR_DS_Edge;
class KR_GR_Canvas;
class KR_GR_MarkAnimator;
class KR_Graphic;

// The animator types that tell the animators of one element apart.
enum : KR_DS_ANIMATOR_TYPE {
  KR_DS_ANIMATOR_PLACE = 1,
  KR_DS_ANIMATOR_TRANSITION = 2,
  KR_DS_ANIMATOR_COARSE_TRANSITION = 8
};

class KR_DS_Animator : public KR_Data, public KR_Animator {
 public:
  // Enters itself into the animation's index for the element when an animation is given.
  KR_DS_Animator(KR_Data* p_pcParent, KR_DS_Animation* p_pcAnimation);
  ~KR_DS_Animator() override = default;

  bool Remove() override { return true; }
  wxString GetClassName() override { return wxString(); }

  // Prepares a firing of the given number of ticks; true takes part.
  virtual bool PreStep(unsigned p_nSteps, KR_DIRECTION_T p_nDirection) = 0;
  virtual bool Step(unsigned p_nTick) = 0;
  virtual bool PostStep() = 0;
  // A working copy for one element of one animation; null when it does not apply.
  virtual KR_DS_Animator* Clone(KR_Data* p_pcParent, KR_DS_Animation* p_pcAnimation) = 0;
  // Whether the animator notes with its animation every change it makes to the net's shapes in
  // a tick (NoteShape, NoteGraphicsOf, the marks), so that a tick may repaint only those. Each
  // class answers for itself alone: a class derived from one that notes answers false until it
  // says so itself, as it may draw more.
  virtual bool NotesEveryChange() const { return false; }

  KR_DS_ANIMATOR_TYPE GetAnimatorType() const { return m_nAnimatorType; }
  KR_Data* GetParent() const { return m_pcParent; }
  KR_DS_Animation* GetAnimation() const { return m_pcAnimation; }
  // Set while the animator takes part in the firing being prepared.
  bool GetEnabled() const { return m_bEnabled; }
  void SetEnabled(bool p_bEnabled) { m_bEnabled = p_bEnabled; }

 protected:
  // Empty entries (marks still waiting) are dropped.
  void DeleteMarks(std::list<KR_GR_MarkAnimator*>& p_rlMarks);
  // One copy of the prototype along every graphic of the edge, appended to the marks; their
  // canvases join the animation's redraws. Graphics without a drawable line get none.
  void StartMarks(KR_GR_MarkAnimator* p_pcPrototype, KR_DS_Edge* p_pcEdge,
                  KR_DIRECTION_T p_nDirection, std::list<KR_GR_MarkAnimator*>& p_rlMarks);
  // A mark whose line lay wholly outside what its canvas showed when the mark was due: it waits
  // as an empty entry of its list, in its place among the others, until a paint of the canvas
  // finds the line in sight.
  struct WaitingMark {
    KR_GR_MarkAnimator* m_pcPrototype;
    KR_Graphic* m_pcLine;
    KR_DIRECTION_T m_nDirection;
    // Null once the mark is made.
    KR_GR_Canvas* m_pcCanvas;
  };
  // As StartMarks, but a line that cannot show a mark in the window at present gets an empty
  // entry in p_rlMarks and a waiting mark in p_rvWaiting instead.
  void StartMarksInSight(KR_GR_MarkAnimator* p_pcPrototype, KR_DS_Edge* p_pcEdge, KR_DIRECTION_T p_nDirection,
                         std::list<KR_GR_MarkAnimator*>& p_rlMarks, std::vector<WaitingMark>& p_rvWaiting);
  // Makes the waiting marks that the canvas now shows in their entries, each moved on as often
  // as the marks made at the start were (p_nMoves). The number of marks put on the canvas.
  size_t ShowWaitingMarks(KR_GR_Canvas* p_pcCanvas, std::list<KR_GR_MarkAnimator*>& p_rlMarks,
                          std::vector<WaitingMark>& p_rvWaiting, unsigned p_nMoves);
  // Moves every mark on to the tick of the firing; nothing past its last tick (m_nSteps). False
  // when a mark fails, after all have moved.
  bool StepMarks(const std::list<KR_GR_MarkAnimator*>& p_rlMarks, unsigned p_nTick);
  // Deletes the marks, each leaving the animation's redraws.
  void ClearMarks(std::list<KR_GR_MarkAnimator*>& p_rlMarks) {
    if (!p_rlMarks.empty()) DeleteMarks(p_rlMarks);
  }
  // One copy of the prototype along the graphic, its canvas joining the animation's redraws;
  // null for a graphic without a drawable line.
  KR_GR_MarkAnimator* MakeMark(KR_GR_MarkAnimator* p_pcPrototype, KR_Graphic* p_pcLine, KR_DIRECTION_T p_nDirection);
  // The canvases of the element's graphics join the animation's redraws.
  void AddCanvasesOf(KR_Data* p_pcElement);
  // The document on whose canvas the element is drawn counts as changed.
  static void MarkModified(KR_Data* p_pcElement);

  KR_DS_ANIMATOR_TYPE m_nAnimatorType = 0;
  KR_Data* m_pcParent;
  KR_DS_Animation* m_pcAnimation;
  unsigned m_nSteps = 0;
  bool m_bEnabled = false;
};
