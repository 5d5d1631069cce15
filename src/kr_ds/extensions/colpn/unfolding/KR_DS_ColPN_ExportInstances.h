// What the unfolding of the exports describes of the unfolded net when it leaves the graph
// alone: each instance and each unfolded edge as a copy of its coloured element would differ
// from it. A writer writes the coloured elements in their stead with these values; it needs
// no unfolding holder to read them.
#pragma once
#include <wx/string.h>

#include <cstdint>
#include <map>
#include <vector>

#include "kr_ds/extensions/colpn/unfolding/KR_CPN_UnfoldedNet.h"

class KR_DS_Edge;
class KR_DS_Node;

// An instance described rather than placed into the graph: what a clone of its coloured node
// would differ in. A writer writes the coloured node in its stead with these values.
struct KR_CPN_DescribedInstance {
  KR_DS_Node* m_pcColoured = nullptr;
  unsigned m_nNumber = 0;  // among the coloured node's instances: its drawing's shift
  wxString m_sName;
  bool m_bMarking = false;  // a coloured net's place: "Marking" gets m_sMarking
  wxString m_sMarking;
  const KR_CPN_UnfoldedTransInfo* m_pcTransition = nullptr;  // a transition's rate functions
  int64_t m_nIdValue = -2;  // the value its "ID" attribute draws when it is made
  unsigned m_nEdges = 0;
  // Filled by the writer: the ids written for the node and for each of its drawings.
  int64_t m_nWrittenId = -1;
  std::vector<int64_t> m_vWrittenGraphics;
};
// The described instances of one node class by name.
typedef std::map<wxString, KR_CPN_DescribedInstance> KR_CPN_DescribedInstances;
// An unfolded edge described: its coloured edge between two described instances.
struct KR_CPN_DescribedEdge {
  KR_DS_Edge* m_pcColoured = nullptr;
  KR_CPN_DescribedInstance* m_pcSource = nullptr;
  KR_CPN_DescribedInstance* m_pcTarget = nullptr;
  bool m_bMultiplicity = false;  // "Multiplicity" gets m_sMultiplicity
  wxString m_sMultiplicity;
};
