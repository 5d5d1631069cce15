// The token game of place/transition nets and of the net classes built on them. The net class
// registers a prototype made from its animation preferences; the core clones it for a graph.
// Each step chooses the transitions that fire (candidates, concession, random conflict
// resolution, the stepping mode, auto-concurrency), takes the tokens of the input places in the
// first half of the step and gives the output places theirs at the end. Backward steps replay
// a history of forward steps while it lasts.
#pragma once
#include <wx/weakref.h>

#include <list>
#include <map>
#include <vector>

#include "kr_ds/animators/KR_DS_Animation.h"
#include "kr_ds/animators/KR_DS_GameRules.h"
#include "kr_ds/animators/KR_DS_PedAnimationTable.h"
#include "kr_ds/animators/KR_DS_PedFlatStep.h"

class KR_DS_PlaceAnimator;
class KR_DS_TransAnimator;
class KR_GR_MarkAnimator;
class wxCheckBox;
class wxChoice;
class KR_DS_ColListAttribute;
class wxRadioBox;
class wxStaticText;
class wxCommandEvent;
class wxUpdateUIEvent;

// The ids of the token game's own controls.
enum {
  KR_ID_PED_AUTO_CONCURRENCY = 12264,
  KR_ID_PED_EXPORT = 12265,
  KR_ID_PED_IMPORT = 12266,
  KR_ID_PED_MARKING_SETS = 12270,
  KR_ID_PED_CONSTANT_CHOICE = 12271,
  KR_ID_PED_CONSTANT_SETS = 12272
};

// What the "Export Details" frame hands to the token game: the file name as typed (the
// extension of the kind is appended), the three step fields as typed, and the kind.
struct KR_DS_ExportRequest {
  wxString m_sFile;
  wxString m_sStart = wxT("1");
  wxString m_sEvery = wxT("1");
  wxString m_sStop = wxT("100");
  // 0 markings (".mseq"), 1 step sequences (".tseq").
  int m_nKind = 0;
};

// Sorted by the nodes' ids without repeats (KR_DS_ByNodeId), the order of every draw.
void KR_DS_SortUnique(std::list<KR_DS_TransAnimator*>& p_rlList);
void KR_DS_SortUnique(std::vector<KR_DS_TransAnimator*>& p_rvList);

class KR_DS_PedAnimation : public KR_DS_Animation {
 public:
  KR_DS_PedAnimation(unsigned p_nRefresh, unsigned p_nDuration, KR_ANIM_STEP_T p_nStepping);
  // With a control window, the marking the game ends with stays in the net when "Always keep
  // marking when closing." is checked, else the marking of the start (or of the last "Keep
  // Marking") comes back; the box's state is remembered for the next game.
  ~KR_DS_PedAnimation() override;

  // A new animation with the same refresh interval, duration and stepping mode.
  KR_DS_Animation* Clone() override;
  // The marks, the markings and the marking-dependent weights: all noted.
  bool NotesEveryChange() const override;
  // Clones the animators and sorts them into places and transitions; loads the marking.
  bool Initialise(KR_DS_Graph* p_pcGraph) override;
  // Every place back to its reset marking; the history and the step counter start afresh.
  bool OnReset() override;

  // The stepping mode and auto-concurrency; false when the controls are missing or the timer
  // values are refused. (AddToDialog and AddToControl live with the windows.)
  bool OnDialogOk() override;
  bool AddToDialog(KR_DLG_AnimationProperties* p_pcDialog, wxSizer* p_pcSizer) override;
  bool AddToControl(KR_DLG_Animation* p_pcWindow, wxSizer* p_pcSizer) override;
  KR_DLG_Animation* GetControlWindow() const { return m_pcControlWindow; }
  wxWindow* GetImportFrame() const { return m_pcImportFrame.get(); }
  wxCheckBox* GetKeepMarkingBox() const { return m_pcKeepMarkingBox; }

  // Drops transitions by the stepping mode; nothing for a clicked transition.
  virtual bool ReduceTransitions();
  // Random winners among the transitions that compete for too few tokens (m_vConflicts,
  // sorted without repeats).
  virtual bool SolveConflicts();
  // Auto-concurrency: every fired transition fires as often as its input places allow.
  virtual bool MaximizeFirings();

  // One step of the clicked transition or coarse transition only, in the given direction.
  // False while the timer runs.
  bool StartClickedStep(KR_DS_Animator* p_pcAnimator, KR_DIRECTION_T p_nDirection) override;
  // The names of the constant groups, in the order their first constants come.
  void LoadGroups();
  // Looks up each group's value sets again (the "ValueList" of its first constant, none when
  // no constant is in the group any more) and fills the group's choice with their names.
  void LoadSets();
  const wxArrayString& GetConstantGroups() const { return m_asConstantGroups; }
  // The value set of a group becomes the active one, and every marking is evaluated afresh
  // with it; false for a group without value sets or a set out of range.
  bool ChooseValueSet(size_t p_nGroup, unsigned p_nSet);
  // The current marking of every place becomes the one a reset restores, and the net's; true
  // when the net held another one.
  bool KeepMarking();
  // Every place's marking evaluated afresh from its attribute, also as its reset marking.
  void LoadInitialMarking();
  void LoadCurrentMarking() { LoadInitialMarking(); }

