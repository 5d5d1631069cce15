// Broken input never ends the program or hangs a reader: mutated texts either read or are
// refused with the library's parse exception (seeded, so every run tries the same texts). Reads
// on several threads keep to themselves.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "NetDump.h"
#include "TestPaths.h"
#include "zelk/andl/Reader.h"
#include "zelk/misc/Exception.h"
#include "zelk/xml/XmlParser.h"

namespace {

// Replaces, inserts, deletes or duplicates a few bytes, preferring the text's own markup.
std::string Mutate(const std::string& p_text, std::mt19937& p_rand) {
  static const char s_bytes[] = "<>/=\"'&;:[](){}-!#?x1 \n\t\r\x80\xff";
  std::string l_s = p_text;
  // Makes one to four edits. The loop ends early once the text is empty, because the position is
  // drawn modulo its size.
  for (int i = 1 + static_cast<int>(p_rand() % 4); i > 0 && !l_s.empty(); --i) {
    // Position, byte and kind of edit are drawn in separate statements, even when the byte goes
    // unused. That fixes the order of the draws, so a seed gives the same mutations on every run.
    const size_t l_pos = p_rand() % l_s.size();
    // The size less one keeps the literal's closing zero byte out of the draw.
    const char l_c = s_bytes[p_rand() % (sizeof(s_bytes) - 1)];
    switch (p_rand() % 4) {
      case 0: l_s[l_pos] = l_c; break;
      case 1: l_s.insert(l_pos, 1, l_c); break;
      // Removes one to eight bytes; std::string cuts the count off at the end of the text, so a
      // position near the end is fine.
      case 2: l_s.erase(l_pos, 1 + p_rand() % 8); break;
      // Repeats up to 15 bytes in place. substr makes a copy first, and a drawn length of 0 leaves
      // the text as it was.
      default: l_s.insert(l_pos, l_s.substr(l_pos, p_rand() % 16)); break;
    }
  }
  return l_s;
}

// Writes 400 mutations of the text to files and reads each; the number read without a parse
// exception (anything else fails the test).
int CountReads(const std::string& p_text, uint32_t p_seed, const std::string& p_suffix,
               const std::function<bool(const std::string&)>& p_read) {
  korvel_test::TempDir l_dir;
  std::mt19937 l_rand(p_seed);
  int l_nRead = 0;
  for (int i = 0; i < 400; ++i) {
    const std::string l_path = l_dir.file("m" + std::to_string(i) + p_suffix);
    // Each file is mutated from the original text, not from the previous mutation, so damage does
    // not pile up over the 400 rounds.
    korvel_test::WriteFile(l_path, Mutate(p_text, l_rand));
    try {
      // A reader that returns false and one that throws ParseExc both count as a refusal; neither
      // raises the number.
      l_nRead += p_read(l_path) ? 1 : 0;
    } catch (const zelkmc::exc::ParseExc&) {
    }
  }
  return l_nRead;
}

}  // namespace

TEST(ReaderRobustness, MutatedAndlTextsReadOrFailCleanly) {
  const std::string l_text =
      "spn [net-1] {\nfunctions:\n  f(x,y) = x*y;\nconstants:\n  valuesets[main:alt]\nall:\n  int N = [3:5];\n"
      "  double k = [main = 1 : alt = 2];\nplaces:\ndiscrete:\n  p1 = N;\n  p2{fix} = 0;\nobservers:\n  o = p1+p2;\n"
      "transitions:\nstochastic:\n  t1{rev}\n    : [p1 >= 1] & [p2]\n    : [p1 - 1] & [p2 + 2]\n    : MassAction(k)\n"
      "    ;\n/* comment */ // line\ncoarse:\nplace:\n  c1 = [p1:p2];\n}";
  testing::internal::CaptureStderr();
  // At least one mutation has to be read. A reader that refused everything would otherwise pass
  // without its deeper parts being reached.
  EXPECT_GT(CountReads(l_text, 7u, ".andl", [](const std::string& p_path) { return zelkmc::andl::reader()(p_path); }), 0);
  testing::internal::GetCapturedStderr();
}

