/*
 * Keeps one process-wide backend with the registered sources and listeners, and turns each
 * source's fields into the parameters its voice plays with. An update caches the listener pose,
 * has every source push its state through internalSync, which calls back into paramsFor, and then
 * advances the backend. Voice numbers mean something only to the backend that issued them, so a
 * backend swap makes the sources drop theirs.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenALAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

// A full stereo pan puts the sound this far off centre (OpenAL Soft reaches a
// hard pan at about 60 degrees).
constexpr float kFullPanDegrees = 60.f;  // degrees

struct State {
  std::unique_ptr<AudioBackend> backend;
  std::vector<AudioSource*> sources;
  std::vector<AudioListener*> listeners;
  Vec3 listenerPosition{0.f};
  Quat listenerRotation = identityQuat();
  // While update() pushes every source, the listener is looked up once.
  bool poseCached = false;
  Vec3 cachedPosition{0.f};
  Quat cachedRotation = identityQuat();
};

// Built on first use, so components can register before open() has run.
State& state() {
  static State s;
  return s;
}

// NaN fails both comparisons in std::clamp and would come through it unchanged, so source fields
// pass through here first.
float finiteOr(float v, float fallback) {
  return std::isfinite(v) ? v : fallback;
}

// Engine axes (+z ahead) to OpenAL's (-z ahead).
Vec3 toOpenAl(const Vec3& v) {
  return {v.x, v.y, -v.z};
}

}  // namespace

// A WAV path takes priority over `headless`. When the loopback cannot be made, the backend already
// in use stays in place.
bool Audio::open(bool headless, const std::string& wavOut) {
  if (!wavOut.empty()) {
    auto loopback = OpenALAudioBackend::openLoopback(wavOut);
    if (!loopback) return false;
    useBackend(std::move(loopback));
    return true;
  }
  if (headless) {
    Log::info("audio: headless run, playing silently");
    useBackend(std::make_unique<SilentAudioBackend>());
    return true;
  }
  if (auto device = OpenALAudioBackend::openDevice()) {
    useBackend(std::move(device));
  } else {
    Log::warning("audio: no output device could be opened; the game plays silently");
    useBackend(std::make_unique<SilentAudioBackend>());
  }
  return true;
}

// Voices are destroyed while their backend still exists, and only then is it replaced. Null is
// accepted: the next call to backend() then creates a silent one.
void Audio::useBackend(std::unique_ptr<AudioBackend> backend) {
  State& s = state();
  // Voices belong to the old backend; sources make new ones when they next play.
  for (AudioSource* src : s.sources) {
    if (src->internalVoice() >= 0 && s.backend) s.backend->destroyVoice(src->internalVoice());
    src->internalForgetVoice();
  }
  s.backend = std::move(backend);
}

AudioBackend& Audio::backend() {
  State& s = state();
  if (!s.backend) s.backend = std::make_unique<SilentAudioBackend>();
  return *s.backend;
}

// finishOutput has to run before useBackend(nullptr) lets go of the backend that owns the output.
// Sources stay registered, so they can play again through a later backend.
bool Audio::close() {
  State& s = state();
  std::string why;
  const bool finished = !s.backend || s.backend->finishOutput(why);
  if (!finished) Log::error("audio: " + why);
  useBackend(nullptr);
  s.listenerPosition = Vec3(0.f);
  s.listenerRotation = identityQuat();
  return finished;
}

bool Audio::outputFailed() {
  const State& s = state();
  return s.backend && s.backend->outputFailed();
}

void Audio::setListenerPose(const Vec3& position, const Quat& rotation) {
  state().listenerPosition = position;
  state().listenerRotation = rotation;
}

namespace {

// The ears: an active listener, else the main camera, else the pose set by hand.
const Transform* listenerTransform() {
  // Returns on the first pass, so the listener registered earliest wins while several are enabled.
  for (AudioListener* l : state().listeners) return &l->transform();
  const Transform* camera = nullptr;
  // The first visited scene with a tagged object decides; later visits return at once.
  SceneManager::forEachScene([&](Scene& s) {
    if (camera) return;
    if (GameObject* o = s.findWithTag("MainCamera")) camera = &o->transform();
  });
  return camera;
}

}  // namespace

Vec3 Audio::listenerPosition() {
  if (state().poseCached) return state().cachedPosition;
  const Transform* t = listenerTransform();
  return t ? t->position() : state().listenerPosition;
}

Quat Audio::listenerRotation() {
  if (state().poseCached) return state().cachedRotation;
  const Transform* t = listenerTransform();
  return t ? t->rotation() : state().listenerRotation;
}

VoiceParams Audio::paramsFor(const AudioSource& src) {
  VoiceParams p;
  const float blend = Mathf::Clamp01(finiteOr(src.spatialBlend, 0.f));
  float gain = Mathf::Clamp01(finiteOr(src.volume, 0.f));
  if (src.mute) gain = 0.f;
  if (src.outputAudioMixerGroup) gain *= src.outputAudioMixerGroup->gain();

  const float pan = std::clamp(finiteOr(src.panStereo, 0.f), -1.f, 1.f);
  // Half pan, 0.5, gives 30 degrees and a direction of about (0.5, 0, -0.87): ahead and to the
  // right.
  const float a = pan * kFullPanDegrees * Mathf::kDeg2Rad;
  const Vec3 panDirection{std::sin(a), 0.f, -std::cos(a)};
  Vec3 direction = panDirection;
  // A fully flat source skips this block, so neither distance nor the listener's pose affects it.
  if (blend > 0.f) {
    // The inverse rotation turns the world offset into the listener's own axes, so turning the
    // head moves the sound.
    const Vec3 offset = glm::inverse(listenerRotation()) *
                        (src.gameObject().transform().position() - listenerPosition());
    const float distance = glm::length(offset);
    // The 0.01 floor keeps the divisor below from reaching zero, and maxD is raised to at least
    // minD because std::clamp requires ordered bounds.
    const float minD = std::max(0.01f, finiteOr(src.minDistance, 1.f));
    const float maxD = std::max(minD, finiteOr(src.maxDistance, 500.f));
    // With minD 1 and maxD 500, a source 4 away gets 1 / 4 = 0.25; at blend 0.5 the gain is then
    // scaled by 0.625.
    const float attenuation = minD / std::clamp(distance, minD, maxD);
    gain *= Mathf::Lerp(1.f, attenuation, blend);
    // A source on top of the listener has no direction to normalise, so the pan direction stands
    // in.
    const Vec3 toSource = distance > 1e-4f ? toOpenAl(offset / distance) : panDirection;
    direction = Mathf::Lerp(panDirection, toSource, blend);
    // Blending opposite directions can cancel out: centre pan with a source straight behind at
    // blend 0.5 gives a zero vector, which falls back to straight ahead.
    const float len = glm::length(direction);
    direction = len > 1e-4f ? direction / len : Vec3(0.f, 0.f, -1.f);
  }
  p.gain = gain;
  p.pitch = std::clamp(finiteOr(src.pitch, 1.f), 0.f, 255.f);
  p.loop = src.loop;
  p.direction = direction;
  return p;
}

void Audio::update(double seconds) {
  State& s = state();
  AudioBackend& b = backend();
  // Both values are read before the flag goes up, because the getters return the cache once it is
  // set. The flag drops after the loop so that later callers see a moving listener.
  s.cachedPosition = listenerPosition();
  s.cachedRotation = listenerRotation();
  s.poseCached = true;
  for (size_t i = 0; i < s.sources.size(); ++i) s.sources[i]->internalSync();
  s.poseCached = false;
  b.advance(std::max(0.0, seconds));
}

void Audio::internalAdd(AudioSource* s) {
  auto& v = state().sources;
  if (std::find(v.begin(), v.end(), s) == v.end()) v.push_back(s);
}

// Removing a source that is not listed does nothing.
void Audio::internalRemove(AudioSource* s) {
  std::erase(state().sources, s);
}

void Audio::internalAdd(AudioListener* l) {
  auto& v = state().listeners;
  if (std::find(v.begin(), v.end(), l) == v.end()) v.push_back(l);
}

void Audio::internalRemove(AudioListener* l) {
  std::erase(state().listeners, l);
}

}  // namespace engine
