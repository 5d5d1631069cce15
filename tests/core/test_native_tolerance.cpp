// How the reader takes values that are absent, odd or out of place: one written net, one
// change of its text per row.
#include <gtest/gtest.h>
#include <wx/pen.h>

#include <functional>
#include <string>

#include "DialogAnswers.h"
#include "NativeFixtures.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/KR_IdCounter.h"
#include "kr_gr/KR_Graphic.h"

using namespace native_test;

namespace {

// The id in decimal digits, as it stands in the written XML, so that the rows can build their
// search text from live elements.
std::string Id(KR_Data* p_pcElement) { return std::to_string(p_pcElement->GetId()); }
std::string Id(KR_Graphic* p_pcGraphic) { return std::to_string(p_pcGraphic->GetId()); }

// Builds one small net, P1 and P2 and a transition with an edge from P1, and writes it once to
// text. The tests read changed copies of that text into a fresh graph, while the written graph
// stays alive to supply the ids that the search text needs.
class NativeTolerance : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pcGraph = std::make_unique<KR_DS_Graph>(&m_cNetclass);
    KR_DS_Nodeclass* l_pcPlaces = m_pcGraph->GetNodeclass(wxT("Place"));
    m_pcPlace = l_pcPlaces->NewElement(1);
    m_pcPlace->GetAttribute(wxT("Name"))->SetValueString(wxT("P1"), false);
    m_pcOther = l_pcPlaces->NewElement(1);
    m_pcOther->GetAttribute(wxT("Name"))->SetValueString(wxT("P2"), false);
    m_pcTrans = m_pcGraph->GetNodeclass(wxT("Transition"))->NewElement(1);
    // The edge hangs on the graphics of P1 and the transition, so P2 has none. It has to exist
    // before the text is written, or the rows about edges would have nothing to lose.
    m_pcGraph->GetEdgeclass(wxT("Edge"))->NewElement(1, m_pcPlace->GetGraphics()->front(),
                                                     m_pcTrans->GetGraphics()->front());
    m_sText = WriteText(m_pcGraph.get());
  }

  // Walks the class's elements from index 0 and gives nullptr when the class holds too few.
  static KR_DS_Node* Node(KR_DS_Graph* p_pcGraph, const wxChar* p_pchClass, size_t p_nIndex) {
    auto* l_plNodes = p_pcGraph->GetNodeclass(p_pchClass)->GetElements();
    if (l_plNodes->size() <= p_nIndex) return nullptr;
    auto l_it = l_plNodes->begin();
    std::advance(l_it, p_nIndex);
    return *l_it;
  }
  // The start tag of the element with that id, up to its "net".
  std::string Tag(KR_DS_Node* p_pcNode) { return "<node id=\"" + Id(p_pcNode) + "\" net=\"1\""; }
  // Begins at the id and not at "<graphic", because position attributes stand between the two and
  // differ from graphic to graphic.
  std::string GraphicTag(KR_Graphic* p_pcGraphic) { return "id=\"" + Id(p_pcGraphic) + "\" net=\"1\""; }

  // Declared before the graphs, which are made with its address, so that it is destroyed after
  // them.
  KR_DS_SimplePed m_cNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
  std::unique_ptr<KR_DS_Graph> m_pcRead;
  KR_DS_Node* m_pcPlace = nullptr;
  KR_DS_Node* m_pcOther = nullptr;
  KR_DS_Node* m_pcTrans = nullptr;
  std::string m_sText;
};

}  // namespace

