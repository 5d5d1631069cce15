// The unfolded net written into a graph as plain nodes and edges, for the coloured-to-plain
// exports. One file: one pass over the unfolding's records, whose places, transitions, rate
// tables and edges are cloned from the coloured nodes in one shared order of instances, and the
// instances no edge reaches removed last.
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_ExportUnfolding.h"

#include <wx/tokenzr.h>

#include <algorithm>
#include <climits>
#include <map>
#include <unordered_set>

#include "kr_core/KR_Core.h"
#include "kr_core/KR_UserServices.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_ClassTable.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"
#include "kr_gr/KR_GR_Edge.h"
#include "kr_gr/KR_Graphic.h"
#include "ogl/ogl.h"

namespace {

// The node's graphics paired with the other node's, in list order.
std::map<KR_Graphic*, KR_Graphic*> PairGraphics(KR_Data* p_pcFrom, KR_Data* p_pcTo) {
  // Both lists are walked in step and the walk ends with the shorter one. Three graphics against
  // two give two pairs, and the third has no entry, so a lookup must allow for that.
  std::map<KR_Graphic*, KR_Graphic*> l_mPairs;
  auto l_itTo = p_pcTo->GetGraphics()->begin();
  for (KR_Graphic* l_pcFrom : *p_pcFrom->GetGraphics()) {
    if (l_itTo == p_pcTo->GetGraphics()->end()) break;
    l_mPairs[l_pcFrom] = *l_itTo++;
  }
  return l_mPairs;
}

// The copy's attributes stand in the nets of the element's: a clone's attributes start in none.
void TakeNetNumbers(KR_DS_Element* p_pcFrom, KR_DS_Element* p_pcTo) {
  // Attributes are matched by position, not by name, so the copy has to list them in the same
  // order as the element.
  auto l_itTo = p_pcTo->GetAttributes()->begin();
  for (KR_DS_Attribute* l_pcFrom : *p_pcFrom->GetAttributes()) {
    if (l_itTo == p_pcTo->GetAttributes()->end()) break;
    (*l_itTo++)->SetNetnumber(l_pcFrom->GetNetnumber(), 0);
  }
}

// The value of the set among an instance's values: a record built from the active set alone
// holds that set's value; null where the set is beyond the values.
template <class VALUE>
const VALUE* ValueOfSet(const std::vector<VALUE>& p_vValues, unsigned p_nSet) {
  // A single value answers for whatever set is asked: {7} gives 7 for set 3. With {4, 9}, set 1
  // gives 9 and set 2 gives null.
  if (p_vValues.size() == 1) return &p_vValues.front();
  return p_nSet < p_vValues.size() ? &p_vValues[p_nSet] : nullptr;
}

// The instance's "Marking": the initial value of its colour in the marking set, whole for a
// discrete place; empty when the colour has none there.
wxString InstanceMarking(const KR_CPN_UnfoldedPlaceInfo& p_rcInfo, const wxString& p_sNodeClass, unsigned p_nSet) {
  // Only the class "Place" reads the integer markings. Any other class name reads the doubles.
  if (p_sNodeClass == wxT("Place")) {
    const int64_t* l_pnValue = ValueOfSet(p_rcInfo.m_anNetMarkings, p_nSet);
    // The cast matches the argument to %lld, since int64_t may be a plain long on some platforms.
    return l_pnValue ? wxString::Format(wxT("%lld"), static_cast<long long>(*l_pnValue)) : wxString();
  }
  const double* l_pdValue = ValueOfSet(p_rcInfo.m_adNetMarkings, p_nSet);
  return l_pdValue ? wxString::Format(wxT("%g"), *l_pdValue) : wxString();
}

// The marking set the places of the class are written with: the one the export dialog chose,
// which it leaves as the active set of the first place's marking table.
unsigned MarkingSet(KR_DS_Graph* p_pcGraph, const wxString& p_sNodeClass) {
  KR_DS_ColListAttribute* l_pcTable = p_pcGraph ? p_pcGraph->GetFirstTable(p_sNodeClass, KR_DS_CPN_MARKINGLIST) : nullptr;
  return l_pcTable ? l_pcTable->GetActiveColumn() : 0;
}

// This name is the key of the coloured node maps and a part of the edge keys. A node without a
// name attribute yields the empty text.
wxString NodeName(KR_DS_Node* p_pcNode) {
  KR_DS_Attribute* l_pcName = p_pcNode->GetFirstAttributeByType(KR_ATTRIBUTE_NAME);
  return l_pcName ? l_pcName->GetValueString() : wxString();
}

const wxChar* const PLACE_CLASSES[] = {wxT("Place"), wxT("Place, Continuous")};
const wxChar* const TRANSITION_CLASSES[] = {wxT("Transition"), wxT("Transition, Continuous"),
                                            wxT("Immediate Transition"), wxT("Deterministic Transition"),
                                            wxT("Scheduled Transition")};

}  // namespace

KR_DS_ColPN_ExportUnfolding::KR_DS_ColPN_ExportUnfolding() = default;
KR_DS_ColPN_ExportUnfolding::~KR_DS_ColPN_ExportUnfolding() = default;

// The one list of the maps that hold placed clones. Clearing, the removal of isolated nodes and
// Reset all go through it, so a new instance map has to be added here or its nodes are neither
// cleared nor deleted. The pointers lead into this object.
std::vector<std::pair<KR_DS_ColPN_ExportUnfolding::NodeMap*, wxString>> KR_DS_ColPN_ExportUnfolding::InstanceMaps() {
  return {{&m_mCreatedPlaces, wxT("Place")},
          {&m_mCreatedContPlaces, wxT("Place, Continuous")},
          {&m_mCreatedContTransitions, wxT("Transition, Continuous")},
          {&m_mCreatedTransitions, wxT("Transition")},
          {&m_mCreatedImmTransitions, wxT("Immediate Transition")},
          {&m_mCreatedDetTransitions, wxT("Deterministic Transition")},
          {&m_mCreatedSchedTransitions, wxT("Scheduled Transition")}};
}

