#include <gtest/gtest.h>
#include <wx/mstream.h>
#include <wx/brush.h>
#include <wx/pen.h>
#include <wx/sstream.h>

#include <algorithm>
#include <memory>
#include <cstring>
#include <string>

#include "DialogAnswers.h"
#include "NativeFixtures.h"
#include "TestPaths.h"
#include "kr_core/KR_XmlReader.h"
#include "kr_core/KR_XmlWriter.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_ContinuousPed.h"
#include "kr_ds/netclasses/KR_DS_Declarations.h"
#include "kr_ds/netclasses/KR_DS_SimplePed.h"
#include "kr_gr/KR_GR_Edge.h"
#include "kr_gr/KR_Graphic.h"
#include "ogl/ogl.h"

using korvel_test::TempDir;
using namespace native_test;

namespace {

// Replaces the whole content of the first element whose start tag follows the marker.
void SetContent(std::string* p_psText, const std::string& p_sMarker, const std::string& p_sEnd,
                const std::string& p_sContent) {
  size_t l_nStart = p_psText->find('>', p_psText->find(p_sMarker)) + 1;
  size_t l_nEnd = p_psText->find(p_sEnd, l_nStart);
  ASSERT_NE(std::string::npos, l_nEnd);
  p_psText->replace(l_nStart, l_nEnd - l_nStart, p_sContent);
}

class NativeReader : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pcGraph = std::make_unique<KR_DS_Graph>(&m_cNetclass);
    KR_DS_Node* l_pcPlace = m_pcGraph->GetNodeclass(wxT("Place"))->NewElement(1);
    KR_DS_Node* l_pcTrans = m_pcGraph->GetNodeclass(wxT("Transition"))->NewElement(1);
    l_pcPlace->GetAttribute(wxT("Name"))->SetValueString(wxT("P1"), false);
    l_pcPlace->GetAttribute(wxT("Marking"))->SetValueString(wxT("2"), false);
    l_pcPlace->GetGraphics()->front()->SetPosXY(12.5, -3.25);
    l_pcTrans->GetGraphics()->front()->SetPosXY(100, 40);
    // An own pen and brush.
    l_pcTrans->GetGraphics()->front()->SetPen(wxThePenList->FindOrCreatePen(wxColour(200, 10, 20), 1, wxPENSTYLE_SOLID));
    l_pcTrans->GetGraphics()->front()->SetBrush(wxTheBrushList->FindOrCreateBrush(wxColour(1, 2, 3), wxBRUSHSTYLE_SOLID));
    KR_DS_Edge* l_pcEdge = m_pcGraph->GetEdgeclass(wxT("Edge"))->NewElement(1, nullptr, nullptr);
    l_pcEdge->SetNodes(l_pcPlace->GetGraphics()->front(), l_pcTrans->GetGraphics()->front(), nullptr);
    wxRealPointList l_lPoints;
    l_lPoints.DeleteContents(true);
    for (int i = 0; i < 4; ++i) l_lPoints.Append(new wxRealPoint(10 * i + 0.5, 7 * i));
    static_cast<KR_GR_Edge*>(l_pcEdge->GetGraphics()->front())->SetControlPoints(&l_lPoints, 0);
    KR_DS_Metadata* l_pcConst = m_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT)->NewElement(1);
    l_pcConst->GetAttribute(wxT("Comment"))->SetValueString(wxT("a[b[1]]>2 \u00e4\u00f6"), false);
    auto* l_pcList = static_cast<KR_DS_ColListAttribute*>(l_pcConst->GetAttribute(wxT("ValueList")));
    l_pcList->SetCell(0u, 1u, wxT("5"));
  }
  // A fresh graph of the same class.
  std::unique_ptr<KR_DS_Graph> FreshGraph() { return std::make_unique<KR_DS_Graph>(&m_cNetclass); }

  KR_DS_SimplePed m_cNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
};

}  // namespace

