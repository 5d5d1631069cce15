/*
 * Writes what is drawn into the context as a MIF text document. StartDoc opens the output and
 * writes the header, with a colour catalog in a colour export. The drawing methods then append one
 * object after another, and EndDoc writes the closing comment and closes the output. An object is
 * opened by its drawing method, filled by WriteObjectProperties from the current pen and brush,
 * and completed with geometry and the closing bracket, so the order of the Put calls is the
 * structure of the file. The catalog and the objects share the names in m_mColours, keyed by
 * rounded RGB values.
 */
#include "export/picture/KR_EXP_MIFDC.h"

#include <wx/tokenzr.h>

#include "kr_core/kr_utilities.h"

wxIMPLEMENT_DYNAMIC_CLASS(KR_EXP_MIFDC, wxDC);

// The implementation object passes to wxDC, which deletes it with the context.
KR_EXP_MIFDC::KR_EXP_MIFDC() : wxDC(new KR_EXP_MIFDCImpl(this)) {}

KR_EXP_MIFDC::KR_EXP_MIFDC(const wxPrintData& p_rData) : wxDC(new KR_EXP_MIFDCImpl(this, p_rData)) {}

KR_EXP_MIFDCImpl::KR_EXP_MIFDCImpl(KR_EXP_MIFDC* p_pcOwner) : KR_VectorDCImpl(p_pcOwner) { Init(); }

KR_EXP_MIFDCImpl::KR_EXP_MIFDCImpl(KR_EXP_MIFDC* p_pcOwner, const wxPrintData& p_rData)
    : KR_VectorDCImpl(p_pcOwner, p_rData) {
  Init();
}

// Runs from both constructors, so creating a context already puts the question to the user, before
// any document is started.
void KR_EXP_MIFDCImpl::Init() {
  m_nColourAnswer = KR_MESSAGEBOX(wxT("Do you want color export?"), wxT("Question"), wxYES_NO, nullptr, -1, -1);
  // Without colour the map stays empty; WriteObjectProperties then names Black for every object
  // and leaves the shade to the tint.
  if (!IsColourExport()) return;
  // The keys must match the text GetObColor builds: three values out of 0, 128 and 255, separated
  // by commas without spaces. Of the 27 combinations the three greys "0,0,0", "128,128,128" and
  // "255,255,255" are left out on purpose of the lookup: they are not found and so become tints of
  // Black.
  static const wxChar* const s_aTable[][2] = {
      {wxT("0,0,128"), wxT("Blue_dark")},        {wxT("0,0,255"), wxT("Blue")},
      {wxT("0,128,0"), wxT("Green_dark")},       {wxT("0,128,128"), wxT("Cyan_dark")},
      {wxT("0,128,255"), wxT("Cyan_Blue")},      {wxT("0,255,0"), wxT("Green")},
      {wxT("0,255,128"), wxT("Cyan_Green")},     {wxT("0,255,255"), wxT("Cyan")},
      {wxT("128,0,0"), wxT("Red_dark")},         {wxT("128,0,128"), wxT("Magenta_dark")},
      {wxT("128,0,255"), wxT("Magenta_Blue")},   {wxT("128,128,0"), wxT("Yellow_dark")},
      {wxT("128,128,255"), wxT("Blue_light")},   {wxT("128,255,0"), wxT("Yellow_Green")},
      {wxT("128,255,128"), wxT("Green_light")},  {wxT("128,255,255"), wxT("Cyan_light")},
      {wxT("255,0,0"), wxT("Red")},              {wxT("255,0,128"), wxT("Magenta_Red")},
      {wxT("255,0,255"), wxT("Magenta")},        {wxT("255,128,0"), wxT("Yellow_Red")},
      {wxT("255,128,128"), wxT("Red_light")},    {wxT("255,128,255"), wxT("Magenta_light")},
      {wxT("255,255,0"), wxT("Yellow")},         {wxT("255,255,128"), wxT("Yellow_light")},
  };
  for (const auto& l_rEntry : s_aTable) m_mColours[l_rEntry[0]] = l_rEntry[1];
}

