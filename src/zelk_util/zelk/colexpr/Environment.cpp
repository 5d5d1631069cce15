/*
 * Holds the symbol table for colour expressions: colour sets, variables, their bound values and
 * colour functions, kept in maps keyed by name. Colour sets and variables share one name table,
 * and registration claims the name there before it writes to another map, so a clash throws with
 * the environment unchanged. A variable stores just the name of its colour set, and value checks
 * and typing resolve that name when they run. Values are checked against the set before they are
 * stored, and auxiliary variables can later be dropped together.
 */
#include "zelk/colexpr/Environment.h"

#include <iostream>
#include <ostream>

#include "zelk/andl/Net.h"
#include "zelk/auxi/Convert.h"
#include "zelk/auxi/Text.h"
#include "zelk/misc/Exception.h"

namespace zelkmc {
namespace colexpr {

element_descriptor::element_descriptor(TType p_type, const std::string& p_typeName) : type(p_type) {
  types.add(p_typeName);
}

// SUBSET and SET print alike, so the text can't tell them apart. A MULTISET recurses into its
// components: an s<n> and an e<s> give "s<n>++e<s>", and no components give an empty string.
std::string element_descriptor::toString() const {
  switch (type) {
    case UNSPECIFIED:
      return "unspecified";
    case SUBSET:
    case SET:
      return "s" + types.toString();
    case ELEMENT:
      return "e" + types.toString();
    case GUARD:
      return "guard";
    case INVALID:
      return "invalid";
    case MULTISET: {
      std::string l_text;
      for (size_t l_i = 0; l_i < components.size(); ++l_i) {
        if (l_i > 0) l_text += "++";
        l_text += components[l_i].toString();
      }
      return l_text;
    }
    default:
      return "error";
  }
}

std::ostream& operator<<(std::ostream& p_os, const element_descriptor& p_descriptor) {
  return p_os << p_descriptor.toString();
}

// The widening runs one way: with Digits registered as an integer colour set, an element typed "n"
// fits a set typed "Digits", but an element typed "Digits" doesn't fit a set typed "n".
bool elementOf(const element_descriptor& p_element, const element_descriptor& p_set, const environment& p_env) {
  if (p_element.type != element_descriptor::ELEMENT) return false;
  if (p_set.type != element_descriptor::SUBSET && p_set.type != element_descriptor::SET) return false;
  if (p_element.types.size() != p_set.types.size()) return false;
  for (unsigned l_i = 0; l_i < p_element.types.size(); ++l_i) {
    std::vector<std::string> l_elementTokens;
    std::vector<std::string> l_setTokens;
    // Nested names are compared token by token, so "<n,s>" yields n and s, and each can match a
    // registered colour set by itself. Unequal token counts must return before the loop, which
    // indexes both lists with one counter.
    aux::tokenize(p_element.types[l_i], l_elementTokens, "<,>");
    aux::tokenize(p_set.types[l_i], l_setTokens, "<,>");
    if (l_elementTokens.size() != l_setTokens.size()) return false;
    for (size_t l_t = 0; l_t < l_elementTokens.size(); ++l_t) {
      const std::string& l_e = l_elementTokens[l_t];
      const std::string& l_s = l_setTokens[l_t];
      const bool l_bMatch = l_e == l_s || (l_e == "n" && p_env.isIntColorset(l_s)) ||
                            (l_e == "s" && p_env.isStringColorset(l_s));
      if (!l_bMatch) return false;
    }
  }
  return true;
}

bool environment::registerName(const std::string& p_name, TType p_kind) {
  return names.emplace(p_name, p_kind).second;
}

bool environment::registerIntColorset(const std::string& p_name, const ds::IntSet& p_set) {
  if (!registerName(p_name, INT_COLORSET))
    throw exc::Exc(ZELK_FILELINE, "unable to register Int colorset " + p_name + "\n");
  intColorsets[p_name] = p_set;
  colorsetExpressions[p_name] = p_set.toString();
  // Members are typed as plain integers and not by the set's own name, so a variable over this set
  // looks up as e<n>.
  colorsetDescriptors[p_name] = element_descriptor(element_descriptor::SET, "n");
  return true;
}

bool environment::registerStringColorset(const std::string& p_name, const ds::StringSet& p_set) {
  if (!registerName(p_name, STRING_COLORSET))
    throw exc::Exc(ZELK_FILELINE, "unable to register String colorset " + p_name + "\n");
  stringColorsets[p_name] = p_set;
  colorsetExpressions[p_name] = p_set.toString();
  colorsetDescriptors[p_name] = element_descriptor(element_descriptor::SET, "s");
  return true;
}

// Stores the descriptor alone. Without the text that registerColorset adds,
// lookUpColorsetExpression gives an empty string for this name.
bool environment::registerColorsetDescriptor(const std::string& p_name, element_descriptor& p_descriptor) {
  if (!registerName(p_name, COLORSET))
    throw exc::Exc(ZELK_FILELINE, "unable to register colorset " + p_name + "\n");
  colorsetDescriptors[p_name] = p_descriptor;
  return true;
}

bool environment::registerColorset(const std::string& p_name, element_descriptor& p_descriptor,
                                   const std::string& p_text) {
  registerColorsetDescriptor(p_name, p_descriptor);
  colorsetExpressions[p_name] = p_text;
  return true;
}

bool environment::registerVariable(const std::string& p_name, const std::string& p_colorset) {
  if (!registerName(p_name, VARIABLE))
    throw exc::Exc(ZELK_FILELINE, "unable to register variable " + p_name + "\n");
  variableColorsets[p_name] = p_colorset;
  return true;
}

bool environment::registerAuxilaryVariable(const std::string& p_name, const std::string& p_colorset) {
  // The throw for a taken name keeps an ordinary variable out of auxilaryVariables; otherwise
  // removeAuxilaryVariables would erase that variable too.
  registerVariable(p_name, p_colorset);
  auxilaryVariables.insert(p_name);
  return true;
}

// Functions live outside the shared name table, so one may carry the name of a colour set or
// variable. A null pointer is answered with false, not an exception.
bool environment::registerColorFunction(std::shared_ptr<andl::ColorFunction> p_function) {
  if (!p_function) return false;
  // std::move is just a cast here: the pointer is emptied inside the assignment, after its name
  // has been read for the key.
  colorFunctions[p_function->name_] = std::move(p_function);
  return true;
}

void environment::removeAuxilaryVariables() {
  // The loop erases from the other maps only, which keeps its iteration valid; the set itself is
  // cleared afterwards. Erasing from names frees the name for a new registration.
  for (const std::string& l_name : auxilaryVariables) {
    intValues.erase(l_name);
    stringValues.erase(l_name);
    variableColorsets.erase(l_name);
    names.erase(l_name);
  }
  auxilaryVariables.clear();
}

// Both links must hold: the name is a variable, and its colour set is registered as an integer
// set. A variable whose colour set was never registered gives false.
bool environment::isIntVariable(const std::string& p_name) const {
  auto l_it = variableColorsets.find(p_name);
  return l_it != variableColorsets.end() && isIntColorset(l_it->second);
}

bool environment::isStringVariable(const std::string& p_name) const {
  auto l_it = variableColorsets.find(p_name);
  return l_it != variableColorsets.end() && isStringColorset(l_it->second);
}

std::string environment::getVarColorsetName(const std::string& p_name) const {
  auto l_it = variableColorsets.find(p_name);
  return l_it == variableColorsets.end() ? std::string() : l_it->second;
}

const ds::IntSet& environment::getIntColorset(const std::string& p_name) const {
  auto l_it = intColorsets.find(p_name);
  if (l_it == intColorsets.end()) throw exc::Exc(ZELK_FILELINE, "accessing undefined colorset: " + p_name + "\n");
  return l_it->second;
}

const ds::StringSet& environment::getStringColorset(const std::string& p_name) const {
  auto l_it = stringColorsets.find(p_name);
  if (l_it == stringColorsets.end()) throw exc::Exc(ZELK_FILELINE, "accessing undefined colorset: " + p_name + "\n");
  return l_it->second;
}

const ds::IntSet& environment::getIntVarColorset(const std::string& p_name) const {
  const std::string l_colorset = getVarColorsetName(p_name);
  auto l_it = intColorsets.find(l_colorset);
  if (l_it == intColorsets.end())
    throw exc::Exc(ZELK_FILELINE, "wrong set type '" + l_colorset + "' for variable '" + p_name + "'\n");
  return l_it->second;
}

const ds::StringSet& environment::getStringVarColorset(const std::string& p_name) const {
  const std::string l_colorset = getVarColorsetName(p_name);
  auto l_it = stringColorsets.find(l_colorset);
  if (l_it == stringColorsets.end())
    throw exc::Exc(ZELK_FILELINE, "wrong set type '" + l_colorset + "' for variable '" + p_name + "'\n");
  return l_it->second;
}

element_descriptor environment::lookUpColorset(const std::string& p_name) const {
  auto l_it = colorsetDescriptors.find(p_name);
  return l_it == colorsetDescriptors.end() ? element_descriptor() : l_it->second;
}

std::string environment::lookUpColorsetExpression(const std::string& p_name) const {
  auto l_it = colorsetExpressions.find(p_name);
  return l_it == colorsetExpressions.end() ? std::string() : l_it->second;
}

std::shared_ptr<andl::ColorFunction> environment::lookUpColorFunction(const std::string& p_name) const {
  auto l_it = colorFunctions.find(p_name);
  if (l_it == colorFunctions.end() || !l_it->second) return nullptr;
  const andl::ColorFunction& l_f = *l_it->second;
  return std::make_shared<andl::ColorFunction>(l_f.name_, l_f.ret_, l_f.params_, l_f.body_);
}

element_descriptor environment::lookUpName(const std::string& p_name) const {
  auto l_name = names.find(p_name);
  if (l_name == names.end()) return element_descriptor();
  if (l_name->second != VARIABLE) return lookUpColorset(p_name);
  // lookUpColorset returns a copy, so changing the type below leaves the registered colour set as
  // it is. For a variable over an integer colour set, s<n> becomes e<n>; if the colour set isn't
  // registered, the descriptor stays UNSPECIFIED.
  element_descriptor l_descriptor = lookUpColorset(getVarColorsetName(p_name));
  if (l_descriptor.type == element_descriptor::SUBSET || l_descriptor.type == element_descriptor::SET)
    l_descriptor.type = element_descriptor::ELEMENT;
  return l_descriptor;
}

std::vector<std::string> environment::varNames() const {
  std::vector<std::string> l_names;
  l_names.reserve(variableColorsets.size());
  for (const auto& l_entry : variableColorsets) l_names.push_back(l_entry.first);
  return l_names;
}

void environment::setIntVarValue(const std::string& p_name, int p_value) {
  // Throws here if the variable has no integer colour set. Membership is tested before the store,
  // so a refused value leaves the earlier binding in place: over a set of 1 to 3, binding 2 and
  // then 5 throws and keeps 2.
  const ds::IntSet& l_set = getIntVarColorset(p_name);
  if (!l_set.member(p_value))
    throw exc::Exc(ZELK_FILELINE, "value: " + aux::toString(p_value) + "violates domain contraint of given colorset " +
                                      getVarColorsetName(p_name) + "\n");
  intValues[p_name] = p_value;
}

int environment::getIntVarValue(const std::string& p_name) const {
  auto l_it = intValues.find(p_name);
  if (l_it == intValues.end())
    throw exc::Exc(ZELK_FILELINE, "accessing unspecified value for variable: " + p_name + "\n");
  return l_it->second;
}

// A variable without an integer colour set gets a message on standard output, not an exception,
// and the erase still runs; for an unbound name it does nothing.
void environment::unsetIntVarValue(const std::string& p_name) {
  if (!isIntVariable(p_name)) std::cout << "error :no Int colorset defined for variable " << p_name << " \n";
  intValues.erase(p_name);
}

void environment::setStringVarValue(const std::string& p_name, int p_index) {
  const ds::StringSet& l_set = getStringVarColorset(p_name);
  // The cast turns a negative index into a very large number, so one comparison refuses both ends:
  // with three strings, 0 to 2 pass, while 3 and -1 (4294967295 for a 32-bit unsigned) throw.
  if (static_cast<unsigned>(p_index) >= l_set.size())
    throw exc::Exc(ZELK_FILELINE, "value: " + aux::toString(p_index) + "violates domain contraint of given colorset " +
                                      getVarColorsetName(p_name) + "\n");
  stringValues[p_name] = l_set[static_cast<unsigned>(p_index)];
}

void environment::setStringVarValue(const std::string& p_name, const std::string& p_value) {
  const ds::StringSet& l_set = getStringVarColorset(p_name);
  if (!l_set.member(p_value))
    throw exc::Exc(ZELK_FILELINE, "value: " + p_value + "violates domain contraint of given colorset " +
                                      getVarColorsetName(p_name) + "\n");
  stringValues[p_name] = p_value;
}

// An unbound variable throws instead of reading as an empty string, so a value must be set before
// it is read.
const std::string& environment::getStringVarValue(const std::string& p_name) const {
  auto l_it = stringValues.find(p_name);
  if (l_it == stringValues.end())
    throw exc::Exc(ZELK_FILELINE, "accessing unspecified value for variable: " + p_name + "\n");
  return l_it->second;
}

void environment::unsetStringVarValue(const std::string& p_name) {
  if (!isStringVariable(p_name)) std::cout << "error :no String colorset defined for variable " << p_name << " \n";
  stringValues.erase(p_name);
}

}  // namespace colexpr
}  // namespace zelkmc
