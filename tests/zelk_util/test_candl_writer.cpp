// The CANDL writer: golden texts of coloured nets, the refusals, and the file contract.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "TestPaths.h"
#include "zelk/andl/Net.h"
#include "zelk/candl/CandlWriter.h"
#include "zelk/misc/Exception.h"

using namespace zelkmc::andl;

namespace {

// The sections of a new Net are used straight away by the callers, which relies on Net creating
// its containers itself.
std::shared_ptr<Net> NewNet(NetType p_type, const std::string& p_name) {
  auto l_net = std::make_shared<Net>();
  l_net->type_ = p_type;
  l_net->name_ = p_name;
  return l_net;
}

// A coloured net with every section of the CANDL text.
std::shared_ptr<Net> FullNet() {
  auto l_net = NewNet(COLSPN, "full");
  l_net->functions_->push_back(std::make_shared<Function>("f", "x", "x*2"));
  *l_net->valuesets_ = {"main", "alt"};
  // One value for each value set, in the same order: main takes 3 and alt takes 5, written as
  // [3:5] under valuesets[main:alt].
  l_net->constants_->push_back(std::make_shared<Constant>(CT_INT, "N", "all", std::vector<std::string>{"3", "5"}));
  l_net->colorsets_->push_back(std::make_shared<Colorset>("D", "{dot}", CS_DOT));
  l_net->colorsets_->push_back(std::make_shared<Colorset>("A", "{1..N}", CS_INT));
  l_net->colorsets_->push_back(std::make_shared<Colorset>("E", "{a,b}", CS_ENUM));
  l_net->colorsets_->push_back(std::make_shared<Colorset>("S", "{\"x\"}", CS_STRING));
  l_net->variables_->push_back(std::make_shared<Variable>("x", "A"));
  l_net->colorfunctions_->push_back(std::make_shared<ColorFunction>(
      "next", "A", ColorFunction::Params{{"A", "c"}, {"E", "e"}}, "c+1"));
  l_net->colorfunctions_->push_back(std::make_shared<ColorFunction>("one", "A", ColorFunction::Params{}, "1"));
  // The empty marking is written as 0`all, whereas q below keeps its own 2`all.
  auto l_p = std::make_shared<Place>(PL_DISCRETE, "p", "");
  l_p->colorset_ = "A";
  l_net->places_->push_back(l_p);
  auto l_q = std::make_shared<Place>(PL_CONTINUOUS, "q", "2`all");
  l_q->colorset_ = "E";
  l_q->fixed_ = true;
  l_net->places_->push_back(l_q);
  l_net->observers_->push_back(std::make_shared<Observer>("o", "p+q"));
  auto l_t = std::make_shared<Transition>(TR_STOCHASTIC, "t");
  l_t->reversible_ = true;
  l_t->guard_ = "x<3";
  // COND_BARE prints the value without an operator, as [p {x}]. A condition may have an empty
  // value, giving [q >= {}], while an update with an empty value is refused, as a later test
  // shows.
  l_t->addCondition("p", "x", COND_BARE);
  l_t->addCondition("p", "1`x", COND_EQUAL);
  l_t->addCondition("q", "a", COND_LESS);
  l_t->addCondition("q", "", COND_GREATER_EQUAL);
  l_t->updates_->push_back(std::make_shared<Update>("p", "x", UPD_INCREASE));
  // The type decides the operator, whatever the character says.
  auto l_u = std::make_shared<Update>("q", "a", UPD_DECREASE);
  // Contradicts UPD_DECREASE on purpose: the golden text expects [q - {a}], so a writer that
  // printed op_ would fail.
  l_u->op_ = '+';
  l_t->updates_->push_back(l_u);
  l_t->updates_->push_back(std::make_shared<Update>("p", "1`1", UPD_ASSIGN));
  l_t->function_ = "MassAction(1)";
  l_net->transitions_->push_back(l_t);
  // With TR_NONE no heading of its own appears, so u is listed under stochastic. Its empty
  // conditions, updates and function still print their colons.
  l_net->transitions_->push_back(std::make_shared<Transition>(TR_NONE, "u"));
  l_net->coarse_->push_back(std::make_shared<Coarse>(COARSE_PLACE, "c", std::vector<std::string>{"p", "q"}));
  return l_net;
}

std::string Write(const std::shared_ptr<const Net>& p_net) {
  std::ostringstream l_os;
  zelkmc::candl::writer l_writer(p_net);
  EXPECT_TRUE(l_writer(l_os));
  return l_os.str();
}

// The message of the write exception and what was written before it.
std::string Refusal(const std::shared_ptr<const Net>& p_net, std::string* p_written = nullptr) {
  std::ostringstream l_os;
  zelkmc::candl::writer l_writer(p_net);
  // The exception's message also goes to stderr. Capturing it keeps the test output quiet and lets
  // the check below compare both. If nothing is thrown, "no error" is not found there and the
  // helper fails by itself.
  testing::internal::CaptureStderr();
  std::string l_msg = "no error";
  try {
    l_writer(l_os);
  } catch (const zelkmc::exc::WriteExc& l_e) {
    l_msg = l_e.getMsg();
  }
  const std::string l_err = testing::internal::GetCapturedStderr();
  EXPECT_NE(std::string::npos, l_err.find(l_msg)) << l_err;
  // The stream keeps what was written before the exception, so callers can see how far the writer
  // got.
  if (p_written) *p_written = l_os.str();
  return l_msg;
}

}  // namespace

