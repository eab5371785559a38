/*
 * Turns sounds from the bank into engine clips on first request and caches them by name. One lock
 * covers lookup and creation, so simultaneous requests for a name share a single clip.
 */
#include "content/sound/GameClips.h"

#include <map>
#include <mutex>

#include "content/sound/SoundBank.h"

namespace content {

engine::AudioClipPtr gameClip(const std::string& name) {
  static SoundBank bank;
  static std::mutex mutex;
  static std::map<std::string, engine::AudioClipPtr> clips;
  std::lock_guard<std::mutex> lock(mutex);
  auto it = clips.find(name);
  if (it != clips.end()) return it->second;
  auto pcm = bank.get(name);
  auto clip = std::make_shared<engine::AudioClip>(name, pcm->channels, pcm->sampleRate, pcm->samples);
  clips.emplace(name, clip);
  return clip;
}

}  // namespace content
