#pragma once

namespace engine {

// A component that wants the primary pointer. The canvas sends down, up and
// click to the nearest object, from the topmost raycast target under the
// pointer upward, that carries an enabled handler. Up goes to the object that
// got the down; click only when the pointer is released over that same object.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown() {}
  virtual void OnPointerUp() {}
  virtual void OnPointerClick() {}
  // Every frame the pointer stays down after a down on this object.
  virtual void OnDrag() {}
};

}  // namespace engine
