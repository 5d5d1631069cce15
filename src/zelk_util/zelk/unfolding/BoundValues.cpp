/*
 * Holds the values of one solution at a time and writes them into the environment only when they
 * are needed there. The constructor works out each variable's kind and range, read takes over a
 * solution, and bind passes it on at most once per read. The suffix text of a value in range is
 * stored when the value is first seen, so a solution made up of seen values leaves the environment
 * untouched until the binder is called.
 */
#include "zelk/unfolding/BoundValues.h"

#include "zelk/auxi/Convert.h"
#include "zelk/unfolding/NetUnfolder.h"

namespace zelkmc {
namespace unfolding {

namespace {

// Tables per value stay small; the values of a variable with a larger range are bound for
// every solution and never remembered.
const int64_t kMaxRange = int64_t(1) << 20;

}  // namespace

// The binder captures this, so the object has to stay at its address.
bound_values::bound_values(colexpr::environment& p_env, const std::vector<std::string>& p_names, bool p_valueNames)
    : m_env(p_env), m_names(p_names), m_values(p_names.size()), m_binder([this]() { bind(); }) {
  for (const std::string& l_name : p_names) {
    const bool l_bInt = p_env.isIntVariable(l_name);
    ValueRange l_range;
    std::shared_ptr<const ds::IntSet::NameMap> l_valueNames;
    if (l_bInt) {
      const ds::IntSet& l_set = p_env.getIntVarColorset(l_name);
      if (p_valueNames) l_valueNames = l_set.names();
      if (l_valueNames && l_valueNames->empty()) l_valueNames.reset();
      // The difference is taken in 64 bits because max - min can overflow an int. A set from 3 to
      // 7 gives low 3 and size 5; an empty or too wide set keeps size 0.
      if (!l_set.empty() && int64_t(l_set.max()) - l_set.min() < kMaxRange)
        l_range = ValueRange{l_set.min(), int(int64_t(l_set.max()) - l_set.min() + 1)};
    } else if (p_env.isStringVariable(l_name)) {
      // The values of a string variable are indices into its colour set, so they start at 0.
      const size_t l_size = p_env.getStringVarColorset(l_name).size();
      if (int64_t(l_size) <= kMaxRange) l_range = ValueRange{0, int(l_size)};
    }
    const bool l_bInName = l_name.find("_ALL_VAR_") == std::string::npos;
    auto l_fInside = [](const std::string& p_value) { return p_value.find('_') != std::string::npos; };
    if (l_bInName && !m_bNamesMayMeet) {
      if (l_valueNames)
        for (const auto& l_named : *l_valueNames) m_bNamesMayMeet = m_bNamesMayMeet || l_fInside(l_named.second);
      else if (!l_bInt && p_env.isStringVariable(l_name))
        for (const std::string& l_value : p_env.getStringVarColorset(l_name))
          m_bNamesMayMeet = m_bNamesMayMeet || l_fInside(l_value);
    }
    m_isInt.push_back(l_bInt);
    m_valueNames.push_back(std::move(l_valueNames));
    m_inName.push_back(l_bInName);
    m_ranges.push_back(l_range);
    // An empty text marks a value not yet seen; a stored one is never empty, as suffixText starts
    // it with "_".
    m_suffixes.emplace_back(size_t(l_range.size));
  }
}

void bound_values::read(const guard_solutions& p_solution) {
  m_bBound = false;
  bool l_bKnown = true;
  for (size_t i = 0; i < m_names.size(); ++i) {
    m_values[i] = p_solution.value(m_names[i]);
    const int64_t l_offset = int64_t(m_values[i]) - m_ranges[i].low;
    // A value outside the table counts as unknown, so its solution is bound at once and
    // appendSuffix can still ask the environment for its text.
    if (l_offset < 0 || l_offset >= m_ranges[i].size || m_suffixes[i][size_t(l_offset)].empty()) l_bKnown = false;
  }
  if (l_bKnown) return;
  bind();
  for (size_t i = 0; i < m_names.size(); ++i) {
    const int64_t l_offset = int64_t(m_values[i]) - m_ranges[i].low;
    // This has to follow bind: suffixText reads the text of a string value from the environment.
    if (l_offset >= 0 && l_offset < m_ranges[i].size && m_suffixes[i][size_t(l_offset)].empty())
      m_suffixes[i][size_t(l_offset)] = suffixText(i);
  }
}

void bound_values::bind() {
  if (m_bBound) return;
  for (size_t i = 0; i < m_names.size(); ++i) {
    if (m_isInt[i])
      m_env.setIntVarValue(m_names[i], m_values[i]);
    else
      m_env.setStringVarValue(m_names[i], m_values[i]);
  }
  m_bBound = true;
}

void bound_values::appendSuffix(std::string& p_name, size_t p_index) const {
  const int64_t l_offset = int64_t(m_values[p_index]) - m_ranges[p_index].low;
  if (l_offset >= 0 && l_offset < m_ranges[p_index].size)
    p_name += m_suffixes[p_index][size_t(l_offset)];
  else
    p_name += suffixText(p_index);
}

std::string bound_values::suffixText(size_t p_index) const {
  if (const auto& l_names = m_valueNames[p_index]) {
    const auto l_named = l_names->find(m_values[p_index]);
    if (l_named != l_names->end()) return "_" + l_named->second;
  }
  return "_" + (m_isInt[p_index] ? aux::toString(m_values[p_index]) : m_env.getStringVarValue(m_names[p_index]));
}

}  // namespace unfolding
}  // namespace zelkmc
