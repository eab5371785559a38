/*
 * Lays out the active root canvases once per frame and routes pointer events to the widgets found
 * there. Layout walks each canvas tree depth first, appending quads to the UI draw list and
 * clickable rectangles to a hit list; the next input stage searches that list backwards, so events
 * follow what was last laid out. Canvases, systems, hits and the pressed object sit in one static
 * state shared by the UiSystem instances, whichever scene owns them. Frame stamps keep several
 * systems from repeating the same frame's work.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/DrawLists.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine {
namespace {

// The graphic is a Ref because it can go away between the layout that recorded the rectangle and
// the input that tests it; handlerAt skips empty ones.
struct Hit {
  Ref<Graphic> graphic;
  Vec2 min, max;  // screen pixels
};

struct State {
  std::vector<Canvas*> canvases;
  std::vector<UiSystem*> systems;
  std::vector<Hit> hits;       // in drawing order: the last is on top
  std::vector<Canvas*> roots;  // this frame's, kept for its room
  Ref<GameObject> pressed;
  uint64_t hitsFrame = ~uint64_t{0};
  uint64_t routedNowFrame = ~uint64_t{0};
};

State& state() {
  static State s;
  return s;
}

bool hasHandler(GameObject& o) {
  for (const auto& c : o.components())
    if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled()) return true;
  return false;
}

// The handlers are gathered first (a handler may add or remove components); a held
// pointer is delivered every frame, so a few of them fit without allocating.
template <class Fn>
void deliver(GameObject* o, Fn&& fn) {
  if (!o) return;
  Ref<GameObject> keep(o);
  constexpr size_t kInline = 8;
  std::pair<Component*, PointerHandler*> firstFew[kInline];
  std::vector<std::pair<Component*, PointerHandler*>> more;
  size_t n = 0;
  for (const auto& c : o->components())
    if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled()) {
      if (n < kInline)
        firstFew[n] = {c.get(), h};
      else
        more.emplace_back(c.get(), h);
      ++n;
    }
  for (size_t i = 0; i < n; ++i) {
    // With ten handlers, 0 to 7 come from firstFew, and 8 and 9 from more[0] and more[1].
    auto [component, handler] = i < kInline ? firstFew[i] : more[i - kInline];
    Ref<Component> alive(component);
    if (alive && keep) fn(*handler);
  }
}

// Appends a node's quads before its children's, so children lie above their parent and come later
// in hits. An inactive node ends the walk for its whole subtree. A node without a RectTransform
// hands its children an empty rectangle at its own origin.
void layoutNode(GameObject& o, const Vec2& parentMin, const Vec2& parentMax,
                std::vector<UiQuad>& out, std::vector<Hit>& hits) {
  if (!o.activeInHierarchy()) return;
  Vec2 rMin{0.f}, rMax{0.f};
  RectTransform* rt = o.getComponent<RectTransform>();
  if (rt) {
    // The slider goes before the layout so that what it places counts in this pass, not the next.
    if (Slider* s = o.getComponent<Slider>()) s->internalPlaceParts();
    rt->internalLayout(parentMin, parentMax);
    rMin = rt->rectMin();
    rMax = rt->rectMax();
  }
  const Mat4 m = o.transform().localToWorldMatrix();
  const Vec3 a = Vec3(m * Vec4(rMin.x, rMin.y, 0.f, 1.f));
  const Vec3 b = Vec3(m * Vec4(rMax.x, rMax.y, 0.f, 1.f));
  // Min and max are sorted again because a negative scale swaps the corners.
  const Vec2 sMin{std::min(a.x, b.x), std::min(a.y, b.y)};
  const Vec2 sMax{std::max(a.x, b.x), std::max(a.y, b.y)};
  if (rt) rt->internalSetScreenRect(sMin, sMax);
  const float pixelsPerUnit = glm::length(Vec3(m[0]));
  for (const auto& c : o.components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (!g || !g->enabled()) continue;
    g->appendQuads(out, sMin, sMax, pixelsPerUnit);
    if (g->raycastTarget) hits.push_back({g, sMin, sMax});
  }
  const auto& children = o.transform().children();
  for (size_t i = 0; i < children.size(); ++i)
    layoutNode(children[i]->gameObject(), rMin, rMax, out, hits);
}

}  // namespace

UiSystem::UiSystem(Scene& scene) : scene_(scene) {
  state().systems.push_back(this);
}

// Canvases that moved to the surviving scene need a stage there once this
// scene is gone.
UiSystem::~UiSystem() {
  std::erase(state().systems, this);
  for (Canvas* c : state().canvases)
    if (&c->scene() != &scene_) c->scene().extension<UiSystem>();
}

void UiSystem::add(Canvas* c) {
  auto& v = state().canvases;
  if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
}

void UiSystem::remove(Canvas* c) {
  std::erase(state().canvases, c);
}

// With systems A and B in frame 120, A stamps 120 and routes; B then finds that stamp and does
// nothing.
bool UiSystem::leadsThisFrame(uint64_t& stamp) {
  const uint64_t frame = Time::frameCount();
  for (UiSystem* other : state().systems)
    if (other != this && other->routedFrame_ == frame) return false;
  stamp = frame;
  return true;
}

void UiSystem::afterInput() {
  if (leadsThisFrame(routedFrame_)) routePointer();
}

void UiSystem::afterLateUpdate() {
  layoutAll();
}

GameObject* UiSystem::handlerAt(const Vec2& p) {
  const auto& hits = state().hits;
  for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
    Graphic* g = it->graphic.get();
    if (!g || !g->isActiveAndEnabled() || !g->raycastTarget) continue;
    if (p.x < it->min.x || p.x > it->max.x || p.y < it->min.y || p.y > it->max.y) continue;
    // The topmost target takes the pointer, even when nothing above it listens.
    for (Transform* t = &g->transform(); t; t = t->parent())
      if (hasHandler(t->gameObject())) return &t->gameObject();
    return nullptr;
  }
  return nullptr;
}

void UiSystem::routeNow() {
  State& s = state();
  const uint64_t frame = Time::frameCount();
  for (UiSystem* system : s.systems)
    if (system->routedFrame_ == frame) return;
  if (s.routedNowFrame == frame) return;
  s.routedNowFrame = frame;
  routePointer();
}

void UiSystem::routePointer() {
  State& s = state();
  const Vec2 p = Input::pointerPosition();
  if (Input::pointerPressedThisFrame()) {
    GameObject* target = handlerAt(p);
    // A press on nothing stores null, so no drag, up or click follows until the next press.
    s.pressed = target;
    deliver(target, [](PointerHandler& h) { h.OnPointerDown(); });
  }
  if (Input::pointerHeld() && !Input::pointerPressedThisFrame())
    deliver(s.pressed.get(), [](PointerHandler& h) { h.OnDrag(); });
  if (Input::pointerReleasedThisFrame()) {
    GameObject* down = s.pressed.get();
    s.pressed.reset();
    if (down) {
      deliver(down, [](PointerHandler& h) { h.OnPointerUp(); });
      // The target is looked up again after OnPointerUp, so dragging off the widget, or a handler
      // that disables its graphic, prevents the click.
      if (handlerAt(p) == down) deliver(down, [](PointerHandler& h) { h.OnPointerClick(); });
    }
  }
}

void UiSystem::layoutAll() {
  State& s = state();
  const uint64_t frame = Time::frameCount();
  // The renderer clears the list after drawing it; others may add to it too.
  auto& out = DrawLists::ui();
  // Only the frame's first call empties hits. A later call in the same frame adds just the
  // canvases not yet claimed, and the rectangles already recorded must stay for the next input.
  if (s.hitsFrame != frame) {
    s.hitsFrame = frame;
    s.hits.clear();
  }
  std::vector<Canvas*>& roots = s.roots;
  roots.clear();
  for (Canvas* c : s.canvases) {
    if (!c->isActiveAndEnabled()) continue;
    bool nested = false;
    // A canvas below another is left to the walk of the outer one, which treats it as an ordinary
    // node.
    for (Transform* t = c->transform().parent(); t && !nested; t = t->parent())
      nested = t->gameObject().getComponent<Canvas>() != nullptr;
    if (!nested && c->internalClaimFrame(frame)) roots.push_back(c);
  }
  // By sorting order, keeping the order of registration among equals (insertion sort:
  // a handful of canvases, and no buffer to allocate).
  for (size_t i = 1; i < roots.size(); ++i)
    for (size_t j = i; j > 0 && roots[j]->sortingOrder < roots[j - 1]->sortingOrder; --j)
      std::swap(roots[j], roots[j - 1]);
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  for (Canvas* c : roots) {
    Transform& t = c->transform();
    const float k = c->scaleFactor();
    // Puts the canvas centre at mid-screen so that world units are pixels: at 1920x1080 and k = 2,
    // local (100, -50) lands on (960 + 200, 540 - 100) = (1160, 440). This holds when no parent
    // transform moves the canvas.
    t.setLocalPosition({w * 0.5f, h * 0.5f, 0.f});
    t.setLocalRotation(identityQuat());
    t.setLocalScale({k, k, 1.f});
    const Vec2 half = c->size() * 0.5f;
    if (RectTransform* rt = c->gameObject().getComponent<RectTransform>()) {
      rt->internalSetScreenRect({0.f, 0.f}, {w, h});
    }
    GameObject& o = c->gameObject();
    for (const auto& comp : o.components())
      if (auto* g = dynamic_cast<Graphic*>(comp.get()); g && g->enabled()) {
        g->appendQuads(out, {0.f, 0.f}, {w, h}, k);
        if (g->raycastTarget) s.hits.push_back({g, {0.f, 0.f}, {w, h}});
      }
    const auto& children = t.children();
    for (size_t i = 0; i < children.size(); ++i)
      layoutNode(children[i]->gameObject(), -half, half, out, s.hits);
  }
}

}  // namespace engine
