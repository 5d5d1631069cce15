#include "zelk/unfolding/GuardNames.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

#include "zelk/functions/Function.h"
#include "zelk/functions/FunctionArgument.h"
#include "zelk/functions/FunctionRegistry.h"

namespace zelkmc {
namespace unfolding {

void dropUnknownNames(std::vector<std::string>& p_names, const std::vector<std::string>& p_given,
                      const colexpr::environment& p_env) {
  p_names.erase(std::remove_if(p_names.begin(), p_names.end(),
                               [&](const std::string& p_name) {
                                 return !p_env.isVariable(p_name) &&
                                        std::find(p_given.begin(), p_given.end(), p_name) == p_given.end();
                               }),
                p_names.end());
}

bool registeredConstant(const colexpr::environment& p_env, const std::string& p_name, int& p_value) {
  const functions::FunctionRegistryEntry* l_entry = p_env.functionRegistry.lookUpFunction(p_name);
  if (!l_entry || !l_entry->getFunction()) return false;
  std::unique_ptr<functions::FunctionArgument> l_arg(l_entry->getFunction()->createFunctionArgument());
  p_value = static_cast<int>(std::trunc(l_entry->getFunction()->compute(l_arg.get(), 0)));
  return true;
}

std::string kindText(colexpr::Symbol::TType p_kind) {
  std::ostringstream l_os;
  l_os << p_kind;
  return l_os.str();
}

}  // namespace unfolding
}  // namespace zelkmc
