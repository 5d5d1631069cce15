/*
 * Keeps one list of shared runs and one settings object per simulator name, both guarded by the
 * same mutex. The constructor derives the settings table from the category list, so a simulator
 * named in a category also has an entry that reads and updates can find. Runs leave the store as
 * shared pointers whose user count is raised under the lock, and that count decides whether a
 * later Add or Remove may drop them. The mutex is not recursive, so a method that holds it must
 * not call another one that locks.
 */
#include "KR_SS_Store.h"

#include <krsa/helper/SimulatorAttribute.h>

#include <algorithm>

namespace {

// These names tie the defaults set in the constructor to the lookups in EulerStep and RunCount; a
// settings list without them makes those lookups return their fallback.
const wxChar* const EULER_STEP = wxT("EULER_STEP");
const wxChar* const RUN_COUNT = wxT("RUN_COUNT");

// Copies every setting of p_cFrom into p_cTo, which is emptied first.
void CopySettings(krsa::SimulatorAttribute& p_cFrom, krsa::SimulatorAttribute& p_cTo) {
  // The two arguments must be different objects, since this would empty the source too. Starting
  // empty also keeps the positions equal, which SetPossibleValues below relies on when it uses the
  // source's index for the target.
  p_cTo.Clear();
  for (unsigned int i = 0; i < p_cFrom.size(); ++i) {
    wxString l_sName, l_sCaption, l_sValue;
    unsigned int l_nGuiType = 0;
    double l_dMin = 0.0, l_dMax = 0.0;
    p_cFrom.GetAttribute(i, l_sName, l_sCaption, l_sValue, l_nGuiType, l_dMin, l_dMax);
    p_cTo.AddAttribute(l_sName, l_sCaption, l_sValue, l_nGuiType, l_dMin, l_dMax);
    p_cTo.SetPossibleValues(i, p_cFrom.GetPossibleValues(i));
  }
}

}  // namespace

KR_SS_Store::KR_SS_Store(const KR_SS_Settings& p_cSettings) : m_cSettings(p_cSettings) {
  // The stochastic and hybrid simulators give the mean over their runs; the continuous ones the
  // solution of the net's equations (KR_SS_Simulation).
  m_acCategories = {
      {wxT("Stochastic"), 1, {wxT("Mean value"), wxT("Tau-Leaping")}},
      {wxT("Continuous"), 2, {wxT("Euler"), wxT("BDF (stiff)"), wxT("ADAMS (unstiff)")}},
      {wxT("Hybrid"), 3, {wxT("Hybrid mean value")}},
  };
  // Every simulator of net type 2 gets a step, BDF and ADAMS included; those of types 1 and 3 get
  // a run count instead.
  for (const krsa::KR_SimulatorCategory& l_cCategory : m_acCategories) {
    for (const wxString& l_sSimulator : l_cCategory.m_asSimulatorNames) {
      std::unique_ptr<krsa::SimulatorAttribute> l_pcSettings(new krsa::SimulatorAttribute());
      if (l_cCategory.m_nNetType == 2)
        l_pcSettings->AddAttribute(EULER_STEP, wxT("Integration step"), wxT("0.01"), 0, 1e-6, 1.0);
      else
        l_pcSettings->AddAttribute(RUN_COUNT, wxT("Runs"), wxT("100"), 0, 1, 100000);
      m_mSettings[l_sSimulator] = std::move(l_pcSettings);
    }
  }
}

KR_SS_Store::~KR_SS_Store() = default;

