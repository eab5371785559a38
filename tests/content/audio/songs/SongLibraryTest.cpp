#include "content/audio/songs/SongLibrary.h"

#include <gtest/gtest.h>

#include "content/audio/songs/ShortSong.h"

namespace {

std::vector<content::SongDescription> shortSongs(int count) {
  std::vector<content::SongDescription> songs;
  for (int i = 0; i < count; ++i) songs.push_back(shortSong(100 + i));
  return songs;
}

TEST(SongLibrary, RendersARequestedSongInTheBackgroundOnce) {
  content::SongLibrary library(shortSongs(3), 16000);
  EXPECT_FALSE(library.ready(1));
  EXPECT_EQ(library.get(1), nullptr);
  library.request(1);
  library.request(1);  // asked again while on its way
  const auto pcm = library.wait(1);
  ASSERT_NE(pcm, nullptr);
  EXPECT_TRUE(library.ready(1));
  EXPECT_EQ(library.get(1), pcm);
  EXPECT_NEAR(pcm->seconds(), shortSong().seconds(), 1.0 / 16000);
  library.request(1);  // asked again once ready
  EXPECT_EQ(library.wait(1), pcm);
  EXPECT_EQ(library.renders(1), 1);
  EXPECT_EQ(library.renders(0), 0);
  EXPECT_FALSE(library.ready(0));
}

TEST(SongLibrary, KeepsOnlyTheMostRecentlyUsedSongs) {
  content::SongLibrary library(shortSongs(3), 16000, 2);
  const auto first = library.wait(0);
  library.wait(1);
  library.wait(2);  // the third pushes out the least recently used, song 0
  EXPECT_FALSE(library.ready(0));
  EXPECT_TRUE(library.ready(1));
  EXPECT_TRUE(library.ready(2));
  EXPECT_NE(first, nullptr) << "a caller's copy outlives the library's";
  library.wait(0);
  EXPECT_EQ(library.renders(0), 2);
  EXPECT_FALSE(library.ready(1));
}

TEST(SongLibrary, ListsTheGameSongsAndRefusesAnIndexPastThem) {
  content::SongLibrary library;
  ASSERT_GE(library.count(), 6u);
  EXPECT_EQ(library.song(0).firstTitle, "Midnight Overdrive");
  EXPECT_THROW(library.song(library.count()), std::out_of_range);
  EXPECT_THROW(library.request(library.count()), std::out_of_range);
  EXPECT_THROW(library.ready(99), std::out_of_range);
}

TEST(SongLibrary, RequestDoesNotWaitAndDestroyingStopsTheRender) {
  auto library = std::make_unique<content::SongLibrary>();
  library->request(0);  // a full song: request returns at once, the render goes on
  EXPECT_FALSE(library->ready(0));
  library.reset();  // destroying cuts the render short rather than waiting it out
  SUCCEED();
}

}  // namespace
