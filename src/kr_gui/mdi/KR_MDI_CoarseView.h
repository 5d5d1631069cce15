// The view of a subnet document: one subnet of the net on its canvas.
#pragma once
#include "kr_gui/mdi/KR_MDI_View.h"

class KR_MDI_CoarseView : public KR_MDI_View {
 public:
  KR_MDI_CoarseView() = default;

 private:
  wxDECLARE_DYNAMIC_CLASS(KR_MDI_CoarseView);
};
