// The checker's set-up, its one door to the expression parser, and the whole-net check with
// the checks of arcs and guards.
#include "kr_ds/extensions/colpn/check/KR_CPN_SyntaxChecking.h"

#include "kr_core/KR_Core.h"
#include "kr_core/KR_UserServices.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_Binding.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ColorProcessing.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Driver.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_Parse_Context.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_UnfoldThread.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"
#include "kr_ds/formulas/KR_DS_FormulaNames.h"

namespace {

using kr_formula::NameOf;

// Binds a checker to a net, loads the net's declarations into the checker's own registry, and runs
// the arcs and guards through CheckExpression, which makes a new parser for each text. Initialize
// has to succeed first, because the later checks read the net, the registry and the net class name
// that it fills. The whole-net check goes from places to transitions and ends at the first
// failure. Instance names of places gather in one map that the parser contexts and the arc-value
// worker share by address. An attribute that is absent or not a table reads as null, which the arc
// and guard checks treat as failure.
KR_DS_ColListAttribute* Table(KR_DS_Element* p_pcElement, const wxString& p_sName) {
  return p_pcElement ? dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(p_sName)) : nullptr;
}

}  // namespace

KR_CPN_SyntaxChecking::KR_CPN_SyntaxChecking() = default;
KR_CPN_SyntaxChecking::~KR_CPN_SyntaxChecking() = default;

bool KR_CPN_SyntaxChecking::Initialize() {
  // The worker was made for the net bound before and would go on evaluating that one, so it is
  // dropped and made again when next needed.
  m_pcValueWorker.reset();
  KR_DS_Graph* l_pcGraph =
      m_pcGivenGraph ? m_pcGivenGraph
                     : KR_UserServices::Get()->GetDocumentGraph(KR_Core::Instance()->GetCurrentDoc());
  if (!l_pcGraph) return false;
  m_pcGraph = l_pcGraph;
  // These three maps hold results worked out from the colour sets of the previous load. They are
  // emptied before InitializeColorset frees those sets, so that no stale order, instance name or
  // cell colour is found under the same key afterwards.
  m_mPlaceInstances.clear();
  m_mOrders.clear();
  m_mMarkingColors.clear();
  m_sNetClassName = m_pcGraph->GetNetclass() ? m_pcGraph->GetNetclass()->GetName() : wxString();
  m_cValueAssign.SetGraph(m_pcGraph);
  return m_cValueAssign.InitializeColorset(m_cColorSetClass, true);
}

bool KR_CPN_SyntaxChecking::CheckExpression(const wxString& p_sExpression, const wxString& p_sErrorPosition,
                                            const wxString& p_sColorSetName, const wxString& p_sPlaceType,
                                            bool p_bFunctionFlag, bool p_bBoolean) {
  // The names are gathered before the parse, because the context is given the address of the map
  // and finds in it only what has been entered.
  NamePlaceInstances(p_sExpression);
  std::shared_ptr<KR_CPN_Parse_Context> l_pcContext = make_CPN_Parse_Context();
  std::shared_ptr<KR_CPN::KR_CPN_Driver> l_pcDriver = make_CPN_Driver(*l_pcContext);
  l_pcContext->SetErrorPosition(p_sErrorPosition);
  l_pcContext->SetColorSetClass(&m_cColorSetClass);
  l_pcContext->SetColorSetName(p_sColorSetName);
  l_pcContext->SetFunctionFlag(p_bFunctionFlag);
  l_pcContext->SetPlaceType(p_sPlaceType);
  l_pcContext->SetNetClassName(m_sNetClassName);
  l_pcContext->SetPlaceNames(&m_mPlaceInstances);
  // The parser reads the text as UTF-8, so a character it does not know is an error at its
  // own column rather than a text that silently became empty.
  if (!l_pcDriver->parse_string(p_sExpression)) {
    KR_CPN_LOGERROR(l_pcDriver->m_sErrorMessage + wxT(" | ") + p_sErrorPosition);
    return false;
  }
  // Parsing settles the syntax only; this second pass checks the meaning. It comes before the
  // boolean test, which asks for the data type of the checked expression.
  if (!l_pcContext->CheckExpression()) return false;
  if (p_bBoolean && l_pcContext->GetHighLevelNodeDataType() != CPN_BOOLEAN) {
    KR_CPN_LOGERROR(wxT("Guard should be a boolean expression. ") + p_sErrorPosition);
    return false;
  }
  return true;
}