TEST(CandlWriter, GoldenTextOfAFullNet) {
  // The sections must come in this order, and the text ends at the closing brace without a line
  // feed.
  EXPECT_EQ("colspn  [full]\n{\n"
            "functions:\n  f(x) = x*2;\n\n"
            "constants:\n  valuesets[main:alt]\nall:\n  int N = [3:5];\n\n"
            "colorsets:\n  D = {dot};\n  A = {1..N};\n  enum E = {a,b};\n  string S = {\"x\"};\n\n"
            "variables:\n  A : x;\n\n"
            "colorfunctions:\nA  next(A c,E e) { c+1 };\nA  one() { 1 };\n\n"
            "places:\ndiscrete:\n  A p = 0`all;\ncontinuous:\n  E q{fix} = 2`all;\n\n"
            "observers:\n  o = p+q;\n\n"
            "transitions:\nstochastic:\n  t{rev}\n {x<3}\n"
            "    : [p {x}] & [p = {1`x}] & [q < {a}] & [q >= {}]\n"
            "    : [p + {x}] & [q - {a}] & [p = {1`1}]\n"
            "    : MassAction(1)\n    ;\n"
            "  u\n    : \n    : \n    ;\n\n"
            "coarse:\nplace:\n  c = [p:q];\n\n}",
            Write(FullNet()));
}

TEST(CandlWriter, EveryColouredKeywordAndNoConstantsWithoutConstants) {
  // Indexed by l_type - COLPN, so the list must follow the order of the enum from COLPN to COLTPN
  // without gaps. A type added in that range needs its keyword here, or the index points at the
  // wrong entry or past the end.
  const char* const l_keywords[] = {"colpn", "colxpn", "colspn", "colgspn", "colxspn", "colcpn", "colhpn", "coltpn"};
  for (int l_type = COLPN; l_type <= COLTPN; ++l_type) {
    auto l_net = NewNet(static_cast<NetType>(l_type), "n");
    // Value sets alone give no constants section.
    *l_net->valuesets_ = {"main"};
    EXPECT_EQ(std::string(l_keywords[l_type - COLPN]) + "  [n]\n{\n}", Write(l_net));
  }
}

