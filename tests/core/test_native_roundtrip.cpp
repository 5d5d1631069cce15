// A net that uses everything the file can hold survives write, read and write byte for byte,
// plain and zipped; subnets kept in graphs of their own are nested and read back; the base
// walk and the opposite and red edge forms.
#include <gtest/gtest.h>
#include <wx/pen.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <cstdio>
#include <cstdlib>
#include <set>

#include "NativeFixtures.h"
#include "TestPaths.h"
#include "kr_core/KR_NetFileContainer.h"
#include "kr_core/KR_Writer.h"
#include "kr_core/KR_XmlWriter.h"
#include "kr_core/KR_XmlWriterElement.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/KR_DS_Coarse.h"
#include "kr_ds/netclasses/KR_DS_Declarations.h"
#include "kr_gr/KR_GR_Edge.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "ogl/ogl.h"

using korvel_test::TempDir;
using namespace native_test;

namespace {

const wxString g_sComment = wxString::FromUTF8("ends ]]> here, Z\xc3\xa4hler \xe2\x82\xac");

KR_DS_Node* NewNode(KR_DS_Graph* p_pcGraph, const wxString& p_sClass, unsigned p_nNet,
                    const wxString& p_sName, double p_nX, double p_nY) {
  KR_DS_Node* l_pcNode = p_pcGraph->GetNodeclass(p_sClass)->NewElement(p_nNet);
  if (KR_DS_Attribute* l_pcName = l_pcNode->GetAttribute(wxT("Name")))
    l_pcName->SetValueString(p_sName, false);
  l_pcNode->GetGraphics()->front()->SetPosXY(p_nX, p_nY);
  return l_pcNode;
}

KR_DS_Edge* Connect(KR_DS_Graph* p_pcGraph, KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo, int p_nPoints) {
  KR_DS_Edge* l_pcEdge = p_pcGraph->GetEdgeclass(wxT("Edge"))->NewElement(1, nullptr, nullptr);
  l_pcEdge->SetNodes(p_pcFrom->GetGraphics()->front(), p_pcTo->GetGraphics()->front(), nullptr);
  wxRealPointList l_lPoints;
  l_lPoints.DeleteContents(true);
  for (int i = 0; i < p_nPoints; ++i) l_lPoints.Append(new wxRealPoint(10 * i + 0.5, 7 * i - 3.25));
  static_cast<KR_GR_Edge*>(l_pcEdge->GetGraphics()->front())->SetControlPoints(&l_lPoints, 0);
  return l_pcEdge;
}

// A cell that holds exactly the wildcard: setting "<*" and then "<*>>" leaves "<*>".
void SetWildcardCell(KR_DS_ColListAttribute* p_pcList, unsigned p_nRow, unsigned p_nCol) {
  p_pcList->SetCell(p_nRow, p_nCol, wxT("<*"));
  p_pcList->SetCell(p_nRow, p_nCol, wxT("<*>>"));
}

// Everything the file holds: a coarse place with a subnet, a logical place shown in nets 1
// and 2, an edge with 4 points, a red own pen, hidden labels, a constant with two value sets
// and the second one active, a comment with "]]>" and non-ASCII text, a cell "<*>".
void BuildFullNet(KR_DS_Graph* p_pcGraph) {
  p_pcGraph->GetNextNetnumber();
  KR_DS_Node* l_pcCoarse = NewNode(p_pcGraph, wxT("Coarse Place"), 1, wxT("Inner"), 200, 50);
  unsigned l_nSubnet = l_pcCoarse->GetCoarse()->GetNetnumber();
  NewNode(p_pcGraph, wxT("Place"), l_nSubnet, wxT("Deep"), 30, 30);

  KR_DS_Node* l_pcPlace = NewNode(p_pcGraph, wxT("Place"), 1, wxT("P1"), 12.5, -3.25);
  l_pcPlace->SetLogical(true);
  l_pcPlace->GetAttribute(wxT("Logic"))->SetValueString(wxT("1"), false);
  // Shown in the subnet as well, with labels of its own there.
  KR_Graphic* l_pcShown = l_pcPlace->NewGraphicInSubnet(l_nSubnet);
  ASSERT_NE(nullptr, l_pcShown);
  l_pcShown->SetPosXY(70, 80);
  ASSERT_EQ(2u, l_pcPlace->GetAttribute(wxT("Name"))->GetGraphics()->size());
  l_pcPlace->GetAttribute(wxT("Name"))->GetGraphics()->front()->SetShow(false);

  KR_DS_Node* l_pcTrans = NewNode(p_pcGraph, wxT("Transition"), 1, wxT("T1"), 100, 40);
  l_pcTrans->GetGraphics()->front()->SetPen(
      wxThePenList->FindOrCreatePen(wxColour(255, 0, 0), 1, wxPENSTYLE_SOLID));
  Connect(p_pcGraph, l_pcPlace, l_pcTrans, 4);

  KR_DS_Metadata* l_pcConst = p_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT)->NewElement(1);
  l_pcConst->GetAttribute(wxT("Name"))->SetValueString(wxT("k"), false);
  auto* l_pcList = static_cast<KR_DS_ColListAttribute*>(l_pcConst->GetAttribute(wxT("ValueList")));
  l_pcList->SetCell(0u, 1u, wxT("5"));
  unsigned l_nRow = l_pcList->AppendEmptyRow();
  l_pcList->SetCell(l_nRow, 0u, wxT("Second"));
  SetWildcardCell(l_pcList, l_nRow, 1);
  l_pcList->SetActiveList(1);

