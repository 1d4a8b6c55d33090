// The level select: where it opens for every level last started, the map layer in step with the
// list, the 35 buttons, drags that start on a button, the scenery's reactions and the way back.
#include <cmath>

#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "zolvi/ScreenFixture.h"
#include "zolvi/data/read/sceneMapPos.h"
#include "zolvi/scenes/SelectGScene.h"
#include "zolvi/scenes/ZolViMScene.h"

namespace zolvitest {
namespace {

using zolvi::MapNode;
using zolvi::SelectGScene;

class LevelSelectTest : public ScreenTest {
 protected:
  std::shared_ptr<SelectGScene> open(int mapN, int mapY) {
    zolvi::ZolviTemp.mapN = mapN;
    zolvi::ZolviTemp.mapY = mapY;
    harness->director().replaceScene(core::BSMScene::makeScene(SelectGScene::kModule));
    harness->step(2);
    return sceneAs<SelectGScene>();
  }
  float offset(const SelectGScene& s) const { return s.mapNode()->lv->getContentOffset().x; }
  float layerX(const SelectGScene& s) const { return s.mapNode()->mapLayer->getPositionX(); }
};

// Level point k is the plate's row raised by 100.
engine::Vec2 levelPoint(int k) {
  const auto& row = zolvi::sceneMapPos().at(static_cast<std::size_t>(76 + k));
  return {static_cast<float>(row.x), static_cast<float>(row.y + 100)};
}

TEST_F(LevelSelectTest, OpensWhereTheLastLevelWasStartedForEveryLevel) {
  boot();
  for (int k = 1; k <= 35; ++k) {
    const int mapN = (k - 1) / 5 + 1, mapY = (k - 1) % 5 + 1;
    SCOPED_TRACE(k);
    auto s = open(mapN, mapY);
    ASSERT_NE(s, nullptr);
    float expected = 0;
    if (mapN >= 2 && mapN <= 6) expected = -(levelPoint(k).x - 512);
    if (mapN == 7) expected = 1024 - 7600;
    EXPECT_FLOAT_EQ(offset(*s), expected);
    EXPECT_FLOAT_EQ(layerX(*s), offset(*s));
    // The avatar stands 20 units above the centre of the level's plate.
    auto avatar = s->mapNode()->mapLayer->avatar();
    ASSERT_NE(avatar, nullptr);
    EXPECT_FLOAT_EQ(avatar->getPositionX(), levelPoint(k).x);
    EXPECT_FLOAT_EQ(avatar->getPositionY(), levelPoint(k).y - 80);
    // Maps 2 to 6 put the level at the centre of the screen.
    if (mapN >= 2 && mapN <= 6) {
      const engine::Vec2 onScreen = avatar->getParent()->convertToWorldSpace(avatar->getPosition());
      EXPECT_NEAR(onScreen.x, 512, 0.5f);
    }
    if (k == 12) {
      wait(0.2);
      shot("level_select_map3_level2");
    }
  }
}

// Every level of maps 2 to 6 can be centred without showing past either end of the map, on
// every screen from 4:3 to 16:9.
TEST_F(LevelSelectTest, NoCentredLevelLeavesTheMap) {
  for (float w : {1024.f, 1152.f, 1280.f, 1366.f}) {
    for (int k = 6; k <= 30; ++k) {
      const float o = -(levelPoint(k).x - w / 2);
      EXPECT_LE(o, 0.f) << w << " " << k;
      EXPECT_GE(o, w - 7600.f) << w << " " << k;
    }
  }
}

// What a child must read on the map: the level numbers on the badges and the signboards. A box of
// the map layer's content, in the layer's own units.
engine::Rect boxIn(const engine::Node& n) { return n.getBoundingBox(); }
bool overlaps(const engine::Rect& a, const engine::Rect& b) {
  return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}
// Drawn after `target` among its siblings: a higher order, or the same order and added later.
bool drawnAfter(const engine::Node& n, const engine::Node& target, std::size_t ni, std::size_t ti) {
  return n.getLocalZOrder() > target.getLocalZOrder() || (n.getLocalZOrder() == target.getLocalZOrder() && ni > ti);
}

TEST_F(LevelSelectTest, NothingHidesALevelNumberOrASignboard) {
  boot();
  auto s = open(1, 1);
  ASSERT_NE(s, nullptr);
  auto& layer = *s->mapNode()->mapLayer;
  const auto& children = layer.getChildren();
  auto indexOf = [&](const engine::Node* n) {
    for (std::size_t i = 0; i < children.size(); ++i)
      if (children[i].get() == n) return i;
    return children.size();
  };
  struct Target {
    std::string what;
    const engine::Node* node;
    engine::Rect mustShow;
  };
  std::vector<Target> targets;
  for (int k = 1; k <= 35; ++k) {
    auto badge = layer.getChildByName("row" + std::to_string(77 + k));
    ASSERT_NE(badge, nullptr) << k;
    // The number sits in the badge's middle.
    const engine::Rect b = boxIn(*badge);
    targets.push_back({"level " + std::to_string(k), badge.get(),
                       engine::Rect(b.midX() - 25.f, b.midY() - 25.f, 50.f, 50.f)});
  }
  for (int row = 113; row <= 118; ++row) {
    auto board = layer.armatureOfRow(row);
    ASSERT_NE(board, nullptr) << row;
    targets.push_back({"signboard of map " + std::to_string(row - 111), board.get(), boxIn(*board)});
  }
  for (const auto& t : targets) {
    const std::size_t ti = indexOf(t.node);
    for (std::size_t i = 0; i < children.size(); ++i) {
      const auto& c = children[i];
      if (c.get() == t.node || c == layer.avatar() || !c->isVisible() || !drawnAfter(*c, *t.node, i, ti)) continue;
      // The swimming boats and fish stay out at sea, away from the path; their boxes move.
      if (c->getLocalZOrder() == 0) continue;
      EXPECT_FALSE(overlaps(boxIn(*c), t.mustShow))
          << t.what << " is covered by the child at (" << c->getPositionX() << ", " << c->getPositionY() << ")";
    }
  }
}

// The avatar stands above the badge of the level it marks, whichever level that is.
TEST_F(LevelSelectTest, TheAvatarLeavesItsLevelNumberInView) {
  boot();
  for (int k = 1; k <= 35; ++k) {
    SCOPED_TRACE(k);
    auto s = open((k - 1) / 5 + 1, (k - 1) % 5 + 1);
    ASSERT_NE(s, nullptr);
    auto& layer = *s->mapNode()->mapLayer;
    auto badge = layer.getChildByName("row" + std::to_string(77 + k));
    ASSERT_NE(badge, nullptr);
    const engine::Rect b = boxIn(*badge);
    const engine::Rect number(b.midX() - 25.f, b.midY() - 25.f, 50.f, 50.f);
    EXPECT_FALSE(overlaps(boxIn(*layer.avatar()), number));
    // Nor another level's number, nor a signboard.
    for (int j = 1; j <= 35; ++j) {
      if (j == k) continue;
      const engine::Rect o = boxIn(*layer.getChildByName("row" + std::to_string(77 + j)));
      EXPECT_FALSE(overlaps(boxIn(*layer.avatar()), engine::Rect(o.midX() - 25.f, o.midY() - 25.f, 50.f, 50.f))) << j;
    }
    for (int row = 113; row <= 118; ++row)
      EXPECT_FALSE(overlaps(boxIn(*layer.avatar()), boxIn(*layer.armatureOfRow(row)))) << row;
    if (k == 21 || k == 26) {
      wait(0.2);
      shot("level_select_map" + std::to_string((k - 1) / 5 + 1));
    }
  }
}

TEST_F(LevelSelectTest, EveryButtonStartsItsOwnLevelAsAChallenge) {
  boot();
  for (int k = 1; k <= 35; ++k) {
    SCOPED_TRACE(k);
    const int mapN = (k - 1) / 5 + 1, mapY = (k - 1) % 5 + 1;
    // Opened where its button is on screen: map 7 opens at its right end, past its first level.
    auto s = k == 31 ? open(6, 5) : open(mapN, mapY);
    ASSERT_NE(s, nullptr);
    zolvi::ZolviTemp.mapN = 0;
    zolvi::ZolviTemp.mapY = 0;
    zolvi::ZolviTemp.playType = zolvi::PlayType::Training;
    const auto& items = s->mapNode()->mapLayer->items();
    ASSERT_EQ(items.size(), 35u);
    const auto& item = items[static_cast<std::size_t>(k - 1)];
    const engine::Vec2 at = harness->centreOf(*item->img);
    ASSERT_GT(at.x, 0);
    ASSERT_LT(at.x, 1024);
    harness->tap(at);
    EXPECT_EQ(zolvi::ZolviTemp.mapN, mapN);
    EXPECT_EQ(zolvi::ZolviTemp.mapY, mapY);
    EXPECT_EQ(zolvi::ZolviTemp.playType, zolvi::PlayType::Challenge);
  }
}

TEST_F(LevelSelectTest, ADragFromAButtonScrollsAndStartsNothing) {
  boot();
  auto s = open(1, 1);
  ASSERT_NE(s, nullptr);
  const auto& item = s->mapNode()->mapLayer->items()[2];
  const engine::Vec2 at = harness->centreOf(*item->img);
  zolvi::ZolviTemp.mapN = 0;
  harness->drag(at, at + engine::Vec2(-300, 0), 6);
  harness->step(30);
  EXPECT_EQ(zolvi::ZolviTemp.mapN, 0);
  EXPECT_LT(offset(*s), -250.f);
  EXPECT_FLOAT_EQ(layerX(*s), offset(*s));
  // The buttons moved with their strips.
  EXPECT_NEAR(harness->centreOf(*item->img).x - at.x, offset(*s), 0.5f);
  // Once the map has settled, a small wobble of a finger on a button is still a press.
  harness->step(120);
  for (const auto& other : s->mapNode()->mapLayer->items()) {
    const engine::Vec2 now = harness->centreOf(*other->img);
    if (now.x < 100 || now.x > 900) continue;
    harness->press(now);
    harness->move(now + engine::Vec2(4, 3));
    harness->release(now + engine::Vec2(4, 3));
    EXPECT_EQ(zolvi::ZolviTemp.mapN, other->mapx);
    EXPECT_EQ(zolvi::ZolviTemp.mapY, other->mapy);
    return;
  }
  ADD_FAILURE() << "no button on screen";
}

// Movement in any direction counts: a finger that went more than 10 units up, down or aslant from
// a button before it lifted, even back over the button, starts no level.
TEST_F(LevelSelectTest, ADragFromAButtonInAnyDirectionStartsNothing) {
  boot();
  auto s = open(1, 1);
  ASSERT_NE(s, nullptr);
  const std::vector<std::vector<engine::Vec2>> paths{
      {{0, 12}}, {{0, -15}}, {{8, 8}}, {{-9, 7}}, {{0, 40}, {0, 2}}, {{25, -25}, {1, 1}}};
  for (const auto& path : paths) {
    SCOPED_TRACE(::testing::Message() << "last move " << path.back().x << ", " << path.back().y);
    harness->step(120);  // the map at rest
    const zolvi::SceneItem* button = nullptr;
    for (const auto& item : s->mapNode()->mapLayer->items()) {
      const float x = harness->centreOf(*item->img).x;
      if (x > 200 && x < 800) {
        button = item.get();
        break;
      }
    }
    ASSERT_NE(button, nullptr) << "no button on screen";
    const engine::Vec2 at = harness->centreOf(*button->img);
    zolvi::ZolviTemp.mapN = 0;
    harness->press(at);
    for (const auto& d : path) harness->move(at + d);
    harness->release(at + path.back());
    harness->step(2);
    EXPECT_EQ(zolvi::ZolviTemp.mapN, 0) << "the drag started map " << button->mapx << " level " << button->mapy;
    EXPECT_EQ(sceneAs<SelectGScene>(), s);
  }
}

// The layer follows the list's real offset, also where the list holds it at an end.
TEST_F(LevelSelectTest, TheMapLayerFollowsTheListEveryFrame) {
  boot();
  auto s = open(7, 5);
  ASSERT_NE(s, nullptr);
  EXPECT_FLOAT_EQ(offset(*s), 1024 - 7600);
  harness->drag({600, 400}, {100, 400}, 5);  // past the right end: the list stays there
  for (int i = 0; i < 10; ++i) {
    harness->step();
    EXPECT_FLOAT_EQ(layerX(*s), offset(*s));
  }
  harness->press({200, 400});
  for (int i = 1; i <= 10; ++i) {
    harness->move({200.f + 40.f * static_cast<float>(i), 400});
    EXPECT_NEAR(layerX(*s), offset(*s), 0.01f);
  }
  harness->release({600, 400});
  for (int i = 0; i < 60; ++i) {
    harness->step();
    EXPECT_NEAR(layerX(*s), offset(*s), 0.01f);
  }
  EXPECT_GT(offset(*s), 1024 - 7600 + 300);
}

TEST_F(LevelSelectTest, TheCoverGoesAfterATenthAndTheScreenIsSilent) {
  boot();
  audio->clearCalls();
  zolvi::ZolviTemp.mapN = 1;
  harness->director().replaceScene(core::BSMScene::makeScene(SelectGScene::kModule));
  harness->step();
  auto s = sceneAs<SelectGScene>();
  ASSERT_NE(s, nullptr);
  EXPECT_NE(harness->find("cover"), nullptr);
  EXPECT_EQ(audio->callsOf(engine::AudioCall::Op::StopMusic).size(), 1u);
  wait(0.15);
  EXPECT_EQ(harness->find("cover"), nullptr);
  shot("level_select_map1");
  // Touching a signboard animates it; the wood pile turns round and stays so; the map still
  // scrolls from a touch on scenery.
  auto layer = s->mapNode()->mapLayer;
  auto sign = layer->armatureOfRow(113);
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->getAnimation()->getCurrentMovementID(), "Animation3");
  auto pile = layer->armatureOfRow(18);
  ASSERT_NE(pile, nullptr);
  zolvi::ZolviTemp.mapN = 2;
  zolvi::ZolviTemp.mapY = 1;
  harness->director().replaceScene(core::BSMScene::makeScene(SelectGScene::kModule));
  harness->step(2);
  s = sceneAs<SelectGScene>();
  layer = s->mapNode()->mapLayer;
  sign = layer->armatureOfRow(113);
  const float before = offset(*s);
  const engine::Vec2 signAt = sign->getParent()->convertToWorldSpace(sign->getPosition());
  harness->press(signAt);
  EXPECT_EQ(sign->getAnimation()->getCurrentMovementID(), "Animation1");
  harness->move(signAt + engine::Vec2(-100, 0));
  harness->release(signAt + engine::Vec2(-100, 0));
  EXPECT_LT(offset(*s), before - 50);
}

TEST_F(LevelSelectTest, TheWoodPileTurnsRoundForGood) {
  boot();
  auto s = open(6, 1);
  ASSERT_NE(s, nullptr);
  auto pile = s->mapNode()->mapLayer->armatureOfRow(18);
  ASSERT_NE(pile, nullptr);
  const engine::Vec2 at = pile->getParent()->convertToWorldSpace(pile->getPosition());
  ASSERT_GT(at.x, 0);
  ASSERT_LT(at.x, 1024);
  harness->tap(at);
  EXPECT_LT(pile->getScaleX(), 0);
  harness->step(120);
  harness->tap(at);
  EXPECT_LT(pile->getScaleX(), 0);
}

TEST_F(LevelSelectTest, BackLeadsToANewMainMenuAndTheSceneryIsUnloaded) {
  boot();
  auto s = open(3, 2);
  ASSERT_NE(s, nullptr);
  const std::string beike = engine::ArmatureDataManager::pathForName("vuskglenmor_bigmap_beike");
  const std::string avatar = engine::ArmatureDataManager::pathForName(zolvi::MapHoseLayer::kAvatar);
  EXPECT_TRUE(engine::armatureDataManager().isLoaded(beike));
  ASSERT_TRUE(harness->tapNode("back"));
  harness->step();
  EXPECT_NE(sceneAs<zolvi::ZolViMScene>(), nullptr);
  EXPECT_FALSE(engine::armatureDataManager().isLoaded(beike));
  EXPECT_TRUE(engine::armatureDataManager().isLoaded(avatar));
}

class WideLevelSelectTest : public LevelSelectTest {
 protected:
  int width() const override { return 1366; }
};

TEST_F(WideLevelSelectTest, OnAWideScreenTheEndsStayInside) {
  boot();
  for (int k : {6, 30}) {
    auto s = open((k - 1) / 5 + 1, (k - 1) % 5 + 1);
    ASSERT_NE(s, nullptr);
    EXPECT_LE(offset(*s), 0.f);
    EXPECT_GE(offset(*s), 1366.f - 7600.f);
    EXPECT_FLOAT_EQ(layerX(*s), offset(*s));
  }
  auto s = open(7, 1);
  EXPECT_FLOAT_EQ(offset(*s), 1366.f - 7600.f);
  wait(0.2);
  shot("level_select_map7_wide");
}

// Map 7 opens at the map's right end; its first level is there on screen, badge and button whole,
// from a 4:3 screen to 16:9, whichever of its levels was started last.
TEST_F(LevelSelectTest, MapSevenOpensWithItsFirstLevelInView) {
  boot();
  for (int level = 1; level <= 5; ++level) {
    auto s = open(7, level);
    ASSERT_NE(s, nullptr);
    wait(0.2);
    auto badge = s->mapNode()->mapLayer->getChildByName("row108");
    ASSERT_NE(badge, nullptr);
    const engine::Rect b = badge->getBoundingBox();
    const float left = b.minX() + layerX(*s), right = b.maxX() + layerX(*s);
    EXPECT_GE(left, 0.f) << level;
    EXPECT_LE(right, 1024.f) << level;
    if (level == 1) shot("level_select_map7");
  }
  // The same map end on other screens: every level of map 7 lies within the last W units.
  for (float w : {1024.f, 1366.f})
    for (int k = 31; k <= 35; ++k) {
      const auto& plate = zolvi::sceneMapPos().at(static_cast<std::size_t>(41 + k));
      EXPECT_GE(plate.x - 70, 7600.f - w) << w << " " << k;
      EXPECT_LE(plate.x + 70, 7600.f) << w << " " << k;
    }
}

}  // namespace
}  // namespace zolvitest