namespace {
// Picks one number out of a colour key, counted from 0: index 1 of "0,128,255" gives 128. An index
// beyond the parts gives 0.
int Channel(const wxString& p_sKey, size_t p_nIndex) {
  const wxArrayString l_asParts = wxStringTokenize(p_sKey, wxT(","), wxTOKEN_RET_EMPTY_ALL);
  long l_nValue = 0;
  if (p_nIndex < l_asParts.size()) l_asParts[p_nIndex].ToLong(&l_nValue);
  return int(l_nValue);
}
// Turns an RGB channel into the percentage of its complementary ink, cut to a whole number: 0
// gives 100, 128 gives 49 (from 49.8) and 255 gives 0.
int Percent(int p_nValue) { return int((255 - p_nValue) / 2.55); }
}  // namespace

// Cyan is the complement of red, as magenta is of green and yellow of blue, hence the channel
// indices 0, 1 and 2. The key "0,0,128" becomes cyan 100, magenta 100, yellow 49.
int KR_EXP_MIFDCImpl::GetCyan(const wxString& p_sKey) { return Percent(Channel(p_sKey, 0)); }
int KR_EXP_MIFDCImpl::GetMagenta(const wxString& p_sKey) { return Percent(Channel(p_sKey, 1)); }
int KR_EXP_MIFDCImpl::GetYellow(const wxString& p_sKey) { return Percent(Channel(p_sKey, 2)); }

// Rounds a channel to one of the three levels the colour keys use. The limits belong to the lower
// level: 64 gives 0, 65 and 192 give 128, 193 gives 255.
int KR_EXP_MIFDCImpl::Approx(int p_nValue) {
  if (p_nValue <= 64) return 0;
  if (p_nValue <= 192) return 128;
  return 255;
}

// Has to succeed before anything is drawn, as the drawing methods return at once while IsWriting
// is false. The document name is ignored.
bool KR_EXP_MIFDCImpl::StartDoc(const wxString&) {
  if (!m_ok) return false;
  if (!OpenOutput(wxT("mif"), wxT("Cannot open file for output!"))) return false;
  wxString l_sHead = wxT("<MIFFile 6.00> # Created by KORVEL\n");
  if (IsColourExport()) {
    // The catalog comes before the first object because the ObColor lines refer to its colours by
    // name. An entry added to the table in Init is defined here without further change.
    l_sHead << wxT(" <ColorCatalog\n");
    for (const auto& l_rEntry : m_mColours)
      l_sHead << wxT("\t<Color\n") << wxT("\t <ColorTag `") << l_rEntry.second << wxT("'>\n")
              << wxString::Format(wxT("\t <ColorCyan %d>\n"), GetCyan(l_rEntry.first))
              << wxString::Format(wxT("\t <ColorMagenta %d>\n"), GetMagenta(l_rEntry.first))
              << wxString::Format(wxT("\t <ColorYellow %d>\n"), GetYellow(l_rEntry.first)) << wxT("\t># End of Color.\n");
    l_sHead << wxT(" ># End of ColorCatalog.\n");
  }
  Put(l_sHead);
  return true;
}

void KR_EXP_MIFDCImpl::EndDoc() {
  // A document whose output is not open gets no closing line.
  if (!IsWriting()) return;
  Put(wxT("# End of MIFFile."));
  CloseOutput();
}

// An object carries a single colour for outline and fill. The brush supplies it unless it is white
// or transparent; then the pen does, so that a white shape with a black outline is not written as
// a white object.
wxColour KR_EXP_MIFDCImpl::ObjectColour() const {
  if (m_brush.GetColour() == *wxWHITE || m_brush.GetStyle() == wxBRUSHSTYLE_TRANSPARENT) return m_pen.GetColour();
  return m_brush.GetColour();
}

