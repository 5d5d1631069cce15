// Graphics that an animation moves step by step, and the moving mark of the token game: a red
// dot that follows the line of one edge from one end to the other in a given number of steps.
#pragma once
#include <list>

#include "kr_ds/KR_Animator.h"
#include "kr_gr/KR_Graphic.h"

class KR_GR_Edge;
struct wxRealPoint;

class KR_GR_Animator : public KR_Graphic, public KR_Animator {
 public:
  KR_GR_Animator() : KR_Graphic(KR_GRAPHIC_ANIMATOR), KR_Animator(1) {}
  ~KR_GR_Animator() override = default;
  virtual bool PreStep(unsigned p_nSteps) = 0;
  virtual bool Step(unsigned p_nStep) = 0;
  virtual bool PostStep() = 0;
};

class KR_GR_MarkAnimator : public KR_GR_Animator {
 public:
  KR_GR_MarkAnimator();
  ~KR_GR_MarkAnimator() override;

  wxShape* GetPrimitive() override { return m_pcMark; }
  bool AddToCanvas(KR_GUI_Canvas* p_pcCanvas, double p_nX, double p_nY, int p_nKeys) override;
  KR_Graphic* Clone(KR_Data* p_pcParent) override;
  bool PreStep(unsigned) override { return true; }
  bool Step(unsigned p_nStep) override;
  bool PostStep() override { return true; }

  // Follows the edge graphic in the given number of steps; direction 0 runs from the source
  // end, any other from the target end. False for no edge graphic or a path without points.
  bool SetPath(KR_Graphic* p_pcEdge, unsigned p_nSteps, KR_DIRECTION_T p_nDirection);
  // False (the old path kept) for no edge, no line or a line of length 0.
  bool CalculatePath(KR_GR_Edge* p_pcEdge, unsigned p_nSteps, KR_DIRECTION_T p_nDirection);
  void ClearPath();
  KR_GUI_Canvas* GetCanvas();
  // Whether a mark like this one, anywhere along the edge graphic's line, could show in the
  // part of the drawing the line's canvas shows now (false off a canvas or without a line).
  bool MayShowAlong(KR_Graphic* p_pcEdge);

  const std::list<wxRealPoint*>& GetPath() const { return m_lPath; }
  // The number of points still to be shown.
  size_t Remaining() const;

 private:
  wxShape* m_pcMark;
  std::list<wxRealPoint*> m_lPath;
  std::list<wxRealPoint*>::iterator m_itCurrent;
  KR_Graphic* m_pcEdge = nullptr;
};
