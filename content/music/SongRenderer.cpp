#include "content/music/SongRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/music/SongMixer.h"
#include "content/sound/synth/Limiter.h"

namespace content {

namespace {

constexpr double kBodyLevel = 0.2;      // RMS of the song's louder half (about -14 dBFS)
constexpr float kPeakCeiling = 0.891f;  // -1 dBFS

// The loudness of the song's louder half: the RMS of its one-second stretches
// at the 75th percentile, so quiet intros and outros do not count.
double bodyLevel(const Pcm& mix) {
  const std::size_t second = std::size_t(mix.sampleRate) * 2;  // samples of both channels
  std::vector<double> levels;
  for (std::size_t from = 0; from + second <= mix.samples.size(); from += second) {
    double sum = 0.0;
    for (std::size_t i = from; i < from + second; ++i)
      sum += double(mix.samples[i]) * mix.samples[i];
    levels.push_back(std::sqrt(sum / double(second)));
  }
  if (levels.empty()) return 0.0;
  std::sort(levels.begin(), levels.end());
  return levels[levels.size() * 3 / 4];
}

bool cancelled(const std::atomic<bool>* cancel) {
  return cancel && cancel->load(std::memory_order_relaxed);
}

}  // namespace

Pcm SongRenderer::render(const SongDescription& song, const std::atomic<bool>* cancel) const {
  const int rate = sampleRate_;
  SongMixer band(song, rate, blockFrames_);
  // The finished song is the only buffer as long as the song.
  Pcm mix{rate, 2, std::vector<float>(2 * band.frames())};
  while (!band.finished()) {
    if (cancelled(cancel)) return Pcm{rate, 2, {}};
    const std::size_t from = band.position();
    const StereoBuffer& block = band.next();
    for (std::size_t k = 0; k < block.frames(); ++k) {
      mix.samples[2 * (from + k)] = block.left[k];
      mix.samples[2 * (from + k) + 1] = block.right[k];
    }
  }
  if (cancelled(cancel)) return Pcm{rate, 2, {}};

  removeDc(mix);
  // Every song as loud as the next (the game plays them all at one volume):
  // bring the body of the song to one level, let the limiter take the drum
  // peaks that rise above -1 dBFS, then set the peak there exactly.
  const double body = bodyLevel(mix);
  if (body > 0.0)
    for (float& v : mix.samples) v *= float(kBodyLevel / body);
  Limiter(kPeakCeiling).process(mix);
  fadeEdges(mix, 0.01, 2.5);
  normalizePeak(mix, -1.0);
  return mix;
}

Pcm SongRenderer::renderMono(const SongDescription& song, const std::atomic<bool>* cancel) const {
  Pcm pcm = render(song, cancel);
  const std::size_t frames = pcm.frames();
  // Frame f is written at f and read from 2f and 2f + 1, never behind.
  for (std::size_t f = 0; f < frames; ++f) {
    float sum = 0.f;
    sum += pcm.samples[2 * f];
    sum += pcm.samples[2 * f + 1];
    pcm.samples[f] = sum / 2.f;
  }
  pcm.samples.resize(frames);
  pcm.channels = 1;
  return pcm;
}

}  // namespace content
