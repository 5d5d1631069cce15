/*
 * Gives animators their dealings with the canvas during a firing, chiefly the marks that travel
 * along the lines of an edge. Marks are cloned from a prototype, given a path and reported to the
 * animation, which then repaints them; lines out of sight can get a waiting entry instead, to be
 * made up later by ShowWaitingMarks. StepMarks moves the marks and DeleteMarks withdraws them from
 * the animation before freeing them.
 */
#include "kr_ds/animators/KR_DS_Animator.h"

#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/animators/KR_DS_Animation.h"
#include "kr_gr/KR_GR_Animator.h"
#include "kr_gr/KR_GR_Canvas.h"
#include "ogl/ogl.h"

// Registers itself under its parent element, so GetAnimators finds it as soon as it exists. Built
// without an animation, it is registered nowhere.
KR_DS_Animator::KR_DS_Animator(KR_Data* p_pcParent, KR_DS_Animation* p_pcAnimation)
    : KR_Data(KR_ELEMENT_ANIMATOR), KR_Animator(1), m_pcParent(p_pcParent),
      m_pcAnimation(p_pcAnimation) {
  if (m_pcAnimation) m_pcAnimation->AddAnimator(p_pcParent, this);
}

void KR_DS_Animator::StartMarks(KR_GR_MarkAnimator* p_pcPrototype, KR_DS_Edge* p_pcEdge,
                                KR_DIRECTION_T p_nDirection,
                                std::list<KR_GR_MarkAnimator*>& p_rlMarks) {
  if (!p_pcPrototype || !p_pcEdge || !m_pcAnimation || !m_pcAnimation->MayHaveCanvas()) return;
  for (KR_Graphic* l_pcGraphic : *p_pcEdge->GetGraphics()) {
    // A mark shows only on a canvas; a net handled without one moves its tokens unseen.
    if (!KR_GR_Canvas::OfShape(l_pcGraphic->GetPrimitive())) continue;
    if (KR_GR_MarkAnimator* l_pcMark = MakeMark(p_pcPrototype, l_pcGraphic, p_nDirection)) p_rlMarks.push_back(l_pcMark);
  }
}

// Needs a non-null animation, which both starting methods check, and m_nSteps already set, since
// the path is laid out with it. The caller owns the result; a clone that cannot take the path is
// deleted and null returned.
KR_GR_MarkAnimator* KR_DS_Animator::MakeMark(KR_GR_MarkAnimator* p_pcPrototype, KR_Graphic* p_pcLine,
                                             KR_DIRECTION_T p_nDirection) {
  auto* l_pcMark = static_cast<KR_GR_MarkAnimator*>(p_pcPrototype->Clone(nullptr));
  if (!l_pcMark->SetPath(p_pcLine, m_nSteps, p_nDirection)) {
    delete l_pcMark;
    return nullptr;
  }
  m_pcAnimation->AddMark(l_pcMark->GetPrimitive());
  m_pcAnimation->AddCanvas(KR_GR_Canvas::FromWindow(l_pcMark->GetCanvas()));
  return l_pcMark;
}

void KR_DS_Animator::StartMarksInSight(KR_GR_MarkAnimator* p_pcPrototype, KR_DS_Edge* p_pcEdge,
                                       KR_DIRECTION_T p_nDirection, std::list<KR_GR_MarkAnimator*>& p_rlMarks,
                                       std::vector<WaitingMark>& p_rvWaiting) {
  if (!p_pcPrototype || !p_pcEdge || !m_pcAnimation || !m_pcAnimation->MayHaveCanvas()) return;
  for (KR_Graphic* l_pcGraphic : *p_pcEdge->GetGraphics()) {
    KR_GR_Canvas* l_pcCanvas = KR_GR_Canvas::OfShape(l_pcGraphic->GetPrimitive());
    if (!l_pcCanvas) continue;
    // Made, placed, moved and removed, a mark nobody can see costs as much as one in sight.
    if (!p_pcPrototype->MayShowAlong(l_pcGraphic)) {
      // The null entry and the waiting entry are added together, so the list keeps the order of
      // the lines. With the middle one of three lines out of sight, the marks are first, null,
      // third, and one entry waits.
      p_rlMarks.push_back(nullptr);
      p_rvWaiting.push_back({p_pcPrototype, l_pcGraphic, p_nDirection, l_pcCanvas});
      continue;
    }
    if (KR_GR_MarkAnimator* l_pcMark = MakeMark(p_pcPrototype, l_pcGraphic, p_nDirection)) p_rlMarks.push_back(l_pcMark);
  }
}

