// The colouring's run: the checks, the three passes over transitions, places and arcs, and the
// size report.
#include "kr_ds/extensions/colpn/simulation/KR_DS_ColPN_Coloring.h"

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/check/KR_CPN_SyntaxChecking.h"
#include "kr_ds/formulas/KR_DS_FormulaNames.h"
#include "kr_ds/netclasses/KR_DS_NetclassTraits.h"

namespace {

using kr_formula::NameOf;

const wxString NO_NET = wxT("There is no net to prepare for direct simulation.");

// Null for a null element, a missing attribute or an attribute of another type alike; the passes
// turn that null into a failure that names the element.
KR_DS_ColListAttribute* Table(KR_DS_Element* p_pcElement, const wxString& p_sName) {
  return p_pcElement ? dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(p_sName)) : nullptr;
}

wxString Count(long p_nCount) { return KR_FormatWithComma(wxString::Format(wxT("%ld"), p_nCount)); }

}  // namespace

KR_DS_ColPN_Coloring::KR_DS_ColPN_Coloring(KR_DS_Graph* p_pcGraph) : m_pcGraph(p_pcGraph) {
  // The declaration reader must know the graph before Initialize fills the colour sets through it.
  m_cValueAssign.SetGraph(p_pcGraph);
}

bool KR_DS_ColPN_Coloring::Fail(const wxString& p_sText) {
  SetLastError(p_sText);
  KR_LOGERROR_(p_sText);
  return false;
}

bool KR_DS_ColPN_Coloring::Start() {
  ResetError();
  // The passes only append, so without this clearing a second Start would add the net to the lists
  // of the first.
  ClearColoredNet();
  if (!m_pcGraph) return Fail(NO_NET);
  if (!KR_DS_NetclassTraits::OfGraph(m_pcGraph).m_bColored)
    return Fail(wxT("Only a coloured net can be simulated directly."));
  KR_CPN_SyntaxChecking l_cChecker;
  l_cChecker.SetGraph(m_pcGraph);
  if (!l_cChecker.SyntaxChecking())
    return Fail(wxT("The coloured net did not pass the syntax check; see the log for the reason."));
  // Must come before the passes: AssignPlace and the guard names look colour sets up in
  // m_cColorSetClass, which is filled here.
  if (!Initialize()) return false;
  // A partial net would be simulated as if it were the whole one.
  if (!LoadColoredNet()) {
    const wxString l_sReason = GetLastError();
    ClearColoredNet();
    SetLastError(l_sReason);
    return false;
  }
  ReportColoringNet();
  return true;
}

bool KR_DS_ColPN_Coloring::Initialize() {
  if (!m_pcGraph) return Fail(NO_NET);
  if (!m_cValueAssign.InitializeColorset(m_cColorSetClass, true))
    return Fail(wxT("The declarations of the coloured net could not be loaded."));
  return true;
}

// Stops at the first pass that fails and leaves what the earlier ones recorded; Start does the
// clearing, so a direct caller has to deal with partly filled lists itself.
bool KR_DS_ColPN_Coloring::LoadColoredNet() { return AssignTransInfo() && AssignplacesInfo() && AssignArcInfo(); }

bool KR_DS_ColPN_Coloring::AssignTransInfo() {
  // Continuous transitions go first because guards and intervals are kept for them alone: their
  // index in those containers is then also their index in the name list. With two continuous
  // transitions and one discrete, names run 0 to 2, guards 0 to 1, and the intervals are (0,0) and
  // (1,1). Swapping the order would pair guards with the wrong names.
  for (bool l_bContinuous : {true, false}) {
    KR_DS_Nodeclass* l_pcClass =
        m_pcGraph ? m_pcGraph->GetNodeclass(l_bContinuous ? KR_DS_CONTINUOUS_TRANS : KR_DS_DISCRETE_TRANS) : nullptr;
    if (!l_pcClass) continue;
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      const wxString l_sName = NameOf(l_pcNode);
      KR_DS_ColListAttribute* l_pcGuard = Table(l_pcNode, KR_DS_CPN_GUARDLIST);
      if (!l_pcGuard) return Fail(wxT("The transition '") + l_sName + wxT("' has no guard table."));
      KR_DS_ColListAttribute* l_pcRates = Table(l_pcNode, wxT("FunctionList"));
      if (!l_pcRates) return Fail(wxT("The transition '") + l_sName + wxT("' has no rate-function table."));
      // Both tables are checked before the first list grows, so a refused transition leaves no
      // half entry and names and rate functions stay parallel.
      m_msColoredTransNames.push_back(l_sName);
      if (l_bContinuous) {
        m_msColTransGuards.push_back(l_pcGuard->GetCell(0, 1));
        const long l_nIndex = long(m_msColoredTransNames.size()) - 1;
        m_mnColTransIntervals[l_nIndex] = KR_CPN_ColCountInterval{int32_t(l_nIndex), int32_t(l_nIndex)};
        m_msColTransRateFunctions.push_back(ColTransitionsRatfn(l_pcNode));
      } else {
        // A discrete transition keeps its rate text as written; the mass-action rewriting applies
        // to continuous ones only.
        m_msColTransRateFunctions.push_back(l_pcRates->GetActiveCellValue(1));
      }
    }
  }
  m_nColoredTransCount = long(m_msColoredTransNames.size());
  return true;
}

