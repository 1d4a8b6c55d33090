/*
 * Checks the turning carousel: where its items stand, how a drag turns them, and which item is
 * chosen at the end. Dragging changes the angles, release snaps the item nearest 270 degrees to
 * the front, and the select callback then reports its index. The fixture's ring has five items 72
 * degrees apart, with item 5 in front, and most expected numbers follow from that. Five units of
 * sideways drag turn the ring by one degree. The select hooks on the items are counted apart from
 * the callback, because some actions report without running hooks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/components/EPlayer.h"
#include "engine/base/Log.h"
#include "engine/input/InputEvent.h"
#include "support/Harness.h"

namespace {

using core::EPlayer;
using core::EPnode;

// Counts its hooks and gives contentSize a value, which an item needs in order to be shown.
struct Card : EPnode {
  int selects = 0;
  int unselects = 0;
  void _onSelect() override { ++selects; }
  void _onUnSelect() override { ++unselects; }

 protected:
  std::pair<engine::Node::Ptr, engine::Node::Ptr> _initEffect() override {
    auto picture = engine::Node::create();
    auto pedestal = engine::Node::create();
    contentSize = engine::Size(100.f, 150.f);
    addChild(pedestal);
    return {picture, pedestal};
  }
};

// Leaves contentSize unset, for the case where an item has nothing to show.
struct Blank : EPnode {};

const engine::Vec2 kCentre{512.f, 400.f};

class Carousel : public ::testing::Test {
 protected:
  void SetUp() override {
    h.run();
    ring = EPlayer::create(EPnode::reader<Card>(), 5, 300.f, 80.f, kCentre);
    h.scene()->addChild(ring);
    // Registered once the ring is built and added, so reported holds what comes later: the first
    // frame and the test's own actions.
    ring->onSelect([this](const std::shared_ptr<EPnode>& item) { reported.push_back(item->getIndex()); });
    h.step();
  }
  // The cast holds because the ring's reader makes Card items. Use indexes 1 to 5.
  Card& card(int i) { return static_cast<Card&>(*ring->getItemByIndex(i)); }
  std::vector<double> angles() {
    std::vector<double> a;
    for (int i = 1; i <= 5; ++i) a.push_back(ring->getItemByIndex(i)->getAngle());
    return a;
  }
  // Building the ring already ran a hook on each card, so tests that count hooks start from zero
  // here.
  void clearHookCounts() {
    for (int i = 1; i <= 5; ++i) card(i).selects = card(i).unselects = 0;
  }

  support::Harness h;
  std::shared_ptr<EPlayer> ring;
  std::vector<int> reported;
};

TEST_F(Carousel, StartAnglesFrontAndHooks) {
  // Item i starts at 270 - 72 * i, brought into 0 to 360: item 1 at 198, item 4 at -18, which is
  // 342.
  EXPECT_EQ(angles(), (std::vector<double>{198, 126, 54, 342, 270}));
  EXPECT_EQ(ring->frontAngle(), 270.0);
  EXPECT_EQ(ring->getCurSelect()->getIndex(), 5);
  EXPECT_EQ(card(5).selects, 1);
  EXPECT_EQ(card(5).unselects, 0);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(card(i).unselects, 1) << i;
  // The front item is drawn last and biggest; the two back ones first and alike.
  EXPECT_EQ(ring->readerT().back()->getIndex(), 5);
  EXPECT_EQ(ring->readerT().back()->getLocalZOrder(), 5);
  EXPECT_FLOAT_EQ(card(5).getScale(), 1.0f);
  EXPECT_FLOAT_EQ(card(2).getScale(), card(3).getScale());
  // Item 2 at 126 is 144 degrees from the front, which leaves 36 of 180: 0.5 + 0.2 * 0.5 = 0.6.
  // Item 3 at 54 is as far away on the other side.
  EXPECT_FLOAT_EQ(card(2).getScale(), 0.5f + 36.f / 180.f * 0.5f);
  EXPECT_LT(card(2).getLocalZOrder(), card(1).getLocalZOrder());
  EXPECT_LT(card(3).getLocalZOrder(), card(4).getLocalZOrder());
  EXPECT_TRUE(reported.empty());
}

// The picture runs on an ellipse with radii 300 and 80, and the pedestal stands 160 lower. At 342
// that gives about (285.3, -24.7) for the picture and y -184.7 for the pedestal.
TEST_F(Carousel, PicturesAndPedestalsFollowTheEllipse) {
  auto& c5 = card(5);  // at 270: straight below the centre
  EXPECT_NEAR(c5.getEffect()->getPositionX(), 0.f, 1e-3);
  EXPECT_NEAR(c5.getEffect()->getPositionY(), -80.f, 1e-3);
  EXPECT_NEAR(c5.getEffet()->getPositionY(), -240.f, 1e-3);
  auto& c4 = card(4);  // at 342
  EXPECT_NEAR(c4.getEffect()->getPositionX(), std::cos(342 * std::numbers::pi / 180) * 300, 1e-3);
  EXPECT_NEAR(c4.getEffect()->getPositionY(), std::sin(342 * std::numbers::pi / 180) * 80, 1e-3);
  EXPECT_NEAR(c4.getEffet()->getPositionY(), c4.getEffect()->getPositionY() - 160.f, 1e-3);
}

TEST_F(Carousel, DragBelowTheCentreThenSnap) {
  clearHookCounts();
  h.press({300.f, 200.f});
  h.move({500.f, 200.f});
  // 200 units right make +40 degrees: 198 becomes 238, and 342 becomes 382, which wraps to 22.
  EXPECT_EQ(angles(), (std::vector<double>{238, 166, 94, 22, 310}));
  EXPECT_TRUE(reported.empty());
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(card(i).selects + card(i).unselects, 0) << "no hooks while dragging";
  h.release({500.f, 200.f});
  // Item 1 at 238 is 32 from the front, item 5 at 310 is 40 away, so the ring turns 32 further and
  // item 1 wins.
  EXPECT_EQ(angles(), (std::vector<double>{270, 198, 126, 54, 342}));
  EXPECT_EQ(reported, (std::vector<int>{1}));
  EXPECT_EQ(card(1).selects, 1);
  for (int i = 2; i <= 5; ++i) EXPECT_EQ(card(i).unselects, 1) << i;
  EXPECT_EQ(ring->getCurSelect()->getIndex(), 1);
  EXPECT_EQ(ring->readerT().back()->getIndex(), 1);
}

TEST_F(Carousel, DragTable) {
  struct Case {
    const char* what;
    engine::Vec2 from, to;
    int front;
  };
  // Above the centre the same movement turns the ring the other way. In the second case -40
  // degrees puts item 5 at 230 and item 4 at 302, so item 4 is nearer, by 32 to 40. In the last,
  // 200 left counted as above gives +40 and brings item 1.
  const Case cases[] = {
      {"100 right below the centre snaps back", {300, 200}, {400, 200}, 5},
      {"200 right above the centre turns the other way", {300, 600}, {500, 600}, 4},
      {"vertical movement is ignored", {300, 100}, {300, 700}, 5},
      {"at the centre's height counts as above", {500, 400}, {300, 400}, 1},
  };
  for (const auto& c : cases) {
    // Puts the ring back to its starting angles for each case. selectTo reports as well, hence the
    // clear after it.
    ring->selectTo(5);
    reported.clear();
    h.press(c.from);
    h.move(c.to);
    h.release(c.to);
    EXPECT_EQ(reported, (std::vector<int>{c.front})) << c.what;
    EXPECT_EQ(ring->getItemByIndex(c.front)->getAngle(), 270.0) << c.what;
  }
}

TEST_F(Carousel, ManySmallMovesAddUpAndLandExactly) {
  h.press({100.f, 100.f});
  for (int i = 1; i <= 37; ++i) h.move({100.f + 7.f * i, 100.f});  // 259 units: 51.8 degrees
  EXPECT_NEAR(card(5).getAngle(), 321.8, 1e-9);
  h.release({359.f, 100.f});
  EXPECT_EQ(reported, (std::vector<int>{1}));
  // Compared exactly, unlike the angle during the drag: rounding gathered over 37 moves must not
  // survive the snap. Item 1 stood at 249.8 before it, 20.2 from the front.
  EXPECT_EQ(card(1).getAngle(), 270.0);
  EXPECT_EQ(card(1).selects, 1);
  EXPECT_EQ(ring->getCurSelect()->getIndex(), 1);
}

// One tap below and one above the centre. The front item stays the same, so it is reported each
// time but no hook runs.
TEST_F(Carousel, TapReportsTheFrontAgain) {
  clearHookCounts();
  h.tap({700.f, 100.f});
  h.tap({10.f, 700.f});
  EXPECT_EQ(reported, (std::vector<int>{5, 5}));
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(card(i).selects + card(i).unselects, 0) << i;
}

TEST_F(Carousel, SelectToTurnsWithoutHooksAndReports) {
  clearHookCounts();
  ring->selectTo(3);
  EXPECT_EQ(card(3).getAngle(), 270.0);
  EXPECT_EQ(reported, (std::vector<int>{3}));
  EXPECT_EQ(ring->getCurSelect()->getIndex(), 3);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(card(i).selects + card(i).unselects, 0) << i;
  reported.clear();
  ring->selectTo(42);  // no such item: the front one is reported again
  EXPECT_EQ(reported, (std::vector<int>{3}));
}

// 180 units make 36 degrees, which puts item 1 at 234 and item 5 at 306, both 36 from the front.
// The expected winner of this tie is item 1.
TEST_F(Carousel, CancelledDragStillSnaps) {
  h.press({300.f, 200.f});
  h.move({480.f, 200.f});
  h.director().postEvent(engine::InputEvent::touch(engine::InputEvent::Type::TouchCancelled, {480.f, 200.f}));
  h.step();
  EXPECT_EQ(reported, (std::vector<int>{1}));
  EXPECT_EQ(card(1).getAngle(), 270.0);
}

TEST_F(Carousel, CallbackMayRemoveTheCarousel) {
  // A raw pointer, because an owning one inside the ring's own callback would keep the ring from
  // ever being freed.
  EPlayer* raw = ring.get();
  ring->onSelect([raw](const std::shared_ptr<EPnode>&) { raw->removeFromParent(); });
  std::weak_ptr<EPlayer> weak = ring;
  // Leaves the scene as the owner; the fixture's card and angles helpers cannot be used after
  // this.
  ring.reset();
  h.tap({300.f, 200.f});
  h.step(2);
  EXPECT_TRUE(weak.expired());
}

TEST(CarouselPlace, TheHalvesFollowTheCarouselsPlaceOnScreen) {
  support::Harness h;
  h.run();
  auto holder = engine::Node::create();
  holder->setPosition(0.f, 200.f);  // the centre stands at y 600 on screen
  h.scene()->addChild(holder);
  auto ring = EPlayer::create(EPnode::reader<Card>(), 5, 300.f, 80.f, kCentre);
  holder->addChild(ring);
  h.press({300.f, 500.f});
  h.move({500.f, 500.f});  // below the centre: +40 degrees
  EXPECT_EQ(ring->getItemByIndex(1)->getAngle(), 238.0);
  h.release({500.f, 500.f});
  ring->setPosition(kCentre.x, 100.f);  // now the centre stands at y 300
  h.press({300.f, 500.f});
  h.move({500.f, 500.f});  // above it: -40 degrees
  // The first release had snapped item 1 to 270, so 40 degrees back gives 230.
  EXPECT_EQ(ring->getItemByIndex(1)->getAngle(), 230.0);
  h.release({500.f, 500.f});
}

TEST(CarouselScale, TenItemsWithSmallerMinimum) {
  support::Harness h;
  h.run();
  auto ring = EPlayer::create(EPnode::reader<Card>(), 10, 300.f, 80.f, kCentre, 90.0, 0.4f);
  h.scene()->addChild(ring);
  for (const auto& item : ring->readerT()) {
    double d = std::fabs(270.0 - item->getAngle());
    // Takes the shorter way round: an item at 18 is 252 off, which folds to 108.
    if (d > 180) d = 360 - d;
    // The scale stops falling at 162 degrees, where the formula gives 0.4 + 18 / 180 * 0.5 = 0.45.
    // The item straight behind, at 180, therefore gets 0.45 and not 0.4.
    const float want = d >= 162 ? 0.45f : 0.4f + static_cast<float>((180 - d) / 180 * 0.5);
    EXPECT_FLOAT_EQ(item->getScale(), want) << item->getIndex();
  }
  EXPECT_FLOAT_EQ(ring->getCurSelect()->getScale(), 0.9f);
}

TEST(CarouselItems, AnItemWithoutContentSizeShowsNothing) {
  support::Harness h;
  h.run();
  std::vector<std::string> lines;
  auto old = engine::setLogSink([&](engine::LogLevel, std::string_view t) { lines.emplace_back(t); });
  auto ring = EPlayer::create(EPnode::reader<Blank>(), 5, 300.f, 80.f, kCentre);
  // Restored before the first ASSERT, which may leave the test early; the sink refers to the local
  // lines.
  engine::setLogSink(old);
  h.scene()->addChild(ring);
  ASSERT_EQ(ring->readerT().size(), 5u);
  EXPECT_FALSE(ring->getItemByIndex(1)->isShown());
  EXPECT_EQ(ring->getItemByIndex(1)->getChildrenCount(), 0u);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "[EPnode] ctor 请设置 contentSize"), 5);
  h.tap({300.f, 200.f});  // still turns and reports without anything to show
  EXPECT_EQ(ring->getCurSelect()->getIndex(), 5);
}

}  // namespace
