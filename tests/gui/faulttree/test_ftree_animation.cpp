// The fault-tree animation in the running program: "Start Anim-Mode" on a fault tree reaches
// its game, the options page switches between the qualitative game and the quantitative
// analysis and leaves the dialog's handlers when the dialog goes, the cut-set dialog lists,
// highlights and marks cut sets, and screenshots of both kinds.
#include <wx/button.h>
#include <wx/clrpicker.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "TimerTick.h"
#include "DocumentFixture.h"
#include "GuiFixtures.h"
#include "ScreenGrab.h"
#include "kr_core/KR_Core.h"
#include "kr_core/KR_GPR_Animation.h"
#include "kr_core/tools/KR_FTreeNodeColourizer.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/animators/KR_DS_FTreeGateAnimator.h"
#include "kr_ds/attributes/KR_DS_ListAttribute.h"
#include "kr_ds/attributes/KR_DS_NumberAttribute.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreePedAnimation.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_gui/KR_GUI_MenuIds.h"
#include "kr_gui/KR_GUI_UserServices.h"
#include "kr_gui/dialogs/animation/KR_DLG_Animation.h"
#include "kr_gui/dialogs/animation/KR_DLG_AnimationProperties.h"
#include "kr_gui/dialogs/faulttree/KR_DLG_ChooseFTreeCutSet.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "kr_gui/windows/KR_GUI_Childframe.h"
#include "kr_gui/windows/KR_GUI_LogWindow.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

namespace {

// The first window below the parent (at any depth) of the type that passes the test.
template <class WINDOW>
WINDOW* Find(wxWindow* p_pcParent, const std::function<bool(WINDOW*)>& p_fTest = nullptr) {
  for (wxWindow* l_pcChild : p_pcParent->GetChildren()) {
    auto* l_pcWindow = dynamic_cast<WINDOW*>(l_pcChild);
    if (l_pcWindow && (!p_fTest || p_fTest(l_pcWindow))) return l_pcWindow;
    if (WINDOW* l_pcFound = Find<WINDOW>(l_pcChild, p_fTest)) return l_pcFound;
  }
  return nullptr;
}

// A click on the button as the user's: the event starts at the button.
void Click(wxWindow* p_pcButton) {
  wxCommandEvent l_cEvent(wxEVT_BUTTON, p_pcButton->GetId());
  l_cEvent.SetEventObject(p_pcButton);
  p_pcButton->GetEventHandler()->ProcessEvent(l_cEvent);
}

void Choose(wxRadioBox* p_pcBox, int p_nItem) {
  p_pcBox->SetSelection(p_nItem);
  wxCommandEvent l_cEvent(wxEVT_RADIOBOX, p_pcBox->GetId());
  l_cEvent.SetInt(p_nItem);
  l_cEvent.SetEventObject(p_pcBox);
  p_pcBox->GetEventHandler()->ProcessEvent(l_cEvent);
}

void Select(wxListBox* p_pcList, int p_nLine) {
  p_pcList->DeselectAll();
  p_pcList->SetSelection(p_nLine);
  wxCommandEvent l_cEvent(wxEVT_LISTBOX, p_pcList->GetId());
  l_cEvent.SetInt(p_nLine);
  l_cEvent.SetEventObject(p_pcList);
  p_pcList->GetEventHandler()->ProcessEvent(l_cEvent);
}

void Pick(wxColourPickerCtrl* p_pcPicker, const wxColour& p_cColour) {
  p_pcPicker->SetColour(p_cColour);
  wxColourPickerEvent l_cEvent(p_pcPicker, p_pcPicker->GetId(), p_cColour);
  p_pcPicker->GetEventHandler()->ProcessEvent(l_cEvent);
}

wxButton* Button(wxWindow* p_pcParent, const wxString& p_sLabel) {
  return Find<wxButton>(p_pcParent, [&](wxButton* p_pcButton) { return p_pcButton->GetLabel() == p_sLabel; });
}

class FaultTreeAnimation : public DocumentTest {
 protected:
  // The window's client area as the screen shows it, saved beside the other screenshots to be
  // looked at; raised and painted again until it shows what the check expects (a few tries).
  // The picture is not judged: after many tests of one program, windows the display still
  // holds from earlier ones can cover it; run alone, it shows the window.
  wxImage Shoot(wxWindow* p_pcWindow, const std::string& p_sPng,
                const std::function<bool(const wxImage&)>& p_fShows) {
    wxImage l_cImage;
    wxWindow* l_pcTop = wxGetTopLevelParent(p_pcWindow);
    for (int l_nTry = 0; l_nTry < 5; ++l_nTry) {
      // Nothing in front of it: the control window and the log window (which shows itself
      // again for a new line) step aside; a modal dialog is shot over its parents.
      if (!dynamic_cast<wxDialog*>(l_pcTop))
        for (wxWindow* l_pcWindow : wxTopLevelWindows)
          if (l_pcWindow != l_pcTop && l_pcWindow->IsShown()) l_pcWindow->Hide();
      l_pcTop->Raise();
      p_pcWindow->Refresh();
      p_pcWindow->Update();
      Settle();
      // The whole screen, cut to the window: a grab of the window's rectangle alone can
      // still hold what a window moved away from there had shown.
      const wxSize l_cDisplay = wxGetDisplaySize();
      const wxRect l_cClient(p_pcWindow->ClientToScreen(wxPoint(0, 0)), p_pcWindow->GetClientSize());
      l_cImage = korvel_test::GrabScreen(wxRect(wxPoint(0, 0), l_cDisplay))
                     .GetSubImage(l_cClient.Intersect(wxRect(wxPoint(0, 0), l_cDisplay)));
      if (l_cImage.IsOk() && p_fShows(l_cImage)) break;
    }
    EXPECT_TRUE(l_cImage.SaveFile(wxString::FromUTF8(p_sPng), wxBITMAP_TYPE_PNG));
    return l_cImage;
  }
  // The pixels of the colour, in the rows from p_nTop (to the end, or p_nBottom) only.
  static size_t Pixels(const wxImage& p_cImage, const wxColour& p_cColour, int p_nTop = 0,
                       int p_nBottom = -1) {
    size_t l_nCount = 0;
    const int l_nEnd = p_nBottom < 0 ? p_cImage.GetHeight() : std::min(p_nBottom, p_cImage.GetHeight());
    for (int l_nY = p_nTop; l_nY < l_nEnd; ++l_nY)
      for (int l_nX = 0; l_nX < p_cImage.GetWidth(); ++l_nX)
        if (p_cImage.GetRed(l_nX, l_nY) == p_cColour.Red() &&
            p_cImage.GetGreen(l_nX, l_nY) == p_cColour.Green() &&
            p_cImage.GetBlue(l_nX, l_nY) == p_cColour.Blue())
          ++l_nCount;
    return l_nCount;
  }

