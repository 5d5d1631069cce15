// The unfolding holder of the exports that write a coloured net as a plain one: after the
// unfolding it writes the unfolded net into the coloured net's own graph as plain elements
// (clones of the coloured places, transitions and edges, renamed, moved to the right of the
// drawing and given the unfolded markings, multiplicities and rate functions), which the export
// then writes. Reset removes them again. The elements belong to their classes in the graph; the
// holder only lists them.
#pragma once
#include <list>
#include <map>
#include <set>

#include "kr_ds/extensions/colpn/KR_DS_ColPN_Unfolding.h"

class KR_DS_Edge;
class KR_DS_Node;

class KR_DS_ColPN_ExportUnfolding : public KR_DS_ColPN_Unfolding {
 public:
  typedef std::map<wxString, KR_DS_Node*> NodeMap;

  KR_DS_ColPN_ExportUnfolding();
  ~KR_DS_ColPN_ExportUnfolding() override;

  // Creates the plain elements. False when the results name a place, transition, place
  // instance or edge that the graph lacks (each named in an error); the elements created so far
  // are then removed again, so the coloured net stays as it was.
  bool ProcessResult() override;
  // Fills the lookup maps of the coloured places, transitions and edges, and the net size.
  void Initialize();
  // The horizontal extent of the place drawing: the step between the copies of one node.
  double GetNetSize();
  void GetOldTransitons(const wxString& p_sNodeClass);
  bool CreateDuplicatePlaceInstances();
  bool CreateDuplicateTransInstances();
  bool CreateDuplicatePlaceNodeType(KR_CPN_UnfoldedPlaces& p_mmResults, const wxString& p_sNodeClass,
                                    NodeMap& p_mInstances);
  bool CreateDuplicateTransNodeType(KR_CPN_UnfoldedTransitions& p_mmResults, const wxString& p_sNodeClass,
                                    NodeMap& p_mInstances);
  bool CreateDuplicateEdge(KR_DS_Node* p_pcColoredTrans, KR_DS_Node* p_pcNewTrans, KR_CPN_UnfoldedArcInfo& p_cArc,
                           bool p_bInput);
  // Removes (and deletes) the created nodes of the map that no created edge touches.
  void RemoveIsolatedNoed(NodeMap* p_pmInstances);
  // Removes and deletes every created element; a second call finds nothing left.
  void Reset();

  double m_dNetSize = 0;
  NodeMap m_mColoredPlaces;
  NodeMap m_mColoredTransitions;
  std::map<wxString, KR_DS_Edge*> m_mColoredEdges;
  NodeMap m_mCreatedPlaces;
  NodeMap m_mCreatedContPlaces;
  NodeMap m_mCreatedTransitions;
  NodeMap m_mCreatedContTransitions;
  NodeMap m_mCreatedImmTransitions;
  NodeMap m_mCreatedDetTransitions;
  NodeMap m_mCreatedSchedTransitions;
  std::list<KR_DS_Edge*> m_lCreatedEdges;

 private:
  // A clone of the node in the class, named and moved by the instance number; null (with an
  // error) when the class is missing.
  KR_DS_Node* CloneNode(KR_DS_Node* p_pcNode, const wxString& p_sNodeClass, const wxString& p_sName,
                        unsigned p_nInstance);
  // Rebuilds the clone's rate table from the record's functions.
  void RebuildRates(KR_DS_Node* p_pcClone, const wxString& p_sNodeClass, const KR_CPN_UnfoldedTransInfo& p_rcInfo);
  // Logs the missing element and marks the copy as failed.
  void Missing(const wxString& p_sText);
  // The seven instance maps with their node classes.
  std::vector<std::pair<NodeMap*, wxString>> InstanceMaps();

  // The name of a new instance: the unfolded name, or when another instance has it already,
  // that name with "_2", "_3", ... behind it, with a warning naming both.
  wxString DistinctName(const wxString& p_sName, const wxString& p_sNode, const wxString& p_sColour);

  bool m_bComplete = true;
  // The place instances by coloured place and colour, and the names given so far.
  std::map<wxString, KR_DS_Node*> m_mPlaceInstances;
  std::set<wxString> m_sInstanceNames;
};