// Files that give nothing usable are refused with a reason and leave the graph as it was.
TEST_F(NativeReader, UnusableFilesAreRefusedAndTouchNothing) {
  const std::string l_sGood = WriteText(m_pcGraph.get());
  auto l_fnReplace = [&](const std::string& p_sFrom, const std::string& p_sTo) {
    return ReplaceOnce(l_sGood, p_sFrom, p_sTo);
  };
  struct Case {
    const char* m_pchName;
    std::string m_sText;
    const char* m_pchReason;
  };
  const Case l_aCases[] = {
      {"truncated", l_sGood.substr(0, l_sGood.size() / 2), "not a well-formed"},
      {"empty", "", "not a well-formed"},
      {"other root", ReplaceAll(ReplaceAll(l_sGood, "<Korvel ", "<Other "), "</Korvel>", "</Other>"),
       "No Korvel net!"},
      {"old version", l_fnReplace("version=\"2\"", "version=\"1\""), "Korvel version 1 is not supported anymore!"},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    auto l_pcRead = FreshGraph();
    const std::string l_sBefore = WriteText(l_pcRead.get());
    KR_XmlReader l_cReader;
    wxMemoryInputStream l_cIn(l_rCase.m_sText.data(), l_rCase.m_sText.size());
    EXPECT_FALSE(l_cReader.Read(l_pcRead.get(), l_cIn));
    EXPECT_TRUE(l_cReader.IsError());
    EXPECT_NE(wxNOT_FOUND, l_cReader.GetLastError().Find(wxString::FromUTF8(l_rCase.m_pchReason)))
        << l_cReader.GetLastError();
    EXPECT_EQ(0u, ElementCount(l_pcRead.get()));
    EXPECT_EQ(l_sBefore, WriteText(l_pcRead.get()));
  }
  KR_XmlReader l_cReader;
  auto l_pcRead = FreshGraph();
  TempDir l_cDir;
  EXPECT_FALSE(l_cReader.Read(l_pcRead.get(), wxString::FromUTF8(l_cDir.file("missing.pn"))));
  EXPECT_FALSE(l_cReader.GetLastError().IsEmpty());
}

namespace {

// The text in memory, counting the bytes it hands out.
class CountingSource : public KR_XmlReaderParser::TextSource {
 public:
  using TextSource::TextSource;
  long Read(char* p_pchBuffer, size_t p_nSize) override {
    const long l_nRead = TextSource::Read(p_pchBuffer, p_nSize);
    m_nBytes += size_t(std::max(0L, l_nRead));
    return l_nRead;
  }
  size_t m_nBytes = 0;
};

class SourceReader : public KR_XmlReader {
 public:
  bool ReadFrom(KR_DS_Graph* p_pcGraph, KR_XmlReaderParser::Source& p_rText) { return ReadDocument(p_pcGraph, p_rText); }
};

}  // namespace

