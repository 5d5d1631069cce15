// A direct SUNDIALS program for the stiff benchmark net: CVODE BDF with a hand-coded right-hand
// side and Jacobian, the yardstick for the simulator library's CVODE path.
#pragma once
#include <cstdint>
#include <vector>

#include "bench_continuous_net.h"

namespace krsim_bench {

enum class DirectLinear { Klu, GmresJacobi };

struct DirectResult {
  bool m_bOk = false;
  std::vector<double> m_adFinal;
  long m_nSteps = 0;
  long m_nRhs = 0;
  long m_nJac = 0;  // Jacobian or preconditioner set-ups
};

// Integrates p_cNet with rtol = atol = p_dTol, writing the state at t = 1 .. p_nOutputs.
DirectResult RunDirectCvode(const StiffNet& p_cNet, DirectLinear p_eLinear, double p_dTol, int p_nOutputs);

}  // namespace krsim_bench
