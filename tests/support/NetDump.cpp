/*
 * Renders a net as text, builds a coloured sample net, and reads net text by way of a temporary
 * file. DumpNet passes its record lists to DumpList, which deals with absent lists and null
 * entries and calls a lambda for the fields of one record. ReadAndlText throws when the reader
 * reports failure, whereas ReadNetText keeps the outcome, the captured output and a dump in its
 * ReadResult.
 */
#include "NetDump.h"

#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "TestPaths.h"
#include "zelk/andl/Reader.h"
#include "zelk/misc/Exception.h"

namespace zelk_test {

using namespace zelkmc::andl;

namespace {

// The values 3 and 5 give (3|5), and an empty vector gives ().
std::string Join(const std::vector<std::string>& p_v) {
  std::string l_s = "(";
  for (size_t i = 0; i < p_v.size(); ++i) l_s += (i ? "|" : "") + p_v[i];
  return l_s + ")";
}

// Writes the title and the line end around each record, so p_each adds only the fields. It must
// write to the same stream as p_os, or the parts of a line come apart.
template <class T, class F>
void DumpList(std::ostringstream& p_os, const char* p_title, const OwnedList<T>& p_list, F p_each) {
  if (!p_list) return;
  for (const auto& l_e : *p_list) {
    p_os << p_title << " ";
    // A null entry keeps a line of its own, so a dump with one differs from a dump without it.
    if (l_e) p_each(*l_e);
    else p_os << "<null>";
    p_os << "\n";
  }
}

}  // namespace

// Records appear in list order, so two nets with the same records in a different order give
// different dumps.
std::string DumpNet(const Net& p_net) {
  std::ostringstream l_os;
  l_os << "net " << p_net.type_ << " [" << p_net.name_ << "]\n";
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
    // A length of zero leaves this part out; a place named p_1 with length 1 adds "coloured=p".
    if (p.coloredNameLength_) l_os << " coloured=" << p.name_.substr(0, p.coloredNameLength_);
  });
  DumpList(l_os, "observer", p_net.observers_, [&](const Observer& o) { l_os << o.name_ << " = " << o.function_; });
  DumpList(l_os, "transition", p_net.transitions_, [&](const Transition& t) {
    l_os << t.type_ << " " << t.name_ << (t.reversible_ ? "{rev}" : "") << " guard=" << t.guard_ << " :";
    // The colons are written even when a list is absent, which keeps conditions, updates and the
    // function text apart in the line.
    if (t.conditions_)
      for (const auto& c : *t.conditions_) {
        if (c) l_os << " [" << c->place_ << " " << c->type_ << " " << c->value_ << "]";
        else l_os << " <null>";
      }
    l_os << " :";
    if (t.updates_)
      for (const auto& u : *t.updates_) {
        if (u) l_os << " [" << u->place_ << " " << u->type_ << u->op_ << " " << u->value_ << "]";
        else l_os << " <null>";
      }
    l_os << " : " << t.function_;
    if (t.coloredNameLength_) l_os << " coloured=" << t.name_.substr(0, t.coloredNameLength_);
  });
  DumpList(l_os, "coarse", p_net.coarse_,
           [&](const Coarse& c) { l_os << c.type_ << " " << c.name_ << " " << Join(c.elements_); });
  return l_os.str();
}

