/*
 * Keeps a place's coloured tokens in one multiset and copies each change into the place's rows and
 * count. In a firing, transitions register through AddCandidate, TestMarking reports this place
 * back to them, and ResolveConflicts prunes their bindings against the tokens. PreStep then starts
 * the marks and takes the tokens. It does nothing until a transition's PreStep has enabled this
 * place, so the transitions have to go first. The bindings belong to the transition animators and
 * are looked up again at each stage, so they must stay there until the tokens are taken and given.
 */
#include "kr_ds/animators/KR_DS_CPN_PlaceAnimator.h"

#include <typeinfo>

#include <wx/defs.h>

#include <algorithm>
#include <vector>

#include "kr_core/KR_UserServices.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/animators/KR_DS_CPN_TransAnimator.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_MarkingAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/animators/KR_DS_CPN_Animation.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSet.h"
#include "kr_ds/extensions/colpn/check/KR_CPN_SyntaxChecking.h"
#include "kr_gr/KR_GR_Animator.h"
#include "kr_gr/KR_GR_Canvas.h"
#include "kr_gr/KR_Graphic.h"

namespace {

// These names decide what an arc does to the tokens here. An arc of a further class matches
// neither name, so it neither adds to a demand nor removes a token.
const wxChar* const STANDARD_ARC = wxT("Edge");
const wxChar* const RESET_ARC = wxT("Reset Edge");

void Notify(const wxString& p_sText) {
  KR_MESSAGEBOX(p_sText, wxT("Notification"), wxOK | wxICON_INFORMATION);
}

}  // namespace

KR_DS_CPN_PlaceAnimator::KR_DS_CPN_PlaceAnimator(const wxString& p_sAttributeName,
                                                 KR_DS_Animation* p_pcAnimation,
                                                 KR_DS_Node* p_pcNode)
    : KR_DS_Animator(p_pcNode, p_pcAnimation), m_pcNode(p_pcNode), m_sAttributeName(p_sAttributeName) {
  m_nAnimatorType = KR_DS_ANIMATOR_PLACE;
  // Without a node the attribute pointers and the prototype mark stay null, and the methods that
  // need them return early.
  if (!p_pcNode) return;
  // The casts give null when an attribute is missing or of another type, so later code tests each
  // pointer before using it.
  m_pcAttribute = dynamic_cast<KR_DS_MarkingAttribute*>(p_pcNode->GetAttribute(p_sAttributeName));
  if (m_pcAttribute) m_nDefaultMarking = m_pcAttribute->GetValue(true);
  m_pcMarkingList = dynamic_cast<KR_DS_ColListAttribute*>(p_pcNode->GetAttribute(KR_DS_CPN_MARKINGLIST));
  m_pcColorSetAttribute = dynamic_cast<KR_DS_TextAttribute*>(p_pcNode->GetAttribute(KR_DS_CPN_COLORSETNAME));
  if (m_pcColorSetAttribute) m_cMultiSet.SetColorSetName(m_pcColorSetAttribute->GetValue());
  m_pcProtoMark = new KR_GR_MarkAnimator();
}

KR_DS_CPN_PlaceAnimator::~KR_DS_CPN_PlaceAnimator() {
  // The running marks are cleared before the prototype they were started from is deleted.
  ClearMarks(m_lMarks);
  delete m_pcProtoMark;
}

KR_DS_Animator* KR_DS_CPN_PlaceAnimator::Clone(KR_Data* p_pcParent,
                                               KR_DS_Animation* p_pcAnimation) {
  // The element type is tested first because the static_cast below checks nothing itself.
  if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_NODE) return nullptr;
  // Only the attribute name is passed on. The copy looks up the attributes of its own node and
  // starts without tokens, candidates or remembered rows.
  return new KR_DS_CPN_PlaceAnimator(m_sAttributeName, p_pcAnimation,
                                     static_cast<KR_DS_Node*>(p_pcParent));
}

KR_DS_CPN_Animation* KR_DS_CPN_PlaceAnimator::Game() const {
  // Null when there is no animation or it is not a coloured game, so callers have to test the
  // result.
  return dynamic_cast<KR_DS_CPN_Animation*>(m_pcAnimation);
}

