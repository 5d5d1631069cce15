/*
 * Keeps prototypes in maps under text keys and moves each document's token game between running
 * and paused. Registering hands an object over to the registry, where net classes keep the first
 * object of a name while widgets, animators and animations give way to the newest. Widget and
 * animation lookups hand out clones, whereas net classes and animator lists are returned as the
 * registry's own. A running game sits in m_pcCurrentAnimation and a paused one in
 * m_mAnimationMemory; SetAnimMode, ManageDocChange and ForgetDocument keep it in one place at a
 * time and reach its window through KR_UserServices. Shapes are looked up in a table outside the
 * object.
 */
#include "kr_core/KR_Core.h"

#include "kr_core/KR_ShapeTable.h"
#include "kr_core/KR_UserServices.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Edgeclass.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/KR_ElementClass.h"
#include "kr_ds/animators/KR_DS_Animator.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/animators/KR_DS_Animation.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"

KR_Core* KR_Core::s_pcInstance = nullptr;

namespace {
// The shape map of the one registry: every shape of every open net, entered as it is made.
// A table of one array, as a large net enters a million shapes when it is read. Never
// destroyed: a graph held by a static object goes at exit, in whatever order, and its shapes
// still leave the table.
KR_ShapeTable& Shapes() {
  static KR_ShapeTable* const s_pcShapes = new KR_ShapeTable();
  return *s_pcShapes;
}
}  // namespace

KR_Core* KR_Core::Instance() {
  if (!s_pcInstance) s_pcInstance = new KR_Core;
  return s_pcInstance;
}

KR_Core::KR_Core() = default;

KR_Core::~KR_Core() {
  delete m_pcCopyGraph;
  m_pcCopyGraph = nullptr;
  m_nCopyNetnumber = 0;
  m_nPasteOffset = 20;
  for (auto& l_entry : m_mNetclasses) delete l_entry.second;
  m_mNetclasses.clear();
  // The table is emptied but lives on, as it belongs to no registry object; a registry made later
  // by Instance() uses the same one.
  Shapes().Clear();
  for (auto& l_entry : m_mDialogWidgets) KR_DeleteDialogWidget(l_entry.second);
  m_mDialogWidgets.clear();
  for (auto& l_entry : m_mAnimators)
    for (KR_DS_Animator* l_pcAnimator : l_entry.second) delete l_pcAnimator;
  m_mAnimators.clear();
  for (auto& l_entry : m_mAnimations) delete l_entry.second;
  m_mAnimations.clear();
  m_mAnimationMemory.clear();
  m_mDeleteQueue.clear();
  m_lDialogGraphics.clear();
  if (s_pcInstance == this) s_pcInstance = nullptr;
}

// ---------------------------------------------------------------------------------------------
// net classes

KR_DS_Netclass* KR_Core::AddNetclass(KR_DS_Netclass* p_pcNetclass) {
  KR_CHECK_POINTER(p_pcNetclass, return nullptr);
  wxString l_sName = p_pcNetclass->GetName();
  auto l_it = m_mNetclasses.find(l_sName);
  if (l_it != m_mNetclasses.end()) {
    SetLastError(wxString::Format(
        wxT("Netclass with name '%s' already in the database! Returning the old one."), l_sName));
    // Registering the same object twice must not delete it, since it is the one in the map. In the
    // other case the caller's pointer is dead after this line, so callers go on with the returned
    // one.
    if (l_it->second != p_pcNetclass) delete p_pcNetclass;
    return l_it->second;
  }
  m_mNetclasses[l_sName] = p_pcNetclass;
  return p_pcNetclass;
}

KR_DS_Netclass* KR_Core::GetNetclass(const wxString& p_sName) {
  auto l_it = m_mNetclasses.find(p_sName);
  if (l_it == m_mNetclasses.end()) {
    SetLastError(wxT("No netclass found"));
    return nullptr;
  }
  return l_it->second;
}