// Names the catalog colour nearest by channel: 200,30,100 rounds to "255,0,128" and gives
// Magenta_Red. A key missing from the map gives Black, which is how greys reach the tint branch of
// WriteObjectProperties.
wxString KR_EXP_MIFDCImpl::GetObColor() const {
  const wxColour l_cColour = ObjectColour();
  const wxString l_sKey = wxString::Format(wxT("%d,%d,%d"), Approx(l_cColour.Red()), Approx(l_cColour.Green()),
                                           Approx(l_cColour.Blue()));
  auto l_it = m_mColours.find(l_sKey);
  return l_it == m_mColours.end() ? wxString(wxT("Black")) : l_it->second;
}

// Expresses the mean brightness as a share of black in hundredths of a percent: black gives 10000,
// a grey of 200 gives 2156 and white 0. It works on the exact colour, not the rounded one, so
// greys that share the name Black stay distinguishable.
int KR_EXP_MIFDCImpl::GetObTint() const {
  const wxColour l_cColour = ObjectColour();
  const int l_nAverage = (l_cColour.Red() + l_cColour.Green() + l_cColour.Blue()) / 3;
  const float l_nTint = float(100.0 - double(float(l_nAverage)) / 2.55);
  return int(l_nTint * 100.0f);
}

int KR_EXP_MIFDCImpl::GetFillStyle() const {
  const int l_nStyle = m_brush.GetStyle();
  switch (l_nStyle) {
    // White needs a fill number of its own, because ObjectColour passes over a white brush and the
    // colour line then holds the pen's colour.
    case wxBRUSHSTYLE_SOLID: return m_brush.GetColour() == *wxWHITE ? 7 : 0;
    case wxBRUSHSTYLE_TRANSPARENT: return 15;
    case wxBRUSHSTYLE_BDIAGONAL_HATCH: return 14;
    case wxBRUSHSTYLE_CROSSDIAG_HATCH: return 12;
    case wxBRUSHSTYLE_FDIAGONAL_HATCH: return 13;
    case wxBRUSHSTYLE_CROSS_HATCH: return 4;
    case wxBRUSHSTYLE_HORIZONTAL_HATCH: return 11;
    case wxBRUSHSTYLE_VERTICAL_HATCH: return 10;
    // Any other style, such as a stipple, is treated like a transparent brush and leaves a debug
    // line.
    default:
      KR_LOGDEBUG_(wxString::Format(wxT("GetFillStyle: unsupported style %d, set to %d"), l_nStyle, 15));
      return 15;
  }
}

// Applies the scale and cuts the result towards zero, so a product of 7.5 is written as "7 pt" and
// one of -7.5 as "-7 pt".
wxString KR_EXP_MIFDCImpl::Pt(double p_nValue) const {
  return wxString::Format(wxT("%d pt"), int(float(p_nValue) * m_nScale));
}

