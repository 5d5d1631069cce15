/*
 * Walks the element lists of a net and hands back the graphics of the elements that fit the
 * criteria, one element per call or all that remain at once. Start stores the criteria, resets the
 * cursors and compiles the expression, so it has to come before FindNext or FindAll. Those two
 * share the same cursors and branch by kind: one class for a name or an ID, all node classes and
 * then all edge classes for constants. Name and constants hits are both decided by Matches, which
 * reads the exact and invert flags at that moment.
 */
#include "kr_ds/tools/KR_DS_NodeSearch.h"

#include <wx/regex.h>

#include <iterator>

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_NumberAttribute.h"
#include "kr_ds/netclasses/KR_DS_Declarations.h"
#include "kr_gr/KR_Graphic.h"

namespace {
// The attributes a constants search reads, matched by exact, case-sensitive name. An attribute
// that is not listed, such as "Name" or "ID", never makes an element a hit.
const wxChar* const VALUE_ATTRIBUTES[] = {wxT("Marking"),      wxT("Multiplicity"),
                                          wxT("MarkingList"),  wxT("FunctionList"),
                                          wxT("DelayList"),    wxT("PeriodicList"),
                                          wxT("Duration"),     wxT("Interval")};

bool IsValueAttribute(const wxString& p_sName) {
  for (const wxChar* l_pchName : VALUE_ATTRIBUTES)
    if (p_sName == l_pchName) return true;
  return false;
}
}  // namespace

KR_DS_NodeSearch::KR_DS_NodeSearch(KR_DS_Graph* p_pcGraph) : m_pcGraph(p_pcGraph) {}

KR_DS_NodeSearch::~KR_DS_NodeSearch() { delete m_pcRegex; }

// Start looks its class up by display name, so a name from this list can go straight into the
// criteria.
std::vector<wxString> KR_DS_NodeSearch::GetClasses() const {
  std::vector<wxString> l_vClasses;
  if (!m_pcGraph) return l_vClasses;
  for (KR_DS_Nodeclass* l_pcClass : *m_pcGraph->GetNodeclasses())
    if (l_pcClass->GetShowInElementTree() && l_pcClass->HasAttributeType(KR_ATTRIBUTE_ID) &&
        l_pcClass->GetPrototype() && l_pcClass->GetPrototype()->GetAttribute(wxT("Name")))
      l_vClasses.push_back(l_pcClass->GetDisplayName());
  return l_vClasses;
}

bool KR_DS_NodeSearch::HasConstants() const {
  return m_pcGraph && m_pcGraph->GetMetadataclass(KR_DS_META_CONSTANT);
}

// The cursors and the old expression are dropped before anything can fail, so no position of an
// earlier search survives into this one.
bool KR_DS_NodeSearch::Start(const Criteria& p_cCriteria) {
  KR_CHECK_POINTER(m_pcGraph, return false);
  ResetError();
  m_cCriteria = p_cCriteria;
  m_bStarted = true;
  m_nNodeclass = m_nEdgeclass = m_nNode = m_nEdge = 0;
  m_bInNodeclass = m_bInEdgeclass = false;
  m_pcNodeclass = nullptr;
  delete m_pcRegex;
  m_pcRegex = nullptr;
  m_bValidText = true;
  // An ID search compares numbers, so its text is never compiled and cannot be refused.
  if (m_cCriteria.m_eKind != KIND_ID) {
    // Compiled once per search; the toolkit logs why an expression does not compile, which
    // the exact comparison never needs.
    wxLogNull l_cQuiet;
    m_pcRegex = new wxRegEx();
    // Compiled even for an exact search, because SetExact may be switched off before the scan
    // ends. With the text "p(" an exact search goes on without an expression, while a non-exact
    // one is refused here.
    if (!m_pcRegex->Compile(m_cCriteria.m_sText, wxRE_EXTENDED)) {
      delete m_pcRegex;
      m_pcRegex = nullptr;
      if (!m_bExact) {
        SetLastError(wxT("\"") + m_cCriteria.m_sText +
                     wxT("\" is not a valid regular expression."));
        KR_LOGERROR_(GetLastError());
        m_bStarted = false;
        return false;
      }
    }
  }
  // The constants search covers all classes, so the class name in the criteria is not looked up.
  if (m_cCriteria.m_eKind == KIND_CONSTANTS) return true;
  KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclassByDisplayedName(m_cCriteria.m_sClass);
  if (!l_pcClass) {
    SetLastError(wxT("No node class ") + m_cCriteria.m_sClass);
    return false;
  }
  m_pcNodeclass = l_pcClass;
  return true;
}

