/*
 * Runs the output file from opening to commit and answers the questions a real device would
 * answer, from the print data and fixed ratios. A derived context calls OpenOutput to start, Put
 * for each piece of text and CloseOutput to end; m_pcFile is set only in between, and IsWriting
 * depends on it. A failed write is kept as the context's error, which decides at the close whether
 * the target is replaced. Points and lines are handed on to DoDrawLines and plain text to
 * DoDrawRotatedText, so a derived context covers them by writing those two.
 */
#include "export/picture/KR_VectorDCImpl.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/paper.h>

#include <cstdio>

#include "kr_core/kr_utilities.h"

KR_VectorDCImpl::KR_VectorDCImpl(wxDC* p_pcOwner) : wxDCImpl(p_pcOwner) {
  Defaults();
  m_signX = 1;
  m_signY = 1;
  // Ready does not mean open: IsWriting also needs m_pcFile, which OpenOutput sets.
  m_ok = true;
}

KR_VectorDCImpl::KR_VectorDCImpl(wxDC* p_pcOwner, const wxPrintData& p_rData)
    : wxDCImpl(p_pcOwner), m_cPrintData(p_rData) {
  Defaults();
  m_signX = 1;
  m_signY = 1;
  m_ok = true;
}

void KR_VectorDCImpl::Defaults() {
  // Until the caller sets its own: a black pen, no fill, black text.
  m_pen = *wxBLACK_PEN;
  m_brush = *wxTRANSPARENT_BRUSH;
  m_textForegroundColour = *wxBLACK;
}

void KR_VectorDCImpl::SetPen(const wxPen& p_rPen) {
  // The pen in place stays valid this way, so code reading its style or colour needs no IsOk test
  // of its own.
  if (p_rPen.IsOk()) m_pen = p_rPen;
}

void KR_VectorDCImpl::SetBrush(const wxBrush& p_rBrush) {
  if (p_rBrush.IsOk()) m_brush = p_rBrush;
}

KR_VectorDCImpl::~KR_VectorDCImpl() {
  // The session owns the stream, so the pointer is dropped here and not closed.
  m_pcFile = nullptr;
  m_cOutput.Discard();
}

namespace {
// The paper of the print data in points or tenths of millimetres, A4 when the database
// lacks it.
wxSize PaperSize(const wxPrintData& p_rData, bool p_bPoints) {
  wxPrintPaperType* l_pcPaper = nullptr;
  if (wxThePrintPaperDatabase) {
    l_pcPaper = wxThePrintPaperDatabase->FindPaperType(p_rData.GetPaperId());
    if (!l_pcPaper) l_pcPaper = wxThePrintPaperDatabase->FindPaperType(wxPAPER_A4);
  }
  // Used as it stands when there is no paper database: A4 in points or in tenths of a millimetre.
  wxSize l_cSize = p_bPoints ? wxSize(595, 842) : wxSize(2100, 2970);
  if (l_pcPaper) l_cSize = p_bPoints ? l_pcPaper->GetSizeDeviceUnits() : l_pcPaper->GetSize();
  // The sizes are held upright, so landscape swaps them: A4 becomes 842 x 595 points.
  if (p_rData.GetOrientation() == wxLANDSCAPE) l_cSize = wxSize(l_cSize.y, l_cSize.x);
  return l_cSize;
}
}  // namespace

void KR_VectorDCImpl::DoGetSize(int* p_pnWidth, int* p_pnHeight) const {
  const wxSize l_cSize = PaperSize(m_cPrintData, true);
  // At 144 dpi the scale is 2, and the A4 width of 595 points is reported as 1190.
  if (p_pnWidth) *p_pnWidth = int(float(l_cSize.x) * m_nScale);
  if (p_pnHeight) *p_pnHeight = int(float(l_cSize.y) * m_nScale);
}

void KR_VectorDCImpl::DoGetSizeMM(int* p_pnWidth, int* p_pnHeight) const {
  const wxSize l_cSize = PaperSize(m_cPrintData, false);
  // Tenths become whole millimetres and the rest is cut off: 2159 gives 215.
  if (p_pnWidth) *p_pnWidth = l_cSize.x / 10;
  if (p_pnHeight) *p_pnHeight = l_cSize.y / 10;
}

void KR_VectorDCImpl::StartPage() { KR_LOGDEBUG_(wxT("StartPage")); }

void KR_VectorDCImpl::EndPage() { KR_LOGDEBUG_(wxT("EndPage")); }

void KR_VectorDCImpl::SetBackground(const wxBrush& p_rBrush) {
  KR_LOGDEBUG_(wxT("SetBackground"));
  m_backgroundBrush = p_rBrush;
}

void KR_VectorDCImpl::SetLogicalFunction(wxRasterOperationMode) { KR_LOGDEBUG_(wxT("SetLogicalFunction")); }

