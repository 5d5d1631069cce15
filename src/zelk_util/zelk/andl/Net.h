// The library's net model: one Petri net, coloured or not, as plain records behind shared
// pointers. Expressions (markings, rates, guards, values, bodies) are kept as text and never
// interpreted here. The readers fill a Net through a builder; the writers print it.
#pragma once
#include <iosfwd>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zelkmc {
namespace andl {

// Plain integer enumerations: a record may hold any value, which the writers refuse.
// The net class; the coloured counterparts follow the uncoloured ones in the same order.
enum NetType : int {
  PN = 0, XPN, SPN, GSPN, XSPN, CPN, HPN, TPN,
  COLPN, COLXPN, COLSPN, COLGSPN, COLXSPN, COLCPN, COLHPN, COLTPN
};
enum PlType : int { PL_NONE = 0, PL_DISCRETE = 1, PL_CONTINUOUS = 2 };
enum TrType : int {
  TR_NONE = 0, TR_STOCHASTIC = 1, TR_IMMEDIATE = 2, TR_SCHEDULED = 3, TR_DETERMINISTIC = 4,
  TR_CONTINUOUS = 5
};
enum ConstType : int { CT_INT = 0, CT_DOUBLE = 1 };
// How a condition compares its place; 3 has no form and is refused by the writers.
enum CondType : int { COND_BARE = 0, COND_EQUAL = 1, COND_LESS = 2, COND_UNUSED = 3, COND_GREATER_EQUAL = 4 };
// How an update changes its place; UPD_OTHER only comes from an unknown operator character.
enum UpdateType : int { UPD_ASSIGN = 0, UPD_INCREASE = 1, UPD_DECREASE = 2, UPD_OTHER = 3 };

// Kinds of coarse nodes (Coarse::type_) and of colour sets (Colorset::type_).
enum { COARSE_PLACE = 0, COARSE_TRANSITION = 1 };
enum { CS_DOT = 0, CS_INT = 1, CS_ENUM = 2, CS_STRING = 3 };

// The keyword of a net type ("pn" ... "coltpn"), or "" for a value outside 0 to 15.
std::string netTypeKeyword(int p_type);
bool isColoured(int p_type);
// "stochastic" ... "continuous" for the transition kinds 1 to 5, "" for any other value.
std::string trTypeKeyword(int p_type);

template <class T>
using List = std::list<std::shared_ptr<T>>;
// A list that its record owns alone; it may be absent, which every consumer treats as empty.
template <class T>
using OwnedList = std::unique_ptr<List<T>>;

struct Function {
  Function(const std::string& p_name, const std::string& p_params, const std::string& p_body);
  std::string name_;
  std::string params_;  // parameter names joined by "," without blanks
  std::string body_;
  void output(std::ostream& p_os) const;
};

struct Constant {
  Constant(ConstType p_type, const std::string& p_name, const std::string& p_group,
           const std::vector<std::string>& p_values);
  // A new constant with equal fields; the caller owns it.
  Constant* copy() const;
  ConstType type_;
  std::string name_;
  std::string group_;
  // One value per value-set position; an empty text means no value of its own for that set.
  std::vector<std::string> values_;
  void output(std::ostream& p_os) const;
};

struct Colorset {
  Colorset(const std::string& p_name, const std::string& p_definition, int p_type = CS_INT,
           bool p_cyclic = true);
  std::string name_;
  std::string definition_;
  int type_;
  bool cyclic_;
  void output(std::ostream& p_os) const;
};

struct Variable {
  Variable(const std::string& p_name, const std::string& p_colorset);
  std::string name_;
  std::string colorset_;
  void output(std::ostream& p_os) const;
};

struct ColorFunction {
  using Params = std::list<std::pair<std::string, std::string>>;  // (colour set, parameter name)
  ColorFunction(const std::string& p_name, const std::string& p_ret, const Params& p_params,
                const std::string& p_body);
  std::string name_;
  std::string ret_;
  Params params_;
  std::string body_;
  void output(std::ostream& p_os) const;
};

struct Place {
  Place(PlType p_type, const std::string& p_name, const std::string& p_marking,
        const std::string& p_colorset = std::string());
  PlType type_;
  bool fixed_ = false;
  std::string name_;
  std::string marking_;
  std::string colorset_;  // empty for uncoloured nets
  std::string label_;     // the text of a PNML node's "name" label; empty without one
  size_t coloredNameLength_ = 0;  // of an unfolded place: the length of its coloured place's name
  void output(std::ostream& p_os) const;
};

struct Observer {
  Observer(const std::string& p_name, const std::string& p_function);
  std::string name_;
  std::string function_;
  void output(std::ostream& p_os) const;
};

struct Condition {
  Condition(const std::string& p_place, const std::string& p_value, CondType p_type);
  CondType type_;
  std::string place_;
  std::string value_;  // empty for the bare form
  void output(std::ostream& p_os) const;
};

struct Update {
  Update(const std::string& p_place, const std::string& p_value, UpdateType p_type);
  // Keeps the operator character and derives the type from it ('=', '+', '-', else UPD_OTHER).
  Update(const std::string& p_place, char p_op, const std::string& p_value);
  UpdateType type_;
  std::string place_;
  std::string value_;
  char op_;
  void output(std::ostream& p_os) const;
};

struct Transition {
  // Empty guard and function, new empty condition and update lists.
  Transition(TrType p_type, const std::string& p_name);
  // Takes over the given lists; either may be absent.
  Transition(TrType p_type, const std::string& p_name, const std::string& p_guard,
             OwnedList<Condition> p_conditions, OwnedList<Update> p_updates,
             const std::string& p_function);
  ~Transition();
  // Append to the lists, which must be present (the short constructor makes them).
  void addCondition(const std::string& p_place, const std::string& p_value, CondType p_type);
  void addUpdate(const std::string& p_place, const std::string& p_value, UpdateType p_type);
  // "stochastic" ... "continuous" for kinds 1 to 5, "" for any other value.
  std::string type_str() const;

