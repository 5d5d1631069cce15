// The base of expression builders: a stack of finished nodes that the grammar's reductions fill
// and combine.
#pragma once
#include <algorithm>
#include <list>
#include <string>
#include <utility>

#include "zelk/colexpr/ColexprNode.h"
#include "zelk/misc/Exception.h"

namespace zelkmc {
namespace misc {

template <class Node>
class expression_builder {
 public:
  // Deeper trees are refused: every walker recurses once per level.
  static const int kMaxDepth = 10000;

  virtual ~expression_builder() = default;

  // Pushes an IDENT node with the name.
  virtual void processVariable(const std::string& p_name) {
    Node l_node(colexpr::Symbol::IDENT);
    l_node.text = p_name;
    addNode(l_node);
  }
  virtual void processInteger(int p_value) {
    Node l_node(colexpr::Symbol::INTEGER);
    l_node.value = p_value;
    addNode(l_node);
  }
  virtual void processDouble(double p_value) {
    Node l_node(colexpr::Symbol::DOUBLE);
    l_node.value = p_value;
    addNode(l_node);
  }
  virtual void createOperation(colexpr::Symbol::TType p_kind, int p_n) = 0;
  // The top node (the result of a parse); the stack must not be empty.
  virtual Node& node() { return m_nodes.front(); }
  virtual int nrParam() const { return m_nParam; }
  virtual void resetParam() { m_nParam = 0; }
  virtual void incParam() { ++m_nParam; }
  virtual colexpr::Symbol::TType lastSymbol() const { return m_lastSymbol; }

  void addNode(const Node& p_node) { addNode(Node(p_node), 1); }

  // The n most recently pushed nodes become the children of a new node of the kind, in the
  // order they were pushed. Throws exc::ParseExc when the stack holds fewer than n nodes or
  // the tree would grow deeper than kMaxDepth.
  void createNaryOperation(colexpr::Symbol::TType p_kind, int p_n) {
    Node l_node(p_kind);
    int l_depth = 1;
    if (p_n > 0) {
      if (static_cast<size_t>(p_n) > m_nodes.size())
        throw exc::ParseExc(ZELK_FILELINE, "colour-expression builder: too few operands\n");
      l_node.children.resize(p_n);
      for (int l_i = p_n - 1; l_i >= 0; --l_i) {
        l_node.children[l_i] = std::move(m_nodes.front());
        l_depth = std::max(l_depth, m_depths.front() + 1);
        m_nodes.pop_front();
        m_depths.pop_front();
      }
    }
    resetParam();
    addNode(std::move(l_node), l_depth);
  }

  // The node stack, front on top.
  std::list<Node>& stack() { return m_nodes; }
  // Takes the top node off the stack (which must not be empty).
  Node pop(int* p_depth = nullptr) {
    Node l_node = std::move(m_nodes.front());
    if (p_depth) *p_depth = m_depths.front();
    m_nodes.pop_front();
    m_depths.pop_front();
    return l_node;
  }
  void clear() {
    m_nodes.clear();
    m_depths.clear();
  }
  // Pushes a node whose tree is the given number of levels deep.
  void addNode(Node&& p_node, int p_depth) {
    if (p_depth > kMaxDepth) throw exc::ParseExc(ZELK_FILELINE, "colour expression nested too deeply\n");
    if (m_bFront) {
      m_nodes.push_front(std::move(p_node));
      m_depths.push_front(p_depth);
    } else {
      m_nodes.push_back(std::move(p_node));
      m_depths.push_back(p_depth);
    }
  }
  int topDepth() const { return m_depths.front(); }

 protected:
  std::list<Node> m_nodes;
  colexpr::Symbol::TType m_lastSymbol = colexpr::Symbol::IDENT;
  bool m_bFront = true;
  int m_nParam = 0;

 private:
  std::list<int> m_depths;  // the depth of each stacked tree, in step with m_nodes
};

}  // namespace misc
}  // namespace zelkmc
