/*
 * Words the report of net elements that are left out. Arcs are described by their edge class and
 * two ends, nodes by their kind and name, and a look-up table also by the nodes whose rates call
 * it. Each description becomes an entry, and Text joins the entries behind an intro with a count
 * of those passed over. The wording helpers build on each other, so a change in KindOf, NodeKindOf
 * or EndName shows in the entries made from them.
 */
#include "leftout/KR_ArcsLeftOut.h"

#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"

namespace {

// Whether the text calls a function of that name: the name standing alone, an opening bracket
// after it.
bool Calls(const wxString& p_sText, const wxString& p_sName) {
  auto l_fWord = [](wxChar c) { return wxIsalnum(c) || c == wxT('_'); };
  // Each search resumes one character after the last hit, so a rejected hit does not hide a later
  // call. For the name "f" in "myf(x) + f (2)", the first hit follows a "y" and is skipped; the
  // second has a blank and then the bracket, and counts.
  for (size_t l_nAt = p_sText.find(p_sName); l_nAt != wxString::npos; l_nAt = p_sText.find(p_sName, l_nAt + 1)) {
    if (l_nAt > 0 && l_fWord(p_sText[l_nAt - 1])) continue;
    size_t l_nAfter = l_nAt + p_sName.length();
    while (l_nAfter < p_sText.length() && (p_sText[l_nAfter] == wxT(' ') || p_sText[l_nAfter] == wxT('\t'))) ++l_nAfter;
    if (l_nAfter < p_sText.length() && p_sText[l_nAfter] == wxT('(')) return true;
  }
  return false;
}

}  // namespace

wxString KR_ArcsLeftOut::KindOf(const wxString& p_sEdgeClass) {
  if (p_sEdgeClass == KR_DS_EDGE) return wxT("arc");
  if (p_sEdgeClass == KR_DS_READ_EDGE) return wxT("read arc");
  if (p_sEdgeClass == KR_DS_INHIBITOR_EDGE) return wxT("inhibitor arc");
  if (p_sEdgeClass == KR_DS_EQUAL_EDGE) return wxT("equal arc");
  if (p_sEdgeClass == KR_DS_RESET_EDGE) return wxT("reset arc");
  if (p_sEdgeClass == KR_DS_MODIFIER_EDGE) return wxT("modifier arc");
  if (p_sEdgeClass == wxT("Undirected Edge")) return wxT("undirected arc");
  // An unknown class comes back unchanged, which IsArcKind relies on.
  return p_sEdgeClass;
}

// A class counts as an arc kind when KindOf rewords it, so a kind worded exactly like its class
// name would not be recognised.
bool KR_ArcsLeftOut::IsArcKind(const wxString& p_sEdgeClass) { return KindOf(p_sEdgeClass) != p_sEdgeClass; }

wxString KR_ArcsLeftOut::Arc(const wxString& p_sEdgeClass, const wxString& p_sFrom, const wxString& p_sTo) {
  return wxT("the ") + KindOf(p_sEdgeClass) + wxT(" from ") + p_sFrom + wxT(" to ") + p_sTo;
}

// Tries the name, then the class with its number, then the class alone. An empty name counts as
// none: a node of class "Place" with ID 7 becomes "Place 7".
wxString KR_ArcsLeftOut::EndName(KR_Data* p_pcEnd) {
  if (!p_pcEnd) return wxT("nothing");
  KR_DS_Attribute* l_pcName = p_pcEnd->GetAttribute(wxT("Name"));
  if (l_pcName && !l_pcName->GetValueString().IsEmpty()) return l_pcName->GetValueString();
  KR_DS_Attribute* l_pcId = p_pcEnd->GetAttribute(wxT("ID"));
  if (l_pcId) return p_pcEnd->GetClassName() + wxT(" ") + l_pcId->GetValueString();
  return p_pcEnd->GetClassName();
}

wxString KR_ArcsLeftOut::NodeKindOf(KR_Data* p_pcNode) {
  auto* l_pcNode = dynamic_cast<KR_DS_Node*>(p_pcNode);
  KR_DS_Nodeclass* l_pcClass = l_pcNode ? l_pcNode->GetNodeclass() : nullptr;
  if (!l_pcClass) return wxT("node");
  // These classes are matched by name before the kind is looked at, so they keep their own wording
  // whatever kind they have.
  if (l_pcClass->GetName() == wxT("LookupTable")) return wxT("look-up table");
  if (l_pcClass->GetName() == KR_DS_PARAM) return wxT("parameter");
  if (l_pcClass->GetName() == KR_DS_COARSE_PARAMETER) return wxT("coarse parameter");
  const KR_DS_NodeKind l_eKind = l_pcClass->GetKind();
  if (l_eKind == KR_DS_NodeKind::Other) return l_pcClass->GetName().Lower() + wxT(" node");
  const wxString l_sKind = l_eKind == KR_DS_NodeKind::Place ? wxT("place") : wxT("transition");
  // Coarse is tested before continuous, so a node that is both is called coarse.
  if (l_pcClass->IsCoarse()) return wxT("coarse ") + l_sKind;
  if (l_pcClass->IsContinuous()) return wxT("continuous ") + l_sKind;
  const wxString l_sClass = l_pcClass->GetName();
  if (l_sClass == KR_DS_IMMEDIATE_TRANS) return wxT("immediate transition");
  if (l_sClass == KR_DS_DETERMINISTIC_TRANS) return wxT("deterministic transition");
  if (l_sClass == KR_DS_SCHEDULED_TRANS) return wxT("scheduled transition");
  // The plain transitions of the classes that give them rates fire at their rate.
  if (l_eKind == KR_DS_NodeKind::Transition && p_pcNode->GetAttribute(wxT("FunctionList")))
    return wxT("stochastic transition");
  return l_sKind;
}

