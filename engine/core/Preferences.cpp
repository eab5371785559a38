/*
 * Keeps a map of keys to numbers in memory, fills it from a JSON file on first use and writes it
 * back only on save(). Access goes through loaded(), which reads the file unless open() or
 * openSnapshot() has already filled the store. A file that cannot be used leaves the map empty,
 * and a flag remembers whether the next save must move the old file aside. Saving writes a
 * temporary file, syncs it and renames it over the target. Held mode stops changes and saves
 * before they start, while an in-memory store accepts changes but skips the disk.
 */
#include "engine/core/Preferences.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <variant>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/PreferencesText.h"

namespace engine {
namespace {

using Value = PreferencesText::Value;

// More than any preferences the game writes, by far; a bigger file is not ours.
constexpr size_t kMaxFileBytes = 4u << 20;

struct Store {
  std::string path;
  bool loaded = false;
  std::map<std::string, Value> values;
  // The file on disk held more than was read: keep it beside the next save.
  bool keepDamaged = false;
  bool inMemory = false;  // a snapshot: saves touch no file
  bool held = false;
  std::function<void()> saved;
};

Store& store() {
  static Store s;
  return s;
}

std::string damagedCopy(const std::string& path) {
  return path + ".bad";
}

// Reads at most `limit` + 1 bytes; false (with the reason) when it cannot.
bool readFile(int fd, size_t limit, std::string& out, std::string& why) {
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      why = std::strerror(errno);
      return false;
    }
    if (n == 0) return true;
    out.append(buf, size_t(n));
    if (out.size() > limit) return true;
  }
}

void load(Store& s) {
  // Set before anything can fail, so an unreadable file is tried and reported once rather than on
  // each access.
  s.loaded = true;
  s.values.clear();
  s.keepDamaged = false;
  if (s.path.empty()) s.path = Preferences::defaultPath();
  const auto fail = [&](const std::string& why, bool keep) {
    Log::warning("preferences file " + s.path + " " + why + "; starting from empty values" +
                 (keep ? "; the next save keeps it as " + damagedCopy(s.path) : ""));
    s.values.clear();
    s.keepDamaged = keep;
  };
  // Not blocking: a FIFO under the name must not hold up the start.
  const int fd = ::open(s.path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    // A missing file is the normal first launch and stays silent; other errors are logged.
    if (errno != ENOENT) fail(std::string("cannot be read (") + std::strerror(errno) + ")", false);
    return;  // no file yet: nothing stored
  }
  struct stat st {};
  std::string text, why;
  // Asked of the open descriptor rather than the path, so the answer concerns the very file read
  // below.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail("is not a regular file", false);
  }
  if (size_t(st.st_size) > kMaxFileBytes) {
    ::close(fd);
    return fail("is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB", true);
  }
  const bool read = readFile(fd, kMaxFileBytes, text, why);
  ::close(fd);
  if (!read) return fail("cannot be read (" + why + ")", false);
  // Checked again after reading, because the file may have grown since fstat gave its size.
  if (text.size() > kMaxFileBytes)
    return fail("is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB", true);
  PreferencesText parsed = PreferencesText::parse(text);
  // An empty file has nothing to preserve, so only non-empty text is marked for keeping.
  if (!parsed.readable) return fail(parsed.problem, !text.empty());
  s.values = std::move(parsed.values);
  if (!parsed.rejected.empty()) {
    std::string list;
    for (const std::string& r : parsed.rejected) list += (list.empty() ? "" : ", ") + r;
    Log::warning("preferences file " + s.path + ": ignored " + list +
                 "; the other values are kept and the next save keeps the file as " +
                 damagedCopy(s.path));
    s.keepDamaged = true;
  }
}

