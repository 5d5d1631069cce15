#include "zelk/colexpr/DescriptorGenerator.h"

#include <sstream>

#include "zelk/auxi/Log.h"
#include "zelk/misc/Exception.h"

namespace zelkmc {
namespace colexpr {

namespace {
bool isSetKind(element_descriptor::TType p_type) {
  return p_type == element_descriptor::SUBSET || p_type == element_descriptor::SET;
}

void appendCondition(std::string& p_condition, const std::string& p_more) {
  if (!p_condition.empty()) p_condition += "&";
  p_condition += p_more;
}
}  // namespace

descriptor_generator::descriptor_generator(Symbol::TType p_kind, const environment& p_env)
    : symbol(p_kind), env(p_env) {}

void descriptor_generator::setInvalid() {
  expressionPending = false;
  descriptor.type = element_descriptor::INVALID;
  descriptor.types.clear();
  descriptor.expression.clear();
}

bool descriptor_generator::isCompatible(const element_descriptor& p_a, const element_descriptor& p_b) {
  return p_a.type == p_b.type && p_a.types == p_b.types;
}

void descriptor_generator::put(descriptor_generator&& p_child) {
  element_descriptor& l_c = p_child.descriptor;
  const Symbol::TType l_kind = nodeSymbol();
  if (aux::loglevel() > 3) {
    aux::logIt l_log(aux::logDebug, true);
    l_log << "descriptor_generator::put: " << l_kind << "(" << descriptor << ")" << " ?= " << p_child.nodeSymbol()
          << "(" << l_c << ")";
  }
  if (isInvalid()) return;

  const bool l_bUnspecified = isUnspecified();
  auto take = [this, &l_c] { descriptor = std::move(l_c); };
  switch (l_kind) {
    case Symbol::MULTISET_PLUS:
    case Symbol::MULTISET_MINUS:
    case Symbol::EXPRESSION:
      if (aux::loglevel() > 3) {
        aux::logIt l_log(aux::logDebug, true);
        l_log << "add expression" << l_c;
      }
      if (p_child.nodeSymbol() != Symbol::MULTISET_PLUS && p_child.nodeSymbol() != Symbol::MULTISET_MINUS) {
        descriptor.components.push_back(std::move(l_c));
      } else if (descriptor.components.empty()) {
        descriptor.components = std::move(l_c.components);
      } else {
        for (element_descriptor& l_term : l_c.components) descriptor.components.push_back(std::move(l_term));
      }
      break;
    case Symbol::GUARD_EXPRESSION: {
      const bool l_bValid = l_c.type == element_descriptor::GUARD;
      take();
      if (!l_bValid) setInvalid();
      break;
    }
    case Symbol::VALUE_EXPRESSION: {
      const bool l_bValid = l_c.type == element_descriptor::ELEMENT && l_c.types.size() == 1;
      take();
      if (!l_bValid) setInvalid();
      break;
    }
    case Symbol::COLORSET_DEFINITION:
      if (isSetKind(l_c.type)) {
        expressionPending = false;
        descriptor.expression = l_c.expression;
        descriptor.type = element_descriptor::GUARD;
      } else if (descriptor.type == element_descriptor::GUARD && l_c.type == element_descriptor::GUARD) {
        // A condition after the base set: the subset of the base set's type.
        const std::string l_childText = p_child.node ? p_child.node->toString() : std::string();
        std::string l_condition = descriptor.condition;
        descriptor = env.lookUpName(descriptor.expression);
        descriptor.type = element_descriptor::SUBSET;
        appendCondition(l_condition, l_childText);
        descriptor.condition = l_condition;
        descriptor.expression = l_childText;
      } else {
        if (l_c.type != element_descriptor::ELEMENT) setInvalid();
        if (descriptor.types.empty())
          descriptor.types = l_c.types;
        else if (descriptor.types != l_c.types)
          setInvalid();
      }
      break;
    case Symbol::TUPLE:
      if (l_c.type != element_descriptor::ELEMENT) setInvalid();
      descriptor.types.add(l_c.types);
      break;
    case Symbol::PROD:
      if (l_bUnspecified) descriptor.type = element_descriptor::SET;
      if (!isSetKind(l_c.type)) setInvalid();
      if (l_c.type == element_descriptor::SUBSET && !isInvalid()) {
        descriptor.type = element_descriptor::SUBSET;
        appendCondition(descriptor.condition, l_c.condition);
      }
      descriptor.types.add(l_c.types);
      break;
    case Symbol::SUBRANGE:
    case Symbol::PLUS:
    case Symbol::TIMES:
    case Symbol::DIVIDE:
    case Symbol::MODULO:
    case Symbol::POWER:
    case Symbol::MINUS:
    case Symbol::UNION:
    case Symbol::INTERSECTION:
    case Symbol::DIFFERENCE:
    case Symbol::SUBSTR:
    case Symbol::CONCAT:
    case Symbol::LENGTH:
      if (l_bUnspecified)
        take();
      else if (!isCompatible(descriptor, l_c))
        setInvalid();
      break;
    case Symbol::EQUAL:
    case Symbol::NOT_EQUAL:
    case Symbol::LESS_EQUAL:
    case Symbol::GREATER_EQUAL:
    case Symbol::LESS:
    case Symbol::GREATER:
      if (l_bUnspecified) {
        if (l_c.type == element_descriptor::ELEMENT) take();
      } else if (!isCompatible(descriptor, l_c)) {
        setInvalid();
      }
      break;
    case Symbol::NOT:
    case Symbol::AND:
    case Symbol::OR:
    case Symbol::XOR:
    case Symbol::IMPLIES:
    case Symbol::IMPLIED_BY:
    case Symbol::EQUIVALENT:
      if (l_bUnspecified) {
        if (l_c.type == element_descriptor::GUARD) take();
      } else if (!isCompatible(descriptor, l_c)) {
        setInvalid();
      }
      break;
    case Symbol::PRED:
    case Symbol::SUCC:
    case Symbol::ALL:
    case Symbol::AUTO:
      if (l_bUnspecified) {
        if (l_c.type == element_descriptor::ELEMENT) take();
      } else if (!(isSetKind(l_c.type) && l_c.types == descriptor.types)) {
        setInvalid();
      }
      break;
    case Symbol::ELEM:
      if (l_bUnspecified) {
        if (l_c.type == element_descriptor::ELEMENT) take();
      } else if (!isSetKind(l_c.type)) {
        setInvalid();
      }
      break;
    default: {
      std::ostringstream l_msg;
      l_msg << "illegal operator in descriptor_result::put <" << l_kind << ">\n";
      throw exc::Exc(ZELK_FILELINE, l_msg.str());
    }
  }
}

void descriptor_generator::finish(const descriptor_generator&) {
  const Symbol::TType l_kind = nodeSymbol();
  if (expressionPending && node) {
    descriptor.expression = node->toString();
    expressionPending = false;
  }
  if (l_kind >= Symbol::EQUAL && l_kind <= Symbol::ELEM && !isInvalid()) {
    descriptor.type = element_descriptor::GUARD;
    descriptor.types.clear();
    descriptor.expression.clear();
  } else if (l_kind == Symbol::EXPRESSION && !descriptor.components.empty()) {
    element_descriptor l_last = std::move(descriptor.components.back());
    descriptor = std::move(l_last);
  }
}

descriptor_generator col_expr_descriptor_generator::pre_order(const colexpr_node& p_node) {
  descriptor_generator l_result(p_node.symbol, env);
  l_result.node = &p_node;
  element_descriptor& l_d = l_result.descriptor;
  bool l_bKnown = true;
  bool l_bComposite = false;
  switch (p_node.symbol) {
    case Symbol::IDENT:
      if (env.functionRegistry.lookUpFunction(p_node.text))
        l_d = element_descriptor(element_descriptor::ELEMENT, "n");
      else if (env.isIntColorset(p_node.text) || env.isStringColorset(p_node.text))
        l_d = element_descriptor(element_descriptor::SET, p_node.text);
      else
        l_d = env.lookUpName(p_node.text);
      break;
    case Symbol::INTEGER:
    case Symbol::TRUE_VALUE:
    case Symbol::FALSE_VALUE:
      l_d = element_descriptor(element_descriptor::ELEMENT, "n");
      break;
    case Symbol::STRING:
      l_d = element_descriptor(element_descriptor::ELEMENT, "s");
      break;
    case Symbol::DOT:
      l_d = element_descriptor(element_descriptor::SET, "d");
      break;
    case Symbol::DOT_VALUE:
      l_d = element_descriptor(element_descriptor::ELEMENT, "d");
      break;
    case Symbol::MULTISET_PLUS:
    case Symbol::MULTISET_MINUS:
      l_d.type = element_descriptor::MULTISET;
      l_bComposite = true;
      break;
    case Symbol::COLORSET_DEFINITION:
      l_d.type = element_descriptor::SET;
      l_bComposite = true;
      break;
    case Symbol::TUPLE:
      l_d.type = element_descriptor::ELEMENT;
      l_bComposite = true;
      break;
    default:
      l_bKnown = false;
  }
  // Printing a composite node here would keep one text per level of a deep tree alive at once;
  // a multiset inside a multiset passes on its terms only, so its text is never printed.
  const bool l_bInMultiset = !m_open.empty() && (m_open.back() == Symbol::MULTISET_PLUS || m_open.back() == Symbol::MULTISET_MINUS);
  const bool l_bMultiset = p_node.symbol == Symbol::MULTISET_PLUS || p_node.symbol == Symbol::MULTISET_MINUS;
  m_open.push_back(p_node.symbol);
  if (l_bComposite)
    l_result.expressionPending = !(l_bMultiset && l_bInMultiset);
  else if (l_bKnown)
    l_d.expression = p_node.toString();
  if (aux::loglevel() > 3) {
    aux::logIt l_log(aux::logDebug, true);
    l_log << "col_expr_descriptor_generator::pre_order: " << p_node;
  }
  return l_result;
}

descriptor_generator col_expr_descriptor_generator::post_order(const colexpr_node& p_node) {
  if (!m_open.empty()) m_open.pop_back();
  return descriptor_generator(p_node.symbol, env);
}

descriptor_generator col_expr_descriptor_generator::in_order(const colexpr_node& p_node) {
  return descriptor_generator(p_node.symbol, env);
}

element_descriptor describe(const colexpr_node& p_node, const environment& p_env) {
  col_expr_descriptor_generator l_generator(p_env);
  return misc::visitor_complete_tree<col_expr_descriptor_generator>(&l_generator).visit_(p_node).descriptor;
}

}  // namespace colexpr
}  // namespace zelkmc
