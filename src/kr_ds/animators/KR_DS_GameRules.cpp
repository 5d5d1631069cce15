/*
 * Links the two token games to the stored animation preferences and to their marking controls. The
 * history depth and the keep-on-close choice pass through the KR_GPR_Animation instance, while the
 * closing functions leave the actual keeping or resetting to the game. A missing check box stands
 * for a game without a control window.
 */
#include "kr_ds/animators/KR_DS_GameRules.h"

#include <wx/checkbox.h>
#include <wx/event.h>

#include "kr_core/KR_GPR_Animation.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/animators/KR_DS_CPN_Animation.h"
#include "kr_ds/animators/KR_DS_PedAnimation.h"
#include "kr_ds/netclasses/KR_DS_Netclass.h"

unsigned KR_DS_HistoryDepthOf(KR_DS_Graph* p_pcGraph) {
  const wxString l_sNetclass =
      p_pcGraph && p_pcGraph->GetNetclass() ? p_pcGraph->GetNetclass()->GetName() : wxString();
  const int l_nDepth = KR_GPR_Animation::Instance()->GetHistorySize(l_sNetclass);
  // A negative depth becomes 0, which records nothing; cast directly, -1 would turn into a huge
  // number that SetDepth caps at 10.
  return l_nDepth > 0 ? static_cast<unsigned>(l_nDepth) : 0;
}

wxString KR_DS_DeadStateText(bool p_bSingleStep, bool p_bClicked) {
  if (!p_bSingleStep) return wxT("Dead state: there are no more enabled transitions");
  return p_bClicked ? wxString(wxT("This transition is not enabled!"))
                    : wxString(wxT("Dead state: there are no enabled transitions"));
}

void KR_DS_MarkingControlsUpdateUI(wxUpdateUIEvent& p_rcEvent, bool p_bIdle, wxCheckBox* p_pcKeepOnClose) {
  if (p_rcEvent.GetId() == KR_ID_PED_KEEP_MARKING)
    p_rcEvent.Enable(p_bIdle && !(p_pcKeepOnClose && p_pcKeepOnClose->GetValue()));
  else
    p_rcEvent.Enable(p_bIdle);
}

void KR_DS_CloseWithMarking(wxCheckBox* p_pcKeepOnClose, const std::function<void()>& p_fKeep,
                            const std::function<void()>& p_fReset) {
  if (!p_pcKeepOnClose) return;
  // Read once up front, so the callback run and the preference stored afterwards agree.
  const bool l_bKeep = p_pcKeepOnClose->GetValue();
  if (l_bKeep)
    p_fKeep();
  else
    p_fReset();
  KR_GPR_Animation::Instance()->SetKeepMarking(l_bKeep);
}

bool KR_DS_KeepMarkingBeforeClose(KR_DS_Animation* p_pcGame) {
  // At most one of the two pointers is set, and a null game leaves both null. A box therefore
  // proves that the pointer used in the last line is valid.
  auto* l_pcPlain = dynamic_cast<KR_DS_PedAnimation*>(p_pcGame);
  auto* l_pcColoured = l_pcPlain ? nullptr : dynamic_cast<KR_DS_CPN_Animation*>(p_pcGame);
  wxCheckBox* l_pcBox = l_pcPlain ? l_pcPlain->GetKeepMarkingBox()
                                  : l_pcColoured ? l_pcColoured->GetKeepMarkingBox() : nullptr;
  if (!l_pcBox || !l_pcBox->GetValue()) return false;
  // Half a firing is no marking to keep: the tokens taken are given first.
  p_pcGame->FinishStep();
  return l_pcPlain ? l_pcPlain->KeepMarking() : l_pcColoured->KeepMarking();
}
