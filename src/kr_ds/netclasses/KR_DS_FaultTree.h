// The net class "Fault Tree": events and the gates "AND", "OR" and "NEG" joined by edges that
// run from a cause to its effect. Basic events are the leaves, one top event heads the tree,
// coarse events fold subtrees into subnets. Every node carries a failure status, the events
// the rates and measures of the analysis. Its animation is the fault-tree token game and
// analysis front end; every event carries an event animator, every gate a gate animator too.
#pragma once
#include "kr_ds/netclasses/KR_DS_SimpleGraph.h"

class KR_DS_Animation;
class KR_DS_Animator;

class KR_DS_FaultTree : public KR_DS_SimpleGraph {
 public:
  KR_DS_FaultTree();
  explicit KR_DS_FaultTree(const wxString& p_sName);

  KR_DS_Graph* CreateGraph(KR_DS_Graph* p_pcGraph) override;
  // Refuses a second shown top event, with a message.
  bool NodeRequirement(KR_DS_Node* p_pcNode) override;
  // The fault-tree connection rules; a negation gate that is accepted as an end is marked.
  bool EdgeRequirement(KR_DS_Edgeclass* p_pcClass, KR_Data* p_pcSrc, KR_Data* p_pcTrg) override;

  // The animation both fault-tree classes register, with the timing stored for the net class
  // and one switching gate per firing step.
  static KR_DS_Animation* MakeAnimation(const wxString& p_sNetclass);
  // Prototype animators: the failure state of an event or gate, and a gate's logic.
  static KR_DS_Animator* EventAnimator();
  static KR_DS_Animator* GateAnimator();

 protected:
  // Shows a refusal of the connection rules.
  static void ShowError(const wxString& p_sText);
};
