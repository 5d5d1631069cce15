#include "kr_ds/animators/KR_DS_Animator.h"

#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/animators/KR_DS_Animation.h"
#include "kr_gr/KR_GR_Animator.h"
#include "kr_gr/KR_GR_Canvas.h"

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
    auto* l_pcMark = static_cast<KR_GR_MarkAnimator*>(p_pcPrototype->Clone(nullptr));
    if (!l_pcMark->SetPath(l_pcGraphic, m_nSteps, p_nDirection)) {
      delete l_pcMark;
      continue;
    }
    p_rlMarks.push_back(l_pcMark);
    m_pcAnimation->AddMark(l_pcMark->GetPrimitive());
    m_pcAnimation->AddCanvas(KR_GR_Canvas::FromWindow(l_pcMark->GetCanvas()));
  }
}

void KR_DS_Animator::DeleteMarks(std::list<KR_GR_MarkAnimator*>& p_rlMarks) {
  for (KR_GR_MarkAnimator* l_pcMark : p_rlMarks) {
    if (m_pcAnimation) m_pcAnimation->RemoveMark(l_pcMark->GetPrimitive());
    delete l_pcMark;
  }
  p_rlMarks.clear();
}

void KR_DS_Animator::AddCanvasesOf(KR_Data* p_pcElement) {
  if (!p_pcElement || !m_pcAnimation || !m_pcAnimation->MayHaveCanvas()) return;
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
