/*
 * Builds the list of six song descriptions out of three reusable section layouts. Each song starts
 * from a default SongDescription and overrides only some fields, so changing a default in the
 * struct also changes the songs that leave that field alone. gameSongs() builds the list on its
 * first call and returns the same vector from then on.
 */
#include "content/music/SongCatalogue.h"

namespace content {

namespace {

constexpr unsigned kNoLead = kEverything & ~kLead;

// Intro on pads and arpeggio, the groove builds, two choruses around a
// breakdown, and an outro that thins out to the final chord.
std::vector<SongSection> classicForm() {
  // 64 bars in all. Every section length is a multiple of four, so a four-chord progression starts
  // afresh with each section. Sections that leave out the last value get the default fill; the
  // intro and the outro turn it off.
  return {{4, kPads | kArp, 0.2f, false},
          {4, kPads | kArp | kHats | kBass, 0.45f},
          {8, kNoLead, 0.65f},
          {16, kEverything, 0.9f},
          {8, kPads | kArp | kLead | kBass, 0.4f},
          {16, kEverything, 1.0f},
          {8, kPads | kArp | kHats, 0.35f, false}};
}

// Starts with the beat, more lead time, a shorter breakdown.
std::vector<SongSection> drivingForm() {
  // 60 bars, the shortest of the three forms: at 124 bpm a bar lasts about 1.94 s, so seconds()
  // gives about 122 s with the final bar and the tail.
  return {{4, kPads | kKick, 0.2f, false},
          {8, kNoLead, 0.55f},
          {16, kEverything, 0.85f},
          {4, kPads | kArp, 0.3f},
          {4, kPads | kArp | kHats | kBass, 0.5f},
          {16, kEverything, 1.0f},
          {8, kPads | kArp | kBass, 0.35f, false}};
}

// A slow burner: the groove settles in before the lead, a long breakdown.
std::vector<SongSection> cruisingForm() {
  // 72 bars, the longest form: at 104 bpm seconds() gives about 172 s.
  return {{4, kPads | kArp, 0.15f, false},
          {4, kPads | kArp | kBass | kHats, 0.35f},
          {8, kNoLead, 0.6f},
          {16, kEverything, 0.85f},
          {8, kPads | kLead, 0.3f},
          {8, kPads | kArp | kKick | kBass, 0.6f},
          {16, kEverything, 1.0f},
          {8, kPads | kArp | kHats, 0.3f, false}};
}

std::vector<SongDescription> makeSongs() {
  std::vector<SongDescription> songs;
  {
    SongDescription s;
    s.firstTitle = "Midnight Overdrive";
    s.secondTitle = "Neon Pulse Machine";
    s.bpm = 118;
    s.rootNote = 45;  // A minor
    // As scale degrees, not notes: from root 45 scaleNote maps them to 45, 53, 48 and 55.
    s.progression = {0, 5, 2, 6};
    s.sections = classicForm();
    // Sets bits 0, 4, 8 and 12, the same mask as 0x1111.
    s.kickSteps = 0x0101 | 0x1010;  // four on the floor
    s.bassSteps = {0, 0, 7, 0, 0, 0, 7, 0};
    s.arpStyle = 0;
    s.leadCutoffHz = 3200.0;
    s.seed = 101;
    songs.push_back(s);
  }
  {
    SongDescription s;
    s.firstTitle = "Coastline Drift";
    s.secondTitle = "The Velvet Tapes";
    s.bpm = 104;
    s.rootNote = 40;  // E dorian
    s.scale = Scale::Dorian;
    // Degree 5 is where dorian differs from natural minor: it lands on 49 here instead of 48.
    s.progression = {0, 6, 5, 6};
    s.sections = cruisingForm();
    s.kickSteps = 0x0101 | 0x0400;  // one, three and the "and" of three
    s.bassSteps = {0, 0, 4, 0, 7, 0, 4, 0};
    s.arpStyle = 1;
    s.leadWaveform = Waveform::Square;
    s.kickHz = 44.0;
    s.padDetuneCents = 11.0;
    // The mixer multiplies this by the beat length: 1.5 beats at 104 bpm are about 0.87 s.
    s.echoBeats = 1.5;
    s.hallSize = 0.92f;
    s.leadCutoffHz = 1900.0;
    s.seed = 202;
    songs.push_back(s);
  }
  {
    SongDescription s;
    s.firstTitle = "Chrome Horizon";
    s.secondTitle = "Lazer Vantage";
    s.bpm = 124;
    s.rootNote = 36;  // C harmonic minor
    s.scale = Scale::HarmonicMinor;
    // The raised seventh of the harmonic minor makes the chord on degree 4 major: its steps are 7,
    // 11 and 14 semitones above the root.
    s.progression = {0, 3, 5, 4};
    s.sections = drivingForm();
    s.kickSteps = 0x1111;
    s.bassSteps = {0, 7, 0, 7, 0, 7, 0, 7};
    s.arpStyle = 2;
    s.snareHz = 200.0;
    s.leadCutoffHz = 4200.0;
    s.echoBeats = 0.5;
    s.hallSize = 0.8f;
    s.seed = 303;
    songs.push_back(s);
  }
  {
    SongDescription s;
    s.firstTitle = "Sodium Lights";
    s.secondTitle = "Nightshift Avenue";
    s.bpm = 98;
    s.rootNote = 42;  // F# minor
    // Starts away from the root chord, which arrives in the third bar and stays for two.
    s.progression = {5, 6, 0, 0};
    s.sections = cruisingForm();
    // Bits 0, 2 and 8: beat one, the "and" of one, and beat three.
    s.kickSteps = 0x0101 | 0x0004;
    // 7 is the octave above the chord root in scale steps, and 6 the step just below it.
    s.bassSteps = {0, 0, 0, 7, 0, 0, 6, 7};
    s.arpStyle = 0;
    s.leadWaveform = Waveform::Pulse;
    s.kickHz = 46.0;
    s.snareHz = 170.0;
    s.padDetuneCents = 9.0;
    s.echoBeats = 1.0;
    s.hallSize = 0.9f;
    s.leadCutoffHz = 2200.0;
    s.seed = 404;
    songs.push_back(s);
  }
  {
    SongDescription s;
    s.firstTitle = "Tape Deck Heart";
    s.secondTitle = "Miami Static";
    s.bpm = 112;
    s.rootNote = 38;  // D minor
    s.progression = {0, 2, 6, 3};
    s.sections = classicForm();
    s.kickSteps = 0x0101;
    s.bassSteps = {0, 0, 7, 0, 4, 0, 7, 0};
    s.arpStyle = 1;
    s.padDetuneCents = 5.0;
    s.leadCutoffHz = 2800.0;
    s.seed = 505;
    songs.push_back(s);
  }
  {
    SongDescription s;
    s.firstTitle = "Last Exit Before Dawn";
    s.secondTitle = "Kira & the Overpass";
    s.bpm = 108;
    s.rootNote = 43;  // G harmonic minor
    s.scale = Scale::HarmonicMinor;
    s.progression = {0, 5, 3, 4};
    s.sections = drivingForm();
    s.kickSteps = 0x1111;
    s.bassSteps = {0, 0, 7, 0, 0, 7, 0, 4};
    s.arpStyle = 2;
    s.leadWaveform = Waveform::Square;
    s.snareHz = 190.0;
    s.hallSize = 0.88f;
    s.leadCutoffHz = 3600.0;
    s.seed = 606;
    songs.push_back(s);
  }
  return songs;
}

}  // namespace

const std::vector<SongDescription>& gameSongs() {
  // A function-local static is initialised once, even when several threads make the first call
  // together, and the returned reference stays valid while the program runs.
  static const std::vector<SongDescription> songs = makeSongs();
  return songs;
}

}  // namespace content