// The counterpart for described instances, with the same classes in the same order. Pruning,
// clearing and Reset rely on it in the same way.
std::vector<std::pair<KR_DS_ColPN_ExportUnfolding::InstanceMap*, wxString>>
KR_DS_ColPN_ExportUnfolding::DescribedMaps() {
  return {{&m_mDescribedPlaces, wxT("Place")},
          {&m_mDescribedContPlaces, wxT("Place, Continuous")},
          {&m_mDescribedContTransitions, wxT("Transition, Continuous")},
          {&m_mDescribedTransitions, wxT("Transition")},
          {&m_mDescribedImmTransitions, wxT("Immediate Transition")},
          {&m_mDescribedDetTransitions, wxT("Deterministic Transition")},
          {&m_mDescribedSchedTransitions, wxT("Scheduled Transition")}};
}

// Reports a gap but does not stop the walk, so one run can log several of them. The flag it clears
// makes ProcessResult undo the work and fail at the end.
void KR_DS_ColPN_ExportUnfolding::Missing(const wxString& p_sText) {
  KR_LOGERROR_(KR_AT(p_sText));
  SetLastError(p_sText);
  m_bComplete = false;
}

// Runs in one of two modes: it places clones into the graph, or, when m_bPlaceInstances is off,
// only describes them and leaves the graph's nodes and edges alone. In both modes the steps report
// failure through m_bComplete, which is checked once at the end. On failure Reset takes back what
// was built.
bool KR_DS_ColPN_ExportUnfolding::ProcessResult() {
  // The export reads the records; the tables by position are not its result.
  if (m_cUnfolded.NumberedStraight()) {
    EditUnfolded();
    ForgetPositions();
  }
  // The arc counts start again at zero because CountArc adds to them for each edge made or
  // described.
  m_cUnfolded.m_nStandardArcCount = m_cUnfolded.m_nReadArcCount = m_cUnfolded.m_nInhibitorArcCount = 0;
  m_cUnfolded.m_nResetArcCount = m_cUnfolded.m_nEqualArcCount = m_cUnfolded.m_nModifierArcCount = 0;
  m_bComplete = true;
  Initialize();
  if (!m_bPlaceInstances) {
    DescribeInstances();
    // Counted after DescribeInstances has dropped the instances without edges, so these totals
    // cover only what a writer will see.
    m_cUnfolded.m_nPlaceCount = long(m_mDescribedPlaces.size() + m_mDescribedContPlaces.size());
    m_cUnfolded.m_nTransitionCount =
        long(m_mDescribedTransitions.size() + m_mDescribedContTransitions.size() + m_mDescribedImmTransitions.size() +
             m_mDescribedDetTransitions.size() + m_mDescribedSchedTransitions.size());
    if (m_bComplete) return true;
    Reset();
    return false;
  }
  // Places come first: the edges are made together with the transitions and look up their place
  // instances in m_mPlaceInstances.
  CreateDuplicatePlaceInstances();
  CreateDuplicateTransInstances();
  // Only now are all edges in place. Run any earlier, this would remove places whose arcs were
  // still to come.
  for (const auto& l_rMap : InstanceMaps()) RemoveIsolatedNoed(l_rMap.first);
  m_cUnfolded.m_nPlaceCount = long(m_mCreatedPlaces.size() + m_mCreatedContPlaces.size());
  m_cUnfolded.m_nTransitionCount =
      long(m_mCreatedTransitions.size() + m_mCreatedContTransitions.size() + m_mCreatedImmTransitions.size() +
           m_mCreatedDetTransitions.size() + m_mCreatedSchedTransitions.size());
  if (m_bComplete) return true;
  // A plain net without some of its elements is not the unfolding: the export fails whole.
  Reset();
  return false;
}

// Empties the results of an earlier run and indexes the coloured nodes and edges by name. The maps
// are only cleared here and the nodes in them are not deleted. Taking placed clones out of the
// graph is left to Reset.
void KR_DS_ColPN_ExportUnfolding::Initialize() {
  m_mColoredPlaces.clear();
  m_mColoredTransitions.clear();
  m_mColoredEdges.clear();
  for (const auto& l_rMap : InstanceMaps()) l_rMap.first->clear();
  for (const auto& l_rMap : DescribedMaps()) l_rMap.first->clear();
  m_vDescribedEdges.clear();
  m_mDescribedPlaceInstances.clear();
  m_vMarkedLeftOut.clear();
  m_lCreatedEdges.clear();
  m_mPlaceInstances.clear();
  m_sInstanceNames.clear();
  KR_DS_Graph* l_pcGraph = GetGraph();
  if (!l_pcGraph) return;
  // Both place classes share one map, so of two places with the same name the later one stays.
  for (const wxChar* l_pchClass : PLACE_CLASSES)
    if (KR_DS_Nodeclass* l_pcClass = l_pcGraph->GetNodeclass(l_pchClass))
      for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) m_mColoredPlaces[NodeName(l_pcNode)] = l_pcNode;
  for (const wxChar* l_pchClass : TRANSITION_CLASSES) GetOldTransitons(l_pchClass);
  // Measured before the first clone joins a class, so the positions of clones do not count.
  m_dNetSize = GetNetSize();
}

// Indexes the transitions of one class and the edges at both sides of them. An edge's key is
// source, target and class joined by plus signs: a read edge from P to T is "P+T+Read Edge".
// ColouredEdgeOf builds the same key, so the two must change together.
void KR_DS_ColPN_ExportUnfolding::GetOldTransitons(const wxString& p_sNodeClass) {
  KR_DS_Nodeclass* l_pcClass = GetGraph() ? GetGraph()->GetNodeclass(p_sNodeClass) : nullptr;
  if (!l_pcClass) return;
  for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
    const wxString l_sName = NodeName(l_pcNode);
    m_mColoredTransitions[l_sName] = l_pcNode;
    // These edges end at the transition, so the other node is the source and its name leads the
    // key.
    for (KR_DS_Edge* l_pcEdge : *l_pcNode->GetTargetEdges())
      if (auto* l_pcSource = dynamic_cast<KR_DS_Node*>(l_pcEdge->GetSource()))
        m_mColoredEdges[NodeName(l_pcSource) + wxT("+") + l_sName + wxT("+") + l_pcEdge->GetClassName()] = l_pcEdge;
    // These edges start at the transition, so its own name leads the key. An end that is not a
    // node is passed over.
    for (KR_DS_Edge* l_pcEdge : *l_pcNode->GetSourceEdges())
      if (auto* l_pcTarget = dynamic_cast<KR_DS_Node*>(l_pcEdge->GetTarget()))
        m_mColoredEdges[l_sName + wxT("+") + NodeName(l_pcTarget) + wxT("+") + l_pcEdge->GetClassName()] = l_pcEdge;
  }
}

