#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "content/sound/Pcm.h"

namespace content {

// Every sound effect of the game, made the first time it is asked for and
// kept for later. The same name gives the same samples on every run.
//
// Where each one plays:
//   "engineOn", "engineOff"        the car's own engine pair (looped, positional)
//   "engineA1", "engineA2", "engineA3"  the low, middle and high speed layers on "CarEngine"
//   "tyreSqueal"                   "CarTireBrake" (looped)
//   "turboStart", "gameOver", "driveAway", "cameraShutter", "countdownBlip"
//                                  "TurboInit", "GameOver", "CarEngineDriveAway",
//                                  "CameraShutter", "Blip"
//   "scoreBlip"                    the results' score count-up flash
//   "ambience"                     "AmbientSound" (looped, stereo: the only wide sound)
//   "horn1".."horn4", "nearMiss", "crash"   traffic horns, the near-miss zone, a crash
//   "trafficEngine1".."trafficEngine4"  traffic cars' engines (looped, positional)
//   "pickup1".."pickup6"           the cassettes' pickup sounds
//   "extraGold", "extraNeon", "extraElectro"  the special cassettes' extra sound
//   "explosion", "explosionGold", "explosionNeon", "explosionElectro",
//   "explosionElectroDestroy"      the pooled bursts of the same names
//   "shieldHum"                    the electric shield's aura (looped)
//   "siren", "policeRadio1".."policeRadio4"  the roadblock's siren (looped) and radio
class SoundBank {
 public:
  struct Entry {
    std::string name;
    bool loop;          // meant to be played looped (seamless end to start)
    std::string group;  // the mixer group it belongs in: "engine", "effects", "traffic", "police"
    std::function<Pcm(int sampleRate)> make;
  };

  explicit SoundBank(int sampleRate = 48000);

  // All names, in a fixed order.
  std::vector<std::string> names() const;
  bool has(const std::string& name) const;
  bool isLoop(const std::string& name) const;               // throws like get() for an unknown name
  const std::string& group(const std::string& name) const;  // likewise
  // The sound of that name, made on first use. Safe to call from any thread.
  // An unknown name throws std::invalid_argument naming it.
  std::shared_ptr<const Pcm> get(const std::string& name);

  int sampleRate() const { return sampleRate_; }

 private:
  const Entry& entry(const std::string& name) const;

  int sampleRate_;
  std::vector<Entry> entries_;
  std::mutex mutex_;
  std::map<std::string, std::shared_ptr<const Pcm>> made_;
};

}  // namespace content