  void TearDown() override {
    if (KR_Core::Instance()->GetAnimMode() && m_pcDoc) m_pcDoc->GetGraph()->OnToggleAnim(false);
    KR_Core::Instance()->ManageDocChange(nullptr);
    KR_GPR_Animation::Instance()->SetAnalysisType(wxT("Fault Tree"), 0);
    KR_GPR_Animation::Instance()->SetSystemType(wxT("Fault Tree"), 0);
    DocumentTest::TearDown();
  }

  // Opens the pump station, names its two pumps "Pump" and "Valve", and lets the user switch
  // the animation on through the net window's menu.
  void Open() {
    ASSERT_TRUE(Start({CopyExample("pump_station.krft")}));
    KR_GUI_Mainframe::GetMainframe()->SetSize(10, 10, 900, 700);
    Settle();
    m_pcDoc = Docs().at(0);
    ASSERT_TRUE(KR_Core::Instance()->ManageDocChange(m_pcDoc));
    m_pcGraph = m_pcDoc->GetGraph();
    for (KR_DS_Node* l_pcNode : *m_pcGraph->GetNodeclass(wxT("Basic Event"))->GetElements()) {
      const wxString l_sName = l_pcNode->GetAttribute(wxT("Name"))->GetValueString();
      m_mEvents[l_sName.utf8_string()] = l_pcNode;
    }
    ASSERT_EQ(4u, m_mEvents.size());
    m_mEvents["pump_a"]->GetAttribute(wxT("Name"))->SetValueString(wxT("Pump"), false);
    m_mEvents["pump_b"]->GetAttribute(wxT("Name"))->SetValueString(wxT("Valve"), false);
    KR_MDI_View* l_pcView = ViewOf(m_pcDoc);
    ASSERT_TRUE(gui_test::ChooseMenuEntry(l_pcView->GetChildframe(), KR_ID_ANIM_MODE));
    Settle();
    m_pcGame = dynamic_cast<KR_DS_FTreePedAnimation*>(KR_Core::Instance()->GetCurrentAnimation());
    ASSERT_NE(nullptr, m_pcGame);
    auto* l_pcServices = dynamic_cast<KR_GUI_UserServices*>(KR_UserServices::Get());
    ASSERT_NE(nullptr, l_pcServices);
    m_pcWindow = l_pcServices->GetAnimationWindow(m_pcGame);
    ASSERT_NE(nullptr, m_pcWindow);
  }

