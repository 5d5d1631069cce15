// The ANDL reader: texts to net records, errors with their line and column, the reader's entry
// points and the independence of successive reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NetDump.h"
#include "TestPaths.h"
#include "zelk/andl/AndlParser.h"
#include "zelk/andl/Builder.h"
#include "zelk/andl/Reader.h"
#include "zelk/misc/Exception.h"

using namespace zelkmc::andl;
using zelk_test::DumpNet;
using zelk_test::ReadAndlText;

namespace {

// One text and the dump it must give; the name only labels a failure.
struct TextCase {
  const char* name;
  std::string text;
  std::string dump;  // DumpNet of the net read
};

// The message of the reader's parse exception (the entry's echo on standard error is dropped).
std::string Error(const std::string& p_text) {
  testing::internal::CaptureStderr();
  // Stays in place when nothing is thrown, so callers can tell a text that was read from one that
  // was refused.
  std::string l_msg = "no error";
  try {
    ReadAndlText(p_text);
  } catch (const zelkmc::exc::ParseExc& l_e) {
    l_msg = l_e.getMsg();
  }
  testing::internal::GetCapturedStderr();
  return l_msg;
}

}  // namespace

// The numbers in the dumps are the values of the type enumerations. A kind header stays in force
// until the next one: after "discrete:" both p2 and p3 get 1, and "continuous:" gives p4 a 2. A
// place before the first header gets the default of the net type, 0 in a pn net, 2 in a cpn net
// and 1 in an hpn net.
TEST(AndlReader, TextsBecomeTheseRecords) {
  // Named items of a value list go to the position of their value set. With vs1, vs2 and vs3
  // declared, [vs3 = 3 : vs1 = 1 : vs3 = 4] gives (1||4): the second vs3 wins and vs2 stays empty.
  // [vs2 = 5] gives (|5), so no slot is added after the last one set, and the undeclared vsX gives
  // (5).
  const std::vector<TextCase> l_cases = {
      {"empty net", "pn [] { }", "net 0 []\nvaluesets ()\n"},
      {"name items joined", "xpn [my - net . 2 x1] {}", "net 1 [my-net.2x1]\nvaluesets ()\n"},
      {"functions",
       "spn [n] { functions: f(x, y) = 2 * x + g (y, 3); h() = 1.50e+3 ; k(a) = a b; }",
       "net 2 [n]\nvaluesets ()\nfunction f (x,y) 2*x+g(y,3)\nfunction h () 1.50e+3\nfunction k (a) ab\n"},
      {"constants with groups and value lists",
       "pn [c] { constants: valuesets [vs1 : vs2 : vs3]\n"
       "  int a; double b = 0.5; g1: int c = [5]; int d = [5] + 1; int e = [5 : 6];\n"
       "  int f = []; int g = [1::3]; g2: double h = [vs2 = 5]; int i = [vsX = 5];\n"
       "  int j = [vs3 = 3 : vs1 = 1 : vs3 = 4]; int k = [1 : a = 2]; int l = [:]; int m = [x]; }",
       "net 0 [c]\nvaluesets (vs1|vs2|vs3)\n"
       "constant 0 a group=all ()\n"
       "constant 1 b group=all (0.5)\n"
       "constant 0 c group=g1 ([5])\n"
       "constant 0 d group=g1 ([5]+1)\n"
       "constant 0 e group=g1 (5|6)\n"
       "constant 0 f group=g1 ()\n"
       "constant 0 g group=g1 (1||3)\n"
       "constant 1 h group=g2 (|5)\n"
       "constant 0 i group=g2 (5)\n"
       "constant 0 j group=g2 (1||4)\n"
       "constant 0 k group=g2 (1|a=2)\n"
       "constant 0 l group=g2 (|)\n"
       "constant 0 m group=g2 ([x])\n"},
      {"place kinds of a pn net", "pn [p] { places: p1 = 1; discrete: p2{fix} = 2*x; p3 = 0; continuous: p4 = 0.5; }",
       "net 0 [p]\nvaluesets ()\nplace 0 p1 = 1 cs=\nplace 1 p2{fix} = 2*x cs=\nplace 1 p3 = 0 cs=\nplace 2 p4 = 0.5 cs=\n"},
      {"cpn defaults", "cpn [c] { places: a = 1; discrete: b = 2; transitions: t : : ; }",
       "net 5 [c]\nvaluesets ()\nplace 2 a = 1 cs=\nplace 1 b = 2 cs=\ntransition 5 t guard= : : : \n"},
      {"hpn defaults", "hpn [h] { places: a = 1; transitions: t : : ; }",
       "net 6 [h]\nvaluesets ()\nplace 1 a = 1 cs=\ntransition 1 t guard= : : : \n"},
      {"spn defaults", "gspn [s] { places: a = 1; transitions: t : : ; immediate: u : : ; v : : ; }",
       "net 3 [s]\nvaluesets ()\nplace 0 a = 1 cs=\ntransition 1 t guard= : : : \n"
       "transition 2 u guard= : : : \ntransition 2 v guard= : : : \n"},
      {"transition forms",
       "xspn [t] { transitions: deterministic: t{rev} : [p] & [q >= 2] & [r < x+1] & [s = 0] : [p - 1] & [r + 1] & [s = 5] "
       ": 0.5 * p ; scheduled: u : : [p + 1]; }",
       "net 4 [t]\nvaluesets ()\n"
       "transition 4 t{rev} guard= : [p 0 ] [q 4 2] [r 2 x+1] [s 1 0] : [p 2- 1] [r 1+ 1] [s 0= 5] : 0.5*p\n"
       "transition 3 u guard= : : [p 1+ 1] : \n"},
      {"observers", "spn [o] { places: p = 1; observers: o1 = p * 2; o2 = (p); }",
       "net 2 [o]\nvaluesets ()\nplace 0 p = 1 cs=\nobserver o1 = p*2\nobserver o2 = (p)\n"},
      {"coarse nodes",
       "pn [c] { places: p1 = 1; p2 = 1; p3 = 1; coarse: place: C1 = [p1 : p2]; C2 = p3; transition: C3; }",
       "net 0 [c]\nvaluesets ()\nplace 0 p1 = 1 cs=\nplace 0 p2 = 1 cs=\nplace 0 p3 = 1 cs=\n"
       "coarse 0 C1 (p1|p2)\ncoarse 0 C2 (p3)\ncoarse 1 C3 ()\n"},
      {"comments and keyword case",
       "/* a net\n ** with a comment */ pn [n] { // line comment\n places: Place = 1; /* inner */ Int = { x } ; }",
       "net 0 [n]\nvaluesets ()\nplace 0 Place = 1 cs=\nplace 0 Int = {x} cs=\n"},
      {"operators stay as written",
       "pn [o] { places: p = a->b&&c||d<=e>=f==g!=h%i^j.k@l#m|n&o!p,q; }",
       "net 0 [o]\nvaluesets ()\nplace 0 p = a->b&&c||d<=e>=f==g!=h%i^j.k@l#m|n&o!p,q cs=\n"},
  };
  for (const auto& l_c : l_cases) {
    SCOPED_TRACE(l_c.name);
    // The temporary pointer lives until the end of the full expression, so the net outlasts the
    // dump made from it.
    EXPECT_EQ(DumpNet(*ReadAndlText(l_c.text)), l_c.dump);
  }
}

