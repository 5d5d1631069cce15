/*
 * Holds the tokens of one coloured place in a multiset and writes them out to the node's marking
 * list and total. In a firing, arcs are first registered as candidates; PreStep then takes the
 * bound tokens off the place and starts the moving marks, IncrementMark puts tokens on for an
 * incoming arc, and PostStep forgets the candidates. How many tokens move is read from the game's
 * bound tokens of each arc, never worked out here. Clicks bypass all this and edit the multiset
 * directly.
 */
#include "kr_ds/animators/ani_ColSPN/KR_DS_ColStPlaceAnimator.h"

#include "kr_core/KR_UserServices.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_ElementClass.h"
#include "kr_ds/animators/ani_ColSPN/KR_DS_ColStAnimation.h"
#include "kr_ds/animators/ani_ColSPN/KR_DS_ColStTransAnimator.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_MarkingAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSet.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSetClass.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ValueAssign.h"
#include "kr_gr/KR_GR_Animator.h"

namespace {

void Notify(const wxString& p_sText) {
  KR_MESSAGEBOX(p_sText, wxT("Notification"), wxOK | wxICON_INFORMATION);
}

}  // namespace

KR_DS_ColStPlaceAnimator::KR_DS_ColStPlaceAnimator(const wxString& p_sAttributeName,
                                                   KR_DS_Animation* p_pcAnimation,
                                                   KR_DS_Node* p_pcNode)
    : KR_DS_Animator(p_pcNode, p_pcAnimation), m_sAttributeName(p_sAttributeName) {
  m_nAnimatorType = KR_DS_ANIMATOR_PLACE;
  if (!p_pcNode) return;
  m_pcNode = p_pcNode;
  m_pcAttribute = dynamic_cast<KR_DS_MarkingAttribute*>(p_pcNode->GetAttribute(p_sAttributeName));
  if (m_pcAttribute) m_nDefaultMarking = m_pcAttribute->GetValue(true);
  m_pcColList = dynamic_cast<KR_DS_ColListAttribute*>(p_pcNode->GetAttribute(KR_DS_CPN_MARKINGLIST));
  m_pcColorSetAttribute = dynamic_cast<KR_DS_TextAttribute*>(p_pcNode->GetAttribute(KR_DS_CPN_COLORSETNAME));
  if (m_pcColorSetAttribute) m_cMultiSet.SetColorSetName(m_pcColorSetAttribute->GetValue());
  // The snapshot has to be taken before the first WriteTokens, which clears the list and refills
  // only the active set's columns. The multiset itself gets no tokens here, only its colour set
  // name.
  if (m_pcColList) UpdateDefaultMarking();
  m_pcMarkPrototype = new KR_GR_MarkAnimator();
}

KR_DS_ColStPlaceAnimator::~KR_DS_ColStPlaceAnimator() {
  ClearMarks(m_lMarks);
  delete m_pcMarkPrototype;
}

KR_DS_Animator* KR_DS_ColStPlaceAnimator::Clone(KR_Data* p_pcParent, KR_DS_Animation* p_pcAnimation) {
  if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_NODE) return nullptr;
  return new KR_DS_ColStPlaceAnimator(m_sAttributeName, p_pcAnimation, static_cast<KR_DS_Node*>(p_pcParent));
}

// ---------------------------------------------------------------------------------------------
// the table

void KR_DS_ColStPlaceAnimator::WriteTokens(bool p_bGraphics) {
  long l_nSum = 0;
  if (m_pcColList) {
    m_pcColList->Clear();
    // Each marking set takes two neighbouring columns, colour then count. With active set 1 the
    // colour goes to column 2 and its count to column 3.
    const unsigned l_nColumn = 2 * m_pcColList->GetActiveColumn();
    // The rows follow the colour set's order, not the colour texts' character order.
    for (const auto* l_pEntry : Order().Ordered(m_cMultiSet.GetMultiSetMap())) {
      const unsigned l_nRow = m_pcColList->AppendEmptyRow();
      m_pcColList->SetCell(l_nRow, l_nColumn, l_pEntry->first);
      m_pcColList->SetCell(l_nRow, l_nColumn + 1, wxString::Format(wxT("%d"), l_pEntry->second));
      l_nSum += l_pEntry->second;
    }
  }
  // The plain marking is the sum over all colours: 2 tokens of one colour and 3 of another are
  // stored as 5.
  if (m_pcAttribute) m_pcAttribute->SetValue(l_nSum);
  if (p_bGraphics && m_pcNode) m_pcNode->Update(true);
}

