// The assignment of sounds by net structure: which class each transition falls in, the files of
// a class's folder handed out in turn, paths kept relative to the sound library, the new set
// every transition gets, "selected only", the folders kept in the configuration, and folders
// outside the library refused.
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/fileconf.h>
#include <wx/grid.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "DialogAnswers.h"
#include "ViewFixture.h"
#include "test_music_soundlist.h"
#include "test_widgets_table_support.h"
#include "kr_core/KR_GPR_Animation.h"
#include "kr_core/KR_GPR_Base.h"
#include "kr_core/kr_defines.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/dialogs/KR_DLG_ApplySound.h"
#include "kr_gui/widgets/dialogs/KR_WDG_DialogSoundList.h"
#include "ogl/ogl.h"

namespace music_test {
namespace {

typedef std::vector<std::string> Texts;
typedef KR_DLG_ApplySound Dlg;

// The folder chooser answers with queued paths; an empty answer is a cancel.
class AnsweredApplySound : public KR_DLG_ApplySound {
 public:
  AnsweredApplySound() : KR_DLG_ApplySound(wxT("Sound"), nullptr, wxT("Apply Sounds"), wxDEFAULT_DIALOG_STYLE) {}
  std::deque<wxString> m_dAnswers;
  std::vector<wxString> m_vStarts;

