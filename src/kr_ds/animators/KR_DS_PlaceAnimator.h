// The animator of one place of a place/transition net. The net class registers a prototype
// without animation and node for its place class; the animation clones it for every place.
// In a firing it collects the transitions that want its tokens (its candidates), grants or
// refuses them, simulates their firings while conflicts are resolved, takes the tokens at the
// start of the firing and moves token marks towards the transitions; it receives tokens at the
// end. A left click adds a token, a right click takes one away.
//
// Weights and sums are signed 64-bit and checked: a negative weight or an overflow never grants
// concession, and no firing takes a marking below 0.
#pragma once
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "kr_ds/animators/KR_DS_Animator.h"
#include "kr_ds/animators/KR_DS_ArcSemantics.h"
#include "kr_ds/animators/KR_DS_SpareNodes.h"

class KR_DS_Edge;
class KR_DS_MarkingAttribute;
class KR_DS_MultiplicityAttribute;
class KR_DS_Node;
class KR_DS_PlaceAnimator;
class KR_DS_TransAnimator;
class KR_GR_MarkAnimator;

struct KR_DS_InputGroup;

// What one firing of a transition takes from one place along its arcs, all ordinary ones, as
// a concession test summed it.
struct KR_DS_KnownDemand {
  KR_DS_PlaceAnimator* m_pcPlace;
  int64_t m_nDemand;
  bool m_bConsumes;
};

class KR_DS_PlaceAnimator : public KR_DS_Animator {
 public:
  // The arcs joining one candidate to the place, weighed once a step.
  struct Candidate {
    // The transition's arcs from the place with the place's descriptions of them; the
    // transition keeps them as long as the game lives.
    const KR_DS_InputGroup* m_pcArcs = nullptr;
    // The arcs' terms, unless every arc is an ordinary one.
    std::vector<KR_DS_ArcTerm> m_vTerms;
    // Ordinary weights taken by one firing; the largest value when they cannot be weighed.
    int64_t m_nDemand = 0;
    bool m_bConsumes = false;
    bool m_bWeighed = false;
    // Every arc an ordinary one; no negative weight and no overflow in the sum.
    bool m_bOrdinary = false;
    bool m_bWeighable = false;
  };
  // In the order of the transitions' addresses.
  typedef KR_DS_FlatMap<KR_DS_TransAnimator*, Candidate> CandidateMap;

  // With a node: holds the node's marking attribute of the given name (when it is one), whose
  // value becomes the marking a reset restores, and makes the picture of a moving token.
  KR_DS_PlaceAnimator(const wxString& p_sAttributeName, KR_DS_Animation* p_pcAnimation,
                      KR_DS_Node* p_pcNode);
  ~KR_DS_PlaceAnimator() override;

  // Takes the tokens of the enabled candidates and starts their marks; false when no
  // candidate is enabled or the place is not part of the firing.
  bool PreStep(unsigned p_nSteps, KR_DIRECTION_T p_nDirection) override;
  bool Step(unsigned p_nTick) override;
  // Forgets the candidates and the marks.
  bool PostStep() override;
  // Null unless the element is a node.
  KR_DS_Animator* Clone(KR_Data* p_pcParent, KR_DS_Animation* p_pcAnimation) override;
  // Its markings, weights and marks are noted.
  bool NotesEveryChange() const override;

