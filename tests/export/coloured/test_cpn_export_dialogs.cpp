// The property dialog of the plain transitions that the unfolding export writes into a coloured
// hybrid net, opened as a user opens it: the transition drawn, selected on the canvas and edited
// through the view's command. Its rate page holds the list widget the export registered for the
// rebuilt table (on the page "Function" for immediate transitions too), showing the table's
// plain set rows; Cancel leaves the table as it was.
#include <wx/grid.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_ColPN_ExportUnfolding.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogColList.h"
#include "kr_gui/widgets/dialogs/KR_WDG_StFunctionList.h"
#include "test_properties.h"

using namespace properties_test;

namespace {

using Lines = std::vector<std::string>;

// The labels, then one line per row, cells joined by "|".
Lines Join(int p_nRows, int p_nCols, const std::function<wxString(int)>& p_fLabel,
           const std::function<wxString(int, int)>& p_fCell) {
  Lines l_v;
  for (int l_nRow = -1; l_nRow < p_nRows; ++l_nRow) {
    wxString l_sLine;
    for (int l_nCol = 0; l_nCol < p_nCols; ++l_nCol)
      l_sLine << (l_nCol ? wxT("|") : wxT("")) << (l_nRow < 0 ? p_fLabel(l_nCol) : p_fCell(l_nRow, l_nCol));
    l_v.push_back(l_sLine.utf8_string());
  }
  return l_v;
}

Lines TableLines(KR_DS_ColListAttribute* p_pcTable) {
  return Join(
      int(p_pcTable->GetRowCount()), int(p_pcTable->GetColCount()),
      [&](int p_nCol) { return p_pcTable->GetColLabel(unsigned(p_nCol)); },
      [&](int p_nRow, int p_nCol) { return p_pcTable->GetCell(unsigned(p_nRow), unsigned(p_nCol)); });
}

Lines GridLines(wxGrid* p_pcGrid) {
  return Join(
      p_pcGrid->GetNumberRows(), p_pcGrid->GetNumberCols(), [&](int p_nCol) { return p_pcGrid->GetColLabelValue(p_nCol); },
      [&](int p_nRow, int p_nCol) { return p_pcGrid->GetCellValue(p_nRow, p_nCol); });
}

}  // namespace

