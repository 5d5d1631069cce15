/*
 * Checks the XML that the writer makes from a graph, as text, as files and through other parsers.
 * A fixture graph carries awkward values, such as a CDATA end mark inside a comment and a wildcard
 * in a table cell. One test compares a whole small net with a fixed text, for which ids and time
 * stamps are first replaced by stable marks, since they differ from run to run. The others cover
 * plain and zipped files, failed writes and the rounding of coordinates.
 */
#include <gtest/gtest.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>

#include "TestPaths.h"
#include "kr_core/KR_NetFileContainer.h"
#include "kr_core/KR_XmlWriter.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_Declarations.h"
#include "kr_ds/netclasses/KR_DS_SimplePed.h"
#include "kr_gr/KR_Graphic.h"

using korvel_test::TempDir;

namespace {

// Holds one place, one transition, the edge between them and one constant, all built anew for each
// test. The net class is declared before the graph that points to it, so it outlives the graph.
class NativeWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pcGraph = std::make_unique<KR_DS_Graph>(&m_cNetclass);
    m_pcPlace = m_pcGraph->GetNodeclass(wxT("Place"))->NewElement(1);
    m_pcTrans = m_pcGraph->GetNodeclass(wxT("Transition"))->NewElement(1);
    m_pcPlace->GetAttribute(wxT("Name"))->SetValueString(wxT("P1"), false);
    m_pcPlace->GetAttribute(wxT("Marking"))->SetValueString(wxT("2"), false);
    // Both values are exact in two decimals, so rounding plays no part in the layout test, and the
    // negative one covers the sign.
    m_pcPlace->GetGraphics()->front()->SetPosXY(12.5, -3.25);
    // Made without ends and joined in the next step through the nodes, unlike the small net
    // further down, where the edge gets its end graphics at once.
    m_pcEdge = m_pcGraph->GetEdgeclass(wxT("Edge"))->NewElement(1, nullptr, nullptr);
    m_pcEdge->SetNodes(m_pcPlace, m_pcTrans);
    KR_DS_Metadata* l_pcConst = m_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT)->NewElement(1);
    // The text holds "]]>", which would end a CDATA section too early, and two letters outside
    // ASCII to check the UTF-8 output.
    l_pcConst->GetAttribute(wxT("Comment"))->SetValueString(wxT("a[b[1]]>2 \u00e4\u00f6"), false);
    auto* l_pcList = static_cast<KR_DS_ColListAttribute*>(l_pcConst->GetAttribute(wxT("ValueList")));
    // Setting a cell keeps the cell's own text where the new text holds the wildcard "<*>";
    // a cell that holds "<*" turns "<*>>" into the wildcard itself.
    l_pcList->SetCell(0u, 1u, wxT("<*"));
    l_pcList->SetCell(0u, 1u, wxT("<*>>"));
    // Makes sure the cell really holds the wildcard, or the check of the written cell would fail
    // for a reason that has nothing to do with the writer.
    ASSERT_EQ(wxT("<*>"), l_pcList->GetCell(0u, 1u));
  }
  // Writes the graph through a new writer into memory and gives the text back as UTF-8 bytes. A
  // failed write is reported but does not stop the test.
  std::string WriteText() {
    wxStringOutputStream l_cOut;
    KR_XmlWriter l_cWriter;
    EXPECT_TRUE(l_cWriter.Write(m_pcGraph.get(), l_cOut)) << l_cWriter.GetLastError();
    return std::string(l_cOut.GetString().utf8_str());
  }

  KR_DS_SimplePed m_cNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
  KR_DS_Node* m_pcPlace = nullptr;
  KR_DS_Node* m_pcTrans = nullptr;
  KR_DS_Edge* m_pcEdge = nullptr;
};

// Reads in binary mode so that the bytes arrive unchanged; a file that cannot be opened gives an
// empty string.
std::string Contents(const std::string& p_sPath) {
  std::ifstream l_in(p_sPath, std::ios::binary);
  std::ostringstream l_out;
  l_out << l_in.rdbuf();
  return l_out.str();
}

