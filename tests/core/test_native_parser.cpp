// The XML text of a net file into the toolkit's tree: the same tree as the toolkit's own loader
// on small texts, hostile texts refused, long texts read whole.
#include <gtest/gtest.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cstring>
#include <climits>
#include <functional>
#include <map>
#include <string_view>
#include <unordered_map>
#include <string>
#include <vector>

#include "NativeFixtures.h"
#include "TestPaths.h"
#include "kr_core/KR_XmlReader.h"
#include "kr_core/KR_OpenTable.h"
#include "kr_core/KR_XmlReaderIds.h"
#include "kr_core/KR_XmlReaderParser.h"
#include "kr_core/KR_XmlReaderTools.h"
#include "kr_core/KR_XmlTagScan.h"
#include "kr_core/KR_XmlWriter.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/netclasses/KR_DS_Declarations.h"
#include "kr_ds/netclasses/KR_DS_SimplePed.h"

using korvel_test::TempDir;
using namespace native_test;

namespace {

// One line per node: type, name, content and attributes, indented by depth.
void Dump(wxXmlNode* p_pcNode, int p_nDepth, std::string* p_psOut) {
  *p_psOut += std::string(2 * p_nDepth, ' ') + std::to_string(p_pcNode->GetType()) + " [" +
              p_pcNode->GetName().utf8_string() + "] '" + p_pcNode->GetContent().utf8_string() + "'";
  for (wxXmlAttribute* l_pcAttr = p_pcNode->GetAttributes(); l_pcAttr; l_pcAttr = l_pcAttr->GetNext())
    *p_psOut += " @" + l_pcAttr->GetName().utf8_string() + "='" + l_pcAttr->GetValue().utf8_string() + "'";
  *p_psOut += "\n";
  for (wxXmlNode* l_pcChild = p_pcNode->GetChildren(); l_pcChild; l_pcChild = l_pcChild->GetNext()) {
    EXPECT_EQ(p_pcNode, l_pcChild->GetParent());
    Dump(l_pcChild, p_nDepth + 1, p_psOut);
  }
}

// The tree as text, or "refused" with the reason.
std::string Parsed(const std::string& p_sText, wxString* p_psReason = nullptr, bool* p_pbBeyond = nullptr) {
  wxString l_sReason;
  bool l_bBeyond = false;
  std::unique_ptr<wxXmlNode> l_pcRoot =
      KR_XmlReaderParser::Parse(p_sText.data(), p_sText.size(), &l_sReason, &l_bBeyond);
  if (p_psReason) *p_psReason = l_sReason;
  if (p_pbBeyond) *p_pbBeyond = l_bBeyond;
  if (!l_pcRoot) {
    EXPECT_FALSE(l_sReason.IsEmpty());
    return "refused";
  }
  EXPECT_TRUE(l_sReason.IsEmpty()) << l_sReason;
  std::string l_sOut;
  Dump(l_pcRoot.get(), 0, &l_sOut);
  return l_sOut;
}

// The toolkit's own loader, which files were always read with (fine on small texts): its root
// dumped whole (p_bWhole) or the elements of every class of the root's groups one after the
// other; "refused" when it refuses the text.
std::string ToolkitParsed(const std::string& p_sText, bool p_bWhole = true) {
  wxLogNull l_cQuiet;
  wxMemoryInputStream l_cIn(p_sText.data(), p_sText.size());
  wxXmlDocument l_cDoc;
  if (!l_cDoc.Load(l_cIn, wxT("UTF-8")) || !l_cDoc.GetRoot()) return "refused";
  std::string l_sOut;
  if (p_bWhole) {
    Dump(l_cDoc.GetRoot(), 0, &l_sOut);
    return l_sOut;
  }
  for (wxXmlNode* l_pcGroup = l_cDoc.GetRoot()->GetChildren(); l_pcGroup; l_pcGroup = l_pcGroup->GetNext())
    for (wxXmlNode* l_pcClass = l_pcGroup->GetChildren(); l_pcClass; l_pcClass = l_pcClass->GetNext())
      for (wxXmlNode* l_pcElement = l_pcClass->GetChildren(); l_pcElement; l_pcElement = l_pcElement->GetNext())
        if (l_pcElement->GetType() == wxXML_ELEMENT_NODE) Dump(l_pcElement, 0, &l_sOut);
  return l_sOut;
}

std::string Utf16(const std::string& p_sUtf8, bool p_bBigEndian) {
  wxString l_sText = wxString::FromUTF8(p_sUtf8);
  wxMBConvUTF16LE l_cLE;
  wxMBConvUTF16BE l_cBE;
  const wxMBConv& l_rConv = p_bBigEndian ? static_cast<const wxMBConv&>(l_cBE) : l_cLE;
  wxCharBuffer l_cBytes = l_sText.mb_str(l_rConv);
  std::string l_sOut = p_bBigEndian ? "\xfe\xff" : "\xff\xfe";
  return l_sOut + std::string(l_cBytes.data(), l_cBytes.length());
}

std::string Attributes(int p_nCount) {
  std::string l_sOut;
  for (int i = 0; i < p_nCount; ++i) l_sOut += " a" + std::to_string(i) + "=\"1\"";
  return l_sOut;
}

std::string Repeat(const std::string& p_sText, int p_nTimes) {
  std::string l_sOut;
  for (int i = 0; i < p_nTimes; ++i) l_sOut += p_sText;
  return l_sOut;
}

}  // namespace

// The reader's code walks the tree the toolkit's loader used to give; on texts small enough
// for that loader, both trees are the same.
TEST(NativeParser, SameTreeAsTheToolkitLoader) {
  const char* const l_aTexts[] = {
      "<a>\n  5\n</a>",
      "<a>  5  <b/>\n  x &amp; y\n</a>",
      "<a><![CDATA[x]]>tail<![CDATA[ ]]>\n  </a>",
      "<a><![CDATA[]]><![CDATA[]]]]><![CDATA[>]]></a>",
      "<a><!-- c -->after<?pi data?>more</a>",
      "<a>x<!-- c -->\n  y</a>",
      "<a>\n  <b>1</b>\n  tx\n  <c/>\n</a>",
      "<a>\n\n</a>",
      "<a>&#65;&#x42;&#10;&#32;z &lt;&gt;&apos;&quot;</a>",
      "<a b=\"x\ty\nz &#10; &lt; &amp; &#38;amp;\" c='&quot;' d=\"\"/>",
      "<a>x\r\ny\rz</a>",
      "<a>\t tabs</a>",
      "<p:a xmlns:p=\"urn:x\" p:b=\"1\" xmlns=\"urn:y\"><p:c/></p:a>",
      "<a>\xf0\x9f\x98\x80 &#x1F600; Stra\xc3\x9f" "e</a>",
      "\xef\xbb\xbf<a>bom</a>",
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a v=\"\xe4\">\xf6</a>",
      "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\x80</a>",
      "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?><a>\xb1</a>",
      "<?xml version=\"1.0\" encoding=\"KOI8-R\"?><a>\xc1</a>",
      "<?xml version=\"1.0\" encoding=\"US-ASCII\"?><a>x</a>",
      "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n<?xml-stylesheet href=\"x\"?>\n"
      "<!-- top --><a/>\n<!-- after -->\n",
      "<?xml version=\"1.0\"?><!DOCTYPE a SYSTEM \"nothere.dtd\"><a>d</a>",
      "<a>]]></a>",
      "<a>x</a><b/>",
      "<a>x</a>trailing",
      "<a>\x01</a>",
      "<a>&#0;</a>",
      "<a>\xff</a>",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xe4</a>",
      "<a>&#xD800;</a>",
      "<a>&foo;</a>",
      "<a x=\"1\" x=\"2\"/>",
      "<a><b></a>",
      "",
  };
  for (const char* l_pchText : l_aTexts) {
    SCOPED_TRACE(l_pchText);
    EXPECT_EQ(ToolkitParsed(l_pchText), Parsed(l_pchText));
  }
  const std::string l_sWide = "<?xml version=\"1.0\" encoding=\"UTF-16\"?><a b=\"\xc3\xa4\">\xe4\xb8\xad</a>";
  for (bool l_bBig : {false, true}) {
    SCOPED_TRACE(l_bBig ? "UTF-16BE" : "UTF-16LE");
    EXPECT_EQ(ToolkitParsed(Utf16(l_sWide, l_bBig)), Parsed(Utf16(l_sWide, l_bBig)));
    EXPECT_EQ("1 [a] '' @b='\xc3\xa4'\n  3 [text] '\xe4\xb8\xad'\n", Parsed(Utf16(l_sWide, l_bBig)));
  }
}

