// The stiff benchmark net of the continuous solvers, generated with a fixed seed: 1,000 species
// and 5,000 mass-action reactions (degradations, syntheses, a ring of conversions, and 1,000
// random bindings X_a + X_b -> X_c with their dissociations). Rates span four orders of magnitude.
#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace krsim_bench {

struct MassActionReaction {
  double m_dK = 0;
  std::vector<int> m_anIn;   // one entry per consumed token (a place twice for weight 2)
  std::vector<int> m_anOut;
};

struct StiffNet {
  int m_nSpecies = 0;
  std::vector<double> m_adInitial;
  std::vector<MassActionReaction> m_acReactions;
};

inline StiffNet MakeStiffNet(int p_nSpecies = 1000, std::uint32_t p_nSeed = 20261217) {
  std::mt19937 l_cRng(p_nSeed);
  std::uniform_real_distribution<double> l_cUnit(0.0, 1.0);
  auto l_fLogRate = [&](double p_dLow, double p_dHigh) { return std::pow(10.0, p_dLow + (p_dHigh - p_dLow) * l_cUnit(l_cRng)); };
  std::uniform_int_distribution<int> l_cSpecies(0, p_nSpecies - 1);
  StiffNet l_c;
  l_c.m_nSpecies = p_nSpecies;
  for (int l_n = 0; l_n < p_nSpecies; ++l_n) l_c.m_adInitial.push_back(10 * l_cUnit(l_cRng));
  for (int l_n = 0; l_n < p_nSpecies; ++l_n) l_c.m_acReactions.push_back({l_fLogRate(-2, 0), {l_n}, {}});
  for (int l_n = 0; l_n < p_nSpecies; ++l_n) l_c.m_acReactions.push_back({l_fLogRate(-1, 1), {}, {l_n}});
  for (int l_n = 0; l_n < p_nSpecies; ++l_n) l_c.m_acReactions.push_back({l_fLogRate(-1, 1), {l_n}, {(l_n + 1) % p_nSpecies}});
  for (int l_n = 0; l_n < p_nSpecies; ++l_n) {
    const int l_nA = l_cSpecies(l_cRng), l_nB = l_cSpecies(l_cRng), l_nC = l_cSpecies(l_cRng);
    l_c.m_acReactions.push_back({l_fLogRate(-2, 0), {l_nA, l_nB}, {l_nC}});
    l_c.m_acReactions.push_back({l_fLogRate(0, 2), {l_nC}, {l_nA, l_nB}});
  }
  return l_c;
}

// The continuous rate of a reaction: k times the product of its inputs.
inline double ReactionRate(const MassActionReaction& p_cR, const double* p_pdX) {
  double l_d = p_cR.m_dK;
  for (int l_n : p_cR.m_anIn) l_d *= p_pdX[l_n];
  return l_d;
}

}  // namespace krsim_bench
