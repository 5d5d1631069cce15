// Rewriting of count(...) into something the evaluators can compute: a sum of the condition
// with the bound names replaced by every accepted combination of values, or, on request and for
// a special shape, a pair count over two blocks of variable ids.
#pragma once
#include <map>
#include <set>
#include <string>

#include "zelk/functions/RFDAGS.h"

namespace zelkmc {
namespace functions {

struct varIdSetter;

// Decides whether two bound values may be combined; the base accepts everything.
class patternMatcher {
 public:
  virtual ~patternMatcher();
  virtual bool match(std::string p_name1, std::string p_value1, std::string p_name2, std::string p_value2);
};

// Accepts a pair of values when their names end in the same text from the given start
// positions on. Throws std::out_of_range for a start beyond the end of a value.
class equalSuffix : public patternMatcher {
 public:
  ~equalSuffix() override;
  bool match(std::string p_name1, std::string p_value1, std::string p_name2, std::string p_value2) override;
  std::map<std::string, unsigned> suffixStart;
};

// A new matcher for a count's pattern node (EQS gives equalSuffix, anything else the base);
// the caller owns it.
patternMatcher* createMatcher(RFDAGS& p_pattern);

// Renames bound variables to their current values; a replacement is registered only when the
// matcher accepts it together with every other registered one.
class varNameReplacer {
 public:
  explicit varNameReplacer(patternMatcher* p_matcher) : matcher(p_matcher) {}
  void operator()(RFDAGS& p_node);
  bool registerReplacement(std::string p_name, std::string p_value);
  void removeReplacement(std::string p_name);

  patternMatcher* matcher;  // borrowed
  std::map<std::string, std::string> replacements;
};

// Expands a count into a sum of its condition, one copy per accepted combination.
class countToSum {
 public:
  countToSum(RFDAGS& p_node, patternMatcher* p_matcher);
  void process(unsigned p_k);
  // The COUNT_RESULT node holding the sum.
  RFDAGS operator()();

 private:
  varNameReplacer m_replacer;
  RFDAGS& m_node;
  RFDAGS m_expansion;
};

// Rewrites a count of two bound variables whose condition is a conjunction of two equalities
// into a pair count over two blocks of consecutive variable ids.
class countToCountXY {
 public:
  countToCountXY(RFDAGS& p_node, patternMatcher* p_matcher, varIdSetter& p_setter);
  ~countToCountXY();
  bool checkNrVar();
  bool checkBooleanExpression();
  bool checkVariableRange();
  bool isApplicable();
  void process(unsigned p_k);
  // The COUNT_RESULT node holding the pair count; only after isApplicable() answered true.
  RFDAGS operator()();

 private:
  RFDAGS& m_node;
  varNameReplacer m_replacer;
  const std::map<std::string, unsigned>& m_ids;
  uint32_t m_xId = 4294967295u;
  uint32_t m_yId = 4294967295u;
  int32_t m_distance = -1;
  std::set<unsigned> m_xIds;
  std::set<unsigned> m_yIds;
  RFDAGS m_result;
};

// Consistency bookkeeping over pair-count nodes.
class COUNTXYBookKeepingEvaluator {
 public:
  void operator()(const RFDAGS& p_node);

  std::map<unsigned, unsigned> bounds;
  bool consistent = true;
  unsigned maxX = 0;
  unsigned maxY = 0;
  std::map<unsigned, unsigned> countX;
  std::map<unsigned, unsigned> countY;
  std::map<unsigned, unsigned> distances;
  std::map<unsigned, unsigned> xFirst;
  std::map<unsigned, unsigned> xLast;
  std::map<unsigned, unsigned> yFirst;
  std::map<unsigned, unsigned> yLast;
};

}  // namespace functions
}  // namespace zelkmc
