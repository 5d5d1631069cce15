/*
 * Keeps grid and window-size settings per net class, two program-wide switches, and the place and
 * size of frames by title. The net-class settings are read together by UpdateFromConfig, whereas a
 * frame's options are fetched from the file when its title is first asked for and then stay in a
 * map. LoadWindowOptions applies them to a frame and SaveWindowOptions takes them from it, both
 * through that map; WriteToConfig brings everything to the file. A frame has to carry the same
 * title at loading and saving to find its entry.
 */
#include "kr_core/KR_GPR_Canvas.h"

#include <wx/display.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

#include <climits>

#include "kr_core/kr_utilities.h"

// The order of the fields is the file format and has to match wxFromString: a frame at 10,20 of
// 600 by 400, not maximized, gives "10;20;600;400;0".
wxString wxToString(const KR_WindowOptions& p_cOptions) {
  return wxString::Format(wxT("%d;%d;%d;%d;%d"), p_cOptions.x, p_cOptions.y, p_cOptions.width,
                          p_cOptions.height, p_cOptions.maximized ? 1 : 0);
}

// The target is written only after all five fields have passed, so a refused text leaves it as it
// was.
bool wxFromString(const wxString& p_sText, KR_WindowOptions* p_pcOptions) {
  if (!p_pcOptions) return false;
  // Empty fields have to count. Without the flag "1;;2;3;4;1" would shrink to five fields and be
  // read with shifted values; with it there are six and the text is refused.
  wxArrayString l_asFields = wxStringTokenize(p_sText, wxT(";"), wxTOKEN_RET_EMPTY);
  if (l_asFields.size() != 5) return false;
  long l_anValues[5];
  for (size_t l_n = 0; l_n < 5; ++l_n) {
    // ToCLong wants the whole field to be a number, so "12px" fails. The range test keeps the int
    // casts below exact where long is wider than int.
    if (!l_asFields[l_n].ToCLong(&l_anValues[l_n]) || l_anValues[l_n] < INT_MIN ||
        l_anValues[l_n] > INT_MAX)
      return false;
  }
  p_pcOptions->x = int(l_anValues[0]);
  p_pcOptions->y = int(l_anValues[1]);
  p_pcOptions->width = int(l_anValues[2]);
  p_pcOptions->height = int(l_anValues[3]);
  p_pcOptions->maximized = l_anValues[4] != 0;
  return true;
}

namespace {
const int g_nDefaultSpacing = 20;
const int g_nDefaultGridSize = 2000;
const int g_nDefaultWindowX = 600;
const int g_nDefaultWindowY = 400;

wxString Key(const wxString& p_sNetclass, const wxChar* p_pchName) {
  return p_sNetclass + wxT("//") + p_pchName;
}
}  // namespace

KR_GPR_Canvas::KR_GPR_Canvas() { KR_GPR_Current<KR_GPR_Canvas>::Enter(this); }

KR_GPR_Canvas::~KR_GPR_Canvas() { KR_GPR_Current<KR_GPR_Canvas>::Leave(this); }

// A value out of range becomes the default, not the nearest limit: a grid spacing of 101 stores
// 20, not 100. Both limits themselves are allowed.
void KR_GPR_Canvas::SetRanged(std::map<wxString, int>& p_mValues, const wxString& p_sNetclass,
                              int p_nValue, int p_nMin, int p_nMax, int p_nDefault) {
  if (!IsKnown(p_sNetclass)) return;
  p_mValues[p_sNetclass] = p_nValue >= p_nMin && p_nValue <= p_nMax ? p_nValue : p_nDefault;
}

void KR_GPR_Canvas::SetGridSpacing(const wxString& p_sNetclass, int p_nValue) {
  SetRanged(m_mGridSpacing, p_sNetclass, p_nValue, 5, 100, g_nDefaultSpacing);
}

void KR_GPR_Canvas::SetGridSize(const wxString& p_sNetclass, int p_nValue) {
  SetRanged(m_mGridSize, p_sNetclass, p_nValue, 1000, 10000, g_nDefaultGridSize);
}

void KR_GPR_Canvas::SetWindowSizeX(const wxString& p_sNetclass, int p_nValue) {
  SetRanged(m_mWindowSizeX, p_sNetclass, p_nValue, 100, 10000, g_nDefaultWindowX);
}

