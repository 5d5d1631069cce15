// The PNML reader: place/transition and high-level nets, sorts and terms as colour texts, NUPN
// units as coarse nodes, nested pages and reference nodes, the refusals, and every outside
// PNML file of the test data.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "NetDump.h"
#include "TestPaths.h"
#include "zelk/andl/Builder.h"
#include "zelk/andl/Reader.h"
#include "zelk/colexpr/ColexprParser.h"
#include "zelk/misc/Exception.h"
#include "zelk/pnml/PnmlParser.h"
#include "zelk/unfolding/GecodeGuardRepresentation.h"
#include "zelk/unfolding/IddGuardRepresentation.h"
#include "zelk/unfolding/NetUnfolder.h"

using namespace zelkmc::andl;
using zelk_test::DumpNet;

namespace {

// Reads a net from text instead of a file. The result carries ok, the error message, a text dump
// of the net and the net itself, and most tests compare the dump, since it shows names, markings
// and arcs together.
zelk_test::ReadResult ReadPnml(const std::string& p_text) { return zelk_test::ReadNetText(p_text, "net.pnml"); }

// Wraps a body into a place/transition net. The body must bring its own page element, unlike the
// one for HlNet. The id "n-1" appears in the dumps as n_1, because a minus sign cannot stay in a
// name.
std::string PtNet(const std::string& p_body) {
  return "<?xml version=\"1.0\"?>\n<pnml xmlns=\"http://www.pnml.org/version-2009/grammar/pnml\">\n"
         "<net id=\"n-1\" type=\"http://www.pnml.org/version-2009/grammar/ptnet\">\n" +
         p_body + "\n</net>\n</pnml>\n";
}

// Wraps declarations and the content of one page into a high-level net. The page element is added
// here, so callers pass bare places, transitions and arcs.
std::string HlNet(const std::string& p_declarations, const std::string& p_page) {
  return "<pnml><net id=\"h\" type=\"http://www.pnml.org/version-2009/grammar/symmetricnet\">"
         "<declaration><text>ignored</text><structure><declarations>" +
         p_declarations + "</declarations></structure></declaration><page id=\"pg\">" + p_page + "</page></net></pnml>";
}

// A high-level label whose structure holds the term.
std::string Label(const char* p_name, const std::string& p_term) {
  // The text part is filler: expected results follow from the structure part alone.
  return std::string("<") + p_name + "><text>shown only</text><structure>" + p_term + "</structure></" + p_name + ">";
}

// Operands of a term sit in subterm elements. Each one adds a pair of parentheses to the resulting
// colour text, so adding or dropping a Sub call changes the expected dumps.
std::string Sub(const std::string& p_term) { return "<subterm>" + p_term + "</subterm>"; }
std::string Var(const char* p_name) { return std::string("<variable refvariable=\"") + p_name + "\"/>"; }
// Names a declared constant by its id. The same element is used further down for an element of a
// partition, which stands for several constants.
std::string Const(const char* p_name) { return std::string("<useroperator declaration=\"") + p_name + "\"/>"; }
std::string Num(const char* p_value) { return std::string("<numberconstant value=\"") + p_value + "\"><positive/></numberconstant>"; }

}  // namespace

TEST(PnmlReader, PlaceTransitionNet) {
  // Covers the defaults and the clean-up of names: "1a" gets a leading underscore, "a-b" becomes
  // a_b, the marking " 3 " loses its spaces, a place without marking holds 0 tokens and an arc
  // without inscription has weight 1. The sort declared inside the page leaves no colour set in
  // the dump.
  const zelk_test::ReadResult l_r = ReadPnml(PtNet(
      "<name><text>shown</text></name><page id=\"p\">\n"
      "  <place id=\"1a\"><name><text>first</text></name><initialMarking><text> 3 </text></initialMarking>"
      "<graphics><position x=\"1\" y=\"2\"/></graphics></place>\n"
      "  <place id=\"a-b\"/>\n"
      "  <transition id=\"t\"><name><text>t</text></name></transition>\n"
      "  <arc id=\"e1\" source=\"1a\" target=\"t\"><inscription><text>2</text></inscription></arc>\n"
      "  <arc id=\"e2\" source=\"t\" target=\"a-b\"/>\n"
      "  <declaration><structure><declarations><namedsort id=\"S\"><dot/></namedsort></declarations></structure>"
      "</declaration>\n"
      "</page>"));
  EXPECT_TRUE(l_r.ok) << l_r.error;
  // In the dump an arc reads as place, direction and weight. The minus sign marks tokens taken
  // from the place and the plus sign tokens put on it, so [_1a 2- 2] is the arc e1 from place "1a"
  // with weight 2.
  EXPECT_EQ("net 0 [n_1]\nvaluesets ()\nplace 1 _1a = 3 cs=\nplace 1 a_b = 0 cs=\n"
            "transition 0 t guard= : : [_1a 2- 2] [a_b 1+ 1] : \n",
            l_r.dump);
  // The "name" labels, which the ids do not give.
  ASSERT_TRUE(l_r.net);
  // The lists keep the order of the document, so front() is the place "1a" and back() is "a-b".
  EXPECT_EQ("first", l_r.net->places_->front()->label_);
  EXPECT_EQ("", l_r.net->places_->back()->label_);
  EXPECT_EQ("t", l_r.net->transitions_->front()->label_);
}

