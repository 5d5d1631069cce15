// The token game in the running program: switched on through the core registry for an opened
// net, its control window (place, enabling, steps, play buttons), the options dialog keeping
// itself open on a refusal, keep-marking at close, and the six button images on the screen.
#include <wx/bitmap.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/filepicker.h>
#include <wx/weakref.h>
#include <wx/filepicker.h>
#include <wx/weakref.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/radiobox.h>
#include <wx/region.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../../../../bench/gui/GridNet.h"
#include "DialogAnswers.h"
#include "KeyPress.h"
#include "TimerTick.h"
#include "DocumentFixture.h"
#include "kr_core/KR_Core.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_core/MTRand.h"
#include "kr_ds/animators/KR_DS_PlaceAnimator.h"
#include "kr_ds/attributes/KR_DS_MarkingAttribute.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_ds/animators/KR_DS_PedAnimation.h"
#include "kr_ds/netclasses/KR_DS_SimplePed.h"
#include "kr_gui/KR_GUI_UserServices.h"
#include "kr_gui/dialogs/animation/KR_DLG_Animation.h"
#include "kr_gui/dialogs/animation/KR_DLG_AnimationProperties.h"
#include "kr_gui/dialogs/KR_DLG_ImportDetails.h"
#include "kr_gui/interaction/KR_IA_Event.h"
#include "kr_gui/interaction/KR_IA_Manager.h"
#include "kr_gr/KR_GR_Canvas.h"
#include "kr_gui/korvel.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "ogl/ogl.h"
#include "kr_gui/windows/KR_GUI_Mainframe.h"

