/*
 * Checks what widgets look like by drawing them in a test harness and reading back pixels and
 * sizes. Most tests write small one-colour PNG files to the harness's temporary folder, add that
 * folder to the search path, build a widget, step a frame and probe points inside and outside the
 * expected area. Files have to be written and the path added before a widget loads them by name.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/ResourcePath.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "support/Harness.h"
#include "support/PngFixture.h"

namespace {
using engine::Color4B;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using engine::ui::ImageView;
using engine::ui::Layout;
using engine::ui::LoadingBar;

// Matches the fixtures' green of 0, 220, 0 with some room for blending, while their red and blue
// and the empty background fail.
bool isGreen(Color4B c) { return c.g > 150 && c.r < 50; }

TEST(LoadingBar, ShowsThePartGivenByThePercent) {
  struct Case {
    float percent;
    LoadingBar::Direction dir;
    float shownFrom, shownTo;  // in screen x; the bar spans 100..300
  };
  // The bar is 200 wide, so 25 percent is 50: 100..150 from the left, or 250..300 from the right.
  // 150 is held to 100 and -5 to 0, which leaves an empty range at the right end.
  const Case cases[] = {
      {50, LoadingBar::Direction::LeftToRight, 100, 200}, {25, LoadingBar::Direction::LeftToRight, 100, 150},
      {100, LoadingBar::Direction::LeftToRight, 100, 300}, {0, LoadingBar::Direction::LeftToRight, 100, 100},
      {25, LoadingBar::Direction::RightToLeft, 250, 300},  {150, LoadingBar::Direction::LeftToRight, 100, 300},
      {-5, LoadingBar::Direction::RightToLeft, 300, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.percent << "% " << (c.dir == LoadingBar::Direction::LeftToRight ? "ltr" : "rtl"));
    support::Harness h;
    support::writeSolidPng(h.tempDir() + "/bar.png", 200, 20, {0, 220, 0});
    engine::addSearchPath(h.tempDir() + "/", true);
    auto scene = h.run();
    auto bar = LoadingBar::create("bar.png");
    bar->setAnchorPoint({0, 0});
    bar->setPosition(100, 100);
    bar->setDirection(c.dir);
    bar->setPercent(c.percent);
    scene->addChild(bar);
    h.step();
    // The percent changes what is drawn, not the widget's size, so layout around the bar does not
    // move.
    EXPECT_EQ(bar->getContentSize(), Size(200, 20));
    EXPECT_GE(bar->getPercent(), 0.f);
    EXPECT_LE(bar->getPercent(), 100.f);
    // Samples sit on half pixels, so none falls exactly on an edge such as 200. The range starts
    // before the bar and ends after it, to catch drawing outside.
    for (float x = 96.5f; x < 305.f; x += 1.f) {
      bool inside = x > c.shownFrom && x < c.shownTo;
      ASSERT_EQ(isGreen(h.pixel({x, 110})), inside) << "x " << x;
    }
  }
}

TEST(LoadingBar, NineSliceSqueezesTheImageIntoTheShownWidth) {
  support::Harness h;
  support::writeSolidPng(h.tempDir() + "/bar.png", 40, 20, {0, 220, 0});
  engine::addSearchPath(h.tempDir() + "/", true);
  auto bar = LoadingBar::create("bar.png", 30);
  bar->setScale9Enabled(true);
  bar->setCapInsets({10, 5, 20, 10});
  bar->setContentSize({400, 20});
  bar->setAnchorPoint({0, 0});
  h.run()->addChild(bar);
  h.step();
  // 30 percent of the set width of 400 is 120, whatever the image's own width of 40. The two
  // probes lie just inside and just outside that edge.
  EXPECT_EQ(bar->shownRect(), Rect(0, 0, 120, 20));
  EXPECT_TRUE(isGreen(h.pixel({119.5f, 10})));
  EXPECT_FALSE(isGreen(h.pixel({121.5f, 10})));
}

TEST(Layout, ClipsItsChildrenToItsRectangle) {
  for (bool clip : {true, false}) {
    SCOPED_TRACE(clip ? "clipping" : "not clipping");
    support::Harness h;
    support::writeSolidPng(h.tempDir() + "/big.png", 300, 300, {0, 220, 0});
    engine::addSearchPath(h.tempDir() + "/", true);
    auto panel = Layout::create();
    panel->setAnchorPoint({0, 0});
    panel->setPosition(100, 100);
    panel->setContentSize({100, 100});
    panel->setBackGroundColor({0, 0, 200});
    panel->setClippingEnabled(clip);
    // The image is 300 wide and centred on the panel's middle at 150, so it covers 0..300 while
    // the panel covers 100..200. The probes at 90 and 250 are therefore on the image but off the
    // panel, and are green only without clipping.
    auto img = ImageView::create("big.png");
    img->setPosition(50, 50);
    panel->addChild(img);
    h.run()->addChild(panel);
    h.step();
    EXPECT_TRUE(isGreen(h.pixel({150, 150})));
    EXPECT_EQ(isGreen(h.pixel({90, 150})), !clip);
    EXPECT_EQ(isGreen(h.pixel({250, 250})), !clip);
  }
}

TEST(Layout, BackgroundImageAndColourUnderChildren) {
  support::Harness h;
  support::writeSolidPng(h.tempDir() + "/bg.png", 10, 10, {200, 0, 0});
  support::writeSolidPng(h.tempDir() + "/dot.png", 10, 10, {0, 220, 0});
  engine::addSearchPath(h.tempDir() + "/", true);
  auto panel = Layout::create();
  panel->setAnchorPoint({0, 0});
  panel->setContentSize({200, 100});
  panel->setBackGroundColor({0, 0, 200});
  panel->setBackGroundImage("bg.png");
  auto dot = ImageView::create("dot.png");
  dot->setPosition(100, 50);
  panel->addChild(dot);
  h.run()->addChild(panel);
  h.step();
  // The point 20, 20 is clear of the dot, which covers 95..105 by 45..55, so it shows the panel's
  // own background.
  EXPECT_EQ(h.pixel({20, 20}).r, 200);  // the image stretched over the colour
  EXPECT_TRUE(isGreen(h.pixel({100, 50})));
  // Taking the image away uncovers the colour, which was kept underneath.
  panel->setBackGroundImage("");
  h.step();
  EXPECT_EQ(h.pixel({20, 20}).b, 200);
  // Fading the panel out fades what is on it too.
  panel->setOpacity(0);
  h.step();
  // The dot's own opacity was never changed, so black here means that the panel's opacity reached
  // its child.
  EXPECT_EQ(h.pixel({100, 50}), Color4B(0, 0, 0, 255));
}

TEST(ImageView, TakesTheImageSizeUntilASizeIsSet) {
  support::Harness h;
  support::writeSolidPng(h.tempDir() + "/a.png", 30, 20, {0, 220, 0});
  support::writeSolidPng(h.tempDir() + "/b.png", 60, 10, {0, 220, 0});
  engine::addSearchPath(h.tempDir() + "/", true);
  auto img = ImageView::create("a.png");
  EXPECT_EQ(img->getContentSize(), Size(30, 20));
  img->loadTexture("b.png");
  EXPECT_EQ(img->getContentSize(), Size(60, 10));
  // A size set by hand wins over later images. resetSize() returns to the image's size and to
  // following it, which is why the missing file then gives 0 by 0 instead of keeping 30 by 20.
  img->setContentSize({100, 100});
  img->loadTexture("a.png");
  EXPECT_EQ(img->getContentSize(), Size(100, 100));
  img->resetSize();
  EXPECT_EQ(img->getContentSize(), Size(30, 20));
  img->loadTexture("missing.png");  // logged, draws nothing
  EXPECT_EQ(img->getContentSize(), Size(0, 0));
}

TEST(Text, SizesToItsTextOrItsArea) {
  support::Harness h;
  auto t = engine::ui::Text::create("12", "", 30);
  float w = t->getContentSize().width;
  EXPECT_GT(w, 0.f);
  t->setString("1234");
  EXPECT_GT(t->getContentSize().width, w);
  // Until now the size followed the text; a set area fixes it. The label sits in the middle of
  // that area, 150, 40 for 300 by 80.
  t->setTextAreaSize({300, 80});
  EXPECT_EQ(t->getContentSize(), Size(300, 80));
  t->setTextHorizontalAlignment(engine::Label::HAlign::Center);
  EXPECT_EQ(t->getLabel()->getHorizontalAlignment(), engine::Label::HAlign::Center);
  EXPECT_EQ(t->getLabel()->getPosition(), Vec2(150, 40));
}

}  // namespace
