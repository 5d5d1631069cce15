/*
 * Looks a name up with find(), which inserts nothing, so an absent name and one with an empty text
 * both count as undefined.
 */
#include "zelk/misc/Environment.h"

namespace zelkmc {
namespace misc {

bool environment::definesValue(const std::string& p_name) const {
  auto l_it = find(p_name);
  return l_it != end() && !l_it->second.empty();
}

}  // namespace misc
}  // namespace zelkmc
