/*
 * Turns each drawing call into a line or block of FIG text and passes it to Put at once, so
 * objects stand in the file in the order of the calls. StartDoc must succeed first, because the
 * header leads the file and the writing methods return while IsWriting is false; EndDoc then puts
 * the file in place. Pen, brush and font are translated by the GetXfig methods at the moment of
 * each call, so they have to be set before the drawing they apply to. Lines, polygons and both
 * kinds of rectangle meet in WritePolyline, which expects coordinates already multiplied by
 * m_nScale.
 */
#include "export/picture/KR_XfigDC.h"

#include <wx/tokenzr.h>

#include <cmath>
#include <vector>

#include "kr_core/kr_utilities.h"

wxIMPLEMENT_DYNAMIC_CLASS(KR_XfigDC, wxDC);

// The wxDC base takes over the implementation and deletes it; the implementation only points back
// to its owner.
KR_XfigDC::KR_XfigDC() : wxDC(new KR_XfigDCImpl(this)) {}

KR_XfigDC::KR_XfigDC(const wxPrintData& p_rData) : wxDC(new KR_XfigDCImpl(this, p_rData)) {}

KR_XfigDCImpl::KR_XfigDCImpl(KR_XfigDC* p_pcOwner) : KR_VectorDCImpl(p_pcOwner) {}

KR_XfigDCImpl::KR_XfigDCImpl(KR_XfigDC* p_pcOwner, const wxPrintData& p_rData) : KR_VectorDCImpl(p_pcOwner, p_rData) {}

bool KR_XfigDCImpl::StartDoc(const wxString&) {
  if (!m_ok) return false;
  if (!OpenOutput(wxT("xfig"), wxT("Cannot open file for Xfig output!"))) return false;
  const wxChar* l_pchPaper = nullptr;
  switch (m_cPrintData.GetPaperId()) {
    case wxPAPER_LETTER: l_pchPaper = wxT("Letter"); break;
    case wxPAPER_LEGAL: l_pchPaper = wxT("Legal"); break;
    case wxPAPER_A4: l_pchPaper = wxT("A4"); break;
    case wxPAPER_TABLOID: l_pchPaper = wxT("Tabloid"); break;
    case wxPAPER_LEDGER: l_pchPaper = wxT("Ledger"); break;
    case wxPAPER_A3: l_pchPaper = wxT("A3"); break;
    case wxPAPER_B5: l_pchPaper = wxT("B5"); break;
    case wxPAPER_A2: l_pchPaper = wxT("A2"); break;
    default:
      // The paper name is a required header line, so a paper without a name here still gets one.
      l_pchPaper = wxT("A4");
      KR_LOGDEBUG_(wxT("Unsupported paper size, size is set to A4"));
  }
  wxString l_sHead = wxT("#FIG 3.2\n");
  l_sHead << (m_cPrintData.GetOrientation() == wxLANDSCAPE ? wxT("Landscape\n") : wxT("Portrait\n"));
  // FIG reads the header by position, so the order of these lines is fixed. The last one gives the
  // units per inch and, as 2, an origin at the upper left with y growing downwards as in
  // wxWidgets, which is why no coordinate is flipped. Since the scale is dpi / 72, 72 logical
  // units make one inch at any resolution: at 144 dpi they are written as 144.
  l_sHead << wxT("Flush Left\nMetric\n") << l_pchPaper << wxT("\n100.00\nSingle\n-2\n")
          << wxString::Format(wxT("%d 2\n"), m_nResolution);
  Put(l_sHead);
  return true;
}

void KR_XfigDCImpl::EndDoc() {
  if (IsWriting()) CloseOutput();
}

// FIG numbers: 0 solid, 1 dashed, 2 dotted, 3 dash-dotted, -1 the reader's default.
int KR_XfigDCImpl::GetXfigLStyle() const {
  switch (m_pen.GetStyle()) {
    case wxPENSTYLE_SOLID: return 0;
    case wxPENSTYLE_DOT: return 2;
    case wxPENSTYLE_LONG_DASH:
    case wxPENSTYLE_SHORT_DASH: return 1;
    case wxPENSTYLE_DOT_DASH: return 3;
    default:
      KR_LOGDEBUG_(wxString::Format(wxT("GetXfigLStyle - unsupported style %d, set to %d"), int(m_pen.GetStyle()), -1));
      return -1;
  }
}

