// The animator of one transition of a place/transition net. The net class registers a
// prototype without animation and node for its transition class; the animation clones it for
// every transition. In a firing it asks its input places for tokens, learns from them whether
// it has concession, simulates its firing on their working markings while conflicts are
// resolved, keeps how many times it fires at once, moves token marks along its output arcs in
// the second half and hands the tokens to its output places at the end. The animation's
// direction swaps inputs and outputs, so a backward firing undoes a forward one. A left click
// fires it once forward, a right click once backward.
#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <utility>
#include <vector>

#include "kr_ds/animators/KR_DS_Animator.h"
#include "kr_ds/animators/KR_DS_PlaceAnimator.h"

class KR_DS_Edge;
class KR_DS_MultiplicityAttribute;
class KR_DS_Node;
class KR_DS_PlaceAnimator;
class KR_GR_MarkAnimator;

class KR_DS_TransAnimator : public KR_DS_Animator {
 public:
  typedef std::vector<std::pair<KR_DS_Edge*, KR_DS_PlaceAnimator*>> ArcList;
  // The input arcs of one place, as the place weighs them together.
  typedef KR_DS_InputGroup InputGroup;

  // With a node: makes the picture of a moving token.
  KR_DS_TransAnimator(KR_DS_Animation* p_pcAnimation, KR_DS_Node* p_pcNode);
  ~KR_DS_TransAnimator() override;

  // Lets the enabling places take part and starts the marks on the output arcs; false when the
  // transition is not enabled.
  bool PreStep(unsigned p_nSteps, KR_DIRECTION_T p_nDirection) override;
  bool Step(unsigned p_nTick) override;
  // Hands the tokens to the output places; the multiplicity returns to 1.
  bool PostStep() override;
  // Null unless the element is a node.
  KR_DS_Animator* Clone(KR_Data* p_pcParent, KR_DS_Animation* p_pcAnimation) override;
  // Its marks are noted; the places note what the tokens change.
  bool NotesEveryChange() const override;

  // Resets, then registers with every input place (in the order of their addresses); a
  // transition without input arcs is enabled at once.
  virtual bool InformPrePlaces();
  // The same for the plain animator whose arcs from some places were summed at this step
  // already: those places receive the sums.
  bool InformPrePlacesKnowing(const std::vector<KR_DS_KnownDemand>& p_rvDemands);
  virtual void Enable(KR_DS_PlaceAnimator* p_pcAnimator);
  virtual void Disable(KR_DS_PlaceAnimator* p_pcAnimator);
  // True when every input place granted concession; otherwise withdraws from all of them.
  virtual bool TestConcession();
  // Withdraws from the firing: leaves the places' candidates, forgets the grants and marks.
  virtual bool Reset();
  // The places it registered with have dropped all their candidates (at the end of their part
  // of the firing): a later Reset has nothing to withdraw from them.
  void ForgetRegistration() { m_pvInputPlaces = nullptr; }
  // The firing on the input places' working markings (p_bAuto: as one more concurrent firing).
  virtual bool SimulateFiring(bool p_bAuto);
  bool OnLeftClick() override;
  bool OnRightClick() override;
  // One more concurrent firing; false when the count cannot grow.
  virtual bool IncreaseMultiplicity();
  virtual long GetMultiplicity() const { return m_nMultiplicity; }
  // As many firings as every input place can serve; arcs that take nothing set no bound.
  virtual void CalculateMultiplicity();
  virtual void SetAutoEnabled(bool p_bAutoEnabled) { m_bAutoEnabled = p_bAutoEnabled; }
  virtual bool IsAutoEnabled() const { return m_bAutoEnabled; }
  // Whether some input place is joined by an ordinary, consuming arc.
  virtual bool HasRealPrePlace();
  // Whether a further concurrent firing would take any token at all.
  bool TakesTokens();
  // Whether every input place's arcs grant concession at the current markings, asked without
  // registering with the places (the firing's own test does that); arcs that cannot be weighed
  // refuse, with a log line. True without input places.
  bool HasConcession();

  // The marks of a firing chosen without the places' protocol: on the input arcs, as the
  // input places would start them, and on the output arcs. The input marks move in the first
  // half of the step and go at its middle; the output marks move through Step. A mark whose
  // line the window does not show waits until a paint of its canvas shows the line
  // (ShowMarksInSight). False when no arc of the firing is on a canvas.
  bool StartFiringMarks(unsigned p_nSteps, KR_DIRECTION_T p_nDirection);
  bool StepInputMarks(unsigned p_nTick);
  void ClearInputMarks();
  void ClearFiringMarks();
  // Makes the waiting marks of the firing that the canvas now shows, where the others of their
  // kind have moved to by now; the number put on the canvas.
  size_t ShowMarksInSight(KR_GR_Canvas* p_pcCanvas);
  // The firing's marks on the canvas, in the order they were started.
  void AppendMarksOn(KR_GR_Canvas* p_pcCanvas, std::vector<KR_GR_MarkAnimator*>& p_rvMarks) const;

