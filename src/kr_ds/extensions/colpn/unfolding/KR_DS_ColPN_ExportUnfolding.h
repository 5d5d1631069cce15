// The unfolding holder of the exports that write a coloured net as a plain one. After the
// unfolding it either writes the unfolded net into the coloured net's own graph as plain
// elements (clones of the coloured places, transitions and edges, renamed, moved to the right
// of the drawing and given the unfolded markings, multiplicities and rate functions), which
// Reset removes again, or only describes those elements, leaving the graph alone, for a writer
// that writes the coloured elements in their stead. Clones belong to their classes in the
// graph; the holder only lists them.
#pragma once
#include <list>
#include <map>
#include <set>
#include <vector>

#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_ExportInstances.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"

class KR_DS_ColListAttribute;
class KR_DS_Edge;
class KR_DS_Node;

class KR_DS_ColPN_ExportUnfolding : public KR_DS_ColPN_Unfolding {
 public:
  typedef std::map<wxString, KR_DS_Node*> NodeMap;

  // The instances and edges described rather than placed into the graph.
  typedef KR_CPN_DescribedInstance Instance;
  typedef KR_CPN_DescribedInstances InstanceMap;
  typedef KR_CPN_DescribedEdge InstanceEdge;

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
  // Notes a place instance left out with its marking, when that holds tokens.
  void NoteLeftOut(const wxString& p_sName, const wxString& p_sMarking);
  // Removes and deletes every created element; a second call finds nothing left.
  void Reset();
  // Takes the edges off the edge lists of their end nodes, and the ends off the edges.
  static void DetachFromEnds(const std::list<KR_DS_Edge*>& p_lEdges);
  // With false the unfolding only describes the instances and edges (the m_mDescribed* maps
  // and m_vDescribedEdges) and the graph is left alone: a writer that writes the coloured
  // elements in their stead needs no copies. The shift of a drawing is GetInstanceShift().
  void SetPlaceInstances(bool p_bPlace) { m_bPlaceInstances = p_bPlace; }
  double GetInstanceShift(unsigned p_nNumber) const { return (m_dNetSize + 50) * p_nNumber; }
  // The rate table of the node class rebuilt from the record's functions, under the set
  // names of the table the node had (p_vSets), with the set p_nChosen active (the first where
  // the table has no such row); false when the class has none.
  static bool RebuildRateTable(KR_DS_ColListAttribute* p_pcTable, const wxString& p_sNodeClass,
                               const std::vector<wxString>& p_vSets, const KR_CPN_UnfoldedTransInfo& p_rcInfo,
                               unsigned p_nChosen);
  // The rate set the transitions of the class are written with: the one the export dialog
  // chose, which it leaves as the active set of the first transition's rate table.
  static unsigned ChosenRateSet(KR_DS_Graph* p_pcGraph, const wxString& p_sNodeClass);
  // The set names of the node's first rate table; the table itself (null: none) in p_ppcTable.
  static std::vector<wxString> RateSets(KR_DS_Node* p_pcNode, KR_DS_ColListAttribute** p_ppcTable = nullptr);
  // The name of the rate table of the node class.
  static wxString RateTableName(const wxString& p_sNodeClass);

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
  InstanceMap m_mDescribedPlaces;
  InstanceMap m_mDescribedContPlaces;
  InstanceMap m_mDescribedTransitions;
  InstanceMap m_mDescribedContTransitions;
  InstanceMap m_mDescribedImmTransitions;
  InstanceMap m_mDescribedDetTransitions;
  InstanceMap m_mDescribedSchedTransitions;
  std::vector<InstanceEdge> m_vDescribedEdges;
  // The seven maps of described instances with their node classes.
  std::vector<std::pair<InstanceMap*, wxString>> DescribedMaps();
  // The place instances that no edge touches, left out of the unfolded net although they hold
  // tokens, each by its name with its "Marking" of the set in use, in the order of their maps.
  std::vector<std::pair<wxString, wxString>> m_vMarkedLeftOut;

 private:
  // The described instances and edges of the results; false (with errors) as ProcessResult.
  void DescribeInstances();
  void DescribePlaces(KR_CPN_UnfoldedPlaces& p_mmResults, const wxString& p_sNodeClass, InstanceMap& p_mInstances);
  void DescribeTransitions(KR_CPN_UnfoldedTransitions& p_mmResults, const wxString& p_sNodeClass,
                           InstanceMap& p_mInstances);
  // The coloured edge of the arc, or null with an error naming the arc; p_ppcPlace gets the
  // coloured place. p_bInstance: the arc's place instance was found.
  KR_DS_Edge* ColouredEdgeOf(KR_DS_Node* p_pcColoredTrans, const wxString& p_sTransInstance,
                             const KR_CPN_UnfoldedArcInfo& p_cArc, bool p_bInput, bool p_bInstance,
                             KR_DS_Node** p_ppcPlace);
  void CountArc(const wxString& p_sClass);
  // Each instance of the results in turn, with its coloured node and that node's name, its
  // colour or binding, its record, its distinct name and its number among the node's
  // instances; a coloured node the net lacks is named in an error.
  template <class RESULTS, class VISIT>
  void ForEachInstance(RESULTS& p_mmResults, const NodeMap& p_mColoured, const wxChar* p_pchWhat, VISIT p_fVisit);
  // The described instance of that name, for the coloured node.
  Instance& Described(InstanceMap& p_mInstances, KR_DS_Node* p_pcColoured, const wxString& p_sName, unsigned p_nNumber);
  // The value the node's "ID" attribute would draw as a new copy's, or -2 without one.
  static int64_t DrawIdValue(KR_DS_Node* p_pcNode);

  bool m_bPlaceInstances = true;
  std::map<wxString, Instance*> m_mDescribedPlaceInstances;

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
