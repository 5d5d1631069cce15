/*
 * Plays the token game of a drawn tree without a running event loop. Start takes a new animation
 * from the core, Step and Play start its timer, and RunUntilStopped calls the timer handler by
 * hand until the game stops the timer. Start has to succeed before RunUntilStopped is called
 * directly, since only Step and Play check for a missing game.
 */
#include "FaultTreeGame.h"

#include <wx/timer.h>

#include "TimerTick.h"
#include "kr_core/KR_Core.h"
#include "kr_ds/attributes/KR_DS_NumberAttribute.h"

namespace ds_test {

KR_DS_FTreePedAnimation* FaultTreeGame::Start() {
  // The previous game ends before the next one is made, so two never act on the same tree.
  m_pcGame.reset();
  KR_DS_Animation* l_pcAnimation = KR_Core::Instance()->GetAnimation(m_cTree.Graph());
  auto* l_pcGame = dynamic_cast<KR_DS_FTreePedAnimation*>(l_pcAnimation);
  if (!l_pcGame) {
    delete l_pcAnimation;
    return nullptr;
  }
  m_pcGame.reset(l_pcGame);
  return l_pcGame;
}

int FaultTreeGame::RunUntilStopped() {
  wxTimerEvent l_cEvent = korvel_test::TimerTick();
  for (int l_nExpiry = 0; l_nExpiry < 10000; ++l_nExpiry) {
    if (!m_pcGame->IsTimerRunning()) return l_nExpiry;
    m_pcGame->OnTimer(l_cEvent);
  }
  return -1;
}

int FaultTreeGame::Step() {
  if (!m_pcGame) return -1;
  m_pcGame->SetDirection(0);
  m_pcGame->SetSingleStep(true);
  if (!m_pcGame->StartTimer()) return -1;
  return RunUntilStopped();
}

int FaultTreeGame::Play() {
  if (!m_pcGame) return -1;
  m_pcGame->SetDirection(0);
  if (!m_pcGame->StartTimer()) return -1;
  return RunUntilStopped();
}

long FaultTreeGame::Status(KR_DS_Node* p_pcNode, const wxChar* p_pchAttribute) {
  auto* l_pcStatus = dynamic_cast<KR_DS_NumberAttribute*>(p_pcNode->GetAttribute(p_pchAttribute));
  // An attribute that is missing or not a number reads as -1.
  return l_pcStatus ? static_cast<long>(l_pcStatus->GetValue()) : -1;
}

void FaultTreeGame::SetStatus(KR_DS_Node* p_pcNode, long p_nValue, const wxChar* p_pchAttribute) {
  if (auto* l_pcStatus = dynamic_cast<KR_DS_NumberAttribute*>(p_pcNode->GetAttribute(p_pchAttribute)))
    l_pcStatus->SetValue(p_nValue);
}

}  // namespace ds_test
