/*
 * Turns the unfolding results into plain elements by cloning, with name lookups as the link
 * between results and graph. ProcessResult drives the run: Initialize indexes the coloured nodes
 * and edges by name, the place instances are cloned, then the transition instances, and each of
 * these clones its arcs onto the places made before. Missing lookups do not stop the run but clear
 * m_bComplete, and ProcessResult then undoes everything through Reset. The instance maps and
 * m_lCreatedEdges are the only record of what was added, so every clone has to be entered there. A
 * later run needs Reset first, because Initialize empties these lists without deleting what they
 * name.
 */
#include "kr_ds/extensions/colpn/KR_DS_ColPN_ExportUnfolding.h"

#include <wx/tokenzr.h>

#include <algorithm>
#include <climits>

#include "kr_core/KR_Core.h"
#include "kr_core/KR_UserServices.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/netclasses/KR_DS_ClassTable.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"
#include "kr_gr/KR_GR_Edge.h"
#include "kr_gr/KR_Graphic.h"
#include "ogl/ogl.h"

namespace {

// The node's graphics paired with the other node's, in list order.
std::map<KR_Graphic*, KR_Graphic*> PairGraphics(KR_Data* p_pcFrom, KR_Data* p_pcTo) {
  std::map<KR_Graphic*, KR_Graphic*> l_mPairs;
  auto l_itTo = p_pcTo->GetGraphics()->begin();
  for (KR_Graphic* l_pcFrom : *p_pcFrom->GetGraphics()) {
    // Pairing goes by position alone, so it relies on a clone listing its graphics in the order of
    // its original. With three graphics against two, the third gets no entry, and callers have to
    // cope with an absent partner.
    if (l_itTo == p_pcTo->GetGraphics()->end()) break;
    l_mPairs[l_pcFrom] = *l_itTo++;
  }
  return l_mPairs;
}

// These names are the keys of the lookup maps. A node without a name attribute gives the empty
// string, so all such nodes share one key.
wxString NodeName(KR_DS_Node* p_pcNode) {
  KR_DS_Attribute* l_pcName = p_pcNode->GetFirstAttributeByType(KR_ATTRIBUTE_NAME);
  return l_pcName ? l_pcName->GetValueString() : wxString();
}

// Initialize looks for originals in these classes and passes over those the net lacks. A lacking
// class becomes an error only when CloneNode has to put an instance into it.
const wxChar* const PLACE_CLASSES[] = {wxT("Place"), wxT("Place, Continuous")};
const wxChar* const TRANSITION_CLASSES[] = {wxT("Transition"), wxT("Transition, Continuous"),
                                            wxT("Immediate Transition"), wxT("Deterministic Transition"),
                                            wxT("Scheduled Transition")};

}  // namespace

KR_DS_ColPN_ExportUnfolding::KR_DS_ColPN_ExportUnfolding() = default;
// Takes nothing out of the graph: elements still listed stay there, so Reset has to run before the
// holder goes.
KR_DS_ColPN_ExportUnfolding::~KR_DS_ColPN_ExportUnfolding() = default;

// The pointers lead to members of this object and hold only while it lives. Clearing, the removal
// of isolated nodes and Reset all go through this list, so an instance map left out here would
// keep its clones in the graph.
std::vector<std::pair<KR_DS_ColPN_ExportUnfolding::NodeMap*, wxString>> KR_DS_ColPN_ExportUnfolding::InstanceMaps() {
  return {{&m_mCreatedPlaces, wxT("Place")},
          {&m_mCreatedContPlaces, wxT("Place, Continuous")},
          {&m_mCreatedContTransitions, wxT("Transition, Continuous")},
          {&m_mCreatedTransitions, wxT("Transition")},
          {&m_mCreatedImmTransitions, wxT("Immediate Transition")},
          {&m_mCreatedDetTransitions, wxT("Deterministic Transition")},
          {&m_mCreatedSchedTransitions, wxT("Scheduled Transition")}};
}

