// The process-wide registry: it owns the registered net classes, maps every shape back to the
// graphic that owns it, keeps the prototype attribute widgets, animators and animations, and
// holds the editing state shared by all documents: the delete queue, the clipboard graph and
// the animation and simulation modes. Created on first use; deleted once at program exit.
#pragma once
#include <wx/string.h>

#include <list>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "kr_core/KR_Error.h"
#include "kr_ds/KR_Data.h"

class wxShape;
class KR_DS_Animation;
class KR_DS_Animator;
class KR_DS_Edge;
class KR_DS_Graph;
class KR_DS_Netclass;
class KR_DS_Node;
class KR_ElementClass;
class KR_GM_Docmanager;
class KR_GUI_Canvas;
class KR_MDI_Doc;
class KR_WDG_DialogBase;

typedef std::list<KR_DS_Animator*> KR_AnimatorList;

// Copy and delete a widget prototype of the registry. The widgets belong to the windows, so
// these are defined beside them.
KR_WDG_DialogBase* KR_CloneDialogWidget(KR_WDG_DialogBase* p_pcWidget);
void KR_DeleteDialogWidget(KR_WDG_DialogBase* p_pcWidget);

class KR_Core : public KR_Error {
 public:
  // The registry, created on the first call (GUI thread, no locking).
  static KR_Core* Instance();
  // Frees what the registry owns; the next Instance() starts a fresh registry.
  ~KR_Core();
  KR_Core(const KR_Core&) = delete;
  KR_Core& operator=(const KR_Core&) = delete;

  // --- net classes (owned) -------------------------------------------------------------
  // Registers the class under its name; a second class of a registered name is deleted and
  // the registered one returned (with an error text).
  KR_DS_Netclass* AddNetclass(KR_DS_Netclass* p_pcNetclass);
  KR_DS_Netclass* GetNetclass(const wxString& p_sName);
  // Constructs the program's net classes in their fixed order; each whose document template
  // the manager takes is registered, any other deleted at once. Always true.
  bool InitialiseNetclasses(KR_GM_Docmanager* p_pcDocmanager);
  unsigned GetNetclassCount() const { return unsigned(m_mNetclasses.size()); }
  // The i-th name in character-code order; empty when out of range.
  wxString GetNetclassName(int p_nIndex) const;

  // --- shape map (not owned) -----------------------------------------------------------
  bool AssociateExtern(wxShape* p_pcKey, KR_Graphic* p_pcVal);
  KR_Graphic* ResolveExtern(wxShape* p_pcKey);
  // Whether the map is empty afterwards.
  bool RemoveExtern(wxShape* p_pcKey);

  // --- attribute widgets (owned prototypes) --------------------------------------------
  // "net class|element class|attribute|type code".
  wxString GetDialogWidgetKey(KR_DS_Attribute* p_pcAttr);
  // Replaces (and deletes) a widget registered under the key; returns the widget.
  KR_WDG_DialogBase* RegisterDialogWidget(const wxString& p_sKey, KR_WDG_DialogBase* p_pcWidget);
  // Null, and the widget stays with the caller, for an attribute without owner.
  KR_WDG_DialogBase* RegisterDialogWidget(KR_DS_Attribute* p_pcAttr, KR_WDG_DialogBase* p_pcWidget);
  // A new copy of the registered widget, owned by the caller; null when none is registered.
  KR_WDG_DialogBase* GetDialogWidget(const wxString& p_sKey);
  KR_WDG_DialogBase* GetDialogWidget(KR_DS_Attribute* p_pcAttr);
  bool AddDialogGraphic(KR_Graphic* p_pcGraphic);
  KR_GraphicList* GetDialogGraphics() { return &m_lDialogGraphics; }

  // --- animators and animations (owned prototypes) -------------------------------------
  // A registered animator of the same animator type is replaced and deleted.
  bool RegisterAnimator(const wxString& p_sKey, KR_DS_Animator* p_pcAnimator);
  bool RegisterAnimator(KR_ElementClass* p_pcClass, KR_DS_Animator* p_pcAnimator);
  bool RegisterAnimator(KR_DS_Node* p_pcNode, KR_DS_Animator* p_pcAnimator);
  bool RegisterAnimator(KR_DS_Edge* p_pcEdge, KR_DS_Animator* p_pcAnimator);
  // The registry's own list for the class, or null.
  KR_AnimatorList* GetAnimators(KR_ElementClass* p_pcClass);
  bool RegisterAnimation(const wxString& p_sNetclass, KR_DS_Animation* p_pcAnimation);
  bool RegisterAnimation(KR_DS_Netclass* p_pcNetclass, KR_DS_Animation* p_pcAnimation);
  // A clone of the net class's animation initialised for the graph (owned by the caller).
  KR_DS_Animation* GetAnimation(KR_DS_Graph* p_pcGraph);
  // The animation registered for the graph's net class (owned by the registry); null for none.
  KR_DS_Animation* GetAnimationPrototype(KR_DS_Graph* p_pcGraph) const;
  // False when the animation registered for the graph's net class cannot be started (it is not
  // part of this version); true otherwise, also when none is registered.
  bool IsAnimationPlayable(KR_DS_Graph* p_pcGraph) const;

