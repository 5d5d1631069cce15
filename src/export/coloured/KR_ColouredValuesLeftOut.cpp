/*
 * Gathers as readable text those values of a coloured net that an export does not carry over, one
 * entry per finding, in the caller's KR_ArcsLeftOut. Marking and rate tables hold their sets side
 * by side in columns, so the set in use comes from GetActiveColumn; guard and inscription tables
 * hold one set per row, so it comes from GetActiveList. The functions do not depend on each
 * other's results, and a caller combines those that fit what it writes. WarnOtherSets does so for
 * markings and rates and logs the outcome itself.
 */
#include "export/coloured/KR_ColouredValuesLeftOut.h"

#include <vector>

#include "leftout/KR_ArcsLeftOut.h"
#include "kr_core/kr_defines.h"
#include "kr_core/kr_utilities.h"
#include "kr_core/tools/KR_ColoredNetBuilder.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"

namespace {

// Null when the element has no attribute of this name or one of another type, so callers can probe
// a node for a table without knowing its class. The element itself must not be null.
KR_DS_ColListAttribute* TableOf(KR_Data* p_pcElement, const wxString& p_sName) {
  return dynamic_cast<KR_DS_ColListAttribute*>(p_pcElement->GetAttribute(p_sName));
}

// The set a column of a table begins: its label before ":" ("Spare: Marking"), "Main" for the
// first set's label without one.
wxString SetOfLabel(const wxString& p_sLabel) {
  // "Spare: Marking" gives "Spare", and "Marking" gives "Main".
  return p_sLabel.Find(wxT(':')) == wxNOT_FOUND ? wxString(wxT("Main")) : p_sLabel.BeforeFirst(wxT(':'));
}

// A transition's table of rates, weights, delays or schedules, what its values are called and
// whether a set takes three columns (a schedule); null for a node without one.
struct RateTable {
  KR_DS_ColListAttribute* m_pcTable = nullptr;
  const wxChar* m_pchWhat = wxT("rate");
  bool m_bPeriodic = false;
  // Column 0 belongs to no set. A schedule table of 7 columns holds (7 - 1) / 3 = 2 sets, any
  // other table of 3 columns holds 2. Without a table the count is 0, which keeps callers that
  // loop up to it away from the null pointer.
  unsigned Sets() const {
    if (!m_pcTable || m_pcTable->GetColCount() < 2) return 0;
    return m_bPeriodic ? (m_pcTable->GetColCount() - 1) / 3 : m_pcTable->GetColCount() - 1;
  }
  // Reads the label of the set's first column: set 1 of a schedule is labelled by column 4, set 1
  // of any other table by column 2. Needs a table, so call it only for a set below Sets().
  wxString SetName(unsigned p_nSet) const {
    return SetOfLabel(m_pcTable->GetColLabel(m_bPeriodic ? 3 * p_nSet + 1 : p_nSet + 1));
  }
};

// Tries the tables in a fixed order and takes the first one found; if none is there, the last
// assignment leaves the pointer null. The class name matters only for the wording, as immediate
// transitions share the rate table but call its values weights.
RateTable RateTableOf(KR_DS_Node* p_pcNode) {
  RateTable l_cTable;
  const wxString l_sClass = p_pcNode->GetClassName();
  if ((l_cTable.m_pcTable = TableOf(p_pcNode, wxT("DelayList")))) {
    l_cTable.m_pchWhat = wxT("delay");
  } else if ((l_cTable.m_pcTable = TableOf(p_pcNode, wxT("PeriodicList")))) {
    l_cTable.m_pchWhat = wxT("schedule");
    l_cTable.m_bPeriodic = true;
  } else if ((l_cTable.m_pcTable = TableOf(p_pcNode, KR_DS_CPN_RATEFUNCTIONLIST))) {
    if (l_sClass == KR_DS_IMMEDIATE_TRANS) l_cTable.m_pchWhat = wxT("weight");
  }
  return l_cTable;
}

// A null graph visits nothing, so functions that only walk nodes need no check of their own.
template <class VISIT>
void ForEachNode(KR_DS_Graph* p_pcGraph, VISIT p_fVisit) {
  if (!p_pcGraph) return;
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses())
    for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) p_fVisit(l_pcNode);
}