std::shared_ptr<KR_SS_Run> KR_SS_Store::Add(std::unique_ptr<krsa::Model> p_pcModel, unsigned long long p_nModelSize,
                                             unsigned long long p_nViewsSize, const KR_SS_Run* p_pcAsking,
                                             wxString& p_sRefusal) {
  // Built before the lock is taken, so other connections don't wait for it. The run now owns the
  // model, so a refusal below destroys both.
  std::shared_ptr<KR_SS_Run> l_pcRun = std::make_shared<KR_SS_Run>(std::move(p_pcModel), p_nModelSize, p_nViewsSize);
  const wxString l_sName = l_pcRun->GetName();
  std::lock_guard<std::mutex> l_cLock(m_cMutex);
  auto l_it = m_apcRuns.begin();
  while (l_it != m_apcRuns.end() && (*l_it)->GetName() != l_sName) ++l_it;
  if (l_it != m_apcRuns.end()) {
    // As with removing it: a run that another connection steers is not taken from under it.
    if (OtherUsers(**l_it, p_pcAsking) > 0) {
      p_sRefusal = wxT("a model of that name is in use by another connection");
      return nullptr;
    }
    // A replacement skips the limit check because the count stays the same. The new run goes to
    // the end: adding B to A, B, C gives A, C, B, so list positions shift and index -1 finds the
    // new run.
    m_apcRuns.erase(l_it);
  } else if (m_apcRuns.size() >= m_cSettings.m_nMaxModels) {
    p_sRefusal = wxString::Format(wxT("the server keeps at most %zu models"), m_cSettings.m_nMaxModels);
    return nullptr;
  }
  // Counted before the lock is released; otherwise another connection could see the run with no
  // users and remove it.
  l_pcRun->AddUser();
  m_apcRuns.push_back(l_pcRun);
  return l_pcRun;
}

std::shared_ptr<KR_SS_Run> KR_SS_Store::Use(long long p_nIndex) {
  std::lock_guard<std::mutex> l_cLock(m_cMutex);
  std::shared_ptr<KR_SS_Run> l_pcRun;
  // An index of -1 on an empty list, any other negative one, or one equal to the size gives null.
  // The sign is tested before the cast, which would turn a negative index into a huge one.
  if (p_nIndex == -1 && !m_apcRuns.empty())
    l_pcRun = m_apcRuns.back();
  else if (p_nIndex >= 0 && static_cast<unsigned long long>(p_nIndex) < m_apcRuns.size())
    l_pcRun = m_apcRuns[size_t(p_nIndex)];
  if (l_pcRun) l_pcRun->AddUser();
  return l_pcRun;
}

// Reads the count without locking, so callers hold the mutex. With two users, the asking
// connection's own run gives 1; a null p_pcAsking subtracts nothing and gives 2.
int KR_SS_Store::OtherUsers(const KR_SS_Run& p_cRun, const KR_SS_Run* p_pcAsking) {
  return p_cRun.GetUsers() - (&p_cRun == p_pcAsking ? 1 : 0);
}

std::vector<wxString> KR_SS_Store::Names() {
  std::lock_guard<std::mutex> l_cLock(m_cMutex);
  std::vector<wxString> l_asNames;
  for (const auto& l_pcRun : m_apcRuns) l_asNames.push_back(l_pcRun->GetName());
  return l_asNames;
}

size_t KR_SS_Store::Count() {
  std::lock_guard<std::mutex> l_cLock(m_cMutex);
  return m_apcRuns.size();
}

bool KR_SS_Store::Remove(const wxString& p_sName, const KR_SS_Run* p_pcAsking) {
  std::lock_guard<std::mutex> l_cLock(m_cMutex);
  for (auto l_it = m_apcRuns.begin(); l_it != m_apcRuns.end(); ++l_it) {
    if ((*l_it)->GetName() != p_sName) continue;
    if (OtherUsers(**l_it, p_pcAsking) > 0) return false;
    // Drops only the store's share; a connection still holding the pointer keeps the run alive.
    m_apcRuns.erase(l_it);
    return true;
  }
  return false;
}

std::vector<krsa::KR_SimulatorCategory> KR_SS_Store::GetCategories() {
  std::lock_guard<std::mutex> l_cLock(m_cMutex);
  return m_acCategories;
}

bool KR_SS_Store::FindCategory(const wxString& p_sSimulator, wxString& p_sCategory) {
  std::lock_guard<std::mutex> l_cLock(m_cMutex);
  for (const krsa::KR_SimulatorCategory& l_cCategory : m_acCategories) {
    for (const wxString& l_sSimulator : l_cCategory.m_asSimulatorNames) {
      if (l_sSimulator == p_sSimulator) {
        p_sCategory = l_cCategory.m_sCategoryName;
        return true;
      }
    }
  }
  return false;
}

