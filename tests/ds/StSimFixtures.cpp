/*
 * Makes stochastic test runs repeatable and pulls single columns out of result matrices.
 */
#include "StSimFixtures.h"

#include <cstdlib>

#include "kr_core/MTRand.h"
#include "kr_core/kr_utilities.h"

namespace stsim_test {

void Seed(unsigned p_nSeed) {
  KR_MTRand().seed(p_nSeed);
  std::srand(p_nSeed);
}

// A row too short for the column yields -1, so the result keeps one entry per row.
std::vector<double> Column(const std::vector<std::vector<double>>& p_aan, size_t p_nColumn) {
  std::vector<double> l_an;
  for (const std::vector<double>& l_anRow : p_aan) l_an.push_back(p_nColumn < l_anRow.size() ? l_anRow[p_nColumn] : -1);
  return l_an;
}

}  // namespace stsim_test