TEST(PnmlReader, HighLevelNetWithSortsVariablesGuardsAndMultisets) {
  // The constant c1 also has the name "1", but the colour set is expected to list its id. Of these
  // sorts, C alone is built from a cyclic enumeration and shows cyclic=1. R is a second name for
  // F, and y has no name attribute, so its id serves.
  const std::string l_declarations =
      "<namedsort id=\"D\"><dot/></namedsort>"
      "<namedsort id=\"C\"><cyclicenumeration><feconstant id=\"c1\" name=\"1\"/><feconstant id=\"c2\"/>"
      "</cyclicenumeration></namedsort>"
      "<namedsort id=\"F\"><finiteenumeration><feconstant id=\"a\"/><feconstant id=\"b\"/><feconstant id=\"c\"/>"
      "</finiteenumeration></namedsort>"
      "<namedsort id=\"P\"><productsort><usersort declaration=\"C\"/><usersort declaration=\"F\"/></productsort>"
      "</namedsort>"
      "<namedsort id=\"B\"><bool/></namedsort>"
      "<namedsort id=\"R\"><usersort declaration=\"F\"/></namedsort>"
      "<variabledecl id=\"x\" name=\"x\"><usersort declaration=\"F\"/></variabledecl>"
      "<variabledecl id=\"y\"><usersort declaration=\"C\"/></variabledecl>";
  // The marking of p adds up three forms of numberof: a count with a tuple, a count with two
  // colours, which applies to each of them, and no count at all, which means 1. Place q has no
  // marking label, so its default can be seen. Transition u has no condition.
  const std::string l_page =
      "<place id=\"p\">" + Label("type", "<usersort declaration=\"P\"/>") +
      Label("hlinitialMarking",
            "<add>" + Sub("<numberof>" + Sub(Num("2")) + Sub("<tuple>" + Sub(Const("c1")) + Sub(Const("a")) + "</tuple>") +
                          "</numberof>") +
                Sub("<numberof>" + Sub(Num("3")) + Sub(Const("b")) + Sub(Const("c")) + "</numberof>") +
                Sub("<numberof>" + Sub("<all><usersort declaration=\"F\"/></all>") + "</numberof>") + "</add>") +
      "</place>"
      "<place id=\"q\">" + Label("type", "<usersort declaration=\"D\"/>") + "</place>"
      "<transition id=\"t\">" +
      Label("condition", "<and>" + Sub("<equality>" + Sub(Var("x")) + Sub(Const("a")) + "</equality>") +
                             Sub("<not>" + Sub("<booleanconstant value=\"true\"/>") + "</not>") + "</and>") +
      "</transition>"
      "<transition id=\"u\"/>"
      "<arc id=\"e1\" source=\"p\" target=\"t\">" +
      Label("hlinscription", "<numberof>" + Sub(Num("1")) + Sub("<tuple>" + Sub("<successor>" + Sub(Var("y")) +
                                                                              "</successor>") +
                                                                   Sub(Var("x")) + "</tuple>") +
                                 "</numberof>") +
      "</arc>"
      "<arc id=\"e2\" source=\"t\" target=\"q\">" +
      Label("hlinscription", "<numberof>" + Sub("<dotconstant/>") + "</numberof>") +
      "</arc>"
      "<arc id=\"e3\" source=\"u\" target=\"p\">" +
      Label("hlinscription",
            "<subtract>" + Sub("<numberof>" + Sub("<predecessor>" + Sub(Var("y")) + "</predecessor>") + "</numberof>") +
                Sub("<numberof>" + Sub(Var("x")) + "</numberof>") + "</subtract>") +
      "</arc>";
  const zelk_test::ReadResult l_r = ReadPnml(HlNet(l_declarations, l_page));
  EXPECT_TRUE(l_r.ok) << l_r.error;
  // Successor and predecessor become a prefix + and -, the sum of multisets ++ and the difference
  // --. The count 3 over b and c is written out as two terms, each with its own 3. A coloured
  // place without marking gets 0`all, and a transition without condition an empty guard.
  EXPECT_EQ("net 8 [h]\nvaluesets ()\n"
            "colorset D = {dot} kind=0 cyclic=0\n"
            "colorset C = {c1,c2} kind=2 cyclic=1\n"
            "colorset F = {a,b,c} kind=2 cyclic=0\n"
            "colorset P = PROD(C,F) kind=1 cyclic=0\n"
            "colorset B = BOOL_T{false, true} kind=1 cyclic=0\n"
            "colorset R = F kind=1 cyclic=0\n"
            "variable F x\nvariable C y\n"
            // A tuple is parenthesised, and so is every operand by its subterm.
            "place 1 p = ((2)`(((c1),(a))))++((3)`(b)++(3)`(c))++(1`(all)) cs=P\n"
            "place 1 q = 0`all cs=D\n"
            "transition 0 t guard=[((x)==(a))&&(!(true))] : : [p 2- (1)`((((+(y))),(x)))] [q 1+ 1`(dot)] : \n"
            "transition 0 u guard= : : [p 1+ (1`((-(y))))--(1`(x))] : \n",
            l_r.dump);
}

