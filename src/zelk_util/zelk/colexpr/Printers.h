// The printers of colour-expression trees: fully bracketed expression text, linearised leaves
// (name suffixes of unfolded nodes), kinds for debugging, and expression text with the
// variables replaced by their current values.
#pragma once
#include <set>
#include <sstream>
#include <string>

#include "zelk/colexpr/Walkers.h"

namespace zelkmc {
namespace colexpr {

class environment;

using print_result = misc::result_dummy<misc::expression<colexpr_node>>;

// The plain printer. Kinds it cannot print throw exc::Exc "illegal operator in
// stringBuilder::pre_order <kind>\n" (or in_order).
class stringBuilder : public misc::const_operation<print_result> {
 public:
  ~stringBuilder() override = default;
  print_result pre_order(const colexpr_node& p_node) override;
  print_result post_order(const colexpr_node& p_node) override;
  print_result in_order(const colexpr_node& p_node) override;
  std::string str() const { return m_stream.str(); }

 protected:
  std::ostringstream m_stream;
};

// Only the leaves, each behind "_": (a,1) gives "_a_1". A DOT leaf throws.
class linearisingStringBuilder : public stringBuilder {
 public:
  print_result pre_order(const colexpr_node& p_node) override;
  print_result post_order(const colexpr_node& p_node) override;
  print_result in_order(const colexpr_node& p_node) override;
};

class symbolStringBuilder : public stringBuilder {
 public:
  print_result pre_order(const colexpr_node& p_node) override;
  print_result post_order(const colexpr_node& p_node) override;
  print_result in_order(const colexpr_node& p_node) override;
};

// Expression text with integer and string variables replaced by their current values; other
// names outside set definitions are followed by the separator unless they are registered
// functions. Keeps references to the environment and the separator, which must outlive it.
class stringBuilderWithColorResolution : public stringBuilder {
 public:
  stringBuilderWithColorResolution(const environment& p_env, const std::string& p_separator);
  print_result pre_order(const colexpr_node& p_node) override;
  print_result post_order(const colexpr_node& p_node) override;
  print_result in_order(const colexpr_node& p_node) override;
  // The names in the set get the separator between "_" and "_" (a tuple colour in brackets).
  void bracketNames(const std::set<std::string>* p_names) { m_pBracketed = p_names; }

 private:
  const environment& m_env;
  const std::string& m_separator;
  bool m_bOutsideSet = true;
  const std::set<std::string>* m_pBracketed = nullptr;
};

}  // namespace colexpr
}  // namespace zelkmc
