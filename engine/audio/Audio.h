#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/core/MathTypes.h"

namespace engine {

class AudioSource;
class AudioListener;

// The engine's audio service: one backend for the program, every live source,
// and the listener. Until opened it plays silently.
class Audio {
 public:
  // Headless runs are silent unless `wavOut` asks for the mix in a WAV file;
  // windowed runs open the default device and fall back to silence with one
  // log line when none opens. Returns false only when `wavOut` cannot be made.
  static bool open(bool headless, const std::string& wavOut = {});
  static void useBackend(std::unique_ptr<AudioBackend> backend);
  static AudioBackend& backend();
  // Returns false (with one error line) when the file of `wavOut` did not get all
  // of the mix.
  static bool close();
  // The mix could not be written to the file of `wavOut`: the run should stop.
  static bool outputFailed();

  // Pushes every source's level, pitch and direction, then lets `seconds` of
  // unscaled time play.
  static void update(double seconds);

  // The listener: an active AudioListener, else the object tagged "MainCamera",
  // else this pose.
  static void setListenerPose(const Vec3& position, const Quat& rotation);
  static Vec3 listenerPosition();
  static Quat listenerRotation();

  // What a source should sound like now (also used by the tests).
  static VoiceParams paramsFor(const AudioSource& source);

  // Sources and listeners register themselves.
  static void internalAdd(AudioSource* s);
  static void internalRemove(AudioSource* s);
  static void internalAdd(AudioListener* l);
  static void internalRemove(AudioListener* l);
};

}  // namespace engine