TEST(PnmlReader, NupnUnitsBecomeCoarsePlaces) {
  // Unit u0 has no places of its own, so its children are its subunits, while u1 and u2 hold
  // places. The list "p1  p-2" is split at runs of spaces, and its names are cleaned the same way
  // as the place ids, or p_2 would not match its place. Units of a tool other than nupn must leave
  // no coarse node.
  const zelk_test::ReadResult l_r = ReadPnml(PtNet(
      "<page id=\"pg\"><place id=\"p1\"/><place id=\"p-2\"/><place id=\"p3\"/></page>\n"
      "<toolspecific tool=\"nupn\" version=\"1.1\">\n <size places=\"3\" transitions=\"0\" arcs=\"0\"/>\n"
      " <structure units=\"3\" root=\"u0\" safe=\"true\">\n"
      "  <unit id=\"u0\">\n   <places/>\n   <subunits>u1 u2</subunits>\n  </unit>\n"
      "  <unit id=\"u1\"><places>p1  p-2</places><subunits/></unit>\n"
      "  <unit id=\"u2\"><places>p3</places></unit>\n"
      " </structure>\n</toolspecific>\n"
      "<toolspecific tool=\"other\"><unit id=\"ignored\"/></toolspecific>"));
  EXPECT_TRUE(l_r.ok) << l_r.error;
  EXPECT_EQ("net 0 [n_1]\nvaluesets ()\nplace 1 p1 = 0 cs=\nplace 1 p_2 = 0 cs=\nplace 1 p3 = 0 cs=\n"
            "coarse 0 u0 (u1|u2)\ncoarse 0 u1 (p1|p_2)\ncoarse 0 u2 (p3)\n",
            l_r.dump);
}

TEST(PnmlReader, NestedPagesAndReferenceNodesAreRead) {
  // The arc of the outer page names a transition of the inner page and a reference to a place
  // of another page.
  const zelk_test::ReadResult l_r = ReadPnml(PtNet(
      "<page id=\"outer\"><place id=\"p\"/>"
      "<arc id=\"e1\" source=\"p\" target=\"t\"/><arc id=\"e2\" source=\"t\" target=\"rq\"/>"
      "<page id=\"inner\"><transition id=\"t\"/><referencePlace id=\"rq\" ref=\"q\"/></page></page>"
      "<page id=\"second\"><place id=\"q\"><initialMarking><text>1</text></initialMarking></place>"
      "<referenceTransition id=\"rt\" ref=\"t\"/><arc id=\"e3\" source=\"q\" target=\"rt\"/></page>"));
  EXPECT_TRUE(l_r.ok) << l_r.error;
  // The reference nodes vanish: rq is replaced by q and rt by t, so all three arcs end up on
  // transition t, and q occurs once as target and once as source. As arc e1 comes before the
  // transition it names, arcs have to wait until the nodes are known.
  EXPECT_EQ("net 0 [n_1]\nvaluesets ()\nplace 1 p = 0 cs=\nplace 1 q = 1 cs=\n"
            "transition 0 t guard= : : [p 2- 1] [q 1+ 1] [q 2- 1] : \n",
            l_r.dump);
}