bool KR_DS_CPN_PlaceAnimator::UpdateMultiSet(KR_CPN_SyntaxChecking& p_rcChecker) {
  // Clearing comes before anything can fail, so a failed evaluation leaves the place empty instead
  // of holding outdated tokens.
  m_cMultiSet.clear();
  if (!m_pcNode) return false;
  KR_CPN_ColorMarkings l_mMarking;
  if (!p_rcChecker.ComputeHeldMarking(m_pcNode, l_mMarking)) return false;
  // Set on the first success and not taken back by a later failure; from then on HeldInOrder uses
  // the colour set's order.
  m_bTokensRead = true;
  for (const auto& l_rEntry : l_mMarking) {
    if (l_rEntry.second.empty()) continue;
    // The first element of a colour's list carries its count. A colour with a count of zero or
    // less is left out, so the multiset gets no entry for it.
    const int64_t l_nCount = l_rEntry.second.front().m_intMultiplicity;
    if (l_nCount > 0) m_cMultiSet.AddMultiSet(l_rEntry.first, static_cast<int>(l_nCount));
  }
  return true;
}

bool KR_DS_CPN_PlaceAnimator::LoadMarking(KR_CPN_SyntaxChecking& p_rcChecker) {
  const bool l_bOk = UpdateMultiSet(p_rcChecker);
  // The shown count is the tokens' total from the start; the rows stay as written.
  if (m_pcAttribute) {
    // The count is written before SetMarking runs, because SetMarking reads it back from the
    // attribute. Rows of 2 red and 3 blue thus make 5 the count that a reset restores.
    m_pcAttribute->SetValue(m_cMultiSet.Size());
    if (m_pcNode) m_pcNode->Update(true);
  }
  SetMarking();
  return l_bOk;
}

void KR_DS_CPN_PlaceAnimator::ShowTokens() {
  if (!m_pcNode) return;
  // The node's update draws all its graphics and attributes; only these can show a change.
  if (m_pcAnimation) {
    m_pcAnimation->NoteGraphicsOf(m_pcNode);
    m_pcAnimation->NoteGraphicsOf(m_pcAttribute);
    m_pcAnimation->NoteGraphicsOf(m_pcMarkingList);
  }
  m_pcNode->Update(true);
}

bool KR_DS_CPN_PlaceAnimator::SetMarking() {
  bool l_bChanged = false;
  if (m_pcAttribute) {
    const long l_nCount = m_pcAttribute->GetValue(false);
    // The comparison is with the count remembered last, which is the constructor's value on the
    // first call.
    l_bChanged = l_nCount != m_nDefaultMarking;
    m_nDefaultMarking = l_nCount;
  }
  // A place without marking rows is judged by its count alone.
  if (!m_pcMarkingList) return l_bChanged;
  std::vector<std::vector<wxString>> l_vRows;
  for (unsigned l_nRow = 0; l_nRow < m_pcMarkingList->GetRowCount(); ++l_nRow) {
    std::vector<wxString> l_vCells;
    for (unsigned l_nColumn = 0; l_nColumn < m_pcMarkingList->GetColCount(); ++l_nColumn)
      l_vCells.push_back(m_pcMarkingList->GetCell(l_nRow, l_nColumn));
    l_vRows.push_back(l_vCells);
  }
  // Rows are compared cell by cell and in order, so the same tokens written in another row order
  // count as a change.
  l_bChanged = l_bChanged || l_vRows != m_vDefaultRows;
  // The new rows are taken over even when nothing differs, and the former ones go away with the
  // local vector.
  m_vDefaultRows.swap(l_vRows);
  return l_bChanged;
}

