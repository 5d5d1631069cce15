/*
 * Implements the out-of-line part of the argument, a vector of values indexed by variable id.
 */
#include "zelk/functions/FunctionArgument.h"

#include <iostream>

namespace zelkmc {
namespace functions {

FunctionArgument::~FunctionArgument() = default;

std::ostream& operator<<(std::ostream& p_os, const FunctionArgument& p_arg) {
  p_arg.print(p_os);
  return p_os;
}

// Leaves m_nMaxIndex alone, unlike add(). Setting 7 at index 2 of an empty argument gives 0,0,7.
void VectorBasedFunctionArgument::setImpl(unsigned p_value, unsigned p_index) {
  if (values.size() <= p_index) values.resize(size_t(p_index) + 1, 0);
  values[p_index] = p_value;
}

unsigned VectorBasedFunctionArgument::getImpl(unsigned p_index) const {
  if (p_index >= values.size()) {
    std::cout << "VectorBasedFunctionArgument::get(" << p_index << ") >= " << values.size() << "\n";
    return 0;
  }
  return values[p_index];
}

// The value returned for an unknown name is the largest 32-bit unsigned number.
unsigned VectorBasedFunctionArgument::translateImpl(std::string p_name) {
  auto l_it = nameToId.find(p_name);
  return l_it == nameToId.end() ? 4294967295u : l_it->second;
}

}  // namespace functions
}  // namespace zelkmc
