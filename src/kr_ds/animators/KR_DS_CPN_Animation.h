// The token game of coloured place/transition and extended nets, registered by their net
// classes with the stepping mode Single. A game starts only on a net that passes the coloured
// syntax check. Each firing gathers the candidate transitions (a clicked one, a coarse node's
// subnet, the latest step backward, or all), lets each find its bindings, lets the places
// settle conflicts at random, keeps transitions and bindings by the stepping mode (Maximum: all,
// Intermediate: some, Single: one, each with one binding drawn), takes the tokens in the first
// half and gives them at the end. The net's marking is the game's while it runs; "Keep Marking",
// "Reset Marking" and closing behave as in the place/transition game.
#pragma once
#include <list>
#include <memory>

#include "kr_ds/animators/KR_DS_Animation.h"
#include "kr_ds/animators/KR_DS_GameRules.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSetClass.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ValueAssign.h"

class KR_CPN_SyntaxChecking;
class KR_DS_CPN_PlaceAnimator;
class KR_DS_CPN_TransAnimator;
class wxCheckBox;
class wxCommandEvent;
class wxRadioBox;
class wxUpdateUIEvent;
template <class Game>
struct KR_DS_ColouredSteps;

// The id of the "Choose random colors." box of the options.
enum { KR_ID_CPN_RANDOM_COLORS = 12265 };

class KR_DS_CPN_Animation : public KR_DS_Animation {
 public:
  KR_DS_CPN_Animation(unsigned p_nRefresh, unsigned p_nDuration, KR_ANIM_STEP_T p_nStepping);
  // With a control window, keeps or resets the marking as "Always keep marking when closing."
  // says, and remembers the box for the next game.
  ~KR_DS_CPN_Animation() override;

  // A new game in the same stepping mode; the binding dialogue and the random colours start
  // at their defaults.
  KR_DS_Animation* Clone() override;
  // Its animators draw all it changes in a tick.
  bool NotesEveryChange() const override;
  // Clones the animators and runs the coloured syntax check, which tells the user what fails;
  // false then. Loads the declarations and every place's tokens once for the game.
  bool Initialise(KR_DS_Graph* p_pcGraph) override;
  // Every place back to its reset marking; the history is discarded.
  bool OnReset() override;
  // Takes the stepping mode, the binding dialogue and the random colours, then the timer
  // values (false, the dialog stays open, when those are refused). (The rows of the options
  // dialog and of the control window live with the windows.)
  bool OnDialogOk() override;
  bool AddToDialog(KR_DLG_AnimationProperties* p_pcDialog, wxSizer* p_pcSizer) override;
  bool AddToControl(KR_DLG_Animation* p_pcWindow, wxSizer* p_pcSizer) override;

  // One tick; a tick arriving while one runs (a modal binding or colour dialog lets the event
  // loop run) is dropped, so no firing starts inside another.
  void OnTimer(wxTimerEvent& p_cEvent) override;
  // Keeps the transitions and their firing bindings by the stepping mode; nothing for a
  // clicked transition.
  bool ReduceTransitions();
  // One firing of the clicked transition or coarse transition, in the direction; false while
  // the timer runs.
  bool StartClickedStep(KR_DS_Animator* p_pcAnimator, KR_DIRECTION_T p_nDirection) override;
  // The current marking of every place becomes the one a reset restores; true when it differs
  // from the one a reset restored before.
  bool KeepMarking();
  // Marks the net's document modified.
  void MarkModified() { ModifyDocument(); }

  KR_ANIM_STEP_T GetStepping() const { return m_nStepping; }
  void SetStepping(KR_ANIM_STEP_T p_nStepping) { m_nStepping = p_nStepping; }
  int GetBindingDialogue() const { return m_nBindingDialogue; }
  void SetBindingDialogue(int p_nMode) { m_nBindingDialogue = p_nMode; }
  bool GetRandomColor() const { return m_bRandomColor; }
  void SetRandomColor(bool p_bRandom) { m_bRandomColor = p_bRandom; }
  unsigned GetHistoryDepth() const { return m_cHistory.GetDepth(); }
  void SetHistoryDepth(unsigned p_nDepth) { m_cHistory.SetDepth(p_nDepth); }
  size_t GetHistorySize() const { return m_cHistory.Size(); }
  const std::list<KR_DS_CPN_PlaceAnimator*>& GetPlaces() const { return m_lPlaceAnimators; }
  const std::list<KR_DS_CPN_TransAnimator*>& GetTransitions() const { return m_lTransAnimators; }
  // The transitions of the firing under way (after the pre-step, until the post-step).
  const std::list<KR_DS_CPN_TransAnimator*>& GetStepTransitions() const { return m_lStepTransitions; }
  // The candidates of the last firing.
  const std::list<KR_DS_CPN_TransAnimator*>& GetCandidates() const { return m_lCandidates; }
  KR_DLG_Animation* GetControlWindow() const { return m_pcControl; }
  wxCheckBox* GetKeepMarkingBox() const { return m_pcKeepMarkingBox; }
  // The declarations loaded for the game; what place clicks look colour sets up in.
  KR_CPN_ColorSetClass& GetDeclarations() { return m_cColorSetClass; }
  // The checker of the game's net, which evaluates marking rows; null before Initialise.
  KR_CPN_SyntaxChecking* GetChecker() const { return m_pcChecker.get(); }

 protected:
  bool PreStep() override;
  bool Step() override;
  bool PostStep() override;
  void OnStoppedItself() override;
  void OnSet(wxCommandEvent& p_cEvent);
  void OnUpdateUI(wxUpdateUIEvent& p_cEvent);

 private:
  // The firing's ticks, shared with the other coloured games.
  friend struct KR_DS_ColouredSteps<KR_DS_CPN_Animation>;

  void CollectCandidates();
  // Drops a transition from the step's list: it withdraws from the firing.
  void Drop(std::list<KR_DS_CPN_TransAnimator*>::iterator p_it);

  KR_ANIM_STEP_T m_nStepping;
  bool m_bInTick = false;
  wxRadioBox* m_pcSteppingBox = nullptr;
  wxCheckBox* m_pcKeepMarkingBox = nullptr;
  KR_DS_Animator* m_pcSingleAnimator = nullptr;
  wxRadioBox* m_pcBindingBox = nullptr;
  int m_nBindingDialogue = 1;
  wxCheckBox* m_pcRandomColorBox = nullptr;
  bool m_bRandomColor = true;
  KR_DS_StepHistory<KR_DS_CPN_TransAnimator> m_cHistory;
  KR_DLG_Animation* m_pcControl = nullptr;
  std::unique_ptr<KR_CPN_SyntaxChecking> m_pcChecker;
  // A view onto the checker's declarations.
  KR_CPN_ColorSetClass m_cColorSetClass;
  std::list<KR_DS_CPN_PlaceAnimator*> m_lPlaceAnimators;
  std::list<KR_DS_CPN_TransAnimator*> m_lTransAnimators;
  std::list<KR_DS_CPN_TransAnimator*> m_lCandidates;
  std::list<KR_DS_CPN_PlaceAnimator*> m_lStepPlaces;
  std::list<KR_DS_CPN_TransAnimator*> m_lStepTransitions;
};
