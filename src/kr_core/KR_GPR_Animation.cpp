#include "kr_core/KR_GPR_Animation.h"

#include <limits>

namespace {
const unsigned g_nDefaultRefresh = 50;
const unsigned g_nDefaultDuration = 2000;
const unsigned g_nDefaultStepping = 2;
}  // namespace

KR_GPR_Animation* KR_GPR_Animation::Instance() {
  static KR_GPR_Animation s_cInstance;
  return &s_cInstance;
}

void KR_GPR_Animation::Set(std::map<wxString, unsigned>& p_mValues, const wxString& p_sNetclass,
                           long p_nValue) {
  if (p_nValue <= 0 || static_cast<unsigned long>(p_nValue) > std::numeric_limits<unsigned>::max())
    p_mValues.erase(p_sNetclass);
  else
    p_mValues[p_sNetclass] = static_cast<unsigned>(p_nValue);
}

unsigned KR_GPR_Animation::Get(const std::map<wxString, unsigned>& p_mValues,
                               const wxString& p_sNetclass, unsigned p_nDefault) {
  auto l_it = p_mValues.find(p_sNetclass);
  return l_it == p_mValues.end() ? p_nDefault : l_it->second;
}

void KR_GPR_Animation::SetRefresh(const wxString& p_sNetclass, long p_nRefresh) {
  Set(m_mRefresh, p_sNetclass, p_nRefresh);
}

void KR_GPR_Animation::SetDuration(const wxString& p_sNetclass, long p_nDuration) {
  Set(m_mDuration, p_sNetclass, p_nDuration);
}

void KR_GPR_Animation::SetStepping(const wxString& p_sNetclass, long p_nStepping) {
  // Only the three modes are kept: 1 maximum, 2 intermediate, 3 single.
  Set(m_mStepping, p_sNetclass, p_nStepping <= 3 ? p_nStepping : 0);
}

unsigned KR_GPR_Animation::GetRefresh(const wxString& p_sNetclass) const {
  return Get(m_mRefresh, p_sNetclass, g_nDefaultRefresh);
}

unsigned KR_GPR_Animation::GetDuration(const wxString& p_sNetclass) const {
  return Get(m_mDuration, p_sNetclass, g_nDefaultDuration);
}

unsigned KR_GPR_Animation::GetStepping(const wxString& p_sNetclass) const {
  return Get(m_mStepping, p_sNetclass, g_nDefaultStepping);
}
