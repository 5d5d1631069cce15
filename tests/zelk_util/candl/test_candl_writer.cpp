// The CANDL writer: golden texts of coloured nets, the refusals, and the file contract.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "NetDump.h"
#include "TestPaths.h"
#include "zelk/andl/Net.h"
#include "zelk/candl/CandlWriter.h"
#include "zelk/misc/Exception.h"

using namespace zelkmc::andl;

namespace {

// Sets type and name only; the record lists stay as a new Net has them, so a test adds just the
// record it is about.
std::shared_ptr<Net> NewNet(NetType p_type, const std::string& p_name) {
  auto l_net = std::make_shared<Net>();
  l_net->type_ = p_type;
  l_net->name_ = p_name;
  return l_net;
}

// The sample net and the records whose text does not read back the same: a dot colour set
// (read as int), a place without marking, a condition without value and an update whose
// character disagrees with its type.
std::shared_ptr<Net> FullNet() {
  auto l_net = zelk_test::SampleColouredNet();
  l_net->colorsets_->push_back(std::make_shared<Colorset>("D", "{dot}", CS_DOT));
  // The empty marking is written as 0`all, so reading the text back would give a marking that this
  // place does not have.
  l_net->places_->push_back(std::make_shared<Place>(PL_DISCRETE, "r", "", "D"));
  auto l_t = std::make_shared<Transition>(TR_STOCHASTIC, "w");
  l_t->addCondition("r", "", COND_GREATER_EQUAL);
  auto l_u = std::make_shared<Update>("r", "dot", UPD_DECREASE);
  // The type says decrease and the character says plus. The golden text has [r - {dot}], which
  // shows that the writer goes by the type.
  l_u->op_ = '+';
  l_t->updates_->push_back(l_u);
  l_net->transitions_->push_back(l_t);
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
  // The stream lives outside the try block, so the text written before the exception can still be
  // read afterwards.
  std::ostringstream l_os;
  zelkmc::candl::writer l_writer(p_net);
  testing::internal::CaptureStderr();
  // Stays in place if nothing is thrown, so the caller's comparison with the expected message
  // fails.
  std::string l_msg = "no error";
  try {
    l_writer(l_os);
  } catch (const zelkmc::exc::WriteExc& l_e) {
    l_msg = l_e.getMsg();
  }
  const std::string l_err = testing::internal::GetCapturedStderr();
  // The same message has to appear on stderr as well as in the exception.
  EXPECT_NE(std::string::npos, l_err.find(l_msg)) << l_err;
  if (p_written) *p_written = l_os.str();
  return l_msg;
}

}  // namespace

TEST(CandlWriter, GoldenTextOfAFullNet) {
  // Records keep their order in the net: a kind heading is written when the kind changes, so
  // discrete appears twice around q instead of the places being grouped. u and w are both
  // stochastic and share one heading. Empty condition and update lists still give their colons,
  // while a missing rate function leaves out the third one. The text ends at the closing brace
  // without a newline.
  EXPECT_EQ("colhpn  [round]\n{\n"
            "functions:\n  f(x) = x*2;\n\n"
            "constants:\n  valuesets[main:alt]\nall:\n  int N = [3:5];\n\n"
            "colorsets:\n  A = {1..N};\n  enum E = {a,b};\n  string S = {\"x\",\"y_2\"};\n  D = {dot};\n\n"
            "variables:\n  A : x;\n  E : e;\n\n"
            "colorfunctions:\nA  g(A c,E d) { c+1 };\n\n"
            "places:\ndiscrete:\n  A p{fix} = 2`all;\ncontinuous:\n  E q = 1`a++2`b;\ndiscrete:\n  D r = 0`all;\n\n"
            "observers:\n  o = p+q;\n\n"
            "transitions:\nimmediate:\n  t{rev}\n {x<3&&e==a}\n"
            "    : [p {x}] & [q >= {e}] & [p < {1`x}] & [q = {1`a}]\n"
            "    : [p + {x}] & [q - {e}] & [p = {1`1}]\n"
            "    : MassAction(1)\n    ;\n"
            "stochastic:\n  u\n    : \n    : \n    ;\n"
            "  w\n    : [r >= {}]\n    : [r - {dot}]\n    ;\n\n"
            "coarse:\nplace:\n  c = [p:q];\n\n}",
            Write(FullNet()));
}

