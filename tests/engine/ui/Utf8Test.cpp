#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8Test, DecodesAndReplacesMalformedBytes) {
  EXPECT_EQ(engine::DecodeUtf8("♪♫ é"), U"♪♫ é");
  EXPECT_EQ(engine::DecodeUtf8("A\xff"
                               "B"),
            U"A\uFFFDB");
  EXPECT_EQ(engine::DecodeUtf8("\xe2\x99"), U"\uFFFD\uFFFD");  // cut short
  EXPECT_EQ(engine::DecodeUtf8("\xc0\xaf"), U"\uFFFD\uFFFD");  // overlong
}

// A typewriter steps by whole characters: as many steps as the text has code
// points, and a broken sequence one byte at a time, as the text draws it.
TEST(Utf8Test, CharacterLengthStepsThroughWhatTheDecoderReads) {
  struct Case {
    const char* text;
    size_t pos, length;
  };
  const Case cases[] = {
      {"A", 0, 1},
      {"\xc3\xa9", 0, 2},          // é
      {"\xe2\x99\xaa", 0, 3},      // ♪
      {"\xf0\x9f\x8e\xb5", 0, 4},  // a musical note emoji
      {"\xe2\x99", 0, 1},
      {"\xc0\xaf", 0, 1},      // cut short, overlong
      {"\xed\xa0\x80", 0, 1},  // a surrogate
      {"\x99\xaa", 0, 1},
      {"A\xe2\x99\xaa", 1, 3},  // a stray tail byte; mid-string
      {"A", 1, 1},              // past the end
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::Utf8CharacterLength(c.text, c.pos), c.length) << c.text << " at " << c.pos;

  for (const std::string text :
       {"\xe2\x99\xaa\xe2\x99\xab  SODIUM LIGHTS", "A\xff\xe2\x99 \xc3\xa9"}) {
    size_t steps = 0;
    for (size_t i = 0; i < text.size(); i += engine::Utf8CharacterLength(text, i)) ++steps;
    EXPECT_EQ(steps, engine::DecodeUtf8(text).size()) << text;
  }
}

}  // namespace
