// The info panel's cassette pictures: each kind is told apart by its outline, not
// by the colour the panel tints it with.
#include "content/ui/CassettePictures.h"

#include <gtest/gtest.h>

#include "content/pickups/CassettePalette.h"

namespace {

struct Look {
  bool aboveTheShell;   // something sticks out over the top edge (the gold star)
  bool besideTheShell;  // something left and right of it (the electro ring and bolts)
  bool brightWindow;    // the window holds bright reels (the neon's big ones)
};

bool opaque(const engine::Texture& t, int x, int y) {
  return t.rgba[(y * t.width + x) * 4 + 3] > 128;
}
int light(const engine::Texture& t, int x, int y) {
  return t.rgba[(y * t.width + x) * 4];
}

Look look(const engine::Texture& t) {
  Look l{false, false, false};
  for (int y = 0; y < 10; ++y)
    for (int x = 40; x < 56; ++x) l.aboveTheShell |= opaque(t, x, y);
  for (int y = 0; y < t.height; ++y)
    for (int x : {2, 3, 4, 5, t.width - 5, t.width - 4, t.width - 3})
      l.besideTheShell |= opaque(t, x, y);
  // Between the reels' centres and the window's edge: dark on a plain tape.
  for (int x : {27, 28, 46, 47, 48, 69}) l.brightWindow |= light(t, x, 40) > 200;
  return l;
}

TEST(CassettePicturesTest, EachKindHasItsOwnOutline) {
  const Look expected[content::cassettes::kKinds] = {
      {false, false, false},  // normal
      {true, false, false},   // gold
      {false, false, true},   // neon
      {false, true, false},   // electro
  };
  for (int kind = 0; kind < content::cassettes::kKinds; ++kind) {
    SCOPED_TRACE(kind);
    const engine::TexturePtr t = content::cassettePicture(kind);
    ASSERT_EQ(t->width, content::kCassettePictureWidth);
    ASSERT_EQ(t->height, content::kCassettePictureHeight);
    ASSERT_EQ(t->rgba.size(), static_cast<size_t>(t->width * t->height * 4));
    const Look l = look(*t);
    EXPECT_EQ(l.aboveTheShell, expected[kind].aboveTheShell);
    EXPECT_EQ(l.besideTheShell, expected[kind].besideTheShell);
    EXPECT_EQ(l.brightWindow, expected[kind].brightWindow);
    EXPECT_FALSE(opaque(*t, 0, t->height - 1)) << "transparent around the tape";
    EXPECT_TRUE(opaque(*t, 48, 28)) << "the shell itself";
  }
}

}  // namespace
