/*
 * Writes drawing calls as TikZ commands inside a tikzpicture that StartDoc opens and EndDoc
 * closes. A drawing method first checks that it may write, then builds its command as one string
 * from the current pen, brush and font, and puts it out last. That order matters: GetLatexColor
 * writes a colour's definition straight to the output on first use, so the options have to be
 * complete before the command itself is put out. Coordinates are multiplied by m_nScale on the
 * way.
 */
#include "export/picture/KR_LatexDC.h"

#include <wx/colour.h>
#include <wx/filename.h>
#include <wx/gdicmn.h>
#include <wx/log.h>

#include <algorithm>
#include <cmath>

#include "export/KR_LatexText.h"
#include "kr_core/KR_AtomicFile.h"
#include "kr_core/kr_utilities.h"

wxIMPLEMENT_DYNAMIC_CLASS(KR_LatexDC, wxDC);

KR_LatexDC::KR_LatexDC(bool p_bStandalone) : wxDC(new KR_LatexDCImpl(this, p_bStandalone)) {}

KR_LatexDC::KR_LatexDC(const wxPrintData& p_rData, bool p_bStandalone)
    : wxDC(new KR_LatexDCImpl(this, p_rData, p_bStandalone)) {}

KR_LatexDCImpl::KR_LatexDCImpl(KR_LatexDC* p_pcOwner, bool p_bStandalone)
    : KR_VectorDCImpl(p_pcOwner), m_bStandalone(p_bStandalone) {}

KR_LatexDCImpl::KR_LatexDCImpl(KR_LatexDC* p_pcOwner, const wxPrintData& p_rData, bool p_bStandalone)
    : KR_VectorDCImpl(p_pcOwner, p_rData), m_bStandalone(p_bStandalone) {}

// Starts again from the resolution on each call, so repeated calls do not add up. At a resolution
// of 72 the scale is 1, and a picture twice as large as kMaxExtent on its longer side gets 0.5.
// Smaller pictures are not enlarged. Coordinates written earlier keep the old scale, so this
// belongs before the drawing.
void KR_LatexDCImpl::FitExtent(double p_nWidth, double p_nHeight) {
  const double l_nLargest = std::max(p_nWidth, p_nHeight) * 72.0 / m_nResolution;
  m_nScale = float(m_nResolution) / 72.0f;
  if (l_nLargest > kMaxExtent) m_nScale = float(m_nScale * kMaxExtent / l_nLargest);
}

bool KR_LatexDCImpl::StartDoc(const wxString&) {
  if (!m_ok) return false;
  // Bitmap file names are numbered per document, starting at 0.
  m_nBitmaps = 0;
  if (!OpenOutput(wxT("tex"), wxT("Cannot open file for Latex output!"))) return false;
  // Only a standalone file gets a preamble. Otherwise the output is a bare tikzpicture, and the
  // document that includes it has to load tikz itself, with the patterns library for hatched
  // brushes. The preview package crops the page to the picture.
  if (m_bStandalone)
    Put(wxT("\\documentclass{article}\n\n\\usepackage{pgf}\n\\usepackage{tikz}\n")
        wxT("\\usetikzlibrary{positioning,arrows,shapes,backgrounds,calc,patterns}\n\n")
        wxT("\\usepackage[graphics,tightpage,active]{preview}\n\\PreviewEnvironment{tikzpicture}\n")
        wxT("\\PreviewEnvironment{equation}\n\\PreviewEnvironment{equation*}\n\\newlength{\\imagewidth}\n")
        wxT("\\newlength{\\imagescale}\n\\pagestyle{empty}\n\\thispagestyle{empty}\n\n\\begin{document}\n\n"));
  // The negative y unit turns the axis over, so drawing coordinates, whose y grows downwards, can
  // be written without changing sign: (10,20) lies 20pt below the origin.
  Put(wxT("\\begin{tikzpicture}[x=1pt,y=-1pt]\n\n"));
  return true;
}

void KR_LatexDCImpl::EndDoc() {
  // After a failed StartDoc there is no open output to finish.
  if (!IsWriting()) return;
  Put(wxT("\\end{tikzpicture}\n\n"));
  if (m_bStandalone) Put(wxT("\\end{document}\n\n"));
  CloseOutput();
}

