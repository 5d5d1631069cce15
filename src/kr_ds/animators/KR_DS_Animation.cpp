/*
 * Plays the token game of a net as a chain of one-shot timer ticks. Initialise clones the
 * prototype animators for every element; a clone enters the element lookup through its own
 * constructor and the owning list through FillElement. OnTimer then drives each firing: PreStep
 * gathers the animators that accept, Step moves them, PostStep ends the firing and sets the tick
 * back to 0. Shapes noted during a tick become rectangles that Refresh repaints; without such
 * notes it redraws whole canvases. Notices wait in a queue until the timer has stopped.
 */
#include "kr_ds/animators/KR_DS_Animation.h"

#include <wx/toplevel.h>
#include <wx/window.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "kr_core/KR_Core.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Metadataclass.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/animators/KR_DS_Animator.h"
#include "kr_gr/KR_GR_Canvas.h"
#include "kr_gr/KR_Graphic.h"
#include "ogl/ogl.h"

// A refresh of 0 gives 0 steps instead of a division by zero; 50 ms in a duration of 1000 ms gives
// 20. The timer and the handler bound below must use the same id, or no tick arrives.
KR_DS_Animation::KR_DS_Animation(unsigned p_nRefresh, unsigned p_nDuration)
    : m_nRefresh(p_nRefresh),
      m_nDuration(p_nDuration),
      m_nSteps(p_nRefresh ? p_nDuration / p_nRefresh : 0),
      m_cTimer(this, static_cast<int>(GetId())) {
  Bind(wxEVT_TIMER, &KR_DS_Animation::OnTimer, this, static_cast<int>(GetId()));
}

// The timer stops first, so no tick meets deleted animators. The active list only borrows its
// pointers from the owning list and is emptied without deleting.
KR_DS_Animation::~KR_DS_Animation() {
  m_cTimer.Stop();
  m_lActiveAnimators.clear();
  CleanAnimators(&m_lAllAnimators);
}

KR_DS_Animation* KR_DS_Animation::Clone() { return new KR_DS_Animation(m_nRefresh, m_nDuration); }

namespace {

// A positive whole number of milliseconds that fits the timer's unsigned interval.
bool ReadMilliseconds(const wxString& p_sText, unsigned& p_rnValue) {
  long l_nValue = 0;
  if (!p_sText.Strip(wxString::both).ToLong(&l_nValue, 10)) return false;
  // The sign is tested first, so the cast sees positive values only. On failure the caller's value
  // stays as it was.
  if (l_nValue <= 0 || static_cast<unsigned long>(l_nValue) > std::numeric_limits<unsigned>::max())
    return false;
  p_rnValue = static_cast<unsigned>(l_nValue);
  return true;
}

// Whether the window or one inside it can show shapes.
bool HoldsShapeCanvas(wxWindow* p_pcWindow) {
  if (dynamic_cast<wxShapeCanvas*>(p_pcWindow)) return true;
  for (wxWindow* l_pcChild : p_pcWindow->GetChildren())
    if (HoldsShapeCanvas(l_pcChild)) return true;
  return false;
}

// Whether any window of the application can show shapes. Asked once a tick: a game without
// a window then spares every graphic of the net a look for its canvas.
bool AnyShapeCanvas() {
  for (wxWindow* l_pcWindow : wxTopLevelWindows)
    if (HoldsShapeCanvas(l_pcWindow)) return true;
  return false;
}

// Decides for the length of a tick whether the animators look for canvases at all.
class CanvasScope {
 public:
  // The old value is saved before the flag is overwritten, so scopes can nest: StopTimer opens one
  // inside OnTimer's, and each puts back what it found.
  explicit CanvasScope(bool& p_rbMayHaveCanvas)
      : m_rbFlag(p_rbMayHaveCanvas), m_bBefore(p_rbMayHaveCanvas) {
    m_rbFlag = AnyShapeCanvas();
  }
  ~CanvasScope() { m_rbFlag = m_bBefore; }
  CanvasScope(const CanvasScope&) = delete;
  CanvasScope& operator=(const CanvasScope&) = delete;

 private:
  bool& m_rbFlag;
  bool m_bBefore;
};

}  // namespace

