#pragma once
#include <cstddef>
#include <map>
#include <vector>

#include "content/music/DrumKit.h"
#include "content/music/SongDescription.h"
#include "content/music/SongScore.h"
#include "content/sound/synth/Mixing.h"
#include "content/sound/synth/PingPongDelay.h"
#include "content/sound/synth/Reverb.h"
#include "content/sound/synth/StateVariableFilter.h"

namespace content {

// Plays a song's score through the band and the studio's effects one block of
// time after the other, so the work buffers stay a block long however long
// the song is: a note is rendered when it starts and kept only while it
// sounds, and the filters, reverbs and echo carry their state across blocks.
class SongMixer {
 public:
  // blockFrames: frames mixed per call of next() (one second at 32 kHz is 32000)
  SongMixer(const SongDescription& song, int sampleRate, std::size_t blockFrames);

  // Frames of the whole song, and of it mixed so far.
  std::size_t frames() const { return frames_; }
  std::size_t position() const { return position_; }
  bool finished() const { return position_ >= frames_; }

  // Mixes the next block (shorter at the song's end) into the returned
  // buffer, valid until the next call; its frames() is the block's length.
  const StereoBuffer& next();

  // Samples the mixer holds now in its block buffers, sounding notes and drum kit.
  std::size_t heldSamples() const;

 private:
  struct Block {
    std::size_t from;   // first frame of the block in the song
    std::size_t count;  // frames in the block
  };
  void mixDrums(Block& b);
  void mixBass(Block& b);
  void mixPads(Block& b);
  void mixArp(Block& b);
  void mixLead(Block& b);
  void mixEffects(Block& b);
  // The line of one mono voice for this block: its sounding notes summed.
  template <typename Render>
  void sumNotes(const std::vector<NoteEvent>& notes,
                std::map<std::size_t, std::vector<float>>& sounding, const Block& b, Render render);

  SongDescription song_;
  int rate_;
  std::size_t blockFrames_;
  SongScore score_;
  std::size_t frames_;
  std::size_t position_ = 0;
  DrumKit kit_;

  // Per-block buffers, reused from block to block.
  StereoBuffer master_, pads_, out_;
  std::vector<float> reverb_, echo_, snareRoom_;  // effect sends
  std::vector<float> duck_;                       // the kick's pumping of pads, bass and arpeggio
  std::vector<float> gate_;                       // opening of the snare's room
  std::vector<float> line_;                       // one voice's notes before its processing

  // Notes still sounding, by their place in the score (the order they sum in).
  std::map<std::size_t, std::vector<float>> bassNotes_, arpNotes_, leadNotes_;
  std::map<std::size_t, StereoBuffer> padNotes_;

  StateVariableFilter padLeft_, padRight_, arpFilter_;
  Reverb room_, hall_;
  PingPongDelay echoDelay_;
};

}  // namespace content