// The rows of a table of sets by row (column 0 the set, column 1 its value) other than the one
// written, as "its <what> set <set> <value>".
void OtherRows(KR_Data* p_pcElement, KR_DS_ColListAttribute* p_pcTable, const wxString& p_sWhat,
               KR_ColouredValuesLeftOut::Written p_eWritten, KR_ArcsLeftOut& p_rLeftOut) {
  if (!p_pcTable || p_pcTable->GetRowCount() < 2 || p_pcTable->GetColCount() < 2) return;
  // Row 0 counts as the written one when the caller writes the first row, and also when the active
  // row lies outside the table. With three rows and row 2 active, kFirst reports rows 1 and 2,
  // otherwise rows 0 and 1 are reported.
  const unsigned l_nWritten =
      p_eWritten == KR_ColouredValuesLeftOut::Written::kFirst || p_pcTable->GetActiveList() >= p_pcTable->GetRowCount()
          ? 0
          : p_pcTable->GetActiveList();
  for (unsigned r = 0; r < p_pcTable->GetRowCount(); ++r) {
    if (r == l_nWritten) continue;
    // A value of blanks only is shown as "(empty)", so the entry still says that the set exists.
    const wxString l_sValue = p_pcTable->GetCell(r, 1).Trim(true).Trim(false);
    p_rLeftOut.Add(KR_ArcsLeftOut::Element(p_pcElement) + wxT(": its ") + p_sWhat + wxT(" set ") +
                   p_pcTable->GetCell(r, 0) + wxT(" ") + (l_sValue.IsEmpty() ? wxString(wxT("(empty)")) : l_sValue));
  }
}

}  // namespace

// Returns one text per marking set not in use, and nothing for a null node or one without a
// marking table. A set with no row left after the filter is dropped entirely.
std::vector<wxString> KR_ColouredValuesLeftOut::OtherMarkingSetsOf(KR_DS_Node* p_pcPlace, Rows p_eRows) {
  std::vector<wxString> l_vSets;
  KR_DS_ColListAttribute* l_pcList = p_pcPlace ? TableOf(p_pcPlace, KR_DS_CPN_MARKINGLIST) : nullptr;
  if (!l_pcList) return l_vSets;
  // Set k holds its colours in column 2k and their counts in column 2k+1.
  for (unsigned l_nSet = 0; 2 * l_nSet + 1 < l_pcList->GetColCount(); ++l_nSet) {
    // The active column is compared with the set's index, not with a table column: 1 means the set
    // in columns 2 and 3.
    if (l_nSet == l_pcList->GetActiveColumn()) continue;
    std::vector<wxString> l_vTokens;
    for (unsigned r = 0; r < l_pcList->GetRowCount(); ++r) {
      const wxString l_sColour = l_pcList->GetCell(r, 2 * l_nSet);
      const wxString l_sCount = l_pcList->GetCell(r, 2 * l_nSet + 1).Trim(true).Trim(false);
      const bool l_bTokens = !l_sCount.IsEmpty() && l_sCount != wxT("0");
      // The count is compared as text, so a constant's name counts as tokens. For the rows (a, 2)
      // and (b, 0), kTokens keeps only the first; otherwise both stay, and only rows with neither
      // colour nor count are dropped.
      if (!l_bTokens && (p_eRows == Rows::kTokens || (l_sColour.IsEmpty() && l_sCount.IsEmpty()))) continue;
      l_vTokens.push_back(wxT("(") + l_sColour + wxT(", ") + l_sCount + wxT(")"));
    }
    if (!l_vTokens.empty())
      l_vSets.push_back(wxT("its marking set ") + SetOfLabel(l_pcList->GetColLabel(2 * l_nSet)) + wxT(" ") +
                        KR_ArcsLeftOut::Joined(l_vTokens, wxT(" ")));
  }
  return l_vSets;
}

