/*
 * Builds the records of the net model and translates between their numeric kinds and the keywords
 * or operator characters used in text. Constructors store what they are given without checking it,
 * and a kind outside its range yields an empty keyword instead of an error. A new net and the
 * short transition constructor create their empty lists at once, so elements can be appended
 * straight away, while counting arcs also copes with absent lists and records.
 */
#include "zelk/andl/Net.h"

namespace zelkmc {
namespace andl {

namespace {
// Indexed by the NetType value, so the order has to match the enumeration. A coloured keyword sits
// 8 places after its plain one: xspn at 4, colxspn at 12.
const char* const s_netKeywords[] = {"pn",    "xpn",    "spn",    "gspn",    "xspn",    "cpn",
                                     "hpn",   "tpn",    "colpn",  "colxpn",  "colspn",  "colgspn",
                                     "colxspn", "colcpn", "colhpn", "coltpn"};
}

std::string netTypeKeyword(int p_type) {
  // The argument is a plain int that may hold anything; without this test it could index outside
  // the table.
  if (p_type < PN || p_type > COLTPN) return std::string();
  return s_netKeywords[p_type];
}

// Relies on the coloured types being one unbroken run, 8 to 15, at the end of the enumeration.
bool isColoured(int p_type) { return p_type >= COLPN && p_type <= COLTPN; }

Function::Function(const std::string& p_name, const std::string& p_params, const std::string& p_body)
    : name_(p_name), params_(p_params), body_(p_body) {}

Constant::Constant(ConstType p_type, const std::string& p_name, const std::string& p_group,
                   const std::vector<std::string>& p_values)
    : type_(p_type), name_(p_name), group_(p_group), values_(p_values) {}

Constant* Constant::copy() const { return new Constant(type_, name_, group_, values_); }

Colorset::Colorset(const std::string& p_name, const std::string& p_definition, int p_type, bool p_cyclic)
    : name_(p_name), definition_(p_definition), type_(p_type), cyclic_(p_cyclic) {}

Variable::Variable(const std::string& p_name, const std::string& p_colorset)
    : name_(p_name), colorset_(p_colorset) {}

ColorFunction::ColorFunction(const std::string& p_name, const std::string& p_ret, const Params& p_params,
                             const std::string& p_body)
    : name_(p_name), ret_(p_ret), params_(p_params), body_(p_body) {}

// The fixed flag, the label and the coloured name length keep their defaults until they are set on
// the record itself.
Place::Place(PlType p_type, const std::string& p_name, const std::string& p_marking,
             const std::string& p_colorset)
    : type_(p_type), name_(p_name), marking_(p_marking), colorset_(p_colorset) {}

Observer::Observer(const std::string& p_name, const std::string& p_function)
    : name_(p_name), function_(p_function) {}

Condition::Condition(const std::string& p_place, const std::string& p_value, CondType p_type)
    : type_(p_type), place_(p_place), value_(p_value) {}

namespace {
char opOfType(UpdateType p_type) {
  switch (p_type) {
    case UPD_INCREASE: return '+';
    case UPD_DECREASE: return '-';
    // UPD_OTHER ends up as '=' too, so passing the character back through typeOfOp gives
    // UPD_ASSIGN, not the type it came from.
    default: return '=';
  }
}
UpdateType typeOfOp(char p_op) {
  switch (p_op) {
    case '=': return UPD_ASSIGN;
    case '+': return UPD_INCREASE;
    case '-': return UPD_DECREASE;
    default: return UPD_OTHER;
  }
}
}  // namespace

Update::Update(const std::string& p_place, const std::string& p_value, UpdateType p_type)
    : type_(p_type), place_(p_place), value_(p_value), op_(opOfType(p_type)) {}

// An unknown character such as '*' stays in op_ while type_ becomes UPD_OTHER.
Update::Update(const std::string& p_place, char p_op, const std::string& p_value)
    : type_(typeOfOp(p_op)), place_(p_place), value_(p_value), op_(p_op) {}

Transition::Transition(TrType p_type, const std::string& p_name)
    : type_(p_type),
      name_(p_name),
      conditions_(std::make_unique<List<Condition>>()),
      updates_(std::make_unique<List<Update>>()) {}

// An absent list stays null, as none is created here; addCondition and addUpdate dereference their
// list unchecked and must not be called on such a transition.
Transition::Transition(TrType p_type, const std::string& p_name, const std::string& p_guard,
                       OwnedList<Condition> p_conditions, OwnedList<Update> p_updates,
                       const std::string& p_function)
    : type_(p_type),
      name_(p_name),
      guard_(p_guard),
      conditions_(std::move(p_conditions)),
      updates_(std::move(p_updates)),
      function_(p_function) {}

Transition::~Transition() = default;

void Transition::addCondition(const std::string& p_place, const std::string& p_value, CondType p_type) {
  // Adds a new record on each call, even when the place already has a condition.
  conditions_->push_back(std::make_shared<Condition>(p_place, p_value, p_type));
}

void Transition::addUpdate(const std::string& p_place, const std::string& p_value, UpdateType p_type) {
  updates_->push_back(std::make_shared<Update>(p_place, p_value, p_type));
}

std::string Transition::type_str() const { return trTypeKeyword(type_); }

std::string trTypeKeyword(int p_type) {
  switch (p_type) {
    case TR_STOCHASTIC: return "stochastic";
    case TR_IMMEDIATE: return "immediate";
    case TR_SCHEDULED: return "scheduled";
    case TR_DETERMINISTIC: return "deterministic";
    case TR_CONTINUOUS: return "continuous";
    default: return std::string();
  }
}

Coarse::Coarse(int p_type, const std::string& p_name, const std::vector<std::string>& p_elements)
    : type_(p_type), name_(p_name), elements_(p_elements) {}

// Every list exists from the start; simple_net_builder relies on this and appends without testing
// for null.
Net::Net()
    : functions_(std::make_unique<List<Function>>()),
      constants_(std::make_unique<List<Constant>>()),
      colorsets_(std::make_unique<List<Colorset>>()),
      variables_(std::make_unique<List<Variable>>()),
      colorfunctions_(std::make_unique<List<ColorFunction>>()),
      places_(std::make_unique<List<Place>>()),
      observers_(std::make_unique<List<Observer>>()),
      transitions_(std::make_unique<List<Transition>>()),
      coarse_(std::make_unique<List<Coarse>>()),
      valuesets_(std::make_unique<std::vector<std::string>>()) {}

Net::~Net() = default;

// A transition with two conditions and one update adds 3, and a place named in both a condition
// and an update counts once for each.
unsigned Net::nrArcs() const {
  unsigned l_n = 0;
  if (!transitions_) return 0;
  for (const auto& l_t : *transitions_) {
    if (!l_t) continue;
    if (l_t->conditions_)
      for (const auto& l_c : *l_t->conditions_)
        if (l_c) ++l_n;
    if (l_t->updates_)
      for (const auto& l_u : *l_t->updates_)
        if (l_u) ++l_n;
  }
  return l_n;
}

}  // namespace andl
}  // namespace zelkmc
