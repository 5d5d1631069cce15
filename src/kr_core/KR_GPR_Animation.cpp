/*
 * Keeps one map per setting, keyed by net-class name, which values enter by two ways. The setters
 * drop a value for an unknown class and several of them limit its range, while UpdateFromConfig
 * stores what the file holds, so the numeric getters check again on the way out. UpdateFromConfig
 * fills the set of names that the setters and WriteToConfig depend on, so it has to run before
 * them. The kind tests ask the traits of a net class and so decide which settings are read and
 * written for it.
 */
#include "kr_core/KR_GPR_Animation.h"

#include <wx/fileconf.h>
#include <wx/filefn.h>

#include <cmath>

#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"

namespace {
const int g_nDefaultRefresh = 50;
const int g_nDefaultDuration = 2000;
const int g_nDefaultStepping = 2;
const int g_nDefaultHistory = 10;
const int g_nDefaultRoundSize = 1;
const int g_nDefaultRounds = 50;
const double g_nDefaultTolerance = 1e-06;
const int g_nDefaultRefreshFrequ = 1;

// Gives for example "X//AnimRefresh" for a class X, so that the same setting of two net classes
// stays apart in the file.
wxString Key(const wxString& p_sNetclass, const wxChar* p_pchName) {
  return p_sNetclass + wxT("//") + p_pchName;
}

// The lookup with [] adds an entry of 0 for a class without one, which is why the map is not
// const. With a default of 50, a stored 0 or -3 answers 50 and a stored 1 answers 1.
int Positive(std::map<wxString, int>& p_mValues, const wxString& p_sNetclass, int p_nDefault) {
  int l_nValue = p_mValues[p_sNetclass];
  return l_nValue > 0 ? l_nValue : p_nDefault;
}
}  // namespace

KR_GPR_Animation::KR_GPR_Animation() { KR_GPR_Current<KR_GPR_Animation>::Enter(this); }

// Leave clears the current object only if it is still this one, so a newer object that has taken
// the place keeps it.
KR_GPR_Animation::~KR_GPR_Animation() { KR_GPR_Current<KR_GPR_Animation>::Leave(this); }

// The preference pages have always told classes by their names ignoring case.
bool KR_GPR_Animation::IsTokenGameClass(const wxString& p_sNetclass) {
  return KR_DS_NetclassTraits::ForNameIgnoringCase(p_sNetclass).m_bTokenGameSettings;
}

bool KR_GPR_Animation::IsFaultTreeClass(const wxString& p_sNetclass) {
  return KR_DS_NetclassTraits::ForNameIgnoringCase(p_sNetclass).m_bFaultTreeSettings;
}

bool KR_GPR_Animation::IsContinuousClass(const wxString& p_sNetclass) {
  return KR_DS_NetclassTraits::ForNameIgnoringCase(p_sNetclass).m_bContinuousSettings;
}

bool KR_GPR_Animation::IsMusicClass(const wxString& p_sNetclass) {
  return KR_DS_NetclassTraits::ForNameIgnoringCase(p_sNetclass).m_bSounds;
}

// IsKnown compares the name exactly, case included, unlike the kind tests above. While the set of
// names is empty, this and the other setters drop every value.
void KR_GPR_Animation::SetRefresh(const wxString& p_sNetclass, int p_nValue) {
  if (IsKnown(p_sNetclass)) m_mRefresh[p_sNetclass] = p_nValue < 1 ? g_nDefaultRefresh : p_nValue;
}

void KR_GPR_Animation::SetDuration(const wxString& p_sNetclass, int p_nValue) {
  if (IsKnown(p_sNetclass))
    m_mDuration[p_sNetclass] = p_nValue < 1 ? g_nDefaultDuration : p_nValue;
}

// Stores any number for a known class; the limit to 1-3 is applied in GetStepping.
void KR_GPR_Animation::SetStepping(const wxString& p_sNetclass, int p_nValue) {
  if (IsKnown(p_sNetclass)) m_mStepping[p_sNetclass] = p_nValue;
}

// 0 is a valid size and is kept; -1 and 11 both store 10.
void KR_GPR_Animation::SetHistorySize(const wxString& p_sNetclass, int p_nValue) {
  if (IsKnown(p_sNetclass))
    m_mHistorySize[p_sNetclass] = p_nValue < 0 || p_nValue > 10 ? g_nDefaultHistory : p_nValue;
}

void KR_GPR_Animation::SetAnalysisType(const wxString& p_sNetclass, int p_nValue) {
  if (IsKnown(p_sNetclass)) m_mAnalysisType[p_sNetclass] = p_nValue;
}

void KR_GPR_Animation::SetSystemType(const wxString& p_sNetclass, int p_nValue) {
  if (IsKnown(p_sNetclass)) m_mSystemType[p_sNetclass] = p_nValue;
}

