// The XML reader: documents to trees, errors with their lines, the printer, the log echo, and
// the trees of real PNML files compared with what libxml2 (the library behind xmllint) reads.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "zelk/auxi/Log.h"
#include "zelk/misc/Exception.h"
#include "zelk/xml/XmlParser.h"

using namespace zelkmc::xml;

namespace {

// Used on the libxml2 side of the comparison, where texts come untrimmed. The end is cut first, so
// a wholly blank string stops with both indexes at 0 and gives an empty result. For "\n t \n" the
// end moves from 5 to 3, the start from 0 to 2, and "t" is left. The casts matter: isspace is
// undefined for negative values, which bytes of UTF-8 text can be where char is signed.
std::string Trim(const std::string& p_s) {
  size_t l_b = 0, l_e = p_s.size();
  while (l_e > l_b && std::isspace(static_cast<unsigned char>(p_s[l_e - 1]))) --l_e;
  while (l_b < l_e && std::isspace(static_cast<unsigned char>(p_s[l_b]))) ++l_b;
  return p_s.substr(l_b, l_e - l_b);
}

// A compact form of a tree: name[attributes](children), texts in quotes. With sorted set,
// attributes are sorted, since their order carries no meaning in XML.
struct Dumper {
  bool sorted = false;
  // Both walkers end here, so the two libraries' trees are written by the same rules and can be
  // compared as strings. Empty lists leave out their brackets: a bare element is just its name.
  // The attributes come by value because they may be sorted in place.
  std::string element(const std::string& p_name, std::vector<std::string> p_attributes,
                      const std::vector<std::string>& p_children) const {
    // Whole "name=value" strings are sorted, so namespace declarations and plain attributes mix
    // the same way whichever library listed them.
    if (sorted) std::sort(p_attributes.begin(), p_attributes.end());
    std::string l_s = p_name;
    if (!p_attributes.empty()) {
      l_s += "[";
      for (size_t i = 0; i < p_attributes.size(); ++i) l_s += (i ? "," : "") + p_attributes[i];
      l_s += "]";
    }
    if (!p_children.empty()) {
      l_s += "(";
      for (size_t i = 0; i < p_children.size(); ++i) l_s += (i ? "," : "") + p_children[i];
      l_s += ")";
    }
    return l_s;
  }

  // Recurses once per nesting level. Quotes inside a text are not escaped in the dump, so expected
  // strings hold them raw, as in "x & y <>"' AB".
  std::string ours(const midi_xml& p_e) const {
    std::vector<std::string> l_attributes, l_children;
    for (const auto& l_a : p_e.attributes_) l_attributes.push_back(l_a.name_ + "=" + l_a.value_);
    for (const auto& l_c : p_e.children_)
      l_children.push_back(l_c.kind_ == midi_xml_node::ELEMENT ? ours(*l_c.element_) : "\"" + *l_c.text_ + "\"");
    return element(p_e.name_, l_attributes, l_children);
  }

  // Rebuilds from libxml2's nodes the form that ours gives. libxml2 splits a name into prefix and
  // local part, while the reader keeps "pnml:net" whole, so l_name joins them again.
  std::string theirs(xmlNode* p_e) const {
    auto l_name = [](const xmlNs* p_ns, const xmlChar* p_local) {
      std::string l_s = p_ns && p_ns->prefix ? std::string(reinterpret_cast<const char*>(p_ns->prefix)) + ":" : "";
      return l_s + reinterpret_cast<const char*>(p_local);
    };
    std::vector<std::string> l_attributes, l_children;
    // libxml2 keeps namespace declarations apart from the properties, but the reader lists them as
    // ordinary attributes, so they are turned back into xmlns entries. They land ahead of the
    // others here, whatever their place in the document.
    for (xmlNs* l_ns = p_e->nsDef; l_ns; l_ns = l_ns->next)
      l_attributes.push_back(std::string(l_ns->prefix ? "xmlns:" + std::string(reinterpret_cast<const char*>(l_ns->prefix))
                                                      : "xmlns") +
                             "=" + reinterpret_cast<const char*>(l_ns->href));
    for (xmlAttr* l_a = p_e->properties; l_a; l_a = l_a->next) {
      // xmlNodeGetContent returns a newly allocated string that the caller must release with
      // xmlFree, hence the copy into l_attributes first.
      xmlChar* l_v = xmlNodeGetContent(reinterpret_cast<xmlNode*>(l_a));
      l_attributes.push_back(l_name(l_a->ns, l_a->name) + "=" + reinterpret_cast<const char*>(l_v));
      xmlFree(l_v);
    }
    // Node types other than elements and texts, such as comments, are passed over. A comment still
    // splits the text around it into two nodes, which agrees with the reader's "t","u" for
    // t<!--c-->u.
    for (xmlNode* l_c = p_e->children; l_c; l_c = l_c->next) {
      if (l_c->type == XML_ELEMENT_NODE) {
        l_children.push_back(theirs(l_c));
      } else if (l_c->type == XML_TEXT_NODE) {
        // libxml2 keeps the indentation between elements as text nodes. The reader drops blank
        // texts and trims the rest, so the same is done here before comparing.
        std::string l_text = Trim(reinterpret_cast<const char*>(l_c->content));
        if (!l_text.empty()) l_children.push_back("\"" + l_text + "\"");
      }
    }
    return element(l_name(p_e->ns, p_e->name), l_attributes, l_children);
  }
};

// Reads the text from a file; the tree's dump, or the wrapper's message.
std::string Read(const std::string& p_text) {
  korvel_test::TempDir l_dir;
  const std::string l_path = l_dir.file("doc.xml");
  korvel_test::WriteFile(l_path, p_text);
  xml_parser l_parser;
  try {
    // Only ParseExc is turned into a result. Any other exception leaves this function and fails
    // the calling test.
    l_parser.parse(l_path);
  } catch (const zelkmc::exc::ParseExc& l_e) {
    std::string l_msg = l_e.getMsg();
    const std::string l_prefix = "In file " + l_path;
    // The temporary path cannot be written into an expected string, so it is checked here and then
    // cut off. EXPECT is needed because the ASSERT macros do not compile in a function that
    // returns a value.
    EXPECT_EQ(l_msg.compare(0, l_prefix.size(), l_prefix), 0) << l_msg;
    return "error" + l_msg.substr(l_prefix.size());
  }
  return Dumper().ours(*l_parser.get());
}

}  // namespace

