#include "content/ui/CentralStack.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/core/Ref.h"
#include "game/flow/TextTypeWriterQuick.h"
#include "tests/engine/ui/FrameFixture.h"

namespace {

using namespace engine;

class CentralStackTest : public testing_support::FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    canvas = &scene().createObject("Canvas");
    stack = scene()
                .createObject("CentralTextAorig", &canvas->transform())
                .addComponent<content::CentralStack>();
    stack->slotHeight = 100.f;
    stack->slots = 3;
  }
  // A central pop-up as the controller makes it: on the canvas at the anchor
  // (its typewriter held still: only its presence marks the pop-up).
  GameObject& popUp() {
    GameObject& o = scene().createObject("CentralTextPop", &canvas->transform());
    o.transform().setLocalPosition(Vec3(0.f, 200.f, 0.f));
    o.addComponent<game::TextTypeWriterQuick>()->setEnabled(false);
    return o;
  }
  float heightOf(const GameObject& o) const { return o.transform().localPosition().y; }

  GameObject* canvas = nullptr;
  content::CentralStack* stack = nullptr;
};

TEST_F(CentralStackTest, NewPopUpsTakeTheFirstFreeSlotAndKeepIt) {
  GameObject& a = popUp();
  GameObject& b = popUp();
  step();
  EXPECT_EQ(heightOf(a), 200.f);
  EXPECT_EQ(heightOf(b), 100.f);
  GameObject& c = popUp();
  step();
  EXPECT_EQ(heightOf(c), 0.f);

  Destroy(&a);  // the top slot is free again; the others stay where they are
  step();
  GameObject& d = popUp();
  step(3);
  EXPECT_EQ(heightOf(d), 200.f);
  EXPECT_EQ(heightOf(b), 100.f);
  EXPECT_EQ(heightOf(c), 0.f);
  EXPECT_EQ(stack->slotOf(d), 0);

  // All three taken: the oldest, b, makes way, and the next takes its slot.
  Ref<GameObject> oldest = &b;
  GameObject& e = popUp();
  step(2);
  EXPECT_EQ(heightOf(e), 100.f);
  EXPECT_FALSE(oldest) << "the oldest message would lie under the new one";
  EXPECT_EQ(stack->slotOf(e), 1);
  EXPECT_EQ(heightOf(d), 200.f);
  EXPECT_EQ(heightOf(c), 0.f);
}

TEST_F(CentralStackTest, OtherCanvasChildrenAreLeftWhereTheyAre) {
  GameObject& label = scene().createObject("BigTextPop", &canvas->transform());
  label.transform().setLocalPosition(Vec3(0.f, 200.f, 0.f));
  GameObject& first = popUp();
  GameObject& second = popUp();
  step(2);
  EXPECT_EQ(heightOf(label), 200.f);
  EXPECT_EQ(heightOf(first), 200.f);
  EXPECT_EQ(heightOf(second), 100.f);
}

}  // namespace
