#include "export/picture/KR_EPSDC.h"

#include <wx/filename.h>
#include <wx/utils.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <string>

#include "kr_core/KR_AtomicFile.h"
#include "kr_core/kr_utilities.h"

wxIMPLEMENT_DYNAMIC_CLASS(KR_EPSDC, wxPrinterDC);

// The toolkit's PostScript implementation takes a printer context as its owner; this context
// is one by derivation, so no other owner type is needed.
KR_EPSDC::KR_EPSDC() : wxPrinterDC(new KR_EPSDCImpl(this)) {}

KR_EPSDC::KR_EPSDC(const wxPrintData& p_rData) : wxPrinterDC(new KR_EPSDCImpl(this, p_rData)) {}

KR_EPSDCImpl::KR_EPSDCImpl(KR_EPSDC* p_pcOwner) : wxPostScriptDCImpl(p_pcOwner) { Init(); }

KR_EPSDCImpl::KR_EPSDCImpl(KR_EPSDC* p_pcOwner, const wxPrintData& p_rData)
    : wxPostScriptDCImpl(p_pcOwner, p_rData) {
  Init();
}

KR_EPSDCImpl::~KR_EPSDCImpl() {
  if (m_pstream) {
    fclose(m_pstream);
    m_pstream = nullptr;
  }
  if (!m_sTemporary.IsEmpty() && wxFileName::FileExists(m_sTemporary)) wxRemoveFile(m_sTemporary);
}

void KR_EPSDCImpl::Init() {
  ResetError();
  m_sTarget = m_printData.GetFilename();
  if (m_sTarget.IsEmpty()) {
    m_sTarget = wxFileName::CreateTempFileName(wxT("eps"));
    KR_LOGDEBUG_(wxString::Format(wxT("writing to temporary file %s"), m_sTarget));
  }
  m_sTemporary = wxFileName::CreateTempFileName(wxT("eps"));
  m_printData.SetFilename(m_sTemporary);
  m_ok = true;
  m_nMinX = m_nMinY = INT_MAX;
  m_nMaxX = m_nMaxY = INT_MIN;
  // One logical unit of the diagram is one PostScript point.
  const double l_nScale = GetResolution() / 72.0;
  SetLogicalScale(l_nScale, l_nScale);
}

wxRect KR_EPSDCImpl::GetPointBox() const {
  return wxRect(wxPoint(m_nMinX, m_nMinY), wxPoint(m_nMaxX, m_nMaxY));
}

void KR_EPSDCImpl::CalcBoundingBox(wxCoord p_nX, wxCoord p_nY) {
  const double l_nFactor = 72.0 / GetResolution();
  const int l_nPx = int(std::round(LogicalToDeviceX(p_nX) * l_nFactor));
  const int l_nPy = int(std::round((m_pageHeight - LogicalToDeviceY(p_nY)) * l_nFactor));
  if (l_nPx < m_nMinX) m_nMinX = l_nPx;
  if (l_nPx > m_nMaxX) m_nMaxX = l_nPx;
  if (l_nPy < m_nMinY) m_nMinY = l_nPy;
  if (l_nPy > m_nMaxY) m_nMaxY = l_nPy;
  if (m_isBBoxValid) {
    if (p_nX < m_minX) m_minX = p_nX;
    if (p_nY < m_minY) m_minY = p_nY;
    if (p_nX > m_maxX) m_maxX = p_nX;
    if (p_nY > m_maxY) m_maxY = p_nY;
  } else {
    m_isBBoxValid = true;
    m_minX = m_maxX = p_nX;
    m_minY = m_maxY = p_nY;
  }
}