// Goes with GetXfigLStyle: a dashed or dotted style added there needs its length here too, or it
// is written with 0.0.
wxString KR_XfigDCImpl::GetXfigStyleValue() const {
  switch (m_pen.GetStyle()) {
    case wxPENSTYLE_DOT: return wxT("3.0");
    case wxPENSTYLE_LONG_DASH:
    case wxPENSTYLE_SHORT_DASH:
    case wxPENSTYLE_DOT_DASH: return wxT("4.0");
    default: return wxT("0.0");
  }
}

int KR_XfigDCImpl::GetXfigJoin() const {
  switch (m_pen.GetJoin()) {
    case wxJOIN_BEVEL: return 2;
    case wxJOIN_ROUND: return 1;
    // Mitred, which is FIG's 0, comes out here as well.
    default: return 0;
  }
}

int KR_XfigDCImpl::GetXfigLCap() const {
  switch (m_pen.GetCap()) {
    case wxCAP_ROUND: return 1;
    case wxCAP_PROJECTING: return 2;
    default: return 0;
  }
}

// FIG colour 7 is white and -1 the default colour, so a red pen and a black one are written alike.
int KR_XfigDCImpl::GetXfigPColor() const { return m_pen.GetColour() == *wxWHITE ? 7 : -1; }

// Has to be read together with GetXfigFill: FIG shades black from white up to full black at 20,
// but any other colour from black up to the full colour at 20. Greys are therefore shades of
// white, colour 7.
int KR_XfigDCImpl::GetXfigFColor() const {
  const int l_nStyle = m_brush.GetStyle();
  if (l_nStyle == wxBRUSHSTYLE_TRANSPARENT || l_nStyle == wxBRUSHSTYLE_SOLID)
    return m_brush.GetColour() == *wxBLACK ? 0 : 7;
  return 7;
}

// FIG area fill: -1 is none, 0 to 20 are shades of the fill colour, and the numbers from 41 are
// patterns.
int KR_XfigDCImpl::GetXfigFill() const {
  const int l_nStyle = m_brush.GetStyle();
  switch (l_nStyle) {
    case wxBRUSHSTYLE_SOLID: {
      const wxColour l_cColour = m_brush.GetColour();
      if (l_cColour == *wxWHITE) return -1;
      // With fill colour 0, shade 20 is full black. Black must leave here, since the formula below
      // would give it 1.
      if (l_cColour == *wxBLACK) return 20;
      const int l_nGrey = int(0.25 * l_cColour.Red() + 0.5 * l_cColour.Green() + 0.25 * l_cColour.Blue());
      // Brightness 0 to 254 is spread over the shades 1 to 19, dark to light. Pure red weighs
      // 63.75, cut to 63; 63 / 13.4 is 4.7, so the shade is 5. A middle grey of 128 gives 10.
      return int(l_nGrey / 13.4) + 1;
    }
    case wxBRUSHSTYLE_TRANSPARENT: return -1;
    case wxBRUSHSTYLE_BDIAGONAL_HATCH: return 41;
    case wxBRUSHSTYLE_CROSSDIAG_HATCH: return 43;
    case wxBRUSHSTYLE_FDIAGONAL_HATCH: return 46;
    case wxBRUSHSTYLE_CROSS_HATCH: return 51;
    case wxBRUSHSTYLE_HORIZONTAL_HATCH: return 49;
    case wxBRUSHSTYLE_VERTICAL_HATCH: return 50;
    default:
      KR_LOGDEBUG_(wxString::Format(wxT("GetXfigFill - unsupported fill %d, set to %d"), l_nStyle, -1));
      return -1;
  }
}

int KR_XfigDCImpl::GetXfigFont() const {
  // No font is set by Defaults, so text drawn before SetFont comes through here.
  if (!m_font.IsOk()) return 0;
  int l_nFont = 0;
  const int l_nFamily = m_font.GetFamily();
  switch (l_nFamily) {
    case wxFONTFAMILY_DEFAULT: l_nFont = 0; break;
    case wxFONTFAMILY_ROMAN: l_nFont = 1; break;
    case wxFONTFAMILY_SWISS: l_nFont = 4; break;
    case wxFONTFAMILY_MODERN: l_nFont = 5; break;
    default:
      KR_LOGDEBUG_(wxString::Format(wxT("GetXfigFont - unsupported family %d, set to %d"), l_nFamily, 0));
  }
  // One number carries both family and style, so italic replaces the family, and bold, tested
  // after it, replaces italic: a bold italic Swiss font ends as 2.
  if (m_font.GetStyle() == wxFONTSTYLE_ITALIC) {
    l_nFont = 3;
    KR_LOGDEBUG_(wxT("Font set to italic (3)"));
  }
  if (m_font.GetWeight() == wxFONTWEIGHT_BOLD) {
    l_nFont = 2;
    KR_LOGDEBUG_(wxT("Font set to bold (2)"));
  }
  return l_nFont;
}

