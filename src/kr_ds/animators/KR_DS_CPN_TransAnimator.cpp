/*
 * Finds the bindings under which a transition can fire, lets the user pick one after a click, and
 * passes the resulting tokens to the places. InformPrePlaces turns arcs and guard into expression
 * records, has them searched and registers with the places it takes from. These places drop
 * bindings they cannot serve and read the rest when tokens are taken and given. PreStep must run
 * before that of the places, because it enables them. Reset withdraws the registrations but keeps
 * the bindings, which PostStep still needs.
 */
#include "kr_ds/animators/KR_DS_CPN_TransAnimator.h"

#include <typeinfo>

#include <wx/defs.h>

#include <algorithm>
#include <functional>
#include <iterator>

#include "kr_core/KR_UserServices.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/animators/KR_DS_CPN_PlaceAnimator.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/animators/KR_DS_CPN_Animation.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSet.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSetClass.h"
#include "kr_ds/extensions/colpn/check/KR_CPN_SyntaxChecking.h"
#include "kr_gr/KR_GR_Animator.h"

KR_DS_CPN_TransAnimator::KR_DS_CPN_TransAnimator(KR_DS_Animation* p_pcAnimation, KR_DS_Node* p_pcNode)
    : KR_DS_Animator(p_pcNode, p_pcAnimation), m_pcNode(p_pcNode) {
  m_nAnimatorType = KR_DS_ANIMATOR_TRANSITION;
  if (p_pcNode) m_pcProtoMark = new KR_GR_MarkAnimator();
}

KR_DS_CPN_TransAnimator::~KR_DS_CPN_TransAnimator() {
  ClearMarks(m_lMarks);
  delete m_pcProtoMark;
}

KR_DS_Animator* KR_DS_CPN_TransAnimator::Clone(KR_Data* p_pcParent, KR_DS_Animation* p_pcAnimation) {
  if (!p_pcParent || p_pcParent->GetElementType() != KR_ELEMENT_NODE) return nullptr;
  // Bindings, registrations and marks are not carried over; the copy starts without them.
  return new KR_DS_CPN_TransAnimator(p_pcAnimation, static_cast<KR_DS_Node*>(p_pcParent));
}

void KR_DS_CPN_TransAnimator::OrderBindings(wxArrayString& p_rasTexts) {
  auto* l_pcGame = dynamic_cast<KR_DS_CPN_Animation*>(m_pcAnimation);
  KR_CPN_SyntaxChecking* l_pcChecker = l_pcGame ? l_pcGame->GetChecker() : nullptr;
  // Without a checker, or with fewer than two texts, the order stays as it came.
  if (!l_pcChecker || p_rasTexts.size() < 2) return;
  KR_CPN_ColorSetClass& l_rRegistry = l_pcChecker->Registry();
  if (!l_rRegistry.m_pmVariables) return;
  // Each text's (colour set, colour) pairs, the variables in the text's order; then the places
  // of the colours in their sets, one walk over each set.
  std::vector<std::vector<std::pair<wxString, wxString>>> l_vParts;
  // Maps a colour set to its colours and their places. The colours of all texts are collected
  // first, so that each set is looked up once and not per text.
  std::map<wxString, KR_CPN_ColorOrder::Places> l_mPlaces;
  for (const wxString& l_rsText : p_rasTexts) {
    std::vector<std::pair<wxString, wxString>>& l_rvParts = l_vParts.emplace_back();
    // A text such as "x=red;y=2" gives two parts. The zero escape character turns off escaping, so
    // a backslash in a colour stays as it is.
    for (const wxString& l_rsPart : wxSplit(l_rsText, wxT(';'), wxT('\0'))) {
      if (l_rsPart.empty()) continue;
      const wxString l_sVariable = l_rsPart.BeforeFirst(wxT('=')).Strip(wxString::both);
      const wxString l_sColor = l_rsPart.AfterFirst(wxT('=')).Strip(wxString::both);
      auto l_itVariable = l_rRegistry.m_pmVariables->find(l_sVariable);
      const wxString l_sSet =
          l_itVariable != l_rRegistry.m_pmVariables->end() ? l_itVariable->second.m_sColorSet : wxString();
      l_rvParts.emplace_back(l_sSet, l_sColor);
      // npos stands for "not located". A variable without a known colour set is not entered at all
      // and gets npos when the keys are built.
      if (!l_sSet.empty()) l_mPlaces[l_sSet].emplace(l_sColor, KR_CPN_ColorOrder::npos);
    }
  }
  for (auto& l_rSet : l_mPlaces)
    if (const KR_CPN_ColorOrder* l_pcOrder = l_pcChecker->ColorOrder(l_rSet.first)) l_pcOrder->Locate(l_rSet.second);
  std::vector<std::pair<std::vector<size_t>, wxString>> l_vKeyed;
  for (size_t l_nText = 0; l_nText < p_rasTexts.size(); ++l_nText) {
    std::vector<size_t> l_vKey;
    for (const auto& l_rPart : l_vParts[l_nText]) {
      auto l_itSet = l_mPlaces.find(l_rPart.first);
      // at() finds its colour, because the first loop entered each colour of a known set.
      l_vKey.push_back(l_itSet == l_mPlaces.end() ? KR_CPN_ColorOrder::npos : l_itSet->second.at(l_rPart.second));
    }
    l_vKeyed.emplace_back(std::move(l_vKey), p_rasTexts[l_nText]);
  }
  // Keys are compared variable by variable. In a set ordered red, green, blue, the texts "x=blue",
  // "x=green", "x=red" come out as red, green, blue. The stable sort leaves texts with equal keys
  // in their former order.
  std::stable_sort(l_vKeyed.begin(), l_vKeyed.end(),
                   [](const auto& p_rA, const auto& p_rB) { return p_rA.first < p_rB.first; });
  for (size_t l_n = 0; l_n < l_vKeyed.size(); ++l_n) p_rasTexts[l_n] = l_vKeyed[l_n].second;
}