TEST(CandlWriter, EveryColouredKeywordAndNoConstantsWithoutConstants) {
  // Indexed by type minus COLPN, so the list must follow the order of the enumeration without
  // gaps. A new coloured type between COLPN and COLTPN needs its keyword here at the same
  // position.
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
  // PN is no coloured type and is refused before the first byte is written.
  EXPECT_EQ("Net::output - type_ is wrong!", Refusal(NewNet(PN, "n"), &l_written));
  EXPECT_EQ("", l_written);
  EXPECT_EQ("Net::output - type_ is wrong!", Refusal(NewNet(static_cast<NetType>(16), "n")));
  // Both name and type are wrong here, and the message shows that the name is checked first.
  EXPECT_EQ("Net::output - name_ is empty!", Refusal(NewNet(PN, "")));

  auto l_net = NewNet(COLPN, "n");
  auto l_t = std::make_shared<Transition>(TR_NONE, "t");
  l_t->addCondition("p", "1", static_cast<CondType>(COND_UNUSED));
  l_net->transitions_->push_back(l_t);
  // A record is checked while it is written, so the tail of the text tells how far the writer
  // came. For a condition the place is out before the comparison type is refused.
  EXPECT_EQ("Condition::output - type_ is wrong!", Refusal(l_net, &l_written));
  EXPECT_EQ("[p", l_written.substr(l_written.size() - 2));

  // Conditions are written before updates, so the bad condition has to go before an update can be
  // reached.
  l_t->conditions_->clear();
  l_t->updates_->push_back(std::make_shared<Update>("p", "1", UPD_OTHER));
  EXPECT_EQ("Update::output - type_ is wrong!", Refusal(l_net, &l_written));
  EXPECT_EQ("[p ", l_written.substr(l_written.size() - 3));
  l_t->updates_->clear();
  l_t->updates_->push_back(std::make_shared<Update>("p", "", UPD_DECREASE));
  EXPECT_EQ("Update::output - value_ is empty!", Refusal(l_net, &l_written));
  // The operator is already out when the empty value is found. An update needs a value, whereas a
  // condition with an empty one is written as {}.
  EXPECT_EQ("[p - ", l_written.substr(l_written.size() - 5));
  l_t->updates_->clear();
  l_t->updates_->push_back(std::make_shared<Update>("", "1", UPD_DECREASE));
  EXPECT_EQ("Update::output - place_ is empty!", Refusal(l_net));

  // A place without its colour set would not read back as a coloured place.
  l_net->transitions_->clear();
  l_net->places_->push_back(std::make_shared<Place>(PL_NONE, "p", "1"));
  EXPECT_EQ("Place::output - colorset_ is empty!", Refusal(l_net));
}

TEST(CandlWriter, FileContract) {
  korvel_test::TempDir l_dir;
  const std::string l_path = l_dir.file("net.candl");

  // A writer without a net returns false for a stream and for a path, and it creates no file.
  zelkmc::candl::writer l_none(nullptr);
  std::ostringstream l_os;
  EXPECT_FALSE(l_none(l_os));
  EXPECT_FALSE(l_none(l_path));
  EXPECT_FALSE(std::ifstream(l_path).is_open());

  zelkmc::candl::writer l_writer(FullNet());
  ASSERT_TRUE(l_writer(l_path));
  std::stringstream l_text;
  // The temporary file stream lives until the end of the full expression, so its buffer is still
  // valid while it is copied.
  l_text << std::ifstream(l_path).rdbuf();
  EXPECT_EQ(Write(FullNet()), l_text.str());

  // An unopenable file is reported, not passed as success.
  const std::string l_bad = l_dir.file("no/such/folder/net.candl");
  testing::internal::CaptureStdout();
  // The failure to open goes to stdout and gives false; a refused net, in contrast, goes to stderr
  // and throws. The writer is the one used above, so one object can write more than once.
  EXPECT_FALSE(l_writer(l_bad));
  EXPECT_EQ("Error opening file " + l_bad + "\n", testing::internal::GetCapturedStdout());

  // A refused net leaves an earlier file as it was.
  zelkmc::candl::writer l_refused(NewNet(PN, "n"));
  testing::internal::CaptureStderr();
  // The path holds the text of the earlier successful write. Opening the file for writing before
  // the net is checked would empty it, and the comparison below would fail.
  EXPECT_THROW(l_refused(l_path), zelkmc::exc::WriteExc);
  testing::internal::GetCapturedStderr();
  std::stringstream l_after;
  l_after << std::ifstream(l_path).rdbuf();
  EXPECT_EQ(l_text.str(), l_after.str());
}