// Where the trees differ from the toolkit's loader, and why it is sound.
TEST(NativeParser, DeliberateDifferences) {
  struct Case {
    const char* m_pchName;
    std::string m_sText;
    std::string m_sTree;
  };
  const Case l_aCases[] = {
      // The toolkit dropped the references, and so the text, silently; expanding them is what
      // made the "billion laughs" possible. Such a text is refused.
      {"declared entity", "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e \"EXP\">]><a x=\"1&e;2\">p&e;q</a>",
       "refused"},
      // The toolkit read a name it did not know as one single-byte encoding or another.
      {"unknown encoding", "<?xml version=\"1.0\" encoding=\"bogus\"?><a>\xe4</a>", "refused"},
      // The toolkit turned every multi-byte character into garbage.
      {"Shift_JIS", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><a>\x82\xa0</a>",
       "1 [a] ''\n  3 [text] '\xe3\x81\x82'\n"},
      // The toolkit dropped white space before a reference at the start of a text.
      {"space before a reference", "<a> &amp; x</a>", "1 [a] ''\n  3 [text] ' & x'\n"},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    EXPECT_EQ(l_rCase.m_sTree, Parsed(l_rCase.m_sText));
  }
}

// Texts made to exhaust the reader or to read what is not theirs are refused, and fast enough
// that the test would not end otherwise.
TEST(NativeParser, HostileTexts) {
  TempDir l_cDir;
  const std::string l_sSecret = l_cDir.file("secret.txt");
  korvel_test::WriteFile(l_sSecret, "SECRET-MARK");
  std::string l_sLaughs = "<?xml version=\"1.0\"?><!DOCTYPE l [<!ENTITY l0 \"lol\">";
  for (int i = 1; i < 10; ++i)
    l_sLaughs += "<!ENTITY l" + std::to_string(i) + " \"" + Repeat("&l" + std::to_string(i - 1) + ";", 10) + "\">";
  l_sLaughs += "]><l a=\"&l9;\">&l9;</l>";
  auto l_fnAttrs = [](int p_nCount) { return "<a" + Attributes(p_nCount) + "/>"; };
  struct Case {
    const char* m_pchName;
    std::string m_sText;
    bool m_bRead;          // else refused
    const char* m_pchWhy;  // in the reason when refused beyond the limits; null: not well-formed
  };
  const Case l_aCases[] = {
      {"billion laughs", l_sLaughs, false, nullptr},
      {"outside general entity",
       "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY g SYSTEM \"file://" + l_sSecret + "\">]><a>&g;</a>", false,
       nullptr},
      {"outside parameter entity",
       "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY % p SYSTEM \"file://" + l_sSecret + "\"> %p;]><a>x</a>", false,
       nullptr},
      {"outside document type", "<?xml version=\"1.0\"?><!DOCTYPE a SYSTEM \"file://" + l_sSecret + "\"><a>y</a>",
       true, nullptr},
      {"2048 deep", Repeat("<a>", 2048) + Repeat("</a>", 2048), true, nullptr},
      {"2049 deep", Repeat("<a>", 2049) + Repeat("</a>", 2049), false, "nested more than 2048 deep"},
      {"a million deep", Repeat("<a>", 1000000), false, "nested more than 2048 deep"},
      {"256 attributes", l_fnAttrs(256), true, nullptr},
      {"257 attributes", l_fnAttrs(257), false, "more than 256 attributes"},
      {"100000 attributes", l_fnAttrs(100000), false, "more than 256 attributes"},
      {"many attributes in a nested tag", "<r><b/>" + l_fnAttrs(300) + "</r>", false, "more than 256 attributes"},
      {"many attributes in UTF-16", Utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + l_fnAttrs(300), false),
       false, "more than 256 attributes"},
      // What looks like tags in comments, sections, instructions and values is none.
      {"tags in comment and section",
       "<a><!-- " + l_fnAttrs(300) + " --><![CDATA[" + l_fnAttrs(300) + "]]><?p " + l_fnAttrs(300) + "?></a>", true,
       nullptr},
      // The scan reads the text in pieces of 64 KiB; what ends or starts across a piece is found.
      {"comment ending across a piece", "<a><!--" + std::string(65535 - 7, ' ') + "-->" + l_fnAttrs(300) + "</a>",
       false, "more than 256 attributes"},
      {"comment starting across a piece", "<a>" + std::string(65536 - 3 - 1, ' ') + "<!-- " + l_fnAttrs(300) + " --></a>",
       true, nullptr},
      {"tag in a section across a piece", "<a><![CDATA[" + std::string(65530 - 12, ' ') + l_fnAttrs(300) + "]]></a>",
       true, nullptr},
      // The parser stops the value at the '<' and goes on with a tag there.
      {"tag in a value", "<r><a v='" + l_fnAttrs(300) + "'/></r>", false, "more than 256 attributes"},
      {"comment opened in an entity value",
       "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY x \"<!--\"><!-- \" -->]>" + l_fnAttrs(300), false,
       "more than 256 attributes"},
      {"broken internal subset", "<!DOCTYPE a [<!ELEMENT a ANY> junk ]>" + l_fnAttrs(300), false,
       "document type declaration"},
      {"many attributes before an unpaired surrogate",
       Utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?><r>" + l_fnAttrs(300) + "</r>", true) + std::string("\xd8\x00\x00a", 4), false,
       "not valid UTF-16"},
      // The toolkit's conversion asserted on these.
      {"byte-order mark and two unpaired low surrogates", std::string("\xff\xfe\x00\xdc\x00\xdc", 6), false,
       "not valid UTF-16"},
      {"unpaired high surrogate at the end", Utf16("<a>x</a>", true) + std::string("\xd8\x00", 2), false,
       "not valid UTF-16"},
      {"paired surrogates", Utf16("<a>\xf0\x9f\x98\x80</a>", false), true, nullptr},
      // The parser goes on through the text after an error, without telling.
      {"many attributes after a broken declaration", "<?xml version=\"1.0\" junk?><r>" + l_fnAttrs(300) + "</r>",
       false, "more than 256 attributes"},
      {"UCS-4", std::string("\0\0\0<\0\0\0a\0\0\0/\0\0\0>", 16), false, "encoding \"UCS-4\" is not read"},
      {"seven-bit encoding named twice",
       "<?xml version=\"1.0\" encoding=\"UTF-8\" encoding=\"UTF-7\"?><r>" + l_fnAttrs(300) + "</r>", false,
       "encoding \"UTF-7\" is not read"},
      {"seven-bit encoding", "<?xml version=\"1.0\" encoding=\"ISO-2022-JP\"?><a>x</a>", false,
       "encoding \"ISO-2022-JP\" is not read"},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    wxString l_sReason;
    bool l_bBeyond = false;
    const std::string l_sTree = Parsed(l_rCase.m_sText, &l_sReason, &l_bBeyond);
    EXPECT_EQ(l_rCase.m_bRead, l_sTree != "refused") << l_sReason;
    EXPECT_EQ(std::string::npos, l_sTree.find("SECRET-MARK"));
    EXPECT_EQ(l_rCase.m_pchWhy != nullptr, l_bBeyond) << l_sReason;
    if (l_rCase.m_pchWhy) { EXPECT_TRUE(l_sReason.Contains(l_rCase.m_pchWhy)) << l_sReason; }
  }
}

