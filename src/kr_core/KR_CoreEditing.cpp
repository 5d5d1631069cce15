// The editing state of the registry: delete queue, clipboard and modes.
#include <wx/dcclient.h>

#include <vector>

#include "kr_core/KR_Core.h"
#include "kr_core/KR_UserServices.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/animators/KR_DS_Animation.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"
#include "kr_gr/KR_GR_Canvas.h"
#include "kr_gr/KR_Graphic.h"

// ---------------------------------------------------------------------------------------------
// delete queue

bool KR_Core::AddToDeleteQueue(KR_Graphic* p_pcGraphic) {
  // A null graphic is answered with success and nothing is queued.
  if (!p_pcGraphic) return true;
  // The queue is grouped by parent element, so that RemoveQueuedElements can hand each element its
  // whole list in one call. The index operator creates the list when the first graphic of a parent
  // arrives.
  KR_GraphicList& l_lQueued = m_mDeleteQueue[p_pcGraphic->GetParent()];
  for (KR_Graphic* l_pcQueued : l_lQueued)
    if (l_pcQueued == p_pcGraphic) return true;
  p_pcGraphic->SetDelete(true);
  l_lQueued.push_back(p_pcGraphic);
  return true;
}

bool KR_Core::IsQueued(KR_Graphic* p_pcGraphic) {
  if (!p_pcGraphic) return false;
  // Looking up with find keeps a mere question from adding an empty list to the queue, which the
  // index operator would do.
  auto l_it = m_mDeleteQueue.find(p_pcGraphic->GetParent());
  if (l_it == m_mDeleteQueue.end()) return false;
  for (KR_Graphic* l_pcQueued : l_it->second)
    if (l_pcQueued == p_pcGraphic) return true;
  return false;
}

// Takes the queued graphics from their elements. An element is itself deleted only when p_bKeep is
// false, RemoveGraphic reports that no graphics are left and Remove() agrees; an element still
// shown elsewhere therefore survives.
bool KR_Core::RemoveQueuedElements(bool p_bKeep) {
  // Deleting graphics and removing elements must not reach back into the queue being walked.
  std::map<KR_Data*, KR_GraphicList> l_mQueue;
  // After the swap the member is empty, so anything queued during the walk waits there for the
  // next call.
  l_mQueue.swap(m_mDeleteQueue);
  std::vector<KR_Data*> l_vRemoved;
  for (auto& l_entry : l_mQueue) {
    KR_Data* l_pcElement = l_entry.first;
    if (!l_pcElement) continue;
    KR_DELETE_STATE l_eState = l_pcElement->RemoveGraphic(&l_entry.second, true);
    if (!p_bKeep && l_eState == KR_NO_MORE_GRAPHICS && l_pcElement->Remove())
      l_vRemoved.push_back(l_pcElement);
  }
  // Deleting waits until the walk is over, so no element disappears while the graphics of the
  // others are still being taken out.
  for (KR_Data* l_pcElement : l_vRemoved) delete l_pcElement;
  return true;
}

// ---------------------------------------------------------------------------------------------
// clipboard

unsigned GetPasteNetnumber(KR_NetMap* p_pmNet2Net, unsigned p_nOld, KR_DS_Graph* p_pcGraph) {
  // Each old net number gets one new number, however often it is asked for. If 5 is first mapped
  // to 9, later calls with 5 and the same map return 9 and draw no further number from the graph.
  auto l_it = p_pmNet2Net->find(p_nOld);
  if (l_it != p_pmNet2Net->end()) return l_it->second;
  unsigned l_nNew = p_pcGraph->GetNextNetnumber();
  (*p_pmNet2Net)[p_nOld] = l_nNew;
  return l_nNew;
}

// With a null graph the clipboard is left empty, and Paste then fails at its check of
// m_pcCopyGraph.
bool KR_Core::ResetCopyState(KR_DS_Graph* p_pcGraph) {
  delete m_pcCopyGraph;
  m_pcCopyGraph = nullptr;
  if (p_pcGraph) {
    m_pcCopyGraph = p_pcGraph->CloneDefinition();
    if (m_pcCopyGraph) m_pcCopyGraph->SetCopy(true);
  }
  m_nCopyNetnumber = 0;
  m_nPasteOffset = 20;
  return true;
}

