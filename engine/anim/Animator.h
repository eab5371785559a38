#pragma once
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorState.h"
#include "engine/core/Component.h"

namespace engine {

// Plays named states whose clips drive float fields of the components on its
// object and below. One state plays per layer; a later Play on a layer
// replaces the earlier state there. Higher layers win where they drive the
// same field. A single-clip state that does not loop writes its last values
// once when it reaches its end and then leaves its fields to the game; a blend
// state keeps following its parameter.
class Animator : public Component {
  ENGINE_COMPONENT(Animator)
 public:
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  float speed = 1.f;  // times every state's pace

  ~Animator() override;

  AnimatorState& addState(const std::string& name, AnimationClipPtr clip, int layer = 0);
  AnimatorState& addBlendState(const std::string& name, const std::string& parameter,
                               std::vector<BlendMotion> motions, int layer = 0);
  bool hasState(const std::string& name) const { return states_.count(name) != 0; }
  // Played when the animator first becomes active.
  void setDefaultState(const std::string& name) { defaultState_ = name; }

  // Plays `state` on `layer` (-1: the state's own layer) from `normalizedTime`
  // (0 start, 1 end). kKeepTime carries on a state that is already playing and
  // starts any other from 0. An unknown state is reported once and ignored.
  void Play(const std::string& state, int layer = -1, float normalizedTime = kKeepTime);
  void SetFloat(const std::string& parameter, float value);
  float GetFloat(const std::string& parameter) const;

  // What plays on a layer: the state's name ("" when none) and its position.
  std::string currentState(int layer = 0) const;
  float normalizedTime(int layer = 0) const;

  void fields(FieldVisitor& v) override { v.field("speed", speed); }
  void onEnable() override;
  void onDisable() override;

  // The animation stage: advances every layer and writes the fields.
  void internalAnimate(float scaledDelta, float unscaledDelta);
  // True the first time it is asked in a frame.
  bool internalClaimFrame(uint64_t frame) {
    if (frame == animatedFrame_) return false;
    animatedFrame_ = frame;
    return true;
  }

 private:
  struct Layer {
    const AnimatorState* state = nullptr;
    float time = 0.f;    // seconds into the state
    bool fresh = false;  // just played: shows its start time before advancing
    bool done = false;   // a finished clip that does not loop: written its end once
  };
  void checkClip(const AnimationClip& clip);
  void applyClip(const AnimationClip& clip, float time);
  void write(const CurveBinding& b, float value);
  void warnOnce(const std::string& text);

  std::map<std::string, std::unique_ptr<AnimatorState>> states_;
  std::map<int, Layer> layers_;
  std::map<std::string, float> parameters_;
  std::string defaultState_;
  bool defaultPlayed_ = false;
  bool registered_ = false;
  uint64_t animatedFrame_ = ~uint64_t{0};
  std::set<std::string> warned_;
  // A blend's mixed fields, kept for their room.
  std::vector<std::pair<const CurveBinding*, float>> blendValues_;
};

}  // namespace engine