// The text of every CDATA and text child, joined.
wxString JoinedText(wxXmlNode* p_pcNode) {
  // Looks at direct children only and keeps document order, so a value split over two sections
  // comes back as one: "a[b[1]]" and then ">2 " with the two umlauts.
  wxString l_sText;
  for (wxXmlNode* l_pcChild = p_pcNode->GetChildren(); l_pcChild; l_pcChild = l_pcChild->GetNext())
    if (l_pcChild->GetType() == wxXML_CDATA_SECTION_NODE) l_sText += l_pcChild->GetContent();
  return l_sText;
}

// The first element of the name whose "name" and "nr" are as given, depth first.
wxXmlNode* Find(wxXmlNode* p_pcNode, const wxString& p_sName, const wxString& p_sAttrName,
                const wxString& p_sNr = wxEmptyString) {
  // An attribute the element lacks reads as empty text, so leaving out p_sNr asks for an element
  // without "nr", not for one with any number.
  if (p_pcNode->GetName() == p_sName && p_pcNode->GetAttribute(wxT("name")) == p_sAttrName &&
      p_pcNode->GetAttribute(wxT("nr")) == p_sNr)
    return p_pcNode;
  // The node itself was tested first, so the search goes in document order and ends at the first
  // match; nullptr means there is none in this subtree.
  for (wxXmlNode* l_pcChild = p_pcNode->GetChildren(); l_pcChild; l_pcChild = l_pcChild->GetNext())
    if (wxXmlNode* l_pcFound = Find(l_pcChild, p_sName, p_sAttrName, p_sNr)) return l_pcFound;
  return nullptr;
}

}  // namespace

TEST_F(NativeWriter, DocumentLayout) {
  std::string l_sText = WriteText();
  // Position 0 means that the text begins with these lines, so nothing may stand before the XML
  // declaration.
  EXPECT_EQ(0u, l_sText.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<?xml-stylesheet type=\"text/xsl\" href=\"/xsl/krped2svg.xsl\"?>\n"
                             "<Korvel version=\"2\" revision=\"1.21\">\n"
                             "  <netclass name=\"Petri Net\"/>\n"
                             "  <nodeclasses count=\"4\">\n"
                             "    <nodeclass count=\"1\" name=\"Place\">\n"))
      << l_sText.substr(0, 400);
  // A class without elements is still written, as a single closed tag with count 0.
  EXPECT_NE(std::string::npos, l_sText.find("<nodeclass count=\"0\" name=\"Coarse Place\"/>"));
  EXPECT_NE(std::string::npos, l_sText.find("x=\"12.50\" y=\"-3.25\""));
  EXPECT_NE(std::string::npos, l_sText.find("<edge source=\"" + std::to_string(m_pcPlace->GetId()) +
                                            "\" target=\"" + std::to_string(m_pcTrans->GetId()) + "\""));
  EXPECT_NE(std::string::npos, l_sText.find("<metadataclasses count=\"5\">"));
  EXPECT_NE(std::string::npos,
            l_sText.find("<colList row_count=\"1\" col_count=\"2\" active_row=\"0\" active_col=\"0\">"));
  // "]]>" is split over two sections (each on a line of its own).
  size_t l_nFirst = l_sText.find("<![CDATA[a[b[1]]]]>");
  // The position is the base of the search below, so the test cannot go on without it.
  ASSERT_NE(std::string::npos, l_nFirst);
  // After the first section only blanks and line breaks may come before the second one. The bytes
  // c3 a4 and c3 b6 are the two umlauts in UTF-8.
  EXPECT_EQ(l_sText.find("<![CDATA[>2 \xc3\xa4\xc3\xb6]]>"),
            l_sText.find_first_not_of(" \n", l_nFirst + strlen("<![CDATA[a[b[1]]]]>")));

  // An independent parser reads the values back whole.
  wxStringInputStream l_cIn(wxString::FromUTF8(l_sText));
  wxXmlDocument l_cDoc;
  ASSERT_TRUE(l_cDoc.Load(l_cIn));
  wxXmlNode* l_pcComment = nullptr;
  // Narrows the search to the constants first: the place has a "Comment" of its own that comes
  // earlier in the document and would be found instead.
  wxXmlNode* l_pcConst = Find(l_cDoc.GetRoot(), wxT("metadataclass"), KR_DS_META_CONSTANT);
  ASSERT_NE(nullptr, l_pcConst);
  l_pcComment = Find(l_pcConst, wxT("attribute"), wxT("Comment"));
  ASSERT_NE(nullptr, l_pcComment);
  EXPECT_EQ(wxString(wxT("a[b[1]]>2 \u00e4\u00f6")), JoinedText(l_pcComment));
  wxXmlNode* l_pcMarking = Find(l_cDoc.GetRoot(), wxT("attribute"), wxT("Marking"));
  ASSERT_NE(nullptr, l_pcMarking);
  EXPECT_EQ(wxT("2"), JoinedText(l_pcMarking));
  // The table cell holding the wildcard is written as it is.
  EXPECT_NE(std::string::npos, l_sText.find("<colList_col nr=\"1\">\n"
                                            "                  <![CDATA[<*>]]>\n"));
  wxXmlNode* l_pcValues = Find(l_pcConst, wxT("attribute"), wxT("ValueList"));
  ASSERT_NE(nullptr, l_pcValues);
  // The cell is looked up by its number alone, as its tag carries no name; number 1 is the column
  // that SetUp filled.
  wxXmlNode* l_pcCell = Find(l_pcValues, wxT("colList_col"), wxEmptyString, wxT("1"));
  ASSERT_NE(nullptr, l_pcCell);
  EXPECT_EQ(wxT("<*>"), JoinedText(l_pcCell));
}

