#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
namespace engine {
class Text;
}

namespace game {

// Types a text of the results panel in real time, then reveals its first child,
// so the panel's elements can follow one another.
class TypewriterEnd : public engine::Behaviour {
  ENGINE_COMPONENT(TypewriterEnd)
 public:
  TypewriterEnd();

  engine::Ref<engine::Text> txt;
  std::string story;  // the full text, taken from the text at start
  bool completed = false;
  bool readyToStart = false;
  int secelapsed = 0;
  float howLong = 0.05f;     // real seconds after each character
  float howLonginit = 0.5f;  // real seconds before the first character
  float elapsed = 0.f;       // scaled seconds since the last whole second
  engine::Color Color{1.f};
  engine::Color origColor{1.f};

  void start() override;
  void update() override;
  void fields(engine::FieldVisitor& v) override;

  void ReadyToStart();
  engine::Routine InitialWait();
  engine::Routine PlayText();
};

}  // namespace game
