// The constraint search of a marking predicate, kept apart from the rest of the checker so
// that only this file compiles the search templates.
#include <gecode/search.hh>

#include <memory>

#include "kr_ds/extensions/colpn/declarations/KR_CPN_Parse_Context.h"
#include "kr_ds/extensions/colpn/check/KR_CPN_SyntaxChecking.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColCSPSovler.h"

// False means that this route gave no answer, and the caller then enumerates; true with no colour
// added means that the predicate has no solution. Each solution found is evaluated once more with
// the parsed predicate before its colours are taken.
bool KR_CPN_SyntaxChecking::CSPSolve(const std::shared_ptr<KR_CPN_Parse_Context>& p_pcContext,
                                     KR_CPN_ColorSet& p_rcColorSet,
                                     const std::vector<KR_CPN_Var_Color>& p_vVariables,
                                     std::vector<wxString>& p_rvColors) {
  if (!IntCSSuccessiveTest(p_vVariables)) return false;
  auto l_pcSolver = std::make_unique<KR_DS_ColCSPSovler>();
  l_pcSolver->InitializeVarArrary(static_cast<unsigned>(p_vVariables.size()));
  // A variable's place in p_vVariables is also its index in the solver's array, which is how the
  // solutions are matched back to names below.
  for (size_t l_n = 0; l_n < p_vVariables.size(); ++l_n) {
    KR_CPN_ColorSet* l_pcSet = m_cColorSetClass.LookupColorSet(p_vVariables[l_n].m_sColorSet);
    // The colours are successive integers, so the first and last give the whole domain: 3, 4, 5
    // becomes the range 3 to 5. An empty set or a colour that is no unsigned number ends the
    // search route.
    unsigned long l_nFirst = 0, l_nLast = 0;
    if (!l_pcSet || l_pcSet->m_vColors.empty() || !l_pcSet->m_vColors.front().ToULong(&l_nFirst) ||
        !l_pcSet->m_vColors.back().ToULong(&l_nLast))
      return false;
    l_pcSolver->InitializeVariable(p_vVariables[l_n].m_sVariable, static_cast<unsigned>(l_n),
                                   static_cast<unsigned>(l_nFirst), static_cast<unsigned>(l_nLast));
  }
  // The constraints refer to the variables, so these must all be initialised by now; the branching
  // is set once the constraints are posted.
  if (!p_pcContext->GetConstraints(*l_pcSolver)) return false;
  l_pcSolver->SetBranch();
  m_vvCSPSolutions.clear();
  {
    // The engine searches on its own clone of the space, so the original can be released right
    // after.
    Gecode::DFS<KR_DS_ColCSPSovler> l_cSearch(l_pcSolver.get());
    l_pcSolver.reset();
    // next() hands over ownership of each solution and returns null once there are no more. The
    // values are copied out before the solution is deleted at the end of the round.
    while (KR_DS_ColCSPSovler* l_pcSolution = l_cSearch.next()) {
      std::unique_ptr<KR_DS_ColCSPSovler> l_pcOwned(l_pcSolution);
      const Gecode::IntVarArray& l_aVars = l_pcOwned->GetArrayVariables();
      std::vector<uint32_t> l_vValues;
      for (int l_n = 0; l_n < l_aVars.size(); ++l_n) l_vValues.push_back(static_cast<uint32_t>(l_aVars[l_n].val()));
      m_vvCSPSolutions.push_back(l_vValues);
    }
  }
  for (const std::vector<uint32_t>& l_rvSolution : m_vvCSPSolutions) {
    std::map<wxString, wxString> l_mBinding;
    for (size_t l_n = 0; l_n < p_vVariables.size(); ++l_n) {
      const wxString& l_rsName = p_vVariables[l_n].m_sVariable;
      if (!m_cColorSetClass.SetVariableValue(l_rsName, static_cast<unsigned>(l_rvSolution[l_n]))) return false;
      if (m_cColorSetClass.m_pmVariables) {
        auto l_it = m_cColorSetClass.m_pmVariables->find(l_rsName);
        if (l_it != m_cColorSetClass.m_pmVariables->end())
          l_mBinding[l_it->second.m_sColorSet] = wxString::Format(wxT("%d"), static_cast<int>(l_rvSolution[l_n]));
      }
    }
    std::vector<KR_CPN_EvaluatedSingleValue> l_vValues;
    if (!p_pcContext->EvaluateExpression(l_vValues)) return false;
    // A solution counts only if the evaluated predicate confirms it; others are skipped.
    if (l_vValues.empty() || l_vValues.front().m_ColorValue != wxT("true")) continue;
    p_rcColorSet.m_pcColorSetClass = &m_cColorSetClass;
    const std::vector<wxString> l_vColors = p_rcColorSet.GetColorsForMarkingPredicat(l_mBinding);
    p_rvColors.insert(p_rvColors.end(), l_vColors.begin(), l_vColors.end());
  }
  return true;
}
