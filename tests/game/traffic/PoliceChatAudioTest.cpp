/*
 * Checks that a radio picks a clip, sets its source up and starts it as soon as it is built, with
 * no frame run in between. The draws must therefore be queued before makeRadio is called. A radio
 * given too few clips halts the game loop with a message that names its object.
 */
#include "game/traffic/PoliceChatAudio.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "tests/game/traffic/TrafficFixture.h"

using namespace engine;
using namespace game;

namespace {

class PoliceChatAudioTest : public testing_support::TrafficFixture {
 protected:
  PoliceChatAudio& makeRadio(int clips, const AudioMixerGroupPtr& group = nullptr) {
    BuildScope build(scene());
    GameObject& o = scene().createObject("Radio");
    // Off, so that a playing source can only have been started by the radio itself.
    o.addComponent<AudioSource>()->playOnAwake = false;
    auto* radio = o.addComponent<PoliceChatAudio>();
    for (int i = 0; i < clips; ++i) radio->clips.push_back(clip("radio" + std::to_string(i)));
    radio->audioMixer = group;
    return *radio;
  }
};

TEST_F(PoliceChatAudioTest, PlaysOneOfFourClipsQuietlyAndALittleOffPitch) {
  AudioMixer mixer("Mixer");
  const AudioMixerGroupPtr police = mixer.addGroup("Police");
  struct Case {
    float draw;  // from -0.4..3.4, rounded halves to even
    int clip;
    float pitch;
  };
  // Halves go to the even neighbour: 0.5 gives clip 0, while 1.5 and 2.5 both give clip 2. The
  // ends of the range, -0.4 and 3.4, round to 0 and 3, so the index stays within the four clips.
  const Case cases[] = {{-0.4f, 0, 0.95f}, {0.5f, 0, 1.f}, {0.6f, 1, 1.05f}, {1.5f, 2, 0.97f},
                        {2.5f, 2, 1.02f},  {2.6f, 3, 1.f}, {3.4f, 3, 0.99f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    Random::queue({c.draw, c.pitch});
    PoliceChatAudio& radio = makeRadio(4, police);
    const AudioSource& s = *radio.sound;
    ASSERT_TRUE(s.clip);
    EXPECT_EQ(s.clip, radio.clips[c.clip]);
    EXPECT_EQ(s.outputAudioMixerGroup, police);
    EXPECT_FLOAT_EQ(s.volume, 0.15f);
    EXPECT_FLOAT_EQ(s.pitch, c.pitch);
    EXPECT_TRUE(s.isPlaying());
    // Exactly two values are drawn, the clip and then the pitch.
    EXPECT_EQ(Random::queued(), 0u);
  }
}

TEST_F(PoliceChatAudioTest, ARadioWithTooFewClipsStopsTheGameNamingIt) {
  makeRadio(3);
  frames(2);
  EXPECT_TRUE(loop.faulted());
  EXPECT_NE(loop.faultMessage().find("Radio"), std::string::npos);
}

}  // namespace
