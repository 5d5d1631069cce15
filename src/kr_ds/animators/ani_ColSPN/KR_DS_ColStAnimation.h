// The token game of coloured stochastic nets, registered by their net class with the stepping
// mode Single. A stochastic simulator chooses the next firing on the unfolded net; this part
// holds the options the coloured animators read, the loading of an unfolding into the
// simulator (by position: places, transitions with their current rate functions and kinds,
// arcs with their kinds and weights, parameters of the active set), and the trimming of a
// transition's arc inscriptions to the rows of one binding. While a transition fires, the
// tokens its binding puts on each arc are kept here, beside the arcs' inscription tables, whose
// rows after the first are the user's further expression sets. Playing the game (the firing
// cycle and the control panel) is not part of this version: the animation cannot be started.
#pragma once
#include <wx/string.h>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "kr_ds/extensions/KR_DS_Animation.h"
#include "kr_ds/extensions/KR_DS_PedAnimation.h"

class KR_DS_ColPN_Unfolding;
class KR_DS_Edge;
class KR_DS_Node;
class KR_DS_SimulatorLoad;
namespace krsim {
class Gillespie;
}

class KR_DS_ColStAnimation : public KR_DS_Animation {
 public:
  KR_DS_ColStAnimation(unsigned p_nRefresh, unsigned p_nDuration, KR_ANIM_STEP_T p_nStepping);
  ~KR_DS_ColStAnimation() override;

  KR_DS_Animation* Clone() override;
  // Logs why and answers false: no animator is made and the graph is not kept.
  bool Initialise(KR_DS_Graph* p_pcGraph) override;
  bool IsPlayable() const override { return false; }

  KR_ANIM_STEP_T GetStepping() const { return m_nStepping; }

  // The option "Choose a random token." that place clicks read.
  bool GetRandomToken() const { return m_bRandomToken; }
  void SetRandomToken(bool p_bRandom) { m_bRandomToken = p_bRandom; }
  // The option "Show binding dialogue" (0 never, 1 when more than one binding, 2 always) that
  // transition clicks read.
  int GetBindingDialogue() const { return m_nBindingDialogue; }
  void SetBindingDialogue(int p_nMode) { m_nBindingDialogue = p_nMode; }
  // A click fires the animator's transition (or the coarse node's) alone in the direction.
  bool StartClickedStep(KR_DS_Animator* p_pcAnimator, KR_DIRECTION_T p_nDirection);
  KR_DS_Animator* GetSingleAnimator() const { return m_pcSingleAnimator; }

  // The colours and counts the binding of the firing transition puts on an arc, in the order
  // the binding gave them.
  typedef std::vector<std::pair<wxString, int32_t>> BoundTokens;
  // The arc's tokens, made empty when the arc has none.
  BoundTokens& GetBoundTokens(KR_DS_Edge* p_pcEdge) { return m_mBoundTokens[p_pcEdge]; }
  // Null when the arc carries no tokens.
  const BoundTokens* FindBoundTokens(KR_DS_Edge* p_pcEdge) const;
  void ClearBoundTokens(KR_DS_Edge* p_pcEdge) { m_mBoundTokens.erase(p_pcEdge); }

  // The unfolding loaded from (borrowed; null for none) and the loads' target: the animation's
  // own simulator unless one is set (borrowed).
  void SetUnfolding(KR_DS_ColPN_Unfolding* p_pcUnfolding) { m_pcUnfolding = p_pcUnfolding; }
  void SetLoadTarget(KR_DS_SimulatorLoad* p_pcTarget) { m_pcLoadTarget = p_pcTarget; }
  krsim::Gillespie* GetSimulator() const { return m_pcSimulator.get(); }

  // The whole unfolding into the animation's simulator, which then checks it; false (logged)
  // without an unfolding or when the simulator refuses what it was given.
  bool LoadUnfoldingInformation();
  // The loads, in this order; nothing without an unfolding.
  void LoadPlaces();
  void LoadTransitions();
  void LoadConnections();
  void LoadParameters();

  // The simulator's transition kind of a node-class name, 0 for a class of none.
  static int GetTransitionType(const wxString& p_sNodeClass);
  // The simulator's arc kind of an edge-class name; 8, logged, for a class of none.
  static int GetConnectionType(const wxString& p_sEdgeClass);
  // Trims the inscription table of every arc of the transition (input arcs first) to its
  // row 0 and the rows of the binding's block: a header row whose column 0 is the binding text
  // and whose column 1 counts the colour rows after it. Stops at an arc without a table and at
  // a header whose count is no whole number.
  static void ChooseArcMulitplicity(KR_DS_Node* p_pcTransition, const wxString& p_sBinding);

 private:
  KR_DS_SimulatorLoad& Target();

  KR_ANIM_STEP_T m_nStepping;
  bool m_bRandomToken = false;
  int m_nBindingDialogue = 1;
  bool m_bOneShot = false;
  KR_DS_Animator* m_pcSingleAnimator = nullptr;
  KR_DS_ColPN_Unfolding* m_pcUnfolding = nullptr;
  std::unique_ptr<krsim::Gillespie> m_pcSimulator;
  std::unique_ptr<KR_DS_SimulatorLoad> m_pcLibraryLoad;
  KR_DS_SimulatorLoad* m_pcLoadTarget = nullptr;
  std::map<KR_DS_Edge*, BoundTokens> m_mBoundTokens;
};