// The records refer to each other by name: colour set A uses the constant N, the variables and
// places use A and E, and the transition uses p, q, x and e. Renaming one means changing its users
// too.
std::shared_ptr<Net> SampleColouredNet() {
  auto l_net = std::make_shared<Net>();
  l_net->type_ = COLHPN;
  l_net->name_ = "round";
  // The lists are filled without being created here, so this relies on the Net constructor to
  // supply them.
  l_net->functions_->push_back(std::make_shared<Function>("f", "x", "x*2"));
  *l_net->valuesets_ = {"main", "alt"};
  // The constant has two values, as many as there are value sets above.
  l_net->constants_->push_back(std::make_shared<Constant>(CT_INT, "N", "all", std::vector<std::string>{"3", "5"}));
  l_net->colorsets_->push_back(std::make_shared<Colorset>("A", "{1..N}", CS_INT));
  l_net->colorsets_->push_back(std::make_shared<Colorset>("E", "{a,b}", CS_ENUM));
  l_net->colorsets_->push_back(std::make_shared<Colorset>("S", "{\"x\",\"y_2\"}", CS_STRING));
  l_net->variables_->push_back(std::make_shared<Variable>("x", "A"));
  l_net->variables_->push_back(std::make_shared<Variable>("e", "E"));
  l_net->colorfunctions_->push_back(
      std::make_shared<ColorFunction>("g", "A", ColorFunction::Params{{"A", "c"}, {"E", "d"}}, "c+1"));
  auto l_p = std::make_shared<Place>(PL_DISCRETE, "p", "2`all", "A");
  l_p->fixed_ = true;
  l_net->places_->push_back(l_p);
  l_net->places_->push_back(std::make_shared<Place>(PL_CONTINUOUS, "q", "1`a++2`b", "E"));
  l_net->observers_->push_back(std::make_shared<Observer>("o", "p+q"));
  auto l_t = std::make_shared<Transition>(TR_IMMEDIATE, "t");
  l_t->reversible_ = true;
  l_t->guard_ = "x<3&&e==a";
  // The four conditions each use a different condition type, and the three updates below use the
  // operators '+', '-' and '='.
  l_t->addCondition("p", "x", COND_BARE);
  l_t->addCondition("q", "e", COND_GREATER_EQUAL);
  l_t->addCondition("p", "1`x", COND_LESS);
  l_t->addCondition("q", "1`a", COND_EQUAL);
  l_t->updates_->push_back(std::make_shared<Update>("p", '+', "x"));
  l_t->updates_->push_back(std::make_shared<Update>("q", '-', "e"));
  l_t->updates_->push_back(std::make_shared<Update>("p", '=', "1`1"));
  l_t->function_ = "MassAction(1)";
  l_net->transitions_->push_back(l_t);
  // This transition has only a type and a name, so the sample also holds one whose other fields
  // keep their defaults.
  l_net->transitions_->push_back(std::make_shared<Transition>(TR_STOCHASTIC, "u"));
  l_net->coarse_->push_back(std::make_shared<Coarse>(COARSE_PLACE, "c", std::vector<std::string>{"p", "q"}));

  return l_net;
}

std::shared_ptr<Net> ReadAndlText(const std::string& p_text) {
  // Declared before the reader and so destroyed after it, which keeps the directory object alive
  // during the whole read.
  korvel_test::TempDir l_dir;
  const std::string l_path = l_dir.file("net.andl");
  korvel_test::WriteFile(l_path, p_text);
  reader l_reader;
  // Only a false result is turned into this error; an exception from the reader itself passes
  // through unchanged.
  if (!l_reader(l_path)) throw std::runtime_error("the reader refused " + l_path);
  return l_reader.get();
}

ReadResult ReadNetText(const std::string& p_text, const std::string& p_fileName) {
  korvel_test::TempDir l_dir;
  const std::string l_path = l_dir.file(p_fileName);
  korvel_test::WriteFile(l_path, p_text);
  // The reader stands outside the try block because its net is still fetched after an exception
  // has ended the read.
  reader l_reader;
  ReadResult l_r;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  try {
    l_r.ok = l_reader(l_path);
  } catch (const zelkmc::exc::Exc& l_e) {
    l_r.error = l_e.getMsg();
  }
  // Googletest allows one capture per stream at a time, so both must end here before another read
  // can start its own.
  l_r.err = testing::internal::GetCapturedStderr();
  l_r.out = testing::internal::GetCapturedStdout();
  l_r.net = l_reader.get();
  // The net is dereferenced after a failed read as well, so the reader must hold one by then.
  l_r.dump = DumpNet(*l_r.net);
  return l_r;
}

}  // namespace zelk_test