// The column counts from 1 and points at the last character of the refused token: "places" in the
// out-of-order case fills columns 20 to 25 and is reported at 25. A tab moves on to the next
// multiple of 8, so "abc", a tab and "~" put the tilde at column 9, and a tab, "ab", a blank and
// "~" put it at column 12.
TEST(AndlReader, BadTextsGiveTheseMessages) {
  // The control character case passes the length 11 to the string constructor, since a plain
  // literal would end at the zero byte. At the end of the input the quoted token is empty.
  const struct {
    const char* name;
    std::string text;
    std::string message;
  } l_cases[] = {
      {"place without marking", "pn [] { places: p = ; }", "ANDL: Parse error on the line 1 column 21 near \";\"\n"},
      {"sections out of order", "pn [] { observers: places: p = 1; }",
       "ANDL: Parse error on the line 1 column 25 near \"places\"\n"},
      {"section twice", "pn [] { places: places: }", "ANDL: Parse error on the line 1 column 22 near \"places\"\n"},
      {"reserved word", "pn [] { places: group = 1; }", "ANDL: Parse error on the line 1 column 21 near \"group\"\n"},
      {"tilde", "pn [] { places: p = ~1; }", "ANDL: Parse error on the line 1 column 21 near \"~\"\n"},
      {"question mark", "pn [] { places: p = a?b; }", "ANDL: Parse error on the line 1 column 22 near \"?\"\n"},
      {"empty parentheses in an expression", "pn [] { functions: f() = 1; g(x) = f(); }",
       "ANDL: Parse error on the line 1 column 38 near \")\"\n"},
      {"kind without declaration", "pn [] { places: discrete: }", "ANDL: Parse error on the line 1 column 27 near \"}\"\n"},
      {"coarse without kind", "pn [] { places: p1 = 1; coarse: C1 = p1; }",
       "ANDL: Parse error on the line 1 column 34 near \"C1\"\n"},
      {"named and positional items mixed", "pn [] { constants: int c = [a = 1 : 2]; }",
       "ANDL: Parse error on the line 1 column 37 near \"2\"\n"},
      {"keyword as a name", "pn [] { places: fix = 1; }", "ANDL: Parse error on the line 1 column 19 near \"fix\"\n"},
      {"end inside a comment", "pn [] { /* places: p = 1; }", "ANDL: Parse error on the line 1 column 8 near \"\"\n"},
      {"missing end", "pn [] { places: p = 1;", "ANDL: Parse error on the line 1 column 22 near \"\"\n"},
      {"tab at the start of a line", "pn [] { places: p =\n\t~", "ANDL: Parse error on the line 2 column 9 near \"~\"\n"},
      {"tab and two letters", "pn [] { places: p =\n\tab ~", "ANDL: Parse error on the line 2 column 12 near \"~\"\n"},
      {"three letters and a tab", "pn [] { places: p =\nabc\t~", "ANDL: Parse error on the line 2 column 9 near \"~\"\n"},
      {"fifth line after line comments", "pn [] {\n// one\nplaces: // two\n p = 1;\n ~ }",
       "ANDL: Parse error on the line 5 column 2 near \"~\"\n"},
      {"carriage return and line feed count once", "pn [] {\r\n// one\r\nplaces:\r\n p = 1;\r\n ~ }",
       "ANDL: Parse error on the line 5 column 2 near \"~\"\n"},
      // A block comment moves neither the column nor, for its line ends, back to column 0.
      {"line ends inside a block comment", "pn [] { /* 1\n2\n3 */ ~ }",
       "ANDL: Parse error on the line 3 column 10 near \"~\"\n"},
      {"a byte no token takes", "pn [] { places: p$1 = 1; }",
       "ANDL: Parse error on the line 1 column 18 near \"$\": unexpected character\n"},
      {"a quote", "pn [\"n\"] { }", "ANDL: Parse error on the line 1 column 5 near \"\"\": unexpected character\n"},
      {"a control character", std::string("pn [] {\n\0 }", 11),
       "ANDL: Parse error on the line 2 column 1 near \"\\x00\": unexpected character\n"},
      {"a multi-byte character", "pn [] { places: p\xc3\xa4 = 1; }",
       "ANDL: Parse error on the line 1 column 18 near \"\xc3\": unexpected character\n"},
  };
  for (const auto& l_c : l_cases) {
    SCOPED_TRACE(l_c.name);
    EXPECT_EQ(Error(l_c.text), l_c.message);
  }
}

