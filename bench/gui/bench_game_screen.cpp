// The token game on screen: a net opened as a document in the program's window, its game
// switched on as the user switches it on, and the Maximum and Single steps played through the
// game's timer handler with the shortest step the options allow (four ticks), the canvas and
// the control window painted after every tick as the event loop paints them. Against the bare
// painting loop: the bare loop that makes the same step through the same attributes
// (bench/support/BenchBareLoop.h), shown in a plain window of the canvas's size beside the
// program's (BenchBarePainter.h): after each of the same ticks it refreshes the rectangles of
// what a user sees change (the marks of the places that gave or received tokens, the tokens
// on their way along the input arcs, as the game shows them, and the step count above it, as
// the game's control window shows it) and lets the event loop paint
// them, its window updated as the program's are. The two alternate from the same marking, 25
// rounds after a first unmeasured step; the figure is the ratio of the wall-clock time per
// firing, median [min..max]. The bare loop alone, which paints nothing, gives the scale beside
// it. Each side's time holds its paints; the X server's share of the drawing runs in its own
// process.
//
// The nets: the place/transition examples, a generated grid of 1,000 nodes (two edges a node,
// places holding 0 to 4 tokens) and a stochastic example, whose game is a derived one. Each case
// runs in a process of its own: started without --case, the program runs itself once per case,
// one after the other. Run under xvfb-run on a screen with room for both windows side by side, 1920 by 1080
// as scripts/bench makes it. With KORVEL_BENCH_GRAB set to
// a folder, the pictures of both windows at the start and after the first tick of the first
// step are written there.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <functional>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "BenchBareLoop.h"
#include "BenchBarePainter.h"
#include "BenchProgram.h"
#include "GridNet.h"
#include "kr_core/KR_Core.h"
#include "kr_core/MTRand.h"
#include "kr_ds/KR_DS_Edge.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_gr/KR_Graphic.h"
#include "kr_ds/animators/KR_DS_PedAnimation.h"
#include "kr_gui/KR_GUI_UserServices.h"
#include "kr_gui/dialogs/animation/KR_DLG_Animation.h"
#include "kr_gui/korvel.h"
#include "kr_gui/mdi/KR_GM_Docmanager.h"
#include "kr_gui/mdi/KR_MDI_Doc.h"
#include "kr_gui/mdi/KR_MDI_View.h"
#include "kr_gui/windows/KR_GUI_Canvas.h"
#include "ogl/basicshapes.h"
#include "ogl/diagram.h"
#include "ogl/drawn.h"
#include "ogl/handles.h"
#include "ogl/lines.h"

extern char** environ;

