// The checks of coloured rate functions: the table of a transition row by row (a predicate and
// one function per value set), single coloured rate functions, predicates and the firing texts
// of immediate, deterministic and scheduled transitions.
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_TextAttribute.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ColorProcessing.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/check/KR_CPN_SyntaxChecking.h"
#include "kr_ds/extensions/colpn/check/KR_ColPN_ProcessRateFunction.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_Unfolding.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_StParser.h"
#include "kr_ds/formulas/KR_DS_FormulaNames.h"

namespace {

using kr_formula::NameOf;

// How a transition class keeps its values: the table, and the firing function a cell is
// checked as ("" for a coloured rate function); schedules take three cells per set.
struct RateTable {
  wxString m_sTable;
  wxString m_sWrapper;
  // Also the step by which CheckTransRateFunction moves from one value set to the next.
  unsigned m_nCells = 1;
};

// False for a class that is not listed, with *p_pcTable left as it was.
bool RateTableOf(const wxString& p_sClass, RateTable* p_pcTable) {
  if (p_sClass == KR_DS_STOCHASTIC_TRANS || p_sClass == KR_DS_CONTINUOUS_TRANS)
    *p_pcTable = {wxT("FunctionList"), wxString(), 1};
  else if (p_sClass == KR_DS_IMMEDIATE_TRANS)
    *p_pcTable = {wxT("FunctionList"), wxT("ImmediateFiring"), 1};
  else if (p_sClass == KR_DS_DETERMINISTIC_TRANS)
    *p_pcTable = {wxT("DelayList"), wxT("TimedFiring"), 1};
  else if (p_sClass == KR_DS_SCHEDULED_TRANS)
    *p_pcTable = {wxT("PeriodicList"), wxT("FixedTimedFiring_Periodic"), 3};
  else
    return false;
  return true;
}

// The cell, or "" beyond the table.
wxString Cell(KR_DS_ColListAttribute* p_pcTable, unsigned p_nRow, unsigned p_nColumn) {
  // The bounds test matters for schedules, whose last set may run past the table. With 5 columns
  // the second set starts at column 4, and its cells 5 and 6 are read as "".
  return p_nRow < p_pcTable->GetRowCount() && p_nColumn < p_pcTable->GetColCount()
             ? p_pcTable->GetCell(p_nRow, p_nColumn)
             : wxString();
}

}  // namespace

// Column 0 of a row holds the predicate and the columns after it the value sets. The first
// predicate or function that does not pass ends the check; the rules on the number of predicates
// come last, once all rows are counted.
bool KR_CPN_SyntaxChecking::CheckTransRateFunction(KR_DS_Node* p_pcTransition) {
  if (!p_pcTransition) return false;
  const wxString l_sName = NameOf(p_pcTransition);
  RateTable l_cKind;
  if (!RateTableOf(p_pcTransition->GetClassName(), &l_cKind)) return false;
  auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(p_pcTransition->GetAttribute(l_cKind.m_sTable));
  if (!l_pcTable) return false;
  const wxString l_sTooFew =
      wxT("Predicates should be greater than or equal to one in the rate function. Error position: ") + l_sName;
  unsigned l_nCounted = 0;
  bool l_bTrue = false;
  for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount(); ++l_nRow) {
    const wxString l_sPredicate = l_pcTable->GetCell(l_nRow, 0);
    const wxString l_sPosition = wxT("Error Position: ") + l_sPredicate + wxT(" | ") + l_sName;
    const wxString l_sStripped = KR_CPN_Text::Stripped(l_sPredicate);
    // A row with a blank predicate is not counted, and its functions are not checked.
    if (l_sStripped.IsEmpty()) continue;
    if (l_sStripped == wxT("true")) l_bTrue = true;
    ++l_nCounted;
    if (!CheckPredicateInRateFunction(l_sPredicate, l_sPosition)) return false;
    // With three cells per set the sets start at columns 1, 4, 7 and so on; otherwise every column
    // from 1 is a set of its own.
    for (unsigned l_nCol = 1; l_nCol < l_pcTable->GetColCount(); l_nCol += l_cKind.m_nCells) {
      if (l_cKind.m_sWrapper.IsEmpty()) {
        if (!CheckFormula(p_pcTransition, Cell(l_pcTable, l_nRow, l_nCol), nullptr, true)) return false;
        continue;
      }
      // The cells become the arguments of the firing function: a schedule with cells 0, 5 and 100
      // is checked as "FixedTimedFiring_Periodic(0,5,100)".
      wxString l_sText = l_cKind.m_sWrapper + wxT("(");
      for (unsigned l_n = 0; l_n < l_cKind.m_nCells; ++l_n)
        l_sText << (l_n ? wxT(",") : wxT("")) << Cell(l_pcTable, l_nRow, l_nCol + l_n);
      l_sText << wxT(")");
      if (!CheckIDSRateFunction(l_sText, p_pcTransition)) return false;
    }
  }
  // "true" may only stand alone. One "true" row passes, while "true" beside "x=1", or two "true"
  // rows, gives a count of 2 and is refused.
  if (l_bTrue && l_nCounted >= 2) {
    KR_CPN_LOGERROR(wxT("Predicate true should be unique in the rate function. Error position: ") + l_sName);
    return false;
  }
  if (l_nCounted == 0) {
    KR_CPN_LOGERROR(l_sTooFew);
    return false;
  }
  return true;
}

// A predicate belongs to no place, so the colour set name passed on is empty. The last argument is
// true here and false for the colour expressions in CheckFormula.
bool KR_CPN_SyntaxChecking::CheckPredicateInRateFunction(const wxString& p_sPredicate,
                                                         const wxString& p_sErrorPosition) {
  return CheckExpression(p_sPredicate, p_sErrorPosition, wxString(), KR_DS_DISCRETE_PLACE, false, true);
}

