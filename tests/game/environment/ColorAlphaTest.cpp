/*
 * Checks that the component writes its colorAlpha into the alpha of the RawImage on the same
 * object and leaves red, green and blue alone, and that the loop faults when the object has no
 * such image.
 */
#include "game/environment/ColorAlpha.h"

#include <gtest/gtest.h>

#include "engine/ui/RawImage.h"
#include "game/environment/EnvironmentFixture.h"

using namespace engine;

namespace {

class ColorAlphaTest : public testing_environment::EnvironmentFixture {};

TEST_F(ColorAlphaTest, TheAnimatedAlphaReachesTheImageAndItsColourStays) {
  RawImage* image = nullptr;
  game::ColorAlpha* fade = nullptr;
  {
    BuildScope build(scene());
    GameObject& o = scene().createObject("Glow");
    image = o.addComponent<RawImage>();
    image->color = Color(1.f, 0.5f, 0.2f, 0.3f);
    fade = o.addComponent<game::ColorAlpha>();
  }
  frames(1);
  EXPECT_EQ(fade->colorAlpha, 1.f);
  // The image began with alpha 0.3, which the component's starting value of 1 has replaced.
  EXPECT_EQ(image->color, Color(1.f, 0.5f, 0.2f, 1.f));
  for (float a : {0.75f, 0.f, 0.4f}) {
    fade->colorAlpha = a;  // as its animation drives it
    frames(1);
    EXPECT_EQ(image->color, Color(1.f, 0.5f, 0.2f, a));
  }
}

TEST_F(ColorAlphaTest, WithoutARawImageTheSceneFaultNamesIt) {
  make<game::ColorAlpha>("Glow");
  frames(1);
  EXPECT_TRUE(loop.faulted());
  EXPECT_NE(loop.faultMessage().find("RawImage"), std::string::npos);
}

}  // namespace
