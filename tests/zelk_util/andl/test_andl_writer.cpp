// The ANDL writer entry points (the writer object and the model's stream operators): golden
// texts, refusals of what would not read back, the file contract, and a round trip over
// generated nets.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "NetDump.h"
#include "TestPaths.h"
#include "zelk/andl/Net.h"
#include "zelk/andl/Writer.h"
#include "zelk/auxi/ReplacingFile.h"
#include "zelk/misc/Exception.h"

using namespace zelkmc::andl;
using zelk_test::DumpNet;
using zelk_test::ReadAndlText;

namespace {

// The lists of a new net exist and are empty; the helpers below add to them without a check.
std::shared_ptr<Net> NewNet(NetType p_type, const std::string& p_name) {
  auto l_net = std::make_shared<Net>();
  l_net->type_ = p_type;
  l_net->name_ = p_name;
  return l_net;
}

std::shared_ptr<Place> AddPlace(Net& p_net, PlType p_type, const std::string& p_name, const std::string& p_marking) {
  auto l_p = std::make_shared<Place>(p_type, p_name, p_marking);
  p_net.places_->push_back(l_p);
  // Returns the stored record itself, so the caller can go on to set fields such as fixed_ or
  // colorset_ in the net.
  return l_p;
}

std::shared_ptr<Transition> AddTransition(Net& p_net, TrType p_type, const std::string& p_name) {
  auto l_t = std::make_shared<Transition>(p_type, p_name);
  p_net.transitions_->push_back(l_t);
  return l_t;
}

void AddConstant(Net& p_net, ConstType p_type, const std::string& p_name, const std::string& p_group,
                 std::vector<std::string> p_values) {
  p_net.constants_->push_back(std::make_shared<Constant>(p_type, p_name, p_group, p_values));
}

// A net with every section of the ANDL text.
std::shared_ptr<Net> FullNet() {
  auto l_net = NewNet(SPN, "full-net.2");
  l_net->functions_->push_back(std::make_shared<Function>("f", "x,y", "x*y"));
  l_net->functions_->push_back(std::make_shared<Function>("g", "", "1"));
  *l_net->valuesets_ = {"main", "alt"};
  // The five constants cover the forms of a value list. Two values give [3:5], one value stands
  // without brackets, no value leaves out the "=", one empty value gives [], and an empty value
  // between others gives [1::[3]]. The group changes from all to rates and back, so the header
  // all: is written twice.
  AddConstant(*l_net, CT_INT, "N", "all", {"3", "5"});
  AddConstant(*l_net, CT_DOUBLE, "k", "rates", {"0.5"});
  AddConstant(*l_net, CT_DOUBLE, "m", "rates", {});
  AddConstant(*l_net, CT_INT, "e", "all", {""});
  AddConstant(*l_net, CT_INT, "v", "all", {"1", "", "[3]"});
  AddPlace(*l_net, PL_DISCRETE, "p1", "N");
  AddPlace(*l_net, PL_DISCRETE, "p2", "0")->fixed_ = true;
  AddPlace(*l_net, PL_CONTINUOUS, "p3", "1.5e3");
  l_net->observers_->push_back(std::make_shared<Observer>("o", "p1+p2"));
  // Holds each form of condition and each type of update. The transition t2 after it has none of
  // them and no function, and still gets its colons.
  auto l_t1 = AddTransition(*l_net, TR_STOCHASTIC, "t1");
  l_t1->reversible_ = true;
  l_t1->addCondition("p1", "1", COND_GREATER_EQUAL);
  l_t1->addCondition("p2", "", COND_BARE);
  l_t1->addCondition("p3", "2", COND_LESS);
  l_t1->addCondition("p3", "k", COND_EQUAL);
  l_t1->addUpdate("p1", "1", UPD_DECREASE);
  l_t1->addUpdate("p3", "2", UPD_INCREASE);
  l_t1->addUpdate("p2", "0", UPD_ASSIGN);
  l_t1->function_ = "MassAction(k)";
  AddTransition(*l_net, TR_STOCHASTIC, "t2");
  AddTransition(*l_net, TR_IMMEDIATE, "t3")->function_ = "1";
  // Two members are written as a list, one without brackets, and none as the bare name.
  l_net->coarse_->push_back(std::make_shared<Coarse>(COARSE_PLACE, "c1", std::vector<std::string>{"p1", "p2"}));
  l_net->coarse_->push_back(std::make_shared<Coarse>(COARSE_PLACE, "c2", std::vector<std::string>{"p3"}));
  l_net->coarse_->push_back(std::make_shared<Coarse>(COARSE_TRANSITION, "c3", std::vector<std::string>{}));
  return l_net;
}

// Compared character by character, including the blanks after the colons of t2 and the missing
// line end after the last brace.
const char* const kFullNetAndl =
    "spn  [full-net.2]\n{\n"
    "functions:\n  f(x,y) = x*y;\n  g() = 1;\n\n"
    "constants:\n  valuesets[main:alt]\n"
    "all:\n  int N = [3:5];\n"
    "rates:\n  double k = 0.5;\n  double m;\n"
    "all:\n  int e = [];\n  int v = [1::[3]];\n\n"
    "places:\ndiscrete:\n  p1 = N;\n  p2{fix} = 0;\ncontinuous:\n  p3 = 1.5e3;\n\n"
    "observers:\n  o = p1+p2;\n\n"
    "transitions:\nstochastic:\n"
    "  t1{rev}\n    : [p1 >= 1] & [p2] & [p3 < 2] & [p3 = k]\n    : [p1 - 1] & [p3 + 2] & [p2 = 0]\n"
    "    : MassAction(k)\n    ;\n"
    "  t2\n    : \n    : \n    ;\n"
    "immediate:\n  t3\n    : \n    : \n    : 1\n    ;\n\n"
    "coarse:\nplace:\n  c1 = [p1:p2];\n  c2 = p3;\ntransition:\n  c3;\n\n"
    "}";

std::string WriteAndl(const Net& p_net) {
  std::ostringstream l_os;
  write(l_os, p_net);
  return l_os.str();
}

std::string StreamAndl(const Net& p_net) {
  std::ostringstream l_os;
  l_os << p_net;
  return l_os.str();
}

// The message of the write exception, and what was printed before it.
struct Refusal {
  std::string message;
  std::string printed;
};

Refusal Refuse(const std::function<void(std::ostream&)>& p_print) {
  // Lives outside the try block, so the text printed before the exception can still be returned.
  std::ostringstream l_os;
  try {
    p_print(l_os);
  } catch (const zelkmc::exc::WriteExc& l_e) {
    return {l_e.getMsg(), l_os.str()};
  }
  return {"no refusal", l_os.str()};
}

}  // namespace

