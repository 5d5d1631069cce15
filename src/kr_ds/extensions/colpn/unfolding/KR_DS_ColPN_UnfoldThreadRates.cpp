// The worker's rate functions: the rate, weight, delay and schedule tables of a transition
// row by row, and the functions of one binding, written over unfolded places only.
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ErrorSink.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_UnfoldThread.h"

namespace {

// The cell, or "" beyond the table.
wxString Cell(KR_DS_ColListAttribute* p_pcTable, unsigned p_nRow, unsigned p_nColumn) {
  // Both indexes are checked against the table, so a caller may ask for a column past the end. The
  // schedule maker below relies on that when it reads p_nColumn + 1 and p_nColumn + 2: a missing
  // cell becomes an empty argument.
  return p_nRow < p_pcTable->GetRowCount() && p_nColumn < p_pcTable->GetColCount() ? p_pcTable->GetCell(p_nRow, p_nColumn)
                                                                                    : wxString();
}

// The characters that may stand around a place name in a rate function.
bool IsDelimiter(wxUniChar p_c) { return wxString(wxT("()+*/^=<>!%&|,-")).Find(p_c) != wxNOT_FOUND; }

// A rate function longer than this is broken into lines after a ")".
const size_t MAX_LINE = 300;

}  // namespace

// Each collector returns true at once when the transition's class is not its own, so one call is
// enough for every class, and a class that none of them handles adds no rows. The first false ends
// the chain and is passed on to the caller.
bool KR_DS_ColPN_UnfoldThread::CollectRateFunction() {
  if (!CollectStochContRateFunction()) return false;
  return CollectImmRateFunction() && CollectDetRateFunction() && CollectScheduleRateFunction();
}

// Turns each table row into several expressions: one PLACE_REF for each coloured place used in its
// functions, then the RATE_ROW itself. ProcessRateFunction later joins them again through the
// predicate text and the set index, so both must be stored the same way on either side.
bool KR_DS_ColPN_UnfoldThread::CollectStochContRateFunction() {
  if (m_sTransNodeClass != KR_DS_STOCHASTIC_TRANS && m_sTransNodeClass != KR_DS_CONTINUOUS_TRANS) return true;
  auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(m_pcCurTrans->GetAttribute(KR_DS_CPN_RATEFUNCTIONLIST));
  if (!l_pcTable || l_pcTable->GetColCount() == 0) {
    KR_CPN_LOGERROR(wxT("The transition '") + m_sTransName + wxT("' has no rate function table."));
    return false;
  }
  // Column 0 holds the predicate and every further column one function set: a table of 3 columns
  // has 2 sets.
  m_nFunctionSetCount = l_pcTable->GetColCount() - 1;
  KR_ColPN_ProcessRateFunction l_cProcess;
  for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount(); ++l_nRow) {
    KR_CPN_Expression l_cRow;
    l_cRow.m_eExprType = KR_CPN_EXPR_RATE_ROW;
    l_cRow.m_sExpression = l_pcTable->GetCell(l_nRow, 0);
    // A row without a predicate is left out together with its functions.
    if (l_cRow.m_sExpression.IsEmpty()) continue;
    l_cRow.m_sPosition = m_sTransName;
    for (unsigned l_nColumn = 1; l_nColumn < l_pcTable->GetColCount(); ++l_nColumn) {
      wxString l_sFunction = l_pcTable->GetCell(l_nRow, l_nColumn);
      KR_ColPN_RateFunctionMap l_mParts;
      // The parts are taken from the cell before the # sums are written out below. A cell that
      // cannot be processed fails the whole transition, not just its row.
      if (!l_cProcess.ProceedRateFunction(l_sFunction, m_pcCurTrans, l_mParts, m_mPlace2ColorSet)) return false;
      for (const auto& l_rPart : l_mParts) {
        KR_CPN_Expression l_cReference;
        l_cReference.m_eExprType = KR_CPN_EXPR_PLACE_REF;
        l_cReference.m_sExpression = l_rPart.second.m_sColorExpression;
        // A place missing from the pre-place map leaves the colour set name empty; the reference
        // is still stored.
        const auto l_itSet = m_mPrePlace2ColorSet.find(l_rPart.second.m_sPlaceName);
        l_cReference.m_sColorSetName = l_itSet == m_mPrePlace2ColorSet.end() ? wxString() : l_itSet->second;
        // The row's predicate serves as the key by which ProcessRateFunction finds the references
        // of a row.
        l_cReference.m_sPredicate = l_cRow.m_sExpression;
        // Column 1 is set 0. The same number indexes m_vsFunctions and m_vmPlaceholders, which
        // grow by one entry each per column and must stay parallel.
        l_cReference.m_nSetIndex = l_nColumn - 1;
        l_cReference.m_sPosition = m_sTransName;
        m_vExpressions.push_back(l_cReference);
      }
      // Writes each # sum out over the unfolded names, so the stored function no longer holds any.
      // Only places in m_mPrePlace2ColorSet are accepted as its parameter.
      if (!KR_DS_ColPN_Unfolding::SumPlaceInstances(&m_mPrePlace2ColorSet, l_sFunction, &m_cColorSetClass, false)) return false;
      l_cRow.m_vsFunctions.push_back(l_sFunction);
      l_cRow.m_vmPlaceholders.push_back(l_mParts);
    }
    m_vExpressions.push_back(l_cRow);
  }
  return true;
}

