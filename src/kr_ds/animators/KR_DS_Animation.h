// A token game of one graph. The net class registers a prototype with the core registry; the
// registry clones it and initialises the clone for a graph, which equips every element with
// clones of the prototype animators registered for its class. Owns its animators.
#pragma once
#include <wx/event.h>
#include <wx/timer.h>

#include <list>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <wx/gdicmn.h>

#include "kr_core/KR_Error.h"
#include "kr_ds/KR_Data.h"
#include "kr_ds/KR_IdCounter.h"

class KR_DS_Animator;
class KR_DS_Edgeclass;
class KR_DS_Metadataclass;
class KR_DS_Nodeclass;
class KR_GR_Canvas;
class KR_DLG_Animation;
class KR_DLG_AnimationProperties;
class wxSizer;
class wxShape;

class KR_DS_Animation : public wxEvtHandler, public KR_IdCounter, public KR_Error {
 public:
  KR_DS_Animation(unsigned p_nRefresh, unsigned p_nDuration);
  // Deletes every animator.
  ~KR_DS_Animation() override;

  // A new, uninitialised animation of the same kind (owned by the caller).
  virtual KR_DS_Animation* Clone();
  // Clones the prototype animators for every element of the graph; false on failure.
  virtual bool Initialise(KR_DS_Graph* p_pcGraph);
  // Whether the animation can be started at all; the command that starts it is disabled
  // for an animation that cannot.
  virtual bool IsPlayable() const { return true; }
  // Whether the animation itself notes every change it makes to the net's shapes in a tick; its
  // ticks repaint only the noted changes when every one of its animators notes its own too. Each
  // class answers for itself alone, as a derived game may draw more.
  virtual bool NotesEveryChange() const { return false; }

  bool AddAnimator(KR_Data* p_pcParent, KR_DS_Animator* p_pcAnimator);
  std::list<KR_DS_Animator*>* GetAnimators(KR_Data* p_pcParent);
  KR_DS_Animator* GetAnimator(KR_Data* p_pcParent, KR_DS_ANIMATOR_TYPE p_nType);
  bool FillAnimators(KR_DS_Nodeclass* p_pcClass);
  bool FillAnimators(KR_DS_Edgeclass* p_pcClass);
  bool FillAnimators(KR_DS_Metadataclass* p_pcClass);
  // Deletes and forgets every animator of the list.
  bool CleanAnimators(std::list<KR_DS_Animator*>* p_plAnims);

  bool GetRunning() const { return m_bRunning; }
  void SetRunning(bool p_bRunning) { m_bRunning = p_bRunning; }
  unsigned GetRefresh() const { return m_nRefresh; }
  unsigned GetDuration() const { return m_nDuration; }
  // Timer expiries of one firing: duration / refresh.
  unsigned GetSteps() const { return m_nSteps; }
  // The texts of the "Refresh (ms)" and "Duration (ms)" option fields.
  wxString* GetRefreshText() { return &m_sRefreshText; }
  wxString* GetDurationText() { return &m_sDurationText; }
  // Takes refresh and duration from the option texts together, or keeps both old values: false
  // with the error text when either is not a positive number or the duration is shorter than
  // four refresh intervals.
  virtual bool OnDialogOk();
  // The "Refresh (ms)" and "Duration (ms)" rows of the options dialog, bound to the option
  // texts; false, nothing added, without dialog or sizer. (The body lives with the windows.)
  virtual bool AddToDialog(KR_DLG_AnimationProperties* p_pcDialog, wxSizer* p_pcSizer);
  // The animation's own rows of the control window; the base adds nothing.
  virtual bool AddToControl(KR_DLG_Animation* p_pcWindow, wxSizer* p_pcSizer);
  KR_DS_Graph* GetGraph() const { return m_pcGraph; }
  std::list<KR_DS_Animator*>* GetAllAnimators() { return &m_lAllAnimators; }
  // A click on an element's graphic, handed to every animator of the element in order; false
  // for an element without animators and while the timer runs, so no firing is disturbed.
  virtual bool OnLeftClick(KR_Data* p_pcElement);
  virtual bool OnRightClick(KR_Data* p_pcElement);
  // A click on a transition's (or a coarse transition's) animator fires it alone once, in the
  // direction: the games that take clicks note the animator as the clicked one and start the
  // timer for a single step (StartSingleStep). Whether the click is taken; the base takes none.
  virtual bool StartClickedStep(KR_DS_Animator* p_pcAnimator, KR_DIRECTION_T p_nDirection) { return false; }