const KR_CPN_ColorOrder* KR_CPN_SyntaxChecking::ColorOrder(const wxString& p_sColorSetName) {
  const wxString l_sName = KR_CPN_Text::Stripped(p_sColorSetName);
  auto l_it = m_mOrders.find(l_sName);
  if (l_it != m_mOrders.end()) return l_it->second.get();
  KR_CPN_ColorSet* l_pcSet = m_cColorSetClass.LookupColorSet(l_sName);
  // An unknown name is not remembered, so a later request looks it up again.
  if (!l_pcSet) return nullptr;
  // The order is kept under the stripped name that was asked for. The map holds it through a
  // unique_ptr, so the pointer handed out stays good while other orders are added, until
  // Initialize clears the map.
  return (m_mOrders[l_sName] = std::make_unique<KR_CPN_ColorOrder>(*l_pcSet)).get();
}

void KR_CPN_SyntaxChecking::NamePlaceInstances(const wxString& p_sExpression) {
  if (!m_pcGraph) return;
  // Only a place whose name stands in the text can be read by it; its instances are made once
  // per checker, as the unfolding names them.
  std::vector<std::pair<wxString, KR_DS_Node*>> l_vNamed;
  for (const wxString& l_rsClass : {KR_DS_DISCRETE_PLACE, KR_DS_CONTINUOUS_PLACE}) {
    KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(l_rsClass);
    if (!l_pcClass) continue;
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      const wxString l_sPlace = NameOf(l_pcNode);
      // This is a plain substring test, so a text with P10 also brings in a place called P1. That
      // costs some extra names but misses no place that the text spells out.
      if (!l_sPlace.empty() && p_sExpression.find(l_sPlace) != wxString::npos && !m_mPlaceInstances.count(l_sPlace))
        l_vNamed.emplace_back(l_sPlace, l_pcNode);
    }
  }
  for (const auto& l_rNamed : l_vNamed) {
    auto* l_pcAttribute = dynamic_cast<KR_DS_TextAttribute*>(l_rNamed.second->GetAttribute(KR_DS_CPN_COLORSETNAME));
    KR_CPN_ColorSet* l_pcSet = l_pcAttribute ? m_cColorSetClass.LookupColorSet(l_pcAttribute->GetValue()) : nullptr;
    // A place without a known colour set is passed over without a message and gets no entry, so
    // the next text that names it tries again.
    if (!l_pcSet) continue;
    std::vector<wxString> l_vInstances;
    l_vInstances.reserve(l_pcSet->m_vColors.size());
    // The loop takes each colour by value because ModifyName changes its argument in place; the
    // set's own colours must stay as they are. Place P and a colour that reads 1 after the change
    // give the instance P_1.
    for (wxString l_sColor : l_pcSet->m_vColors) {
      KR_DS_ColPN_Unfolding::ModifyName(l_sColor);
      l_vInstances.push_back(l_rNamed.first + wxT("_") + l_sColor);
    }
    m_mPlaceInstances[l_rNamed.first] = std::move(l_vInstances);
  }
}

bool KR_CPN_SyntaxChecking::SyntaxChecking() {
  // The busy notice is the caller's: the model opens no window.
  if (!Initialize()) return false;
  for (const wxString& l_rsClass : {KR_DS_CONTINUOUS_PLACE, KR_DS_DISCRETE_PLACE})
    if (!CheckPlaceClass(l_rsClass)) return false;
  for (const wxString& l_rsClass : {KR_DS_CONTINUOUS_TRANS, KR_DS_STOCHASTIC_TRANS, KR_DS_IMMEDIATE_TRANS,
                                    KR_DS_DETERMINISTIC_TRANS, KR_DS_SCHEDULED_TRANS})
    if (!CheckTransitionClass(l_rsClass)) return false;
  return true;
}

