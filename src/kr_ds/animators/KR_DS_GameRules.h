// The rules the place/transition token game and the coloured token game share: the history of
// forward steps that backward steps replay, the reduction of a step's transitions by the
// stepping mode, the first line of the dead-state message, the state of the "Keep Marking"
// controls and what closing a game does with the marking.
#pragma once
#include <wx/string.h>

#include <functional>
#include <iterator>
#include <list>

#include "kr_core/kr_utilities.h"

class KR_DS_Animation;
class KR_DS_Graph;
class wxCheckBox;
class wxUpdateUIEvent;

// How many enabled transitions fire in one step.
enum KR_ANIM_STEP_T {
  KR_ANIM_STEP_MAXIMUM = 1,
  KR_ANIM_STEP_INTERMEDIATE = 2,
  KR_ANIM_STEP_SINGLE = 3
};

// The ids of the token games' marking controls.
enum {
  KR_ID_PED_KEEP_MARKING = 12262,
  KR_ID_PED_KEEP_ON_CLOSE = 12263
};

// The transitions of recent forward steps, oldest first, at most the depth (itself at most 10).
template <class TRANSITION>
class KR_DS_StepHistory {
 public:
  typedef std::list<TRANSITION*> Entry;

  void SetDepth(unsigned p_nDepth) {
    m_nDepth = p_nDepth > 10 ? 10 : p_nDepth;
    while (m_lEntries.size() > m_nDepth) m_lEntries.pop_front();
  }
  unsigned GetDepth() const { return m_nDepth; }
  size_t Size() const { return m_lEntries.size(); }
  bool Empty() const { return m_lEntries.empty(); }
  void Clear() { m_lEntries.clear(); }
  // Keeps the step's transitions; nothing with depth 0 or an empty step.
  void Record(const Entry& p_rlStep) {
    if (m_nDepth == 0 || p_rlStep.empty()) return;
    m_lEntries.push_back(p_rlStep);
    while (m_lEntries.size() > m_nDepth) m_lEntries.pop_front();
  }
  // The newest entry into p_rlInto, removed from the history; false when it is empty.
  bool TakeLatest(Entry& p_rlInto) {
    if (m_lEntries.empty()) return false;
    p_rlInto = m_lEntries.back();
    m_lEntries.pop_back();
    return true;
  }

 private:
  unsigned m_nDepth = 0;
  std::list<Entry> m_lEntries;
};

// The history depth the animation preferences keep for the graph's net class.
unsigned KR_DS_HistoryDepthOf(KR_DS_Graph* p_pcGraph);

// Keeps the step's transitions by the stepping mode: all in Maximum; otherwise one drawn
// leads, and in Intermediate each other one stays when a coin says so (1 drops it). The dropped
// ones are handed to p_fDrop, which takes them out of the list.
template <class TRANSITION, class DROP>
void KR_DS_ReduceBySteppingMode(std::list<TRANSITION*>& p_rlStep, KR_ANIM_STEP_T p_nMode, DROP p_fDrop) {
  if (p_rlStep.empty() || p_nMode == KR_ANIM_STEP_MAXIMUM) return;
  const unsigned long l_nSure = KR_RandomLong(p_rlStep.size()) % p_rlStep.size();
  auto l_itSure = p_rlStep.end();
  unsigned long l_nIndex = 0;
  for (auto l_it = p_rlStep.begin(); l_it != p_rlStep.end();) {
    auto l_itHere = l_it++;
    if (l_nIndex++ == l_nSure) {
      l_itSure = l_itHere;
    } else if (!(p_nMode == KR_ANIM_STEP_INTERMEDIATE && KR_RandomLong(2) == 0)) {
      p_fDrop(l_itHere);
    }
  }
  // The sure one leads, the others kept follow in their order.
  p_rlStep.splice(p_rlStep.begin(), p_rlStep, l_itSure);
}

// The first line of the dead-state message: while playing, after a step button, after a click.
wxString KR_DS_DeadStateText(bool p_bSingleStep, bool p_bClicked);

// "Keep Marking" is enabled while the game is idle and "Always keep marking when closing." is
// not checked; the other controls while it is idle.
void KR_DS_MarkingControlsUpdateUI(wxUpdateUIEvent& p_rcEvent, bool p_bIdle, wxCheckBox* p_pcKeepOnClose);

// A game closing with its control window: keeps the marking when "Always keep marking when
// closing." is checked, else resets it, and remembers the box's state for the next game.
// Nothing without the box (the game never had a control window).
void KR_DS_CloseWithMarking(wxCheckBox* p_pcKeepOnClose, const std::function<void()>& p_fKeep,
                            const std::function<void()>& p_fReset);

// Before the net of a game is asked about its changes on closing: when the game's "Always keep
// marking when closing." box is checked, a step under way comes to its end at once and the
// marking the game shows becomes the net's, as ending the game would make it. True when that
// changed what the net holds, so that the net is to be marked modified; false for a game without
// the box, with the box unchecked, or whose marking the net already holds.
bool KR_DS_KeepMarkingBeforeClose(KR_DS_Animation* p_pcGame);