// The != acts as an exclusive or with the invert flag. For the text "p1" and the value "p10", the
// exact comparison fails, so it is a hit only when inverted; the expression is not anchored and
// finds "p1" inside "p10", so it is a hit only when not inverted.
bool KR_DS_NodeSearch::Matches(const wxString& p_sValue) const {
  if (m_bExact) return (p_sValue == m_cCriteria.m_sText) != m_bInvert;
  // An expression that does not compile finds nothing, inverted or not.
  if (!m_pcRegex) return false;
  return m_pcRegex->Matches(p_sValue) != m_bInvert;
}

// Tables are tested cell by cell, other attributes by their whole value string. The first value
// that passes Matches decides, so with invert on a single differing value is enough.
bool KR_DS_NodeSearch::SearchAttributes(KR_Data* p_pcElement) const {
  KR_AttributeList* l_plAttributes = p_pcElement ? p_pcElement->GetAttributes() : nullptr;
  if (!l_plAttributes) return false;
  for (KR_DS_Attribute* l_pcAttr : *l_plAttributes) {
    if (!IsValueAttribute(l_pcAttr->GetName())) continue;
    if (auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(l_pcAttr)) {
      // The first column names the value set, not a value.
      for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount(); ++l_nRow)
        for (unsigned l_nCol = 1; l_nCol < l_pcTable->GetColCount(); ++l_nCol)
          if (Matches(l_pcTable->GetCell(l_nRow, l_nCol))) return true;
    } else if (Matches(l_pcAttr->GetValueString())) {
      return true;
    }
  }
  return false;
}

void KR_DS_NodeSearch::AppendGraphics(KR_Data* p_pcElement, std::vector<KR_Graphic*>* p_pvHits) {
  for (KR_Graphic* l_pcGraphic : *p_pcElement->GetGraphics()) p_pvHits->push_back(l_pcGraphic);
}

bool KR_DS_NodeSearch::FindNext(std::vector<KR_Graphic*>* p_pvHits) {
  if (!m_bStarted || !p_pvHits) return false;
  return m_cCriteria.m_eKind == KIND_CONSTANTS ? FindNextConstant(p_pvHits, false)
                                               : FindNextNode(p_pvHits, false);
}

// Goes on from the cursor, not from the first element: after two hits from FindNext it returns the
// third and later ones. To get everything, call Start first.
bool KR_DS_NodeSearch::FindAll(std::vector<KR_Graphic*>* p_pvHits) {
  if (!m_bStarted || !p_pvHits) return false;
  return m_cCriteria.m_eKind == KIND_CONSTANTS ? FindNextConstant(p_pvHits, true)
                                               : FindNextNode(p_pvHits, true);
}

namespace {
// An iterator at the position (the end past it): reached once per step, so an edit of the net
// between two steps never leaves a cursor pointing at a freed element.
template <class ELEMENT>
typename std::list<ELEMENT*>::iterator At(std::list<ELEMENT*>* p_plList, size_t p_nIndex) {
  // Advancing a list iterator past the end is undefined, so a position that is too large has to be
  // caught first. Position 5 in a list that has shrunk to 3 elements gives the end.
  if (p_nIndex >= p_plList->size()) return p_plList->end();
  return std::next(p_plList->begin(), static_cast<long>(p_nIndex));
}
}  // namespace

