/*
 * Plays named states, one per layer, and writes their curves into the animator's object and those
 * below it. States are added first; Play() puts one on a layer, and internalAnimate() advances
 * each layer's clock, then evaluates either a single clip or a blend of two neighbouring motions.
 * Values end up in write(), which finds the target by path and class name on each call. While
 * enabled, the animator is registered with AnimatorSystem. Names that match nothing are logged and
 * the rest goes on.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatedField.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// Whether a's "path|className|field" sorts before b's, without joining the strings.
bool joinedNameLess(const CurveBinding& a, const CurveBinding& b) {
  // Comparing the parts one by one would order differently: an empty path joins to
  // "|Transform|...", which sorts after "Panel|..." because '|' is 124 and 'P' is 80.
  const std::string* partsA[3] = {&a.path, &a.className, &a.field};
  const std::string* partsB[3] = {&b.path, &b.className, &b.field};
  int pa = 0, pb = 0;
  size_t ia = 0, ib = 0;
  // The next character of the joined name, or -1 at its end.
  auto next = [](const std::string* const* parts, int& p, size_t& i) -> int {
    while (p < 3) {
      if (i < parts[p]->size()) return static_cast<unsigned char>((*parts[p])[i++]);
      if (p < 2 && i == parts[p]->size()) {
        ++p;
        i = 0;
        return '|';
      }
      ++p;
    }
    return -1;
  };
  for (;;) {
    const int ca = next(partsA, pa, ia);
    const int cb = next(partsB, pb, ib);
    if (ca != cb) return ca < cb;
    if (ca < 0) return false;
  }
}

}  // namespace

ENGINE_REGISTER_COMPONENT(Animator);

Animator::~Animator() {
  // Covers an animator destroyed while still registered, so that the system is told to drop it.
  if (registered_) AnimatorSystem::remove(this);
}

AnimatorState& Animator::addState(const std::string& name, AnimationClipPtr clip, int layer) {
  auto s = std::make_unique<AnimatorState>();
  s->name = name;
  s->layer = layer;
  if (clip) checkClip(*clip);
  s->clip = std::move(clip);
  // The state is held by pointer, so this reference stays valid as other states are added; adding
  // the same name again replaces and frees the state.
  AnimatorState& ref = *s;
  states_[name] = std::move(s);
  return ref;
}

AnimatorState& Animator::addBlendState(const std::string& name, const std::string& parameter,
                                       std::vector<BlendMotion> motions, int layer) {
  // internalAnimate() walks the motions from low to high threshold and relies on this order.
  std::sort(motions.begin(), motions.end(),
            [](const BlendMotion& a, const BlendMotion& b) { return a.threshold < b.threshold; });
  for (const BlendMotion& m : motions)
    if (m.clip) checkClip(*m.clip);
  auto s = std::make_unique<AnimatorState>();
  s->name = name;
  s->layer = layer;
  s->blendParameter = parameter;
  s->motions = std::move(motions);
  // Does not overwrite a value set before the state was added.
  parameters_.try_emplace(parameter, 0.f);
  AnimatorState& ref = *s;
  states_[name] = std::move(s);
  return ref;
}

void Animator::checkClip(const AnimationClip& clip) {
  // A bad binding is only reported; the state is added all the same.
  for (const CurveBinding& b : clip.bindings())
    if (!ClassHasAnimatableField(b.className, b.field))
      Log::error("animation clip '" + clip.name() + "' drives " + b.className + "." + b.field +
                 ", which no component class has");
}

void Animator::onEnable() {
  AnimatorSystem::add(this);
  registered_ = true;
  scene().extension<AnimatorSystem>();
  // The default state starts on the first enable only; after a later one, the layers go on from
  // where they stood.
  if (!defaultPlayed_ && !defaultState_.empty()) {
    defaultPlayed_ = true;
    Play(defaultState_, -1, 0.f);
  }
}

void Animator::onDisable() {
  AnimatorSystem::remove(this);
  registered_ = false;
}

void Animator::Play(const std::string& name, int layer, float normalizedTime) {
  auto it = states_.find(name);
  if (it == states_.end()) {
    warnOnce("animator on '" + gameObject().name() + "' has no state '" + name + "'");
    return;
  }
  const AnimatorState& s = *it->second;
  Layer& l = layers_[layer < 0 ? s.layer : layer];
  // Asking again for the state already on the layer changes nothing, so this form can be called
  // every frame; a different state starts from 0.
  if (normalizedTime == kKeepTime) {
    if (l.state == &s) return;
    normalizedTime = 0.f;
  }
  if (!std::isfinite(normalizedTime)) normalizedTime = 0.f;
  l.state = &s;
  l.time = normalizedTime * s.length();
  // Makes the next internalAnimate() show the start time itself instead of first adding a frame.
  l.fresh = true;
  l.done = false;
}

void Animator::SetFloat(const std::string& parameter, float value) {
  parameters_[parameter] = value;
}

float Animator::GetFloat(const std::string& parameter) const {
  auto it = parameters_.find(parameter);
  return it == parameters_.end() ? 0.f : it->second;
}

std::string Animator::currentState(int layer) const {
  auto it = layers_.find(layer);
  return it != layers_.end() && it->second.state ? it->second.state->name : std::string();
}

float Animator::normalizedTime(int layer) const {
  auto it = layers_.find(layer);
  if (it == layers_.end() || !it->second.state) return 0.f;
  const float len = it->second.state->length();
  // Not wrapped: a 2 second loop after 5 seconds gives 2.5. A state without length counts as
  // finished.
  return len > 0.f ? it->second.time / len : 1.f;
}

void Animator::internalAnimate(float scaledDelta, float unscaledDelta) {
  for (auto& [index, l] : layers_) {  // std::map: lower layers first, higher ones win
    if (!l.state) continue;
    const AnimatorState& s = *l.state;
    const float len = s.length();
    if (l.fresh) {
      l.fresh = false;
    } else {
      l.time += (s.unscaledTime ? unscaledDelta : scaledDelta) * speed * s.speed;
    }
    if (l.done) continue;  // time still runs on, for normalizedTime
    // For a blend, the motion with the lowest threshold decides for all of them.
    const bool loops = s.clip
                           ? s.clip->loop()
                           : (!s.motions.empty() && s.motions[0].clip && s.motions[0].clip->loop());
    // Only this copy is wrapped, not the layer's clock: 5 seconds into a 2 second loop reads at 1,
    // and a time below zero reads at 0.
    float t = l.time;
    if (len <= 0.f)
      t = 0.f;
    else if (loops)
      t = std::fmod(std::max(0.f, t), len);
    else
      t = std::clamp(t, 0.f, len);
    const float normalized = len > 0.f ? t / len : 0.f;

    if (s.clip) {
      applyClip(*s.clip, t);
      // Its end is written; from now on what the game sets in those fields stays.
      if (!loops && l.time >= len) l.done = true;
      continue;
    }
    if (s.motions.empty()) continue;
    // Two neighbouring motions around the parameter share the weight.
    const float p = GetFloat(s.blendParameter);
    // With thresholds 0, 1, 3 and p = 2, hi stops at 2, lo is 1 and w is (2 - 1) / 2 = 0.5.
    // Outside the range both indices name the same end motion and w is 0.
    size_t hi = 0;
    while (hi < s.motions.size() && s.motions[hi].threshold < p) ++hi;
    size_t lo = hi == 0 ? 0 : hi - 1;
    if (hi == s.motions.size()) hi = lo = s.motions.size() - 1;
    const float span = s.motions[hi].threshold - s.motions[lo].threshold;
    const float w = span > 0.f ? std::clamp((p - s.motions[lo].threshold) / span, 0.f, 1.f) : 0.f;
    const AnimationClip* a = s.motions[lo].clip.get();
    const AnimationClip* b = s.motions[hi].clip.get();
    // Each field is the weighted mix of the motions that drive it, written in the order
    // of their "path|class|field" names.
    std::vector<std::pair<const CurveBinding*, float>>& values = blendValues_;
    values.clear();
    auto gather = [&](const AnimationClip* c, float weight) {
      if (!c) return;
      // Each motion is read at the same fraction of its own length, so clips of different lengths
      // stay in step.
      const float ct = normalized * c->length();
      for (const CurveBinding& cb : c->bindings()) {
        const float v = cb.curve.evaluate(ct);
        auto it = std::find_if(values.begin(), values.end(), [&](const auto& e) {
          return e.first->path == cb.path && e.first->className == cb.className &&
                 e.first->field == cb.field;
        });
        // A field that one motion alone drives keeps its full value whatever the weight; a shared
        // one moves toward the second motion: 2 and 6 at weight 0.25 give 3.
        if (it == values.end())
          values.emplace_back(&cb, v);
        else
          it->second += (v - it->second) * weight;
      }
    };
    gather(a, 1.f);
    if (b != a) gather(b, w);
    std::sort(values.begin(), values.end(),
              [](const auto& x, const auto& y) { return joinedNameLess(*x.first, *y.first); });
    for (auto& [binding, value] : values) write(*binding, value);
  }
}

void Animator::applyClip(const AnimationClip& clip, float time) {
  for (const CurveBinding& b : clip.bindings()) write(b, b.curve.evaluate(time));
}

void Animator::write(const CurveBinding& b, float value) {
  Transform* t = b.path.empty() ? &transform() : transform().find(b.path);
  if (!t) {
    warnOnce("animator on '" + gameObject().name() + "': no object '" + b.path + "' below it");
    return;
  }
  if (b.className == "Transform") {
    if (!WriteAnimatedTransform(*t, b.field, value))
      warnOnce("animator on '" + gameObject().name() + "': Transform has no " + b.field);
    return;
  }
  Component* c = t->gameObject().componentByTypeName(b.className);
  if (!c) {
    warnOnce("animator on '" + gameObject().name() + "': object '" + t->gameObject().name() +
             "' has no " + b.className);
    return;
  }
  if (!WriteAnimatedField(*c, b.field, value))
    warnOnce("animator on '" + gameObject().name() + "': " + b.className + " has no float " +
             b.field);
}

void Animator::warnOnce(const std::string& text) {
  // The text is the key, so each distinct message is logged once per animator, not on every frame.
  if (warned_.insert(text).second) Log::warning(text);
}

}  // namespace engine
