/*
 * Turns a coloured net into its twin net: one colour set and one variable replace the old
 * declarations, and an exchange machinery is added around the places. CanGenerate stores the graph
 * and refuses unsuitable nets before anything changes, and CheckNames does the same for the names
 * of the new elements. GetNetSize must run before BuildNewNet, which places nodes by the drawn
 * boxes and the lowest place it recorded. BuildNewNet fills the lists of exchange transitions and
 * their places, the fusion place and the row position, on which FinishNewNet and AddParameter
 * depend. GenerateAnyColorNet is separate and recolours just the selected places and arcs.
 */
#include "kr_ds/extensions/colpn/folding/KR_CPN_GenTwinNet.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gr/KR_Graphic.h"

namespace {

const wxChar* const kCaption = wxT("Generate twin nets");

// Null stands for a missing element, a missing attribute or an attribute of another kind, so one
// test covers all three.
KR_DS_ColListAttribute* Table(KR_Data* p_pcElement, const wxString& p_sName) {
  return p_pcElement ? dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(p_sName))
                     : nullptr;
}

// An element without the attribute yields an empty text, so two nameless places count as
// identically named in CanGenerate.
wxString NameOf(KR_Data* p_pcElement) {
  KR_DS_Attribute* l_pcName = p_pcElement ? p_pcElement->GetAttribute(wxT("Name")) : nullptr;
  return l_pcName ? l_pcName->GetValueString() : wxString();
}

void Skip(KR_Data* p_pcElement, const wxString& p_sAttribute) {
  KR_LOGWARNING_(wxString::Format(wxT("Twin net: %s \"%s\" has no \"%s\" and is left as it is."),
                                  p_pcElement->GetClassName(), NameOf(p_pcElement), p_sAttribute));
}

KR_DS_ColListAttribute* DeclarationTable(KR_DS_Graph* p_pcGraph, const wxString& p_sClass,
                                         const wxString& p_sTable) {
  return p_pcGraph ? p_pcGraph->GetFirstTable(p_sClass, p_sTable) : nullptr;
}

size_t CountOf(KR_DS_Nodeclass* p_pcClass) { return p_pcClass ? p_pcClass->GetElements()->size() : 0; }

// The graphic of the element in the top-level net, else its first one; null without graphics.
KR_Graphic* TopGraphic(KR_Data* p_pcElement) {
  if (!p_pcElement || p_pcElement->GetGraphics()->empty()) return nullptr;
  KR_Graphic* l_pcTop = p_pcElement->GetGraphicInSubnet(1);
  return l_pcTop ? l_pcTop : p_pcElement->GetGraphics()->front();
}

// The side condition of a transition is drawn where the transition is in the top-level net.
KR_Graphic* NetOneGraphic(KR_Data* p_pcElement) {
  // Unlike TopGraphic there is no fallback: a transition drawn only inside a coarse node gives
  // null, and BuildNewNet then makes no side condition for it.
  return p_pcElement ? p_pcElement->GetGraphicInSubnet(1) : nullptr;
}

// What an element or a class's new elements lack of the attributes named: "<class> "<name>"
// has no "<attribute>"", empty when nothing is missing.
wxString Lacking(KR_Data* p_pcElement, const std::vector<wxString>& p_vAttributes, bool p_bPrototype) {
  // A null element lacks nothing, so a class without a prototype raises no complaint here.
  if (!p_pcElement) return wxString();
  for (const wxString& l_sAttribute : p_vAttributes) {
    if (p_pcElement->GetAttribute(l_sAttribute)) continue;
    wxString l_sWhat = wxString::Format(wxT("%s \"%s\""), p_pcElement->GetClassName(), NameOf(p_pcElement));
    if (p_bPrototype) {
      l_sWhat = wxT("A new ") + p_pcElement->GetClassName();
    } else if (auto* l_pcEdge = dynamic_cast<KR_DS_Edge*>(p_pcElement)) {
      l_sWhat = wxString::Format(wxT("%s from \"%s\" to \"%s\""), l_pcEdge->GetClassName(),
                                 NameOf(l_pcEdge->GetSource()), NameOf(l_pcEdge->GetTarget()));
    }
    return wxString::Format(wxT("%s has no \"%s\""), l_sWhat, l_sAttribute);
  }
  return wxString();
}

// The classes of transitions whose arcs, guards and rate tables the twin net rewrites.
std::vector<KR_DS_Nodeclass*> TransitionClasses(KR_DS_Graph* p_pcGraph) {
  // Classes the net does not have are left out, so the result holds no null. The fixed class order
  // also fixes the numbering of the side conditions.
  std::vector<KR_DS_Nodeclass*> l_vClasses;
  for (const wxString& l_sClass : {KR_DS_DISCRETE_TRANS, KR_DS_IMMEDIATE_TRANS, KR_DS_DETERMINISTIC_TRANS,
                                   KR_DS_SCHEDULED_TRANS, KR_DS_CONTINUOUS_TRANS})
    if (KR_DS_Nodeclass* l_pcClass = p_pcGraph ? p_pcGraph->GetNodeclass(l_sClass) : nullptr)
      l_vClasses.push_back(l_pcClass);
  return l_vClasses;
}

// Every transition of the net, class after class.
std::vector<KR_DS_Node*> Transitions(KR_DS_Graph* p_pcGraph) {
  // The result is a snapshot: transitions created after the call are not in it. BuildNewNet relies
  // on this to leave its own exchange transitions out of the rewriting.
  std::vector<KR_DS_Node*> l_vTransitions;
  for (KR_DS_Nodeclass* l_pcClass : TransitionClasses(p_pcGraph))
    l_vTransitions.insert(l_vTransitions.end(), l_pcClass->GetElements()->begin(), l_pcClass->GetElements()->end());
  return l_vTransitions;
}

