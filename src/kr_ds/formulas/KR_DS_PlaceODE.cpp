/*
 * Builds the differential equation of each continuous place from the arcs around it, as text or as
 * an expression tree. Initialize indexes places and transitions by id, reads every rate, lists the
 * arcs of each place and then multiplies the conditions of read, equal and inhibitor arcs into the
 * rates. After that ConstructODE joins the stored rate texts, while RightSideTree joins the stored
 * rate trees, which exist only when a writer is set. Both rest on the same arc lists and held
 * flags, so a change to the terms of one needs the same change in the other.
 */
#include "kr_ds/formulas/KR_DS_PlaceODE.h"

#include <memory>

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_BoolAttribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/formulas/KR_DS_ContinuousPlaceFormula.h"
#include "kr_ds/formulas/KR_DS_FormulaNames.h"
#include "kr_ds/formulas/KR_DS_RateWriter.h"
#include "kr_ds/simulation/KR_DS_StNetLoader.h"
#include "krsim/engine/Expression.h"

// The order is fixed: arcs are resolved through the id maps that the first two loads fill, and the
// arc conditions are appended to rates that must already be there. The first load that fails ends
// the chain, and what was loaded until then stays in the members.
bool KR_DS_PlaceODE::Initialize() {
  m_anTransitionFlags.clear();
  m_asTransitionRates.clear();
  m_aPreConnections.clear();
  m_aPostConnections.clear();
  m_asPlaceNames.clear();
  m_bStopped = false;
  return LoadPlaces() && LoadTransitions() && LoadConnections() && AddExtendedArcsEffects();
}

bool KR_DS_PlaceODE::LoadPlaces() {
  m_nPlaceCount = 0;
  m_apcPlaces.clear();
  m_mPlaceId2Index.clear();
  return LoadPlacesOfType(KR_DS_CONTINUOUS_PLACE);
}

// Appends the places of one class behind those already loaded. With 3 places present and 2 in the
// class, the new ones get the indexes 3 and 4 and the count becomes 5. The count moves on only
// after all of them are in.
bool KR_DS_PlaceODE::LoadPlacesOfType(const wxString& p_sClass) {
  KR_DS_Nodeclass* l_pcNodeclass = m_pcGraph ? m_pcGraph->GetNodeclass(p_sClass) : nullptr;
  KR_CHECK_POINTER(l_pcNodeclass, return false);
  const uint64_t l_nTotal = m_nPlaceCount + l_pcNodeclass->GetElements()->size();
  m_apcPlaces.resize(l_nTotal, nullptr);
  m_asPlaceNames.resize(l_nTotal);
  uint64_t l_nIndex = m_nPlaceCount;
  for (KR_DS_Node* l_pcNode : *l_pcNodeclass->GetElements()) {
    // Arcs find their place by id: two places of one id would share one equation.
    const bool l_bNewId = m_mPlaceId2Index.emplace(GetNodeID(l_pcNode), static_cast<long>(l_nIndex)).second;
    KR_CHECK_BOOL(l_bNewId, return false);
    m_apcPlaces[l_nIndex] = l_pcNode;
    m_asPlaceNames[l_nIndex] = kr_formula::NameOf(l_pcNode);
    ++l_nIndex;
  }
  m_nPlaceCount = l_nTotal;
  return true;
}

