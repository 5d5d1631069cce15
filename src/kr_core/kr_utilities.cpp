#include "kr_core/kr_utilities.h"

#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/log.h>
#include <wx/regex.h>
#include <wx/timer.h>

#include <cmath>
#include <cwchar>
#include <new>

#include "kr_core/KR_UserCommand.h"
#include "kr_core/KR_UserServices.h"
#include "kr_core/MTRand.h"

namespace {
// The text goes to the log as it is, not through the toolkit's "%s" format: that format fills a
// buffer which its destructor copies into the string, and a destructor cannot let the failure
// out, so memory running out there ended the program (a line is logged on the ways out of an
// import that ran out of memory).
void LogText(wxLogLevel p_nLevel, const wxString& p_sText, const char* p_pchFunction) {
  if (!wxLog::IsLevelEnabled(p_nLevel, wxASCII_STR(wxLOG_COMPONENT))) return;
  wxLogRecordInfo l_cInfo(__FILE__, __LINE__, p_pchFunction, wxLOG_COMPONENT);
  l_cInfo.timestampMS = wxGetUTCTimeMillis().GetValue();
#if WXWIN_COMPATIBILITY_3_0
  l_cInfo.timestamp = l_cInfo.timestampMS / 1000;
#endif
  wxLog::OnLog(p_nLevel, p_sText, l_cInfo);
}
}  // namespace

void KR_LOGDEBUG_(const wxString& p_sText) {
  if (wxLog::GetVerbose()) LogText(wxLOG_Info, p_sText, __func__);
}
void KR_LOGMESSAGE_(const wxString& p_sText) { LogText(wxLOG_Message, p_sText, __func__); }
void KR_LOGWARNING_(const wxString& p_sText) { LogText(wxLOG_Warning, p_sText, __func__); }
void KR_LOGERROR_(const wxString& p_sText) {
  LogText(wxLOG_Error, p_sText, __func__);
  KR_UserCommand::NoteErrorLine(p_sText);
}

wxString KR_LocatedText(const char* p_pchFile, int p_nLine, const wxString& p_sText) {
  wxString l_sFile = wxString::FromUTF8(p_pchFile);
  size_t l_nSlash = l_sFile.find_last_of(wxT("/\\"));
  if (l_nSlash != wxString::npos) l_sFile = l_sFile.Mid(l_nSlash + 1);
  return wxString::Format(wxT("%s(%d):  %s"), l_sFile, p_nLine, p_sText);
}

wxString KR_WithoutSourcePlaces(const wxString& p_sText) {
  // A source file's base name with its line, in either form, and the name of the utility
  // library's exception that may follow it.
  static const wxRegEx s_cPlace(
      wxT("[A-Za-z0-9_+-]+\\.(cpp|cc|cxx|hpp|h|yy|ll)(\\([0-9]+\\)|:[0-9]+):[ ]*([A-Za-z]*Exc(eption)?: )?"),
      wxRE_EXTENDED);
  wxString l_sText = p_sText;
  if (s_cPlace.IsValid()) s_cPlace.ReplaceAll(&l_sText, wxEmptyString);
  return l_sText;
}

wxString KR_ShortText(const wxString& p_sText, size_t p_nMost) {
  if (p_sText.length() <= p_nMost) return p_sText;
  return p_sText.Left(p_nMost) + wxString::Format(wxT("... (%llu characters)"), (unsigned long long)p_sText.length());
}

wxString KR_EndingOnce(const wxString& p_sPath, const wxString& p_sEnding) {
  if (p_sEnding.IsEmpty()) return p_sPath;
  const wxString l_sTwice = wxT(".") + p_sEnding + wxT(".") + p_sEnding;
  // A file called only ".pn.pn" has no name to keep.
  if (!p_sPath.EndsWith(l_sTwice) || p_sPath.length() == l_sTwice.length() ||
      p_sPath[p_sPath.length() - l_sTwice.length() - 1] == wxFileName::GetPathSeparator())
    return p_sPath;
  return p_sPath.Left(p_sPath.length() - p_sEnding.length() - 1);
}