// The cases also fix the reader's leniency: an attribute without a value gets an empty one (y=),
// and </b> closes <a>. Trimming concerns only blanks written literally: " t " loses them, while
// the blank from &#32; stays.
TEST(XmlReader, DocumentsBecomeTheseTrees) {
  const struct {
    const char* name;
    std::string text;
    std::string tree;
  } l_cases[] = {
      {"empty element", "<a/>", "a"},
      {"attributes, texts and a comment",
       "<a x=\"1\" y>t<!--c-->u<b/></a>", "a[x=1,y=](\"t\",\"u\",b)"},
      {"blank text", "<a>  </a>", "a"},
      {"trimmed text", "<a>\n t \n</a>", "a(\"t\")"},
      {"references in text", "<a>x &amp; y &lt;&gt;&quot;&apos; &#65;&#x42;&#xe4;</a>",
       "a(\"x & y <>\"' AB\xc3\xa4\")"},
      {"references in values", "<a v=\"&#38;\" w='&amp;&lt;\"' z=\"&#x1F600;\"/>",
       "a[v=&,w=&<\",z=\xf0\x9f\x98\x80]"},
      {"a reference after a line end", "<a>x\n&amp;y</a>", "a(\"x\n&y\")"},
      {"a referenced blank survives trimming", "<a>&#32;x</a>", "a(\" x\")"},
      {"end tag not compared", "<a></b>", "a"},
      {"declaration and misc", "\xEF\xBB\xBF  <?xml version=\"1.0\" encoding='UTF-8' standalone=\"yes\"?>\n"
                               "<!-- before --><r a = \"1\"\n b='2'>\n  <c/>\n</r>\n<!-- after -->\n  ",
       "r[a=1,b=2](c)"},
      {"prefixed names", "<pnml:net xmlns:pnml=\"u\" pnml:id=\"n\"/>", "pnml:net[xmlns:pnml=u,pnml:id=n]"},
      {"nested elements", "<a><b><c>1</c><c>2</c></b>tail</a>", "a(b(c(\"1\"),c(\"2\")),\"tail\")"},
      {"markup bytes skipped", "<a ! x=\"1\"/>", "a[x=1]"},
  };
  for (const auto& l_c : l_cases) {
    SCOPED_TRACE(l_c.name);
    EXPECT_EQ(Read(l_c.text), l_c.tree);
  }
}

