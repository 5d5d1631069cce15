// Small nets for the token-game tests: places, transitions and weighted arcs of any net class
// by name, an animation of the net from the core registry, and one step driven through the
// animation's timer handler as the control window's step buttons start it.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/animators/KR_DS_PedAnimation.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"

class KR_DS_Node;
class KR_DS_Edge;

namespace korvel_test {

class AnimNet {
 public:
  // Takes ownership of the net class.
  explicit AnimNet(KR_DS_Netclass* p_pcNetclass);
  ~AnimNet();

  KR_DS_Node* Place(const std::string& p_sName, long p_nMarking);
  KR_DS_Node* Transition(const std::string& p_sName);
  // An arc of the class with the weight text (none for an empty text).
  KR_DS_Edge* Arc(KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo, const std::string& p_sWeight,
                  const std::string& p_sClass = "Edge");
  long Marking(const std::string& p_sPlace);
  KR_DS_Node* Node(const std::string& p_sName) { return m_mNodes[p_sName]; }

  // A fresh token game of the net (replacing an earlier one); null when the registry has none.
  KR_DS_PedAnimation* Start();
  KR_DS_PedAnimation* Game() { return m_pcGame.get(); }
  // One step in the direction, as the step buttons start it; false when the step did not end
  // within a bounded number of timer expiries.
  bool StepOnce(KR_DIRECTION_T p_nDirection);
  // Runs the timer until it stops by itself (bounded).
  bool RunUntilStopped();

  KR_DS_Graph* Graph() { return m_pcGraph.get(); }

 private:
  std::unique_ptr<KR_DS_Netclass> m_pcNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
  std::unique_ptr<KR_DS_PedAnimation> m_pcGame;
  std::map<std::string, KR_DS_Node*> m_mNodes;
};

// The texts of the message boxes shown since the last call.
std::vector<std::string> Messages();

}  // namespace korvel_test
