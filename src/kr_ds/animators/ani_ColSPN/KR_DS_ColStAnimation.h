// The token game of coloured stochastic nets, registered by their net class with the stepping
// mode Single. A stochastic simulator chooses every next firing on the unfolded net: a start
// checks the net, unfolds it through the unfolding dialog and loads the unfolded net into the
// simulator (by position: places with their marking, transitions with their current rate
// functions and kinds, arcs with their kinds and weights, parameters of the active set), with
// the interval 0 to 100. Before every choice the coloured markings are handed to the simulator
// as the marking of the unfolded places; the simulator picks an unfolded transition, and its
// coloured transition fires with exactly the tokens of that instance (the binding the simulator
// picked, so the per-binding rates drive the game). A clicked transition fires with a binding
// of its own search instead. The status line shows the time and the name of the last event.
//
// While a transition fires, the tokens its binding puts on each arc are kept here, beside the
// arcs' inscription tables, whose rows after the first are the user's further expression sets.
// A start prepares again whenever the value sets were chosen anew, and after any preparation
// that failed: nothing runs on a stale or empty model. (The panel's window parts live with the
// windows.)
#pragma once
#include <wx/string.h>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "kr_ds/animators/KR_DS_Animation.h"
#include "kr_ds/animators/KR_DS_GameRules.h"
#include "kr_ds/extensions/colpn/declarations/KR_CPN_ColorSetClass.h"
#include "kr_ds/extensions/colpn/binding/KR_CPN_ValueAssign.h"
#include "kr_ds/extensions/colpn/unfolding/KR_DS_UnfoldedNet.h"

class KR_DS_ColListAttribute;
class KR_DS_ColPN_Unfolding;
class KR_DS_ColStPlaceAnimator;
class KR_DS_ColStTransAnimator;
class KR_DS_Edge;
class KR_DS_Node;
class KR_DS_SimulatorLoad;
template <class Game>
struct KR_DS_ColouredSteps;
class wxCheckBox;
class wxChoice;
class wxCommandEvent;
class wxRadioBox;
class wxStaticText;
namespace krsim {
class Gillespie;
struct AnimationRunElem;
}

// The panel's control ids.
enum {
  KR_ID_COLST_STATUS = 12264,
  KR_ID_COLST_FUNCTION_SETS = 12266,
  KR_ID_COLST_MARKING_SETS = 12267,
  KR_ID_COLST_PARAMETER_SETS = 12268,
  KR_ID_COLST_WEIGHT_SETS = 12269,
  KR_ID_COLST_DELAY_SETS = 12270,
  KR_ID_COLST_SCHEDULE_SETS = 12271,
  KR_ID_COLST_MODIFY_MARKINGS = 12272,
  KR_ID_COLST_MODIFY_FUNCTIONS = 12273,
  KR_ID_COLST_MODIFY_PARAMETERS = 12274,
  KR_ID_COLST_MODIFY_WEIGHTS = 12275,
  KR_ID_COLST_MODIFY_DELAYS = 12276,
  KR_ID_COLST_MODIFY_SCHEDULES = 12277,
  KR_ID_COLST_RANDOM_TOKEN = 12279
};

// What the game asks of its simulator: the loads, the interval, the check, the marking a
// choice starts from, and the next choice (null when there is none; the simulator keeps the
// record).
class KR_DS_ColStSimulatorPort {
 public:
  virtual ~KR_DS_ColStSimulatorPort() = default;
  virtual KR_DS_SimulatorLoad& Loads() = 0;
  virtual void SetInterval(double p_dStart, double p_dEnd) = 0;
  virtual bool Initialise(bool p_bFlag) = 0;
  virtual std::vector<long>& CurrentMarking() = 0;
  virtual const krsim::AnimationRunElem* NextFiring() = 0;
};

