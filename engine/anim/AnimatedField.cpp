/*
 * Sets a field of a component or transform from an animated float, finding it by a name such as
 * "color.a". For components, a Writer is passed to fields(), where the overload for a field's type
 * takes the value if name and part fit. Transforms go through their getters and setters instead.
 * The result tells whether anything was written.
 */
#include "engine/anim/AnimatedField.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// "color.a" -> ("color", 3); "alpha" -> ("alpha", -1); -2 for an unknown part. Views
// into `field`: animating a field every frame builds no strings.
std::pair<std::string_view, int> splitField(std::string_view field) {
  // Only the first dot splits, so "a.b.c" has the part "b.c" and gives -2. The letters of one row
  // share an index: "y" and "g" both give 1.
  const size_t dot = field.find('.');
  if (dot == std::string_view::npos) return {field, -1};
  const std::string_view part = field.substr(dot + 1);
  static const char* kParts[4][2] = {{"x", "r"}, {"y", "g"}, {"z", "b"}, {"w", "a"}};
  for (int i = 0; i < 4; ++i)
    if (part == kParts[i][0] || part == kParts[i][1]) return {field.substr(0, dot), i};
  return {field.substr(0, dot), -2};
}

class Writer : public FieldVisitor {
 public:
  Writer(const std::string& field, float value) : value_(value) {
    auto [name, part] = splitField(field);
    name_ = name;
    part_ = part;
  }
  bool written = false;

  void field(const char* n, float& v) override {
    // A part of -1 means the name had no dot; a plain number takes no value addressed to "x" or
    // "r".
    if (part_ == -1 && name_ == n) set(v, value_);
  }
  void field(const char* n, int& v) override {
    if (part_ == -1 && name_ == n) set(v, static_cast<int>(std::lround(value_)));
  }
  void field(const char* n, bool& v) override {
    if (part_ == -1 && name_ == n) set(v, value_ >= 0.5f);
  }
  void field(const char* n, Vec2& v) override { vectorPart(n, v, 2); }
  void field(const char* n, Vec3& v) override { vectorPart(n, v, 3); }
  void field(const char* n, Vec4& v) override { vectorPart(n, v, 4); }

 private:
  template <class T>
  void set(T& target, T v) {
    target = v;
    written = true;
  }
  template <class V>
  void vectorPart(const char* n, V& v, int size) {
    // The size check keeps a "z", index 2, from reaching past the end of a Vec2.
    if (part_ >= 0 && part_ < size && name_ == n) set(v[part_], value_);
  }
  // Points into the string given to the constructor, which has to outlive the Writer.
  std::string_view name_;
  int part_;
  float value_;
};

}  // namespace

bool WriteAnimatedField(Component& component, const std::string& field, float value) {
  Writer w(field, value);
  component.fields(w);
  return w.written;
}

bool WriteAnimatedTransform(Transform& t, const std::string& field, float value) {
  auto [name, part] = splitField(field);
  // A part is required, and index 3 ("w" or "a") is refused because these vectors have three
  // components.
  if (part < 0 || part > 2) return false;
  if (name == "localPosition") {
    // Read, change one component, write back, so that the other two keep their values.
    Vec3 p = t.localPosition();
    p[part] = value;
    t.setLocalPosition(p);
  } else if (name == "localScale") {
    Vec3 s = t.localScale();
    s[part] = value;
    t.setLocalScale(s);
  } else if (name == "localEulerAngles") {
    Vec3 e = t.localEulerAngles();
    e[part] = value;
    t.setLocalEulerAngles(e);
  } else {
    return false;
  }
  return true;
}

bool ClassHasAnimatableField(const std::string& className, const std::string& field) {
  if (className == "Transform") {
    auto [name, part] = splitField(field);
    return part >= 0 && part <= 2 &&
           (name == "localPosition" || name == "localScale" || name == "localEulerAngles");
  }
  if (!ComponentRegistry::has(className)) return false;
  // For components the name before the dot is compared; the part plays no role in this answer.
  const std::string_view base = splitField(field).first;
  for (const std::string& n : ComponentRegistry::fieldNames(className))
    if (n == base) return true;
  return false;
}

}  // namespace engine
