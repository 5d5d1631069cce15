// The animation's timer cycle, driven by calling OnTimer directly: which phases the animators
// see per expiry, the single-step flag, stopping mid-firing, and clicks while the timer runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "kr_ds/KR_DS_Graph.h"
#include "TimerTick.h"
#include "kr_ds/KR_DS_Node.h"
#include "kr_ds/KR_DS_Nodeclass.h"
#include "kr_ds/animators/KR_DS_Animator.h"
#include "kr_ds/animators/KR_DS_Animation.h"
#include "kr_ds/netclasses/KR_DS_SimplePed.h"

namespace {

// Writes every call it gets into the shared journal.
class Recorder : public KR_DS_Animator {
 public:
  // The journal is borrowed, so it must outlive the recorder.
  Recorder(KR_Data* p_pcParent, KR_DS_Animation* p_pcAnimation, std::vector<std::string>* p_pvLog)
      : KR_DS_Animator(p_pcParent, p_pcAnimation), m_pvLog(p_pvLog) {}
  bool PreStep(unsigned p_nSteps, KR_DIRECTION_T) override {
    m_pvLog->push_back("pre " + std::to_string(p_nSteps));
    return true;
  }
  bool Step(unsigned p_nTick) override {
    m_pvLog->push_back("step " + std::to_string(p_nTick));
    return true;
  }
  bool PostStep() override {
    m_pvLog->push_back("post");
    return true;
  }
  bool OnLeftClick() override {
    m_pvLog->push_back("left");
    return true;
  }
  // There is no copy to hand out, so a recorder suits only animations that never clone it.
  KR_DS_Animator* Clone(KR_Data*, KR_DS_Animation*) override { return nullptr; }

 private:
  std::vector<std::string>* m_pvLog;
};

class AnimTimer : public ::testing::Test {
 protected:
  // The order matters: the place comes from the graph's node class, and the recorder needs both
  // place and animation. With 50 and 2000 a firing has 40 steps.
  void SetUp() override {
    m_pcGraph = std::make_unique<KR_DS_Graph>(&m_cNetclass);
    m_pcPlace = m_pcGraph->GetNodeclass(wxT("Place"))->NewElement(1);
    m_pcAnimation = std::make_unique<KR_DS_Animation>(50, 2000);
    m_pcAnimation->GetAllAnimators()->push_back(
        new Recorder(m_pcPlace, m_pcAnimation.get(), &m_vLog));
  }
  // Members are destroyed in reverse order, which would take the journal before the animation.
  // Resetting here ends the animation while journal, graph and place still exist.
  void TearDown() override { m_pcAnimation.reset(); }

  // Expiries until the firing's post-step, bounded.
  int RunOneFiring() {
    wxTimerEvent l_cEvent = korvel_test::TimerTick();
    // Counting from 1 makes the result the number of expiries used; -1 means that 1000 passed
    // without a post-step.
    for (int l_nExpiry = 1; l_nExpiry <= 1000; ++l_nExpiry) {
      m_pcAnimation->OnTimer(l_cEvent);
      // The emptiness check must come first, since back() on an empty vector is undefined.
      if (!m_vLog.empty() && m_vLog.back() == "post") return l_nExpiry;
    }
    return -1;
  }

  // Declared before the graph, which is given its address, and therefore destroyed after it.
  KR_DS_SimplePed m_cNetclass;
  std::unique_ptr<KR_DS_Graph> m_pcGraph;
  KR_DS_Node* m_pcPlace = nullptr;
  std::unique_ptr<KR_DS_Animation> m_pcAnimation;
  std::vector<std::string> m_vLog;
};

TEST_F(AnimTimer, OneFiringIsAPreStepTicksOneTo39AndOnePostStep) {
  ASSERT_TRUE(m_pcAnimation->StartTimer());
  // 40 steps take 39 expiries: the first brings the pre-step and tick 1, and the last brings tick
  // 39 together with the post-step.
  EXPECT_EQ(39, RunOneFiring());
  std::vector<std::string> l_vExpected{"pre 40"};
  for (int l_nTick = 1; l_nTick <= 39; ++l_nTick)
    l_vExpected.push_back("step " + std::to_string(l_nTick));
  l_vExpected.push_back("post");
  EXPECT_EQ(l_vExpected, m_vLog);
  EXPECT_EQ(0u, m_pcAnimation->GetTick());
  // Without the single-step flag the next firing is armed.
  EXPECT_TRUE(m_pcAnimation->IsTimerRunning());
  EXPECT_TRUE(m_pcAnimation->StopTimer());
}

TEST_F(AnimTimer, SingleStepStopsAfterOneFiringAndClearsTheFlag) {
  m_pcAnimation->SetSingleStep(true);
  ASSERT_TRUE(m_pcAnimation->StartTimer());
  EXPECT_EQ(39, RunOneFiring());
  EXPECT_FALSE(m_pcAnimation->IsTimerRunning());
  EXPECT_FALSE(m_pcAnimation->GetRunning());
  EXPECT_FALSE(m_pcAnimation->GetSingleStep());
  EXPECT_EQ(1, std::count(m_vLog.begin(), m_vLog.end(), "post"));
}

TEST_F(AnimTimer, StopTimerMidFiringCompletesIt) {
  ASSERT_TRUE(m_pcAnimation->StartTimer());
  wxTimerEvent l_cEvent = korvel_test::TimerTick();
  // Five of the 39 expiries leave the firing open at tick 5.
  for (int l_nExpiry = 0; l_nExpiry < 5; ++l_nExpiry) m_pcAnimation->OnTimer(l_cEvent);
  EXPECT_EQ("step 5", m_vLog.back());
  EXPECT_TRUE(m_pcAnimation->StopTimer());
  // No further expiry is sent, so the post-step has to come from StopTimer itself.
  EXPECT_EQ("post", m_vLog.back());
  EXPECT_EQ(0u, m_pcAnimation->GetTick());
  EXPECT_TRUE(m_pcAnimation->GetActiveAnimators().empty());
}

TEST_F(AnimTimer, ClicksAreRefusedWhileTheTimerRuns) {
  ASSERT_TRUE(m_pcAnimation->StartTimer());
  EXPECT_FALSE(m_pcAnimation->OnLeftClick(m_pcPlace));
  // The refused click never reached the recorder, and starting the timer alone logs nothing: the
  // pre-step waits for the first expiry.
  EXPECT_TRUE(m_vLog.empty());
  ASSERT_TRUE(m_pcAnimation->StopTimer());
  // Whatever stopping logged is dropped, so the comparison below sees the click alone.
  m_vLog.clear();
  EXPECT_TRUE(m_pcAnimation->OnLeftClick(m_pcPlace));
  EXPECT_EQ(std::vector<std::string>{"left"}, m_vLog);

  // This place has no animator. The timer is stopped by now, so the refusal comes from the missing
  // animator and not from a running animation.
  KR_DS_Node* l_pcBare = m_pcGraph->GetNodeclass(wxT("Place"))->NewElement(1);
  EXPECT_FALSE(m_pcAnimation->OnLeftClick(l_pcBare));
  EXPECT_FALSE(m_pcAnimation->OnLeftClick(nullptr));
}

}  // namespace
