/*
 * Implements a name-to-function table whose entries own their functions. Registering hands a heap
 * function over to a new entry, and lookups give out plain pointers that stay valid while that
 * entry exists.
 */
#include "zelk/functions/FunctionRegistry.h"

#include <ostream>

#include "zelk/functions/Function.h"

namespace zelkmc {
namespace functions {

// Takes ownership, so the caller must neither delete the function nor give the same pointer to a
// second entry.
FunctionRegistryEntry::FunctionRegistryEntry(Function* p_function, const std::vector<std::string>& p_parameters)
    : m_function(p_function), m_parameters(p_parameters) {}

FunctionRegistryEntry::FunctionRegistryEntry(const FunctionRegistryEntry& p_other)
    : m_function(p_other.m_function ? p_other.m_function->copy() : nullptr), m_parameters(p_other.m_parameters) {}

FunctionRegistryEntry& FunctionRegistryEntry::operator=(const FunctionRegistryEntry& p_other) {
  if (this != &p_other) {
    // The copy is made before reset() deletes the old function, so a throwing copy() leaves this
    // entry unchanged.
    m_function.reset(p_other.m_function ? p_other.m_function->copy() : nullptr);
    m_parameters = p_other.m_parameters;
  }
  return *this;
}

// Needs the complete Function type, which the header only forward-declares.
FunctionRegistryEntry::~FunctionRegistryEntry() = default;

void FunctionRegistryEntry::print(std::ostream& p_os) const {
  p_os << "(";
  for (size_t i = 0; i < m_parameters.size(); ++i) {
    if (i > 0) p_os << ", ";
    p_os << m_parameters[i];
  }
  p_os << ") = ";
  if (m_function) m_function->print(p_os);
}

std::ostream& operator<<(std::ostream& p_os, const FunctionRegistryEntry& p_entry) {
  p_entry.print(p_os);
  return p_os;
}

void FunctionRegistry::registerFunction(const std::string& p_name, Function* p_function,
                                        const std::vector<std::string>& p_parameters) {
  // Replacing an entry makes pointers obtained earlier from lookUpFunction() dangle, unless
  // someone still holds the shared_ptr from entries().
  m_entries[p_name] = std::make_shared<FunctionRegistryEntry>(p_function, p_parameters);
}

void FunctionRegistry::registerFunction(const std::string& p_name, Function* p_function) {
  registerFunction(p_name, p_function, {});
}

void FunctionRegistry::removeFunction(const std::string& p_name) { m_entries.erase(p_name); }

void FunctionRegistry::clear() { m_entries.clear(); }

FunctionRegistryEntry* FunctionRegistry::lookUpFunction(const std::string& p_name) const {
  // Uses find() because operator[] would insert an empty entry for an unknown name.
  auto l_it = m_entries.find(p_name);
  return l_it == m_entries.end() ? nullptr : l_it->second.get();
}

FunctionRegistry& fReg() {
  static FunctionRegistry s_registry;
  return s_registry;
}

}  // namespace functions
}  // namespace zelkmc