// Returns the name under which the colour is known in the file and, on first use, puts its
// \definecolor out at once. Call it before putting out any part of a command, or the definition
// lands in the middle of it.
wxString KR_LatexDCImpl::GetLatexColor(const wxColour& p_rColour) {
  const wxString l_sKey = p_rColour.GetAsString(wxC2S_NAME | wxC2S_CSS_SYNTAX);
  auto l_it = m_mColours.find(l_sKey);
  if (l_it != m_mColours.end()) return l_it->second;
  wxString l_sName = wxTheColourDatabase ? wxTheColourDatabase->FindName(p_rColour) : wxString();
  // A colour the database cannot name gets one made of its channels: 10, 20, 30 becomes r10g20b30.
  // The channels keep such names distinct.
  if (l_sName.IsEmpty())
    l_sName = wxString::Format(wxT("r%ug%ub%u"), unsigned(p_rColour.Red()), unsigned(p_rColour.Green()),
                               unsigned(p_rColour.Blue()));
  m_mColours[l_sKey] = l_sName;
  Put(wxString::Format(wxT("\\definecolor{%s}{RGB}{%u,%u,%u}\n"), l_sName, unsigned(p_rColour.Red()),
                       unsigned(p_rColour.Green()), unsigned(p_rColour.Blue())));
  return l_sName;
}

wxString KR_LatexDCImpl::GetLatexPColor() { return GetLatexColor(m_pen.GetColour()); }

// May write a colour definition, like GetLatexColor, so it has to run before the command is put
// out. Styles without a counterpart in TikZ are logged and leave the shape unfilled.
wxString KR_LatexDCImpl::GetLatexFill() {
  const int l_nStyle = m_brush.GetStyle();
  const wxChar* l_pchPattern = nullptr;
  switch (l_nStyle) {
    case wxBRUSHSTYLE_SOLID:
      return wxT("fill=") + GetLatexColor(m_brush.GetColour());
    case wxBRUSHSTYLE_TRANSPARENT:
      return wxT("fill=none");
    case wxBRUSHSTYLE_BDIAGONAL_HATCH: l_pchPattern = wxT("north west lines"); break;
    case wxBRUSHSTYLE_CROSSDIAG_HATCH: l_pchPattern = wxT("crosshatch"); break;
    case wxBRUSHSTYLE_FDIAGONAL_HATCH: l_pchPattern = wxT("north east lines"); break;
    case wxBRUSHSTYLE_CROSS_HATCH: l_pchPattern = wxT("grid"); break;
    case wxBRUSHSTYLE_HORIZONTAL_HATCH: l_pchPattern = wxT("horizontal lines"); break;
    case wxBRUSHSTYLE_VERTICAL_HATCH: l_pchPattern = wxT("vertical lines"); break;
    default:
      KR_LOGDEBUG_(wxString::Format(wxT("GetLatexFill - unsupported fill %d, set to %s"), l_nStyle, wxT("fill=none")));
      return wxT("fill=none");
  }
  // The hatch styles meet here. The brush colour goes to the pattern's lines, and the gaps between
  // them stay unpainted.
  return wxString(wxT("pattern=")) + l_pchPattern + wxT(", pattern color=") + GetLatexColor(m_brush.GetColour());
}

wxString KR_LatexDCImpl::GetLatexLStyle() {
  switch (m_pen.GetStyle()) {
    case wxPENSTYLE_SOLID: return wxT("solid");
    case wxPENSTYLE_DOT: return wxT("loosely dotted");
    case wxPENSTYLE_LONG_DASH:
    case wxPENSTYLE_SHORT_DASH: return wxT("loosely dashed");
    case wxPENSTYLE_DOT_DASH: return wxT("loosely dashdotted");
    default:
      // The empty result leaves two commas in a row in the option list; TikZ skips the empty
      // option and the line stays solid.
      KR_LOGDEBUG_(wxString::Format(wxT("GetLatexLStyle - unsupported style %d, set to %s"), int(m_pen.GetStyle()),
                                    wxString()));
      return wxString();
  }
}

wxString KR_LatexDCImpl::GetLatexJoin() {
  switch (m_pen.GetJoin()) {
    case wxJOIN_BEVEL: return wxT("line join=bevel");
    case wxJOIN_ROUND: return wxT("line join=round");
    default: return wxT("line join=miter");
  }
}

wxString KR_LatexDCImpl::GetLatexLCap() {
  switch (m_pen.GetCap()) {
    case wxCAP_ROUND: return wxT("line cap=round");
    case wxCAP_PROJECTING: return wxT("line cap=rect");
    default: return wxT("line cap=butt");
  }
}