bool KR_SS_Store::DefaultSimulator(unsigned int p_nNetType, wxString& p_sCategory, wxString& p_sSimulator) {
  std::lock_guard<std::mutex> l_cLock(m_cMutex);
  const krsa::KR_SimulatorCategory* l_pcChosen = nullptr;
  for (const krsa::KR_SimulatorCategory& l_cCategory : m_acCategories) {
    if (l_cCategory.m_asSimulatorNames.empty()) continue;
    // Remembers the first category that has simulators as the fallback. With the constructor's
    // list, type 2 gives Continuous and Euler, while an unmatched type such as 9 gives Stochastic
    // and Mean value.
    if (l_pcChosen == nullptr) l_pcChosen = &l_cCategory;
    if (static_cast<unsigned int>(l_cCategory.m_nNetType) == p_nNetType) {
      l_pcChosen = &l_cCategory;
      break;
    }
  }
  if (l_pcChosen == nullptr) return false;
  p_sCategory = l_pcChosen->m_sCategoryName;
  p_sSimulator = l_pcChosen->m_asSimulatorNames.front();
  return true;
}

void KR_SS_Store::GetSettings(const wxString& p_sSimulator, krsa::SimulatorAttribute& p_cSettings) {
  std::lock_guard<std::mutex> l_cLock(m_cMutex);
  auto l_it = m_mSettings.find(p_sSimulator);
  if (l_it == m_mSettings.end())
    p_cSettings.Clear();
  else
    CopySettings(*l_it->second, p_cSettings);
}

bool KR_SS_Store::SetSettings(const wxString& p_sSimulator, krsa::SimulatorAttribute& p_cSettings,
                              wxString& p_sRefusal) {
  if (p_cSettings.size() > m_cSettings.m_nMaxSettings) {
    p_sRefusal = wxString::Format(wxT("a simulator has at most %zu settings on this server"), m_cSettings.m_nMaxSettings);
    return false;
  }
  // Copied after the size check and before locking, so an oversized list is never copied and the
  // lock is held only for the lookup and the swap.
  std::unique_ptr<krsa::SimulatorAttribute> l_pcCopy(new krsa::SimulatorAttribute());
  CopySettings(p_cSettings, *l_pcCopy);
  std::lock_guard<std::mutex> l_cLock(m_cMutex);
  // Only the simulators of the server's own categories have settings.
  auto l_it = m_mSettings.find(p_sSimulator);
  if (l_it == m_mSettings.end()) {
    p_sRefusal = wxT("this server offers no simulator of that name");
    return false;
  }
  // Replaces the whole set instead of merging, so a setting left out of the new list is gone.
  l_it->second = std::move(l_pcCopy);
  return true;
}

double KR_SS_Store::Setting(const wxString& p_sSimulator, const wxString& p_sName, double p_dDefault) {
  std::lock_guard<std::mutex> l_cLock(m_cMutex);
  auto l_it = m_mSettings.find(p_sSimulator);
  if (l_it == m_mSettings.end()) return p_dDefault;
  krsa::SimulatorAttribute& l_cSettings = *l_it->second;
  for (unsigned int i = 0; i < l_cSettings.size(); ++i) {
    wxString l_sName, l_sCaption, l_sValue;
    unsigned int l_nGuiType = 0;
    double l_dMin = 0.0, l_dMax = 0.0, l_dValue = 0.0;
    l_cSettings.GetAttribute(i, l_sName, l_sCaption, l_sValue, l_nGuiType, l_dMin, l_dMax);
    // ToCDouble expects a decimal point whatever the locale. An entry that does not parse or is
    // not positive is passed over, and the search goes on to later entries of the same name.
    if (l_sName == p_sName && l_sValue.ToCDouble(&l_dValue) && l_dValue > 0.0) return l_dValue;
  }
  return p_dDefault;
}

double KR_SS_Store::EulerStep(const wxString& p_sSimulator) { return Setting(p_sSimulator, EULER_STEP, 0.01); }

unsigned long KR_SS_Store::RunCount(const wxString& p_sSimulator) {
  const double l_dRuns = Setting(p_sSimulator, RUN_COUNT, 100.0);
  // The upper bound is tested on the double, because casting a value too large for the integer
  // type is undefined. The cast drops the fraction: 250.9 gives 250, and 0.5 gives 0, which max
  // raises to 1.
  return l_dRuns >= 100000.0 ? 100000ul : std::max(1ul, static_cast<unsigned long>(l_dRuns));
}
