// Editing a grid cell of a value-set editor as the user does: the cell is selected, its
// editor opens (the dialog remembers the text it held), the new text is typed and the cell is
// left, which runs the dialog's check. And the fixture of the editors of places' markings.
#pragma once
#include <wx/grid.h>

#include "DocumentFixture.h"
#include "kr_core/KR_Core.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "test_widgets_table_support.h"

namespace valueset_test {

inline void Edit(wxGrid* p_pcGrid, int p_nRow, int p_nCol, const wxString& p_sText) {
  p_pcGrid->SetGridCursor(p_nRow, p_nCol);
  wxGridEvent l_cShown(p_pcGrid->GetId(), wxEVT_GRID_EDITOR_SHOWN, p_pcGrid, p_nRow, p_nCol);
  p_pcGrid->ProcessWindowEvent(l_cShown);
  p_pcGrid->SetCellValue(p_nRow, p_nCol, p_sText);
  wxGridEvent l_cChanged(p_pcGrid->GetId(), wxEVT_GRID_CELL_CHANGED, p_pcGrid, p_nRow, p_nCol);
  p_pcGrid->ProcessWindowEvent(l_cChanged);
}

// The hybrid example (discrete places open and shut, the continuous place level) opened as the
// current document, unmodified, with no message shown yet.
class OpenedTank : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    ASSERT_TRUE(Start({CopyExample("tank_with_valve.hpn")}));
    m_pcDoc = Docs().at(0);
    ASSERT_TRUE(KR_Core::Instance()->ManageDocChange(m_pcDoc));
    m_pcDoc->Modify(false);
    widgets_test::Messages();
  }
  void TearDown() override {
    KR_Core::Instance()->ManageDocChange(nullptr);
    DocumentTest::TearDown();
  }

  KR_MDI_Doc* m_pcDoc = nullptr;
};

}  // namespace valueset_test