std::list<KR_DS_Edge*>* KR_DS_CPN_TransAnimator::Side(bool p_bConsuming) {
  // Without an animation the direction counts as forward. Callers must have checked m_pcNode,
  // which is used here untested.
  const bool l_bForward = !m_pcAnimation || m_pcAnimation->GetDirection() == 0;
  // Forward a firing takes from the arcs ending at the transition; backward from those leaving it.
  return p_bConsuming == l_bForward ? m_pcNode->GetTargetEdges() : m_pcNode->GetSourceEdges();
}

KR_DS_CPN_PlaceAnimator* KR_DS_CPN_TransAnimator::PlaceAt(KR_DS_Edge* p_pcArc) {
  // The place is at whichever end of the arc is not this transition. The result is null if that
  // element has no coloured place animator.
  KR_Data* l_pcOther = p_pcArc->GetSource() == m_pcNode ? p_pcArc->GetTarget() : p_pcArc->GetSource();
  if (!l_pcOther || !m_pcAnimation) return nullptr;
  return dynamic_cast<KR_DS_CPN_PlaceAnimator*>(m_pcAnimation->GetAnimator(l_pcOther, KR_DS_ANIMATOR_PLACE));
}

bool KR_DS_CPN_TransAnimator::ArcRecord(KR_DS_Edge* p_pcArc, bool p_bConsuming, bool& p_rbSkip) {
  p_rbSkip = false;
  KR_DS_CPN_PlaceAnimator* l_pcPlace = PlaceAt(p_pcArc);
  // An arc whose other end is no coloured place is passed over and does not stop the transition.
  if (!l_pcPlace) {
    p_rbSkip = true;
    return true;
  }
  if (p_bConsuming) {
    // Arcs are grouped by place, so that TakesTogether and the place can add up what they take.
    auto l_it = m_vConsumingPlaces.begin();
    while (l_it != m_vConsumingPlaces.end() && l_it->first != l_pcPlace) ++l_it;
    if (l_it == m_vConsumingPlaces.end())
      m_vConsumingPlaces.emplace_back(l_pcPlace, std::list<KR_DS_Edge*>{p_pcArc});
    else
      l_it->second.push_back(p_pcArc);
  }
  auto* l_pcList = dynamic_cast<KR_DS_ColListAttribute*>(p_pcArc->GetAttribute(KR_DS_CPN_INSCRIPTION));
  // A missing inscription, like an empty one, makes the caller give up the whole transition for
  // this firing.
  if (!l_pcList) return false;
  const wxString l_sExpression = l_pcList->GetCell(0, 1);
  if (l_sExpression.empty()) {
    // Only a taking arc reports its empty expression; a giving arc stops the transition silently.
    if (p_bConsuming)
      KR_MESSAGEBOX(wxT("Arc exprssion should not be empty"), wxT("Expression checking"), wxOK | wxICON_ERROR);
    return false;
  }
  KR_CPN_ExpressionInfo l_cInfo;
  l_cInfo.m_eExprType = p_bConsuming ? CPN_INPUT_EXPR : CPN_OUTPUT_EXPR;
  l_cInfo.m_sExpression = l_sExpression;
  l_cInfo.m_pcEdge = p_pcArc;
  l_cInfo.m_pcPlAnimator = l_pcPlace;
  m_aExprInfos.push_back(l_cInfo);
  return true;
}