void KR_GPR_Canvas::SetWindowSizeY(const wxString& p_sNetclass, int p_nValue) {
  SetRanged(m_mWindowSizeY, p_sNetclass, p_nValue, 100, 10000, g_nDefaultWindowY);
}

void KR_GPR_Canvas::SetGridVisible(const wxString& p_sNetclass, bool p_bValue) {
  if (IsKnown(p_sNetclass)) m_mGridVisible[p_sNetclass] = p_bValue;
}

void KR_GPR_Canvas::SetGridSnapping(const wxString& p_sNetclass, bool p_bValue) {
  if (IsKnown(p_sNetclass)) m_mGridSnapping[p_sNetclass] = p_bValue;
}

// This getter and those below pass on the stored value without a check or default, so a spacing of
// 3 from the file answers 3. A class without an entry gets one of 0 or false.
int KR_GPR_Canvas::GetGridSpacing(const wxString& p_sNetclass) { return m_mGridSpacing[p_sNetclass]; }
int KR_GPR_Canvas::GetGridSize(const wxString& p_sNetclass) { return m_mGridSize[p_sNetclass]; }
int KR_GPR_Canvas::GetWindowSizeX(const wxString& p_sNetclass) { return m_mWindowSizeX[p_sNetclass]; }
int KR_GPR_Canvas::GetWindowSizeY(const wxString& p_sNetclass) { return m_mWindowSizeY[p_sNetclass]; }
bool KR_GPR_Canvas::GetGridVisible(const wxString& p_sNetclass) { return m_mGridVisible[p_sNetclass]; }
bool KR_GPR_Canvas::GetGridSnapping(const wxString& p_sNetclass) {
  return m_mGridSnapping[p_sNetclass];
}

// Switches wxLog at once as well as keeping the choice for WriteToConfig.
void KR_GPR_Canvas::SetLogVerbose(bool p_bVerbose) {
  m_bLogVerbose = p_bVerbose;
  wxLog::SetVerbose(p_bVerbose);
}

bool KR_GPR_Canvas::UpdateFromConfig(wxFileConfig& p_cConfig) {
  ReadNetclassNames();
  // Values from the file are kept as they stand; the range rules apply when the user confirms.
  for (const wxString& l_sNetclass : m_sNetclasses) {
    m_mGridSpacing[l_sNetclass] = p_cConfig.ReadLong(Key(l_sNetclass, wxT("GridSpacing")), 20);
    m_mGridVisible[l_sNetclass] = p_cConfig.ReadBool(Key(l_sNetclass, wxT("GridVisible")), false);
    m_mGridSnapping[l_sNetclass] =
        p_cConfig.ReadBool(Key(l_sNetclass, wxT("GridSnappingEnabled")), true);
    m_mGridSize[l_sNetclass] = p_cConfig.ReadLong(Key(l_sNetclass, wxT("GridSize")), 2000);
    m_mWindowSizeX[l_sNetclass] = p_cConfig.ReadLong(Key(l_sNetclass, wxT("WindowSizeX")), 600);
    m_mWindowSizeY[l_sNetclass] = p_cConfig.ReadLong(Key(l_sNetclass, wxT("WindowSizeY")), 400);
  }
  // Sets the member only; the switch in wxLog is moved by SetLogVerbose.
  m_bLogVerbose = p_cConfig.ReadBool(wxT("LogVerbose"), false);
  m_bCompressFile = p_cConfig.ReadBool(wxT("CompressFile"), false);
  return true;
}

