#pragma once
#include <functional>
#include <map>
#include <string>

namespace engine {

// Integer and float values by key, kept between launches in one JSON file.
// Absent keys read 0; a key reads as either kind of number. Nothing reaches the disk
// until save(), which replaces the file atomically. A missing file is simply empty.
// A value that is no usable number is left out and the others are kept; a file that
// cannot be read at all (damaged, too big, not a regular file) reads as empty. Either
// is reported once, and the next save keeps the old file as "<path>.bad".
class Preferences {
 public:
  static int getInt(const std::string& key, int fallback = 0);
  static float getFloat(const std::string& key, float fallback = 0.f);
  static void setInt(const std::string& key, int value);
  static void setFloat(const std::string& key, float value);
  static bool hasKey(const std::string& key);
  static void deleteKey(const std::string& key);
  static void deleteAll();
  // Returns false (with one error line) when the file could not be written.
  static bool save();

  // Where the file lives: $XDG_DATA_HOME/cassette-highway/preferences.json, or
  // ~/.local/share/... when XDG_DATA_HOME is unset.
  static std::string defaultPath();
  // Uses `path` from now on and reads it.
  static void open(const std::string& path);
  static const std::string& path();
  // The values as the file would hold them.
  static std::string snapshot();
  // Uses the values of a snapshot from now on and keeps them in memory only: a
  // save changes no file (a replay of a run stores nothing) yet reports as one.
  static void openSnapshot(const std::string& text);
  // Called after every successful save.
  static void setSavedListener(std::function<void()> listener);

  // While held, nothing is changed or written: sets, deletes and saves are let go
  // of (a save reports success), and reads give what was there before. A run the
  // game plays by itself leaves the player's records as they were.
  static void setHeld(bool held);
  static bool held();
};

}  // namespace engine
