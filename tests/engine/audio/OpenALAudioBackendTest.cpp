/*
 * Plays a sine tone through the OpenAL backend and measures the samples that come out. SetUp
 * installs a loopback backend and one speaker; each test sets up the source, calls play(), then
 * render() pushes the parameters and pulls a stretch of stereo output, which rms turns into a
 * loudness per side. Playback moves on by what is rendered, so the tests need no real waiting.
 */
#include "engine/audio/OpenALAudioBackend.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "tests/engine/ui/FrameFixture.h"

namespace {

using engine::OpenALAudioBackend;

std::shared_ptr<engine::AudioClip> tone(double seconds, float hz = 440.f) {
  const int rate = 48000;
  std::vector<float> s(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(2.f * 3.14159265f * hz * i / rate);
  return std::make_shared<engine::AudioClip>("tone", 1, rate, std::move(s));
}

struct Loudness {
  double left = 0, right = 0;
};

// Takes interleaved left and right samples. The divisor is at least 1, so an empty buffer gives 0
// on both sides instead of a division by zero.
Loudness rms(const std::vector<float>& stereo) {
  Loudness l;
  for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
    l.left += stereo[i] * stereo[i];
    l.right += stereo[i + 1] * stereo[i + 1];
  }
  const double n = std::max<size_t>(1, stereo.size() / 2);
  l.left = std::sqrt(l.left / n);
  l.right = std::sqrt(l.right / n);
  return l;
}

// The real mixer, rendered through OpenAL Soft's loopback device (no sound card).
class OpenALAudioBackendTest : public testing_support::FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    auto b = OpenALAudioBackend::openLoopback("-");
    ASSERT_TRUE(b) << "OpenAL Soft loopback unavailable";
    // The raw pointer is taken before the move, because Audio owns the backend from the next line
    // on and the tests still need it for renderInto.
    backend = b.get();
    engine::Audio::useBackend(std::move(b));
    auto& o = scene().createObject("Speaker");
    source = o.addComponent<engine::AudioSource>();
    source->playOnAwake = false;
  }
  std::vector<float> render(double seconds) {
    engine::Audio::update(0.0);  // push the sources' parameters
    std::vector<float> out;
    // The count is in frames, not samples: each one yields a left and a right value in out.
    backend->renderInto(out, static_cast<int>(seconds * OpenALAudioBackend::kLoopbackRate));
    return out;
  }
  OpenALAudioBackend* backend = nullptr;
  engine::AudioSource* source = nullptr;
};

TEST_F(OpenALAudioBackendTest, PanPutsTheSoundOnOneSide) {
  source->clip = tone(1.0);
  source->loop = true;
  source->panStereo = -1.f;
  source->play();
  const Loudness left = rms(render(0.2));
  // The tone peaks at 0.5, an RMS of about 0.35 before panning. This floor makes sure there is
  // real sound before the two sides are compared.
  EXPECT_GT(left.left, 0.1);
  EXPECT_GT(left.left, 3.0 * left.right);

  source->panStereo = 1.f;
  const Loudness right = rms(render(0.2));
  EXPECT_GT(right.right, 3.0 * right.left);

  source->panStereo = 0.f;
  // The output is thrown away, so the glide from the right does not weigh on the balance measured
  // next.
  render(0.05);  // OpenAL glides to a new pan over a few milliseconds
  const Loudness centre = rms(render(0.2));
  EXPECT_NEAR(centre.left, centre.right, 0.05 * centre.left);
}

TEST_F(OpenALAudioBackendTest, VolumeZeroIsSilent) {
  source->clip = tone(1.0);
  source->volume = 0.f;
  source->play();
  const Loudness l = rms(render(0.1));
  EXPECT_LT(l.left + l.right, 1e-4);
}

TEST_F(OpenALAudioBackendTest, ClockMatchesTheSilentBackend) {
  source->clip = tone(0.5);
  source->pitch = 2.f;
  source->play();
  render(0.1);
  EXPECT_TRUE(source->isPlaying());
  // 0.1 s rendered at pitch 2 moves the clip on by 0.2 s. The 0.5 s clip therefore lasts 0.25 s of
  // output.
  EXPECT_NEAR(source->time(), 0.2, 0.01);
  render(0.2);  // 0.6 s of clip at pitch 2: past the end
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.f);
}

}  // namespace