// A net is parsed once, as it is read into the graph (its tags scanned once before); a text
// found faulty after the read began leaves a graph that held a net, with its metadata, as it
// was, and the error text names the fault alone.
TEST_F(NativeReader, OneParseAndAFaultLateInTheTextChangesNothing) {
  // A net of 200 places, a transition and a constant of its own.
  auto l_pcSource = FreshGraph();
  for (int i = 0; i < 200; ++i) {
    KR_DS_Node* l_pcPlace = l_pcSource->GetNodeclass(wxT("Place"))->NewElement(1);
    l_pcPlace->GetAttribute(wxT("Name"))->SetValueString(wxString::Format(wxT("Q%d"), i), false);
  }
  l_pcSource->GetNodeclass(wxT("Transition"))->NewElement(1);
  l_pcSource->GetMetadataclass(KR_DS_META_CONSTANT)->NewElement(1)->GetAttribute(wxT("Comment"))
      ->SetValueString(wxT("the file's own"), false);
  const std::string l_sGood = WriteText(l_pcSource.get());
  {
    auto l_pcRead = FreshGraph();
    CountingSource l_cText(l_sGood.data(), l_sGood.size());
    SourceReader l_cReader;
    ASSERT_TRUE(l_cReader.ReadFrom(l_pcRead.get(), l_cText)) << l_cReader.GetLastError();
    EXPECT_EQ(l_sGood, WriteText(l_pcRead.get()));
    // The start of the text for its declaration, the tag scan and the parse.
    EXPECT_LE(l_cText.m_nBytes, std::min(l_sGood.size(), size_t(65536)) + 2 * l_sGood.size());
  }
  // The fixture's graph holds a net with a constant of its own.
  KR_DS_Graph* l_pcTarget = m_pcGraph.get();
  const std::string l_sBefore = WriteText(l_pcTarget);
  const size_t l_nElements = ElementCount(l_pcTarget);
  for (const double l_dAt : {0.3, 0.6, 0.95}) {
    SCOPED_TRACE(l_dAt);
    const std::string l_sCut = l_sGood.substr(0, size_t(l_dAt * double(l_sGood.size())));
    KR_XmlReaderParser::TextSource l_cText(l_sCut.data(), l_sCut.size());
    SourceReader l_cReader;
    EXPECT_FALSE(l_cReader.ReadFrom(l_pcTarget, l_cText));
    EXPECT_TRUE(l_cReader.GetLastError().StartsWith(wxT("The file is not a well-formed net file:"))) << l_cReader.GetLastError();
    EXPECT_EQ(l_nElements, ElementCount(l_pcTarget));
    EXPECT_EQ(l_sBefore, WriteText(l_pcTarget));
  }
}

// What the reader passes over, and what it reports while still reading the rest.
TEST_F(NativeReader, ToleranceTable) {
  const std::string l_sGood = WriteText(m_pcGraph.get());
  const std::string l_sPlaceId =
      std::to_string(m_pcGraph->GetNodeclass(wxT("Place"))->GetElements()->front()->GetId());
  auto l_fnReplace = [&](const std::string& p_sFrom, const std::string& p_sTo) {
    return ReplaceOnce(l_sGood, p_sFrom, p_sTo);
  };
  struct Case {
    const char* m_pchName;
    std::string m_sText;
    bool m_bError;          // something of the file was lost
    const char* m_pchText;  // expected in the error text
    size_t m_nElements;     // nodes and edges read
  };
  const Case l_aCases[] = {
      {"unchanged", l_sGood, false, "", 3},
      {"unknown empty class", l_fnReplace("name=\"Coarse Place\"", "name=\"Cloud\""), false, "", 3},
      {"unknown class with nodes", l_fnReplace("name=\"Place\"", "name=\"Cloud\""), true,
       "Unknown class \"Cloud\" was not read.", 1},
      {"edge without source", l_fnReplace("<edge source=\"" + l_sPlaceId + "\"", "<edge source=\"999999\""), true,
       "1 edges could not be connected", 2},
      {"unknown attribute", l_fnReplace("name=\"Marking\"", "name=\"Shine\""), false, "", 3},
      {"unknown group", l_fnReplace("</nodeclasses>", "</nodeclasses><colours count=\"1\"><colour/></colours>"), false, "", 3},
      {"foreign comment", l_fnReplace("<nodeclasses ", "<!-- note --><nodeclasses "), false, "", 3},
      // Another net class is read as far as its classes match, and reported.
      {"wrong net class", l_fnReplace("<netclass name=\"Petri Net\"/>", "<netclass name=\"Music Petri Net\"/>"),
       true, "Wrong netclass.", 3},
      {"no net class", l_fnReplace("<netclass name=\"Petri Net\"/>", ""), true, "No netclass.", 3},
  };
  for (const Case& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchName);
    auto l_pcRead = FreshGraph();
    KR_XmlReader l_cReader;
    wxMemoryInputStream l_cIn(l_rCase.m_sText.data(), l_rCase.m_sText.size());
    EXPECT_TRUE(l_cReader.Read(l_pcRead.get(), l_cIn)) << l_cReader.GetLastError();
    EXPECT_EQ(l_rCase.m_bError, l_cReader.IsError()) << l_cReader.GetLastError();
    EXPECT_NE(wxNOT_FOUND, l_cReader.GetLastError().Find(wxString::FromUTF8(l_rCase.m_pchText)))
        << l_cReader.GetLastError();
    EXPECT_EQ(l_rCase.m_nElements, ElementCount(l_pcRead.get()));
  }
}