// The table of predicates and rates (weights, delays, periods) of a transition.
KR_DS_ColListAttribute* RateTable(KR_DS_Node* p_pcTransition) {
  // The first table found wins, in the order written here.
  for (const wxChar* l_pchTable : {wxT("FunctionList"), wxT("DelayList"), wxT("PeriodicList")})
    if (KR_DS_ColListAttribute* l_pcTable = Table(p_pcTransition, l_pchTable)) return l_pcTable;
  return nullptr;
}

// Whether a declared function's type is still known once the colour sets are replaced: a basic
// or structured type word, Dot or the new colour set.
bool TypeKept(const wxString& p_sType, const wxString& p_sColorSet) {
  // The comparison is exact after trimming, so "Dot" is kept but "dot" is not, unless the new
  // colour set has that name.
  const wxString l_sType = p_sType.Strip(wxString::both);
  for (const wxChar* l_pchKnown : {wxT("string"), wxT("int"), wxT("bool"), wxT("enum"), wxT("index"),
                                   wxT("product"), wxT("union"), wxT("Dot")})
    if (l_sType == l_pchKnown) return true;
  return l_sType == p_sColorSet;
}

// The area a shown graphic covers on the canvas; a graphic without shape covers its size.
KR_CPN_GenTwinNet::Box Covered(KR_Graphic* p_pcGraphic) {
  double l_nX1 = 0, l_nY1 = 0, l_nX2 = 0, l_nY2 = 0;
  if (p_pcGraphic->GetPrimitive()) p_pcGraphic->GetBoundingBox(&l_nX1, &l_nY1, &l_nX2, &l_nY2);
  // An empty or inverted box falls back to the position and size, at least 20 wide and high. A
  // graphic at (100, 50) of size 10 x 40 covers (90, 30) to (110, 70).
  if (l_nX2 <= l_nX1 || l_nY2 <= l_nY1) {
    const double l_nX = p_pcGraphic->GetPosX(), l_nY = p_pcGraphic->GetPosY();
    const double l_nW = std::max(20.0, p_pcGraphic->GetWidth()) / 2, l_nH = std::max(20.0, p_pcGraphic->GetHeight()) / 2;
    return {l_nX - l_nW, l_nY - l_nH, l_nX + l_nW, l_nY + l_nH};
  }
  return {l_nX1, l_nY1, l_nX2, l_nY2};
}

}  // namespace

void KR_CPN_GenTwinNet::CollectDrawn() {
  // Starts afresh, so boxes that BuildNewNet appended for its side conditions are dropped when the
  // net is measured again.
  m_vDrawn.clear();
  if (!m_pcGraph) return;
  // The flag tells whether the element's own graphics count; the graphics of its attributes count
  // in both cases. Hidden graphics and those outside net number 1 take no room in the top-level
  // net.
  auto l_fAdd = [this](KR_Data* p_pcElement, bool p_bOwn) {
    if (p_bOwn)
      for (KR_Graphic* l_pcGraphic : *p_pcElement->GetGraphics())
        if (l_pcGraphic->GetNetnumber() == 1 && l_pcGraphic->GetShow()) m_vDrawn.push_back(Covered(l_pcGraphic));
    if (KR_AttributeList* l_plAttributes = p_pcElement->GetAttributes())
      for (KR_DS_Attribute* l_pcAttribute : *l_plAttributes)
        for (KR_Graphic* l_pcGraphic : *l_pcAttribute->GetGraphics())
          if (l_pcGraphic->GetNetnumber() == 1 && l_pcGraphic->GetShow()) m_vDrawn.push_back(Covered(l_pcGraphic));
  };
  for (KR_DS_Nodeclass* l_pcClass : *m_pcGraph->GetNodeclasses())
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) l_fAdd(l_pcNode, true);
  // The lines of arcs are passed over; their inscriptions are drawn.
  for (KR_DS_Edgeclass* l_pcClass : *m_pcGraph->GetEdgeclasses())
    for (KR_DS_Edge* l_pcEdge : *l_pcClass->GetElements()) l_fAdd(l_pcEdge, false);
  for (KR_DS_Metadataclass* l_pcClass : *m_pcGraph->GetMetadataclasses())
    for (KR_DS_Metadata* l_pcMetadata : *l_pcClass->GetElements()) l_fAdd(l_pcMetadata, true);
}

bool KR_CPN_GenTwinNet::IsFree(double p_nX, double p_nY) const {
  // A node and its name beside it, with a margin.
  const Box l_cWanted{p_nX - 30, p_nY - 30, p_nX + 50, p_nY + 35};
  // Two boxes overlap when each starts before the other ends, on both axes. The comparisons are
  // strict, so touching boxes are free: a node wanted at (100, 100) needs (70, 70) to (150, 135),
  // and a box that begins at x = 150 does not block it.
  for (const Box& l_rDrawn : m_vDrawn)
    if (l_rDrawn.m_nX1 < l_cWanted.m_nX2 && l_cWanted.m_nX1 < l_rDrawn.m_nX2 && l_rDrawn.m_nY1 < l_cWanted.m_nY2 &&
        l_cWanted.m_nY1 < l_rDrawn.m_nY2)
      return false;
  return true;
}

double KR_CPN_GenTwinNet::FreeRowBelow() const {
  double l_nBottom = 0;
  // Y grows downwards, so the largest lower edge is the bottom. With 410 the result is 470 rounded
  // up to 475; with nothing drawn it is 75.
  for (const Box& l_rDrawn : m_vDrawn) l_nBottom = std::max(l_nBottom, l_rDrawn.m_nY2);
  // On the grid of 25 the nodes are drawn on, clear of everything above.
  return std::ceil((l_nBottom + 60) / 25) * 25;
}