wxString KR_Core::GetNetclassName(int p_nIndex) const {
  // Both bounds are tested before the iterator moves, as advancing past the end is undefined. With
  // three classes, indices 0 to 2 pass. The walk is linear, because a map has no random access.
  if (p_nIndex < 0 || p_nIndex >= int(m_mNetclasses.size())) return wxEmptyString;
  auto l_it = m_mNetclasses.begin();
  std::advance(l_it, p_nIndex);
  return l_it->first;
}

// ---------------------------------------------------------------------------------------------
// shape map

bool KR_Core::AssociateExtern(wxShape* p_pcKey, KR_Graphic* p_pcVal) {
  KR_CHECK_POINTER(p_pcKey, return false);
  KR_CHECK_POINTER(p_pcVal, return false);
  if (!Shapes().Insert(p_pcKey, p_pcVal)) {
    SetLastError(wxT("Error while associate extern wxShape with KR_Graphic!"));
    KR_LOGERROR_(KR_AT(GetLastError()));
    return false;
  }
  return true;
}

KR_Graphic* KR_Core::ResolveExtern(wxShape* p_pcKey) {
  KR_Graphic* l_pcGraphic = Shapes().Find(p_pcKey);
  // A failed lookup replaces the last error text, even when the caller was only probing whether a
  // shape is known.
  if (!l_pcGraphic) SetLastError(wxT("unknown canvas object given in ResolveExternal"));
  return l_pcGraphic;
}

bool KR_Core::RemoveExtern(wxShape* p_pcKey) {
  // The result tells nothing about whether the key was found, only whether the table is now empty.
  Shapes().Erase(p_pcKey);
  return Shapes().Empty();
}

// ---------------------------------------------------------------------------------------------
// attribute widgets

wxString KR_Core::GetDialogWidgetKey(KR_DS_Attribute* p_pcAttr) {
  wxString l_sNetclass, l_sClass, l_sName;
  int l_nType = 0;
  // Whatever cannot be reached stays empty instead of failing the call. An attribute "x" of type
  // code 2 without a parent gives "||x|2", and a null attribute gives "|||0".
  if (p_pcAttr) {
    l_sName = p_pcAttr->GetName();
    l_nType = int(p_pcAttr->GetAttributeType());
    if (KR_Data* l_pcElement = p_pcAttr->GetParent()) {
      l_sClass = l_pcElement->GetClassName();
      KR_ElementClass* l_pcClass = l_pcElement->GetClassObject();
      KR_DS_Graph* l_pcGraph = l_pcClass ? l_pcClass->GetParentGraph() : nullptr;
      if (l_pcGraph && l_pcGraph->GetNetclass()) l_sNetclass = l_pcGraph->GetNetclass()->GetName();
    }
  }
  return wxString::Format(wxT("%s|%s|%s|%d"), l_sNetclass, l_sClass, l_sName, l_nType);
}

KR_WDG_DialogBase* KR_Core::RegisterDialogWidget(const wxString& p_sKey,
                                                 KR_WDG_DialogBase* p_pcWidget) {
  auto l_it = m_mDialogWidgets.find(p_sKey);
  if (l_it != m_mDialogWidgets.end()) {
    // A widget registered again under its own key is kept; deleting it here would leave the map
    // with a dangling pointer.
    if (l_it->second != p_pcWidget) KR_DeleteDialogWidget(l_it->second);
    l_it->second = p_pcWidget;
  } else {
    m_mDialogWidgets[p_sKey] = p_pcWidget;
  }
  return p_pcWidget;
}

KR_WDG_DialogBase* KR_Core::RegisterDialogWidget(KR_DS_Attribute* p_pcAttr,
                                                 KR_WDG_DialogBase* p_pcWidget) {
  // Without a parent the key would lack its class parts, and attributes of the same name and type
  // would share one widget.
  if (!p_pcAttr || !p_pcWidget || !p_pcAttr->GetParent()) return nullptr;
  return RegisterDialogWidget(GetDialogWidgetKey(p_pcAttr), p_pcWidget);
}

