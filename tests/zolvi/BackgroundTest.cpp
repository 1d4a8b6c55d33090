// The run's scenery, driven headless through its modules: the speeds of every moving layer with and
// without the flying shoes, the still colours, nothing moving while the world stands, strips without
// gaps, and the scattered layers recycling what left the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <typeinfo>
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

// What ctest's name of a row shows (by default its raw bytes, pointers among them).
void PrintTo(const SpeedRow& r, std::ostream* os) {
  *os << (r.front ? "front of map " : "map ") << r.map << " " << r.layer << ",";
  for (const auto& [shoes, moves] : r.frames) {
    *os << (shoes ? " shod" : " plain");
    for (double m : moves) *os << " " << m;
  }
}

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
    // Every sprite met is held here, so no new sprite can take the address of one that left.
    std::map<std::string, std::set<SpritePtr>> known;
    const std::vector<std::string> layers = map == 2 ? std::vector<std::string>{"trees", "shrubs", "topleaves"}
                                                     : std::vector<std::string>{"shrubs"};
    for (auto& l : layers)
      for (auto& x : s.sprites(l)) known[l].insert(x);
    int seen = 0;
    runFor(map == 7 ? 8000 : 3000, [&](int i) {
      for (auto& l : layers)
        for (auto& x : s.sprites(l)) {
          if (!known[l].insert(x).second) continue;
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

std::string imageOf(const engine::Sprite& s) { return s.getTexture() ? s.getTexture()->name() : ""; }

bool near(double a, double b) { return std::fabs(a - b) < 1e-2; }

// The moving layers of each map, back to front, each with the images of its tiles in turn, where
// they stand and how each tile follows the one before it.
struct StripRow {
  int map;
  bool front;
  const char* layer;
  std::vector<std::string> images;  // tile k shows images[k % size]
  engine::Vec2 anchor;
  double y;                         // ignored when the tiles hang from their own height
  enum Tiling { Overlapped, Plain, Chained } tiling;  // (k-1)w - k; x += w; x += w - 1
  bool ownHeight = false;
};

TEST(BackgroundLayers, EachMapsLayersStandInTheirOrderWithTheirImagesAndRows) {
  const std::map<std::pair<int, bool>, std::vector<std::string>> order{
      {{1, false}, {"clouds", "islands", "sea3", "sea2", "sea1"}},
      {{2, false}, {"sky", "rollgrass", "trees", "shrubs", "topleaves"}},
      {{3, false}, {"whale", "backhills", "rollhill", "shrubs"}},
      {{4, false}, {"rowA", "rowB", "rowC", "topleaves"}},
      {{5, false}, {"clouds", "hills"}},
      {{6, false}, {"hills", "road"}},
      {{7, false}, {"backbuildings", "buildings", "trees", "grass", "shrubs"}},
      {{4, true}, {"grass"}},
  };
  const std::vector<StripRow> strips{
      {1, false, "clouds", {"img/map1_sky_cloud.png"}, {0.f, 0.f}, -1, StripRow::Plain},
      {1, false, "sea3", {"img/map1_road_sea3.png"}, {0.f, 0.f}, 431, StripRow::Overlapped},
      {1, false, "sea2", {"img/map1_road_sea2.png"}, {0.f, 0.f}, 287, StripRow::Overlapped},
      {1, false, "sea1", {"img/map1_road_sea1.png"}, {0.f, 0.f}, 225, StripRow::Overlapped},
      {2, false, "rollgrass", {"img/map2_rollgrass1.png", "img/map2_rollgrass2.png"}, {0.f, 0.f}, 434,
       StripRow::Chained},
      {3, false, "rollhill", {"img/map3_rollhill.png"}, {0.f, 0.f}, 162, StripRow::Overlapped},
      {4, false, "rowA", {"img/map4_goods_tree5.png", "img/map4_goods_tree6.png"}, {0.f, 0.f}, 190, StripRow::Plain},
      {4, false, "rowB", {"img/map4_goods_tree3.png", "img/map4_goods_tree4.png"}, {0.f, 0.f}, 190, StripRow::Plain},
      {4, false, "rowC", {"img/map4_goods_tree1.png", "img/map4_goods_tree2.png"}, {0.f, 0.f}, 190, StripRow::Plain},
      {4, false, "topleaves", {"img/map4_roadtopleaves.png"}, {0.f, 1.f}, 768, StripRow::Overlapped},
      {5, false, "hills", {"img/map5_hill1.png", "img/map5_hill2.png"}, {0.f, 0.f}, 190, StripRow::Plain},
      {6, false, "hills", {"img/map6_hill1.png", "img/map6_hill2.png"}, {0.f, 0.f}, 320, StripRow::Plain},
      {6, false, "road", {"img/map6_roadC.png"}, {0.f, 0.f}, 150, StripRow::Overlapped},
      {4, true, "grass", {"img/map4_roadbackgrass.png", "img/map4_roadfrontgrass.png"}, {0.f, 1.f}, 0,
       StripRow::Plain, true},
  };
  for (const auto& [key, names] : order) {
    Scenery s(key.first, key.second, 1366);
    ASSERT_TRUE(s.layer) << key.first;
    // The moving layers are the plain holder nodes among the backdrop, stills and effect.
    std::vector<std::string> got;
    for (auto& c : s.layer->getChildren()) {
      const engine::Node& n = *c;
      if (typeid(n) == typeid(engine::Node)) got.push_back(n.getName());
    }
    EXPECT_EQ(got, names) << "map " << key.first << (key.second ? " front" : "");

    for (const auto& r : strips) {
      if (r.map != key.first || r.front != key.second) continue;
      SCOPED_TRACE(std::string("map ") + std::to_string(r.map) + " " + r.layer);
      const auto tiles = s.sprites(r.layer);
      ASSERT_GE(tiles.size(), 2u);
      double x = 0;
      for (std::size_t k = 0; k < tiles.size(); ++k) {
        const auto& t = *tiles[k];
        const double w = t.getContentSize().width;
        EXPECT_EQ(imageOf(t), r.images[k % r.images.size()]) << "tile " << k;
        EXPECT_EQ(t.getAnchorPoint(), r.anchor) << "tile " << k;
        // The cloud strip stands half its height above 412.
        const double y = r.ownHeight ? t.getContentSize().height : r.y < 0 ? 412 + t.getContentSize().height / 2 : r.y;
        EXPECT_FLOAT_EQ(t.getPositionY(), static_cast<float>(y)) << "tile " << k;
        const double want = r.tiling == StripRow::Overlapped ? static_cast<double>(k) * w - static_cast<double>(k + 1) : x;
        EXPECT_NEAR(t.getPositionX(), want, 1e-3) << "tile " << k;
        x += r.tiling == StripRow::Chained ? w - 1 : w;
      }
    }
  }
}

// A scattered layer: the images it picks from, the row its sprites stand on, how the first ones
// are laid from x = 0 and how far after the last one a new one comes in.
struct ScatterRow {
  int map;
  const char* layer;
  std::vector<std::string> firstImages;
  std::vector<std::string> newImages;  // empty: the first ones' images
  engine::Vec2 anchor;
  double y;  // negative: the height of map 1's far sea plus 416
  std::vector<double> firstGaps;
  bool firstAddsWidth;  // x += gap + the sprite's width, else x += gap
  double reachBeyondW;  // the first ones are laid while x < W + this (and the count is short)
  int least, most;      // of the first ones; 0: no bound
  std::vector<double> newGaps;  // empty: new sprites are not placed after the last one
  double newHalfWidth;           // 0.5: a new sprite goes half the last one's width further
  bool notLeftOfTheEdge;         // x is at least W
};

std::vector<ScatterRow> scatterRows() {
  const double inf = 1e12;
  return {
      {1, "islands", {"img/map4_goods_island1.png", "img/map4_goods_island2.png"}, {}, {0.f, 0.f}, -1, {600, 800},
       true, 0, 1, 2, {600, 800}, 0.5, false},
      {2, "sky", {"img/map2_sky1.png", "img/map2_sky2.png", "img/map2_sky3.png"}, {}, {0.5f, 1.f}, 768,
       {600, 800, 1000}, true, 0, 4, 0, {600, 800, 1000}, 0, false},
      {2, "trees", {"img/map2_goods_tree1.png", "img/map2_goods_tree2.png"},
       {"img/map2_goods_tree1.png", "img/map2_goods_tree2.png", "img/map2_goods_tree3.png"}, {0.5f, 0.f}, 170,
       {300, 400, 600}, false, 0, 5, 0, {300, 400, 600}, 0, true},
      {2, "shrubs", {"img/map2_goods_shrub1.png", "img/map2_goods_shrub2.png"}, {}, {0.5f, 0.f}, 170,
       {200, 300, 700}, false, 0, 6, 0, {200, 300, 700}, 0, true},
      {2, "topleaves", {"img/map2_roadtopleaves1.png", "img/map2_roadtopleaves2.png", "img/map2_roadtopleaves3.png"},
       {}, {0.5f, 1.f}, 768, {250, 500, 800}, false, 0, 4, 0, {250, 500, 800}, 0, true},
      {3, "backhills", {"img/map3_backhill1.png", "img/map3_backhill2.png", "img/map3_backhill3.png"}, {},
       {0.f, 0.f}, 162, {800, 1200}, true, 0, 2, 0, {800, 1200}, 0.5, false},
      {3, "shrubs",
       {"img/map3_goods_shrub1.png", "img/map3_goods_shrub2.png", "img/map3_goods_shrub3.png",
        "img/map3_goods_shrub4.png"},
       {}, {0.f, 0.f}, 190, {200, 300, 500}, true, 0, 5, 0, {200, 300, 500}, 0.5, false},
      {7, "backbuildings", {"img/map7_bgbuilding1.png", "img/map7_bgbuilding2.png", "img/map7_bgbuilding3.png"}, {},
       {0.5f, 0.f}, 292, {200, 300, 400}, false, 1186, 1, 0, {200, 300, 400}, 0, false},
      {7, "buildings", {"img/map7_goods_building1.png", "img/map7_goods_building2.png"}, {}, {0.5f, 0.f}, 0,
       {2000, 5000, 8000}, false, inf, 2, 2, {2000, 5000, 8000}, 0, false},
      {7, "trees", {"img/map7_goods_tree1.png", "img/map7_goods_tree2.png"}, {}, {0.5f, 0.f}, 190,
       {300, 800, 1000}, false, 360, 4, 0, {300, 800, 1000, 3000}, 0, false},
      {7, "grass", {"img/map7_goods_grass1.png", "img/map7_goods_grass2.png", "img/map7_goods_grass3.png"}, {},
       {0.5f, 0.f}, 190, {400, 600, 1000, 2000}, false, 310, 4, 0, {400, 600, 1000, 2000}, 0, false},
      // Map 7's shrubs follow the grass, not their own last one (NewSpritesComeInWhereTheirMapSays).
      {7, "shrubs", {"img/map7_goods_shrub1.png", "img/map7_goods_shrub2.png"}, {}, {0.5f, 0.f}, 190,
       {500, 2000, 3000}, false, 210, 1, 4, {}, 0, false},
  };
}

// The gap of the list that `d` is, or NaN.
double gapOf(double d, const std::vector<double>& gaps) {
  for (double g : gaps)
    if (near(d, g)) return g;
  return std::nan("");
}

TEST(BackgroundScattered, EachPieceHasItsImageRowAndOffset) {
  for (const ScatterRow& r : scatterRows()) {
    SCOPED_TRACE(std::string("map ") + std::to_string(r.map) + " " + r.layer);
    Scenery s(r.map, false, 1366);
    ASSERT_TRUE(s.fill(r.layer));
    const double W = 1366;
    const double row =
        r.y >= 0 ? r.y : engine::Sprite::create("img/map1_road_sea3.png")->getContentSize().height + 416;
    if (r.y < 0) {
      ASSERT_GT(row, 416) << "the far sea has no height";
    }
    const auto& newImages = r.newImages.empty() ? r.firstImages : r.newImages;
    const auto standsInItsRow = [&](const engine::Sprite& x, const std::vector<std::string>& images) {
      EXPECT_NE(std::find(images.begin(), images.end(), imageOf(x)), images.end()) << imageOf(x);
      EXPECT_EQ(x.getAnchorPoint(), r.anchor) << imageOf(x);
      EXPECT_NEAR(x.getPositionY(), row, 1e-3) << imageOf(x);
    };

    // The first ones, from x = 0.
    const auto first = s.sprites(r.layer);
    ASSERT_FALSE(first.empty());
    EXPECT_GE(static_cast<int>(first.size()), r.least);
    if (r.most) {
      EXPECT_LE(static_cast<int>(first.size()), r.most);
    }
    std::set<std::string> firstSeen;
    for (std::size_t k = 0; k < first.size(); ++k) {
      const auto& p = *first[k];
      const double x = p.getPositionX();
      standsInItsRow(p, r.firstImages);
      firstSeen.insert(imageOf(p));
      if (k == 0) {
        EXPECT_NEAR(x, 0, 1e-3);
      }
      // Laid while short of the reach, or while the layer still has too few.
      EXPECT_TRUE(x < W + r.reachBeyondW || static_cast<int>(k) < r.least) << "piece " << k << " at " << x;
      const double step = p.getPositionX() - (k ? first[k - 1]->getPositionX() : 0);
      if (k) {
        const double w = r.firstAddsWidth ? first[k - 1]->getContentSize().width : 0;
        EXPECT_FALSE(std::isnan(gapOf(step - w, r.firstGaps))) << "piece " << k << " follows by " << step - w;
      }
    }
    // No more came although the next one would still have stood short of the reach.
    const auto& last = *first.back();
    if (!r.most || static_cast<int>(first.size()) < r.most) {
      const double widest = *std::max_element(r.firstGaps.begin(), r.firstGaps.end());
      EXPECT_GE(last.getPositionX() + widest + (r.firstAddsWidth ? last.getContentSize().width : 0),
                W + r.reachBeyondW);
    }
    EXPECT_GE(firstSeen.size(), 1u);

    // New ones, in a run with the flying shoes coming and going.
    auto before = first;
    std::set<std::string> imagesSeen;
    std::set<double> gapsSeen;
    int arrivals = 0;
    runFor(8000, [&](int i) {
      const auto now = s.sprites(r.layer);
      const std::set<SpritePtr> old(before.begin(), before.end());
      const std::set<SpritePtr> kept(now.begin(), now.end());
      std::vector<SpritePtr> gone;
      for (auto& b : before)
        if (!kept.count(b)) gone.push_back(b);
      for (std::size_t k = 0; k < now.size(); ++k) {
        if (old.count(now[k])) continue;
        ++arrivals;
        const auto& n = *now[k];
        standsInItsRow(n, newImages);
        imagesSeen.insert(imageOf(n));
        if (r.newGaps.empty()) continue;
        ASSERT_TRUE(k > 0 || !gone.empty()) << "frame " << i;
        // After the one before it in the list; with none left, after the first that left.
        const auto& after = k > 0 ? *now[k - 1] : *gone.front();
        const double from = after.getPositionX() + r.newHalfWidth * after.getContentSize().width;
        const double gap = gapOf(n.getPositionX() - from, r.newGaps);
        if (r.notLeftOfTheEdge && near(n.getPositionX(), W) && from + r.newGaps.front() <= W) continue;
        EXPECT_FALSE(std::isnan(gap)) << "frame " << i << ": " << n.getPositionX() - from << " after the last one";
        if (r.notLeftOfTheEdge) {
          EXPECT_GE(n.getPositionX(), W - 1e-3) << "frame " << i;
        }
        gapsSeen.insert(gap);
      }
      before = now;
    });
    ASSERT_GE(arrivals, 20);  // map 7's buildings, the sparsest, see 27 from this seed
    // Over so many arrivals every image and every gap of the layer comes up.
    EXPECT_EQ(imagesSeen, std::set<std::string>(newImages.begin(), newImages.end()));
    if (!r.newGaps.empty()) {
      EXPECT_EQ(gapsSeen, std::set<double>(r.newGaps.begin(), r.newGaps.end()));
    }
  }
}

TEST(BackgroundScattered, TheWhaleSwimsInFromBeyondTheRightEdge) {
  for (std::uint64_t seed : {1, 2, 3, 4, 5, 6}) {
    Scenery s(3, false, 1366, seed);
    const auto whale = s.sprites("whale");
    ASSERT_EQ(whale.size(), 1u);
    const auto& w = *whale[0];
    EXPECT_EQ(imageOf(w), "img/map3_whaleani.png");
    EXPECT_FLOAT_EQ(w.getPositionX(), 683.f);
    const float r = (w.getPositionY() - 384.f) / 88.f;
    EXPECT_TRUE(r == 1.f || r == 2.f || r == 3.f) << w.getPositionY();
    int returns = 0;
    float x = w.getPositionX();
    runFor(4000, [&](int i) {
      ASSERT_EQ(s.sprites("whale").size(), 1u);
      if (w.getPositionX() > x) {
        ++returns;
        EXPECT_FLOAT_EQ(w.getPositionX(), 1366.f + 720.f) << "frame " << i;
        const float k = (w.getPositionY() - 150.f) / 100.f;
        EXPECT_TRUE(k == 3.f || k == 4.f || k == 5.f) << w.getPositionY();
      }
      EXPECT_GE(w.getPositionX(), -w.getContentSize().width) << "the whale went on after it had left, frame " << i;
      x = w.getPositionX();
    });
    EXPECT_GT(returns, 0) << seed;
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