// Builds text and evaluates nothing. For MassAction(k) with input arcs from A (expression x) and
// from B (expression 2`x), the argument k is cut out, A adds "*A" and B adds "*B^2", giving
// "k*A*B^2". A rate without the word MassAction comes back unchanged, and a transition without
// input arcs yields the argument alone.
wxString KR_DS_ColPN_Coloring::ColTransitionsRatfn(KR_DS_Node* p_pcTransition) {
  KR_DS_ColListAttribute* l_pcRates = Table(p_pcTransition, wxT("FunctionList"));
  if (!l_pcRates) return wxString();
  const wxString l_sRate = l_pcRates->GetActiveCellValue(1);
  if (!l_sRate.Contains(wxT("MassAction"))) return l_sRate;
  wxString l_sResult = l_sRate.AfterFirst(wxT('(')).BeforeFirst(wxT(')'));
  for (KR_DS_Edge* l_pcArc : *p_pcTransition->GetTargetEdges()) {
    // The multiplicity is the text before the grave accent, so the exponent may be a name as well
    // as a number; only the exact text "1" is left out.
    const wxString l_sWeight = GetEdgeWeight(l_pcArc);
    l_sResult << wxT("*") << NameOf(l_pcArc->GetSource());
    if (l_sWeight != wxT("1")) l_sResult << wxT("^") << l_sWeight;
  }
  return l_sResult;
}

bool KR_DS_ColPN_Coloring::AssignplacesInfo() {
  if (!m_pcGraph) return Fail(NO_NET);
  // The declarations are loaded once for the pass; each place only looks its set up.
  KR_CPN_SyntaxChecking l_cChecker;
  l_cChecker.SetGraph(m_pcGraph);
  if (!l_cChecker.Initialize()) return Fail(wxT("The declarations of the coloured net could not be loaded."));
  for (bool l_bContinuous : {true, false}) {
    KR_DS_Nodeclass* l_pcClass =
        m_pcGraph->GetNodeclass(l_bContinuous ? KR_DS_CONTINUOUS_PLACE : KR_DS_DISCRETE_PLACE);
    if (!l_pcClass) continue;
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements())
      if (!AssignPlace(l_pcNode, l_bContinuous)) return false;
  }
  m_nColoredPlaceCount = long(m_msColoredPlaceNames.size());
  return true;
}

