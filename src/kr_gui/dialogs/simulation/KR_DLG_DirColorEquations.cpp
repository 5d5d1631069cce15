// The readable equations of coloured places of the direct coloured simulation dialog: a compact
// form with an index over the place's colours, and one equation per colour that takes the
// transitions' guards into account; the colour-set check of the places and the arc kind codes.
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/formulas/KR_DS_FormulaNames.h"
#include "kr_gui/dialogs/simulation/KR_DLG_DirColorSimulation.h"

namespace {

using kr_formula::NameOf;

// Gives null for a null node, a missing attribute and an attribute that is not a table, so callers
// need only one test.
KR_DS_ColListAttribute* TableOf(KR_DS_Node* p_pcNode, const wxString& p_sName) {
  return p_pcNode ? dynamic_cast<KR_DS_ColListAttribute*>(p_pcNode->GetAttribute(p_sName)) : nullptr;
}

// The arc's inscription (row 0, column 1 of its "ExpressionList").
wxString Inscription(KR_DS_Edge* p_pcEdge) {
  KR_DS_ColListAttribute* l_pcList =
      p_pcEdge ? dynamic_cast<KR_DS_ColListAttribute*>(p_pcEdge->GetAttribute(KR_DS_CPN_INSCRIPTION)) : nullptr;
  // A missing arc or table reads as an empty inscription, which Weight turns into "1" and
  // ColorExpression into an empty text.
  return l_pcList ? l_pcList->GetCell(0, 1) : wxString();
}

// The weight text of an arc: the inscription before its first grave accent, or "1".
wxString Weight(KR_DS_Edge* p_pcEdge) {
  const wxString l_sInscription = Inscription(p_pcEdge);
  // The inscription "2`x" has weight "2" and colour expression "x". A bare "x" has weight "1", and
  // its colour expression is the whole text.
  return l_sInscription.Contains(wxT("`")) ? l_sInscription.BeforeFirst(wxT('`')) : wxString(wxT("1"));
}

// The colour expression of an arc: the inscription after its last grave accent.
wxString ColorExpression(KR_DS_Edge* p_pcEdge) { return Inscription(p_pcEdge).AfterLast(wxT('`')); }

wxString Guard(KR_DS_Node* p_pcTransition) {
  KR_DS_ColListAttribute* l_pcGuard = TableOf(p_pcTransition, KR_DS_CPN_GUARDLIST);
  return l_pcGuard ? l_pcGuard->GetCell(0, 1) : wxString();
}

// Tests only that the attribute exists. The set it names may still be unknown, and ColorsOf then
// returns no colours.
bool HasColorSet(KR_DS_Node* p_pcPlace) { return p_pcPlace && p_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME); }

// The arc must not be null; an end that is not a KR_DS_Node gives null, which callers have to
// test.
KR_DS_Node* Source(KR_DS_Edge* p_pcEdge) { return dynamic_cast<KR_DS_Node*>(p_pcEdge->GetSource()); }
KR_DS_Node* Target(KR_DS_Edge* p_pcEdge) { return dynamic_cast<KR_DS_Node*>(p_pcEdge->GetTarget()); }

// Appends "+" and the term, then drops a leading "+".
void AddTerm(wxString& p_rsSum, const wxString& p_sTerm) {
  // Starting from an empty sum, adding "a" gives "a", and adding "b" then gives "a+b", so callers
  // need not treat the first term specially.
  p_rsSum << wxT("+") << p_sTerm;
  if (p_rsSum.StartsWith(wxT("+"))) p_rsSum.Remove(0, 1);
}

}  // namespace

// Returns the colours of the place's set as a copy, and an empty list for a null place, a place
// without the attribute or a set name the registry does not know.
std::vector<wxString> KR_DLG_DirColorSimulation::ColorsOf(KR_DS_Node* p_pcPlace) {
  KR_DS_Attribute* l_pcSet = p_pcPlace ? p_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME) : nullptr;
  if (!l_pcSet) return {};
  // Read once from this dialog's net when it is first asked.
  if (!m_bRegistryLoaded) {
    // Set before the loading, so a load that yields nothing is not repeated at every call.
    m_bRegistryLoaded = true;
    m_cValueAssign.InitializeColorset(m_cColorSetClass, true);
  }
  KR_CPN_ColorSet* l_pcColorSet = m_cColorSetClass.LookupColorSet(l_pcSet->GetValueString());
  return l_pcColorSet ? l_pcColorSet->m_vColors : std::vector<wxString>();
}