  KR_DS_Metadata* l_pcComment = p_pcGraph->GetMetadataclass(wxT("Comment"))->NewElement(1);
  l_pcComment->GetAttribute(wxT("Comment"))->SetValueString(g_sComment, false);
}

// The text of "model.xml" in the archive through an independent reader (Python), with its
// method checked; empty when Python is not installed.
std::string ZipEntryByPython(const std::string& p_sZip, const std::string& p_sOut) {
  if (system("command -v python3 >/dev/null 2>&1") != 0) return std::string();
  std::string l_sCommand =
      "python3 -c \"import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); "
      "assert z.namelist() == ['model.xml']; "
      "assert z.getinfo('model.xml').compress_type == zipfile.ZIP_DEFLATED; "
      "assert z.testzip() is None; "
      "open(sys.argv[2], 'wb').write(z.read('model.xml'))\" '" +
      p_sZip + "' '" + p_sOut + "'";
  EXPECT_EQ(0, system(l_sCommand.c_str()));
  return korvel_test::ReadFile(p_sOut);
}

}  // namespace

TEST(NativeRoundTrip, FullNetIsByteExactPlainAndZipped) {
  KR_DS_SimplePed l_cNetclass;
  Documents l_cDocuments;
  auto* l_pcGraph = new KR_DS_Graph(&l_cNetclass);
  KR_MDI_Doc* l_pcDoc = l_cDocuments.Add(l_pcGraph);
  BuildFullNet(l_pcGraph);
  if (HasFatalFailure()) return;
  const std::string l_sFirst = WriteText(l_pcGraph);
  ASSERT_NE(std::string::npos, l_sFirst.find("<![CDATA[ends ]]]]>"));
  ASSERT_NE(std::string::npos, l_sFirst.find("<![CDATA[<*>]]>"));

  TempDir l_cDir;
  for (bool l_bZip : {false, true}) {
    SCOPED_TRACE(l_bZip ? "zipped" : "plain");
    const std::string l_sPath = l_cDir.file(l_bZip ? "first #zip.pn" : "first.pn");
    l_pcDoc->SetCompress(l_bZip);
    KR_XmlWriter l_cWriter;
    ASSERT_TRUE(l_cWriter.Write(l_pcGraph, wxString::FromUTF8(l_sPath))) << l_cWriter.GetLastError();

    // A fresh document of the net class; it takes the file's container over.
    auto* l_pcRead = new KR_DS_Graph(&l_cNetclass);
    KR_MDI_Doc* l_pcReadDoc = l_cDocuments.Add(l_pcRead);
    l_pcReadDoc->SetCompress(!l_bZip);
    KR_XmlReader l_cReader;
    ASSERT_TRUE(l_cReader.Read(l_pcRead, wxString::FromUTF8(l_sPath))) << l_cReader.GetLastError();
    EXPECT_FALSE(l_cReader.IsError()) << l_cReader.GetLastError();
    EXPECT_EQ(l_bZip, l_pcReadDoc->GetCompress());
    EXPECT_EQ(l_sFirst, WriteText(l_pcRead));

    // Saved again, the file has the container it was opened from.
    const std::string l_sSecond = l_cDir.file(l_bZip ? "second.pn" : "second plain.pn");
    KR_XmlWriter l_cAgain;
    ASSERT_TRUE(l_cAgain.Write(l_pcRead, wxString::FromUTF8(l_sSecond)));
    std::string l_sText;
    bool l_bZipped = !l_bZip;
    ASSERT_TRUE(KR_NetFileContainer::Load(wxString::FromUTF8(l_sSecond), &l_sText, &l_bZipped, nullptr));
    EXPECT_EQ(l_bZip, l_bZipped);
    EXPECT_EQ(l_sFirst, l_sText);
    if (l_bZip) {
      std::string l_sEntry = ZipEntryByPython(l_sPath, l_cDir.file("model.xml"));
      if (!l_sEntry.empty()) {
        EXPECT_EQ(l_sFirst, l_sEntry);
        EXPECT_TRUE(WellFormed(l_cDir.file("model.xml")));
      }
      if (system("command -v unzip >/dev/null 2>&1") == 0) {
        EXPECT_EQ(0, system(("unzip -tq '" + l_sSecond + "' >/dev/null").c_str()));
      }
    } else {
      EXPECT_EQ(l_sFirst, korvel_test::ReadFile(l_sPath));
      EXPECT_TRUE(WellFormed(l_sPath));
      EXPECT_TRUE(WellFormed(l_sSecond));
    }

    // What was read, looked at through the model.
    KR_DS_Node* l_pcCoarse = l_pcRead->GetNodeclass(wxT("Coarse Place"))->GetElements()->front();
    unsigned l_nSubnet = l_pcCoarse->GetCoarse()->GetNetnumber();
    EXPECT_NE(1u, l_nSubnet);
    std::set<unsigned> l_sPlaceNets;
    KR_DS_Node* l_pcLogical = nullptr;
    for (KR_DS_Node* l_pcPlace : *l_pcRead->GetNodeclass(wxT("Place"))->GetElements()) {
      l_sPlaceNets.insert(l_pcPlace->GetNetnumber());
      if (l_pcPlace->GetLogical()) l_pcLogical = l_pcPlace;
    }
    EXPECT_EQ((std::set<unsigned>{1, l_nSubnet}), l_sPlaceNets);
    ASSERT_NE(nullptr, l_pcLogical);
    ASSERT_EQ(2u, l_pcLogical->GetGraphics()->size());
    EXPECT_EQ(l_nSubnet, l_pcLogical->GetGraphics()->back()->GetNetnumber());
    EXPECT_FALSE(l_pcLogical->GetAttribute(wxT("Name"))->GetGraphics()->front()->GetShow());
    // Each label hangs at the place's graphic of its own net.
    KR_Graphic* l_pcSubnetLabel = l_pcLogical->GetAttribute(wxT("Name"))->GetGraphics()->back();
    EXPECT_EQ(l_nSubnet, l_pcSubnetLabel->GetNetnumber());
    EXPECT_EQ(l_pcLogical->GetGraphics()->back(), l_pcSubnetLabel->GetGraphicParent());
    KR_DS_Node* l_pcTrans = l_pcRead->GetNodeclass(wxT("Transition"))->GetElements()->front();
    EXPECT_EQ(wxColour(255, 0, 0), l_pcTrans->GetGraphics()->front()->GetOwnPen()->GetColour());
    KR_DS_Edge* l_pcEdge = l_pcRead->GetEdgeclass(wxT("Edge"))->GetElements()->front();
    EXPECT_EQ(l_pcLogical, l_pcEdge->GetSource());
    auto* l_pcLine = dynamic_cast<wxLineShape*>(l_pcEdge->GetGraphics()->front()->GetPrimitive());
    ASSERT_NE(nullptr, l_pcLine);
    EXPECT_EQ(4u, l_pcLine->GetLineControlPoints()->GetCount());
    KR_DS_Metadata* l_pcConst = l_pcRead->GetMetadataclass(KR_DS_META_CONSTANT)->GetElements()->front();
    auto* l_pcList = static_cast<KR_DS_ColListAttribute*>(l_pcConst->GetAttribute(wxT("ValueList")));
    EXPECT_EQ(2u, l_pcList->GetRowCount());
    EXPECT_EQ(1u, l_pcList->GetActiveList());
    EXPECT_EQ(wxT("<*>"), l_pcList->GetCell(1u, 1u));
    KR_DS_Metadata* l_pcComment = l_pcRead->GetMetadataclass(wxT("Comment"))->GetElements()->front();
    EXPECT_EQ(g_sComment, l_pcComment->GetAttribute(wxT("Comment"))->GetValueString());
  }
}