// Matters only while the exchange transitions still stand in net number 1; once folded away they
// leave the row free. It needs the list BuildNewNet fills, and has to run before FinishNewNet and
// AddParameter place nodes on the row.
void KR_CPN_GenTwinNet::KeepRowClear() {
  if (m_vExchange.empty() || m_vExchange.front()->GetGraphics()->empty()) return;
  if (m_vExchange.front()->GetGraphics()->front()->GetNetnumber() != 1) return;
  // Copies, exchange transitions and fusion graphics stand 100, 200 and 300 below the places.
  m_nRowY = std::max(m_nRowY, std::ceil((m_nLowestY + 4 * m_nOffset) / 25) * 25);
}

// Returns the first gap found, or an empty text. The place, transition, parameter and two arc
// classes are used without a null test, so CanGenerate has to establish them before it calls this.
wxString KR_CPN_GenTwinNet::MissingAttribute() const {
  const std::vector<wxString> l_vPlace = {wxT("Logic"), KR_DS_CPN_MARKINGLIST, KR_DS_CPN_COLORSETNAME};
  const std::vector<wxString> l_vArc = {KR_DS_CPN_INSCRIPTION};
  KR_DS_Nodeclass* l_pcPlaces = m_pcGraph->GetNodeclass(KR_DS_DISCRETE_PLACE);
  KR_DS_Nodeclass* l_pcTransitions = m_pcGraph->GetNodeclass(KR_DS_DISCRETE_TRANS);
  KR_DS_Nodeclass* l_pcParameters = m_pcGraph->GetNodeclass(KR_DS_PARAM);
  wxString l_sLacking;
  // The elements the run changes, then the new elements it makes from the classes' prototypes.
  for (KR_DS_Node* l_pcPlace : *l_pcPlaces->GetElements())
    if (l_sLacking.IsEmpty()) l_sLacking = Lacking(l_pcPlace, l_vPlace, false);
  for (KR_DS_Node* l_pcTransition : Transitions(m_pcGraph))
    for (KR_EdgeList* l_plEdges : {l_pcTransition->GetSourceEdges(), l_pcTransition->GetTargetEdges()})
      for (KR_DS_Edge* l_pcEdge : *l_plEdges)
        if (l_sLacking.IsEmpty()) l_sLacking = Lacking(l_pcEdge, l_vArc, false);
  // New elements are judged by their class prototype, because they do not exist yet. The
  // attributes listed are those that MakeColoured, the rate step, AddParameter and SetExpression
  // will need.
  const std::vector<std::pair<KR_Data*, std::vector<wxString>>> l_vNew = {
      {l_pcPlaces->GetPrototype(), l_vPlace},
      {l_pcTransitions->GetPrototype(), {KR_DS_CPN_RATEFUNCTIONLIST}},
      {l_pcParameters->GetPrototype(), {wxT("ParameterList")}},
      {m_pcGraph->GetEdgeclass(KR_DS_EDGE)->GetPrototype(), l_vArc},
      {m_pcGraph->GetEdgeclass(KR_DS_READ_EDGE)->GetPrototype(), l_vArc}};
  for (const auto& l_rNew : l_vNew)
    if (l_sLacking.IsEmpty()) l_sLacking = Lacking(l_rNew.first, l_rNew.second, true);
  return l_sLacking;
}

// Tests exactly what GenerateAnyColorNet rewrites, so a caller can refuse before the first change.
wxString KR_CPN_GenTwinNet::MissingInSelection() const {
  wxString l_sLacking;
  for (KR_DS_Node* l_pcPlace : m_lSelectedPlaces)
    if (l_sLacking.IsEmpty()) l_sLacking = Lacking(l_pcPlace, {KR_DS_CPN_COLORSETNAME}, false);
  for (KR_DS_Edge* l_pcArc : m_lSelectedArcs)
    if (l_sLacking.IsEmpty()) l_sLacking = Lacking(l_pcArc, {KR_DS_CPN_INSCRIPTION}, false);
  return l_sLacking;
}

bool KR_CPN_GenTwinNet::CanGenerate(KR_DS_Graph* p_pcGraph) {
  // Stored even when the check then refuses; the other methods work on this graph.
  m_pcGraph = p_pcGraph;
  if (!m_pcGraph) return false;
  KR_DS_Nodeclass* l_pcPlaces = m_pcGraph->GetNodeclass(KR_DS_DISCRETE_PLACE);
  KR_DS_Nodeclass* l_pcTransitions = m_pcGraph->GetNodeclass(KR_DS_DISCRETE_TRANS);
  KR_DS_Edgeclass* l_pcEdges = m_pcGraph->GetEdgeclass(KR_DS_EDGE);
  // The machinery is built from the net's first place, transition and arc.
  if (CountOf(l_pcPlaces) == 0 || CountOf(l_pcTransitions) == 0 || !l_pcEdges ||
      l_pcEdges->GetElements()->empty()) {
    KR_MESSAGEBOX(wxT("Please open or draw a Petri Net"), kCaption, wxOK | wxICON_ERROR);
    return false;
  }
  // Tested before MissingAttribute, which dereferences several of these classes. This refusal goes
  // to the log and shows no box.
  if (!m_pcGraph->GetNodeclass(KR_DS_SCHEDULED_TRANS) || !m_pcGraph->GetNodeclass(KR_DS_PARAM) ||
      !m_pcGraph->GetNodeclass(KR_DS_COARSE_PLACE) || !m_pcGraph->GetEdgeclass(KR_DS_READ_EDGE) ||
      !DeclarationTable(m_pcGraph, KR_DS_CPN_BASICCOLORSETCLASS, wxT("ColorsetList")) ||
      !DeclarationTable(m_pcGraph, KR_DS_CPN_VARIABLECLASS, wxT("VariableList"))) {
    KR_LOGWARNING_(wxT("Twin net: the net lacks a class or declaration table of the exchange machinery."));
    return false;
  }
  std::set<wxString> l_sNames;
  for (KR_DS_Node* l_pcPlace : *l_pcPlaces->GetElements()) {
    // insert reports false for a name already seen, which ends the check at the second place that
    // carries it. BuildNewNet tells places apart by name and depends on this.
    if (!l_sNames.insert(NameOf(l_pcPlace)).second) {
      KR_MESSAGEBOX(wxT("Two places with empty or identical names are not allowed!"), wxT("Notification"),
                    wxOK | wxICON_ERROR);
      return false;
    }
  }
  // A run that stopped at a missing attribute would leave the net half rewritten: everything
  // it needs is looked for first.
  const wxString l_sLacking = MissingAttribute();
  if (!l_sLacking.IsEmpty()) {
    KR_MESSAGEBOX(l_sLacking + wxT(", which the twin net needs. The net is unchanged."), kCaption,
                  wxOK | wxICON_ERROR);
    return false;
  }
  return true;
}

