#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
namespace engine {
class RawImage;
}

namespace game {

class CountUpNFlash;

// The results panel's skip: makes the black screen fully opaque and reveals the
// rest of the results at once.
class SkipButton : public engine::Behaviour {
  ENGINE_COMPONENT(SkipButton)
 public:
  std::vector<engine::Ref<engine::GameObject>> GOs;  // what the skip reveals
  engine::Ref<engine::GameObject> ScoreCounter;      // the object of the score tally
  engine::Ref<game::CountUpNFlash> CountUpNFlash;
  engine::Ref<engine::RawImage> blackscreen;
  engine::Color color{0.f};  // the black screen's colour as last written

  void start() override;
  void fields(engine::FieldVisitor& v) override;
  void TaskOnClick();
};

}  // namespace game