// A small zipped net whose one text is 4 MiB: the toolkit's loader took minutes for it, as it
// grew the text piece by piece. It is read whole and unchanged; so is a text made of the end
// of a CDATA section only, which the writer splits into a section per piece.
TEST(NativeParser, LongTextsInASmallZippedNet) {
  std::string l_sLines = "first ]]> line \xc3\xa4\n";
  while (l_sLines.size() < (size_t(4) << 20)) l_sLines += "k" + std::to_string(l_sLines.size()) + " = 0.5 * k;\n";
  const std::string l_aTexts[] = {l_sLines, Repeat("]]>", 350000)};
  for (const std::string& l_sText : l_aTexts) {
    SCOPED_TRACE(l_sText.substr(0, 10));
    KR_DS_SimplePed l_cNetclass;
    KR_DS_Graph l_cGraph(&l_cNetclass);
    KR_DS_Metadata* l_pcConst = l_cGraph.GetMetadataclass(KR_DS_META_CONSTANT)->NewElement(1);
    const wxString l_sValue = wxString::FromUTF8(l_sText);
    l_pcConst->GetAttribute(wxT("Comment"))->SetValueString(l_sValue, false);
    TempDir l_cDir;
    const wxString l_sFile = wxString::FromUTF8(l_cDir.file("long.pn"));
    KR_XmlWriter l_cWriter;
    ASSERT_TRUE(l_cWriter.Write(&l_cGraph, l_sFile, true)) << l_cWriter.GetLastError();
    EXPECT_LT(korvel_test::ReadFile(l_cDir.file("long.pn")).size(), size_t(1) << 20);

    KR_DS_Graph l_cRead(&l_cNetclass);
    KR_XmlReader l_cReader;
    ASSERT_TRUE(l_cReader.Read(&l_cRead, l_sFile)) << l_cReader.GetLastError();
    EXPECT_FALSE(l_cReader.IsError()) << l_cReader.GetLastError();
    EXPECT_TRUE(l_cReader.WasZipped());
    ASSERT_EQ(1u, l_cRead.GetMetadataclass(KR_DS_META_CONSTANT)->GetElements()->size());
    const wxString l_sRead = l_cRead.GetMetadataclass(KR_DS_META_CONSTANT)->GetElements()->front()
                                 ->GetAttribute(wxT("Comment"))->GetValueString();
    EXPECT_EQ(l_sValue.length(), l_sRead.length());
    EXPECT_TRUE(l_sValue == l_sRead);
  }
}

// Long texts from a plain file, which the net takes over from the reader's tree instead of
// copying: a text of one section and one of two, non-ASCII letters in each, in a constant's
// comment (free text) and in a place's name (a checked text), and a short comment on a second
// place, which reads as written. Written again, the net gives the same file.
TEST(NativeParser, LongTextsFromAPlainFileReadUnchanged) {
  std::string l_sLines = "first line \xc3\xa4 \xe2\x82\xac\n";
  while (l_sLines.size() < (size_t(6) << 20)) l_sLines += "k" + std::to_string(l_sLines.size()) + " = 0.5 * k;\n";
  const std::string l_aTexts[] = {l_sLines, "x ]]> y \xc3\xb6" + l_sLines};
  for (const std::string& l_sText : l_aTexts) {
    SCOPED_TRACE(l_sText.substr(0, 10));
    KR_DS_SimplePed l_cNetclass;
    KR_DS_Graph l_cGraph(&l_cNetclass);
    const wxString l_sValue = wxString::FromUTF8(l_sText);
    const wxString l_sName = wxString::FromUTF8("P_\xc3\xa4") + wxString(wxT('n'), 300000);
    l_cGraph.GetMetadataclass(KR_DS_META_CONSTANT)->NewElement(1)->GetAttribute(wxT("Comment"))
        ->SetValueString(l_sValue, false);
    KR_DS_Node* l_pcPlace = l_cGraph.GetNodeclass(wxT("Place"))->NewElement(1);
    l_pcPlace->GetAttribute(wxT("Name"))->SetValueString(l_sName, false);
    l_cGraph.GetNodeclass(wxT("Place"))->NewElement(1)->GetAttribute(wxT("Comment"))
        ->SetValueString(wxT("short"), false);
    TempDir l_cDir;
    const wxString l_sFile = wxString::FromUTF8(l_cDir.file("long.pn"));
    KR_XmlWriter l_cWriter;
    ASSERT_TRUE(l_cWriter.Write(&l_cGraph, l_sFile, false)) << l_cWriter.GetLastError();

    KR_DS_Graph l_cRead(&l_cNetclass);
    KR_XmlReader l_cReader;
    ASSERT_TRUE(l_cReader.Read(&l_cRead, l_sFile)) << l_cReader.GetLastError();
    EXPECT_FALSE(l_cReader.IsError()) << l_cReader.GetLastError();
    EXPECT_FALSE(l_cReader.WasZipped());
    ASSERT_EQ(1u, l_cRead.GetMetadataclass(KR_DS_META_CONSTANT)->GetElements()->size());
    const wxString l_sRead = l_cRead.GetMetadataclass(KR_DS_META_CONSTANT)->GetElements()->front()
                                 ->GetAttribute(wxT("Comment"))->GetValueString();
    EXPECT_EQ(l_sValue.length(), l_sRead.length());
    EXPECT_TRUE(l_sValue == l_sRead);
    auto* l_plPlaces = l_cRead.GetNodeclass(wxT("Place"))->GetElements();
    ASSERT_EQ(2u, l_plPlaces->size());
    EXPECT_TRUE(l_plPlaces->front()->GetAttribute(wxT("Name"))->GetValueString() == l_sName);
    EXPECT_EQ(wxT("short"), l_plPlaces->back()->GetAttribute(wxT("Comment"))->GetValueString());
    const wxString l_sAgain = wxString::FromUTF8(l_cDir.file("again.pn"));
    ASSERT_TRUE(l_cWriter.Write(&l_cRead, l_sAgain, false)) << l_cWriter.GetLastError();
    EXPECT_TRUE(korvel_test::ReadFile(l_cDir.file("long.pn")) == korvel_test::ReadFile(l_cDir.file("again.pn")));
  }
}

// The reader's texts for refused files, which leave the graph untouched.
TEST(NativeParser, ReaderNamesTheReason) {
  KR_DS_SimplePed l_cNetclass;
  KR_DS_Graph l_cGraph(&l_cNetclass);
  l_cGraph.GetNodeclass(wxT("Place"))->NewElement(1);
  const std::string l_sGood = WriteText(&l_cGraph);
  struct Case {
    const char* m_pchName;
    std::string m_sText;
    const char* m_pchError;
  };
  const Case l_aCases[] = {
      // The parser's line and reason.
      {"not well-formed", ReplaceOnce(l_sGood, "</Korvel>", "</Korvel"),
       "The file is not a well-formed net file: line 98: expected '>'.\n"},
      {"declared entity", ReplaceOnce(l_sGood, "<Korvel ", "<!DOCTYPE Korvel [<!ENTITY e \"x\">]><Korvel a=\"&e;\" "),
       "The file is not a well-formed net file: line 3: Entity 'e' not defined.\n"},
      {"too deep", ReplaceOnce(l_sGood, "</Korvel>", Repeat("<x>", 3000) + Repeat("</x>", 3000) + "</Korvel>"),
       "The file is not read: elements are nested more than 2048 deep.\n"},
      {"too many attributes", ReplaceOnce(l_sGood, "<netclass ", "<netclass" + Attributes(400) + " "),
       "The file is not read: an element has more than 256 attributes.\n"},
      {"unpaired surrogates", std::string("\xff\xfe\x00\xdc\x00\xdc", 6),
       "The file is not read: the text is not valid UTF-16.\n"},
  };
  TempDir l_cDir;
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    KR_DS_Graph l_cRead(&l_cNetclass);
    KR_XmlReader l_cReader;
    EXPECT_FALSE(ReadText(&l_cRead, l_rCase.m_sText, &l_cReader));
    EXPECT_EQ(l_rCase.m_pchError, l_cReader.GetLastError().utf8_string());
    EXPECT_EQ(0u, ElementCount(&l_cRead));
    // The same as a plain file, which is read from the file at each pass, not held whole.
    korvel_test::WriteFile(l_cDir.file("case.pn"), l_rCase.m_sText);
    KR_DS_Graph l_cFromFile(&l_cNetclass);
    KR_XmlReader l_cFileReader;
    EXPECT_FALSE(l_cFileReader.Read(&l_cFromFile, wxString::FromUTF8(l_cDir.file("case.pn"))));
    EXPECT_EQ(wxString::FromUTF8(l_rCase.m_pchError), l_cFileReader.GetLastError());
    EXPECT_EQ(0u, ElementCount(&l_cFromFile));
  }
  // A good net reads whole from its file.
  korvel_test::WriteFile(l_cDir.file("good.pn"), l_sGood);
  KR_DS_Graph l_cGood(&l_cNetclass);
  KR_XmlReader l_cGoodReader;
  ASSERT_TRUE(l_cGoodReader.Read(&l_cGood, wxString::FromUTF8(l_cDir.file("good.pn")))) << l_cGoodReader.GetLastError();
  EXPECT_FALSE(l_cGoodReader.WasZipped());
  EXPECT_EQ(l_sGood, WriteText(&l_cGood));
}