bool KR_DS_CPN_PlaceAnimator::ResetMarking() {
  if (!m_pcAttribute || !m_pcNode || !m_pcMarkingList) return false;
  // The rows are rebuilt from nothing, so those the game added for new colours vanish and those it
  // removed return.
  m_pcMarkingList->Clear();
  for (const std::vector<wxString>& l_rvCells : m_vDefaultRows) {
    const unsigned l_nRow = m_pcMarkingList->AppendEmptyRow();
    for (unsigned l_nColumn = 0; l_nColumn < l_rvCells.size(); ++l_nColumn)
      m_pcMarkingList->SetCell(l_nRow, l_nColumn, l_rvCells[l_nColumn]);
  }
  // The count comes from the remembered value and is not summed again from the restored rows.
  m_pcAttribute->SetValue(m_nDefaultMarking);
  ShowTokens();
  // The evaluation works from the node's marking, so it has to follow the restoring of the rows.
  // Its result does not affect the return value: the rows and count are restored either way.
  if (KR_DS_CPN_Animation* l_pcGame = Game())
    if (KR_CPN_SyntaxChecking* l_pcChecker = l_pcGame->GetChecker()) UpdateMultiSet(*l_pcChecker);
  return true;
}

std::vector<const KR_CPN_MultiSetMap::value_type*> KR_DS_CPN_PlaceAnimator::HeldInOrder() const {
  // The colour set's order, not the colour texts' character order (text order only before the
  // tokens were first evaluated).
  // The order is the game's, one per colour set, made when first asked for.
  static const KR_CPN_ColorOrder s_cTextOrder;
  // Stays null when the tokens were not yet evaluated, or when the colour set attribute, the game
  // or its checker is missing. Text order is used in those cases.
  const KR_CPN_ColorOrder* l_pcOrder = nullptr;
  if (m_bTokensRead && m_pcColorSetAttribute)
    if (KR_DS_CPN_Animation* l_pcGame = Game())
      if (KR_CPN_SyntaxChecking* l_pcChecker = l_pcGame->GetChecker())
        l_pcOrder = l_pcChecker->ColorOrder(m_pcColorSetAttribute->GetValue());
  // The returned pointers lead into this place's own map, so use them before a colour is removed
  // from it.
  return (l_pcOrder ? *l_pcOrder : s_cTextOrder).Ordered(m_cMultiSet.GetMultiSetMap());
}

bool KR_DS_CPN_PlaceAnimator::UpdateMarking() {
  KR_CHECK_POINTER(m_pcAttribute, return false);
  KR_CHECK_POINTER(m_pcNode, return false);
  if (m_pcMarkingList) {
    // The game plays the first column pair; the columns of further marking sets stay row by
    // row as they were.
    const unsigned l_nColumns = m_pcMarkingList->GetColCount();
    // With four columns, the cells of columns 2 and 3 are kept as elements 0 and 1 of their row,
    // hence the "- 2" when they are written back. With two columns or fewer nothing is kept.
    std::vector<std::vector<wxString>> l_vKept;
    for (unsigned l_nRow = 0; l_nColumns > 2 && l_nRow < m_pcMarkingList->GetRowCount(); ++l_nRow) {
      std::vector<wxString>& l_rvRow = l_vKept.emplace_back();
      for (unsigned l_nCol = 2; l_nCol < l_nColumns; ++l_nCol)
        l_rvRow.push_back(m_pcMarkingList->GetCell(l_nRow, l_nCol));
    }
    // Blank rows at the end are dropped, or they would be appended again below the colours. Blank
    // rows in between stay, because the others must keep their row numbers.
    while (!l_vKept.empty() &&
           std::all_of(l_vKept.back().begin(), l_vKept.back().end(), [](const wxString& p_s) { return p_s.IsEmpty(); }))
      l_vKept.pop_back();
    m_pcMarkingList->Clear();
    // Colours go into rows 0, 1, 2 and so on, the colour into column 0 and its count into column
    // 1.
    for (const auto* l_pEntry : HeldInOrder()) {
      const unsigned l_nRow = m_pcMarkingList->AppendEmptyRow();
      m_pcMarkingList->SetCell(l_nRow, 0, l_pEntry->first);
      m_pcMarkingList->SetCell(l_nRow, 1, wxString::Format(wxT("%d"), static_cast<int>(l_pEntry->second)));
    }
    for (unsigned l_nRow = 0; l_nRow < l_vKept.size(); ++l_nRow) {
      // Kept rows can outnumber the held colours. With one colour held and three kept rows, rows 1
      // and 2 are appended and their first column pair stays as the empty row made it.
      if (l_nRow >= m_pcMarkingList->GetRowCount()) m_pcMarkingList->AppendEmptyRow();
      for (unsigned l_nCol = 2; l_nCol < l_nColumns; ++l_nCol)
        m_pcMarkingList->SetCell(l_nRow, l_nCol, l_vKept[l_nRow][l_nCol - 2]);
    }
  }
  // Written after the rows and before the redraw, so ShowTokens draws rows and total that agree.
  m_pcAttribute->SetValue(m_cMultiSet.Size());
  ShowTokens();
  return true;
}

