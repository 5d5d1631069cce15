/*
 * Describes four conversions of stochastic nets as tables of class rules that the base class
 * carries out. The constructors build a table, partly with the shared helpers MergedTransitions
 * and IntoOneEdgeClass, and hand it over with SetTable. The place/transition and time targets also
 * set a palette of edge colours. Only the time target adds content of its own: its AddToTransition
 * reads the delay and period tables from the source node and writes new tables in the target's
 * layout through WriteTable.
 */
#include "export/conversions/KR_ExportStochPed.h"

#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"

namespace {

using Count = KR_ExportConversion::Count;
using ClassRule = KR_ExportConversion::ClassRule;

// The four transition classes, written as one class of that name counting them all.
std::vector<ClassRule> MergedTransitions(const wxString& p_sName) {
  // The four rules share the target name and Count::kGroup, which makes them one group. With 4
  // stochastic, 2 immediate, 1 deterministic and no scheduled transitions, the one class element
  // carries the count 7.
  std::vector<ClassRule> l_vRules;
  for (const wxString& l_sClass :
       {KR_DS_STOCHASTIC_TRANS, KR_DS_IMMEDIATE_TRANS, KR_DS_DETERMINISTIC_TRANS, KR_DS_SCHEDULED_TRANS})
    l_vRules.push_back({l_sClass, p_sName, Count::kGroup, true, true});
  return l_vRules;
}

// The plain and read edges into the one "Edge" element, counting the plain edges only; read
// edges doubled and drawn in their class's colour; the other kinds, which a plain arc would
// make arcs of another meaning, left out.
KR_ExportConversion::Table IntoOneEdgeClass() {
  // The table is returned by value, so a caller can still adjust its copy before SetTable, as the
  // place/transition conversion does with the count of the other nodes.
  KR_ExportConversion::Table l_cTable;
  l_cTable.m_vNodes = MergedTransitions(KR_DS_DISCRETE_TRANS);
  l_cTable.m_vEdges = {{KR_DS_EDGE, KR_DS_EDGE, Count::kOwn, true},
                       {KR_DS_INHIBITOR_EDGE, KR_DS_EDGE, Count::kOwn, true},
                       {KR_DS_EQUAL_EDGE, KR_DS_EDGE, Count::kOwn, true},
                       {KR_DS_RESET_EDGE, KR_DS_EDGE, Count::kOwn, true},
                       {KR_DS_READ_EDGE, KR_DS_EDGE, Count::kOwn, true}};
  l_cTable.m_bOtherEdges = false;
  // These sets are dropped in their source form. The time target still gets at the delays and
  // periods, because its AddToTransition reads them from the node and not from what was written.
  l_cTable.m_vTransitionLeftOut = {wxT("DelayList"), wxT("PeriodicList"), wxT("FunctionList")};
  l_cTable.m_vLeftOut = {wxT("Fixed")};
  // Neither target reads constants and functions of other than whole numbers.
  l_cTable.m_bWholeNumberMetadata = true;
  l_cTable.m_sDoubled = KR_DS_READ_EDGE;
  return l_cTable;
}

std::map<wxString, wxString> EdgeColours() {
  return {{KR_DS_READ_EDGE, wxT("143,188,143")},
          {KR_DS_INHIBITOR_EDGE, wxT("255,0,0")},
          {KR_DS_RESET_EDGE, wxT("255,0,255")},
          {KR_DS_EQUAL_EDGE, wxT("255,220,0")}};
}

// A table of those columns for the file, filled with the given rows.
void WriteTable(KR_ExportConversion* p_pcRoutine, KR_XmlWriterElement* p_pcElement, const wxString& p_sName,
                const std::vector<wxString>& p_vLabels, const std::vector<std::vector<wxString>>& p_vRows) {
  // The attribute lives for this call alone and belongs to no node. It exists so that the
  // routine's own WriteAttribute can give the new table the form of a stored one. The labels fix
  // the number of columns.
  KR_DS_ColListAttribute l_cTable(p_sName, 5, unsigned(p_vLabels.size()));
  for (unsigned c = 0; c < p_vLabels.size(); ++c) l_cTable.SetColLabel(c, p_vLabels[c]);
  for (const std::vector<wxString>& l_vRow : p_vRows) {
    // The returned index is the row that the cells go into. A row with fewer cells than there are
    // labels leaves its last cells as the empty row made them.
    const unsigned l_nRow = l_cTable.AppendEmptyRow();
    for (unsigned c = 0; c < l_vRow.size(); ++c) l_cTable.SetCell(l_nRow, c, l_vRow[c]);
  }
  p_pcRoutine->WriteAttribute(&l_cTable, p_pcElement);
}

// The rows of a table attribute of the node, with the given columns of each; none when the
// node has no such table.
std::vector<std::vector<wxString>> RowsOf(KR_DS_ColListAttribute* p_pcTable, std::initializer_list<unsigned> p_lColumns) {
  std::vector<std::vector<wxString>> l_vRows;
  // A missing table gives no rows, so the table written from the result has its column labels and
  // nothing below them.
  if (!p_pcTable) return l_vRows;
  for (unsigned r = 0; r < p_pcTable->GetRowCount(); ++r) {
    std::vector<wxString> l_vRow;
    // Cells are taken in the order of p_lColumns, which also renumbers them: with {0, 1, 3} the
    // source's column 3 becomes column 2 of the result and its column 2 is dropped.
    for (unsigned c : p_lColumns) l_vRow.push_back(p_pcTable->GetCell(r, c));
    l_vRows.push_back(l_vRow);
  }
  return l_vRows;
}

}  // namespace

