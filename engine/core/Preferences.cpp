#include "engine/core/Preferences.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <variant>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

using Value = std::variant<int, float>;

struct Store {
  std::string path;
  bool loaded = false;
  std::map<std::string, Value> values;
  std::function<void()> saved;
};

Store& store() {
  static Store s;
  return s;
}

void load(Store& s) {
  s.loaded = true;
  s.values.clear();
  if (s.path.empty()) s.path = Preferences::defaultPath();
  std::ifstream in(s.path, std::ios::binary);
  if (!in) return;  // no file yet: nothing stored
  std::stringstream buf;
  buf << in.rdbuf();
  const std::string text = buf.str();
  const auto fail = [&](const std::string& why) {
    Log::warning("preferences file " + s.path + " " + why + "; starting from empty values");
    s.values.clear();
  };
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return fail(text.empty() ? "is empty" : "is not valid JSON");
  if (!doc.is_object()) return fail("does not hold an object");
  for (auto& [key, v] : doc.items()) {
    if (v.is_number_integer()) {
      const auto n = v.get<int64_t>();
      if (n < INT32_MIN || n > INT32_MAX) return fail("has an out-of-range value for '" + key + "'");
      s.values[key] = static_cast<int>(n);
    } else if (v.is_number_float()) {
      s.values[key] = v.get<float>();
    } else {
      return fail("has a value of the wrong type for '" + key + "'");
    }
  }
}

Store& loaded() {
  Store& s = store();
  if (!s.loaded) load(s);
  return s;
}

}  // namespace

std::string Preferences::defaultPath() {
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home) base = std::filesystem::path(home) / ".local/share";
  else base = ".";
  return (base / "cassette-highway" / "preferences.json").string();
}

void Preferences::open(const std::string& path) {
  Store& s = store();
  s.path = path;
  load(s);
}

const std::string& Preferences::path() { return loaded().path; }

int Preferences::getInt(const std::string& key, int fallback) {
  const Store& s = loaded();
  auto it = s.values.find(key);
  if (it == s.values.end()) return fallback;
  if (const int* i = std::get_if<int>(&it->second)) return *i;
  return fallback;  // a float under this key is not an integer
}

float Preferences::getFloat(const std::string& key, float fallback) {
  const Store& s = loaded();
  auto it = s.values.find(key);
  if (it == s.values.end()) return fallback;
  if (const float* f = std::get_if<float>(&it->second)) return *f;
  return fallback;
}

void Preferences::setInt(const std::string& key, int value) { loaded().values[key] = value; }
void Preferences::setFloat(const std::string& key, float value) { loaded().values[key] = value; }
bool Preferences::hasKey(const std::string& key) { return loaded().values.count(key) != 0; }
void Preferences::deleteKey(const std::string& key) { loaded().values.erase(key); }
void Preferences::deleteAll() { loaded().values.clear(); }

bool Preferences::save() {
  Store& s = loaded();
  // Written by hand so that a whole float such as 1.0 reads back as a float.
  std::string text = "{";
  bool first = true;
  for (auto& [key, v] : s.values) {
    text += first ? "\n  " : ",\n  ";
    first = false;
    text += nlohmann::json(key).dump() + ": ";
    if (const int* i = std::get_if<int>(&v)) {
      text += std::to_string(*i);
    } else {
      const float f = std::get<float>(v);
      char num[64];
      std::snprintf(num, sizeof num, "%.9g", std::isfinite(f) ? static_cast<double>(f) : 0.0);
      std::string n = num;
      if (n.find_first_of(".eE") == std::string::npos) n += ".0";
      text += n;
    }
  }
  text += first ? "}\n" : "\n}\n";

  const std::filesystem::path target(s.path);
  std::error_code ec;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  const std::string tmp = s.path + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::error("cannot write preferences to " + tmp + ": " + std::strerror(errno));
    return false;
  }
  size_t written = 0;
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
  ::close(fd);
  if (!synced || std::rename(tmp.c_str(), s.path.c_str()) != 0) {
    Log::error("cannot replace preferences file " + s.path + ": " + std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  if (s.saved) s.saved();
  return true;
}

void Preferences::setSavedListener(std::function<void()> listener) {
  store().saved = std::move(listener);
}

}  // namespace engine
