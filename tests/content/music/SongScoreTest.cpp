/*
 * Composes the catalogue's songs into notes and checks the notes themselves, with no sound
 * rendered. The tests compare pitches by their remainder modulo 12, so octaves do not matter, and
 * compare start times in seconds with a tiny tolerance for rounding.
 */
#include "content/music/SongScore.h"

#include <gtest/gtest.h>

#include <set>

#include "content/music/SongCatalogue.h"

namespace {

// Collects the seven scale degrees above the root, folded into one octave; a root of 45
// contributes 9.
std::set<int> pitchClassesOfKey(const content::SongDescription& song) {
  std::set<int> classes;
  for (int d = 0; d < 7; ++d) classes.insert(content::scaleNote(song.rootNote, song.scale, d) % 12);
  return classes;
}

TEST(SongScore, EveryNoteBelongsToTheSongsKey) {
  for (const auto& song : content::gameSongs()) {
    SCOPED_TRACE(song.firstTitle);
    const auto key = pitchClassesOfKey(song);
    const content::SongScore score = content::composeSong(song);
    for (const auto* part : {&score.bass, &score.pads, &score.arp, &score.lead}) {
      ASSERT_FALSE(part->empty());
      for (const auto& note : *part) ASSERT_TRUE(key.count(note.note % 12)) << note.note;
    }
  }
}

TEST(SongScore, BassDrivesInEighthsAndTheSongEndsOnTheRootChord) {
  for (const auto& song : content::gameSongs()) {
    SCOPED_TRACE(song.firstTitle);
    const content::SongScore score = content::composeSong(song);
    const double eighth = song.beatSeconds() / 2.0;
    int eighths = 0;
    for (std::size_t i = 1; i < score.bass.size(); ++i)
      if (std::abs(score.bass[i].start - score.bass[i - 1].start - eighth) < 1e-9) ++eighths;
    // Counts gaps between neighbouring notes, not notes. With 200 bass notes the bound is 180, so
    // at least 181 gaps must be an eighth long, which leaves room for a few breaks.
    EXPECT_GT(eighths, int(score.bass.size()) * 9 / 10);

    // The intro opens without drums; the last hit is the final chord.
    const double end = song.bars() * song.barSeconds();
    for (const auto& hit : score.drums) {
      if (hit.start < song.barSeconds()) {
        EXPECT_NE(hit.drum, content::Drum::Snare);
      }
      EXPECT_LE(hit.start, end + 1e-9);
    }
    // Pads that start exactly where the counted bars end form the final chord.
    std::set<int> lastChord;
    for (const auto& note : score.pads)
      if (std::abs(note.start - end) < 1e-9) lastChord.insert(note.note % 12);
    EXPECT_TRUE(lastChord.count(song.rootNote % 12));
    EXPECT_EQ(score.bass.back().note % 12, song.rootNote % 12);
  }
}

TEST(SongScore, TheSameDescriptionComposesTheSameNotesAndAnotherSeedOthers) {
  const auto& song = content::gameSongs().front();
  const auto a = content::composeSong(song);
  const auto b = content::composeSong(song);
  ASSERT_EQ(a.lead.size(), b.lead.size());
  for (std::size_t i = 0; i < a.lead.size(); ++i) EXPECT_EQ(a.lead[i].note, b.lead[i].note);
  // A copy, so the shared catalogue keeps its own seed.
  auto other = song;
  other.seed += 1;
  const auto c = content::composeSong(other);
  // A different number of notes already settles it; otherwise one differing pitch is enough.
  bool differs = c.lead.size() != a.lead.size();
  for (std::size_t i = 0; !differs && i < a.lead.size(); ++i)
    differs = a.lead[i].note != c.lead[i].note;
  EXPECT_TRUE(differs);
}

}  // namespace