void KR_DS_CPN_PlaceAnimator::ClearCandidates() {
  m_vCandidates.clear();
  // The enabled state ends with the candidates; a transition's PreStep has to set it again for the
  // next firing.
  m_bEnabled = false;
}

bool KR_DS_CPN_PlaceAnimator::AddCandidate(KR_DS_Edge* p_pcEdge, KR_DS_CPN_TransAnimator* p_pcAnimator) {
  KR_CHECK_POINTER(p_pcEdge, return false);
  KR_CHECK_POINTER(p_pcAnimator, return false);
  // One entry per transition gathers all its arcs, so ResolveConflicts can weigh their demand
  // together. The arc itself is not compared, so a caller must register it once per firing: a
  // repeated arc would be counted twice by Demand.
  for (auto& l_rEntry : m_vCandidates) {
    if (l_rEntry.first != p_pcAnimator) continue;
    l_rEntry.second.push_back(p_pcEdge);
    return true;
  }
  m_vCandidates.emplace_back(p_pcAnimator, std::list<KR_DS_Edge*>{p_pcEdge});
  return true;
}

bool KR_DS_CPN_PlaceAnimator::RemoveCandidate(KR_DS_CPN_TransAnimator* p_pcAnimator) {
  // Removing a transition that is not listed changes nothing and still returns true. Transitions
  // rely on this when they reset themselves more than once.
  m_vCandidates.erase(std::remove_if(m_vCandidates.begin(), m_vCandidates.end(),
                                     [p_pcAnimator](const Candidates::value_type& p_rEntry) {
                                       return p_rEntry.first == p_pcAnimator;
                                     }),
                      m_vCandidates.end());
  return true;
}

bool KR_DS_CPN_PlaceAnimator::TestMarking() {
  if (!m_pcNode || !m_pcAttribute || m_vCandidates.empty()) return false;
  // No tokens are compared here: the binding search has done that. The call puts this place on the
  // transition's list, from which its PreStep enables the place.
  for (auto& l_rEntry : m_vCandidates) l_rEntry.first->Enable(this);
  return true;
}

KR_CPN_MultiSetMap KR_DS_CPN_PlaceAnimator::Demand(KR_DS_CPN_TransAnimator* p_pcAnimator,
                                                   const std::list<KR_DS_Edge*>& p_rlArcs,
                                                   const wxString& p_sBinding) const {
  KR_CPN_MultiSetMap l_mDemand;
  const KR_CPN_BindingMap& l_rmBindings = p_pcAnimator->GetBindings();
  auto l_itBinding = l_rmBindings.find(p_sBinding);
  // An unknown binding demands nothing and gives an empty map.
  if (l_itBinding == l_rmBindings.end()) return l_mDemand;
  for (KR_DS_Edge* l_pcArc : p_rlArcs) {
    if (l_pcArc->GetClassName() != STANDARD_ARC) continue;
    auto l_itArc = l_itBinding->second.find(l_pcArc);
    if (l_itArc == l_itBinding->second.end()) continue;
    // Arcs are summed by colour: one arc taking 1 red and another taking 2 red demand 3 red.
    for (const auto& l_rColor : l_itArc->second) l_mDemand[l_rColor.first] += l_rColor.second;
  }
  return l_mDemand;
}

