#include "content/music/SongScore.h"

#include <algorithm>
#include <cmath>

#include "content/sound/synth/SynthRandom.h"

namespace content {

namespace {

// Rhythms of a two-bar lead phrase, in sixteenth-note steps per note
// (a negative value is a rest); each sums to 32.
const std::vector<std::vector<int>> kLeadRhythms = {
    {4, 2, 2, 4, 4, 8, -4, 4}, {6, 2, 4, 4, 6, 2, 8},    {2, 2, 4, 2, 2, 4, 8, -4, 4},
    {8, 4, 4, 6, 2, 4, -4},    {3, 3, 2, 4, 4, 4, 4, 8},
};

struct PhraseNote {
  int steps;   // length in sixteenths
  int degree;  // scale degree, or a rest when `rest`
  bool rest;
};

// A two-bar motif: a walk over the scale that starts and lands on chord tones.
std::vector<PhraseNote> makeMotif(SynthRandom& random, int chordRoot) {
  const auto& rhythm = kLeadRhythms[random.below(0, int(kLeadRhythms.size()))];
  std::vector<PhraseNote> motif;
  int degree = chordRoot + 7 + (random.chance(0.5f) ? 2 : 4);
  for (int steps : rhythm) {
    if (steps < 0) {
      motif.push_back({-steps, 0, true});
      continue;
    }
    motif.push_back({steps, degree, false});
    const int moves[] = {-2, -1, -1, 1, 1, 2, 0, 3, -3};
    degree += moves[random.below(0, 9)];
    degree = std::clamp(degree, 4, 14);
  }
  return motif;
}

// The nearest chord tone of `chordRoot` to a degree.
int snapToChord(int degree, int chordRoot) {
  for (int d = 0; d < 4; ++d) {
    if (inChord(degree - d, chordRoot)) return degree - d;
    if (inChord(degree + d, chordRoot)) return degree + d;
  }
  return degree;
}

}  // namespace

SongScore composeSong(const SongDescription& song) {
  SongScore score;
  SynthRandom random(song.seed);
  const double bar = song.barSeconds();
  const double step = song.beatSeconds() / 4.0;
  const int chords = std::max<int>(1, int(song.progression.size()));
  auto chordOf = [&](int barIndex) {
    return song.progression.empty() ? 0 : song.progression[barIndex % chords];
  };
  auto note = [&](int degree) { return scaleNote(song.rootNote, song.scale, degree); };
  // Sevenths colour the pads; in harmonic minor the raised seventh would turn
  // the home chord sour, so those songs double the root instead.
  auto padChord = [&](int root) {
    std::vector<int> tones = chordDegrees(root, 3);
    tones.push_back(song.scale == Scale::HarmonicMinor ? root + 7 : root + 6);
    return tones;
  };

  int barIndex = 0;
  for (std::size_t s = 0; s < song.sections.size(); ++s) {
    const SongSection& section = song.sections[s];
    const bool entering =
        s > 0 && (section.parts & kDrums) && !(song.sections[s - 1].parts & kKick);
    // Two motifs per section, arranged A A' A B over eight bars.
    std::vector<PhraseNote> motifA = makeMotif(random, chordOf(barIndex));
    std::vector<PhraseNote> motifB = makeMotif(random, chordOf(barIndex + 6));
    for (int b = 0; b < section.bars; ++b, ++barIndex) {
      const double t0 = barIndex * bar;
      const int chord = chordOf(barIndex);
      const bool lastBar = b == section.bars - 1;
      score.barBrightness.push_back(section.brightness);

      // Drums.
      if (section.parts & kKick)
        for (int i = 0; i < 16; ++i)
          if (song.kickSteps & (1u << i))
            score.drums.push_back({t0 + i * step, Drum::Kick, i % 4 == 0 ? 1.0f : 0.8f});
      if ((section.parts & kKick) && b == 0 && (entering || s > 1))
        score.drums.push_back({t0, Drum::Crash, 0.8f});
      const bool fill = lastBar && section.fillAtEnd && (section.parts & kSnare);
      if (section.parts & kSnare) {
        score.drums.push_back({t0 + 4 * step, Drum::Snare, 1.0f});
        if (!fill) score.drums.push_back({t0 + 12 * step, Drum::Snare, 1.0f});
      }
      if (fill)
        for (int i = 12; i < 16; ++i)
          score.drums.push_back({t0 + i * step, Drum::Snare, 0.55f + 0.15f * (i - 12)});
      if (section.parts & kHats)
        for (int i = 0; i < 16; ++i) {
          if (i % 4 == 2)
            score.drums.push_back({t0 + i * step, Drum::OpenHat, 0.6f});
          else
            score.drums.push_back({t0 + i * step, Drum::ClosedHat, i % 2 == 0 ? 0.7f : 0.4f});
        }

      // Bass: driving eighths on the chord root.
      if (section.parts & kBass)
        for (int i = 0; i < 8; ++i)
          score.bass.push_back({t0 + i * 2 * step, 2 * step * 0.8,
                                note(chord + song.bassSteps[i % song.bassSteps.size()]),
                                i % 2 == 0 ? 1.0f : 0.8f});

      // Pads: the chord with its seventh, voiced an octave and more above the bass.
      if (section.parts & kPads)
        for (int degree : padChord(chord + 7)) score.pads.push_back({t0, bar, note(degree), 0.8f});

      // Arpeggio: sixteenths through the chord over two octaves.
      if (section.parts & kArp) {
        const std::vector<int> tones = chordDegrees(chord + 14, 3);
        for (int i = 0; i < 16; ++i) {
          int index = i;
          if (song.arpStyle == 1) index = (i % 6) < 4 ? (i % 6) : 6 - (i % 6);
          if (song.arpStyle == 2) index = (i * 5) % 7;
          const int degree = tones[index % 3] + 7 * ((index / 3) % 2);
          score.arp.push_back({t0 + i * step, step * 0.7, note(degree), i % 4 == 0 ? 1.0f : 0.7f});
        }
      }

      // Lead: phrase A over bars 0-1, A' over 2-3, A over 4-5, B over 6-7.
      if ((section.parts & kLead) && b % 2 == 0 && b + 1 < section.bars) {
        const int phrase = (b / 2) % 4;
        const auto& motif = phrase == 3 ? motifB : motifA;
        int at = 0;
        for (std::size_t k = 0; k < motif.size(); ++k) {
          const PhraseNote& p = motif[k];
          if (!p.rest) {
            const int barOfNote = barIndex + at / 16;
            const bool strong = at % 8 == 0;
            int degree = strong ? snapToChord(p.degree, chordOf(barOfNote)) : p.degree;
            if (phrase == 1 && k + 1 == motif.size()) degree = snapToChord(degree + 2, chord);
            if (phrase == 3 && k + 1 == motif.size()) degree = 7 + chordOf(barOfNote);
            score.lead.push_back(
                {t0 + at * step, p.steps * step * 0.92, note(degree) + 12, strong ? 1.0f : 0.8f});
          }
          at += p.steps;
        }
      }
    }
  }

  // The final chord: the key's root, struck by the whole band and left to ring.
  const double end = barIndex * bar;
  score.barBrightness.push_back(0.5f);
  score.drums.push_back({end, Drum::Kick, 1.0f});
  score.drums.push_back({end, Drum::Crash, 1.0f});
  score.bass.push_back({end, bar * 0.9, note(0), 1.0f});
  for (int degree : padChord(7)) score.pads.push_back({end, bar, note(degree), 0.9f});
  score.lead.push_back({end, bar * 0.8, note(14) + 12, 0.8f});
  score.seconds = song.seconds();
  return score;
}

}  // namespace content
