#include "engine/render/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Frames judged together before a step; a step is never taken on one slow frame.
constexpr int kJudgedFrames = 30;
// A step down when this many of them ran over the budget.
constexpr int kSlowFramesToStepDown = 8;
// Frames slower than this share of the budget count as over it: the display's wait
// and the odd hiccup need some room.
constexpr double kSlowShare = 0.92;
// A step up only when every judged frame would fit in this share of the budget at the
// higher scale, reckoning all of its time as growing with the pixels.
constexpr double kRoomShare = 0.8;

float clampScale(float s) {
  return std::isfinite(s) ? std::clamp(s, RenderScale::kLowestScale, 1.f) : 1.f;
}

}  // namespace

void RenderScale::setScale(float scale) {
  fixedScale_ = clampScale(scale);
  fixedWidth_ = fixedHeight_ = 0;
  dynamic_ = false;
}

void RenderScale::setFixedSize(int width, int height) {
  dynamic_ = false;
  if (width <= 0 || height <= 0) {
    fixedWidth_ = fixedHeight_ = 0;
    return;
  }
  fixedWidth_ = width;
  fixedHeight_ = height;
}

void RenderScale::setDynamic(int framesPerSecond, float lowest, float highest) {
  lowest = clampScale(lowest);
  highest = std::max(clampScale(highest), lowest);
  const bool changed = !dynamic_ || lowest != lowest_ || highest != highest_;
  dynamic_ = true;
  fixedWidth_ = fixedHeight_ = 0;
  dynamicFrameRate_ = std::max(1, framesPerSecond);
  lowest_ = lowest;
  highest_ = highest;
  if (changed) dynamicScale_ = highest_;
  framesSinceStep_ = slowFrames_ = roomyFrames_ = 0;
}

float RenderScale::current() {
  return dynamic_ ? dynamicScale_ : fixedScale_;
}

void RenderScale::sceneSize(int windowWidth, int windowHeight, int& width, int& height) {
  windowWidth = std::max(1, windowWidth);
  windowHeight = std::max(1, windowHeight);
  if (!dynamic_ && fixedWidth_ > 0) {
    width = std::min(fixedWidth_, windowWidth);
    height = std::min(fixedHeight_, windowHeight);
    return;
  }
  const float s = current();
  width = std::max(1, static_cast<int>(std::lround(windowWidth * s)));
  height = std::max(1, static_cast<int>(std::lround(windowHeight * s)));
}

void RenderScale::frameWorked(double seconds) {
  if (!dynamic_) return;
  const double budget = 1.0 / dynamicFrameRate_;
  // The next step up, if any, and what this frame would have cost there.
  float up = highest_;
  for (float s : kDynamicSteps)
    if (s > dynamicScale_ + 1e-4f && s <= highest_) up = std::min(up, s);
  if (highest_ > dynamicScale_ + 1e-4f) up = std::min(up, highest_);
  const double ratio = up / dynamicScale_;
  if (seconds > budget * kSlowShare) ++slowFrames_;
  if (up > dynamicScale_ && seconds * ratio * ratio < budget * kRoomShare) ++roomyFrames_;
  if (++framesSinceStep_ < kJudgedFrames) return;
  if (slowFrames_ >= kSlowFramesToStepDown && dynamicScale_ > lowest_ + 1e-4f) {
    float down = lowest_;
    for (float s : kDynamicSteps)
      if (s < dynamicScale_ - 1e-4f && s >= lowest_) down = std::max(down, s);
    dynamicScale_ = down;
  } else if (roomyFrames_ == kJudgedFrames) {
    dynamicScale_ = up;
  }
  framesSinceStep_ = slowFrames_ = roomyFrames_ = 0;
}

void RenderScale::reset() {
  fixedScale_ = 1.f;
  fixedWidth_ = fixedHeight_ = 0;
  dynamic_ = false;
  dynamicFrameRate_ = 60;
  lowest_ = kLowestDynamicScale;
  highest_ = 1.f;
  dynamicScale_ = 1.f;
  framesSinceStep_ = slowFrames_ = roomyFrames_ = 0;
}

}  // namespace engine