bool KR_DS_CPN_TransAnimator::InformPrePlaces() {
  // Withdraws what the previous round registered. Otherwise the places would list this
  // transition's arcs twice.
  Reset();
  m_mBindings.clear();
  m_asFiringBindings.clear();
  if (!m_pcNode || !m_pcAnimation) return false;
  m_aExprInfos.clear();
  // Taking arcs come first, so the front record used for the guard belongs to a taking arc
  // whenever there is one.
  for (bool l_bConsuming : {true, false}) {
    for (KR_DS_Edge* l_pcArc : *Side(l_bConsuming)) {
      bool l_bSkip = false;
      // One unusable arc ends the attempt. Nothing has been registered with the places yet, so
      // there is nothing to undo there.
      if (!ArcRecord(l_pcArc, l_bConsuming, l_bSkip)) return false;
    }
  }
  auto* l_pcGuards = dynamic_cast<KR_DS_ColListAttribute*>(m_pcNode->GetAttribute(KR_DS_CPN_GUARDLIST));
  const wxString l_sGuard = l_pcGuards ? l_pcGuards->GetCell(0, 1) : wxString();
  // A guard of blanks alone counts as no guard.
  if (!l_sGuard.Strip(wxString::both).empty()) {
    // The search reads the guard against the declarations of a place of the transition; a
    // transition without one cannot have its guard read, and does not fire.
    if (m_aExprInfos.empty()) return false;
    KR_CPN_ExpressionInfo l_cGuard;
    l_cGuard.m_eExprType = CPN_GUARD_EXPR;
    l_cGuard.m_sExpression = l_sGuard;
    l_cGuard.m_pcEdge = m_aExprInfos.front().m_pcEdge;
    l_cGuard.m_pcPlAnimator = m_aExprInfos.front().m_pcPlAnimator;
    m_aExprInfos.push_back(l_cGuard);
  }
  const auto l_fDeclarations = [this](KR_CPN_Binding& p_rSearch) {
    // The game's declarations, loaded once when it started.
    if (auto* l_pcGame = dynamic_cast<KR_DS_CPN_Animation*>(m_pcAnimation))
      if (l_pcGame->GetChecker()) p_rSearch.UseDeclarations(l_pcGame->GetDeclarations(), l_pcGame->GetChecker());
  };
  // Applies after a click in the two modes that may ask. A firing started by the game itself goes
  // on to the full search.
  if (m_bBindingDialogue && (m_nBindingDialogue == CPN_DIALOGUE_ALWAYS || m_nBindingDialogue == CPN_DIALOGUE_SEVERAL)) {
    // The dialogue reads the bindings as it shows them; only those it reaches are made.
    KR_CPN_Binding l_cWalk;
    l_fDeclarations(l_cWalk);
    bool l_bWalks = false;
    const bool l_bStarted = l_cWalk.StartWalk(&m_aExprInfos, this, l_bWalks);
    // If these expressions cannot be walked, control falls through to the full search, which asks
    // with the complete list.
    if (l_bWalks) return l_bStarted && ChooseWalked(l_cWalk);
  }
  KR_CPN_BindingMap l_mFound;
  {
    KR_CPN_Binding l_cSearch;
    l_fDeclarations(l_cSearch);
    bool l_bAsk = false;
    if (!l_cSearch.EnableTest(&m_aExprInfos, l_bAsk, this, m_nBindingDialogue, l_mFound)) return false;
  }
  // The iterator comes from erase or next, so dropping a binding does not break the loop.
  for (auto l_it = l_mFound.begin(); l_it != l_mFound.end();)
    l_it = TakesTogether(l_it->second) ? std::next(l_it) : l_mFound.erase(l_it);
  if (l_mFound.empty()) return false;
  m_mBindings.swap(l_mFound);
  if (m_bBindingDialogue) {
    // The request holds for one firing; later ones started by the game must not ask again.
    m_bBindingDialogue = false;
    wxArrayString l_asTexts;
    for (const auto& l_rBinding : m_mBindings) l_asTexts.Add(l_rBinding.first);
    OrderBindings(l_asTexts);
    long l_nChosen = 0;
    // In the "several" mode a single binding is taken without asking and the index stays 0. In a
    // mode that never asks, the binding is drawn at random.
    const bool l_bAsk = m_nBindingDialogue == CPN_DIALOGUE_ALWAYS ||
                        (m_nBindingDialogue == CPN_DIALOGUE_SEVERAL && l_asTexts.size() > 1);
    if (l_bAsk)
      l_nChosen = KR_UserServices::Get()->ChooseBinding(l_asTexts);
    else if (m_nBindingDialogue != CPN_DIALOGUE_SEVERAL)
      l_nChosen = static_cast<long>(KR_RandomLong(l_asTexts.size()) % l_asTexts.size());
    // Closing the dialog without a choice fires the first binding.
    if (l_nChosen < 0 || static_cast<size_t>(l_nChosen) >= l_asTexts.size()) l_nChosen = 0;
    const wxString l_sChosen = l_asTexts[static_cast<size_t>(l_nChosen)];
    // The other bindings are removed, so the places resolve conflicts for the chosen one alone.
    for (auto l_it = m_mBindings.begin(); l_it != m_mBindings.end();)
      l_it = l_it->first == l_sChosen ? std::next(l_it) : m_mBindings.erase(l_it);
    m_asFiringBindings.assign(1, l_sChosen);
  }
  // Without a click no firing binding is named yet; FireAllBindings or FireBinding has to do that
  // before tokens move.
  return Register();
}

