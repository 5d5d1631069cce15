// The firing of the coloured token games, shared by the games of every coloured class: the
// places take their tokens in the first half of a firing's ticks and settle at its middle, the
// transitions move the tokens on in the second half, and the post-step finishes every element.
// The games differ only in their animators; each game names this template its friend, since
// the firing works on the game's own lists (m_lStepPlaces, m_lStepTransitions) and its clicked
// animator (m_pcSingleAnimator).
#pragma once
#include "kr_core/KR_UserServices.h"

template <class Game>
struct KR_DS_ColouredSteps {
  // One tick of the firing under way.
  static bool Step(Game& p_rGame) {
    const unsigned l_nHalf = p_rGame.GetSteps() / 2;
    const unsigned l_nTick = p_rGame.GetTick();
    bool l_bOk = true;
    if (l_nTick < l_nHalf) {
      for (auto* l_pcPlace : p_rGame.m_lStepPlaces) l_bOk = l_pcPlace->Step(l_nTick) && l_bOk;
    } else if (l_nTick == l_nHalf) {
      for (auto* l_pcPlace : p_rGame.m_lStepPlaces) l_bOk = l_pcPlace->PostStep() && l_bOk;
      p_rGame.m_lStepPlaces.clear();
    } else {
      for (auto* l_pcTransition : p_rGame.m_lStepTransitions) l_bOk = l_pcTransition->Step(l_nTick) && l_bOk;
    }
    p_rGame.SetTick(l_nTick + 1);
    return l_bOk;
  }

  // Finishes every element of the firing, empties the firing's lists and hands the stepped
  // transitions' nodes to the interaction events.
  static bool PostStep(Game& p_rGame) {
    // The timer's stop after a single firing ends it a second time: nothing is left to do then.
    if (p_rGame.m_lStepPlaces.empty() && p_rGame.m_lStepTransitions.empty()) {
      Finish(p_rGame);
      return true;
    }
    bool l_bOk = true;
    CollectSteppedElements(p_rGame);
    for (auto* l_pcPlace : p_rGame.m_lStepPlaces) l_bOk = l_pcPlace->PostStep() && l_bOk;
    for (auto* l_pcTransition : p_rGame.m_lStepTransitions) l_bOk = l_pcTransition->PostStep() && l_bOk;
    p_rGame.m_lStepPlaces.clear();
    p_rGame.m_lStepTransitions.clear();
    Finish(p_rGame);
    if (!p_rGame.m_lSteppedElements.empty())
      KR_UserServices::Get()->SubmitInteraction(
          &p_rGame.m_lSteppedElements,
          p_rGame.GetDirection() == 0 ? KR_IA_EVENT_ANIMSTEP_FWD : KR_IA_EVENT_ANIMSTEP_BWD);
    return l_bOk;
  }

  // The nodes of the firing's transitions become the elements handed to interaction events.
  static void CollectSteppedElements(Game& p_rGame) {
    p_rGame.m_lSteppedElements.clear();
    for (auto* l_pcTransition : p_rGame.m_lStepTransitions)
      p_rGame.m_lSteppedElements.push_back(l_pcTransition->GetNode());
  }

 private:
  static void Finish(Game& p_rGame) {
    p_rGame.SetTick(0);
    p_rGame.m_pcSingleAnimator = nullptr;
    p_rGame.Refresh();
  }
};