TEST_F(PropertiesTest, TheDialogOfAnUnfoldedTransitionShowsTheRebuiltRateRows) {
  Open("two_tanks.colhpn");
  // The export registers its widgets for the whole node class; the coloured ones come back after.
  std::map<wxString, KR_WDG_DialogBase*> l_mColoured;
  for (const auto& l_rTable : {std::make_pair(wxT("Transition, Continuous"), wxT("FunctionList")),
                               std::make_pair(wxT("Immediate Transition"), wxT("FunctionList")),
                               std::make_pair(wxT("Deterministic Transition"), wxT("DelayList"))})
    for (KR_DS_Node* l_pcNode : *m_pcGraph->GetNodeclass(l_rTable.first)->GetElements()) {
      const wxString l_sKey = KR_Core::Instance()->GetDialogWidgetKey(l_pcNode->GetAttribute(l_rTable.second));
      if (!l_mColoured.count(l_sKey)) l_mColoured[l_sKey] = KR_Core::Instance()->GetDialogWidget(l_sKey);
    }
  KR_DS_ColPN_ExportUnfolding l_cExport;
  l_cExport.SetGraph(m_pcGraph);
  l_cExport.EditSettings().m_bIDDEngine = true;
  ASSERT_TRUE(l_cExport.Start());
  ASSERT_TRUE(m_pcDoc->DrawAllElements(false, false));
  Settle();
  const KR_DS_UnfoldedNet& l_rcNet = l_cExport.GetUnfolded();
  const struct {
    const char* m_pchClass;
    KR_DS_ColPN_ExportUnfolding::NodeMap* m_pmClones;
    const KR_CPN_UnfoldedTransitions* m_pmRecords;
    const wxChar* m_pchTable;
    const char* m_pchLabels;
    bool m_bFunctionWidget;  // the rate-function list, else the column list
    const char* m_pchShownLabels;  // the rate-function list heads its grid after its page
  } l_aCases[] = {
      {"continuous", &l_cExport.m_mCreatedContTransitions, &l_rcNet.m_mmUnfoldedContTransitions, wxT("FunctionList"),
       "Function set|Function", true, "Function set|Function"},
      {"immediate", &l_cExport.m_mCreatedImmTransitions, &l_rcNet.m_mmUnfoldedImmTransitions, wxT("FunctionList"),
       "Weight set|Weight", true, "Function set|Function"},
      {"deterministic", &l_cExport.m_mCreatedDetTransitions, &l_rcNet.m_mmUnfoldedDetTransitions, wxT("DelayList"),
       "Delay set|Delay", false, "Delay set|Delay"},
  };
  for (const auto& l_rCase : l_aCases) {
    SCOPED_TRACE(l_rCase.m_pchClass);
    ASSERT_FALSE(l_rCase.m_pmRecords->empty());
    // The first instance of the first coloured transition, and the function its record holds.
    const auto& l_rColoured = *l_rCase.m_pmRecords->begin();
    ASSERT_FALSE(l_rColoured.second.empty());
    const auto& l_rInstance = *l_rColoured.second.begin();
    ASSERT_FALSE(l_rInstance.second.m_vsRateFunctions.empty());
    auto l_itClone = l_rCase.m_pmClones->find(
        KR_DS_UnfoldedNet::UnfoldedPlaceName(l_rColoured.first, l_rInstance.first));
    ASSERT_NE(l_itClone, l_rCase.m_pmClones->end());
    KR_DS_Node* l_pcClone = l_itClone->second;
    auto* l_pcTable = dynamic_cast<KR_DS_ColListAttribute*>(l_pcClone->GetAttribute(l_rCase.m_pchTable));
    ASSERT_NE(l_pcTable, nullptr);
    const Lines l_vTable = TableLines(l_pcTable);
    ASSERT_EQ(l_vTable.size(), 2u);
    EXPECT_EQ(l_vTable[0], l_rCase.m_pchLabels);
    EXPECT_EQ(l_vTable[1], "Main|" + l_rInstance.second.m_vsRateFunctions.front().utf8_string());
    ASSERT_FALSE(l_pcClone->GetGraphics()->empty());
    KR_Graphic* l_pcGraphic = l_pcClone->GetGraphics()->front();
    ASSERT_NE(l_pcGraphic->GetPrimitive(), nullptr);
    SelectOnly({l_pcGraphic});
    Lines l_vShown;
    ScriptedDialogHook l_cHook([&](KR_DLG_ShapeProperties* p_pcDialog) {
      wxGrid* l_pcGrid = nullptr;
      if (l_rCase.m_bFunctionWidget) {
        if (auto* l_pcList = WidgetFor<KR_WDG_StFunctionList>(p_pcDialog, l_rCase.m_pchTable))
          l_pcGrid = l_pcList->GetGrid();
      } else if (auto* l_pcList = WidgetFor<KR_WDG_DialogColList>(p_pcDialog, l_rCase.m_pchTable)) {
        l_pcGrid = l_pcList->GetGrid();
      }
      if (l_pcGrid) l_vShown = GridLines(l_pcGrid);
      Press(p_pcDialog, wxID_CANCEL);
    });
    Command(KR_ID_EDIT_PROPERTIES);
    EXPECT_TRUE(l_cHook.Ran());
    ASSERT_EQ(l_vShown.size(), l_vTable.size());
    EXPECT_EQ(l_vShown[0], l_rCase.m_pchShownLabels);
    EXPECT_EQ(Lines(l_vShown.begin() + 1, l_vShown.end()), Lines(l_vTable.begin() + 1, l_vTable.end()));
    EXPECT_EQ(TableLines(l_pcTable), l_vTable);
    Settle();
  }
  SelectOnly({});
  l_cExport.Reset();
  for (const auto& l_rColoured : l_mColoured) KR_Core::Instance()->RegisterDialogWidget(l_rColoured.first, l_rColoured.second);
}
