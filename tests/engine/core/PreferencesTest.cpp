/*
 * Exercises the preferences store against real files: what it reads, what it writes, and what it
 * does with a file it cannot use. The store is static, so tests point it at a private path with
 * open(); opening the same path again drops the values in memory and shows what save() really put
 * on disk. The Log counters tell how many complaints a read or a failed save produced. Some tests
 * use POSIX calls for pipes and file size limits.
 */
#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"

using namespace engine;

namespace {

// Gives a test its own directory, named after the process id and the test name, so that test
// programs running side by side do not share files.
class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("ch-prefs-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run may have left under the same name; tests that count directory
    // entries need an empty start.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    file = (dir / "preferences.json").string();
    Log::setQuiet(true);
    // The counters are shared by the whole process, so the warnings of an earlier test would
    // otherwise be counted here.
    Log::resetCounts();
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    Log::setQuiet(false);
  }
  // Binary mode keeps the bytes exact, including a NUL. The temporary stream is closed at the end
  // of the statement, so the text is in the file before open() reads it.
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
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1)
      << "nothing but the file is left";
  // Reopening forces the values to come from the file; without it the checks would just read back
  // what the setters stored.
  Preferences::open(file);
  EXPECT_EQ(Preferences::getInt("highscore"), 23);
  EXPECT_EQ(Preferences::getInt("cars"), 21);
  EXPECT_EQ(Preferences::getFloat("sv"), 1.0f);
  EXPECT_EQ(Preferences::getFloat("mv"), 0.25f);
  EXPECT_EQ(Log::warningCount(), 0);
  EXPECT_TRUE(nlohmann::json::parse(read()).is_object());
}

TEST_F(PreferencesTest, WhileHeldNothingChangesAndNothingIsWritten) {
  write("{\"highscore\": 40, \"sv\": 0.5}");
  Preferences::open(file);
  const std::string before = read();
  // While held, setters and deletes are ignored, and save() reports success without touching the
  // file, so callers need no special case.
  Preferences::setHeld(true);
  Preferences::setInt("highscore", 99);
  Preferences::setFloat("sv", 0.f);
  Preferences::setInt("run0.score", 99);
  Preferences::deleteKey("sv");
  EXPECT_TRUE(Preferences::save());
  Preferences::deleteAll();
  EXPECT_TRUE(Preferences::save());
  EXPECT_EQ(Preferences::getInt("highscore"), 40);
  EXPECT_EQ(Preferences::getFloat("sv"), 0.5f);
  EXPECT_FALSE(Preferences::hasKey("run0.score"));
  EXPECT_EQ(read(), before);
  // After release the store works as usual. The value of sv is still there, which shows that the
  // earlier deletes were dropped and not merely postponed.
  Preferences::setHeld(false);
  Preferences::setInt("highscore", 41);
  ASSERT_TRUE(Preferences::save());
  Preferences::open(file);
  EXPECT_EQ(Preferences::getInt("highscore"), 41);
  EXPECT_EQ(Preferences::getFloat("sv"), 0.5f);
}