void KR_EPSDCImpl::SetBrush(const wxBrush& p_rBrush) {
  if (!p_rBrush.IsOk()) return;
  const wxBrushStyle l_nStyle = p_rBrush.GetStyle();
  if (l_nStyle != wxBRUSHSTYLE_TRANSPARENT && l_nStyle != wxBRUSHSTYLE_SOLID && p_rBrush.GetColour() == *wxBLACK) {
    // Black hatching would cover what lies beneath it.
    wxBrush l_cLight(p_rBrush);
    l_cLight.SetColour(*wxLIGHT_GREY);
    wxPostScriptDCImpl::SetBrush(l_cLight);
    return;
  }
  wxPostScriptDCImpl::SetBrush(p_rBrush);
}

void KR_EPSDCImpl::DoDrawRectangle(wxCoord p_nX, wxCoord p_nY, wxCoord p_nW, wxCoord p_nH) {
  if (PenInvisible()) return;
  wxPostScriptDCImpl::DoDrawRectangle(p_nX, p_nY, p_nW, p_nH);
  const int l_nPen = m_pen.GetWidth();
  CalcBoundingBox(p_nX - l_nPen, p_nY - l_nPen);
  CalcBoundingBox(p_nX + p_nW + l_nPen, p_nY + p_nH + l_nPen);
}

void KR_EPSDCImpl::DoDrawRoundedRectangle(wxCoord p_nX, wxCoord p_nY, wxCoord p_nW, wxCoord p_nH, double p_nRadius) {
  if (PenInvisible()) return;
  wxPostScriptDCImpl::DoDrawRoundedRectangle(p_nX, p_nY, p_nW, p_nH, p_nRadius);
  const int l_nPen = m_pen.GetWidth();
  CalcBoundingBox(p_nX - l_nPen, p_nY - l_nPen);
  CalcBoundingBox(p_nX + p_nW + l_nPen, p_nY + p_nH + l_nPen);
}

void KR_EPSDCImpl::DoDrawEllipse(wxCoord p_nX, wxCoord p_nY, wxCoord p_nW, wxCoord p_nH) {
  if (PenInvisible()) return;
  wxPostScriptDCImpl::DoDrawEllipse(p_nX, p_nY, p_nW, p_nH);
  const int l_nPen = m_pen.GetWidth();
  CalcBoundingBox(p_nX - p_nW - l_nPen, p_nY - p_nH - l_nPen);
  CalcBoundingBox(p_nX + p_nW + l_nPen, p_nY + p_nH + l_nPen);
}

void KR_EPSDCImpl::DoDrawBitmap(const wxBitmap& p_rBitmap, wxCoord p_nX, wxCoord p_nY, bool p_bUseMask) {
  if (PenInvisible()) return;
  wxPostScriptDCImpl::DoDrawBitmap(p_rBitmap, p_nX, p_nY, p_bUseMask);
  CalcBoundingBox(p_nX, p_nY);
  CalcBoundingBox(p_nX + p_rBitmap.GetWidth(), p_nY + p_rBitmap.GetHeight());
}

void KR_EPSDCImpl::DoDrawText(const wxString& p_sText, wxCoord p_nX, wxCoord p_nY) {
  if (PenInvisible()) return;
  // The base converts the text with the C library's character set, which in the "C" locale
  // has no characters beyond ASCII and would drop the whole text: such a text goes through
  // as UTF-8.
  std::string l_sKeep;
  if (!p_sText.IsAscii()) {
    if (const char* l_pchNow = std::setlocale(LC_CTYPE, nullptr)) l_sKeep = l_pchNow;
    std::setlocale(LC_CTYPE, "C.UTF-8");
  }
  wxPostScriptDCImpl::DoDrawText(p_sText, p_nX, p_nY);
  if (!l_sKeep.empty()) std::setlocale(LC_CTYPE, l_sKeep.c_str());
  const int l_nSize = m_font.IsOk() ? m_font.GetPointSize() : 0;
  CalcBoundingBox(p_nX, p_nY);
  CalcBoundingBox(p_nX + l_nSize * int(p_sText.length()), p_nY + l_nSize);
}

