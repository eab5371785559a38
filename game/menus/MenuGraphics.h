#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace game {

// The graphics of kind T on `root` and its active children, kept weakly: a panel
// may lose a child while it fades.
template <class T>
std::vector<engine::Ref<T>> CollectGraphics(engine::GameObject& root) {
  std::vector<engine::Ref<T>> out;
  for (T* g : root.getComponentsInChildren<T>()) out.emplace_back(g);
  return out;
}

}  // namespace game