TEST(AndlWriter, WritesTheFullNetAndReadsItBack) {
  auto l_net = FullNet();
  EXPECT_EQ(WriteAndl(*l_net), kFullNetAndl);
  // Reads the fixed text and not the writer's output, so the reader is checked on its own against
  // the net built in code.
  EXPECT_EQ(DumpNet(*ReadAndlText(kFullNetAndl)), DumpNet(*l_net));
  // The stream operators differ only in the places' indentation (an empty colour set).
  std::string l_stream = kFullNetAndl;
  // The stream operator prints the colour set and a blank before a place name, so an empty colour
  // set leaves a third blank. The search strings start with two blanks and therefore match the
  // place lines, not the conditions such as [p1 >= 1].
  for (const char* l_p : {"p1 =", "p2{", "p3 ="}) l_stream.replace(l_stream.find(std::string("  ") + l_p), 2, "   ");
  EXPECT_EQ(StreamAndl(*l_net), l_stream);
}

TEST(AndlWriter, SmallNetsHaveTheseTexts) {
  const struct {
    const char* name;
    std::function<void(Net&)> build;
    const char* text;
  } l_cases[] = {
      {"minimal", [](Net&) {}, "pn  [n]\n{\nconstants:\n}"},
      {"value sets without constants", [](Net& n) { *n.valuesets_ = {"main", "alt"}; },
       "pn  [n]\n{\nconstants:\n  valuesets[main:alt]\n}"},
      {"groups repeat when they return",
       [](Net& n) {
         // A header appears only when the group changes, so A, A, B, A gives three headers for
         // four constants.
         for (const char* g : {"A", "A", "B", "A"}) AddConstant(n, CT_INT, std::string("c") + g, g, {"1"});
       },
       "pn  [n]\n{\nconstants:\nA:\n  int cA = 1;\n  int cA = 1;\nB:\n  int cB = 1;\nA:\n  int cA = 1;\n\n}"},
      {"place kinds alternate",
       [](Net& n) {
         // The place without a kind has to come first. After a header it would be read with the
         // kind of that header, and the writer refuses it.
         AddPlace(n, PL_NONE, "p0", "1");
         AddPlace(n, PL_DISCRETE, "a", "1");
         AddPlace(n, PL_DISCRETE, "b", "1");
         AddPlace(n, PL_CONTINUOUS, "c", "1");
         AddPlace(n, PL_DISCRETE, "d", "1");
       },
       "pn  [n]\n{\nconstants:\nplaces:\n  p0 = 1;\ndiscrete:\n  a = 1;\n  b = 1;\ncontinuous:\n  c = 1;\ndiscrete:\n"
       "  d = 1;\n\n}"},
      // Within the library an empty group counts as "all".
      {"constants without group",
       [](Net& n) {
         AddConstant(n, CT_INT, "a", "g", {"1"});
         // Follows group g on purpose of the format: without a header of its own the constant
         // would be read into g, so "all:" is written for it. The next constant is in "all"
         // already and needs no header.
         AddConstant(n, CT_INT, "b", "", {"2"});
         AddConstant(n, CT_INT, "c", "all", {"3"});
       },
       "pn  [n]\n{\nconstants:\ng:\n  int a = 1;\nall:\n  int b = 2;\n  int c = 3;\n\n}"},
      {"a bare transition and null entries",
       [](Net& n) {
         // The null place leaves only the section header behind. The null condition and the absent
         // list of updates both come out as a colon with nothing after it.
         n.places_->push_back(nullptr);
         auto t = AddTransition(n, TR_NONE, "t");
         t->conditions_->push_back(nullptr);
         t->updates_.reset();
       },
       "pn  [n]\n{\nconstants:\nplaces:\n\ntransitions:\n  t\n    : \n    : \n    ;\n\n}"},
  };
  for (const auto& l_c : l_cases) {
    SCOPED_TRACE(l_c.name);
    auto l_net = NewNet(PN, "n");
    l_c.build(*l_net);
    EXPECT_EQ(WriteAndl(*l_net), l_c.text);
    // Null entries are skipped, so they do not come back; an empty group comes back as "all".
    std::string l_want = DumpNet(*l_net);
    // The order matters: " <null>" also occurs inside the line of a null place, and removing it
    // first would leave a lone "place" behind. One occurrence of each is removed, which is enough
    // for the cases above.
    for (const char* l_null : {"place <null>\n", " <null>"})
      if (l_want.find(l_null) != std::string::npos) l_want.erase(l_want.find(l_null), std::string(l_null).size());
    // Replaces the first empty group only, so a case may hold no more than one constant without a
    // group. The 7 is the length of "group= " with its blank.
    if (l_want.find("group= ") != std::string::npos) l_want.replace(l_want.find("group= "), 7, "group=all ");
    EXPECT_EQ(DumpNet(*ReadAndlText(l_c.text)), l_want);
  }
}

