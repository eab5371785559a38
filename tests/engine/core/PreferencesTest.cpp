#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"

using namespace engine;

namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("ch-prefs-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    file = (dir / "preferences.json").string();
    Log::setQuiet(true);
    Log::resetCounts();
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    Log::setQuiet(false);
  }
  void write(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
  std::string read() {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::filesystem::path dir;
  std::string file;
};

TEST_F(PreferencesTest, MissingFileIsEmptyWithoutComplaint) {
  Preferences::open(file);
  EXPECT_EQ(Preferences::getInt("highscore"), 0);
  EXPECT_EQ(Preferences::getFloat("sv"), 0.f);
  EXPECT_EQ(Log::warningCount(), 0);
  EXPECT_FALSE(std::filesystem::exists(file));  // nothing is written before save()
}

TEST_F(PreferencesTest, ValuesSurviveASaveAndKeepTheirTypes) {
  Preferences::open(file);
  Preferences::setInt("highscore", 23);
  Preferences::setInt("cars", 3 * 7);
  Preferences::setFloat("sv", 1.0f);  // a whole float must stay a float
  Preferences::setFloat("mv", 0.25f);
  ASSERT_TRUE(Preferences::save());
  EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
  Preferences::open(file);
  EXPECT_EQ(Preferences::getInt("highscore"), 23);
  EXPECT_EQ(Preferences::getInt("cars"), 21);
  EXPECT_EQ(Preferences::getFloat("sv"), 1.0f);
  EXPECT_EQ(Preferences::getFloat("mv"), 0.25f);
  EXPECT_EQ(Preferences::getInt("sv"), 0);  // a float is not read as an integer
  EXPECT_EQ(Log::warningCount(), 0);
  EXPECT_TRUE(nlohmann::json::parse(read()).is_object());
}

TEST_F(PreferencesTest, DamagedFilesWarnOnceReadEmptyAndAreReplacedBySave) {
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"truncated", "{\n  \"highscore\": 23,\n  \"ca"},
      {"not JSON", "highscore=23"},
      {"not an object", "[23, 3]"},
      {"wrong type", "{\"highscore\": \"lots\"}"},
      {"nested value", "{\"highscore\": {\"n\": 1}}"},
      {"out of range", "{\"highscore\": 99999999999}"},
      {"binary junk", std::string("\x00\xff\xfe{", 4)},
  };
  for (const auto& [what, text] : cases) {
    write(text);
    Log::resetCounts();
    Preferences::open(file);
    EXPECT_EQ(Log::warningCount(), 1) << what;
    EXPECT_EQ(Preferences::getInt("highscore"), 0) << what;
    Preferences::setInt("highscore", 5);
    ASSERT_TRUE(Preferences::save()) << what;
    Preferences::open(file);
    EXPECT_EQ(Preferences::getInt("highscore"), 5) << what;
    EXPECT_EQ(Log::warningCount(), 1) << what;  // the replaced file reads cleanly
  }
}

TEST_F(PreferencesTest, FailedSaveKeepsTheOldFile) {
  Preferences::open(file);
  Preferences::setInt("highscore", 40);
  ASSERT_TRUE(Preferences::save());
  const std::string before = read();
  // A directory where the temporary file must go makes the write fail.
  std::filesystem::create_directories(file + ".tmp");
  Preferences::setInt("highscore", 41);
  EXPECT_FALSE(Preferences::save());
  EXPECT_EQ(Log::errorCount(), 1);
  EXPECT_EQ(read(), before);
}

TEST_F(PreferencesTest, DefaultPathFollowsXdgDataHome) {
  const char* old = std::getenv("XDG_DATA_HOME");
  const std::string saved = old ? old : "";
  ::setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
  EXPECT_EQ(Preferences::defaultPath(), "/tmp/xdg-test/cassette-highway/preferences.json");
  ::setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored
  EXPECT_NE(Preferences::defaultPath().rfind("relative", 0), 0u);
  if (old)
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