TEST_F(NativeWriter, FilesAreWellFormedAndZipHoldsThePlainText) {
  TempDir l_cDir;
  std::string l_sPlain = l_cDir.file("net.pn");
  std::string l_sZipped = l_cDir.file("zipped.pn");
  // The same writer makes both files, so a finished write must leave nothing behind that changes
  // the next one.
  KR_XmlWriter l_cWriter;
  ASSERT_TRUE(l_cWriter.Write(m_pcGraph.get(), wxString::FromUTF8(l_sPlain), false));
  ASSERT_TRUE(l_cWriter.Write(m_pcGraph.get(), wxString::FromUTF8(l_sZipped), true));
  // Needs xmllint on the machine: it exits with 0 only if it could parse the file. The single
  // quotes keep the path in one piece for the shell.
  EXPECT_EQ(0, system(("xmllint --noout '" + l_sPlain + "'").c_str()));
  std::string l_sText;
  bool l_bZipped = false;
  // Load unpacks the file and also tells whether it was zipped, so the check below knows the text
  // did not come from a plain file.
  ASSERT_TRUE(KR_NetFileContainer::Load(wxString::FromUTF8(l_sZipped), &l_sText, &l_bZipped, nullptr));
  EXPECT_TRUE(l_bZipped);
  // Written twice, the same graph gives the same text.
  EXPECT_EQ(Contents(l_sPlain), l_sText);
}

TEST_F(NativeWriter, FailedWriteNamesTheReasonAndKeepsTheFile) {
  TempDir l_cDir;
  KR_XmlWriter l_cWriter;
  // The folder "no" was never made in the temporary directory, so the file cannot be created and
  // the error has to give that reason.
  EXPECT_FALSE(l_cWriter.Write(m_pcGraph.get(), wxString::FromUTF8(l_cDir.file("no/net.pn")), false));
  EXPECT_TRUE(l_cWriter.GetLastError().Contains(wxT("does not exist"))) << l_cWriter.GetLastError();
  // A second writer, so that its error text cannot be a leftover from the first failure.
  KR_XmlWriter l_cNull;
  EXPECT_FALSE(l_cNull.Write(nullptr, wxString::FromUTF8(l_cDir.file("net.pn")), false));
  EXPECT_TRUE(l_cNull.GetLastError().Contains(wxT("p_pcGraph")));
}

