// The coloured token game on small coloured nets for tests: a game of the net from the core
// registry, firings driven through the animation's timer as the control window's buttons and
// the clicks start them, and the net's marking rows in a compact text.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "../ColCheckNets.h"
#include "kr_ds/animators/KR_DS_CPN_Animation.h"

namespace ds_test {

class CpnGame {
 public:
  // A coloured extended net (or a plain coloured one) with the declarations.
  explicit CpnGame(const wxString& p_sDeclarations, bool p_bExtended = true);
  ~CpnGame();

  ColNet& Net() { return m_cNet; }
  // A fresh game (replacing an earlier one); null when it does not start.
  KR_DS_CPN_Animation* Start();
  KR_DS_CPN_Animation* Game() { return m_pcGame.get(); }
  // Ends the game as closing animation mode does.
  void Stop() { m_pcGame.reset(); }
  // One firing from the step buttons in the direction; false when it did not end.
  bool StepOnce(KR_DIRECTION_T p_nDirection);
  // A click on the node's animators, then the firing it started.
  bool Click(KR_DS_Node* p_pcNode, bool p_bLeft = true);
  bool RunUntilStopped();

  // Queues the answer of the next binding selection dialog: the row at the position (the
  // bindings in the order of their colours' sets) selected, then OK pressed, as the user does;
  // the binding texts it listed are appended to the vector, if one is given.
  static void AnswerBinding(int p_nRow, std::vector<std::string>* p_pvListed = nullptr);

  // The place's marking rows, "colour:count" joined by ",", and "=" its "Marking".
  std::string Rows(KR_DS_Node* p_pcPlace);
  // The place's tokens in the game, "colour:count" joined by ",".
  std::string Tokens(KR_DS_Node* p_pcPlace);

 private:
  ColNet m_cNet;
  std::unique_ptr<KR_DS_CPN_Animation> m_pcGame;
};

}  // namespace ds_test
