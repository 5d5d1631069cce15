// Moves edges into another edge class of the same net where the net class allows the new
// kind between the same ends: the arrow heads are redrawn for the new class, and a
// multiplicity is taken from the new class (inhibitor, read, equal) or dropped and freed
// (reset). Opens no window but the report box.
#pragma once
#include <wx/string.h>

#include <vector>

#include "kr_core/KR_Error.h"

class KR_Data;
class KR_DS_Edge;
class KR_DS_Edgeclass;
class KR_DS_Graph;

class KR_DS_ConvertEdges : public KR_Error {
 public:
  explicit KR_DS_ConvertEdges(KR_DS_Graph* p_pcGraph) : m_pcGraph(p_pcGraph) {}

  // Display names of the arc classes (KR_DS_Edgeclass::IsArc; not modifier arcs) other than the
  // source's, in the graph's order.
  std::vector<wxString> GetPossibleConversionType(const wxString& p_sSourceClass) const;
  // Converts the edges among the elements; an edge the net class refuses in the new class
  // stays as it is, with an error line. "source->target" of each converted edge goes to
  // p_pvConverted. False without graph or target class.
  bool ConvertEdges(const std::vector<KR_Data*>& p_vElements, const wxString& p_sTargetDisplay,
                    std::vector<wxString>* p_pvConverted);

 private:
  void RedrawArrows(KR_DS_Edge* p_pcEdge, KR_DS_Edgeclass* p_pcTarget);
  void ChangeInscription(KR_DS_Edge* p_pcEdge, KR_DS_Edgeclass* p_pcTarget);

  KR_DS_Graph* m_pcGraph;
};