KR_WDG_DialogBase* KR_Core::GetDialogWidget(const wxString& p_sKey) {
  auto l_it = m_mDialogWidgets.find(p_sKey);
  if (l_it == m_mDialogWidgets.end() || !l_it->second) return nullptr;
  return KR_CloneDialogWidget(l_it->second);
}

KR_WDG_DialogBase* KR_Core::GetDialogWidget(KR_DS_Attribute* p_pcAttr) {
  if (!p_pcAttr) return nullptr;
  return GetDialogWidget(GetDialogWidgetKey(p_pcAttr));
}

bool KR_Core::AddDialogGraphic(KR_Graphic* p_pcGraphic) {
  // A selection of thousands would make a scan of the list quadratic.
  if (m_sDialogGraphics.size() != m_lDialogGraphics.size())
    m_sDialogGraphics = std::unordered_set<KR_Graphic*>(m_lDialogGraphics.begin(), m_lDialogGraphics.end());
  // The set decides whether the graphic is new, so a repeated one is not listed twice. When the
  // dialog has emptied a list of three, the sizes 3 and 0 differ and the set is rebuilt before
  // this insert.
  if (m_sDialogGraphics.insert(p_pcGraphic).second) m_lDialogGraphics.push_back(p_pcGraphic);
  return true;
}

// ---------------------------------------------------------------------------------------------
// animators and animations

bool KR_Core::RegisterAnimator(const wxString& p_sKey, KR_DS_Animator* p_pcAnimator) {
  if (!p_pcAnimator) return false;
  KR_AnimatorList& l_lAnimators = m_mAnimators[p_sKey];
  // Each key holds at most one animator per type, so the search can stop at the first match; it
  // has to stop there anyway, as the erase invalidates the iterator. With A of type 1 and B of
  // type 2 listed, registering C of type 1 deletes A and leaves B, C.
  for (auto l_it = l_lAnimators.begin(); l_it != l_lAnimators.end(); ++l_it) {
    if (*l_it != p_pcAnimator && (*l_it)->GetAnimatorType() == p_pcAnimator->GetAnimatorType()) {
      delete *l_it;
      l_lAnimators.erase(l_it);
      break;
    }
  }
  // An animator that is already listed moves to the end instead of appearing twice, which would
  // make the destructor delete it twice.
  l_lAnimators.remove(p_pcAnimator);
  l_lAnimators.push_back(p_pcAnimator);
  return true;
}

namespace {
wxString AnimatorKey(KR_ElementClass* p_pcClass) {
  // The parent graph is used without a test, so callers must have ruled out a null class and a
  // class without a graph, as both callers here do.
  return p_pcClass->GetParentGraph()->GetName() + wxT("|") + p_pcClass->GetName();
}
}  // namespace

bool KR_Core::RegisterAnimator(KR_ElementClass* p_pcClass, KR_DS_Animator* p_pcAnimator) {
  if (!p_pcClass || !p_pcAnimator || !p_pcClass->GetParentGraph()) return false;
  return RegisterAnimator(AnimatorKey(p_pcClass), p_pcAnimator);
}

bool KR_Core::RegisterAnimator(KR_DS_Node* p_pcNode, KR_DS_Animator* p_pcAnimator) {
  if (!p_pcNode || !p_pcAnimator) return false;
  // A node without a class needs no test here, since the overload for element classes refuses
  // null.
  return RegisterAnimator(p_pcNode->GetNodeclass(), p_pcAnimator);
}

bool KR_Core::RegisterAnimator(KR_DS_Edge* p_pcEdge, KR_DS_Animator* p_pcAnimator) {
  if (!p_pcEdge || !p_pcAnimator) return false;
  return RegisterAnimator(p_pcEdge->GetEdgeclass(), p_pcAnimator);
}

