// The colouring's text heuristics: arc variables and multiplicities, the colour parts of place
// guard names and the weights of arcs for the direct simulator. Every test is a substring
// search or a comparison of texts; the guard of a transition and the expression of an arc are
// the first cells of their tables (empty without a table).
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/simulation/KR_DS_ColPN_Coloring.h"
#include "kr_ds/formulas/KR_DS_FormulaNames.h"

namespace {

using kr_formula::NameOf;

// The row count is tested before the cell is read, so a null element, a missing table and a table
// without rows all give an empty text. The text sits in column 1.
wxString FirstCell(KR_DS_Element* p_pcElement, const wxString& p_sTable) {
  auto* l_pcTable = p_pcElement ? dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(p_sTable)) : nullptr;
  return l_pcTable && l_pcTable->GetRowCount() > 0 ? l_pcTable->GetCell(0, 1) : wxString();
}

wxString Expression(KR_DS_Edge* p_pcEdge) { return FirstCell(p_pcEdge, KR_DS_CPN_INSCRIPTION); }

wxString Guard(KR_DS_Node* p_pcTransition) { return FirstCell(p_pcTransition, KR_DS_CPN_GUARDLIST); }

// NamedColors and EquatedSet look for "=" with no blanks around it, so "x = a" has to become "x=a"
// before it can match. Only the space character is removed.
wxString GuardWithoutBlanks(KR_DS_Node* p_pcTransition) {
  wxString l_sGuard = Guard(p_pcTransition);
  l_sGuard.Replace(wxT(" "), wxEmptyString);
  return l_sGuard;
}

// Null when the end of the arc is not a node; the guard parsers and PlaceColors accept that null.
// The edge itself must not be null.
KR_DS_Node* SourceNode(KR_DS_Edge* p_pcEdge) { return dynamic_cast<KR_DS_Node*>(p_pcEdge->GetSource()); }
KR_DS_Node* TargetNode(KR_DS_Edge* p_pcEdge) { return dynamic_cast<KR_DS_Node*>(p_pcEdge->GetTarget()); }

wxString Number(long p_nNumber) { return wxString::Format(wxT("%ld"), p_nNumber); }

}  // namespace

// The order of the tests decides: "2`dot" gives "dot" at once, "2`x" gives "x", and "1`x++1`y"
// gives "y", the text after the last accent. An expression with neither "-" nor an accent is
// returned whole, so "+x" keeps its plus sign, which WeightAcross then looks for.
wxString KR_DS_ColPN_Coloring::GetArcVariable(KR_DS_Edge* p_pcEdge) {
  const wxString l_sExpression = Expression(p_pcEdge);
  if (l_sExpression.Contains(wxT("dot"))) return wxT("dot");
  if (l_sExpression.Contains(wxT("-"))) return l_sExpression.AfterLast(wxT('-'));
  if (l_sExpression.Contains(wxT("`"))) return l_sExpression.AfterLast(wxT('`'));
  return l_sExpression;
}

// The result is text and need not be a number: "3`x" gives "3", "n`x" gives "n", and a plain "x"
// or an empty expression gives "1". The test for "++" comes first, so such a sum gives "2"
// whatever stands before its accents.
wxString KR_DS_ColPN_Coloring::GetEdgeWeight(KR_DS_Edge* p_pcEdge) {
  const wxString l_sExpression = Expression(p_pcEdge);
  if (l_sExpression.Contains(wxT("++"))) return wxT("2");
  if (!l_sExpression.Contains(wxT("`"))) return wxT("1");
  return l_sExpression.BeforeFirst(wxT('`'));
}

void KR_DS_ColPN_Coloring::PlaceColors(KR_DS_Node* p_pcPlace, wxString& p_rsColorSet,
                                       std::vector<wxString>& p_rvColors) {
  // Both outputs are set on every path, so a caller may reuse its variables. A null place or an
  // unknown set leaves no colours, which callers see as a count of 0. The colours are copied, so
  // the caller's list does not depend on the registry afterwards.
  p_rvColors.clear();
  KR_DS_Attribute* l_pcAttribute = p_pcPlace ? p_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME) : nullptr;
  p_rsColorSet = l_pcAttribute ? l_pcAttribute->GetValueString() : wxString();
  if (KR_CPN_ColorSet* l_pcSet = m_cColorSetClass.LookupColorSet(p_rsColorSet)) p_rvColors = l_pcSet->m_vColors;
}