// A tick: whether canvases may show the net is decided for its length, and a game that redraws
// its changes only starts with the rectangles of its marks where they stand.
class KR_DS_TickScope {
 public:
  // The member m_cCanvases is built before this body runs, so the flag tested here is already the
  // answer for this tick. The rectangles taken now show where the marks stood before the step;
  // RefreshChanges adds where they stand after it.
  explicit KR_DS_TickScope(KR_DS_Animation& p_rcAnimation)
      : m_rcAnimation(p_rcAnimation), m_cCanvases(p_rcAnimation.m_bMayHaveCanvas), m_bBefore(p_rcAnimation.m_bInTick) {
    m_rcAnimation.m_bInTick = true;
    if (m_rcAnimation.m_bChangesOnly && m_rcAnimation.m_bMayHaveCanvas)
      for (wxShape* l_pcMark : m_rcAnimation.m_sMarks) m_rcAnimation.NoteRectOf(l_pcMark);
  }
  ~KR_DS_TickScope() { m_rcAnimation.m_bInTick = m_bBefore; }
  KR_DS_TickScope(const KR_DS_TickScope&) = delete;
  KR_DS_TickScope& operator=(const KR_DS_TickScope&) = delete;

 private:
  KR_DS_Animation& m_rcAnimation;
  CanvasScope m_cCanvases;
  bool m_bBefore;
};

// Both texts are read into locals and checked before a member changes. With a refresh of 50, a
// duration of 199 is refused and 200 is taken as 4 steps.
bool KR_DS_Animation::OnDialogOk() {
  unsigned l_nRefresh = 0;
  unsigned l_nDuration = 0;
  if (!ReadMilliseconds(m_sRefreshText, l_nRefresh)) {
    SetLastError(wxT("Please enter a positive, non-zero value for Refresh"));
    return false;
  }
  if (!ReadMilliseconds(m_sDurationText, l_nDuration)) {
    SetLastError(wxT("Please enter a positive, non-zero value for Duration"));
    return false;
  }
  // Compared in 64 bits, so a large refresh cannot wrap below its duration.
  if (static_cast<uint64_t>(l_nDuration) < 4 * static_cast<uint64_t>(l_nRefresh)) {
    SetLastError(wxT("Duration has to be at least 4 * Refresh"));
    return false;
  }
  m_nRefresh = l_nRefresh;
  m_nDuration = l_nDuration;
  m_nSteps = l_nDuration / l_nRefresh;
  return true;
}

bool KR_DS_Animation::Initialise(KR_DS_Graph* p_pcGraph) {
  // Switched off first, which also drops the notes about the previous graph's shapes; it stays off
  // when the filling fails.
  SetRedrawsChangesOnly(false);
  if (!p_pcGraph) return false;
  m_pcGraph = p_pcGraph;
  CleanAnimators(&m_lAllAnimators);
  m_mElementAnimators.clear();
  for (KR_DS_Nodeclass* l_pcClass : *p_pcGraph->GetNodeclasses())
    if (!FillAnimators(l_pcClass)) return false;
  for (KR_DS_Edgeclass* l_pcClass : *p_pcGraph->GetEdgeclasses())
    if (!FillAnimators(l_pcClass)) return false;
  for (KR_DS_Metadataclass* l_pcClass : *p_pcGraph->GetMetadataclasses())
    if (!FillAnimators(l_pcClass)) return false;
  // One animator that does not note its changes puts the whole game on full redraws, since a
  // partial repaint would leave its drawing stale.
  bool l_bNoted = NotesEveryChange();
  for (KR_DS_Animator* l_pcAnimator : m_lAllAnimators) l_bNoted = l_bNoted && l_pcAnimator->NotesEveryChange();
  SetRedrawsChangesOnly(l_bNoted);
  return true;
}

// Called from the animator's constructor, while the object is still being built, so the pointer is
// stored and nothing is called on it. The lookup does not own the animator; m_lAllAnimators does.
bool KR_DS_Animation::AddAnimator(KR_Data* p_pcParent, KR_DS_Animator* p_pcAnimator) {
  KR_CHECK_POINTER(p_pcParent, return false);
  KR_CHECK_POINTER(p_pcAnimator, return false);
  m_mElementAnimators[p_pcParent].push_back(p_pcAnimator);
  return true;
}

