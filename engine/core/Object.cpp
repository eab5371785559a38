/*
 * Gives each Object a slot in one shared table on construction and frees the slot on destruction.
 * resolve() returns a pointer only while the slot's generation still equals the handle's, so slots
 * can be reused without reviving old handles.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct SlotTable {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never used: a default handle is null
  std::vector<uint32_t> freeSlots;
};

SlotTable& table() {
  static SlotTable t;
  return t;
}

}  // namespace

Object::Object() {
  SlotTable& t = table();
  uint32_t index;
  if (!t.freeSlots.empty()) {
    index = t.freeSlots.back();
    t.freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back(Slot{});
  }
  t.slots[index].object = this;
  handle_ = {index, t.slots[index].generation};
}

Object::~Object() {
  SlotTable& t = table();
  Slot& s = t.slots[handle_.index];
  s.object = nullptr;
  // A handle {5, 1} stops matching once slot 5 reaches generation 2, even after another object has
  // moved in.
  ++s.generation;
  t.freeSlots.push_back(handle_.index);
}

Object* Object::resolve(ObjectHandle h) {
  if (h.index == 0) return nullptr;
  SlotTable& t = table();
  if (h.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[h.index];
  return s.generation == h.generation ? s.object : nullptr;
}

}  // namespace engine