TEST(AndlWriter, StreamOperatorsPrintColouredNets) {
  auto l_net = NewNet(COLSPN, "col");
  l_net->colorsets_->push_back(std::make_shared<Colorset>("C", "{1..3}"));
  l_net->variables_->push_back(std::make_shared<Variable>("x", "C"));
  // The parameters are pairs of colour set and name, printed in that order as C a,C b.
  l_net->colorfunctions_->push_back(std::make_shared<ColorFunction>("f", "C", ColorFunction::Params{{"C", "a"}, {"C", "b"}}, "a+b"));
  auto l_p = AddPlace(*l_net, PL_DISCRETE, "p", "1`all");
  l_p->colorset_ = "C";
  auto l_t = AddTransition(*l_net, TR_STOCHASTIC, "t");
  l_t->guard_ = "x>1";
  // The stream operator prints this condition of a coloured net as [p] and leaves the value x out,
  // while the same type in an uncoloured net is refused.
  l_t->conditions_->push_back(std::make_shared<Condition>("p", "x", COND_UNUSED));
  // This constructor takes the operator as a character, and that character is what the stream
  // operator prints.
  l_t->updates_->push_back(std::make_shared<Update>("p", '-', "x"));
  EXPECT_EQ(StreamAndl(*l_net),
            "colspn  [col]\n{\nconstants:\ncolorsets:\n  C = {1..3};\n\nvariables:\n  C : x;\n\n"
            "colorfunctions:\nC  f(C a,C b) { a+b };\n\nplaces:\ndiscrete:\n  C p = 1`all;\n\n"
            "transitions:\nstochastic:\n  t\n {x>1}\n    : [p]\n    : [p - x]\n    ;\n\n}");
  // The writer object writes uncoloured nets only.
  EXPECT_EQ(Refuse([&](std::ostream& os) { write(os, *l_net); }).message, "Net::output - type_ is wrong!");
  // Single records.
  std::ostringstream l_os;
  l_os << ColorFunction("f", "int", {}, "0") << Condition("p", "2", COND_GREATER_EQUAL) << " "
       << Update("p", "1", UPD_DECREASE) << Update("q", '+', "2");
  EXPECT_EQ(l_os.str(), "int  f() { 0 };\n[p >= 2] [p - 1][q + 2]");
  // The operator is judged only after the bracket and the place name are out, so a refused update
  // leaves "[p" in the stream.
  Refusal l_r = Refuse([](std::ostream& os) { os << Update("p", '*', "1"); });
  EXPECT_EQ(l_r.message, "Update::output - op_ is wrong!");
  EXPECT_EQ(l_r.printed, "[p");
}