// Builds the names the run will give and tests them against the net. With 2 transitions, 3 places
// and side conditions on, these are the place prefix with 0 and 1, the transition prefix with 0 to
// 4, and the four single names.
bool KR_CPN_GenTwinNet::CheckNames() {
  if (!m_pcGraph) return false;
  std::set<wxString> l_sTaken;
  for (KR_DS_Nodeclass* l_pcClass : *m_pcGraph->GetNodeclasses())
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements())
      if (l_pcNode->GetAttribute(wxT("Name"))) l_sTaken.insert(NameOf(l_pcNode));
  std::vector<wxString> l_vNew;
  const size_t l_nTransitions = Transitions(m_pcGraph).size();
  const size_t l_nSides = m_cSettings.m_bSideConditions ? l_nTransitions : 0;
  for (size_t l_n = 0; l_n < l_nSides; ++l_n)
    l_vNew.push_back(m_cSettings.m_sPlacePrefix + wxString::Format(wxT("%d"), static_cast<int>(l_n)));
  // Side-condition places are discrete places themselves, so they get exchange transitions too and
  // have to be counted in.
  const size_t l_nExchanges = CountOf(m_pcGraph->GetNodeclass(KR_DS_DISCRETE_PLACE)) + l_nSides;
  for (size_t l_n = 0; l_n < l_nExchanges; ++l_n)
    l_vNew.push_back(m_cSettings.m_sTransitionPrefix + wxString::Format(wxT("%d"), static_cast<int>(l_n)));
  for (const wxString& l_sName : {m_cSettings.m_sFusionPlace, m_cSettings.m_sScheduledTransition,
                                  m_cSettings.m_sCoarsePlace, m_cSettings.m_sParameterName})
    l_vNew.push_back(l_sName);
  for (const wxString& l_sName : l_vNew) {
    // Each accepted name joins the set, so two new elements that want the same name collide here
    // just like a new and an old one.
    if (l_sTaken.insert(l_sName).second) continue;
    KR_MESSAGEBOX(wxString::Format(wxT("The name \"%s\" is taken already, in the net or by another new ")
                                   wxT("element. Please choose other names; the net is unchanged."),
                                   l_sName),
                  kCaption, wxOK | wxICON_ERROR);
    return false;
  }
  return true;
}

bool KR_CPN_GenTwinNet::ReplaceOtherDeclarations() {
  // The compound and alias colour sets are built on the sets just replaced: they go with them.
  for (const auto& l_rTable : {std::make_pair(KR_DS_CPN_STRUCTUREDCOLORSETCLASS, wxT("StructuredColorsetList")),
                               std::make_pair(KR_DS_CPN_ALIASCOLORSETCLASS, wxT("AliasColorsetList"))})
    if (KR_DS_ColListAttribute* l_pcTable = DeclarationTable(m_pcGraph, l_rTable.first, l_rTable.second)) {
      m_bChanged = true;
      l_pcTable->Clear();
    }
  // So do the functions over them; constants have basic types and stay.
  if (KR_DS_ColListAttribute* l_pcFunctions = DeclarationTable(m_pcGraph, KR_DS_CPN_FUNCTIONCLASS, wxT("FunctionList"))) {
    // Rows are walked from the last to the first, so removing one does not shift those still to be
    // visited.
    for (unsigned l_nRow = l_pcFunctions->GetRowCount(); l_nRow-- > 0;) {
      // Column 0 holds the result type and column 2 the parameters, each with its type word first.
      // With the new set CS, "int a, CS x" keeps the function and "Old y" removes it. An empty
      // parameter list is no obstacle.
      bool l_bKept = TypeKept(l_pcFunctions->GetCell(l_nRow, 0), m_cSettings.m_sColorSetName);
      for (const wxString& l_sParameter : wxSplit(l_pcFunctions->GetCell(l_nRow, 2), ','))
        l_bKept = l_bKept && (l_sParameter.Strip(wxString::both).IsEmpty() ||
                              TypeKept(l_sParameter.Strip(wxString::both).BeforeFirst(' '), m_cSettings.m_sColorSetName));
      if (l_bKept) continue;
      m_bChanged = true;
      l_pcFunctions->RemoveRow(l_nRow);
    }
  }
  return true;
}