namespace {

// The rows of a table of plain firing functions: each row's cells as written, or made by the
// function maker from the row and the first column of a set.
template <typename Make>
bool CollectPlainRows(KR_DS_Node* p_pcTransition, const wxString& p_sTable, const wxString& p_sName,
                      unsigned p_nCellsPerSet, uint32_t& p_rnSets, std::vector<KR_CPN_Expression>& p_rvExpressions,
                      Make p_fMake) {
  // The cast gives null both for a missing attribute and for one of another type; the two cases
  // share one error.
  auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(p_pcTransition->GetAttribute(p_sTable));
  if (!l_pcTable || l_pcTable->GetColCount() == 0) {
    KR_CPN_LOGERROR(wxT("The transition '") + p_sName + wxT("' has no table '") + p_sTable + wxT("'."));
    return false;
  }
  // The predicate column is taken off before dividing. With 3 cells per set, 7 columns give (7 -
  // 1) / 3 = 2 sets.
  p_rnSets = (l_pcTable->GetColCount() - 1) / p_nCellsPerSet;
  for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount(); ++l_nRow) {
    KR_CPN_Expression l_cRow;
    l_cRow.m_eExprType = KR_CPN_EXPR_RATE_ROW;
    l_cRow.m_sExpression = l_pcTable->GetCell(l_nRow, 0);
    if (l_cRow.m_sExpression.IsEmpty()) continue;
    l_cRow.m_sPosition = p_sName;
    // Steps from the first cell of one set to the first cell of the next: columns 1 and 4 for 3
    // cells per set and 7 columns. The maker reads the remaining cells of the set itself.
    for (unsigned l_nColumn = 1; l_nColumn < l_pcTable->GetColCount(); l_nColumn += p_nCellsPerSet)
      l_cRow.m_vsFunctions.push_back(p_fMake(l_pcTable, l_nRow, l_nColumn));
    p_rvExpressions.push_back(l_cRow);
  }
  return true;
}

}  // namespace

bool KR_DS_ColPN_UnfoldThread::CollectImmRateFunction() {
  if (m_sTransNodeClass != KR_DS_IMMEDIATE_TRANS) return true;
  return CollectPlainRows(m_pcCurTrans, KR_DS_CPN_RATEFUNCTIONLIST, m_sTransName, 1, m_nFunctionSetCount, m_vExpressions,
                          [](KR_DS_ColListAttribute* p_pcTable, unsigned p_nRow, unsigned p_nColumn) {
                            return Cell(p_pcTable, p_nRow, p_nColumn);
                          });
}

bool KR_DS_ColPN_UnfoldThread::CollectDetRateFunction() {
  if (m_sTransNodeClass != KR_DS_DETERMINISTIC_TRANS) return true;
  return CollectPlainRows(m_pcCurTrans, wxT("DelayList"), m_sTransName, 1, m_nFunctionSetCount, m_vExpressions,
                          [](KR_DS_ColListAttribute* p_pcTable, unsigned p_nRow, unsigned p_nColumn) {
                            return Cell(p_pcTable, p_nRow, p_nColumn);
                          });
}

bool KR_DS_ColPN_UnfoldThread::CollectScheduleRateFunction() {
  if (m_sTransNodeClass != KR_DS_SCHEDULED_TRANS) return true;
  // Three neighbouring cells make one set here, and the maker joins them into a single
  // FixedTimedFiring_Periodic call, so later steps handle a schedule like any other one-text
  // function.
  return CollectPlainRows(m_pcCurTrans, wxT("PeriodicList"), m_sTransName, 3, m_nFunctionSetCount, m_vExpressions,
                          [](KR_DS_ColListAttribute* p_pcTable, unsigned p_nRow, unsigned p_nColumn) {
                            return wxT("FixedTimedFiring_Periodic(") + Cell(p_pcTable, p_nRow, p_nColumn) + wxT(",") +
                                   Cell(p_pcTable, p_nRow, p_nColumn + 1) + wxT(",") +
                                   Cell(p_pcTable, p_nRow, p_nColumn + 2) + wxT(")");
                          });
}