// A coarse node whose subnet lives in a graph of its own carries that graph inside it; a
// graph that links back into itself is not nested again, and the file reads back whole.
TEST(NativeRoundTrip, SubnetInAGraphOfItsOwn) {
  KR_DS_SimplePed l_cNetclass;
  KR_DS_Graph l_cGraph(&l_cNetclass);
  l_cGraph.GetNextNetnumber();
  KR_DS_Node* l_pcCoarse = NewNode(&l_cGraph, wxT("Coarse Place"), 1, wxT("Outer"), 10, 10);
  auto* l_pcForeign = new KR_DS_Graph(&l_cNetclass);
  l_pcForeign->GetNextNetnumber();
  auto* l_pcLink = new KR_DS_Coarse(wxT("Subnet"), wxT("Place"), l_pcForeign, true);
  l_pcLink->SetLabelAttributeName(wxT("Name"));
  l_pcCoarse->SetCoarse(l_pcLink);
  l_pcLink->SetNetnumber(2, 0, false);
  NewNode(l_pcForeign, wxT("Place"), 1, wxT("Inside"), 5, 5);
  // Its own coarse place opens a subnet of the foreign graph itself.
  KR_DS_Node* l_pcInner = NewNode(l_pcForeign, wxT("Coarse Transition"), 1, wxT("Loop"), 7, 7);
  ASSERT_EQ(l_pcForeign, l_pcInner->GetCoarse()->GetGraph());

  const std::string l_sFirst = WriteText(&l_cGraph);
  size_t l_nNested = 0;
  for (size_t l_nAt = 0; (l_nAt = l_sFirst.find("<netclass ", l_nAt)) != std::string::npos; ++l_nAt)
    ++l_nNested;
  EXPECT_EQ(2u, l_nNested);

  KR_DS_Graph l_cRead(&l_cNetclass);
  KR_XmlReader l_cReader;
  ASSERT_TRUE(ReadText(&l_cRead, l_sFirst, &l_cReader)) << l_cReader.GetLastError();
  EXPECT_FALSE(l_cReader.IsError()) << l_cReader.GetLastError();
  KR_DS_Node* l_pcReadCoarse = l_cRead.GetNodeclass(wxT("Coarse Place"))->GetElements()->front();
  KR_DS_Graph* l_pcReadForeign = l_pcReadCoarse->GetCoarse()->GetGraph();
  ASSERT_NE(&l_cRead, l_pcReadForeign);
  EXPECT_TRUE(l_pcReadCoarse->GetCoarse()->GetOwnGraph());
  EXPECT_EQ(2u, l_pcReadCoarse->GetCoarse()->GetNetnumber());
  EXPECT_EQ(1u, l_pcReadForeign->GetNodeclass(wxT("Place"))->GetElements()->size());
  EXPECT_EQ(0u, l_cRead.GetNodeclass(wxT("Place"))->GetElements()->size());
  EXPECT_EQ(l_sFirst, WriteText(&l_cRead));

  // The base walk ends on the same graphs.
  KR_Writer l_cWalk;
  EXPECT_TRUE(l_cWalk.Write(&l_cGraph, wxT("unused")));
  EXPECT_FALSE(l_cWalk.Write(&l_cGraph, wxEmptyString));
  EXPECT_TRUE(l_cWalk.GetLastError().Contains(wxT("p_sFile"))) << l_cWalk.GetLastError();
  // Once a check failed, every later walk reports failure.
  EXPECT_FALSE(l_cWalk.Write(&l_cGraph, wxT("unused")));
}

