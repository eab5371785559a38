#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "content/audio/Pcm.h"
#include "content/audio/songs/SongDescription.h"
#include "content/audio/songs/SongRenderer.h"

namespace content {

// The soundtrack's songs, rendered on demand on a background thread so the
// game never waits for one in a frame. Ask for a song with request(), poll
// ready(), then take it with get(). Only the `keep` most recently used songs
// stay in memory (a song is tens of megabytes); one asked for again after it
// was dropped is rendered again.
class SongLibrary {
 public:
  explicit SongLibrary(std::vector<SongDescription> songs, int sampleRate = 32000,
                       std::size_t keep = 2);
  // The game's own soundtrack.
  SongLibrary();
  // Stops a render in progress and waits for the worker to finish.
  ~SongLibrary();
  SongLibrary(const SongLibrary&) = delete;
  SongLibrary& operator=(const SongLibrary&) = delete;

  std::size_t count() const { return songs_.size(); }
  // The song's description: its two title lines are firstTitle and secondTitle.
  // These and the calls below throw std::out_of_range for an index past the list.
  const SongDescription& song(std::size_t index) const;

  // Starts rendering the song in the background unless it is ready or on its way.
  void request(std::size_t index);
  bool ready(std::size_t index) const;
  // The rendered song, or null while it is not ready.
  std::shared_ptr<const Pcm> get(std::size_t index);
  // Requests the song and blocks until it is ready.
  std::shared_ptr<const Pcm> wait(std::size_t index);
  // How many times the song has been rendered so far.
  int renders(std::size_t index) const;
  int sampleRate() const { return renderer_.sampleRate(); }

 private:
  struct Slot {
    std::shared_ptr<const Pcm> pcm;
    bool queued = false;
    int renders = 0;
    uint64_t lastUse = 0;
  };

  void check(std::size_t index) const;
  void work();
  void dropOldest(std::size_t except);

  std::vector<SongDescription> songs_;
  SongRenderer renderer_;
  std::size_t keep_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Slot> slots_;
  std::deque<std::size_t> queue_;
  uint64_t useClock_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread worker_;
};

}  // namespace content
