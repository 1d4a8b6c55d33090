/*
 * Lets callbacks of many kinds throw and checks that the engine catches the exception where it
 * called them, reports it with its message and place, and carries on with the rest. A recorder
 * installs itself as the process-wide error hook and collects the reports, which the tests compare
 * with how often the other callbacks ran. There is one hook slot, so whoever sets a hook keeps the
 * previous one and puts it back. Without a hook, or when the hook itself throws, the report goes
 * to the log.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/ErrorHook.h"
#include "engine/base/Timers.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/CapturedLog.h"
#include "support/Harness.h"

namespace {

// Records what reached the hook; restores the previous hook on the way out.
class HookRecorder {
 public:
  HookRecorder() {
    // The hook receives the message first and the place second, but the text is stored place
    // first, as in "timer: timer broke". It captures this object's address, so the recorder must
    // stay where it is while installed.
    previous_ = engine::setErrorHook([this](const std::string& m, const std::string& w) {
      seen.push_back(w + ": " + m);
    });
  }
  ~HookRecorder() { engine::setErrorHook(previous_); }
  std::vector<std::string> seen;

 private:
  engine::ErrorHook previous_;
};

// An action whose every step throws, as a faulty callback in a sequence would.
class ThrowingAction : public engine::Action {
 public:
  void step(float) override {
    // Counted before the throw, so the number tells how often the step was attempted.
    ++steps;
    throw std::runtime_error("bad action");
  }
  int steps = 0;
};

TEST(ErrorHook, ThrowingTimerIsReportedAndTheOtherTimersAndFramesGoOn) {
  support::Harness h;
  HookRecorder hook;
  int before = 0, after = 0;
  // A repeating timer with interval 0 fires once a frame. The faulty one sits between two good
  // ones, so a lost pass would show in the later counter. It also stays scheduled after throwing,
  // hence three reports in three frames.
  engine::timers().schedule(0.0, true, [&](double) { ++before; });
  engine::timers().schedule(0.0, true, [](double) { throw std::runtime_error("timer broke"); });
  engine::timers().schedule(0.0, true, [&](double) { ++after; });
  h.step(3);
  EXPECT_EQ(before, 3);
  EXPECT_EQ(after, 3);
  ASSERT_EQ(hook.seen.size(), 3u);
  EXPECT_EQ(hook.seen[0], "timer: timer broke");
  EXPECT_EQ(h.director().getFrameCount(), 3u);
}

TEST(ErrorHook, ThrowingFrameCallbackAndServiceAndBackKeyDoNotStopTheLoop) {
  support::Harness h;
  HookRecorder hook;
  auto scene = h.run();
  auto node = engine::Node::create();
  scene->addChild(node);
  int frames = 0;
  node->scheduleUpdate([&](float) {
    ++frames;
    if (frames == 2) throw std::logic_error("frame two");
  });
  // An int carries no message, so the report has to fall back to "unknown exception".
  h.director().addFrameService([] { throw 7; });  // not even an exception class
  h.director().setOnBackKey([] { throw std::runtime_error("back"); });
  h.step(2);
  h.back();
  h.step(2);
  // Two steps, the back key and two more steps make five, so the back key runs a frame of its own.
  // The callback threw in frame two and was still called in the three after it.
  EXPECT_EQ(frames, 5);
  EXPECT_EQ(std::count(hook.seen.begin(), hook.seen.end(), "frame callback: frame two"), 1);
  EXPECT_EQ(std::count(hook.seen.begin(), hook.seen.end(), "frame service: unknown exception"), 5);
  EXPECT_EQ(std::count(hook.seen.begin(), hook.seen.end(), "app event: back"), 1);
}

TEST(ErrorHook, ThrowingActionEndsAndTheNodesOtherActionsGoOn) {
  support::Harness h;
  HookRecorder hook;
  auto scene = h.run();
  auto node = engine::Node::create();
  scene->addChild(node);
  auto bad = std::make_shared<ThrowingAction>();
  node->runAction(bad);
  auto counter = std::make_shared<ThrowingAction>();  // a second one on another node
  auto other = engine::Node::create();
  scene->addChild(other);
  other->runAction(counter);
  h.step(4);
  // Each failed once and was stopped, instead of failing every frame.
  EXPECT_EQ(bad->steps, 1);
  EXPECT_EQ(counter->steps, 1);
  // A throw takes the action off its node even though it never finished; a frame callback or timer
  // would have stayed.
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(hook.seen.size(), 2u);
}

TEST(ErrorHook, ThrowingTouchHandlerLetsTheTouchReachTheNextListener) {
  support::Harness h;
  HookRecorder hook;
  auto scene = h.run();
  auto lower = engine::Node::create();
  lower->setContentSize({200, 200});
  scene->addChild(lower);
  auto upper = engine::Node::create();
  upper->setContentSize({200, 200});
  scene->addChild(upper);
  bool lowerGot = false;
  auto a = engine::TouchListener::create();
  // The assignment is also the return value, so this handler notes the touch and claims it at
  // once.
  a->onTouchBegan = [&](const engine::Touch&) { return lowerGot = true; };
  lower->addTouchListener(a);
  auto b = engine::TouchListener::create();
  // The upper node was added later and is asked first. Had it claimed the touch, swallowing would
  // have kept it from the lower one; a throw counts as not claimed.
  b->setSwallowTouches(true);
  b->onTouchBegan = [](const engine::Touch&) -> bool { throw std::runtime_error("tap"); };
  upper->addTouchListener(b);
  h.tap({100, 100});
  EXPECT_TRUE(lowerGot);
  ASSERT_EQ(hook.seen.size(), 1u);
  EXPECT_EQ(hook.seen[0], "touch: tap");
}

TEST(ErrorHook, WithoutAHookTheErrorIsLoggedAndAThrowingHookIsContained) {
  testsupport::CapturedLog log;
  engine::ErrorHook previous = engine::setErrorHook(nullptr);
  EXPECT_FALSE(engine::guarded("timer", [] { throw std::runtime_error("plain"); }));
  EXPECT_TRUE(log.has("uncaught error in timer: plain"));
  // Two errors meet here: the log line names the hook's own failure in brackets and still keeps
  // the original message after it.
  engine::setErrorHook([](const std::string&, const std::string&) { throw std::runtime_error("hook"); });
  EXPECT_FALSE(engine::guarded("timer", [] { throw std::runtime_error("inner"); }));
  EXPECT_TRUE(log.has("the error hook failed (hook) on: inner"));
  EXPECT_TRUE(engine::guarded("timer", [] {}));
  engine::setErrorHook(previous);
}

}  // namespace

#include "engine/net/HttpClient.h"
#include "support/LoopbackHttp.h"

namespace {

TEST(ErrorHook, AThrowingHttpReplyHandlerDoesNotLoseTheOtherReplies) {
  HookRecorder hook;
  testsupport::LoopbackHttp srv;
  srv.server().Get("/x", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
  ASSERT_GT(srv.start(), 0);
  engine::HttpRequest req;
  req.method = engine::HttpRequest::Method::Get;
  req.url = srv.url("/x");
  int delivered = 0;
  // The index is captured by copy because replies arrive after the loop has ended. The count rises
  // before the throw, so the failing reply is included in the three.
  for (int i = 0; i < 3; ++i)
    engine::http().send(req, [&, i](const engine::HttpResponse&) {
      ++delivered;
      if (i == 0) throw std::runtime_error("reply handler");
    });
  ASSERT_TRUE(testsupport::pumpHttpUntil([&] { return delivered == 3; }));
  // The request whose handler threw must also leave the in-flight count, or it would never return
  // to zero.
  EXPECT_EQ(engine::http().inFlight(), 0u);
  ASSERT_EQ(hook.seen.size(), 1u);
  EXPECT_EQ(hook.seen[0], "HTTP reply: reply handler");
}

}  // namespace