// Files that cannot be read at all: one warning, empty values, and the next save
// keeps the old bytes beside the new file.
TEST_F(PreferencesTest, DamagedFilesWarnOnceReadEmptyAndAreKeptBesideTheNextSave) {
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"truncated", "{\n  \"highscore\": 23,\n  \"ca"},
      {"truncated after a value", "{\"highscore\": 23"},
      {"not JSON", "highscore=23"},
      {"not an object", "[23, 3]"},
      {"junk after the object", "{\"highscore\": 23} x"},
      {"binary junk", std::string("\x00\xff\xfe{", 4)},
      {"too big", "{\"highscore\": 23, \"pad\": \"" + std::string(5u << 20, 'x') + "\"}"},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    // The copy kept by the previous case must go, or it could be mistaken for the one this case
    // should produce.
    std::filesystem::remove(file + ".bad");
    // The oversized case is well-formed JSON with 5 MiB of padding, so its size is the one reason
    // to refuse it. The binary case is built with an explicit length, because its leading NUL
    // would otherwise end the string at once.
    write(text);
    Log::resetCounts();
    Preferences::open(file);
    EXPECT_EQ(Log::warningCount(), 1);
    EXPECT_EQ(Preferences::getInt("highscore"), 0);
    Preferences::setInt("highscore", 5);
    ASSERT_TRUE(Preferences::save());
    Preferences::open(file);
    EXPECT_EQ(Preferences::getInt("highscore"), 5);
    EXPECT_EQ(Log::warningCount(), 1);  // the replaced file reads cleanly
    if (text.empty()) continue;         // nothing to keep
    std::ifstream bad(file + ".bad", std::ios::binary);
    std::stringstream kept;
    kept << bad.rdbuf();
    // EXPECT_TRUE on the comparison, not EXPECT_EQ, keeps a failure from printing both texts,
    // which can be 5 MiB long.
    EXPECT_TRUE(kept.str() == text) << "the old file is kept as it was";
  }
}

// One bad entry costs only its own key: the rest of the file is kept, one warning
// names what was left out, and the next save keeps the old file as well.
TEST_F(PreferencesTest, AValueThatIsNoNumberCostsOnlyItsKey) {
  struct Case {
    const char* what;
    std::string entry;
  };
  // The nested case hides a closing brace inside a string, so skipping the value must follow
  // strings as well as nesting. NaN and -Infinity are not JSON at all, and 1e999 exceeds even a
  // double, yet their neighbours must survive.
  const Case cases[] = {
      {"unknown key with a string", "\"nickname\": \"ace\""},
      {"string value", "\"cars\": \"lots\""},
      {"nested value", "\"cars\": {\"n\": [1, \"}\"]}"},
      {"integer beyond 32 bits", "\"cars\": 99999999999"},
      {"NaN", "\"mv\": NaN"},
      {"infinity", "\"mv\": -Infinity"},
      {"float beyond range", "\"mv\": 1e999"},
      {"boolean", "\"mv\": true"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(file + ".bad");
    // The bad entry stands between two good ones, so reading must both keep what came before it
    // and pick up again after it.
    const std::string text = "{\n  \"highscore\": 5000,\n  " + c.entry + ",\n  \"sv\": 0.25\n}\n";
    write(text);
    Log::resetCounts();
    Preferences::open(file);
    EXPECT_EQ(Log::warningCount(), 1);
    EXPECT_EQ(Preferences::getInt("highscore"), 5000);
    EXPECT_EQ(Preferences::getFloat("sv"), 0.25f);
    EXPECT_FALSE(Preferences::hasKey("cars"));
    EXPECT_FALSE(Preferences::hasKey("mv"));
    // No value was set since open(), but the save still rewrites the file without the bad entry
    // and keeps the old text.
    ASSERT_TRUE(Preferences::save());
    std::ifstream bad(file + ".bad", std::ios::binary);
    std::stringstream kept;
    kept << bad.rdbuf();
    EXPECT_EQ(kept.str(), text);
    Log::resetCounts();
    Preferences::open(file);
    EXPECT_EQ(Log::warningCount(), 0);
    EXPECT_EQ(Preferences::getInt("highscore"), 5000);
  }
}

// Written by hand, either number form serves either kind of key.
TEST_F(PreferencesTest, EitherNumberFormReadsForEitherKindOfKey) {
  // A fraction is rounded for an integer key, 20.6 to 21, and -3e12 is limited to the smallest
  // 32-bit value. This differs from an integer literal beyond 32 bits, which is left out with a
  // warning.
  write("{\"highscore\": 5000.0, \"cars\": 20.6, \"low\": -3e12, \"sv\": 1, \"mv\": -2}");
  Preferences::open(file);
  EXPECT_EQ(Log::warningCount(), 0);
  EXPECT_EQ(Preferences::getInt("highscore"), 5000);
  EXPECT_EQ(Preferences::getInt("cars"), 21);
  EXPECT_EQ(Preferences::getInt("low"), INT32_MIN);
  EXPECT_EQ(Preferences::getFloat("sv"), 1.f);
  EXPECT_EQ(Preferences::getFloat("mv"), -2.f);
  EXPECT_EQ(Preferences::getFloat("highscore"), 5000.f);
}

// Only a regular file is read, and opening one that is not never blocks.
TEST_F(PreferencesTest, SomethingOtherThanAFileReadsAsEmpty) {
  ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
  Preferences::open(file);  // would wait for a writer for ever if it blocked
  EXPECT_EQ(Log::warningCount(), 1);
  EXPECT_EQ(Preferences::getInt("highscore"), 0);
  // The pipe has to go first, since a symbolic link cannot be created over an existing name.
  std::filesystem::remove(file);
  // Reading this device never reaches an end, so the type must be checked before the contents are
  // read.
  std::filesystem::create_symlink("/dev/zero", file);
  Preferences::open(file);
  EXPECT_EQ(Log::warningCount(), 2);
  Preferences::setInt("highscore", 7);
  ASSERT_TRUE(Preferences::save());
  // symlink_status looks at the link itself, so this proves that the save replaced the link and
  // did not write through it to the device.
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
  EXPECT_FALSE(std::filesystem::exists(file + ".bad")) << "a device holds nothing to keep";
  Preferences::open(file);
  EXPECT_EQ(Preferences::getInt("highscore"), 7);
}

TEST_F(PreferencesTest, FailedSaveKeepsTheOldFile) {
  Preferences::open(file);
  Preferences::setInt("highscore", 40);
  ASSERT_TRUE(Preferences::save());
  const std::string before = read();
  // A file size limit below the new text makes the write fail part way.
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // Going over the limit raises SIGXFSZ, which ends the process by default. When it is ignored,
  // the write returns an error that save() can report.
  const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit tiny = old;
  // Lowers the soft limit to 8 bytes and leaves the hard one, so the old value can be restored
  // afterwards.
  tiny.rlim_cur = 8;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
  Preferences::setInt("highscore", 41);
  // The limit holds for the whole process, so the result is stored and checked after the limit and
  // the signal handler are back in place.
  const bool saved = Preferences::save();
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldSignal);
  EXPECT_FALSE(saved);
  EXPECT_EQ(Log::errorCount(), 1);
  EXPECT_EQ(read(), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1)
      << "the partial temporary file is removed";
}