// Fills the arrays that share the transition index, which is the position in the class's element
// list. On false they are only partly filled: entries behind the failing transition keep their
// empty defaults.
bool KR_DS_PlaceODE::LoadTransitions() {
  KR_DS_Nodeclass* l_pcNodeContinuousTrans =
      m_pcGraph ? m_pcGraph->GetNodeclass(KR_DS_CONTINUOUS_TRANS) : nullptr;
  KR_CHECK_POINTER(l_pcNodeContinuousTrans, return false);
  m_mTransitionId2Index.clear();
  m_nTransitionCount = l_pcNodeContinuousTrans->GetElements()->size();
  m_anTransitionFlags.assign(m_nTransitionCount, 0);
  m_asTransitionRates.assign(m_nTransitionCount, wxString());
  // Without a writer this stays empty, which is how RateTreeOf and RightSideTree notice that there
  // are no trees.
  m_vRateTrees.assign(m_pcWriter ? m_nTransitionCount : 0, KR_DS_RateNode());
  m_vbHeld.assign(m_nTransitionCount, false);
  m_vConditions.assign(m_nTransitionCount, {});
  m_apcTransitions.assign(l_pcNodeContinuousTrans->GetElements()->begin(), l_pcNodeContinuousTrans->GetElements()->end());
  m_mValueTrees.clear();
  // The rule of the simulation, over the text the simulator is given.
  const kr_formula::RateSigns l_cSigns(m_pcGraph);
  // One formula reads every rate that no writer writes: it binds the net's places and
  // constants to the grammar's names once, where a formula of each rate would bind all of them
  // again for each.
  std::unique_ptr<KR_DS_ContinuousPlaceFormula> l_pcFormula;
  if (!m_pcWriter) {
    l_pcFormula = std::make_unique<KR_DS_ContinuousPlaceFormula>(m_pcGraph, wxString(), KR_DS_CONTINUOUS_PLACE);
    l_pcFormula->SetPrintedNames(m_pmPrinted);
  } else {
    m_setValueNames.clear();
    m_setPlaceNames.clear();
    // Every constant, whatever its value: a value that is no number is the writer's to refuse.
    if (KR_DS_Metadataclass* l_pcConstants = m_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT))
      for (KR_DS_Metadata* l_pcConstant : *l_pcConstants->GetElements())
        m_setValueNames.insert(kr_formula::NameOf(l_pcConstant).utf8_string());
    for (const wxString* l_psClass : {&KR_DS_CONTINUOUS_PLACE, &KR_DS_DISCRETE_PLACE})
      if (KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(*l_psClass))
        for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) m_setPlaceNames.insert(kr_formula::NameOf(l_pcNode).utf8_string());
  }
  long i = 0;
  for (KR_DS_Node* l_pcTransition : *l_pcNodeContinuousTrans->GetElements()) {
    // The callback is asked before each transition. Its false ends the load like an error does,
    // and m_bStopped lets the caller tell the two apart.
    if (m_fStep && !m_fStep()) {
      m_bStopped = true;
      return false;
    }
    auto* l_pcColList =
        dynamic_cast<KR_DS_ColListAttribute*>(l_pcTransition->GetAttribute(wxT("FunctionList")));
    KR_CHECK_POINTER(l_pcColList, return false);
    wxString l_sRate;
    if (!RateOf(l_pcTransition, l_pcColList->GetActiveCellValue(1), l_pcFormula.get(), &l_sRate,
                m_pcWriter ? &m_vRateTrees[i] : nullptr))
      return false;
    // A rate is held at 0 from below unless the transition is marked reversible or its sign is
    // proven. A missing attribute counts as not reversible. The sign is judged on the text the
    // simulator gets, not on l_sRate, which can carry printed names unknown to l_cSigns.
    auto* l_pcReversible = dynamic_cast<KR_DS_BoolAttribute*>(l_pcTransition->GetAttribute(wxT("Reversible")));
    const bool l_bHeld = !(l_pcReversible && l_pcReversible->GetValue()) &&
                         !l_cSigns.NeverNegative(KR_DS_RateReader::AsSimulated(m_pcGraph, l_pcColList->GetActiveCellValue(1)));
    m_asTransitionRates[i] = RateTerm(l_sRate, l_bHeld);
    m_vbHeld[i] = l_bHeld;
    const bool l_bNewId = m_mTransitionId2Index.emplace(GetNodeID(l_pcTransition), i).second;
    KR_CHECK_BOOL(l_bNewId, return false);
    // Set last, once the rate is in place: ConstructODE and RightSideTree pass over arcs whose
    // transition does not have the 1.
    m_anTransitionFlags[i] = 1;
    ++i;
  }
  return true;
}