void KR_ColouredValuesLeftOut::OtherMarkingSets(KR_DS_Graph* p_pcGraph, KR_ArcsLeftOut& p_rLeftOut) {
  ForEachNode(p_pcGraph, [&p_rLeftOut](KR_DS_Node* p_pcNode) {
    for (const wxString& l_sSet : OtherMarkingSetsOf(p_pcNode, Rows::kTokens))
      p_rLeftOut.Add(KR_ArcsLeftOut::Element(p_pcNode) + wxT(": ") + l_sSet);
  });
}

void KR_ColouredValuesLeftOut::OtherRateSets(KR_DS_Graph* p_pcGraph, KR_ArcsLeftOut& p_rLeftOut) {
  ForEachNode(p_pcGraph, [&p_rLeftOut](KR_DS_Node* p_pcNode) {
    const RateTable l_cTable = RateTableOf(p_pcNode);
    const unsigned l_nSets = l_cTable.Sets();
    // A single set has no alternative, so the loop runs only from two sets on. That also covers
    // nodes without a table, whose set count is 0.
    for (unsigned l_nSet = 0; l_nSets > 1 && l_nSet < l_nSets; ++l_nSet) {
      if (l_nSet == l_cTable.m_pcTable->GetActiveColumn()) continue;
      const wxString l_sValue = KR_ColoredNetBuilder::ValueSetText(l_cTable.m_pcTable, l_cTable.m_bPeriodic, l_nSet);
      p_rLeftOut.Add(KR_ArcsLeftOut::Element(p_pcNode) + wxT(": its ") + l_cTable.m_pchWhat + wxT(" set ") +
                     l_cTable.SetName(l_nSet) + wxT(" ") + (l_sValue.IsEmpty() ? wxString(wxT("(empty)")) : l_sValue));
    }
  });
}

void KR_ColouredValuesLeftOut::OtherGuardAndInscriptionSets(KR_DS_Graph* p_pcGraph, Written p_eWritten,
                                                            KR_ArcsLeftOut& p_rLeftOut) {
  ForEachNode(p_pcGraph, [&](KR_DS_Node* p_pcNode) {
    OtherRows(p_pcNode, TableOf(p_pcNode, KR_DS_CPN_GUARDLIST), wxT("guard"), p_eWritten, p_rLeftOut);
  });
  if (!p_pcGraph) return;
  // Edges are walked here directly, since ForEachNode covers nodes only; the same choice of
  // written row applies to guards and inscriptions.
  for (KR_DS_Edgeclass* l_pcClass : *p_pcGraph->GetEdgeclasses())
    for (KR_DS_Edge* l_pcEdge : *l_pcClass->GetElements())
      OtherRows(l_pcEdge, TableOf(l_pcEdge, KR_DS_CPN_INSCRIPTION), wxT("inscription"), p_eWritten, p_rLeftOut);
}

// Unlike OtherRateSets, this lists the set in use too, for output that has no rates at all.
void KR_ColouredValuesLeftOut::Rates(KR_DS_Graph* p_pcGraph, KR_ArcsLeftOut& p_rLeftOut) {
  ForEachNode(p_pcGraph, [&p_rLeftOut](KR_DS_Node* p_pcNode) {
    const RateTable l_cTable = RateTableOf(p_pcNode);
    const unsigned l_nSets = l_cTable.Sets();
    std::vector<wxString> l_vValues;
    for (unsigned l_nSet = 0; l_nSet < l_nSets; ++l_nSet) {
      const wxString l_sValue = KR_ColoredNetBuilder::ValueSetText(l_cTable.m_pcTable, l_cTable.m_bPeriodic, l_nSet);
      if (l_sValue.IsEmpty()) continue;
      // The set's name is added whenever the table has several sets, even if only one has a value:
      // "2" in Main beside an empty second set reads "2 (Main)".
      l_vValues.push_back(l_nSets > 1 ? l_sValue + wxT(" (") + l_cTable.SetName(l_nSet) + wxT(")") : l_sValue);
    }
    if (!l_vValues.empty())
      p_rLeftOut.Add(KR_ArcsLeftOut::Element(p_pcNode) + wxT(": its ") + l_cTable.m_pchWhat + wxT(" ") +
                     KR_ArcsLeftOut::Joined(l_vValues, wxT(", ")));
  });
}