// With the guard "x=a|x=c", the variable x and the colours a, b, c, the result is a and c. What
// matches depends on how the caller prepared the guard, since no blanks are removed here.
std::vector<wxString> KR_DS_ColPN_Coloring::NamedColors(const wxString& p_sGuard, const wxString& p_sVariable,
                                                        const std::vector<wxString>& p_vColors) {
  std::vector<wxString> l_vNamed;
  for (const wxString& l_rsColor : p_vColors)
    if (p_sGuard.Contains(p_sVariable + wxT("=") + l_rsColor)) l_vNamed.push_back(l_rsColor);
  return l_vNamed;
}

// The text follows the order of the colour set, not that of the guard. It is empty when the guard
// mentions the variable but equates it with no colour.
wxString KR_DS_ColPN_Coloring::GuardColors(const wxString& p_sGuard, const wxString& p_sVariable,
                                           const std::vector<wxString>& p_vColors) {
  wxString l_sColors;
  for (const wxString& l_rsColor : NamedColors(p_sGuard, p_sVariable, p_vColors))
    l_sColors << (l_sColors.IsEmpty() ? wxT("") : wxT(",")) << l_rsColor;
  return l_sColors;
}

wxString KR_DS_ColPN_Coloring::GuardeffectonPlaceName(KR_DS_Node* p_pcPlace) {
  const wxString l_sName = GuardeffectonprePlaceName(p_pcPlace);
  // The input arcs are asked only for a place without output arcs, since a single output arc
  // already yields at least the name and two underscores.
  return l_sName.IsEmpty() ? GuardeffectonpostPlaceName(p_pcPlace) : l_sName;
}

wxString KR_DS_ColPN_Coloring::GuardeffectonprePlaceName(KR_DS_Node* p_pcPlace) {
  return GuardNameFromArcs(p_pcPlace, true);
}

wxString KR_DS_ColPN_Coloring::GuardeffectonpostPlaceName(KR_DS_Node* p_pcPlace) {
  return GuardNameFromArcs(p_pcPlace, false);
}

wxString KR_DS_ColPN_Coloring::GuardNameFromArcs(KR_DS_Node* p_pcPlace, bool p_bOutputArcs) {
  wxString l_sColorSet;
  std::vector<wxString> l_vColors;
  PlaceColors(p_pcPlace, l_sColorSet, l_vColors);
  wxString l_sResult;
  // From the place's side its source edges are output arcs, so the transition at their target sees
  // it as a pre-place; for the target edges it is the other way round. Each turn replaces the
  // result, and it stays empty only if there is no arc. The place must not be null.
  for (KR_DS_Edge* l_pcArc : p_bOutputArcs ? *p_pcPlace->GetSourceEdges() : *p_pcPlace->GetTargetEdges()) {
    const wxString l_sVariable = GetArcVariable(l_pcArc);
    const long l_nColors = long(l_vColors.size());
    l_sResult = NameOf(p_pcPlace) + wxT("__") +
                (p_bOutputArcs ? GuardParsingprePlace(TargetNode(l_pcArc), l_sVariable, l_nColors, l_vColors, l_sColorSet)
                               : GuardParsingpostPlace(SourceNode(l_pcArc), l_sVariable, l_nColors, l_vColors, l_sColorSet));
  }
  return l_sResult;
}

