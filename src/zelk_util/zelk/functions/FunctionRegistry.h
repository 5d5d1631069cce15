// The table of named functions: user functions with their parameter names, constants,
// enumeration constants and template definitions.
#pragma once
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zelkmc {
namespace functions {

class Function;

// One registered function (owned) and its parameter names in declaration order. A copy owns a
// copy of the function.
class FunctionRegistryEntry {
 public:
  FunctionRegistryEntry(Function* p_function, const std::vector<std::string>& p_parameters);
  FunctionRegistryEntry(const FunctionRegistryEntry& p_other);
  FunctionRegistryEntry& operator=(const FunctionRegistryEntry& p_other);
  ~FunctionRegistryEntry();

  Function* getFunction() const { return m_function.get(); }
  const std::vector<std::string>& getParameters() const { return m_parameters; }

  // "(" parameters joined by ", " ") = " function.
  void print(std::ostream& p_os) const;

 private:
  std::unique_ptr<Function> m_function;
  std::vector<std::string> m_parameters;
};

std::ostream& operator<<(std::ostream& p_os, const FunctionRegistryEntry& p_entry);

class FunctionRegistry {
 public:
  using Map = std::map<std::string, std::shared_ptr<FunctionRegistryEntry>>;

  // Stores the function (which the new entry owns from now on) under the name, replacing any
  // earlier entry of that name.
  void registerFunction(const std::string& p_name, Function* p_function,
                        const std::vector<std::string>& p_parameters);
  void registerFunction(const std::string& p_name, Function* p_function);
  void removeFunction(const std::string& p_name);
  void clear();
  // The entry of the name (owned by the registry), or null.
  FunctionRegistryEntry* lookUpFunction(const std::string& p_name) const;
  size_t size() const { return m_entries.size(); }
  const Map& entries() const { return m_entries; }

 private:
  Map m_entries;
};

// A process-wide registry for callers that want a shared table; not locked.
FunctionRegistry& fReg();

}  // namespace functions
}  // namespace zelkmc
