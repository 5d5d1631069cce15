// The bitmap primitive of picture attributes. A passive one is never hit, shows no handles
// and draws no drag outline.
#pragma once
#include "kr_core/KR_Error.h"
#include "ogl/ogl.h"

class KR_GR_BaseBitmap : public wxBitmapShape, public KR_Error {
 public:
  // Installs an attribute handler on the shape.
  KR_GR_BaseBitmap();

  void Select(bool p_bSelect = true, wxDC* p_pcDC = nullptr) override;
  void MakeControlPoints() override;
  void DeleteControlPoints(wxDC* p_pcDC = nullptr) override;
  void ResetControlPoints() override;
  bool HitTest(double p_nX, double p_nY, int* p_pnAttachment, double* p_pnDistance) override;
  void OnDrawOutline(wxDC& p_cDC, double p_nX, double p_nY, double p_nWidth,
                     double p_nHeight) override;

  bool GetPassive() const { return m_bPassive; }
  void SetPassive(bool p_bPassive) { m_bPassive = p_bPassive; }

 private:
  bool m_bPassive = false;
};
