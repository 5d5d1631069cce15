// The drawn-shape primitive: tokens and drawn values, the sound note and drawn node and
// metadata shapes. A passive one is never hit and shows no handles; the owning graphic
// installs its event handler and sets the passive flag.
#pragma once
#include "kr_gr/primitives/KR_GR_BoxPrimitive.h"

class KR_GR_BaseDrawn : public KR_GR_BoxPrimitive<wxDrawnShape> {
 public:
  KR_GR_BaseDrawn() = default;

  // Also selects the owning graphic and updates it, so that it redraws itself.
  void Select(bool p_bSelect = true, wxDC* p_pcDC = nullptr) override;
  void MakeControlPoints() override;
  void DeleteControlPoints(wxDC* p_pcDC = nullptr) override;
  void ResetControlPoints() override;
  bool HitTest(double p_nX, double p_nY, int* p_pnAttachment, double* p_pnDistance) override;

  // Sizes the shape to the text measured with region 0's font; false off a canvas.
  bool CalculateDimensions(const wxString& p_sText);

  bool GetPassive() const { return m_bPassive; }
  void SetPassive(bool p_bPassive) { m_bPassive = p_bPassive; }

 private:
  bool m_bPassive = false;
};