KR_AnimatorList* KR_Core::GetAnimators(KR_ElementClass* p_pcClass) {
  if (!p_pcClass || !p_pcClass->GetParentGraph()) return nullptr;
  auto l_it = m_mAnimators.find(AnimatorKey(p_pcClass));
  if (l_it == m_mAnimators.end() || l_it->second.empty()) return nullptr;
  return &l_it->second;
}

bool KR_Core::RegisterAnimation(const wxString& p_sNetclass, KR_DS_Animation* p_pcAnimation) {
  if (!p_pcAnimation) return false;
  auto l_it = m_mAnimations.find(p_sNetclass);
  if (l_it != m_mAnimations.end()) {
    if (l_it->second != p_pcAnimation) delete l_it->second;
    l_it->second = p_pcAnimation;
  } else {
    m_mAnimations[p_sNetclass] = p_pcAnimation;
  }
  return true;
}

bool KR_Core::RegisterAnimation(KR_DS_Netclass* p_pcNetclass, KR_DS_Animation* p_pcAnimation) {
  if (!p_pcNetclass) return false;
  return RegisterAnimation(p_pcNetclass->GetName(), p_pcAnimation);
}

KR_DS_Animation* KR_Core::GetAnimation(KR_DS_Graph* p_pcGraph) {
  if (!p_pcGraph || !p_pcGraph->GetNetclass()) return nullptr;
  auto l_it = m_mAnimations.find(p_pcGraph->GetNetclass()->GetName());
  if (l_it == m_mAnimations.end() || !l_it->second) return nullptr;
  KR_DS_Animation* l_pcAnimation = l_it->second->Clone();
  if (!l_pcAnimation) return nullptr;
  // The graph is bound to the clone and not to the prototype. A clone that fails to initialise is
  // deleted here, so the caller gets either a ready animation or null.
  if (!l_pcAnimation->Initialise(p_pcGraph)) {
    delete l_pcAnimation;
    return nullptr;
  }
  return l_pcAnimation;
}

KR_DS_Animation* KR_Core::GetAnimationPrototype(KR_DS_Graph* p_pcGraph) const {
  if (!p_pcGraph || !p_pcGraph->GetNetclass()) return nullptr;
  auto l_it = m_mAnimations.find(p_pcGraph->GetNetclass()->GetName());
  return l_it == m_mAnimations.end() ? nullptr : l_it->second;
}

bool KR_Core::IsAnimationPlayable(KR_DS_Graph* p_pcGraph) const {
  KR_DS_Animation* l_pcPrototype = GetAnimationPrototype(p_pcGraph);
  // True for want of a prototype does not mean that a game can start: GetAnimation returns null
  // for such a graph.
  return !l_pcPrototype || l_pcPrototype->IsPlayable();
}

bool KR_Core::SetAnimMode(bool p_bOn, KR_DS_Graph* p_pcGraph) {
  // Switching off a mode that is already off returns false, so false alone does not signal a
  // failure.
  if (p_bOn == m_bAnimMode) return m_bAnimMode;
  KR_UserServices* l_pcServices = KR_UserServices::Get();
  if (p_bOn) {
    // An animation left over is freed before the pointer to it is overwritten.
    CleanUpAnimation();
    m_pcCurrentAnimation = GetAnimation(p_pcGraph);
    if (!m_pcCurrentAnimation) return false;
    m_bAnimMode = true;
    return l_pcServices->ShowAnimationWindow(m_pcCurrentAnimation);
  }
  KR_MDI_Doc* l_pcMyDoc = m_pcCurrentDoc;
  KR_CHECK_POINTER(l_pcMyDoc, return false);
  // The window closes while its animation still exists; CleanUpAnimation deletes the animation
  // further down.
  if (m_pcCurrentAnimation) l_pcServices->CloseAnimationWindow(m_pcCurrentAnimation);
  // What the game's last step showed in the connected reachability graphs goes with it.
  l_pcServices->UndoInteractionsOfTokenGame(l_pcMyDoc);
  CleanUpAnimation();
  m_bAnimMode = false;
  return l_pcServices->RedrawDocument(l_pcMyDoc);
}

