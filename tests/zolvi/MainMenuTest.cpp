// The main menu: the carousel's choice, the sounds and name images of its snaps, the prop
// counters, the music, and what it hands on to the level select.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "zolvi/ScreenFixture.h"
#include "zolvi/global/AssetGlobal.h"
#include "zolvi/entity/Actor.h"
#include "zolvi/layers/EndlessLayer.h"
#include "zolvi/scenes/SelectGScene.h"
#include "zolvi/scenes/TollgateScene.h"
#include "zolvi/scenes/StartScene.h"
#include "zolvi/scenes/ZolViMScene.h"
#include "zolvi/view/rotaionEffect/PicReader.h"
#include "engine/armature/ArmatureDataManager.h"

namespace zolvitest {
namespace {

using zolvi::ZolViMScene;

class MainMenuTest : public ScreenTest {
 protected:
  std::shared_ptr<ZolViMScene> openMenu() {
    boot();
    wait(0.6);
    EXPECT_TRUE(harness->tapNode("enter"));
    harness->step();
    auto menu = sceneAs<ZolViMScene>();
    EXPECT_NE(menu, nullptr);
    return menu;
  }
  std::string shownName() const {
    auto n = harness->find("roleName");
    auto s = std::dynamic_pointer_cast<engine::Sprite>(n);
    return s && s->getTexture() ? s->getTexture()->name() : "";
  }
};

TEST_F(MainMenuTest, WithoutATouchTheStartButtonChoosesTheBear) {
  auto menu = openMenu();
  ASSERT_NE(menu, nullptr);
  // The title's music gives way to the menu's.
  ASSERT_FALSE(audio->calls().empty());
  EXPECT_EQ(audio->callsOf(engine::AudioCall::Op::PlayMusic).back().path, "music/music_background.mp3");
  EXPECT_TRUE(audio->callsOf(engine::AudioCall::Op::PlayMusic).back().loop);
  EXPECT_EQ(harness->find("roleName"), nullptr);
  wait(1);
  shot("main_menu");
  zolvi::ZolviTemp.selectPalyerIndex = 0;
  ASSERT_TRUE(harness->tapNode("start"));
  harness->step();
  EXPECT_EQ(zolvi::ZolviTemp.selectPalyerIndex, 5);
  EXPECT_EQ(zolvi::AssetGlobal.AssetPlayer.AniTable[4], "Superbear");
  EXPECT_NE(sceneAs<zolvi::SelectGScene>(), nullptr);
}

// Each drag that turns the carousel by whole steps of 72 degrees brings the next card to the front;
// the snap reports it, plays its sound and shows its name, and the start button takes it.
TEST_F(MainMenuTest, ADragChoosesTheCardTheSnapBringsToTheFront) {
  auto menu = openMenu();
  ASSERT_NE(menu, nullptr);
  std::set<int> seen;
  for (int turn = 0; turn < 5; ++turn) {
    audio->clearCalls();
    harness->drag({300, 300}, {300 + 72 * 5, 300}, 6);
    harness->step();
    const int n = zolvi::ZolviTemp.selectPalyerIndex;
    ASSERT_GE(n, 1);
    ASSERT_LE(n, 5);
    seen.insert(n);
    EXPECT_EQ(menu->carousel()->getCurSelect()->getIndex(), n);
    EXPECT_EQ(audio->callsOf(engine::AudioCall::Op::StopAllEffects).size(), 1u);
    EXPECT_EQ(plays("music/baby" + std::to_string(n) + ".mp3"), 1);
    EXPECT_EQ(shownName(), std::string(zolvi::AssetGlobal.AssetPlayer.byIndex(n)->nameUrl));
    int names = 0;
    for (const auto& c : menu->getChildren()) names += c->getName() == "roleName";
    EXPECT_EQ(names, 1);
    if (n == 3) shot("main_menu_fox");
  }
  EXPECT_EQ(seen.size(), 5u);

  // Turn to the fox and start: the level select opens with the fox chosen.
  while (zolvi::ZolviTemp.selectPalyerIndex != 3) harness->drag({300, 300}, {660, 300}, 6);
  zolvi::ZolviTemp.selectPalyerIndex = 0;
  ASSERT_TRUE(harness->tapNode("start"));
  harness->step();
  EXPECT_EQ(zolvi::ZolviTemp.selectPalyerIndex, 3);
  auto select = sceneAs<zolvi::SelectGScene>();
  ASSERT_NE(select, nullptr);

  // Map 1 level 1 from the level select: the run starts with the fox chosen.
  wait(0.2);
  harness->tap(harness->centreOf(*select->mapNode()->mapLayer->items()[0]->img));
  harness->step(3);
  ASSERT_NE(sceneAs<zolvi::TollgateScene>(), nullptr);
  EXPECT_EQ(zolvi::ZolviTemp.mapN, 1);
  EXPECT_EQ(zolvi::ZolviTemp.mapY, 1);
  EXPECT_EQ(zolvi::ZolviTemp.playType, zolvi::PlayType::Challenge);
  EXPECT_EQ(zolvi::ZolviTemp.selectPalyerIndex, 3);
  auto layer = zolvi::ZolviGlobal.tgLayer.lock();
  ASSERT_NE(layer, nullptr);
  ASSERT_NE(layer->actor, nullptr);
  EXPECT_EQ(layer->actor->curAni, "quil_sleepingfox");
  wait(1);
  shot("run_map1_level1_fox");
}

TEST_F(MainMenuTest, ATapWithoutADragRepeatsTheFrontRolesSoundAndName) {
  auto menu = openMenu();
  ASSERT_NE(menu, nullptr);
  harness->tap({512, 420});
  harness->tap({512, 420});
  EXPECT_EQ(plays("music/baby5.mp3"), 2);
  EXPECT_EQ(shownName(), "img/UI0_role5_bearname.png");
  EXPECT_EQ(zolvi::ZolviTemp.selectPalyerIndex, 5);
}

// The record and settings buttons open their dialogs over the menu; each closes again.
TEST_F(MainMenuTest, TheRecordAndSettingsButtonsOpenTheirDialogs) {
  auto menu = openMenu();
  ASSERT_NE(menu, nullptr);
  struct Case {
    const char* button;
    const char* frame;
    const char* picture;
  };
  for (const Case& c : {Case{"record", "infoFrame", "record_panel"}, Case{"settings", "setFrame", "settings"}}) {
    SCOPED_TRACE(c.button);
    ASSERT_TRUE(harness->tapNode(c.button));
    harness->step(30);
    auto frame = harness->find(c.frame);
    ASSERT_NE(frame, nullptr);
    shot(c.picture);
    auto close = frame->findChildByName("closeButton");
    ASSERT_NE(close, nullptr);
    const engine::Vec2 at = harness->centreOf(*close);
    std::printf("%s closes at %.0f,%.0f\n", c.button, at.x, at.y);
    harness->tap(at);
    harness->step(30);
    EXPECT_EQ(harness->find(c.frame), nullptr);
  }
}

TEST_F(MainMenuTest, PropCountsShowAndRedrawOnChange) {
  boot([] {
    core::userData["zolviData"][zolvi::ZVPlayerRecord::keys.RedPorpNum] = 3;
    core::userData["zolviData"][zolvi::ZVPlayerRecord::keys.FxxNum] = 12;
  });
  wait(0.6);
  ASSERT_TRUE(harness->tapNode("enter"));
  harness->step();
  auto menu = sceneAs<ZolViMScene>();
  ASSERT_NE(menu, nullptr);
  auto count = [&](std::size_t i) { return menu->counters()[i]->getNums().toString(); };
  EXPECT_EQ(count(0), "3");
  EXPECT_EQ(count(1), "0");
  EXPECT_EQ(count(3), "12");
  EXPECT_EQ(menu->counters()[3]->numst().size(), 2u);
  zolvi::ZVPlayer.BbtNum = 7;
  core::message.sendMessage(core::MsgPayload(std::string(zolvi::MsgType::PropsChange)));
  EXPECT_EQ(count(2), "7");

  // The counts are small digits on the bar's cream face: a good share of each digit's box is ink
  // that stands out from the face (a contrast of 3 to 1 or more, as for large text).
  wait(0.5);
  auto lum = [](const engine::Color4B& c) {
    auto lin = [](double v) {
      v /= 255.0;
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
  };
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const auto& counter = *menu->counters()[i];
    ASSERT_FALSE(counter.getChildren().empty());
    // The digits' box on the screen, their ink trimmed of the images' empty margins.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const auto& d : counter.getChildren()) {
      const engine::Rect r = d->getBoundingBox();
      for (engine::Vec2 p : {engine::Vec2(r.minX(), r.minY()), engine::Vec2(r.maxX(), r.maxY())}) {
        const engine::Vec2 w = counter.convertToWorldSpace(p);
        x0 = std::min(x0, w.x), x1 = std::max(x1, w.x), y0 = std::min(y0, w.y), y1 = std::max(y1, w.y);
      }
    }
    const double face = lum(harness->pixel({x1 + 8.f, (y0 + y1) / 2.f}));
    int strong = 0, all = 0;
    for (float y = y0 + (y1 - y0) * 0.15f; y < y1 - (y1 - y0) * 0.15f; y += 1)
      for (float x = x0; x < x1; x += 1) {
        const double l = lum(harness->pixel({x, y}));
        const double ratio = (std::max(l, face) + 0.05) / (std::min(l, face) + 0.05);
        strong += ratio >= 3.0;
        ++all;
      }
    ASSERT_GT(all, 0);
    EXPECT_GE(static_cast<double>(strong) / all, 0.3) << strong << " of " << all;
  }
}

// Back from the level select the menu is new: the bear at the front, no name shown, and the
// cards float; leaving unloads the role armatures and cancels the cards' float starts.
TEST_F(MainMenuTest, ComingBackBuildsTheMenuAfresh) {
  auto menu = openMenu();
  ASSERT_NE(menu, nullptr);
  harness->drag({300, 300}, {660, 300}, 6);
  ASSERT_NE(zolvi::ZolviTemp.selectPalyerIndex, 5);
  ASSERT_TRUE(harness->tapNode("start"));
  harness->step();
  ASSERT_NE(sceneAs<zolvi::SelectGScene>(), nullptr);
  EXPECT_TRUE(log->has("···ZolViMScene:onExit..."));
  for (const auto& role : zolvi::AssetGlobal.AssetPlayer.roles)
    EXPECT_FALSE(engine::armatureDataManager().isLoaded(engine::ArmatureDataManager::pathForName(std::string(role.Ani))));
  wait(0.2);
  ASSERT_TRUE(harness->tapNode("back"));
  harness->step();
  auto again = sceneAs<ZolViMScene>();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, menu);
  EXPECT_EQ(again->carousel()->getCurSelect()->getIndex(), 5);
  EXPECT_EQ(harness->find("roleName"), nullptr);