  // The marking less what every candidate takes (with its multiplicity).
  virtual bool DecrementMark();
  // The tokens one arc takes or gives; 0 for an arc without weight, -1 for a negative weight.
  virtual int64_t SumEdge(KR_DS_Edge* p_pcEdge);
  // Re-evaluates the arc's weight and redraws it, so weights that depend on markings show.
  virtual bool MarkingEdge(KR_DS_Edge* p_pcEdge);
  // Offers the tokens: every candidate the arcs grant concession is enabled by this place.
  virtual bool TestMarking();
  // Drops consuming candidates at random until the place can serve the rest.
  virtual bool ResolveConflicts();
  // Appends the consuming candidates when the place cannot serve them all.
  virtual bool BuildConflictList(std::vector<KR_DS_TransAnimator*>& p_rvConflicts);
  // Appends the consuming candidates when more than one consumes.
  virtual bool BuildAutoConflictList(std::list<KR_DS_TransAnimator*>& p_rlConflicts);
  // The transition's firing on the working marking; candidates that no longer fit are
  // disabled here (p_bAuto false) or lose further concurrent firings (p_bAuto true).
  virtual bool DecrementSimValue(KR_DS_TransAnimator* p_pcTransition);
  virtual bool DecrementSimValueAutoConcurrency(KR_DS_TransAnimator* p_pcTransition);
  virtual bool ResetMarking();
  // Receives the tokens of the transition at the arc's other end.
  virtual bool IncrementMark(KR_DS_Edge* p_pcEdge);
  // Whether IncrementMark along the arc, given by the transition, adds the arc's plain weight
  // times the transition's multiplicity as ReceiveOrdinary does (a plain place, an ordinary
  // arc); p_rpcWeight then receives the weight (null weighs 0). Asked once per arc and
  // direction: neither changes while the animation lives.
  bool ReceivesPlainly(KR_DS_Edge* p_pcArc, KR_DS_TransAnimator* p_pcGiver,
                       KR_DS_MultiplicityAttribute*& p_rpcWeight);
  // Adds weight times multiplicity to the marking and shows it; false, nothing changed, for a
  // negative weight or multiplicity or a sum that does not fit (the general rule reports it).
  bool ReceiveOrdinary(KR_DS_MultiplicityAttribute* p_pcWeight, int64_t p_nMultiplicity);
  // What ReceiveOrdinary does to a plain place's marking while no window may show the net
  // (nothing is shown then), without reading the place itself.
  // The weight is given by its value.
  static bool ReceiveUnshown(KR_DS_MarkingAttribute* p_pcMarking, int64_t p_nWeight, int64_t p_nMultiplicity);
  bool OnLeftClick() override;
  bool OnRightClick() override;

  // The arcs between this place and one transition as kinds and current weights, one arc's
  // terms after the other's; derived places describe their arcs in DescribeArc.
  virtual std::vector<KR_DS_ArcTerm> ArcTerms(const std::list<KR_DS_Edge*>& p_rlArcs);
  // What one arc means for the place: its kind and the attribute its weight is read from (null
  // weighs 0). Asked once per arc and game: neither changes while the animation lives.
  struct ArcSource {
    KR_DS_ArcKind m_eKind;
    KR_DS_MultiplicityAttribute* m_pcWeight;
  };
  // False when the arc adds no term. Here every arc is an ordinary one with its plain weight;
  // derived places read the arc's class.
  virtual bool DescribeArc(KR_DS_Edge* p_pcArc, ArcSource& p_rcSource);
  // The arc's description, asked once; null when it adds no term. The pointer holds until
  // the next call.
  const ArcSource* SourceOf(KR_DS_Edge* p_pcArc);
  // The term of a described arc at its weight's current value.
  static KR_DS_ArcTerm TermOf(const ArcSource& p_rcSource);
  // Appends the arc's term, if it has one.
  void AppendArcTerms(KR_DS_Edge* p_pcArc, std::vector<KR_DS_ArcTerm>& p_rvTerms);
  // Whether these arcs let the transition fire at the given marking; arcs that cannot be
  // weighed refuse, with a log line.
  bool TestMarking(const std::list<KR_DS_Edge*>& p_rlArcs, long p_nMarking);
  // The same for arcs already described, at the current marking.
  bool Grants(const ArcSource* p_pcSources, size_t p_nCount);
  // What arcs so described mean at the marking; p_rvScratch receives their terms.
  static KR_DS_Concession Concession(const ArcSource* p_pcSources, size_t p_nCount,
                                     int64_t p_nMarking, std::vector<KR_DS_ArcTerm>& p_rvScratch);
  // Whether the place does not change in a firing.
  virtual bool IsFixed() const { return false; }
  // Whether the place was met before in the pass of this number; it counts as met from now on.
  // A step collects the places of its transitions' arcs once each this way.
  bool MetInPass(uint64_t p_nPass) {
    if (m_nPass == p_nPass) return true;
    m_nPass = p_nPass;
    return false;
  }