// A net in another encoding than the writer's reads the same.
TEST(NativeParser, EncodingsOfTheWholeNet) {
  KR_DS_SimplePed l_cNetclass;
  KR_DS_Graph l_cGraph(&l_cNetclass);
  KR_DS_Node* l_pcPlace = l_cGraph.GetNodeclass(wxT("Place"))->NewElement(1);
  const wxString l_sName = wxString::FromUTF8("Stra\xc3\x9f" "e & <\xc3\xa4>");
  l_pcPlace->GetAttribute(wxT("Name"))->SetValueString(l_sName, false);
  const std::string l_sUtf8 = WriteText(&l_cGraph);
  const std::string l_sLatin1 = ReplaceOnce(
      std::string(wxString::FromUTF8(l_sUtf8).mb_str(wxConvISO8859_1)), "encoding=\"UTF-8\"", "encoding=\"ISO-8859-1\"");
  const std::string l_sWide = Utf16(ReplaceOnce(l_sUtf8, "encoding=\"UTF-8\"", "encoding=\"UTF-16\""), true);
  for (const std::string* l_psText : {&l_sUtf8, &l_sLatin1, &l_sWide}) {
    SCOPED_TRACE(l_psText->substr(0, 40));
    KR_DS_Graph l_cRead(&l_cNetclass);
    KR_XmlReader l_cReader;
    ASSERT_TRUE(ReadText(&l_cRead, *l_psText, &l_cReader)) << l_cReader.GetLastError();
    EXPECT_EQ(l_sName, l_cRead.GetNodeclass(wxT("Place"))->GetElements()->front()->GetAttribute(wxT("Name"))->GetValueString());
    EXPECT_EQ(l_sUtf8, WriteText(&l_cRead));
  }
}

// Streaming hands on the root and the groups as they start, and each element of a class alone,
// then the class once more with nothing; what was handed on is gone from the tree after.
TEST(NativeParser, StreamHandsOnOneElementOfAClassAtATime) {
  const std::string l_sText =
      "<?xml version=\"1.0\"?><R v=\"1\"><netclass name=\"n\"/>"
      "<g a=\"1\"><c name=\"x\"><e id=\"1\"><a><![CDATA[t]]></a></e><!-- c --><e id=\"2\"/></c><c name=\"y\"/></g>"
      "<g a=\"2\"><c name=\"z\"><e id=\"3\"/></c></g></R>";
  std::string l_sCalls;
  KR_XmlReaderParser::Handlers l_cHandlers;
  l_cHandlers.m_fnRoot = [&](wxXmlNode* p_pcRoot) {
    l_sCalls += "root " + p_pcRoot->GetAttribute(wxT("v")).utf8_string() + (p_pcRoot->GetChildren() ? "+" : "") + ";";
    return true;
  };
  l_cHandlers.m_fnGroup = [&](wxXmlNode* p_pcGroup) {
    l_sCalls += p_pcGroup->GetName().utf8_string() + " " + p_pcGroup->GetAttribute(wxT("a")).utf8_string() +
                (p_pcGroup->GetChildren() ? "+" : "") + ";";
  };
  l_cHandlers.m_fnClass = [&](wxXmlNode* p_pcGroup, wxXmlNode* p_pcClass, bool p_bEnd) {
    std::string l_sChildren;
    for (wxXmlNode* l_pcChild = p_pcClass->GetChildren(); l_pcChild; l_pcChild = l_pcChild->GetNext()) {
      l_sChildren += " " + (l_pcChild->GetType() == wxXML_ELEMENT_NODE ? l_pcChild->GetAttribute(wxT("id")).utf8_string()
                                                                      : "(" + l_pcChild->GetName().utf8_string() + ")");
      if (l_pcChild->GetChildren()) l_sChildren += "[" + KR_XmlReader::GetText(l_pcChild->GetChildren()).utf8_string() + "]";
    }
    size_t l_nClasses = 0;
    for (wxXmlNode* l_pcChild = p_pcGroup->GetChildren(); l_pcChild; l_pcChild = l_pcChild->GetNext()) ++l_nClasses;
    l_sCalls += p_pcGroup->GetAttribute(wxT("a")).utf8_string() + "/" + p_pcClass->GetAttribute(wxT("name")).utf8_string() +
                l_sChildren + (p_bEnd ? " end" : "") + " of " + std::to_string(l_nClasses) + ";";
  };
  wxString l_sReason;
  ASSERT_TRUE(KR_XmlReaderParser::Stream(l_sText.data(), l_sText.size(), l_cHandlers, &l_sReason, nullptr)) << l_sReason;
  EXPECT_EQ("root 1;netclass ;g 1;1/x 1[t] of 1;1/x (comment) 2 of 1;1/x end of 1;1/y end of 1;g 2;2/z 3 of 1;2/z end of 1;",
            l_sCalls);

  // A root refused stops the reading: nothing more comes, and the text was not at fault.
  l_sCalls.clear();
  l_cHandlers.m_fnRoot = [&](wxXmlNode*) { return false; };
  EXPECT_TRUE(KR_XmlReaderParser::Stream(l_sText.data(), l_sText.size(), l_cHandlers, &l_sReason, nullptr));
  EXPECT_EQ("", l_sCalls);

  // A text found faulty near its end reaches no handler at all.
  const std::string l_sBroken = l_sText.substr(0, l_sText.size() - 2);
  EXPECT_FALSE(KR_XmlReaderParser::Stream(l_sBroken.data(), l_sBroken.size(), l_cHandlers, &l_sReason, nullptr));
  EXPECT_FALSE(l_sReason.IsEmpty());
  EXPECT_EQ("", l_sCalls);
}


// Streaming keeps the converted names of elements and attributes, and the attributes let go,
// by name for the elements that follow: every element handed on has the names, values and
// order of the toolkit's tree, however the names come and go.
TEST(NativeParser, StreamedElementsHaveTheToolkitLoadersNamesAndValues) {
  const std::string l_aNames[] = {"id", "x", "net", std::string(150, 'n') + "ame", "gr\xc3\xb6\xc3\x9f" "e",
                                  "xmlns:p", "p:b", "\xe5\x90\x8d\xe5\x89\x8d", "v1", "v_2", "V3"};
  const std::string l_aValues[] = {"", "1", "a&amp;b", "&lt;&#38;&gt;&quot;", "\xc3\xa4", std::string(200, 'w'),
                                   "&#x1F600; &#10;", "12.5"};
  const size_t l_nNames = sizeof(l_aNames) / sizeof(l_aNames[0]);
  const size_t l_nValues = sizeof(l_aValues) / sizeof(l_aValues[0]);
  const char* const l_aElements[] = {"e", "graphic", "gr\xc3\xb6\xc3\x9f" "e"};
  std::string l_sText = "<?xml version=\"1.0\"?><R><netclass name=\"n\"/><g><c name=\"k\">";
  for (size_t i = 0; i < 60; ++i) {
    // Each element takes a run of the names, of another start and length than the one before.
    auto l_fnAttributes = [&](size_t p_nSeed) {
      std::string l_sOut;
      for (size_t k = 0; k < p_nSeed % 6 + 1; ++k)
        l_sOut += " " + l_aNames[(p_nSeed * 7 + k) % l_nNames] + "=\"" + l_aValues[(p_nSeed + 3 * k) % l_nValues] + "\"";
      return l_sOut;
    };
    const std::string l_sName = l_aElements[i % 3];
    l_sText += "<" + l_sName + l_fnAttributes(i) + "><in" + l_fnAttributes(i + 1) + "/><in" + l_fnAttributes(i + 2) +
               ">t</in></" + l_sName + ">";
    if (i % 20 == 19) l_sText += "</c><c name=\"k" + std::to_string(i) + "\">";
  }
  l_sText += "</c></g></R>";

  std::string l_sStreamed;
  KR_XmlReaderParser::Handlers l_cHandlers;
  l_cHandlers.m_fnRoot = [](wxXmlNode*) { return true; };
  l_cHandlers.m_fnClass = [&](wxXmlNode*, wxXmlNode* p_pcClass, bool) {
    for (wxXmlNode* l_pcElement = p_pcClass->GetChildren(); l_pcElement; l_pcElement = l_pcElement->GetNext())
      if (l_pcElement->GetType() == wxXML_ELEMENT_NODE) Dump(l_pcElement, 0, &l_sStreamed);
  };
  const std::string l_sExpected = ToolkitParsed(l_sText, false);
  ASSERT_NE("refused", l_sExpected);
  for (bool l_bOnce : {true, false}) {
    SCOPED_TRACE(l_bOnce ? "one pass" : "checked first");
    l_sStreamed.clear();
    wxString l_sReason;
    KR_XmlReaderParser::TextSource l_cSource(l_sText.data(), l_sText.size());
    ASSERT_TRUE(l_bOnce ? KR_XmlReaderParser::StreamOnce(l_cSource, l_cHandlers, &l_sReason, nullptr)
                        : KR_XmlReaderParser::Stream(l_cSource, l_cHandlers, &l_sReason, nullptr))
        << l_sReason;
    EXPECT_EQ(l_sExpected, l_sStreamed);
  }
}