  // --- delete queue --------------------------------------------------------------------
  // Marks the graphic deleted and queues it under its element.
  bool AddToDeleteQueue(KR_Graphic* p_pcGraphic);
  // Removes and deletes the queued graphics; unless kept, elements left without graphics
  // remove themselves from their classes and are deleted.
  bool RemoveQueuedElements(bool p_bKeep);
  bool IsQueued(KR_Graphic* p_pcGraphic);

  // --- clipboard -----------------------------------------------------------------------
  bool Copy(KR_DS_Graph* p_pcGraph, unsigned p_nNet, KR_GraphicList* p_plShapes);
  bool Paste(KR_DS_Graph* p_pcGraph, KR_GUI_Canvas* p_pcCanvas);
  bool ResetCopyState(KR_DS_Graph* p_pcGraph);
  KR_DS_Graph* GetCopyGraph() const { return m_pcCopyGraph; }
  unsigned GetCopyNetnumber() const { return m_nCopyNetnumber; }
  unsigned GetPasteOffset() const { return m_nPasteOffset; }

  // --- modes ---------------------------------------------------------------------------
  bool GetAnimMode() const { return m_bAnimMode; }
  // Switches the token game of the graph on (a fresh animation and its window) or off (the
  // window closed, the animation deleted, the current document redrawn). Unchanged mode: the
  // mode. On: false when the net class has no animation. Off without a current document: an
  // error, the mode stays on.
  bool SetAnimMode(bool p_bOn, KR_DS_Graph* p_pcGraph);
  // The document the user now works in: the token game of the one left is paused (its timer
  // stopped, its window hidden, its marking and steps kept) and taken up again, as it was, when
  // that document becomes current again. True.
  bool ManageDocChange(KR_MDI_Doc* p_pcDoc);
  // The paused game of a document that is not current; null for none.
  KR_DS_Animation* GetPausedAnimation(KR_MDI_Doc* p_pcDoc) const;
  // A closing document's paused game ends with it, and the document is forgotten.
  void ForgetDocument(KR_MDI_Doc* p_pcDoc);
  KR_DS_Animation* GetCurrentAnimation() const { return m_pcCurrentAnimation; }
  bool GetAnimRunning();
  void SetAnimRunning(bool p_bRunning);
  // Deletes the current animation.
  bool CleanUpAnimation();
  void SetSimulationMode(bool p_bOn) { m_bSimulationMode = p_bOn; }
  bool GetSimulationMode() const { return m_bSimulationMode; }
  // The simulation windows open for each net: a window counts for its own net only.
  void AddSimulationWindow(const KR_DS_Graph* p_pcGraph) { ++m_mSimulationWindows[p_pcGraph]; }
  void RemoveSimulationWindow(const KR_DS_Graph* p_pcGraph);
  bool GetSimulationMode(const KR_DS_Graph* p_pcGraph) const;
  KR_MDI_Doc* GetCurrentDoc() const { return m_pcCurrentDoc; }
  bool GetSkipActivation() const { return m_bSkipActivation; }
  void SetSkipActivation(bool p_bSkip) { m_bSkipActivation = p_bSkip; }

 private:
  KR_Core();

  static KR_Core* s_pcInstance;

  std::map<wxString, KR_DS_Netclass*> m_mNetclasses;
  std::map<wxString, KR_WDG_DialogBase*> m_mDialogWidgets;
  KR_GraphicList m_lDialogGraphics;
  // The listed graphics for a constant-time test; rebuilt whenever the list was changed from
  // outside (the dialog and the openers empty it directly).
  std::unordered_set<KR_Graphic*> m_sDialogGraphics;
  std::map<KR_Data*, KR_GraphicList> m_mDeleteQueue;
  KR_MDI_Doc* m_pcCurrentDoc = nullptr;
  unsigned m_nCopyNetnumber = 0;
  unsigned m_nPasteOffset = 20;
  KR_DS_Graph* m_pcCopyGraph = nullptr;
  std::map<wxString, KR_AnimatorList> m_mAnimators;
  std::map<wxString, KR_DS_Animation*> m_mAnimations;
  bool m_bAnimMode = false;
  KR_DS_Animation* m_pcCurrentAnimation = nullptr;
  // The documents left during their token game, with the paused game (null: none). The core
  // owns each paused game. It leaves the map when its document comes to the front again (it
  // becomes the current animation, which CleanUpAnimation frees when the game ends) or when
  // its document closes (ForgetDocument closes its window and frees it). Every document closes
  // before the core is destroyed (the document manager closes them on exit), so the destructor
  // finds only empty entries and frees none.
  std::map<KR_MDI_Doc*, KR_DS_Animation*> m_mAnimationMemory;
  bool m_bSkipActivation = false;
  bool m_bSimulationMode = false;
  std::map<const KR_DS_Graph*, unsigned> m_mSimulationWindows;
};

// Within one paste: the net number of the target graph that stands for a source net number,
// taking a fresh one from the graph the first time a source net number is met.
unsigned GetPasteNetnumber(KR_NetMap* p_pmNet2Net, unsigned p_nOld, KR_DS_Graph* p_pcGraph);
