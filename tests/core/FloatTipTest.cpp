/*
 * Steps a float tip frame by frame through growing, holding, flying up and removal, reading its
 * scale, position and parent on the way. The fixture counts the close messages, which tells a tip
 * that left by itself, announced once, from one that went with its scene, not announced. Other
 * tests send the tip off early by touch and let two tips overlap.
 */
#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "core/global/CoreMesgType.h"
#include "core/util/GFuncs.h"
#include "core/view/tip/VQFloatTip.h"
#include "engine/scene/Label.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"

namespace {

using core::VQFloatTip;

class FloatTipTest : public coretest::PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    // The counter's address serves as the listener's identity on the bus.
    core::message.addMessage(&closes, core::CoreMesgType::closeCoreVQFloatTip,
                             [this](core::MsgTarget, core::MsgPayload&) { ++closes; }, "count");
  }
  std::shared_ptr<VQFloatTip> show(const std::string& text = "网络不太好") {
    auto tip = VQFloatTip::create(text);
    EXPECT_TRUE(core::GFuncs::showWin(tip));
    return tip;
  }
  // Frames of 1/60 s until `seconds` have passed since the tip was shown.
  void until(float seconds) {
    // elapsed_ carries over between calls, so until(0.25f) after until(0.1f) steps 9 more frames,
    // not 15. The small margin stops rounding from adding a frame. Frames stepped directly through
    // h are not counted here.
    while (elapsed_ + 1e-4f < seconds) {
      h.step();
      elapsed_ += 1.f / 60.f;
    }
  }
  int closes = 0;
  float elapsed_ = 0.f;
};

TEST_F(FloatTipTest, LaysOutTheCardInTheMiddleOfTheScreen) {
  auto tip = show("余额不足");
  auto* frame = tip->frame();
  EXPECT_EQ(frame->getContentSize(), (engine::Size{566.f, 356.f}));
  EXPECT_EQ(frame->getPosition(), (engine::Vec2{512.f, 384.f}));
  EXPECT_EQ(frame->getCapInsets(), (engine::Rect{40.f, 54.f, 40.f, 2.f}));
  auto text = std::dynamic_pointer_cast<engine::Label>(tip->findChildByName("floatTipText"));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->getString(), "余额不足");
  EXPECT_EQ(text->getPosition(), (engine::Vec2{283.f, 98.f}));
  EXPECT_EQ(text->getDimensions(), (engine::Size{500.f, 200.f}));
  EXPECT_EQ(text->getTextColor(), (engine::Color4B{120, 120, 120, 255}));
  EXPECT_EQ(text->getHorizontalAlignment(), engine::Label::HAlign::Center);
  EXPECT_EQ(text->getVerticalAlignment(), engine::Label::VAlign::Top);
  EXPECT_EQ(tip->getLocalZOrder(), 9999);
  EXPECT_TRUE(onSearchList("coreres"));
}

TEST_F(FloatTipTest, GrowsHoldsFliesAndGoesAwayOnce) {
  auto tip = show();
  // Takes a shared reference so that the frame can still be read after the tip has left the scene.
  auto frame = std::static_pointer_cast<engine::Node>(tip->frame()->shared_from_this());
  EXPECT_FLOAT_EQ(frame->getScale(), 0.2f);
  until(0.1f);
  EXPECT_GT(frame->getScale(), 0.2f);
  EXPECT_LT(frame->getScale(), 1.f);
  until(0.25f);
  EXPECT_FLOAT_EQ(frame->getScale(), 1.f);
  // Growth is over by 0.25 s and the card still rests at 384 here. It is on its way at 2.8 s and
  // has risen 500, to 884, by 2.95 s.
  until(2.65f);  // still holding
  EXPECT_FLOAT_EQ(frame->getPositionY(), 384.f);
  EXPECT_EQ(tip->getParent(), scene.get());
  until(2.8f);  // flying
  EXPECT_GT(frame->getPositionY(), 384.f);
  EXPECT_LT(frame->getPositionY(), 884.f);
  EXPECT_EQ(closes, 0);
  until(2.95f);
  EXPECT_EQ(tip->getParent(), nullptr);
  EXPECT_FLOAT_EQ(frame->getPositionY(), 884.f);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(onSearchList("coreres"));
  until(4.f);
  EXPECT_EQ(closes, 1);
}

TEST_F(FloatTipTest, ATouchSendsItOffAndASecondTouchRestartsTheFlight) {
  int below = 0;
  // A layer under the tip that counts touches getting through to it; the count must stay 0.
  auto under = engine::LayerColor::create({0, 0, 0, 0});
  auto listener = engine::TouchListener::create();
  listener->onTouchBegan = [&](const engine::Touch&) { return ++below, true; };
  under->addTouchListener(listener);
  scene->addChild(under);

  auto tip = show();
  auto frame = std::static_pointer_cast<engine::Node>(tip->frame()->shared_from_this());
  h.step(3);
  h.press({100.f, 100.f});  // while growing
  const float grownTo = frame->getScale();
  EXPECT_LT(grownTo, 1.f);
  h.release({100.f, 100.f});
  h.step(4);
  EXPECT_FLOAT_EQ(frame->getScale(), grownTo);  // the growth stopped where it was
  const float midway = frame->getPositionY();
  EXPECT_GT(midway, 384.f);
  h.press({100.f, 100.f});  // while flying
  h.release({100.f, 100.f});
  h.step(20);
  EXPECT_EQ(tip->getParent(), nullptr);
  // A full flight rises 500, so more than 450 above midway points to a flight begun anew from
  // there.
  EXPECT_GT(frame->getPositionY(), midway + 450.f);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(below, 0);
  h.step(200);
  EXPECT_EQ(closes, 1);
}

TEST_F(FloatTipTest, TipsStackAndEachLeavesOnItsOwn) {
  auto first = show("一");
  h.step(30);
  auto second = show("二");
  EXPECT_EQ(onScene<VQFloatTip>().size(), 2u);
  // The first tip is now 180 frames old, 3 s, and past its end at about 2.95 s. The second has had
  // 150 frames, 2.5 s, and still holds; the next 40 bring it to 190.
  h.step(150);  // the first has gone, the second still stands
  EXPECT_EQ(first->getParent(), nullptr);
  EXPECT_EQ(second->getParent(), scene.get());
  h.step(40);
  EXPECT_TRUE(onScene<VQFloatTip>().empty());
  EXPECT_EQ(closes, 2);
}

TEST_F(FloatTipTest, ALeavingSceneTakesItsTipWithoutAnnouncingIt) {
  show();
  h.step(10);
  h.director().replaceScene(engine::Scene::create());
  // Longer than a tip's whole life, so a close message still pending from the old scene would have
  // arrived by now.
  h.step(200);
  EXPECT_EQ(closes, 0);
}

}  // namespace