// Writes the lines that the objects have in common. The caller must have opened the object already
// and must close it afterwards, since these lines stand inside its brackets.
void KR_EXP_MIFDCImpl::WriteObjectProperties(double p_nAngle) {
  wxString l_sBlock = wxT("\t<Pen 0>\n");
  l_sBlock << wxString::Format(wxT("\t<Fill %d>\n"), GetFillStyle());
  l_sBlock << wxString::Format(wxT("\t<PenWidth %d pt>\n"), m_pen.GetWidth());
  const wxString l_sColour = IsColourExport() ? GetObColor() : wxString(wxT("Black"));
  l_sBlock << wxT("\t<ObColor `") << l_sColour << wxT("'>\n");
  // Only Black is tinted; a catalog colour is written at full strength, 10000. In an export
  // without colour this turns a pure red brush, with a mean of 85, into Black at 6666.
  l_sBlock << wxString::Format(wxT("\t<ObTint %d>\n"), l_sColour.IsSameAs(wxT("Black"), false) ? GetObTint() : 10000);
  if (p_nAngle != 0) {
    char l_achAngle[64];
    snprintf(l_achAngle, sizeof l_achAngle, "%G", p_nAngle);
    wxString l_sAngle = wxString::FromAscii(l_achAngle);
    // The C library prints the decimal separator of the current locale, while MIF expects a point:
    // "22,5" has to become "22.5".
    l_sAngle.Replace(wxT(","), wxT("."));
    l_sBlock << wxT("\t<Angle ") << l_sAngle << wxT(">\n");
  }
  l_sBlock << wxT("\t<DashedPattern\n");
  // The segments alternate between dash and gap, so dot-dash needs four: a dash of 12, a gap of 6,
  // a dot of 2 and a gap of 6.
  switch (m_pen.GetStyle()) {
    case wxPENSTYLE_SOLID: l_sBlock << wxT("\t <DashedStyle Solid>\n\t>\n"); break;
    case wxPENSTYLE_DOT:
      l_sBlock << wxT("\t <DashedStyle Dashed>\n\t <DashSegment 2.0 pt>\n\t <DashSegment 4.0 pt>\n\t>\n");
      break;
    case wxPENSTYLE_LONG_DASH:
      l_sBlock << wxT("\t <DashedStyle Dashed>\n\t <DashSegment 8.0 pt>\n\t <DashSegment 6.0 pt>\n\t>\n");
      break;
    case wxPENSTYLE_SHORT_DASH:
      l_sBlock << wxT("\t <DashedStyle Dashed>\n\t <DashSegment 4.0 pt>\n\t <DashSegment 4.0 pt>\n\t>\n");
      break;
    case wxPENSTYLE_DOT_DASH:
      l_sBlock << wxT("\t <DashedStyle Dashed>\n\t <DashSegment 12.0 pt>\n\t <DashSegment 6.0 pt>\n")
               << wxT("\t <DashSegment 2.0 pt>\n\t <DashSegment 6.0 pt>\n\t>\n");
      break;
    default:
      l_sBlock << wxT("\t <DashedStyle Solid>\n\t>\n");
      KR_LOGDEBUG_(wxString::Format(wxT("WriteObjectProperties: unsupported pen style %d, set to wxSOLID"),
                                    int(m_pen.GetStyle())));
  }
  Put(l_sBlock);
}

// Describes the current font inside an open text line. Without a valid font the result is regular
// Arial, not underlined.
void KR_EXP_MIFDCImpl::WriteFontProperties() {
  wxString l_sBlock = wxT("\t<Font\n\t <FTag `'>\n");
  const int l_nFamily = m_font.IsOk() ? int(m_font.GetFamily()) : int(wxFONTFAMILY_DEFAULT);
  if (l_nFamily == wxFONTFAMILY_MODERN || l_nFamily == wxFONTFAMILY_TELETYPE)
    l_sBlock << wxT("\t <FFamily `Courier New'>\n");
  else if (l_nFamily == wxFONTFAMILY_ROMAN)
    l_sBlock << wxT("\t <FFamily `Times New Roman'>\n");
  else if (l_nFamily == wxFONTFAMILY_SCRIPT)
    l_sBlock << wxT("\t <FFamily `Brush Script'>\n");
  else
    l_sBlock << wxT("\t <FFamily `Arial'>\n");
  const int l_nStyle = m_font.IsOk() ? int(m_font.GetStyle()) : int(wxFONTSTYLE_NORMAL);
  l_sBlock << (l_nStyle == wxFONTSTYLE_ITALIC || l_nStyle == wxFONTSTYLE_SLANT ? wxT("\t <FAngle `Italic'>\n")
                                                                                 : wxT("\t <FAngle `Regular'>\n"));
  l_sBlock << (m_font.IsOk() && m_font.GetWeight() == wxFONTWEIGHT_BOLD ? wxT("\t <FWeight `Bold'>\n")
                                                                        : wxT("\t <FWeight `Regular'>\n"));
  // The size is the character height that DoDrawRotatedText also uses as its line step, so the two
  // must stay the same measure.
  l_sBlock << wxString::Format(wxT("\t <FSize %d pt>\n"), GetCharHeight());
  l_sBlock << (m_font.IsOk() && m_font.GetUnderlined() ? wxT("\t <FUnderlining FSingle>\n")
                                                       : wxT("\t <FUnderlining FNoUnderlining>\n"));
  l_sBlock << wxT("\t> # end of Font\n");
  Put(l_sBlock);
}