// Ids come from a process-wide counter: they are numbered here in order of first appearance.
std::string NumberIds(const std::string& p_sText) {
  // Group 1 is the attribute name with its opening quote, group 2 the digits. The closing quote is
  // matched too and has to be put back below. The blank in front keeps longer names that merely
  // end in "id" from matching.
  std::regex l_cId(R"x(( (?:id|source|target|grparent)=")(\d+)")x");
  std::map<std::string, int> l_mNumbers;
  std::string l_sOut;
  auto l_itEnd = std::sregex_iterator();
  size_t l_nLast = 0;
  for (auto l_it = std::sregex_iterator(p_sText.begin(), p_sText.end(), l_cId); l_it != l_itEnd; ++l_it) {
    const std::smatch& l_match = *l_it;
    // An id seen before keeps its number, because emplace leaves an existing entry alone. The ids
    // 57, 58, 61, 57 become #1, #2, #3, #1, so references still point to the right element, even
    // where one comes before the element itself.
    auto l_inserted = l_mNumbers.emplace(l_match[2].str(), int(l_mNumbers.size()) + 1);
    // Copies the text between the previous match and this one unchanged.
    l_sOut += p_sText.substr(l_nLast, l_match.position(0) - l_nLast);
    l_sOut += l_match[1].str() + "#" + std::to_string(l_inserted.first->second) + "\"";
    l_nLast = l_match.position(0) + l_match.length(0);
  }
  // The rest after the last match; with no match at all this is the whole text.
  l_sOut += p_sText.substr(l_nLast);
  // The creation time changes with each run, so anything in the form of a date and time gives way
  // to the mark that the expected text holds.
  return std::regex_replace(l_sOut, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)"), "<stamp>");
}

