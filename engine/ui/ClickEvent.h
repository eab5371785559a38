#pragma once
#include <functional>
#include <vector>

namespace engine {

// Listeners called in the order they were added.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  void addListener(Listener l) { listeners_.push_back(std::move(l)); }
  void removeAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  void invoke(Args... args) const {
    // A copy: a listener may add or remove listeners.
    const std::vector<Listener> now = listeners_;
    for (const Listener& l : now) l(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

using ClickEvent = UiEvent<>;

}  // namespace engine