std::list<KR_DS_Animator*>* KR_DS_Animation::GetAnimators(KR_Data* p_pcParent) {
  KR_CHECK_POINTER(p_pcParent, return nullptr);
  auto l_it = m_mElementAnimators.find(p_pcParent);
  return l_it == m_mElementAnimators.end() ? nullptr : &l_it->second;
}

KR_DS_Animator* KR_DS_Animation::GetAnimator(KR_Data* p_pcParent, KR_DS_ANIMATOR_TYPE p_nType) {
  auto l_it = m_mElementAnimators.find(p_pcParent);
  if (l_it == m_mElementAnimators.end()) return nullptr;
  for (KR_DS_Animator* l_pcAnimator : l_it->second)
    if (l_pcAnimator->GetAnimatorType() == p_nType) return l_pcAnimator;
  return nullptr;
}

// Common body of the three FillAnimators overloads. The prototype list is fetched once for the
// class; when it is null, FillElement still succeeds and the elements stay without animators.
template <class CLASS>
bool KR_DS_Animation::FillClass(CLASS* p_pcClass) {
  KR_CHECK_POINTER(p_pcClass, return false);
  std::list<KR_DS_Animator*>* l_plPrototypes = KR_Core::Instance()->GetAnimators(p_pcClass);
  for (auto* l_pcElement : *p_pcClass->GetElements())
    if (!FillElement(l_pcElement, l_plPrototypes)) return false;
  return true;
}

bool KR_DS_Animation::FillAnimators(KR_DS_Nodeclass* p_pcClass) { return FillClass(p_pcClass); }
bool KR_DS_Animation::FillAnimators(KR_DS_Edgeclass* p_pcClass) { return FillClass(p_pcClass); }
bool KR_DS_Animation::FillAnimators(KR_DS_Metadataclass* p_pcClass) { return FillClass(p_pcClass); }

bool KR_DS_Animation::FillElement(KR_Data* p_pcElement,
                                  std::list<KR_DS_Animator*>* p_plPrototypes) {
  if (!p_plPrototypes) return true;
  // A prototype whose Clone returns null for this element is passed over, which does not count as
  // a failure.
  for (KR_DS_Animator* l_pcPrototype : *p_plPrototypes)
    if (KR_DS_Animator* l_pcClone = l_pcPrototype->Clone(p_pcElement, this))
      m_lAllAnimators.push_back(l_pcClone);
  return true;
}

bool KR_DS_Animation::CleanAnimators(std::list<KR_DS_Animator*>* p_plAnims) {
  KR_CHECK_POINTER(p_plAnims, return true);
  std::list<KR_DS_Animator*> l_lAnims;
  // The list is emptied before the first delete, so code reached from an animator's destructor
  // finds no dangling pointers in it.
  l_lAnims.swap(*p_plAnims);
  for (KR_DS_Animator* l_pcAnimator : l_lAnims) delete l_pcAnimator;
  return true;
}

// With the base PreStep and Step, 4 steps run like this: the first expiry takes the tick from 0 to
// 1 in PreStep and calls Step at 1, the next two call it at 2 and 3. The third leaves the tick at
// 4, so PostStep follows in the same expiry and the next one starts a new firing.
void KR_DS_Animation::OnTimer(wxTimerEvent&) {
  KR_DS_TickScope l_cTick(*this);
  bool l_bOk = true;
  if (m_nTick == 0) l_bOk = PreStep();
  // The step runs even after a failed pre-step, so the tick moves on.
  const bool l_bStepOk = Step();
  Refresh();
  l_bOk = l_bOk && l_bStepOk;
  // Tested before the end of the firing, because ShowNotices stops the timer and thereby runs
  // PostStep itself; going on would re-arm the timer.
  if (!m_vNotices.empty()) {
    ShowNotices();
    return;
  }
  if (m_nTick >= m_nSteps) {
    const bool l_bPostOk = PostStep();
    if (m_bSingleStep) {
      StopTimer();
      m_bSingleStep = false;
      return;
    }
    l_bOk = l_bOk && l_bPostOk;
  }
  // Armed only after the work of the tick, so a slow tick delays the next one and expiries cannot
  // pile up. A PreStep that no animator accepts returns false, which is how continuous play ends.
  if (l_bOk && m_nRefresh > 0) {
    m_cTimer.StartOnce(static_cast<int>(m_nRefresh));
  } else {
    StopTimer();
    OnStoppedItself();
  }
}

