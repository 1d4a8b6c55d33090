// The world layer driven by a scripted scroll, as the runner's step drives it: 4 units a frame to the
// left, each step asking the layer to lay what became due. Checks the ground ahead of the screen,
// the road strip, the scenery and the revive spot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "WorldFixture.h"
#include "zolvi/entity/BgMapGoods.h"
#include "zolvi/entity/Ground.h"
#include "zolvi/layers/EndlessMapLayer.h"
#include "zolvi/manager/NewquestionManager.h"

namespace {
using zolvi::EndlessMapLayer;
constexpr double W = 1024;

class EndlessMapLayerTest : public WorldFixture {
 protected:
  std::shared_ptr<EndlessMapLayer> makeWorld(int map, int level) {
    zolvi::ZolviTemp.mapN = map;
    zolvi::ZolviTemp.mapY = level;
    zolvi::ZolviGlobal.questManager = zolvi::NewquestionManager::create();
    auto layer = EndlessMapLayer::create();
    if (layer) scene->addChild(layer);
    return layer;
  }
  // Scrolls from the layer's present offset to `to` in steps of `speed`, calling `each` after every
  // step with the offset.
  template <typename F>
  void scroll(EndlessMapLayer& layer, double to, F each, double speed = 4) {
    for (double x = layer.getPositionX() - speed; x >= to; x -= speed) {
      layer.amendMapX(x);
      each(x);
    }
  }
  void scroll(EndlessMapLayer& layer, double to) {
    scroll(layer, to, [](double) {});
  }
  // Ground pieces of the layer, in list order.
  static std::vector<zolvi::Ground*> grounds(const EndlessMapLayer& layer) {
    std::vector<zolvi::Ground*> out;
    for (const auto& b : layer.buildings)
      if (auto* g = dynamic_cast<zolvi::Ground*>(b.get())) out.push_back(g);
    return out;
  }
};

TEST_F(EndlessMapLayerTest, CreationLaysTheStartRunAndAsksForNothingYet) {
  for (int map = 1; map <= 7; ++map) {
    auto layer = makeWorld(map, 1);
    ASSERT_TRUE(layer) << map;
    const zolvi::MapConfig& cfg = *layer->mapConfig;
    EXPECT_EQ(cfg.cfirst, 500);
    EXPECT_EQ(layer->nextQuestx, W + 500) << "the first slot";
    EXPECT_EQ(layer->fisrtInx, -1);
    EXPECT_EQ(layer->nextTopQuestx, 0);
    EXPECT_EQ(layer->mapGoodsx, 1500);
    EXPECT_EQ(layer->mapGoodsGaps, W / 2);
    EXPECT_EQ(layer->getContentSize(), engine::Size(1024, 768));
    EXPECT_TRUE(layer->questions.empty());
    EXPECT_EQ(zolvi::ZolviGlobal.questManager->curqc(), 1) << "the request at creation gives nothing";
    // A start piece, then plain road, at least W + cfirst long, from x 0.
    auto g = grounds(*layer);
    ASSERT_FALSE(g.empty());
    EXPECT_EQ(g.front()->modelID, "start");
    EXPECT_EQ(g.front()->getPosition().x, 255 - 128);
    for (std::size_t i = 1; i < g.size(); ++i) EXPECT_EQ(g[i]->modelID, "middle1");
    EXPECT_GE(layer->totalLen, W + 500);
    EXPECT_EQ(layer->totalLen, 255.0 * static_cast<double>(g.size()));
    EXPECT_EQ(layer->gyoffset, cfg.groundY + 120) << "the drawn top of the road";
    for (auto* piece : g) {
      EXPECT_EQ(piece->getPosition().y, cfg.groundY);
      EXPECT_EQ(piece->contentSize.height, 240 - cfg.depth);
      EXPECT_EQ(piece->getParent(), layer.get());
    }
    layer->removeFromParent();
  }
}

TEST_F(EndlessMapLayerTest, TheRoadStripRecyclesItsTilesAndAlwaysCoversTheScreen) {
  auto layer = makeWorld(2, 1);
  ASSERT_TRUE(layer);
  ASSERT_EQ(layer->backMapt.size(), 6u) << "ceil(1024 / 256) + 2 tiles";
  EXPECT_EQ(layer->_bgImgH, 150);
  EXPECT_EQ(layer->_lastbackx, 6 * 256);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(layer->backMapt[i]->getPosition(), engine::Vec2(256.f * i + 128, 75));
    EXPECT_EQ(layer->backMapt[i]->getLocalZOrder(), zolvi::GlobalParam::OrderLevel::normal);
  }
  int moves = 0;
  std::vector<float> before;
  for (auto& t : layer->backMapt) before.push_back(t->getPositionX());
  scroll(*layer, -6000, [&](double x) {
    // Which tiles moved in this step: at most one.
    int moved = 0;
    for (std::size_t i = 0; i < 6; ++i) {
      const float now = layer->backMapt[i]->getPositionX();
      if (now != before[i]) {
        ++moved;
        EXPECT_EQ(now - before[i], 1536);
        EXPECT_LE(x + before[i] + 128, 0) << "only a tile whose right half left the screen moves";
        before[i] = now;
      }
    }
    EXPECT_LE(moved, 1);
    moves += moved;
    // The tiles cover the screen from its left edge to its right edge without a hole.
    std::vector<float> lefts;
    for (auto& t : layer->backMapt) lefts.push_back(t->getPositionX() - 128);
    std::sort(lefts.begin(), lefts.end());
    EXPECT_LE(x + lefts.front(), 0);
    for (std::size_t i = 1; i < lefts.size(); ++i) EXPECT_EQ(lefts[i] - lefts[i - 1], 256);
    EXPECT_GE(x + lefts.back() + 256, W);
  });
  EXPECT_EQ(moves, static_cast<int>(std::floor(6000.0 / 256)));
}

