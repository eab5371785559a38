#pragma once
#include <vector>

#include "content/sound/synth/Mixing.h"
#include "content/sound/synth/Oscillator.h"

namespace content {

// The song's instruments, one note at a time. Each returns the note with its
// release, starting at the key press; lengths in seconds, pitches in Hz.

// Saw and square through a plucked low-pass: the driving synth bass.
std::vector<float> bassNote(double hz, double length, float velocity, int rate);
// Two slightly detuned saws, one per side, swelling in and out: the pads
// (left unfiltered; the song filters the whole pad bus).
StereoBuffer padNote(double hz, double length, float velocity, double detuneCents, int rate);
// A short pulse pluck for the arpeggio.
std::vector<float> arpNote(double hz, double length, float velocity, int rate);
// The lead: two detuned oscillators with a delayed vibrato and a soft filter.
std::vector<float> leadNote(double hz, double length, float velocity, Waveform waveform,
                            double cutoffHz, int rate);

double midiHz(int note);

}  // namespace content