KR_ExportStochPed2ContPed::KR_ExportStochPed2ContPed()
    : KR_ExportConversion({KR_DS_SPN_CLASS}, KR_DS_CONTINUOUSPED_CLASS,
                          {wxT("Export to Continuous Petri Net"),
                           wxT("Export a Stochastic Petri Net into Continuous Petri Net Format"), wxT("cpn"),
                           wxT("Continuous Petri Net Files")}) {
  Table l_cTable;
  l_cTable.m_vNodes = MergedTransitions(KR_DS_CONTINUOUS_TRANS);
  for (const ClassRule& l_rRule : std::vector<ClassRule>{{KR_DS_DISCRETE_PLACE, KR_DS_CONTINUOUS_PLACE},
                                                         {KR_DS_PARAM, KR_DS_PARAM},
                                                         {KR_DS_COARSE_PARAMETER, KR_DS_COARSE_PARAMETER},
                                                         {KR_DS_COARSE_PLACE, KR_DS_COARSE_PLACE},
                                                         {KR_DS_COARSE_TRANSITION, KR_DS_COARSE_TRANSITION},
                                                         {wxT("Comment"), wxT("Comment")}})
    l_cTable.m_vNodes.push_back(l_rRule);
  // The node list above is closed: as with the edges below, a class without a rule is not written.
  // A node class that is to survive this conversion needs its own rule, even if its name stays the
  // same.
  l_cTable.m_bOtherNodes = false;
  // The continuous class has no equal or reset arcs: they are left out.
  l_cTable.m_vEdges = {{KR_DS_EDGE, KR_DS_EDGE},
                       {KR_DS_INHIBITOR_EDGE, KR_DS_INHIBITOR_EDGE},
                       {KR_DS_READ_EDGE, KR_DS_READ_EDGE},
                       {KR_DS_MODIFIER_EDGE, KR_DS_MODIFIER_EDGE}};
  l_cTable.m_bOtherEdges = false;
  // FunctionList is absent from this list on purpose of the target: a continuous transition has a
  // rate as well, so the rate functions go along. The extended, place/transition and time targets
  // drop them.
  l_cTable.m_vTransitionLeftOut = {wxT("DelayList"), wxT("PeriodicList")};
  SetTable(l_cTable);
}

KR_ExportStochPed2ExtPT::KR_ExportStochPed2ExtPT()
    : KR_ExportConversion({KR_DS_SPN_CLASS}, KR_DS_EXTPN_CLASS,
                          {wxT("Export to Extended Petri Net"),
                           wxT("Export a Stochastic Petri Net into Extended PT Net Format"), wxT("xpn"),
                           wxT("Extended PT Net Files")}) {
  Table l_cTable;
  l_cTable.m_vNodes = MergedTransitions(KR_DS_DISCRETE_TRANS);
  l_cTable.m_eOtherNodeCount = Count::kNone;
  l_cTable.m_vEdges = {{KR_DS_MODIFIER_EDGE, wxEmptyString}};
  l_cTable.m_vTransitionLeftOut = {wxT("FunctionList"), wxT("DelayList"), wxT("PeriodicList")};
  l_cTable.m_bWholeNumberMetadata = true;
  SetTable(l_cTable);
}

KR_ExportStochPed2Ped::KR_ExportStochPed2Ped()
    : KR_ExportConversion({KR_DS_SPN_CLASS}, KR_DS_PN_CLASS,
                          {wxT("Export to Petri Net"), wxT("Export a Stochastic Petri Net into Simple Petri Net Format"),
                           wxT("pn"), wxT("Simple Petri Net Files")}) {
  Table l_cTable = IntoOneEdgeClass();
  l_cTable.m_eOtherNodeCount = Count::kNone;
  SetTable(l_cTable);
  m_mPalette = EdgeColours();
}

KR_ExportStochPed2TimePT::KR_ExportStochPed2TimePT()
    : KR_ExportConversion({KR_DS_SPN_CLASS}, KR_DS_TIMEPN_CLASS,
                          {wxT("Export to Time Petri Net"),
                           wxT("Export a Stochastic Petri Net into Time Petri Net Format"), wxT("tpn"),
                           wxT("Time Petri Net Files")}) {
  SetTable(IntoOneEdgeClass());
  m_mPalette = EdgeColours();
}

// Both tables are written for a transition of any class, and its class decides which one carries
// real values. A deterministic transition with the delay row (Main, 5) gets the duration (Main, 5)
// and the interval (Main, ?, ?). A scheduled one with the cells Main, 10, 2, 50 gets the duration
// (Main, 0) and the interval (Main, 10, 50). Stochastic and immediate transitions get both default
// rows.
void KR_ExportStochPed2TimePT::AddToTransition(KR_DS_Node* p_pcNode, KR_XmlWriterElement* p_pcElement) {
  const wxString l_sClass = p_pcNode->GetClassName();
  WriteTable(this, p_pcElement, wxT("Duration"), {wxT("Duration List"), wxT("Duration")},
             l_sClass == KR_DS_DETERMINISTIC_TRANS ? RowsOf(TableOf(p_pcNode, wxT("DelayList")), {0, 1})
                                                   : std::vector<std::vector<wxString>>{{wxT("Main"), wxT("0")}});
  WriteTable(this, p_pcElement, wxT("Interval"), {wxT("Interval List"), wxT("EFT"), wxT("LFT")},
             l_sClass == KR_DS_SCHEDULED_TRANS
                 ? RowsOf(TableOf(p_pcNode, wxT("PeriodicList")), {0, 1, 3})
                 : std::vector<std::vector<wxString>>{{wxT("Main"), wxT("?"), wxT("?")}});
}
