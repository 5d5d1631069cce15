// The token game of stochastic nets: a place/transition token game whose next firing a
// stochastic simulator chooses by Gillespie's method. The net class registers a prototype made
// from its animation preferences; the core clones it for a graph. The simulator is loaded with
// the net (places, transitions with the functions of their active value sets, arcs, constants)
// whenever a restart is pending, and before every choice it gets the marking shown on the net.
// A clicked transition fires at once, without asking the simulator.
//
// The panel in the control window offers one choice per kind of value set and per constant
// group. A choice only marks a restart: the next start applies every choice and reloads the net
// with the simulated time back at 0. The value-set attributes are never kept between calls;
// each use looks them up afresh, so an editor that replaced or removed them leaves nothing
// dangling. (The panel's window parts live with the windows.)
#pragma once
#include <memory>
#include <set>
#include <vector>

#include "kr_ds/animators/KR_DS_PedAnimation.h"

class KR_DS_StNetLoader;
class KR_DS_ColListAttribute;
namespace krsim {
class Gillespie;
}

// The panel's own control ids.
enum {
  KR_ID_ST_STATUS = 0,
  KR_ID_ST_SIMULATION = 1,
  KR_ID_ST_FUNCTION_SETS = 2,
  KR_ID_ST_CONSTANT_SETS = 4,
  KR_ID_ST_WEIGHT_SETS = 5,
  KR_ID_ST_DELAY_SETS = 6,
  KR_ID_ST_SCHEDULE_SETS = 7,
  KR_ID_ST_MODIFY_MARKINGS = 8,
  KR_ID_ST_MODIFY_FUNCTIONS = 9,
  KR_ID_ST_MODIFY_CONSTANTS = 10,
  KR_ID_ST_MODIFY_DELAYS = 11,
  KR_ID_ST_MODIFY_SCHEDULES = 12,
  KR_ID_ST_MODIFY_WEIGHTS = 13
};

class KR_DS_StAnimation : public KR_DS_PedAnimation {
 public:
  KR_DS_StAnimation(unsigned p_nRefresh, unsigned p_nDuration, KR_ANIM_STEP_T p_nStepping);
  // Every place back to its reset marking.
  ~KR_DS_StAnimation() override;

  // A new stochastic token game with the same refresh interval, duration and stepping mode.
  KR_DS_Animation* Clone() override;
  // Beyond the place/transition game it shows only the status line, outside the net.
  bool NotesEveryChange() const override;
  // The place/transition game's set-up, a new simulator and the check of every formula of every
  // value set; false (one error line per wrong formula, then "Initialisation failed.") when
  // any is wrong.
  bool Initialise(KR_DS_Graph* p_pcGraph) override;
  // Markings back to their reset values, a restart pending.
  bool OnReset() override;
  // The stepping mode; false without the options dialog's stepping box or when the timer values
  // are refused.
  bool OnDialogOk() override;
  // Only the timer rows and the stepping box.
  bool AddToDialog(KR_DLG_AnimationProperties* p_pcDialog, wxSizer* p_pcSizer) override;
  // The status line and the value-set rows.
  bool AddToControl(KR_DLG_Animation* p_pcWindow, wxSizer* p_pcSizer) override;

  // A clicked transition fires alone; a clicked coarse node's transitions by the stepping mode;
  // otherwise the simulator's choice alone.
  bool ReduceTransitions() override;

  // True when every formula of every value set of every transition reads correctly.
  bool CheckRateFunction();
  // Applies the set choices, loads the net into the simulator and prepares a run from time 0.
  // False, with the restart still pending, when a place cannot be loaded or the simulator
  // refuses the net.
  bool Reload();
  // The index of the transition the simulator lets fire next, or -1; shows its time and name.
  int ChooseTransition();
  // The places' current markings into the simulator, position by position (never more than
  // either side holds).
  void SetCurrentMarking();
  // The reverse: the simulator's current marking onto the places.
  void UpdateCurrentMarking();

  bool IsRestartPending() const { return m_bRestartAnimation; }
  // The next start reloads the net; the status line says so.
  void RequestRestart();
  const wxString& GetStatus() const { return m_sStatus; }
  krsim::Gillespie* GetSimulator() const { return m_pcSimulator.get(); }
  // The simulated time of the last firing the simulator chose.
  double GetSimulatedTime() const { return m_dTime; }

  // The names of the constant groups, sorted, each once.
  void UpdateChoices();
  const std::set<wxString>& GetGroups() const { return m_asGroups; }
  // Fills every choice with the value sets of its attribute, selects the active one, and marks
  // a restart.
  void LoadSets();
  // The value-set attribute behind the choice at the position, looked up now: function,
  // weight, delay and schedule sets at 0 to 3, then the constant groups in sorted order. Null
  // when its node class has no element or no constant is in the group any more.
  KR_DS_ColListAttribute* GetSetsAttribute(size_t p_nSlot);
  const std::vector<wxChoice*>& GetChoices() const { return m_apcChoices; }

  // After an editor closed with OK the sets are read again; after the simulation dialog the
  // sets and the markings are, and the next step starts a new animation.
  void AfterSetsEdited();
  void AfterSimulation();

 protected:
  bool PreStep() override;

  // The loads of Reload, in their order; false when nothing could be passed.
  virtual bool LoadPlaces();
  virtual void LoadTransitions();
  virtual void LoadConnections();
  virtual void LoadParameters();

  void SetStatus(const wxString& p_sText);
  // The selection of every choice becomes the active set of its attribute.
  // True when that changed a set the net keeps.
  bool ApplySetChoices();
  // The animators in the simulator's order of places and of transitions.
  void MapSimulatorOrder();

  // Handlers of the panel.
  void OnSetsChanged(wxCommandEvent& p_cEvent);
  void OnStConstantSetsChanged(wxCommandEvent& p_cEvent);
  void OnOpenSimulation(wxCommandEvent& p_cEvent);
  void OnModifyFunctionSets(wxCommandEvent& p_cEvent);
  void OnModifyWeightSets(wxCommandEvent& p_cEvent);
  void OnModifyDelaySets(wxCommandEvent& p_cEvent);
  void OnModifyScheduleSets(wxCommandEvent& p_cEvent);
  void OnStUpdateUI(wxUpdateUIEvent& p_cEvent);

  std::unique_ptr<krsim::Gillespie> m_pcSimulator;
  std::unique_ptr<KR_DS_StNetLoader> m_pcLoader;
  bool m_bRestartAnimation = false;
  std::vector<wxChoice*> m_apcChoices;
  wxStaticText* m_pcStatusText = nullptr;
  wxString m_sStatus = wxT("Start ...");
  std::set<wxString> m_asGroups;
  // The groups as the panel's rows show them (fixed when the panel is built).
  std::vector<wxString> m_vGroupRows;
  // Position in the simulator to animator; null where a node has none.
  std::vector<KR_DS_TransAnimator*> m_vSimTransitions;
  std::vector<KR_DS_PlaceAnimator*> m_vSimPlaces;
  double m_dTime = 0;
};
