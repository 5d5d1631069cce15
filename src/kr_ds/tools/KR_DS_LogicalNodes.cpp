/*
 * Gathers the rows from which a drawing or a node is picked, without changing the graph.
 * DuplicateRows counts arc ends per drawing and MergeRows counts drawings per node, both only on
 * the net m_nNet; both then go through SortRows on column 1. A missing graph or an unknown class
 * gives an empty result, not an error.
 */
#include "kr_ds/tools/KR_DS_LogicalNodes.h"

#include <algorithm>
#include <map>

#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_gr/KR_GR_Edge.h"
#include "kr_gr/KR_Graphic.h"

namespace {

wxString NameOf(KR_DS_Node* p_pcNode) {
  KR_DS_Attribute* l_pcName = p_pcNode->GetFirstAttributeByType(KR_ATTRIBUTE_NAME);
  return l_pcName ? l_pcName->GetValueString() : wxString();
}

// The row only points to the graphic and does not own it, so rows must not be used once the
// graphic is gone.
std::unique_ptr<KR_LogicalNodeRow> NewRow(KR_Graphic* p_pcGraphic, int64_t p_nCount,
                                          const wxString& p_sName) {
  auto l_pcRow = std::make_unique<KR_LogicalNodeRow>();
  l_pcRow->m_pcGraphic = p_pcGraphic;
  l_pcRow->m_nCount = p_nCount;
  l_pcRow->m_sName = p_sName;
  return l_pcRow;
}

}  // namespace

// DuplicateRows and MergeRows look a class up by its display name, so these texts can be passed to
// them as they are.
std::vector<wxString> KR_DS_LogicalNodes::GetClasses() const {
  std::vector<wxString> l_vClasses;
  if (!m_pcGraph) return l_vClasses;
  for (KR_DS_Nodeclass* l_pcClass : *m_pcGraph->GetNodeclasses())
    if (l_pcClass->GetShowInElementTree() && l_pcClass->HasAttributeType(KR_ATTRIBUTE_ID) &&
        l_pcClass->HasAttributeType(KR_ATTRIBUTE_LOGIC))
      l_vClasses.push_back(l_pcClass->GetDisplayName());
  return l_vClasses;
}

// Each edge is counted once, whatever net it is drawn in; m_nNet plays no part here.
size_t KR_DS_LogicalNodes::CountEdges() const {
  size_t l_nEdges = 0;
  if (m_pcGraph)
    for (KR_DS_Edgeclass* l_pcClass : *m_pcGraph->GetEdgeclasses())
      l_nEdges += l_pcClass->GetElements()->size();
  return l_nEdges;
}

KR_LogicalNodeRows KR_DS_LogicalNodes::DuplicateRows(const wxString& p_sClass,
                                                     int p_nMinimum) const {
  KR_LogicalNodeRows l_vRows;
  KR_DS_Nodeclass* l_pcClass = m_pcGraph ? m_pcGraph->GetNodeclassByDisplayedName(p_sClass)
                                         : nullptr;
  if (!l_pcClass) return l_vRows;
  for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
    // Counted per graphic, in the node's graphic order, so rows come out in a fixed order.
    std::vector<std::pair<KR_Graphic*, int64_t>> l_vCounts;
    // Leads from a drawing to its place in l_vCounts. Walking this map instead would order the
    // rows by pointer value.
    std::map<KR_Graphic*, size_t> l_mIndex;
    for (KR_Graphic* l_pcGraphic : *l_pcNode->GetGraphics())
      if (l_pcGraphic->GetNetnumber() == m_nNet) {
        l_mIndex[l_pcGraphic] = l_vCounts.size();
        l_vCounts.emplace_back(l_pcGraphic, 0);
      }
    // Lines are counted, not edges, and only those on the net that end at a drawing in l_mIndex.
    // With two lines leaving drawing A and one entering drawing B of the same node, A gets 2 and B
    // gets 1; a minimum of 2 then offers A alone. Counts start at 0, so a minimum of 0 also offers
    // drawings without arcs.
    auto l_fCount = [&](KR_EdgeList* p_plEdges, bool p_bAtSource) {
      for (KR_DS_Edge* l_pcEdge : *p_plEdges)
        for (KR_Graphic* l_pcGraphic : *l_pcEdge->GetGraphics()) {
          auto* l_pcLine = dynamic_cast<KR_GR_Edge*>(l_pcGraphic);
          if (!l_pcLine || l_pcLine->GetNetnumber() != m_nNet) continue;
          auto l_it = l_mIndex.find(p_bAtSource ? l_pcLine->GetSource() : l_pcLine->GetTarget());
          if (l_it != l_mIndex.end()) ++l_vCounts[l_it->second].second;
        }
    };
    l_fCount(l_pcNode->GetSourceEdges(), true);
    l_fCount(l_pcNode->GetTargetEdges(), false);
    const wxString l_sName = NameOf(l_pcNode);
    for (const auto& l_cCount : l_vCounts)
      if (l_cCount.second >= p_nMinimum)
        l_vRows.push_back(NewRow(l_cCount.first, l_cCount.second, l_sName));
  }
  SortRows(&l_vRows, 1);
  return l_vRows;
}