  // The transition asks for the tokens of its arcs from this place; with what they take, when
  // they are all ordinary ones and their weights were summed already at this step.
  bool AddCandidate(KR_DS_TransAnimator* p_pcAnimator, const KR_DS_InputGroup& p_rcArcs,
                    const KR_DS_KnownDemand* p_pcDemand = nullptr);
  bool RemoveCandidate(KR_DS_TransAnimator* p_pcAnimator) {
    auto l_it = m_mCandidates.find(p_pcAnimator);
    if (l_it != m_mCandidates.end()) m_mCandidates.erase(l_it);
    return true;
  }
  const CandidateMap& GetCandidates() const { return m_mCandidates; }
  // Ordinary weights of the arcs; the largest value when they cannot be weighed.
  int64_t SumEdges(const std::list<KR_DS_Edge*>* p_plEdges);
  // What all candidates take together, with their multiplicities; the largest value when it
  // cannot be weighed, so such a place is never thought able to serve everybody.
  int64_t SumCandidates();
  // Whether the candidate's arcs hold an ordinary, consuming one; false for no candidate.
  bool CandidateConsumes(KR_DS_TransAnimator* p_pcTransition);
  // What one firing of the candidate takes; 0 for no candidate.
  int64_t CandidateDemand(KR_DS_TransAnimator* p_pcTransition);
  // Re-evaluates and redraws the weights of all arcs of the place.
  void RefreshWeights();
  bool MarkingSourceEdges();
  bool MarkingTargetEdges();
  // Whether an arc of the place has a marking-dependent weight (that the two above refresh).
  bool HasDependentWeights();
  // Enables every candidate (the stochastic game's own choice).
  bool ResolveConflicts1();
  long GetMarking();
  // Stores the marking and redraws the place.
  void SetMarking(long p_nMarking);
  // The current marking becomes the one a reset restores, and the net's; true when the net
  // held another one.
  bool SetMarking();
  void SetDefaultMarking(long p_nMarking) { m_nDefaultMarking = p_nMarking; }
  int64_t GetSimMarking() const { return m_nSimMarking; }
  // Adds the canvases of the place's graphics to the animation's redraws.
  void InitCanvas();
  // Redraws the marking's graphics of a place on a canvas, and its canvases.
  void ShowMarking();
  // Whether a graphic of the place is on a canvas.
  bool IsOnCanvas();

  KR_DS_Node* GetNode() const { return m_pcNode; }
  const wxString& GetAttributeName() const { return m_sAttributeName; }
  KR_DS_MarkingAttribute* GetAttribute() const { return m_pcAttribute; }
  long GetDefaultMarking() const { return m_nDefaultMarking; }
  KR_GR_MarkAnimator* GetMarkPrototype() const { return m_pcMark; }
  size_t GetMarkCount() const { return m_lMarks.size(); }

 protected:
  // The plain and the marking-dependent weight of an arc (null when it has none), looked up
  // once: the arcs do not change while the animation lives.
  struct ArcWeights {
    KR_DS_MultiplicityAttribute* m_pcPlain;
    KR_DS_MultiplicityAttribute* m_pcDependent;
  };
  const ArcWeights& WeightsOf(KR_DS_Edge* p_pcEdge);
  // The candidate with its arcs weighed (once a step: weights do not change within it).
  Candidate& Weighed(Candidate& p_rcCandidate) {
    return p_rcCandidate.m_bWeighed ? p_rcCandidate : Weigh(p_rcCandidate);
  }
  Candidate& Weigh(Candidate& p_rcCandidate);
  // The sum of the candidate's ordinary weights times the multiplicity; false on a negative
  // weight or multiplicity or an overflow. Ordinary arcs alone, the common case, are summed
  // here as the general rules sum them: the sum of the products overflows exactly when the
  // product of the sum does.
  bool CandidateSum(Candidate& p_rcCandidate, int64_t p_nMultiplicity, int64_t& p_rnSum) {
    Weighed(p_rcCandidate);
    if (!p_rcCandidate.m_bOrdinary)
      return KR_DS_SumOrdinaryWeights(p_rcCandidate.m_vTerms, p_nMultiplicity, p_rnSum);
    int64_t l_nSum = 0;
    if (!p_rcCandidate.m_bWeighable || p_nMultiplicity < 0 ||
        __builtin_mul_overflow(p_rcCandidate.m_nDemand, p_nMultiplicity, &l_nSum))
      return false;
    p_rnSum = l_nSum;
    return true;
  }
  // What the candidate's arcs mean at the marking.
  KR_DS_Concession CandidateConcession(Candidate& p_rcCandidate, int64_t p_nMarking) {
    Weighed(p_rcCandidate);
    if (!p_rcCandidate.m_bOrdinary) return KR_DS_TestArcs(p_rcCandidate.m_vTerms, p_nMarking);
    if (!p_rcCandidate.m_bWeighable) return KR_DS_Concession::Refused;
    return p_nMarking >= p_rcCandidate.m_nDemand && p_nMarking >= 0 ? KR_DS_Concession::Granted
                                                                    : KR_DS_Concession::Denied;
  }
  // The marking once the candidate's firings of the multiplicity took their tokens; false
  // (result untouched) when they cannot be weighed or do not fit.
  bool CandidateTakes(Candidate& p_rcCandidate, int64_t p_nMarking, int64_t p_nMultiplicity,
                      int64_t& p_rnResult) {
    Weighed(p_rcCandidate);
    if (!p_rcCandidate.m_bOrdinary)
      return KR_DS_ConsumeArcs(p_rcCandidate.m_vTerms, p_nMarking, p_nMultiplicity, false, p_rnResult);
    int64_t l_nTaken = 0;
    int64_t l_nResult = 0;
    if (!CandidateSum(p_rcCandidate, p_nMultiplicity, l_nTaken) ||
        __builtin_sub_overflow(p_nMarking, l_nTaken, &l_nResult) || l_nResult < 0)
      return false;
    p_rnResult = l_nResult;
    return true;
  }
  // The marking plus weight times multiplicity; false, result untouched, for a negative weight
  // or multiplicity or a sum that does not fit.
  static bool AddOrdinary(KR_DS_MarkingAttribute* p_pcMarking, int64_t p_nWeight, int64_t p_nMultiplicity,
                          long& p_rnResult);
  // Subtracts the transition's demand from the working marking (not below the smallest value).
  void TakeSimulated(KR_DS_TransAnimator* p_pcTransition);
  bool ClickBy(long p_nDelta);