// Built on the first call and kept for the life of the animator, so a later change to the
// declarations does not alter the row order. A colour set that cannot be found gives a
// default-constructed order instead of a failure.
const KR_CPN_ColorOrder& KR_DS_ColStPlaceAnimator::Order() {
  if (m_pcOrder) return *m_pcOrder;
  KR_ElementClass* l_pcClass = m_pcNode ? m_pcNode->GetClassObject() : nullptr;
  KR_CPN_ValueAssign l_cDeclarations;
  KR_CPN_ColorSetClass l_cRegistry;
  l_cDeclarations.SetGraph(l_pcClass ? l_pcClass->GetParentGraph() : nullptr);
  KR_CPN_ColorSet* l_pcSet = nullptr;
  if (m_pcColorSetAttribute && l_cDeclarations.InitializeColorset(l_cRegistry, true))
    l_pcSet = l_cRegistry.LookupColorSet(m_pcColorSetAttribute->GetValue());
  m_pcOrder = l_pcSet ? std::make_unique<KR_CPN_ColorOrder>(*l_pcSet) : std::make_unique<KR_CPN_ColorOrder>();
  return *m_pcOrder;
}

bool KR_DS_ColStPlaceAnimator::UpdateMarking() {
  KR_CHECK_POINTER(m_pcAttribute, return false);
  KR_CHECK_POINTER(m_pcNode, return false);
  WriteTokens(true);
  return true;
}

// Copies the whole table, the columns of every marking set included, because WriteTokens later
// overwrites it and ResetMarking can only restore what was saved here.
void KR_DS_ColStPlaceAnimator::UpdateDefaultMarking() {
  if (!m_pcColList) return;
  m_vDefaultRows.clear();
  for (unsigned l_nRow = 0; l_nRow < m_pcColList->GetRowCount(); ++l_nRow) {
    std::vector<wxString> l_vCells;
    for (unsigned l_nColumn = 0; l_nColumn < m_pcColList->GetColCount(); ++l_nColumn)
      l_vCells.push_back(m_pcColList->GetCell(l_nRow, l_nColumn));
    m_vDefaultRows.push_back(std::move(l_vCells));
  }
}

// Restores the list and the total from the saved defaults. The multiset is left as it stands, so
// the next WriteTokens replaces these rows with the multiset's content.
bool KR_DS_ColStPlaceAnimator::ResetMarking() {
  if (!m_pcAttribute || !m_pcNode || !m_pcColList) return false;
  m_pcAttribute->SetValue(m_nDefaultMarking);
  m_pcColList->Clear();
  for (const std::vector<wxString>& l_rvCells : m_vDefaultRows) {
    const unsigned l_nRow = m_pcColList->AppendEmptyRow();
    for (unsigned l_nColumn = 0; l_nColumn < l_rvCells.size(); ++l_nColumn)
      m_pcColList->SetCell(l_nRow, l_nColumn, l_rvCells[l_nColumn]);
  }
  m_pcNode->Update(true);
  return true;
}

// Takes over only the total as the new default; the saved rows change through UpdateDefaultMarking
// alone.
bool KR_DS_ColStPlaceAnimator::SetMarking() {
  if (m_pcAttribute) m_nDefaultMarking = m_pcAttribute->GetValue(false);
  return true;
}

void KR_DS_ColStPlaceAnimator::InitCanvas() { AddCanvasesOf(m_pcNode); }

KR_DS_ColStAnimation* KR_DS_ColStPlaceAnimator::Game() const {
  return dynamic_cast<KR_DS_ColStAnimation*>(m_pcAnimation);
}

void KR_DS_ColStPlaceAnimator::ModifyDocument() { MarkModified(m_pcNode); }

// ---------------------------------------------------------------------------------------------
// firing

bool KR_DS_ColStPlaceAnimator::AddCandidate(KR_DS_Edge* p_pcEdge, KR_DS_ColStTransAnimator* p_pcAnimator) {
  KR_CHECK_POINTER(p_pcEdge, return false);
  KR_CHECK_POINTER(p_pcAnimator, return false);
  // Arcs are grouped by transition, so one transition may reach the place through several arcs,
  // and RemoveCandidate drops them all at once.
  m_mCandidates[p_pcAnimator].push_back(p_pcEdge);
  return true;
}

bool KR_DS_ColStPlaceAnimator::RemoveCandidate(KR_DS_ColStTransAnimator* p_pcAnimator) {
  m_mCandidates.erase(p_pcAnimator);
  return true;
}