TEST(AndlReader, DeepBracketsAreRefusedWithAMessage) {
  // The text before the first parenthesis is 20 characters long, so the reported column 5020 is
  // that of the 5000th parenthesis. The reader has to stop there with a message and not follow all
  // 20000 levels.
  std::string l_deep = "pn [] { places: p = " + std::string(20000, '(') + "1" + std::string(20000, ')') + "; }";
  EXPECT_EQ(Error(l_deep), "ANDL: the brackets nest more than 5000 deep on the line 1 (column 5020); a text nested deeper is not read\n");
  // A few thousand levels are fine.
  std::string l_ok = "pn [] { places: p = " + std::string(4000, '[') + "1" + std::string(4000, ']') + "; }";
  auto l_net = ReadAndlText(l_ok);
  // 4000 opening brackets, the digit and 4000 closing brackets make 8001 characters, so the
  // marking arrived whole.
  EXPECT_EQ(l_net->places_->front()->marking_.size(), 8001u);
}

TEST(AndlReader, BuilderRefusalsPassThrough) {
  // The repeated name is good syntax and is refused by the net builder, so the message carries no
  // line or column. Error() catches it because it arrives as a ParseExc too.
  EXPECT_EQ(Error("pn [] { places: p = 1; q = 1; p = 2; }"), "non unique identifier: p");
}

