#include "content/ui/CassettePictures.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/core/MathTypes.h"

namespace content {
namespace {

using engine::Vec2;

// Drawing in pixels with y running down the picture, as the rows are stored.
// Each shape is a signed distance (negative inside), so edges can be smoothed.

float box(Vec2 p, Vec2 min, Vec2 max, float round) {
  const Vec2 c = (min + max) * 0.5f, h = (max - min) * 0.5f - Vec2(round);
  const Vec2 d = glm::abs(p - c) - h;
  return glm::length(glm::max(d, Vec2(0.f))) + std::min(std::max(d.x, d.y), 0.f) - round;
}

float circle(Vec2 p, Vec2 c, float r) {
  return glm::distance(p, c) - r;
}

float ring(Vec2 p, Vec2 c, Vec2 radii, float thickness) {
  // An ellipse's outline, near enough for a picture this small.
  const Vec2 q = (p - c) / radii;
  const float k = glm::length(q);
  return std::abs(k - 1.f) * std::min(radii.x, radii.y) - thickness * 0.5f;
}

float segment(Vec2 p, Vec2 a, Vec2 b, float thickness) {
  const Vec2 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
  return glm::distance(p, a + ab * t) - thickness * 0.5f;
}

float bolt(Vec2 p, Vec2 top, float size) {
  const Vec2 a = top, b = top + Vec2(-0.35f, 0.45f) * size, c = top + Vec2(0.2f, 0.5f) * size,
             d = top + Vec2(-0.2f, 1.f) * size;
  return std::min({segment(p, a, b, 3.f), segment(p, b, c, 3.f), segment(p, c, d, 3.f)});
}

float star(Vec2 p, Vec2 c, float outer, float inner) {
  // Inside when within the polygon of ten alternating points.
  const float pi = std::numbers::pi_v<float>;
  Vec2 corners[10];
  for (int i = 0; i < 10; ++i) {
    const float a = -pi / 2.f + static_cast<float>(i) * pi / 5.f;
    const float r = i % 2 == 0 ? outer : inner;
    corners[i] = c + Vec2(std::cos(a), std::sin(a)) * r;
  }
  float edge = 1e9f;
  bool inside = false;
  for (int i = 0, j = 9; i < 10; j = i++) {
    const Vec2 a = corners[i], b = corners[j];
    edge = std::min(edge, segment(p, a, b, 0.f));
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside ? -edge : edge;
}

// Coverage of a shape at a distance, over about one pixel.
float cover(float d) {
  return std::clamp(0.5f - d, 0.f, 1.f);
}

struct Ink {
  float light = 0.f;  // grey level 0..1
  float alpha = 0.f;
  // Paints `light` over what is there with coverage `a`.
  void over(float a, float l) {
    light = light * (1.f - a) + l * a;
    alpha = alpha + a * (1.f - alpha);
  }
};

Ink pixel(int kind, Vec2 p) {
  Ink ink;
  const Vec2 shellMin(14, 18), shellMax(82, 58);
  const Vec2 reelL(36, 40), reelR(60, 40);
  if (kind == 3) {
    ink.over(cover(ring(p, Vec2(48, 38), Vec2(45, 25), 3.f)), 1.f);
    ink.over(cover(bolt(p, Vec2(10, 18), 26.f)), 1.f);
    ink.over(cover(bolt(p, Vec2(90, 18), 26.f)), 1.f);
  }
  ink.over(cover(box(p, shellMin, shellMax, 4.f)), kind == 1 ? 0.7f : 0.85f);
  ink.over(cover(box(p, Vec2(20, 22), Vec2(76, 30), 1.5f)), 1.f);   // the label
  ink.over(cover(box(p, Vec2(26, 34), Vec2(70, 47), 3.f)), 0.12f);  // the window
  if (kind == 2) {
    // Big reels standing out of the window.
    for (Vec2 c : {reelL, reelR}) {
      ink.over(cover(circle(p, c, 14.f)), 0.1f);  // a dark rim sets them off the shell
      ink.over(cover(circle(p, c, 12.f)), 1.f);
      ink.over(cover(circle(p, c, 4.f)), 0.1f);
    }
  } else {
    for (Vec2 c : {reelL, reelR}) {
      ink.over(cover(circle(p, c, 5.f)), 0.6f);
      ink.over(cover(circle(p, c, 2.f)), 0.12f);
    }
  }
  if (kind == 1) ink.over(cover(star(p, Vec2(48, 17), 16.f, 6.5f)), 1.f);
  return ink;
}

}  // namespace

engine::TexturePtr cassettePicture(int kind) {
  auto t = std::make_shared<engine::Texture>();
  t->width = kCassettePictureWidth;
  t->height = kCassettePictureHeight;
  t->rgba.reserve(static_cast<size_t>(t->width * t->height * 4));
  for (int y = 0; y < t->height; ++y)
    for (int x = 0; x < t->width; ++x) {
      const Ink ink = pixel(kind, Vec2(x + 0.5f, y + 0.5f));
      const auto byte = [](float v) { return static_cast<uint8_t>(std::lround(v * 255.f)); };
      const uint8_t l = byte(ink.light);
      for (uint8_t v : {l, l, l, byte(ink.alpha)}) t->rgba.push_back(v);
    }
  return t;
}

}  // namespace content
