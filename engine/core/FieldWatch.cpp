/*
 * Turns the text of a --watch list into entries and then reads or writes the fields they name on
 * live objects. Class and field names are checked while parsing, whereas objects and components
 * are looked up afresh on each sample or assign, so an entry holds no pointers and may match in
 * one frame and not in the next. Component fields are reached by handing a Reader or Writer to the
 * component's fields(), which offers its fields by name until one matches. Transform and
 * GameObject bypass the visitor and are read by hand.
 */
#include "engine/core/FieldWatch.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"

namespace engine {
namespace {

// The names parse accepts for Transform. Each needs a branch in transformField; a name added here
// alone would parse and then sample as null.
const std::vector<std::string> kTransformFields = {"position", "eulerAngles",   "up",
                                                   "forward",  "localPosition", "right"};

nlohmann::json vec(const Vec3& v) {
  return nlohmann::json::array({v.x, v.y, v.z});
}

// Copies one field into JSON while a component lists its fields. The first field of that name wins
// and later ones are ignored. It keeps a reference to the name, so the string must outlive the
// reader.
class Reader : public FieldVisitor {
 public:
  explicit Reader(const std::string& name) : name_(name) {}
  nlohmann::json value;
  bool found = false;
  void field(const char* n, float& v) override { take(n, v); }
  void field(const char* n, int& v) override { take(n, v); }
  void field(const char* n, bool& v) override { take(n, v); }
  void field(const char* n, std::string& v) override { take(n, v); }
  void field(const char* n, Vec2& v) override { take(n, nlohmann::json::array({v.x, v.y})); }
  void field(const char* n, Vec3& v) override { take(n, vec(v)); }
  void field(const char* n, Vec4& v) override {
    take(n, nlohmann::json::array({v.x, v.y, v.z, v.w}));
  }

 private:
  template <class V>
  void take(const char* n, const V& v) {
    if (found || name_ != n) return;
    value = v;
    found = true;
  }
  const std::string& name_;
};

// Handles float, int and bool only. Strings and vectors fall through to the base class's empty
// handlers, so `done` stays false and assign reports failure.
class Writer : public FieldVisitor {
 public:
  Writer(const std::string& name, double value) : name_(name), value_(value) {}
  bool done = false;
  void field(const char* n, float& v) override {
    if (take(n)) v = static_cast<float>(value_);
  }
  void field(const char* n, int& v) override {
    // lround takes halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    if (take(n)) v = static_cast<int>(std::lround(value_));
  }
  void field(const char* n, bool& v) override {
    if (take(n)) v = value_ != 0.0;
  }

 private:
  bool take(const char* n) {
    if (done || name_ != n) return false;
    done = true;
    return true;
  }
  const std::string& name_;
  double value_;
};

nlohmann::json transformField(const Transform& t, const std::string& f) {
  if (f == "position") return vec(t.position());
  if (f == "eulerAngles") return vec(t.eulerAngles());
  if (f == "up") return vec(t.up());
  if (f == "forward") return vec(t.forward());
  if (f == "right") return vec(t.right());
  if (f == "localPosition") return vec(t.localPosition());
  return nullptr;
}

}  // namespace

// The first bad entry fails the whole list, and the entries before it are dropped. Names are
// compared exactly, spaces included.
std::optional<std::vector<WatchEntry>> FieldWatch::parse(const std::string& list,
                                                         std::string& error) {
  std::vector<WatchEntry> out;
  std::stringstream ss(list);
  std::string item;
  while (std::getline(ss, item, ',')) {
    // Stray commas are harmless: "A.b,,C.d" gives two entries. A list of commas alone gives none
    // and is refused at the end.
    if (item.empty()) continue;
    WatchEntry e;
    e.text = item;
    std::string rest = item;
    // The object is split off before the dot is sought, so its name may contain dots:
    // "Lamp.01/Light.range" gives object "Lamp.01", class "Light" and field "range".
    if (const size_t slash = rest.find('/'); slash != std::string::npos) {
      e.objectName = rest.substr(0, slash);
      rest = rest.substr(slash + 1);
    }
    const size_t dot = rest.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == rest.size()) {
      error = "--watch entry '" + item + "' is not Class.field or Object/Class.field";
      return std::nullopt;
    }
    e.className = rest.substr(0, dot);
    e.fieldName = rest.substr(dot + 1);
    // A bare "Transform.up" is refused because sample has no search for these two classes without
    // a named object.
    if ((e.className == "Transform" || e.className == "GameObject") && e.objectName.empty()) {
      error =
          "--watch entry '" + item + "' needs an object: Object/" + e.className + "." + e.fieldName;
      return std::nullopt;
    }
    if (e.className == "Transform") {
      if (std::find(kTransformFields.begin(), kTransformFields.end(), e.fieldName) ==
          kTransformFields.end()) {
        error = "--watch entry '" + item + "': Transform has no field '" + e.fieldName + "'";
        return std::nullopt;
      }
    } else if (e.className == "GameObject") {
      if (e.fieldName != "activeSelf" && e.fieldName != "activeInHierarchy") {
        error = "--watch entry '" + item + "': GameObject has no field '" + e.fieldName + "'";
        return std::nullopt;
      }
    } else if (!ComponentRegistry::has(e.className)) {
      error = "--watch entry '" + item + "': no component class '" + e.className + "'";
      return std::nullopt;
    } else {
      // Checked now because a misspelled field would otherwise just sample as null, the same as an
      // object that is absent at the moment.
      const auto names = ComponentRegistry::fieldNames(e.className);
      if (std::find(names.begin(), names.end(), e.fieldName) == names.end()) {
        error =
            "--watch entry '" + item + "': " + e.className + " has no field '" + e.fieldName + "'";
        return std::nullopt;
      }
    }
    out.push_back(std::move(e));
  }
  if (out.empty()) {
    error = "--watch needs at least one Class.field entry";
    return std::nullopt;
  }
  return out;
}

nlohmann::json FieldWatch::sample(const WatchEntry& e) {
  GameObject* object = nullptr;
  if (!e.objectName.empty()) {
    object = Find(e.objectName);
    if (!object) return nullptr;
  }
  if (e.className == "Transform" || e.className == "GameObject") {
    if (!object) return nullptr;  // these need a named object
    if (e.className == "Transform") return transformField(object->transform(), e.fieldName);
    // parse admits just two GameObject fields, so whatever is not activeSelf is activeInHierarchy.
    return e.fieldName == "activeSelf" ? object->activeSelf() : object->activeInHierarchy();
  }
  Component* c = nullptr;
  if (object) {
    c = object->componentByTypeName(e.className);
  } else {
    SceneManager::forEachScene([&](Scene& s) {
      // The callback cannot end the walk, so the test on c keeps the first scene's match.
      if (!c) c = s.findComponentByTypeName(e.className);
    });
  }
  if (!c) return nullptr;
  Reader r(e.fieldName);
  c->fields(r);
  return r.found ? r.value : nlohmann::json(nullptr);
}

// Finds the component as sample does, but Transform and GameObject entries are read-only here and
// return false.
bool FieldWatch::assign(const WatchEntry& e, double value) {
  if (e.className == "Transform" || e.className == "GameObject") return false;
  Component* c = nullptr;
  if (!e.objectName.empty()) {
    GameObject* object = Find(e.objectName);
    if (!object) return false;
    c = object->componentByTypeName(e.className);
  } else {
    SceneManager::forEachScene([&](Scene& s) {
      if (!c) c = s.findComponentByTypeName(e.className);
    });
  }
  if (!c) return false;
  Writer w(e.fieldName, value);
  c->fields(w);
  return w.done;
}

}  // namespace engine
