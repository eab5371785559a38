/*
 * Renders the game's songs on one background thread and hands them out as mono clips once the
 * whole set is complete. enable() starts the worker, which takes the catalogue in order, stores
 * the finished list under the mutex and then sets done. The readers look at that flag, so they
 * never get a partial list. shutdown() sets stop, which the worker polls while it waits for a
 * song, and joins it.
 */
#include "content/audio/Soundtrack.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

#include "content/audio/songs/SongCatalogue.h"
#include "content/audio/songs/SongLibrary.h"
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

  // Destroying a thread that is still joinable would terminate the program.
  ~State() {
    stop = true;
    if (worker.joinable()) worker.join();
  }
};

State& state() {
  static State s;
  return s;
}

// Averages the channels, so a frame of 0.5 and -0.1 becomes 0.2 and the sum cannot exceed the
// loudest channel. Zero channels give an empty clip.
engine::AudioClipPtr monoClip(const std::string& name, const Pcm& pcm) {
  const int channels = pcm.channels;
  const size_t frames = channels > 0 ? pcm.samples.size() / static_cast<size_t>(channels) : 0;
  std::vector<float> mono(frames);
  for (size_t f = 0; f < frames; ++f) {
    float sum = 0.f;
    for (int c = 0; c < channels; ++c) sum += pcm.samples[f * channels + c];
    mono[f] = sum / static_cast<float>(channels);
  }
  return std::make_shared<engine::AudioClip>(name, 1, pcm.sampleRate, std::move(mono));
}

void render() {
  State& s = state();
  // One song kept at a time: each is turned into a clip as soon as it is done.
  SongLibrary songs(gameSongs(), 32000, 1);
  std::vector<game::Sound> made;
  for (size_t i = 0; i < songs.count() && !s.stop; ++i) {
    songs.request(i);
    while (!songs.ready(i) && !s.stop) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::shared_ptr<const Pcm> pcm = songs.get(i);
    if (!pcm) break;  // stopped: the library's destructor ends the render
    game::Sound sound;
    sound.FirstTitle = songs.song(i).firstTitle;
    sound.SecondTitle = songs.song(i).secondTitle;
    sound.clip = monoClip(sound.FirstTitle, *pcm);
    made.push_back(std::move(sound));
  }
  std::lock_guard<std::mutex> lock(s.mutex);
  s.songs = std::move(made);
  // Set after the list is in place; a stopped render leaves it false.
  s.done = !s.stop;
}

}  // namespace

void Soundtrack::enable() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Assigning to a running std::thread would terminate the program, so a second call must stop
  // here.
  if (s.enabled) return;
  s.enabled = true;
  s.worker = std::thread(render);
}

bool Soundtrack::enabled() {
  std::lock_guard<std::mutex> lock(state().mutex);
  return state().enabled;
}

bool Soundtrack::ready() { return state().done; }

void Soundtrack::waitReady() {
  State& s = state();
  // With no worker started, nothing would ever end the loop below.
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
