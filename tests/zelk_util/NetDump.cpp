/*
 * Turns a net into readable text, one line per record, and turns ANDL text into a net, so that
 * tests can compare nets as plain strings. DumpNet walks the lists of the net in a fixed order and
 * passes them to DumpList, which handles absent lists and null entries and leaves the fields to a
 * lambda that prints into the same stream. ReadAndlText goes the other way through a temporary
 * file.
 */
#include "NetDump.h"

#include <sstream>
#include <stdexcept>

#include "TestPaths.h"
#include "zelk/andl/Reader.h"

namespace zelk_test {

using namespace zelkmc::andl;

namespace {

std::string Join(const std::vector<std::string>& p_v) {
  std::string l_s = "(";
  // The separator stands before each item but the first, so 1, an empty string and 3 give (1||3).
  // An empty list and a list of one empty string both give ().
  for (size_t i = 0; i < p_v.size(); ++i) l_s += (i ? "|" : "") + p_v[i];
  return l_s + ")";
}

template <class T, class F>
void DumpList(std::ostringstream& p_os, const char* p_title, const OwnedList<T>& p_list, F p_each) {
  if (!p_list) return;
  for (const auto& l_e : *p_list) {
    p_os << p_title << " ";
    // A null entry still takes a line, so its place in the list shows in the dump.
    if (l_e) p_each(*l_e);
    else p_os << "<null>";
    p_os << "\n";
  }
}

}  // namespace

std::string DumpNet(const Net& p_net) {
  std::ostringstream l_os;
  l_os << "net " << p_net.type_ << " [" << p_net.name_ << "]\n";
  // An empty list still prints "valuesets ()", which the expected dumps of the reader tests
  // contain.
  if (p_net.valuesets_) l_os << "valuesets " << Join(*p_net.valuesets_) << "\n";
  DumpList(l_os, "function", p_net.functions_,
           [&](const Function& f) { l_os << f.name_ << " (" << f.params_ << ") " << f.body_; });
  DumpList(l_os, "constant", p_net.constants_, [&](const Constant& c) {
    l_os << c.type_ << " " << c.name_ << " group=" << c.group_ << " " << Join(c.values_);
  });
  DumpList(l_os, "colorset", p_net.colorsets_, [&](const Colorset& c) {
    l_os << c.name_ << " = " << c.definition_ << " kind=" << c.type_ << " cyclic=" << c.cyclic_;
  });
  DumpList(l_os, "variable", p_net.variables_, [&](const Variable& v) { l_os << v.colorset_ << " " << v.name_; });
  DumpList(l_os, "colorfunction", p_net.colorfunctions_, [&](const ColorFunction& f) {
    l_os << f.ret_ << " " << f.name_ << "(";
    for (const auto& p : f.params_) l_os << p.first << " " << p.second << ";";
    l_os << ") " << f.body_;
  });
  DumpList(l_os, "place", p_net.places_, [&](const Place& p) {
    l_os << p.type_ << " " << p.name_ << (p.fixed_ ? "{fix}" : "") << " = " << p.marking_ << " cs=" << p.colorset_;
  });
  DumpList(l_os, "observer", p_net.observers_, [&](const Observer& o) { l_os << o.name_ << " = " << o.function_; });
  DumpList(l_os, "transition", p_net.transitions_, [&](const Transition& t) {
    l_os << t.type_ << " " << t.name_ << (t.reversible_ ? "{rev}" : "") << " guard=" << t.guard_ << " :";
    if (t.conditions_)
      for (const auto& c : *t.conditions_) {
        if (c) l_os << " [" << c->place_ << " " << c->type_ << " " << c->value_ << "]";
        else l_os << " <null>";
      }
    l_os << " :";
    if (t.updates_)
      for (const auto& u : *t.updates_) {
        // The type prints as a number with the operator character right behind it: taking 1 from p
        // reads [p 2- 1].
        if (u) l_os << " [" << u->place_ << " " << u->type_ << u->op_ << " " << u->value_ << "]";
        else l_os << " <null>";
      }
    l_os << " : " << t.function_;
  });
  DumpList(l_os, "coarse", p_net.coarse_,
           [&](const Coarse& c) { l_os << c.type_ << " " << c.name_ << " " << Join(c.elements_); });
  return l_os.str();
}

std::shared_ptr<Net> ReadAndlText(const std::string& p_text) {
  korvel_test::TempDir l_dir;
  // The name has to end in .andl, because the reader chooses by the ending and returns false for
  // others.
  const std::string l_path = l_dir.file("net.andl");
  korvel_test::WriteFile(l_path, p_text);
  reader l_reader;
  if (!l_reader(l_path)) throw std::runtime_error("the reader refused " + l_path);
  return l_reader.get();
}

}  // namespace zelk_test
