// Cost of making the game's sounds (the songs are timed in song_render). With
// --write-wavs DIR it also writes every sound and the songs as WAV files to
// listen to.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <iostream>

#include "content/sound/SoundBank.h"
#include "content/sound/WavWriter.h"
#include "content/music/SongCatalogue.h"
#include "content/music/SongRenderer.h"

namespace {

// The bank is built inside the timed loop, so an iteration pays for its construction as well as
// for getting each name it lists.
void BM_SoundBankAll(benchmark::State& state) {
  for (auto _ : state) {
    content::SoundBank bank;
    for (const auto& name : bank.names()) benchmark::DoNotOptimize(bank.get(name));
  }
}
BENCHMARK(BM_SoundBankAll)->Unit(benchmark::kMillisecond);

// One sound by itself, again from a new bank per iteration, so nothing an earlier bank kept can
// shorten the time.
void BM_EngineLayer(benchmark::State& state) {
  for (auto _ : state) {
    content::SoundBank bank;
    benchmark::DoNotOptimize(bank.get("engineA2"));
  }
}
BENCHMARK(BM_EngineLayer)->Unit(benchmark::kMillisecond);

// Returns the process exit code: 1 at the first file that cannot be written, leaving the earlier
// ones on disk. A directory that already exists is fine.
int writeWavs(const std::string& dir) {
  std::filesystem::create_directories(dir);
  content::SoundBank bank;
  for (const auto& name : bank.names()) {
    const std::string path = dir + "/" + name + ".wav";
    if (!content::WavWriter::write(path, *bank.get(name))) {
      std::cerr << "cannot write " << path << "\n";
      return 1;
    }
  }
  const content::SongRenderer renderer;
  const auto& songs = content::gameSongs();
  for (std::size_t i = 0; i < songs.size(); ++i) {
    // File numbers start at 1, so songs[0] becomes song1.wav.
    const std::string path = dir + "/song" + std::to_string(i + 1) + ".wav";
    if (!content::WavWriter::write(path, renderer.render(songs[i]))) {
      std::cerr << "cannot write " << path << "\n";
      return 1;
    }
  }
  std::cout << "wrote " << bank.names().size() << " sounds and " << songs.size() << " songs to "
            << dir << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The bound keeps argv[i + 1] valid; the flag as last argument, with no directory after it, is
  // not matched here. A match returns before any benchmark runs.
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--write-wavs") == 0) return writeWavs(argv[i + 1]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
