// The base of the two quantitative fault-tree analysers. It reads the expression of an event
// above the leaves into the term table of a form, evaluates literals through the events they
// name, and writes the measures every analysis shares: the failure probability of an event
// (from the measure of its system, exact for independent leaves), and the failure rate of an
// event above the leaves from its mean time to failure. An analysis that cannot read an
// expression (a refused tree or a form beyond the term limit) writes nothing and keeps the
// reason as its error text.
#pragma once
#include <wx/string.h>

#include <functional>
#include <map>
#include <vector>

#include "kr_ds/extensions/faulttree/KR_DS_FTreeAlgebraicEquationCreater.h"

class KR_DS_Node;

class KR_DS_FTreeAnalyser {
 public:
  using TokenSequence = KR_DS_FTreeAlgebraicEquationCreater::TokenSequence;
  using ExpressionTable = KR_DS_FTreeAlgebraicEquationCreater::ExpressionTable;
  // One list per signed term: its sign and coefficient, then its literals.
  using TermTable = std::vector<TokenSequence>;

  KR_DS_FTreeAnalyser() = default;

  // Writes 100 (1 - e^-rate) into "Probability of Failure (%)" and shows it: the probability
  // that an event of constant failure rate has occurred by time 1.
  void CalculateProbabilityOfFailure(KR_DS_Node* p_pcNode);
  // Writes 100 p into "Probability of Failure (%)" and shows it.
  static void WriteProbabilityOfFailure(KR_DS_Node* p_pcNode, double p_nProbability);
  // Writes 1 / MTTF into the node's "Failure Rate".
  void CalculateFailureRate(KR_DS_Node* p_pcNode);
  // The rates of an event are the current values of its rate lists; any other attribute is its
  // value text read as a number.
  static double GetValue(KR_DS_Node* p_pcNode, const wxString& p_sAttribute);
  // Sets the node's number attributes to "0".
  static void ResetValues(KR_DS_Node* p_pcNode);
  static bool LiteralIsNegated(const wxString& p_sLiteral);
  static TermTable CutLiterals(const TokenSequence& p_lForm);
  // The distinct literals of one term, or none for a contradiction or a constant.
  static TokenSequence UseIdemPotenzRule(const TokenSequence& p_lTerm);
  // Whether the node is a basic or undeveloped event.
  static bool IsLeaf(KR_DS_Node* p_pcNode);
  // The number as the measures are written: "%.16G", an infinite value as "INF".
  static wxString Text(double p_nValue);

  const wxString& GetError() const { return m_sError; }

 protected:
  enum class Form { Pseudo, Success };
  // Reads the node's expression and builds the term table of its form; false with the error
  // text set when the tree or the form is refused.
  bool ReadForm(KR_DS_Node* p_pcNode, Form p_eForm, TermTable& p_rTable);
  // Reads the node's expression into the expression table and the events its literals name;
  // false with the error text set when the tree is refused.
  bool ReadExpression(KR_DS_Node* p_pcNode);
  // The term table of the form of the expression read last; false with the error text set
  // when the form is refused.
  bool BuildForm(KR_DS_Node* p_pcNode, Form p_eForm, TermTable& p_rTable);
  // Whether the expression read last says of an event that it does not occur.
  bool HasNegatedLiteral() const;
  // A term's literals, each with the event it names (null for none).
  using LiteralSet = std::vector<std::pair<wxString, KR_DS_Node*>>;
  // A term of a form with its sign, its coefficient and its distinct literals.
  struct SignedTerm {
    bool m_bMinus;
    double m_nCoefficient;
    LiteralSet m_vLiterals;
  };
  // The terms of the table that have literals, in order; constants and contradictions are left
  // out, as they add nothing.
  std::vector<SignedTerm> SignedTerms(const TermTable& p_rTable) const;
  // The value of a term from its literals and its coefficient, without its sign.
  using TermValue = std::function<double(const LiteralSet&, double)>;
  // The signed sum of the term values; terms without literals add nothing.
  double Evaluate(const TermTable& p_rTable, const TermValue& p_fValue) const;
  static void Write(KR_DS_Node* p_pcNode, const wxString& p_sAttribute, double p_nValue);

  ExpressionTable m_mTable;
  // The event each literal's identifier names, from the expression read last.
  std::map<wxString, KR_DS_Node*> m_mEvents;
  TokenSequence m_lForm;
  wxString m_sError;
};
