// The device context that writes what is drawn into it as a FIG 3.2 file: ellipses, arcs,
// polylines, polygons, boxes and texts, one object each, in the order drawn. Colours are not
// declared: a pen is the default colour or white, a solid fill a grey shade. What FIG cannot
// take from it (bitmaps, icons, elliptic arcs, flood fills) is only logged.
#pragma once
#include <wx/dc.h>

#include "export/picture/KR_VectorDCImpl.h"

class KR_XfigDC : public wxDC {
 public:
  KR_XfigDC();
  explicit KR_XfigDC(const wxPrintData& p_rData);

 private:
  wxDECLARE_DYNAMIC_CLASS(KR_XfigDC);
};

class KR_XfigDCImpl : public KR_VectorDCImpl {
 public:
  explicit KR_XfigDCImpl(KR_XfigDC* p_pcOwner);
  KR_XfigDCImpl(KR_XfigDC* p_pcOwner, const wxPrintData& p_rData);

  // Opens the file (a temporary "xfig" file without a name) and writes the header; false when
  // the file cannot be opened, after which the context writes nothing.
  bool StartDoc(const wxString& p_sMessage) override;
  void EndDoc() override;

  void DoDrawPoint(wxCoord p_nX, wxCoord p_nY) override;
  void DoDrawLine(wxCoord p_nX1, wxCoord p_nY1, wxCoord p_nX2, wxCoord p_nY2) override;
  void DoDrawArc(wxCoord p_nX1, wxCoord p_nY1, wxCoord p_nX2, wxCoord p_nY2, wxCoord p_nXc, wxCoord p_nYc) override;
  void DoDrawEllipticArc(wxCoord p_nX, wxCoord p_nY, wxCoord p_nW, wxCoord p_nH, double p_nStart,
                         double p_nEnd) override;
  void DoDrawRectangle(wxCoord p_nX, wxCoord p_nY, wxCoord p_nW, wxCoord p_nH) override;
  void DoDrawRoundedRectangle(wxCoord p_nX, wxCoord p_nY, wxCoord p_nW, wxCoord p_nH, double p_nRadius) override;
  void DoDrawEllipse(wxCoord p_nX, wxCoord p_nY, wxCoord p_nW, wxCoord p_nH) override;
  void DoDrawRotatedText(const wxString& p_sText, wxCoord p_nX, wxCoord p_nY, double p_nAngle) override;
  void DoDrawLines(int p_nCount, const wxPoint p_aPoints[], wxCoord p_nXOffset, wxCoord p_nYOffset) override;
  void DoDrawPolygon(int p_nCount, const wxPoint p_aPoints[], wxCoord p_nXOffset, wxCoord p_nYOffset,
                     wxPolygonFillMode p_nFillStyle) override;

  // FIG values of the current pen, brush and font.
  int GetXfigLStyle() const;
  // The style value belonging to the line style: the dash length of dashed and dotted lines,
  // 0.0 otherwise (the reference reader refuses negative values).
  wxString GetXfigStyleValue() const;
  int GetXfigJoin() const;
  int GetXfigLCap() const;
  int GetXfigLineWidth() const { return m_pen.GetWidth(); }
  int GetXfigPColor() const;
  int GetXfigFColor() const;
  int GetXfigFill() const;
  int GetXfigFont() const;

  // The text as a FIG string: backslashes doubled, characters beyond ASCII as octal escapes
  // of their UTF-8 bytes.
  static wxString EscapeText(const wxString& p_sText);

 private:
  bool BrushAndPenTransparent() const;
  // Object code 2 with sub type, fill, radius and points.
  void WritePolyline(int p_nSubType, int p_nFill, int p_nRadius, const std::vector<wxPoint>& p_vPoints);
};