double KR_DS_ColPN_ExportUnfolding::GetNetSize() {
  // Both bounds start at 0, so the width always reaches to the origin. Places at x 100 to 300 give
  // 300, and places at -50 to 200 give 250.
  double l_dMax = 0, l_dMin = 0;
  for (const wxChar* l_pchClass : PLACE_CLASSES)
    if (KR_DS_Nodeclass* l_pcClass = GetGraph() ? GetGraph()->GetNodeclass(l_pchClass) : nullptr)
      for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements())
        for (KR_Graphic* l_pcGraphic : *l_pcNode->GetGraphics()) {
          l_dMax = std::max(l_dMax, l_pcGraphic->GetPosX());
          l_dMin = std::min(l_dMin, l_pcGraphic->GetPosX());
        }
  return l_dMax - l_dMin;
}

// Fills m_mPlaceInstances for the edges to come. The return value is always true, and a failure
// shows in m_bComplete instead.
bool KR_DS_ColPN_ExportUnfolding::CreateDuplicatePlaceInstances() {
  CreateDuplicatePlaceNodeType(m_cUnfolded.m_mmUnfoldedDiscPlaces, wxT("Place"), m_mCreatedPlaces);
  CreateDuplicatePlaceNodeType(m_cUnfolded.m_mmUnfoldedContPlaces, wxT("Place, Continuous"), m_mCreatedContPlaces);
  return true;
}

// Needs the place instances in position. The order of the classes also decides which instance
// keeps a contested name and which gets a suffix, so DescribeInstances follows the same order.
bool KR_DS_ColPN_ExportUnfolding::CreateDuplicateTransInstances() {
  CreateDuplicateTransNodeType(m_cUnfolded.m_mmUnfoldedStochTransitions, wxT("Transition"), m_mCreatedTransitions);
  CreateDuplicateTransNodeType(m_cUnfolded.m_mmUnfoldedContTransitions, wxT("Transition, Continuous"),
                               m_mCreatedContTransitions);
  CreateDuplicateTransNodeType(m_cUnfolded.m_mmUnfoldedImmTransitions, wxT("Immediate Transition"),
                               m_mCreatedImmTransitions);
  CreateDuplicateTransNodeType(m_cUnfolded.m_mmUnfoldedDetTransitions, wxT("Deterministic Transition"),
                               m_mCreatedDetTransitions);
  CreateDuplicateTransNodeType(m_cUnfolded.m_mmUnfoldedSchedTransitions, wxT("Scheduled Transition"),
                               m_mCreatedSchedTransitions);
  return true;
}

// Makes one plain node from the coloured one: copy, net numbers, class membership, name and then
// position. It returns null, after reporting the gap, if the net has no such class, and in that
// case nothing has been cloned.
KR_DS_Node* KR_DS_ColPN_ExportUnfolding::CloneNode(KR_DS_Node* p_pcNode, const wxString& p_sNodeClass,
                                                   const wxString& p_sName, unsigned p_nInstance) {
  KR_DS_Nodeclass* l_pcClass = GetGraph()->GetNodeclass(p_sNodeClass);
  if (!l_pcClass) {
    Missing(wxT("The net has no node class '") + p_sNodeClass + wxT("' for '") + p_sName + wxT("'."));
    return nullptr;
  }
  KR_DS_Node* l_pcClone = p_pcNode->Clone(true);
  TakeNetNumbers(p_pcNode, l_pcClone);
  l_pcClass->AddElement(l_pcClone);
  if (KR_DS_Attribute* l_pcName = l_pcClone->GetAttribute(wxT("Name"))) l_pcName->SetValueString(p_sName, true);
  // The instance number moves the drawing sideways only, and the vertical position is that of the
  // coloured node. Graphics without a partner are not moved.
  for (const auto& l_rPair : PairGraphics(p_pcNode, l_pcClone)) {
    l_rPair.second->SetPosX(l_rPair.first->GetPosX() + GetInstanceShift(p_nInstance));
    l_rPair.second->SetPosY(l_rPair.first->GetPosY());
    // Its labels move with it, beside it as beside the coloured node.
    auto l_itLabel = l_rPair.second->GetGraphicChildren()->begin();
    for (KR_Graphic* l_pcLabel : *l_rPair.first->GetGraphicChildren()) {
      if (l_itLabel == l_rPair.second->GetGraphicChildren()->end()) break;
      (*l_itLabel)->SetPosX(l_pcLabel->GetPosX() + GetInstanceShift(p_nInstance));
      (*l_itLabel++)->SetPosY(l_pcLabel->GetPosY());
    }
  }
  return l_pcClone;
}