wxString KR_DLG_DirColorSimulation::RateOf(KR_DS_Node* p_pcTransition) {
  KR_DS_ColListAttribute* l_pcFunctions = TableOf(p_pcTransition, wxT("FunctionList"));
  return l_pcFunctions ? l_pcFunctions->GetActiveCellValue(1) : wxString();
}

// Reduces "MassAction(k1)" to "k1" and returns any other rate unchanged. The mass-action factors
// are written by the callers, which therefore test the full rate text and not this result.
wxString KR_DLG_DirColorSimulation::GetTransRate(wxString p_sRate) {
  if (!p_sRate.Contains(wxT("MassAction"))) return p_sRate;
  return p_sRate.AfterFirst(wxT('(')).BeforeFirst(wxT(')'));
}

// Builds the compact equation from the producing part followed by the consuming part, whose terms
// bring their own minus signs.
wxString KR_DLG_DirColorSimulation::GetODEString(KR_DS_Node* p_pcPlace) {
  KR_CHECK_POINTER(p_pcPlace, return wxString());
  KR_DS_Attribute* l_pcSet = p_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME);
  const wxString l_sSet = l_pcSet ? l_pcSet->GetValueString() : wxString();
  const long l_nColors = long(ColorsOf(p_pcPlace).size());
  const wxString l_sHead = wxT("d(") + NameOf(p_pcPlace) + wxT("_") + l_sSet;
  const wxString l_sBody = FillInPreConnection(p_pcPlace) + FillInPostConnection(p_pcPlace);
  // A place P of set CS with 3 colours starts "d(P_CS)i/dt=" and ends with "i from 1 to 3"; with
  // exactly one colour it starts "d(P_CS)/dt=" and has no index range.
  if (l_nColors != 1)
    return l_sHead + wxT(")i/dt") + wxT("=") + l_sBody + wxString::Format(wxT("    i from 1 to %ld \n \n"), l_nColors);
  return l_sHead + wxT(")/dt") + wxT("=") + l_sBody + wxT(" \n \n");
}

// Writes one term for each arc that ends at the place: arc weight, rate and one factor for each
// input place of the transition. With weight 2, MassAction(k1) and an input A of colours r and b
// at weight 1, the term is "2*k1*[(A_r^1)+(A_b^1)]".
wxString KR_DLG_DirColorSimulation::FillInPreConnection(KR_DS_Node* p_pcPlace) {
  wxString l_sEquation;
  KR_CHECK_POINTER(p_pcPlace, return l_sEquation);
  for (KR_DS_Edge* l_pcEdge : *p_pcPlace->GetTargetEdges()) {
    KR_DS_Node* l_pcTransition = Source(l_pcEdge);
    if (!HasColorSet(p_pcPlace) || !l_pcTransition) return wxString();
    KR_DS_ColListAttribute* l_pcColList = TableOf(l_pcTransition, wxT("FunctionList"));
    // The pointer serves only this test, as RateOf fetches the table again; a transition without a
    // function table ends the whole part.
    KR_CHECK_POINTER(l_pcColList, return wxString());
    const wxString l_sRate = RateOf(l_pcTransition);
    const bool l_bMassAction = l_sRate.Contains(wxT("MassAction"));
    wxString l_sFactors;
    for (KR_DS_Edge* l_pcIn : *l_pcTransition->GetTargetEdges()) {
      KR_DS_Node* l_pcSource = Source(l_pcIn);
      // An input without a colour set empties the whole producing part, including terms already
      // built for earlier arcs.
      if (!HasColorSet(l_pcSource)) return wxString();
      const std::vector<wxString> l_asColors = ColorsOf(l_pcSource);
      if (!l_bMassAction) {
        // For a rate that is not mass action an input place counts only by its number of colours:
        // weight 2, rate f and one input of 2 colours give "2*f*2".
        l_sFactors << wxString::Format(wxT("*%ld"), long(l_asColors.size()));
        continue;
      }
      wxString l_sSum;
      for (const wxString& l_sColor : l_asColors)
        AddTerm(l_sSum, wxT("(") + NameOf(l_pcSource) + wxT("_") + l_sColor + wxT("^") + Weight(l_pcIn) + wxT(")"));
      l_sFactors << wxT("*[") << l_sSum << wxT("]");
    }
    AddTerm(l_sEquation, Weight(l_pcEdge) + wxT("*") + GetTransRate(l_sRate) + l_sFactors);
  }
  return l_sEquation;
}