void KR_DS_Animation::QueueNotice(const wxString& p_sText, const wxString& p_sCaption,
                                  long p_nStyle) {
  for (const Notice& l_rcNotice : m_vNotices)
    if (l_rcNotice.m_sText == p_sText && l_rcNotice.m_sCaption == p_sCaption) return;
  m_vNotices.push_back({p_sText, p_sCaption, p_nStyle});
}

bool KR_DS_Animation::ShowNotices() {
  if (m_vNotices.empty()) return false;
  // Completing the firing first leaves the net consistent while the box is open.
  StopTimer();
  m_bSingleStep = false;
  // Swapped out before a box opens: its event loop may run code that queues another notice, which
  // would change the vector being walked.
  std::vector<Notice> l_vNotices;
  l_vNotices.swap(m_vNotices);
  for (const Notice& l_rcNotice : l_vNotices)
    KR_MESSAGEBOX(l_rcNotice.m_sText, l_rcNotice.m_sCaption, l_rcNotice.m_nStyle);
  OnStoppedItself();
  return true;
}

void KR_DS_Animation::ModifyDocument() {
  for (KR_DS_Animator* l_pcAnimator : m_lAllAnimators) {
    KR_Data* l_pcElement = l_pcAnimator->GetParent();
    if (!l_pcElement || !l_pcElement->GetGraphics()) continue;
    for (KR_Graphic* l_pcGraphic : *l_pcElement->GetGraphics()) {
      if (KR_GR_Canvas* l_pcCanvas = KR_GR_Canvas::OfShape(l_pcGraphic->GetPrimitive())) {
        l_pcCanvas->Modify(true);
        return;
      }
    }
  }
}

void KR_DS_Animation::AddCanvas(KR_GR_Canvas* p_pcCanvas) {
  if (p_pcCanvas) m_sCanvases.insert(p_pcCanvas);
}

void KR_DS_Animation::Refresh() {
  if (m_bChangesOnly && m_bInTick) {
    RefreshChanges();
    return;
  }
  m_vDirty.clear();
  m_vChanged.clear();
  for (KR_GR_Canvas* l_pcCanvas : m_sCanvases) l_pcCanvas->Refresh(false, nullptr);
}

// The notes are emptied in both directions, as they hold bare pointers to shapes and canvases that
// may not outlive the animators they came from.
void KR_DS_Animation::SetRedrawsChangesOnly(bool p_bOn) {
  m_bChangesOnly = p_bOn;
  m_vDirty.clear();
  m_vChanged.clear();
  m_sMarks.clear();
}

// A shape's position is its centre, in unscaled units. With x 100, width 20 and scale 1.5 the left
// edge is 100 - 10 - 4 = 86, or 129 pixels, and the right edge 114, or 171, so the rectangle is 43
// wide. Rounding outwards keeps border pixels from being missed.
void KR_DS_Animation::NoteRectOf(wxShape* p_pcShape) {
  KR_GR_Canvas* l_pcCanvas = KR_GR_Canvas::OfShape(p_pcShape);
  if (!l_pcCanvas || !p_pcShape->IsShown()) return;
  double l_nWidth = 0, l_nHeight = 0;
  p_pcShape->GetBoundingBoxMax(&l_nWidth, &l_nHeight);
  // Pens, rounding and text that reaches a little past the box.
  const double l_nMargin = 4;
  const double l_nLeft = p_pcShape->GetX() - l_nWidth / 2 - l_nMargin;
  const double l_nTop = p_pcShape->GetY() - l_nHeight / 2 - l_nMargin;
  const double l_nScaleX = l_pcCanvas->GetScaleX(), l_nScaleY = l_pcCanvas->GetScaleY();
  const int l_nX0 = static_cast<int>(std::floor(l_nLeft * l_nScaleX));
  const int l_nY0 = static_cast<int>(std::floor(l_nTop * l_nScaleY));
  const int l_nX1 = static_cast<int>(std::ceil((l_nLeft + l_nWidth + 2 * l_nMargin) * l_nScaleX));
  const int l_nY1 = static_cast<int>(std::ceil((l_nTop + l_nHeight + 2 * l_nMargin) * l_nScaleY));
  m_vDirty.emplace_back(l_pcCanvas, wxRect(l_nX0, l_nY0, l_nX1 - l_nX0 + 1, l_nY1 - l_nY0 + 1));
}