// Makes the functions of one binding in two steps: coloured references get their colour first,
// then plain place names become sums over the colours on the input arcs. The m_vEvalValues of the
// expressions must already belong to this binding.
bool KR_DS_ColPN_UnfoldThread::ProcessRateFunction(KR_CPN_Expression* p_pcRow,
                                                              std::vector<wxString>& p_rvFunctions, bool p_bFlag) {
  if (m_sTransNodeClass == KR_DS_STOCHASTIC_TRANS || m_sTransNodeClass == KR_DS_CONTINUOUS_TRANS) {
    for (const KR_CPN_Expression& l_rcExpr : m_vExpressions) {
      if (l_rcExpr.m_eExprType != KR_CPN_EXPR_PLACE_REF || l_rcExpr.m_sPredicate != p_pcRow->m_sExpression) continue;
      if (l_rcExpr.m_nSetIndex >= p_pcRow->m_vmPlaceholders.size()) continue;
      // A reference without a value cannot be turned into an unfolded place, so the binding fails
      // with an error that names it.
      if (l_rcExpr.m_vEvalValues.empty()) {
        KR_CPN_LOGERROR(wxT("The colour expression [") + l_rcExpr.m_sExpression + wxT("] of a rate function of '") +
                        m_sTransName + wxT("' has no colour of its place under the binding ") + m_sBindingText +
                        wxT("."));
        return false;
      }
      // The colour is written into the row's own placeholders, so the row changes with each
      // binding and the next call overwrites the value. Only the first evaluated value is used,
      // and every part with the same colour expression receives it.
      for (auto& l_rPart : p_pcRow->m_vmPlaceholders[l_rcExpr.m_nSetIndex])
        if (l_rPart.second.m_sColorExpression == l_rcExpr.m_sExpression)
          l_rPart.second.m_sColorValue = l_rcExpr.m_vEvalValues.front().m_ColorValue;
    }
    p_rvFunctions.resize(p_pcRow->m_vsFunctions.size());
    KR_ColPN_ProcessRateFunction l_cProcess;
    for (size_t l_n = 0; l_n < p_rvFunctions.size(); ++l_n) {
      p_rvFunctions[l_n] = p_pcRow->m_vsFunctions[l_n];
      if (l_n < p_pcRow->m_vmPlaceholders.size() &&
          !l_cProcess.ReplaceRateFunction(p_rvFunctions[l_n], p_pcRow->m_vmPlaceholders[l_n], &m_cColorSetClass, p_bFlag))
        return false;
    }
  } else {
    // Rows of the other classes carry no placeholders; their texts go straight to the place name
    // step.
    p_rvFunctions = p_pcRow->m_vsFunctions;
  }
  std::map<wxString, std::vector<wxString>> l_mPlaces;
  CollectPlace2ColorMapforATransition(l_mPlaces);
  std::vector<wxString> l_vResult;
  GenerateUnfoledRateFunction(l_mPlaces, p_rvFunctions, l_vResult);
  for (size_t l_n = 0; l_n < l_vResult.size() && l_n < p_rvFunctions.size(); ++l_n) p_rvFunctions[l_n] = l_vResult[l_n];
  return true;
}

void KR_DS_ColPN_UnfoldThread::CollectPlace2ColorMapforATransition(
    std::map<wxString, std::vector<wxString>>& p_rmPlaces) {
  for (const KR_CPN_Expression& l_rcExpr : m_vExpressions) {
    if (l_rcExpr.m_eExprType != KR_CPN_EXPR_INPUT_ARC) continue;
    // Discrete places count with the integer multiplicity, all others with the floating-point one.
    // Colours with a multiplicity of zero or less are dropped.
    const bool l_bDiscrete = l_rcExpr.m_sPlaceNodeClass == KR_DS_DISCRETE_PLACE;
    std::vector<wxString> l_vColors;
    for (const KR_CPN_EvaluatedSingleValue& l_rcValue : l_rcExpr.m_vEvalValues)
      if (l_bDiscrete ? l_rcValue.m_Multiplicity > 0 : l_rcValue.m_DoubleMultiplicity > 0)
        l_vColors.push_back(l_rcValue.m_ColorValue);
    // A place is entered even when no colour is left, because GenerateUnfoledRateFunction can
    // write 0 only for places it finds in the map.
    p_rmPlaces[l_rcExpr.m_sPlaceName] = l_vColors;
  }
}

