#include "zelk/colexpr/DefaultExpression.h"

#include "zelk/auxi/Log.h"
#include "zelk/auxi/Text.h"
#include "zelk/colexpr/ColexprParser.h"

namespace zelkmc {
namespace colexpr {

std::string DefaultExpressionCreator::operator()(const std::string& p_colorset) {
  element_descriptor l_descriptor = env.lookUpColorset(p_colorset);
  if (aux::loglevel() > 3) {
    aux::logIt l_log(aux::logDebug, true);
    l_log << "colorset: '" << p_colorset << "' descriptor: " << l_descriptor;
  }
  if (l_descriptor.type == element_descriptor::SET && l_descriptor.types.size() == 1 &&
      l_descriptor.types.front() == "d")
    return "dot";
  if (env.isIntColorset(p_colorset) || env.isStringColorset(p_colorset))
    l_descriptor = element_descriptor(element_descriptor::SET, p_colorset);
  if (prefix.empty()) prefix = "_AUX_VAR_";
  const std::string l_base = "_" + p_colorset + "_" + prefix;

  // A component takes the first unused given name of its own colour set (a given name that is
  // no variable fits any); else a generated one. A generated name already taken by a variable
  // of another colour set is passed over.
  std::vector<bool> l_used(given_names.size(), false);
  unsigned l_nGenerated = 0;
  auto l_variable = [&](const std::string& p_tokenColorset) {
    for (size_t i = 0; i < given_names.size(); ++i) {
      if (l_used[i]) continue;
      const std::string& l_given = given_names[i];
      if (env.isVariable(l_given) && env.getVarColorsetName(l_given) != p_tokenColorset) continue;
      l_used[i] = true;
      return l_given;
    }
    for (;;) {
      const std::string l_name = l_base + std::to_string(l_nGenerated++);
      if (!env.isVariable(l_name)) {
        env.registerAuxilaryVariable(l_name, p_tokenColorset);
        return l_name;
      }
      if (env.getVarColorsetName(l_name) == p_tokenColorset) return l_name;
    }
  };

  const bool l_bProduct = l_descriptor.types.size() > 1;
  std::string l_text = l_bProduct ? "(" : "";
  bool l_bFirstType = true;
  for (const std::string& l_type : l_descriptor.types) {
    if (!l_bFirstType) l_text += ",";
    l_bFirstType = false;
    std::vector<std::string> l_tokens;
    aux::tokenize(l_type, l_tokens, "<,>");
    if (l_tokens.size() > 1) l_text += "(";
    for (size_t l_t = 0; l_t < l_tokens.size(); ++l_t) {
      if (l_t > 0) l_text += ",";
      l_text += l_variable(l_tokens[l_t]);
    }
    if (l_tokens.size() > 1) l_text += ")";
  }
  if (l_bProduct) l_text += ")";
  return l_text;
}

col_expr_variable_substituter::col_expr_variable_substituter(DefaultExpressionCreator& p_creator)
    : creator(p_creator) {
  colorsets.push_back(creator.colorset);
}

void col_expr_variable_substituter::pre_order(colexpr_node& p_node, const colexpr_node& p_parent) {
  if (p_parent.symbol != Symbol::TUPLE || p_node.symbol == Symbol::TUPLE) return;
  const element_descriptor l_descriptor = creator.env.lookUpColorset(colorsets.back());
  const size_t l_position = static_cast<size_t>(&p_node - p_parent.children.data());
  // A component beyond the colour set's types (tuples in guards have no colour set) gets no
  // colour set: an all or auto there has no default expression and fails to parse.
  colorsets.push_back(l_position < l_descriptor.types.size() ? l_descriptor.types[l_position] : std::string());
  m_pushedFor.push_back(&p_node);
  if (aux::loglevel() >= 4) {
    aux::logIt l_log(aux::logDebug, true);
    l_log << "push: " << colorsets.back();
  }
}

void col_expr_variable_substituter::post_order(colexpr_node& p_node, const colexpr_node&) {
  if ((p_node.symbol == Symbol::ALL || p_node.symbol == Symbol::AUTO) && p_node.children.empty()) {
    creator.prefix = p_node.symbol == Symbol::ALL ? "_ALL_VAR_" : "_AUTO_VAR_";
    colexpr_node_parser l_parser;
    p_node.children.push_back(l_parser(creator(colorsets.back())));
  } else if (p_node.symbol == Symbol::IDENT) {
    const element_descriptor l_descriptor = creator.env.lookUpName(p_node.text);
    if (l_descriptor.type == element_descriptor::ELEMENT && l_descriptor.types.size() > 1) {
      const std::string l_colorset = creator.env.getVarColorsetName(p_node.text);
      creator.prefix = p_node.text;
      colexpr_node_parser l_parser;
      takeOver(p_node, l_parser(creator(l_colorset)));
    }
  }
  if (!m_pushedFor.empty() && m_pushedFor.back() == &p_node) {
    m_pushedFor.pop_back();
    colorsets.pop_back();
  }
}

void col_expr_expression_substituter::post_order(colexpr_node& p_node, const colexpr_node&) {
  if (p_node.symbol == sought) takeOver(p_node, replacement);
}

}  // namespace colexpr
}  // namespace zelkmc
