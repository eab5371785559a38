#include "content/music/SongMixer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "content/music/ShortSong.h"

namespace {

// The short song with its full-band section played `bars` long.
content::SongDescription songWithChorusOf(int bars) {
  content::SongDescription song = shortSong();
  song.sections[1].bars = bars;
  return song;
}

struct Played {
  std::size_t frames = 0;        // frames the blocks added up to
  std::size_t mostHeld = 0;      // samples held at the fullest moment
  std::size_t wrongLengths = 0;  // blocks not as long as they should be
};

Played playThrough(const content::SongDescription& song, int rate, std::size_t blockFrames) {
  content::SongMixer band(song, rate, blockFrames);
  Played played;
  played.mostHeld = band.heldSamples();
  while (!band.finished()) {
    const std::size_t expected = std::min(blockFrames, band.frames() - band.position());
    const content::StereoBuffer& block = band.next();
    played.wrongLengths += block.frames() != expected || block.right.size() != expected;
    played.frames += block.frames();
    played.mostHeld = std::max(played.mostHeld, band.heldSamples());
  }
  EXPECT_EQ(band.position(), band.frames());
  EXPECT_EQ(played.frames, band.frames());
  return played;
}

// Songs last minutes; what the band holds while it plays (its block buffers,
// the drum kit, the notes ringing) must not grow with them.
TEST(SongMixer, HoldsNoMoreSoundForALongSongThanForAShortOne) {
  const int rate = 8000;
  const std::size_t block = 8000;
  const Played shortOne = playThrough(songWithChorusOf(2), rate, block);
  const Played longOne = playThrough(songWithChorusOf(64), rate, block);  // over two minutes
  ASSERT_GT(longOne.frames, 10 * shortOne.frames);
  EXPECT_LE(longOne.mostHeld, shortOne.mostHeld + shortOne.mostHeld / 4);
  // Less than one channel of the song: a mix kept whole would hold several.
  EXPECT_LT(longOne.mostHeld, longOne.frames);
}

TEST(SongMixer, PlaysEveryFrameOnceInBlocksOfTheGivenLength) {
  const content::SongDescription song = shortSong();
  for (std::size_t block : {std::size_t(16000), std::size_t(4096), std::size_t(333)}) {
    SCOPED_TRACE(block);
    const Played played = playThrough(song, 16000, block);
    EXPECT_EQ(played.wrongLengths, 0u);
  }
}

}  // namespace
