// The special kinetic forms of the simulator function: grid moves, linlog and pair counts.
#include <cmath>

#include "zelk/functions/FunctionArgument.h"
#include "zelk/functions/FunctionExceptions.h"
#include "zelk/functions/repr/SimulatorFunction.h"

namespace zelkmc {
namespace functions {

namespace {

// Reads the two numbers that end a grid variable's name (name_x_y): the last two digit runs
// that follow an underscore, the second one ending the text or followed by any non-digit.
class GridPattern {
 public:
  // Runs a small state machine over the text: 0 waits for an underscore, 1 has seen one, 2
  // collects the first number, 3 has seen the underscore after it, 4 collects the second and 5 is
  // done. For p_3_12 it ends with x = 3 and y = 12. A text without a match returns false and
  // leaves the numbers of the previous call in place.
  bool operator()(const std::string& p_text) {
    m_state = 0;
    std::string l_x, l_y, l_run;
    for (char l_c : p_text) {
      bool l_bDigit = l_c >= '0' && l_c <= '9';
      switch (m_state) {
        case 0: m_state = l_c == '_' ? 1 : 0; break;
        case 1:
          if (l_bDigit) {
            m_state = 2;
            // Assigning rather than appending drops digits left over from an attempt that failed
            // earlier in the text.
            l_x.assign(1, l_c);
          } else {
            m_state = l_c == '_' ? 1 : 0;
          }
          break;
        case 2:
          if (l_bDigit) l_x += l_c;
          else m_state = l_c == '_' ? 3 : 0;
          // Any other character after the first number starts the search again, so a_1b_2_3 gives
          // 2 and 3.
          break;
        case 3:
          if (l_bDigit) {
            m_state = 4;
            l_y.assign(1, l_c);
          } else {
            m_state = l_c == '_' ? 3 : 0;
          }
          break;
        case 4:
          if (l_bDigit) l_y += l_c;
          else m_state = 5;
          break;
        default: break;
      }
      // The break statements above leave only the switch; this one ends the loop.
      if (m_state == 5) break;
    }
    // A second number that runs to the end of the text has no following character to move state 4
    // on to 5.
    if (m_state == 4) m_state = 5;
    if (m_state != 5) return false;
    // Both strings hold at least one digit here, so std::stoul can fail only on a number too large
    // for unsigned long, which it reports with std::out_of_range.
    m_x = std::stoul(l_x);
    m_y = std::stoul(l_y);
    return true;
  }

  unsigned long x() const { return m_x; }
  unsigned long y() const { return m_y; }

