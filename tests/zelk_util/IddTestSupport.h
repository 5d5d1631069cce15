// Shared pieces of the interval-decision-diagram tests: a fixture that starts a universe of
// named variables, and a brute-force model of sets as bit vectors over a box of values.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "zelk/dd/DDDictionary.h"
#include "zelk/idd/Idd.h"

namespace idd_test {

using zelkmc::idd::Idd;

// Starts a universe of nVars variables named x0, x1, ... (or the given names) and shuts it
// down again.
class Universe {
 public:
  explicit Universe(unsigned p_nVars, unsigned p_nNodes = 200000, std::vector<std::string> p_names = {});
  ~Universe();
  zelkmc::dd::BasicDictionary& dict() { return *m_dict; }

 private:
  std::unique_ptr<zelkmc::dd::BasicDictionary> m_dict;
};

// The sizes the tests start with: nNodes ordinary nodes, small tables.
zelkmc::idd::IDDInit config(unsigned p_nNodes);

// All states with every variable in 0 .. domain-1, as bit vectors indexed by
// state = v0 * domain^(n-1) + ... + v(n-1).
struct Box {
  unsigned nVars;
  unsigned domain;
  size_t size() const;
  std::vector<unsigned> state(size_t p_nIndex) const;
  size_t index(const std::vector<unsigned>& p_state) const;
  // The set of all states of the box as a diagram.
  Idd all() const;
};

typedef std::vector<bool> Bits;

// Whether the state lies in the set, found by walking the nodes.
bool contains(unsigned p_nRoot, const std::vector<unsigned>& p_state);
// The states of the box that lie in the set.
Bits bitsOf(const Idd& p_set, const Box& p_box);
size_t count(const Bits& p_bits);

// A random set inside the box with its bit vector, built from comparisons with union,
// intersection, difference and complement.
struct RandomSet {
  Idd set;
  Bits bits;
};
RandomSet randomSet(std::mt19937& p_rng, const Box& p_box, int p_nDepth);

// The values of a node's list.
std::vector<unsigned> listValues(const zelkmc::ulist::UList& p_list);

// Every node reachable from the root is in canonical form.
::testing::AssertionResult canonical(unsigned p_nRoot);

}  // namespace idd_test
