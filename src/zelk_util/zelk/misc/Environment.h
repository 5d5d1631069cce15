// A mapping from names to value texts, ordered by name; the net builders keep the value set
// selected per constant group in one.
#pragma once
#include <map>
#include <string>

namespace zelkmc {
namespace misc {

class environment : public std::map<std::string, std::string> {
 public:
  // True when the name maps to a non-empty text.
  bool definesValue(const std::string& p_name) const;
};

}  // namespace misc
}  // namespace zelkmc
