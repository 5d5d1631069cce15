// The parse context of one coloured inscription: it owns the top-level trees of the text, in
// the order of the text. Only the first tree is ever worked on.
#pragma once
#include <wx/string.h>

#include <memory>
#include <vector>

#include "kr_ds/extensions/colpn/binding/KR_CPN_ExpressionPatternInfo.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ParseNode.h"

class KR_CPN_ColorSetClass;
class KR_DS_ColCSPSovler;

class KR_CPN_Parse_Context {
 public:
  KR_CPN_Parse_Context() = default;
  KR_CPN_Parse_Context(const KR_CPN_Parse_Context&) = delete;
  KR_CPN_Parse_Context& operator=(const KR_CPN_Parse_Context&) = delete;

  // Takes over a finished top-level tree.
  void Append(KR_CPN_ParseNode* p_pcTree) { m_vExpressions.emplace_back(p_pcTree); }
  const std::vector<std::unique_ptr<KR_CPN_ParseNode>>& Expressions() const { return m_vExpressions; }
  KR_CPN_ParseNode* First() const { return m_vExpressions.empty() ? nullptr : m_vExpressions.front().get(); }

  void SetColorSetClass(KR_CPN_ColorSetClass* p_pcRegistry) { m_pcColorSetClass = p_pcRegistry; }
  // The colour set the expression must produce; "" for guards.
  void SetColorSetName(const wxString& p_sName) { m_sColorSetName = p_sName; }
  void SetFunctionFlag(bool p_bFlag) { m_bFunctionFlag = p_bFlag; }
  void SetFunctionName(const wxString& p_sName) { m_sFunctionName = p_sName; }
  void SetNetClassName(const wxString& p_sName) { m_sNetClassName = p_sName; }
  void SetErrorPosition(const wxString& p_sPosition) { m_sErrorPosition = p_sPosition; }
  void SetPlaceType(const wxString& p_sType) { m_sPlaceType = p_sType; }
  // The coloured places that marking-dependent counts may name (not owned; may be null).
  void SetPlaceNames(const KR_CPN_PlaceNames* p_pcPlaceNames) { m_pcPlaceNames = p_pcPlaceNames; }

  // Configures and types the first tree (the only one ever worked on); true without a tree.
  // Only a successful parse leaves a tree, so an unreadable text never passes as empty.
  bool CheckExpression();
  // Appends the coloured values of the first tree under the current bindings. False when
  // the evaluation fails (logged with the position); nothing is appended then.
  bool EvaluateExpression(std::vector<KR_CPN_EvaluatedSingleValue>& p_rvValues);
  KR_CPN_DATATYPE GetHighLevelNodeDataType() const;
  wxString GetHighLevelNodeColorSet() const;
  // Posts the first tree, a guard, into the solver: its Boolean condition must hold. False
  // when some part of it has no constraint form (a power, a text, a tuple, ...).
  // A guard that is a call of a declared function posts the function's body, its int
  // parameters standing for the call's arguments; those must be int literals, int constants
  // or variables (false otherwise). A call of an undeclared function posts nothing (true).
  bool GetConstraints(KR_DS_ColCSPSovler& p_rSolver);

  // The first tree as a binding pattern of an arc expression; what it cannot classify is
  // CPN_PATTERN_OTHER with every variable of the tree. Without a tree an empty record of
  // that type.
  KR_CPN_ExpressionPatternInfo ExtractPattern() const;
  // Appends one pattern per "++" operand of an arc expression (the expected colour set is
  // set; true) or one per simple comparison among the "&" conjuncts of a guard (false), the
  // last operand first. Operands of no pattern append nothing. False without a tree.
  bool ExtractPatternNew(std::vector<KR_CPN_ExpressionPatternInfo>& p_rvPatterns) const;
  // The distinct variables of the first tree in order of first occurrence.
  std::vector<KR_CPN_Var_Color> GetVariables() const;
  // Whether every constant, variable and call of the first tree is an int (the arguments of
  // a call are not looked at). False without a tree.
  bool CSPIntTypeTest() const;
  void clearExpressions() { m_vExpressions.clear(); }

 private:
  KR_CPN_ColorSetClass* m_pcColorSetClass = nullptr;
  wxString m_sColorSetName;
  bool m_bFunctionFlag = false;
  wxString m_sFunctionName;
  wxString m_sNetClassName;
  wxString m_sErrorPosition;
  wxString m_sPlaceType;
  const KR_CPN_PlaceNames* m_pcPlaceNames = nullptr;
  std::vector<std::unique_ptr<KR_CPN_ParseNode>> m_vExpressions;
};

std::shared_ptr<KR_CPN_Parse_Context> make_CPN_Parse_Context();