void KR_ColouredValuesLeftOut::Parameters(KR_DS_Graph* p_pcGraph, KR_ArcsLeftOut& p_rLeftOut) {
  KR_DS_Nodeclass* l_pcClass = p_pcGraph ? p_pcGraph->GetNodeclass(KR_DS_PARAM) : nullptr;
  if (!l_pcClass) return;
  for (KR_DS_Node* l_pcNode : *l_pcClass->GetElements()) {
    KR_DS_ColListAttribute* l_pcTable = TableOf(l_pcNode, wxT("ParameterList"));
    std::vector<wxString> l_vValues;
    // Column 0 names the set and column 1 holds its value; the name is shown only when there are
    // several rows. A parameter without a usable table is still noted, by name alone.
    for (unsigned r = 0; l_pcTable && l_pcTable->GetColCount() > 1 && r < l_pcTable->GetRowCount(); ++r)
      l_vValues.push_back(l_pcTable->GetRowCount() > 1
                              ? l_pcTable->GetCell(r, 1) + wxT(" (") + l_pcTable->GetCell(r, 0) + wxT(")")
                              : l_pcTable->GetCell(r, 1));
    KR_DS_Attribute* l_pcName = l_pcNode->GetAttribute(wxT("Name"));
    p_rLeftOut.Add(wxT("the parameter ") + (l_pcName ? l_pcName->GetValueString() : wxString()) +
                   (l_vValues.empty() ? wxString() : wxT(" ") + KR_ArcsLeftOut::Joined(l_vValues, wxT(", "))));
  }
}

void KR_ColouredValuesLeftOut::WarnOtherSets(KR_DS_Graph* p_pcGraph, const wxString& p_sText) {
  KR_ArcsLeftOut l_cLeftOut;
  l_cLeftOut.KeepFirst(KR_ArcsLeftOut::SHOWN);
  OtherMarkingSets(p_pcGraph, l_cLeftOut);
  OtherRateSets(p_pcGraph, l_cLeftOut);
  // Both kinds of set go into one list, so there is at most one warning, and none when nothing was
  // left out.
  if (!l_cLeftOut.IsEmpty())
    KR_LOGWARNING_(l_cLeftOut.Text(p_sText + wxT(" of the unfolded net has only the marking and rate sets in use; "
                                                 "these are left out")));
}

void KR_ColouredValuesLeftOut::Declarations(KR_DS_Graph* p_pcGraph, KR_ArcsLeftOut& p_rLeftOut) {
  if (!p_pcGraph) return;
  KR_DS_ColListAttribute* l_pcAliases = p_pcGraph->GetFirstTable(KR_DS_CPN_ALIASCOLORSETCLASS, wxT("AliasColorsetList"));
  // The column count is tested before any cell is read, so a table that is too narrow adds
  // nothing. Rows without a name are passed over.
  for (unsigned r = 0; l_pcAliases && l_pcAliases->GetColCount() > 1 && r < l_pcAliases->GetRowCount(); ++r)
    if (!l_pcAliases->GetCell(r, 0).IsEmpty())
      p_rLeftOut.Add(wxT("the alias colour set ") + l_pcAliases->GetCell(r, 0) + wxT(" of ") +
                     l_pcAliases->GetCell(r, 1));
  if (KR_DS_ColListAttribute* l_pcConstants = p_pcGraph->GetFirstTable(KR_DS_CPN_CONSTANTCLASS, wxT("ConstantList")))
    for (unsigned r = 0; l_pcConstants->GetColCount() > 2 && r < l_pcConstants->GetRowCount(); ++r) {
      const wxString l_sType = l_pcConstants->GetCell(r, 1);
      // Constants whose type is exactly "int" or "double" are not noted; any other type is,
      // together with its value.
      if (l_sType == wxT("int") || l_sType == wxT("double")) continue;
      p_rLeftOut.Add(wxT("the constant ") + l_pcConstants->GetCell(r, 0) + wxT(" of the type ") + l_sType + wxT(" = ") +
                     l_pcConstants->GetCell(r, 2));
    }
}
