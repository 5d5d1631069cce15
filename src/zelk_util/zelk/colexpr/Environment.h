// The colour-set environment: the symbol table against which colour expressions are typed and
// evaluated, and the element descriptors that are their static types.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "zelk/ds/IntSet.h"
#include "zelk/ds/StringSet.h"
#include "zelk/functions/FunctionRegistry.h"

namespace zelkmc {
namespace andl {
struct ColorFunction;
}  // namespace andl

namespace colexpr {

// An ordered list of type names, printed "<a,b>".
template <class T>
class type_list_repr {
 public:
  using container = std::vector<T>;
  unsigned size() const { return static_cast<unsigned>(m_names.size()); }
  bool empty() const { return m_names.empty(); }
  const T& front() const { return m_names.front(); }
  void clear() { m_names.clear(); }
  typename container::iterator begin() { return m_names.begin(); }
  typename container::iterator end() { return m_names.end(); }
  typename container::const_iterator begin() const { return m_names.begin(); }
  typename container::const_iterator end() const { return m_names.end(); }
  const T& operator[](size_t p_i) const { return m_names[p_i]; }

  void add(const T& p_name) { m_names.push_back(p_name); }
  // One name of the other list is appended as it is; a longer list as its printed form, so
  // that nesting survives. An empty list adds nothing.
  void add(const type_list_repr& p_other) {
    if (p_other.m_names.size() == 1)
      m_names.push_back(p_other.m_names.front());
    else if (p_other.m_names.size() > 1)
      m_names.push_back(p_other.toString());
  }
  std::string toString() const {
    std::string l_text = "<";
    for (size_t l_i = 0; l_i < m_names.size(); ++l_i) {
      if (l_i > 0) l_text += ",";
      l_text += m_names[l_i];
    }
    return l_text + ">";
  }
  bool operator==(const type_list_repr& p_other) const { return m_names == p_other.m_names; }
  bool operator!=(const type_list_repr& p_other) const { return m_names != p_other.m_names; }

 private:
  container m_names;
};

template <class T>
std::ostream& operator<<(std::ostream& p_os, const type_list_repr<T>& p_list) {
  return p_os << p_list.toString();
}

// The static type of an expression: its kind and the type names of its components ("n", "s",
// "d", a colour-set name or a nested list such as "<n,s>").
class element_descriptor {
 public:
  enum TType : int32_t {
    UNSPECIFIED = 0,
    SUBSET = 1,
    SET = 2,
    ELEMENT = 3,
    ERROR = 4,
    GUARD = 5,
    INVALID = 6,
    MULTISET = 7
  };

  element_descriptor() = default;
  element_descriptor(TType p_type, const std::string& p_typeName);

  // "unspecified", "s<n>", "e<n,n>", "guard", "invalid", "error", or the terms joined by "++".
  std::string toString() const;

  TType type = UNSPECIFIED;
  type_list_repr<std::string> types;
  std::vector<element_descriptor> components;
  std::string expression;
  std::string condition;
};

std::ostream& operator<<(std::ostream& p_os, const element_descriptor& p_descriptor);

class environment;

// Whether an element's type fits a set's type: position by position, the tokens of the type
// names (split at "<", "," and ">") must be equal, or "n"/"s" against an integer/string colour set.
bool elementOf(const element_descriptor& p_element, const element_descriptor& p_set, const environment& p_env);

// Every failure throws exc::Exc with the messages of the operations; a failed registration or
// value binding changes nothing.
class environment {
 public:
  enum TType { COLORSET = 0, INT_COLORSET = 1, STRING_COLORSET = 2, VARIABLE = 3 };

  environment() = default;
  environment(const environment&) = default;
  environment& operator=(const environment&) = default;

  bool registerIntColorset(const std::string& p_name, const ds::IntSet& p_set);
  bool registerStringColorset(const std::string& p_name, const ds::StringSet& p_set);
  bool registerColorsetDescriptor(const std::string& p_name, element_descriptor& p_descriptor);
  bool registerColorset(const std::string& p_name, element_descriptor& p_descriptor, const std::string& p_text);
  // The colour-set name need not be registered.
  bool registerVariable(const std::string& p_name, const std::string& p_colorset);
  bool registerAuxilaryVariable(const std::string& p_name, const std::string& p_colorset);
  // False, changing nothing, when the name is taken.
  bool registerName(const std::string& p_name, TType p_kind);
  // Replaces an earlier function of the same name.
  bool registerColorFunction(std::shared_ptr<andl::ColorFunction> p_function);
  // Forgets every auxiliary variable: its value, its colour set and its name.
  void removeAuxilaryVariables();

  unsigned nrAuxilaryVariables() const { return static_cast<unsigned>(auxilaryVariables.size()); }
  bool isIntColorset(const std::string& p_name) const { return intColorsets.count(p_name) > 0; }
  bool isStringColorset(const std::string& p_name) const { return stringColorsets.count(p_name) > 0; }
  bool isVariable(const std::string& p_name) const { return variableColorsets.count(p_name) > 0; }
  bool isIntVariable(const std::string& p_name) const;
  bool isStringVariable(const std::string& p_name) const;
  // Empty for a name that is no variable.
  std::string getVarColorsetName(const std::string& p_name) const;
  const ds::IntSet& getIntColorset(const std::string& p_name) const;
  const ds::StringSet& getStringColorset(const std::string& p_name) const;
  const ds::IntSet& getIntVarColorset(const std::string& p_name) const;
  const ds::StringSet& getStringVarColorset(const std::string& p_name) const;
  // UNSPECIFIED when absent.
  element_descriptor lookUpColorset(const std::string& p_name) const;
  std::string lookUpColorsetExpression(const std::string& p_name) const;
  // A new copy of the registered function; empty when there is none.
  std::shared_ptr<andl::ColorFunction> lookUpColorFunction(const std::string& p_name) const;
  // What a name denotes: a colour set's descriptor, an element of a variable's colour set, or
  // UNSPECIFIED.
  element_descriptor lookUpName(const std::string& p_name) const;
  // All variable names (auxiliary ones included), ascending.
  std::vector<std::string> varNames() const;

  void setIntVarValue(const std::string& p_name, int p_value);
  int getIntVarValue(const std::string& p_name) const;
  void unsetIntVarValue(const std::string& p_name);
  // Binds the string at the index of the variable's set, in the set's order.
  void setStringVarValue(const std::string& p_name, int p_index);
  void setStringVarValue(const std::string& p_name, const std::string& p_value);
  const std::string& getStringVarValue(const std::string& p_name) const;
  void unsetStringVarValue(const std::string& p_name);

  std::map<std::string, uint32_t> variableIds;
  std::map<std::string, element_descriptor> colorsetDescriptors;
  std::map<std::string, ds::IntSet> intColorsets;
  std::map<std::string, ds::StringSet> stringColorsets;
  std::map<std::string, std::string> variableColorsets;
  std::map<std::string, std::string> colorsetExpressions;
  std::map<std::string, TType> names;
  std::map<std::string, int32_t> intValues;
  std::map<std::string, std::string> stringValues;
  std::set<std::string> auxilaryVariables;
  std::map<std::string, std::shared_ptr<andl::ColorFunction>> colorFunctions;
  functions::FunctionRegistry functionRegistry;
  bool resolveConstants = true;
};

}  // namespace colexpr
}  // namespace zelkmc
