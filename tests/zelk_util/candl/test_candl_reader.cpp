// The CANDL reader: texts to coloured net records, the colour-expression checks, errors with
// their position, the front end, and a round trip through the CANDL writer.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "NetDump.h"
#include "TestPaths.h"
#include "zelk/andl/Builder.h"
#include "zelk/andl/Reader.h"
#include "zelk/candl/CandlParser.h"
#include "zelk/candl/CandlWriter.h"
#include "zelk/misc/Exception.h"

using namespace zelkmc::andl;
using zelk_test::DumpNet;

namespace {

zelk_test::ReadResult ReadCandl(const std::string& p_text) { return zelk_test::ReadNetText(p_text, "net.candl"); }

}  // namespace

// Each case compares the whole dump, so a record too many or in the wrong order fails as well as a
// wrong one.
TEST(CandlReader, TextsBecomeTheseRecords) {
  struct Case {
    const char* name;
    std::string text;
    std::string dump;
  };
  // Blanks inside expressions are dropped, so 2`a ++ b is stored as 2`a++b. Markings and colour
  // function bodies are taken as token text without a check, which is why "anything @ #" passes. A
  // place or transition without a section heading gets a default kind that depends on the net
  // type: a place is 0 in colpn, 1 in colhpn and 2 in colcpn. A heading holds until the next one,
  // so w after u is immediate too. The colour set B in front of P also serves Q, until A replaces
  // it. D = A takes over kind 1 from A.
  const std::vector<Case> l_cases = {
      {"empty net", "colpn [n] { }", "net 8 [n]\nvaluesets ()\n"},
      {"colour sets of each kind",
       "colxpn [c] { colorsets: A = {1..3}; enum B = {a, b}; string C = {\"x_1\", \"y\"}; D = A; }",
       "net 9 [c]\nvaluesets ()\ncolorset A = {1..3} kind=1 cyclic=1\ncolorset B = {a,b} kind=2 cyclic=1\n"
       "colorset C = {\"x_1\",\"y\"} kind=3 cyclic=1\ncolorset D = A kind=1 cyclic=1\n"},
      {"variables and colour functions",
       "colpn [v] { constants: int N = 3; colorsets: B = {1..N}; variables: B : v; PROD(B, B) : w;\n"
       "  colorfunctions: B next(B c, B d) { c + 1 }; B one() { not a colour expression @ }; }",
       "net 8 [v]\nvaluesets ()\nconstant 0 N group=all (3)\ncolorset B = {1..N} kind=1 cyclic=1\n"
       "variable B v\nvariable PROD(B,B) w\ncolorfunction B next(B c;B d;) c+1\ncolorfunction B one() notacolourexpression@\n"},
      {"places of a colour set",
       "colpn [p] { places: B P {fix} = 2`a ++ b; discrete: B Q = anything @ #; continuous: A R = 0`all; }",
       "net 8 [p]\nvaluesets ()\nplace 0 P{fix} = 2`a++b cs=B\nplace 1 Q = anything@# cs=B\nplace 2 R = 0`all cs=A\n"},
      {"transition with guard, conditions and updates",
       "colspn [t] { transitions: t {rev} {x < 3} : [P >= {1`x}] & [Q {y}] & [R < {2}] & [S = {dot}]"
       " : [P - {x}] & [Q + {y}] & [S = {dot}] : 1 ; u {x == 1} : : ; v : : ; }",
       "net 10 [t]\nvaluesets ()\n"
       "transition 1 t{rev} guard=x<3 : [P 4 1`x] [Q 0 y] [R 2 2] [S 1 dot] : [P 2- x] [Q 1+ y] [S 0= dot] : 1\n"
       "transition 1 u guard=x==1 : : : \ntransition 1 v guard= : : : \n"},
      {"kinds of a colcpn net", "colcpn [k] { places: A p = 1; transitions: t : : ; }",
       "net 13 [k]\nvaluesets ()\nplace 2 p = 1 cs=A\ntransition 5 t guard= : : : \n"},
      {"kinds of a colhpn net", "colhpn [k] { places: A p = 1; transitions: t : : ; immediate: u : : ; w : : ; }",
       "net 14 [k]\nvaluesets ()\nplace 1 p = 1 cs=A\ntransition 1 t guard= : : : \n"
       "transition 2 u guard= : : : \ntransition 2 w guard= : : : \n"},
      {"string literal and backquote in expressions",
       "coltpn [s] { places: S p = 1`\"ab_1\" ++ 2`\"c-d:(e)[f]\" ~ x; }",
       "net 15 [s]\nvaluesets ()\nplace 0 p = 1`\"ab_1\"++2`\"c-d:(e)[f]\"~x cs=S\n"},
      {"ANDL net-type words are names here", "colgspn [n] { places: pn spn = 1; }",
       "net 11 [n]\nvaluesets ()\nplace 0 spn = 1 cs=pn\n"},
      {"coarse nodes", "colxspn [c] { places: A p = 1; coarse: place: c = p; }",
       "net 12 [c]\nvaluesets ()\nplace 0 p = 1 cs=A\ncoarse 0 c (p)\n"},
      {"empty arc values as the writer prints them", "colpn [e] { transitions: t : [P {}] & [Q >= {}] : [R = {}] ; }",
       "net 8 [e]\nvaluesets ()\ntransition 0 t guard= : [P 0 ] [Q 4 ] : [R 0= ] : \n"},
  };
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(l_case.name);
    const zelk_test::ReadResult l_r = ReadCandl(l_case.text);
    EXPECT_TRUE(l_r.ok) << l_r.error;
    EXPECT_EQ(l_case.dump, l_r.dump);
  }
}