TEST(AndlWriter, SectionsRepeatHeadersAndSkipEmptyOnes) {
  Net l_net;
  l_net.name_ = "n";
  // Called directly, writeElements prints a constant without a group under the header in force.
  // The second constant therefore stays below A: with no new header, unlike in write(), where an
  // empty group means "all".
  for (const char* l_group : {"A", "", "A", "B", "A"}) AddConstant(l_net, CT_INT, "c", l_group, {"1"});
  // The unknown kind 7 gets no header either and lands under continuous:. The kinds 1, 1, 2, 7, 1
  // thus give three headers.
  for (int l_type : {1, 1, 2, 7, 1})
    AddPlace(l_net, static_cast<PlType>(l_type), "p", "1");
  std::ostringstream l_os;
  // An empty title leaves out the title line, so the output begins with the first group.
  l_net.writeElements(l_os, l_net.constants_, "");
  l_net.writeElements(l_os, l_net.places_, "places");
  l_net.writeElements(l_os, l_net.functions_, "functions");
  OwnedList<Coarse> l_absent;
  // An absent list and an empty one both print nothing, not even their title.
  l_net.writeElements(l_os, l_absent, "coarse");
  EXPECT_EQ(l_os.str(),
            "A:\n  int c = 1;\n  int c = 1;\n  int c = 1;\nB:\n  int c = 1;\nA:\n  int c = 1;\n\n"
            "places:\ndiscrete:\n   p = 1;\n   p = 1;\ncontinuous:\n   p = 1;\n   p = 1;\ndiscrete:\n   p = 1;\n\n");
}

