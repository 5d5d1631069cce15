// The base of the token game's per-element workers. Prototypes are registered per element
// class with the core registry; the animation clones one for every element of the class.
#pragma once
#include "kr_ds/KR_Animator.h"
#include "kr_ds/KR_Data.h"

#include <list>

class KR_DS_Animation;
class KR_DS_Edge;
class KR_GR_MarkAnimator;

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
  void DeleteMarks(std::list<KR_GR_MarkAnimator*>& p_rlMarks);
  // One copy of the prototype along every graphic of the edge, appended to the marks; their
  // canvases join the animation's redraws. Graphics without a drawable line get none.
  void StartMarks(KR_GR_MarkAnimator* p_pcPrototype, KR_DS_Edge* p_pcEdge,
                  KR_DIRECTION_T p_nDirection, std::list<KR_GR_MarkAnimator*>& p_rlMarks);
  // Deletes the marks, each leaving the animation's redraws.
  void ClearMarks(std::list<KR_GR_MarkAnimator*>& p_rlMarks) {
    if (!p_rlMarks.empty()) DeleteMarks(p_rlMarks);
  }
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
