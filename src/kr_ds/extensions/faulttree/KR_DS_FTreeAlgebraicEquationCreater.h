// The common base of the fault-tree form creators. CreateForm cuts an expression table into its
// bracket groups, innermost first, naming them "Y1", "Y2", ...; a derived creator converts the
// groups in number order, each referring only to groups converted before it, and takes the last
// as the form of the whole expression. DoMultiplicate multiplies two sums of signed terms
// ("+1X11X05", "-2") term by term.
//
// Every form is refused beyond ms_nTermLimit terms: the creator then keeps an error text and
// the derived creators return an empty form.
#pragma once
#include <wx/string.h>

#include <functional>
#include <map>
#include <vector>

class KR_DS_FTreeAlgebraicEquationCreater {
 public:
  using ExpressionTable = std::map<long, wxString>;
  using TokenSequence = std::vector<wxString>;
  // The groups by number; "Y" + number is a group's name in the expression.
  using GroupTable = std::map<long, TokenSequence>;

  // The most terms a form may hold.
  static const size_t ms_nTermLimit;

  KR_DS_FTreeAlgebraicEquationCreater() = default;

  // Fills the group table from the expression.
  void CreateForm(ExpressionTable p_mTable);
  // The table without any bracket pair around a single token.
  static ExpressionTable EliminateBracketPair(ExpressionTable p_mTable);
  // "-" when exactly one of the texts holds "-", otherwise "+".
  static wxString CheckArithmeticSign(const wxString& p_sA, const wxString& p_sB);
  // The product of two sums of signed terms, nothing simplified; empty and an error text set
  // when it would pass the term limit.
  TokenSequence DoMultiplicate(const TokenSequence& p_lA, const TokenSequence& p_lB);
  // Whether the literal says its event does not occur.
  static bool LiteralIsNegated(const wxString& p_sLiteral);

  const GroupTable& GetGroups() const { return m_mGroups; }
  // The group of the name "Y" + number, or null.
  const TokenSequence* GetGroup(const wxString& p_sName) const;
  // Empty unless a form was refused.
  const wxString& GetError() const { return m_sError; }

 protected:
  using GroupConverter = std::function<void(long, const TokenSequence&)>;
  // Converts the groups in number order, a group with an "OR" by the first converter and one
  // with an "AND" by the second, leaving a group with neither alone; false once a form is
  // refused.
  bool ConvertGroups(const GroupConverter& p_fDisjunction, const GroupConverter& p_fConjunction);
  // The same with the creator's own DoDisjunction and DoConjunction.
  template <typename Creater>
  bool ConvertGroups(Creater* p_pcCreater) {
    return ConvertGroups(
        [p_pcCreater](long p_nGroup, const TokenSequence& p_lTokens) {
          p_pcCreater->DoDisjunction(p_nGroup, p_lTokens);
        },
        [p_pcCreater](long p_nGroup, const TokenSequence& p_lTokens) {
          p_pcCreater->DoConjunction(p_nGroup, p_lTokens);
        });
  }
  // The one literal an expression without groups consists of, or the empty text.
  static wxString SingleLiteral(const ExpressionTable& p_mTable);
  // Whether the expanded product of factors of these sizes stays within the term limit; refuses
  // it otherwise.
  bool ProductFits(const std::vector<size_t>& p_vSizes);
  // Keeps and logs the refusal of a form that passes the term limit; false.
  bool RefuseSize(const wxString& p_sWhat);

  GroupTable m_mGroups;
  wxString m_sError;
};