// The walk that cloning and describing share. It finds the coloured node of each group of records
// and hands the visitor every instance with its distinct name and number. Instances come in the
// natural order of their keys, so both modes number and name them alike. The record type is left
// open so that a visitor may take records as constant or not.
template <class RESULTS, class VISIT>
void KR_DS_ColPN_ExportUnfolding::ForEachInstance(RESULTS& p_mmResults, const NodeMap& p_mColoured,
                                                  const wxChar* p_pchWhat, VISIT p_fVisit) {
  // An abort leaves the plain net incomplete: the export then fails whole.
  Pace& l_cPace = ThreadPace();
  for (auto& l_rNode : p_mmResults) {
    auto l_itNode = p_mColoured.find(l_rNode.first);
    if (l_itNode == p_mColoured.end()) {
      // The records of this node are skipped, but the walk goes on to the next one.
      Missing(wxT("The net has no ") + wxString(p_pchWhat) + wxT(" '") + l_rNode.first + wxT("'."));
      continue;
    }
    // The numbers start again at 0 for each coloured node, since they shift a drawing relative to
    // that node.
    unsigned l_nInstance = 0;
    for (auto& l_rInstance : l_rNode.second) {
      // Whether the user aborted is asked only when the pace says it is due, which keeps the test
      // cheap in a long loop. The walks for the remaining classes still start and make the same
      // test.
      if (l_cPace.Due() && Aborted()) {
        m_bComplete = false;
        return;
      }
      // The name is reserved before the visitor runs, so an instance whose visit fails still uses
      // it up.
      const wxString l_sName = DistinctName(KR_DS_UnfoldedNet::UnfoldedPlaceName(l_rNode.first, l_rInstance.first),
                                            l_rNode.first, l_rInstance.first);
      p_fVisit(l_itNode->second, l_rNode.first, l_rInstance.first, l_rInstance.second, l_sName, l_nInstance++);
    }
  }
}

// Clones the places of one class and enters each clone in two maps, one by its name and one by its
// coloured place and colour.
bool KR_DS_ColPN_ExportUnfolding::CreateDuplicatePlaceNodeType(KR_CPN_UnfoldedPlaces& p_mmResults,
                                                              const wxString& p_sNodeClass, NodeMap& p_mInstances) {
  // Only a coloured net gets its marking from the record. In other nets the clone keeps what Clone
  // gave it.
  const bool l_bColored = KR_DS_NetclassTraits::ForName(m_sNetClassName).m_bColored;
  // Read once before the walk, so all instances of the class are written with the same marking
  // set.
  const unsigned l_nSet = MarkingSet(GetGraph(), p_sNodeClass);
  ForEachInstance(p_mmResults, m_mColoredPlaces, wxT("place"),
                  [&](KR_DS_Node* p_pcColoured, const wxString& p_sPlace, const wxString& p_sColour,
                      const KR_CPN_UnfoldedPlaceInfo& p_rcInfo, const wxString& p_sName, unsigned p_nNumber) {
                    KR_DS_Node* l_pcClone = CloneNode(p_pcColoured, p_sNodeClass, p_sName, p_nNumber);
                    if (!l_pcClone) return;
                    if (l_bColored)
                      if (KR_DS_Attribute* l_pcMarking = l_pcClone->GetAttribute(wxT("Marking")))
                        l_pcMarking->SetValueString(InstanceMarking(p_rcInfo, p_sNodeClass, l_nSet), false);
                    // Names are distinct by now, so this does not overwrite another instance.
                    p_mInstances[p_sName] = l_pcClone;
                    // Arcs name their place by coloured place and colour, so this is the key they
                    // search by. The line break keeps the two parts apart: place P with colour 1
                    // is "P", a line break and "1".
                    m_mPlaceInstances[p_sPlace + wxT('\n') + p_sColour] = l_pcClone;
                  });
  return true;
}

// Inserting into the set both tests a name and reserves it. If "p_1" is taken, "p_1_2" is tried
// and then "p_1_3", until one is free. Places and transitions draw on the same set, so a name is
// unique across both.
wxString KR_DS_ColPN_ExportUnfolding::DistinctName(const wxString& p_sName, const wxString& p_sNode,
                                                   const wxString& p_sColour) {
  wxString l_sName = p_sName;
  for (unsigned l_nSuffix = 2; !m_sInstanceNames.insert(l_sName).second; ++l_nSuffix)
    l_sName = p_sName + wxString::Format(wxT("_%u"), l_nSuffix);
  if (l_sName != p_sName)
    KR_LOGWARNING_(KR_AT(wxT("The name '") + p_sName + wxT("' is taken by another instance: the instance of '") + p_sNode +
                         wxT("' for '") + p_sColour + wxT("' is named '") + l_sName + wxT("'.")));
  return l_sName;
}

// Clones the transitions of one class and, with each one, the edges to its places. This is why the
// place instances have to exist first.
bool KR_DS_ColPN_ExportUnfolding::CreateDuplicateTransNodeType(KR_CPN_UnfoldedTransitions& p_mmResults,
                                                              const wxString& p_sNodeClass, NodeMap& p_mInstances) {
  // Rate tables are rebuilt only for a net class that is both coloured and simulated. Otherwise
  // the clone's own table stays.
  const bool l_bRates = KR_DS_NetclassTraits::ForName(m_sNetClassName).m_bColored &&
                        KR_DS_NetclassTraits::ForName(m_sNetClassName).Simulates();
  ForEachInstance(p_mmResults, m_mColoredTransitions, wxT("transition"),
                  [&](KR_DS_Node* p_pcColoured, const wxString&, const wxString&, KR_CPN_UnfoldedTransInfo& p_rInfo,
                      const wxString& p_sName, unsigned p_nNumber) {
                    KR_DS_Node* l_pcClone = CloneNode(p_pcColoured, p_sNodeClass, p_sName, p_nNumber);
                    if (!l_pcClone) return;
                    if (l_bRates) RebuildRates(l_pcClone, p_sNodeClass, p_rInfo);
                    // An arc that cannot be made is reported by ColouredEdgeOf, and the loop goes
                    // on with the next arc. The result is not needed here because m_bComplete
                    // already carries it.
                    for (KR_CPN_UnfoldedArcInfo& l_rArc : p_rInfo.m_vInputArcs)
                      CreateDuplicateEdge(p_pcColoured, l_pcClone, l_rArc, true);
                    for (KR_CPN_UnfoldedArcInfo& l_rArc : p_rInfo.m_vOutputArcs)
                      CreateDuplicateEdge(p_pcColoured, l_pcClone, l_rArc, false);
                    p_mInstances[p_sName] = l_pcClone;
                  });
  return true;
}

