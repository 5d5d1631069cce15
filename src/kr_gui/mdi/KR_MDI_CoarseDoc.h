// The document that shows one subnet of an open net. It shows the graph of the net's document
// and owns nothing of it.
#pragma once
#include "kr_gui/mdi/KR_MDI_Doc.h"

class KR_MDI_CoarseDoc : public KR_MDI_Doc {
 public:
  KR_MDI_CoarseDoc() = default;
  // Leaves the graph to the net's document.
  ~KR_MDI_CoarseDoc() override;

 private:
  wxDECLARE_DYNAMIC_CLASS(KR_MDI_CoarseDoc);
};