namespace {

class TokenGame : public DocumentTest {
 protected:
  void TearDown() override {
    if (KR_Core::Instance()->GetAnimMode() && m_pcDoc) m_pcDoc->GetGraph()->OnToggleAnim(false);
    KR_Core::Instance()->ManageDocChange(nullptr);
    DocumentTest::TearDown();
  }
  // Opens the example and switches its token game on.
  void Open(const std::string& p_sExample) {
    ASSERT_TRUE(Start({CopyExample(p_sExample)}));
    Play();
  }
  // Switches the token game of the net opened first on.
  void Play() {
    // Small enough for the smallest screen the tests run on, so the window is on it.
    KR_GUI_Mainframe::GetMainframe()->SetSize(10, 10, 600, 440);
    Settle();
    m_pcDoc = Docs().at(0);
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
  void Press(int p_nId, wxWindow* p_pcWindow = nullptr) {
    wxCommandEvent l_cEvent(wxEVT_BUTTON, p_nId);
    wxWindow* l_pcTarget = p_pcWindow ? p_pcWindow : m_pcWindow;
    l_cEvent.SetEventObject(l_pcTarget);
    l_pcTarget->GetEventHandler()->ProcessEvent(l_cEvent);
  }
  // Runs the game's timer by hand until it stops (bounded).
  bool RunUntilStopped() {
    wxTimerEvent l_cEvent = korvel_test::TimerTick();
    for (int l_n = 0; l_n < 10000; ++l_n) {
      if (!m_pcGame->IsTimerRunning()) return true;
      m_pcGame->OnTimer(l_cEvent);
    }
    return false;
  }
  std::map<std::string, long> Markings() {
    std::map<std::string, long> l_mMarkings;
    for (KR_DS_Node* l_pcPlace : *m_pcDoc->GetGraph()->GetNodeclass(wxT("Place"))->GetElements()) {
      auto* l_pcMarking =
          dynamic_cast<KR_DS_MarkingAttribute*>(l_pcPlace->GetAttribute(wxT("Marking")));
      l_mMarkings[l_pcPlace->GetAttribute(wxT("Name"))->GetValueString().utf8_string()] =
          l_pcMarking ? l_pcMarking->GetValue(false) : -1;
    }
    return l_mMarkings;
  }
  std::string StepCounterText() {
    for (wxWindow* l_pcChild : m_pcWindow->GetChildren()) {
      auto* l_pcText = dynamic_cast<wxStaticText*>(l_pcChild);
      if (l_pcText && l_pcText->GetLabel() != wxT("Step Counter") &&
          l_pcText->GetLabel() != wxT("Marking overview:"))
        return l_pcText->GetLabel().utf8_string();
    }
    return "";
  }

  KR_MDI_Doc* m_pcDoc = nullptr;
  KR_DS_PedAnimation* m_pcGame = nullptr;
  KR_DLG_Animation* m_pcWindow = nullptr;
};

TEST_F(TokenGame, TheWindowSitsAtTheFramesLowerLeftCorner) {
  Open("producer_consumer.pn");
  const wxRect l_cFrame = KR_GUI_Mainframe::GetMainframe()->GetRect();
  EXPECT_EQ(l_cFrame.x + 10, m_pcWindow->GetPosition().x);
  EXPECT_EQ(l_cFrame.y + l_cFrame.height - m_pcWindow->GetSize().GetHeight() - 11,
            m_pcWindow->GetPosition().y);
  EXPECT_EQ(wxT("Animation"), m_pcWindow->GetTitle());
  EXPECT_TRUE(m_pcWindow->IsShown());
}

TEST_F(TokenGame, EnablingOfTheControls) {
  Open("producer_consumer.pn");
  const int l_anIds[] = {KR_ID_ANIM_PLAY_BWD, KR_ID_ANIM_STEP_BWD, KR_ID_ANIM_RESET,
                         KR_ID_ANIM_STEP_FWD, KR_ID_ANIM_PLAY_FWD, KR_ID_ANIM_OPTIONS};
  auto l_fEnabled = [&]() {
    std::string l_sEnabled;
    for (int l_nId : l_anIds) l_sEnabled += m_pcWindow->IsControlEnabled(l_nId) ? '1' : '0';
    return l_sEnabled;
  };
  EXPECT_EQ("111111", l_fEnabled());
  // A step under way: nothing but waiting.
  m_pcGame->SetDirection(0);
  m_pcGame->SetSingleStep(true);
  ASSERT_TRUE(m_pcGame->StartTimer());
  EXPECT_EQ("000000", l_fEnabled());
  ASSERT_TRUE(RunUntilStopped());
  EXPECT_EQ("111111", l_fEnabled());
  // Playing forward: only its own button (now pause).
  Press(KR_ID_ANIM_PLAY_FWD);
  EXPECT_TRUE(m_pcWindow->ShowsPause(true));
  EXPECT_EQ("000010", l_fEnabled());
  Press(KR_ID_ANIM_PLAY_FWD);
  EXPECT_FALSE(m_pcWindow->ShowsPause(true));
  EXPECT_FALSE(m_pcGame->GetRunning());
  Press(KR_ID_ANIM_PLAY_BWD);
  EXPECT_EQ("100000", l_fEnabled());
  Press(KR_ID_ANIM_PLAY_BWD);
  EXPECT_EQ("111111", l_fEnabled());
  // Without back-stepping the backward controls stay off.
  m_pcWindow->EnableBackStepping(false);
  EXPECT_EQ("001111", l_fEnabled());
  m_pcWindow->EnableBackStepping(true);
  // OK and Cancel do nothing.
  Press(wxID_OK);
  Press(wxID_CANCEL);
  Settle();
  EXPECT_TRUE(m_pcWindow->IsShown());
}

TEST_F(TokenGame, StepButtonsCountAndDeadStateResetsThePlayButtons) {
  Open("producer_consumer.pn");
  const auto l_mStart = Markings();
  Press(KR_ID_ANIM_STEP_FWD);
  ASSERT_TRUE(RunUntilStopped());
  EXPECT_EQ("1", StepCounterText());
  EXPECT_NE(l_mStart, Markings());
  EXPECT_FALSE(m_pcWindow->ShowsPause(true));
  Press(KR_ID_ANIM_RESET);
  EXPECT_EQ(l_mStart, Markings());
  EXPECT_EQ("0", StepCounterText());
  korvel_test::TakeShownDialogs();
  // Playing backward from the start finds nothing and stops by itself.
  Press(KR_ID_ANIM_PLAY_BWD);
  EXPECT_TRUE(m_pcWindow->ShowsPause(false));
  ASSERT_TRUE(RunUntilStopped());
  EXPECT_FALSE(m_pcWindow->ShowsPause(false));
  const auto l_vShown = korvel_test::TakeShownDialogs();
  ASSERT_EQ(1u, l_vShown.size());
  EXPECT_EQ("Dead state: there are no more enabled transitions", l_vShown[0].message);
}

TEST_F(TokenGame, MovingTokensRedrawTheNetsCanvas) {
  Open("producer_consumer.pn");
  KR_GR_Canvas* l_pcCanvas = KR_GR_Canvas::FromWindow(ViewOf(m_pcDoc)->GetCanvas());
  ASSERT_NE(nullptr, l_pcCanvas);
  const size_t l_nShapes = m_pcDoc->GetDiagram()->GetShapeList()->GetCount();
  Press(KR_ID_ANIM_STEP_FWD);
  wxTimerEvent l_cEvent = korvel_test::TimerTick();
  m_pcGame->OnTimer(l_cEvent);
  // The tokens leaving their places are marks on the canvas, which is redrawn every tick.
  EXPECT_EQ(1u, m_pcGame->GetCanvases().count(l_pcCanvas));
  m_pcGame->OnTimer(l_cEvent);
  EXPECT_GT(m_pcDoc->GetDiagram()->GetShapeList()->GetCount(), l_nShapes);
  ASSERT_TRUE(RunUntilStopped());
  // At the end of the step every mark is gone again.
  EXPECT_EQ(l_nShapes, m_pcDoc->GetDiagram()->GetShapeList()->GetCount());
}

// A Maximum step on the canvas takes the flat way and looks, tick by tick, as the step of the
// animators' protocol from the same marking with the same draws: the same marks at the same
// places of the canvas, the same markings, the same fired transitions.
TEST_F(TokenGame, StepsOnTheCanvasTakeTheFlatWayAndLookAsTheProtocolsSteps) {
  Open("producer_consumer.pn");
  // The window shows all of the net: every mark the protocol makes is in sight.
  KR_GUI_Mainframe::GetMainframe()->SetSize(0, 0, 1000, 760);
  m_pcWindow->Move(1010, 10);
  Settle();
  m_pcGame->SetStepping(KR_ANIM_STEP_MAXIMUM);
  m_pcGame->SetHistoryDepth(0);
  struct Look {
    std::vector<std::vector<std::string>> shapes;
    std::vector<std::map<std::string, long>> markings;
    std::vector<KR_Data*> fired;
    bool flat = false;
  };
  // Every shape's place on the canvas and the markings after each tick of one step.
  auto l_fStep = [&](bool p_bFlat, unsigned p_nSeed) {
    Look l_cLook;
    m_pcGame->SetFlatSteps(p_bFlat);
    KR_MTRand().seed(p_nSeed);
    Press(KR_ID_ANIM_STEP_FWD);
    wxTimerEvent l_cEvent = korvel_test::TimerTick();
    for (int l_nTick = 0; l_nTick < 1000 && m_pcGame->IsTimerRunning(); ++l_nTick) {
      m_pcGame->OnTimer(l_cEvent);
      if (l_nTick == 0) l_cLook.flat = m_pcGame->IsFlatStep();
      std::vector<std::string> l_vShapes;
      for (wxObject* l_pcObject : *m_pcDoc->GetDiagram()->GetShapeList()) {
        auto* l_pcShape = static_cast<wxShape*>(l_pcObject);
        l_vShapes.push_back(std::to_string(l_pcShape->GetX()) + "," + std::to_string(l_pcShape->GetY()));
      }
      std::sort(l_vShapes.begin(), l_vShapes.end());
      l_cLook.shapes.push_back(l_vShapes);
      l_cLook.markings.push_back(Markings());
    }
    const std::list<KR_Data*>& l_rlFired = m_pcGame->GetSteppedElements();
    l_cLook.fired.assign(l_rlFired.begin(), l_rlFired.end());
    return l_cLook;
  };
  const size_t l_nShapes = m_pcDoc->GetDiagram()->GetShapeList()->GetCount();
  bool l_bSawMarks = false;
  for (unsigned l_nStep = 1; l_nStep <= 6; ++l_nStep) {
    SCOPED_TRACE(testing::Message() << "step " << l_nStep);
    std::vector<long> l_vBefore;
    for (KR_DS_PlaceAnimator* l_pcPlace : m_pcGame->GetPlaces()) l_vBefore.push_back(l_pcPlace->GetMarking());
    const Look l_cProtocol = l_fStep(false, 100u + l_nStep);
    size_t l_n = 0;
    for (KR_DS_PlaceAnimator* l_pcPlace : m_pcGame->GetPlaces()) l_pcPlace->SetMarking(l_vBefore[l_n++]);
    const Look l_cFlat = l_fStep(true, 100u + l_nStep);
    EXPECT_FALSE(l_cProtocol.flat);
    EXPECT_TRUE(l_cFlat.flat);
    EXPECT_EQ(l_cProtocol.shapes, l_cFlat.shapes);
    EXPECT_EQ(l_cProtocol.markings, l_cFlat.markings);
    EXPECT_EQ(l_cProtocol.fired, l_cFlat.fired);
    for (const auto& l_rvShapes : l_cFlat.shapes) l_bSawMarks = l_bSawMarks || l_rvShapes.size() > l_nShapes;
    EXPECT_EQ(l_nShapes, m_pcDoc->GetDiagram()->GetShapeList()->GetCount());
  }
  EXPECT_TRUE(l_bSawMarks);
  korvel_test::TakeShownDialogs();
}

// The mark inside a place shows exactly when the place holds tokens.
void ExpectMarksMatchTheMarkings(KR_DS_Graph* p_pcGraph) {
  for (KR_DS_Node* l_pcPlace : *p_pcGraph->GetNodeclass(wxT("Place"))->GetElements()) {
    auto* l_pcMarking = dynamic_cast<KR_DS_MarkingAttribute*>(l_pcPlace->GetAttribute(wxT("Marking")));
    ASSERT_NE(nullptr, l_pcMarking);
    SCOPED_TRACE(l_pcPlace->GetAttribute(wxT("Name"))->GetValueString().utf8_string());
    for (KR_Graphic* l_pcGraphic : *l_pcMarking->GetGraphics())
      EXPECT_EQ(l_pcMarking->GetValue(false) != 0, l_pcGraphic->GetPrimitive()->IsShown());
  }
}

TEST_F(TokenGame, MarksOfPlacesFollowTheStepsOnTheCanvasAndWhenPutBackOnIt) {
  Open("producer_consumer.pn");
  KR_DS_Graph* l_pcGraph = m_pcDoc->GetGraph();
  ExpectMarksMatchTheMarkings(l_pcGraph);
  // Steps until some place gains its first token or loses its last (bounded).
  auto l_fStepUntilAPlaceEmptiesOrFills = [&]() {
    const std::map<std::string, long> l_mBefore = Markings();
    for (int l_nStep = 0; l_nStep < 6; ++l_nStep) {
      Press(KR_ID_ANIM_STEP_FWD);
      if (!RunUntilStopped()) return false;
      for (const auto& l_rcEntry : Markings())
        if ((l_rcEntry.second == 0) != (l_mBefore.at(l_rcEntry.first) == 0)) return true;
    }
    return false;
  };
  // Off the canvas the steps leave the marks alone...
  std::vector<KR_DS_Node*> l_vPlaces(l_pcGraph->GetNodeclass(wxT("Place"))->GetElements()->begin(),
                                     l_pcGraph->GetNodeclass(wxT("Place"))->GetElements()->end());
  for (KR_DS_Node* l_pcPlace : l_vPlaces)
    for (KR_Graphic* l_pcGraphic : *l_pcPlace->GetGraphics()) l_pcGraphic->RemoveFromCanvas();
  ASSERT_TRUE(l_fStepUntilAPlaceEmptiesOrFills());
  // ...and the places put back show their markings.
  for (KR_DS_Node* l_pcPlace : l_vPlaces)
    ASSERT_TRUE(l_pcPlace->ShowOnCanvas(ViewOf(m_pcDoc)->GetCanvas(), true, -1, -1, 0));
  ExpectMarksMatchTheMarkings(l_pcGraph);
  // On the canvas they follow every step.
  ASSERT_TRUE(l_fStepUntilAPlaceEmptiesOrFills());
  ExpectMarksMatchTheMarkings(l_pcGraph);
}

TEST_F(TokenGame, OptionsDialogStaysOpenWithItsRedLine) {
  Open("producer_consumer.pn");
  KR_DLG_AnimationProperties l_cDialog(m_pcGame, m_pcWindow, wxT("Animation Properties"),
                                       wxDEFAULT_DIALOG_STYLE);
  l_cDialog.Show();
  std::vector<wxTextCtrl*> l_vFields;
  wxRadioBox* l_pcStepping = nullptr;
  wxCheckBox* l_pcAuto = nullptr;
  for (wxWindow* l_pcChild : l_cDialog.GetChildren()) {
    if (auto* l_pcField = dynamic_cast<wxTextCtrl*>(l_pcChild)) l_vFields.push_back(l_pcField);
    if (auto* l_pcBox = dynamic_cast<wxRadioBox*>(l_pcChild)) l_pcStepping = l_pcBox;
    if (auto* l_pcBox = dynamic_cast<wxCheckBox*>(l_pcChild)) l_pcAuto = l_pcBox;
  }
  ASSERT_EQ(2u, l_vFields.size());
  ASSERT_NE(nullptr, l_pcStepping);
  ASSERT_NE(nullptr, l_pcAuto);
  EXPECT_EQ(static_cast<int>(m_pcGame->GetStepping()) - 1, l_pcStepping->GetSelection());
  const unsigned l_nRefresh = m_pcGame->GetRefresh();
  l_vFields[0]->ChangeValue(wxT("100"));
  l_vFields[1]->ChangeValue(wxT("399"));
  l_pcStepping->SetSelection(2);
  l_pcAuto->SetValue(true);
  Press(wxID_OK, &l_cDialog);
  EXPECT_TRUE(l_cDialog.IsShown());
  EXPECT_EQ(wxT("Duration has to be at least 4 * Refresh"), l_cDialog.GetErrorLine()->GetLabel());
  EXPECT_EQ(*wxRED, l_cDialog.GetErrorLine()->GetForegroundColour());
  // Nothing of a refused dialog is taken over.
  EXPECT_EQ(l_nRefresh, m_pcGame->GetRefresh());
  EXPECT_NE(KR_ANIM_STEP_SINGLE, m_pcGame->GetStepping());
  l_vFields[1]->ChangeValue(wxT("400"));
  Press(wxID_OK, &l_cDialog);
  EXPECT_FALSE(l_cDialog.IsShown());
  EXPECT_EQ(wxID_OK, l_cDialog.GetReturnCode());
  EXPECT_EQ(100u, m_pcGame->GetRefresh());
  EXPECT_EQ(400u, m_pcGame->GetDuration());
  EXPECT_EQ(KR_ANIM_STEP_SINGLE, m_pcGame->GetStepping());
  EXPECT_TRUE(m_pcGame->GetAutoConcurrency());
}

TEST_F(TokenGame, KeepMarkingAtCloseOrNot) {
  for (bool l_bKeep : {true, false}) {
    SCOPED_TRACE(l_bKeep ? "kept" : "not kept");
    Open("producer_consumer.pn");
    m_pcDoc->Modify(false);
    const auto l_mStart = Markings();
    Press(KR_ID_ANIM_STEP_FWD);
    ASSERT_TRUE(RunUntilStopped());
    const auto l_mAfter = Markings();
    ASSERT_NE(l_mStart, l_mAfter);
    m_pcGame->GetKeepMarkingBox()->SetValue(l_bKeep);
    EXPECT_FALSE(m_pcDoc->GetGraph()->OnToggleAnim(false));
    EXPECT_FALSE(KR_Core::Instance()->GetAnimMode());
    EXPECT_EQ(l_bKeep ? l_mAfter : l_mStart, Markings());
    EXPECT_EQ(l_bKeep, m_pcDoc->IsModified());
    // The next game starts with the box as it was left.
    ASSERT_TRUE(m_pcDoc->GetGraph()->OnToggleAnim(true));
    m_pcGame = dynamic_cast<KR_DS_PedAnimation*>(KR_Core::Instance()->GetCurrentAnimation());
    ASSERT_NE(nullptr, m_pcGame);
    EXPECT_EQ(l_bKeep, m_pcGame->GetKeepMarkingBox()->GetValue());
    m_pcGame->GetKeepMarkingBox()->SetValue(false);
    m_pcDoc->GetGraph()->OnToggleAnim(false);
    Stop();
    Drop();
  }
}

TEST_F(TokenGame, ImportFrameStartsAReplayAndClosesWithTheGame) {
  Open("producer_consumer.pn");
  KR_DS_ExportRequest l_cRequest;
  l_cRequest.m_sFile = wxString::FromUTF8(m_cDir.file("run"));
  l_cRequest.m_nKind = 1;
  ASSERT_TRUE(m_pcGame->ExportDetails(l_cRequest));
  for (int l_nStep = 0; l_nStep < 3; ++l_nStep) {
    Press(KR_ID_ANIM_STEP_FWD);
    ASSERT_TRUE(RunUntilStopped());
  }
  Press(KR_ID_PED_IMPORT);
  auto* l_pcFrame = dynamic_cast<Import*>(m_pcGame->GetImportFrame());
  ASSERT_NE(nullptr, l_pcFrame);
  EXPECT_EQ(wxT("Import Details"), l_pcFrame->GetTitle());
  l_pcFrame->GetFilePicker()->SetPath(wxString::FromUTF8(m_cDir.file("run.tseq")));
  Press(wxID_OK, l_pcFrame);
  Settle();
  EXPECT_TRUE(m_pcGame->IsReplaying());
  EXPECT_EQ(nullptr, m_pcGame->GetImportFrame());
  // A frame still open goes with the game.
  Press(KR_ID_PED_IMPORT);
  wxWeakRef<wxWindow> l_pcOpen(m_pcGame->GetImportFrame());
  ASSERT_NE(nullptr, l_pcOpen.get());
  m_pcDoc->GetGraph()->OnToggleAnim(false);
  Settle();
  EXPECT_EQ(nullptr, l_pcOpen.get());
}

// How many pixels of the button show the colour of its image.
int CountColour(const wxImage& p_cImage, const wxRect& p_cRect, const wxColour& p_cColour) {
  int l_nCount = 0;
  for (int l_nY = p_cRect.y; l_nY < p_cRect.GetBottom(); ++l_nY)
    for (int l_nX = p_cRect.x; l_nX < p_cRect.GetRight(); ++l_nX) {
      if (l_nX < 0 || l_nY < 0 || l_nX >= p_cImage.GetWidth() || l_nY >= p_cImage.GetHeight())
        continue;
      if (std::abs(p_cImage.GetRed(l_nX, l_nY) - p_cColour.Red()) < 24 &&
          std::abs(p_cImage.GetGreen(l_nX, l_nY) - p_cColour.Green()) < 24 &&
          std::abs(p_cImage.GetBlue(l_nX, l_nY) - p_cColour.Blue()) < 24)
        ++l_nCount;
    }
  return l_nCount;
}

// A tick repaints only the rectangles of what it changed, and all of them: after every tick of
// Maximum and Single steps, flat and through the animators' protocol, every shape of the canvas
// that moved, changed its size, appeared or went (the moving marks, the places' pictures of
// their markings), and the picture of every place whose marking changed, lies inside the region
// the canvas was painted in, where it was and where it is; and in the place/transition game
// some paints cover less than the whole window. The same of the derived games whose animators
// note their changes: the extended, modulo and stochastic games, and a net with coarse
// transitions.
TEST_F(TokenGame, EveryTickRepaintsWhatItChanged) {
  // The net, and whether its game repaints less than the window.
  const std::pair<const char*, bool> l_aNets[] = {
      {"producer_consumer.pn", true},
      {"archived_requests.xpn", true},
      {"counter_modulo_three.mpn", true},
      {"epidemic_vaccination.spn", true},
      // A net with coarse transitions, whose subnets' places are drawn in windows not open:
      // the check looks only at the pictures this window shows.
      {"refined_consumer.pn", true},
      // The music game's transitions play sounds: its animators do not say they note every
      // change, so its ticks repaint the whole window.
      {"three_notes.krm", false}};
  for (const auto& [l_pchNet, l_bPartial] : l_aNets) {
    SCOPED_TRACE(l_pchNet);
    Open(l_pchNet);
    ASSERT_FALSE(HasFailure());
    m_pcGame->SetHistoryDepth(0);
    // Four ticks a step: the marks jump far from one tick to the next.
    *m_pcGame->GetRefreshText() = wxT("1");
    *m_pcGame->GetDurationText() = wxT("4");
    ASSERT_TRUE(m_pcGame->KR_DS_Animation::OnDialogOk());
    KR_GUI_Canvas* l_pcCanvas = ViewOf(m_pcDoc)->GetCanvas();
    ASSERT_NE(nullptr, l_pcCanvas);
    // A frame large enough to show the net, the control window beside it.
    KR_GUI_Mainframe::GetMainframe()->SetSize(0, 0, 1000, 760);
    m_pcWindow->Move(1010, 10);
    Settle();
    l_pcCanvas->Refresh();
    l_pcCanvas->Update();
    const wxRect l_cClient(wxPoint(0, 0), l_pcCanvas->GetClientSize());
    wxRegion l_cPainted;
    int l_nPartial = 0;
    auto l_fOnPaint = [&](wxPaintEvent& p_rcEvent) {
      const wxRegion& l_rcRegion = l_pcCanvas->GetUpdateRegion();
      if (l_rcRegion.Contains(l_cClient) != wxInRegion) ++l_nPartial;
      l_cPainted.Union(l_rcRegion);
      p_rcEvent.Skip();
    };
    l_pcCanvas->Bind(wxEVT_PAINT, l_fOnPaint);
    struct Box {
      wxRect m_cRect;
      bool m_bShown;
      bool operator==(const Box& p_rcOther) const { return m_cRect == p_rcOther.m_cRect && m_bShown == p_rcOther.m_bShown; }
    };
    // Every shape's rectangle in the window's pixels, with its bounding box.
    auto l_fBoxOf = [&](wxShape* p_pcShape) {
      double l_nWidth = 0, l_nHeight = 0;
      p_pcShape->GetBoundingBoxMax(&l_nWidth, &l_nHeight);
      const wxPoint l_cAt = l_pcCanvas->CalcScrolledPosition(
          wxPoint(int(std::lround(p_pcShape->GetX() - l_nWidth / 2)), int(std::lround(p_pcShape->GetY() - l_nHeight / 2))));
      return Box{wxRect(l_cAt, wxSize(int(std::lround(l_nWidth)), int(std::lround(l_nHeight)))), p_pcShape->IsShown()};
    };
    auto l_fBoxes = [&]() {
      std::map<wxShape*, Box> l_mBoxes;
      for (wxObject* l_pcObject : *m_pcDoc->GetDiagram()->GetShapeList()) {
        auto* l_pcShape = static_cast<wxShape*>(l_pcObject);
        l_mBoxes[l_pcShape] = l_fBoxOf(l_pcShape);
      }
      return l_mBoxes;
    };
    // The part of the rectangle inside the window must have been painted.
    int l_nChecked = 0;
    auto l_fExpectPainted = [&](const Box& p_rcBox, const char* p_pchWhat) {
      if (!p_rcBox.m_bShown) return;
      const wxRect l_cVisible = p_rcBox.m_cRect.Intersect(l_cClient);
      if (l_cVisible.IsEmpty()) return;
      ++l_nChecked;
      EXPECT_EQ(wxInRegion, l_cPainted.Contains(l_cVisible)) << p_pchWhat << " at " << l_cVisible.x << "," << l_cVisible.y;
    };
    int l_nTicks = 0;
    for (KR_ANIM_STEP_T l_nStepping : {KR_ANIM_STEP_MAXIMUM, KR_ANIM_STEP_SINGLE}) {
      for (bool l_bFlat : {true, false}) {
        m_pcGame->SetStepping(l_nStepping);
        m_pcGame->SetFlatSteps(l_bFlat);
        for (unsigned l_nStep = 0; l_nStep < 3; ++l_nStep) {
          SCOPED_TRACE(testing::Message() << "stepping " << l_nStepping << " flat " << l_bFlat << " step " << l_nStep);
          KR_MTRand().seed(200u + l_nStep);
          Press(KR_ID_ANIM_STEP_FWD);
          wxTimerEvent l_cEvent = korvel_test::TimerTick();
          for (int l_nTick = 0; l_nTick < 1000 && m_pcGame->IsTimerRunning(); ++l_nTick) {
            SCOPED_TRACE(testing::Message() << "tick " << l_nTick);
            const std::map<wxShape*, Box> l_mBefore = l_fBoxes();
            const std::map<std::string, long> l_mMarkingsBefore = Markings();
            l_cPainted.Clear();
            m_pcGame->OnTimer(l_cEvent);
            l_pcCanvas->Update();
            const std::map<wxShape*, Box> l_mAfter = l_fBoxes();
            for (const auto& l_rcBefore : l_mBefore) {
              auto l_it = l_mAfter.find(l_rcBefore.first);
              if (l_it != l_mAfter.end() && l_it->second == l_rcBefore.second) continue;
              l_fExpectPainted(l_rcBefore.second, "where a shape was");
              if (l_it != l_mAfter.end()) l_fExpectPainted(l_it->second, "where a shape is");
            }
            for (const auto& l_rcAfter : l_mAfter)
              if (!l_mBefore.count(l_rcAfter.first)) l_fExpectPainted(l_rcAfter.second, "a new shape");
            const std::map<std::string, long> l_mMarkingsAfter = Markings();
            for (KR_DS_Node* l_pcPlace : *m_pcDoc->GetGraph()->GetNodeclass(wxT("Place"))->GetElements()) {
              const std::string l_sName = l_pcPlace->GetAttribute(wxT("Name"))->GetValueString().utf8_string();
              if (l_mMarkingsBefore.at(l_sName) == l_mMarkingsAfter.at(l_sName)) continue;
              // Only the pictures this window shows: a place of a subnet shows its marking on
              // the subnet's window too, open or not.
              for (KR_Graphic* l_pcGraphic : *l_pcPlace->GetAttribute(wxT("Marking"))->GetGraphics())
                if (l_pcGraphic->GetPrimitive()->GetCanvas() == l_pcCanvas)
                  l_fExpectPainted(l_fBoxOf(l_pcGraphic->GetPrimitive()), "a changed marking");
            }
            ++l_nTicks;
          }
        }
      }
    }
    l_pcCanvas->Unbind(wxEVT_PAINT, l_fOnPaint);
    korvel_test::TakeShownDialogs();
    EXPECT_GT(l_nTicks, 12);
    EXPECT_GT(l_nChecked, l_nTicks);
    if (l_bPartial)
      EXPECT_GT(l_nPartial, 0);
    else
      EXPECT_EQ(0, l_nPartial);

    m_pcDoc->GetGraph()->OnToggleAnim(false);
    KR_Core::Instance()->ManageDocChange(nullptr);
    m_pcDoc->Modify(false);
    Stop();
    Drop();
  }
}

// The game repaints only what it changed, and the frame beneath the net's drawing is left
// alone: after each Maximum and Single step the frame as the X server holds it is the picture of
// a fresh paint of all of it, and it shows each step that changed the marking; in the
// place/transition game, in the derived ones that repaint only their changes (the extended,
// modulo and stochastic games) and in a net with coarse transitions.
TEST_F(TokenGame, ScreenshotAfterEachStepIsThePictureOfAFreshPaint) {
  for (const char* l_pchNet : {"dining_philosophers.pn", "archived_requests.xpn", "counter_modulo_three.mpn",
                               "epidemic_vaccination.spn", "refined_consumer.pn"}) {
    SCOPED_TRACE(l_pchNet);
    Open(l_pchNet);
    ASSERT_FALSE(HasFailure());
    m_pcGame->SetHistoryDepth(0);
    *m_pcGame->GetRefreshText() = wxT("1");
    *m_pcGame->GetDurationText() = wxT("4");
    ASSERT_TRUE(m_pcGame->KR_DS_Animation::OnDialogOk());
    KR_GUI_Mainframe* l_pcFrame = KR_GUI_Mainframe::GetMainframe();
    KR_GUI_Canvas* l_pcCanvas = ViewOf(m_pcDoc)->GetCanvas();
    ASSERT_NE(nullptr, l_pcCanvas);
    l_pcFrame->SetSize(0, 0, 1000, 760);
    m_pcWindow->Move(1010, 10);
    l_pcFrame->Raise();
    Settle();
    // Each tick painted as the event loop paints the windows it changed.
    auto l_fPaintChanged = [&]() { PaintChanged(l_pcCanvas); };
    l_pcFrame->Refresh();
    l_fPaintChanged();
    Settle();
    wxImage l_cBefore = WindowPixels(l_pcFrame);
    int l_nChanged = 0;
    wxTimerEvent l_cEvent = korvel_test::TimerTick();
    for (KR_ANIM_STEP_T l_nStepping : {KR_ANIM_STEP_MAXIMUM, KR_ANIM_STEP_SINGLE}) {
      m_pcGame->SetStepping(l_nStepping);
      for (unsigned l_nStep = 0; l_nStep < 3; ++l_nStep) {
        SCOPED_TRACE(testing::Message() << "stepping " << l_nStepping << " step " << l_nStep);
        KR_MTRand().seed(300u + l_nStep);
        const std::map<std::string, long> l_mMarkings = Markings();
        Press(KR_ID_ANIM_STEP_FWD);
        for (int l_nTick = 0; l_nTick < 1000 && m_pcGame->IsTimerRunning(); ++l_nTick) {
          m_pcGame->OnTimer(l_cEvent);
          l_fPaintChanged();
        }
        ASSERT_FALSE(m_pcGame->IsTimerRunning());
        wxImage l_cShown;
        EXPECT_EQ(0, DifferingFromAFreshPaint(l_pcFrame, l_pcCanvas, l_cShown));
        if (Markings() != l_mMarkings) {
          ++l_nChanged;
          EXPECT_GT(DifferingPixels(l_cBefore, l_cShown), 0);
        }
        l_cBefore = l_cShown;
      }
    }
    EXPECT_GT(l_nChanged, 3);
    korvel_test::TakeShownDialogs();

    m_pcDoc->GetGraph()->OnToggleAnim(false);
    KR_Core::Instance()->ManageDocChange(nullptr);
    m_pcDoc->Modify(false);
    Stop();
    Drop();
  }
}

// A firing whose arcs the window does not show moves its tokens without marks until the window
// shows the arcs, and then the marks are where they would have been: in a Maximum step on a
// grid larger than the window, the window scrolled with the keys or enlarged between two ticks
// shows after every tick the picture that a window showing all of that part of the net from
// the start shows there.
TEST_F(TokenGame, ScreenshotAfterScrollingOrGrowingShowsTheMarksWhereTheyWouldHaveBeen) {
  // A grid of 280 nodes, 1,230 by 870 points: most of its firings lie outside the window.
  ASSERT_TRUE(Start({}));
  const std::string l_sGrid = KR_BenchWriteGridNet(280, 20, true, "korvel-test-grid");
  ASSERT_FALSE(l_sGrid.empty());
  wxGetApp().GetDocmanager()->CreateDocument(wxString::FromUTF8(l_sGrid), wxDOC_SILENT);
  // The file and the empty one its name was made from.
  std::remove(l_sGrid.c_str());
  std::remove(l_sGrid.substr(0, l_sGrid.size() - 3).c_str());
  Play();
  ASSERT_FALSE(HasFailure());
  m_pcGame->SetHistoryDepth(0);
  m_pcGame->SetStepping(KR_ANIM_STEP_MAXIMUM);
  // Eight ticks a step: the marks move three times in each half. The ticks are the test's own:
  // the game's timer never runs out while the windows settle.
  *m_pcGame->GetRefreshText() = wxT("100000");
  *m_pcGame->GetDurationText() = wxT("800000");
  ASSERT_TRUE(m_pcGame->KR_DS_Animation::OnDialogOk());
  KR_GUI_Mainframe* l_pcFrame = KR_GUI_Mainframe::GetMainframe();
  KR_GUI_Canvas* l_pcCanvas = ViewOf(m_pcDoc)->GetCanvas();
  ASSERT_NE(nullptr, l_pcCanvas);
  m_pcWindow->Move(1010, 10);
  // The frame above the program's other windows, so that the X server holds all of the canvas.
  auto l_fLarge = [&]() {
    l_pcFrame->SetSize(0, 0, 1000, 760);
    l_pcFrame->Raise();
    Settle();
  };
  auto l_fSmall = [&]() {
    l_pcFrame->SetSize(0, 0, 900, 440);
    l_pcFrame->Raise();
    l_pcCanvas->Scroll(0, 0);
    Settle();
  };
  const unsigned l_nSeed = 400u;
  // The shapes on the canvas, the moving marks among them.
  auto l_fShapes = [&]() { return m_pcDoc->GetDiagram()->GetShapeList()->GetCount(); };
  // One step from the marking of the start, the action after the given tick; after every tick
  // the canvas as the X server holds it, where it is scrolled to, and its shapes.
  struct Tick {
    wxImage m_cShown;
    wxPoint m_cOrigin;
    size_t m_nShapes;
  };
  auto l_fStep = [&](int p_nActAfter, const std::function<void()>& p_fAct) {
    m_pcGame->OnReset();
    l_pcCanvas->Refresh();
    PaintChanged(l_pcCanvas);
    Settle();
    std::vector<Tick> l_vTicks;
    KR_MTRand().seed(l_nSeed);
    Press(KR_ID_ANIM_STEP_FWD);
    wxTimerEvent l_cEvent = korvel_test::TimerTick();
    for (int l_nTick = 0; l_nTick < 100 && m_pcGame->IsTimerRunning(); ++l_nTick) {
      m_pcGame->OnTimer(l_cEvent);
      const size_t l_nShapes = l_fShapes();
      if (l_nTick == p_nActAfter) p_fAct();
      PaintChanged(l_pcCanvas);
      Settle();
      l_vTicks.push_back({WindowPixels(l_pcCanvas), l_pcCanvas->CalcUnscrolledPosition(wxPoint(0, 0)), l_nShapes});
    }
    return l_vTicks;
  };
  l_fLarge();
  const std::vector<Tick> l_vAll = l_fStep(-1, [] {});
  // Three ticks in each half and the one between.
  ASSERT_EQ(7u, l_vAll.size());
  const wxSize l_cAll = l_vAll.front().m_cShown.GetSize();
  const int l_nEdge = 8;
  const std::pair<const char*, std::function<void()>> l_aActions[] = {
      {"the keys scroll the window down",
       [&] {
         l_pcCanvas->SetFocus();
         korvel_test::PressKey(l_pcCanvas, WXK_PAGEDOWN);
       }},
      {"the window grows", l_fLarge}};
  for (const auto& [l_pchAction, l_fAct] : l_aActions) {
    for (int l_nAfter : {1, 5}) {
      SCOPED_TRACE(testing::Message() << l_pchAction << " after tick " << l_nAfter);
      l_fSmall();
      const std::vector<Tick> l_vShown = l_fStep(l_nAfter, l_fAct);
      ASSERT_EQ(l_vAll.size(), l_vShown.size());
      // Before the action the window shows less of the net, and fewer marks are made.
      EXPECT_LT(l_vShown[size_t(l_nAfter)].m_nShapes, l_vAll[size_t(l_nAfter)].m_nShapes);
      EXPECT_NE(wxRect(l_vShown[size_t(l_nAfter) - 1].m_cOrigin, l_vShown[size_t(l_nAfter) - 1].m_cShown.GetSize()),
                wxRect(l_vShown[size_t(l_nAfter)].m_cOrigin, l_vShown[size_t(l_nAfter)].m_cShown.GetSize()));
      for (size_t l_nTick = 0; l_nTick < l_vShown.size(); ++l_nTick) {
        SCOPED_TRACE(testing::Message() << "tick " << l_nTick);
        const Tick& l_rcShown = l_vShown[l_nTick];
        const wxRect l_cPart(l_rcShown.m_cOrigin, l_rcShown.m_cShown.GetSize());
        ASSERT_TRUE(wxRect(wxPoint(0, 0), l_cAll).Contains(l_cPart));
        // Without the edges where the toolkit draws its scroll indicators over the window.
        const wxRect l_cInner(wxPoint(0, 0), l_cPart.GetSize() - wxSize(l_nEdge, l_nEdge));
        EXPECT_EQ(0, DifferingPixels(l_vAll[l_nTick].m_cShown.GetSubImage(l_cPart).GetSubImage(l_cInner),
                                     l_rcShown.m_cShown.GetSubImage(l_cInner)));
      }
      // The part that came in sight showed moving marks.
      const Tick& l_rcAfter = l_vShown[size_t(l_nAfter)];
      const wxRect l_cBefore(wxPoint(0, 0), l_vShown[0].m_cShown.GetSize());
      int l_nRed = 0;
      const wxImage& l_rcAll = l_vAll[size_t(l_nAfter)].m_cShown;
      for (int l_nY = l_rcAfter.m_cOrigin.y; l_nY < l_rcAfter.m_cOrigin.y + l_rcAfter.m_cShown.GetHeight(); ++l_nY)
        for (int l_nX = l_rcAfter.m_cOrigin.x; l_nX < l_rcAfter.m_cOrigin.x + l_rcAfter.m_cShown.GetWidth(); ++l_nX)
          if (!l_cBefore.Contains(l_nX, l_nY) && l_rcAll.GetRed(l_nX, l_nY) == 255 && l_rcAll.GetGreen(l_nX, l_nY) == 0 &&
              l_rcAll.GetBlue(l_nX, l_nY) == 0)
            ++l_nRed;
      EXPECT_GT(l_nRed, 0);
    }
  }
  m_pcDoc->GetGraph()->OnToggleAnim(false);
  KR_Core::Instance()->ManageDocChange(nullptr);
  m_pcDoc->Modify(false);
}

TEST_F(TokenGame, ScreenshotShowsTheSixButtonImages) {
  Open("producer_consumer.pn");
  const wxColour l_cGreen(0x1E, 0x8C, 0x1E), l_cBlue(0x1E, 0x46, 0xC8), l_cRed(0xC8, 0x1E, 0x1E),
      l_cPause(0x20, 0x20, 0x20);
  struct Probe {
    int m_nId;
    wxColour m_cColour;
  };
  auto l_fCheck = [&](const std::vector<Probe>& p_rvProbes) {
    std::vector<std::string> l_vWrong;
    for (int l_nAttempt = 0; l_nAttempt < 5; ++l_nAttempt) {
      m_pcWindow->Raise();
      m_pcWindow->Refresh();
      m_pcWindow->Update();
      Settle();
      // The window's own pixels as the X server holds them, whatever lies above it.
      const wxRect l_cRect(m_pcWindow->ClientToScreen(wxPoint(0, 0)), m_pcWindow->GetClientSize());
      wxBitmap l_cShot(l_cRect.width, l_cRect.height);
      {
        wxClientDC l_cWindow(m_pcWindow);
        wxMemoryDC l_cMemory(l_cShot);
        l_cMemory.Blit(0, 0, l_cRect.width, l_cRect.height, &l_cWindow, 0, 0);
      }
      const std::string l_sPng = m_cDir.file("buttons.png");
      ASSERT_TRUE(l_cShot.SaveFile(wxString::FromUTF8(l_sPng), wxBITMAP_TYPE_PNG));
      wxImage l_cImage;
      ASSERT_TRUE(l_cImage.LoadFile(wxString::FromUTF8(l_sPng), wxBITMAP_TYPE_PNG));
      l_vWrong.clear();
      for (const Probe& l_rcProbe : p_rvProbes) {
        wxWindow* l_pcButton = m_pcWindow->FindWindow(l_rcProbe.m_nId);
        ASSERT_NE(nullptr, l_pcButton);
        const wxRect l_cButton(l_pcButton->GetScreenPosition() - l_cRect.GetPosition(),
                               l_pcButton->GetSize());
        // A 20 x 20 image has far more than 30 pixels of its colour.
        const int l_nCount = CountColour(l_cImage, l_cButton, l_rcProbe.m_cColour);
        if (l_nCount < 30)
          l_vWrong.push_back("button " + std::to_string(l_rcProbe.m_nId) + " has " +
                             std::to_string(l_nCount));
      }
      if (l_vWrong.empty()) break;
    }
    EXPECT_EQ(std::vector<std::string>(), l_vWrong);
  };
  l_fCheck({{KR_ID_ANIM_PLAY_BWD, l_cGreen},
            {KR_ID_ANIM_STEP_BWD, l_cBlue},
            {KR_ID_ANIM_RESET, l_cRed},
            {KR_ID_ANIM_STEP_FWD, l_cBlue},
            {KR_ID_ANIM_PLAY_FWD, l_cGreen}});
  // Playing puts the pause image on its button.
  Press(KR_ID_ANIM_PLAY_FWD);
  ASSERT_TRUE(m_pcWindow->ShowsPause(true));
  // Held (not through the button, which would show the play image again) for the capture.
  m_pcGame->StopTimer();
  l_fCheck({{KR_ID_ANIM_PLAY_FWD, l_cPause}, {KR_ID_ANIM_PLAY_BWD, l_cGreen}});
  m_pcWindow->ResetPlayButtons();
}

}  // namespace

namespace {

// Keeps the kind and the elements of every event it is given.
class RecordingManager : public KR_IA_Manager {
 public:
  struct Seen {
    KR_IA_EVENT_T m_eType;
    std::list<KR_Data*> m_lElements;
  };
  bool SubmitEvent(KR_IA_Event* p_pcEvent) override {
    std::unique_ptr<KR_IA_Event> l_pcEvent(p_pcEvent);
    m_vSeen.push_back({l_pcEvent->GetTriggerType(), l_pcEvent->GetSourceElements()});
    return true;
  }
  std::vector<Seen> m_vSeen;
};

}  // namespace

TEST_F(TokenGame, StepsRaiseInteractionEventsWhileInteractionIsOn) {
  RecordingManager l_cManager;
  ASSERT_EQ(&l_cManager, KR_IA_Manager::GetApplicationManager());
  Open("producer_consumer.pn");
  const wxString l_sFile = m_pcDoc->GetFilename();
  ASSERT_TRUE(l_cManager.AddConnection(l_sFile, wxT("states.rg")));

  Press(KR_ID_ANIM_STEP_FWD);
  ASSERT_TRUE(RunUntilStopped());
  ASSERT_EQ(2u, l_cManager.m_vSeen.size());
  EXPECT_EQ(KR_IA_EVENT_ANIMPRESTEP_FWD, l_cManager.m_vSeen[0].m_eType);
  EXPECT_EQ(KR_IA_EVENT_ANIMSTEP_FWD, l_cManager.m_vSeen[1].m_eType);
  const std::list<KR_Data*> l_lFired = l_cManager.m_vSeen[1].m_lElements;
  ASSERT_FALSE(l_lFired.empty());
  EXPECT_EQ(l_lFired, l_cManager.m_vSeen[0].m_lElements);
  for (KR_Data* l_pcElement : l_lFired) {
    auto* l_pcNode = dynamic_cast<KR_DS_Node*>(l_pcElement);
    ASSERT_NE(nullptr, l_pcNode);
    EXPECT_EQ(wxT("Transition"), l_pcNode->GetClassName());
  }

  // Backward there is no pre-step event; the post-step one says backward.
  l_cManager.m_vSeen.clear();
  Press(KR_ID_ANIM_STEP_BWD);
  ASSERT_TRUE(RunUntilStopped());
  ASSERT_EQ(1u, l_cManager.m_vSeen.size());
  EXPECT_EQ(KR_IA_EVENT_ANIMSTEP_BWD, l_cManager.m_vSeen[0].m_eType);
  EXPECT_FALSE(l_cManager.m_vSeen[0].m_lElements.empty());

  // With the connection off, nothing is raised.
  l_cManager.m_vSeen.clear();
  ASSERT_TRUE(l_cManager.EnableConnection(false, l_sFile, wxT("states.rg")));
  Press(KR_ID_ANIM_STEP_FWD);
  ASSERT_TRUE(RunUntilStopped());
  EXPECT_TRUE(l_cManager.m_vSeen.empty());
  korvel_test::TakeShownDialogs();
}

TEST(IAManagerSubmit, TakesTheEventAndRefusesOneAboutNothing) {
  KR_IA_Manager l_cManager;
  // Deleted in both cases (a leak checker would tell otherwise).
  EXPECT_FALSE(l_cManager.SubmitEvent(new KR_IA_Event(nullptr, KR_IA_EVENT_ANIMSTEP_FWD)));
  KR_DS_SimplePed l_cNetclass;
  KR_DS_Graph l_cGraph(&l_cNetclass);
  KR_DS_Node* l_pcPlace = l_cGraph.GetNodeclass(wxT("Place"))->NewElement(1);
  std::list<KR_Data*> l_lElements{l_pcPlace};
  EXPECT_EQ(&l_cGraph, KR_IA_Event(&l_lElements, KR_IA_EVENT_SINGLE).GetSourceGraph());
  // No command can be configured yet: the event runs nothing.
  EXPECT_FALSE(l_cManager.SubmitEvent(new KR_IA_Event(&l_lElements, KR_IA_EVENT_ANIMSTEP_FWD)));
  EXPECT_EQ(1u, l_lElements.size());
}

TEST_F(DocumentTest, ActivatingANetsWindowMakesItsDocumentCurrent) {
  ASSERT_TRUE(Start({CopyExample("producer_consumer.pn"), CopyExample("producer_consumer.pn", "second.pn")}));
  Settle();
  ASSERT_EQ(2u, Docs().size());
  KR_Core* l_pcCore = KR_Core::Instance();
  auto Activate = [&](KR_MDI_Doc* p_pcDoc) {
    wxWindow* l_pcFrame = ViewOf(p_pcDoc)->GetFrame();
    wxActivateEvent l_cEvent(wxEVT_ACTIVATE, true);
    l_cEvent.SetEventObject(l_pcFrame);
    l_pcFrame->GetEventHandler()->ProcessEvent(l_cEvent);
  };
  Activate(Docs()[0]);
  EXPECT_EQ(Docs()[0], l_pcCore->GetCurrentDoc());
  Activate(Docs()[1]);
  EXPECT_EQ(Docs()[1], l_pcCore->GetCurrentDoc());
  // A document making its graph has made itself current: the next activation only clears that.
  l_pcCore->SetSkipActivation(true);
  Activate(Docs()[0]);
  EXPECT_EQ(Docs()[1], l_pcCore->GetCurrentDoc());
  EXPECT_FALSE(l_pcCore->GetSkipActivation());
  Activate(Docs()[0]);
  EXPECT_EQ(Docs()[0], l_pcCore->GetCurrentDoc());
  l_pcCore->ManageDocChange(nullptr);
}