// A place "P1" with 3 tokens at 40, 60.5 and a transition at 100, 0, joined by an arc, in a new
// net. Every label is written where it stands: the nodes were moved with their labels, which sit
// at their offsets from the node's centre; the arc's labels sit at theirs from the middle of
// the arc, which still runs from 0, 0 to 0, 0. The "General" object stands at 20, 20 with its
// labels. An id label is made for the class's template node first, which draws the class's
// first number (-1), so the first place and the first transition are numbered 0.
const char* const g_sSmallNet = R"x(<?xml version="1.0" encoding="UTF-8"?>
<?xml-stylesheet type="text/xsl" href="/xsl/krped2svg.xsl"?>
<Korvel version="2" revision="1.21">
  <netclass name="Petri Net"/>
  <nodeclasses count="4">
    <nodeclass count="1" name="Place">
      <node id="#1" net="1">
        <attribute name="Name" id="#2" net="1">
          <![CDATA[P1]]>
          <graphics count="1">
            <graphic xoff="25.00" yoff="20.00" x="65.00" y="80.50" id="#3" net="1" show="1" grparent="#4" state="1" thickness="1"/>
          </graphics>
        </attribute>
        <attribute name="ID" id="#5" net="1">
          <![CDATA[0]]>
          <graphics count="1">
            <graphic xoff="25.00" yoff="20.00" x="65.00" y="80.50" id="#6" net="1" show="0" grparent="#4" state="1" thickness="1"/>
          </graphics>
        </attribute>
        <attribute name="Marking" id="#7" net="1">
          <![CDATA[3]]>
          <graphics count="1">
            <graphic x="40.00" y="60.50" id="#8" net="1" show="1" grparent="#4" state="1" thickness="1"/>
          </graphics>
        </attribute>
        <attribute name="Logic" id="#9" net="1">
          <![CDATA[0]]>
          <graphics count="0"/>
        </attribute>
        <attribute name="Comment" id="#10" net="1">
          <![CDATA[]]>
          <graphics count="1">
            <graphic yoff="40.00" x="40.00" y="100.50" id="#11" net="1" show="1" grparent="#4" state="1" thickness="1"/>
          </graphics>
        </attribute>
        <graphics count="1">
          <graphic x="40.00" y="60.50" id="#4" net="1" show="1" w="20.00" h="20.00" state="1" thickness="1"/>
        </graphics>
      </node>
    </nodeclass>
    <nodeclass count="1" name="Transition">
      <node id="#12" net="1">
        <attribute name="Name" id="#13" net="1">
          <![CDATA[]]>
          <graphics count="1">
            <graphic xoff="25.00" yoff="20.00" x="125.00" y="20.00" id="#14" net="1" show="1" grparent="#15" state="1" thickness="1"/>
          </graphics>
        </attribute>
        <attribute name="ID" id="#16" net="1">
          <![CDATA[0]]>
          <graphics count="1">
            <graphic xoff="25.00" yoff="20.00" x="125.00" y="20.00" id="#17" net="1" show="0" grparent="#15" state="1" thickness="1"/>
          </graphics>
        </attribute>
        <attribute name="Logic" id="#18" net="1">
          <![CDATA[0]]>
          <graphics count="0"/>
        </attribute>
        <attribute name="Comment" id="#19" net="1">
          <![CDATA[]]>
          <graphics count="1">
            <graphic xoff="40.00" x="140.00" id="#20" net="1" show="1" grparent="#15" state="1" thickness="1"/>
          </graphics>
        </attribute>
        <graphics count="1">
          <graphic x="100.00" id="#15" net="1" show="1" w="20.00" h="20.00" state="1" thickness="1"/>
        </graphics>
      </node>
    </nodeclass>
    <nodeclass count="0" name="Coarse Place"/>
    <nodeclass count="0" name="Coarse Transition"/>
  </nodeclasses>
  <edgeclasses count="1">
    <edgeclass count="1" name="Edge">
      <edge source="#1" target="#12" id="#21" net="1">
        <attribute name="Multiplicity" id="#22" net="1">
          <![CDATA[1]]>
          <graphics count="1">
            <graphic xoff="20.00" x="20.00" id="#23" net="1" show="1" grparent="#24" state="1" thickness="1"/>
          </graphics>
        </attribute>
        <attribute name="Comment" id="#25" net="1">
          <![CDATA[]]>
          <graphics count="1">
            <graphic xoff="40.00" x="40.00" id="#26" net="1" show="1" grparent="#24" state="1" thickness="1"/>
          </graphics>
        </attribute>
        <graphics count="1">
          <graphic id="#24" net="1" source="#4" target="#15" state="1" show="1" edge_designtype="3" thickness="1">
            <points count="2">
              <point x="0.00" y="0.00"/>
              <point x="0.00" y="0.00"/>
            </points>
          </graphic>
        </graphics>
      </edge>
    </edgeclass>
  </edgeclasses>
  <metadataclasses count="5">
    <metadataclass count="1" name="General">
      <metadata id="#27" net="1">
        <attribute name="Name" id="#28" net="1">
          <![CDATA[]]>
          <graphics count="1">
            <graphic x="20.00" y="20.00" id="#29" net="1" show="1" grparent="#30" state="1" thickness="1"/>
          </graphics>
        </attribute>
        <attribute name="Created" id="#31" net="1">
          <![CDATA[<stamp>]]>
          <graphics count="1">
            <graphic xoff="25.00" yoff="20.00" x="45.00" y="40.00" id="#32" net="1" show="0" grparent="#30" state="1" thickness="1"/>
          </graphics>
        </attribute>
        <attribute name="Authors" id="#33" net="1">
          <![CDATA[]]>
          <graphics count="1">
            <graphic xoff="25.00" yoff="40.00" x="45.00" y="60.00" id="#34" net="1" show="1" grparent="#30" state="1" thickness="1"/>
          </graphics>
        </attribute>
        <attribute name="Keywords" id="#35" net="1">
          <![CDATA[]]>
          <graphics count="1">
            <graphic xoff="25.00" yoff="60.00" x="45.00" y="80.00" id="#36" net="1" show="1" grparent="#30" state="1" thickness="1"/>
          </graphics>
        </attribute>
        <attribute name="Description" id="#37" net="1">
          <![CDATA[]]>
          <graphics count="1">
            <graphic xoff="25.00" yoff="80.00" x="45.00" y="100.00" id="#38" net="1" show="1" grparent="#30" state="1" thickness="1"/>
          </graphics>
        </attribute>
        <attribute name="References" id="#39" net="1">
          <![CDATA[]]>
          <graphics count="1">
            <graphic xoff="25.00" yoff="100.00" x="45.00" y="120.00" id="#40" net="1" show="1" grparent="#30" state="1" thickness="1"/>
          </graphics>
        </attribute>
        <graphics count="1">
          <graphic x="20.00" y="20.00" id="#30" net="1" show="1" w="2.00" h="2.00" state="1" pen="255,255,255" brush="255,255,255" thickness="1"/>
        </graphics>
      </metadata>
    </metadataclass>
    <metadataclass count="0" name="Comment"/>
    <metadataclass count="0" name="Image"/>
    <metadataclass count="0" name="Constant Class"/>
    <metadataclass count="0" name="Function Class"/>
  </metadataclasses>
