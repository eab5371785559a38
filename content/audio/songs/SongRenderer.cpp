/*
 * Plays a composed score into buses as long as the song, one stage at a time, then interleaves and
 * masters the result. The order of the stages matters: the drums write the duck curve that bass,
 * pads and arpeggio multiply by, and the effects come last because they read the sends the other
 * stages fill. Mastering brings songs to a common loudness. Cancelling is checked between stages,
 * so a stage under way runs to its end.
 */
#include "content/audio/songs/SongRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/audio/songs/DrumKit.h"
#include "content/audio/songs/SongScore.h"
#include "content/audio/songs/SongVoices.h"
#include "content/audio/synth/Limiter.h"
#include "content/audio/synth/Mixing.h"
#include "content/audio/synth/PingPongDelay.h"
#include "content/audio/synth/Reverb.h"
#include "content/audio/synth/StateVariableFilter.h"

namespace content {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Mix levels of the band (linear gains).
constexpr float kKickLevel = 0.75f;
constexpr float kSnareLevel = 0.5f;
constexpr float kHatLevel = 0.22f;
constexpr float kCrashLevel = 0.1f;
constexpr float kBassLevel = 0.32f;
constexpr float kPadLevel = 0.11f;
constexpr float kArpLevel = 0.18f;
constexpr float kLeadLevel = 0.26f;

// Buffers of one common length, which the stages also use as the song's length. The sends start
// silent and duck starts at 1, meaning no reduction; kicks pull it down.
struct Buses {
  explicit Buses(std::size_t frames)
      : master(frames),
        reverb(frames, 0.0f),
        echo(frames, 0.0f),
        snareRoom(frames, 0.0f),
        duck(frames, 1.0f) {}
  StereoBuffer master;
  std::vector<float> reverb, echo, snareRoom;  // effect sends
  std::vector<float> duck;                     // the kick's pumping of pads, bass and arpeggio
};

std::size_t frameAt(double seconds, int rate) {
  return std::size_t(std::lround(seconds * rate));
}

constexpr double kBodyLevel = 0.2;      // RMS of the song's louder half (about -14 dBFS)
constexpr float kPeakCeiling = 0.891f;  // -1 dBFS

// The loudness of the song's louder half: the RMS of its one-second stretches
// at the 75th percentile, so quiet intros and outros do not count.
double bodyLevel(const Pcm& mix) {
  const std::size_t second = std::size_t(mix.sampleRate) * 2;  // samples of both channels
  std::vector<double> levels;
  // A last stretch shorter than a second is left out, so a mix under one second yields no levels
  // and the result is 0.
  for (std::size_t from = 0; from + second <= mix.samples.size(); from += second) {
    double sum = 0.0;
    for (std::size_t i = from; i < from + second; ++i)
      sum += double(mix.samples[i]) * mix.samples[i];
    levels.push_back(std::sqrt(sum / double(second)));
  }
  if (levels.empty()) return 0.0;
  std::sort(levels.begin(), levels.end());
  // With 200 stretches this picks index 150 of the sorted levels; the index stays below the size
  // for any non-empty list.
  return levels[levels.size() * 3 / 4];
}

bool cancelled(const std::atomic<bool>* cancel) {
  return cancel && cancel->load(std::memory_order_relaxed);
}

void renderDrums(const SongScore& score, const SongDescription& song, int rate, Buses& bus) {
  const DrumKit kit = DrumKit::make(rate, song.kickHz, song.snareHz);
  // Three times the 0.1 s decay below, by which point the dip has shrunk to about 0.03 and can end
  // without a noticeable step.
  const std::size_t duckLength = std::size_t(0.3 * rate);
  for (const DrumHit& hit : score.drums) {
    const std::size_t at = frameAt(hit.start, rate);
    switch (hit.drum) {
      case Drum::Kick:
        mixMono(bus.master, kit.kick, at, kKickLevel * hit.velocity, 0.0f);
        for (std::size_t i = 0; i < duckLength && at + i < bus.duck.size(); ++i) {
          const double t = double(i) / rate;
          // The dip ramps in over 6 ms instead of jumping, which would click, then decays. The
          // gain is about 0.48 at 6 ms and back to 0.80 at 0.1 s.
          const double dip = 0.55 * std::min(1.0, t / 0.006) * std::exp(-t / 0.1);
          // Taking the minimum lets overlapping kicks keep the deeper dip instead of multiplying
          // into a much deeper one.
          bus.duck[at + i] = std::min(bus.duck[at + i], float(1.0 - dip));
        }
        break;
      case Drum::Snare:
        mixMono(bus.master, kit.snare, at, kSnareLevel * hit.velocity, 0.05f);
        // This send feeds the gated room in renderEffects(); the smaller one below feeds the hall,
        // which has no gate.
        addInto(bus.snareRoom, kit.snare, at, hit.velocity);
        addInto(bus.reverb, kit.snare, at, 0.15f * hit.velocity);
        break;
      case Drum::ClosedHat:
        mixMono(bus.master, kit.closedHat, at, kHatLevel * hit.velocity, 0.3f);
        break;
      case Drum::OpenHat:
        mixMono(bus.master, kit.openHat, at, kHatLevel * 0.8f * hit.velocity, -0.25f);
        break;
      case Drum::Crash:
        mixMono(bus.master, kit.crash, at, kCrashLevel * hit.velocity, -0.35f);
        addInto(bus.reverb, kit.crash, at, 0.1f * hit.velocity);
        break;
    }
  }
}

void renderBass(const SongScore& score, int rate, Buses& bus) {
  std::vector<float> line(bus.duck.size(), 0.0f);
  for (const NoteEvent& n : score.bass)
    addInto(line, bassNote(midiHz(n.note), n.length, n.velocity, rate), frameAt(n.start, rate),
            1.0f);
  // Ducks the summed line, so the drums must have been rendered before this stage.
  for (std::size_t i = 0; i < line.size(); ++i) line[i] *= bus.duck[i];
  mixMono(bus.master, line, 0, kBassLevel, 0.0f);
}

// Cutoff of the pad and arpeggio filters, following each bar's brightness
// smoothly, breathing with a slow eight-second sweep.
struct BrightnessSweep {
  const SongScore& score;
  double barSeconds;
  double at(double t) const {
    const double position = t / barSeconds;
    // Needs at least one bar, since size() - 1 wraps round on an empty list. Times past the last
    // bar hold that bar's value.
    const std::size_t bar = std::min(std::size_t(position), score.barBrightness.size() - 1);
    const std::size_t next = std::min(bar + 1, score.barBrightness.size() - 1);
    const double f = position - double(bar);
    // Ease into the next bar's value over the last quarter of a bar.
    const double mix = std::clamp((f - 0.75) / 0.25, 0.0, 1.0);
    // From a bar at 0.4 to one at 0.8, a position 0.875 through the bar gives a mix of 0.5 and so
    // 0.6.
    return score.barBrightness[bar] * (1.0 - mix) + score.barBrightness[next] * mix;
  }
};

void renderPads(const SongScore& score, const SongDescription& song, int rate, Buses& bus) {
  StereoBuffer pads(bus.duck.size());
  for (const NoteEvent& n : score.pads) {
    const StereoBuffer note =
        padNote(midiHz(n.note), n.length, n.velocity, song.padDetuneCents, rate);
    const std::size_t at = frameAt(n.start, rate);
    for (std::size_t i = 0; i < note.frames() && at + i < pads.frames(); ++i) {
      pads.left[at + i] += note.left[i];
      pads.right[at + i] += note.right[i];
    }
  }
  // A filter carries state from sample to sample, so the two channels cannot share one.
  StateVariableFilter left(rate), right(rate);
  const BrightnessSweep sweep{score, song.barSeconds()};
  for (std::size_t i = 0; i < pads.frames(); ++i) {
    // Updating the cutoff every 32 samples, 1 ms at 32 kHz, spares a pow and a sin per sample
    // while still moving smoothly.
    if (i % 32 == 0) {
      const double t = double(i) / rate;
      const double b = sweep.at(t);
      // Brightness 0 gives 500 Hz and 1 gives 3100 Hz, before the slow sweep moves it up or down
      // by 15 percent.
      const double cutoff =
          (500.0 + 2600.0 * std::pow(b, 1.5)) * (1.0 + 0.15 * std::sin(kTwoPi * t / 8.0));
      left.set(cutoff, 0.2);
      right.set(cutoff, 0.2);
    }
    const float l = left.process(pads.left[i]) * bus.duck[i] * kPadLevel;
    const float r = right.process(pads.right[i]) * bus.duck[i] * kPadLevel;
    bus.master.left[i] += l;
    bus.master.right[i] += r;
    // Taken after ducking and level, so what enters the hall pumps with the kick too.
    bus.reverb[i] += (l + r) * 0.8f;
  }
}

void renderArp(const SongScore& score, const SongDescription& song, int rate, Buses& bus) {
  std::vector<float> line(bus.duck.size(), 0.0f);
  for (const NoteEvent& n : score.arp)
    addInto(line, arpNote(midiHz(n.note), n.length, n.velocity, rate), frameAt(n.start, rate),
            1.0f);
  StateVariableFilter filter(rate);
  const BrightnessSweep sweep{score, song.barSeconds()};
  for (std::size_t i = 0; i < line.size(); ++i) {
    // From 700 Hz at brightness 0 to 5900 Hz at 1, on the same bar curve as the pads but without
    // their slow sweep.
    if (i % 32 == 0) filter.set(700.0 + 5200.0 * sweep.at(double(i) / rate), 0.35);
    // Ducked less than the bass and pads: where duck falls to 0.48 the arpeggio still keeps about
    // 0.79 of its level.
    line[i] = filter.process(line[i]) * (0.6f + 0.4f * bus.duck[i]);
    bus.echo[i] += line[i] * kArpLevel * 0.9f;
    bus.reverb[i] += line[i] * kArpLevel * 0.5f;
  }
  mixMono(bus.master, line, 0, kArpLevel, 0.2f);
}

// The lead ignores the duck curve, so the melody holds its level through the kicks. Its sends are
// taken from the unpanned line.
void renderLead(const SongScore& score, const SongDescription& song, int rate, Buses& bus) {
  std::vector<float> line(bus.duck.size(), 0.0f);
  for (const NoteEvent& n : score.lead)
    addInto(
        line,
        leadNote(midiHz(n.note), n.length, n.velocity, song.leadWaveform, song.leadCutoffHz, rate),
        frameAt(n.start, rate), 1.0f);
  for (std::size_t i = 0; i < line.size(); ++i) {
    bus.echo[i] += line[i] * kLeadLevel * 0.6f;
    bus.reverb[i] += line[i] * kLeadLevel * 0.9f;
  }
  mixMono(bus.master, line, 0, kLeadLevel, -0.05f);
}

void renderEffects(const SongScore& score, const SongDescription& song, int rate, Buses& bus) {
  // The snare's big room, gated: it blooms for a moment after each hit and
  // is cut off before the next beat (the drum machine sound of the era).
  std::vector<float> gate(bus.duck.size(), 0.0f);
  for (const DrumHit& hit : score.drums) {
    if (hit.drum != Drum::Snare) continue;
    const std::size_t at = frameAt(hit.start, rate);
    const std::size_t open = std::size_t(0.28 * rate), close = std::size_t(0.06 * rate);
    // Open for 0.28 s, then closing in a straight line over 0.06 s; halfway through the closing
    // the gate is at 0.5. The maximum lets a new hit reopen a gate that is still closing.
    for (std::size_t i = 0; i < open + close && at + i < gate.size(); ++i)
      gate[at + i] = std::max(gate[at + i], i < open ? 1.0f : 1.0f - float(i - open) / close);
  }
  Reverb room(rate, 0.92f, 0.25f);
  Reverb hall(rate, song.hallSize, 0.45f);
  // The delay follows the tempo: half-second beats with echoBeats at 0.75 would give 0.375 s.
  PingPongDelay echo(rate, song.beatSeconds() * song.echoBeats, 0.42f);
  // The effects run on every frame, including those with silent sends, so their tails carry on
  // between notes. Tails end with the buses.
  for (std::size_t i = 0; i < bus.duck.size(); ++i) {
    float l, r;
    room.process(bus.snareRoom[i], l, r);
    bus.master.left[i] += l * gate[i] * 0.9f;
    bus.master.right[i] += r * gate[i] * 0.9f;
    hall.process(bus.reverb[i], l, r);
    bus.master.left[i] += l * 0.7f;
    bus.master.right[i] += r * 0.7f;
    echo.process(bus.echo[i], l, r);
    bus.master.left[i] += l * 0.5f;
    bus.master.right[i] += r * 0.5f;
  }
}

}  // namespace

