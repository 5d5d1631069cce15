/*
 * Adds only the copy and the exact-type answer for extended nets; construction and firing come
 * unchanged from KR_DS_TransAnimator.
 */
#include "kr_ds/animators/KR_DS_ExtPTTransAnimator.h"

#include <typeinfo>

#include "kr_ds/KR_DS_Node.h"

KR_DS_Animator* KR_DS_ExtPTTransAnimator::Clone(KR_Data* p_pcParent,
                                                KR_DS_Animation* p_pcAnimation) {
  if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_NODE) return nullptr;
  return new KR_DS_ExtPTTransAnimator(p_pcAnimation, static_cast<KR_DS_Node*>(p_pcParent));
}

bool KR_DS_ExtPTTransAnimator::NotesEveryChange() const { return typeid(*this) == typeid(KR_DS_ExtPTTransAnimator); }