bool KR_DS_CPN_TransAnimator::Register() {
  for (auto& l_rEntry : m_vConsumingPlaces)
    for (KR_DS_Edge* l_pcArc : l_rEntry.second) l_rEntry.first->AddCandidate(l_pcArc, this);
  // A transition that takes from no place is enabled too, although no place lists it as a
  // candidate.
  m_bEnabled = true;
  return true;
}

bool KR_DS_CPN_TransAnimator::TakesTogether(const KR_CPN_EdgeColors& p_rmBinding) const {
  // The search tests each arc alone; several standard arcs from one place need their tokens
  // together.
  for (const auto& l_rEntry : m_vConsumingPlaces) {
    // A single arc from a place was already tested by the search.
    if (l_rEntry.second.size() < 2) continue;
    KR_CPN_MultiSetMap l_mDemand;
    for (KR_DS_Edge* l_pcArc : l_rEntry.second) {
      auto l_itArc = p_rmBinding.find(l_pcArc);
      // Arcs of other classes take no tokens, so they add nothing to the shared demand.
      if (l_pcArc->GetClassName() != wxT("Edge") || l_itArc == p_rmBinding.end()) continue;
      for (const auto& l_rColor : l_itArc->second) l_mDemand[l_rColor.first] += l_rColor.second;
    }
    // With 3 red in the place and two arcs taking 2 red each, each arc passes alone, but the sum
    // of 4 fails and the binding is rejected.
    if (!l_rEntry.first->GetMultiSet().IsMarking(l_mDemand)) return false;
  }
  return true;
}