namespace {

// The cases: a net (an example's file name, or "grid1000") and the stepping.
const char* const g_apchNets[] = {"producer_consumer.pn", "dining_philosophers.pn", "mutual_exclusion.pn",
                                  "refined_consumer.pn", "grid1000", "epidemic_vaccination.spn"};
const char* const g_apchSteps[] = {"Maximum", "Single"};

std::string g_sCase;
std::string g_sTemporary;

std::string NetFile(const std::string& p_sNet) {
  if (p_sNet == "grid1000") return KR_BenchWriteGridNet(1000, 50, true, "korvel-bench-game-screen");
  // A copy, so that nothing the game does can reach the example itself.
  const wxString l_sCopy = wxFileName::CreateTempFileName(wxT("korvel-bench-game-screen")) + wxT(".pn");
  if (!wxCopyFile(wxString::FromUTF8(KORVEL_EXAMPLES "/" + p_sNet), l_sCopy)) return std::string();
  return l_sCopy.utf8_string();
}

double Median(std::vector<double> p_vValues) {
  std::sort(p_vValues.begin(), p_vValues.end());
  const size_t l_n = p_vValues.size();
  return l_n % 2 ? p_vValues[l_n / 2] : 0.5 * (p_vValues[l_n / 2 - 1] + p_vValues[l_n / 2]);
}

// The first shape of an element's graphics that the canvas shows, or null.
wxShape* ShapeOn(KR_Data* p_pcElement, wxShapeCanvas* p_pcCanvas) {
  for (KR_Graphic* l_pcGraphic : *p_pcElement->GetGraphics()) {
    wxShape* l_pcShape = l_pcGraphic->GetPrimitive();
    if (l_pcGraphic->GetShow() && l_pcShape && l_pcShape->GetCanvas() == p_pcCanvas) return l_pcShape;
  }
  return nullptr;
}

// Where a token leaving along a line first shows, in a step of two ticks: the start of the
// first segment that takes at least one of the two points of its way.
bool FirstPoint(wxLineShape* p_pcLine, wxRealPoint& p_rcAt) {
  std::vector<wxRealPoint> l_vPoints;
  if (p_pcLine->GetLineControlPoints())
    for (auto l_node = p_pcLine->GetLineControlPoints()->GetFirst(); l_node; l_node = l_node->GetNext())
      l_vPoints.push_back(*l_node->GetData());
  double l_nLength = 0;
  for (size_t l_n = 1; l_n < l_vPoints.size(); ++l_n)
    l_nLength += std::hypot(l_vPoints[l_n].x - l_vPoints[l_n - 1].x, l_vPoints[l_n].y - l_vPoints[l_n - 1].y);
  if (l_nLength <= 0) return false;
  for (size_t l_n = 1; l_n < l_vPoints.size(); ++l_n) {
    const double l_nSegment =
        std::hypot(l_vPoints[l_n].x - l_vPoints[l_n - 1].x, l_vPoints[l_n].y - l_vPoints[l_n - 1].y);
    if (unsigned(l_nSegment / l_nLength * 2) > 0) {
      p_rcAt = l_vPoints[l_n - 1];
      return true;
    }
  }
  return false;
}

// The bare loop's view of the net: every transition's input and output arcs with the places'
// markings and the arcs' weights. Of a derived net, the ordinary transitions and arcs: the
// game's work there is more than the loop's, which only sets the scale. For the bare painter:
// each place's mark on the canvas and where each transition's tokens first show on their way.
struct BareNet {
  std::vector<kr_bench::BareTransition> m_vTransitions;
  std::vector<KR_DS_MarkingAttribute*> m_vMarkings;
  std::vector<long> m_vInitial;
  std::map<wxShape*, size_t> m_mMarks;
  std::vector<std::vector<wxRealPoint>> m_vDots;

