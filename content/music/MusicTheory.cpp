/*
 * Turns scale degrees, including negative ones and those past an octave, into midi notes and chord
 * tones by arithmetic on seven-step scales.
 */
#include "content/music/MusicTheory.h"

namespace content {

namespace {

constexpr std::array<int, 7> kNaturalMinor = {0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kDorian = {0, 2, 3, 5, 7, 9, 10};
constexpr std::array<int, 7> kHarmonicMinor = {0, 2, 3, 5, 7, 8, 11};

int floorDiv(int a, int b) {
  // Rounds down for positive b: -1 / 7 would give 0 in C++, this gives -1.
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

int scaleNote(int rootNote, Scale scale, int degree) {
  const auto& steps = scale == Scale::Dorian          ? kDorian
                      : scale == Scale::HarmonicMinor ? kHarmonicMinor
                                                      : kNaturalMinor;
  const int octave = floorDiv(degree, 7);
  // Root 45 in natural minor, degree -1: octave -1, step index 6, so 45 - 12 + 10 = 43.
  return rootNote + 12 * octave + steps[degree - 7 * octave];
}

std::vector<int> chordDegrees(int rootDegree, int tones) {
  std::vector<int> out;
  for (int i = 0; i < tones; ++i) out.push_back(rootDegree + 2 * i);
  return out;
}

bool inChord(int degree, int chordRoot) {
  // Adding 7 lifts negative remainders into 0..6: degree 0 over chord root 5 gives 2, the third.
  const int d = ((degree - chordRoot) % 7 + 7) % 7;
  return d == 0 || d == 2 || d == 4;
}

}  // namespace content
