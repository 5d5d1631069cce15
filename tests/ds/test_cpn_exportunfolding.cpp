// The export of an unfolding into a plain net: clones of the coloured nodes named, placed and
// marked per instance, rate tables rebuilt, edges cloned between the clones, the counts of the
// library's unfolded net, unfolded arcs the net lacks refused cleanly, and Reset leaving the
// coloured net exactly as it was.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "ColCheckNets.h"
#include "LogCapture.h"
#include "kr_core/kr_defines.h"
#include "kr_core/tools/KR_NetUnfolder.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/KR_DS_ColPN_ExportUnfolding.h"
#include "kr_ds/netclasses/KR_DS_ColHPN.h"
#include "kr_gr/KR_GR_Edge.h"
#include "kr_gr/KR_Graphic.h"
#include "zelk/andl/Net.h"
#include "zelk/unfolding/IddGuardRepresentation.h"

namespace {

using ds_test::ColNet;

const char* const DECLARATIONS = R"(
    colorset: A | int | 1-2
    variable: x | A
)";

KR_DS_Node* Placed(KR_DS_Node* p_pcNode, double p_dX, double p_dY) {
  EXPECT_FALSE(p_pcNode->GetGraphics()->empty());
  if (!p_pcNode->GetGraphics()->empty()) p_pcNode->GetGraphics()->front()->SetPosXY(p_dX, p_dY);
  return p_pcNode;
}

// An arc drawn between the nodes' graphics, with its inscription.
KR_DS_Edge* DrawnArc(KR_DS_Graph* p_pcGraph, KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo, const wxString& p_sText,
                     const wxString& p_sClass = wxT("Edge")) {
  KR_DS_Edge* l_pcArc = p_pcGraph->GetEdgeclass(p_sClass)->NewElement(1, p_pcFrom->GetGraphics()->front(),
                                                                         p_pcTo->GetGraphics()->front());
  EXPECT_NE(l_pcArc, nullptr);
  if (!l_pcArc) return nullptr;
  auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(l_pcArc->GetAttribute(KR_DS_CPN_INSCRIPTION));
  if (l_pcTable) l_pcTable->SetCell(0, 1u, p_sText);
  return l_pcArc;
}

// Every element with its class, name, attribute texts and graphic positions, one per line.
std::string GraphDump(KR_DS_Graph* p_pcGraph) {
  std::ostringstream l_cOut;
  auto l_fAttributes = [&](KR_Data* p_pcData) {
    if (KR_AttributeList* l_plAttributes = p_pcData->GetAttributes())
      for (KR_DS_Attribute* l_pcAttr : *l_plAttributes) {
        l_cOut << " " << l_pcAttr->GetName() << "=" << l_pcAttr->GetValueString();
        if (auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(l_pcAttr))
          for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount(); ++l_nRow)
            for (unsigned l_nCol = 0; l_nCol < l_pcTable->GetColCount(); ++l_nCol)
              l_cOut << "|" << l_pcTable->GetCell(l_nRow, l_nCol);
      }
    for (KR_Graphic* l_pcGraphic : *p_pcData->GetGraphics()) l_cOut << " @" << l_pcGraphic->GetPosX() << "," << l_pcGraphic->GetPosY();
  };
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses())
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      l_cOut << l_pcClass->GetName() << ":";
      l_fAttributes(l_pcNode);
      l_cOut << " edges " << l_pcNode->GetSourceEdges()->size() << "/" << l_pcNode->GetTargetEdges()->size() << "\n";
    }
  for (KR_DS_Edgeclass* l_pcClass : *p_pcGraph->GetEdgeclasses())
    for (KR_DS_Edge* l_pcEdge : *l_pcClass->GetElements()) {
      l_cOut << l_pcClass->GetName() << ":";
      l_fAttributes(l_pcEdge);
      l_cOut << "\n";
    }
  return l_cOut.str();
}

