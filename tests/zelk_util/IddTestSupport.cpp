/*
 * Checks interval decision diagrams against a plain model that holds one bit for each state of a
 * small box. randomSet applies the same operations to a diagram and to a bit vector, and bitsOf
 * reads a diagram back into bits through contains, so that a test can compare the two. Both sides
 * number the states by Box::state. The diagram library is started and stopped by static calls, so
 * diagrams belong within the lifetime of a Universe.
 */
#include "IddTestSupport.h"

#include <set>

#include "zelk/ulist/UList.h"

namespace idd_test {

using namespace zelkmc::idd;
using zelkmc::ulist::ULItor;

zelkmc::idd::IDDInit config(unsigned p_nNodes) { return IDDInit{p_nNodes, 12, 12, 12, 10, 10, 10, 4096, 32}; }

Universe::Universe(unsigned p_nVars, unsigned p_nNodes, std::vector<std::string> p_names)
    : m_dict(new zelkmc::dd::BasicDictionary(p_nVars)) {
  // Names may run short: {"a"} with three variables gives a, x1, x2.
  for (unsigned v = 0; v < p_nVars; ++v) m_dict->setName(v, v < p_names.size() ? p_names[v] : "x" + std::to_string(v));
  Idd::init(m_dict.get(), config(p_nNodes));
}

// The body runs before m_dict is destroyed, so the dictionary given to init still exists during
// the shutdown.
Universe::~Universe() { Idd::done(); }

size_t Box::size() const {
  size_t l_n = 1;
  for (unsigned v = 0; v < nVars; ++v) l_n *= domain;
  return l_n;
}

std::vector<unsigned> Box::state(size_t p_nIndex) const {
  std::vector<unsigned> l_state(nVars);
  // The last variable is the lowest digit: with two variables and domain 3, index 5 gives 5 % 3 =
  // 2, then 1, so {1, 2}, which index() turns back into 1 * 3 + 2 = 5.
  for (unsigned v = nVars; v-- > 0;) {
    l_state[v] = unsigned(p_nIndex % domain);
    p_nIndex /= domain;
  }
  return l_state;
}

size_t Box::index(const std::vector<unsigned>& p_state) const {
  size_t l_n = 0;
  for (unsigned v = 0; v < nVars; ++v) l_n = l_n * domain + p_state[v];
  return l_n;
}

Idd Box::all() const {
  Idd l_all(Idd::ONE);
  for (unsigned v = 0; v < nVars; ++v) l_all = intsec(l_all, Idd(Idd::LT, v, domain));
  return l_all;
}

bool contains(unsigned p_nRoot, const std::vector<unsigned>& p_state) {
  unsigned n = p_nRoot;
  while (n > 1) {
    const Node* l_node = Idd::getNode(n);
    const unsigned l_nValue = p_state.at(l_node->var);
    ULItor l_kid = l_node->children.begin();
    // A boundary is the first value of the next interval: with bounds 2 and 5, values 0 and 1 take
    // the first child, 2 to 4 the second and 5 upwards the third.
    for (ULItor l_b = l_node->bounds.begin(); l_b != l_node->bounds.end() && *l_b <= l_nValue; ++l_b) ++l_kid;
    n = *l_kid;
  }
  return n == 1;
}

Bits bitsOf(const Idd& p_set, const Box& p_box) {
  Bits l_bits(p_box.size());
  for (size_t i = 0; i < l_bits.size(); ++i) l_bits[i] = contains(p_set.getRoot(), p_box.state(i));
  return l_bits;
}

size_t count(const Bits& p_bits) {
  size_t l_n = 0;
  for (bool b : p_bits) l_n += b;
  return l_n;
}

namespace {
Bits compare(const Box& p_box, Idd::EqType p_kind, unsigned p_nVar, unsigned c) {
  Bits l_bits(p_box.size());
  for (size_t i = 0; i < l_bits.size(); ++i) {
    const unsigned x = p_box.state(i)[p_nVar];
    switch (p_kind) {
      case Idd::EQ: l_bits[i] = x == c; break;
      case Idd::NEQ: l_bits[i] = x != c; break;
      case Idd::LT: l_bits[i] = x < c; break;
      case Idd::GT: l_bits[i] = x > c; break;
      case Idd::GE: l_bits[i] = x >= c; break;
      case Idd::LE: l_bits[i] = x <= c; break;
    }
  }
  return l_bits;
}
}  // namespace

RandomSet randomSet(std::mt19937& p_rng, const Box& p_box, int p_nDepth) {
  // At depth 0 only the comparison can be drawn, which ends the recursion. Above that, 1 to 3
  // combine two sets and 4 complements one.
  std::uniform_int_distribution<int> l_op(0, p_nDepth <= 0 ? 0 : 4);
  switch (l_op(p_rng)) {
    case 0: {
      const Idd::EqType l_kind = Idd::EqType(std::uniform_int_distribution<int>(0, 5)(p_rng));
      const unsigned l_nVar = std::uniform_int_distribution<unsigned>(0, p_box.nVars - 1)(p_rng);
      // The constant may equal the domain, one past the largest value in the box, so that empty
      // and full comparisons come up too.
      const unsigned c = std::uniform_int_distribution<unsigned>(0, p_box.domain)(p_rng);
      return RandomSet{intsec(Idd(l_kind, l_nVar, c), p_box.all()), compare(p_box, l_kind, l_nVar, c)};
    }
    case 4: {
      RandomSet x = randomSet(p_rng, p_box, p_nDepth - 1);
      Bits l_bits(x.bits.size());
      for (size_t i = 0; i < l_bits.size(); ++i) l_bits[i] = !x.bits[i];
      // The complement also takes in states outside the box, which the bits cannot show; the
      // intersection cuts them off.
      return RandomSet{intsec(neg(x.set), p_box.all()), l_bits};
    }
    default: {
      // A fresh draw from 0 to 4: 0 and 3 give union, 1 and 4 intersection, 2 difference.
      const int l_nOp = l_op(p_rng) % 3;
      RandomSet x = randomSet(p_rng, p_box, p_nDepth - 1);
      RandomSet y = randomSet(p_rng, p_box, p_nDepth - 1);
      Bits l_bits(x.bits.size());
      for (size_t i = 0; i < l_bits.size(); ++i)
        l_bits[i] = l_nOp == 0 ? (x.bits[i] || y.bits[i]) : l_nOp == 1 ? (x.bits[i] && y.bits[i]) : (x.bits[i] && !y.bits[i]);
      Idd l_set = l_nOp == 0 ? unio(x.set, y.set) : l_nOp == 1 ? intsec(x.set, y.set) : diff(x.set, y.set);
      return RandomSet{l_set, l_bits};
    }
  }
}

std::vector<unsigned> listValues(const zelkmc::ulist::UList& p_list) {
  std::vector<unsigned> l_values;
  for (ULItor i = p_list.begin(); i != p_list.end(); ++i) l_values.push_back(*i);
  return l_values;
}

::testing::AssertionResult canonical(unsigned p_nRoot) {
  std::set<unsigned> l_seen;
  std::vector<unsigned> l_todo{p_nRoot};
  while (!l_todo.empty()) {
    const unsigned n = l_todo.back();
    l_todo.pop_back();
    // Terminals have nothing to check, and a node shared by several parents is checked once.
    if (n < 2 || !l_seen.insert(n).second) continue;
    const Node* l_node = Idd::getNode(n);
    std::vector<unsigned> l_kids, l_bounds;
    for (ULItor i = l_node->children.begin(); i != l_node->children.end(); ++i) l_kids.push_back(*i);
    for (ULItor i = l_node->bounds.begin(); i != l_node->bounds.end(); ++i) l_bounds.push_back(*i);
    const std::string l_where = "node " + std::to_string(n) + ": ";
    if (l_kids.size() < 2 || l_kids.size() != l_bounds.size() + 1)
      return ::testing::AssertionFailure() << l_where << "list lengths";
    for (size_t i = 0; i < l_bounds.size(); ++i) {
      // A boundary of 0, or one no larger than its predecessor, would leave an interval without
      // values.
      if (l_bounds[i] == 0 || (i > 0 && l_bounds[i] <= l_bounds[i - 1]))
        return ::testing::AssertionFailure() << l_where << "boundaries";
    }
    for (size_t i = 0; i < l_kids.size(); ++i) {
      // Neighbouring intervals with the same child could be merged into one, so the form would not
      // be unique.
      if (i > 0 && l_kids[i] == l_kids[i - 1]) return ::testing::AssertionFailure() << l_where << "equal neighbours";
      // Terminal children are compared here as well, so their var has to lie above that of each
      // ordinary node.
      if (Idd::getNode(l_kids[i])->var <= l_node->var) return ::testing::AssertionFailure() << l_where << "order";
      l_todo.push_back(l_kids[i]);
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace idd_test