// In each row ReadText must return true, even where the reader reports an error: a bad value costs
// at most the value or the edge, not the whole net.
TEST_F(NativeTolerance, ValuesTable) {
  KR_Graphic* l_pcPlaceGraphic = m_pcPlace->GetGraphics()->front();
  KR_Graphic* l_pcTransGraphic = m_pcTrans->GetGraphics()->front();
  KR_Graphic* l_pcNameLabel = m_pcPlace->GetAttribute(wxT("Name"))->GetGraphics()->front();
  KR_Graphic* l_pcIdLabel = m_pcPlace->GetAttribute(wxT("ID"))->GetGraphics()->front();
  // The two labels must start out different, one shown and one hidden. The rows below search for
  // exactly these "show" values, and "show absent" proves little if both defaults are alike.
  ASSERT_TRUE(l_pcNameLabel->GetShow());
  ASSERT_FALSE(l_pcIdLabel->GetShow());
  const std::string l_sPlace = Tag(m_pcPlace);
  // Runs up to the height so that " state=" follows directly in the search text; this leans on the
  // order in which the attributes are written.
  const std::string l_sPlaceGraphic = GraphicTag(l_pcPlaceGraphic) + " show=\"1\" w=\"20.00\" h=\"20.00\"";
  // Far above any id handed out so far: with the counter at 60 it is 100060, and after the read
  // the counter must be at least 100061.
  const long long l_nFar = g_nIdCounter + 100000;
  // The whole edge section with its indent and closing tag, up to the metadata section, so that it
  // can be cut out and put elsewhere in one piece.
  const std::string l_sEdges = m_sText.substr(m_sText.find("  <edgeclasses"),
                                              m_sText.find("  <metadataclasses") - m_sText.find("  <edgeclasses"));
  auto l_fnPlace = [](KR_DS_Graph* p_pcGraph) { return Node(p_pcGraph, wxT("Place"), 0); };
  auto l_fnTrans = [](KR_DS_Graph* p_pcGraph) { return Node(p_pcGraph, wxT("Transition"), 0); };
  auto l_fnPen = [](KR_DS_Node* p_pcNode) {
    const wxPen* l_pcPen = p_pcNode->GetGraphics()->front()->GetOwnPen();
    return l_pcPen ? l_pcPen->GetColour().GetAsString(wxC2S_CSS_SYNTAX) : wxString(wxT("none"));
  };
  // Taken from the untouched transition, so the rows with too few, too many or non-numeric parts
  // compare with the pen a transition has anyway, not with a fixed colour.
  const wxString l_sNoPen = l_fnPen(m_pcTrans);
  // Puts a pen attribute right behind net="1" of the transition's graphic. A part above 255 is not
  // refused but wraps: 300 is read as 300 - 256 = 44.
  auto l_fnWithPen = [&](const std::string& p_sPen) {
    return ReplaceOnce(m_sText, GraphicTag(l_pcTransGraphic), GraphicTag(l_pcTransGraphic) + " pen=\"" + p_sPen + "\"");
  };

  struct Case {
    const char* m_pchName;
    std::string m_sText;
    std::function<void(KR_DS_Graph*, KR_XmlReader&)> m_fnCheck;
  };
  const Case l_aCases[] = {
      {"no net", ReplaceOnce(m_sText, l_sPlace, "<node id=\"" + Id(m_pcPlace) + "\""),
       [&](KR_DS_Graph* p_pcRead, KR_XmlReader&) { EXPECT_EQ(1u, l_fnPlace(p_pcRead)->GetNetnumber()); }},
      {"net 0", ReplaceOnce(m_sText, l_sPlace, "<node id=\"" + Id(m_pcPlace) + "\" net=\"0\""),
       [&](KR_DS_Graph* p_pcRead, KR_XmlReader&) { EXPECT_EQ(1u, l_fnPlace(p_pcRead)->GetNetnumber()); }},
      {"id beyond the counter", ReplaceOnce(m_sText, l_sPlace, "<node id=\"" + std::to_string(l_nFar) + "\" net=\"1\""),
       [&](KR_DS_Graph* p_pcRead, KR_XmlReader&) {
         EXPECT_EQ(l_nFar, l_fnPlace(p_pcRead)->GetId());
         // The counter has to move past an id that was read, or a later element could be given the
         // same one.
         EXPECT_GT(g_nIdCounter, l_nFar);
         // The edge names the old id: it is dropped and reported.
         EXPECT_TRUE(p_pcRead->GetEdgeclass(wxT("Edge"))->GetElements()->empty());
       }},
      {"logic 1", ReplaceOnce(m_sText, l_sPlace, l_sPlace + " logic=\"1\""),
       [&](KR_DS_Graph* p_pcRead, KR_XmlReader&) { EXPECT_TRUE(l_fnPlace(p_pcRead)->GetLogical()); }},
      {"logic 0", ReplaceOnce(m_sText, l_sPlace, l_sPlace + " logic=\"0\""),
       [&](KR_DS_Graph* p_pcRead, KR_XmlReader&) { EXPECT_FALSE(l_fnPlace(p_pcRead)->GetLogical()); }},
      {"logic yes", ReplaceOnce(m_sText, l_sPlace, l_sPlace + " logic=\"yes\""),
       [&](KR_DS_Graph* p_pcRead, KR_XmlReader&) { EXPECT_FALSE(l_fnPlace(p_pcRead)->GetLogical()); }},
      // Without "show" a label keeps what its class gave it.
      {"show absent",
       ReplaceOnce(ReplaceOnce(m_sText, GraphicTag(l_pcNameLabel) + " show=\"1\"", GraphicTag(l_pcNameLabel)),
                   GraphicTag(l_pcIdLabel) + " show=\"0\"", GraphicTag(l_pcIdLabel)),
       [&](KR_DS_Graph* p_pcRead, KR_XmlReader&) {
         EXPECT_TRUE(l_fnPlace(p_pcRead)->GetAttribute(wxT("Name"))->GetGraphics()->front()->GetShow());
         EXPECT_FALSE(l_fnPlace(p_pcRead)->GetAttribute(wxT("ID"))->GetGraphics()->front()->GetShow());
       }},
      {"show 0", ReplaceOnce(m_sText, GraphicTag(l_pcNameLabel) + " show=\"1\"", GraphicTag(l_pcNameLabel) + " show=\"0\""),
       [&](KR_DS_Graph* p_pcRead, KR_XmlReader&) {
         EXPECT_FALSE(l_fnPlace(p_pcRead)->GetAttribute(wxT("Name"))->GetGraphics()->front()->GetShow());
       }},
      {"show x", ReplaceOnce(m_sText, GraphicTag(l_pcNameLabel) + " show=\"1\"", GraphicTag(l_pcNameLabel) + " show=\"x\""),
       [&](KR_DS_Graph* p_pcRead, KR_XmlReader&) {
         // A value that is no number counts as 0, not as absent: the same label without "show"
         // stays visible in the row "show absent".
         EXPECT_FALSE(l_fnPlace(p_pcRead)->GetAttribute(wxT("Name"))->GetGraphics()->front()->GetShow());
       }},
      {"state 7", ReplaceOnce(m_sText, l_sPlaceGraphic + " state=\"1\"", l_sPlaceGraphic + " state=\"7\""),
       [&](KR_DS_Graph* p_pcRead, KR_XmlReader&) {
         // The number is taken over as it stands, neither clamped nor put back to 1.
         EXPECT_EQ(KR_GRAPHIC_STATE(7), l_fnPlace(p_pcRead)->GetGraphics()->front()->GetGraphicState());
       }},
      {"no state", ReplaceOnce(m_sText, l_sPlaceGraphic + " state=\"1\"", l_sPlaceGraphic),
       [&](KR_DS_Graph* p_pcRead, KR_XmlReader&) {
         EXPECT_EQ(KR_GRAPHIC_STATE(1), l_fnPlace(p_pcRead)->GetGraphics()->front()->GetGraphicState());
       }},
      {"pen 255,0,0", l_fnWithPen("255,0,0"),
       [&](KR_DS_Graph* p_pcRead, KR_XmlReader&) { EXPECT_EQ(wxT("rgb(255, 0, 0)"), l_fnPen(l_fnTrans(p_pcRead))); }},
      {"pen 300,0,0", l_fnWithPen("300,0,0"),
       [&](KR_DS_Graph* p_pcRead, KR_XmlReader&) { EXPECT_EQ(wxT("rgb(44, 0, 0)"), l_fnPen(l_fnTrans(p_pcRead))); }},
      {"pen 1,2", l_fnWithPen("1,2"),
       [&](KR_DS_Graph* p_pcRead, KR_XmlReader&) { EXPECT_EQ(l_sNoPen, l_fnPen(l_fnTrans(p_pcRead))); }},
      {"pen a,b,c", l_fnWithPen("a,b,c"),
       [&](KR_DS_Graph* p_pcRead, KR_XmlReader&) { EXPECT_EQ(l_sNoPen, l_fnPen(l_fnTrans(p_pcRead))); }},
      {"pen 1,2,3,4", l_fnWithPen("1,2,3,4"),
       [&](KR_DS_Graph* p_pcRead, KR_XmlReader&) { EXPECT_EQ(l_sNoPen, l_fnPen(l_fnTrans(p_pcRead))); }},
      // Edges find their ends among the nodes read before them.
      {"edges before nodes",
       ReplaceOnce(ReplaceOnce(m_sText, l_sEdges, ""), "  <nodeclasses", l_sEdges + "  <nodeclasses"),
       [&](KR_DS_Graph* p_pcRead, KR_XmlReader& p_rReader) {
         EXPECT_TRUE(p_pcRead->GetEdgeclass(wxT("Edge"))->GetElements()->empty());
         // The read itself succeeded; the dropped edge shows only in the error state, so a caller
         // has to ask for both.
         EXPECT_TRUE(p_rReader.IsError());
         EXPECT_TRUE(p_rReader.GetLastError().Contains(wxT("1 edges could not be connected")));
       }},
      // Both nodes stay; the edge keeps to the first one read under that id.
      {"duplicate ids", ReplaceOnce(m_sText, Tag(m_pcOther), l_sPlace),
       [&](KR_DS_Graph* p_pcRead, KR_XmlReader& p_rReader) {
         EXPECT_EQ(2u, p_pcRead->GetNodeclass(wxT("Place"))->GetElements()->size());
         EXPECT_TRUE(p_rReader.IsError());
         EXPECT_TRUE(p_rReader.GetLastError().Contains(wxT("is used twice"))) << p_rReader.GetLastError();
         KR_DS_Edge* l_pcEdge = p_pcRead->GetEdgeclass(wxT("Edge"))->GetElements()->front();
         // Both start tags now carry P1's id and P1 is read first, so the edge must start at P1
         // and not at P2.
         EXPECT_EQ(wxT("P1"), l_pcEdge->GetSource()->GetAttribute(wxT("Name"))->GetValueString());
       }},
  };
  // A new graph and a new reader per row keep errors and elements of one row out of the next.
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    m_pcRead = std::make_unique<KR_DS_Graph>(&m_cNetclass);
    KR_XmlReader l_cReader;
    // Stops the test on a failed read, since the checks go straight to nodes that would then be
    // missing.
    ASSERT_TRUE(ReadText(m_pcRead.get(), l_rCase.m_sText, &l_cReader)) << l_cReader.GetLastError();
    l_rCase.m_fnCheck(m_pcRead.get(), l_cReader);
  }
}