Pcm SongRenderer::render(const SongDescription& song, const std::atomic<bool>* cancel) const {
  const int rate = sampleRate_;
  const SongScore score = composeSong(song);
  // Rounded up so that a fraction of a frame at the end still gets a place.
  Buses bus(std::size_t(std::ceil(score.seconds * rate)));
  using Stage = void (*)(const SongScore&, const SongDescription&, int, Buses&);
  const Stage stages[] = {
      renderDrums,
      [](const SongScore& s, const SongDescription&, int r, Buses& b) { renderBass(s, r, b); },
      renderPads,
      renderArp,
      renderLead,
      renderEffects};
  for (Stage stage : stages) {
    if (cancelled(cancel)) return Pcm{rate, 2, {}};
    stage(score, song, rate, bus);
  }

  Pcm mix{rate, 2, std::vector<float>(2 * bus.master.frames())};
  for (std::size_t i = 0; i < bus.master.frames(); ++i) {
    mix.samples[2 * i] = bus.master.left[i];
    mix.samples[2 * i + 1] = bus.master.right[i];
  }
  // Done before the level is measured, because a constant offset would count towards the RMS.
  removeDc(mix);
  // Every song as loud as the next (the game plays them all at one volume):
  // bring the body of the song to one level, let the limiter take the drum
  // peaks that rise above -1 dBFS, then set the peak there exactly.
  const double body = bodyLevel(mix);
  // Zero means silence or a mix under one second; the gain is then left alone rather than divided
  // by zero. A body of 0.1 would be doubled.
  if (body > 0.0)
    for (float& v : mix.samples) v *= float(kBodyLevel / body);
  Limiter(kPeakCeiling).process(mix);
  fadeEdges(mix, 0.01, 2.5);
  normalizePeak(mix, -1.0);
  return mix;
}

}  // namespace content
