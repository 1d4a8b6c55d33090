/*
 * Checks how buttons react to touches once ButtonEffect is added: they grow while held, return to
 * a resting scale and pass the click on. The tests drive real presses, moves and releases through
 * the harness and read the button's scale or a click counter between them. The click hook is a
 * member of the shared ButtonEffect object, so it is not tied to one button.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupFixture.h"
#include "core/effect/ButtonEffect.h"
#include "engine/ui/Button.h"

namespace {

class ButtonEffectTest : public coretest::PopupTest {
 protected:
  // The button stands at (300, 300), the point the tests press.
  std::shared_ptr<engine::ui::Button> button(float scale) {
    auto b = engine::ui::Button::create("ui00_all_buttonA1.png");
    b->setPosition(300.f, 300.f);
    b->setScale(scale);
    scene->addChild(b);
    return b;
  }
};

TEST_F(ButtonEffectTest, HeldButtonGrowsByATenthAndReturnsToItsRestingScale) {
  auto b = button(0.5f);
  core::ButtonEffect.addClickEffect(b, [] {});
  // Changed after the effect was added: the resting scale stays the one taken then.
  b->setScale(0.7f);
  h.press({300.f, 300.f});
  // The tenth is added, not multiplied: 0.5 + 0.1 is 0.6, where a factor of 1.1 would give 0.55.
  EXPECT_FLOAT_EQ(b->getScale(), 0.6f);
  h.release({300.f, 300.f});
  EXPECT_FLOAT_EQ(b->getScale(), 0.5f);
}

TEST_F(ButtonEffectTest, ReleaseOutsideAlsoRestoresTheScaleButDoesNotClick) {
  auto b = button(1.f);
  int clicks = 0;
  core::ButtonEffect.addClickEffect(b, [&] { ++clicks; });
  h.press({300.f, 300.f});
  EXPECT_FLOAT_EQ(b->getScale(), 1.1f);
  h.move({800.f, 700.f});
  h.release({800.f, 700.f});
  EXPECT_FLOAT_EQ(b->getScale(), 1.f);
  EXPECT_EQ(clicks, 0);
}

// With the last argument true the button's own 0.8 is ignored: it grows to 1.1 and settles at 1.
TEST_F(ButtonEffectTest, LayoutButtonsRestAtScaleOne) {
  auto b = button(0.8f);
  core::ButtonEffect.addClickEffect(b, [] {}, true);
  h.press({300.f, 300.f});
  EXPECT_FLOAT_EQ(b->getScale(), 1.1f);
  h.release({300.f, 300.f});
  EXPECT_FLOAT_EQ(b->getScale(), 1.f);
}

TEST_F(ButtonEffectTest, ClickRunsTheHookBeforeTheCallbackAndOnlyTheCallbackWithoutHook) {
  auto b = button(1.f);
  std::vector<std::string> order;
  core::ButtonEffect.addClickEffect(b, [&] { order.push_back("callback"); });
  h.tap({300.f, 300.f});
  EXPECT_EQ(order, (std::vector<std::string>{"callback"}));

  order.clear();
  // Set after the effect was added and still run, so the hook is looked up at the click.
  core::ButtonEffect.buttonMusicFun = [&] { order.push_back("hook"); };
  h.tap({300.f, 300.f});
  EXPECT_EQ(order, (std::vector<std::string>{"hook", "callback"}));
}

TEST_F(ButtonEffectTest, ACallbackThatRemovesItsButtonIsSafe) {
  auto b = button(1.f);
  int clicks = 0;
  // The callback holds the button weakly; an owning capture would make the button keep itself
  // alive and the last check fail.
  std::weak_ptr<engine::ui::Button> weak = b;
  core::ButtonEffect.addClickEffect(b, [&] {
    ++clicks;
    if (auto s = weak.lock()) s->removeFromParent();
  });
  // From here the scene owns the button, so removal inside its own click can free it.
  b.reset();
  h.tap({300.f, 300.f});
  h.step();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(weak.expired());
}

TEST_F(ButtonEffectTest, PressScalingAloneLeavesTheClickUntouched) {
  auto b = button(0.5f);
  int clicks = 0;
  b->addClickEventListener([&](engine::ui::Widget*) { ++clicks; });
  // Added after the click listener, which must survive it.
  core::ButtonEffect.addPRSEffect(b);
  h.press({300.f, 300.f});
  EXPECT_FLOAT_EQ(b->getScale(), 0.6f);
  h.release({300.f, 300.f});
  EXPECT_FLOAT_EQ(b->getScale(), 0.5f);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