bool KR_GPR_Canvas::WriteToConfig(wxFileConfig& p_cConfig) {
  for (const wxString& l_sNetclass : m_sNetclasses) {
    p_cConfig.Write(Key(l_sNetclass, wxT("GridSpacing")), long(m_mGridSpacing[l_sNetclass]));
    p_cConfig.Write(Key(l_sNetclass, wxT("GridVisible")), m_mGridVisible[l_sNetclass]);
    p_cConfig.Write(Key(l_sNetclass, wxT("GridSnappingEnabled")), m_mGridSnapping[l_sNetclass]);
    p_cConfig.Write(Key(l_sNetclass, wxT("GridSize")), long(m_mGridSize[l_sNetclass]));
    p_cConfig.Write(Key(l_sNetclass, wxT("WindowSizeX")), long(m_mWindowSizeX[l_sNetclass]));
    p_cConfig.Write(Key(l_sNetclass, wxT("WindowSizeY")), long(m_mWindowSizeY[l_sNetclass]));
  }
  p_cConfig.Write(wxT("LogVerbose"), m_bLogVerbose);
  p_cConfig.Write(wxT("CompressFile"), m_bCompressFile);
  // Covers the frames whose options were asked for or set in this run; the entries of other titles
  // are not touched.
  for (const auto& l_rEntry : m_mWindowOptions)
    p_cConfig.Write(wxT("WindowOptions//") + l_rEntry.first, wxToString(l_rEntry.second));
  return true;
}

// Setting and getting both go through this key, so that titles which normalize alike share one
// entry.
wxString KR_GPR_Canvas::WindowKey(const wxString& p_sTitle) {
  return KR_NormalizeString(p_sTitle, true);
}

void KR_GPR_Canvas::SetWindowOptions(const wxString& p_sTitle,
                                     const KR_WindowOptions& p_cOptions) {
  m_mWindowOptions[WindowKey(p_sTitle)] = p_cOptions;
}

// Looks in the map first and opens the file only for a title not yet there. The result is kept
// even when the file has no entry, so the file is asked once per title. The reference points into
// the map, and changes made through it are what WriteToConfig writes.
KR_WindowOptions& KR_GPR_Canvas::GetWindowOptions(const wxString& p_sTitle) {
  wxString l_sKey = WindowKey(p_sTitle);
  auto l_it = m_mWindowOptions.find(l_sKey);
  if (l_it != m_mWindowOptions.end()) return l_it->second;
  KR_WindowOptions l_cOptions;
  wxString l_sText;
  std::unique_ptr<wxFileConfig> l_pcConfig = OpenConfig();
  // A missing or malformed entry leaves the options as they were constructed.
  if (l_pcConfig->Read(wxT("WindowOptions//") + l_sKey, &l_sText)) wxFromString(l_sText, &l_cOptions);
  return m_mWindowOptions[l_sKey] = l_cOptions;
}

void KR_GPR_Canvas::LoadWindowOptions(wxFrame* p_pcFrame) {
  if (!p_pcFrame) return;
  KR_WindowOptions l_cOptions = GetWindowOptions(p_pcFrame->GetTitle());
  int l_nX = l_cOptions.x;
  int l_nY = l_cOptions.y;
  wxRect l_cDisplay = wxDisplay(0u).GetGeometry();
  int l_nW = l_cDisplay.GetWidth();
  int l_nH = l_cDisplay.GetHeight();
  // Checks only the top left corner against the size of the first display, and replaces both
  // coordinates if either is out. On 1920 by 1080, x = 1920 with y = 50 moves the frame to
  // 576,324.
  if (l_nX < 1 || l_nY < 1 || l_nX >= l_nW || l_nY >= l_nH) {
    l_nX = int(0.3f * float(l_nW));
    l_nY = int(0.3f * float(l_nH));
  }
  p_pcFrame->Move(l_nX, l_nY);
  // The flag makes the default coordinates mean "leave as is"; the position set by Move stays.
  p_pcFrame->SetSize(wxDefaultCoord, wxDefaultCoord, l_cOptions.width, l_cOptions.height,
                     wxSIZE_USE_EXISTING);
  // Comes after moving and sizing, so that these apply to the frame in its normal state.
  if (l_cOptions.maximized) p_pcFrame->Maximize(true);
}

// Stores in the map only; the file gets the values at the next WriteToConfig.
void KR_GPR_Canvas::SaveWindowOptions(wxFrame* p_pcFrame) {
  if (!p_pcFrame) return;
  KR_WindowOptions l_cOptions;
  p_pcFrame->GetPosition(&l_cOptions.x, &l_cOptions.y);
  p_pcFrame->GetSize(&l_cOptions.width, &l_cOptions.height);
  l_cOptions.maximized = p_pcFrame->IsMaximized();
  SetWindowOptions(p_pcFrame->GetTitle(), l_cOptions);
}
