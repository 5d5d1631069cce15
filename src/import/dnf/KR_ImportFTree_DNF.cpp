/*
 * Turns a term file into a fault tree in two stages: ReadFile collects the terms through scanner
 * and parser, and CreateGraph walks that list and has the builder make nodes and edges. The
 * numbers written in the literals are gathered in between, because NewEvent needs to know the
 * highest one before it numbers the first event. The parser outlives the reading, since drawEdges
 * asks it which literals are negated.
 */
#include "import/dnf/KR_ImportFTree_DNF.h"

#include <wx/utils.h>

#include <utility>

#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ExtIdAttribute.h"
#include "kr_ds/extensions/faulttree/KR_FTree_TermParser.h"
#include "kr_ds/extensions/faulttree/KR_FTree_TermScanner.h"

namespace {

const wxChar* const kNoTerm =
    wxT(" The file contains components which are not a member of logical expressions!");
const wxChar* const kNoLiteral = wxT(" The file contains no logical expression!");

// The number of a literal written "X" and a plain decimal without leading zero, else 0.
long WrittenId(const wxString& p_sLiteral) {
  // The first character is dropped unseen. "X7" gives 7, while "X07" reads as 7 but prints as "7",
  // not "07", and so gives 0, as does "X_a". Comparing the printed number with the text also turns
  // away signs and blanks.
  const wxString l_sRest = p_sLiteral.Mid(1);
  long l_nId = 0;
  if (l_sRest.IsEmpty() || !l_sRest.ToLong(&l_nId) || l_nId < 1 ||
      wxString::Format(wxT("%ld"), l_nId) != l_sRest)
    return 0;
  return l_nId;
}

}  // namespace

KR_ImportFTree_DNF::KR_ImportFTree_DNF(std::unique_ptr<KR_ImportFTreeBuilder> p_pcBuilder)
    : m_pcBuilder(std::move(p_pcBuilder)) {}
KR_ImportFTree_DNF::~KR_ImportFTree_DNF() = default;

// Empties the term list, so GetTerms shows nothing of a refused file.
bool KR_ImportFTree_DNF::Refuse(const wxString& p_sText) {
  m_plTerms.clear();
  SetLastError(p_sText);
  KR_MESSAGEBOX(p_sText, wxT("Error"), wxOK | wxICON_ERROR);
  return false;
}

bool KR_ImportFTree_DNF::ReadFile(const wxString& p_sPath) {
  ResetError();
  m_plTerms.clear();
  // The parser works on a plain pointer to the scanner, so it goes before the scanner is replaced.
  m_pcParser.reset();
  m_pcScanner.reset(new KR_FTree_TermScanner);
  if (!m_pcScanner->Open(p_sPath)) {
    KR_LOGERROR_(m_pcScanner->GetLastError());
    SetLastError(m_pcScanner->GetLastError());
    return false;
  }
  m_pcParser.reset(new KR_FTree_TermParser(m_pcScanner.get()));
  m_pcParser->ReadUntilBeginExpression();
  wxString l_sName;
  // The loop ends both at the end of the file and at a word the parser does not accept; IsEOF
  // below tells the two apart.
  while (m_pcParser->ReadNodeData(l_sName))
    if (!l_sName.IsEmpty()) m_plTerms.push_back(l_sName);
  m_pcScanner->Close();
  if (!m_pcParser->IsEOF()) return Refuse(kNoTerm);

  m_sWrittenIds.clear();
  bool l_bLiteral = false;
  for (const wxString& l_sTerm : m_plTerms) {
    // An X anywhere in a term makes it a literal; "OR" and "NEG" contain none.
    if (!l_sTerm.Contains(wxT("X"))) continue;
    l_bLiteral = true;
    if (const long l_nId = WrittenId(l_sTerm)) m_sWrittenIds.insert(l_nId);
  }
  // Without a literal there is no gate to join to a top event.
  if (!l_bLiteral) return Refuse(kNoLiteral);
  // With X2 and X5 written, the first free number is 6. The set is sorted, so its last entry is
  // the highest.
  m_nNextFreeId = m_sWrittenIds.empty() ? 1 : *m_sWrittenIds.rbegin() + 1;

  m_pcParser->CheckVariableOfIsNegated();
  return CreateGraph(m_plTerms);
}

KR_DS_Node* KR_ImportFTree_DNF::NewEvent(const wxString& p_sLiteral) {
  KR_DS_Node* l_pcEvent = m_pcBuilder->NewNode(wxT("Basic Event"));
  if (!l_pcEvent) return nullptr;
  if (KR_DS_Attribute* l_pcName = l_pcEvent->GetAttribute(wxT("Name"))) {
    // A fresh name of a fresh event: no search for namesakes.
    l_pcName->SetValueString(p_sLiteral, false);
    l_pcName->SetShow(true);
  }
  // The identifier is the literal's number; a literal such as X_a or X01, which names no plain
  // number, gets one that no written literal asks for, so that two literals are never taken
  // for one event.
  long l_nId = WrittenId(p_sLiteral);
  // The counter starts above all written numbers and only rises, so no number is given out twice
  // within a file.
  if (!l_nId) l_nId = m_nNextFreeId++;
  if (KR_DS_Attribute* l_pcId = l_pcEvent->GetAttribute(wxT("ID")))
    l_pcId->SetValueString(wxString::Format(wxT("%ld"), l_nId), false);
  l_pcEvent->Update(true);
  return l_pcEvent;
}

