/*
 * Checks an engine sound mixed from three layers. LayersAt is tested first as a plain function
 * from speed and revs to each layer's volume and pitch. The component is then run in a scene,
 * where it reads those inputs from the controller's car and writes the mix to three sources of its
 * own. Further cases cover a scene without a car, which is accepted, and one without a controller,
 * which halts the game.
 */
#include "game/vehicle/CarEngineAudio.h"

#include "engine/core/Lookup.h"
#include "tests/game/vehicle/CarSoundFixture.h"

namespace {

using game::CarEngineAudio;

TEST(CarEngineAudioLayers, EachLayerSwellsOverItsBandOfSpeed) {
  struct Case {
    float speed;  // km/h
    float a1, a2, a3;
  };
  // The bands overlap, so one layer fades in while another fades out. The second layer's values
  // fit a peak of 0.2 at 200 that falls to nothing 150 km/h to either side: at 100 that is 0.2 *
  // 50 / 150, or 0.2 / 3. Speeds outside the bands, negative ones included, give silence.
  const Case cases[] = {
      {0.f, 0.f, 0.f, 0.f},    {50.f, 0.125f, 0.f, 0.f},       {100.f, 0.25f, 0.2f / 3.f, 0.f},
      {200.f, 0.f, 0.2f, 0.f}, {300.f, 0.f, 0.2f / 3.f, 0.1f}, {400.f, 0.f, 0.f, 0.2f},
      {600.f, 0.f, 0.f, 0.f},  {-20.f, 0.f, 0.f, 0.f},         {900.f, 0.f, 0.f, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    const CarEngineAudio::Mix m = CarEngineAudio::LayersAt(c.speed, 0.f);
    EXPECT_NEAR(m.a1.volume, c.a1, 1e-5f);
    EXPECT_NEAR(m.a2.volume, c.a2, 1e-5f);
    EXPECT_NEAR(m.a3.volume, c.a3, 1e-5f);
  }
}

TEST(CarEngineAudioLayers, PitchesRampWithRevsAndSpeed) {
  struct Case {
    float speed, rpmFraction;
    float a1, a2, a3;
  };
  // The first two pitches follow the revs, 0.75 + 0.6 * fraction and 0.65 + 0.8 * fraction, and
  // hold once the fraction passes 1. The third follows speed and fits a rise from 0.65 at 200 to
  // 1.45 at 600, so 450 gives 1.15.
  const Case cases[] = {
      {0.f, 0.f, 0.75f, 0.65f, 0.65f},
      {250.f, 0.5f, 1.05f, 1.05f, 0.75f},
      {450.f, 1.f, 1.35f, 1.45f, 1.15f},
      {700.f, 2.f, 1.35f, 1.45f, 1.45f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    const CarEngineAudio::Mix m = CarEngineAudio::LayersAt(c.speed, c.rpmFraction);
    EXPECT_NEAR(m.a1.pitch, c.a1, 1e-5f);
    EXPECT_NEAR(m.a2.pitch, c.a2, 1e-5f);
    EXPECT_NEAR(m.a3.pitch, c.a3, 1e-5f);
  }
}

class CarEngineAudioTest : public testing_support::CarSoundFixture {
 protected:
  CarEngineAudio& makeEngine() {
    auto* e = scene().createObject("CarEngine").addComponent<CarEngineAudio>();
    // The clips are set after the component is added, so they must be in place before the first
    // step.
    e->engineA1 = clip("a1");
    e->engineA2 = clip("a2");
    e->engineA3 = clip("a3");
    e->audioMixer = std::make_shared<engine::AudioMixerGroup>("Engine", nullptr);
    return *e;
  }
};

TEST_F(CarEngineAudioTest, LayersFollowTheCarAndPanAwayFromTheSteering) {
  makeCar();
  CarEngineAudio& e = makeEngine();
  drivetrain->speed = 300.f;
  // 3500 of 7000 revs is a fraction of 0.5, which gives the first layer the pitch of 1.05 checked
  // below.
  drivetrain->engineRPM = 3500.f;
  drivetrain->maximumEngineRPM = 7000.f;
  drivetrain->inputSteerdamp = 0.8f;
  step(2);
  ASSERT_TRUE(e.engineA1Source && e.engineA2Source && e.engineA3Source);
  for (engine::AudioSource* s :
       {e.engineA1Source.get(), e.engineA2Source.get(), e.engineA3Source.get()}) {
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(s->loop);
    EXPECT_EQ(s->spatialBlend, 0.f);
    EXPECT_EQ(s->outputAudioMixerGroup, e.audioMixer);
    EXPECT_EQ(&s->gameObject(), &e.gameObject());
  }
  EXPECT_EQ(e.engineA1Source->clip, e.engineA1);
  EXPECT_EQ(e.engineA3Source->clip, e.engineA3);
  EXPECT_NEAR(e.engineA1Source->volume, 0.f, 1e-5f);
  EXPECT_NEAR(e.engineA2Source->volume, 0.2f / 3.f, 1e-5f);
  EXPECT_NEAR(e.engineA3Source->volume, 0.1f, 1e-5f);
  EXPECT_NEAR(e.engineA1Source->pitch, 1.05f, 1e-5f);

  // The pan eases toward the opposite of the steering, not at once.
  EXPECT_LT(e.panning, 0.f);
  EXPECT_GT(e.panning, -0.8f);
  step(300);  // 5 s
  EXPECT_NEAR(e.panning, -0.8f, 1e-3f);
  EXPECT_NEAR(e.engineA2Source->panStereo, -0.8f, 1e-3f);
}

TEST_F(CarEngineAudioTest, WithoutACarTheLayersHoldAndNothingBreaks) {
  CarEngineAudio& e = makeEngine();
  step(3);
  EXPECT_FALSE(loop.faulted());
  EXPECT_TRUE(e.engineA1Source->isPlaying());
  // A mix for speed 0 would have set this to 0, so 1 shows that no mix was written.
  EXPECT_EQ(e.engineA1Source->volume, 1.f);  // untouched until a car appears
}

TEST_F(CarEngineAudioTest, MissingGameControllerStopsTheGameNamingBoth) {
  engine::Destroy(&controller->gameObject());
  // Lets the controller disappear before the engine is made and looks for it.
  step(1);
  makeEngine();
  step(1);
  ASSERT_TRUE(loop.faulted());
  EXPECT_NE(loop.faultMessage().find("GameController"), std::string::npos);
  EXPECT_NE(loop.faultMessage().find("CarEngineAudio"), std::string::npos);
}

}  // namespace
