// The PRISM reader: models to net records, every refused construct with its reason, the
// position in error messages, transition names, and the front end's handling of files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NetDump.h"
#include "TestPaths.h"
#include "zelk/andl/Builder.h"
#include "zelk/andl/Reader.h"
#include "zelk/misc/Exception.h"
#include "zelk/prism/PrismParser.h"

using namespace zelkmc::andl;
using zelk_test::DumpNet;

namespace {

// The tests below judge a model by three fields of this result: ok, err for the error text, and
// dump for the records.
zelk_test::ReadResult ReadPrism(const std::string& p_text) { return zelk_test::ReadNetText(p_text, "model.prism"); }

// The reason line of a refused model ("" when it was read).
std::string Reason(const std::string& p_text) {
  const zelk_test::ReadResult l_r = ReadPrism(p_text);
  // An accepted model yields "<read>", which equals none of the reasons expected below, so a
  // construct that stops being refused fails its case with a readable value.
  if (l_r.ok) return "<read>";
  // The exception's text ends with the reason and a line feed, and the front end adds one.
  std::string l_text = l_r.err;
  while (!l_text.empty() && l_text.back() == '\n') l_text.pop_back();
  // The reason is the text after the last remaining line feed. If there is none, rfind gives npos,
  // and npos + 1 wraps to 0, so the whole text is returned.
  return l_text.substr(l_text.rfind('\n') + 1);
}

// The two lines that open the dump of a successful read. After a failed parse the first line is
// still "net 0 []", as the front end test below shows. Being a std::string, it lets + append the
// adjacent literals of a case.
const std::string kHead = "net 2 [prism]\nvaluesets ()\n";

}  // namespace