  // Opens the options through the control window; the action fills them in.
  void Options(const std::function<void(wxDialog*)>& p_fAction) {
    bool l_bRan = false;
    korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
      l_bRan = true;
      ASSERT_NE(nullptr, dynamic_cast<KR_DLG_AnimationProperties*>(p_pcDialog));
      p_fAction(p_pcDialog);
    });
    Click(m_pcWindow->FindWindow(KR_ID_ANIM_OPTIONS));
    EXPECT_TRUE(l_bRan);
    // The dialog is gone and the animation in no handler chain.
    EXPECT_EQ(nullptr, m_pcGame->GetPreviousHandler());
    EXPECT_EQ(nullptr, m_pcGame->GetNextHandler());
  }

  bool RunUntilStopped() {
    wxTimerEvent l_cEvent = korvel_test::TimerTick();
    for (int l_n = 0; l_n < 10000; ++l_n) {
      if (!m_pcGame->IsTimerRunning()) return true;
      m_pcGame->OnTimer(l_cEvent);
    }
    return false;
  }

  static long Status(KR_DS_Node* p_pcNode) {
    return static_cast<long>(
        dynamic_cast<KR_DS_NumberAttribute*>(p_pcNode->GetAttribute(wxT("Failure-Status")))->GetValue());
  }
  static std::string Value(KR_DS_Node* p_pcNode, const wxChar* p_pchAttribute) {
    return p_pcNode->GetAttribute(p_pchAttribute)->GetValueString().utf8_string();
  }
  KR_DS_Node* Top() { return m_pcGraph->GetNodeclass(wxT("Top Event"))->GetElements()->front(); }

  KR_MDI_Doc* m_pcDoc = nullptr;
  KR_DS_Graph* m_pcGraph = nullptr;
  KR_DS_FTreePedAnimation* m_pcGame = nullptr;
  KR_DLG_Animation* m_pcWindow = nullptr;
  std::map<std::string, KR_DS_Node*> m_mEvents;
};

}  // namespace

// The menu's "Start Anim-Mode" reaches the fault-tree game; a step from the control window
// fails the top event once both pumps have failed.
TEST_F(FaultTreeAnimation, AnimModeFromTheMenuPlaysTheTokenGame) {
  Open();
  EXPECT_EQ(KR_FT_QUALITATIVE, m_pcGame->GetAnalysisType());
  EXPECT_EQ(4u, m_pcGame->GetGates().size());
  m_pcDoc->Modify(false);
  for (const char* l_pchPump : {"pump_a", "pump_b"}) EXPECT_TRUE(m_pcGame->OnLeftClick(m_mEvents[l_pchPump]));
  EXPECT_TRUE(m_pcDoc->IsModified()) << "a click changes the net";
  korvel_test::TakeShownDialogs();
  for (int l_nStep = 0; l_nStep < 3 && Status(Top()) == 0; ++l_nStep) {
    Click(m_pcWindow->FindWindow(KR_ID_ANIM_STEP_FWD));
    ASSERT_TRUE(RunUntilStopped());
  }
  EXPECT_EQ(1, Status(Top()));
  const auto l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(1u, l_vShown.size());
  EXPECT_EQ("The combination of basic events can cause the top event.", l_vShown[0].message);
  // Leaving gives the states from the start back.
  ASSERT_TRUE(gui_test::ChooseMenuEntry(ViewOf(m_pcDoc)->GetChildframe(), KR_ID_ANIM_MODE));
  EXPECT_FALSE(KR_Core::Instance()->GetAnimMode());
  EXPECT_EQ(0, Status(Top()));
  EXPECT_EQ(0, Status(m_mEvents["pump_a"]));
}