  // Left within its first half second, no card starts to float afterwards.
  std::vector<engine::TimerId> pending;
  for (const auto& item : again->carousel()->readerT()) {
    auto card = std::dynamic_pointer_cast<zolvi::PicReader>(item);
    ASSERT_NE(card, nullptr);
    for (auto id : card->pendingTimers()) pending.push_back(id);
  }
  ASSERT_EQ(pending.size(), 10u);
  ASSERT_TRUE(harness->tapNode("start"));
  harness->step();
  for (auto id : pending) EXPECT_FALSE(engine::timers().isScheduled(id));
}

TEST_F(MainMenuTest, CardsFloatAroundTheirPlaceTogether) {
  auto menu = openMenu();
  ASSERT_NE(menu, nullptr);
  auto front = menu->carousel()->getItemByIndex(5);
  ASSERT_NE(front, nullptr);
  const auto& pic = front->getEffect();
  const auto& pedestal = front->getEffet();
  const float base = pic->getPositionY();
  float lo = base, hi = base;
  for (int i = 0; i < 200; ++i) {
    harness->step();
    lo = std::min(lo, pic->getPositionY());
    hi = std::max(hi, pic->getPositionY());
    EXPECT_NEAR(pic->getPositionY() - pedestal->getPositionY(), core::EPnode::kPedestalDrop, 0.01f);
  }
  EXPECT_NEAR(hi - base, 5.f, 0.2f);
  EXPECT_NEAR(base - lo, 5.f, 0.2f);
}