  KR_DS_Node* GetNode() const { return m_pcNode; }
  // The input places the transition registered with, by address, with its arcs from each;
  // empty when it is not registered.
  const std::vector<InputGroup>& GetInputPlaces() const {
    return m_pvInputPlaces ? *m_pvInputPlaces : s_vNoInputs;
  }
  // The slot the game gives the transition in its draw of this number among conflicts; null
  // from FindDrawSlot when the transition has none in that draw.
  size_t& DrawSlot(uint64_t p_nDraw) {
    m_nDraw = p_nDraw;
    return m_nDrawSlot;
  }
  size_t* FindDrawSlot(uint64_t p_nDraw) { return m_nDraw == p_nDraw ? &m_nDrawSlot : nullptr; }
  KR_GR_MarkAnimator* GetMarkPrototype() const { return m_pcMark; }
  size_t GetMarkCount() const { return m_lMarks.size(); }
  // The arcs from (p_bInput) or to the places in the animation's direction, with the place
  // animator at the other end (null when it has none).
  const ArcList& Arcs(bool p_bInput);
  // The input arcs in the animation's direction by place, in the order of Arcs(true); arcs
  // without a place animator at their other end are left out.
  const std::vector<InputGroup>& InputGroups();
  // The same groups in the order of the places' addresses.
  const std::vector<InputGroup>& InputGroupsByPlace();

 protected:
  bool Click(KR_DIRECTION_T p_nDirection);

  KR_GR_MarkAnimator* m_pcMark = nullptr;
  KR_DS_Node* m_pcNode = nullptr;
  // The input places that granted concession, in the order they did.
  std::vector<KR_DS_PlaceAnimator*> m_vEnablingPlaces;
  // The groups registered with their places (those of InputGroupsByPlace when registering);
  // null while not registered.
  const std::vector<InputGroup>* m_pvInputPlaces = nullptr;
  static const std::vector<InputGroup> s_vNoInputs;
  uint64_t m_nDraw = 0;
  size_t m_nDrawSlot = 0;
  long m_nMultiplicity = 1;
  bool m_bAutoEnabled = true;
  std::list<KR_GR_MarkAnimator*> m_lMarks;
  std::list<KR_GR_MarkAnimator*> m_lInputMarks;
  // The marks of a firing still waiting for their lines to come in sight, by the empty entries
  // of the two lists, and how often the marks of each list have moved.
  std::vector<WaitingMark> m_vWaitingMarks;
  std::vector<WaitingMark> m_vWaitingInputMarks;
  unsigned m_nMarkMoves = 0;
  unsigned m_nInputMarkMoves = 0;

 private:
  // [direction][input]; the net does not change while the animation lives.
  ArcList m_vArcs[2][2];
  bool m_bArcsKnown[2][2] = {{false, false}, {false, false}};
  // [direction], from Arcs(true); the same by place, which every step reads.
  std::vector<InputGroup> m_vGroupsByPlace[2];
  bool m_bByPlaceKnown[2] = {false, false};
  std::vector<InputGroup> m_vInputGroups[2];
  bool m_bGroupsKnown[2] = {false, false};
  // [direction], one for each arc of Arcs(false): the weight a plain place receives along it
  // without asking the place how (m_bPlain false: the place's own IncrementMark).
  struct Giving {
    KR_DS_PlaceAnimator* m_pcPlace;
    KR_DS_MultiplicityAttribute* m_pcWeight;
    // The plain place's marking.
    KR_DS_MarkingAttribute* m_pcMarking;
    // The weight's value when the weights were read last (0 without a weight).
    int64_t m_nWeight;
    bool m_bPlain;
  };
  const std::vector<Giving>& Givings();
  // The same with the weights' values read again when any weight may have changed since.
  const std::vector<Giving>& WeighedGivings();
  std::vector<Giving> m_vGivings[2];
  bool m_bGivingsKnown[2] = {false, false};
  uint64_t m_nGivingsWeighed[2] = {0, 0};
  bool m_bGivingsWeighed[2] = {false, false};
};

// The order of the transitions in a draw of the token game: by their nodes' ids, which a net
// keeps from one run to the next (their addresses do not), so that a seeded game fires alike
// in every run. A transition without a node comes first; two of one node by address.
struct KR_DS_ByNodeId {
  bool operator()(const KR_DS_TransAnimator* p_pcLeft, const KR_DS_TransAnimator* p_pcRight) const;
};