// Clones the coloured edge behind one arc record and ties the copy to the two instances, first in
// the net and then in each drawing. It returns false without cloning if the place instance, the
// coloured place or the edge is not found.
bool KR_DS_ColPN_ExportUnfolding::CreateDuplicateEdge(KR_DS_Node* p_pcColoredTrans, KR_DS_Node* p_pcNewTrans,
                                                      KR_CPN_UnfoldedArcInfo& p_cArc, bool p_bInput) {
  // By the coloured place and colour: two instances may share a name before it is made distinct.
  auto l_itInstance = m_mPlaceInstances.find(p_cArc.m_sColPlaceName + wxT('\n') + p_cArc.m_sColor);
  KR_DS_Node* l_pcNewPlace = l_itInstance == m_mPlaceInstances.end() ? nullptr : l_itInstance->second;
  KR_DS_Node* l_pcColoredPlace = nullptr;
  // The pointer to the place instance is passed as a bool: null reads as false and makes the call
  // fail. Past the check below, both place pointers are therefore set.
  KR_DS_Edge* l_pcEdge =
      ColouredEdgeOf(p_pcColoredTrans, NodeName(p_pcNewTrans), p_cArc, p_bInput, l_pcNewPlace, &l_pcColoredPlace);
  if (!l_pcEdge) return false;
  // These pairs translate the ends of a coloured line into the matching graphics of the two
  // instances.
  std::map<KR_Graphic*, KR_Graphic*> l_mPlaces = PairGraphics(l_pcColoredPlace, l_pcNewPlace);
  std::map<KR_Graphic*, KR_Graphic*> l_mTransitions = PairGraphics(p_pcColoredTrans, p_pcNewTrans);
  KR_DS_Edge* l_pcClone = l_pcEdge->Clone(true);
  TakeNetNumbers(l_pcEdge, l_pcClone);
  l_pcEdge->GetEdgeclass()->AddElement(l_pcClone);
  // An input arc runs from place to transition, an output arc the other way.
  if (p_bInput) l_pcClone->SetNodes(l_pcNewPlace, p_pcNewTrans);
  else l_pcClone->SetNodes(p_pcNewTrans, l_pcNewPlace);
  for (const auto& l_rPair : PairGraphics(l_pcEdge, l_pcClone)) {
    auto* l_pcFrom = dynamic_cast<KR_GR_Edge*>(l_rPair.first);
    auto* l_pcTo = dynamic_cast<KR_GR_Edge*>(l_rPair.second);
    // Only line drawings have ends to set, so other graphics are passed over.
    if (!l_pcFrom || !l_pcTo) continue;
    // Finds the instance's graphic for an end of the coloured line, looking among the place's
    // graphics and then the transition's. An end without a partner becomes null, except for a line
    // in graphic state 16, which keeps the coloured line's own end.
    auto l_fImage = [&](KR_Graphic* p_pcEnd) -> KR_Graphic* {
      for (const auto* l_pmImages : {&l_mPlaces, &l_mTransitions}) {
        auto l_it = l_pmImages->find(p_pcEnd);
        if (l_it != l_pmImages->end()) return l_it->second;
      }
      return l_pcFrom->GetGraphicState() == 16 ? p_pcEnd : nullptr;
    };
    l_pcTo->SetSource(l_fImage(l_pcFrom->GetSource()));
    l_pcTo->SetTarget(l_fImage(l_pcFrom->GetTarget()));
    // The points between the ends are copied without the instance shift, so they stand where those
    // of the coloured line stand. A primitive that is no line shape is skipped.
    auto* l_pcLine = dynamic_cast<wxLineShape*>(l_pcFrom->GetPrimitive());
    if (l_pcLine) l_pcTo->SetControlPoints(l_pcLine->GetLineControlPoints(), 0);
    // The labels stand where the coloured line's stand, beside the same points, so that they
    // keep their offsets from the line.
    auto l_itLabel = l_pcTo->GetGraphicChildren()->begin();
    for (KR_Graphic* l_pcLabel : *l_pcFrom->GetGraphicChildren()) {
      if (l_itLabel == l_pcTo->GetGraphicChildren()->end()) break;
      (*l_itLabel)->SetPosX(l_pcLabel->GetPosX());
      (*l_itLabel++)->SetPosY(l_pcLabel->GetPosY());
    }
  }
  // Modifier and reset edges keep the inscription they were cloned with. The others get the
  // multiplicity worked out for this binding.
  if (p_cArc.m_sArcType != wxT("Modifier Edge") && p_cArc.m_sArcType != wxT("Reset Edge"))
    if (KR_DS_Attribute* l_pcWeight = l_pcClone->GetAttribute(wxT("Multiplicity")))
      l_pcWeight->SetValueString(p_cArc.m_sMultiplicity, true);
  // Reset finds the edges it has to take out through this list, so an edge left off it would stay
  // in the graph.
  m_lCreatedEdges.push_back(l_pcClone);
  CountArc(l_pcClone->GetClassName());
  return true;
}

// Adds to the total of the edge's class. An edge of another class is left out of the counts.
void KR_DS_ColPN_ExportUnfolding::CountArc(const wxString& p_sClass) {
  if (p_sClass == wxT("Edge")) ++m_cUnfolded.m_nStandardArcCount;
  else if (p_sClass == wxT("Read Edge")) ++m_cUnfolded.m_nReadArcCount;
  else if (p_sClass == wxT("Inhibitor Edge")) ++m_cUnfolded.m_nInhibitorArcCount;
  else if (p_sClass == wxT("Equal Edge")) ++m_cUnfolded.m_nEqualArcCount;
  else if (p_sClass == wxT("Reset Edge")) ++m_cUnfolded.m_nResetArcCount;
  else if (p_sClass == wxT("Modifier Edge")) ++m_cUnfolded.m_nModifierArcCount;
}

