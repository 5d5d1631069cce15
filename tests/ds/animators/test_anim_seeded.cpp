// A seeded token game is the same in every run: two processes play the dining philosophers of
// the examples from one seed, one of them after scattering its heap so that the transitions'
// animators lie in another order of addresses, and both fire the same transitions at every
// step (in Maximum mode, drawn over the flat arrays, and in Intermediate mode, drawn in the
// firing's protocol).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/timer.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AddressSanitizer.h"
#include "DialogAnswers.h"
#include "TestPaths.h"
#include "TimerTick.h"
#include "kr_core/KR_Core.h"
#include "kr_core/KR_XmlReader.h"
#include "kr_core/MTRand.h"
#include "kr_core/kr_utilities.h"
#include "kr_ds/KR_DS_Graph.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/animators/KR_DS_PedAnimation.h"
#include "kr_ds/animators/KR_DS_TransAnimator.h"
#include "kr_ds/attributes/KR_DS_Attribute.h"
#include "kr_ds/netclasses/KR_DS_SimplePed.h"

namespace {

// Blocks of many sizes, made between blocks that stay and freed in a random order: what is
// made next lands in the holes in no order of its own. The address sanitizer holds freed blocks
// back and hands out fresh ones in the order asked for: under it, more is freed after the holes
// than it holds (400 MB against its 256), which gives the holes back in the order they were freed.
void ScatterHeap() {
  std::mt19937 l_cRandom(17u);
  std::vector<void*> l_vHoles;
  for (int l_n = 0; l_n < 6000; ++l_n) {
    l_vHoles.push_back(std::malloc(16 + l_cRandom() % 2048));
    (void)std::malloc(16);  // kept to the end: the holes never merge
  }
  std::shuffle(l_vHoles.begin(), l_vHoles.end(), l_cRandom);
  for (void* l_pHole : l_vHoles) std::free(l_pHole);
  if (korvel_test::ADDRESS_SANITIZER) {
    for (int l_n = 0; l_n < 400; ++l_n) {
      void* volatile l_pBlock = std::malloc(1 << 20);
      std::free(l_pBlock);
    }
  }
}

wxString NameOf(KR_Data* p_pcNode) { return p_pcNode->GetAttribute(wxT("Name"))->GetValueString(); }

// The game in this process: first the transitions in the order of their animators' addresses,
// then one line per step with the names of the transitions fired.
std::string Play(unsigned p_nSeed) {
  KR_DS_SimplePed l_cNetclass;
  KR_DS_Graph l_cGraph(&l_cNetclass);
  KR_XmlReader l_cReader;
  if (!l_cReader.Read(&l_cGraph, wxString::FromUTF8(korvel_test::SourceDir() + "/examples/dining_philosophers.pn")))
    return "unread: " + l_cReader.GetLastError().utf8_string();
  std::unique_ptr<KR_DS_PedAnimation> l_pcGame(
      dynamic_cast<KR_DS_PedAnimation*>(KR_Core::Instance()->GetAnimation(&l_cGraph)));
  if (!l_pcGame) return "no game";
  l_pcGame->SetHistoryDepth(0);
  *l_pcGame->GetRefreshText() = wxT("1");
  *l_pcGame->GetDurationText() = wxT("4");
  if (!l_pcGame->KR_DS_Animation::OnDialogOk()) return "timer refused";
  std::vector<KR_DS_TransAnimator*> l_vByAddress(l_pcGame->GetTransitions().begin(), l_pcGame->GetTransitions().end());
  std::sort(l_vByAddress.begin(), l_vByAddress.end());
  std::ostringstream l_cOut;
  for (KR_DS_TransAnimator* l_pcTransition : l_vByAddress) l_cOut << NameOf(l_pcTransition->GetNode()).utf8_string() << " ";
  l_cOut << "\n";
  KR_MTRand().seed(p_nSeed);
  const wxTimerEvent l_cTick = korvel_test::TimerTick();
  for (KR_ANIM_STEP_T l_nStepping : {KR_ANIM_STEP_MAXIMUM, KR_ANIM_STEP_INTERMEDIATE}) {
    l_pcGame->SetStepping(l_nStepping);
    for (int l_nStep = 0; l_nStep < 1000; ++l_nStep) {
      l_pcGame->SetDirection(0);
      l_pcGame->SetSingleStep(true);
      if (!l_pcGame->StartTimer()) return l_cOut.str() + "not started";
      wxTimerEvent l_cEvent = l_cTick;
      for (int l_nTick = 0; l_nTick < 1000 && l_pcGame->IsTimerRunning(); ++l_nTick) l_pcGame->OnTimer(l_cEvent);
      std::set<std::string> l_sFired;
      for (KR_Data* l_pcNode : l_pcGame->GetSteppedElements()) l_sFired.insert(NameOf(l_pcNode).utf8_string());
      for (const std::string& l_sName : l_sFired) l_cOut << l_sName << " ";
      l_cOut << "\n";
    }
  }
  korvel_test::TakeShownDialogs();
  return l_cOut.str();
}

// The game played in a process of its own, after scattering its heap or not.
std::string PlayInChild(unsigned p_nSeed, bool p_bScatter) {
  const std::string l_sFile =
      testing::TempDir() + "korvel-seeded-" + std::to_string(getpid()) + (p_bScatter ? "-b" : "-a");
  const pid_t l_nChild = fork();
  if (l_nChild < 0) return "no process";
  if (l_nChild == 0) {
    if (p_bScatter) ScatterHeap();
    std::ofstream(l_sFile) << Play(p_nSeed);
    _exit(0);
  }
  int l_nStatus = 0;
  waitpid(l_nChild, &l_nStatus, 0);
  if (!WIFEXITED(l_nStatus) || WEXITSTATUS(l_nStatus) != 0) return "process failed";
  const std::string l_sPlayed = korvel_test::ReadFile(l_sFile);
  std::remove(l_sFile.c_str());
  return l_sPlayed;
}

TEST(AnimSeeded, OneSeedFiresTheSameTransitionsInEveryProcess) {
  const std::string l_sFirst = PlayInChild(4711u, false);
  const std::string l_sSecond = PlayInChild(4711u, true);
  const std::string l_sFirstOrder = l_sFirst.substr(0, l_sFirst.find('\n') + 1);
  const std::string l_sSecondOrder = l_sSecond.substr(0, l_sSecond.find('\n') + 1);
  // The second game's animators lie in another order of addresses than the first's.
  ASSERT_NE(l_sFirstOrder, l_sSecondOrder) << l_sFirst.substr(0, 200) << l_sSecond.substr(0, 200);
  const std::string l_sSteps = l_sFirst.substr(l_sFirstOrder.size());
  EXPECT_EQ(std::count(l_sSteps.begin(), l_sSteps.end(), '\n'), 2000);
  // Transitions fire, and not always the same ones.
  std::istringstream l_cLines(l_sSteps);
  std::set<std::string> l_sSteppings;
  for (std::string l_sLine; std::getline(l_cLines, l_sLine);) l_sSteppings.insert(l_sLine);
  EXPECT_GT(l_sSteppings.size(), 3u);
  EXPECT_EQ(l_sSteps, l_sSecond.substr(l_sSecondOrder.size()));
}

}  // namespace
