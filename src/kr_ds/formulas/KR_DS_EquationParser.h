// Reads the text of one differential equation (sums of rate terms over names and numbers)
// into a tree of operators, constants and variables, from the end of the text towards its
// start, with the usual precedence and every two-operand operator grouping to the left. Parse
// errors are shown in "Parse error" message boxes and logged; the tree read so far, if any,
// stays the result. Used on the GUI thread only.
#pragma once
#include <wx/string.h>

#include <list>
#include <map>

#include "kr_core/KR_Error.h"
#include "kr_ds/formulas/KR_DS_EquationParserObject.h"

class KR_DS_Node;
class KR_DS_EquationParserVariable;

enum KR_DS_EQUATIONPARSERTOKEN_TYPE {
  KR_DS_EQUATIONPARSERTOKEN_NONE = 0,
  KR_DS_EQUATIONPARSERTOKEN_END = 1,
  KR_DS_EQUATIONPARSERTOKEN_IDENTIFIER = 2,
  KR_DS_EQUATIONPARSERTOKEN_NUMBER = 3,
  KR_DS_EQUATIONPARSERTOKEN_OPEN = 4,
  KR_DS_EQUATIONPARSERTOKEN_CLOSE = 5,
  KR_DS_EQUATIONPARSERTOKEN_PLUS = 6,
  KR_DS_EQUATIONPARSERTOKEN_MINUS = 7,
  KR_DS_EQUATIONPARSERTOKEN_TIMES = 8,
  KR_DS_EQUATIONPARSERTOKEN_DIVIDE = 9,
  KR_DS_EQUATIONPARSERTOKEN_POWER = 10
};

class KR_DS_EquationParser : public KR_Error {
 public:
  // The most calls of the grammar inside one another: three below each term of a sum and four
  // for each bracket. A text that would take more is refused as nested too deeply.
  static const int MAX_DEPTH = 2000;

  // Parses at once; the node (borrowed, may be null) names the equation in messages, and its
  // net's continuous places are the ones the LaTeX bracket flag marks.
  KR_DS_EquationParser(KR_DS_Node* p_pcNode, const wxString& p_sEquation);
  virtual ~KR_DS_EquationParser();
  KR_DS_EquationParser(const KR_DS_EquationParser&) = delete;
  KR_DS_EquationParser& operator=(const KR_DS_EquationParser&) = delete;

  // A new parser of the text, owned by the caller.
  KR_DS_EquationParser* Clone(KR_DS_Node* p_pcNode, const wxString& p_sEquation) {
    return new KR_DS_EquationParser(p_pcNode, p_sEquation);
  }
  // The variable leaves in the order of their names in the text; valid while the parser lives.
  std::list<KR_DS_EquationParserVariable*> GetVariables() { return m_lVariables; }
  long double Calculate();
  long double Calculate(std::map<wxString, KR_DS_EquationParserObject*>& p_rmMap);
  // Empty texts (and a check failure) without a tree.
  wxString ToString();
  wxString ToTexString(bool p_bGreek, bool p_bBrackets, bool p_bEscape);
  // True after a reported parse error or without a tree.
  bool GetParseError();

  // The grammar; each rule returns a new subtree or null.
  KR_DS_EquationParserObject* Parse();
  void NextToken();
  KR_DS_EquationParserObject* Expression();
  KR_DS_EquationParserObject* Term();
  KR_DS_EquationParserObject* Exponent();
  KR_DS_EquationParserObject* Factor();
  void GetVariables(KR_DS_EquationParserObject* p_pcNode);
  KR_DS_EQUATIONPARSEROPERATOR_TYPE AddOperator();
  KR_DS_EQUATIONPARSEROPERATOR_TYPE MulOperator();
  KR_DS_EQUATIONPARSEROPERATOR_TYPE ExpOperator();

 private:
  // Logs the message behind the prefix, shows it and sets the parse-error flag.
  void ReportParseError(const wxString& p_sPrefix, const wxString& p_sMessage);
  wxString NodeName() const;
  // Counts a call of the grammar inside the others while it lives; a call beyond MAX_DEPTH
  // ends the parse. Each term of a sum and each bracket takes calls inside one another, and
  // every walk over the tree one for each of its levels: the bound keeps them within the stack.
  class Depth;
  int m_nDepth = 0;
  bool m_bTooDeep = false;

  int m_nTokenType = KR_DS_EQUATIONPARSERTOKEN_END;
  wxString m_sToken;
  int m_nPosition = -1;
  KR_DS_Node* m_pcNode;
  bool m_bParseError = false;
  wxString m_sEquation;
  KR_DS_EquationParserObject* m_pcTop = nullptr;
  std::list<KR_DS_EquationParserVariable*> m_lVariables;
};
