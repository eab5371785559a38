/*
 * Checks when routines resume, how they nest and what ends them. A started routine runs at once up
 * to its first wait; after that, frames() advances the loop and lets the waits run out. Waiter
 * logs a name and the real time as its routines progress, and the tests compare that log with the
 * frames they stepped. Routines::liveCount() shows how many routines are still running.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Lookup.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Waiter : public Behaviour {
  ENGINE_COMPONENT(Waiter)
 public:
  std::vector<std::pair<std::string, float>> log;  // what happened, at real time

  Routine Scaled(float s) {
    co_await WaitSeconds{s};
    log.emplace_back("scaled", Time::realtimeSinceStartup());
  }
  Routine Real(float s) {
    co_await WaitRealSeconds{s};
    log.emplace_back("real", Time::realtimeSinceStartup());
  }
  Routine Inner() {
    log.emplace_back("inner-begin", Time::realtimeSinceStartup());
    co_await NextFrame{};
    co_await NextFrame{};
    log.emplace_back("inner-end", Time::realtimeSinceStartup());
  }
  Routine Outer() {
    co_await Inner();
    log.emplace_back("outer-after", Time::realtimeSinceStartup());
  }
  Routine Forever() {
    for (;;) {
      co_await NextFrame{};
      log.emplace_back("tick", Time::realtimeSinceStartup());
    }
  }
};

class RoutineTest : public testing_support::EngineFixture {
 protected:
  Waiter& waiter() { return *scene().createObject("w").addComponent<Waiter>(); }
  // Gives the time of the first entry with this name, or -1 if there is none, so a routine that
  // never finished fails the time checks.
  static float at(const Waiter& w, const std::string& what) {
    for (auto& [name, t] : w.log)
      if (name == what) return t;
    return -1.f;
  }
};

TEST_F(RoutineTest, ScaledWaitsStretchUnderSlowMotionAndRealWaitsDoNot) {
  Waiter& w = waiter();
  Time::setTimeScale(0.2f);
  w.startRoutine(w.Scaled(1.f));
  w.startRoutine(w.Real(1.f));
  // Six seconds of real time, enough for the scaled wait, which needs 1 / 0.2 = 5 s. A wait ends
  // on a frame, hence a tolerance of just over one 0.01 s step.
  frames(600, 0.01);
  EXPECT_NEAR(at(w, "real"), 1.0f, 0.011f);
  EXPECT_NEAR(at(w, "scaled"), 5.0f, 0.011f);  // 1 s of game time at 0.2
}

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstWaitAndAwaitsInnerRoutines) {
  Waiter& w = waiter();
  w.startRoutine(w.Outer());
  ASSERT_EQ(w.log.size(), 1u);  // ran up to its first wait already
  EXPECT_EQ(w.log[0].first, "inner-begin");
  // The inner routine waits for two frames, so the first one must not add an entry.
  frames(1);
  EXPECT_EQ(w.log.size(), 1u);
  frames(1);
  ASSERT_EQ(w.log.size(), 3u);  // the outer one goes on in the same stage
  EXPECT_EQ(w.log[1].first, "inner-end");
  EXPECT_EQ(w.log[2].first, "outer-after");
}

TEST_F(RoutineTest, CancelledWithTheirObjectAndOnDeactivation) {
  Waiter& a = waiter();
  Waiter& b = waiter();
  a.startRoutine(a.Forever());
  b.startRoutine(b.Forever());
  frames(2);
  EXPECT_EQ(Routines::liveCount(), 2u);
  Destroy(&a.gameObject());
  b.gameObject().setActive(false);
  frames(1);
  EXPECT_EQ(Routines::liveCount(), 0u);
  // Remembered to show that reactivating the object does not resume the routine; a resumed one
  // would add ticks in the next three frames.
  const size_t ticks = b.log.size();
  b.gameObject().setActive(true);
  frames(3);
  EXPECT_EQ(b.log.size(), ticks);  // deactivation ended it for good
}

TEST_F(RoutineTest, NamedRoutinesStopByName) {
  Waiter& w = waiter();
  // Registers a factory under the name. Each start by name calls it for a fresh routine, so two
  // starts give two live routines, and one stop by that name ends both.
  w.declareRoutine("Forever", [&w] { return w.Forever(); });
  w.startRoutine("Forever");
  w.startRoutine("Forever");
  w.startRoutine("other", w.Real(100.f));
  EXPECT_EQ(Routines::liveCount(), 3u);
  w.stopRoutine("Forever");
  EXPECT_EQ(Routines::liveCount(), 1u);
  w.stopAllRoutines();
  EXPECT_EQ(Routines::liveCount(), 0u);
}

TEST_F(RoutineTest, InvokeRepeatingKeepsItsRhythmOnScaledTime) {
  Waiter& w = waiter();
  int calls = 0;
  w.invokeRepeating(
      "count", [&] { ++calls; }, 1.f, 0.5f);
  frames(99, 0.01);  // 0.99 s
  EXPECT_EQ(calls, 0);
  // Goes to 1.01 s, a frame past the first call, so rounding in the summed steps cannot decide the
  // result.
  frames(2, 0.01);
  EXPECT_EQ(calls, 1);
  frames(300, 0.01);  // to 4.01 s: calls at 1.0, 1.5, ..., 4.0
  EXPECT_EQ(calls, 7);
  EXPECT_TRUE(w.isInvoking("count"));
  w.cancelInvoke("count");
  frames(100, 0.01);
  EXPECT_EQ(calls, 7);
  EXPECT_FALSE(w.isInvoking("count"));
}

TEST_F(RoutineTest, RoutineThatStopsItselfIsSafe) {
  class SelfStopper : public Behaviour {
   public:
    const char* typeName() const override { return "SelfStopper"; }
    int runs = 0;
    Routine Body() {
      for (;;) {
        ++runs;
        // Called from inside the running body, before its first wait. The routine must still reach
        // its co_await and then never resume, so runs stays at 1.
        stopAllRoutines();
        co_await NextFrame{};
      }
    }
  };
  auto* s = scene().createObject("s").addComponent<SelfStopper>();
  s->startRoutine(s->Body());
  frames(3);
  EXPECT_EQ(s->runs, 1);
  EXPECT_EQ(Routines::liveCount(), 0u);
}

}  // namespace
