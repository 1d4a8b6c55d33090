// Pictures of a world in progress on each of the seven maps, kept in the build folder
// (screens/world/) for a look by eye: the road with a gap, questions drawn from the glyph images, the
// ladder row with a question on it, and the runner on the road. Each picture is also checked for
// the things a look would miss: the runner, the road and a question really drawn where they stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "WorldFixture.h"
#include "engine/base/Random.h"
#include "engine/scene/LayerColor.h"
#include "zolvi/entity/Ground.h"
#include "zolvi/entity/Ladder.h"
#include "zolvi/entity/question/Question.h"
#include "zolvi/layers/EndlessMapLayer.h"
#include "zolvi/manager/NewquestionManager.h"

namespace {
using zolvi::QuestingType;
constexpr double W = 1024;

class WorldPictureTest : public WorldFixture {
 protected:
  static std::string dir() { return std::string(ZOLVI_BUILD_DIR) + "/screens/world"; }
  int light(engine::Vec2 p) const {
    auto c = h.pixel(p);
    return c.r + c.g + c.b;
  }
};

TEST_F(WorldPictureTest, AWorldInProgressOnEachMap) {
  std::filesystem::create_directories(dir());
  // A level of each map whose ladder section comes early.
  const int levels[8] = {0, 4, 5, 3, 3, 1, 2, 5};
  const engine::Color4B sky{150, 205, 245, 255};
  for (int map = 1; map <= 7; ++map) {
    SCOPED_TRACE(::testing::Message() << "map " << map);
    // The first try wants a ladder brick, a gap (none on map 1) and two questions on screen at once;
    // when the level never shows all three together, the same run again, stopping at bricks and two
    // questions.
    std::shared_ptr<zolvi::EndlessMapLayer> layer;
    double x = 0;
    bool found = false;
    for (int attempt = 0; attempt < 2 && !found; ++attempt) {
      zolvi::ZolviTemp.reset();
      zolvi::ZolviTemp.mapN = map;
      zolvi::ZolviTemp.mapY = levels[map];
      zolvi::ZolviTemp.selectPalyerIndex = map <= 5 ? map : map - 5;
      engine::random().seed(static_cast<std::uint64_t>(map));
      h.clock().setProcessMs(5000.0 + map);
      zolvi::ZolviGlobal.questManager = zolvi::NewquestionManager::create();
      scene->removeAllChildren();
      scene->addChild(engine::LayerColor::create(sky), -10);
      layer = zolvi::EndlessMapLayer::create();
      ASSERT_TRUE(layer);
      scene->addChild(layer);
      std::set<const zolvi::Question*> reached;
      const double base = h.clock().processMs();
      for (int step = 1; step < 8000 && !found; ++step) {
        x = -4.0 * step;
        h.clock().setProcessMs(base + step * 1000.0 / 60.0);
        layer->amendMapX(x);
        int onScreen = 0;
        bool gap = false;
        for (const auto& q : layer->questions) {
          if (!reached.count(q.get()) && x + q->rightX() <= W) {
            reached.insert(q.get());
            ++zolvi::ZolviTemp.totalN;
          }
          const bool shown = x + q->leftX() >= 300 && x + q->rightX() <= W - 20;
          onScreen += shown;
          gap = gap || (shown && q->questModel->questType == QuestingType::gaps);
        }
        bool brick = false;
        for (const auto& b : layer->buildings)
          brick = brick || (b->isType(zolvi::BuildingType::Ladder) && x + b->leftX() > 0 && x + b->rightX() < W);
        found = brick && onScreen >= 2 && (gap || map == 1 || attempt == 1);
      }
    }
    ASSERT_TRUE(found);
    // The runner on the road at its lock line, as the logic layer would have it.
    auto runner = zolvi::Actor::create();
    ASSERT_TRUE(runner);
    const zolvi::MapConfig& cfg = *layer->mapConfig;
    const float feet = static_cast<float>(cfg.groundY + (240 - cfg.depth) / 2.0);
    runner->setPosition(static_cast<float>(W / 4 - x), feet + runner->contentSize.height / 2);
    layer->addChild(runner, zolvi::GlobalParam::OrderLevel::norLvl_5);
    runner->startRun();
    runner->changeState(zolvi::Actor::State::MOVE);
    // The questions of the ladder row are grey while the runner is on the road; the first question
    // ahead blinks as the current one.
    std::shared_ptr<zolvi::Question> current;
    for (const auto& q : layer->questions) {
      if (q->questModel->posType == QuestingType::laddertop) {
        q->showNoReach();
      } else if (!current && q->getPosition().x > runner->getPositionX()) {
        current = q;
        q->startEffect();
      }
    }
    h.step(10);
    const std::string shot = dir() + "/map" + std::to_string(map) + ".png";
    ASSERT_TRUE(h.screenshot(shot)) << shot;

    const int skyLight = sky.r + sky.g + sky.b;
    // The runner is drawn where it stands, at a quarter of the width.
    EXPECT_NE(light({256, feet + 40}), skyLight) << "runner";
    // The road is drawn below the runner's feet.
    EXPECT_NE(light({256, feet - 20}), skyLight) << "road";
    // The current question is drawn.
    ASSERT_TRUE(current);
    const engine::Vec2 at(static_cast<float>(x + current->getPosition().x), current->getPosition().y);
    if (at.x > 0 && at.x < W) {
      bool drawn = false;
      for (float dx = -40; dx <= 40 && !drawn; dx += 4) drawn = light({at.x + dx, at.y}) != skyLight;
      EXPECT_TRUE(drawn) << "question at " << at.x << "," << at.y;
    }
  }
}

}  // namespace
