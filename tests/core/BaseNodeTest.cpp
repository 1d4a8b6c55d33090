/*
 * Checks that nodes, layers and scenes built on the core base classes lose their message listeners
 * when they leave the stage or are freed. The test node writes its life-cycle hooks and received
 * pings to a shared journal, and the tests compare that journal or the listener count. The message
 * manager is global too, so the fixture empties it around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/BaseLayer.h"
#include "core/base/BaseNode.h"
#include "core/base/BaseScene.h"
#include "core/manager/MessageManager.h"
#include "support/Harness.h"

namespace {

using core::message;
using core::MsgPayload;

// Global so that entries written while a node is being torn down outlive the node; SetUp empties
// it.
std::vector<std::string> journal;

struct Listening : core::BaseNode {
  void onPing(MsgPayload&) { journal.push_back("ping"); }
  void listen() { message.addMessage(this, "ping", &Listening::onPing); }
  void onEnter() override {
    core::BaseNode::onEnter();
    journal.push_back("enter");
  }
  // The base runs first, so the journal entry tells whether it has already dropped the listener.
  // If it had not, the ping sent here would add a "ping" entry after it.
  void onExit() override {
    core::BaseNode::onExit();
    journal.push_back(message.hasMessage(this, "ping", &Listening::onPing) ? "exit still listening" : "exit deaf");
    // Whatever the exit itself sends no longer reaches the node.
    message.sendMessage(MsgPayload("ping"));
  }

 protected:
  void onCleanup() override { journal.push_back("cleanup"); }
};

class BaseClasses : public ::testing::Test {
 protected:
  void SetUp() override {
    journal.clear();
    message.removeAllMessage();
  }
  void TearDown() override { message.removeAllMessage(); }
  support::Harness h;
};

// The first node leaves by removal, the second because its whole scene is replaced. Both must give
// one "exit deaf" followed by one "cleanup". The single "ping" comes from the message sent while
// the first node was on stage.
TEST_F(BaseClasses, ExitDropsListenersBeforeTheHookThenCleanupOnce) {
  h.run();
  auto n = engine::createNode<Listening>();
  h.scene()->addChild(n);
  n->listen();
  message.sendMessage(MsgPayload("ping"));
  n->removeFromParent();
  h.scene()->addChild(engine::createNode<Listening>());  // another one, never listening
  h.run(engine::Scene::create());
  h.step();
  EXPECT_EQ(journal,
            (std::vector<std::string>{"enter", "ping", "exit deaf", "cleanup", "enter", "exit deaf", "cleanup"}));
  EXPECT_EQ(message.listenerCount("ping"), 0u);
}

TEST_F(BaseClasses, OnlyTheNodesOwnListenersGo) {
  h.run();
  auto a = engine::createNode<Listening>();
  auto b = engine::createNode<Listening>();
  h.scene()->addChild(a);
  h.scene()->addChild(b);
  a->listen();
  b->listen();
  // Both nodes listen to the same message with the same method, so removal has to go by target: of
  // two listeners, b's remains.
  a->removeFromParent();
  EXPECT_EQ(message.listenerCount("ping"), 1u);
  EXPECT_TRUE(message.hasMessage(b.get(), "ping", &Listening::onPing));
}

// The node never joins a scene, so onExit cannot do the unsubscribing. The last pointer goes at
// the closing brace, and the count must be 0 right after it.
TEST_F(BaseClasses, ANodeThatNeverRanDropsItsListenersWhenFreed) {
  {
    auto n = engine::createNode<Listening>();
    n->listen();
    EXPECT_EQ(message.listenerCount("ping"), 1u);
  }
  EXPECT_EQ(message.listenerCount("ping"), 0u);
  message.sendMessage(MsgPayload("ping"));  // would call into freed memory otherwise
  EXPECT_TRUE(journal.empty());
}

struct ListeningLayer : core::BaseLayer {
  int pings = 0;
  void onPing(MsgPayload&) { ++pings; }
};

TEST_F(BaseClasses, LayerCoversTheSurfaceAndGoesDeafOnExit) {
  h.run();
  auto l = core::BaseLayer::create();
  // This layer is never added to a scene, so its size must already be set by create.
  EXPECT_EQ(l->getContentSize(), h.director().getWinSize());
  auto ll = engine::createNode<ListeningLayer>();
  h.scene()->addChild(ll);
  message.addMessage(ll.get(), "ping", &ListeningLayer::onPing);
  message.sendMessage(MsgPayload("ping"));
  ll->removeFromParent();
  message.sendMessage(MsgPayload("ping"));
  // The local pointer keeps the removed layer alive, so its counter can be read: the first ping
  // counted, the second did not.
  EXPECT_EQ(ll->pings, 1);
}

TEST_F(BaseClasses, SceneBindsAndUnbindsTheBackKey) {
  std::vector<std::string> calls;
  core::BaseScene::setExitPrompt({[&](core::BaseScene& s) { calls.push_back("add " + s.getName()); },
                                  [&](core::BaseScene& s) { calls.push_back("remove " + s.getName()); }});
  auto s = core::BaseScene::create();
  message.addMessage(
      s.get(), "ping", [](core::MsgTarget, MsgPayload&) {}, "noop");
  h.run(s);
  h.step();
  h.run(engine::Scene::create());
  h.step();
  // The prompt is static and its callbacks refer to the local calls list, so it is taken out
  // before that list ends.
  core::BaseScene::setExitPrompt({});
  EXPECT_EQ(calls, (std::vector<std::string>{"add BaseScene", "remove BaseScene"}));
  EXPECT_EQ(message.listenerCount("ping"), 0u);
  // Without a prompt installed the scene still works.
  h.run(core::BaseScene::create());
  h.step();
}

}  // namespace
