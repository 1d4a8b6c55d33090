// The run's scenery, driven headless through its modules: the speeds of every moving layer with and
// without the flying shoes, the still colours, nothing moving while the world stands, strips without
// gaps, and the scattered layers recycling what left the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/armature/Armature.h"
#include "engine/module/ModuleLoader.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/Sprite.h"
#include "support/Harness.h"
#include "zolvi/data/sys/ZolviTemp.h"
#include "zolvi/global/ZolviGlobal.h"
#include "zolvi/layers/BackgroundLayer.h"
#include "zolvi/manager/BuffManager.h"

namespace {

using zolvi::ZolviGlobal;
using zolvi::ZolviTemp;
using SpritePtr = std::shared_ptr<engine::Sprite>;

struct Scenery {
  explicit Scenery(int map, bool front = false, int width = 1024, std::uint64_t seed = 1) : h(width, 768, seed) {
    ZolviTemp.reset();
    ZolviGlobal.reset();
    ZolviTemp.mapN = map;
    ZolviGlobal.buffManager = zolvi::BuffManager::create();
    h.run();
    const std::string module = front ? "zolvi.layers.FrontgroundMap3" : "zolvi.layers.BackgroundMap" + std::to_string(map);
    auto* maker = engine::ModuleLoader::instance().requireAs<zolvi::BackgroundLayer::Maker>(module);
    if (maker) layer = (*maker)();
    if (layer) h.scene()->addChild(layer);
  }
  ~Scenery() {
    ZolviTemp.reset();
    ZolviGlobal.reset();
  }

