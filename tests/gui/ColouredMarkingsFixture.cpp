/*
 * Prepares a hybrid net whose places share one enum colour set, and lets tests write and read the
 * tables of its elements as plain strings. SetUp replaces the declarations first, then picks and
 * renames the nodes, and last gives the places their colour set and marking. SetTable and Cells
 * are counterparts: one builds a table from rows of cells, the other flattens it into one string
 * per row. Both go through TableOf, while the declaration tables of the net have their own lookup.
 */
#include "ColouredMarkingsFixture.h"

#include <wx/grid.h>

#include <iterator>

#include "DeclarationNets.h"
#include "DialogAnswers.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadata.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"

void ColouredMarkings::SetUp() {
  ViewTest::SetUp();
  Open("two_tanks.colhpn");
  for (const wxChar* l_pchTable : {wxT("ColorsetList"), wxT("StructuredColorsetList"), wxT("AliasColorsetList"),
                                   wxT("ConstantList"), wxT("VariableList"), wxT("FunctionList")})
    Declarations(l_pchTable)->Clear();
  ASSERT_TRUE(korvel_test::FillDeclarations(m_pcGraph, wxT("colorset: Dot | dot | dot\n"
                                                           "colorset: AB | enum | a,b\n"
                                                           "variable: x | AB\n")));
  // Row 1 is AB, since Dot fills row 0 of the cleared table.
  Declarations(wxT("ColorsetList"))->SetCell(1, 3, wxT("red"));
  Declarations(wxT("ColorsetList"))->SetCell(1, 4, wxT("1"));
  KR_DS_ColListAttribute* l_pcAlias = Declarations(wxT("AliasColorsetList"));
  const unsigned l_nRow = l_pcAlias->AppendEmptyRow();
  l_pcAlias->SetCell(l_nRow, 0, wxT("AA"));
  l_pcAlias->SetCell(l_nRow, 1, wxT("AB"));
  // Fetches the element at an index of its class and renames it, so tests can rely on the name
  // whatever the example calls it. The result is null if the class is missing or too small.
  auto l_fFirst = [&](const wxChar* p_pchClass, size_t p_nIndex, const wxChar* p_pchName) -> KR_DS_Node* {
    KR_DS_Nodeclass* l_pcClass = m_pcGraph->GetNodeclass(p_pchClass);
    // Keeps the iterator from being advanced to or past the end: with one element, index 0 passes
    // and index 1 gives null.
    if (!l_pcClass || l_pcClass->GetElements()->size() <= p_nIndex) return nullptr;
    auto l_it = l_pcClass->GetElements()->begin();
    std::advance(l_it, p_nIndex);
    (*l_it)->GetAttribute(wxT("Name"))->SetValueString(p_pchName, false);
    return *l_it;
  };
  m_pcP0 = l_fFirst(KR_DS_DISCRETE_PLACE.wx_str(), 0, wxT("p0"));
  m_pcP1 = l_fFirst(KR_DS_DISCRETE_PLACE.wx_str(), 1, wxT("p1"));
  m_pcTank = l_fFirst(KR_DS_CONTINUOUS_PLACE.wx_str(), 0, wxT("tank"));
  m_pcPick = l_fFirst(wxT("Immediate Transition"), 0, wxT("pick"));
  m_pcFlow = l_fFirst(wxT("Transition, Continuous"), 0, wxT("flow"));
  // Stops SetUp here if the example lacks a node, before the loop below dereferences the places.
  for (KR_DS_Node* l_pcNode : {m_pcP0, m_pcP1, m_pcTank, m_pcPick, m_pcFlow}) ASSERT_NE(nullptr, l_pcNode);
  for (KR_DS_Node* l_pcPlace : {m_pcP0, m_pcP1, m_pcTank}) {
    l_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME)->SetValueString(wxT("AB"), false);
    // One row of two cells, so each marking table ends up with exactly two columns. Cells reads it
    // back as "all()|0".
    SetTable(l_pcPlace, KR_DS_CPN_MARKINGLIST, {{"all()", "0"}});
  }
  m_pcDoc->Modify(false);
  korvel_test::TakeShownDialogs();
}