void KR_CPN_GenTwinNet::RewriteTransition(KR_DS_Node* p_pcTransition) {
  // Guards and predicates were written over the variables just replaced: every binding of the
  // new variable is allowed, and the rate (weight, delay, period) of the first predicate that
  // held always, else of the first one, holds for every binding.
  if (KR_DS_ColListAttribute* l_pcGuards = Table(p_pcTransition, KR_DS_CPN_GUARDLIST)) {
    m_bChanged = true;
    for (unsigned l_nRow = 0; l_nRow < l_pcGuards->GetRowCount(); ++l_nRow) l_pcGuards->SetCell(l_nRow, 1, wxEmptyString);
  }
  KR_DS_ColListAttribute* l_pcRates = RateTable(p_pcTransition);
  if (l_pcRates && l_pcRates->GetRowCount() > 0) {
    // Row 0 is the fallback when no predicate reads "true". With the rows "x=1" and "true", the
    // second is kept and its rate survives.
    unsigned l_nKept = 0;
    for (unsigned l_nRow = 0; l_nRow < l_pcRates->GetRowCount(); ++l_nRow)
      if (l_pcRates->GetCell(l_nRow, 0).Strip(wxString::both) == wxT("true")) {
        l_nKept = l_nRow;
        break;
      }
    m_bChanged = true;
    // Removal runs backwards to keep the remaining indices valid. Afterwards the kept row is the
    // only one and has index 0, which is why its predicate is written there.
    for (unsigned l_nRow = l_pcRates->GetRowCount(); l_nRow-- > 0;)
      if (l_nRow != l_nKept) l_pcRates->RemoveRow(l_nRow);
    l_pcRates->SetCell(0, 0, wxT("true"));
  }
  p_pcTransition->Update(true);
}

void KR_CPN_GenTwinNet::GetNetSize() {
  bool l_bFirst = true;
  KR_DS_Nodeclass* l_pcPlaces = m_pcGraph ? m_pcGraph->GetNodeclass(KR_DS_DISCRETE_PLACE) : nullptr;
  // Done before the early return, so the list of boxes is fresh even for a net without the place
  // class.
  CollectDrawn();
  if (!l_pcPlaces) return;
  for (KR_DS_Node* l_pcPlace : *l_pcPlaces->GetElements())
    for (KR_Graphic* l_pcGraphic : *l_pcPlace->GetGraphics()) {
      // The lowest place is the one with the largest Y. The first graphic is taken without
      // comparing, so a stale or initial value cannot win. Graphics in all subnets count, not just
      // those in the top-level net.
      if (l_bFirst || l_pcGraphic->GetPosY() > m_nLowestY) m_nLowestY = l_pcGraphic->GetPosY();
      l_bFirst = false;
    }
}

bool KR_CPN_GenTwinNet::GenerateColorSets() {
  KR_DS_ColListAttribute* l_pcSets = DeclarationTable(m_pcGraph, KR_DS_CPN_BASICCOLORSETCLASS, wxT("ColorsetList"));
  KR_DS_ColListAttribute* l_pcVariables = DeclarationTable(m_pcGraph, KR_DS_CPN_VARIABLECLASS, wxT("VariableList"));
  // Both tables are checked before either is cleared, so this failure changes nothing.
  if (!l_pcSets || !l_pcVariables) return false;
  m_bChanged = true;
  l_pcSets->Clear();
  // Dot is declared beside the configured set because the fusion place has that colour set and its
  // arcs carry "dot". The columns are name, type and colours.
  const std::vector<std::vector<wxString>> l_vRows = {
      {wxT("Dot"), wxT("dot"), wxT("dot")},
      {m_cSettings.m_sColorSetName, m_cSettings.m_sColorSetType, m_cSettings.m_sColors}};
  for (const std::vector<wxString>& l_rvRow : l_vRows) {
    const unsigned l_nRow = l_pcSets->AppendEmptyRow();
    for (unsigned l_nCol = 0; l_nCol < l_rvRow.size(); ++l_nCol) l_pcSets->SetCell(l_nRow, l_nCol, l_rvRow[l_nCol]);
  }
  l_pcVariables->Clear();
  const unsigned l_nRow = l_pcVariables->AppendEmptyRow();
  l_pcVariables->SetCell(l_nRow, 0, m_cSettings.m_sVariableName);
  l_pcVariables->SetCell(l_nRow, 1, m_cSettings.m_sColorSetName);
  return true;
}

// Replaces the whole text in cell (0, 1). An arc without the table is logged and reported as
// false, with nothing changed.
bool KR_CPN_GenTwinNet::SetExpression(KR_DS_Edge* p_pcEdge, const wxString& p_sText) {
  KR_DS_ColListAttribute* l_pcTable = Table(p_pcEdge, KR_DS_CPN_INSCRIPTION);
  if (!l_pcTable) {
    Skip(p_pcEdge, KR_DS_CPN_INSCRIPTION);
    return false;
  }
  m_bChanged = true;
  l_pcTable->SetCell(0, 1, p_sText);
  p_pcEdge->Update(true);
  return true;
}

void KR_CPN_GenTwinNet::Show(KR_DS_Node* p_pcNode) {
  // Without a canvas this does nothing, so the rewriting can also run on a net that is not
  // displayed.
  if (p_pcNode && m_pcCanvas) p_pcNode->ShowOnCanvas(m_pcCanvas, false, -1, -1, 0);
}