// The options page: "System" only for the quantitative type, "Cut Sets" only for the
// qualitative; switching to quantitative analyses the leaves and removes the highlights, a
// new system analyses them again, and back to qualitative the gates are highlighted again.
TEST_F(FaultTreeAnimation, TheOptionsPageSwitchesTheAnalysis) {
  Open();
  for (auto& l_rEvent : m_mEvents)
    dynamic_cast<KR_DS_DoubleListAttribute*>(l_rEvent.second->GetAttribute(wxT("Failure Rate")))
        ->SetValueDouble(0.5);
  KR_DS_Node* l_pcGate = m_pcGame->GetGates().front()->GetNode();
  EXPECT_FALSE(m_pcGame->GetColourizer()->IsNodeRestore(l_pcGate));
  Options([&](wxDialog* p_pcDialog) {
    auto* l_pcType = Find<wxRadioBox>(p_pcDialog, [](wxRadioBox* p_pcBox) { return p_pcBox->GetLabel() == wxT("Type"); });
    auto* l_pcSystem = Find<wxRadioBox>(p_pcDialog, [](wxRadioBox* p_pcBox) { return p_pcBox->GetLabel() == wxT("System"); });
    wxButton* l_pcCutSets = Button(p_pcDialog, wxT("Cut Sets"));
    ASSERT_TRUE(l_pcType && l_pcSystem && l_pcCutSets);
    EXPECT_EQ(wxT(" quantitative"), l_pcType->GetString(1));
    EXPECT_FALSE(l_pcSystem->IsEnabled());
    EXPECT_TRUE(l_pcCutSets->IsEnabled());
    Choose(l_pcType, 1);
    EXPECT_TRUE(l_pcSystem->IsEnabled());
    EXPECT_FALSE(l_pcCutSets->IsEnabled());
    Click(p_pcDialog->FindWindow(wxID_OK));
  });
  EXPECT_EQ(KR_FT_QUANTITATIVE, m_pcGame->GetAnalysisType());
  EXPECT_EQ(KR_FT_REPAIRABLE, m_pcGame->GetSystemType());
  EXPECT_TRUE(m_pcGame->GetColourizer()->IsNodeRestore(l_pcGate));
  // A repairable leaf shows its unavailability, lambda / (lambda + mu).
  const double l_nMu = dynamic_cast<KR_DS_DoubleListAttribute*>(m_mEvents["mains"]->GetAttribute(wxT("Repair Rate")))
                           ->GetValueDouble();
  EXPECT_EQ(wxString::Format(wxT("%.3G"), 100 * 0.5 / (0.5 + l_nMu)).ToStdString(),
            Value(m_mEvents["mains"], wxT("Probability of Failure (%)")));
  EXPECT_EQ("0", Value(m_mEvents["mains"], wxT("Irreparable System - Unreliability")));

  Options([&](wxDialog* p_pcDialog) {
    Choose(Find<wxRadioBox>(p_pcDialog, [](wxRadioBox* p_pcBox) { return p_pcBox->GetLabel() == wxT("System"); }), 1);
    Click(p_pcDialog->FindWindow(wxID_OK));
  });
  EXPECT_EQ(KR_FT_IRREPARABLE, m_pcGame->GetSystemType());
  // An irreparable leaf has failed by time 1 with 1 - e^-0.5.
  EXPECT_EQ("0.3934693402873666", Value(m_mEvents["mains"], wxT("Irreparable System - Unreliability")));
  EXPECT_EQ("39.3", Value(m_mEvents["mains"], wxT("Probability of Failure (%)")));

  Options([&](wxDialog* p_pcDialog) {
    Choose(Find<wxRadioBox>(p_pcDialog, [](wxRadioBox* p_pcBox) { return p_pcBox->GetLabel() == wxT("Type"); }), 0);
    Click(p_pcDialog->FindWindow(wxID_OK));
  });
  EXPECT_EQ(KR_FT_QUALITATIVE, m_pcGame->GetAnalysisType());
  EXPECT_FALSE(m_pcGame->GetColourizer()->IsNodeRestore(l_pcGate));
  EXPECT_FALSE(m_mEvents["mains"]->GetAttribute(wxT("Probability of Failure (%)"))->GetShow());
}

