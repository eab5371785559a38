/*
 * Checks the list of game songs as data, without composing or rendering: lengths and tempos within
 * bounds, no key, tempo or first title used twice, and titles that fit on one line.
 */
#include "content/music/SongCatalogue.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(SongCatalogue, SixOrMoreSongsEachInItsOwnKeyAndTempo) {
  const auto& songs = content::gameSongs();
  ASSERT_GE(songs.size(), 6u);
  std::set<int> keys;
  std::set<double> tempos;
  std::set<std::string> names;
  for (const auto& song : songs) {
    SCOPED_TRACE(song.firstTitle);
    EXPECT_GE(song.bpm, 95.0);
    EXPECT_LE(song.bpm, 125.0);
    EXPECT_GE(song.seconds(), 80.0);
    EXPECT_LE(song.seconds(), 200.0);
    // The remainder drops the octave, so roots 45 and 57 both count as 9 and would clash as the
    // same key.
    keys.insert(song.rootNote % 12);
    tempos.insert(song.bpm);
    names.insert(song.firstTitle);
  }
  EXPECT_EQ(keys.size(), songs.size());
  EXPECT_EQ(tempos.size(), songs.size());
  EXPECT_EQ(names.size(), songs.size());
}

TEST(SongCatalogue, TitlesAreTwoNonEmptySingleLines) {
  for (const auto& song : content::gameSongs()) {
    for (const std::string& line : {song.firstTitle, song.secondTitle}) {
      SCOPED_TRACE(line);
      EXPECT_FALSE(line.empty());
      EXPECT_EQ(line.find('\n'), std::string::npos);
      EXPECT_NE(line.front(), ' ');
      EXPECT_NE(line.back(), ' ');
    }
  }
}

}  // namespace