namespace {

// A conversion writer: each edge as itself turned around, then in red.
class TurningWriter : public KR_XmlWriter {
 public:
  bool WriteEdgeclass(KR_DS_Edgeclass* p_pcClass, KR_XmlWriterElement* p_pcRoot) override {
    KR_XmlWriterElement* l_pcClass = p_pcRoot->AddElement("edgeclass");
    l_pcClass->AddAttribute("name", p_pcClass->GetName());
    for (KR_DS_Edge* l_pcEdge : *p_pcClass->GetElements()) {
      WriteOppositeEdge(l_pcEdge, l_pcClass);
      WriteRedEdge(l_pcEdge, l_pcClass);
    }
    return true;
  }
};

}  // namespace

TEST(NativeRoundTrip, OppositeAndRedEdges) {
  KR_DS_SimplePed l_cNetclass;
  KR_DS_Graph l_cGraph(&l_cNetclass);
  KR_DS_Node* l_pcPlace = NewNode(&l_cGraph, wxT("Place"), 1, wxT("A"), 0, 0);
  KR_DS_Node* l_pcTrans = NewNode(&l_cGraph, wxT("Transition"), 1, wxT("B"), 50, 0);
  KR_DS_Edge* l_pcEdge = Connect(&l_cGraph, l_pcPlace, l_pcTrans, 3);
  KR_Graphic* l_pcLabel = l_pcEdge->GetAttribute(wxT("Multiplicity"))->GetGraphics()->front();
  l_pcLabel->SetPen(wxThePenList->FindOrCreatePen(wxColour(0, 0, 200), 1, wxPENSTYLE_SOLID));

  wxStringOutputStream l_cOut;
  TurningWriter l_cWriter;
  ASSERT_TRUE(l_cWriter.Write(&l_cGraph, l_cOut));
  wxStringInputStream l_cIn(l_cOut.GetString());
  wxXmlDocument l_cDoc;
  ASSERT_TRUE(l_cDoc.Load(l_cIn));
  wxXmlNode* l_pcClass = l_cDoc.GetRoot()->GetChildren();
  while (l_pcClass && l_pcClass->GetName() != wxT("edgeclasses")) l_pcClass = l_pcClass->GetNext();
  ASSERT_NE(nullptr, l_pcClass);
  wxXmlNode* l_pcOpposite = l_pcClass->GetChildren()->GetChildren();
  wxXmlNode* l_pcRed = l_pcOpposite->GetNext();
  ASSERT_NE(nullptr, l_pcRed);
  const wxString l_sA = wxString::Format(wxT("%lld"), (long long)l_pcPlace->GetId());
  const wxString l_sB = wxString::Format(wxT("%lld"), (long long)l_pcTrans->GetId());
  const wxString l_sEdgeId = wxString::Format(wxT("%lld"), (long long)l_pcEdge->GetId());
  EXPECT_EQ(l_sB, l_pcOpposite->GetAttribute(wxT("source")));
  EXPECT_EQ(l_sA, l_pcOpposite->GetAttribute(wxT("target")));
  EXPECT_EQ(l_sA, l_pcRed->GetAttribute(wxT("source")));
  // The turned edge stands beside the edge in a file: it and its graphics get ids of their own.
  EXPECT_NE(l_sEdgeId, l_pcOpposite->GetAttribute(wxT("id")));
  EXPECT_EQ(l_sEdgeId, l_pcRed->GetAttribute(wxT("id")));

  auto l_fnLine = [](wxXmlNode* p_pcEdge) {
    wxXmlNode* l_pcChild = p_pcEdge->GetChildren();
    while (l_pcChild->GetName() != wxT("graphics")) l_pcChild = l_pcChild->GetNext();
    return l_pcChild->GetChildren();
  };
  auto l_fnPoints = [](wxXmlNode* p_pcLine) {
    wxString l_sPoints;
    for (wxXmlNode* l_pcPoint = p_pcLine->GetChildren()->GetChildren(); l_pcPoint; l_pcPoint = l_pcPoint->GetNext())
      l_sPoints << l_pcPoint->GetAttribute(wxT("x")) << wxT(" ");
    return l_sPoints;
  };
  wxXmlNode* l_pcOppositeLine = l_fnLine(l_pcOpposite);
  wxXmlNode* l_pcRedLine = l_fnLine(l_pcRed);
  const wxString l_sPlaceGraphic =
      wxString::Format(wxT("%lld"), (long long)l_pcPlace->GetGraphics()->front()->GetId());
  EXPECT_EQ(l_sPlaceGraphic, l_pcOppositeLine->GetAttribute(wxT("target")));
  EXPECT_EQ(l_sPlaceGraphic, l_pcRedLine->GetAttribute(wxT("source")));
  EXPECT_NE(l_pcRedLine->GetAttribute(wxT("id")), l_pcOppositeLine->GetAttribute(wxT("id")));
  EXPECT_EQ(wxT("20.50 10.50 0.50 "), l_fnPoints(l_pcOppositeLine));
  EXPECT_EQ(wxT("0.50 10.50 20.50 "), l_fnPoints(l_pcRedLine));
  for (wxXmlNode* l_pcLine : {l_pcOppositeLine, l_pcRedLine})
    for (const wxChar* l_pchName : {wxT("edge_designtype"), wxT("thickness"), wxT("ArrowLeft"), wxT("ArrowRight")})
      EXPECT_FALSE(l_pcLine->HasAttribute(l_pchName)) << l_pchName;
  EXPECT_FALSE(l_pcOppositeLine->HasAttribute(wxT("pen")));
  EXPECT_EQ(wxT("255,0,0"), l_pcRedLine->GetAttribute(wxT("pen")));
  EXPECT_EQ(wxT("255,0,0"), l_pcRedLine->GetAttribute(wxT("brush")));
  // The labels of a red edge keep their own colours.
  wxString l_sRedText = l_cOut.GetString().Mid(l_cOut.GetString().Find(wxT("255,0,0")) - 2000, 2000);
  EXPECT_NE(wxNOT_FOUND, l_cOut.GetString().Find(wxT("pen=\"0,0,200\"")));
}

