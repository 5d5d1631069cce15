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

  // Formats the text into the shape on its canvas, which resizes it; false off a canvas.
  bool CalculateDimensions(const wxString& p_sText);

  // The label fonts used when no preference names one: 10 point, modern family.
  static wxFont* DefaultNormalFont();
  static wxFont* DefaultSelectFont();

 private:
  wxFont* m_pcNormalFont = nullptr;
  wxFont* m_pcSelectFont = nullptr;
};