// A shape is left out only when neither outline nor area would show; one transparent part alone is
// not enough.
bool KR_XfigDCImpl::BrushAndPenTransparent() const {
  return m_brush.GetStyle() == wxBRUSHSTYLE_TRANSPARENT && m_pen.GetStyle() == wxPENSTYLE_TRANSPARENT;
}

void KR_XfigDCImpl::DoDrawPoint(wxCoord p_nX, wxCoord p_nY) {
  KR_LOGDEBUG_(wxString::Format(wxT("DoDrawPoint %d %d"), p_nX, p_nY));
  KR_VectorDCImpl::DoDrawPoint(p_nX, p_nY);
}

void KR_XfigDCImpl::DoDrawLine(wxCoord p_nX1, wxCoord p_nY1, wxCoord p_nX2, wxCoord p_nY2) {
  KR_LOGDEBUG_(wxString::Format(wxT("DoDrawLine %d %d %d %d"), p_nX1, p_nY1, p_nX2, p_nY2));
  KR_VectorDCImpl::DoDrawLine(p_nX1, p_nY1, p_nX2, p_nY2);
}

void KR_XfigDCImpl::DoDrawEllipse(wxCoord p_nX, wxCoord p_nY, wxCoord p_nW, wxCoord p_nH) {
  if (!IsWriting() || BrushAndPenTransparent()) return;
  const int X = int(float(p_nX) * m_nScale), Y = int(float(p_nY) * m_nScale);
  const int W = int(float(p_nW) * m_nScale), H = int(float(p_nH) * m_nScale);
  const int l_nStyle = GetXfigLStyle();
  // The box becomes a centre and two half axes: 100 x 50 at 10, 20 with scale 1 gives centre 60,
  // 45 and radii 50, 25. The line style appears twice because FIG has a separate pen style field,
  // which readers do not use.
  Put(wxString::Format(wxT("1 %d %d %d %d %d 1 %d %d %s 1 0.0 %d %d %d %d %d %d %d %d\n"), p_nW == p_nH ? 2 : 1,
                       l_nStyle, GetXfigLineWidth(), GetXfigPColor(), GetXfigFColor(), l_nStyle, GetXfigFill(),
                       GetXfigStyleValue(), X + W / 2, Y + H / 2, W / 2, H / 2, X + W, Y + H, X + W, Y + H));
}

void KR_XfigDCImpl::DoDrawArc(wxCoord p_nX1, wxCoord p_nY1, wxCoord p_nX2, wxCoord p_nY2, wxCoord p_nXc,
                              wxCoord p_nYc) {
  if (!IsWriting() || BrushAndPenTransparent()) return;
  // FIG takes an arc through three points; the middle one lies halfway along the arc, which
  // runs counter-clockwise on the screen from the first point to the last.
  const double l_nRadius = std::hypot(double(p_nX1 - p_nXc), double(p_nY1 - p_nYc));
  // Screen y grows downwards while atan2 expects it upwards, so the y differences are negated to
  // make angles grow counter-clockwise.
  const double l_nStart = std::atan2(-(double(p_nY1) - p_nYc), double(p_nX1) - p_nXc);
  double l_nEnd = std::atan2(-(double(p_nY2) - p_nYc), double(p_nX2) - p_nXc);
  // Keeps the end after the start, so that the mean lies on the arc drawn and not on the opposite
  // side: from 90 to 0 degrees becomes 90 to 360, with the middle at 225. Equal angles count as a
  // full turn.
  if (l_nEnd <= l_nStart) l_nEnd += 2 * M_PI;
  const double l_nMiddle = (l_nStart + l_nEnd) / 2;
  // Around centre 0, 0 from 10, 0 to 0, -10 the angles are 0 and 90 degrees, and at scale 1 the
  // middle point is 7, -7.
  const int l_nXm = int(float(p_nXc + l_nRadius * std::cos(l_nMiddle)) * m_nScale);
  const int l_nYm = int(float(p_nYc - l_nRadius * std::sin(l_nMiddle)) * m_nScale);
  const int l_nStyle = GetXfigLStyle();
  // The 1 after the cap style is FIG's counter-clockwise direction and has to agree with the
  // middle point; the two zeros after it mean no arrowheads.
  Put(wxString::Format(wxT("5 1 %d %d %d %d 1 %d %d %s %d 1 0 0 %d %d %d %d %d %d %d %d\n"), l_nStyle,
                       GetXfigLineWidth(), GetXfigPColor(), GetXfigFColor(), l_nStyle, GetXfigFill(),
                       GetXfigStyleValue(), GetXfigLCap(), int(float(p_nXc) * m_nScale), int(float(p_nYc) * m_nScale),
                       int(float(p_nX1) * m_nScale), int(float(p_nY1) * m_nScale), l_nXm, l_nYm,
                       int(float(p_nX2) * m_nScale), int(float(p_nY2) * m_nScale)));
}