bool KR_Core::Copy(KR_DS_Graph* p_pcGraph, unsigned p_nNet, KR_GraphicList* p_plShapes) {
  // The arguments are checked before the old clipboard is deleted, so a call without shapes leaves
  // the earlier copy in place.
  KR_CHECK_POINTER(p_pcGraph, return false);
  KR_CHECK_POINTER(p_plShapes, return false);
  KR_CHECK_BOOL((p_plShapes->size() != 0), return false);
  delete m_pcCopyGraph;
  m_pcCopyGraph = p_pcGraph->CloneDefinition();
  KR_CHECK_POINTER(m_pcCopyGraph, return false);
  m_pcCopyGraph->SetCopy(true);
  m_nPasteOffset = 20;
  m_nCopyNetnumber = p_nNet;
  KR_GraphicMap l_mGraphics;
  KR_DataMap l_mData;
  bool l_bOk = true;
  // The call stands left of the && so that it runs for every shape, even after one has failed; one
  // failure still makes the result false.
  for (KR_Graphic* l_pcGraphic : *p_plShapes)
    l_bOk = l_pcGraphic->AddToCopyMaps(&m_pcCopyGraph, &l_mGraphics, &l_mData) && l_bOk;
  return l_bOk;
}

bool KR_Core::Paste(KR_DS_Graph* p_pcGraph, KR_GUI_Canvas* p_pcCanvas) {
  KR_CHECK_POINTER(p_pcCanvas, return false);
  KR_CHECK_POINTER(p_pcGraph, return false);
  KR_CHECK_POINTER(p_pcGraph->GetNetclass(), return false);
  KR_CHECK_POINTER(m_pcCopyGraph, return false);
  KR_CHECK_POINTER(m_pcCopyGraph->GetNetclass(), return false);
  KR_CHECK_BOOL(
      (p_pcGraph->GetNetclass()->GetName().IsSameAs(m_pcCopyGraph->GetNetclass()->GetName())),
      return false);
  KR_GR_Canvas* l_pcCanvas = KR_GR_Canvas::FromWindow(p_pcCanvas);
  unsigned l_nNet = l_pcCanvas->GetNetnumber();
  // The clipboard changes from the net number it last carried to that of the target canvas. The
  // assignment to m_nCopyNetnumber further down keeps the two in step for the next paste.
  m_pcCopyGraph->ResetNetnumbers(m_nCopyNetnumber, l_nNet, p_pcGraph);
  KR_GraphicMap l_mGraphics;
  KR_DataMap l_mData;
  m_pcCopyGraph->AddToCopyMap(&p_pcGraph, l_nNet, &l_mGraphics, &l_mData);
  wxClientDC l_cDC(l_pcCanvas);
  l_pcCanvas->PrepareDC(l_cDC);
  bool l_bOk = p_pcGraph->ShowOnCanvas(p_pcCanvas, false);
  for (auto& l_entry : l_mData) l_entry.second->SynchronizeAttributes();
  for (auto& l_entry : l_mGraphics)
    if (KR_Data* l_pcElement = l_entry.second->GetParent()) l_pcElement->Update(false);
  // Only non-attribute graphics in the canvas's own net are shifted and selected. The offset grows
  // by 20 with each paste, so repeated pastes shift by 20, 40 and 60.
  for (auto& l_entry : l_mGraphics) {
    KR_Graphic* l_pcNew = l_entry.second;
    if (l_pcNew->GetNetnumber() != l_nNet || l_pcNew->GetGraphicType() == KR_GRAPHIC_ATTRIBUTE)
      continue;
    l_pcNew->Translate(m_nPasteOffset, m_nPasteOffset);
    l_pcNew->Select(true, &l_cDC);
  }
  m_nCopyNetnumber = l_nNet;
  m_nPasteOffset += 20;
  // The copies are in the net whatever the drawing made of them: the net's file must know.
  if (!l_mData.empty()) l_pcCanvas->Modify(true);
  return l_bOk;
}

// ---------------------------------------------------------------------------------------------
// modes

bool KR_Core::GetAnimRunning() {
  if (!m_pcCurrentAnimation) return false;
  return m_pcCurrentAnimation->GetRunning();
}

void KR_Core::SetAnimRunning(bool p_bRunning) {
  if (m_pcCurrentAnimation) m_pcCurrentAnimation->SetRunning(p_bRunning);
}

bool KR_Core::CleanUpAnimation() {
  // The window goes first: the animation sits in its handler chain.
  if (m_pcCurrentAnimation) KR_UserServices::Get()->CloseAnimationWindow(m_pcCurrentAnimation);
  // Deleting null does nothing, so this may be called without an animation or twice in a row.
  delete m_pcCurrentAnimation;
  m_pcCurrentAnimation = nullptr;
  return true;
}