TEST(ReaderRobustness, MutatedXmlDocumentsReadOrFailCleanly) {
  const std::string l_text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- net -->\n<pnml xmlns=\"http://x\">\n <net id=\"n1\" "
      "type='pt'>\n  <place id=\"p&amp;1\"><name><text>a &lt; b</text></name></place>\n  <arc source=\"p1\" "
      "target=\"t1\"/>\n  <text>x&#65;&#x42;</text>\n </net>\n</pnml>\n";
  EXPECT_GT(CountReads(l_text, 11u, ".xml",
                       [](const std::string& p_path) {
                         // The parser's result is not looked at: returning without an exception is
                         // what counts as read here.
                         zelkmc::xml::xml_parser().parse(p_path);
                         return true;
                       }),
            0);
}

// The readers of the other formats, through the reader entry point; their own reports on the
// standard streams are dropped.
int CountNetReads(const std::string& p_text, uint32_t p_seed, const std::string& p_suffix) {
  // Googletest allows one open capture per stream, so callers must not hold a capture of their own
  // around this function.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int l_nRead =
      CountReads(p_text, p_seed, p_suffix, [](const std::string& p_path) { return zelkmc::andl::reader()(p_path); });
  // Both captures end before the return, so a failing EXPECT_GT in the caller reports on the real
  // stream.
  testing::internal::GetCapturedStderr();
  testing::internal::GetCapturedStdout();
  return l_nRead;
}

TEST(ReaderRobustness, MutatedCandlPrismAndPnmlTextsReadOrFailCleanly) {
  EXPECT_GT(CountNetReads("colspn [c] {\nconstants:\n  int N = 3;\ncolorsets:\n  A = {1..N};\n  enum E = {a,b};\n"
                          "variables:\n  A : x;\ncolorfunctions:\nA f(A c) { c+1 };\nplaces:\n  A p = 2`all;\n"
                          "  E q{fix} = 1`a++\"s_1\";\ntransitions:\n  t{rev} {x<3}\n    : [p >= {1`x}] & [q {a}]\n"
                          "    : [p - {x}] & [q + {b}]\n    : 1\n    ;\n}",
                          13u, ".candl"),
            0);
  EXPECT_GT(CountNetReads("ctmc\nconst int N = 4; // size\nconst double r = 0.5;\nmodule M\n  x : [0..N] init 2;\n"
                          "  y : int;\n  [a] x<N & y>=1 -> r*x : (x'=x+1) & (y'=y-1) + 2 : true;\n"
                          "  [] x>0 -> 1 : (x'=x-1-1);\n/* block */ endmodule\n",
                          17u, ".prism"),
            0);
  EXPECT_GT(CountNetReads("<?xml version=\"1.0\"?>\n<pnml><net id=\"n\" type=\"http://x/symmetricnet\"><declaration>"
                          "<structure><declarations><namedsort id=\"C\"><cyclicenumeration><feconstant id=\"a\"/>"
                          "<feconstant id=\"b\"/></cyclicenumeration></namedsort><variabledecl id=\"x\">"
                          "<usersort declaration=\"C\"/></variabledecl></declarations></structure></declaration>"
                          "<page id=\"g\"><place id=\"p\"><type><structure><usersort declaration=\"C\"/></structure>"
                          "</type></place><transition id=\"t\"><condition><structure><equality><subterm><variable "
                          "refvariable=\"x\"/></subterm><subterm><useroperator declaration=\"a\"/></subterm></equality>"
                          "</structure></condition></transition><arc id=\"e\" source=\"p\" target=\"t\"><hlinscription>"
                          "<structure><numberof><subterm><numberconstant value=\"2\"/></subterm><subterm><variable "
                          "refvariable=\"x\"/></subterm></numberof></structure></hlinscription></arc></page></net></pnml>",
                          19u, ".pnml"),
            0);
}

