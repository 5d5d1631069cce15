// The constraint problem over the variables of one guard: one int variable per guard
// variable, found by name, the guard's conditions posted as Booleans that must hold, and a
// branching that assigns the variables in index order, smallest value first. A depth-first
// search over it yields the solutions in lexicographic order.
#pragma once
#include <gecode/int.hh>
#include <wx/string.h>

#include <map>

class KR_DS_ColCSPSovler : public Gecode::Space {
 public:
  KR_DS_ColCSPSovler() = default;
  // The copy the search makes: the same variables, no names.
  KR_DS_ColCSPSovler(KR_DS_ColCSPSovler& p_rOther);
  Gecode::Space* copy() override;

  void InitializeVarArrary(unsigned p_nCount);
  // Variable p_nIndex with the domain p_nMin..p_nMax (both read as signed ints), named.
  void InitializeVariable(const wxString& p_sName, unsigned p_nIndex, unsigned p_nMin, unsigned p_nMax);
  // Requires the Boolean to be true.
  void AddConstraint(Gecode::BoolVar p_Condition);
  void SetBranch();
  // The variable of a name defined in this space.
  Gecode::IntVar GetGecodeIntVar(const wxString& p_sName);
  bool GetGecodeIntVar(const wxString& p_sName, Gecode::IntVar& p_rVar);
  const Gecode::IntVarArray& GetArrayVariables() const { return m_aIntVars; }

 private:
  Gecode::IntVarArray m_aIntVars;
  std::map<wxString, int> m_mVarIndex;
};