TEST(PrismReader, ModelsBecomeTheseRecords) {
  struct Case {
    const char* name;
    // Expressions come back as text, without blanks and not evaluated: N + 1 becomes N+1. A
    // variable starts at its init, or else at its lower bound, so y : [1..5] gives 1; bool and int
    // without init give 0.
    std::string text;
    // In a guard, <= and > are rewritten as < and >= with one added, which is exact for whole
    // numbers: x<=3 becomes [x 2 (3)+1] and x>0 becomes [x 4 (0)+1]. The parentheses keep a
    // compound bound together before the one is added.
    std::string dump;
  };
  // Read as a decrease by 1-1, the update x-1-1 would subtract 0 instead of 2, so it stays an
  // assignment, while x-(1-1) can become a decrease. For names, the unlabelled command after a_0
  // to a_2 becomes T_3 and the label T starts its own count at T_0; when [T] comes first, the
  // unlabelled command becomes T_1, so the names do not collide.
  const std::vector<Case> l_cases = {
      {"empty chain", "ctmc", kHead},
      {"constants and variables",
       "ctmc const int N = 10; const double r; const bool b = 1; const int K = N + 1;\n"
       "module M x : [0..N] init 2; y : [1..5]; b2 : bool; i : int; j : int init N-1; endmodule",
       kHead + "constant 0 N group=all (10)\nconstant 1 r group=all ()\nconstant 0 b group=all (1)\n"
               "constant 0 K group=all (N+1)\nplace 0 x = 2 cs=\nplace 0 y = 1 cs=\nplace 0 b2 = 0 cs=\n"
               "place 0 i = 0 cs=\nplace 0 j = N-1 cs=\n"},
      {"alternatives share the guard",
       "ctmc module M x : [0..9]; y : [0..9];\n"
       "[a] x<N & y>=1 -> 2.5 : (x'=x+1) & (y'=y-1) + 0.5 : true;\nendmodule",
       kHead + "place 0 x = 0 cs=\nplace 0 y = 0 cs=\n"
               "transition 0 a_0 guard= : [x 2 N] [y 4 1] : [x 1+ 1] [y 2- 1] : 2.5\n"
               "transition 0 a_1 guard= : [x 2 N] [y 4 1] : : 0.5\n"},
      {"comparisons", "ctmc module M [] x<=3 & x>0 & x=2 & x>=(1) -> 1 : (x'=0); endmodule",
       kHead + "transition 0 T_0 guard= : [x 2 (3)+1] [x 4 (0)+1] [x 1 2] [x 4 (1)] : [x 0= 0] : 1\n"},
      {"comparisons in parentheses", "ctmc module M [] (x > 2) & (x < Max-1 ) & ((x = 1)) -> 1 : (x'=0); endmodule",
       kHead + "transition 0 T_0 guard= : [x 4 (2)+1] [x 2 Max-1] [x 1 1] : [x 0= 0] : 1\n"},
      {"rate 1 only with true", "ctmc module M [] x>0 -> true; endmodule",
       kHead + "transition 0 T_0 guard= : [x 4 (0)+1] : : 1\n"},
      {"assignments", "ctmc module M [] x>0 -> 1 : (x'=5) & (x'=2*x) & (x'=-1) & (x'=(x+1)); endmodule",
       kHead + "transition 0 T_0 guard= : [x 4 (0)+1] : [x 0= 5] [x 0= 2*x] [x 0= -1] [x 0= (x+1)] : 1\n"},
      // A sum or difference after x's own operator would change its meaning as a decrease.
      {"updates that start with the variable",
       "ctmc module M [] x>0 -> 1 : (x'=x-1-1) & (x'=x+2*y) & (x'=x*2) & (x'=x) & (x'=x-(1-1)) & (x'=x+1<2); endmodule",
       kHead + "transition 0 T_0 guard= : [x 4 (0)+1] : [x 0= x-1-1] [x 1+ 2*y] [x 0= x*2] [x 0= x] "
               "[x 2- (1-1)] [x 0= x+1<2] : 1\n"},
      {"names continue per label and never repeat",
       "ctmc module M [a] x>0 -> 1:true + 2:true; [a] x>0 -> 1:true; [] x>0 -> true; [T] x>0 -> true; endmodule",
       kHead + "transition 0 a_0 guard= : [x 4 (0)+1] : : 1\ntransition 0 a_1 guard= : [x 4 (0)+1] : : 2\n"
               "transition 0 a_2 guard= : [x 4 (0)+1] : : 1\ntransition 0 T_3 guard= : [x 4 (0)+1] : : 1\n"
               "transition 0 T_0 guard= : [x 4 (0)+1] : : 1\n"},
      {"unlabelled after a label T", "ctmc module M [T] x>0 -> true; [] x>0 -> true; endmodule",
       kHead + "transition 0 T_0 guard= : [x 4 (0)+1] : : 1\ntransition 0 T_1 guard= : [x 4 (0)+1] : : 1\n"},
      {"comments, numbers and expression items",
       "// head\nctmc /* a\nblock */ const double d = 1.5e-3 * .5 + 007 - 2E4 / (3 % 2) ^ 1;\n"
       "const int e = a.b, {c} == d != e && f || g -> h;",
       kHead + "constant 1 d group=all (1.5e-3*.5+007-2E4/(3%2)^1)\nconstant 0 e group=all (a.b,{c}==d!=e&&f||g->h)\n"},
  };
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(l_case.name);
    const zelk_test::ReadResult l_r = ReadPrism(l_case.text);
    EXPECT_TRUE(l_r.ok) << l_r.err;
    // The dump is compared as a whole, so the order of the records and the blanks inside them
    // count too.
    EXPECT_EQ(l_case.dump, l_r.dump);
  }
}

TEST(PrismReader, RefusedConstructsNameTheirReason) {
  // Near misses of accepted models sit among these: a command without a rate may have just true as
  // its update, == is refused in a guard though it passes in a constant's expression, and rate and
  // S fail as names. The escape \xa4 must be followed by a character that is no hex digit, here a
  // blank, because a hex escape takes in all the hex digits after it.
  const std::vector<std::pair<std::string, std::string>> l_cases = {
      {"dtmc module M x : [0..1]; endmodule", "dtmc not supported"},
      {"mdp", "mdp not supported"},
      {"pta", "pta not supported"},
      {"ctmc rewards true : 1; endrewards", "rewards not supported"},
      {"ctmc global g : [0..1];", "global not supported"},
      {"ctmc label \"up\" = x>0;", "label not supported"},
      {"ctmc formula f = x+1;", "formula not supported"},
      {"ctmc init x=0 endinit", "multiple initial states not supported"},
      {"ctmc module M1 x : [0..1]; endmodule module M2 = M1 [x=y, a=b] endmodule", "module renaming not supported"},
      {"ctmc module M [] x!=0 -> 1 : (x'=0); endmodule", "!= not supported"},
      {"ctmc module M [] x>0 -> 1 : (x'=y-1); endmodule", "assignment to x from another variable not supported"},
      {"", "syntax error"},
      {"/* only a comment */", "syntax error"},
      {"stochastic", "syntax error"},
      {"ctmc module M b : bool init true; endmodule", "syntax error"},
      {"ctmc module M [] x>0 -> (x'=x-1); endmodule", "syntax error"},
      {"ctmc module M [] x==0 -> 1 : (x'=0); endmodule", "syntax error"},
      {"ctmc const int rate = 1;", "syntax error"},
      {"ctmc module M S : [0..1]; endmodule", "syntax error"},
      {"ctmc module M [] x>0 -> 1 : (x'=x+); endmodule", "syntax error"},
      {"ctmc const int a = (1;", "syntax error"},
      {"ctmc const int a = b ! c;", "syntax error"},
      {"ctmc const int p$1 = 1;", "unexpected character"},
      {"ctmc const int p\xc3\xa4 = 1;", "unexpected character"},
  };
  for (const auto& l_case : l_cases) {
    SCOPED_TRACE(l_case.first);
    EXPECT_EQ(l_case.second, Reason(l_case.first));
  }
}

