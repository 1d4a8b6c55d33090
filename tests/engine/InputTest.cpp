#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/TouchListener.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/Harness.h"

namespace {
using namespace engine;

// Two overlapping 100x100 squares at the same place; `top` is drawn over `bottom`.
struct Stack {
  std::shared_ptr<Node> bottom = Node::create();
  std::shared_ptr<Node> top = Node::create();
  std::shared_ptr<TouchListener> lb = TouchListener::create();
  std::shared_ptr<TouchListener> lt = TouchListener::create();
  std::vector<std::string> log;

  explicit Stack(Scene& scene, bool topClaims, bool topSwallows) {
    for (auto* n : {bottom.get(), top.get()}) {
      n->setContentSize(Size(100, 100));
      n->setPosition(100, 100);
    }
    scene.addChild(top, 1);  // added first but drawn on top
    scene.addChild(bottom, 0);
    lt->setSwallowTouches(topSwallows);
    lt->onTouchBegan = [this, topClaims](const Touch&) { log.push_back("top began"); return topClaims; };
    lt->onTouchEnded = [this](const Touch&) { log.push_back("top ended"); };
    lb->onTouchBegan = [this](const Touch&) { log.push_back("bottom began"); return true; };
    lb->onTouchMoved = [this](const Touch& t) { log.push_back("bottom moved " + std::to_string(int(t.getDelta().x))); };
    lb->onTouchEnded = [this](const Touch&) { log.push_back("bottom ended"); };
    bottom->addTouchListener(lb);
    top->addTouchListener(lt);
  }
};

TEST(Touch, TopMostFirstAndSwallowing) {
  struct Case {
    const char* what;
    bool claims, swallows, topVisible;
    Vec2 at;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"swallowed by the top", true, true, true, {150, 150}, {"top began", "top ended"}},
      {"not swallowed: both", true, false, true, {150, 150}, {"top began", "bottom began", "top ended", "bottom ended"}},
      {"top declines: passes down", false, true, true, {150, 150}, {"top began", "bottom began", "bottom ended"}},
      {"hidden top is skipped", true, true, false, {150, 150}, {"bottom began", "bottom ended"}},
      {"outside both", true, true, true, {250, 150}, {}},
      {"edge is inside", true, true, true, {200, 200}, {"top began", "top ended"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    support::Harness h;
    Stack s(*h.run(), c.claims, c.swallows);
    s.top->setVisible(c.topVisible);
    h.tap(c.at);
    EXPECT_EQ(s.log, c.want);
  }
}

TEST(Touch, MovesGoToTheClaimerAndDragsCarryDeltas) {
  support::Harness h;
  Stack s(*h.run(), false, false);
  h.drag({110, 110}, {140, 110}, 3);
  EXPECT_EQ(s.log, (std::vector<std::string>{"top began", "bottom began", "bottom moved 10", "bottom moved 10",
                                             "bottom moved 10", "bottom ended"}));
}

TEST(Touch, HitTestFollowsRotationScaleAndNesting) {
  support::Harness h;
  auto scene = h.run();
  auto parent = Node::create();
  parent->setPosition(500, 300);
  parent->setScale(2);
  auto target = Node::create();
  target->setContentSize(Size(40, 10));
  target->setRotation(90);  // now hangs below the parent's origin: x 0..20, y -80..0 in the world
  parent->addChild(target);
  scene->addChild(parent);
  int hits = 0;
  auto l = TouchListener::create();
  l->onTouchBegan = [&](const Touch&) { return ++hits, true; };
  target->addTouchListener(l);
  target->setName("target");
  EXPECT_TRUE(h.tapNode("target"));
  EXPECT_FALSE(h.tapNode("nobody"));
  EXPECT_EQ(hits, 1);
  h.tap(Vec2(510, 260));
  EXPECT_EQ(hits, 2);
  h.tap(Vec2(540, 305));  // where it would be unrotated
  EXPECT_EQ(hits, 2);
  l->setHitTest(false);
  h.tap(Vec2(10, 10));
  EXPECT_EQ(hits, 3);
}

TEST(Touch, NothingIsTouchedOutsideAClippingAncestor) {
  support::Harness h;
  auto scene = h.run();
  auto list = Node::create();
  list->setContentSize(Size(100, 100));
  list->setClippingEnabled(true);
  auto item = Node::create();
  item->setContentSize(Size(100, 300));  // scrolled: only its lowest 100 units show
  list->addChild(item);
  scene->addChild(list);
  int hits = 0;
  auto l = TouchListener::create();
  l->onTouchBegan = [&](const Touch&) { return ++hits, true; };
  item->addTouchListener(l);
  h.tap({50, 50});
  h.tap({50, 200});
  EXPECT_EQ(hits, 1);
}

TEST(Touch, ListenerRemovingItsNodeOrAnother) {
  support::Harness h;
  auto scene = h.run();
  Stack s(*scene, true, false);
  std::weak_ptr<Node> topWatch = s.top, bottomWatch = s.bottom;
  Node* top = s.top.get();
  Node* bottom = s.bottom.get();
  s.lt->onTouchBegan = [&, top, bottom](const Touch&) {
    s.log.push_back("top began");
    bottom->removeFromParent();  // the next candidate
    top->removeFromParent();     // itself
    return true;
  };
  s.top.reset();
  s.bottom.reset();
  s.lt.reset();
  s.lb.reset();
  h.tap({150, 150});
  EXPECT_EQ(s.log, (std::vector<std::string>{"top began"}));
  EXPECT_TRUE(topWatch.expired());
  EXPECT_TRUE(bottomWatch.expired());
}

TEST(AppEvents, BackKeyBackgroundForegroundAndQuit) {
  support::Harness h;
  auto scene = h.run();
  std::vector<std::string> log;
  h.director().setOnBackKey([&] { log.push_back("back"); });
  h.director().setOnEnterBackground([&] { log.push_back("background"); });
  h.director().setOnEnterForeground([&] { log.push_back("foreground"); });
  auto node = Node::create();
  node->setContentSize(Size(50, 50));
  scene->addChild(node);
  auto l = TouchListener::create();
  l->onTouchBegan = [](const Touch&) { return true; };
  l->onTouchCancelled = [&](const Touch&) { log.push_back("cancelled"); };
  node->addTouchListener(l);
  h.pressKey(SDLK_a);
  h.back();
  h.press({10, 10});
  h.background();
  h.foreground();
  EXPECT_FALSE(h.director().isEnding());
  h.director().postEvent(InputEvent::app(InputEvent::Type::Quit));
  h.step();
  EXPECT_EQ(log, (std::vector<std::string>{"back", "cancelled", "background", "foreground", "background"}));
  EXPECT_TRUE(h.director().isEnding());
}

// The desktop sends a restore after a maximise as well as after a minimise, and a close may come
// while minimised: whatever arrives, background and foreground reach the game strictly in turn.
TEST(AppEvents, BackgroundAndForegroundAlternateStrictly) {
  using T = InputEvent::Type;
  struct Case {
    const char* what;
    std::vector<T> events;
    std::vector<std::string> heard;
  };
  const std::vector<Case> cases = {
      {"restored from maximised", {T::EnterForeground}, {}},
      {"minimised twice", {T::EnterBackground, T::EnterBackground, T::EnterForeground},
       {"background", "foreground"}},
      {"restored twice", {T::EnterBackground, T::EnterForeground, T::EnterForeground}, {"background", "foreground"}},
      {"closed while minimised", {T::EnterBackground, T::Quit}, {"background"}},
      {"closed in front", {T::EnterBackground, T::EnterForeground, T::Quit}, {"background", "foreground", "background"}},
  };
  for (const Case& c : cases) {
    support::Harness h;
    h.run();
    std::vector<std::string> log;
    h.director().setOnEnterBackground([&] { log.push_back("background"); });
    h.director().setOnEnterForeground([&] { log.push_back("foreground"); });
    for (T e : c.events) {
      h.director().postEvent(InputEvent::app(e));
      h.step();
    }
    EXPECT_EQ(log, c.heard) << c.what;
  }
}

}  // namespace