// The names come from the sets LoadTransitions fills when there is a writer, so reading before
// that finds none of them. A name that is both a constant and a place reads as the constant. The
// callback holds this object's pointer and must not be called after the object is gone.
KR_DS_RateReader KR_DS_PlaceODE::Reader() const {
  return KR_DS_RateReader::OfNet(m_pcGraph, [this](const std::string& p_sName) {
    if (m_setValueNames.count(p_sName)) return KR_DS_RateReader::NameKind::Value;
    return m_setPlaceNames.count(p_sName) ? KR_DS_RateReader::NameKind::Place : KR_DS_RateReader::NameKind::None;
  });
}

// Gives the rate as text, and with a writer also as a tree through p_pcTree. Without a writer the
// formula object must be given and p_pcTree is left alone. On false the last error names the
// cause, and LoadTransitions gives up the whole net.
bool KR_DS_PlaceODE::RateOf(KR_DS_Node* p_pcTransition, const wxString& p_sText, KR_DS_ContinuousPlaceFormula* p_pcFormula,
                            wxString* p_psRate, KR_DS_RateNode* p_pcTree) {
  if (!m_pcWriter) {
    KR_CHECK_POINTER(p_pcFormula, return false);
    // The formula object is shared by all transitions, so its text is replaced first; WasRead then
    // tells about this rate only after the replacement has run.
    p_pcFormula->SetODEString(p_sText);
    *p_psRate = p_pcFormula->ReplacePatternInTransitionFormula(p_pcTransition, false);
    // An equation with a rate of 0 in place of the one the user wrote is a wrong equation.
    if (p_pcFormula->WasRead()) return true;
    SetLastError(wxT("The rate function of transition ") + kr_formula::NameOf(p_pcTransition) + wxT(" cannot be read: ") +
                 p_sText);
    KR_LOGERROR_(KR_AT(GetLastError()));
    return false;
  }
  wxString l_sRefusal;
  if (m_pcWriter->WriteRateOf(Reader(), p_pcTransition, p_sText, p_psRate, &l_sRefusal, p_pcTree)) return true;
  SetLastError(l_sRefusal + wxT("; nothing is written."));
  KR_LOGERROR_(KR_AT(GetLastError()));
  return false;
}

// Collects what the sign test may assume: the values of the constants and the names of the places.
// Given a list of places, it takes just those and does not look at the places of the graph.
kr_formula::RateSigns::RateSigns(KR_DS_Graph* p_pcGraph, const std::vector<wxString>* p_pvsPlaces) {
  std::vector<wxString> l_asNames;
  std::vector<double> l_adValues;
  KR_DS_StNetLoader::ConstantValues(p_pcGraph, &l_asNames, &l_adValues);
  // Stops at the shorter of the two lists. Of two constants with one name the first value stays,
  // since emplace does not overwrite.
  for (size_t l_n = 0; l_n < l_asNames.size() && l_n < l_adValues.size(); ++l_n)
    m_mParameters.emplace(std::string(l_asNames[l_n].utf8_str()), l_adValues[l_n]);
  if (p_pvsPlaces) {
    for (const wxString& l_sPlace : *p_pvsPlaces) m_setPlaces.insert(std::string(l_sPlace.utf8_str()));
    return;
  }
  for (const wxString* l_psClass : {&KR_DS_CONTINUOUS_PLACE, &KR_DS_DISCRETE_PLACE})
    if (KR_DS_Nodeclass* l_pcClass = p_pcGraph ? p_pcGraph->GetNodeclass(*l_psClass) : nullptr)
      for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) m_setPlaces.insert(std::string(kr_formula::NameOf(l_pcNode).utf8_str()));
}

// True means that the rate needs no max around it; false means only that this was not proven, not
// that the rate does become negative.
bool kr_formula::RateSigns::NeverNegative(const wxString& p_sRate) const {
  // A text that does not parse runs nowhere: nothing to hold.
  krsim::engine::ExprNode l_cRoot;
  std::string l_sError;
  if (!krsim::engine::ParseExpression(std::string(p_sRate.utf8_str()), l_cRoot, l_sError)) return true;
  return krsim::engine::NeverNegativeRate(l_cRoot, m_mParameters, m_setPlaces);
}

