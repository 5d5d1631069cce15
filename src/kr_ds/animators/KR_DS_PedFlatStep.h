// A Maximum step of the place/transition token game over flat arrays, for the common case:
// every transition is a candidate, the animators are the plain place and transition ones (every
// arc an ordinary one weighing its plain weight) and no auto-concurrency; the game starts the
// marks a window shows. It chooses exactly the transitions the firing's protocol of
// registering with the places would choose, with the same random draws in the same order, and
// moves the same tokens at the same moments; only the protocol of the animators never runs, so
// a step of thousands of firings costs little more than testing and firing them.
//
// Built once per direction: the net does not change while the game lives.
#pragma once
#include <cstdint>
#include <list>
#include <vector>

class KR_Data;
class KR_DS_Edge;
class KR_DS_MarkingAttribute;
class KR_DS_MultiplicityAttribute;
class KR_DS_PlaceAnimator;
class KR_DS_TransAnimator;

class KR_DS_PedFlatStep {
 public:
  // Lays out the arcs in the animation's current direction. False (and nothing usable) when a
  // place or transition animator is not a plain one, or an arc leads to a place the game does
  // not list.
  bool Build(const std::list<KR_DS_PlaceAnimator*>& p_rlPlaces,
             const std::list<KR_DS_TransAnimator*>& p_rlTransitions);
  bool IsBuilt() const { return m_bBuilt; }
  void Clear();

  // Appends every transition with concession, in the game's order, and forgets any step
  // chosen before. False, with nothing appended, when an arc cannot be weighed: the
  // animators' own test then reports it.
  bool FindEnabled(std::vector<KR_DS_TransAnimator*>& p_rvEnabled);
  // Chooses the step's transitions (appended to p_rvFiring in the game's order), solving
  // conflicts by random draws. False, with nothing changed and nothing drawn, when an arc
  // cannot be weighed (a negative weight, an overflow): the protocol then runs the step and
  // reports it.
  bool Choose(std::vector<KR_DS_TransAnimator*>& p_rvFiring);
  // Takes the chosen transitions' tokens from their input places, each place once (shown
  // when a window may show the net); the number of places that take part (also with weight 0).
  size_t TakeTokens(bool p_bMayHaveCanvas);
  // Gives the output places the tokens of the chosen transitions and forgets the step; with a
  // window that may show the net each receiving place is shown once. For an arc that cannot be
  // weighed or a place without a marking, the place's own handling reports and keeps the
  // marking.
  void GiveTokens(bool p_bMayHaveCanvas);
  // The nodes of the chosen transitions, in their order.
  const std::vector<KR_Data*>& GetFiringNodes() const { return m_vFiringNodes; }

 private:
  struct Transition {
    KR_DS_TransAnimator* m_pcAnimator;
    KR_Data* m_pcNode;
    // A transition without a node or animation never fires.
    bool m_bFires;
    // Its input groups, in the order of its arcs; their indices by place address follow in
    // m_vSortedGroups from the same first index.
    uint32_t m_nFirstGroup;
    uint32_t m_nGroups;
    uint32_t m_nFirstOutput;
    uint32_t m_nOutputs;
  };
  // The input arcs of one transition from one place, weighed together.
  struct Group {
    uint32_t m_nPlace;
    // The place's marking, null when it holds none (it grants nobody).
    KR_DS_MarkingAttribute* m_pcMarking;
    uint32_t m_nFirstWeight;
    uint32_t m_nWeights;
  };
  struct Output {
    uint32_t m_nPlace;
    KR_DS_Edge* m_pcArc;
    KR_DS_MultiplicityAttribute* m_pcWeight;
  };
  struct Place {
    KR_DS_PlaceAnimator* m_pcAnimator;
    // Null when the place holds no marking: it grants nobody.
    KR_DS_MarkingAttribute* m_pcMarking;
    // Its consumers (transition, group), sorted by transition address.
    uint32_t m_nFirstConsumer;
    uint32_t m_nConsumers;
  };
  struct Consumer {
    uint32_t m_nTransition;
    uint32_t m_nGroup;
  };
  enum : uint8_t { NOT_ENABLED = 0, ENABLED = 1, DROPPED = 2 };

  // Tests every transition into m_vEnabled; false when an arc cannot be weighed.
  bool TestAll();
  // Forgets the last step's choice and every mark it left on the elements.
  void ForgetStep();
  bool Test(uint32_t p_nTransition, bool& p_rbEnabled);
  // The draws among the transitions that compete for too few tokens.
  void SolveConflicts();
  void Drop(uint32_t p_nTransition);

  std::vector<Transition> m_vTransitions;
  std::vector<Group> m_vGroups;
  std::vector<uint32_t> m_vSortedGroups;
  std::vector<KR_DS_MultiplicityAttribute*> m_vWeights;
  std::vector<Output> m_vOutputs;
  std::vector<Place> m_vPlaces;
  std::vector<Consumer> m_vConsumers;
  bool m_bBuilt = false;
  bool m_bUsable = false;

  // The step under way.
  std::vector<uint8_t> m_vState;
  std::vector<int64_t> m_vDemand;
  std::vector<int64_t> m_vMarking;
  // What the enabled transitions ask of a place; later what the chosen ones take.
  std::vector<int64_t> m_vSum;
  // The working markings of the draws.
  std::vector<int64_t> m_vSim;
  // The input places of the enabled transitions.
  std::vector<uint8_t> m_vOffered;
  std::vector<uint32_t> m_vOffering;
  // The places given tokens at the step's end, to be shown once, and their marks.
  std::vector<uint32_t> m_vReceiving;
  std::vector<uint8_t> m_vReceived;
  std::vector<uint32_t> m_vEnabled;
  std::vector<uint32_t> m_vFiring;
  std::vector<KR_Data*> m_vFiringNodes;
  std::vector<uint32_t> m_vConflicts;
  std::vector<uint32_t> m_vLeft;
  std::vector<uint32_t> m_vSlot;
  std::vector<uint8_t> m_vDisabled;
  std::vector<uint32_t> m_vNeighbours;
  bool m_bHasStep = false;
};
