/*
 * Turns a count node into a COUNT_RESULT tree along two routes that share one enumeration.
 * enumerateCombinations binds the VARDEF children one after another through a varNameReplacer,
 * whose patternMatcher can veto a value, and calls a leaf action once the variables are bound. For
 * countToSum the leaf copies the condition with the names replaced and adds it to a SUM; for
 * countToCountXY it records which two variable ids the replaced condition compares. The pair route
 * depends on order: isApplicable() fills the id sets that operator() then reads. The last function
 * gathers statistics over finished COUNTXY nodes.
 */
#include "zelk/functions/repr/CountRewriting.h"

#include <algorithm>
#include <utility>

#include "zelk/functions/FunctionExceptions.h"
#include "zelk/functions/repr/RfdagsUtil.h"

namespace zelkmc {
namespace functions {

namespace {

// The condition is taken to be the last child, so this has to run before a COUNT_RESULT is
// appended to the count.
const RFDAGS& conditionOf(const RFDAGS& p_count) {
  if (p_count.children.empty()) throw InvalidArgumentNumberException(ZELK_FILELINE, Symbol::COUNT, 0, 2);
  return p_count.children.back();
}

// Calls p_leaf once for every accepted combination of the values of the count's bound
// variables (children 0, 1, ... that are VARDEF nodes). A variable's replacement is removed
// when its level is left, so that it cannot veto combinations of the shallower levels.
template <class Leaf>
void enumerateCombinations(const RFDAGS& p_count, varNameReplacer& p_replacer, unsigned p_k, Leaf& p_leaf) {
  // Recursion stops at the first child that is not a VARDEF, so the definitions must lead the
  // child list. With x in {A, B}, y in {C, D} and no veto the leaf runs four times: AC, AD, BC,
  // BD. A definition without values yields no leaf call.
  if (p_k < p_count.children.size() && p_count.children[p_k].symbol == Symbol::VARDEF) {
    const RFDAGS& l_definition = p_count.children[p_k];
    for (const RFDAGS& l_value : l_definition.children) {
      // The previous value of this variable has to go first: the matcher would otherwise compare
      // the new value with the old one of the same name and could refuse it. A refused value skips
      // the deeper levels as well.
      p_replacer.removeReplacement(l_definition.name);
      if (p_replacer.registerReplacement(l_definition.name, l_value.name))
        enumerateCombinations(p_count, p_replacer, p_k + 1, p_leaf);
    }
    p_replacer.removeReplacement(l_definition.name);
  } else {
    p_leaf();
  }
}

RFDAGS countResult(const RFDAGS& p_child) {
  RFDAGS l_result(Symbol::COUNT_RESULT);
  l_result.children.push_back(p_child);
  return l_result;
}

}  // namespace

patternMatcher::~patternMatcher() = default;

bool patternMatcher::match(std::string, std::string, std::string, std::string) { return true; }

equalSuffix::~equalSuffix() = default;

// A variable without a start position is unrestricted. With start 1 for both names, A12 goes with
// B12 because both leave 12, while A12 and B13 are refused.
bool equalSuffix::match(std::string p_name1, std::string p_value1, std::string p_name2, std::string p_value2) {
  auto l_it1 = suffixStart.find(p_name1);
  auto l_it2 = suffixStart.find(p_name2);
  if (l_it1 == suffixStart.end() || l_it2 == suffixStart.end()) return true;
  return p_value1.substr(l_it1->second) == p_value2.substr(l_it2->second);
}

patternMatcher* createMatcher(RFDAGS& p_pattern) {
  if (p_pattern.symbol != Symbol::EQS) return new patternMatcher();
  auto* l_matcher = new equalSuffix();
  for (const RFDAGS& l_suffix : p_pattern.children) {
    if (l_suffix.children.size() < 2) continue;
    // A NaN fails the range test below and so also ends up as 4294967295.
    double l_start = l_suffix.children[1].value;
    // A negative or huge start can never lie inside a name.
    unsigned l_nStart = l_start >= 0 && l_start < 4294967295.0 ? static_cast<unsigned>(l_start) : 4294967295u;
    l_matcher->suffixStart[l_suffix.children[0].name] = l_nStart;
  }
  return l_matcher;
}

void varNameReplacer::operator()(RFDAGS& p_node) {
  if (p_node.symbol != Symbol::IDENT && p_node.symbol != Symbol::VARIABLE) return;
  auto l_it = replacements.find(p_node.name);
  if (l_it != replacements.end()) p_node.name = l_it->second;
}

bool varNameReplacer::registerReplacement(std::string p_name, std::string p_value) {
  // The new pair is tested before it is stored, so a refusal leaves the map as it was.
  for (const auto& l_pair : replacements) {
    if (!matcher->match(l_pair.first, l_pair.second, p_name, p_value)) return false;
  }
  replacements[p_name] = p_value;
  return true;
}

void varNameReplacer::removeReplacement(std::string p_name) { replacements.erase(p_name); }

countToSum::countToSum(RFDAGS& p_node, patternMatcher* p_matcher)
    : m_replacer(p_matcher), m_node(p_node), m_expansion(Symbol::SUM) {}

void countToSum::process(unsigned p_k) {
  // The leaf works on a copy, so the condition in m_node keeps its bound names for the next
  // combination. The visitor reduces while it renames, so the copies reach the sum simplified.
  auto l_leaf = [this]() {
    RFDAGS l_condition(conditionOf(m_node));
    visitor<varNameReplacer> l_walk(m_replacer);
    l_walk(l_condition);
    m_expansion.children.push_back(std::move(l_condition));
  };
  enumerateCombinations(m_node, m_replacer, p_k, l_leaf);
}

// Combinations are appended to m_expansion, which is not cleared here, so one object is good for
// one call. Without an accepted combination the sum stays empty and evaluates to 0.
RFDAGS countToSum::operator()() {
  process(0);
  return countResult(m_expansion);
}

countToCountXY::countToCountXY(RFDAGS& p_node, patternMatcher* p_matcher, varIdSetter& p_setter)
    : m_node(p_node), m_replacer(p_matcher), m_ids(p_setter.ids), m_result(Symbol::COUNTXY) {}

countToCountXY::~countToCountXY() = default;

bool countToCountXY::checkNrVar() {
  unsigned l_n = 0;
  for (const RFDAGS& l_child : m_node.children)
    if (l_child.symbol == Symbol::VARDEF) ++l_n;
  return l_n == 2;
}

bool countToCountXY::checkBooleanExpression() {
  if (m_node.children.empty()) return false;
  const RFDAGS& l_condition = m_node.children.back();
  return l_condition.symbol == Symbol::AND && l_condition.children.size() == 2 &&
         l_condition.children[0].symbol == Symbol::EQ && l_condition.children[1].symbol == Symbol::EQ;
}

namespace {

// Ascending ids with steps of one; one step over exactly the given id is allowed.
bool isConsecutive(const std::set<unsigned>& p_ids, unsigned p_allowedGap) {
  // An empty set passes. With allowed id 5 the set {3, 4, 6, 7} passes, as 4 to 6 steps over 5;
  // {3, 5} with allowed id 6 fails.
  bool l_bFirst = true;
  unsigned l_previous = 0;
  for (unsigned l_id : p_ids) {
    if (!l_bFirst && l_id != l_previous + 1 && !(l_previous + 1 == p_allowedGap && l_id == p_allowedGap + 1))
      return false;
    l_bFirst = false;
    l_previous = l_id;
  }
  return true;
}

}  // namespace

// Looks for the table variables named directly in the condition, orders them so that the smaller
// id becomes m_xId, then enumerates the combinations to collect the ids that the bound names turn
// into. Names missing from the id table are passed over; a third known name makes the count
// unsuitable.
bool countToCountXY::checkVariableRange() {
  if (m_node.children.empty()) return false;
  std::set<std::string> l_names;
  varNameCollector l_collector(l_names);
  visitor<varNameCollector> l_walk(l_collector);
  // This visitor also reduces, so the walk simplifies the condition inside m_node itself.
  l_walk(m_node.children.back());
  unsigned l_nFound = 0;
  for (const std::string& l_name : l_names) {
    auto l_it = m_ids.find(l_name);
    if (l_it == m_ids.end()) continue;
    if (l_nFound == 0) {
      m_xId = l_it->second;
    } else if (l_nFound == 1) {
      m_yId = l_it->second;
      if (m_yId < m_xId) std::swap(m_xId, m_yId);
    } else {
      return false;
    }
    ++l_nFound;
  }
  m_distance = static_cast<int32_t>(m_yId - m_xId);
  process(0);
  // Without an accepted combination there is no range to count over.
  if (m_xIds.empty() || m_yIds.empty()) return false;
  return isConsecutive(m_xIds, m_xId) && isConsecutive(m_yIds, m_yId);
}

bool countToCountXY::isApplicable() { return checkNrVar() && checkBooleanExpression() && checkVariableRange(); }

void countToCountXY::process(unsigned p_k) {
  auto l_leaf = [this]() {
    RFDAGS l_condition(conditionOf(m_node));
    visitor<varNameReplacer> l_replace(m_replacer);
    l_replace(l_condition);
    std::set<std::string> l_names;
    varNameCollector l_collector(l_names);
    visitor<varNameCollector> l_collect(l_collector);
    l_collect(l_condition);
    uint32_t l_c = m_xId;
    uint32_t l_f = m_yId;
    unsigned l_nFound = 0;
    // Names come in alphabetical order, not in id order, so the ids decide the sides: with m_xId
    // 5, a first id 12 and a second id 3, the result is l_c 3 and l_f 12.
    for (const std::string& l_name : l_names) {
      auto l_it = m_ids.find(l_name);
      if (l_it == m_ids.end() || l_it->second == m_xId || l_it->second == m_yId) continue;
      ++l_nFound;
      if (l_nFound == 1) {
        l_c = l_it->second;
      } else if (l_nFound == 2) {
        if (l_it->second < m_xId) {
          l_f = l_c;
          l_c = l_it->second;
        } else {
          l_f = l_it->second;
        }
      }
    }
    // Unless exactly two further variables turn up, the combination is recorded as m_xId and m_yId
    // themselves.
    if (l_nFound != 2) {
      l_c = m_xId;
      l_f = m_yId;
    }
    m_xIds.insert(l_c);
    m_yIds.insert(l_f);
  };
  enumerateCombinations(m_node, m_replacer, p_k, l_leaf);
}

RFDAGS countToCountXY::operator()() {
  m_result.children.clear();
  auto l_ident = [](uint32_t p_id) { return RFDAGS(Symbol::IDENT, 0.0, std::string(), static_cast<int32_t>(p_id)); };
  // The children are, in order, the x id, the y id, the smallest and largest id of the x block and
  // the same for y. The sets are sorted, so begin and rbegin give the ends.
  m_result.children.push_back(l_ident(m_xId));
  m_result.children.push_back(l_ident(m_yId));
  m_result.children.push_back(l_ident(m_xIds.empty() ? 4294967295u : *m_xIds.begin()));
  m_result.children.push_back(l_ident(m_xIds.empty() ? 4294967295u : *m_xIds.rbegin()));
  m_result.children.push_back(l_ident(m_yIds.empty() ? 4294967295u : *m_yIds.begin()));
  m_result.children.push_back(l_ident(m_yIds.empty() ? 4294967295u : *m_yIds.rbegin()));
  return countResult(m_result);
}

void COUNTXYBookKeepingEvaluator::operator()(const RFDAGS& p_node) {
  if (p_node.symbol != Symbol::COUNTXY || p_node.children.size() < 6) return;
  auto l_id = [&p_node](size_t i) { return static_cast<unsigned>(p_node.children[i].id); };
  unsigned l_p = l_id(0), l_q = l_id(1), l_a = l_id(2), l_b = l_id(3), l_c = l_id(4), l_d = l_id(5);
  auto l_bp = bounds.find(l_p);
  auto l_bq = bounds.find(l_q);
  if (l_bp != bounds.end() && l_bq != bounds.end()) {
    maxX = std::max(maxX, l_bp->second);
    maxY = std::max(maxY, l_bq->second);
  } else {
    consistent = false;
  }
  ++countX[l_p];
  ++countY[l_q];
  // Absolute difference, arranged so that the unsigned subtraction cannot wrap.
  unsigned l_e = l_p > l_q ? l_p - l_q : l_q - l_p;
  // The first node with a given l_p fixes its distance. After ids 3 and 7 the distance 4 is stored
  // under both; a later node with 3 and 8 has distance 5 and clears consistent.
  auto l_dist = distances.find(l_p);
  if (l_dist != distances.end()) {
    if (l_dist->second != l_e) consistent = false;
  } else {
    distances[l_p] = l_e;
    distances[l_q] = l_e;
  }
  auto l_update = [](std::map<unsigned, unsigned>& p_map, unsigned p_key, unsigned p_value) {
    if (p_map.find(p_value) == p_map.end()) {
      p_map[p_key] = p_value;
    } else {
      unsigned& l_entry = p_map[p_key];
      if (p_value < l_entry) l_entry = p_value;
    }
  };
  l_update(xFirst, l_p, l_a);
  l_update(xLast, l_p, l_b);
  l_update(yFirst, l_q, l_c);
  l_update(yLast, l_q, l_d);
}

}  // namespace functions
}  // namespace zelkmc
