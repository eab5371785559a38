/*
 * Mixes a song to stereo one block at a time. next() clears the block buffers, lets the drums and
 * voices add to master_ and to the mono effect sends, then runs the sends through the snare room,
 * hall and echo and copies the result to out_. The stages depend on one another through shared
 * buffers: the drums write duck_ and gate_ for later stages, and line_ is scratch space for one
 * mono voice at a time. Sounding notes, filters and effects carry over between blocks, so the
 * blocks have to follow each other without gaps.
 */
#include "content/music/SongMixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/music/SongVoices.h"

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

constexpr double kDuckSeconds = 0.3;        // how long a kick pushes the band down, seconds
constexpr double kRoomOpenSeconds = 0.28;   // the snare's room stays open, seconds
constexpr double kRoomCloseSeconds = 0.06;  // then closes over, seconds

// Mixing and dropFinished both place notes with this rounding, so a note's start and end agree
// wherever they are computed.
std::size_t frameAt(double seconds, int rate) {
  return std::size_t(std::lround(seconds * rate));
}

// Calls each(k, i) for every frame a sound starting at song frame `at` with
// `length` frames shares with the block: k indexes the block, i the sound.
template <typename Each>
void overlap(std::size_t at, std::size_t length, std::size_t from, std::size_t count, Each each) {
  // A sound at frame 900 with 300 frames meets a block from 1000 with 500 frames in 1000..1199: k
  // runs 0..199 and i 100..299. Without common frames begin is not below end and nothing is
  // called, so callers need not test for sounds that are already over.
  const std::size_t begin = std::max(at, from);
  const std::size_t end = std::min(at + length, from + count);
  for (std::size_t f = begin; f < end; ++f) each(f - from, f - at);
}

// Adds a mono sound's share of the block with a gain and a constant-power pan.
void mixSlice(StereoBuffer& into, std::size_t from, const std::vector<float>& sound, std::size_t at,
              float gain, float pan, std::size_t count) {
  float gl, gr;
  panGains(pan, gl, gr);
  gl *= gain;
  gr *= gain;
  overlap(at, sound.size(), from, count, [&](std::size_t k, std::size_t i) {
    into.left[k] += sound[i] * gl;
    into.right[k] += sound[i] * gr;
  });
}

void addSlice(std::vector<float>& into, std::size_t from, const std::vector<float>& sound,
              std::size_t at, float gain, std::size_t count) {
  overlap(at, sound.size(), from, count,
          [&](std::size_t k, std::size_t i) { into[k] += sound[i] * gain; });
}

// Adds a whole block-long line into the stereo mix, panned.
void mixLine(StereoBuffer& into, const std::vector<float>& line, float gain, float pan,
             std::size_t count) {
  float gl, gr;
  panGains(pan, gl, gr);
  gl *= gain;
  gr *= gain;
  for (std::size_t k = 0; k < count; ++k) {
    into.left[k] += line[k] * gl;
    into.right[k] += line[k] * gr;
  }
}

// Cutoff of the pad and arpeggio filters, following each bar's brightness
// smoothly, breathing with a slow eight-second sweep.
double brightnessAt(const SongScore& score, double barSeconds, double t) {
  const double position = t / barSeconds;
  // Held at the last bar, so the final chord and the tail keep its brightness. The score needs at
  // least one bar, as size() - 1 would wrap round on an empty list.
  const std::size_t bar = std::min(std::size_t(position), score.barBrightness.size() - 1);
  const std::size_t next = std::min(bar + 1, score.barBrightness.size() - 1);
  const double f = position - double(bar);
  // Ease into the next bar's value over the last quarter of a bar.
  const double mix = std::clamp((f - 0.75) / 0.25, 0.0, 1.0);
  // Between a bar at 0.2 and one at 0.45, seven eighths through the first, mix is 0.5 and the
  // result 0.325.
  return score.barBrightness[bar] * (1.0 - mix) + score.barBrightness[next] * mix;
}

// Drops the notes that have sounded out by the block's end.
template <typename Sound>
void dropFinished(std::map<std::size_t, Sound>& sounding, const std::vector<NoteEvent>& notes,
                  std::size_t end, int rate, std::size_t (*length)(const Sound&)) {
  // The map keys index into notes, which gives each sound its start. A sound ending exactly at
  // `end` goes too, since its last frame lies in the block just mixed; erase returns the next
  // valid iterator.
  for (auto it = sounding.begin(); it != sounding.end();)
    if (frameAt(notes[it->first].start, rate) + length(it->second) <= end)
      it = sounding.erase(it);
    else
      ++it;
}