// Finds the coloured edge an arc record came from, for cloning and describing alike. The place is
// handed out only on success. On failure the gap is reported, null is returned and the output
// pointer is left as it was, so callers test the result first.
KR_DS_Edge* KR_DS_ColPN_ExportUnfolding::ColouredEdgeOf(KR_DS_Node* p_pcColoredTrans, const wxString& p_sTransInstance,
                                                        const KR_CPN_UnfoldedArcInfo& p_cArc, bool p_bInput,
                                                        bool p_bInstance, KR_DS_Node** p_ppcPlace) {
  auto l_itPlace = m_mColoredPlaces.find(p_cArc.m_sColPlaceName);
  const wxString l_sTrans = NodeName(p_pcColoredTrans);
  // For place P, transition T and class Edge, an input arc looks for "P+T+Edge" and an output arc
  // for "T+P+Edge".
  const wxString l_sKey = (p_bInput ? p_cArc.m_sColPlaceName + wxT("+") + l_sTrans
                                    : l_sTrans + wxT("+") + p_cArc.m_sColPlaceName) +
                          wxT("+") + p_cArc.m_sArcType;
  auto l_itEdge = m_mColoredEdges.find(l_sKey);
  // A place instance that was not found takes precedence in the message. In the other two cases
  // the text speaks of the edge.
  if (!p_bInstance || l_itPlace == m_mColoredPlaces.end() || l_itEdge == m_mColoredEdges.end()) {
    Missing(wxT("The unfolded arc '") + l_sKey + wxT("' of '") + p_sTransInstance + wxT("' at '") +
            KR_DS_UnfoldedNet::UnfoldedPlaceName(p_cArc.m_sColPlaceName, p_cArc.m_sColor) + wxT("' has no ") +
            (!p_bInstance ? wxT("place instance") : wxT("edge")) + wxT(" in the net."));
    return nullptr;
  }
  *p_ppcPlace = l_itPlace->second;
  return l_itEdge->second;
}

// Asks the node's class for a new id count, so it is called once per instance and in instance
// order. The value -2, also the default of the record, stands for a node without an id attribute
// or class object.
int64_t KR_DS_ColPN_ExportUnfolding::DrawIdValue(KR_DS_Node* p_pcNode) {
  KR_DS_Attribute* l_pcId = p_pcNode->GetFirstAttributeByType(KR_ATTRIBUTE_ID);
  if (!l_pcId || !p_pcNode->GetClassObject()) return -2;
  return p_pcNode->GetClassObject()->GetNewIdCount();
}

// Describes places before transitions, because the arcs look up their places, and takes the
// classes in the same order as cloning does. Instances without edges are dropped once all arcs are
// known.
void KR_DS_ColPN_ExportUnfolding::DescribeInstances() {
  DescribePlaces(m_cUnfolded.m_mmUnfoldedDiscPlaces, wxT("Place"), m_mDescribedPlaces);
  DescribePlaces(m_cUnfolded.m_mmUnfoldedContPlaces, wxT("Place, Continuous"), m_mDescribedContPlaces);
  DescribeTransitions(m_cUnfolded.m_mmUnfoldedStochTransitions, wxT("Transition"), m_mDescribedTransitions);
  DescribeTransitions(m_cUnfolded.m_mmUnfoldedContTransitions, wxT("Transition, Continuous"),
                      m_mDescribedContTransitions);
  DescribeTransitions(m_cUnfolded.m_mmUnfoldedImmTransitions, wxT("Immediate Transition"), m_mDescribedImmTransitions);
  DescribeTransitions(m_cUnfolded.m_mmUnfoldedDetTransitions, wxT("Deterministic Transition"),
                      m_mDescribedDetTransitions);
  DescribeTransitions(m_cUnfolded.m_mmUnfoldedSchedTransitions, wxT("Scheduled Transition"),
                      m_mDescribedSchedTransitions);
  // As with the copies, an instance no edge touches is not part of the unfolded net.
  for (const auto& l_rMap : DescribedMaps())
    for (auto l_it = l_rMap.first->begin(); l_it != l_rMap.first->end();) {
      if (l_it->second.m_nEdges != 0) {
        ++l_it;
        continue;
      }
      // The name and marking belong to the entry, so they are noted before it is erased.
      if (l_it->second.m_bMarking) NoteLeftOut(l_it->first, l_it->second.m_sMarking);
      // Erasing returns the next entry, which is why the loop header has no step of its own.
      l_it = l_rMap.first->erase(l_it);
    }
  // The map may still point to instances just erased. The described edges do not, since each edge
  // raised the count of both its ends and so kept them.
  m_mDescribedPlaceInstances.clear();
}

// Describes the places of one class without touching the graph's nodes. Each description is also
// entered by coloured place and colour, as the arcs name it.
void KR_DS_ColPN_ExportUnfolding::DescribePlaces(KR_CPN_UnfoldedPlaces& p_mmResults, const wxString& p_sNodeClass,
                                                 InstanceMap& p_mInstances) {
  const bool l_bColored = KR_DS_NetclassTraits::ForName(m_sNetClassName).m_bColored;
  const unsigned l_nSet = MarkingSet(GetGraph(), p_sNodeClass);
  KR_DS_Nodeclass* l_pcClass = GetGraph()->GetNodeclass(p_sNodeClass);
  ForEachInstance(p_mmResults, m_mColoredPlaces, wxT("place"),
                  [&](KR_DS_Node* p_pcColoured, const wxString& p_sPlace, const wxString& p_sColour,
                      const KR_CPN_UnfoldedPlaceInfo& p_rcInfo, const wxString& p_sName, unsigned p_nNumber) {
                    // Tested for each instance rather than once, so that every instance affected
                    // is reported by name, as CloneNode does.
                    if (!l_pcClass) {
                      Missing(wxT("The net has no node class '") + p_sNodeClass + wxT("' for '") + p_sName + wxT("'."));
                      return;
                    }
                    Instance& l_rDescribed = Described(p_mInstances, p_pcColoured, p_sName, p_nNumber);
                    if (l_bColored) {
                      l_rDescribed.m_bMarking = true;
                      l_rDescribed.m_sMarking = InstanceMarking(p_rcInfo, p_sNodeClass, l_nSet);
                    }
                    // The address may be kept because a std::map does not move its entries when
                    // others are added.
                    m_mDescribedPlaceInstances[p_sPlace + wxT('\n') + p_sColour] = &l_rDescribed;
                  });
}