// The scan of the start tags takes the text in pieces of any size with the same result: what
// opens or closes a comment, section, instruction or declaration may be cut anywhere.
TEST(NativeParser, TagScanFindsTheSameInPiecesOfAnySize) {
  auto l_fnTag = [](int p_nCount) { return "<a" + Attributes(p_nCount) + "/>"; };
  struct Case {
    const char* m_pchName;
    std::string m_sText;
    KR_XmlTagScan::Result m_eResult;
  };
  const Case l_aCases[] = {
      {"256 attributes", "<r>" + l_fnTag(256) + "</r>", KR_XmlTagScan::FITS},
      {"257 attributes", "<r>" + l_fnTag(257) + "</r>", KR_XmlTagScan::TOO_MANY},
      {"signs in quoted values", "<a q='=\"=' r=\"='=\"" + Attributes(254) + "/>", KR_XmlTagScan::FITS},
      {"a '<' in a value ends the tag", "<a v='" + l_fnTag(257) + "'/>", KR_XmlTagScan::TOO_MANY},
      {"tags in a comment", "<r><!-- " + l_fnTag(300) + " --></r>", KR_XmlTagScan::FITS},
      {"comment closed after more dashes", "<r><!-- x ----->" + l_fnTag(257) + "</r>", KR_XmlTagScan::TOO_MANY},
      {"comment that closes nothing", "<r><!-->" + l_fnTag(300) + "</r>", KR_XmlTagScan::FITS},
      {"tags in a section", "<r><![CDATA[" + l_fnTag(300) + "]]></r>", KR_XmlTagScan::FITS},
      {"section closed after more brackets", "<r><![CDATA[x]]]]>" + l_fnTag(257) + "</r>", KR_XmlTagScan::TOO_MANY},
      {"tags in an instruction", "<r><?p " + l_fnTag(300) + "?></r>", KR_XmlTagScan::FITS},
      {"instruction closed after more marks", "<r><?p ?" "?" "?>" + l_fnTag(257) + "</r>", KR_XmlTagScan::TOO_MANY},
      {"internal subset",
       "<!DOCTYPE a [<!ELEMENT a ANY><!ATTLIST a b CDATA '=>'><!-- [ --><?pi ]?> %pe; ]>" + l_fnTag(256),
       KR_XmlTagScan::FITS},
      {"literal opening a comment", "<!DOCTYPE a [<!ENTITY x \"<!--\"><!-- \" -->]>" + l_fnTag(300),
       KR_XmlTagScan::TOO_MANY},
      {"junk in the subset", "<!DOCTYPE a [ junk ]>" + l_fnTag(2), KR_XmlTagScan::MALFORMED},
      {"two subsets", "<!DOCTYPE a [ ] [ ]><a/>", KR_XmlTagScan::MALFORMED},
      {"'<' in a declaration", "<!DOCTYPE a < ><a/>", KR_XmlTagScan::MALFORMED},
      {"section in the subset", "<!DOCTYPE a [<![CDATA[x]]>]><a/>", KR_XmlTagScan::MALFORMED},
      {"tag in the subset", "<!DOCTYPE a [ <x> ]><a/>", KR_XmlTagScan::MALFORMED},
      {"not a section", "<![CDAX[" + l_fnTag(300), KR_XmlTagScan::MALFORMED},
      {"reference open at the end", "<!DOCTYPE a [ %pe", KR_XmlTagScan::MALFORMED},
      {"'<' at the end of the subset", "<!DOCTYPE a [ <", KR_XmlTagScan::MALFORMED},
      {"declaration begun at the end of the subset", "<!DOCTYPE a [ <!-", KR_XmlTagScan::FITS},
      {"declaration begun at the end", "<a/><!-", KR_XmlTagScan::FITS},
      {"section begun at the end", "<a/><![CDA", KR_XmlTagScan::MALFORMED},
      {"'<' at the end", "<a/><", KR_XmlTagScan::FITS},
      {"empty", "", KR_XmlTagScan::FITS},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    KR_XmlReaderParser::TextSource l_cSource(l_rCase.m_sText.data(), l_rCase.m_sText.size());
    EXPECT_EQ(l_rCase.m_eResult, KR_XmlTagScan(l_cSource).Check(KR_XmlReaderParser::MAX_ATTRIBUTES));
    for (size_t l_nPiece : {1, 2, 3, 5, 8, 64}) {
      SCOPED_TRACE(l_nPiece);
      KR_XmlTagScan l_cScan(KR_XmlReaderParser::MAX_ATTRIBUTES);
      for (size_t l_nAt = 0; l_nAt < l_rCase.m_sText.size(); l_nAt += l_nPiece)
        if (!l_cScan.Feed(l_rCase.m_sText.data() + l_nAt, std::min(l_nPiece, l_rCase.m_sText.size() - l_nAt))) break;
      EXPECT_EQ(l_rCase.m_eResult, l_cScan.Finish());
    }
  }
}

// Bounded in depth, the scan counts the elements open where each start tag stands, an empty one
// too, and only there: not the tags in comments, sections, instructions or quoted values.
TEST(NativeParser, TagScanBoundsTheDepthInPiecesOfAnySize) {
  struct Case {
    const char* m_pchName;
    std::string m_sText;
    KR_XmlTagScan::Result m_eResult;  // with elements nested at most 3 deep
  };
  const Case l_aCases[] = {
      {"three deep", "<a><b><c></c></b></a>", KR_XmlTagScan::FITS},
      {"four deep", "<a><b><c><d></d></c></b></a>", KR_XmlTagScan::TOO_DEEP},
      {"an empty element four deep", "<a><b><c><d/></c></b></a>", KR_XmlTagScan::TOO_DEEP},
      {"empty elements three deep", "<a><b><c/><c /><c/><c/></b><b/></a>", KR_XmlTagScan::FITS},
      {"siblings", "<a><b><c>x</c><c>y</c></b><b><c/></b></a>", KR_XmlTagScan::FITS},
      {"four deep after siblings", "<a><b/><b/><b><c><d>", KR_XmlTagScan::TOO_DEEP},
      {"a value ending in a slash", "<a><b><c v='/'><d/></c></b></a>", KR_XmlTagScan::TOO_DEEP},
      {"'>' and '/>' in values", "<a v='>'><b w=\"/>\"><c/></b></a>", KR_XmlTagScan::FITS},
      {"tags in a comment", "<a><b><c><!-- <d><e> --></c></b></a>", KR_XmlTagScan::FITS},
      {"tags in a section", "<a><b><c><![CDATA[<d><e>]]></c></b></a>", KR_XmlTagScan::FITS},
      {"tags in an instruction", "<?xml version='1.0'?><a><b><c><?p <d><e> ?></c></b></a>", KR_XmlTagScan::FITS},
      {"a subset", "<!DOCTYPE a [<!ELEMENT a ANY>]><a><b><c/></b></a>", KR_XmlTagScan::FITS},
      {"end tags with blanks", "<a ><b ><c ></c ></b ><b ><c/></b ></a >", KR_XmlTagScan::FITS},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    for (size_t l_nPiece : {1, 2, 3, 5, 8, 64}) {
      SCOPED_TRACE(l_nPiece);
      KR_XmlTagScan l_cScan(KR_XmlReaderParser::MAX_ATTRIBUTES);
      l_cScan.LimitDepth(3);
      for (size_t l_nAt = 0; l_nAt < l_rCase.m_sText.size(); l_nAt += l_nPiece)
        if (!l_cScan.Feed(l_rCase.m_sText.data() + l_nAt, std::min(l_nPiece, l_rCase.m_sText.size() - l_nAt))) break;
      EXPECT_EQ(l_rCase.m_eResult, l_cScan.Finish());
    }
  }
}