TEST(PnmlReader, RefusalsNameWhatIsWrong) {
  // The place element is left open on purpose. The case that uses it appends a marking label and
  // the closing tag.
  const std::string l_hlPlace = "<place id=\"p\">" + Label("type", "<usersort declaration=\"S\"/>");
  // Pairs of input and exact message. The first three break the outer frame of the file, the next
  // ones the arcs, reference nodes and ids, the rest the declarations and terms. An id made of a
  // space counts as missing. Arcs must join a place and a transition, so both place to place and
  // transition to transition are refused, and the message quotes the ids of the two ends.
  const std::vector<std::pair<std::string, std::string>> l_cases = {
      {"<net id=\"n\"/>", "PNML: the root element is \"net\", not \"pnml\""},
      {"<pnml/>", "PNML: the file holds no net"},
      {"<pnml><net id=\"a\" type=\"x/ptnet\"/><net id=\"b\" type=\"x/ptnet\"/></pnml>",
       "PNML: the file holds 2 nets; only one net per file can be read"},
      {PtNet("<page id=\"g\"><place id=\"p\"/><arc id=\"e\" source=\"p\" target=\"nowhere\"/></page>"),
       "error creating arc from p to nowhere"},
      {PtNet("<page id=\"g\"><transition id=\"t\"/><transition id=\"u\"/><arc id=\"e\" source=\"t\" target=\"u\"/>"
             "</page>"),
       "error creating arc from t to u"},
      {PtNet("<page id=\"g\"><place id=\"p\"/><place id=\"q\"/><arc id=\"e\" source=\"p\" target=\"q\"/></page>"),
       "error creating arc from p to q"},
      {PtNet("<page id=\"g\"><referencePlace id=\"r\" ref=\"s\"/><referencePlace id=\"s\" ref=\"r\"/>"
             "<transition id=\"t\"/><arc id=\"e\" source=\"r\" target=\"t\"/></page>"),
       "PNML: the reference nodes around \"s\" refer to each other in a circle"},
      {PtNet("<page id=\"g\"><transition id=\"t\"/><transition id=\"t\"/></page>"), "non unique identifier: t"},
      {PtNet("<page id=\"g\"><place/></page>"), "PNML: a place without id"},
      {PtNet("<page id=\"g\"><transition id=\" \"/></page>"), "PNML: a transition without id"},
      {HlNet("<namedsort id=\"S\"><finiteintlist/></namedsort>", ""),
       "PNML: the element \"finiteintlist\" is not supported"},
      {HlNet("<namedoperator id=\"o\"/>", ""), "PNML: the element \"namedoperator\" is not supported"},
      {HlNet("<namedsort id=\"S\"/>", ""), "PNML: the sort of \"S\" is empty or not supported"},
      {HlNet("<namedsort id=\"S\"><dot/></namedsort>",
             l_hlPlace + Label("hlinitialMarking", "<cardinality>" + Sub(Var("x")) + "</cardinality>") + "</place>"),
       "multiset cardinality !?"},
      {HlNet("", "<transition id=\"t\">" + Label("condition", "<empty/>") + "</transition>"), "multiset empty !?"},
      {HlNet("", "<transition id=\"t\">" + Label("condition", "<scalarproduct/>") + "</transition>"),
       "multiset scalarproduct !?"},
      {HlNet("", "<transition id=\"t\">" + Label("condition", "<cardinalityof/>") + "</transition>"),
       "multiset cardinalityof !?"},
      {HlNet("", "<transition id=\"t\">" + Label("condition", "<contains/>") + "</transition>"),
       "multiset contains !?"},
      {HlNet("", "<transition id=\"t\">" + Label("condition", "<numberof/>") + "</transition>"),
       "multiset numberof has no children !?"},
      {HlNet("", "<transition id=\"t\">" + Label("condition", "<equality/>") + "</transition>"),
       "PNML: the element \"equality\" has no operand"},
  };
  for (const auto& l_case : l_cases) {
    SCOPED_TRACE(l_case.first);
    const zelk_test::ReadResult l_r = ReadPnml(l_case.first);
    EXPECT_FALSE(l_r.ok);
    // Compares the whole message, so a change of wording in the reader has to be repeated in the
    // table above.
    EXPECT_EQ(l_case.second, l_r.error);
  }
}

