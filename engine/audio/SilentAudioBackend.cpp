/*
 * Keeps a playback position for each voice and moves it only in advance(), without producing
 * sound. A voice is an index into voices_ that find() checks, so calls on a dead or unknown voice
 * do nothing. Play, pause and stop just change the flag and position that advance() works on.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Frame sums drift by far less than this; it keeps a 30 s clip from lasting
// one frame too long because 1800 sixtieths add up to 29.9999999.
constexpr double kEndTolerance = 1e-6;  // sample frames
}  // namespace

SilentAudioBackend::Voice* SilentAudioBackend::find(int voice) {
  if (voice < 0 || voice >= static_cast<int>(voices_.size()) || !voices_[voice].live)
    return nullptr;
  return &voices_[voice];
}

const SilentAudioBackend::Voice* SilentAudioBackend::find(int voice) const {
  // The cast is harmless because the other overload only reads.
  return const_cast<SilentAudioBackend*>(this)->find(voice);
}

int SilentAudioBackend::createVoice() {
  for (size_t i = 0; i < voices_.size(); ++i)
    if (!voices_[i].live) {
      voices_[i] = Voice{};
      voices_[i].live = true;
      return static_cast<int>(i);
    }
  voices_.push_back(Voice{});
  voices_.back().live = true;
  return static_cast<int>(voices_.size() - 1);
}

void SilentAudioBackend::destroyVoice(int voice) {
  if (Voice* v = find(voice)) *v = Voice{};
}

// A new clip starts from its beginning and needs a new play(), as the old position means nothing
// in it.
void SilentAudioBackend::setClip(int voice, AudioClipPtr clip) {
  if (Voice* v = find(voice)) {
    v->clip = std::move(clip);
    v->frame = 0.0;
    v->playing = false;
  }
}

void SilentAudioBackend::setParams(int voice, const VoiceParams& params) {
  if (Voice* v = find(voice)) {
    v->pitch = params.pitch;
    v->loop = params.loop;
  }
}

void SilentAudioBackend::play(int voice) {
  // Refusing empty clips here keeps the length that advance() divides by above zero.
  if (Voice* v = find(voice); v && v->clip && v->clip->frames() > 0) v->playing = true;
}

void SilentAudioBackend::pause(int voice) {
  if (Voice* v = find(voice)) v->playing = false;
}

void SilentAudioBackend::stop(int voice) {
  if (Voice* v = find(voice)) {
    v->playing = false;
    v->frame = 0.0;
  }
}

void SilentAudioBackend::setPosition(int voice, double seconds) {
  Voice* v = find(voice);
  if (!v || !v->clip) return;
  const double frames = static_cast<double>(v->clip->frames());
  v->frame = std::clamp(seconds * v->clip->frequency(), 0.0, std::max(0.0, frames - 1.0));
}

double SilentAudioBackend::position(int voice) const {
  const Voice* v = find(voice);
  return v && v->clip ? v->frame / v->clip->frequency() : 0.0;
}

bool SilentAudioBackend::playing(int voice) const {
  const Voice* v = find(voice);
  return v && v->playing;
}

void SilentAudioBackend::advance(double seconds) {
  for (Voice& v : voices_) {
    if (!v.live || !v.playing || !v.clip) continue;
    const double frames = static_cast<double>(v.clip->frames());
    // Pitch scales the speed: at pitch 2, 1/60 s of a 48000 Hz clip moves 1600 frames instead of
    // 800.
    v.frame += seconds * v.pitch * v.clip->frequency();
    if (v.frame + kEndTolerance < frames) continue;
    if (v.loop) {
      // Keeps the overshoot, so loops stay in time: frame 48400 of a 48000-frame clip becomes 400.
      v.frame = std::fmod(v.frame, frames);
      // A position just short of the end passed the check above through the tolerance, and fmod
      // leaves it there; it counts as the start of the next round.
      if (frames - v.frame < kEndTolerance) v.frame = 0.0;
    } else {
      v.frame = 0.0;
      v.playing = false;
    }
  }
}

}  // namespace engine
