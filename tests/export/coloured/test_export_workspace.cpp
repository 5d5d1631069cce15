// The workspace export of coloured nets, its content: the declaration box of every colour-set
// kind, the page of a net drawn in its window (label positions, initial markings, guards, arcs,
// binder) and the rewriting of the expression operators.
#include "WorkspaceExport.h"

using namespace workspace_test;

namespace {

// Every colour-set kind, variables and constants out of name order, and functions.
const char* const ALL_KINDS =
    "colorset: I5 | int | 1-5\n"
    "colorset: S | string | a,b,c\n"
    "colorset: B | bool | true,false\n"
    "colorset: E | enum | red,green,blue\n"
    "colorset: Idx | index | a[1-4]\n"
    "compound: P | product | I5,E\n"
    "compound: U | union | E,B\n"
    "variable: x | I5\n"
    "variable: b | B\n"
    "variable: a | I5\n"
    "constant: N | int | 10\n"
    "constant: M | bool | true\n"
    "function: int | f | int y,int x | x+y\n"
    "function: int | g | | 1\n";

}  // namespace

// Colour sets in table order with the element of their kind, variables, constants and
// functions in name order, ids counting up from "id100"; parameters in their declared order.
TEST_F(WorkspaceExportTest, TheDeclarationBoxHoldsEveryKindInOrder) {
  NewNet(wxT("Colored Petri Net"));
  ASSERT_TRUE(korvel_test::FillDeclarations(m_pcGraph, wxString::FromUTF8(ALL_KINDS)));
  const std::string l_sFile = m_cDir.file("kinds.cpn");
  ASSERT_TRUE(Export(l_sFile)) << m_sError;
  EXPECT_EQ(
      "<globbox>\n"
      "      <color id=\"id100\">\n"
      "        <id>Dot</id>\n"
      "        <enum>\n"
      "          <id>dot</id>\n"
      "        </enum>\n"
      "      </color>\n"
      "      <color id=\"id101\">\n"
      "        <id>I5</id>\n"
      "        <int>\n"
      "          <with>\n"
      "            <ml>1</ml>\n"
      "            <ml>5</ml>\n"
      "          </with>\n"
      "        </int>\n"
      "      </color>\n"
      "      <color id=\"id102\">\n"
      "        <id>S</id>\n"
      "        <string>\n"
      "          <with>\n"
      "            <ml>\"a\"</ml>\n"
      "            <ml>\"c\"</ml>\n"
      "          </with>\n"
      "        </string>\n"
      "      </color>\n"
      "      <color id=\"id103\">\n"
      "        <id>B</id>\n"
      "        <bool/>\n"
      "      </color>\n"
      "      <color id=\"id104\">\n"
      "        <id>E</id>\n"
      "        <enum>\n"
      "          <id>red</id>\n"
      "          <id>green</id>\n"
      "          <id>blue</id>\n"
      "        </enum>\n"
      "      </color>\n"
      "      <color id=\"id105\">\n"
      "        <id>Idx</id>\n"
      "        <index>\n"
      "          <ml>1</ml>\n"
      "          <ml>4</ml>\n"
      "        </index>\n"
      "      </color>\n"
      "      <color id=\"id106\">\n"
      "        <id>P</id>\n"
      "        <product>\n"
      "          <id>I5</id>\n"
      "          <id>E</id>\n"
      "        </product>\n"
      "      </color>\n"
      "      <color id=\"id107\">\n"
      "        <id>U</id>\n"
      "        <union>\n"
      "          <unionfield>\n"
      "            <id>UE</id>\n"
      "            <type>\n"
      "              <id>E</id>\n"
      "            </type>\n"
      "          </unionfield>\n"
      "          <unionfield>\n"
      "            <id>UB</id>\n"
      "            <type>\n"
      "              <id>B</id>\n"
      "            </type>\n"
      "          </unionfield>\n"
      "        </union>\n"
      "      </color>\n"
      "      <var id=\"id108\">\n"
      "        <type>\n"
      "          <id>I5</id>\n"
      "        </type>\n"
      "        <id>a</id>\n"
      "      </var>\n"
      "      <var id=\"id109\">\n"
      "        <type>\n"
      "          <id>B</id>\n"
      "        </type>\n"
      "        <id>b</id>\n"
      "      </var>\n"
      "      <var id=\"id110\">\n"
      "        <type>\n"
      "          <id>I5</id>\n"
      "        </type>\n"
      "        <id>x</id>\n"
      "      </var>\n"
      "      <ml id=\"id111\">val M = true</ml>\n"
      "      <ml id=\"id112\">val N = 10</ml>\n"
      "      <ml id=\"id113\">fun f( y,x ) = x+y;</ml>\n"
      "      <ml id=\"id114\">fun g(  ) = 1;</ml>\n"
      "    </globbox>",
      Slice(ReadText(l_sFile), "globbox"));
}

