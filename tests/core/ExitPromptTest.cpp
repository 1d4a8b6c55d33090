/*
 * Presses the back key with and without a bound node and checks the yes/no alert and what each
 * answer leads to. The fixture swaps the alert presenter for one that records the request and
 * returns a preset answer, so no dialog waits for a player. The tests then read the recorded
 * alerts, the HTTP queue and the director's ending flag.
 */
#include <gtest/gtest.h>

#include "StartupFixture.h"
#include "core/net/VQHttp.h"
#include "core/platform/ExitPrompt.h"
#include "engine/app/Director.h"
#include "engine/scene/Node.h"

namespace {

using coretest::StartupTest;

class ExitPrompt : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    core::coreInit();
    engine::setAlertPresenter([this](const engine::AlertRequest& r) {
      asked.push_back(r);
      return answer;
    });
  }
  std::vector<engine::AlertRequest> asked;
  // Index into the alert's buttons, where 0 is YES and 1 is NO. The default keeps the game
  // running.
  int answer = 1;
};

// Searches the entries still in the queue. The defaults given to value() make an entry that lacks
// a field a plain mismatch.
bool queuedPoint(const std::string& name) {
  for (const auto& e : core::https.msglist())
    if (e.fields.value("function_id", 0) == 500000 && e.fields.value("point_name", std::string()) == name) return true;
  return false;
}

TEST_F(ExitPrompt, BackKeyAsksAndNoKeepsTheGameRunning) {
  auto scene = harness->run();
  core::addExitFun(scene.get());
  harness->back();
  harness->step();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].title, "温馨提示");
  EXPECT_EQ(asked[0].text, "您是否确定退出应用？");
  EXPECT_EQ(asked[0].buttons, (std::vector<std::string>{"YES", "NO"}));
  EXPECT_FALSE(engine::director().isEnding());
  EXPECT_FALSE(queuedPoint("singOut"));
}

TEST_F(ExitPrompt, YesSignsOutAndEndsTheApplication) {
  answer = 0;
  auto scene = harness->run();
  core::addExitFun(scene.get());
  harness->back();
  harness->step();
  EXPECT_TRUE(queuedPoint("singOut"));
  EXPECT_TRUE(engine::director().isEnding());
}

TEST_F(ExitPrompt, AnUnboundOrDepartedNodeLeavesTheBackKeyAlone) {
  auto scene = harness->run();
  core::addExitFun(scene.get());
  core::removeExitFun(scene.get());
  harness->back();
  harness->step();
  EXPECT_TRUE(asked.empty());

  auto node = engine::Node::create();
  scene->addChild(node);
  core::addExitFun(node.get());
  // After this and the reset() below, the test holds no reference to the node, so the next press
  // must find no binding left for it.
  node->removeFromParent(true);
  node.reset();
  harness->back();
  harness->step();
  EXPECT_TRUE(asked.empty());
}

}  // namespace

#include "core/base/BaseScene.h"

namespace {

TEST_F(ExitPrompt, ScenesOnTheCoreSceneBaseBindTheBackKeyWhileTheyRun) {
  auto scene = core::BaseScene::create();
  harness->run(scene);
  harness->back();
  harness->step();
  EXPECT_EQ(asked.size(), 1u);
  harness->run(engine::Scene::create());  // leaving unbinds it
  harness->step();
  harness->back();
  harness->step();
  EXPECT_EQ(asked.size(), 1u);
}

}  // namespace