wxString NameOf(KR_DS_Node* p_pcNode) { return p_pcNode->GetAttribute(wxT("Name"))->GetValueString(); }

struct ExportNet {
  ExportNet() : m_cNet(new KR_DS_ColHPN, DECLARATIONS) {
    m_pcP = Placed(m_cNet.Place(wxT("P"), wxT("A"), {{wxT("all()"), wxT("1")}}), 100, 50);
    m_pcQ = Placed(m_cNet.Place(wxT("Q"), wxT("A"), {{wxT("2"), wxT("4")}}), 300, 50);
    m_pcT = Placed(m_cNet.Transition(wxT("t"), wxT("")), 200, 120);
    DrawnArc(Graph(), m_pcP, m_pcT, wxT("x"));
    DrawnArc(Graph(), m_pcT, m_pcQ, wxT("2`x"));
  }
  KR_DS_Graph* Graph() { return m_cNet.Graph(); }
  ColNet m_cNet;
  KR_DS_Node* m_pcP;
  KR_DS_Node* m_pcQ;
  KR_DS_Node* m_pcT;
};

TEST(CpnExportUnfolding, ClonesAreNamedPlacedMarkedAndConnected) {
  ExportNet l_cNet;
  const std::string l_sBefore = GraphDump(l_cNet.Graph());
  KR_AbstractNetUnfolder<zelkmc::unfolding::idd_guard_representation> l_cLibrary;
  ASSERT_TRUE(l_cLibrary(l_cNet.Graph(), true, true));
  KR_DS_ColPN_ExportUnfolding l_cExport;
  l_cExport.SetGraph(l_cNet.Graph());
  l_cExport.m_bIDDEngine = true;
  ASSERT_TRUE(l_cExport.Start());

  // The places lie between x = 0 and 300: each further colour one width plus 50 to the right.
  EXPECT_DOUBLE_EQ(l_cExport.m_dNetSize, 300);
  const struct {
    const char* m_pchName;
    double m_dX, m_dY;
    const char* m_pchMarking;
  } l_aPlaces[] = {{"P_1", 100, 50, "1"}, {"P_2", 450, 50, "1"}, {"Q_1", 300, 50, "0"}, {"Q_2", 650, 50, "4"}};
  ASSERT_EQ(l_cExport.m_mCreatedPlaces.size(), 4u);
  for (const auto& l_rPlace : l_aPlaces) {
    SCOPED_TRACE(l_rPlace.m_pchName);
    KR_DS_Node* l_pcPlace = l_cExport.m_mCreatedPlaces.at(l_rPlace.m_pchName);
    EXPECT_EQ(NameOf(l_pcPlace), l_rPlace.m_pchName);
    EXPECT_EQ(l_pcPlace->GetClassName(), "Place");
    EXPECT_DOUBLE_EQ(l_pcPlace->GetGraphics()->front()->GetPosX(), l_rPlace.m_dX);
    EXPECT_DOUBLE_EQ(l_pcPlace->GetGraphics()->front()->GetPosY(), l_rPlace.m_dY);
    EXPECT_EQ(l_pcPlace->GetAttribute(wxT("Marking"))->GetValueString(), l_rPlace.m_pchMarking);
  }
  ASSERT_EQ(l_cExport.m_mCreatedTransitions.size(), 2u);
  KR_DS_Node* l_pcT2 = l_cExport.m_mCreatedTransitions.at("t_2");
  EXPECT_DOUBLE_EQ(l_pcT2->GetGraphics()->front()->GetPosX(), 550);
  // The rate table of a plain net: one row per function set the record holds.
  auto* l_pcRates = dynamic_cast<KR_DS_ColListAttribute*>(l_pcT2->GetAttribute(wxT("FunctionList")));
  ASSERT_NE(l_pcRates, nullptr);
  EXPECT_EQ(l_pcRates->GetColCount(), 2u);
  EXPECT_EQ(l_pcRates->GetColLabel(0), "Function set");
  EXPECT_EQ(l_pcRates->GetColLabel(1), "Function");
  ASSERT_EQ(l_pcRates->GetRowCount(), 1u);
  EXPECT_EQ(l_pcRates->GetCell(0, 0u), "Main");
  EXPECT_EQ(l_pcRates->GetCell(0, 1u), "MassAction(1)");

  // Edges between the clones, drawn between the clones' graphics, weighted by the unfolding.
  ASSERT_EQ(l_cExport.m_lCreatedEdges.size(), 4u);
  for (KR_DS_Edge* l_pcEdge : l_cExport.m_lCreatedEdges) {
    auto* l_pcSource = dynamic_cast<KR_DS_Node*>(l_pcEdge->GetSource());
    auto* l_pcTarget = dynamic_cast<KR_DS_Node*>(l_pcEdge->GetTarget());
    ASSERT_TRUE(l_pcSource && l_pcTarget);
    SCOPED_TRACE((NameOf(l_pcSource) + wxT(" -> ") + NameOf(l_pcTarget)).utf8_string());
    const bool l_bIn = NameOf(l_pcTarget).StartsWith(wxT("t_"));
    EXPECT_EQ(l_pcEdge->GetAttribute(wxT("Multiplicity"))->GetValueString(), l_bIn ? "1" : "2");
    auto* l_pcGraphic = dynamic_cast<KR_GR_Edge*>(l_pcEdge->GetGraphics()->front());
    ASSERT_NE(l_pcGraphic, nullptr);
    EXPECT_EQ(l_pcGraphic->GetSource(), l_pcSource->GetGraphics()->front());
    EXPECT_EQ(l_pcGraphic->GetTarget(), l_pcTarget->GetGraphics()->front());
  }
  EXPECT_EQ(l_cExport.m_nStandardArcCount, 4);

  // The counts are those of the library's own unfolding of the net.
  EXPECT_EQ(size_t(l_cExport.m_nPlaceCount), l_cLibrary.GetUnfoldedNet()->places_->size());
  EXPECT_EQ(size_t(l_cExport.m_nTransitionCount), l_cLibrary.GetUnfoldedNet()->transitions_->size());
  EXPECT_EQ(size_t(l_cExport.m_nStandardArcCount), l_cLibrary.GetUnfoldedNet()->nrArcs());

  l_cExport.Reset();
  EXPECT_EQ(GraphDump(l_cNet.Graph()), l_sBefore);
  l_cExport.Reset();
  EXPECT_EQ(GraphDump(l_cNet.Graph()), l_sBefore);
}

