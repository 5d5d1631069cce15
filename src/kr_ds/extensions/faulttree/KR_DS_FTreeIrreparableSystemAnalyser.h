// The measures of a fault-tree event whose components are never repaired: unreliability,
// reliability and mean time to failure, for an event above the leaves also its equivalent
// failure rate, then its probability of failure by time 1. Both the unreliability and that
// probability are the probability of having failed by time 1: of a leaf 1 - e^-rate, of an
// event above the leaves the one that follows from its leaves' (not from the equivalent rate).
// Leaves are analysed before the events above them, which read the leaves' written values. An event without input can never occur: it gets
// unreliability 0, reliability 1, an infinite mean time to failure and failure rate 0.
#pragma once
#include "kr_ds/extensions/faulttree/KR_DS_FTreeAnalyser.h"

class KR_DS_FTreeIrreparableSystemAnalyser : public KR_DS_FTreeAnalyser {
 public:
  KR_DS_FTreeIrreparableSystemAnalyser() = default;

  // Writes every measure of the node; false, with nothing written, when its expression or a
  // form is refused.
  bool DoAnalyseIrreparableSystem(KR_DS_Node* p_pcNode);
  bool CalculateUnreliability(KR_DS_Node* p_pcNode);
  void CalculateReliability(KR_DS_Node* p_pcNode);
  bool CalculateMTTF(KR_DS_Node* p_pcNode);
  double GetUnreliability(const TermTable& p_rTable) const;
  double GetMTTF(const TermTable& p_rTable) const;

 private:
  // The node's pseudo-polynomial or success-tree form, read once per analysis.
  bool ReadPseudo(KR_DS_Node* p_pcNode);
  bool ReadSuccess(KR_DS_Node* p_pcNode);

  KR_DS_Node* m_pcPseudoOf = nullptr;
  KR_DS_Node* m_pcSuccessOf = nullptr;
  TermTable m_vPseudo, m_vSuccess;
  bool m_bEmpty = false;
  // Forms are kept only within one DoAnalyseIrreparableSystem.
  bool m_bAnalysing = false;
};
