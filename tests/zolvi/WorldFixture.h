// A clean stage for the run's world: the headless harness (1024 x 768, so a quarter of the width is
// 256) with a running scene, fresh run state on map 1 level 1 with role 1, an empty bus and a log
// that keeps what was said. `holder` stands in for the map layer where a test needs only a parent.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "core/manager/MessageManager.h"
#include "engine/scene/Node.h"
#include "support/CapturedLog.h"
#include "support/Harness.h"
#include "zolvi/data/sys/ZolviTemp.h"
#include "zolvi/entity/Actor.h"
#include "zolvi/global/ZolviGlobal.h"

class WorldFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    zolvi::ZolviTemp.reset();
    zolvi::ZolviGlobal.reset();
    core::message.removeAllMessage();
    zolvi::ZolviTemp.mapN = 1;
    zolvi::ZolviTemp.mapY = 1;
    zolvi::ZolviTemp.selectPalyerIndex = 1;
    scene = h.run();
    holder = engine::Node::create();
    scene->addChild(holder);
  }
  void TearDown() override {
    core::message.removeAllMessage();
    zolvi::ZolviTemp.reset();
    zolvi::ZolviGlobal.reset();
  }

  // A runner of the chosen role standing in `holder` at (x, y).
  std::shared_ptr<zolvi::Actor> runnerAt(float x, float y) {
    auto a = zolvi::Actor::create();
    if (a) {
      holder->addChild(a, 15);
      a->setPosition(x, y);
    }
    return a;
  }

  testsupport::CapturedLog log;
  support::Harness h;
  std::shared_ptr<engine::Scene> scene;
  std::shared_ptr<engine::Node> holder;
};