size_t KR_DS_Animator::ShowWaitingMarks(KR_GR_Canvas* p_pcCanvas, std::list<KR_GR_MarkAnimator*>& p_rlMarks,
                                        std::vector<WaitingMark>& p_rvWaiting, unsigned p_nMoves) {
  size_t l_nPlaced = 0;
  auto l_itWaiting = p_rvWaiting.begin();
  for (auto l_it = p_rlMarks.begin(); l_it != p_rlMarks.end() && l_itWaiting != p_rvWaiting.end(); ++l_it) {
    if (*l_it) continue;
    WaitingMark& l_rcWaiting = *l_itWaiting++;
    if (l_rcWaiting.m_pcCanvas != p_pcCanvas || !l_rcWaiting.m_pcPrototype->MayShowAlong(l_rcWaiting.m_pcLine))
      continue;
    // The entry is spent before the mark is made, so a path that fails is not tried again at the
    // next paint.
    l_rcWaiting.m_pcCanvas = nullptr;
    KR_GR_MarkAnimator* l_pcMark = MakeMark(l_rcWaiting.m_pcPrototype, l_rcWaiting.m_pcLine, l_rcWaiting.m_nDirection);
    if (!l_pcMark) continue;
    *l_it = l_pcMark;
    // Replays the moves missed while waiting: with 3 moves the mark gets Step(0), Step(1) and
    // Step(2) in one go.
    for (unsigned l_n = 0; l_n < p_nMoves; ++l_n) l_pcMark->Step(l_n);
    if (l_pcMark->GetPrimitive()->GetCanvas()) ++l_nPlaced;
  }
  return l_nPlaced;
}

bool KR_DS_Animator::StepMarks(const std::list<KR_GR_MarkAnimator*>& p_rlMarks, unsigned p_nTick) {
  if (p_nTick >= m_nSteps) return true;
  bool l_bOk = true;
  // Step is called before the results are combined, so a mark that fails does not hold back those
  // after it.
  for (KR_GR_MarkAnimator* l_pcMark : p_rlMarks) l_bOk = l_pcMark->Step(p_nTick) && l_bOk;
  return l_bOk;
}

void KR_DS_Animator::DeleteMarks(std::list<KR_GR_MarkAnimator*>& p_rlMarks) {
  for (KR_GR_MarkAnimator* l_pcMark : p_rlMarks) {
    if (!l_pcMark) continue;
    // Withdrawn before the delete, because the animation still reads the shape's last rectangle
    // for the repaint.
    if (m_pcAnimation) m_pcAnimation->RemoveMark(l_pcMark->GetPrimitive());
    delete l_pcMark;
  }
  p_rlMarks.clear();
}

void KR_DS_Animator::AddCanvasesOf(KR_Data* p_pcElement) {
  if (!p_pcElement || !m_pcAnimation || !m_pcAnimation->MayHaveCanvas()) return;
  // Graphics without a canvas need no test here: AddCanvas ignores null, and its set absorbs
  // repeats.
  for (KR_Graphic* l_pcGraphic : *p_pcElement->GetGraphics())
    m_pcAnimation->AddCanvas(KR_GR_Canvas::OfShape(l_pcGraphic->GetPrimitive()));
}

void KR_DS_Animator::MarkModified(KR_Data* p_pcElement) {
  if (!p_pcElement) return;
  for (KR_Graphic* l_pcGraphic : *p_pcElement->GetGraphics()) {
    if (KR_GR_Canvas* l_pcCanvas = KR_GR_Canvas::OfShape(l_pcGraphic->GetPrimitive())) {
      l_pcCanvas->Modify(true);
      return;
    }
  }
}