// A 0 is stored, but GetRoundSize answers 1 for it, so setting 0 amounts to asking for the
// default. Rounds, tolerance and refresh frequency below work the same way with their own
// defaults.
void KR_GPR_Animation::SetRoundSize(const wxString& p_sNetclass, int p_nValue) {
  if (IsKnown(p_sNetclass) && p_nValue >= 0) m_mRoundSize[p_sNetclass] = p_nValue;
}

void KR_GPR_Animation::SetRounds(const wxString& p_sNetclass, int p_nValue) {
  if (IsKnown(p_sNetclass) && p_nValue >= 0) m_mRounds[p_sNetclass] = p_nValue;
}

void KR_GPR_Animation::SetTolerance(const wxString& p_sNetclass, double p_nValue) {
  if (IsKnown(p_sNetclass) && p_nValue >= 0) m_mTolerance[p_sNetclass] = p_nValue;
}

void KR_GPR_Animation::SetRefreshFrequ(const wxString& p_sNetclass, int p_nValue) {
  if (IsKnown(p_sNetclass) && p_nValue >= 0) m_mRefreshFrequ[p_sNetclass] = p_nValue;
}

void KR_GPR_Animation::SetSoundPath(const wxString& p_sNetclass, const wxString& p_sPath) {
  if (IsKnown(p_sNetclass)) m_mSoundPath[p_sNetclass] = p_sPath;
}

int KR_GPR_Animation::GetRefresh(const wxString& p_sNetclass) {
  return Positive(m_mRefresh, p_sNetclass, g_nDefaultRefresh);
}

int KR_GPR_Animation::GetDuration(const wxString& p_sNetclass) {
  return Positive(m_mDuration, p_sNetclass, g_nDefaultDuration);
}

int KR_GPR_Animation::GetStepping(const wxString& p_sNetclass) {
  // The token game knows three modes only; an edited options file may hold anything.
  int l_nValue = m_mStepping[p_sNetclass];
  return l_nValue >= 1 && l_nValue <= 3 ? l_nValue : g_nDefaultStepping;
}

// Does not use Positive, because a history size of 0 is a usable value here and must not turn into
// the default.
int KR_GPR_Animation::GetHistorySize(const wxString& p_sNetclass) {
  int l_nValue = m_mHistorySize[p_sNetclass];
  return l_nValue >= 0 && l_nValue <= 10 ? l_nValue : g_nDefaultHistory;
}

// With 0 as the default, a negative number from the file answers 0 and any positive number is
// passed on as it is.
int KR_GPR_Animation::GetAnalysisType(const wxString& p_sNetclass) {
  return Positive(m_mAnalysisType, p_sNetclass, 0);
}

int KR_GPR_Animation::GetSystemType(const wxString& p_sNetclass) {
  return Positive(m_mSystemType, p_sNetclass, 0);
}

int KR_GPR_Animation::GetRoundSize(const wxString& p_sNetclass) {
  return Positive(m_mRoundSize, p_sNetclass, g_nDefaultRoundSize);
}

int KR_GPR_Animation::GetRounds(const wxString& p_sNetclass) {
  return Positive(m_mRounds, p_sNetclass, g_nDefaultRounds);
}

double KR_GPR_Animation::GetTolerance(const wxString& p_sNetclass) {
  double l_nValue = m_mTolerance[p_sNetclass];
  // A tolerance from the file that is no number compares false here and so gives the default as
  // well.
  return l_nValue > 0 ? l_nValue : g_nDefaultTolerance;
}

int KR_GPR_Animation::GetRefreshFrequ(const wxString& p_sNetclass) {
  return Positive(m_mRefreshFrequ, p_sNetclass, g_nDefaultRefreshFrequ);
}

wxString KR_GPR_Animation::GetSoundPath(const wxString& p_sNetclass) const {
  auto l_it = m_mSoundPath.find(p_sNetclass);
  return l_it == m_mSoundPath.end() ? wxGetCwd() : l_it->second;
}

// Takes the first entry, in the name order of the map, whose class plays sounds. Only classes with
// a stored path are in the map, so without one the working directory is the answer.
wxString KR_GPR_Animation::GetSoundLibrary() const {
  for (const auto& l_rPath : m_mSoundPath)
    if (KR_DS_NetclassTraits::ForName(l_rPath.first).m_bSounds) return l_rPath.second;
  return wxGetCwd();
}