// Callers go on with the next element after this, so one run reports all missing elements it
// meets. The last error keeps only the latest text, while the log has each of them.
void KR_DS_ColPN_ExportUnfolding::Missing(const wxString& p_sText) {
  KR_LOGERROR_(KR_AT(p_sText));
  SetLastError(p_sText);
  m_bComplete = false;
}

bool KR_DS_ColPN_ExportUnfolding::ProcessResult() {
  m_nStandardArcCount = m_nReadArcCount = m_nInhibitorArcCount = 0;
  m_nResetArcCount = m_nEqualArcCount = m_nModifierArcCount = 0;
  m_bComplete = true;
  // Has to come before the first clone: it indexes whatever nodes the classes hold, and clones
  // among them would be taken for coloured originals.
  Initialize();
  // Places go first because CreateDuplicateEdge looks up the finished place instance for each arc
  // of a transition.
  CreateDuplicatePlaceInstances();
  CreateDuplicateTransInstances();
  // Only now are all arcs in place, so a node without edges is truly isolated. The counts below
  // are taken afterwards and leave the removed nodes out.
  for (const auto& l_rMap : InstanceMaps()) RemoveIsolatedNoed(l_rMap.first);
  m_nPlaceCount = long(m_mCreatedPlaces.size() + m_mCreatedContPlaces.size());
  m_nTransitionCount = long(m_mCreatedTransitions.size() + m_mCreatedContTransitions.size() +
                            m_mCreatedImmTransitions.size() + m_mCreatedDetTransitions.size() +
                            m_mCreatedSchedTransitions.size());
  if (m_bComplete) return true;
  // A plain net without some of its elements is not the unfolding: the export fails whole.
  Reset();
  return false;
}

void KR_DS_ColPN_ExportUnfolding::Initialize() {
  m_mColoredPlaces.clear();
  m_mColoredTransitions.clear();
  m_mColoredEdges.clear();
  // Clears the lists only; the nodes and edges they named are neither removed from the graph nor
  // deleted.
  for (const auto& l_rMap : InstanceMaps()) l_rMap.first->clear();
  m_lCreatedEdges.clear();
  m_mPlaceInstances.clear();
  m_sInstanceNames.clear();
  KR_DS_Graph* l_pcGraph = GetGraph();
  // Without a graph the lookup maps stay empty, and every unfolded place or transition is then
  // reported as missing.
  if (!l_pcGraph) return;
  // Discrete and continuous places share one map, so a name should occur once over both classes; a
  // second node of that name replaces the first.
  for (const wxChar* l_pchClass : PLACE_CLASSES)
    if (KR_DS_Nodeclass* l_pcClass = l_pcGraph->GetNodeclass(l_pchClass))
      for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) m_mColoredPlaces[NodeName(l_pcNode)] = l_pcNode;
  for (const wxChar* l_pchClass : TRANSITION_CLASSES) GetOldTransitons(l_pchClass);
  m_dNetSize = GetNetSize();
}

// Indexes the transitions of one class together with their edges, keyed "source+target+class". A
// read edge from place P to transition T becomes "P+T+Read Edge", an output edge "T+P+Edge".
// CreateDuplicateEdge builds the same form, so both have to change together. Parallel edges of one
// class between the same ends share a key, and the last one met stays.
void KR_DS_ColPN_ExportUnfolding::GetOldTransitons(const wxString& p_sNodeClass) {
  KR_DS_Nodeclass* l_pcClass = GetGraph() ? GetGraph()->GetNodeclass(p_sNodeClass) : nullptr;
  if (!l_pcClass) return;
  for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
    const wxString l_sName = NodeName(l_pcNode);
    m_mColoredTransitions[l_sName] = l_pcNode;
    for (KR_DS_Edge* l_pcEdge : *l_pcNode->GetTargetEdges())
      if (auto* l_pcSource = dynamic_cast<KR_DS_Node*>(l_pcEdge->GetSource()))
        m_mColoredEdges[NodeName(l_pcSource) + wxT("+") + l_sName + wxT("+") + l_pcEdge->GetClassName()] = l_pcEdge;
    for (KR_DS_Edge* l_pcEdge : *l_pcNode->GetSourceEdges())
      if (auto* l_pcTarget = dynamic_cast<KR_DS_Node*>(l_pcEdge->GetTarget()))
        m_mColoredEdges[l_sName + wxT("+") + NodeName(l_pcTarget) + wxT("+") + l_pcEdge->GetClassName()] = l_pcEdge;
  }
}