bool KR_DS_CPN_PlaceAnimator::ResolveConflicts(bool p_bAllBindings) {
  // A copy, because a transition that withdraws calls RemoveCandidate on this place and changes
  // m_vCandidates during the loop.
  Candidates l_vLeft = m_vCandidates;
  // Reservations are made on a copy of the tokens. The place itself keeps them until
  // DecrementMark.
  KR_CPN_PlaceMultiSet l_cStock = m_cMultiSet;
  while (!l_vLeft.empty()) {
    // The transition drawn first finds the full stock and later ones what is left. The modulo
    // keeps the index within the list.
    const size_t l_nAt = KR_RandomLong(l_vLeft.size()) % l_vLeft.size();
    KR_DS_CPN_TransAnimator* l_pcTransition = l_vLeft[l_nAt].first;
    // Copied, since the erase below destroys the entry that holds the list.
    const std::list<KR_DS_Edge*> l_lArcs = l_vLeft[l_nAt].second;
    l_vLeft.erase(l_vLeft.begin() + static_cast<long>(l_nAt));
    KR_CPN_BindingMap& l_rmBindings = l_pcTransition->GetBindings();
    // Dropped bindings are collected and erased after the loop, because erasing inside it would
    // invalidate the iteration.
    std::vector<wxString> l_vDropped;
    KR_CPN_MultiSetMap l_mReserved;
    for (const auto& l_rBinding : l_rmBindings) {
      const KR_CPN_MultiSetMap l_mDemand = Demand(l_pcTransition, l_lArcs, l_rBinding.first);
      // Take 3 red in stock and two bindings needing 2 red each. If all bindings fire, the first
      // leaves 1 red and the second is dropped. If one fires, both stay, 2 red are reserved and 1
      // red is left for the next transition.
      if (!l_cStock.IsMarking(l_mDemand)) {
        l_vDropped.push_back(l_rBinding.first);
      } else if (p_bAllBindings) {
        // Every kept binding fires: each takes its share at once.
        l_cStock.RemoveMultiSet(l_mDemand);
      } else {
        // One of the kept bindings fires: the largest need of each colour is reserved.
        for (const auto& l_rColor : l_mDemand)
          l_mReserved[l_rColor.first] = std::max(l_mReserved[l_rColor.first], l_rColor.second);
      }
    }
    // Subtracted after the loop, so that the bindings of one transition do not compete with each
    // other.
    if (!p_bAllBindings) l_cStock.RemoveMultiSet(l_mReserved);
    for (const wxString& l_rsBinding : l_vDropped) l_rmBindings.erase(l_rsBinding);
    // Reset withdraws the transition from its other places as well and disables it, so PreStep
    // starts no marks towards it.
    if (l_rmBindings.empty()) l_pcTransition->Reset();
  }
  return true;
}

bool KR_DS_CPN_PlaceAnimator::PreStep(unsigned p_nSteps, KR_DIRECTION_T p_nDirection) {
  // m_bEnabled is set by the PreStep of a transition, so the transitions must have had theirs
  // before this one.
  if (!m_bEnabled || !m_pcNode || !m_pcAttribute || !m_pcAnimation || m_vCandidates.empty())
    return false;
  m_nSteps = p_nSteps;
  bool l_bTakes = false;
  for (const auto& l_rEntry : m_vCandidates) {
    // A candidate that is no longer enabled gets no marks and does not count as taking tokens.
    if (!l_rEntry.first->GetEnabled()) continue;
    l_bTakes = true;
    for (KR_DS_Edge* l_pcArc : l_rEntry.second) StartMarks(m_pcProtoMark, l_pcArc, p_nDirection, m_lMarks);
  }
  // The tokens leave as the marks start, while receiving places get theirs in the transitions'
  // PostStep. The shown marking therefore lacks the moving tokens in between.
  DecrementMark();
  return l_bTakes;
}

bool KR_DS_CPN_PlaceAnimator::Step(unsigned p_nTick) { return StepMarks(m_lMarks, p_nTick); }

bool KR_DS_CPN_PlaceAnimator::PostStep() {
  // Either side may finish first: a transition that resets itself afterwards finds no entry here,
  // which RemoveCandidate accepts.
  ClearCandidates();
  ClearMarks(m_lMarks);
  return true;
}

