// The token game's "Export Details" frame in the running program: opened by the control
// window's "Export" button, its option switch resetting the step fields, OK handing the choices
// to the game once and closing, Cancel recording nothing, and a frame outliving its game.
#include <wx/filepicker.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "DocumentFixture.h"
#include "kr_core/KR_Core.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/animators/KR_DS_PedAnimation.h"
#include "kr_gui/KR_GUI_UserServices.h"
#include "kr_gui/dialogs/animation/KR_DLG_Animation.h"
#include "kr_gui/dialogs/animation/KR_DLG_ExportDetails.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

namespace {

// Drives real frames by sending synthetic button and radio box events straight to their handlers,
// then checks fields, files on disk and recorded dialogs. Open comes first in each test: it loads
// the net, switches animation mode on and fills the document, game and control window pointers
// that the helpers rely on. OpenFrame presses the control window's button and finds the new frame
// by comparing Frames before and after. Closing is observed through weak references after Settle.
class ExportFrame : public DocumentTest {
 protected:
  void TearDown() override {
    // The frames have no parent, so closing the control window would not take them along. Frames
    // returns its own vector, so destroying while looping does not disturb the iteration.
    for (Export* l_pcFrame : Frames()) l_pcFrame->Destroy();
    Settle();
    // m_pcDoc is still null when Open stopped early, and a test may already have left animation
    // mode itself.
    if (KR_Core::Instance()->GetAnimMode() && m_pcDoc) m_pcDoc->GetGraph()->OnToggleAnim(false);
    KR_Core::Instance()->ManageDocChange(nullptr);
    DocumentTest::TearDown();
  }
  void Open() {
    ASSERT_TRUE(Start({CopyExample("producer_consumer.pn")}));
    KR_GUI_Mainframe::GetMainframe()->SetSize(10, 10, 600, 440);
    Settle();
    m_pcDoc = Docs().at(0);
    // The document is made current before animation mode is switched on, and GetCurrentAnimation
    // is asked only after both.
    ASSERT_TRUE(KR_Core::Instance()->ManageDocChange(m_pcDoc));
    ASSERT_TRUE(m_pcDoc->GetGraph()->OnToggleAnim(true));
    m_pcGame = dynamic_cast<KR_DS_PedAnimation*>(KR_Core::Instance()->GetCurrentAnimation());
    ASSERT_NE(nullptr, m_pcGame);
    auto* l_pcServices = dynamic_cast<KR_GUI_UserServices*>(KR_UserServices::Get());
    ASSERT_NE(nullptr, l_pcServices);
    m_pcWindow = l_pcServices->GetAnimationWindow(m_pcGame);
    ASSERT_NE(nullptr, m_pcWindow);
    Settle();
  }
  void Press(int p_nId, wxWindow* p_pcWindow) {
    wxCommandEvent l_cEvent(wxEVT_BUTTON, p_nId);
    l_cEvent.SetEventObject(p_pcWindow);
    p_pcWindow->GetEventHandler()->ProcessEvent(l_cEvent);
  }
  void Choose(Export* p_pcFrame, int p_nOption) {
    p_pcFrame->GetOptions()->SetSelection(p_nOption);
    // SetSelection sends no event by itself, so the handler behind a user's click runs only
    // because this one is built and processed by hand.
    wxCommandEvent l_cEvent(wxEVT_RADIOBOX, p_pcFrame->GetOptions()->GetId());
    l_cEvent.SetInt(p_nOption);
    l_cEvent.SetEventObject(p_pcFrame->GetOptions());
    p_pcFrame->GetOptions()->GetEventHandler()->ProcessEvent(l_cEvent);
  }
  // Searches the application's top-level windows, as no parent lists these frames. A frame already
  // closed but not yet deleted is skipped, so it does not count as open.
  static std::vector<Export*> Frames() {
    std::vector<Export*> l_vFrames;
    for (wxWindow* l_pcTop : wxTopLevelWindows)
      if (auto* l_pcFrame = dynamic_cast<Export*>(l_pcTop))
        if (!l_pcFrame->IsBeingDeleted()) l_vFrames.push_back(l_pcFrame);
    return l_vFrames;
  }
  // Presses "Export" in the control window; the one new frame.
  Export* OpenFrame() {
    const size_t l_nBefore = Frames().size();
    Press(KR_ID_PED_EXPORT, m_pcWindow);
    const std::vector<Export*> l_vFrames = Frames();
    // Exactly one more frame must exist: with one open before, two are expected now and the last
    // in the list is returned. No new frame, or several, gives null.
    return l_vFrames.size() == l_nBefore + 1 ? l_vFrames.back() : nullptr;
  }