namespace {

// The bindings of a walk as the dialogue asks for them, each kept with its arcs' colours once
// made.
class WalkedBindings : public KR_BindingSource {
 public:
  // The walk is held by reference and must outlive this object.
  WalkedBindings(KR_CPN_Binding& p_rWalk, std::function<bool(const KR_CPN_EdgeColors&)> p_fKeep)
      : m_rWalk(p_rWalk), m_fKeep(std::move(p_fKeep)) {}
  bool Fetch(size_t p_nCount) override {
    // Stops as soon as enough bindings are kept, so a very large set of bindings is not made in
    // full to show its beginning.
    while (m_vBindings.size() < p_nCount && !m_bComplete) {
      wxString l_sText;
      KR_CPN_EdgeColors l_mEdges;
      if (!m_rWalk.NextBinding(l_sText, l_mEdges)) {
        // Remembering the end keeps NextBinding from being called again after it has reported that
        // there are no more.
        m_bComplete = true;
        break;
      }
      // Rejected bindings do not count towards the request. If the first of three is rejected,
      // Fetch(2) makes all three.
      if (m_fKeep(l_mEdges)) m_vBindings.emplace_back(std::move(l_sText), std::move(l_mEdges));
    }
    return m_vBindings.size() >= p_nCount;
  }
  size_t Known() const override { return m_vBindings.size(); }
  bool Complete() const override { return m_bComplete; }
  wxString Text(size_t p_nPosition) const override { return m_vBindings[p_nPosition].first; }
  // The position must be below Known(). The reference holds until a later Fetch adds to the
  // vector, which may move the entries.
  std::pair<wxString, KR_CPN_EdgeColors>& At(size_t p_nPosition) { return m_vBindings[p_nPosition]; }

 private:
  KR_CPN_Binding& m_rWalk;
  std::function<bool(const KR_CPN_EdgeColors&)> m_fKeep;
  std::vector<std::pair<wxString, KR_CPN_EdgeColors>> m_vBindings;
  bool m_bComplete = false;
};

}  // namespace

bool KR_DS_CPN_TransAnimator::ChooseWalked(KR_CPN_Binding& p_rWalk) {
  WalkedBindings l_cBindings(p_rWalk, [this](const KR_CPN_EdgeColors& p_rmBinding) { return TakesTogether(p_rmBinding); });
  // Two tell whether there is a choice to offer.
  l_cBindings.Fetch(2);
  if (l_cBindings.Known() == 0) return false;
  m_bBindingDialogue = false;
  long l_nChosen = 0;
  if (m_nBindingDialogue == CPN_DIALOGUE_ALWAYS || l_cBindings.Known() > 1)
    l_nChosen = KR_UserServices::Get()->ChooseBinding(l_cBindings);
  // Closing the dialog without a choice fires the first binding.
  if (l_nChosen < 0 || !l_cBindings.Fetch(static_cast<size_t>(l_nChosen) + 1)) l_nChosen = 0;
  // Taken after the last Fetch, because fetching could move the entry away.
  auto& l_rChosen = l_cBindings.At(static_cast<size_t>(l_nChosen));
  m_mBindings.clear();
  // The swap hands over the colours without copying them. The text is not swapped and is still
  // valid in the next line.
  m_mBindings[l_rChosen.first].swap(l_rChosen.second);
  m_asFiringBindings.assign(1, l_rChosen.first);
  return Register();
}

bool KR_DS_CPN_TransAnimator::Reset() {
  // The places are told before the list that names them is cleared.
  for (auto& l_rEntry : m_vConsumingPlaces) l_rEntry.first->RemoveCandidate(this);
  m_lEnablingPlaces.clear();
  // m_mBindings and the firing bindings are left alone on purpose: PostStep resets first and then
  // has the places read them.
  m_bEnabled = false;
  m_vConsumingPlaces.clear();
  ClearMarks(m_lMarks);
  return true;
}

void KR_DS_CPN_TransAnimator::Enable(KR_DS_CPN_PlaceAnimator* p_pcPlace) {
  KR_CHECK_POINTER(p_pcPlace, return);
  // Nothing is compared with earlier entries; Reset empties the list for the next round.
  m_lEnablingPlaces.push_back(p_pcPlace);
}

