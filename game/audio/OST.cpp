/*
 * Keeps music going with one surviving player that holds a separate source for each song. awake()
 * builds the sources; update() watches the current one and, once doneplaying is set, starts
 * DelayPlay, which picks a song, waits, plays it and shows its title. The indices whichSong and
 * prevSong link the two: update() sets the volume of both sources, so the old song stays audible
 * while the new one comes in.
 */
#include "game/audio/OST.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/core/Mathf.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"

#if __has_include("game/flow/TextTypeWriter.h")
#include "game/flow/TextTypeWriter.h"
#define CH_HAS_TEXT_TYPEWRITER 1
#endif

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(OST);

Ref<OST> OST::instance;

void OST::fields(FieldVisitor& v) {
  v.field("doneplaying", doneplaying);
  v.field("RandomRoll", RandomRoll);
  v.field("RangePart", RangePart);
  v.field("howMany", howMany);
  v.field("whichSong", whichSong);
  v.field("prevSong", prevSong);
  v.field("MusicVolume", MusicVolume);
}

void OST::awake() {
  if (!instance) {
    instance = this;
    SceneManager::dontDestroyOnLoad(gameObject());
  } else if (instance.get() != this) {
    // The music of the first player goes on; this copy came with a reloaded scene.
    duplicate_ = true;
    setEnabled(false);
    Destroy(&gameObject());
    return;
  }
  for (Sound& song : songs) {
    auto* source = gameObject().addComponent<AudioSource>();
    source->playOnAwake = false;
    source->volume = 0.f;
    source->clip = song.clip;
    source->outputAudioMixerGroup = audioMixer;
    source->bypassReverbZones = true;
    song.source = source;
  }
  doneplaying = true;
  howMany = static_cast<int>(songs.size());
  // The preference is stored inverted: "mv" at 0.3 gives a music level of 0.7.
  MusicVolume = 1.f - Mathf::Clamp01(Preferences::getFloat("mv"));
}

void OST::update() {
  // A duplicate left awake() before counting songs or making sources, so the checks below must not
  // see it.
  if (duplicate_) return;
  // With fewer than two songs the choice of the next one would never end.
  if (howMany < kMinimumSongs || howMany > kMaximumSongs)
    throw SceneFault("OST: needs " + std::to_string(kMinimumSongs) + " to " +
                     std::to_string(kMaximumSongs) + " songs, the scene gives " +
                     std::to_string(howMany));
  for (int i = 0; i < howMany; ++i)
    if (!songs[i].clip) throw SceneFault("OST: song " + std::to_string(i) + " has no clip");

  if (doneplaying) {
    // Cleared before the routine starts, so the next frame does not start a second one.
    doneplaying = false;
    startRoutine(DelayPlay(3));
  }
  AudioSource* current = songs[whichSong].source.get();
  AudioSource* previous = songs[prevSong].source.get();
  if (current) current->volume = MusicVolume * kLoudest;
  if (previous) previous->volume = MusicVolume * kLoudest;
  // A 180 s clip sets the flag after 170 s; the next song follows about 3 s later, leaving some 7
  // s of overlap. The isPlaying test keeps a chosen song that is still waiting to start from
  // setting it.
  if (current && current->time() > songs[whichSong].clip->length() - 10.f && !doneplaying &&
      current->isPlaying())
    doneplaying = true;
}

Routine OST::DelayPlay(int n) {
  // DecideSong moves whichSong into prevSong on a match, so equal indices mean the same song came
  // up again and another roll is needed.
  do {
    DecideSong();
  } while (whichSong == prevSong);
  co_await WaitRealSeconds{static_cast<float>(n)};
  Play(whichSong);
  co_await WaitRealSeconds{3.f};
  ShowTitle();
  co_await NextFrame{};
}

void OST::ShowTitle() {
  GameObject* musicText = Find("MusicText");
  if (!musicText || MusicVolume <= 0.1f) return;
#ifdef CH_HAS_TEXT_TYPEWRITER
  if (auto* writer = musicText->getComponent<TextTypeWriter>()) {
    writer->story = TitleOf(whichSong);
    writer->ReadyToStart();
  }
#endif
}

std::string OST::TitleOf(int index) const {
  const Sound& song = songs.at(static_cast<size_t>(index));
  return "\u266A\u266B  " + song.FirstTitle + "\n         " + song.SecondTitle;
}

void OST::DecideSong() {
  const int roll = Mathf::RoundToInt(Random::musicRange(0.6f, 1000.f));
  RandomRoll = roll;
  // With four songs each share is 250; a roll of 610 lies in 500 to 750 and picks index 2.
  RangePart = howMany > 0 ? 1000 / howMany : 0;
  for (int i = 0; i < howMany; ++i) {
    if (IsBetween(roll, i * RangePart, (i + 1) * RangePart)) {
      prevSong = whichSong;
      whichSong = i;
    }
  }
}

void OST::Play(int whichSongtoplay) {
  if (whichSongtoplay < 0 || whichSongtoplay >= howMany) return;
  if (AudioSource* source = songs[whichSongtoplay].source.get()) source->play();
}

bool OST::IsBetween(double testValue, double bound1, double bound2) {
  return testValue >= std::min(bound1, bound2) && testValue <= std::max(bound1, bound2);
}

Routine OST::WaitForSong(float n) {
  co_await WaitRealSeconds{n};
  doneplaying = true;
}

}  // namespace game