// Makes a text fit between the quotes ` and ' of a MIF string: "it's > 5" becomes "it\qs \> 5".
// Each character is looked at once, so the backslashes added here are not escaped again. Line
// breaks are not handled; the caller splits the text first.
wxString KR_EXP_MIFDCImpl::EscapeText(const wxString& p_sText) {
  wxString l_sOut;
  for (wxUniChar l_cChar : p_sText) {
    switch (l_cChar.GetValue()) {
      case '\\': l_sOut << wxT("\\\\"); break;
      case '\'': l_sOut << wxT("\\q"); break;
      case '`': l_sOut << wxT("\\Q"); break;
      case '>': l_sOut << wxT("\\>"); break;
      case '\t': l_sOut << wxT("\\t"); break;
      default: l_sOut << l_cChar;
    }
  }
  return l_sOut;
}

void KR_EXP_MIFDCImpl::DoDrawArc(wxCoord, wxCoord, wxCoord, wxCoord, wxCoord, wxCoord) {
  KR_LOGDEBUG_(wxT("KR_EXP_MIFDCImpl::DoDrawArc not implemented."));
}

void KR_EXP_MIFDCImpl::DoDrawEllipticArc(wxCoord p_nX, wxCoord p_nY, wxCoord p_nW, wxCoord p_nH, double p_nStart,
                                         double p_nEnd) {
  if (!IsWriting() || m_pen.GetStyle() == wxPENSTYLE_TRANSPARENT) return;
  Put(wxT(" <Arc\n"));
  WriteObjectProperties(0);
  Put(wxT("\t<ArcRect ") + Pt(p_nX) + wxT(" ") + Pt(p_nY) + wxT(" ") + Pt(p_nW) + wxT(" ") + Pt(p_nH) + wxT(">\n") +
      wxString::Format(wxT("\t<ArcTheta %d>\n"), int(90 + p_nStart) % 360) +
      wxString::Format(wxT("\t<ArcDTheta %d>\n"), int(p_nEnd - p_nStart)) + wxT(" > # end of Arc\n"));
}

void KR_EXP_MIFDCImpl::DoDrawEllipse(wxCoord p_nX, wxCoord p_nY, wxCoord p_nW, wxCoord p_nH) {
  // A filled ellipse is written even with a transparent pen; the other shapes are dropped as soon
  // as the pen is transparent.
  if (!IsWriting() ||
      (m_brush.GetStyle() == wxBRUSHSTYLE_TRANSPARENT && m_pen.GetStyle() == wxPENSTYLE_TRANSPARENT))
    return;
  Put(wxT(" <Ellipse\n"));
  WriteObjectProperties(0);
  Put(wxT("\t<ShapeRect ") + Pt(p_nX) + wxT(" ") + Pt(p_nY) + wxT(" ") + Pt(p_nW) + wxT(" ") + Pt(p_nH) + wxT(">\n") +
      wxT(" > # end of Ellipse\n"));
}

void KR_EXP_MIFDCImpl::DoDrawRoundedRectangle(wxCoord p_nX, wxCoord p_nY, wxCoord p_nW, wxCoord p_nH,
                                              double p_nRadius) {
  if (!IsWriting() || m_pen.GetStyle() == wxPENSTYLE_TRANSPARENT) return;
  Put(wxT(" <RoundRect\n"));
  WriteObjectProperties(0);
  Put(wxT("\t<ShapeRect ") + Pt(p_nX) + wxT(" ") + Pt(p_nY) + wxT(" ") + Pt(p_nW) + wxT(" ") + Pt(p_nH) + wxT(">\n") +
      wxT("\t<Radius ") + Pt(p_nRadius) + wxT(">\n") + wxT(" > # end of RoundRect\n"));
}