 private:
  int m_state = 0;
  unsigned long m_x = 0;
  unsigned long m_y = 0;
};

}  // namespace

SimulatorFunction::GridCache SimulatorFunction::readGrid(const RFDAGS& p_first, const RFDAGS& p_last) {
  if (p_first.id < 0) throw UnresolvedVariableException(ZELK_FILELINE, p_first.toString(), "Move2DGrid");
  GridCache l_grid;
  l_grid.firstName = p_first.name;
  l_grid.lastName = p_last.name;
  l_grid.firstId = p_first.id;
  l_grid.lastId = p_last.id;
  l_grid.base = static_cast<uint32_t>(p_first.id);
  // One pattern object serves both corners, so x and y of the first must be taken out before the
  // second name is matched.
  GridPattern l_pattern;
  if (!l_pattern(p_first.name)) throw exc::Exc(ZELK_FILELINE, "wrong formula Move2DGrid\n");
  l_grid.x0 = static_cast<uint32_t>(l_pattern.x());
  l_grid.y0 = static_cast<uint32_t>(l_pattern.y());
  if (!l_pattern(p_last.name)) throw exc::Exc(ZELK_FILELINE, "wrong formula Move2DGrid\n");
  l_grid.x1 = static_cast<uint32_t>(l_pattern.x());
  l_grid.y1 = static_cast<uint32_t>(l_pattern.y());
  l_grid.valid = true;
  return l_grid;
}

void SimulatorFunction::InitMove2DGrid(const RFDAGS& p_first, const RFDAGS& p_last) const {
  m_grid = GridCache();
  // Only a complete grid enters the cache, so a failed reading is retried next time.
  m_grid = readGrid(p_first, p_last);
}

unsigned SimulatorFunction::Move2DGrid(unsigned p_x, unsigned p_y, const RFDAGS& p_first,
                                       const RFDAGS& p_last) const {
  if (!m_grid.valid) InitMove2DGrid(p_first, p_last);
  // Ids are compared as well as names, so a grid cached before the variables were renumbered does
  // not supply its old base.
  bool l_bCached = m_grid.firstId == p_first.id && m_grid.lastId == p_last.id && m_grid.firstName == p_first.name &&
                   m_grid.lastName == p_last.name;
  // A second grid in the same function is read each time instead of reusing the first one.
  GridCache l_other;
  if (!l_bCached) l_other = readGrid(p_first, p_last);
  const GridCache& l_grid = l_bCached ? m_grid : l_other;
  // Both corners are inclusive, and the check keeps the unsigned differences below from wrapping.
  // Ids are expected to run through y first, then x: with corners _1_1 (id 10) and _3_4, cell (2,
  // 3) is 10 + 1 * 4 + 2 = 16.
  if (l_grid.x0 <= p_x && p_x <= l_grid.x1 && l_grid.y0 <= p_y && p_y <= l_grid.y1)
    return l_grid.base + (p_x - l_grid.x0) * (l_grid.y1 - l_grid.y0 + 1) + (p_y - l_grid.y0);
  throw exc::Exc(ZELK_FILELINE, "Move2DGrid: index out of bounds\n");
}

// Computes p_x * (1 + sum of exponent * ln(value / reference)). With the single triple (4, 10, 2),
// variable 4 at 20 and p_x = 3, this is 3 * (1 + 2 * ln 2), about 7.16; at the reference value 10
// the sum vanishes and p_x comes back.
double SimulatorFunction::LinLog(double p_x, const FunctionArgument* p_arg) const {
  if (m_parameters.empty() || m_parameters.size() % 3 != 0)
    throw exc::Exc(ZELK_FILELINE, "linlog not initialized correctly!");
  if (!p_arg) throw UnresolvedVariableException(ZELK_FILELINE, "linlog", toString());
  double l_r = 1.0;
  for (size_t i = 0; i < m_parameters.size(); i += 3) {
    double l_v = static_cast<double>(p_arg->get(m_parameters[i]));
    double l_ref = static_cast<double>(m_parameters[i + 1]);
    double l_e = static_cast<double>(m_parameters[i + 2]);
    l_r = l_r + l_e * std::log(l_v / l_ref);
  }
  return l_r * p_x;
}

double SimulatorFunction::NLinLog(double p_x, const FunctionArgument* p_arg) const {
  double l_v = LinLog(p_x, p_arg);
  // A value of 0 makes the logarithm minus infinity, and a negative result of that kind also
  // becomes 0 here; NaN passes through unchanged.
  return l_v < 0.0 ? 0.0 : l_v;
}

// Replaces the whole list. Its length is checked only when LinLog uses it.
void SimulatorFunction::SetValues(const std::vector<unsigned>& p_values) const { m_parameters = p_values; }

unsigned SimulatorFunction::CountXY(unsigned p_x, unsigned p_y, const RFDAGS& p_first, const RFDAGS& p_last,
                                    const RFDAGS& p_firstY, const RFDAGS&, const FunctionArgument* p_arg) const {
  // A negative id would turn into a huge index in the casts below.
  for (const RFDAGS* l_node : {&p_first, &p_last, &p_firstY})
    if (l_node->id < 0) throw UnresolvedVariableException(ZELK_FILELINE, l_node->toString(), toString());
  if (!p_arg) throw UnresolvedVariableException(ZELK_FILELINE, p_first.toString(), toString());
  unsigned l_count = 0;
  uint32_t j = static_cast<uint32_t>(p_firstY.id);
  // Walks both id ranges in step, the last id included: first 5, last 7 and firstY 20 compare the
  // pairs (5, 20), (6, 21) and (7, 22). A last id below the first gives 0.
  for (uint32_t i = static_cast<uint32_t>(p_first.id); i <= static_cast<uint32_t>(p_last.id); ++i, ++j) {
    if (p_arg->get(i) == p_x && p_arg->get(j) == p_y) ++l_count;
  }
  return l_count;
}

double SimulatorFunction::MassAction(double, FunctionArgument*) const {
  throw ForbiddenOperationException(ZELK_FILELINE, Symbol::MA, toString());
}

double SimulatorFunction::LevelInterpretation(double, double, FunctionArgument*) const {
  throw ForbiddenOperationException(ZELK_FILELINE, Symbol::BIOLEVEL, toString());
}

double SimulatorFunction::GetConstantValue(FunctionArgument* p_arg) const {
  // The rate constant is the first child; a node without children falls through to 0.
  if ((m_tree.symbol == Symbol::MA || m_tree.symbol == Symbol::BIOMASS) && !m_tree.children.empty())
    return compute_(m_tree.children[0], p_arg);
  return 0.0;
}

double SimulatorFunction::BinomialCoefficient(double p_n, double p_k) const { return boundedBinomial(p_n, p_k); }

}  // namespace functions
}  // namespace zelkmc