// Read one element at a time, an unknown class is still reported once for all its elements,
// and each class element of that name once.
TEST_F(NativeReader, UnknownClassReportedOncePerClassElement) {
  const std::string l_sSpring = "<edgeclass name=\"Spring\"><edge/><edge/><edge/></edgeclass>";
  for (int l_nClasses : {1, 2}) {
    SCOPED_TRACE(l_nClasses);
    std::string l_sText = WriteText(m_pcGraph.get());
    for (int i = 0; i < l_nClasses; ++i) l_sText = ReplaceOnce(l_sText, "</edgeclasses>", l_sSpring + "</edgeclasses>");
    auto l_pcRead = FreshGraph();
    KR_XmlReader l_cReader;
    wxMemoryInputStream l_cIn(l_sText.data(), l_sText.size());
    ASSERT_TRUE(l_cReader.Read(l_pcRead.get(), l_cIn));
    wxString l_sExpected;
    for (int i = 0; i < l_nClasses; ++i) l_sExpected += wxT("Unknown class \"Spring\" was not read.\n");
    EXPECT_EQ(l_sExpected, l_cReader.GetLastError());
  }
}

// Values are joined from every CDATA section and text child; the flag, once raised, stays.
TEST_F(NativeReader, JoinedTextAndStickyFlag) {
  std::string l_sText = WriteText(m_pcGraph.get());
  SetContent(&l_sText, "name=\"Marking\"", "</attribute>", "1<![CDATA[]]]]><![CDATA[>]]>7");
  // Table cells are taken literally, the wildcard included.
  SetContent(&l_sText, "<colList_col nr=\"1\"", "</colList_col>", "<![CDATA[<*> x]]>");
  // A later class that is not known raises the flag; the elements after it clear nothing.
  size_t l_nEdges = l_sText.find("<edgeclass ");
  l_sText.insert(l_nEdges, "<edgeclass name=\"Spring\"><edge/></edgeclass>");
  auto l_pcRead = FreshGraph();
  KR_XmlReader l_cReader;
  wxMemoryInputStream l_cIn(l_sText.data(), l_sText.size());
  ASSERT_TRUE(l_cReader.Read(l_pcRead.get(), l_cIn));
  EXPECT_TRUE(l_cReader.IsError());
  KR_DS_Node* l_pcPlace = l_pcRead->GetNodeclass(wxT("Place"))->GetElements()->front();
  EXPECT_EQ(wxT("1]]>7"), l_pcPlace->GetAttribute(wxT("Marking"))->GetValueString());
  KR_DS_Metadata* l_pcConst = l_pcRead->GetMetadataclass(KR_DS_META_CONSTANT)->GetElements()->front();
  auto* l_pcList = static_cast<KR_DS_ColListAttribute*>(l_pcConst->GetAttribute(wxT("ValueList")));
  EXPECT_EQ(wxT("<*> x"), l_pcList->GetCell(0u, 1u));
  EXPECT_EQ(1u, l_pcRead->GetEdgeclass(wxT("Edge"))->GetElements()->size());
}