bool KR_CPN_SyntaxChecking::CheckPlaceClass(const wxString& p_sNodeClass) {
  KR_DS_Nodeclass* l_pcClass = m_pcGraph ? m_pcGraph->GetNodeclass(p_sNodeClass) : nullptr;
  // A net class that lacks this node class has nothing to check here, which counts as a pass.
  if (!l_pcClass) return true;
  for (KR_DS_Node* l_pcPlace : *l_pcClass->GetElements()) {
    if (m_fStop && m_fStop()) return false;
    KR_CPN_ColorMarkings l_mMarkings;
    // The map is local and thrown away: the place's rows are checked, and the counts are not
    // wanted.
    if (!ComputePlaceMarking(l_pcPlace, l_mMarkings, true, false)) return false;
  }
  return true;
}

bool KR_CPN_SyntaxChecking::CheckTransitionClass(const wxString& p_sNodeClass) {
  KR_DS_Nodeclass* l_pcClass = m_pcGraph ? m_pcGraph->GetNodeclass(p_sNodeClass) : nullptr;
  if (!l_pcClass) return true;
  const KR_DS_NetclassTraits l_cTraits = KR_DS_NetclassTraits::OfGraph(m_pcGraph);
  const bool l_bRates = l_cTraits.m_bColored && l_cTraits.Simulates();
  // The wrapper allows for a stop function that was not set, since calling an empty std::function
  // throws. A stop gives the same false as a failed check.
  auto l_fStop = [this]() { return m_fStop && m_fStop(); };
  for (KR_DS_Node* l_pcTransition : *l_pcClass->GetElements()) {
    // The target edges are those that end at the transition, so the place is their source; the
    // source edges further down lead out to the places it feeds. An edge whose other end is not a
    // node is skipped.
    for (KR_DS_Edge* l_pcEdge : *l_pcTransition->GetTargetEdges()) {
      auto* l_pcSource = dynamic_cast<KR_DS_Node*>(l_pcEdge->GetSource());
      if (l_fStop() || (l_pcSource && !CheckArcExpression(l_pcSource, l_pcEdge, l_pcTransition))) return false;
    }
    for (KR_DS_Edge* l_pcEdge : *l_pcTransition->GetSourceEdges()) {
      auto* l_pcTarget = dynamic_cast<KR_DS_Node*>(l_pcEdge->GetTarget());
      if (l_fStop() || (l_pcTarget && !CheckArcExpression(l_pcTarget, l_pcEdge, l_pcTransition))) return false;
    }
    if (l_fStop() || !CheckGuard(l_pcTransition)) return false;
    if (l_bRates && (l_fStop() || !CheckTransRateFunction(l_pcTransition))) return false;
    // The values come last, after the transition's own arcs have been parsed, because that parsing
    // enters the place names the worker looks up.
    if (m_bCheckArcValues && (l_fStop() || !CheckArcValues(l_pcTransition))) return false;
  }
  return true;
}

bool KR_CPN_SyntaxChecking::CheckArcValues(KR_DS_Node* p_pcTransition) {
  if (!m_pcGraph) return false;
  if (!m_pcValueWorker) {
    // One worker serves all transitions until the next Initialize. It receives the address of the
    // name map rather than a copy, so places named by later arcs reach it too.
    m_pcValueWorker = std::make_unique<KR_DS_ColPN_UnfoldThread>(0, nullptr, std::vector<KR_DS_Node*>(), m_pcGraph, false);
    // The places that marking-dependent weights name, as the arcs' check has named them.
    m_pcValueWorker->SetPlaceNames(&m_mPlaceInstances);
  }
  return m_pcValueWorker->CheckArcValues(p_pcTransition);
}