int KR_MESSAGEBOX(const wxString& p_sMessage, const wxString& p_sCaption, long p_nStyle,
                  wxWindow* p_pcParent, int p_nX, int p_nY) {
  KR_UserCommand::NoteBoxShown(p_nStyle);
  return KR_UserServices::Get()->MessageBox(p_sMessage, p_sCaption, p_nStyle, p_pcParent, p_nX,
                                            p_nY);
}

// ---------------------------------------------------------------------------------------------
// stop watch

namespace {
long long (*g_pfStopWatchClock)() = nullptr;
}

void KR_StopWatch::SetClock(long long (*p_pfClock)()) { g_pfStopWatchClock = p_pfClock; }

long long KR_StopWatch::Now() const {
  if (g_pfStopWatchClock) return g_pfStopWatchClock();
  return m_cWatch.TimeInMicro().GetValue();
}

KR_StopWatch::KR_StopWatch(const wxString& p_sStartText, const wxString& p_sEndText,
                           const wxString& p_sSuffix)
    : m_sStartText(p_sStartText), m_sEndText(p_sEndText), m_sSuffix(p_sSuffix) {
  m_cWatch.Start(0);
  m_nStart = Now();
  KR_LOGMESSAGE_(m_sStartText);
}

KR_StopWatch::~KR_StopWatch() {
  // A destructor may not throw: where memory ran out, the end line is left out.
  try {
    KR_LOGMESSAGE_(EndLine(m_sEndText, Now() - m_nStart, m_sSuffix));
  } catch (const std::bad_alloc&) {
  }
}

wxString KR_StopWatch::EndLine(const wxString& p_sEndText, long long p_nMicroseconds,
                               const wxString& p_sSuffix) {
  // Hours, minutes, seconds and milliseconds written here, straight into wide characters,
  // rather than by the toolkit's span format or its ASCII conversion: both fill a buffer that
  // their destructor copies into the string, and a destructor cannot let the failure out, so
  // memory running out there ends the program (the stop watch's end line is written by a
  // destructor, on every way out of an import).
  const long long l_nMs = p_nMicroseconds / 1000, l_nAll = l_nMs < 0 ? -l_nMs : l_nMs;
  wchar_t l_awchSpan[48];
  std::swprintf(l_awchSpan, sizeof l_awchSpan / sizeof l_awchSpan[0], L"%ls%02lld:%02lld:%02lld.%03lld",
                l_nMs < 0 ? L"-" : L"", l_nAll / 3600000, l_nAll / 60000 % 60, l_nAll / 1000 % 60,
                l_nAll % 1000);
  return p_sEndText + wxT(" ") + wxString(l_awchSpan) + wxT(" ") + p_sSuffix;
}

// ---------------------------------------------------------------------------------------------
// random numbers

MTRand& KR_MTRand() {
  static MTRand s_cRand;  // seeded from the system by its constructor
  return s_cRand;
}

double KR_RandomDouble() { return KR_MTRand().rand(); }
double KR_RandomDoubleExc() { return KR_MTRand().randExc(); }
double KR_RandomDoubleDblExc() { return KR_MTRand().randDblExc(); }

unsigned long KR_RandomLong(unsigned long p_nN) {
  if (p_nN == 0) return ~0UL;
  unsigned long l_nMax = p_nN - 1;
  // The generator gives 32 bits; a larger range draws from its whole output.
  if (l_nMax > 0xffffffffUL) l_nMax = 0xffffffffUL;
  return KR_MTRand().randInt(uint32_t(l_nMax));
}

// ---------------------------------------------------------------------------------------------
// text helpers

