// The view of a subnet document: one subnet of the net on its canvas. Closing it only hides
// its window until its document is made closable.
#pragma once
#include "kr_gui/mdi/KR_MDI_View.h"

class KR_MDI_CoarseView : public KR_MDI_View {
 public:
  KR_MDI_CoarseView() = default;

  // Nothing while the token game runs; a closable document closes as a net view does;
  // otherwise the selection is cleared and the frame hidden (restored first when maximised),
  // and false is returned.
  bool OnClose(bool p_bDeleteWindow) override;

 private:
  wxDECLARE_DYNAMIC_CLASS(KR_MDI_CoarseView);
};