TEST(PnmlReader, FrontEndReportsOnItsStreams) {
  korvel_test::TempDir l_dir;
  const std::string l_path = l_dir.file("n.pnml");
  simple_net_builder l_builder;
  // One parser and one builder serve all the calls of this test, so a refused file must not keep
  // the parser from handling the next one.
  zelkmc::pnml::parser l_parser(l_builder);

  korvel_test::WriteFile(l_path, PtNet("<page id=\"g\"><place id=\"p\"/></page>"));
  // The capture has to start before the parse, which prints while it works. The output is compared
  // character by character, spelling included.
  testing::internal::CaptureStdout();
  EXPECT_TRUE(l_parser.parse(l_path));
  EXPECT_EQ("parse successfull\nnet created successfully\n", testing::internal::GetCapturedStdout());

  korvel_test::WriteFile(l_path, "<other/>");
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_THROW(l_parser.parse(l_path), zelkmc::exc::ParseExc);
  // The text is not needed, but the capture must be ended: GoogleTest allows one running capture
  // per stream.
  testing::internal::GetCapturedStdout();
  const std::string l_err = testing::internal::GetCapturedStderr();
  // Position 0 means that the error output begins with this phrase. The next check wants the
  // reason, followed by a blank line. The same refusal is thus both printed and thrown.
  EXPECT_EQ(0u, l_err.find("An error accoured: ")) << l_err;
  EXPECT_NE(std::string::npos, l_err.find("not \"pnml\"\n\n")) << l_err;

  // The XML reader's own refusals pass unchanged.
  EXPECT_THROW(l_parser.parse(l_dir.file("missing.pnml")), zelkmc::exc::Exc);
  korvel_test::WriteFile(l_path, "<pnml><net>");
  // The elements are never closed, so this is refused as malformed XML before any net is looked
  // at.
  EXPECT_THROW(l_parser.parse(l_path), zelkmc::exc::ParseExc);
}

// Every colour text of a high-level net is one the colour-expression parser accepts.
void ExpectColourExpressions(const Net& p_net) {
  // Turns a refused text into a non-fatal failure, so that the remaining texts of the net are
  // still checked and one run shows every bad one.
  const auto l_check = [](const std::string& p_text) {
    try {
      zelkmc::colexpr::col_expr_parser()(p_text);
    } catch (const zelkmc::exc::Exc& l_e) {
      ADD_FAILURE() << l_e.getMsg();
    }
  };
  for (const auto& l_c : *p_net.colorsets_) l_check(l_c->definition_);
  for (const auto& l_p : *p_net.places_) l_check(l_p->marking_);
  for (const auto& l_t : *p_net.transitions_) {
    // An empty guard means that the transition has no condition, so there is nothing to parse. The
    // other texts are passed on without such a test.
    if (!l_t->guard_.empty()) l_check(l_t->guard_);
    for (const auto& l_u : *l_t->updates_) l_check(l_u->value_);
  }
}

// Every outside file is read, or refused with a message that names the construct; the count of
// files read is printed for the record.
TEST(PnmlReader, OutsideFilesReadOrRefusedByName) {
  // The loop runs over whatever files are found. With an empty list it does nothing, and the last
  // line prints 0 of 0.
  const auto l_files = korvel_test::TestDataFiles("pnml", ".pnml");
  int l_nRead = 0;
  for (const std::string& l_file : l_files) {
    SCOPED_TRACE(l_file);
    // A new reader for each file, so that nothing of the previous net is left in the next one.
    reader l_reader;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    std::string l_error;
    bool l_bOk = false;
    try {
      // The reader can refuse in two ways, by returning false or by throwing. In the first case
      // l_error stays empty, and the search for "is not supported" below then fails.
      l_bOk = l_reader(l_file);
    } catch (const zelkmc::exc::Exc& l_e) {
      l_error = l_e.getMsg();
    }
    // Placed after the try block so that both captures end whether or not the reader threw.
    // Otherwise the next round could not start its own, and the "refused" lines would be
    // swallowed.
    testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    if (l_bOk) {
      ++l_nRead;
      const Net& l_net = *l_reader.get();
      // Being read is not enough: a net without places, transitions or arcs would mean that
      // content was lost without a message.
      EXPECT_FALSE(l_net.places_->empty());
      EXPECT_FALSE(l_net.transitions_->empty());
      EXPECT_GT(l_net.nrArcs(), 0u);
      // Only coloured nets carry colour expressions in these fields.
      if (l_net.type_ == COLPN) ExpectColourExpressions(l_net);
    } else {
      // A refusal is accepted only when it names an unsupported construct. A syntax error or a
      // failed arc in one of these files fails the test.
      EXPECT_NE(std::string::npos, l_error.find("is not supported")) << l_error;
      std::cout << "refused: " << l_file << ": " << l_error << "\n";
    }
  }
  std::cout << "PNML files read: " << l_nRead << " of " << l_files.size() << "\n";
}