  // What every step reads and writes comes first, close together.
  KR_DS_Node* m_pcNode = nullptr;
  KR_DS_MarkingAttribute* m_pcAttribute = nullptr;
  CandidateMap m_mCandidates;
  int64_t m_nSimMarking = 0;

 private:
  // The arcs' descriptions, sorted by arc; m_bHasTerm false for an arc without a term. A
  // place has few arcs: a sorted vector is looked up faster than a hash.
  // The transition at the arc's other end, by direction, is kept with it: a place receives
  // tokens along an arc many times in a game.
  struct KnownSource {
    KR_DS_Edge* m_pcArc;
    ArcSource m_cSource;
    bool m_bHasTerm;
    KR_DS_TransAnimator* m_pcProducer[2];
    bool m_bProducerKnown[2];
  };
  // Their arcs, in the same order, searched by address.
  std::vector<KR_DS_Edge*> m_vSourceArcs;
  std::vector<KnownSource> m_vSources;
  uint64_t m_nPass = 0;

 protected:
  KR_GR_MarkAnimator* m_pcMark = nullptr;
  wxString m_sAttributeName;
  long m_nDefaultMarking = 0;
  std::list<KR_GR_MarkAnimator*> m_lMarks;

 private:
  // The marking-dependent weights of the arcs leaving (0) and entering (1) the place.
  const std::vector<KR_DS_MultiplicityAttribute*>& DependentWeights(bool p_bEntering);
  void RefreshDependent(bool p_bEntering);

  std::unordered_map<KR_DS_Edge*, ArcWeights> m_mWeights;
  // The arc's entry, described on first use; the reference holds until the next call.
  KnownSource& Known(KR_DS_Edge* p_pcArc);
  // The transition animator giving tokens along the arc in the current direction, or null.
  KR_DS_TransAnimator* ProducerOf(KnownSource& p_rcKnown);
  // Reused for the terms of a concession test and of a produced arc.
  std::vector<KR_DS_ArcTerm> m_vScratch;
  std::vector<KR_DS_MultiplicityAttribute*> m_vDependent[2];
  bool m_bDependentKnown[2] = {false, false};
};

// The descriptions of one group's arcs in their order, contiguous. A transition rarely has
// more than two arcs from one place: those are kept in the group itself, so that weighing a
// candidate reads no array of its own.
class KR_DS_ArcSources {
 public:
  typedef KR_DS_PlaceAnimator::ArcSource value_type;

  const value_type* data() const { return m_nSize <= s_nInline ? m_aInline : m_vMore.data(); }
  const value_type* begin() const { return data(); }
  const value_type* end() const { return data() + m_nSize; }
  size_t size() const { return m_nSize; }
  bool empty() const { return m_nSize == 0; }
  const value_type& operator[](size_t p_nAt) const { return data()[p_nAt]; }
  void push_back(const value_type& p_rcSource) {
    if (m_nSize < s_nInline) {
      m_aInline[m_nSize++] = p_rcSource;
      return;
    }
    if (m_nSize == s_nInline) m_vMore.assign(m_aInline, m_aInline + s_nInline);
    m_vMore.push_back(p_rcSource);
    ++m_nSize;
  }

 private:
  static constexpr size_t s_nInline = 2;
  size_t m_nSize = 0;
  value_type m_aInline[s_nInline] = {};
  // All of them once there are more than fit in the group.
  std::vector<value_type> m_vMore;
};

// The input arcs of one transition from one place, as the place weighs them together.
struct KR_DS_InputGroup {
  KR_DS_PlaceAnimator* m_pcPlace;
  // The place's descriptions of the arcs that add a term.
  KR_DS_ArcSources m_vSources;
  std::list<KR_DS_Edge*> m_lArcs;
};