// Turns the characters of a tuple colour into underscores: P_(1,2) becomes P__1_2_.
void KR_DS_ColPN_UnfoldThread::ModifyPlaceName(wxString& p_sText) {
  p_sText.Replace(wxT("("), wxT("_"));
  p_sText.Replace(wxT(")"), wxT("_"));
  p_sText.Replace(wxT(","), wxT("_"));
}

void KR_DS_ColPN_UnfoldThread::GenerateUnfoledRateFunction(
    const std::map<wxString, std::vector<wxString>>& p_mPlaces, const std::vector<wxString>& p_vFunctions,
    std::vector<wxString>& p_rvResult) {
  // Shared by all functions of the call, so placeholder numbers run on from one function to the
  // next.
  std::vector<wxString> l_vSums;
  for (wxString l_sText : p_vFunctions) {
    wxString l_sCompact;
    // Blanks are not delimiters, so they must go before the search: in "P * 2" the name P would
    // otherwise fail the test on its right side.
    for (wxUniChar l_c : l_sText)
      if (l_c != wxT(' ') && l_c != wxT('\t') && l_c != wxT('\n')) l_sCompact << l_c;
    l_sText = l_sCompact;
    // Every place name standing between delimiters (or the ends of the text) becomes a
    // placeholder first, so that a sum put in never meets the next place's search. The name is
    // matched as written, character by character: no pattern is built from it.
    for (const auto& l_rPlace : p_mPlaces) {
      const wxString& l_rsPlace = l_rPlace.first;
      if (l_rsPlace.IsEmpty()) continue;
      wxString l_sSum;
      for (const wxString& l_rsColor : l_rPlace.second) l_sSum << (l_sSum.IsEmpty() ? wxT("") : wxT("+")) << l_rsPlace << wxT("_") << l_rsColor;
      // Has to run before the outer brackets are added, since it would turn those into underscores
      // too.
      ModifyPlaceName(l_sSum);
      // A place without colours under this binding adds nothing.
      if (l_sSum.IsEmpty()) l_sSum = wxT("0");
      // Brackets keep several colours together as one operand: 2*P with colours a and b becomes
      // 2*(P_a+P_b). A single name or the 0 needs none.
      if (l_rPlace.second.size() > 1) l_sSum = wxT("(") + l_sSum + wxT(")");
      bool l_bUsed = false;
      const wxString l_sPlaceholder = wxString::Format(wxT("##%u##"), static_cast<unsigned>(l_vSums.size()));
      // For place P in "P1+P", the hit at 0 is refused because 1 follows it, and the one at 3 is
      // replaced. Names already unfolded, such as P_a, stay as they are because the underscore is
      // no delimiter. Neither is #, so a place called 0 is not found inside ##0##.
      for (size_t l_nAt = l_sText.find(l_rsPlace); l_nAt != wxString::npos; l_nAt = l_sText.find(l_rsPlace, l_nAt)) {
        const size_t l_nEnd = l_nAt + l_rsPlace.length();
        const bool l_bBefore = l_nAt == 0 || IsDelimiter(l_sText[l_nAt - 1]);
        const bool l_bAfter = l_nEnd == l_sText.length() || IsDelimiter(l_sText[l_nEnd]);
        if (!l_bBefore || !l_bAfter) {
          ++l_nAt;
          continue;
        }
        l_sText = l_sText.Left(l_nAt) + l_sPlaceholder + l_sText.Mid(l_nEnd);
        l_nAt += l_sPlaceholder.length();
        l_bUsed = true;
      }
      // The number advances only when the placeholder was really put in; otherwise the next place
      // takes the same number.
      if (l_bUsed) l_vSums.push_back(l_sSum);
    }
    for (size_t l_n = l_vSums.size(); l_n-- > 0;)
      l_sText.Replace(wxString::Format(wxT("##%u##"), static_cast<unsigned>(l_n)), l_vSums[l_n]);
    // Long functions are broken after a ")" until the rest is short enough.
    wxString l_sOut;
    // Each round cuts after the first ")" of the rest, so a piece may be short. A text of exactly
    // 300 characters stays whole, and a rest without ")" is kept as one line whatever its length.
    while (l_sText.length() > MAX_LINE) {
      const int l_nClose = l_sText.Find(wxT(')'));
      if (l_nClose == wxNOT_FOUND) break;
      l_sOut << l_sText.Left(static_cast<size_t>(l_nClose) + 1) << wxT("\n");
      l_sText = l_sText.Mid(static_cast<size_t>(l_nClose) + 1);
    }
    p_rvResult.push_back(l_sOut + l_sText);
  }
}