// The place before the change is recorded at once; the pointer is kept so that RefreshChanges can
// record the place after it. The shape must therefore live until the next redraw.
void KR_DS_Animation::NoteShape(wxShape* p_pcShape) {
  if (!m_bChangesOnly || !p_pcShape || !m_bMayHaveCanvas) return;
  NoteRectOf(p_pcShape);
  m_vChanged.push_back(p_pcShape);
}

void KR_DS_Animation::NoteGraphicsOf(KR_Data* p_pcElement) {
  if (!m_bChangesOnly || !p_pcElement || !m_bMayHaveCanvas || !p_pcElement->GetGraphics()) return;
  for (KR_Graphic* l_pcGraphic : *p_pcElement->GetGraphics()) NoteShape(l_pcGraphic->GetPrimitive());
}

void KR_DS_Animation::AddMark(wxShape* p_pcShape) {
  if (m_bChangesOnly && p_pcShape) m_sMarks.insert(p_pcShape);
}

// Has to run while the shape still exists, because its last rectangle is read here; without that
// rectangle a partial repaint would leave the deleted mark on the screen.
void KR_DS_Animation::RemoveMark(wxShape* p_pcShape) {
  if (!m_bChangesOnly || !p_pcShape || m_sMarks.erase(p_pcShape) == 0) return;
  if (m_bMayHaveCanvas) NoteRectOf(p_pcShape);
}

void KR_DS_Animation::RefreshChanges() {
  if (m_bMayHaveCanvas) {
    for (wxShape* l_pcShape : m_vChanged) NoteRectOf(l_pcShape);
    for (wxShape* l_pcMark : m_sMarks) NoteRectOf(l_pcMark);
  }
  m_vChanged.clear();
  // Rectangles in the window, by canvas; many of them are painted as the one that holds them
  // all, since a paint clipped to a region of many pieces costs more than one of a few.
  const size_t l_nMany = 16;
  // Sorting by canvas pointer puts the rectangles of one canvas side by side, so the loop below
  // can treat each run as one canvas. The order within a run does not matter.
  std::sort(m_vDirty.begin(), m_vDirty.end(),
            [](const auto& p_rcA, const auto& p_rcB) { return p_rcA.first < p_rcB.first; });
  for (size_t l_nFirst = 0; l_nFirst < m_vDirty.size();) {
    KR_GR_Canvas* l_pcCanvas = m_vDirty[l_nFirst].first;
    const wxRect l_cClient(wxPoint(0, 0), l_pcCanvas->GetClientSize());
    std::vector<wxRect>& l_rvRects = m_vScratchRects;
    l_rvRects.clear();
    size_t l_nEnd = l_nFirst;
    for (; l_nEnd < m_vDirty.size() && m_vDirty[l_nEnd].first == l_pcCanvas; ++l_nEnd) {
      const wxRect l_cRect(l_pcCanvas->CalcScrolledPosition(m_vDirty[l_nEnd].second.GetPosition()),
                           m_vDirty[l_nEnd].second.GetSize());
      if (l_cRect.Intersects(l_cClient)) l_rvRects.push_back(l_cRect);
    }
    // 16 visible rectangles are still sent one by one; 17 become a single one, which may cover
    // unchanged ground between them.
    if (l_rvRects.size() > l_nMany) {
      wxRect l_cAll = l_rvRects.front();
      for (const wxRect& l_rcRect : l_rvRects) l_cAll.Union(l_rcRect);
      l_rvRects.assign(1, l_cAll);
    }
    for (const wxRect& l_rcRect : l_rvRects) l_pcCanvas->RefreshRect(l_rcRect, false);
    l_nFirst = l_nEnd;
  }
  m_vDirty.clear();
}

bool KR_DS_Animation::OnReset() {
  Refresh();
  return true;
}