// Creates the node in net number 1 and returns null when the class is missing or gives no element.
// It does not draw the node; callers use Show once the attributes are set.
KR_DS_Node* KR_CPN_GenTwinNet::NewNode(const wxString& p_sClass, const wxString& p_sName, double p_nX,
                                       double p_nY, KR_Graphic* p_pcModel) {
  KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(p_sClass);
  KR_DS_Node* l_pcNode = l_pcClass ? l_pcClass->NewElement(1) : nullptr;
  if (!l_pcNode) return nullptr;
  m_bChanged = true;
  if (KR_DS_Attribute* l_pcName = l_pcNode->GetAttribute(wxT("Name"))) l_pcName->SetValueString(p_sName, true);
  if (!l_pcNode->GetGraphics()->empty()) {
    KR_Graphic* l_pcGraphic = l_pcNode->GetGraphics()->front();
    // The model's look is copied before the position is set, so the requested position has the
    // last word.
    if (p_pcModel) l_pcGraphic->SetGraphicState(p_pcModel->GetGraphicState());
    l_pcGraphic->SetPosXY(p_nX, p_nY);
  }
  return l_pcNode;
}

KR_Graphic* KR_CPN_GenTwinNet::NewArc(const wxString& p_sClass, KR_Graphic* p_pcFrom, KR_Graphic* p_pcTo,
                                      const wxString& p_sInscription) {
  KR_DS_Edgeclass* l_pcClass = m_pcGraph->GetEdgeclass(p_sClass);
  // The arc is made in the net of its starting graphic, so both graphics should lie in the same
  // net. A null end leads to the warning below.
  KR_DS_Edge* l_pcEdge =
      l_pcClass && p_pcFrom && p_pcTo ? l_pcClass->NewElement(p_pcFrom->GetNetnumber(), p_pcFrom, p_pcTo) : nullptr;
  if (!l_pcEdge || l_pcEdge->GetGraphics()->empty()) {
    KR_LOGWARNING_(wxT("Twin net: an arc of class ") + p_sClass + wxT(" could not be drawn."));
    return nullptr;
  }
  m_bChanged = true;
  SetExpression(l_pcEdge, p_sInscription);
  if (m_pcCanvas) l_pcEdge->ShowOnCanvas(m_pcCanvas, false, -1, -1, 0);
  // Returns the arc's graphic, not the arc, because the folding list collects graphics.
  return l_pcEdge->GetGraphics()->back();
}

bool KR_CPN_GenTwinNet::MakeColoured(KR_DS_Node* p_pcPlace, const wxString& p_sColorSet, bool p_bLogical) {
  KR_DS_Attribute* l_pcLogic = p_pcPlace->GetAttribute(wxT("Logic"));
  KR_DS_ColListAttribute* l_pcMarking = Table(p_pcPlace, KR_DS_CPN_MARKINGLIST);
  KR_DS_Attribute* l_pcColorset = p_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME);
  // Everything is checked before the first write, so a refused place stays whole. Logic is
  // required only when the place is to become logical.
  if (!l_pcMarking || !l_pcColorset || (p_bLogical && !l_pcLogic)) {
    Skip(p_pcPlace, !l_pcMarking ? KR_DS_CPN_MARKINGLIST : !l_pcColorset ? KR_DS_CPN_COLORSETNAME : wxT("Logic"));
    return false;
  }
  m_bChanged = true;
  if (p_bLogical) l_pcLogic->SetValueString(wxT("1"), true);
  // The old marking rows are over the replaced colour sets, so the place is left without any.
  l_pcMarking->Clear();
  l_pcColorset->SetValueString(p_sColorSet, true);
  p_pcPlace->Update(true);
  return true;
}