  std::shared_ptr<engine::Node> fill(const std::string& name) const { return layer->getChildByName(name); }
  std::vector<SpritePtr> sprites(const std::string& name) const {
    std::vector<SpritePtr> out;
    if (auto f = fill(name))
      for (auto& c : f->getChildren())
        if (auto s = std::dynamic_pointer_cast<engine::Sprite>(c)) out.push_back(s);
    return out;
  }
  // Every sprite of every moving layer with its x.
  std::map<engine::Sprite*, float> positions() const {
    std::map<engine::Sprite*, float> out;
    for (auto& f : layer->getChildren())
      for (auto& c : f->getChildren())
        if (auto s = std::dynamic_pointer_cast<engine::Sprite>(c)) out[s.get()] = s->getPositionX();
    return out;
  }
  // The distinct leftward moves of a layer's sprites over one frame. Tiles carried to the right
  // and sprites put back on the right move the other way and are left out.
  std::vector<double> moves(const std::string& name) {
    const auto before = sprites(name);
    std::vector<float> x0;
    for (auto& s : before) x0.push_back(s->getPositionX());
    h.step();
    std::vector<double> out;
    for (std::size_t i = 0; i < before.size(); ++i) {
      const double d = x0[i] - before[i]->getPositionX();
      if (d <= 0) continue;
      if (std::none_of(out.begin(), out.end(), [&](double v) { return std::fabs(v - d) < 1e-3; })) out.push_back(d);
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  support::Harness h;
  std::shared_ptr<engine::Node> layer;
};

void wearShoes(bool on) {
  auto& buffs = *ZolviGlobal.buffManager;
  if (on) {
    buffs.addBuff(zolvi::BuffManager::buffs.InShoes);
  } else {
    buffs.removeBuff(zolvi::BuffManager::buffs.InShoes);
  }
  // What the shoes do to the runner's speed bonus while they last.
  ZolviTemp.curDiff = on ? 100 : 0;
}

struct SpeedRow {
  int map;
  bool front;
  const char* layer;
  // One entry per frame: whether the shoes act in that frame and the moves expected in it.
  std::vector<std::pair<bool, std::vector<double>>> frames;
};

class BackgroundSpeeds : public ::testing::TestWithParam<SpeedRow> {};

TEST_P(BackgroundSpeeds, LayersMoveTheirUnitsPerFrame) {
  const SpeedRow& row = GetParam();
  Scenery s(row.map, row.front, 1366);
  ASSERT_TRUE(s.layer);
  ASSERT_TRUE(s.fill(row.layer)) << row.layer;
  ZolviTemp.backMove = true;
  bool shoes = false;
  int frame = 0;
  for (const auto& [on, expected] : row.frames) {
    if (on != shoes) wearShoes(shoes = on);
    const auto got = s.moves(row.layer);
    ASSERT_EQ(got.size(), expected.size()) << "map " << row.map << " " << row.layer << " frame " << frame;
    for (std::size_t i = 0; i < got.size(); ++i)
      EXPECT_NEAR(got[i], expected[i], 1e-3) << "map " << row.map << " " << row.layer << " frame " << frame;
    ++frame;
  }
}

using F = std::vector<std::pair<bool, std::vector<double>>>;
const F normal(double v) { return {{false, {v}}, {false, {v}}}; }
const F shod(double v) { return {{true, {v}}, {true, {v}}}; }

INSTANTIATE_TEST_SUITE_P(
    Table, BackgroundSpeeds,
    ::testing::Values(
        // Map 1: the near sea keeps pace with the runner; the rest are multiples of the base 4.
        SpeedRow{1, false, "sea1", normal(4)}, SpeedRow{1, false, "sea2", normal(2)},
        SpeedRow{1, false, "sea3", normal(1.2)}, SpeedRow{1, false, "islands", normal(0.5)},
        SpeedRow{1, false, "clouds", normal(0.4)},
        SpeedRow{1, false, "sea1", {{true, {54}}, {true, {54}}}}, SpeedRow{1, false, "sea2", shod(8)},
        SpeedRow{1, false, "sea3", shod(12)}, SpeedRow{1, false, "islands", shod(32)},
        SpeedRow{1, false, "clouds", shod(5.4)},
        // Map 2: far layers follow what speed 1 was in the frame before.
        SpeedRow{2, false, "sky", {{false, {0.5}}, {true, {32}}, {true, {432}}, {true, {432}}, {false, {6.75}},
                                   {false, {0.5}}}},
        SpeedRow{2, false, "rollgrass", {{false, {1}}, {true, {12}}, {true, {162}}, {false, {13.5}}, {false, {1}}}},
        SpeedRow{2, false, "trees", {{false, {4}}, {true, {54}}, {false, {4}}}},
        SpeedRow{2, false, "shrubs", {{false, {4}}, {true, {54}}}},
        SpeedRow{2, false, "topleaves", {{false, {4}}, {true, {54}}}},
        // Map 3 runs alike, its rolling hill at 0.6 of the old speed 1 and the whale at 0.9 of speed 4.
        SpeedRow{3, false, "rollhill", {{false, {2.4}}, {true, {12}}, {true, {162}}, {false, {32.4}}, {false, {2.4}}}},
        SpeedRow{3, false, "whale", {{false, {0.45}}, {true, {28.8}}}},
        SpeedRow{3, false, "shrubs", {{false, {4}}, {true, {54}}}},
        // Map 4: fixed speeds, doubled by the shoes; the leaves go with the front row.
        SpeedRow{4, false, "rowA", normal(0.5)}, SpeedRow{4, false, "rowB", normal(0.75)},
        SpeedRow{4, false, "rowC", normal(1)}, SpeedRow{4, false, "topleaves", normal(1)},
        SpeedRow{4, false, "rowA", shod(1)}, SpeedRow{4, false, "rowB", shod(1.5)},
        SpeedRow{4, false, "rowC", shod(2)}, SpeedRow{4, false, "topleaves", shod(2)},
        // Map 5: three clouds at their own speeds, the hills slowest.
        SpeedRow{5, false, "clouds", {{false, {0.5, 0.75, 1}}, {true, {1, 1.5, 2}}}},
        SpeedRow{5, false, "hills", {{false, {0.4}}, {true, {0.8}}, {false, {0.4}}}},
        // Map 6 and the map-4 grass go slower with the shoes.
        SpeedRow{6, false, "hills", {{false, {1.6}}, {true, {0.8}}}},
        SpeedRow{6, false, "road", {{false, {4}}, {true, {2}}, {false, {4}}}},
        SpeedRow{4, true, "grass", {{false, {3}}, {true, {2}}, {false, {3}}}},
        // Map 7: the far buildings follow the old speed 1, the near goods the runner.
        SpeedRow{7, false, "backbuildings", {{false, {0.5}}, {true, {32}}, {true, {432}}, {false, {6.75}}}},
        SpeedRow{7, false, "grass", {{false, {4}}, {true, {54}}}},
        SpeedRow{7, false, "trees", {{false, {4}}, {true, {54}}}}),
    [](const ::testing::TestParamInfo<SpeedRow>& info) {
      std::string shoes;
      for (const auto& f : info.param.frames) shoes += f.first ? "S" : "N";
      return std::string(info.param.front ? "front" : "map") + std::to_string(info.param.map) + "_" +
             info.param.layer + "_" + shoes;
    });

struct StillRow {
  int map;
  // Colour layers bottom to top: colour, then (x, y, w, h); a gradient gives its end (bottom) colour
  // in `c` and its start (top) colour in `top`.
  bool gradient;
  engine::Color4B c;
  engine::Color4B top;
  float y, hgt;  // the rectangle's bottom and height; the width is always the screen's
};

TEST(BackgroundStills, ColoursAndBandsStandWhereTheyShould) {
  const std::vector<StillRow> rows{
      {2, false, {33, 76, 44, 255}, {}, 0, 768},
      {2, false, {14, 46, 25, 255}, {}, 0, 434},
      {3, true, {7, 113, 168, 255}, {75, 211, 255, 255}, 0, 768},
      {4, false, {201, 113, 213, 255}, {}, 0, 768},
      {7, false, {253, 194, 124, 255}, {}, 0, 292},
      {7, true, {253, 194, 124, 255}, {255, 236, 213, 255}, 292, 768 - 292},
  };
  for (int map = 1; map <= 7; ++map) {
    Scenery s(map, false, 1366);
    ASSERT_TRUE(s.layer) << map;
    std::vector<const StillRow*> want;
    for (auto& r : rows)
      if (r.map == map) want.push_back(&r);
    std::size_t seen = 0;
    for (auto& c : s.layer->getChildren()) {
      auto colour = std::dynamic_pointer_cast<engine::LayerColor>(c);
      auto grad = std::dynamic_pointer_cast<engine::LayerGradient>(c);
      if (!colour && !grad) continue;
      ASSERT_LT(seen, want.size()) << "map " << map << " has an unexpected colour layer";
      const StillRow& r = *want[seen++];
      EXPECT_EQ(static_cast<bool>(grad), r.gradient) << map;
      EXPECT_FLOAT_EQ(c->getContentSize().width, 1366.f) << map;
      EXPECT_FLOAT_EQ(c->getContentSize().height, r.hgt) << map;
      EXPECT_FLOAT_EQ(c->getPositionY(), r.y) << map;
      EXPECT_FLOAT_EQ(c->getPositionX(), 0.f) << map;
      if (grad) {
        // The start colour is drawn at the top (the gradient's direction points down).
        EXPECT_EQ(grad->getVector().y < 0 ? grad->getStartColor() : grad->getEndColor(), r.top) << map;
        EXPECT_EQ(grad->getVector().y < 0 ? grad->getEndColor() : grad->getStartColor(), r.c) << map;
      } else {
        EXPECT_EQ(c->getColor(), (engine::Color3B{r.c.r, r.c.g, r.c.b})) << map;
        EXPECT_EQ(c->getOpacity(), 255) << map;
      }
    }
    EXPECT_EQ(seen, want.size()) << "map " << map;
  }
}

TEST(BackgroundStills, NothingMovesWhileTheWorldStandsButTheEffectsPlay) {
  for (int map = 1; map <= 8; ++map) {
    const bool front = map == 8;
    Scenery s(front ? 4 : map, front);
    ASSERT_TRUE(s.layer) << map;
    for (bool shoes : {false, true}) {
      wearShoes(shoes);
      ZolviTemp.backMove = false;
      const auto before = s.positions();
      s.h.step(30);
      EXPECT_EQ(s.positions(), before) << "map " << map << (shoes ? " with the shoes" : "");
    }
    // The effects go on playing (maps 5 and 7 and the grass have none).
    std::shared_ptr<engine::Armature> effect;
    for (auto& c : s.layer->getChildren())
      if (auto a = std::dynamic_pointer_cast<engine::Armature>(c)) effect = a;
    const bool hasEffect = !front && map != 5 && map != 7;
    ASSERT_EQ(static_cast<bool>(effect), hasEffect) << map;
    if (effect) {
      EXPECT_EQ(effect->getAnimation()->getCurrentMovementID(), "Animation1") << map;
      EXPECT_TRUE(effect->getAnimation()->isPlaying()) << map;
    }
    // And once the world scrolls, every map moves.
    ZolviTemp.backMove = true;
    const auto before = s.positions();
    s.h.step();
    EXPECT_NE(s.positions(), before) << map;
  }
}

// Runs the scenery for many frames, the shoes coming and going, and calls `check` after each.
template <typename Check>
void runFor(int frames, Check check) {
  ZolviTemp.backMove = true;
  for (int i = 0; i < frames; ++i) {
    const int phase = i % 400;
    if (phase == 0) wearShoes(false);
    if (phase == 300) wearShoes(true);
    engine::director().update();  // the scenery's moves alone; drawing would only slow this down
    check(i);
  }
}

// Whether the tiles of a layer cover [0, W] without a hole.
bool covers(const std::vector<SpritePtr>& tiles, float from, float to) {
  std::vector<std::pair<float, float>> spans;
  for (auto& t : tiles) {
    const auto box = t->getBoundingBox();
    spans.emplace_back(box.origin.x, box.origin.x + box.size.width);
  }
  std::sort(spans.begin(), spans.end());
  float reach = from;
  for (auto& [a, b] : spans) {
    if (reach >= to) break;  // beyond the screen a chain may open by less than a frame's move
    // Positions are floats moved by fractions every frame: seams of a hundredth stay invisible.
    if (a > reach + 0.05f) return false;
    reach = std::max(reach, b);
  }
  return reach >= to - 0.05f;
}

TEST(BackgroundStrips, TiledLayersNeverShowAHole) {
  struct Row {
    int map;
    bool front;
    const char* layer;
  };
  const std::vector<Row> rows{{1, false, "sea1"},     {1, false, "sea2"},  {1, false, "sea3"},
                              {1, false, "clouds"},   {2, false, "rollgrass"}, {3, false, "rollhill"},
                              {4, false, "rowA"},     {4, false, "rowB"},  {4, false, "rowC"},
                              {4, false, "topleaves"}, {5, false, "hills"}, {6, false, "hills"},
                              {6, false, "road"},     {4, true, "grass"}};
  for (const auto& r : rows) {
    Scenery s(r.map, r.front, 1366);
    ASSERT_TRUE(s.fill(r.layer)) << r.layer;
    const auto start = s.sprites(r.layer).size();
    bool ok = true;
    runFor(1600, [&](int i) {
      const auto tiles = s.sprites(r.layer);
      if (ok && (tiles.size() != start || !covers(tiles, 0.f, 1366.f))) {
        ADD_FAILURE() << "map " << r.map << " " << r.layer << ": a hole after frame " << i;
        ok = false;
      }
    });
  }
}

TEST(BackgroundScattered, OnlyWhatLeftGoesAndEachLeaverIsReplaced) {
  struct Row {
    int map;
    const char* layer;
    bool onePerFrame;  // map 2's shrubs: one new shrub for a frame in which any left
  };
  const std::vector<Row> rows{{1, "islands", false}, {2, "sky", false},   {2, "trees", false},
                              {2, "shrubs", true},   {2, "topleaves", false}, {3, "backhills", false},
                              {3, "shrubs", false},  {7, "backbuildings", false}, {7, "buildings", false},
                              {7, "trees", false},   {7, "grass", false},  {7, "shrubs", false}};
  for (const auto& r : rows) {
    Scenery s(r.map, false, 1366);
    ASSERT_TRUE(s.fill(r.layer)) << r.layer;
    auto before = s.sprites(r.layer);
    int replaced = 0;
    runFor(3000, [&](int i) {
      const auto now = s.sprites(r.layer);
      std::set<engine::Sprite*> present;
      for (auto& x : now) present.insert(x.get());
      std::size_t gone = 0;
      for (auto& b : before) {
        if (present.count(b.get())) continue;
        ++gone;
        // A sprite leaves only once it is wholly off the left edge.
        EXPECT_LT(b->getPositionX(), -b->getContentSize().width) << r.map << " " << r.layer << " frame " << i;
      }
      const std::size_t added = now.size() + gone - before.size();
      EXPECT_EQ(added, r.onePerFrame ? (gone > 0 ? 1u : 0u) : gone) << r.map << " " << r.layer << " frame " << i;
      if (gone) ++replaced;
      before = now;
    });
    EXPECT_GT(replaced, 0) << r.map << " " << r.layer << " never recycled";
    EXPECT_FALSE(s.sprites(r.layer).empty()) << r.map << " " << r.layer;
  }
}

TEST(BackgroundScattered, NewSpritesComeInWhereTheirMapSays) {
  // Map 2's near goods never come in left of the right edge; map 7's shrubs stand a gap after the
  // last grass as the grass stands in that frame.
  for (int map : {2, 7}) {
    Scenery s(map, false, 1366);
    std::map<std::string, std::set<engine::Sprite*>> known;
    const std::vector<std::string> layers = map == 2 ? std::vector<std::string>{"trees", "shrubs", "topleaves"}
                                                     : std::vector<std::string>{"shrubs"};
    for (auto& l : layers)
      for (auto& x : s.sprites(l)) known[l].insert(x.get());
    int seen = 0;
    runFor(map == 7 ? 8000 : 3000, [&](int i) {
      for (auto& l : layers)
        for (auto& x : s.sprites(l)) {
          if (!known[l].insert(x.get()).second) continue;
          ++seen;
          if (map == 2) {
            EXPECT_GE(x->getPositionX(), 1366.f) << l << " frame " << i;
          } else {
            const float gap = x->getPositionX() - s.sprites("grass").back()->getPositionX();
            EXPECT_TRUE(std::fabs(gap - 500) < 1e-2 || std::fabs(gap - 2000) < 1e-2 || std::fabs(gap - 3000) < 1e-2)
                << "shrub " << gap << " after the last grass, frame " << i;
          }
        }
    });
    EXPECT_GT(seen, 3) << map;
  }
}

TEST(BackgroundScattered, ALoneIslandIsFollowedFromWhereItLeft) {
  // On a narrow screen the first island and its gap already reach the right edge, so it is alone.
  Scenery s(1, false, 800);
  ASSERT_EQ(s.sprites("islands").size(), 1u);
  ZolviTemp.backMove = true;
  wearShoes(true);  // 32 units a frame
  for (int leaves = 0; leaves < 3;) {
    const auto old = s.sprites("islands");
    ASSERT_EQ(old.size(), 1u);
    const float x0 = old[0]->getPositionX();
    s.h.step();
    const auto now = s.sprites("islands");
    ASSERT_EQ(now.size(), 1u);
    if (now[0] == old[0]) continue;
    ++leaves;
    const float gap = now[0]->getPositionX() - (x0 - 32 + old[0]->getContentSize().width / 2);
    EXPECT_TRUE(std::fabs(gap - 600) < 1e-2 || std::fabs(gap - 800) < 1e-2) << gap;
  }
}

TEST(BackgroundPictures, EveryMapsSceneryOnAWideScreen) {
  // The scenery alone, some seconds into a run on a 16:9 screen, the map-4 grass over its trees.
  std::error_code ec;
  const std::string dir = std::string(ZOLVI_BUILD_DIR) + "/screens/scenery";
  std::filesystem::create_directories(dir, ec);
  for (int map = 1; map <= 7; ++map) {
    Scenery s(map, false, 1366);
    ASSERT_TRUE(s.layer);
    if (map == 4) {
      auto* maker = engine::ModuleLoader::instance().requireAs<zolvi::BackgroundLayer::Maker>(
          "zolvi.layers.FrontgroundMap3");
      ASSERT_TRUE(maker);
      s.h.scene()->addChild((*maker)());
    }
    ZolviTemp.backMove = true;
    for (int i = 0; i < 400; ++i) engine::director().update();
    s.h.step();
    EXPECT_TRUE(s.h.screenshot(dir + "/scenery_map" + std::to_string(map) + ".png")) << map;
  }
}

}  // namespace
