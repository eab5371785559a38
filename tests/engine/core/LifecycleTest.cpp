/*
 * Checks when component callbacks run and in what order, across creation, frames, activation and
 * destruction. Recorder writes each callback as "id.name" into the shared events list; a test
 * builds objects, often clears the list, runs frames and then compares the list or counts entries.
 * Spawner and Killer make changes from inside an update, to show which take effect at once and
 * which wait for a later point.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Kept outside the recorders so that entries outlive them: "p.destroy" is read after p is gone.
std::vector<std::string> events;

class Recorder : public Behaviour {
  ENGINE_COMPONENT(Recorder)
 public:
  std::string id = "r";
  int designerValue = 0;  // set by the builder; awake must see it
  int seenInAwake = -1;
  void awake() override {
    // Copied here because a later look at designerValue could not tell whether it was set before
    // or after awake.
    seenInAwake = designerValue;
    events.push_back(id + ".awake");
  }
  void onEnable() override { events.push_back(id + ".enable"); }
  void start() override { events.push_back(id + ".start"); }
  void fixedUpdate() override { events.push_back(id + ".fixed"); }
  void update() override { events.push_back(id + ".update"); }
  void lateUpdate() override { events.push_back(id + ".late"); }
  void onDisable() override { events.push_back(id + ".disable"); }
  void onDestroy() override { events.push_back(id + ".destroy"); }
};

// Adds a Recorder to a new object during its own update.
class Spawner : public Behaviour {
  ENGINE_COMPONENT(Spawner)
 public:
  bool spawned = false;
  void update() override {
    if (spawned) return;
    spawned = true;
    // Holds awake back until the scope closes. Without it the recorder would wake inside
    // addComponent with its default id and log "r.awake" instead of "late.awake".
    engine::BuildScope build(scene());
    auto* r = scene().createObject("late").addComponent<Recorder>();
    r->id = "late";
  }
};

// Destroys its target in its update and checks the target is still usable then.
class Killer : public Behaviour {
  ENGINE_COMPONENT(Killer)
 public:
  // Has to point to an object named "p", since update looks it up by that name. It is cleared
  // after use, so later frames don't touch a destroyed object.
  GameObject* target = nullptr;
  bool targetStillThere = false;
  void update() override {
    if (!target) return;
    Destroy(target);
    targetStillThere = Find("p") == target && target->name() == "p";
    target = nullptr;
  }
};

class LifecycleTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Empties the list after the base set-up, so entries from an earlier test don't count in this
    // one.
    events.clear();
  }
  // The build scope closes on return, after id and designerValue are set, so awake and onEnable
  // have already run with those values when the caller gets the recorder.
  Recorder& make(const std::string& id, Transform* parent = nullptr) {
    BuildScope build(scene());
    auto* r = scene().createObject(id, parent).addComponent<Recorder>();
    r->id = id;
    r->designerValue = 7;
    return *r;
  }
  int count(const std::string& e) {
    return static_cast<int>(std::count(events.begin(), events.end(), e));
  }
};

TEST_F(LifecycleTest, AwakeSeesDesignerValuesAndStartRunsBeforeTheFirstUpdate) {
  Recorder& r = make("a");
  EXPECT_EQ(r.seenInAwake, 7);
  EXPECT_EQ(events, (std::vector<std::string>{"a.awake", "a.enable"}));
  events.clear();
  frames(1, 0.01);  // no fixed step is due yet
  EXPECT_EQ(events, (std::vector<std::string>{"a.start", "a.update", "a.late"}));
  events.clear();
  frames(1, 0.01);  // 0.02 accumulated: one fixed step, before the update
  EXPECT_EQ(events, (std::vector<std::string>{"a.fixed", "a.update", "a.late"}));
}

TEST_F(LifecycleTest, FixedStepsPerFrameCarryTheRemainder) {
  make("a");
  struct Case {
    double dt;
    int fixedSteps;
  };
  // Fixed step 0.02 s; the accumulator carries what a frame leaves over.
  const Case cases[] = {{0.015, 0}, {0.015, 1}, {0.05, 3}, {0.005, 0}, {0.333, 16}, {1.2, 17}};
  // Time left over goes 0.015, then 0.03 - 0.02 = 0.01, then 0.06 - 3 * 0.02 = 0, then 0.005, then
  // 0.338 - 16 * 0.02 = 0.018. The last frame is cut to 0.333 s, and 0.351 s holds 17 steps.
  for (const Case& c : cases) {
    events.clear();
    frames(1, c.dt);
    EXPECT_EQ(count("a.fixed"), c.fixedSteps) << "frame of " << c.dt << " s";
  }
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.333f);  // the 1.2 s frame was clamped
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  scene().createObject("spawner").addComponent<Spawner>();
  frames(1, 0.01);
  // Awake comes in the frame that adds the component, but start and update wait for the next one,
  // even though it was added in the middle of an update.
  EXPECT_EQ(count("late.awake"), 1);
  EXPECT_EQ(count("late.start"), 0);
  EXPECT_EQ(count("late.update"), 0);
  frames(1, 0.01);
  EXPECT_EQ(count("late.start"), 1);
  EXPECT_EQ(count("late.update"), 1);
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameWithChildren) {
  Recorder& parent = make("p");
  Recorder& child = make("c", &parent.transform());
  // These turn false once their object is gone. The plain references parent and child must not be
  // used after the frame that destroys p.
  Ref<Recorder> parentRef(&parent);
  Ref<GameObject> childObject(&child.gameObject());
  frames(1, 0.01);

  auto* killer = scene().createObject("killer").addComponent<Killer>();
  killer->target = &parent.gameObject();
  events.clear();
  frames(1, 0.01);  // the killer starts and destroys p in its update
  EXPECT_TRUE(killer->targetStillThere);
  EXPECT_FALSE(parentRef);  // gone at the end of that frame
  EXPECT_FALSE(childObject);
  EXPECT_EQ(Find("c"), nullptr);
  EXPECT_EQ(count("p.destroy"), 1);
  EXPECT_EQ(count("c.destroy"), 1);
  // Destroying an enabled component also disables it, and just once.
  EXPECT_EQ(count("p.disable"), 1);
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnFirstActivationAndSkipFrames) {
  GameObject* holder;
  {
    BuildScope build(scene());
    holder = &scene().createObject("holder");
    // Made inactive before the recorder is added, so closing the build scope does not wake it.
    // Awake and enable then come inside setActive(true), with no frame needed, while start waits
    // for the next frame.
    holder->setActive(false);
    holder->addComponent<Recorder>()->id = "h";
  }
  frames(2, 0.02);
  EXPECT_TRUE(events.empty());
  holder->setActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"h.awake", "h.enable"}));
  frames(1, 0.01);
  EXPECT_EQ(count("h.start"), 1);
  holder->setActive(false);
  EXPECT_EQ(count("h.disable"), 1);
  events.clear();
  frames(2, 0.02);
  EXPECT_TRUE(events.empty());
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFrameCalls) {
  Recorder& r = make("a");
  r.setEnabled(false);
  // Drops the entries from creation and disabling, so the counts at the end cover only what
  // follows.
  events.clear();
  frames(3, 0.02);
  EXPECT_TRUE(events.empty());
  r.setEnabled(true);
  frames(1, 0.02);
  EXPECT_EQ(count("a.enable"), 1);
  // Disabled before its first frame, the component had not started yet; start is put off until it
  // is enabled, not lost.
  EXPECT_EQ(count("a.start"), 1);
  EXPECT_EQ(count("a.update"), 1);
}

TEST_F(LifecycleTest, DeactivatingAParentDeactivatesItsChildren) {
  Recorder& parent = make("p");
  Recorder& child = make("c", &parent.transform());
  parent.gameObject().setActive(false);
  EXPECT_FALSE(child.gameObject().activeInHierarchy());
  // The child keeps its own active flag while the parent is off, which is why turning the parent
  // on again is enough to bring it back.
  EXPECT_TRUE(child.gameObject().activeSelf());
  EXPECT_EQ(count("c.disable"), 1);
  parent.gameObject().setActive(true);
  EXPECT_TRUE(child.gameObject().activeInHierarchy());
}

}  // namespace