bool KR_CPN_GenTwinNet::BuildNewNet() {
  KR_DS_Nodeclass* l_pcPlaces = m_pcGraph ? m_pcGraph->GetNodeclass(KR_DS_DISCRETE_PLACE) : nullptr;
  KR_DS_Nodeclass* l_pcTransitions = m_pcGraph ? m_pcGraph->GetNodeclass(KR_DS_DISCRETE_TRANS) : nullptr;
  if (!l_pcPlaces || !l_pcTransitions || l_pcPlaces->GetElements()->empty() ||
      l_pcTransitions->GetElements()->empty())
    return false;
  // The first place and transition lend their look to the new nodes. Both are taken before any
  // node is created.
  KR_Graphic* l_pcPlaceModel = TopGraphic(l_pcPlaces->GetElements()->front());
  KR_Graphic* l_pcTransitionModel = TopGraphic(l_pcTransitions->GetElements()->front());
  const wxString& l_sVariable = m_cSettings.m_sVariableName;

  // Side conditions: a place of its own under every transition, read with the variable.
  const std::vector<KR_DS_Node*> l_vTransitions = Transitions(m_pcGraph);
  if (m_cSettings.m_bSideConditions) {
    int l_nCount = 0;
    for (KR_DS_Node* l_pcTransition : l_vTransitions) {
      KR_Graphic* l_pcUnder = NetOneGraphic(l_pcTransition);
      // The number is raised even when the transition is then skipped, so the names can have gaps
      // but stay within the range CheckNames tested.
      const wxString l_sName = m_cSettings.m_sPlacePrefix + wxString::Format(wxT("%d"), l_nCount++);
      if (!l_pcUnder) {
        KR_LOGWARNING_(wxT("Twin net: transition \"") + NameOf(l_pcTransition) +
                       wxT("\" lies only inside a coarse node and gets no side condition."));
        continue;
      }
      // Below the transition, further down while something else is drawn there.
      double l_nY = l_pcUnder->GetPosY() + m_nOffset;
      // Steps down by 25, at most 200 times, so the search ends within 5000 units and the last
      // position is used even if it is occupied.
      for (int l_nTry = 0; l_nTry < 200 && !IsFree(l_pcUnder->GetPosX(), l_nY); ++l_nTry) l_nY += 25;
      KR_DS_Node* l_pcSide = NewNode(KR_DS_DISCRETE_PLACE, l_sName, l_pcUnder->GetPosX(), l_nY, l_pcPlaceModel);
      // Not made logical yet: the new place joins the class's elements and is handled with the
      // others in the loop over the places below.
      if (!l_pcSide || !MakeColoured(l_pcSide, m_cSettings.m_sColorSetName, false)) continue;
      // Recorded by hand because the list of boxes was collected earlier; the next side condition
      // and FreeRowBelow then take this place into account.
      m_vDrawn.push_back({l_pcUnder->GetPosX() - 20, l_nY - 20, l_pcUnder->GetPosX() + 40, l_nY + 30});
      NewArc(KR_DS_READ_EDGE, l_pcSide->GetGraphics()->front(), l_pcUnder, l_sVariable);
    }
  }
  // The nodes of the machinery that stay in the top-level net go in a row below everything.
  m_nRowY = FreeRowBelow();

  // Every arc at a transition carries the variable; guards and predicates over the old
  // variables go.
  for (KR_DS_Node* l_pcTransition : l_vTransitions) {
    for (KR_EdgeList* l_plEdges : {l_pcTransition->GetSourceEdges(), l_pcTransition->GetTargetEdges()}) {
      // A copy is walked, so the loop does not depend on the list staying as it is while the arcs
      // are updated.
      const KR_EdgeList l_lEdges = *l_plEdges;
      for (KR_DS_Edge* l_pcEdge : l_lEdges) SetExpression(l_pcEdge, l_sVariable);
    }
    RewriteTransition(l_pcTransition);
  }

  // Every place becomes logical; under the net its exchange transition will take a token of
  // colour x from its copy and give back one of colour +x. The copies and their arcs are made
  // once the machinery is folded (FinishNewNet): folding a graphic of a logical place would take
  // the place's other graphics along into the subnet.
  m_vExchange.clear();
  m_vExchangePlaces.clear();
  int l_nExchange = 0;
  std::set<wxString> l_sHandled;
  std::vector<double> l_vColumns;
  // Copied at this point on purpose: the side conditions are already in it and get exchange
  // transitions, while the fusion place is created later and gets none.
  const std::list<KR_DS_Node*> l_lPlaces = *l_pcPlaces->GetElements();
  for (KR_DS_Node* l_pcPlace : l_lPlaces) {
    if (!l_sHandled.insert(NameOf(l_pcPlace)).second) {
      KR_MESSAGEBOX(wxT("Two places with empty or identical names are not allowed!"), wxT("Notification"),
                    wxOK | wxICON_ERROR);
      return false;
    }
    KR_Graphic* l_pcOwn = TopGraphic(l_pcPlace);
    if (!l_pcOwn || !MakeColoured(l_pcPlace, m_cSettings.m_sColorSetName, true)) continue;
    // Each place's column below its own X, moved right while another column stands too close.
    double l_nX = l_pcOwn->GetPosX();
    // After each move all columns are compared again, since moving away from one can bring the
    // place close to another. With a column at 100 and a place also at X = 100, the steps 125 and
    // 150 are still closer than 60, so it ends at 175.
    for (bool l_bClose = true; l_bClose;) {
      l_bClose = false;
      for (double l_nUsed : l_vColumns)
        if (std::abs(l_nUsed - l_nX) < 60) l_bClose = true;
      if (l_bClose) l_nX += 25;
    }
    l_vColumns.push_back(l_nX);
    KR_DS_Node* l_pcExchange =
        NewNode(KR_DS_DISCRETE_TRANS, m_cSettings.m_sTransitionPrefix + wxString::Format(wxT("%d"), l_nExchange++),
                l_nX, m_nLowestY + 2 * m_nOffset, l_pcTransitionModel);
    if (!l_pcExchange) return false;
    KR_DS_ColListAttribute* l_pcRates = Table(l_pcExchange, KR_DS_CPN_RATEFUNCTIONLIST);
    if (!l_pcRates) {
      Skip(l_pcExchange, KR_DS_CPN_RATEFUNCTIONLIST);
      return false;
    }
    l_pcRates->SetCell(0, 0, wxT("true"));
    // The rate refers to the parameter by name; the node of that name is made by AddParameter from
    // the same setting.
    l_pcRates->SetCell(0, 1, wxT("MassAction(") + m_cSettings.m_sParameterName + wxT(")"));
    l_pcExchange->Update(true);
    Show(l_pcExchange);
    // The two lists grow together: entry n of one is the exchange transition of entry n of the
    // other, and FinishNewNet pairs them by index. Skipped places enter neither.
    m_vExchange.push_back(l_pcExchange);
    m_vExchangePlaces.push_back(l_pcPlace);
  }
  if (m_vExchange.empty()) return false;

  // The fusion place: a graphic under every exchange transition, read by it.
  m_pcFusion = nullptr;
  for (KR_DS_Node* l_pcExchange : m_vExchange) {
    KR_Graphic* l_pcAbove = l_pcExchange->GetGraphics()->front();
    KR_Graphic* l_pcUnder = nullptr;
    // The first pass creates the place, and later passes add further graphics to it. As one
    // logical place, all of them stand for the same tokens, so one feeding arc serves every
    // exchange transition.
    if (!m_pcFusion) {
      m_pcFusion = NewNode(KR_DS_DISCRETE_PLACE, m_cSettings.m_sFusionPlace, l_pcAbove->GetPosX(),
                           l_pcAbove->GetPosY() + m_nOffset, l_pcPlaceModel);
      if (!m_pcFusion || !MakeColoured(m_pcFusion, wxT("Dot"), true)) return false;
      l_pcUnder = m_pcFusion->GetGraphics()->front();
    } else {
      l_pcUnder = m_pcFusion->NewGraphicInSubnet(1);
      if (!l_pcUnder) return false;
      l_pcUnder->SetPosXY(l_pcAbove->GetPosX(), l_pcAbove->GetPosY() + m_nOffset);
      m_pcFusion->Update(true);
    }
    Show(m_pcFusion);
    // Gathered for folding together with their arcs and, after the loop, the exchange transitions.
    // The original places are not in the list.
    m_lNodesToCoarse.push_back(l_pcUnder);
    if (KR_Graphic* l_pcArc = NewArc(KR_DS_READ_EDGE, l_pcUnder, l_pcAbove, wxT("dot")))
      m_lArcsToCoarse.push_back(l_pcArc);
    m_pcFusion->Update(true);
    Show(m_pcFusion);
  }
  for (KR_DS_Node* l_pcExchange : m_vExchange) m_lNodesToCoarse.push_back(l_pcExchange->GetGraphics()->front());
  return true;
}

