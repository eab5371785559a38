#include "content/music/Soundtrack.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <numeric>
#include <thread>

#include "content/music/SongCatalogue.h"
#include "content/music/SongRenderer.h"
#include "engine/core/Log.h"

namespace content {
namespace {

struct State {
  std::mutex mutex;
  std::thread worker;
  std::atomic<bool> stop{false};
  std::atomic<bool> done{false};
  bool enabled = false;
  std::vector<game::Sound> songs;

  ~State() {
    stop = true;
    if (worker.joinable()) worker.join();
  }
};

State& state() {
  static State s;
  return s;
}

void render() {
  State& s = state();
  // One song in memory at a time: each becomes a clip as soon as it is done,
  // and the clip keeps the song as 16-bit samples. The longest songs go first,
  // while few clips are kept: a song's working buffer grows with its length,
  // and the peak memory is that buffer on top of the clips already made.
  const SongRenderer renderer(32000);
  const std::vector<SongDescription> songs = gameSongs();
  std::vector<size_t> order(songs.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&songs](size_t a, size_t b) {
    return songs[a].seconds() > songs[b].seconds();
  });
  std::vector<game::Sound> made(songs.size());
  for (size_t index : order) {
    if (s.stop) break;
    const SongDescription& song = songs[index];
    const Pcm pcm = renderer.renderMono(song, &s.stop);
    if (s.stop || pcm.samples.empty()) break;
    game::Sound& sound = made[index];
    sound.FirstTitle = song.firstTitle;
    sound.SecondTitle = song.secondTitle;
    sound.clip = std::make_shared<engine::AudioClip>(sound.FirstTitle, pcm.channels, pcm.sampleRate,
                                                     pcm.samples);
  }
  std::lock_guard<std::mutex> lock(s.mutex);
  s.songs = std::move(made);
  s.done = !s.stop;
}

}  // namespace

void Soundtrack::enable() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.enabled) return;
  s.enabled = true;
  s.worker = std::thread(render);
}

bool Soundtrack::enabled() {
  std::lock_guard<std::mutex> lock(state().mutex);
  return state().enabled;
}

bool Soundtrack::ready() {
  return state().done;
}

void Soundtrack::waitReady() {
  State& s = state();
  if (!enabled()) return;
  while (!s.done && !s.stop) std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

std::vector<game::Sound> Soundtrack::sounds() {
  std::lock_guard<std::mutex> lock(state().mutex);
  return state().done ? state().songs : std::vector<game::Sound>{};
}

void Soundtrack::shutdown() {
  State& s = state();
  s.stop = true;
  if (s.worker.joinable()) s.worker.join();
}

}  // namespace content
