// The animation of a fault tree. Qualitative: a token game in which failures of events climb
// through the gates toward the top event, the gates that have not switched shown highlighted,
// and the cut sets of the top event listed for the user to fail one. Quantitative: every play or
// step writes the failure probability and the measures of an irreparable or repairable system
// on every event of the tree below the top event; events and gates beside it are named once
// in a warning and left out. The options page chooses between them. Owns its colourizer, analysers and
// cut-set creator; the animators belong to the base.
#pragma once
#include <wx/button.h>
#include <wx/clrpicker.h>
#include <wx/colour.h>
#include <wx/dialog.h>
#include <wx/radiobox.h>
#include <wx/weakref.h>

#include <list>
#include <memory>
#include <set>

#include "kr_ds/animators/KR_DS_Animation.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreeLogicalExpressionReader.h"
#include "kr_ds/animators/KR_DS_PedAnimation.h"

class KR_DS_FTreeCutSetsCreater;
class KR_DS_FTreeEventAnimator;
class KR_DS_FTreeGateAnimator;
class KR_DS_FTreeIrreparableSystemAnalyser;
class KR_DS_FTreeRepairableSystemAnalyser;
class KR_FTreeNodeColourizer;

enum KR_FT_ANALYSIS_TYPE { KR_FT_QUALITATIVE = 0, KR_FT_QUANTITATIVE = 1 };
enum KR_FT_SYSTEM_TYPE { KR_FT_REPAIRABLE = 0, KR_FT_IRREPARABLE = 1 };

// The ids of the options page's controls.
enum { KR_ID_FT_CUT_SETS = 0, KR_ID_FT_COLOUR = 12196, KR_ID_FT_TYPE = 12236 };

class KR_DS_FTreePedAnimation : public KR_DS_Animation {
 public:
  KR_DS_FTreePedAnimation(unsigned p_nRefresh, unsigned p_nDuration, KR_ANIM_STEP_T p_nStepping);
  // Gives every node its colours and every event its state from the start back.
  ~KR_DS_FTreePedAnimation() override;

  // The same timing and stepping mode; the analysis and system type are read afresh.
  KR_DS_Animation* Clone() override;
  // Clones the animators and sorts them; reads the analysis and system type stored for the
  // graph's net class; quantitative, analyses the leaves; qualitative, hides the events'
  // probabilities and highlights every gate. Reads the top event's expression and its cut sets.
  bool Initialise(KR_DS_Graph* p_pcGraph) override;
  // Every event back to its state from the start (qualitative) or analysed afresh
  // (quantitative); every gate highlighted again.
  bool OnReset() override;
  // Takes the page's choices: to quantitative, the leaves are analysed, the states reset and
  // the highlights removed; then the base checks refresh and duration.
  bool OnDialogOk() override;
  // The refresh and duration fields, then the "FaultTree - Analysis" box; the animation joins
  // the dialog's handlers (and leaves them when the dialog goes). (Bodies with the windows.)
  bool AddToDialog(KR_DLG_AnimationProperties* p_pcDialog, wxSizer* p_pcSizer) override;
  // Remembers the control window; adds nothing.
  bool AddToControl(KR_DLG_Animation* p_pcWindow, wxSizer* p_pcSizer) override;

  // False when a negation stands over a node the token game can not represent (anything but a
  // basic, undeveloped or intermediate event or another negation).
  bool IsAnimationExecutable();
  // Thins the switching gates by the stepping mode; nothing for a clicked gate or when none
  // switches. True.
  bool ReduceGates();
  // A firing step of this gate alone, forward; false while the timer runs.
  bool StartGateStep(KR_DS_FTreeGateAnimator* p_pcGate);
  // Highlights again, in the picker's colour, every node highlighted now.
  void RefreshColourSim();
  void OnColourSim(wxColourPickerEvent& p_cEvent);
  // A notice queued at the end of a firing step is shown at once and stops the game.
  void OnTimer(wxTimerEvent& p_cEvent) override;
  // "Type" changed: "System" only for quantitative, "Cut Sets" only for qualitative.
  void OnKlick(wxCommandEvent& p_cEvent);
  // Shows the cut-set dialog (made on first use), modally.
  void OnShow(wxCommandEvent& p_cEvent);

