// The concession test of every transition of a token game at once, laid out flat: the input
// arcs of all transitions as the places describe them, grouped by place, in the order of the
// game's transition list. A step reads only markings and weights through it, as a bare loop
// would, and registers nothing with the places. Built once per direction: the net does not
// change while the game lives.
#pragma once
#include <cstdint>
#include <list>
#include <vector>

#include "kr_ds/animators/KR_DS_ArcSemantics.h"
#include "kr_ds/animators/KR_DS_PlaceAnimator.h"

class KR_DS_MarkingAttribute;
class KR_DS_TransAnimator;

class KR_DS_ConcessionTable {
 public:
  // The transitions' input arcs in the animation's current direction.
  void Build(const std::list<KR_DS_TransAnimator*>& p_rlTransitions);
  bool IsBuilt() const { return m_bBuilt; }
  void Clear();
  // Appends every transition that has concession at the current markings, in the order of
  // the list it was built from; the same answer as the transition's own test.
  void AppendEnabled(std::vector<KR_DS_TransAnimator*>& p_rvEnabled);
  // The same, and each transition found registers with its input places at once (as its
  // InformPrePlaces does), handing them what its ordinary arcs from each take as the test
  // summed it. For plain transition animators only.
  // Their input places are appended to p_rvOffering once each, in the order the transitions
  // first name them, counted as met in the pass of the number.
  void AppendRegistered(std::vector<KR_DS_TransAnimator*>& p_rvEnabled,
                        std::vector<KR_DS_PlaceAnimator*>& p_rvOffering, uint64_t p_nPass);

 private:
  struct Group {
    // Null when the place holds no marking: it grants nobody.
    KR_DS_MarkingAttribute* m_pcMarking;
    KR_DS_PlaceAnimator* m_pcPlace;
    uint32_t m_nFirst;
    uint32_t m_nCount;
    // Every arc an ordinary one.
    bool m_bOrdinary;
  };
  struct Entry {
    KR_DS_TransAnimator* m_pcTransition;
    uint32_t m_nFirst;
    uint32_t m_nCount;
    // A transition without a node or animation never fires.
    bool m_bFires;
  };
  bool Grants(const Group& p_rcGroup);
  template <bool REGISTER>
  void Append(std::vector<KR_DS_TransAnimator*>& p_rvEnabled, std::vector<KR_DS_PlaceAnimator*>* p_pvOffering,
              uint64_t p_nPass);

  std::vector<Entry> m_vEntries;
  std::vector<Group> m_vGroups;
  std::vector<KR_DS_PlaceAnimator::ArcSource> m_vSources;
  std::vector<KR_DS_ArcTerm> m_vScratch;
  // The demands of the transition under test, by group.
  std::vector<KR_DS_KnownDemand> m_vDemands;
  // The values of the sources' weights (0 without one), read again whenever any weight may
  // have changed since.
  void ReadWeights();
  std::vector<int64_t> m_vWeights;
  uint64_t m_nWeightsRead = 0;
  bool m_bWeightsRead = false;
  bool m_bBuilt = false;
};