// Every check that can refuse the place stands before the first list is touched, so the lists that
// run parallel to the place names never get out of step.
bool KR_DS_ColPN_Coloring::AssignPlace(KR_DS_Node* p_pcPlace, bool p_bContinuous) {
  const wxString l_sName = NameOf(p_pcPlace);
  KR_DS_Attribute* l_pcSetAttribute = p_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME);
  if (!l_pcSetAttribute) return Fail(wxT("The place '") + l_sName + wxT("' has no colour set."));
  const wxString l_sColorSet = l_pcSetAttribute->GetValueString();
  KR_CPN_ColorSet* l_pcSet = m_cColorSetClass.LookupColorSet(l_sColorSet);
  if (!l_pcSet)
    return Fail(wxT("The colour set '") + l_sColorSet + wxT("' of the place '") + l_sName + wxT("' is not declared."));
  // Its initial value is the marking shared out over the colours.
  if (p_bContinuous && l_pcSet->m_vColors.empty())
    return Fail(wxT("The colour set '") + l_sColorSet + wxT("' of the place '") + l_sName + wxT("' has no colours."));
  m_msColoredPlaceNames.push_back(l_sName);
  if (p_bContinuous) {
    m_vColPlaceNodes.push_back(p_pcPlace);
    m_msColorSetNames.push_back(l_sColorSet);
    // Reads the place's arcs and the guards of its neighbours, and needs the colour sets loaded by
    // Initialize. The result joins name and colour part with two underscores, as in "P__a,b",
    // while a discrete place below gets one underscore and its colour set, as in "P_CS".
    m_msColPlaceGuardNames.push_back(GuardeffectonPlaceName(p_pcPlace));
    // The value is per colour: a marking of 12 over a set of 4 colours is stored as 3. The test
    // for an empty set above keeps the divisor from being zero.
    m_adColPlaceMarking.push_back(PlaceMarking(p_pcPlace, l_sName) / double(l_pcSet->m_vColors.size()));
  } else {
    m_msColPlaceGuardNames.push_back(l_sName + wxT("_") + l_sColorSet);
  }
  const long l_nIndex = long(m_msColoredPlaceNames.size()) - 1;
  // One result column per coloured place, so the interval starts and ends at the place's own
  // index.
  m_mnColPlaceIntervals[l_nIndex] = KR_CPN_ColCountInterval{int32_t(l_nIndex), int32_t(l_nIndex)};
  // The names of all places lie in one flat list, and the counts pushed below tell where each
  // place ends. With 2 colours for the first place and 3 for the second, entries 0 to 1 belong to
  // the first and 2 to 4 to the second. A discrete place with an empty set adds no name and a
  // count of 0.
  for (const wxString& l_rsColor : l_pcSet->m_vColors) m_msPlaceNames.push_back(l_sName + wxT("_") + l_rsColor);
  m_anColPlaceColorCounts.push_back(long(l_pcSet->m_vColors.size()));
  return true;
}

// A missing or unreadable marking is not a failure of the pass: the place starts at 0 and a
// warning is logged.
double KR_DS_ColPN_Coloring::PlaceMarking(KR_DS_Node* p_pcPlace, const wxString& p_sName) {
  KR_DS_Attribute* l_pcMarking = p_pcPlace->GetAttribute(wxT("Marking"));
  double l_nMarking = 0;
  if (!l_pcMarking) {
    KR_LOGWARNING_(wxT("The place '") + p_sName + wxT("' has no marking; it starts at 0."));
    return 0;
  }
  const wxString l_sText = l_pcMarking->GetValueString().Strip(wxString::both);
  // The conversion expects a decimal point whatever the locale and must use up the whole text, so
  // "12 tokens" is refused and counts as 0.
  if (!l_sText.ToCDouble(&l_nMarking)) {
    KR_LOGWARNING_(wxT("The marking '") + l_sText + wxT("' of the place '") + p_sName +
                   wxT("' is no number; it starts at 0."));
    return 0;
  }
  return l_nMarking;
}

// The table binds each edge class to the member list and counter it fills, by reference, so the
// loop writes straight into the object. Another class of arcs needs a row here and its list and
// counter in ClearColoredNet.
bool KR_DS_ColPN_Coloring::AssignArcInfo() {
  const struct {
    const wxString& m_rsClass;
    std::vector<wxString>& m_rvNames;
    long& m_rnCount;
  } l_aClasses[] = {{KR_DS_EDGE, m_msStandardArcNames, m_nStandardArcCount},
                    {KR_DS_READ_EDGE, m_msReadArcNames, m_nReadArcCount},
                    {KR_DS_INHIBITOR_EDGE, m_msInhibitorArcNames, m_nInhibitorArcCount},
                    {KR_DS_MODIFIER_EDGE, m_msModifierArcNames, m_nModifierArcCount}};
  for (const auto& l_rClass : l_aClasses) {
    KR_DS_Edgeclass* l_pcClass = m_pcGraph ? m_pcGraph->GetEdgeclass(l_rClass.m_rsClass) : nullptr;
    // A class the graph does not have is skipped; its count stays as it was, which is 0 after the
    // clearing in Start.
    if (!l_pcClass) continue;
    // Compares the addresses of the name objects, not their texts. This works because the first
    // row refers to KR_DS_EDGE itself; a copy of the name in that row would leave the standard
    // arcs and their expressions unrecorded.
    const bool l_bStandard = &l_rClass.m_rsClass == &KR_DS_EDGE;
    for (KR_DS_Edge* l_pcEdge : *l_pcClass->GetElements()) {
      KR_DS_ColListAttribute* l_pcExpression = Table(l_pcEdge, KR_DS_CPN_INSCRIPTION);
      if (!l_pcExpression) return Fail(wxT("The arc '") + GetEdgeName(l_pcEdge) + wxT("' has no expression table."));
      // Only standard arcs keep the edge and its expression. Both are pushed together with the
      // name below, so the three lists share one index, on which ArcsInformation relies.
      if (l_bStandard) {
        m_vStandardArcs.push_back(l_pcEdge);
        m_msStandardArcExpressions.push_back(l_pcExpression->GetCell(0, 1));
      }
      l_rClass.m_rvNames.push_back(GetEdgeName(l_pcEdge));
    }
    l_rClass.m_rnCount = long(l_rClass.m_rvNames.size());
  }
  return true;
}