wxCoord KR_VectorDCImpl::GetCharHeight() const { return m_font.IsOk() ? m_font.GetPointSize() + 1 : 12; }

wxCoord KR_VectorDCImpl::GetCharWidth() const { return wxCoord(double(GetCharHeight()) * 72.0 / 120.0); }

void KR_VectorDCImpl::DoGetTextExtent(const wxString& p_sText, wxCoord* p_pnX, wxCoord* p_pnY,
                                      wxCoord* p_pnDescent, wxCoord* p_pnLeading, const wxFont* p_pcFont) const {
  KR_LOGDEBUG_(wxT("DoGetTextExtent"));
  wxCoord l_nHeight = GetCharHeight();
  if (p_pcFont && p_pcFont->IsOk()) l_nHeight = p_pcFont->GetPointSize() + 1;
  const wxCoord l_nWidth = wxCoord(double(l_nHeight) * 72.0 / 120.0);
  // A 10 point font is 11 high and 6 wide (6.6 cut off), so "abc" measures 18 x 11. A line feed
  // counts as one more character and adds no height.
  if (p_pnX) *p_pnX = wxCoord(p_sText.length()) * l_nWidth;
  if (p_pnY) *p_pnY = l_nHeight;
  if (p_pnDescent) *p_pnDescent = 0;
  if (p_pnLeading) *p_pnLeading = 0;
}

void KR_VectorDCImpl::Clear() { KR_LOGDEBUG_(wxT("Clear")); }

void KR_VectorDCImpl::SetDeviceOrigin(wxCoord p_nX, wxCoord p_nY) {
  KR_LOGDEBUG_(wxString::Format(wxT("SetDeviceOrigin %d %d"), p_nX, p_nY));
  if (!IsWriting()) return;
  int l_nHeight = 0;
  DoGetSize(nullptr, &l_nHeight);
  // The height from DoGetSize turns y round: 100 on an upright A4 page at 72 dpi gives a device
  // origin of 742.
  wxDCImpl::SetDeviceOrigin(p_nX, l_nHeight - p_nY);
}

void KR_VectorDCImpl::SetAxisOrientation(bool p_bXLeftRight, bool p_bYBottomUp) {
  KR_LOGDEBUG_(wxString::Format(wxT("SetAxisOrientation %d %d"), p_bXLeftRight ? 1 : 0, p_bYBottomUp ? 1 : 0));
}

bool KR_VectorDCImpl::DoFloodFill(wxCoord p_nX, wxCoord p_nY, const wxColour& p_rColour, wxFloodFillStyle p_nStyle) {
  KR_LOGDEBUG_(wxString::Format(wxT("DoFloodFill %d %d, color: %d %d %d, style %d"), p_nX, p_nY,
                                int(p_rColour.Red()), int(p_rColour.Green()), int(p_rColour.Blue()),
                                int(p_nStyle)));
  return false;
}

bool KR_VectorDCImpl::DoGetPixel(wxCoord p_nX, wxCoord p_nY, wxColour* p_pcColour) const {
  int l_nRed = 0, l_nGreen = 0, l_nBlue = 0;
  // The caller's colour is read for the log and not changed; the false result says that no pixel
  // was fetched.
  if (p_pcColour && p_pcColour->IsOk()) {
    l_nRed = p_pcColour->Red();
    l_nGreen = p_pcColour->Green();
    l_nBlue = p_pcColour->Blue();
  }
  KR_LOGDEBUG_(wxString::Format(wxT("DoGetPixel %d %d, color: %d %d %d"), p_nX, p_nY, l_nRed, l_nGreen, l_nBlue));
  return false;
}

// A point is a line whose two ends coincide, so the derived DoDrawLines decides by its own pen
// rules whether it is written.
void KR_VectorDCImpl::DoDrawPoint(wxCoord p_nX, wxCoord p_nY) {
  const wxPoint l_aPoints[2] = {wxPoint(p_nX, p_nY), wxPoint(p_nX, p_nY)};
  DoDrawLines(2, l_aPoints, 0, 0);
}

void KR_VectorDCImpl::DoDrawLine(wxCoord p_nX1, wxCoord p_nY1, wxCoord p_nX2, wxCoord p_nY2) {
  const wxPoint l_aPoints[2] = {wxPoint(p_nX1, p_nY1), wxPoint(p_nX2, p_nY2)};
  DoDrawLines(2, l_aPoints, 0, 0);
}

void KR_VectorDCImpl::DoCrossHair(wxCoord p_nX, wxCoord p_nY) {
  KR_LOGDEBUG_(wxString::Format(wxT("DoCrossHair %d %d"), p_nX, p_nY));
}

