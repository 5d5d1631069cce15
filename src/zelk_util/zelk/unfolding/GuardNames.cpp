/*
 * Cleans the list of names to enumerate and prints operator kinds for error messages.
 */
#include "zelk/unfolding/GuardNames.h"

#include <algorithm>
#include <sstream>

namespace zelkmc {
namespace unfolding {

void dropUnknownNames(std::vector<std::string>& p_names, const std::vector<std::string>& p_given,
                      const colexpr::environment& p_env) {
  p_names.erase(std::remove_if(p_names.begin(), p_names.end(),
                               [&](const std::string& p_name) {
                                 // A name goes only if both tests fail: one the caller gave stays
                                 // even when the environment has no such variable.
                                 return !p_env.isVariable(p_name) &&
                                        std::find(p_given.begin(), p_given.end(), p_name) == p_given.end();
                               }),
                p_names.end());
}

std::string kindText(colexpr::Symbol::TType p_kind) {
  std::ostringstream l_os;
  l_os << p_kind;
  return l_os.str();
}

}  // namespace unfolding
}  // namespace zelkmc