// Passes this place to every candidate transition without comparing any token counts. True says
// that there were candidates to ask, not that one of them can fire.
bool KR_DS_ColStPlaceAnimator::TestMarking() {
  if (!m_pcNode || !m_pcAttribute || m_mCandidates.empty()) return false;
  for (auto& l_rEntry : m_mCandidates) l_rEntry.first->Enable(this);
  return true;
}

bool KR_DS_ColStPlaceAnimator::PreStep(unsigned p_nSteps, KR_DIRECTION_T p_nDirection) {
  if (!m_bEnabled || !m_pcNode || !m_pcAttribute || !m_pcAnimation || m_mCandidates.empty()) return false;
  m_nSteps = p_nSteps;
  bool l_bFired = false;
  for (auto& l_rEntry : m_mCandidates) {
    if (!l_rEntry.first->GetEnabled()) continue;
    l_bFired = true;
    for (KR_DS_Edge* l_pcArc : l_rEntry.second) StartMarks(m_pcMarkPrototype, l_pcArc, p_nDirection, m_lMarks);
  }
  // Tokens leave the place when the firing starts, while the marks are still to travel. The result
  // tells whether a candidate was enabled, not whether tokens were removed.
  DecrementMark();
  return l_bFired;
}

bool KR_DS_ColStPlaceAnimator::DecrementMark() {
  KR_CHECK_POINTER(m_pcAttribute, return false);
  KR_CHECK_POINTER(m_pcNode, return false);
  KR_DS_ColStAnimation* l_pcGame = Game();
  for (auto& l_rEntry : m_mCandidates) {
    for (KR_DS_Edge* l_pcArc : l_rEntry.second) {
      const KR_DS_ColStAnimation::BoundTokens* l_pvTokens = l_pcGame ? l_pcGame->FindBoundTokens(l_pcArc) : nullptr;
      if (!l_pvTokens) continue;
      const wxString l_sClass = l_pcArc->GetClassName();
      for (const auto& l_rToken : *l_pvTokens) {
        // An ordinary arc takes the bound count, while a reset arc clears the colour whatever its
        // count: with 5 tokens held and 1 bound, none remain. Arcs of any other class leave the
        // marking alone.
        if (l_sClass == KR_DS_EDGE)
          m_cMultiSet.RemoveMultiSet(l_rToken.first, l_rToken.second);
        else if (l_sClass == KR_DS_RESET_EDGE)
          m_cMultiSet.GetMultiSetMap().erase(l_rToken.first);
      }
    }
    // Nothing is left to take once the multiset is empty, so the remaining candidates are skipped.
    if (m_cMultiSet.IsEmpty()) break;
  }
  WriteTokens(true);
  return true;
}

bool KR_DS_ColStPlaceAnimator::IncrementMark(KR_DS_Edge* p_pcEdge) {
  KR_CHECK_POINTER(m_pcAttribute, return false);
  KR_CHECK_POINTER(m_pcNode, return false);
  KR_DS_ColStAnimation* l_pcGame = Game();
  const KR_DS_ColStAnimation::BoundTokens* l_pvTokens = l_pcGame ? l_pcGame->FindBoundTokens(p_pcEdge) : nullptr;
  if (!l_pvTokens) return false;
  for (const auto& l_rToken : *l_pvTokens) m_cMultiSet.AddMultiSet(l_rToken.first, l_rToken.second);
  // Must follow the loop, since l_pvTokens points into the game's map and this erases the entry.
  // It also keeps a second call for the same arc from adding the tokens twice: that call finds
  // none and returns false.
  ResetEdge(p_pcEdge);
  // No redraw yet, because the update below follows once the canvases have been collected.
  WriteTokens(false);
  InitCanvas();
  m_pcNode->Update(true);
  return true;
}

void KR_DS_ColStPlaceAnimator::ResetEdge(KR_DS_Edge* p_pcEdge) {
  if (KR_DS_ColStAnimation* l_pcGame = Game()) l_pcGame->ClearBoundTokens(p_pcEdge);
}

bool KR_DS_ColStPlaceAnimator::Step(unsigned p_nTick) { return StepMarks(m_lMarks, p_nTick); }

bool KR_DS_ColStPlaceAnimator::PostStep() {
  // Candidates last for one step only; the next step has to register its arcs and enable the place
  // again.
  m_mCandidates.clear();
  m_bEnabled = false;
  ClearMarks(m_lMarks);
  return true;
}

// ---------------------------------------------------------------------------------------------
// clicks