// For the guard "x=y" and a place of 5 colours, a place of 3 across the transition wins and its
// set name is returned; at 5 against 5 the own set stays. The whole guard has to be the equation:
// "x=y&x=a" does not qualify. On false the result is left untouched.
bool KR_DS_ColPN_Coloring::EquatedSet(const wxString& p_sGuard, const wxString& p_sVariable, KR_DS_Edge* p_pcArc,
                                      KR_DS_Node* p_pcOtherPlace, long p_nColorCount, const wxString& p_sColorSetName,
                                      wxString& p_rsResult) {
  const wxString l_sOther = GetArcVariable(p_pcArc);
  if (p_sGuard != p_sVariable + wxT("=") + l_sOther && p_sGuard != l_sOther + wxT("=") + p_sVariable) return false;
  wxString l_sOtherSet;
  std::vector<wxString> l_vOtherColors;
  PlaceColors(p_pcOtherPlace, l_sOtherSet, l_vOtherColors);
  p_rsResult = long(l_vOtherColors.size()) < p_nColorCount ? l_sOtherSet : p_sColorSetName;
  return true;
}

wxString KR_DS_ColPN_Coloring::GuardParsingprePlace(KR_DS_Node* p_pcTransition, const wxString& p_sArcVariable,
                                                    long p_nColorCount, const std::vector<wxString>& p_vColors,
                                                    const wxString& p_sColorSetName) {
  if (!p_pcTransition) return p_sColorSetName;
  const wxString l_sGuard = GuardWithoutBlanks(p_pcTransition);
  wxString l_sResult;
  // A transition without output arcs has no place to compare the variable with; the guard's
  // colours alone decide.
  if (!p_pcTransition->GetSourceEdges()->empty()) {
    // Only the first output arc is compared here, whereas GuardParsingpostPlace goes through the
    // input arcs until one is equated.
    KR_DS_Edge* l_pcOut = p_pcTransition->GetSourceEdges()->front();
    if (EquatedSet(l_sGuard, p_sArcVariable, l_pcOut, TargetNode(l_pcOut), p_nColorCount, p_sColorSetName, l_sResult))
      return l_sResult;
  }
  // Reached when the guard is not a plain equation of the two variables. If it mentions the
  // variable, the colours it names are the answer, even if there are none; if it does not, for
  // instance because it is empty, the place takes part with its whole set.
  if (l_sGuard.Contains(p_sArcVariable)) return GuardColors(l_sGuard, p_sArcVariable, p_vColors);
  return p_sColorSetName;
}

wxString KR_DS_ColPN_Coloring::GuardParsingpostPlace(KR_DS_Node* p_pcTransition, const wxString& p_sArcVariable,
                                                     long p_nColorCount, const std::vector<wxString>& p_vColors,
                                                     const wxString& p_sColorSetName) {
  if (!p_pcTransition) return p_sColorSetName;
  const wxString l_sGuard = GuardWithoutBlanks(p_pcTransition);
  wxString l_sResult;
  for (KR_DS_Edge* l_pcIn : *p_pcTransition->GetTargetEdges())
    if (EquatedSet(l_sGuard, p_sArcVariable, l_pcIn, SourceNode(l_pcIn), p_nColorCount, p_sColorSetName, l_sResult))
      return l_sResult;
  // A transition without inputs gives an empty colour part whatever its guard says, so the place's
  // guard name ends in the two underscores.
  if (p_pcTransition->GetTargetEdges()->empty()) return wxString();
  if (l_sGuard.Contains(p_sArcVariable)) return GuardColors(l_sGuard, p_sArcVariable, p_vColors);
  return p_sColorSetName;
}

// A failed reload is only logged, and the weight is still worked out from what the registry then
// holds. The kind of the source node decides the direction: a transition there means an output
// arc.
wxString KR_DS_ColPN_Coloring::evaluateGuardontheArc(KR_DS_Node* p_pcSource, KR_DS_Edge* p_pcEdge,
                                                     KR_DS_Node* p_pcTarget) {
  // The declarations may have changed since Start: they are read anew for every arc.
  if (GetGraph() && !m_cValueAssign.InitializeColorset(m_cColorSetClass, true))
    KR_LOGERROR_(wxT("The declarations could not be loaded for the weight of the arc '") + GetEdgeName(p_pcEdge) +
                 wxT("'."));
  const wxString l_sWeight = GetEdgeWeight(p_pcEdge);
  // Multiplicity 1 is dropped so that the weight reads "4" and not "1*4"; an arc "3`x" gets the
  // prefix "3*".
  const wxString l_sPrefix = l_sWeight == wxT("1") ? wxString() : l_sWeight + wxT("*");
  if (KR_DS_Nodeclass::KindOf(p_pcSource) == KR_DS_NodeKind::Transition)
    return evaluateGuardonthepostArc(p_pcSource, p_pcEdge, p_pcTarget, l_sPrefix);
  return evaluateGuardonthepreArc(p_pcSource, p_pcEdge, p_pcTarget, l_sPrefix);
}

