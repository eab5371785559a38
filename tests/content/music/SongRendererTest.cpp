#include "content/music/SongRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/sound/AudioChecks.h"
#include "content/music/ShortSong.h"
#include "content/music/SongCatalogue.h"

namespace {

double dbfs(double level) {
  return 20.0 * std::log10(std::max(level, 1e-12));
}

// The one full song of the suite: the shortest, at a low rate to keep the
// test quick; its form and levels are the same at every rate.
TEST(SongRenderer, AFullSongHasItsLengthPlaysThroughAndEndsInSilence) {
  const auto& songs = content::gameSongs();
  const auto& song = *std::min_element(songs.begin(), songs.end(),
                                       [](auto& a, auto& b) { return a.seconds() < b.seconds(); });
  const int rate = 12000;
  const content::Pcm pcm = content::SongRenderer(rate).render(song);
  ASSERT_EQ(pcm.channels, 2);
  EXPECT_NEAR(pcm.seconds(), song.seconds(), 1.0 / rate);
  EXPECT_LE(pcm.peak(), 1.0f);
  EXPECT_NEAR(dbfs(pcm.peak()), -1.0, 0.05);

  for (int c = 0; c < 2; ++c) {
    const auto x = audio_checks::channel(pcm, c);
    // Any ten seconds, slid by one, is music, up to the last few seconds
    // where the final chord dies away.
    const std::size_t window = 10 * rate;
    for (std::size_t from = 0; from + window <= x.size() - std::size_t(3 * rate); from += rate)
      ASSERT_GT(dbfs(audio_checks::rms(x, from, window)), -40.0)
          << "channel " << c << " quiet from " << from / rate << " s";
    EXPECT_LT(dbfs(audio_checks::rms(x, x.size() - rate / 20, rate / 20)), -50.0);
    EXPECT_LT(std::fabs(x.front()), 0.01f);
  }
}

// The mix carries no offset: every second of every channel averages about zero,
// in the song whose lead is a pulse and in a short song given one. (Pulse voices
// once left 0.08 of full scale on some seconds.)
TEST(SongRenderer, NoSecondOfTheMixCarriesAnOffset) {
  const auto& songs = content::gameSongs();
  const auto pulseLead = std::find_if(songs.begin(), songs.end(), [](const auto& s) {
    return s.leadWaveform == content::Waveform::Pulse;
  });
  ASSERT_NE(pulseLead, songs.end());
  content::SongDescription shortPulse = shortSong();
  shortPulse.leadWaveform = content::Waveform::Pulse;
  const int rate = 8000;
  for (const content::SongDescription& song : {*pulseLead, shortPulse}) {
    SCOPED_TRACE(song.firstTitle);
    const content::Pcm pcm = content::SongRenderer(rate).render(song);
    for (int c = 0; c < 2; ++c) {
      const auto x = audio_checks::channel(pcm, c);
      double worst = 0.0;
      for (std::size_t from = 0; from + rate <= x.size(); from += rate) {
        const std::vector<float> second(x.begin() + std::ptrdiff_t(from),
                                        x.begin() + std::ptrdiff_t(from + rate));
        worst = std::max(worst, std::fabs(audio_checks::mean(second)));
      }
      EXPECT_LT(worst, 0.01) << "channel " << c;
      EXPECT_LT(std::fabs(audio_checks::mean(x)), 0.0005) << "channel " << c;
    }
  }
}

TEST(SongRenderer, RendersTheSameSamplesEveryTime) {
  const content::SongRenderer renderer(32000);
  const content::Pcm a = renderer.render(shortSong());
  const content::Pcm b = renderer.render(shortSong());
  ASSERT_GT(a.frames(), 0u);
  EXPECT_TRUE(a.samples == b.samples);
  EXPECT_FALSE(a.samples == renderer.render(shortSong(8)).samples);
}

TEST(SongRenderer, StopsEarlyWhenCancelled) {
  const std::atomic<bool> cancel{true};
  const content::Pcm pcm = content::SongRenderer(16000).render(shortSong(), &cancel);
  EXPECT_EQ(pcm.frames(), 0u);
}

// The band plays a block at a time; where the blocks fall must not be heard.
TEST(SongRenderer, TheBlockLengthDoesNotChangeASample) {
  const int rate = 16000;
  const content::SongDescription song = shortSong();
  const content::Pcm whole =
      content::SongRenderer(rate, std::size_t(song.seconds() * rate) + 1).render(song);
  ASSERT_GT(whole.frames(), 0u);
  for (std::size_t block :
       {std::size_t(16000), std::size_t(4096), std::size_t(777), std::size_t(31)}) {
    SCOPED_TRACE(block);
    const content::Pcm pcm = content::SongRenderer(rate, block).render(song);
    ASSERT_EQ(pcm.samples.size(), whole.samples.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < pcm.samples.size(); ++i)
      differing += pcm.samples[i] != whole.samples[i];
    EXPECT_EQ(differing, 0u);
  }
}

TEST(SongRenderer, MonoIsTheMeanOfTheStereoMix) {
  const content::SongRenderer renderer(16000);
  const content::Pcm stereo = renderer.render(shortSong());
  const content::Pcm mono = renderer.renderMono(shortSong());
  ASSERT_EQ(mono.channels, 1);
  EXPECT_EQ(mono.sampleRate, 16000);
  ASSERT_EQ(mono.frames(), stereo.frames());
  std::size_t differing = 0;
  for (std::size_t f = 0; f < mono.frames(); ++f)
    differing += mono.samples[f] != (stereo.at(f, 0) + stereo.at(f, 1)) / 2.f;
  EXPECT_EQ(differing, 0u);
  EXPECT_GT(mono.peak(), 0.5f);

  const std::atomic<bool> cancel{true};
  EXPECT_EQ(renderer.renderMono(shortSong(), &cancel).frames(), 0u);
}

}  // namespace
