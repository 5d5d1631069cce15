// The steady-state measures of a fault-tree event whose components fail and are repaired at
// constant rates: unavailability, availability, mean times to failure, to repair and between
// failures, for an event above the leaves also its equivalent failure and repair rates, then
// its probability of failure, which is its unavailability. The average failure frequency of the event above the leaves
// analysed last is kept. An event that never fails (no input, or frequency 0) gets infinite
// mean times and rates of 0.
#pragma once
#include <set>

#include "kr_ds/extensions/faulttree/KR_DS_FTreeAnalyser.h"

class KR_DS_FTreeRepairableSystemAnalyser : public KR_DS_FTreeAnalyser {
 public:
  KR_DS_FTreeRepairableSystemAnalyser() = default;
  virtual ~KR_DS_FTreeRepairableSystemAnalyser() = default;

  // Writes every measure of the node; false, with nothing written, when its expression or its
  // form is refused.
  bool DoAnalyseRepairableSystem(KR_DS_Node* p_pcNode);
  bool CalculateUnavailability(KR_DS_Node* p_pcNode);
  void CalculateAvailability(KR_DS_Node* p_pcNode);
  void CalculateMTTF(KR_DS_Node* p_pcNode);
  void CalculateMTTR(KR_DS_Node* p_pcNode);
  void CalculateRepairRate(KR_DS_Node* p_pcNode);
  void CalculateMTBF(KR_DS_Node* p_pcNode);
  // Adds the frequency with which the event of the pseudo-polynomial form occurs; false, with
  // the error text set, when it would take too many products of terms.
  bool CalculateAverageFailureFrequency(const TermTable& p_rTable);
  double GetUnavailability(const TermTable& p_rTable) const;

  double GetAverageFailureFrequency() const { return m_nFrequency; }

 private:
  // The identifiers of the events that stand in the terms both negated and not.
  static std::set<wxString> BothPolarities(const std::vector<SignedTerm>& p_vTerms);
  // Adds the part of such an event to the frequency.
  bool AddFrequencyOfBoth(const std::vector<SignedTerm>& p_vTerms, const wxString& p_sId);

  double m_nFrequency = 0;
};
