// Small hand-made nets for the interaction tests: a place/transition net and a reachability
// graph of it, built without documents, with helpers that find and check their elements.
#pragma once
#include <wx/string.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/netclasses/KR_DS_ReachabilityGraph.h"
#include "kr_ds/netclasses/KR_DS_SimplePed.h"

class KR_Data;
class KR_DS_Edge;
class KR_DS_Node;
class KR_GM_Docmanager;
class KR_MDI_Doc;

namespace ia_test {

// p1 (marking 0), p2 (1), p3 (3), p4 (10); t1 with the arcs p1 -> t1 -> p2.
// States s0 "p1", s1 "p2; p3", s2 "(2) p2" and an edge s0 -> s1 firing t1.
class Nets {
 public:
  Nets();
  ~Nets();

  KR_DS_Graph* Pn() { return m_pcPn.get(); }
  KR_DS_Graph* Rg() { return m_pcRg.get(); }
  KR_DS_Node* Place(const wxString& p_sName, const wxString& p_sMarking);
  KR_DS_Node* Transition(const wxString& p_sName);
  KR_DS_Node* State(const wxString& p_sName, const wxString& p_sPlaces);
  KR_DS_Edge* Arc(KR_DS_Graph* p_pcGraph, KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo);
  // The node of the graph whose "Name" is the text.
  KR_DS_Node* Find(KR_DS_Graph* p_pcGraph, const wxString& p_sName);
  KR_DS_Node* P(const wxString& p_sName) { return Find(Pn(), p_sName); }
  KR_DS_Node* S(const wxString& p_sName) { return Find(Rg(), p_sName); }

 private:
  KR_DS_SimplePed m_cPnClass;
  KR_DS_ReachabilityGraph m_cRgClass;
  std::unique_ptr<KR_DS_Graph> m_pcPn;
  std::unique_ptr<KR_DS_Graph> m_pcRg;
};

// Graphs open as documents of a document manager of their own, without windows; the documents
// let go of the graphs (their owners keep them) when this goes.
class OpenDocs {
 public:
  OpenDocs();
  ~OpenDocs();
  void Open(const wxString& p_sFile, KR_DS_Graph* p_pcGraph);

 private:
  std::unique_ptr<KR_GM_Docmanager> m_pcDocmanager;
  std::vector<KR_MDI_Doc*> m_vDocs;
};

// "Name" of each entry (an attribute's value for attributes), space separated.
std::string Names(const std::list<KR_Data*>& p_lElements);
// The names of the element's attributes that begin with "#IA#", with their values:
// "name=value" space separated.
std::string Markers(KR_Data* p_pcElement);
// Whether any node or edge of the graph carries a "#IA#" attribute or a non-zero state.
bool AnyMark(KR_DS_Graph* p_pcGraph);

}  // namespace ia_test