wxString KR_DS_ColPN_Coloring::evaluateGuardonthepostArc(KR_DS_Node* p_pcTransition, KR_DS_Edge* p_pcEdge,
                                                         KR_DS_Node*, const wxString& p_sPrefix) {
  // With no input arc there is no place whose colours could be counted, so the bare multiplicity
  // is the weight. Otherwise the first input arc alone stands for that side.
  if (!p_pcTransition || p_pcTransition->GetTargetEdges()->empty()) return GetEdgeWeight(p_pcEdge);
  KR_DS_Edge* l_pcIn = p_pcTransition->GetTargetEdges()->front();
  return WeightAcross(GuardWithoutBlanks(p_pcTransition), p_pcEdge, wxT("+"), l_pcIn, SourceNode(l_pcIn), p_sPrefix);
}

wxString KR_DS_ColPN_Coloring::evaluateGuardonthepreArc(KR_DS_Node*, KR_DS_Edge* p_pcEdge, KR_DS_Node* p_pcTransition,
                                                        const wxString& p_sPrefix) {
  // The same fallback as for output arcs: without an arc on the other side the multiplicity is all
  // there is.
  if (!p_pcTransition || p_pcTransition->GetSourceEdges()->empty()) return GetEdgeWeight(p_pcEdge);
  KR_DS_Edge* l_pcOut = p_pcTransition->GetSourceEdges()->front();
  // Unlike the output-arc rule, the guard keeps its blanks here.
  return WeightAcross(Guard(p_pcTransition), p_pcEdge, wxT("++"), l_pcOut, TargetNode(l_pcOut), p_sPrefix);
}

// The cases are tried in order and the first that fits gives the weight as text. Take the arc
// "2`x", the arc "y" across and 4 colours there. An empty guard gives "2*4", "y=a|y=b" gives
// "2*2", "x=y" gives "2*1" and "x=a" gives "2*4". If both arcs carry x and the guard is empty, no
// case fits and the weight is "2".
wxString KR_DS_ColPN_Coloring::WeightAcross(const wxString& p_sGuard, KR_DS_Edge* p_pcEdge, const wxString& p_sOwnMark,
                                            KR_DS_Edge* p_pcAcross, KR_DS_Node* p_pcAcrossPlace,
                                            const wxString& p_sPrefix) {
  const wxString l_sOwn = GetArcVariable(p_pcEdge);
  const wxString l_sOther = GetArcVariable(p_pcAcross);
  wxString l_sColorSet;
  std::vector<wxString> l_vColors;
  PlaceColors(p_pcAcrossPlace, l_sColorSet, l_vColors);
  const long l_nColors = long(l_vColors.size());
  // The own mark makes the two directions differ. With no guard, y across and 4 colours there, an
  // input arc "+x" passes this test and weighs "4", while an output arc "+x" is held back by its
  // plus sign and ends with its multiplicity "1".
  if (!p_sGuard.Contains(wxT("=")) && !l_sOwn.Contains(p_sOwnMark) && !l_sOther.Contains(wxT("++")) &&
      l_sOther != l_sOwn)
    return p_sPrefix + Number(l_nColors);
  if (p_sGuard.Contains(l_sOther)) {
    const long l_nNamed = long(NamedColors(p_sGuard, l_sOther, l_vColors).size());
    // A guard that mentions the variable but names no colour counts as one colour, so the factor
    // never becomes 0 here.
    return p_sPrefix + Number(l_nNamed ? l_nNamed : 1);
  }
  if (p_sGuard.Contains(l_sOwn)) return p_sPrefix + Number(l_nColors);
  return GetEdgeWeight(p_pcEdge);
}