// Reading in one pass, which scans the tags as the parser is handed the text, refuses what the
// checked way refuses, with the same reason, wherever the faults lie: a text beyond the limits
// is refused as such even where the parser found it faulty before.
TEST(NativeParser, OnePassRefusesAsTheCheckedWayDoes) {
  KR_DS_SimplePed l_cNetclass;
  KR_DS_Graph l_cGraph(&l_cNetclass);
  for (int i = 0; i < 400; ++i) l_cGraph.GetNodeclass(wxT("Place"))->NewElement(1);
  const std::string l_sGood = WriteText(&l_cGraph);
  const std::string l_sCrowded = "<x" + Attributes(300) + "/>";
  const std::string l_sLate = ReplaceOnce(l_sGood, "</Korvel>", l_sCrowded + "</Korvel>");
  struct Case {
    std::string m_sName;
    std::string m_sText;
  };
  std::vector<Case> l_vCases = {
      {"good", l_sGood},
      {"too many attributes late in the text", l_sLate},
      {"too many attributes after a fault", ReplaceOnce(l_sLate, "<nodeclasses", "<nodeclasses <")},
      {"too many attributes after nesting too deep",
       ReplaceOnce(l_sLate, "<nodeclasses", Repeat("<y>", 3000) + Repeat("</y>", 3000) + "<nodeclasses")},
      {"nesting too deep after a fault",
       ReplaceOnce(ReplaceOnce(l_sGood, "<nodeclasses", "<nodeclasses <"), "</Korvel>", Repeat("<y>", 3000) + "</Korvel>")},
      {"broken subset late in the text", ReplaceOnce(l_sGood, "</Korvel>", "</Korvel><!DOCTYPE a [ junk ]>")},
      {"trailing text", l_sGood + "junk"},
      {"too many attributes in UTF-16",
       Utf16(ReplaceOnce(l_sLate, "encoding=\"UTF-8\"", "encoding=\"UTF-16\""), false)},
  };
  for (int l_nPercent : {5, 30, 60, 95}) {
    const size_t l_nCut = l_sGood.size() * l_nPercent / 100;
    l_vCases.push_back({"cut at " + std::to_string(l_nPercent) + " %", l_sGood.substr(0, l_nCut)});
    l_vCases.push_back({"cut at " + std::to_string(l_nPercent) + " % before too many attributes",
                        l_sGood.substr(0, l_nCut) + l_sCrowded});
  }
  KR_XmlReaderParser::Handlers l_cHandlers;
  l_cHandlers.m_fnRoot = [](wxXmlNode*) { return true; };
  for (const Case& l_rCase : l_vCases) {
    SCOPED_TRACE(l_rCase.m_sName);
    wxString l_sOnce, l_sChecked;
    bool l_bOnceBeyond = false, l_bCheckedBeyond = false;
    KR_XmlReaderParser::TextSource l_cOnce(l_rCase.m_sText.data(), l_rCase.m_sText.size());
    KR_XmlReaderParser::TextSource l_cChecked(l_rCase.m_sText.data(), l_rCase.m_sText.size());
    const bool l_bOnce = KR_XmlReaderParser::StreamOnce(l_cOnce, l_cHandlers, &l_sOnce, &l_bOnceBeyond);
    const bool l_bChecked = KR_XmlReaderParser::Stream(l_cChecked, l_cHandlers, &l_sChecked, &l_bCheckedBeyond);
    EXPECT_EQ(l_bChecked, l_bOnce);
    EXPECT_EQ(l_sChecked, l_sOnce);
    EXPECT_EQ(l_bCheckedBeyond, l_bOnceBeyond);
    EXPECT_EQ(l_rCase.m_sName == "good", l_bOnce) << l_sOnce;
  }
}

// The numbers of attribute values that are converted without the toolkit convert as it does:
// plain decimals of every length around the limits of the shortcut, and what is not one.
TEST(NativeParser, AttributeNumbersConvertAsTheToolkitConverts) {
  std::vector<std::string> l_vTexts = {"0", "-0", "7", "-7", "007", "40", "-12.5", "12.", ".5", "-.5", "0.1", "1e3", "1E-3",
                                       " 1", "1 ", "+1", "--1", "1-", "-", ".", "", "1.2.3", "0x1A", "inf", "nan",
                                       "3.14159265358979323846", "123456789012345678", "-12345678901234567",
                                       "9223372036854775807", "9223372036854775808", "-9223372036854775809",
                                       "0.000000000000000001", "99999999999999999999", "1,5", "\xd9\xa3"};
  // Every length from one digit to well past the shortcut's, with and without a point and sign.
  std::string l_sDigits;
  for (int i = 1; i <= 24; ++i) {
    l_sDigits += char('0' + (i * 7) % 10);
    l_vTexts.push_back(l_sDigits);
    l_vTexts.push_back("-" + l_sDigits);
    l_vTexts.push_back(l_sDigits.substr(0, i / 2) + "." + l_sDigits.substr(i / 2));
    l_vTexts.push_back("-0." + l_sDigits);
  }
  for (const std::string& l_sText : l_vTexts) {
    SCOPED_TRACE(l_sText);
    const wxString l_sValue = wxString::FromUTF8(l_sText);
    double l_nExpected = -1, l_nGot = -2;
    const bool l_bExpected = l_sValue.ToCDouble(&l_nExpected);
    EXPECT_EQ(l_bExpected, kr_xml::ToCDouble(l_sValue, &l_nGot));
    if (l_bExpected) {
      EXPECT_EQ(0, memcmp(&l_nExpected, &l_nGot, sizeof(double))) << l_nExpected << " " << l_nGot;
    }
    wxLongLong_t l_nExpectedWhole = -1;
    long long l_nGotWhole = -2;
    const bool l_bWhole = l_sValue.ToLongLong(&l_nExpectedWhole);
    EXPECT_EQ(l_bWhole, kr_xml::ToLongLong(l_sValue, &l_nGotWhole));
    if (l_bWhole) {
      EXPECT_EQ(l_nExpectedWhole, l_nGotWhole);
    }
  }
}