// A turn moves each card's place on the ellipse and the float rides on top of it: however often the
// carousel is dragged, and at whatever moment of the float, the picture and its pedestal keep
// floating between 5 units above and 5 units below their place.
TEST_F(MainMenuTest, CardsFloatAroundTheirPlaceHoweverOftenTheCarouselTurns) {
  auto menu = openMenu();
  ASSERT_NE(menu, nullptr);
  wait(1.0);  // every float has started
  auto carousel = menu->carousel();
  for (int drag = 1; drag <= 6; ++drag) {
    SCOPED_TRACE(::testing::Message() << "after drag " << drag);
    harness->drag({300, 300}, {300.f + 70.f * static_cast<float>(drag), 300}, 2 + drag);
    std::map<int, std::pair<float, float>> range;  // card -> lowest and highest float
    for (int frame = 0; frame < 130; ++frame) {
      harness->step();
      for (const auto& item : carousel->readerT()) {
        const float off = item->getEffect()->getPositionY() - item->getPlace().y;
        auto [it, fresh] = range.try_emplace(item->getIndex(), off, off);
        it->second.first = std::min(it->second.first, off);
        it->second.second = std::max(it->second.second, off);
        EXPECT_NEAR(item->getEffect()->getPositionY() - item->getEffet()->getPositionY(), core::EPnode::kPedestalDrop,
                    0.01f);
        EXPECT_NEAR(item->getEffect()->getPositionX(), item->getPlace().x, 0.01f);
      }
    }
    for (const auto& [card, r] : range) {
      EXPECT_NEAR(r.first, -5.f, 0.3f) << "card " << card;
      EXPECT_NEAR(r.second, 5.f, 0.3f) << "card " << card;
    }
  }
}

}  // namespace
}  // namespace zolvitest
