// The text primitive of attribute labels. It shows selection by switching to a bold font
// instead of handles, and dragging it records the label's offset from its element.
#pragma once
#include "ogl/ogl.h"

class KR_GR_BaseText : public wxTextShape {
 public:
  // The text is put in by the owning graphic; the shape sizes itself to it. Installs an
  // attribute handler on the shape.
  KR_GR_BaseText(const wxString& p_sText, double p_nWidth, double p_nHeight);

  // Both fonts come from the toolkit's font list and are not owned; setting one applies it.
  void SetNormalFont(wxFont* p_pcFont);
  void SetSelectFont(wxFont* p_pcFont);
  wxFont* GetNormalFont() const { return m_pcNormalFont; }
  wxFont* GetSelectFont() const { return m_pcSelectFont; }

  void Select(bool p_bSelect = true, wxDC* p_pcDC = nullptr) override;
  // No handles: the selected font stands for them.
  void MakeControlPoints() override;
  void DeleteControlPoints(wxDC* p_pcDC = nullptr) override;
  // Records the new place as the graphic's offset from its graphic parent, then moves.
  bool Move(wxDC& p_cDC, double p_nX, double p_nY, bool p_bDisplay = true) override;
  void OnDrawOutline(wxDC& p_cDC, double p_nX, double p_nY, double p_nWidth,
                     double p_nHeight) override;

  // Formats the text into the shape on its canvas, which resizes it; false off a canvas. A
  // text whose size on screen is not known yet is measured when the size is first asked for
  // (bounding box, hit test, outline, a drawn box), in the font and at the scale of this call.
  bool CalculateDimensions(const wxString& p_sText);
  void GetBoundingBoxMin(double* p_pnWidth, double* p_pnHeight) override;
  void SetSize(double p_nWidth, double p_nHeight, bool p_bRecursive = true) override;
  bool HitTest(double p_nX, double p_nY, int* p_pnAttachment, double* p_pnDistance) override;
  bool GetPerimeterPoint(double p_nX1, double p_nY1, double p_nX2, double p_nY2, double* p_pnX3,
                         double* p_pnY3) override;

  // The label fonts used when no preference names one: 10 point, modern family.
  static wxFont* DefaultNormalFont();
  static wxFont* DefaultSelectFont();

 protected:
  void DrawBody(wxDC& p_rDC) override;

 private:
  // Measures the text now if its size waits; stays waiting off a canvas.
  void MeasurePending();

  wxFont* m_pcNormalFont = nullptr;
  wxFont* m_pcSelectFont = nullptr;
  // While the size waits to be measured: the font and scale to measure in.
  wxFont* m_pcPendingFont = nullptr;
  double m_nPendingScaleX = 1.0, m_nPendingScaleY = 1.0;
  bool m_bPending = false;
};

// Sizes of one-line texts measured on a canvas on screen, kept by font, scale and text: the
// labels of a large net repeat a few texts (weights, markings). Found: the size measured before.
bool KR_GR_FindScreenExtent(wxShapeCanvas* p_pcCanvas, const wxFont* p_pcFont, const wxString& p_sText,
                            wxSize* p_pcSize);
// Keeps a size measured on the canvas, when it is on screen.
void KR_GR_KeepScreenExtent(wxShapeCanvas* p_pcCanvas, const wxFont* p_pcFont, const wxString& p_sText,
                            const wxSize& p_rcSize);