// The rate "a-b" becomes "max(0,(a-b))" when held and "(a-b)" otherwise. The brackets are needed
// because weights and arc conditions are multiplied on later: "2*a-b" would double only the first
// operand.
wxString KR_DS_PlaceODE::RateTerm(const wxString& p_sRate, bool p_bHeld) {
  return p_bHeld ? wxT("max(0,(") + p_sRate + wxT("))") : wxT("(") + p_sRate + wxT(")");
}

// Both lists get one entry for each place before any arc is read, because FillInConnections
// indexes them without growing them.
bool KR_DS_PlaceODE::LoadConnections() {
  m_aPreConnections.assign(m_nPlaceCount, {});
  m_aPostConnections.assign(m_nPlaceCount, {});
  for (KR_DS_Node* l_pcPlace : m_apcPlaces)
    if (!FillInPreConnection(l_pcPlace) || !FillInPostConnection(l_pcPlace)) return false;
  return true;
}

bool KR_DS_PlaceODE::FillInPreConnection(KR_DS_Node* p_pcPlaceNode) {
  return FillInConnections(p_pcPlaceNode, true);
}

bool KR_DS_PlaceODE::FillInPostConnection(KR_DS_Node* p_pcPlaceNode) {
  return FillInConnections(p_pcPlaceNode, false);
}

// Lists the arcs that end at the place (p_bPre, the transition is the source) or start there (the
// transition is the target). The position in the list matters: AddExtendedArcsEffects stores it in
// m_vConditions, so the lists must not be reordered or shortened afterwards.
bool KR_DS_PlaceODE::FillInConnections(KR_DS_Node* p_pcPlaceNode, bool p_bPre) {
  KR_CHECK_POINTER(p_pcPlaceNode, return false);
  auto l_itPlace = m_mPlaceId2Index.find(GetNodeID(p_pcPlaceNode));
  KR_CHECK_BOOL(l_itPlace != m_mPlaceId2Index.end(), return false);
  std::vector<PlaceTransitions>& l_rList =
      (p_bPre ? m_aPreConnections : m_aPostConnections)[l_itPlace->second];
  for (KR_DS_Edge* l_pcEdge : p_bPre ? *p_pcPlaceNode->GetTargetEdges() : *p_pcPlaceNode->GetSourceEdges()) {
    auto* l_pcTransNode = dynamic_cast<KR_DS_Node*>(p_bPre ? l_pcEdge->GetSource() : l_pcEdge->GetTarget());
    KR_CHECK_POINTER(l_pcTransNode, return false);
    const wxString l_sClass = l_pcTransNode->GetClassObject() ? l_pcTransNode->GetClassObject()->GetName() : wxString();
    if (l_sClass != KR_DS_CONTINUOUS_TRANS && l_sClass != KR_DS_STOCHASTIC_TRANS) continue;
    // A discrete transition of a hybrid net has no rate here: it enters no equation.
    auto l_itTransition = m_mTransitionId2Index.find(GetNodeID(l_pcTransNode));
    if (l_sClass != KR_DS_CONTINUOUS_TRANS || l_itTransition == m_mTransitionId2Index.end()) continue;
    // Modifier and reset arcs carry no weight and enter no equation; asking them for one
    // would refuse every net that has them.
    const ConnectionType l_eType = GetConnectionType(l_pcEdge);
    if (l_eType != KR_DS_CONNECTION_STANDARD && !IsExtendedArc(l_eType)) continue;
    // Of the arcs that get this far, one without a multiplicity refuses the net instead of being
    // taken as weight 1.
    KR_DS_Attribute* l_pcMultAttr = GetEdgeAttribute(l_pcEdge);
    KR_CHECK_POINTER(l_pcMultAttr, return false);
    l_rList.push_back({l_itTransition->second, l_eType, l_pcMultAttr->GetValueString()});
  }
  return true;
}