TEST(XmlReader, BadDocumentsGiveTheseMessages) {
  const struct {
    const char* name;
    std::string text;
    std::string message;  // after "In file <path>"
  } l_cases[] = {
      {"empty", "", " in line 1 ! XML: Parse error on the line 1 column 0 near \"\"\n\n"},
      {"two roots", "<a/><b/>", " in line 1 ! XML: Parse error on the line 1 column 6 near \"<b\"\n\n"},
      {"text before the root", "x<a/>", " in line 1 ! XML: Parse error on the line 1 column 1 near \"x\"\n\n"},
      {"text after the root", "<a/>\n x", " in line 2 ! XML: Parse error on the line 2 column 2 near \"\n x\"\n\n"},
      {"declaration without version", "<?xml encoding=\"UTF-8\"?><a/>",
       " in line 1 ! XML: Parse error on the line 1 column 22 near \"encoding=\"UTF-8\"\"\n\n"},
      // Unknown words in a declaration are skipped and not counted as columns.
      {"version 2", "<?xml version=\"2.0\"?><a/>", " in line 1 ! XML: Parse error on the line 1 column 8 near \"?>\"\n\n"},
      {"standalone before encoding", "<?xml version=\"1.0\" standalone=\"no\" encoding=\"a\"?><a/>",
       " in line 1 ! XML: Parse error on the line 1 column 48 near \"encoding=\"a\"\"\n\n"},
      {"declaration after a comment", "<!--c--><?xml version=\"1.0\"?><a/>",
       " in line 1 ! XML: Parse error on the line 1 column 13 near \"<?xml\"\n\n"},
      {"document type", "<!DOCTYPE a><a/>", " in line 1 ! XML: Parse error on the line 1 column 7 near \"DOCTYPE\"\n\n"},
      {"character data section", "<a><![CDATA[x]]></a>",
       " in line 1 ! XML: Parse error on the line 1 column 4 near \"<\": markup character in text\n\n"},
      {"processing instruction", "<a><?pi x?></a>",
       " in line 1 ! XML: Parse error on the line 1 column 4 near \"<\": markup character in text\n\n"},
      {"stray ampersand", "<a>R&D</a>", " in line 1 ! XML: Parse error on the line 1 column 5 near \"&\": markup character in text\n\n"},
      {"stray less-than", "<a>1 < 2</a>", " in line 1 ! XML: Parse error on the line 1 column 6 near \"<\": markup character in text\n\n"},
      // The value cannot be scanned, its quote and "&" are skipped, and the rest is a name.
      {"unknown entity in a value", "<a v=\"&nbsp;\"/>", " in line 1 ! XML: Parse error on the line 1 column 9 near \"nbsp\"\n\n"},
      {"double hyphen in a comment", "<a><!-- a -- b --></a>",
       " in line 1 ! XML: Parse error on the line 1 column 12 near \"<!-- a \": \"--\" in a comment\n\n"},
      {"unterminated comment", "<a>\n<!-- x\n", " in line 3 ! XML: Parse error on the line 3 column 0 near \"<!-- x\n\": unterminated comment\n\n"},
      {"reference to no character", "<a>&#0;</a>",
       " in line 1 ! XML: Parse error on the line 1 column 7 near \"&#0;\": invalid character reference\n\n"},
      {"reference out of range", "<a v=\"&#x110000;\"/>",
       " in line 1 ! XML: Parse error on the line 1 column 17 near \"\"&#x110000;\"\": invalid character reference\n\n"},
      {"error on the third line", "<a>\n\n<b x=>", " in line 3 ! XML: Parse error on the line 3 column 6 near \">\"\n\n"},
      {"unclosed element", "<a><b></b>", " in line 1 ! XML: Parse error on the line 1 column 10 near \"\"\n\n"},
  };
  for (const auto& l_c : l_cases) {
    SCOPED_TRACE(l_c.name);
    EXPECT_EQ(Read(l_c.text), "error" + l_c.message);
  }
}

TEST(XmlReader, DeepNestingIsRefusedBeforeAnyStackIsInDanger) {
  std::string l_ok, l_deep;
  for (int i = 0; i < 1000; ++i) l_ok += "<e>";
  for (int i = 0; i < 1000; ++i) l_ok += "</e>";
  // An error result would begin with "erro", so these four characters are enough to show that 1000
  // levels were accepted.
  EXPECT_EQ(Read(l_ok).substr(0, 4), "e(e(");
  for (int i = 0; i < 100000; ++i) l_deep += "<e>";
  // The 1000 allowed tags fill columns 1 to 3000, and the name of the next one ends at 3002. The
  // text has no end tags, so a reader that went on to the end would report an unclosed element
  // instead.
  EXPECT_EQ(Read(l_deep),
            "error in line 1 ! XML: the elements nest more than 1000 deep on the line 1 (column 3002); a text nested deeper is not "
            "read\n\n");
}