// More than a lookup: a hit means that the literal occurs again, so the event is switched to
// logical on its second occurrence. Later occurrences find it switched already and just return it.
// Null tells CreateGraph to make the event.
KR_DS_Node* KR_ImportFTree_DNF::HasDuplicateNode(const wxString& p_sLiteral) {
  KR_DS_Nodeclass* l_pcClass = m_pcGraph ? m_pcGraph->GetNodeclass(wxT("Basic Event")) : nullptr;
  if (!l_pcClass) return nullptr;
  for (KR_DS_Node* l_pcEvent : *l_pcClass->GetElements()) {
    KR_DS_Attribute* l_pcName = l_pcEvent->GetAttribute(wxT("Name"));
    if (!l_pcName || l_pcName->GetValueString() != p_sLiteral) continue;
    if (!l_pcEvent->GetLogical()) {
      if (KR_DS_Attribute* l_pcLogic = l_pcEvent->GetAttribute(wxT("Logic")))
        l_pcLogic->SetValueString(wxT("1"), true);
      l_pcEvent->SetLogical(true);
    }
    return l_pcEvent;
  }
  return nullptr;
}

// The list has one entry per occurrence, in reading order and with repeats, so the parser is asked
// about each entry in turn. A NEG gate is made anew each time and not shared.
void KR_ImportFTree_DNF::drawEdges(const std::list<KR_DS_Node*>& p_lNodes, KR_DS_Node* p_pcGate) {
  for (KR_DS_Node* l_pcEvent : p_lNodes) {
    // The occurrence is asked for by the literal as written, not by its identifier.
    KR_DS_Attribute* l_pcName = l_pcEvent->GetAttribute(wxT("Name"));
    const wxString l_sLiteral = l_pcName ? l_pcName->GetValueString() : wxString();
    if (m_pcParser && m_pcParser->IsNegated(l_sLiteral)) {
      KR_DS_Node* l_pcNeg = m_pcBuilder->NewNode(wxT("NEG"));
      m_pcBuilder->DrawEdge(p_pcGate, l_pcNeg);
      m_pcBuilder->DrawEdge(l_pcNeg, l_pcEvent);
    } else {
      m_pcBuilder->DrawEdge(p_pcGate, l_pcEvent);
    }
  }
}

// For X1 X2 OR X3, the word OR makes the OR gate and an AND gate over X1 and X2; X3 is left over
// and gets its own AND after the loop. Both AND gates hang below the OR, and the OR below the top
// event.
bool KR_ImportFTree_DNF::CreateGraph(const std::list<wxString>& p_lTerms) {
  m_pcGraph = m_pcBuilder->NewDocument();
  if (!m_pcGraph) {
    SetLastError(wxT("no new fault-tree document"));
    return false;
  }
  KR_DS_Node* l_pcTop = m_pcBuilder->NewNode(wxT("Top Event"));
  std::list<KR_DS_Node*> l_lConjunction;
  KR_DS_Node* l_pcOr = nullptr;
  KR_DS_Node* l_pcLastAnd = nullptr;
  KR_DS_Node* l_pcFinalAnd = nullptr;
  for (const wxString& l_sTerm : p_lTerms) {
    if (l_sTerm.Contains(wxT("X"))) {
      KR_DS_Node* l_pcEvent = HasDuplicateNode(l_sTerm);
      if (!l_pcEvent) l_pcEvent = NewEvent(l_sTerm);
      if (l_pcEvent) l_lConjunction.push_back(l_pcEvent);
    } else if (l_sTerm == wxT("OR")) {
      // One OR gate serves the whole formula, whereas each OR word closes a conjunction and makes
      // a new AND.
      if (!l_pcOr) l_pcOr = m_pcBuilder->NewNode(wxT("OR"));
      l_pcLastAnd = m_pcBuilder->NewNode(wxT("AND"));
      drawEdges(l_lConjunction, l_pcLastAnd);
      m_pcBuilder->DrawEdge(l_pcOr, l_pcLastAnd);
      l_lConjunction.clear();
    }
    m_pcBuilder->Refresh();
  }
  // No OR follows the last conjunction, so its events are still waiting here.
  if (!l_lConjunction.empty()) {
    l_pcFinalAnd = l_pcLastAnd = m_pcBuilder->NewNode(wxT("AND"));
    drawEdges(l_lConjunction, l_pcFinalAnd);
    m_pcBuilder->Refresh();
  }
  if (l_pcOr) {
    if (l_pcFinalAnd) m_pcBuilder->DrawEdge(l_pcOr, l_pcFinalAnd);
    m_pcBuilder->DrawEdge(l_pcTop, l_pcOr);
  } else {
    // Without any OR the only AND gate feeds the top event directly.
    m_pcBuilder->DrawEdge(l_pcTop, l_pcLastAnd);
  }
  m_pcBuilder->Refresh();
  m_pcBuilder->OfferLayout();
  return true;
}