// Checks a firing text without colour processing. The parser collects its complaints in
// m_asErrors, and they are logged together as one message.
bool KR_CPN_SyntaxChecking::CheckIDSRateFunction(const wxString& p_sText, KR_DS_Node* p_pcTransition) {
  const wxString l_sPosition = wxT(" Error position: ") + p_sText + wxT(" | ") + NameOf(p_pcTransition);
  KR_DS_StParser l_cParser;
  if (l_cParser.CheckFormulaFunction(p_sText, p_pcTransition, true)) return true;
  wxString l_sMessage = wxT("The formula \"") + p_sText + wxT("\" is incorrect. \n\nOccured problems:\n\n");
  for (const wxString& l_rsError : l_cParser.m_asErrors) l_sMessage << l_rsError << wxT("\n");
  KR_CPN_LOGERROR(l_sMessage + l_sPosition);
  return false;
}

// Checks a coloured rate function by taking the bracketed colour expressions out of the text and
// checking each against the colour set of its pre-place. For "k*P[x]" the single part has the
// expression "x" and the place P, so "x" is checked against P's colour set. The last two
// parameters are not used.
bool KR_CPN_SyntaxChecking::CheckFormula(KR_DS_Node* p_pcTransition, const wxString& p_sText,
                                         KR_DS_StParser*, bool) {
  // Works on its own text, because ProceedRateFunction puts placeholders where the brackets were.
  wxString l_sText = p_sText;
  std::map<wxString, wxString> l_mPrePlaces;
  GetPlacetoColorSet(p_pcTransition, l_mPrePlaces);
  KR_DS_ColPN_Unfolding l_cUnfolding;
  if (!l_cUnfolding.SumPlaceInstances(&l_mPrePlaces, l_sText, &m_cColorSetClass, true)) return false;
  KR_ColPN_ProcessRateFunction l_cProcess;
  // Has to come before ProceedRateFunction, which would take an unclosed "[" as an expression
  // reaching to the end of the text.
  if (!l_cProcess.CheckColoredRateFunction(l_sText, p_pcTransition)) return false;
  KR_ColPN_RateFunctionMap l_mParts;
  // This map starts empty, so the parts carry no colour set names; the loop below looks them up in
  // l_mPrePlaces instead.
  std::map<wxString, wxString> l_mNoPlaces;
  if (!l_cProcess.ProceedRateFunction(l_sText, p_pcTransition, l_mParts, l_mNoPlaces)) return false;
  const wxString l_sPosition = NameOf(p_pcTransition) + wxT(": Rate function");
  for (const auto& l_rPart : l_mParts) {
    const wxString& l_rsExpression = l_rPart.second.m_sColorExpression;
    auto l_it = l_mPrePlaces.find(l_rPart.second.m_sPlaceName);
    const wxString l_sColorSet = l_it == l_mPrePlaces.end() ? wxString() : l_it->second;
    // An expression without "val(" needs a place that is a pre-place with a colour set name. This
    // refusal logs no message of its own.
    if (l_rsExpression.find(wxT("val(")) == wxString::npos && l_sColorSet.IsEmpty()) return false;
    if (!CheckExpression(l_rsExpression, l_sPosition, l_sColorSet, KR_DS_DISCRETE_PLACE, false, false))
      return false;
  }
  return true;
}

// Follows the edges that end at the transition back to their sources. Entries are added to the map
// without clearing it, and a null transition adds none.
void KR_CPN_SyntaxChecking::GetPlacetoColorSet(KR_DS_Node* p_pcTransition,
                                               std::map<wxString, wxString>& p_rmPlaces) {
  if (!p_pcTransition) return;
  for (KR_DS_Edge* l_pcEdge : *p_pcTransition->GetTargetEdges()) {
    auto* l_pcSource = dynamic_cast<KR_DS_Node*>(l_pcEdge->GetSource());
    auto* l_pcSet = l_pcSource ? dynamic_cast<KR_DS_TextAttribute*>(l_pcSource->GetAttribute(KR_DS_CPN_COLORSETNAME))
                               : nullptr;
    // A source without a colour set (a coarse place, say) hides none of the pre-places after it.
    if (!l_pcSet) continue;
    p_rmPlaces[NameOf(l_pcSource)] = l_pcSet->GetValue();
  }
}

// Tells whether the text calls a declared function: the name must stand as a whole word with "("
// after it, spaces allowed between. For a function f, "f (x)" counts and "f+x" does not. With no
// function map the answer is false.
bool KR_CPN_SyntaxChecking::IsDefFunction(const wxString& p_sText) {
  if (!m_cColorSetClass.m_pmFunctions) return false;
  for (const auto& l_rFunction : *m_cColorSetClass.m_pmFunctions) {
    const wxString& l_rsName = l_rFunction.first;
    // An empty name would be found at every position of the text.
    if (l_rsName.IsEmpty()) continue;
    for (size_t l_nAt = p_sText.find(l_rsName); l_nAt != wxString::npos;
         l_nAt = p_sText.find(l_rsName, l_nAt + 1)) {
      // A match that continues a longer word is passed over, and the search goes on one character
      // later.
      if (l_nAt > 0 && KR_CPN_Text::IsWordChar(p_sText[l_nAt - 1])) continue;
      size_t l_nNext = l_nAt + l_rsName.length();
      if (l_nNext < p_sText.length() && KR_CPN_Text::IsWordChar(p_sText[l_nNext])) continue;
      while (l_nNext < p_sText.length() && KR_CPN_Text::IsSpace(p_sText[l_nNext])) ++l_nNext;
      if (l_nNext < p_sText.length() && p_sText[l_nNext] == wxT('(')) return true;
    }
  }
  return false;
}
