// Fault trees drawn in new documents of the running program, for the tools that rewrite them:
// nodes placed on the canvas and edges drawn through the net class's rules, as a user would,
// shared events marked logical, the truth table of the top event (the analyses' oracle) and
// the node counts.
#pragma once
#include <wx/string.h>

#include <string>
#include <vector>

#include "../ds/FaultTreeOracle.h"
#include "DocumentFixture.h"

class KR_DS_Graph;
class KR_DS_Node;
class KR_MDI_View;

class FaultTreeEditTest : public DocumentTest {
 protected:
  // Starts the program without a net and opens a new document of the net class.
  void SetUpTree(const wxString& p_sNetclass);
  // A new document of the net class, shown; it becomes the fixture's document.
  KR_MDI_Doc* NewTree(const wxString& p_sNetclass);

  KR_DS_Node* Node(const wxChar* p_pchClass);
  // A basic event with the identifier; a shared one is logical and may feed several gates.
  KR_DS_Node* Leaf(long p_nId, bool p_bShared = false);
  KR_DS_Node* Gate(const wxChar* p_pchClass, const std::vector<KR_DS_Node*>& p_vInputs);
  KR_DS_Node* Top(KR_DS_Node* p_pcInput);
  // An edge from the input to the node above, through the rules; whether it was made.
  bool Edge(KR_DS_Node* p_pcInput, KR_DS_Node* p_pcAbove);
  // A random tree of AND, OR and NEG gates over leaves 1 to p_nLeaves, some of them shared,
  // under a NEG gate over a gate; its top event.
  KR_DS_Node* RandomTree(unsigned p_nSeed, int p_nLeaves);

  // The nodes of the document's graph, all classes, and those of one class.
  size_t Nodes(KR_DS_Graph* p_pcGraph = nullptr) const;
  size_t Count(const wxChar* p_pchClass, KR_DS_Graph* p_pcGraph = nullptr) const;
  // The first node of the class, or null.
  static KR_DS_Node* First(KR_DS_Graph* p_pcGraph, const wxChar* p_pchClass);
  // The truth table of the graph's (first) top event.
  static ds_test::FaultTreeTable Table(KR_DS_Graph* p_pcGraph);
  // "class(inputs' classes)" of a node, inputs in edge order.
  static std::string Inputs(KR_DS_Node* p_pcNode);

  KR_MDI_Doc* m_pcDoc = nullptr;
  KR_MDI_View* m_pcView = nullptr;
  KR_DS_Graph* m_pcGraph = nullptr;
  int m_nPlaced = 0;
};
