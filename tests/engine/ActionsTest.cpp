/*
 * Checks node actions, per-frame callbacks and timers by stepping a harness a fixed number of
 * frames of 1/60 s, so that 60 frames make one second. A test runs a scene, attaches nodes and
 * actions to it, steps, then compares positions, counts or a log of calls. The later tests change
 * things from inside a running callback: they remove nodes, stop actions, replace the scene or
 * cancel timers while the director is still walking through them. Weak pointers show whether the
 * removed nodes are really freed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/base/Timers.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/Harness.h"

namespace {
using namespace engine;

// One row of the timing table. The action comes from a factory so that it is built only after its
// harness and node exist; check then reads the node once the given number of frames has passed,
// and stillRunning tells whether the node should still hold an action.
struct TimingCase {
  const char* what;
  std::function<ActionPtr()> make;
  int frames;
  std::function<void(const Node&)> check;
  bool stillRunning;
};

TEST(Actions, TimingAcrossFrames) {
  // Expected values follow from time = frames / 60. The bezier midpoint at t = 0.5 weighs the two
  // control points 3/8 each and the end point 1/8, so x = 37.5 + 12.5 = 50 and y = 37.5 + 37.5 =
  // 75. Rotating from 0 to 350 ends at -10 because that turn is shorter. Ninety frames of the
  // endless 0.5 s move are three passes of 10, so x = 30. The delay is checked at 29 frames, one
  // before its end.
  const TimingCase cases[] = {
      {"move by, half way", [] { return MoveBy::create(1, {60, 0}); }, 30,
       [](const Node& n) { EXPECT_NEAR(n.getPositionX(), 30, 1e-3); }, true},
      {"move by, done on frame 60", [] { return MoveBy::create(1, {60, 0}); }, 60,
       [](const Node& n) { EXPECT_NEAR(n.getPositionX(), 60, 1e-3); }, false},
      {"move to", [] { return MoveTo::create(0.5f, {-20, 40}); }, 30,
       [](const Node& n) { EXPECT_NEAR(n.getPositionX(), -20, 1e-3); EXPECT_NEAR(n.getPositionY(), 40, 1e-3); }, false},
      {"jump peaks half way", [] { return JumpBy::create(1, {100, 0}, 50, 1); }, 30,
       [](const Node& n) { EXPECT_NEAR(n.getPositionY(), 50, 1e-2); EXPECT_NEAR(n.getPositionX(), 50, 1e-2); }, true},
      {"jump lands", [] { return JumpTo::create(1, {100, 0}, 50, 2); }, 60,
       [](const Node& n) { EXPECT_NEAR(n.getPositionY(), 0, 1e-3); EXPECT_NEAR(n.getPositionX(), 100, 1e-3); }, false},
      {"bezier ends at its end point", [] { return BezierTo::create(0.5f, {{0, 100}, {100, 100}, {100, 0}}); }, 30,
       [](const Node& n) { EXPECT_NEAR(n.getPositionX(), 100, 1e-3); EXPECT_NEAR(n.getPositionY(), 0, 1e-3); }, false},
      {"bezier by, midpoint", [] { return BezierBy::create(1, {{0, 100}, {100, 100}, {100, 0}}); }, 30,
       [](const Node& n) { EXPECT_NEAR(n.getPositionX(), 50, 1e-2); EXPECT_NEAR(n.getPositionY(), 75, 1e-2); }, true},
      {"scale to", [] { return ScaleTo::create(1, 3, 2); }, 30,
       [](const Node& n) { EXPECT_NEAR(n.getScaleX(), 2, 1e-3); EXPECT_NEAR(n.getScaleY(), 1.5, 1e-3); }, true},
      {"scale by", [] { return ScaleBy::create(0.5f, -1); }, 30,
       [](const Node& n) { EXPECT_NEAR(n.getScaleX(), -1, 1e-3); }, false},
      {"rotate to goes the short way", [] { return RotateTo::create(1, 350); }, 60,
       [](const Node& n) { EXPECT_NEAR(n.getRotation(), -10, 1e-3); }, false},
      {"rotate by", [] { return RotateBy::create(1, 720); }, 30,
       [](const Node& n) { EXPECT_NEAR(n.getRotation(), 360, 1e-2); }, true},
      {"fade out", [] { return FadeOut::create(1); }, 30, [](const Node& n) { EXPECT_NEAR(n.getOpacity(), 128, 1); }, true},
      {"tint", [] { return TintTo::create(1, Color3B{0, 0, 0}); }, 60,
       [](const Node& n) { EXPECT_EQ(n.getColor(), (Color3B{0, 0, 0})); }, false},
      {"sequence: parts one after another",
       [] { return Sequence::create(MoveBy::create(0.5f, {30, 0}), MoveBy::create(0.5f, {0, 30})); }, 45,
       [](const Node& n) { EXPECT_NEAR(n.getPositionX(), 30, 1e-3); EXPECT_NEAR(n.getPositionY(), 15, 1e-2); }, true},
      {"spawn: parts together", [] { return Spawn::create(MoveBy::create(1, {60, 0}), FadeOut::create(0.5f)); }, 30,
       [](const Node& n) { EXPECT_NEAR(n.getPositionX(), 30, 1e-3); EXPECT_EQ(n.getOpacity(), 0); }, true},
      {"repeat comes back",
       [] { return Repeat::create(Sequence::create(MoveBy::create(0.25f, {10, 0}), MoveBy::create(0.25f, {-10, 0})), 2); },
       60, [](const Node& n) { EXPECT_NEAR(n.getPositionX(), 0, 1e-3); }, false},
      {"repeat forever keeps going", [] { return RepeatForever::create(MoveBy::create(0.5f, {10, 0})); }, 90,
       [](const Node& n) { EXPECT_NEAR(n.getPositionX(), 30, 1e-2); }, true},
      {"delay does nothing", [] { return DelayTime::create(0.5f); }, 29, [](const Node& n) { EXPECT_EQ(n.getPositionX(), 0); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new harness and node for each row keep positions and leftover actions from reaching the
    // next one.
    support::Harness h;
    auto node = Node::create();
    h.run()->addChild(node);
    node->runAction(c.make());
    h.step(c.frames);
    c.check(*node);
    // A finished action must leave the node by itself, so the count drops to zero without a stop
    // call.
    EXPECT_EQ(node->getNumberOfRunningActions() > 0, c.stillRunning);
  }
}

TEST(Actions, CallsFireOnTheirFrame) {
  support::Harness h;
  auto node = Node::create();
  h.run()->addChild(node);
  std::vector<unsigned long long> frames;
  // Reads the count while the frame is still in progress, so a call in the sixth frame records 5.
  auto mark = [&] { frames.push_back(h.director().getFrameCount()); };
  node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create(mark), DelayTime::create(0.25f), CallFunc::create(mark)));
  // Ten passes of 0.1 s have to fit exactly into 60 frames; time lost or gained between passes
  // would shift the later marks.
  node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create(mark))));
  h.step(60);
  // The repeat marks every 6 frames; the sequence at frames 30 and 45 (the count is of frames done).
  std::vector<unsigned long long> want;
  for (int f = 6; f <= 60; f += 6) want.push_back(f - 1);
  want.push_back(29);
  want.push_back(44);
  // Both actions fire in frame 30, so 29 is expected twice. Sorting both lists leaves the order
  // within a frame out of the comparison.
  std::sort(want.begin(), want.end());
  std::sort(frames.begin(), frames.end());
  EXPECT_EQ(frames, want);
}

TEST(Actions, PositionActionsComposeWithPerFrameMoves) {
  support::Harness h;
  auto node = Node::create();
  h.run()->addChild(node);
  // Adds 1 to x per frame while two position actions run on the same node. Actions that wrote
  // their start plus progress would wipe out these steps.
  node->scheduleUpdate([&](float) { node->setPositionX(node->getPositionX() + 1); });
  node->runAction(MoveBy::create(1, {60, 30}));
  node->runAction(JumpBy::create(1, {0, 0}, 10, 1));
  h.step(60);
  // 60 from the callback plus 60 from the move; the jump adds nothing to x and is back at height 0
  // at its end, leaving y at the move's 30.
  EXPECT_NEAR(node->getPositionX(), 120, 1e-3);
  EXPECT_NEAR(node->getPositionY(), 30, 1e-3);
}

TEST(Actions, StopOneStopAllAndTags) {
  support::Harness h;
  auto node = Node::create();
  h.run()->addChild(node);
  // runAction hands back the action, which serves below as the handle for stopping it.
  auto move = node->runAction(MoveBy::create(1, {60, 0}));
  auto fade = FadeOut::create(1);
  fade->setTag(3);
  node->runAction(fade);
  EXPECT_EQ(node->getActionByTag(3), fade);
  h.step(30);
  node->stopAction(move);
  node->stopActionByTag(3);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  h.step(30);
  // Stopping neither finishes nor undoes an action: half of the move and half of the fade stay in
  // place after 30 more frames.
  EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
  EXPECT_NEAR(node->getOpacity(), 128, 1);
  // A node off the scene keeps its actions waiting.
  auto loose = Node::create();
  loose->runAction(MoveBy::create(0.1f, {10, 0}));
  h.step(10);
  EXPECT_EQ(loose->getPositionX(), 0);
  h.scene()->addChild(loose);
  // Six frames are the full 0.1 s, so the ten frames spent off the scene did not count towards the
  // move.
  h.step(6);
  EXPECT_NEAR(loose->getPositionX(), 10, 1e-3);
}

TEST(Actions, CallbackRemovesItsOwnNode) {
  support::Harness h;
  auto scene = h.run();
  std::weak_ptr<Node> gone;
  int after = 0;
  {
    auto node = Node::create();
    scene->addChild(node);
    // The node owns the action and the action owns the closure, so a strong pointer here would
    // form a cycle and keep the node alive.
    std::weak_ptr<Node> self = node;
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([self] {
                                       if (auto n = self.lock()) n->removeFromParent();
                                     }),
                                     CallFunc::create([&] { ++after; })));
    node->runAction(RemoveSelf::create());  // a second removal in the same sweep
    gone = node;
  }
  // The block has ended, which leaves the scene holding the node; once it is removed there,
  // nothing should keep it.
  h.step(10);
  EXPECT_TRUE(gone.expired());
  // The part that follows the removal in the sequence must not run on a node that has left.
  EXPECT_EQ(after, 0);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST(Actions, CallbackStopsEverythingOfItsNode) {
  support::Harness h;
  auto node = Node::create();
  h.run()->addChild(node);
  int later = 0;
  // The stop comes from inside one part of the spawn, and the sibling move must not take even its
  // first step: x is compared with exactly 0 below.
  node->runAction(Spawn::create(CallFunc::create([&] { node->stopAllActions(); }), MoveBy::create(1, {10, 0})));
  node->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] { ++later; })));
  h.step(10);
  // The delay of 0.05 s is three frames, so ten would have been enough for the call had the second
  // action survived.
  EXPECT_EQ(later, 0);
  EXPECT_EQ(node->getPositionX(), 0);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST(Actions, CallbackReplacesTheScene) {
  support::Harness h;
  auto first = h.run();
  auto second = Scene::create();
  std::vector<std::string> log;
  first->setOnExitCallback([&] { log.push_back("first exit"); });
  second->setOnEnterCallback([&] { log.push_back("second enter"); });
  auto node = Node::create();
  first->addChild(node);
  // The replacement is asked for in the middle of an action of the scene being replaced. The
  // switch waits until the callback has returned, which is why "called" is logged ahead of the
  // exit and enter callbacks.
  node->runAction(Sequence::create(CallFunc::create([&] {
                                     h.director().replaceScene(second);
                                     log.push_back("called");
                                   }),
                                   MoveBy::create(1, {10, 0})));
  std::weak_ptr<Node> watch = node;
  // Drops the test's own references, so the old scene and its node live only as long as the engine
  // holds them.
  node.reset();
  first.reset();
  h.step();
  EXPECT_EQ(log, (std::vector<std::string>{"called", "first exit", "second enter"}));
  EXPECT_EQ(h.scene(), second);
  // Switching and freeing the old scene both happen within the single step above.
  EXPECT_TRUE(watch.expired());
  // Further frames must run without reaching the freed node or the move still left in its
  // sequence.
  h.step(5);
}

TEST(FrameCallbacks, RegistrationOrderAndRemovalMidSweep) {
  support::Harness h;
  auto scene = h.run();
  std::vector<std::string> log;
  auto a = Node::create(), b = Node::create(), c = Node::create();
  // The nodes are added as c, a, b but register their callbacks as a, b, c. The log shows a before
  // c, so registration decides the order and not the place among the children.
  for (auto& n : {c, a, b}) scene->addChild(n);
  // A raw pointer, because a shared one captured by the node's own callback would keep the node
  // alive.
  Node* self = a.get();
  a->scheduleUpdate([&, self](float) {
    log.push_back("a");
    self->removeFromParent();  // itself, and the last reference to it
    // Still uses the closure's captures after the node has lost its last reference, so the closure
    // has to outlive the node until it returns.
    b->unscheduleUpdate();  // a later one: not called this frame
  });
  b->scheduleUpdate([&](float) { log.push_back("b"); });
  c->scheduleUpdate([&](float dt) {
    EXPECT_FLOAT_EQ(dt, 1.f / 60.f);
    log.push_back("c");
  });
  std::weak_ptr<Node> watchA = a;
  a.reset();
  h.step(2);
  // The first frame gives a and c, the second only c.
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "c"}));
  EXPECT_TRUE(watchA.expired());
}

TEST(Timers, DrivenByTheDirectorAndCancelledFromInside) {
  support::Harness h;
  h.run();
  std::vector<std::string> log;
  // Declared ahead of the callbacks, which capture them by reference and read the ids when they
  // fire; victim gets its value only after the timer that cancels it is registered.
  TimerId rep = 0, victim = 0;
  int reps = 0;
  rep = timers().schedule(0.1, true, [&](double) {
    log.push_back("rep");
    // The repeating timer cancels itself during its second run, while it is being called.
    if (++reps == 2) timers().cancel(rep);
  });
  timers().once(0.1, [&] {
    log.push_back("killer");
    timers().cancel(victim);
  });
  victim = timers().once(0.1, [&] { log.push_back("victim"); });
  // Five frames are about 0.083 s, short of 0.1 s; the sixth makes the three timers due together.
  h.step(5);
  EXPECT_TRUE(log.empty());
  h.step(1);
  // Timers due in the same frame run in the order they were registered, and a cancel takes effect
  // at once, so the victim is skipped although it was already due.
  EXPECT_EQ(log, (std::vector<std::string>{"rep", "killer"}));
  // Half a second would hold five more repeats; one arrives, because that run cancels the timer.
  h.step(30);
  EXPECT_EQ(log, (std::vector<std::string>{"rep", "killer", "rep"}));
  // One-shot timers leave the list after firing, and cancelled ones do not linger in it.
  EXPECT_EQ(timers().size(), 0u);
}

}  // namespace