// The page of a net drawn in its window: positions of the labels with y turned over, the
// initial marking per colour, the rewritten guard, arcs both ways with their ends, and the
// binder as large as the class's grid. The coloured place/transition net has plain arcs only,
// and is written whole.
TEST_F(WorkspaceExportTest, ThePageHoldsTheNetAsDrawn) {
  NewNet(wxT("Colored Petri Net"));
  ASSERT_TRUE(korvel_test::FillDeclarations(m_pcGraph, wxT("colorset: C | enum | a,b\nvariable: v | C\n")));
  KR_GPR_Canvas::Instance()->SetGridSize(m_pcGraph->GetNetclass()->GetName(), 3000);
  KR_DS_Node* l_pcPlace = Node(wxT("Place"), wxT("p"), 300, 200);
  KR_DS_Node* l_pcEmpty = Node(wxT("Place"), wxT("q"), 300, 400);
  KR_DS_Node* l_pcTrans = Node(wxT("Transition"), wxT("t"), 500, 200);
  KR_DS_Node* l_pcMany = Node(wxT("Place"), wxT("r"), 300, 600);
  ASSERT_TRUE(l_pcPlace && l_pcEmpty && l_pcTrans && l_pcMany);
  // More tokens than 32 bits count.
  Colorset(l_pcMany, wxT("C"));
  Marking(l_pcMany, {{wxT("a"), wxT("2147483647")}, {wxT("a"), wxT("2147483647")}});
  Colorset(l_pcPlace, wxT("C"));
  Colorset(l_pcEmpty, wxT("C"));
  Marking(l_pcPlace, {{wxT("b"), wxT("2")}, {wxT("a"), wxT("3")}});
  Marking(l_pcEmpty, {});
  First(l_pcTrans, wxT("GuardList"), wxT("v=a & 3%2=1 | v=b"));
  ASSERT_NE(nullptr, Arc(wxT("Edge"), l_pcPlace, l_pcTrans, wxT("v")));
  ASSERT_NE(nullptr, Arc(wxT("Edge"), l_pcTrans, l_pcEmpty, wxT("v")));
  // A label on the y axis's zero.
  KR_Graphic* l_pcTypeLabel = l_pcEmpty->GetAttribute(wxT("Colorset"))->GetGraphics()->front();
  l_pcTypeLabel->SetPosXY(l_pcTypeLabel->GetPosX(), 0);
  ASSERT_EQ(0.0, l_pcTypeLabel->GetPosY());

  const std::string l_sFile = m_cDir.file("page.cpn");
  ASSERT_TRUE(Export(l_sFile)) << m_sError;
  wxXmlNode* l_pcRoot = Load(l_sFile);
  ASSERT_NE(nullptr, l_pcRoot);
  wxXmlNode* l_pcNet = Children(l_pcRoot, wxT("cpnet")).at(0);
  EXPECT_EQ("globbox page instances binders", ChildNames(l_pcNet));
  wxXmlNode* l_pcPage = Children(l_pcNet, wxT("page")).at(0);
  EXPECT_EQ("id1", Utf8(l_pcPage->GetAttribute(wxT("id"))));
  EXPECT_EQ("pageattr trans place place place arc arc", ChildNames(l_pcPage));

  wxXmlNode* l_pcT = Children(l_pcPage, wxT("trans")).at(0);
  EXPECT_EQ("posattr fillattr lineattr textattr text box cond", ChildNames(l_pcT));
  EXPECT_EQ(Expected(l_pcTrans->GetAttribute(wxT("ID"))), Position(l_pcT));
  wxXmlNode* l_pcCond = Children(l_pcT, wxT("cond")).at(0);
  EXPECT_EQ(Expected(l_pcTrans->GetAttribute(wxT("GuardList"))), Position(l_pcCond));
  EXPECT_EQ("v=a  andalso  3 mod 2=1  orelse  v=b", TextOf(l_pcCond));

  std::vector<wxXmlNode*> l_vPlaces = Children(l_pcPage, wxT("place"));
  EXPECT_EQ("posattr fillattr lineattr textattr text ellipse token marking type initmark", ChildNames(l_vPlaces[0]));
  EXPECT_EQ("p", TextOf(l_vPlaces[0]));
  EXPECT_EQ(Expected(l_pcPlace->GetAttribute(wxT("ID"))), Position(l_vPlaces[0]));
  EXPECT_EQ(Expected(l_pcPlace->GetAttribute(wxT("Colorset"))), Position(Children(l_vPlaces[0], wxT("type")).at(0)));
  wxXmlNode* l_pcInit = Children(l_vPlaces[0], wxT("initmark")).at(0);
  EXPECT_EQ(Expected(l_pcPlace->GetAttribute(wxT("MarkingList"))), Position(l_pcInit));
  EXPECT_EQ("3`a++2`b", TextOf(l_pcInit));
  // No tokens: both colours with 0; the label at y 0 gives a negative zero.
  EXPECT_EQ("0`a++0`b", TextOf(Children(l_vPlaces[1], wxT("initmark")).at(0)));
  EXPECT_EQ("4294967294`a++0`b", TextOf(Children(l_vPlaces[2], wxT("initmark")).at(0)));
  wxXmlNode* l_pcType = Children(l_vPlaces[1], wxT("type")).at(0);
  EXPECT_EQ("C", TextOf(l_pcType));
  EXPECT_EQ(Utf8(wxString::FromCDouble(l_pcTypeLabel->GetPosX(), 6)) + ",-0.000000", Position(l_pcType));

  const std::string l_sTransId = Utf8(l_pcT->GetAttribute(wxT("id")));
  std::vector<wxXmlNode*> l_vArcs = Children(l_pcPage, wxT("arc"));
  const struct {
    const char* m_pchOrientation;
    wxXmlNode* m_pcPlace;
  } l_aArcs[] = {{"PtoT", l_vPlaces[0]}, {"TtoP", l_vPlaces[1]}};
  for (size_t l_n = 0; l_n < 2; ++l_n) {
    SCOPED_TRACE(l_aArcs[l_n].m_pchOrientation);
    EXPECT_EQ(l_aArcs[l_n].m_pchOrientation, Utf8(l_vArcs[l_n]->GetAttribute(wxT("orientation"))));
    EXPECT_EQ("posattr fillattr lineattr textattr arrowattr transend placeend annot", ChildNames(l_vArcs[l_n]));
    EXPECT_EQ("0.000000,0.000000", Position(l_vArcs[l_n]));
    EXPECT_EQ(l_sTransId, Utf8(Children(l_vArcs[l_n], wxT("transend")).at(0)->GetAttribute(wxT("idref"))));
    EXPECT_EQ(Utf8(l_aArcs[l_n].m_pcPlace->GetAttribute(wxT("id"))),
              Utf8(Children(l_vArcs[l_n], wxT("placeend")).at(0)->GetAttribute(wxT("idref"))));
    EXPECT_EQ("v", TextOf(Children(l_vArcs[l_n], wxT("annot")).at(0)));
  }

  wxXmlNode* l_pcBinder = Children(Children(l_pcNet, wxT("binders")).at(0), wxT("cpnbinder")).at(0);
  EXPECT_EQ("3000", Utf8(l_pcBinder->GetAttribute(wxT("width"))));
  EXPECT_EQ("3000", Utf8(l_pcBinder->GetAttribute(wxT("height"))));
  wxXmlNode* l_pcInstance = Children(Children(l_pcNet, wxT("instances")).at(0), wxT("instance")).at(0);
  EXPECT_EQ("id0", Utf8(l_pcInstance->GetAttribute(wxT("id"))));
  EXPECT_EQ("id1", Utf8(l_pcInstance->GetAttribute(wxT("page"))));

  // A second export of the same net is the same file: ids start again at 100.
  const std::string l_sAgain = m_cDir.file("again.cpn");
  ASSERT_TRUE(Export(l_sAgain)) << m_sError;
  EXPECT_EQ(ReadText(l_sFile), ReadText(l_sAgain));
}

