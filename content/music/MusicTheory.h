#pragma once
#include <array>
#include <vector>

namespace content {

enum class Scale { NaturalMinor, Dorian, HarmonicMinor };

// Midi note of a scale degree counted from the key's root (degree 0 is the
// root, 7 the octave above, -1 the note below the root).
int scaleNote(int rootNote, Scale scale, int degree);

// The chord built on a degree by stacking thirds of the scale: `tones`
// degrees (3 for a triad, 4 with the seventh), as degrees.
std::vector<int> chordDegrees(int rootDegree, int tones);

// True when the degree is one of the chord's tones in any octave.
bool inChord(int degree, int chordRoot);

}  // namespace content
