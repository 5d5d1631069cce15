// Reads a node-set file (".inv", ".res") into a node vector system for the nodes of one graph.
#pragma once
#include <wx/string.h>

#include "kr_core/KR_Error.h"

class KR_DS_Graph;
class KR_DS_NodeVectorSystem;

class KR_VectorReader : public KR_Error {
 public:
  // The graph is not owned.
  explicit KR_VectorReader(KR_DS_Graph* p_pcGraph) : m_pcGraph(p_pcGraph) {}
  virtual ~KR_VectorReader() = default;

  // Fills the system: information text, node list, vectors, bounds, names and comments. False,
  // with the reason in the error text, when the file cannot be read, names no kind of node,
  // lists no node of that kind, or holds an entry that is incomplete or names an unknown node or
  // vector; the vectors completed before the fault stay in the system.
  virtual bool Read(KR_DS_NodeVectorSystem* p_pcNvms, const wxString& p_sPath);

 private:
  KR_DS_Graph* m_pcGraph;
};
