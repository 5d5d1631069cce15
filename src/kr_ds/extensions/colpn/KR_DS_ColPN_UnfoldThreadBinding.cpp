// The worker's bindings: the guard with its "unique" mark, the enumeration of all colour
// combinations, the completion of constraint-search solutions, the evaluation of every
// expression under one binding and the guard test.

#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/KR_CPN_Parse_Context.h"
#include "kr_ds/extensions/colpn/KR_DS_ColPN_UnfoldThread.h"

// Appends the guard to m_vExpressions as one more expression, so Parsing evaluates it along with
// the others. Only the first row of the table is read, at its second column; a table without that
// cell counts as an empty guard, which becomes "true" and so admits every binding.
bool KR_DS_ColPN_Unfolding::UnfoldThread::CollectGuard() {
  auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(m_pcCurTrans->GetAttribute(KR_DS_CPN_GUARDLIST));
  if (!l_pcTable) {
    KR_CPN_LOGERROR(wxT("The transition '") + m_sTransName + wxT("' has no guard table."));
    return false;
  }
  KR_CPN_Expression l_cGuard;
  l_cGuard.m_eExprType = KR_CPN_EXPR_GUARD;
  wxString l_sGuard =
      l_pcTable->GetRowCount() > 0 && l_pcTable->GetColCount() > 1 ? l_pcTable->GetCell(0, 1) : wxString();
  // "[unique]" anywhere before the first "]" marks the transition; the guard is what follows.
  const int l_nClose = l_sGuard.Find(wxT(']'));
  const wxString l_sHead = l_nClose == wxNOT_FOUND ? l_sGuard : l_sGuard.Left(static_cast<size_t>(l_nClose));
  const int l_nOpen = l_sHead.Find(wxT('['));
  wxString l_sMark = l_nOpen == wxNOT_FOUND ? wxString() : l_sHead.Mid(static_cast<size_t>(l_nOpen) + 1);
  // Blanks do not matter, so "[ unique ]" counts as well. "[unique]x>1" sets the mark and leaves
  // "x>1", while "[x>1]" is no mark and stays as it is, brackets included.
  l_sMark.Replace(wxT(" "), wxString());
  if (l_sMark == wxT("unique")) {
    m_bUnique = true;
    l_sGuard = l_sGuard.Mid(static_cast<size_t>(l_nClose) + 1);
  }
  if (l_sGuard.IsEmpty()) l_sGuard = wxT("true");
  l_cGuard.m_sExpression = l_sGuard;
  l_cGuard.m_sPosition = m_sTransName;
  m_vExpressions.push_back(l_cGuard);
  return true;
}

bool KR_DS_ColPN_Unfolding::UnfoldThread::ProcessVariableTransition() {
  return DynamicBinding(static_cast<int>(m_vVariables.size()) - 1);
}

// Binds the variables from the last to the first by recursion and evaluates once all are bound.
// The first variable therefore changes fastest: x in {1,2} and y in {a,b} give 1a, 2a, 1b, 2b.
// Without variables there is exactly one empty binding; a set without colours gives none, and that
// is no error. False from any level ends the whole enumeration.
bool KR_DS_ColPN_Unfolding::UnfoldThread::DynamicBinding(int p_nIndex) {
  if (p_nIndex < 0) return DynamicParse();
  const KR_CPN_Var_Color& l_rVariable = m_vVariables[static_cast<size_t>(p_nIndex)];
  KR_CPN_ColorSet* l_pcSet = m_cColorSetClass.LookupColorSet(l_rVariable.m_sColorSet);
  if (!l_pcSet) return false;
  for (const wxString& l_rsColor : l_pcSet->m_vColors) {
    m_mBinding[l_rVariable.m_sVariable] = l_rsColor;
    if (!DynamicBinding(p_nIndex - 1)) return false;
  }
  return true;
}

// Joins the colours in the order of the variable names, as the map sorts them. InstanceKey follows
// m_vVariables instead: with y listed before x, the binding x=1, y=2 reads "1_2" here and "2_1"
// there.
wxString KR_DS_ColPN_Unfolding::UnfoldThread::BindingText(const std::map<wxString, wxString>& p_mBinding) const {
  wxString l_sText;
  for (const auto& l_rEntry : p_mBinding) l_sText << (l_sText.IsEmpty() ? wxT("") : wxT("_")) << l_rEntry.second;
  return l_sText;
}

wxString KR_DS_ColPN_Unfolding::UnfoldThread::InstanceKey(const std::map<wxString, wxString>& p_mBinding) const {
  wxString l_sKey;
  for (size_t l_n = 0; l_n < m_vVariables.size(); ++l_n) {
    const auto l_it = p_mBinding.find(m_vVariables[l_n].m_sVariable);
    // An unbound variable leaves its position empty rather than shifting the colours behind it.
    l_sKey << (l_n ? wxT("_") : wxT("")) << (l_it == p_mBinding.end() ? wxString() : l_it->second);
  }
  return l_sKey;
}