namespace {
// Records the order of the builder calls.
class RecordingBuilder : public simple_net_builder {
 public:
  // The overrides note the call before they forward it, so a call that the base class refuses by
  // throwing is on record as well.
  void setName(std::string p_name) override {
    calls += "name ";
    simple_net_builder::setName(p_name);
  }
  void setType(NetType p_type) override {
    calls += "type ";
    simple_net_builder::setType(p_type);
  }
  void addPlace(std::shared_ptr<Place> p_place) override {
    calls += "place ";
    simple_net_builder::addPlace(p_place);
  }
  void addTransition(std::shared_ptr<Transition> p_t) override {
    calls += "transition ";
    simple_net_builder::addTransition(p_t);
  }
  void registerValueSet(std::string p_name) override {
    calls += "valueset ";
    simple_net_builder::registerValueSet(p_name);
  }
  void addConstant(std::shared_ptr<Constant> p_c) override {
    calls += "constant ";
    simple_net_builder::addConstant(p_c);
  }
  // One word and a blank per call, in call order; the expected strings therefore end in a blank.
  std::string calls;
};

// Runs the parser directly on the given builder, which the reader entry point offers no way to do
// in these tests. The file is written anew for each call.
bool ParseWith(builder& p_builder, const std::string& p_text) {
  korvel_test::TempDir l_dir;
  korvel_test::WriteFile(l_dir.file("n.andl"), p_text);
  return andl_parser(&p_builder).parse(l_dir.file("n.andl"));
}
}  // namespace

TEST(AndlReader, TypeAndNameReachTheBuilderLastAndOnlyOnSuccess) {
  RecordingBuilder l_ok;
  ASSERT_TRUE(ParseWith(l_ok, "spn [n] { constants: valuesets[a] int c; places: p = 1; transitions: t : : ; }"));
  // Type and name open the text but reach the builder at the end, when the closing brace has been
  // accepted.
  EXPECT_EQ(l_ok.calls, "valueset constant place transition type name ");

  RecordingBuilder l_bad;
  testing::internal::CaptureStderr();
  // The stray tilde comes after a complete place and transition. Both have reached the builder by
  // then, so a failed parse leaves a partly filled builder without type and name.
  EXPECT_THROW(ParseWith(l_bad, "spn [n] { places: p = 1; transitions: t : : ; ~ }"), zelkmc::exc::ParseExc);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(l_bad.calls, "place transition ");
}