wxString KR_FormatWithComma(const wxString& p_sText) {
  double l_nDummy;
  if (p_sText.length() <= 3 || !p_sText.ToCDouble(&l_nDummy)) return p_sText;
  // Only the run of digits before the point or exponent is grouped; a sign stays in front.
  size_t l_nBegin = 0;
  if (p_sText[0] == '-' || p_sText[0] == '+') l_nBegin = 1;
  size_t l_nEnd = l_nBegin;
  while (l_nEnd < p_sText.length() && wxIsdigit(p_sText[l_nEnd])) ++l_nEnd;
  wxString l_sResult = p_sText;
  size_t l_nPos = l_nEnd;
  while (l_nPos > l_nBegin + 3) {
    l_nPos -= 3;
    l_sResult.insert(l_nPos, wxT(","));
  }
  return l_sResult;
}

wxString KR_NormalizeString(const wxString& p_sText, bool p_bPrefixLeadingDigit) {
  if (p_sText.IsEmpty()) return p_sText;
  wxString l_s;
  l_s.reserve(p_sText.length() + 1);
  for (wxUniChar l_c : p_sText) {
    bool l_bKeep = l_c == '_' || (l_c >= '0' && l_c <= '9') || (l_c >= 'a' && l_c <= 'z') ||
                   (l_c >= 'A' && l_c <= 'Z');
    l_s += l_bKeep ? l_c : wxUniChar('_');
  }
  if (p_bPrefixLeadingDigit && l_s[0] >= '0' && l_s[0] <= '9') l_s.Prepend(wxT("_"));
  return l_s;
}

wxString KR_ExtractAttribute(const wxString& p_sName, const wxString& p_sText) {
  // A text without the name has no such attribute: the expression is made only for one that
  // has it (an export asks this of every element's comment, most of which are empty).
  if (p_sText.Find(p_sName) == wxNOT_FOUND) return wxEmptyString;
  wxRegEx l_re(p_sName + wxT("\\s*=\\s*\"([^\"]+)\""), wxRE_ADVANCED);
  if (l_re.IsValid() && l_re.Matches(p_sText)) return l_re.GetMatch(p_sText, 1);
  return wxEmptyString;
}

wxString KR_ExtractNode(const wxString& p_sName, const wxString& p_sText) {
  int l_nOpen = p_sText.Find(wxT("<") + p_sName + wxT(">"));
  int l_nClose = p_sText.Find(wxT("</") + p_sName + wxT(">"));
  if (l_nOpen == wxNOT_FOUND || l_nClose == wxNOT_FOUND || l_nOpen >= l_nClose) return wxEmptyString;
  return p_sText.Mid(l_nOpen, l_nClose - l_nOpen + p_sName.length() + 3);
}

// ---------------------------------------------------------------------------------------------
// geometry

bool KR_RectAroundOrigin(double p_nX1, double p_nY1, double p_nX2, double p_nY2, int p_nTolerance) {
  if (!(std::min(p_nY1, p_nY2) - p_nTolerance < 0)) return false;
  if (!(std::min(p_nX1, p_nX2) - p_nTolerance < 0)) return false;
  if (!(std::max(p_nX1, p_nX2) + p_nTolerance > 0)) return false;
  return std::max(p_nY1, p_nY2) + p_nTolerance > 0;
}

double KR_CalculateDistance(const wxRealPoint* p_pcA, const wxRealPoint* p_pcB) {
  if (!p_pcA || !p_pcB) return 0.0;
  return std::hypot(p_pcA->x - p_pcB->x, p_pcA->y - p_pcB->y);
}

void KR_AutoSizeRowLabelSize(wxGrid* p_pcGrid) {
  if (!p_pcGrid) return;
  wxScreenDC l_dc;
  l_dc.SetFont(p_pcGrid->GetLabelFont());
  int l_nMax = 0;
  for (int l_nRow = p_pcGrid->GetNumberRows() - 1; l_nRow >= 0; --l_nRow) {
    wxCoord l_w = 0, l_h = 0;
    l_dc.GetTextExtent(wxT("M") + p_pcGrid->GetRowLabelValue(l_nRow), &l_w, &l_h);
    l_nMax = std::max(l_nMax, int(l_w));
  }
  p_pcGrid->SetRowLabelSize(l_nMax);
}