// One arc of an unfolded transition: the place instance (by position, and as coloured place
// and colour), the arc's class, its weight as the simulator has it, and whether the arc leads
// into the transition.
struct KR_DS_ColStInstanceArc {
  long m_nPlace = 0;
  wxString m_sPlace;
  wxString m_sColour;
  wxString m_sArcType;
  long m_nCount = 0;
  bool m_bInput = true;
};

class KR_DS_ColStAnimation : public KR_DS_Animation {
 public:
  KR_DS_ColStAnimation(unsigned p_nRefresh, unsigned p_nDuration, KR_ANIM_STEP_T p_nStepping);
  // Every place back to its reset marking.
  ~KR_DS_ColStAnimation() override;

  // A new game with the same refresh interval, duration and stepping mode.
  KR_DS_Animation* Clone() override;
  // Clones the animators and sorts them; a new simulator; the history depth of the net class.
  bool Initialise(KR_DS_Graph* p_pcGraph) override;
  // Prepares first when a restart is pending (see Prepare); false, the timer not started, when
  // the preparation fails.
  bool StartTimer() override;
  // The chosen marking set's marking on every place; the history is discarded. The simulator
  // is not prepared again.
  bool OnReset() override;
  bool OnDialogOk() override;
  bool AddToDialog(KR_DLG_AnimationProperties* p_pcDialog, wxSizer* p_pcSizer) override;
  bool AddToControl(KR_DLG_Animation* p_pcWindow, wxSizer* p_pcSizer) override;
  // One tick; a tick arriving while one runs (a modal dialog lets the event loop run) is
  // dropped.
  void OnTimer(wxTimerEvent& p_cEvent) override;

  // The whole-net check, a new unfolding, the loads, the interval 0 to 100, the chosen
  // marking and the simulator's check. True clears the pending restart; false leaves it
  // pending.
  bool Prepare();
  // Unfolds the net anew through the unfolding dialog and loads the result (LoadUnfolded);
  // false, the last unfolding kept, when the unfolding fails or is cancelled.
  bool LoadUnfoldingInformation();
  // Copies what the game needs from the unfolding and loads it into the simulator; false
  // without an unfolding.
  bool LoadUnfolded();
  // The loads, in this order; nothing without an unfolding.
  void LoadPlaces();
  void LoadTransitions();
  void LoadConnections();
  void LoadParameters();
  // The chosen marking set's marking of the unfolded places becomes the current marking and
  // the multiset of every coloured place (colours without an unfolded place keep their
  // tokens of the set).
  void LoadCurrentMarking();
  // The coloured markings become the unfolded marking handed to the simulator; a colour
  // without an unfolded place is skipped.
  void SetCurrentMarking();
  // The unfolded transition the simulator lets fire next, or -1; shows its time and name.
  int ChooseTransition();
  // The candidates of a step without a click: the coloured transition of the simulator's
  // choice, told which instance fires. True.
  bool ChooseColTransitions();

  // A click fires the animator's transition (or the coarse node's) alone in the direction. The
  // game takes every click of an animator, also one whose step cannot start now.
  bool StartClickedStep(KR_DS_Animator* p_pcAnimator, KR_DIRECTION_T p_nDirection) override;
  KR_DS_Animator* GetSingleAnimator() const { return m_pcSingleAnimator; }
  KR_ANIM_STEP_T GetStepping() const { return m_nStepping; }
  // The option "Choose a random token." that place clicks read.
  bool GetRandomToken() const { return m_bRandomToken; }
  void SetRandomToken(bool p_bRandom) { m_bRandomToken = p_bRandom; }
  // The option "Show binding dialogue" (0 never, 1 when more than one binding, 2 always) that
  // transition clicks read.
  int GetBindingDialogue() const { return m_nBindingDialogue; }
  void SetBindingDialogue(int p_nMode) { m_nBindingDialogue = p_nMode; }

