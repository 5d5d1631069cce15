#include "zelk/andl/NetPrinter.h"

#include <ostream>

#include "zelk/andl/ReadBackCheck.h"
#include "zelk/auxi/Convert.h"
#include "zelk/auxi/Text.h"
#include "zelk/misc/Exception.h"

namespace zelkmc {
namespace andl {
namespace detail {

namespace {

[[noreturn]] void refuse(const std::string& p_msg) { throw exc::WriteExc(ZELK_FILELINE, p_msg); }

// The group header each kind of entry is printed under; "" for none.
std::string key(const Function&) { return std::string(); }
std::string key(const Colorset&) { return std::string(); }
std::string key(const Variable&) { return std::string(); }
std::string key(const ColorFunction&) { return std::string(); }
std::string key(const Observer&) { return std::string(); }
std::string key(const Transition& p_e) { return p_e.type_str(); }

std::string placeKey(int p_type) {
  if (p_type == PL_DISCRETE) return "discrete";
  if (p_type == PL_CONTINUOUS) return "continuous";
  return std::string();
}
std::string key(const Place& p_e) { return placeKey(p_e.type_); }

std::string key(const Coarse& p_e) {
  if (p_e.type_ == COARSE_PLACE) return "place";
  if (p_e.type_ == COARSE_TRANSITION) return "transition";
  return std::string();
}

template <class T>
bool hasEntries(const OwnedList<T>& p_list) {
  if (p_list)
    for (const auto& l_e : *p_list)
      if (l_e) return true;
  return false;
}

}  // namespace

NetPrinter::NetPrinter(std::ostream& p_os, Dialect p_dialect) : m_os(p_os), m_dialect(p_dialect) {}

NetPrinter::~NetPrinter() = default;

template <class T>
std::string NetPrinter::header(const T& p_e) {
  return key(p_e);
}

std::string NetPrinter::header(const Constant& p_e) {
  if (!m_check) return p_e.group_;
  // The builders read an empty group as "all", which is where the reader puts it.
  if (p_e.group_.empty()) return "all";
  m_check->identifier("Constant::output - group_", p_e.group_);
  return p_e.group_;
}

template <class T, class Entry>
void NetPrinter::section(const OwnedList<T>& p_list, const std::string& p_title, Entry p_entry) {
  if (!p_list || p_list->empty()) return;
  if (!p_title.empty()) m_os << p_title << ":\n";
  m_sHeader.clear();
  for (const auto& l_e : *p_list) {
    if (!l_e) continue;
    const std::string l_key = header(*l_e);
    if (!l_key.empty() && l_key != m_sHeader) {
      m_os << l_key << ":\n";
      m_sHeader = l_key;
    }
    p_entry(l_e);
  }
  m_os << "\n";
}

template <class T>
void NetPrinter::section(const OwnedList<T>& p_list, const std::string& p_title) {
  section(p_list, p_title, [this](const std::shared_ptr<T>& p_e) { entry(*p_e); });
}

template void NetPrinter::section(const OwnedList<Function>&, const std::string&);
template void NetPrinter::section(const OwnedList<Constant>&, const std::string&);
template void NetPrinter::section(const OwnedList<Colorset>&, const std::string&);
template void NetPrinter::section(const OwnedList<Variable>&, const std::string&);
template void NetPrinter::section(const OwnedList<Place>&, const std::string&);
template void NetPrinter::section(const OwnedList<Transition>&, const std::string&);
template void NetPrinter::section(const OwnedList<Coarse>&, const std::string&);

void NetPrinter::net(const Net& p_net) {
  if (p_net.name_.empty()) refuse("Net::output - name_ is empty!");
  const int l_minType = m_dialect == Dialect::Candl ? COLPN : PN;
  const int l_maxType = m_dialect == Dialect::Andl ? TPN : COLTPN;
  // A type without keyword could not be read back at all.
  if (p_net.type_ < l_minType || p_net.type_ > l_maxType) refuse("Net::output - type_ is wrong!");
  if (!isColoured(p_net.type_)) {
    m_check = std::make_unique<ReadBackCheck>(p_net.type_);
    m_check->netName(p_net.name_);
    if (hasEntries(p_net.colorsets_)) refuse("Net::output - colorsets_ cannot be written in ANDL!");
    if (hasEntries(p_net.variables_)) refuse("Net::output - variables_ cannot be written in ANDL!");
    if (hasEntries(p_net.colorfunctions_)) refuse("Net::output - colorfunctions_ cannot be written in ANDL!");
  }
  m_os << netTypeKeyword(p_net.type_) << "  [" << p_net.name_ << "]\n{\n";
  section(p_net.functions_, "functions");
  const bool l_bConstants = m_dialect != Dialect::Candl || hasEntries(p_net.constants_);
  if (l_bConstants) m_os << "constants:\n";
  if (l_bConstants && p_net.valuesets_ && !p_net.valuesets_->empty()) {
    if (m_check)
      for (const std::string& l_name : *p_net.valuesets_) m_check->identifier("Net::output - valuesets_", l_name);
    aux::outputRange(m_os, *p_net.valuesets_, ":", "  valuesets[", "]\n");
  }
  section(p_net.constants_, "");
  if (m_dialect != Dialect::Andl) {
    section(p_net.colorsets_, "colorsets");
    section(p_net.variables_, "variables");
    section(p_net.colorfunctions_, "colorfunctions",
            [this](const std::shared_ptr<ColorFunction>& p_e) { colorFunction(*p_e); });
  }
  section(p_net.places_, "places", [this](const std::shared_ptr<Place>& p_e) { place(*p_e, &p_e); });
  section(p_net.observers_, "observers", [this](const std::shared_ptr<Observer>& p_e) { observer(*p_e); });
  section(p_net.transitions_, "transitions",
          [this](const std::shared_ptr<Transition>& p_e) { transition(*p_e, &p_e); });
  section(p_net.coarse_, "coarse", [this](const std::shared_ptr<Coarse>& p_e) { coarse(*p_e, &p_e); });
  m_os << "}";
  m_check.reset();
}

template <class T, class Print>
void NetPrinter::joined(const OwnedList<T>& p_list, Print p_print) {
  if (!p_list) return;
  bool l_bFirst = true;
  for (const auto& l_e : *p_list) {
    if (!l_e) continue;
    if (!l_bFirst) m_os << " & ";
    l_bFirst = false;
    p_print(*l_e);
  }
}

void NetPrinter::values(const std::vector<std::string>& p_values) {
  // A single empty value reads back only as an empty list.
  if (p_values.size() == 1) m_os << (p_values[0].empty() ? std::string("[]") : p_values[0]);
  else aux::outputRange(m_os, p_values, ":", "[", "]");
}

void NetPrinter::function(const Function& p_e) {
  if (p_e.name_.empty()) refuse("Function::output - name_ is empty!");
  if (p_e.body_.empty()) refuse("Function::output - body_ is empty!");
  if (m_check) {
    m_check->identifier("Function::output - name_", p_e.name_);
    m_check->parameters(p_e.params_);
    m_check->expression("Function::output - body_", p_e.body_);
  }
  m_os << "  " << p_e.name_ << "(" << p_e.params_ << ") = " << p_e.body_ << ";\n";
}

void NetPrinter::constant(const Constant& p_e) {
  if (p_e.name_.empty()) refuse("Constant::output - name_ is empty!");
  if (m_check) {
    m_check->identifier("Constant::output - name_", p_e.name_);
    m_check->constantValues(p_e.values_);
  }
  m_os << "  ";
  if (p_e.type_ != CT_INT && p_e.type_ != CT_DOUBLE) refuse("Constant::output - type_ is wrong!");
  m_os << (p_e.type_ == CT_INT ? "int" : "double") << " " << p_e.name_;
  if (!p_e.values_.empty()) {
    m_os << " = ";
    values(p_e.values_);
  }
  m_os << ";\n";
}

void NetPrinter::colorset(const Colorset& p_e) {
  if (p_e.name_.empty()) refuse("Colorset::output - name_ is empty!");
  if (p_e.definition_.empty()) refuse("Colorset::output - definition_ is empty!");
  m_os << "  ";
  if (m_dialect == Dialect::Candl && p_e.type_ == CS_STRING) m_os << "string ";
  if (m_dialect == Dialect::Candl && p_e.type_ == CS_ENUM) m_os << "enum ";
  m_os << p_e.name_ << " = " << p_e.definition_ << ";\n";
}

void NetPrinter::variable(const Variable& p_e) {
  if (p_e.name_.empty()) refuse("Variable::output - name_ is empty!");
  if (p_e.colorset_.empty()) refuse("Variable::output - colorset_ is empty!");
  m_os << "  " << p_e.colorset_ << " : " << p_e.name_ << ";\n";
}

void NetPrinter::colorFunction(const ColorFunction& p_e) {
  if (p_e.ret_.empty()) refuse("ColorFunction::output - ret_ is empty!");
  if (p_e.name_.empty()) refuse("ColorFunction::output - name_ is empty!");
  if (p_e.body_.empty()) refuse("ColorFunction::output - body_ is empty!");
  m_os << p_e.ret_ << "  " << p_e.name_ << "(";
  bool l_bFirst = true;
  for (const auto& l_param : p_e.params_) {
    if (!l_bFirst) m_os << ",";
    l_bFirst = false;
    m_os << l_param.first << " " << l_param.second;
  }
  m_os << ") { " << p_e.body_ << " };\n";
}

void NetPrinter::place(const Place& p_e, const std::shared_ptr<Place>* p_shared) {
  if (p_e.name_.empty()) refuse("Place::output - name_ is empty!");
  if (m_check) {
    m_check->identifier("Place::output - name_", p_e.name_);
    if (!p_e.colorset_.empty()) refuse("Place::output - colorset_ cannot be written in ANDL!");
    if (p_e.marking_.empty()) refuse("Place::output - marking_ is empty!");
    m_check->expression("Place::output - marking_", p_e.marking_);
    // A place without a kind header gets the kind of the header before it, or the default.
    if (p_e.type_ < PL_NONE || p_e.type_ > PL_CONTINUOUS) refuse("Place::output - type_ is wrong!");
    int l_nBack = p_e.type_;
    if (p_e.type_ == PL_NONE)
      l_nBack = m_sHeader.empty() ? defaultPlaceType(m_check->netType())
                                  : (m_sHeader == "discrete" ? PL_DISCRETE : PL_CONTINUOUS);
    if (l_nBack != p_e.type_)
      refuse("Place::output - type_ " + aux::toString(static_cast<int>(p_e.type_)) + " would be read back as " +
             aux::toString(l_nBack));
    if (p_shared) m_check->addPlace(*p_shared);
  }
  // A coloured place names its colour set first; without it the line would not read back.
  if (m_dialect == Dialect::Candl && p_e.colorset_.empty()) refuse("Place::output - colorset_ is empty!");
  m_os << "  ";
  if (m_dialect != Dialect::Andl) m_os << p_e.colorset_ << " ";
  m_os << p_e.name_;
  if (p_e.fixed_) m_os << "{fix}";
  if (!p_e.marking_.empty()) m_os << " = " << p_e.marking_;
  else if (m_dialect == Dialect::Candl) m_os << " = 0`all";
  m_os << ";\n";
}

void NetPrinter::observer(const Observer& p_e) {
  if (p_e.name_.empty()) refuse("Observer::output - name_ is empty!");
  if (p_e.function_.empty()) refuse("Observer::output - function_ is empty!");
  if (m_check) {
    m_check->identifier("Observer::output - name_", p_e.name_);
    m_check->expression("Observer::output - function_", p_e.function_);
  }
  m_os << "  " << p_e.name_ << " = " << p_e.function_ << ";\n";
}

void NetPrinter::transition(const Transition& p_e, const std::shared_ptr<Transition>* p_shared) {
  if (p_e.name_.empty()) refuse("Transition::output - name_ is empty!");
  if (m_check) {
    m_check->identifier("Transition::output - name_", p_e.name_);
    if (p_e.type_ < TR_NONE || p_e.type_ > TR_CONTINUOUS) refuse("Transition::output - type_ is wrong!");
    int l_nBack = p_e.type_;
    if (p_e.type_ == TR_NONE) {
      l_nBack = defaultTransType(m_check->netType());
      for (int l_kind = TR_STOCHASTIC; l_kind <= TR_CONTINUOUS && !m_sHeader.empty(); ++l_kind)
        if (trTypeKeyword(l_kind) == m_sHeader) l_nBack = l_kind;
    }
    if (l_nBack != p_e.type_)
      refuse("Transition::output - type_ " + aux::toString(static_cast<int>(p_e.type_)) +
             " would be read back as " + aux::toString(l_nBack));
    if (!p_e.guard_.empty()) refuse("Transition::output - guard_ cannot be written in ANDL!");
    if (!p_e.function_.empty()) m_check->expression("Transition::output - function_", p_e.function_);
    if (p_shared) m_check->addTransition(*p_shared);
  }
  m_os << "  " << p_e.name_;
  if (p_e.reversible_) m_os << "{rev}";
  m_os << "\n";
  if (m_dialect != Dialect::Andl && !p_e.guard_.empty()) m_os << " {" << p_e.guard_ << "}\n";
  m_os << "    : ";
  joined(p_e.conditions_, [this](const Condition& p_c) { condition(p_c); });
  m_os << "\n    : ";
  joined(p_e.updates_, [this](const Update& p_u) { update(p_u); });
  m_os << "\n";
  if (!p_e.function_.empty()) m_os << "    : " << p_e.function_ << "\n";
  m_os << "    ;\n";
}

void NetPrinter::condition(const Condition& p_e) {
  if (p_e.place_.empty()) refuse("Condition::output - place_ is empty!");
  if (m_check) {
    m_check->identifier("Condition::output - place_", p_e.place_);
    if (p_e.type_ == COND_BARE) {
      if (!p_e.value_.empty()) refuse("Condition::output - value_ of a bare condition cannot be written!");
    } else if (p_e.type_ == COND_EQUAL || p_e.type_ == COND_LESS || p_e.type_ == COND_GREATER_EQUAL) {
      if (p_e.value_.empty()) refuse("Condition::output - value_ is empty!");
      m_check->expression("Condition::output - value_", p_e.value_);
    }
  }
  m_os << "[" << p_e.place_;
  if (m_dialect == Dialect::Candl) {
    switch (p_e.type_) {
      case COND_BARE: m_os << " {"; break;
      case COND_EQUAL: m_os << " = {"; break;
      case COND_LESS: m_os << " < {"; break;
      case COND_GREATER_EQUAL: m_os << " >= {"; break;
      default: refuse("Condition::output - type_ is wrong!");
    }
    m_os << p_e.value_ << "}]";
    return;
  }
  switch (p_e.type_) {
    case COND_BARE: break;
    case COND_EQUAL: m_os << " = " << p_e.value_; break;
    case COND_LESS: m_os << " < " << p_e.value_; break;
    case COND_GREATER_EQUAL: m_os << " >= " << p_e.value_; break;
    default:
      if (m_dialect == Dialect::Andl || m_check) refuse("Condition::output - type_ is wrong!");
  }
  m_os << "]";
}

void NetPrinter::update(const Update& p_e) {
  if (p_e.place_.empty()) refuse("Update::output - place_ is empty!");
  if (m_check) {
    m_check->identifier("Update::output - place_", p_e.place_);
    if (!p_e.value_.empty()) m_check->expression("Update::output - value_", p_e.value_);
  }
  char l_op = p_e.op_;
  m_os << "[" << p_e.place_;
  if (m_dialect != Dialect::Stream) {
    m_os << " ";
    switch (p_e.type_) {
      case UPD_ASSIGN: l_op = '='; break;
      case UPD_INCREASE: l_op = '+'; break;
      case UPD_DECREASE: l_op = '-'; break;
      default: refuse("Update::output - type_ is wrong!");
    }
    m_os << l_op << " ";
  } else {
    if (l_op != '+' && l_op != '-' && l_op != '=') refuse("Update::output - op_ is wrong!");
    m_os << " " << l_op << " ";
  }
  if (p_e.value_.empty()) refuse("Update::output - value_ is empty!");
  if (m_dialect == Dialect::Candl) m_os << "{" << p_e.value_ << "}]";
  else m_os << p_e.value_ << "]";
}

void NetPrinter::coarse(const Coarse& p_e, const std::shared_ptr<Coarse>* p_shared) {
  if (p_e.name_.empty()) refuse("Coarse::output - name_ is empty!");
  if (m_check) {
    m_check->identifier("Coarse::output - name_", p_e.name_);
    // The reader knows a coarse node only under a "place" or "transition" header.
    if (p_e.type_ != COARSE_PLACE && p_e.type_ != COARSE_TRANSITION) refuse("Coarse::output - type_ is wrong!");
    for (const std::string& l_member : p_e.elements_) m_check->identifier("Coarse::output - elements_", l_member);
    if (p_shared) m_check->addCoarse(*p_shared);
  }
  m_os << "  " << p_e.name_;
  if (!p_e.elements_.empty()) {
    m_os << " = ";
    if (p_e.elements_.size() == 1) m_os << p_e.elements_[0];
    else aux::outputRange(m_os, p_e.elements_, ":", "[", "]");
  }
  m_os << ";\n";
}

}  // namespace detail
}  // namespace andl
}  // namespace zelkmc