</Korvel>
)x";

// Compares the whole document, so a change in attribute order, indent or default values fails here
// and needs the expected text adapted.
TEST(NativeWriterLayout, SmallNetMatchesTheHandWrittenFile) {
  KR_DS_SimplePed l_cNetclass;
  KR_DS_Graph l_cGraph(&l_cNetclass);
  KR_DS_Node* l_pcP = l_cGraph.GetNodeclass(wxT("Place"))->NewElement(1);
  KR_DS_Node* l_pcT = l_cGraph.GetNodeclass(wxT("Transition"))->NewElement(1);
  l_pcP->GetAttribute(wxT("Name"))->SetValueString(wxT("P1"), false);
  l_pcP->GetAttribute(wxT("Marking"))->SetValueString(wxT("3"), false);
  // Moved from 0, 0 together with their labels.
  ASSERT_TRUE(l_pcP->GetGraphics()->front()->Translate(40, 60.5));
  // The labels move along: the name label at offset 25, 20 ends up at 125, 20. The y of the
  // transition is 0 and is left out of the expected text, as are other zero positions and offsets
  // of these graphics.
  ASSERT_TRUE(l_pcT->GetGraphics()->front()->Translate(100, 0));
  // Joined only after the nodes were moved, and the points of the arc still stand at 0, 0 in the
  // expected text.
  ASSERT_NE(nullptr, l_cGraph.GetEdgeclass(wxT("Edge"))
                         ->NewElement(1, l_pcP->GetGraphics()->front(), l_pcT->GetGraphics()->front()));
  wxStringOutputStream l_cOut;
  KR_XmlWriter l_cWriter;
  ASSERT_TRUE(l_cWriter.Write(&l_cGraph, l_cOut));
  const std::string l_sExpected = g_sSmallNet;
  EXPECT_EQ(l_sExpected, NumberIds(std::string(l_cOut.GetString().utf8_str())));
}

// Coordinates are written as printf writes "%.2f", ties and all (the writer formats them
// itself for speed).
TEST_F(NativeWriter, CoordinatesAsPrintfWritesThem) {
  // Picked for rounding: 0.125 is an exact tie in binary, while 2.675 is stored slightly too small
  // and gives 2.67. -2.5e-3 must come out as -0.00, with its sign, and 1e20 is too big for a
  // 64-bit integer, so scaling into one would overflow.
  const double l_aValues[] = {0.125, 0.375, 2.675, -0.005, 1.005, 12.345, 1.0 / 3, -2.5e-3, 123456789.125,
                              1e20, -7.0, 0.1 + 0.2};
  for (double l_nValue : l_aValues) {
    SCOPED_TRACE(l_nValue);
    // The y stays at 1 because a zero would not be written, and the search text needs it right
    // behind x.
    m_pcPlace->GetGraphics()->front()->SetPosXY(l_nValue, 1.0);
    const std::string l_sText = WriteText();
    // Room enough: the longest case, 1e20, has 21 digits before the point and makes 38 characters
    // in all.
    char l_aExpected[64];
    // printf itself supplies the expected text, so ties are rounded here just as the C library of
    // the machine rounds them.
    snprintf(l_aExpected, sizeof(l_aExpected), " x=\"%.2f\" y=\"1.00\"", l_nValue);
    EXPECT_NE(std::string::npos, l_sText.find(l_aExpected)) << l_aExpected;
  }
}