bool KR_DS_ColPN_Unfolding::UnfoldThread::DynamicParse() {
  for (const auto& l_rEntry : m_mBinding)
    if (!m_cColorSetClass.SetVariableValue(l_rEntry.first, l_rEntry.second)) return false;
  return ProcessBinding(m_mBinding);
}

// Sets no variable value, in contrast to DynamicParse: the map passed in only feeds the binding
// text and the instance key.
bool KR_DS_ColPN_Unfolding::UnfoldThread::ProcessOneBinding(const std::map<wxString, wxString>& p_mBinding) {
  return ProcessBinding(p_mBinding);
}

bool KR_DS_ColPN_Unfolding::UnfoldThread::ProcessBinding(const std::map<wxString, wxString>& p_mBinding) {
  // A transition may have millions of bindings: Abort is looked at before each of them.
  if (m_pcUnfolding && m_pcUnfolding->Aborted()) {
    KR_CPN_LOGERROR(wxT("The unfolding was aborted."));
    return false;
  }
  m_sBindingText = BindingText(p_mBinding);
  m_sInstanceKey = InstanceKey(p_mBinding);
  // False stands for an error and stops the enumeration, whereas a guard that does not hold
  // returns true, so that the next binding is tried. The guard can only be asked after Parsing,
  // which fills in its value.
  if (!Parsing()) return false;
  if (!EvaluateGuard()) return true;
  return ProcessTransition();
}

// Lists the variables that the guard does not use, with every combination of their colours, one
// row each. Both containers are expected empty, as the variables are appended. When the guard
// covers all variables, the table is left untouched and the result is true.
bool KR_DS_ColPN_Unfolding::UnfoldThread::Binding(std::vector<KR_CPN_Var_Color>& p_rvFreeVariables,
                                                  std::vector<std::vector<wxString>>& p_rvTable) {
  for (const KR_CPN_Var_Color& l_rVariable : m_vVariables) {
    bool l_bGuard = false;
    for (const KR_CPN_Var_Color& l_rGuard : m_vGuardVariables) l_bGuard = l_bGuard || l_rGuard.m_sVariable == l_rVariable.m_sVariable;
    if (!l_bGuard) p_rvFreeVariables.push_back(l_rVariable);
  }
  if (p_rvFreeVariables.empty()) return true;
  std::vector<const std::vector<wxString>*> l_vColors;
  size_t l_nRows = 1;
  for (const KR_CPN_Var_Color& l_rVariable : p_rvFreeVariables) {
    KR_CPN_ColorSet* l_pcSet = m_cColorSetClass.LookupColorSet(l_rVariable.m_sColorSet);
    if (!l_pcSet) return false;
    l_vColors.push_back(&l_pcSet->m_vColors);
    l_nRows *= l_pcSet->m_vColors.size();
  }
  p_rvTable.assign(l_nRows, std::vector<wxString>(p_rvFreeVariables.size()));
  // The first variable changes slowest, the last fastest.
  for (size_t l_nColumn = 0; l_nColumn < l_vColors.size(); ++l_nColumn) {
    size_t l_nRepeat = 1;
    // The repeat count is the product of the later sets' sizes. For two colours followed by three
    // there are 6 rows and repeat counts of 3 and 1, so row 4 takes colour (4 / 3) % 2 = 1 of the
    // first set and 4 % 3 = 1 of the second.
    for (size_t l_n = l_nColumn + 1; l_n < l_vColors.size(); ++l_n) l_nRepeat *= l_vColors[l_n]->size();
    const std::vector<wxString>& l_rvColors = *l_vColors[l_nColumn];
    for (size_t l_nRow = 0; l_nRow < l_nRows; ++l_nRow) p_rvTable[l_nRow][l_nColumn] = l_rvColors[(l_nRow / l_nRepeat) % l_rvColors.size()];
  }
  return true;
}