TEST(PnmlReader, IntegerRangesAndPartitions) {
  // The partition divides the sort E into low, made of b1 and b2, and high, made of b3. Its
  // elements are used in the markings below as if they were constants.
  const std::string l_declarations =
      "<namedsort id=\"R\"><finiteintrange start=\"1\" end=\"3\"/></namedsort>"
      "<namedsort id=\"E\"><cyclicenumeration><feconstant id=\"b1\"/><feconstant id=\"b2\"/><feconstant id=\"b3\"/>"
      "</cyclicenumeration></namedsort>"
      "<namedsort id=\"RE\"><productsort><usersort declaration=\"R\"/><usersort declaration=\"E\"/></productsort>"
      "</namedsort>"
      "<partition id=\"EP\"><usersort declaration=\"E\"/>"
      "<partitionelement id=\"low\">" + Const("b1") + Const("b2") + "</partitionelement>"
      "<partitionelement id=\"high\">" + Const("b3") + "</partitionelement></partition>";
  // A range constant repeats the range it belongs to. The expected text keeps just its value, 1.
  const std::string l_range1 = "<finiteintrangeconstant value=\"1\"><finiteintrange start=\"1\" end=\"3\"/></finiteintrangeconstant>";
  const std::string l_page =
      "<place id=\"p\">" + Label("type", "<usersort declaration=\"RE\"/>") +
      Label("hlinitialMarking", "<numberof>" + Sub(Num("2")) + Sub("<tuple>" + Sub(l_range1) + Sub(Const("low")) + "</tuple>") +
                                    "</numberof>") +
      "</place>"
      "<place id=\"q\">" + Label("type", "<usersort declaration=\"E\"/>") +
      Label("hlinitialMarking", "<add>" + Sub(Const("high")) + Sub(Const("low")) + "</add>") + "</place>";
  const zelk_test::ReadResult l_r = ReadPnml(HlNet(l_declarations, l_page));
  EXPECT_TRUE(l_r.ok) << l_r.error;
  // Both bounds belong to the range, so 1 to 3 gives three colours.
  EXPECT_NE(l_r.dump.find("colorset R = {1..3} kind=1 cyclic=0\n"), std::string::npos) << l_r.dump;
  // A partition element in a tuple gives one tuple per constant, each with the count.
  EXPECT_NE(l_r.dump.find("place 1 p = (2)`((1),(b1))++(2)`((1),(b2)) cs=RE\n"), std::string::npos) << l_r.dump;
  // Without a tuple the element stays one operand, the sum b1++b2 in its own parentheses. The
  // order high, low follows the add term, not the partition.
  EXPECT_NE(l_r.dump.find("place 1 q = ((b3))++((b1++b2)) cs=E\n"), std::string::npos) << l_r.dump;

  struct Bad {
    const char* sort;
    const char* message;
  };
  // Each row breaks one condition: the start must not exceed the end, both must be numbers, and
  // neither may be negative. The message quotes the bounds as they were written.
  const Bad l_bad[] = {
      {"<finiteintrange start=\"3\" end=\"1\"/>", "PNML: the range \"3\" .. \"1\" is no range of colours"},
      {"<finiteintrange start=\"a\" end=\"1\"/>", "PNML: the range \"a\" .. \"1\" is no range of colours"},
      {"<finiteintrange start=\"-1\" end=\"1\"/>", "PNML: the range \"-1\" .. \"1\" is no range of colours"},
  };
  for (const Bad& l_case : l_bad) {
    SCOPED_TRACE(l_case.sort);
    // Within the loop body this name hides the table of cases. The loop took hold of the table
    // before, so its iteration is not affected.
    const zelk_test::ReadResult l_bad = ReadPnml(HlNet(std::string("<namedsort id=\"R\">") + l_case.sort + "</namedsort>", ""));
    EXPECT_FALSE(l_bad.ok);
    EXPECT_EQ(l_bad.error, l_case.message);
  }
}

