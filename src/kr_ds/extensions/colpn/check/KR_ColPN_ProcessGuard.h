// The guard of a coloured transition cut into its top-level "&" conjuncts, each parsed once,
// to thin out a table of candidate bindings: a conjunct whose variables the table binds is
// evaluated for every row, the rows under which it is not true are removed, and the conjunct
// is done. The conjuncts are checked against, and evaluated in, the processor's own
// declaration registry, which lives as long as they do. One thread.
#pragma once
#include <wx/string.h>

#include <map>
#include <memory>
#include <vector>

#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSetClass.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ExpressionPatternInfo.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ValueAssign.h"

class KR_CPN_Parse_Context;
class KR_DS_Graph;
namespace KR_CPN {
class KR_CPN_Driver;
}

// One parsed conjunct; copies share the parse tree.
struct KR_CPN_Expr_Guard_Conjunct {
  wxString m_sExpression;
  std::vector<KR_CPN_Var_Color> m_vVariables;
  std::shared_ptr<KR_CPN_Parse_Context> m_pcParseContext;
  std::shared_ptr<KR_CPN::KR_CPN_Driver> m_pcDriver;
};

class KR_ColPN_ProcessGuard {
 public:
  KR_ColPN_ProcessGuard() = default;
  KR_ColPN_ProcessGuard(const KR_ColPN_ProcessGuard&) = delete;
  KR_ColPN_ProcessGuard& operator=(const KR_ColPN_ProcessGuard&) = delete;

  // The conjunct texts, cut at each "&" outside parentheses; none when a "|" stands outside
  // parentheses.
  void ParseGuard(const wxString& p_sGuard);
  // Parses the conjuncts (only with two or more) against the net's declarations; without
  // records when the declarations do not load or a conjunct does not parse or check.
  void InitializeParsing();
  // Removes the rows under which a conjunct whose variables all have columns is not true,
  // and those conjuncts. The variables are bound in the processor's registry (the one given
  // is not consulted). A binding or evaluation that fails changes nothing.
  void EvaluateGuard(const std::map<wxString, unsigned>& p_mColumns,
                     const std::map<wxString, unsigned>& p_mUnused,
                     std::vector<std::vector<wxString>>& p_rvRows, KR_CPN_ColorSetClass* p_pcRegistry);

  // The net whose declarations are read; the current document's while none is set.
  void SetGraph(KR_DS_Graph* p_pcGraph) { m_cValueAssign.SetGraph(p_pcGraph); }
  const std::vector<wxString>& ConjunctTexts() const { return m_vsConjunctTexts; }
  const std::vector<KR_CPN_Expr_Guard_Conjunct>& Conjuncts() const { return m_vConjuncts; }

 private:
  std::vector<wxString> m_vsConjunctTexts;
  std::vector<KR_CPN_Expr_Guard_Conjunct> m_vConjuncts;
  std::shared_ptr<KR_CPN_Parse_Context> m_pcParseContext;
  std::shared_ptr<KR_CPN::KR_CPN_Driver> m_pcDriver;
  KR_CPN_ValueAssign m_cValueAssign;
  KR_CPN_ColorSetClass m_cColorSetClass;
};