// Edge classes not named here fall to the last kind, which FillInConnections leaves out, just as
// it does modifier arcs.
ConnectionType KR_DS_PlaceODE::GetConnectionType(KR_DS_Edge* p_pcEdge) {
  const wxString l_sClass =
      p_pcEdge && p_pcEdge->GetEdgeclass() ? p_pcEdge->GetEdgeclass()->GetName() : wxString();
  if (l_sClass == KR_DS_EDGE) return KR_DS_CONNECTION_STANDARD;
  if (l_sClass == KR_DS_READ_EDGE) return KR_DS_CONNECTION_READ;
  if (l_sClass == KR_DS_EQUAL_EDGE) return KR_DS_CONNECTION_EQUAL;
  if (l_sClass == KR_DS_INHIBITOR_EDGE) return KR_DS_CONNECTION_INHIBITOR;
  if (l_sClass == KR_DS_MODIFIER_EDGE) return KR_DS_CONNECTION_MODIFIER;
  return KR_DS_CONNECTION_OTHER;
}

// Gives -1 when there is no node, no ID attribute or a text that is not wholly a number, such as
// "12a". The -1 is a key like any other: a second place, or a second transition, without a
// readable id is refused as a duplicate.
long KR_DS_PlaceODE::GetNodeID(KR_DS_Node* p_pcNode) {
  KR_DS_Attribute* l_pcId = p_pcNode ? p_pcNode->GetAttribute(wxT("ID")) : nullptr;
  unsigned long l_nId = 0;
  if (!l_pcId || !l_pcId->GetValueString().ToULong(&l_nId)) return -1;
  return static_cast<long>(l_nId);
}

KR_DS_Attribute* KR_DS_PlaceODE::GetEdgeAttribute(KR_DS_Edge* p_pcEdge) {
  return p_pcEdge ? p_pcEdge->GetAttribute(wxT("Multiplicity")) : nullptr;
}

bool KR_DS_PlaceODE::IsExtendedArc(const ConnectionType& p_eType) {
  return p_eType == KR_DS_CONNECTION_READ || p_eType == KR_DS_CONNECTION_EQUAL ||
         p_eType == KR_DS_CONNECTION_INHIBITOR;
}

// Multiplies each condition into the rate text of its transition, so it counts in the equation of
// every place that transition touches. With a read arc of weight 2 from place B, "(k*A)" becomes
// "(k*A)*Read(2,B)". Running it twice over the same rates would append the factors twice.
bool KR_DS_PlaceODE::AddExtendedArcsEffects() {
  for (uint64_t p = 0; p < m_nPlaceCount; ++p) {
    for (uint64_t k = 0; k < m_aPostConnections[p].size(); ++k) {
      const PlaceTransitions& l_rArc = m_aPostConnections[p][k];
      if (!IsExtendedArc(l_rArc.m_eType)) continue;
      // The arc's position comes first and the place second; both are plain integers, so swapped
      // arguments would still compile.
      const wxString l_sFactor = ConstructExtendedFunction(k, p);
      if (l_sFactor.empty()) continue;
      m_asTransitionRates[l_rArc.m_nTransition] += wxT("*") + l_sFactor;
      // Kept as place and arc position, so that RightSideTree can build the same conditions as
      // tree nodes.
      if (static_cast<size_t>(l_rArc.m_nTransition) < m_vConditions.size())
        m_vConditions[l_rArc.m_nTransition].emplace_back(p, k);
    }
  }
  return true;
}

// An empty result stands for "no factor": the indexes are out of range or the arc is of a kind
// without a condition.
wxString KR_DS_PlaceODE::ConstructExtendedFunction(const uint64_t& p_nConnection, const uint64_t& p_nPlace) {
  if (p_nPlace >= m_aPostConnections.size() || p_nConnection >= m_aPostConnections[p_nPlace].size())
    return wxString();
  const PlaceTransitions& l_rArc = m_aPostConnections[p_nPlace][p_nConnection];
  const wxString l_sArgs =
      wxT("(") + l_rArc.m_sWeight + wxT(",") + kr_formula::PrintedName(m_pmPrinted, m_asPlaceNames[p_nPlace]) + wxT(")");
  switch (l_rArc.m_eType) {
    case KR_DS_CONNECTION_READ: return wxT("Read") + l_sArgs;
    case KR_DS_CONNECTION_EQUAL: return wxT("Equal") + l_sArgs;
    case KR_DS_CONNECTION_INHIBITOR: return wxT("Inhibit") + l_sArgs;
    default: return wxString();
  }
}