// The names come first because the loop runs over them. The default numbers written out in the
// reads equal the constants at the top; a default that changes has to change in both places, or a
// missing key and an unusable value would give different results.
bool KR_GPR_Animation::UpdateFromConfig(wxFileConfig& p_cConfig) {
  ReadNetclassNames();
  // Values from the file are kept as they stand; the getters apply their fallbacks.
  for (const wxString& l_sNetclass : m_sNetclasses) {
    // The kinds are tested one by one without else, so a class whose traits set several of them
    // gets the settings of each.
    if (IsTokenGameClass(l_sNetclass)) {
      m_mRefresh[l_sNetclass] = p_cConfig.ReadLong(Key(l_sNetclass, wxT("AnimRefresh")), 50);
      m_mDuration[l_sNetclass] = p_cConfig.ReadLong(Key(l_sNetclass, wxT("AnimDuration")), 2000);
      m_mStepping[l_sNetclass] = p_cConfig.ReadLong(Key(l_sNetclass, wxT("AnimStepping")), 2);
      m_mHistorySize[l_sNetclass] =
          p_cConfig.ReadLong(Key(l_sNetclass, wxT("AnimHistorySize")), 10);
    }
    if (IsFaultTreeClass(l_sNetclass)) {
      m_mAnalysisType[l_sNetclass] = p_cConfig.ReadLong(Key(l_sNetclass, wxT("Type")), 0);
      m_mSystemType[l_sNetclass] = p_cConfig.ReadLong(Key(l_sNetclass, wxT("System")), 0);
    }
    if (IsContinuousClass(l_sNetclass)) {
      m_mRoundSize[l_sNetclass] = p_cConfig.ReadLong(Key(l_sNetclass, wxT("AnimRoundSize")), 1);
      m_mRounds[l_sNetclass] = p_cConfig.ReadLong(Key(l_sNetclass, wxT("AnimRounds")), 50);
      m_mTolerance[l_sNetclass] =
          p_cConfig.ReadDouble(Key(l_sNetclass, wxT("AnimTolerance")), g_nDefaultTolerance);
      m_mRefreshFrequ[l_sNetclass] =
          p_cConfig.ReadLong(Key(l_sNetclass, wxT("AnimRefreshFrequ")), 1);
    }
    if (IsMusicClass(l_sNetclass)) {
      // The empty default makes a missing key and an empty entry look the same. Erasing matters on
      // a second read: a path kept from before would otherwise outlive its removal from the file.
      wxString l_sPath = p_cConfig.Read(Key(l_sNetclass, wxT("SoundPath")), wxEmptyString);
      // No folder stored: the working folder, as before anything was read.
      if (l_sPath.IsEmpty())
        m_mSoundPath.erase(l_sNetclass);
      else
        m_mSoundPath[l_sNetclass] = l_sPath;
    }
  }
  return true;
}

// Writes the stored numbers, not the answers of the getters, so an unusable value read from the
// file goes back unchanged. A stepping of 7, for example, acts as 2 but is written as 7.
bool KR_GPR_Animation::WriteToConfig(wxFileConfig& p_cConfig) {
  for (const wxString& l_sNetclass : m_sNetclasses) {
    if (IsTokenGameClass(l_sNetclass)) {
      p_cConfig.Write(Key(l_sNetclass, wxT("AnimRefresh")), long(m_mRefresh[l_sNetclass]));
      p_cConfig.Write(Key(l_sNetclass, wxT("AnimDuration")), long(m_mDuration[l_sNetclass]));
      p_cConfig.Write(Key(l_sNetclass, wxT("AnimStepping")), long(m_mStepping[l_sNetclass]));
      p_cConfig.Write(Key(l_sNetclass, wxT("AnimHistorySize")), long(m_mHistorySize[l_sNetclass]));
    }
    if (IsFaultTreeClass(l_sNetclass)) {
      p_cConfig.Write(Key(l_sNetclass, wxT("Type")), long(m_mAnalysisType[l_sNetclass]));
      p_cConfig.Write(Key(l_sNetclass, wxT("System")), long(m_mSystemType[l_sNetclass]));
    }
    if (IsContinuousClass(l_sNetclass)) {
      p_cConfig.Write(Key(l_sNetclass, wxT("AnimRoundSize")), long(m_mRoundSize[l_sNetclass]));
      p_cConfig.Write(Key(l_sNetclass, wxT("AnimRounds")), long(m_mRounds[l_sNetclass]));
      p_cConfig.Write(Key(l_sNetclass, wxT("AnimTolerance")), m_mTolerance[l_sNetclass]);
      p_cConfig.Write(Key(l_sNetclass, wxT("AnimRefreshFrequ")),
                      long(m_mRefreshFrequ[l_sNetclass]));
    }
    if (IsMusicClass(l_sNetclass)) {
      // Written without making an entry: a class without a folder of its own keeps the default.
      const auto l_it = m_mSoundPath.find(l_sNetclass);
      // Without a folder an empty text is written, which UpdateFromConfig reads back as no folder.
      // The working directory of this run therefore does not end up in the file.
      p_cConfig.Write(Key(l_sNetclass, wxT("SoundPath")), l_it == m_mSoundPath.end() ? wxString() : l_it->second);
    }
  }
  return true;
}