  // Starts recording into the requested file; every problem is told to the user and leaves
  // the recording off (false). The file gets its header at once.
  bool ExportDetails(const KR_DS_ExportRequest& p_rcRequest);
  // Starts replaying a step-sequence file from its first entry; false (told to the user,
  // replay off) for another extension, a missing file or one that does not fit the net.
  bool ImportDetails(const wxString& p_sPath);
  bool IsRecording() const { return m_bExport; }
  bool IsReplaying() const { return m_bReplay; }

  KR_ANIM_STEP_T GetStepping() const { return m_nStepping; }
  void SetStepping(KR_ANIM_STEP_T p_nStepping) { m_nStepping = p_nStepping; }
  bool GetAutoConcurrency() const { return m_bAutoConcurrency; }
  void SetAutoConcurrency(bool p_bOn) { m_bAutoConcurrency = p_bOn; }
  unsigned GetHistoryDepth() const { return m_cHistory.GetDepth(); }
  void SetHistoryDepth(unsigned p_nDepth) { m_cHistory.SetDepth(p_nDepth); }
  size_t GetHistorySize() const { return m_cHistory.Size(); }
  long GetStepCounter() const { return m_nStepCounter; }
  KR_DS_Animator* GetClickedAnimator() const { return m_pcClickedAnimator; }
  const std::list<KR_DS_PlaceAnimator*>& GetPlaces() const { return m_lPlaces; }
  const std::list<KR_DS_TransAnimator*>& GetTransitions() const { return m_lTransitions; }
  // The transitions of the step under way (after the pre-step, until the post-step).
  const std::list<KR_DS_TransAnimator*>& GetStepTransitions() const { return m_lStepTransitions; }
  // Whether a Maximum step of every transition may be chosen and fired over flat arrays instead
  // of through the animators' protocol, the animators only moving the marks a window shows (on
  // unless switched off; the same transitions fire with the same draws either way, which the
  // tests check).
  void SetFlatSteps(bool p_bOn) { m_bFlatSteps = p_bOn; }
  // Whether the step under way took the flat way.
  bool IsFlatStep() const { return m_pcFlatStep != nullptr; }
  // The marks of a flat step's firings whose lines the canvas did not show when they started.
  void ShowMarksInSight(KR_GR_Canvas* p_pcCanvas) override;

 protected:
  bool PreStep() override;
  bool Step() override;
  bool PostStep() override;
  // The candidates of a step: the clicked one, a coarse node's subnet, the newest history
  // entry backward, or every transition.
  virtual void CollectCandidates();
  // Shows the step counter in the control window.
  virtual void SetStepCounter();
  // Resets the control window's play buttons.
  void OnStoppedItself() override;
  void OnSet(wxCommandEvent& p_cEvent);
  // A group's choice changed: every group takes its chosen set, the markings follow.
  void OnConstantSetsChanged(wxCommandEvent& p_cEvent);
  // Opens the "Import Details" frame (its body lives with the windows).
  void OnImport(wxCommandEvent& p_cEvent);
  void OnExport(wxCommandEvent& p_cEvent);
  void OnUpdateUI(wxUpdateUIEvent& p_cEvent);
  // Refreshes the marks shown on the edges of every place.
  void RefreshEdgeMarks();
  // Recording and replay, within a step's pre-step.
  void ExportMarkings();
  void ExportStepSequences();
  void ImportStepSequences();
  // Whether the current step is to be recorded.
  bool ExportDue() const;
  // Appends the text to the recorded file; on failure tells the user once and stops recording.
  bool AppendToExport(const wxString& p_sText);
  // The header line of the recorded kind.
  wxString ExportHeader() const;

  KR_ANIM_STEP_T m_nStepping;
  bool m_bAutoConcurrency = false;
  wxRadioBox* m_pcSteppingBox = nullptr;
  wxCheckBox* m_pcAutoConcurrencyBox = nullptr;
  wxCheckBox* m_pcKeepMarkingBox = nullptr;
  wxStaticText* m_pcStepCounterValue = nullptr;
  KR_DLG_Animation* m_pcControlWindow = nullptr;
  std::vector<wxChoice*> m_vConstantChoices;
  std::vector<KR_DS_ColListAttribute*> m_vConstantValueLists;
  wxArrayString m_asConstantGroups;
  KR_DS_Animator* m_pcClickedAnimator = nullptr;
  long m_nStepCounter = 0;
  KR_DS_StepHistory<KR_DS_TransAnimator> m_cHistory;
  std::list<KR_DS_PlaceAnimator*> m_lPlaces;
  std::list<KR_DS_TransAnimator*> m_lTransitions;
  std::list<KR_DS_TransAnimator*> m_lCandidates;
  std::list<KR_DS_PlaceAnimator*> m_lStepPlaces;
  std::list<KR_DS_TransAnimator*> m_lStepTransitions;
  std::vector<KR_DS_TransAnimator*> m_vConflicts;

