// Draws fault trees for the analysis tests: leaves with chosen identifiers (a logical copy is a
// second leaf with the same identifier), gates over their inputs in order, one top event, and
// random trees of every gate kind from a seed.
#pragma once
#include <wx/string.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../NetDrawing.h"
#include "kr_ds/netclasses/KR_DS_ExtendedFaultTree.h"

namespace ds_test {

class FaultTreeDrawing {
 public:
  FaultTreeDrawing();

  // A basic (or undeveloped) event carrying the identifier.
  KR_DS_Node* Leaf(long p_nId, const wxChar* p_pchClass = wxT("Basic Event"));
  // A node of the class with arcs from the inputs, in order; "M-OF-N" takes its M here.
  KR_DS_Node* Gate(const wxChar* p_pchClass, const std::vector<KR_DS_Node*>& p_vInputs,
                   long p_nM = 0);
  // The top event, fed by the input (none: a top event still without input).
  KR_DS_Node* Top(KR_DS_Node* p_pcInput);
  void Arc(KR_DS_Node* p_pcSource, KR_DS_Node* p_pcTarget) { m_cNet.Arc(p_pcSource, p_pcTarget); }

  // A random tree over at most p_nLeaves leaves of identifiers 1 to p_nLeaves, with AND, OR, NEG,
  // XOR, M-OF-N, COND (with parameters), intermediate events, shared leaves and logical copies;
  // returns its top event. Without negations it has no NEG and no XOR gate. Gates stand at most
  // p_nDepth deep and have at most p_nInputs inputs.
  KR_DS_Node* RandomTree(unsigned p_nSeed, int p_nLeaves, bool p_bNegations = true,
                         int p_nDepth = 4, int p_nInputs = 4);

  KR_DS_Graph* Graph() { return m_cNet.Graph(); }
  // Every leaf of the graph, in class and node order.
  std::vector<KR_DS_Node*> Leaves();

  // Sets the current value of an event's rate list ("Failure Rate", "Repair Rate").
  static void SetRate(KR_DS_Node* p_pcEvent, const wxChar* p_pchRate, double p_nValue);
  // The value text of the node's attribute.
  static std::string Value(KR_DS_Node* p_pcNode, const wxChar* p_pchAttribute);

 private:
  KR_DS_Node* Place(const wxChar* p_pchClass);

  KR_DS_ExtendedFaultTree m_cClass;
  NetDrawing m_cNet;
  int m_nPlaced = 0;
};

// The texts of an expression table, joined by blanks.
inline wxString Joined(const std::map<long, wxString>& p_mTable) {
  wxString l_sText;
  for (const auto& l_rEntry : p_mTable) l_sText << (l_sText.IsEmpty() ? wxT("") : wxT(" ")) << l_rEntry.second;
  return l_sText;
}

}  // namespace ds_test