  // The colours and counts the binding of the firing transition puts on an arc, in the order
  // the binding gave them.
  typedef std::vector<std::pair<wxString, int32_t>> BoundTokens;
  // The arc's tokens, made empty when the arc has none.
  BoundTokens& GetBoundTokens(KR_DS_Edge* p_pcEdge) { return m_mBoundTokens[p_pcEdge]; }
  // Null when the arc carries no tokens.
  const BoundTokens* FindBoundTokens(KR_DS_Edge* p_pcEdge) const;
  void ClearBoundTokens(KR_DS_Edge* p_pcEdge) { m_mBoundTokens.erase(p_pcEdge); }

  // The unfolding loaded from: owned when made by LoadUnfoldingInformation, else borrowed (set
  // here; null for none).
  void SetUnfolding(const KR_DS_UnfoldedNet* p_pcUnfolding);
  const KR_DS_UnfoldedNet* GetUnfolding() const { return m_pcUnfolding; }
  // The simulator the game talks to: its own Gillespie simulator unless one is set (borrowed).
  void SetSimulatorPort(KR_DS_ColStSimulatorPort* p_pcPort) { m_pcPortOverride = p_pcPort; }
  krsim::Gillespie* GetSimulator() const { return m_pcSimulator.get(); }

  bool IsRestartPending() const { return m_bRestart; }
  // The next start prepares again; the status line says so.
  void RequestRestart();
  const wxString& GetStatus() const { return m_sStatus; }
  // The time of the last event the simulator chose.
  double GetSimulatedTime() const { return m_dTime; }
  const std::vector<long>& GetCurrentMarking() const { return m_anCurrentMarking; }
  const std::vector<wxString>& GetInstanceColors() const { return m_asInstanceColors; }
  const std::map<wxString, long>& GetInstanceIndexes() const { return m_mInstanceIndexes; }
  // The unfolded transition whose tokens the last step moved, or -1 (clicks and coarse nodes).
  long GetFiredInstance() const { return m_nFiredInstance; }
  const std::vector<KR_DS_ColStInstanceArc>* GetInstanceArcs(long p_nTransition) const;
  const std::list<KR_DS_ColStPlaceAnimator*>& GetPlaces() const { return m_lPlaceAnimators; }
  const std::list<KR_DS_ColStTransAnimator*>& GetTransitions() const { return m_lTransAnimators; }
  const std::list<KR_DS_ColStTransAnimator*>& GetStepTransitions() const { return m_lStepTransitions; }
  size_t GetHistorySize() const { return m_cHistory.Size(); }
  KR_DLG_Animation* GetControlWindow() const { return m_pcControl; }
  // The colour sets place clicks look up, loaded for the game.
  KR_CPN_ColorSetClass& GetDeclarations() { return m_cColorSetClass; }

  // The six value-set lists the panel offers, in the panel's order: marking, function, weight,
  // delay, schedule, parameter; null where the net has no node of the class.
  enum { SET_MARKING, SET_FUNCTION, SET_WEIGHT, SET_DELAY, SET_SCHEDULE, SET_PARAMETER, SET_COUNT };
  KR_DS_ColListAttribute* GetSetList(size_t p_nSlot);
  // The set names a list offers, in column (or, for parameters, row) order.
  static std::vector<wxString> SetNames(size_t p_nSlot, KR_DS_ColListAttribute* p_pcList);
  // Refills the choices from the lists, selects the active sets, and marks a restart.
  void LoadSets();
  // A set chosen on the panel becomes the list's active set; a restart is pending.
  void ChooseSet(size_t p_nSlot, int p_nSelection);
  const std::vector<wxChoice*>& GetChoices() const { return m_apcSetChoices; }

  // The simulator's transition kind of a node-class name, 0 for a class of none.
  static int GetTransitionType(const wxString& p_sNodeClass);
  // The simulator's arc kind of an edge-class name; 8, logged, for a class of none.
  static int GetConnectionType(const wxString& p_sEdgeClass);
  // Trims the inscription table of every arc of the transition (input arcs first) to its
  // row 0 and the rows of the binding's block: a header row whose column 0 is the binding text
  // and whose column 1 counts the colour rows after it. Stops at an arc without a table and at
  // a header whose count is no whole number.
  static void ChooseArcMulitplicity(KR_DS_Node* p_pcTransition, const wxString& p_sBinding);