// The cases start from a pn net that would be accepted and change one thing each. The expected end
// of the printed text shows when the check comes: most faulty records are refused before any of
// their text is out, while a wrong type or an empty update value may show up in the middle of a
// line.
TEST(AndlWriter, RefusesWhatWouldNotReadBack) {
  const struct {
    const char* name;
    std::function<void(Net&)> change;
    const char* message;
    const char* printedEnd;  // how the printed text ends when the refusal comes
  } l_cases[] = {
      {"no name", [](Net& n) { n.name_.clear(); }, "Net::output - name_ is empty!", ""},
      {"no net name", [](Net& n) { n.name_ = "my net"; }, "Net::output - name_ is not a net name: my net", ""},
      {"coloured parts", [](Net& n) { n.colorsets_->push_back(std::make_shared<Colorset>("C", "{1}")); },
       "Net::output - colorsets_ cannot be written in ANDL!", ""},
      {"value set name", [](Net& n) { *n.valuesets_ = {"a", "b c"}; },
       "Net::output - valuesets_ is not an identifier: b c", "constants:\n"},
      {"function parameters", [](Net& n) { n.functions_->push_back(std::make_shared<Function>("f", "x,,y", "1")); },
       "Function::output - params_ is not a parameter list: x,,y", "functions:\n"},
      {"function body", [](Net& n) { n.functions_->push_back(std::make_shared<Function>("f", "x", "")); },
       "Function::output - body_ is empty!", "functions:\n"},
      {"group name", [](Net& n) { AddConstant(n, CT_INT, "c", "a-b", {"1"}); },
       "Constant::output - group_ is not an identifier: a-b", "constants:\n"},
      {"constant type", [](Net& n) { AddConstant(n, static_cast<ConstType>(5), "c", "all", {"1"}); },
       "Constant::output - type_ is wrong!", "all:\n  "},
      {"value that opens a named list", [](Net& n) { AddConstant(n, CT_INT, "c", "all", {"[a=1]"}); },
       "Constant::output - values_ cannot be read back: [a=1]", "all:\n"},
      {"first item that looks named", [](Net& n) { AddConstant(n, CT_INT, "c", "all", {"a=1", "2"}); },
       "Constant::output - values_ cannot be read back: a=1", "all:\n"},
      {"place name", [](Net& n) { AddPlace(n, PL_NONE, "1p", "1"); }, "Place::output - name_ is not an identifier: 1p",
       "places:\n"},
      {"keyword as name", [](Net& n) { AddPlace(n, PL_NONE, "place", "1"); },
       "Place::output - name_ is not an identifier: place", "places:\n"},
      {"empty marking", [](Net& n) { AddPlace(n, PL_NONE, "p", ""); }, "Place::output - marking_ is empty!",
       "places:\n"},
      {"marking with a blank", [](Net& n) { AddPlace(n, PL_NONE, "p", "a b"); },
       "Place::output - marking_ is not an expression: a b", "places:\n"},
      {"marking with empty brackets", [](Net& n) { AddPlace(n, PL_NONE, "p", "f()"); },
       "Place::output - marking_ is not an expression: f()", "places:\n"},
      {"marking with a comment", [](Net& n) { AddPlace(n, PL_NONE, "p", "a//b"); },
       "Place::output - marking_ is not an expression: a//b", "places:\n"},
      {"marking with a keyword", [](Net& n) { AddPlace(n, PL_NONE, "p", "1int"); },
       "Place::output - marking_ is not an expression: 1int", "places:\n"},
      {"marking with a colon", [](Net& n) { AddPlace(n, PL_NONE, "p", "a:b"); },
       "Place::output - marking_ is not an expression: a:b", "places:\n"},
      {"unbalanced marking", [](Net& n) { AddPlace(n, PL_NONE, "p", "(a]"); },
       "Place::output - marking_ is not an expression: (a]", "places:\n"},
      {"kindless place after a kind",
       [](Net& n) {
         // The kind of b is 0, but the header written for a is still in force, so the reader would
         // give b the kind 1.
         AddPlace(n, PL_DISCRETE, "a", "1");
         AddPlace(n, PL_NONE, "b", "1");
       },
       "Place::output - type_ 0 would be read back as 1", "  a = 1;\n"},
      {"place of an unknown kind", [](Net& n) { AddPlace(n, static_cast<PlType>(7), "a", "1"); },
       "Place::output - type_ is wrong!", "places:\n"},
      {"duplicate place",
       [](Net& n) {
         // The first p is already printed when the second one is refused, so names are checked as
         // the places are written and not beforehand.
         AddPlace(n, PL_NONE, "p", "1");
         AddPlace(n, PL_NONE, "p", "2");
       },
       "Place::output - non unique identifier: p", "  p = 1;\n"},
      {"guard", [](Net& n) { AddTransition(n, TR_NONE, "t")->guard_ = "x"; },
       "Transition::output - guard_ cannot be written in ANDL!", "transitions:\n"},
      {"condition of no form", [](Net& n) { AddTransition(n, TR_NONE, "t")->addCondition("p", "1", COND_UNUSED); },
       "Condition::output - type_ is wrong!", "    : [p"},
      {"bare condition with a value",
       [](Net& n) { AddTransition(n, TR_NONE, "t")->addCondition("p", "1", COND_BARE); },
       "Condition::output - value_ of a bare condition cannot be written!", "    : "},
      {"condition without value",
       [](Net& n) { AddTransition(n, TR_NONE, "t")->addCondition("p", "", COND_LESS); },
       "Condition::output - value_ is empty!", "    : "},
      {"update of no type",
       [](Net& n) {
         // The first update is good, which shows that the refusal of the second keeps the text of
         // the first: "[p = 1] & [q ".
         auto t = AddTransition(n, TR_NONE, "t");
         t->addUpdate("p", "1", UPD_ASSIGN);
         t->updates_->push_back(std::make_shared<Update>("q", '*', "2"));
       },
       "Update::output - type_ is wrong!", "[p = 1] & [q "},
      {"update without value",
       [](Net& n) { AddTransition(n, TR_NONE, "t")->addUpdate("p", "", UPD_DECREASE); },
       "Update::output - value_ is empty!", "    : [p - "},
      {"coarse of no kind",
       [](Net& n) { n.coarse_->push_back(std::make_shared<Coarse>(2, "c", std::vector<std::string>{})); },
       "Coarse::output - type_ is wrong!", "coarse:\n"},
      {"member in two coarse nodes",
       [](Net& n) {
         AddPlace(n, PL_NONE, "p1", "1");
         // C1 takes p1 and is written. C2 names the same place and is refused, because a place can
         // belong to one coarse node only.
         n.coarse_->push_back(std::make_shared<Coarse>(COARSE_PLACE, "C1", std::vector<std::string>{"p1"}));
         n.coarse_->push_back(std::make_shared<Coarse>(COARSE_PLACE, "C2", std::vector<std::string>{"p1"}));
       },
       "Coarse::output - coarse 'C2': place 'p1' is already assigned to coarse 'C1'", "  C1 = p1;\n"},
  };
  for (const auto& l_c : l_cases) {
    SCOPED_TRACE(l_c.name);
    // A pn net has no default kinds, so records with PL_NONE and TR_NONE are accepted unless the
    // case itself makes them wrong.
    auto l_net = NewNet(PN, "n");
    l_c.change(*l_net);
    Refusal l_r = Refuse([&](std::ostream& os) { write(os, *l_net); });
    EXPECT_EQ(l_r.message, l_c.message);
    const std::string l_end = l_c.printedEnd;
    // The length is compared first, because the subtraction on unsigned sizes would wrap around if
    // the printed text were shorter than the expected end.
    EXPECT_TRUE(l_r.printed.size() >= l_end.size() &&
                l_r.printed.compare(l_r.printed.size() - l_end.size(), l_end.size(), l_end) == 0)
        << l_r.printed;
    // The stream operators refuse the same records of an uncoloured net (they judge an update
    // by its operator character).
    const std::string l_stream = Refuse([&](std::ostream& os) { os << *l_net; }).message;
    // The message differs for one case, which is found by its name; renaming that case breaks the
    // comparison.
    EXPECT_EQ(l_stream, std::string(l_c.name) == "update of no type" ? "Update::output - op_ is wrong!" : l_c.message);
  }
}