  // One timer expiry of a firing: the pre-step at tick 0, a step every expiry, the post-step
  // when the ticks reach the steps; re-arms the one-shot timer while all went well.
  virtual void OnTimer(wxTimerEvent& p_cEvent);
  // True when the timer runs afterwards.
  virtual bool StartTimer();
  // Stops the timer and completes the current firing at once; true when the timer is stopped.
  bool StopTimer();
  bool RestartTimer();
  bool IsTimerRunning() const { return m_cTimer.IsRunning(); }
  // A firing under way, or a play, comes to its end at once, as when the game stops by itself
  // (its control window shows the play buttons again); nothing while the game is idle.
  void FinishStep();
  // Stop after the firing under way has completed.
  void SetSingleStep(bool p_bSingleStep) { m_bSingleStep = p_bSingleStep; }
  bool GetSingleStep() const { return m_bSingleStep; }
  void SetDirection(KR_DIRECTION_T p_nDirection) { m_nDirection = p_nDirection; }
  KR_DIRECTION_T GetDirection() const { return m_nDirection; }
  unsigned GetTick() const { return m_nTick; }
  const std::list<KR_DS_Animator*>& GetActiveAnimators() const { return m_lActiveAnimators; }

  // A canvas to redraw after every tick of the firing under way; null is ignored.
  void AddCanvas(KR_GR_Canvas* p_pcCanvas);
  const std::set<KR_GR_Canvas*>& GetCanvases() const { return m_sCanvases; }
  // Redraws every canvas of the set; during a tick of a game that notes its changes, only the
  // rectangles of the shapes noted since the last redraw, before and after their change.
  void Refresh();
  // Called before a shape of the net changes in a tick: its rectangle now and the one it has at
  // the next redraw are repainted then. Nothing unless the game notes its changes.
  void NoteShape(wxShape* p_pcShape);
  // The same for every graphic of the element (an attribute about to show another value).
  void NoteGraphicsOf(KR_Data* p_pcElement);
  // A moving mark's shape, from its start until it is deleted; where it is at every redraw is
  // repainted, and where it was at the tick's start and when it goes.
  void AddMark(wxShape* p_pcShape);
  void RemoveMark(wxShape* p_pcShape);
  // Called before the canvas paints: marks that waited for their lines to come in sight are
  // made now that the canvas shows them. The base has none.
  virtual void ShowMarksInSight(KR_GR_Canvas* p_pcCanvas) {}
  // False only while a tick runs in an application without any net canvas: then no graphic
  // can be on one, and the animators skip looking along their graphics.
  bool MayHaveCanvas() const { return m_bMayHaveCanvas; }
  // The reset of the control window; the base only redraws.
  virtual bool OnReset();
  // A message for the user that an animator found during a firing. It is shown once, after
  // the timer has been stopped and the firing completed, so no modal box runs inside a tick
  // and no further tick arrives while it is open.
  void QueueNotice(const wxString& p_sText, const wxString& p_sCaption, long p_nStyle);
  // The elements of the transitions fired in the last step.
  const std::list<KR_Data*>& GetSteppedElements() const { return m_lSteppedElements; }