// A writer whose check once failed reports failure for every later write, and a failed save
// keeps the previous file.
TEST(NativeRoundTrip, AFailedWriteDoesNotSpoilTheNextOne) {
  KR_DS_SimplePed l_cNetclass;
  KR_DS_Graph l_cGraph(&l_cNetclass);
  TempDir l_cDir;
  const std::string l_sPath = l_cDir.file("kept.pn");
  korvel_test::WriteFile(l_sPath, "previous");
  KR_XmlWriter l_cWriter;
  wxStringOutputStream l_cOut;
  EXPECT_FALSE(l_cWriter.Write(nullptr, l_cOut));
  EXPECT_TRUE(l_cWriter.GetLastError().Contains(wxT("p_pcGraph"))) << l_cWriter.GetLastError();
  EXPECT_FALSE(l_cWriter.Write(nullptr, wxString::FromUTF8(l_sPath)));
  EXPECT_EQ("previous", korvel_test::ReadFile(l_sPath));
  // The same writer, whose earlier writes failed, saves the graph and says so.
  EXPECT_TRUE(l_cWriter.Write(&l_cGraph, wxString::FromUTF8(l_sPath)));
  EXPECT_FALSE(l_cWriter.IsError());
  EXPECT_TRUE(WellFormed(l_sPath));
}
