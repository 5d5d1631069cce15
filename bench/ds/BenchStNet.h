// A stochastic net built node by node for the simulator benchmarks.
#pragma once
#include <memory>

#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_EventSPN.h"

// Owns both the net class and the graph built on it. The net class is declared first because the
// graph's constructor takes its address, and members are destroyed in reverse order, so it also
// outlives the graph.
struct BenchStNet {
  KR_DS_EventSPN m_cNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;

  BenchStNet() : m_pcGraph(std::make_unique<KR_DS_Graph>(&m_cNetclass)) {}
  KR_DS_Node* Node(const wxString& p_sClass, const wxString& p_sName) {
    KR_DS_Node* l_pcNode = m_pcGraph->GetNodeclass(p_sClass)->NewElement(1);
    l_pcNode->GetAttribute(wxT("Name"))->SetValueString(p_sName, true);
    return l_pcNode;
  }
  KR_DS_Node* Transition(const wxString& p_sName, const wxString& p_sRate) {
    KR_DS_Node* l_pcNode = Node(wxT("Transition"), p_sName);
    // The rate goes into column 1 of the first row; no row is appended here.
    static_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(wxT("FunctionList")))->SetCell(0, 1, p_sRate);
    return l_pcNode;
  }
  void Arc(KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo) {
    // Sets no weight, so the arc keeps what the edge class gives it.
    m_pcGraph->GetEdgeclass(wxT("Edge"))->NewElement(1, nullptr, nullptr)->SetNodes(p_pcFrom, p_pcTo);
  }
};