// Writes one negative term for each arc that leaves the place, with the number of colours of every
// output place of the transition as a factor. With weight 1, MassAction(k1), an output of 2
// colours and a place A of 3 colours, the term is "-1*k1*2*(A_i^1)".
wxString KR_DLG_DirColorSimulation::FillInPostConnection(KR_DS_Node* p_pcPlace) {
  wxString l_sRest;
  KR_CHECK_POINTER(p_pcPlace, return l_sRest);
  for (KR_DS_Edge* l_pcEdge : *p_pcPlace->GetSourceEdges()) {
    KR_DS_Node* l_pcTransition = Target(l_pcEdge);
    if (!HasColorSet(p_pcPlace) || !l_pcTransition) return l_sRest;
    const long l_nColors = long(ColorsOf(p_pcPlace).size());
    KR_DS_ColListAttribute* l_pcColList = TableOf(l_pcTransition, wxT("FunctionList"));
    KR_CHECK_POINTER(l_pcColList, return l_sRest);
    const wxString l_sRate = RateOf(l_pcTransition);
    const wxString l_sFactor = GetTransRate(l_sRate);
    wxString l_sFactors;
    for (KR_DS_Edge* l_pcOut : *l_pcTransition->GetSourceEdges()) {
      // The term of this arc has not been appended yet, so returning here keeps the finished terms
      // of earlier arcs and adds no half-built one.
      if (!HasColorSet(Target(l_pcOut))) return l_sRest;
      l_sFactors << wxString::Format(wxT("*%ld"), long(ColorsOf(Target(l_pcOut)).size()));
    }
    const wxString l_sWeight = Weight(l_pcEdge);
    const bool l_bMassAction = l_sRate.Contains(wxT("MassAction"));
    l_sRest << wxT("-") << l_sWeight << wxT("*") << l_sFactor << l_sFactors;
    // A single colour needs no index and gives "*(A^1)"; from two colours on, the index i of the
    // compact form appears. Other rates get no factor for the place itself.
    if (l_bMassAction && l_nColors == 1)
      l_sRest << wxT("*(") << NameOf(p_pcPlace) << wxT("^") << l_sWeight << wxT(")");
    else if (l_bMassAction && l_nColors >= 2)
      l_sRest << wxT("*(") << NameOf(p_pcPlace) << wxT("_i^") << l_sWeight << wxT(")");
  }
  return l_sRest;
}

// Writes one equation for each colour of the place, in the order of its colour set; a place
// without colours gives an empty text.
wxString KR_DLG_DirColorSimulation::GetODETranswGuard(KR_DS_Node* p_pcPlace) {
  wxString l_sText;
  KR_CHECK_POINTER(p_pcPlace, return l_sText);
  for (const wxString& l_sColor : ColorsOf(p_pcPlace))
    l_sText << wxT("d") << NameOf(p_pcPlace) << wxT("_") << l_sColor << wxT("/dt = ")
            << FillInPreConnguard(p_pcPlace, l_sColor) << FillInPostConnguard(p_pcPlace, l_sColor) << wxT("\n \n");
  return l_sText;
}

// The colour parameter is unnamed because it is not used: the text is the same for every colour of
// the place.
wxString KR_DLG_DirColorSimulation::FillInPreConnguard(KR_DS_Node* p_pcPlace, wxString) {
  wxString l_sEquation;
  KR_CHECK_POINTER(p_pcPlace, return l_sEquation);
  // Every producing transition gives its term to every colour, as the compact form does.
  for (KR_DS_Edge* l_pcEdge : *p_pcPlace->GetTargetEdges()) {
    KR_DS_Node* l_pcTransition = Source(l_pcEdge);
    // An arc without a transition is passed over, whereas the compact form gives up its producing
    // part there.
    if (!l_pcTransition) continue;
    const wxString l_sRate = RateOf(l_pcTransition);
    const wxString l_sGuard = Guard(l_pcTransition);
    const bool l_bMassAction = l_sRate.Contains(wxT("MassAction"));
    wxString l_sFactors;
    for (KR_DS_Edge* l_pcIn : *l_pcTransition->GetTargetEdges()) {
      KR_DS_Node* l_pcSource = Source(l_pcIn);
      const std::vector<wxString> l_asColors = ColorsOf(l_pcSource);
      if (!l_bMassAction) {
        l_sFactors << wxString::Format(wxT("*%ld"), long(l_asColors.size()));
        continue;
      }
      wxString l_sSum;
      // A colour enters the sum only if the guard literally holds the arc's expression, "=" and
      // the colour: for inscription "1`x" and colour r that is "x=r". The comparison is on text,
      // so "x = r" with spaces does not match.
      for (const wxString& l_sColor : l_asColors)
        if (l_sGuard.Contains(ColorExpression(l_pcIn) + wxT("=") + l_sColor))
          AddTerm(l_sSum, wxT("(") + NameOf(l_pcSource) + wxT("_") + l_sColor + wxT("^") + Weight(l_pcIn) + wxT(")"));
      l_sFactors << wxT("*[") << l_sSum << wxT("]");
    }
    AddTerm(l_sEquation, Weight(l_pcEdge) + wxT("*") + GetTransRate(l_sRate) + l_sFactors);
  }
  // The "0" keeps the right-hand side from being empty for a place that no transition produces
  // into.
  return l_sEquation.IsEmpty() ? wxString(wxT("0")) : l_sEquation;
}