void KR_DS_CPN_TransAnimator::FireAllBindings() {
  m_asFiringBindings.clear();
  // Takes the bindings as they stand at this moment, so it belongs after conflict resolution. A
  // binding dropped later would stay named here and be skipped by the places.
  for (const auto& l_rBinding : m_mBindings) m_asFiringBindings.push_back(l_rBinding.first);
}

bool KR_DS_CPN_TransAnimator::FireBinding(size_t p_nPosition) {
  // Covers an empty map too; the firing bindings named before stay unchanged then.
  if (p_nPosition >= m_mBindings.size()) return false;
  auto l_it = m_mBindings.begin();
  // The position counts in the map's own order, not in the order OrderBindings makes for the
  // dialogue.
  std::advance(l_it, static_cast<long>(p_nPosition));
  m_asFiringBindings.assign(1, l_it->first);
  return true;
}

bool KR_DS_CPN_TransAnimator::PreStep(unsigned p_nSteps, KR_DIRECTION_T p_nDirection) {
  if (!m_pcNode || !m_pcAnimation || !m_bEnabled) return false;
  // A place does nothing in its own PreStep until it is enabled here.
  for (KR_DS_CPN_PlaceAnimator* l_pcPlace : m_lEnablingPlaces) l_pcPlace->SetEnabled(true);
  m_nSteps = p_nSteps;
  // The marks are only the picture: arcs without a drawable line still give their tokens.
  for (KR_DS_Edge* l_pcArc : *Side(false)) StartMarks(m_pcProtoMark, l_pcArc, p_nDirection, m_lMarks);
  return true;
}

bool KR_DS_CPN_TransAnimator::Step(unsigned p_nTick) {
  bool l_bOk = true;
  // Step stands before the "&&", so the remaining marks still move after one has returned false.
  for (KR_GR_MarkAnimator* l_pcMark : m_lMarks) l_bOk = l_pcMark->Step(p_nTick) && l_bOk;
  return l_bOk;
}

bool KR_DS_CPN_TransAnimator::PostStep() {
  // Ends the enabled state and clears the marks, while the bindings stay for IncrementMark below.
  Reset();
  if (!m_pcNode) return true;
  bool l_bOk = true;
  // Only standard arcs give tokens: read, inhibitor and equal arcs took none, and what a reset
  // arc cleared cannot be told any more.
  for (KR_DS_Edge* l_pcArc : *Side(false)) {
    if (l_pcArc->GetClassName() != wxT("Edge")) continue;
    // IncrementMark is called before l_bOk is looked at, so one place that fails does not keep the
    // others from getting their tokens.
    if (KR_DS_CPN_PlaceAnimator* l_pcPlace = PlaceAt(l_pcArc))
      l_bOk = l_pcPlace->IncrementMark(this, l_pcArc) && l_bOk;
  }
  return l_bOk;
}

bool KR_DS_CPN_TransAnimator::Click(KR_DIRECTION_T p_nDirection) {
  KR_CHECK_POINTER(m_pcNode, return false);
  KR_CHECK_POINTER(m_pcAnimation, return false);
  auto* l_pcGame = dynamic_cast<KR_DS_CPN_Animation*>(m_pcAnimation);
  if (!l_pcGame) return false;
  // Both fields are set before the step starts, because InformPrePlaces reads them to decide
  // whether to ask. The mode is read from the game at each click, so a changed setting takes
  // effect at the next one.
  m_bBindingDialogue = true;
  m_nBindingDialogue = l_pcGame->GetBindingDialogue();
  return l_pcGame->StartClickedStep(this, p_nDirection);
}

bool KR_DS_CPN_TransAnimator::OnLeftClick() { return Click(0); }

// Direction 1 is backward: Side then swaps the arcs, so the click takes from the output places and
// gives to the input places.
bool KR_DS_CPN_TransAnimator::OnRightClick() { return Click(1); }

// Exact type again: a derived animator does not inherit the promise.
bool KR_DS_CPN_TransAnimator::NotesEveryChange() const { return typeid(*this) == typeid(KR_DS_CPN_TransAnimator); }
