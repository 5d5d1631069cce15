// Shared helpers of the whole program: the four log functions, the message-box wrapper, the
// stop watch, the shared random generator and small text and geometry helpers.
#pragma once
#include <wx/gdicmn.h>
#include <wx/msgdlg.h>
#include <wx/stopwatch.h>
#include <wx/string.h>

class MTRand;
class wxGrid;
class wxWindow;

// Log at information (5, only while verbose logging is on), message (3), warning (2) and
// error (1) level. The text is passed as the argument of "%s", so a "%" in it stays literal.
void KR_LOGDEBUG_(const wxString& p_sText);
void KR_LOGMESSAGE_(const wxString& p_sText);
void KR_LOGWARNING_(const wxString& p_sText);
void KR_LOGERROR_(const wxString& p_sText);

// "%s(%d):  %s": the base name of the source file, the line and the text.
wxString KR_LocatedText(const char* p_pchFile, int p_nLine, const wxString& p_sText);
#define KR_AT(p_sText) KR_LocatedText(__FILE__, __LINE__, p_sText)
// The text without the source places that lines for developers carry ("KR_Export.cpp(41):  ",
// "Reader.cpp:14: WriteExc: "), as a message box shows a reason first written for the log.
wxString KR_WithoutSourcePlaces(const wxString& p_sText);
// A text as a message names it: whole up to p_nMost characters; a longer one by its first
// p_nMost characters, "..." and its length ("1+1+1... (5242881 characters)"), so that a box or
// a log line stays short however long a value of a file is.
wxString KR_ShortText(const wxString& p_sText, size_t p_nMost = 80);
// The path with its ending once where it has it twice ("jobs.pn.pn" for the ending "pn"): the
// save dialogs keep the ending in the name field and select only the name before it, so a name
// typed whole with its ending gets the ending twice. Any other path as it is.
wxString KR_EndingOnce(const wxString& p_sPath, const wxString& p_sEnding);

// Shows a message box with exactly these arguments through the user services; returns the
// button's code.
int KR_MESSAGEBOX(const wxString& p_sMessage, const wxString& p_sCaption = wxMessageBoxCaptionStr,
                  long p_nStyle = wxOK | wxCENTRE, wxWindow* p_pcParent = nullptr, int p_nX = -1,
                  int p_nY = -1);

// Times the scope it lives in: logs the start text at construction and, at destruction,
// "<end text> HH:MM:SS.mmm <suffix>" at message level.
class KR_StopWatch {
 public:
  KR_StopWatch(const wxString& p_sStartText, const wxString& p_sEndText,
               const wxString& p_sSuffix = wxEmptyString);
  ~KR_StopWatch();
  KR_StopWatch(const KR_StopWatch&) = delete;
  KR_StopWatch& operator=(const KR_StopWatch&) = delete;

  // The operation did not end as the end text says: the end line starts with this text
  // instead ("Export failed after").
  void EndAs(const wxString& p_sEndText) { m_sEndText = p_sEndText; }

  // The end line for an elapsed time in microseconds.
  static wxString EndLine(const wxString& p_sEndText, long long p_nMicroseconds,
                          const wxString& p_sSuffix);
  // Replaces the clock (microseconds since any fixed point); null restores the real one.
  static void SetClock(long long (*p_pfClock)());

 private:
  long long Now() const;
  wxStopWatch m_cWatch;
  long long m_nStart;
  wxString m_sStartText;
  wxString m_sEndText;
  wxString m_sSuffix;
};

// The shared generator, created and seeded from the system on first use.
MTRand& KR_MTRand();
double KR_RandomDouble();        // [0, 1]
double KR_RandomDoubleExc();     // [0, 1)
double KR_RandomDoubleDblExc();  // (0, 1)
// Uniform in 0 .. n-1; for n = 0 all bits set, without drawing.
unsigned long KR_RandomLong(unsigned long p_nN);

// Groups the digits before the decimal point with commas ("1234567" -> "1,234,567"); a sign
// or an exponent stays as it is. Texts that are no number come back unchanged.
wxString KR_FormatWithComma(const wxString& p_sText);
// Every character but ASCII letters, digits and "_" becomes "_"; optionally "_" before a
// leading digit.
wxString KR_NormalizeString(const wxString& p_sText, bool p_bPrefixLeadingDigit = false);
// The quoted value of the first attribute `name="..."` in the text, or empty.
wxString KR_ExtractAttribute(const wxString& p_sName, const wxString& p_sText);
// The first element <name>...</name> of the text with both tags, or empty.
wxString KR_ExtractNode(const wxString& p_sName, const wxString& p_sText);

// True when the origin lies strictly inside the rectangle of the two points enlarged by the
// tolerance on every side.
bool KR_RectAroundOrigin(double p_nX1, double p_nY1, double p_nX2, double p_nY2, int p_nTolerance);
// Euclidean distance; 0 when either point is null.
double KR_CalculateDistance(const wxRealPoint* p_pcA, const wxRealPoint* p_pcB);
// Sets the grid's row-label width to its widest row label.
void KR_AutoSizeRowLabelSize(wxGrid* p_pcGrid);