// Joins the inflows, then the outflows. An incoming arc of weight 2 with rate "(k*A)" and an
// outgoing one of weight 1 with rate "(m)" give "+2*(k*A)-(m)", and the leading plus is then cut.
// With outflows alone the leading minus stays; without terms the equation is "0".
wxString KR_DS_PlaceODE::ConstructODE(const long& p_nPlace) {
  const bool l_bKnownPlace = p_nPlace >= 0 && static_cast<uint64_t>(p_nPlace) < m_aPreConnections.size();
  KR_CHECK_BOOL(l_bKnownPlace, return wxString());
  wxString l_sText;
  auto l_fTerms = [&](const std::vector<PlaceTransitions>& p_rArcs, const wxChar* p_pchSign) {
    for (const PlaceTransitions& l_rArc : p_rArcs) {
      // Read, equal and inhibitor arcs move no tokens: they are in the list, but act only through
      // the factor already in the rate.
      if (m_anTransitionFlags[l_rArc.m_nTransition] != 1 || l_rArc.m_eType != KR_DS_CONNECTION_STANDARD)
        continue;
      l_sText += p_pchSign;
      if (l_rArc.m_sWeight != wxT("1")) l_sText += l_rArc.m_sWeight + wxT("*");
      l_sText += m_asTransitionRates[l_rArc.m_nTransition];
    }
  };
  l_fTerms(m_aPreConnections[p_nPlace], wxT("+"));
  l_fTerms(m_aPostConnections[p_nPlace], wxT("-"));
  if (l_sText.empty()) return wxT("0");
  if (l_sText[0] == wxT('+')) l_sText.erase(0, 1);
  return l_sText;
}

// Reads each distinct text once and hands out a copy, which the caller may move from without
// harming the stored tree. A text that fails is not stored and is read again next time.
// LoadTransitions empties the store, since the names may have changed.
bool KR_DS_PlaceODE::ValueTree(const wxString& p_sText, KR_DS_RateNode* p_pcTree, wxString* p_psReason) {
  auto l_it = m_mValueTrees.find(p_sText);
  if (l_it == m_mValueTrees.end()) {
    KR_DS_RateNode l_cTree;
    if (!Reader().Read(p_sText, {}, &l_cTree, p_psReason)) return false;
    l_it = m_mValueTrees.emplace(p_sText, std::move(l_cTree)).first;
  }
  *p_pcTree = l_it->second;
  return true;
}

// The rate's tree without the max and the arc conditions, which RightSideTree adds. Null for an
// unknown transition or when no writer was set. The pointer lasts until the next LoadTransitions
// refills the vector.
const KR_DS_RateNode* KR_DS_PlaceODE::RateTreeOf(KR_DS_Node* p_pcTransition) {
  auto l_it = m_mTransitionId2Index.find(GetNodeID(p_pcTransition));
  if (l_it == m_mTransitionId2Index.end() || static_cast<size_t>(l_it->second) >= m_vRateTrees.size()) return nullptr;
  return &m_vRateTrees[l_it->second];
}