// The reader's table of ids answers as a standard map does, through growth, ids used twice,
// values replaced, and emptying a small table (kept room) and a large one.
TEST(NativeParser, IdTableAgreesWithAStandardMap) {
  KR_XmlReaderIds<int> l_cTable;
  std::unordered_map<int64_t, int*> l_mOracle;
  std::vector<int> l_vValues(64);
  std::vector<int64_t> l_vIds = {0, 1, -1, LLONG_MAX, LLONG_MIN, 1LL << 32, -(1LL << 40)};
  // Runs of ids as writers make them, ids far apart, and ids equal in their low bits.
  for (int64_t i = 0; i < 3000; ++i) l_vIds.push_back(i * 2 + 7);
  for (int64_t i = 0; i < 500; ++i) l_vIds.push_back(i << 40);
  for (int64_t i = 0; i < 500; ++i) l_vIds.push_back(-i * 1000003);
  auto l_fnAgree = [&] {
    ASSERT_EQ(l_mOracle.size(), l_cTable.Size());
    for (int64_t l_nId : l_vIds) {
      auto l_it = l_mOracle.find(l_nId);
      ASSERT_EQ(l_it == l_mOracle.end() ? nullptr : l_it->second, l_cTable.Find(l_nId)) << l_nId;
      ASSERT_EQ(l_it == l_mOracle.end() ? nullptr : l_it->second, l_cTable.Find(l_nId)) << l_nId;
    }
  };
  for (int l_nRound = 0; l_nRound < 2; ++l_nRound) {
    for (size_t i = 0; i < l_vIds.size(); i += 1 + l_nRound) {
      int* l_pValue = &l_vValues[(i * 5) % l_vValues.size()];
      // Every id is entered twice: the second time keeps the first value, or replaces it.
      EXPECT_EQ(l_mOracle.emplace(l_vIds[i], l_pValue).second, l_cTable.Insert(l_vIds[i], l_pValue));
      int* l_pOther = &l_vValues[(i * 7 + 1) % l_vValues.size()];
      EXPECT_EQ(l_mOracle.emplace(l_vIds[i], l_pOther).second, l_cTable.Insert(l_vIds[i], l_pOther));
      if (i % 3 == 0) {
        l_mOracle[l_vIds[i]] = l_pOther;
        l_cTable.Set(l_vIds[i], l_pOther);
      }
    }
    l_fnAgree();
    l_mOracle.clear();
    l_cTable.Clear();
    l_fnAgree();
    // A small table, emptied as for every element read.
    for (int k = 0; k < 5; ++k) {
      for (int j = 0; j < 10; ++j) {
        l_mOracle[k * 10 + j] = &l_vValues[j];
        l_cTable.Set(k * 10 + j, &l_vValues[j]);
      }
      l_fnAgree();
      l_mOracle.clear();
      l_cTable.Clear();
      l_fnAgree();
    }
  }
}

// The open table of the unfolding's lookups against a standard map: keys whose hashes share
// their low bits (a run of probes), views of texts of many lengths, growth past several
// sizes, and a table reserved beforehand.
TEST(OpenTable, AgreesWithAStandardMapAsKeysCollideAndTheTableGrows) {
  struct LowBitsAlike {
    size_t operator()(std::string_view p_sKey) const { return std::hash<std::string_view>()(p_sKey) << 6; }
  };
  std::vector<std::string> l_vTexts;
  for (int i = 0; i < 2000; ++i) l_vTexts.push_back(std::string(size_t(i % 37), 'p') + "_" + std::to_string(i));
  for (bool l_bReserved : {false, true}) {
    KR_OpenTable<std::string_view, size_t, LowBitsAlike> l_cTable;
    if (l_bReserved) l_cTable.Reserve(l_vTexts.size());
    std::map<std::string_view, size_t> l_mOracle;
    for (size_t i = 0; i < l_vTexts.size(); i += 2) {
      l_cTable.Add(l_vTexts[i], i);
      l_mOracle.emplace(l_vTexts[i], i);
    }
    ASSERT_EQ(l_mOracle.size(), l_cTable.Size());
    for (size_t i = 0; i < l_vTexts.size(); ++i) {
      const size_t* l_pnFound = l_cTable.Find(l_vTexts[i]);
      auto l_it = l_mOracle.find(l_vTexts[i]);
      ASSERT_EQ(l_it != l_mOracle.end(), l_pnFound != nullptr) << l_vTexts[i];
      if (l_pnFound) EXPECT_EQ(l_it->second, *l_pnFound);
    }
    EXPECT_EQ(nullptr, l_cTable.Find(std::string_view()));
  }
  KR_OpenTable<std::string_view, size_t, LowBitsAlike> l_cEmpty;
  EXPECT_EQ(nullptr, l_cEmpty.Find("p_1"));
}

namespace {

// A text handed on at most so many bytes a read, so that what the parser is handed is cut
// anywhere.
class ChoppedSource : public KR_XmlReaderParser::TextSource {
 public:
  ChoppedSource(const std::string& p_sText, size_t p_nMost)
      : TextSource(p_sText.data(), p_sText.size()), m_nMost(p_nMost) {}
  long Read(char* p_pchBuffer, size_t p_nSize) override {
    return TextSource::Read(p_pchBuffer, std::min(p_nSize, m_nMost));
  }

 private:
  size_t m_nMost;
};

// The contents of every CDATA node under the node, in order, and their lines.
void Sections(wxXmlNode* p_pcNode, std::vector<std::string>* p_pvOut, std::vector<int>* p_pvLines) {
  for (wxXmlNode* l_pcChild = p_pcNode->GetChildren(); l_pcChild; l_pcChild = l_pcChild->GetNext()) {
    if (l_pcChild->GetType() == wxXML_CDATA_SECTION_NODE) {
      p_pvOut->push_back(l_pcChild->GetContent().utf8_string());
      p_pvLines->push_back(l_pcChild->GetLineNumber());
    }
    Sections(l_pcChild, p_pvOut, p_pvLines);
  }
}

// A section's text as XML reads it: every line end a line feed.
std::string LineFeeds(const std::string& p_sText) {
  std::string l_sOut;
  for (size_t i = 0; i < p_sText.size(); ++i) {
    if (p_sText[i] != '\r') {
      l_sOut += p_sText[i];
    } else {
      l_sOut += '\n';
      if (i + 1 < p_sText.size() && p_sText[i + 1] == '\n') ++i;
    }
  }
  return l_sOut;
}

}  // namespace