bool KR_Core::ManageDocChange(KR_MDI_Doc* p_pcDoc) {
  if (p_pcDoc == m_pcCurrentDoc) return true;
  KR_UserServices* l_pcServices = KR_UserServices::Get();
  // The game of the document left pauses: its window hides and the game waits as it is.
  KR_DS_Animation* l_pcPaused = nullptr;
  // The mode is cleared directly, because SetAnimMode(false) would close the window and delete the
  // game instead of pausing it.
  if (m_bAnimMode && m_pcCurrentAnimation) {
    l_pcPaused = m_pcCurrentAnimation;
    l_pcServices->HideAnimationWindow(l_pcPaused);
    m_pcCurrentAnimation = nullptr;
    m_bAnimMode = false;
  }
  // This must run before m_pcCurrentDoc changes, as the game is filed under the document being
  // left. Leaving A with a game for B files the game under A and turns the mode off; going back
  // files null under B and resumes A's game.
  m_mAnimationMemory[m_pcCurrentDoc] = l_pcPaused;
  m_pcCurrentDoc = p_pcDoc;
  // The game of the document in front comes back where it was left.
  KR_DS_Animation*& l_rpcResumed = m_mAnimationMemory[p_pcDoc];
  if (l_rpcResumed) {
    m_pcCurrentAnimation = l_rpcResumed;
    // The reference points into the map, so this empties the document's entry. Ownership passes to
    // m_pcCurrentAnimation, and ForgetDocument cannot delete the running game through a stale
    // entry.
    l_rpcResumed = nullptr;
    m_bAnimMode = true;
    l_pcServices->ShowAnimationWindow(m_pcCurrentAnimation);
  }
  return true;
}

void KR_Core::RemoveSimulationWindow(const KR_DS_Graph* p_pcGraph) {
  auto l_it = m_mSimulationWindows.find(p_pcGraph);
  // A net without an entry is ignored, so the unsigned count cannot wrap below zero. With two
  // windows open, the first removal leaves 1 and the second erases the entry.
  if (l_it != m_mSimulationWindows.end() && --l_it->second == 0) m_mSimulationWindows.erase(l_it);
}

bool KR_Core::GetSimulationMode(const KR_DS_Graph* p_pcGraph) const {
  // This counts map entries, not windows. It works as a test because RemoveSimulationWindow erases
  // an entry that reaches zero.
  return m_mSimulationWindows.count(p_pcGraph) > 0;
}

KR_DS_Animation* KR_Core::GetPausedAnimation(KR_MDI_Doc* p_pcDoc) const {
  auto l_it = m_mAnimationMemory.find(p_pcDoc);
  // Null stands both for a document that was never left and for one left without a game.
  return l_it == m_mAnimationMemory.end() ? nullptr : l_it->second;
}

void KR_Core::ForgetDocument(KR_MDI_Doc* p_pcDoc) {
  // A net that goes is no longer the one in front: what asks for the current net afterwards
  // (the steering window's next connection, a game switched on) finds none until another net
  // window is activated.
  if (m_pcCurrentDoc == p_pcDoc) m_pcCurrentDoc = nullptr;
  auto l_it = m_mAnimationMemory.find(p_pcDoc);
  if (l_it == m_mAnimationMemory.end()) return;
  KR_DS_Animation* l_pcPaused = l_it->second;
  // The entry goes before the window closes, so GetPausedAnimation no longer hands out an
  // animation that is about to be deleted.
  m_mAnimationMemory.erase(l_it);
  if (!l_pcPaused) return;
  // The window goes first: the animation sits in its handler chain.
  KR_UserServices::Get()->CloseAnimationWindow(l_pcPaused);
  delete l_pcPaused;
}
