/*
 * Posts the variables and conditions of one guard into a Gecode space. The array is created first,
 * then each index gets its variable and name. Branching covers the array as it then stands, so it
 * is posted after the variables are set.
 */
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColCSPSovler.h"

KR_DS_ColCSPSovler::KR_DS_ColCSPSovler(KR_DS_ColCSPSovler& p_rOther) : Gecode::Space(p_rOther) {
  // The name map stays behind, so a lookup by name in a copy throws or returns false. Solutions
  // are read by index.
  m_aIntVars.update(*this, p_rOther.m_aIntVars);
}

Gecode::Space* KR_DS_ColCSPSovler::copy() { return new KR_DS_ColCSPSovler(*this); }

void KR_DS_ColCSPSovler::InitializeVarArrary(unsigned p_nCount) {
  if (p_nCount == 0) return;
  m_aIntVars = Gecode::IntVarArray(*this, static_cast<int>(p_nCount));
}

void KR_DS_ColCSPSovler::InitializeVariable(const wxString& p_sName, unsigned p_nIndex, unsigned p_nMin,
                                            unsigned p_nMax) {
  m_aIntVars[static_cast<int>(p_nIndex)] =
      Gecode::IntVar(*this, static_cast<int>(p_nMin), static_cast<int>(p_nMax));
  // A name given twice leads to the later index.
  m_mVarIndex[p_sName] = static_cast<int>(p_nIndex);
}

void KR_DS_ColCSPSovler::AddConstraint(Gecode::BoolVar p_Condition) {
  Gecode::rel(*this, p_Condition, Gecode::IRT_EQ, 1);
}

void KR_DS_ColCSPSovler::SetBranch() {
  for (int l_n = 0; l_n < m_aIntVars.size(); ++l_n)
    Gecode::branch(*this, m_aIntVars[l_n], Gecode::INT_VAL_MIN());
}

Gecode::IntVar KR_DS_ColCSPSovler::GetGecodeIntVar(const wxString& p_sName) {
  // An unknown name throws std::out_of_range here, while the overload below returns false and
  // leaves its output alone.
  return m_aIntVars[m_mVarIndex.at(p_sName)];
}

bool KR_DS_ColCSPSovler::GetGecodeIntVar(const wxString& p_sName, Gecode::IntVar& p_rVar) {
  auto l_it = m_mVarIndex.find(p_sName);
  if (l_it == m_mVarIndex.end()) return false;
  p_rVar = m_aIntVars[l_it->second];
  return true;
}