// A long CDATA section reaches the handlers whole and unchanged, as one node, however it lies in
// the pieces the parser is handed, whatever characters lie where the parser's pieces of it end;
// a text not in a section, however it looks like one, stays as it is; faults are named as before.
TEST(NativeParser, LongSectionsReadWholeInOnePass) {
  const size_t l_nPiece = size_t(256) << 10;  // about where the reader hands the parser a section in pieces
  auto l_fnText = [](size_t p_nSize, const std::string& p_sUnit) {
    std::string l_sOut;
    while (l_sOut.size() < p_nSize) l_sOut += p_sUnit;
    // A unit of characters of several bytes is kept whole.
    if (std::all_of(p_sUnit.begin(), p_sUnit.end(), [](char p_chChar) { return (p_chChar & 0x80) == 0; }))
      l_sOut.resize(p_nSize);
    return l_sOut;
  };
  auto l_fnLines = [&](size_t p_nSize) { return l_fnText(p_nSize, std::string(99, 'l') + "\n"); };
  struct Case {
    std::string m_sName;
    std::vector<std::string> m_vSections;  // the contents of the sections, in order
    std::string m_sBefore;                  // markup before them in the element
    std::string m_sHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  };
  std::vector<Case> l_vCases;
  for (size_t l_nSize : {l_nPiece - 1, l_nPiece, l_nPiece + 1, 3 * l_nPiece, 3 * l_nPiece + 4096})
    l_vCases.push_back({"letters " + std::to_string(l_nSize), {l_fnText(l_nSize, "abcdefg")}, ""});
  for (const std::string l_sChar : {"\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80"})
    for (size_t l_nShift : {0, 1, 2, 3})
      l_vCases.push_back({"characters of " + std::to_string(l_sChar.size()) + " bytes after " + std::to_string(l_nShift),
                          {std::string(l_nShift, 'a') + l_fnText(3 * l_nPiece, l_sChar + "x" + l_sChar + l_sChar)},
                          ""});
  l_vCases.push_back({"characters of many bytes only", {l_fnText(3 * l_nPiece, "\xe5\x90\x8d\xe5\x89\x8d")}, ""});
  l_vCases.push_back({"brackets", {l_fnText(3 * l_nPiece, "ab]]") + "]]", "]" + l_fnText(3 * l_nPiece, "]]]]]]]x")}, ""});
  l_vCases.push_back({"brackets only", {std::string(3 * l_nPiece, ']')}, ""});
  l_vCases.push_back({"line ends", {l_fnText(3 * l_nPiece, "ab\r\n"), l_fnText(3 * l_nPiece, "a\r\r\n\n")}, ""});
  l_vCases.push_back({"sections side by side", {l_fnText(3 * l_nPiece, "s"), l_fnText(2 * l_nPiece, "t"), "u", ""}, ""});
  l_vCases.push_back(
      {"openings in a comment, an instruction, a value and a text",
       {l_fnText(2 * l_nPiece, "p")},
       "<!-- <![CDATA[ " + l_fnText(3 * l_nPiece, "c") + " --><?pi <![CDATA[ " + l_fnText(3 * l_nPiece, "i") +
           " ?><v a=\"&lt;![CDATA[ " + l_fnText(3 * l_nPiece, "v") + "\">&lt;![CDATA[ " + l_fnText(3 * l_nPiece, "t") +
           "</v>"});
  l_vCases.push_back({"opening in a literal of the subset",
                      {l_fnText(2 * l_nPiece, "q")},
                      "",
                      "<?xml version=\"1.0\"?><!DOCTYPE R [<!ENTITY e \"<![CDATA[\">]>"});
  l_vCases.push_back({"byte order mark, no declaration", {l_fnText(3 * l_nPiece, "\xc3\xa4o")}, "", "\xef\xbb\xbf"});
  l_vCases.push_back({"Latin-1", {l_fnText(3 * l_nPiece, "\xe4o")}, "", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"});
  l_vCases.push_back({"long lines", {l_fnLines(3 * l_nPiece)}, ""});

  KR_XmlReaderParser::Handlers l_cHandlers;
  l_cHandlers.m_fnRoot = [](wxXmlNode*) { return true; };
  std::string l_sDump;
  std::vector<std::string> l_vSections;
  std::vector<int> l_vLines;
  l_cHandlers.m_fnClass = [&](wxXmlNode*, wxXmlNode* p_pcClass, bool) {
    for (wxXmlNode* l_pcChild = p_pcClass->GetChildren(); l_pcChild; l_pcChild = l_pcChild->GetNext())
      Dump(l_pcChild, 0, &l_sDump);
    Sections(p_pcClass, &l_vSections, &l_vLines);
  };
  for (const Case& l_rCase : l_vCases) {
    SCOPED_TRACE(l_rCase.m_sName);
    std::string l_sText = l_rCase.m_sHead + "<R><g><c><e>" + l_rCase.m_sBefore;
    std::vector<std::string> l_vExpected;
    for (const std::string& l_sSection : l_rCase.m_vSections) {
      l_sText += "<![CDATA[" + l_sSection + "]]>";
      const bool l_bLatin1 = l_rCase.m_sHead.find("ISO-8859-1") != std::string::npos;
      l_vExpected.push_back(l_bLatin1 ? wxString(l_sSection.data(), wxConvISO8859_1, l_sSection.size()).utf8_string()
                                      : LineFeeds(l_sSection));
    }
    l_sText += "</e></c></g></R>";
    // The tree as the reader gives it whole, which hands the parser every section whole.
    wxString l_sWholeReason;
    std::unique_ptr<wxXmlNode> l_pcRoot = KR_XmlReaderParser::Parse(l_sText.data(), l_sText.size(), &l_sWholeReason, nullptr);
    ASSERT_TRUE(l_pcRoot) << l_sWholeReason;
    std::string l_sWhole;
    for (wxXmlNode* l_pcChild = l_pcRoot->GetChildren()->GetChildren()->GetChildren(); l_pcChild;
         l_pcChild = l_pcChild->GetNext())
      Dump(l_pcChild, 0, &l_sWhole);
    std::vector<std::string> l_vWholeSections;
    std::vector<int> l_vWholeLines;
    Sections(l_pcRoot.get(), &l_vWholeSections, &l_vWholeLines);
    EXPECT_TRUE(l_vExpected == l_vWholeSections);
    for (size_t l_nMost : {size_t(1) << 30, size_t(4093), size_t(1021)}) {
      SCOPED_TRACE(l_nMost);
      l_sDump.clear();
      l_vSections.clear();
      l_vLines.clear();
      ChoppedSource l_cSource(l_sText, l_nMost);
      wxString l_sReason;
      ASSERT_TRUE(KR_XmlReaderParser::StreamOnce(l_cSource, l_cHandlers, &l_sReason, nullptr)) << l_sReason;
      ASSERT_EQ(l_vExpected.size(), l_vSections.size());
      for (size_t i = 0; i < l_vExpected.size(); ++i) EXPECT_TRUE(l_vExpected[i] == l_vSections[i]) << i;
      EXPECT_TRUE(l_sWhole == l_sDump);
      EXPECT_EQ(l_vWholeLines, l_vLines);
    }
  }
}

// A fault in or after a long CDATA section is named in one pass as the checked way names it (which
// hands the parser the section whole), on the same line.
TEST(NativeParser, FaultsNearLongSectionsNamedAsBefore) {
  const size_t l_nPiece = size_t(256) << 10;
  std::string l_sLines;
  while (l_sLines.size() < 3 * l_nPiece) l_sLines += std::string(99, 'l') + "\n";
  const std::string l_sHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<R><g><c><e><![CDATA[";
  struct Case {
    std::string m_sName;
    std::string m_sText;
  };
  std::vector<Case> l_vCases;
  const std::string l_sGood = l_sHead + l_sLines + "]]></e></c></g></R>";
  l_vCases.push_back({"wrong end tag after the section", ReplaceOnce(l_sGood, "</e>", "</x>")});
  l_vCases.push_back({"closing in the text after the section", ReplaceOnce(l_sGood, "</e>", "a]]></e>")});
  l_vCases.push_back({"section not closed", l_sHead + l_sLines});
  for (size_t l_nAt : {l_nPiece, l_nPiece + 1, l_nPiece + 2, l_nPiece + 3, l_nPiece + 4093, 2 * l_nPiece + 5}) {
    for (const std::string l_sBad : {"\x01", "\xc3" "a", "\xed\xa0\x80", "\xff"}) {
      std::string l_sText = l_sGood;
      l_sText.replace(l_sHead.size() + l_nAt, l_sBad.size(), l_sBad);
      l_vCases.push_back({"bad character " + std::to_string(static_cast<unsigned char>(l_sBad[0])) + " at " +
                              std::to_string(l_nAt),
                          l_sText});
    }
  }
  KR_XmlReaderParser::Handlers l_cHandlers;
  l_cHandlers.m_fnRoot = [](wxXmlNode*) { return true; };
  for (const Case& l_rCase : l_vCases) {
    SCOPED_TRACE(l_rCase.m_sName);
    for (size_t l_nMost : {size_t(1) << 30, size_t(4093)}) {
      SCOPED_TRACE(l_nMost);
      wxString l_sOnce, l_sChecked;
      bool l_bOnceBeyond = true, l_bCheckedBeyond = true;
      ChoppedSource l_cOnce(l_rCase.m_sText, l_nMost);
      ChoppedSource l_cChecked(l_rCase.m_sText, l_nMost);
      EXPECT_FALSE(KR_XmlReaderParser::StreamOnce(l_cOnce, l_cHandlers, &l_sOnce, &l_bOnceBeyond));
      EXPECT_FALSE(KR_XmlReaderParser::Stream(l_cChecked, l_cHandlers, &l_sChecked, &l_bCheckedBeyond));
      EXPECT_TRUE(l_sChecked == l_sOnce) << l_sChecked << "\n----\n" << l_sOnce;
      EXPECT_FALSE(l_bOnceBeyond);
      EXPECT_FALSE(l_bCheckedBeyond);
    }
  }
  // The line of a fault after the section, counted by hand: the lines of the section and the one
  // of the declaration before it.
  wxString l_sReason;
  const std::string l_sWrong = ReplaceOnce(l_sGood, "</e>", "</x>");
  KR_XmlReaderParser::TextSource l_cSource(l_sWrong.data(), l_sWrong.size());
  EXPECT_FALSE(KR_XmlReaderParser::StreamOnce(l_cSource, l_cHandlers, &l_sReason, nullptr));
  const size_t l_nLines = std::count(l_sLines.begin(), l_sLines.end(), '\n');
  EXPECT_TRUE(l_sReason.StartsWith(wxString::Format(wxT("line %zu: "), l_nLines + 2))) << l_sReason;
}