TEST(CandlReader, SyntaxErrorsGivePositionAndToken) {
  // The column is that of the last character of the refused token, counted from 1: pn fills
  // columns 1 and 2 and is reported at 2, colorsets ends at 38. In the second case p is read as
  // the colour set, so the error falls on the = that stands where the place name should be. The
  // colorsets case shows that sections have a fixed order, and [p >= 1] that an arc value needs
  // braces.
  const std::vector<std::pair<std::string, std::string>> l_cases = {
      {"pn [n] { }", "CANDL: Parse error on the line 1 column 2 near \"pn\"\n"},
      {"colpn [n] {\n  places: p = 1; }", "CANDL: Parse error on the line 2 column 13 near \"=\"\n"},
      {"colpn [n] { coarse: c; }", "CANDL: Parse error on the line 1 column 21 near \"c\"\n"},
      {"colpn [n] { places: A p = 1; colorsets: }", "CANDL: Parse error on the line 1 column 38 near \"colorsets\"\n"},
      {"colpn [n] { transitions: t : [p >= 1] : ; }", "CANDL: Parse error on the line 1 column 36 near \"1\"\n"},
      // A double quote that opens no string literal is refused, not dropped.
      {"colpn [n] { places: S p = \"a b\"; }",
       "CANDL: Parse error on the line 1 column 27 near \"\"\": unexpected character\n"},
      {"colpn [n] { places: S p = a$; }", "CANDL: Parse error on the line 1 column 28 near \"$\": unexpected character\n"},
      {"colpn [n] { places: S p = 'a; }", "CANDL: Parse error on the line 1 column 27 near \"'\": unexpected character\n"},
  };
  for (const auto& l_case : l_cases) {
    SCOPED_TRACE(l_case.first);
    const zelk_test::ReadResult l_r = ReadCandl(l_case.first);
    EXPECT_FALSE(l_r.ok);
    EXPECT_EQ(l_case.second, l_r.error);
  }
}