  KR_FT_ANALYSIS_TYPE GetAnalysisType() const { return m_eAnalysis; }
  void SetAnalysisType(KR_FT_ANALYSIS_TYPE p_eType) { m_eAnalysis = p_eType; }
  KR_FT_SYSTEM_TYPE GetSystemType() const { return m_eSystem; }
  void SetSystemType(KR_FT_SYSTEM_TYPE p_eType) { m_eSystem = p_eType; }
  KR_ANIM_STEP_T GetStepping() const { return m_nStepping; }
  void SetStepping(KR_ANIM_STEP_T p_nStepping) { m_nStepping = p_nStepping; }
  KR_FTreeNodeColourizer* GetColourizer() const { return m_pcColourizer.get(); }
  wxColour GetHighlightColour() const { return m_cHighlight; }
  const std::list<KR_DS_FTreeEventAnimator*>& GetEvents() const { return m_lEvents; }
  const std::list<KR_DS_FTreeGateAnimator*>& GetGates() const { return m_lGates; }
  // The gates that switch in the firing step under way.
  const std::list<KR_DS_FTreeGateAnimator*>& GetSwitchingGates() const { return m_lSwitching; }
  KR_DS_FTreeCutSetsCreater* GetCutSetsCreater() const { return m_pcCutSets.get(); }
  KR_DLG_Animation* GetControlWindow() const { return m_pcControlWindow; }
  // The open cut-set dialog, or null.
  wxDialog* GetCutSetDialog() const { return m_pcCutSetDialog.get(); }

 protected:
  bool PreStep() override;
  bool Step() override;
  bool PostStep() override;
  void OnStoppedItself() override;

 private:
  bool QuantitativePreStep();
  bool QualitativePreStep();
  // The reason a leaf's failure rate is refused, or an empty text.
  wxString RateProblem(KR_DS_Node* p_pcNode) const;
  // Writes the node's measures by the system type; false (the reason queued) when the
  // analysis is refused.
  bool Analyse(KR_DS_Node* p_pcNode);
  // Whether the node is an event of the tree below the top event (not one beside it).
  bool InTree(KR_DS_Node* p_pcNode) const;
  // Whether the node is a leaf of the tree, whose measures the animation writes at once.
  bool Analysable(KR_DS_Node* p_pcNode) const;
  // Analyses the leaves of the tree; clears their measures when the tree is refused.
  void AnalyseLeaves();
  // Every event of the tree without measures and its probability hidden: nothing of an
  // analysis stays on the canvas when it is refused.
  void ClearMeasures();
  void HideProbabilities();
  void HighlightGates();
  // Redraws the nets the animation touched.
  void RefreshNet();

  KR_ANIM_STEP_T m_nStepping;
  KR_FT_ANALYSIS_TYPE m_eAnalysis = KR_FT_QUALITATIVE;
  KR_FT_SYSTEM_TYPE m_eSystem = KR_FT_REPAIRABLE;
  std::unique_ptr<KR_FTreeNodeColourizer> m_pcColourizer;
  std::list<KR_DS_FTreeEventAnimator*> m_lEvents;
  std::list<KR_DS_FTreeGateAnimator*> m_lGates;
  std::list<KR_DS_FTreeGateAnimator*> m_lStepGates;
  std::list<KR_DS_FTreeEventAnimator*> m_lMoving;
  std::list<KR_DS_FTreeGateAnimator*> m_lSwitching;
  KR_DS_FTreeGateAnimator* m_pcSingleGate = nullptr;
  std::unique_ptr<KR_DS_FTreeIrreparableSystemAnalyser> m_pcIrreparable;
  std::unique_ptr<KR_DS_FTreeRepairableSystemAnalyser> m_pcRepairable;
  KR_DS_FTreeLogicalExpressionReader::ExpressionTable m_mExpression;
  // Whether the tree below the top event can not be analysed.
  bool m_bRefused = false;
  // The events and gates beside the tree, which the analyses leave out.
  std::set<KR_DS_Node*> m_sBeside;
  std::unique_ptr<KR_DS_FTreeCutSetsCreater> m_pcCutSets;
  KR_DLG_Animation* m_pcControlWindow = nullptr;
  wxWeakRef<wxDialog> m_pcCutSetDialog;
  wxWeakRef<wxRadioBox> m_pcTypeBox;
  wxWeakRef<wxRadioBox> m_pcSystemBox;
  wxWeakRef<wxButton> m_pcCutSetsButton;
  wxWeakRef<wxColourPickerCtrl> m_pcColourPicker;
  wxColour m_cHighlight;
};