// Builds the table over the variables of all expressions, each listed once, and tells the caller
// through p_rmColumns which column belongs to which variable. The map has to come in empty: a name
// already in it gets no column.
bool KR_DS_ColPN_Unfolding::UnfoldThread::Binding(std::map<wxString, unsigned>& p_rmColumns,
                                                  std::vector<std::vector<wxString>>& p_rvTable) {
  std::vector<KR_CPN_Var_Color> l_vVariables;
  for (const KR_CPN_Expression& l_rcExpr : m_vExpressions)
    for (const KR_CPN_Var_Color& l_rVariable : l_rcExpr.m_vVariables)
      if (!p_rmColumns.count(l_rVariable.m_sVariable)) {
        p_rmColumns[l_rVariable.m_sVariable] = static_cast<unsigned>(l_vVariables.size());
        l_vVariables.push_back(l_rVariable);
      }
  p_rvTable.clear();
  for (size_t l_nColumn = 0; l_nColumn < l_vVariables.size(); ++l_nColumn) {
    KR_CPN_ColorSet* l_pcSet = m_cColorSetClass.LookupColorSet(l_vVariables[l_nColumn].m_sColorSet);
    if (!l_pcSet) return false;
    // A set without colours leaves no row.
    if (l_pcSet->m_vColors.empty()) {
      p_rvTable.clear();
      return true;
    }
    // The table grows by one column per pass, each row being repeated for every colour: two
    // colours and then three make 2 rows, then 6. As above, the last variable changes fastest.
    std::vector<std::vector<wxString>> l_vNext;
    if (l_nColumn == 0) {
      for (const wxString& l_rsColor : l_pcSet->m_vColors) l_vNext.push_back({l_rsColor});
    } else {
      for (const std::vector<wxString>& l_rvRow : p_rvTable)
        for (const wxString& l_rsColor : l_pcSet->m_vColors) {
          l_vNext.push_back(l_rvRow);
          l_vNext.back().push_back(l_rsColor);
        }
    }
    p_rvTable.swap(l_vNext);
  }
  return true;
}

bool KR_DS_ColPN_Unfolding::UnfoldThread::Parsing() {
  for (KR_CPN_Expression& l_rcExpr : m_vExpressions) {
    // Under a constraint-search binding the guard is not evaluated, and EvaluateGuard then does
    // not look at it.
    if (m_bCSPBinding && l_rcExpr.m_eExprType == KR_CPN_EXPR_GUARD) continue;
    l_rcExpr.m_vEvalValues.clear();
    std::vector<KR_CPN_EvaluatedSingleValue> l_vValues;
    if (!l_rcExpr.m_pcParseContext || !l_rcExpr.m_pcParseContext->EvaluateExpression(l_vValues)) return false;
    // Guards and rate rows keep their values unfiltered, since their results are not colours of a
    // place's set.
    if (l_rcExpr.m_eExprType == KR_CPN_EXPR_GUARD || l_rcExpr.m_eExprType == KR_CPN_EXPR_RATE_ROW) {
      l_rcExpr.m_vEvalValues.swap(l_vValues);
      continue;
    }
    const wxString l_sSet = l_rcExpr.m_sExpression.Contains(wxT("val("))
                                ? l_rcExpr.m_pcParseContext->GetHighLevelNodeColorSet()
                                : l_rcExpr.m_sColorSetName;
    KR_CPN_ColorSet* l_pcSet = m_cColorSetClass.LookupColorSet(l_sSet);
    if (!l_pcSet) return false;
    // Values whose predicate is false or that lie outside the colour set are dropped without an
    // error, so an expression may end up with no value at all.
    for (KR_CPN_EvaluatedSingleValue& l_rcValue : l_vValues)
      if (l_rcValue.m_bPredicate && IsColorOf(*l_pcSet, l_rcValue.m_ColorValue))
        l_rcExpr.m_vEvalValues.push_back(std::move(l_rcValue));
  }
  return true;
}

bool KR_DS_ColPN_Unfolding::UnfoldThread::IsColorOf(KR_CPN_ColorSet& p_rcSet, const wxString& p_sColor) {
  // Sets of up to 15 colours are asked directly; from 16 on a hash index is used. It is built at
  // the first question and kept under the set's name, so the colours of a set must not change
  // while this worker runs.
  if (p_rcSet.m_vColors.size() < 16) return p_rcSet.IsColor(p_sColor);
  std::unordered_set<std::wstring>& l_rsIndex = m_mColorIndex[p_rcSet.m_sName];
  if (l_rsIndex.empty())
    for (const wxString& l_rsColor : p_rcSet.m_vColors) l_rsIndex.insert(l_rsColor.ToStdWstring());
  return l_rsIndex.count(p_sColor.ToStdWstring()) > 0;
}

// The first guard expression decides, and its first value has to be exactly the text "true".
// Without any guard expression the binding holds.
bool KR_DS_ColPN_Unfolding::UnfoldThread::EvaluateGuard() const {
  if (m_bCSPBinding) return true;
  for (const KR_CPN_Expression& l_rcExpr : m_vExpressions)
    if (l_rcExpr.m_eExprType == KR_CPN_EXPR_GUARD)
      // A guard without a value does not hold.
      return !l_rcExpr.m_vEvalValues.empty() && l_rcExpr.m_vEvalValues.front().m_ColorValue == wxT("true");
  return true;
}
