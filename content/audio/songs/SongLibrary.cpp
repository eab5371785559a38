/*
 * One worker thread, started by the first request, renders queued songs in the order they were
 * asked for. The mutex guards the slots, the queue and the use clock, and changed_ signals both
 * ways: new requests wake the worker, finished songs wake wait().
 */
#include "content/audio/songs/SongLibrary.h"

#include <stdexcept>
#include <string>

#include "content/audio/songs/SongCatalogue.h"

namespace content {

// A keep of 0 is raised to 1. The slots are counted from the member songs_, as the parameter has
// already been moved from.
SongLibrary::SongLibrary(std::vector<SongDescription> songs, int sampleRate, std::size_t keep)
    : songs_(std::move(songs)),
      renderer_(sampleRate),
      keep_(std::max<std::size_t>(1, keep)),
      slots_(songs_.size()) {}

SongLibrary::SongLibrary() : SongLibrary(gameSongs()) {}

SongLibrary::~SongLibrary() {
  {
    // The flag is atomic so a render can poll it without the lock, but setting it under the lock
    // keeps a waiter from missing the notification.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void SongLibrary::check(std::size_t index) const {
  if (index >= songs_.size())
    throw std::out_of_range("SongLibrary: no song " + std::to_string(index) + " (there are " +
                            std::to_string(songs_.size()) + ")");
}

const SongDescription& SongLibrary::song(std::size_t index) const {
  check(index);
  return songs_[index];
}

void SongLibrary::request(std::size_t index) {
  check(index);
  std::lock_guard lock(mutex_);
  Slot& slot = slots_[index];
  // Stamped even when the song is ready or queued, so asking again protects it from being dropped.
  slot.lastUse = ++useClock_;
  if (slot.pcm || slot.queued) return;
  slot.queued = true;
  queue_.push_back(index);
  if (!worker_.joinable()) worker_ = std::thread(&SongLibrary::work, this);
  changed_.notify_all();
}

bool SongLibrary::ready(std::size_t index) const {
  check(index);
  std::lock_guard lock(mutex_);
  return slots_[index].pcm != nullptr;
}

std::shared_ptr<const Pcm> SongLibrary::get(std::size_t index) {
  check(index);
  std::lock_guard lock(mutex_);
  Slot& slot = slots_[index];
  if (slot.pcm) slot.lastUse = ++useClock_;
  return slot.pcm;
}

// Returns null if the library stops before the song is done.
std::shared_ptr<const Pcm> SongLibrary::wait(std::size_t index) {
  request(index);
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return slots_[index].pcm != nullptr || stopping_; });
  return slots_[index].pcm;
}

int SongLibrary::renders(std::size_t index) const {
  check(index);
  std::lock_guard lock(mutex_);
  return slots_[index].renders;
}

// Call with the mutex held. With keep 2, songs last used at 3 and 5 and a new one just finished,
// the song stamped 3 goes. A caller's shared_ptr keeps dropped samples alive.
void SongLibrary::dropOldest(std::size_t except) {
  std::size_t held = 0;
  for (const Slot& s : slots_) held += s.pcm ? 1 : 0;
  while (held > keep_) {
    std::size_t oldest = except;
    for (std::size_t i = 0; i < slots_.size(); ++i)
      if (i != except && slots_[i].pcm &&
          (oldest == except || slots_[i].lastUse < slots_[oldest].lastUse))
        oldest = i;
    if (oldest == except) return;
    slots_[oldest].pcm.reset();
    --held;
  }
}

void SongLibrary::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    const std::size_t index = queue_.front();
    queue_.pop_front();
    // Unlocked so the other calls do not block for a whole render; songs_ does not change after
    // construction.
    lock.unlock();
    auto pcm = std::make_shared<const Pcm>(renderer_.render(songs_[index], &stopping_));
    lock.lock();
    if (stopping_) return;
    Slot& slot = slots_[index];
    slot.pcm = std::move(pcm);
    slot.queued = false;
    ++slot.renders;
    dropOldest(index);
    changed_.notify_all();
  }
}

}  // namespace content
