// The base of the text exporters: before a writer runs, the net is copied into the neutral
// records of KR_ExportRecords.h, filed in ordered maps by id and by name (the arc ends by the
// id of the node they are filed under), which the writer then reads instead of the graph.
// The object owns the records and the arc lists; ClearMaps deletes them.
#pragma once
#include <wx/ffile.h>
#include <wx/string.h>

#include <list>
#include <map>

#include "export/KR_ExportRecords.h"
#include "export/KR_ExportRoutine.h"
#include "kr_core/KR_Error.h"

class KR_DS_Graph;
class KR_DS_Node;

class KR_ExportPT : public KR_ExportRoutine, public KR_Error {
 public:
  KR_ExportPT() = default;
  // Deletes every record still held, then closes the file.
  ~KR_ExportPT() override;
  KR_ExportPT(const KR_ExportPT&) = delete;
  KR_ExportPT& operator=(const KR_ExportPT&) = delete;

  // Deletes every record and arc list and leaves all maps empty.
  void ClearMaps();
  // Files a record per place, continuous place, transition (of the four discrete kinds),
  // continuous transition and parameter of m_graph. A second holder of a name within a kind
  // gets the name "<prefix><id>_<name>_" (logged as a warning). False without a graph, and
  // at the first node whose id its kind already holds (the error is logged and recorded).
  // Expects empty maps.
  bool InitNodes();

  typedef std::list<KR_DiscrArc*> KR_DiscrArcList;
  typedef std::list<KR_ContArc*> KR_ContArcList;

 protected:
  KR_MDI_Doc* m_doc = nullptr;
  KR_DS_Graph* m_graph = nullptr;
  wxString m_fileName;
  wxFFile m_file;

  std::map<long, KR_Place*> m_mPlaceIds;
  std::map<wxString, KR_Place*> m_mPlaceNames;
  std::map<long, KR_ContPlace*> m_mContPlaceIds;
  std::map<wxString, KR_ContPlace*> m_mContPlaceNames;
  std::map<long, KR_Transition*> m_mTransitionIds;
  std::map<wxString, KR_Transition*> m_mTransitionNames;
  std::map<long, KR_ContTransition*> m_mContTransitionIds;
  std::map<wxString, KR_ContTransition*> m_mContTransitionNames;
  std::map<long, KR_Parameter*> m_mParameterIds;
  std::map<wxString, KR_Parameter*> m_mParameterNames;
  // Arcs out of discrete transitions, by their target.
  std::map<long, KR_DiscrArcList*> m_mPlaceInArcs;
  // Arcs out of places, by the place.
  std::map<long, KR_DiscrArcList*> m_mPlaceOutArcs;
  // Arcs out of places, by their target.
  std::map<long, KR_DiscrArcList*> m_mTransitionInArcs;
  // Arcs out of discrete transitions, by the transition.
  std::map<long, KR_DiscrArcList*> m_mTransitionOutArcs;
  std::map<long, KR_ContArcList*> m_mContPlaceInArcs;
  std::map<long, KR_ContArcList*> m_mContPlaceOutArcs;
  std::map<long, KR_ContArcList*> m_mContTransitionInArcs;
  std::map<long, KR_ContArcList*> m_mContTransitionOutArcs;
  std::map<long, KR_Constant*> m_mConstantIds;
  std::map<wxString, KR_Constant*> m_mConstantNames;

 private:
  // Files one node's record under its id and its (possibly new) name; false for an id the
  // kind holds already.
  template <class RECORD, class MAKE>
  bool Collect(KR_DS_Node* p_pcNode, std::map<long, RECORD*>& p_rIds, std::map<wxString, RECORD*>& p_rNames,
               const wxString& p_sPrefix, const wxString& p_sKind, MAKE p_fMake);
};

// Deletes the records of one kind and empties both of its maps.
template <class RECORD>
void ClearIdNameMaps(std::map<long, RECORD*>& p_rIds, std::map<wxString, RECORD*>& p_rNames) {
  for (auto& l_rEntry : p_rIds) delete l_rEntry.second;
  p_rIds.clear();
  p_rNames.clear();
}

// Deletes the arc records and lists of one arc map and empties it.
template <class ARC>
void ClearArcMap(std::map<long, std::list<ARC*>*>& p_rMap) {
  for (auto& l_rEntry : p_rMap) {
    if (!l_rEntry.second) continue;
    for (ARC* l_pcArc : *l_rEntry.second) delete l_pcArc;
    delete l_rEntry.second;
  }
  p_rMap.clear();
}