// A record of kind 0 gets no header, so it can be written only where the reader has no default for
// the net type. In a cpn net a place would come back as 2 and a transition as 5, in an spn net a
// transition would come back as 1; a tpn net has no defaults and takes both.
TEST(AndlWriter, KindsMustSurviveTheReadersDefaults) {
  const struct {
    NetType type;
    PlType place;
    TrType transition;
    const char* message;
  } l_cases[] = {
      {PN, PL_NONE, TR_NONE, "no refusal"},
      {CPN, PL_NONE, TR_CONTINUOUS, "Place::output - type_ 0 would be read back as 2"},
      {HPN, PL_NONE, TR_STOCHASTIC, "Place::output - type_ 0 would be read back as 1"},
      {CPN, PL_CONTINUOUS, TR_NONE, "Transition::output - type_ 0 would be read back as 5"},
      {SPN, PL_NONE, TR_NONE, "Transition::output - type_ 0 would be read back as 1"},
      {TPN, PL_NONE, TR_NONE, "no refusal"},
      {HPN, PL_DISCRETE, TR_STOCHASTIC, "no refusal"},
  };
  for (const auto& l_c : l_cases) {
    SCOPED_TRACE(l_c.message);
    auto l_net = NewNet(l_c.type, "n");
    AddPlace(*l_net, l_c.place, "p", "1");
    AddTransition(*l_net, l_c.transition, "t");
    Refusal l_r = Refuse([&](std::ostream& os) { write(os, *l_net); });
    EXPECT_EQ(l_r.message, l_c.message);
    if (l_r.message == "no refusal") {
      // An accepted net must also read back with the same kinds, which shows that the missing
      // refusal is right.
      EXPECT_EQ(DumpNet(*ReadAndlText(l_r.printed)), DumpNet(*l_net));
    }
  }
}