// Older files name an edge's multiplicity its equation.
TEST_F(NativeReader, EdgeEquationIsReadAsMultiplicity) {
  KR_DS_Edge* l_pcEdge = m_pcGraph->GetEdgeclass(wxT("Edge"))->GetElements()->front();
  ASSERT_NE(nullptr, l_pcEdge->GetAttribute(wxT("Multiplicity")));
  l_pcEdge->GetAttribute(wxT("Multiplicity"))->SetValueString(wxT("3"), false);
  const std::string l_sText =
      ReplaceOnce(WriteText(m_pcGraph.get()), "name=\"Multiplicity\"", "name=\"Equation\"");
  auto l_pcRead = FreshGraph();
  KR_XmlReader l_cReader;
  wxMemoryInputStream l_cIn(l_sText.data(), l_sText.size());
  ASSERT_TRUE(l_cReader.Read(l_pcRead.get(), l_cIn)) << l_cReader.GetLastError();
  KR_DS_Edge* l_pcRead1 = l_pcRead->GetEdgeclass(wxT("Edge"))->GetElements()->front();
  EXPECT_EQ(wxT("3"), l_pcRead1->GetAttribute(wxT("Multiplicity"))->GetValueString());
}

// Design and arrow numbers name a kind each; a number that names none (as a damaged or hostile
// file holds) is refused with a warning, and the graphic keeps the one its class gave it.
TEST(NativeReaderRanges, DesignsAndArrowTypesOutOfRange) {
  KR_DS_ContinuousPed l_cNetclass;
  KR_DS_Graph l_cGraph(&l_cNetclass);
  KR_DS_Node* l_pcPlace = l_cGraph.GetNodeclass(wxT("Place, Continuous"))->NewElement(1);
  KR_DS_Node* l_pcTrans = l_cGraph.GetNodeclass(wxT("Transition, Continuous"))->NewElement(1);
  KR_DS_Edge* l_pcEdge = l_cGraph.GetEdgeclass(wxT("Modifier Edge"))->NewElement(1, nullptr, nullptr);
  l_pcEdge->SetNodes(l_pcPlace->GetGraphics()->front(), l_pcTrans->GetGraphics()->front(), nullptr);
  KR_Graphic* l_pcLine = l_pcEdge->GetGraphics()->front();
  // Values the writer writes (it leaves zeros out), each its kind's largest.
  ASSERT_EQ(1, l_pcPlace->GetGraphics()->front()->SetDesignType(4));
  ASSERT_EQ(1, l_pcLine->SetDesignType(3));
  ASSERT_EQ(1, l_pcLine->SetDesignArrowTypeRight(6));
  ASSERT_EQ(1, l_pcLine->SetDesignArrowTypeLeft(6));
  const std::string l_sGood = WriteText(&l_cGraph);

  struct Field {
    const char* m_pchAttribute;
    std::string m_sWritten;
    long (KR_Graphic::*m_fnGet)();
    bool m_bNode;  // on the place's graphic, else on the edge's
    long m_nMax;   // the largest number of a kind
  };
  const Field l_aFields[] = {
      {"designtype", "designtype=\"4\"", &KR_Graphic::GetDesignType, true, 4},
      {"edge_designtype", "edge_designtype=\"3\"", &KR_Graphic::GetDesignType, false, 3},
      {"ArrowRight", "ArrowRight=\"6\"", &KR_Graphic::GetDesignArrowTypeRight, false, 6},
      {"ArrowLeft", "ArrowLeft=\"6\"", &KR_Graphic::GetDesignArrowTypeLeft, false, 6},
  };
  for (const Field& l_rField : l_aFields) {
    for (const char* l_pchValue : {"4", "5", "7", "-1", "4294967297", "x"}) {
      SCOPED_TRACE(std::string(l_rField.m_pchAttribute) + "=" + l_pchValue);
      const std::string l_sText = ReplaceOnce(
          l_sGood, l_rField.m_sWritten, std::string(l_rField.m_pchAttribute) + "=\"" + l_pchValue + "\"");
      KR_DS_Graph l_cRead(&l_cNetclass);
      KR_XmlReader l_cReader;
      ASSERT_TRUE(ReadText(&l_cRead, l_sText, &l_cReader)) << l_cReader.GetLastError();
      ASSERT_EQ(3u, ElementCount(&l_cRead));
      KR_Graphic* l_pcGraphic =
          l_rField.m_bNode
              ? l_cRead.GetNodeclass(wxT("Place, Continuous"))->GetElements()->front()->GetGraphics()->front()
              : l_cRead.GetEdgeclass(wxT("Modifier Edge"))->GetElements()->front()->GetGraphics()->front();
      const long l_nRead = (l_pcGraphic->*l_rField.m_fnGet)();
      KR_Graphic* l_pcOwn =
          l_rField.m_bNode
              ? l_cRead.GetNodeclass(wxT("Place, Continuous"))->GetPrototype()->GetGraphics()->front()
              : l_cRead.GetEdgeclass(wxT("Modifier Edge"))->GetPrototype()->GetGraphics()->front();
      // In range: the value itself; else the class's own. A text that is no number reads as 0,
      // as it always did.
      const long l_nValue = std::string(l_pchValue) == "x" ? 0 : std::stol(l_pchValue);
      if (l_nValue >= 0 && l_nValue <= l_rField.m_nMax) {
        EXPECT_FALSE(l_cReader.IsError()) << l_cReader.GetLastError();
        EXPECT_EQ(l_nValue, l_nRead);
      } else {
        EXPECT_TRUE(l_cReader.IsError());
        EXPECT_NE(wxNOT_FOUND, l_cReader.GetLastError().Find(
                                   wxT("1 line designs or arrow types were out of range and not read")))
            << l_cReader.GetLastError();
        EXPECT_EQ((l_pcOwn->*l_rField.m_fnGet)(), l_nRead);
      }
    }
  }
  // Unchanged, every value comes back.
  KR_DS_Graph l_cRead(&l_cNetclass);
  KR_XmlReader l_cReader;
  ASSERT_TRUE(ReadText(&l_cRead, l_sGood, &l_cReader));
  EXPECT_FALSE(l_cReader.IsError()) << l_cReader.GetLastError();
  EXPECT_EQ(l_sGood, WriteText(&l_cRead));
}