void KR_VectorDCImpl::DoDrawIcon(const wxIcon&, wxCoord p_nX, wxCoord p_nY) {
  KR_LOGDEBUG_(wxString::Format(wxT("DoDrawIcon %d %d"), p_nX, p_nY));
}

void KR_VectorDCImpl::DoDrawBitmap(const wxBitmap&, wxCoord p_nX, wxCoord p_nY, bool) {
  KR_LOGDEBUG_(wxString::Format(wxT("DoDrawBitmap %d %d"), p_nX, p_nY));
}

void KR_VectorDCImpl::DoDrawText(const wxString& p_sText, wxCoord p_nX, wxCoord p_nY) {
  DoDrawRotatedText(p_sText, p_nX, p_nY, 0.0);
}

bool KR_VectorDCImpl::DoBlit(wxCoord, wxCoord, wxCoord, wxCoord, wxDC*, wxCoord, wxCoord, wxRasterOperationMode,
                             bool, wxCoord, wxCoord) {
  KR_LOGDEBUG_(wxT("DoBlit"));
  return false;
}

void KR_VectorDCImpl::SetResolution(int p_nDpi) {
  m_nResolution = p_nDpi;
  // One logical unit is one point: 144 dpi gives a scale of 2. Text already written keeps its old
  // scale, so the resolution has to be set before the document starts.
  m_nScale = float(p_nDpi) / 72.0f;
}

bool KR_VectorDCImpl::OpenOutput(const wxString& p_sPrefix, const wxString& p_sFailure) {
  if (!m_ok) return false;
  // An error left from an earlier document would make CloseOutput discard this one.
  ResetError();
  if (m_cPrintData.GetFilename().IsEmpty()) {
    const wxString l_sTemp = wxFileName::CreateTempFileName(p_sPrefix);
    KR_LOGDEBUG_(wxString::Format(wxT("writing to temporary file %s"), l_sTemp));
    // The name is stored so that the caller can find the picture through GetPrintData; a second
    // document on this context then goes to the same file.
    m_cPrintData.SetFilename(l_sTemp);
  }
  const wxString l_sPath = m_cPrintData.GetFilename();
  // Binary: the text is UTF-8 with line feeds only.
  wxString l_sReason;
  m_pcFile = m_cOutput.Open(l_sPath, &l_sReason) ? m_cOutput.GetStream() : nullptr;
  if (!m_pcFile) {
    const wxString l_sText = wxGetTranslation(p_sFailure);
    KR_LOGERROR_(KR_AT(l_sText));
    SetLastError(l_sText + wxT(" ") + l_sPath + wxT(": ") + l_sReason);
    m_ok = false;
    return false;
  }
  m_ok = true;
  return true;
}

void KR_VectorDCImpl::Put(const wxString& p_sText) {
  if (!m_pcFile) return;
  const wxScopedCharBuffer l_cBytes = p_sText.utf8_str();
  // The first error is kept and later ones do not overwrite its text. Drawing goes on after a
  // failure, and CloseOutput drops the result.
  if (l_cBytes.length() && fwrite(l_cBytes.data(), 1, l_cBytes.length(), m_pcFile) != l_cBytes.length() &&
      !IsError())
    SetLastError(wxT("Cannot write ") + m_cPrintData.GetFilename());
}

void KR_VectorDCImpl::CloseOutput() {
  if (!m_pcFile) return;
  // Cleared before the outcome is known, so the context has stopped writing even if the commit
  // fails, and a second call returns at once.
  m_pcFile = nullptr;
  if (IsError()) {
    // A picture with a fault never replaces the previous one.
    m_cOutput.Discard();
    return;
  }
  wxString l_sReason;
  if (!m_cOutput.Commit(&l_sReason)) {
    SetLastError(wxT("Cannot write ") + m_cPrintData.GetFilename() + wxT(": ") + l_sReason);
    KR_LOGERROR_(KR_AT(GetLastError()));
  }
}

namespace {
wxString Printed(const char* p_pchFormat, double p_nValue) {
  // Large enough for "%f" of the biggest double: a sign, 309 digits, the point and six decimals
  // make 317 characters.
  char l_achBuffer[400];
  snprintf(l_achBuffer, sizeof l_achBuffer, p_pchFormat, p_nValue);
  // A locale with a decimal comma prints 0,5. Neither format asks for digit grouping, so a comma
  // can only be the decimal sign.
  for (char* l_pch = l_achBuffer; *l_pch; ++l_pch)
    if (*l_pch == ',') *l_pch = '.';
  return wxString::FromAscii(l_achBuffer);
}
}  // namespace

// Six significant digits, with an exponent for large values: 1234567 becomes 1.23457e+06. Fixed
// writes no exponent.
wxString KR_VectorDCImpl::Num(double p_nValue) { return Printed("%g", p_nValue); }

wxString KR_VectorDCImpl::Fixed(double p_nValue) { return Printed("%f", p_nValue); }
