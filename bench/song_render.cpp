// Cost of playing the game's songs: time per song and the memory the band
// holds while it plays, beside the finished song itself.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "content/music/SongCatalogue.h"
#include "content/music/SongMixer.h"
#include "content/music/SongRenderer.h"

namespace {

constexpr int kRate = 32000;  // the game's song rate, Hz
constexpr double kMegabyte = 1024.0 * 1024.0;

// The whole render the game does for a song, mono as it keeps it; the argument is the song's index.
void BM_RenderSongMono(benchmark::State& state) {
  const content::SongDescription& song = content::gameSongs()[std::size_t(state.range(0))];
  const content::SongRenderer renderer(kRate);
  double seconds = 0.0;
  for (auto _ : state) {
    const content::Pcm pcm = renderer.renderMono(song);
    seconds = pcm.seconds();
    benchmark::DoNotOptimize(pcm.samples.data());
  }
  state.counters["song_seconds"] = seconds;
  // The stereo mix the finishing steps work on: the one buffer as long as the song.
  state.counters["song_buffer_MB"] = seconds * kRate * 2 * sizeof(float) / kMegabyte;
  state.SetLabel(song.firstTitle);
}
BENCHMARK(BM_RenderSongMono)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(1);

// The band alone, block by block, with the most it held at any moment.
void BM_SongMixerHeld(benchmark::State& state) {
  const content::SongDescription& song = content::gameSongs()[std::size_t(state.range(0))];
  std::size_t mostHeld = 0;
  for (auto _ : state) {
    content::SongMixer band(song, kRate, kRate);
    while (!band.finished()) {
      benchmark::DoNotOptimize(band.next().left.data());
      mostHeld = std::max(mostHeld, band.heldSamples());
    }
  }
  state.counters["held_MB"] = double(mostHeld) * sizeof(float) / kMegabyte;
  state.SetLabel(song.firstTitle);
}
BENCHMARK(BM_SongMixerHeld)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