double KR_DS_ColPN_ExportUnfolding::GetNetSize() {
  // Both bounds start at 0, so the origin counts as part of the drawing: places at 100 and 400
  // give 400, and places at -50 and 300 give 350. A net without place graphics gives 0.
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

// Each result table feeds one node class and one instance map. The return value does not tell
// whether elements were missing; that is kept in m_bComplete. The same holds for the transitions
// below.
bool KR_DS_ColPN_ExportUnfolding::CreateDuplicatePlaceInstances() {
  CreateDuplicatePlaceNodeType(m_mmUnfoldedDiscPlaces, wxT("Place"), m_mCreatedPlaces);
  CreateDuplicatePlaceNodeType(m_mmUnfoldedContPlaces, wxT("Place, Continuous"), m_mCreatedContPlaces);
  return true;
}

bool KR_DS_ColPN_ExportUnfolding::CreateDuplicateTransInstances() {
  CreateDuplicateTransNodeType(m_mmUnfoldedStochTransitions, wxT("Transition"), m_mCreatedTransitions);
  CreateDuplicateTransNodeType(m_mmUnfoldedContTransitions, wxT("Transition, Continuous"), m_mCreatedContTransitions);
  CreateDuplicateTransNodeType(m_mmUnfoldedImmTransitions, wxT("Immediate Transition"), m_mCreatedImmTransitions);
  CreateDuplicateTransNodeType(m_mmUnfoldedDetTransitions, wxT("Deterministic Transition"), m_mCreatedDetTransitions);
  CreateDuplicateTransNodeType(m_mmUnfoldedSchedTransitions, wxT("Scheduled Transition"), m_mCreatedSchedTransitions);
  return true;
}

KR_DS_Node* KR_DS_ColPN_ExportUnfolding::CloneNode(KR_DS_Node* p_pcNode, const wxString& p_sNodeClass,
                                                   const wxString& p_sName, unsigned p_nInstance) {
  KR_DS_Nodeclass* l_pcClass = GetGraph()->GetNodeclass(p_sNodeClass);
  // Checked before cloning, so a failure leaves no half-made node behind.
  if (!l_pcClass) {
    Missing(wxT("The net has no node class '") + p_sNodeClass + wxT("' for '") + p_sName + wxT("'."));
    return nullptr;
  }
  KR_DS_Node* l_pcClone = p_pcNode->Clone(true);
  l_pcClass->AddElement(l_pcClone);
  if (KR_DS_Attribute* l_pcName = l_pcClone->GetAttribute(wxT("Name"))) l_pcName->SetValueString(p_sName, true);
  for (const auto& l_rPair : PairGraphics(p_pcNode, l_pcClone)) {
    // Instance 0 lies exactly on its original, and each further one is moved right by the net size
    // plus a gap of 50. With a net size of 400, instance 2 of a node at x = 100 lands at 100 + 450
    // * 2 = 1000.
    l_rPair.second->SetPosX(l_rPair.first->GetPosX() + (m_dNetSize + 50) * p_nInstance);
    l_rPair.second->SetPosY(l_rPair.first->GetPosY());
  }
  return l_pcClone;
}

bool KR_DS_ColPN_ExportUnfolding::CreateDuplicatePlaceNodeType(KR_CPN_UnfoldedPlaces& p_mmResults,
                                                              const wxString& p_sNodeClass, NodeMap& p_mInstances) {
  // Only a coloured net class gets its markings rewritten here; in other classes the clone keeps
  // the marking it was cloned with.
  const bool l_bColored = KR_DS_NetclassTraits::ForName(m_sNetClassName).m_bColored;
  for (auto& l_rPlace : p_mmResults) {
    auto l_itNode = m_mColoredPlaces.find(l_rPlace.first);
    if (l_itNode == m_mColoredPlaces.end()) {
      Missing(wxT("The net has no place '") + l_rPlace.first + wxT("'."));
      continue;
    }
    // Counts per coloured place, so the first instances of all places together form one copy of
    // the drawing.
    unsigned l_nInstance = 0;
    for (auto& l_rInstance : l_rPlace.second) {
      const wxString l_sName = DistinctName(UnfoldedPlaceName(l_rPlace.first, l_rInstance.first), l_rPlace.first,
                                            l_rInstance.first);
      KR_DS_Node* l_pcClone = CloneNode(l_itNode->second, p_sNodeClass, l_sName, l_nInstance++);
      if (!l_pcClone) continue;
      if (l_bColored) {
        const KR_CPN_UnfoldedPlaceInfo& l_rcInfo = l_rInstance.second;
        // The first marking of the instance is used, as an integer for a discrete place and as a
        // floating-point number for a continuous one. An instance without markings gets an empty
        // text, which replaces the coloured marking brought along by the clone.
        wxString l_sMarking;
        if (p_sNodeClass == wxT("Place") && !l_rcInfo.m_anNetMarkings.empty())
          l_sMarking = wxString::Format(wxT("%lld"), static_cast<long long>(l_rcInfo.m_anNetMarkings.front()));
        else if (p_sNodeClass != wxT("Place") && !l_rcInfo.m_adNetMarkings.empty())
          l_sMarking = wxString::Format(wxT("%g"), l_rcInfo.m_adNetMarkings.front());
        if (KR_DS_Attribute* l_pcMarking = l_pcClone->GetAttribute(wxT("Marking")))
          l_pcMarking->SetValueString(l_sMarking, false);
      }
      p_mInstances[l_sName] = l_pcClone;
      // The line break keeps name and colour apart: place "A" with colour "1_2" and place "A_1"
      // with colour "2" stay two keys. CreateDuplicateEdge looks instances up by this same form.
      m_mPlaceInstances[l_rPlace.first + wxT('\n') + l_rInstance.first] = l_pcClone;
    }
  }
  return true;
}

wxString KR_DS_ColPN_ExportUnfolding::DistinctName(const wxString& p_sName, const wxString& p_sNode,
                                                   const wxString& p_sColour) {
  wxString l_sName = p_sName;
  // The insertion is also the test: it fails while the name is taken. If "P_1" exists, "P_1_2" is
  // tried, then "P_1_3". Places and transitions share the set, so a transition instance cannot
  // take the name of a place instance either.
  for (unsigned l_nSuffix = 2; !m_sInstanceNames.insert(l_sName).second; ++l_nSuffix)
    l_sName = p_sName + wxString::Format(wxT("_%u"), l_nSuffix);
  if (l_sName != p_sName)
    KR_LOGWARNING_(KR_AT(wxT("The name '") + p_sName + wxT("' is taken by another instance: the instance of '") + p_sNode +
                         wxT("' for '") + p_sColour + wxT("' is named '") + l_sName + wxT("'.")));
  return l_sName;
}

// Works in two halves: first the set names are read from the table the clone brought along, then
// that table is emptied and refilled with one row per set. The reading has to stay ahead of Clear,
// since the names stand nowhere else in here.
void KR_DS_ColPN_ExportUnfolding::RebuildRates(KR_DS_Node* p_pcClone, const wxString& p_sNodeClass,
                                               const KR_CPN_UnfoldedTransInfo& p_rcInfo) {
  KR_DS_ColListAttribute* l_pcOld = nullptr;
  for (const wxChar* l_pchTable : {wxT("FunctionList"), wxT("DelayList"), wxT("PeriodicList")})
    if (!l_pcOld) l_pcOld = dynamic_cast<KR_DS_ColListAttribute*>(p_pcClone->GetAttribute(l_pchTable));
  std::vector<wxString> l_vSets;
  if (l_pcOld)
    for (unsigned l_nCol = 1; l_nCol < l_pcOld->GetColCount(); ++l_nCol)
      l_vSets.push_back(l_pcOld->GetColLabel(l_nCol).BeforeFirst(wxT(':')));
  const bool l_bScheduled = p_sNodeClass == wxT("Scheduled Transition");
  std::vector<wxString> l_vValues;
  for (const wxString& l_sFunction : p_rcInfo.m_vsRateFunctions) {
    if (!l_bScheduled) {
      l_vValues.push_back(l_sFunction);
      continue;
    }
    // The three arguments of the periodic call, blanks kept.
    const wxString l_sArguments = l_sFunction.AfterFirst(wxT('(')).BeforeLast(wxT(')'));
    // A function "f(0, 5, 100)" gives the three values "0", " 5" and " 100". Everything behind the
    // second comma goes into the third value, further commas included.
    l_vValues.push_back(l_sArguments.BeforeFirst(wxT(',')));
    l_vValues.push_back(l_sArguments.AfterFirst(wxT(',')).BeforeFirst(wxT(',')));
    l_vValues.push_back(l_sArguments.AfterFirst(wxT(',')).AfterFirst(wxT(',')));
  }
  struct Layout {
    const wxChar* m_pchClass;
    const wxChar* m_pchTable;
    KR_DS_EditorKind m_eEditor;
    const wxChar* m_pchPage;
    std::vector<const wxChar*> m_vLabels;
  };
  static const Layout s_aLayouts[] = {
      {wxT("Transition"), wxT("FunctionList"), KR_DS_EditorKind::FunctionList, wxT("Function"),
       {wxT("Function set"), wxT("Function")}},
      {wxT("Transition, Continuous"), wxT("FunctionList"), KR_DS_EditorKind::FunctionList, wxT("Function"),
       {wxT("Function set"), wxT("Function")}},
      {wxT("Immediate Transition"), wxT("FunctionList"), KR_DS_EditorKind::FunctionList, wxT("Function"),
       {wxT("Weight set"), wxT("Weight")}},
      {wxT("Deterministic Transition"), wxT("DelayList"), KR_DS_EditorKind::ColList, wxT("Delay"),
       {wxT("Delay set"), wxT("Delay")}},
      {wxT("Scheduled Transition"), wxT("PeriodicList"), KR_DS_EditorKind::ColList, wxT("Periodic"),
       {wxT("Periodic List"), wxT("Begin"), wxT("Repetition"), wxT("End")}},
  };
  const Layout* l_pcLayout = nullptr;
  for (const Layout& l_rLayout : s_aLayouts)
    if (p_sNodeClass == l_rLayout.m_pchClass) l_pcLayout = &l_rLayout;
  // l_pcLayout is set for the five classes that CreateDuplicateTransInstances passes. A new
  // transition class needs its row in s_aLayouts, or this line reads through a null pointer.
  auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(p_pcClone->GetAttribute(l_pcLayout->m_pchTable));
  if (!l_pcTable) return;
  // Without an editor factory the table is still rebuilt, just without a widget. A widget that the
  // core does not register is deleted here, as nobody else would hold it.
  if (KR_DS_EditorFactory l_fFactory = KR_DS_GetEditorFactory())
    if (KR_WDG_DialogBase* l_pcWidget =
            l_fFactory(l_pcLayout->m_eEditor, l_pcLayout->m_pchPage, UINT_MAX, 0, 2147483647u))
      if (!KR_Core::Instance()->RegisterDialogWidget(l_pcTable, l_pcWidget)) KR_DeleteDialogWidget(l_pcWidget);
  l_pcTable->Clear();
  l_pcTable->RemoveAllColumns();
  for (size_t l_nCol = 0; l_nCol < l_pcLayout->m_vLabels.size(); ++l_nCol) {
    l_pcTable->AppendEmptyColum();
    l_pcTable->SetColLabel(unsigned(l_nCol), l_pcLayout->m_vLabels[l_nCol]);
  }
  if (!l_bScheduled) {
    // Old columns become rows: sets "Main" and "Fast" with functions "k1" and "k2" give the rows
    // Main/k1 and Fast/k2. If the two lists differ in length, the surplus entries are left out.
    for (size_t l_nRow = 0; l_nRow < std::min(l_vSets.size(), l_vValues.size()); ++l_nRow) {
      const unsigned l_nNew = l_pcTable->AppendEmptyRow();
      l_pcTable->SetCell(l_nNew, 0u, l_vSets[l_nRow]);
      l_pcTable->SetCell(l_nNew, 1u, l_vValues[l_nRow]);
    }
    return;
  }
  // A periodic list has three columns per set, each label beginning with the set's name.
  for (size_t l_nRow = 0; l_nRow < std::min(l_vSets.size(), l_vValues.size()) / 3; ++l_nRow) {
    const unsigned l_nNew = l_pcTable->AppendEmptyRow();
    // With six labels and six values there are two rows; row 1 takes its name from label 3 and its
    // cells from values 3 to 5.
    l_pcTable->SetCell(l_nNew, 0u, l_vSets[3 * l_nRow]);
    for (unsigned l_nCol = 0; l_nCol < 3; ++l_nCol) l_pcTable->SetCell(l_nNew, l_nCol + 1, l_vValues[3 * l_nRow + l_nCol]);
  }
}

bool KR_DS_ColPN_ExportUnfolding::CreateDuplicateTransNodeType(KR_CPN_UnfoldedTransitions& p_mmResults,
                                                              const wxString& p_sNodeClass, NodeMap& p_mInstances) {
  // Outside coloured, simulating net classes the clone keeps its rate table as cloned.
  const bool l_bRates = KR_DS_NetclassTraits::ForName(m_sNetClassName).m_bColored &&
                        KR_DS_NetclassTraits::ForName(m_sNetClassName).Simulates();
  for (auto& l_rTransition : p_mmResults) {
    auto l_itNode = m_mColoredTransitions.find(l_rTransition.first);
    if (l_itNode == m_mColoredTransitions.end()) {
      Missing(wxT("The net has no transition '") + l_rTransition.first + wxT("'."));
      continue;
    }
    unsigned l_nInstance = 0;
    for (auto& l_rInstance : l_rTransition.second) {
      const wxString l_sName = DistinctName(UnfoldedPlaceName(l_rTransition.first, l_rInstance.first),
                                            l_rTransition.first, l_rInstance.first);
      KR_DS_Node* l_pcClone = CloneNode(l_itNode->second, p_sNodeClass, l_sName, l_nInstance++);
      if (!l_pcClone) continue;
      if (l_bRates) RebuildRates(l_pcClone, p_sNodeClass, l_rInstance.second);
      for (KR_CPN_UnfoldedArcInfo& l_rArc : l_rInstance.second.m_vInputArcs)
        CreateDuplicateEdge(l_itNode->second, l_pcClone, l_rArc, true);
      for (KR_CPN_UnfoldedArcInfo& l_rArc : l_rInstance.second.m_vOutputArcs)
        CreateDuplicateEdge(l_itNode->second, l_pcClone, l_rArc, false);
      // Entered even when some of its arcs failed, so that Reset finds the clone. For the same
      // reason nothing between CloneNode and this line may leave the loop.
      p_mInstances[l_sName] = l_pcClone;
    }
  }
  return true;
}

bool KR_DS_ColPN_ExportUnfolding::CreateDuplicateEdge(KR_DS_Node* p_pcColoredTrans, KR_DS_Node* p_pcNewTrans,
                                                      KR_CPN_UnfoldedArcInfo& p_cArc, bool p_bInput) {
  // Serves the error text only; the lookup below does not use this name.
  const wxString l_sInstance = UnfoldedPlaceName(p_cArc.m_sColPlaceName, p_cArc.m_sColor);
  // By the coloured place and colour: two instances may share a name before it is made distinct.
  auto l_itInstance = m_mPlaceInstances.find(p_cArc.m_sColPlaceName + wxT('\n') + p_cArc.m_sColor);
  KR_DS_Node* l_pcNewPlace = l_itInstance == m_mPlaceInstances.end() ? nullptr : l_itInstance->second;
  auto l_itPlace = m_mColoredPlaces.find(p_cArc.m_sColPlaceName);
  const wxString l_sTrans = NodeName(p_pcColoredTrans);
  // Input arcs run from place to transition and output arcs the other way, as in GetOldTransitons.
  const wxString l_sKey = (p_bInput ? p_cArc.m_sColPlaceName + wxT("+") + l_sTrans
                                    : l_sTrans + wxT("+") + p_cArc.m_sColPlaceName) +
                          wxT("+") + p_cArc.m_sArcType;
  auto l_itEdge = m_mColoredEdges.find(l_sKey);
  if (!l_pcNewPlace || l_itPlace == m_mColoredPlaces.end() || l_itEdge == m_mColoredEdges.end()) {
    Missing(wxT("The unfolded arc '") + l_sKey + wxT("' of '") + NodeName(p_pcNewTrans) + wxT("' at '") + l_sInstance +
            wxT("' has no ") + (!l_pcNewPlace ? wxT("place instance") : wxT("edge")) + wxT(" in the net."));
    return false;
  }
  KR_DS_Edge* l_pcEdge = l_itEdge->second;
  KR_DS_Node* l_pcColoredPlace = l_itPlace->second;
  // These two maps translate the ends of the coloured edge's lines into the matching graphics of
  // the new place and the new transition.
  std::map<KR_Graphic*, KR_Graphic*> l_mPlaces = PairGraphics(l_pcColoredPlace, l_pcNewPlace);
  std::map<KR_Graphic*, KR_Graphic*> l_mTransitions = PairGraphics(p_pcColoredTrans, p_pcNewTrans);
  KR_DS_Edge* l_pcClone = l_pcEdge->Clone(true);
  l_pcEdge->GetEdgeclass()->AddElement(l_pcClone);
  if (p_bInput) l_pcClone->SetNodes(l_pcNewPlace, p_pcNewTrans);
  else l_pcClone->SetNodes(p_pcNewTrans, l_pcNewPlace);
  for (const auto& l_rPair : PairGraphics(l_pcEdge, l_pcClone)) {
    auto* l_pcFrom = dynamic_cast<KR_GR_Edge*>(l_rPair.first);
    auto* l_pcTo = dynamic_cast<KR_GR_Edge*>(l_rPair.second);
    if (!l_pcFrom || !l_pcTo) continue;
    // Finds the copy of a line end among the place graphics, then among the transition graphics.
    // An end without a partner becomes null, except in graphic state 16, where the line keeps the
    // original end.
    auto l_fImage = [&](KR_Graphic* p_pcEnd) -> KR_Graphic* {
      for (const auto* l_pmImages : {&l_mPlaces, &l_mTransitions}) {
        auto l_it = l_pmImages->find(p_pcEnd);
        if (l_it != l_pmImages->end()) return l_it->second;
      }
      return l_pcFrom->GetGraphicState() == 16 ? p_pcEnd : nullptr;
    };
    l_pcTo->SetSource(l_fImage(l_pcFrom->GetSource()));
    l_pcTo->SetTarget(l_fImage(l_pcFrom->GetTarget()));
    auto* l_pcLine = dynamic_cast<wxLineShape*>(l_pcFrom->GetPrimitive());
    if (l_pcLine) l_pcTo->SetControlPoints(l_pcLine->GetLineControlPoints(), 0);
  }
  // Modifier and reset edges keep whatever the clone brought along; the others get the
  // multiplicity worked out for this binding.
  if (p_cArc.m_sArcType != wxT("Modifier Edge") && p_cArc.m_sArcType != wxT("Reset Edge"))
    if (KR_DS_Attribute* l_pcWeight = l_pcClone->GetAttribute(wxT("Multiplicity")))
      l_pcWeight->SetValueString(p_cArc.m_sMultiplicity, true);
  m_lCreatedEdges.push_back(l_pcClone);
  const wxString l_sClass = l_pcClone->GetClassName();
  if (l_sClass == wxT("Edge")) ++m_nStandardArcCount;
  else if (l_sClass == wxT("Read Edge")) ++m_nReadArcCount;
  else if (l_sClass == wxT("Inhibitor Edge")) ++m_nInhibitorArcCount;
  else if (l_sClass == wxT("Equal Edge")) ++m_nEqualArcCount;
  else if (l_sClass == wxT("Reset Edge")) ++m_nResetArcCount;
  else if (l_sClass == wxT("Modifier Edge")) ++m_nModifierArcCount;
  return true;
}

void KR_DS_ColPN_ExportUnfolding::RemoveIsolatedNoed(NodeMap* p_pmInstances) {
  // Names are collected first because erasing from the map inside a range-based loop over it would
  // invalidate the iterator.
  std::vector<wxString> l_vIsolated;
  for (const auto& l_rEntry : *p_pmInstances)
    if (l_rEntry.second->GetSourceEdges()->empty() && l_rEntry.second->GetTargetEdges()->empty())
      l_vIsolated.push_back(l_rEntry.first);
  for (const wxString& l_sName : l_vIsolated) {
    KR_DS_Node* l_pcNode = (*p_pmInstances)[l_sName];
    p_pmInstances->erase(l_sName);
    // Drops the pointer to the node before it is deleted. For a transition the loop finds nothing,
    // as the map holds places only.
    for (auto l_it = m_mPlaceInstances.begin(); l_it != m_mPlaceInstances.end();)
      l_it = l_it->second == l_pcNode ? m_mPlaceInstances.erase(l_it) : std::next(l_it);
    l_pcNode->Remove();
    delete l_pcNode;
  }
}

void KR_DS_ColPN_ExportUnfolding::Reset() {
  // The edges leave their ends before the ends go. They are deleted only after the ends: an
  // edge whose graphic end had no partner may still stand in an instance's edge list, and the
  // instance's removal detaches it there.
  for (KR_DS_Edge* l_pcEdge : m_lCreatedEdges) {
    for (KR_Graphic* l_pcGraphic : *l_pcEdge->GetGraphics())
      if (auto* l_pcLine = dynamic_cast<KR_GR_Edge*>(l_pcGraphic)) {
        l_pcLine->ReleaseSource();
        l_pcLine->ReleaseTarget();
      }
    l_pcEdge->Remove();
  }
  for (const auto& l_rMap : InstanceMaps()) {
    for (const auto& l_rEntry : *l_rMap.first) {
      l_rEntry.second->Remove();
      delete l_rEntry.second;
    }
    l_rMap.first->clear();
  }
  m_mPlaceInstances.clear();
  m_sInstanceNames.clear();
  for (KR_DS_Edge* l_pcEdge : m_lCreatedEdges) delete l_pcEdge;
  m_lCreatedEdges.clear();
  KR_Core* l_pcCore = KR_Core::Instance();
  // Redraws only when the current document shows this very graph. With no current document,
  // nothing is drawn.
  if (l_pcCore->GetCurrentDoc() && KR_UserServices::Get()->GetDocumentGraph(l_pcCore->GetCurrentDoc()) == GetGraph())
    KR_UserServices::Get()->RedrawDocument(l_pcCore->GetCurrentDoc());
}