std::size_t monoLength(const std::vector<float>& s) {
  return s.size();
}
std::size_t stereoLength(const StereoBuffer& s) {
  return s.frames();
}

}  // namespace

// Members are initialised in the order the class declares them, and several build on earlier ones:
// score_ on song_, frames_ on score_, the buffers on blockFrames_. Keep that order in the header.
// A block size of zero is raised to one, because otherwise position_ would never advance and a
// loop waiting for finished() would not end.
SongMixer::SongMixer(const SongDescription& song, int rate, std::size_t blockFrames)
    : song_(song),
      rate_(rate),
      blockFrames_(std::max<std::size_t>(1, blockFrames)),
      score_(composeSong(song_)),
      frames_(std::size_t(std::ceil(score_.seconds * rate))),
      kit_(DrumKit::make(rate, song_.kickHz, song_.snareHz)),
      master_(blockFrames_),
      pads_(blockFrames_),
      out_(0),
      reverb_(blockFrames_),
      echo_(blockFrames_),
      snareRoom_(blockFrames_),
      duck_(blockFrames_),
      gate_(blockFrames_),
      line_(blockFrames_),
      padLeft_(rate),
      padRight_(rate),
      arpFilter_(rate),
      room_(rate, 0.92f, 0.25f),
      hall_(rate, song_.hallSize, 0.45f),
      echoDelay_(rate, song_.beatSeconds() * song_.echoBeats, 0.42f) {}

const StereoBuffer& SongMixer::next() {
  // The inner min keeps the unsigned subtraction from wrapping. With 100000 frames and blocks of
  // 32000 the counts are 32000 three times, then 4000, then 0 for any further call.
  Block b{position_, std::min(blockFrames_, frames_ - std::min(position_, frames_))};
  std::fill(master_.left.begin(), master_.left.end(), 0.0f);
  std::fill(master_.right.begin(), master_.right.end(), 0.0f);
  for (auto* send : {&reverb_, &echo_, &snareRoom_, &gate_})
    std::fill(send->begin(), send->end(), 0.0f);
  // Starts at one because kicks lower it with min, while gate_ starts at zero because snares raise
  // it with max.
  std::fill(duck_.begin(), duck_.end(), 1.0f);
  // The stages in the order they always summed, so every sample adds up alike.
  mixDrums(b);
  // Bass, pads and arpeggio read duck_, so the drums must have been mixed by now.
  mixBass(b);
  mixPads(b);
  mixArp(b);
  mixLead(b);
  // Has to come last: it consumes the sends that the stages above have filled.
  mixEffects(b);
  // Only b.count frames are copied, so the last, shorter block carries nothing beyond the song's
  // end.
  out_.left.assign(master_.left.begin(), master_.left.begin() + std::ptrdiff_t(b.count));
  out_.right.assign(master_.right.begin(), master_.right.begin() + std::ptrdiff_t(b.count));
  position_ += b.count;
  return out_;
}

std::size_t SongMixer::heldSamples() const {
  // out_ counts by capacity, since assigning a shorter block keeps its storage. The score and the
  // inner state of filters, reverbs and echo are not included.
  std::size_t held = 2 * master_.frames() + 2 * pads_.frames() + 2 * out_.left.capacity() +
                     reverb_.size() + echo_.size() + snareRoom_.size() + duck_.size() +
                     gate_.size() + line_.size();
  for (const auto* voice : {&bassNotes_, &arpNotes_, &leadNotes_})
    for (const auto& [index, sound] : *voice) held += sound.size();
  for (const auto& [index, sound] : padNotes_) held += 2 * sound.frames();
  for (const auto* drum : {&kit_.kick, &kit_.snare, &kit_.closedHat, &kit_.openHat, &kit_.crash})
    held += drum->size();
  return held;
}