// Requires a BuildNewNet that succeeded. Folding, if wanted, belongs between the two calls, since
// the copies are placed in whatever net the exchange transitions are in by then.
bool KR_CPN_GenTwinNet::FinishNewNet() {
  if (!m_pcFusion || m_vExchange.empty()) return false;
  const wxString& l_sVariable = m_cSettings.m_sVariableName;
  // The copies stand where the exchange transitions are, folded or not, 100 above them.
  for (size_t l_n = 0; l_n < m_vExchange.size(); ++l_n) {
    KR_DS_Node* l_pcPlace = m_vExchangePlaces[l_n];
    KR_Graphic* l_pcExchangeGraphic = m_vExchange[l_n]->GetGraphics()->front();
    // The net number is read from the transition now, after any folding, so that the copy and both
    // its arcs share one net with it.
    KR_Graphic* l_pcCopy = l_pcPlace->NewGraphicInSubnet(l_pcExchangeGraphic->GetNetnumber());
    if (!l_pcCopy) return false;
    l_pcCopy->SetPosXY(l_pcExchangeGraphic->GetPosX(), l_pcExchangeGraphic->GetPosY() - m_nOffset);
    l_pcPlace->Update(true);
    Show(l_pcPlace);
    NewArc(KR_DS_EDGE, l_pcCopy, l_pcExchangeGraphic, l_sVariable);
    NewArc(KR_DS_EDGE, l_pcExchangeGraphic, l_pcCopy, wxT("+") + l_sVariable);
  }
  // One more graphic of the fusion place, in the top-level net. It gives the scheduled transition
  // something to feed there even when the other graphics lie in a subnet.
  KR_Graphic* l_pcFed = m_pcFusion->NewGraphicInSubnet(1);
  if (!l_pcFed) return false;
  l_pcFed->SetPosXY(300, m_nRowY);
  m_pcFusion->Update(true);
  Show(m_pcFusion);

  // The scheduled transition that feeds the fusion place.
  KR_DS_Node* l_pcSchedule = NewNode(KR_DS_SCHEDULED_TRANS, m_cSettings.m_sScheduledTransition, 150, m_nRowY, nullptr);
  if (!l_pcSchedule) return false;
  // This only arranges how the table is shown, so its absence does not stop the run.
  if (KR_DS_Attribute* l_pcPeriodic = l_pcSchedule->GetAttribute(wxT("PeriodicList"))) {
    for (KR_Graphic* l_pcGraphic : *l_pcPeriodic->GetGraphics()) {
      l_pcGraphic->SetOffsetX(0);
      l_pcGraphic->SetOffsetY(-40);
      l_pcGraphic->SetShow(true);
    }
  }
  l_pcSchedule->Update(true);
  Show(l_pcSchedule);
  // The arc carries "dot" to match the fusion place's colour set Dot.
  NewArc(KR_DS_EDGE, l_pcSchedule->GetGraphics()->front(), l_pcFed, wxT("dot"));
  return true;
}

// Uses the row position that BuildNewNet computed, so it cannot come first. The name has to be the
// one written into the MassAction rates, and both come from the same setting.
bool KR_CPN_GenTwinNet::AddParameter() {
  KR_DS_Node* l_pcParameter = NewNode(KR_DS_PARAM, m_cSettings.m_sParameterName, 600, m_nRowY, nullptr);
  if (!l_pcParameter) return false;
  KR_DS_ColListAttribute* l_pcValues = Table(l_pcParameter, wxT("ParameterList"));
  if (!l_pcValues) {
    Skip(l_pcParameter, wxT("ParameterList"));
    return false;
  }
  l_pcValues->SetCell(0, 1, m_cSettings.m_sParameterValue);
  l_pcParameter->Update(true);
  Show(l_pcParameter);
  return true;
}

// Touches colour sets and inscriptions only; markings, guards and declarations stay as they are.
// An element without the attribute is logged and skipped, the rest are still handled, and the
// result is false.
bool KR_CPN_GenTwinNet::GenerateAnyColorNet() {
  bool l_bAll = true;
  for (KR_DS_Node* l_pcPlace : m_lSelectedPlaces) {
    KR_DS_Attribute* l_pcColorset = l_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME);
    if (!l_pcColorset) {
      Skip(l_pcPlace, KR_DS_CPN_COLORSETNAME);
      l_bAll = false;
      continue;
    }
    m_bChanged = true;
    l_pcColorset->SetValueString(m_cSettings.m_sColorSetName, true);
    l_pcPlace->Update(true);
  }
  // SetExpression stands left of the && so that it runs for every arc, even after an earlier one
  // has failed.
  for (KR_DS_Edge* l_pcArc : m_lSelectedArcs) l_bAll = SetExpression(l_pcArc, m_cSettings.m_sVariableName) && l_bAll;
  return l_bAll;
}