 protected:
  // Notes where the chooser would have opened, then takes the oldest queued answer. With nothing
  // queued the result is empty, which counts as a cancel, so no real folder dialog appears.
  wxString ChooseDirectory(const wxString& p_sStart) override {
    m_vStarts.push_back(p_sStart);
    wxString l_sAnswer;
    if (!m_dAnswers.empty()) {
      l_sAnswer = m_dAnswers.front();
      m_dAnswers.pop_front();
    }
    return l_sAnswer;
  }
};

// Builds small nets in memory, runs the assignment on them and reads the outcome from the sound
// tables of the transitions. The sound library and the configuration both lie in folders of the
// test, so neither the user's sounds nor the user's settings play a part. Some tests call the
// assignment directly; others go through the sound-list page and the dialog's real modal loop.
class SoundAssign : public SoundListTest {
 protected:
  // The configuration must be redirected before a dialog is built, because the folder fields take
  // their first values from it.
  void SetUp() override {
    SoundListTest::SetUp();
    m_sConfig = wxString::FromUTF8(m_cDir.file("Korvel.conf"));
    KR_GPR_Base::SetConfigFile(m_sConfig);
  }
  // The setting is global, so it is reset here; otherwise the next test would still point at this
  // one's file.
  void TearDown() override {
    KR_GPR_Base::SetConfigFile(wxEmptyString);
    SoundListTest::TearDown();
  }
  // Without an argument this is the library itself, with no separator at the end. Appending "2"
  // therefore names a sibling folder that merely shares the same beginning.
  wxString Folder(const std::string& p_sRelative = "") {
    return wxString::FromUTF8(p_sRelative.empty() ? m_sFolder : m_sFolder + "/" + p_sRelative);
  }
  // A transition with n input arcs of weight w_in each (from places of its own) and one output
  // arc of the given weight (none for 0).
  KR_DS_Node* Fed(const std::string& p_sName, std::vector<long> p_vIn, long p_nOut) {
    KR_DS_Node* l_pcTransition = NewTransition(p_sName);
    for (size_t l_n = 0; l_n < p_vIn.size(); ++l_n)
      Arc(NewPlace(p_sName + "_in" + std::to_string(l_n)), l_pcTransition, p_vIn[l_n]);
    // A weight of 0 creates neither the arc nor the output place, so the transition only consumes.
    if (p_nOut > 0) Arc(l_pcTransition, NewPlace(p_sName + "_out"), p_nOut);
    return l_pcTransition;
  }
  // Only the one class checked, with that folder.
  static void OnlyClass(Dlg& p_rcDlg, Dlg::SoundClass p_eClass, const wxString& p_sFolder) {
    // Setting a box from code sends no check box event, so the folder rows are not switched; the
    // assignment is given values only.
    for (Dlg::SoundClass l_e : {Dlg::kConsuming, Dlg::kProducing, Dlg::kPreserving})
      p_rcDlg.GetClassBox(l_e)->SetValue(l_e == p_eClass);
    p_rcDlg.GetPathCtrl(p_eClass)->SetValue(p_sFolder);
  }
  // Joins the first two columns of the last row, the set's name and its file, as in "List
  // 2|cons/one.wav". A set without a sound ends in the bar. The table needs at least one row,
  // since the index is the count less one.
  static std::string Last(KR_DS_Node* p_pcNode) {
    KR_DS_ColListAttribute* l_pcTable = Sounds(p_pcNode);
    const unsigned l_nRow = l_pcTable->GetRowCount() - 1;
    return (l_pcTable->GetCell(l_nRow, 0u) + wxT("|") + l_pcTable->GetCell(l_nRow, 1u)).utf8_string();
  }
  // Opens the assignment from the sound-list page for real; p_fInside runs in its modal loop
  // and has to end it. The dialog's result.
  int RunFromPage(const std::function<void(Dlg*)>& p_fInside) {
    // This answer is queued where a dialog is to run its own modal loop instead of being closed at
    // once by the helper.
    korvel_test::PushDialogAnswer(wxID_NONE);
    int l_nResult = wxID_NONE;
    // Queued before the press, because the press returns only when the dialog has ended; the
    // callback is run by the modal loop in between.
    wxTheApp->CallAfter([&]() {
      for (wxWindow* l_pcTop : wxTopLevelWindows)
        if (auto* l_pcDlg = dynamic_cast<Dlg*>(l_pcTop)) {
          // Other assignment dialogs may exist without running; only the modal one is meant.
          if (!l_pcDlg->IsModal()) continue;
          p_fInside(l_pcDlg);
          // The return code is read while the dialog still exists. If no modal dialog was found,
          // the result stays wxID_NONE and the test is marked as failed.
          l_nResult = l_pcDlg->GetReturnCode();
          return;
        }
      ADD_FAILURE() << "no assignment dialog running";
    });
    EXPECT_TRUE(Press(m_pcWidget->ApplyId()));
    return l_nResult;
  }
  static void Click(Dlg* p_pcDlg, int p_nId) { widgets_test::Press(p_pcDlg, p_nId); }
  // A new configuration object reads the file on every call, so this shows what has reached the
  // disk. The default text tells a missing key from one stored empty.
  wxString Stored(const wxString& p_sKey) {
    wxFileConfig l_cConfig(wxEmptyString, wxEmptyString, m_sConfig, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    return l_cConfig.Read(p_sKey, wxT("<absent>"));
  }

  wxString m_sConfig;
};

const char* ClassName(Dlg::SoundClass p_eClass) {
  return p_eClass == Dlg::kConsuming ? "consuming" : p_eClass == Dlg::kProducing ? "producing" : "preserving";
}

TEST_F(SoundAssign, TransitionsAreClassedByTheWeightsOfTheirArcsInTheOrderFirstMet) {
  struct Case {
    const char* m_sName;
    std::vector<long> m_vIn;
    long m_nOut;
    const char* m_sClass;  // nullptr: not met by any arc
  };
  // Compared are the sums of the weights: 1 + 1 in against 2 out is preserving, 3 against 1
  // consuming, 1 against 3 producing. The lower 32 bits of 2^40 are all zero, so a sum cut to 32
  // bits would be 0, less than the 1 going out, and the class would turn to producing.
  const std::vector<Case> l_vCases = {
      {"in 1+1, out 2", {1, 1}, 2, "preserving"}, {"out only", {}, 1, "producing"},
      {"in only", {3}, 0, "consuming"},           {"no arcs", {}, 0, nullptr},
      {"in 3, out 1", {3}, 1, "consuming"},       {"in 1, out 3", {1}, 3, "producing"},
      // Weights far beyond 32 bits neither wrap nor turn the class round.
      {"in 2^40, out 1", {1099511627776L}, 1, "consuming"}};
  std::map<KR_DS_Node*, std::string> l_mNames;
  // The nets are built in the order of the table, so their arcs arise in that order too, and the
  // expected list can follow the table.
  for (const Case& l_rcCase : l_vCases) l_mNames[Fed(l_rcCase.m_sName, l_rcCase.m_vIn, l_rcCase.m_nOut)] = l_rcCase.m_sName;
  Texts l_vExpected, l_vFound;
  for (const Case& l_rcCase : l_vCases)
    if (l_rcCase.m_sClass) l_vExpected.push_back(std::string(l_rcCase.m_sName) + ": " + l_rcCase.m_sClass);
  for (const Dlg::Classified& l_rcEntry : Dlg::ClassifyTransitions(m_pcGraph.get()))
    l_vFound.push_back(l_mNames[l_rcEntry.m_pcTransition] + ": " + ClassName(l_rcEntry.m_eClass));
  // Compared as lists and not as sets, because the order decides which transition gets which file
  // of a folder.
  EXPECT_EQ(l_vExpected, l_vFound);
}

TEST_F(SoundAssign, FilesOfTheFolderGoRoundTheTransitionsRelativeToTheLibrary) {
  for (const char* l_sFile : {"cons/one.wav", "cons/two.WAV", "cons/skip.mp3", "cons/.hidden.wav",
                              "cons/deeper/three.wav"})
    SoundFile(l_sFile);
  // A link out of the library is no sound of it.
  korvel_test::TempDir l_cOutside;
  std::ofstream(l_cOutside.file("away.wav")) << "x";
  // The link has a fitting name and lies in the right folder, but its target is outside the
  // library, so it must not be handed out.
  std::filesystem::create_symlink(l_cOutside.file("away.wav"), m_sFolder + "/cons/away.wav");
  std::vector<KR_DS_Node*> l_vTransitions;
  // Five transitions share the two files that count, so the turn goes one, two, one, two, one. The
  // other name ending, the hidden file and the file in the deeper folder do not take part.
  for (int l_n = 1; l_n <= 5; ++l_n) l_vTransitions.push_back(Fed("T" + std::to_string(l_n), {1}, 0));
  // Equal weights in and out make this one preserving, a class that is left unchecked below.
  KR_DS_Node* l_pcKeeper = Fed("keeper", {1}, 1);
  Dlg l_cDlg(wxT("Sound"), nullptr, wxT("Apply Sounds"), wxDEFAULT_DIALOG_STYLE);
  l_cDlg.SetGraph(m_pcGraph.get());
  // The folder typed with a trailing separator still gives paths below the library.
  OnlyClass(l_cDlg, Dlg::kConsuming, Folder("cons/"));
  ASSERT_TRUE(l_cDlg.ApplySoundsByNetStructure());
  Texts l_vLast;
  for (KR_DS_Node* l_pcNode : l_vTransitions) l_vLast.push_back(Last(l_pcNode));
  EXPECT_EQ((Texts{"List 2|cons/one.wav", "List 2|cons/two.WAV", "List 2|cons/one.wav",
                   "List 2|cons/two.WAV", "List 2|cons/one.wav"}),
            l_vLast);
  // The unchecked class got the new set with no sound; the first set is untouched.
  EXPECT_EQ("List 2|", Last(l_pcKeeper));
  EXPECT_EQ(2u, Sounds(l_pcKeeper)->GetRowCount());
  EXPECT_EQ(wxT("Main"), Sounds(l_vTransitions[0])->GetCell(0, 0u));

  // A second run adds a third set, named by the count of sets before it.
  ASSERT_TRUE(l_cDlg.ApplySoundsByNetStructure());
  // Two sets existed before this run, hence the name "List 3". The turn starts again at the first
  // file and does not continue from the last run.
  EXPECT_EQ("List 3|cons/one.wav", Last(l_vTransitions[0]));
}

TEST_F(SoundAssign, FoldersWithoutSoundsOrOutsideTheLibraryWriteNothing) {
  SoundFile("empty/readme.txt");
  korvel_test::TempDir l_cOther;
  std::ofstream(l_cOther.file("x.wav")) << "x";
  KR_DS_Node* l_pcNode = Fed("T", {1}, 0);
  Dlg l_cDlg(wxT("Sound"), nullptr, wxT("Apply Sounds"), wxDEFAULT_DIALOG_STYLE);
  std::list<KR_DS_Node*> l_lOne{l_pcNode};
  // A known value in the first row makes it visible if a refused folder overwrote or cleared
  // anything.
  Sounds(l_pcNode)->SetCell(0, 1u, wxT("before.wav"));
  // In order: a folder without sounds, one that does not exist, one outside the library that does
  // hold a sound, and the library's path with "2" appended. The last begins with the library's
  // path as text without lying inside it, so comparing beginnings alone would not be enough.
  for (const wxString& l_sFolder : {Folder("empty"), Folder("missing"), wxString::FromUTF8(l_cOther.path()),
                                    Folder() + wxT("2")}) {
    SCOPED_TRACE(l_sFolder.utf8_string());
    EXPECT_FALSE(l_cDlg.ApplySounds(l_lOne, l_sFolder));
    // Reading the last row also shows that no new set was added.
    EXPECT_EQ("Main|before.wav", Last(l_pcNode));
  }
}

TEST_F(SoundAssign, WithoutArcsNothingIsWritten) {
  KR_DS_Node* l_pcLone = NewTransition("lone");
  Dlg l_cDlg(wxT("Sound"), nullptr, wxT("Apply Sounds"), wxDEFAULT_DIALOG_STYLE);
  l_cDlg.SetGraph(m_pcGraph.get());
  // A transition without arcs falls in no class. With nothing to classify the call reports false,
  // and even the new empty set is left out.
  EXPECT_FALSE(l_cDlg.ApplySoundsByNetStructure());
  EXPECT_EQ(1u, Sounds(l_pcLone)->GetRowCount());
}

TEST_F(SoundAssign, SelectedOnlyGivesSoundsToSelectedTransitionsAndTheNewSetToAll) {
  SoundFile("cons/one.wav");
  SoundFile("cons/two.wav");
  KR_DS_Node* l_pcA = Fed("A", {1}, 0);
  KR_DS_Node* l_pcB = Fed("B", {1}, 0);
  KR_DS_Node* l_pcC = Fed("C", {1}, 0);
  // The selection is kept on the shapes, so each transition must have one before it can be
  // selected or counted as unselected.
  for (KR_DS_Node* l_pcNode : {l_pcA, l_pcB, l_pcC}) {
    ASSERT_FALSE(l_pcNode->GetGraphics()->empty());
    ASSERT_NE(nullptr, l_pcNode->GetGraphics()->front()->GetPrimitive());
  }
  for (KR_DS_Node* l_pcNode : {l_pcA, l_pcC}) l_pcNode->GetGraphics()->front()->GetPrimitive()->Select(true, nullptr);
  Dlg l_cDlg(wxT("Sound"), nullptr, wxT("Apply Sounds"), wxDEFAULT_DIALOG_STYLE);
  l_cDlg.SetGraph(m_pcGraph.get());
  OnlyClass(l_cDlg, Dlg::kConsuming, Folder("cons"));
  l_cDlg.GetSelectedOnly()->SetValue(true);
  ASSERT_TRUE(l_cDlg.ApplySoundsByNetStructure());
  EXPECT_EQ("List 2|cons/one.wav", Last(l_pcA));
  EXPECT_EQ("List 2|", Last(l_pcB));
  // "C" gets the second file: the unselected "B" in between receives the empty set but does not
  // use up a file.
  EXPECT_EQ("List 2|cons/two.wav", Last(l_pcC));
}

TEST_F(SoundAssign, ClassBoxesSwitchTheirFolderRows) {
  Dlg l_cDlg(wxT("Sound"), nullptr, wxT("Apply Sounds"), wxDEFAULT_DIALOG_STYLE);
  for (Dlg::SoundClass l_eClass : {Dlg::kConsuming, Dlg::kProducing, Dlg::kPreserving}) {
    SCOPED_TRACE(ClassName(l_eClass));
    wxCheckBox* l_pcBox = l_cDlg.GetClassBox(l_eClass);
    EXPECT_TRUE(l_pcBox->GetValue());
    // The boxes start checked, so switching off comes first; beginning with on would change
    // nothing.
    for (bool l_bOn : {false, true}) {
      l_pcBox->SetValue(l_bOn);
      // Setting the value sends no event, so one is built as a real click would send it, with the
      // new state in its integer, and passed to the box to travel up to the dialog.
      wxCommandEvent l_cEvent(wxEVT_CHECKBOX, l_pcBox->GetId());
      l_cEvent.SetEventObject(l_pcBox);
      l_cEvent.SetInt(l_bOn);
      l_pcBox->ProcessWindowEvent(l_cEvent);
      EXPECT_EQ(l_bOn, l_cDlg.GetPathCtrl(l_eClass)->IsEnabled());
      EXPECT_EQ(l_bOn, l_cDlg.GetBrowseButton(l_eClass)->IsEnabled());
    }
  }
}

TEST_F(SoundAssign, BrowseTakesOnlyFoldersInsideTheLibrary) {
  AnsweredApplySound l_cDlg;
  wxTextCtrl* l_pcField = l_cDlg.GetPathCtrl(Dlg::kProducing);
  EXPECT_EQ(Folder(), l_pcField->GetValue());
  struct Case {
    wxString m_sChosen;
    wxString m_sField;
    Texts m_vMessages;
  };
  const Texts l_vRefused{"Invalid directory: The directory needs to be within the Sound Library!"};
  // The rows build on each other, since the field keeps what the row before left in it. A refused
  // folder and a cancel both leave "prod" standing, but only the refusal gives a message. The path
  // with ".." begins with the library's and still leads out of it. The library itself is accepted.
  for (const Case& l_rcCase : {Case{Folder("prod"), Folder("prod"), {}},
                               Case{Folder() + wxT("2/prod"), Folder("prod"), l_vRefused},
                               Case{Folder("../elsewhere"), Folder("prod"), l_vRefused},
                               Case{wxString(), Folder("prod"), {}},
                               Case{Folder(), Folder(), {}}}) {
    SCOPED_TRACE(l_rcCase.m_sChosen.utf8_string());
    l_cDlg.m_dAnswers.push_back(l_rcCase.m_sChosen);
    widgets_test::Press(&l_cDlg, l_cDlg.GetBrowseButton(Dlg::kProducing)->GetId());
    EXPECT_EQ(l_rcCase.m_sField, l_pcField->GetValue());
    EXPECT_EQ(l_rcCase.m_vMessages, widgets_test::Messages());
  }
  // The chooser starts at the field's folder.
  EXPECT_EQ(Folder("prod"), l_cDlg.m_vStarts.at(1));
}

TEST_F(SoundAssign, OkWithNoClassCheckedStillAddsTheSetAndKeepsTheFolders) {
  KR_DS_Node* l_pcNode = Fed("T", {2}, 2);
  KR_DS_Node* l_pcLone = NewTransition("lone");
  ASSERT_NE(nullptr, Show({l_pcNode}));
  // Nothing is stored yet, so the values read after OK must have been written by this run.
  EXPECT_EQ(wxT("<absent>"), Stored(wxT("ConsumingPath")));
  const int l_nResult = RunFromPage([&](Dlg* p_pcDlg) {
    // Without a stored folder every field starts at the library.
    EXPECT_EQ(Folder(), p_pcDlg->GetPathCtrl(Dlg::kPreserving)->GetValue());
    for (Dlg::SoundClass l_e : {Dlg::kConsuming, Dlg::kProducing, Dlg::kPreserving})
      p_pcDlg->GetClassBox(l_e)->SetValue(false);
    p_pcDlg->GetPathCtrl(Dlg::kProducing)->SetValue(Folder("prod"));
    Click(p_pcDlg, wxID_OK);
  });
  EXPECT_EQ(wxID_OK, l_nResult);
  EXPECT_EQ("List 2|", Last(l_pcNode));
  // The transition without arcs is passed over here as well and gets no new set.
  EXPECT_EQ(1u, Sounds(l_pcLone)->GetRowCount());
  // The page shows the new set at once.
  EXPECT_EQ(2, m_pcWidget->GetGrid()->GetNumberRows());
  EXPECT_EQ(wxT("List 2"), m_pcWidget->GetGrid()->GetCellValue(1, 0));
  // All three folders are stored, including those of unchecked classes.
  EXPECT_EQ(Folder(), Stored(wxT("ConsumingPath")));
  EXPECT_EQ(Folder("prod"), Stored(wxT("ProducingPath")));
  EXPECT_EQ(Folder(), Stored(wxT("PreservingPath")));

  // The next dialog starts from what was kept.
  Dlg l_cNext(wxT("Sound"), nullptr, wxT("Apply Sounds"), wxDEFAULT_DIALOG_STYLE);
  EXPECT_EQ(Folder("prod"), l_cNext.GetPathCtrl(Dlg::kProducing)->GetValue());
}

TEST_F(SoundAssign, ATypedFolderOutsideTheLibraryIsRefusedAndNothingChanges) {
  SoundFile("cons/one.wav");
  KR_DS_Node* l_pcNode = Fed("T", {1}, 0);
  ASSERT_NE(nullptr, Show({l_pcNode}));
  const int l_nResult = RunFromPage([&](Dlg* p_pcDlg) {
    // A sibling of the library whose path differs only by the "2" at the end.
    p_pcDlg->GetPathCtrl(Dlg::kConsuming)->SetValue(Folder() + wxT("2"));
    widgets_test::Messages();
    Click(p_pcDlg, wxID_OK);
    // A refused folder must not end the dialog, so that the user can correct it. The test then has
    // to leave by Cancel, or the modal loop would go on.
    EXPECT_TRUE(p_pcDlg->IsModal());
    EXPECT_EQ((Texts{"Invalid directory: The directory needs to be within the Sound Library!"}),
              widgets_test::Messages());
    Click(p_pcDlg, wxID_CANCEL);
  });
  EXPECT_EQ(wxID_CANCEL, l_nResult);
  EXPECT_EQ(1u, Sounds(l_pcNode)->GetRowCount());
  // The refusal comes before anything is stored, so not even the folders of the other classes were
  // written.
  EXPECT_EQ(wxT("<absent>"), Stored(wxT("ConsumingPath")));
}

// The same in an opened net with its canvas: the selection is the canvas's, and the net counts
// as changed afterwards, even though the property dialog that opens the assignment may still be
// cancelled.
class SoundAssignInNet : public ViewTest {};

TEST_F(SoundAssignInNet, SelectedOnlyFollowsTheCanvasAndTheNetCountsAsChanged) {
  Open("three_notes.krm");
  const std::string l_sFolder = m_cDir.file("sounds");
  std::filesystem::create_directories(l_sFolder + "/pres");
  std::ofstream(l_sFolder + "/pres/p.ogg") << "x";
  KR_GPR_Animation::Instance()->SetSoundPath(KR_DS_MUSICPN_CLASS, wxString::FromUTF8(l_sFolder));
  std::map<std::string, KR_DS_Node*> l_mTransitions;
  for (KR_DS_Node* l_pcNode : *m_pcGraph->GetNodeclass(wxT("Transition"))->GetElements())
    l_mTransitions[l_pcNode->GetAttribute(wxT("Name"))->GetValueString().utf8_string()] = l_pcNode;
  ASSERT_EQ(3u, l_mTransitions.size());
  // "re" is selected through the canvas, the way a user would do it, and not by setting a flag on
  // its shape.
  SelectOnly({l_mTransitions["re"]->GetGraphics()->front()});
  // Selecting does not count as a change, so the modified flag checked at the end must come from
  // the assignment.
  ASSERT_FALSE(m_pcDoc->IsModified());

  Dlg l_cDlg(wxT("Sound"), nullptr, wxT("Apply Sounds"), wxDEFAULT_DIALOG_STYLE);
  l_cDlg.SetGraph(m_pcGraph);
  for (Dlg::SoundClass l_e : {Dlg::kConsuming, Dlg::kProducing})
    l_cDlg.GetClassBox(l_e)->SetValue(false);
  l_cDlg.GetPathCtrl(Dlg::kPreserving)->SetValue(wxString::FromUTF8(l_sFolder + "/pres"));
  l_cDlg.GetSelectedOnly()->SetValue(true);
  korvel_test::PushDialogAnswer(wxID_NONE);
  // Queued before the dialog is shown; its modal loop then runs the press, which ends the loop
  // with OK.
  l_cDlg.CallAfter([&l_cDlg]() { widgets_test::Press(&l_cDlg, wxID_OK); });
  EXPECT_EQ(wxID_OK, l_cDlg.ShowModal());
  for (const auto& l_rcEntry : l_mTransitions) {
    SCOPED_TRACE(l_rcEntry.first);
    KR_DS_ColListAttribute* l_pcTable =
        dynamic_cast<KR_DS_ColListAttribute*>(l_rcEntry.second->GetAttribute(wxT("Sound")));
    // Every transition has the new set, selected or not; the fatal check also protects the access
    // to row 1 below.
    ASSERT_EQ(2u, l_pcTable->GetRowCount());
    EXPECT_EQ(l_rcEntry.first == "re" ? wxT("pres/p.ogg") : wxT(""), l_pcTable->GetCell(1, 1u));
  }
  EXPECT_TRUE(m_pcDoc->IsModified());
}

}  // namespace
}  // namespace music_test
