#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "content/music/MusicTheory.h"
#include "content/sound/synth/Oscillator.h"

namespace content {

// Which instruments play in a section.
enum SongPart : unsigned {
  kKick = 1u << 0,
  kSnare = 1u << 1,
  kHats = 1u << 2,
  kBass = 1u << 3,
  kPads = 1u << 4,
  kArp = 1u << 5,
  kLead = 1u << 6,
  kDrums = kKick | kSnare | kHats,
  kEverything = kDrums | kBass | kPads | kArp | kLead,
};

struct SongSection {
  int bars;               // 4/4 bars
  unsigned parts;         // SongPart flags
  float brightness;       // 0..1: how open the pad and arp filters are
  bool fillAtEnd = true;  // a snare roll on the section's last beat (with drums)
};

// Everything that makes one song: its title, key, tempo, chords, form and
// the character of its sounds. The notes themselves are composed from the
// seed when the song is rendered.
struct SongDescription {
  std::string firstTitle;   // the song's name
  std::string secondTitle;  // the artist
  double bpm = 110.0;       // beats per minute
  int rootNote = 45;        // midi note of the key's root in the bass octave
  Scale scale = Scale::NaturalMinor;
  std::vector<int> progression;  // chord root degree of each bar, repeating
  std::vector<SongSection> sections;
  unsigned kickSteps = 0x0101;  // 16 sixteenth-note steps of a bar, bit 0 first
  std::vector<int> bassSteps = {0, 0, 7, 0, 0, 0, 7, 4};  // scale steps above the chord root
  int arpStyle = 0;                                       // 0 up, 1 up-down, 2 broken
  Waveform leadWaveform = Waveform::Saw;
  double leadCutoffHz = 2600.0;  // brightness of the lead, Hz
  double padDetuneCents = 7.0;   // spread of the pad's two oscillators, cents
  double echoBeats = 0.75;       // the echo's time, beats
  float hallSize = 0.86f;        // 0..1: length of the hall reverb's tail
  double kickHz = 48.0;          // body of the kick drum, Hz
  double snareHz = 185.0;        // tone of the snare, Hz
  uint64_t seed = 1;
  double tailSeconds = 4.0;  // reverb ring-out after the last bar, seconds

  double beatSeconds() const { return 60.0 / bpm; }
  double barSeconds() const { return 4.0 * beatSeconds(); }
  int bars() const;
  // Full length: every bar, the final chord's bar and the tail.
  double seconds() const { return (bars() + 1) * barSeconds() + tailSeconds; }
};

}  // namespace content