KR_LogicalNodeRows KR_DS_LogicalNodes::MergeRows(const wxString& p_sClass, int p_nMinimum) const {
  KR_LogicalNodeRows l_vRows;
  KR_DS_Nodeclass* l_pcClass = m_pcGraph ? m_pcGraph->GetNodeclassByDisplayedName(p_sClass)
                                         : nullptr;
  if (!l_pcClass) return l_vRows;
  for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
    // The node's own drawings on the net, not the labels of its attributes.
    KR_GraphicList l_lInNet;
    for (KR_Graphic* l_pcGraphic : *l_pcNode->GetGraphics())
      if (l_pcGraphic->GetNetnumber() == m_nNet) l_lInNet.push_back(l_pcGraphic);
    // The size is made signed so that a negative minimum compares as a number and not as a huge
    // unsigned value. The test for empty is needed for a minimum of 0, as front() must have an
    // element.
    if (!l_lInNet.empty() && static_cast<int64_t>(l_lInNet.size()) >= p_nMinimum)
      l_vRows.push_back(NewRow(l_lInNet.front(), l_lInNet.size(), NameOf(l_pcNode)));
  }
  SortRows(&l_vRows, 1);
  return l_vRows;
}

// Rows that compare equal keep the order in which they were gathered, because the sort is stable.
void KR_DS_LogicalNodes::SortRows(KR_LogicalNodeRows* p_pvRows, int p_nColumn) {
  std::stable_sort(p_pvRows->begin(), p_pvRows->end(),
                   [p_nColumn](const std::unique_ptr<KR_LogicalNodeRow>& p_pcA,
                               const std::unique_ptr<KR_LogicalNodeRow>& p_pcB) {
                     // Equal rows must give false here, since std::stable_sort needs a strict
                     // ordering.
                     return KR_CompareFunction(p_pcA.get(), p_pcB.get(), p_nColumn) < 0;
                   });
}

// For the class "Place" and one row p1 with 3, the text is the heading line, then "Place,arcs",
// then "p1,3", each ended by a line break.
wxString KR_DS_LogicalNodes::DescribeRows(const wxString& p_sClass,
                                          const KR_LogicalNodeRows& p_vRows) {
  wxString l_sText = wxT("Number of arcs connected with ") + p_sClass + wxT(":\n") + p_sClass +
                     wxT(",arcs\n");
  for (const auto& l_pcRow : p_vRows)
    l_sText << l_pcRow->m_sName << wxT(",") << wxString::Format(wxT("%lld"),
                                                               static_cast<long long>(l_pcRow->m_nCount))
            << wxT("\n");
  return l_sText;
}