// The pen width is not multiplied by m_nScale, and TikZ reads a number without a unit as points: a
// pen of width 2 gives 2pt at whatever scale.
wxString KR_LatexDCImpl::GetLatexLineWidth() { return wxString::Format(wxT("line width=%d"), m_pen.GetWidth()); }

// Builds the font switches in the order family, shape, weight, size. The family has to come first
// because \normalfont would reset a shape or weight set before it. A bold italic swiss font of 12
// points gives font=\sffamily\itshape\bfseries\large.
wxString KR_LatexDCImpl::GetLatexFont() {
  wxString l_sOption = wxT("font=");
  const int l_nFamily = m_font.IsOk() ? int(m_font.GetFamily()) : int(wxFONTFAMILY_DEFAULT);
  switch (l_nFamily) {
    case wxFONTFAMILY_DEFAULT: l_sOption << wxT("\\normalfont"); break;
    case wxFONTFAMILY_DECORATIVE:
    case wxFONTFAMILY_ROMAN: l_sOption << wxT("\\rmfamily"); break;
    case wxFONTFAMILY_SWISS: l_sOption << wxT("\\sffamily"); break;
    case wxFONTFAMILY_SCRIPT:
    case wxFONTFAMILY_MODERN:
    case wxFONTFAMILY_TELETYPE: l_sOption << wxT("\\ttfamily"); break;
    default:
      l_sOption << wxT("\\normalfont");
      KR_LOGDEBUG_(wxString::Format(wxT("GetLatexFont - unsupported family %d, set to %s"), l_nFamily, l_sOption));
  }
  // An invalid font cannot be asked for style, weight or size, so the defaults are returned before
  // those queries.
  if (!m_font.IsOk()) return l_sOption + wxT("\\normalsize");
  if (m_font.GetStyle() == wxFONTSTYLE_ITALIC) {
    l_sOption << wxT("\\itshape");
    KR_LOGDEBUG_(wxT("Font set to italic"));
  } else if (m_font.GetStyle() == wxFONTSTYLE_SLANT) {
    l_sOption << wxT("\\slshape");
    KR_LOGDEBUG_(wxT("Font set to slanted"));
  }
  if (m_font.GetWeight() == wxFONTWEIGHT_BOLD) {
    l_sOption << wxT("\\bfseries");
    KR_LOGDEBUG_(wxT("Font set to bold"));
  } else if (m_font.GetWeight() == wxFONTWEIGHT_LIGHT) {
    l_sOption << wxT("\\mdseries");
    KR_LOGDEBUG_(wxT("Font set to medium"));
  }
  const int l_nSize = m_font.GetPointSize();
  // Point sizes that the chain below does not list, 10 and 11 among them, keep this default.
  const wxChar* l_pchSize = wxT("\\normalsize");
  if (l_nSize == 5 || l_nSize == 6) l_pchSize = wxT("\\tiny");
  else if (l_nSize == 7) l_pchSize = wxT("\\scriptsize");
  else if (l_nSize == 8) l_pchSize = wxT("\\footnotesize");
  else if (l_nSize == 9) l_pchSize = wxT("\\small");
  else if (l_nSize == 12 || l_nSize == 13) l_pchSize = wxT("\\large");
  else if (l_nSize >= 14 && l_nSize <= 16) l_pchSize = wxT("\\Large");
  else if (l_nSize >= 17 && l_nSize <= 19) l_pchSize = wxT("\\LARGE");
  else if (l_nSize >= 20 && l_nSize <= 24) l_pchSize = wxT("\\huge");
  else if (l_nSize == 25) l_pchSize = wxT("\\Huge");
  return l_sOption + l_pchSize;
}

// The pen decides for the whole command: with a transparent or white pen neither outline, fill nor
// text is written. The validity check precedes the style and colour queries, which need a valid
// pen.
bool KR_LatexDCImpl::Drawable() const {
  return IsWriting() && m_pen.IsOk() && m_pen.GetStyle() != wxPENSTYLE_TRANSPARENT &&
         m_pen.GetColour() != *wxWHITE;
}

wxString KR_LatexDCImpl::StrokeOptions() {
  // In this order, so that new colours are declared pen colour first.
  wxString l_sOptions = GetLatexPColor();
  l_sOptions << wxT(", ") << GetLatexLStyle();
  l_sOptions << wxT(", ") << GetLatexJoin();
  l_sOptions << wxT(", ") << GetLatexLCap();
  l_sOptions << wxT(", ") << GetLatexLineWidth();
  return l_sOptions;
}

