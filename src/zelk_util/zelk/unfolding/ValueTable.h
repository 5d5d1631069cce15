// The value combinations that some variables of a binding may take together, as the tokens of
// a place allow them; the variables outside the table stay free. Values are those a guard
// representation gives: an integer colour, or the position of a string colour in its set.
#pragma once
#include <string>
#include <vector>

namespace zelkmc {
namespace unfolding {

struct value_table {
  std::vector<std::string> variables;
  std::vector<std::vector<int>> rows;  // each in the order of variables
};

using value_tables = std::vector<value_table>;

}  // namespace unfolding
}  // namespace zelkmc