  KR_MDI_Doc* m_pcDoc = nullptr;
  KR_DS_PedAnimation* m_pcGame = nullptr;
  KR_DLG_Animation* m_pcWindow = nullptr;
};

TEST_F(ExportFrame, OpensWithItsDefaultsAndEachPressOpensAnother) {
  Open();
  wxWindow* l_pcButton = m_pcWindow->FindWindow(KR_ID_PED_EXPORT);
  ASSERT_NE(nullptr, l_pcButton);
  // Runs the update handlers now instead of at idle time, so IsEnabled reflects the game's present
  // state.
  m_pcWindow->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  EXPECT_TRUE(l_pcButton->IsEnabled());

  Export* l_pcFrame = OpenFrame();
  ASSERT_NE(nullptr, l_pcFrame);
  EXPECT_EQ(wxT("Export Details"), l_pcFrame->GetTitle());
  EXPECT_EQ(nullptr, l_pcFrame->GetParent());
  EXPECT_TRUE(l_pcFrame->GetFilePicker()->GetPath().EndsWith(wxT("/export")));
  EXPECT_EQ(wxT("1"), l_pcFrame->GetStart()->GetValue());
  EXPECT_EQ(wxT("1"), l_pcFrame->GetEvery()->GetValue());
  EXPECT_EQ(wxT("100"), l_pcFrame->GetStop()->GetValue());
  EXPECT_EQ(0, l_pcFrame->GetOptions()->GetSelection());
  EXPECT_NE(nullptr, OpenFrame());
  EXPECT_EQ(2u, Frames().size());
}

TEST_F(ExportFrame, TheOptionSwitchResetsTheStepFields) {
  Open();
  Export* l_pcFrame = OpenFrame();
  ASSERT_NE(nullptr, l_pcFrame);
  struct Case {
    int m_nOption;
    bool m_bEditable;
  };
  // The frame starts with option 0, so the order 1, 0, 1 makes each case a real change and covers
  // both directions.
  for (const Case& l_rcCase : {Case{1, false}, Case{0, true}, Case{1, false}}) {
    SCOPED_TRACE(l_rcCase.m_nOption);
    // Values other than the defaults, so that 1, 1 and 100 afterwards can only come from the
    // switch.
    l_pcFrame->GetStart()->SetValue(wxT("7"));
    l_pcFrame->GetEvery()->SetValue(wxT("3"));
    l_pcFrame->GetStop()->SetValue(wxT("42"));
    Choose(l_pcFrame, l_rcCase.m_nOption);
    EXPECT_EQ(wxT("1"), l_pcFrame->GetStart()->GetValue());
    EXPECT_EQ(wxT("1"), l_pcFrame->GetEvery()->GetValue());
    EXPECT_EQ(wxT("100"), l_pcFrame->GetStop()->GetValue());
    EXPECT_EQ(l_rcCase.m_bEditable, l_pcFrame->GetStart()->IsEditable());
    EXPECT_EQ(l_rcCase.m_bEditable, l_pcFrame->GetEvery()->IsEditable());
    EXPECT_TRUE(l_pcFrame->GetStop()->IsEditable());
    EXPECT_EQ(l_rcCase.m_nOption, l_pcFrame->GetRequest().m_nKind);
  }
}

TEST_F(ExportFrame, OkStartsTheRecordingOnceAndCloses) {
  Open();
  Export* l_pcFrame = OpenFrame();
  ASSERT_NE(nullptr, l_pcFrame);
  const std::string l_sBase = m_cDir.file("run");
  l_pcFrame->GetFilePicker()->SetPath(wxString::FromUTF8(l_sBase));
  Choose(l_pcFrame, 1);
  // Set after the option, because switching would put the stop step back to 100.
  l_pcFrame->GetStop()->SetValue(wxT("5"));
  // Becomes null by itself when the window is deleted, whereas the raw pointer would dangle.
  wxWeakRef<wxWindow> l_pcAlive(l_pcFrame);
  // Drops dialogs recorded so far, so the check below sees just those that OK caused.
  korvel_test::TakeShownDialogs();
  Press(wxID_OK, l_pcFrame);
  Settle();
  EXPECT_TRUE(m_pcGame->IsRecording());
  EXPECT_TRUE(wxFileExists(wxString::FromUTF8(l_sBase + ".tseq")));
  EXPECT_FALSE(wxFileExists(wxString::FromUTF8(l_sBase + ".mseq")));
  // Once: a second start on the same file would have asked about overwriting it.
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
  EXPECT_EQ(nullptr, l_pcAlive.get());
}

TEST_F(ExportFrame, CancelRecordsNothingAndAFrameOutlivingItsGameDoesNothing) {
  Open();
  Export* l_pcFrame = OpenFrame();
  ASSERT_NE(nullptr, l_pcFrame);
  const std::string l_sBase = m_cDir.file("none");
  l_pcFrame->GetFilePicker()->SetPath(wxString::FromUTF8(l_sBase));
  wxWeakRef<wxWindow> l_pcAlive(l_pcFrame);
  Press(wxID_CANCEL, l_pcFrame);
  Settle();
  EXPECT_EQ(nullptr, l_pcAlive.get());
  EXPECT_FALSE(m_pcGame->IsRecording());

  l_pcFrame = OpenFrame();
  ASSERT_NE(nullptr, l_pcFrame);
  l_pcFrame->GetFilePicker()->SetPath(wxString::FromUTF8(l_sBase));
  l_pcAlive = l_pcFrame;
  // Ends the game while the frame is still open; m_pcGame is not used after this.
  m_pcDoc->GetGraph()->OnToggleAnim(false);
  Settle();
  ASSERT_NE(nullptr, l_pcAlive.get());
  korvel_test::TakeShownDialogs();
  Press(wxID_OK, l_pcFrame);
  Settle();
  // OK without a game shows one dialog, writes no file and still closes the frame.
  EXPECT_EQ(1u, korvel_test::TakeShownDialogs().size());
  EXPECT_FALSE(wxFileExists(wxString::FromUTF8(l_sBase + ".mseq")));
  EXPECT_EQ(nullptr, l_pcAlive.get());
}

}  // namespace