// The directory entry of a rename reaches the disk only with its directory.
void syncDirectory(const std::string& path) {
  const std::filesystem::path dir = std::filesystem::path(path).parent_path();
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

namespace {

Store& loaded() {
  Store& s = store();
  if (!s.loaded) load(s);
  return s;
}

}  // namespace

std::string Preferences::defaultPath() {
  std::filesystem::path base;
  // Only an absolute XDG_DATA_HOME counts. A relative one falls through to HOME, and with neither
  // the file goes under the working directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
    base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    base = std::filesystem::path(home) / ".local/share";
  else
    base = ".";
  return (base / "cassette-highway" / "preferences.json").string();
}

// Reads at once, so values set but not saved under the previous path are dropped.
void Preferences::open(const std::string& path) {
  Store& s = store();
  s.path = path;
  s.inMemory = false;
  load(s);
}

const std::string& Preferences::path() {
  return loaded().path;
}

// Either number form serves either kind of key: a whole number written as 5000.0
// is 5000, and an integer read as a float is that number.
int Preferences::getInt(const std::string& key, int fallback) {
  const Store& s = loaded();
  auto it = s.values.find(key);
  if (it == s.values.end()) return fallback;
  if (const int* i = std::get_if<int>(&it->second)) return *i;
  // Held as a double because INT32_MAX is exact there, while a float would round it up to
  // 2147483648 and the cast would overflow. A stored 3e9 therefore reads as 2147483647, and 2.5
  // reads as 2 in the default rounding mode, which sends halves to the even neighbour.
  const double f = std::get<float>(it->second);
  return static_cast<int>(std::clamp(std::nearbyint(f), double(INT32_MIN), double(INT32_MAX)));
}

float Preferences::getFloat(const std::string& key, float fallback) {
  const Store& s = loaded();
  auto it = s.values.find(key);
  if (it == s.values.end()) return fallback;
  if (const float* f = std::get_if<float>(&it->second)) return *f;
  return static_cast<float>(std::get<int>(it->second));
}

void Preferences::setInt(const std::string& key, int value) {
  if (!store().held) loaded().values[key] = value;
}
void Preferences::setFloat(const std::string& key, float value) {
  if (!store().held) loaded().values[key] = value;
}
bool Preferences::hasKey(const std::string& key) {
  return loaded().values.count(key) != 0;
}
void Preferences::deleteKey(const std::string& key) {
  if (!store().held) loaded().values.erase(key);
}
void Preferences::deleteAll() {
  if (!store().held) loaded().values.clear();
}

void Preferences::setHeld(bool held) {
  store().held = held;
}
bool Preferences::held() {
  return store().held;
}

// The map is sorted by key, so equal contents give equal text whatever order the values were set
// in.
std::string Preferences::snapshot() {
  Store& s = loaded();
  // Written by hand so that a whole float such as 1.0 reads back as a float.
  std::string text = "{";
  bool first = true;
  for (auto& [key, v] : s.values) {
    text += first ? "\n  " : ",\n  ";
    first = false;
    // dump() adds the quotes and escapes, so a key that contains a quote still parses back.
    text += nlohmann::json(key).dump() + ": ";
    if (const int* i = std::get_if<int>(&v)) {
      text += std::to_string(*i);
    } else {
      const float f = std::get<float>(v);
      char num[64];
      // Nine significant digits are enough to bring any float back exactly. JSON has no form for
      // infinity or NaN, so those are written as 0.
      std::snprintf(num, sizeof num, "%.9g", std::isfinite(f) ? static_cast<double>(f) : 0.0);
      std::string n = num;
      // 1 becomes 1.0, while 1e+10 already reads as a float and stays as it is.
      if (n.find_first_of(".eE") == std::string::npos) n += ".0";
      text += n;
    }
  }
  text += first ? "}\n" : "\n}\n";
  return text;
}

// The path here is a label for path() and messages, not a file. Text that does not parse leaves
// the values empty without a warning, and a later open() returns to normal saving.
void Preferences::openSnapshot(const std::string& text) {
  Store& s = store();
  s.path = "(a recorded run's preferences)";
  s.loaded = true;
  s.keepDamaged = false;
  s.inMemory = true;
  s.values = PreferencesText::parse(text).values;
}

bool Preferences::save() {
  // Asked before loaded(), so a held save does not even read the file. It also leaves the saved
  // listener uncalled.
  if (store().held) return true;
  Store& s = loaded();
  if (s.inMemory) {
    if (s.saved) s.saved();
    return true;
  }
  const std::string text = snapshot();

  const std::filesystem::path target(s.path);
  std::error_code ec;
  // The error code is not looked at: if the directory is still missing, mkostemp below fails and
  // reports it.
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  // A name of its own, so two running copies never write into one another's.
  std::string tmp = s.path + ".tmp.XXXXXX";
  // Fills in the X's in tmp, so the messages and unlink calls below use the real name. The file
  // sits beside the target because rename cannot cross file systems, and it starts private to its
  // owner, hence the fchmod.
  const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) {
    Log::error("cannot write preferences beside " + s.path + ": " + std::strerror(errno));
    return false;
  }
  ::fchmod(fd, 0644);
  size_t written = 0;
  // write() may accept only part of the text, so each pass continues from what has been written so
  // far.
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      Log::error("cannot write preferences to " + tmp + ": " + std::strerror(errno));
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    written += static_cast<size_t>(n);
  }
  const bool synced = ::fsync(fd) == 0;
  // Copied now because close() may overwrite errno before it is reported.
  const int syncError = errno;
  ::close(fd);
  if (!synced) {
    Log::error("cannot write preferences to " + tmp + ": " + std::strerror(syncError));
    ::unlink(tmp.c_str());
    return false;
  }
  // What could not be read is set aside, not overwritten.
  if (s.keepDamaged && std::rename(s.path.c_str(), damagedCopy(s.path).c_str()) != 0 &&
      errno != ENOENT)
    Log::warning("cannot keep " + s.path + " as " + damagedCopy(s.path) + ": " +
                 std::strerror(errno));
  // The data was synced before this rename, so the target's name never points at half-written
  // text.
  if (std::rename(tmp.c_str(), s.path.c_str()) != 0) {
    Log::error("cannot replace preferences file " + s.path + ": " + std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  // Cleared only after success: a failed save leaves the flag set, and the next one tries again to
  // set the old file aside.
  s.keepDamaged = false;
  syncDirectory(s.path);
  if (s.saved) s.saved();
  return true;
}

// Replaces the previous listener; an empty function turns the call off. In-memory saves call it as
// well.
void Preferences::setSavedListener(std::function<void()> listener) {
  store().saved = std::move(listener);
}

}  // namespace engine