// The tree counterpart of ConstructODE, with the same arcs in the same order. After a false result
// *p_pcTree may hold the terms joined so far and is not to be used; the reason is in *p_psReason.
// A net without transitions passes the size test even without a writer and gives 0.
bool KR_DS_PlaceODE::RightSideTree(long p_nPlace, KR_DS_RateNode* p_pcTree, wxString* p_psReason) {
  if (p_nPlace < 0 || static_cast<uint64_t>(p_nPlace) >= m_aPreConnections.size() ||
      m_vRateTrees.size() != m_nTransitionCount) {
    *p_psReason = wxT("the equations of the net were not built for this");
    return false;
  }
  using krsim::engine::ExprOp;
  // The weight's tree, or the reason naming the arc.
  auto l_fWeight = [&](const wxString& p_sWeight, size_t p_nTransition, uint64_t p_nPlaceOfArc, KR_DS_RateNode* p_pcOut) {
    wxString l_sReason;
    if (ValueTree(p_sWeight, p_pcOut, &l_sReason)) return true;
    *p_psReason = wxT("the weight of the arc between place ") + m_asPlaceNames[p_nPlaceOfArc] + wxT(" and transition ") +
                  (p_nTransition < m_apcTransitions.size() ? kr_formula::NameOf(m_apcTransitions[p_nTransition]) : wxString()) +
                  wxT(" does not read: ") + p_sWeight + wxT(" (") + l_sReason + wxT(")");
    return false;
  };
  bool l_bAny = false;
  // Inflows come first, so a leading negation arises only when the place has none.
  for (bool l_bFills : {true, false}) {
    for (const PlaceTransitions& l_rArc : (l_bFills ? m_aPreConnections : m_aPostConnections)[p_nPlace]) {
      const size_t t = static_cast<size_t>(l_rArc.m_nTransition);
      if (m_anTransitionFlags[t] != 1 || l_rArc.m_eType != KR_DS_CONNECTION_STANDARD) continue;
      // Works on a copy, because the same rate tree serves the equations of other places. The max
      // mirrors the one RateTerm writes.
      KR_DS_RateNode l_cTerm = m_vbHeld[t] ? KR_DS_RateNode::Call("max", {KR_DS_RateNode::Number(0), m_vRateTrees[t]})
                                           : m_vRateTrees[t];
      for (const auto& l_rCondition : m_vConditions[t]) {
        const PlaceTransitions& l_rGate = m_aPostConnections[l_rCondition.first][l_rCondition.second];
        KR_DS_RateNode l_cWeight;
        if (!l_fWeight(l_rGate.m_sWeight, t, l_rCondition.first, &l_cWeight)) return false;
        // The gate as the comparison the simulator makes: open from the weight on (read),
        // at the weight (equal), below it (inhibitor).
        const ExprOp l_eGate = l_rGate.m_eType == KR_DS_CONNECTION_READ    ? ExprOp::Ge
                               : l_rGate.m_eType == KR_DS_CONNECTION_EQUAL ? ExprOp::Eq
                                                                           : ExprOp::Lt;
        // Conditions go on outside the max and inside the weight: rate r, arc weight 2 and a read
        // arc of weight 3 from B give 2*(r*(B>=3)).
        l_cTerm = KR_DS_RateNode::Binary(ExprOp::Mul, std::move(l_cTerm),
                                         KR_DS_RateNode::Binary(l_eGate,
                                                                KR_DS_RateNode::Place(m_asPlaceNames[l_rCondition.first].utf8_string()),
                                                                std::move(l_cWeight)));
      }
      if (l_rArc.m_sWeight != wxT("1")) {
        KR_DS_RateNode l_cWeight;
        if (!l_fWeight(l_rArc.m_sWeight, t, static_cast<uint64_t>(p_nPlace), &l_cWeight)) return false;
        l_cTerm = KR_DS_RateNode::Binary(ExprOp::Mul, std::move(l_cWeight), std::move(l_cTerm));
      }
      // Later terms nest to the left, so inflows a and b and outflow c become (a+b)-c.
      if (!l_bAny) {
        *p_pcTree = l_bFills ? std::move(l_cTerm) : KR_DS_RateNode::Unary(ExprOp::Neg, std::move(l_cTerm));
        l_bAny = true;
        continue;
      }
      *p_pcTree = KR_DS_RateNode::Binary(l_bFills ? ExprOp::Add : ExprOp::Sub, std::move(*p_pcTree), std::move(l_cTerm));
    }
  }
  if (!l_bAny) *p_pcTree = KR_DS_RateNode::Number(0);
  return true;
}
