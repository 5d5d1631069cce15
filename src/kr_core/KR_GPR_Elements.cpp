#include "kr_core/KR_GPR_Elements.h"

namespace {
const int g_nDefaultSize = 20;
const int g_nMinSize = 5;
const int g_nMaxSize = 250;
}  // namespace

KR_GPR_Elements* KR_GPR_Elements::Instance() {
  static KR_GPR_Elements s_cInstance;
  return &s_cInstance;
}

wxString KR_GPR_Elements::Key(const wxString& p_sNetclass, const wxString& p_sNodeclass) {
  return wxString::Format(wxT("%s|%s"), p_sNetclass, p_sNodeclass);
}

void KR_GPR_Elements::RegisterNodeclass(const wxString& p_sNetclass, const wxString& p_sNodeclass) {
  m_mNodeclasses[p_sNetclass].insert(p_sNodeclass);
}

bool KR_GPR_Elements::IsRegistered(const wxString& p_sNetclass,
                                   const wxString& p_sNodeclass) const {
  auto l_it = m_mNodeclasses.find(p_sNetclass);
  return l_it != m_mNodeclasses.end() && l_it->second.count(p_sNodeclass) > 0;
}

const std::set<wxString>* KR_GPR_Elements::GetNodeclasses(const wxString& p_sNetclass) const {
  auto l_it = m_mNodeclasses.find(p_sNetclass);
  return l_it == m_mNodeclasses.end() ? nullptr : &l_it->second;
}

bool KR_GPR_Elements::SetSize(std::map<wxString, int>& p_mSizes, const wxString& p_sNetclass,
                              const wxString& p_sNodeclass, int p_nSize) {
  if (!IsRegistered(p_sNetclass, p_sNodeclass)) return false;
  bool l_bInRange = p_nSize >= g_nMinSize && p_nSize <= g_nMaxSize;
  p_mSizes[Key(p_sNetclass, p_sNodeclass)] = l_bInRange ? p_nSize : g_nDefaultSize;
  return true;
}

void KR_GPR_Elements::SetNodeWidth(const wxString& p_sNetclass, const wxString& p_sNodeclass,
                                   int p_nWidth) {
  SetSize(m_mWidth, p_sNetclass, p_sNodeclass, p_nWidth);
}

void KR_GPR_Elements::SetNodeHeight(const wxString& p_sNetclass, const wxString& p_sNodeclass,
                                    int p_nHeight) {
  SetSize(m_mHeight, p_sNetclass, p_sNodeclass, p_nHeight);
}

void KR_GPR_Elements::SetNodeFixed(const wxString& p_sNetclass, const wxString& p_sNodeclass,
                                   bool p_bFixed) {
  if (IsRegistered(p_sNetclass, p_sNodeclass)) m_mFixed[Key(p_sNetclass, p_sNodeclass)] = p_bFixed;
}

int KR_GPR_Elements::Size(const std::map<wxString, int>& p_mSizes, const wxString& p_sKey) {
  auto l_it = p_mSizes.find(p_sKey);
  return l_it == p_mSizes.end() || l_it->second < g_nMinSize ? g_nDefaultSize : l_it->second;
}

int KR_GPR_Elements::GetNodeWidth(const wxString& p_sNetclass, const wxString& p_sNodeclass) const {
  return Size(m_mWidth, Key(p_sNetclass, p_sNodeclass));
}

int KR_GPR_Elements::GetNodeHeight(const wxString& p_sNetclass,
                                   const wxString& p_sNodeclass) const {
  return Size(m_mHeight, Key(p_sNetclass, p_sNodeclass));
}

bool KR_GPR_Elements::GetNodeFixed(const wxString& p_sNetclass,
                                   const wxString& p_sNodeclass) const {
  auto l_it = m_mFixed.find(Key(p_sNetclass, p_sNodeclass));
  return l_it != m_mFixed.end() && l_it->second;
}