TEST(PrismReader, ErrorsGiveLineColumnAndToken) {
  // One line per line end, whichever of LF, CR LF, CR or FF; a line comment's text counts as
  // columns, a block comment's does not.
  const std::vector<std::pair<std::string, std::string>> l_cases = {
      {"ctmc\n\n  const int 3;", "line 3 column 13 near \"3\""},
      {"ctmc\r\n\r\nconst int 3;", "line 3 column 11 near \"3\""},
      {"ctmc\r\rconst\fint 3;", "line 4 column 5 near \"3\""},
      {"ctmc // note\n/* a\nb */ global", "line 3 column 7 near \"global\""},
      {"ctmc module M [] x!=0 -> 1:true; endmodule", "line 1 column 24 near \"->\""},
  };
  for (const auto& l_case : l_cases) {
    SCOPED_TRACE(l_case.first);
    const zelk_test::ReadResult l_r = ReadPrism(l_case.first);
    EXPECT_FALSE(l_r.ok);
    // The line feed closing the searched text makes sure that nothing follows the quoted token on
    // its line.
    EXPECT_NE(std::string::npos, l_r.err.find("PRISM: Parse error on the " + l_case.second + "\n")) << l_r.err;
  }
}

TEST(PrismReader, FrontEndReportsAndKeepsWhatWasRead) {
  simple_net_builder l_builder;
  // The parser works on the builder through this pointer, so the builder is declared first and is
  // destroyed last.
  zelkmc::prism::parser l_parser(&l_builder);
  korvel_test::TempDir l_dir;

  // Google Test allows one stderr capture at a time, so this one must be fetched before the next
  // begins. A missing file gives false with no message at all.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(l_parser.parse(l_dir.file("missing.prism")));
  EXPECT_EQ("", testing::internal::GetCapturedStderr());

  const std::string l_path = l_dir.file("bad.prism");
  korvel_test::WriteFile(l_path, "ctmc const int N = 2;\nmodule M x : [0..N];\n  [] x>0 -> 1 : (x'=0)\nendmodule\n");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(l_parser.parse(l_path));
  const std::string l_err = testing::internal::GetCapturedStderr();
  EXPECT_NE(std::string::npos, l_err.find(": Parse exception: PRISM: Parse error on the line 4 column 9 near "
                                          "\"endmodule\"\nsyntax error\n\n"))
      << l_err;
  // The declarations before the error stay in the builder.
  EXPECT_EQ("net 0 []\nvaluesets ()\nconstant 0 N group=all (2)\nplace 0 x = 0 cs=\n", DumpNet(*l_builder.get()));
}

TEST(PrismReader, DuplicateNamesAreRefusedByTheBuilder) {
  // The modules have different names and share just the variable x, so variable names must be
  // unique across modules.
  const zelk_test::ReadResult l_r = ReadPrism("ctmc module M x : [0..1]; endmodule module N x : [0..1]; endmodule");
  EXPECT_FALSE(l_r.ok);
  EXPECT_NE(std::string::npos, l_r.err.find("non unique identifier: x")) << l_r.err;
}

TEST(PrismReader, ASecondReadStartsAfresh) {
  // A failed read inside a comment leaves nothing behind for the next one.
  EXPECT_EQ("syntax error", Reason("ctmc module M [a] x>0 -> true; /* open"));
  // A comment state left open would swallow this text, and a label count carried over would give
  // a_1 instead of a_0.
  const zelk_test::ReadResult l_r = ReadPrism("ctmc module M [a] x>0 -> true; endmodule");
  EXPECT_TRUE(l_r.ok);
  EXPECT_EQ(kHead + "transition 0 a_0 guard= : [x 4 (0)+1] : : 1\n", l_r.dump);
}
