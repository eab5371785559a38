#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
namespace engine {
class Text;
}

namespace game {

// Types `story` into the text on its object, holds the complete text for
// `secondsToRead` whole seconds, fades it out and hides it again (the song title).
class TextTypeWriter : public engine::Behaviour {
  ENGINE_COMPONENT(TextTypeWriter)
 public:
  TextTypeWriter();

  engine::Ref<engine::Text> txt;
  std::string story;  // the full text to type
  bool completed = false;
  bool readyToStart = false;
  bool fadeOut = false;
  float secondsToRead = 5.f;  // whole seconds the complete text stays before it fades
  float elapsed = 0.f;        // scaled seconds since the last whole second
  int secelapsed = 0;         // whole seconds the complete text has been shown
  float tVelocity = 0.f;      // alpha fade velocity, per second
  engine::Color Color{1.f};
  engine::Color origColor{1.f};

  void start() override;
  void update() override;
  void fields(engine::FieldVisitor& v) override;

  // Shows the text object and types `story` from the start.
  void ReadyToStart();
  engine::Routine PlayText();

 protected:
  // The typing and fading pace; the quick pop-up typewriter has its own.
  virtual float characterPause() const { return 0.05f; }  // seconds per character
  virtual float fadeWindow() const { return 4.f; }        // seconds the fade may begin in
  virtual float fadeSmoothTime() const { return 0.9f; }   // seconds
  virtual float clearAfter() const { return 3.f; }        // seconds past secondsToRead
  virtual void cleared() {}
  // Shared start-up of both typewriters; `hidden` hides the text until ReadyToStart.
  void takeText(bool hidden);
};

}  // namespace game