// The cut sets as lines; OK marks the first selected set, a second OK gives the first set its
// statuses back before it marks the second; red, then blue, then Cancel gives the exact
// brushes and pens back; leaving the game gives every status back.
TEST_F(FaultTreeAnimation, TheCutSetDialogListsHighlightsAndMarksCutSets) {
  Open();
  KR_DS_Node* l_pcPump = m_mEvents["pump_a"];
  KR_DS_Node* l_pcValve = m_mEvents["pump_b"];
  KR_DS_Node* l_pcMains = m_mEvents["mains"];
  KR_Graphic* l_pcPumpShape = l_pcPump->GetGraphics()->front();
  const wxBrush* l_pcBrush = l_pcPumpShape->GetOwnBrush();
  const wxPen* l_pcPen = l_pcPumpShape->GetOwnPen();
  const bool l_bBrushSet = l_pcPumpShape->GetBrushSet(), l_bPenSet = l_pcPumpShape->GetPenSet();

  // Opens the cut sets from the options page, lets the action work in them, and closes both.
  auto l_fCutSets = [&](const std::function<void(KR_DLG_ChooseFTreeCutSet*)>& p_fAction) {
    bool l_bRan = false;
    Options([&](wxDialog* p_pcOptions) {
      korvel_test::PushDialogAction([&](wxDialog* p_pcDialog) {
        l_bRan = true;
        auto* l_pcCutSets = dynamic_cast<KR_DLG_ChooseFTreeCutSet*>(p_pcDialog);
        ASSERT_NE(nullptr, l_pcCutSets);
        EXPECT_EQ(wxT("Select Cut Set"), l_pcCutSets->GetTitle());
        p_fAction(l_pcCutSets);
      });
      Click(Button(p_pcOptions, wxT("Cut Sets")));
      Click(p_pcOptions->FindWindow(wxID_CANCEL));
    });
    EXPECT_TRUE(l_bRan);
  };

  std::vector<std::string> l_vLines;
  l_fCutSets([&](KR_DLG_ChooseFTreeCutSet* p_pcDialog) {
    for (const wxString& l_sLine : p_pcDialog->GetLines()) l_vLines.push_back(l_sLine.utf8_string());
    Select(p_pcDialog->GetListBox(), 0);
    EXPECT_EQ(*wxRED, l_pcPumpShape->GetBrush()->GetColour());
    Pick(p_pcDialog->GetColourPicker(), *wxBLUE);
    EXPECT_EQ(*wxBLUE, l_pcPumpShape->GetBrush()->GetColour());
    EXPECT_EQ(*wxBLUE, l_pcValve->GetGraphics()->front()->GetBrush()->GetColour());
    Click(p_pcDialog->FindWindow(wxID_CANCEL));
  });
  EXPECT_EQ((std::vector<std::string>{"1: Pump, Valve, ", "2: mains, "}), l_vLines);
  EXPECT_EQ(l_pcBrush, l_pcPumpShape->GetOwnBrush());
  EXPECT_EQ(l_pcPen, l_pcPumpShape->GetOwnPen());
  EXPECT_EQ(l_bBrushSet, l_pcPumpShape->GetBrushSet());
  EXPECT_EQ(l_bPenSet, l_pcPumpShape->GetPenSet());
  EXPECT_EQ(0, Status(l_pcPump));

  l_fCutSets([&](KR_DLG_ChooseFTreeCutSet* p_pcDialog) {
    Select(p_pcDialog->GetListBox(), 0);
    Click(p_pcDialog->FindWindow(wxID_OK));
  });
  EXPECT_EQ(1, Status(l_pcPump));
  EXPECT_EQ(1, Status(l_pcValve));
  EXPECT_EQ(0, Status(l_pcMains));
  EXPECT_EQ(l_pcBrush, l_pcPumpShape->GetOwnBrush()) << "OK leaves no highlight";

  l_fCutSets([&](KR_DLG_ChooseFTreeCutSet* p_pcDialog) {
    Select(p_pcDialog->GetListBox(), 1);
    // The list, and the picker still in the blue chosen before.
    Shoot(p_pcDialog, "ftree_cut_sets.png", [&](const wxImage& p_cImage) {
      return p_cImage.GetSize() == p_pcDialog->GetClientSize() && Pixels(p_cImage, *wxBLUE) > 50;
    });
    Click(p_pcDialog->FindWindow(wxID_OK));
  });
  EXPECT_EQ(0, Status(l_pcPump));
  EXPECT_EQ(0, Status(l_pcValve));
  EXPECT_EQ(1, Status(l_pcMains));

  ASSERT_TRUE(gui_test::ChooseMenuEntry(ViewOf(m_pcDoc)->GetChildframe(), KR_ID_ANIM_MODE));
  EXPECT_FALSE(KR_Core::Instance()->GetAnimMode());
  EXPECT_EQ(0, Status(l_pcMains));
}