namespace {

// The unfolded net's initial marking, "P_c=n" per instance in net order.
template <class Rep>
std::string UnfoldedMarking(const std::shared_ptr<Net>& p_net) {
  // Declared before the unfolder that is given it, so it is destroyed after it.
  zelkmc::functions::FunctionRegistry l_registry;
  zelkmc::unfolding::net_unfolder<Rep> l_unfolder(p_net, l_registry);
  // Keeps what the unfolder prints out of the test output. The capture ends before the result is
  // read.
  testing::internal::CaptureStdout();
  l_unfolder(true, true);
  testing::internal::GetCapturedStdout();
  std::string l_text;
  // Builds one line such as "p_s1=1 p_s2=2 p_s3=0". The space is put before every entry but the
  // first, so the line has none at its end and can be compared as a whole.
  for (const auto& l_place : *l_unfolder.result()->places_)
    l_text += (l_text.empty() ? "" : " ") + l_place->name_ + "=" + l_place->marking_;
  return l_text;
}

// Both arguments are finished XML terms, not plain values. Each is wrapped in a subterm here, so
// callers must not do it again.
std::string Numberof(const std::string& p_count, const std::string& p_colour) {
  return "<numberof>" + Sub(p_count) + Sub(p_colour) + "</numberof>";
}

}  // namespace

// Every multiset operator gives the initial marking it gives in an arc inscription: add,
// subtract (at most the tokens there are), a scalar product over sums and differences, all and
// numberof, nested. Each place is taken from by one transition (all its colours), so that no
// instance is left out; the markings are counted here by hand.
TEST(PnmlReader, InitialMarkingsOfEveryMultisetOperator) {
  // Three colours are enough to tell apart a colour that is added, one that is taken away and one
  // left alone.
  const std::string l_declarations =
      "<namedsort id=\"S\"><finiteenumeration><feconstant id=\"s1\"/><feconstant id=\"s2\"/><feconstant id=\"s3\"/>"
      "</finiteenumeration></namedsort>";
  const std::string l_all = "<all><usersort declaration=\"S\"/></all>";
  struct Case {
    const char* label;
    std::string marking;
    const char* expected;  // s1, s2, s3
  };
  // Worked through for "all but two": twice all gives 2 2 2, less one s2 and two s3 leaves 2 1 0.
  // Taking three s1 from one s1 stops at 0 and does not go negative. A scalar product multiplies
  // the finished inner multiset: 3 times 1 0 2 is 3 0 6, and 2 times the difference 1 0 1 is 2 0
  // 2.
  const Case l_cases[] = {
      {"add", "<add>" + Sub(Numberof(Num("1"), Const("s1"))) + Sub(Numberof(Num("2"), Const("s2"))) + "</add>",
       "1 2 0"},
      {"all but one", "<subtract>" + Sub(Numberof(Num("1"), l_all)) + Sub(Numberof(Num("1"), Const("s1"))) +
                          "</subtract>",
       "0 1 1"},
      {"all but two", "<subtract>" + Sub(Numberof(Num("2"), l_all)) + Sub(Numberof(Num("1"), Const("s2"))) +
                          Sub(Numberof(Num("2"), Const("s3"))) + "</subtract>",
       "2 1 0"},
      {"more taken than there is", "<subtract>" + Sub(Numberof(Num("1"), Const("s1"))) +
                                       Sub(Numberof(Num("3"), Const("s1"))) + "</subtract>",
       "0 0 0"},
      {"scalar product of a sum", "<scalarproduct>" + Sub(Num("3")) +
                                      Sub("<add>" + Sub(Numberof(Num("1"), Const("s1"))) +
                                          Sub(Numberof(Num("2"), Const("s3"))) + "</add>") +
                                      "</scalarproduct>",
       "3 0 6"},
      {"scalar product of a difference", "<scalarproduct>" + Sub(Num("2")) +
                                             Sub("<subtract>" + Sub(l_all) + Sub(Numberof(Num("1"), Const("s2"))) +
                                                 "</subtract>") +
                                             "</scalarproduct>",
       "2 0 2"},
      {"all", l_all, "1 1 1"},
      {"numberof all", Numberof(Num("4"), l_all), "4 4 4"},
      {"a difference added to", "<add>" + Sub("<subtract>" + Sub(l_all) + Sub(Numberof(Num("1"), Const("s3"))) +
                                              "</subtract>") +
                                    Sub(Numberof(Num("5"), Const("s3"))) + "</add>",
       "1 1 5"},
  };
  for (const Case& l_case : l_cases) {
    SCOPED_TRACE(l_case.label);
    // The arc takes one token of every colour, so all three instances of p stay in the unfolded
    // net even when their marking is 0, and the expected line can name them all.
    const std::string l_page = "<place id=\"p\">" + Label("type", "<usersort declaration=\"S\"/>") +
                               Label("hlinitialMarking", l_case.marking) +
                               "</place><transition id=\"t\"/><arc id=\"a\" source=\"p\" target=\"t\">" +
                               Label("hlinscription", Numberof(Num("1"), l_all)) + "</arc>";
    const zelk_test::ReadResult l_r = ReadPnml(HlNet(l_declarations, l_page));
    // Fatal on purpose: without a net the unfolding below would have nothing to work on.
    ASSERT_TRUE(l_r.ok) << l_r.error;
    std::istringstream l_counts(l_case.expected);
    std::string l_expected;
    // Pairs the counts with the colours by position. "1 2 0" becomes "p_s1=1 p_s2=2 p_s3=0", the
    // form UnfoldedMarking returns.
    for (const char* l_colour : {"s1", "s2", "s3"}) {
      std::string l_count;
      l_counts >> l_count;
      l_expected += (l_expected.empty() ? "" : " ") + std::string("p_") + l_colour + "=" + l_count;
    }
    // Both guard representations must give the same marking, so a difference between these two
    // lines points to one of them and not to the reader.
    EXPECT_EQ(UnfoldedMarking<zelkmc::unfolding::idd_guard_representation>(l_r.net), l_expected);
    EXPECT_EQ(UnfoldedMarking<zelkmc::unfolding::gecode_guard_representation>(l_r.net), l_expected);
  }
}