bool KR_DS_CPN_PlaceAnimator::DecrementMark() {
  KR_CHECK_POINTER(m_pcAttribute, return false);
  KR_CHECK_POINTER(m_pcNode, return false);
  // Standard arcs first: conflict resolution left them their tokens, which a reset arc of
  // another transition must not clear before they are taken.
  for (const wxChar* l_pchClass : {STANDARD_ARC, RESET_ARC}) {
    for (const auto& l_rEntry : m_vCandidates) {
      KR_DS_CPN_TransAnimator* l_pcTransition = l_rEntry.first;
      const KR_CPN_BindingMap& l_rmBindings = l_pcTransition->GetBindings();
      for (KR_DS_Edge* l_pcArc : l_rEntry.second) {
        if (l_pcArc->GetClassName() != l_pchClass) continue;
        // The bindings that fire are named in a list apart from the map. ResolveConflicts erases
        // from the map alone, so a name without an entry is skipped.
        for (const wxString& l_rsBinding : l_pcTransition->GetFiringBindings()) {
          auto l_itBinding = l_rmBindings.find(l_rsBinding);
          if (l_itBinding == l_rmBindings.end()) continue;
          auto l_itArc = l_itBinding->second.find(l_pcArc);
          if (l_itArc == l_itBinding->second.end()) continue;
          for (const auto& l_rColor : l_itArc->second) {
            // Comparing pointers is enough here, because the loop runs over these two constants
            // themselves.
            if (l_pchClass == STANDARD_ARC) {
              m_cMultiSet.RemoveMultiSet(l_rColor.first, l_rColor.second);
            } else {
              // The whole entry goes, whatever count the arc states: a reset arc naming red
              // empties a place of 5 red as well as of 1.
              m_cMultiSet.GetMultiSetMap().erase(l_rColor.first);
            }
          }
        }
      }
    }
  }
  // Rows and count are written once, after both passes, so no half-finished marking is shown.
  return UpdateMarking();
}

bool KR_DS_CPN_PlaceAnimator::IncrementMark(KR_DS_CPN_TransAnimator* p_pcAnimator, KR_DS_Edge* p_pcEdge) {
  KR_CHECK_POINTER(m_pcAttribute, return false);
  KR_CHECK_POINTER(m_pcNode, return false);
  KR_CHECK_POINTER(p_pcAnimator, return false);
  // The transition has already reset itself when it calls this from PostStep, but Reset leaves its
  // bindings in place.
  const KR_CPN_BindingMap& l_rmBindings = p_pcAnimator->GetBindings();
  for (const wxString& l_rsBinding : p_pcAnimator->GetFiringBindings()) {
    auto l_itBinding = l_rmBindings.find(l_rsBinding);
    if (l_itBinding == l_rmBindings.end()) continue;
    auto l_itArc = l_itBinding->second.find(p_pcEdge);
    if (l_itArc == l_itBinding->second.end()) continue;
    // Counts of zero or less add nothing.
    for (const auto& l_rColor : l_itArc->second)
      if (l_rColor.second > 0) m_cMultiSet.AddMultiSet(l_rColor.first, l_rColor.second);
  }
  const bool l_bOk = UpdateMarking();
  if (m_pcAnimation && m_pcAnimation->MayHaveCanvas())
    for (KR_Graphic* l_pcGraphic : *m_pcNode->GetGraphics())
      m_pcAnimation->AddCanvas(KR_GR_Canvas::OfShape(l_pcGraphic->GetPrimitive()));
  return l_bOk;
}