// The quantitative analysis on the screen: after a step every event shows its probability.
TEST_F(FaultTreeAnimation, ScreenshotOfTheQuantitativeAnalysis) {
  ASSERT_TRUE(Start({CopyExample("pump_station.krft")}));
  // The log window floats over the frame and shows itself for each new line: out of the way
  // before the net is painted.
  if (KR_GUI_LogWindow* l_pcLog = KR_GUI_Mainframe::GetMainframe()->GetExportLogWindow())
    if (wxFrame* l_pcLogFrame = l_pcLog->GetFrame()) {
      l_pcLogFrame->Move(3000, 3000);
      l_pcLogFrame->Hide();
    }
  KR_GPR_Animation::Instance()->SetAnalysisType(wxT("Fault Tree"), 1);
  KR_GPR_Animation::Instance()->SetSystemType(wxT("Fault Tree"), 1);
  KR_GUI_Mainframe::GetMainframe()->SetSize(10, 10, 1250, 760);
  Settle();
  m_pcDoc = Docs().at(0);
  ASSERT_TRUE(KR_Core::Instance()->ManageDocChange(m_pcDoc));
  m_pcGraph = m_pcDoc->GetGraph();
  const double l_aRates[] = {0.1, 0.2, 0.05, 0.3};
  int l_n = 0;
  for (KR_DS_Node* l_pcNode : *m_pcGraph->GetNodeclass(wxT("Basic Event"))->GetElements())
    dynamic_cast<KR_DS_DoubleListAttribute*>(l_pcNode->GetAttribute(wxT("Failure Rate")))
        ->SetValueDouble(l_aRates[l_n++]);
  ASSERT_TRUE(gui_test::ChooseMenuEntry(ViewOf(m_pcDoc)->GetChildframe(), KR_ID_ANIM_MODE));
  m_pcGame = dynamic_cast<KR_DS_FTreePedAnimation*>(KR_Core::Instance()->GetCurrentAnimation());
  ASSERT_NE(nullptr, m_pcGame);
  auto* l_pcServices = dynamic_cast<KR_GUI_UserServices*>(KR_UserServices::Get());
  m_pcWindow = l_pcServices->GetAnimationWindow(m_pcGame);
  ASSERT_NE(nullptr, m_pcWindow);
  korvel_test::TakeShownDialogs();
  // A play analyses once and stops; its button shows play again.
  Click(m_pcWindow->FindWindow(KR_ID_ANIM_PLAY_FWD));
  EXPECT_TRUE(m_pcWindow->ShowsPause(true));
  ASSERT_TRUE(RunUntilStopped());
  EXPECT_TRUE(korvel_test::TakeShownDialogs().empty());
  EXPECT_NE("0", Value(Top(), wxT("Probability of Failure (%)")));
  EXPECT_TRUE(Top()->GetAttribute(wxT("Probability of Failure (%)"))->GetShow());
  EXPECT_FALSE(m_pcWindow->ShowsPause(true)) << "the play button is back to play";
  KR_GUI_Canvas* l_pcCanvas = ViewOf(m_pcDoc)->GetCanvas();
  ASSERT_NE(nullptr, l_pcCanvas);
  // No gate is highlighted in the quantitative analysis.
  Shoot(l_pcCanvas, "ftree_quantitative.png", [](const wxImage& p_cImage) {
    // The leaves with their probabilities stand lowest, drawn in black.
    return Pixels(p_cImage, *wxBLUE) == 0 && Pixels(p_cImage, *wxBLACK, 350, 420) > 50;
  });
}
