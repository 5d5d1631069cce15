// The device context that writes what is drawn into it as a TikZ picture: one "\draw" path or
// node per drawing call, pens, brushes and fonts as TikZ options, each colour declared once
// before the first command that uses it, bitmaps as PNG files beside the picture. Standalone,
// the picture is a whole LaTeX document cropped to it; bare, only the tikzpicture environment
// for another document to read in.
#pragma once
#include <wx/dc.h>

#include <map>

#include "export/picture/KR_VectorDCImpl.h"

class KR_LatexDC : public wxDC {
 public:
  explicit KR_LatexDC(bool p_bStandalone = true);
  KR_LatexDC(const wxPrintData& p_rData, bool p_bStandalone);

 private:
  wxDECLARE_DYNAMIC_CLASS(KR_LatexDC);
};

class KR_LatexDCImpl : public KR_VectorDCImpl {
 public:
  KR_LatexDCImpl(KR_LatexDC* p_pcOwner, bool p_bStandalone);
  KR_LatexDCImpl(KR_LatexDC* p_pcOwner, const wxPrintData& p_rData, bool p_bStandalone);

  bool CanDrawBitmap() const override { return true; }
  // Opens the file (a temporary "tex" file without a name) and writes the head; false when
  // the file cannot be opened, after which the context writes nothing.
  bool StartDoc(const wxString& p_sMessage) override;
  // Writes the tail and closes the file.
  void EndDoc() override;

  void DoDrawArc(wxCoord p_nX1, wxCoord p_nY1, wxCoord p_nX2, wxCoord p_nY2, wxCoord p_nXc, wxCoord p_nYc) override;
  void DoDrawEllipticArc(wxCoord p_nX, wxCoord p_nY, wxCoord p_nW, wxCoord p_nH, double p_nStart,
                         double p_nEnd) override;
  void DoDrawRectangle(wxCoord p_nX, wxCoord p_nY, wxCoord p_nW, wxCoord p_nH) override;
  void DoDrawRoundedRectangle(wxCoord p_nX, wxCoord p_nY, wxCoord p_nW, wxCoord p_nH, double p_nRadius) override;
  void DoDrawEllipse(wxCoord p_nX, wxCoord p_nY, wxCoord p_nW, wxCoord p_nH) override;
  void DoDrawBitmap(const wxBitmap& p_rBitmap, wxCoord p_nX, wxCoord p_nY, bool p_bUseMask) override;
  void DoDrawRotatedText(const wxString& p_sText, wxCoord p_nX, wxCoord p_nY, double p_nAngle) override;
  void DoDrawLines(int p_nCount, const wxPoint p_aPoints[], wxCoord p_nXOffset, wxCoord p_nYOffset) override;
  void DoDrawPolygon(int p_nCount, const wxPoint p_aPoints[], wxCoord p_nXOffset, wxCoord p_nYOffset,
                     wxPolygonFillMode p_nFillStyle) override;
  void DoDrawSpline(const wxPointList* p_pcPoints) override;

  // The colour's LaTeX name; a colour met for the first time is declared in the file.
  wxString GetLatexColor(const wxColour& p_rColour);
  wxString GetLatexPColor();
  wxString GetLatexFill();
  wxString GetLatexLStyle();
  wxString GetLatexJoin();
  wxString GetLatexLCap();
  wxString GetLatexLineWidth();
  wxString GetLatexFont();

  // Tells the extent of what will be drawn, in logical units. A picture that would reach
  // beyond the largest length TeX can hold is written scaled down to kMaxExtent points; one
  // that fits keeps one point per unit.
  void FitExtent(double p_nWidth, double p_nHeight);
  static constexpr double kMaxExtent = 15000.0;
  float GetScale() const { return m_nScale; }

 private:
  bool Drawable() const;
  wxString StrokeOptions();
  wxString ShapeOptions();
  wxString Point(double p_nX, double p_nY) const;

  bool m_bStandalone;
  std::map<wxString, wxString> m_mColours;
  int m_nBitmaps = 0;
};
