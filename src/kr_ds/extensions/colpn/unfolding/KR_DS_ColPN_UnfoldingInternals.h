// What only the unfolding holder's own sources read of it: the arcs whose difference a run has
// noted, under their lock, and the counts of the records a numbering walks. The holder's
// readers include its header alone.
#pragma once
#include <mutex>
#include <set>

#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"

struct KR_DS_ColPN_Unfolding::Internals {
  std::mutex m_cNotedLock;
  std::set<const KR_DS_Edge*> m_setNotedArcs;  // this run's, see NoteShortDifference
};

struct KR_DS_ColPN_Unfolding::RecordCounts {
  size_t m_nTransitions = 0, m_nInputs = 0, m_nOutputs = 0;
  void Add(const KR_CPN_UnfoldedTransInfo& p_rcInstance) {
    ++m_nTransitions;
    m_nInputs += p_rcInstance.m_vInputArcs.size();
    m_nOutputs += p_rcInstance.m_vOutputArcs.size();
  }
};