 protected:
  void SetTick(unsigned p_nTick) { m_nTick = p_nTick; }
  // The single-step start of a clicked animator: the direction, the game's note of the clicked
  // animator (*p_ppcClicked) and a single step, then the timer. False, with the note and the
  // single step cleared again, for no animator, while the timer runs or when it does not start.
  bool StartSingleStep(KR_DS_Animator** p_ppcClicked, KR_DS_Animator* p_pcAnimator, KR_DIRECTION_T p_nDirection);
  // The start of a game's own Initialise: Initialise above, then the game's lists of its
  // transition and place animators, emptied first, in their order among all animators (left
  // empty when the animators fail). Whether the animators were made.
  template <class TRANSITION, class PLACE>
  bool InitialiseGame(KR_DS_Graph* p_pcGraph, std::list<TRANSITION*>* p_plTransitions,
                      std::list<PLACE*>* p_plPlaces) {
    const bool l_bOk = KR_DS_Animation::Initialise(p_pcGraph);
    p_plTransitions->clear();
    p_plPlaces->clear();
    if (!l_bOk) return false;
    for (KR_DS_Animator* l_pcAnimator : m_lAllAnimators) {
      if (auto* l_pcTransition = dynamic_cast<TRANSITION*>(l_pcAnimator))
        p_plTransitions->push_back(l_pcTransition);
      else if (auto* l_pcPlace = dynamic_cast<PLACE*>(l_pcAnimator))
        p_plPlaces->push_back(l_pcPlace);
    }
    return true;
  }
  // Set at initialising for a game that, with all its animators, notes every change it makes to
  // the net's shapes in a tick (NoteShape, NoteGraphicsOf, the marks): its ticks repaint only those.
  void SetRedrawsChangesOnly(bool p_bOn);
  // Stops the timer and shows the queued notices; true when there were any.
  bool ShowNotices();
  // Marks the document of the net modified, through the canvas of a graphic of an animated
  // element; nothing for a net without one.
  void ModifyDocument();
  // Called when the timer stopped by itself (notice, failed tick); derived animations reset
  // their play buttons here.
  virtual void OnStoppedItself() {}

  std::list<KR_Data*> m_lSteppedElements;

  // Offers the firing to every animator; those that accept become active. True when any did.
  virtual bool PreStep();
  // Moves the active animators one tick on, stopping at the first that fails.
  virtual bool Step();
  // Ends the firing of the active animators.
  virtual bool PostStep();

 private:
  template <class CLASS>
  bool FillClass(CLASS* p_pcClass);
  bool RouteClick(KR_Data* p_pcElement, bool p_bLeft);
  // Clones the prototypes for one element.
  bool FillElement(KR_Data* p_pcElement, std::list<KR_DS_Animator*>* p_plPrototypes);

  KR_DS_Graph* m_pcGraph = nullptr;
  // Looked up for every arc of every firing: hashed, not ordered.
  std::unordered_map<KR_Data*, std::list<KR_DS_Animator*>> m_mElementAnimators;
  std::list<KR_DS_Animator*> m_lAllAnimators;
  bool m_bRunning = false;
  unsigned m_nRefresh;
  unsigned m_nDuration;
  unsigned m_nSteps = 0;
  unsigned m_nTick = 0;
  KR_DIRECTION_T m_nDirection = 0;
  bool m_bSingleStep = false;
  wxTimer m_cTimer;
  std::list<KR_DS_Animator*> m_lActiveAnimators;
  wxString m_sRefreshText;
  wxString m_sDurationText;
  std::set<KR_GR_Canvas*> m_sCanvases;
  bool m_bMayHaveCanvas = true;
  // The noted changes: the rectangles to repaint (in the canvas's pixels, before scrolling), the shapes
  // whose rectangles at the redraw join them, the marks alive.
  friend class KR_DS_TickScope;
  void NoteRectOf(wxShape* p_pcShape);
  void RefreshChanges();
  bool m_bChangesOnly = false;
  bool m_bInTick = false;
  std::vector<std::pair<KR_GR_Canvas*, wxRect>> m_vDirty;
  std::vector<wxShape*> m_vChanged;
  std::unordered_set<wxShape*> m_sMarks;
  std::vector<wxRect> m_vScratchRects;
  struct Notice {
    wxString m_sText;
    wxString m_sCaption;
    long m_nStyle;
  };
  std::vector<Notice> m_vNotices;
};