// Edges are tried first, since everything else is worded as a node. A null element gives "the node
// nothing".
wxString KR_ArcsLeftOut::Element(KR_Data* p_pcElement) {
  if (auto* l_pcEdge = dynamic_cast<KR_DS_Edge*>(p_pcElement))
    return Arc(l_pcEdge->GetClassName(), EndName(l_pcEdge->GetSource()), EndName(l_pcEdge->GetTarget()));
  // A node known by neither name nor number by its first value: "the modulo node with modulo 3".
  KR_AttributeList* l_plAttributes = p_pcElement ? p_pcElement->GetAttributes() : nullptr;
  // Both attributes must be absent, not merely empty: a node with an empty name is still described
  // through EndName.
  if (p_pcElement && !p_pcElement->GetAttribute(wxT("Name")) && !p_pcElement->GetAttribute(wxT("ID")) &&
      l_plAttributes && !l_plAttributes->empty())
    return wxT("the ") + NodeKindOf(p_pcElement) + wxT(" with ") + l_plAttributes->front()->GetName().Lower() +
           wxT(" ") + l_plAttributes->front()->GetValueString();
  return wxT("the ") + NodeKindOf(p_pcElement) + wxT(" ") + EndName(p_pcElement);
}

// The reason is appended directly, so it has to bring its own comma and blank, as the text of
// CallersOf does.
void KR_ArcsLeftOut::AddElement(KR_Data* p_pcElement, const wxString& p_sWhy) {
  Add(Element(p_pcElement) + wxT(" is left out") + p_sWhy);
}

wxString KR_ArcsLeftOut::Joined(const std::vector<wxString>& p_vTexts, const wxString& p_sSeparator, size_t p_nFirst) {
  wxString l_sText;
  for (size_t l_n = 0; l_n < p_vTexts.size() && l_n < p_nFirst; ++l_n)
    l_sText << (l_n ? p_sSeparator : wxString()) << p_vTexts[l_n];
  return l_sText;
}

void KR_ArcsLeftOut::AddArc(const wxString& p_sEdgeClass, const wxString& p_sFrom, const wxString& p_sTo) {
  Add(Arc(p_sEdgeClass, p_sFrom, p_sTo) + wxT(" is left out"));
}

// Every look-up table gets an entry, whether or not a rate calls it; only the ending differs. A
// null graph or one without that class adds nothing.
void KR_ArcsLeftOut::AddLookupTables(KR_DS_Graph* p_pcGraph) {
  KR_DS_Nodeclass* l_pcTables = p_pcGraph ? p_pcGraph->GetNodeclass(wxT("LookupTable")) : nullptr;
  if (!l_pcTables) return;
  for (KR_DS_Node* l_pcTable : *l_pcTables->GetElements()) AddElement(l_pcTable, CallersOf(p_pcGraph, l_pcTable));
}

wxString KR_ArcsLeftOut::More(size_t p_nPassed) {
  return p_nPassed ? wxString::Format(wxT("; and %zu more"), p_nPassed) : wxString();
}

wxString KR_ArcsLeftOut::FirstShown(const std::vector<wxString>& p_vTexts, const wxString& p_sSeparator) {
  // The comparison guards the unsigned subtraction, which would wrap to a huge count for a list
  // shorter than SHOWN.
  return Joined(p_vTexts, p_sSeparator, SHOWN) + More(p_vTexts.size() > SHOWN ? p_vTexts.size() - SHOWN : 0);
}

// Entries "a" and "b" with 3 passed over and the intro "X" give "X: a; b; and 3 more."; without
// entries the text is empty, intro included.
wxString KR_ArcsLeftOut::Text(const wxString& p_sIntro) const {
  if (IsEmpty()) return wxString();
  return p_sIntro + wxT(": ") + Joined(m_vEntries, wxT("; ")) + More(m_nPassed) + wxT(".");
}

// Dereferences the graph unchecked; AddLookupTables has already returned for a null one.
wxString KR_ArcsLeftOut::CallersOf(KR_DS_Graph* p_pcGraph, KR_Data* p_pcTable) {
  const wxString l_sName = EndName(p_pcTable);
  std::vector<wxString> l_vCallers;
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses())
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      auto* l_pcRates = dynamic_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(wxT("FunctionList")));
      if (!l_pcRates) continue;
      for (unsigned l_nRow = 0; l_nRow < l_pcRates->GetRowCount(); ++l_nRow) {
        // The rate is read from the second column, or from the first when the list has just one.
        const wxString l_sRate = l_pcRates->GetCell(l_nRow, l_pcRates->GetColCount() > 1 ? 1 : 0);
        if (!Calls(l_sRate, l_sName)) continue;
        l_vCallers.push_back(Element(l_pcNode) + wxT(" (") + l_sRate + wxT(")"));
        // One matching row is enough: the node is listed once, with the first rate that calls the
        // table.
        break;
      }
    }
  if (l_vCallers.empty()) return wxString();
  // One caller gives ", though the rate of the stochastic transition t1 (f(x)) calls it"; several
  // are joined by "and", with the plural on both sides.
  return (l_vCallers.size() == 1 ? wxT(", though the rate of ") : wxT(", though the rates of ")) +
         Joined(l_vCallers, wxT(" and ")) + (l_vCallers.size() == 1 ? wxT(" calls it") : wxT(" call it"));
}
