#include "engine/core/PreferencesText.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Walks the text of one flat object. The values are cut out whole (strings and
// nested values skipped by their brackets) and judged one by one, so a word that is
// no JSON at all, such as NaN, spoils only its own entry.
class Scanner {
 public:
  explicit Scanner(const std::string& text) : t_(text) {}

  void skipSpace() {
    while (p_ < t_.size() && (t_[p_] == ' ' || t_[p_] == '\t' || t_[p_] == '\n' || t_[p_] == '\r'))
      ++p_;
  }
  bool atEnd() const { return p_ >= t_.size(); }
  bool take(char c) {
    skipSpace();
    if (p_ < t_.size() && t_[p_] == c) {
      ++p_;
      return true;
    }
    return false;
  }
  bool peek(char c) {
    skipSpace();
    return p_ < t_.size() && t_[p_] == c;
  }
  // A quoted string, quotes included; empty when there is none or it never ends.
  std::string quoted() {
    skipSpace();
    if (p_ >= t_.size() || t_[p_] != '"') return {};
    const size_t from = p_++;
    while (p_ < t_.size() && t_[p_] != '"') p_ += t_[p_] == '\\' ? 2 : 1;
    if (p_ >= t_.size()) return {};
    ++p_;
    return t_.substr(from, p_ - from);
  }
  // The raw text of one value, up to the comma or brace that ends it; false when
  // the text ends first.
  bool value(std::string& out) {
    skipSpace();
    const size_t from = p_;
    int depth = 0;
    while (p_ < t_.size()) {
      const char c = t_[p_];
      if (c == '"') {
        if (quoted().empty()) return false;
        continue;
      }
      if (depth == 0 && (c == ',' || c == '}')) break;
      if (c == '{' || c == '[') ++depth;
      if (c == '}' || c == ']') --depth;
      ++p_;
    }
    if (p_ >= t_.size()) return false;
    out = t_.substr(from, p_ - from);
    while (!out.empty() &&
           (out.back() == ' ' || out.back() == '\t' || out.back() == '\n' || out.back() == '\r'))
      out.pop_back();
    return true;
  }

 private:
  const std::string& t_;
  size_t p_ = 0;
};

// A JSON value as a stored number, or the reason it is not one.
bool judge(const std::string& raw, PreferencesText::Value& out, std::string& why) {
  const nlohmann::json v = nlohmann::json::parse(raw, nullptr, /*allow_exceptions=*/false);
  if (v.is_discarded()) {
    why = "not a number";
    return false;
  }
  if (v.is_number_integer()) {
    // A value beyond 64 bits arrives as a float instead, and fails below as too big.
    const bool fits = v.is_number_unsigned()
                          ? v.get<uint64_t>() <= uint64_t(INT32_MAX)
                          : v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
    if (!fits) {
      why = "out of range";
      return false;
    }
    out = static_cast<int>(v.get<int64_t>());
    return true;
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > double(FLT_MAX)) {
      why = "out of range";
      return false;
    }
    out = static_cast<float>(d);
    return true;
  }
  why = "not a number";
  return false;
}

PreferencesText unreadable(const std::string& problem) {
  PreferencesText r;
  r.readable = false;
  r.problem = problem;
  return r;
}

}  // namespace

PreferencesText PreferencesText::parse(const std::string& text) {
  Scanner s(text);
  s.skipSpace();
  if (s.atEnd()) return unreadable("is empty");
  if (!s.take('{')) {
    const bool json = !nlohmann::json::parse(text, nullptr, false).is_discarded();
    return unreadable(json ? "does not hold an object" : "is not valid JSON");
  }
  PreferencesText r;
  if (s.take('}')) return r;
  for (;;) {
    const std::string quotedKey = s.quoted();
    const nlohmann::json key = nlohmann::json::parse(quotedKey, nullptr, false);
    if (quotedKey.empty() || !key.is_string()) return unreadable("is not valid JSON");
    std::string raw;
    if (!s.take(':') || !s.value(raw) || raw.empty()) return unreadable("is not valid JSON");
    const std::string name = key.get<std::string>();
    Value v;
    std::string why;
    if (judge(raw, v, why)) {
      r.values[name] = v;
    } else {
      r.values.erase(name);
      r.rejected.push_back("'" + name + "' (" + why + ")");
    }
    if (s.take(',')) continue;
    if (s.take('}')) break;
    return unreadable("is not valid JSON");
  }
  s.skipSpace();
  if (!s.atEnd()) return unreadable("is not valid JSON");
  return r;
}

}  // namespace engine