TEST(CandlReader, RefusedColourExpressionsStopTheRead) {
  // Each checked place in turn holds the one text the colour-expression parser refuses; the
  // declaration never reaches the builder, and the line names the text.
  const std::string l_bad = "1..";
  struct Case {
    std::string text;
    std::string dump;  // what reached the builder
  };
  // The dumps show how far the read came. Type and name are still 0 and empty although the header
  // has been read, while declarations before the refused one are present: colour set A, variable
  // x, transition s. A transition is handed over as a whole, so the valid condition on p in the
  // fourth case leaves no trace.
  const std::vector<Case> l_cases = {
      {"colpn [n] { colorsets: A = {1..2}; B = " + l_bad + "; }",
       "net 0 []\nvaluesets ()\ncolorset A = {1..2} kind=1 cyclic=1\n"},
      {"colpn [n] { variables: A : x; " + l_bad + " : y; }", "net 0 []\nvaluesets ()\nvariable A x\n"},
      {"colpn [n] { transitions: s : : ; t {" + l_bad + "} : : ; }",
       "net 0 []\nvaluesets ()\ntransition 0 s guard= : : : \n"},
      {"colpn [n] { transitions: t : [p >= {x}] & [q {" + l_bad + "}] : : ; }", "net 0 []\nvaluesets ()\n"},
      {"colpn [n] { transitions: t : : [p - {" + l_bad + "}] ; }", "net 0 []\nvaluesets ()\n"},
  };
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(l_case.text);
    const zelk_test::ReadResult l_r = ReadCandl(l_case.text);
    EXPECT_FALSE(l_r.ok);
    const std::string l_tail = " when parsing color expression <" + l_bad + ">\n";
    // Equal positions mean that the error ends with this text; what stands in front of it is left
    // open.
    EXPECT_EQ(l_r.error.size() - l_tail.size(), l_r.error.rfind(l_tail)) << l_r.error;
    // A find result of 0 means that err begins with this text, so the line and the refused
    // expression come first there.
    EXPECT_EQ(0u, l_r.err.find("in line : 1 at color expression: " + l_bad + "\n")) << l_r.err;
    EXPECT_EQ(l_case.dump, l_r.dump);
  }
}

TEST(CandlReader, FrontEnd) {
  korvel_test::TempDir l_dir;
  simple_net_builder l_builder;
  zelkmc::candl::candl_parser l_parser(l_builder);
  // GoogleTest allows one stderr capture at a time, so each capture has to be fetched before the
  // next one starts.
  testing::internal::CaptureStderr();
  // A file that cannot be opened is told by the return value alone: no exception, nothing on
  // stderr, and the builder's net stays empty.
  EXPECT_FALSE(l_parser.parse(l_dir.file("missing.candl")));
  EXPECT_EQ("", testing::internal::GetCapturedStderr());
  EXPECT_EQ("net 0 []\nvaluesets ()\n", DumpNet(*l_builder.get()));

  // A builder's refusal is reported and passed on.
  const std::string l_path = l_dir.file("dup.candl");
  korvel_test::WriteFile(l_path, "colpn [n] { places: A p = 1; A p = 2; }");
  testing::internal::CaptureStderr();
  // The text is valid grammar, so it is the second p that gets refused. The message goes to stderr
  // and the exception still reaches the caller, unlike the missing file above, which gives false.
  EXPECT_THROW(l_parser.parse(l_path), zelkmc::exc::ParseExc);
  EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find("non unique identifier: p\n"));
}

// Writer and reader are checked against each other through DumpNet, so equality covers what the
// dump prints. Records known to change on the way, such as a dot colour set, are kept out of the
// sample net; the writer's tests add them separately.
TEST(CandlReader, WrittenNetsReadBackEqual) {
  const std::shared_ptr<Net> l_net = zelk_test::SampleColouredNet();
  std::ostringstream l_text;
  // ASSERT stops here, as a refused write would leave partial text and the read below would then
  // fail for a misleading reason.
  ASSERT_TRUE(zelkmc::candl::writer(l_net)(l_text));
  const zelk_test::ReadResult l_r = ReadCandl(l_text.str());
  ASSERT_TRUE(l_r.ok) << l_r.error << "\n" << l_text.str();
  EXPECT_EQ(DumpNet(*l_net), l_r.dump);
}