bool KR_DS_Animation::PreStep() {
  m_lActiveAnimators.clear();
  const unsigned l_nSteps = m_nRefresh ? m_nDuration / m_nRefresh : 0;
  for (KR_DS_Animator* l_pcAnimator : m_lAllAnimators)
    if (l_pcAnimator->PreStep(l_nSteps, 0)) m_lActiveAnimators.push_back(l_pcAnimator);
  ++m_nTick;
  return !m_lActiveAnimators.empty();
}

// Animators after the failing one are not moved in this expiry, yet the tick advances. The false
// result makes OnTimer stop the timer, and the PostStep run by that stop ends the firing for the
// active animators.
bool KR_DS_Animation::Step() {
  bool l_bOk = true;
  for (KR_DS_Animator* l_pcAnimator : m_lActiveAnimators) {
    if (!l_pcAnimator->Step(m_nTick)) {
      l_bOk = false;
      break;
    }
  }
  ++m_nTick;
  return l_bOk;
}

// May run with no active animators, as when StopTimer follows a completed firing; it then only
// resets the tick and redraws. The redraw is needed because the animators' own PostStep may change
// shapes after OnTimer has refreshed.
bool KR_DS_Animation::PostStep() {
  for (KR_DS_Animator* l_pcAnimator : m_lActiveAnimators) l_pcAnimator->PostStep();
  m_lActiveAnimators.clear();
  m_nTick = 0;
  Refresh();
  return true;
}

// The canvases of the last play are forgotten, and the animators add theirs again as they fire. A
// refresh of 0 or beyond the int range arms nothing.
bool KR_DS_Animation::StartTimer() {
  m_sCanvases.clear();
  // The interval is at most the largest int the timer takes.
  if (m_nRefresh > 0 && m_nRefresh <= static_cast<unsigned>(std::numeric_limits<int>::max()))
    m_cTimer.StartOnce(static_cast<int>(m_nRefresh));
  m_bRunning = m_cTimer.IsRunning();
  return m_bRunning;
}

// The timer stops before PostStep, so no expiry falls into the completion. The scope makes this
// count as a tick, which lets the last redraw stay limited to noted changes even when the stop
// comes from outside OnTimer.
bool KR_DS_Animation::StopTimer() {
  if (m_cTimer.IsRunning()) m_cTimer.Stop();
  m_bRunning = m_cTimer.IsRunning();
  KR_DS_TickScope l_cTick(*this);
  PostStep();
  return !m_bRunning;
}

bool KR_DS_Animation::RestartTimer() { return StopTimer() && StartTimer(); }

void KR_DS_Animation::FinishStep() {
  if (!IsTimerRunning()) return;
  StopTimer();
  m_bSingleStep = false;
  OnStoppedItself();
}

bool KR_DS_Animation::RouteClick(KR_Data* p_pcElement, bool p_bLeft) {
  if (!p_pcElement || m_cTimer.IsRunning()) return false;
  std::list<KR_DS_Animator*>* l_plAnimators = GetAnimators(p_pcElement);
  if (!l_plAnimators || l_plAnimators->empty()) return false;
  bool l_bOk = true;
  for (KR_DS_Animator* l_pcAnimator : *l_plAnimators) {
    // The click is delivered before the results are combined, so one refusal does not keep it from
    // the remaining animators; the result is true only when each of them took it.
    const bool l_bClicked = p_bLeft ? l_pcAnimator->OnLeftClick() : l_pcAnimator->OnRightClick();
    l_bOk = l_bClicked && l_bOk;
  }
  return l_bOk;
}

bool KR_DS_Animation::OnLeftClick(KR_Data* p_pcElement) { return RouteClick(p_pcElement, true); }

bool KR_DS_Animation::StartSingleStep(KR_DS_Animator** p_ppcClicked, KR_DS_Animator* p_pcAnimator,
                                      KR_DIRECTION_T p_nDirection) {
  if (!p_pcAnimator || IsTimerRunning()) return false;
  // Set before the timer starts, so the first tick finds everything in place. A failed start
  // leaves the new direction standing.
  SetDirection(p_nDirection);
  *p_ppcClicked = p_pcAnimator;
  SetSingleStep(true);
  if (StartTimer()) return true;
  *p_ppcClicked = nullptr;
  SetSingleStep(false);
  return false;
}

bool KR_DS_Animation::OnRightClick(KR_Data* p_pcElement) { return RouteClick(p_pcElement, false); }
