/*
 * Checks how objects and components are looked up in a scene, what a missing required one raises,
 * and how references behave around destruction. The tests build a small scene, call a lookup or
 * Destroy, and then step frames, because a destroyed object stays until the end of the frame.
 * Reading a Ref before and after that step tells a pending removal from a finished one.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Lookup.h"
#include "engine/core/Ref.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Marker : public Behaviour {
  ENGINE_COMPONENT(Marker)
};

// Asks for an object that the test scene does not contain, so start() raises a SceneFault from
// inside the frame loop and not from the test body.
class Needy : public Behaviour {
  ENGINE_COMPONENT(Needy)
 public:
  void start() override { RequireObject("Nowhere", "Needy"); }
};

class LookupTest : public testing_support::EngineFixture {};

TEST_F(LookupTest, LookupsSkipInactiveObjects) {
  GameObject& a = scene().createObject("Lamp");
  a.setTag("L1");
  a.setLayer(12);
  a.addComponent<Marker>();
  GameObject& b = scene().createObject("Lamp");
  b.setTag("L1");
  b.setLayer(12);
  b.addComponent<Marker>();
  GameObject& parent = scene().createObject("Parent");
  GameObject& hidden = scene().createObject("Hidden", &parent.transform());
  hidden.setTag("L1");
  hidden.addComponent<Marker>();

  // Two objects carry this name and the one created first is returned. Once it is deactivated
  // below, Find gives the second.
  EXPECT_EQ(Find("Lamp"), &a);
  EXPECT_EQ(FindGameObjectsWithTag("L1").size(), 3u);
  EXPECT_EQ(FindObjectsOfType<Marker>().size(), 3u);
  EXPECT_EQ(FindGameObjectsInLayer(12).size(), 2u);

  a.setActive(false);
  parent.setActive(false);  // hides its child too
  EXPECT_EQ(Find("Lamp"), &b);
  EXPECT_EQ(Find("Hidden"), nullptr);
  EXPECT_EQ(FindGameObjectsWithTag("L1"), std::vector<GameObject*>{&b});
  EXPECT_EQ(FindObjectsOfType<Marker>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<Marker>(/*includeInactive=*/true).size(), 3u);
  EXPECT_EQ(FindGameObjectsInLayer(12), std::vector<GameObject*>{&b});
}

TEST_F(LookupTest, MissingRequiredPartnerNamesWhatAndWho) {
  scene().createObject("GameController");
  try {
    RequireObject("ScoreKeeper", "GameController");
    FAIL() << "no fault raised";
  } catch (const SceneFault& f) {
    EXPECT_STREQ(f.what(), "GameController: the scene has no active object 'ScoreKeeper'");
  }
  try {
    RequireComponent<Marker>("GameController", "KVR_Camera");
    FAIL() << "no fault raised";
  } catch (const SceneFault& f) {
    EXPECT_STREQ(f.what(), "KVR_Camera: object 'GameController' has no Marker");
  }
}

TEST_F(LookupTest, SceneFaultInAFrameStopsTheLoopWithOneErrorLine) {
  scene().createObject("n").addComponent<Needy>();
  // The fault must end the loop: three frames still leave one logged error, so start() is not
  // tried and reported again in the later ones.
  frames(3);
  EXPECT_TRUE(loop.faulted());
  EXPECT_EQ(Log::errorCount(), 1);
  EXPECT_EQ(loop.faultMessage(), "Needy: the scene has no active object 'Nowhere'");
}

TEST_F(LookupTest, RefReadsNullOnceItsTargetIsGoneAndNeverResurrects) {
  GameObject& a = scene().createObject("a");
  Marker* m = a.addComponent<Marker>();
  Ref<GameObject> objectRef(&a);
  Ref<Marker> componentRef(m);
  // A reference to a derived component converts to one of its base type, and must expire together
  // with it.
  Ref<Component> baseRef = componentRef;
  EXPECT_EQ(componentRef.get(), m);
  EXPECT_EQ(baseRef.get(), m);
  Destroy(&a);
  EXPECT_TRUE(objectRef);  // still there until the end of the frame
  frames(1);
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  EXPECT_FALSE(baseRef);
  // New objects reuse the freed slots; old references must not see them.
  for (int i = 0; i < 4; ++i) scene().createObject("new").addComponent<Marker>();
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
}

TEST_F(LookupTest, DestroyedComponentLeavesItsObject) {
  GameObject& a = scene().createObject("a");
  Ref<Marker> m(a.addComponent<Marker>());
  Destroy(m.get());
  frames(1);
  EXPECT_FALSE(m);
  EXPECT_EQ(a.getComponent<Marker>(), nullptr);
  EXPECT_EQ(Find("a"), &a);
}

TEST_F(LookupTest, DelayedDestroyWaitsForScaledTime) {
  GameObject& a = scene().createObject("a");
  Ref<GameObject> ref(&a);
  Time::setTimeScale(0.5f);
  Destroy(&a, 1.f);
  frames(110, 0.01);  // 1.1 s of wall time, 0.55 s of game time
  EXPECT_TRUE(ref);
  // Brings the total to 210 frames, which is 2.1 s of wall time and 1.05 s of game time, past the
  // delay of 1 s.
  frames(100, 0.01);
  EXPECT_FALSE(ref);
}

}  // namespace