void KR_EXP_MIFDCImpl::DoDrawRectangle(wxCoord p_nX, wxCoord p_nY, wxCoord p_nW, wxCoord p_nH) {
  // The outline is closed by repeating the first corner as the fifth point. The checks for an open
  // output and a visible pen are left to DoDrawPolygon.
  const wxPoint l_aPoints[5] = {wxPoint(p_nX, p_nY), wxPoint(p_nX + p_nW, p_nY), wxPoint(p_nX + p_nW, p_nY + p_nH),
                                wxPoint(p_nX, p_nY + p_nH), wxPoint(p_nX, p_nY)};
  DoDrawPolygon(5, l_aPoints, 0, 0, wxODDEVEN_RULE);
}

void KR_EXP_MIFDCImpl::DoDrawLines(int p_nCount, const wxPoint p_aPoints[], wxCoord p_nXOffset, wxCoord p_nYOffset) {
  if (!IsWriting() || m_pen.GetStyle() == wxPENSTYLE_TRANSPARENT) return;
  // A line has no fill: the brush stays transparent for what follows.
  m_brush.SetStyle(wxBRUSHSTYLE_TRANSPARENT);
  Put(wxT(" <PolyLine\n"));
  // Relies on the brush having been made transparent above: ObjectColour then takes the pen's
  // colour. With a solid blue brush still set, a black line would come out blue.
  WriteObjectProperties(0);
  wxString l_sPoints;
  for (int i = 0; i < p_nCount; ++i)
    l_sPoints << wxT("\t<Point ") << Pt(p_aPoints[i].x + p_nXOffset) << wxT(" ") << Pt(p_aPoints[i].y + p_nYOffset)
              << wxT(">\n");
  Put(l_sPoints + wxT(" > # end of PolyLine\n"));
}

// The offsets are added before Pt applies the scale. The fill mode is ignored.
void KR_EXP_MIFDCImpl::DoDrawPolygon(int p_nCount, const wxPoint p_aPoints[], wxCoord p_nXOffset, wxCoord p_nYOffset,
                                     wxPolygonFillMode) {
  if (!IsWriting() || m_pen.GetStyle() == wxPENSTYLE_TRANSPARENT) return;
  Put(wxT(" <Polygon\n"));
  WriteObjectProperties(0);
  wxString l_sPoints;
  for (int i = 0; i < p_nCount; ++i)
    l_sPoints << wxT("\t<Point ") << Pt(p_aPoints[i].x + p_nXOffset) << wxT(" ") << Pt(p_aPoints[i].y + p_nYOffset)
              << wxT(">\n");
  Put(l_sPoints + wxT(" > # end of Polygon\n"));
}

void KR_EXP_MIFDCImpl::DoDrawRotatedText(const wxString& p_sText, wxCoord p_nX, wxCoord p_nY, double p_nAngle) {
  if (!IsWriting() || m_pen.GetStyle() == wxPENSTYLE_TRANSPARENT) return;
  const int l_nHeight = GetCharHeight();
  // A MIF string holds one line: each line of the text is a text line of its own.
  const wxArrayString l_asLines = wxStringTokenize(p_sText, wxT("\n"), wxTOKEN_RET_EMPTY_ALL);
  int l_nLine = 0;
  for (wxString l_sLine : l_asLines) {
    l_sLine.Replace(wxT("\r"), wxEmptyString);
    // The line counter advances before the test for an empty line, so a blank line keeps its
    // space. With a height of 12 and a start at 100, "a", a blank line and "b" begin at 100, 112
    // and 124.
    const int l_nY = p_nY + l_nHeight * l_nLine++;
    if (l_sLine.IsEmpty()) continue;
    Put(wxT(" <TextLine\n"));
    WriteObjectProperties(p_nAngle);
    // The incoming position is the top of the line, while the origin of a MIF text line lies on
    // its baseline; one character height is added to get there, so a line starting at 100 with
    // height 12 is placed at 112 before scaling.
    Put(wxT("\t<TLOrigin ") + Pt(p_nX) + wxT(" ") + Pt(l_nY + l_nHeight) + wxT(">\n\t<TLAlignment Left>\n"));
    WriteFontProperties();
    Put(wxT("\t<String `") + EscapeText(l_sLine) + wxT("'>\n > # end of TextLine\n"));
  }
}