void SongMixer::mixDrums(Block& b) {
  const std::size_t duckLength = std::size_t(kDuckSeconds * rate_);
  const std::size_t open = std::size_t(kRoomOpenSeconds * rate_);
  const std::size_t close = std::size_t(kRoomCloseSeconds * rate_);
  for (const DrumHit& hit : score_.drums) {
    const std::size_t at = frameAt(hit.start, rate_);
    // Skips only hits that lie after this block and goes on looking, so the hits need not be
    // sorted by time. Hits that have rung out fall through to overlap, which then does nothing.
    if (at >= b.from + b.count) continue;
    switch (hit.drum) {
      case Drum::Kick:
        mixSlice(master_, b.from, kit_.kick, at, kKickLevel * hit.velocity, 0.0f, b.count);
        overlap(at, duckLength, b.from, b.count, [&](std::size_t k, std::size_t i) {
          const double t = double(i) / rate_;
          // The dip ramps in over 6 ms, so the gain does not jump, and then fades: duck_ is about
          // 0.48 at 6 ms, 0.80 at 100 ms and 0.97 when the window ends.
          const double dip = 0.55 * std::min(1.0, t / 0.006) * std::exp(-t / 0.1);
          // Where two kicks overlap the deeper dip wins; they do not multiply.
          duck_[k] = std::min(duck_[k], float(1.0 - dip));
        });
        break;
      case Drum::Snare:
        mixSlice(master_, b.from, kit_.snare, at, kSnareLevel * hit.velocity, 0.05f, b.count);
        addSlice(snareRoom_, b.from, kit_.snare, at, hit.velocity, b.count);
        addSlice(reverb_, b.from, kit_.snare, at, 0.15f * hit.velocity, b.count);
        // The snare's big room, gated: it blooms for a moment after each hit
        // and is cut off before the next beat (the drum machine sound of the era).
        overlap(at, open + close, b.from, b.count, [&](std::size_t k, std::size_t i) {
          // Fully open for `open` frames, then a straight line down, 0.5 halfway through `close`.
          // max lets a new hit reopen a room that is still closing.
          gate_[k] = std::max(gate_[k], i < open ? 1.0f : 1.0f - float(i - open) / close);
        });
        break;
      case Drum::ClosedHat:
        mixSlice(master_, b.from, kit_.closedHat, at, kHatLevel * hit.velocity, 0.3f, b.count);
        break;
      case Drum::OpenHat:
        mixSlice(master_, b.from, kit_.openHat, at, kHatLevel * 0.8f * hit.velocity, -0.25f,
                 b.count);
        break;
      case Drum::Crash:
        mixSlice(master_, b.from, kit_.crash, at, kCrashLevel * hit.velocity, -0.35f, b.count);
        addSlice(reverb_, b.from, kit_.crash, at, 0.1f * hit.velocity, b.count);
        break;
    }
  }
}

template <typename Render>
void SongMixer::sumNotes(const std::vector<NoteEvent>& notes,
                         std::map<std::size_t, std::vector<float>>& sounding, const Block& b,
                         Render render) {
  // The result stays in line_ until the next voice clears it, so each caller must finish its
  // processing and mixing before another sumNotes.
  std::fill(line_.begin(), line_.end(), 0.0f);
  for (std::size_t n = 0; n < notes.size(); ++n) {
    const std::size_t at = frameAt(notes[n].start, rate_);
    if (at >= b.from + b.count) continue;
    auto it = sounding.find(n);
    if (it == sounding.end()) {
      // A note that starts before this block was rendered in the block that held its start; if it
      // is absent now, dropFinished has removed it. This holds only because blocks are contiguous.
      if (at < b.from) continue;  // sounded out in an earlier block
      // Rendered in full, even where it reaches past the block; later blocks read on from the
      // stored sound.
      it = sounding.emplace(n, render(notes[n])).first;
    }
    // Notes are added in score order, which matters for exact results because float sums depend on
    // the order.
    addSlice(line_, b.from, it->second, at, 1.0f, b.count);
  }
  dropFinished(sounding, notes, b.from + b.count, rate_, &monoLength);
}

void SongMixer::mixBass(Block& b) {
  sumNotes(score_.bass, bassNotes_, b, [&](const NoteEvent& n) {
    return bassNote(midiHz(n.note), n.length, n.velocity, rate_);
  });
  for (std::size_t k = 0; k < b.count; ++k) line_[k] *= duck_[k];
  mixLine(master_, line_, kBassLevel, 0.0f, b.count);
}