// Writes the consuming terms of one colour, each with its own minus sign, so that the result can
// follow the producing part directly.
wxString KR_DLG_DirColorSimulation::FillInPostConnguard(KR_DS_Node* p_pcPlace, wxString p_sColor) {
  wxString l_sEquation;
  KR_CHECK_POINTER(p_pcPlace, return l_sEquation);
  for (KR_DS_Edge* l_pcEdge : *p_pcPlace->GetSourceEdges()) {
    KR_DS_Node* l_pcTransition = Target(l_pcEdge);
    if (!l_pcTransition) continue;
    // The guard decides whether the arc takes from this colour: with inscription "1`x" and colour
    // r it has to contain "x=r", otherwise the arc adds no term.
    const wxString l_sGuard = Guard(l_pcTransition);
    // A transition without a guard names no colour and takes from none.
    if (l_sGuard.IsEmpty() || !l_sGuard.Contains(ColorExpression(l_pcEdge) + wxT("=") + p_sColor)) continue;
    const wxString l_sRate = RateOf(l_pcTransition);
    const wxString l_sWeight = Weight(l_pcEdge);
    wxString l_sFactors;
    for (KR_DS_Edge* l_pcOut : *l_pcTransition->GetSourceEdges())
      l_sFactors << wxString::Format(wxT("*%ld"), long(ColorsOf(Target(l_pcOut)).size()));
    const wxString l_sDepends = l_sRate.Contains(wxT("MassAction"))
                                    ? wxT("(") + NameOf(p_pcPlace) + wxT("_") + p_sColor + wxT("^") + l_sWeight +
                                          wxT(")") + l_sFactors
                                    : l_sFactors;
    l_sEquation << wxT("-") << l_sWeight << wxT("*") << GetTransRate(l_sRate) << l_sDepends;
  }
  // Stays empty when no guard names the colour, and the equation then consists of the producing
  // part alone.
  return l_sEquation;
}

// Compares the colour-set names of the continuous places with that of the first one. A net without
// this node class or without such places passes, and a place lacking the attribute counts as
// having an empty name.
bool KR_DLG_DirColorSimulation::Testcolorsetofallplaces() {
  KR_DS_Nodeclass* l_pcClass = m_pcGraph ? m_pcGraph->GetNodeclass(KR_DS_CONTINUOUS_PLACE) : nullptr;
  if (!l_pcClass) return true;
  wxString l_sFirst;
  bool l_bFirst = true;
  for (KR_DS_Node* l_pcPlace : *l_pcClass->GetElements()) {
    KR_DS_Attribute* l_pcSet = l_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME);
    const wxString l_sSet = l_pcSet ? l_pcSet->GetValueString() : wxString();
    if (l_bFirst) {
      l_sFirst = l_sSet;
      l_bFirst = false;
    } else if (l_sSet != l_sFirst) {
      // The first difference ends the check, so one message appears however many places differ.
      KR_LOGERROR_(KR_AT(wxT("Sorry,all places not have the same color set")));
      return false;
    }
  }
  return true;
}

int KR_DLG_DirColorSimulation::GetConnectionType(const wxString& p_sEdgeClass) {
  const std::pair<const wxChar*, int> l_aTypes[] = {{wxT("Edge"), 2},           {wxT("Read Edge"), 3},
                                                    {wxT("Equal Edge"), 4},     {wxT("Inhibitor Edge"), 5},
                                                    {wxT("Modifier Edge"), 6},  {wxT("Reset Edge"), 7}};
  // The class name has to match exactly, including case: "Read Edge" gives 3 and "read edge" does
  // not match.
  for (const auto& l_rType : l_aTypes)
    if (p_sEdgeClass == l_rType.first) return l_rType.second;
  KR_LOGERROR_(KR_AT(wxT("Unknown connection type,") + p_sEdgeClass));
  // Lies outside the codes of the table, so callers can tell an unknown class from the known ones.
  return 8;
}