bool KR_DS_NodeSearch::FindNextNode(std::vector<KR_Graphic*>* p_pvHits, bool p_bAll) {
  // The class may have gone from the net since the search started.
  bool l_bListed = false;
  // Compares pointers only. m_pcNodeclass must not be dereferenced before it has been found in the
  // graph's current list.
  for (KR_DS_Nodeclass* l_pcClass : *m_pcGraph->GetNodeclasses())
    if (l_pcClass == m_pcNodeclass) l_bListed = true;
  KR_CHECK_BOOL(l_bListed, return false);
  bool l_bFound = false;
  std::list<KR_DS_Node*>* l_plNodes = m_pcNodeclass->GetElements();
  for (auto l_it = At(l_plNodes, m_nNode); l_it != l_plNodes->end(); ++l_it) {
    KR_DS_Node* l_pcNode = *l_it;
    // Moved on before the test, so an early return leaves the cursor behind the hit: a hit at
    // position 2 leaves 3, and the next call starts there.
    ++m_nNode;
    bool l_bHit = false;
    // The ID is compared as a number, and neither exact nor invert applies. A node whose "ID" is
    // absent or not a number attribute is no hit.
    if (m_cCriteria.m_eKind == KIND_ID) {
      auto* l_pcId = dynamic_cast<KR_DS_NumberAttribute*>(l_pcNode->GetAttribute(wxT("ID")));
      l_bHit = l_pcId && l_pcId->GetValue() == m_cCriteria.m_nId;
    } else if (KR_DS_Attribute* l_pcName = l_pcNode->GetAttribute(wxT("Name"))) {
      l_bHit = Matches(l_pcName->GetValueString());
    }
    // A node without graphics would give the caller nothing to show, so it is passed over. A true
    // result therefore means that at least one graphic was appended.
    if (l_bHit && !l_pcNode->GetGraphics()->empty()) {
      AppendGraphics(l_pcNode, p_pvHits);
      KR_LOGDEBUG_(wxT("found node"));
      l_bFound = true;
      if (!p_bAll) return true;
    }
  }
  return l_bFound;
}

// Resumes a nested loop from stored state: the class position, the element position and a flag
// that says whether the class has already been entered.
bool KR_DS_NodeSearch::FindNextConstant(std::vector<KR_Graphic*>* p_pvHits, bool p_bAll) {
  bool l_bFound = false;
  std::list<KR_DS_Nodeclass*>* l_plNodeclasses = m_pcGraph->GetNodeclasses();
  // The step to the next class clears the flag. A return from inside the loop skips that step, so
  // the next call finds the flag still set and stays in the same class.
  for (auto l_itClass = At(l_plNodeclasses, m_nNodeclass); l_itClass != l_plNodeclasses->end();
       ++l_itClass, ++m_nNodeclass, m_bInNodeclass = false) {
    // Only a class entered afresh starts at element 0. Resetting m_nNode on each call would return
    // the same first hit again and again.
    if (!m_bInNodeclass) {
      m_bInNodeclass = true;
      m_nNode = 0;
    }
    std::list<KR_DS_Node*>* l_plNodes = (*l_itClass)->GetElements();
    for (auto l_it = At(l_plNodes, m_nNode); l_it != l_plNodes->end(); ++l_it) {
      KR_DS_Node* l_pcNode = *l_it;
      ++m_nNode;
      if (!l_pcNode->GetGraphics()->empty() && SearchAttributes(l_pcNode)) {
        AppendGraphics(l_pcNode, p_pvHits);
        KR_LOGDEBUG_(wxT("found node"));
        l_bFound = true;
        if (!p_bAll) return true;
      }
    }
  }
  // Reached once the node classes are used up. On later calls m_nNodeclass already equals their
  // count, so the loop above ends at once and the scan resumes among the edges.
  std::list<KR_DS_Edgeclass*>* l_plEdgeclasses = m_pcGraph->GetEdgeclasses();
  for (auto l_itClass = At(l_plEdgeclasses, m_nEdgeclass); l_itClass != l_plEdgeclasses->end();
       ++l_itClass, ++m_nEdgeclass, m_bInEdgeclass = false) {
    if (!m_bInEdgeclass) {
      m_bInEdgeclass = true;
      m_nEdge = 0;
    }
    std::list<KR_DS_Edge*>* l_plEdges = (*l_itClass)->GetElements();
    for (auto l_it = At(l_plEdges, m_nEdge); l_it != l_plEdges->end(); ++l_it) {
      KR_DS_Edge* l_pcEdge = *l_it;
      ++m_nEdge;
      // The graphics test comes first because it is cheap, while SearchAttributes may read a whole
      // table.
      if (!l_pcEdge->GetGraphics()->empty() && SearchAttributes(l_pcEdge)) {
        AppendGraphics(l_pcEdge, p_pvHits);
        KR_LOGDEBUG_(wxT("found edge"));
        l_bFound = true;
        if (!p_bAll) return true;
      }
    }
  }
  return l_bFound;
}
