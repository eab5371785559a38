/*
 * Keeps a table of named recipes and renders a sound only when it is first asked for. The
 * constructor fills the table without synthesising anything. Lookups walk the table in order, and
 * get() runs the matching recipe at the bank's sample rate and stores the result. The table does
 * not change after construction, so only the store of finished sounds needs the mutex.
 */
#include "content/sound/SoundBank.h"

#include <stdexcept>

#include "content/sound/AmbienceSound.h"
#include "content/sound/EngineSounds.h"
#include "content/sound/InterfaceSounds.h"
#include "content/sound/PickupSounds.h"
#include "content/sound/PoliceSounds.h"
#include "content/sound/TrafficSounds.h"

namespace content {

SoundBank::SoundBank(int sampleRate) : sampleRate_(sampleRate) {
  std::string group = "engine";
  // `group` is captured by reference, so an entry gets whatever it holds at the moment of the
  // call. Moving a call past one of the assignments below changes its mixer group.
  auto add = [&](std::string name, bool loop, std::function<Pcm(int)> make) {
    entries_.push_back({std::move(name), loop, group, std::move(make)});
  };
  add("engineOn", true, makeEngineOn);
  add("engineOff", true, makeEngineOff);
  add("engineA1", true, makeEngineLow);
  add("engineA2", true, makeEngineMid);
  add("engineA3", true, makeEngineHigh);
  group = "effects";
  add("tyreSqueal", true, makeTyreSqueal);
  add("ambience", true, makeAmbience);
  add("shieldHum", true, makeShieldHum);
  add("driveAway", false, makeDriveAway);
  add("turboStart", false, makeTurboStart);
  add("gameOver", false, makeGameOver);
  add("cameraShutter", false, makeCameraShutter);
  add("countdownBlip", false, makeCountdownBlip);
  add("scoreBlip", false, makeScoreBlip);
  group = "traffic";
  add("nearMiss", false, makeNearMiss);
  add("crash", false, makeCrash);
  add("railScrape", true, makeRailScrape);
  // Names count from 1 but makeHorn counts from 0, so "horn1" is makeHorn(0). `i` is captured by
  // value because the recipe runs after the loop has ended.
  for (int i = 0; i < kHornCount; ++i)
    add("horn" + std::to_string(i + 1), false, [i](int rate) { return makeHorn(i, rate); });
  // The voice number itself starts at 1, so here name and argument agree.
  for (int v = 1; v <= kTrafficEngineCount; ++v)
    add("trafficEngine" + std::to_string(v), true,
        [v](int rate) { return makeTrafficEngine(v, rate); });
  group = "effects";
  for (int i = 0; i < kPickupCount; ++i)
    add("pickup" + std::to_string(i + 1), false, [i](int rate) { return makePickup(i, rate); });
  add("extraGold", false, makeExtraGold);
  add("extraNeon", false, makeExtraNeon);
  add("extraElectro", false, makeExtraElectro);
  // The order must match makeExplosion's kinds, since the position is passed as the kind.
  const char* kinds[] = {"explosion", "explosionGold", "explosionNeon", "explosionElectro"};
  for (int k = 0; k < 4; ++k)
    add(kinds[k], false, [k](int rate) { return makeExplosion(k, rate); });
  add("explosionElectroDestroy", false, makeExplosionElectroDestroy);
  group = "police";
  add("siren", true, makeSiren);
  for (int i = 0; i < kPoliceRadioCount; ++i)
    add("policeRadio" + std::to_string(i + 1), false,
        [i](int rate) { return makePoliceRadio(i, rate); });
}

std::vector<std::string> SoundBank::names() const {
  std::vector<std::string> out;
  for (const Entry& e : entries_) out.push_back(e.name);
  return out;
}

bool SoundBank::has(const std::string& name) const {
  for (const Entry& e : entries_)
    if (e.name == name) return true;
  return false;
}

const SoundBank::Entry& SoundBank::entry(const std::string& name) const {
  for (const Entry& e : entries_)
    if (e.name == name) return e;
  throw std::invalid_argument("SoundBank: no sound named \"" + name + "\"");
}

bool SoundBank::isLoop(const std::string& name) const {
  return entry(name).loop;
}

const std::string& SoundBank::group(const std::string& name) const {
  return entry(name).group;
}

std::shared_ptr<const Pcm> SoundBank::get(const std::string& name) {
  const Entry& e = entry(name);
  // Held during rendering too, so two threads asking for one name cannot both make it; requests
  // for other sounds wait meanwhile.
  std::lock_guard lock(mutex_);
  auto found = made_.find(name);
  if (found != made_.end()) return found->second;
  auto pcm = std::make_shared<const Pcm>(e.make(sampleRate_));
  made_.emplace(name, pcm);
  return pcm;
}

}  // namespace content
