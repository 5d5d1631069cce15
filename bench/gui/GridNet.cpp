/*
 * Builds the net as a graph in memory and saves it as a native file. All nodes are made first and
 * their graphics kept by node number, because edges are attached to graphics and may point back to
 * earlier nodes. It needs the running program, whose document manager supplies the net class;
 * without that template, or when writing fails, the result is an empty string.
 */
#include "GridNet.h"

#include <wx/filename.h>

#include <vector>

#include "kr_core/KR_XmlWriter.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/korvel.h"
#include "kr_gui/mdi/KR_GM_DocTemplate.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"

std::string KR_BenchWriteGridNet(long p_nNodes, long p_nColumns, bool p_bMarked, const char* p_pchPrefix) {
  KR_GM_DocTemplate* l_pcTemplate = wxGetApp().GetDocmanager()->GetTemplate(wxT("Petri Net"));
  if (!l_pcTemplate) return std::string();
  KR_DS_Graph l_cGraph(l_pcTemplate->GetNetclass());
  std::vector<KR_Graphic*> l_vNodes;
  l_vNodes.reserve(p_nNodes);
  for (long l_n = 0; l_n < p_nNodes; ++l_n) {
    long l_nColumn = l_n % p_nColumns, l_nRow = l_n / p_nColumns;
    bool l_bPlace = (l_nColumn + l_nRow) % 2 == 0;
    KR_DS_Node* l_pcNode =
        l_cGraph.GetNodeclass(l_bPlace ? wxT("Place") : wxT("Transition"))->NewElement(1);
    l_pcNode->GetAttribute(wxT("Name"))->SetValueString(wxString::Format(wxT("n%ld"), l_n), false);
    if (l_bPlace && p_bMarked)
      l_pcNode->GetAttribute(wxT("Marking"))->SetValueString(wxString::Format(wxT("%ld"), l_n % 5), false);
    KR_Graphic* l_pcGraphic = l_pcNode->GetGraphics()->front();
    l_pcGraphic->SetPosXY(30.0 + 60.0 * l_nColumn, 30.0 + 60.0 * l_nRow);
    l_vNodes.push_back(l_pcGraphic);
  }
  KR_DS_Edgeclass* l_pcEdges = l_cGraph.GetEdgeclass(wxT("Edge"));
  for (long l_n = 0; l_n < p_nNodes; ++l_n) {
    // The last column wraps to the start of its own row and the last row to the top: with 4
    // columns and 8 nodes, node 3 leads to 0 and 7, node 7 to 4 and 3. p_nNodes must be a multiple
    // of p_nColumns, and both columns and rows even in number, for wrapped edges to join unlike
    // nodes.
    long l_nRight = (l_n % p_nColumns == p_nColumns - 1) ? l_n - p_nColumns + 1 : l_n + 1;
    long l_nBelow = (l_n + p_nColumns) % p_nNodes;
    for (long l_nTo : {l_nRight, l_nBelow})
      l_pcEdges->NewElement(1, nullptr, nullptr)->SetNodes(l_vNodes[l_n], l_vNodes[l_nTo], nullptr);
  }
  std::string l_sFile = (wxFileName::CreateTempFileName(wxString::FromUTF8(p_pchPrefix)) + wxT(".pn")).utf8_string();
  KR_XmlWriter l_cWriter;
  if (!l_cWriter.Write(&l_cGraph, wxString::FromUTF8(l_sFile), false)) return std::string();
  return l_sFile;
}