TEST(AndlReader, AFailedReadDoesNotChangeTheNext) {
  // Good up to C1, which has no coarse kind before it. The text would be accepted if a kind from
  // an earlier read were still in force.
  const std::string l_second = "pn [n] { places: p = 1; transitions: t : : ; coarse: C1; }";
  const std::string l_fresh = DumpNet(*ReadAndlText("pn [n] { places: p = 1; transitions: t : : ; }"));
  // These stop at points where the parser holds state: kinds in force for places, transitions and
  // coarse nodes, a block comment still open, and brackets still open.
  const char* const l_failures[] = {
      "hpn [h] { places: continuous: a = 1; transitions: immediate: t : : ; coarse: place: C; ~",
      "spn [s] { places: discrete: a = 1; /* never closed",
      "cpn [s] { places: a = (((",
  };
  for (const char* l_failure : l_failures) {
    SCOPED_TRACE(l_failure);
    // Makes sure that the read does fail; otherwise the comparisons after it would show nothing
    // about recovery.
    EXPECT_NE(Error(l_failure), "no error");
    EXPECT_EQ(DumpNet(*ReadAndlText("pn [n] { places: p = 1; transitions: t : : ; }")), l_fresh);
    // The coarse kind of the failed read does not carry over either.
    EXPECT_EQ(Error(l_second), "ANDL: Parse error on the line 1 column 55 near \"C1\"\n");
  }
}

TEST(AndlReader, TheEntryReportsSyntaxErrorsOnStandardErrorAndPassesThemOn) {
  korvel_test::TempDir l_dir;
  korvel_test::WriteFile(l_dir.file("bad.andl"), "pn [] {\n ~ }");
  reader l_reader;
  testing::internal::CaptureStderr();
  std::string l_what;
  try {
    l_reader(l_dir.file("bad.andl"));
  } catch (const zelkmc::exc::ParseExc& l_e) {
    // what() is the longer form, with the "Parse exception: " label in front of the message that
    // getMsg() returns.
    l_what = l_e.what();
  }
  std::string l_err = testing::internal::GetCapturedStderr();
  EXPECT_NE(l_what.find("Parse exception: ANDL: Parse error on the line 2 column 2 near \"~\"\n"), std::string::npos)
      << l_what;
  // An exact comparison: the entry prints the text of the exception and one line end, nothing
  // more.
  EXPECT_EQ(l_err, l_what + "\n");
}

TEST(AndlReader, TheReaderChoosesByTheExactEnding) {
  korvel_test::TempDir l_dir;
  const std::string l_text = "pn [n] { places: p = 1; }";
  // The second name consists of the ending alone and is accepted too.
  for (const char* l_name : {"net.andl", ".andl"}) {
    SCOPED_TRACE(l_name);
    korvel_test::WriteFile(l_dir.file(l_name), l_text);
    reader l_reader;
    EXPECT_TRUE(l_reader(l_dir.file(l_name)));
    EXPECT_EQ(l_reader.get()->places_->size(), 1u);
  }
  // The text is the same good one as before, so only the name can cause the refusal. The ending is
  // compared with its case and at the very end of the name. "abcd" is shorter than ".andl" and
  // "abcde" just as long, which covers the length check around the comparison.
  for (const char* l_name : {"net.ANDL", "net.andl.bak", "abcd", "abcde"}) {
    SCOPED_TRACE(l_name);
    korvel_test::WriteFile(l_dir.file(l_name), l_text);
    reader l_reader;
    EXPECT_FALSE(l_reader(l_dir.file(l_name)));
    // After a refusal get() still gives a net, one with an empty list of places.
    EXPECT_TRUE(l_reader.get()->places_->empty());
  }
  // A missing file is refused quietly.
  reader l_reader;
  testing::internal::CaptureStderr();
  // Here the result is false with nothing printed, unlike a syntax error, which is printed and
  // thrown.
  EXPECT_FALSE(l_reader(l_dir.file("missing.andl")));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // A folder cannot be read: an error, not the end of the program.
  std::string l_folder = l_dir.file("folder.andl");
  // The folder carries the right ending, so the reader gets past the choice by name and fails on
  // reading.
  ASSERT_EQ(0, system(("mkdir " + l_folder).c_str()));
  testing::internal::CaptureStderr();
  EXPECT_THROW(reader()(l_folder), zelkmc::exc::Exc);
  testing::internal::GetCapturedStderr();
}
