#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace game {

// The score keeper on "ScoreKeeper": for now only the turbo stock and what a turbo's
// end changes; the countdown, the counters and the stored values join it with the
// scoring work.
class ScoreKeeping : public engine::Behaviour {
  ENGINE_COMPONENT(ScoreKeeping)
 public:
  int TurbosUsed = 0;           // turbos that have run to their end
  float ScoreMultiplier = 1.f;  // multiplies the base points of the final score
  int turboAmount = 0;          // turbos in stock

  // Rebuilds the turbo stock text: "TURBO x" and the stock, blank when empty.
  void TurboRecount();
  const std::string& turboText() const { return newturbostring; }

  void fields(engine::FieldVisitor& v) override {
    v.field("TurbosUsed", TurbosUsed);
    v.field("ScoreMultiplier", ScoreMultiplier);
    v.field("turboAmount", turboAmount);
    v.field("newturbostring", newturbostring);
  }

 private:
  std::string newturbostring;
};

}  // namespace game
