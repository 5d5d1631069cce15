/*
 * Maps a stored solver index to a label and a newly created solver, through one table per
 * semantics. Labels and Create choose the table by the same test and read it by position, so the
 * label shown at an index and the solver built for it come from the same row. Reordering rows
 * would therefore change what stored indices mean.
 */
#include "kr_ds/simulation/KR_DS_ContinuousSolvers.h"

#include <iterator>

#include "krsim/CVODEContinuous.h"
#include "krsim/FixedStepSolvers.h"
#include "krsim/RosenBrock.h"

namespace {

// The lambdas capture nothing and so convert to plain function pointers; a solver is constructed
// only when its entry is called.
struct Solver {
  const wxChar* m_pchLabel;
  krsim::ContinuousSimulator* (*m_fCreate)();
};

// CVODE's codes: method 1 Adams, 2 BDF; iteration 1 functional, 2 Newton.
const Solver g_acBio[] = {
    {wxT("BDF (stiff)"), [] () -> krsim::ContinuousSimulator* { return new krsim::CVODEContinuous(2, 2); }},
    {wxT("ADAMS (unstiff)"), [] () -> krsim::ContinuousSimulator* { return new krsim::CVODEContinuous(1, 1); }},
    {wxT("Rosenbrock-Method (stiff)"), [] () -> krsim::ContinuousSimulator* { return new krsim::RosenBrock(1); }},
    {wxT("Euler (unstiff)"), [] () -> krsim::ContinuousSimulator* { return new krsim::Euler(); }},
    {wxT("Modificated Euler (unstiff)"), [] () -> krsim::ContinuousSimulator* { return new krsim::ModifiedEuler(); }},
    {wxT("Rosenbrock 4th order (stiff)"), [] () -> krsim::ContinuousSimulator* { return new krsim::RosenBrock(4); }},
    {wxT("Classic Runge-Kutta (unstiff)"), [] () -> krsim::ContinuousSimulator* { return new krsim::ClassicRungeKutta(); }},
    {wxT("Kuntzmann 4th order (unstiff)"), [] () -> krsim::ContinuousSimulator* { return new krsim::SolverKuntzmann4(); }},
};

// Its two rows match the first two of the bio table, so indices 0 and 1 name the same method under
// both semantics.
const Solver g_acAdaptive[] = {
    {wxT("BDF (stiff)"), [] () -> krsim::ContinuousSimulator* { return new krsim::ContinuousSimulatorAdaptive(2, 2); }},
    {wxT("ADAMS (unstiff)"), [] () -> krsim::ContinuousSimulator* { return new krsim::ContinuousSimulatorAdaptive(1, 1); }},
};

template <std::size_t N>
wxArrayString LabelsOf(const Solver (&p_acTable)[N]) {
  wxArrayString l_asLabels;
  for (const Solver& l_cSolver : p_acTable) l_asLabels.Add(l_cSolver.m_pchLabel);
  return l_asLabels;
}

}  // namespace

wxArrayString KR_DS_ContinuousSolvers::Labels(long p_nSemantics) {
  return p_nSemantics == ADAPTIVE ? LabelsOf(g_acAdaptive) : LabelsOf(g_acBio);
}

krsim::ContinuousSimulator* KR_DS_ContinuousSolvers::Create(long p_nSemantics, int p_nIndex, wxString* p_psMessage) {
  // Any value other than ADAPTIVE is treated as bio semantics, just as in Labels.
  const bool l_bAdaptive = p_nSemantics == ADAPTIVE;
  const Solver* l_pcTable = l_bAdaptive ? g_acAdaptive : g_acBio;
  const int l_nCount = l_bAdaptive ? int(std::size(g_acAdaptive)) : int(std::size(g_acBio));
  if (p_psMessage) p_psMessage->clear();
  // Index 5 is valid under bio semantics, but under adaptive semantics 2 is already out of range
  // and leads to the fallback.
  if (p_nIndex >= 0 && p_nIndex < l_nCount) return l_pcTable[p_nIndex].m_fCreate();
  if (p_psMessage)
    *p_psMessage = l_bAdaptive ? wxT("Invalid value for the simulator index, we use BDF with server semantics.")
                               : wxT("Invalid value for the simulator index, we use BDF with bio semantics.");
  return l_pcTable[0].m_fCreate();
}