wxString KR_CPN_SyntaxChecking::GetEdgeName(KR_DS_Edge* p_pcEdge) {
  if (!p_pcEdge) return wxString();
  return NameOf(p_pcEdge->GetSource()) + wxT(" -> ") + NameOf(p_pcEdge->GetTarget());
}

bool KR_CPN_SyntaxChecking::CheckArcExpression(KR_DS_Node* p_pcPlace, KR_DS_Edge* p_pcEdge, KR_DS_Node*) {
  KR_CPN_ColorSet* l_pcPlaceSet = PlaceColorSet(p_pcPlace);
  if (!l_pcPlaceSet) return false;
  const wxString l_sColorSetName = l_pcPlaceSet->m_sName;
  const wxString l_sEdgeName = GetEdgeName(p_pcEdge);
  KR_DS_ColListAttribute* l_pcTable = Table(p_pcEdge, KR_DS_CPN_INSCRIPTION);
  if (!l_pcTable) return false;
  wxString l_sExpression = l_pcTable->GetCell(0, 1);
  // The position is put together before the text is rewritten below, so a message quotes the
  // inscription as it stands in the table.
  const wxString l_sPosition = wxT("Error Position: ") + l_sExpression + wxT(" | ") + l_sEdgeName;
  const wxString l_sStripped = KR_CPN_Text::Stripped(l_sExpression);
  if (l_sStripped.IsEmpty()) {
    KR_CPN_LOGERROR(wxT("The arc expression is not allowed to be empty. ") + l_sPosition);
    return false;
  }
  // This form stands for every colour of the place, so the inscription is replaced by a
  // written-out sum: place P with the colours a and b gives P[a]++P[b].
  if (l_sStripped.find(wxT("[all()]`all()")) != wxString::npos) {
    KR_CPN_ColorSet* l_pcSet = m_cColorSetClass.LookupColorSet(l_sColorSetName);
    if (!l_pcSet) return false;
    const wxString l_sPlace = NameOf(p_pcPlace);
    l_sExpression.clear();
    for (size_t l_n = 0; l_n < l_pcSet->m_vColors.size(); ++l_n)
      l_sExpression << (l_n ? wxT("++") : wxT("")) << l_sPlace << wxT("[") << l_pcSet->m_vColors[l_n] << wxT("]");
  }
  KR_CPN_Binding l_cBinding;
  // Diffusion gets the text after the expansion and before the parser does. Its refusal ends the
  // check without a message from here.
  if (!l_cBinding.Diffusion(l_sColorSetName, l_sExpression, m_cColorSetClass)) return false;
  return CheckExpression(l_sExpression, l_sPosition, l_sColorSetName, p_pcPlace->GetClassName(), false, false);
}

bool KR_CPN_SyntaxChecking::CheckGuard(KR_DS_Node* p_pcTransition) {
  KR_DS_ColListAttribute* l_pcTable = Table(p_pcTransition, KR_DS_CPN_GUARDLIST);
  if (!l_pcTable) return false;
  const wxString l_sGuard = l_pcTable->GetCell(0, 1);
  wxString l_sRest = l_sGuard;
  // For "[unique] x>1" the part before the first ] is "[unique", and what follows its [ is
  // "unique", so the rest to test for blankness is " x>1". A guard without brackets gives an empty
  // marker and is tested whole.
  const wxString l_sMarker = l_sGuard.BeforeFirst(wxT(']')).AfterFirst(wxT('['));
  if (KR_CPN_Text::Stripped(l_sMarker) == wxT("unique")) l_sRest = l_sGuard.AfterFirst(wxT(']'));
  if (KR_CPN_Text::Stripped(l_sRest).IsEmpty()) return true;
  const wxString l_sPosition =
      wxT("Error Position: ") + l_sGuard + wxT(" | ") + NameOf(p_pcTransition);
  // The parser receives the full guard, marker included; the shortened text served the blank test
  // only. A guard belongs to no place, so the colour set name is empty, and the last argument
  // demands a boolean result.
  return CheckExpression(l_sGuard, l_sPosition, wxString(), KR_DS_DISCRETE_PLACE, false, true);
}