TEST(ReaderRobustness, ReadsOnSeveralThreadsDoNotMeet) {
  // Each thread reads its own nets with kinds and value sets of their own; a shared parser
  // state would mix them up.
  korvel_test::TempDir l_dir;
  // The texts are also placed inside a double-quoted XML attribute below, so they must stay free
  // of quotes, ampersands, angle brackets and line breaks. Both readers have to accept them, since
  // an exception that leaves a thread's function ends the program.
  const char* const l_texts[] = {
      "cpn [a] { places: p = 1; transitions: t : : ; }",
      "pn [b] { constants: valuesets[x:y] int c = [y = 2]; places: discrete: p = 1; q = 2; }",
      "hpn [c] { places: continuous: p = (((1))); transitions: immediate: t : [p] : ; }",
      "spn [d] { places: p = 1; coarse: transition: C; }",
  };
  std::vector<std::string> l_want;
  for (int i = 0; i < 4; ++i) {
    korvel_test::WriteFile(l_dir.file(std::to_string(i) + ".andl"), l_texts[i]);
    korvel_test::WriteFile(l_dir.file(std::to_string(i) + ".xml"), std::string("<r><e n=\"") + l_texts[i] + "\"/></r>");
    zelkmc::andl::reader l_reader;
    l_reader(l_dir.file(std::to_string(i) + ".andl"));
    // The expected dumps are made one after another before any thread starts; from then on l_want
    // is only read.
    l_want.push_back(zelk_test::DumpNet(*l_reader.get()));
  }
  // Each thread writes only its own element, so the counters need no lock.
  std::vector<int> l_failures(4, 0);
  std::vector<std::thread> l_threads;
  for (int i = 0; i < 4; ++i) {
    // i is captured by value because the loop goes on changing it while the threads run.
    // Everything else is captured by reference and outlives them through the joins below.
    l_threads.emplace_back([&, i] {
      for (int n = 0; n < 100; ++n) {
        zelkmc::andl::reader l_reader;
        // The net is dumped only when the read succeeded, as the left side of the condition is
        // tested first.
        if (!l_reader(l_dir.file(std::to_string(i) + ".andl")) || zelk_test::DumpNet(*l_reader.get()) != l_want[i])
          ++l_failures[i];
        zelkmc::xml::xml_parser l_xml;
        l_xml.parse(l_dir.file(std::to_string(i) + ".xml"));
        // The root r has the single child e, whose one attribute must give back the whole text:
        // for thread 0, the one starting with "cpn [a]".
        if (l_xml.get()->children_[0].element_->attributes_[0].value_ != l_texts[i]) ++l_failures[i];
      }
    });
  }
  for (auto& l_t : l_threads) l_t.join();
  EXPECT_EQ(l_failures, std::vector<int>(4, 0));
}

TEST(ReaderRobustness, CandlPnmlAndPrismReadsOnSeveralThreadsDoNotMeet) {
  // Kinds, transition names and arcs are per read; shared reader state would mix them up.
  korvel_test::TempDir l_dir;
  // The first member is the file name with its suffix and serves for both writing and reading. The
  // number of entries is repeated in the thread loop, in l_failures and in the final check, so a
  // new entry means changing those as well.
  const std::pair<const char*, std::string> l_files[] = {
      {"a.candl", "colcpn [a] { colorsets: A = {1..2}; places: A p = 1`1; transitions: t {p>0} : [p {1}] : ; }"},
      {"b.pnml", "<pnml><net id=\"b\" type=\"x/ptnet\"><page id=\"g\"><place id=\"p\"/><transition id=\"t\"/>"
                 "<arc id=\"e\" source=\"p\" target=\"t\"/></page></net></pnml>"},
      {"c.prism", "ctmc module M x : [0..2]; [a] x>0 -> 1:true + 2:true; [] x<2 -> 1 : (x'=x+1); endmodule"},
      {"d.candl", "colhpn [d] { places: B q = 1; transitions: immediate: u : : [q = {1}]; }"},
  };
  std::vector<std::string> l_want;
  for (const auto& l_file : l_files) {
    korvel_test::WriteFile(l_dir.file(l_file.first), l_file.second);
    zelkmc::andl::reader l_reader;
    // This capture is closed again within the same round, because the next round and the thread
    // phase below open their own.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(l_reader(l_dir.file(l_file.first))) << l_file.first;
    testing::internal::GetCapturedStdout();
    l_want.push_back(zelk_test::DumpNet(*l_reader.get()));
  }
  std::vector<int> l_failures(4, 0);
  std::vector<std::thread> l_threads;
  // Capturing redirects the stream for the whole process, so one capture spans all threads. It has
  // to open before the first thread starts and close after the last join.
  testing::internal::CaptureStdout();
  for (int i = 0; i < 4; ++i) {
    l_threads.emplace_back([&, i] {
      for (int n = 0; n < 100; ++n) {
        zelkmc::andl::reader l_reader;
        if (!l_reader(l_dir.file(l_files[i].first)) || zelk_test::DumpNet(*l_reader.get()) != l_want[i]) ++l_failures[i];
      }
    });
  }
  for (auto& l_t : l_threads) l_t.join();
  testing::internal::GetCapturedStdout();
  // The threads only count; the verdict is given here on the main thread, where the index of a
  // non-zero element tells which file went wrong.
  EXPECT_EQ(l_failures, std::vector<int>(4, 0));
}
