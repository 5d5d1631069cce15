/*
 * Walks the graph's node classes, takes those that have a rate table, and gives each row of each
 * transition's table to one parser as formula text. RateTableOf decides both whether a class takes
 * part and which attribute holds its rows, while FormulaOfRow rebuilds the call that a row's cells
 * stand for. A refused row only sets a flag, so one pass can report several bad rows before the
 * result is returned.
 */
#include "kr_ds/extensions/HybridPN/KR_DS_CheckTransitions.h"

#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/ext_SPN/KR_DS_StParser.h"

namespace {

// The rate table of a checked transition class; empty for the classes that are not checked.
wxString RateTableOf(const wxString& p_sClass) {
  if (p_sClass == KR_DS_STOCHASTIC_TRANS || p_sClass == KR_DS_CONTINUOUS_TRANS || p_sClass == KR_DS_IMMEDIATE_TRANS)
    return wxT("FunctionList");
  if (p_sClass == KR_DS_DETERMINISTIC_TRANS) return wxT("DelayList");
  if (p_sClass == KR_DS_SCHEDULED_TRANS) return wxT("PeriodicList");
  return wxEmptyString;
}

// The formula a row of the table stands for.
wxString FormulaOfRow(const wxString& p_sClass, KR_DS_ColListAttribute* p_pcTable, unsigned p_nRow) {
  if (p_sClass == KR_DS_IMMEDIATE_TRANS) return wxT("ImmediateFiring(") + p_pcTable->GetCell(p_nRow, 1) + wxT(")");
  if (p_sClass == KR_DS_DETERMINISTIC_TRANS) return wxT("TimedFiring(") + p_pcTable->GetCell(p_nRow, 1) + wxT(")");
  // Cells 1 to 3 become the arguments in column order: a row with 0, 5 and 20 there reads as
  // "FixedTimedFiring_Periodic(0,5,20)". Column 0 is not part of the formula.
  if (p_sClass == KR_DS_SCHEDULED_TRANS)
    return wxT("FixedTimedFiring_Periodic(") + p_pcTable->GetCell(p_nRow, 1) + wxT(",") + p_pcTable->GetCell(p_nRow, 2) +
           wxT(",") + p_pcTable->GetCell(p_nRow, 3) + wxT(")");
  return p_pcTable->GetCell(p_nRow, 1);
}

}  // namespace

bool KR_DS_CheckTransitions::CheckRateFunction() {
  KR_CHECK_POINTER(m_pcGraph, return false);
  // On the checked net: a parser without one sees neither pre-places nor constants.
  KR_DS_StParser l_cParser(m_pcGraph);
  bool l_bFailed = false;
  for (KR_DS_Nodeclass* l_pcClass : *m_pcGraph->GetNodeclasses()) {
    const wxString l_sClass = l_pcClass->GetName();
    const wxString l_sTable = RateTableOf(l_sClass);
    if (l_sTable.IsEmpty()) continue;
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
      auto* l_pcColList = dynamic_cast<KR_DS_ColListAttribute*>(l_pcNode->GetAttribute(l_sTable));
      // The cast also gives null for an attribute of another type. Transitions after this one are
      // then not looked at.
      KR_CHECK_POINTER(l_pcColList, return false);
      for (unsigned l_nRow = 0; l_nRow < l_pcColList->GetRowCount(); ++l_nRow) {
        const wxString l_sFormula = FormulaOfRow(l_sClass, l_pcColList, l_nRow);
        if (l_cParser.CheckFormulaFunction(l_sFormula, l_pcNode, false)) continue;
        wxString l_sText = wxT("The formula \"") + l_sFormula + wxT("\" is incorrect. \n\nOccured problems:\n\n");
        for (const wxString& l_sName : l_cParser.m_asErrors) l_sText << l_sName << wxT("\n");
        // This line closes the list of names, so it is left out when the parser refused the row
        // without naming any.
        if (!l_cParser.m_asErrors.IsEmpty()) l_sText << wxT("Is not a pre-place or a parameter");
        KR_DS_Attribute* l_pcName = l_pcNode->GetAttribute(wxT("Name"));
        // The transition's name leads the message, as in "T1: The formula ...", because the
        // formula alone does not tell which transition it belongs to.
        l_sText = (l_pcName ? l_pcName->GetValueString() : wxString()) + wxT(": ") + l_sText;
        KR_LOGERROR_(KR_AT(l_sText));
        l_bFailed = true;
      }
    }
  }
  return !l_bFailed;
}
