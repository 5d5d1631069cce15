/*
 * Builds coloured nets through the graph classes and turns contest files into graphs, with helpers
 * for timing and load beside them. MoveNet fills in the declarations, makes its nodes with Node,
 * writes the marking with Rows and joins the nodes with Arc, which uses Rows again for its
 * inscription. Contest works apart from these and reports an unreadable file in its result instead
 * of throwing.
 */
#include "BenchColouredGraphs.h"

#include <chrono>
#include <fstream>
#include <iostream>

#include "DeclarationNets.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "zelk/andl/Reader.h"

namespace bench_nets {

KR_DS_Node* Node(KR_DS_Graph* p_pcGraph, const wxString& p_sClass, const wxString& p_sName) {
  KR_DS_Node* l_pcNode = p_pcGraph->GetNodeclass(p_sClass)->NewElement(1);
  l_pcNode->GetAttribute(wxT("Name"))->SetValueString(p_sName, false);
  return l_pcNode;
}

void Rows(KR_Data* p_pcData, const wxString& p_sTable, const std::vector<std::vector<wxString>>& p_vRows) {
  // p_sTable must name a column list attribute of the element, as the result of the cast is used
  // at once.
  auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(p_pcData->GetAttribute(p_sTable));
  l_pcTable->Clear();
  for (const auto& l_rvRow : p_vRows) {
    const unsigned l_nRow = l_pcTable->AppendEmptyRow();
    // Cells are filled by position from column 0; a shorter row leaves its remaining cells as
    // AppendEmptyRow made them.
    for (unsigned l_nCol = 0; l_nCol < l_rvRow.size(); ++l_nCol) l_pcTable->SetCell(l_nRow, l_nCol, l_rvRow[l_nCol]);
  }
}

void Arc(KR_DS_Graph* p_pcGraph, KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo, const wxString& p_sInscription) {
  KR_DS_Edge* l_pcArc = p_pcGraph->GetEdgeclass(KR_DS_EDGE)->NewElement(1, nullptr, nullptr);
  l_pcArc->SetNodes(p_pcFrom, p_pcTo);
  Rows(l_pcArc, KR_DS_CPN_INSCRIPTION, {{wxT("Main"), p_sInscription}});
}

KR_DS_Node* MoveNet(KR_DS_Graph* p_pcGraph, long p_nColours, const std::vector<std::vector<wxString>>& p_vMarking) {
  // Declares the N and x that the colour sets and inscriptions below refer to; 1000 colours give
  // "1-1000".
  korvel_test::FillAllDeclarations(p_pcGraph,
                                   wxString::Format(wxT("colorset: N | int | 1-%ld\nvariable: x | N\n"), p_nColours));
  KR_DS_Node* l_pcFrom = Node(p_pcGraph, wxT("Place"), wxT("from"));
  l_pcFrom->GetAttribute(wxT("Colorset"))->SetValueString(wxT("N"), true);
  Rows(l_pcFrom, wxT("MarkingList"), p_vMarking);
  KR_DS_Node* l_pcTo = Node(p_pcGraph, wxT("Place"), wxT("to"));
  l_pcTo->GetAttribute(wxT("Colorset"))->SetValueString(wxT("N"), true);
  KR_DS_Node* l_pcMove = Node(p_pcGraph, wxT("Transition"), wxT("move"));
  Arc(p_pcGraph, l_pcFrom, l_pcMove, wxT("x"));
  Arc(p_pcGraph, l_pcMove, l_pcTo, wxT("x"));
  return l_pcMove;
}

korvel_test::ContestGraph Contest(const std::string& p_sFile) {
  zelkmc::andl::reader l_cReader;
  // Without a buffer std::cout drops what the reader prints.
  std::streambuf* l_pcOut = std::cout.rdbuf(nullptr);
  bool l_bRead = false;
  try {
    l_bRead = l_cReader(p_sFile);
  } catch (const std::exception&) {
  }
  // Reached after an exception too, since the handler above swallows it; setting the buffer also
  // clears the error state that the null buffer caused.
  std::cout.rdbuf(l_pcOut);
  if (l_bRead) return korvel_test::ColouredGraphOf(*l_cReader.get());
  korvel_test::ContestGraph l_cNone;
  l_cNone.m_sRefusal = "unreadable";
  return l_cNone;
}

std::vector<std::unique_ptr<korvel_test::ContestGraph>>& Graphs() {
  // Holding pointers keeps each graph at its address when the vector grows.
  static std::vector<std::unique_ptr<korvel_test::ContestGraph>> s_vGraphs;
  return s_vGraphs;
}

double Seconds(const std::function<void()>& p_fRun) {
  const auto l_cStart = std::chrono::steady_clock::now();
  p_fRun();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - l_cStart).count();
}

double LoadAverage() {
  std::ifstream l_cIn("/proc/loadavg");
  // Stays -1 when the file cannot be opened; otherwise the first number, the one-minute average,
  // replaces it.
  double l_dLoad = -1;
  l_cIn >> l_dLoad;
  return l_dLoad;
}

}  // namespace bench_nets