TEST(XmlReader, FailuresKeepThePreviousTree) {
  korvel_test::TempDir l_dir;
  korvel_test::WriteFile(l_dir.file("good.xml"), "<good/>");
  korvel_test::WriteFile(l_dir.file("bad.xml"), "<bad>");
  xml_parser l_parser;
  EXPECT_EQ(l_parser.get(), nullptr);
  l_parser.parse(l_dir.file("good.xml"));
  EXPECT_THROW(l_parser.parse(l_dir.file("bad.xml")), zelkmc::exc::ParseExc);
  // ASSERT stops the test here, since the next line dereferences the pointer.
  ASSERT_NE(l_parser.get(), nullptr);
  EXPECT_EQ(l_parser.get()->name_, "good");
  // A missing file is a plain library exception.
  try {
    l_parser.parse(l_dir.file("missing.xml"));
    // Reached only if parse returns normally, which would mean the missing file was accepted.
    FAIL();
  } catch (const zelkmc::exc::ParseExc&) {
    FAIL() << "not a parse exception";
  } catch (const zelkmc::exc::Exc& l_e) {
    EXPECT_EQ(l_e.getMsg(), "Could not open file " + l_dir.file("missing.xml"));
  }
  EXPECT_EQ(l_parser.get()->name_, "good");
  // A folder cannot be read: an error naming it, not the end of the program.
  try {
    l_parser.parse(l_dir.path());
    FAIL();
  } catch (const zelkmc::exc::Exc& l_e) {
    EXPECT_EQ(l_e.getMsg(), "Could not open file " + l_dir.path() + ": it is a folder");
  }
}

TEST(XmlReader, ThePrinterIndentsAndEscapesNothing) {
  std::vector<midi_xml_node> l_children;
  l_children.emplace_back("t");
  l_children.emplace_back(new midi_xml("b", {}, {}));
  midi_xml l_root("a", {midi_xml_attribute("v", "x\"&y")}, l_children);
  std::ostringstream l_os;
  xml_print(l_os, l_root);
  const std::string l_rule(34, '=');
  // The value x"&y is printed raw, so the output is meant for reading and cannot in general be
  // parsed again. Children are indented by two spaces, a childless element closes itself, and a
  // rule of 34 signs stands above and below.
  EXPECT_EQ(l_os.str(), l_rule + "\n<a v=\"x\"&y\">\n  t\n  <b/>\n</a>\n" + l_rule + "\n");
}

TEST(XmlReader, EchoesTheDocumentAtLogLevelFour) {
  korvel_test::TempDir l_dir;
  korvel_test::WriteFile(l_dir.file("doc.xml"), "<?xml version=\"1.0\"?><!--c--><a x=\"1\" y>t<b/></a>");
  xml_parser l_parser;
  testing::internal::CaptureStderr();
  l_parser.parse(l_dir.file("doc.xml"));
  // Relies on the log level being silent when the test starts, so a test that raises it must put
  // it back.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  zelkmc::aux::loglevel() = zelkmc::aux::logDebug;
  testing::internal::CaptureStderr();
  l_parser.parse(l_dir.file("doc.xml"));
  std::string l_echo = testing::internal::GetCapturedStderr();
  // The level is shared by the whole process; left at logDebug, later tests would echo their
  // documents to stderr.
  zelkmc::aux::loglevel() = zelkmc::aux::logSilent;
  // The echo is not the tree: values appear without quotes, and y stays bare although the tree
  // holds it with an empty value.
  EXPECT_EQ(l_echo, "\n<?xml version=\"1.0\"?>\n<!--c-->\n<a x=1 y>\nt\n<b/>\n\n</a>\n");
}

TEST(XmlReader, RealFilesGiveTheTreesThatLibxml2Reads) {
  const auto l_files = korvel_test::TestDataFiles("pnml", ".pnml");
  Dumper l_dumper;
  // Needed because theirs puts declarations first: for <a x="1" xmlns="u"> it lists xmlns=u,x=1
  // and ours x=1,xmlns=u. Sorted, both give x=1,xmlns=u.
  l_dumper.sorted = true;
  for (const std::string& l_file : l_files) {
    SCOPED_TRACE(l_file);
    xml_parser l_parser;
    ASSERT_NO_THROW(l_parser.parse(l_file));
    // NONET forbids network access while loading. NOENT replaces entities by their text; otherwise
    // they could stay as reference nodes, which theirs passes over.
    xmlDoc* l_doc = xmlReadFile(l_file.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOENT);
    ASSERT_NE(l_doc, nullptr);
    const std::string l_theirs = l_dumper.theirs(xmlDocGetRootElement(l_doc));
    // The dump owns copies of all its strings, so the document can be freed before the comparison.
    xmlFreeDoc(l_doc);
    const std::string l_ours = l_dumper.ours(*l_parser.get());
    // The form with four iterators stops at the end of the shorter string, so dumps of different
    // length are fine. It serves only the failure message, which shows up to 80 bytes of the
    // reader's dump from the first difference.
    const auto l_diff = std::mismatch(l_ours.begin(), l_ours.end(), l_theirs.begin(), l_theirs.end());
    EXPECT_TRUE(l_ours == l_theirs) << "first difference at " << (l_diff.first - l_ours.begin()) << ": "
                                    << std::string(l_diff.first, l_ours.end()).substr(0, 80);
  }
}
