/*
 * Checks an audio source from two sides: its playback clock and the parameters worked out for its
 * voice. The clock tests play silent clips of known length, step the frame fixture and compare
 * time() and isPlaying() with the seconds that should have passed. The parameter tests play
 * nothing; they set fields on a source and read the gain, pitch and direction that
 * Audio::paramsFor derives from them, the mixer group and the listener.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/core/QuatMath.h"
#include "tests/engine/ui/FrameFixture.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;

// A mono clip whose length is exact in samples: 30 s at 48000 Hz is 1,440,000 zeros. The clock
// tests need only the length, not the sound.
std::shared_ptr<AudioClip> silence(double seconds, int rate = 48000) {
  return std::make_shared<AudioClip>("silence", 1, rate,
                                     std::vector<float>(static_cast<size_t>(seconds * rate)));
}

class AudioSourceTest : public testing_support::FrameFixture {
 protected:
  // Turns playOnAwake off and sets the clip before any play(), so a source made here starts only
  // when the test asks for it. The scene's object holds the component, so the reference is good
  // until that object is destroyed.
  AudioSource& makeSource(std::shared_ptr<AudioClip> clip, bool play = false) {
    auto& o = scene().createObject("Speaker");
    auto* s = o.addComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = std::move(clip);
    if (play) s->play();
    return *s;
  }
};

struct ClockCase {
  const char* name;
  float pitch;
  bool loop;
  int frames;  // at 60 frames per second
  bool playing;
  double position;  // seconds
};

// The silent backend keeps a clip's clock the way a device would.
TEST_F(AudioSourceTest, SilentBackendAdvancesWithTimeAndPitch) {
  const ClockCase cases[] = {
      {"half way", 1.f, false, 900, true, 15.0},
      {"just before the end", 1.f, false, 1799, true, 1799.0 / 60.0},
      {"at the end it stops and rewinds", 1.f, false, 1800, false, 0.0},
      {"pitch 2 just before 15 s", 2.f, false, 899, true, 2.0 * 899.0 / 60.0},
      {"pitch 2 ends at 15 s", 2.f, false, 900, false, 0.0},
      {"a loop wraps past its end", 1.f, true, 1860, true, 1.0},
      {"pitch 0 stands still", 0.f, false, 600, true, 0.0},
  };
  // Position is frames / 60 * pitch, taken against the 30 s clip. 1860 frames are 31 s, which a
  // loop wraps to 1 s; 900 frames at pitch 2 are 30 s, which ends the clip and puts the clock back
  // to 0.
  for (const ClockCase& c : cases) {
    SCOPED_TRACE(c.name);
    AudioSource& s = makeSource(silence(30.0));
    s.pitch = c.pitch;
    s.loop = c.loop;
    s.play();
    // Checked before stepping, so a case that expects a stopped source can't pass because it never
    // started.
    ASSERT_TRUE(s.isPlaying());
    step(c.frames);
    EXPECT_EQ(s.isPlaying(), c.playing);
    EXPECT_NEAR(s.time(), c.position, 1e-3);
    engine::Destroy(&s.gameObject());
    // Destroy takes effect at the end of a frame, so one more step clears this speaker before the
    // next case adds its own.
    step();
  }
}

TEST_F(AudioSourceTest, ClockFollowsRealTime) {
  AudioSource& s = makeSource(silence(30.0), true);
  engine::Time::setTimeScale(0.25f);  // slow motion does not slow the music
  step(60);
  EXPECT_NEAR(s.time(), 1.0, 1e-3);
  // The clock must gain the full 0.5 s. With the frame step capped at 0.333 s, as game time is, it
  // would read 1.333 instead of 1.5.
  step(1, 0.5);  // a hitch longer than the longest frame step: the device played on
  EXPECT_NEAR(s.time(), 1.5, 1e-3);
}

TEST_F(AudioSourceTest, PlayRestartsAndSetTimeSeeks) {
  AudioSource& s = makeSource(silence(30.0), true);
  step(120);
  // The source is 2 s in and still playing here; play() starts it again from 0 rather than
  // carrying on.
  s.play();
  EXPECT_NEAR(s.time(), 0.0, 1e-6);
  s.setTime(20.f);
  step(60);
  EXPECT_NEAR(s.time(), 21.0, 1e-3);
  // Pausing keeps the position, so 60 paused frames leave it at 21 s and unPause() goes on from
  // there. stop() differs in that it also rewinds to 0.
  s.pause();
  step(60);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_NEAR(s.time(), 21.0, 1e-3);
  s.unPause();
  step(60);
  EXPECT_NEAR(s.time(), 22.0, 1e-3);
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.time(), 0.f);
}

TEST_F(AudioSourceTest, PlayOnAwakeFollowsActivation) {
  auto& o = scene().createObject("Ambience");
  // The object is made inactive first, so clip and loop are in place before the component wakes.
  // Activation is then what starts the sound.
  o.setActive(false);
  auto* s = o.addComponent<AudioSource>();
  s->clip = silence(5.0);
  s->loop = true;
  EXPECT_FALSE(s->isPlaying());
  o.setActive(true);
  EXPECT_TRUE(s->isPlaying());
  step(30);
  // Only 0.5 s of a looping clip has played, so it is the deactivation that stops it, not the end
  // of the clip. With playOnAwake off, the next activation leaves it stopped.
  o.setActive(false);
  EXPECT_FALSE(s->isPlaying());
  s->playOnAwake = false;
  o.setActive(true);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, NoClipPlaysNothing) {
  AudioSource& s = makeSource(nullptr, true);
  step(10);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.time(), 0.f);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOldOne) {
  AudioSource& s = makeSource(silence(30.0), true);
  step(30);
  s.clip = silence(10.0);
  // The swap is checked after one frame. The source does not slide over to the new clip; it needs
  // a new play(), which begins at 0.
  step();
  EXPECT_FALSE(s.isPlaying());
  s.play();
  step(60);
  EXPECT_NEAR(s.time(), 1.0, 1e-3);
}

TEST_F(AudioSourceTest, LevelMixesVolumeGroupAndDistance) {
  auto mixer = std::make_shared<engine::AudioMixer>("Main");
  auto sfx = mixer->addGroup("SFX");
  mixer->exposeParameter("Volume", sfx);
  ASSERT_TRUE(mixer->setFloat("Volume", -6.0206f));
  mixer->master()->setVolumeDb(-6.0206f);

  AudioSource& s = makeSource(silence(1.0));
  s.volume = 0.8f;
  s.outputAudioMixerGroup = sfx;
  // The master and SFX each halve the level, so the gain is 0.8 * 0.5 * 0.5 = 0.2.
  EXPECT_NEAR(engine::Audio::paramsFor(s).gain, 0.8f * 0.25f, 1e-4);

  // Without a group the mixer no longer counts, which the distance checks below rely on: they
  // expect to start from a gain of 1.
  s.outputAudioMixerGroup = nullptr;
  s.mute = true;
  EXPECT_EQ(engine::Audio::paramsFor(s).gain, 0.f);
  s.mute = false;

  s.volume = 1.f;
  s.transform().setPosition({10.f, 0.f, 0.f});
  s.spatialBlend = 1.f;
  EXPECT_NEAR(engine::Audio::paramsFor(s).gain, 0.1f, 1e-5);  // 1 m / 10 m
  s.spatialBlend = 0.5f;
  // Half way between the flat gain of 1 and the distance gain of 0.1: 0.5 * 1 + 0.5 * 0.1 = 0.55.
  EXPECT_NEAR(engine::Audio::paramsFor(s).gain, 0.55f, 1e-5);
}

TEST_F(AudioSourceTest, DirectionBlendsPanWithPosition) {
  AudioSource& s = makeSource(silence(1.0));
  s.panStereo = 1.f;
  engine::Vec3 d = engine::Audio::paramsFor(s).direction;
  // Full pan puts the sound 60 degrees to the right of straight ahead, and ahead is -z: x = sin 60
  // = 0.866, z = -cos 60 = -0.5.
  EXPECT_NEAR(d.x, std::sin(60.f * 3.14159265f / 180.f), 1e-4);
  EXPECT_NEAR(d.z, -0.5f, 1e-4);

  // Fully positional: a sound 5 m to the listener's right is heard on the right,
  // whatever the pan; a listener turned round hears it on the left.
  s.panStereo = -1.f;
  s.spatialBlend = 1.f;
  s.transform().setPosition({5.f, 0.f, 0.f});
  d = engine::Audio::paramsFor(s).direction;
  EXPECT_NEAR(d.x, 1.f, 1e-4);
  auto& camera = scene().createObject("CarCamera");
  camera.setTag("MainCamera");
  camera.transform().setRotation(engine::QuatMath::Euler(0.f, 180.f, 0.f));
  d = engine::Audio::paramsFor(s).direction;
  EXPECT_NEAR(d.x, -1.f, 1e-4);
  // An explicit listener wins over the camera.
  auto& ears = scene().createObject("Ears");
  ears.addComponent<engine::AudioListener>();
  d = engine::Audio::paramsFor(s).direction;
  EXPECT_NEAR(d.x, 1.f, 1e-4);
}

// Limits are applied in the parameters handed to the voice: a negative pitch becomes 0, volume
// stops at 1, and a NaN pan counts as centre, which gives the straight-ahead direction z = -1.
TEST_F(AudioSourceTest, OutOfRangeValuesAreLimited) {
  AudioSource& s = makeSource(silence(1.0));
  s.pitch = -3.f;
  s.volume = 4.f;
  s.panStereo = NAN;
  const engine::VoiceParams p = engine::Audio::paramsFor(s);
  EXPECT_EQ(p.pitch, 0.f);
  EXPECT_EQ(p.gain, 1.f);
  EXPECT_NEAR(p.direction.z, -1.f, 1e-5);
}

}  // namespace