TEST(CpnExportUnfolding, AnArcTheNetLacksFailsTheExportAndLeavesTheNet) {
  ExportNet l_cNet;
  // A reset arc that sets S to one token: the unfolding puts the token back through an arc
  // from t to S, which the coloured net does not have.
  KR_DS_Node* l_pcS = Placed(l_cNet.m_cNet.Place(wxT("S"), wxT("A"), {{wxT("1"), wxT("1")}}), 400, 200);
  DrawnArc(l_cNet.Graph(), l_pcS, l_cNet.m_pcT, wxT("1`1"), wxT("Reset Edge"));
  const std::string l_sBefore = GraphDump(l_cNet.Graph());
  korvel_test::LogCapture l_cLog;
  KR_DS_ColPN_ExportUnfolding l_cExport;
  l_cExport.SetGraph(l_cNet.Graph());
  l_cExport.m_bGecodeEngine = true;
  EXPECT_FALSE(l_cExport.Start());
  EXPECT_TRUE(l_cLog.Contains("t+S+Edge"));
  EXPECT_EQ(GraphDump(l_cNet.Graph()), l_sBefore);
  EXPECT_TRUE(l_cExport.m_lCreatedEdges.empty());
  EXPECT_TRUE(l_cExport.m_mCreatedPlaces.empty());
}

}  // namespace