  wxString m_sExportFile;
  bool m_bExport = false;
  long m_nExportStart = 0;
  long m_nExportEvery = 0;
  long m_nExportStop = 0;
  int m_nExportKind = 0;
  bool m_bReplay = false;
  bool m_bReplayError = false;
  wxString m_sReplayFile;
  size_t m_nReplayLine = 0;
  // The replayed file's lines, read once; the transitions by their "ID".
  std::vector<wxString> m_vReplayLines;
  std::multimap<long, KR_DS_TransAnimator*> m_mTransitionsById;
  // The open "Import Details" frame, closed with the animation; forgets a frame closed first.
  wxWeakRef<wxWindow> m_pcImportFrame;

 private:
  // Registers the transitions that have concession with their places, lets the places test
  // them, solves conflicts unless nothing competes, and makes those that fire the step's
  // transitions (their first half lasting p_nHalf ticks).
  void PrepareTransitions(const std::list<KR_DS_TransAnimator*>& p_rlTransitions, unsigned p_nHalf);
  // Appends the candidates with concession to p_rvEnabled, in their order.
  void FindEnabled(std::vector<KR_DS_TransAnimator*>& p_rvEnabled) { FindEnabled(p_rvEnabled, false); }
  // With p_bRegister, plain animators found by the concession table register with their places
  // as they are found, and their places are collected into m_vOffering in this step's pass;
  // true when they did (the caller registers and collects them otherwise).
  bool FindEnabled(std::vector<KR_DS_TransAnimator*>& p_rvEnabled, bool p_bRegister);
  // Chooses the step's transitions over the flat arrays when the step allows it; false leaves
  // the step to the animators, nothing changed.
  bool ChooseFlat();
  // The nodes of the step's transitions become the stepped elements.
  void CollectSteppedElements();
  // The flat arrays of the current direction, laid out on first use.
  KR_DS_PedFlatStep& FlatStep();

  std::vector<KR_DS_TransAnimator*> m_vPrepared;
  // Set while the candidates are the whole transition list, so the table can test them.
  bool m_bAllCandidates = false;
  // Whether m_lCandidates holds the whole transition list, in its order, from the last time
  // it was filled.
  bool m_bCandidatesAreAll = false;
  // By direction.
  KR_DS_ConcessionTable m_cConcession[2];
  KR_DS_PedFlatStep m_cFlat[2];
  bool m_bFlatSteps = true;
  // The plain game with the plain place and transition animators only: every place of a step
  // drops its candidates at the end of its part.
  bool m_bPlainAnimators = false;
  // Set when a place that took no part in the step under way still holds candidates.
  bool m_bCandidatesLeft = true;
  // Whether the step under way may have started marks on its places and transitions; plain
  // animators start none without a window that may show the net, and their ticks then have
  // nothing to move.
  bool m_bStepMarks = true;
  // The transitions of the flat step under way that started marks on a canvas (or left them
  // waiting for their lines to come in sight).
  std::vector<KR_DS_TransAnimator*> m_vMarkedTransitions;
  // The marks on a canvas in the order they were started, when some came in sight late.
  std::vector<KR_GR_MarkAnimator*> m_vMarksInOrder;
  // The flat step under way, or null.
  KR_DS_PedFlatStep* m_pcFlatStep = nullptr;
  // Whether the step's transitions registered with their places (ReduceTransitions resets
  // those it drops only then).
  bool m_bStepRegistered = true;
  std::vector<KR_DS_PlaceAnimator*> m_vOffering;
  // Numbers the collections of m_vOffering, for the places to tell whether they are in it.
  uint64_t m_nOfferPass = 0;
  // SolveConflicts' working lists, kept between steps: the transitions still in the draw and
  // a winner's neighbours; the number of the last draw.
  std::vector<KR_DS_TransAnimator*> m_vConflictLeft;
  std::vector<KR_DS_TransAnimator*> m_vConflictNeighbours;
  uint64_t m_nDrawPass = 0;
  // Nodes of the step lists kept for the next step.
  std::list<KR_DS_TransAnimator*> m_lSpareNodes;
  std::list<KR_DS_PlaceAnimator*> m_lSparePlaces;
  std::list<KR_Data*> m_lSpareElements;
  // The places whose arcs have marking-dependent weights.
  std::vector<KR_DS_PlaceAnimator*> m_vDependentPlaces;
  bool m_bDependentPlacesKnown = false;
};
