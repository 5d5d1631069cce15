// The place animator of the coloured token game. It holds the place's tokens as a multiset of
// colours while the game runs, learns in each firing which transitions take tokens from it
// (its candidates), settles at random which of them and which of their bindings get the tokens,
// takes the tokens of the firing bindings and receives the tokens of the transitions that give
// it some. Every change is written back into the place's "MarkingList" (one row per colour, in
// colour order) and "Marking" (the total), so the net's marking is the game's. A left click
// adds a token, a right click takes one, of a colour drawn at random or chosen by the user.
#pragma once
#include <wx/string.h>

#include <list>
#include <memory>
#include <utility>
#include <vector>

#include "kr_ds/animators/KR_DS_Animator.h"
#include "kr_ds/animators/KR_DS_GameRules.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorOrder.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_PlaceMultiSet.h"

class KR_CPN_SyntaxChecking;
class KR_DS_ColListAttribute;
class KR_DS_CPN_Animation;
class KR_DS_CPN_TransAnimator;
class KR_DS_Edge;
class KR_DS_MarkingAttribute;
class KR_DS_Node;
class KR_DS_TextAttribute;
class KR_GR_MarkAnimator;

class KR_DS_CPN_PlaceAnimator : public KR_DS_Animator {
 public:
  // The transitions taking tokens in this firing, in the order they registered, each with its
  // arcs from this place (to it, backwards).
  typedef std::vector<std::pair<KR_DS_CPN_TransAnimator*, std::list<KR_DS_Edge*>>> Candidates;

  KR_DS_CPN_PlaceAnimator(const wxString& p_sAttributeName, KR_DS_Animation* p_pcAnimation,
                          KR_DS_Node* p_pcNode);
  ~KR_DS_CPN_PlaceAnimator() override;

  // Starts the marks towards the firing candidates and takes their tokens; false when no
  // firing transition takes any.
  bool PreStep(unsigned p_nSteps, KR_DIRECTION_T p_nDirection) override;
  bool Step(unsigned p_nTick) override;
  // Forgets the candidates and the marks.
  bool PostStep() override;
  // Null unless the element is a node.
  KR_DS_Animator* Clone(KR_Data* p_pcParent, KR_DS_Animation* p_pcAnimation) override;
  // Its marks and its tokens' pictures are noted.
  bool NotesEveryChange() const override;
  // A token more of a colour of the place's set; one less of a colour it holds.
  bool OnLeftClick() override;
  bool OnRightClick() override;

  const wxString& GetAttributeName() const { return m_sAttributeName; }
  // The place's tokens by colour, with the name of its colour set.
  KR_CPN_PlaceMultiSet& GetMultiSet() { return m_cMultiSet; }
  KR_DS_Node* GetNode() const { return m_pcNode; }
  const Candidates& GetCandidates() const { return m_vCandidates; }

  // The tokens evaluated afresh from the place's marking rows with the checker's declarations;
  // false (no tokens) when they cannot be evaluated.
  bool UpdateMultiSet(KR_CPN_SyntaxChecking& p_rcChecker);
  // The tokens, then the rows and count a reset restores: the game's start.
  bool LoadMarking(KR_CPN_SyntaxChecking& p_rcChecker);
  // The current rows and count become the ones a reset restores; true when they differ from
  // those it restored before.
  bool SetMarking();
  // Restores the rows verbatim (every column, repeated colours included) and the count, and
  // evaluates the tokens from them; false without marking attribute, node or rows.
  bool ResetMarking();

  // Every candidate learns that the place can serve it; false without candidates.
  bool TestMarking();
  // Random winners among the candidates for the tokens. With p_bAllBindings every binding a
  // transition keeps fires, so the bindings share the tokens; otherwise one binding will fire
  // and each kept binding must find its tokens. Bindings that cannot are dropped, a transition
  // left without any withdraws. Read, inhibitor, equal and reset arcs take nothing here.
  bool ResolveConflicts(bool p_bAllBindings);
  bool AddCandidate(KR_DS_Edge* p_pcEdge, KR_DS_CPN_TransAnimator* p_pcAnimator);
  bool RemoveCandidate(KR_DS_CPN_TransAnimator* p_pcAnimator);
  // Takes the tokens of the firing bindings of every candidate: standard arcs their colours,
  // then reset arcs every token of the colours they name.
  bool DecrementMark();
  // Adds the tokens the arc gives under every firing binding of the transition.
  bool IncrementMark(KR_DS_CPN_TransAnimator* p_pcAnimator, KR_DS_Edge* p_pcEdge);
  // Writes the tokens into the rows and the total into the marking.
  bool UpdateMarking();
  void ClearCandidates();

 private:
  // What the arcs take under one binding of the transition, summed over the standard arcs.
  KR_CPN_MultiSetMap Demand(KR_DS_CPN_TransAnimator* p_pcAnimator, const std::list<KR_DS_Edge*>& p_rlArcs,
                            const wxString& p_sBinding) const;
  // The colour and count to add or take: drawn at random, or asked (false when cancelled or
  // refused, nothing to change).
  bool ChooseToken(const std::vector<wxString>& p_rvColors, wxString& p_rsColor, int& p_rnCount);
  KR_DS_CPN_Animation* Game() const;
  // The place and its tokens' pictures drawn anew, noted with the game before they change.
  void ShowTokens();
  // The held colours with their counts in the order of the place's colour set.
  std::vector<const KR_CPN_MultiSetMap::value_type*> HeldInOrder() const;

  KR_GR_MarkAnimator* m_pcProtoMark = nullptr;
  KR_DS_Node* m_pcNode = nullptr;
  wxString m_sAttributeName;
  KR_DS_ColListAttribute* m_pcMarkingList = nullptr;
  KR_DS_MarkingAttribute* m_pcAttribute = nullptr;
  KR_DS_TextAttribute* m_pcColorSetAttribute = nullptr;
  KR_CPN_PlaceMultiSet m_cMultiSet;
  // Whether the tokens were evaluated once (before, colours are listed in text order).
  bool m_bTokensRead = false;
  // Every cell of every marking row, as the game found or kept them.
  std::vector<std::vector<wxString>> m_vDefaultRows;
  long m_nDefaultMarking = 0;
  Candidates m_vCandidates;
  std::list<KR_GR_MarkAnimator*> m_lMarks;
};
