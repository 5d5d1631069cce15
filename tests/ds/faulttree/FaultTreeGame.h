// A fault tree drawn for the token-game tests with its animation from the core registry, and
// firing steps driven through the animation's timer handler by hand, as the control window's
// buttons start them.
#pragma once
#include <memory>

#include "FaultTreeDrawing.h"
#include "kr_ds/extensions/faulttree/KR_DS_FTreePedAnimation.h"

namespace ds_test {

class FaultTreeGame {
 public:
  FaultTreeGame() = default;
  ~FaultTreeGame() { m_pcGame.reset(); }

  FaultTreeDrawing& Tree() { return m_cTree; }
  // A fresh animation of the tree, as entering animation mode makes it (null on failure).
  KR_DS_FTreePedAnimation* Start();
  KR_DS_FTreePedAnimation* Game() { return m_pcGame.get(); }
  // Ends the animation, as leaving animation mode does.
  void Stop() { m_pcGame.reset(); }
  // One firing step (single stepping) or a play until the game stops by itself; the number of
  // timer expiries it took, -1 when it did not stop within a bound.
  int Step();
  int Play();
  // Timer expiries until the game stops, bounded.
  int RunUntilStopped();

  static long Status(KR_DS_Node* p_pcNode, const wxChar* p_pchAttribute = wxT("Failure-Status"));
  static void SetStatus(KR_DS_Node* p_pcNode, long p_nValue,
                        const wxChar* p_pchAttribute = wxT("Failure-Status"));

 private:
  FaultTreeDrawing m_cTree;
  std::unique_ptr<KR_DS_FTreePedAnimation> m_pcGame;
};

}  // namespace ds_test
