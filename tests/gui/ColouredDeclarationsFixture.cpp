/*
 * Turns an opened example net into one with known declarations, and gives tests the means to read
 * and drive it. SetUp empties and refills the declaration tables, assigns a colour set to each
 * place and only then creates the declarations tree. Table hides that the alias table is reached
 * by another path than the rest, and Row reads through it. Item finds the tree entries that
 * Entries lists and OpenFromTree activates. The tree and place helpers depend on m_pcTree and
 * m_vPlaces, so they work only after SetUp has succeeded.
 */
#include "ColouredDeclarationsFixture.h"

#include <wx/image.h>

#include <cstdlib>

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
#include "kr_gui/widgets/KR_WDG_DeclarationTreectrl.h"
#include "test_widgets_table_support.h"

void ColouredDeclarations::SetUp() {
  ViewTest::SetUp();
  Open("shared_printers.colpn");
  // The example's own declarations go first; the fixed row numbers used below count on starting
  // from empty tables.
  for (const wxChar* l_pchTable : {wxT("ColorsetList"), wxT("StructuredColorsetList"), wxT("AliasColorsetList"),
                                   wxT("ConstantList"), wxT("VariableList"), wxT("FunctionList")})
    Table(l_pchTable)->Clear();
  ASSERT_TRUE(korvel_test::FillDeclarations(m_pcGraph,
                                            wxT("colorset: Dot | dot | dot\n"
                                                "colorset: C | int | 1-3\n"
                                                "compound: P | product | C,Dot\n"
                                                "constant: N | int | 5\n"
                                                "function: int | f | int x | x+1\n"
                                                "variable: x | C\n")));
  // Row 1 is C, because Dot, the first colorset line, took row 0. Inserting another colorset line
  // before C would move the colour to the wrong set.
  Table(wxT("ColorsetList"))->SetCell(1, 3, wxT("red"));
  Table(wxT("ColorsetList"))->SetCell(1, 4, wxT("1"));
  KR_DS_ColListAttribute* l_pcAlias = Table(wxT("AliasColorsetList"));
  const unsigned l_nRow = l_pcAlias->AppendEmptyRow();
  l_pcAlias->SetCell(l_nRow, 0, wxT("A"));
  l_pcAlias->SetCell(l_nRow, 1, wxT("C"));
  const wxChar* l_apchSets[] = {wxT("C"), wxT("A"), wxT("Dot")};
  size_t l_n = 0;
  // The index cycles through the three names: place 0 gets C, place 1 gets A, place 2 gets Dot.
  // The modulo keeps it in range for a net with more places, which the count check after the loop
  // then rejects.
  for (KR_DS_Node* l_pcPlace : *m_pcGraph->GetNodeclass(wxT("Place"))->GetElements()) {
    m_vPlaces.push_back(l_pcPlace);
    l_pcPlace->GetAttribute(KR_DS_CPN_COLORSETNAME)->SetValueString(l_apchSets[l_n++ % 3], false);
  }
  ASSERT_EQ(3u, m_vPlaces.size());
  auto* l_pcMarking = dynamic_cast<KR_DS_ColListAttribute*>(m_vPlaces[0]->GetAttribute(KR_DS_CPN_MARKINGLIST));
  ASSERT_NE(nullptr, l_pcMarking);
  l_pcMarking->Clear();
  // The table was just cleared, so the appended row is row 0 and the next line can address it by
  // that number.
  l_pcMarking->SetCell(l_pcMarking->AppendEmptyRow(), 0, wxT("all()"));
  l_pcMarking->SetCell(0, 1, wxT("2"));
  m_pcTree = m_pcGraph->CreateDeclarationTree();
  ASSERT_NE(nullptr, m_pcTree);
  m_pcTree->UpdateColorSetTree();
  // Done last, so that the changes made by SetUp itself do not count as a modification by the
  // test.
  m_pcDoc->Modify(false);
  korvel_test::TakeShownDialogs();
}

// Alias colour sets hang on the first element of a metadata class, so the net must have such an
// element. The result is null when the attribute is not a column list.
KR_DS_ColListAttribute* ColouredDeclarations::Table(const wxString& p_sTable) {
  if (p_sTable != wxT("AliasColorsetList")) return korvel_test::DeclarationTable(m_pcGraph, p_sTable);
  KR_DS_Metadataclass* l_pcClass = m_pcGraph->GetMetadataclass(KR_DS_CPN_ALIASCOLORSETCLASS);
  return dynamic_cast<KR_DS_ColListAttribute*>(l_pcClass->GetElements()->front()->GetAttribute(p_sTable));
}

