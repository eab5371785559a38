// Cost of making the game's sounds and songs. With --write-wavs DIR it also
// writes every sound and the songs as WAV files to listen to.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <iostream>

#include "content/audio/SoundBank.h"
#include "content/audio/WavWriter.h"
#include "content/audio/songs/SongCatalogue.h"
#include "content/audio/songs/SongRenderer.h"

namespace {

void BM_SoundBankAll(benchmark::State& state) {
  for (auto _ : state) {
    content::SoundBank bank;
    for (const auto& name : bank.names()) benchmark::DoNotOptimize(bank.get(name));
  }
}
BENCHMARK(BM_SoundBankAll)->Unit(benchmark::kMillisecond);

void BM_EngineLayer(benchmark::State& state) {
  for (auto _ : state) {
    content::SoundBank bank;
    benchmark::DoNotOptimize(bank.get("engineA2"));
  }
}
BENCHMARK(BM_EngineLayer)->Unit(benchmark::kMillisecond);

// One full song at the game's rate; the argument is the song's index.
void BM_RenderSong(benchmark::State& state) {
  const content::SongDescription& song = content::gameSongs()[std::size_t(state.range(0))];
  const content::SongRenderer renderer;
  double seconds = 0.0;
  for (auto _ : state) {
    const content::Pcm pcm = renderer.render(song);
    seconds = pcm.seconds();
    benchmark::DoNotOptimize(pcm.samples.data());
  }
  state.counters["song_seconds"] = seconds;
  state.SetLabel(song.firstTitle);
}
BENCHMARK(BM_RenderSong)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(1);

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
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--write-wavs") == 0) return writeWavs(argv[i + 1]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
