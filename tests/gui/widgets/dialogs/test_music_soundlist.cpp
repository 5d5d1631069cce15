// The sound-list page of music transitions: the grid over the "Sound" table, the sound folder's
// files, Select into the sound column only, Play started paused from the folder and handed
// back, the engine's stop news reaching the buttons from another thread, and the engine given
// back when the page goes.
#include <wx/app.h>
#include <wx/grid.h>
#include <wx/listbox.h>

#include <wx/utils.h>

#include <algorithm>
#include <cstdlib>

#include "../../../ds/test_music_engine.h"
#include "DialogAnswers.h"
#include "GuiFixtures.h"
#include "test_music_soundlist.h"
#include "test_widgets_table_support.h"
#include "WaitUntil.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_gui/dialogs/valuesets/KR_DLG_ColListOverview.h"
#include "kr_gui/dialogs/KR_DLG_ShapeProperties.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogSoundList.h"

namespace music_test {
namespace {

typedef std::vector<std::string> Texts;

Texts GridRow(wxGrid* p_pcGrid, int p_nRow) {
  Texts l_v;
  for (int l_nCol = 0; l_nCol < p_pcGrid->GetNumberCols(); ++l_nCol)
    l_v.push_back(p_pcGrid->GetCellValue(p_nRow, l_nCol).utf8_string());
  return l_v;
}

Texts TableRow(KR_DS_ColListAttribute* p_pcTable, unsigned p_nRow) {
  Texts l_v;
  for (unsigned l_nCol = 0; l_nCol < p_pcTable->GetColCount(); ++l_nCol)
    l_v.push_back(p_pcTable->GetCell(p_nRow, l_nCol).utf8_string());
  return l_v;
}

class SoundList : public SoundListTest {
 protected:
  // A transition with the sets "Main" (a.wav) and "Alt" (no sound yet).
  KR_DS_Node* TwoSets(const std::string& p_sName) {
    KR_DS_Node* l_pcNode = NewTransition(p_sName);
    Sounds(l_pcNode)->SetCell(0, wxT("Sound"), wxT("a.wav"));
    Sounds(l_pcNode)->SetCell(Sounds(l_pcNode)->AppendEmptyRow(), 0u, wxT("Alt"));
    return l_pcNode;
  }
  bool Has(const std::string& p_sCall) {
    const Texts l_v = m_pcLog->Calls();
    return std::find(l_v.begin(), l_v.end(), p_sCall) != l_v.end();
  }
};

TEST_F(SoundList, PageShowsTheTableAndTheSoundsOfTheFolder) {
  ASSERT_NE(nullptr, Show({TwoSets("T")}));
  wxGrid* l_pcGrid = m_pcWidget->GetGrid();
  ASSERT_EQ(2, l_pcGrid->GetNumberCols());
  EXPECT_EQ(wxT("Sound List"), l_pcGrid->GetColLabelValue(0));
  EXPECT_EQ(wxT("Sound"), l_pcGrid->GetColLabelValue(1));
  ASSERT_EQ(2, l_pcGrid->GetNumberRows());
  EXPECT_EQ((Texts{"Main", "a.wav"}), GridRow(l_pcGrid, 0));
  EXPECT_EQ((Texts{"Alt", ""}), GridRow(l_pcGrid, 1));
  for (int l_nRow = 0; l_nRow < 2; ++l_nRow) {
    SCOPED_TRACE(l_nRow);
    EXPECT_TRUE(l_pcGrid->IsReadOnly(l_nRow, 0));
    EXPECT_FALSE(l_pcGrid->IsReadOnly(l_nRow, 1));
    EXPECT_EQ(l_nRow == 0 ? *wxWHITE : *wxLIGHT_GREY, l_pcGrid->GetCellBackgroundColour(l_nRow, 1));
  }
  // The supported files below the folder, relative to it; the text file is not offered.
  wxArrayString l_asEntries = m_pcWidget->GetSoundsList()->GetStrings();
  l_asEntries.Sort();
  EXPECT_EQ((Texts{"B.OGG", "a.wav", "drums/k\xC3\xBC.xm"}), widgets_test::Strings(l_asEntries));
  EXPECT_TRUE(Enabled(m_pcWidget->OverviewId()));
  for (int l_nId : {m_pcWidget->SelectId(), m_pcWidget->PlayId(), m_pcWidget->StopId()}) {
    SCOPED_TRACE(l_nId);
    EXPECT_FALSE(Enabled(l_nId));
  }
}

TEST_F(SoundList, ListsOverviewEditsEveryTransitionsSoundsAndThePageShowsThemAfterOk) {
  KR_DS_Node* l_pcFirst = TwoSets("T1");
  KR_DS_Node* l_pcSecond = TwoSets("T2");
  ASSERT_NE(nullptr, Show({l_pcFirst}));
  // The overview runs for real: a cell of the second transition is typed, then OK.
  korvel_test::PushDialogAnswer(wxID_NONE);
  bool l_bSeen = false;
  wxTheApp->CallAfter([&l_bSeen]() {
    for (wxWindow* l_pcWindow : wxTopLevelWindows)
      if (auto* l_pcOverview = dynamic_cast<KR_DLG_ColListOverview*>(l_pcWindow)) {
        if (!l_pcOverview->IsModal()) continue;
        l_bSeen = true;
        EXPECT_EQ(wxT("Sound"), l_pcOverview->GetListName());
        wxGrid* l_pcGrid = l_pcOverview->GetGrid();
        EXPECT_EQ(2, l_pcGrid->GetNumberRows());
        l_pcGrid->SetCellValue(1, 1, wxT("B.OGG"));
        l_pcGrid->SetCellValue(0, 1, wxT("a.wav"));
        widgets_test::Press(l_pcOverview, wxID_OK);
        return;
      }
    ADD_FAILURE() << "no lists overview is open";
  });
  ASSERT_TRUE(Press(m_pcWidget->OverviewId()));
  EXPECT_TRUE(l_bSeen);
  EXPECT_EQ((Texts{"Alt", "B.OGG"}), TableRow(Sounds(l_pcSecond), 1));
  EXPECT_EQ((Texts{"Alt", "a.wav"}), TableRow(Sounds(l_pcFirst), 1));
  EXPECT_EQ((Texts{"Alt", "a.wav"}), GridRow(m_pcWidget->GetGrid(), 1));
}

TEST_F(SoundList, SelectFillsOnlyTheSoundColumnAndOnlyOkWritesTheTable) {
  KR_DS_Node* l_pcNode = TwoSets("T");
  ASSERT_NE(nullptr, Show({l_pcNode}));
  wxGrid* l_pcGrid = m_pcWidget->GetGrid();
  Choose(wxString::FromUTF8("drums/k\xC3\xBC.xm"));
  EXPECT_TRUE(Enabled(m_pcWidget->SelectId()));
  EXPECT_TRUE(Enabled(m_pcWidget->PlayId()));

  l_pcGrid->SetGridCursor(1, 0);
  ASSERT_TRUE(Press(m_pcWidget->SelectId()));
  EXPECT_EQ((Texts{"Invalid Cell: Please select a grid cell from the second column!"}),
            widgets_test::Messages());
  EXPECT_EQ((Texts{"Alt", ""}), GridRow(l_pcGrid, 1));

  l_pcGrid->SetGridCursor(1, 1);
  ASSERT_TRUE(Press(m_pcWidget->SelectId()));
  EXPECT_TRUE(widgets_test::Messages().empty());
  EXPECT_EQ((Texts{"Alt", "drums/k\xC3\xBC.xm"}), GridRow(l_pcGrid, 1));
  // Nothing reaches the net before OK: a cancelled dialog leaves the table as it was.
  EXPECT_EQ((Texts{"Alt", ""}), TableRow(Sounds(l_pcNode), 1));
  EXPECT_TRUE(m_pcWidget->OnDlgOk());
  EXPECT_EQ((Texts{"Main", "a.wav"}), TableRow(Sounds(l_pcNode), 0));
  EXPECT_EQ((Texts{"Alt", "drums/k\xC3\xBC.xm"}), TableRow(Sounds(l_pcNode), 1));
}

TEST_F(SoundList, SeveralTransitionsShowAndSaveOnlyTheFirstTable) {
  KR_DS_Node* l_pcFirst = TwoSets("T1");
  KR_DS_Node* l_pcSecond = TwoSets("T2");
  Sounds(l_pcSecond)->SetCell(0, wxT("Sound"), wxT("B.OGG"));
  ASSERT_NE(nullptr, Show({l_pcFirst, l_pcSecond}));
  EXPECT_EQ((Texts{"Main", "a.wav"}), GridRow(m_pcWidget->GetGrid(), 0));
  widgets_test::Type(m_pcWidget->GetGrid(), 1, 1, wxT("new.wav"));
  EXPECT_TRUE(m_pcWidget->OnDlgOk());
  EXPECT_EQ((Texts{"Alt", "new.wav"}), TableRow(Sounds(l_pcFirst), 1));
  EXPECT_EQ((Texts{"Main", "B.OGG"}), TableRow(Sounds(l_pcSecond), 0));
  EXPECT_EQ((Texts{"Alt", ""}), TableRow(Sounds(l_pcSecond), 1));
}

TEST_F(SoundList, PlayStartsPausedFromTheFolderThenLetsGoAndTheStopNewsComesBack) {
  ASSERT_NE(nullptr, Show({TwoSets("T")}));
  Choose(wxString::FromUTF8("drums/k\xC3\xBC.xm"));
  ASSERT_TRUE(Press(m_pcWidget->PlayId()));
  EXPECT_EQ((Texts{m_sFolder + "/drums/k\xC3\xBC.xm"}), m_pcLog->m_vPlayed);
  EXPECT_EQ((Texts{"play paused", "receiver", "unpause"}), m_pcLog->Calls());
  EXPECT_FALSE(Enabled(m_pcWidget->PlayId()));
  EXPECT_TRUE(Enabled(m_pcWidget->StopId()));

  ASSERT_TRUE(Press(m_pcWidget->StopId()));
  ASSERT_EQ(1u, m_pcLog->m_vStopThreads.size());
  EXPECT_NE(std::this_thread::get_id(), m_pcLog->m_vStopThreads[0]);
  // The page let go of the sound: the engine's own reference was the last one.
  EXPECT_TRUE(Has("gone"));
  // The news crossed threads as a queued call; the buttons switch when the GUI thread runs it.
  EXPECT_FALSE(Enabled(m_pcWidget->PlayId()));
  Flush();
  EXPECT_TRUE(Enabled(m_pcWidget->PlayId()));
  EXPECT_FALSE(Enabled(m_pcWidget->StopId()));
}

TEST_F(SoundList, TwoSoundsPlayTogetherAndStopStopsBoth) {
  ASSERT_NE(nullptr, Show({TwoSets("T")}));
  Choose(wxT("a.wav"));
  ASSERT_TRUE(Press(m_pcWidget->PlayId()));
  Choose(wxT("B.OGG"));
  EXPECT_TRUE(Enabled(m_pcWidget->PlayId()));
  ASSERT_TRUE(Press(m_pcWidget->PlayId()));
  EXPECT_EQ((Texts{m_sFolder + "/a.wav", m_sFolder + "/B.OGG"}), m_pcLog->m_vPlayed);
  ASSERT_TRUE(Press(m_pcWidget->StopId()));
  EXPECT_EQ(2u, m_pcLog->m_vStopThreads.size());
  Flush();
  EXPECT_TRUE(Enabled(m_pcWidget->PlayId()));
  EXPECT_FALSE(Enabled(m_pcWidget->StopId()));
}

TEST_F(SoundList, AFileTheEngineCannotOpenLeavesTheButtonsAlone) {
  ASSERT_NE(nullptr, Show({TwoSets("T")}));
  m_pcLog->m_bFail = true;
  Choose(wxT("a.wav"));
  ASSERT_TRUE(Press(m_pcWidget->PlayId()));
  EXPECT_EQ(1u, m_pcLog->m_vPlayed.size());
  EXPECT_TRUE(Enabled(m_pcWidget->PlayId()));
  EXPECT_FALSE(Enabled(m_pcWidget->StopId()));
  EXPECT_TRUE(widgets_test::Messages().empty());
}

TEST_F(SoundList, ClosingWhileASoundPlaysGivesTheEngineBackBeforeAnyNews) {
  ASSERT_NE(nullptr, Show({TwoSets("T")}));
  Choose(wxT("a.wav"));
  ASSERT_TRUE(Press(m_pcWidget->PlayId()));
  delete m_pcDialog;
  m_pcDialog = nullptr;
  m_pcWidget = nullptr;
  EXPECT_TRUE(m_pcLog->m_bEngineGone);
  EXPECT_TRUE(Has("no receiver"));
  EXPECT_TRUE(m_pcLog->m_vStopThreads.empty());
  Flush();
}

// Through the real engine on the silent output driver: a sound that ends by itself switches
// the buttons back from the engine's own thread.
TEST_F(SoundList, ARealSoundEndingByItselfSwitchesTheButtonsBack) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  WriteSine(m_sFolder + "/short.wav", 50);
  ASSERT_NE(nullptr, Show({TwoSets("T")}, false));
  Choose(wxT("short.wav"));
  ASSERT_TRUE(Press(m_pcWidget->PlayId()));
  ASSERT_FALSE(Enabled(m_pcWidget->PlayId())) << m_pcWidget->GetSoundEngine()->GetLastError();
  EXPECT_TRUE(Enabled(m_pcWidget->StopId()));
  korvel_test::WaitUntil([&] { return Enabled(m_pcWidget->PlayId()); }, korvel_test::WAIT_BOUND,
                         "the sound's end to switch the buttons back");
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_TRUE(Enabled(m_pcWidget->PlayId()));
  EXPECT_FALSE(Enabled(m_pcWidget->StopId()));
}

TEST_F(SoundList, ScreenshotOfTheSoundPage) {
  ASSERT_NE(nullptr, Show({TwoSets("T")}));
  m_pcDialog->Show();
  wxWindow* l_pcPlay = m_pcDialog->FindWindow(m_pcWidget->PlayId());
  wxWindow* l_pcApply = m_pcDialog->FindWindow(m_pcWidget->ApplyId());
  ASSERT_TRUE(l_pcPlay && l_pcApply);
  const std::vector<std::string> l_vWrong = gui_test::GrabAndProbe(
      m_pcDialog, m_cDir.file("sound_page.png"), [&]() -> std::vector<gui_test::ScreenProbe> {
        // The sound buttons start disabled, their grey labels too faint to probe.
        return {{"the sets in the grid", gui_test::RectIn(m_pcDialog, m_pcWidget->GetGrid()->GetGridWindow()), true},
                {"the folder's sounds", gui_test::RectIn(m_pcDialog, m_pcWidget->GetSoundsList()), true},
                {"the assignment button", gui_test::RectIn(m_pcDialog, l_pcApply), true}};
      });
  EXPECT_EQ(Texts(), l_vWrong);
  // The list lies below the grid, the sound buttons below the list.
  EXPECT_GT(m_pcWidget->GetSoundsList()->GetScreenPosition().y, m_pcWidget->GetGrid()->GetScreenPosition().y);
  EXPECT_GT(l_pcPlay->GetScreenPosition().y, m_pcWidget->GetSoundsList()->GetScreenPosition().y);
  m_pcDialog->Hide();
}

}  // namespace
}  // namespace music_test