// Walks the tree item by item from the root and compares the whole label, case included. Where two
// items share a label, the later one cannot be reached this way.
wxTreeItemId ColouredDeclarations::Item(const wxString& p_sLabel) {
  for (wxTreeItemId l_cItem = m_pcTree->GetRootItem(); l_cItem.IsOk(); l_cItem = m_pcTree->GetNext(l_cItem))
    if (m_pcTree->GetItemText(l_cItem) == p_sLabel) return l_cItem;
  return wxTreeItemId();
}

// Lists direct children only. A group that exists but has no entries gives an empty list, which
// keeps it apart from a missing group.
ColouredDeclarations::Strings ColouredDeclarations::Entries(const wxString& p_sGroup) {
  Strings l_v;
  const wxTreeItemId l_cGroup = Item(p_sGroup);
  if (!l_cGroup.IsOk()) return {"no group"};
  wxTreeItemIdValue l_cCookie;
  for (wxTreeItemId l_cItem = m_pcTree->GetFirstChild(l_cGroup, l_cCookie); l_cItem.IsOk();
       l_cItem = m_pcTree->GetNextChild(l_cGroup, l_cCookie))
    l_v.push_back(m_pcTree->GetItemText(l_cItem).utf8_string());
  return l_v;
}

void ColouredDeclarations::OpenFromTree(const wxString& p_sGroup, const std::function<void(Frame*)>& p_fAction) {
  bool l_bShown = false;
  // The action is queued before the event is sent, because the modal loop runs inside ProcessEvent
  // and nothing after that call could reach the open dialog. The captures by reference rely on the
  // same nesting.
  korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
    l_bShown = true;
    korvel_test::TakeShownDialogs();  // the dialog itself
    auto* l_pcFrame = dynamic_cast<Frame*>(p_pcDialog);
    ASSERT_NE(nullptr, l_pcFrame);
    p_fAction(l_pcFrame);
    // An action that has already ended the modal loop, by OK for instance, leaves nothing to
    // cancel.
    if (p_pcDialog->IsModal()) widgets_test::Press(p_pcDialog, wxID_CANCEL);
  });
  const wxTreeItemId l_cItem = Item(p_sGroup);
  ASSERT_TRUE(l_cItem.IsOk()) << p_sGroup;
  wxTreeEvent l_cEvent(wxEVT_TREE_ITEM_ACTIVATED, m_pcTree, l_cItem);
  m_pcTree->GetEventHandler()->ProcessEvent(l_cEvent);
  EXPECT_TRUE(l_bShown) << p_sGroup;
}

// Looks only at the place's first graphic, which must exist.
wxColour ColouredDeclarations::PlaceColour(size_t p_nPlace) {
  KR_Graphic* l_pcGraphic = m_vPlaces[p_nPlace]->GetGraphics()->front();
  return l_pcGraphic->GetOwnBrush() ? l_pcGraphic->GetOwnBrush()->GetColour() : wxColour();
}

ColouredDeclarations::Strings ColouredDeclarations::Row(const wxString& p_sTable, unsigned p_nRow) {
  Strings l_v;
  KR_DS_ColListAttribute* l_pcTable = Table(p_sTable);
  for (unsigned l_nCol = 0; l_nCol < l_pcTable->GetColCount(); ++l_nCol)
    l_v.push_back(l_pcTable->GetCell(p_nRow, l_nCol).utf8_string());
  return l_v;
}

namespace coloured_test {

bool MostlyOf(const wxImage& p_rImage, const wxRect& p_rRect, const wxColour& p_rColour) {
  int l_nNear = 0, l_nAll = 0;
  for (int l_nY = p_rRect.GetTop(); l_nY <= p_rRect.GetBottom(); ++l_nY)
    for (int l_nX = p_rRect.GetLeft(); l_nX <= p_rRect.GetRight(); ++l_nX) {
      // Pixels outside the image are skipped and not counted in the total, so a partly visible
      // rectangle is judged by its visible part.
      if (l_nX < 0 || l_nY < 0 || l_nX >= p_rImage.GetWidth() || l_nY >= p_rImage.GetHeight()) continue;
      ++l_nAll;
      // Every channel must be within 23 steps. For a red of 255,0,0 a pixel of 240,20,10 is near,
      // while 255,30,0 is not.
      if (std::abs(p_rImage.GetRed(l_nX, l_nY) - p_rColour.Red()) < 24 &&
          std::abs(p_rImage.GetGreen(l_nX, l_nY) - p_rColour.Green()) < 24 &&
          std::abs(p_rImage.GetBlue(l_nX, l_nY) - p_rColour.Blue()) < 24)
        ++l_nNear;
    }
  // A strict majority is needed: 5 near pixels out of 10 fail and 6 pass. A rectangle wholly
  // outside the image is never a match.
  return l_nAll > 0 && l_nNear * 2 > l_nAll;
}

}  // namespace coloured_test