KR_DS_ColPN_ExportUnfolding::Instance& KR_DS_ColPN_ExportUnfolding::Described(InstanceMap& p_mInstances,
                                                                               KR_DS_Node* p_pcColoured,
                                                                               const wxString& p_sName,
                                                                               unsigned p_nNumber) {
  // Creates the entry on first use. Names reach this point already distinct, so an instance does
  // not land on the description of another.
  Instance& l_rDescribed = p_mInstances[p_sName];
  l_rDescribed.m_pcColoured = p_pcColoured;
  l_rDescribed.m_nNumber = p_nNumber;
  l_rDescribed.m_sName = p_sName;
  l_rDescribed.m_nIdValue = DrawIdValue(p_pcColoured);
  return l_rDescribed;
}

// Describes the transitions of one class and their arcs. The edges refer to the two described
// instances by pointer and are listed inputs first, as the cloning makes them.
void KR_DS_ColPN_ExportUnfolding::DescribeTransitions(KR_CPN_UnfoldedTransitions& p_mmResults,
                                                      const wxString& p_sNodeClass, InstanceMap& p_mInstances) {
  const bool l_bRates = KR_DS_NetclassTraits::ForName(m_sNetClassName).m_bColored &&
                        KR_DS_NetclassTraits::ForName(m_sNetClassName).Simulates();
  KR_DS_Nodeclass* l_pcClass = GetGraph()->GetNodeclass(p_sNodeClass);
  ForEachInstance(
      p_mmResults, m_mColoredTransitions, wxT("transition"),
      [&](KR_DS_Node* p_pcColoured, const wxString&, const wxString&, const KR_CPN_UnfoldedTransInfo& p_rcInfo,
          const wxString& p_sName, unsigned p_nNumber) {
        if (!l_pcClass) {
          Missing(wxT("The net has no node class '") + p_sNodeClass + wxT("' for '") + p_sName + wxT("'."));
          return;
        }
        Instance& l_rDescribed = Described(p_mInstances, p_pcColoured, p_sName, p_nNumber);
        // This points into the unfolding's own record and copies nothing, so the records have to
        // outlive the descriptions.
        if (l_bRates) l_rDescribed.m_pcTransition = &p_rcInfo;
        for (bool l_bInput : {true, false}) {
          for (const KR_CPN_UnfoldedArcInfo& l_rArc : l_bInput ? p_rcInfo.m_vInputArcs : p_rcInfo.m_vOutputArcs) {
            auto l_itPlace = m_mDescribedPlaceInstances.find(l_rArc.m_sColPlaceName + wxT('\n') + l_rArc.m_sColor);
            Instance* l_pcPlace = l_itPlace == m_mDescribedPlaceInstances.end() ? nullptr : l_itPlace->second;
            KR_DS_Node* l_pcColoredPlace = nullptr;
            KR_DS_Edge* l_pcEdge = ColouredEdgeOf(p_pcColoured, p_sName, l_rArc, l_bInput, l_pcPlace, &l_pcColoredPlace);
            // The gap has been reported already. Skipping it leaves both edge counts as they were.
            if (!l_pcEdge) continue;
            InstanceEdge l_cEdge;
            l_cEdge.m_pcColoured = l_pcEdge;
            l_cEdge.m_pcSource = l_bInput ? l_pcPlace : &l_rDescribed;
            l_cEdge.m_pcTarget = l_bInput ? &l_rDescribed : l_pcPlace;
            // The same exception as for cloned edges: a modifier or reset edge keeps the coloured
            // inscription.
            l_cEdge.m_bMultiplicity =
                l_rArc.m_sArcType != wxT("Modifier Edge") && l_rArc.m_sArcType != wxT("Reset Edge");
            l_cEdge.m_sMultiplicity = l_rArc.m_sMultiplicity;
            // ColouredEdgeOf returned an edge, so the place is not null here. The two counts
            // decide which instances survive the pruning in DescribeInstances.
            ++l_pcPlace->m_nEdges;
            ++l_rDescribed.m_nEdges;
            CountArc(l_pcEdge->GetClassName());
            m_vDescribedEdges.push_back(l_cEdge);
          }
        }
      });
}

// Remembers an instance that was dropped although it had a marking. The text is trimmed first: " 0
// " and "0.0" are passed over like an empty text, while "5" is noted, and so is an expression that
// does not read as a number.
void KR_DS_ColPN_ExportUnfolding::NoteLeftOut(const wxString& p_sName, const wxString& p_sMarking) {
  const wxString l_sMarking = wxString(p_sMarking).Trim(true).Trim(false);
  double l_dTokens = 0;
  // An instance without tokens loses nothing by being left out.
  if (l_sMarking.IsEmpty() || (l_sMarking.ToCDouble(&l_dTokens) && l_dTokens == 0)) return;
  m_vMarkedLeftOut.emplace_back(p_sName, l_sMarking);
}

// Takes the instances without any edge out of the maps and the graph and deletes them.
void KR_DS_ColPN_ExportUnfolding::RemoveIsolatedNoed(NodeMap* p_pmInstances) {
  // The names are collected first, because the loop below erases from the map this one walks.
  std::vector<wxString> l_vIsolated;
  for (const auto& l_rEntry : *p_pmInstances)
    if (l_rEntry.second->GetSourceEdges()->empty() && l_rEntry.second->GetTargetEdges()->empty())
      l_vIsolated.push_back(l_rEntry.first);
  for (const wxString& l_sName : l_vIsolated) {
    KR_DS_Node* l_pcNode = (*p_pmInstances)[l_sName];
    // A node without a "Marking" attribute has nothing to note.
    if (KR_DS_Attribute* l_pcMarking = l_pcNode->GetAttribute(wxT("Marking")))
      NoteLeftOut(l_sName, l_pcMarking->GetValueString());
    p_pmInstances->erase(l_sName);
    // This map is keyed by place and colour, not by the instance name, so the entry is found by
    // its node. Left in, it would point to a deleted node.
    for (auto l_it = m_mPlaceInstances.begin(); l_it != m_mPlaceInstances.end();)
      l_it = l_it->second == l_pcNode ? m_mPlaceInstances.erase(l_it) : std::next(l_it);
    l_pcNode->Remove();
    delete l_pcNode;
  }
}

