// The click interface shared by data and graphic animators during the token game.
#pragma once
#include "kr_core/KR_Error.h"
#include "kr_ds/kr_ds_types.h"

class KR_Animator : public KR_Error {
 public:
  explicit KR_Animator(KR_ANIM_TYPE p_nKind) : m_nAnimKind(p_nKind) {}
  virtual ~KR_Animator() = default;

  KR_ANIM_TYPE GetAnimKind() const { return m_nAnimKind; }
  virtual bool OnLeftClick() { return true; }
  virtual bool OnRightClick() { return true; }

 private:
  KR_ANIM_TYPE m_nAnimKind;
};