// The three operators of the expression language become the tool's words, blanks included,
// left to right; nothing else changes.
TEST(WorkspaceExpressions, OperatorsBecomeTheirWords) {
  const std::pair<const char*, const char*> l_aCases[] = {
      {"x%2", "x mod 2"},
      {"x % 2", "x  mod  2"},
      {"a&b", "a andalso b"},
      {"a&&b", "a andalso  andalso b"},
      {"a|b", "a orelse b"},
      {"x%2=0 & y|z", "x mod 2=0  andalso  y orelse z"},
      {"", ""},
      {"1`a++2`b", "1`a++2`b"},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.first);
    EXPECT_EQ(l_rCase.second, Utf8(KR_CPNToolXmlWriter::ProcessExpression(wxString::FromUTF8(l_rCase.first))));
  }
}

// An extended net's read arc becomes an ordinary arc from its place and one back to it with the
// same inscription, which means the same in the document; its inhibitor, equal and reset arcs,
// which no ordinary arc means, are left out, each named with its place, transition and kind in
// one warning for the export.
TEST_F(WorkspaceExportTest, AReadArcBecomesAnArcAndOneBackAndTheOtherKindsAreLeftOutWithOneWarning) {
  NewNet(wxT("Colored Extended Petri Net"));
  KR_DS_Node* l_pcTrans = Node(wxT("Transition"), wxT("t"), 500, 300);
  std::vector<KR_DS_Node*> l_vPlaces;
  for (int l_n = 0; l_n < 4; ++l_n) {
    l_vPlaces.push_back(Node(wxT("Place"), wxString::Format(wxT("p%d"), l_n), 200, 100 + 150 * l_n));
    ASSERT_NE(nullptr, l_vPlaces.back());
    Colorset(l_vPlaces.back(), wxT("Dot"));
    Marking(l_vPlaces.back(), {{wxT("dot"), wxT("1")}});
  }
  const wxChar* l_apchClasses[] = {wxT("Read Edge"), wxT("Inhibitor Edge"), wxT("Equal Edge"), wxT("Reset Edge")};
  for (int l_n = 0; l_n < 4; ++l_n) {
    ASSERT_NE(nullptr, Arc(l_apchClasses[l_n], l_vPlaces[l_n], l_pcTrans, wxT("dot")));
  }
  korvel_test::LogCapture l_cLog;
  const std::string l_sFile = m_cDir.file("extended.cpn");
  ASSERT_TRUE(Export(l_sFile)) << m_sError;
  const std::vector<std::string> l_vWarnings = WarningsWith(l_cLog, " arc");
  ASSERT_EQ(1u, l_vWarnings.size());
  EXPECT_NE(std::string::npos,
            l_vWarnings[0].find("The CPN tool has no inhibitor, equal, reset or modifier arcs: the inhibitor arc from p1 "
                                "to t is left out; the equal arc from p2 to t is left out; the reset arc from p3 to t "
                                "is left out."))
      << l_vWarnings[0];
  wxXmlNode* l_pcRoot = Load(l_sFile);
  ASSERT_NE(nullptr, l_pcRoot);
  wxXmlNode* l_pcPage = Children(Children(l_pcRoot, wxT("cpnet")).at(0), wxT("page")).at(0);
  std::map<std::string, std::string> l_mPlaceOf;
  for (wxXmlNode* l_pcPlace : Children(l_pcPage, wxT("place")))
    l_mPlaceOf[Utf8(l_pcPlace->GetAttribute(wxT("id")))] = TextOf(l_pcPlace);
  std::vector<std::string> l_vArcs;
  for (wxXmlNode* l_pcArc : Children(l_pcPage, wxT("arc")))
    l_vArcs.push_back(Utf8(l_pcArc->GetAttribute(wxT("orientation"))) + " " +
                      l_mPlaceOf[Utf8(Children(l_pcArc, wxT("placeend")).at(0)->GetAttribute(wxT("idref")))] + " " +
                      TextOf(Children(Children(l_pcArc, wxT("annot")).at(0), wxT("text")).at(0)));
  EXPECT_EQ((std::vector<std::string>{"PtoT p0 dot", "TtoP p0 dot"}), l_vArcs);
}


// Modifier arcs have no counterpart in the document and are left out. The routine does not
// offer a coloured hybrid net, so its writer is run on one here, as it would run on a coloured
// stochastic net.
TEST_F(WorkspaceExportTest, ModifierArcsAreLeftOut) {
  KR_DS_Node *l_pcPlace = nullptr, *l_pcTrans = nullptr;
  ASSERT_TRUE(DotNet(wxT("Colored Hybrid Petri Net"), &l_pcPlace, &l_pcTrans));
  ASSERT_NE(nullptr, Arc(wxT("Modifier Edge"), l_pcPlace, l_pcTrans, wxT("dot")));
  const std::string l_sFile = m_cDir.file("modifier.cpn");
  KR_CPNToolXmlWriter l_cWriter;
  ASSERT_TRUE(l_cWriter.Write(m_pcGraph, wxString::FromUTF8(l_sFile))) << Utf8(l_cWriter.GetLastError());
  wxXmlNode* l_pcRoot = Load(l_sFile);
  ASSERT_NE(nullptr, l_pcRoot);
  EXPECT_EQ("pageattr trans place arc", ChildNames(Children(Children(l_pcRoot, wxT("cpnet")).at(0), wxT("page")).at(0)));
}
