/*
 * Checks a car's two engine loops: how throttle and revs set their volume and pitch, where their
 * sources sit, and what happens on a car without inputs. Each test has the fixture make a car,
 * adds the component with its two clips, and steps the loop before it looks at the sources.
 * Throttle goes in through the inputs object and revs through the drivetrain.
 */
#include "game/vehicle/KVR_Audio.h"

#include "engine/core/Transform.h"
#include "tests/game/vehicle/CarSoundFixture.h"

namespace {

using game::KVR_Audio;

class KVR_AudioTest : public testing_support::CarSoundFixture {
 protected:
  KVR_Audio& addAudio(engine::GameObject& car) {
    auto* a = car.addComponent<KVR_Audio>();
    a->engineOn = clip("on");
    a->engineOff = clip("off");
    return *a;
  }
  // Looks through direct children only and returns null when no name matches, so callers must
  // check the result.
  engine::GameObject* child(engine::GameObject& car, const std::string& name) {
    for (engine::Transform* t : car.transform().children())
      if (t->gameObject().name() == name) return &t->gameObject();
    return nullptr;
  }
};

TEST_F(KVR_AudioTest, ThrottleCrossfadesTheLoopsAndRevsRaiseThePitch) {
  engine::GameObject& car = makeCar();
  KVR_Audio& a = addAudio(car);
  drivetrain->maximumEngineRPM = 7000.f;
  struct Case {
    float gas, rpm;
    float onVolume, offVolume, pitch;
  };
  // The second row shows the blend: at half throttle the on loop has 0.1 + 0.9 * 0.5 = 0.55 and
  // the off loop 1 - 0.5 = 0.5, and at 3500 of 7000 revs the pitch is 0.75 + 0.5 * 0.5 = 1.
  const Case cases[] = {
      {0.f, 0.f, 0.1f, 1.f, 0.75f},
      {0.5f, 3500.f, 0.55f, 0.5f, 1.f},
      {1.f, 7000.f, 1.f, 0.f, 1.25f},
      {3.f, 14000.f, 1.f, 0.f, 1.25f},  // the factors are limited to 0..1
  };
  step(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gas);
    inputs->gas = c.gas;
    drivetrain->engineRPM = c.rpm;
    step(1);
    EXPECT_NEAR(a.engineOnSource->volume, c.onVolume, 1e-5f);
    EXPECT_NEAR(a.engineOffSource->volume, c.offVolume, 1e-5f);
    EXPECT_NEAR(a.engineOnSource->pitch, c.pitch, 1e-5f);
    EXPECT_NEAR(a.engineOffSource->pitch, c.pitch, 1e-5f);
  }
}

TEST_F(KVR_AudioTest, BothLoopsPlayFromTheCarsOrigin) {
  engine::GameObject& car = makeCar();
  // Away from the world's origin, a source that was not placed at the car would fail the position
  // check below.
  car.transform().setPosition({5.f, 0.f, 9.f});
  KVR_Audio& a = addAudio(car);
  step(1);
  struct Expected {
    const char* name;
    engine::AudioSource* source;
    engine::AudioClipPtr clip;
  };
  for (const Expected& e :
       {Expected{"Engine On AudioSource", a.engineOnSource.get(), a.engineOn},
        Expected{"Engine Off AudioSource", a.engineOffSource.get(), a.engineOff}}) {
    SCOPED_TRACE(e.name);
    engine::GameObject* o = child(car, e.name);
    ASSERT_NE(o, nullptr);
    ASSERT_NE(e.source, nullptr);
    EXPECT_EQ(&e.source->gameObject(), o);
    EXPECT_EQ(e.source->clip, e.clip);
    EXPECT_TRUE(e.source->loop);
    EXPECT_EQ(e.source->spatialBlend, 1.f);
    EXPECT_TRUE(e.source->isPlaying());
    EXPECT_EQ(o->transform().position(), car.transform().position());
  }
}

TEST_F(KVR_AudioTest, ACarWithoutInputsSwitchesItOffQuietly) {
  engine::GameObject& car = makeCar(/*withInputs=*/false);
  KVR_Audio& a = addAudio(car);
  step(2);
  // Missing inputs count as a permitted setup: the component turns itself off without a loop fault
  // or a logged error.
  EXPECT_FALSE(a.enabled());
  EXPECT_FALSE(loop.faulted());
  EXPECT_EQ(engine::Log::errorCount(), 0);
}

}  // namespace