void KR_XfigDCImpl::DoDrawEllipticArc(wxCoord p_nX, wxCoord p_nY, wxCoord p_nW, wxCoord p_nH, double p_nStart,
                                      double p_nEnd) {
  KR_LOGDEBUG_(wxString::Format(wxT("DoDrawEllipticArc %d %d %d %d %f %f"), p_nX, p_nY, p_nW, p_nH, p_nStart, p_nEnd));
}

// Does not test the file or the pen; the callers do that first. The header line ends with the
// number of points, and the reader takes exactly that many pairs after it, so the count comes from
// the same vector as the pairs.
void KR_XfigDCImpl::WritePolyline(int p_nSubType, int p_nFill, int p_nRadius, const std::vector<wxPoint>& p_vPoints) {
  const int l_nStyle = GetXfigLStyle();
  wxString l_sObject = wxString::Format(wxT("2 %d %d %d %d %d 1 %d %d %s %d %d %d 0 0 %d\n"), p_nSubType, l_nStyle,
                                        GetXfigLineWidth(), GetXfigPColor(), GetXfigFColor(), l_nStyle, p_nFill,
                                        GetXfigStyleValue(), GetXfigJoin(), GetXfigLCap(), p_nRadius,
                                        int(p_vPoints.size()));
  for (const wxPoint& l_rPoint : p_vPoints) l_sObject << wxString::Format(wxT("%d %d\n"), l_rPoint.x, l_rPoint.y);
  Put(l_sObject);
}

void KR_XfigDCImpl::DoDrawLines(int p_nCount, const wxPoint p_aPoints[], wxCoord p_nXOffset, wxCoord p_nYOffset) {
  if (!IsWriting() || m_pen.GetStyle() == wxPENSTYLE_TRANSPARENT) return;
  std::vector<wxPoint> l_vPoints;
  // Point and offset are added before the fraction is cut off. At scale 1.5, x 3 with offset 3
  // gives 9; cutting each part first would give 8.
  for (int i = 0; i < p_nCount; ++i)
    l_vPoints.emplace_back(int(float(p_aPoints[i].x) * m_nScale + float(p_nXOffset) * m_nScale),
                           int(float(p_aPoints[i].y) * m_nScale + float(p_nYOffset) * m_nScale));
  // Sub type 1 is an open line, and fill -1 keeps the current brush out of it.
  WritePolyline(1, -1, 0, l_vPoints);
}

void KR_XfigDCImpl::DoDrawPolygon(int p_nCount, const wxPoint p_aPoints[], wxCoord p_nXOffset, wxCoord p_nYOffset,
                                  wxPolygonFillMode) {
  if (!IsWriting() || m_pen.GetStyle() == wxPENSTYLE_TRANSPARENT || m_pen.GetColour() == *wxWHITE) return;
  std::vector<wxPoint> l_vPoints;
  for (int i = 0; i < p_nCount; ++i)
    l_vPoints.emplace_back(int(float(p_aPoints[i].x) * m_nScale + float(p_nXOffset) * m_nScale),
                           int(float(p_aPoints[i].y) * m_nScale + float(p_nYOffset) * m_nScale));
  // FIG closes a polygon by its last point; without it the reader takes an open line.
  if (!l_vPoints.empty() && l_vPoints.back() != l_vPoints.front()) l_vPoints.push_back(l_vPoints.front());
  // Sub type 3 is a polygon. The count includes the closing point, so a triangle given by three
  // different points is written with four.
  WritePolyline(3, GetXfigFill(), 0, l_vPoints);
}