// Other revisions are read only when the user agrees; versions before 2 never.
TEST_F(NativeTolerance, RevisionsTable) {
  // The answer doubles as a switch: a nonzero one is queued for the dialog and calls for exactly
  // one question, while 0 calls for none.
  struct Case {
    const char* m_pchName;
    std::string m_sRoot;
    int m_nAnswer;            // 0: no question expected
    const char* m_pchAsked;   // in the question
    bool m_bRead;
    const char* m_pchReason;  // in the error text when refused
  };
  // Has to match the written root tag letter for letter, as it is the text replaced. The rows show
  // that revisions compare as decimal numbers: 1.210 equals 1.21, and 1.3 is newer than 1.21
  // although 3 is less than 21.
  const std::string l_sOwn = "<Korvel version=\"2\" revision=\"1.21\">";
  const Case l_aCases[] = {
      {"same", l_sOwn, 0, "", true, ""},
      {"same, other spelling", "<Korvel version=\"2\" revision=\"1.210\">", 0, "", true, ""},
      {"older, yes", "<Korvel version=\"2\" revision=\"1.2\">", wxID_YES, "older than your Korvel!", true, ""},
      {"older, no", "<Korvel version=\"2\" revision=\"1.2\">", wxID_NO, "File: Korvel 2 Version: 1.2\n", false,
       "older than your Korvel!"},
      {"newer, yes", "<Korvel version=\"2\" revision=\"1.3\">", wxID_YES, "newer than your Korvel!", true, ""},
      {"newer, no", "<Korvel version=\"2\" revision=\"1.3\">", wxID_NO, "File: Korvel 2 Version: 1.3\n", false,
       "newer than your Korvel!"},
      {"no revision, yes", "<Korvel version=\"2\">", wxID_YES, "File: Korvel 2 Version: 0\n", true, ""},
      {"no revision, no", "<Korvel version=\"2\">", wxID_NO, "older than your Korvel!", false, "Version: 0"},
      {"version 1", "<Korvel version=\"1\" revision=\"1.21\">", 0, "", false,
       "Korvel version 1 is not supported anymore!"},
      {"no version", "<Korvel revision=\"1.21\">", 0, "", false, "Korvel version 0 is not supported anymore!"},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    // Empties the record of dialogs first, so that the count taken after the read belongs to this
    // row alone.
    korvel_test::TakeShownDialogs();
    // Queued before the read, because the question comes up while ReadText runs.
    if (l_rCase.m_nAnswer) korvel_test::PushDialogAnswer(l_rCase.m_nAnswer);
    m_pcRead = std::make_unique<KR_DS_Graph>(&m_cNetclass);
    // The text of the still empty graph, kept to show later that a refused read changed nothing.
    const std::string l_sBefore = WriteText(m_pcRead.get());
    KR_XmlReader l_cReader;
    EXPECT_EQ(l_rCase.m_bRead, ReadText(m_pcRead.get(), ReplaceOnce(m_sText, l_sOwn, l_rCase.m_sRoot), &l_cReader))
        << l_cReader.GetLastError();
    std::vector<korvel_test::ShownDialog> l_vShown = korvel_test::TakeShownDialogs();
    // An assertion that ends the test, because the lines below index the first dialog.
    ASSERT_EQ(l_rCase.m_nAnswer ? 1u : 0u, l_vShown.size());
    if (l_rCase.m_nAnswer) {
      EXPECT_EQ("Question...", l_vShown[0].title);
      EXPECT_NE(std::string::npos, l_vShown[0].message.find(l_rCase.m_pchAsked)) << l_vShown[0].message;
      EXPECT_NE(std::string::npos, l_vShown[0].message.find("Tool: Korvel 2 Version: 1.21\n"));
    }
    // A "no" from the user counts as an error just like an unsupported version; a "yes" leaves no
    // error behind.
    EXPECT_EQ(!l_rCase.m_bRead, l_cReader.IsError());
    EXPECT_TRUE(l_cReader.GetLastError().Contains(wxString::FromUTF8(l_rCase.m_pchReason)))
        << l_cReader.GetLastError();
    if (l_rCase.m_bRead) {
      // Two places and one transition make 3, so an accepted file was read whole whatever its
      // revision.
      EXPECT_EQ(3u, m_pcRead->GetNodeclass(wxT("Place"))->GetElements()->size() +
                        m_pcRead->GetNodeclass(wxT("Transition"))->GetElements()->size());
    } else {
      // A refused file leaves the graph as it was made.
      EXPECT_EQ(l_sBefore, WriteText(m_pcRead.get()));
    }
  }
}