wxString KR_DS_ColPN_Coloring::GetEdgeName(KR_DS_Edge* p_pcEdge) { return KR_CPN_SyntaxChecking::GetEdgeName(p_pcEdge); }

wxString KR_DS_ColPN_Coloring::ColoredNetSizeText() const {
  return wxT("\n The size of the colored net: \n Colored Place number: ") + Count(m_nColoredPlaceCount) +
         wxT("\n Colored Transition number: ") + Count(m_nColoredTransCount) + wxT("\n Standard arc number: ") +
         Count(m_nStandardArcCount) + wxT("\n Read arc number: ") + Count(m_nReadArcCount) +
         wxT("\n Inhibitor arc number: ") + Count(m_nInhibitorArcCount) + wxT("\n Modifier arc number: ") +
         Count(m_nModifierArcCount) + wxT("\n");
}

void KR_DS_ColPN_Coloring::ReportColoringNet() { KR_LOGMESSAGE_(ColoredNetSizeText()); }

// Appends without clearing and is not part of Start, so a second call with no ClearColoredNet
// between them lists the classes twice. Without a graph nothing is added.
bool KR_DS_ColPN_Coloring::GetColTransitions() {
  if (!m_pcGraph) return true;
  for (const wxString& l_rsClass : {KR_DS_CONTINUOUS_TRANS, KR_DS_DISCRETE_TRANS, KR_DS_IMMEDIATE_TRANS,
                                    KR_DS_DETERMINISTIC_TRANS, KR_DS_SCHEDULED_TRANS})
    if (KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(l_rsClass)) m_vTransNodeclasses.push_back(l_pcClass);
  return true;
}

wxString KR_DS_ColPN_Coloring::ArcsInformation() {
  m_sArcsInformation = wxT("Arcs Information \n");
  // Covers standard arcs only, and only what a pass has recorded; before a successful Start the
  // text is just its heading.
  for (size_t l_n = 0; l_n < m_msStandardArcNames.size() && l_n < m_msStandardArcExpressions.size(); ++l_n)
    m_sArcsInformation << m_msStandardArcNames[l_n] << wxT(":") << m_msStandardArcExpressions[l_n] << wxT("\n");
  return m_sArcsInformation;
}

wxString KR_DS_ColPN_Coloring::TranswithGuards() {
  m_sTransWithGuards = wxT("Transitions with Guards \n");
  // The name list is the longer one when there are discrete transitions. The loop ends with the
  // guards, and the shared index is right because the continuous transitions come first.
  for (size_t l_n = 0; l_n < m_msColTransGuards.size() && l_n < m_msColoredTransNames.size(); ++l_n)
    m_sTransWithGuards << m_msColoredTransNames[l_n] << wxT(": ") << m_msColTransGuards[l_n] << wxT("\n");
  return m_sTransWithGuards;
}

// Has to name every container the passes fill: one left out would keep the entries of the previous
// run, and its indices would no longer match the others. The error text is not touched here.
bool KR_DS_ColPN_Coloring::ClearColoredNet() {
  for (std::vector<wxString>* l_pvList :
       {&m_msColorSetNames, &m_msColoredPlaceNames, &m_msColPlaceGuardNames, &m_msColoredTransNames,
        &m_msColTransRateFunctions, &m_msStandardArcExpressions, &m_msColTransGuards, &m_msStandardArcNames,
        &m_msReadArcNames, &m_msInhibitorArcNames, &m_msModifierArcNames, &m_msPlaceNames})
    l_pvList->clear();
  m_adColPlaceMarking.clear();
  m_anColPlaceColorCounts.clear();
  m_vTransNodeclasses.clear();
  m_mnColPlaceIntervals.clear();
  m_mnColTransIntervals.clear();
  m_vStandardArcs.clear();
  m_vColPlaceNodes.clear();
  m_sArcsInformation.clear();
  m_sTransWithGuards.clear();
  m_nColoredPlaceCount = m_nColoredTransCount = 0;
  m_nStandardArcCount = m_nReadArcCount = m_nInhibitorArcCount = m_nModifierArcCount = 0;
  return true;
}
