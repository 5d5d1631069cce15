// What the conversion tests share: drawing a small net into a document's graph, the native
// writer's text of a graph, a fresh graph of a target class to read a file into, and the
// checks of a written file.
#pragma once
#include <wx/string.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class KR_DS_Edge;
class KR_DS_Graph;
class KR_DS_Metadata;
class KR_DS_Netclass;
class KR_DS_Node;
class wxXmlNode;

namespace conversion_test {

// Draws nodes by class and name, and edges between them, into a graph.
class NetBuilder {
 public:
  explicit NetBuilder(KR_DS_Graph* p_pcGraph) : m_pcGraph(p_pcGraph) {}
  KR_DS_Node* Node(const wxString& p_sClass, const wxString& p_sName, unsigned p_nNet = 1);
  KR_DS_Edge* Edge(const wxString& p_sClass, const wxString& p_sFrom, const wxString& p_sTo,
                   const wxString& p_sMultiplicity = wxString());
  // An edge whose line bends twice on its way: (10,10) (60,15) (70,90) (120,100).
  KR_DS_Edge* BentEdge(const wxString& p_sClass, const wxString& p_sFrom, const wxString& p_sTo);
  // A constant of that type (where the class allows it) with that value in its first set.
  KR_DS_Metadata* Constant(const wxString& p_sName, const wxString& p_sType, const wxString& p_sValue);
  KR_DS_Node* operator[](const wxString& p_sName) { return m_mNodes.at(p_sName); }

 private:
  KR_DS_Graph* m_pcGraph;
  std::map<wxString, KR_DS_Node*> m_mNodes;
};

std::string ReadText(const std::string& p_sPath);
// The native writer's text of the graph: what the net in memory holds.
std::string Dump(KR_DS_Graph* p_pcGraph);
// Whether xmllint takes the file as well-formed XML; a failure (and false) when xmllint takes a
// broken file too.
bool XmllintAccepts(const std::string& p_sPath);
// The coloured syntax check of the graph: whether it passed, and the reports it made, each
// followed by " | ".
std::string SyntaxReports(KR_DS_Graph* p_pcGraph, bool* p_pbPassed);

// A fresh graph of the program's net class of that name, with its class (both null when
// there is no such class).
struct TargetGraph {
  std::unique_ptr<KR_DS_Netclass> m_pcNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
};
TargetGraph GraphOf(const wxString& p_sNetclass);
size_t NodesOf(KR_DS_Graph* p_pcGraph, const wxString& p_sClass);
size_t EdgesOf(KR_DS_Graph* p_pcGraph, const wxString& p_sClass);

// The children of that name of an element of a written file.
std::vector<wxXmlNode*> Children(wxXmlNode* p_pcNode, const char* p_pchName);
// Visits every element below that one, depth first.
void Walk(wxXmlNode* p_pcNode, const std::function<void(wxXmlNode*)>& p_fVisit);

}  // namespace conversion_test