// The temporary file has a name of its own: what another copy of the game (or a
// crash) left under a temporary name does not stop a save, and is not touched.
TEST_F(PreferencesTest, SavesDoNotShareATemporaryName) {
  // A directory under this name cannot be opened for writing as a file, so a save that used the
  // fixed name would fail.
  std::filesystem::create_directories(file + ".tmp");
  Preferences::open(file);
  Preferences::setInt("highscore", 9);
  ASSERT_TRUE(Preferences::save());
  ASSERT_TRUE(Preferences::save());
  EXPECT_TRUE(std::filesystem::is_directory(file + ".tmp"));
  // The two entries are the preferences file and the directory made above; neither save left a
  // temporary file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2);
  Preferences::open(file);
  EXPECT_EQ(Preferences::getInt("highscore"), 9);
}

TEST_F(PreferencesTest, DefaultPathFollowsXdgDataHome) {
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the pointer from getenv. Afterwards the pointer serves
  // just to tell whether the variable was set, so an unset one is removed again and not restored
  // as empty.
  const std::string saved = old ? old : "";
  ::setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
  EXPECT_EQ(Preferences::defaultPath(), "/tmp/xdg-test/cassette-highway/preferences.json");
  ::setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored
  // rfind with position 0 tests for a prefix: it returns 0 if the path starts with the text.
  EXPECT_NE(Preferences::defaultPath().rfind("relative", 0), 0u);
  if (old)
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