namespace {
// Leaves out names that begin with a dot, and so also the entries for the folder itself and its
// parent. A folder that cannot be opened gives an empty list.
std::vector<std::string> FilesIn(const std::string& p_dir) {
  std::vector<std::string> l_files;
  if (DIR* l_d = opendir(p_dir.c_str())) {
    while (dirent* l_e = readdir(l_d))
      if (l_e->d_name[0] != '.') l_files.push_back(l_e->d_name);
    closedir(l_d);
  }
  // readdir promises no order, so the names are sorted to make the comparisons stable.
  std::sort(l_files.begin(), l_files.end());
  return l_files;
}
}  // namespace

TEST(AndlWriter, TheFileFormKeepsItsContract) {
  korvel_test::TempDir l_dir;
  const std::string l_path = l_dir.file("out.andl");
  // No net: false, and no file.
  EXPECT_FALSE(writer(nullptr)(l_path));
  std::ostringstream l_os;
  EXPECT_FALSE(writer(nullptr)(l_os));
  EXPECT_TRUE(FilesIn(l_dir.path()).empty());

  // A complete write.
  EXPECT_TRUE(writer(FullNet())(l_path));
  EXPECT_EQ(korvel_test::ReadFile(l_path), kFullNetAndl);
  EXPECT_EQ(FilesIn(l_dir.path()), std::vector<std::string>{"out.andl"});

  // A refused record: the message on standard error, the exception passed on, and the file as
  // it was before.
  auto l_bad = FullNet();
  // The place without a name is appended to a full net, so functions, constants and other places
  // come before it and the refusal happens in the middle of the write.
  AddPlace(*l_bad, PL_NONE, "", "1");
  testing::internal::CaptureStderr();
  std::string l_what;
  try {
    writer l_writer(l_bad);
    l_writer(l_path);
  } catch (const zelkmc::exc::WriteExc& l_e) {
    l_what = l_e.what();
  }
  // The exception text goes to standard error with one line end, the same way the reader reports a
  // syntax error.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), l_what + "\n");
  EXPECT_NE(l_what.find("Write exception: Place::output - name_ is empty!"), std::string::npos) << l_what;
  // The target still holds the earlier complete net, although the refused write had begun.
  EXPECT_EQ(korvel_test::ReadFile(l_path), kFullNetAndl);
  EXPECT_EQ(FilesIn(l_dir.path()), std::vector<std::string>{"out.andl"});

  // A file that cannot be made.
  testing::internal::CaptureStdout();
  // The folder "missing" does not exist, so no file can be made there. This is reported by a
  // return of false and a line on standard output, not by an exception.
  EXPECT_FALSE(writer(FullNet())(l_dir.file("missing/out.andl")));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error opening file " + l_dir.file("missing/out.andl") + "\n");

  // A stream that has failed.
  std::ostringstream l_failed;
  // The net itself is fine here; the result false comes from the state of the stream alone.
  l_failed.setstate(std::ios::failbit);
  EXPECT_FALSE(writer(NewNet(PN, "n"))(l_failed));
}

