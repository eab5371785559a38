#include "game/score/WaitForRealSeconds.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace game;

namespace {

class RealWaiter : public Behaviour {
  ENGINE_COMPONENT(RealWaiter)
 public:
  int framesWaited = -1;
  Routine Wait(float seconds) {
    const uint64_t begun = Time::frameCount();
    co_await WaitForRealSeconds(seconds);
    framesWaited = static_cast<int>(Time::frameCount() - begun);
  }
};

class WaitForRealSecondsTest : public testing_support::EngineFixture {
 protected:
  RealWaiter& waiter() { return *scene().createObject("Waiter").addComponent<RealWaiter>(); }
};

TEST_F(WaitForRealSecondsTest, FramesWaitedForATime) {
  // At 10 frames a second, in slow motion: real time alone counts.
  const std::pair<float, int> cases[] = {{-1.f, 0}, {0.f, 0}, {0.00001f, 1}, {0.5f, 5}, {0.55f, 6}};
  Time::setTimeScale(0.1f);
  for (auto [seconds, frames] : cases) {
    RealWaiter& w = waiter();
    w.startRoutine(w.Wait(seconds));
    for (int i = 0; i < 10 && w.framesWaited < 0; ++i) loop.frame(0.1);
    EXPECT_EQ(w.framesWaited, frames) << seconds << " s";
  }
}

// Hours into a session a float clock could no longer tell start + 0.00001 s from
// the start; the one-frame wait must still be one frame.
TEST_F(WaitForRealSecondsTest, ATinyWaitStillLastsOneFrameHoursIntoTheSession) {
  for (int i = 0; i < 30; ++i) loop.frame(1000.0);  // real time runs on without limit
  ASSERT_GT(Time::realtimeExact(), 20000.0);
  RealWaiter& w = waiter();
  w.startRoutine(w.Wait(0.00001f));
  EXPECT_EQ(w.framesWaited, -1);
  loop.frame(1.0 / 60.0);
  EXPECT_EQ(w.framesWaited, 1);
}

}  // namespace