// Text between the elements of a sort declaration (a stray character after an enumeration, or
// between its constants) is no colour: the set keeps its three colours and the unfolded net its
// three instances.
TEST(PnmlReader, TextBetweenTheElementsOfASortIsIgnored) {
  // The stray characters stand in four places: between two constants, after the enumeration,
  // between the factors of the product and after the sort of the variable. Each is a text node
  // among the children the reader walks through.
  const std::string l_declarations =
      "<namedsort id=\"C\"><cyclicenumeration><feconstant id=\"c0\"/>x<feconstant id=\"c1\"/><feconstant id=\"c2\"/>"
      "</cyclicenumeration>$</namedsort>"
      "<namedsort id=\"CC\"><productsort><usersort declaration=\"C\"/>;<usersort declaration=\"C\"/></productsort>"
      "</namedsort>"
      "<variabledecl id=\"v\" name=\"v\"><usersort declaration=\"C\"/>$</variabledecl>";
  // The arc into q uses v twice in one tuple, so the two parts of the colour are equal in each
  // firing.
  const std::string l_page =
      "<place id=\"p\">" + Label("type", "<usersort declaration=\"C\"/>") +
      Label("hlinitialMarking", "<all><usersort declaration=\"C\"/></all>") +
      "</place><place id=\"q\">" + Label("type", "<usersort declaration=\"CC\"/>") +
      "</place><transition id=\"t\"/><arc id=\"a\" source=\"p\" target=\"t\">" +
      Label("hlinscription", Numberof(Num("1"), Var("v"))) + "</arc><arc id=\"b\" source=\"t\" target=\"q\">" +
      Label("hlinscription", Numberof(Num("1"), "<tuple>" + Sub(Var("v")) + Sub(Var("v")) + "</tuple>")) + "</arc>";
  const zelk_test::ReadResult l_r = ReadPnml(HlNet(l_declarations, l_page));
  ASSERT_TRUE(l_r.ok) << l_r.error;
  EXPECT_NE(l_r.dump.find("colorset C = {c0,c1,c2} kind=2 cyclic=1\n"), std::string::npos) << l_r.dump;
  EXPECT_NE(l_r.dump.find("colorset CC = PROD(C,C) kind=1 cyclic=0\n"), std::string::npos) << l_r.dump;
  EXPECT_NE(l_r.dump.find("variable C v\n"), std::string::npos) << l_r.dump;
  // Of the nine pairs in CC, just the three with equal parts appear, since no arc reaches the
  // others. A stray text taken for a colour would add a fourth instance to p.
  EXPECT_EQ(UnfoldedMarking<zelkmc::unfolding::idd_guard_representation>(l_r.net),
            "p_c0=1 p_c1=1 p_c2=1 q_c0_c0=0 q_c1_c1=0 q_c2_c2=0");
}
