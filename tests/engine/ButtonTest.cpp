/*
 * Drives a Button with simulated touches and compares the events it reports, the look it shows and
 * the pixels drawn. Each test builds a ButtonScene, which makes three solid-colour images, places
 * one button and records its callbacks as words in order. Touches go in through the harness, pass
 * through the scene's touch dispatch and come back as entries in that list. Other tests put a
 * second listener under the button to see whether a touch gets through, or resize the button and
 * look at its layout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/TouchListener.h"
#include "engine/render/ResourcePath.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Button.h"
#include "support/Harness.h"
#include "support/PngFixture.h"

namespace {
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Widget;
using Ev = Widget::TouchEventType;

// Both listeners capture this, so a ButtonScene must stay where it was built. The harness is
// declared first and is therefore destroyed last, after the button.
struct ButtonScene {
  support::Harness h;
  std::shared_ptr<Button> button;
  std::vector<std::string> events;

  ButtonScene() {
    const std::string& dir = h.tempDir();
    support::writeSolidPng(dir + "/up.png", 100, 40, {0, 200, 0});
    support::writeSolidPng(dir + "/down.png", 100, 40, {200, 0, 0});
    support::writeSolidPng(dir + "/off.png", 100, 40, {90, 90, 90});
    engine::addSearchPath(dir + "/", true);
    auto scene = h.run();
    button = Button::create("up.png", "down.png", "off.png");
    button->setPosition(200, 200);  // covers 150..250 x 180..220
    button->addTouchEventListener([this](Widget*, Ev e) {
      // The event's numeric value is the index, so these words must stay in the order of
      // TouchEventType.
      const char* names[] = {"pressed", "moved", "released", "canceled"};
      events.push_back(names[static_cast<int>(e)]);
    });
    button->addClickEventListener([this](Widget*) { events.push_back("clicked"); });
    scene->addChild(button);
    h.step();
  }
};

// Each image has its own colour, so a pixel tells which one is drawn: green 200 for normal (state
// 0), red 200 for pressed (1) and grey 90 for disabled (2).
TEST(Button, TakesTheNormalImageSizeAndShowsEachLook) {
  ButtonScene s;
  EXPECT_EQ(s.button->getContentSize(), engine::Size(100, 40));
  EXPECT_TRUE(s.button->isTouchEnabled());
  s.h.step();
  EXPECT_EQ(s.h.pixel({200, 200}).g, 200);
  s.h.press({200, 200});
  EXPECT_EQ(s.button->shownState(), 1);
  EXPECT_EQ(s.h.pixel({200, 200}).r, 200);
  s.h.move({400, 400});  // dragged off: back to the normal look
  EXPECT_EQ(s.button->shownState(), 0);
  s.h.release({400, 400});
  s.button->setEnabled(false);
  s.h.step();
  EXPECT_EQ(s.button->shownState(), 2);
  EXPECT_EQ(s.h.pixel({200, 200}).r, 90);
}

TEST(Button, ClickOnlyOnReleaseInside) {
  struct Case {
    const char* what;
    std::vector<Vec2> path;  // press, moves..., release
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"tap", {{200, 200}, {200, 200}}, {"pressed", "released", "clicked"}},
      {"on the border", {{150, 180}, {150, 180}}, {"pressed", "released", "clicked"}},
      {"slide out and release outside", {{200, 200}, {300, 200}, {300, 200}}, {"pressed", "moved", "canceled"}},
      {"slide out and back in", {{200, 200}, {300, 200}, {210, 205}, {210, 205}},
       {"pressed", "moved", "moved", "released", "clicked"}},
      {"press outside, release inside", {{400, 400}, {200, 200}, {200, 200}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ButtonScene s;
    s.h.press(c.path.front());
    // The first and last points are the press and the release, so only those between are moves:
    // none for a tap, two for the four-point slide. Writing i + 1 < size avoids an unsigned
    // subtraction.
    for (std::size_t i = 1; i + 1 < c.path.size(); ++i) s.h.move(c.path[i]);
    s.h.release(c.path.back());
    EXPECT_EQ(s.events, c.expected);
    EXPECT_FALSE(s.button->isHighlighted());
  }
}

TEST(Button, CancelledTouchIsACancellation) {
  ButtonScene s;
  s.h.press({200, 200});
  s.h.background();  // the system takes the touch away
  EXPECT_EQ(s.events, (std::vector<std::string>{"pressed", "canceled"}));
}

TEST(Button, DisabledOrTouchOffHearsNothingAndLetsTheTouchThrough) {
  for (bool disable : {true, false}) {
    SCOPED_TRACE(disable ? "disabled" : "touch off");
    ButtonScene s;
    int below = 0;
    auto under = Button::create("up.png");
    under->setPosition(200, 200);
    under->addClickEventListener([&](Widget*) { ++below; });
    // Order -1 puts this second button beneath the first at the same spot, so it can only be
    // clicked if the upper one declines the touch.
    s.h.scene()->addChild(under, -1);
    if (disable)
      s.button->setEnabled(false);
    else
      s.button->setTouchEnabled(false);
    s.h.tap(Vec2{200, 200});
    EXPECT_TRUE(s.events.empty());
    EXPECT_EQ(below, 1);
  }
}

TEST(Button, DisabledDuringAPressCancelsIt) {
  for (bool disable : {true, false}) {
    SCOPED_TRACE(disable ? "disabled" : "touch off");
    ButtonScene s;
    s.h.press({200, 200});
    if (disable)
      s.button->setEnabled(false);
    else
      s.button->setTouchEnabled(false);
    // The release is still inside the button, yet it must add neither a release nor a click: the
    // cancellation ended the press.
    s.h.release({200, 200});
    EXPECT_EQ(s.events, (std::vector<std::string>{"pressed", "canceled"}));
  }
}

TEST(Button, SwallowingDecidesWhetherTheNodeBelowHears) {
  for (bool swallow : {true, false}) {
    SCOPED_TRACE(swallow ? "swallowing" : "passing through");
    ButtonScene s;
    int below = 0;
    auto layer = engine::LayerColor::create({0, 0, 0, 255}, 1024, 768);
    auto l = engine::TouchListener::create();
    // Returning true claims the touch, so the count shows whether the layer was offered it at all.
    // The button's own events must be the same in both modes.
    l->onTouchBegan = [&](const engine::Touch&) { ++below; return true; };
    layer->addTouchListener(l);
    s.h.scene()->addChild(layer, -1);
    s.button->setSwallowTouches(swallow);
    s.h.tap(Vec2{200, 200});
    EXPECT_EQ(s.events, (std::vector<std::string>{"pressed", "released", "clicked"}));
    EXPECT_EQ(below, swallow ? 0 : 1);
  }
}

TEST(Button, ClickMayRemoveTheButton) {
  ButtonScene s;
  s.button->addClickEventListener([&](Widget* w) { w->removeFromParent(); });
  auto weak = std::weak_ptr<Button>(s.button);
  // Drops the test's own reference so that the callback's removeFromParent can release the button
  // in the middle of its own click. Dispatch has to survive that, and the weak pointer then shows
  // that nothing still holds the button.
  s.button.reset();
  s.h.tap(Vec2{200, 200});
  s.h.step();
  EXPECT_TRUE(weak.expired());
}

TEST(Button, NineSliceTakesAnySizeAndImagesSwap) {
  ButtonScene s;
  s.button->setScale9Enabled(true);
  // On the 100 x 40 image this leaves a fixed 10-pixel border on each side. The points probed
  // below lie outside the original 150..250 x 180..220 area, so colour there proves the image was
  // stretched.
  s.button->setCapInsets({10, 10, 80, 20});
  s.button->setContentSize({300, 90});  // covers 50..350 x 155..245
  s.h.step();
  EXPECT_EQ(s.h.pixel({60, 160}).g, 200);
  EXPECT_EQ(s.h.pixel({340, 240}).g, 200);
  s.button->loadTextureNormal("off.png");
  EXPECT_EQ(s.button->getContentSize(), engine::Size(300, 90));  // a size set by hand stays
  s.h.step();
  EXPECT_EQ(s.h.pixel({60, 160}).r, 90);
  s.h.tap(Vec2{60, 160});
  EXPECT_EQ(s.events.back(), "clicked");
  s.button->resetSize();
  EXPECT_EQ(s.button->getContentSize(), engine::Size(100, 40));
}

TEST(Button, TitleSitsOnTheCentre) {
  ButtonScene s;
  s.button->setTitleText("OK");
  s.button->setTitleFontSize(24);
  s.button->setTitleColor({1, 2, 3});
  ASSERT_NE(s.button->getTitleLabel(), nullptr);
  EXPECT_EQ(s.button->getTitleText(), "OK");
  EXPECT_EQ(s.button->getTitleLabel()->getPosition(), Vec2(50, 20));
  EXPECT_EQ(s.button->getTitleLabel()->getFontSize(), 24.f);
  EXPECT_EQ(s.button->getTitleLabel()->getTextColor(), engine::Color4B(1, 2, 3));
  auto caption = engine::Sprite::create("down.png");
  s.button->setCaption(caption);
  s.button->setScale9Enabled(true);
  s.button->setContentSize({150, 60});
  // Title and caption are placed again on resizing: half of 100 x 40 is (50, 20), half of 150 x 60
  // is (75, 30).
  EXPECT_EQ(caption->getPosition(), Vec2(75, 30));
  EXPECT_EQ(s.button->getTitleLabel()->getPosition(), Vec2(75, 30));
}

}  // namespace