TEST(CandlWriter, RefusalsAndWhatIsLeftWritten) {
  std::string l_written;
  EXPECT_EQ("Net::output - type_ is wrong!", Refusal(NewNet(PN, "n"), &l_written));
  EXPECT_EQ("", l_written);
  EXPECT_EQ("Net::output - type_ is wrong!", Refusal(NewNet(static_cast<NetType>(16), "n")));
  // PN is refused as a type too, yet the name is what gets reported, so the name is checked before
  // the type.
  EXPECT_EQ("Net::output - name_ is empty!", Refusal(NewNet(PN, "")));

  auto l_net = NewNet(COLPN, "n");
  auto l_t = std::make_shared<Transition>(TR_NONE, "t");
  l_t->addCondition("p", "1", static_cast<CondType>(COND_UNUSED));
  l_net->transitions_->push_back(l_t);
  EXPECT_EQ("Condition::output - type_ is wrong!", Refusal(l_net, &l_written));
  // The end of the text shows where each check stands. A condition's type is checked right after
  // the place name, an update's type after the following blank, and an update's value after its
  // operator, hence "[p", "[p " and "[p - ".
  EXPECT_EQ("[p", l_written.substr(l_written.size() - 2));

  // The same transition serves the next cases, and conditions are written before updates, so a bad
  // condition left here would hide the update's error.
  l_t->conditions_->clear();
  l_t->updates_->push_back(std::make_shared<Update>("p", "1", UPD_OTHER));
  EXPECT_EQ("Update::output - type_ is wrong!", Refusal(l_net, &l_written));
  EXPECT_EQ("[p ", l_written.substr(l_written.size() - 3));
  l_t->updates_->clear();
  l_t->updates_->push_back(std::make_shared<Update>("p", "", UPD_DECREASE));
  EXPECT_EQ("Update::output - value_ is empty!", Refusal(l_net, &l_written));
  EXPECT_EQ("[p - ", l_written.substr(l_written.size() - 5));
  l_t->updates_->clear();
  l_t->updates_->push_back(std::make_shared<Update>("", "1", UPD_DECREASE));
  EXPECT_EQ("Update::output - place_ is empty!", Refusal(l_net));

  // A place without its colour set would not read back as a coloured place.
  l_net->transitions_->clear();
  // With the transitions cleared, the place is the one thing left in the net that can be refused.
  l_net->places_->push_back(std::make_shared<Place>(PL_NONE, "p", "1"));
  EXPECT_EQ("Place::output - colorset_ is empty!", Refusal(l_net));
}

TEST(CandlWriter, FileContract) {
  korvel_test::TempDir l_dir;
  const std::string l_path = l_dir.file("net.candl");

  zelkmc::candl::writer l_none(nullptr);
  std::ostringstream l_os;
  EXPECT_FALSE(l_none(l_os));
  EXPECT_FALSE(l_none(l_path));
  // A writer without a net must return false before it creates the file.
  EXPECT_FALSE(std::ifstream(l_path).is_open());

  zelkmc::candl::writer l_writer(FullNet());
  // ASSERT stops the test here, since the steps below need the written file.
  ASSERT_TRUE(l_writer(l_path));
  std::stringstream l_text;
  // The temporary ifstream lives until the end of the full expression, long enough for its buffer
  // to be copied.
  l_text << std::ifstream(l_path).rdbuf();
  EXPECT_EQ(Write(FullNet()), l_text.str());

  // An unopenable file is reported, not passed as success.
  const std::string l_bad = l_dir.file("no/such/folder/net.candl");
  // This message is expected on stdout, unlike those of refused nets, which go to stderr.
  testing::internal::CaptureStdout();
  EXPECT_FALSE(l_writer(l_bad));
  EXPECT_EQ("Error opening file " + l_bad + "\n", testing::internal::GetCapturedStdout());

  // A refused net leaves an earlier file as it was.
  zelkmc::candl::writer l_refused(NewNet(PN, "n"));
  testing::internal::CaptureStderr();
  // Opening a file for output normally empties it, so the comparison below would catch a writer
  // that opened the path before checking the net.
  EXPECT_THROW(l_refused(l_path), zelkmc::exc::WriteExc);
  testing::internal::GetCapturedStderr();
  std::stringstream l_after;
  l_after << std::ifstream(l_path).rdbuf();
  EXPECT_EQ(l_text.str(), l_after.str());
}
