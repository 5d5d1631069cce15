// The value combinations that some variables of a binding may take together, as the tokens of
// a place allow them; the variables outside the table stay free. Values are those a guard
// representation gives: an integer colour, or the position of a string colour in its set.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace zelkmc {
namespace unfolding {

// Rows kept elsewhere, side by side in one buffer of width values each, which stays as it is
// while the table is read.
struct row_span {
  const int* first = nullptr;
  size_t count = 0;
  size_t width = 0;
  const int* row(size_t p_index) const { return first + p_index * width; }
  size_t size() const { return count; }
  bool empty() const { return count == 0; }
};

struct value_table {
  std::vector<std::string> variables;
  row_span rows;  // each in the order of variables
};

using value_tables = std::vector<value_table>;

}  // namespace unfolding
}  // namespace zelkmc