TEST_F(EndlessMapLayerTest, MapOneHasNoRoadStrip) {
  auto layer = makeWorld(1, 1);
  ASSERT_TRUE(layer);
  EXPECT_TRUE(layer->backMapt.empty());
  EXPECT_EQ(layer->_bgImgH, 0);
  EXPECT_EQ(layer->_lastbackx, 0);
  EXPECT_TRUE(log.has("no road strip"));
  scroll(*layer, -300);  // nothing to recycle: no fault
}

TEST_F(EndlessMapLayerTest, SceneryComesAfterFifteenHundredAndThenEveryHalfScreen) {
  struct Case {
    int map;
    float y;
  };
  for (const Case& c : std::vector<Case>{{1, -15}, {5, 150 - 15}, {6, 150 - 15}}) {
    auto layer = makeWorld(c.map, 1);
    ASSERT_TRUE(layer);
    std::vector<std::pair<double, zolvi::BgMapGoods*>> made;  // (scroll when made, goods)
    scroll(*layer, -4000, [&](double x) {
      for (const auto& b : layer->buildings)
        if (auto* g = dynamic_cast<zolvi::BgMapGoods*>(b.get());
            g && std::none_of(made.begin(), made.end(), [&](auto& m) { return m.second == g; }))
          made.push_back({-x, g});
    });
    ASSERT_EQ(made.size(), 5u) << "at 1500, 2012, 2524, 3036 and 3548 scrolled";
    for (std::size_t i = 0; i < made.size(); ++i) {
      const double due = 1500 + 512.0 * static_cast<double>(i);
      EXPECT_EQ(made[i].first, due) << "map " << c.map;
      EXPECT_EQ(made[i].second->getPosition(), engine::Vec2(static_cast<float>(due + W), c.y)) << "map " << c.map;
      EXPECT_EQ(made[i].second->getLocalZOrder(), zolvi::GlobalParam::OrderLevel::low);
    }
    layer->removeFromParent();
  }
}

TEST_F(EndlessMapLayerTest, TheReviveSpotIsTheFirstGroundPieceBeyondAHundredUnits) {
  auto layer = makeWorld(3, 1);
  ASSERT_TRUE(layer);
  auto g = grounds(*layer);
  ASSERT_GE(g.size(), 3u);
  // Pieces stand at 127, 382, 637, ...
  struct Case {
    double startx;
    std::size_t piece;
  };
  for (const Case& c : std::vector<Case>{{0, 0}, {26, 0}, {27, 1}, {100, 1}, {500, 2}}) {
    auto b = layer->getNextGroundBuild(c.startx);
    EXPECT_EQ(b.get(), g[c.piece]) << c.startx;
  }
  EXPECT_EQ(layer->getNextGroundBuild(layer->totalLen), nullptr);
}

TEST_F(EndlessMapLayerTest, AMapWithoutTuningMakesNoWorld) {
  for (int map : {0, 8}) EXPECT_EQ(makeWorld(map, 1), nullptr);
  EXPECT_EQ(log.count("has no tuning"), 2);
}

}  // namespace