bool KR_DS_CPN_PlaceAnimator::ChooseToken(const std::vector<wxString>& p_rvColors, wxString& p_rsColor,
                                          int& p_rnCount) {
  KR_DS_CPN_Animation* l_pcGame = Game();
  if (p_rvColors.empty()) {
    Notify(wxT("No colors for choosing"));
    return false;
  }
  if (!l_pcGame || l_pcGame->GetRandomColor()) {
    // The draw is among the listed colours, not among tokens: 9 red and 1 blue make a list of two
    // entries.
    p_rsColor = p_rvColors[KR_RandomLong(p_rvColors.size()) % p_rvColors.size()];
    p_rnCount = 1;
    return true;
  }
  wxArrayString l_asColors;
  for (const wxString& l_rsColor : p_rvColors) l_asColors.Add(l_rsColor);
  wxString l_sCount;
  if (!KR_UserServices::Get()->ChooseColorTokens(wxT("Choose a color"), l_asColors, &p_rsColor, &l_sCount)) return false;
  long l_nCount = 1;
  // Text that is no whole number, such as a blank or "1.5", counts as 1. The value is set again
  // because a failed ToLong may have changed it. A "0" does convert and is refused below.
  if (!l_sCount.Strip(wxString::both).ToLong(&l_nCount, 10)) l_nCount = 1;
  // The upper limit fits in an int, so the cast below loses nothing. On a refusal the colour may
  // already be filled in, so callers use the results only after true.
  if (l_nCount < 1 || l_nCount > 1000000000L) {
    Notify(wxT("The number of tokens must be a whole number from 1 to 1000000000."));
    return false;
  }
  p_rnCount = static_cast<int>(l_nCount);
  return true;
}

bool KR_DS_CPN_PlaceAnimator::OnLeftClick() {
  KR_CHECK_POINTER(m_pcAttribute, return false);
  KR_CHECK_POINTER(m_pcNode, return false);
  KR_DS_CPN_Animation* l_pcGame = Game();
  if (!l_pcGame || !m_pcColorSetAttribute) return false;
  KR_CPN_ColorSet* l_pcSet = l_pcGame->GetDeclarations().LookupColorSet(m_pcColorSetAttribute->GetValue());
  if (!l_pcSet) return false;
  wxString l_sColor;
  int l_nCount = 1;
  // False after a cancelled or refused choice. With an empty colour set the user has been told
  // already, and the click counts as handled.
  if (!ChooseToken(l_pcSet->m_vColors, l_sColor, l_nCount)) return l_pcSet->m_vColors.empty();
  // A place holds at most what a count can say.
  if (m_cMultiSet.Size() > 0x7fffffff - l_nCount) {
    // The new count is subtracted from the limit so that no sum can overflow: adding 5 is refused
    // once more than 2147483642 tokens are held.
    Notify(wxT("The place cannot hold more tokens."));
    return true;
  }
  m_cMultiSet.AddMultiSet(l_sColor, l_nCount);
  // The game's marking only: the net changes when the marking is kept.
  UpdateMarking();
  return true;
}

bool KR_DS_CPN_PlaceAnimator::OnRightClick() {
  KR_CHECK_POINTER(m_pcAttribute, return false);
  KR_CHECK_POINTER(m_pcNode, return false);
  KR_DS_CPN_Animation* l_pcGame = Game();
  if (!l_pcGame) return false;
  // An empty place takes the click without asking, which also keeps ChooseToken from getting an
  // empty list.
  if (m_cMultiSet.IsEmpty()) return true;
  std::vector<wxString> l_vHeld;
  // The colour texts are copied, so the list does not depend on the map entry that is reduced
  // below.
  for (const auto* l_pEntry : HeldInOrder()) l_vHeld.push_back(l_pEntry->first);
  wxString l_sColor;
  int l_nCount = 1;
  if (!ChooseToken(l_vHeld, l_sColor, l_nCount)) return false;
  // Concerns counts typed by the user; a random draw takes 1 token of a colour that is held.
  if (!m_cMultiSet.IsMarking(l_sColor, l_nCount)) {
    Notify(wxT("Not enough tokens for choosing"));
    return true;
  }
  m_cMultiSet.RemoveMultiSet(l_sColor, l_nCount);
  UpdateMarking();
  return true;
}

// True for exactly this class. An object of a derived class gets false unless it overrides this,
// since it could make changes that are not noted here.
bool KR_DS_CPN_PlaceAnimator::NotesEveryChange() const { return typeid(*this) == typeid(KR_DS_CPN_PlaceAnimator); }