  TrType type_;
  bool reversible_ = false;
  std::string name_;
  std::string guard_;  // empty for uncoloured nets
  OwnedList<Condition> conditions_;
  OwnedList<Update> updates_;
  std::string function_;
  // Where the rates come in several function sets: every set's function, in the sets' order
  // (function_ is the one in force). The writers print function_ alone.
  std::vector<std::string> functionSets_;
  std::string label_;  // the text of a PNML node's "name" label; empty without one
  size_t coloredNameLength_ = 0;  // of an unfolded transition: the length of its coloured transition's name
  void output(std::ostream& p_os) const;
};

struct Coarse {
  Coarse(int p_type, const std::string& p_name, const std::vector<std::string>& p_elements);
  int type_;  // COARSE_PLACE or COARSE_TRANSITION
  std::string name_;
  std::vector<std::string> elements_;
  void output(std::ostream& p_os) const;
};

// One net. Always held through a shared pointer; it owns its element lists.
class Net {
 public:
  Net();
  ~Net();
  Net(const Net&) = delete;
  Net& operator=(const Net&) = delete;

  // The number of present conditions and updates over all present transitions.
  unsigned nrArcs() const;

  // Prints the net as ANDL text, or with the coloured keywords for the coloured types; throws
  // exc::WriteExc at the first record that cannot be written (what was printed stays).
  void output(std::ostream& p_os) const;
  // Prints one section: the title (when not empty), the entries under their group headers and
  // a closing empty line; nothing at all for an absent or empty list.
  template <class L>
  void writeElements(std::ostream& p_os, const L& p_list, const std::string& p_title) const;

  NetType type_ = PN;
  std::string name_;
  OwnedList<Function> functions_;
  OwnedList<Constant> constants_;
  OwnedList<Colorset> colorsets_;
  OwnedList<Variable> variables_;
  OwnedList<ColorFunction> colorfunctions_;
  OwnedList<Place> places_;
  OwnedList<Observer> observers_;
  OwnedList<Transition> transitions_;
  OwnedList<Coarse> coarse_;
  // Names of the constants' value sets in registration order; a name's position is the index
  // of that set's value in every constant's values_.
  std::unique_ptr<std::vector<std::string>> valuesets_;
};

std::ostream& operator<<(std::ostream& p_os, const Net& p_net);
std::ostream& operator<<(std::ostream& p_os, const Function& p_e);
std::ostream& operator<<(std::ostream& p_os, const Constant& p_e);
std::ostream& operator<<(std::ostream& p_os, const Colorset& p_e);
std::ostream& operator<<(std::ostream& p_os, const Variable& p_e);
std::ostream& operator<<(std::ostream& p_os, const ColorFunction& p_e);
std::ostream& operator<<(std::ostream& p_os, const Place& p_e);
std::ostream& operator<<(std::ostream& p_os, const Observer& p_e);
std::ostream& operator<<(std::ostream& p_os, const Transition& p_e);
std::ostream& operator<<(std::ostream& p_os, const Condition& p_e);
std::ostream& operator<<(std::ostream& p_os, const Update& p_e);
std::ostream& operator<<(std::ostream& p_os, const Coarse& p_e);

}  // namespace andl
}  // namespace zelkmc