// The bare pen colour at the front of the list applies to stroke and fill alike in TikZ; the fill
// option at the end then settles the inside.
wxString KR_LatexDCImpl::ShapeOptions() {
  wxString l_sOptions = StrokeOptions();
  l_sOptions << wxT(", ") << GetLatexFill();
  return l_sOptions;
}

// Expects values that are already scaled; m_nScale is not applied here.
wxString KR_LatexDCImpl::Point(double p_nX, double p_nY) const {
  return wxT("(") + Num(p_nX) + wxT(",") + Num(p_nY) + wxT(")");
}

// An open line, so the brush plays no part. Offset and point are scaled alike: offset 10 and point
// 5 at scale 0.5 give 7.5.
void KR_LatexDCImpl::DoDrawLines(int p_nCount, const wxPoint p_aPoints[], wxCoord p_nXOffset, wxCoord p_nYOffset) {
  if (!Drawable()) return;
  wxString l_sCommand = wxT("\\draw[") + StrokeOptions() + wxT("]\n\t");
  for (int i = 0; i < p_nCount; ++i) {
    if (i) l_sCommand << wxT(" -- ");
    l_sCommand << Point(float(p_nXOffset) * m_nScale + float(p_aPoints[i].x) * m_nScale,
                        float(p_nYOffset) * m_nScale + float(p_aPoints[i].y) * m_nScale);
  }
  Put(l_sCommand + wxT(";\n"));
}

void KR_LatexDCImpl::DoDrawPolygon(int p_nCount, const wxPoint p_aPoints[], wxCoord p_nXOffset, wxCoord p_nYOffset,
                                   wxPolygonFillMode) {
  if (!Drawable()) return;
  wxString l_sCommand = wxT("\\draw[") + ShapeOptions() + wxT("]\n\t");
  for (int i = 0; i < p_nCount; ++i) {
    if (i) l_sCommand << wxT(" -- ");
    l_sCommand << Point(float(p_nXOffset) * m_nScale + float(p_aPoints[i].x) * m_nScale,
                        float(p_nYOffset) * m_nScale + float(p_aPoints[i].y) * m_nScale);
  }
  // The cycle draws the closing edge, so the caller need not repeat the first point. The requested
  // fill mode is not passed on, and TikZ fills by its default nonzero rule.
  Put(l_sCommand + wxT(" -- cycle;\n"));
}

void KR_LatexDCImpl::DoDrawRectangle(wxCoord p_nX, wxCoord p_nY, wxCoord p_nW, wxCoord p_nH) {
  if (!Drawable()) return;
  wxString l_sCommand = wxT("\\draw[") + ShapeOptions() + wxT("]\n\t");
  // The plus sign makes the second point relative to the first, so it holds width and height, not
  // the opposite corner.
  l_sCommand << Point(float(p_nX) * m_nScale, float(p_nY) * m_nScale) << wxT(" rectangle +")
             << Point(float(p_nW) * m_nScale, float(p_nH) * m_nScale) << wxT(";\n");
  Put(l_sCommand);
}

void KR_LatexDCImpl::DoDrawRoundedRectangle(wxCoord p_nX, wxCoord p_nY, wxCoord p_nW, wxCoord p_nH, double) {
  if (!Drawable()) return;
  // The corners get TikZ's default radius, whatever radius the caller asks for.
  wxString l_sCommand = wxT("\\draw[rounded corners, ") + ShapeOptions() + wxT("]\n\t");
  l_sCommand << Point(float(p_nX) * m_nScale, float(p_nY) * m_nScale) << wxT(" rectangle +")
             << Point(float(p_nW) * m_nScale, float(p_nH) * m_nScale) << wxT(";\n");
  Put(l_sCommand);
}

void KR_LatexDCImpl::DoDrawEllipse(wxCoord p_nX, wxCoord p_nY, wxCoord p_nW, wxCoord p_nH) {
  if (!Drawable()) return;
  const float l_nRx = float(p_nW) * m_nScale * 0.5f;
  const float l_nRy = float(p_nH) * m_nScale * 0.5f;
  wxString l_sCommand = wxT("\\draw[") + ShapeOptions() + wxT("]\n\t");
  // TikZ wants centre and radii instead of the bounding box: a box at (10,20) of 40 by 20 gives,
  // at scale 1, the centre (30,30) with radii 20 and 10.
  l_sCommand << Point(float(p_nX) * m_nScale + l_nRx, float(p_nY) * m_nScale + l_nRy) << wxT(" ellipse[x radius=")
             << Num(l_nRx) << wxT(", y radius=") << Num(l_nRy) << wxT("];\n");
  Put(l_sCommand);
}

