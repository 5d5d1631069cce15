/*
 * Plays the coloured token game without an event loop, by handing the animation timer events until
 * its timer stops. Start() has to come first, as steps and clicks return false without a game.
 * Rows reads the net's attributes while Tokens reads the running game's place animator, so a test
 * can check one against the other.
 */
#include "CpnGame.h"

#include <wx/timer.h>

#include "DialogAnswers.h"
#include "TimerTick.h"
#include "kr_gui/dialogs/coloured/KR_DLG_BindingSelection.h"
#include "kr_core/KR_Core.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/animators/KR_DS_CPN_PlaceAnimator.h"
#include "kr_ds/attributes/KR_DS_ColListAttribute.h"
#include "kr_ds/attributes/KR_DS_MarkingAttribute.h"
#include "kr_ds/netclasses/KR_DS_ColExtPT.h"
#include "kr_ds/netclasses/KR_DS_ColPT.h"

namespace ds_test {

CpnGame::CpnGame(const wxString& p_sDeclarations, bool p_bExtended)
    : m_cNet(p_bExtended ? static_cast<KR_DS_Netclass*>(new KR_DS_ColExtPT) : new KR_DS_ColPT,
             p_sDeclarations) {}

// The game goes before the net it plays on.
CpnGame::~CpnGame() { m_pcGame.reset(); }

KR_DS_CPN_Animation* CpnGame::Start() {
  // The earlier game ends before a new one is requested, so two never share the graph.
  m_pcGame.reset();
  KR_DS_Animation* l_pcAnimation = KR_Core::Instance()->GetAnimation(m_cNet.Graph());
  auto* l_pcGame = dynamic_cast<KR_DS_CPN_Animation*>(l_pcAnimation);
  if (!l_pcGame) {
    // Reached for a null animation too, where delete does nothing.
    delete l_pcAnimation;
    return nullptr;
  }
  m_pcGame.reset(l_pcGame);
  return l_pcGame;
}

bool CpnGame::StepOnce(KR_DIRECTION_T p_nDirection) {
  if (!m_pcGame) return false;
  m_pcGame->SetDirection(p_nDirection);
  m_pcGame->SetSingleStep(true);
  if (!m_pcGame->StartTimer()) return false;
  return RunUntilStopped();
}

bool CpnGame::Click(KR_DS_Node* p_pcNode, bool p_bLeft) {
  if (!m_pcGame) return false;
  if (p_bLeft)
    m_pcGame->OnLeftClick(p_pcNode);
  else
    m_pcGame->OnRightClick(p_pcNode);
  // A click that starts no timer returns true at once, so true means stopped, not fired.
  return RunUntilStopped();
}

void CpnGame::AnswerBinding(int p_nRow, std::vector<std::string>* p_pvListed) {
  // Runs later, when the dialog opens, so the vector must still exist then. Another kind of dialog
  // is left unanswered.
  korvel_test::PushDialogAction([p_nRow, p_pvListed](wxDialog* p_pcDialog) {
    auto* l_pcDialog = dynamic_cast<KR_DLG_BindingSelection*>(p_pcDialog);
    if (!l_pcDialog) return;
    if (p_pvListed)
      for (int l_n = 0; l_n < l_pcDialog->GetList()->GetItemCount(); ++l_n)
        p_pvListed->push_back(l_pcDialog->GetList()->GetItemText(l_n, 1).utf8_string());
    l_pcDialog->SetSelectedIndex(p_nRow);
    wxCommandEvent l_cPress(wxEVT_BUTTON, wxID_OK);
    l_cPress.SetEventObject(l_pcDialog);
    l_pcDialog->GetEventHandler()->ProcessEvent(l_cPress);
  });
}

bool CpnGame::RunUntilStopped() {
  wxTimerEvent l_cEvent = korvel_test::TimerTick();
  // The bound turns an animation that never stops into false instead of a hang.
  for (int l_nExpiry = 0; l_nExpiry < 100000; ++l_nExpiry) {
    if (!m_pcGame->IsTimerRunning()) return true;
    m_pcGame->OnTimer(l_cEvent);
  }
  return false;
}

std::string CpnGame::Rows(KR_DS_Node* p_pcPlace) {
  std::string l_s;
  KR_DS_ColListAttribute* l_pcRows = ColNet::Table(p_pcPlace, wxT("MarkingList"));
  // Rows small 1 and large 2 with marking 3 give "small:1,large:2=3"; a missing table adds no
  // rows.
  for (unsigned l_nRow = 0; l_pcRows && l_nRow < l_pcRows->GetRowCount(); ++l_nRow)
    l_s += (l_s.empty() ? "" : ",") + l_pcRows->GetCell(l_nRow, 0).utf8_string() + ":" +
           l_pcRows->GetCell(l_nRow, 1).utf8_string();
  auto* l_pcMarking = dynamic_cast<KR_DS_MarkingAttribute*>(p_pcPlace->GetAttribute(wxT("Marking")));
  return l_s + "=" + (l_pcMarking ? std::to_string(l_pcMarking->GetValue(false)) : "?");
}

std::string CpnGame::Tokens(KR_DS_Node* p_pcPlace) {
  auto* l_pcPlace = m_pcGame ? dynamic_cast<KR_DS_CPN_PlaceAnimator*>(
                                   m_pcGame->GetAnimator(p_pcPlace, KR_DS_ANIMATOR_PLACE))
                             : nullptr;
  // Sets a missing game or animator apart from an empty place, which gives "".
  if (!l_pcPlace) return "?";
  std::string l_s;
  for (const auto& l_rEntry : l_pcPlace->GetMultiSet().GetMultiSetMap())
    l_s += (l_s.empty() ? "" : ",") + l_rEntry.first.utf8_string() + ":" + std::to_string(l_rEntry.second);
  return l_s;
}

}  // namespace ds_test