// Takes a set of edges out of the lists of their end nodes. The ends are gathered without repeats,
// so a place with a thousand instance edges has its two lists walked once instead of a thousand
// times.
void KR_DS_ColPN_ExportUnfolding::DetachFromEnds(const std::list<KR_DS_Edge*>& p_lEdges) {
  const std::unordered_set<KR_DS_Edge*> l_sEdges(p_lEdges.begin(), p_lEdges.end());
  std::unordered_set<KR_DS_Node*> l_sEnds;
  for (KR_DS_Edge* l_pcEdge : p_lEdges)
    for (KR_Data* l_pcEnd : {l_pcEdge->GetSource(), l_pcEdge->GetTarget()})
      if (auto* l_pcNode = dynamic_cast<KR_DS_Node*>(l_pcEnd)) l_sEnds.insert(l_pcNode);
  // The hash set keeps the test for one edge about constant in time, however many edges are
  // leaving.
  const auto l_fOurs = [&l_sEdges](KR_DS_Edge* p_pcEdge) { return l_sEdges.count(p_pcEdge) != 0; };
  for (KR_DS_Node* l_pcNode : l_sEnds) {
    l_pcNode->GetSourceEdges()->remove_if(l_fOurs);
    l_pcNode->GetTargetEdges()->remove_if(l_fOurs);
  }
  for (KR_DS_Edge* l_pcEdge : p_lEdges) {
    // The edges forget their node ends only now, since the ends were collected through them above.
    // An end that is not a node is left as it is.
    if (dynamic_cast<KR_DS_Node*>(l_pcEdge->GetSource())) l_pcEdge->SetSource(nullptr);
    if (dynamic_cast<KR_DS_Node*>(l_pcEdge->GetTarget())) l_pcEdge->SetTarget(nullptr);
  }
}

// Takes back all that a run has placed or described. The order matters: edges and nodes leave
// their classes, the edges leave their ends, the nodes are deleted, and last the edges. With
// nothing placed, it only empties the descriptions.
void KR_DS_ColPN_ExportUnfolding::Reset() {
  // Worked out now because the maps and the list are empty by the time it is needed. A run that
  // only described its instances has changed no drawing and needs no redraw.
  bool l_bPlaced = !m_lCreatedEdges.empty();
  for (const auto& l_rMap : InstanceMaps()) l_bPlaced = l_bPlaced || !l_rMap.first->empty();
  // Each class gives up its instances in one pass; the single removals below then find them
  // unlisted and only detach them from their ends.
  std::map<KR_DS_Edgeclass*, std::unordered_set<KR_DS_Edge*>> l_mEdgesOfClass;
  for (KR_DS_Edge* l_pcEdge : m_lCreatedEdges)
    if (l_pcEdge->GetEdgeclass()) l_mEdgesOfClass[l_pcEdge->GetEdgeclass()].insert(l_pcEdge);
  for (auto& l_rClass : l_mEdgesOfClass) l_rClass.first->UnlistElements(l_rClass.second);
  // The nodes are grouped by class in the same way as the edges, so each class walks its list
  // once.
  std::map<KR_DS_Nodeclass*, std::unordered_set<KR_DS_Node*>> l_mNodesOfClass;
  for (const auto& l_rMap : InstanceMaps())
    for (const auto& l_rEntry : *l_rMap.first)
      if (l_rEntry.second->GetNodeclass()) l_mNodesOfClass[l_rEntry.second->GetNodeclass()].insert(l_rEntry.second);
  for (auto& l_rClass : l_mNodesOfClass) l_rClass.first->UnlistElements(l_rClass.second);
  // The edges leave their ends' lists in one pass per end: one by one, each removal would
  // search lists that hold up to all of a place's instance edges.
  DetachFromEnds(m_lCreatedEdges);
  // The edges leave their ends before the ends go. They are deleted only after the ends: an
  // edge whose graphic end had no partner may still stand in an instance's edge list, and the
  // instance's removal detaches it there.
  for (KR_DS_Edge* l_pcEdge : m_lCreatedEdges) {
    for (KR_Graphic* l_pcGraphic : *l_pcEdge->GetGraphics())
      if (auto* l_pcLine = dynamic_cast<KR_GR_Edge*>(l_pcGraphic)) {
        l_pcLine->ReleaseSource();
        l_pcLine->ReleaseTarget();
      }
    // This only takes the edge out of the net. The object lives on until the nodes are gone.
    l_pcEdge->Remove();
  }
  for (const auto& l_rMap : InstanceMaps()) {
    for (const auto& l_rEntry : *l_rMap.first) {
      l_rEntry.second->Remove();
      delete l_rEntry.second;
    }
    // The nodes were just deleted, so the map may not keep its pointers to them.
    l_rMap.first->clear();
  }
  m_mPlaceInstances.clear();
  m_sInstanceNames.clear();
  for (const auto& l_rMap : DescribedMaps()) l_rMap.first->clear();
  m_vDescribedEdges.clear();
  m_mDescribedPlaceInstances.clear();
  for (KR_DS_Edge* l_pcEdge : m_lCreatedEdges) delete l_pcEdge;
  m_lCreatedEdges.clear();
  KR_Core* l_pcCore = KR_Core::Instance();
  // The redraw happens only if a document is open and shows this very graph. Another document on
  // the screen is left alone.
  if (l_bPlaced && l_pcCore->GetCurrentDoc() && KR_UserServices::Get()->GetDocumentGraph(l_pcCore->GetCurrentDoc()) == GetGraph())
    KR_UserServices::Get()->RedrawDocument(l_pcCore->GetCurrentDoc());
}