  bool Build(KR_DS_Graph* p_pcGraph, wxShapeCanvas* p_pcCanvas) {
    std::map<KR_DS_Node*, uint32_t> l_mPlaces;
    for (KR_DS_Node* l_pcPlace : *p_pcGraph->GetNodeclass(wxT("Place"))->GetElements()) {
      auto* l_pcMarking = dynamic_cast<KR_DS_MarkingAttribute*>(l_pcPlace->GetAttribute(wxT("Marking")));
      if (!l_pcMarking) return false;
      l_mPlaces[l_pcPlace] = static_cast<uint32_t>(m_vMarkings.size());
      if (wxShape* l_pcMark = ShapeOn(l_pcMarking, p_pcCanvas)) m_mMarks[l_pcMark] = m_vMarkings.size();
      m_vMarkings.push_back(l_pcMarking);
      m_vInitial.push_back(l_pcMarking->GetValue(true));
    }
    auto l_fArc = [&](KR_DS_Edge* p_pcEdge, KR_DS_Node* p_pcPlace, kr_bench::Arc& p_rcArc) {
      auto l_it = l_mPlaces.find(p_pcPlace);
      auto* l_pcWeight = dynamic_cast<KR_DS_MultiplicityAttribute*>(p_pcEdge->GetAttribute(wxT("Multiplicity")));
      if (l_it == l_mPlaces.end() || !l_pcWeight) return false;
      l_pcWeight->GetValue(true);
      p_rcArc = {m_vMarkings[l_it->second], l_pcWeight, l_it->second};
      return true;
    };
    KR_DS_Edgeclass* l_pcArcs = p_pcGraph->GetEdgeclass(wxT("Edge"));
    for (KR_DS_Node* l_pcTransition : *p_pcGraph->GetNodeclass(wxT("Transition"))->GetElements()) {
      kr_bench::BareTransition l_cBare;
      kr_bench::Arc l_cArc{};
      std::vector<wxRealPoint> l_vDots;
      for (KR_DS_Edge* l_pcEdge : *l_pcTransition->GetTargetEdges()) {
        if (l_pcEdge->GetEdgeclass() != l_pcArcs) continue;
        if (!l_fArc(l_pcEdge, static_cast<KR_DS_Node*>(l_pcEdge->GetSource()), l_cArc)) return false;
        l_cBare.m_vInputs.push_back(l_cArc);
        wxRealPoint l_cAt;
        if (auto* l_pcLine = wxDynamicCast(ShapeOn(l_pcEdge, p_pcCanvas), wxLineShape))
          if (FirstPoint(l_pcLine, l_cAt)) l_vDots.push_back(l_cAt);
      }
      for (KR_DS_Edge* l_pcEdge : *l_pcTransition->GetSourceEdges()) {
        if (l_pcEdge->GetEdgeclass() != l_pcArcs) continue;
        if (!l_fArc(l_pcEdge, static_cast<KR_DS_Node*>(l_pcEdge->GetTarget()), l_cArc)) return false;
        l_cBare.m_vOutputs.push_back(l_cArc);
      }
      m_vTransitions.push_back(l_cBare);
      m_vDots.push_back(l_vDots);
    }
    return !m_vTransitions.empty();
  }
};

// The shapes the canvas shows that draw something within its visible area (a hidden shape,
// such as the mark of an empty place, or a box without outline, fill or text shows nothing).
size_t VisibleShapes(KR_GUI_Canvas* p_pcCanvas) {
  wxDiagram* l_pcDiagram = p_pcCanvas->GetDiagram();
  if (!l_pcDiagram) return 0;
  const double l_nScale = p_pcCanvas->GetScaleX() > 0 ? p_pcCanvas->GetScaleX() : 1.0;
  const wxPoint l_cOrigin = p_pcCanvas->CalcUnscrolledPosition(wxPoint(0, 0));
  const wxSize l_cClient = p_pcCanvas->GetClientSize();
  const double l_nLeft = l_cOrigin.x / l_nScale, l_nTop = l_cOrigin.y / l_nScale;
  const double l_nRight = (l_cOrigin.x + l_cClient.x) / l_nScale, l_nBottom = (l_cOrigin.y + l_cClient.y) / l_nScale;
  size_t l_nCount = 0;
  for (auto l_node = l_pcDiagram->GetShapeList()->GetFirst(); l_node; l_node = l_node->GetNext()) {
    wxShape* l_pcShape = l_node->GetData();
    if (!l_pcShape->IsShown() || l_pcShape->IsKindOf(CLASSINFO(wxControlPoint))) continue;
    double l_nX0 = 0, l_nY0 = 0, l_nX1 = 0, l_nY1 = 0;
    if (auto* l_pcLine = wxDynamicCast(l_pcShape, wxLineShape)) {
      if (!l_pcLine->GetLineControlPoints() || l_pcLine->GetLineControlPoints()->empty()) continue;
      bool l_bFirst = true;
      for (auto l_point = l_pcLine->GetLineControlPoints()->GetFirst(); l_point; l_point = l_point->GetNext()) {
        const wxRealPoint& l_rcPoint = *l_point->GetData();
        l_nX0 = l_bFirst ? l_rcPoint.x : std::min(l_nX0, l_rcPoint.x);
        l_nY0 = l_bFirst ? l_rcPoint.y : std::min(l_nY0, l_rcPoint.y);
        l_nX1 = l_bFirst ? l_rcPoint.x : std::max(l_nX1, l_rcPoint.x);
        l_nY1 = l_bFirst ? l_rcPoint.y : std::max(l_nY1, l_rcPoint.y);
        l_bFirst = false;
      }
    } else {
      const bool l_bText = !l_pcShape->GetRegion(0)->GetLines().empty();
      if (auto* l_pcDrawn = wxDynamicCast(l_pcShape, wxDrawnShape)) {
        if (l_pcDrawn->GetMetaFile().IsEmpty() && !l_bText) continue;
      } else if (wxDynamicCast(l_pcShape, wxRectangleShape) && !l_bText &&
                 (!l_pcShape->GetPen() || l_pcShape->GetPen()->GetStyle() == wxPENSTYLE_TRANSPARENT) &&
                 (!l_pcShape->GetBrush() || l_pcShape->GetBrush()->GetStyle() == wxBRUSHSTYLE_TRANSPARENT)) {
        continue;
      }
      double l_nWidth = 0, l_nHeight = 0;
      l_pcShape->GetBoundingBoxMin(&l_nWidth, &l_nHeight);
      l_nX0 = l_pcShape->GetX() - l_nWidth / 2;
      l_nX1 = l_pcShape->GetX() + l_nWidth / 2;
      l_nY0 = l_pcShape->GetY() - l_nHeight / 2;
      l_nY1 = l_pcShape->GetY() + l_nHeight / 2;
    }
    if (l_nX1 >= l_nLeft && l_nX0 <= l_nRight && l_nY1 >= l_nTop && l_nY0 <= l_nBottom) ++l_nCount;
  }
  return l_nCount;
}

void BM_GameOnScreen(benchmark::State& p_state, std::string p_sNet, KR_ANIM_STEP_T p_nStepping) {
  g_sTemporary = NetFile(p_sNet);
  if (g_sTemporary.empty()) return p_state.SkipWithError("the net could not be written");
  auto* l_pcDoc = dynamic_cast<KR_MDI_Doc*>(
      wxGetApp().GetDocmanager()->CreateDocument(wxString::FromUTF8(g_sTemporary), wxDOC_SILENT));
  auto* l_pcView = l_pcDoc ? dynamic_cast<KR_MDI_View*>(l_pcDoc->GetFirstView()) : nullptr;
  KR_GUI_Canvas* l_pcCanvas = l_pcView ? l_pcView->GetCanvas() : nullptr;
  if (!l_pcCanvas) return p_state.SkipWithError("the net did not open");
  wxWindow* l_pcBareFrame = nullptr;
  // Every window of the program drawn once, as the program shows them.
  auto l_fPaint = [&]() {
    for (wxWindow* l_pcWindow : wxTopLevelWindows)
      if (l_pcWindow != l_pcBareFrame) l_pcWindow->Update();
    l_pcCanvas->Update();
  };
  auto l_fSettle = []() {
    for (int l_n = 0; l_n < 20; ++l_n) {
      wxTheApp->ProcessPendingEvents();
      wxYield();
      wxMilliSleep(10);
    }
  };
  // The windows mapped and drawn, as after opening the net in the program.
  l_fSettle();
  BareNet l_cBare;
  if (!l_cBare.Build(l_pcDoc->GetGraph(), l_pcCanvas)) return p_state.SkipWithError("not a place/transition net");
  KR_MTRand().seed(7u);
  if (!KR_Core::Instance()->ManageDocChange(l_pcDoc) || !l_pcDoc->GetGraph()->OnToggleAnim(true))
    return p_state.SkipWithError("the token game did not start");
  auto* l_pcGame = dynamic_cast<KR_DS_PedAnimation*>(KR_Core::Instance()->GetCurrentAnimation());
  if (!l_pcGame) return p_state.SkipWithError("no token game");
  *l_pcGame->GetRefreshText() = wxT("1");
  *l_pcGame->GetDurationText() = wxT("4");
  if (!l_pcGame->KR_DS_Animation::OnDialogOk()) return p_state.SkipWithError("timer values refused");
  l_pcGame->SetStepping(p_nStepping);
  int64_t l_nPaints = 0, l_nBarePaints = 0;
  l_pcCanvas->Bind(wxEVT_PAINT, [&l_nPaints](wxPaintEvent& p_rcEvent) {
    ++l_nPaints;
    p_rcEvent.Skip();
  });
  l_fSettle();
  // The bare painter beside the program's frame, showing the marking of the start.
  wxWindow* l_pcTop = l_pcCanvas;
  while (l_pcTop->GetParent()) l_pcTop = l_pcTop->GetParent();
  kr_bench::BarePainter* l_pcPainter =
      kr_bench::OpenBarePainter(l_pcCanvas, l_pcTop, l_cBare.m_mMarks, l_cBare.m_vInitial);
  if (!l_pcPainter) return p_state.SkipWithError("no room on the screen beside the program's frame");
  l_pcBareFrame = l_pcPainter->GetParent();
  l_pcPainter->Bind(wxEVT_PAINT, [&l_nBarePaints](wxPaintEvent& p_rcEvent) {
    ++l_nBarePaints;
    p_rcEvent.Skip();
  });
  auto l_fBareUpdate = [&]() {
    l_pcBareFrame->Update();
    l_pcPainter->Update();
  };
  l_fSettle();
  wxTimerEvent l_cEvent;
  using Clock = std::chrono::steady_clock;
  // The time of the step spent painting.
  double l_dPainting = 0;
  auto l_fTimedPaint = [&]() {
    const auto l_cStart = Clock::now();
    l_fPaint();
    l_dPainting += std::chrono::duration<double>(Clock::now() - l_cStart).count();
  };
  std::function<void(const char*)> l_fGrab;
  auto l_fGameStep = [&]() {
    l_pcGame->SetSingleStep(true);
    l_pcGame->StartTimer();
    bool l_bFirst = true;
    while (l_pcGame->IsTimerRunning()) {
      l_pcGame->OnTimer(l_cEvent);
      l_fTimedPaint();
      if (l_bFirst && l_fGrab) l_fGrab("tick1");
      l_bFirst = false;
    }
    l_fTimedPaint();
  };
  long l_nBareSteps = 0;
  // Back to the marking of the start, shown in both windows, outside the measured time.
  auto l_fRestore = [&]() {
    l_pcGame->OnReset();
    for (size_t l_n = 0; l_n < l_cBare.m_vMarkings.size(); ++l_n) {
      l_cBare.m_vMarkings[l_n]->SetValue(l_cBare.m_vInitial[l_n]);
      l_pcPainter->ShowMarking(l_n, l_cBare.m_vInitial[l_n]);
    }
    l_pcPainter->ClearDots();
    l_pcPainter->ShowStep(0);
    l_nBareSteps = 0;
    l_fPaint();
    l_fBareUpdate();
  };
  // The bare loop's step, then the same ticks as the game's on the bare painter: the places
  // that gave tokens and the tokens on their way; the tokens gone; the places that received.
  std::vector<long> l_vGiven(l_cBare.m_vMarkings.size(), 0);
  std::vector<uint32_t> l_vTouched, l_vFired;
  std::vector<uint8_t> l_vIsTouched(l_cBare.m_vMarkings.size(), 0);
  double l_dBarePainting = 0;
  auto l_fBareTick = [&]() {
    const auto l_cStart = Clock::now();
    l_fBareUpdate();
    l_dBarePainting += std::chrono::duration<double>(Clock::now() - l_cStart).count();
  };
  auto l_fShowStep = [&](const std::vector<uint32_t>& p_rvFired) {
    l_vTouched.clear();
    auto l_fTouch = [&](uint32_t p_nPlace) {
      if (!l_vIsTouched[p_nPlace]) l_vTouched.push_back(p_nPlace);
      l_vIsTouched[p_nPlace] = 1;
    };
    for (uint32_t l_nFired : p_rvFired) {
      for (const kr_bench::Arc& l_rcArc : l_cBare.m_vTransitions[l_nFired].m_vInputs) l_fTouch(l_rcArc.m_nPlace);
      for (const kr_bench::Arc& l_rcArc : l_cBare.m_vTransitions[l_nFired].m_vOutputs) {
        l_fTouch(l_rcArc.m_nPlace);
        l_vGiven[l_rcArc.m_nPlace] += l_rcArc.m_pcWeight->GetCachedValue();
      }
    }
    for (uint32_t l_nPlace : l_vTouched)
      l_pcPainter->ShowMarking(l_nPlace, l_cBare.m_vMarkings[l_nPlace]->GetCachedValue() - l_vGiven[l_nPlace]);
    for (uint32_t l_nFired : p_rvFired)
      for (const wxRealPoint& l_rcAt : l_cBare.m_vDots[l_nFired]) l_pcPainter->AddDot(l_rcAt);
    l_pcPainter->ShowStep(++l_nBareSteps);
    l_fBareTick();
    if (l_fGrab) l_fGrab("tick1");
    l_pcPainter->ClearDots();
    l_fBareTick();
    for (uint32_t l_nPlace : l_vTouched) {
      l_pcPainter->ShowMarking(l_nPlace, l_cBare.m_vMarkings[l_nPlace]->GetCachedValue());
      l_vGiven[l_nPlace] = 0;
      l_vIsTouched[l_nPlace] = 0;
    }
    l_fBareTick();
    l_fBareTick();
  };
  std::mt19937 l_cRandom(7), l_cPaintingRandom(7);
  kr_bench::AttributeStore l_cStore(l_cBare.m_vMarkings);
  std::vector<uint32_t> l_vSnapshot, l_vLeft;
  std::vector<uint8_t> l_vFires(l_cBare.m_vTransitions.size(), 0);
  std::vector<const kr_bench::BareTransition*> l_vEnabled;
  auto l_fBareStep = [&](std::mt19937& p_rcRandom) {
    return p_nStepping == KR_ANIM_STEP_SINGLE
               ? kr_bench::SingleStep(l_cBare.m_vTransitions, p_rcRandom, l_vEnabled)
               : kr_bench::MaximumStep(l_cBare.m_vTransitions, l_cStore, p_rcRandom, l_vSnapshot, l_vLeft, l_vFires);
  };
  // The painting loop's step: the transitions that fired are those the bare loop chose, the
  // Single step's drawn again from a copy of the generator made before it.
  auto l_fPaintingStep = [&](std::mt19937& p_rcRandom, std::mt19937& p_rcBefore) {
    const int64_t l_nFirings = l_fBareStep(p_rcRandom);
    l_vFired.clear();
    if (p_nStepping == KR_ANIM_STEP_SINGLE) {
      if (l_nFirings > 0)
        l_vFired.push_back(uint32_t(l_vEnabled[p_rcBefore() % l_vEnabled.size()] - l_cBare.m_vTransitions.data()));
    } else {
      for (uint32_t l_n : l_vSnapshot)
        if (l_vFires[l_n]) l_vFired.push_back(l_n);
    }
    l_fShowStep(l_vFired);
    return l_nFirings;
  };
  // The pictures of the start, and a first unmeasured step of each.
  l_fRestore();
  const wxImage l_cGameStart = kr_bench::GrabWindow(l_pcCanvas), l_cBareStart = kr_bench::GrabWindow(l_pcPainter);
  const char* l_pchGrabs = std::getenv("KORVEL_BENCH_GRAB");
  std::string l_sGrabs = l_pchGrabs ? l_pchGrabs : "";
  std::string l_sCase = g_sCase;
  std::replace(l_sCase.begin(), l_sCase.end(), '/', '-');
  auto l_fSave = [&](const wxImage& p_rcImage, const std::string& p_sName) {
    if (!l_sGrabs.empty()) p_rcImage.SaveFile(wxString::FromUTF8(l_sGrabs + "/" + l_sCase + "-" + p_sName + ".png"), wxBITMAP_TYPE_PNG);
  };
  l_fSave(l_cGameStart, "game-start");
  l_fSave(l_cBareStart, "bare-start");
  if (!l_sGrabs.empty())
    l_fGrab = [&](const char* p_pchWhen) { l_fSave(kr_bench::GrabWindow(l_pcCanvas), std::string("game-") + p_pchWhen); };
  l_fGameStep();
  l_fRestore();
  if (!l_sGrabs.empty())
    l_fGrab = [&](const char* p_pchWhen) { l_fSave(kr_bench::GrabWindow(l_pcPainter), std::string("bare-") + p_pchWhen); };
  {
    std::mt19937 l_cBefore = l_cPaintingRandom;
    l_fPaintingStep(l_cPaintingRandom, l_cBefore);
  }
  l_fGrab = nullptr;
  std::vector<double> l_vdRatios, l_vdPaintless, l_vdGame, l_vdBare, l_vdBarePainting, l_vdPainting, l_vdBareShare;
  int64_t l_nGameFirings = 0, l_nBareFirings = 0, l_nStepPaints = 0, l_nBareStepPaints = 0;
  for (auto _ : p_state) {
    l_fRestore();
    const int64_t l_nPaintsBefore = l_nPaints;
    l_dPainting = 0;
    auto l_cStart = Clock::now();
    l_fGameStep();
    const double l_dGame = std::chrono::duration<double>(Clock::now() - l_cStart).count();
    l_nStepPaints += l_nPaints - l_nPaintsBefore;
    const auto l_nGame = static_cast<int64_t>(l_pcGame->GetSteppedElements().size());
    l_fRestore();
    const int64_t l_nBarePaintsBefore = l_nBarePaints;
    std::mt19937 l_cBefore = l_cPaintingRandom;
    l_dBarePainting = 0;
    l_cStart = Clock::now();
    const int64_t l_nPainted = l_fPaintingStep(l_cPaintingRandom, l_cBefore);
    const double l_dPainted = std::chrono::duration<double>(Clock::now() - l_cStart).count();
    l_nBareStepPaints += l_nBarePaints - l_nBarePaintsBefore;
    l_fRestore();
    l_cStart = Clock::now();
    const int64_t l_nBare = l_fBareStep(l_cRandom);
    const double l_dBare = std::chrono::duration<double>(Clock::now() - l_cStart).count();
    l_nGameFirings += l_nGame;
    l_nBareFirings += l_nBare;
    if (l_nGame > 0 && l_nBare > 0 && l_nPainted > 0) {
      l_vdGame.push_back(l_dGame / double(l_nGame));
      l_vdBarePainting.push_back(l_dPainted / double(l_nPainted));
      l_vdBare.push_back(l_dBare / double(l_nBare));
      l_vdRatios.push_back(l_vdGame.back() / l_vdBarePainting.back());
      l_vdPaintless.push_back(l_vdGame.back() / l_vdBare.back());
      l_vdPainting.push_back(l_dPainting / l_dGame);
      l_vdBareShare.push_back(l_dBarePainting / l_dPainted);
    }
  }
  p_state.counters["shapes_visible"] = static_cast<double>(VisibleShapes(l_pcCanvas));
  p_state.counters["bare_shapes_visible"] = static_cast<double>(l_pcPainter->VisibleSources());
  // The share of the pixels in which the two windows differ, both showing the start.
  p_state.counters["picture_difference"] = kr_bench::PictureDifference(l_cGameStart, l_cBareStart);
  l_fRestore();
  l_pcBareFrame->Destroy();
  l_pcDoc->GetGraph()->OnToggleAnim(false);
  KR_Core::Instance()->ManageDocChange(nullptr);
  l_pcDoc->Modify(false);
  if (l_vdRatios.empty()) return p_state.SkipWithError("nothing fired");
  // The game against the bare painting loop.
  p_state.counters["ratio_median"] = Median(l_vdRatios);
  p_state.counters["ratio_min"] = *std::min_element(l_vdRatios.begin(), l_vdRatios.end());
  p_state.counters["ratio_max"] = *std::max_element(l_vdRatios.begin(), l_vdRatios.end());
  // The scale: the game against the bare loop, which paints nothing.
  p_state.counters["paintless_ratio_median"] = Median(l_vdPaintless);
  p_state.counters["game_us_per_firing"] = 1e6 * Median(l_vdGame);
  p_state.counters["bare_painting_us_per_firing"] = 1e6 * Median(l_vdBarePainting);
  p_state.counters["bare_us_per_firing"] = 1e6 * Median(l_vdBare);
  // The share of each step spent in the updates of the windows.
  p_state.counters["painting_share"] = Median(l_vdPainting);
  p_state.counters["bare_painting_share"] = Median(l_vdBareShare);
  const double l_dIterations = static_cast<double>(p_state.iterations());
  p_state.counters["game_firings"] = static_cast<double>(l_nGameFirings) / l_dIterations;
  p_state.counters["bare_firings"] = static_cast<double>(l_nBareFirings) / l_dIterations;
  p_state.counters["paints_per_step"] = static_cast<double>(l_nStepPaints) / l_dIterations;
  p_state.counters["bare_paints_per_step"] = static_cast<double>(l_nBareStepPaints) / l_dIterations;
}

std::string CaseName(const char* p_pchNet, const char* p_pchStep) {
  return std::string(p_pchNet) + "/" + p_pchStep;
}

// Runs this program once for every case, passing the other arguments on; 1 when any failed.
int RunEveryCase(int argc, char** argv) {
  int l_nStatus = 0;
  for (const char* l_pchNet : g_apchNets) {
    for (const char* l_pchStep : g_apchSteps) {
      const std::string l_sCase = "--case=" + CaseName(l_pchNet, l_pchStep);
      std::vector<char*> l_vArgs{argv[0], const_cast<char*>(l_sCase.c_str())};
      for (int l_n = 1; l_n < argc; ++l_n) l_vArgs.push_back(argv[l_n]);
      l_vArgs.push_back(nullptr);
      pid_t l_nChild = 0;
      if (posix_spawn(&l_nChild, argv[0], nullptr, nullptr, l_vArgs.data(), environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        return 1;
      }
      int l_nWait = 0;
      if (waitpid(l_nChild, &l_nWait, 0) != l_nChild || !WIFEXITED(l_nWait) || WEXITSTATUS(l_nWait) != 0)
        l_nStatus = 1;
    }
  }
  return l_nStatus;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> l_vArgs;
  for (int l_n = 0; l_n < argc; ++l_n) {
    if (std::strncmp(argv[l_n], "--case=", 7) == 0)
      g_sCase = argv[l_n] + 7;
    else
      l_vArgs.push_back(argv[l_n]);
  }
  if (g_sCase.empty()) return RunEveryCase(argc, argv);
  for (const char* l_pchNet : g_apchNets)
    for (const char* l_pchStep : g_apchSteps)
      if (CaseName(l_pchNet, l_pchStep) == g_sCase)
        benchmark::RegisterBenchmark(("BM_GameOnScreen/" + g_sCase).c_str(), BM_GameOnScreen, std::string(l_pchNet),
                                     std::strcmp(l_pchStep, "Single") == 0 ? KR_ANIM_STEP_SINGLE : KR_ANIM_STEP_MAXIMUM)
            ->Iterations(25)
            ->Unit(benchmark::kMillisecond);
  int l_nArgc = static_cast<int>(l_vArgs.size());
  l_vArgs.push_back(nullptr);
  return KR_BenchRunInProgram(l_nArgc, l_vArgs.data(), []() {
    if (!g_sTemporary.empty()) std::remove(g_sTemporary.c_str());
  });
}
