#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/Harness.h"

namespace {
using namespace engine;

std::shared_ptr<Scene> loggingScene(const std::string& name, std::vector<std::string>& log) {
  auto s = Scene::create();
  s->setName(name);
  s->setOnEnterCallback([&log, name] { log.push_back(name + " enter"); });
  s->setOnExitCallback([&log, name] { log.push_back(name + " exit"); });
  s->setOnCleanupCallback([&log, name] { log.push_back(name + " cleanup"); });
  return s;
}

TEST(Director, ReplacementWaitsForTheFrameToEnd) {
  std::vector<std::string> log;  // outlives the harness, whose reset makes the last scene exit
  support::Harness h;
  auto a = loggingScene("a", log);
  h.run(a);
  EXPECT_EQ(h.scene(), a);  // the first scene starts at once
  auto early = Node::create(), late = Node::create();
  a->addChild(early);
  a->addChild(late);
  early->scheduleUpdate([&](float) {
    h.director().replaceScene(loggingScene("b", log));
    h.director().replaceScene(loggingScene("c", log));  // the last request wins
    log.push_back(std::string("asked, running ") + h.scene()->getName());
  });
  late->scheduleUpdate([&](float) { log.push_back("late still runs"); });
  a.reset();
  h.step();
  EXPECT_EQ(log, (std::vector<std::string>{"a enter", "asked, running a", "late still runs", "a exit", "a cleanup",
                                           "c enter"}));
  EXPECT_EQ(h.scene()->getName(), "c");
  log.clear();
  h.step(3);
  EXPECT_TRUE(log.empty());  // the old scene's callbacks ended with it
}

TEST(Director, ReplacementBetweenFramesAndDesignSize) {
  std::vector<std::string> log;
  support::Harness h(1366, 768);
  h.run(loggingScene("a", log));
  h.director().replaceScene(loggingScene("b", log));
  EXPECT_EQ(h.scene()->getName(), "a");
  h.step();
  EXPECT_EQ(log, (std::vector<std::string>{"a enter", "a exit", "a cleanup", "b enter"}));
  EXPECT_FLOAT_EQ(h.director().getWinSize().height, 768.f);
  EXPECT_FLOAT_EQ(h.director().getWinSize().width, 1366.f);
  EXPECT_EQ(h.scene()->getContentSize(), h.director().getVisibleSize());
}

TEST(Director, FrameServicesRunFirstEveryFrame) {
  support::Harness h;
  auto scene = h.run();
  std::vector<std::string> log;
  int id = h.director().addFrameService([&] { log.push_back("service"); });
  scene->scheduleUpdate([&](float) { log.push_back("update"); });
  h.step(2);
  h.director().removeFrameService(id);
  h.step();
  EXPECT_EQ(log, (std::vector<std::string>{"service", "update", "service", "update", "update"}));
}

TEST(Director, ResetLeavesACleanProcess) {
  std::weak_ptr<Scene> watch;
  {
    support::Harness h;
    auto s = h.run();
    s->scheduleUpdate([](float) {});
    watch = s;
  }
  EXPECT_TRUE(watch.expired());
  support::Harness h;
  EXPECT_EQ(h.scene(), nullptr);
  EXPECT_EQ(h.director().getFrameCount(), 0u);
}

}  // namespace
