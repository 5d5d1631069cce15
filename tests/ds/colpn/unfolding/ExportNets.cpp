/*
 * Builds the net used by the export tests and turns graphs and tables into plain text that can be
 * compared with ==. The net is made in steps that depend on each other: nodes are created and
 * positioned first, then arcs are attached to the nodes' graphics. The dump and the cell reader
 * only read, so a dump taken before and after an operation shows whether the graph changed.
 */
#include "ExportNets.h"

#include <gtest/gtest.h>

#include <sstream>

#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_ColHPN.h"
#include "kr_gr/KR_Graphic.h"

namespace ds_test {

const char* const EXPORT_DECLARATIONS = R"(
    colorset: A | int | 1-2
    variable: x | A
)";

// The expectation does not stop the test, so the check is repeated before front() is called.
// Returning the node lets a call wrap its creation.
KR_DS_Node* Placed(KR_DS_Node* p_pcNode, double p_dX, double p_dY) {
  EXPECT_FALSE(p_pcNode->GetGraphics()->empty());
  if (!p_pcNode->GetGraphics()->empty()) p_pcNode->GetGraphics()->front()->SetPosXY(p_dX, p_dY);
  return p_pcNode;
}

// Both nodes must already have a graphic, since the arc is attached to the first one of each.
KR_DS_Edge* DrawnArc(KR_DS_Graph* p_pcGraph, KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo, const wxString& p_sText,
                     const wxString& p_sClass) {
  KR_DS_Edge* l_pcArc = p_pcGraph->GetEdgeclass(p_sClass)->NewElement(1, p_pcFrom->GetGraphics()->front(),
                                                                         p_pcTo->GetGraphics()->front());
  EXPECT_NE(l_pcArc, nullptr);
  if (!l_pcArc) return nullptr;
  auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(l_pcArc->GetAttribute(KR_DS_CPN_INSCRIPTION));
  // The inscription text goes into column 1 of the first row; column 0 is left as it was created.
  if (l_pcTable) l_pcTable->SetCell(0, 1u, p_sText);
  return l_pcArc;
}

// Classes and elements are written in the graph's own order, so two graphs with equal content in a
// different order give different texts.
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
      // An edge's line does not name its ends, so these two counts are what tie arcs to their
      // nodes in the dump.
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

// The node must have a Name attribute, as the result of the lookup is used directly.
wxString NameOf(KR_DS_Node* p_pcNode) { return p_pcNode->GetAttribute(wxT("Name"))->GetValueString(); }

ExportNet::ExportNet() : m_cNet(new KR_DS_ColHPN, EXPORT_DECLARATIONS) {
  m_pcP = Placed(m_cNet.Place(wxT("P"), wxT("A"), {{wxT("all()"), wxT("1")}}), 100, 50);
  m_pcQ = Placed(m_cNet.Place(wxT("Q"), wxT("A"), {{wxT("2"), wxT("4")}}), 300, 50);
  m_pcT = Placed(m_cNet.Transition(wxT("t"), wxT("")), 200, 120);
  DrawnArc(Graph(), m_pcP, m_pcT, wxT("x"));
  DrawnArc(Graph(), m_pcT, m_pcQ, wxT("2`x"));
}

// The labels come first, so row n of the table is at index n + 1. A table without rows still gives
// one entry, which tells it from a missing table.
std::vector<std::vector<std::string>> Cells(KR_DS_ColListAttribute* p_pcTable) {
  std::vector<std::vector<std::string>> l_vCells;
  if (!p_pcTable) return l_vCells;
  std::vector<std::string> l_vLabels;
  for (unsigned l_nCol = 0; l_nCol < p_pcTable->GetColCount(); ++l_nCol)
    l_vLabels.push_back(p_pcTable->GetColLabel(l_nCol).utf8_string());
  l_vCells.push_back(l_vLabels);
  for (unsigned l_nRow = 0; l_nRow < p_pcTable->GetRowCount(); ++l_nRow) {
    std::vector<std::string> l_vRow;
    for (unsigned l_nCol = 0; l_nCol < p_pcTable->GetColCount(); ++l_nCol)
      l_vRow.push_back(p_pcTable->GetCell(l_nRow, l_nCol).utf8_string());
    l_vCells.push_back(l_vRow);
  }
  return l_vCells;
}

}  // namespace ds_test