// The alias table belongs to the first element of its metadata class, which must exist; the other
// tables come from the shared lookup.
KR_DS_ColListAttribute* ColouredMarkings::Declarations(const wxString& p_sTable) {
  if (p_sTable != wxT("AliasColorsetList")) return korvel_test::DeclarationTable(m_pcGraph, p_sTable);
  KR_DS_Metadataclass* l_pcClass = m_pcGraph->GetMetadataclass(KR_DS_CPN_ALIASCOLORSETCLASS);
  return dynamic_cast<KR_DS_ColListAttribute*>(l_pcClass->GetElements()->front()->GetAttribute(p_sTable));
}

KR_DS_ColListAttribute* ColouredMarkings::TableOf(KR_DS_Node* p_pcNode, const wxString& p_sTable) {
  return dynamic_cast<KR_DS_ColListAttribute*>(p_pcNode->GetAttribute(p_sTable));
}

// A missing table is a fatal failure that leaves only this function; the caller carries on. With
// no rows given, the table ends up without rows and columns.
void ColouredMarkings::SetTable(KR_DS_Node* p_pcNode, const wxString& p_sTable, const Rows& p_vRows) {
  KR_DS_ColListAttribute* l_pcTable = TableOf(p_pcNode, p_sTable);
  ASSERT_NE(nullptr, l_pcTable);
  // Exactly the columns the rows have; the first two keep their labels.
  l_pcTable->Clear();
  l_pcTable->RemoveAllColumns();
  for (const auto& l_rRow : p_vRows) {
    // Columns are added before the row that needs them and only when a row is longer than those
    // before it. A shorter row after a longer one leaves its last cells unset.
    while (l_pcTable->GetColCount() < l_rRow.size()) {
      const unsigned l_nCol = l_pcTable->AppendEmptyColum();
      // Columns from index 2 on come in pairs: column 2 is "Set1: Color(s)", column 3 "Set1:
      // Marking", column 4 "Set2: Color(s)". Integer division gives the set number and the
      // remainder picks the half of the pair.
      if (l_nCol >= 2)
        l_pcTable->SetColLabel(l_nCol, wxString::Format(wxT("Set%u: %s"), l_nCol / 2,
                                                        l_nCol % 2 ? wxT("Marking") : wxT("Color(s)")));
    }
    const unsigned l_nRow = l_pcTable->AppendEmptyRow();
    for (unsigned l_nCol = 0; l_nCol < l_rRow.size(); ++l_nCol)
      l_pcTable->SetCell(l_nRow, l_nCol, wxString::FromUTF8(l_rRow[l_nCol]));
  }
}

// The table must exist. Empty cells keep their separator, so each string shows the column count:
// three cells with an empty middle read "a||b".
ColouredMarkings::Strings ColouredMarkings::Cells(KR_DS_Node* p_pcNode, const wxString& p_sTable) {
  Strings l_v;
  KR_DS_ColListAttribute* l_pcTable = TableOf(p_pcNode, p_sTable);
  for (unsigned l_nRow = 0; l_nRow < l_pcTable->GetRowCount(); ++l_nRow) {
    wxString l_sRow;
    for (unsigned l_nCol = 0; l_nCol < l_pcTable->GetColCount(); ++l_nCol)
      l_sRow << (l_nCol ? wxT("|") : wxT("")) << l_pcTable->GetCell(l_nRow, l_nCol);
    l_v.push_back(l_sRow.utf8_string());
  }
  return l_v;
}

// A missing attribute reads as "none", which a test can tell from an attribute whose value is
// empty.
std::string ColouredMarkings::Value(KR_DS_Node* p_pcNode, const wxString& p_sAttribute) {
  KR_DS_Attribute* l_pcAttr = p_pcNode->GetAttribute(p_sAttribute);
  return l_pcAttr ? l_pcAttr->GetValueString().utf8_string() : std::string("none");
}

std::vector<std::string> coloured_test::Column(wxGrid* p_pcGrid, int p_nCol) {
  std::vector<std::string> l_v;
  for (int l_nRow = 0; l_nRow < p_pcGrid->GetNumberRows(); ++l_nRow)
    l_v.push_back(p_pcGrid->GetCellValue(l_nRow, p_nCol).utf8_string());
  return l_v;
}

// The first graphic of the node, which must have at least one.
KR_Graphic* ColouredMarkings::Shape(KR_DS_Node* p_pcNode) { return p_pcNode->GetGraphics()->front(); }