void KR_XfigDCImpl::DoDrawRectangle(wxCoord p_nX, wxCoord p_nY, wxCoord p_nW, wxCoord p_nH) {
  const wxPoint l_aPoints[5] = {wxPoint(p_nX, p_nY), wxPoint(p_nX + p_nW, p_nY), wxPoint(p_nX + p_nW, p_nY + p_nH),
                                wxPoint(p_nX, p_nY + p_nH), wxPoint(p_nX, p_nY)};
  // The fifth point repeats the first, so the polygon is already closed and gets no further point.
  // The checks on file and pen are made there as well.
  DoDrawPolygon(5, l_aPoints, 0, 0, wxODDEVEN_RULE);
}

void KR_XfigDCImpl::DoDrawRoundedRectangle(wxCoord p_nX, wxCoord p_nY, wxCoord p_nW, wxCoord p_nH, double p_nRadius) {
  if (!IsWriting() || m_pen.GetStyle() == wxPENSTYLE_TRANSPARENT) return;
  const int X = int(float(p_nX) * m_nScale), Y = int(float(p_nY) * m_nScale);
  const int W = int(float(p_nW) * m_nScale), H = int(float(p_nH) * m_nScale);
  // Sub type 4 is FIG's box with rounded corners, the one object here that passes a radius.
  WritePolyline(4, GetXfigFill(), int(p_nRadius),
                {wxPoint(X, Y), wxPoint(X + W, Y), wxPoint(X + W, Y + H), wxPoint(X, Y + H), wxPoint(X, Y)});
}

wxString KR_XfigDCImpl::EscapeText(const wxString& p_sText) {
  wxString l_sOut;
  const wxScopedCharBuffer l_cBytes = p_sText.utf8_str();
  // Goes byte by byte, as a FIG octal escape stands for one byte: an e with acute accent is C3 A9
  // in UTF-8 and becomes \303\251. Control characters pass unchanged, so the caller has to remove
  // those that would break the object.
  for (size_t i = 0; i < l_cBytes.length(); ++i) {
    const unsigned char l_nByte = static_cast<unsigned char>(l_cBytes.data()[i]);
    if (l_nByte == '\\')
      l_sOut << wxT("\\\\");
    else if (l_nByte > 127)
      l_sOut << wxString::Format(wxT("\\%03o"), unsigned(l_nByte));
    else
      l_sOut << wxUniChar(l_nByte);
  }
  return l_sOut;
}

void KR_XfigDCImpl::DoDrawRotatedText(const wxString& p_sText, wxCoord p_nX, wxCoord p_nY, double p_nAngle) {
  if (!IsWriting() || m_pen.GetStyle() == wxPENSTYLE_TRANSPARENT) return;
  // Both are the same estimates that DoGetTextExtent gives for the current font. Without a font a
  // character is 12 high and 7 wide, so a line of five is declared 35 wide at scale 1. The length
  // is counted before escaping, which would lengthen it.
  const int l_nHeight = GetCharHeight();
  const int l_nWidth = GetCharWidth();
  // A FIG text object ends at its line's end: each line of the text is an object of its own,
  // one character height below the one before.
  const wxArrayString l_asLines = wxStringTokenize(p_sText, wxT("\n"), wxTOKEN_RET_EMPTY_ALL);
  int l_nLine = 0;
  for (const wxString& l_sRaw : l_asLines) {
    wxString l_sLine = l_sRaw;
    l_sLine.Replace(wxT("\r"), wxEmptyString);
    // Character 001 ends a FIG string; left in the text it would cut the object short. The
    // carriage return removed before it comes from CR LF line ends.
    l_sLine.Replace(wxT("\001"), wxEmptyString);
    // The counter moves on before empty lines are skipped, so a blank line still takes its height:
    // in "a", blank, "b" at height 12, b stands 24 below a.
    const double l_nY = p_nY + double(l_nLine++) * l_nHeight;
    if (l_sLine.IsEmpty()) continue;
    // FIG takes the angle in radians.
    Put(wxString::Format(wxT("4 0 %d 0 %d %d %d %s 2 %d.0 %d.0 %d %d %s\\001\n"), GetXfigPColor(), GetXfigLStyle(),
                         GetXfigFont(), l_nHeight, Fixed(p_nAngle * M_PI / 180.0), int(float(l_nHeight) * m_nScale),
                         int(float(int(l_sLine.length()) * l_nWidth) * m_nScale),
                         int(m_nScale * (p_nX + l_nWidth * 0.5)), int(m_nScale * (l_nY + l_nHeight * 0.5)),
                         EscapeText(l_sLine)));
  }
}