void SongMixer::mixPads(Block& b) {
  // Follows the same steps as sumNotes, but pad notes are stereo and need their own pair of
  // buffers.
  std::fill(pads_.left.begin(), pads_.left.end(), 0.0f);
  std::fill(pads_.right.begin(), pads_.right.end(), 0.0f);
  for (std::size_t n = 0; n < score_.pads.size(); ++n) {
    const NoteEvent& note = score_.pads[n];
    const std::size_t at = frameAt(note.start, rate_);
    if (at >= b.from + b.count) continue;
    auto it = padNotes_.find(n);
    if (it == padNotes_.end()) {
      if (at < b.from) continue;
      it = padNotes_
               .emplace(n, padNote(midiHz(note.note), note.length, note.velocity,
                                   song_.padDetuneCents, rate_))
               .first;
    }
    const StereoBuffer& sound = it->second;
    overlap(at, sound.frames(), b.from, b.count, [&](std::size_t k, std::size_t i) {
      pads_.left[k] += sound.left[i];
      pads_.right[k] += sound.right[i];
    });
  }
  dropFinished(padNotes_, score_.pads, b.from + b.count, rate_, &stereoLength);

  const double barSeconds = song_.barSeconds();
  for (std::size_t k = 0; k < b.count; ++k) {
    const std::size_t frame = b.from + k;
    // Counted in song frames, not block frames, so the filter updates fall in the same places
    // whatever the block size. Frame 0 qualifies, so the cutoff is set before the first sample is
    // filtered.
    if (frame % 32 == 0) {
      const double t = double(frame) / rate_;
      const double bright = brightnessAt(score_, barSeconds, t);
      // Brightness 0 gives 500 Hz and 1 gives 3100 Hz, before the sweep moves it by up to 15
      // percent either way. Brightness must not be negative, or pow with 1.5 yields NaN.
      const double cutoff =
          (500.0 + 2600.0 * std::pow(bright, 1.5)) * (1.0 + 0.15 * std::sin(kTwoPi * t / 8.0));
      padLeft_.set(cutoff, 0.2);
      padRight_.set(cutoff, 0.2);
    }
    const float l = padLeft_.process(pads_.left[k]) * duck_[k] * kPadLevel;
    const float r = padRight_.process(pads_.right[k]) * duck_[k] * kPadLevel;
    master_.left[k] += l;
    master_.right[k] += r;
    // l and r already contain level and ducking, so the hall's input dips with the pads on each
    // kick.
    reverb_[k] += (l + r) * 0.8f;
  }
}

void SongMixer::mixArp(Block& b) {
  sumNotes(score_.arp, arpNotes_, b, [&](const NoteEvent& n) {
    return arpNote(midiHz(n.note), n.length, n.velocity, rate_);
  });
  const double barSeconds = song_.barSeconds();
  for (std::size_t k = 0; k < b.count; ++k) {
    const std::size_t frame = b.from + k;
    if (frame % 32 == 0)
      arpFilter_.set(700.0 + 5200.0 * brightnessAt(score_, barSeconds, double(frame) / rate_),
                     0.35);
    // Ducked more gently than bass and pads: with duck_ at 0.48 the arpeggio still keeps about
    // 0.79 of its level.
    line_[k] = arpFilter_.process(line_[k]) * (0.6f + 0.4f * duck_[k]);
    // line_ does not carry the mix level until mixLine applies it, so the sends multiply it in
    // themselves.
    echo_[k] += line_[k] * kArpLevel * 0.9f;
    reverb_[k] += line_[k] * kArpLevel * 0.5f;
  }
  mixLine(master_, line_, kArpLevel, 0.2f, b.count);
}

void SongMixer::mixLead(Block& b) {
  sumNotes(score_.lead, leadNotes_, b, [&](const NoteEvent& n) {
    return leadNote(midiHz(n.note), n.length, n.velocity, song_.leadWaveform, song_.leadCutoffHz,
                    rate_);
  });
  // The lead is the one pitched voice that ignores duck_, so it stays level through the kicks.
  for (std::size_t k = 0; k < b.count; ++k) {
    echo_[k] += line_[k] * kLeadLevel * 0.6f;
    reverb_[k] += line_[k] * kLeadLevel * 0.9f;
  }
  mixLine(master_, line_, kLeadLevel, -0.05f, b.count);
}

void SongMixer::mixEffects(Block& b) {
  // The effects run for every frame, even with silent sends, because their tails from earlier
  // blocks must go on sounding.
  for (std::size_t k = 0; k < b.count; ++k) {
    float l, r;
    room_.process(snareRoom_[k], l, r);
    // The gate acts on the room's output, not its input, so it cuts off the reverb tail that is
    // already ringing.
    master_.left[k] += l * gate_[k] * 0.9f;
    master_.right[k] += r * gate_[k] * 0.9f;
    hall_.process(reverb_[k], l, r);
    master_.left[k] += l * 0.7f;
    master_.right[k] += r * 0.7f;
    echoDelay_.process(echo_[k], l, r);
    master_.left[k] += l * 0.5f;
    master_.right[k] += r * 0.5f;
  }
}

}  // namespace content