void KR_EPSDCImpl::DoDrawSpline(const wxPointList* p_pcPoints) {
  if (PenInvisible()) return;
  wxPostScriptDCImpl::DoDrawSpline(p_pcPoints);
}

void KR_EPSDCImpl::Fail(const wxString& p_sText) {
  SetLastError(p_sText);
  KR_LOGERROR_(KR_AT(p_sText));
}

void KR_EPSDCImpl::EndDoc() {
  // The base refuses to end a document that could not start.
  if (m_ok) wxPostScriptDCImpl::EndDoc();
  // A picture with a fault never replaces the previous one.
  if (!IsError()) WriteEps();
  if (wxFileName::FileExists(m_sTemporary)) wxRemoveFile(m_sTemporary);
}

bool KR_EPSDCImpl::WriteEps() {
  FILE* l_pcIn = fopen(m_sTemporary.fn_str(), "rb");
  if (!l_pcIn) {
    Fail(wxT("Cannot read the PostScript file ") + m_sTemporary);
    return false;
  }
  // The header comments of the base end with its end-of-comments line; lines are read in
  // pieces, so a line of any length arrives whole.
  std::string l_sLine;
  char l_achBuffer[1024];
  bool l_bFound = false;
  while (!l_bFound && fgets(l_achBuffer, sizeof l_achBuffer, l_pcIn)) {
    l_sLine += l_achBuffer;
    if (l_sLine.empty() || l_sLine.back() != '\n') continue;
    l_bFound = l_sLine.find("EndComments") != std::string::npos;
    l_sLine.clear();
  }
  if (!l_bFound) {
    fclose(l_pcIn);
    Fail(wxT("The PostScript file has no header: ") + m_sTemporary);
    return false;
  }
  int l_nMinX = m_nMinX, l_nMinY = m_nMinY, l_nMaxX = m_nMaxX + 1, l_nMaxY = m_nMaxY + 1;
  if (m_nMinX > m_nMaxX || m_nMinY > m_nMaxY) l_nMinX = l_nMinY = l_nMaxX = l_nMaxY = 0;
  wxString l_sHead = wxT("%!PS-Adobe-2.0 EPSF-2.0\n%%Title: none\n");
  l_sHead << wxT("%%Creator: wxWidgets PostScript renderer + Korvel\n");
  l_sHead << wxT("%%CreationDate: ") << wxNow() << wxT("\n");
  l_sHead << (m_printData.GetOrientation() == wxLANDSCAPE ? wxT("%%Orientation: Landscape\n")
                                                           : wxT("%%Orientation: Portrait\n"));
  l_sHead << wxString::Format(wxT("%%%%BoundingBox: %d %d %d %d\n"), l_nMinX, l_nMinY, l_nMaxX, l_nMaxY);
  l_sHead << wxT("%%EndComments\n\n");
  const wxScopedCharBuffer l_cHead = l_sHead.utf8_str();
  // The EPS file is written beside the target and takes its place only when all of it was
  // written; the rest of the PostScript goes over byte for byte.
  bool l_bReadFailed = false;
  wxString l_sReason;
  const bool l_bWritten = KR_AtomicFile::Write(
      m_sTarget,
      [&](wxOutputStream& p_rOut, wxString*) {
        if (!p_rOut.WriteAll(l_cHead.data(), l_cHead.length())) return false;
        size_t l_nRead = 0;
        while ((l_nRead = fread(l_achBuffer, 1, sizeof l_achBuffer, l_pcIn)) > 0)
          if (!p_rOut.WriteAll(l_achBuffer, l_nRead)) return false;
        l_bReadFailed = ferror(l_pcIn) != 0;
        return !l_bReadFailed;
      },
      &l_sReason);
  fclose(l_pcIn);
  if (!l_bWritten) {
    Fail(wxT("Cannot write the file ") + m_sTarget + wxT(": ") +
         (l_bReadFailed ? wxT("Cannot read the PostScript file ") + m_sTemporary : l_sReason));
    return false;
  }
  return true;
}
