/*
 * Drives one backend voice per source, created when a source with a clip first plays, unpauses or
 * seeks. Being registered lets the service's update call internalSync, which hands over a changed
 * clip and fresh parameters. release() undoes both and resets its markers, so onDestroy and the
 * destructor can each call it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource);

AudioSource::~AudioSource() {
  release();
}

void AudioSource::fields(FieldVisitor& v) {
  v.field("volume", volume);
  v.field("pitch", pitch);
  v.field("loop", loop);
  v.field("playOnAwake", playOnAwake);
  v.field("panStereo", panStereo);
  v.field("spatialBlend", spatialBlend);
  v.field("bypassReverbZones", bypassReverbZones);
  v.field("mute", mute);
  v.field("minDistance", minDistance);
  v.field("maxDistance", maxDistance);
}

void AudioSource::awake() {
  Audio::internalAdd(this);
  registered_ = true;
}

void AudioSource::onEnable() {
  if (playOnAwake && clip) play();
}

// The voice is stopped but kept, so enabling the source again can reuse it.
void AudioSource::onDisable() {
  if (voice_ >= 0) Audio::backend().stop(voice_);
}

void AudioSource::onDestroy() {
  release();
}

void AudioSource::release() {
  if (registered_) Audio::internalRemove(this);
  registered_ = false;
  if (voice_ >= 0) Audio::backend().destroyVoice(voice_);
  voice_ = -1;
  voiceClip_ = nullptr;
}

// Playing may come before awake(), so registration happens here too. A destroyed source is not
// listed again, as the service holds plain pointers.
bool AudioSource::ensureVoice() {
  if (!registered_ && !destroyed()) {
    Audio::internalAdd(this);
    registered_ = true;
  }
  if (voice_ < 0) voice_ = Audio::backend().createVoice();
  internalSync();
  return voice_ >= 0;
}

void AudioSource::internalSync() {
  if (voice_ < 0) return;
  AudioBackend& b = Audio::backend();
  // voiceClip_ is null for a new voice, so its first sync hands over the clip before any play.
  if (voiceClip_ != clip.get()) {
    b.setClip(voice_, clip);  // a new clip stops the old one
    voiceClip_ = clip.get();
  }
  b.setParams(voice_, Audio::paramsFor(*this));
}

void AudioSource::play() {
  if (!clip || !ensureVoice()) return;
  AudioBackend& b = Audio::backend();
  // Stopping rewinds, which makes a source that is already playing start over from 0.
  b.stop(voice_);
  b.play(voice_);
}

void AudioSource::stop() {
  if (voice_ >= 0) Audio::backend().stop(voice_);
}

void AudioSource::pause() {
  if (voice_ >= 0) Audio::backend().pause(voice_);
}

void AudioSource::unPause() {
  // Without a stop first, the voice goes on from the position it held.
  if (clip && ensureVoice()) Audio::backend().play(voice_);
}

bool AudioSource::isPlaying() const {
  return voice_ >= 0 && Audio::backend().playing(voice_);
}

float AudioSource::time() const {
  return voice_ >= 0 ? static_cast<float>(Audio::backend().position(voice_)) : 0.f;
}

void AudioSource::setTime(float seconds) {
  if (clip && ensureVoice()) Audio::backend().setPosition(voice_, seconds);
}

}  // namespace engine