namespace {

// The direction of a point seen from the centre, in degrees of the y-down picture, in
// (0, 360].
double ArcAngle(double p_nX, double p_nY, double p_nXc, double p_nYc) {
  // A point straight above the centre yields -90, which becomes 270. One straight to the right
  // yields 0, which becomes 360, since zero lies outside the result range.
  double l_nAngle = 0;
  if (p_nX == p_nXc)
    l_nAngle = p_nY < p_nYc ? -90 : 90;
  else
    l_nAngle = std::atan2(p_nY - p_nYc, p_nX - p_nXc) * 57.29577951308;
  while (l_nAngle <= 0) l_nAngle += 360;
  while (l_nAngle > 360) l_nAngle -= 360;
  return l_nAngle;
}

}  // namespace

void KR_LatexDCImpl::DoDrawArc(wxCoord p_nX1, wxCoord p_nY1, wxCoord p_nX2, wxCoord p_nY2, wxCoord p_nXc,
                               wxCoord p_nYc) {
  if (!Drawable()) return;
  // The first point alone sets the radius; the second only gives the direction in which the arc
  // ends.
  const double l_nRadius = std::hypot(double(p_nX1 - p_nXc), double(p_nY1 - p_nYc));
  double l_nStart = 0, l_nEnd = 360;
  // Two equal points mean a full turn and keep 0 and 360. With a radius of zero there is no
  // direction to measure, so a fixed angle stands in.
  if (p_nX1 != p_nX2 || p_nY1 != p_nY2) {
    l_nStart = l_nRadius == 0 ? 360 : ArcAngle(p_nX1, p_nY1, p_nXc, p_nYc);
    // From the right (360) to the top (270) the angles already fall and give a quarter turn. From
    // the top to the right, 270 to 360, the end is lowered to 0, which gives the other three
    // quarters.
    l_nEnd = l_nRadius == 0 ? 360 : ArcAngle(p_nX2, p_nY2, p_nXc, p_nYc);
    // The toolkit's arcs run counter-clockwise on the screen, which is towards smaller
    // angles when y grows downwards.
    if (l_nEnd >= l_nStart) l_nEnd -= 360;
  }
  wxString l_sCommand = wxT("\\draw[") + ShapeOptions() + wxT("]\n\t");
  // The path runs from the centre to the first point, along the arc and back, so the result is a
  // closed slice whose two straight sides are stroked too. The angles need no scaling because both
  // axes share one scale.
  l_sCommand << Point(float(p_nXc) * m_nScale, float(p_nYc) * m_nScale) << wxT(" -- ")
             << Point(float(p_nX1) * m_nScale, float(p_nY1) * m_nScale) << wxT(" arc[start angle=") << Num(l_nStart)
             << wxT(", end angle=") << Num(l_nEnd) << wxT(", radius=") << Num(float(l_nRadius) * m_nScale)
             << wxT("] -- cycle;\n");
  Put(l_sCommand);
}

void KR_LatexDCImpl::DoDrawEllipticArc(wxCoord p_nX, wxCoord p_nY, wxCoord p_nW, wxCoord p_nH, double p_nStart,
                                       double p_nEnd) {
  KR_LOGDEBUG_(wxString::Format(wxT("DoDrawEllipticArc %d %d %d %d %g %g"), p_nX, p_nY, p_nW, p_nH, p_nStart, p_nEnd));
}

// Draws a smooth curve that starts and ends on the outer points and uses the inner ones as
// controls, joining pieces at the midpoints between neighbours. At scale 1 the points (0,0),
// (10,0), (10,10) give a line to (5,0), a curve controlled by (10,0) to (10,5), and a line to
// (10,10).
void KR_LatexDCImpl::DoDrawSpline(const wxPointList* p_pcPoints) {
  // The first two points are read without a further check, so fewer than two have to be turned
  // away here. Exactly two give a straight line.
  if (!Drawable() || !p_pcPoints || p_pcPoints->GetCount() < 2) return;
  const double s = m_nScale;
  auto l_it = p_pcPoints->begin();
  const wxPoint* l_pcFirst = *l_it++;
  const wxPoint* l_pcSecond = *l_it++;
  double x1 = l_pcFirst->x * s, y1 = l_pcFirst->y * s;
  double c = l_pcSecond->x * s, d = l_pcSecond->y * s;
  wxString l_sCommand = wxT("\\draw[") + StrokeOptions() + wxT("]\n\t");
  l_sCommand << Point(x1, y1) << wxT(" -- ") << Point((x1 + c) * 0.5, (y1 + d) * 0.5);
  for (; l_it != p_pcPoints->end(); ++l_it) {
    const double qx = (*l_it)->x * s, qy = (*l_it)->y * s;
    l_sCommand << wxT(" .. controls ") << Point(c, d) << wxT(" .. ") << Point((c + qx) * 0.5, (d + qy) * 0.5);
    // The point just read becomes the next control. Each joint lies halfway between two successive
    // controls, which keeps the direction of the curve steady there.
    c = qx;
    d = qy;
  }
  l_sCommand << wxT(" -- ") << Point(c, d) << wxT(";\n");
  Put(l_sCommand);
}

