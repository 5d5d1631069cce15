// The measures of a fault-tree event whose components are never repaired: unreliability,
// reliability and mean time to failure, for an event above the leaves also its equivalent
// failure rate, then its probability of failure by time 1. Both the unreliability and that
// probability are the probability of the event standing at time 1: of a leaf 1 - e^-rate, of
// an event above the leaves the one that follows from its leaves' (not from the equivalent
// rate). The mean time to failure is the mean time until the event first occurs: of a tree
// without negation from its success tree; above a negation, where an event may occur and end
// again as its components fail, from the order in which they fail. Leaves are analysed before
// the events above them, which read the leaves' written values. An event without input can
// never occur: it gets unreliability 0, reliability 1, an infinite mean time to failure and
// failure rate 0.
#pragma once
#include "kr_ds/extensions/faulttree/KR_DS_FTreeAnalyser.h"

class KR_DS_FTreeIrreparableSystemAnalyser : public KR_DS_FTreeAnalyser {
 public:
  KR_DS_FTreeIrreparableSystemAnalyser() = default;

  // The most events whose order of failing the mean time to failure above a negation follows.
  static const int ms_nOrderLimit;

  // Writes every measure of the node; false, with nothing written, when its expression or a
  // form is refused.
  bool DoAnalyseIrreparableSystem(KR_DS_Node* p_pcNode);
  bool CalculateUnreliability(KR_DS_Node* p_pcNode);
  void CalculateReliability(KR_DS_Node* p_pcNode);
  bool CalculateMTTF(KR_DS_Node* p_pcNode);
  double GetUnreliability(const TermTable& p_rTable) const;
  // The integral of a success-tree form: its terms are products of survivals e^-rate t.
  double GetMTTF(const TermTable& p_rTable) const;

 private:
  // The node's pseudo-polynomial form and its mean time to failure, read once per analysis.
  bool ReadPseudo(KR_DS_Node* p_pcNode);
  bool ReadMeanTime(KR_DS_Node* p_pcNode);
  // The mean time until the expression read last first holds, its events failing at their
  // rates one after another; false, with the error text set, beyond the order limit.
  bool FirstPassage(double& p_rMean);

  KR_DS_Node* m_pcPseudoOf = nullptr;
  KR_DS_Node* m_pcMeanTimeOf = nullptr;
  TermTable m_vPseudo;
  double m_nMeanTime = 0;
  // Forms are kept only within one DoAnalyseIrreparableSystem.
  bool m_bAnalysing = false;
};
