#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/audio/Sound.h"

namespace game {

// The soundtrack: songs in random order without an immediate repeat, each
// starting a few seconds before the last one ends, with its title typed onto
// the HUD. One player lives for the whole program; copies brought in by later
// scene loads remove themselves.
class OST : public engine::Behaviour {
  ENGINE_COMPONENT(OST)
 public:
  static constexpr int kMinimumSongs = 2;     // fewer can never change song
  static constexpr int kMaximumSongs = 1000;  // more leave each song no share of the roll
  static constexpr float kLoudest = 0.15f;    // 0..1, the source volume at full music level

  std::vector<Sound> songs;
  bool doneplaying = true;  // a new song must be chosen and started
  int RandomRoll = 0;       // the latest song roll, 1..1000
  int RangePart = 0;        // the width of one song's share of the roll range
  int howMany = 0;          // number of songs
  int whichSong = 0;        // index of the current song
  int prevSong = 0;         // index of the previous song
  static engine::Ref<OST> instance;
  float MusicVolume = 1.f;  // 0..1, the music level setting
  engine::AudioMixerGroupPtr audioMixer;

  void awake() override;
  void update() override;
  void fields(engine::FieldVisitor& v) override;

  engine::Routine DelayPlay(int n);
  void DecideSong();
  void Play(int whichSongtoplay);
  static bool IsBetween(double testValue, double bound1, double bound2);
  engine::Routine WaitForSong(float n);

  // The two-line title typed onto "MusicText" for song `index`.
  std::string TitleOf(int index) const;

 private:
  void ShowTitle();
  bool duplicate_ = false;
};

}  // namespace game