// Two drawings of one logical place may come as two elements of one name, each marked logical
// (an older save, or a hand-edited or hostile file). They become one place with both drawings,
// and reading goes on with what the file holds after them.
TEST_F(NativeReader, LogicalNamesakesBecomeOneElementWithBothDrawings) {
  KR_DS_Node* l_pcSecond = m_pcGraph->GetNodeclass(wxT("Place"))->NewElement(1);
  l_pcSecond->GetAttribute(wxT("Name"))->SetValueString(wxT("P1"), false);
  l_pcSecond->GetAttribute(wxT("Marking"))->SetValueString(wxT("2"), false);
  l_pcSecond->GetGraphics()->front()->SetPosXY(300, 200);
  std::string l_sText = WriteText(m_pcGraph.get());
  // Both places logical, each in its own element.
  for (size_t l_nAt = l_sText.find("name=\"Logic\""); l_nAt != std::string::npos;
       l_nAt = l_sText.find("name=\"Logic\"", l_nAt + 1)) {
    const size_t l_nValue = l_sText.find("CDATA[0]", l_nAt);
    ASSERT_NE(std::string::npos, l_nValue);
    l_sText[l_nValue + 6] = '1';
  }
  auto l_pcRead = FreshGraph();
  KR_XmlReader l_cReader;
  ReadText(l_pcRead.get(), l_sText, &l_cReader);
  KR_DS_Nodeclass* l_pcPlaces = l_pcRead->GetNodeclass(wxT("Place"));
  ASSERT_EQ(1u, l_pcPlaces->GetElements()->size());
  KR_DS_Node* l_pcPlace = l_pcPlaces->GetElements()->front();
  EXPECT_TRUE(l_pcPlace->GetLogical());
  EXPECT_EQ(2u, l_pcPlace->GetGraphics()->size());
  EXPECT_EQ(wxT("P1"), l_pcPlace->GetAttribute(wxT("Name"))->GetValueString());
  // The edge of the first drawing and the metadata after the places are read too.
  EXPECT_EQ(1u, l_pcRead->GetEdgeclass(wxT("Edge"))->GetElements()->size());
  EXPECT_EQ(1u, l_pcRead->GetMetadataclass(KR_DS_META_CONSTANT)->GetElements()->size());
}