 protected:
  bool PreStep() override;
  bool Step() override;
  bool PostStep() override;
  void OnStoppedItself() override;

 private:
  // The firing's ticks, shared with the other coloured games.
  friend struct KR_DS_ColouredSteps<KR_DS_ColStAnimation>;

  KR_DS_ColStSimulatorPort& Port();
  void SetStatus(const wxString& p_sText);
  // The handlers of the panel (window floor).
  void OnSetChosen(wxCommandEvent& p_cEvent);
  void OnModify(wxCommandEvent& p_cEvent);

  KR_ANIM_STEP_T m_nStepping;
  bool m_bInTick = false;
  wxRadioBox* m_pcSteppingBox = nullptr;
  wxRadioBox* m_pcBindingBox = nullptr;
  int m_nBindingDialogue = 1;
  KR_DS_Animator* m_pcSingleAnimator = nullptr;
  KR_DS_StepHistory<KR_DS_ColStTransAnimator> m_cHistory;
  KR_DLG_Animation* m_pcControl = nullptr;
  // A new game holds no model yet.
  bool m_bRestart = true;
  wxCheckBox* m_pcRandomTokenBox = nullptr;
  bool m_bRandomToken = true;
  std::unique_ptr<krsim::Gillespie> m_pcSimulator;
  std::unique_ptr<KR_DS_ColStSimulatorPort> m_pcLibraryPort;
  KR_DS_ColStSimulatorPort* m_pcPortOverride = nullptr;
  std::vector<wxChoice*> m_apcSetChoices;
  wxStaticText* m_pcStatusText = nullptr;
  wxString m_sStatus = wxT("Start ...");
  double m_dTime = 0;

  // Copied from the unfolding by LoadUnfolded.
  std::map<long, KR_CPN_ColCountInterval> m_mTransRanges;
  std::vector<wxString> m_asTransNames;
  std::map<wxString, long> m_mInstanceIndexes;
  std::vector<std::vector<long>> m_aanInstanceMarkings;
  std::vector<wxString> m_asInstanceColors;
  std::vector<wxString> m_asPlaceNames;
  std::map<long, KR_CPN_ColCountInterval> m_mPlaceRanges;
  // Per coloured place, its colours without an unfolded place (no arc reaches them), with
  // their counts per marking set.
  std::map<wxString, std::vector<std::pair<wxString, std::vector<long>>>> m_mUnplacedTokens;
  // Per unfolded transition, its arcs.
  std::vector<std::vector<KR_DS_ColStInstanceArc>> m_vInstanceArcs;
  std::vector<long> m_anCurrentMarking;
  long m_nFiredInstance = -1;
  // Per place animator, the position of each colour's unfolded place (by the colour's text).
  std::vector<std::pair<KR_DS_ColStPlaceAnimator*, std::map<wxString, long>>> m_vPlaceInstances;

  KR_CPN_ValueAssign m_cValueAssign;
  KR_CPN_ColorSetClass m_cColorSetClass;
  std::unique_ptr<KR_DS_ColPN_Unfolding> m_pcOwnUnfolding;
  const KR_DS_UnfoldedNet* m_pcUnfolding = nullptr;
  std::list<KR_DS_ColStPlaceAnimator*> m_lPlaceAnimators;
  std::list<KR_DS_ColStTransAnimator*> m_lTransAnimators;
  std::list<KR_DS_ColStTransAnimator*> m_lCandidates;
  std::list<KR_DS_ColStPlaceAnimator*> m_lStepPlaces;
  std::list<KR_DS_ColStTransAnimator*> m_lStepTransitions;
  std::map<int, KR_DS_ColStTransAnimator*> m_mTransPositions;
  std::map<KR_DS_Edge*, BoundTokens> m_mBoundTokens;
};
