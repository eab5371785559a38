#pragma once
#include <algorithm>
#include <vector>

namespace engine {

// The live (enabled and active) instances of one kind of render component, in
// the order they became live; the renderer walks these instead of every scene.
template <class T>
class Registry {
 public:
  static const std::vector<T*>& all() { return items(); }
  static void add(T* item) {
    auto& v = items();
    if (std::find(v.begin(), v.end(), item) == v.end()) v.push_back(item);
  }
  static void remove(T* item) { std::erase(items(), item); }

 private:
  static std::vector<T*>& items() {
    static std::vector<T*> v;
    return v;
  }
};

}  // namespace engine