bool KR_DS_ColStPlaceAnimator::ChooseTokens(const wxArrayString& p_asColors, bool p_bAdd,
                                            wxString* p_psColor, long* p_pnCount) {
  // Needs a list that is not empty, which both click handlers ensure before calling. The pick is
  // among colours, not tokens, so a colour held 100 times is listed once, like one held a single
  // time.
  if (m_bRandomToken) {
    *p_psColor = p_asColors[KR_RandomLong(p_asColors.size())];
    *p_pnCount = 1;
    return true;
  }
  wxString l_sNumber;
  if (!KR_UserServices::Get()->ChooseColorTokens(p_bAdd ? wxT("Increase tokens") : wxT("Decrease tokens"),
                                                 p_asColors, p_psColor, &l_sNumber))
    return false;
  // Text that is no number counts as 1, so "abc" moves one token, whereas "0" is a number and is
  // refused below.
  if (!l_sNumber.ToLong(p_pnCount)) *p_pnCount = 1;
  // A count of none or fewer would take tokens away on a left click and add them on a right one.
  if (*p_pnCount < 1 || *p_pnCount > INT32_MAX) {
    Notify(wxT("The number of tokens must be a whole number from 1 to 2147483647."));
    return false;
  }
  return true;
}

bool KR_DS_ColStPlaceAnimator::OnLeftClick() {
  KR_CHECK_POINTER(m_pcAttribute, return false);
  KR_CHECK_POINTER(m_pcNode, return false);
  // Read anew on every click so that a change of the option takes effect at once. Without a game
  // the dialog is used.
  m_bRandomToken = Game() && Game()->GetRandomToken();
  KR_ElementClass* l_pcClass = m_pcNode->GetClassObject();
  KR_CPN_ValueAssign l_cDeclarations;
  KR_CPN_ColorSetClass l_cRegistry;
  l_cDeclarations.SetGraph(l_pcClass ? l_pcClass->GetParentGraph() : nullptr);
  // The colours offered are those the colour set declares, held or not, and the declarations are
  // read afresh for each click, unlike the cached row order.
  if (!l_cDeclarations.InitializeColorset(l_cRegistry, true)) return false;
  KR_CPN_ColorSet* l_pcSet =
      l_cRegistry.LookupColorSet(m_pcColorSetAttribute ? m_pcColorSetAttribute->GetValue() : wxString());
  if (!l_pcSet) return false;
  wxArrayString l_asColors;
  for (const wxString& l_rsColour : l_pcSet->m_vColors) l_asColors.Add(l_rsColour);
  if (l_asColors.empty()) {
    Notify(wxT("No tokens for choosing"));
    return true;
  }
  wxString l_sColour;
  long l_nCount = 0;
  if (!ChooseTokens(l_asColors, true, &l_sColour, &l_nCount)) return false;
  // Checked so the count of the colour never wraps.
  const auto l_it = m_cMultiSet.GetMultiSetMap().find(l_sColour);
  // Subtracting keeps the comparison itself from overflowing where long has 32 bits. With
  // 2147483640 held, adding 7 passes, but adding 8 is refused because 2147483640 exceeds
  // 2147483639. A colour not yet held needs no test, as the count alone already fits.
  if (l_it != m_cMultiSet.GetMultiSetMap().end() && l_it->second > INT32_MAX - l_nCount) {
    Notify(wxT("The place cannot hold that many tokens of the colour."));
    return false;
  }
  m_cMultiSet.AddMultiSet(l_sColour, static_cast<int>(l_nCount));
  WriteTokens(true);
  // Only clicks mark the document as modified; the token moves of a firing do not.
  ModifyDocument();
  return true;
}

bool KR_DS_ColStPlaceAnimator::OnRightClick() {
  KR_CHECK_POINTER(m_pcAttribute, return false);
  KR_CHECK_POINTER(m_pcNode, return false);
  m_bRandomToken = Game() && Game()->GetRandomToken();
  if (m_cMultiSet.IsEmpty()) return true;
  wxArrayString l_asColors;
  // Only colours now on the place are offered, in the same order as the table rows.
  for (const auto* l_pEntry : Order().Ordered(m_cMultiSet.GetMultiSetMap())) l_asColors.Add(l_pEntry->first);
  wxString l_sColour;
  long l_nCount = 0;
  if (!ChooseTokens(l_asColors, false, &l_sColour, &l_nCount)) return false;
  // The dialog accepts counts above what is held, so asking for 5 of a colour with 3 ends here
  // with a notice and an unchanged marking.
  if (!m_cMultiSet.IsMarking(l_sColour, static_cast<int>(l_nCount))) {
    Notify(wxT("Not enough tokens for choosing"));
    return true;
  }
  m_cMultiSet.RemoveMultiSet(l_sColour, static_cast<int>(l_nCount));
  WriteTokens(true);
  ModifyDocument();
  return true;
}
