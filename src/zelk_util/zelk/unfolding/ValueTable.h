// The value combinations that some variables of a binding may take together, as the tokens of
// a place allow them; the variables outside the table stay free. Values are those a guard
// representation gives: an integer colour, or the position of a string colour in its set.
#pragma once
#include <string>
#include <vector>

namespace zelkmc {
namespace unfolding {

using value_row = std::vector<int>;

// Rows kept elsewhere, [first, last) of one vector of them, which stays as it is while the
// table is read.
struct row_span {
  const value_row* first = nullptr;
  const value_row* last = nullptr;
  const value_row* begin() const { return first; }
  const value_row* end() const { return last; }
  size_t size() const { return size_t(last - first); }
  bool empty() const { return first == last; }
};

struct value_table {
  std::vector<std::string> variables;
  row_span rows;  // each in the order of variables
};

using value_tables = std::vector<value_table>;

}  // namespace unfolding
}  // namespace zelkmc