namespace {
// Every entry of the folder, hidden ones too, sorted.
std::vector<std::string> EntriesIn(const std::string& p_dir) {
  std::vector<std::string> l_files;
  if (DIR* l_d = opendir(p_dir.c_str())) {
    while (dirent* l_e = readdir(l_d))
      if (std::string(l_e->d_name) != "." && std::string(l_e->d_name) != "..") l_files.push_back(l_e->d_name);
    closedir(l_d);
  }
  std::sort(l_files.begin(), l_files.end());
  return l_files;
}
}  // namespace

// The file form replaces its target as the application saves its nets: through a symbolic link
// to the file it leads to, with the previous file's permissions, the text in a hidden
// temporary file beside the target until it is complete, and nothing left beside the target
// after a write or an abandoned one.
TEST(AndlWriter, TheFileFormReplacesItsTargetSafely) {
  korvel_test::TempDir l_dir;
  const std::string l_real = l_dir.file("real.andl"), l_link = l_dir.file("link.andl");
  korvel_test::WriteFile(l_real, "old");
  // chmod sets exactly these bits whatever the umask is, so the comparison with 0640 further down
  // does not depend on the environment.
  ASSERT_EQ(0, ::chmod(l_real.c_str(), 0640));
  // The link holds a relative name, which is resolved from the folder of the link and not from the
  // working directory.
  ASSERT_EQ(0, ::symlink("real.andl", l_link.c_str()));
  EXPECT_TRUE(writer(FullNet())(l_link));
  struct stat l_stat;
  // lstat describes the link itself, where stat would follow it. A write that replaced the link by
  // a regular file would fail the next check.
  ASSERT_EQ(0, ::lstat(l_link.c_str(), &l_stat));
  EXPECT_TRUE(S_ISLNK(l_stat.st_mode));
  EXPECT_EQ(korvel_test::ReadFile(l_real), kFullNetAndl);
  ASSERT_EQ(0, ::stat(l_real.c_str(), &l_stat));
  // The mask removes the file type bits and leaves the permissions with the set-id and sticky
  // bits.
  EXPECT_EQ(0640u, l_stat.st_mode & 07777);
  EXPECT_EQ(EntriesIn(l_dir.path()), (std::vector<std::string>{"link.andl", "real.andl"}));

  {
    // Leaves its block without a commit, which abandons the text. The checks on the target and the
    // folder come after the block, when the destructor has run.
    zelkmc::aux::ReplacingFile l_file(l_link);
    ASSERT_TRUE(l_file.is_open());
    const std::string l_temp = l_file.temporaryPath();
    // The expected start is the folder, a slash and a dot, hence the two extra characters. The
    // search after it starts behind that slash, so finding no other one means that the temporary
    // file lies directly in the folder.
    EXPECT_EQ(l_dir.path() + "/.", l_temp.substr(0, l_dir.path().size() + 2)) << l_temp;
    EXPECT_EQ(std::string::npos, l_temp.find('/', l_dir.path().size() + 1)) << l_temp;
    l_file.stream() << "a text never committed";
    // The link, the real file and the temporary file.
    EXPECT_EQ(3u, EntriesIn(l_dir.path()).size());
  }
  EXPECT_EQ(korvel_test::ReadFile(l_real), kFullNetAndl);
  EXPECT_EQ(EntriesIn(l_dir.path()), (std::vector<std::string>{"link.andl", "real.andl"}));
}
