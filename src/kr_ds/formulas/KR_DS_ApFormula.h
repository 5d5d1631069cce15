// Evaluates one atomic-proposition formula tree against markings of its net: discrete markings
// (Evaluate) or rows of simulation results (PostEvaluate). On a coloured stochastic net the
// marking has one entry per unfolded place and each coloured place reads the sum of its
// unfolded places. Copyable; one object must not be evaluated from two threads at once.
#pragma once
#include <wx/string.h>

#include <map>
#include <vector>

#include "kr_ds/extensions/colpn/unfolding/KR_DS_UnfoldedNet.h"
#include "kr_ds/formulas/KR_DS_Formula.h"
#include "kr_ds/formulas/KR_DS_FormulaCode.h"

class KR_DS_ApFormula : public KR_DS_Formula {
 public:
  // Both borrow the graph (and the unfolded net) and copy the tree; then Initialise.
  KR_DS_ApFormula(KR_DS_Graph* p_pcGraph, const rfdag::RFDAG& p_cExpression);
  KR_DS_ApFormula(const KR_DS_UnfoldedNet* p_pcUnfolded, KR_DS_Graph* p_pcGraph, const rfdag::RFDAG& p_cExpression);
  KR_DS_ApFormula(const KR_DS_ApFormula&) = default;
  KR_DS_ApFormula& operator=(const KR_DS_ApFormula&) = default;
  ~KR_DS_ApFormula() override = default;

  bool Initialise() override;
  // A value above 0 means that the formula holds. A leaf position outside the marking or the
  // constant table reads 0 with a log line.
  double Evaluate(const std::vector<long>* p_pnMarking) override;
  virtual double PostEvaluate(const std::vector<double>* p_pdMarking);

  // Value of the subtree over the marking of the evaluation under way.
  double Eval(const rfdag::RFDAG& p_cNode);
  void GetNewMarking();
  void GetPostNewMarking();

  void LoadPlaces();
  void LoadUnfoldedPlaces();
  void LoadParameters();

 private:
  // Eval of the whole tree, walked without member calls.
  double EvalTree();
  double PlaceValue(uint32_t p_nIndex);
  double ParameterValue(uint32_t p_nIndex);

  std::map<wxString, long> m_mPlace2Pos;
  std::vector<wxString> m_asPlaceNames;
  std::map<wxString, long> m_mParameter2Pos;
  std::vector<wxString> m_asParameterNames;
  const std::vector<long>* m_pnMarking = nullptr;
  std::vector<double> m_adParameterValues;
  std::vector<long> m_anExtMarking;
  std::vector<double> m_adExtMarking;
  const std::vector<double>* m_pdMarking = nullptr;
  bool m_bContinuous = false;
  const KR_DS_UnfoldedNet* m_pcUnfolded = nullptr;
  std::vector<wxString> m_asColPlaceNames;
  std::map<long, KR_CPN_ColCountInterval> m_mColPlaceRanges;
  bool m_bColored = false;
  // The tree as postfix code, for rows that hold every place it reads.
  KR_DS_FormulaCode m_cCode;
};
