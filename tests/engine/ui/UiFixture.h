#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/FrameFixture.h"

namespace testing_support {

// Writes down the pointer events it gets.
class PointerProbe : public engine::Component, public engine::PointerHandler {
  ENGINE_COMPONENT(PointerProbe)
 public:
  std::vector<std::string> events;
  void OnPointerDown() override { events.push_back("down"); }
  void OnPointerUp() override { events.push_back("up"); }
  void OnPointerClick() override { events.push_back("click"); }
};

// A 1920 x 1080 screen with a canvas, so canvas units are pixels.
class UiFixture : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    canvas = &scene().createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
  }
  // A widget: a rectangle of `size` whose bottom left is at `min` (pixels).
  engine::GameObject& widget(const std::string& name, engine::Vec2 min, engine::Vec2 size,
                             engine::GameObject* parent = nullptr) {
    auto& o = scene().createObject(name, &(parent ? *parent : *canvas).transform());
    auto* rt = o.addComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.f, 0.f};
    rt->pivot = {0.f, 0.f};
    rt->sizeDelta = size;
    rt->anchoredPosition = parent ? min : min;
    return o;
  }
  PointerProbe& probed(engine::GameObject& o) {
    o.addComponent<engine::Image>();
    return *o.addComponent<PointerProbe>();
  }
  // One frame in which the pointer goes down (and, with `release`, up) at `p`.
  void tap(engine::Vec2 p, bool release = true) {
    engine::Input::beginFrame();
    engine::Input::pointerDown(p);
    if (release) engine::Input::pointerUp();
    step();
    engine::Input::beginFrame();
  }
  void releaseAt(engine::Vec2 p) {
    engine::Input::beginFrame();
    engine::Input::pointerMove(p);
    engine::Input::pointerUp();
    step();
    engine::Input::beginFrame();
  }
  void dragTo(engine::Vec2 p) {
    engine::Input::beginFrame();
    engine::Input::pointerMove(p);
    step();
  }

  engine::GameObject* canvas = nullptr;
};

}  // namespace testing_support
