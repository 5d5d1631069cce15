/*
 * Fills the tables of a coloured net's places, transitions and arcs from plain texts, so that a
 * test can state a net in a few lines. The constructor sets the declarations, then nodes are made
 * and joined by arcs. A class that the net lacks is recorded as a test failure and gives null, so
 * a builder's result may be null.
 */
#include "ColCheckNets.h"

#include <gtest/gtest.h>

#include "DeclarationNets.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"

namespace ds_test {

namespace {

// Picks the attribute that holds a transition's values: delays for deterministic ones, periods for
// scheduled ones, and functions for every other class.
wxString ValueTable(const wxString& p_sClass) {
  if (p_sClass == KR_DS_DETERMINISTIC_TRANS) return wxT("DelayList");
  if (p_sClass == KR_DS_SCHEDULED_TRANS) return wxT("PeriodicList");
  return wxT("FunctionList");
}

KR_DS_Node* Named(KR_DS_Graph* p_pcGraph, const wxString& p_sClass, const wxString& p_sName) {
  KR_DS_Nodeclass* l_pcClass = p_pcGraph->GetNodeclass(p_sClass);
  // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
  // function that returns a pointer.
  EXPECT_NE(l_pcClass, nullptr) << p_sClass;
  if (!l_pcClass) return nullptr;
  KR_DS_Node* l_pcNode = l_pcClass->NewElement(1);
  l_pcNode->GetAttribute(wxT("Name"))->SetValueString(p_sName, true);
  return l_pcNode;
}

}  // namespace

ColNet::ColNet(KR_DS_Netclass* p_pcNetclass, const wxString& p_sDeclarations)
    : m_pcNetclass(p_pcNetclass), m_pcGraph(std::make_unique<KR_DS_Graph>(p_pcNetclass)) {
  // A constructor cannot use ASSERT either, so the net is still made when its declarations fail.
  EXPECT_TRUE(korvel_test::FillAllDeclarations(m_pcGraph.get(), p_sDeclarations));
}

ColNet::~ColNet() = default;

// Gives null for a null node and for an attribute that is missing or of another type, which lets
// callers pass a lookup straight on.
KR_DS_ColListAttribute* ColNet::Table(KR_DS_Node* p_pcNode, const wxString& p_sName) {
  return p_pcNode ? dynamic_cast<KR_DS_ColListAttribute*>(p_pcNode->GetAttribute(p_sName)) : nullptr;
}

void ColNet::SetRows(KR_DS_ColListAttribute* p_pcTable, const Rows& p_vRows) {
  // Leaves only this function: the caller goes on, with the failure recorded.
  ASSERT_NE(p_pcTable, nullptr);
  p_pcTable->Clear();
  for (const std::vector<wxString>& l_rvRow : p_vRows) {
    while (p_pcTable->GetColCount() < l_rvRow.size()) p_pcTable->AppendEmptyColum();
    // Columns are added but never taken away. A row of two cells in a table of four leaves the
    // last two as the empty row made them.
    const unsigned l_nRow = p_pcTable->AppendEmptyRow();
    for (unsigned l_nCol = 0; l_nCol < l_rvRow.size(); ++l_nCol) p_pcTable->SetCell(l_nRow, l_nCol, l_rvRow[l_nCol]);
  }
}

KR_DS_Node* ColNet::Place(const wxString& p_sName, const wxString& p_sColorSet, const Rows& p_vRows,
                          const wxString& p_sClass) {
  KR_DS_Node* l_pcPlace = Named(m_pcGraph.get(), p_sClass, p_sName);
  if (!l_pcPlace) return nullptr;
  l_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME)->SetValueString(p_sColorSet, true);
  SetRows(Table(l_pcPlace, KR_DS_CPN_MARKINGLIST), p_vRows);
  return l_pcPlace;
}

KR_DS_Node* ColNet::Transition(const wxString& p_sName, const wxString& p_sGuard, const Rows& p_vRows,
                               const wxString& p_sClass) {
  KR_DS_Node* l_pcTransition = Named(m_pcGraph.get(), p_sClass, p_sName);
  if (!l_pcTransition) return nullptr;
  // A transition class without a guard table is accepted, and the guard text is then dropped.
  if (KR_DS_ColListAttribute* l_pcGuard = Table(l_pcTransition, KR_DS_CPN_GUARDLIST)) {
    if (l_pcGuard->GetRowCount() == 0) l_pcGuard->AppendEmptyRow();
    // The text goes to column 1 of the first row, the cell after the row's first one.
    l_pcGuard->SetCell(0, 1u, p_sGuard);
  }
  if (!p_vRows.empty()) SetRows(Table(l_pcTransition, ValueTable(p_sClass)), p_vRows);
  return l_pcTransition;
}

// Null when the net has no such edge class. If only the inscription table is missing, the failure
// is recorded and the arc is still returned.
KR_DS_Edge* ColNet::Arc(KR_DS_Node* p_pcFrom, KR_DS_Node* p_pcTo, const wxString& p_sInscription,
                        const wxString& p_sClass) {
  KR_DS_Edgeclass* l_pcClass = m_pcGraph->GetEdgeclass(p_sClass);
  EXPECT_NE(l_pcClass, nullptr) << p_sClass;
  if (!l_pcClass) return nullptr;
  KR_DS_Edge* l_pcArc = l_pcClass->NewElement(1, nullptr, nullptr);
  l_pcArc->SetNodes(p_pcFrom, p_pcTo);
  auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(l_pcArc->GetAttribute(KR_DS_CPN_INSCRIPTION));
  EXPECT_NE(l_pcTable, nullptr);
  if (l_pcTable) {
    // The cell needs a row to stand in, and a new arc's table may have none.
    if (l_pcTable->GetRowCount() == 0) l_pcTable->AppendEmptyRow();
    l_pcTable->SetCell(0, 1u, p_sInscription);
  }
  return l_pcArc;
}

KR_CPN_UnfoldedArcInfo UnfoldedArc(const wxString& p_sPlace, const wxString& p_sColor, const wxString& p_sWeight,
                                   const wxString& p_sClass) {
  // Fields not set below keep the values of a default-made record.
  KR_CPN_UnfoldedArcInfo l_cArc;
  l_cArc.m_sColPlaceName = p_sPlace;
  l_cArc.m_sColor = p_sColor;
  l_cArc.m_sMultiplicity = p_sWeight;
  l_cArc.m_sArcType = p_sClass;
  return l_cArc;
}

}  // namespace ds_test
