// Plain nets for the tests of the net builders: nodes and arcs of any class of a real net
// class, named and weighted as a user writes them, and the document name that the user
// services answer for a graph.
#pragma once
#include <wx/string.h>

#include <memory>
#include <string>

#include "kr_core/tools/KR_AbstractNetBuilder.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"

class KR_DS_Edge;
class KR_DS_Metadata;
class KR_DS_Node;

namespace ds_test {

class PlainNet {
 public:
  explicit PlainNet(KR_DS_Netclass* p_pcNetclass);
  ~PlainNet();

  // A node of the class; a place gets its marking.
  KR_DS_Node* Node(const wxString& p_sClass, const wxString& p_sName, const wxString& p_sMarking = wxString());
  // An arc of the class with its multiplicity (left as made when empty).
  KR_DS_Edge* Arc(KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo, const wxString& p_sClass = wxT("Edge"),
                  const wxString& p_sWeight = wxString());
  // A new element of the metadata class.
  KR_DS_Metadata* Metadata(const wxString& p_sClass);
  KR_DS_Graph* Graph() { return m_pcGraph.get(); }

 private:
  std::unique_ptr<KR_DS_Netclass> m_pcNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
};

// Answers every graph's document name with the given text while it lives.
class DocumentName {
 public:
  explicit DocumentName(const wxString& p_sName) : m_fPrevious(KR_AbstractNetBuilder::DocumentNames()) {
    KR_AbstractNetBuilder::DocumentNames() = [p_sName](KR_DS_Graph*) { return p_sName; };
  }
  ~DocumentName() { KR_AbstractNetBuilder::DocumentNames() = m_fPrevious; }

 private:
  KR_AbstractNetBuilder::DocumentNameSource m_fPrevious;
};

// The lines of a net dump that begin with the word.
std::string Lines(const std::string& p_sDump, const std::string& p_sWord);

}  // namespace ds_test