void KR_LatexDCImpl::DoDrawRotatedText(const wxString& p_sText, wxCoord p_nX, wxCoord p_nY, double p_nAngle) {
  if (!Drawable()) return;
  const double l_nHeight = GetCharHeight();
  wxString l_sCommand = wxT("\\draw[") + GetLatexPColor() + wxT("]\n\t");
  // The given y is the top of the text while the node is centred vertically on its point, hence
  // half the character height: y 20 and height 16 at scale 0.5 give 14. The angle passes
  // unchanged, as both sides count counter-clockwise.
  l_sCommand << Point(float(p_nX) * m_nScale, double(m_nScale) * (p_nY + l_nHeight / 2)) << wxT(" node[rotate=")
             << Num(p_nAngle) << wxT(", ") << GetLatexFont() << wxT(", ") << GetLatexColor(m_textForegroundColour)
             << wxT(", right=-.25]\n\t{") << KR_LatexEscapeText(p_sText) << wxT("};\n");
  Put(l_sCommand);
}

void KR_LatexDCImpl::DoDrawBitmap(const wxBitmap& p_rBitmap, wxCoord p_nX, wxCoord p_nY, bool) {
  KR_LOGDEBUG_(wxString::Format(wxT("DoDrawBitmap %d %d"), p_nX, p_nY));
  // The pen is not asked here, unlike in the other drawing methods, because a bitmap does not
  // depend on it.
  if (!IsWriting() || !p_rBitmap.IsOk()) return;
  const wxString l_sTarget = m_cPrintData.GetFilename();
  wxString l_sBase = l_sTarget;
  const wxFileName l_cTarget(l_sTarget);
  // Cuts the extension and its dot, so net.tex leads to net_0.png, net_1.png and so on. Going
  // through wxFileName keeps a dot in a directory name from counting as an extension.
  if (l_cTarget.HasExt()) l_sBase = l_sTarget.Left(l_sTarget.length() - l_cTarget.GetExt().length() - 1);
  const wxString l_sFile = wxString::Format(wxT("%s_%d.png"), l_sBase, m_nBitmaps);
  // Named after the target, never after the file the text goes to before it takes the
  // target's place; a bitmap that cannot be written fails the picture.
  const wxImage l_cImage = p_rBitmap.ConvertToImage();
  wxString l_sReason;
  bool l_bSaved;
  {
    wxLogNull l_cQuiet;  // the failure becomes the context's error, with the file's name
    l_bSaved = KR_AtomicFile::Write(
        l_sFile, [&l_cImage](wxOutputStream& p_rOut, wxString*) { return l_cImage.SaveFile(p_rOut, wxBITMAP_TYPE_PNG); },
        &l_sReason);
  }
  // The first error is kept; a later bitmap that fails does not replace its text.
  if (!l_bSaved && !IsError()) {
    SetLastError(wxT("Cannot write the bitmap ") + l_sFile + wxT(": ") + l_sReason);
    KR_LOGERROR_(KR_AT(GetLastError()));
  }
  // A node is centred on its point, so the top left corner moves by half the size. The halves are
  // whole numbers: a bitmap 33 wide at x 10 is centred at 26 before scaling.
  const int l_nHalfW = p_rBitmap.GetWidth() / 2, l_nHalfH = p_rBitmap.GetHeight() / 2;
  wxString l_sCommand = wxT("\\draw[]\n\t");
  l_sCommand << Point(float(p_nX) * m_nScale + float(l_nHalfW) * m_nScale,
                      float(p_nY) * m_nScale + float(l_nHalfH) * m_nScale)
             << wxT(" node[]\n\t{\\includegraphics{") << l_sFile << wxT("}};\n");
  // Written even when the bitmap could not be saved; the error set above is what makes the export
  // report failure.
  Put(l_sCommand);
  ++m_nBitmaps;
}
